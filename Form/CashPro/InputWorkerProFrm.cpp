#include "InputWorkerProFrm.h"

#include "CashProLogic.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "KivDeskRoutines.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "proxies/DestineRuleClient.h"
#include "proxies/HeadShipRuleClient.h"
#include "proxies/WorkerLeaveRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr IniSetting<IniKind::Boolean> kInputWorkerShowList{
    u"GridIni/InputWorkerForm.ini", u"TInputWorkerProForm", u"cbShowWorkerList", true};

const QString kIwNamedCaption = u"点钟"_s;
const QString kIwDragMime = u"application/x-kiv-worker"_s;

// A quoted string literal of the dataset's filter language.
QString iwQuoted(const QString& aText)
{
    QString t = aText;
    t.replace(u'\'', u"''"_s);
    return u'\'' + t + u'\'';
}

// The ids of a quoted comma list ("'01','02'").
QStringList iwIdList(const QString& aList)
{
    QStringList out;
    for (QString id : aList.split(u',', Qt::SkipEmptyParts)) {
        id = id.trimmed();
        if (id.startsWith(u'\'') && id.endsWith(u'\'') && id.size() >= 2)
            id = id.mid(1, id.size() - 2);
        if (!id.isEmpty())
            out << id;
    }
    return out;
}

QString iwProgramFolder()
{
    QString f = windowServices().programFolder ? windowServices().programFolder()
                                               : QCoreApplication::applicationDirPath();
    if (!f.endsWith(u'/'))
        f += u'/';
    return f;
}

// The worker and headship cells show numbers and names; an edit of the worker cell goes
// through the window's validated entry instead of into the record.
class TIwSlotDelegate : public QStyledItemDelegate
{
public:
    TIwSlotDelegate(std::function<QString(const QString&)> aShow,
                    std::function<void(const QString&)> aEntered, QObject* parent)
        : QStyledItemDelegate(parent), m_show(std::move(aShow)), m_entered(std::move(aEntered))
    {
    }
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        return m_show ? m_show(value.toString()) : QStyledItemDelegate::displayText(value, locale);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(m_show ? m_show(index.data(Qt::EditRole).toString())
                                 : index.data(Qt::EditRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line && m_entered) {
            m_entered(line->text().trimmed());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    std::function<QString(const QString&)> m_show;
    std::function<void(const QString&)> m_entered;
};

} // namespace

TInputWorkerProForm::TInputWorkerProForm(TCashProLogic& aBill, QWidget* parent)
    : TBaseForm(parent), m_bill(aBill)
{
    setObjectName(u"InputWorkerProForm"_s);
    setWindowTitle(u"输入工号后请按回车,如果要指定请在工号后输入+"_s);
    SetOriginCaption(windowTitle());
    resize(760, 420);

    edtWorkerID = new QLineEdit(this);
    edtWorkerID->setObjectName(u"edtWorkerID"_s);
    edtWorkerID->setToolTip(u"您可以输入以下命令并按回车提高您的操作速度:\r"
                            u"+:设置录入员工为指定\r-:删除项目为非指定\r.:保存数据\r"_s);
    edtWorkerID->installEventFilter(this);
    guardedConnect(edtWorkerID, &QLineEdit::textChanged, this,
                   [this](const QString& t) { searchWhileTyping(t); });
    guardedConnect(edtWorkerID, &QLineEdit::returnPressed, this, [this] { TakeTypedWorker(); });

    cbNotShowMe = new QCheckBox(u"不再自动弹出本窗口"_s, this);
    cbNotShowMe->setObjectName(u"cbNotShowMe"_s);
    connect(cbNotShowMe, &QCheckBox::toggled, this, [this](bool on) {
        if (OnNotShowMeChanged)
            OnNotShowMeChanged(on);
    });
    cbShowWorkerList = new QCheckBox(u"显示员工信息列表"_s, this);
    cbShowWorkerList->setObjectName(u"cbShowWorkerList"_s);
    rbFemale = new QRadioButton(u"女"_s, this);
    rbMale = new QRadioButton(u"男"_s, this);
    rbAny = new QRadioButton(u"随意"_s, this);
    for (QRadioButton* rb : {rbFemale, rbMale, rbAny}) {
        rb->setVisible(false);
        guardedConnect(rb, &QRadioButton::clicked, this, [this, rb] {
            const QString caption = rb->text();
            const OleVariant archive =
                cdsWorker.Active() ? cdsWorker.Lookup(u"F_ID"_s, {OleVariant(caption)},
                                                      u"F_ARCHIVESID"_s)
                                   : OleVariant();
            if (archive.isNull()) {
                MsgBox(u"未添加默认员工 "_s + caption + u"’\r请先添加默认员工！"_s);
                return;
            }
            setWorkerOnSlot(archive.toString(), false);
        });
    }

    bbtnOK = new QPushButton(u"保存&S"_s, this);
    bbtnOK->setObjectName(u"bbtnOK"_s);
    bbtnReturn = new QPushButton(u"返回&R"_s, this);
    bbtnReturn->setObjectName(u"bbtnReturn"_s);
    for (QPushButton* b : {bbtnOK, bbtnReturn}) {
        b->setAutoDefault(false);
        guardedConnect(b, &QPushButton::clicked, this, [this] { applyAndClose(); });
    }

    // The technicians' slots of the line.
    cxgrdbtvConsumeWorker = new TDataSetGrid(&m_bill.cdsConsumeWorker, this);
    cxgrdbtvConsumeWorker->setObjectName(u"cxgrdbtvConsumeWorker"_s);
    const QString named =
        gSystemParameter.ClockNamed.isEmpty() ? kIwNamedCaption : gSystemParameter.ClockNamed;
    cxgrdbtvConsumeWorker->model()->setColumns(
        {{u"F_ID"_s, u"F_ID"_s},
         {u"F_HEADSHIPID"_s, u"职务"_s},
         {u"F_WORKERID"_s, u"员工"_s, {}, false, true},
         {u"F_ISNAMED"_s, named, {}, true, true},
         {u"F_ISADDCLOCK"_s, u"加钟"_s, {}, true, true},
         {u"F_SelClock"_s, u"选钟"_s, {}, true, false},
         {u"F_MONEYFACTOR"_s, u"业绩比例"_s, {}, false, true},
         {u"F_DEDUCTFACTOR"_s, u"提成"_s, {}, false, true},
         {u"F_DEDUCTTYPE"_s, u"提成方式"_s, {}, false, true}});
    QTableView* slotView = cxgrdbtvConsumeWorker->view();
    slotView->setColumnHidden(0, true);
    slotView->setItemDelegateForColumn(
        1, new TIwSlotDelegate([this](const QString& id) { return headShipName(id); }, {}, slotView));
    slotView->setItemDelegateForColumn(
        2, new TIwSlotDelegate([this](const QString& id) { return numberOf(id); },
                               [this](const QString& text) {
                                   runGuarded(u"TInputWorkerProForm.CheckAndSetWorker"_s,
                                              [&] { CheckAndSetWorker(text); });
                               },
                               slotView));
    slotView->viewport()->setAcceptDrops(true);
    slotView->viewport()->installEventFilter(this);
    connect(slotView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!current.isValid() || !cxgrdbtvConsumeWorker)
                    return;
                const QString id = cxgrdbtvConsumeWorker->model()->cellText(current.row(), 0);
                if (WorkerRecNo > 0) {
                    // A refused entry keeps its row until it is dealt with.
                    const QStringList ids = SlotIDs();
                    const int back = WorkerRecNo - 1;
                    WorkerRecNo = 0;
                    if (back < ids.size() && ids[back] != id) {
                        SetCurrentSlot(ids[back]);
                        return;
                    }
                }
                if (id != m_slotID) {
                    m_slotID = id;
                    onSlotMoved();
                }
            });

    // The worker list.
    pnlWorker = new QWidget(this);
    pnlWorker->setObjectName(u"pnlWorker"_s);
    m_workerList = CdsDataSet(&TCdsDSSM::cdsWorkerQueued);
    auto* workerBox = new QVBoxLayout(pnlWorker);
    workerBox->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"工号"_s, this));
    top->addWidget(edtWorkerID, 1);
    top->addWidget(rbFemale);
    top->addWidget(rbMale);
    top->addWidget(rbAny);
    auto* middle = new QHBoxLayout;
    middle->addWidget(pnlWorker);
    middle->addWidget(cxgrdbtvConsumeWorker, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cbShowWorkerList);
    bottom->addWidget(cbNotShowMe);
    bottom->addStretch(1);
    bottom->addWidget(bbtnOK);
    bottom->addWidget(bbtnReturn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);

    // 1. Clock flags of a checked-out bill's stored rows need right 170.
    TClientDataSet& receive = m_bill.cdsReceive;
    FIsCheckOutModifyWQS =
        !(receive.Active() && !receive.IsEmpty() &&
          !receive.FieldByName(u"F_CHECKOUTID"_s)->AsString().isEmpty() && !HasRight(170));
    TClientDataSet& rows = m_bill.cdsConsumeWorker;
    if (!FIsCheckOutModifyWQS && rows.Active()) {
        TField* isNamed = rows.FieldByName(u"F_ISNAMED"_s);
        TField* isAdd = rows.FieldByName(u"F_ISADDCLOCK"_s);
        m_oldNamedChange = isNamed->OnChange;
        m_oldAddClockChange = isAdd->OnChange;
        isNamed->OnChange = [this](TField& f) { guardClockState(f); };
        isAdd->OnChange = [this](TField& f) { guardClockState(f); };
    }
    // 2.
    FIsShowDeduct = false;
    FFlag = true;
    FIsSaved = false;
    MinisterCostHeadShipIds = GetRecommendHeadshipIDs(BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr);
    // 3. Headships.
    cdsHeadShip.SetData(THeadShipRuleClient().GetByQueue(true, false));
    cdsHeadShipTmp.SetData(cdsHeadShip.Data());
    // 4. Workers.
    loadWorkers();
    loadWorkerList();
    // 5. The worker panel and the default technicians.
    const bool showList = kInputWorkerShowList.read(iwProgramFolder());
    cbShowWorkerList->setChecked(showList);
    showWorkerPanel(showList);
    connect(cbShowWorkerList, &QCheckBox::toggled, this, [this](bool on) {
        showWorkerPanel(on);
        if (on)
            runGuarded(u"TInputWorkerProForm.loadWorkerList"_s, [this] { loadWorkerList(); });
        saveAtClose(u"GridIni/InputWorkerForm.ini"_s,
                    [&] { kInputWorkerShowList.write(iwProgramFolder(), on); });
    });
    for (QRadioButton* rb : {rbFemale, rbMale, rbAny})
        rb->setVisible(gShopWorkerQueueParameter.IsUseWorkerQueue);
    // 6. The slots.
    PrepareConsumeWorkers();
    edtWorkerID->setFocus();
}

TInputWorkerProForm::~TInputWorkerProForm()
{
    TClientDataSet& rows = m_bill.cdsConsumeWorker;
    if (!FIsCheckOutModifyWQS && rows.Active()) {
        rows.FieldByName(u"F_ISNAMED"_s)->OnChange = m_oldNamedChange;
        rows.FieldByName(u"F_ISADDCLOCK"_s)->OnChange = m_oldAddClockChange;
    }
    if (m_workerList && m_workerList->Active() && m_workerList->Filtered()) {
        m_workerList->SetFiltered(false);
        m_workerList->SetFilter(QString());
    }
}

void TInputWorkerProForm::loadWorkers()
{
    TClientDataSet* source = CdsDataSet(gSystemParameter.IsInputAllWorker
                                            ? &TCdsDSSM::cdsWorker
                                            : &TCdsDSSM::cdsWorkerNatural);
    if (source && source->Active())
        cdsWorker.SetData(source->Data());
}

void TInputWorkerProForm::loadWorkerList()
{
    if (!m_workerList)
        return;
    m_workerList->SetFiltered(false);
    m_workerList->SetFilter(QString());
    m_workerList->SetData(gShopWorkerQueueParameter.IsUseWorkerQueue
                              ? TWorkerQueueRuleClient().GetVByNormalByShopID(gShopID)
                              : TWorkerRuleClient().GetNormalByShopID(gShopID));
    // The list's grid reads new data through a new cursor.
    delete dbgehWorker;
    dbgehWorker = new TDataSetGrid(m_workerList, pnlWorker);
    dbgehWorker->setObjectName(u"dbgehWorker"_s);
    dbgehWorker->model()->setColumns({{u"F_ID"_s, u"F_ID"_s},
                                      {u"F_SHOWWORKERID"_s, u"工号"_s},
                                      {u"F_NAME"_s, u"姓名"_s},
                                      {u"F_HEADSHIPNAME"_s, u"职务"_s},
                                      {u"F_SEX"_s, u"性别"_s}});
    dbgehWorker->view()->setColumnHidden(0, true);
    dbgehWorker->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgehWorker->view()->installEventFilter(this);
    dbgehWorker->view()->viewport()->installEventFilter(this);
    guardedConnect(dbgehWorker->view(), &QTableView::doubleClicked, this,
                   [this](const QModelIndex&) { PickListedWorker(true); });
    pnlWorker->layout()->addWidget(dbgehWorker);
    onSlotMoved();
}

void TInputWorkerProForm::showWorkerPanel(bool aShow)
{
    const bool was = !pnlWorker->isHidden();
    pnlWorker->setVisible(aShow);
    if (was != aShow)
        resize(width() + (aShow ? 1 : -1) * 240, height());
    cxgrdbtvConsumeWorker->view()->verticalHeader()->setVisible(aShow);
}

QString TInputWorkerProForm::lineID() const
{
    const TClientDataSet& lines = m_bill.cdsConsume;
    return lines.Active() && !lines.IsEmpty() ? lines.FieldByName(u"F_ID"_s)->AsString()
                                              : QString();
}

QString TInputWorkerProForm::archiveOf(const QString& aWorkerNumber) const
{
    auto& own = const_cast<TClientDataSet&>(cdsWorker);
    if (own.Active()) {
        const OleVariant a = own.Lookup(u"F_ID"_s, {OleVariant(aWorkerNumber)}, u"F_ARCHIVESID"_s);
        if (!a.isNull() && !a.toString().isEmpty())
            return a.toString();
    }
    const QString shared = GetArchivesIDByWorkerID(aWorkerNumber);
    return shared.isEmpty() ? aWorkerNumber : shared;
}

QString TInputWorkerProForm::numberOf(const QString& aArchiveID) const
{
    if (aArchiveID.isEmpty())
        return QString();
    auto& own = const_cast<TClientDataSet&>(cdsWorker);
    if (own.Active()) {
        const OleVariant n = own.Lookup(u"F_ARCHIVESID"_s, {OleVariant(aArchiveID)}, u"F_ID"_s);
        if (!n.isNull() && !n.toString().isEmpty())
            return n.toString();
    }
    const QString shared = FindWorkerIDByArchivesID(aArchiveID);
    return shared.isEmpty() ? aArchiveID : shared;
}

QString TInputWorkerProForm::headShipName(const QString& aHeadShipID) const
{
    auto& list = const_cast<TClientDataSet&>(cdsHeadShip);
    if (list.Active()) {
        const OleVariant n = list.Lookup(u"F_ID"_s, {OleVariant(aHeadShipID)}, u"F_NAME"_s);
        if (!n.isNull() && !n.toString().isEmpty())
            return n.toString();
    }
    return aHeadShipID;
}

bool TInputWorkerProForm::locateSlot(const QString& aSlotID) const
{
    auto& rows = m_bill.cdsConsumeWorker;
    return !aSlotID.isEmpty() && rows.Active() && rows.Locate(u"F_ID"_s, OleVariant(aSlotID));
}

QStringList TInputWorkerProForm::SlotIDs() const
{
    QStringList ids;
    const QString line = lineID();
    auto& rows = m_bill.cdsConsumeWorker;
    if (line.isEmpty() || !rows.Active())
        return ids;
    TClientDataSet walk;
    walk.CloneCursor(&rows, true);
    QList<std::pair<QString, QString>> found;
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (walk.FieldByName(u"F_CONSUMEID"_s)->AsString() == line)
            found << std::pair{walk.FieldByName(u"F_HEADSHIPID"_s)->AsString(),
                               walk.FieldByName(u"F_ID"_s)->AsString()};
    }
    // In headship order, as the grid's index orders them; rows of one headship keep theirs.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& f : found)
        ids << f.second;
    return ids;
}

void TInputWorkerProForm::filterLine()
{
    if (!cxgrdbtvConsumeWorker)
        return;
    cxgrdbtvConsumeWorker->model()->setOrder({}, {{1, Qt::AscendingOrder}});
    cxgrdbtvConsumeWorker->model()->setFilterText(u"F_CONSUMEID = "_s + iwQuoted(lineID()));
}

void TInputWorkerProForm::refreshGrids()
{
    if (cxgrdbtvConsumeWorker) {
        cxgrdbtvConsumeWorker->model()->refresh();
        QTableView* v = cxgrdbtvConsumeWorker->view();
        TDataSetModel* m = cxgrdbtvConsumeWorker->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->cellText(r, 0) == m_slotID) {
                if (v->currentIndex().row() != r) {
                    const QSignalBlocker block(v->selectionModel());
                    v->setCurrentIndex(m->index(r, 2));
                }
                break;
            }
        }
    }
}

bool TInputWorkerProForm::SetCurrentSlot(const QString& aSlotID)
{
    if (!SlotIDs().contains(aSlotID))
        return false;
    m_slotID = aSlotID;
    refreshGrids();
    onSlotMoved();
    return true;
}

void TInputWorkerProForm::onSlotMoved()
{
    // The worker list shows the slot's headship.
    if (!dbgehWorker || !locateSlot(m_slotID))
        return;
    const QString headship = m_bill.cdsConsumeWorker.FieldByName(u"F_HEADSHIPID"_s)->AsString();
    dbgehWorker->model()->setFilterText(headship.isEmpty()
                                            ? QString()
                                            : u"F_HEADSHIPID = "_s + iwQuoted(headship));
}

void TInputWorkerProForm::PrepareConsumeWorkers()
{
    TClientDataSet& lines = m_bill.cdsConsume;
    if (!lines.Active() || lines.IsEmpty())
        return;
    const QString line = lineID();
    const QString goods = lines.FieldByName(u"F_GOODSID"_s)->AsString();
    setWindowTitle(OriginCaption() + u" ["_s + GetGoodsNameByID(goods) + u"]"_s);
    // 1. Whether the item's commission is entered by hand.
    if (TClientDataSet* vgoods = CdsDataSet(&TCdsDSSM::cdsVGoods); vgoods && vgoods->Active()) {
        const OleVariant byHand =
            vgoods->Lookup(u"F_ID"_s, {OleVariant(goods)}, u"F_ISINPUTDEDUCT"_s);
        FIsShowDeduct = !byHand.isNull() && byHand.toInt() == 1;
    }
    QTableView* v = cxgrdbtvConsumeWorker->view();
    for (int c : {6, 7, 8})
        v->setColumnHidden(c, !FIsShowDeduct);
    // 2. The item's commission rows.
    TClientDataSet* deducts = CdsDataSet(&TCdsDSSM::cdsVGoodsDeductDetailIsSale);
    struct Commission
    {
        int autoID;
        QString headship;
        Currency moneyFactor;
        Currency deduct;
        QString deductType;
    };
    QList<Commission> commissions;
    if (deducts && deducts->Active()) {
        TClientDataSet walk;
        walk.CloneCursor(deducts, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            if (walk.FieldByName(u"F_GOODSID"_s)->AsString() != goods)
                continue;
            commissions << Commission{walk.FieldByName(u"F_AUTOID"_s)->AsInteger(),
                                      walk.FieldByName(u"F_HEADSHIPID"_s)->AsString(),
                                      walk.FieldByName(u"F_MONEYFACTOR"_s)->AsCurrency(),
                                      walk.FieldByName(u"F_DEDUCT"_s)->AsCurrency(),
                                      walk.FieldByName(u"F_DEDUCTTYPE"_s)->AsString()};
        }
    }
    filterLine();
    if (commissions.isEmpty())
        return;
    // 3. The line's slots: every commission row once, a recommending headship once.
    TClientDataSet& rows = m_bill.cdsConsumeWorker;
    QList<int> haveAuto;
    QStringList haveHeadship;
    {
        TClientDataSet walk;
        walk.CloneCursor(&rows, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            if (walk.FieldByName(u"F_CONSUMEID"_s)->AsString() != line)
                continue;
            const TField* autoID = walk.FieldByName(u"F_GOODSDEDUCTAUTOID"_s);
            if (!autoID->IsNull())
                haveAuto << autoID->AsInteger();
            haveHeadship << walk.FieldByName(u"F_HEADSHIPID"_s)->AsString();
        }
    }
    const bool hasRows = !haveHeadship.isEmpty();
    const QStringList recommending = iwIdList(MinisterCostHeadShipIds);
    for (const Commission& c : std::as_const(commissions)) {
        if (hasRows) {
            if (haveAuto.contains(c.autoID))
                continue;
            if (recommending.contains(c.headship) && haveHeadship.contains(c.headship))
                continue;
        }
        // 4. A new slot.
        const QString id = QString::number(m_bill.ConsumeWorkerAutoID++);
        rows.Append();
        rows.FieldByName(u"F_ID"_s)->SetAsString(id);
        rows.FieldByName(u"F_CONSUMEID"_s)->SetAsString(line);
        rows.FieldByName(u"F_RECEIVEID"_s)->SetAsString(m_bill.ReceiveID());
        rows.FieldByName(u"F_GOODSDEDUCTAUTOID"_s)->SetAsInteger(c.autoID);
        rows.FieldByName(u"F_DEDUCT"_s)->SetAsCurrency(Currency());
        rows.FieldByName(u"F_MONEY"_s)->SetAsCurrency(Currency());
        rows.FieldByName(u"F_ISADDCLOCK"_s)->SetAsInteger(0);
        rows.FieldByName(u"F_ISNAMED"_s)->SetAsInteger(0);
        rows.FieldByName(u"F_WALKTHROUGHINDEX"_s)->SetAsInteger(0);
        rows.FieldByName(u"F_ISSTOPWALKTHROUGH"_s)->SetAsInteger(0);
        rows.FieldByName(u"F_HEADSHIPID"_s)->SetAsString(c.headship);
        rows.FieldByName(u"F_MONEYFACTOR"_s)->SetAsCurrency(c.moneyFactor);
        rows.FieldByName(u"F_DEDUCTFACTOR"_s)->SetAsCurrency(c.deduct);
        rows.FieldByName(u"F_DEDUCTTYPE"_s)->SetAsString(c.deductType);
        if (TField* sel = rows.FindField(u"F_SelClock"_s))
            sel->SetAsInteger(0);
        rows.FieldByName(u"F_ENTERDATETIME"_s)->SetAsDateTime(Clock::now());
        rows.Post();
        haveAuto << c.autoID;
        haveHeadship << c.headship;
    }
    // 5. The first slot of the line.
    const QStringList ids = SlotIDs();
    m_slotID = ids.isEmpty() ? QString() : ids.first();
    refreshGrids();
    onSlotMoved();
}

void TInputWorkerProForm::setFlag(const QString& aField, int aValue)
{
    if (!locateSlot(m_slotID))
        return;
    TClientDataSet& rows = m_bill.cdsConsumeWorker;
    rows.Edit();
    rows.FieldByName(aField)->SetAsInteger(aValue);
    rows.Post();
    refreshGrids();
}

void TInputWorkerProForm::setWorkerOnSlot(const QString& aArchiveID, bool aNamedWhenEmpty)
{
    if (!locateSlot(m_slotID))
        return;
    TClientDataSet& rows = m_bill.cdsConsumeWorker;
    rows.Edit();
    if (aNamedWhenEmpty && rows.FieldByName(u"F_ISNAMED"_s)->IsNull())
        rows.FieldByName(u"F_ISNAMED"_s)->SetAsInteger(0);
    rows.FieldByName(u"F_WORKERID"_s)->SetAsString(aArchiveID);
    rows.Post();
    refreshGrids();
}

void TInputWorkerProForm::clearNumberBox()
{
    const QSignalBlocker block(edtWorkerID);
    edtWorkerID->clear();
    if (dbgehWorker)
        onSlotMoved();
    edtWorkerID->setFocus();
}

void TInputWorkerProForm::searchWhileTyping(const QString& aText)
{
    if (aText == u"+"_s || aText == u"-"_s || aText == u"."_s)
        return;
    QString search = aText;
    if (!search.isEmpty()) {
        const QChar last = search.back();
        const bool sign = last == u'+' || last == u'-' || last == u'*' || last == u'/';
        if (last == u'+')
            setFlag(u"F_ISNAMED"_s, 1);
        else if (last == u'-')
            setFlag(u"F_ISNAMED"_s, 0);
        else if (last == u'*')
            setFlag(u"F_ISADDCLOCK"_s, 1);
        else if (last == u'/')
            setFlag(u"F_ISADDCLOCK"_s, 0);
        if (sign)
            search.chop(1);
    }
    if (!dbgehWorker)
        return;
    if (search.isEmpty()) {
        dbgehWorker->model()->setFilterText(QString());
        return;
    }
    const QString q = iwQuoted(u'%' + search + u'%');
    dbgehWorker->model()->cursor().SetFilterOptions(foCaseInsensitive);
    dbgehWorker->model()->setFilterText(u"F_ID like "_s + q + u" or F_Name like "_s + q +
                                        u" or F_HEADSHIPID like "_s + q);
}

void TInputWorkerProForm::TakeTypedWorker()
{
    if (m_closing)
        return;
    const QString text = edtWorkerID->text().trimmed();
    if (text == u"+"_s || text == u"-"_s) {
        setFlag(u"F_ISNAMED"_s, text == u"+"_s ? 1 : 0);
        clearNumberBox();
        return;
    }
    if (text == u"*"_s || text == u"/"_s) {
        setFlag(u"F_ISADDCLOCK"_s, text == u"*"_s ? 1 : 0);
        clearNumberBox();
        return;
    }
    if (text == u"."_s) {
        applyAndClose();
        return;
    }
    if (text.isEmpty())
        return;
    QString number = text;
    const QChar last = number.back();
    if (last == u'+' || last == u'-' || last == u'*' || last == u'/')
        number.chop(1);
    const int listed = dbgehWorker ? dbgehWorker->model()->rowCount() : 0;
    if (listed >= 2)
        return; // the user picks from the list
    if (listed == 0) {
        const OleVariant archive =
            cdsWorker.Active()
                ? cdsWorker.Lookup(u"F_ID"_s, {OleVariant(number)}, u"F_ARCHIVESID"_s)
                : OleVariant();
        if (archive.isNull()) {
            MsgBox(u"您输入的["_s + number + u"]员工编号不存在，请检查！"_s);
            clearNumberBox();
            return;
        }
        setWorkerOnSlot(archive.toString(), false);
    } else {
        setWorkerOnSlot(archiveOf(dbgehWorker->model()->cellText(0, 0)), true);
    }
    // On to the next slot.
    const QStringList ids = SlotIDs();
    const int at = int(ids.indexOf(m_slotID));
    if (at >= 0 && at + 1 < ids.size())
        SetCurrentSlot(ids[at + 1]);
    clearNumberBox();
}

void TInputWorkerProForm::PickListedWorker(bool aFromDoubleClick)
{
    if (!dbgehWorker || SlotIDs().isEmpty())
        return;
    TDataSetModel* m = dbgehWorker->model();
    if (m->rowCount() == 0)
        return;
    const QModelIndex current = dbgehWorker->view()->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    setWorkerOnSlot(archiveOf(m->cellText(row, 0)), aFromDoubleClick);
    clearNumberBox();
}

void TInputWorkerProForm::refuse(const QString& aMessage)
{
    MsgBox(aMessage, MB::ICONINFORMATION);
    if (locateSlot(m_slotID)) {
        TClientDataSet& rows = m_bill.cdsConsumeWorker;
        rows.Edit();
        rows.FieldByName(u"F_WORKERID"_s)->Clear();
        rows.FieldByName(u"F_ISNAMED"_s)->Clear();
        rows.FieldByName(u"F_ISADDCLOCK"_s)->SetAsInteger(0);
        rows.Post();
    }
    WorkerRecNo = int(SlotIDs().indexOf(m_slotID)) + 1;
    refreshGrids();
}

bool TInputWorkerProForm::CheckAndSetWorker(const QString& aValue)
{
    if (!FFlag) {
        FFlag = true;
        return true;
    }
    QString number = aValue.trimmed();
    if (number.isEmpty())
        return true;
    bool named = false;
    bool added = false;
    if (number.endsWith(u'+')) {
        named = true;
        number.chop(1);
    } else if (number.endsWith(u'*')) {
        added = true;
        number.chop(1);
    }
    // 1. A worker of the list.
    if (!cdsWorker.Active() || !cdsWorker.Locate(u"F_ID"_s, OleVariant(number))) {
        refuse(u"您输入的["_s + number + u"]员工编号不存在，请检查！"_s);
        return false;
    }
    const QString archive = cdsWorker.FieldByName(u"F_ARCHIVESID"_s)->AsString();
    const QString state = cdsWorker.FieldByName(u"F_STATE"_s)->AsString();
    // 2. Not on leave.
    if (gShopWorkerQueueParameter.IsWorkerLeaveNotToWork &&
        TWorkerLeaveRuleClient().GetIsWorkerInLeave(archive)) {
        refuse(u"[工号："_s + number + u"]的状态是请假中或未销假, 不能派工！"_s);
        return false;
    }
    // 3. Not reserved today.
    if (gShopWorkerQueueParameter.CheckWorkerIsDestineWhenInputWorker) {
        QString from, to, date;
        GetBusinessDay(from, to, date);
        TClientDataSet reserved;
        reserved.SetData(TDestineRuleClient().GetWorkerOneDayDestineData(
            from, to, archive,
            Clock::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s), gShopID));
        if (reserved.Active() && reserved.RecordCount() > 0) {
            refuse(u"[工号:"_s + number + u"]已被预约, 请先处理预约!"_s);
            return false;
        }
    }
    // 4. At work.
    if (state != u"正常"_s) {
        refuse(u"[工号："_s + number + u"]的状态是"_s + state + u"，请检查！"_s);
        return false;
    }
    // 5. Accepted.
    if (locateSlot(m_slotID)) {
        TClientDataSet& rows = m_bill.cdsConsumeWorker;
        rows.Edit();
        rows.FieldByName(u"F_WORKERID"_s)->SetAsString(archive);
        rows.FieldByName(u"F_ISNAMED"_s)->SetAsInteger(named ? 1 : 0);
        rows.FieldByName(u"F_ISADDCLOCK"_s)->SetAsInteger(added ? 1 : 0);
        rows.Post();
    }
    if (WorkerRecNo == -1)
        bbtnOK->setFocus();
    WorkerRecNo = 0;
    refreshGrids();
    return true;
}

void TInputWorkerProForm::guardClockState(TField& aField)
{
    TClientDataSet* ds = aField.DataSet();
    if (!ds || ds->State() == dsInsert || ds->UpdateStatus() == usInserted)
        return;
    const OleVariant stored = aField.OldValue();
    const bool same = stored.isNull() ? aField.IsNull()
                                      : !aField.IsNull() && aField.AsInteger() == stored.toInt();
    if (same)
        return;
    aField.SetValue(stored);
    MsgBox(u"您无权限修改结账单技师钟态！"_s, MB::ICONINFORMATION);
}

void TInputWorkerProForm::ApplyConsumeWorkers()
{
    TClientDataSet& rows = m_bill.cdsConsumeWorker;
    const QString line = lineID();
    if (!rows.Active() || line.isEmpty())
        return;
    if (rows.State() == dsEdit || rows.State() == dsInsert)
        rows.Post();
    // 1. A current slot without its commission set-up goes.
    if (locateSlot(m_slotID)) {
        const bool incomplete = rows.FieldByName(u"F_HEADSHIPID"_s)->IsNull() ||
                                rows.FieldByName(u"F_MONEYFACTOR"_s)->IsNull() ||
                                rows.FieldByName(u"F_DEDUCTFACTOR"_s)->IsNull() ||
                                rows.FieldByName(u"F_DEDUCTTYPE"_s)->IsNull();
        if (incomplete) {
            rows.Delete();
            m_slotID.clear();
        }
    }
    // 2. Slots without technician go; the others make the line's technician text.
    QStringList entries;
    for (const QString& id : SlotIDs()) {
        if (!locateSlot(id))
            continue;
        const QString worker = rows.FieldByName(u"F_WORKERID"_s)->AsString();
        if (worker.isEmpty()) {
            rows.Delete();
            if (id == m_slotID)
                m_slotID.clear();
            continue;
        }
        entries << numberOf(worker) +
                       (rows.FieldByName(u"F_ISNAMED"_s)->AsInteger() == 1 ? u"+"_s : QString()) +
                       headShipName(rows.FieldByName(u"F_HEADSHIPID"_s)->AsString()) +
                       rows.FieldByName(u"F_MONEYFACTOR"_s)->AsCurrency().toString() + u'%';
    }
    // 3. The line takes the text.
    const QString text = entries.join(u'|');
    TClientDataSet& lines = m_bill.cdsConsume;
    if (lines.Locate(u"F_ID"_s, OleVariant(line))) {
        TField* deduct = lines.FieldByName(u"F_WORKERDEDUCT"_s);
        const OleVariant stored = deduct->OldValue();
        const bool storedEmpty = !stored.isNull() && stored.toString().isEmpty();
        const bool unchanged = deduct->AsString() == text && !(text.isEmpty() && deduct->IsNull() &&
                                                               !storedEmpty);
        if (!(text.isEmpty() && storedEmpty) && !unchanged) {
            lines.Edit();
            deduct->SetAsString(text);
            lines.Post();
        }
    }
    FIsSaved = true;
    refreshGrids();
}

void TInputWorkerProForm::FillFirstWorker(const QString& aFirstWorkerID,
                                          const QString& aFirstWorkerHeadShipID,
                                          bool aFirstWorkerNamed)
{
    const QStringList ids = SlotIDs();
    if (ids.isEmpty()) {
        if (!aFirstWorkerID.isEmpty())
            MsgBox(u"当前项目没有设置提成，无法自动填入员工！请检查！"_s);
        return;
    }
    TClientDataSet& rows = m_bill.cdsConsumeWorker;
    QString target;
    for (const QString& id : ids) {
        if (locateSlot(id) &&
            rows.FieldByName(u"F_HEADSHIPID"_s)->AsString() == aFirstWorkerHeadShipID) {
            target = id;
            break;
        }
    }
    if (target.isEmpty()) {
        const QStringList recommending = iwIdList(MinisterCostHeadShipIds);
        for (const QString& id : ids) {
            if (locateSlot(id) &&
                recommending.contains(rows.FieldByName(u"F_HEADSHIPID"_s)->AsString())) {
                target = id;
                break;
            }
        }
    }
    if (!target.isEmpty() && locateSlot(target)) {
        rows.Edit();
        rows.FieldByName(u"F_WORKERID"_s)->SetAsString(aFirstWorkerID);
        if (aFirstWorkerNamed)
            rows.FieldByName(u"F_ISNAMED"_s)->SetAsInteger(1);
        rows.Post();
    }
    ApplyConsumeWorkers();
}

void TInputWorkerProForm::SetNotShowMe(bool aValue)
{
    const QSignalBlocker block(cbNotShowMe);
    cbNotShowMe->setChecked(aValue);
}

void TInputWorkerProForm::applyAndClose()
{
    m_closing = true;
    ApplyConsumeWorkers();
    accept();
}

void TInputWorkerProForm::closeEvent(QCloseEvent* event)
{
    if (!m_closing) {
        m_closing = true;
        runGuarded(u"TInputWorkerProForm.closeEvent"_s, [this] { ApplyConsumeWorkers(); });
    }
    TBaseForm::closeEvent(event);
}

void TInputWorkerProForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        clearNumberBox();
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !cxgrdbtvConsumeWorker->isAncestorOf(focusWidget())) {
        focusNextChild();
        event->accept();
        return;
    }
    TBaseForm::keyPressEvent(event);
}

bool TInputWorkerProForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtWorkerID && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QStringList ids = SlotIDs();
        const int at = int(ids.indexOf(m_slotID));
        if (edtWorkerID->text().isEmpty() &&
            (key->key() == Qt::Key_Right || key->key() == Qt::Key_Left)) {
            const int to = at + (key->key() == Qt::Key_Right ? 1 : -1);
            if (to >= 0 && to < ids.size())
                SetCurrentSlot(ids[to]);
            return true;
        }
        if (key->key() == Qt::Key_Down && dbgehWorker) {
            dbgehWorker->view()->setFocus();
            return true;
        }
    }
    if (dbgehWorker && watched == dbgehWorker->view() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            runGuarded(u"TInputWorkerProForm.PickListedWorker"_s, [this] { PickListedWorker(); });
            return true;
        }
        if (key->key() == Qt::Key_Up && dbgehWorker->view()->currentIndex().row() <= 0) {
            clearNumberBox();
            return true;
        }
    }
    // A worker dragged from the list onto a slot.
    if (dbgehWorker && watched == dbgehWorker->view()->viewport()) {
        static QPoint pressedAt;
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            pressedAt = mouse->button() == Qt::LeftButton ? mouse->position().toPoint()
                                                          : QPoint(-1, -1);
        } else if (event->type() == QEvent::MouseMove && pressedAt.x() >= 0) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if ((mouse->buttons() & Qt::LeftButton) &&
                (mouse->position().toPoint() - pressedAt).manhattanLength() >=
                    QApplication::startDragDistance() &&
                dbgehWorker->view()->currentIndex().isValid()) {
                pressedAt = QPoint(-1, -1);
                auto* drag = new QDrag(dbgehWorker->view());
                auto* mime = new QMimeData;
                mime->setData(kIwDragMime, QByteArray("worker"));
                drag->setMimeData(mime);
                drag->exec(Qt::CopyAction);
                return true;
            }
        }
    }
    if (cxgrdbtvConsumeWorker && watched == cxgrdbtvConsumeWorker->view()->viewport()) {
        const auto fromList = [this](const QDropEvent* e) {
            const auto* source = qobject_cast<const QWidget*>(e->source());
            return dbgehWorker && source &&
                   (source == dbgehWorker->view() ||
                    source->parentWidget() == dbgehWorker.data() ||
                    source->objectName() == u"dbgehWorker"_s) &&
                   e->mimeData()->hasFormat(kIwDragMime);
        };
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* e = static_cast<QDragMoveEvent*>(event);
            if (fromList(e))
                e->acceptProposedAction();
            else
                e->ignore();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* e = static_cast<QDropEvent*>(event);
            if (fromList(e)) {
                const QModelIndex at =
                    cxgrdbtvConsumeWorker->view()->indexAt(e->position().toPoint());
                if (at.isValid()) {
                    runGuarded(u"TInputWorkerProForm.drop"_s, [&] {
                        SetCurrentSlot(cxgrdbtvConsumeWorker->model()->cellText(at.row(), 0));
                        PickListedWorker(true);
                    });
                }
                e->acceptProposedAction();
            }
            return true;
        }
    }
    return TBaseForm::eventFilter(watched, event);
}
