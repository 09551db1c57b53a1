/*
 * Shows one member's data and history: check-outs, consumption, supplements, card changes, coupons
 * and balance log. A number typed in edtID goes through lookUp() and then bbtnRefreshClick(),
 * which picks the local or the online load. The local load reads the member's row at once and
 * starts a background task, whose results come back as messages and reach the datasets through
 * take(); the online load fills them from one JSON reply before it returns. The grids are
 * registered by name in m_grids, and refreshGrid() finds them by their dataset. While a load runs,
 * setLoading() locks the number field and the refresh button, so that two loads don't overlap.
 */
#include "MemberAmplyFrm.h"

#include "MoneyLogTab.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "Kiv.CashBehavior.Print.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "WorkerQueueQueryWidgets.h"
#include "datamodules/BaseDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "grid/cxGridMenuUnt.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace member_amply_frm {

using Columns = QList<std::pair<QString, QString>>;

// Puts widgets into a captioned frame. A single child goes straight into the layout; with more of
// them a splitter is placed between, so the user can move the borders. Layout and splitter take
// the children over as their parent.
QWidget* mafGroup(const QString& aCaption, QWidget* aParent, const QList<QWidget*>& aChildren,
                  Qt::Orientation aSplit = Qt::Vertical)
{
    auto* box = new QGroupBox(aCaption, aParent);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(2, 2, 2, 2);
    if (aChildren.size() == 1) {
        l->addWidget(aChildren.first());
        return box;
    }
    auto* split = new QSplitter(aSplit, box);
    for (QWidget* c : aChildren)
        split->addWidget(c);
    l->addWidget(split);
    return box;
}

// Works like mafGroup() but without frame and caption; the result is meant as the body of a tab,
// which may itself hold several groups.
QWidget* mafPage(QWidget* aParent, const QList<QWidget*>& aParts,
                 Qt::Orientation aSplit = Qt::Vertical)
{
    auto* page = new QWidget(aParent);
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(2, 2, 2, 2);
    if (aParts.size() == 1) {
        l->addWidget(aParts.first());
        return page;
    }
    auto* split = new QSplitter(aSplit, page);
    for (QWidget* p : aParts)
        split->addWidget(p);
    l->addWidget(split);
    return page;
}

} // namespace member_amply_frm

using namespace member_amply_frm;

// The text is static inside the function, so the windows of this class share it for as long as the
// program runs. It is returned by reference because take() assigns to it.
QString& TMemberAmplyForm::LastBalanceText()
{
    static QString text;
    return text;
}

TMemberAmplyForm::TMemberAmplyForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"MemberAmplyForm"_s);
    setWindowTitle(kCaption.toString());
    SetOriginCaption(kCaption.toString());
    auto* root = new QVBoxLayout(this);

    auto* bar = new QHBoxLayout;
    chkStartDate = new QCheckBox(u"日期"_s, this);
    chkStartDate->setChecked(true);
    dtpStartDate = new QDateEdit(this);
    dtpStartDate->setObjectName(u"dtpStartDate"_s);
    dtpStartDate->setCalendarPopup(true);
    dtpStartDate->setDisplayFormat(u"yyyy-MM-dd"_s);
    chkEndDate = new QCheckBox(u"->"_s, this);
    chkEndDate->setChecked(true);
    dtpEndDate = new QDateEdit(this);
    dtpEndDate->setObjectName(u"dtpEndDate"_s);
    dtpEndDate->setCalendarPopup(true);
    dtpEndDate->setDisplayFormat(u"yyyy-MM-dd"_s);
    // An unticked box disables its date, and bounds() then passes no limit on that side.
    connect(chkStartDate, &QCheckBox::toggled, dtpStartDate, &QWidget::setEnabled);
    connect(chkEndDate, &QCheckBox::toggled, dtpEndDate, &QWidget::setEnabled);
    bbtnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    bbntPrint = new QPushButton(u"打印(&P)"_s, this);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);
    for (QWidget* w : QList<QWidget*>{chkStartDate, dtpStartDate, chkEndDate, dtpEndDate,
                                      bbtnRefresh, bbntPrint, bbtnReturn})
        bar->addWidget(w);
    bar->addStretch(1);
    root->addLayout(bar);
    root->addWidget(buildMemberPanel());
    // Creates tslMoneyLog and fills m_grids; the lines below use both, so they cannot move above
    // this call.
    buildTabs();
    root->addWidget(pgcMain, 1);
    resetDates();
    // The balance last loaded here or in another history window.
    tslMoneyLog->SetLastBalance(LastBalanceText());
    // Grids named here get a menu pool, the rest do not. The names have to match those given to
    // addGrid(); one that is not registered yields null and is passed over.
    for (const char16_t* name :
         {u"dbghSupplement", u"dbghConsume", u"dbghArrearage", u"dbghCardChange", u"dbghTimes",
          u"dbghSuplmentTimes", u"cxgrdClientConsumeCaseHistory", u"dbgrdhSMSMonthFee",
          u"DBGridEh1", u"grdStopCard"})
        if (TDataSetGrid* grid = m_grids.value(QString::fromUtf16(name)))
            m_gridMenus.push_back(std::make_unique<TcxGridMenuPool>(grid, true, true));

    connect(bbntPrint, &QPushButton::clicked, this, [this] { bbntPrintClick(); });
    connect(bbtnRefresh, &QPushButton::clicked, this, [this] { bbtnRefreshClick(); });
    connect(bbtnReturn, &QPushButton::clicked, this, [this] { close(); });
    connect(edtID, &QLineEdit::editingFinished, this, [this] { edtIDExit(); });
    // activated fires on a choice by the user and not when lookUp() fills the list from code, so
    // filling it starts no load.
    connect(dblcehClientName, &QComboBox::activated, this, [this] { dblcehClientNameCloseUp(); });
    // Connected after the tabs were added: QTabWidget reports a change of page when its first tab
    // goes in, and pgcMainChange() would then run on a window that is half built.
    connect(pgcMain, &QTabWidget::currentChanged, this, [this](int i) { pgcMainChange(i); });
}

// The grid menus are released here while their grids still exist, since the child widgets are
// destroyed later by the base class. A running load is cancelled and waited for, so that the task
// does not outlive the window that started it.
TMemberAmplyForm::~TMemberAmplyForm()
{
    endWindowParts();
    if (!m_load.isNull()) {
        m_load.cancel();
        m_load.wait();
    }
}

// Runs from closeEvent() and again from the destructor. The second pass finds the menu list
// already empty, so each layout is saved once.
void TMemberAmplyForm::endWindowParts()
{
    m_finger.EndFingerVerify();
    // Each menu saves its grid's layout as it goes.
    m_gridMenus.clear();
}

void TMemberAmplyForm::closeEvent(QCloseEvent* event)
{
    TBaseForm::closeEvent(event);
    // The base class may refuse the close; the window then stays open and still needs its menus
    // and the finger check.
    if (event->isAccepted())
        endWindowParts();
}

// gotoCurrentRow() brings the dataset to the row selected in the grid before F_ID is read. With no
// open check-outs or no current row nothing is printed.
void TMemberAmplyForm::mmiPrintCheckOutClick()
{
    TDataSetGrid* checkOut = m_grids.value(u"dbghCheckOut"_s);
    if (!cdsCheckOut.Active() || !checkOut->gotoCurrentRow())
        return;
    const QString id = cdsCheckOut.FieldByName(u"F_ID")->AsString();
    if (!TCashPrintBehavior::PrintCheckOutByID(id, {}, {}, {}, 1))
        MsgBox(u"补打结账单出错!"_s, MB::ICONINFORMATION);
}

// The dataset belongs to the balance log tab, so this may be called only after buildTabs() has
// created that tab.
TClientDataSet& TMemberAmplyForm::cdsMoneyLog()
{
    return tslMoneyLog->cdsMoneyLog;
}

namespace {
// A caption of blanks counts as none: "  " gives the default, " VIP " gives "VIP".
QString mafRebateCaption(const QString& aShopCaption, const QString& aDefault)
{
    return aShopCaption.trimmed().isEmpty() ? aDefault : aShopCaption.trimmed();
}
} // namespace

// Builds the search field, the hidden list of candidates, the read-only boxes for the member's
// fields, the photo and the red info line. The boxes are laid out from one table, and the ones
// switched off by the shop's settings are never created, so m_memberBoxes holds exactly what the
// panel shows.
QWidget* TMemberAmplyForm::buildMemberPanel()
{
    auto* panel = new QGroupBox(u"会员信息"_s, this);
    auto* g = new QGridLayout(panel);
    edtID = new QLineEdit(panel);
    edtID->setObjectName(u"edtID"_s);
    edtID->setMaxLength(20);
    edtID->setPlaceholderText(u"卡号/姓名/手机"_s);
    dblcehClientName = new QComboBox(panel);
    dblcehClientName->setObjectName(u"dblcehClientName"_s);
    dblcehClientName->setMaxVisibleItems(10);
    dblcehClientName->setMinimumWidth(360);
    dblcehClientName->hide();
    g->addWidget(new QLabel(u"会员卡号"_s, panel), 0, 0);
    g->addWidget(edtID, 0, 1);
    g->addWidget(dblcehClientName, 0, 2, 1, 3);
    const TSystemParameter& sys = gSystemParameter;
    // The application's name decides whether the salon wording and the allergy box appear.
    const bool hair = qApp->applicationName().contains(u"美发"_s);
    // The shop names its rebates and shows only those it uses; the allergy only in salons.
    const QHash<QString, bool> shown{{u"F_CANDEBTMONEY"_s, sys.IsUseCredit},
                                     {u"F_SERVEREBATE"_s, sys.ShowGTServe},
                                     {u"F_SERVEREBATE1"_s, sys.ShowGTServe1},
                                     {u"F_SERVEREBATE2"_s, sys.ShowGTServe2},
                                     {u"F_SERVEREBATE3"_s, sys.ShowGTServe3},
                                     {u"F_GOODSREBATE1"_s, sys.ShowGTGoods1},
                                     {u"F_ANAPHYLAXIS"_s, hair}};
    // The first part of a pair is the dataset field that showMember() looks up later, so a
    // misspelt name would leave its box empty without an error. The order here is the order on the
    // panel.
    const QList<std::pair<QString, QString>> fields{
        {u"F_NAME"_s, u"姓名"_s},
        {u"F_SEX"_s, u"性别"_s},
        {u"F_MOVETEL"_s, u"手机"_s},
        {u"F_STATE"_s, u"状态"_s},
        {u"F_CARDTYPENAME"_s, u"卡类型"_s},
        {u"F_CANCOSTMONEY"_s, u"可消费金额"_s},
        {u"F_REBATE"_s, u"实际折扣"_s},
        {u"F_GOODSREBATE"_s, mafRebateCaption(sys.GTGoods, u"产品折扣"_s)},
        {u"F_GOODSREBATE1"_s, mafRebateCaption(sys.GTGoods1, u"产品折扣1"_s)},
        {u"F_SERVEREBATE"_s, mafRebateCaption(sys.GTServe, u"服务折扣"_s)},
        {u"F_SERVEREBATE1"_s, mafRebateCaption(sys.GTServe1, u"服务折扣1"_s)},
        {u"F_SERVEREBATE2"_s, mafRebateCaption(sys.GTServe2, u"服务折扣2"_s)},
        {u"F_SERVEREBATE3"_s, mafRebateCaption(sys.GTServe3, u"服务折扣3"_s)},
        {u"F_INTEGRAL"_s, u"积分金额"_s},
        {u"F_BORNDATE"_s, u"出生日期"_s},
        {u"F_DATE"_s, u"加入日期"_s},
        {u"F_FIRSTDATE"_s, u"第一次"_s},
        {u"F_LASTDATE"_s, u"上一次"_s},
        {u"F_SUPPLEMENTTOTALMONEY"_s, u"充值总额"_s},
        {u"F_SUPPLEMENTTOTALTIME"_s, u"充值总次数"_s},
        {u"F_CONSUMETOTALMONEY"_s, u"消费总额"_s},
        {u"F_CONSUMETOTALTIME"_s, u"消费总次数"_s},
        {u"F_CREDITMONEY"_s, u"挂账金额"_s},
        {u"F_CANDEBTMONEY"_s, u"信用额度"_s},
        {u"F_WORKERNAME"_s, u"销售人员"_s},
        {u"F_SHOPID"_s, u"店号"_s},
        {u"F_HAIRMASS"_s, hair ? u"发质"_s : u"习惯手法"_s},
        {u"F_ANAPHYLAXIS"_s, u"过敏"_s},
        {u"F_LASTSUPPLEMENTDATETIME"_s, u"最后充值时间"_s},
        {u"F_ADDRESS"_s, u"地址"_s},
    };
    const int perRow = 6;
    int at = 0; // the boxes shown close up
    for (int i = 0; i < fields.size(); ++i) {
        // The credit limit only where the shop works with credit ("lblCredit").
        if (!shown.value(fields[i].first, true))
            continue;
        // Six pairs of label and box make a row, beneath the search row 0. The seventh box shown
        // has at = 6: row 1 + 6 / 6 = 2, label in column 0, box in column 1. Counting at instead
        // of i closes the gaps left by hidden fields.
        const int row = 1 + at / perRow;
        const int column = (at % perRow) * 2;
        ++at;
        auto* box = new QLineEdit(panel);
        box->setReadOnly(true);
        box->setObjectName(u"dbedt"_s + fields[i].first);
        auto* label = new QLabel(fields[i].second, panel);
        label->setObjectName(fields[i].first == u"F_CANDEBTMONEY"_s ? u"lblCredit"_s
                                                                    : u"lbl"_s + fields[i].first);
        g->addWidget(label, row, column);
        g->addWidget(box, row, column + 1);
        m_memberBoxes.insert(fields[i].first, box);
    }
    imgMember = new QLabel(panel);
    imgMember->setObjectName(u"imgMember"_s);
    imgMember->setFixedSize(110, 130);
    imgMember->setFrameShape(QFrame::StyledPanel);
    imgMember->setAlignment(Qt::AlignCenter);
    // The six pairs take columns 0 to 11, so the photo stands in column 12, beside rows 0 to 4.
    g->addWidget(imgMember, 0, 12, 5, 1);
    lblInfo = new QLabel(panel);
    lblInfo->setStyleSheet(u"color: red;"_s);
    lblInfo->hide();
    // Shares row 0 with the search field and the candidate list, which end at column 4; the line
    // begins at column 6 and so covers neither.
    g->addWidget(lblInfo, 0, 6, 1, 4);
    return panel;
}

// Creates a grid on a dataset and registers it in m_grids under aName. Other methods fetch grids
// by that name and refreshGrid() walks through the register, so a grid created elsewhere has to be
// entered by hand. Names must be unique, because a second grid with the same name would replace
// the first one's entry.
TDataSetGrid* TMemberAmplyForm::addGrid(const QString& aName, TClientDataSet* aDataSet,
                                        const Columns& aColumns,
                                        const QList<std::tuple<QString, int, QString>>& aFooters)
{
    auto* grid = new TDataSetGrid(aDataSet, this);
    grid->setObjectName(aName);
    // Widths from the first rows: a long history must not hold the window measuring all.
    grid->view()->verticalHeader()->setResizeContentsPrecision(40);
    grid->view()->horizontalHeader()->setResizeContentsPrecision(40);
    QList<TGridColumn> columns;
    for (const auto& [field, caption] : aColumns)
        columns << TGridColumn{field, caption};
    grid->model()->setColumns(columns);
    QList<TGridFooter> footers;
    // The kind travels as a plain int in the tuple and becomes the enum again here, so callers
    // have to pass values of TGridFooter::Kind.
    for (const auto& [field, kind, format] : aFooters)
        footers << TGridFooter{field, TGridFooter::Kind(kind), format};
    grid->model()->setFooters(footers);
    grid->updateStrips();
    m_grids.insert(aName, grid);
    return grid;
}

// Creates the grids and tabs in display order and wires the check-out grid to its detail grid. The
// datasets are still without rows; the loads fill them later and refresh the grids through their
// dataset.
void TMemberAmplyForm::buildTabs()
{
    constexpr int C = TGridFooter::Count;
    constexpr int S = TGridFooter::Sum;
    pgcMain = new QTabWidget(this);
    pgcMain->setObjectName(u"pgcMain"_s);

    TDataSetGrid* checkOut = addGrid(u"dbghCheckOut"_s, &cdsCheckOut,
                                     {{u"F_ID"_s, u"结帐单号"_s},
                                      {u"F_DATETIME"_s, u"结帐时间"_s},
                                      {u"F_CONSUME"_s, u"总消费"_s},
                                      {u"F_EARNEST"_s, u"定金"_s},
                                      {u"F_REBATE"_s, u"折扣"_s},
                                      {u"F_REBATEMONEY"_s, u"折扣金额"_s},
                                      {u"F_ODDMENT"_s, u"零头"_s},
                                      {u"F_TICKET"_s, u"消费券"_s},
                                      {u"F_GATHERINGSUM"_s, u"应收"_s},
                                      {u"F_GATHERING"_s, u"实收"_s},
                                      {u"F_CLIENTCANCOSTMONEY"_s, u"余额"_s},
                                      {u"F_TYPE"_s, u"结帐类型"_s},
                                      {u"F_INTEGRAL"_s, u"积分"_s},
                                      {u"F_INTRODUCERID"_s, u"推荐人"_s},
                                      {u"F_INTRODUCERINTEGRAL"_s, u"推荐人积分"_s},
                                      {u"F_HANDWORKID"_s, u"手工单号"_s},
                                      {u"F_EFFECT"_s, u"反馈意见"_s},
                                      {u"F_REMARK"_s, u"备注"_s},
                                      {u"F_SHOPID"_s, u"店号"_s},
                                      {u"F_USERID"_s, u"操作员"_s}},
                                     {{u"F_ID"_s, C, u"合计:0"_s},
                                      {u"F_CONSUME"_s, S, u"0.00"_s},
                                      {u"F_EARNEST"_s, S, u"0.00"_s},
                                      {u"F_REBATEMONEY"_s, S, u"0.00"_s},
                                      {u"F_ODDMENT"_s, S, u"0.00"_s},
                                      {u"F_TICKET"_s, S, u"0.00"_s},
                                      {u"F_GATHERING"_s, S, u"0.00"_s},
                                      {u"F_GATHERINGSUM"_s, S, u"0.00"_s},
                                      {u"F_INTRODUCERINTEGRAL"_s, S, u"0.00"_s}});
    checkOut->setToolTip(u"消费历程"_s);
    TDataSetGrid* consume = addGrid(u"dbghConsume"_s, &cdsVConsume,
                                    {{u"F_DATETIME"_s, u"时间"_s},
                                     {u"F_GOODSID"_s, u"项目编号"_s},
                                     {u"F_GOODSNAME"_s, u"项目名称"_s},
                                     {u"F_OLDPRICE"_s, u"原价"_s},
                                     {u"F_PRICE"_s, u"单价"_s},
                                     {u"F_AMOUNT"_s, u"数量"_s},
                                     {u"F_SUM"_s, u"金额"_s},
                                     {u"F_REBATE"_s, u"折扣"_s},
                                     {u"F_ISPRESENT"_s, u"赠送"_s},
                                     {u"F_ISTIME"_s, u"按次"_s},
                                     {u"F_HANDBRANDID"_s, u"手牌"_s},
                                     {u"F_ROOMID"_s, u"房间"_s},
                                     {u"F_WORKERDEDUCT"_s, u"工作人员"_s},
                                     {u"F_REMARK"_s, u"备注"_s}},
                                    {{u"F_GOODSNAME"_s, C, u"数量:0"_s}});
    consume->setToolTip(u"消费明细"_s);
    TDataSetGrid* supplement = addGrid(u"dbghSupplement"_s, &cdsVSupplement,
                                       {{u"F_ID"_s, u"充值单号"_s},
                                        {u"F_DATETIME"_s, u"充值时间"_s},
                                        {u"F_MONEY"_s, u"金额"_s},
                                        {u"F_TYPE"_s, u"付款方式"_s},
                                        {u"F_CANCOSTMONEY"_s, u"可消费金额"_s},
                                        {u"F_CLIENTCANCOSTMONEY"_s, u"充值后余额"_s},
                                        {u"F_WORKERDEDUCT"_s, u"销售人员"_s},
                                        {u"F_INTEGRAL"_s, u"积分"_s},
                                        {u"F_REMARK"_s, u"备注"_s},
                                        {u"F_SHOPID"_s, u"店号"_s},
                                        {u"F_USERID"_s, u"操作员"_s}},
                                       {{u"F_ID"_s, C, u"合计:0"_s},
                                        {u"F_MONEY"_s, S, u"0.00"_s},
                                        {u"F_CANCOSTMONEY"_s, S, u"0.00"_s}});
    supplement->setToolTip(u"充值记录"_s);
    pgcMain->addTab(mafPage(pgcMain, {mafGroup(u"结账信息"_s, this, {checkOut, consume}),
                                      mafGroup(u"充值记录"_s, this, {supplement})}),
                    u"充值消费"_s);

    // This page is kept in a member because it is recognised by its pointer: pgcMainChange() gives
    // it its own dates and load, and its tab is shown or hidden below. Moving the tab therefore
    // breaks nothing.
    tsConsumeDetail = mafPage(pgcMain, {addGrid(u"cxGrid2"_s, &cdsConsume,
                                                {{u"F_CHECKOUTID"_s, u"结账单号"_s},
                                                 {u"F_GOODSID"_s, u"项目编号"_s},
                                                 {u"F_GOODSNAME"_s, u"项目名称"_s},
                                                 {u"F_PRICE"_s, u"单价"_s},
                                                 {u"F_AMOUNT"_s, u"数量"_s},
                                                 {u"F_RECEIVABLESUM"_s, u"应收金额"_s},
                                                 {u"F_TICKETMONEY"_s, u"券金额"_s},
                                                 {u"F_PayMoney"_s, u"实收金额"_s},
                                                 {u"F_GATHERINGSUM"_s, u"金额"_s},
                                                 {u"F_ExpenseCardID"_s, u"消费卡"_s},
                                                 {u"F_ExpenseCardCode"_s, u"唯一码"_s},
                                                 {u"F_WORKERDEDUCT"_s, u"工作人员"_s}},
                                                {{u"F_GATHERINGSUM"_s, S, u"合计:0"_s},
                                                 {u"F_TICKETMONEY"_s, S, u"0.00"_s},
                                                 {u"F_PayMoney"_s, S, u"0.00"_s}})});
    pgcMain->addTab(tsConsumeDetail, u"消费明细"_s);

    TDataSetGrid* arrearage = addGrid(u"dbghArrearage"_s, &cdsArrearage,
                                      {{u"F_ID"_s, u"编号"_s},
                                       {u"F_TYPE"_s, u"类型"_s},
                                       {u"F_DATE"_s, u"日期"_s},
                                       {u"F_MONEY"_s, u"金额"_s},
                                       {u"F_ARREARAGEMONEY"_s, u"欠款金额"_s},
                                       {u"F_State"_s, u"状态"_s},
                                       {u"F_BACKID"_s, u"欠款编号"_s},
                                       {u"F_SUPPLEMENTID"_s, u"充值编号"_s},
                                       {u"F_BACKDATE"_s, u"还款日期"_s},
                                       {u"F_USERNAME"_s, u"操作员"_s},
                                       {u"F_REMARK"_s, u"备注"_s}});
    const Columns timeColumns{{u"F_GOODSID"_s, u"项目编号"_s}, {u"F_GOODSNAME"_s, u"项目名称"_s},
                              {u"F_PRICE"_s, u"单价"_s},       {u"F_AMOUNT"_s, u"剩余次数"_s},
                              {u"F_STATE"_s, u"状态"_s},       {u"F_REMARK"_s, u"备注"_s}};
    // Used for both grids of this group, so both column lists need F_PRICE and F_AMOUNT.
    const QList<std::tuple<QString, int, QString>> timeFooters{{u"F_PRICE"_s, S, u"0.00"_s},
                                                               {u"F_AMOUNT"_s, S, u"0"_s}};
    TDataSetGrid* times = addGrid(u"dbghTimes"_s, &cdsVMemberByTime, timeColumns, timeFooters);
    times->setToolTip(u"项目剩余次数"_s);
    TDataSetGrid* supplementTimes = addGrid(u"dbghSuplmentTimes"_s, &cdsVSupplementByTime,
                                            {{u"F_SUPPLEMENTID"_s, u"充值单号"_s},
                                             {u"F_DATETIME"_s, u"时间"_s},
                                             {u"F_GOODSID"_s, u"项目编号"_s},
                                             {u"F_GOODSNAME"_s, u"项目名称"_s},
                                             {u"F_PRICE"_s, u"单价"_s},
                                             {u"F_AMOUNT"_s, u"充值次数"_s},
                                             {u"F_REMARK"_s, u"备注"_s}},
                                            timeFooters);
    supplementTimes->setToolTip(u"充值次卡明细"_s);
    TDataSetGrid* cardChange = addGrid(u"dbghCardChange"_s, &cdsCardChangeLog,
                                       {{u"F_AUTOID"_s, u"编号"_s},
                                        {u"F_CLIENTID"_s, u"卡号"_s},
                                        {u"F_NEWCLIENTID"_s, u"新卡号"_s},
                                        {u"F_DATETIME"_s, u"时间"_s},
                                        {u"F_TYPE"_s, u"操作"_s},
                                        {u"F_MONEY"_s, u"金额"_s},
                                        {u"F_USERID"_s, u"操作员"_s},
                                        {u"F_REMARK"_s, u"备注"_s}});
    TDataSetGrid* stopCard = addGrid(u"grdStopCard"_s, &cdsClientStateChangeLog,
                                     {{u"F_DATETIME"_s, u"操作时间"_s},
                                      {u"F_CONTENT"_s, u"操作内容"_s},
                                      {u"F_USERID"_s, u"操作员"_s},
                                      {u"F_SHOPID"_s, u"店号"_s}},
                                     {{u"F_DATETIME"_s, C, u"数量:0"_s}});
    pgcMain->addTab(
        mafPage(pgcMain, {mafGroup(u"欠还款记录"_s, this, {arrearage}),
                          mafGroup(u"次卡记录"_s, this, {times, supplementTimes}, Qt::Horizontal),
                          mafGroup(u"转卡/换卡记录"_s, this, {cardChange}),
                          mafGroup(u"停卡记录"_s, this, {stopCard})}),
        u"卡记录"_s);

    pgcMain->addTab(
        mafPage(pgcMain, {addGrid(u"cxgrdClientConsumeCaseHistory"_s, &cdsVConsumeCaseHistoryCourse,
                                  {{u"F_DATETIME"_s, u"时间"_s},
                                   {u"F_GOODNAME"_s, u"项目"_s},
                                   {u"F_WORKERDEDUCT"_s, u"职员"_s},
                                   {u"F_BODYPARTS"_s, u"部位"_s},
                                   {u"F_ACUPUNCTUREPOINT"_s, u"穴道"_s},
                                   {u"F_MERIDIAN"_s, u"经络"_s},
                                   {u"F_MASTERPOINT"_s, u"主穴"_s},
                                   {u"F_COSTARPOINT"_s, u"配穴"_s},
                                   {u"F_ADJUSTPOINT"_s, u"调节穴"_s},
                                   {u"F_HEALTHSOUPS"_s, u"养生汤"_s},
                                   {u"F_USERNAME"_s, u"登记人"_s}})}),
        u"理疗历程"_s);

    TDataSetGrid* integral = addGrid(u"DBGridEh1"_s, &cdsVIntegralChange,
                                     {{u"F_DATE"_s, u"日期"_s},
                                      {u"F_CHANGEMODE"_s, u"兑换方式"_s},
                                      {u"F_INTEGRAL"_s, u"积分"_s},
                                      {u"F_CHANGEMONEY"_s, u"兑换金额"_s},
                                      {u"F_CLIENTINTEGRAL"_s, u"剩余积分"_s},
                                      {u"F_USERNAME"_s, u"操作员"_s},
                                      {u"F_SHOPID"_s, u"分店"_s},
                                      {u"F_REMARK"_s, u"备注"_s}},
                                     {{u"F_DATE"_s, C, u"数量:0"_s}});
    TDataSetGrid* smsFee =
        addGrid(u"dbgrdhSMSMonthFee"_s, &cdsVSMSMonthFee,
                {{u"F_CLIENTID"_s, u"卡号"_s},
                 {u"F_NAME"_s, u"姓名"_s},
                 {u"f_movetel"_s, u"手机号"_s},
                 {u"F_FEE"_s, u"短信月费金额"_s},
                 {u"F_DATETIME"_s, u"扣费日期"_s},
                 {u"F_CANCOSTMONEY"_s, u"余额"_s},
                 {u"F_USERID"_s, u"操作员"_s},
                 {u"F_REMARK"_s, u"备注"_s}},
                {{u"F_CLIENTID"_s, C, u"数量:0"_s}, {u"F_FEE"_s, S, u"合计:0.00"_s}});
    pgcMain->addTab(mafPage(pgcMain, {mafGroup(u"积分兑换记录"_s, this, {integral}),
                                      mafGroup(u"短信月费扣除记录"_s, this, {smsFee})}),
                    u"其他"_s);

    tslMoneyLog = new TMoneyLogTab(pgcMain);
    // This grid is built by the tab itself and not by addGrid(), so it is registered here by hand;
    // otherwise refreshGrid() would not find it. The two lines below give it the same limit on
    // measuring that addGrid() sets.
    m_grids.insert(u"dbgrdMoneyLog"_s, tslMoneyLog->dbgrdMoneyLog);
    tslMoneyLog->dbgrdMoneyLog->view()->verticalHeader()->setResizeContentsPrecision(40);
    tslMoneyLog->dbgrdMoneyLog->view()->horizontalHeader()->setResizeContentsPrecision(40);
    pgcMain->addTab(tslMoneyLog, u"余额日志"_s);

    pgcMain->addTab(mafPage(pgcMain, {addGrid(u"cxGrid1"_s, &cdsVCredit,
                                              {{u"F_CHECKOUTID"_s, u"结账单号"_s},
                                               {u"F_CREDITMONEY"_s, u"挂账金额"_s},
                                               {u"F_CREDITDATE"_s, u"挂账日期"_s},
                                               {u"F_CLEARCREDITDATE"_s, u"还账日期"_s},
                                               {u"F_TYPE"_s, u"还款类型"_s},
                                               {u"F_USERID"_s, u"操作员"_s},
                                               {u"F_SHOPID"_s, u"店号"_s}},
                                              {{u"F_CHECKOUTID"_s, C, u"合计：0"_s},
                                               {u"F_CREDITMONEY"_s, S, u"0.00"_s}})}),
                    u"挂账和还账"_s);

    const QList<std::tuple<QString, int, QString>> amountSum{{u"F_AMOUNT"_s, S, u"0"_s}};
    TDataSetGrid* ticketSupplement = addGrid(u"cxgrdSupplementTicket"_s, &cdsVSupplementTicket,
                                             {{u"F_SUPPLEMENTID"_s, u"充值编号"_s},
                                              {u"F_TYPEID"_s, u"券类型编号"_s},
                                              {u"F_TYPENAME"_s, u"券类型"_s},
                                              {u"F_AMOUNT"_s, u"数量"_s},
                                              {u"F_ENDDATE"_s, u"截止日期"_s}},
                                             amountSum);
    ticketSupplement->setToolTip(u"充值套票券明细"_s);
    TDataSetGrid* ticketLeft = addGrid(u"cxgrdClientTicket"_s, &cdsVClientByTicket,
                                       {{u"F_TYPEID"_s, u"券类型编号"_s},
                                        {u"F_TYPENAME"_s, u"券类型"_s},
                                        {u"F_AMOUNT"_s, u"剩余数量"_s},
                                        {u"F_ENDDATE"_s, u"截止日期"_s},
                                        {u"F_CALSTATE"_s, u"状态"_s}},
                                       amountSum);
    ticketLeft->setToolTip(u"会员套票券剩余次数"_s);
    TDataSetGrid* tickets = addGrid(u"cxgrdTicket"_s, &cdsTicket,
                                    {{u"F_SNID"_s, u"消费券号"_s},
                                     {u"F_TYPENAME"_s, u"券类型"_s},
                                     {u"F_MONEY"_s, u"金额"_s},
                                     {u"F_REBATE"_s, u"折扣%"_s},
                                     {u"F_FACTORTYPE"_s, u"使用方式"_s},
                                     {u"F_CALSTATE"_s, u"状态"_s},
                                     {u"F_SENDDATE"_s, u"发放日期"_s},
                                     {u"F_CHECKOUTID"_s, u"结账单号"_s},
                                     {u"F_CHECKOUTTIME"_s, u"使用时间"_s},
                                     {u"F_ENDDATE"_s, u"截止日期"_s},
                                     {u"F_PackageTicketIssuingID"_s, u"是否套票券"_s},
                                     {u"F_IsECoupon"_s, u"团购券"_s},
                                     {u"F_BUYERPAYMONEY"_s, u"买家实付"_s},
                                     {u"F_ClientPromotionID"_s, u"促销方案"_s},
                                     {u"F_GOODSNAME"_s, u"项目"_s},
                                     {u"F_REMARK"_s, u"备注"_s}},
                                    {{u"F_MONEY"_s, S, u"0.00"_s},
                                     {u"F_SNID"_s, C, u"0"_s},
                                     {u"F_IsECoupon"_s, S, u"0"_s},
                                     {u"F_BUYERPAYMONEY"_s, S, u"0.00"_s}});
    pgcMain->addTab(mafPage(pgcMain, {mafGroup(u"套票充值"_s, this, {ticketSupplement}),
                                      mafGroup(u"套票剩余次数"_s, this, {ticketLeft}),
                                      mafGroup(u"套票消费"_s, this, {tickets})}),
                    u"套票券"_s);

    // The tab is hidden and not removed, so the other tabs keep their positions. The setting is
    // the one under which loadLocal() fills this page.
    pgcMain->setTabVisible(pgcMain->indexOf(tsConsumeDetail),
                           gShopWorkerQueueParameter.IsUseVODMode);

    pmMain = new QMenu(this);
    pmMain->addAction(u"结账单补打"_s, this, [this] { mmiPrintCheckOutClick(); });
    checkOut->setPopupMenu(pmMain);
    // Bound to the selection model the view has now; if the view were given another model later,
    // the connection would have to be made again.
    connect(checkOut->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showConsumeOfCheckOut(); });
}

// Sets the span to the last six months up to today. addMonths() stays within the target month: on
// 31 August 2023 the start is 28 February 2023.
void TMemberAmplyForm::resetDates()
{
    const QDate today = Clock::currentDateTime().date();
    dtpStartDate->setDate(today.addMonths(-6));
    dtpEndDate->setDate(today);
}

// Turns the two boxes into optional dates; an unticked box becomes nullopt, meaning no limit given
// on that side. Today's date goes along for the logic to work with. Callers take the bounds once
// per load, so its queries share one span.
TMemberAmplyBounds TMemberAmplyForm::bounds() const
{
    return TMemberAmplyLogic::Bounds(
        chkStartDate->isChecked() ? std::optional<QDate>(dtpStartDate->date()) : std::nullopt,
        chkEndDate->isChecked() ? std::optional<QDate>(dtpEndDate->date()) : std::nullopt,
        Clock::currentDateTime().date());
}

// The right is checked before the window is built, so a refused user causes no loading. The form
// lives on the stack, and exec() returns when it is closed.
void TMemberAmplyForm::ShowMemberAmply(QWidget* aOwner)
{
    if (!CheckRightShowMessage(6))
        return;
    TMemberAmplyForm form(aOwner);
    form.setWindowState(Qt::WindowMaximized);
    form.exec();
}

// Loads before exec(), so showEvent() finds the number filled in, puts the focus on the tabs and
// starts no finger search. lookUp() is bypassed here: aClientID has to be the member's number and
// not a name or a phone.
void TMemberAmplyForm::ShowMemberAmplyOf(QWidget* aOwner, const QString& aClientID)
{
    if (!CheckRightShowMessage(6))
        return;
    TMemberAmplyForm form(aOwner);
    form.edtID->setText(aClientID);
    form.bbtnRefreshClick();
    form.setWindowState(Qt::WindowMaximized);
    form.exec();
}

// The dates are set before the load because it reads them through bounds(). An invalid date leaves
// the default of that side, so passing just aEnd keeps the start of six months ago.
void TMemberAmplyForm::ShowMemberAmplyOf(QWidget* aOwner, const QString& aClientID,
                                         const QDate& aStart, const QDate& aEnd)
{
    if (!CheckRightShowMessage(6))
        return;
    TMemberAmplyForm form(aOwner);
    form.edtID->setText(aClientID);
    if (aStart.isValid())
        form.dtpStartDate->setDate(aStart);
    if (aEnd.isValid())
        form.dtpEndDate->setDate(aEnd);
    form.bbtnRefreshClick();
    form.setWindowState(Qt::WindowMaximized);
    form.exec();
}

// Starts the load from the source the shop has configured. In the local case the call returns
// while the background task may still be running; the online case has filled its datasets by then.
void TMemberAmplyForm::bbtnRefreshClick()
{
    if (gShopWorkerQueueParameter.EnableOnlineMemberService)
        loadOnline();
    else
        loadLocal();
    // Filters left on these two sets by the former member are dropped. Once check-outs arrive
    // through take(), the consumption is narrowed again to the current one.
    for (TClientDataSet* ds : {&cdsVConsume, &cdsVSupplementByTime}) {
        ds->SetFilter(QString());
        ds->SetFiltered(false);
    }
}

// Turns what was typed into one member number. True means that exactly one member was found and
// edtID now holds the number; the caller may then load. With several matches the candidates are
// offered and the answer is false, because the load has to wait for the user's choice. An
// exception ends in a message and false.
bool TMemberAmplyForm::lookUp()
{
    TMemberAmplyLogic::TLookup found;
    try {
        found = gShopWorkerQueueParameter.EnableOnlineMemberService
                    ? TMemberAmplyLogic::LookUpOnline(edtID->text())
                    : TMemberAmplyLogic::LookUp(edtID->text(), HasRight(111), gShopID);
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
        return false;
    }
    if (found.ClearBox)
        edtID->clear();
    if (!found.Message.isEmpty())
        MsgBox(found.Message, MB::ICONINFORMATION);
    switch (found.Kind) {
    case TMemberAmplyLogic::TFound::Found:
        edtID->setText(found.ClientID);
        return true;
    case TMemberAmplyLogic::TFound::Several: {
        cdsClient.Close();
        cdsClient.SetData(found.Candidates);
        dblcehClientName->clear();
        for (cdsClient.First(); !cdsClient.Eof(); cdsClient.Next()) {
            QStringList parts;
            // The entry's text is joined from the fields the result really has; FindField() gives
            // null for a missing one, which is skipped. Thus local and online answers with
            // different columns both work.
            for (const char16_t* f :
                 {u"F_ID", u"F_NAME", u"F_CANCOSTMONEY", u"F_MOVETEL", u"F_TELEPHONE", u"F_SHOPID"})
                if (const TField* field = cdsClient.FindField(f))
                    parts << field->AsString();
            // The number is stored as the item's data, and dblcehClientNameCloseUp() reads it from
            // there, so the visible text can change freely.
            dblcehClientName->addItem(parts.join(u"  "_s),
                                      cdsClient.FieldByName(u"F_ID")->AsString());
        }
        dblcehClientName->show();
        // Focus and popup need a window on the screen; before that, the filled list is merely made
        // ready.
        if (isVisible()) {
            dblcehClientName->setFocus();
            dblcehClientName->showPopup();
        }
        return false;
    }
    case TMemberAmplyLogic::TFound::NotFound:
        break;
    }
    // The field is emptied for another try only while this window is active and no candidate list
    // is open, so that neither another window loses the focus nor a pending choice its text.
    if (isActiveWindow() && !dblcehClientName->isVisible()) {
        edtID->clear();
        edtID->setFocus();
    }
    return false;
}

// Runs whenever editing of the number ends, which also happens when the field merely loses the
// focus. An empty field or a running load is therefore ignored; without the second test, locking
// the field for a load could start another lookup.
void TMemberAmplyForm::edtIDExit()
{
    if (edtID->text().trimmed().isEmpty() || !bbtnRefresh->isEnabled() || m_loading)
        return;
    // Someone who leaves the field by the return button wants to close the window, not to search.
    if (bbtnReturn->hasFocus())
        return;
    if (lookUp())
        bbtnRefreshClick();
}

void TMemberAmplyForm::dblcehClientNameCloseUp()
{
    const QString id = dblcehClientName->currentData().toString();
    // Hidden before the lookup, because lookUp() takes a visible list as a choice still pending
    // and would then keep an unknown number in the field.
    dblcehClientName->hide();
    if (id.isEmpty())
        return;
    edtID->setText(id);
    // The chosen number takes the same path as a typed one, so it is looked up again and loaded
    // when found.
    edtIDExit();
}

// The expense card page has its own short span and is loaded as soon as it is opened; a change to
// another page puts the six months back. Dates set by hand thus hold until the page changes. The
// other pages are not reloaded here: the new dates count from the next refresh.
void TMemberAmplyForm::pgcMainChange(int aIndex)
{
    if (pgcMain->widget(aIndex) != tsConsumeDetail) {
        resetDates();
        return;
    }
    if (edtID->text().isEmpty())
        return;
    const QDate today = Clock::currentDateTime().date();
    // Yesterday to today: on 10 May the span runs from 9 to 10 May. With no member entered the
    // method has already returned and the dates stay as they were.
    dtpStartDate->setDate(today.addDays(-1));
    dtpEndDate->setDate(today);
    const TMemberAmplyBounds b = bounds();
    FStartDateTime = b.Start;
    FEndDateTime = b.End;
    try {
        TMemberAmplyLogic::LoadExpenseCardConsume(edtID->text(), b, cdsConsume, cdsConsumeWorker);
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
    }
    refreshGrid(&cdsConsume);
}

// Copies the member's row into the boxes by field name. Without a row, or for a field the row
// lacks, the box is emptied, so nothing of the former member remains; the loads call this for an
// unknown number too.
void TMemberAmplyForm::showMember()
{
    for (auto it = m_memberBoxes.begin(); it != m_memberBoxes.end(); ++it) {
        const TField* f =
            cdsVClient.Active() && !cdsVClient.IsEmpty() ? cdsVClient.FindField(it.key()) : nullptr;
        it.value()->setText(f ? f->DisplayText() : QString());
        // setText() leaves the cursor at the end, which would show the tail of a long address;
        // position 0 shows its beginning.
        it.value()->setCursorPosition(0);
    }
}

void TMemberAmplyForm::loadMemberPhoto()
{
    // Cleared before the early returns below, so a member without a picture does not show the
    // previous member's.
    imgMember->clear();
    const TField* path = cdsVClient.FindField(u"F_PHOTOPATH");
    const TField* name = cdsVClient.FindField(u"F_NAME");
    if (gSystemParameter.LocalPhotoPath.trimmed().isEmpty())
        return;
    QString file;
    try {
        file =
            TMemberAmplyLogic::MemberPhotoFile(edtID->text(), name ? name->AsString() : QString(),
                                               path ? path->AsString() : QString());
    } catch (const std::exception& e) {
        // No picture: the history shows without it.
        LogInfo(u"TMemberAmplyForm.LoadMemberPhoto - "_s + exceptionMessage(e));
        return;
    }
    QPixmap picture;
    if (!file.isEmpty() && picture.load(file))
        imgMember->setPixmap(
            picture.scaled(imgMember->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TMemberAmplyForm::setLoading(bool aOn)
{
    // Set before the field is disabled: disabling can take the focus away and so end the editing,
    // and edtIDExit() must already see the load as running.
    m_loading = aOn;
    edtID->setEnabled(!aOn);
    bbtnRefresh->setEnabled(!aOn);
}

// Loads from the shop's own database in two stages. The member's row, the info line and the photo
// are read right here, so the panel is filled at once; the history is left to a background task.
// An unknown number empties the panel, tells the user and starts no task.
void TMemberAmplyForm::loadLocal()
{
    const QString id = edtID->text().trimmed();
    if (id.isEmpty())
        return;
    const TMemberAmplyBounds b = bounds();
    FStartDateTime = b.Start;
    FEndDateTime = b.End;
    cdsVClient.Close();
    cdsVClient.SetData(TMemberAmplyLogic::MemberRow(id));
    if (!cdsVClient.Active() || cdsVClient.IsEmpty()) {
        showMember();
        MsgBox(u"您输入的会员不存在，请检查！"_s, MB::ICONINFORMATION);
        edtID->setFocus();
        return;
    }
    const QString memberID = cdsVClient.FieldByName(u"F_ID")->AsString();
    // The row may be found under a number written differently from the stored one. From here on
    // the stored number is used, and the field shows it as well.
    if (memberID != id)
        edtID->setText(memberID);
    showMember();
    // Hidden first, so that the line of a former member goes away even when the shop does not use
    // this mode.
    lblInfo->hide();
    if (gShopWorkerQueueParameter.IsUseVODMode) {
        const TField* balance = cdsVClient.FindField(u"F_CANCOSTMONEY");
        // A row without a balance field counts as a balance of zero. An empty answer keeps the
        // line hidden.
        const QString info = TMemberAmplyLogic::ExpenseCardInfo(
            memberID, balance ? balance->AsCurrency() : Currency());
        lblInfo->setText(info);
        lblInfo->setVisible(!info.isEmpty());
    }
    tslMoneyLog->SetClientID(memberID);
    loadMemberPhoto();
    // Locks the field before the task starts, so its closing message can't arrive ahead of the
    // lock and leave the window locked. The lock is lifted by the Finish message or by the end of
    // the task.
    setLoading(true);
    // m_load identifies the running load: messages of a task that is not this one are dropped, so
    // a new load silences an older one.
    m_load = RunBaseTask(TMemberAmplyLogic::kTaskName.toString(),
                         TMemberAmplyLogic::TaskParams(b, memberID, gShopID),
                         &TMemberAmplyLogic::LoadHistoryTask);
    if (gShopWorkerQueueParameter.IsUseVODMode) {
        // This set is read directly and not by the task, so the call returns after its rows are in
        // place.
        TMemberAmplyLogic::LoadExpenseCardConsume(memberID, b, cdsConsume, cdsConsumeWorker);
        refreshGrid(&cdsConsume);
    }
}

// Loads from the online member service and waits for it: when the method returns, the answers have
// been put into the datasets and the lock is gone. No background task runs here, so m_load and the
// task messages play no part.
void TMemberAmplyForm::loadOnline()
{
    const QString id = edtID->text().trimmed();
    if (id.isEmpty())
        return;
    const TMemberAmplyBounds b = bounds();
    FStartDateTime = b.Start;
    FEndDateTime = b.End;
    try {
        TMemberAmplyLogic::FillFromJson(cdsVClient, TMemberAmplyLogic::OnlineMemberRow(id));
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
        return;
    }
    if (cdsVClient.IsEmpty()) {
        showMember();
        MsgBox(u"您输入的会员不存在，请检查！"_s, MB::ICONINFORMATION);
        edtID->setFocus();
        return;
    }
    const QString memberID = cdsVClient.FieldByName(u"F_ID")->AsString();
    // An answer without a number keeps the typed one, because the calls below take the number from
    // the field.
    if (!memberID.isEmpty() && memberID != id)
        edtID->setText(memberID);
    showMember();
    tslMoneyLog->SetClientID(edtID->text());
    setLoading(true);
    DataLoadShow();
    // Exceptions are caught inside, so that DataLoadHide() and the unlocking after the block are
    // reached; a return within the block would leave the window locked.
    try {
        const QJsonObject reply = TMemberAmplyLogic::OnlineHistory(edtID->text(), gShopID, b);
        for (const auto& [key, message] : TMemberAmplyLogic::OnlineKeys()) {
            // A key missing from the reply gives an empty array and not an error, so the set is
            // filled from no rows.
            const QJsonArray rows = reply.value(key).toArray();
            if (message == MemberAmplyMsg::MoneyLog) {
                // The footer keeps the balance of the last local load.
                TMemberAmplyLogic::FillFromJson(cdsMoneyLog(), rows);
                // The log is worked out after filling and before its grid is refreshed, so the
                // grid shows the finished rows.
                MoneyLog::WorkOut(cdsMoneyLog());
                tslMoneyLog->SetLastBalance(LastBalanceText());
                refreshGrid(&cdsMoneyLog());
                continue;
            }
            // Stays null for a message that has no dataset in this switch; such a key is passed
            // over below. A new online key therefore needs its own case here.
            TClientDataSet* target = nullptr;
            switch (message) {
            case MemberAmplyMsg::Consumes:
                target = &cdsVConsume;
                break;
            case MemberAmplyMsg::MemberByTime:
                target = &cdsVMemberByTime;
                break;
            case MemberAmplyMsg::StateLog:
                target = &cdsClientStateChangeLog;
                break;
            case MemberAmplyMsg::Supplements:
                target = &cdsVSupplement;
                break;
            case MemberAmplyMsg::SupplementByTime:
                target = &cdsVSupplementByTime;
                break;
            case MemberAmplyMsg::CheckOuts:
                target = &cdsCheckOut;
                break;
            case MemberAmplyMsg::Arrearages:
                target = &cdsArrearage;
                break;
            case MemberAmplyMsg::CardChanges:
                target = &cdsCardChangeLog;
                break;
            case MemberAmplyMsg::IntegralChanges:
                target = &cdsVIntegralChange;
                break;
            case MemberAmplyMsg::Credits:
                target = &cdsVCredit;
                break;
            default:
                break;
            }
            if (target) {
                TMemberAmplyLogic::FillFromJson(*target, rows);
                refreshGrid(target);
            }
        }
        // These two sets are not part of the reply; they have their own calls and go through
        // take() like the results of the task. If one fails, the sets already filled keep their
        // rows.
        take(MemberAmplyMsg::SMSMonthFee, TMemberAmplyLogic::SMSMonthFee(b, edtID->text()));
        take(MemberAmplyMsg::CaseHistory, TMemberAmplyLogic::CaseHistory(edtID->text(), gShopID));
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
    }
    DataLoadHide();
    setLoading(false);
}

// Finds the grids by the dataset they show, so callers need not know their names. The model is
// refreshed first because the widths and the footer strips depend on the new rows. A dataset
// without a registered grid is ignored.
void TMemberAmplyForm::refreshGrid(TClientDataSet* aDataSet)
{
    for (TDataSetGrid* g : std::as_const(m_grids))
        if (g->model()->DataSet() == aDataSet) {
            g->model()->refresh();
            WorkerQueueQueryWidgets::WidenColumnsToContents(*g, 260);
            g->updateStrips();
        }
}

// Narrows the consumption grid to the current check-out. It is called when the row changes and
// when new check-outs arrive. With no open consumption or no current row it returns, and the
// filter stays as it was.
void TMemberAmplyForm::showConsumeOfCheckOut()
{
    TDataSetGrid* checkOut = m_grids.value(u"dbghCheckOut"_s);
    if (!cdsVConsume.Active() || !checkOut->gotoCurrentRow())
        return;
    const TField* id = cdsCheckOut.FindField(u"F_ID");
    const QString filter =
        id ? MoneyLog::EqualsAny(u"F_CHECKOUTID"_s, {id->AsString()}) : QString();
    m_grids.value(u"dbghConsume"_s)->model()->setFilterText(filter);
    refreshGrid(&cdsVConsume);
}

// Puts one result of a load into the dataset its id stands for. Ordinary sets share the ending
// below the switch; coupons and the balance log need their own working out, so they finish within
// their case and return. An unknown id is ignored. Exceptions are left to the callers, which log
// or show them.
void TMemberAmplyForm::take(int aId, const OleVariant& aData)
{
    namespace M = MemberAmplyMsg;
    const TDateTime now = TDateTime::fromDateTime(Clock::currentDateTime());
    TClientDataSet* target = nullptr;
    switch (aId) {
    case M::Consumes:
        target = &cdsVConsume;
        break;
    case M::MemberByTime:
        target = &cdsVMemberByTime;
        break;
    case M::Supplements:
        target = &cdsVSupplement;
        break;
    case M::SupplementByTime:
        target = &cdsVSupplementByTime;
        break;
    case M::CheckOuts:
        target = &cdsCheckOut;
        break;
    case M::Arrearages:
        target = &cdsArrearage;
        break;
    case M::CardChanges:
        target = &cdsCardChangeLog;
        break;
    case M::SMSMonthFee:
        target = &cdsVSMSMonthFee;
        break;
    case M::CaseHistory:
        target = &cdsVConsumeCaseHistoryCourse;
        break;
    case M::IntegralChanges:
        target = &cdsVIntegralChange;
        break;
    case M::Credits:
        target = &cdsVCredit;
        break;
    case M::StateLog:
        target = &cdsClientStateChangeLog;
        break;
    case M::SupplementTickets:
        target = &cdsVSupplementTicket;
        break;
    case M::ClientTickets:
        TMemberAmplyLogic::TakeCoupons(cdsVClientByTicket, aData, u"F_TICKETSTATE"_s, now);
        refreshGrid(&cdsVClientByTicket);
        return;
    case M::Tickets:
        TMemberAmplyLogic::TakeCoupons(cdsTicket, aData, u"F_STATE"_s, now,
                                       BaseDSSM ? BaseDSSM->cdsT_TICKETTYPE : nullptr);
        refreshGrid(&cdsTicket);
        return;
    case M::MoneyLog:
        MoneyLog::TakeLog(cdsMoneyLog(), aData);
        // Assigned through the returned reference, so history windows opened later start with this
        // balance in their footer.
        LastBalanceText() = MoneyLog::LastBalance(cdsMoneyLog());
        tslMoneyLog->SetLastBalance(LastBalanceText());
        refreshGrid(&cdsMoneyLog());
        return;
    default:
        return;
    }
    target->Close();
    target->SetData(aData);
    // SetData() may leave the set closed when the result holds no data; it is moved to the first
    // row only when open.
    if (target->Active())
        target->First();
    // The room numbers are put in before the refresh, so the grid does not show the raw values
    // first.
    if (aId == M::Consumes)
        TMemberAmplyLogic::ShowRoomNumbers(*target);
    refreshGrid(target);
    // New check-outs bring a new current row, so the consumption has to be filtered for that row.
    if (aId == M::CheckOuts)
        showConsumeOfCheckOut();
}

// Receives the results of the background load one by one. The base class sees every message first;
// then come the test for the right task, the two ids that carry no rows, and the range of data
// ids. Whatever is left goes to take().
void TMemberAmplyForm::OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                                   const QVariant& aValue)
{
    TBaseForm::OmniEventMonitorTaskMessage(aTask, aId, aValue);
    // A result of an earlier load (another member) is dropped.
    if (aTask != m_load)
        return;
    if (aId == MemberAmplyMsg::Finish) {
        setLoading(false);
        return;
    }
    // A failure is just logged and does not unlock the window, because the task goes on until
    // Finish or its end.
    if (aId == MemberAmplyMsg::Failure) {
        LogInfo(aValue.toString());
        return;
    }
    // Relies on the data ids lying between Consumes and Tickets. A new one placed outside that
    // range would be dropped here without a trace, even with a case in take().
    if (aId < MemberAmplyMsg::Consumes || aId > MemberAmplyMsg::Tickets)
        return;
    try {
        take(aId, aValue.value<OleVariant>());
    } catch (const std::exception& e) {
        // A set that cannot be shown keeps its old rows; the others go on.
        LogInfo(u"TMemberAmplyForm.LoadDataSource - "_s + exceptionMessage(e));
    }
}

// Covers a task that ends without a Finish message, which would otherwise leave the field locked.
// After a normal end this unlocks a second time, with no effect.
void TMemberAmplyForm::OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask)
{
    TBaseForm::OmniEventMonitorTaskTerminated(aTask);
    if (aTask == m_load)
        setLoading(false);
}

void TMemberAmplyForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    // With a number already given, the history is what the user came for: the tabs get the focus
    // and no finger search begins.
    if (!edtID->text().isEmpty()) {
        pgcMain->setFocus();
        return;
    }
    edtID->setFocus();
    // The answer comes through a callback, possibly after the user has begun to type, so the field
    // is tested again at that moment. The number found needs no lookUp() and is loaded directly.
    m_finger.FindClientBackGround([this](const QString& aClientID) {
        // Only while nobody has typed a member.
        if (aClientID.isEmpty() || !edtID->text().isEmpty())
            return;
        edtID->setText(aClientID);
        bbtnRefreshClick();
    });
}

void TMemberAmplyForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape leads back to the number field for the next member. It is not passed to the base
        // class, so whatever that does with the key does not happen here.
        edtID->setFocus();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter moves on like Tab. Leaving the number field ends its editing, and that starts the
        // lookup through edtIDExit().
        focusNextChild();
        return;
    }
    TBaseForm::keyPressEvent(event);
}
