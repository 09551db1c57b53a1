/*
 * Keeps the rows of one of two tables in a client dataset and edits them locally by F_ID. The kind
 * given at construction picks the proxy calls for loading and saving. Refresh must come first,
 * since it opens the dataset the edits work on; their changes gather in the change log, which Save
 * sends as one delta.
 */
#include "WorkerQueueTimeSetupLogic.h"

#include "proxies/AutoIDRuleClient.h"
#include "proxies/WaitingTimeForAutoChangedWorkerRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

// The id counter both tables draw from.
constexpr int kWtsIdTable = 132;

} // namespace

TWorkerQueueTimeSetupLogic::TWorkerQueueTimeSetupLogic(Kind aKind)
    : m_kind(aKind),
      m_rows(aKind == Kind::ArrangementTimes ? u"cdsAutoWorkerQueueTime"_s
                                             : u"cdsWaitingTimeForChangeWorker"_s)
{
}

const QStringList& TWorkerQueueTimeSetupLogic::ArrangementFlags()
{
    static const QStringList flags{u"F_IsBySchedule"_s,        u"F_FILTEROVERTIME"_s,
                                   u"F_ISScheduleToDispose"_s, u"F_IsTomorrow"_s,
                                   u"F_IsCheckSchedule"_s,     u"F_IsClearAllRecord"_s};
    return flags;
}

void TWorkerQueueTimeSetupLogic::Refresh(const QString& aShops)
{
    TWaitingTimeForAutoChangedWorkerRuleClient proxy;
    // Fetched before Close, so if the call throws, the old rows stay open.
    const OleVariant packet = m_kind == Kind::ArrangementTimes
                                  ? proxy.GetAutoWorkerQueueTimeData(aShops)
                                  : proxy.GetData(aShops);
    m_rows.Close();
    m_rows.SetData(packet);
    m_rows.Open();
}

bool TWorkerQueueTimeSetupLogic::locate(const QString& aId)
{
    return m_rows.Active() && m_rows.Locate(u"F_ID"_s, OleVariant(aId));
}

QString TWorkerQueueTimeSetupLogic::Add(const QString& aShopID)
{
    const QString id = TAutoIDRuleClient().GetNewStringIDByShop(kWtsIdTable, aShopID);
    m_rows.CheckBrowseMode();
    m_rows.Append();
    m_rows.FieldByName(u"F_ID")->SetAsString(id);
    m_rows.FieldByName(u"F_SHOPID")->SetAsString(aShopID);
    // Arrangement rows start with the six flags at 0 instead of null; a flag without a field in
    // the dataset is skipped.
    if (m_kind == Kind::ArrangementTimes)
        for (const QString& f : ArrangementFlags())
            if (TField* field = m_rows.FindField(f))
                field->SetAsInteger(0);
    m_rows.Post();
    return id;
}

void TWorkerQueueTimeSetupLogic::Delete(const QString& aId)
{
    m_rows.CheckBrowseMode();
    if (locate(aId))
        m_rows.Delete();
}

bool TWorkerQueueTimeSetupLogic::SetField(const QString& aId, const QString& aField,
                                          const OleVariant& aValue)
{
    m_rows.CheckBrowseMode();
    TField* field = m_rows.Active() ? m_rows.FindField(aField) : nullptr;
    if (!field || !locate(aId))
        return false;
    // Null equals only null: a null field given 0 is written, one given null is not. Leaving equal
    // values alone keeps them out of the change log.
    const bool same = aValue.isNull() ? field->IsNull()
                                      : !field->IsNull() && field->Value() == aValue;
    if (same)
        return true;
    m_rows.Edit();
    if (aValue.isNull())
        field->Clear();
    else
        field->SetValue(aValue);
    m_rows.Post();
    return true;
}

// A null result can mean a missing row, a missing field or a null value. The lookup moves the
// current record.
OleVariant TWorkerQueueTimeSetupLogic::Field(const QString& aId, const QString& aField)
{
    const TField* field = m_rows.Active() ? m_rows.FindField(aField) : nullptr;
    if (!field || !locate(aId) || field->IsNull())
        return OleVariant();
    return field->Value();
}

TWorkerQueueTimeSetupLogic::SaveResult TWorkerQueueTimeSetupLogic::Save(QString& oMessage)
{
    oMessage.clear();
    if (!m_rows.Active())
        return SaveResult::NothingToSave;
    // Ends an edit still open, so that it counts as a change below.
    m_rows.CheckBrowseMode();
    if (m_rows.ChangeCount() == 0) {
        oMessage = u"没有需要保存的数据!"_s;
        return SaveResult::NothingToSave;
    }
    int errors = 0;
    QString message;
    TWaitingTimeForAutoChangedWorkerRuleClient proxy;
    if (m_kind == Kind::ArrangementTimes)
        proxy.AutoWorkerQueueTimeSave(m_rows.Delta(), errors, message);
    else
        proxy.Save(m_rows.Delta(), errors, message);
    // The change log is kept on failure, so the next Save sends the same changes again.
    if (errors != 0) {
        oMessage = u"保存失败:"_s + message;
        return SaveResult::Failed;
    }
    // The sent changes become the base state, so a second Save straight after finds a count of 0.
    m_rows.MergeChangeLog();
    return SaveResult::Saved;
}

// Order and duplicates are kept. " A, ,B," gives A and B: the split drops the empty end, the trim
// test the blank middle.
QStringList TWorkerQueueTimeSetupLogic::SplitNames(const QString& aValue)
{
    QStringList names;
    for (const QString& n : aValue.split(u',', Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty())
            names << n.trimmed();
    return names;
}
