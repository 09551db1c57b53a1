/*
 * Carries one transfer from look-up to storage in two steps: first the transfer row, then the
 * worker's own record. Open loads the lists and the row, CheckWorker fills the row from the worker
 * typed, and Save validates, stores the row and updates the worker. m_pendingWorker is the link
 * between the steps: it is set once the row is stored and cleared once the worker is dealt with,
 * so RetryWorkerUpdate can repeat the second step alone. The two functions at the end serve the
 * list window without any of this state.
 */
#include "WorkerRedeployLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "proxies/WorkerRedeployRuleClient.h"
#include "proxies/WorkerRuleClient.h"

using namespace Qt::StringLiterals;

namespace worker_redeploy_logic {

// Base information kind of the headships.
constexpr int kHeadshipKind = 2;

QString textOf(TClientDataSet& aData, const QString& aField)
{
    return aData.FieldByName(aField)->AsString().trimmed();
}

} // namespace worker_redeploy_logic

namespace R = worker_redeploy_logic;

TWorkerRedeployLogic::TWorkerRedeployLogic() = default;

void TWorkerRedeployLogic::Open(int aAutoID)
{
    m_new = aAutoID < 0;
    m_pendingWorker = false;
    m_workerName.clear();
    cdsShop.SetData(TShopRuleClient().GetAll(false));
    cdsHeadShip.SetData(TBaseInfoRuleClient().GetAll(R::kHeadshipKind, false, false));
    cdsSelectWorker.SetData(TWorkerRuleClient().GetAll());
    cdsWorkerRedeploy.SetData(TWorkerRedeployRuleClient().GetByAutoID(aAutoID));
    if (!m_new) {
        // The name is found by archive number, because the transfer itself may have changed the
        // worker's number.
        const QString archive = R::textOf(cdsWorkerRedeploy, u"F_ARCHIVESID"_s);
        if (!archive.isEmpty() && cdsSelectWorker.Locate(u"F_ARCHIVESID"_s, OleVariant(archive)))
            m_workerName = R::textOf(cdsSelectWorker, u"F_NAME"_s);
        return;
    }
    cdsWorkerRedeploy.Append();
    // A negative key marks a row that has none yet; Save looks for this before fetching a real
    // one.
    cdsWorkerRedeploy.FieldByName(u"F_AUTOID")->SetAsInteger(-1000);
    cdsWorkerRedeploy.FieldByName(u"F_DATE")->SetAsDateTime(
        TDateTime::fromDate(Clock::currentDate()));
    cdsWorkerRedeploy.FieldByName(u"F_USERID")->SetAsString(gUserName);
    cdsWorkerRedeploy.Post();
}

// The number is looked up in the list loaded by Open, but the state, shop and headship come from a
// record fetched now. The row is edited only after the worker is found and has not left.
TWorkerRedeployLogic::WorkerCheck TWorkerRedeployLogic::CheckWorker(const QString& aWorkerNumber)
{
    m_workerName.clear();
    const QString number = aWorkerNumber.trimmed();
    if (number.isEmpty() || !cdsSelectWorker.Locate(u"F_ID"_s, OleVariant(number)))
        return WorkerCheck::Unknown;
    TClientDataSet worker;
    worker.SetData(TWorkerRuleClient().GetByID(R::textOf(cdsSelectWorker, u"F_ARCHIVESID"_s)));
    if (worker.IsEmpty())
        return WorkerCheck::Unknown;
    if (R::textOf(worker, u"F_STATE"_s) == u"离职"_s)
        return WorkerCheck::Left;
    m_workerName = R::textOf(worker, u"F_NAME"_s);
    cdsWorkerRedeploy.Edit();
    cdsWorkerRedeploy.FieldByName(u"F_WORKERID")->SetAsString(number);
    const QString shop = R::textOf(worker, u"F_SHOPID"_s);
    // A worker without a shop does not blank the one already in the row.
    if (!shop.isEmpty())
        cdsWorkerRedeploy.FieldByName(u"F_SHOPID")->SetAsString(shop);
    cdsWorkerRedeploy.FieldByName(u"F_ARCHIVESID")
        ->SetAsString(R::textOf(worker, u"F_ARCHIVESID"_s));
    const QString headship = R::textOf(worker, u"F_HEADSHIPID"_s);
    // The worker holds a headship's number while the transfer stores its name, so the list
    // translates; a number not in the list leaves the duty alone.
    if (!headship.isEmpty() && cdsHeadShip.Locate(u"F_ID"_s, OleVariant(headship)))
        cdsWorkerRedeploy.FieldByName(u"F_DUTY")->SetAsString(R::textOf(cdsHeadShip, u"F_NAME"_s));
    cdsWorkerRedeploy.Post();
    return WorkerCheck::Found;
}

// The checks run in a fixed order and stop at the first failure, before a key is taken or the row
// is touched.
TWorkerRedeployLogic::Outcome TWorkerRedeployLogic::Save(const Entry& aEntry, QString& oMessage,
                                                         QString& oFocus)
{
    oMessage.clear();
    oFocus.clear();
    auto refuse = [&](const QString& aMessage, const QString& aFocus) {
        oMessage = aMessage;
        oFocus = aFocus;
        return Outcome::Refused;
    };
    if (aEntry.workerNumber.trimmed().isEmpty())
        return refuse(u"工号不能为空！"_s, u"dbeWorkerId"_s);
    if (aEntry.newNumber.trimmed().isEmpty())
        return refuse(u"请输入新工号"_s, u"dbeNewWorkerId"_s);
    if (aEntry.newShop.trimmed().isEmpty())
        return refuse(u"请选择新店号"_s, u"dblcbNewShopId"_s);
    if (aEntry.shop.trimmed().isEmpty())
        return refuse(u"请选择店号"_s, u"dblcbShopId"_s);
    // A new transfer only; the number is the worker's key in every shop, so any other
    // worker holding it refuses it (the server refuses it too).
    const QString archive = R::textOf(cdsWorkerRedeploy, u"F_ARCHIVESID"_s);
    // Finding the worker himself is no clash: someone who keeps number 12 on moving shop matches
    // his own archive number and passes, while 12 held by another worker is refused.
    if (m_new && cdsSelectWorker.Locate(u"F_ID"_s, OleVariant(aEntry.newNumber.trimmed())) &&
        R::textOf(cdsSelectWorker, u"F_ARCHIVESID"_s) != archive)
        return refuse(u"您输入的新工号已存在,请检查!"_s, u"dbeNewWorkerId"_s);

    // The key is taken once: a refused save sends the same row again.
    if (m_new && cdsWorkerRedeploy.FieldByName(u"F_AUTOID")->AsInteger() < 0) {
        const int key = TAutoIDRuleClient().GetNewAutoID(T_REDEPLOY, 1);
        cdsWorkerRedeploy.Edit();
        cdsWorkerRedeploy.FieldByName(u"F_AUTOID")->SetAsInteger(key);
        cdsWorkerRedeploy.Post();
    }
    cdsWorkerRedeploy.Edit();
    // Equal texts are not written, so they add nothing to the changes counted below.
    auto set = [&](const QString& aField, const QString& aValue) {
        TField* f = cdsWorkerRedeploy.FieldByName(aField);
        if (f->AsString() != aValue)
            f->SetAsString(aValue);
    };
    set(u"F_WORKERID"_s, aEntry.workerNumber.trimmed());
    // An invalid date leaves the one already in the row.
    if (aEntry.date.isValid())
        cdsWorkerRedeploy.FieldByName(u"F_DATE")->SetAsDateTime(TDateTime::fromDate(aEntry.date));
    set(u"F_SHOPID"_s, aEntry.shop.trimmed());
    set(u"F_DEPT"_s, aEntry.dept);
    set(u"F_NEWSHOPID"_s, aEntry.newShop.trimmed());
    set(u"F_NEWDEPT"_s, aEntry.newDept);
    set(u"F_NEWWORKERID"_s, aEntry.newNumber.trimmed());
    set(u"F_DUTY"_s, aEntry.duty);
    set(u"F_REMARK"_s, aEntry.remark);
    cdsWorkerRedeploy.Post();
    // With nothing changed there is no server call, and the worker's record is not touched either.
    if (cdsWorkerRedeploy.ChangeCount() == 0)
        return Outcome::Saved;
    int errors = 0;
    TWorkerRedeployRuleClient().Save(cdsWorkerRedeploy.Delta(), errors, oMessage);
    // Both a positive count and -1 mean failure. The change log is kept then, so the next attempt
    // sends the row again.
    if (errors > 0 || errors == -1)
        return Outcome::ServerRefused;
    // Makes the stored row the new baseline; otherwise a later Delta would send the same change
    // again.
    cdsWorkerRedeploy.MergeChangeLog();
    // Set before the update is tried, so that a failure there leaves it to be retried.
    m_pendingWorker = true;
    return updateRedeployedWorker(oMessage) ? Outcome::Saved : Outcome::WorkerNotMoved;
}

bool TWorkerRedeployLogic::RetryWorkerUpdate(QString& oMessage)
{
    oMessage.clear();
    // With nothing pending this succeeds at once and leaves oMessage empty.
    return !m_pendingWorker || updateRedeployedWorker(oMessage);
}

// The worker's own record, read afresh so that the server's check of the old values finds
// it unchanged: his new number, shop and the headship named by the duty. A duty that names
// no headship keeps his headship.
bool TWorkerRedeployLogic::updateRedeployedWorker(QString& oMessage)
{
    const QString archive = R::textOf(cdsWorkerRedeploy, u"F_ARCHIVESID"_s);
    TClientDataSet worker;
    worker.SetData(TWorkerRuleClient().GetByID(archive));
    // Without an archive number or a record there is nothing to update, so the step counts as done
    // instead of being offered without end.
    if (archive.isEmpty() || worker.IsEmpty()) {
        m_pendingWorker = false;
        return true;
    }
    worker.Edit();
    auto set = [&](const QString& aField, const QString& aValue) {
        if (worker.FieldByName(aField)->AsString().trimmed() != aValue)
            worker.FieldByName(aField)->SetAsString(aValue);
    };
    set(u"F_ID"_s, R::textOf(cdsWorkerRedeploy, u"F_NEWWORKERID"_s));
    set(u"F_SHOPID"_s, R::textOf(cdsWorkerRedeploy, u"F_NEWSHOPID"_s));
    const QString duty = R::textOf(cdsWorkerRedeploy, u"F_DUTY"_s);
    // The way back from CheckWorker's translation: the duty's name is turned into the headship's
    // number.
    if (!duty.isEmpty() && cdsHeadShip.Locate(u"F_NAME"_s, OleVariant(duty)))
        set(u"F_HEADSHIPID"_s, R::textOf(cdsHeadShip, u"F_ID"_s));
    worker.Post();
    if (worker.ChangeCount() > 0) {
        int errors = 0;
        TWorkerRuleClient().Save(worker.Delta(), OleVariant(), errors, oMessage);
        // Leaves m_pendingWorker set, which is what keeps the retry available.
        if (errors > 0 || errors == -1)
            return false;
    }
    m_pendingWorker = false;
    // The list still holds the old number and would mislead the next look-up or clash check.
    cdsSelectWorker.SetData(TWorkerRuleClient().GetAll());
    return true;
}

OleVariant WorkerRedeploysBetween(const QString& aStart, const QString& aEnd, const QString& aShops)
{
    return TWorkerRedeployRuleClient().GetBetweenDate(aStart, aEnd, aShops);
}

// The list window removes its row only on true; on false it shows oMessage and keeps the row.
bool DeleteWorkerRedeploy(int aAutoID, QString& oMessage)
{
    return TWorkerRedeployRuleClient().DeleteByAutoID(aAutoID, oMessage);
}
