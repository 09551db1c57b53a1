/*
 * Runs the consumption-card hub: a window of six tabs over cards, hand tags, consumption lines and
 * members, with buttons that open the other card and member windows. Lists mostly travel one path:
 * a server call returns rows, loadInto puts them in a data set and its grid is refreshed; the
 * member search does the same steps itself. Windows go through openWindow, which shows, deletes
 * and then reloads a list. Changes to a slave's limits take the selected row, call the server, log
 * the change and reload the usable cards. The two consumption tabs share cdsConsume, so switching
 * tabs empties it first. The warning minutes and the current tab are kept in an ini file.
 */
#include "ExpenseCardManageFrm.h"

#include "BandHandBrandFrm.h"
#include "CardChangeEdiTFrm.h"
#include "ClientBrowseLogic.h"
#include "ExpenseCardDeskLogic.h"
#include "ExpenseCardFrm.h"
#include "ExpenseCardHubLogic.h"
#include "ExpenseCardMoneyChangeBrowseFrm.h"
#include "ExpenseSupplementBrowseFrm.h"
#include "ExpenseSupplementFrm.h"
#include "FastConsumeFrm.h"
#include "MasterSlaveEditFrm.h"
#include "MasterSlaveRelationFrm.h"
#include "MemberGateway.h"
#include "PackageTicketIssuingFrm.h"
#include "SupplementBrowseFrm.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "IniFile.h"
#include "Kiv.Logger.h"
#include "KivDeskRoutines.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace expense_card_manage_frm {

const QString kHubIniSection = u"ExpenseCardManageForm"_s;
const QString kUsableState = u"可用"_s;
const QString kDisabledState = u"禁用"_s;
// A marker passed to SetLimitDate in place of a number of days, meaning that the expiry is
// removed. askLimit passes on typed days above 0, so typing -9999 there does nothing.
constexpr int kCancelLimitDays = -9999;
// The amount that stands for no limit. Typing 999999 in askLimit therefore has the same effect as
// the menu's cancel action, and is logged as having no limit.
constexpr qint64 kNoLimitMoney = 999999;

// One opener shared by all hubs, empty until SetWindowOpener is called; openWindow tests it for
// that reason. It is returned by reference so that the setter can assign to it.
TExpenseCardManageForm::TOpenWindow& hubOpener()
{
    static TExpenseCardManageForm::TOpenWindow open;
    return open;
}

// The program folder hook wins when it is set; otherwise the path starts from the executable's
// folder. The GridIni folder may not exist yet, and writeSettings creates it before writing.
QString hubIniPath()
{
    const QString folder = windowServices().programFolder ? windowServices().programFolder()
                                                          : TAppInfo::ExecutableFolder();
    return QDir(folder).filePath(u"GridIni/ExpenseCardManageForm.Ini"_s);
}

// Reads the row the data set's cursor is on and does not look at the grid's selection, so a caller
// that means the selected row moves the cursor first, as selectedSlave does. A closed or empty
// data set and an unknown field all give an empty text.
QString hubText(TClientDataSet& aRows, const QString& aField)
{
    TField* f = aRows.Active() && aRows.RecordCount() > 0 ? aRows.FindField(aField) : nullptr;
    return f ? f->AsString() : QString();
}

const QList<TGridColumn> kUsableColumns = {
    {u"F_MasterCARDID"_s, u"主卡卡号"_s},
    {u"F_CARDID"_s, u"消费卡卡号"_s},
    {u"F_NAME"_s, u"姓名"_s},
    {u"F_MOVETEL"_s, u"手机"_s},
    {u"F_UniqueCode"_s, u"唯一码"_s},
    {u"F_TYPE"_s, u"类型"_s},
    {u"F_CANCOSTMONEY"_s, u"可用金额"_s},
    {u"F_CURRENTUSEDMONEY"_s, u"当前累计消费"_s},
    {u"F_SUPPLEMENTTOTALMONEY"_s, u"累计充值总额"_s},
    {u"F_LimitMoney"_s, u"限制金额"_s},
    {u"F_MoneyIn"_s, u"转入金额"_s},
    {u"F_MoneyOut"_s, u"转出金额"_s},
    {u"F_LimitDateTime"_s, u"到期时间"_s},
    {u"F_CloneLimitDateTime"_s, u"剩余时间"_s},
    {u"F_STATE"_s, u"状态"_s},
    {u"F_UserID"_s, u"操作员"_s},
    {u"F_DATETIME"_s, u"操作时间"_s},
    {u"F_SHOPID"_s, u"店号"_s},
    {u"F_REMARK"_s, u"备注"_s},
};

const QList<TGridColumn> kMemberColumns = {
    {u"F_ID"_s, u"会员编号"_s},       {u"F_NAME"_s, u"姓名"_s},
    {u"F_SEX"_s, u"性别"_s},          {u"F_SHOPID"_s, u"店号"_s},
    {u"F_MOVETEL"_s, u"手机"_s},      {u"F_STARTDATE"_s, u"开始日期"_s},
    {u"F_ENDDATE"_s, u"截止日期"_s},  {u"F_FIRSTDATE"_s, u"首次消费"_s},
    {u"F_LASTDATE"_s, u"最后消费"_s}, {u"F_CARDTYPENAME"_s, u"卡类型"_s},
    {u"F_CARID"_s, u"车牌"_s},        {u"F_Money"_s, u"剩余金额"_s},
    {u"F_CANCOSTMONEY"_s, u"余额"_s}, {u"F_DATE"_s, u"入会日期"_s},
};

// In venue mode a member is his card: the card's number is the member's.
const QList<TGridColumn> kMemberCardColumns = {
    {u"F_CARDID"_s, u"会员编号"_s},   {u"F_NAME"_s, u"姓名"_s},
    {u"F_SEX"_s, u"性别"_s},          {u"F_SHOPID"_s, u"店号"_s},
    {u"F_MOVETEL"_s, u"手机"_s},      {u"F_STARTDATE"_s, u"开始日期"_s},
    {u"F_ENDDATE"_s, u"截止日期"_s},  {u"F_FIRSTDATE"_s, u"首次消费"_s},
    {u"F_LASTDATE"_s, u"最后消费"_s}, {u"F_CARDTYPENAME"_s, u"卡类型"_s},
    {u"F_CARID"_s, u"车牌"_s},        {u"F_Money"_s, u"剩余金额"_s},
    {u"F_CANCOSTMONEY"_s, u"余额"_s}, {u"F_CURRENTUSEDMONEY"_s, u"当前累计消费"_s},
    {u"F_DATE"_s, u"入会日期"_s},     {u"F_ISSLAVECARD"_s, u"从卡"_s, {}, true},
};

const QList<TGridColumn> kLineColumns = {
    {u"F_ExpenseCardID"_s, u"消费卡"_s}, {u"F_GOODSID"_s, u"项目"_s},
    {u"F_AMOUNT"_s, u"数量"_s},          {u"F_GATHERINGSUM"_s, u"金额"_s},
    {u"F_HANDBRANDID"_s, u"手牌"_s},     {u"F_ROOMID"_s, u"房间"_s},
    {u"F_PRICE"_s, u"单价"_s},           {u"F_RECEIVABLESUM"_s, u"应收金额"_s},
    {u"F_RECEIVEID"_s, u"接待单号"_s},   {u"F_CHECKOUTID"_s, u"结账单号"_s},
};

} // namespace expense_card_manage_frm

// Replaces the way the hub shows its windows. The opener has to return only when it is done with
// the window, because openWindow deletes the window right after the call; it must neither delete
// it nor keep the pointer.
void TExpenseCardManageForm::SetWindowOpener(TOpenWindow aOpen)
{
    expense_card_manage_frm::hubOpener() = std::move(aOpen);
}

// Creates a tab page that holds one grid and hands the grid back through aGrid. The page has a
// layout of its own, which the member tab uses to put a second grid beside the first.
QWidget* TExpenseCardManageForm::gridPage(TDataSetGrid*& aGrid, TClientDataSet* aData)
{
    auto* page = new QWidget(this);
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    aGrid = new TDataSetGrid(aData, page);
    l->addWidget(aGrid);
    return page;
}

// The order matters here: the grids exist before their columns are set, the saved settings are
// read once the tabs are in place, and the tab handler is connected after that. The usable cards
// are loaded last.
TExpenseCardManageForm::TExpenseCardManageForm(QWidget* parent) : TBaseForm(parent)
{
    using namespace expense_card_manage_frm;
    setObjectName(u"ExpenseCardManageForm"_s);
    setWindowTitle(u"消费卡管理"_s);
    SetEnterMovesFocus(true);
    auto* root = new QVBoxLayout(this);

    // The buttons that open the other windows, in two rows.
    auto* buttons = new QGridLayout;
    btnNewCard = new QPushButton(u"新增消费卡"_s, this);
    // The captures by reference are fine because this helper is used only while the constructor
    // runs; connect stores its own copy of aClick for later clicks.
    const auto add = [&](QPushButton* aButton, int aRow, int aColumn,
                         const std::function<void()>& aClick) {
        buttons->addWidget(aButton, aRow, aColumn);
        connect(aButton, &QPushButton::clicked, this, aClick);
    };
    const auto refreshUsable = [this] { RefreshCards(kUsableState); };
    // The windows are created without a parent, since openWindow takes them over and deletes them.
    // The second argument runs afterwards, so the usable cards reflect what was done in the
    // window.
    add(btnNewCard, 0, 0, [this, refreshUsable] {
        auto* f = new TExpenseCardForm;
        f->SetShortNumbers(ExpenseCardHub::VenueMode());
        openWindow(f, refreshUsable);
    });
    add(new QPushButton(u"消费卡充值"_s, this), 0, 1, [this, refreshUsable] {
        auto* f = new TExpenseSupplementForm;
        f->SetAType(u"Supplement"_s);
        openWindow(f, refreshUsable);
    });
    add(new QPushButton(u"消费卡退卡"_s, this), 0, 2, [this, refreshUsable] {
        auto* f = new TExpenseSupplementForm;
        f->SetAType(u"Refund"_s);
        openWindow(f, refreshUsable);
    });
    add(new QPushButton(u"充值/退卡浏览"_s, this), 0, 3,
        [this, refreshUsable] { openWindow(new TExpenseSupplementBrowseForm, refreshUsable); });
    add(new QPushButton(u"消费卡转卡"_s, this), 0, 4,
        [this] { openWindow(new TExpenseCardMoneyChangeBrowseForm); });
    add(new QPushButton(u"主从卡管理"_s, this), 0, 5,
        [this, refreshUsable] { openWindow(new TMasterSlaveRelationForm, refreshUsable); });
    add(new QPushButton(u"绑定手牌"_s, this), 0, 6,
        [this] { openWindow(new TBandHandBrandForm, [this] { RefreshCards(QString()); }); });
    add(new QPushButton(u"快速消费"_s, this), 0, 7, [this] { openWindow(new TFastConsumeForm); });
    add(new QPushButton(u"套票发放浏览"_s, this), 0, 8,
        [this] { openWindow(new TPackageTicketIssuingForm); });
    // The right is checked first and the check itself tells the user of a refusal. A gateway hook
    // that was not set makes the button do nothing.
    add(new QPushButton(u"查找会员(&F)"_s, this), 1, 0, [this] {
        if (CheckRightShowMessage(6) && memberGateway().FindClient)
            memberGateway().FindClient(this);
    });
    add(new QPushButton(u"新增会员(&H)"_s, this), 1, 1, [this] { addMember(); });
    add(new QPushButton(u"综合信息(&Z)"_s, this), 1, 2, [this] { memberHistory(); });
    add(new QPushButton(u"会员充值续卡"_s, this), 1, 3, [this] { rechargeMember(); });
    add(new QPushButton(u"会员充值管理"_s, this), 1, 4, [this] {
        if (CheckRightShowMessage(8))
            openWindow(new TSupplementBrowseForm);
    });
    add(new QPushButton(u"会员转卡"_s, this), 1, 5, [this] { changeMemberCard(true); });
    root->addLayout(buttons);

    auto* bar = new QHBoxLayout;
    lblSearch = new QLabel(u"查 询 消 费 卡"_s, this);
    edtSearch = new QLineEdit(this);
    btnSearch = new QPushButton(u"查询"_s, this);
    btnRefresh = new QPushButton(u"刷新"_s, this);
    btnReturn = new QPushButton(u"返回(&R)"_s, this);
    edtNoticeMinutes = new QLineEdit(u"60"_s, this);
    edtNoticeMinutes->setMaximumWidth(60);
    bar->addWidget(lblSearch);
    bar->addWidget(edtSearch, 1);
    bar->addWidget(btnSearch);
    bar->addWidget(btnRefresh);
    bar->addWidget(new QLabel(u"剩余时间"_s, this));
    bar->addWidget(edtNoticeMinutes);
    bar->addWidget(new QLabel(u"分钟预警"_s, this));
    bar->addStretch(1);
    bar->addWidget(btnReturn);
    root->addLayout(bar);

    pcMain = new QTabWidget(this);
    pcMain->addTab(gridPage(grdUsable, &cdsVExpenseCard), u"可用消费卡"_s);
    pcMain->addTab(gridPage(grdDisabled, &cdsVExpenseCardForbidden), u"禁用消费卡"_s);
    pcMain->addTab(gridPage(grdTags, &cdsHandBrand), u"在用手牌"_s);
    pcMain->addTab(gridPage(grdLines, &cdsConsume), u"消费卡明细"_s);
    auto* returned = new QWidget(this);
    auto* r = new QVBoxLayout(returned);
    r->setContentsMargins(0, 0, 0, 0);
    auto* rbar = new QHBoxLayout;
    edtRefundCard = new QLineEdit(returned);
    edtRefundStart = new QLineEdit(returned);
    edtRefundEnd = new QLineEdit(returned);
    auto* btnRefundSearch = new QPushButton(u"查询(&F)"_s, returned);
    rbar->addWidget(new QLabel(u"卡号"_s, returned));
    rbar->addWidget(edtRefundCard, 1);
    rbar->addWidget(new QLabel(u"开始时间"_s, returned));
    rbar->addWidget(edtRefundStart, 1);
    rbar->addWidget(new QLabel(u"结束时间"_s, returned));
    rbar->addWidget(edtRefundEnd, 1);
    rbar->addWidget(btnRefundSearch);
    r->addLayout(rbar);
    // This grid shows the same data set as grdLines, so loading one of the two tabs replaces the
    // rows of the other. Their footers both sum F_GATHERINGSUM for that reason.
    grdReturned = new TDataSetGrid(&cdsConsume, returned);
    r->addWidget(grdReturned, 1);
    pcMain->addTab(returned, u"退卡消费明细"_s);
    {
        // The member tab holds two grids over two data sets, one for members and one for member
        // cards. SearchPage shows one and hides the other, and selectedMember tells from that
        // visibility which data set to read.
        QWidget* members = gridPage(grdMembers, &cdsVClient);
        grdMemberCards = new TDataSetGrid(&cdsVClientExpenseCard, members);
        members->layout()->addWidget(grdMemberCards);
        grdMemberCards->setVisible(false);
        pcMain->addTab(members, u"会员信息"_s);
    }
    root->addWidget(pcMain, 1);

    grdUsable->model()->setColumns(kUsableColumns);
    grdUsable->model()->setFooters({{u"F_CARDID"_s, TGridFooter::Count, u"合计:0"_s}});
    grdDisabled->model()->setColumns({{u"F_CARDID"_s, u"消费卡卡号"_s},
                                      {u"F_NAME"_s, u"姓名"_s},
                                      {u"F_MOVETEL"_s, u"手机"_s},
                                      {u"F_TYPE"_s, u"类型"_s},
                                      {u"F_STATE"_s, u"状态"_s},
                                      {u"F_CANCOSTMONEY"_s, u"可用金额"_s},
                                      {u"F_CURRENTUSEDMONEY"_s, u"当前累计消费"_s},
                                      {u"F_SUPPLEMENTTOTALMONEY"_s, u"累计充值总额"_s},
                                      {u"F_UniqueCode"_s, u"唯一码"_s},
                                      {u"F_MasterCARDID"_s, u"主卡卡号"_s},
                                      {u"F_LimitMoney"_s, u"限制金额"_s},
                                      {u"F_LimitDateTime"_s, u"到期时间"_s},
                                      {u"F_UserID"_s, u"操作员"_s},
                                      {u"F_DATETIME"_s, u"操作时间"_s},
                                      {u"F_SHOPID"_s, u"店号"_s},
                                      {u"F_REMARK"_s, u"备注"_s}});
    grdDisabled->model()->setFooters({{u"F_CARDID"_s, TGridFooter::Count, u"合计:0"_s}});
    grdTags->model()->setColumns({{u"F_CARDID"_s, u"手牌内码"_s},
                                  {u"F_SHOWID"_s, u"手牌"_s},
                                  {u"F_TYPE"_s, u"类型"_s},
                                  {u"F_HANDBRANDTYPEID"_s, u"手牌类型"_s},
                                  {u"F_BindExpenseCardID"_s, u"绑定卡号"_s},
                                  {u"F_BindDateTime"_s, u"绑定时间"_s}});
    grdTags->model()->setFooters({{u"F_SHOWID"_s, TGridFooter::Count, u"合计:0"_s}});
    for (TDataSetGrid* g : {grdLines, grdReturned}) {
        g->model()->setColumns(kLineColumns);
        g->model()->setFooters({{u"F_GATHERINGSUM"_s, TGridFooter::Sum, u"合计:0.00"_s}});
    }
    grdMembers->model()->setColumns(kMemberColumns);
    grdMemberCards->model()->setColumns(kMemberCardColumns);
    for (TDataSetGrid* g :
         {grdUsable, grdDisabled, grdTags, grdLines, grdReturned, grdMembers, grdMemberCards})
        g->updateStrips();
    // A slave near its expiry stands out: light orange within the warning minutes, light red
    // once passed; the master's column stays plain.
    grdUsable->model()->setRowColors([this](TClientDataSet& aRow) {
        TDataSetModel::TRowColors c;
        TField* limit = aRow.FindField(u"F_LimitDateTime"_s);
        const int left = ExpenseCardHub::MinutesLeft(
            limit && !limit->IsNull() ? limit->AsDateTime().toDateTime() : QDateTime(),
            Clock::currentDateTime());
        bool ok = false;
        const int notice = edtNoticeMinutes->text().trimmed().toInt(&ok);
        // A warning text that is not a whole number counts as 0 minutes, which leaves just the
        // colour for expired cards.
        switch (ExpenseCardHub::LimitColourOf(left, ok ? notice : 0)) {
        case ExpenseCardHub::TLimitColour::Warning:
            c.Background = QColor(254, 208, 124);
            break;
        case ExpenseCardHub::TLimitColour::Expired:
            c.Background = QColor(232, 171, 171);
            break;
        case ExpenseCardHub::TLimitColour::None:
            break;
        }
        if (c.Background.isValid())
            c.Cells << TDataSetModel::TCellColors{grdUsable->model()->columnOf(u"F_MasterCARDID"_s),
                                                  Qt::white, Qt::black};
        return c;
    });
    // A repaint is enough, as the colour function reads the box again; the cards are not fetched
    // from the server.
    connect(edtNoticeMinutes, &QLineEdit::editingFinished, this,
            [this] { grdUsable->view()->viewport()->update(); });

    pmUsable = new QMenu(this);
    pmUsable->addAction(u"延时一天"_s, this, [this] { SetLimitDate(1); });
    pmUsable->addAction(u"设置到期时间"_s, this, [this] { askLimit(true); });
    pmUsable->addAction(u"设置限制金额"_s, this, [this] { askLimit(false); });
    pmUsable->addAction(u"取消到期时间"_s, this, [this] { SetLimitDate(kCancelLimitDays); });
    pmUsable->addAction(u"取消限制金额"_s, this, [this] { SetLimitMoney(kNoLimitMoney); });
    pmUsable->addSeparator();
    pmUsable->addAction(u"主从卡"_s, this, [this] {
        auto* f = new TMasterSlaveEditForm;
        f->SetID(hubText(cdsVExpenseCard, u"F_CARDID"_s));
        openWindow(f, [this] { RefreshCards(kUsableState); });
    });
    grdUsable->setPopupMenu(pmUsable);

    pmMembers = new QMenu(this);
    pmMembers->addAction(u"新增会员"_s, this, [this] { addMember(); });
    pmMembers->addAction(u"修改会员"_s, this, [this] {
        const QString member = selectedMember();
        if (!member.isEmpty() && memberGateway().EditClient)
            memberGateway().EditClient(this, member);
    });
    pmMembers->addAction(u"综合信息"_s, this, [this] { memberHistory(); });
    pmMembers->addAction(u"充值续卡"_s, this, [this] { rechargeMember(); });
    pmMembers->addAction(u"会员转卡"_s, this, [this] { changeMemberCard(true); });
    pmMembers->addAction(u"会员换卡"_s, this, [this] { changeMemberCard(false); });
    pmMembers->addAction(u"主从卡"_s, this, [this] {
        const QString member = selectedMember();
        if (member.isEmpty())
            return;
        auto* f = new TMasterSlaveEditForm;
        f->SetID(member);
        openWindow(f, [this] { RefreshCards(kUsableState); });
    });
    grdMembers->setPopupMenu(pmMembers);
    grdMemberCards->setPopupMenu(pmMembers);

    connect(btnRefresh, &QPushButton::clicked, this, [this] { RefreshPage(); });
    connect(btnSearch, &QPushButton::clicked, this, [this] { SearchPage(); });
    connect(btnReturn, &QPushButton::clicked, this, [this] { close(); });
    connect(edtSearch, &QLineEdit::returnPressed, this, [this] { SearchBoxEnter(); });
    connect(edtRefundCard, &QLineEdit::returnPressed, this, [this] { checkReturnedCard(); });
    connect(btnRefundSearch, &QPushButton::clicked, this, [this] {
        const QString card = edtRefundCard->text().trimmed();
        if (!card.isEmpty())
            loadInto(cdsConsume,
                     ExpenseCardHub::ReturnedCardLines(card, edtRefundStart->text(),
                                                       edtRefundEnd->text()),
                     grdReturned);
    });
    setRefundPeriod();
    readSettings();
    // Connected after readSettings, so restoring the saved tab does not run this handler. Later
    // switches do, whether the user clicks a tab or SetPage is called.
    connect(pcMain, &QTabWidget::currentChanged, this, [this](int aPage) {
        if (aPage == Members) {
            lblSearch->setText(u"查 询 会 员 卡"_s);
            edtSearch->setFocus();
            return;
        }
        // Entering any tab but the member one drops the member rows and the search text, so a
        // member search starts afresh on return. The models are refreshed after closing so that
        // the grids stop showing the old rows.
        cdsVClient.Close();
        cdsVClientExpenseCard.Close();
        grdMembers->model()->refresh();
        grdMemberCards->model()->refresh();
        edtSearch->clear();
        lblSearch->setText(u"查 询 消 费 卡"_s);
        // Both tabs read cdsConsume; without this, the lines of one tab would appear in the other.
        if (aPage == CardLines || aPage == ReturnedLines) {
            cdsConsume.Close();
            grdLines->model()->refresh();
            grdReturned->model()->refresh();
        }
        if (aPage == ReturnedLines) {
            edtRefundCard->clear();
            setRefundPeriod();
        }
        RefreshPage();
    });
    resize(1366, 768);
    RefreshCards(kUsableState);
}

// The edits and tabs are still alive in this body, because Qt deletes child widgets later, in the
// base class destructor. Saving has to happen here.
TExpenseCardManageForm::~TExpenseCardManageForm()
{
    writeSettings();
}

// A failed read is logged and the window opens with the values set in the constructor, 60 minutes
// and the first tab.
void TExpenseCardManageForm::readSettings()
{
    using namespace expense_card_manage_frm;
    try {
        TIniFile ini(hubIniPath());
        edtNoticeMinutes->setText(ini.ReadString(kHubIniSection, u"预警分钟"_s, u"60"_s));
        // Text that is not a number becomes 0. With six tabs, 1 to 5 are accepted; 0 needs no
        // action because a new tab widget already stands on its first page, and a larger number
        // from the file is ignored.
        const int page = ini.ReadString(kHubIniSection, u"页面"_s, u"0"_s).toInt();
        if (page > 0 && page < pcMain->count())
            pcMain->setCurrentIndex(page);
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"ExpenseCardManage"_s);
    }
}

// Called from the destructor, where an escaping exception would end the program, so a failure to
// write is caught and logged.
void TExpenseCardManageForm::writeSettings() const
{
    using namespace expense_card_manage_frm;
    try {
        QDir().mkpath(QFileInfo(hubIniPath()).absolutePath());
        TIniFile ini(hubIniPath());
        ini.WriteString(kHubIniSection, u"预警分钟"_s, edtNoticeMinutes->text());
        ini.WriteString(kHubIniSection, u"页面"_s, QString::number(pcMain->currentIndex()));
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"ExpenseCardManage"_s);
    }
}

// Takes ownership of aWindow and shows it until it is finished, by the shared opener when one is
// set, otherwise as a modal dialog. The window is gone when aAfter runs, so aAfter must not use
// it. aAfter runs whatever the dialog's result was, so a cancelled window also causes a reload.
void TExpenseCardManageForm::openWindow(QWidget* aWindow, const std::function<void()>& aAfter)
{
    using namespace expense_card_manage_frm;
    if (hubOpener()) {
        hubOpener()(aWindow);
    } else if (auto* dialog = qobject_cast<QDialog*>(aWindow)) {
        // The flags are passed along because setParent without them would clear the window type
        // and embed the dialog in the hub as a plain child.
        dialog->setParent(this, dialog->windowFlags() | Qt::Dialog);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->exec();
    }
    delete aWindow;
    if (aAfter)
        aAfter();
}

// The shared way to fill a grid. The old rows are closed, the new ones set, the display texts
// worked out on the loaded rows, and the model refreshed last so that it shows the finished texts.
void TExpenseCardManageForm::loadInto(TClientDataSet& aRows, const OleVariant& aData,
                                      TDataSetGrid* aGrid)
{
    aRows.Close();
    aRows.SetData(aData);
    ExpenseCardHub::ShowLimitTexts(aRows, u"yy-MM-dd HH:mm"_s);
    // The data set is recognised by its address: cdsConsume is the one that holds consumption
    // lines and needs their texts as well.
    if (&aRows == &cdsConsume)
        ExpenseCardDesk::ShowLineTexts(aRows);
    aGrid->model()->refresh();
    // Widened once, at the first rows: measuring thousands of cards at every refresh would
    // cost more than the read.
    if (!m_widened.contains(aGrid) && aRows.Active() && aRows.RecordCount() > 0) {
        WorkerQueueQueryWidgets::WidenColumnsToContents(*aGrid);
        m_widened.insert(aGrid);
    }
}

// Reloads one list for the current shop and picks both the data set and the grid from the state.
// Any text other than the two card states, the empty one included, means the hand tags in use; the
// tag binding button relies on that.
void TExpenseCardManageForm::RefreshCards(const QString& aState)
{
    using namespace expense_card_manage_frm;
    if (aState == kUsableState)
        loadInto(cdsVExpenseCard, ExpenseCardHub::CardsByState(gShopID, aState), grdUsable);
    else if (aState == kDisabledState)
        loadInto(cdsVExpenseCardForbidden, ExpenseCardHub::CardsByState(gShopID, aState),
                 grdDisabled);
    else
        loadInto(cdsHandBrand, ExpenseCardHub::TagsInUse(gShopID), grdTags);
}

// The tabs after the first two fall to the default and reload the hand tags in use. Consumption
// lines and members are not fetched here, as they depend on a typed text and come from their own
// searches.
void TExpenseCardManageForm::RefreshPage()
{
    using namespace expense_card_manage_frm;
    switch (pcMain->currentIndex()) {
    case Usable:
        RefreshCards(kUsableState);
        break;
    case Disabled:
        RefreshCards(kDisabledState);
        break;
    default:
        RefreshCards(QString());
        break;
    }
}

// Searches for the typed text on the current tab. An empty text is still sent for the two card
// lists, is ignored for consumption lines, and goes to the member search as it is. The hand tag
// tab and the returned card tab have no search here; the latter has its own button.
void TExpenseCardManageForm::SearchPage()
{
    using namespace expense_card_manage_frm;
    const QString text = edtSearch->text().trimmed();
    switch (pcMain->currentIndex()) {
    case Usable:
        loadInto(cdsVExpenseCard, ExpenseCardHub::CardsLike(text, kUsableState), grdUsable);
        break;
    case Disabled:
        loadInto(cdsVExpenseCardForbidden, ExpenseCardHub::CardsLike(text, kDisabledState),
                 grdDisabled);
        break;
    case CardLines:
        if (!text.isEmpty())
            loadInto(cdsConsume, ExpenseCardDesk::CardLines(text), grdLines);
        break;
    case Members: {
        // In venue mode the members are looked for as their cards.
        const bool cards = ExpenseCardHub::VenueMode();
        grdMembers->setVisible(!cards);
        grdMemberCards->setVisible(cards);
        // The remaining money ("剩余金额") is worked out from the balance and the real share
        // as the member list does.
        TClientDataSet& rows = cards ? cdsVClientExpenseCard : cdsVClient;
        TDataSetGrid* grid = cards ? grdMemberCards : grdMembers;
        // TakeMembers fills the rows itself, so loadInto is not used and its remaining steps
        // follow by hand. Right 111 is passed as aOtherShops and so decides whether other shops'
        // members are searched too. Unlike in loadInto, the columns are widened after each search.
        TClientBrowseLogic::TakeMembers(
            rows,
            cards ? ExpenseCardHub::MemberCardsLike(text, gShopID, HasRight(111))
                  : ExpenseCardHub::MembersLike(text, gShopID, HasRight(111)),
            TDateTime::fromDateTime(Clock::currentDateTime()));
        ExpenseCardHub::ShowLimitTexts(rows, u"yy-MM-dd HH:mm"_s);
        grid->model()->refresh();
        WorkerQueueQueryWidgets::WidenColumnsToContents(*grid);
        break;
    }
    default:
        break;
    }
}

// Enter does two different things. On the member tab it searches and selects the text, so the next
// number typed replaces it. Elsewhere it turns a hand tag number into a card number in the box and
// leaves the search to the button. An empty text or an unknown tag clears the box.
void TExpenseCardManageForm::SearchBoxEnter()
{
    const QString text = edtSearch->text().trimmed();
    if (pcMain->currentIndex() == Members) {
        SearchPage();
        edtSearch->setFocus();
        edtSearch->selectAll();
        return;
    }
    // A tag number stands for its card: the card's own tag by its number, another by the
    // card it is bound to.
    TClientDataSet tag;
    if (!text.isEmpty() && ExpenseCardDesk::LoadTag(text, tag)) {
        TField* hide = tag.FindField(u"F_ISHIDE"_s);
        // A tag bound to card 8001 puts 8001 in the box, while a tag with F_ISHIDE 1 puts its own
        // show number there. A missing F_ISHIDE field is treated like a bound tag.
        edtSearch->setText(hide && hide->AsInteger() == 1
                               ? tag.FieldByName(u"F_SHOWID"_s)->AsString()
                               : tag.FieldByName(u"F_BindExpenseCardID"_s)->AsString());
    } else {
        edtSearch->clear();
    }
}

// Changing the tab triggers the tab handler, which clears the old search and loads the page.
// Asking for the tab that is already current does not trigger it, so nothing is reloaded.
void TExpenseCardManageForm::SetPage(Page aPage)
{
    pcMain->setCurrentIndex(int(aPage));
}

// Looks only among the usable cards already loaded, without asking the server. RowOf counts from 0
// as the model does, so its result is used directly; when the card is not there the selection
// stays as it was.
bool TExpenseCardManageForm::SelectCard(const QString& aCardID)
{
    const int row = ExpenseCardHub::RowOf(cdsVExpenseCard, u"F_CARDID"_s, aCardID);
    if (row >= 0)
        grdUsable->view()->setCurrentIndex(grdUsable->model()->index(row, 0));
    return row >= 0;
}

// Returns the selected card when its limits may be changed, otherwise an empty text: silently when
// no card is loaded, with aMasterRefusal when it is a master. It also leaves the data set's cursor
// on that card, and the callers read the old limit from there.
QString TExpenseCardManageForm::selectedSlave(const QString& aMasterRefusal)
{
    const QModelIndex at = grdUsable->view()->currentIndex();
    if (!cdsVExpenseCard.Active() || cdsVExpenseCard.RecordCount() == 0)
        return {};
    // Grid rows count from 0 and record numbers from 1, so grid row 4 is record 5. Without a
    // current cell the record the cursor is already on is used.
    if (at.isValid())
        cdsVExpenseCard.SetRecNo(at.row() + 1);
    const QString card = expense_card_manage_frm::hubText(cdsVExpenseCard, u"F_CARDID"_s);
    // A master is a card that names itself as its master: 8001 with master 8001 is refused, 8002
    // with master 8001 passes, and so does a card whose master field is empty.
    if (expense_card_manage_frm::hubText(cdsVExpenseCard, u"F_MasterCARDID"_s) == card) {
        MsgBox(aMasterRefusal, MB::OK | MB::ICONINFORMATION);
        return {};
    }
    return card;
}

// Runs once the server has accepted the new limit. A failure to write the card log is therefore
// only recorded locally, and the user still hears of the success. The log entry has to come before
// the reload, because the unique code is read from the current row and the reload replaces the
// rows.
void TExpenseCardManageForm::limitChanged(const QString& aCard, const QString& aLog)
{
    try {
        ExpenseCardDesk::LogCard(
            aCard, expense_card_manage_frm::hubText(cdsVExpenseCard, u"F_UniqueCode"_s), aLog);
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"ExpenseCardManage"_s);
    }
    MsgBox(u"更新成功!"_s, MB::OK | MB::ICONINFORMATION);
    RefreshCards(expense_card_manage_frm::kUsableState);
}

// Extends the selected slave's expiry by aDays, or removes it for kCancelLimitDays. Returns false
// when no slave is selected or the server refuses; the limit is then not logged and the list not
// reloaded.
bool TExpenseCardManageForm::SetLimitDate(int aDays)
{
    using namespace expense_card_manage_frm;
    const QString card = selectedSlave(u"主卡不允许设置限制到期时间!"_s);
    if (card.isEmpty())
        return false;
    TField* limit = cdsVExpenseCard.FieldByName(u"F_LimitDateTime"_s);
    // Kept for the log text, which shows the old expiry followed by the change; it is empty when
    // the card had none.
    const QString old = limit->IsNull()
                            ? QString()
                            : limit->AsDateTime().toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    // Without expiry the days count from now, not from the zero date.
    const QString text = aDays == kCancelLimitDays
                             ? u"NULL"_s
                             : ExpenseCardHub::ExtendedLimit(
                                   limit->IsNull() ? QDateTime() : limit->AsDateTime().toDateTime(),
                                   aDays, Clock::currentDateTime())
                                   .toString(u"yyyy-MM-dd HH:mm:ss"_s);
    if (!ExpenseCardHub::SetLimitDate(card, text)) {
        MsgBox(u"更新失败"_s, MB::OK | MB::ICONINFORMATION);
        return false;
    }
    limitChanged(card,
                 u"消费卡["_s + card + u"]操作员["_s + gUserName + u"],"_s + old +
                     (aDays == kCancelLimitDays ? u"->取消到期时间"_s
                                                : u"延时"_s + QString::number(aDays) + u"天"_s));
    return true;
}

// Works as SetLimitDate does, for the money limit. The old amount is read before the server call
// because limitChanged reloads the rows.
bool TExpenseCardManageForm::SetLimitMoney(qint64 aAmount)
{
    using namespace expense_card_manage_frm;
    const QString card = selectedSlave(u"主卡不允许设置限制金额!"_s);
    if (card.isEmpty())
        return false;
    const QString old = cdsVExpenseCard.FieldByName(u"F_LimitMoney"_s)->AsString();
    if (!ExpenseCardHub::SetLimitMoney(card, QString::number(aAmount))) {
        MsgBox(u"更新失败"_s, MB::OK | MB::ICONINFORMATION);
        return false;
    }
    limitChanged(card, u"消费卡["_s + card + u"]操作员["_s + gUserName + u"],变更限制金额"_s + old +
                           (aAmount == kNoLimitMoney ? u"->无限制金额"_s
                                                     : u"->"_s + QString::number(aAmount)));
    return true;
}

// Asks for a whole number and passes it to SetLimitDate or SetLimitMoney, which do the check for a
// master card. Days start from 1; money starts from the current limit without its decimals, or
// from 0 when no card is loaded.
void TExpenseCardManageForm::askLimit(bool aDays)
{
    bool ok = false;
    const QString current =
        aDays ? u"1"_s
              : QString::number(
                    cdsVExpenseCard.Active() && cdsVExpenseCard.RecordCount() > 0
                        ? cdsVExpenseCard.FieldByName(u"F_LimitMoney"_s)->AsCurrency().truncated()
                        : 0);
    const QString text =
        QInputDialog::getText(this, windowTitle(), aDays ? u"延时天数"_s : u"限制金额"_s,
                              QLineEdit::Normal, current, &ok);
    if (!ok)
        return;
    bool number = false;
    const qint64 n = text.trimmed().toLongLong(&number);
    // An empty text or one such as 1.5 does not convert, so it is reported and nothing changes.
    if (!number) {
        MsgBox(u"'"_s + text + u"'不是有效的整数"_s, MB::OK | MB::ICONINFORMATION);
        return;
    }
    // Days must be at least 1, while a money limit of 0 is allowed. Numbers below these are
    // dropped without a message.
    if (aDays && n > 0)
        SetLimitDate(int(n));
    else if (!aDays && n >= 0)
        SetLimitMoney(n);
}

// Returns the member number of the selected row, or the card number when the member cards are
// shown. It is empty on other tabs and when no rows are loaded, and the callers use that as no
// member chosen.
QString TExpenseCardManageForm::selectedMember()
{
    // isVisibleTo asks whether the grid would show if the hub did, so the answer is also right
    // before the hub itself is on screen.
    const bool cards = grdMemberCards->isVisibleTo(this);
    TClientDataSet& rows = cards ? cdsVClientExpenseCard : cdsVClient;
    TDataSetGrid* grid = cards ? grdMemberCards : grdMembers;
    if (pcMain->currentIndex() != Members || !rows.Active() || rows.RecordCount() == 0)
        return {};
    const QModelIndex at = grid->view()->currentIndex();
    if (at.isValid())
        rows.SetRecNo(at.row() + 1);
    return rows.FieldByName(cards ? u"F_CARDID"_s : u"F_ID"_s)->AsString();
}

void TExpenseCardManageForm::addMember()
{
    // The empty number asks the editor for a new member; the menu's edit action calls the same
    // hook with a number.
    if (CheckRightShowMessage(7) && memberGateway().EditClient)
        memberGateway().EditClient(this, QString());
}

void TExpenseCardManageForm::memberHistory()
{
    // The selected number may be empty here and is passed on as it is, so the history window can
    // open without a member.
    if (CheckRightShowMessage(6) && memberGateway().MemberHistory)
        memberGateway().MemberHistory(this, selectedMember());
}

void TExpenseCardManageForm::rechargeMember()
{
    if (!CheckRightShowMessage(9))
        return;
    // The shop parameter chooses between the online and the ordinary recharge. The chosen hook may
    // be unset, so it is tested before the call.
    const auto& open = gShopWorkerQueueParameter.EnableOnlineMemberService
                           ? memberGateway().OnlineRecharge
                           : memberGateway().Recharge;
    if (open)
        open(this, selectedMember());
}

// Handles both the transfer (aTransfer true) and the card change, each with its own right. A
// refused right ends the method at once; otherwise the usable cards are reloaded at the end, even
// when no window was opened.
void TExpenseCardManageForm::changeMemberCard(bool aTransfer)
{
    if (!CheckRightShowMessage(aTransfer ? 117 : 118))
        return;
    const QString member = selectedMember();
    if (aTransfer) {
        // Without a member chosen the card changes' list opens.
        if (!member.isEmpty() && memberGateway().CardChange)
            memberGateway().CardChange(this, member);
        else if (member.isEmpty() && memberGateway().CardChanges)
            memberGateway().CardChanges(this);
    } else {
        // The same edit form serves for a change of card, with its title and money label reworded.
        // The member is filled in only when one is selected, so the form can also open blank.
        auto* f = new TCardChangeEdiTForm;
        f->setWindowTitle(u"换卡"_s);
        f->lblMoney->setText(u"换卡金额"_s);
        if (!member.isEmpty())
            f->SetClientID(member);
        openWindow(f);
    }
    RefreshCards(expense_card_manage_frm::kUsableState);
}

// Takes the period from the configured business hours around the current time, not from the
// calendar day. It runs again whenever the returned card tab is entered, which overwrites a period
// typed earlier. The third result, date, is required by the call and not used.
void TExpenseCardManageForm::setRefundPeriod()
{
    QString from, to, date;
    BusinessDayWindow(gSystemParameter.BusinessStartTime, gSystemParameter.BusinessEndTime,
                      Clock::currentDateTime(), from, to, date);
    edtRefundStart->setText(from);
    edtRefundEnd->setText(to);
}

// Runs on Enter in the card box and only settles which card is meant; the lines are loaded by the
// search button. A card that cannot be loaded clears the box without a message, and one that is
// not returned clears it with one.
void TExpenseCardManageForm::checkReturnedCard()
{
    const QString typed = edtRefundCard->text().trimmed();
    if (typed.isEmpty())
        return;
    // The typed text may be a card's internal code, which is translated to the card number. When
    // there is no match, the text itself is taken as the number.
    QString number = ExpenseCardDesk::CardOfInternalCode(typed);
    if (number.isEmpty())
        number = typed;
    edtRefundCard->setText(number);
    TClientDataSet card;
    if (!ExpenseCardDesk::LoadCard(number, card)) {
        edtRefundCard->clear();
        edtRefundCard->setFocus();
        return;
    }
    // The disabled state is what marks a card as returned, so a card in any other state is turned
    // away.
    if (card.FieldByName(u"F_STATE"_s)->AsString() != expense_card_manage_frm::kDisabledState) {
        MsgBox(u"消费卡未退卡!"_s, MB::OK | MB::ICONINFORMATION);
        edtRefundCard->clear();
        edtRefundCard->setFocus();
    }
}
