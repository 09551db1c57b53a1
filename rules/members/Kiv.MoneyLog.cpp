#include "Kiv.MoneyLog.h"

#include "Gbk.h"
#include "KivAppInfo.h"
#include "KivDataSetJson.h"
#include "KivSystem.h"
#include "dataset/ClientDataSet.h"
#include "proxies/AutoIDRuleClient.h"

using namespace Qt::StringLiterals;

namespace KivMoneyLog {

constexpr int kMoneyLogTable = 130;

void addField(TClientDataSet& aLog, const QString& aName, TFieldType aType, int aSize,
              const QString& aJsonKey = QString())
{
    TFieldDef def;
    def.Name = aName;
    def.DataType = aType;
    def.Size = aSize;
    def.ConstraintErrorMessage = aJsonKey; // the field's JSON key
    aLog.AddField(def);
}

// A text cut to its field's width, in bytes for single-byte texts.
QString fitted(const TField& aField, const QString& aValue)
{
    if (aField.Size() <= 0)
        return aValue;
    if (aField.DataType() == ftString)
        return Gbk::leftBytes(aValue, aField.Size());
    return aValue.left(aField.Size());
}

bool editing(const TClientDataSet& aLog)
{
    return aLog.State() == dsInsert || aLog.State() == dsEdit;
}

} // namespace KivMoneyLog

TMoneyLog::TMoneyLog() : m_log(std::make_unique<TClientDataSet>())
{
    using KivMoneyLog::addField;
    TClientDataSet& d = *m_log;
    addField(d, u"F_ID"_s, ftString, 20);
    addField(d, u"F_DATETIME"_s, ftDateTime, 0, u"dateTime"_s);
    addField(d, u"F_ACTION"_s, ftWideString, 10);
    addField(d, u"F_USERID"_s, ftString, 10, u"userId"_s);
    // Kept exactly: the server refuses a balance change of more than two decimals.
    addField(d, u"F_OLDMONEY"_s, ftCurrency, 0, u"oldMoney"_s);
    addField(d, u"F_CURMONEY"_s, ftCurrency, 0, u"curMoney"_s);
    addField(d, u"F_KEYID"_s, ftString, 20, u"keyId"_s);
    addField(d, u"F_OLDDATETIME"_s, ftDateTime, 0, u"oldDateTime"_s);
    addField(d, u"F_SHOPID"_s, ftString, 10, u"shopId"_s);
    addField(d, u"F_MEMBERID"_s, ftString, 20, u"memberId"_s);
    addField(d, u"F_MEMBERNAME"_s, ftString, 20, u"memberName"_s);
    addField(d, u"F_REMARK"_s, ftString, 100);
    addField(d, u"F_UNSUPPLEMENTID"_s, ftString, 20, u"unsupplementId"_s);
    d.CreateDataSet();
}

TMoneyLog::~TMoneyLog() = default;

void TMoneyLog::StartAppend()
{
    if (KivMoneyLog::editing(*m_log))
        return;
    m_log->Append();
    m_appending = true;
}

void TMoneyLog::setText(const char16_t* aField, const QString& aValue)
{
    if (!m_appending)
        return;
    TField* f = m_log->FieldByName(aField);
    f->SetAsString(KivMoneyLog::fitted(*f, aValue));
}

void TMoneyLog::SetAutoID(const QString& aValue)
{
    setText(u"F_ID", aValue);
}

void TMoneyLog::SetDateTime()
{
    if (m_appending)
        m_log->FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
}

void TMoneyLog::SetAction(const QString& aValue)
{
    setText(u"F_ACTION", aValue);
}

void TMoneyLog::SetUserID(const QString& aValue)
{
    setText(u"F_USERID", aValue);
}

void TMoneyLog::SetOldMoney(Currency aValue)
{
    if (m_appending)
        m_log->FieldByName(u"F_OLDMONEY")->SetAsCurrency(aValue);
}

void TMoneyLog::SetCurMoney(Currency aValue)
{
    if (m_appending)
        m_log->FieldByName(u"F_CURMONEY")->SetAsCurrency(aValue);
}

void TMoneyLog::SetKeyID(const QString& aValue)
{
    setText(u"F_KEYID", aValue);
}

void TMoneyLog::SetOldDateTime(TDateTime aValue)
{
    if (m_appending)
        m_log->FieldByName(u"F_OLDDATETIME")->SetAsDateTime(aValue);
}

void TMoneyLog::SetShopID(const QString& aValue)
{
    setText(u"F_SHOPID", aValue);
}

void TMoneyLog::SetMemberID(const QString& aValue)
{
    setText(u"F_MEMBERID", aValue);
}

void TMoneyLog::SetMemberName(const QString& aValue)
{
    setText(u"F_MEMBERNAME", aValue);
}

void TMoneyLog::SetUnSupplementID(const QString& aValue)
{
    setText(u"F_UNSUPPLEMENTID", aValue);
}

void TMoneyLog::SetRemark()
{
    if (!m_appending)
        return;
    const TClientDataSet& d = *m_log;
    setText(u"F_REMARK", u"通过["_s + d.FieldByName(u"F_ACTION")->AsString() + u"]余额从["_s +
                             d.FieldByName(u"F_OLDMONEY")->AsCurrency().toString() + u"]变化到["_s +
                             d.FieldByName(u"F_CURMONEY")->AsCurrency().toString() + u"]"_s);
}

void TMoneyLog::SetRemark(const QString& aRemark)
{
    if (!m_appending)
        return;
    SetRemark();
    setText(u"F_REMARK", m_log->FieldByName(u"F_REMARK")->AsString() + u" -- "_s + aRemark);
}

void TMoneyLog::StopAppend()
{
    if (!KivMoneyLog::editing(*m_log))
        return;
    m_log->Post();
    m_appending = false;
}

void TMoneyLog::Cancel()
{
    if (!KivMoneyLog::editing(*m_log))
        return;
    m_log->Cancel();
    m_appending = false;
}

void TMoneyLog::Append(const TMoneyLogEntry& aEntry)
{
    StartAppend();
    SetAutoID(aEntry.id.isEmpty() ? TAutoIDRuleClient().GetNewStringIDByShop(
                                        KivMoneyLog::kMoneyLogTable, aEntry.shopId)
                                  : aEntry.id);
    SetDateTime();
    SetAction(aEntry.action);
    SetUserID(aEntry.userId);
    SetOldMoney(aEntry.oldMoney);
    SetCurMoney(aEntry.curMoney);
    SetKeyID(aEntry.keyId);
    if (!aEntry.oldDateTime.isZero())
        SetOldDateTime(aEntry.oldDateTime);
    SetShopID(aEntry.shopId);
    SetMemberID(aEntry.memberId);
    SetMemberName(aEntry.memberName);
    if (aEntry.remark.isEmpty())
        SetRemark();
    else
        setText(u"F_REMARK", aEntry.remark);
    SetUnSupplementID(aEntry.unSupplementId);
    StopAppend();
}

OleVariant TMoneyLog::Delta() const
{
    return m_log->ChangeCount() > 0 ? m_log->Delta() : OleVariant();
}

OleVariant TMoneyLog::JsonString() const
{
    if (m_log->ChangeCount() == 0)
        return {};
    return DataSetToJsonObjectText(*m_log);
}

int TMoneyLog::Count() const
{
    return m_log->RecordCount();
}

QString BuildVerificationWord(const QString& aMemberID, const QString& aBalance,
                              const QString& aKey)
{
    return TKivSystem::BuildVerificationWord(aMemberID, aBalance, aKey);
}

bool CheckVerificationWord(const QString& aMemberID, const QString& aBalance, const QString& aWord,
                           const QString& aKey)
{
    return TKivSystem::CheckVerificationWord(aMemberID, aBalance, aWord, aKey);
}

QString VerificationWordKey()
{
    return TKivAppInfo().SettingsCipherKey();
}
