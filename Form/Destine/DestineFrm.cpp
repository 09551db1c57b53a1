/*
 * Runs the reservation window: an entry form with member lookup on the left, the day list below
 * it, and the boards on the right. The logic object holds the records; edits are written into it
 * as the user types, and the refresh methods copy it back into the controls under the m_refreshing
 * flag, so that filling a box isn't taken for an edit. Member lookups run on a pool thread and
 * return to the user-interface thread, where only the latest answer is applied. One small time
 * panel serves both the entry's start time and the delay of a listed reservation, told apart by
 * m_delayMode. Esc doesn't close the window, so every way out calls done() directly.
 */
#include "DestineFrm.h"

#include "DestineBoards.h"
#include "DestineGateway.h"
#include "DestineHttpOrder.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "Exception.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"
#include "report/ReportPreviewFrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QThreadPool>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace DestineFrmParts {

const QString kSettingsFile = u"/Gridini/DestinepgcClient.ini"_s;
const QString kSection = u"TDestineForm"_s;
const QString kDateTimeFormat = u"yyyy/MM/dd HH:mm"_s;

// The member panel's read-only boxes: caption and the member field shown.
struct MemberBox
{
    const char16_t* caption;
    const char16_t* field;
};
// The order matters beyond the display: the "+" buttons address the telephone and mobile boxes as
// entries 6 and 7, and their grid rows 7 and 8 follow from the same positions. Moving an entry
// means changing buildMemberPanel as well.
constexpr MemberBox kMemberBoxes[8] = {
    {u"姓名", u"F_NAME"},         {u"卡类型", u"F_CARDTYPENAME"}, {u"性别", u"F_SEX"},
    {u"余额", u"F_CANCOSTMONEY"}, {u"备注", u"F_REMARK"},         {u"店号", u"F_SHOPID"},
    {u"电话", u"F_TELEPHONE"},    {u"手机", u"F_MOVETEL"},
};

// A record under the cursor, also one being appended.
bool hasRecord(const TClientDataSet& aDataSet)
{
    return aDataSet.Active() && (aDataSet.State() == dsInsert || !aDataSet.IsEmpty());
}

// Gives an empty text when there is no record or no such field, so the refresh methods can clear
// their controls without checking the dataset first. A record still being appended is read too.
QString fieldText(const TClientDataSet& aDataSet, const char16_t* aField)
{
    const TField* f = hasRecord(aDataSet) ? aDataSet.FindField(aField) : nullptr;
    return f ? f->AsString() : QString();
}

QLineEdit* numberBox(QWidget* aParent, const QString& aName)
{
    auto* box = new QLineEdit(aParent);
    box->setObjectName(aName);
    box->setMaxLength(18);
    return box;
}

} // namespace DestineFrmParts

namespace DF = DestineFrmParts;

TDestineForm::TDestineForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"DestineForm"_s);
    setWindowTitle(u"预约管理"_s);
    SetOriginCaption(windowTitle());
    SetEnterMovesFocus(true);
    // Has to come first: the settings, the refresh methods and the page selection below all work
    // on the controls and on Boards, which are created here.
    buildControls();
    Boards->QueueStart = WorkerQueueStartTime();
    Boards->QueueEnd = WorkerQueueEndTime();
    m_compact = !gShopWorkerQueueParameter.IsUseWorkerQueue;
    m_logic.Open(BusinessStartTime(), BusinessEndTime());
    loadSettings();
    m_logic.SetID(QString());
    refreshClientList();
    refreshEntry();
    refreshMember();
    // The day's times as the shop keeps them, with or without seconds; a day without times
    // is the whole date.
    const auto boxTime = [](const QString& aText, QTime aDefault) {
        // A text of date, hours and minutes matches the second format and gets zero seconds. A
        // text that holds just the date falls through to the default, which is 00:00 for the start
        // box and 23:59:59 for the end box.
        const QString text = aText.trimmed();
        for (const QString& f : {u"yyyy-MM-dd HH:mm:ss"_s, u"yyyy-MM-dd HH:mm"_s})
            if (const QDateTime t = QDateTime::fromString(text, f); t.isValid())
                return t;
        return QDateTime(QDate::fromString(text.left(10), u"yyyy-MM-dd"_s), aDefault);
    };
    dtpListStart->setDateTime(boxTime(m_logic.DayStart, QTime(0, 0)));
    dtpListEnd->setDateTime(boxTime(m_logic.DayEnd, QTime(23, 59, 59)));
    SetDestinePageType(m_pageType);
    // Both with and without the boards the desk works maximized.
    setWindowState(Qt::WindowMaximized);
}

TDestineForm::~TDestineForm()
{
    saveAtClose(u"Gridini/DestinepgcClient.ini"_s, [this] { saveSettings(); });
}

void TDestineForm::InstallGateway()
{
    // The form lives on the stack for the time of the modal exec(), so its destructor, which saves
    // the settings, runs before the caller continues. A lookup still running then finds the form
    // gone through its QPointer.
    TDestineGateway::Install([](QWidget* aOwner, const TDestineOpening& aOpening) {
        TDestineForm form(aOwner);
        form.Apply(aOpening);
        form.exec();
    });
}

// Applies the caller's wishes on top of a loaded or new record. SetID goes before the texts, since
// it puts another record in place, and the controls are refreshed once more at the end because the
// refresh inside SetID came too early for them.
void TDestineForm::Apply(const TDestineOpening& aOpening)
{
    m_logic.CanChangeID = aOpening.CanChangeID;
    if (aOpening.PageType >= 0)
        SetDestinePageType(aOpening.PageType);
    SetaRoomId(aOpening.RoomID);
    SetID(aOpening.ID);
    // The caller's member, name and telephone are used for a new reservation only; an existing one
    // keeps its stored values. The worker numbers below are taken in both cases.
    if (aOpening.ID.isEmpty()) {
        if (!aOpening.ClientID.isEmpty())
            m_logic.SetText(u"F_CLIENTID"_s, aOpening.ClientID);
        if (!aOpening.Name.isEmpty())
            m_logic.SetText(u"F_NAME"_s, aOpening.Name);
        if (!aOpening.Telephone.isEmpty())
            m_logic.SetText(u"F_TELEPHONE"_s, aOpening.Telephone);
    }
    if (!aOpening.WorkerIDs.isEmpty())
        m_logic.WorkersText = aOpening.WorkerIDs;
    refreshEntry();
    refreshMember();
}

void TDestineForm::SetID(const QString& aID)
{
    m_logic.SetID(aID);
    refreshClientList();
    refreshEntry();
    refreshMember();
}

// Brings page number, filter, tab and grid into step. It is the common path for a tab click, a
// query and the opening request.
void TDestineForm::SetDestinePageType(int aType)
{
    // Any other number keeps the tab and only filters again.
    if (aType >= 0 && aType <= 5)
        m_pageType = aType;
    m_dayList.ApplyDestinePageFilter(m_pageType);
    const QList<TDestineDayList::TTab>& tabs = TDestineDayList::Tabs();
    for (qsizetype i = 0; i < tabs.size(); ++i)
        if (tabs[i].page == m_pageType && tabDayList->currentIndex() != i) {
            // Without the blocker, selecting the tab would emit currentChanged and enter this
            // method again through tabDayListChanged.
            const QSignalBlocker quiet(tabDayList);
            tabDayList->setCurrentIndex(int(i));
        }
    refreshDayList();
}

QWidget* TDestineForm::buildDayList(QWidget* aParent)
{
    auto* box = new QWidget(aParent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    tabDayList = new QTabBar(box);
    tabDayList->setObjectName(u"tabDayList"_s);
    tabDayList->setExpanding(false);
    tabDayList->setUsesScrollButtons(false);
    for (const TDestineDayList::TTab& t : TDestineDayList::Tabs())
        tabDayList->addTab(QString::fromUtf16(t.caption));
    auto* tabs = new QHBoxLayout();
    tabs->addWidget(tabDayList);
    tabs->addStretch(1);
    layout->addLayout(tabs);
    auto* bar = new QHBoxLayout();
    bar->addWidget(new QLabel(u"预约时间"_s, box));
    dtpListStart = new QDateTimeEdit(box);
    dtpListStart->setObjectName(u"dtpListStart"_s);
    dtpListEnd = new QDateTimeEdit(box);
    dtpListEnd->setObjectName(u"dtpListEnd"_s);
    for (QDateTimeEdit* e : {dtpListStart, dtpListEnd}) {
        e->setDisplayFormat(u"yyyy-MM-dd HH:mm:ss"_s);
        e->setCalendarPopup(true);
    }
    bar->addWidget(dtpListStart);
    bar->addWidget(new QLabel(u"至"_s, box));
    bar->addWidget(dtpListEnd);
    btnQuery = new QPushButton(u"查询"_s, box);
    btnQuery->setObjectName(u"btnQuery"_s);
    btnQuery->setAutoDefault(false);
    bar->addWidget(btnQuery);
    bar->addStretch(1);
    layout->addLayout(bar);

    // The grid is given the same dataset the day list acts on, but it walks it with a cursor of
    // its own. FocusDayRow carries the grid's row over to the dataset before an action.
    grdOneDay = new TDataSetGrid(&m_logic.cdsOneDayDestine, box);
    grdOneDay->setObjectName(u"grdOneDay"_s);
    grdOneDay->model()->setColumns({{u"F_ID"_s, u"预约号"_s},
                                    {u"F_ShowWORKERID"_s, u"预约工号"_s},
                                    {u"F_CLIENTID"_s, u"卡号"_s},
                                    {u"F_NAME"_s, u"姓名"_s},
                                    {u"F_SURETEL"_s, u"联系电话"_s},
                                    {u"F_STARTDATETIME"_s, u"预定时间"_s},
                                    {u"F_ENDDATETIME"_s, u"保留时间"_s},
                                    {u"F_ROOMSHOWID"_s, u"房间"_s},
                                    {u"F_REMARK"_s, u"备注"_s}});
    layout->addWidget(grdOneDay, 1);

    pmDayList = new QMenu(this);
    pmDayList->setObjectName(u"pmDayList"_s);
    actDelay = pmDayList->addAction(u"延时"_s);
    actCancel = pmDayList->addAction(u"取消"_s);
    actComplete = pmDayList->addAction(u"完成预约"_s);
    actPrint = pmDayList->addAction(u"打印报表"_s);
    pmDayList->addSeparator();
    actCopy = pmDayList->addAction(u"复制"_s);
    actHandle = pmDayList->addAction(u"处理预约"_s);
    grdOneDay->setPopupMenu(pmDayList);

    // The tab signal is connected after the tabs were added; adding the first tab emits
    // currentChanged, which would otherwise filter and refresh a grid still being built.
    guardedConnect(tabDayList, &QTabBar::currentChanged, this,
                   [this](int i) { tabDayListChanged(i); });
    guardedConnect(btnQuery, &QPushButton::clicked, this, [this] { btnQueryClick(); });
    guardedConnect(pmDayList, &QMenu::aboutToShow, this, [this] { pmDayListPopup(); });
    guardedConnect(actDelay, &QAction::triggered, this, [this] { actDelayClick(); });
    guardedConnect(actCancel, &QAction::triggered, this, [this] { actCancelClick(); });
    guardedConnect(actComplete, &QAction::triggered, this, [this] { actCompleteClick(); });
    guardedConnect(actHandle, &QAction::triggered, this, [this] { actHandleClick(); });
    guardedConnect(actCopy, &QAction::triggered, this, [this] { actCopyClick(); });
    // Printing covers all rows of the tab, so unlike the other row actions it needs no focused
    // row.
    guardedConnect(actPrint, &QAction::triggered, this, [this] {
        m_dayList.PrintDayList(stationFolder(),
                               [this](TReport& aReport) { ShowReportPreview(aReport, this); });
    });
    guardedConnect(grdOneDay->view(), &QAbstractItemView::doubleClicked, this,
                   [this] { grdOneDayDblClick(); });
    return box;
}

void TDestineForm::refreshDayList()
{
    grdOneDay->model()->refresh();
    grdOneDay->view()->resizeColumnsToContents();
}

void TDestineForm::flashTip(const QString& aText)
{
    // The text is set before the panel is resized, and the size is needed for centring: in a
    // window 1366 wide, a panel of 300 is placed at 533. raise() brings it above the other
    // children, as it belongs to no layout.
    lblTip->setText(aText);
    pnlTip->adjustSize();
    pnlTip->move((width() - pnlTip->width()) / 2, height() / 3);
    pnlTip->raise();
    FlashSavedTip(pnlTip, Qt::red, 1000);
}

// Translates a tab position into a page number. The two differ: position 0 is page 5 and position
// 5 is page 3.
void TDestineForm::tabDayListChanged(int aIndex)
{
    const QList<TDestineDayList::TTab>& tabs = TDestineDayList::Tabs();
    if (aIndex >= 0 && aIndex < tabs.size())
        SetDestinePageType(tabs[aIndex].page);
}

void TDestineForm::btnQueryClick()
{
    // The range is handed over as text in the same format the boxes show. Loading replaces the
    // rows, so the page is applied again afterwards, which also takes the present time for the
    // tabs that depend on it.
    m_logic.DayStart = dtpListStart->dateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    m_logic.DayEnd = dtpListEnd->dateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    m_dayList.LoadOneDayDestine();
    SetDestinePageType(m_pageType);
}

// Moves the logic's dataset onto the row selected in the grid, which every row action relies on.
// False means there are no rows at all. With no valid grid row it returns true and leaves the
// dataset where it stands, so that row is then the focused one.
bool TDestineForm::FocusDayRow()
{
    TClientDataSet& list = m_logic.cdsOneDayDestine;
    if (!list.Active() || list.IsEmpty())
        return false;
    const int row = grdOneDay->view()->currentIndex().row();
    TClientDataSet& cursor = grdOneDay->model()->cursor();
    if (row < 0 || !cursor.Active() || row >= cursor.RecordCount())
        return true;
    // Grid rows count from 0 and record numbers from 1, so the first grid row is record 1.
    cursor.SetRecNo(row + 1);
    const TField* worker = cursor.FindField(u"F_WORKERID"_s);
    // The id alone isn't enough, because a reservation has a row for each technician. A row
    // without a technician is searched with an empty variant instead of an empty text.
    list.Locate(u"F_ID;F_WORKERID"_s,
                {OleVariant(cursor.FieldByName(u"F_ID"_s)->AsString()),
                 worker && !worker->IsNull() ? OleVariant(worker->AsString()) : OleVariant()});
    return true;
}

void TDestineForm::pmDayListPopup()
{
    // The focus has to be carried over before the question is asked: on the tab of all states, the
    // answer depends on the row. Printing, copying and handling stay visible whatever the state.
    FocusDayRow();
    const bool shows = m_dayList.ShowsRowActions();
    for (QAction* a : {actDelay, actCancel, actComplete})
        a->setVisible(shows);
}

// Opens the time panel for the listed reservation instead of the entry. The change itself happens
// in btnQuickTimeOkClick, which sees m_delayMode and calls Delay.
void TDestineForm::actDelayClick()
{
    if (!FocusDayRow() || !m_dayList.FocusedIsOpen())
        return;
    // While the panel is open the tabs are locked, since changing the tab would filter the list
    // again and move the focused row that is to be delayed.
    tabDayList->setEnabled(false);
    m_delayMode = true;
    // Goes before the three texts below: it fills the panel with today's date and the entry's
    // start time, which are then overwritten with the row's own start.
    ShowQuickTime();
    const QDateTime start =
        m_logic.cdsOneDayDestine.FieldByName(u"F_STARTDATETIME"_s)->AsDateTime().toDateTime();
    edtQuickDate->setText(start.toString(u"yyyy-MM-dd"_s));
    cbQuickHour->setEditText(start.toString(u"HH"_s));
    cbQuickMinute->setEditText(start.toString(u"mm"_s));
}

void TDestineForm::actCancelClick()
{
    if (!FocusDayRow())
        return;
    m_dayList.Cancel();
    // Refreshed whatever the outcome; a cancelled row leaves the open tabs, and after a refusal
    // the refresh does no harm.
    refreshDayList();
    if (Boards)
        Boards->RefreshDestineBoards();
}

void TDestineForm::actCompleteClick()
{
    if (!FocusDayRow())
        return;
    const bool taken = m_dayList.CompleteDestine();
    refreshDayList();
    // When the cashier has taken the reservation, the window closes. done() is used because
    // reject() is overridden to keep the window open.
    if (taken)
        done(QDialog::Accepted);
}

void TDestineForm::actHandleClick()
{
    if (!FocusDayRow())
        return;
    bool taken = false;
    // A refusal by the online service is shown as plain information. Because it is caught here,
    // the list is still refreshed below and the window stays open for another try.
    try {
        taken = m_dayList.HandleDestine();
    } catch (const EHttpDestineError& e) {
        MsgBox(e.message(), MB::ICONINFORMATION);
    }
    refreshDayList();
    if (taken)
        done(QDialog::Accepted);
}

void TDestineForm::actCopyClick()
{
    const QModelIndex at = grdOneDay->view()->currentIndex();
    if (!at.isValid())
        return;
    QApplication::clipboard()->setText(at.data(Qt::DisplayRole).toString());
    MsgBox(u"已复制"_s, MB::ICONINFORMATION);
}

// Loads a listed reservation into the entry for changing; the boards' table page leads here as
// well through OnTableDoubleClick. Rows that are no longer open are ignored.
void TDestineForm::grdOneDayDblClick()
{
    if (!FocusDayRow() || !m_dayList.FocusedIsOpen())
        return;
    const QString id = m_dayList.FocusedID();
    // The id and the grid row are noted before SetID changes the record and refreshes the
    // controls; the row is selected again at the end so the user sees what is being edited.
    const int row = grdOneDay->view()->currentIndex().row();
    SetID(id);
    // Set after SetID, so that the technicians found in the day list are the ones that stay, and
    // followed by a second refresh to bring them into the box.
    m_logic.WorkersText = m_dayList.WorkersTextOf(id);
    refreshEntry();
    if (row >= 0)
        grdOneDay->view()->selectRow(row);
    flashTip(u"修改预约"_s);
}

// Creates the whole window in one go. Logic datasets are bound to the grids here, and the boards
// get callbacks that write the chosen room or technician into the entry.
void TDestineForm::buildControls()
{
    auto* root = new QVBoxLayout(this);
    auto* split = new QSplitter(Qt::Horizontal, this);
    root->addWidget(split, 1);

    auto* left = new QWidget(split);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    pgcEntry = new QTabWidget(left);
    pgcEntry->setObjectName(u"pgcEntry"_s);
    pgcEntry->addTab(buildEntry(), u"预约录入"_s);
    grdHistory = new TDataSetGrid(&m_logic.cdsHistoryDestin, pgcEntry);
    grdHistory->setObjectName(u"grdHistory"_s);
    grdHistory->model()->setColumns({{u"F_STATE"_s, u"状态"_s},
                                     {u"F_ShowWORKERID"_s, u"技师号"_s},
                                     {u"F_ROOMSHOWID"_s, u"房间"_s},
                                     {u"F_NAME"_s, u"姓名"_s},
                                     {u"F_STARTDATETIME"_s, u"预约时间"_s},
                                     {u"F_COMEDATETIME"_s, u"达到时间"_s},
                                     {u"F_TELEPHONE"_s, u"电话"_s},
                                     {u"F_SHOPID"_s, u"店号"_s},
                                     {u"F_ID"_s, u"预约号"_s},
                                     {u"F_CLIENTID"_s, u"会员号"_s},
                                     {u"F_WORKERNAME"_s, u"员工姓名"_s},
                                     {u"F_DATETIME"_s, u"操作日期"_s},
                                     {u"F_ENDDATETIME"_s, u"截止时间"_s},
                                     {u"F_USERID"_s, u"操作员"_s},
                                     {u"F_REMARK"_s, u"备注"_s}});
    // This page must stay at index 1, because refreshMember renames the tab by that number.
    pgcEntry->addTab(grdHistory, m_logic.HistoryCaption());
    leftLayout->addWidget(pgcEntry, 3);

    leftLayout->addWidget(buildDayList(left), 2);

    pgcBoards = new QTabWidget(split);
    pgcBoards->setObjectName(u"pgcBoards"_s);
    Boards = new TDestineBoards(m_logic, pgcBoards);
    Boards->OnRoomChosen = [this](const QString& aRoomID, const QString& aShowID) {
        // A record that is merely being viewed is put into edit state first, so the room can be
        // written; one that is being appended or edited is left alone.
        if (m_logic.cdsDestine.State() == dsBrowse)
            m_logic.cdsDestine.Edit();
        m_logic.SetText(u"F_ROOMID"_s, aRoomID);
        // A room missing from the box is added with its show number here. Otherwise refreshEntry
        // would add it itself, with the bare id as its caption.
        if (cbRoom->findData(aRoomID) < 0)
            cbRoom->addItem(aShowID, aRoomID);
        refreshEntry();
        flashTip(u"添加房间成功"_s);
    };
    Boards->OnWorkerChosen = [this](const QString& aWorkerID) {
        // Splitting first makes the duplicate test compare whole numbers: with 18/25 listed, 8 is
        // still new and the text becomes 18/25/8. A number already listed changes nothing and
        // shows no tip.
        const QStringList listed = m_logic.WorkersText.split(u'/', Qt::SkipEmptyParts);
        if (listed.contains(aWorkerID))
            return;
        m_logic.WorkersText = (listed + QStringList{aWorkerID}).join(u'/');
        refreshEntry();
        flashTip(u"添加员工成功"_s);
    };
    Boards->OnTableDoubleClick = [this] { grdOneDayDblClick(); };
    pgcBoards->addTab(Boards->GraphPage(), u"图像"_s);
    pgcBoards->addTab(Boards->TablePage(), u"表格"_s);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    // The day list's columns whole beside boards of four room tiles at the desk's 1366.
    split->setSizes({760, 606});

    // The tip and the time panel are children of the window but not of any layout, so they float
    // above the other controls and are placed by hand. Both start hidden.
    pnlTip = new QFrame(this);
    pnlTip->setObjectName(u"pnlTip"_s);
    pnlTip->setFrameShape(QFrame::Box);
    auto* tipLayout = new QHBoxLayout(pnlTip);
    lblTip = new QLabel(u"恭喜,保存成功"_s, pnlTip);
    lblTip->setObjectName(u"lblTip"_s);
    QFont big = lblTip->font();
    big.setPointSize(big.pointSize() + 6);
    lblTip->setFont(big);
    tipLayout->addWidget(lblTip);
    pnlTip->hide();

    pnlQuickTime = new QFrame(this);
    buildQuickTime(pnlQuickTime);
}

// Builds the entry page and wires each control to its field. Most handlers check m_refreshing,
// since several of the signals also fire when the program itself fills the control.
QWidget* TDestineForm::buildEntry()
{
    auto* page = new QWidget(pgcEntry);
    auto* layout = new QHBoxLayout(page);
    auto* form = new QFormLayout();
    // Puts a number box and its length counter into one row. The label comes back through the
    // reference parameter, so the caller's member pointer is set as a side effect.
    const auto counted = [page](QLineEdit* aBox, QLabel*& aCount) {
        auto* row = new QWidget(page);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        aCount = new QLabel(u"0"_s, row);
        aCount->setObjectName(aBox->objectName() + u"Count"_s);
        aCount->setMinimumWidth(24);
        h->addWidget(aBox, 1);
        h->addWidget(aCount);
        return row;
    };
    edtTelephone = DF::numberBox(page, u"edtTelephone"_s);
    form->addRow(u"来电号码"_s, counted(edtTelephone, lblTelephoneCount));
    edtSureTel = DF::numberBox(page, u"edtSureTel"_s);
    form->addRow(u"确认号码"_s, counted(edtSureTel, lblSureTelCount));
    edtName = new QLineEdit(page);
    edtName->setObjectName(u"edtName"_s);
    edtName->setMaxLength(30);
    form->addRow(u"姓    名"_s, edtName);
    edtWorkers = new QLineEdit(page);
    edtWorkers->setObjectName(u"edtWorkers"_s);
    edtWorkers->setPlaceholderText(u"工号, 多个用/分隔"_s);
    form->addRow(u"员    工"_s, edtWorkers);
    cbRoom = new QComboBox(page);
    cbRoom->setObjectName(u"cbRoom"_s);
    form->addRow(u"房    间"_s, cbRoom);
    dtpStart = new QDateTimeEdit(page);
    dtpStart->setObjectName(u"dtpStart"_s);
    dtpStart->setDisplayFormat(DF::kDateTimeFormat);
    dtpStart->setCalendarPopup(false);
    form->addRow(u"到店时间"_s, dtpStart);
    dtpEnd = new QDateTimeEdit(page);
    dtpEnd->setObjectName(u"dtpEnd"_s);
    dtpEnd->setDisplayFormat(DF::kDateTimeFormat);
    dtpEnd->setCalendarPopup(true);
    form->addRow(u"保留时间"_s, dtpEnd);
    memRemark = new QPlainTextEdit(page);
    memRemark->setObjectName(u"memRemark"_s);
    memRemark->setTabChangesFocus(true);
    memRemark->setMaximumHeight(70);
    form->addRow(u"备    注"_s, memRemark);
    chkSmsToWorker = new QCheckBox(u"短信通知(挂/停)技师"_s, page);
    chkSmsToWorker->setObjectName(u"chkSmsToWorker"_s);
    form->addRow(QString(), chkSmsToWorker);
    auto* buttons = new QHBoxLayout();
    bbtnSave = new QPushButton(u"保存(&S)"_s, page);
    bbtnSave->setObjectName(u"bbtnSave"_s);
    bbtnReset = new QPushButton(u"重置(&R)"_s, page);
    bbtnReset->setObjectName(u"bbtnReset"_s);
    bbtnClose = new QPushButton(u"返回(&C)"_s, page);
    bbtnClose->setObjectName(u"bbtnClose"_s);
    for (QPushButton* b : {bbtnSave, bbtnReset, bbtnClose}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    form->addRow(buttons);
    layout->addLayout(form, 3);
    layout->addWidget(buildMemberPanel(), 2);

    // textChanged also fires when the program sets the text, so the counter stays right after a
    // member was chosen or a record was loaded. The field bindings further down use textEdited,
    // which reports typing only.
    guardedConnect(edtTelephone, &QLineEdit::textChanged, this, [this](const QString& t) {
        lblTelephoneCount->setText(QString::number(t.size()));
    });
    guardedConnect(edtSureTel, &QLineEdit::textChanged, this, [this](const QString& t) {
        lblSureTelCount->setText(QString::number(t.size()));
    });
    const auto bind = [this](QLineEdit* aBox, const QString& aField) {
        guardedConnect(aBox, &QLineEdit::textEdited, this, [this, aField](const QString& t) {
            if (!m_refreshing)
                m_logic.SetText(aField, t);
        });
    };
    bind(edtTelephone, u"F_TELEPHONE"_s);
    bind(edtSureTel, u"F_SURETEL"_s);
    bind(edtName, u"F_NAME"_s);
    guardedConnect(edtWorkers, &QLineEdit::textEdited, this,
                   [this](const QString& t) { m_logic.WorkersText = t; });
    guardedConnect(cbRoom, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!m_refreshing)
            m_logic.SetText(u"F_ROOMID"_s, cbRoom->currentData().toString());
    });
    // A new start may change the end as well, so the end is read back from the record into its
    // box. The flag around it keeps the end box's own handler from writing the same value back as
    // if the user had chosen it.
    guardedConnect(dtpStart, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& t) {
        if (m_refreshing)
            return;
        m_logic.SetStart(TDateTime::fromDateTime(t));
        m_refreshing = true;
        dtpEnd->setDateTime(
            m_logic.cdsDestine.FieldByName(u"F_ENDDATETIME")->AsDateTime().toDateTime());
        m_refreshing = false;
    });
    guardedConnect(dtpEnd, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& t) {
        if (!m_refreshing)
            m_logic.SetEnd(TDateTime::fromDateTime(t));
    });
    guardedConnect(memRemark, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_refreshing)
            m_logic.SetText(u"F_REMARK"_s, memRemark->toPlainText());
    });
    guardedConnect(chkSmsToWorker, &QCheckBox::toggled, this,
                   [this](bool on) { m_logic.SmsToRestingWorkers = on; });
    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    guardedConnect(bbtnReset, &QPushButton::clicked, this, [this] { bbtnResetClick(); });
    guardedConnect(bbtnClose, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // These boxes need the event filter: leaving one of the two number boxes can start a member
    // lookup, and entering the start time opens the time panel.
    for (QWidget* w : {static_cast<QWidget*>(edtTelephone), static_cast<QWidget*>(edtSureTel),
                       static_cast<QWidget*>(dtpStart)})
        w->installEventFilter(this);
    return page;
}

QWidget* TDestineForm::buildMemberPanel()
{
    auto* box = new QGroupBox(u"会员信息"_s, pgcEntry);
    box->setObjectName(u"gbMember"_s);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(u"卡号"_s, box), 0, 0);
    cbClient = new QComboBox(box);
    cbClient->setObjectName(u"cbClient"_s);
    cbClient->setMaxVisibleItems(10);
    cbClient->installEventFilter(this);
    grid->addWidget(cbClient, 0, 1, 1, 2);
    // Box i sits in grid row i + 1, below the card number in row 0. The object name is made from
    // the field name, so a box can be found by the field it shows.
    for (int i = 0; i < 8; ++i) {
        grid->addWidget(new QLabel(QString::fromUtf16(DF::kMemberBoxes[i].caption), box), i + 1, 0);
        lblMember[i] = new QLabel(box);
        lblMember[i]->setObjectName(u"lblMember"_s + QString::fromUtf16(DF::kMemberBoxes[i].field));
        lblMember[i]->setFrameShape(QFrame::StyledPanel);
        lblMember[i]->setMinimumWidth(120);
        grid->addWidget(lblMember[i], i + 1, 1);
    }
    btnTelephonePlus = new QPushButton(u"+"_s, box);
    btnTelephonePlus->setObjectName(u"btnTelephonePlus"_s);
    btnMoveTelPlus = new QPushButton(u"+"_s, box);
    btnMoveTelPlus->setObjectName(u"btnMoveTelPlus"_s);
    grid->addWidget(btnTelephonePlus, 7, 2);
    grid->addWidget(btnMoveTelPlus, 8, 2);
    grid->setRowStretch(9, 1);
    // Copies a member's number into the confirmation box. setText doesn't emit textEdited, so the
    // field is written separately; without that the record would keep the old number. An empty
    // member number leaves the box as it is.
    const auto plus = [this](int aBox) {
        const QString number = lblMember[aBox]->text();
        if (number.isEmpty())
            return;
        edtSureTel->setText(number);
        m_logic.SetText(u"F_SURETEL"_s, number);
        edtSureTel->setFocus();
    };
    for (QPushButton* b : {btnTelephonePlus, btnMoveTelPlus}) {
        b->setAutoDefault(false);
        b->setFixedWidth(28);
    }
    guardedConnect(btnTelephonePlus, &QPushButton::clicked, this, [plus] { plus(6); });
    guardedConnect(btnMoveTelPlus, &QPushButton::clicked, this, [plus] { plus(7); });
    guardedConnect(cbClient, &QComboBox::activated, this, [this](int) { cbClientExit(); });
    return box;
}

// Fills the floating panel used for both the entry's start time and a delay. Hour and minute are
// editable lists, so a value can be picked or typed; the date is plain text and is checked when
// the user confirms.
QWidget* TDestineForm::buildQuickTime(QFrame* aPanel)
{
    aPanel->setObjectName(u"pnlQuickTime"_s);
    aPanel->setFrameShape(QFrame::Panel);
    aPanel->setFrameShadow(QFrame::Raised);
    aPanel->setAutoFillBackground(true);
    auto* grid = new QGridLayout(aPanel);
    grid->addWidget(new QLabel(u"日期:"_s, aPanel), 0, 0);
    edtQuickDate = new QLineEdit(aPanel);
    edtQuickDate->setObjectName(u"edtQuickDate"_s);
    grid->addWidget(edtQuickDate, 0, 1, 1, 3);
    grid->addWidget(new QLabel(u"时:"_s, aPanel), 1, 0);
    cbQuickHour = new QComboBox(aPanel);
    cbQuickHour->setObjectName(u"cbQuickHour"_s);
    cbQuickHour->setEditable(true);
    cbQuickHour->addItems(TDestineLogic::HourItems());
    grid->addWidget(cbQuickHour, 1, 1);
    grid->addWidget(new QLabel(u"分:"_s, aPanel), 1, 2);
    cbQuickMinute = new QComboBox(aPanel);
    cbQuickMinute->setObjectName(u"cbQuickMinute"_s);
    cbQuickMinute->setEditable(true);
    cbQuickMinute->addItems(TDestineLogic::MinuteItems());
    grid->addWidget(cbQuickMinute, 1, 3);
    auto* ok = new QPushButton(u"确定"_s, aPanel);
    ok->setObjectName(u"btnQuickTimeOk"_s);
    auto* cancel = new QPushButton(u"取消"_s, aPanel);
    cancel->setObjectName(u"btnQuickTimeCancel"_s);
    for (QPushButton* b : {ok, cancel})
        b->setAutoDefault(false);
    grid->addWidget(ok, 2, 1);
    grid->addWidget(cancel, 2, 3);
    for (QComboBox* c : {cbQuickHour, cbQuickMinute})
        c->lineEdit()->installEventFilter(this);
    guardedConnect(ok, &QPushButton::clicked, this, [this] { btnQuickTimeOkClick(); });
    guardedConnect(cancel, &QPushButton::clicked, this, [this] { btnQuickTimeCancelClick(); });
    aPanel->adjustSize();
    aPanel->hide();
    return aPanel;
}

// Copies the record into the entry controls. m_refreshing is set throughout, because the room,
// date and remark signals fire on these assignments and would write half-copied values back into
// the record.
void TDestineForm::refreshEntry()
{
    m_refreshing = true;
    const TClientDataSet& d = m_logic.cdsDestine;
    edtTelephone->setText(DF::fieldText(d, u"F_TELEPHONE"));
    edtSureTel->setText(DF::fieldText(d, u"F_SURETEL"));
    edtName->setText(DF::fieldText(d, u"F_NAME"));
    edtWorkers->setText(m_logic.WorkersText);
    // The rooms are read once, while the box is still empty. The first item is a blank one with an
    // empty id and stands for "no room"; it also makes the count non-zero, so later calls skip
    // this block.
    if (cbRoom->count() == 0) {
        cbRoom->addItem(QString(), QString());
        TClientDataSet& rooms = m_logic.cdsDestineRoom;
        if (rooms.Active())
            for (rooms.First(); !rooms.Eof(); rooms.Next())
                cbRoom->addItem(rooms.FieldByName(u"F_SHOWID")->AsString(),
                                rooms.FieldByName(u"F_ID")->AsString());
    }
    const QString room = DF::fieldText(d, u"F_ROOMID");
    int at = cbRoom->findData(room);
    // A room that isn't in the list is added with its id as caption, so the reservation keeps its
    // room instead of appearing to have none.
    if (at < 0 && !room.isEmpty()) {
        cbRoom->addItem(room, room);
        at = cbRoom->count() - 1;
    }
    cbRoom->setCurrentIndex(qMax(at, 0));
    // Without a record the two times keep their last values, as a date box can't show an empty
    // one.
    if (DF::hasRecord(d)) {
        dtpStart->setDateTime(d.FieldByName(u"F_STARTDATETIME")->AsDateTime().toDateTime());
        dtpEnd->setDateTime(d.FieldByName(u"F_ENDDATETIME")->AsDateTime().toDateTime());
    }
    memRemark->setPlainText(DF::fieldText(d, u"F_REMARK"));
    m_refreshing = false;
}

// Rebuilds the card list from the last search. Each item shows id and name and carries the id as
// data, which is what cbClientExit reads. When the chosen member isn't among the items, the index
// becomes -1 and no card is shown.
void TDestineForm::refreshClientList()
{
    m_refreshing = true;
    cbClient->clear();
    TClientDataSet& found = m_logic.cdsClientLike;
    if (found.Active())
        for (found.First(); !found.Eof(); found.Next())
            cbClient->addItem(found.FieldByName(u"F_ID")->AsString() + u"  "_s +
                                  DF::fieldText(found, u"F_NAME"),
                              found.FieldByName(u"F_ID")->AsString());
    cbClient->setCurrentIndex(cbClient->findData(m_logic.ChosenClientID));
    m_refreshing = false;
}

// Shows the chosen member and the history that belongs to it. With no member record all eight
// boxes become empty, so values of the previous member don't linger.
void TDestineForm::refreshMember()
{
    for (int i = 0; i < 8; ++i)
        lblMember[i]->setText(DF::fieldText(m_logic.cdsVMember, DF::kMemberBoxes[i].field));
    grdHistory->model()->refresh();
    pgcEntry->setTabText(1, m_logic.HistoryCaption());
}

// Collects what is in the boxes just before saving. Going to the save button skips the exit
// handling of the number boxes, so their texts are taken here. Without a record, only the
// technicians and the message choice are kept.
void TDestineForm::takeEntry()
{
    m_logic.WorkersText = edtWorkers->text();
    m_logic.SmsToRestingWorkers = chkSmsToWorker->isChecked();
    if (!DF::hasRecord(m_logic.cdsDestine))
        return;
    m_logic.SetText(u"F_TELEPHONE"_s, edtTelephone->text());
    m_logic.SetText(u"F_SURETEL"_s, edtSureTel->text());
    m_logic.SetText(u"F_NAME"_s, edtName->text());
}

// Names the controls that may be entered without starting a member lookup: choosing a card,
// resetting, closing or saving shouldn't be interrupted by an answer that changes the entry.
bool TDestineForm::focusLeavesTo(QWidget* aNext) const
{
    return aNext == cbClient || aNext == bbtnReset || aNext == bbtnClose || aNext == bbtnSave;
}

bool TDestineForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::FocusOut) {
        // Qt has already set the new focus widget when FocusOut arrives, so this is where the
        // focus is going. It is null when the focus leaves the application, which counts as an
        // ordinary exit.
        QWidget* next = QApplication::focusWidget();
        runGuarded(u"TDestineForm"_s, [&] {
            if (aWatched == edtTelephone && !focusLeavesTo(next))
                edtTelephoneExit();
            else if (aWatched == edtSureTel && !focusLeavesTo(next))
                edtSureTelExit();
            else if (aWatched == cbClient)
                cbClientExit();
            else if (aWatched == cbQuickHour->lineEdit())
                cbQuickHour->setEditText(TDestineLogic::ClampHour(cbQuickHour->currentText()));
            else if (aWatched == cbQuickMinute->lineEdit())
                cbQuickMinute->setEditText(
                    TDestineLogic::ClampMinute(cbQuickMinute->currentText()));
        });
    } else if (aWatched == dtpStart &&
               (aEvent->type() == QEvent::FocusIn || aEvent->type() == QEvent::MouseButtonPress)) {
        // A panel that is already open is left alone; showing it again would overwrite the time
        // the user has entered in it.
        if (!pnlQuickTime->isVisible())
            ShowQuickTime();
    }
    // The event is passed on in every case, so the watched controls keep their normal focus and
    // mouse behaviour.
    return TBaseForm::eventFilter(aWatched, aEvent);
}

// Takes the caller's number and searches for the member. While the record is being appended or
// edited, the number is copied to the confirmation box too, replacing what stood there; a record
// merely being viewed keeps its own.
void TDestineForm::edtTelephoneExit()
{
    const QString number = edtTelephone->text();
    m_logic.SetText(u"F_TELEPHONE"_s, number);
    if (m_logic.cdsDestine.State() != dsBrowse) {
        edtSureTel->setText(number);
        m_logic.SetText(u"F_SURETEL"_s, number);
    }
    lookUpMember(number, true);
}

void TDestineForm::edtSureTelExit()
{
    const QString number = edtSureTel->text();
    m_logic.SetText(u"F_SURETEL"_s, number);
    // A second search is worthwhile only while no member is chosen and the number differs from the
    // caller's, which edtTelephoneExit has looked up already.
    if (!m_logic.ChosenClientID.isEmpty() || number == edtTelephone->text())
        return;
    lookUpMember(number, false);
}

// Takes over the member selected in the card list. It is reached both by picking an item and by
// leaving the box, so it returns early when nothing is selected, while the list is being rebuilt,
// or when the record isn't being edited.
void TDestineForm::cbClientExit()
{
    const QString id = cbClient->currentData().toString();
    if (id.isEmpty() || m_refreshing || m_logic.cdsDestine.State() == dsBrowse)
        return;
    m_logic.ChooseMember(id);
    refreshEntry();
    refreshMember();
    if (!m_logic.cdsVMember.IsEmpty() && isVisible())
        edtWorkers->setFocus();
}

// Asks the server for members matching a number and returns at once. Nothing is locked meanwhile,
// so several searches can be under way at the same time. An empty text starts none.
void TDestineForm::lookUpMember(const QString& aText, bool aFromTelephone)
{
    if (aText.isEmpty())
        return;
    // Each search gets the next number. If search 1 is still running when search 2 starts, the
    // answer to 1 finds the counter at 2 and is dropped, even if it comes in last; its error
    // message is dropped with it.
    const quint64 generation = ++m_lookupGeneration;
    ++m_lookups;
    QPointer<TDestineForm> self(this);
    // The shop id is copied here on the user-interface thread, so the worker doesn't read the
    // global while it may change.
    const QString shop = gShopID;
    // The server is asked off the user-interface thread: the desk keeps typing meanwhile,
    // and only the answer to the last question counts.
    QThreadPool::globalInstance()->start([self, aText, shop, generation, aFromTelephone] {
        TDestineLogic::TMemberLookup found;
        QString error;
        try {
            found = TDestineLogic::LookUpMember(aText, shop);
        } catch (const std::exception& e) {
            // Exceptions must not leave the pool thread. The error travels as text and is shown on
            // the user-interface thread, where message boxes are allowed.
            error = exceptionMessage(e);
        }
        // Posted to the application object rather than to the form, because the form may be
        // destroyed before the answer arrives. The QPointer is tested inside the posted call, on
        // the thread that also destroys the form.
        QMetaObject::invokeMethod(
            qApp,
            [self, found, error, generation, aFromTelephone] {
                if (!self)
                    return;
                // Counted down before the generation test, so that outdated answers are counted
                // too and the number of running searches returns to zero.
                --self->m_lookups;
                if (generation != self->m_lookupGeneration)
                    return;
                if (!error.isEmpty()) {
                    MsgBox(error, MB::ICONERROR);
                    return;
                }
                runGuarded(u"TDestineForm.FindMemberByPhone"_s,
                           [&] { self->memberFound(found, aFromTelephone); });
            },
            Qt::QueuedConnection);
    });
}

// Applies a search result to the entry. One match fills in the name if the record is being edited;
// several matches open the card list for a choice; none leaves the name alone. All three views are
// refreshed in each case.
void TDestineForm::memberFound(const TDestineLogic::TMemberLookup& aLookup, bool)
{
    const int count = m_logic.ApplyMemberLookup(aLookup);
    if (count == 1 && m_logic.cdsDestine.State() != dsBrowse)
        m_logic.SetText(u"F_NAME"_s, DF::fieldText(m_logic.cdsClientLike, u"F_NAME"));
    refreshClientList();
    refreshEntry();
    refreshMember();
    // Focus and popup make sense only in a visible window, as the answer may arrive after it was
    // hidden.
    if (count > 1 && isVisible()) {
        cbClient->setFocus();
        cbClient->showPopup();
    }
}

// Opens the panel with today's date and the time of day of the entry's start. The date is not
// taken from the record, so an entry for another day needs its date typed again.
void TDestineForm::ShowQuickTime()
{
    const TDateTime start = m_logic.Start();
    edtQuickDate->setText(Clock::currentDate().toString(u"yyyy-MM-dd"_s));
    // The selection is cleared before the texts are set, so the boxes show the start time as free
    // text even when that minute isn't in the list.
    cbQuickHour->setCurrentIndex(-1);
    cbQuickMinute->setCurrentIndex(-1);
    cbQuickHour->setEditText(start.toDateTime().toString(u"HH"_s));
    cbQuickMinute->setEditText(start.toDateTime().toString(u"mm"_s));
    pnlQuickTime->move(76, 508);
    pnlQuickTime->raise();
    pnlQuickTime->show();
    cbQuickHour->setFocus();
    // With the whole hour selected, the first digit typed replaces the old value.
    cbQuickHour->lineEdit()->selectAll();
}

// Confirms the panel for one of its two uses. Hour and minute go through the clamping helpers here
// as well, so the result doesn't depend on how the boxes were left. An empty hour or minute keeps
// the panel open without a message.
void TDestineForm::btnQuickTimeOkClick()
{
    const QString hour = TDestineLogic::ClampHour(cbQuickHour->currentText());
    const QString minute = TDestineLogic::ClampMinute(cbQuickMinute->currentText());
    if (hour.trimmed().isEmpty() || minute.trimmed().isEmpty())
        return;
    const QDate date = QDate::fromString(edtQuickDate->text().trimmed(), u"yyyy-MM-dd"_s);
    // Thrown before either use has changed anything; the panel stays open, and the text names what
    // was typed.
    if (!date.isValid())
        throw EConvertError(u"'%1' 不是有效的日期"_s.arg(edtQuickDate->text()));
    if (m_delayMode) {
        using D = TDestineDayList::TDelayResult;
        // The results lead to different ends: a time that isn't later puts the focus back on the
        // hour, and success closes the panel and refreshes list and boards. After the others the
        // panel stays open in delay mode, so the user can try again or cancel.
        const D r = m_dayList.Delay(QDateTime(date, QTime(hour.toInt(), minute.toInt())));
        if (r == D::NotLater) {
            cbQuickHour->setFocus();
            return;
        }
        if (r == D::Delayed) {
            btnQuickTimeCancelClick();
            refreshDayList();
            if (Boards)
                Boards->RefreshDestineBoards();
        }
        return;
    }
    m_logic.ApplyQuickTime(date, hour, minute);
    refreshEntry();
    pnlQuickTime->hide();
    // Moving the focus to the remark keeps it off the start box, whose FocusIn would open the
    // panel again.
    memRemark->setFocus();
}

// Ends either use of the panel and is also the clean-up after a successful delay and on Esc.
// Hiding alone wouldn't do: with m_delayMode still set, the next confirmation for the entry would
// delay a listed reservation instead, and the tabs would stay locked.
void TDestineForm::btnQuickTimeCancelClick()
{
    pnlQuickTime->hide();
    m_delayMode = false;
    tabDayList->setEnabled(true);
}

void TDestineForm::bbtnSaveClick()
{
    // The button is off during the save, which keeps a second click from starting another save
    // while the first one is still at work.
    bbtnSave->setEnabled(false);
    takeEntry();
    using R = TDestineLogic::TSaveResult;
    const R result = m_logic.Save();
    bbtnSave->setEnabled(true);
    // The controls are refreshed for every result, before the focus is set, so they show what the
    // logic made of the record even when it wasn't saved.
    refreshClientList();
    refreshEntry();
    refreshMember();
    grdOneDay->model()->refresh();
    switch (result) {
    case R::Saved:
        // Saving may have added or changed rows, so the filter of the current page is applied
        // again before the grid is redrawn.
        m_dayList.ApplyDestinePageFilter(m_dayList.Page());
        refreshDayList();
        if (Boards)
            Boards->RefreshDestineBoards();
        flashTip(u"恭喜,保存成功"_s);
        if (isVisible())
            edtTelephone->setFocus();
        break;
    case R::WorkerRefused:
        edtWorkers->setFocus();
        break;
    // The user declined the time, so the panel is opened for another one. Focusing the start box
    // may have opened it already; the explicit call covers the case that the box had the focus
    // before.
    case R::NotConfirmed:
        dtpStart->setFocus();
        ShowQuickTime();
        break;
    case R::NameMissing:
        edtName->setFocus();
        break;
    case R::NothingChanged:
    case R::Failed:
        break;
    }
}

// Drops the current entry and brings all three views into step with the reset record. The day list
// and the boards are left alone, as nothing stored has changed.
void TDestineForm::bbtnResetClick()
{
    m_logic.Reset();
    refreshClientList();
    refreshEntry();
    refreshMember();
    edtTelephone->setFocus();
}

void TDestineForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    // Without the worker queue the picture page is hidden and the boards aren't read. Otherwise
    // each showing of the window starts a fresh background read, so the boards don't show the
    // state of the last visit.
    if (m_compact) {
        pgcBoards->setTabVisible(0, false);
    } else if (Boards) {
        Boards->RefreshDestineBoards();
    }
    pnlTip->move((width() - pnlTip->sizeHint().width()) / 2, height() / 3);
    edtTelephone->setFocus();
}

// Takes Esc in two steps: an open time panel is cancelled first, and otherwise the focus returns
// to the caller's number. The base method isn't called, since it would close the window and lose
// an entry in progress.
void TDestineForm::reject()
{
    // Esc goes back to the caller's number; the window closes by "返回(&C)".
    if (pnlQuickTime->isVisible()) {
        btnQuickTimeCancelClick();
        return;
    }
    edtTelephone->setFocus();
}

void TDestineForm::loadSettings()
{
    const TIniFile ini(stationFolder() + DF::kSettingsFile);
    chkSmsToWorker->setChecked(ini.ReadBool(DF::kSection, u"chkSmsToWorker"_s, false));
    // Copied by hand, because toggled isn't emitted when the stored value equals the state the box
    // already has.
    m_logic.SmsToRestingWorkers = chkSmsToWorker->isChecked();
    // A page number out of range is pulled back to one of the two pages: 5 becomes 1 and -1
    // becomes 0.
    pgcBoards->setCurrentIndex(qBound(0, ini.ReadInteger(DF::kSection, u"pgcBoards"_s, 0), 1));
}

// Writes the same two keys that loadSettings reads, so a new setting has to be added in both
// methods. It runs from the destructor, while the controls still exist.
void TDestineForm::saveSettings() const
{
    const TIniFile ini(stationFolder() + DF::kSettingsFile);
    ini.WriteBool(DF::kSection, u"chkSmsToWorker"_s, chkSmsToWorker->isChecked());
    ini.WriteInteger(DF::kSection, u"pgcBoards"_s, pgcBoards->currentIndex());
}
