/*
 * Reads a member's history from the application server or the online platform and shapes it for
 * display. LoadHistoryTask is the background path: it walks the table in historyReads over one
 * connection and posts each result, or its error text, under a message id. LookUp and LookUpOnline
 * turn typed text into one member id or a list of candidates, and that id is what the loading
 * calls take. TakeCoupons and TakeExpenseConsume copy a packet into a dataset and fill extra
 * columns through the shared takeWithCalcFields. The functions keep no state between calls except
 * two static tables built on first use.
 */
#include "MemberAmplyLogic.h"

#include "SharedLookups.h"

#include "BackgroundTask.h"
#include "ClientEditLogic.h"
#include "Exception.h"
#include "KivDataSetJson.h"
#include "ParameterRecord.h"
#include "TorvixBase.h"
#include "TorvixPlatformClient.h"
#include "dataset/DataPacket.h"
#include "proxies/ArrearageRuleClient.h"
#include "proxies/CardChangeRuleClient.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/CreditRuleClient.h"
#include "proxies/ExpenseCardRuleClient.h"
#include "proxies/IntegralChangeRuleClient.h"
#include "proxies/MemberImageRuleClient.h"
#include "proxies/MoneyLogRuleClient.h"
#include "proxies/SMSRuleClient.h"
#include "proxies/SupplementRuleClient.h"
#include "proxies/TicketRuleClient.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace member_amply_logic {

// Must match the text that Bounds builds, because boundTime parses that text back with this
// format.
const QString kDateTimeFormat = u"yyyy-MM-dd HH:mm:ss"_s;

// The search of the number box takes pinyin initials in upper case; other letters stay.
QString upperAscii(const QString& aText)
{
    // Works on a copy and shifts only a to z by 32, so "zs138" becomes "ZS138" while digits and
    // Chinese characters pass through unchanged.
    QString t = aText;
    for (QChar& c : t)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return t;
}

// A value without a packet counts as zero rows, so the lookups treat it as "no match" and need no
// null test of their own.
int rowsOf(const OleVariant& aData)
{
    const std::shared_ptr<const DataPacket> p = aData.packet();
    return p ? p->liveRecordCount() : 0;
}

// The first row's text of a field, empty without rows.
QString firstText(const OleVariant& aData, const QString& aField)
{
    TClientDataSet rows;
    rows.SetData(aData);
    if (!rows.Active() || rows.IsEmpty())
        return {};
    // A missing column gives the same empty text as a missing row; callers cannot tell the two
    // apart.
    const TField* f = rows.FindField(aField);
    return f ? f->AsString() : QString();
}

// Only the balance log read takes real date-times; the other reads with a period pass the bounds
// on as text.
TDateTime boundTime(const QString& aText)
{
    return TDateTime::fromDateTime(QDateTime::fromString(aText, kDateTimeFormat));
}

// One read of the history: its message, the method's name in its error text, its call.
struct HistoryRead
{
    // The id under which the result is posted; the receiver tells the datasets apart by it alone.
    int message;
    // Points at a string literal, which lives as long as the program, so the raw pointer in the
    // static table stays valid.
    const char16_t* prefix;
    // Takes all four task values whether or not the read needs them, so that one loop can run
    // every entry the same way.
    std::function<OleVariant(RpcClient*, const QString& aStart, const QString& aEnd,
                             const QString& aClient, const QString& aShop)>
        call;
};

// Builds a short-lived proxy on a connection it borrows. In the history load that connection
// belongs to the holder in LoadHistoryTask, which therefore has to outlive each call.
template <class Proxy> Proxy on(RpcClient* aConnection)
{
    return Proxy(aConnection, false);
}

// The order of this table is the order in which the reads run and their messages arrive. A new
// read needs its entry here and nothing else in the load loop; Reads() picks it up as well.
const std::vector<HistoryRead>& historyReads()
{
    namespace M = MemberAmplyMsg;
    using S = const QString&;
    static const std::vector<HistoryRead> reads{
        {M::Consumes, u"TMemberAmplyForm.ClientRule.GetUnionCourse - ",
         [](RpcClient* c, S s, S e, S m, S) {
             return on<TClientRuleClient>(c).GetUnionCourse(s, e, m);
         }},
        {M::MemberByTime, u"TMemberAmplyForm.ClientRule.GetVMemberByTimeByID - ",
         [](RpcClient* c, S, S, S m, S) {
             // Start and end are left unnamed because this read goes by member alone: changing the
             // period does not change its result. The coupon amounts below and the case history
             // work the same way.
             return on<TClientRuleClient>(c).GetVMemberByTimeByID(m);
         }},
        {M::ClientTickets, u"TMemberAmplyForm.ClientRule.GetClientTicketAmountByClientID - ",
         [](RpcClient* c, S, S, S m, S) {
             return on<TClientRuleClient>(c).GetClientTicketAmountByClientID(m);
         }},
        {M::StateLog, u"TMemberAmplyForm.ClientRule.GetcClientStateChangeLog - ",
         [](RpcClient* c, S s, S e, S m, S) {
             // Every shop's stops and restarts of the member.
             return on<TClientRuleClient>(c).GetcClientStateChangeLog(s, e, QString(), m);
         }},
        {M::Supplements, u"TMemberAmplyForm.SupplementRule.GetVByDateID - ",
         [](RpcClient* c, S s, S e, S m, S) {
             return on<TSupplementRuleClient>(c).GetVByDateID(s, e, m);
         }},
        {M::SupplementByTime, u"TMemberAmplyForm.SupplementRule.GetVSupplementByTimeByID - ",
         [](RpcClient* c, S s, S e, S m, S) {
             return on<TSupplementRuleClient>(c).GetVSupplementByTimeByID(s, e, m);
         }},
        {M::SupplementTickets,
         u"TMemberAmplyForm.SupplementRule.GetVSupplementByTicketByDateForPresentCard - ",
         [](RpcClient* c, S s, S e, S m, S) {
             return on<TSupplementRuleClient>(c).GetVSupplementByTicketByDateForPresentCard(s, e,
                                                                                            m);
         }},
        {M::Tickets, u"TMemberAmplyForm.TicketRule.GetByBetweenDateForClient - ",
         [](RpcClient* c, S s, S e, S m, S) {
             // The member comes before the dates here, unlike in the neighbouring calls. All three
             // are strings, so the compiler would not notice a swap.
             return on<TTicketRuleClient>(c).GetByBetweenDateForClient(m, s, e);
         }},
        {M::CheckOuts, u"TMemberAmplyForm.CheckOutRule.GetByDateID - ",
         [](RpcClient* c, S s, S e, S m, S) {
             return on<TCheckOutRuleClient>(c).GetByDateID(s, e, m);
         }},
        {M::Arrearages, u"TMemberAmplyForm.ArrearageRule.GetArrearageByClientID - ",
         [](RpcClient* c, S s, S e, S m, S) {
             return on<TArrearageRuleClient>(c).GetArrearageByClientID(s, e, m);
         }},
        {M::CardChanges, u"TMemberAmplyForm.CardChangeRule.GetCardChangeByClient - ",
         [](RpcClient* c, S s, S e, S m, S) {
             return on<TCardChangeRuleClient>(c).GetCardChangeByClient(s, e, m);
         }},
        {M::SMSMonthFee, u"TMemberAmplyForm.SMSRule.GetVMonthFeeByClientID - ",
         [](RpcClient* c, S s, S e, S m, S) {
             return on<TSMSRuleClient>(c).GetVMonthFeeByClientID(s, e, m);
         }},
        {M::CaseHistory, u"TMemberAmplyForm.ConsumeRule.GetVConsumeCaseHistory - ",
         [](RpcClient* c, S, S, S m, S shop) {
             // Filters by field name and value, with the shop added and the period unused.
             // CaseHistory passes the same arguments, so the two should change together.
             return on<TConsumeRuleClient>(c).GetVConsumeCaseHistory(u"F_CLIENTID"_s, m, shop,
                                                                     u"1000"_s);
         }},
        {M::IntegralChanges, u"TMemberAmplyForm.IntegralChangeRule.GetVByDateWithClientID - ",
         [](RpcClient* c, S s, S e, S m, S shop) {
             // Shop comes before member in this call and in the credit read; again both are plain
             // strings.
             return on<TIntegralChangeRuleClient>(c).GetVByDateWithClientID(s, e, shop, m);
         }},
        {M::MoneyLog, u"TMemberAmplyForm.MoneyLogRule.GetLogByDateTimeWithMemberID - ",
         [](RpcClient* c, S s, S e, S m, S) {
             return on<TMoneyLogRuleClient>(c).GetLogByDateTimeWithMemberID(boundTime(s),
                                                                            boundTime(e), m);
         }},
        {M::Credits, u"TMemberAmplyForm.CreditRule.GetVByDate - ",
         [](RpcClient* c, S s, S e, S m, S shop) {
             return on<TCreditRuleClient>(c).GetVByDate(s, e, shop, m, false);
         }},
    };
    return reads;
}

void addCalcField(TClientDataSet& aTarget, const QString& aName, TFieldType aType, int aSize,
                  const QString& aLabel)
{
    // A column that the packet already brings wins, so no second field of the same name is added.
    if (aTarget.FindField(aName))
        return;
    TFieldDef d;
    d.Name = aName;
    d.DataType = aType;
    d.Size = aSize;
    d.FieldKind = fkInternalCalc;
    d.DisplayLabel = aLabel;
    aTarget.AddField(d);
}

// A packet into a set with extra calculated fields, then each row worked on.
void takeWithCalcFields(TClientDataSet& aTarget, const OleVariant& aData,
                        const std::function<void(TClientDataSet&)>& aAddFields,
                        const std::function<void(TClientDataSet&)>& aRow)
{
    const std::shared_ptr<const DataPacket> packet = aData.packet();
    // Without a packet there are no columns to rebuild from, so the set keeps its structure and
    // only loses its rows. A closed set stays closed.
    if (!packet) {
        if (aTarget.Active())
            aTarget.EmptyDataSet();
        return;
    }
    // The field list can differ from packet to packet, so it is rebuilt each time. The packet's
    // own fields go in first, then the extra ones, and the data last, when the complete layout is
    // known.
    aTarget.Close();
    aTarget.ClearFields();
    for (const TFieldDef& def : packet->fields())
        aTarget.AddField(def);
    // Runs after the packet's fields are in place, which is what lets the callback test with
    // FindField whether a column is already there.
    aAddFields(aTarget);
    aTarget.SetData(aData);
    // The computed values are no user edits, so change logging is off while they are written. The
    // former setting is put back afterwards rather than simply switched on.
    const bool logging = aTarget.LogChanges();
    aTarget.SetLogChanges(false);
    for (aTarget.First(); !aTarget.Eof(); aTarget.Next()) {
        aTarget.Edit();
        aRow(aTarget);
        aTarget.Post();
    }
    aTarget.SetLogChanges(logging);
    // The loop leaves the cursor behind the last row; views of the set should start at the top.
    aTarget.First();
}

} // namespace member_amply_logic

using namespace member_amply_logic;

// Both ends are inclusive and cover whole days. With no start and an end of 2024-03-05 the result
// is "2000-01-01 00:00:00" to "2024-03-05 23:59:59"; with no end, aToday takes its place.
TMemberAmplyBounds TMemberAmplyLogic::Bounds(std::optional<QDate> aStart, std::optional<QDate> aEnd,
                                             const QDate& aToday)
{
    return {aStart ? aStart->toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s : u"2000-01-01 00:00:00"_s,
            aEnd.value_or(aToday).toString(u"yyyy-MM-dd"_s) + u" 23:59:59"_s};
}

// The keys are the ones LoadHistoryTask reads back by name; a key changed on one side only would
// give that read an empty text.
QVariantMap TMemberAmplyLogic::TaskParams(const TMemberAmplyBounds& aBounds,
                                          const QString& aClientID, const QString& aShopID)
{
    return {{u"StartDate"_s, aBounds.Start},
            {u"EndDate"_s, aBounds.End},
            {u"ClientID"_s, aClientID},
            {u"ShopID"_s, aShopID}};
}

// Posts Start first and Finish last on each way out that the code handles: no connection,
// cancelled or complete. The receiver can thus rely on Finish to end its loading state. In between
// comes one message per read, either the data or a Failure text.
void TMemberAmplyLogic::LoadHistoryTask(TTaskContext& aContext)
{
    aContext.post(MemberAmplyMsg::Start, u"START"_s);
    const QString start = aContext.param(u"StartDate"_s).toString();
    const QString end = aContext.param(u"EndDate"_s).toString();
    const QString client = aContext.param(u"ClientID"_s).toString();
    const QString shop = aContext.param(u"ShopID"_s).toString();
    // One connection for the whole history: the reads follow one another on it.
    std::unique_ptr<TClientRuleClient> holder;
    // Without a connection no read can work, so a single Failure replaces a whole series of them.
    try {
        holder = std::make_unique<TClientRuleClient>();
    } catch (const std::exception& e) {
        aContext.post(MemberAmplyMsg::Failure,
                      QString(u"TMemberAmplyForm.LoadDataSource - "_s + exceptionMessage(e)));
        aContext.post(MemberAmplyMsg::Finish, u"FINISH"_s);
        return;
    }
    for (const HistoryRead& read : historyReads()) {
        // Cancelling takes effect between two reads; a call already under way is waited for and
        // its result still posted.
        if (aContext.isCancelled())
            break;
        // The try sits inside the loop so that one failing read costs only its own dataset and the
        // following ones still load. The prefix tells the user which call it was.
        try {
            aContext.post(read.message, QVariant::fromValue(read.call(holder->Connection(), start,
                                                                      end, client, shop)));
        } catch (const std::exception& e) {
            aContext.post(MemberAmplyMsg::Failure,
                          QString(QString::fromUtf16(read.prefix) + exceptionMessage(e)));
        }
    }
    aContext.post(MemberAmplyMsg::Finish, u"FINISH"_s);
}

// Derived from the same table that the load runs through, so the list cannot drift from what is
// really read.
const QList<TMemberAmplyLogic::TRead>& TMemberAmplyLogic::Reads()
{
    static const QList<TRead> reads = [] {
        QList<TRead> r;
        for (const HistoryRead& h : historyReads())
            r << TRead{h.message, QString::fromUtf16(h.prefix)};
        return r;
    }();
    return reads;
}

// Tries the text as an exact member id first and only then as name, phone or initials, so an id
// match takes precedence over a fuzzy one. One row is a hit, several rows of the fuzzy search
// become candidates.
TMemberAmplyLogic::TLookup TMemberAmplyLogic::LookUp(const QString& aText, bool aOtherShops,
                                                     const QString& aShopID)
{
    TLookup r;
    TClientRuleClient clients;
    // Writes the refusal straight into the result, so the caller only has to return it. The row's
    // shop is compared only when aOtherShops is false.
    const auto ownShop = [&](const OleVariant& aRow) {
        if (aOtherShops || firstText(aRow, u"F_SHOPID"_s) == aShopID)
            return true;
        r.Kind = TFound::NotFound;
        r.ClearBox = true;
        r.Message = u"您无权限查询其他店会员信息"_s;
        return false;
    };
    const OleVariant byID = clients.GetByID(aText.trimmed());
    const int idRows = rowsOf(byID);
    if (idRows == 1) {
        if (!ownShop(byID))
            return r;
        r.Kind = TFound::Found;
        r.ClientID = firstText(byID, u"F_ID"_s);
        return r;
    }
    // More than one row for a single id is no usable answer: the result goes back with its
    // defaults, and the fuzzy search is not tried.
    if (idRows > 1)
        return r;
    const OleVariant found = clients.GetByNamePhoneMoveTelNameABC(upperAscii(aText.trimmed()));
    const int rows = rowsOf(found);
    if (rows == 1) {
        if (!ownShop(found))
            return r;
        r.Kind = TFound::Found;
        r.ClientID = firstText(found, u"F_ID"_s);
    } else if (rows == 0) {
        r.Message = u"您输入的会员不存在，请检查后再试！"_s;
    } else {
        r.Kind = TFound::Several;
        r.Candidates = found;
    }
    return r;
}

// Follows the same two steps as LookUp, on JSON arrays instead of packets.
TMemberAmplyLogic::TLookup TMemberAmplyLogic::LookUpOnline(const QString& aText)
{
    TLookup r;
    TTorvixPlatformClient platform;
    const QJsonArray byID = platform.GetClientByID(aText.trimmed());
    // The id may come as "id" or as "F_ID", the first being preferred when it is not empty. Going
    // through QVariant turns a JSON number into text too, where toString on the value itself would
    // give an empty string. The array must have at least one element; both callers check for
    // exactly one.
    const auto idOf = [](const QJsonArray& a) {
        const QJsonObject o = a.first().toObject();
        return o.value(u"id"_s).toVariant().toString().isEmpty()
                   ? o.value(u"F_ID"_s).toVariant().toString()
                   : o.value(u"id"_s).toVariant().toString();
    };
    if (byID.size() == 1) {
        r.Kind = TFound::Found;
        r.ClientID = idOf(byID);
        return r;
    }
    if (byID.size() > 1)
        return r;
    const QJsonArray found = platform.GetClientFuzzy(upperAscii(aText.trimmed()));
    if (found.size() == 1) {
        r.Kind = TFound::Found;
        r.ClientID = idOf(found);
    } else if (found.isEmpty()) {
        r.Message = u"您输入的会员不存在，请检查后再试！"_s;
    } else {
        // The JSON rows are turned into a dataset packet so that Candidates has the same form as
        // after LookUp and the caller needs only one way to show them.
        TClientDataSet rows;
        FillFromJson(rows, found);
        r.Kind = TFound::Several;
        r.Candidates = rows.Data();
    }
    return r;
}

// Returns the path of an existing or freshly written picture, and an empty text whenever there is
// none to show. The file on disk comes first; the database copy is fetched only when that file is
// missing and SaveImageToDB is on.
QString TMemberAmplyLogic::MemberPhotoFile(const QString& aClientID, const QString& aName,
                                           const QString& aPhotoPath)
{
    const QString folder = TClientEditLogic::PhotoFolder();
    if (folder.isEmpty())
        return {};
    // The member view holds no photo path: the member's own row does.
    const QString path = aPhotoPath.trimmed().isEmpty()
                             ? firstText(TClientRuleClient().GetByID(aClientID), u"F_PHOTOPATH"_s)
                             : aPhotoPath;
    if (path.trimmed().isEmpty())
        return {};
    // The stored path stays under the photo folder, whatever it holds.
    const QString file = QDir::cleanPath(folder + u'/' + QString(path).replace(u'\\', u'/'));
    // With the folder "D:/Photo", a stored "A\1.jpg" becomes "D:/Photo/A/1.jpg" and passes, while
    // "..\1.jpg" is cleaned to "D:/1.jpg" and gives no picture. The slash in the comparison keeps
    // a sibling such as "D:/Photo2" from matching.
    if (!file.startsWith(folder + u'/'))
        return {};
    if (QFile::exists(file) || !gSystemParameter.SaveImageToDB)
        return QFile::exists(file) ? file : QString();
    TClientDataSet image;
    image.SetData(TMemberImageRuleClient().GetByMemberID(aClientID));
    if (!image.Active() || image.IsEmpty() || !image.FindField(u"F_IMAGE"))
        return {};
    // The picture is saved under the name PhotoFile forms from id and name, which need not be the
    // stored path. The returned path is therefore this one and not the one tested above.
    const QString kept = TClientEditLogic::PhotoFile(folder, aClientID, aName);
    // Opening a file for writing does not create missing folders, so the folder has to exist
    // first.
    QDir().mkpath(folder);
    QFile out(kept);
    if (kept.isEmpty() || !out.open(QIODevice::WriteOnly))
        return {};
    // The file is closed when the function returns, so the caller gets a path whose content is
    // already written out.
    out.write(image.FieldByName(u"F_IMAGE")->AsBytes());
    return kept;
}

OleVariant TMemberAmplyLogic::MemberRow(const QString& aClientID)
{
    return TClientRuleClient().GetVByID(aClientID);
}

QJsonArray TMemberAmplyLogic::OnlineMemberRow(const QString& aClientID)
{
    return TTorvixPlatformClient().GetVClientByID(aClientID);
}

// One call brings the whole history as a single JSON object, where the local load makes a separate
// call for each table entry.
QJsonObject TMemberAmplyLogic::OnlineHistory(const QString& aClientID, const QString& aShopID,
                                             const TMemberAmplyBounds& aBounds)
{
    return TTorvixPlatformClient().GetMemberAmply(ClientsQuery::BuildQuery(
        aClientID, QStringList{aShopID}, aBounds.Start, aBounds.End, false, false));
}

// The same call as the table's SMS entry, for reading this part alone on a connection of its own.
OleVariant TMemberAmplyLogic::SMSMonthFee(const TMemberAmplyBounds& aBounds,
                                          const QString& aClientID)
{
    return TSMSRuleClient().GetVMonthFeeByClientID(aBounds.Start, aBounds.End, aClientID);
}

OleVariant TMemberAmplyLogic::CaseHistory(const QString& aClientID, const QString& aShopID)
{
    return TConsumeRuleClient().GetVConsumeCaseHistory(u"F_CLIENTID"_s, aClientID, aShopID,
                                                       u"1000"_s);
}

// Both sets are filled for the same member and period, so the lines and their workers belong
// together.
void TMemberAmplyLogic::LoadExpenseCardConsume(const QString& aClientID,
                                               const TMemberAmplyBounds& aBounds,
                                               TClientDataSet& oConsume, TClientDataSet& oWorkers)
{
    // Without a member nothing is asked, and both sets keep what they held before.
    if (aClientID.isEmpty())
        return;
    TConsumeRuleClient consume;
    TakeExpenseConsume(oConsume,
                       consume.GetInExpenseCardIDByDate(aClientID, aBounds.Start, aBounds.End));
    oWorkers.SetData(
        consume.GetConsumeWorkerByExpenseCardIDAndDate(aClientID, aBounds.Start, aBounds.End));
}

// The member id serves as the card id in this query. The text is empty when there is no card or
// nothing that differs from the member's balance, so the caller can take an empty text as "nothing
// to show".
QString TMemberAmplyLogic::ExpenseCardInfo(const QString& aClientID, Currency aMemberBalance)
{
    TClientDataSet card;
    card.SetData(TExpenseCardRuleClient().GetExpenseCardInfoByCardID(aClientID));
    if (!card.Active() || card.IsEmpty() || !card.FindField(u"F_CANCOSTMONEY"))
        return {};
    const Currency balance = card.FieldByName(u"F_CANCOSTMONEY")->AsCurrency();
    if (balance == aMemberBalance)
        return {};
    const QString name =
        card.FindField(u"F_NAME") ? card.FieldByName(u"F_NAME")->AsString() : QString();
    // A card whose name contains 子卡 shows its name and its own remainder, without a withheld
    // amount.
    if (name.contains(u"子卡"_s))
        return name + u" - 剩余["_s + balance.toString() + u"]元"_s;
    // The withheld amount is the difference between the two balances: a member balance of 500 and
    // a spendable 300 give 200 withheld and 300 left.
    return u"预扣款["_s + (aMemberBalance - balance).toString() + u"]元\n剩余["_s +
           balance.toString() + u"]元"_s;
}

// The stored state goes before the date: a used or voided coupon keeps that text even after its
// end date.
QString TMemberAmplyLogic::CouponState(int aState, const TDateTime& aEnd, const TDateTime& aNow)
{
    if (aState == 1)
        return u"使用"_s;
    if (aState == 2)
        return u"作废"_s;
    // A zero end date means that the coupon does not expire. The comparison is strict, so at the
    // very moment of aEnd it still counts as 正常.
    return !aEnd.isZero() && aNow.value() > aEnd.value() ? u"过期"_s : u"正常"_s;
}

// Adds the state text to each coupon row and, when aTypes is given, the type name. aNow comes from
// the caller, so all rows are judged against the same moment.
void TMemberAmplyLogic::TakeCoupons(TClientDataSet& aTarget, const OleVariant& aData,
                                    const QString& aStateField, const TDateTime& aNow,
                                    const TClientDataSet* aTypes)
{
    // The type names by id, read from a copy so that the shared list keeps its cursor.
    QHash<QString, QString> typeNames;
    if (aTypes && aTypes->Active()) {
        TClientDataSet types;
        types.SetData(aTypes->Data());
        const TField* id = types.FindField(u"F_ID");
        const TField* name = types.FindField(u"F_NAME");
        // The two field pointers are tested in the loop condition, so a list lacking either column
        // yields no names instead of a null access. Ids are trimmed here and again at the lookup,
        // so padding does not prevent a match.
        for (types.First(); id && name && !types.Eof(); types.Next())
            typeNames.insert(id->AsString().trimmed(), name->AsString());
    }
    // This depends on the pointer, not on the list being open: a closed list still gives the type
    // column, with empty names.
    const bool names = aTypes != nullptr;
    takeWithCalcFields(
        aTarget, aData,
        [names](TClientDataSet& t) {
            addCalcField(t, u"F_CALSTATE"_s, ftString, 10, u"状态"_s);
            if (names && !t.FindField(u"F_TYPENAME"))
                addCalcField(t, u"F_TYPENAME"_s, ftWideString, 20, u"券类型"_s);
        },
        [&](TClientDataSet& t) {
            // A missing or null state counts as 0, which leaves the decision to the end date; a
            // missing or null end date counts as none.
            const TField* state = t.FindField(aStateField);
            const TField* end = t.FindField(u"F_ENDDATE");
            t.FieldByName(u"F_CALSTATE")
                ->SetAsString(CouponState(state && !state->IsNull() ? state->AsInteger() : 0,
                                          end && !end->IsNull() ? end->AsDateTime() : TDateTime(),
                                          aNow));
            if (!names)
                return;
            const TField* type = t.FindField(u"F_TYPEID");
            // An id that is not in the list gives an empty name.
            t.FieldByName(u"F_TYPENAME")
                ->SetAsString(type ? typeNames.value(type->AsString().trimmed()) : QString());
        });
}

// Gives each consumption line the amount actually paid and a readable item name.
void TMemberAmplyLogic::TakeExpenseConsume(TClientDataSet& aTarget, const OleVariant& aData)
{
    takeWithCalcFields(
        aTarget, aData,
        [](TClientDataSet& t) {
            addCalcField(t, u"F_PayMoney"_s, ftCurrency, 0, u"实收金额"_s);
            // The stored lines keep only the item's id; its name is the goods list's.
            if (!t.FindField(u"F_GOODSNAME"))
                addCalcField(t, u"F_GOODSNAME"_s, ftWideString, 200, u"项目名称"_s);
        },
        [](TClientDataSet& t) {
            const TField* due = t.FindField(u"F_RECEIVABLESUM");
            const TField* ticket = t.FindField(u"F_TICKETMONEY");
            // A receivable sum of 100 with 30 covered by coupon gives 70. A column the packet
            // lacks counts as zero, so without coupon data the full sum stands.
            t.FieldByName(u"F_PayMoney")
                ->SetAsCurrency((due ? due->AsCurrency() : Currency()) -
                                (ticket ? ticket->AsCurrency() : Currency()));
            TField* name = t.FieldByName(u"F_GOODSNAME");
            const TField* goods = t.FindField(u"F_GOODSID");
            // Only a null name is looked up, so a name delivered with the line is kept.
            if (name->IsNull() && goods && !goods->IsNull())
                name->SetAsString(GetGoodsNameByID(goods->AsString()));
        });
}

// Changes only the text the field shows; the stored value stays the room id, so code reading the
// field's value is unaffected. The handler sits on the field object, so F_ROOMID must exist when
// this is called; without it nothing happens.
void TMemberAmplyLogic::ShowRoomNumbers(TClientDataSet& aLines)
{
    if (TField* room = aLines.FindField(u"F_ROOMID"_s))
        room->OnGetText = [](TField& aField, QString& aText, bool) {
            aText = aField.IsNull() ? QString() : GetRoomShowIDByID(aField.AsString());
            // A room the lookup does not know shows its raw id rather than a blank cell.
            if (aText.isEmpty())
                aText = aField.AsString();
        };
}
