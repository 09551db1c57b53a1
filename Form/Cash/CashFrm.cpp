/*
 * Builds the cashier's billing window and ties its widgets to shared bill datasets, while m_logic
 * does the bill work. The constructor creates the widgets, fills the lists, restores the saved
 * layout and then subscribes to relay prompts and line changes. From then on a change in the lines
 * queues one header refresh, and the button states are worked out from the state of the receive
 * dataset. Closing asks about unsaved lines, then closes the bill datasets; the destructor saves
 * the layout and closes them itself if closing has not. The settings live in two ini files under
 * GridIni in the station folder.
 */
#include "CashFrm.h"
#include "ReadCardFrm.h"

#include "CashLineOps.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "DataSetRoutines.h"
#include "Exception.h"
#include "FormRegistry.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "KivDeskRoutines.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/cxGridMenuUnt.h"
#include "relay/RelayReceivers.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Both layout files go through this path. Nothing is created here, so the methods that write must
// make the folder first.
QString cfIniFile(const QString& aName)
{
    return stationFolder() + u"/GridIni/"_s + aName;
}

const QString kCashIniSection = u"CashForm"_s;

// The object name is more than a label for lookups: buildHeader derives the name of the matching
// caption from it.
QLabel* cfValueLabel(const QString& aName, QWidget* aParent, int aMinWidth = 70)
{
    auto* label = new QLabel(aParent);
    label->setObjectName(aName);
    label->setMinimumWidth(aMinWidth);
    label->setFrameShape(QFrame::StyledPanel);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Gives empty text for a null, closed or empty dataset and for a field it does not have.
// refreshHeader relies on this, because it also runs before a bill or a member is loaded.
QString cfField(const TClientDataSet* aDataSet, QStringView aField)
{
    if (!aDataSet || !aDataSet->Active() || aDataSet->IsEmpty())
        return {};
    const TField* f = aDataSet->FindField(aField);
    return f ? f->DisplayText() : QString();
}

// A layout file the grid cannot read: not a readable file, or lines that are neither
// sections, keys, blanks nor comments.
bool cfBrokenLayoutFile(const QString& aFile)
{
    const QFileInfo info(aFile);
    // A file that does not exist yet is not broken; a station without a saved layout simply starts
    // with the defaults.
    if (!info.exists())
        return false;
    if (!info.isFile() || !info.isReadable())
        return true;
    QFile file(aFile);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    // One bad line condemns the whole file. "Width=64", "[CashForm]", ";note" and a blank line
    // pass, while a bare "Width" stops the loop and reports the file as broken. Only the shape of
    // a line is looked at: a key with a nonsensical value still passes.
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(';') ||
            (line.startsWith('[') && line.endsWith(']')) || line.contains('='))
            continue;
        return true;
    }
    return false;
}

} // namespace

// Returns a reference to one shared function, so assigning to it changes how dialogs run for every
// later user of the runner. The default blocks in exec() and hands back the dialog's result code.
std::function<int(QDialog&)>& TCashForm::ModalRunner()
{
    static std::function<int(QDialog&)> run = [](QDialog& aDialog) { return aDialog.exec(); };
    return run;
}

// The cast yields null when the registry's form is not a TCashForm, so callers have to test the
// result.
TCashForm* TCashForm::Instance()
{
    return qobject_cast<TCashForm*>(TFormRegistry::Form<TCashForm>());
}

// The steps depend on one another. Widgets come first, because layouts, lists and button states
// all use them; the lists come before the saved layout, which ticks entries in them; the change
// listener comes near the end, when the labels it refreshes exist. m_optionsLoaded is set last and
// opens the way for saving.
TCashForm::TCashForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"CashForm"_s);
    setWindowTitle(TCashLogic::PlainCaption());
    SetOriginCaption(windowTitle());
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    // A closed cashier is freed; the next opening builds its lists afresh.
    setAttribute(Qt::WA_DeleteOnClose, true);
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    const TSystemParameter& system = gSystemParameter;

    // These four builders create the widgets and the header, pay and option rows that the layout
    // code below puts together. A row used before its builder has run would not exist yet.
    buildHeader();
    buildItemPages();
    buildDetail();
    buildButtons();

    auto* middle = new QHBoxLayout;
    middle->addWidget(pgItem);
    auto* right = new QVBoxLayout;
    right->addWidget(cxgrdDetail, 3);
    right->addWidget(tabDetailLevels, 1);
    right->addWidget(lblTotals);
    middle->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addLayout(m_headerRow);
    layout->addWidget(pnlClientMsg);
    layout->addWidget(pnlPriorShowMsg);
    layout->addLayout(middle, 1);
    layout->addLayout(m_payRow);
    layout->addLayout(m_optionRow);

    // 1. Detail levels of the line grid.
    const TCashDetailLevels levels =
        TCashLogic::DetailLevels(shop.OverNightGoodsID, shop.HandBrandIsLeast);
    // Indexes 0 and 1 are the order in which buildDetail adds the two tabs. Change both places
    // together, or the shop's settings will show the wrong page.
    tabDetailLevels->setTabVisible(0, levels.BathAmount);
    tabDetailLevels->setTabVisible(1, levels.OverNight);
    tabDetailLevels->setVisible(levels.BathAmount || levels.OverNight);
    tabDetailLevels->tabBar()->setVisible(levels.TabsVisible);
    // 2. The stop-clock rows, shaped like lines; "微支付" with a pay gateway.
    if (TClientDataSet* lines = CdsDataSet(&TCdsDSSM::cdsConsume))
        ClearCds(&m_logic.cdsConsumeStop, lines);
    btnMicroPay->setEnabled(MicroPayAvailable());
    // 3. The pole display.
    const TAppInfo settings;
    if (settings.IsShowKeXian())
        if (IPoleDisplay* pole = poleDisplay())
            pole->com_init(settings.KeXianCom(), settings.KeXianBaud());
    // 4. Size and focus.
    resize(1108, 768);
    // A screen no taller than the window's 768 pixels gets it maximized: 1366x768 does, while
    // 1920x1080 keeps the 1108x768 window. Without a primary screen the size is left alone.
    if (const QScreen* screen = QGuiApplication::primaryScreen();
        screen && screen->geometry().height() <= 768)
        setWindowState(windowState() | Qt::WindowMaximized);
    // 5, 6. The bill datasets start closed; the engine's context is the logic's.
    for (TClientDataSet* TCdsDSSM::*ds :
         {&TCdsDSSM::cdsConsume, &TCdsDSSM::cdsReceive, &TCdsDSSM::cdsCheckOut})
        if (TClientDataSet* d = CdsDataSet(ds); d && d->Active())
            d->Close();
    installHooks();
    // 7. The lists.
    if (shop.IsUseNumberFastKeyAtCash) {
        edtGoodsID->setToolTip(TCashLogic::CommandHint());
        edtTimeGoodsID->setToolTip(TCashLogic::CommandHint());
    }
    m_logic.LoadLookupLists();
    cxccbGoodsType1->ClearItems();
    if (TClientDataSet* types = CdsDataSet(&TCdsDSSM::cdsGoodsType1); types && types->Active()) {
        // The cursor is a clone, so walking through the types does not move the current record of
        // the shared dataset, which other code may be standing on.
        TClientDataSet walk;
        walk.CloneCursor(types, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            cxccbGoodsType1->AddItem(walk.FieldByName(u"F_NAME"_s)->AsString());
    }
    initClientRebateLabels();
    m_logic.LoadGoodUnits();
    // Both filters otherwise run when the entry text changes, and nothing has been typed yet.
    // These direct calls give the two lists their first content.
    FilterGoods();
    FilterTimeGoods();
    m_logic.LoadWorkerList();
    m_logic.LoadCashOptions();
    // 8. Options by the shop.
    cbViewCard->setVisible(shop.IsUseViewCard);
    cbViewCard->setEnabled(shop.IsUseViewCard);
    if (!shop.IsUseViewCard)
        cbViewCard->setChecked(false);
    lblPresentMoney->setVisible(system.EnableClientPresentMoney);
    dbtPresentMoney->setVisible(system.EnableClientPresentMoney);
    // 9, 10. Buttons, then the saved layout.
    buildLineOps();
    RefreshButtonState();
    // Has to follow the filling of cxccbGoodsType1, since the saved ticks are matched against its
    // entries; with an empty box there would be nothing to tick.
    loadLayout();
    // 12. The coupon column with right 294.
    if (const int ticket = cxgrdDetail->model()->columnOf(u"F_TICKETMONEY"_s); ticket >= 0)
        cxgrdDetail->view()->setColumnHidden(ticket, !HasRight(294));
    // 14. The people count follows the shop's flow.
    if (CdsDSSM)
        CdsDSSM->BindGuestCountHandlers(shop.IsUseInputPersonAmountFlow);
    // Prompts of the relay: a bill checked out at another station.
    m_promHandle = TRelayReceivers::registerProm(
        u"TCashForm"_s, windowTitle(), [this](const TMainPromData& aData) {
            if (aData.MainPromType != MPTNoticeCheckout)
                return;
            // The number is copied out of aData because the queued call runs after this callback
            // has returned. Queuing also moves the printing to the window's own thread, and Qt
            // drops the call if the window is destroyed first.
            const QString receive = aData.Value;
            QMetaObject::invokeMethod(
                this, [this, receive] { PrintCheckOutOnRequest(receive); }, Qt::QueuedConnection);
        });
    if (TClientDataSet* lines = CdsDataSet(&TCdsDSSM::cdsConsume)) {
        m_totalsSource = lines;
        // The dataset is shared and does not belong to this window. The token lets the destructor
        // find out whether it still exists before removing the listener from it.
        m_totalsLife = lines->LifeToken();
        m_totalsListener = lines->AddDataListener([this](TClientDataSet&) {
            // Merges a burst of changes into one refresh. If twenty lines change in a single pass,
            // the first queues refreshHeader and the other nineteen return here.
            if (m_totalsQueued)
                return;
            m_totalsQueued = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Lowered before the refresh, not after it, so a change that arrives while the
                    // header is being rebuilt can queue another one.
                    m_totalsQueued = false;
                    refreshHeader();
                },
                Qt::QueuedConnection);
        });
    }
    edtGoodsID->setFocus();
    // Set at the very end. Until then storeOptions and storeLayout return at once, so defaults
    // from a half-built window cannot overwrite the user's saved choices.
    m_optionsLoaded = true;
}

TCashForm::~TCashForm()
{
    // Prompts and dataset changes are cut off first, because their callbacks hold this window and
    // must not reach it while it is being taken apart.
    TRelayReceivers::unregister(m_promHandle);
    if (m_totalsSource && !m_totalsLife.expired())
        m_totalsSource->RemoveDataListener(m_totalsListener);
    // An exception leaving a destructor ends the program. A standard exception while saving, for
    // instance from the ini files, is therefore logged, the settings are given up and the cleanup
    // below still runs.
    try {
        storeLayout();
        storeOptions();
    } catch (const std::exception& e) {
        LogError(u"开单收银窗口设置保存失败: "_s + exceptionMessage(e));
    }
    // Does nothing when closeEvent has already released the bill. It matters when the window is
    // destroyed without having been closed, for example together with its parent.
    releaseBill();
    // The grids go before the cursors they show.
    delete cxGridGoods;
    cxGridGoods = nullptr;
}

// Lays the header out in a single grid row from a table of captions and value labels, then builds
// the member line below it. The prior-checkout panel is built last by buildPriorPanel.
void TCashForm::buildHeader()
{
    auto* header = new QGridLayout;
    m_headerRow = header;
    header->setHorizontalSpacing(6);
    lblReceiveID = cfValueLabel(u"lblReceiveID"_s, this, 110);
    lblHandBrand = cfValueLabel(u"lblHandBrand"_s, this);
    lblRoom = cfValueLabel(u"lblRoom"_s, this);
    lblJoinID = cfValueLabel(u"lblJoinID"_s, this);
    lblAmount = cfValueLabel(u"lblAmount"_s, this, 40);
    lblDestine = cfValueLabel(u"lblDestine"_s, this);
    lblMemorandum = cfValueLabel(u"lblMemorandum"_s, this, 160);
    lblGathering = new QLabel(u"实收"_s, this);
    lblGathering->setObjectName(u"lblGathering"_s);
    dbtGathering = cfValueLabel(u"dbtGathering"_s, this);
    const QList<std::pair<QString, QLabel*>> fields = {
        {u"接待单"_s, lblReceiveID}, {u"手牌"_s, lblHandBrand}, {u"房  间"_s, lblRoom},
        {u"团体号"_s, lblJoinID},    {u"人数"_s, lblAmount},    {u"预订单"_s, lblDestine},
        {u"备忘"_s, lblMemorandum}};
    int column = 0;
    for (const auto& [text, value] : fields) {
        auto* caption = new QLabel(text, this);
        // The caption's name is "cap" plus the value's name, so the caption of lblRoom is found as
        // "caplblRoom".
        caption->setObjectName(u"cap"_s + value->objectName());
        header->addWidget(caption, 0, column++);
        header->addWidget(value, 0, column++);
        // "接待单", "手牌", "房  间", "团体号" and "备忘" open the receive information.
        if (text != u"人数"_s && text != u"预订单"_s) {
            caption->setCursor(Qt::PointingHandCursor);
            caption->installEventFilter(this);
            m_headerCaptions << caption;
        }
    }
    // Each field takes two columns, so after seven fields column is 14 and column - 1 is 13, the
    // memo's value. That one takes the spare width, and the prepaid pair lands in columns 14 and
    // 15.
    header->setColumnStretch(column - 1, 1);
    header->addWidget(lblGathering, 0, column++);
    header->addWidget(dbtGathering, 0, column++);

    pnlClientMsg = new QWidget(this);
    pnlClientMsg->setObjectName(u"pnlClientMsg"_s);
    auto* member = new QHBoxLayout(pnlClientMsg);
    member->setContentsMargins(0, 0, 0, 0);
    lblClientName = cfValueLabel(u"lblClientName"_s, pnlClientMsg, 70);
    lblCardType = cfValueLabel(u"lblCardType"_s, pnlClientMsg, 70);
    lblCanCostMoney = cfValueLabel(u"lblCanCostMoney"_s, pnlClientMsg, 70);
    lblIntegral = cfValueLabel(u"lblIntegral"_s, pnlClientMsg, 50);
    lblCredit = new QLabel(u"信用额度"_s, pnlClientMsg);
    dbtCredit = cfValueLabel(u"dbtCredit"_s, pnlClientMsg, 50);
    lblPresentMoney = new QLabel(u"赠送金额"_s, pnlClientMsg);
    dbtPresentMoney = cfValueLabel(u"dbtPresentMoney"_s, pnlClientMsg, 50);
    for (const auto& [text, value] :
         QList<std::pair<QString, QLabel*>>{{u"会员"_s, lblClientName},
                                            {u"卡类"_s, lblCardType},
                                            {u"余额"_s, lblCanCostMoney},
                                            {u"积分"_s, lblIntegral}}) {
        member->addWidget(new QLabel(text, pnlClientMsg));
        member->addWidget(value);
    }
    member->addWidget(lblCredit);
    member->addWidget(dbtCredit);
    member->addWidget(lblPresentMoney);
    member->addWidget(dbtPresentMoney);
    // The order of these names is a contract. initClientRebateLabels and refreshHeader go by
    // position in m_rebateLabels, with goods first and then the service classes; moving a name
    // here without moving it there would put a rebate under the wrong caption.
    for (const char16_t* name :
         {u"lblGoods", u"lblGoods1", u"lblServe", u"lblServe1", u"lblServe2", u"lblServe3"}) {
        auto* caption = new QLabel(pnlClientMsg);
        caption->setObjectName(QString::fromUtf16(name));
        // Six captions and values share the member's line with the rest: narrow enough that
        // the window keeps to a 1366-wide screen.
        auto* value = cfValueLabel(QString::fromUtf16(name) + u"Value"_s, pnlClientMsg, 28);
        member->addWidget(caption);
        member->addWidget(value);
        m_rebateLabels.append(std::make_pair(caption, value));
    }
    member->addStretch(1);

    buildPriorPanel();
}

// Builds the three entry pages (items, time-card items, package tickets), each with an entry field
// above its grid. The grids are bound to their datasets here, once; later changes of content reach
// them through the model.
void TCashForm::buildItemPages()
{
    pgItem = new QTabWidget(this);
    pgItem->setObjectName(u"pgItem"_s);
    pgItem->setMinimumWidth(330);
    pgItem->setMaximumWidth(400);

    auto* goodsPage = new QWidget(pgItem);
    goodsPage->setObjectName(u"tsGoods"_s);
    edtGoodsID = new QLineEdit(goodsPage);
    edtGoodsID->setObjectName(u"edtGoodsID"_s);
    edtGoodsID->setPlaceholderText(u"项目编号、名称或拼音"_s);
    cxccbGoodsType1 = new TCheckComboBox(goodsPage);
    cxccbGoodsType1->setObjectName(u"cxccbGoodsType1"_s);
    cxccbGoodsType1->SetEmptyText(u"全部小类"_s);
    // Hidden until the popup menu's checkable entry is switched on. Toggling that entry changes
    // visibility and nothing else: ticks restored from the ini file stay set while the box is out
    // of sight.
    cxccbGoodsType1->hide();
    cxGridGoods = new TDataSetGrid(&m_goodsView, goodsPage);
    cxGridGoods->setObjectName(u"cxGridGoods"_s);
    cxGridGoods->model()->setColumns({{u"F_ShowID"_s, u"编号"_s},
                                      {u"F_NAME"_s, u"项目名称"_s},
                                      {u"F_PRICE"_s, u"价格"_s},
                                      {u"F_ID"_s, u"ID"_s}});
    // The ID column stays in the model although it is hidden, so code can still find it by its
    // field name.
    cxGridGoods->view()->setColumnHidden(cxGridGoods->model()->columnOf(u"F_ID"_s), true);
    cxGridGoods->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridGoods->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    pmGoods = new QMenu(cxGridGoods);
    pmGoods->setObjectName(u"pmGoods"_s);
    QAction* mmiSetup = pmGoods->addAction(u"设置产品小类"_s);
    mmiSetup->setObjectName(u"mmiSetup"_s);
    mmiSetup->setCheckable(true);
    connect(mmiSetup, &QAction::toggled, cxccbGoodsType1, &QWidget::setVisible);
    cxGridGoods->setPopupMenu(pmGoods);
    auto* goodsBox = new QVBoxLayout(goodsPage);
    goodsBox->setContentsMargins(2, 2, 2, 2);
    goodsBox->addWidget(edtGoodsID);
    goodsBox->addWidget(cxccbGoodsType1);
    goodsBox->addWidget(cxGridGoods, 1);
    pgItem->addTab(goodsPage, u"消费项目F2"_s);

    auto* timePage = new QWidget(pgItem);
    timePage->setObjectName(u"tsTimeGoods"_s);
    edtTimeGoodsID = new QLineEdit(timePage);
    edtTimeGoodsID->setObjectName(u"edtTimeGoodsID"_s);
    cxgrdTimeGoods = new TDataSetGrid(CdsDataSet(&TCdsDSSM::cdsVMemberByTime), timePage);
    cxgrdTimeGoods->setObjectName(u"cxgrdTimeGoods"_s);
    cxgrdTimeGoods->model()->setColumns({{u"F_GOODSID"_s, u"编号"_s},
                                         {u"F_GOODSNAME"_s, u"项目名称"_s},
                                         {u"F_AMOUNT"_s, u"剩余次数"_s}});
    auto* timeBox = new QVBoxLayout(timePage);
    timeBox->setContentsMargins(2, 2, 2, 2);
    timeBox->addWidget(edtTimeGoodsID);
    timeBox->addWidget(cxgrdTimeGoods, 1);
    pgItem->addTab(timePage, u"按次项目F12"_s);

    auto* ticketPage = new QWidget(pgItem);
    ticketPage->setObjectName(u"tsClientTicket"_s);
    edtTicketID = new QLineEdit(ticketPage);
    edtTicketID->setObjectName(u"edtTicketID"_s);
    cxgrdClientTicket = new TDataSetGrid(&m_logic.cdsClientTicket, ticketPage);
    cxgrdClientTicket->setObjectName(u"cxgrdClientTicket"_s);
    cxgrdClientTicket->model()->setColumns(
        {{u"F_TYPENAME"_s, u"套票"_s}, {u"F_AMOUNT"_s, u"张数"_s}, {u"F_ENDDATE"_s, u"到期"_s}});
    auto* ticketBox = new QVBoxLayout(ticketPage);
    ticketBox->setContentsMargins(2, 2, 2, 2);
    ticketBox->addWidget(edtTicketID);
    ticketBox->addWidget(cxgrdClientTicket, 1);
    pgItem->addTab(ticketPage, u"套票券"_s);

    for (QLineEdit* entry : {edtGoodsID, edtTimeGoodsID})
        entry->installEventFilter(this);
    // The filter goes on the view and on its viewport because Qt delivers them different events:
    // key presses go to the view that has the focus, mouse events to the viewport. With one of the
    // two left out, half of the input would bypass the filter.
    for (TDataSetGrid* list : {cxGridGoods, cxgrdTimeGoods}) {
        list->view()->installEventFilter(this);
        list->view()->viewport()->installEventFilter(this);
        list->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    guardedConnect(edtGoodsID, &QLineEdit::textChanged, this, [this] { FilterGoods(); });
    guardedConnect(edtTimeGoodsID, &QLineEdit::textChanged, this, [this] { FilterTimeGoods(); });
    guardedConnect(cxccbGoodsType1, &TCheckComboBox::checkedChanged, this,
                   [this] { FilterGoods(); });
    guardedConnect(cxGridGoods->view(), &QAbstractItemView::doubleClicked, this,
                   [this] { GoodsListActivated(); });
    guardedConnect(cxgrdTimeGoods->view(), &QAbstractItemView::doubleClicked, this,
                   [this] { TimeGoodsListActivated(); });
    // Connected after the pages are added. The first addTab makes that page current and emits
    // currentChanged, which would otherwise call pgItemChange during construction.
    guardedConnect(pgItem, &QTabWidget::currentChanged, this, [this] { pgItemChange(); });
}

// Builds the line grid with its popup menu, the two detail tabs and the totals label. A column's
// position in this list is its logical index, while loadLayout may show it elsewhere; for that
// reason the code looks columns up with columnOf instead of using fixed numbers.
void TCashForm::buildDetail()
{
    cxgrdDetail = new TDataSetGrid(CdsDataSet(&TCdsDSSM::cdsConsume), this);
    cxgrdDetail->setObjectName(u"cxgrdDetail"_s);
    cxgrdDetail->model()->setColumns({
        {u"F_GoodsName"_s, u"项目"_s},
        {u"F_AMOUNT"_s, u"数量"_s, {}, false, true},
        {u"F_PRICE"_s, u"单价"_s, {}, false, true},
        {u"F_REBATE"_s, u"折扣"_s},
        {u"F_GATHERINGSUM"_s, u"金额"_s},
        {u"F_TICKETMONEY"_s, u"券"_s},
        {u"F_WORKERDEDUCT"_s, u"员工"_s},
        {u"F_STARTDATETIME"_s, u"开始"_s},
        {u"F_ENDDATETIME"_s, u"完成"_s},
        {u"F_STATE"_s, u"状态"_s},
        {u"F_ISPRESENT"_s, u"赠送"_s, {}, true},
        {u"F_ISSTORAGE"_s, u"算库存"_s, {}, true},
        {u"F_RoomID"_s, u"房间"_s},
        {u"F_HandBrandID"_s, u"手牌"_s},
        {u"F_GOODSID"_s, u"项目编号"_s, {}, false, true},
        {u"F_ID"_s, u"编号"_s},
        {u"F_RECEIVEID"_s, u"接待单"_s},
        {u"F_OLDPRICE"_s, u"原价"_s},
        {u"F_CANREBATE"_s, u"可折扣"_s, {}, true},
        {u"F_ISPRIOR"_s, u"预结"_s, {}, true},
        {u"F_ISTIME"_s, u"按次"_s, {}, true},
        {u"F_GOODSTYPE1ID"_s, u"小类"_s},
        {u"F_MINISTERID"_s, u"主管"_s},
        {u"F_BACKCONSUMEID"_s, u"退消费"_s},
        {u"F_REMARK"_s, u"备注"_s},
        {u"F_TURNREMARK"_s, u"转单备注"_s},
        {u"F_USERID"_s, u"操作员"_s},
    });
    // The columns a cashier reads while billing; the others wait in the layout.
    for (const char16_t* hidden :
         {u"F_RoomID", u"F_HandBrandID", u"F_GOODSID", u"F_ID", u"F_RECEIVEID", u"F_OLDPRICE",
          u"F_CANREBATE", u"F_ISPRIOR", u"F_ISTIME", u"F_GOODSTYPE1ID", u"F_MINISTERID",
          u"F_BACKCONSUMEID", u"F_REMARK", u"F_TURNREMARK", u"F_USERID"})
        cxgrdDetail->view()->setColumnHidden(
            cxgrdDetail->model()->columnOf(QString::fromUtf16(hidden)), true);
    // Clicks and keys do not open an editor in the grid by themselves; a cell is edited only when
    // code asks the view for it.
    cxgrdDetail->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxgrdDetail->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With stretching on, the last column would be resized to fill the grid, and storeLayout would
    // save that width instead of the one the user chose.
    cxgrdDetail->view()->horizontalHeader()->setStretchLastSection(false);
    const QList<std::pair<const char16_t*, int>> widths = {
        {u"F_GoodsName", 150},    {u"F_AMOUNT", 50},        {u"F_PRICE", 64},
        {u"F_REBATE", 50},        {u"F_GATHERINGSUM", 70},  {u"F_TICKETMONEY", 50},
        {u"F_WORKERDEDUCT", 150}, {u"F_STARTDATETIME", 76}, {u"F_ENDDATETIME", 76},
        {u"F_STATE", 70},         {u"F_ISPRESENT", 44},     {u"F_ISSTORAGE", 52}};
    // These are starting widths. loadLayout runs later and replaces them wherever the ini file
    // holds a width above zero.
    for (const auto& [field, width] : widths)
        cxgrdDetail->view()->setColumnWidth(
            cxgrdDetail->model()->columnOf(QString::fromUtf16(field)), width);
    pmConsume = new QMenu(cxgrdDetail);
    pmConsume->setObjectName(u"pmConsume"_s);
    cxgrdDetail->setPopupMenu(pmConsume);

    tabDetailLevels = new QTabWidget(this);
    tabDetailLevels->setObjectName(u"tabDetailLevels"_s);
    cxgrdBathAmount = new TDataSetGrid(CdsDataSet(&TCdsDSSM::cdsBathAmount), tabDetailLevels);
    cxgrdBathAmount->setObjectName(u"cxgrdBathAmount"_s);
    cxgrdBathAmount->model()->setColumns({{u"F_GOODSID"_s, u"项目"_s}, {u"F_AMOUNT"_s, u"人数"_s}});
    cxgrdOverNight = new TDataSetGrid(CdsDataSet(&TCdsDSSM::cdsOverNightAmount), tabDetailLevels);
    cxgrdOverNight->setObjectName(u"cxgrdOverNight"_s);
    cxgrdOverNight->model()->setColumns({{u"F_GOODSID"_s, u"项目"_s}, {u"F_AMOUNT"_s, u"数量"_s}});
    tabDetailLevels->addTab(cxgrdBathAmount, u"浴资人数"_s);
    tabDetailLevels->addTab(cxgrdOverNight, u"过夜费明细"_s);

    lblTotals = new QLabel(this);
    lblTotals->setObjectName(u"lblTotals"_s);
    lblTotals->setStyleSheet(u"font-size: 14px; font-weight: bold;"_s);
}

// Creates the buttons and option boxes through two small factories, which also collect them in
// m_buttons and m_options. The lists drive the lookup in Button and the saving and loading of
// options, so a control made without its factory would be left out of both.
void TCashForm::buildButtons()
{
    const auto button = [this](const QString& aName, const QString& aCaption) {
        auto* b = new QPushButton(aCaption, this);
        b->setObjectName(aName);
        // Enter in the entry fields never presses a button.
        b->setAutoDefault(false);
        b->setDefault(false);
        m_buttons << b;
        return b;
    };
    bbtnCheckOut = button(u"bbtnCheckOut"_s, u"现金F4"_s);
    bbtnCheckOutByVIPCard = button(u"bbtnCheckOutByVIPCard"_s, u"储值卡F5"_s);
    bbtnCheckOutOther = button(u"bbtnCheckOutOther"_s, u"其它结账&A"_s);
    bbtnCredit = button(u"bbtnCredit"_s, u"挂账&G"_s);
    bbtnCheckoutByBank = button(u"bbtnCheckoutByBank"_s, u"银行卡&B"_s);
    btnMicroPay = button(u"btnMicroPay"_s, u"微支付"_s);
    bbtnJoinCheckOut = button(u"bbtnJoinCheckOut"_s, u"并单结账F7"_s);
    bbtnSave = button(u"bbtnSave"_s, u"保存F6"_s);
    bbtnReadCard = button(u"bbtnReadCard"_s, u"刷卡F8"_s);
    bbtnLoad = button(u"bbtnLoad"_s, u"取单F9"_s);
    bbtnChange = button(u"bbtnChange"_s, u"修改F10"_s);
    bbtnPrint = button(u"bbtnPrint"_s, u"打印账单&P"_s);
    bbtnReturn = button(u"bbtnReturn"_s, u"返回&R"_s);
    bbtnClientEdit = button(u"bbtnClientEdit"_s, u"会员新增"_s);
    bbtnClientFind = button(u"bbtnClientFind"_s, u"查找会员^F"_s);
    bbtnMemberAmply = button(u"bbtnMemberAmply"_s, u"综合信息"_s);
    bbtnRoomState = button(u"bbtnRoomState"_s, u"房态查询"_s);
    bbtnReceiveBrowse = button(u"bbtnReceiveBrowse"_s, u"未结账单"_s);
    btnReceivePrepay = button(u"btnReceivePrepay"_s, u"消费预付"_s);
    bbtnDestine = button(u"bbtnDestine"_s, u"预订单号"_s);

    const auto option = [this](const QString& aName, const QString& aCaption, bool aChecked) {
        auto* c = new QCheckBox(aCaption, this);
        c->setObjectName(aName);
        c->setChecked(aChecked);
        // The object name doubles as the key in the ini file. Renaming a box makes its saved state
        // unreachable, and it falls back to the default given here.
        m_options << c;
        return c;
    };
    cbCheckOutPrint = option(u"cbCheckOutPrint"_s, u"结帐打印账单"_s, true);
    cbCloseAfterSave = option(u"cbCloseAfterSave"_s, u"保存或结账后关闭窗口"_s, true);
    cbInputReceive = option(u"cbInputReceive"_s, u"开单显示接待信息"_s, false);
    cbPrintExpenceCard = option(u"cbPrintExpenceCard"_s, u"打印"_s, false);
    cbViewCard = option(u"cbViewCard"_s, u"结帐打印可视卡"_s, false);
    chkIsRoomCheckout = option(u"chkIsRoomCheckout"_s, u"退房"_s, true);
    chkOpenReceiveReCal = option(u"chkOpenReceiveReCal"_s, u"打开时重计费"_s, false);
    edtPrintPages = new QLineEdit(u"1"_s, this);
    edtPrintPages->setObjectName(u"edtPrintPages"_s);
    edtPrintPages->setToolTip(u"帐单打印数量"_s);
    edtPrintPages->setMaximumWidth(36);

    auto* pay = new QHBoxLayout;
    m_payRow = pay;
    for (QPushButton* b : {bbtnCheckOut, bbtnCheckOutByVIPCard, bbtnCheckOutOther, bbtnCredit,
                           bbtnCheckoutByBank, btnMicroPay, bbtnJoinCheckOut})
        pay->addWidget(b);
    pay->addSpacing(12);
    for (QPushButton* b : {bbtnSave, bbtnReadCard, bbtnLoad, bbtnChange, bbtnPrint, bbtnReturn})
        pay->addWidget(b);
    auto* options = new QHBoxLayout;
    m_optionRow = options;
    for (QCheckBox* c : std::as_const(m_options))
        options->addWidget(c);
    options->addWidget(new QLabel(u"份数"_s, this));
    options->addWidget(edtPrintPages);
    options->addStretch(1);
    for (QPushButton* b : {bbtnClientEdit, bbtnClientFind, bbtnMemberAmply, bbtnRoomState,
                           bbtnReceiveBrowse, btnReceivePrepay, bbtnDestine})
        options->addWidget(b);

    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    guardedConnect(bbtnLoad, &QPushButton::clicked, this, [this] { bbtnLoadClick(); });
    guardedConnect(bbtnChange, &QPushButton::clicked, this, [this] { bbtnChangeClick(); });
    guardedConnect(bbtnJoinCheckOut, &QPushButton::clicked, this,
                   [this] { bbtnJoinCheckOutClick(); });
    guardedConnect(bbtnReadCard, &QPushButton::clicked, this,
                   [this] { InputClient(false, false, 1, true); });
    guardedConnect(bbtnPrint, &QPushButton::clicked, this, [this] { bbtnPrintClick(); });
    guardedConnect(bbtnRoomState, &QPushButton::clicked, this, [this] { bbtnRoomStateClick(); });
    guardedConnect(bbtnReceiveBrowse, &QPushButton::clicked, this,
                   [this] { bbtnReceiveBrowseClick(); });
    // Goes through close(), so the button meets the same question about unsaved lines in
    // closeEvent as the window's own close box.
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);
    // The text is the payment type handed to CheckOutClick, independent of the button's caption.
    // It is data rather than display text: rewording it changes which type the checkout is asked
    // for.
    const QList<std::pair<QPushButton*, QString>> payKinds = {
        {bbtnCheckOut, u"现金"_s},         {bbtnCheckOutByVIPCard, u"储值卡"_s},
        {bbtnCheckOutOther, u"other"_s},   {bbtnCredit, u"挂账"_s},
        {bbtnCheckoutByBank, u"银行卡"_s}, {btnMicroPay, u"移动支付"_s}};
    for (const auto& [b, kind] : payKinds)
        guardedConnect(b, &QPushButton::clicked, this, [this, kind] { CheckOutClick(kind); });
    // Options are written as soon as the user toggles one. The visibility test keeps out the
    // changes made by code before the window is shown, such as loadLayout restoring the boxes one
    // after another.
    for (QCheckBox* c : std::as_const(m_options))
        guardedConnect(c, &QCheckBox::toggled, this, [this] {
            if (isVisible())
                storeOptions();
        });
}

// Compares the exact, case-sensitive object name and returns null when no button has it.
QPushButton* TCashForm::Button(const QString& aName) const
{
    for (QPushButton* b : m_buttons)
        if (b->objectName() == aName)
            return b;
    return nullptr;
}

void TCashForm::initClientRebateLabels()
{
    const TSystemParameter& p = gSystemParameter;
    lblCredit->setVisible(p.IsUseCredit);
    dbtCredit->setVisible(p.IsUseCredit);
    // Runs parallel to m_rebateLabels, entry by entry, so it must keep the same order and at least
    // as many entries. The first goods class is shown unconditionally; the other five follow their
    // own switches in the system parameters.
    const QList<std::pair<QString, bool>> classes = {{p.GTGoods, true},
                                                     {p.GTGoods1, p.ShowGTGoods1},
                                                     {p.GTServe, p.ShowGTServe},
                                                     {p.GTServe1, p.ShowGTServe1},
                                                     {p.GTServe2, p.ShowGTServe2},
                                                     {p.GTServe3, p.ShowGTServe3}};
    for (int i = 0; i < m_rebateLabels.size(); ++i) {
        m_rebateLabels[i].first->setText(classes[i].first + u"折扣(%)"_s);
        m_rebateLabels[i].first->setVisible(classes[i].second);
        m_rebateLabels[i].second->setVisible(classes[i].second);
    }
}

// Clears away unreadable files first, then restores options, ticked item types and columns from
// CashForm.ini, and finally applies the grid's own layout file. Whatever a file does not mention
// keeps the value the builders gave it.
void TCashForm::loadLayout()
{
    for (const QString& name : {u"CashForm.ini"_s, u"CashForm-Detail.ini"_s}) {
        const QString file = cfIniFile(name);
        if (!cfBrokenLayoutFile(file))
            continue;
        MsgBox(u"加载配置文件GridIni\\"_s + name + u"失败，请关闭并重新打开开单界面！"_s,
               MB::ICONINFORMATION);
        // Once the broken file is gone, the reads below find no file and fall back to the
        // defaults, so the window still opens. If it cannot be deleted, its folder is opened for
        // the user to do it by hand.
        if (!QFile::remove(file)) {
            MsgBox(u"删除配置文件GridIni\\"_s + name + u"失败，请手动删除"_s, MB::ICONINFORMATION);
            windowServices().openUrl(
                QUrl::fromLocalFile(QFileInfo(file).absolutePath()).toString());
        }
    }
    const TIniFile ini(cfIniFile(u"CashForm.ini"_s));
    // The box's present state serves as the default, so an option without a saved key keeps the
    // state set in the constructor.
    for (QCheckBox* c : std::as_const(m_options))
        c->setChecked(ini.ReadBool(kCashIniSection, c->objectName(), c->isChecked()));
    edtPrintPages->setText(
        ini.ReadString(kCashIniSection, u"edtPrintPages"_s, edtPrintPages->text()));
    const QStringList checked = ini.ReadString(kCashIniSection, u"cxccbGoodsType1"_s, QString())
                                    .split(u';', Qt::SkipEmptyParts);
    // Ticks are matched by description, not by position, so they survive reordering of the types.
    // A saved name that has left the list is ignored, and a new type starts unticked.
    for (int i = 0; i < cxccbGoodsType1->ItemCount(); ++i)
        cxccbGoodsType1->SetChecked(i, checked.contains(cxccbGoodsType1->Description(i)));
    QHeaderView* header = cxgrdDetail->view()->horizontalHeader();
    const QList<TGridColumn>& columns = cxgrdDetail->model()->columns();
    for (int i = 0; i < columns.size(); ++i) {
        const QString section = u"Column_"_s + columns[i].fieldName;
        const int width = ini.ReadInteger(section, u"Width"_s, 0);
        // Qt reports a size of 0 for a hidden column, and storeLayout writes that 0. Skipping it
        // here leaves the column with its starting width, so it does not come back invisibly
        // narrow when shown again.
        if (width > 0)
            header->resizeSection(i, width);
        const int index = ini.ReadInteger(section, u"Index"_s, -1);
        // moveSection expects visual positions on both sides, so the logical index i is translated
        // first. A missing key reads as -1 and is skipped, as is an index beyond the columns that
        // now exist.
        if (index >= 0 && index < header->count())
            header->moveSection(header->visualIndex(i), index);
    }
    TGridLayoutIni::LoadIni(*cxgrdDetail, cfIniFile(u"CashForm-Detail.ini"_s));
}

// Writes the boxes, the number of copies and the ticked item types. It runs on a toggle in the
// visible window and again from the destructor, which catches edits to the copies field and the
// type ticks that had no toggle to save them.
void TCashForm::storeOptions() const
{
    if (!m_optionsLoaded)
        return;
    QDir().mkpath(stationFolder() + u"/GridIni"_s);
    const TIniFile ini(cfIniFile(u"CashForm.ini"_s));
    for (const QCheckBox* c : m_options)
        ini.WriteBool(kCashIniSection, c->objectName(), c->isChecked());
    ini.WriteString(kCashIniSection, u"edtPrintPages"_s, edtPrintPages->text());
    QStringList checked;
    for (int i = 0; i < cxccbGoodsType1->ItemCount(); ++i)
        if (cxccbGoodsType1->Checked(i))
            checked << cxccbGoodsType1->Description(i);
    ini.WriteString(kCashIniSection, u"cxccbGoodsType1"_s, checked.join(u';'));
}

// Saves position and width under one section per field name, such as "Column_F_PRICE", so adding
// or reordering columns in buildDetail does not attach a saved width to the wrong field. It writes
// to the same CashForm.ini as storeOptions, in sections of its own.
void TCashForm::storeLayout() const
{
    if (!m_optionsLoaded)
        return;
    QDir().mkpath(stationFolder() + u"/GridIni"_s);
    const TIniFile ini(cfIniFile(u"CashForm.ini"_s));
    const QHeaderView* header = cxgrdDetail->view()->horizontalHeader();
    const QList<TGridColumn>& columns = cxgrdDetail->model()->columns();
    for (int i = 0; i < columns.size(); ++i) {
        const QString section = u"Column_"_s + columns[i].fieldName;
        ini.WriteInteger(section, u"Index"_s, header->visualIndex(i));
        ini.WriteInteger(section, u"Width"_s, header->sectionSize(i));
    }
    TGridLayoutIni::SaveIni(*cxgrdDetail, cfIniFile(u"CashForm-Detail.ini"_s));
}

// Applies the states TCashLogic::ButtonStates works out from the bill, the user's rights and the
// shop's mode. The order matters at the end: the card buttons are switched off last when no card
// dialog is registered, overriding what was enabled above. Call it again after something it
// depends on has changed, since nothing here watches for that.
void TCashForm::RefreshButtonState()
{
    const TCashButtonStates b = TCashLogic::ButtonStates(
        TCashLogic::BillState(CdsDataSet(&TCdsDSSM::cdsReceive)), [](int n) { return HasRight(n); },
        m_logic.FIsCheckOutByHandbrand, m_logic.IsUseHandBrand,
        gShopWorkerQueueParameter.IsUseVODMode);
    bbtnPrint->setEnabled(b.Print);
    edtPrintPages->setEnabled(b.PrintPages);
    pgItem->setEnabled(b.ItemPages);
    cxgrdDetail->setEnabled(b.LineGrid);
    bbtnReceiveBrowse->setEnabled(b.ReceiveBrowse);
    bbtnClientFind->setEnabled(b.ClientFind);
    bbtnMemberAmply->setEnabled(b.ClientFind);
    bbtnClientEdit->setEnabled(b.ClientAdd);
    bbtnRoomState->setEnabled(b.RoomState);
    bbtnSave->setEnabled(b.Save);
    bbtnCheckOut->setEnabled(b.CheckOut);
    bbtnCheckOutByVIPCard->setEnabled(b.CheckOutByVIPCard);
    bbtnCheckoutByBank->setEnabled(b.CheckoutByBank);
    bbtnCredit->setEnabled(b.Credit);
    bbtnCheckOutOther->setEnabled(b.CheckOutOther);
    bbtnJoinCheckOut->setEnabled(b.JoinCheckOut);
    bbtnReadCard->setEnabled(b.ReadCard);
    bbtnChange->setEnabled(b.Change);
    // Shares the flag of the change button, just as the member information button above follows
    // the one for finding a member.
    bbtnDestine->setEnabled(b.Change);
    cxgrdDetail->setPopupMenu(b.LinePopup ? pmConsume : nullptr);
    // An unset value means the rules have no objection, and the gateway alone decides. A set value
    // can forbid the button but cannot enable it while no gateway is available.
    btnMicroPay->setEnabled(b.MicroPay.value_or(true) && MicroPayAvailable());
    // Unset leaves the panel as it is. When set, the panel and the member line exclude each other:
    // showing the prior-checkout panel disables the member line and the booking label, and hiding
    // it enables them again.
    if (b.PriorPanel) {
        pnlPriorShowMsg->setVisible(*b.PriorPanel);
        pnlClientMsg->setEnabled(!*b.PriorPanel);
        lblDestine->setEnabled(!*b.PriorPanel);
    }
    if (b.HidePrintExpenceCard) {
        // Unticked before it is hidden, so an option the user can no longer see does not stay in
        // force. Nothing in this method shows the box again.
        cbPrintExpenceCard->setChecked(false);
        cbPrintExpenceCard->hide();
    }
    // The card payments need the member card dialog.
    if (!TFormRegistry::IsRegistered<TReadCardForm>())
        for (QPushButton* card : {bbtnCheckOutByVIPCard, bbtnCredit, bbtnReadCard})
            card->setEnabled(false);
}

// Rebuilds the header, member line, totals and window title from the shared datasets, keeping no
// copy of its own. It can run at any moment, with or without a bill, because closed datasets read
// as empty text or zero.
void TCashForm::refreshHeader()
{
    const TClientDataSet* receive = CdsDataSet(&TCdsDSSM::cdsReceive);
    lblReceiveID->setText(cfField(receive, u"F_ID"));
    // The number meant for display comes first and the internal id is the fallback. The room below
    // works likewise, except that its id is first translated through GetRoomShowIDByID.
    QString tag = cfField(receive, u"F_HANDBRANDSHOWID");
    if (tag.isEmpty())
        tag = cfField(receive, u"F_HANDBRANDID");
    lblHandBrand->setText(tag);
    QString room = cfField(receive, u"F_ROOMSHOWID");
    if (room.isEmpty() && !cfField(receive, u"F_ROOMID").isEmpty())
        room = GetRoomShowIDByID(cfField(receive, u"F_ROOMID"));
    lblRoom->setText(room);
    lblJoinID->setText(cfField(receive, u"F_JOINID"));
    lblAmount->setText(cfField(receive, u"F_AMOUNT"));
    lblDestine->setText(cfField(receive, u"F_DESTINEID"));
    lblMemorandum->setText(cfField(receive, u"F_MEMORANDUM"));
    lblGathering->setVisible(m_logic.ShowGathering);
    dbtGathering->setVisible(m_logic.ShowGathering);
    TClientDataSet* prepay = CdsDataSet(&TCdsDSSM::cdsReceivePrepay);
    Currency prepaid;
    // The prepaid amount is the sum over the prepayment rows: rows of 100 and 50 give 150. A
    // closed dataset, or one without the amount field, gives zero. The walk uses a cloned cursor,
    // leaving the shared current row where it was.
    if (prepay && prepay->Active() && prepay->FindField(u"F_GATHERING")) {
        TClientDataSet walk;
        walk.CloneCursor(prepay, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            prepaid += walk.FieldByName(u"F_GATHERING"_s)->AsCurrency();
    }
    dbtGathering->setText(prepaid.toString(2));
    const TClientDataSet* client = CdsDataSet(&TCdsDSSM::cdsClient);
    lblClientName->setText(cfField(client, u"F_NAME"));
    const QString typeName = cfField(client, u"F_CardTypeName");
    lblCardType->setText(typeName.isEmpty() ? GetCardTypeNameByID(cfField(client, u"F_CARDTYPEID"))
                                            : typeName);
    lblCanCostMoney->setText(cfField(client, u"F_CANCOSTMONEY"));
    lblIntegral->setText(cfField(client, u"F_INTEGRAL"));
    dbtCredit->setText(cfField(client, u"F_CANDEBTMONEY"));
    dbtPresentMoney->setText(cfField(client, u"F_PRESENTMONEY"));
    // Same order as the labels made in buildHeader, because the loop pairs them by index.
    static const char16_t* const kRebates[] = {u"F_GOODSREBATE",  u"F_GOODSREBATE1",
                                               u"F_SERVEREBATE",  u"F_SERVEREBATE1",
                                               u"F_SERVEREBATE2", u"F_SERVEREBATE3"};
    for (int i = 0; i < m_rebateLabels.size(); ++i)
        m_rebateLabels[i].second->setText(cfField(client, kRebates[i]));
    TClientDataSet* consume = CdsDataSet(&TCdsDSSM::cdsConsume);
    // A closed dataset, a missing field and a null value all count as zero, so an empty bill shows
    // zero totals instead of failing.
    const auto total = [consume](QStringView aField) {
        const TField* f = consume && consume->Active() ? consume->FindField(aField) : nullptr;
        return f && !f->IsNull() ? f->AsCurrency() : Currency();
    };
    lblTotals->setText(u"应收: "_s + total(u"F_TotalReceivablesum").toString(2) +
                       u"    总消费: "_s + total(u"F_TotalGatheringSum").toString(2) +
                       u"    折扣额: "_s + total(u"F_TotalRebateMoney").toString(2) +
                       u"    券金额: "_s + total(u"F_TOTALTICKETMONEY").toString(2));
    setWindowTitle(m_logic.Caption.isEmpty() ? TCashLogic::PlainCaption() : m_logic.Caption);
}

// Makes the bill's five grids read their datasets again, then updates the header. cxGridGoods is
// not among them, because it lists the items on offer and not the bill.
void TCashForm::refreshBill()
{
    for (TDataSetGrid* grid :
         {cxgrdDetail, cxgrdBathAmount, cxgrdOverNight, cxgrdTimeGoods, cxgrdClientTicket})
        grid->model()->refresh();
    refreshHeader();
}

void TCashForm::RefreshDetail()
{
    refreshBill();
}

// Runs on each showing of the window, not just the first, so promotions are loaded again when a
// hidden cashier returns. They are loaded before the bill is drawn, and the focus is set last.
void TCashForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    ShowOnClientDisplay();
    m_logic.LoadPromotions();
    refreshBill();
    FocusGoodsInput(true);
}

void TCashForm::releaseBill()
{
    // Both closeEvent and the destructor come here, and the destructor may run some time after the
    // close. The flag stops that second call from closing shared datasets which a newer cashier
    // window may have opened in the meantime.
    if (m_released)
        return;
    m_released = true;
    for (TClientDataSet* TCdsDSSM::*ds : {&TCdsDSSM::cdsClient, &TCdsDSSM::cdsConsume,
                                          &TCdsDSSM::cdsReceive, &TCdsDSSM::cdsCheckOut})
        if (TClientDataSet* d = CdsDataSet(ds); d && d->Active())
            d->Close();
    if (IPoleDisplay* pole = poleDisplay())
        pole->com_rest();
    // These lists sit on the shared data module and outlive the window. Left filled, they would
    // carry this bill's ids over into the next one.
    if (gShopWorkerQueueParameter.IsUseDelBusinessDataBackup && CdsDSSM) {
        CdsDSSM->DelBusinessDataConsumeIDs.clear();
        CdsDSSM->DelBusinessDataConsumeWorkerIDs.clear();
    }
}

void TCashForm::closeEvent(QCloseEvent* aEvent)
{
    // Refuses to close while this flag is set, without a message and before the question about
    // unsaved lines is asked.
    if (m_logic.IsNeedEffectPrint) {
        aEvent->ignore();
        return;
    }
    // Unsaved lines are never dropped without a word: Yes saves (right 4), No drops them,
    // Cancel keeps the window.
    if (m_logic.HasUnsavedLines()) {
        const int answer =
            MsgBox(u"有数据未保存,现在保存吗？"_s, MB::YESNOCANCEL | MB::ICONQUESTION);
        if (answer == IDCANCEL) {
            aEvent->ignore();
            return;
        }
        if (answer == IDYES) {
            // The right is tested first, so without it no save is attempted. A missing right and a
            // failed save end alike: the window stays open with the lines still in it, and the
            // grids are refreshed to show the state the attempt left behind.
            bool added = false;
            if (!CheckRightShowMessage(4) ||
                !m_logic.SaveReceiveAndConsume(false, added, false, QString())) {
                aEvent->ignore();
                refreshBill();
                return;
            }
        }
    }
    TBaseForm::closeEvent(aEvent);
    // The base class may still refuse the close. The bill is released only past this point; doing
    // it earlier could leave an open window with its datasets closed.
    if (!aEvent->isAccepted())
        return;
    releaseBill();
    ClearClientDisplay();
    try {
        // The window is already closing and the bill released, so a failed notice to the room
        // display is logged and not raised. The exception must not escape either, since Qt does
        // not support exceptions passing through its event handling.
        TCashLogic::NotifyRoomsChanged();
    } catch (const std::exception& e) {
        LogInfo(u"开单收银关闭时通知房态失败: "_s + exceptionMessage(e));
    }
}
