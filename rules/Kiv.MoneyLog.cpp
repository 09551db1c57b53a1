/*
 * Collects balance changes as rows of an in-memory dataset that the object owns. The constructor
 * defines the columns, Append posts one complete row per change, and Delta hands the collected
 * changes to the caller for saving. Nothing here empties the dataset, so rows accumulate for the
 * object's lifetime.
 */
#include "Kiv.MoneyLog.h"

#include "dataset/ClientDataSet.h"
#include "proxies/AutoIDRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kMoneyLogTable = 130;

} // namespace

TMoneyLog::TMoneyLog() : m_log(std::make_unique<TClientDataSet>())
{
    m_log->AddFieldDef(u"F_ID"_s, ftString, 20, true);
    m_log->AddFieldDef(u"F_DATETIME"_s, ftDateTime);
    m_log->AddFieldDef(u"F_ACTION"_s, ftString, 50);
    m_log->AddFieldDef(u"F_USERID"_s, ftString, 20);
    m_log->AddFieldDef(u"F_OLDMONEY"_s, ftCurrency);
    m_log->AddFieldDef(u"F_CURMONEY"_s, ftCurrency);
    m_log->AddFieldDef(u"F_KEYID"_s, ftString, 30);
    m_log->AddFieldDef(u"F_OLDDATETIME"_s, ftDateTime);
    m_log->AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    m_log->AddFieldDef(u"F_MEMBERID"_s, ftString, 20);
    m_log->AddFieldDef(u"F_MEMBERNAME"_s, ftString, 50);
    m_log->AddFieldDef(u"F_REMARK"_s, ftString, 250);
    m_log->AddFieldDef(u"F_UNSUPPLEMENTID"_s, ftString, 30);
    // The columns must all be defined before this call, which builds the dataset from them.
    m_log->CreateDataSet();
}

// Defaulted here because unique_ptr needs the complete TClientDataSet to delete it, and the header
// only declares that class.
TMoneyLog::~TMoneyLog() = default;

void TMoneyLog::Append(const TMoneyLogEntry& aEntry)
{
    // The id is fetched before the row is opened, so a failing request leaves no half-filled row
    // behind.
    const QString id = aEntry.id.isEmpty()
                           ? TAutoIDRuleClient().GetNewStringIDByShop(kMoneyLogTable, aEntry.shopId)
                           : aEntry.id;
    TClientDataSet& d = *m_log;
    d.Append();
    d.FieldByName(u"F_ID")->SetAsString(id);
    d.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
    d.FieldByName(u"F_ACTION")->SetAsString(aEntry.action);
    d.FieldByName(u"F_USERID")->SetAsString(aEntry.userId);
    d.FieldByName(u"F_OLDMONEY")->SetAsCurrency(aEntry.oldMoney);
    d.FieldByName(u"F_CURMONEY")->SetAsCurrency(aEntry.curMoney);
    d.FieldByName(u"F_KEYID")->SetAsString(aEntry.keyId);
    // A zero time is not written, so the column stays unset instead of showing a meaningless date.
    if (!aEntry.oldDateTime.isZero())
        d.FieldByName(u"F_OLDDATETIME")->SetAsDateTime(aEntry.oldDateTime);
    d.FieldByName(u"F_SHOPID")->SetAsString(aEntry.shopId);
    d.FieldByName(u"F_MEMBERID")->SetAsString(aEntry.memberId);
    d.FieldByName(u"F_MEMBERNAME")->SetAsString(aEntry.memberName);
    d.FieldByName(u"F_REMARK")->SetAsString(aEntry.remark);
    d.FieldByName(u"F_UNSUPPLEMENTID")->SetAsString(aEntry.unSupplementId);
    d.Post();
}

OleVariant TMoneyLog::Delta() const
{
    // Without changes the result is an empty variant, which callers can tell apart from a delta
    // with rows.
    return m_log->ChangeCount() > 0 ? m_log->Delta() : OleVariant();
}

int TMoneyLog::Count() const
{
    return m_log->RecordCount();
}
