/*
 * Lists the package tickets issued in a time window and shops in the upper grid and the coupons of
 * the current issue in the lower one. RefreshList loads both datasets in full; after that, moving
 * through the upper grid only changes the local filter on cdsTicket, with no server call. The menu
 * actions start from selectedIssue, which also puts cdsPackageTicketIssuing on the grid's row, go
 * through ExpenseCardHub and reload the list. Void and restore share changeState, while a return
 * has its own path because it deletes the checkout behind the issue.
 */
#include "PackageTicketIssuingFrm.h"

#include "ExpenseCardHubLogic.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "Kiv.CashBehavior.h"
#include "KivDeskRoutines.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "WorkerQueueQueryWidgets.h"
#include "datamodules/BaseDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace package_ticket_issuing_frm {

constexpr QStringView kIssuingGridIni = u"GridIni/PackageTicketIssuingForm.ini";

// Makes a string literal for a dataset filter. Inner quotes are doubled so that typed text can't
// end the literal early: a'b becomes 'a''b'. The copy is needed because replace works in place.
QString quotedIssueText(const QString& aText)
{
    return u'\'' + QString(aText).replace(u'\'', u"''"_s) + u'\'';
}

// A coupon's state as the desk reads it: used, void, past its end, or good.
void couponStateTexts(TClientDataSet& aRows)
{
    // The display hooks hang on the dataset's fields, so RefreshList calls this again after each
    // load; a closed dataset has nothing to hook.
    if (!aRows.Active())
        return;
    // May be null if the data has no end date; the state text then skips the expiry test.
    TField* end = aRows.FindField(u"F_ENDDATE"_s);
    if (TField* state = aRows.FindField(u"F_STATE"_s))
        state->OnGetText = [end](TField& aField, QString& aText, bool) {
            // The order decides the text: a used coupon (1) whose end date has passed still reads
            // "已使用", and a void one (2) "作废". Only other states are compared with the clock, so
            // state 0 with an end of yesterday reads "过期", and with an end of tomorrow or none
            // "正常". The stored state isn't changed by this.
            const int s = aField.AsInteger();
            if (s == 1)
                aText = u"已使用"_s;
            else if (s == 2)
                aText = u"作废"_s;
            else if (end && !end->IsNull() &&
                     Clock::currentDateTime() > end->AsDateTime().toDateTime())
                aText = u"过期"_s;
            else
                aText = u"正常"_s;
        };
    if (TField* type = aRows.FindField(u"F_TYPE"_s))
        type->OnGetText = [](TField& aField, QString& aText, bool) {
            // The raw type id is the fallback, shown when the shared type table is absent or
            // closed or holds no such id.
            aText = aField.AsString();
            TClientDataSet* types = BaseDSSM ? BaseDSSM->cdsT_TICKETTYPE : nullptr;
            if (!types || !types->Active())
                return;
            // A cloned cursor does the search, because Locate on the shared cdsT_TICKETTYPE would
            // move the current record under its other users.
            TClientDataSet walk;
            walk.CloneCursor(types, true);
            if (walk.Locate(u"F_ID"_s, OleVariant(aField.AsString())))
                aText = walk.FieldByName(u"F_NAME"_s)->AsString();
        };
}

} // namespace package_ticket_issuing_frm

// Builds the widgets, fills the shop and time boxes, and ends with a first load. The boxes must be
// filled before RefreshList, which reads its query range from them.
TPackageTicketIssuingForm::TPackageTicketIssuingForm(QWidget* parent) : TBaseForm(parent)
{
    using namespace package_ticket_issuing_frm;
    setObjectName(u"PackageTicketIssuingForm"_s);
    setWindowTitle(u"套票发放管理"_s);
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    cxccbShop = new TCheckComboBox(this);
    edtStart = new QLineEdit(this);
    edtEnd = new QLineEdit(this);
    edtSearch = new QLineEdit(this);
    edtSearch->setPlaceholderText(u"请刷卡"_s);
    btnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    btnReturn = new QPushButton(u"返回(&R)"_s, this);
    bar->addWidget(new QLabel(u"店号"_s, this));
    bar->addWidget(cxccbShop, 1);
    bar->addWidget(new QLabel(u"开始时间"_s, this));
    bar->addWidget(edtStart, 1);
    bar->addWidget(new QLabel(u"结束时间"_s, this));
    bar->addWidget(edtEnd, 1);
    bar->addWidget(new QLabel(u"手牌/消费卡/会员"_s, this));
    bar->addWidget(edtSearch, 1);
    bar->addWidget(btnRefresh);
    bar->addWidget(btnReturn);
    root->addLayout(bar);

    auto* split = new QSplitter(Qt::Vertical, this);
    // The grids show the form's own datasets, so each SetData or filter change has to be followed
    // by a model refresh.
    grdIssues = new TDataSetGrid(&cdsPackageTicketIssuing, split);
    grdIssues->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                                    {u"F_PackageTicketID"_s, u"套票类型编号"_s},
                                    {u"F_PackageName"_s, u"关联项目"_s},
                                    {u"F_GOODSNAME"_s, u"项目名称"_s},
                                    {u"F_ExpenseCardID"_s, u"消费卡"_s},
                                    {u"F_HANDBRANDSHOWID"_s, u"手牌号"_s},
                                    {u"F_ClientID"_s, u"会员"_s},
                                    {u"F_STATE"_s, u"状态"_s},
                                    {u"F_SendDateTime"_s, u"发放时间"_s},
                                    {u"F_UserID"_s, u"操作员"_s},
                                    {u"F_ValidityDay"_s, u"有效时长"_s},
                                    {u"F_EndDateTime"_s, u"到期时间"_s},
                                    {u"F_UsedDateTime"_s, u"使用时间"_s},
                                    {u"F_SHOPID"_s, u"店号"_s},
                                    {u"F_CONSUMEID"_s, u"消费编号"_s}});
    grdIssues->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"合计:0"_s}});
    grdIssues->updateStrips();
    grdTickets = new TDataSetGrid(&cdsTicket, split);
    grdTickets->model()->setColumns({{u"F_ID"_s, u"券号"_s},
                                     {u"F_TYPE"_s, u"券类型"_s},
                                     {u"F_STATE"_s, u"状态"_s},
                                     {u"F_SENDDATE"_s, u"发放时间"_s},
                                     {u"F_ENDDATE"_s, u"截止时间"_s},
                                     {u"F_SENDUSER"_s, u"发放人"_s},
                                     {u"F_SENDSHOPID"_s, u"发放店"_s},
                                     {u"F_ConsumeID"_s, u"消费编号"_s},
                                     {u"F_CHECKOUTID"_s, u"结账单号"_s},
                                     {u"F_RECEIVEID"_s, u"接待单号"_s},
                                     {u"F_CHECKOUTTIME"_s, u"结账时间"_s},
                                     {u"F_CHECKOUTUSER"_s, u"结账人"_s}});
    grdTickets->updateStrips();
    split->addWidget(grdIssues);
    split->addWidget(grdTickets);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    root->addWidget(split, 1);
    pmList = new QMenu(this);
    pmList->addAction(u"作废套票"_s, this, [this] { VoidPackage(); });
    pmList->addAction(u"取消作废套票"_s, this, [this] { RestorePackage(); });
    pmList->addAction(u"退套票"_s, this, [this] { ReturnPackage(); });
    grdIssues->setPopupMenu(pmList);

    FillShopCheckCombo(cxccbShop);
    // Without right 23 the shops can't be changed by hand, and the list keeps to those
    // FillShopCheckCombo left checked.
    cxccbShop->setEnabled(HasRight(23));
    QString from, to, date;
    // The default range is the business day that holds the present moment, taken from the
    // configured start and end times.
    BusinessDayWindow(gSystemParameter.BusinessStartTime, gSystemParameter.BusinessEndTime,
                      Clock::currentDateTime(), from, to, date);
    edtStart->setText(from);
    edtEnd->setText(to);

    connect(btnRefresh, &QPushButton::clicked, this, [this] { RefreshList(); });
    connect(btnReturn, &QPushButton::clicked, this, [this] { close(); });
    connect(edtSearch, &QLineEdit::returnPressed, this, [this] { Search(); });
    // Connected to the selection model the view has at this point; a view given another model gets
    // a new selection model, and the coupons would no longer follow the row.
    connect(grdIssues->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex&) { showCouponsOf(selectedIssue()); });
    // The saved layout is applied after setColumns, as it needs the columns to be there; the
    // destructor writes it back to the same ini file.
    WorkerQueueQueryWidgets::RestoreGridLayout(*grdIssues, kIssuingGridIni.toString());
    RefreshList();
}

TPackageTicketIssuingForm::~TPackageTicketIssuingForm()
{
    WorkerQueueQueryWidgets::SaveGridLayout(*grdIssues,
                                            package_ticket_issuing_frm::kIssuingGridIni.toString());
}

// Reloads issues and coupons for the range and shops in the boxes, then narrows the coupons to the
// selected issue. It also runs after each void, restore or return that reached the server
// successfully, and after a refused void or restore.
void TPackageTicketIssuingForm::RefreshList()
{
    using namespace package_ticket_issuing_frm;
    const QString shops = WorkerQueueQueryWidgets::CheckedShops(cxccbShop);
    // The old filter is switched off before the new data comes in, so that a former search doesn't
    // hide rows when the search box is now empty.
    cdsPackageTicketIssuing.SetFiltered(false);
    cdsPackageTicketIssuing.Close();
    cdsPackageTicketIssuing.SetData(
        ExpenseCardHub::PackageIssues(edtStart->text(), edtEnd->text(), shops));
    const QString text = edtSearch->text().trimmed();
    // A text left in the search box still narrows the list after a reload. Here it is compared
    // directly with the card and member ids, without the hand tag lookup that Search makes.
    if (!text.isEmpty()) {
        cdsPackageTicketIssuing.SetFilter(u"F_ExpenseCardID = "_s + quotedIssueText(text) +
                                          u" or F_ClientID = "_s + quotedIssueText(text));
        cdsPackageTicketIssuing.SetFiltered(true);
    }
    cdsTicket.Close();
    // The coupons of all issues in the range come in one call. The argument order differs from
    // PackageIssues above, shops first here and last there, and since these are all strings the
    // compiler won't notice a swap.
    cdsTicket.SetData(ExpenseCardHub::PackageCoupons(shops, edtStart->text(), edtEnd->text()));
    couponStateTexts(cdsTicket);
    grdIssues->model()->refresh();
    WorkerQueueQueryWidgets::WidenColumnsToContents(*grdIssues);
    showCouponsOf(selectedIssue());
}

// Shows the coupons of one issue by filtering the loaded set. An empty id still sets a filter,
// comparing with '', so having no issue selected doesn't bring up everybody's coupons.
void TPackageTicketIssuingForm::showCouponsOf(const QString& aIssueID)
{
    if (!cdsTicket.Active())
        return;
    cdsTicket.SetFilter(u"F_PackageTicketIssuingID = "_s +
                        package_ticket_issuing_frm::quotedIssueText(aIssueID));
    cdsTicket.SetFiltered(true);
    grdTickets->model()->refresh();
    WorkerQueueQueryWidgets::WidenColumnsToContents(*grdTickets);
}

// Filters the loaded issues by what was typed or swiped, without asking for the issues again. An
// issue outside the loaded range or shops is therefore not found until the range is changed and
// refreshed.
void TPackageTicketIssuingForm::Search()
{
    using namespace package_ticket_issuing_frm;
    const QString text = edtSearch->text().trimmed();
    if (!cdsPackageTicketIssuing.Active())
        return;
    // An empty box gives a condition true for each row, so the full list comes back.
    QString filter = u"1=1"_s;
    if (!text.isEmpty()) {
        QString tag;
        bool hidden = false;
        // The shown number is first turned into its tag. If that fails the filter stays empty and
        // filtering is switched off below, which leaves the whole list; if it succeeds, the hidden
        // flag decides whether the typed text is matched as card or the found tag as hand tag.
        if (!ExpenseCardHub::TagOfShowID(text, tag, hidden))
            filter.clear();
        else
            filter = hidden ? u"F_ExpenseCardID = "_s + quotedIssueText(text)
                            : u"F_HANDBRANDID = "_s + quotedIssueText(tag);
    }
    cdsPackageTicketIssuing.SetFilter(filter);
    cdsPackageTicketIssuing.SetFiltered(!filter.isEmpty());
    grdIssues->model()->refresh();
    showCouponsOf(selectedIssue());
}

// Returns the id of the grid's current issue and moves the dataset to that row, which callers such
// as ReturnPackage rely on when they read further fields. Empty when the list is closed or has no
// rows.
QString TPackageTicketIssuingForm::selectedIssue()
{
    if (!cdsPackageTicketIssuing.Active() || cdsPackageTicketIssuing.RecordCount() == 0)
        return {};
    const QModelIndex at = grdIssues->view()->currentIndex();
    // Grid rows count from 0 and record numbers from 1, so row 4 is record 5. Without a valid
    // current cell the dataset's own current record is used.
    if (at.isValid())
        cdsPackageTicketIssuing.SetRecNo(at.row() + 1);
    return cdsPackageTicketIssuing.FieldByName(u"F_ID"_s)->AsString();
}

// Makes an issue current by its id; false, with the selection unchanged, when the shown list
// doesn't hold it.
bool TPackageTicketIssuingForm::SelectIssue(const QString& aIssueID)
{
    const int row = ExpenseCardHub::RowOf(cdsPackageTicketIssuing, u"F_ID"_s, aIssueID);
    if (row < 0)
        return false;
    grdIssues->view()->setCurrentIndex(grdIssues->model()->index(row, 0));
    // Setting the index signals only when the row changes, so the coupons are filtered here as
    // well for an issue that was already current.
    showCouponsOf(aIssueID);
    return true;
}

bool TPackageTicketIssuingForm::VoidPackage()
{
    return changeState(&ExpenseCardHub::VoidPackage, u"作废套票"_s);
}

// aChange is the server call, given the id and filling in a message. False comes back both for no
// selection, where nothing is shown, and for a refusal, where the message is.
bool TPackageTicketIssuingForm::changeState(bool (*aChange)(const QString&, QString&),
                                            const QString& aWhat)
{
    const QString id = selectedIssue();
    if (id.isEmpty())
        return false;
    QString message;
    const bool done = aChange(id, message);
    MsgBox(done ? QString(aWhat + u'[' + id + u"]成功!"_s) : QString(aWhat + u"失败！"_s + message),
           MB::OK | MB::ICONINFORMATION);
    // Reloaded after a refusal too, since the row may have been out of date. The result is kept in
    // done because the reload can move the selection.
    RefreshList();
    return done;
}

// Right 17, or another user's lent for the one action; the server asks it again.
bool TPackageTicketIssuingForm::mayRestore()
{
    return HasRight(17) || TCashBehavior::RequestTempAuthorization(17, u"营业流水删单"_s,
                                                                   u"操作员:"_s + gUserName, true);
}

// The right is settled first, and a refusal there ends the call before any row is looked at.
bool TPackageTicketIssuingForm::RestorePackage()
{
    return mayRestore() && changeState(&ExpenseCardHub::RestorePackage, u"取消作废套票"_s);
}

// Undoes the sale of the selected issue by deleting its checkout. It asks for the same right as a
// restore, and each early exit leaves the data as it was.
bool TPackageTicketIssuingForm::ReturnPackage()
{
    if (!mayRestore())
        return false;
    const QString id = selectedIssue();
    if (id.isEmpty())
        return false;
    // Asked before the confirmation, so the user isn't made to confirm a return that can't go
    // through.
    if (ExpenseCardHub::PackageCouponUsed(id)) {
        MsgBox(u"套票中有消费券已被使用\n不允许退套票!"_s, MB::OK | MB::ICONINFORMATION);
        return false;
    }
    // "No" is the default button, so a stray Enter doesn't delete a checkout.
    if (MsgBox(u"你真的要对["_s + id + u"]进行退套票操作吗？"_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    // The issue knows only its consumption line, and the checkout is looked up from that. The
    // field is read from the record selectedIssue moved to.
    const QString checkout = ExpenseCardHub::CheckoutOfLine(
        cdsPackageTicketIssuing.FieldByName(u"F_CONSUMEID"_s)->AsString());
    if (checkout.isEmpty())
        return false;
    // The deletion's id is the checkout's: a retry after a lost answer is done already. The
    // server checks the package's coupons again inside it.
    QString message;
    if (!ExpenseCardHub::DeleteCheckout(checkout, message)) {
        MsgBox(u"退套票失败! "_s + message, MB::OK | MB::ICONINFORMATION);
        return false;
    }
    MsgBox(u"退套票成功!"_s, MB::OK | MB::ICONINFORMATION);
    RefreshList();
    return true;
}
