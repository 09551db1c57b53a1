/*
 * Keeps the payment types in an editable dataset beside a snapshot of the stored rows, and moves
 * edits from posting to saving. Posting checks the pending row against the naming rules, with the
 * snapshot answering whether a name is taken. Saving posts first, sends the change log, and on
 * success makes the edited list the new snapshot.
 */
#include "CheckoutTypeEditLogic.h"

#include "CheckoutTypeNames.h"
#include "MessageBox.h"
#include "proxies/CheckOutTypeRuleClient.h"

using namespace Qt::StringLiterals;

TCheckoutTypeEditLogic::TCheckoutTypeEditLogic() = default;

void TCheckoutTypeEditLogic::Load()
{
    // One read fills both lists, so they start out identical.
    const OleVariant data = TCheckOutTypeRuleClient().GetAll();
    cdsCheckoutType.SetData(data);
    cdsSnapshot.SetData(data);
    const std::pair<const char16_t*, const char16_t*> labels[] = {
        {u"F_ID", u"编号"},
        {u"F_NAME", u"名称"},
        {u"F_OrderID", u"排序号"},
        {u"F_IsStop", u"是否停用"},
        {u"F_IsSupplent", u"用于充值"},
        {u"F_IsCheckout", u"用于结账"},
        {u"F_IsNeedAuthorize", u"需要授权"}};
    for (const auto& [name, label] : labels)
        if (TField* f = cdsCheckoutType.FindField(QStringView(name)))
            f->SetDisplayLabel(QString::fromUtf16(label));
}

void TCheckoutTypeEditLogic::Append()
{
    cdsCheckoutType.Append();
    cdsCheckoutType.FieldByName(u"F_IsStop")->SetAsInteger(0);
    cdsCheckoutType.FieldByName(u"F_IsSupplent")->SetAsInteger(1);
    cdsCheckoutType.FieldByName(u"F_IsCheckout")->SetAsInteger(1);
}

bool TCheckoutTypeEditLogic::DeleteCurrent()
{
    if (!cdsCheckoutType.Active() || cdsCheckoutType.IsEmpty())
        return false;
    // A row still being inserted was never posted, so cancelling it is enough and the deletion
    // rules are not asked.
    if (cdsCheckoutType.State() == dsInsert) {
        cdsCheckoutType.Cancel();
        return true;
    }
    // Settles an open edit first, so the id and name judged below are those of the row as it now
    // stands.
    cdsCheckoutType.CheckBrowseMode();
    const QString id = cdsCheckoutType.FieldByName(u"F_ID")->AsString();
    const QString name = cdsCheckoutType.FieldByName(u"F_NAME")->AsString();
    if (!CheckoutTypeNames::CanDelete(id, name))
        return false;
    cdsCheckoutType.Delete();
    return true;
}

bool TCheckoutTypeEditLogic::editing() const
{
    return cdsCheckoutType.State() == dsInsert || cdsCheckoutType.State() == dsEdit;
}

QString TCheckoutTypeEditLogic::PendingRefusal()
{
    if (!editing())
        return {};
    const TField* idField = cdsCheckoutType.FieldByName(u"F_ID");
    const TField* nameField = cdsCheckoutType.FieldByName(u"F_NAME");
    const QString id = idField->AsString();
    const QString name = nameField->AsString();
    // The duplicate checks look at the list as it was loaded.
    const auto lookup = [this](const QString& aName) -> std::optional<QString> {
        const OleVariant found = cdsSnapshot.Lookup(u"F_NAME"_s, {OleVariant(aName)}, u"F_ID"_s);
        if (found.isNull())
            return std::nullopt;
        return found.toString();
    };
    // A row posted but not yet saved still counts as new. Example: add a type, move away, then
    // rename it: the state is dsEdit but the update status is usInserted, so the rules for new
    // types apply.
    const bool isNew =
        cdsCheckoutType.State() == dsInsert || cdsCheckoutType.UpdateStatus() == usInserted;
    if (isNew)
        return CheckoutTypeNames::NewTypeRefusal(id, name, lookup);
    // With no old value the current name stands in for it, so the name counts as unchanged.
    const OleVariant old = nameField->OldValue();
    return CheckoutTypeNames::ChangedTypeRefusal(id, old.isNull() ? name : old.toString(), name,
                                                 lookup);
}

bool TCheckoutTypeEditLogic::PostPending()
{
    if (!editing())
        return true;
    const QString refusal = PendingRefusal();
    if (!refusal.isEmpty()) {
        // Cancelled before the message opens, so no edit is pending while the box is up.
        cdsCheckoutType.Cancel();
        MsgBox(refusal, MB::ICONINFORMATION);
        return false;
    }
    cdsCheckoutType.Post();
    return true;
}

TCheckoutTypeEditLogic::SaveResult TCheckoutTypeEditLogic::Save()
{
    if (!PostPending())
        return SaveResult::Refused;
    if (cdsCheckoutType.ChangeCount() == 0) {
        MsgBox(u"没有需要保存的内容!"_s, MB::ICONINFORMATION);
        return SaveResult::NothingToSave;
    }
    // Starts at -1 so that a call that leaves the count unset is treated as a failure; only 0
    // means saved.
    int errorCount = -1;
    QString message;
    TCheckOutTypeRuleClient().Save(cdsCheckoutType.Delta(), errorCount, message);
    if (errorCount != 0) {
        MsgBox(u"保存失败:"_s + message, MB::ICONINFORMATION);
        return SaveResult::Failed;
    }
    // Empties the change log, so a second save at once finds a count of 0 and reports nothing to
    // save. On failure this is not reached, and the changes stay for another try.
    cdsCheckoutType.MergeChangeLog();
    // Later checks compare with what is stored now.
    cdsSnapshot.SetData(cdsCheckoutType.Data());
    return SaveResult::Saved;
}
