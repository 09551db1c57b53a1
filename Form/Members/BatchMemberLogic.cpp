/*
 * Builds the rows for a run of new member cards, with an opening recharge for each when a card
 * type is chosen, and sends them to the server as one set. Numbers turns the typed run into card
 * numbers, Question words the confirmation, Build fills the tables and Save sends them. Build must
 * come before Save, since Save sends whatever set Build left behind. The two also share a flag and
 * a fingerprint of the input: after a Save that got no answer, a Build with the same input keeps
 * the old set.
 */
#include "BatchMemberLogic.h"

#include "AppInfo.h"
#include "GetSaveAllRule.h"
#include "KivAppInfo.h"
#include "KivSystem.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "dataset/ClientDataSet.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/BatchMemberSupplementRuleClient.h"
#include "proxies/CardTypeRuleClient.h"

#include "DateTime.h"
#include "DefineUnt.h"
#include "Kiv.MoneyLog.h"

#include <QCryptographicHash>

using namespace Qt::StringLiterals;

namespace batch_member_logic {

// A field missing from the layout is skipped silently, so Build also works with a layout that
// lacks some columns. A mistyped field name goes unnoticed for the same reason.
void bmlSet(TClientDataSet& ds, QStringView field, const OleVariant& value)
{
    if (TField* f = ds.FindField(field))
        f->SetValue(value);
}

Currency bmlCurrency(const QString& aText)
{
    // The empty Currency is the fallback for text that is no amount.
    return Currency::fromString(aText.trimmed(), Currency());
}

} // namespace batch_member_logic

using namespace batch_member_logic;

void TBatchMemberLogic::LoadCardTypes(TClientDataSet& oCardTypes, TClientDataSet& oTimeItems)
{
    TCardTypeRuleClient types;
    oCardTypes.SetData(types.GetVAll(false));
    oTimeItems.SetData(types.GetVCardTypeByTimeAll(false));
}

// On any error the list comes back empty, so a caller cannot go on with part of a run. A shortage
// is reported in this class's own wording; other errors pass through as they are.
QStringList TBatchMemberLogic::Numbers(const TCardNumberRunInput& aRun, QString& oError)
{
    const TCardNumberRun run = CardNumberRun::make(aRun, {});
    oError = run.error == CardNumberRun::kShortage ? kShortage.toString() : run.error;
    return oError.isEmpty() ? run.numbers : QStringList();
}

QString TBatchMemberLogic::Question(const TCardNumberRunInput& aRun, const QStringList& aNumbers)
{
    const QString prefix = aRun.prefix.trimmed();
    // The length typed covers the whole number, prefix included. Prefix "VIP", length 8 and start
    // "1" give width 5 and the first number "VIP00001". A prefix as long as the length, or a
    // length that is no number, gives width 0.
    const int width = qMax(0, aRun.length.trimmed().toInt() - int(prefix.size()));
    QString first = aRun.start.trimmed();
    // Padding alone would not shorten a long start, so the rightmost digits are cut out: "1234567"
    // at width 5 becomes "34567", and width 0 leaves nothing.
    first = first.rightJustified(width, u'0').right(qMax(width, 0));
    return u"共增加了"_s + aRun.count + u"个会员, 编号为"_s + prefix + first + u"到"_s +
           (aNumbers.isEmpty() ? QString() : aNumbers.last()) + u", 真的要保存数据吗？"_s;
}

QString TBatchMemberLogic::RechargeRemark(const TBatchMemberInput& aInput)
{
    // An invalid date is written as nothing, so its label stands alone in the remark.
    auto day = [](const QDate& d) { return d.isValid() ? d.toString(u"yyyy-MM-dd"_s) : QString(); };
    QString out = u"开始:"_s + day(aInput.startDate) + u"结束"_s + day(aInput.endDate);
    // value(i) gives an empty string past the end of a list, so fewer than six labels or rebates
    // do not fail.
    for (int i = 0; i < 6; ++i)
        out += aInput.rebateLabels.value(i) + u"："_s + aInput.rebates.value(i) +
               (i < 5 ? u"% "_s : u"%"_s);
    return out;
}

// The price paid as a percentage of the value credited: 80 paid for 100 gives 80, and 100 paid for
// 200 gives 50. Zero credit answers 100, which also avoids dividing by zero.
Currency TBatchMemberLogic::MemberRebate(Currency aMoney, Currency aCanCost)
{
    if (aCanCost == Currency())
        return Currency(100);
    return Currency::mulDiv(aMoney, Currency(100), aCanCost);
}

QString TBatchMemberLogic::fingerprint(const TBatchMemberInput& a,
                                       const QStringList& aNumbers) const
{
    // These parts decide whether an unanswered set still fits the input. A new input that changes
    // the built rows belongs here as well, or a change to it would not lead to a new set.
    QStringList parts{aNumbers.join(u','),
                      a.name,
                      a.remark,
                      a.cardTypeId,
                      a.money.toString(),
                      a.canCostMoney.toString(),
                      a.presentMoney.toString(),
                      a.integral.toString(),
                      a.payType,
                      a.workerId,
                      a.rebates.join(u','),
                      a.creditLimit.toString(),
                      a.startDate.toString(Qt::ISODate),
                      a.endDate.toString(Qt::ISODate),
                      gShopID,
                      gUserName};
    for (const TBatchMemberTimeItem& i : a.items)
        parts << i.goodsId + u':' + i.price.toString() + u':' + i.amount.toString();
    // The separator keeps neighbouring parts apart: "ab" with "c" and "a" with "bc" would
    // otherwise join to the same text and hash alike.
    return QString::fromLatin1(
        QCryptographicHash::hash(parts.join(u'\x1f').toUtf8(), QCryptographicHash::Sha256).toHex());
}

void TBatchMemberLogic::Build(const TBatchMemberInput& aInput, const QStringList& aNumbers)
{
    // Keeping the set takes both conditions. The same input after an answered Save is built anew
    // with new ids, and changed input after an unanswered one is too.
    const QString print = fingerprint(aInput, aNumbers);
    // The set of a save that got no answer goes again as it was, with its ids.
    if (m_unanswered && print == m_builtFor)
        return;
    // Cleared before the work starts, so if building breaks off halfway, the next Build starts
    // over and does not take the unfinished state for a set worth keeping.
    m_unanswered = false;
    m_builtFor = print;

    TClientDataSet members, memberItems, recharges, rechargeItems, payments;
    {
        // One proxy at a time: each holds its connection of the pool while it lives.
        TBatchMemberSupplementRuleClient layouts;
        members.SetData(layouts.GetClient());
        memberItems.SetData(layouts.GetMemberByTime());
        recharges.SetData(layouts.GetSupplement());
        rechargeItems.SetData(layouts.GetSupplementByTime());
    }
    // This layout is defined here, and AppendRecord below fills it by position, so the order of
    // the four fields must match the order of the values there.
    payments.AddFieldDef(u"F_ID"_s, ftString, 30, true);
    payments.AddFieldDef(u"F_SUPPLEMENTID"_s, ftString, 30);
    payments.AddFieldDef(u"F_TYPE"_s, ftString, 20);
    payments.AddFieldDef(u"F_MONEY"_s, ftCurrency);
    payments.CreateDataSet();
    TMoneyLog log;

    TAutoIDRuleClient ids;
    // Without a card type only member rows are made: no recharge, time items, payment or log row.
    const bool withCard = !aInput.cardTypeId.trimmed().isEmpty();
    const bool present = gSystemParameter.EnableClientPresentMoney;
    // One moment is taken for the whole run, so the members and their recharges carry the same
    // time.
    const TDateTime now = Clock::now();
    // Enciphered once before the loop; each new member starts with this default password.
    const QString password = TKivSystem::PowerEncry(
        gSystemParameter.DefaultPassWord, TKivAppInfo(stationFolder() + u'/').SettingsCipherKey());
    const QString remark = aInput.remark.trimmed();
    const QString recRemark = RechargeRemark(aInput);
    // The order pairs each field with the entry of the same index in aInput.rebates: entries 0 to
    // 3 are the service rebates, 4 and 5 the goods rebates.
    const char16_t* rebateFields[] = {u"F_SERVEREBATE",  u"F_SERVEREBATE1", u"F_SERVEREBATE2",
                                      u"F_SERVEREBATE3", u"F_GOODSREBATE",  u"F_GOODSREBATE1"};
    m_members = m_recharges = m_logRows = 0;
    for (const QString& card : aNumbers) {
        members.Append();
        // Ids are drawn while building, so they are fixed in the set before Save runs. That is
        // what lets a repeated send carry the same ids.
        bmlSet(members, u"F_AUTOID", OleVariant(ids.GetNewAutoID(T_CLIENT, 1)));
        bmlSet(members, u"F_ID", OleVariant(card));
        const QString name = aInput.name.trimmed();
        // With no name typed, each member is named by his card number; a typed name is given to
        // the whole run.
        bmlSet(members, u"F_NAME", OleVariant(name.isEmpty() ? card : name));
        bmlSet(members, u"F_PASSWORD", OleVariant(password));
        bmlSet(members, u"F_CANCOSTMONEY", OleVariant(aInput.canCostMoney));
        bmlSet(members, u"F_REBATE", OleVariant(MemberRebate(aInput.money, aInput.canCostMoney)));
        for (int i = 0; i < 6; ++i) {
            const QString typed = aInput.rebates.value(i).trimmed();
            // Blank means no reduction and becomes 100, while a typed "85" gives 85 and a typed
            // "0" stays 0.
            bmlSet(members, rebateFields[i],
                   OleVariant(typed.isEmpty() ? Currency(100) : bmlCurrency(typed)));
        }
        bmlSet(members, u"F_CANDEBTMONEY", OleVariant(aInput.creditLimit));
        bmlSet(members, u"F_SUPPLEMENTTOTALMONEY", OleVariant(aInput.canCostMoney));
        bmlSet(members, u"F_SUPPLEMENTTOTALTIME", OleVariant(1));
        bmlSet(members, u"F_CONSUMETOTALMONEY", OleVariant(Currency()));
        bmlSet(members, u"F_CONSUMETOTALTIME", OleVariant(0));
        bmlSet(members, u"F_INTEGRAL", OleVariant(Currency()));
        bmlSet(members, u"F_STATE", OleVariant(u"正常"_s));
        bmlSet(members, u"F_DATE", OleVariant(now));
        bmlSet(members, u"F_LASTDATE", OleVariant(now));
        bmlSet(members, u"F_LASTSUPPLEMENTDATETIME", OleVariant(now));
        // With no shop set, the field is left unassigned and does not receive an empty string.
        if (!gShopID.isEmpty())
            bmlSet(members, u"F_SHOPID", OleVariant(gShopID));
        bmlSet(members, u"F_ISSMSAWOKE", OleVariant(1));
        bmlSet(members, u"F_ISSMSMONTHFEE", OleVariant(0));
        bmlSet(members, u"F_LIMITMONEY",
               OleVariant(withCard ? aInput.firstLimitMoney : Currency()));
        if (aInput.startDate.isValid())
            bmlSet(members, u"F_STARTDATE",
                   OleVariant(TDateTime::fromDateTime(QDateTime(aInput.startDate, QTime(0, 0)))));
        if (aInput.endDate.isValid())
            bmlSet(members, u"F_ENDDATE",
                   OleVariant(TDateTime::fromDateTime(QDateTime(aInput.endDate, QTime(0, 0)))));
        if (withCard)
            bmlSet(members, u"F_CARDTYPEID", OleVariant(aInput.cardTypeId));
        bmlSet(members, u"F_REMARK", OleVariant(remark));
        // Present money counts only when the system parameter enables it; otherwise the amount
        // typed is ignored here and in the recharge row alike.
        bmlSet(members, u"F_PRESENTMONEY", OleVariant(present ? aInput.presentMoney : Currency()));
        members.Post();
        ++m_members;
        // The member row is already posted, so a run without a card type is complete at this
        // point.
        if (!withCard)
            continue;

        // The recharge layout keys its rows by F_AUTOID: payments, time items and the log
        // row name the recharge by it.
        const int rechargeNumber = ids.GetNewAutoID(T_SUPPLEMENT, 1);
        // The same number is needed in two forms: as text for F_SUPPLEMENTID, the log and the
        // payment, and as a number for F_SUPPLEMENTAUTOID.
        const QString rechargeId = QString::number(rechargeNumber);
        recharges.Append();
        bmlSet(recharges, u"F_AUTOID", OleVariant(rechargeNumber));
        bmlSet(recharges, u"F_CLIENTID", OleVariant(card));
        bmlSet(recharges, u"F_USERID", OleVariant(gUserName));
        if (!gShopID.isEmpty())
            bmlSet(recharges, u"F_SHOPID", OleVariant(gShopID));
        bmlSet(recharges, u"F_DATETIME", OleVariant(now));
        bmlSet(recharges, u"F_SUPPLEMENTTYPE", OleVariant(u"续充"_s));
        bmlSet(recharges, u"F_DEDUCT", OleVariant(Currency()));
        bmlSet(recharges, u"F_NOTCANCOSTMONEY", OleVariant(Currency()));
        // The money paid and the value credited are separate amounts: paying 80 for 100 puts 80
        // here and 100 in the F_CANCOSTMONEY fields.
        bmlSet(recharges, u"F_MONEY", OleVariant(aInput.money));
        bmlSet(recharges, u"F_FACTMONEY", OleVariant(aInput.money));
        bmlSet(recharges, u"F_CANCOSTMONEY", OleVariant(aInput.canCostMoney));
        bmlSet(recharges, u"F_CLIENTCANCOSTMONEY", OleVariant(aInput.canCostMoney));
        bmlSet(recharges, u"F_WORKERID", OleVariant(aInput.workerId));
        bmlSet(recharges, u"F_TYPE", OleVariant(aInput.payType));
        bmlSet(recharges, u"F_CARDTYPEID", OleVariant(aInput.cardTypeId));
        bmlSet(recharges, u"F_CARDMONEY", OleVariant(aInput.cardMoney));
        bmlSet(recharges, u"F_CARDCANCOSTMONEY", OleVariant(aInput.cardCanCostMoney));
        bmlSet(recharges, u"F_PRESENTMONEY",
               OleVariant(present ? aInput.presentMoney : Currency()));
        bmlSet(recharges, u"F_CREDITMONEY", OleVariant(aInput.creditLimit));
        bmlSet(recharges, u"F_INTEGRAL", OleVariant(aInput.integral));
        bmlSet(recharges, u"F_REMARK", OleVariant(recRemark));
        recharges.Post();
        ++m_recharges;

        // Each item is written twice, once under the recharge and once under the member, each row
        // with its own two ids. Ten cards with three items give 30 rows in each table and 120 id
        // requests, so long runs spend their time here.
        for (const TBatchMemberTimeItem& item : aInput.items) {
            rechargeItems.Append();
            bmlSet(rechargeItems, u"F_AUTOID", OleVariant(ids.GetNewAutoID(T_SUPPLEMENTBYTIME, 1)));
            bmlSet(rechargeItems, u"F_ID",
                   OleVariant(ids.GetNewStringIDByShop(T_SUPPLEMENTBYTIME, gShopID)));
            bmlSet(rechargeItems, u"F_SUPPLEMENTID", OleVariant(rechargeId));
            bmlSet(rechargeItems, u"F_SUPPLEMENTAUTOID", OleVariant(rechargeNumber));
            bmlSet(rechargeItems, u"F_GOODSID", OleVariant(item.goodsId));
            bmlSet(rechargeItems, u"F_PRICE", OleVariant(item.price));
            bmlSet(rechargeItems, u"F_AMOUNT", OleVariant(item.amount));
            rechargeItems.Post();
            memberItems.Append();
            bmlSet(memberItems, u"F_AUTOID", OleVariant(ids.GetNewAutoID(T_MEMBERBYTIME, 1)));
            bmlSet(memberItems, u"F_ID",
                   OleVariant(ids.GetNewStringIDByShop(T_MEMBERBYTIME, gShopID)));
            bmlSet(memberItems, u"F_MEMBERID", OleVariant(card));
            bmlSet(memberItems, u"F_GOODSID", OleVariant(item.goodsId));
            bmlSet(memberItems, u"F_PRICE", OleVariant(item.price));
            bmlSet(memberItems, u"F_AMOUNT", OleVariant(item.amount));
            memberItems.Post();
        }
        payments.AppendRecord({OleVariant(ids.GetNewStringIDByShop(T_SUPPLEMENTPAYMENT, gShopID)),
                               OleVariant(rechargeId), OleVariant(aInput.payType),
                               OleVariant(aInput.money)});
        // The member is new, so the logged balance runs from zero to the credited value. The
        // recharge number in keyId ties the log row to its recharge.
        log.Append({.id = ids.GetNewStringIDByShop(T_MONEYLOG, gShopID),
                    .action = u"批量新增充值"_s,
                    .oldMoney = Currency(),
                    .curMoney = aInput.canCostMoney,
                    .keyId = rechargeId,
                    .memberId = card,
                    .memberName = card,
                    .shopId = gShopID,
                    .userId = gUserName});
        ++m_logRows;
    }
    // The deltas hold just the rows appended above. All the tables are named even when some have
    // no rows; for a run without a card type the log gets an empty value in place of a delta.
    m_set = TGetSaveAllRule::AppendTables(TGetSaveAllRule::GetSaveStructure(),
                                          {{u"T_MONEYLOG"_s, withCard ? log.Delta() : OleVariant()},
                                           {u"T_SUPPLEMENT"_s, recharges.Delta()},
                                           {u"T_CLIENT"_s, members.Delta()},
                                           {u"T_SUPPLEMENTBYTIME"_s, rechargeItems.Delta()},
                                           {u"T_MEMBERBYTIME"_s, memberItems.Delta()},
                                           {u"T_SUPPLEMENTPAYMENT"_s, payments.Delta()}});
}

bool TBatchMemberLogic::Save(int& oErrors, QString& oMessage)
{
    // Raised before the call, so it stays up if the call throws and the line that clears it is
    // never reached. The next Build then recognises the same input and keeps this set.
    m_unanswered = true;
    oErrors = 0;
    oMessage.clear();
    TBatchMemberSupplementRuleClient().SaveByAllDelta(m_set, oErrors, oMessage);
    // Answered: stored, or refused for good (a new attempt builds a new set).
    m_unanswered = false;
    // Either a positive count or -1 is a failure: 0 answers true, 2 and -1 answer false. A refusal
    // also counts as an answer, so the next Build makes a new set.
    return !(oErrors > 0 || oErrors == -1);
}
