/*
 * Lets a user hand a room's work to the worker-queue service, either as goods with head counts or
 * as one technician for one goods. LoadReceive first settles which open bill the dialog works on,
 * the goods panel keeps fGoodsID in step with the grid's current row, and the send methods build a
 * request from both. TRoomClockLogic makes the service calls and turns failures into the same JSON
 * result text the service uses. The dialogs can therefore read each dispatch or query outcome
 * through ReadResult and branch on its state: 200 goes ahead, others ask or explain.
 */
#include "DispatchWorkerToRoomFrm.h"

#include "DispatchFrm.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "SOAClient.h"
#include "SharedLookups.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "proxies/ReceiveRuleClient.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A field the data set lacks reads as empty text, the same as a blank value, so callers test for
// isEmpty and need no check for the field itself.
QString rcText(const TClientDataSet& ds, QStringView field)
{
    const TField* f = ds.FindField(field);
    return f ? f->AsString().trimmed() : QString();
}

// Returns empty text for a missing or closed list, an unknown field and a key that is not found
// alike; callers cannot tell these cases apart.
QString rcLookup(TClientDataSet* aList, const QString& aKey, const QString& aValue,
                 const QString& aField)
{
    if (!aList || !aList->Active() || !aList->FindField(aKey) || !aList->FindField(aField))
        return {};
    // The search runs on a clone because Locate moves the cursor; on aList itself it would shift
    // the current row of a list that grids or other code share.
    TClientDataSet row;
    row.CloneCursor(aList, true);
    return row.Locate(aKey, OleVariant(aValue)) ? rcText(row, aField) : QString();
}

// The service interface for one call; oFailure is the result when it cannot be had.
std::unique_ptr<TSOAClient> rcClient(IClockService*& oClock, QString& oFailure)
{
    // Callers test the returned client, not this pointer. They also hold the client in a local for
    // as long as they use oClock, since the pointer was obtained from it.
    oClock = nullptr;
    TServiceConfig config;
    GetSOAServiceConfig(config);
    std::unique_ptr<TSOAClient> client;
    try {
        // The constructor may throw; catching here turns that into a text, so callers meet both
        // kinds of failure as a null client plus oFailure.
        client = std::make_unique<TSOAClient>(config);
    } catch (const Exception&) {
        oFailure = u"HTTP服务不可用"_s;
        return nullptr;
    }
    if (!client->Get(QLatin1StringView(IClockService::Guid), oClock)) {
        oFailure = u"排钟接口实例化失败"_s;
        return nullptr;
    }
    return client;
}

// Auto-default is switched off because a push button in a QDialog otherwise reacts to Enter, and
// Enter in the search or count fields would then trigger a button.
QPushButton* rcButton(QWidget* parent, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, parent);
    b->setObjectName(aName);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// ---- the logic

QString TRoomClockLogic::ResultText(int aState, const QString& aMessage)
{
    // Builds a local failure in the service's own shape, so ReadResult handles both.
    // ResultText(400, "x") gives {"ResultMsg":"x","ResultState":400}; QJsonObject sorts its keys,
    // so the order of the initialiser does not matter.
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{u"ResultState"_s, aState}, {u"ResultMsg"_s, aMessage}})
            .toJson(QJsonDocument::Compact));
}

// A closed list gives "[]". A line with two women and blank other counts gives "femaleAmount":2
// and 0 for the rest, because toInt returns 0 for text that is no number.
QString TRoomClockLogic::DispatchWorkerMsg(TClientDataSet& aLines)
{
    QJsonArray lines;
    if (aLines.Active()) {
        // Walking a clone leaves the cursor of the data set behind the grid where the user put it.
        TClientDataSet walk;
        walk.CloneCursor(&aLines, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            lines.append(QJsonObject{{u"goodsId"_s, rcText(walk, u"F_GOODSID")},
                                     {u"maleAmount"_s, rcText(walk, u"F_MALECOUNT").toInt()},
                                     {u"femaleAmount"_s, rcText(walk, u"F_FEMALECOUNT").toInt()},
                                     {u"anyAmount"_s, rcText(walk, u"F_ANYCOUNT").toInt()}});
    }
    return QString::fromUtf8(QJsonDocument(lines).toJson(QJsonDocument::Compact));
}

// The check and the dispatch are two separate service calls through one client. aCheck is false
// when the user has already accepted a shortage, which sends the same request straight to
// AddPlanClock.
QString TRoomClockLogic::SendDispatch(const TAddPlanClockDTO& aRequest, bool aCheck)
{
    IClockService* clock = nullptr;
    QString failure;
    const std::unique_ptr<TSOAClient> client = rcClient(clock, failure);
    if (!client)
        return ResultText(400, failure);
    QString message;
    if (aCheck) {
        // The check takes only this subset of the request; the two must describe the same bill,
        // lines and room, or the check would approve something other than what is added.
        TCheckPlanClockDTO check;
        check.receiveId = aRequest.receiveId;
        check.dispatchWorkerMsg = aRequest.dispatchWorkerMsg;
        check.roomId = aRequest.roomId;
        check.crmId = aRequest.crmId;
        check.shopCode = aRequest.shopCode;
        // An answer that is not the method's is no result: the dialog names it.
        const int state = clock->CheckPlanClockB(check, message);
        // Only 200 lets the dispatch go on. A state of 0 or more means the message is already a
        // result text and passes through unchanged, so a 300 reaches showOutcome with its
        // vacancies. A negative state carries plain text, which is wrapped as a 400, except for
        // the invalid-answer text, which is passed on raw.
        if (state != 200)
            return state >= 0 || message == TSOAClient::InvalidAnswer() ? message
                                                                        : ResultText(400, message);
    }
    // The same rule as for the check: the invalid-answer text stays raw, other failure text is
    // wrapped so that ReadResult can parse it.
    if (!clock->AddPlanClock(aRequest, message))
        return message == TSOAClient::InvalidAnswer() ? message : ResultText(400, message);
    return message;
}

// The returned text carries the state and message for the user, while oState carries the details
// the appointment needs. oState is written only after the answer has been parsed, so on failure it
// keeps the caller's initial values.
QString TRoomClockLogic::QueryWorkerState(const TQueryWorkerStateDTO& aRequest, bool aNamed,
                                          TNamedWorkerState& oState)
{
    IClockService* clock = nullptr;
    QString failure;
    const std::unique_ptr<TSOAClient> client = rcClient(clock, failure);
    if (!client)
        return ResultText(400, failure);
    QString text;
    if (!clock->QueryWorkerState(aRequest, text))
        return ResultText(500, text);
    const std::optional<TCheckPlanClockRecord> r = TCheckPlanClockRecord::fromJson(text.toUtf8());
    if (!r)
        return aNamed ? ResultText(500, u"JSON反序列化失败CheckWorkerState"_s)
                      : ResultText(400, u"JSON反序列化失败 CheckWorkerStateSOA"_s);
    oState.IsWaited = r->data.isWaited;
    oState.IsDetined = r->data.isDetined;
    oState.WaitMinutes = r->data.waitMinutes;
    // For a selected clock these three stay at the caller's initial values, and Appoint copies
    // them into its request as they are.
    if (aNamed) {
        oState.IsChangeWorker = r->data.isChangeWorker;
        oState.ChangeWorkerHeadShipId = r->data.changeWorkerHeadShipId;
        oState.WaitRoomId = r->data.waitRoomId;
    }
    return ResultText(r->result_code, r->error_code_des);
}

// The return value says whether the appointment succeeded and oText is what the user sees; Appoint
// closes the dialog only on true.
bool TRoomClockLogic::AppointClock(const TAppointClockDTO& aRequest, QString& oText)
{
    IClockService* clock = nullptr;
    QString failure;
    const std::unique_ptr<TSOAClient> client = rcClient(clock, failure);
    if (!client) {
        oText = failure == u"HTTP服务不可用"_s ? failure : QString();
        return false;
    }
    return clock->AppointClock(aRequest, oText);
}

bool TRoomClockLogic::ReadResult(const QString& aText, TResult& oResult, QString& oReason)
{
    return ReadClockResult(aText, oResult, oReason);
}

// Each part begins with its own line break. Message "A" with vacancies "B" and "C" puts A, B and C
// on separate lines followed by the question; with neither, only the question remains.
QString TRoomClockLogic::ShortageQuestion(const TResult& aResult)
{
    QString text;
    if (!aResult.RawMessage.isEmpty())
        text += u"\r\n"_s + aResult.RawMessage;
    for (const QString& v : aResult.Vacancies)
        text += u"\r\n"_s + v;
    return text + u"\r\n"_s + u"是否继续派工操作? "_s;
}

// ---- the receipt choice

TSelectHandBrandForm::TSelectHandBrandForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"SelectHandBrandForm"_s);
    setWindowTitle(u"选择手牌"_s);
    SetOriginCaption(windowTitle());
    auto* layout = new QVBoxLayout(this);
    grdList = new TDataSetGrid(&cdsHandBrandList, this);
    grdList->setObjectName(u"grdList"_s);
    layout->addWidget(grdList, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = rcButton(this, u"btnOK"_s, u"确认"_s);
    // Enter confirms the choice here: this button is made the default explicitly, as rcButton
    // turns auto-default off.
    ok->setDefault(true);
    QPushButton* cancel = rcButton(this, u"btnCancel"_s, u"取消"_s);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    guardedConnect(ok, &QPushButton::clicked, this, &TSelectHandBrandForm::Confirm);
    guardedConnect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    guardedConnect(grdList->view(), &QTableView::doubleClicked, this,
                   &TSelectHandBrandForm::Confirm);
    resize(520, 300);
}

// Can be called repeatedly, since the list is rebuilt from nothing each time. Text that is not a
// JSON array gives an empty list. Values must be JSON strings: toString returns empty text for a
// number, so a numeric receiveId would be lost.
void TSelectHandBrandForm::SetDataJson(const QByteArray& aJson)
{
    m_receiveId.clear();
    cdsHandBrandList.Close();
    // Old definitions have to go before the fields are added again, or a second call would define
    // each field twice.
    cdsHandBrandList.FieldDefs().clear();
    for (const char16_t* f : {u"F_ROOMID", u"F_HANDBRANDID", u"F_HANDBRANDSHOWID", u"F_ROOMSHOWID",
                              u"F_RECEIVEID", u"F_DATETIME"})
        cdsHandBrandList.AddFieldDef(QString::fromUtf16(f), ftWideString, 30);
    cdsHandBrandList.CreateDataSet();
    cdsHandBrandList.SetLogChanges(false);
    for (const QJsonValue& v : QJsonDocument::fromJson(aJson).array()) {
        const QJsonObject o = v.toObject();
        // The values are positional and must keep the order in which the fields are defined above,
        // from F_ROOMID to F_DATETIME.
        cdsHandBrandList.AppendRecord(
            {OleVariant(o.value(u"roomId"_s).toString()),
             OleVariant(o.value(u"handBrandId"_s).toString()),
             OleVariant(o.value(u"handBrandShowId"_s).toString()),
             OleVariant(o.value(u"roomShowId"_s).toString()),
             OleVariant(o.value(u"receiveId"_s).toString()),
             OleVariant(o.value(u"datetime"_s).toString())});
    }
    cdsHandBrandList.First();
    grdList->model()->setColumns({{u"F_HANDBRANDSHOWID"_s, u"手牌"_s},
                                  {u"F_ROOMSHOWID"_s, u"房间号"_s},
                                  {u"F_RECEIVEID"_s, u"接待单号"_s},
                                  {u"F_DATETIME"_s, u"接待时间"_s}});
    grdList->model()->refresh();
    if (grdList->model()->rowCount() > 0)
        grdList->view()->selectRow(0);
}

// Serves both the OK button and a double click. With an empty list nothing happens and the dialog
// stays open, so an accepted dialog has had a row to read.
void TSelectHandBrandForm::Confirm()
{
    const QModelIndex at = grdList->view()->currentIndex();
    TClientDataSet& c = grdList->model()->cursor();
    if (c.IsEmpty())
        return;
    // Grid rows count from 0 and record numbers from 1, so row 2 is record 3. Without a current
    // row the first record is taken.
    c.SetRecNo((at.isValid() ? at.row() : 0) + 1);
    m_receiveId = rcText(c, u"F_RECEIVEID");
    done(QDialog::Accepted);
}

// ---- the shared dialog

TRoomClockDialog::TRoomClockDialog(QWidget* parent, bool aDispatchCaption)
    : TBaseForm(parent), m_dispatchCaption(aDispatchCaption)
{
    // The dialog works on its own copy of the goods on sale, so the filter set by goodsSearch does
    // not touch the shared data set. The copy must exist before addGoodsPanel runs, because that
    // method picks its columns from the fields present.
    if (TClientDataSet* onSale = CdsDataSet(&TCdsDSSM::cdsVGoodsIsSale);
        onSale && onSale->Active())
        cdsVGoodsIsSale.SetData(onSale->Data());
    // The default asks with a modal dialog and returns empty text on cancel, which LoadReceive
    // treats as giving up. It is a replaceable function, so the choice can be answered without a
    // window.
    ChooseReceive = [this](const QByteArray& aJson) {
        TSelectHandBrandForm choose(this);
        choose.SetDataJson(aJson);
        return choose.exec() == QDialog::Accepted ? choose.ReceiveId() : QString();
    };
}

// Called from the derived constructors after they create their layout. LoadReceive, TakeGoods and
// goodsSearch use the widgets made here and do not check them for null, so it has to run before
// any of them.
void TRoomClockDialog::addGoodsPanel(QBoxLayout* aLayout)
{
    lblCaption = new QLabel(this);
    lblCaption->setObjectName(u"lblCaption"_s);
    lblCaption->setFont(DispatchCaptionFont(lblCaption->font()));
    aLayout->addWidget(lblCaption);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u"项目"_s, this));
    edtGoodsNew = new QLineEdit(this);
    edtGoodsNew->setObjectName(u"edtGoodsNew"_s);
    edtGoodsNew->setPlaceholderText(u"编号或拼音码"_s);
    edtGoodsNew->setFocus();
    row->addWidget(edtGoodsNew, 1);
    lblHeadShip = new QLabel(this);
    lblHeadShip->setObjectName(u"lblHeadShip"_s);
    row->addWidget(lblHeadShip);
    aLayout->addLayout(row);
    grdGoodsList = new TDataSetGrid(&cdsVGoodsIsSale, this);
    grdGoodsList->setObjectName(u"grdGoodsList"_s);
    QList<TGridColumn> columns;
    for (const auto& [field, caption] :
         {std::pair{u"F_ShowID", u"编号"}, std::pair{u"F_NAME", u"名称"},
          std::pair{u"F_NAMEABC", u"拼音码"}, std::pair{u"F_PRICE", u"单价"}})
        if (cdsVGoodsIsSale.FindField(QStringView(field)))
            columns << TGridColumn{QString::fromUtf16(field), QString::fromUtf16(caption)};
    grdGoodsList->model()->setColumns(columns);
    grdGoodsList->view()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    aLayout->addWidget(grdGoodsList, 1);
    guardedConnect(edtGoodsNew, &QLineEdit::textEdited, this,
                   [this](const QString& t) { goodsSearch(t); });
    // Covers mouse, keyboard and the selectRow call in goodsSearch. The connection belongs to the
    // view's present selection model; giving the view another model would create a new selection
    // model and lose it.
    guardedConnect(grdGoodsList->view()->selectionModel(), &QItemSelectionModel::currentChanged,
                   this, [this] { TakeGoods(); });
}

// Matches any part of the show id regardless of case, or any part of F_NAMEABC after upper-casing
// the input: "ab" finds "XABY". Blank input lifts the filter and shows the whole list.
void TRoomClockDialog::goodsSearch(const QString& aText)
{
    if (!cdsVGoodsIsSale.Active())
        return;
    const QString text = aText.trimmed();
    const QString upper = text.toUpper();
    // Text is captured by value because the filter stays in the data set and runs after this
    // method has returned.
    cdsVGoodsIsSale.OnFilterRecord = [text, upper](TClientDataSet& ds, bool& accept) {
        accept = text.isEmpty() || rcText(ds, u"F_ShowID").contains(text, Qt::CaseInsensitive) ||
                 rcText(ds, u"F_NAMEABC").contains(upper);
    };
    // Switched off first so that the flag really changes when the previous search left it on;
    // setting true over true might keep the rows of the old text.
    cdsVGoodsIsSale.SetFiltered(false);
    cdsVGoodsIsSale.SetFiltered(!text.isEmpty());
    grdGoodsList->model()->refresh();
    // The first match becomes current, which lets TakeGoods pick it up. With no match the old
    // goods id is dropped, otherwise a goods no longer visible could still be sent.
    if (grdGoodsList->model()->rowCount() > 0)
        grdGoodsList->view()->selectRow(0);
    else
        fGoodsID.clear();
}

// Copies the goods id out of the grid and shows its headship. With no current row it leaves
// fGoodsID as it was, so callers that need a goods must test the id afterwards.
void TRoomClockDialog::TakeGoods()
{
    const QModelIndex at = grdGoodsList->view()->currentIndex();
    TClientDataSet& c = grdGoodsList->model()->cursor();
    if (!at.isValid() || c.IsEmpty())
        return;
    c.SetRecNo(at.row() + 1);
    fGoodsID = rcText(c, u"F_ID");
    lblHeadShip->setText(goodsHeadShip().second);
}

// Two steps: the deduct detail gives the headship id for fGoodsID, then the headship table gives
// its name. Where a goods has several detail rows, the one Locate finds counts. An id without a
// name is still returned, with empty name text.
std::pair<QString, QString> TRoomClockDialog::goodsHeadShip() const
{
    const QString id = rcLookup(CdsDataSet(&TCdsDSSM::cdsVGoodsDeductDetailIsSale), u"F_GoodsID"_s,
                                fGoodsID, u"F_HEADSHIPID"_s);
    if (id.isEmpty())
        return {};
    const QString name =
        rcLookup(BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr, u"F_ID"_s, id, u"F_NAME"_s);
    return {id, name};
}

// Set fRoomId or fHandBrandId before calling. The result is left in fReceiveID, the caption and
// fIsShow, which turns false when the choice among several bills is cancelled or the chosen bill
// cannot be loaded.
void TRoomClockDialog::LoadReceive()
{
    TReceiveRuleClient proxy;
    TClientDataSet bills;
    QString room, tag;
    // Exactly one of the two ids must be filled. With both or neither the method returns and
    // changes nothing.
    if (!fRoomId.isEmpty() && fHandBrandId.isEmpty()) {
        bills.SetData(proxy.GetNotCheckOutRoom(gShopID, fRoomId));
        room = GetRoomShowIDByID(fRoomId);
    } else if (fRoomId.isEmpty() && !fHandBrandId.isEmpty()) {
        bills.SetData(proxy.GetNotCheckOutHandBrand(gShopID, fHandBrandId));
        tag = GetHandBrandShowIDByID(fHandBrandId);
    } else {
        return;
    }
    // An answer that did not open the data set counts as zero bills and is shown as "未开单".
    const int count = bills.Active() ? bills.RecordCount() : 0;
    auto oneCaption = [this](const QString& aBill, const QString& aRoom, const QString& aTag) {
        lblCaption->setText(
            m_dispatchCaption
                ? u"  接待单:%1 房间:%2 手牌:%3 排钟方式:排钟"_s.arg(aBill, aRoom, aTag)
                : u"  接待单:[%1] 房间:[%2] 手牌:[%3]"_s.arg(aBill, aRoom, aTag));
    };
    if (count == 0) {
        lblCaption->setText(u"  接待单:[未开单] 房间[%1] 手牌[%2] 未开单"_s.arg(room, tag));
        // "-1" marks that there is no bill; TDispatchWorkerToRoomForm::SendDispatch sends the same
        // value when fReceiveID is empty.
        fReceiveID = u"-1"_s;
        return;
    }
    bills.First();
    if (count == 1) {
        fReceiveID = rcText(bills, u"F_ID");
        const QString billTag = rcText(bills, u"F_HANDBRANDID");
        // Whichever id the dialog was opened with is already translated; the other comes from the
        // bill. Opened by room, the room text is reused and the tag is looked up, but only if the
        // bill has one.
        oneCaption(fReceiveID, room.isEmpty() ? GetRoomShowIDByID(rcText(bills, u"F_ROOMID")) : room,
                   tag.isEmpty() && !billTag.isEmpty() ? GetHandBrandShowIDByID(billTag) : tag);
        return;
    }
    if (fRoomId.isEmpty())
        return; // several bills on one hand tag: the caption stays empty
    lblCaption->setText(u"  房间[%1] 包含多个接待单"_s.arg(room));
    // The keys must match those read by TSelectHandBrandForm::SetDataJson, and the values are
    // strings as it expects.
    QJsonArray choice;
    for (bills.First(); !bills.Eof(); bills.Next()) {
        const QString billTag = rcText(bills, u"F_HANDBRANDID");
        choice.append(QJsonObject{
            {u"handBrandId"_s, billTag},
            {u"receiveId"_s, rcText(bills, u"F_ID")},
            {u"datetime"_s, rcText(bills, u"F_DATETIME")},
            {u"roomId"_s, rcText(bills, u"F_ROOMID")},
            {u"handBrandShowId"_s, billTag.isEmpty() ? QString() : GetHandBrandShowIDByID(billTag)},
            {u"roomShowId"_s, room}});
    }
    const QString chosen = ChooseReceive ? ChooseReceive(QJsonDocument(choice).toJson()) : QString();
    if (chosen.isEmpty()) {
        fIsShow = false;
        return;
    }
    // The chosen bill is fetched again by its id, so the caption and fReceiveID come from the bill
    // as the server returns it now, not from the list the user chose from.
    TClientDataSet bill;
    bill.SetData(proxy.GetByID(chosen));
    if (!bill.Active() || bill.IsEmpty()) {
        fIsShow = false;
        return;
    }
    bill.First();
    fReceiveID = rcText(bill, u"F_ID");
    const QString billTag = rcText(bill, u"F_HANDBRANDID");
    oneCaption(fReceiveID, GetRoomShowIDByID(rcText(bill, u"F_ROOMID")),
               billTag.isEmpty() ? QString() : GetHandBrandShowIDByID(billTag));
}

// ---- "排钟"

TDispatchWorkerToRoomForm::TDispatchWorkerToRoomForm(QWidget* parent)
    : TRoomClockDialog(parent, true)
{
    setObjectName(u"DispatchWorkerToRoomForm"_s);
    setWindowTitle(u"派工"_s);
    SetOriginCaption(windowTitle());
    auto* layout = new QVBoxLayout(this);
    addGoodsPanel(layout);
    auto* counts = new QHBoxLayout;
    // Starts each count at "0", the value showOutcome also restores after a successful dispatch,
    // so the user fills in only the counts needed.
    auto count = [this, counts](const QString& aName, const QString& aText) {
        counts->addWidget(new QLabel(aText, this));
        auto* e = new QLineEdit(u"0"_s, this);
        e->setObjectName(aName);
        e->setMaximumWidth(60);
        counts->addWidget(e);
        return e;
    };
    edtMale = count(u"edtMale"_s, u"男"_s);
    edtFemale = count(u"edtFemale"_s, u"女"_s);
    edtAny = count(u"edtAny"_s, u"随意"_s);
    btnAdd = rcButton(this, u"btnAdd"_s, u"添加"_s);
    btnRemove = rcButton(this, u"btnRemove"_s, u"移除"_s);
    counts->addWidget(btnAdd);
    counts->addWidget(btnRemove);
    counts->addStretch();
    layout->addLayout(counts);
    // Text fields get width 100; integer fields take size 0, as their size is fixed by the type.
    for (const auto& [f, type] :
         {std::pair{u"F_GOODSID", ftWideString}, std::pair{u"F_GOODSNAME", ftWideString},
          std::pair{u"F_HEADSHIPID", ftWideString}, std::pair{u"F_HEADSHIPNAME", ftWideString},
          std::pair{u"F_FEMALECOUNT", ftInteger}, std::pair{u"F_MALECOUNT", ftInteger},
          std::pair{u"F_ANYCOUNT", ftInteger}, std::pair{u"F_GOODSSHOWID", ftWideString}})
        cdsDispatchWorkerInfo.AddFieldDef(QString::fromUtf16(f), type,
                                          type == ftInteger ? 0 : 100);
    cdsDispatchWorkerInfo.CreateDataSet();
    cdsDispatchWorkerInfo.SetLogChanges(false);
    grdLines = new TDataSetGrid(&cdsDispatchWorkerInfo, this);
    grdLines->setObjectName(u"grdLines"_s);
    grdLines->model()->setColumns({{u"F_GOODSNAME"_s, u"项目"_s},
                                   {u"F_HEADSHIPNAME"_s, u"职务"_s},
                                   {u"F_FEMALECOUNT"_s, u"女"_s},
                                   {u"F_MALECOUNT"_s, u"男"_s},
                                   {u"F_ANYCOUNT"_s, u"随意"_s}});
    grdLines->model()->setFooters({{u"F_FEMALECOUNT"_s, TGridFooter::Sum, u"#,##0"_s},
                                   {u"F_MALECOUNT"_s, TGridFooter::Sum, u"#,##0"_s},
                                   {u"F_ANYCOUNT"_s, TGridFooter::Sum, u"#,##0"_s}});
    grdLines->updateStrips();
    grdLines->view()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(grdLines, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnSend = rcButton(this, u"btnSend"_s, u"确定派工"_s);
    btnClose = rcButton(this, u"btnClose"_s, u"关闭"_s);
    buttons->addWidget(btnSend);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    resize(640, 560);
    guardedConnect(btnAdd, &QPushButton::clicked, this, &TDispatchWorkerToRoomForm::AddLine);
    guardedConnect(btnRemove, &QPushButton::clicked, this, &TDispatchWorkerToRoomForm::RemoveLine);
    guardedConnect(btnSend, &QPushButton::clicked, this, &TDispatchWorkerToRoomForm::SendDispatch);
    guardedConnect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
}

// Always appends, so adding the same goods twice gives two lines and both are sent. The names and
// the headship are copied in at this moment; a later change of the goods selection does not affect
// the line.
void TDispatchWorkerToRoomForm::AddLine()
{
    // Anything but a positive whole number counts as 0: "2", "-1" and "x" give 2, 0 and 0. One
    // valid count is therefore enough to add the line.
    const auto number = [](QLineEdit* e) {
        bool ok = false;
        const int n = e->text().trimmed().toInt(&ok);
        return ok && n > 0 ? n : 0;
    };
    const int male = number(edtMale), female = number(edtFemale), any = number(edtAny);
    if (male == 0 && female == 0 && any == 0) {
        MsgBox(u"人数不能为0"_s, MB::ICONINFORMATION);
        return;
    }
    // The id can be empty if no row change has been signalled yet or a search found nothing.
    // TakeGoods tries the current row once more before the user is asked to choose.
    if (fGoodsID.isEmpty())
        TakeGoods();
    if (fGoodsID.isEmpty()) {
        MsgBox(u"请选择项目"_s, MB::ICONINFORMATION);
        return;
    }
    const auto [headship, headshipName] = goodsHeadShip();
    cdsDispatchWorkerInfo.Append();
    cdsDispatchWorkerInfo.FieldByName(u"F_GOODSID"_s)->SetAsString(fGoodsID);
    cdsDispatchWorkerInfo.FieldByName(u"F_GOODSNAME"_s)
        ->SetAsString(rcLookup(&cdsVGoodsIsSale, u"F_ID"_s, fGoodsID, u"F_NAME"_s));
    cdsDispatchWorkerInfo.FieldByName(u"F_GOODSSHOWID"_s)
        ->SetAsString(rcLookup(&cdsVGoodsIsSale, u"F_ID"_s, fGoodsID, u"F_ShowID"_s));
    cdsDispatchWorkerInfo.FieldByName(u"F_HEADSHIPID"_s)->SetAsString(headship);
    cdsDispatchWorkerInfo.FieldByName(u"F_HEADSHIPNAME"_s)->SetAsString(headshipName);
    cdsDispatchWorkerInfo.FieldByName(u"F_FEMALECOUNT"_s)->SetAsInteger(female);
    cdsDispatchWorkerInfo.FieldByName(u"F_MALECOUNT"_s)->SetAsInteger(male);
    cdsDispatchWorkerInfo.FieldByName(u"F_ANYCOUNT"_s)->SetAsInteger(any);
    cdsDispatchWorkerInfo.Post();
    grdLines->model()->refresh();
}

// Cancel is the default answer, so pressing Enter by habit keeps the line.
void TDispatchWorkerToRoomForm::RemoveLine()
{
    const QModelIndex at = grdLines->view()->currentIndex();
    if (!at.isValid() || cdsDispatchWorkerInfo.IsEmpty())
        return;
    if (MsgBox(u"需要移除该记录吗?"_s, u"询问"_s,
               MB::OKCANCEL | MB::ICONQUESTION | MB::DEFBUTTON2) != IDOK)
        return;
    // Positioned only after the question is confirmed; grid row 0 is record 1.
    cdsDispatchWorkerInfo.SetRecNo(at.row() + 1);
    cdsDispatchWorkerInfo.Delete();
    grdLines->model()->refresh();
}

// Does nothing without lines. The request is built once and handed to showOutcome too, so a repeat
// after a shortage sends exactly what was checked.
void TDispatchWorkerToRoomForm::SendDispatch()
{
    if (!cdsDispatchWorkerInfo.Active() || cdsDispatchWorkerInfo.IsEmpty())
        return;
    TAddPlanClockDTO request;
    request.receiveId = fReceiveID.isEmpty() ? u"-1"_s : fReceiveID;
    request.dispatchWorkerMsg = TRoomClockLogic::DispatchWorkerMsg(cdsDispatchWorkerInfo);
    // Despite its name, this member carries the room's show id as returned by GetRoomShowIDByID,
    // not fRoomId itself.
    request.roomId = GetRoomShowIDByID(fRoomId);
    request.crmId = gShopWorkerQueueParameter.OnlineDestineTenantId;
    request.shopCode = gShopWorkerQueueParameter.OnlineDestineTenantCode;
    request.platformType = u"主程序"_s;
    request.userId = gUserName;
    request.isKivWorker = true;
    showOutcome(TRoomClockLogic::SendDispatch(request, true), request);
}

// On 200 the lines are emptied and the dialog accepted. On a failure or a declined question both
// lines and dialog stay, so the user can change the counts and send again.
void TDispatchWorkerToRoomForm::showOutcome(const QString& aText, const TAddPlanClockDTO& aRequest)
{
    TRoomClockLogic::TResult r;
    QString reason;
    if (!TRoomClockLogic::ReadResult(aText, r, reason)) {
        MsgBox(u"派工失败"_s + reason, MB::ICONINFORMATION);
        return;
    }
    if (r.State == 200) {
        MsgBox(u"排钟成功\r\n"_s + r.Message, MB::ICONINFORMATION);
        cdsDispatchWorkerInfo.EmptyDataSet();
        grdLines->model()->refresh();
        for (QLineEdit* e : {edtMale, edtFemale, edtAny})
            e->setText(u"0"_s);
        accept();
        return;
    }
    // The service reports a shortage. No is the default answer, and declining leaves without
    // adding anything.
    if (r.State == 300) {
        if (MsgBox(TRoomClockLogic::ShortageQuestion(r), u"询问"_s,
                   MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
            return;
        // Sent without the check, which could report the same shortage again. This second answer
        // is final: its message is shown whatever the state, and only 200 closes the dialog.
        TRoomClockLogic::TResult again;
        if (!TRoomClockLogic::ReadResult(TRoomClockLogic::SendDispatch(aRequest, false), again,
                                         reason)) {
            MsgBox(u"派工失败"_s + reason, MB::ICONINFORMATION);
            return;
        }
        MsgBox(again.Message, MB::ICONINFORMATION);
        if (again.State == 200)
            accept();
        return;
    }
    if (r.State == 400)
        MsgBox(u"排钟失败\r\n"_s + r.Message, MB::ICONINFORMATION);
}

// ---- "点/选钟"

TSelectOrNamedWorkerToRoomForm::TSelectOrNamedWorkerToRoomForm(QWidget* parent)
    : TRoomClockDialog(parent, false)
{
    setObjectName(u"SelectOrNamedWorkerToRoomForm"_s);
    setWindowTitle(u"点/选钟"_s);
    SetOriginCaption(windowTitle());
    auto* layout = new QVBoxLayout(this);
    addGoodsPanel(layout);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u"员工"_s, this));
    lbledtWorker = new QLineEdit(this);
    lbledtWorker->setObjectName(u"lbledtWorker"_s);
    row->addWidget(lbledtWorker, 1);
    btnNamed = rcButton(this, u"btnNamed"_s, u"点钟"_s);
    btnSelect = rcButton(this, u"btnSelect"_s, u"选钟"_s);
    btnClose = rcButton(this, u"btnClose"_s, u"关闭"_s);
    row->addWidget(btnNamed);
    row->addWidget(btnSelect);
    row->addWidget(btnClose);
    layout->addLayout(row);
    resize(600, 480);
    guardedConnect(btnNamed, &QPushButton::clicked, this, [this] { Appoint(true); });
    guardedConnect(btnSelect, &QPushButton::clicked, this, [this] { Appoint(false); });
    guardedConnect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
}

// Queries the technician's state first and then, depending on the answer, appoints at once, asks
// or refuses. aNamed affects the query, the flag in the request and the rule for IsDetined.
void TSelectOrNamedWorkerToRoomForm::Appoint(bool aNamed)
{
    const QString number = lbledtWorker->text().trimmed();
    // The archives id serves only to prove that the number exists; the requests carry the typed
    // number.
    if (number.isEmpty() || GetArchivesIDByWorkerID(number).isEmpty()) {
        MsgBox(u"员工未找到:"_s + number, MB::ICONINFORMATION);
        return;
    }
    if (fGoodsID.isEmpty())
        TakeGoods();
    TQueryWorkerStateDTO query;
    query.workerId = number;
    query.goodsId = fGoodsID;
    query.crmId = gShopWorkerQueueParameter.OnlineDestineTenantId;
    query.shopCode = gShopWorkerQueueParameter.OnlineDestineTenantCode;
    TNamedWorkerState state;
    const QString text = TRoomClockLogic::QueryWorkerState(query, aNamed, state);
    TRoomClockLogic::TResult r;
    QString reason;
    if (!TRoomClockLogic::ReadResult(text, r, reason)) {
        MsgBox(u"派工失败"_s + reason, MB::ICONINFORMATION);
        return;
    }
    // Filled from the query's answer before the state is judged, so the direct and the confirmed
    // path send the same request, including the wait the user was told about.
    TAppointClockDTO appoint;
    appoint.receiveId = fReceiveID;
    appoint.goodsId = fGoodsID;
    appoint.appointWorkerId = number;
    appoint.isNamedClock = aNamed;
    appoint.waitMinutes = state.WaitMinutes;
    appoint.isChangeWorker = state.IsChangeWorker;
    appoint.changeWorkerHeadShipId = state.ChangeWorkerHeadShipId;
    appoint.waitRoomId = state.WaitRoomId;
    appoint.platformType = u"主程序"_s;
    appoint.crmId = query.crmId;
    appoint.shopCode = query.shopCode;
    // Captures the request by reference, which holds because it is called only inside this method.
    // The service's text is shown on success and failure alike; a failure leaves the dialog open
    // for another try.
    const auto send = [this, &appoint] {
        QString shown;
        const bool done = TRoomClockLogic::AppointClock(appoint, shown);
        MsgBox(shown, MB::ICONINFORMATION);
        if (done)
            accept();
    };
    if (r.State == 200) {
        send();
        return;
    }
    // Tested before IsWaited, so a named technician with both flags is refused without a question.
    // For a selected clock IsDetined does not stop the process, and the wait question below can
    // still follow.
    if (aNamed && state.IsDetined) {
        MsgBox(r.Message, MB::ICONINFORMATION);
        return;
    }
    // The service's message serves as the question. Cancel is the default, so the appointment with
    // its wait needs a deliberate OK.
    if (state.IsWaited) {
        if (MsgBox(r.Message, u"询问"_s, MB::OKCANCEL | MB::ICONQUESTION | MB::DEFBUTTON2) == IDOK)
            send();
        return;
    }
    MsgBox(r.Message, MB::ICONINFORMATION);
}
