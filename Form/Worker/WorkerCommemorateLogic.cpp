/*
 * Keeps one worker's important dates in a client dataset and sends the changes to the server. Load
 * comes first, since it supplies the archive number written into new rows. StartNew only raises a
 * flag, which the next Save turns into an appended row. A successful save loads the list again,
 * while a deletion goes to the server first and then removes the local row.
 */
#include "WorkerCommemorateLogic.h"

#include "DateTime.h"
#include "DefineUnt.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/WorkerRuleClient.h"

using namespace Qt::StringLiterals;

void TWorkerCommemorateLogic::Load(const QString& aArchivesID)
{
    m_archives = aArchivesID;
    m_adding = false;
    cdsCommemorate.SetData(TWorkerRuleClient().GetWorkerCommemoratebyWorkerid(aArchivesID));
}

bool TWorkerCommemorateLogic::StartNew()
{
    if (m_adding)
        return false;
    m_adding = true;
    return true;
}

bool TWorkerCommemorateLogic::Save(const Entry& aEntry, const QString& aShopID, QString& oMessage,
                                   bool& oRefused)
{
    oMessage.clear();
    oRefused = false;
    if (aEntry.name.trimmed().isEmpty()) {
        oMessage = u"名称为必填项！"_s;
        return false;
    }
    if (m_adding) {
        // The key is fetched before the flag is lowered: if the call throws, the addition is still
        // pending and the next save tries again. Once the row exists the flag is down, so a
        // repeated save takes the Edit branch on it.
        const int key = TAutoIDRuleClient().GetNewAutoID(T_WORKERCOMMEMORATE, 1);
        m_adding = false;
        cdsCommemorate.Append();
        cdsCommemorate.FieldByName(u"F_AUTOID")->SetAsInteger(key);
        cdsCommemorate.FieldByName(u"F_WorkerID")->SetAsString(m_archives);
        cdsCommemorate.FieldByName(u"F_SHOPID")->SetAsString(aShopID);
    } else if (cdsCommemorate.IsEmpty()) {
        return true;
    } else {
        cdsCommemorate.Edit();
    }
    cdsCommemorate.FieldByName(u"F_NAME")->SetAsString(aEntry.name);
    if (aEntry.date.isValid())
        cdsCommemorate.FieldByName(u"F_DATE")->SetAsDateTime(TDateTime::fromDate(aEntry.date));
    else
        cdsCommemorate.FieldByName(u"F_DATE")->Clear();
    cdsCommemorate.FieldByName(u"F_MESSAGE")->SetAsString(aEntry.message);
    cdsCommemorate.FieldByName(u"F_REMARK")->SetAsString(aEntry.remark);
    cdsCommemorate.Post();
    if (cdsCommemorate.ChangeCount() == 0)
        return true;
    int errors = 0;
    TWorkerRuleClient().SaveWorkerCommemorate(cdsCommemorate.Delta(), errors, oMessage);
    // Both a positive count and -1 mean that the server refused; the posted row then stays in the
    // dataset with its change.
    if (errors > 0 || errors == -1) {
        oRefused = true;
        return false;
    }
    // Replaces the local rows with the server's, so the changes just sent are not sent again.
    Load(m_archives);
    return true;
}

bool TWorkerCommemorateLogic::DeleteCurrent(QString& oMessage)
{
    oMessage.clear();
    if (cdsCommemorate.IsEmpty())
        return false;
    const QString key = cdsCommemorate.FieldByName(u"F_AUTOID")->AsString();
    // The server decides first, so a refusal leaves the local row in place.
    if (!TWorkerRuleClient().DeleteWorkerCommemorateByAutoId(key, oMessage))
        return false;
    // Gone on the server already: the row leaves the list without a change to send.
    cdsCommemorate.SetLogChanges(false);
    cdsCommemorate.Delete();
    // Logging must be on again, or later edits would be missing from the Delta that Save sends.
    cdsCommemorate.SetLogChanges(true);
    return true;
}

OleVariant WorkerCommemoratesBetween(const QDate& aStart, const QDate& aEnd, const QString& aShops)
{
    return TWorkerRuleClient().GetWorkerCommemoratebyDate(aStart.toString(u"yyyy-MM-dd"_s),
                                                          aEnd.toString(u"yyyy-MM-dd"_s), aShops);
}
