/*
 * Works out the member figures of a chain's shops from packets the server returns, and makes the
 * calls that fetch those packets. Checkouts are first opened through LoadCheckOuts, which gives
 * each row its F_Gatheringed; BuildDetail and CheckOutTotals look that column up by name and count
 * 0 where it is absent. The builders throw away the target's old fields and rows, fill it with
 * change logging off and leave it on its first row. Source datasets are walked through cloned
 * cursors, so the caller's current row stays where it was. No results are kept between calls: they
 * live in the datasets passed in or in the values returned.
 */
#include "MemberShopReportLogic.h"

#include "ParameterRecord.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"
#include "dataset/DataTable.h"
#include "dataset/FieldValue.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/SupplementRuleClient.h"

#include "DateTime.h"
#include "Exception.h"

#include <QHash>
#include <QSet>

#include <array>
#include <future>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;

namespace member_shop_report_logic {
namespace {

TFieldDef msrText(const QString& aName, int aSize)
{
    TFieldDef d;
    d.Name = aName;
    d.DataType = ftString;
    d.Size = aSize;
    return d;
}

// A money column holds 18 digits, two of them decimals, and shows both decimals even when they are
// zero: 12.5 appears as 12.50.
TFieldDef msrMoney(const QString& aName)
{
    TFieldDef d;
    d.Name = aName;
    d.DataType = ftFMTBcd;
    d.Size = 2;
    d.Precision = 18;
    d.DisplayFormat = u"0.00"_s;
    return d;
}

// An amount of a row; a missing or empty one counts as 0.
Currency msrAmount(const TClientDataSet& aRows, QStringView aField)
{
    const TField* f = aRows.FindField(aField);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// An absent column reads as an empty text, so a walk goes on over packets that lack an optional
// field.
QString msrText(const TClientDataSet& aRows, QStringView aField)
{
    const TField* f = aRows.FindField(aField);
    return f ? f->AsString() : QString();
}

// Adds aAmount to the current row's column (an empty cell counts as 0).
void msrAdd(TClientDataSet& aRows, const QString& aField, Currency aAmount)
{
    // The row must already be in edit state. BuildSettlement calls this only from inside onRow,
    // which puts Edit before it and Post after it.
    TField* f = aRows.FieldByName(aField);
    f->SetAsCurrency((f->IsNull() ? Currency() : f->AsCurrency()) + aAmount);
}

// The five amounts of F_Gatheringed, looked up once for a walk over many checkouts.
struct MsrGatheringFields
{
    // The pointers belong to the dataset and are null for columns it lacks. They hold only as long
    // as its fields do, so build this after the fields are in place and drop it before
    // ClearFields. The order matters: the first amount is the one the other four are taken from.
    std::array<const TField*, 5> fields;
    explicit MsrGatheringFields(const TClientDataSet& aCheckOut)
        : fields{aCheckOut.FindField(u"F_CONSUME"), aCheckOut.FindField(u"F_EARNEST"),
                 aCheckOut.FindField(u"F_REBATEMONEY"), aCheckOut.FindField(u"F_ODDMENT"),
                 aCheckOut.FindField(u"F_TICKET")}
    {
    }
    // Reads whatever row the dataset stands on, so a walk needs one object and only moves the
    // cursor. A consumption of 200 with 50 earnest, 20 rebate, 1 oddment and 30 ticket leaves 99.
    Currency due() const
    {
        const auto of = [](const TField* f) {
            return f && !f->IsNull() ? f->AsCurrency() : Currency();
        };
        return of(fields[0]) - of(fields[1]) - of(fields[2]) - of(fields[3]) - of(fields[4]);
    }
};

// The checkouts of aPacket with their F_Gatheringed worked out into a column of their own, as
// the target's internal field takes it when the packet is opened; nothing when the packet is
// not plain rows (a change log, a receivable of its own), which the rows' walk then fills.
std::optional<OleVariant> msrWithGatheringed(const DataPacket& aPacket, const TFieldDef& aDue)
{
    // Giving up here is not an error: LoadCheckOuts then opens the packet as it came and fills the
    // column row by row.
    if (aPacket.isDelta() || aPacket.recordCount() != aPacket.liveRecordCount() ||
        aPacket.fieldIndex(aDue.Name) >= 0)
        return std::nullopt;
    // A column the packet lacks gets a negative index, which amount reads as 0, the same answer
    // MsrGatheringFields gives for a null field.
    std::array<int, 5> columns{};
    const std::array<QStringView, 5> names = {u"F_CONSUME", u"F_EARNEST", u"F_REBATEMONEY",
                                              u"F_ODDMENT", u"F_TICKET"};
    for (size_t i = 0; i < names.size(); ++i)
        columns[i] = aPacket.fieldIndex(names[i]);
    const auto amount = [&](int aRecord, int aColumn) {
        return aColumn < 0 || aPacket.isNull(aRecord, aColumn)
                   ? Currency()
                   : dataset::cellToCurrency(aPacket.fields()[size_t(aColumn)],
                                             aPacket.cell(aRecord, aColumn));
    };
    // The new column goes into a copy of the table, because the packet is handed in as const and
    // may have other holders.
    auto table = std::make_shared<dataset::Table>(*aPacket.table());
    table->addColumn(aDue.DataType);
    dataset::Column& due = table->columns.back();
    for (int r = 0; r < aPacket.liveRecordCount(); ++r) {
        const Currency value = amount(r, columns[0]) - amount(r, columns[1]) -
                               amount(r, columns[2]) - amount(r, columns[3]) -
                               amount(r, columns[4]);
        // Cells are written by slot, not by record number; slotOf translates one into the other.
        due.set(aPacket.slotOf(r), dataset::currencyToCell(aDue, value));
    }
    // The definition goes to the end of the list because its column went to the end of the table.
    // Fields and columns are matched by position, so the two must stay in step.
    auto defs = std::make_shared<TFieldDefList>(aPacket.fields());
    defs->push_back(aDue);
    return OleVariant(std::make_shared<const DataPacket>(std::move(defs), std::move(table)));
}

} // namespace
} // namespace member_shop_report_logic

namespace MemberShopReportLogic {

using namespace member_shop_report_logic;

// Works in two passes: the first collects the shops and counts each name, the second adds the id
// wherever a name was counted more than once. Shops 001 and 002 both called 东店 become 东店(001) and
// 东店(002), so the first one is marked as well, while a name used once stays plain. A closed
// dataset gives an empty list.
QList<TShopColumn> ShopColumns(TClientDataSet& aShops)
{
    QList<TShopColumn> out;
    if (!aShops.Active())
        return out;
    // The clone has a position of its own over the same rows, which leaves the caller's cursor,
    // and any grid on it, undisturbed.
    TClientDataSet walk;
    walk.CloneCursor(&aShops, true);
    QHash<QString, int> named;
    for (walk.First(); !walk.Eof(); walk.Next()) {
        out.append({msrText(walk, u"F_ID"), msrText(walk, u"F_NAME")});
        ++named[out.last().Name];
    }
    for (TShopColumn& c : out)
        if (named.value(c.Name) > 1)
            c.Name = u"%1(%2)"_s.arg(c.Name, c.ID);
    return out;
}

// Looks the five fields up on every call, which is fine for a single row. A walk over many rows
// should keep one MsrGatheringFields instead, as LoadCheckOuts does.
Currency Gatheringed(const TClientDataSet& aCheckOut)
{
    return MsrGatheringFields(aCheckOut).due();
}

// Walks the rows once for each total. The list has the same entries in the same order whatever the
// input is: a closed dataset or an absent column skips the walk and leaves that sum at 0.
QList<std::pair<QString, Currency>> CheckOutTotals(TClientDataSet& aCheckOuts)
{
    static const std::pair<const char16_t*, const char16_t*> kTotals[] = {
        {u"F_TotalConsume", u"F_CONSUME"},         {u"F_TotalEarnest", u"F_EARNEST"},
        {u"F_TotalRebateMoney", u"F_REBATEMONEY"}, {u"F_TotalOddment", u"F_ODDMENT"},
        {u"F_TotalGathering", u"F_GATHERING"},     {u"F_TotalTicket", u"F_TICKET"},
        {u"F_TotalGatheringed", u"F_Gatheringed"}};
    QList<std::pair<QString, Currency>> totals;
    TClientDataSet walk;
    if (aCheckOuts.Active())
        walk.CloneCursor(&aCheckOuts, true);
    for (const auto& [total, field] : kTotals) {
        Currency sum;
        if (walk.Active() && walk.FindField(QStringView(field)))
            for (walk.First(); !walk.Eof(); walk.Next())
                sum += msrAmount(walk, QStringView(field));
        totals.append({QString::fromUtf16(total), sum});
    }
    return totals;
}

// Defines the fields first and opens the data afterwards, so that the receivable is already a
// field of the target when the packet arrives. The quick way computes the column inside a copy of
// the packet; if that is refused, the rows are edited one by one. Both ways give the same figures.
void LoadCheckOuts(TClientDataSet& aTarget, const OleVariant& aPacket)
{
    aTarget.Close();
    aTarget.ClearFields();
    const std::shared_ptr<const DataPacket> packet = aPacket.packet();
    // A F_Gatheringed sent by the server, in whatever letter case, is left out here, because the
    // field of that name is added below and must be the only one.
    if (packet)
        for (const TFieldDef& def : packet->fields())
            if (def.Name.compare(u"F_Gatheringed"_s, Qt::CaseInsensitive) != 0)
                aTarget.AddField(def);
    TFieldDef due = msrMoney(u"F_Gatheringed"_s);
    // An internally calculated field keeps its value with the row, so the amount is worked out
    // once and can then be read like stored data.
    due.FieldKind = fkInternalCalc;
    due.DisplayLabel = u"应收"_s;
    aTarget.AddField(due);
    // A year of a chain's member checkouts: the receivables are worked out into the packet
    // the target opens, not by an edit of each row.
    const std::optional<OleVariant> withDue =
        packet ? msrWithGatheringed(*packet, aTarget.FieldByName(due.Name)->Def()) : std::nullopt;
    aTarget.SetData(withDue ? *withDue : aPacket);
    // Logging must be off before the edits below, or each filled row would be recorded as a change
    // to the data.
    aTarget.SetLogChanges(false);
    if (!withDue) {
        // Both lookups are made once, after the data is open; the loop only moves the cursor, and
        // the field pointers follow the current row.
        const MsrGatheringFields amounts(aTarget);
        TField* const dueField = aTarget.FieldByName(u"F_Gatheringed");
        for (aTarget.First(); !aTarget.Eof(); aTarget.Next()) {
            aTarget.Edit();
            dueField->SetAsCurrency(amounts.due());
            aTarget.Post();
        }
    }
    aTarget.First();
}

// Works in three steps: create the columns for the chosen mode, index the members by card, then
// take the recharges and after them the checkouts. In per-shop mode the checkouts land in rows the
// recharges have already made for the same day and card. The checkouts need their F_Gatheringed
// beforehand; without it their amounts come out as 0.
void BuildDetail(TClientDataSet& aTarget, TClientDataSet& aShops, TClientDataSet& aClients,
                 TClientDataSet& aSupplements, TClientDataSet& aCheckOuts, bool aMoneySaveCard)
{
    const QList<TShopColumn> shops = ShopColumns(aShops);
    QHash<QString, QString> column; // shop id -> its column name
    QHash<QString, QString> name;   // shop id -> its name
    for (const TShopColumn& s : shops)
        column.insert(s.ID, s.Name);
    // This second map keeps the plain names for 店名, the member's own shop. It differs from the
    // first only where shops share a name and their columns had to be told apart.
    if (aShops.Active()) {
        TClientDataSet walk;
        walk.CloneCursor(&aShops, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            name.insert(msrText(walk, u"F_ID"), msrText(walk, u"F_NAME"));
    }

    aTarget.Close();
    aTarget.ClearFields();
    aTarget.FieldDefs().clear();
    // The sort order of an earlier build is dropped before filling and set again once all rows are
    // in.
    aTarget.SetIndexFieldNames({});
    QList<TFieldDef> defs = {msrText(u"日期"_s, 10), msrText(u"卡号"_s, 20), msrText(u"姓名"_s, 50),
                             msrText(u"店名"_s, 50)};
    if (aMoneySaveCard) {
        defs << msrText(u"销售人员"_s, 50) << msrMoney(u"充值"_s) << msrMoney(u"充值提成"_s)
             << msrMoney(u"消费"_s) << msrMoney(u"实际折扣"_s) << msrText(u"其它信息"_s, 200);
    } else {
        // All recharge columns come before the consumption columns. The text before the bar keeps
        // the two sets apart, as in 充值|东店 and 消费|东店, and take puts the same text together to find
        // its column, so a change of prefix has to be made in both places.
        for (const TShopColumn& s : shops)
            defs << msrMoney(u"充值|"_s + s.Name);
        for (const TShopColumn& s : shops)
            defs << msrMoney(u"消费|"_s + s.Name);
    }
    for (const TFieldDef& d : defs)
        aTarget.AddField(d);
    aTarget.CreateDataSet();
    aTarget.SetLogChanges(false);

    // The members of the chosen shops, by card.
    struct Member
    {
        QString name, shop, worker;
    };
    // Keyed by the client's F_ID, which the recharges and checkouts carry as F_CLIENTID. If an id
    // comes twice, the later row replaces the earlier one.
    QHash<QString, Member> members;
    if (aClients.Active()) {
        TClientDataSet walk;
        walk.CloneCursor(&aClients, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            members.insert(msrText(walk, u"F_ID"),
                           {msrText(walk, u"F_NAME"), msrText(walk, u"F_SHOPID"),
                            msrText(walk, u"F_WORKERNAME")});
    }
    // (date, card) -> the bookmark of its row, per-shop mode.
    QHash<QString, TBookmark> rows;

    // The target's fields, looked up once: a year of a chain's checkouts is walked here.
    TField* const dayField = aTarget.FieldByName(u"日期");
    TField* const cardField = aTarget.FieldByName(u"卡号");
    TField* const nameField = aTarget.FieldByName(u"姓名");
    TField* const shopField = aTarget.FieldByName(u"店名");
    // Serves the columns whose names are put together at run time. The pointers stay good because
    // no field is added or removed after this point.
    QHash<QString, TField*> targets;
    for (int i = 0; i < aTarget.FieldCount(); ++i)
        targets.insert(aTarget.Field(i)->FieldName(), aTarget.Field(i));

    // Books the rows of one source into the target; aRecharge selects both the amount field to
    // read and the column to write. A closed source adds nothing.
    const auto take = [&](TClientDataSet& aSource, bool aRecharge) {
        if (!aSource.Active())
            return;
        TClientDataSet walk;
        walk.CloneCursor(&aSource, true);
        const auto text = [](const TField* f) { return f ? f->AsString() : QString(); };
        const auto amountOf = [](const TField* f) {
            return f && !f->IsNull() ? f->AsCurrency() : Currency();
        };
        // Recharges and checkouts do not need the same columns: a missing one gives a null field
        // here, which the two helpers above read as an empty text or 0.
        const TField* const clientOf = walk.FindField(u"F_CLIENTID");
        const TField* const dateOf = walk.FindField(u"F_DATETIME");
        const TField* const amountField = walk.FindField(aRecharge ? u"F_MONEY" : u"F_Gatheringed");
        const TField* const shopOf = walk.FindField(u"F_SHOPID");
        const TField* const deductOf = walk.FindField(u"F_DEDUCT");
        const TField* const otherOf = walk.FindField(u"F_OTHERINFO");
        const TField* const rebateOf = walk.FindField(u"F_CLIENTREBATE");
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const QString card = text(clientOf);
            const auto member = members.constFind(card);
            if (member == members.constEnd())
                continue;
            // Only the day is kept, so all entries of a card on one day share a key in per-shop
            // mode. A missing date gives an empty day, and the undated entries of a card then
            // share a row too.
            const QString day = dateOf && !dateOf->IsNull()
                                    ? dateOf->AsDateTime().toDateTime().toString(u"yyyy-MM-dd"_s)
                                    : QString();
            const Currency amount = amountOf(amountField);
            TField* target = nullptr;
            if (aMoneySaveCard) {
                target = targets.value(aRecharge ? u"充值"_s : u"消费"_s);
            } else {
                // The shop on the source row picks the column, while the member's own shop goes
                // into 店名. A shop without a column is skipped here, before Append, so it leaves no
                // empty row behind.
                const QString shop = column.value(text(shopOf));
                if (shop.isEmpty())
                    continue;
                target = targets.value((aRecharge ? u"充值|"_s : u"消费|"_s) + shop);
                const QString key = day + QChar(u'\x1f') + card;
                const auto found = rows.constFind(key);
                // A member who recharges 100 and then 50 in one shop on one day gets a single row:
                // the first entry appends it with 100, the second finds it and makes it 150. A
                // checkout of 80 that day finds the same row and writes its consumption column.
                if (found != rows.constEnd()) {
                    aTarget.GotoBookmark(*found);
                    aTarget.Edit();
                    target->SetAsCurrency((target->IsNull() ? Currency() : target->AsCurrency()) +
                                          amount);
                    aTarget.Post();
                    continue;
                }
                aTarget.Append();
            }
            // Stored-value mode appends for every source row. In per-shop mode the row was
            // appended above, and only when its key was new.
            if (aMoneySaveCard)
                aTarget.Append();
            dayField->SetAsString(day);
            cardField->SetAsString(card);
            nameField->SetAsString(member->name);
            shopField->SetAsString(name.value(member->shop));
            if (aMoneySaveCard && aRecharge) {
                targets.value(u"销售人员"_s)->SetAsString(member->worker);
                targets.value(u"充值提成"_s)->SetAsCurrency(amountOf(deductOf));
            } else if (aMoneySaveCard) {
                targets.value(u"其它信息"_s)->SetAsString(text(otherOf));
                // A checkout without a rebate value is written as 100, unlike the amounts, where a
                // missing value counts as 0.
                targets.value(u"实际折扣"_s)
                    ->SetAsCurrency(rebateOf && !rebateOf->IsNull() ? rebateOf->AsCurrency()
                                                                    : Currency(100));
            }
            target->SetAsCurrency(amount);
            aTarget.Post();
            // The bookmark is taken after Post, when the new row is really in the dataset, so that
            // a later entry can return to it.
            if (!aMoneySaveCard)
                rows[day + QChar(u'\x1f') + card] = aTarget.GetBookmark();
        }
    };
    take(aSupplements, true);
    take(aCheckOuts, false);
    // Sorting comes after filling; with the order active earlier, each posted row would have to be
    // sorted in on its own.
    aTarget.SetIndexFieldNames(u"店名;日期;卡号"_s);
    aTarget.First();
}

// Gives each shop a row, then books every group on the shop where it took place and, if that is
// another one, on the member's own shop, and finally works out the balances. If a pair comes twice
// the exception leaves aTarget open and half filled, so its rows must not be used then.
void BuildSettlement(TClientDataSet& aTarget, TClientDataSet& aShops, const OleVariant& aRecharges,
                     const OleVariant& aConsumption)
{
    static const QStringList amounts = {
        u"本店充值"_s, u"外来充值"_s,     u"在外充值"_s,     u"应退充值金额"_s,
        u"本店消费"_s, u"本店实际消费"_s, u"在外消费"_s,     u"在外实际消费"_s,
        u"外来消费"_s, u"外来实际消费"_s, u"应退消费金额"_s, u"应退实际消费金额"_s};
    aTarget.Close();
    aTarget.ClearFields();
    aTarget.FieldDefs().clear();
    aTarget.AddField(msrText(u"店号"_s, 10));
    aTarget.AddField(msrText(u"店名"_s, 50));
    for (const QString& a : amounts)
        aTarget.AddField(msrMoney(a));
    aTarget.CreateDataSet();
    aTarget.SetLogChanges(false);
    QHash<QString, TBookmark> rows;
    if (aShops.Active()) {
        TClientDataSet walk;
        walk.CloneCursor(&aShops, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const QString id = msrText(walk, u"F_ID");
            if (rows.contains(id))
                continue;
            aTarget.Append();
            aTarget.FieldByName(u"店号")->SetAsString(id);
            aTarget.FieldByName(u"店名")->SetAsString(msrText(walk, u"F_NAME"));
            aTarget.Post();
            rows.insert(id, aTarget.GetBookmark());
        }
    }
    // A shop outside aShops has no row, and its side of a group is dropped. The other side is
    // still booked, so a group between a listed and an unlisted shop appears once.
    const auto onRow = [&](const QString& aShop, const std::function<void()>& aChange) {
        const auto found = rows.constFind(aShop);
        if (found == rows.constEnd())
            return;
        aTarget.GotoBookmark(*found);
        aTarget.Edit();
        aChange();
        aTarget.Post();
    };
    const auto groups = [&](const OleVariant& aPacket,
                            const std::function<void(TClientDataSet&)>& aRow) {
        TClientDataSet walk;
        walk.SetData(aPacket);
        QSet<QString> seen;
        for (walk.First(); !walk.Eof(); walk.Next()) {
            // Both ids are trimmed before they are compared, so padding with blanks cannot hide a
            // repeated pair. The separator keeps the two ids from running together: 1 and 23
            // differ from 12 and 3.
            const QString pair = msrText(walk, u"F_SHOPID").trimmed() + QChar(u'\x1f') +
                                 msrText(walk, u"F_ClientSHOPID").trimmed();
            if (seen.contains(pair))
                throw EDatabaseError(u"服务器返回的分店结算数据重复: %1 / %2"_s.arg(
                    msrText(walk, u"F_SHOPID"), msrText(walk, u"F_ClientSHOPID")));
            seen.insert(pair);
            aRow(walk);
        }
    };
    // When a member of shop 002 recharges 100 in shop 001, row 001 gets 100 in 外来充值 and row 002
    // gets 100 in 在外充值. A recharge in the member's own shop goes to 本店充值 alone.
    groups(aRecharges, [&](TClientDataSet& g) {
        const QString here = msrText(g, u"F_SHOPID").trimmed();
        const QString home = msrText(g, u"F_ClientSHOPID").trimmed();
        const Currency money = msrAmount(g, u"F_MONEY");
        if (here != home) {
            onRow(here, [&] { msrAdd(aTarget, u"外来充值"_s, money); });
            onRow(home, [&] { msrAdd(aTarget, u"在外充值"_s, money); });
        } else {
            onRow(here, [&] { aTarget.FieldByName(u"本店充值")->SetAsCurrency(money); });
        }
    });
    // Follows the same routing as the recharges but carries two amounts side by side,
    // F_Gatheringed for the plain columns and F_Gatheringed1 for the 实际 ones.
    groups(aConsumption, [&](TClientDataSet& g) {
        const QString here = msrText(g, u"F_SHOPID").trimmed();
        const QString home = msrText(g, u"F_ClientSHOPID").trimmed();
        const Currency consume = msrAmount(g, u"F_Gatheringed");
        const Currency fact = msrAmount(g, u"F_Gatheringed1");
        if (here != home) {
            onRow(here, [&] {
                msrAdd(aTarget, u"外来消费"_s, consume);
                msrAdd(aTarget, u"外来实际消费"_s, fact);
            });
            onRow(home, [&] {
                msrAdd(aTarget, u"在外消费"_s, consume);
                msrAdd(aTarget, u"在外实际消费"_s, fact);
            });
        } else {
            onRow(here, [&] {
                aTarget.FieldByName(u"本店消费")->SetAsCurrency(consume);
                aTarget.FieldByName(u"本店实际消费")->SetAsCurrency(fact);
            });
        }
    });
    // The balances need the finished sums, so this walk has to come after both group passes.
    for (aTarget.First(); !aTarget.Eof(); aTarget.Next()) {
        aTarget.Edit();
        const auto of = [&](QStringView f) { return msrAmount(aTarget, f); };
        // The signs are turned round between recharges and consumption. A shop with 300 in 外来充值
        // and 100 in 在外充值 gets 100 - 300 = -200; with 80 in 外来消费 and 50 in 在外消费 it gets 80 - 50 =
        // 30. When both shops of every group are listed, each balance column adds up to 0.
        aTarget.FieldByName(u"应退充值金额")->SetAsCurrency(of(u"在外充值") - of(u"外来充值"));
        aTarget.FieldByName(u"应退消费金额")->SetAsCurrency(of(u"外来消费") - of(u"在外消费"));
        aTarget.FieldByName(u"应退实际消费金额")
            ->SetAsCurrency(of(u"外来实际消费") - of(u"在外实际消费"));
        aTarget.Post();
    }
    aTarget.First();
}

// Without a chooser text the direction makes no difference. With 东店, direction 1 gives 外来会员在东店消费
// and any other value gives 东店会员在外消费.
QString StrideTitle(int aDirection, const QString& aChooserText)
{
    if (aChooserText.trimmed().isEmpty())
        return u"会员在外消费"_s;
    if (aDirection == 1)
        return u"外来会员在"_s + aChooserText + u"消费"_s;
    return aChooserText + u"会员在外消费"_s;
}

// Blank texts are replaced before the comparison, so an open start or end takes part like a real
// one. Other texts are returned as they came, never reformatted.
std::pair<QString, QString> StridePeriod(const QString& aStart, const QString& aEnd)
{
    QString start = aStart.trimmed().isEmpty() ? u"1900-01-01 00:00:00"_s : aStart;
    QString end = aEnd.trimmed().isEmpty() ? u"3000-01-01 00:00:00"_s : aEnd;
    const auto moment = [](const QString& t) {
        QDateTime at = QDateTime::fromString(t, u"yyyy-MM-dd HH:mm:ss"_s);
        // A text without a time is read as midnight of its day, so a plain day and a full moment
        // can be compared with each other.
        return at.isValid() ? at : QDateTime::fromString(t, u"yyyy-MM-dd"_s);
    };
    // Texts that fit neither form are not swapped, because invalid moments have no meaningful
    // order.
    if (moment(start).isValid() && moment(end).isValid() && moment(start) > moment(end))
        std::swap(start, end);
    return {start, end};
}

// An invalid date is treated like a missing one; aEnd then decides which of the two bounds is
// sent.
QString DayText(const std::optional<QDate>& aDay, bool aEnd)
{
    if (!aDay || !aDay->isValid())
        return aEnd ? u"3000-01-01"_s : u"1900-01-01"_s;
    return aDay->toString(u"yyyy-MM-dd"_s);
}

TDetailReads DetailReads(const QString& aShops, const QString& aStart, const QString& aEnd)
{
    // A year of a chain's member-card checkouts takes the server most of the detail's time:
    // the members and recharges come beside it, not after it. A failure of either side is
    // the read's failure (the side's future hands its exception on).
    std::future<std::pair<OleVariant, OleVariant>> side =
        std::async(std::launch::async, [aShops, aStart, aEnd] {
            return std::pair{Clients(aShops), Supplements(aStart, aEnd)};
        });
    TDetailReads out;
    // If this read throws, the future's destructor still waits for the side task, so the function
    // is not left while that thread is running.
    out.CheckOuts = CheckOuts(aStart, aEnd);
    std::tie(out.Clients, out.Supplements) = side.get();
    return out;
}

OleVariant Clients(const QString& aShops)
{
    return TClientRuleClient().GetVByShopID(aShops);
}

OleVariant Supplements(const QString& aStart, const QString& aEnd)
{
    return TSupplementRuleClient().GetVByDate(aStart, aEnd, QString());
}

OleVariant CheckOuts(const QString& aStart, const QString& aEnd)
{
    return TCheckOutRuleClient().GetVIPCardByDate(aStart, aEnd, QString());
}

OleVariant RechargeGroups(const QString& aStart, const QString& aEnd)
{
    return TSupplementRuleClient().GetGroupByShopIDByDate(aStart, aEnd);
}

OleVariant ConsumeGroups(const QString& aStart, const QString& aEnd)
{
    return TCheckOutRuleClient().GetGroupByShopIDByDate(aStart, aEnd);
}

// Direction 1 asks for NotShopID and any other value for IsShopID. StrideTitle splits the values
// in the same way, which keeps a print's title in line with its rows.
OleVariant StrideConsume(int aDirection, const QString& aStart, const QString& aEnd,
                         const QString& aShops)
{
    TClientRuleClient proxy;
    return aDirection == 1 ? proxy.GetVClientConsumeNotShopID(aStart, aEnd, aShops)
                           : proxy.GetVClientConsumeIsShopID(aStart, aEnd, aShops);
}

OleVariant ShopSummary(const QString& aStart, const QString& aEnd, const QString& aShop)
{
    return TClientRuleClient().GetClientSettlementReprot(aStart, aEnd, aShop);
}

OleVariant EverySingleDay(const QString& aStart, const QString& aEnd, const QString& aShop)
{
    return TClientRuleClient().GetEverySingleDay(aStart, aEnd, aShop);
}

// Only the value 1 counts as on. The setting comes from the global gSystemParameter, whereas
// BuildDetail takes its mode as an argument and never looks here.
bool IsMoneySaveCard()
{
    return gSystemParameter.IsMoneySaveCard == 1;
}

} // namespace MemberShopReportLogic
