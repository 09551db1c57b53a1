/*
 * Carries a worker's departure from the chosen number to the server, and also lists, deletes and
 * announces departures. Open fills cdsDimission and LoadWorkers fills cdsSelectWorker; Save needs
 * both, as it finds the worker's row in the second and writes the entry into the first. Save makes
 * its own checks before it changes a record, then sends the departure and the worker's changed row
 * in one call. The functions at the end keep no state between calls.
 */
#include "WorkerDimissionLogic.h"
#include "WorkerChoices.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "KivHttp.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/WorkerDimissionRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::StringLiterals;

namespace worker_dimission_logic {

// The width of a worker number: a longer prefixed number is refused, never cut.
constexpr int kWorkerNumberWidth = 10;

} // namespace worker_dimission_logic

TWorkerDimissionLogic::TWorkerDimissionLogic() = default;

void TWorkerDimissionLogic::LoadWorkers(bool aAllShops)
{
    LoadChoosableWorkers(cdsSelectWorker, aAllShops);
}

void TWorkerDimissionLogic::Open(int aAutoID)
{
    m_new = aAutoID < 0;
    // A negative key is asked for too: the answer gives the data set the columns that the Append
    // below fills.
    cdsDimission.SetData(TWorkerDimissionRuleClient().GetByAutoID(aAutoID));
    if (!m_new)
        return;
    cdsDimission.Append();
    // Any negative key marks a record that has no real one yet; Save replaces it with a key from
    // TAutoIDRuleClient.
    cdsDimission.FieldByName(u"F_AUTOID")->SetAsInteger(-1000);
    cdsDimission.FieldByName(u"F_DATE")->SetAsDateTime(TDateTime::fromDate(Clock::currentDate()));
    cdsDimission.FieldByName(u"F_USERID")->SetAsString(gUserName);
    cdsDimission.Post();
}

bool TWorkerDimissionLogic::FindWorker(const QString& aWorkerNumber)
{
    const QString number = aWorkerNumber.trimmed();
    // Locate moves the cursor of cdsSelectWorker, and Save reads the archive number and the shop
    // from the row it stops on.
    return !number.isEmpty() && cdsSelectWorker.Locate(u"F_ID"_s, OleVariant(number));
}

// Looks for a free number in a clone with the filter off, so numbers of other shops count too and
// the cursor set by FindWorker stays where it is. With L001 and LL001 taken, prefix L and number
// 001 give LLL001. The prefix must not be empty, or a taken number would never grow into a free
// one; Save uses L for a blank prefix.
QString TWorkerDimissionLogic::DimissionNumber(const QString& aPrefix,
                                               const QString& aWorkerNumber) const
{
    QSet<QString> numbers;
    TClientDataSet all;
    all.CloneCursor(const_cast<TClientDataSet*>(&cdsSelectWorker), true);
    all.SetFiltered(false);
    for (all.First(); !all.Eof(); all.Next())
        numbers.insert(all.FieldByName(u"F_ID")->AsString());
    QString id = aPrefix + aWorkerNumber;
    while (numbers.contains(id))
        id = aPrefix + id;
    return id;
}

TWorkerDimissionLogic::Outcome TWorkerDimissionLogic::Save(const Entry& aEntry, bool aMayOtherShops,
                                                           QString& oMessage)
{
    oMessage.clear();
    const QString number = aEntry.workerNumber.trimmed();
    if (number.isEmpty()) {
        oMessage = u"工号不能为空！"_s;
        return Outcome::Refused;
    }
    if (!FindWorker(number)) {
        // Outside the station's shop (filtered away) or no worker at all.
        cdsSelectWorker.SetFiltered(false);
        // The filter stays off from here on, so a later try finds such a worker at once; the test
        // of his row's shop below then decides.
        const bool elsewhere = FindWorker(number);
        oMessage = elsewhere && !aMayOtherShops ? u"您没有对其他店员工进行离职操作的权限"_s
                                                : u"工号：%1不存在!"_s.arg(number);
        if (!elsewhere || !aMayOtherShops)
            return Outcome::Refused;
    }
    const QString archive = cdsSelectWorker.FieldByName(u"F_ARCHIVESID")->AsString();
    if (cdsSelectWorker.FieldByName(u"F_SHOPID")->AsString() != gShopID && !aMayOtherShops) {
        oMessage = u"您没有对其他店员工进行离职操作的权限"_s;
        return Outcome::Refused;
    }
    const QString prefix = aEntry.prefix.trimmed().isEmpty() ? u"L"_s : aEntry.prefix.trimmed();
    TClientDataSet queue;
    queue.SetData(TWorkerQueueRuleClient().GetWorkerQueueById(gShopID, archive));
    if (!queue.IsEmpty()) {
        oMessage = u"请先在员工排钟界面删除该员工,然后再离职!"_s;
        return Outcome::Refused;
    }
    QString newNumber;
    if (m_new) {
        newNumber = DimissionNumber(prefix, number);
        // Prefix L before a number of 10 characters makes 11 and is refused here, before a key is
        // taken or a record changed.
        if (newNumber.size() > worker_dimission_logic::kWorkerNumberWidth) {
            oMessage = u"离职后的工号[%1]超过%2位,请缩短前缀!"_s.arg(newNumber).arg(
                worker_dimission_logic::kWorkerNumberWidth);
            return Outcome::Refused;
        }
    }

    // Read again by archive number, so that the delta below holds the changes made here against
    // the row just fetched.
    TClientDataSet worker;
    worker.SetData(TWorkerRuleClient().GetByID(archive));
    if (worker.IsEmpty()) {
        oMessage = u"工号：%1不存在!"_s.arg(number);
        return Outcome::Refused;
    }
    // The key is taken once: a refused save sends the same record again.
    if (m_new && cdsDimission.FieldByName(u"F_AUTOID")->AsInteger() < 0) {
        const int key = TAutoIDRuleClient().GetNewAutoID(T_DIMISSION, 1);
        cdsDimission.Edit();
        cdsDimission.FieldByName(u"F_AUTOID")->SetAsInteger(key);
        cdsDimission.Post();
    }
    cdsDimission.Edit();
    if (m_new)
        cdsDimission.FieldByName(u"F_WORKERID")->SetAsString(archive);
    cdsDimission.FieldByName(u"F_DIMISSIONTYPE")->SetAsString(aEntry.type);
    // An invalid date leaves the one in the record, which for a new departure starts as today.
    if (aEntry.date.isValid())
        cdsDimission.FieldByName(u"F_DATE")->SetAsDateTime(TDateTime::fromDate(aEntry.date));
    cdsDimission.FieldByName(u"F_REASON")->SetAsString(aEntry.reason);
    cdsDimission.FieldByName(u"F_REMARK")->SetAsString(aEntry.remark);
    cdsDimission.Post();

    worker.Edit();
    if (m_new)
        worker.FieldByName(u"F_ID")->SetAsString(newNumber);
    worker.FieldByName(u"F_STATE")->SetAsString(u"离职"_s);
    worker.FieldByName(u"F_CARDID")->Clear();
    worker.FieldByName(u"F_ATTID")->Clear();
    worker.Post();

    const OleVariant departure =
        cdsDimission.ChangeCount() > 0 ? cdsDimission.Delta() : OleVariant();
    const OleVariant workerDelta = worker.ChangeCount() > 0 ? worker.Delta() : OleVariant();
    // No change on either side counts as saved, without a call.
    if (departure.isNull() && workerDelta.isNull())
        return Outcome::Saved;
    int errors = 0;
    TWorkerDimissionRuleClient().Save(departure, workerDelta, errors, oMessage);
    if (errors > 0 || errors == -1)
        return Outcome::ServerRefused;
    // Merged only after success: a refused save keeps its change log, so the next try sends the
    // departure again.
    cdsDimission.MergeChangeLog();
    m_savedNumber = m_new ? newNumber : number;
    return Outcome::Saved;
}

QFuture<QString> NotifyWorkerPlatformQuit(const QString& aUrl, const QString& aTenantId,
                                          const QString& aWorkerNumber)
{
    const QByteArray body =
        QJsonDocument(QJsonObject{{u"tenantId"_s, aTenantId}, {u"workerId"_s, aWorkerNumber}})
            .toJson(QJsonDocument::Compact);
    // The task may outlive the caller's strings, so it holds copies. A standard exception becomes
    // a failure text inside the task, and the waiting side gets text then too.
    return QtConcurrent::run([aUrl, body]() -> QString {
        try {
            THTTP http(aUrl);
            const THTTPResult r = http.Request("POST", QString(), body);
            if (r.IfOk)
                return u"员工平台离职成功"_s;
            return u"员工平台离职失败:"_s + r.RequestUrl + u' ' +
                   (r.Response.isEmpty() ? r.StatusText : r.Response);
        } catch (const std::exception& e) {
            return u"员工平台离职失败:"_s + aUrl + u' ' + exceptionMessage(e);
        }
    });
}

OleVariant WorkerDimissionsBetween(const QString& aStart, const QString& aEnd)
{
    return TWorkerDimissionRuleClient().GetBetweenDate(aStart, aEnd);
}

bool DeleteWorkerDimission(int aAutoID, QString& oMessage)
{
    return TWorkerDimissionRuleClient().DeleteByAutoID(aAutoID, oMessage);
}
