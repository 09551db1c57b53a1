/*
 * Builds the SQL conditions, bound values and packets that member reads work with, and makes the
 * writes that touch a member or a shop as a whole. Reads turn typed text into bounds or LIKE
 * patterns, select rows through LayoutQuery and end as an OleVariant packet, which can be stripped
 * of passwords or masked for the acting user. Writes check their input first and throw before the
 * first UPDATE. No state is kept between calls: the Store or ServerContext passed in carries the
 * database, and transactions belong to the caller.
 */
#include "MemberReads.h"

#include "BillMarks.h"
#include "BillStore.h"
#include "MasterDataRule.h"
#include "ServerTables.h"
#include "store/ShopArgument.h"

#include "core/AccessGate.h"
#include "core/ActingUser.h"
#include "core/ServerContext.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"
#include "store/DeltaSave.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace MemberReads {

QString shops(const RpcMethodInfo& aMethod, const QString& aField, const QString& aShop,
              QVariantList& ioBinds, int aOrdinal)
{
    // The condition's ids are appended to ioBinds, so a caller adds the values of earlier
    // placeholders before this call and those of later ones after it.
    return readShops(aMethod, aShop, aOrdinal).condition(aField, ioBinds);
}

QVariant at(Store& aStore, const QString& aText, bool aEnd)
{
    return storeValue(aStore.driver(),
                      OleVariant(TDateTime::fromDateTime(BillStore::dateBound(aText, aEnd))),
                      CatalogueFieldType::DateTime);
}

QVariant day(Store& aStore, const QString& aText, bool aEnd)
{
    // Only the date part of the bound is kept, so a time sent with the text does not reach a
    // comparison with a date column.
    return storeValue(aStore.driver(),
                      OleVariant(TDateTime::fromDate(BillStore::dateBound(aText, aEnd).date())),
                      CatalogueFieldType::Date);
}

namespace {

QString escaped(const QString& aText)
{
    // The backslash is escaped along with the two wildcards; otherwise a typed backslash would
    // take the next character as escaped. For example, "50%_a" becomes "50\%\_a".
    QString out;
    out.reserve(aText.size() + 2);
    for (const QChar c : aText) {
        if (c == u'\\' || c == u'%' || c == u'_')
            out += u'\\';
        out += c;
    }
    return out;
}

} // namespace

QString startsWith(const QString& aText)
{
    // The closing "%" is added after escaping, so it stays the one wildcard: "5%" gives "5\%%".
    // Blank text gives "%", which matches every value that is not null.
    return escaped(aText.trimmed()) + u'%';
}

QString exactly(const QString& aText)
{
    return escaped(aText.trimmed());
}

QString contains(const QString& aText)
{
    return u'%' + escaped(aText.trimmed()) + u'%';
}

QString like(const Store& aStore)
{
    // SQLite's LIKE ignores the case of ASCII letters (and its indexes in NOCASE serve
    // it); PostgreSQL's does not.
    return aStore.settings().driver == StoreSettings::Driver::Postgres ? u"ILIKE"_s : u"LIKE"_s;
}

LayoutRows layoutRows(ServerContext& ctx, const QString& aDataSet, const QString& aWhere,
                      const QVariantList& aBinds, const QString& aOrderBy)
{
    // aDataSet picks the layout, which supplies both the table and the columns; tableRows takes a
    // table name and its full server field list instead.
    return LayoutQuery::select(ctx.store.database(), LayoutQuery::layout(u"TCdsDSSM"_s, aDataSet),
                               aWhere, aBinds, aOrderBy);
}

LayoutRows tableRows(ServerContext& ctx, const QString& aTable, const QString& aWhere,
                     const QVariantList& aBinds, const QString& aOrderBy)
{
    return LayoutQuery::select(ctx.store.database(), aTable, serverTableFields(aTable), aWhere,
                               aBinds, aOrderBy);
}

OleVariant packet(const LayoutRows& aRows)
{
    return layoutPacket(aRows);
}

// The rows are taken by value, so blanking the cells leaves the caller's own rows as they were.
// Field i describes cell i of each row, which is why one index serves both lists.
OleVariant withoutPasswords(LayoutRows aRows)
{
    for (int i = 0; i < aRows.fields.size(); ++i) {
        if (aRows.fields.at(i)->name.compare(u"F_PASSWORD"_s, Qt::CaseInsensitive) != 0)
            continue;
        for (QVariantList& row : aRows.rows)
            row[i] = QVariant();
    }
    return layoutPacket(aRows);
}

QString firstText(Store& aStore, const QString& aSql, const QVariantList& aBinds)
{
    QSqlQuery q = aStore.exec(aSql, aBinds);
    // No row, a null and an empty text all come back empty. It can therefore prove that a row
    // exists only when the selected column is never blank, as with the F_ID look-ups below.
    return q.next() ? q.value(0).toString() : QString();
}

bool isRechargePayType(Store& aStore, const QString& aType)
{
    // The four fixed names are accepted before the table is read, so a T_CHECKOUTTYPE row of the
    // same name cannot switch them off. For other names a null F_IsStop counts as in use.
    const QString type = aType.trimmed();
    // The recharge windows' own: cash, the bank card, and a scan-to-pay payment's type.
    if (type == u"现金"_s || type == u"银行卡"_s || type == u"微信支付"_s ||
        type == u"支付宝支付"_s)
        return true;
    QSqlQuery q = aStore.exec(u"SELECT 1 FROM T_CHECKOUTTYPE WHERE F_NAME = ? AND "
                              u"F_IsSupplent = 1 AND COALESCE(F_IsStop, 0) = 0"_s,
                              {type});
    return q.next();
}

OleVariant shownToActor(ServerContext& ctx, const OleVariant& aPacket)
{
    const ActingUser& actor = ctx.actor();
    const bool contacts = holdsOrTakesRight(ctx, 91);
    const bool balances = holdsOrTakesRight(ctx, 108);
    // With both rights, or with no packet, there is nothing to hide and the packet goes back
    // untouched.
    if ((contacts && balances) || aPacket.isNull())
        return aPacket;
    TClientDataSet ds;
    ds.SetData(aPacket);
    // FindField gives null for a column the packet lacks, so one routine serves packets of
    // different layouts. If none of the columns is present, the packet is returned before the
    // shop's percentage is read.
    QList<TField*> masked;
    if (!contacts)
        for (const char16_t* name : {u"F_TELEPHONE", u"F_MOVETEL", u"F_ADDRESS"})
            if (TField* f = ds.FindField(name))
                masked << f;
    QList<TField*> scaled;
    if (!balances)
        for (const char16_t* name :
             {u"F_CANCOSTMONEY", u"F_ARREARAGEMONEY", u"F_SUPPLEMENTTOTALMONEY",
              u"F_CONSUMETOTALMONEY", u"F_CANDEBTMONEY", u"F_AllMoney", u"F_StopMoney"})
            if (TField* f = ds.FindField(name))
                scaled << f;
    if (masked.isEmpty() && scaled.isEmpty())
        return aPacket;
    // The percentage of the user's own shop, as his station shows the balances.
    const qint64 percent =
        BillMarks::shopNumber(ctx.store, actor.shopId, u"BusinessPercentage"_s, 0);
    // Fields may arrive read-only, and the edits below need them writable.
    for (TField* f : std::as_const(masked))
        f->SetReadOnly(false);
    for (TField* f : std::as_const(scaled))
        f->SetReadOnly(false);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        ds.Edit();
        // Empty cells stay empty, so the user still sees that no number is on file. The mask is
        // nine characters whatever the length of the value.
        for (TField* f : std::as_const(masked))
            if (!f->IsNull() && !f->AsString().isEmpty())
                f->SetAsString(QString(9, u'*'));
        // A balance of 200.00 at 30 percent is shown as 60.00; a null stays null.
        for (TField* f : std::as_const(scaled))
            if (!f->IsNull())
                f->SetAsCurrency(f->AsCurrency() * percent / 100);
        ds.Post();
    }
    // Folds the edits into the data. Without this the packet would still carry a change log
    // holding the unmasked originals.
    ds.MergeChangeLog();
    return ds.Data();
}

} // namespace MemberReads

namespace MemberWrites {

void renumber(Store& aStore, const QString& aOldID, const QString& aNewID)
{
    const QString oldId = aOldID.trimmed();
    const QString newId = aNewID.trimmed();
    if (oldId.isEmpty() || newId.isEmpty())
        throw EDatabaseError(u"卡号不能为空"_s);
    // Must come before the check for a taken number, which would otherwise find the member's own
    // row and refuse.
    if (oldId == newId)
        return;
    if (MemberReads::firstText(aStore, u"SELECT F_ID FROM T_CLIENT WHERE F_ID = ?"_s, {oldId})
            .isEmpty())
        throw EDatabaseError(u"会员卡号不存在: "_s + oldId);
    // Refusing a taken number keeps two members' records from being merged under one card, which
    // no later update could separate.
    if (!MemberReads::firstText(aStore, u"SELECT F_ID FROM T_CLIENT WHERE F_ID = ?"_s, {newId})
             .isEmpty())
        throw EDatabaseError(u"新卡号已经存在: "_s + newId);
    // Table and column names are the server's own, never the caller's.
    static const struct
    {
        const char16_t* table;
        const char16_t* column;
    } holders[] = {
        {u"T_CLIENT", u"F_ID"},
        {u"T_CLIENT", u"F_INTRODUCERID"},
        {u"T_MEMBERBYTIME", u"F_MEMBERID"},
        {u"T_MEMBERAMOUNT", u"F_MEMBERID"},
        {u"T_SUPPLEMENT", u"F_CLIENTID"},
        {u"T_ARREARAGE", u"F_CLIENTID"},
        {u"T_CHECKOUT", u"F_CLIENTID"},
        {u"T_RECEIVE", u"F_CLIENTID"},
        {u"T_TICKET", u"F_CLIENTID"},
        {u"T_MONEYLOG", u"F_MEMBERID"},
        {u"T_COMMEMORATE", u"F_CLIENTID"},
        {u"T_CLIENTVISIT", u"F_CLIENTID"},
        {u"T_MEMBERIDEA", u"F_CLIENTID"},
        {u"T_DYEBURN", u"F_CLIENTID"},
        {u"T_MEMBERIMAGE", u"F_MEMBERID"},
        {u"T_INTEGRALCHANGE", u"F_CLIENTID"},
        {u"T_SUPPLEMENTAMOUNT", u"F_MEMBERID"},
        {u"T_MEMBERCOST", u"F_MEMBERID"},
        {u"T_CLIENTSTATECHANGELOG", u"F_CLIENTID"},
        {u"T_CABINET", u"F_CLIENTID"},
        {u"T_CLIENTFINGERPLATE", u"F_ID"},
        {u"T_CLIENT_FINGERPRINTS", u"F_CLIENTID"},
    };
    // A table or column this database lacks is skipped. A new table that stores the member's card
    // number needs a row in the list above, or its records keep the old number.
    for (const auto& h : holders) {
        const QString table = QString::fromUtf16(h.table);
        const QString column = QString::fromUtf16(h.column);
        if (!aStore.hasColumn(table, column))
            continue;
        aStore.exec(u"UPDATE %1 SET %2 = ? WHERE %2 = ?"_s.arg(table, column), {newId, oldId});
    }
}

void apply(Store& aStore, const QString& aTable, const OleVariant& aDelta)
{
    const auto delta = DeltaSave::packetIn(aDelta);
    if (delta)
        DeltaSave::applyDelta(aStore, aTable, *delta);
}

} // namespace MemberWrites

namespace ShopWrites {

ShopChoice shopsToChange(ServerContext& ctx, const RpcMethodInfo& aMethod, const QString& aShop,
                         int aOrdinal)
{
    const ShopChoice choice = readShops(aMethod, aShop, aOrdinal);
    // A choice of every shop is refused as firmly as an empty one, so a change of whole shops
    // needs its shops named.
    if (choice.everyShop || choice.ids.isEmpty())
        throw EDatabaseError(u"门店不能为空"_s);
    for (const QString& id : choice.ids) {
        if (MemberReads::firstText(ctx.store, u"SELECT F_ID FROM T_SHOP WHERE F_ID = ?"_s, {id})
                .isEmpty())
            throw EDatabaseError(u"门店不存在: "_s + id);
    }
    // A change of every row of a shop is done only in the shops of the user's shop group.
    const ActingUser& actor = ctx.actor();
    // One shop outside the user's reach refuses the whole call; the list is never silently
    // shortened. Both loops finish before the choice is returned, so the caller has written
    // nothing yet.
    for (const QString& id : choice.ids) {
        if (!actor.mayActOnShop(id))
            throw EAccessDenied(u"您不能对其它店数据进行操作!"_s);
    }
    return choice;
}

} // namespace ShopWrites

namespace MemberWrites {

OleVariant edited(Store& aStore, const QString& aTable, const QList<const CatalogueField*>& aFields,
                  const QString& aWhere, const QVariantList& aBinds,
                  const std::function<void(TClientDataSet&)>& aChange)
{
    // The callback works on a copy of the rows in memory. Nothing is written here: the caller has
    // to save the returned delta, and a callback that changes nothing yields Null.
    TClientDataSet rows;
    rows.SetData(
        layoutPacket(aStore.database(), aTable, aFields, aWhere, aBinds));
    aChange(rows);
    return rows.ChangeCount() > 0 ? rows.Delta() : OleVariant();
}

QList<const CatalogueField*> memberFields(const QStringList& aColumns)
{
    // The fields come back in the order of aColumns, with the types the cdsClient layout gives
    // them.
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsClient"_s);
    QList<const CatalogueField*> fields;
    for (const QString& c : aColumns)
        fields << layout.field(c);
    return fields;
}

} // namespace MemberWrites
