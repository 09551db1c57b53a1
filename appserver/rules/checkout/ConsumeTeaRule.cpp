/*
 * Answers remote calls about tea with plain reads and one write. The waiting and served lists
 * share one query builder, which joins gratis lines, and on request charged lines, to bills that
 * are still open; a null end time is what makes a line waiting. The other reads fetch rows by bill
 * or by shop. The one write stamps the end time on a room's tea bills and their gratis lines
 * inside a transaction, which moves those lines from the waiting list to the served one.
 */
#include "BillMarks.h"
#include "BillStore.h"
#include "RuleTransaction.h"

#include "core/ServerContext.h"
#include "methods/ConsumeRuleMethods.h"
#include "store/InList.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

// Tea bills and gratis items of bills: the tea service's waiting and served
// lists, the reads of the editor and of checkout, and closing a room's tea
// bill (docs/station/bill-marks-and-reminders.md).
namespace consume_tea_rule {
namespace {

using BillStore::openBill;

// Columns of both tea lists, in the order of the select lists in teaLines; a column added here
// needs its place in both halves of the union there.
QList<const CatalogueField*> teaFields()
{
    // Static because the list below keeps pointers into this array for the life of the process.
    static const CatalogueField fields[] = {
        {.name = u"F_GoodsID"_s, .size = 30},
        {.name = u"F_GoodsNAME"_s, .size = 100},
        {.name = u"F_ROOMID"_s, .size = 10},
        {.name = u"F_AMOUNT"_s, .type = CatalogueFieldType::Decimal, .precision = 9, .scale = 2},
        {.name = u"F_MINISTERID"_s, .size = 10},
        {.name = u"F_RECEIVEID"_s, .size = 20},
        {.name = u"F_STARTDATETIME"_s, .type = CatalogueFieldType::DateTime},
        {.name = u"F_ENDDATETIME"_s, .type = CatalogueFieldType::DateTime},
    };
    static const QList<const CatalogueField*> list = [] {
        QList<const CatalogueField*> l;
        for (const CatalogueField& f : fields)
            l << &f;
        return l;
    }();
    return list;
}

// The conditions of the tea lists on the goods g and the room rm: an empty
// room is every room; the category and floor filters are id lists, empty for
// any.
QString teaFilters(const QString& room, const QString& categories, const QString& floors,
                   QVariantList& binds)
{
    // Values are appended to binds in the order their marks appear in the text, so the result must
    // be placed after the marks already bound.
    QString where;
    if (!room.trimmed().isEmpty()) {
        where += u" AND r.F_ROOMID = ?"_s;
        binds << room.trimmed();
    }
    // Goods and rooms are left joined in the gratis query, so a gratis line whose goods row is
    // missing has a null category and drops out once this filter is set; the floor filter does the
    // same to a bill without a room row.
    if (!parseInList(categories, u"类别"_s).isEmpty())
        where += u" AND g.F_GOODSTYPE1ID IN ("_s +
                 BillMarks::listMarks(categories, binds, u"类别"_s) + u')';
    // The floor id is cast so that it is compared as text with the ids of the list.
    if (!parseInList(floors, u"楼层"_s).isEmpty())
        where += u" AND CAST(rm.F_FLOORAUTOID AS VARCHAR(20)) IN ("_s +
                 BillMarks::listMarks(floors, binds, u"楼层"_s) + u')';
    return where;
}

// Gratis lines of the shop's open bills, served (an end) or waiting; with
// charged tea types, also the bills' consumption lines of those goods types.
OleVariant teaLines(ServerContext& ctx, const QString& shop, bool served, const QString& room,
                    const QString& chargedTypes, const QString& categories, const QString& floors)
{
    const QString end = served ? u"IS NOT NULL"_s : u"IS NULL"_s;
    QVariantList binds{shop};
    // The goods table's current name wins, and the name stored on the line stands in when the
    // goods row is gone.
    QString sql =
        u"SELECT x.F_GOODSID, COALESCE(g.F_NAME, x.F_GOODSNAME), r.F_ROOMID, x.F_AMOUNT, "
        u"x.F_MINISTERID, x.F_RECEIVEID, x.F_STARTDATETIME, x.F_ENDDATETIME FROM "
        u"T_GRATISTCONSUME x JOIN T_RECEIVE r ON r.F_ID = x.F_RECEIVEID LEFT JOIN T_GOODS g ON "
        u"g.F_ID = x.F_GOODSID LEFT JOIN T_ROOM rm ON rm.F_ID = r.F_ROOMID WHERE r.F_SHOPID = ? "
        u"AND x.F_ENDDATETIME "_s +
        end + u" AND "_s + openBill(u"r"_s) + teaFilters(room, categories, floors, binds);
    // Without charged types the list holds gratis lines alone, which is how the served list is
    // always called.
    if (!parseInList(chargedTypes, u"类别"_s).isEmpty()) {
        // The second SELECT has its own shop mark, so the shop is bound again after all values of
        // the first.
        binds << shop;
        sql += u" UNION ALL SELECT x.F_GOODSID, g.F_NAME, r.F_ROOMID, x.F_AMOUNT, NULL, "
               u"x.F_RECEIVEID, x.F_STARTDATETIME, x.F_ENDDATETIME FROM T_CONSUME x JOIN "
               u"T_RECEIVE r ON r.F_ID = x.F_RECEIVEID JOIN T_GOODS g ON g.F_ID = x.F_GOODSID "
               u"LEFT JOIN T_ROOM rm ON rm.F_ID = r.F_ROOMID WHERE r.F_SHOPID = ? AND "
               u"x.F_ENDDATETIME "_s +
               end + u" AND "_s + openBill(u"r"_s) + u" AND g.F_GOODSTYPEID IN ("_s +
               BillMarks::listMarks(chargedTypes, binds, u"类别"_s) + u')' +
               teaFilters(room, categories, floors, binds);
    }
    // Positions are used because the order applies to the whole union: start time, then receive,
    // then goods id.
    QSqlQuery q = ctx.store.exec(sql + u" ORDER BY 7, 6, 1"_s, binds);
    return BillMarks::queryRows(ctx, teaFields(), q);
}

OleVariant GetNonArrivalTea(ServerContext& ctx, const QString& aShopID, const QString& aRoomId,
                            const QString& aChargeTeaTypeID, const QString& aGoodsType1Fileter)
{
    return teaLines(ctx, aShopID, false, aRoomId, aChargeTeaTypeID, aGoodsType1Fileter, {});
}

OleVariant GetArrivalTea(ServerContext& ctx, const QString& aShopID, const QString& aRoomId,
                         const QString& aGoodsType1Fileter, const QString& FloorFilter)
{
    return teaLines(ctx, aShopID, true, aRoomId, {}, aGoodsType1Fileter, FloorFilter);
}

OleVariant GetTeaBillByReceiveID(ServerContext& ctx, const QString& aReceiveID)
{
    return BillMarks::tableRows(ctx, u"T_TEABILL"_s, u"F_RECEIVEID = ?"_s, {aReceiveID},
                                u"F_STARTDATETIME, F_ID"_s);
}

// Open refers to the receive, not the tea bill: tea bills that already have an end time are
// returned too.
OleVariant GetTeaBillByNoCheckout(ServerContext& ctx, const QString& aShopID)
{
    return BillMarks::tableRows(ctx, u"T_TEABILL"_s,
                                u"F_RECEIVEID IN (SELECT F_ID FROM T_RECEIVE WHERE F_SHOPID = ? "
                                u"AND "_s +
                                    openBill() + u')',
                                {aShopID}, u"F_RECEIVEID, F_STARTDATETIME, F_ID"_s);
}

OleVariant GetGratisConsumeByReceiveID(ServerContext& ctx, const QString& aReceiveID)
{
    return BillMarks::tableRows(ctx, u"T_GRATISTCONSUME"_s, u"F_RECEIVEID = ?"_s, {aReceiveID},
                                u"F_STARTDATETIME, F_ID"_s);
}

// The lines with the show numbers checkout prints: the item's, and the floor
// manager's number and name.
OleVariant GetGratisConsumeByReceiveIDs(ServerContext& ctx, const QString& aReceiveIDs)
{
    // Built once, on the first call: the table's own fields followed by the three extra ones,
    // which must stay last because the column loop below counts on it.
    static const QList<const CatalogueField*> fields = [] {
        static const CatalogueField more[] = {{.name = u"F_GOODSSHOWID"_s, .size = 30},
                                              {.name = u"F_MINISTERSHOWID"_s, .size = 10},
                                              {.name = u"F_MINISTERNAME"_s, .size = 50}};
        QList<const CatalogueField*> l = BillMarks::tableFields(u"T_GRATISTCONSUME"_s);
        l << &more[0] << &more[1] << &more[2];
        return l;
    }();
    QStringList columns;
    // Stops before the three extra fields, which are not columns of x; with 13 fields in all, i
    // runs from 0 to 9.
    for (qsizetype i = 0; i + 3 < fields.size(); ++i)
        columns << u"x."_s + fields[i]->name;
    // Same order as the three extra fields. The line stores the manager's F_ARCHIVESID, while the
    // number shown is the worker's F_ID; a line without a matching worker stays, with both manager
    // columns null.
    columns << u"x.F_GOODSID"_s << u"w.F_ID"_s << u"w.F_NAME"_s;
    QVariantList binds;
    const QString in = BillStore::idMarks(aReceiveIDs, binds);
    QSqlQuery q = ctx.store.exec(u"SELECT "_s + columns.join(u", "_s) +
                                     u" FROM T_GRATISTCONSUME x LEFT JOIN T_WORKER w ON "
                                     u"w.F_ARCHIVESID = x.F_MINISTERID WHERE x.F_RECEIVEID IN ("_s +
                                     in + u") ORDER BY x.F_RECEIVEID, x.F_STARTDATETIME, x.F_ID"_s,
                                 binds);
    return BillMarks::queryRows(ctx, fields, q);
}

// Ends the open tea bills of the room's open bills, and their waiting gratis
// lines of the default tea types (a plain comma list of goods types; empty:
// every waiting gratis line of those tea bills).
bool CancelTeaBillByRoomID(ServerContext& ctx, const QString& aRoomID, const QString& aShopID,
                           const QString& aFormatDefaultTeaType, QString& oMessage)
{
    // Stands outside the try, so an exception from it reaches the caller instead of becoming
    // oMessage.
    const QString shop = readShop(TConsumeRule::CancelTeaBillByRoomID, aShopID);
    try {
        const QStringList teaTypes = parseInList(aFormatDefaultTeaType, u"茶水类别"_s);
        // Taken once, so the tea bills and their gratis lines end at the same moment.
        const QDateTime now = Clock::currentDateTime();
        int ended = 0;
        RuleTransaction::run(ctx.store, [&] {
            // The tea bill's own room decides, and the receive's room counts only when that is
            // null: a tea bill for room 8 on a receive in room 5 is ended by a call for 8, not by
            // one for 5.
            QSqlQuery q = ctx.store.exec(
                u"SELECT t.F_ID FROM T_TEABILL t JOIN T_RECEIVE r ON r.F_ID = t.F_RECEIVEID "
                u"WHERE r.F_SHOPID = ? AND COALESCE(t.F_ROOMID, r.F_ROOMID) = ? AND "
                u"t.F_ENDDATETIME IS NULL AND "_s +
                    openBill(u"r"_s),
                {shop, aRoomID});
            QStringList bills;
            while (q.next())
                bills << q.value(0).toString();
            // The ids are all read and the query released before the updates start on the same
            // store.
            q.finish();
            // Nothing has been written at this point; the exception leaves the transaction and is
            // turned into oMessage below.
            if (bills.isEmpty())
                throw EDatabaseError(u"房间[%1]没有未完成的茶水单"_s.arg(aRoomID));
            for (const QString& bill : std::as_const(bills)) {
                ctx.store.exec(u"UPDATE T_TEABILL SET F_ENDDATETIME = ? WHERE F_ID = ?"_s,
                               {now, bill});
                QVariantList binds{now, bill};
                // Lines are found through their tea bill, so gratis lines of the receive outside
                // it stay untouched, and the null test keeps the end time of lines already served.
                QString lines = u"UPDATE T_GRATISTCONSUME SET F_ENDDATETIME = ? WHERE "
                                u"F_TEABILLID = ? AND F_ENDDATETIME IS NULL"_s;
                // The types are bound after now and bill: with types 3 and 7 the values are now,
                // bill, 3, 7. Lines of other types stay waiting although their tea bill has ended.
                if (!teaTypes.isEmpty())
                    lines += u" AND F_GOODSID IN (SELECT F_ID FROM T_GOODS WHERE F_GOODSTYPEID "
                             u"IN ("_s +
                             BillStore::marks(teaTypes, binds) + u"))"_s;
                ctx.store.exec(lines, binds);
                ++ended;
            }
        });
        // Reached only when the transaction has returned normally; a failed one goes straight to
        // the catch.
        BillMarks::changed(ctx, shop);
        return ended > 0;
    } catch (const Exception& e) {
        oMessage = RuleTransaction::words(e);
        return false;
    }
}

} // namespace
} // namespace consume_tea_rule

void registerConsumeTeaRule(RpcDispatcher& d)
{
    using namespace consume_tea_rule;
    namespace C = TConsumeRule;
    // Names marked notSupported have no function in this namespace; implementing one means
    // replacing its entry with a method entry.
    ServerClass(d)
        .notSupported(C::GetVGratisGoodsByReceiveID)
        .notSupported(C::DelGratistByGoodsid)
        .method(C::GetNonArrivalTea, &GetNonArrivalTea)
        .method(C::GetArrivalTea, &GetArrivalTea)
        .method(C::GetTeaBillByReceiveID, &GetTeaBillByReceiveID)
        .notSupported(C::UpdateTeaBillByRoomID)
        .notSupported(C::UpdateTeaBillByID)
        .notSupported(C::GetGratisConsumeByAutoID)
        .method(C::GetTeaBillByNoCheckout, &GetTeaBillByNoCheckout)
        .method(C::GetGratisConsumeByReceiveID, &GetGratisConsumeByReceiveID)
        .method(C::GetGratisConsumeByReceiveIDs, &GetGratisConsumeByReceiveIDs)
        .notSupported(C::SaveByTeaConsumeForRestService)
        .method(C::CancelTeaBillByRoomID, &CancelTeaBillByRoomID)
        .notSupported(C::GetTeaStateByReceiveID)
        .notSupported(C::SaveTeaBill)
        .notSupported(C::GetTeaInfoByRoomID)
        .notSupported(C::GetTeaInfoByHandBrandID);
}
