/*
 * Assigns workers to the slots of one bill line and sets their clock flags. The logic object holds
 * the rules and the current slot; the window turns typing, list picks, drags, preset buttons and
 * cell edits into calls on it, then refreshes the slot grid from the result. build() wires the
 * controls before it loads workers and prepares slots, because those steps already refresh the
 * grids. The worker list follows the current slot's headship until a search replaces that filter.
 * Saving, returning and closing the window each apply the slots through the logic.
 */
#include "InputWorkerProFrm.h"

#include "CashProLogic.h"
#include "InputWorkerProLogic.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "WindowServices.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"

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

using namespace Qt::StringLiterals;

namespace {

// Both settings share one ini file and key but sit in different sections, so the classic and the
// other style remember their worker list separately. Shown is the default.
constexpr IniSetting<IniKind::Boolean> kInputWorkerShowList{
    u"GridIni/InputWorkerForm.ini", u"TInputWorkerProForm", u"cbShowWorkerList", true};
constexpr IniSetting<IniKind::Boolean> kClassicInputWorkerShowList{
    u"GridIni/InputWorkerForm.ini", u"TInputWorkerForm", u"cbShowWorkerList", true};

const QString kIwNamedCaption = u"点钟"_s;
// Marks a drag as coming from the worker list; the drop side checks for it along with the drag's
// source.
const QString kIwDragMime = u"application/x-kiv-worker"_s;

// A quoted string literal of the dataset's filter language.
QString iwQuoted(const QString& aText)
{
    QString t = aText;
    t.replace(u'\'', u"''"_s);
    return u'\'' + t + u'\'';
}

QString iwProgramFolder()
{
    return stationFolder() + u'/';
}

// The worker and headship cells show numbers and names; an edit of the worker cell goes
// through the window's validated entry instead of into the record.
class TIwSlotDelegate : public QStyledItemDelegate
{
public:
    // Either function may be empty. Without aShow the cell shows its raw value, and without
    // aEntered an edit is stored in the usual way.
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
            // The editor opens with the same number the cell shows, not the stored ID, so text
            // confirmed unchanged reaches the entry check as a number too.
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
        // Nothing is written to the model here. The trimmed text goes to the callback, which
        // decides whether the entry stands.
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
    : TBaseForm(parent), m_receive(aBill.cdsReceive), m_lines(aBill.cdsConsume),
      m_rows(aBill.cdsConsumeWorker), m_logic(std::make_unique<TInputWorkerProLogic>(aBill))
{
    build();
}

// The form for callers that have a line and its rows without a TCashProLogic; aStyle chooses
// between the classic behaviour and the newer one.
TInputWorkerProForm::TInputWorkerProForm(const TInputWorkerBill& aBill, TClientDataSet& aReceive,
                                         const TInputWorkerStyle& aStyle, QWidget* parent)
    : TBaseForm(parent), m_style(aStyle), m_receive(aReceive), m_lines(aBill.Lines),
      m_rows(aBill.Rows), m_logic(std::make_unique<TInputWorkerProLogic>(aBill))
{
    // Set before build(), since that already has the logic load its workers and prepare the slots.
    m_logic->AllWorkersBySetting = !m_style.Classic;
    m_logic->CheckReservation = !m_style.Classic;
    build();
}

// Shared by both constructors. m_style and m_logic must be in place, as captions, settings and the
// first load depend on them.
void TInputWorkerProForm::build()
{
    setObjectName(m_style.Classic ? u"InputWorkerForm"_s : u"InputWorkerProForm"_s);
    setWindowTitle(u"输入工号后请按回车,如果要指定请在工号后输入+"_s);
    SetOriginCaption(windowTitle());
    resize(760, 420);

    edtWorkerID = new QLineEdit(this);
    edtWorkerID->setObjectName(u"edtWorkerID"_s);
    edtWorkerID->setToolTip(u"您可以输入以下命令并按回车提高您的操作速度:\r"
                            u"+:设置录入员工为指定\r-:删除项目为非指定\r.:保存数据\r"_s);
    // The filter lets an empty box step between slots with Left and Right, and lets Down move into
    // the worker list.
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
        // The button's caption is itself the key looked up: a default worker has to be listed
        // under 女, 男 or 随意. Changing a caption therefore changes which worker is found.
        guardedConnect(rb, &QRadioButton::clicked, this, [this, rb] {
            const QString caption = rb->text();
            const QString archive = m_logic->ListedArchive(caption);
            if (archive.isEmpty()) {
                MsgBox((m_style.Classic ? u"未添加默认员工‘"_s : u"未添加默认员工 "_s) + caption +
                       u"’\r请先添加默认员工！"_s);
                return;
            }
            setWorkerOnSlot(archive, false);
        });
    }

    bbtnOK = new QPushButton(u"保存&S"_s, this);
    bbtnOK->setObjectName(u"bbtnOK"_s);
    bbtnReturn = new QPushButton(u"返回&R"_s, this);
    bbtnReturn->setObjectName(u"bbtnReturn"_s);
    // Both buttons do the same: returning applies the slots just as saving does.
    for (QPushButton* b : {bbtnOK, bbtnReturn}) {
        b->setAutoDefault(false);
        guardedConnect(b, &QPushButton::clicked, this, [this] { applyAndClose(); });
    }

    // The technicians' slots of the line.
    cxgrdbtvConsumeWorker = new TDataSetGrid(&m_rows, this);
    cxgrdbtvConsumeWorker->setObjectName(u"cxgrdbtvConsumeWorker"_s);
    // A caption from the system parameters takes precedence over the built-in one for the
    // F_ISNAMED column.
    const QString named =
        gSystemParameter.ClockNamed.isEmpty() ? kIwNamedCaption : gSystemParameter.ClockNamed;
    // Other code addresses these columns by position: 0 for the slot ID, 1 and 2 for the
    // delegates, 6 to 8 for the deduct columns. Reordering or inserting one means changing those
    // numbers as well.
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
    // The headship column has only a display function, so this delegate translates IDs to names
    // and adds no entry check.
    slotView->setItemDelegateForColumn(
        1, new TIwSlotDelegate([this](const QString& id) { return m_logic->HeadShipName(id); }, {}, slotView));
    // The record holds a worker ID while the cashier sees and types a number. Edits pass through
    // CheckAndSetWorker under runGuarded, because they arrive from the delegate and not from a
    // guarded signal.
    slotView->setItemDelegateForColumn(
        2, new TIwSlotDelegate([this](const QString& id) { return m_logic->NumberOf(id); },
                               [this](const QString& text) {
                                   runGuarded(u"TInputWorkerProForm.CheckAndSetWorker"_s,
                                              [&] { CheckAndSetWorker(text); });
                               },
                               slotView));
    // In an item view, drag and drop events arrive at the viewport, so both the accept flag and
    // the event filter belong there.
    slotView->viewport()->setAcceptDrops(true);
    slotView->viewport()->installEventFilter(this);
    connect(slotView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!current.isValid() || !cxgrdbtvConsumeWorker)
                    return;
                const QString id = cxgrdbtvConsumeWorker->model()->cellText(current.row(), 0);
                // WorkerRecNo is the 1-based row of a refused entry, 0 meaning none. With 2
                // stored, a move elsewhere is turned back to ids[1]. It is zeroed before that, so
                // one refusal turns back one move.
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
                // Only a real change of slot is passed on; a row change that lands on the slot
                // already current leaves the list's filter, and so a running search, alone.
                if (id != m_logic->CurrentSlot()) {
                    m_logic->SetCurrentSlot(id);
                    onSlotMoved();
                }
            });

    // The worker list.
    pnlWorker = new QWidget(this);
    pnlWorker->setObjectName(u"pnlWorker"_s);
    // The dataset is not created by this window, which is why the destructor takes its filter off
    // again. If there is none, the window works without a list.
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
    TClientDataSet& receive = m_receive;
    // True means the clock flags may be changed freely. It turns false only for an open, non-empty
    // bill with a checkout ID when the user lacks right 170; a bill without that ID gives true
    // whatever the rights.
    FIsCheckOutModifyWQS =
        !(receive.Active() && !receive.IsEmpty() &&
          !receive.FieldByName(u"F_CHECKOUTID"_s)->AsString().isEmpty() && !HasRight(170));
    TClientDataSet& rows = m_rows;
    if (!FIsCheckOutModifyWQS && rows.Active()) {
        TField* isNamed = rows.FieldByName(u"F_ISNAMED"_s);
        TField* isAdd = rows.FieldByName(u"F_ISADDCLOCK"_s);
        // The former handlers are kept for the destructor to put back. While the guard is
        // installed they are not called, since guardClockState does not pass the change on to
        // them.
        m_oldNamedChange = isNamed->OnChange;
        m_oldAddClockChange = isAdd->OnChange;
        isNamed->OnChange = [this](TField& f) { guardClockState(f); };
        isAdd->OnChange = [this](TField& f) { guardClockState(f); };
    }
    // 2. Headships and workers.
    FFlag = true;
    // The logic loads first, because loading the list ends in onSlotMoved, which asks the logic
    // for the current slot and its headship. The list is loaded even if its panel stays hidden, as
    // typed numbers are matched against it.
    m_logic->Load();
    loadWorkerList();
    // 3. The worker panel and the default technicians.
    const IniSetting<IniKind::Boolean>& showListSetting =
        m_style.Classic ? kClassicInputWorkerShowList : kInputWorkerShowList;
    cbNotShowMe->setVisible(!m_style.Classic);
    const bool showList = showListSetting.read(iwProgramFolder());
    // The box gets its stored state before the toggled handler is connected, so opening the window
    // neither writes the setting back nor loads the list a second time. The panel is therefore set
    // by hand on the next line.
    cbShowWorkerList->setChecked(showList);
    showWorkerPanel(showList);
    connect(cbShowWorkerList, &QCheckBox::toggled, this, [this](bool on) {
        showWorkerPanel(on);
        if (on)
            runGuarded(u"TInputWorkerProForm.loadWorkerList"_s, [this] { loadWorkerList(); });
        const IniSetting<IniKind::Boolean>& setting =
            m_style.Classic ? kClassicInputWorkerShowList : kInputWorkerShowList;
        saveAtClose(u"GridIni/InputWorkerForm.ini"_s,
                    [&] { setting.write(iwProgramFolder(), on); });
    });
    for (QRadioButton* rb : {rbFemale, rbMale, rbAny})
        rb->setVisible(gShopWorkerQueueParameter.IsUseWorkerQueue);
    // 4. The slots.
    PrepareConsumeWorkers();
    edtWorkerID->setFocus();
}

// The guard handlers capture this window, so they must not stay on the fields after it is gone.
// The condition mirrors the one in build(): handlers are restored only where they were replaced.
TInputWorkerProForm::~TInputWorkerProForm()
{
    TClientDataSet& rows = m_rows;
    if (!FIsCheckOutModifyWQS && rows.Active()) {
        rows.FieldByName(u"F_ISNAMED"_s)->OnChange = m_oldNamedChange;
        rows.FieldByName(u"F_ISADDCLOCK"_s)->OnChange = m_oldAddClockChange;
    }
    if (m_workerList && m_workerList->Active() && m_workerList->Filtered()) {
        m_workerList->SetFiltered(false);
        m_workerList->SetFilter(QString());
    }
}

// Runs at opening and again when the list is switched on. The old filter is removed before the new
// data goes in, and onSlotMoved then sets the one for the current slot.
void TInputWorkerProForm::loadWorkerList()
{
    if (!m_workerList)
        return;
    m_workerList->SetFiltered(false);
    m_workerList->SetFilter(QString());
    m_workerList->SetData(TInputWorkerProLogic::WorkerListData());
    // The list's grid reads new data through a new cursor.
    delete dbgehWorker;
    // As the grid is new after each load, its columns, event filters, double-click connection and
    // place in the layout are set up here and not in build().
    dbgehWorker = new TDataSetGrid(m_workerList, pnlWorker);
    dbgehWorker->setObjectName(u"dbgehWorker"_s);
    dbgehWorker->model()->setColumns({{u"F_ID"_s, u"F_ID"_s},
                                      {u"F_SHOWWORKERID"_s, u"工号"_s},
                                      {u"F_NAME"_s, u"姓名"_s},
                                      {u"F_HEADSHIPNAME"_s, u"职务"_s},
                                      {u"F_SEX"_s, u"性别"_s}});
    // Hidden but needed: picking a worker reads the ID from column 0 of the row.
    dbgehWorker->view()->setColumnHidden(0, true);
    dbgehWorker->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Keys come to the view and mouse moves to its viewport, so the event filter has to watch
    // both.
    dbgehWorker->view()->installEventFilter(this);
    dbgehWorker->view()->viewport()->installEventFilter(this);
    guardedConnect(dbgehWorker->view(), &QTableView::doubleClicked, this,
                   [this](const QModelIndex&) { PickListedWorker(true); });
    pnlWorker->layout()->addWidget(dbgehWorker);
    onSlotMoved();
}

void TInputWorkerProForm::showWorkerPanel(bool aShow)
{
    // isHidden() tells the panel's own state even before the window is shown, when isVisible()
    // would still be false. The width changes only with that state: opening with the list switched
    // off takes 760 to 520, with it on the width stays 760.
    const bool was = !pnlWorker->isHidden();
    pnlWorker->setVisible(aShow);
    if (was != aShow)
        resize(width() + (aShow ? 1 : -1) * 240, height());
    cxgrdbtvConsumeWorker->view()->verticalHeader()->setVisible(aShow);
}

TInputWorkerProLogic& TInputWorkerProForm::Logic() const
{
    return *m_logic;
}

QString TInputWorkerProForm::CurrentSlotID() const
{
    return m_logic->CurrentSlot();
}

QStringList TInputWorkerProForm::SlotIDs() const
{
    return m_logic->SlotIDs();
}

bool TInputWorkerProForm::IsSaved() const
{
    return m_logic->IsSaved();
}

bool TInputWorkerProForm::IsShowDeduct() const
{
    return m_logic->IsShowDeduct();
}

// The dataset can hold slots of more than one bill line, so the grid is limited to the line the
// logic works on.
void TInputWorkerProForm::filterLine()
{
    if (!cxgrdbtvConsumeWorker)
        return;
    cxgrdbtvConsumeWorker->model()->setOrder({}, {{1, Qt::AscendingOrder}});
    cxgrdbtvConsumeWorker->model()->setFilterText(u"F_CONSUMEID = "_s + iwQuoted(m_logic->LineID()));
}

// Call after a change to the slots. Besides redrawing, it puts the grid's current row back on the
// logic's current slot, found by its ID and not by its row number, which a refresh may shift.
void TInputWorkerProForm::refreshGrids()
{
    if (cxgrdbtvConsumeWorker) {
        cxgrdbtvConsumeWorker->model()->refresh();
        QTableView* v = cxgrdbtvConsumeWorker->view();
        TDataSetModel* m = cxgrdbtvConsumeWorker->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->cellText(r, 0) == m_logic->CurrentSlot()) {
                if (v->currentIndex().row() != r) {
                    // Silenced so that the row handler in build() does not take this for a move by
                    // the user. A caller that changes the slot must call onSlotMoved itself.
                    const QSignalBlocker block(v->selectionModel());
                    v->setCurrentIndex(m->index(r, 2));
                }
                break;
            }
        }
    }
}

// An ID that is not among the line's slots is refused and changes nothing. Otherwise the logic
// moves first, since the refresh and the list filter both read the slot from it.
bool TInputWorkerProForm::SetCurrentSlot(const QString& aSlotID)
{
    if (!SlotIDs().contains(aSlotID))
        return false;
    m_logic->SetCurrentSlot(aSlotID);
    refreshGrids();
    onSlotMoved();
    return true;
}

void TInputWorkerProForm::onSlotMoved()
{
    // The worker list shows the slot's headship.
    if (!dbgehWorker || !m_logic->LocateSlot(m_logic->CurrentSlot()))
        return;
    const QString headship = m_logic->CurrentHeadShip();
    dbgehWorker->model()->setFilterText(headship.isEmpty()
                                            ? QString()
                                            : u"F_HEADSHIPID = "_s + iwQuoted(headship));
}

// With no line open there is nothing to prepare, and caption and slots stay untouched.
void TInputWorkerProForm::PrepareConsumeWorkers()
{
    TClientDataSet& lines = m_lines;
    if (!lines.Active() || lines.IsEmpty())
        return;
    // Built from the original caption, so that repeated calls replace the goods name instead of
    // adding another.
    setWindowTitle(OriginCaption() + u" ["_s + m_logic->GoodsName() + u"]"_s);
    m_logic->PrepareSlots();
    QTableView* v = cxgrdbtvConsumeWorker->view();
    // Columns 6, 7 and 8 are F_MONEYFACTOR, F_DEDUCTFACTOR and F_DEDUCTTYPE; they show only when
    // the logic says deducts are to be seen.
    for (int c : {6, 7, 8})
        v->setColumnHidden(c, !m_logic->IsShowDeduct());
    filterLine();
    refreshGrids();
    onSlotMoved();
}

void TInputWorkerProForm::setFlag(const QString& aField, int aValue)
{
    m_logic->SetFlag(aField, aValue);
    refreshGrids();
}

void TInputWorkerProForm::setWorkerOnSlot(const QString& aArchiveID, bool aNamedWhenEmpty)
{
    m_logic->SetWorkerOnSlot(aArchiveID, aNamedWhenEmpty);
    refreshGrids();
}

void TInputWorkerProForm::clearNumberBox()
{
    // Without the blocker, clearing the text would run searchWhileTyping with an empty string and
    // remove the list's filter. Here the headship filter is to come back instead, through
    // onSlotMoved.
    const QSignalBlocker block(edtWorkerID);
    edtWorkerID->clear();
    if (dbgehWorker)
        onSlotMoved();
    edtWorkerID->setFocus();
}

// Runs on each change of the text. A lone +, - or . is left for Enter, whereas a sign at the end
// of longer text acts at once on the current slot: 12+ sets F_ISNAMED to 1 and goes on searching
// for 12.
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
    // With no search text left the list shows everybody, not just the slot's headship.
    if (search.isEmpty()) {
        dbgehWorker->model()->setFilterText(QString());
        return;
    }
    // Finds the text anywhere in the ID, name or headship ID, so 12 also finds 112. This replaces
    // the headship filter, so a search reaches workers of other headships too.
    const QString q = iwQuoted(u'%' + search + u'%');
    dbgehWorker->model()->cursor().SetFilterOptions(foCaseInsensitive);
    dbgehWorker->model()->setFilterText(u"F_ID like "_s + q + u" or F_Name like "_s + q +
                                        u" or F_HEADSHIPID like "_s + q);
}

// Handles Enter in the number box: first the one-character commands, then a worker number. Does
// nothing once the window is closing.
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
    // The sign was already applied to the slot while it was typed, so here it is just cut off: 12+
    // leaves 12.
    if (last == u'+' || last == u'-' || last == u'*' || last == u'/')
        number.chop(1);
    // Counts what the search has left in the list. Two or more is ambiguous, and the text stays
    // for the user to narrow or pick; exactly one is taken as meant; none, or no list at all,
    // falls back to looking the number up in the logic.
    const int listed = dbgehWorker ? dbgehWorker->model()->rowCount() : 0;
    if (listed >= 2)
        return; // the user picks from the list
    if (listed == 0) {
        const QString archive = m_logic->ListedArchive(number);
        if (archive.isEmpty()) {
            MsgBox(u"您输入的["_s + number + u"]员工编号不存在，请检查！"_s);
            clearNumberBox();
            return;
        }
        setWorkerOnSlot(archive, false);
    } else {
        // A worker taken from the list passes true for aNamedWhenEmpty; one found by number alone
        // passes false.
        setWorkerOnSlot(m_logic->ArchiveOf(dbgehWorker->model()->cellText(0, 0)), true);
    }
    // On to the next slot.
    if (const QString next = m_logic->NextSlot(); !next.isEmpty())
        SetCurrentSlot(next);
    clearNumberBox();
}

// Puts the list's current worker, or the first row when none is current, on the current slot.
// Unlike a typed number it does not go on to the next slot.
void TInputWorkerProForm::PickListedWorker(bool aFromDoubleClick)
{
    if (!dbgehWorker || SlotIDs().isEmpty())
        return;
    TDataSetModel* m = dbgehWorker->model();
    if (m->rowCount() == 0)
        return;
    const QModelIndex current = dbgehWorker->view()->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    setWorkerOnSlot(m_logic->ArchiveOf(m->cellText(row, 0)), aFromDoubleClick);
    clearNumberBox();
}

// Shows the message, empties the slot and remembers its row for the handler that turns the next
// move back. Rows count from 1, so a slot that is not found (-1) gives 0, which holds nothing.
void TInputWorkerProForm::refuse(const QString& aMessage)
{
    MsgBox(aMessage, MB::ICONINFORMATION);
    m_logic->ClearSlot();
    WorkerRecNo = int(SlotIDs().indexOf(m_logic->CurrentSlot())) + 1;
    refreshGrids();
}

// The check of an edited worker cell; false means the entry was refused and its slot cleared.
// FFlag at false lets one call through unchecked and sets itself back to true.
bool TInputWorkerProForm::CheckAndSetWorker(const QString& aValue)
{
    if (!FFlag) {
        FFlag = true;
        return true;
    }
    // The logic answers with the text of its refusal; empty text means the entry is accepted.
    const QString refusal = m_logic->CheckWorker(aValue);
    if (!refusal.isEmpty()) {
        refuse(refusal);
        return false;
    }
    if (aValue.trimmed().isEmpty())
        return true;
    if (WorkerRecNo == -1)
        bbtnOK->setFocus();
    WorkerRecNo = 0;
    refreshGrids();
    return true;
}

// Undoes a change to a clock flag on a stored row. Newly inserted rows are exempt, as they have no
// stored state to protect.
void TInputWorkerProForm::guardClockState(TField& aField)
{
    TClientDataSet* ds = aField.DataSet();
    if (!ds || ds->State() == dsInsert || ds->UpdateStatus() == usInserted)
        return;
    const OleVariant stored = aField.OldValue();
    // A stored null matches only null, other values are compared as integers. This test also ends
    // the recursion: with 1 stored and 0 entered, SetValue puts 1 back, and a further call through
    // OnChange finds no difference and returns.
    const bool same = stored.isNull() ? aField.IsNull()
                                      : !aField.IsNull() && aField.AsInteger() == stored.toInt();
    if (same)
        return;
    aField.SetValue(stored);
    MsgBox(m_style.Classic ? u"您无权限修改结账单技师为钟态！"_s : u"您无权限修改结账单技师钟态！"_s,
           MB::ICONINFORMATION);
}

void TInputWorkerProForm::ApplyConsumeWorkers()
{
    m_logic->ApplyConsumeWorkers();
    refreshGrids();
}

void TInputWorkerProForm::FillFirstWorker(const QString& aFirstWorkerID,
                                          const QString& aFirstWorkerHeadShipID,
                                          bool aFirstWorkerNamed)
{
    // A failure is reported only when a worker was actually given; with an empty ID there was
    // nothing to fill in, and it passes silently.
    if (!m_logic->FillFirstWorker(aFirstWorkerID, aFirstWorkerHeadShipID, aFirstWorkerNamed)) {
        if (!aFirstWorkerID.isEmpty())
            MsgBox(u"当前项目没有设置提成，无法自动填入员工！请检查！"_s);
        return;
    }
    refreshGrids();
}

void TInputWorkerProForm::SetNotShowMe(bool aValue)
{
    // Set by the program and not by the user, so the toggled signal is held back and
    // OnNotShowMeChanged is not called.
    const QSignalBlocker block(cbNotShowMe);
    cbNotShowMe->setChecked(aValue);
}

void TInputWorkerProForm::applyAndClose()
{
    // Raised first, so that a close event following accept() does not apply the slots again and a
    // further Enter in the number box is ignored.
    m_closing = true;
    ApplyConsumeWorkers();
    accept();
}

void TInputWorkerProForm::closeEvent(QCloseEvent* event)
{
    // Closing the window by its frame comes here without applyAndClose, so the slots are applied
    // now, under runGuarded since this is no guarded signal.
    if (!m_closing) {
        m_closing = true;
        runGuarded(u"TInputWorkerProForm.closeEvent"_s, [this] { ApplyConsumeWorkers(); });
    }
    TBaseForm::closeEvent(event);
}

void TInputWorkerProForm::keyPressEvent(QKeyEvent* event)
{
    // Escape is used up here: it clears the number box and returns the focus there instead of
    // reaching the base class.
    if (event->key() == Qt::Key_Escape) {
        clearNumberBox();
        event->accept();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on "保存&S" or "返回&R", where the last technician sends the focus, presses it.
    if (enter && (focusWidget() == bbtnOK || focusWidget() == bbtnReturn)) {
        // The buttons have autoDefault off, so Enter would not press them by itself.
        static_cast<QPushButton*>(focusWidget())->click();
        event->accept();
        return;
    }
    // Elsewhere Enter moves to the next control. Inside the slot grid it is left to the base
    // class, so that it does not take the focus out of the grid.
    if (enter && !cxgrdbtvConsumeWorker->isAncestorOf(focusWidget())) {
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
        const int at = int(ids.indexOf(m_logic->CurrentSlot()));
        // With text in the box the arrows keep moving the text cursor. At the first or last slot
        // the key is swallowed without a move; if the current slot is not found, at is -1 and
        // Right goes to the first one.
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
        // Up from the top row leads back to the number box; the row is -1 when nothing is current,
        // hence the test for 0 or less.
        if (key->key() == Qt::Key_Up && dbgehWorker->view()->currentIndex().row() <= 0) {
            clearNumberBox();
            return true;
        }
    }
    // A worker dragged from the list onto a slot.
    if (dbgehWorker && watched == dbgehWorker->view()->viewport()) {
        // Where the left button went down; -1, -1 means that no drag may start from here, as after
        // a press of another button.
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
                // Reset before exec(), which runs its own event loop until the drop, so that later
                // mouse moves can't start a second drag from the same press.
                pressedAt = QPoint(-1, -1);
                auto* drag = new QDrag(dbgehWorker->view());
                auto* mime = new QMimeData;
                // The content is just a marker. The worker is not carried in the drag: the drop
                // takes the list's current row.
                mime->setData(kIwDragMime, QByteArray("worker"));
                drag->setMimeData(mime);
                drag->exec(Qt::CopyAction);
                return true;
            }
        }
    }
    if (cxgrdbtvConsumeWorker && watched == cxgrdbtvConsumeWorker->view()->viewport()) {
        // Accepts a drag only if it has the marker format and starts from the worker list's view,
        // a child of it, or a widget of that name.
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
            // Handled either way, so the view's own drag handling does not get to change the
            // answer.
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* e = static_cast<QDropEvent*>(event);
            if (fromList(e)) {
                const QModelIndex at =
                    cxgrdbtvConsumeWorker->view()->indexAt(e->position().toPoint());
                // A drop beside the rows assigns nothing. On a row, that slot is made current
                // first, because PickListedWorker fills whichever slot is current.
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
