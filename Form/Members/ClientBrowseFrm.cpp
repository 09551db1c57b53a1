/*
 * Shows the members in a window with paging, filters, card actions and the time cards and coupons
 * of the member under the cursor. A load starts from a query gathered out of the check boxes, the
 * pager and the search text, so these have to be set before it. A local load runs as a background
 * task whose results arrive message by message in OmniEventMonitorTaskMessage; an online load
 * fills the lists before it returns. The grids draw from datasets, so a model refresh has to
 * follow new data or a new filter. One static pointer keeps track of the open window.
 */
#include "ClientBrowseFrm.h"

#include "ClientBrowseCardActions.h"
#include "ClientBrowsePanels.h"
#include "MemberAmplyFrm.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "Exception.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SearchFrm.h"
#include "SharedLookups.h"
#include "WorkerQueueQueryWidgets.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace client_browse_frm {

namespace W = WorkerQueueQueryWidgets;

// The QPointer turns null by itself when the window is destroyed, so a form deleted on closing
// leaves no dangling pointer here. The constructor writes it, so the form built last is the
// current one.
QPointer<TClientBrowseForm>& current()
{
    static QPointer<TClientBrowseForm> form;
    return form;
}

// Makes a text literal for a dataset filter. Quotes inside are doubled, or they would end the
// literal early: A'1 becomes 'A''1'. An empty text gives ''.
QString quoted(const QString& aText)
{
    QString q = aText;
    q.replace(u'\'', u"''"_s);
    return u'\'' + q + u'\'';
}

// The member list's columns in the order the desk reads them: card and name first, then the
// money, the rebates, the dates and the care fields.
QList<TGridColumn> memberColumns()
{
    // The full set, before rights and parameters are applied. setUpColumns relies on it in two
    // ways: it inserts at index 2, right behind card and name, and it uses the result of columnOf
    // for several of these fields without a null test, so a field dropped here must be dropped
    // there too.
    return {
        {u"F_ID"_s, u"卡号"_s},
        {u"F_NAME"_s, u"姓名"_s},
        {u"F_SEX"_s, u"性别"_s},
        {u"F_CARDTYPENAME"_s, u"卡类型"_s},
        {u"F_CARDTYPEID"_s, u"卡类型编号"_s},
        {u"F_TELEPHONE"_s, u"电话"_s},
        {u"F_MOVETEL"_s, u"手机"_s},
        {u"F_CANCOSTMONEY"_s, u"余额"_s},
        {u"F_ARREARAGEMONEY"_s, u"欠款"_s},
        {u"F_PRESENTMONEY"_s, u"赠送金额"_s},
        {u"F_REBATE"_s, u"实际折扣"_s},
        {u"F_GOODSREBATE"_s, u"产品折扣"_s},
        {u"F_GOODSREBATE1"_s, u"产品1折扣"_s},
        {u"F_SERVEREBATE"_s, u"服务折扣"_s},
        {u"F_SERVEREBATE1"_s, u"服务1折扣"_s},
        {u"F_SERVEREBATE2"_s, u"服务2折扣"_s},
        {u"F_SERVEREBATE3"_s, u"服务3折扣"_s},
        {u"F_BORNDATE"_s, u"出生日期"_s},
        {u"F_LUNARYBORNDATE"_s, u"农历生日"_s},
        {u"F_DATE"_s, u"入会日期"_s},
        {u"F_NotComeDays"_s, u"未到天数"_s},
        {u"F_ISSMSAWOKE"_s, u"短信提醒"_s},
        {u"F_IsAllowWeiXinCheckConsume"_s, u"微信查询消费"_s},
        {u"F_ADDRESS"_s, u"地址"_s},
        {u"F_CARID"_s, u"车牌"_s},
        {u"F_QQ"_s, u"QQ"_s},
        {u"F_INTEGRAL"_s, u"积分"_s},
        {u"F_ISVIPPRICE"_s, u"会员价"_s},
        {u"F_STARTDATE"_s, u"开始日期"_s},
        {u"F_ENDDATE"_s, u"截止日期"_s},
        {u"F_FIRSTDATE"_s, u"首次消费"_s},
        {u"F_LASTDATE"_s, u"最后消费"_s},
        {u"F_INTRODUCERID"_s, u"介绍人"_s},
        {u"F_INTRODUCERNAME"_s, u"介绍人姓名"_s},
        {u"F_STATE"_s, u"状态"_s},
        {u"F_HAIRMASS"_s, u"发(肤)质"_s},
        {u"F_ANAPHYLAXIS"_s, u"是否过敏"_s},
        {u"F_WORKERNAME"_s, u"销售人员"_s},
        {u"F_SHOPID"_s, u"店号"_s},
        {u"F_REMARK"_s, u"备注"_s},
        {u"F_AREANAME"_s, u"地区"_s},
        {u"F_SOURCENAME"_s, u"来源"_s},
        {u"F_MASTERPOINT"_s, u"主穴"_s},
        {u"F_COSTARPOINT"_s, u"配穴"_s},
        {u"F_ADJUSTPOINT"_s, u"调理穴"_s},
        {u"F_ADVANCEDPOINT"_s, u"进阶穴"_s},
        {u"F_AUTOID"_s, u"序号"_s},
        {u"F_LASTVISITCONNECT"_s, u"回访时间"_s},
        {u"F_ISREGFINGER"_s, u"指纹"_s},
        {u"F_CONSUMETOTALMONEY"_s, u"消费总额"_s},
        {u"F_CONSUMETOTALTIME"_s, u"消费次数"_s},
        {u"F_SUPPLEMENTTOTALMONEY"_s, u"充值总额"_s},
        {u"F_SUPPLEMENTTOTALTIME"_s, u"充值次数"_s},
        {u"F_LASTSUPPLEMENTDATETIME"_s, u"最后充值时间"_s},
        {u"F_CREDITMONEY"_s, u"挂账金额"_s},
        {u"F_INTERNALCARDID"_s, u"卡内码"_s},
        {u"F_PASSWORD"_s, u"密码"_s},
    };
}

// remove_if only moves the kept columns to the front and erase then cuts off the rest. Names are
// compared without regard to case, and a name that is not in the list is ignored.
void removeColumns(QList<TGridColumn>& ioColumns, const QStringList& aFields)
{
    ioColumns.erase(std::remove_if(ioColumns.begin(), ioColumns.end(),
                                   [&](const TGridColumn& c) {
                                       return aFields.contains(c.fieldName, Qt::CaseInsensitive);
                                   }),
                    ioColumns.end());
}

// Points into the list's own storage, so the result holds only until the next insert or removal.
// nullptr when the list has no such column.
TGridColumn* columnOf(QList<TGridColumn>& ioColumns, const QString& aField)
{
    for (TGridColumn& c : ioColumns)
        if (c.fieldName.compare(aField, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

} // namespace client_browse_frm

using namespace client_browse_frm;

// The order of the steps counts: the rights are read before the columns and buttons are set up
// from them, and the stored layouts are restored once the columns exist. No member is loaded here;
// that waits for the first show or for SetFindValue.
TClientBrowseForm::TClientBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ClientBrowseForm"_s);
    setWindowTitle(kCaption.toString());
    SetOriginCaption(kCaption.toString());
    SetEnterMovesFocus(true);
    current() = this;

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    pnlTop = new TClientBrowseTopPanel(this);
    root->addWidget(pnlTop);
    SearchFrame = new TSearchFrame(this);
    root->addWidget(SearchFrame);
    grdClient = new TDataSetGrid(&cdsVClient, this);
    grdClient->setObjectName(u"grdClient"_s);
    grdClient->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    root->addWidget(grdClient, 6);
    tabDetails = new QTabWidget(this);
    grdTimes = new TDataSetGrid(&cdsVMemberByTime, tabDetails);
    grdTimes->setObjectName(u"grdTimes"_s);
    grdTimes->model()->setColumns({{u"F_GOODSID"_s, u"项目编号"_s},
                                   {u"F_GOODSNAME"_s, u"项目名称"_s},
                                   {u"F_STATE"_s, u"状态"_s},
                                   {u"F_PRICE"_s, u"单价"_s},
                                   {u"F_AMOUNT"_s, u"数量"_s},
                                   {u"F_REMARK"_s, u"备注"_s}});
    tabDetails->addTab(grdTimes, u"次卡"_s);
    grdTickets = new TDataSetGrid(&cdsVClientTicket, tabDetails);
    grdTickets->setObjectName(u"grdTickets"_s);
    grdTickets->model()->setColumns({{u"F_TYPEID"_s, u"消费券编号"_s},
                                     {u"F_TYPENAME"_s, u"名称"_s},
                                     {u"F_AMOUNT"_s, u"数量"_s},
                                     {u"F_ENDDATE"_s, u"截止时间"_s}});
    grdTickets->model()->setFooters({{u"F_AMOUNT"_s, TGridFooter::Sum, u"合计:0"_s}});
    tabDetails->addTab(grdTickets, u"套票券"_s);
    // The selected member's time cards and coupons: a few lines, below the list.
    tabDetails->setMaximumHeight(96);
    root->addWidget(tabDetails, 1);
    pnlPager = new TClientBrowsePagerPanel(this);
    root->addWidget(pnlPager);
    // The list is the window: opened at the desk's whole screen (less on a smaller one) it
    // shows some fifteen members at once, where the window system does not maximise a dialog.
    resize(1366, 768);

    pmClient = new QMenu(this);
    const auto item = [this](const QString& aText) { return pmClient->addAction(aText); };
    miStop = item(u"停卡"_s);
    miResume = item(u"取消停卡"_s);
    miCancel = item(u"注销卡"_s);
    miRefund = item(u"退卡返现"_s);
    miInternalCard = item(u"修改卡内码"_s);
    miSMSMonthFee = item(u"开启短信月费"_s);
    miFinger = item(u"指纹"_s);
    miMemberAmply = item(u"会员综合历程"_s);
    pmClient->addSeparator();
    miChangeCard = item(u"换卡"_s);
    miAddVisit = item(u"新增回访记录"_s);
    miViewVisits = item(u"查看回访记录"_s);
    miExcel = item(u"Excel档案"_s);
    pmClient->addSeparator();
    miPrintViewCard = item(u"打印可视卡"_s);
    miViewCard = item(u"设计可视卡样式"_s);
    miPrintGrid = item(u"打印表格"_s);
    miSelectAll = item(u"全选"_s);
    miCopy = item(u"复制"_s);
    miCopyMobile = item(u"复制手机"_s);
    miCopyCardID = item(u"复制卡号"_s);
    miSetup = item(u"设置"_s);
    miResetGrid = item(u"还原表格"_s);
    grdClient->setPopupMenu(pmClient);

    // 2: page size and the grey of stopped members.
    m_pager.TopCount = TClientBrowseLogic::PageSize(gShopWorkerQueueParameter.PageTypeTopCount);
    // Has to come before setUpColumns, which drops footers by m_rights.Balances, and before
    // setUpByRights, which reads m_rights.Contacts. The queries and the display texts use this
    // copy too.
    m_rights = TClientBrowseRights::Of(gPopedomValue);
    setUpColumns();
    setUpByRights();
    grdClient->model()->setCellColor([this](TClientDataSet& aRow, int aColumn,
                                            int aRole) -> std::optional<QColor> {
        // The card number and the name of a stopped member.
        if (aRole != Qt::ForegroundRole || (aColumn != grdClient->model()->columnOf(u"F_ID"_s) &&
                                            aColumn != grdClient->model()->columnOf(u"F_NAME"_s)))
            return std::nullopt;
        // A row without an F_STATE field, or in another state, returns nullopt and sets no colour
        // of its own.
        const TField* state = aRow.FindField(u"F_STATE");
        if (state && state->AsString() == u"停用"_s)
            return QColor(128, 128, 128);
        return std::nullopt;
    });

    // 9, 10: the shops, the layouts and the query frame.
    FillShopCheckCombo(pnlTop->cxccbShop);
    pnlTop->cxccbShop->setEnabled(m_rights.OtherShops);
    // Restored after setUpColumns, which would otherwise replace the columns the layout has just
    // been applied to.
    W::RestoreGridLayout(*grdClient, kGridIni.toString());
    W::RestoreGridLayout(*grdTimes, kTimesGridIni.toString());
    if (const TClientDataSet* conditions = CdsDataSet(&TCdsDSSM::cdsSearchCondition);
        conditions && conditions->Active())
        SearchFrame->SetTable(u"T_CLIENT"_s, &cdsVClient, *conditions);
    const TIniFile states(W::ProgramFile(kStateIni.toString()));
    // The boxes' handlers hang on clicked, which setChecked does not emit, so restoring the ticks
    // starts neither a load nor a filter.
    pnlTop->chkCacheOnly->setChecked(states.ReadBool(objectName(), u"chkCacheOnly"_s, false));
    pnlTop->chkOnlyNormal->setChecked(states.ReadBool(objectName(), u"chkOnlyNormal"_s, false));
    m_pager.NextPageCount = 0;
    // Only with this flag does the destructor write the grid layouts back; it is set once the
    // stored ones have been restored.
    IsSaveGridIni = true;
    sortByBalance();

    {
        TClientBrowseTopPanel* t = pnlTop;
        guardedConnect(t->bbtnRefresh, &QPushButton::clicked, this,
                       &TClientBrowseForm::bbtnRefreshClick);
        guardedConnect(t->bbtnReturn, &QPushButton::clicked, this, [this] { close(); });
        guardedConnect(t->bbtnSupplement, &QPushButton::clicked, this, [this] {
            const QString id = CurrentID();
            if (id.isEmpty())
                return;
            const TMemberGateway& members = memberGateway();
            // Both branches name an existing function object, so this binds a reference and copies
            // nothing. The slot may be empty, which is why it is tested before the call; the click
            // then does nothing.
            const auto& open = gShopWorkerQueueParameter.EnableOnlineMemberService
                                   ? members.OnlineRecharge
                                   : members.Recharge;
            if (open)
                open(this, id);
        });
        guardedConnect(t->chkShowAll, &QCheckBox::clicked, this,
                       &TClientBrowseForm::chkShowAllClick);
        guardedConnect(t->chkOnlyNormal, &QCheckBox::clicked, this,
                       &TClientBrowseForm::chkOnlyNormalClick);
        guardedConnect(t->chkSMSMonthFee, &QCheckBox::clicked, this,
                       &TClientBrowseForm::chkSMSMonthFeeClick);
    }
    // The card actions work on the member under the cursor.
    const auto onMember = [this](const std::function<void(TClientDataSet&)>& aAction) {
        // The actions work on the dataset's current record, whereas CurrentID reads the row marked
        // in the view. Locate brings the two together; without it an action could hit another
        // member. When no row is marked or the id is no longer in the list, nothing happens.
        const QString id = CurrentID();
        if (id.isEmpty() || !cdsVClient.Locate(u"F_ID"_s, OleVariant(id)))
            return;
        aAction(cdsVClient);
    };
    using A = TClientBrowseCardActions::TCardStateAction;
    // Builds a slot for one action. onMember and aAction are captured by value, because these
    // locals are gone by the time the menu item is triggered.
    const auto stateAction = [this, onMember](A aAction) {
        return [this, onMember, aAction] {
            onMember([this, aAction](TClientDataSet& aList) {
                TClientBrowseCardActions(this).ChangeState(aList, aAction);
            });
        };
    };
    guardedConnect(miStop, &QAction::triggered, this, stateAction(A::Stop));
    guardedConnect(miResume, &QAction::triggered, this, stateAction(A::Resume));
    guardedConnect(miCancel, &QAction::triggered, this, stateAction(A::Cancel));
    guardedConnect(miInternalCard, &QAction::triggered, this, [this, onMember] {
        onMember([this](TClientDataSet& aList) {
            // The id is taken before the dialogs open and captured by value, so the refresh after
            // the write reads this member even if the cursor has moved by then.
            const QString id = CurrentID();
            TClientBrowseCardActions(this).ChangeInternalCardID(aList,
                                                                [this, id] { UpdateVClient(id); });
        });
    });
    guardedConnect(pnlTop->bbtnDelete, &QPushButton::clicked, this, [this, onMember] {
        onMember(
            [this](TClientDataSet& aList) { TClientBrowseCardActions(this).DeleteMember(aList); });
    });
    guardedConnect(miFinger, &QAction::triggered, this, &TClientBrowseForm::FingersClick);
    guardedConnect(pnlTop->bbtnFinger, &QPushButton::clicked, this,
                   &TClientBrowseForm::FingersClick);
    // The member's whole history, loaded before it shows when the list has a member.
    guardedConnect(miMemberAmply, &QAction::triggered, this, [this] {
        const QString id = CurrentID();
        if (id.isEmpty())
            TMemberAmplyForm::ShowMemberAmply(this);
        else
            TMemberAmplyForm::ShowMemberAmplyOf(this, id);
    });
    // The id may be empty here: unlike the recharge button, this one opens the password change
    // without a marked member too.
    guardedConnect(pnlTop->bbtnPassword, &QPushButton::clicked, this, [this] {
        if (const auto& change = memberGateway().ChangePassword)
            change(this, CurrentID());
    });
    guardedConnect(pnlPager->btnNext, &QPushButton::clicked, this,
                   &TClientBrowseForm::btnNextClick);
    guardedConnect(pnlPager->btnPrior, &QPushButton::clicked, this,
                   &TClientBrowseForm::btnPriorClick);
    // A model reset clears the current index without emitting currentRowChanged, so both signals
    // are needed. With the first alone the details could go on showing a member who has left the
    // list.
    connect(grdClient->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showDetails(); });
    connect(grdClient->model(), &QAbstractItemModel::modelReset, this, [this] { showDetails(); });
    connectCommands();
}

// The destructor body runs before Qt deletes the child widgets, so the grids and check boxes can
// still be read here.
TClientBrowseForm::~TClientBrowseForm()
{
    if (IsSaveGridIni) {
        W::SaveGridLayout(*grdClient, kGridIni.toString());
        W::SaveGridLayout(*grdTimes, kTimesGridIni.toString());
    }
    saveStates();
}

// Writes the two keys the constructor reads back. The section is objectName(), so a changed object
// name would no longer find the stored ticks.
void TClientBrowseForm::saveStates() const
{
    try {
        const TIniFile states(W::ProgramFile(kStateIni.toString()));
        states.WriteBool(objectName(), u"chkCacheOnly"_s, pnlTop->chkCacheOnly->isChecked());
        states.WriteBool(objectName(), u"chkOnlyNormal"_s, pnlTop->chkOnlyNormal->isChecked());
    } catch (const std::exception&) {
        // The boxes start unticked next time; closing never fails on them.
    }
}

// Returns the open window or builds one, but does not show it. aOwner counts only for a new
// window. oCreated may be null; otherwise it is true exactly when a window was built, so a caller
// can tell a new one from one already in use.
TClientBrowseForm* TClientBrowseForm::Ensure(QWidget* aOwner, bool* oCreated)
{
    TClientBrowseForm* form = Current();
    if (oCreated)
        *oCreated = !form;
    if (form)
        return form;
    // The station registers this same opener, so the menu's window is this one too.
    form = new TClientBrowseForm(aOwner);
    // Closing deletes the form, Current() then gives nullptr and the next call builds a new one. A
    // caller must not keep the returned pointer beyond the closing.
    form->setAttribute(Qt::WA_DeleteOnClose, true);
    form->setWindowFlag(Qt::Window, true);
    return form;
}

// nullptr without right 167. For a new window showMaximized leads to showEvent, which starts the
// first load; a window that is already open keeps its rows and is only brought to the front.
TClientBrowseForm* TClientBrowseForm::BrowseClients(QWidget* aOwner)
{
    if (!CheckRightShowMessage(167))
        return nullptr;
    TClientBrowseForm* form = Ensure(aOwner);
    form->showMaximized();
    form->raise();
    return form;
}

TClientBrowseForm* TClientBrowseForm::Current()
{
    return current().data();
}

// Works on a private copy of the columns and hands it to the model in one go at the end. Captions
// are changed while their column is still in the list, since columnOf finds nothing after a
// removal. The index based inserts come before the later removals.
void TClientBrowseForm::setUpColumns()
{
    const TSystemParameter& sys = gSystemParameter;
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    QList<TGridColumn> columns = memberColumns();
    // 5, 7: the venue's care columns.
    const QString title = sys.ProjectCaption;
    const bool hair = title.contains(u"美发"_s);
    const bool foot = title.contains(u"保健沐足"_s);
    const QStringList acupoints = {u"F_MASTERPOINT"_s, u"F_COSTARPOINT"_s, u"F_ADJUSTPOINT"_s,
                                   u"F_ADVANCEDPOINT"_s};
    // A title with "美发" keeps both care columns under their own captions, also when it names
    // "保健沐足" as well. With "保健沐足" alone they are renamed, and with neither they are dropped.
    if (!hair && !foot) {
        removeColumns(columns, {u"F_HAIRMASS"_s, u"F_ANAPHYLAXIS"_s});
    } else if (foot && !hair) {
        columnOf(columns, u"F_HAIRMASS"_s)->caption = u"习惯手法"_s;
        columnOf(columns, u"F_ANAPHYLAXIS"_s)->caption = u"调理类型"_s;
    }
    if (sys.IsShowCaseHistory) {
        columnOf(columns, u"F_AREANAME"_s)->caption = u"调理类型"_s;
        if (!HasRight(94))
            removeColumns(columns, acupoints);
    } else {
        // Without case history the acupoint columns go for every user, whether or not right 94 is
        // held.
        removeColumns(columns, acupoints);
        if (foot && !hair)
            removeColumns(columns, {u"F_ANAPHYLAXIS"_s});
    }
    // 6: credit, the SMS month fee and the consumption cards' own columns.
    const int afterBalance = int(columnOf(columns, u"F_CANCOSTMONEY"_s) - columns.data()) + 1;
    // The balance stands at index 7, so afterBalance is 8. Both inserts use this same index, so
    // the later one ends up nearer: with both switches on the order is balance, "短信月费", "可挂账金额".
    // Being a number and not a pointer, the index survives the growth of the list.
    if (sys.IsUseCredit)
        columns.insert(afterBalance, {u"F_CANDEBTMONEY"_s, u"可挂账金额"_s});
    if (shop.IsOpenSMSMonthFee)
        columns.insert(afterBalance, {u"F_ISSMSMonthFee"_s, u"短信月费"_s});
    // Has to follow the inserts at afterBalance, as two columns put in at index 2 shift the
    // balance by two. The second insert pushes the first back, so "预扣" stands at 2 and "从卡" at 3.
    if (shop.IsUseVODMode) {
        columns.insert(2, {u"F_ISSLAVECARD"_s, u"从卡"_s, {}, true});
        columns.insert(2, {u"F_CURRENTUSEDMONEY"_s, u"预扣"_s});
    }
    // 8, 11, 12: internal card, rebate columns and present money.
    if (!sys.IsUseInternalCard)
        removeColumns(columns, {u"F_INTERNALCARDID"_s});
    // One line for each rebate column: whether it is shown and the venue's name for it. An empty
    // name keeps the built-in caption, while a name such as "商品" gives "商品折扣".
    const struct
    {
        const char16_t* field;
        bool shown;
        QString caption;
    } rebates[] = {
        {u"F_GOODSREBATE", true, sys.GTGoods},
        {u"F_GOODSREBATE1", sys.ShowGTGoods1, sys.GTGoods1},
        {u"F_SERVEREBATE", true, sys.GTServe},
        {u"F_SERVEREBATE1", sys.ShowGTServe1, sys.GTServe1},
        {u"F_SERVEREBATE2", sys.ShowGTServe2, sys.GTServe2},
        {u"F_SERVEREBATE3", sys.ShowGTServe3, sys.GTServe3},
    };
    // Each field occurs once in the table, so a column is either removed or renamed and columnOf
    // still finds it.
    for (const auto& r : rebates) {
        const QString field = QString::fromUtf16(r.field);
        if (!r.shown) {
            removeColumns(columns, {field});
        } else if (!r.caption.isEmpty()) {
            columnOf(columns, field)->caption = r.caption + u"折扣"_s;
        }
    }
    if (!sys.EnableClientPresentMoney)
        removeColumns(columns, {u"F_PRESENTMONEY"_s});
    for (TGridColumn& c : columns)
        c.band = c.fieldName == u"F_ID"_s || c.fieldName == u"F_NAME"_s ? u"会员"_s : u"资料"_s;
    grdClient->model()->setColumns(columns);

    QList<TGridFooter> footers = {
        {u"F_CANCOSTMONEY"_s, TGridFooter::Sum, u"0.00"_s},
        {u"F_ID"_s, TGridFooter::Count, u"数量:0"_s},
        {u"F_Money"_s, TGridFooter::Sum, u"0.00"_s},
        {u"F_ARREARAGEMONEY"_s, TGridFooter::Sum, u"0.00"_s},
        {u"F_SUPPLEMENTTOTALMONEY"_s, TGridFooter::Sum, u"0.00"_s},
        {u"F_CONSUMETOTALMONEY"_s, TGridFooter::Sum, u"0.00"_s},
        {u"F_INTEGRAL"_s, TGridFooter::Sum, u"0.00"_s},
    };
    // Without right 108 the footers would add up the true balances.
    if (!m_rights.Balances)
        footers.erase(std::remove_if(footers.begin(), footers.end(),
                                     [](const TGridFooter& f) {
                                         return f.fieldName == u"F_ID"_s ||
                                                f.fieldName == u"F_CANCOSTMONEY"_s ||
                                                f.fieldName == u"F_ARREARAGEMONEY"_s;
                                     }),
                      footers.end());
    grdClient->model()->setFooters(footers);
}

// A missing right greys the buttons of the top panel but hides the entries of the popup menu. Some
// controls need more than the right: the delete button disappears in VOD mode even with right 116,
// and "修改卡内码" needs the internal card parameter as well as right 160.
void TClientBrowseForm::setUpByRights()
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    const TSystemParameter& sys = gSystemParameter;
    TClientBrowseTopPanel* t = pnlTop;
    t->bbtnAdd->setEnabled(HasRight(7));
    t->bbtnPassword->setEnabled(HasRight(7));
    t->bbtnDelete->setEnabled(HasRight(116));
    t->bbtnSupplement->setEnabled(HasRight(9));
    miStop->setVisible(HasRight(186));
    miResume->setVisible(HasRight(115));
    miCancel->setVisible(HasRight(251));
    miRefund->setVisible(HasRight(252));
    const bool print = HasRight(79);
    t->bbtnPrint->setEnabled(print);
    for (QAction* a : {miPrintGrid, miExcel, miCopy})
        a->setVisible(print);
    // Without right 79 only one row can be marked at a time, in place of the extended selection
    // set in the constructor.
    if (!print)
        grdClient->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    MemberInfoBrowse = m_rights.Contacts;
    miViewCard->setVisible(shop.IsUseViewCard);
    miPrintViewCard->setVisible(shop.IsUseViewCard);
    miFinger->setVisible(shop.IsUseClientFingerPrints);
    t->bbtnFinger->setEnabled(shop.IsUseClientFingerPrints);
    t->bbtnDelete->setVisible(!shop.IsUseVODMode);
    miInternalCard->setVisible(sys.IsUseInternalCard && HasRight(160));
    miSMSMonthFee->setVisible(shop.IsOpenSMSMonthFee);
    t->chkSMSMonthFee->setVisible(shop.IsOpenSMSMonthFee);
}

bool TClientBrowseForm::online() const
{
    return gShopWorkerQueueParameter.EnableOnlineMemberService;
}

// Takes the id from the view's current row and not from the dataset, whose cursor is also moved by
// Locate. Empty when no row is current or the grid has no F_ID column; callers take that as "no
// member".
QString TClientBrowseForm::CurrentID() const
{
    const QModelIndex at = grdClient->view()->currentIndex();
    const int column = grdClient->model()->columnOf(u"F_ID"_s);
    if (!at.isValid() || column < 0)
        return {};
    return grdClient->model()->cellText(at.row(), column);
}

// Gathers the state of the controls at the moment of the call. A pager or check box changed
// afterwards takes effect with the next load only.
TClientBrowseQuery TClientBrowseForm::query(const QString& aSearch) const
{
    TClientBrowseQuery q;
    q.SearchValue = aSearch;
    q.IsShowAllClient = pnlTop->chkShowAll->isChecked();
    q.TopCount = m_pager.TopCount;
    q.NextPageCount = m_pager.NextPageCount;
    q.IsOnlyNormal = pnlTop->chkOnlyNormal->isChecked();
    q.Shops = W::CheckedShops(pnlTop->cxccbShop);
    q.LoginShop = gShopID;
    q.VODMode = gShopWorkerQueueParameter.IsUseVODMode;
    q.Rights = m_rights;
    return q;
}

void TClientBrowseForm::LoadLocal()
{
    // One load at a time: a request while one runs is dropped.
    if (m_loading || !pnlTop->bbtnRefresh->isEnabled())
        return;
    // Set before the task starts, so that a second request is turned away from here on. Finish or
    // the end of the task clears it again and enables the button.
    m_loading = true;
    pnlTop->bbtnRefresh->setEnabled(false);
    // The handle is kept to tell this load's messages from those of other tasks.
    m_load = RunBaseTask(u"LoadDataSource"_s, query(m_search).Params(),
                         &TClientBrowseLogic::LoadDataSource);
}

// m_search is stored before the branch because LoadLocal takes its search text from there, while
// loadOnline gets it as an argument.
void TClientBrowseForm::loadList(const QString& aSearch)
{
    m_search = aSearch;
    if (online())
        loadOnline(aSearch);
    else
        LoadLocal();
}

void TClientBrowseForm::loadOnline(const QString& aSearch)
{
    bool ok = false;
    // The page number is read from the pager's edit box, not from m_pager, so the page buttons
    // call SetPage before they reload. A text that is no number, such as "" or "abc", gives page
    // 1.
    const int page = pnlPager->edtPage->text().toInt(&ok);
    const TClientBrowseQuery q = query(aSearch);
    TClientBrowseLogic::TOnlineResult r;
    try {
        r = TClientBrowseLogic::OnlineLoad(cdsVClient, cdsVMemberByTime, q, ok ? page : 1);
    } catch (const std::exception& e) {
        // A reply the lists cannot take: they stay as they were.
        MsgBox(exceptionMessage(e), MB::ICONERROR);
        return;
    }
    // Runs before the refresh below, so the grid never draws the new rows without the texts that
    // follow the contact and balance rights.
    TClientBrowseLogic::SetDisplayTexts(cdsVClient, m_rights.Contacts, m_rights.Balances,
                                        gShopWorkerQueueParameter.BusinessPercentage);
    pnlTop->SetTotals(r.TotalTexts);
    // A reply without paging leaves the page count and both buttons as they were.
    if (r.Paged) {
        m_pager.MaxPage = r.TotalPages;
        pnlPager->btnNext->setEnabled(!r.Last);
        pnlPager->btnPrior->setEnabled(!r.First);
        pnlPager->lblPages->setText(u"共 "_s + QString::number(r.TotalPages) + u" 页"_s);
    }
    grdClient->model()->refresh();
    grdTimes->model()->refresh();
    showDetails();
}

// Takes the results of the local load. The base class sees every message first; after that,
// messages of a task other than the current load are dropped, so the results of another task
// cannot fill these lists.
void TClientBrowseForm::OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                                    const QVariant& aValue)
{
    TBaseForm::OmniEventMonitorTaskMessage(aTask, aId, aValue);
    if (aTask != m_load)
        return;
    switch (aId) {
    case ClientBrowseMsg::Start:
        pnlTop->bbtnRefresh->setEnabled(false);
        break;
    case ClientBrowseMsg::Members: {
        // Has to be read before TakeMembers replaces the rows, as the marked row belongs to the
        // old list. An id left by UpdateVClient takes precedence over the cursor, and clearing it
        // makes it count for one load only.
        const QString keep = m_keepID.isEmpty() ? CurrentID() : m_keepID;
        m_keepID.clear();
        TClientBrowseLogic::TakeMembers(cdsVClient, aValue.value<OleVariant>(),
                                        TDateTime::fromDateTime(Clock::currentDateTime()));
        TClientBrowseLogic::SetDisplayTexts(cdsVClient, m_rights.Contacts, m_rights.Balances,
                                            gShopWorkerQueueParameter.BusinessPercentage);
        grdClient->model()->refresh();
        const int column = grdClient->model()->columnOf(u"F_ID"_s);
        // Row 0 is the fallback: a kept member who is missing from the new rows leaves the cursor
        // on the first one. If the id "8001" is found at row 3, the cursor goes to row 3.
        int row = 0;
        for (int r = 0; !keep.isEmpty() && r < grdClient->model()->rowCount(); ++r)
            if (grdClient->model()->cellText(r, column) == keep)
                row = r;
        // An empty list has no row to go to, so the current index is left alone.
        if (grdClient->model()->rowCount() > 0)
            grdClient->view()->setCurrentIndex(grdClient->model()->index(row, 0));
        if (!m_widened) {
            // Once, so that a layout the user stored keeps its widths afterwards.
            m_widened = true;
            W::WidenColumnsToContents(*grdClient, 200);
        }
        break;
    }
    case ClientBrowseMsg::Totals:
        takeTotals(aValue.value<OleVariant>());
        break;
    case ClientBrowseMsg::Times:
        // SetTicketTexts works on the rows of this packet, so it follows SetData and comes before
        // the refresh that draws them.
        cdsVMemberByTime.SetData(aValue.value<OleVariant>());
        TClientBrowseLogic::SetTicketTexts(cdsVMemberByTime, CdsDataSet(&TCdsDSSM::cdsVGoodsList));
        grdTimes->model()->refresh();
        break;
    case ClientBrowseMsg::Tickets:
        cdsVClientTicket.SetData(aValue.value<OleVariant>());
        grdTickets->model()->refresh();
        break;
    case ClientBrowseMsg::Finish:
        // The details are filtered once more because the time cards and coupons can arrive after
        // the cursor was set. At that point their datasets may still have been closed, and
        // showDetails switches a filter on only for an open one.
        m_loading = false;
        pnlTop->bbtnRefresh->setEnabled(true);
        showDetails();
        break;
    default:
        // 999: a failed read leaves the rows that came; FINISH follows.
        break;
    }
}

void TClientBrowseForm::OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask)
{
    // A load that ended without its FINISH must not keep the browser from loading again.
    if (aTask == m_load) {
        m_loading = false;
        pnlTop->bbtnRefresh->setEnabled(true);
        // The empty handle keeps a finished load from being taken for the current one.
        m_load = {};
    }
    TBaseForm::OmniEventMonitorTaskTerminated(aTask);
}

// Takes the totals row of a local load. Without a data packet there is nothing to count pages
// from, so the totals are closed and hidden together with the pager and the "show all" box.
void TClientBrowseForm::takeTotals(const OleVariant& aData)
{
    if (!aData.packet()) {
        cdsTotalData.Close();
        pnlTop->ShowTotals(false);
        pnlPager->setVisible(false);
        pnlTop->chkShowAll->setVisible(false);
        return;
    }
    cdsTotalData.SetData(aData);
    // Right 155 decides only whether the totals are displayed. The texts and the page count are
    // worked out without it, since paging needs the counts.
    pnlTop->ShowTotals(HasRight(155));
    // A missing or null field is shown as "0", so the panel gets its six texts in any case.
    const auto text = [this](const char16_t* aField) {
        const TField* f = cdsTotalData.FindField(aField);
        return f && !f->IsNull() ? f->AsString() : u"0"_s;
    };
    // The texts are told apart by position alone, so their order must not change.
    pnlTop->SetTotals({text(u"F_AllCount"), text(u"F_AllMoney"), text(u"F_StopCount"),
                       text(u"F_StopMoney"), text(u"F_AllIntegral"), text(u"F_StopIntegral")});
    {
        const TField* all = cdsTotalData.FindField(u"F_AllCount");
        const TField* stop = cdsTotalData.FindField(u"F_StopCount");
        // Both counts are passed on because the number of pages depends on whether only normal
        // members are listed. A missing field counts as 0.
        m_pager.MaxPage =
            TClientBrowseLogic::PageCount(all ? all->AsInteger() : 0, stop ? stop->AsInteger() : 0,
                                          pnlTop->chkOnlyNormal->isChecked(), m_pager.TopCount);
    }
    pnlPager->SetPage(m_pager.Page, m_pager.MaxPage);
}

// Narrows both detail lists to the member under the cursor without asking the server: the rows are
// already loaded and only the filter changes. With no current member the id is '' in the filter. A
// closed dataset gets the filter text but is not switched to filtered, so this has to run again
// once its data is there.
void TClientBrowseForm::showDetails()
{
    const QString id = quoted(CurrentID());
    cdsVMemberByTime.SetFilter(u"F_MEMBERID = "_s + id);
    cdsVMemberByTime.SetFiltered(cdsVMemberByTime.Active());
    cdsVClientTicket.SetFilter(u"F_ClientID = "_s + id);
    cdsVClientTicket.SetFiltered(cdsVClientTicket.Active());
    grdTimes->model()->refresh();
    grdTickets->model()->refresh();
}

// Removes the rows but leaves the datasets open. Closed ones are skipped, as there is nothing in
// them to empty.
void TClientBrowseForm::emptyLists()
{
    for (TClientDataSet* ds : {&cdsVClient, &cdsVMemberByTime, &cdsVClientTicket})
        if (ds->Active())
            ds->EmptyDataSet();
    grdClient->model()->refresh();
    showDetails();
}

// The model sorts the rows and the header draws the arrow, so both are told, highest balance
// first. Without a balance column the order stays as it is.
void TClientBrowseForm::sortByBalance()
{
    const int balance = grdClient->model()->columnOf(u"F_CANCOSTMONEY"_s);
    if (balance < 0)
        return;
    grdClient->model()->sortBy(balance, Qt::DescendingOrder);
    grdClient->view()->horizontalHeader()->setSortIndicator(balance, Qt::DescendingOrder);
}

void TClientBrowseForm::SetFindValue(const QString& aValue)
{
    FFindValue = aValue;
    // The value "-1" stands for an empty list: the rows are cleared and nothing is loaded, neither
    // here nor at the first show.
    if (aValue == u"-1"_s) {
        emptyLists();
        return;
    }
    // The pager goes back to its start before the load, because the query takes the page position
    // from it. Otherwise a new search would begin on the page the last one had reached.
    m_pager.Reset();
    pnlPager->SetPage(m_pager.Page, m_pager.MaxPage);
    loadList(aValue);
    sortByBalance();
}

void TClientBrowseForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    grdClient->view()->setFocus();
    if (m_shownOnce)
        return;
    // Only the first show loads the list. A window that is hidden and shown again keeps its rows,
    // its cursor and its page.
    m_shownOnce = true;
    // If SetFindValue has already started a local load that is still running, LoadLocal drops this
    // second request.
    if (FFindValue != u"-1"_s)
        loadList(FFindValue);
}

void TClientBrowseForm::reload(bool aOnline)
{
    // Every reload of the list reads without a search text.
    m_search.clear();
    if (aOnline)
        loadOnline(QString());
    else
        LoadLocal();
}

// With "show all" ticked the list is read locally even when the online service is on;
// chkShowAllClick follows the same rule.
void TClientBrowseForm::bbtnRefreshClick()
{
    reload(online() && !pnlTop->chkShowAll->isChecked());
}

void TClientBrowseForm::btnNextClick()
{
    // The button is enabled again before the reload, not after it: loadOnline sets it from the
    // reply and greys it on the last page, which a later setEnabled(true) would undo.
    pnlPager->btnNext->setEnabled(false);
    const bool moved = m_pager.Next();
    pnlPager->btnNext->setEnabled(true);
    // When the pager cannot move on, the page shown stays and nothing is read.
    if (!moved)
        return;
    pnlPager->SetPage(m_pager.Page, m_pager.MaxPage);
    reload(online());
}

void TClientBrowseForm::btnPriorClick()
{
    // At the first page Prior reports that it did not move, and the list is left alone.
    if (!m_pager.Prior())
        return;
    pnlPager->SetPage(m_pager.Page, m_pager.MaxPage);
    reload(online());
}

// The pager is hidden while all members are shown and comes back when the tick is removed. Either
// way it is reset first, so that the reload starts from the beginning and not from the page
// reached before.
void TClientBrowseForm::chkShowAllClick()
{
    const bool all = pnlTop->chkShowAll->isChecked();
    pnlPager->setVisible(!all);
    m_pager.Reset();
    pnlPager->SetPage(m_pager.Page, m_pager.MaxPage);
    reload(online() && !all);
}

// Replaces the current filter, so filters set here do not add up: F5 after the SMS fee box leaves
// only the rebate condition in force. An empty text switches filtering off, while "1 = 1" keeps it
// on and lets every row through.
void TClientBrowseForm::setFilter(const QString& aFilter)
{
    cdsVClient.SetFilter(aFilter);
    cdsVClient.SetFiltered(!aFilter.isEmpty());
    grdClient->model()->refresh();
}

void TClientBrowseForm::chkOnlyNormalClick()
{
    const bool checked = pnlTop->chkOnlyNormal->isChecked();
    // Three cases. Online and paged, the platform has to pick the members, so a visible window
    // reads again. With "show all" the rows are already here and a filter is enough. Otherwise
    // only the page count changes now.
    if (online() && !pnlTop->chkShowAll->isChecked()) {
        if (isVisible())
            bbtnRefreshClick();
        return;
    }
    if (pnlTop->chkShowAll->isChecked()) {
        setFilter(checked ? u"F_State = '正常'"_s : u"1 = 1"_s);
        return;
    }
    // Paged: the next load keeps to "正常"; the page count follows the totals shown.
    const TField* all = cdsTotalData.Active() ? cdsTotalData.FindField(u"F_AllCount") : nullptr;
    // Closed totals or missing fields count as 0 members.
    const TField* stop = cdsTotalData.Active() ? cdsTotalData.FindField(u"F_StopCount") : nullptr;
    m_pager.MaxPage = TClientBrowseLogic::PageCount(
        all ? all->AsInteger() : 0, stop ? stop->AsInteger() : 0, checked, m_pager.TopCount);
    pnlPager->SetPage(m_pager.Page, m_pager.MaxPage);
}

// Filters the rows already loaded and reads nothing, so in a paged list it covers the current page
// only.
void TClientBrowseForm::chkSMSMonthFeeClick()
{
    setFilter(pnlTop->chkSMSMonthFee->isChecked() ? u"F_IsSMSMonthFee = 1"_s : u"1 = 1"_s);
}

// F5 keeps the members whose rebate is not 0, F6 those whose rebate is 0, and F7 shows all loaded
// rows again. The three return without calling the base class, so F5 does not refresh the list
// here.
void TClientBrowseForm::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F5:
        setFilter(u"F_Rebate <> 0"_s);
        return;
    case Qt::Key_F6:
        setFilter(u"F_Rebate = 0"_s);
        return;
    case Qt::Key_F7:
        setFilter(u"1=1"_s);
        return;
    default:
        TBaseForm::keyPressEvent(event);
    }
}

void TClientBrowseForm::closeEvent(QCloseEvent* event)
{
    // The condition list's popup is a window of its own, so it is closed before the form goes.
    // Both pointers are tested since either may be null.
    if (SearchFrame && SearchFrame->dblcSearchCondition)
        SearchFrame->dblcSearchCondition->hidePopup();
    TBaseForm::closeEvent(event);
}

// Brings one member up to date in the shared cache and then in this window's list. With an empty
// id or a closed cache neither is touched.
void TClientBrowseForm::UpdateVClient(const QString& aID)
{
    TClientDataSet* cache = CdsDataSet(&TCdsDSSM::cdsVClient);
    if (aID.isEmpty() || !cache || !cache->Active())
        return;
    // Read before the old row is deleted: if the read throws, the cache still holds the member as
    // before.
    const OleVariant row = TClientBrowseLogic::MemberByID(aID);
    // The old row has to go first, or appending would leave the member in the cache twice.
    if (cache->Locate(u"F_ID"_s, OleVariant(aID)))
        cache->Delete();
    TClientDataSet fresh;
    fresh.SetData(row);
    // The temporary dataset serves only to count the rows of the packet. When none came back,
    // nothing is appended and the member stays out of the cache.
    if (fresh.RecordCount() > 0)
        cache->AppendData(row);
    cache->Locate(u"F_ID"_s, OleVariant(aID));
    // The list itself is read again, the cursor kept on the member.
    m_keepID = aID;
    // The search text is dropped, so the list comes back unsearched. If a load is already running,
    // LoadLocal starts no other, but m_keepID still applies when the rows of the running one
    // arrive.
    m_search.clear();
    LoadLocal();
}
