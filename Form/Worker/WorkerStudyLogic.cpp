/*
 * Edits one training record in a client dataset and sends its change log to the server. Open has
 * to run before SetWorker or Save, since both work on the row it leaves in cdsWorkerStudy. The
 * record stores a worker's archive number while the user types and reads his worker number;
 * cdsSelectWorker, filled by LoadWorkers, translates in both directions. Saving and deleting both
 * ask studyJournal for a journal row, and whether it is null decides which server call is used.
 */
#include "WorkerStudyLogic.h"
#include "WorkerChoices.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "ParameterRecord.h"
#include "journal/KivLog.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/WorkerRuleClient.h"
#include "proxies/WorkerStudyRuleClient.h"

using namespace Qt::StringLiterals;

namespace worker_study_logic {

const QString kTable = u"T_WORKERSTUDY"_s;

// The journal row of a change or deletion of a record that travels; null when none is due.
OleVariant studyJournal(bool aJournalled, int aAutoID, const QString& aOperation)
{
    // Both conditions must hold: the record is marked as travelling and the installation uploads
    // data. The null result is what sends the callers to the server method without a journal.
    if (!aJournalled || !gSystemParameter.IsDataUpLoad)
        return OleVariant();
    TKivLog::Start();
    return TKivLog::GetDataUploadLog(kTable, QString::number(aAutoID), aOperation,
                                     u"职员进修学习"_s);
}

} // namespace worker_study_logic

namespace S = worker_study_logic;

void TWorkerStudyLogic::LoadWorkers(bool aAllShops)
{
    LoadChoosableWorkers(cdsSelectWorker, aAllShops);
}

void TWorkerStudyLogic::Open(int aAutoID)
{
    m_new = aAutoID < 0;
    // Fetched for a new record too, because the reply gives the dataset the fields that are filled
    // by name after Append.
    cdsWorkerStudy.SetData(TWorkerStudyRuleClient().GetByAutoID(aAutoID));
    if (!m_new)
        return;
    cdsWorkerStudy.Append();
    // A provisional key; Save recognises it by its sign and replaces it with a real one.
    cdsWorkerStudy.FieldByName(u"F_AUTOID")->SetAsInteger(-1000);
    cdsWorkerStudy.FieldByName(u"F_DATE")->SetAsDateTime(TDateTime::fromDate(Clock::currentDate()));
    cdsWorkerStudy.FieldByName(u"F_USERNAME")->SetAsString(gUserName);
    cdsWorkerStudy.FieldByName(u"F_ISTRANSMIT")->SetAsInteger(0);
    cdsWorkerStudy.Post();
}

// Moves the cursor of cdsSelectWorker although the method is const; the two getters then read the
// row it stopped on. A record without a worker has an empty number and is refused before the
// search.
bool TWorkerStudyLogic::locateArchive(const QString& aArchivesID) const
{
    auto& workers = const_cast<TClientDataSet&>(cdsSelectWorker);
    return !aArchivesID.isEmpty() && workers.Locate(u"F_ARCHIVESID"_s, OleVariant(aArchivesID));
}

// Translates the typed number into the archive number the record keeps. On false the record is
// left as it was.
bool TWorkerStudyLogic::SetWorker(const QString& aWorkerNumber)
{
    const QString number = aWorkerNumber.trimmed();
    if (number.isEmpty() || !cdsSelectWorker.Locate(u"F_ID"_s, OleVariant(number)))
        return false;
    const QString archive = cdsSelectWorker.FieldByName(u"F_ARCHIVESID")->AsString().trimmed();
    // Compared first, so that confirming the same worker again does not count as a change to be
    // saved.
    if (cdsWorkerStudy.FieldByName(u"F_WORKERID")->AsString().trimmed() != archive) {
        cdsWorkerStudy.Edit();
        cdsWorkerStudy.FieldByName(u"F_WORKERID")->SetAsString(archive);
        cdsWorkerStudy.Post();
    }
    return true;
}

// Goes back from the stored archive number to the list. The result is also empty when the record
// has a worker whom the loaded list does not contain, for instance after loading one shop only.
QString TWorkerStudyLogic::WorkerNumber() const
{
    auto& study = const_cast<TClientDataSet&>(cdsWorkerStudy);
    if (!locateArchive(study.FieldByName(u"F_WORKERID")->AsString().trimmed()))
        return QString();
    return const_cast<TClientDataSet&>(cdsSelectWorker).FieldByName(u"F_ID")->AsString();
}

QString TWorkerStudyLogic::WorkerName() const
{
    auto& study = const_cast<TClientDataSet&>(cdsWorkerStudy);
    if (!locateArchive(study.FieldByName(u"F_WORKERID")->AsString().trimmed()))
        return QString();
    return const_cast<TClientDataSet&>(cdsSelectWorker).FieldByName(u"F_NAME")->AsString();
}

bool TWorkerStudyLogic::Save(const Entry& aEntry, QString& oMessage)
{
    oMessage.clear();
    TClientDataSet& d = cdsWorkerStudy;
    // The key is taken once: a refused save sends the same record again.
    if (m_new && d.FieldByName(u"F_AUTOID")->AsInteger() < 0) {
        // m_new stays true after a save, so it is the sign of the key, not the flag, that prevents
        // a second key from being drawn.
        const int key = TAutoIDRuleClient().GetNewAutoID(T_WORKERSTUDY, 1);
        d.Edit();
        d.FieldByName(u"F_AUTOID")->SetAsInteger(key);
        d.Post();
    }
    d.Edit();
    // Fields are set only where they differ, so an untouched record can end with an empty change
    // log and skip the server. An invalid date keeps the stored one.
    if (aEntry.date.isValid() && d.FieldByName(u"F_DATE")->AsDateTime().date() != aEntry.date)
        d.FieldByName(u"F_DATE")->SetAsDateTime(TDateTime::fromDate(aEntry.date));
    if (d.FieldByName(u"F_CONTENT")->AsString() != aEntry.content)
        d.FieldByName(u"F_CONTENT")->SetAsString(aEntry.content);
    if (d.FieldByName(u"F_REMARK")->AsString() != aEntry.remark)
        d.FieldByName(u"F_REMARK")->SetAsString(aEntry.remark);
    d.Post();
    if (d.ChangeCount() == 0)
        return true;
    const OleVariant journal = S::studyJournal(!d.FieldByName(u"F_TRANSMITGROUP")->IsNull(),
                                               d.FieldByName(u"F_AUTOID")->AsInteger(), u"修改"_s);
    int errors = 0;
    if (journal.isNull())
        TWorkerStudyRuleClient().Save(d.Delta(), errors, oMessage);
    else
        TWorkerStudyRuleClient().SaveAndLog(d.Delta(), journal, errors, oMessage);
    // On failure the change log is kept, so the next Save sends the same changes again.
    if (errors > 0 || errors == -1)
        return false;
    // Only after the server has accepted: this empties the log, and a second Save without edits
    // then finds nothing to send.
    d.MergeChangeLog();
    return true;
}

OleVariant WorkerStudiesBetween(const QString& aStart, const QString& aEnd, const QString& aShops)
{
    return TWorkerStudyRuleClient().GetVByBetweenDate(aStart, aEnd, aShops);
}

bool DeleteWorkerStudy(int aAutoID, bool aJournalled, QString& oMessage)
{
    const OleVariant journal = S::studyJournal(aJournalled, aAutoID, u"删除"_s);
    if (journal.isNull())
        return TWorkerStudyRuleClient().DeleteByAutoID1(aAutoID, oMessage);
    return TWorkerStudyRuleClient().DeleteByAutoID(aAutoID, journal, oMessage);
}
