/*
 * Applies the common rules of a member row straight to the fields of the dataset's current row.
 * None of the rules posts the row or sends it, so the caller opens it for editing beforehand and
 * saves it afterwards. CheckSave only reads the row and reports through its result and message,
 * and NewStateLog stands apart by creating a dataset that the caller owns.
 */
#include "MemberRecord.h"

#include "Gbk.h"
#include "Kiv.MoneyLog.h"
#include "KivSpellCode.h"
#include "dataset/ClientDataSet.h"

using namespace Qt::StringLiterals;

namespace MemberRecord {

// F_REBATE is left out on purpose: it starts at 0 where these start at 100, and ApplyCardType must
// not overwrite it.
const char16_t* const kRebates[] = {u"F_SERVEREBATE",  u"F_SERVEREBATE1", u"F_SERVEREBATE2",
                                    u"F_SERVEREBATE3", u"F_GOODSREBATE",  u"F_GOODSREBATE1"};

// Missing and null fields both read as empty text, and number() likewise gives 0 for them.
QString text(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

int number(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

void setNumber(TClientDataSet& aRow, QStringView aField, int aValue)
{
    if (TField* f = aRow.FindField(aField))
        f->SetAsInteger(aValue);
}

} // namespace MemberRecord

using namespace MemberRecord;

std::unique_ptr<TClientDataSet> TMemberRecord::NewStateLog()
{
    auto log = std::make_unique<TClientDataSet>();
    log->AddFieldDef(u"F_AUTOID"_s, ftInteger, 0, true);
    log->AddFieldDef(u"F_CLIENTID"_s, ftString, 20);
    log->AddFieldDef(u"F_USERID"_s, ftString, 10);
    log->AddFieldDef(u"F_CONTENT"_s, ftString, 100);
    log->AddFieldDef(u"F_DATETIME"_s, ftDateTime);
    log->AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    log->CreateDataSet();
    return log;
}

void TMemberRecord::SetNewMemberValues(TClientDataSet& aMember)
{
    aMember.FieldByName(u"F_REBATE")->SetAsCurrency(Currency());
    for (const char16_t* f : kRebates)
        aMember.FieldByName(f)->SetAsCurrency(Currency(100));
    aMember.FieldByName(u"F_STATE")->SetAsString(u"正常"_s);
    setNumber(aMember, u"F_ISSMSAWOKE", 1);
    setNumber(aMember, u"F_ISSMSMONTHFEE", 0);
}

bool TMemberRecord::CheckSave(const TClientDataSet& aMember, const QString& aLoadedID,
                              QString& oMessage)
{
    oMessage.clear();
    const QString id = text(aMember, u"F_ID").trimmed();
    // The order decides the message: a loaded card "A01" that was blanked is reported as a changed
    // number, not as an empty one. This comparison minds case, so "a01" is a change too, while the
    // introducer check ignores case.
    if (!aLoadedID.isEmpty() && id != aLoadedID.trimmed())
        oMessage = u"您不能进行直接修改卡号操作, 修改卡号请进行换卡操作!"_s;
    else if (id.isEmpty())
        oMessage = u"会员卡号不能为空!"_s;
    else if (text(aMember, u"F_INTRODUCERID").trimmed().compare(id, Qt::CaseInsensitive) == 0)
        oMessage = u"推荐人不能和会员相同，请检查！"_s;
    return oMessage.isEmpty();
}

void TMemberRecord::UpdateNameABC(TClientDataSet& aMember)
{
    TField* abc = aMember.FieldByName(u"F_NAMEABC");
    const QString code = MakeSpellCodeAnsi(Gbk::encode(text(aMember, u"F_NAME")), 4, 100);
    // The field size is counted in GBK bytes, so the code is cut by bytes; a size of 0 means no
    // cut.
    abc->SetAsString(abc->Size() > 0 ? Gbk::leftBytes(code, abc->Size()) : code);
}

void TMemberRecord::SetIntroducer(TClientDataSet& aMember, const QString& aText)
{
    TField* f = aMember.FieldByName(u"F_INTRODUCERID");
    if (aText.trimmed().isEmpty())
        f->Clear();
    else
        f->SetAsString(aText.trimmed());
}

void TMemberRecord::SetMonthFee(TClientDataSet& aMember, bool aOn)
{
    setNumber(aMember, u"F_ISSMSMONTHFEE", aOn ? 1 : 0);
    // Switching the fee off leaves SMS notices as they were.
    if (aOn)
        setNumber(aMember, u"F_ISSMSAWOKE", 1);
}

void TMemberRecord::SetSmsAwoke(TClientDataSet& aMember, bool aOn)
{
    setNumber(aMember, u"F_ISSMSAWOKE", aOn ? 1 : 0);
    // Switching SMS back on does not bring the fee back.
    if (!aOn)
        setNumber(aMember, u"F_ISSMSMONTHFEE", 0);
}

void TMemberRecord::DropMonthFeeBelow(TClientDataSet& aMember, int aLimitUnits)
{
    // The limit itself still qualifies: with a limit of 20, a balance of 19.99 loses the fee and
    // 20.00 keeps it.
    if (number(aMember, u"F_ISSMSMONTHFEE") == 1 &&
        aMember.FieldByName(u"F_CANCOSTMONEY")->AsCurrency() < Currency(aLimitUnits))
        setNumber(aMember, u"F_ISSMSMONTHFEE", 0);
}

void TMemberRecord::ApplyCardType(TClientDataSet& aMember, const TClientDataSet& aCardType)
{
    // Set before the time card test, so a time card also changes the type and just leaves the
    // rebates alone.
    aMember.FieldByName(u"F_CARDTYPEID")->SetAsString(text(aCardType, u"F_ID"));
    if (number(aCardType, u"F_ISTIME") == 1)
        return;
    // A rebate that is null or missing in the card type leaves the member's own value standing.
    for (const char16_t* f : kRebates)
        if (const TField* from = aCardType.FindField(f); from && !from->IsNull())
            aMember.FieldByName(f)->SetAsCurrency(from->AsCurrency());
}

void TMemberRecord::RebuildVerificationWord(TClientDataSet& aMember, const QString& aKey)
{
    // The word is built from the id and the balance text, so it has to be rebuilt after the last
    // change to either.
    aMember.FieldByName(u"F_VerificationWord")
        ->SetAsString(BuildVerificationWord(
            text(aMember, u"F_ID"), aMember.FieldByName(u"F_CANCOSTMONEY")->AsCurrency().toString(),
            aKey));
}
