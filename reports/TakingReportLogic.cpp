/*
 * Turns the server's checkout rows into the report's list and supplies the rules and texts around
 * correcting a checkout. CreateList must have given the list its columns, fixed ones first and
 * then one per payment type, before Build fills it. Build folds consecutive rows of one checkout
 * into a single list row and spreads their payments over the payment columns. The other functions
 * work out the query period, decide which right a correction needs, and compose the confirmation,
 * remark and member message texts. No state is kept between calls; apart from the two server
 * fetches and the shared payment type table, results depend on the arguments.
 */
#include "TakingReportLogic.h"

#include "ReportFrameLogic.h"

#include "DateTime.h"
#include "SmsTemplate.h"
#include "datamodules/BaseDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/ReceiveRuleClient.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace taking_report_logic {
namespace {

// The figures a user without right 108 sees reduced.
const QStringList& trlScaled()
{
    // F_PAYMONEY is not among the copied fields; Build reduces it when it fills a payment column.
    // Member balance, earnest money and supplement money are absent here, so they are shown in
    // full to every user.
    static const QStringList f{u"F_CONSUME"_s,  u"F_REBATEMONEY"_s,  u"F_ODDMENT"_s,
                               u"F_TICKET"_s,   u"F_GATHERINGSUM"_s, u"F_GATHERING"_s,
                               u"F_PAYMONEY"_s, u"F_PRACTICESUM"_s};
    return f;
}

// The fields copied into a new list row, money as money and moments through their text.
const QStringList& trlCopied()
{
    // Each name must also stand in ListFields, because Build looks it up with FieldByName on the
    // list. F_MONTH is left out and stays unset by Build; the two yes/no fields are left out
    // because they are converted to ticks.
    static const QStringList f{u"F_ROOMID"_s,
                               u"F_HANDBRANDID"_s,
                               u"F_CLIENTCANCOSTMONEY"_s,
                               u"F_GATHERINGSUM"_s,
                               u"F_SUPPLEMENTMONEY"_s,
                               u"F_RECEIVEID"_s,
                               u"F_ID"_s,
                               u"F_DATETIME"_s,
                               u"F_CONSUME"_s,
                               u"F_EARNEST"_s,
                               u"F_REBATE"_s,
                               u"F_CLIENTREBATE"_s,
                               u"F_REBATEMONEY"_s,
                               u"F_ODDMENT"_s,
                               u"F_TICKET"_s,
                               u"F_GATHERING"_s,
                               u"F_CLIENTID"_s,
                               u"F_TYPE"_s,
                               u"F_INTEGRAL"_s,
                               u"F_INTRODUCERID"_s,
                               u"F_INTRODUCERINTEGRAL"_s,
                               u"F_EFFECT"_s,
                               u"F_REMARK"_s,
                               u"F_OTHERINFO"_s,
                               u"F_SHOPID"_s,
                               u"F_USERID"_s,
                               u"F_SUPPLEMENTAUTOID"_s,
                               u"F_HANDWORKID"_s,
                               u"F_CLIENTSHOPID"_s,
                               u"F_PRACTICESUM"_s,
                               u"F_RECEIVEDATETIME"_s,
                               u"F_SHOPNAME"_s};
    return f;
}

// Copies by the type of the target, so a number from the server can land in a text column. A
// missing or null source clears the target, which keeps "no value" distinct from a real zero.
void trlCopy(TField& aTo, const TField* aFrom)
{
    if (!aFrom || aFrom->IsNull()) {
        aTo.Clear();
        return;
    }
    switch (aTo.DataType()) {
    case ftCurrency:
        aTo.SetAsCurrency(aFrom->AsCurrency());
        break;
    case ftDateTime:
        aTo.SetAsDateTime(aFrom->AsDateTime());
        break;
    default:
        aTo.SetAsString(aFrom->AsString());
    }
}

// Only the value 1 gives a tick; null, a missing field and any other number give an empty text.
QString trlTick(const TField* aFrom)
{
    return aFrom && !aFrom->IsNull() && aFrom->AsInteger() == 1 ? u"√"_s : QString();
}

// Gives a comma-separated list of single-quoted parts: A1 and A2 become 'A1','A2'. No parts give
// an empty text, without quotes.
QString trlQuotedList(const QStringList& aParts)
{
    QStringList quoted;
    for (const QString& p : aParts)
        quoted << u'\'' + p + u'\'';
    return quoted.join(u',');
}

} // namespace
} // namespace taking_report_logic

using namespace taking_report_logic;

// These three columns exist whatever the shop has configured, and PayTypeFields puts them first.
const QStringList& TTakingReportLogic::FixedPayTypes()
{
    static const QStringList t{u"现金"_s, u"储值卡"_s, u"银行卡"_s};
    return t;
}

// Trimming and dropping duplicates matter because each result becomes a field name in CreateList.
// With 现金, an empty name and 微信 configured, the result is 现金, 储值卡, 银行卡, 微信: the first is already
// fixed, the second is skipped.
QStringList TTakingReportLogic::PayTypeFields(const QStringList& aConfigured)
{
    QStringList out = FixedPayTypes();
    for (const QString& name : aConfigured) {
        const QString n = name.trimmed();
        if (!n.isEmpty() && !out.contains(n))
            out << n;
    }
    return out;
}

// An absent or closed table gives an empty list, so PayTypeFields then yields just the fixed
// types.
QStringList TTakingReportLogic::ConfiguredPayTypes()
{
    QStringList out;
    TClientDataSet* types = BaseDSSM ? BaseDSSM->cdsT_CHECKOUTTYPE : nullptr;
    if (!types || !types->Active())
        return out;
    // Its own cursor with the filter off: the shared dataset's position and filter stay.
    TClientDataSet all;
    all.CloneCursor(types, true);
    all.SetFiltered(false);
    for (all.First(); !all.Eof(); all.Next())
        if (TField* name = all.FindField(u"F_Name"_s))
            out << name->AsString();
    return out;
}

// The order here is the field order of the created list. The two entries without a caption still
// get a display label in CreateList.
const QList<TTakingReportLogic::TListField>& TTakingReportLogic::ListFields()
{
    static const QList<TListField> f{
        {u"F_ROOMID"_s, u"房间"_s},
        {u"F_HANDBRANDID"_s, u"手牌"_s},
        {u"F_CLIENTCANCOSTMONEY"_s, u"会员余额"_s},
        {u"F_GATHERINGSUM"_s, u"应收"_s},
        {u"F_SUPPLEMENTMONEY"_s, u"补充金额"_s},
        {u"F_RECEIVEID"_s, u"接待单号"_s},
        {u"F_ID"_s, u"结账单号"_s},
        {u"F_DATETIME"_s, u"结账时间"_s},
        {u"F_CONSUME"_s, u"总消费"_s},
        {u"F_EARNEST"_s, u"定金"_s},
        {u"F_REBATE"_s, u"折扣"_s},
        {u"F_CLIENTREBATE"_s, u"实际折扣"_s},
        {u"F_REBATEMONEY"_s, u"折扣金额"_s},
        {u"F_ODDMENT"_s, u"零头"_s},
        {u"F_TICKET"_s, u"消费券"_s},
        {u"F_GATHERING"_s, u"实收"_s},
        {u"F_CLIENTID"_s, u"卡号"_s},
        {u"F_TYPE"_s, u"结账类型"_s},
        {u"F_INTEGRAL"_s, u"积分"_s},
        {u"F_INTRODUCERID"_s, u"推荐人"_s},
        {u"F_INTRODUCERINTEGRAL"_s, u"推荐人积分"_s},
        {u"F_EFFECT"_s, u"反馈意见"_s},
        {u"F_REMARK"_s, u"备注"_s},
        {u"F_OTHERINFO"_s, u"其他信息"_s},
        {u"F_SHOPID"_s, u"店号"_s},
        {u"F_USERID"_s, u"操作员"_s},
        {u"F_MONTH"_s, QString()},
        {u"F_SUPPLEMENTAUTOID"_s, QString()},
        {u"F_HANDWORKID"_s, u"手工单号"_s},
        {u"F_CLIENTSHOPID"_s, u"会员店号"_s},
        {u"F_PRACTICESUM"_s, u"实刷"_s},
        {u"F_ISSTROKECARD"_s, u"带卡消费"_s},
        {u"F_ISPACKAGE"_s, u"是否套票"_s},
        {u"F_RECEIVEDATETIME"_s, u"接待时间"_s},
        {u"F_SHOPNAME"_s, u"店名"_s},
    };
    return f;
}

// Rebuilds the list from nothing, so it can be called again when the payment types change. The old
// fields and definitions have to go first, or the new definitions would be added to them.
void TTakingReportLogic::CreateList(TClientDataSet& aList, const QStringList& aPayTypes)
{
    // A field named here is text of that length. One that is neither here nor a date field becomes
    // a currency column, so a new text field must be entered here as well as in ListFields.
    static const QHash<QString, int> sizes{
        {u"F_ROOMID"_s, 500},      {u"F_HANDBRANDID"_s, 500},     {u"F_RECEIVEID"_s, 500},
        {u"F_ID"_s, 20},           {u"F_CLIENTID"_s, 50},         {u"F_TYPE"_s, 200},
        {u"F_INTRODUCERID"_s, 20}, {u"F_EFFECT"_s, 50},           {u"F_REMARK"_s, 250},
        {u"F_OTHERINFO"_s, 200},   {u"F_SHOPID"_s, 10},           {u"F_USERID"_s, 20},
        {u"F_MONTH"_s, 10},        {u"F_SUPPLEMENTAUTOID"_s, 20}, {u"F_HANDWORKID"_s, 50},
        {u"F_CLIENTSHOPID"_s, 10}, {u"F_ISSTROKECARD"_s, 2},      {u"F_ISPACKAGE"_s, 2},
        {u"F_SHOPNAME"_s, 50}};
    aList.Close();
    aList.ClearFields();
    aList.FieldDefs().clear();
    for (const TListField& f : ListFields()) {
        if (f.Name == u"F_DATETIME"_s || f.Name == u"F_RECEIVEDATETIME"_s)
            aList.AddFieldDef(f.Name, ftDateTime);
        else if (sizes.contains(f.Name))
            aList.AddFieldDef(f.Name, ftString, sizes.value(f.Name));
        else
            aList.AddFieldDef(f.Name, ftCurrency);
    }
    for (const QString& type : aPayTypes)
        aList.AddFieldDef(type, ftCurrency);
    aList.CreateDataSet();
    // Labels can be set only now, since the field objects come into being with CreateDataSet.
    // BackupText writes these labels, so the two fields without a caption need a name of their own
    // here.
    for (const TListField& f : ListFields())
        aList.FieldByName(f.Name)->SetDisplayLabel(
            f.Name == u"F_MONTH"_s
                ? u"月份"_s
                : (f.Name == u"F_SUPPLEMENTAUTOID"_s ? u"充值编号"_s : f.Caption));
}

// Gives the period as texts, or nothing when either end cannot be read as a moment. A day-lock
// text such as "2024-05-01 06:00:00->2024-05-02 05:59:59" is cut at the arrow; otherwise the two
// typed texts are used, with open bounds standing in for blank ones.
std::optional<TTakingReportLogic::TPeriod> TTakingReportLogic::Period(bool aDayLock,
                                                                      const QString& aDayLockText,
                                                                      const QString& aStart,
                                                                      const QString& aEnd)
{
    TPeriod p;
    if (aDayLock) {
        const qsizetype cut = aDayLockText.indexOf(u"->"_s);
        if (cut < 0)
            return std::nullopt;
        p.Start = aDayLockText.left(cut).trimmed();
        p.End = aDayLockText.mid(cut + 2).trimmed();
    } else {
        p.Start = aStart.trimmed().isEmpty() ? TReportFrameLogic::NoStart : aStart;
        // The added milliseconds take in checkouts within the last second: 23:59:59 becomes
        // 23:59:59.998. The end text must therefore come without milliseconds, or it no longer
        // parses and no period is returned.
        p.End = (aEnd.trimmed().isEmpty() ? TReportFrameLogic::NoEnd : aEnd) + u".998"_s;
    }
    // Takes its text by value: the slashes are replaced just for the check, and the returned texts
    // keep the form they came in. Milliseconds are tried first, then plain seconds.
    const auto moment = [](QString t) {
        t.replace(u'/', u'-');
        QDateTime at = QDateTime::fromString(t, u"yyyy-MM-dd HH:mm:ss.zzz"_s);
        if (!at.isValid())
            at = QDateTime::fromString(t, u"yyyy-MM-dd HH:mm:ss"_s);
        return at;
    };
    const QDateTime start = moment(p.Start);
    const QDateTime end = moment(p.End);
    if (!start.isValid() || !end.isValid())
        return std::nullopt;
    if (start > end)
        std::swap(p.Start, p.End);
    return p;
}

QString TTakingReportLogic::SkipNumText(bool aRight108, int aSkipNum)
{
    return aRight108 ? QString() : QString::number(aSkipNum);
}

QStringList TTakingReportLogic::UnknownPayTypes(const OleVariant& aPacket,
                                                const QStringList& aPayTypes)
{
    if (!aPacket.isPacket())
        return {};
    TClientDataSet rows;
    rows.SetData(aPacket);
    return UnknownPayTypes(rows, aPayTypes);
}

// Lists payment types that occur in the rows but have no column, each once and in order of
// appearance. Build drops the amount of such a type silently, so this is the way to learn of them
// beforehand. Names are trimmed exactly as in Build. The cursor is left at the end of the rows.
QStringList TTakingReportLogic::UnknownPayTypes(TClientDataSet& aRows, const QStringList& aPayTypes)
{
    QStringList out;
    TField* type = aRows.FindField(u"F_PAYTYPE"_s);
    if (!type)
        return out;
    for (aRows.First(); !aRows.Eof(); aRows.Next()) {
        const QString t = type->AsString().trimmed();
        if (!t.isEmpty() && !aPayTypes.contains(t) && !out.contains(t))
            out << t;
    }
    return out;
}

void TTakingReportLogic::Build(TClientDataSet& aList, const OleVariant& aPacket, bool aRight108,
                               int aBusinessPercentage)
{
    if (!aList.Active())
        aList.Open();
    // Emptied before the packet is checked, so a reply without data leaves an empty list and not
    // the rows of the previous load.
    aList.EmptyDataSet();
    if (!aPacket.isPacket())
        return;
    TClientDataSet rows;
    rows.SetData(aPacket);
    Build(aList, rows, aRight108, aBusinessPercentage);
}

// Expects the rows of one checkout to be adjacent, as each is compared only with the row before
// it; a checkout whose rows were scattered would appear several times. For example, rows (A, 现金,
// 100), (A, 银行卡, 50), (B, 现金, 30) give two list rows: A with 100 and 50 in their columns, B with
// 30.
void TTakingReportLogic::Build(TClientDataSet& aList, TClientDataSet& aRows, bool aRight108,
                               int aBusinessPercentage)
{
    if (!aList.Active())
        aList.Open();
    aList.EmptyDataSet();
    // A percentage of 80 gives the factor 0.8, so 250 is shown as 200. At 100 percent, or with
    // right 108, the multiplication is skipped altogether.
    const Currency factor = Currency(aBusinessPercentage) / Currency(100);
    const bool reduce = !aRight108 && factor != Currency(1);
    // The fields found once: the list's and the rows' of each copied name.
    struct Copied
    {
        TField* to;
        const TField* from;
        bool scaled;
    };
    // The field pointers are resolved once, before the loop. They follow the cursor of their
    // dataset, so the same pointer reads or writes whichever row is current.
    QList<Copied> copied;
    for (const QString& name : trlCopied())
        copied.append(
            {aList.FieldByName(name), aRows.FindField(name), reduce && trlScaled().contains(name)});
    TField* idField = aRows.FieldByName(u"F_ID"_s);
    TField* payType = aRows.FindField(u"F_PAYTYPE"_s);
    TField* payMoney = aRows.FindField(u"F_PAYMONEY"_s);
    const TField* stroke = aRows.FindField(u"F_ISSTROKECARD"_s);
    const TField* package = aRows.FindField(u"F_ISPACKAGE"_s);
    const TField* morePractice = aRows.FindField(u"F_PRACTICESUM"_s);
    TField* listStroke = aList.FieldByName(u"F_ISSTROKECARD"_s);
    TField* listPackage = aList.FieldByName(u"F_ISPACKAGE"_s);
    TField* practice = aList.FieldByName(u"F_PRACTICESUM"_s);
    QHash<QString, TField*> columns;
    // Remembers failed lookups too: an unknown type is stored as null and not searched for again
    // on each row.
    const auto column = [&](const QString& type) -> TField* {
        const auto it = columns.constFind(type);
        if (it != columns.cend())
            return *it;
        TField* f = aList.FindField(type);
        columns.insert(type, f);
        return f;
    };
    const auto scaledValue = [&](const TField* f) {
        return reduce ? f->AsCurrency() * factor : f->AsCurrency();
    };
    QString previous;
    // Needed because previous starts out empty: a first row with an empty F_ID would otherwise
    // count as a continuation and be edited into a list that has no row yet.
    bool first = true;
    for (aRows.First(); !aRows.Eof(); aRows.Next()) {
        const QString id = idField->AsString();
        const QString type = payType ? payType->AsString().trimmed() : QString();
        if (first || id != previous) {
            aList.Append();
            for (const Copied& c : copied) {
                // A null figure goes to trlCopy even when it is to be reduced, so it stays empty
                // and does not turn into zero.
                if (c.scaled && c.from && !c.from->IsNull())
                    c.to->SetAsCurrency(c.from->AsCurrency() * factor);
                else
                    trlCopy(*c.to, c.from);
            }
            listStroke->SetAsString(trlTick(stroke));
            listPackage->SetAsString(trlTick(package));
        } else {
            // The cursor still stands on the row posted in the previous pass, so this reopens the
            // same checkout. Its copied fields keep the values of the checkout's first row; only
            // F_PRACTICESUM is summed here.
            aList.Edit();
            if (morePractice)
                practice->SetAsCurrency(practice->AsCurrency() + scaledValue(morePractice));
        }
        // A checkout row without a payment type still gets its list row, just with no payment
        // column filled.
        if (!type.isEmpty())
            if (TField* f = column(type))
                f->SetAsCurrency(payMoney ? scaledValue(payMoney) : Currency());
        aList.Post();
        previous = id;
        first = false;
    }
    aList.First();
}

OleVariant TTakingReportLogic::FetchCheckouts(const QString& aStart, const QString& aEnd,
                                              const QString& aShopID, const QString& aUserID,
                                              const QString& aSkipNum,
                                              bool aIsFilteredBankBusinessData)
{
    TCheckOutRuleClient proxy;
    return proxy.GetCheckOutByDateForShow(aStart, aEnd, aShopID, aUserID, aSkipNum,
                                          aIsFilteredBankBusinessData);
}

OleVariant TTakingReportLogic::FetchPriorReceives(const QString& aShopID)
{
    TReceiveRuleClient proxy;
    return proxy.GetPriorNotCheckOutPart(aShopID);
}

// Counts back from today's date at the start of business: on 10 May with "08:00" and 3 days, the
// limit is 7 May 08:00. A start time that cannot be read counts as midnight.
QDateTime TTakingReportLogic::ModifyLimit(const QDateTime& aNow, const QString& aBusinessStartTime,
                                          int aDays)
{
    QTime start = QTime::fromString(aBusinessStartTime.trimmed(), u"HH:mm:ss"_s);
    if (!start.isValid())
        start = QTime::fromString(aBusinessStartTime.trimmed(), u"HH:mm"_s);
    if (!start.isValid())
        start = QTime(0, 0);
    // Starting with qint64 keeps the whole product in 64 bits; in int it would overflow beyond
    // 24855 days.
    return QDateTime(aNow.date(), start).addSecs(-qint64(24) * 3600 * aDays);
}

// An empty guard means the correction is allowed; otherwise it holds the number and name of the
// right that is lacking. Right 305 covers any age, right 32 only checkouts later than the limit.
// One made exactly at the limit already needs 305.
TTakingReportLogic::TGuard TTakingReportLogic::ModifyGuard(bool aRight305, bool aRight32,
                                                           const QDateTime& aCheckoutTime,
                                                           const QDateTime& aLimit)
{
    if (aRight305)
        return {};
    if (aCheckoutTime > aLimit) {
        if (aRight32)
            return {};
        return {32, u"营业流水改单"_s};
    }
    return {305, u"营业流水不限期限改单"_s};
}

QString TTakingReportLogic::ReceiveList(const QString& aReceiveIDs)
{
    return trlQuotedList(aReceiveIDs.split(u' ', Qt::SkipEmptyParts));
}

QString TTakingReportLogic::FirstReceive(const QString& aReceiveIDs)
{
    const QStringList parts = aReceiveIDs.split(u' ', Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.first();
}

// Translates the shown room names into ids through the callback; without a callback the names are
// used as they are. Rooms that yield no id are dropped and repeated ids are listed once, so the
// result can be shorter than the input.
QString TTakingReportLogic::RoomList(const QString& aRoomShowIDs,
                                     const std::function<QString(const QString&)>& aRoomIDOf)
{
    QStringList ids;
    for (const QString& shown : aRoomShowIDs.split(u' ', Qt::SkipEmptyParts)) {
        const QString id = aRoomIDOf ? aRoomIDOf(shown) : shown;
        if (!id.isEmpty() && !ids.contains(id))
            ids << id;
    }
    return trlQuotedList(ids);
}

// Writes every field of the row as label, colon and value, payment columns included, such as
// "房间:101 手牌:5 ". Fields without a value still appear with their label.
QString TTakingReportLogic::BackupText(TClientDataSet& aRow)
{
    QString text = u"/改单记录备份 - "_s;
    for (int i = 0; i < aRow.FieldCount(); ++i) {
        const TField* f = aRow.Field(i);
        text += f->DisplayLabel() + u':' + f->AsString() + u' ';
    }
    return text;
}

// The paragraphs depend on the checkout: the stored-value card line needs that exact type, the
// supplement line an amount above zero, the coupon block at least one coupon. The warning about
// credit bills is given for both modifying and deleting.
QString TTakingReportLogic::ConfirmText(bool aIsChange, const QString& aCheckoutID,
                                        const QString& aType, Currency aSupplementMoney,
                                        const QList<std::pair<QString, QString>>& aCoupons)
{
    QStringList parts;
    if (aIsChange)
        parts << u"您真的要对[%1]改单吗？"_s.arg(aCheckoutID)
              << u"改单后您可以在[未结帐单]中找到该接待单重新进行操作！"_s;
    else
        parts << u"您真的要删除单号为[%1]的结帐单吗？"_s.arg(aCheckoutID);
    parts << u"如该帐单存在挂账单,挂账单将被删除!"_s;
    if (aType == u"储值卡"_s)
        parts << u"该帐单是储值卡结帐,会员余额将自动加回!"_s;
    if (aSupplementMoney > Currency())
        parts << u"该帐单存在补充金额,补充充值单将被删除,补充金额将自动扣除!"_s;
    if (!aCoupons.isEmpty()) {
        QString lines;
        for (const auto& [id, money] : aCoupons)
            lines += u"消费券号:["_s + id + u"] 金额:["_s + money + u"]"_s + u"\r"_s;
        // Each coupon line already ends in a line break, so the closing sentence starts on a line
        // of its own.
        parts << u"该账单使用了消费券！"_s + u"\r"_s + lines + u"将还原为未使用状态！"_s;
    }
    return parts.join(u"\r\r"_s);
}

QString TTakingReportLogic::CardText(const QString& aCardID, int aDigits)
{
    return TSmsTemplate::FormatCardID(aCardID, aDigits);
}

QString TTakingReportLogic::MemberMessage(const QString& aTemplate, const TMessageValues& v)
{
    // One pass: a value that looks like a placeholder (a name typed "[余额]") stays as typed.
    return TSmsTemplate::Fill(aTemplate, {{u"[卡号]"_s, v.Card},
                                          {u"[姓名]"_s, v.Name},
                                          {u"[时间]"_s, v.Time},
                                          {u"[金额]"_s, v.Amount},
                                          {u"[店名]"_s, v.Shop},
                                          {u"[结账单号]"_s, v.CheckoutID},
                                          {u"[操作方式]"_s, v.Action},
                                          {u"[操作员]"_s, v.User},
                                          {u"[余额]"_s, v.Balance}});
}

QString TTakingReportLogic::TypeChangeRemark(const QString& aOld, const QString& aNew)
{
    return u"/营业流水改结账类型:"_s + aOld + u"->"_s + aNew;
}
