/*
 * Runs the order-entry window around one bill, whose datasets are in m_logic. SetReceiveID begins
 * each bill: it settles the one before, loads or creates the next, then applies rights and
 * redraws. Edits of lines go through m_lineOps, and RefreshBill afterwards copies header, total
 * and lines back to the screen. Save and CheckOut both store through storeBill and stop when it
 * returns false. The grid's current row and the current record of cdsConsume are kept in step both
 * ways, since the line operations are called without a row.
 */
#include "CashProFrm.h"
#include "CashProLineOps.h"

#include "InputReceiveProFrm.h"
#include "InputWorkerProFrm.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "Kiv.Cash.Behavior.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/cxGridMenuUnt.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QShowEvent>
#include <QDir>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaProperty>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QGuiApplication>
#include <QStyledItemDelegate>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

TCashProForm* CashProForm = nullptr;

// Registers a factory and builds nothing yet: the window is made at the first request and the same
// one is handed out until its destructor clears CashProForm. A request after that builds a new
// one.
void TCashProForm::InstallGateway()
{
    TOrderEntryGateway::Install([]() -> IOrderEntryWindow* {
        if (!CashProForm)
            CashProForm = new TCashProForm();
        return CashProForm;
    });
}

// Only remembers the id. SetReceiveID hands both ids to NewBill when it starts a new bill and
// clears them then. Setting a room leaves a hand tag set earlier in place, and the other way
// round.
void TCashProForm::SetTile(bool aIsRoom, const QString& aTileID)
{
    (aIsRoom ? aRoomId : aHandBrandId) = aTileID;
}

namespace {

QLabel* cashProValue(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setMinimumWidth(80);
    label->setFrameShape(QFrame::StyledPanel);
    return label;
}

// The item column shows the item's name; the line keeps its id.
class TCashProGoodsDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        // An id without a known name is shown as the id itself, so the cell does not look empty.
        const QString name = TCashProLogic::GoodsName(value.toString());
        return name.isEmpty() ? QStyledItemDelegate::displayText(value, locale) : name;
    }
};

// Price and amount typed in the line grid go through the window's checks, not straight
// into the line.
class TCashProEditDelegate : public QStyledItemDelegate
{
public:
    using Commit = std::function<bool(int aRow, const Currency& aValue)>;
    TCashProEditDelegate(Commit aCommit, QObject* parent)
        : QStyledItemDelegate(parent), m_commit(std::move(aCommit))
    {
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override
    {
        // The editor is read through its user property, the one Qt marks as the value being
        // edited, so this does not depend on which editor widget was created for the cell.
        const QByteArray property = editor->metaObject()->userProperty().name();
        const std::optional<Currency> value =
            Currency::parse(editor->property(property.constData()).toString().trimmed());
        // A text that is no number is the model's to refuse.
        if (!value) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        // The model is not written here. The commit changes the line itself, and a value it
        // refuses goes no further.
        m_commit(index.row(), *value);
    }

private:
    Commit m_commit;
};

// Widens each shown column to its caption and its longest cell, so prices, numbers and
// times are read whole; a column the user made wider stays so, a remark stops at 320.
void fitColumnsToContent(QTableView* aView)
{
    QHeaderView* header = aView->horizontalHeader();
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i))
            continue;
        // Content of 410 with a caption of 60 gives 320; content of 40 with a caption of 75 gives
        // 75. As sections only grow here, one that is already 100 wide stays at 100 in the second
        // case. The cast is needed because QTableView declares sizeHintForColumn protected, while
        // QAbstractItemView has it public.
        const int wanted = std::min(
            320, std::max(static_cast<QAbstractItemView*>(aView)->sizeHintForColumn(i), header->sectionSizeHint(i)));
        if (header->sectionSize(i) < wanted)
            header->resizeSection(i, wanted);
    }
}

QString cashProIni(const QString& aName)
{
    return stationFolder() + u"/GridIni/"_s + aName;
}

const QString kCashProIniSection = u"CashProForm"_s;

} // namespace

// Returns the stored function by reference, so a caller can put another in place of exec and
// answer the dialog without a modal loop. The function is static: a replacement holds for every
// window until it is set again.
std::function<int(QDialog&)>& TCashProForm::WorkerEntryRunner()
{
    static std::function<int(QDialog&)> run = [](QDialog& aForm) { return aForm.exec(); };
    return run;
}

void TCashProForm::InputWorkers(const QString& aFirstWorkerID,
                                const QString& aFirstWorkerHeadShipID, bool aNamed, bool aShow)
{
    // A worker already known is filled in by a form that is never run. With aShow false that is
    // all; otherwise the entry dialog below follows, built after the fill.
    if (!aFirstWorkerID.isEmpty()) {
        TInputWorkerProForm fill(m_logic, this);
        fill.FillFirstWorker(aFirstWorkerID, aFirstWorkerHeadShipID, aNamed);
        if (!aShow) {
            RefreshBill();
            return;
        }
    }
    TInputWorkerProForm form(m_logic, this);
    if (!form.SlotIDs().isEmpty()) {
        // The check box and the dialog's mark are opposites: a checked box means NotShowMe is
        // false. Both directions turn the value over, here on opening and in the callback when the
        // user changes it in the dialog.
        form.SetNotShowMe(!chkInputWorker->isChecked());
        form.OnNotShowMeChanged = [this](bool aNotShowMe) {
            chkInputWorker->setChecked(!aNotShowMe);
        };
        form.IsCloseAfterPost = true;
        WorkerEntryRunner()(form);
    }
    RefreshBill();
}

std::function<int(TInputReceiveProForm&)>& TCashProForm::ReceiveInfoRunner()
{
    static std::function<int(TInputReceiveProForm&)> run = [](TInputReceiveProForm& aForm) {
        return aForm.exec();
    };
    return run;
}

int TCashProForm::ShowReceiveInfo(int aInputType, const QString& aCaption)
{
    TInputReceiveProForm form(m_logic.cdsReceive, this);
    form.SetInputType(aInputType);
    if (!aCaption.isEmpty())
        form.setWindowTitle(aCaption);
    form.SetNotShowMe(!chkShowReceiveInfo->isChecked());
    // Read before and after the dialog to see whether the hand tag changed. From empty to A, or
    // from A to B, reprices existing lines after an accepted dialog; A to A does not. A closed or
    // empty header reads as empty, so the comparison also works before there is a row.
    const auto tag = [this] {
        return m_logic.cdsReceive.Active() && !m_logic.cdsReceive.IsEmpty()
                   ? m_logic.cdsReceive.FieldByName(u"F_HANDBRANDID"_s)->AsString()
                   : QString();
    };
    const QString tagBefore = tag();
    const int result = ReceiveInfoRunner()(form);
    // "不显示" is offered in mode 3 only.
    if (aInputType == 3)
        chkShowReceiveInfo->setChecked(!form.NotShowMe());
    // A tag given (or changed) after the items brings its minimum with it, as a tag given
    // first does: the bill's total must not depend on the order it was typed in.
    if (result == QDialog::Accepted && tag() != tagBefore && m_logic.cdsConsume.Active() &&
        !m_logic.cdsConsume.IsEmpty())
        m_lineOps->RepriceAll();
    RefreshBill();
    focusItemBox();
    return result;
}

// Holds an empty function until someone sets it. Test it before calling, because calling an empty
// std::function throws std::bad_function_call.
std::function<bool(int, const QString&, const QString&)>& TCashProForm::TempAuthorization()
{
    static std::function<bool(int, const QString&, const QString&)> hook;
    return hook;
}

TCashProForm::TCashProForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"CashProForm"_s);
    setWindowTitle(u"录单"_s);
    SetOriginCaption(windowTitle());
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the height passed is 0, so WindowSize has to give an answer for
    // that as well.
    const TCashProLogic::TWindowSize size =
        TCashProLogic::WindowSize(screen ? screen->geometry().height() : 0);
    resize(size.Size);
    if (size.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);

    auto* header = new QGridLayout;
    lblReceiveID = cashProValue(u"lblReceiveID"_s, this);
    lblHandBrand = cashProValue(u"lblHandBrand"_s, this);
    lblRoom = cashProValue(u"lblRoom"_s, this);
    lblJoin = cashProValue(u"lblJoin"_s, this);
    lblAmount = cashProValue(u"lblAmount"_s, this);
    lblMemorandum = cashProValue(u"lblMemorandum"_s, this);
    const QList<std::pair<QString, QLabel*>> fields = {
        {u"接待单"_s, lblReceiveID}, {u"手牌"_s, lblHandBrand}, {u"房间"_s, lblRoom},
        {u"团体"_s, lblJoin},        {u"人数"_s, lblAmount},    {u"备忘"_s, lblMemorandum}};
    // Field i takes two columns of the one header row, its caption in 2i and its value in 2i + 1.
    // With six fields the last pair is in columns 10 and 11, and the modify button follows in
    // column 12.
    for (int i = 0; i < fields.size(); ++i) {
        auto* caption = new QLabel(fields[i].first, this);
        header->addWidget(caption, 0, i * 2);
        header->addWidget(fields[i].second, 0, i * 2 + 1);
        m_headerLabels << caption << fields[i].second;
    }
    // A click on any label of the header opens the reception data.
    for (QLabel* l : std::as_const(m_headerLabels)) {
        // Labels have no clicked signal, so eventFilter waits for the release of the left button.
        // It looks the label up in m_headerLabels, which is why captions and values are both in
        // that list.
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    btnModify = new QPushButton(u"修改"_s, this);
    btnModify->setObjectName(u"btnModify"_s);
    btnModify->setAutoDefault(false);
    header->addWidget(btnModify, 0, int(fields.size()) * 2);
    guardedConnect(btnModify, &QPushButton::clicked, this, [this] { ShowReceiveInfo(3); });

    edtGoodsNo = new QLineEdit(this);
    edtGoodsNo->setObjectName(u"edtGoodsNo"_s);
    edtGoodsNo->setPlaceholderText(u"输入项目编号"_s);
    guardedConnect(edtGoodsNo, &QLineEdit::returnPressed, this, [this] { EnterGoodsNo(); });
    guardedConnect(edtGoodsNo, &QLineEdit::textChanged, this,
                   [this](const QString& aText) { FilterGoods(aText); });
    // Lets eventFilter see the Down key, which leads from the number box into the item list.
    edtGoodsNo->installEventFilter(this);
    auto* goodsRow = new QHBoxLayout;
    goodsRow->addWidget(new QLabel(u"消费项目F2"_s, this));
    goodsRow->addWidget(edtGoodsNo, 1);
    // The items on sale, narrowed by the number box; Enter or a double click adds one.
    grdGoods = new TDataSetGrid(&m_goodsView, this);
    grdGoods->setObjectName(u"grdGoods"_s);
    grdGoods->model()->setColumns(
        {{u"F_ShowID"_s, u"项目编号"_s},
         {u"F_NAME"_s, u"项目名称"_s},
         {u"F_PRICE"_s, u"价格"_s},
         {u"F_ID"_s, u"编号"_s}});
    grdGoods->view()->setColumnHidden(grdGoods->model()->columnOf(u"F_ID"_s), true);
    grdGoods->setMinimumWidth(240);
    // Two filters are needed on the list: keys arrive at the view itself, while mouse and drag
    // events arrive at its viewport.
    grdGoods->view()->installEventFilter(this);
    // An item dragged from the list onto the lines.
    grdGoods->view()->viewport()->installEventFilter(this);
    guardedConnect(grdGoods->view(), &QAbstractItemView::doubleClicked, this,
                   [this](const QModelIndex& aIndex) {
                       if (aIndex.isValid())
                           AddListedGoods(aIndex.row());
                   });
    auto* goodsBox = new QVBoxLayout;
    goodsBox->addLayout(goodsRow);
    goodsBox->addWidget(grdGoods, 1);

    // Stays empty until rebuildLineGrid puts its grid in. A grid that replaces another one lands
    // in the same place of the layout this way.
    m_lineBox = new QVBoxLayout;

    lblTotal = cashProValue(u"lblTotal"_s, this);
    chkInputWorker = new QCheckBox(u"新增项目后录入职员"_s, this);
    chkInputWorker->setObjectName(u"chkInputWorker"_s);
    chkInputWorker->setChecked(true);
    chkCloseAfterSave = new QCheckBox(u"保存或结账后关闭窗口"_s, this);
    chkCloseAfterSave->setObjectName(u"chkCloseAfterSave"_s);
    chkCloseAfterSave->setChecked(true);
    chkShowReceiveInfo = new QCheckBox(u"开单显示接待信息"_s, this);
    chkShowReceiveInfo->setObjectName(u"chkShowReceiveInfo"_s);
    btnSave = new QPushButton(u"保存(F6)"_s, this);
    btnSave->setObjectName(u"btnSave"_s);
    btnClose = new QPushButton(u"关闭"_s, this);
    btnClose->setObjectName(u"btnClose"_s);
    btnCheckOut = new QPushButton(u"结账(F4)"_s, this);
    btnCheckOut->setObjectName(u"btnCheckOut"_s);
    // Enter in the item-number box adds an item; it never presses a button.
    for (QPushButton* b : {btnSave, btnClose, btnCheckOut})
        b->setAutoDefault(false);
    guardedConnect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    guardedConnect(btnCheckOut, &QPushButton::clicked, this, [this] { CheckOut(); });
    // The shortcut belongs to the window, not to the button, so a disabled or hidden button would
    // not stop it. The state is therefore checked here, and in the same way for F6.
    guardedConnect(new QShortcut(QKeySequence(Qt::Key_F4), this), &QShortcut::activated, this,
                   [this] {
                       if (btnCheckOut->isEnabled() && btnCheckOut->isVisible())
                           CheckOut();
                   });
    m_linePopup = new QMenu(this);
    m_linePopup->setObjectName(u"pmConsume"_s);
    m_lineOps = TCashProLineOps::Attach(*this);
    // The line operations open the panel through this hook. The answer goes back to them in
    // ConfirmStartTimePanel, through ConfirmStartTime.
    m_lineOps->ShowStartTime = [this] { ShowStartTimePanel(); };
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    guardedConnect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this,
                   [this] {
                       if (btnSave->isEnabled() && btnSave->isVisible())
                           Save();
                   });
    // Escape does the same as F2 here: it returns to the item box and selects its text.
    for (const Qt::Key key : {Qt::Key_F2, Qt::Key_Escape})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, edtGoodsNo,
                [this] { focusItemBox(); });

    // The start time of "开始", hidden until asked for.
    pnlStartTime = new QWidget(this);
    pnlStartTime->setObjectName(u"pnlStartTime"_s);
    lblStartDate = new QLabel(pnlStartTime);
    lblStartDate->setObjectName(u"lblStartDate"_s);
    edtStartTime = new QLineEdit(pnlStartTime);
    edtStartTime->setObjectName(u"edtStartTime"_s);
    // The mask asks for six digits but knows no ranges, so 25:00:00 can be typed and reaches
    // ConfirmStartTime as it stands. With a mask set, returnPressed comes only once the input is
    // complete, whereas the OK button passes on whatever is there.
    edtStartTime->setInputMask(u"99:99:99"_s);
    edtStartTime->setMaximumWidth(90);
    chkYesterday = new QCheckBox(u"昨天"_s, pnlStartTime);
    chkYesterday->setObjectName(u"chkYesterday"_s);
    chkYesterday->setToolTip(u"选中日期为昨天,不选为今天"_s);
    btnStartOK = new QPushButton(u"确定"_s, pnlStartTime);
    btnStartOK->setObjectName(u"btnStartOK"_s);
    btnStartCancel = new QPushButton(u"取消"_s, pnlStartTime);
    btnStartCancel->setObjectName(u"btnStartCancel"_s);
    for (QPushButton* b : {btnStartOK, btnStartCancel})
        b->setAutoDefault(false);
    auto* startRow = new QHBoxLayout(pnlStartTime);
    startRow->setContentsMargins(0, 0, 0, 0);
    startRow->addWidget(lblStartDate);
    startRow->addWidget(edtStartTime);
    startRow->addWidget(chkYesterday);
    startRow->addWidget(btnStartOK);
    startRow->addWidget(btnStartCancel);
    startRow->addStretch(1);
    pnlStartTime->hide();
    guardedConnect(btnStartOK, &QPushButton::clicked, this, [this] { ConfirmStartTimePanel(); });
    guardedConnect(edtStartTime, &QLineEdit::returnPressed, this,
                   [this] { ConfirmStartTimePanel(); });
    connect(btnStartCancel, &QPushButton::clicked, this, [this] { CancelStartTimePanel(); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(u"总消费"_s, this));
    bottom->addWidget(lblTotal);
    bottom->addWidget(chkInputWorker);
    bottom->addWidget(chkCloseAfterSave);
    bottom->addWidget(chkShowReceiveInfo);
    bottom->addStretch(1);
    bottom->addWidget(btnSave);
    bottom->addWidget(btnClose);
    bottom->addWidget(btnCheckOut);

    auto* middle = new QHBoxLayout;
    middle->addLayout(goodsBox);
    middle->addLayout(m_lineBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(middle, 1);
    layout->addWidget(pnlStartTime);
    layout->addLayout(bottom);

    // The speak options of the announcements of a save; the smart clocks enter their lines
    // as "澜穹盒1".
    gSpeakOption.IsBroadCastByAddClock = gShopWorkerQueueParameter.IsBroadCastByAddClock;
    // gSpeakOption is shared beyond this window and filled when the window is built. A shop
    // parameter changed later is not copied again here.
    gSpeakOption.DefaultQueueGoodsId = gShopWorkerQueueParameter.DefaultQueueGoodsId;
    gSpeakOption.ValidateDefaultUserID = u"澜穹盒1"_s;
    // The grid has to exist before restoreSettings, which returns after the check boxes when there
    // is none and would leave the stored columns unread.
    rebuildLineGrid();
    restoreSettings();
    FilterGoods(QString());
}

TCashProForm::~TCashProForm()
{
    // Stored first, while the grid and the check boxes are still there. Destructors do not throw,
    // by default an exception leaving one ends the program, so a failed write is logged and the
    // teardown goes on.
    try {
        storeSettings();
    } catch (const std::exception& e) {
        LogError(u"录单窗口设置保存失败: "_s + exceptionMessage(e));
    }
    // Only the window the global names clears it. Destroying another instance leaves the shared
    // one reachable.
    if (CashProForm == this)
        CashProForm = nullptr;
    // The item list's grid goes before the cursor it shows.
    delete grdGoods;
}

void TCashProForm::restoreSettings()
{
    const TIniFile ini(cashProIni(u"CashProForm.ini"_s));
    // The current state serves as the default, so a box without a stored value keeps what the
    // constructor gave it.
    for (QCheckBox* c : {chkInputWorker, chkCloseAfterSave, chkShowReceiveInfo})
        c->setChecked(ini.ReadBool(kCashProIniSection, c->objectName(), c->isChecked()));
    if (!m_lineGrid)
        return;
    // Position and width of each line column, then the grid's whole layout.
    QHeaderView* header = m_lineGrid->view()->horizontalHeader();
    const QList<TGridColumn>& columns = m_lineGrid->model()->columns();
    QList<std::pair<int, int>> order; // (position, column)
    for (int i = 0; i < columns.size(); ++i) {
        const QString section = u"Column_"_s + columns[i].fieldName;
        // 0 stands for no stored width. A hidden section reports size 0 as well, so a column
        // stored while hidden keeps the width it has now.
        const int width = ini.ReadInteger(section, u"Width"_s, 0);
        if (width > 0)
            header->resizeSection(i, width);
        order.append({ini.ReadInteger(section, u"Index"_s, header->visualIndex(i)), i});
    }
    // Sorts by stored position, and by column where two positions are equal. Columns 0, 1 and 2
    // with the stored positions 2, 0 and 1 come out in the order 1, 2, 0.
    std::stable_sort(order.begin(), order.end());
    // Filled from left to right: a move to position "to" leaves the places before it alone but
    // shifts those after it. That is why the visual index is asked again for each column instead
    // of being taken from the list.
    for (int to = 0; to < order.size(); ++to)
        header->moveSection(header->visualIndex(order[to].second), to);
    // Comes last, so whatever the layout file sets wins over the positions and widths applied
    // above.
    TGridLayoutIni::LoadIni(*m_lineGrid, cashProIni(u"CashProForm-Detail.ini"_s));
}

void TCashProForm::storeSettings() const
{
    // On a station without this folder the files below would have nowhere to go. An existing
    // folder is left as it is.
    QDir().mkpath(stationFolder() + u"/GridIni"_s);
    const TIniFile ini(cashProIni(u"CashProForm.ini"_s));
    for (const QCheckBox* c : {chkInputWorker, chkCloseAfterSave, chkShowReceiveInfo})
        ini.WriteBool(kCashProIniSection, c->objectName(), c->isChecked());
    if (!m_lineGrid)
        return;
    const QHeaderView* header = m_lineGrid->view()->horizontalHeader();
    const QList<TGridColumn>& columns = m_lineGrid->model()->columns();
    for (int i = 0; i < columns.size(); ++i) {
        // Sections are named after the field, not the column number, so a column added or moved in
        // rebuildLineGrid does not hand its settings to a neighbour. restoreSettings builds the
        // same name.
        const QString section = u"Column_"_s + columns[i].fieldName;
        ini.WriteInteger(section, u"Index"_s, header->visualIndex(i));
        ini.WriteInteger(section, u"Width"_s, header->sectionSize(i));
    }
    TGridLayoutIni::SaveIni(*m_lineGrid, cashProIni(u"CashProForm-Detail.ini"_s));
}

// One filter serves the item box, the item list and its viewport, the viewport of the line grid
// and the header labels. Returning true ends the event here; what none of the branches takes goes
// on to TBaseForm.
bool TCashProForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // The labels and the item box get this filter before either grid is built, so each branch
    // tests its grid first.
    if (grdGoods && aWatched == grdGoods->view()->viewport() && goodsDragEvent(aEvent))
        return true;
    if (m_lineGrid && aWatched == m_lineGrid->view()->viewport() && lineDropEvent(aEvent))
        return true;
    if (aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (aWatched == edtGoodsNo && key == Qt::Key_Down && grdGoods) {
            grdGoods->view()->setFocus();
            return true;
        }
        if (grdGoods && aWatched == grdGoods->view() &&
            (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            const QModelIndex at = grdGoods->view()->currentIndex();
            // Exceptions must not travel through Qt's event dispatch. This call does not come from
            // a guardedConnect signal, so it is wrapped by hand, as is the header click below.
            // Enter counts as handled even when no row is current.
            if (at.isValid())
                runGuarded(u"TCashProForm.GoodsGridEnter"_s, [&] { AddListedGoods(at.row()); });
            return true;
        }
    }
    if (aEvent->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(aEvent)->button() == Qt::LeftButton) {
        if (auto* label = qobject_cast<QLabel*>(aWatched);
            label && m_headerLabels.contains(label)) {
            runGuarded(u"TCashProForm.HeaderClick"_s, [this] { ShowReceiveInfo(3); });
            return true;
        }
    }
    return TBaseForm::eventFilter(aWatched, aEvent);
}

void TCashProForm::ShowStartTimePanel()
{
    // Each opening starts from today and the present time, so nothing of an earlier, cancelled
    // entry is left in the panel.
    chkYesterday->setChecked(false);
    lblStartDate->setText(u"当日日期:"_s +
                          Clock::currentDateTime().date().toString(u"yyyy-MM-dd"_s));
    edtStartTime->setText(Clock::currentDateTime().time().toString(u"HH:mm:ss"_s));
    pnlStartTime->show();
    if (isVisible())
        edtStartTime->setFocus();
}

bool TCashProForm::IsStartTimePanelShown() const
{
    // isHidden tells the state of the panel itself. isVisible would also be false while the whole
    // window is hidden, although the panel had been opened.
    return !pnlStartTime->isHidden();
}

void TCashProForm::ConfirmStartTimePanel()
{
    // When the time is refused the panel stays open with its text, so the user can correct it.
    if (!m_lineOps->ConfirmStartTime(chkYesterday->isChecked(), edtStartTime->text()))
        return;
    pnlStartTime->hide();
    RefreshBill();
    focusItemBox();
}

void TCashProForm::CancelStartTimePanel()
{
    pnlStartTime->hide();
    focusItemBox();
}

bool TCashProForm::hasPendingBill() const
{
    // A new bill that got nothing but its header row (a cancelled reception dialog) has
    // nothing to lose.
    const TClientDataSet& r = m_logic.cdsReceive;
    // An inserted header without lines is bare and does not count as pending. The same header with
    // one line counts, and so does a changed header of a loaded bill, because its row is not an
    // inserted one.
    const bool bareNewBill = r.Active() && !r.IsEmpty() && r.UpdateStatus() == usInserted &&
                             (!m_logic.cdsConsume.Active() || m_logic.cdsConsume.IsEmpty());
    return m_logic.HasChanges() && !bareNewBill;
}

// True means the caller may go on: nothing is pending, the user may not save, the user declined,
// or the save succeeded. False comes only from a save that failed.
bool TCashProForm::settlePendingBill()
{
    // The one window serves every opener: a bill still being edited is saved or dropped on
    // the user's word before another takes its place, never lost unasked.
    // Whoever may save the bill is asked, also a user who saves loaded bills by right 33
    // alone: dropping those edits unasked loses the cashier's work.
    if (!hasPendingBill() || !canSaveBill())
        return true;
    if (MsgBox(u"有数据未保存,现在保存吗？"_s, MB::YESNO | MB::ICONQUESTION) != IDYES)
        return true;
    // When the window stays open, Save itself goes through SetReceiveID again. The outer call
    // continues afterwards and opens the bill it was asked for over that one.
    return Save();
}

bool TCashProForm::canSaveBill() const
{
    const bool loaded = !TCashProFormHelper::IsTemporaryID(m_logic.ReceiveID()) &&
                        !m_logic.ReceiveID().isEmpty();
    // Right 4 covers any bill, right 33 only one that is already stored. With right 33 alone, a
    // bill whose id is empty or temporary cannot be saved, while one with a real id can.
    return HasRight(4) || (loaded && HasRight(33));
}

// An empty id starts a new bill, any other id loads that one. False is returned only when the
// previous bill could not be settled and stays in the window. Both branches meet again for the
// room charge, the time format, the rights and the redraw, so a new bill is prepared just like a
// loaded one.
bool TCashProForm::SetReceiveID(const QString& aReceiveID)
{
    if (!settlePendingBill()) {
        // The bill being edited stays; the room or hand tag meant for the next one is dropped.
        aRoomId.clear();
        aHandBrandId.clear();
        return false;
    }
    // The number typed for the bill before starts no search in this one.
    {
        // Clearing would emit textChanged and run FilterGoods while the previous bill is still in
        // place. The list is filtered further down, once the new bill is there.
        const QSignalBlocker block(edtGoodsNo);
        edtGoodsNo->clear();
    }
    if (aReceiveID.isEmpty()) {
        setWindowTitle(u"录单"_s);
        m_logic.NewBill(aRoomId, aHandBrandId);
        // The ids are meant for a single bill. Left in place, they would give the next new bill
        // the same room or tag.
        aRoomId.clear();
        aHandBrandId.clear();
        RefreshBill();
        const bool ask = chkShowReceiveInfo->isChecked();
        // A window already in use stands behind the dialog it opens.
        if (m_isShowForm && ask)
            show();
        // The flag ends up false only when the reception dialog was asked for and cancelled. The
        // next new bill then does not bring up the window ahead of its dialog. With the question
        // switched off the flag stays true.
        m_isShowForm = true;
        if (ask)
            m_isShowForm = ShowReceiveInfo(3) == QDialog::Accepted;
    } else {
        m_logic.LoadBill(aReceiveID);
        LoadHangReceiveCaption(aReceiveID);
    }
    // Follows the reception dialog because the header, and with it the room, can change there.
    m_logic.AddRoomCharge();
    // The format is captured by value, so a changed bathhouse setting takes effect with the next
    // bill opened. A null time leaves the text as it was passed in, and a layout without the field
    // is skipped.
    for (const QString& time : {u"F_STARTDATETIME"_s, u"F_ENDDATETIME"_s})
        if (TField* f = m_logic.cdsConsume.FindField(time))
            f->OnGetText = [format = TCashProLogic::LineTimeFormat(
                                gShopWorkerQueueParameter.IsUseBathhouseMode)](
                               TField& aSender, QString& aText, bool) {
                if (!aSender.IsNull())
                    aText = aSender.AsDateTime().toDateTime().toString(format);
            };
    // Must come before RefreshBill: changed rights can replace the line grid, and only the redraw
    // fits the columns of the new one and selects its current line.
    ApplyRights();
    FilterGoods(edtGoodsNo->text());
    RefreshBill();
    return true;
}

void TCashProForm::LoadHangReceiveCaption(const QString& aReceiveID)
{
    const QString hung = TCashProLogic::HangCaption(aReceiveID);
    // A bill without a hang shows the plain caption, not the hang of the bill before it.
    setWindowTitle(hung.isEmpty() ? u"录单"_s : u"开单收银  "_s + hung);
}

void TCashProForm::SetCheckOutVisible(bool aVisible)
{
    btnCheckOut->setVisible(aVisible);
}

bool TCashProForm::CanAddClock() const
{
    return HasRight(185) && !m_logic.IsCheckOut();
}

bool TCashProForm::CanCancelStart() const
{
    return HasRight(195) && !m_logic.IsCheckOut();
}

void TCashProForm::ApplyRights()
{
    const bool checkedOut = m_logic.IsCheckOut();
    // Being checked out does not block saving, because such a bill can still have its lines
    // stored. Entering items and editing prices or amounts do end with the check-out.
    btnSave->setEnabled(canSaveBill());
    edtGoodsNo->setEnabled(HasRight(33) && !checkedOut);
    grdGoods->setEnabled(edtGoodsNo->isEnabled());
    if (m_lineGrid)
        m_lineGrid->setEnabled(HasRight(33));
    const bool price = HasRight(67) && !checkedOut;
    const bool amount = HasRight(163) && !checkedOut;
    // Whether a column can be edited is given to the grid when its columns are set, so a changed
    // right needs a new grid. With unchanged rights the grid is kept, along with its selection and
    // scroll position. The new grid starts enabled, hence right 33 is applied to it again.
    if (price != m_priceEditable || amount != m_amountEditable) {
        m_priceEditable = price;
        m_amountEditable = amount;
        rebuildLineGrid();
        if (m_lineGrid)
            m_lineGrid->setEnabled(HasRight(33));
    }
}

void TCashProForm::focusItemBox()
{
    // A disabled or invisible box is left alone. Otherwise its text is selected, so the next
    // number typed replaces the old one.
    if (edtGoodsNo->isEnabled() && isVisible()) {
        edtGoodsNo->setFocus();
        edtGoodsNo->selectAll();
    }
}

// Builds the line grid, in the constructor and again when an editing right changes. Delegates,
// colours, hidden columns, event filter, menu and connections belong to the grid or its view and
// vanish with it, so anything attached to the grid has to be set up in here.
void TCashProForm::rebuildLineGrid()
{
    // The new grid keeps the columns' order and widths of the one it replaces.
    QByteArray layout;
    if (m_lineGrid)
        layout = m_lineGrid->view()->horizontalHeader()->saveState();
    delete m_lineGrid;
    m_lineGrid = new TDataSetGrid(&m_logic.cdsConsume, this);
    m_lineGrid->setObjectName(u"grdConsume"_s);
    // The order in this list gives the logical column numbers. F_GOODSID has to stay first, as the
    // name delegate is set for column 0; the other columns are looked up by field name.
    m_lineGrid->model()->setColumns({{u"F_GOODSID"_s, u"项目"_s},
                                     {u"F_PRICE"_s, u"现价"_s, {}, false, m_priceEditable},
                                     {u"F_AMOUNT"_s, u"数量"_s, {}, false, m_amountEditable},
                                     {u"F_GATHERINGSUM"_s, u"金额"_s},
                                     {u"F_WORKERDEDUCT"_s, u"技师"_s},
                                     {u"F_STARTDATETIME"_s, u"开始时间"_s},
                                     {u"F_ENDDATETIME"_s, u"完成时间"_s},
                                     {u"F_HandBrandID"_s, u"手牌编号"_s},
                                     {u"F_TICKETREBATE"_s, u"券折扣"_s},
                                     {u"F_RoomID"_s, u"房间编号"_s},
                                     {u"F_STATE"_s, u"状态"_s},
                                     {u"F_REMARK"_s, u"备注"_s},
                                     {u"F_ISPRESENT"_s, u"赠"_s, {}, true},
                                     {u"F_ISTIME"_s, u"按次"_s},
                                     {u"F_USERID"_s, u"操作员"_s},
                                     {u"F_ISSTORAGE"_s, u"算库存"_s, {}, true},
                                     {u"F_OLDPRICE"_s, u"原价"_s},
                                     {u"F_TURNREMARK"_s, u"转单记录"_s},
                                     {u"F_MINISTERID"_s, u"领班"_s},
                                     {u"F_ID"_s, u"序号"_s},
                                     {u"F_BACKCONSUMEID"_s, u"退消费序号"_s},
                                     {u"F_RECEIVEID"_s, u"接待单号"_s},
                                     {u"F_ISPRIOR"_s, u"预结"_s},
                                     {u"F_TICKETMONEY"_s, u"券金额"_s}});
    m_lineGrid->model()->setFooters({{u"F_GOODSID"_s, TGridFooter::Count, u"0"_s},
                                     {u"F_GATHERINGSUM"_s, TGridFooter::Sum, u"0"_s}});
    m_lineGrid->updateStrips();
    QTableView* view = m_lineGrid->view();
    view->setItemDelegateForColumn(0, new TCashProGoodsDelegate(view));
    // Price and amount share one delegate class. The captured flag decides which setter of
    // m_lineOps receives the value.
    for (const bool price : {true, false}) {
        view->setItemDelegateForColumn(
            m_lineGrid->model()->columnOf(price ? u"F_PRICE"_s : u"F_AMOUNT"_s),
            new TCashProEditDelegate(
                [this, price](int aRow, const Currency& aValue) {
                    bool taken = false;
                    runGuarded(u"TCashProForm.LineGridEdit"_s, [&] {
                        // The setters are given no row, so the dataset is moved to the edited line
                        // first. Without this the value could land on whichever line was current
                        // before.
                        lineGridCurrentChanged(aRow);
                        taken = price ? m_lineOps->SetGridPrice(aValue)
                                      : m_lineOps->SetGridAmount(aValue);
                        RefreshBill();
                    });
                    return taken;
                },
                view));
    }
    // The line colours: new, free before start, prior, outside the member's card, returned.
    m_lineGrid->model()->setCellColor(
        [this](TClientDataSet& aRow, int, int aRole) -> std::optional<QColor> {
            // Asked again for every cell, so the colours follow a client that is loaded or changed
            // later. Without an open client row the text stays empty.
            QString cardTypes;
            if (TClientDataSet* client = CdsDataSet(&TCdsDSSM::cdsClient);
                client && client->Active() && !client->IsEmpty())
                if (const TField* f = client->FindField(u"F_CardTypeCANGOODSTYPE"_s))
                    cardTypes = f->AsString();
            const TCashProLineOps::TLineColors c = m_lineOps->RowColors(aRow, cardTypes);
            // An invalid colour means that the line has no colour of its own for this role, and
            // the cell then gets none from here.
            const QColor& colour = aRole == Qt::BackgroundRole ? c.Brush : c.Font;
            if (colour.isValid())
                return colour;
            return std::nullopt;
        });
    // Ids and marks the lines carry but nobody reads in the grid.
    for (const QString& hidden : {u"F_ID"_s, u"F_BACKCONSUMEID"_s, u"F_RECEIVEID"_s,
                                  u"F_ISPRIOR"_s, u"F_TICKETMONEY"_s})
        view->setColumnHidden(m_lineGrid->model()->columnOf(hidden), true);
    // A replaced grid hands over widths and order through the saved header state. The default
    // widths below are for the first grid, which has nothing to take over.
    if (!layout.isEmpty()) {
        view->horizontalHeader()->restoreState(layout);
    } else {
        // Room for a technician text and for times with their date.
        view->horizontalHeader()->resizeSection(m_lineGrid->model()->columnOf(u"F_WORKERDEDUCT"_s),
                                                180);
        for (const QString& time : {u"F_STARTDATETIME"_s, u"F_ENDDATETIME"_s})
            view->horizontalHeader()->resizeSection(m_lineGrid->model()->columnOf(time), 130);
    }
    view->viewport()->setAcceptDrops(true);
    view->viewport()->installEventFilter(this);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
        // The line under the pointer becomes current before the menu opens. That emits
        // currentRowChanged, which moves the dataset, so the menu acts on the line that was
        // clicked. A checked-out bill gets no menu.
        const QModelIndex under = view->indexAt(at);
        if (under.isValid())
            view->setCurrentIndex(under);
        if (!m_logic.IsCheckOut() && !m_linePopup->isEmpty())
            m_linePopup->popup(view->viewport()->mapToGlobal(at));
    });
    // Carries the user's choice of a row into the dataset. selectCurrentLine does the opposite,
    // from the dataset to the grid.
    guardedConnect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex& aCurrent) {
                       if (aCurrent.isValid())
                           lineGridCurrentChanged(aCurrent.row());
                   });
    // A double click changes the technicians of the line under the pointer.
    guardedConnect(view, &QAbstractItemView::doubleClicked, this,
                   [this](const QModelIndex& aIndex) {
                       // An editable price or amount cell opens its editor instead.
                       if (!aIndex.isValid() || m_logic.IsCheckOut() ||
                           (aIndex.flags() & Qt::ItemIsEditable))
                           return;
                       // currentRowChanged is silent when the row was already current in the grid,
                       // so the dataset is moved here in any case.
                       lineGridCurrentChanged(aIndex.row());
                       m_lineOps->ChangeWorker(true);
                       RefreshBill();
                       focusItemBox();
                   });
    m_lineBox->addWidget(m_lineGrid);
}

// Moves cdsConsume to the line shown in a grid row. The row is translated through its F_ID, so
// grid rows need not match record numbers; this is why F_ID is a column of the grid although it is
// hidden.
void TCashProForm::lineGridCurrentChanged(int aRow)
{
    const int idColumn = m_lineGrid->model()->columnOf(u"F_ID"_s);
    const QString id = m_lineGrid->model()->cellText(aRow, idColumn);
    TClientDataSet& lines = m_logic.cdsConsume;
    // Stopping when the dataset is already on the line also ends the circle with
    // selectCurrentLine, whose change of the current index comes back here as a signal.
    if (id.isEmpty() || !lines.Active() || lines.FieldByName(u"F_ID"_s)->AsString() == id)
        return;
    lines.Locate(u"F_ID"_s, OleVariant(id));
}

void TCashProForm::selectCurrentLine()
{
    TClientDataSet& lines = m_logic.cdsConsume;
    // Without a grid, an open dataset or a line there is nothing to select, and reading F_ID would
    // have no record behind it.
    if (!m_lineGrid || !lines.Active() || lines.IsEmpty())
        return;
    const QString id = lines.FieldByName(u"F_ID"_s)->AsString();
    TDataSetModel* model = m_lineGrid->model();
    const int idColumn = model->columnOf(u"F_ID"_s);
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->cellText(row, idColumn) != id)
            continue;
        QTableView* view = m_lineGrid->view();
        // Setting the index also moves the current cell to column 0. When the row is right already
        // it is left alone, so a cell chosen in column 3 stays chosen through a redraw.
        if (view->currentIndex().row() != row)
            view->setCurrentIndex(model->index(row, 0));
        return;
    }
}

// Shows the bill as the datasets have it and changes no data. Call it after any change to header
// or lines, as the labels do not follow by themselves. Without a header row they turn empty.
void TCashProForm::RefreshBill()
{
    TClientDataSet& r = m_logic.cdsReceive;
    const auto text = [&](const QString& field) {
        return r.Active() && !r.IsEmpty() ? r.FieldByName(field)->AsString() : QString();
    };
    lblReceiveID->setText(text(u"F_ID"_s));
    const QString tag = text(u"F_HANDBRANDID"_s);
    const QString tagShow = GetHandBrandShowIDByID(tag);
    // When the lookup knows no display number, the stored id is shown instead; the room below is
    // handled alike.
    lblHandBrand->setText(tagShow.isEmpty() ? tag : tagShow);
    const QString room = text(u"F_ROOMID"_s);
    const QString roomShow = GetRoomShowIDByID(room);
    lblRoom->setText(roomShow.isEmpty() ? room : roomShow);
    lblJoin->setText(text(u"F_JOINID"_s));
    lblAmount->setText(text(u"F_AMOUNT"_s));
    lblMemorandum->setText(text(u"F_MEMORANDUM"_s));
    Currency total;
    TClientDataSet& lines = m_logic.cdsConsume;
    if (lines.Active()) {
        // A cloned cursor does the walking, so cdsConsume stays on its current line, which the
        // line operations and the grid rely on. The sum is taken over F_RECEIVABLESUM, whereas the
        // grid's footer adds F_GATHERINGSUM, so the two figures can differ.
        TClientDataSet walk;
        walk.CloneCursor(&lines, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            total += walk.FieldByName(u"F_RECEIVABLESUM"_s)->AsCurrency();
    }
    lblTotal->setText(total.toString(2));
    // The rows are read again first, because both the column widths and the search for the current
    // line work on what the model shows.
    if (m_lineGrid) {
        m_lineGrid->model()->refresh();
        fitColumnsToContent(m_lineGrid->view());
        selectCurrentLine();
    }
}

// The common way of storing for Save, CheckOut and ModifyReceiveInfo. It reports refusals and
// errors to the user itself, so on false a caller just stops without a message of its own.
bool TCashProForm::storeBill(TCashProLogic::TStoreKind aKind)
{
    const QString untyped = QString::fromUtf16(TCashProLogic::UntypedBillNumber);
    if (m_logic.ReceiveID() == untyped) {
        // The bill's number is still to be typed: the reception dialog asks for it.
        ShowReceiveInfo(3, u"请输入接待单号！"_s);
        // The number is checked again because the dialog can be cancelled or left as it was. In
        // that case nothing is stored.
        if (m_logic.ReceiveID() == untyped) {
            MsgBox(u"您需要重新输入接待单号，请重新保存或结帐"_s);
            return false;
        }
        m_logic.TakeTypedBillNumber();
    }
    const TCashProLogic::TStoreResult r = m_logic.StoreBill(aKind);
    // A refusal ends here, before the redraw and the other messages.
    if (!r.Refusal.isEmpty()) {
        MsgBox(r.Refusal);
        return false;
    }
    RefreshBill();
    if (!r.Notice.isEmpty())
        MsgBox(r.Notice, MB::ICONINFORMATION);
    // Errors do not decide the outcome: they are all shown, and only Saved tells whether the
    // caller may go on.
    for (const QString& error : r.Errors)
        MsgBox(error, MB::ICONERROR);
    if (!r.Saved)
        return false;
    if (r.LinesOnly) {
        // A checked-out bill is done with: the window goes on to a new one.
        SetReceiveID(QString());
        if (chkCloseAfterSave->isChecked())
            hide();
        else
            focusItemBox();
        return true;
    }
    // Storing only the header leaves the window as it is, whatever the check box says.
    if (aKind != TCashProLogic::TStoreKind::ReceiveInfo && chkCloseAfterSave->isChecked())
        hide();
    return true;
}

bool TCashProForm::ModifyReceiveInfo()
{
    // Mode 4 stores the header alone, and unlike mode 3 it does not write the dialog's mark back
    // to chkShowReceiveInfo. A cancelled dialog stores nothing.
    if (ShowReceiveInfo(4) != QDialog::Accepted)
        return false;
    // The header saved from the board passes the same checks as one saved in the window.
    return storeBill(TCashProLogic::TStoreKind::ReceiveInfo);
}

bool TCashProForm::Save()
{
    // Asked before storing, because storeBill replaces a checked-out bill with a new one, and the
    // question would then be answered for the wrong bill. CheckOut does the same.
    const bool linesOnly = m_logic.IsCheckOut();
    if (!storeBill(TCashProLogic::TStoreKind::Save))
        return false;
    if (linesOnly)
        return true;
    if (CallBack)
        CallBack();
    if (!chkCloseAfterSave->isChecked()) {
        // A window that stays open loads the saved bill again under the id it has now, so rights,
        // line times and the item list match the stored state.
        SetReceiveID(m_logic.ReceiveID());
        focusItemBox();
    }
    return true;
}

// Stores the bill first and opens the checkout only after that succeeded, so the checkout works on
// saved data. True means it was completed, or that only the lines of a checked-out bill were
// stored.
bool TCashProForm::CheckOut()
{
    const bool linesOnly = m_logic.IsCheckOut();
    if (!storeBill(TCashProLogic::TStoreKind::CheckOut))
        return false;
    if (linesOnly)
        return true;
    // What is checked out: the bill's payment, else the bill alone; a group on request.
    const bool group =
        !m_logic.cdsReceive.FieldByName(u"F_JOINID"_s)->AsString().isEmpty() &&
        MsgBox(u"该房间/手牌包含团体号, \r\n要并单结账吗?"_s, u"询问"_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) == IDYES;
    // The target depends on the group answer. That question is asked only for a bill with a group
    // number and has No as its default button; in all other cases the group flag is false.
    const TCashProLogic::TCheckoutTarget target = m_logic.CheckoutTarget(group);
    const int result = TCheckoutGateway::ShowCheckoutPro(
        target.Value, target.Kind, [this](const QStringList& aBills) {
            // The ids can arrive in quotes: 'A12' becomes A12 before it is loaded. Of several
            // bills the first is opened, and an empty list leaves the current one in place.
            if (!aBills.isEmpty()) {
                QString first = aBills.first();
                first.remove(u'\'');
                SetReceiveID(first);
            }
        });
    // Result 4 gets a message of its own, any other result but IDOK ends quietly. The bill was
    // stored above and remains so in both cases.
    if (result == 4) {
        MsgBox(u"已预结账的账单不能与未预结账的账单并单结账, 请不要进行并单结账!"_s);
        return false;
    }
    if (result != IDOK)
        return false;
    // Reached only after a completed checkout, so the opener is not told about one that was given
    // up.
    if (CallBack)
        CallBack();
    TCashProLogic::AfterCheckout();
    hide();
    return true;
}

void TCashProForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    // The cashier types the first item number at once, without F2.
    activateWindow();
    focusItemBox();
}

void TCashProForm::closeEvent(QCloseEvent* event)
{
    // Asks under the same conditions as settlePendingBill, but here a failed save also keeps the
    // window open.
    if (hasPendingBill() && canSaveBill()) {
        const int answer = MsgBox(u"有数据未保存,现在保存吗？"_s, MB::YESNO | MB::ICONQUESTION);
        if (answer == IDYES) {
            // Starts as false and is set only when Save returns. If Save is cut short inside
            // runGuarded, the close is refused and the edits stay.
            bool saved = false;
            runGuarded(u"TCashProForm.closeEvent"_s, [&] { saved = Save(); });
            if (!saved) {
                event->ignore();
                return;
            }
        }
    }
    // Wider than the question above: it also covers a bare new bill, edits the user has no right
    // to save, and those just declined. They are cancelled in all three datasets, so they do not
    // turn up as pending when the window is used again.
    if (m_logic.HasChanges()) {
        {
            for (TClientDataSet* ds :
                 {&m_logic.cdsReceive, &m_logic.cdsConsume, &m_logic.cdsConsumeWorker}) {
                if (ds->Active())
                    ds->CancelUpdates();
            }
        }
    }
    // A save made during this close can already have run the callback, so it has to bear being
    // called twice.
    if (CallBack)
        CallBack();
    // Dropped after the call, so the next use of the window does not report to an opener that is
    // finished with it.
    CallBack = nullptr;
    event->accept();
}
