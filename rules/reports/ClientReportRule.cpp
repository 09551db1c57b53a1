/*
 * Builds three member reports in a data set the caller provides: members with their consumption
 * over a period, the bookings of one member, and a comparison of two periods. Each method fetches
 * its packets from the server first and changes the caller's data set only afterwards, so a failed
 * request leaves the previous report in place. The first and third lay out their own columns from
 * a field table and compute values into them, while the second shows the packet as it comes and
 * only labels it.
 */
#include "ClientReportRule.h"

#include "WorkerReportSources.h"

#include "Exception.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace client_report_rule {

using worker_report::FieldSpec;
using worker_report::kDecimals;
using worker_report::kMoney;

// Used twice by GetClientCallIn, for the layout and for the labels. The types also steer its copy
// loop, so changing one here changes how the packet's value is read. F_AVGMoney and F_PinLv are
// computed and not copied.
const FieldSpec kCallInFields[] = {
    {u"F_CLIENTID", ftString, 20, u"卡号"},
    {u"F_NAME", ftString, 20, u"客户姓名"},
    {u"F_CARDTYPENAME", ftString, 20, u"卡类型"},
    {u"F_MOVETEL", ftString, 50, u"手机"},
    {u"F_LASTDATETIME", ftDateTime, 0, u"最后消费时间"},
    {u"F_COUNT", ftInteger, 0, u"消费次数"},
    {u"F_ConsumptionDays", ftInteger, 0, u"消费天数"},
    {u"F_PinLv", ftString, 20, u"消费频率"},
    {u"F_AVGMoney", kMoney, kDecimals, u"平均消费金额"},
    {u"F_SUMCONSUME", kMoney, kDecimals, u"消费总金额"},
    {u"F_SUMREBATEMONEY", kMoney, kDecimals, u"折扣总金额"},
    {u"F_SUMODDMENT", kMoney, kDecimals, u"零头总金额"},
    {u"F_SUMGATHERING", kMoney, kDecimals, u"实收总金额"},
    {u"F_SUMTICKET", kMoney, kDecimals, u"消费劵总金额"},
    {u"F_SUPPLEMENTTOTALTIME", ftInteger, 0, u"充值次数"},
    {u"F_SUPPLEMENTTOTALMONEY", kMoney, kDecimals, u"充值总金额"},
};

// Used for labels only: the packet decides which columns exist and of what type, and a name it
// lacks is passed over.
const FieldSpec kOneDayLabels[] = {
    {u"f_datetime", ftDateTime, 0, u"日期"},
    {u"f_checktype", ftString, 0, u"类型"},
    {u"f_Clientid", ftString, 0, u"会员编号"},
    {u"f_cardtypename", ftString, 0, u"卡类型"},
    {u"f_PayMent", ftString, 0, u"付款方式"},
    {u"f_RoomID", ftString, 0, u"房间"},
    {u"f_Name", ftString, 0, u"会员姓名"},
    {u"f_money", kMoney, 0, u"金额"},
    {u"f_reayMoney", kMoney, 0, u"实际金额"},
    {u"F_CLIENTCANCOSTMONEY", kMoney, 0, u"余额"},
    {u"F_ADDSUPPLEMENTMONEY", kMoney, 0, u"补充金额"},
    {u"F_ADDFACTSUPPLEMENTMONEY", kMoney, 0, u"补充实际金额"},
    {u"F_shopId", ftString, 0, u"店号"},
    {u"F_ClientshopId", ftString, 0, u"会员店号"},
    {u"F_USERID", ftString, 0, u"操作员"},
    {u"F_ID", ftString, 0, u"单号"},
};

// The comparison row: each measure before, after, the difference and its percentage text.
const FieldSpec kCompareFields[] = {
    {u"f_befAddCount", ftInteger},
    {u"f_afAddCount", ftInteger},
    {u"f_AddCount", ftInteger},
    {u"f_AddCountPercentage", ftString, 10},
    {u"f_befAddMoney", kMoney, kDecimals},
    {u"f_afAddMoney", kMoney, kDecimals},
    {u"f_AddMoney", kMoney, kDecimals},
    {u"f_AddMoneyPercentage", ftString, 10},
    {u"f_befCount", ftInteger},
    {u"f_afCount", ftInteger},
    {u"f_Count", ftInteger},
    {u"f_CountPercentage", ftString, 10},
    {u"f_befMoney", kMoney, kDecimals},
    {u"f_afMoney", kMoney, kDecimals},
    {u"f_Money", kMoney, kDecimals},
    {u"f_MoneyPercentage", ftString, 10},
    {u"f_befCheckOutCount", ftInteger},
    {u"f_afCheckOutCount", ftInteger},
    {u"f_CheckOutCount", ftInteger},
    {u"f_CheckOutCountPercentage", ftString, 10},
    {u"f_befCheckOutMoney", kMoney, kDecimals},
    {u"f_afCheckOutMoney", kMoney, kDecimals},
    {u"f_CheckOutMoney", kMoney, kDecimals},
    {u"f_CheckOutMoneyPercentage", ftString, 10},
};

// Tries the formats in turn; the whole trimmed text has to match one. "2024/03/05" fails the first
// five and is read by the last, as midnight of that day. A text that matches none raises
// EConvertError, quoting at most 40 characters.
QDateTime readDateTime(const QString& aText)
{
    const QString text = aText.trimmed();
    for (const QString& format :
         {u"yyyy-MM-dd HH:mm:ss"_s, u"yyyy-MM-dd HH:mm:ss.zzz"_s, u"yyyy-MM-dd HH:mm"_s,
          u"yyyy-MM-dd"_s, u"yyyy/MM/dd HH:mm:ss"_s, u"yyyy/MM/dd"_s}) {
        const QDateTime at = QDateTime::fromString(text, format);
        if (at.isValid())
            return at;
    }
    throw EConvertError(u"'%1' 不是有效的日期时间"_s.arg(aText.left(40)));
}

// A field of a summary packet's only row; an absent row or field counts as 0.
qint64 countOf(TClientDataSet& aRow, QStringView aField)
{
    TField* f = aRow.FindField(aField);
    // The row is tested before the value, so a packet without rows is not read.
    return f && !aRow.IsEmpty() && !f->IsNull() ? f->AsInteger() : 0;
}

// The money counterpart of countOf, with 0 for a missing row, a missing field or a null.
Currency moneyOf(TClientDataSet& aRow, QStringView aField)
{
    TField* f = aRow.FindField(aField);
    return f && !aRow.IsEmpty() && !f->IsNull() ? f->AsCurrency() : Currency();
}

// The column takes an int, so the 64-bit value is narrowed; counts and their differences must stay
// within the int range.
void set(TClientDataSet& aRow, QStringView aField, qint64 aValue)
{
    aRow.FieldByName(aField)->SetAsInteger(int(aValue));
}

void set(TClientDataSet& aRow, QStringView aField, Currency aValue)
{
    aRow.FieldByName(aField)->SetAsCurrency(aValue);
}

// The overloads are chosen by the type of the value: count, money or text. An expression of
// another type has to be converted by the caller first.
void set(TClientDataSet& aRow, QStringView aField, const QString& aValue)
{
    aRow.FieldByName(aField)->SetAsString(aValue);
}

} // namespace client_report_rule

// From 2024-01-01 00:00:00 to 2024-01-31 23:59:59 there are 2678399 seconds, one short of 31 days,
// so the result is 30. An end before the start gives a negative number, or 0 when less than a day
// lies between.
int TClientReportRule::WholeDays(const QString& aStartDate, const QString& aEndDate)
{
    const QDateTime start = client_report_rule::readDateTime(aStartDate);
    const QDateTime end = client_report_rule::readDateTime(aEndDate);
    // Whole days of the difference, the fraction cut off towards zero.
    return int(start.secsTo(end) / 86400);
}

// Average number of days per visit as a whole number, the fraction dropped: 30 days and 7 visits
// give "4", and more visits than days give "0". No visits give an empty text, which also avoids a
// division by zero.
QString TClientReportRule::PinLv(int aDays, int aCount)
{
    if (aCount == 0)
        return {};
    return QString::number(aDays / aCount);
}

// Change in percent of the earlier count: 40 to 50 is 10 * 100 / 40 = 25, and 50 to 40 is -20.
// From 0 there is no base to divide by, so any other count is shown as 100 percent and 0 to 0 as 0
// percent.
QString TClientReportRule::CountChangeText(qint64 aBefore, qint64 aAfter)
{
    const Currency change = aBefore == 0 ? Currency(aAfter != 0 ? 100 : 0)
                                         : Currency::mulDiv(Currency(aAfter - aBefore),
                                                            Currency(100), Currency(aBefore));
    return change.toString(2) + u'%';
}

// The same calculation for amounts. With nothing before, the text is a fixed one, and its "100%"
// has no decimals, unlike the result of CountChangeText.
QString TClientReportRule::MoneyChangeText(const Currency& aBefore, const Currency& aAfter)
{
    if (aBefore == Currency())
        return aAfter == Currency() ? u"0.00%"_s : u"100%"_s;
    return Currency::mulDiv(aAfter - aBefore, Currency(100), aBefore).toString(2) + u'%';
}

void TClientReportRule::GetClientCallIn(const QString& aStartDate, const QString& aEndDate,
                                        const QString& aShopId, const QString& aClientId,
                                        TClientDataSet& cdsMain)
{
    using namespace client_report_rule;
    const int days = WholeDays(aStartDate, aEndDate); // a text that does not read stops here
    TClientDataSet members;
    members.SetData(
        TClientRuleClient().GetVByBetweenDate(aStartDate, aEndDate, aShopId, aClientId));
    worker_report::DisabledControls off(cdsMain);
    worker_report::Relayout(cdsMain, kCallInFields);
    // Columns taken over unchanged. Each name must also stand in kCallInFields, because the target
    // is fetched by FieldByName; on the packet's side a missing column is tolerated.
    static const char16_t* const copied[] = {
        u"F_COUNT",
        u"F_LASTDATETIME",
        u"F_SUMCONSUME",
        u"F_SUMREBATEMONEY",
        u"F_SUMODDMENT",
        u"F_SUMGATHERING",
        u"F_SUMTICKET",
        u"F_CLIENTID",
        u"F_NAME",
        u"F_CARDTYPENAME",
        u"F_MOVETEL",
        u"F_ConsumptionDays",
        u"F_SUPPLEMENTTOTALTIME",
        u"F_SUPPLEMENTTOTALMONEY",
    };
    for (members.First(); !members.Eof(); members.Next()) {
        cdsMain.Append();
        for (const char16_t* name : copied) {
            const TField* from = members.FindField(QStringView(name));
            TField* to = cdsMain.FieldByName(QStringView(name));
            // The target column is left unset, so the report shows no value rather than a 0.
            if (!from || from->IsNull())
                continue;
            // The target's type picks the conversion, so the packet may deliver a number or date
            // in another type than the report's.
            if (to->DataType() == kMoney)
                to->SetAsCurrency(from->AsCurrency());
            else if (to->DataType() == ftInteger)
                to->SetAsInteger(from->AsInteger());
            else if (to->DataType() == ftDateTime)
                to->SetAsDateTime(from->AsDateTime());
            else
                to->SetAsString(from->AsString());
        }
        // A missing or null count is 0 here and leads to an average of 0 and an empty frequency.
        // With 4 bills over 30 days and 100 in total, the average is 25 and the frequency "7".
        const qint64 count = countOf(members, u"F_COUNT");
        const Currency consume = moneyOf(members, u"F_SUMCONSUME");
        // Divided in Currency: a member without a bill costs no division at all.
        set(cdsMain, u"F_AVGMoney", count == 0 ? Currency() : consume / count);
        set(cdsMain, u"F_PinLv", PinLv(days, int(count)));
        cdsMain.Post();
    }
    worker_report::SetLabels(cdsMain, kCallInFields);
    // Append left the cursor on the last member; the report opens at the first.
    cdsMain.First();
}

void TClientReportRule::GetClientOnDayConsume(const QString& aStartDate, const QString& aEndDate,
                                              const QString& aClientId, const QString& aShopId,
                                              TClientDataSet& cdsMain)
{
    using namespace client_report_rule;
    // The server call takes the shop before the member, while this method has the member first.
    // Both are strings, so the compiler would not notice a swap.
    const OleVariant packet =
        TClientRuleClient().GetClientOneDay(aStartDate, aEndDate, aShopId, aClientId);
    worker_report::DisabledControls off(cdsMain);
    // Filter, sort order and field list may name columns of the report shown before. They are
    // removed before the new packet arrives, which brings its own columns.
    cdsMain.Close();
    cdsMain.SetFiltered(false);
    cdsMain.SetIndexFieldNames(QString());
    cdsMain.ClearFields();
    cdsMain.SetData(packet);
    for (const FieldSpec& f : kOneDayLabels)
        if (TField* field = cdsMain.FindField(QStringView(f.name)))
            field->SetDisplayLabel(QString::fromUtf16(f.label));
    // Opened only if setting the packet has not made the data set active already.
    if (!cdsMain.Active())
        cdsMain.Open();
}

void TClientReportRule::GetClientSupplePercentage(const QString& aBeforStartDate,
                                                  const QString& aBeforEndDate,
                                                  const QString& aAfterStartDate,
                                                  const QString& aAfterEndDate,
                                                  const QString& aShopId, TClientDataSet& aCdsMain)
{
    using namespace client_report_rule;
    // The first two hold one period each and are compared here; the third covers both periods in
    // one packet.
    TClientDataSet before, after, checkouts;
    before.SetData(
        TClientRuleClient().GetClientSupplePercentage(aBeforStartDate, aBeforEndDate, aShopId));
    after.SetData(
        TClientRuleClient().GetClientSupplePercentage(aAfterStartDate, aAfterEndDate, aShopId));
    // This packet already contains the differences and percentages, so they are copied further
    // down and not calculated. If it has no row, the counts and amounts are 0 and the percentages
    // 0 as well.
    checkouts.SetData(TClientRuleClient().GetClientOutPercentage(
        aBeforStartDate, aBeforEndDate, aAfterStartDate, aAfterEndDate, aShopId));
    before.First();
    after.First();
    checkouts.First();

    worker_report::DisabledControls off(aCdsMain);
    worker_report::Relayout(aCdsMain, kCompareFields);
    // The report consists of this single row, appended even when the packets are empty.
    aCdsMain.Append();
    // Fills the four columns of one measure, whose names are built from the target. For "AddCount"
    // with 8 before and 10 after: f_befAddCount is 8, f_afAddCount 10, f_AddCount 2 and
    // f_AddCountPercentage 25 percent. A new measure therefore needs all four names in
    // kCompareFields.
    const auto counts = [&](QStringView aSource, const QString& aTarget) {
        const qint64 b = countOf(before, aSource), a = countOf(after, aSource);
        set(aCdsMain, QString(u"f_bef"_s + aTarget), b);
        set(aCdsMain, QString(u"f_af"_s + aTarget), a);
        set(aCdsMain, QString(u"f_"_s + aTarget), a - b);
        set(aCdsMain, QString(u"f_"_s + aTarget + u"Percentage"_s), CountChangeText(b, a));
    };
    // The same four columns for an amount; the difference is taken in Currency and the percentage
    // text comes from MoneyChangeText.
    const auto money = [&](QStringView aSource, const QString& aTarget) {
        const Currency b = moneyOf(before, aSource), a = moneyOf(after, aSource);
        set(aCdsMain, QString(u"f_bef"_s + aTarget), b);
        set(aCdsMain, QString(u"f_af"_s + aTarget), a);
        set(aCdsMain, QString(u"f_"_s + aTarget), a - b);
        set(aCdsMain, QString(u"f_"_s + aTarget + u"Percentage"_s), MoneyChangeText(b, a));
    };
    // The same name means two things: in the packets f_AddCount is the count of one period, in the
    // report it is the difference between the two. The same holds for the three measures that
    // follow.
    counts(u"f_AddCount", u"AddCount"_s);
    money(u"f_AddMoney", u"AddMoney"_s);
    counts(u"f_count", u"Count"_s);
    money(u"f_money", u"Money"_s);

    set(aCdsMain, u"f_befCheckOutCount", countOf(checkouts, u"f_beforCount"));
    set(aCdsMain, u"f_afCheckOutCount", countOf(checkouts, u"f_AfterCount"));
    set(aCdsMain, u"f_CheckOutCount", countOf(checkouts, u"f_AddCount"));
    set(aCdsMain, u"f_CheckOutCountPercentage",
        moneyOf(checkouts, u"f_AddPercentage").toString(2) + u'%');
    set(aCdsMain, u"f_befCheckOutMoney", moneyOf(checkouts, u"f_beforMoney"));
    set(aCdsMain, u"f_afCheckOutMoney", moneyOf(checkouts, u"f_afterMoney"));
    set(aCdsMain, u"f_CheckOutMoney", moneyOf(checkouts, u"f_addMoney"));
    set(aCdsMain, u"f_CheckOutMoneyPercentage",
        moneyOf(checkouts, u"f_MoneyPercentage").toString(2) + u'%');
    // Posted once, after all 24 columns of kCompareFields have been set: 16 by the two lambdas and
    // 8 from the checkout packet.
    aCdsMain.Post();
}
