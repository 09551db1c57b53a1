/*
 * Answers the station's calls on promotions, on T_MANJIANHUODONG rows and on points changes, and
 * registers each handler with the dispatcher. Reads select rows by layout, by server table or by a
 * joined query and return them as packets. GetByDate narrows in two stages: SQL tests shop,
 * validity and weekday, then inDailyWindow tests the time of day in memory. Deletes and promotion
 * saves run through RuleTransaction, while SaveManJian hands its delta to DeltaSave; the saves
 * report through oErrorCount and oMessage, the deletes through a bool and oMessage.
 */
#include "BillStore.h"
#include "MasterDataRule.h"
#include "Rules.h"

#include "Exception.h"
#include "MemberReads.h"
#include "RuleTransaction.h"
#include "core/ServerContext.h"
#include "dataset/DataPacket.h"
#include "methods/IntegralChangeRuleMethods.h"
#include "methods/PromotionRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/QueryPacket.h"

#include "store/Store.h"
#include <QRegularExpression>

#include <optional>

using namespace Qt::StringLiterals;

// TPromotionRule and TIntegralChangeRule (points exchanged); GetByShopID is one of the
// master-data getters (MasterDataRule.cpp).
namespace promotion_rule {
namespace {

// What a promotion in force answers: its name, validity, daily window, the six goods and
// service rebates and its shop.
const QStringList kPromotionFields = {u"F_ID"_s,
                                      u"F_NAME"_s,
                                      u"F_STARTTIME"_s,
                                      u"F_ENDTIME"_s,
                                      u"F_STARTPERIODTIME"_s,
                                      u"F_ENDPERIODTIME"_s,
                                      u"F_GOODSREBATE"_s,
                                      u"F_GOODSREBATE1"_s,
                                      u"F_SERVEREBATE"_s,
                                      u"F_SERVEREBATE1"_s,
                                      u"F_SERVEREBATE2"_s,
                                      u"F_SERVEREBATE3"_s,
                                      u"F_SHOPID"_s};

// The weekday flag of a date, named by the server and never by a caller.
QString weekdayField(const QDate& day)
{
    // The order matters: QDate counts Monday as 1 and Sunday as 7, so Sunday reads index 6. The
    // date must be valid, since an invalid one has weekday 0.
    static const QString fields[] = {u"F_ISMONDAYTOUSE"_s,    u"F_ISTUESDAYTOUSE"_s,
                                     u"F_ISWEDNESDAYTOUSE"_s, u"F_ISTHURSDAYTOUSE"_s,
                                     u"F_ISFRIDAYTOUSE"_s,    u"F_ISSATURDAYTOUSE"_s,
                                     u"F_ISSUNDAYTOUSE"_s};
    return fields[day.dayOfWeek() - 1];
}

// A stored time of day; none for an empty one. The editors store a bare time or a
// date-time whose date does not count.
std::optional<QTime> timeOfDay(const StoreDriver& driver, const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return std::nullopt;
        // A bare time is tried first, then a date-time whose date is dropped: "18:30:00" and
        // "2000-01-01T18:30:00" both give 18:30. Text that is neither counts as no bound, like an
        // empty one.
        const QTime t = QTime::fromString(text, Qt::ISODateWithMs);
        if (t.isValid())
            return t;
        const QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (at.isValid())
            return at.time();
        return std::nullopt;
    }
    // Values the driver does not deliver as text are read as a time by the store's own conversion.
    const OleVariant read = storeRead(driver, value, CatalogueFieldType::Time);
    if (read.isNull())
        return std::nullopt;
    return read.toDateTime().time();
}

// The daily window as the station's pricing engine reads it: open where a bound is empty,
// passing midnight when the start is later than the end.
bool inDailyWindow(std::optional<QTime> start, std::optional<QTime> end, QTime t)
{
    if (!start && !end)
        return true;
    if (!start)
        return t <= *end;
    if (!end)
        return t >= *start;
    // For a window from 22:00 to 02:00, 23:30 passes on the start and 01:00 on the end, while
    // 12:00 fails both. Joining the two tests with "and" would leave such a window never open.
    if (*start > *end)
        return t >= *start || t <= *end;
    // Both ends belong to the window, so equal bounds leave it open at that one moment.
    return *start <= t && t <= *end;
}

// The promotions of one shop in force at a moment, ordered by F_ID. The weekday tested is that of
// the moment itself: at 01:00 on a Saturday the Saturday flag decides, also for a window that
// opened on Friday evening.
OleVariant GetByDate(ServerContext& ctx, const QString& aDate, const QString& aShopID)
{
    // An empty moment is no moment: the caller always sends one.
    if (aDate.trimmed().isEmpty())
        throw EConvertError(u"日期格式错误: "_s);
    const QDateTime at = BillStore::dateBound(aDate, false);
    // The moment is cut to whole seconds, so a fraction cannot carry it past an inclusive end:
    // 12:00:00.5 would miss a window closing at 12:00:00.
    const QDateTime moment(at.date(),
                           QTime(at.time().hour(), at.time().minute(), at.time().second()));
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsPromotion"_s);
    // The fields follow the order of kPromotionFields, and the selected cells follow the fields.
    // The cell positions looked up further down rest on this.
    QList<const CatalogueField*> fields;
    for (const QString& name : kPromotionFields)
        fields << layout.field(name);
    // A null start or end date leaves that side of the validity open. The weekday column cannot be
    // a bound value, so its name is joined into the text from weekdayField's fixed list.
    LayoutRows rows =
        LayoutQuery::select(ctx.store.database(), layout.schemaObject, fields,
                            u"F_SHOPID = ? AND (F_STARTTIME IS NULL OR F_STARTTIME <= ?) "
                            u"AND (F_ENDTIME IS NULL OR F_ENDTIME >= ?) AND "_s +
                                weekdayField(moment.date()) + u" = 1"_s,
                            {aShopID.trimmed(), moment, moment}, u"F_ID"_s);
    // Found by name in the same list that built the query, so adding or moving a column there does
    // not shift the window test to a wrong cell.
    const int startAt = int(kPromotionFields.indexOf(u"F_STARTPERIODTIME"_s));
    const int endAt = int(kPromotionFields.indexOf(u"F_ENDPERIODTIME"_s));
    const StoreDriver& driver = ctx.store.driver();
    QList<QVariantList> inForce;
    // The daily window is tested here and not in SQL because its bounds may be stored in several
    // forms and may pass midnight.
    for (const QVariantList& row : std::as_const(rows.rows)) {
        if (inDailyWindow(timeOfDay(driver, row[startAt]), timeOfDay(driver, row[endAt]),
                          moment.time()))
            inForce << row;
    }
    // Only the rows are replaced; the fields stay, so a moment without promotions still gives a
    // packet with its columns.
    rows.rows = inForce;
    return layoutPacket(rows);
}

// One promotion as its edit window keeps it, with the card types it is limited to.
OleVariant GetByAutoID(ServerContext& ctx, const QString& aID)
{
    QList<const CatalogueField*> fields =
        LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsPromotion"_s).dataFields();
    // F_CARDTYPEID takes its description from the cdsVPromotion layout, but its value is read from
    // T_PROMOTION like the other columns. Despite the method's name, the row is found by F_ID.
    fields << LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsVPromotion"_s).field(u"F_CARDTYPEID"_s);
    return layoutPacket(ctx.store.database(), u"T_PROMOTION"_s, fields,
                                            u"F_ID = ?"_s, {aID.trimmed()});
}

// aTable becomes part of the statement's text, so it has to be a name fixed in the code, as both
// callers pass; the id is bound. An id that matches no row raises no error in the DELETE.
bool deleteRow(ServerContext& ctx, const QString& aTable, const QString& aID, QString& oMessage)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        ctx.store.exec(u"DELETE FROM %1 WHERE F_ID = ?"_s.arg(aTable), {aID.trimmed()});
    });
}

bool DeleteByID(ServerContext& ctx, const QString& aID, QString& oMessage)
{
    return deleteRow(ctx, u"T_PROMOTION"_s, aID, oMessage);
}

// The card types a promotion is limited to: none (null or empty) or ";id;id;".
void checkCardTypes(const OleVariant& aDelta)
{
    const auto delta = DeltaSave::packetIn(aDelta);
    if (!delta)
        return;
    // A delta that does not carry the column leaves the stored list as it is, so there is nothing
    // to check.
    const int field = delta->fieldIndex(u"F_CARDTYPEID");
    if (field < 0)
        return;
    // Each id needs at least one character and a semicolon on both sides: ";3;" and ";3;7;" pass,
    // while "3;7", ";;" and ";3;;7;" are refused.
    static const QRegularExpression form(u"^;([^;]+;)+$"_s);
    for (int r = 0; r < delta->recordCount(); ++r) {
        const auto status = delta->status(r);
        // Deleted records and the originals kept beside changed ones are passed over, so an old
        // list in a bad form does not block its own correction.
        if (status != DataPacket::RecordStatus::Inserted &&
            status != DataPacket::RecordStatus::Modified)
            continue;
        // A null cell means no limit, and a cell without a value brings no new list.
        if (delta->cellState(r, field) != DataPacket::CellState::Value)
            continue;
        const QString ids = delta->value(r, field).toString();
        // The edit window refuses a list that, with its two semicolons, reaches the column's
        // 6000 characters; a station that did not is refused here the same.
        if (ids.size() >= 6000)
            throw EDatabaseError(u"促销活动适用的卡类型过多！\n请设置为多个促销活动"_s);
        // The text is tested untrimmed, so a list of blanks is refused while an empty one passes.
        // The message quotes at most the first 40 characters.
        if (!ids.isEmpty() && !form.match(ids).hasMatch())
            throw EDatabaseError(u"促销活动的卡类型格式错误: "_s + ids.left(40));
    }
}

void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, u"TPromotionRule.Save"_s, oErrorCount, oMessage, [&] {
        // Checked before the delta is applied, so one malformed list stops the save before any
        // promotion row is written.
        checkCardTypes(aDelta);
        MemberWrites::apply(ctx.store, u"T_PROMOTION"_s, aDelta);
    });
}

OleVariant GetManJianByShopID(ServerContext& ctx, const QString& aShopID)
{
    // Starts empty because the shop condition is the query's whole filter; shops fills it with the
    // ids that match the placeholders in where.
    QVariantList binds;
    const QString where =
        MemberReads::shops(TPromotionRule::GetManJianByShopID, u"F_SHOPID"_s, aShopID, binds);
    return MemberReads::packet(
        MemberReads::tableRows(ctx, u"T_MANJIANHUODONG"_s, where, binds, u"F_ID"_s));
}

OleVariant GetManJianByID(ServerContext& ctx, const QString& aID)
{
    // An unknown id gives a packet with no rows, not an error.
    return MemberReads::packet(
        MemberReads::tableRows(ctx, u"T_MANJIANHUODONG"_s, u"F_ID = ?"_s, {aID.trimmed()}));
}

bool DeleteManJianByID(ServerContext& ctx, const QString& aID, QString& oMessage)
{
    return deleteRow(ctx, u"T_MANJIANHUODONG"_s, aID, oMessage);
}

void SaveManJian(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    // The delta is saved without the card type check that Save makes for promotions.
    DeltaSave::saveDelta(ctx.store, u"T_MANJIANHUODONG"_s, aDelta, oErrorCount, oMessage);
}

// TIntegralChangeRule --------------------------------------------------------------------

OleVariant IntegralGetByAutoID(ServerContext& ctx, int aAutoID)
{
    // The number is matched against F_AUTOID, unlike the promotion getter of the same name, which
    // matches text against F_ID.
    return MemberReads::packet(
        MemberReads::tableRows(ctx, u"T_INTEGRALCHANGE"_s, u"F_AUTOID = ?"_s, {aAutoID}));
}

// Points changes of a period with the member's name and present points.
OleVariant integralChanges(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                           const ShopChoice& aShops, const QString& aClientID)
{
    using T = CatalogueFieldType;
    // Matched to the SELECT list below by position, not by name: c.F_NAME fills F_CLIENTNAME and
    // c.F_INTEGRAL fills F_CLIENTINTEGRAL. A column added or moved in one has to be added or moved
    // in the other.
    static const CatalogueField fields[] = {
        queryTyped(u"F_AUTOID", T::Integer),
        queryTyped(u"F_DATE", T::Date),
        queryText(u"F_CLIENTID", 20),
        queryText(u"F_CHANGEMODE", 20),
        queryTyped(u"F_INTEGRAL", T::Decimal, 9, 2),
        queryTyped(u"F_CHANGEMONEY", T::Decimal, 9, 2),
        queryText(u"F_REMARK", 250),
        queryText(u"F_USERNAME", 20),
        queryText(u"F_SHOPID", 10),
        queryText(u"F_TRANSMITGROUP", 20),
        queryTyped(u"F_LastDATE", T::DateTime),
        queryTyped(u"F_ISSTORAGE", T::Integer),
        queryText(u"F_CLIENTNAME", 20),
        queryTyped(u"F_CLIENTINTEGRAL", T::Decimal, 9, 2),
    };
    // The values must stand in the order of the question marks: the two dates first, then the shop
    // ids that condition appends, then the member if one is given.
    QVariantList binds{MemberReads::day(ctx.store, aStartDate, false),
                       MemberReads::day(ctx.store, aEndDate, true)};
    QString where =
        u"i.F_DATE >= ? AND i.F_DATE <= ? AND "_s + aShops.condition(u"i.F_SHOPID"_s, binds);
    // A blank member id sets no filter and gives the changes of all members of the chosen shops.
    if (!aClientID.trimmed().isEmpty()) {
        where += u" AND i.F_CLIENTID = ?"_s;
        binds << aClientID.trimmed();
    }
    // The LEFT JOIN keeps changes whose member row no longer exists, with name and points null.
    // F_AUTOID settles the order of changes on the same day.
    return queryPacket(
        ctx.store, fields,
        u"SELECT i.F_AUTOID, i.F_DATE, i.F_CLIENTID, i.F_CHANGEMODE, i.F_INTEGRAL, "
        u"i.F_CHANGEMONEY, i.F_REMARK, i.F_USERNAME, i.F_SHOPID, i.F_TRANSMITGROUP, "
        u"i.F_LastDATE, i.F_ISSTORAGE, c.F_NAME, c.F_INTEGRAL FROM "
        u"T_INTEGRALCHANGE i LEFT JOIN T_CLIENT c ON c.F_ID = i.F_CLIENTID WHERE "_s +
            where + u" ORDER BY i.F_DATE, i.F_AUTOID"_s,
        binds);
}

OleVariant IntegralGetVByDate(ServerContext& ctx, const QString& aStartDate,
                              const QString& aEndDate, const QString& aShopID)
{
    // Each getter passes its own method to readShops, since the reading of the shop text depends
    // on what is declared for that method. The empty last argument leaves out the member filter.
    return integralChanges(ctx, aStartDate, aEndDate,
                           readShops(TIntegralChangeRule::GetVByDate, aShopID), {});
}

OleVariant IntegralGetVByDateWithClientID(ServerContext& ctx, const QString& aStartDate,
                                          const QString& aEndDate, const QString& aShopID,
                                          const QString& aClientID)
{
    return integralChanges(ctx, aStartDate, aEndDate,
                           readShops(TIntegralChangeRule::GetVByDateWithClientID, aShopID),
                           aClientID);
}

} // namespace
} // namespace promotion_rule

// Ties each declared method to its handler. The handlers of both rule classes share one namespace,
// so those of TIntegralChangeRule carry a prefix: GetByAutoID exists in both classes with
// different parameters.
void registerPromotionRule(RpcDispatcher& d)
{
    using namespace promotion_rule;
    ServerClass(d)
        .method(TPromotionRule::GetByDate, &GetByDate)
        .method(TPromotionRule::GetByAutoID, &GetByAutoID)
        .method(TPromotionRule::DeleteByID, &DeleteByID)
        .method(TPromotionRule::Save, &Save)
        .method(TPromotionRule::GetManJianByShopID, &GetManJianByShopID)
        .method(TPromotionRule::GetManJianByID, &GetManJianByID)
        .method(TPromotionRule::DeleteManJianByID, &DeleteManJianByID)
        .method(TPromotionRule::SaveManJian, &SaveManJian)
        .notSupported(TPromotionRule::GetManJianByDate)
        .method(TIntegralChangeRule::GetByAutoID, &IntegralGetByAutoID)
        .method(TIntegralChangeRule::GetVByDate, &IntegralGetVByDate)
        .method(TIntegralChangeRule::GetVByDateWithClientID, &IntegralGetVByDateWithClientID);
}
