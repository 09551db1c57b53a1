/*
 * Edits the lowest discount of the listed users, F_CHECKOUTREBATEMAX, straight in the shared user
 * rows. Moving in the grid runs ShowCurrent, which fills the two boxes; leaving the discount box
 * runs RebateTyped, which writes the value into the row, and that write reaches CheckRebateValue
 * through the field's OnChange. SaveClick then has the values saved. The field is shared by the
 * whole program, so the handler set in the constructor must be removed in the destructor.
 */
#include "CheckoutRebateFrm.h"
#include "RoomSetupParts.h"
#include "UserLogic.h"

#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Null while the data module does not exist; the methods here test for it before they touch the
// rows.
TClientDataSet* sharedUsers()
{
    return CdsDSSM ? CdsDSSM->cdsUser : nullptr;
}

} // namespace

TCheckoutRebateForm::TCheckoutRebateForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"CheckoutRebateForm"_s);
    setWindowTitle(u"结帐打折权限"_s);
    SetEnterMovesFocus(true);
    edtUserName = new QLineEdit(this);
    edtUserName->setObjectName(u"edtUserName"_s);
    edtUserName->setReadOnly(true);
    edtRebate = new QLineEdit(this);
    edtRebate->setObjectName(u"edtRebate"_s);
    btnSave = new QPushButton(u"保存(&S)"_s, this);
    btnSave->setObjectName(u"bbtnSave"_s);
    btnClose = new QPushButton(u"返回(&R)"_s, this);
    btnClose->setObjectName(u"btnClose"_s);
    for (QPushButton* b : {btnSave, btnClose})
        b->setAutoDefault(false);
    pnlAWoke = RoomSetupParts::SavedTip(this);
    pnlAWoke->setObjectName(u"pnlAWoke"_s);
    grdUser = new TDataSetGrid(sharedUsers(), this);
    grdUser->setObjectName(u"grdUser"_s);
    grdUser->model()->setColumns({{u"F_SHOPID"_s, u"店号"_s},
                                  {u"F_USERNAME"_s, u"用户名"_s},
                                  {u"F_CHECKOUTREBATEMAX"_s, u"最低折扣"_s, {}, false, true}});
    grdUser->model()->setStandardStyle(true);
    // Users only, without the smart clock's device accounts; the grid's own filter, so the
    // rest of the program keeps every row.
    grdUser->model()->setFilterText(TUserLogic::DiscountUsersFilter());
    grdUser->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdUser->view()->horizontalHeader()->setStretchLastSection(true);

    auto* fields = new QHBoxLayout;
    fields->addWidget(new QLabel(u"用 户 名"_s, this));
    fields->addWidget(edtUserName);
    fields->addWidget(new QLabel(u"最低折扣"_s, this));
    fields->addWidget(edtRebate);
    fields->addWidget(pnlAWoke);
    fields->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(fields);
    root->addWidget(grdUser, 1);
    root->addLayout(buttons);
    resize(640, 480);

    // A change of this field from elsewhere goes through the check too while the window lives. The
    // handler captures this window, hence RemoveHandler in the destructor.
    if (TClientDataSet* users = sharedUsers())
        if (TField* rebate = users->FindField(u"F_CHECKOUTREBATEMAX"))
            rebate->OnChange = [this](TField& f) { CheckRebateValue(f); };
    guardedConnect(btnSave, &QPushButton::clicked, this, &TCheckoutRebateForm::SaveClick);
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    // editingFinished comes both on Enter and when the focus leaves, so one entry can raise it
    // twice; RebateTyped then finds the text unchanged and does nothing.
    connect(edtRebate, &QLineEdit::editingFinished, this,
            [this] { runGuarded(u"TCheckoutRebateForm.Rebate"_s, [this] { RebateTyped(); }); });
    connect(grdUser->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { runGuarded(u"TCheckoutRebateForm.Row"_s, [this] { ShowCurrent(); }); });
    // Column 2, counted from 0, is the discount.
    if (grdUser->model()->rowCount() > 0)
        grdUser->view()->setCurrentIndex(grdUser->model()->index(0, 2));
    // Needed for an empty list too, where no row becomes current and the boxes are to be cleared.
    ShowCurrent();
    edtRebate->setFocus();
}

TCheckoutRebateForm::~TCheckoutRebateForm()
{
    RemoveHandler();
}

void TCheckoutRebateForm::RemoveHandler()
{
    // The shared rows are the whole program's: the check is this window's only.
    if (TClientDataSet* users = sharedUsers())
        if (TField* rebate = users->FindField(u"F_CHECKOUTREBATEMAX"))
            rebate->OnChange = nullptr;
}

// Moves the shared rows to the grid's row before reading, so the fields are those of the selected
// user. A missing discount shows as an empty box, which is not the same as 0.
void TCheckoutRebateForm::ShowCurrent()
{
    TClientDataSet* users = sharedUsers();
    if (!users || !users->Active() || grdUser->model()->rowCount() == 0 ||
        !grdUser->gotoCurrentRow()) {
        edtUserName->clear();
        edtRebate->clear();
        return;
    }
    edtUserName->setText(users->FieldByName(u"F_USERNAME")->AsString());
    const TField* rebate = users->FieldByName(u"F_CHECKOUTREBATEMAX");
    edtRebate->setText(rebate->IsNull() ? QString() : rebate->AsCurrency().toString());
}

void TCheckoutRebateForm::RebateTyped()
{
    TClientDataSet* users = sharedUsers();
    if (!users || !users->Active() || !grdUser->gotoCurrentRow())
        return;
    TField* rebate = users->FieldByName(u"F_CHECKOUTREBATEMAX");
    const QString typed = edtRebate->text().trimmed();
    const QString now = rebate->IsNull() ? QString() : rebate->AsCurrency().toString();
    // The texts are compared, not the numbers. Without this test, leaving the box untouched would
    // edit the row and could bring up the questions of CheckRebateValue again.
    if (typed == now)
        return;
    // The check runs during the write, before Post, so a value it sets back to 100 is what gets
    // posted. ShowCurrent then puts the stored value into the box in place of the typed one.
    users->Edit();
    if (typed.isEmpty())
        rebate->Clear();
    else
        rebate->SetText(typed);
    users->Post();
    grdUser->model()->refresh();
    ShowCurrent();
}

void TCheckoutRebateForm::CheckRebateValue(TField& aField)
{
    // A cleared box stores no value, and there is nothing to check.
    if (aField.IsNull())
        return;
    // The value as a whole number; anything below 0 is refused, a fraction below 0 too.
    const Currency typed = aField.AsCurrency();
    // -0.5 would truncate to 0 and pass for a zero, so the sign is taken from raw() and gives -1.
    // 80.9 is checked as 80 while the field keeps 80.9. The cap of 100000 makes the 64-bit number
    // fit an int.
    const int value = typed.raw() < 0 ? -1 : int(std::min<std::int64_t>(typed.truncated(), 100000));
    const UserRights::TRebateCheck check = UserRights::CheckRebateValue(value);
    bool reset = false;
    switch (check) {
    case UserRights::TRebateCheck::Keep:
        return;
    case UserRights::TRebateCheck::Refuse:
        MsgBox(UserRights::RebateText(check), MB::ICONINFORMATION);
        reset = true;
        break;
    case UserRights::TRebateCheck::AskAbove100:
    case UserRights::TRebateCheck::AskZero:
        // Yes keeps the typed value, No sets it back to 100.
        reset = MsgBox(UserRights::RebateText(check), msgBoxCaption(),
                       MB::YESNO | MB::ICONQUESTION) == IDNO;
        break;
    }
    if (reset) {
        // This writes to the very field the handler watches, so 100 has to remain a value that the
        // check keeps.
        aField.SetAsCurrency(Currency(100));
        edtRebate->setFocus();
    }
}

void TCheckoutRebateForm::SaveClick()
{
    // Disabled during the call, so that a second press cannot start another save.
    btnSave->setEnabled(false);
    const TUserLogic::TAnswer answer = TUserLogic::SaveRebates();
    btnSave->setEnabled(true);
    if (!answer.ok) {
        MsgBox(answer.message, answer.error ? MB::ICONERROR : MB::ICONINFORMATION);
        return;
    }
    FlashSavedTip(pnlAWoke, Qt::red, 1000);
    grdUser->model()->refresh();
}
