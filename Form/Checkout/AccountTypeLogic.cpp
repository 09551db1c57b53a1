/*
 * Keeps the type list in one client data set whose change log collects edits, new rows and
 * deletions until Save sends them as a Delta or CancelAll drops them.
 */
#include "AccountTypeLogic.h"

#include "MessageBox.h"
#include "proxies/AccountTypeRuleClient.h"

using namespace Qt::StringLiterals;

void TAccountTypeLogic::Load()
{
    cdsAccountType.SetData(TAccountTypeRuleClient().GetAll());
    // Set after each SetData, once the fields are there; a field missing from the data is passed
    // over.
    const std::pair<const char16_t*, const char16_t*> labels[] = {
        {u"F_ID", u"编号"}, {u"F_NAME", u"名称"}, {u"F_TYPE", u"类型"}, {u"F_REMARK", u"备注"}};
    for (const auto& [name, label] : labels)
        if (TField* f = cdsAccountType.FindField(QStringView(name)))
            f->SetDisplayLabel(QString::fromUtf16(label));
}

void TAccountTypeLogic::Append()
{
    cdsAccountType.CheckBrowseMode();
    cdsAccountType.Append();
    cdsAccountType.FieldByName(u"F_TYPE")->SetAsString(u"收入"_s);
}

bool TAccountTypeLogic::DeleteCurrent()
{
    if (!cdsAccountType.Active() || cdsAccountType.IsEmpty())
        return false;
    // A row still being inserted was never posted, so cancelling it is enough and leaves nothing
    // in the change log.
    if (cdsAccountType.State() == dsInsert) {
        cdsAccountType.Cancel();
        return true;
    }
    cdsAccountType.Delete();
    return true;
}

void TAccountTypeLogic::CancelAll()
{
    if (cdsAccountType.State() == dsInsert || cdsAccountType.State() == dsEdit)
        cdsAccountType.Cancel();
    cdsAccountType.CancelUpdates();
}

TAccountTypeLogic::SaveResult TAccountTypeLogic::Save()
{
    // Posts a pending edit first, so that ChangeCount sees it. Otherwise a change just typed could
    // end as NothingToSave.
    cdsAccountType.CheckBrowseMode();
    if (cdsAccountType.ChangeCount() == 0)
        return SaveResult::NothingToSave;
    int errorCount = -1;
    QString message;
    TAccountTypeRuleClient().Save(cdsAccountType.Delta(), errorCount, message);
    if (errorCount > 0 || errorCount == -1) {
        MsgBox(u"有错误产生，请检查！"_s + message, MB::ICONINFORMATION);
        return SaveResult::Failed;
    }
    // Reached only on success. After a failure the changes stay in the log and can be sent again.
    Load();
    return SaveResult::Saved;
}
