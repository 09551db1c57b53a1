/*
 * Turns the typed room, tag, item, rank, head counts and technician numbers into consumption lines
 * on a new bill or on the one named by FReceiveID. Leaving an input triggers the work: eventFilter
 * passes focus changes to the exit handlers, which check the text, preset the item or refill the
 * board's cdsSelectWorker list. SaveDispatch writes one line for each row of that list, so the
 * list and not the count boxes decides who is dispatched. The board is looked up afresh through
 * board() by each handler that needs it, and without one nobody is picked and nothing is saved.
 */
#include "DispatchFrm.h"

#include "QueueGrid.h"
#include "RoomStateBoardLogic.h"
#include "RoomStateWithFilterFrm.h"

#include "AppInfo.h"
#include "CheckoutGateway.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "GuardedConnect.h"
#include "HandBrandSwitchRoutines.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "ReceiveHeaderBoxes.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "WorkerQueueStatisticsRule.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTableView>
#include <QTimeEdit>

using namespace Qt::StringLiterals;

namespace {

// A field the dataset lacks reads as an empty string, so callers cannot tell it from a blank value
// and need no check of their own for optional columns.
QString dfText(const TClientDataSet& ds, QStringView field)
{
    const TField* f = ds.FindField(field);
    return f ? f->AsString().trimmed() : QString();
}

// The first row of a list whose field holds the value (filters lifted), on a cursor of its own.
bool dfFind(TClientDataSet* aList, const QString& aField, const QString& aValue,
            TClientDataSet& oRow)
{
    // A blank value is refused up front; otherwise it could match a row whose key is blank and
    // hand its data to the caller.
    if (!aList || !aList->Active() || !aList->FindField(aField) || aValue.isEmpty())
        return false;
    // Locate moves only the clone, so a grid or loop standing on aList keeps its row. On success
    // oRow stays on the hit and can be read further.
    oRow.CloneCursor(aList, true);
    return oRow.Locate(aField, OleVariant(aValue));
}

// Empty means either no matching row or a blank result field; callers treat both as unknown.
QString dfLookup(TClientDataSet* aList, const QString& aKey, const QString& aValue,
                 const QString& aResult)
{
    TClientDataSet row;
    return dfFind(aList, aKey, aValue, row) ? dfText(row, aResult) : QString();
}

// Boxes start ticked; the constructor unticks the few that start off, and readChecks runs after
// both.
QCheckBox* dfCheck(QWidget* parent, const QString& aName, const QString& aText)
{
    auto* box = new QCheckBox(aText, parent);
    box->setObjectName(aName);
    box->setChecked(true);
    return box;
}

QLineEdit* dfEdit(QWidget* parent, const QString& aName)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(aName);
    return edit;
}

} // namespace

// A QFont carries its size either in points or in pixels and reports -1 for the other, so the one
// in use is enlarged by a quarter: 9 pt becomes 11.25 pt, and 13 px becomes 16 px by integer
// division.
QFont DispatchCaptionFont(QFont aBase)
{
    if (aBase.pointSizeF() > 0)
        aBase.setPointSizeF(aBase.pointSizeF() * 1.25);
    else if (aBase.pixelSize() > 0)
        aBase.setPixelSize(aBase.pixelSize() * 5 / 4);
    aBase.setBold(true);
    return aBase;
}

// The owner is used when it is itself the filter board, else the registered form of that type.
// With neither, the link comes back with no Logic, which is what callers must test before using
// it.
TDispatchBoardLink TDispatchBoardLink::FilterBoard(QWidget* aOwner)
{
    TDispatchBoardLink link;
    auto* board = qobject_cast<TRoomStateWithFilterForm*>(aOwner);
    if (!board)
        board = qobject_cast<TRoomStateWithFilterForm*>(
            TFormRegistry::Form<TRoomStateWithFilterForm>());
    if (!board)
        return link;
    link.Logic = &board->Logic();
    link.CurShopId = board->FCurShopId();
    // The lambda holds a bare pointer to the board, so a link must not be kept longer than the
    // board lives. The methods here take a new one on each call.
    link.DrawGrid = [board] { board->DrawGrid(); };
    return link;
}

// The order at the end matters: the saved check states are read before the toggled signals are
// connected, so restoring them does not move the focus. showEvent applies them to the inputs
// later.
TDispatchForm::TDispatchForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"DispatchForm"_s);
    setWindowTitle(u"派工"_s);
    SetOriginCaption(windowTitle());
    auto* grid = new QGridLayout(this);

    lblCaption = new QLabel(u"新单派工"_s, this);
    lblCaption->setObjectName(u"lblCaption"_s);
    const QFont big = DispatchCaptionFont(lblCaption->font());
    lblCaption->setFont(big);
    grid->addWidget(lblCaption, 0, 0, 1, 4);

    cbRoomID = dfCheck(this, u"cbRoomID"_s, u"房号"_s);
    edtRoomID = dfEdit(this, u"edtRoomID"_s);
    cbHandBrand = dfCheck(this, u"cbHandBrand"_s, u"手牌"_s);
    edtHandBrand = dfEdit(this, u"edtHandBrand"_s);
    cbJoin = dfCheck(this, u"cbJoin"_s, u"团体"_s);
    cbJoin->setChecked(false);
    edtJoinID = dfEdit(this, u"edtJoinID"_s);
    cbGoods = dfCheck(this, u"cbGoods"_s, u"项目"_s);
    edtGoodsNew = dfEdit(this, u"edtGoodsNew"_s);
    auto* edtGoods = new QComboBox(this);
    m_goodsShown = edtGoods;
    edtGoods->setObjectName(u"edtGoods"_s);
    // This combo only displays the name of the item; the id that gets dispatched is kept in
    // FGoodsID. Without a focus policy it also stays out of the Tab and Enter path.
    edtGoods->setFocusPolicy(Qt::NoFocus);
    edtGoods->setEnabled(false);
    dbtxtF_NAME = new QLabel(this);
    dbtxtF_NAME->setObjectName(u"dbtxtF_NAME"_s);
    cbHeadShip = dfCheck(this, u"cbHeadShip"_s, u"职务"_s);
    cbxHeadShip = new QComboBox(this);
    cbxHeadShip->setObjectName(u"edtHeadShip"_s);
    chkLevel = dfCheck(this, u"chkLevel"_s, u"级别"_s);
    chkLevel->setChecked(false);
    cbbHeadShipLevel = new QComboBox(this);
    cbbHeadShipLevel->setObjectName(u"cbbHeadShipLevel"_s);
    cbbHeadShipLevel->setToolTip(u"级别"_s);
    cbFemale = dfCheck(this, u"cbFemale"_s, u"女"_s);
    edtFemale = dfEdit(this, u"edtFemale"_s);
    cbMale = dfCheck(this, u"cbMale"_s, u"男"_s);
    edtMale = dfEdit(this, u"edtMale"_s);
    cbAny = dfCheck(this, u"cbAny"_s, u"随意"_s);
    edtAny = dfEdit(this, u"edtAny"_s);
    // Three characters allow at most 999, but with no validator letters or "-5" can still be
    // typed, which is why CountExit tests the text itself.
    for (QLineEdit* count : {edtFemale, edtMale, edtAny}) {
        count->setText(u"0"_s);
        count->setValidator(nullptr);
        count->setMaxLength(3);
    }
    cbWorkerId = dfCheck(this, u"cbWorkerId"_s, u"工号"_s);
    edtWorkerId = dfEdit(this, u"edtWorkerId"_s);
    edtAutoWorkId = dfEdit(this, u"edtAutoWorkId"_s);
    edtAutoWorkId->setReadOnly(true);
    edtAutoWorkId->setFocusPolicy(Qt::NoFocus);
    edtAutoWorkId->setPlaceholderText(u"自动排钟"_s);
    cbTime = dfCheck(this, u"cbTime"_s, u"时间"_s);
    cbTime->setChecked(false);
    dbdtedtF_STARTDATETIME = new QTimeEdit(this);
    dbdtedtF_STARTDATETIME->setObjectName(u"dbdtedtF_STARTDATETIME"_s);
    dbdtedtF_STARTDATETIME->setDisplayFormat(u"HH:mm"_s);
    dbdtedtF_STARTDATETIME->setTime(Clock::currentDateTime().time());
    cbIsStart = dfCheck(this, u"cbIsStart"_s, u"录单是否启用开始时间"_s);
    cbIsStart->setChecked(false);
    chkAwaysShow = dfCheck(this, u"chkAwaysShow"_s, u"一直显示该窗口"_s);
    chkAwaysShow->setChecked(false);

    // Lays out one row and moves the shared row counter on. The input spans columns 1 to 3, or
    // column 1 alone when an extra widget takes columns 2 and 3.
    int row = 1;
    auto line = [&](QCheckBox* box, QWidget* input, QWidget* extra = nullptr) {
        grid->addWidget(box, row, 0);
        grid->addWidget(input, row, 1, 1, extra ? 1 : 3);
        if (extra)
            grid->addWidget(extra, row, 2, 1, 2);
        ++row;
    };
    line(cbRoomID, edtRoomID);
    line(cbHandBrand, edtHandBrand);
    line(cbJoin, edtJoinID);
    line(cbGoods, edtGoodsNew, edtGoods);
    grid->addWidget(dbtxtF_NAME, row++, 1, 1, 3);
    grdGoodsList = new TDataSetGrid(&cdsVGoodsIsSale, this);
    grdGoodsList->setObjectName(u"grdGoodsList"_s);
    // The list takes what room the screen leaves, never pushing 确定 off its bottom.
    grdGoodsList->setMinimumHeight(80);
    // The list stays hidden until the item box gets the focus. The event filter on it lets the
    // window refit its height whenever it is shown or hidden.
    grdGoodsList->hide();
    grdGoodsList->installEventFilter(this);
    // No other row stretches, so spare height goes to the list.
    grid->setRowStretch(row, 1);
    grid->addWidget(grdGoodsList, row++, 1, 1, 3);
    line(cbHeadShip, cbxHeadShip);
    line(chkLevel, cbbHeadShipLevel);
    line(cbFemale, edtFemale);
    line(cbMale, edtMale);
    line(cbAny, edtAny);
    line(cbWorkerId, edtWorkerId, edtAutoWorkId);
    line(cbTime, dbdtedtF_STARTDATETIME, cbIsStart);

    lblExplain = new QLabel(
        u"派工说明:\r\n您可以同时输入多个工号,用/隔开,点钟用+。如:101/102+/103"_s, this);
    lblExplain->setObjectName(u"lblExplain"_s);
    lblExplain->setWordWrap(true);
    grid->addWidget(lblExplain, row++, 0, 1, 4);
    lblTotalAmount = new QLabel(u"总派工数:0"_s, this);
    lblTotalAmount->setObjectName(u"lblTotalAmount"_s);
    lblTotalAmount->setFont(big);
    grid->addWidget(lblTotalAmount, row, 0, 1, 2);
    grid->addWidget(chkAwaysShow, row++, 2, 1, 2);

    bbtnOK = new QPushButton(u"确定"_s, this);
    bbtnOK->setObjectName(u"bbtnOK"_s);
    bbtnOK->setAutoDefault(false);
    bbtnCancel = new QPushButton(u"取消"_s, this);
    bbtnCancel->setObjectName(u"bbtnCancel"_s);
    bbtnCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtnOK);
    buttons->addWidget(bbtnCancel);
    grid->addLayout(buttons, row, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    resize(460, 560);

    // Enter walks the inputs through focusNextChild, so this chain sets the path of both Tab and
    // Enter. A new input has to be linked in here and added to isInputStop to take part.
    setTabOrder(edtRoomID, edtHandBrand);
    setTabOrder(edtHandBrand, edtJoinID);
    setTabOrder(edtJoinID, edtGoodsNew);
    setTabOrder(edtGoodsNew, cbxHeadShip);
    setTabOrder(cbxHeadShip, cbbHeadShipLevel);
    setTabOrder(cbbHeadShipLevel, edtFemale);
    setTabOrder(edtFemale, edtMale);
    setTabOrder(edtMale, edtAny);
    setTabOrder(edtAny, edtWorkerId);
    setTabOrder(edtWorkerId, dbdtedtF_STARTDATETIME);
    setTabOrder(dbdtedtF_STARTDATETIME, bbtnOK);
    setTabOrder(bbtnOK, bbtnCancel);

    // The goods on sale, copied once.
    if (TClientDataSet* onSale = CdsDataSet(&TCdsDSSM::cdsVGoodsIsSale);
        onSale && onSale->Active())
        cdsVGoodsIsSale.SetData(onSale->Data());
    // The rows are this window's own copy, so goodsFilter can filter them without hiding rows from
    // other users of the shared list. If the shared list was not active, the grid gets no columns
    // and goodsFilter returns at once.
    if (cdsVGoodsIsSale.Active()) {
        QList<TGridColumn> columns;
        for (const auto& [field, caption] :
             {std::pair{u"F_ShowID", u"编号"}, std::pair{u"F_NAME", u"名称"},
              std::pair{u"F_NAMEABC", u"拼音码"}, std::pair{u"F_PRICE", u"单价"}})
            if (cdsVGoodsIsSale.FindField(QStringView(field)))
                columns << TGridColumn{QString::fromUtf16(field), QString::fromUtf16(caption)};
        grdGoodsList->model()->setColumns(columns);
    }
    if (BaseDSSM && BaseDSSM->cdsT_HEADSHIP && BaseDSSM->cdsT_HEADSHIP->Active()) {
        TClientDataSet heads;
        heads.CloneCursor(BaseDSSM->cdsT_HEADSHIP, true);
        // The id travels as item data beside the name; headShipID falls back on it when the
        // board's list does not know the name.
        for (heads.First(); !heads.Eof(); heads.Next())
            cbxHeadShip->addItem(dfText(heads, u"F_NAME"), dfText(heads, u"F_ID"));
    }
    loadLevels();
    readChecks();

    // Only these inputs report to eventFilter. The rank, level and time inputs start no check or
    // pick when they are left.
    for (QWidget* w : {static_cast<QWidget*>(edtRoomID), static_cast<QWidget*>(edtHandBrand),
                       static_cast<QWidget*>(edtJoinID), static_cast<QWidget*>(edtGoodsNew),
                       static_cast<QWidget*>(edtFemale), static_cast<QWidget*>(edtMale),
                       static_cast<QWidget*>(edtAny), static_cast<QWidget*>(edtWorkerId)})
        w->installEventFilter(this);
    // textEdited fires for typing only, so the setText in GoodsTaken does not filter again or
    // reopen the list.
    guardedConnect(edtGoodsNew, &QLineEdit::textEdited, this,
                   [this](const QString& t) { goodsFilter(t); });
    guardedConnect(grdGoodsList->view(), &QTableView::doubleClicked, this,
                   [this] { GoodsTaken(); });
    guardedConnect(bbtnOK, &QPushButton::clicked, this, [this] {
        // A second click cannot start another save while one is running. The guard enables the
        // button again on every way out, early returns and exceptions included.
        bbtnOK->setEnabled(false);
        const auto enable = qScopeGuard([this] { bbtnOK->setEnabled(true); });
        SaveDispatch();
    });
    guardedConnect(bbtnCancel, &QPushButton::clicked, this, [this] { reject(); });
    // Ticking a box does more than mark it: ApplyInputStops also moves the focus to the first
    // input in use.
    for (QCheckBox* box : {cbRoomID, cbHandBrand, cbJoin, cbGoods, cbHeadShip, chkLevel, cbFemale,
                           cbMale, cbAny, cbWorkerId, cbTime})
        guardedConnect(box, &QCheckBox::toggled, this, [this] { ApplyInputStops(); });
}

TDispatchForm::~TDispatchForm()
{
    // Destructors are noexcept by default, so an exception that got out here would end the whole
    // program.
    try {
        writeChecks();
    } catch (...) {
        // Losing the check boxes' states must not take the board down with the window.
    }
}

QString TDispatchForm::iniFile() const
{
    return stationFolder() + u"/GridIni/DispatchForm.Ini"_s;
}

// The boxes named here and in writeChecks have to stay the same; one missing from either list
// would not keep its state from one opening to the next.
void TDispatchForm::readChecks()
{
    LoadCheckStates(iniFile(), u"DispatchForm"_s,
                    {cbAny, cbFemale, cbGoods, cbHandBrand, cbHeadShip, cbIsStart, cbJoin, cbMale,
                     cbRoomID, cbTime, cbWorkerId, chkAwaysShow, chkLevel});
}

void TDispatchForm::writeChecks() const
{
    // The folder may not exist yet on a station; mkpath creates the missing levels and does
    // nothing when they are there.
    QDir().mkpath(stationFolder() + u"/GridIni"_s);
    SaveCheckStates(iniFile(), u"DispatchForm"_s,
                    {cbAny, cbFemale, cbGoods, cbHandBrand, cbHeadShip, cbIsStart, cbJoin, cbMale,
                     cbRoomID, cbTime, cbWorkerId, chkAwaysShow, chkLevel});
}

void TDispatchForm::loadLevels()
{
    // The levels are the headship traits: level n asks for bit n - 1 of the technician's
    // trait (the lines' F_HEADSHIPLEVEL).
    cbbHeadShipLevel->clear();
    // The blank first entry carries level 0, meaning no wish: SaveDispatch writes a level only
    // when it is above 0. It is there even if the trait list is not loaded.
    cbbHeadShipLevel->addItem(QString(), 0);
    TClientDataSet* traits = CdsDataSet(&TCdsDSSM::cdsHeadShipTrait);
    if (!traits || !traits->Active())
        return;
    TClientDataSet walk;
    walk.CloneCursor(traits, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        cbbHeadShipLevel->addItem(dfText(walk, u"F_NAME"), dfText(walk, u"F_ID").toInt());
}

// A Board callback, when set, takes precedence, so another kind of board can supply its own list
// and redraw. Either way the result may lack a Logic.
TDispatchBoardLink TDispatchForm::board() const
{
    return Board ? Board() : TDispatchBoardLink::FilterBoard(parentWidget());
}

// Gathers what TDispatchLogic needs to judge and pick technicians. Room and item are copied into
// the lambdas, so the result reflects the inputs at this moment and must be built again after
// either changes.
TDispatchSources TDispatchForm::sources(const TDispatchBoardLink& aBoard) const
{
    TDispatchSources s;
    if (!aBoard.Logic)
        return s;
    TRoomStateBoardLogic& l = *aBoard.Logic;
    s.QueueRows = &l.cdsVWorkerQueueTmp;
    s.IsDynamicQueue = gShopWorkerQueueParameter.WorkerQueueType == 1;
    // Type 1 reads the dynamic queue's view; every other type reads the clone of the normal queue.
    s.QueueView = s.IsDynamicQueue ? &l.cdsWorkerQueueByDynamic : &l.cdsVWorkerQueueClone;
    s.WorkerNames = CdsDataSet(&TCdsDSSM::cdsWorkerNameList);
    const QString room = roomIdOfText(aBoard);
    // The hook stays unset when the parameter is off or no room is typed. When set, each check is
    // a separate call of the rule client for one technician.
    if (gShopWorkerQueueParameter.IsChangeDontWorker && !room.isEmpty())
        s.RefusedForRoom = [room](const QString& aArchivesId) {
            return TReceiveRuleClient().CheckDontWorkerByReceiveID(room, aArchivesId,
                                                                   u"ROOMID"_s);
        };
    const QString goods = FGoodsID;
    s.CanDoGoods = [goods](const QString& aArchivesId) {
        // Until an item is chosen nobody is ruled out by skill.
        return goods.isEmpty() || CanWorkerDoGoods(aArchivesId, goods, 0);
    };
    return s;
}

QString TDispatchForm::HeadShipText() const
{
    return cbxHeadShip->currentText();
}

// A name the combo lacks is appended and selected: with 5 entries, findText gives -1, the new
// entry makes 6, and index 5 is chosen. It carries no id, so headShipID then depends on the
// board's list.
void TDispatchForm::SetHeadShipText(const QString& aName)
{
    const int i = cbxHeadShip->findText(aName);
    if (i < 0)
        cbxHeadShip->addItem(aName);
    cbxHeadShip->setCurrentIndex(i < 0 ? cbxHeadShip->count() - 1 : i);
}

// The board's rank list is asked first by name; only if it gives no id does the one stored in the
// combo count. An empty result means no rank or one unknown to both.
QString TDispatchForm::headShipID(const TDispatchBoardLink& aBoard) const
{
    const QString name = HeadShipText();
    if (name.isEmpty())
        return {};
    if (aBoard.Logic) {
        const QString id = QueueGrid::GetIDByHeadShipName(&aBoard.Logic->cdsHeadShipTmp, name);
        if (!id.isEmpty())
            return id;
    }
    return cbxHeadShip->currentData().toString();
}

// An id that is not among the goods on sale is shown as itself in the combo, while the name label
// stays empty. An empty id clears both.
void TDispatchForm::showGoods(const QString& aGoodsID)
{
    const QString name = dfLookup(&cdsVGoodsIsSale, u"F_ID"_s, aGoodsID, u"F_NAME"_s);
    m_goodsShown->clear();
    if (!aGoodsID.isEmpty())
        m_goodsShown->addItem(name.isEmpty() ? aGoodsID : name, aGoodsID);
    dbtxtF_NAME->setText(name);
}

void TDispatchForm::PresetGoods(const QString& aGoodsID)
{
    // The goods the window shows is the goods it dispatches.
    FGoodsID = aGoodsID;
    showGoods(aGoodsID);
}

// Runs on each typed change and narrows the window's copy of the goods. Blank text lifts the
// filter and shows the whole list again.
void TDispatchForm::goodsFilter(const QString& aText)
{
    if (!cdsVGoodsIsSale.Active())
        return;
    const QString text = aText.trimmed();
    if (text.isEmpty()) {
        cdsVGoodsIsSale.OnFilterRecord = nullptr;
        cdsVGoodsIsSale.SetFiltered(false);
    } else {
        // The number matches in either case, while the code field is compared with the text in
        // upper case: "zl" finds a code such as "AZLB".
        const QString upper = text.toUpper();
        cdsVGoodsIsSale.OnFilterRecord = [text, upper](TClientDataSet& ds, bool& accept) {
            accept = dfText(ds, u"F_ShowID").contains(text, Qt::CaseInsensitive) ||
                     dfText(ds, u"F_NAMEABC").contains(upper);
        };
        // Turning the filter off and on makes the dataset apply the new predicate even when an
        // earlier one was already active.
        cdsVGoodsIsSale.SetFiltered(false);
        cdsVGoodsIsSale.SetFiltered(true);
    }
    grdGoodsList->model()->refresh();
    // With no match the item taken before is dropped, so SaveDispatch stops at its missing-item
    // message until another is taken. The text is selected so that the next key replaces it.
    if (cdsVGoodsIsSale.IsEmpty()) {
        FGoodsID.clear();
        edtGoodsNew->selectAll();
    }
    grdGoodsList->setVisible(true);
    // The first hit is preselected, so Enter or leaving the box takes it without a use of the
    // arrow keys.
    grdGoodsList->view()->selectRow(0);
}

// Takes the selected row, or the first if none is selected, as the item to dispatch, and proposes
// the rank that goes with it. Double click, Enter, Escape and leaving the item box all end here.
void TDispatchForm::GoodsTaken()
{
    // Hiding comes first because the focus change that follows Enter would otherwise take the item
    // a second time: eventFilter calls this method on FocusOut only while the list is visible.
    grdGoodsList->hide();
    TDataSetModel* model = grdGoodsList->model();
    const int row = grdGoodsList->view()->currentIndex().isValid()
                        ? grdGoodsList->view()->currentIndex().row()
                        : 0;
    if (model->rowCount() == 0)
        return;
    TClientDataSet& c = model->cursor();
    // View rows count from 0 and record numbers from 1, so row 3 is record 4.
    c.SetRecNo(row + 1);
    FGoodsID = dfText(c, u"F_ID");
    edtGoodsNew->setText(dfText(c, u"F_ShowID"));
    showGoods(FGoodsID);
    // The rank comes from the first deduction row found for the item and replaces the one
    // selected. If the item has no such row or the rank has no name, the selection stays.
    const QString headship = dfLookup(CdsDataSet(&TCdsDSSM::cdsVGoodsDeductDetailIsSale),
                                      u"F_GoodsID"_s, FGoodsID, u"F_HEADSHIPID"_s);
    if (!headship.isEmpty() && BaseDSSM && BaseDSSM->cdsT_HEADSHIP) {
        const QString name = dfLookup(BaseDSSM->cdsT_HEADSHIP, u"F_ID"_s, headship, u"F_NAME"_s);
        if (!name.isEmpty())
            SetHeadShipText(name);
    }
}

// Maps the typed room number to its id. Text that is not found, or typed with no board open, comes
// back unchanged, so an id typed directly also works; only blank text gives an empty result.
QString TDispatchForm::roomIdOfText(const TDispatchBoardLink& aBoard) const
{
    const QString text = edtRoomID->text().trimmed();
    if (text.isEmpty() || !aBoard.Logic)
        return text;
    const QString id = dfLookup(&aBoard.Logic->cdsRoom, u"F_ROOMSHOWID"_s, text, u"F_ROOMID"_s);
    return id.isEmpty() ? text : id;
}

// The text may be the tag's number or that of its card, tried in this order. Text that fits
// neither is returned as typed and left for checkHandBrandInput to judge.
QString TDispatchForm::handBrandIdOfText(const TDispatchBoardLink& aBoard, bool aRewrite)
{
    const QString text = edtHandBrand->text().trimmed();
    if (text.isEmpty() || !aBoard.Logic)
        return text;
    TClientDataSet* tags = &aBoard.Logic->cdsHandBrand;
    QString id = dfLookup(tags, u"F_SHOWID"_s, text, u"F_ID"_s);
    if (!id.isEmpty())
        return id;
    TClientDataSet row;
    if (dfFind(tags, u"F_CARDID"_s, text, row)) {
        // Leaving the box swaps a card number for the tag's number, so the user sees the usual
        // one. SaveDispatch passes false and leaves the box alone.
        if (aRewrite)
            edtHandBrand->setText(dfText(row, u"F_SHOWID"));
        return dfText(row, u"F_ID");
    }
    return text;
}

// Asks the hand tag rule client; on false, oMessage holds the text both callers show to the user.
bool TDispatchForm::checkHandBrandInput(const QString& aShopID, const QString& aHandBrandID,
                                        QString& oMessage) const
{
    return THandBrandRuleClient().CheckHandBrand(aShopID, QString(), aHandBrandID, oMessage);
}

// Checks the room when its box is left, then takes over the item and rank that belong to it. Blank
// text or a missing board skips everything.
void TDispatchForm::edtRoomIDExit()
{
    const QString text = edtRoomID->text().trimmed();
    const TDispatchBoardLink b = board();
    if (text.isEmpty() || !b.Logic)
        return;
    TClientDataSet room;
    // Both the room number and the id are accepted, in line with roomIdOfText, which passes an id
    // through.
    if (!dfFind(&b.Logic->cdsRoom, u"F_ROOMSHOWID"_s, text, room) &&
        !dfFind(&b.Logic->cdsRoom, u"F_ROOMID"_s, text, room)) {
        MsgBox(u"您输入的房间不存在,请检查!"_s, MB::ICONINFORMATION);
        edtRoomID->setFocus();
        edtRoomID->selectAll();
        return;
    }
    if (b.CurShopId.isEmpty())
        return;
    if (room.FindField(u"F_ShopID") && dfText(room, u"F_ShopID") != b.CurShopId) {
        MsgBox(u"您输入的房间店号错误,请检查!"_s, MB::ICONINFORMATION);
        edtRoomID->setFocus();
    }
    // The preset item is read from the shared room list, not the board's. The two are joined by
    // the visible number, called F_ROOMSHOWID in one and F_SHOWID in the other.
    const QString goods = dfLookup(CdsDataSet(&TCdsDSSM::cdsRoom), u"F_SHOWID"_s,
                                   dfText(room, u"F_ROOMSHOWID"), u"F_GOODSID"_s);
    if (goods.isEmpty())
        return;
    // A room with an item of its own replaces the item chosen before; a room without one has
    // already returned and leaves item and rank as they were.
    PresetGoods(goods);
    const QString headship = dfLookup(CdsDataSet(&TCdsDSSM::cdsVGoodsDeductDetailIsSale),
                                      u"F_GoodsID"_s, goods, u"F_HEADSHIPID"_s);
    const QString name = dfLookup(&b.Logic->cdsHeadShipTmp, u"F_ID"_s, headship, u"F_Name"_s);
    if (!name.isEmpty())
        SetHeadShipText(name);
}

void TDispatchForm::edtHandBrandExit()
{
    if (edtHandBrand->text().trimmed().isEmpty())
        return;
    const TDispatchBoardLink b = board();
    const QString tag = handBrandIdOfText(b, true);
    // Only a new bill's tag is checked. When a bill is being extended the text is still resolved,
    // but the rule is not asked; SaveDispatch draws the same line.
    if (!FReceiveID.isEmpty())
        return;
    QString message;
    if (!checkHandBrandInput(b.CurShopId.isEmpty() ? gShopID : b.CurShopId, tag, message)) {
        MsgBox(message, MB::ICONINFORMATION);
        edtHandBrand->setFocus();
    }
}

// Serves all three count boxes; aSex names the box, with anything but 女 and 男 meaning 随意. aTo is
// the widget that now has the focus.
void TDispatchForm::CountExit(const QString& aSex, QWidget* aTo)
{
    QLineEdit* box = aSex == u"女"_s ? edtFemale : aSex == u"男"_s ? edtMale : edtAny;
    if (box->text().trimmed().isEmpty()) {
        box->setText(u"0"_s);
        box->selectAll();
    }
    // On the way to 取消 neither a message nor a new pick may hold up the closing.
    if (aTo == bbtnCancel)
        return;
    bool ok = false;
    const int n = box->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    // A minus sign fits into the box, so "-5" reaches this point as a valid number and is turned
    // back.
    if (n < 0) {
        MsgBox(u"请输入一个大于0的数!"_s, MB::ICONINFORMATION);
        box->setFocus();
        return;
    }
    // The kind only needs to be non-empty here: RefreshDispatchList then picks for all three
    // boxes, not just the one that was left.
    RefreshDispatchList(aSex);
}

// Shows the total from the texts alone, before any pick: counts of 2, 1 and 0 with an ItemCount of
// 2 show 5. RefreshDispatchList later replaces it by the number of rows really selected.
void TDispatchForm::edtWorkerIdExit(QWidget* aTo)
{
    showTotal(TDispatchLogic::CountOf(edtFemale->text()) +
              TDispatchLogic::CountOf(edtMale->text()) + TDispatchLogic::CountOf(edtAny->text()) +
              TDispatchLogic::ItemCount(edtWorkerId->text()));
    // On the way to 确定 the numbers are not parsed here, since SaveDispatch does it itself; doing
    // both could show the same refusal twice.
    if (aTo == bbtnOK || aTo == bbtnCancel)
        return;
    // An empty kind reads the typed numbers but picks nobody for the counts, and the box of
    // automatic numbers is cleared.
    RefreshDispatchList(QString());
}

void TDispatchForm::showTotal(int aCount)
{
    lblTotalAmount->setText(u"总派工数:"_s + QString::number(aCount));
}

// Marks the refused number so that typing replaces it: "102" in "101/102+/103" is found at
// position 4 and 3 characters are selected. If it is not found, the box just gets the focus.
void TDispatchForm::selectNumber(const QString& aNumber)
{
    edtWorkerId->setFocus();
    const int at = edtWorkerId->text().indexOf(aNumber);
    if (at >= 0)
        edtWorkerId->setSelection(at, int(aNumber.size()));
}

// Rebuilds the selection of the current rank. Typed numbers go in first and the counts are filled
// from the queue afterwards, so the picker sees who is already named. False means no rank or
// board, a refused number, or a user who declined a short pick.
bool TDispatchForm::RefreshDispatchList(const QString& aSex)
{
    if (HeadShipText().isEmpty())
        return false;
    const TDispatchBoardLink b = board();
    if (!b.Logic)
        return false;
    TClientDataSet& sel = b.Logic->cdsSelectWorker;
    TDispatchLogic::PrepareSelectList(sel);
    const QString headship = headShipID(b);
    // Taken once for the whole run, so the numbers and all three picks are judged against the same
    // room and item.
    const TDispatchSources s = sources(b);
    TDispatchLogic::DeleteSelectedWorkers(headship, QString(), sel, false);
    if (!edtWorkerId->text().trimmed().isEmpty()) {
        QString message, number;
        if (!TDispatchLogic::ParseWorkerNumbers(headship, edtWorkerId->text(), s, sel, message,
                                                number)) {
            MsgBox(message, MB::ICONINFORMATION);
            selectNumber(number);
            return false;
        }
    }
    if (!aSex.isEmpty()) {
        struct Kind
        {
            QString sex;
            QLineEdit* box;
        };
        for (const Kind& k : {Kind{u"女"_s, edtFemale}, Kind{u"男"_s, edtMale},
                              Kind{u"随意"_s, edtAny}}) {
            const int count = TDispatchLogic::CountOf(k.box->text());
            if (count <= 0)
                continue;
            const bool any = k.sex == u"随意"_s;
            // 女 and 男 clear their own kind before picking. 随意 has no sex to clear by and is picked
            // last, so it skips this step and leaves the picks before it alone.
            if (!any)
                TDispatchLogic::DeleteSelectedWorkers(headship, k.sex, sel, true);
            // True means the queue could supply the full count. Otherwise the user decides: yes
            // keeps the short pick and goes on with the next kind.
            if (TDispatchLogic::PickWorkersFromQueue(headship, k.sex, sel, s, count))
                continue;
            const QString question = u"您输入"_s + k.sex + HeadShipText() +
                                     u"上钟人数大于待钟人数"_s + u"\r"_s + u"是否继续？"_s;
            if (MsgBox(question, msgBoxCaption(), MB::YESNO | MB::ICONQUESTION) == IDYES)
                continue;
            // After a no, this count goes back to 0 and the focus returns to its box. The loop
            // ends here, so kinds later in the order are not picked in this run.
            TDispatchLogic::DeleteSelectedWorkers(headship, any ? QString() : k.sex, sel, true);
            k.box->setText(u"0"_s);
            k.box->setFocus();
            k.box->selectAll();
            showTotal(sel.RecordCount());
            // The list has changed even though the run stops, so the board's marks have to be
            // drawn again.
            if (b.DrawGrid)
                b.DrawGrid();
            return false;
        }
    }
    const QString picked = TDispatchLogic::CollectAutoWorkerNumbers(sel, s);
    // Automatic numbers are shown only after a run that picked for the counts.
    edtAutoWorkId->setText(aSex.isEmpty() ? QString() : picked);
    showTotal(sel.RecordCount());
    if (b.DrawGrid)
        b.DrawGrid();
    return true;
}

// StrongFocus is the sign of an input in use, set by ApplyInputStops. Widgets outside this list,
// such as the check boxes, give false, and Enter passes them by.
bool TDispatchForm::isInputStop(const QWidget* aWidget) const
{
    for (const QWidget* w :
         {static_cast<QWidget*>(edtRoomID), static_cast<QWidget*>(edtHandBrand),
          static_cast<QWidget*>(edtJoinID), static_cast<QWidget*>(edtGoodsNew),
          static_cast<QWidget*>(cbxHeadShip), static_cast<QWidget*>(cbbHeadShipLevel),
          static_cast<QWidget*>(edtFemale), static_cast<QWidget*>(edtMale),
          static_cast<QWidget*>(edtAny), static_cast<QWidget*>(edtWorkerId),
          static_cast<QWidget*>(dbdtedtF_STARTDATETIME)})
        if (w == aWidget)
            return w->focusPolicy() == Qt::StrongFocus && w->isEnabled();
    return false;
}

// The check boxes steer the focus, not the data: an unticked input is skipped by Tab but can still
// be clicked, and SaveDispatch reads room, tag, group and numbers whether ticked or not. The level
// is the exception, as it counts only when its box is ticked.
void TDispatchForm::ApplyInputStops()
{
    const std::pair<QCheckBox*, QWidget*> stops[] = {
        {cbRoomID, edtRoomID},        {cbHandBrand, edtHandBrand},
        {cbHeadShip, cbxHeadShip},    {cbGoods, edtGoodsNew},
        {cbWorkerId, edtWorkerId},    {cbTime, dbdtedtF_STARTDATETIME},
        {cbFemale, edtFemale},        {cbMale, edtMale},
        {cbAny, edtAny},              {cbJoin, edtJoinID},
        {chkLevel, cbbHeadShipLevel}};
    for (const auto& [box, input] : stops)
        input->setFocusPolicy(box->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    for (QWidget* w : {static_cast<QWidget*>(edtRoomID), static_cast<QWidget*>(edtHandBrand),
                       static_cast<QWidget*>(edtJoinID), static_cast<QWidget*>(edtGoodsNew),
                       static_cast<QWidget*>(cbxHeadShip), static_cast<QWidget*>(edtFemale),
                       static_cast<QWidget*>(edtMale), static_cast<QWidget*>(edtAny),
                       static_cast<QWidget*>(edtWorkerId),
                       static_cast<QWidget*>(dbdtedtF_STARTDATETIME)}) {
        // The first input in use gets the focus with its text selected, ready to be typed over.
        // The level combo is not in this list and so is never the starting point.
        if (w->focusPolicy() == Qt::StrongFocus && w->isEnabled()) {
            w->setFocus();
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                edit->selectAll();
            return;
        }
    }
}

// Readies the window for the next dispatch. Room, group, item and rank stay, so more technicians
// can be sent to the same place without typing these again.
void TDispatchForm::ResetDispatchInputs()
{
    edtHandBrand->clear();
    for (QLineEdit* count : {edtFemale, edtMale, edtAny})
        count->setText(u"0"_s);
    edtWorkerId->clear();
    edtAutoWorkId->clear();
    showTotal(0);
    ApplyInputStops();
}

// Runs on every showing, so a reused window starts with an empty group and the focus on its first
// input. When a bill is being extended, its group and tag are then filled in.
void TDispatchForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    edtJoinID->clear();
    ApplyInputStops();
    if (FReceiveID.isEmpty())
        return;
    TClientDataSet bill;
    bill.SetData(TReceiveRuleClient().GetByID(FReceiveID));
    // Anything but exactly one row is ignored, and the group stays empty while the tag box keeps
    // its text.
    if (bill.Active() && bill.RecordCount() == 1) {
        bill.First();
        edtJoinID->setText(dfText(bill, u"F_JOINID"));
        const QString tag = dfText(bill, u"F_HANDBRANDID");
        // The bill stores the tag's id, while the box works with the visible number, which
        // handBrandIdOfText turns back into the id on saving.
        edtHandBrand->setText(tag.isEmpty() ? QString() : GetHandBrandShowIDByID(tag));
    }
}

// Sets the height for the window with or without the goods list, within the screen. With a rest
// height of 560, the list asks for 720; on 700 usable pixels with a 30 pixel frame the result is
// 670. The layout's minimum wins if it is larger.
void TDispatchForm::fitToScreen(bool aWithList)
{
    // The layout must take in the list just shown or hidden first, or minimumSizeHint below would
    // still describe the former state.
    if (QLayout* l = layout())
        l->activate();
    const QRect room = screen() ? screen()->availableGeometry() : QRect(0, 0, 1366, 768);
    const int frame = std::max(frameGeometry().height() - height(), 0);
    const int wanted = aWithList ? m_restHeight + 160 : m_restHeight;
    resize(width(), std::max(std::min(wanted, room.height() - frame), minimumSizeHint().height()));
    // Wherever the window stands, its bottom stays on the screen.
    if (isVisible() && frameGeometry().bottom() > room.bottom())
        move(x(), std::max(room.top(), room.bottom() - frameGeometry().height() + 1));
}

// Routes the inputs' focus and key events. Focus events are passed on to the base class after
// handling, since the boxes need them too; only the keys dealt with for the goods list are
// swallowed.
bool TDispatchForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == grdGoodsList &&
        (aEvent->type() == QEvent::Show || aEvent->type() == QEvent::Hide)) {
        fitToScreen(aEvent->type() == QEvent::Show);
        return false;
    }
    if (aEvent->type() == QEvent::FocusOut) {
        // By the time the old box hears of it, the new one has the focus.
        QWidget* to = QApplication::focusWidget();
        // Moving from the item box into the list itself takes nothing, so a row can be clicked
        // while the list stays open. The new focus may be null when another program is activated,
        // and the exit checks run then as well.
        if (aWatched == edtRoomID)
            edtRoomIDExit();
        else if (aWatched == edtHandBrand)
            edtHandBrandExit();
        else if (aWatched == edtFemale)
            CountExit(u"女"_s, to);
        else if (aWatched == edtMale)
            CountExit(u"男"_s, to);
        else if (aWatched == edtAny)
            CountExit(u"随意"_s, to);
        else if (aWatched == edtWorkerId || aWatched == edtJoinID)
            edtWorkerIdExit(to);
        else if (aWatched == edtGoodsNew && to != grdGoodsList->view() &&
                 grdGoodsList->isVisible())
            GoodsTaken();
    } else if (aEvent->type() == QEvent::FocusIn && aWatched == edtGoodsNew) {
        grdGoodsList->setVisible(cdsVGoodsIsSale.Active());
    } else if (aEvent->type() == QEvent::KeyPress && aWatched == edtGoodsNew) {
        // The focus stays in the item box while the arrows move the selection in the list, so
        // typing and choosing can alternate.
        auto* key = static_cast<QKeyEvent*>(aEvent);
        QTableView* view = grdGoodsList->view();
        const int rows = grdGoodsList->model()->rowCount();
        const int at = view->currentIndex().isValid() ? view->currentIndex().row() : 0;
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
            // The selection stops at both ends: Up on row 0 stays at 0, Down on row 3 of 4 stays
            // at 3. With no rows the upper bound is 0, which keeps the range of clamp valid.
            const int next = std::clamp(at + (key->key() == Qt::Key_Down ? 1 : -1), 0,
                                        std::max(0, rows - 1));
            view->selectRow(next);
            return true;
        }
        // Handled here, Enter never reaches keyPressEvent, so the step to the next input has to be
        // made at this point.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            GoodsTaken();
            focusNextChild();
            return true;
        }
        // Escape closes only the list, taking the selected item as it does so. Swallowing the key
        // keeps the window from reacting to it as well.
        if (key->key() == Qt::Key_Escape) {
            GoodsTaken();
            return true;
        }
    }
    return TBaseForm::eventFilter(aWatched, aEvent);
}

void TDispatchForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The buttons have autoDefault switched off, so Enter on a focused one has to be turned
        // into a click here.
        if (focusWidget() == bbtnOK || focusWidget() == bbtnCancel) {
            static_cast<QPushButton*>(focusWidget())->click();
            return;
        }
        // Enter goes on through the inputs in use; after the last one it is at 确定, and the
        // next Enter confirms.
        QWidget* from = focusWidget();
        focusNextChild();
        QWidget* to = focusWidget();
        // Check boxes also lie on the focus chain, so the walk goes on until it reaches an input
        // in use or a button. It also ends on coming back to the start, or when the focus no
        // longer moves, so it cannot run forever.
        while (to && to != from && to != bbtnOK && to != bbtnCancel && !isInputStop(to)) {
            focusNextChild();
            if (focusWidget() == to)
                break;
            to = focusWidget();
        }
        return;
    }
    TBaseForm::keyPressEvent(event);
}

// Asks and checks first and writes afterwards: up to the creation of the bill each return leaves
// the window open with its inputs and no bill touched. The rows of cdsSelectWorker then become
// lines, get their start time and level, and are saved together.
void TDispatchForm::SaveDispatch()
{
    const TDispatchBoardLink b = board();
    if (!b.Logic) {
        MsgBox(u"请打开房态界面进行操作！"_s, MB::ICONINFORMATION);
        return;
    }
    TClientDataSet& sel = b.Logic->cdsSelectWorker;
    TDispatchLogic::PrepareSelectList(sel);
    if (gShopWorkerQueueParameter.IsSaveConsumeWorkerBeforeCheckWorkerState) {
        QString lines;
        TClientDataSet walk;
        // The walk uses a cursor of its own, so the list's current row does not move while the
        // question is put together.
        walk.CloneCursor(&sel, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const QString worker = dfText(walk, u"F_WORKERID");
            // Placeholder rows stand for no particular technician, so there is no clock state to
            // ask about.
            if (worker.isEmpty() || TWorkerQueueStatisticsRule::IsPlaceholder(worker))
                continue;
            const QString number = FindWorkerIDByArchivesID(worker);
            const QString place = GetWorkerClockPlace(number, true);
            // Each hit is put in front, so the technician found last is listed first.
            if (!place.isEmpty())
                lines = u"技师["_s + number + u"]在房间(手牌)["_s + place + u"]"_s + u"\n\r"_s +
                        lines;
        }
        // No is the default button, so a hasty Enter does not dispatch somebody who is already at
        // work.
        if (!lines.isEmpty() &&
            MsgBox(u"有如下技师已经是上钟状态:\n\r\n\r"_s + lines + u"\n\r"_s + u"继续保存吗?"_s,
                   msgBoxCaption(), MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
            return;
    }
    if (HeadShipText().isEmpty() || FGoodsID.isEmpty()) {
        if (HeadShipText().isEmpty())
            cbxHeadShip->setFocus();
        else
            edtGoodsNew->setFocus();
        MsgBox(u"职务或项目没有输入!"_s, MB::ICONINFORMATION);
        return;
    }
    const QString room = roomIdOfText(b);
    const QString tag = handBrandIdOfText(b, false);
    const QString join = edtJoinID->text().trimmed();
    // Either a room or a tag is enough; with neither, the user has to agree. After a no, the focus
    // goes to the tag box only if it is ticked and the room box is not.
    if (room.isEmpty() && tag.isEmpty()) {
        if (MsgBox(u"您未输入手牌和房间信息，要继续开单吗？"_s, msgBoxCaption(),
                   MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES) {
            (cbRoomID->isChecked() || !cbHandBrand->isChecked() ? edtRoomID : edtHandBrand)
                ->setFocus();
            return;
        }
    }
    const QString shop = b.CurShopId.isEmpty() ? gShopID : b.CurShopId;
    // The tag is checked again although its box did so on being left, because its state may have
    // changed since then.
    if (FReceiveID.isEmpty() && !tag.isEmpty()) {
        QString message;
        if (!checkHandBrandInput(shop, tag, message)) {
            MsgBox(message, MB::ICONINFORMATION);
            edtHandBrand->setFocus();
            return;
        }
    }
    const QString headship = headShipID(b);
    // The numbers have not been parsed yet if the focus went straight from their box to 确定. The
    // sources are built anew so that the final room and item count.
    if (!edtWorkerId->text().trimmed().isEmpty()) {
        QString message, number;
        if (!TDispatchLogic::ParseWorkerNumbers(headship, edtWorkerId->text(), sources(b), sel,
                                                message, number)) {
            MsgBox(message, MB::ICONINFORMATION);
            selectNumber(number);
            return;
        }
    }
    // The bill: the one being extended (unless it was checked out meanwhile), else a new one.
    const auto closeCashier = qScopeGuard([] { TClassicCashierGateway::Close(); });
    // Both branches hand the bill's id to the gateway before any line is appended. The guard above
    // closes the gateway on each way out from here, refusals included.
    if (!FReceiveID.isEmpty()) {
        if (TReceiveRuleClient().CheckIsCheckOutByReceiveId(FReceiveID)) {
            MsgBox(u"接待单【"_s + FReceiveID + u"】已经结账, 请开新单!"_s, MB::ICONINFORMATION);
            return;
        }
        TClassicCashierGateway::SetReceiveID(FReceiveID);
    } else {
        QString newId;
        // If no bill could be created the save ends here, before any line is appended.
        if (!TClassicCashierGateway::AppendAndSaveReceive(room, tag, join, QString(), newId))
            return;
        TClassicCashierGateway::SetReceiveID(newId);
    }
    // The time box holds no date, so today's is put in front of it. The text is read back further
    // down with the same pattern, and the two have to stay in step.
    const QString start = Clock::currentDate().toString(u"yyyy-MM-dd"_s) + u' ' +
                          dbdtedtF_STARTDATETIME->time().toString(u"HH:mm"_s);
    QStringList lines;
    TClientDataSet walk;
    walk.CloneCursor(&sel, true);
    // One line is appended per selected row, with its own rank and named mark. The ids returned
    // are kept so that the next loop can find exactly these lines; an empty id means there is none
    // to find.
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString line = TClassicCashierGateway::AppendConsume(
            FGoodsID, true, dfText(walk, u"F_WORKERID"), dfText(walk, u"F_HEADSHIPID"),
            dfText(walk, u"F_ISNAMED").toInt() == 1, false, false, QString());
        if (!line.isEmpty())
            lines << line;
    }
    // Only the lines of this dispatch get the start time and the level: the bill's other
    // lines keep their own.
    const int level = chkLevel->isChecked() ? cbbHeadShipLevel->currentData().toInt() : 0;
    TClientDataSet& consume = TClassicCashierGateway::Cashier().Consume();
    const QDateTime startAt = QDateTime::fromString(start, u"yyyy-MM-dd HH:mm"_s);
    for (const QString& line : std::as_const(lines)) {
        // Each line has to be the current row before Edit; an id that is not found is passed over
        // rather than changing whatever row is current.
        if (!consume.Locate(u"F_ID"_s, OleVariant(line)))
            continue;
        consume.Edit();
        // The start time depends on cbIsStart alone. cbTime only decides whether Enter and Tab
        // stop at the time box.
        if (cbIsStart->isChecked() && startAt.isValid())
            consume.FieldByName(u"F_STARTDATETIME"_s)
                ->SetAsDateTime(TDateTime::fromDateTime(startAt));
        // The level is written only if the shop queues by level, one was chosen, and the dataset
        // has the field. Otherwise the line's value is left as it is.
        if (gShopWorkerQueueParameter.IsWorkerQueueByLevel && level > 0 &&
            consume.FindField(u"F_HEADSHIPLEVEL"))
            consume.FieldByName(u"F_HEADSHIPLEVEL"_s)->SetAsInteger(TDispatchLogic::LevelBits(level));
        consume.Post();
    }
    TClassicCashierGateway::SetIsSave(true);
    bool added = false;
    QString message;
    const bool saved =
        TClassicCashierGateway::SaveReceiveAndConsume(false, added, false, QString(), message);
    // Read before the method ends, because the guard closes the gateway then; the notice below
    // needs this id.
    const QString bill = TClassicCashierGateway::Cashier().ReceiveID();
    if (!saved) {
        MsgBox(u"保存失败:"_s + message, MB::ICONERROR);
    } else {
        // Sent only after a successful save: the surcharge notice concerns this one bill, the room
        // notice the whole shop.
        TConsumeRuleClient proxy;
        proxy.AsyncNotifyGenerateSurcharge(u"T_RECEIVE"_s, bill);
        proxy.AsyncNotifyGenerateRoom(shop);
        // With the window kept open the method returns before accept(), and the inputs are readied
        // for the next dispatch.
        if (chkAwaysShow->isChecked()) {
            MsgBox(u"保存成功！"_s, MB::ICONINFORMATION);
            ResetDispatchInputs();
            // No stale marks: the saved technicians are the bill's now.
            TDispatchLogic::DeleteSelectedWorkers(headship, QString(), sel, false);
            // The delete above goes by rank; emptying the list also removes rows selected under
            // another rank, which the next save would otherwise write to its bill.
            if (sel.Active())
                sel.EmptyDataSet();
            if (b.DrawGrid)
                b.DrawGrid();
            return;
        }
    }
    accept();
}
