/*
 * Charges the monthly SMS fee to members, records each charge and takes a charge back. LoadMembers
 * must run first: it fills cdsClient and the fee and limit that charging relies on. A charge is
 * prepared locally as a new row in cdsFee and an edited row in cdsClient, then save sends both
 * change sets to the server in one call, and texts go out only once that succeeded. After a
 * successful save the members must be loaded again before the next charge, because clearCharge
 * would otherwise cancel the saved edits locally and bring back the old balances.
 */
#include "SMSMonthFeeLogic.h"

#include "BackOfficeRules.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "ParameterRecord.h"
#include "SmsOutbox.h"
#include "SmsTemplate.h"
#include "WindowServices.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/SMSRuleClient.h"

using namespace Qt::StringLiterals;

namespace sms_month_fee_logic {
namespace {

// The table number of T_SMSMonthFee for new automatic ids.
constexpr int kSmsMonthFeeTable = 103;

// A null field gives an invalid QDateTime, so a member never charged is not mistaken for one
// charged on some default date.
QDateTime smsFeeLastOf(const TClientDataSet& aMembers)
{
    const TField* last = aMembers.FieldByName(u"F_LASTMonthFeeDateTime");
    return last->IsNull() ? QDateTime() : last->AsDateTime().toDateTime();
}

} // namespace
} // namespace sms_month_fee_logic

using namespace sms_month_fee_logic;

TSMSMonthFeeBrowseLogic::TSMSMonthFeeBrowseLogic()
    : SmsSender([](const QString& aNumber, const QString& aText) {
          // The outbox is only the default target: SmsSender can be replaced, and an empty one
          // turns the texts off.
          TSmsOutbox::Instance().Send(aNumber, aText, 1);
      })
{
    // The order of these fields is the order of the values charge passes to AppendRecord; change
    // both together.
    cdsFee.AddFieldDef(u"F_AUTOID"_s, ftInteger, 0, true);
    cdsFee.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
    cdsFee.AddFieldDef(u"F_FEE"_s, ftCurrency, 0, true);
    cdsFee.AddFieldDef(u"F_CLIENTID"_s, ftString, 20, true);
    cdsFee.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    cdsFee.AddFieldDef(u"F_USERID"_s, ftString, 20, true);
    cdsFee.AddFieldDef(u"F_REMARK"_s, ftString, 250);
    cdsFee.CreateDataSet();
}

void TSMSMonthFeeBrowseLogic::LoadMembers()
{
    // The settings are read at each load, so a changed fee takes effect with the next refresh and
    // stays fixed during a run.
    Fee = TSMSMonthFeeLogic::MoneyOfSetting(gShopWorkerQueueParameter.SMSMonthFee);
    LimitMoney = TSMSMonthFeeLogic::MoneyOfSetting(gShopWorkerQueueParameter.SMSMonthFeeLimitMoney);
    cdsClient.SetData(TClientRuleClient().GetMonthFeeDataByShopID(ShopID));
}

void TSMSMonthFeeBrowseLogic::LoadFees(const QString& aStart, const QString& aEnd)
{
    cdsFeeList.SetData(TSMSRuleClient().GetVMonthFeeByDateTime(aStart, aEnd, ShopID));
}

bool TSMSMonthFeeBrowseLogic::CurrentIsDue(const QDate& aToday) const
{
    return TSMSMonthFeeLogic::IsDue(smsFeeLastOf(cdsClient), aToday);
}

// Drops whatever an earlier charge left behind. Merging the change log after emptying cdsFee
// brings its ChangeCount to 0, so save sees only rows added from here on; CancelUpdates does the
// same for the member edits.
void TSMSMonthFeeBrowseLogic::clearCharge()
{
    cdsFee.EmptyDataSet();
    cdsFee.MergeChangeLog();
    Charged.clear();
    cdsClient.CancelUpdates();
}

// Works on the current member. No fee row is written and nothing is added to Charged, so the
// member pays nothing and gets no text.
void TSMSMonthFeeBrowseLogic::switchOff()
{
    cdsClient.Edit();
    cdsClient.FieldByName(u"F_ISSMSMONTHFEE")->SetAsInteger(0);
    cdsClient.FieldByName(u"F_ISSMSAWOKE")->SetAsInteger(0);
    cdsClient.Post();
}

void TSMSMonthFeeBrowseLogic::charge(const QDateTime& aNow)
{
    const QString id = cdsClient.FieldByName(u"F_ID")->AsString();
    // The new balance is computed once and used for both the member row and the text: 20.00 less a
    // fee of 3.00 gives 17.00.
    const Currency balance = cdsClient.FieldByName(u"F_CANCOSTMONEY")->AsCurrency() - Fee;
    cdsFee.AppendRecord({OleVariant(TAutoIDRuleClient().GetNewAutoID(kSmsMonthFeeTable, 1)),
                         OleVariant(TDateTime::fromDateTime(aNow)), OleVariant(Fee), OleVariant(id),
                         ShopID.isEmpty() ? OleVariant() : OleVariant(ShopID),
                         OleVariant(gUserName), OleVariant()});
    cdsClient.Edit();
    cdsClient.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(balance);
    // The same moment goes into the fee record and the member, so the two agree; CurrentIsDue
    // reads this date on the next run.
    cdsClient.FieldByName(u"F_LASTMonthFeeDateTime")->SetAsDateTime(TDateTime::fromDateTime(aNow));
    cdsClient.Post();
    // Kept aside for sendSms, since the server may still refuse the charge.
    Charged.append({id, cdsClient.FieldByName(u"F_MOVETEL")->AsString(), Fee, balance});
}

TSMSMonthFeeBrowseLogic::TOutcome TSMSMonthFeeBrowseLogic::save(QString& oMessage)
{
    if (cdsFee.ChangeCount() == 0 && cdsClient.ChangeCount() == 0)
        return TOutcome::Nothing;
    // Starting at -1 makes a call that never sets the count be treated as refused.
    int errors = -1;
    // A side without changes is passed as an empty variant; a run that only switches members off
    // has no fee rows.
    TSMSRuleClient().Save(cdsFee.ChangeCount() > 0 ? cdsFee.Delta() : OleVariant(),
                          cdsClient.ChangeCount() > 0 ? cdsClient.Delta() : OleVariant(), errors,
                          oMessage);
    if (errors != 0) {
        // Nothing was stored: the lists go back to what the server holds.
        clearCharge();
        return TOutcome::Refused;
    }
    sendSms();
    return TOutcome::Saved;
}

TSMSMonthFeeBrowseLogic::TOutcome TSMSMonthFeeBrowseLogic::DeductAll(QString& oMessage)
{
    if (!cdsClient.Active() || cdsClient.IsEmpty())
        return TOutcome::Nothing;
    clearCharge();
    // Taken once, so that every record of the run bears the same time and a run over midnight
    // tests all members against one day.
    const QDateTime now = Clock::currentDateTime();
    for (cdsClient.First(); !cdsClient.Eof(); cdsClient.Next()) {
        if (!CurrentIsDue(now.date()))
            continue;
        if (cdsClient.FieldByName(u"F_CANCOSTMONEY")->AsCurrency() <= LimitMoney)
            switchOff();
        else
            charge(now);
    }
    return save(oMessage);
}

TSMSMonthFeeBrowseLogic::TOutcome TSMSMonthFeeBrowseLogic::DeductCurrent(QString& oMessage)
{
    // The card is read before clearCharge, because cancelling the edits can move the current row;
    // Locate then finds the member again.
    const QString id = cdsClient.FieldByName(u"F_ID")->AsString();
    clearCharge();
    if (!cdsClient.Locate(u"F_ID"_s, OleVariant(id)))
        return TOutcome::Nothing;
    if (cdsClient.FieldByName(u"F_CANCOSTMONEY")->AsCurrency() < LimitMoney)
        switchOff();
    else
        charge(Clock::currentDateTime());
    return save(oMessage);
}

void TSMSMonthFeeBrowseLogic::sendSms()
{
    TAppInfo settings(stationFolder() + u'/');
    if (!settings.IsMonthFeeSend() || !SmsSender)
        return;
    for (const TCharged& c : std::as_const(Charged)) {
        QString text = settings.MonthFeeMsg();
        // The placeholders match in any letter case, and one absent from the template is simply
        // not filled.
        text.replace(u"[卡号]"_s, c.card, Qt::CaseInsensitive);
        text.replace(u"[金额]"_s, c.fee.toString(), Qt::CaseInsensitive);
        text.replace(u"[余额]"_s, c.balance.toString(), Qt::CaseInsensitive);
        SmsSender(c.phone, text);
    }
}

OleVariant TSMSMonthFeeBrowseLogic::FindMembers(const QString& aText) const
{
    return TClientRuleClient().GetSMSByNamePhoneMoveTelNameABC(aText.toUpper(), gShopID);
}

QString TSMSMonthFeeBrowseLogic::DeleteQuestion() const
{
    return u"您真的要删除"_s +
           cdsFeeList.FieldByName(u"F_DATETIME")
               ->AsDateTime()
               .toDateTime()
               .toString(u"yyyy-MM-dd hh:mm:ss"_s) +
           u"\n卡号:["_s + cdsFeeList.FieldByName(u"F_CLIENTID")->AsString() +
           u"]的短信月费记录吗？"_s;
}

bool TSMSMonthFeeBrowseLogic::DeleteCurrent(QString& oMessage)
{
    const int autoId = cdsFeeList.FieldByName(u"F_AUTOID")->AsInteger();
    const QString card = cdsFeeList.FieldByName(u"F_CLIENTID")->AsString();
    const Currency fee = cdsFeeList.FieldByName(u"F_FEE")->AsCurrency();
    TClientDataSet other;
    other.SetData(TSMSRuleClient().GetMaxMonthFeeDataByClientID(card, autoId));
    // Stays invalid when the server returns no other record or one without a date.
    const QDateTime otherLatest = other.IsEmpty() || other.FieldByName(u"F_DATETIME")->IsNull()
                                      ? QDateTime()
                                      : other.FieldByName(u"F_DATETIME")->AsDateTime().toDateTime();
    // Pending edits are dropped first, so that the delta below holds this refund and nothing else.
    cdsClient.CancelUpdates();
    OleVariant delta;
    if (cdsClient.Locate(u"F_ID"_s, OleVariant(card))) {
        cdsClient.Edit();
        // The fee is taken from the record, not from the present setting: a record of 3.00 gives
        // back 3.00 even if Fee is now 5.00.
        cdsClient.FieldByName(u"F_CANCOSTMONEY")
            ->SetAsCurrency(cdsClient.FieldByName(u"F_CANCOSTMONEY")->AsCurrency() + fee);
        cdsClient.FieldByName(u"F_LASTMonthFeeDateTime")
            ->SetAsDateTime(
                TDateTime::fromDateTime(TSMSMonthFeeLogic::LastAfterDelete(otherLatest)));
        cdsClient.Post();
        delta = cdsClient.Delta();
    } else {
        // A member no longer on the month fee (switched off since) still gets the fee back:
        // without it the server refuses the deletion rather than lose the money.
        TClientDataSet member;
        member.SetData(TClientRuleClient().GetByID(card));
        // An unknown card leaves delta empty, and the server's answer decides. For a member found
        // here only the balance changes, not the date of the last fee.
        if (!member.IsEmpty()) {
            member.Edit();
            member.FieldByName(u"F_CANCOSTMONEY")
                ->SetAsCurrency(member.FieldByName(u"F_CANCOSTMONEY")->AsCurrency() + fee);
            member.Post();
            delta = member.Delta();
        }
    }
    // Deletion and refund travel in the same call, so neither is requested without the other.
    const bool done = TSMSRuleClient().DeleteByAutoID(autoId, delta, oMessage);
    // After a refusal the local refund is undone, or cdsClient would show money the server never
    // returned.
    if (!done)
        cdsClient.CancelUpdates();
    return done;
}
