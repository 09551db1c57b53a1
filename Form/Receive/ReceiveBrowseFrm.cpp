/*
 * Runs the bill browser window: it loads bills and their lines in a background task, merges the
 * parts into m_logic as they arrive, and filters and shows them in linked grids. The row current
 * in the main grid decides which bill an action works on, so actions first call
 * locateCurrentReceive to bring m_logic.cdsReceive to that row. The disabled refresh button
 * doubles as the sign that a load is running. An optional side panel shows hang records, reloaded
 * when the bill row changes unless FIsLoading is set.
 */
#include "ReceiveBrowseFrm.h"
#include "CheckHangReceiveFrm.h"
#include "DisconnectReceiveFrm.h"
#include "GroupFrm.h"

#include "OnlineRoomLogFrm.h"
#include "ReceiveDeleteLogic.h"

#include "AppInfo.h"
#include "BalloonHint.h"
#include "CheckComboBox.h"
#include "CheckoutGateway.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "InputBox.h"
#include "Kiv.Cash.Behavior.h"
#include "MessageBox.h"
#include "OrderEntryGateway.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/cxGridMenuUnt.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The open browser window, set by the constructor. QPointer turns null when the window is
// destroyed, so callbacks and code that follows a modal dialog test it before they reload.
QPointer<TReceiveBrowseForm> BrowseForm;

namespace {

// Used both for what the period pickers show and for the period strings given to the loads, so a
// change here changes both.
const QString kBrowseFieldFormat = u"yyyy-MM-dd HH:mm:ss"_s;

// Reads a missing field and a null value alike as an empty string.
QString rbfText(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Makes a string literal for filters and number lists, with inner quotes doubled: 10'2 becomes
// '10''2'.
QString rbfQuoted(const QString& aText)
{
    QString q = aText;
    q.replace(u'\'', u"''"_s);
    return u'\'' + q + u'\'';
}

QString rbfIni(const QString& aName)
{
    return stationFolder() + u"/GridIni/"_s + aName;
}

// Keys typed into search boxes: full-width forms become their half-width ones.
QString rbfHalfWidth(const QString& aText)
{
    QString t = aText;
    for (QChar& c : t) {
        // The full-width space lies outside the shifted range and is handled by itself. The other
        // forms sit 0xFEE0 above their ASCII twins: full-width 1 is 0xFF11, and 0xFF11 - 0xFEE0 =
        // 0x31, the plain 1.
        if (c.unicode() == 0x3000)
            c = u' ';
        else if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(char16_t(c.unicode() - 0xFEE0));
    }
    return t;
}

// The code finds F_ID and F_DATETIME in this grid by field name through columnOf, so the order
// here matters for display alone.
QList<TGridColumn> rbfReceiveColumns()
{
    return {{u"F_RecieveLockingState"_s, u"锁定"_s}, {u"F_ISHANG"_s, u"挂单"_s},
            {u"F_ID"_s, u"单号"_s},                 {u"F_CHECKOUTID"_s, u"结帐单号"_s},
            {u"F_SINGELHANDID"_s, u"手工单号"_s},   {u"F_PRIORCHECKOUTID"_s, u"预结账"_s},
            {u"F_DATETIME"_s, u"接待时间"_s},       {u"F_HANDBRANDSHOWID"_s, u"手牌"_s},
            {u"F_ROOMSHOWID"_s, u"房间"_s},         {u"F_ORIGINALROOMSHOWID"_s, u"原房间"_s},
            {u"F_MEMORANDUM"_s, u"备忘"_s},         {u"F_JOINID"_s, u"团体号"_s},
            {u"F_AMOUNT"_s, u"人数"_s},             {u"F_MALEAMOUNT"_s, u"男宾数"_s},
            {u"F_FEMALEAMOUNT"_s, u"女宾数"_s},     {u"F_DESTINEID"_s, u"预定单号"_s},
            {u"F_EARNEST"_s, u"定金"_s},            {u"F_CLIENTID"_s, u"会员卡号"_s},
            {u"F_REMARK"_s, u"备注"_s},             {u"F_USERID"_s, u"操作员"_s},
            {u"F_SHOPID"_s, u"店号"_s},             {u"F_IsContinuous"_s, u"是否续单"_s},
            {u"F_ContinuousId"_s, u"续单编号"_s},   {u"F_IsChangedTheOrder"_s, u"是否改单"_s},
            {u"F_MinisterShowID"_s, u"接待人"_s},   {u"F_MINISTERNAME"_s, u"接待人姓名"_s},
            {u"F_DELIVERYDATE"_s, u"提货时间"_s}};
}

QList<TGridColumn> rbfConsumeColumns()
{
    return {{u"F_STARTDATETIME"_s, u"开始时间"_s},
            {u"F_ENDDATETIME"_s, u"完成时间"_s},
            {u"F_GOODSID"_s, u"消费编号"_s},
            {u"F_GoodsName"_s, u"消费项目"_s},
            {u"F_OLDPRICE"_s, u"原价"_s},
            {u"F_PRICE"_s, u"现价"_s},
            {u"F_AMOUNT"_s, u"数量"_s},
            {u"F_Sum"_s, u"金额"_s},
            {u"F_WORKERDEDUCT"_s, u"工作人员"_s},
            {u"F_CANREBATE"_s, u"可打折"_s},
            {u"F_ISTIME"_s, u"按次"_s},
            {u"F_ISPROMOTION"_s, u"促销"_s},
            {u"F_ISTOGO"_s, u"外卖"_s},
            {u"F_ISPRESENT"_s, u"赠送"_s},
            {u"F_REBATE"_s, u"折扣"_s},
            {u"F_STATE"_s, u"状态"_s},
            {u"F_RECEIVEID"_s, u"接待单号"_s},
            {u"F_REMARK"_s, u"备注"_s},
            {u"F_USERID"_s, u"操作员"_s},
            {u"F_TIMEMEMBERID"_s, u"次卡会员"_s},
            {u"F_TURNREMARK"_s, u"转单记录"_s}};
}

// F_ID has to stay the first column: the handler for a changed hang row reads cell 0 as the record
// number.
QList<TGridColumn> rbfHangColumns()
{
    return {{u"F_ID"_s, u"编号"_s},         {u"F_RECEIVEID"_s, u"接待单号"_s},
            {u"F_WORKER"_s, u"挂单人"_s},   {u"F_REASON"_s, u"原因"_s},
            {u"F_DATETIME"_s, u"时间"_s},   {u"F_ROOMID"_s, u"房间"_s},
            {u"F_HANDBRANDID"_s, u"手牌"_s}, {u"F_REMARK"_s, u"备注"_s},
            {u"F_SHOPID"_s, u"挂单店号"_s}, {u"F_USERID"_s, u"操作员"_s},
            {u"F_ISCANCELED"_s, u"取消"_s, {}, true}, {u"F_CANCELID"_s, u"取消单号"_s}};
}

QPushButton* rbfButton(const QString& aName, const QString& aText, QWidget* aParent)
{
    auto* b = new QPushButton(aText, aParent);
    b->setObjectName(aName);
    return b;
}

QAction* rbfAction(QMenu* aMenu, const QString& aName, const QString& aText)
{
    QAction* a = aMenu->addAction(aText);
    a->setObjectName(aName);
    return a;
}

// The single classic cashier for the classic road; null with the newer checkout or on a
// station without it.
IClassicCashierBill* rbfClassicCashier()
{
    if (gShopWorkerQueueParameter.EnableNewCheckout || !TClassicCashierGateway::HasBillWindow())
        return nullptr;
    return TClassicCashierGateway::BillWindow();
}

} // namespace

// The order of the steps counts. The widgets come first, then the rights and the default period,
// then the stored settings, which decide whether the hang panel is shown. LoadDataSource comes
// last because it reads the shop box, the pickers and the check boxes set before it.
TReceiveBrowseForm::TReceiveBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ReceiveBrowseForm"_s);
    // Paired with Detach in the destructor.
    TReceiveBrowserGateway::Attach(this);
    setWindowTitle(u"未结帐单  注：未结帐单过多时会影响速度，请及时结帐或删除！"_s);
    // The window deletes itself when closed, so it must be created on the heap and not used after
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    BrowseForm = this;
    if (CdsDSSM) {
        m_logic.Rooms = CdsDSSM->cdsRoom;
        m_logic.HandBrands = CdsDSSM->cdsHandBrand;
    }
    buildWindow();

    rbCheckOuted->setEnabled(right(108));
    cxccbShop->setEnabled(right(23));
    FillShopCheckCombo(cxccbShop);
    cxccbShop->setEnabled(right(23));

    const QDateTime now = Clock::currentDateTime();
    cbYestDateTime->addItems(TReceiveBrowseLogic::QuickChoices(right(109), right(222)));
    cbYestDateTime->setEnabled(cbYestDateTime->count() > 0);
    // Without the rights the list is empty, and index -1 leaves nothing selected.
    cbYestDateTime->setCurrentIndex(cbYestDateTime->count() > 0 ? 0 : -1);
    const TBrowsePeriod p =
        TReceiveBrowseLogic::DefaultPeriod(BusinessStartTime(), BusinessEndTime(), now);
    dbdtehStart->setDateTime(p.Start);
    dbdtehEnd->setDateTime(p.End);

    restoreSettings();
    InitRightControls();
    // Setting the dates fires the dateChanged handlers connected in buildWindow, which hand the
    // range, today to tomorrow, to m_logic.
    dtpDeliveryStartDate->setDate(now.date());
    dtpDeliveryEndDate->setDate(now.date().addDays(1));
    // The panel follows the box as it was stored: a change shows on the next opening.
    pnlHangReceive->setVisible(cbShowHangReceive->isChecked());
    // The quick find box belongs to the newer checkout and is hidden without it.
    const bool quick = gShopWorkerQueueParameter.EnableNewCheckout;
    ComboBox1->setVisible(quick);
    edtFind->setVisible(quick);
    LoadDataSource();
}

TReceiveBrowseForm::~TReceiveBrowseForm()
{
    TReceiveBrowserGateway::Detach(this);
    // A running load is cancelled and waited for, so it does not go on working for a window that
    // is gone.
    if (!m_loadTask.isNull()) {
        m_loadTask.cancel();
        m_loadTask.wait();
    }
    // Destructors are noexcept by default, so an exception leaving this one would end the program.
    try {
        storeSettings();
    } catch (...) {
        // A settings file that cannot be written must not keep the window.
    }
}

// Creates and lays out all widgets first, then sets up the grid models and menus, and connects
// signals last, so the initial values set along the way start no handler. It reads no settings and
// loads no data.
void TReceiveBrowseForm::buildWindow()
{
    auto* root = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    root->addLayout(top);

    edtHandBrand = new QLineEdit(this);
    edtHandBrand->setObjectName(u"edtHandBrand"_s);
    edtRoom = new QLineEdit(this);
    edtRoom->setObjectName(u"edtRoom"_s);
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    rbNotCheckOut = new QRadioButton(u"只查看未结单"_s, this);
    rbNotCheckOut->setObjectName(u"rbNotCheckOut"_s);
    rbNotCheckOut->setChecked(true);
    rbCheckOuted = new QRadioButton(u"已结帐单"_s, this);
    rbCheckOuted->setObjectName(u"rbCheckOuted"_s);
    dbdtehStart = new QDateTimeEdit(this);
    dbdtehStart->setObjectName(u"dbdtehStart"_s);
    dbdtehStart->setDisplayFormat(kBrowseFieldFormat);
    dbdtehEnd = new QDateTimeEdit(this);
    dbdtehEnd->setObjectName(u"dbdtehEnd"_s);
    dbdtehEnd->setDisplayFormat(kBrowseFieldFormat);
    cbYestDateTime = new QComboBox(this);
    cbYestDateTime->setObjectName(u"cbYestDateTime"_s);
    cbShowHangReceive = new QCheckBox(u"展开挂单信息"_s, this);
    cbShowHangReceive->setObjectName(u"cbShowHangReceive"_s);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox1->addItems({u"手牌"_s, u"房间"_s, u"工号"_s});
    edtFind = new QLineEdit(this);
    edtFind->setObjectName(u"edtFind"_s);
    bbtnSearch = rbfButton(u"bbtnSearch"_s, u"查找"_s, this);

    top->addWidget(new QLabel(u"手牌"_s, this), 0, 0);
    top->addWidget(edtHandBrand, 0, 1);
    top->addWidget(new QLabel(u"房间"_s, this), 0, 2);
    top->addWidget(edtRoom, 0, 3);
    top->addWidget(bbtnSearch, 0, 4);
    top->addWidget(new QLabel(u"店号"_s, this), 0, 5);
    top->addWidget(cxccbShop, 0, 6);
    top->addWidget(ComboBox1, 0, 7);
    top->addWidget(edtFind, 0, 8);
    top->addWidget(rbNotCheckOut, 1, 0, 1, 2);
    top->addWidget(rbCheckOuted, 1, 2);
    top->addWidget(cbYestDateTime, 1, 3);
    top->addWidget(dbdtehStart, 1, 4, 1, 2);
    top->addWidget(new QLabel(u"至"_s, this), 1, 6);
    top->addWidget(dbdtehEnd, 1, 7);
    top->addWidget(cbShowHangReceive, 1, 8);

    pnlDelivery = new QWidget(this);
    pnlDelivery->setObjectName(u"pnlDelivery"_s);
    auto* delivery = new QHBoxLayout(pnlDelivery);
    cbOnlyBirthday = new QCheckBox(u"提货"_s, pnlDelivery);
    cbOnlyBirthday->setObjectName(u"cbOnlyBirthday"_s);
    dtpDeliveryStartDate = new QDateEdit(pnlDelivery);
    dtpDeliveryStartDate->setObjectName(u"dtpDeliveryStartDate"_s);
    dtpDeliveryEndDate = new QDateEdit(pnlDelivery);
    dtpDeliveryEndDate->setObjectName(u"dtpDeliveryEndDate"_s);
    delivery->addWidget(cbOnlyBirthday);
    delivery->addWidget(dtpDeliveryStartDate);
    delivery->addWidget(dtpDeliveryEndDate);
    pnlDelivery->hide();
    root->addWidget(pnlDelivery);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    root->addWidget(m_splitter, 1);
    // The bills stand above their lines and share extra height 3 to 2.
    auto* lists = new QSplitter(Qt::Vertical, m_splitter);
    m_mainGrid = new TDataSetGrid(&m_logic.cdsReceive, lists);
    m_mainGrid->setObjectName(u"cxgrdbtblvwMain"_s);
    m_detailGrid = new TDataSetGrid(&m_logic.cdsConsume, lists);
    m_detailGrid->setObjectName(u"cxgrdbtblvwDetails"_s);
    lists->setStretchFactor(0, 3);
    lists->setStretchFactor(1, 2);

    pnlHangReceive = new QWidget(m_splitter);
    pnlHangReceive->setObjectName(u"pnlHangReceive"_s);
    auto* hang = new QVBoxLayout(pnlHangReceive);
    clbWorker = new QListWidget(pnlHangReceive);
    clbWorker->setObjectName(u"clbWorker"_s);
    cbShowNotCheckouted = new QCheckBox(u"显示未结单"_s, pnlHangReceive);
    cbShowNotCheckouted->setObjectName(u"cbShowNotCheckouted"_s);
    BitBtn1 = rbfButton(u"BitBtn1"_s, u"查询"_s, pnlHangReceive);
    pcHang = new QTabWidget(pnlHangReceive);
    pcHang->setObjectName(u"pcHang"_s);
    m_hangGrid = new TDataSetGrid(&m_logic.cdsHangReceives, pcHang);
    m_hangGrid->setObjectName(u"cxGrid2DBTableView1"_s);
    pcHang->addTab(m_hangGrid, u"挂单记录"_s);
    hang->addWidget(clbWorker, 1);
    hang->addWidget(cbShowNotCheckouted);
    hang->addWidget(BitBtn1);
    hang->addWidget(pcHang, 3);

    auto* buttons = new QHBoxLayout;
    root->addLayout(buttons);
    bbtnAdd = rbfButton(u"bbtnAdd"_s, u"新增(&A)"_s, this);
    bbtnEdit = rbfButton(u"bbtnEdit"_s, u"修改/消费(&E)"_s, this);
    bbtnDelete = rbfButton(u"bbtnDelete"_s, u"删除(&D)"_s, this);
    bbtnCheckOut = rbfButton(u"bbtnCheckOut"_s, u"结帐(&B)"_s, this);
    bbtnDisconnect = rbfButton(u"bbtnDisconnect"_s, u"拆单(&M)"_s, this);
    btnGroup = rbfButton(u"btnGroup"_s, u"组团"_s, this);
    btnHang = rbfButton(u"btnHang"_s, u"挂单"_s, this);
    btnCheckHang = rbfButton(u"btnCheckHang"_s, u"查挂单"_s, this);
    bbtnRefresh = rbfButton(u"bbtnRefresh"_s, u"刷新(&F)"_s, this);
    bbtnClose = rbfButton(u"bbtnClose"_s, u"返回(&R)"_s, this);
    for (QPushButton* b : {bbtnAdd, bbtnEdit, bbtnDelete, bbtnCheckOut, bbtnDisconnect, btnGroup,
                           btnHang, btnCheckHang, bbtnRefresh, bbtnClose}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }

    m_mainGrid->model()->setColumns(rbfReceiveColumns());
    m_mainGrid->model()->setFooters(
        {{u"F_ID"_s, TGridFooter::Count, u"数量:0"_s}, {u"F_AMOUNT"_s, TGridFooter::Sum, u"0"_s}});
    // The column is ignored, so the whole row takes one colour, worked out from the prior checkout
    // number and the continuation number.
    m_mainGrid->model()->setCellColor([](TClientDataSet& row, int, int role)
                                          -> std::optional<QColor> {
        if (role != Qt::BackgroundRole)
            return std::nullopt;
        return TReceiveBrowseLogic::ReceiveRowColor(rbfText(row, u"F_PRIORCHECKOUTID"),
                                                    rbfText(row, u"F_ContinuousId"));
    });
    // The opening time reads whole, to the minute (a stored layout may set it otherwise).
    if (const int opened = m_mainGrid->model()->columnOf(u"F_DATETIME"_s); opened >= 0)
        m_mainGrid->view()->setColumnWidth(
            opened, m_mainGrid->fontMetrics().horizontalAdvance(u"0000-00-00 00:00"_s) + 16);
    m_detailGrid->model()->setColumns(rbfConsumeColumns());
    m_detailGrid->model()->setFooters({{u"F_GOODSID"_s, TGridFooter::Count, u"数量:0"_s},
                                       {u"F_Sum"_s, TGridFooter::Sum, u"0.00"_s}});
    m_hangGrid->model()->setColumns(rbfHangColumns());
    // Colours the whole record by the same two fields that decide below whether it still counts as
    // a valid hang.
    m_hangGrid->model()->setCellColor([](TClientDataSet& row, int, int role)
                                          -> std::optional<QColor> {
        if (role != Qt::BackgroundRole)
            return std::nullopt;
        return TReceiveBrowseLogic::HangRowColor(rbfText(row, u"F_ISCANCELED"),
                                                 rbfText(row, u"F_CANCELID"));
    });
    for (TDataSetGrid* g : {m_mainGrid, m_detailGrid, m_hangGrid})
        g->updateStrips();

    m_receiveMenu = new QMenu(this);
    nHangReceive = rbfAction(m_receiveMenu, u"nHangReceive"_s, u"挂单"_s);
    pmmiShowHang = rbfAction(m_receiveMenu, u"pmmiShowHang"_s, u"展开挂单信息"_s);
    pmmiShowHang->setCheckable(true);
    pmmiUpdatePersonAmount =
        rbfAction(m_receiveMenu, u"pmmiUpdatePersonAmount"_s, u"更改人数"_s);
    popmCancelReceiveLocking =
        rbfAction(m_receiveMenu, u"popmCancelReceiveLocking"_s, u"超额锁定解锁"_s);
    popmReceiveLocking = rbfAction(m_receiveMenu, u"popmReceiveLocking"_s, u"超额锁定"_s);
    popmReceiveLocking->setVisible(false);
    N5 = rbfAction(m_receiveMenu, u"N5"_s, u"查询日志"_s);
    m_hangMenu = new QMenu(this);
    hangModify = rbfAction(m_hangMenu, u"pmiModifyHang"_s, u"修改记录"_s);
    hangCancel = rbfAction(m_hangMenu, u"pmiCancelHang"_s, u"取消挂单"_s);
    hangWorker = rbfAction(m_hangMenu, u"pmiModifyHangWorker"_s, u"修改挂单人"_s);
    hangEdit = rbfAction(m_hangMenu, u"pmiEditHangBill"_s, u"修改/消费"_s);
    hangFilter = rbfAction(m_hangMenu, u"pmiFilterHangBills"_s, u"过滤接待单"_s);

    m_mainGrid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    guardedConnect(m_mainGrid->view(), &QWidget::customContextMenuRequested, this,
                   [this](const QPoint& at) {
                       // For a scroll area such as a table view, the reported position is in
                       // viewport coordinates, so it is mapped through the viewport and not the
                       // view.
                       m_receiveMenu->popup(m_mainGrid->view()->viewport()->mapToGlobal(at));
                   });
    m_hangGrid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    guardedConnect(m_hangGrid->view(), &QWidget::customContextMenuRequested, this,
                   [this](const QPoint& at) {
                       m_hangMenu->popup(m_hangGrid->view()->viewport()->mapToGlobal(at));
                   });
    // The entries are switched each time the menu opens. Changing the reason or cancelling needs
    // the open-bill view and a current record that is still valid; filtering needs rows in both
    // the hang list and the bill list.
    guardedConnect(m_hangMenu, &QMenu::aboutToShow, this, [this] {
        const bool rows = m_logic.cdsHangReceives.Active() && !m_logic.cdsHangReceives.IsEmpty();
        const bool live =
            rows && rbNotCheckOut->isChecked() &&
            TReceiveBrowseLogic::IsValidHang(rbfText(m_logic.cdsHangReceives, u"F_ISCANCELED"),
                                             rbfText(m_logic.cdsHangReceives, u"F_CANCELID"));
        hangModify->setEnabled(live);
        hangCancel->setEnabled(live);
        hangFilter->setEnabled(rows && m_logic.cdsReceive.Active() &&
                               !m_logic.cdsReceive.IsEmpty());
    });

    guardedConnect(bbtnSearch, &QPushButton::clicked, this, [this] { bbtnSearchClick(); });
    guardedConnect(edtHandBrand, &QLineEdit::returnPressed, this, [this] { bbtnSearchClick(); });
    guardedConnect(edtRoom, &QLineEdit::returnPressed, this, [this] { bbtnSearchClick(); });
    guardedConnect(bbtnAdd, &QPushButton::clicked, this, [this] { AddData(); });
    guardedConnect(bbtnEdit, &QPushButton::clicked, this, [this] { EditData(); });
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, [this] { DeleteData(); });
    guardedConnect(bbtnCheckOut, &QPushButton::clicked, this, [this] { CheckOut(); });
    guardedConnect(bbtnDisconnect, &QPushButton::clicked, this, [this] {
        if (!m_logic.cdsReceive.Active() || m_logic.cdsReceive.IsEmpty())
            return;
        // The unique_ptr frees the form when the handler ends. The pointer is null if the registry
        // returns nothing of this type, and the handler then stops.
        std::unique_ptr<TDisconnectReceiveForm> form(qobject_cast<TDisconnectReceiveForm*>(
            TFormRegistry::Create<TDisconnectReceiveForm>(this)));
        if (!form)
            return;
        // The kind and the bill are set before exec, so the form opens with the current bill
        // filled in.
        form->SetLookupKind(3); // by bill
        form->SetHandBrandAndRoomId(m_logic.Current(u"F_ID"));
        form->exec();
    });
    guardedConnect(btnGroup, &QPushButton::clicked, this, [this] {
        std::unique_ptr<QWidget> form(TFormRegistry::Create<TGroupForm>(this));
        if (auto* dialog = qobject_cast<QDialog*>(form.get()))
            dialog->exec();
        // Grouping changes the bills' group numbers, so the list is read again. The dialog ran its
        // own event loop, in which the browser may have been closed, hence the test.
        if (BrowseForm)
            LoadDataSource();
    });
    guardedConnect(btnHang, &QPushButton::clicked, this, [this] { HangReceive(); });
    guardedConnect(nHangReceive, &QAction::triggered, this, [this] { HangReceive(); });
    guardedConnect(btnCheckHang, &QPushButton::clicked, this, [this] {
        // The hung-bill query is given no callback: it changes nothing the list shows.
        std::unique_ptr<QWidget> form(TFormRegistry::Create<TCheckHangReceiveForm>(this));
        if (auto* dialog = qobject_cast<QDialog*>(form.get()))
            dialog->exec();
    });
    guardedConnect(bbtnRefresh, &QPushButton::clicked, this, [this] {
        if (BrowseForm)
            LoadDataSource();
    });
    guardedConnect(bbtnClose, &QPushButton::clicked, this, [this] { close(); });
    // The clicked signal answers the user alone. SetCheckedOutView sets the same buttons with
    // setChecked, which does not emit it, so the handler cannot call itself.
    guardedConnect(rbNotCheckOut, &QRadioButton::clicked, this,
                   [this] { SetCheckedOutView(false); });
    guardedConnect(rbCheckOuted, &QRadioButton::clicked, this, [this] { SetCheckedOutView(true); });
    // The activated signal is not sent when code fills the box or sets its index, so
    // InitRightControls can rebuild the choices without changing the period or starting a load.
    guardedConnect(cbYestDateTime, &QComboBox::activated, this,
                   [this](int i) { ChooseQuickPeriod(i); });
    guardedConnect(cbOnlyBirthday, &QCheckBox::toggled, this, [this](bool on) {
        m_logic.OnlyDelivery = on;
        // Switching the pick-up filter on replaces an earlier search expression with one that is
        // true for every bill, leaving the choice to the delivery days. Switching it off keeps the
        // expression as it is.
        if (on)
            TReceiveBrowseLogic::ApplyFilter(m_logic.cdsReceive, u"1=1"_s);
        applyReceiveFilter();
    });
    for (QDateEdit* d : {dtpDeliveryStartDate, dtpDeliveryEndDate})
        guardedConnect(d, &QDateEdit::dateChanged, this, [this] {
            // Both ends are copied whichever picker changed, so the range in m_logic matches the
            // two boxes.
            m_logic.DeliveryFrom = dtpDeliveryStartDate->date();
            m_logic.DeliveryTo = dtpDeliveryEndDate->date();
            applyReceiveFilter();
        });
    m_logic.InstallDeliveryFilter(m_logic.cdsReceive);
    guardedConnect(BitBtn1, &QPushButton::clicked, this, [this] { LoadHangRecords(false); });
    guardedConnect(pcHang, &QTabWidget::currentChanged, this, [this] { LoadHangRecords(false); });
    guardedConnect(clbWorker, &QListWidget::currentRowChanged, this,
                   [this] { LoadHangRecords(false); });
    // A double click obeys the edit button's state, as F3 does.
    guardedConnect(m_mainGrid->view(), &QTableView::doubleClicked, this, [this] {
        if (bbtnEdit->isEnabled())
            EditData();
    });
    guardedConnect(m_hangGrid->view(), &QTableView::doubleClicked, this,
                   [this] { EditHangBill(); });
    // This is tied to the view's present selection model. Giving the view another model would make
    // Qt create a new selection model, and the handler would have to be connected again.
    guardedConnect(m_mainGrid->view()->selectionModel(), &QItemSelectionModel::currentRowChanged,
                   this, [this] { receiveScrolled(); });
    guardedConnect(m_hangGrid->view()->selectionModel(), &QItemSelectionModel::currentRowChanged,
                   this, [this](const QModelIndex& now) {
                       // Moves cdsHangReceives to the record selected in the grid, because the
                       // hang menu's actions read their values from that data set's current row.
                       if (now.isValid())
                           m_logic.cdsHangReceives.Locate(
                               u"F_ID"_s, OleVariant(m_hangGrid->model()->cellText(now.row(), 0)));
                   });
    guardedConnect(edtFind, &QLineEdit::returnPressed, this, [this] {
        // The text is taken and the box emptied before the checkout starts, so the box is ready
        // for the next number however the checkout ends.
        const QString text = edtFind->text();
        edtFind->clear();
        QuickCheckOut(text);
    });
    guardedConnect(hangModify, &QAction::triggered, this, [this] { ModifyHangReason(); });
    guardedConnect(hangCancel, &QAction::triggered, this, [this] { CancelHang(); });
    guardedConnect(hangWorker, &QAction::triggered, this, [this] { ModifyHangWorker(); });
    guardedConnect(hangEdit, &QAction::triggered, this, [this] { EditHangBill(); });
    guardedConnect(hangFilter, &QAction::triggered, this, [this] { FilterHangBills(); });
    guardedConnect(pmmiUpdatePersonAmount, &QAction::triggered, this,
                   [this] { UpdatePersonAmount(); });
    guardedConnect(popmCancelReceiveLocking, &QAction::triggered, this,
                   [this] { CancelReceiveLocking(); });
    guardedConnect(popmReceiveLocking, &QAction::triggered, this, [this] {
        if (m_logic.Current(u"F_RecieveLockingState").toInt() == 1)
            MsgBox(u"已经是锁定状态了!"_s);
    });
    guardedConnect(pmmiShowHang, &QAction::triggered, this,
                   [this](bool on) { cbShowHangReceive->setChecked(on); });
    guardedConnect(N5, &QAction::triggered, this, [this] { ShowRoomLog(); });
    resize(1200, 700);
}

// Answers yes or no and drops the message. EditData calls CheckRightWithMessage itself where it
// needs the text for the user.
bool TReceiveBrowseForm::right(int aNo) const
{
    QString message;
    return CheckRightWithMessage(gPopedomValue, aNo, message);
}

QString TReceiveBrowseForm::currentShop() const
{
    return gShopID;
}

int TReceiveBrowseForm::ReceiveCount() const
{
    return m_logic.cdsReceive.Active() ? m_logic.cdsReceive.RecordCount() : 0;
}

// The refresh button is the flag: LoadDataSource disables it, and the finished or terminated task
// enables it again. Enabling it anywhere else would let a second load start over a running one.
bool TReceiveBrowseForm::IsLoading() const
{
    return !bbtnRefresh->isEnabled();
}

QString TReceiveBrowseForm::roomText() const
{
    return edtRoom->text();
}

void TReceiveBrowseForm::setRoomText(const QString& aText)
{
    edtRoom->setText(aText);
}

QString TReceiveBrowseForm::handBrandText() const
{
    return edtHandBrand->text();
}

void TReceiveBrowseForm::setHandBrandText(const QString& aText)
{
    edtHandBrand->setText(aText);
}

// The callback captures nothing and goes through BrowseForm, so another window may keep it after
// this one is closed; it then does nothing.
std::function<void()> TReceiveBrowseForm::refreshCallback()
{
    return [] {
        if (BrowseForm)
            BrowseForm->LoadDataSource();
    };
}

// Sets the buttons from the rights first, then adjusts them to the view. The open view locks the
// period fields and returns early. The settled view takes away delete, checkout and splitting
// whatever the rights say, and opens the period fields to holders of right 109.
void TReceiveBrowseForm::InitRightControls()
{
    const bool vod = gShopWorkerQueueParameter.IsUseVODMode;
    bbtnDisconnect->setVisible(!vod);
    bbtnDisconnect->setEnabled(!vod && right(191));
    bbtnCheckOut->setEnabled(right(34));
    cxccbShop->setEnabled(right(23));
    // Either of the two rights is enough to enable the button.
    bbtnDelete->setEnabled(right(36) || right(223));
    if (rbNotCheckOut->isChecked()) {
        dbdtehStart->setEnabled(false);
        dbdtehEnd->setEnabled(false);
        cbYestDateTime->setEnabled(false);
        return;
    }
    bbtnDelete->setEnabled(false);
    bbtnCheckOut->setEnabled(false);
    bbtnDisconnect->setEnabled(false);
    dbdtehStart->setEnabled(right(109));
    dbdtehEnd->setEnabled(right(109));
    // The choices are rebuilt and the first one selected, but the pickers keep their period until
    // the user picks an entry.
    cbYestDateTime->clear();
    cbYestDateTime->addItems(TReceiveBrowseLogic::QuickChoices(right(109), right(222)));
    cbYestDateTime->setEnabled(cbYestDateTime->count() > 0);
    cbYestDateTime->setCurrentIndex(cbYestDateTime->count() > 0 ? 0 : -1);
}

// Unlocking and the hang panel entry appear for open bills, changing the number of persons for
// settled ones. The hang entry stays visible in both views and is greyed out for settled bills.
void TReceiveBrowseForm::SetMenuByCheckOutState()
{
    const bool open = rbNotCheckOut->isChecked();
    popmCancelReceiveLocking->setVisible(open);
    pmmiShowHang->setVisible(open);
    pmmiUpdatePersonAmount->setVisible(!open);
    nHangReceive->setEnabled(open);
}

void TReceiveBrowseForm::SetCheckedOutView(bool aSettled)
{
    rbCheckOuted->setChecked(aSettled);
    rbNotCheckOut->setChecked(!aSettled);
    // The radio buttons are set before this because InitRightControls, LoadDataSource and the menu
    // setup all read the view from them.
    InitRightControls();
    LoadDataSource();
    SetMenuByCheckOutState();
}

void TReceiveBrowseForm::ChooseQuickPeriod(int aIndex)
{
    const TBrowsePeriod p = TReceiveBrowseLogic::QuickPeriod(
        aIndex, BusinessStartTime(), BusinessEndTime(), Clock::currentDateTime());
    // LoadDataSource takes the period from the pickers, so the chosen one is written there first.
    dbdtehStart->setDateTime(p.Start);
    dbdtehEnd->setDateTime(p.End);
    LoadDataSource();
}

// Starts a background read of the bills for the chosen view, period and shops, and returns at
// once. The results come in through OmniEventMonitorTaskMessage. A call made while a load is
// running is ignored.
void TReceiveBrowseForm::LoadDataSource()
{
    if (!bbtnRefresh->isEnabled())
        return;
    if (CdsDSSM && CdsDSSM->cdsVGoods && CdsDSSM->cdsVGoods->Active()) {
        // Takes the goods list anew from the shared data module on each load; when that list is
        // not open, the earlier rows stay.
        m_logic.cdsGoods.Close();
        m_logic.cdsGoods.SetData(CdsDSSM->cdsVGoods->Data());
    }
    if (!rbNotCheckOut->isChecked())
        LoadHangReceives(true);
    // The finish message enables the button before the terminated call clears the handle, so a new
    // load may still find the old task here. It is ended before its handle is replaced.
    if (!m_loadTask.isNull()) {
        m_loadTask.cancel();
        m_loadTask.wait();
        m_loadTask = {};
    }
    bbtnRefresh->setEnabled(false);
    QStringList checked;
    for (int i = 0; i < cxccbShop->ItemCount(); ++i)
        if (cxccbShop->Checked(i))
            checked << cxccbShop->ShortDescription(i);
    TReceiveBrowseLoadParams p;
    p.StartDate = dbdtehStart->dateTime().toString(kBrowseFieldFormat);
    p.EndDate = dbdtehEnd->dateTime().toString(kBrowseFieldFormat);
    // With no shop ticked and no shop list, the own shop is used as a quoted literal, so shop 01
    // goes out as '01'. Otherwise GetShopID builds the value from the ticked shops.
    p.Shop = checked.isEmpty() && gShopList.isEmpty() ? rbfQuoted(gShopID)
                                                      : TAppInfo::GetShopID(checked);
    p.IsNotCheckOut = rbNotCheckOut->isChecked();
    // The parameters are captured by value, and all widgets were read above, because the task body
    // must not touch the window's controls.
    m_loadTask = OmniEventMonitor()->run(u"LoadDataSource"_s, p.toMap(),
                                         [p](TTaskContext& c) {
                                             TReceiveBrowseLogic::LoadDataSourceTask(c, p);
                                         });
    if (cbShowHangReceive->isChecked() && CdsDSSM && CdsDSSM->cdsWorker &&
        CdsDSSM->cdsWorker->Active()) {
        m_logic.cdsWorker.Close();
        m_logic.cdsWorker.SetData(CdsDSSM->cdsWorker->Data());
        const QString chosen = clbWorker->currentItem() ? clbWorker->currentItem()->text() : QString();
        // Clearing and refilling the list changes its current row, which would start
        // LoadHangRecords; the blocker keeps those signals back until the block ends.
        QSignalBlocker block(clbWorker);
        clbWorker->clear();
        // The blank first entry stands for no worker filter, as LoadHangReceives tests for an
        // empty text.
        clbWorker->addItem(QString());
        for (m_logic.cdsWorker.First(); !m_logic.cdsWorker.Eof(); m_logic.cdsWorker.Next())
            clbWorker->addItem(rbfText(m_logic.cdsWorker, u"F_ID"));
        const auto found = clbWorker->findItems(chosen, Qt::MatchExactly);
        // Goes back to the worker chosen before, or to the blank entry when that worker is no
        // longer listed.
        clbWorker->setCurrentItem(found.isEmpty() ? clbWorker->item(0) : found.first());
    }
}

// Takes the parts of a load one message at a time. Merge stores each part in m_logic and reports
// true when the load is complete.
void TReceiveBrowseForm::OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                                     const QVariant& aValue)
{
    TBaseForm::OmniEventMonitorTaskMessage(aTask, aId, aValue);
    if (aTask.name() != u"LoadDataSource"_s)
        return;
    const bool finished = m_logic.Merge(aId, aValue);
    // The grids are refreshed as soon as bills or lines arrive, ahead of the end of the load.
    if (aId == ReceiveBrowseMsg::Receives || aId == ReceiveBrowseMsg::Consumes)
        refreshGrids();
    if (!finished)
        return;
    // The freshly loaded bills are put through the hand-tag and room boxes again, so typed text
    // still applies after a reload.
    bbtnSearchClick();
    // This must come before receiveScrolled, which loads the hang records just when the button is
    // enabled.
    bbtnRefresh->setEnabled(true);
    receiveScrolled();
}

void TReceiveBrowseForm::OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask)
{
    // A load that ended without its FINISH must not keep the window from loading again.
    if (aTask == m_loadTask && !bbtnRefresh->isEnabled())
        bbtnRefresh->setEnabled(true);
    // Cleared after the test above, which still compares with the handle. A task that is not the
    // current load leaves the handle alone.
    if (aTask == m_loadTask)
        m_loadTask = {};
    TBaseForm::OmniEventMonitorTaskTerminated(aTask);
}

void TReceiveBrowseForm::refreshGrids()
{
    for (TDataSetGrid* g : {m_mainGrid, m_detailGrid})
        g->model()->refresh();
    // Follows the model refresh because the current bill and its lines are worked out from the
    // rows the main grid now shows.
    applyReceiveFilter();
    showLinesOfCurrent();
}

// Turns the typed tag and room numbers into ids of the current shop and filters the loaded bills
// by them. Nothing is read from the server. Without the shared data module, null lists are passed
// on to the lookups.
void TReceiveBrowseForm::bbtnSearchClick()
{
    TClientDataSet* handBrands = CdsDSSM ? CdsDSSM->cdsHandBrand : nullptr;
    TClientDataSet* rooms = CdsDSSM ? CdsDSSM->cdsRoom : nullptr;
    const QString handBrand = rbfHalfWidth(edtHandBrand->text());
    const QString room = rbfHalfWidth(edtRoom->text());
    const QString expression = TReceiveBrowseLogic::SearchExpression(
        TReceiveBrowseLogic::HandBrandIdOf(handBrand, currentShop(), handBrands),
        TReceiveBrowseLogic::RoomIdOf(room, currentShop(), rooms));
    // Before the first bills have arrived there is nothing to filter.
    if (!m_logic.cdsReceive.Active())
        return;
    TReceiveBrowseLogic::ApplyFilter(m_logic.cdsReceive, expression);
    applyReceiveFilter();
}

void TReceiveBrowseForm::applyReceiveFilter()
{
    // The pick-up filter is asked again for every bill (its days may have changed), by the
    // bills and by the grid, which shows what the bills' filter lets through.
    TClientDataSet& bills = m_logic.cdsReceive;
    // Switching the filter off and on makes the data set test each bill again. Controls are
    // disabled in between, so listeners do not see the unfiltered rows.
    if (bills.Active() && bills.Filtered()) {
        bills.DisableControls();
        bills.SetFiltered(false);
        bills.SetFiltered(true);
        bills.EnableControls();
    }
    m_mainGrid->model()->refresh();
    showLinesOfCurrent();
}

// Takes the bill number from the grid's current row, or from the first row when none is current,
// then moves cdsReceive to that bill and filters the lines to it. It goes by bill number and not
// by row number, so grid and data set need not share an order.
void TReceiveBrowseForm::showLinesOfCurrent()
{
    const QModelIndex at = m_mainGrid->view()->currentIndex();
    QString bill;
    if (at.isValid())
        bill = m_mainGrid->model()->cellText(at.row(), m_mainGrid->model()->columnOf(u"F_ID"_s));
    else if (m_mainGrid->model()->rowCount() > 0)
        bill = m_mainGrid->model()->cellText(0, m_mainGrid->model()->columnOf(u"F_ID"_s));
    if (!bill.isEmpty() && m_logic.cdsReceive.Active())
        m_logic.cdsReceive.Locate(u"F_ID"_s, OleVariant(bill));
    if (m_detailGrid->model()->cursor().Active())
        m_detailGrid->model()->setFilterText(u"F_RECEIVEID = "_s + rbfQuoted(bill));
}

// Call this before reading m_logic.Current in an action: it puts the data set on the bill the user
// sees. The grid's row count is tested as well, since the grid has a filter of its own and may
// show nothing while the data set has rows.
bool TReceiveBrowseForm::locateCurrentReceive()
{
    showLinesOfCurrent();
    return m_logic.cdsReceive.Active() && !m_logic.cdsReceive.IsEmpty() &&
           m_mainGrid->model()->rowCount() > 0;
}

void TReceiveBrowseForm::receiveScrolled()
{
    showLinesOfCurrent();
    // The hang records are left alone while code moves the row itself, while a load runs, and when
    // the panel option is off.
    if (!FIsLoading && bbtnRefresh->isEnabled() && cbShowHangReceive->isChecked())
        LoadHangRecords(true);
}

// Chooses what the hang panel shows. In the open view it is the shop's hang list without a period.
// In the settled view with the box ticked it is that list again, limited to the period unless the
// call comes from a row change. Otherwise it is the records of the current bill alone.
void TReceiveBrowseForm::LoadHangRecords(bool aForScroll)
{
    if (rbNotCheckOut->isChecked()) {
        LoadHangReceives(false);
    } else if (cbShowNotCheckouted->isChecked()) {
        LoadHangReceives(!aForScroll);
    } else {
        LoadHangOfReceive(rbfQuoted(m_logic.Current(u"F_ID")));
    }
}

// Does nothing while the panel option is off, so callers need not test it themselves.
void TReceiveBrowseForm::LoadHangReceives(bool aByPeriod)
{
    if (!cbShowHangReceive->isChecked())
        return;
    m_logic.LoadHangReceives(currentShop(), aByPeriod,
                             dbdtehStart->dateTime().toString(kBrowseFieldFormat),
                             dbdtehEnd->dateTime().toString(kBrowseFieldFormat));
    const QString worker = clbWorker->currentItem() ? clbWorker->currentItem()->text() : QString();
    if (!worker.isEmpty()) {
        // The worker filter is set on the data set here and on the grid model below, because the
        // grid filters its rows separately and both have to show the same records.
        m_logic.cdsHangReceives.SetFilter(u"F_WORKER="_s + rbfQuoted(worker));
        m_logic.cdsHangReceives.SetFiltered(true);
    }
    m_hangGrid->model()->refresh();
    m_hangGrid->model()->setFilterText(worker.isEmpty() ? QString()
                                                        : u"F_WORKER="_s + rbfQuoted(worker));
    m_mainGrid->model()->refresh();
}

// False means no valid hang was found or the panel option is off, so it proves nothing in the
// second case. HangReceive asks m_logic directly then.
bool TReceiveBrowseForm::LoadHangOfReceive(const QString& aQuotedReceiveID)
{
    if (!cbShowHangReceive->isChecked())
        return false;
    const bool hung = m_logic.LoadHangOfReceive(aQuotedReceiveID);
    m_hangGrid->model()->refresh();
    // A worker filter left from the full list could hide this bill's records, so it is cleared.
    m_hangGrid->model()->setFilterText(QString());
    return hung;
}

// Checks whether the bill may be edited, then opens it in the classic cashier if there is one,
// else in the order entry window. The order entry gets a callback that reloads this list.
void TReceiveBrowseForm::EditData()
{
    if (!locateCurrentReceive())
        return;
    QString noRight;
    // Checked directly and not through right(), because EditRefusal needs the refusal text.
    const bool r119 = CheckRightWithMessage(gPopedomValue, 119, noRight);
    const QString refusal = TReceiveBrowseLogic::EditRefusal(
        m_logic.Current(u"F_CHECKOUTID"),
        m_logic.cdsReceive.FieldByName(u"F_DATETIME")->AsDateTime().toDateTime(),
        Clock::currentDateTime(), r119, right(224), gSystemParameter.InputWorkerDeductDays,
        noRight);
    if (!refusal.isEmpty()) {
        MsgBox(refusal);
        return;
    }
    if (IClassicCashierBill* cash = rbfClassicCashier()) {
        cash->OpenBill(m_logic.Current(u"F_ID"), rbCheckOuted->isChecked());
        TClassicCashierGateway::Show(*cash);
        return;
    }
    IOrderEntryWindow* entry = TOrderEntryGateway::Window();
    if (!entry)
        return;
    entry->SetReceiveID(m_logic.Current(u"F_ID"));
    entry->SetCallBack(refreshCallback());
    TOrderEntryGateway::Show(*entry);
}

void TReceiveBrowseForm::AddData()
{
    if (IClassicCashierBill* cash = rbfClassicCashier()) {
        // An empty bill number asks for a new bill. The cashier decides while opening whether it
        // wants to be shown, and is closed if not.
        cash->OpenBill(QString(), false);
        if (cash->IsShowForm())
            TClassicCashierGateway::Show(*cash);
        else
            cash->Window().close();
        return;
    }
    IOrderEntryWindow* entry = TOrderEntryGateway::Window();
    if (!entry)
        return;
    entry->SetReceiveID(QString());
    entry->SetCallBack(refreshCallback());
    // The order entry declares no FIsShowForm property: its window is shown as it always
    // was, whatever its reception dialog answered.
    TOrderEntryGateway::Show(*entry);
}

// Sends the current bill to one of two checkouts. The classic one takes the plain number and
// returns without a reload. The newer one takes a group number with kind 3 or a quoted bill number
// with kind 0, and the list is read again afterwards.
void TReceiveBrowseForm::CheckOut()
{
    if (!locateCurrentReceive())
        return;
    // Without right 23, bills of other shops are refused here even though they may be in the list.
    if (!right(23) && m_logic.Current(u"F_SHOPID") != currentShop()) {
        MsgBox(u"您不能对其它店数据进行结账操作!"_s);
        return;
    }
    const QString bill = m_logic.Current(u"F_ID");
    if (!gShopWorkerQueueParameter.EnableNewCheckout) {
        if (CdsDSSM && CdsDSSM->cdsReceive)
            CdsDSSM->cdsReceive->Close();
        TClassicCashierGateway::AddToCheckOut(2, bill, false);
        return;
    }
    const QString join = m_logic.Current(u"F_JOINID").trimmed();
    // The second button is the default, so pressing Enter without reading settles this bill alone
    // and not the group.
    if (!join.isEmpty() &&
        MsgBox(u"该接待单包含团体号, \r\n要并单结账吗?"_s, u"询问"_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) == IDYES)
        TCheckoutGateway::ShowCheckoutPro(join, 3);
    else
        TCheckoutGateway::ShowCheckoutPro(rbfQuoted(bill), 0);
    LoadDataSource();
}

// Finds what to settle from a typed or scanned text, read according to ComboBox1 as a hand tag, a
// room or a worker. Text that matches nothing ends quietly. aSeparate is passed to the checkout to
// settle the find without its group.
void TReceiveBrowseForm::QuickCheckOut(const QString& aText, bool aSeparate)
{
    const QString text = rbfHalfWidth(aText).trimmed();
    if (text.isEmpty())
        return;
    QString id;
    int kind = 0;
    QString named;
    QString what;
    // A missing list, a closed one, an unknown field and no match all give an empty string, so one
    // test of id below covers them.
    auto lookup = [](TClientDataSet* ds, const QString& key, const QString& value,
                     const QString& result) -> QString {
        if (!ds || !ds->Active() || !ds->FindField(key))
            return {};
        const OleVariant v = ds->Lookup(key, {OleVariant(value)}, result);
        return v.isNull() ? QString() : v.toString();
    };
    switch (ComboBox1->currentIndex()) {
    case 0: {
        TClientDataSet* tags = CdsDSSM ? CdsDSSM->cdsHandBrandByShop : nullptr;
        // The text is tried as a card id first and then as the printed tag number. Either way
        // named holds the printed number, which is what the later question shows.
        id = lookup(tags, u"F_CARDID"_s, text, u"F_ID"_s);
        if (!id.isEmpty()) {
            named = lookup(tags, u"F_CARDID"_s, text, u"F_SHOWID"_s);
        } else {
            id = lookup(tags, u"F_SHOWID"_s, text, u"F_ID"_s);
            named = text;
        }
        kind = 2;
        what = u"手牌:"_s;
        break;
    }
    case 1: {
        TClientDataSet* rooms = CdsDSSM ? CdsDSSM->cdsRoomByShop : nullptr;
        id = lookup(rooms, u"F_SHOWID"_s, text, u"F_ID"_s);
        named = lookup(rooms, u"F_SHOWID"_s, text, u"F_SHOWID"_s);
        kind = 1;
        what = u"房间:"_s;
        break;
    }
    default: {
        // An unknown worker number stops here, before any bills are searched.
        const QString archive = GetArchivesIDByWorkerID(text);
        if (archive.isEmpty())
            return;
        id = TReceiveBrowseLogic::ReceivesOfWorker(archive);
        named = id;
        kind = 0;
        what = u"接待单:"_s;
        break;
    }
    }
    if (id.isEmpty())
        return;
    // The checkout of the quick find stays open beside the browser (continue mode); a room or
    // hand tag alone (aSeparate) leaves its group out.
    const int result = TCheckoutGateway::ShowCheckoutProByPay(
        id, kind,
        [](const QStringList&) {
            if (BrowseForm)
                BrowseForm->LoadDataSource();
        },
        aSeparate);
    // Result 4 is the one that leads to the question about settling separately; any other result
    // ends here.
    if (result != 4)
        return;
    const int answer =
        MsgBox(u"已预结账单不能与未预结账单进行并单结账\r\n需要对"_s + what + named +
                   u"进行单独结账吗?"_s,
               msgBoxCaption(), MB::YESNO | MB::ICONQUESTION,
               {{IDYES, u"单独结账"_s}, {IDNO, u"取消操作"_s}});
    // The repeat passes true, and this test then fails, so the question leads to one further
    // attempt at most.
    if (answer == IDYES && !aSeparate)
        QuickCheckOut(aText, true);
}

void TReceiveBrowseForm::DeleteData()
{
    if (!locateCurrentReceive())
        return;
    TReceiveDeleteContext ctx{m_logic.cdsReceive, m_logic.cdsConsume, true, {}};
    // The view decides whether the delete logic treats the bill as open, replacing the value given
    // above.
    ctx.IsOpenView = rbNotCheckOut->isChecked();
    // Handed to the delete logic, which has no access to the window, so that it can ask for a
    // reload.
    ctx.Reload = [this] {
        refreshGrids();
        LoadDataSource();
    };
    DataLoadShow();
    try {
        // The busy display has to go away on both paths. On an exception the grids are refreshed
        // too, since rows may already have changed, and the exception is passed on to the caller.
        TReceiveDeleteLogic::DeleteData(ctx);
    } catch (...) {
        DataLoadHide();
        refreshGrids();
        throw;
    }
    DataLoadHide();
    refreshGrids();
}

// Hangs the current open bill after checking that it has no valid hang yet and that the worker is
// accepted. The order keeps the user from typing a reason for a bill that will be refused.
void TReceiveBrowseForm::HangReceive()
{
    if (rbCheckOuted->isChecked()) {
        MsgBox(u"已结账的接待单"_s);
        return;
    }
    if (!locateCurrentReceive())
        return;
    const QString bill = m_logic.Current(u"F_ID");
    // Without the hang panel the records are read for the check anyway.
    bool hung = false;
    // With the panel on, the check goes through the window's own method so that the hang grid
    // shows the records found.
    if (cbShowHangReceive->isChecked()) {
        hung = LoadHangOfReceive(rbfQuoted(bill));
    } else {
        hung = m_logic.LoadHangOfReceive(rbfQuoted(bill));
    }
    if (hung) {
        ShowBalloonHintAtCursor(this, u"接待单已有有效的挂单记录"_s);
        return;
    }
    // The two values match the two prompts in order: the reason, filled in beforehand, and the
    // worker number, left blank.
    QStringList values{u"挂单"_s, QString()};
    if (!InputQuery(u"请输入挂单原因"_s, {u"挂单原因"_s, u"工号"_s}, values,
                    InputBoxOptions::relabelled()))
        return;
    const QString worker = values.value(1).trimmed();
    TClientDataSet* workers = CdsDSSM ? CdsDSSM->cdsWorker : nullptr;
    // Stands in for a missing worker list, as the check takes a reference and not a pointer.
    const TClientDataSet none;
    const QString refusal =
        TReceiveBrowseLogic::HangWorkerRefusal(worker, workers ? *workers : none);
    if (!refusal.isEmpty()) {
        MsgBox(refusal);
        // The check above cut the hang list down to this bill, so the shop's list is read again
        // before leaving.
        LoadHangReceives(false);
        return;
    }
    MsgBox(m_logic.HangReceive(values.value(0), worker, gUserName, currentShop()));
    LoadHangReceives(false);
    // The bill list is read again as well, since it has a hang column.
    LoadDataSource();
}

void TReceiveBrowseForm::ModifyHangReason()
{
    TClientDataSet& h = m_logic.cdsHangReceives;
    if (!h.Active() || h.IsEmpty())
        return;
    const QString old = rbfText(h, u"F_REASON");
    QString reason = old;
    if (!InputQuery(u"请输入新挂单原因"_s, u"新挂单原因"_s, reason, InputBoxOptions::relabelled()))
        return;
    // An unchanged reason is reported and not sent to the server.
    if (reason == old) {
        MsgBox(u"未修改"_s);
        return;
    }
    MsgBox(m_logic.ModifyHangReason(reason));
    LoadHangRecords(false);
}

void TReceiveBrowseForm::CancelHang()
{
    TClientDataSet& h = m_logic.cdsHangReceives;
    if (!h.Active() || h.IsEmpty())
        return;
    QString reason;
    if (!InputQuery(u"请输入取消理由"_s, u"取消理由"_s, reason, InputBoxOptions::relabelled()))
        return;
    MsgBox(m_logic.CancelHang(reason, gUserName, currentShop()));
    // Reads the records again so that the cancelled one shows its new state and colour.
    LoadHangRecords(false);
}

void TReceiveBrowseForm::ModifyHangWorker()
{
    TClientDataSet& h = m_logic.cdsHangReceives;
    if (!h.Active() || h.IsEmpty())
        return;
    const QString old = rbfText(h, u"F_WORKER");
    QString worker = old;
    if (!InputQuery(u"请输入新挂单人"_s, u"挂单人"_s, worker, InputBoxOptions::relabelled()))
        return;
    // Trimmed before the comparison, so added blanks alone do not count as a change.
    worker = worker.trimmed();
    if (worker == old) {
        MsgBox(u"未修改"_s);
        return;
    }
    TClientDataSet* workers = CdsDSSM ? CdsDSSM->cdsWorker : nullptr;
    const TClientDataSet none;
    const QString refusal =
        TReceiveBrowseLogic::HangWorkerRefusal(worker, workers ? *workers : none);
    if (!refusal.isEmpty()) {
        MsgBox(refusal);
        return;
    }
    MsgBox(m_logic.ModifyHangWorker(worker));
    LoadHangRecords(false);
}

// Finds the bill of the current hang record among the rows of the main grid, makes it current and
// edits it. A bill that the grid does not show, because of a filter or the chosen period, is not
// opened.
void TReceiveBrowseForm::EditHangBill()
{
    TClientDataSet& h = m_logic.cdsHangReceives;
    if (!h.Active() || h.IsEmpty() || !m_logic.cdsReceive.Active())
        return;
    // Moving the main grid's row would otherwise make receiveScrolled reload the hang list whose
    // record is being used.
    FIsLoading = true;
    const QString bill = rbfText(h, u"F_RECEIVEID");
    int row = -1;
    const int column = m_mainGrid->model()->columnOf(u"F_ID"_s);
    for (int r = 0; r < m_mainGrid->model()->rowCount(); ++r)
        if (m_mainGrid->model()->cellText(r, column) == bill)
            row = r;
    if (row >= 0) {
        m_mainGrid->view()->setCurrentIndex(m_mainGrid->model()->index(row, 0));
        EditData();
    }
    FIsLoading = false;
}

// Narrows the bill list to the bills named in the hang list. FIsLoading keeps the row change this
// causes from reloading that hang list in turn.
void TReceiveBrowseForm::FilterHangBills()
{
    FIsLoading = true;
    TReceiveBrowseLogic::ApplyFilter(m_logic.cdsReceive, m_logic.HangBillsFilter());
    applyReceiveFilter();
    FIsLoading = false;
}

void TReceiveBrowseForm::UpdatePersonAmount()
{
    if (!locateCurrentReceive())
        return;
    const QString bill = m_logic.Current(u"F_ID");
    QString amount = m_logic.Current(u"F_AMOUNT");
    if (!InputQuery(u"确定更改【接待单:"_s + bill + u"】的人数吗？"_s, u"更改后的人数:"_s,
                    amount, InputBoxOptions::relabelled()))
        return;
    bool ok = false;
    // Just the success of the conversion counts. A text such as " 12 " passes and is sent as 12,
    // while "abc" or an empty text is refused.
    amount.trimmed().toInt(&ok);
    if (!ok) {
        MsgBox(u"人数输入有误,请检查!"_s);
        return;
    }
    if (m_logic.UpdatePersonAmount(amount.trimmed())) {
        MsgBox(u"更新成功!"_s);
        // A click on a disabled button does nothing, so no second load starts here either.
        bbtnRefresh->click();
    }
}

void TReceiveBrowseForm::CancelReceiveLocking()
{
    if (!locateCurrentReceive())
        return;
    const QString message = TReceiveBrowseLogic::ChangeLocking(
        m_logic.cdsReceive, TReceiveBrowseLogic::Unlock(false, u"解锁成功!"_s, u"解锁失败!"_s),
        currentShop());
    // The locking change works on the data set, so the grid is refreshed before the message box
    // stops the user.
    m_mainGrid->model()->refresh();
    MsgBox(message);
}

void TReceiveBrowseForm::ShowRoomLog()
{
    if (!locateCurrentReceive())
        return;
    TOnlineRoomLogForm form(this);
    const QDateTime at = m_logic.cdsReceive.FieldByName(u"F_DATETIME")->AsDateTime().toDateTime();
    // The period runs from one minute before the bill was opened to the coming midnight. A bill
    // opened on the 3rd at 14:05:00 and looked up on the 4th gives 14:04:00 on the 3rd to 00:00 on
    // the 5th. The fields are filled before exec because showing the log window starts its query.
    form.dtpStartDate->setDateTime(at.addSecs(-60));
    form.dtpEndDate->setDateTime(QDateTime(Clock::currentDate().addDays(1), QTime(0, 0)));
    form.edtReceiveId->setText(m_logic.Current(u"F_ID"));
    form.exec();
}

void TReceiveBrowseForm::keyPressEvent(QKeyEvent* event)
{
    // The shortcuts follow the buttons' enabled state, so rights and view apply to them too. A key
    // whose button is disabled goes on to the base class.
    if (event->key() == Qt::Key_F3 && bbtnEdit->isEnabled()) {
        runGuarded(u"TReceiveBrowseForm.F3"_s, [this] { EditData(); });
        return;
    }
    if (event->key() == Qt::Key_F5 && bbtnCheckOut->isEnabled()) {
        runGuarded(u"TReceiveBrowseForm.F5"_s, [this] { CheckOut(); });
        return;
    }
    TBaseForm::keyPressEvent(event);
}

void TReceiveBrowseForm::closeEvent(QCloseEvent* event)
{
    TBaseForm::closeEvent(event);
}

void TReceiveBrowseForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    // Tested after the base class has handled the show; the box is hidden without the newer
    // checkout, and the focus then stays where it is.
    if (edtFind->isVisible())
        edtFind->setFocus();
}

// Reads what storeSettings wrote, with defaults for a first start: both boxes off, the first tab
// and a panel width of 300. It needs the widgets and grid columns from buildWindow.
void TReceiveBrowseForm::restoreSettings()
{
    const TIniFile ini(rbfIni(u"ReceiveBrowserForm.ini"_s));
    cbShowHangReceive->setChecked(ini.ReadBool(u"cbShowHangReceive"_s, u"Checked"_s, false));
    cbShowNotCheckouted->setChecked(
        ini.ReadBool(u"cbShowNotCheckouted"_s, u"Checked"_s, false));
    pcHang->setCurrentIndex(ini.ReadInteger(u"pcHang"_s, u"ActivePageIndex"_s, 0));
    pnlHangReceive->resize(ini.ReadInteger(u"pnlHangReceive"_s, u"Width"_s, 300),
                           pnlHangReceive->height());
    // Keeps the menu tick in step with the restored box.
    pmmiShowHang->setChecked(cbShowHangReceive->isChecked());
    TGridLayoutIni::LoadIni(*m_mainGrid, rbfIni(u"ReceiveBrowseForm-Main.ini"_s));
    TGridLayoutIni::LoadIni(*m_detailGrid, rbfIni(u"ReceiveBrowseForm-Detail.ini"_s));
    TGridLayoutIni::LoadIni(*m_hangGrid, rbfIni(u"ReceiveBrowseForm-Hang.ini"_s));
}

// Sections and keys must match those in restoreSettings, or a setting falls back to its default at
// the next opening.
void TReceiveBrowseForm::storeSettings()
{
    // The folder may not exist yet on a new station; mkpath creates it and accepts one that is
    // already there.
    QDir().mkpath(stationFolder() + u"/GridIni"_s);
    const TIniFile ini(rbfIni(u"ReceiveBrowserForm.ini"_s));
    ini.WriteBool(u"cbShowHangReceive"_s, u"Checked"_s, cbShowHangReceive->isChecked());
    ini.WriteBool(u"cbShowNotCheckouted"_s, u"Checked"_s, cbShowNotCheckouted->isChecked());
    ini.WriteInteger(u"pcHang"_s, u"ActivePageIndex"_s, pcHang->currentIndex());
    ini.WriteInteger(u"pnlHangReceive"_s, u"Width"_s, pnlHangReceive->width());
    TGridLayoutIni::SaveIni(*m_mainGrid, rbfIni(u"ReceiveBrowseForm-Main.ini"_s));
    TGridLayoutIni::SaveIni(*m_detailGrid, rbfIni(u"ReceiveBrowseForm-Detail.ini"_s));
    TGridLayoutIni::SaveIni(*m_hangGrid, rbfIni(u"ReceiveBrowseForm-Hang.ini"_s));
}

// Fills the room or the hand-tag box and leaves the other one as it is. No search starts here; the
// text takes effect with bbtnSearchClick, which also runs at the end of each load.
void TReceiveBrowseForm::SetTypedTile(bool aIsRoom, const QString& aShowID)
{
    (aIsRoom ? edtRoom : edtHandBrand)->setText(aShowID);
}
