/*
 * Runs the stock methods of a real server through the client proxies and checks the stored rows
 * afterwards, together with the supplier, item, scheme and report windows around them. A stock
 * save carries two change sets, the document's lines and the edited stock rows, both built on
 * packets read from the server beforehand, and the server accepts them when they agree.
 * StockRulesTest seeds depots and stock rows and builds such sets by hand. StockVoucherDesk goes
 * through the editor's save class instead, and StockVoucherSaveTest adds the units it needs. Some
 * refusals are proved by comparing a dump of the whole store before and after.
 */
#include "BillMarksFixture.h"

#include "catalogue/CatalogueDataSets.h"
#include "dataset/DataPacketCodec.h"
#include "journal/KivLog.h"
#include "methods/GoodsRuleMethods.h"
#include "proxies/AttemperRuleClient.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/DepotRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/GoodsType1RuleClient.h"
#include "proxies/StockInDetailRuleClient.h"
#include "proxies/StorageRuleClient.h"
#include "proxies/SupplierRuleClient.h"
#include "rpc/RpcClient.h"
#include "rules/stock/MonthStock.h"
#include "stock/StockMovement.h"
#include "stock/StockQueryLogic.h"
#include "stock/StockVoucherSave.h"
#include "stock/TransferSave.h"
#include "store/Store.h"

#include "Exception.h"

#include <algorithm>
#include <thread>
#include <tuple>

using namespace Qt::StringLiterals;

namespace stock_rules_test {

// The stock family on the demo chain: shop 001 and 002, the demo's depot 01 and a second
// one, two stock items of the demo (G1, G2: the first two goods of a stock sub-category) and
// stock rows of the shop's open month.
class StockRulesTest : public BillMarksTest
{
protected:
    // The order matters: the base fixture brings up the server and store, then the month is read,
    // and the stock rows at the end use that month and the two goods found in between.
    void SetUp() override
    {
        BillMarksTest::SetUp();
        // A skip in the base SetUp returns only from that function, so control comes back here.
        // Without this test the seeding would go on for a dialect that is not being run.
        if (IsSkipped())
            return;
        // The open month is read from the demo store instead of being fixed, because both its
        // value and its form (with or without a dash) belong to that store.
        month = stored(u"SELECT F_NAME FROM T_MONTH WHERE F_ISCURMONTH = 1"_s);
        exec(u"INSERT INTO T_DEPOT (F_ID, F_NAME, F_ORDERINDEX, F_AVAILABLE, F_SHOPID) VALUES "
             u"('02', '分仓', 1, 1, '002')"_s);
        // Sorting by F_ID makes the pick repeatable: goods[0] and goods[1] are the same two items
        // on each run over the same demo data.
        QSqlQuery q = store().exec(u"SELECT g.F_ID FROM T_GOODS g JOIN T_GOODSTYPE1 t ON t.F_ID = "
                                   u"g.F_GOODSTYPE1ID WHERE t.F_ISSTORAGE = 1 ORDER BY g.F_ID"_s);
        while (q.next() && goods.size() < 2)
            goods << q.value(0).toString();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // index goods[0] and goods[1] without checking.
        ASSERT_EQ(goods.size(), 2);
        // The expected figures further down are counted from these rows: 10 of goods[0] in 001/01,
        // 4 of it in 002/02 and 7 of goods[1] in 001/01. The tests also address the rows by these
        // three keys.
        stockRow(900001, goods[0], u"001"_s, u"01"_s, 10);
        stockRow(900002, goods[0], u"002"_s, u"02"_s, 4);
        stockRow(900003, goods[1], u"001"_s, u"01"_s, 7);
    }

    // The four movement figures start at zero, so after one save a figure equals what that save
    // moved. An empty aMonth means the open month; passing another, such as 200001, plants a row
    // of a closed month.
    void stockRow(int id, const QString& item, const QString& shop, const QString& depot,
                  qint64 initial, const QString& aMonth = {})
    {
        exec(u"INSERT INTO T_STORAGE (F_AUTOID, F_GOODSID, F_SHOPID, F_DEPOTID, F_MONTH, "
             u"F_INITIAL, F_IN, F_OUT, F_ADJUST, F_ATTEMPER) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
             u"?)"_s,
             {id, item, shop, depot, aMonth.isEmpty() ? month : aMonth, money(initial), money(0),
              money(0), money(0), money(0)});
    }
    // Reads one figure of the month held in the month member, straight from the store and not
    // through a proxy. A missing row gives -999, so a test expecting zero cannot pass because the
    // row is gone; a value that cannot be read as money gives zero. The column name is joined into
    // the SQL text and has to be a plain column of T_STORAGE.
    Currency figure(const QString& column, const QString& item, const QString& shop,
                    const QString& depot)
    {
        QSqlQuery q = store().exec(u"SELECT "_s + column +
                                       u" FROM T_STORAGE WHERE F_GOODSID = ? AND F_SHOPID = ? "
                                       u"AND F_DEPOTID = ? AND F_MONTH = ?"_s,
                                   {item, shop, depot, month});
        return q.next() ? store().driver().readMoney(q.value(0)).value_or(Currency())
                        : Currency::fromString(u"-999"_s);
    }

    // Used for fresh data sets and for ones that already hold rows: the new packet replaces the
    // old content, so one variable can serve several reads in a test.
    static void openOn(TClientDataSet& ds, const OleVariant& packet)
    {
        ds.SetData(packet);
        ds.Open();
    }
    // New voucher lines of one item each, as the voucher editor appends them to the empty
    // packet of GetByAutoID(-1).
    OleVariant voucherLines(const QString& kind, const QString& id,
                            const std::vector<std::pair<QString, qint64>>& lines,
                            int firstAutoId = 800001, const QString& shop = u"001"_s)
    {
        TClientDataSet ds;
        // The read is made for its columns. They come from the server for the given kind, so the
        // fields below can be filled by name and the delta has the layout that kind's save
        // expects.
        openOn(ds, TStockInDetailRuleClient().GetByAutoID(kind, -1));
        EXPECT_EQ(ds.RecordCount(), 0);
        int autoId = firstAutoId;
        // A take-out sheet's lines all carry their bill's id; a stock-in voucher's line has an
        // id of its own.
        const bool ofABill = kind == u"TAKEOUTDETAIL"_s;
        for (const auto& [item, amount] : lines) {
            ds.Append();
            // With id ST001 and key 810001 a stock-in line gets ST001-810001, while a take-out
            // line of bill B1 keeps plain B1. Readers that look a sheet up by F_ID depend on this
            // difference.
            ds.FieldByName(u"F_ID")->SetValue(
                OleVariant(ofABill ? id : id + u'-' + QString::number(autoId)));
            // The increment has to come after F_ID is filled, since that value uses the same key.
            // Two lines starting at 810001 get 810001 and 810002.
            ds.FieldByName(u"F_AUTOID")->SetValue(OleVariant(autoId++));
            ds.FieldByName(u"F_MONTH")->SetValue(OleVariant(month));
            ds.FieldByName(u"F_DATE")->SetValue(
                OleVariant(TDateTime::fromDate(QDate::currentDate())));
            ds.FieldByName(u"F_GOODSID")->SetValue(OleVariant(item));
            ds.FieldByName(u"F_AMOUNT")->SetValue(OleVariant(Currency(amount)));
            ds.FieldByName(u"F_PRICE")->SetValue(OleVariant(Currency(5)));
            ds.FieldByName(u"F_USERNAME")->SetValue(OleVariant(u"admin"_s));
            ds.FieldByName(u"F_SHOPID")->SetValue(OleVariant(shop));
            // The depot is fixed, so the stock edit that goes with these lines has to move the row
            // of depot 01, or the two sets will not agree.
            ds.FieldByName(u"F_DEPOTID")->SetValue(OleVariant(u"01"_s));
            ds.Post();
        }
        // The delta holds the appended lines as unsent inserts, which is what a save takes; Data
        // would be the plain rows.
        return ds.Delta();
    }
    // The stock rows of the month as a station edits them: each listed item's figure moved
    // by the amount, from the copy it read.
    OleVariant stockEdit(RpcClient* connection, const QString& shop, const QString& shop1,
                         const std::vector<std::tuple<QString, QString, QString, qint64>>& moves)
    {
        TClientDataSet ds;
        // The rows are read now and edited locally. When this is called decides how old the copy
        // is, which the tests on two stations and on the month-end use on purpose. An empty shop1
        // asks for one shop.
        openOn(ds, TStorageRuleClient(connection).GetByMonthAndShopID(month, shop, shop1));
        for (const auto& [item, depot, column, amount] : moves) {
            bool found = false;
            // The break leaves the cursor on the matching row, and the Edit below works on that
            // row. An item and depot without a row is reported by name through the expectation
            // after the loop.
            for (ds.First(); !ds.Eof(); ds.Next()) {
                if (ds.FieldByName(u"F_GOODSID")->AsString() == item &&
                    ds.FieldByName(u"F_DEPOTID")->AsString() == depot) {
                    found = true;
                    break;
                }
            }
            EXPECT_TRUE(found) << item.toStdString() << " " << depot.toStdString();
            ds.Edit();
            TField* f = ds.FieldByName(QStringView(column));
            // The amount is added to the figure as read, so two moves of the same item, depot and
            // column in one call add up.
            f->SetAsCurrency(f->AsCurrency() + Currency(amount));
            ds.Post();
        }
        return ds.Delta();
    }
    // A change set as the stations build it: rows F_Table and F_Delta in their order.
    static OleVariant changeSet(const std::vector<std::pair<QString, OleVariant>>& parts)
    {
        TClientDataSet set;
        set.AddFieldDef(u"F_Table"_s, ftString, 50);
        set.AddFieldDef(u"F_Delta"_s, ftBlob);
        set.CreateDataSet();
        // Each delta is encoded into the blob on its own, so the set is a table of packets. An
        // entry has to hold a packet, because it is dereferenced here, and the records keep the
        // order of the parts.
        for (const auto& [table, delta] : parts)
            set.AppendRecord(
                {OleVariant(table), OleVariant(DataPacketCodec::encode(*delta.packet()))});
        return set.Data();
    }
    // The count starts at -1, so a call that never sets it cannot be taken for success, which is
    // 0. A null connection leaves the proxy to the default route; a given one makes the call as
    // that station's user.
    std::pair<int, QString> saveSheet(const QString& kind, const OleVariant& set,
                                      RpcClient* connection = nullptr)
    {
        int errors = -1;
        QString message;
        TStockInDetailRuleClient(connection).SaveByAllDelta(kind, set, errors, message);
        return {errors, message};
    }

    // A new transfer order of one line of goods[0], as the transfer editor appends it to the
    // empty packet of GetByAutoID(-1): from 001/01 to aShopTo/02.
    OleVariant transferLines(int autoId, qint64 amount, const QString& aShopTo = u"002"_s,
                             const QString& aMonth = {})
    {
        TClientDataSet ds;
        openOn(ds, TAttemperRuleClient().GetByAutoID(-1));
        EXPECT_EQ(ds.RecordCount(), 0);
        ds.Append();
        // The document number, voucher number, source and price are the same for each order built
        // here. Two orders differ in what the arguments give: key, amount, target shop and month.
        for (const auto& [name, value] :
             {std::pair{u"F_AUTOID", OleVariant(autoId)}, std::pair{u"F_ID", OleVariant(u"DB1"_s)},
              std::pair{u"F_SNID", OleVariant(u"SN1"_s)},
              std::pair{u"F_MONTH", OleVariant(aMonth.isEmpty() ? month : aMonth)},
              std::pair{u"F_DATE", OleVariant(TDateTime::fromDate(QDate::currentDate()))},
              std::pair{u"F_GOODSID", OleVariant(goods[0])},
              std::pair{u"F_AMOUNT", OleVariant(Currency(amount))},
              std::pair{u"F_PRICE", OleVariant(Currency(5))},
              std::pair{u"F_USERNAME", OleVariant(u"admin"_s)},
              std::pair{u"F_SHOPID", OleVariant(u"001"_s)},
              std::pair{u"F_SHOPIDTO", OleVariant(aShopTo)},
              std::pair{u"F_DEPOTIDFROM", OleVariant(u"01"_s)},
              std::pair{u"F_DEPOTIDTO", OleVariant(u"02"_s)}})
            ds.FieldByName(QStringView(name))->SetValue(value);
        ds.Post();
        return ds.Delta();
    }
    // The stock rows of 001 and 002 with goods[0] moved off 01 and onto 02.
    OleVariant transferStock(qint64 off, qint64 on)
    {
        // Edits the rows of goods[0] and leaves the other item untouched, so it is not part of the
        // delta. Off and on are separate so that a test can send an unbalanced pair: 4 and 3 give
        // -4 on depot 01 and +3 on the other.
        TClientDataSet ds;
        openOn(ds, TStorageRuleClient().GetByMonthAndShopID(month, u"001"_s, u"002"_s));
        for (ds.First(); !ds.Eof(); ds.Next()) {
            if (ds.FieldByName(u"F_GOODSID")->AsString() != goods[0])
                continue;
            // A row outside depot 01 counts as the target. If goods[0] had a third row in these
            // two shops, it would be raised as well and the set would no longer match a single
            // order.
            const bool from = ds.FieldByName(u"F_DEPOTID")->AsString() == u"01"_s;
            ds.Edit();
            TField* f = ds.FieldByName(u"F_ATTEMPER");
            // F_ATTEMPER is signed: goods sent away lower it and goods received raise it, so the
            // two depots of one transfer sum to zero.
            f->SetAsCurrency(f->AsCurrency() + Currency(from ? -off : on));
            ds.Post();
        }
        return ds.Delta();
    }

    // The open month as T_MONTH names it. Once a test closes the month, this still holds the old
    // one, and figure() goes on reading the old month's rows.
    QString month;
    QStringList goods;
};

// The three voucher kinds run one after another on the same store. Each moves a column of its own,
// so the figures of one round do not disturb the checks of the next, and the last check adds them
// up.
TEST_P(StockRulesTest, AVoucherStoresItsLinesAndMovesItsStockFigureTogether)
{
    if (IsSkipped())
        return;
    struct Case
    {
        const char16_t* kind;
        const char16_t* table;
        const char16_t* figure;
    };
    int autoId = 810001;
    for (const Case& c : {Case{u"STOCKINDETAIL", u"T_STOCKINDETAIL", u"F_IN"},
                          Case{u"TAKEOUTDETAIL", u"T_TAKEOUTDETAIL", u"F_OUT"},
                          Case{u"ADJUSTDETAIL", u"T_ADJUSTDETAIL", u"F_ADJUST"}}) {
        const QString kind = QString::fromUtf16(c.kind);
        const QString figureName = QString::fromUtf16(c.figure);
        // The prefix comes from the kind, giving ST001, TA001 and AD001. The count below matches
        // by this prefix, which covers both the ids with a key appended and the bare take-out id.
        const QString id = kind.left(2) + u"001"_s;
        // The lines and the stock rows state the same movement twice, 3 of one item and 2 of the
        // other, on the figure that belongs to the kind. The save is expected to answer 0 because
        // the two agree.
        const auto [errors, message] = saveSheet(
            kind, changeSet({{u"T_"_s + kind,
                              voucherLines(kind, id, {{goods[0], 3}, {goods[1], 2}}, autoId)},
                             {u"T_STORAGE"_s, stockEdit(nullptr, u"001"_s, {},
                                                        {{goods[0], u"01"_s, figureName, 3},
                                                         {goods[1], u"01"_s, figureName, 2}})}}));
        // A round uses two keys, for example 810001 and 810002, so a step of 10 keeps the next
        // round's lines clear of them.
        autoId += 10;
        ASSERT_EQ(errors, 0) << message.toStdString();
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + QString::fromUtf16(c.table) +
                            u" WHERE F_ID LIKE ?"_s,
                        {QString(id + u'%')}),
                  2);
        EXPECT_EQ(figure(figureName, goods[0], u"001"_s, u"01"_s), Currency(3))
            << kind.toStdString();
        EXPECT_EQ(figure(figureName, goods[1], u"001"_s, u"01"_s), Currency(2))
            << kind.toStdString();
        // The list shows the lines with their item's name.
        const OleVariant listed =
            TStockInDetailRuleClient().GetVByBetweenMonth(kind, month, month, u"001"_s, u"01"_s);
        EXPECT_EQ(rowsOf(listed), 2);
        EXPECT_FALSE(column(listed, u"F_GOODSNAME"_s).value(0).isEmpty());
    }
    // What is left: 10 + 3 in - 3 out + 3 adjusted.
    EXPECT_DOUBLE_EQ(TStorageRuleClient().GetAmoutByGoodsID(month, goods[0], u"01"_s, u"001"_s),
                     13.0);
}

// Each set is wrong in its own way: an extra table, another kind's table, an unknown kind, a wrong
// amount, a wrong figure, no stock rows at all, and a kind with more text behind a known name. The
// valid parts must not be stored either.
TEST_P(StockRulesTest, ASetNamingAnotherTableOrVoucherKindIsRefusedWhole)
{
    if (IsSkipped())
        return;
    const OleVariant lines = voucherLines(u"TAKEOUTDETAIL"_s, u"X1"_s, {{goods[0], 1}});
    const OleVariant stock = stockEdit(nullptr, u"001"_s, {}, {{goods[0], u"01"_s, u"F_OUT"_s, 1}});
    // One dump is taken before the cases and compared once after them, so a row left behind by one
    // refused set fails the test even if that set reported an error.
    const QStringList before = wholeStoreDump(store());
    struct Case
    {
        QString kind;
        OleVariant set;
    };
    const Case cases[] = {
        {u"TAKEOUTDETAIL"_s,
         changeSet({{u"T_TAKEOUTDETAIL"_s, lines}, {u"T_STORAGE"_s, stock}, {u"T_USER"_s, lines}})},
        // A take-out sheet's set cannot write stock-in lines.
        {u"TAKEOUTDETAIL"_s, changeSet({{u"T_STOCKINDETAIL"_s, lines}, {u"T_STORAGE"_s, stock}})},
        {u"T_USER"_s, changeSet({{u"T_USER"_s, lines}})},
        // The stock rows must move what the lines move, on the voucher's own figure.
        {u"TAKEOUTDETAIL"_s,
         changeSet({{u"T_TAKEOUTDETAIL"_s, lines},
                    {u"T_STORAGE"_s,
                     stockEdit(nullptr, u"001"_s, {}, {{goods[0], u"01"_s, u"F_OUT"_s, 2}})}})},
        {u"TAKEOUTDETAIL"_s,
         changeSet({{u"T_TAKEOUTDETAIL"_s, lines},
                    {u"T_STORAGE"_s,
                     stockEdit(nullptr, u"001"_s, {}, {{goods[0], u"01"_s, u"F_IN"_s, 1}})}})},
        {u"TAKEOUTDETAIL"_s, changeSet({{u"T_TAKEOUTDETAIL"_s, lines}})},
        {u"TAKEOUTDETAIL; DROP TABLE T_STORAGE"_s, changeSet({{u"T_STORAGE"_s, stock}})},
    };
    for (const Case& c : cases) {
        const auto [errors, message] = saveSheet(c.kind, c.set);
        // The exact count is left open; it must differ from zero, and a reason must come with it
        // for the station to show.
        EXPECT_NE(errors, 0) << c.kind.toStdString();
        EXPECT_FALSE(message.isEmpty());
    }
    EXPECT_EQ(wholeStoreDump(store()), before);
}

// Both stock edits start from F_OUT 0, one raising it to 2 and the other to 3. If the server wrote
// the sent value, 2 or 3 would remain; it has to apply the difference, which gives 5.
TEST_P(StockRulesTest, TwoStationsTakingOutTheSameItemBothCount)
{
    if (IsSkipped())
        return;
    // Each thread needs a client of its own, so that the two calls can overlap instead of sharing
    // one connection.
    auto first = server->openClient();
    auto second = server->openClient();
    RpcClient* stations[] = {first.get(), second.get()};
    // Both read the row before either saves.
    const OleVariant edits[] = {
        stockEdit(stations[0], u"001"_s, {}, {{goods[0], u"01"_s, u"F_OUT"_s, 2}}),
        stockEdit(stations[1], u"001"_s, {}, {{goods[0], u"01"_s, u"F_OUT"_s, 3}})};
    const OleVariant lines[] = {voucherLines(u"TAKEOUTDETAIL"_s, u"B1"_s, {{goods[0], 2}}, 820001),
                                voucherLines(u"TAKEOUTDETAIL"_s, u"B2"_s, {{goods[0], 3}}, 820002)};
    int results[2] = {-1, -1};
    QString messages[2];
    std::vector<std::thread> threads;
    for (int s = 0; s < 2; ++s)
        threads.emplace_back([&, s] {
            // A thread writes only the slot of its own index, so the arrays need no lock. They are
            // read after both joins.
            std::tie(results[s], messages[s]) =
                saveSheet(u"TAKEOUTDETAIL"_s,
                          changeSet({{u"T_TAKEOUTDETAIL"_s, lines[s]}, {u"T_STORAGE"_s, edits[s]}}),
                          stations[s]);
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(results[0], 0) << messages[0].toStdString();
    EXPECT_EQ(results[1], 0) << messages[1].toStdString();
    EXPECT_EQ(figure(u"F_OUT"_s, goods[0], u"001"_s, u"01"_s), Currency(5));

    // The takings report reads both bills' lines at once; one id in brackets is GetByID.
    TStockInDetailRuleClient proxy;
    EXPECT_EQ(rowsOf(proxy.GetByIDList(u"TAKEOUTDETAIL"_s, u"('B1','B2')"_s)), 2);
    // The encoded packets are compared byte for byte, so the list form with one id must match
    // GetByID in its columns as well as in its rows.
    EXPECT_EQ(DataPacketCodec::encode(*proxy.GetByIDList(u"TAKEOUTDETAIL"_s, u"('B1')"_s).packet()),
              DataPacketCodec::encode(*proxy.GetByID(u"TAKEOUTDETAIL"_s, u"B1"_s).packet()));
    // The list arrives as text from the caller. Anything beyond quoted ids is answered with an
    // exception, not with an error count, because this is a read.
    EXPECT_THROW(proxy.GetByIDList(u"TAKEOUTDETAIL"_s, u"('1') or 1=1"_s), EKivException);
}

// The transfer editor: the order's lines and both depots' rows, or nothing.
TEST_P(StockRulesTest, ATransferMovesOneDepotDownAndTheOtherUpOrNothing)
{
    if (IsSkipped())
        return;
    // Thin wrappers that fix the target at shop 002, so the cases below can be written as plain
    // numbers.
    const auto order = [&](int autoId, qint64 amount) { return transferLines(autoId, amount); };
    const auto stock = [&](qint64 off, qint64 on) { return transferStock(off, on); };
    struct Case
    {
        const char* name;
        qint64 amount, off, on;
        bool saved;
    };
    // The refused case comes first and uses the same key 830001 as the second. That the second is
    // then stored also shows that the refusal left no line with that key behind.
    const Case cases[] = {
        {"the rows do not add up to the order", 4, 4, 3, false},
        {"the order moves 4 from 01 to 02", 4, 4, 4, true},
    };
    for (const Case& c : cases) {
        const QStringList before = wholeStoreDump(store());
        int errors = -1;
        QString message;
        // The order and the stock rows travel in one call, which is what lets the server drop both
        // together. The third set stays empty here.
        TAttemperRuleClient().Save(order(830001, c.amount), stock(c.off, c.on), OleVariant(),
                                   errors, message);
        EXPECT_EQ(errors == 0, c.saved) << c.name << ": " << message.toStdString();
        if (!c.saved) {
            EXPECT_EQ(wholeStoreDump(store()), before) << c.name;
        }
    }
    EXPECT_EQ(figure(u"F_ATTEMPER"_s, goods[0], u"001"_s, u"01"_s), Currency(-4));
    EXPECT_EQ(figure(u"F_ATTEMPER"_s, goods[0], u"002"_s, u"02"_s), Currency(4));
    // The order was sent from shop 001 and is still listed when only 002 is asked for, so the list
    // finds transfers by their target too.
    EXPECT_EQ(rowsOf(TAttemperRuleClient().GetVByBetweenMonth(month, month, u"'002'"_s)), 1);
    EXPECT_EQ(rowsOf(TStorageRuleClient().GetByGoodsID(goods[0], u"01"_s, u"02"_s, {}, month)), 2);
    // Deleting the order gives each depot back what it moved.
    QString message;
    // The deletion takes no stock rows from the caller. The server works the reversal out from the
    // stored line of 4: -4 goes back to 0 and +4 goes back to 0.
    EXPECT_TRUE(TAttemperRuleClient().DeleteByAutoID(830001, message)) << message.toStdString();
    EXPECT_EQ(figure(u"F_ATTEMPER"_s, goods[0], u"001"_s, u"01"_s), Currency());
    EXPECT_EQ(figure(u"F_ATTEMPER"_s, goods[0], u"002"_s, u"02"_s), Currency());
}

// What the server holds against a transfer before it moves anything: a repeat of a stored
// order moves nothing again, a line of a closed month or into a shop outside the user's
// shop group is refused.
TEST_P(StockRulesTest, ATransferIsStoredOnceAndOnlyInTheOpenMonthOfTheUsersShops)
{
    if (IsSkipped())
        return;
    exec(u"INSERT INTO T_SHOP (F_ID, F_NAME) VALUES ('777', '外店')"_s);
    // The cashier of 001 may enter transfers (86).
    QString rights = stored(u"SELECT F_POPEDOMVALUE FROM T_USER WHERE F_USERNAME = '收银员'"_s);
    // Rights are counted from 1 and the string from 0, so right 86 is at index 85. A '6' at that
    // place grants it.
    rights[85] = u'6';
    exec(u"UPDATE T_USER SET F_POPEDOMVALUE = ? WHERE F_USERNAME = '收银员'"_s, {rights});
    server->setPassword(u"cashier"_s, u"cash-pw"_s);
    // The client is opened after the right and the password have been stored, so the session
    // starts with both in place.
    const auto cashier = server->openClient(u"cashier"_s, u"cash-pw"_s);
    struct Case
    {
        const char* name;
        RpcClient* station;
        OleVariant lines;
        QString message; // part of the answer; empty: stored
        qint64 moved;    // goods[0] off 001/01 after the call
    };
    // Built once and used by the first two cases, so the second call sends the same line with the
    // same key 830101. A fresh call with another key would be a new order.
    const OleVariant first = transferLines(830101, 3);
    const Case cases[] = {
        {"the cashier's order between his group's shops", cashier.get(), first, {}, -3},
        {"the same order again", cashier.get(), first, u"该单据已保存"_s, -3},
        {"a line of a closed month", nullptr, transferLines(830102, 2, u"002"_s, u"200001"_s),
         u"已经月结"_s, -3},
        {"into a shop outside the cashier's group", cashier.get(),
         transferLines(830103, 2, u"777"_s), u"您不能对其它店数据进行操作!"_s, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int errors = -1;
        QString message;
        // The stock rows are read again for each case and would move 3 more each time. The figures
        // staying at -3 and 3 therefore shows that a repeat or a refusal did not apply them.
        TAttemperRuleClient(c.station).Save(c.lines, transferStock(3, 3), OleVariant(), errors,
                                            message);
        // A repeat is no error: the count is 0 and the message tells that the document is stored
        // already. An error count is expected for the two refusals alone.
        EXPECT_EQ(errors == 0, c.message.isEmpty() || c.message == u"该单据已保存"_s)
            << message.toStdString();
        // An empty expected text is contained in whatever comes back, so this line checks nothing
        // more for the stored case.
        EXPECT_TRUE(message.contains(c.message)) << message.toStdString();
        EXPECT_EQ(figure(u"F_ATTEMPER"_s, goods[0], u"001"_s, u"01"_s), Currency(c.moved));
        EXPECT_EQ(figure(u"F_ATTEMPER"_s, goods[0], u"002"_s, u"02"_s), Currency(-c.moved));
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ATTEMPER"_s), 1);
}

// The query windows' deletes: a take-out line of 3 gives its row 3 back and goes, in one
// call; a transfer line gives the source its amount back and takes it off the target, whose
// row is made again when it has gone.
TEST_P(StockRulesTest, TheQueriesDeleteALineWithItsStockMovement)
{
    if (IsSkipped())
        return;
    const auto [errors, message] =
        saveSheet(u"TAKEOUTDETAIL"_s,
                  changeSet({{u"T_TAKEOUTDETAIL"_s,
                              voucherLines(u"TAKEOUTDETAIL"_s, u"C1"_s, {{goods[0], 3}}, 810001)},
                             {u"T_STORAGE"_s, stockEdit(nullptr, u"001"_s, {},
                                                        {{goods[0], u"01"_s, u"F_OUT"_s, 3}})}}));
    ASSERT_EQ(errors, 0) << message.toStdString();
    // An empty answer means the line is gone. A refusal comes back as text, as the closed-month
    // line below shows.
    EXPECT_EQ(StockQuery::DeleteVoucherLine(u"TAKEOUTDETAIL"_s, 810001, goods[0], u"01"_s, u"001"_s,
                                            month, false),
              QString());
    EXPECT_EQ(figure(u"F_OUT"_s, goods[0], u"001"_s, u"01"_s), Currency());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TAKEOUTDETAIL WHERE F_AUTOID = 810001"_s), 0);
    // A line of a closed month is history: the server keeps it whatever the station sends.
    exec(u"INSERT INTO T_STOCKINDETAIL (F_AUTOID, F_ID, F_MONTH, F_GOODSID, F_AMOUNT, F_SHOPID, "
         u"F_DEPOTID, F_USERNAME) VALUES (810009, 'R0', '200001', ?, ?, '001', '01', 'admin')"_s,
         {goods[0], money(2)});
    // The month passed in is the open one, while the stored line says 200001. The refusal
    // therefore has to rest on the stored line's month and not on the argument.
    EXPECT_NE(StockQuery::DeleteVoucherLine(u"STOCKINDETAIL"_s, 810009, goods[0], u"01"_s, u"001"_s,
                                            month, false)
                  .indexOf(u"已经月结"_s),
              -1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_STOCKINDETAIL WHERE F_AUTOID = 810009"_s), 1);

    int saved = -1;
    QString answer;
    TAttemperRuleClient().Save(transferLines(830201, 6), transferStock(6, 6), OleVariant(), saved,
                               answer);
    ASSERT_EQ(saved, 0) << answer.toStdString();
    // The target's row is removed together with the 6 it had received. The deletion of the
    // transfer then finds no row to lower and has to make one.
    exec(u"DELETE FROM T_STORAGE WHERE F_AUTOID = 900002"_s);
    EXPECT_EQ(StockQuery::DeleteTransferLine(830201, month, false), QString());
    EXPECT_EQ(figure(u"F_ATTEMPER"_s, goods[0], u"001"_s, u"01"_s), Currency());
    // The new row starts from zero and takes the reversal, 0 - 6 = -6. The source row still
    // existed and goes from -6 back to 0.
    EXPECT_EQ(figure(u"F_ATTEMPER"_s, goods[0], u"002"_s, u"02"_s), Currency(-6));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ATTEMPER"_s), 0);
}

// The month-end of one shop over the server: the next month opens with the server's
// closing figures, and the shop is then at that month.
TEST_P(StockRulesTest, TheMonthEndClosesTheShopsMonthIntoTheNext)
{
    if (IsSkipped())
        return;
    // Gives the month something to close: 10 + 5 in - 3 out - 1 adjusted + 2 transferred = 13, the
    // opening figure expected for the next month.
    exec(u"UPDATE T_STORAGE SET F_IN = ?, F_OUT = ?, F_ADJUST = ?, F_ATTEMPER = ? WHERE F_AUTOID "
         u"= 900001"_s,
         {money(5), money(3), money(-1), money(2)});
    const QString sent = StockQuery::FollowingMonth(month);
    ASSERT_FALSE(sent.isEmpty()) << month.toStdString();
    // This has to be read before the month is closed. Its rows belong to the old month, and the
    // late checkout further down sends them unchanged.
    const OleVariant staleSale =
        stockEdit(nullptr, u"001"_s, {}, {{goods[0], u"01"_s, u"F_OUT"_s, 1}});
    const StockQuery::TCloseAnswer first = StockQuery::CloseMonthForShop(u"001"_s, sent, false);
    EXPECT_TRUE(first.saved) << first.message.toStdString();
    // The key of the shop's financial month is the month followed by the shop, so 001 is appended
    // to the month that was sent.
    EXPECT_EQ(stored(u"SELECT F_ID FROM T_MONTHFINANCIAL WHERE F_ISCURMONTH = 1 AND F_SHOPID = "
                     u"'001'"_s),
              sent + u"001"_s);
    QSqlQuery opening = store().exec(u"SELECT F_INITIAL FROM T_STORAGE WHERE F_MONTH = ? AND "
                                     u"F_GOODSID = ? AND F_SHOPID = '001' AND F_DEPOTID = '01'"_s,
                                     {sent, goods[0]});
    ASSERT_TRUE(opening.next());
    EXPECT_EQ(store().driver().readMoney(opening.value(0)), Currency(13));
    // Ends the SELECT before the next writes. An unfinished query can hold a read lock on SQLite
    // and get in the way of the server's own connection.
    opening.finish();
    // A checkout whose station read the stock before the month-end saves its take-out after
    // it: the sale lands in the open month, where the books now are.
    exec(u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_SHOPID) VALUES ('K901', ?, '001')"_s,
         {QDateTime::currentDateTime()});
    // The line carries the checkout's id K901, which marks it as that checkout's take-out. The
    // server has to move the sale from the month it was sent with to the shop's open one.
    const auto [errors, answer] =
        saveSheet(u"TAKEOUTDETAIL"_s,
                  changeSet({{u"T_TAKEOUTDETAIL"_s,
                              voucherLines(u"TAKEOUTDETAIL"_s, u"K901"_s, {{goods[0], 1}}, 820101)},
                             {u"T_STORAGE"_s, staleSale}}));
    EXPECT_EQ(errors, 0) << answer.toStdString();
    QSqlQuery sold = store().exec(u"SELECT F_OUT FROM T_STORAGE WHERE F_MONTH = ? AND F_GOODSID = "
                                  u"? AND F_SHOPID = '001' AND F_DEPOTID = '01'"_s,
                                  {sent, goods[0]});
    ASSERT_TRUE(sold.next());
    EXPECT_EQ(store().driver().readMoney(sold.value(0)), Currency(1));
    sold.finish();
    // figure() still looks at the closed month. Its F_OUT stays at the 3 set above, so the late
    // sale was not counted in both months.
    EXPECT_EQ(figure(u"F_OUT"_s, goods[0], u"001"_s, u"01"_s), Currency(3));
    // Closing into the same month again is reported as already done. With the last argument set
    // the call is still not saved, and a message has to say why.
    const StockQuery::TCloseAnswer again = StockQuery::CloseMonthForShop(u"001"_s, sent, false);
    EXPECT_TRUE(again.closedAlready);
    const StockQuery::TCloseAnswer forced = StockQuery::CloseMonthForShop(u"001"_s, sent, true);
    EXPECT_FALSE(forced.saved);
    EXPECT_FALSE(forced.message.isEmpty());
}

// The transfer editor's save: 6 from 001/01 to 001/03, whose row it makes with zeros; the
// same depot of the same shop refused; a repeat of a stored transfer moves nothing again;
// two stations transferring from 01 at once, each from its own copy, both count.
TEST_P(StockRulesTest, TheTransferEditorMovesBothDepotsInOneCall)
{
    if (IsSkipped())
        return;
    exec(u"INSERT INTO T_DEPOT (F_ID, F_NAME, F_ORDERINDEX, F_AVAILABLE, F_SHOPID) VALUES "
         u"('03', '后仓', 2, 1, '001')"_s);
    // Unit 1 stands for one base item at price 5, so the 6 units entered below come to a stock
    // movement of 6.
    const TStockUnits units = {{1, {goods[0], Currency(1), Currency(5)}}};
    // Loads both data sets as one editor would and adds a single line. Shops and depots are not
    // filled in here; they are given in the header passed to the save.
    const auto station = [&](RpcClient* connection, TClientDataSet& lines, TClientDataSet& stock) {
        openOn(lines, TAttemperRuleClient(connection).GetByAutoID(-1));
        openOn(stock, TStorageRuleClient(connection).GetByMonthAndShopID(month, u"001"_s, {}));
        lines.Append();
        // A new line starts with a negative placeholder key. The key source passed to the save
        // supplies the real one, and it stays on the line for a repeat.
        lines.FieldByName(u"F_AUTOID")->SetAsInteger(-10000);
        lines.FieldByName(u"F_MONTH")->SetAsString(month);
        lines.FieldByName(u"F_USERNAME")->SetAsString(u"admin"_s);
        lines.FieldByName(u"F_GOODSID")->SetAsString(goods[0]);
        lines.FieldByName(u"F_GOODUNITAUTOID")->SetAsInteger(1);
        lines.FieldByName(u"F_GOODUNITPRICE")->SetAsCurrency(Currency(5));
        lines.FieldByName(u"F_UNITAMOUNT")->SetAsCurrency(Currency(6));
        lines.Post();
    };
    TTransferHeader header;
    header.date = TDateTime::fromDate(QDate::currentDate());
    // The first header names depot 01 as both source and target, which is the case to be refused
    // before depotTo is changed to 03.
    header.shopFrom = header.shopTo = u"001"_s;
    header.depotFrom = header.depotFromText = u"01"_s;
    header.depotTo = header.depotToText = u"01"_s;
    header.sn = u"T00001"_s;
    TClientDataSet lines, stock;
    station(nullptr, lines, stock);
    TStockMovement movement(stock, month, u"001"_s);
    // The same lines and movement are used again right after this refusal, so a refused save must
    // leave both in a state that can still be stored.
    EXPECT_EQ(TTransferSave::Save(lines, movement, header, units, ServerStockKeys()).message,
              u"不能对同一商店的同一仓库进行调拨！"_s);
    header.depotTo = header.depotToText = u"03"_s;
    const TStockSaveAnswer saved =
        TTransferSave::Save(lines, movement, header, units, ServerStockKeys());
    ASSERT_EQ(saved.outcome, TStockSaveOutcome::Saved) << saved.message.toStdString();
    EXPECT_EQ(figure(u"F_ATTEMPER"_s, goods[0], u"001"_s, u"01"_s), Currency(-6));
    EXPECT_EQ(figure(u"F_ATTEMPER"_s, goods[0], u"001"_s, u"03"_s), Currency(6));
    // Shop 001 had no row of this item in depot 03. Zero and not -999 shows that the row now
    // exists and opens empty.
    EXPECT_EQ(figure(u"F_INITIAL"_s, goods[0], u"001"_s, u"03"_s), Currency());
    // The answer was lost: the same lines, keys and voucher number go again.
    const TStockSaveAnswer again =
        TTransferSave::Save(lines, movement, header, units, ServerStockKeys());
    EXPECT_EQ(again.message, u"该单据已保存"_s);
    EXPECT_EQ(figure(u"F_ATTEMPER"_s, goods[0], u"001"_s, u"01"_s), Currency(-6));

    // Two stations, each with the stock it read before either saved.
    auto second = server->openClient();
    TClientDataSet lines1, stock1, lines2, stock2;
    station(nullptr, lines1, stock1);
    station(second.get(), lines2, stock2);
    TStockMovement m1(stock1, month, u"001"_s), m2(stock2, month, u"001"_s);
    // Both stations send the number T00002 and both must be stored, so the number alone does not
    // make a save a repeat; each takes a line key of its own.
    header.sn = u"T00002"_s;
    std::thread other([&] {
        // The two callbacks send the key request and the save over the second client. The main
        // thread leaves them at their defaults, so the two saves run over separate connections.
        const TStockSaveAnswer a = TTransferSave::Save(
            lines2, m2, header, units,
            [&](int aTable, int aCount) {
                return TAutoIDRuleClient(second.get()).GetNewAutoID(aTable, aCount);
            },
            [&](const OleVariant& d, const OleVariant& s, const OleVariant& j, int& e, QString& m) {
                TAttemperRuleClient(second.get()).Save(d, s, j, e, m);
            });
        // An expectation is used inside the thread because an assertion would only leave this
        // lambda and not stop the test.
        EXPECT_EQ(a.outcome, TStockSaveOutcome::Saved) << a.message.toStdString();
    });
    const TStockSaveAnswer a = TTransferSave::Save(lines1, m1, header, units, ServerStockKeys());
    other.join();
    EXPECT_EQ(a.outcome, TStockSaveOutcome::Saved) << a.message.toStdString();
    // The first transfer of 6 and the two parallel ones add up: 3 x 6 = 18 off depot 01 and onto
    // 03. One lost update would leave 12.
    EXPECT_EQ(figure(u"F_ATTEMPER"_s, goods[0], u"001"_s, u"01"_s), Currency(-18));
    EXPECT_EQ(figure(u"F_ATTEMPER"_s, goods[0], u"001"_s, u"03"_s), Currency(18));
}

// Takes the read and the deletion together: which shops a quoted list brings back, and which of
// the listed rows may be removed. The seeded rows give 3 for both shops and 1 for shop 002.
TEST_P(StockRulesTest, TheStockQueryReadsEveryListedShopAndDeletesOnlyTheOpenMonthsRows)
{
    if (IsSkipped())
        return;
    TStorageRuleClient proxy;
    const OleVariant both = proxy.GetVByBetweenMonth(month, month, u"'001','002'"_s, {});
    EXPECT_EQ(rowsOf(both), 3);
    EXPECT_EQ(column(both, u"F_Storage"_s).size(), 3);
    EXPECT_EQ(rowsOf(proxy.GetVByBetweenMonth(month, month, u"'002'"_s, {})), 1);
    // The shop list has to be made of quoted ids alone. The extra condition would select further
    // rows, so the read throws instead of running it.
    EXPECT_THROW(proxy.GetVByBetweenMonth(month, month, u"'001') OR ('1'='1"_s, {}), EKivException);

    stockRow(900009, goods[1], u"002"_s, u"02"_s, 1, u"200001"_s);
    QString message;
    // Row 900009 lies in month 200001, which is not the open one. That is enough for a refusal,
    // although no voucher names the row.
    EXPECT_FALSE(proxy.DeleteByAutoID(900009, true, message));
    EXPECT_FALSE(message.isEmpty());
    // A row its month's voucher lines moved would leave them without their stock.
    exec(u"INSERT INTO T_STOCKINDETAIL (F_AUTOID, F_ID, F_MONTH, F_GOODSID, F_AMOUNT, F_SHOPID, "
         u"F_DEPOTID) VALUES (870001, 'R1', ?, ?, ?, '001', '01')"_s,
         {month, goods[0], money(2)});
    EXPECT_FALSE(proxy.DeleteByAutoID(900001, false, message));
    EXPECT_EQ(message, u"库存已有出入库记录, 不能删除"_s);
    // Row 900003 is of the open month and no voucher line names its item, so it can go. With the
    // flag set, the deletion also leaves one entry in T_DATAUPLOADLOG under the row's key.
    EXPECT_TRUE(proxy.DeleteByAutoID(900003, true, message)) << message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_STORAGE WHERE F_AUTOID = 900003"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE F_TABLENAME = 'T_STORAGE' AND "
                    u"F_KEYID = '900003'"_s),
              1);
}

// The stock query's rows by month, shop, depot and item, each with its item's, depot's and
// shop's names as the tables hold them (none for a key they lack) and what is left of its
// figures; an item's name longer than its field widens the field.
TEST_P(StockRulesTest, TheStockQueryNamesEachRowAndSumsWhatIsLeft)
{
    if (IsSkipped())
        return;
    // Row 900003 opens with 7, so what is left is 7 + 3 - 1 - 2 + 1 = 8, the figure expected
    // below. The other rows have no movements and show their opening amounts.
    exec(u"UPDATE T_STORAGE SET F_IN = ?, F_OUT = ?, F_ADJUST = ?, F_ATTEMPER = ? WHERE "
         u"F_AUTOID = 900003"_s,
         {money(3), money(1), money(-2), money(1)});
    // One row names an item and the next a depot that the master tables do not hold. Both must
    // still be listed, which an inner join on those tables would prevent.
    stockRow(900010, u"NO-SUCH"_s, u"001"_s, u"01"_s, 2);
    stockRow(900011, goods[1], u"001"_s, u"ZZ"_s, 5);
    const QString longName = QString(60, QChar(u'长'));
    const bool sqlite = store().driver().qtDriverName() == u"QSQLITE"_s;
    if (sqlite) // stored before values were checked; a server of the other kind refuses it
        exec(u"UPDATE T_GOODS SET F_NAME = ? WHERE F_ID = ?"_s, {longName, goods[1]});

    TClientDataSet rows;
    openOn(rows, TStorageRuleClient().GetVByBetweenMonth(month, month, u"'001','002'"_s, {}));
    struct Row
    {
        int id;
        QString shop, depot, goods;
        Currency left;
    };
    // The names are not written here. They are looked up in the tables row by row below, so the
    // test does not depend on the wording of the demo data.
    std::vector<Row> expected = {{900001, u"001"_s, u"01"_s, goods[0], Currency(10)},
                                 {900003, u"001"_s, u"01"_s, goods[1], Currency(8)},
                                 {900010, u"001"_s, u"01"_s, u"NO-SUCH"_s, Currency(2)},
                                 {900011, u"001"_s, u"ZZ"_s, goods[1], Currency(5)},
                                 {900002, u"002"_s, u"02"_s, goods[0], Currency(4)}};
    // Item ids come from the demo store, so where NO-SUCH falls among them is not fixed. The
    // expected rows are sorted by the same shop, depot and item order that the answer has to
    // follow.
    std::ranges::sort(expected, [](const Row& a, const Row& b) {
        return std::tie(a.shop, a.depot, a.goods) < std::tie(b.shop, b.depot, b.goods);
    });
    ASSERT_EQ(rows.RecordCount(), int(expected.size()));
    const auto text = [&](QStringView f) { return rows.FieldByName(f)->AsString(); };
    rows.First();
    for (const Row& row : expected) {
        SCOPED_TRACE(row.id);
        // The rows are compared position by position, so this checks the order of the answer as
        // well as its content.
        EXPECT_EQ(rows.FieldByName(u"F_AUTOID")->AsInteger(), row.id);
        EXPECT_EQ(rows.FieldByName(u"F_Storage")->AsCurrency(), row.left);
        EXPECT_EQ(rows.FieldByName(u"F_AMOUNT")->AsCurrency(), row.left);
        EXPECT_EQ(text(u"F_GOODSNAME"),
                  row.goods == u"NO-SUCH"_s
                      ? QString()
                      : stored(u"SELECT F_NAME FROM T_GOODS WHERE F_ID = ?"_s, {row.goods}));
        // An unknown item has no price at all. NULL is expected here, which a report can tell from
        // a price of zero.
        EXPECT_EQ(rows.FieldByName(u"F_PRICE")->IsNull(), row.goods == u"NO-SUCH"_s);
        EXPECT_EQ(text(u"F_DEPOTNAME"),
                  row.depot == u"ZZ"_s
                      ? QString()
                      : stored(u"SELECT F_NAME FROM T_DEPOT WHERE F_ID = ?"_s, {row.depot}));
        EXPECT_EQ(text(u"F_SHOPNAME"),
                  stored(u"SELECT F_NAME FROM T_SHOP WHERE F_ID = ?"_s, {row.shop}));
        rows.Next();
    }
    if (sqlite) {
        // The name of 60 characters was stored directly above. The packet has to describe a field
        // of at least 120, or the name would not fit into it.
        EXPECT_GE(rows.FieldByName(u"F_GOODSNAME")->Size(), 120);
    }
    // One depot of one shop.
    openOn(rows, TStorageRuleClient().GetVByBetweenMonth(month, month, u"'001'"_s, u"ZZ"_s));
    ASSERT_EQ(rows.RecordCount(), 1);
    EXPECT_EQ(rows.FieldByName(u"F_AUTOID")->AsInteger(), 900011);
}

// The comparison report: per item and depot, each movement of the earlier month beside the
// later one's, and the two months named.
TEST_P(StockRulesTest, TheMonthAnalysisSetsTwoMonthsSideBySide)
{
    if (IsSkipped())
        return;
    // All four movements are set, two of them negative, so a column swapped with another or read
    // without its sign shows up in the comparison below.
    exec(u"UPDATE T_STORAGE SET F_IN = ?, F_OUT = ?, F_ADJUST = ?, F_ATTEMPER = ? WHERE "
         u"F_AUTOID = 900001"_s,
         {money(6), money(2), money(-1), money(-3)});
    // The next month sells 4 and takes 2.5 in.
    exec(u"INSERT INTO T_STORAGE (F_AUTOID, F_GOODSID, F_SHOPID, F_DEPOTID, F_MONTH, F_INITIAL, "
         u"F_IN, F_OUT, F_ADJUST, F_ATTEMPER) VALUES (900010, ?, '001', '01', 'ZZ', ?, ?, ?, ?, "
         u"?)"_s,
         {goods[0], money(10), store().driver().moneyValue(Currency::fromString(u"2.5"_s)),
          money(4), money(0), money(0)});
    // The store may name months as 2024-05 or as 202405. The following month has to be written in
    // the same form, or the report would find no rows for it.
    const bool dashed = month.contains(u'-');
    // Taking the first four and last two characters drops a dash: 2024-05 and 202405 both give
    // 20240501. One month is added to that date, so December also rolls into the next year.
    const QString next = QDate::fromString(month.left(4) + month.right(2) + u"01"_s, u"yyyyMMdd"_s)
                             .addMonths(1)
                             .toString(dashed ? u"yyyy-MM"_s : u"yyyyMM"_s);
    // The row was inserted under the placeholder month ZZ and gets its real month here, once that
    // has been worked out.
    exec(u"UPDATE T_STORAGE SET F_MONTH = ? WHERE F_AUTOID = 900010"_s, {next});
    const OleVariant rows =
        TStorageRuleClient().GetVStorageMonthAnalysis(month, next, u"01"_s, u"001"_s);
    // goods[1] has a row in the earlier month alone and is still counted, so an item does not need
    // stock in both months to be in the report.
    ASSERT_EQ(rowsOf(rows), 2);
    const QStringList items = column(rows, u"F_GOODSID"_s);
    const int row = int(items.indexOf(goods[0]));
    // indexOf gives -1 when the item is missing. The check stops the test there, before that value
    // is used as a row number.
    ASSERT_GE(row, 0);
    for (const auto& [name, expected] :
         {std::pair{u"F_IN"_s, u"6"_s}, std::pair{u"F_IN2"_s, u"2.5"_s},
          std::pair{u"F_OUT"_s, u"2"_s}, std::pair{u"F_OUT2"_s, u"4"_s},
          std::pair{u"F_ADJUST"_s, u"-1"_s}, std::pair{u"F_ADJUST2"_s, u"0"_s},
          std::pair{u"F_ATTEMPER"_s, u"-3"_s}, std::pair{u"F_ATTEMPER2"_s, u"0"_s}})
        EXPECT_EQ(Currency::fromString(column(rows, name).value(row)),
                  Currency::fromString(expected))
            << name.toStdString();
    EXPECT_EQ(column(rows, u"F_MONTH"_s).value(row), month);
    EXPECT_EQ(column(rows, u"F_MONTH2"_s).value(row), next);
    EXPECT_EQ(column(rows, u"F_SHOPID"_s).value(row), u"001"_s);
    EXPECT_FALSE(column(rows, u"F_GOODSNAME"_s).value(row).isEmpty());
    // Another shop's rows are a read of one shop outside the user's group or none at all:
    // nothing of shop 001 comes back for shop 002.
    EXPECT_EQ(rowsOf(TStorageRuleClient().GetVStorageMonthAnalysis(month, next, u"01"_s, u"002"_s)),
              0);
}

// Calls MonthStock directly on the store, without a server call, to check the carry-over when the
// new month already holds a row for the same item and depot.
TEST_P(StockRulesTest, TheMonthEndOpensTheNextMonthAndKeepsWhatMovedInIt)
{
    if (IsSkipped())
        return;
    const QString next = u"209912"_s;
    // Row 900001 is moved to a month of its own, so it is the one row of shop 001 to carry. It
    // closes with 10 + 5 = 15.
    exec(u"UPDATE T_STORAGE SET F_MONTH = '209911', F_IN = ? WHERE F_AUTOID = 900001"_s,
         {money(5)});
    // Sold already in the new month before the old one closed.
    exec(u"INSERT INTO T_STORAGE (F_AUTOID, F_GOODSID, F_SHOPID, F_DEPOTID, F_MONTH, F_INITIAL, "
         u"F_IN, F_OUT, F_ADJUST, F_ATTEMPER) VALUES (900011, ?, '001', '01', ?, ?, ?, ?, ?, ?)"_s,
         {goods[0], next, money(0), money(0), money(2), money(0), money(0)});
    // The carry-over runs inside a transaction that the caller opens and commits; the rows are
    // read back after the commit.
    StoreTransaction t(store());
    EXPECT_EQ(MonthStock::carryForward(store(), u"001"_s, u"209911"_s, next), 1);
    t.commit();
    QSqlQuery q = store().exec(u"SELECT F_INITIAL, F_OUT FROM T_STORAGE WHERE F_AUTOID = 900011"_s);
    ASSERT_TRUE(q.next());
    // The opening figure is replaced, 0 becoming 15, while the 2 already sold in the new month
    // stay. A carry-over that made the row anew would lose them.
    EXPECT_EQ(store().driver().readMoney(q.value(0)), Currency(15));
    EXPECT_EQ(store().driver().readMoney(q.value(1)), Currency(2));
}

TEST_P(StockRulesTest, SuppliersAndDepotsOfTheListedShops)
{
    if (IsSkipped())
        return;
    TSupplierRuleClient suppliers;
    TClientDataSet ds;
    openOn(ds, suppliers.GetByAutoID(-1));
    EXPECT_EQ(ds.RecordCount(), 0);
    ds.Append();
    ds.FieldByName(u"F_AUTOID")->SetValue(OleVariant(77));
    ds.FieldByName(u"F_NAME")->SetValue(OleVariant(u"供货商甲"_s));
    ds.FieldByName(u"F_SHOPID")->SetValue(OleVariant(u"001"_s));
    ds.FieldByName(u"F_ISSTOP")->SetValue(OleVariant(0));
    ds.Post();
    int errors = -1;
    QString message;
    suppliers.Save(ds.Delta(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    // The list form with quotes and, on the next line, a single bare id are both accepted by this
    // read.
    EXPECT_EQ(rowsOf(suppliers.GetVAllByShopID(u"'001','002'"_s)), 1);
    EXPECT_EQ(rowsOf(suppliers.GetVAllByShopID(u"002"_s)), 0);
    EXPECT_TRUE(suppliers.DeleteByID(77, message)) << message.toStdString();
    // The supplier is gone after the first call, so deleting the same key again has to answer
    // false.
    EXPECT_FALSE(suppliers.DeleteByID(77, message));

    EXPECT_EQ(column(TDepotRuleClient().GetAllByShopID(u"'002'"_s), u"F_ID"_s),
              QStringList{u"02"_s});
    EXPECT_EQ(rowsOf(TDepotRuleClient().GetAllByShopID(u"'001','002'"_s)), 2);
    // The depot window edits every depot with its order and flag.
    TClientDataSet depots;
    openOn(depots, TDepotRuleClient().GetAll());
    // Locate puts the cursor on depot 02, which SetUp added with order 1 and the available flag
    // set. The two checks read those values back.
    ASSERT_TRUE(depots.Locate(u"F_ID"_s, OleVariant(u"02"_s)));
    EXPECT_EQ(depots.FieldByName(u"F_ORDERINDEX")->AsInteger(), 1);
    EXPECT_EQ(depots.FieldByName(u"F_AVAILABLE")->AsInteger(), 1);
}

// A supplier named on stock-in lines stays, whether DeleteByID or a Save removes him; each
// change asks its own right (131 a new supplier, 132 a changed one, 133 a removed one),
// whatever the window let its user do. The browse read names the supplier's shop.
TEST_P(StockRulesTest, ASupplierOnAVoucherStaysAndEachChangeAsksItsRight)
{
    if (IsSkipped())
        return;
    // Writes the supplier with plain SQL, past the server's right checks, so a case starts with
    // its row in place whatever its user may do.
    const auto addSupplier = [this](int aAutoID) {
        exec(u"INSERT INTO T_SUPPLIER (F_AUTOID, F_NAME, F_LINKMAN, F_SHOPID, F_ISSTOP) VALUES "
             u"(?, ?, '王', '001', 0)"_s,
             {QVariant(aAutoID), QVariant(u"供应商"_s + QString::number(aAutoID))});
    };
    addSupplier(81);
    // This one line names supplier 81 and is the reason why he cannot be removed. The suppliers of
    // the cases below have no such line.
    exec(u"INSERT INTO T_STOCKINDETAIL (F_AUTOID, F_ID, F_MONTH, F_DATE, F_GOODSID, F_AMOUNT, "
         u"F_PRICE, F_USERNAME, F_SHOPID, F_DEPOTID, F_SUPPLIERID) VALUES (880001, 'RK-1', ?, ?, "
         u"?, ?, ?, 'admin', '001', '01', 81)"_s,
         {month, QDateTime::currentDateTime(), goods[0], money(1), money(5)});
    const QString kept = u"供应商已有入库记录, 不能删除, 请改为停用"_s;
    TSupplierRuleClient admin;
    QString message;
    EXPECT_FALSE(admin.DeleteByID(81, message));
    EXPECT_EQ(message, kept);
    TClientDataSet one;
    openOn(one, admin.GetByAutoID(81));
    ASSERT_EQ(one.RecordCount(), 1);
    EXPECT_EQ(one.FieldByName(u"F_LINKMAN")->AsString(), u"王"_s);
    // Deletes the row in the station's copy only. The delta then carries the removal to Save,
    // which must apply the same rule as DeleteByID.
    one.Delete();
    EXPECT_TRUE(
        saveAnswer([&](int& e, QString& m) { admin.Save(one.Delta(), e, m); }).contains(kept));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SUPPLIER WHERE F_AUTOID = 81"_s), 1);
    TClientDataSet listed;
    openOn(listed, admin.GetVAllByShopID(u"'001'"_s));
    ASSERT_TRUE(listed.Locate(u"F_AUTOID"_s, OleVariant(81)));
    EXPECT_EQ(listed.FieldByName(u"F_SHOPNAME")->AsString(),
              stored(u"SELECT F_NAME FROM T_SHOP WHERE F_ID = '001'"_s));

    // A removal can reach the server in two ways, by a delta and by DeleteByID. They are separate
    // values because both have to ask for right 133.
    enum class Op
    {
        Insert,
        Modify,
        RemoveBySave,
        DeleteByID
    };
    const QString refused = u"您没有此操作的权限!"_s;
    const struct
    {
        const char* what;
        std::initializer_list<int> rights;
        Op op;
        bool allowed;
    } cases[] = {
        {"131 adds", {131}, Op::Insert, true},
        {"131 alone does not change", {131}, Op::Modify, false},
        {"132 changes", {132}, Op::Modify, true},
        {"132 alone does not add", {132}, Op::Insert, false},
        {"132 alone does not remove", {132}, Op::RemoveBySave, false},
        {"133 removes", {133}, Op::DeleteByID, true},
        {"133 removes by a save", {133}, Op::RemoveBySave, true},
        {"the old 130 alone deletes nothing", {130}, Op::DeleteByID, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case works on a supplier of its own, 901 for the first and 902 for the second, so a
        // removal in one case cannot affect the next.
        const int key = 900 + ++n;
        addSupplier(key);
        // A new user is made for each case with just the listed rights, so a right granted earlier
        // cannot let a later case pass.
        auto station = userWithOnlyRights(*server, u"supplier"_s + QString::number(n), c.rights);
        TSupplierRuleClient proxy(station.get());
        TClientDataSet ds;
        QString answer;
        if (c.op == Op::DeleteByID) {
            // A missing right may come back as an exception or as false with a message. Both end
            // up in the same text, so the check after the branches need not know which it was.
            try {
                answer = proxy.DeleteByID(key, message) ? u"ok"_s : message;
            } catch (const Exception& e) {
                answer = e.message();
            }
        } else {
            // The rows are read as admin and only the save goes through the limited user. The
            // outcome then depends on the right to change and not on a right to read.
            openOn(ds, admin.GetByAutoID(c.op == Op::Insert ? -1 : key));
            if (c.op == Op::Insert) {
                ds.Append();
                // The added supplier gets a key 500 higher, for example 1401 beside 901, so it
                // cannot collide with the row made for the case.
                ds.FieldByName(u"F_AUTOID")->SetAsInteger(key + 500);
                ds.FieldByName(u"F_NAME")->SetAsString(u"新"_s);
                ds.FieldByName(u"F_ISSTOP")->SetAsInteger(0);
                ds.Post();
            } else if (c.op == Op::Modify) {
                ds.Edit();
                ds.FieldByName(u"F_NAME")->SetAsString(u"改"_s);
                ds.Post();
            } else {
                ds.Delete();
            }
            answer = saveAnswer([&](int& e, QString& m) { proxy.Save(ds.Delta(), e, m); });
        }
        EXPECT_EQ(answer == u"ok"_s, c.allowed) << answer.toStdString();
        if (!c.allowed) {
            EXPECT_TRUE(answer.contains(refused)) << answer.toStdString();
        }
        const int stays = count(u"SELECT COUNT(*) FROM T_SUPPLIER WHERE F_AUTOID = ?"_s, {key});
        const bool removing = c.op == Op::RemoveBySave || c.op == Op::DeleteByID;
        // The row made for the case may disappear only when a removal was allowed. After an
        // insert, a change or a refusal it must still be there.
        EXPECT_EQ(stays, removing && c.allowed ? 0 : 1);
    }
}

// Sends two deltas in one change set, first with a table name that the item save does not accept
// and then with the right one.
TEST_P(StockRulesTest, TheItemEditorSavesItsTablesInOrderAndNothingElse)
{
    if (IsSkipped())
        return;
    TGoodsRuleClient proxy;
    TClientDataSet item;
    openOn(item, proxy.GetByID(goods[1]));
    ASSERT_EQ(item.RecordCount(), 1);
    item.Edit();
    item.FieldByName(u"F_NAME")->SetValue(OleVariant(u"改名商品"_s));
    item.Post();
    TClientDataSet times;
    openOn(times, proxy.GetGoodsTimeByGoodsID(goods[1]));
    times.Append();
    times.FieldByName(u"F_AUTOID")->SetValue(OleVariant(840001));
    times.FieldByName(u"F_GOODSID")->SetValue(OleVariant(goods[1]));
    times.FieldByName(u"F_STARPERIODTTIME")->SetValue(OleVariant(TDateTime::fromTime(QTime(9, 0))));
    times.FieldByName(u"F_ENDPERIODTIME")->SetValue(OleVariant(TDateTime::fromTime(QTime(18, 0))));
    times.FieldByName(u"F_TIMESPRICE")->SetValue(OleVariant(Currency(20)));
    times.Post();
    int errors = -1;
    QString message;
    const QStringList before = wholeStoreDump(store());
    // The set holds a valid T_GOODS part before the foreign T_USER part. The unchanged dump shows
    // that the valid part was not stored on its own.
    proxy.Save(changeSet({{u"T_GOODS"_s, item.Delta()}, {u"T_USER"_s, times.Delta()}}), errors,
               message);
    EXPECT_NE(errors, 0);
    EXPECT_EQ(wholeStoreDump(store()), before);
    // The same deltas go again under the right name. The refused attempt must therefore have left
    // the pending changes in both data sets.
    proxy.Save(changeSet({{u"T_GOODS"_s, item.Delta()}, {u"T_GOODSTIME"_s, times.Delta()}}), errors,
               message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(stored(u"SELECT F_NAME FROM T_GOODS WHERE F_ID = ?"_s, {goods[1]}), u"改名商品"_s);
    EXPECT_EQ(rowsOf(proxy.GetGoodsTimeByGoodsID(goods[1])), 1);

    // The area window names its items in a quoted list, never SQL.
    EXPECT_TRUE(proxy.SetGoodsArea(u"'%1','%2'"_s.arg(goods[0], goods[1]), u"01,02"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GOODSAREA WHERE F_AREA = '01,02'"_s), 2);
    // The first item in this list exists, so a check of that item alone would let the text
    // through. The call answers false, and no row with area 03 is written.
    EXPECT_FALSE(proxy.SetGoodsArea(u"'%1') or ('1'='1"_s.arg(goods[0]), u"03"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GOODSAREA WHERE F_AREA = '03'"_s), 0);
}

TEST_P(StockRulesTest, AnItemThatABillOrTheStockNamesStays)
{
    if (IsSkipped())
        return;
    TGoodsRuleClient proxy;
    QString message;
    // In stock.
    EXPECT_FALSE(proxy.DeleteByID(goods[0], message));
    EXPECT_FALSE(message.isEmpty());
    // The lowest and the highest id among the goods kept out of stock are taken, to get two
    // different ones. One will be billed and the other deleted.
    const QString service = stored(
        u"SELECT MIN(g.F_ID) FROM T_GOODS g JOIN T_GOODSTYPE1 t ON t.F_ID = g.F_GOODSTYPE1ID "
        u"WHERE t.F_ISSTORAGE = 0"_s);
    const QString other = stored(
        u"SELECT MAX(g.F_ID) FROM T_GOODS g JOIN T_GOODSTYPE1 t ON t.F_ID = g.F_GOODSTYPE1ID "
        u"WHERE t.F_ISSTORAGE = 0"_s);
    // With a single such item both queries would give the same id, and the test would bill the
    // very item it wants to delete.
    ASSERT_NE(service, other);
    // Billed.
    bill(u"SB1"_s, QString());
    // One bill line naming the item is enough to keep it. Unlike the first item it has no stock,
    // so the refusal has to come from the bill.
    line(u"SC1"_s, u"SB1"_s, other, at(10, 0), QVariant());
    EXPECT_FALSE(proxy.DeleteByID(other, message));
    EXPECT_TRUE(message.contains(u"不能删除"_s)) << message.toStdString();
    EXPECT_TRUE(proxy.DeleteByID(service, message)) << message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GOODS WHERE F_ID = ?"_s, {service}), 0);
    // The item's shop links have to go along with it; otherwise shops would keep a link to an item
    // that no longer exists.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SHOPGOODS WHERE F_GOODSID = ?"_s, {service}), 0);
}

TEST_P(StockRulesTest, ASchemeStartsFromItsEmptyPacketAndSavesWithItsItems)
{
    if (IsSkipped())
        return;
    TGoodsRuleClient proxy;
    TClientDataSet scheme;
    // An id that no scheme has gives a packet with columns and no rows. The new scheme and, below,
    // its items are appended to such packets.
    openOn(scheme, proxy.GetGoodsScheme(u"001"_s, u"-99999"_s));
    EXPECT_EQ(scheme.RecordCount(), 0);
    scheme.Append();
    scheme.FieldByName(u"F_ID")->SetValue(OleVariant(u"S1"_s));
    scheme.FieldByName(u"F_SHOPID")->SetValue(OleVariant(u"001"_s));
    scheme.FieldByName(u"F_NAME")->SetValue(OleVariant(u"双人套餐"_s));
    scheme.FieldByName(u"F_PRICE")->SetValue(OleVariant(Currency(188)));
    scheme.Post();
    TClientDataSet items;
    openOn(items, proxy.GetSchemeDetail(u"001"_s, u"-99999"_s));
    EXPECT_EQ(items.RecordCount(), 0);
    for (int i = 0; i < 2; ++i) {
        items.Append();
        // The two lines get the keys 850001 and 850002 and take goods[0] and goods[1], tied to the
        // scheme by its id S1.
        items.FieldByName(u"F_AUTOID")->SetValue(OleVariant(850001 + i));
        items.FieldByName(u"F_SCHEMEID")->SetValue(OleVariant(u"S1"_s));
        items.FieldByName(u"F_GOODSID")->SetValue(OleVariant(goods[i]));
        items.FieldByName(u"F_AMOUNT")->SetValue(OleVariant(Currency(1)));
        items.Post();
    }
    QString message;
    // The scheme and its items go in one call. The result is the number of errors, so 0 means that
    // both were stored.
    EXPECT_EQ(proxy.SaveGoodsScheme(scheme.Delta(), items.Delta(), message), 0)
        << message.toStdString();
    // An empty scheme id asks for the items of all the shop's schemes; with one scheme stored that
    // is its two lines.
    EXPECT_EQ(rowsOf(proxy.GetSchemeDetail(u"001"_s, {})), 2);
    EXPECT_EQ(rowsOf(proxy.FindSchemeByGoodsId(goods[1])), 1);
    // Usable at any time until it has a window.
    EXPECT_TRUE(
        proxy.CheckSchemeInTime(u"S1"_s, TDateTime::fromDateTime(at(10, 0).toDateTime()), message));
    exec(u"INSERT INTO T_GOODSSCHEMEDATETIME (F_AUTOID, F_SHOPID, F_SCHEMEID, F_NAME, "
         u"F_STARTTIME, F_ENDTIME) VALUES (1, '001', 'S1', '午市', ?, ?)"_s,
         {QTime(11, 0), QTime(14, 0)});
    // The window runs from 11:00 to 14:00, so 10:00 is now refused although the same time passed
    // before the window existed. 12:00 lies inside and passes.
    EXPECT_FALSE(
        proxy.CheckSchemeInTime(u"S1"_s, TDateTime::fromDateTime(at(10, 0).toDateTime()), message));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE(
        proxy.CheckSchemeInTime(u"S1"_s, TDateTime::fromDateTime(at(12, 0).toDateTime()), message));
    // In use by its window: kept, with the reason.
    EXPECT_FALSE(proxy.DelGoodsScheme(u"S1"_s, message));
    EXPECT_FALSE(message.isEmpty());
    // The window has to be removed first; only then does the scheme's own deletion go through, and
    // its item lines disappear with it.
    EXPECT_TRUE(proxy.DelSchemeDateTime(u"S1"_s, message));
    EXPECT_TRUE(proxy.DelGoodsScheme(u"S1"_s, message)) << message.toStdString();
    EXPECT_EQ(rowsOf(proxy.GetSchemeDetail(u"001"_s, {})), 0);
}

// The voucher editor's save as the window runs it (StockVoucherSave over the movement rule),
// against the real server: its lines, the stock rows it loaded and the units of its items.
class StockVoucherDesk
{
public:
    StockVoucherDesk(const QString& aKind, const QString& aMonth, RpcClient* aConnection = nullptr)
        : kind(StockSheetKind(aKind)), month(aMonth), connection(aConnection)
    {
    }
    // Loads what the editor shows. A negative key opens an empty voucher, another key one stored
    // line. The steps build on each other: the units give unitMap, and the opened stock rows give
    // the movement.
    void open(int aAutoID = -1)
    {
        TStockInDetailRuleClient proxy(connection);
        lines.SetData(proxy.GetByAutoID(kind.kind, aAutoID));
        lines.Open();
        // A second copy of the lines as they were read, taken before the test edits anything. The
        // save gets both, so it can tell what a stored line moved before from what it should move
        // now.
        loaded.SetData(lines.Data());
        loaded.Open();
        stock.SetData(TStorageRuleClient(connection).GetByMonthAndShopID(month, u"001"_s, {}));
        stock.Open();
        units.SetData(TGoodsRuleClient(connection).GetVAllGoodUnit(u"001"_s, false));
        units.Open();
        unitMap = StockUnitsOf(units);
        movement = std::make_unique<TStockMovement>(stock, month, u"001"_s);
        // The flag is copied once at this point, so a test that wants the upload journal has to
        // set upload before it calls open().
        movement->upload = upload;
        header.date = TDateTime::fromDate(QDate::currentDate());
        header.depotID = header.depotText = u"01"_s;
        // A new voucher takes its number from the server here, before the first save, so a
        // repeated save carries the same number. A stored line keeps the one it has.
        header.sn = aAutoID < 0 ? TAutoIDRuleClient(connection).GetNewStringID(kind.numberTable, 1)
                                : lines.FieldByName(u"F_SNID")->AsString();
        // A new voucher gets one id made from its number, which its lines share. For a stored line
        // the header leaves the id empty.
        header.id = aAutoID < 0 ? u"D-"_s + header.sn : QString();
    }
    // A line as "InitNewVoucherLine" starts it and the unit picker fills it.
    void add(int aUnit, const QString& aUnitAmount)
    {
        lines.Append();
        // Placeholder keys count up from -10000, so two new lines get -10000 and -9999 and cannot
        // meet a positive stored key.
        lines.FieldByName(u"F_AUTOID")->SetAsInteger(nextLine++);
        lines.FieldByName(u"F_MONTH")->SetAsString(month);
        lines.FieldByName(u"F_DATE")->SetAsDateTime(header.date);
        lines.FieldByName(u"F_USERNAME")->SetAsString(u"admin"_s);
        lines.FieldByName(u"F_SHOPID")->SetAsString(u"001"_s);
        lines.FieldByName(u"F_DEPOTID")->SetAsString(header.depotID);
        // The amount of 1 and the price of 0 are starting values. The save works the base quantity
        // out from the unit: 2 of a unit with rate 12 are stored as 24.
        lines.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency(1));
        lines.FieldByName(u"F_PRICE")->SetAsCurrency(Currency());
        lines.FieldByName(u"F_GOODUNITAUTOID")->SetAsInteger(aUnit);
        // The item is taken from the unit, so a line cannot pair a unit with another item's id.
        // The unit has to be in the map that open() built.
        lines.FieldByName(u"F_GOODSID")->SetAsString(unitMap.value(aUnit).goodsID);
        lines.FieldByName(u"F_GOODUNITPRICE")->SetAsCurrency(unitMap.value(aUnit).price);
        // The amount comes as text so that a fraction such as 0.0001 reaches Currency exactly,
        // without passing through a floating-point number.
        lines.FieldByName(u"F_UNITAMOUNT")->SetAsCurrency(Currency::fromString(aUnitAmount));
        lines.Post();
    }
    // Changes the first line, which is the one line a desk opened by key holds. open() must have
    // run.
    void setAmount(const QString& aUnitAmount)
    {
        lines.First();
        lines.Edit();
        lines.FieldByName(u"F_UNITAMOUNT")->SetAsCurrency(Currency::fromString(aUnitAmount));
        lines.Post();
    }
    TStockSaveAnswer save()
    {
        ++attempts;
        return TStockVoucherSave::Save(
            lines, loaded, *movement, kind, header, unitMap, ServerStockKeys(),
            [this](const QString& k, const OleVariant& set, int& errors, QString& message) {
                // Counted before the call, so a save whose answer gets lost still counts as sent.
                // A value of 0 proves that the station stopped the voucher itself.
                ++sent;
                TStockInDetailRuleClient(connection).SaveByAllDelta(k, set, errors, message);
            });
    }

    // Held by reference, so the object that StockSheetKind returns has to outlive the desk.
    const TStockSheetKind& kind;
    QString month;
    RpcClient* connection;
    bool upload = false;
    TClientDataSet lines, loaded, stock, units;
    TStockUnits unitMap;
    std::unique_ptr<TStockMovement> movement;
    TStockVoucherHeader header;
    int nextLine = -10000;
    int attempts = 0;
    int sent = 0;
};

// Extends the stock fixture by a second depot in shop 001 and by units with different rates, which
// StockVoucherDesk needs to turn entered amounts into base quantities.
class StockVoucherSaveTest : public StockRulesTest
{
protected:
    void SetUp() override
    {
        StockRulesTest::SetUp();
        if (IsSkipped())
            return;
        exec(u"INSERT INTO T_DEPOT (F_ID, F_NAME, F_ORDERINDEX, F_AVAILABLE, F_SHOPID) VALUES "
             u"('03', '二仓', 2, 1, '001')"_s);
        // A box of twelve and a bottle of A, a bottle of B, half a pack of A.
        unit(701, goods[0], u"12"_s, u"60"_s);
        unit(702, goods[0], u"1"_s, u"5"_s);
        unit(703, goods[1], u"1"_s, u"8"_s);
        unit(704, goods[0], u"0.5"_s, u"3"_s);
    }
    // Rate and price are given as text because a rate may be a fraction, such as the 0.5 of unit
    // 704.
    void unit(int id, const QString& item, const QString& rate, const QString& price)
    {
        exec(u"INSERT INTO T_GOODUNIT (F_AUTOID, F_GOODID, F_UNITID, F_RATE, F_UNITPRICE) VALUES "
             u"(?, ?, NULL, ?, ?)"_s,
             {id, item, store().driver().moneyValue(Currency::fromString(rate)),
              store().driver().moneyValue(Currency::fromString(price))});
    }
    // A saved voucher of one line: its key.
    int savedLine(const QString& aKind, int aUnit, const QString& aAmount)
    {
        StockVoucherDesk desk(aKind, month);
        desk.open();
        desk.add(aUnit, aAmount);
        const TStockSaveAnswer a = desk.save();
        EXPECT_EQ(a.outcome, TStockSaveOutcome::Saved) << a.message.toStdString();
        desk.lines.First();
        // The save has put the stored key in place of the placeholder, so the value read here can
        // be given to open() to edit that very line.
        return desk.lines.FieldByName(u"F_AUTOID")->AsInteger();
    }
};

// Follows the figures through new vouchers, a changed amount, a change of depot and a negative
// adjustment. The steps share one store, so each starts from the figures the one before left.
TEST_P(StockVoucherSaveTest, TheEditorsVouchersMoveTheirFiguresByTheirLines)
{
    if (IsSkipped())
        return;
    // Stock-in: 2 boxes of twelve of A and 5 bottles of B, one voucher number.
    StockVoucherDesk in(u"STOCKINDETAIL"_s, month);
    in.open();
    in.add(701, u"2"_s);
    in.add(703, u"5"_s);
    const TStockSaveAnswer saved = in.save();
    ASSERT_EQ(saved.outcome, TStockSaveOutcome::Saved) << saved.message.toStdString();
    // Two boxes at rate 12 make 24 base items, and five bottles at rate 1 make 5. The figures move
    // by base items and not by the units entered.
    EXPECT_EQ(figure(u"F_IN"_s, goods[0], u"001"_s, u"01"_s), Currency(24));
    EXPECT_EQ(figure(u"F_IN"_s, goods[1], u"001"_s, u"01"_s), Currency(5));
    // One voucher number, one id and two lines: both lines of an editor voucher share the id from
    // the header.
    EXPECT_EQ(stored(u"SELECT COUNT(DISTINCT F_SNID) || '/' || COUNT(DISTINCT F_ID) || '/' || "
                     u"COUNT(*) FROM T_STOCKINDETAIL WHERE F_SNID = ?"_s,
                     {in.header.sn}),
              u"1/1/2"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_STOCKINDETAIL WHERE F_AMOUNT = ? OR F_AMOUNT = ?"_s,
                    {money(24), money(5)}),
              2);

    // Take-out of 5 changed to 3: F_OUT down by 2.
    const int out = savedLine(u"TAKEOUTDETAIL"_s, 702, u"5"_s);
    EXPECT_EQ(figure(u"F_OUT"_s, goods[0], u"001"_s, u"01"_s), Currency(5));
    StockVoucherDesk change(u"TAKEOUTDETAIL"_s, month);
    change.open(out);
    change.setAmount(u"3"_s);
    ASSERT_EQ(change.save().outcome, TStockSaveOutcome::Saved);
    EXPECT_EQ(figure(u"F_OUT"_s, goods[0], u"001"_s, u"01"_s), Currency(3));

    // The same line moved to depot 03: 01 gets its 3 back, 03's row is made with 3.
    StockVoucherDesk moved(u"TAKEOUTDETAIL"_s, month);
    moved.open(out);
    // The new depot is set in the header, after open() has filled in 01. The edit of the remark
    // gives the stored line a pending change besides.
    moved.header.depotID = moved.header.depotText = u"03"_s;
    moved.lines.Edit();
    moved.lines.FieldByName(u"F_REMARK")->SetAsString(u"移仓"_s);
    moved.lines.Post();
    const TStockSaveAnswer movedAnswer = moved.save();
    ASSERT_EQ(movedAnswer.outcome, TStockSaveOutcome::Saved) << movedAnswer.message.toStdString();
    EXPECT_EQ(figure(u"F_OUT"_s, goods[0], u"001"_s, u"01"_s), Currency(0));
    EXPECT_EQ(figure(u"F_OUT"_s, goods[0], u"001"_s, u"03"_s), Currency(3));
    EXPECT_EQ(stored(u"SELECT F_DEPOTID FROM T_TAKEOUTDETAIL WHERE F_AUTOID = ?"_s, {out}),
              u"03"_s);

    // An adjustment of -2.
    savedLine(u"ADJUSTDETAIL"_s, 703, u"-2"_s);
    EXPECT_EQ(figure(u"F_ADJUST"_s, goods[1], u"001"_s, u"01"_s), Currency(-2));
}

TEST_P(StockVoucherSaveTest, ABaseQuantityFourDecimalsCannotHoldSendsNothing)
{
    if (IsSkipped())
        return;
    StockVoucherDesk desk(u"STOCKINDETAIL"_s, month);
    desk.open();
    desk.add(704, u"0.0001"_s);
    // Half of 0.0001 is 0.00005, a fifth decimal that the money type cannot hold. Rounding would
    // store a wrong stock movement, so the save refuses.
    const TStockSaveAnswer a = desk.save();
    EXPECT_EQ(a.outcome, TStockSaveOutcome::Refused);
    EXPECT_TRUE(a.message.startsWith(u"产品"_s)) << a.message.toStdString();
    EXPECT_TRUE(a.message.contains(u"计算库存出现异常！\r请检查，或重新保存。"_s));
    // The refusal comes from the station's own calculation: the send function was not called,
    // which is why the table is still empty.
    EXPECT_EQ(desk.sent, 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_STOCKINDETAIL"_s), 0);
    // Only the empty voucher: nothing to save.
    StockVoucherDesk empty(u"STOCKINDETAIL"_s, month);
    empty.open();
    EXPECT_EQ(empty.save().message, u"请输入库存产品信息！"_s);
}

// The answer of the first save is lost after the server stored it: the second attempt
// carries the same line keys and voucher number and is answered "该单据已保存".
TEST_P(StockVoucherSaveTest, ASaveWhoseAnswerWasLostIsStoredOnce)
{
    if (IsSkipped())
        return;
    // The server carries this one call out but its answer does not arrive. To the station it looks
    // like a failed send, although the voucher is stored.
    server->dropAnswers(u"TStockInDetailRule.SaveByAllDelta"_s, 1);
    StockVoucherDesk desk(u"STOCKINDETAIL"_s, month);
    desk.open();
    desk.add(701, u"1"_s);
    desk.add(703, u"2"_s);
    const TStockSaveAnswer lost = desk.save();
    EXPECT_EQ(lost.outcome, TStockSaveOutcome::NotSent);
    EXPECT_FALSE(lost.message.isEmpty());
    // The same desk is used, so the lines, their real keys and the voucher number are those of the
    // first attempt. A new desk would enter a second voucher.
    const TStockSaveAnswer again = desk.save();
    EXPECT_EQ(again.outcome, TStockSaveOutcome::Saved) << again.message.toStdString();
    EXPECT_EQ(again.message.toStdString(), "该单据已保存");
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_STOCKINDETAIL WHERE F_SNID = ?"_s, {desk.header.sn}),
              2);
    // One box gives 12 and two bottles give 2. Had the second attempt moved the stock again, the
    // figures would be 24 and 4.
    EXPECT_EQ(figure(u"F_IN"_s, goods[0], u"001"_s, u"01"_s), Currency(12));
    EXPECT_EQ(figure(u"F_IN"_s, goods[1], u"001"_s, u"01"_s), Currency(2));
}

// Two stations load the same stock rows; each takes out 3 of A. Both count.
TEST_P(StockVoucherSaveTest, TwoStationsTakingOutFromOneCopyBothCount)
{
    if (IsSkipped())
        return;
    auto first = server->openClient();
    auto second = server->openClient();
    StockVoucherDesk a(u"TAKEOUTDETAIL"_s, month, first.get());
    StockVoucherDesk b(u"TAKEOUTDETAIL"_s, month, second.get());
    // Both desks read their stock before either saves, so both hold F_OUT 0 and would each write 3
    // on their own. The expected 6 needs both differences to be added.
    a.open();
    b.open();
    a.add(702, u"3"_s);
    b.add(702, u"3"_s);
    TStockSaveAnswer answers[2];
    // One save runs in a thread and the other here, each writing its own answer. The join comes
    // before the answers are read.
    std::thread t([&] { answers[0] = a.save(); });
    answers[1] = b.save();
    t.join();
    EXPECT_EQ(answers[0].outcome, TStockSaveOutcome::Saved) << answers[0].message.toStdString();
    EXPECT_EQ(answers[1].outcome, TStockSaveOutcome::Saved) << answers[1].message.toStdString();
    EXPECT_EQ(figure(u"F_OUT"_s, goods[0], u"001"_s, u"01"_s), Currency(6));
}

// A saved line whose stock row was removed since: deleting it in the editor makes the row
// again with the reversal, and the set is stored.
TEST_P(StockVoucherSaveTest, AReversedLineWhoseRowIsGoneMakesTheRowAgain)
{
    if (IsSkipped())
        return;
    const int line = savedLine(u"TAKEOUTDETAIL"_s, 703, u"5"_s);
    // Takes away the row that holds the 5 sold. The voucher line stays, so its deletion has an
    // amount to give back and no row to give it to.
    exec(u"DELETE FROM T_STORAGE WHERE F_GOODSID = ? AND F_DEPOTID = '01'"_s, {goods[1]});
    StockVoucherDesk desk(u"TAKEOUTDETAIL"_s, month);
    desk.open(line);
    desk.lines.First();
    desk.lines.Delete();
    const TStockSaveAnswer a = desk.save();
    ASSERT_EQ(a.outcome, TStockSaveOutcome::Saved) << a.message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TAKEOUTDETAIL WHERE F_AUTOID = ?"_s, {line}), 0);
    // The remade row starts at zero and takes the reversal of the 5 taken out: 0 - 5 = -5.
    EXPECT_EQ(figure(u"F_OUT"_s, goods[1], u"001"_s, u"01"_s), Currency(-5));
}

TEST_P(StockVoucherSaveTest, ASavedLineKeepsItsOwnDate)
{
    if (IsSkipped())
        return;
    const int line = savedLine(u"TAKEOUTDETAIL"_s, 702, u"5"_s);
    // The third exists in each month, so the date is valid whenever the test runs, and it stays
    // within the current month.
    const QDate third(QDate::currentDate().year(), QDate::currentDate().month(), 3);
    exec(u"UPDATE T_TAKEOUTDETAIL SET F_DATE = ? WHERE F_AUTOID = ?"_s,
         {QDateTime(third, QTime(0, 0)), line});
    StockVoucherDesk desk(u"TAKEOUTDETAIL"_s, month);
    desk.open(line);
    // The header now says the tenth. A new line would take the header's date; the stored line must
    // keep the third while its amount changes to 4.
    desk.header.date = TDateTime::fromDate(third.addDays(7));
    desk.setAmount(u"4"_s);
    ASSERT_EQ(desk.save().outcome, TStockSaveOutcome::Saved);
    TClientDataSet back;
    openOn(back, TStockInDetailRuleClient().GetByAutoID(u"TAKEOUTDETAIL"_s, line));
    EXPECT_EQ(back.FieldByName(u"F_DATE")->AsDateTime().toDateTime().date(), third);
    EXPECT_EQ(back.FieldByName(u"F_AMOUNT")->AsCurrency(), Currency(4));
}

// Each change asks the kind's own right on the server: 44 enters stock-in lines, 45
// deletes one, 174 sets a price other than the unit's.
TEST_P(StockVoucherSaveTest, EachVoucherChangeAsksItsOwnRight)
{
    if (IsSkipped())
        return;
    // Saved over the default connection, not by a limited user, so the deletion attempts below
    // have a stored line to work on.
    const int line = savedLine(u"STOCKINDETAIL"_s, 702, u"5"_s);
    const QString refused = u"您没有此操作的权限!"_s;
    auto only44 = userWithOnlyRights(*server, u"store44"_s, {44});
    {
        StockVoucherDesk desk(u"STOCKINDETAIL"_s, month, only44.get());
        desk.open(line);
        desk.lines.First();
        desk.lines.Delete();
        const TStockSaveAnswer a = desk.save();
        // Failed is the outcome when the server turned the set down. Refused, as in the decimals
        // test, comes from the station before anything is sent.
        EXPECT_EQ(a.outcome, TStockSaveOutcome::Failed);
        EXPECT_TRUE(a.message.contains(refused)) << a.message.toStdString();
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_STOCKINDETAIL WHERE F_AUTOID = ?"_s, {line}), 1);
    }
    {
        StockVoucherDesk desk(u"STOCKINDETAIL"_s, month, only44.get());
        desk.open();
        desk.add(703, u"1"_s);
        desk.lines.Edit();
        // Unit 703 has the price 8. Changing it to 1 is what asks for right 174, which this user
        // lacks, although right 44 lets him enter the line.
        desk.lines.FieldByName(u"F_GOODUNITPRICE")->SetAsCurrency(Currency(1));
        desk.lines.Post();
        const TStockSaveAnswer a = desk.save();
        EXPECT_TRUE(a.message.contains(refused)) << a.message.toStdString();
    }
    {
        // At the unit's own price his voucher goes through; a take-out is not his.
        StockVoucherDesk desk(u"STOCKINDETAIL"_s, month, only44.get());
        desk.open();
        desk.add(703, u"1"_s);
        EXPECT_EQ(desk.save().outcome, TStockSaveOutcome::Saved);
        StockVoucherDesk out(u"TAKEOUTDETAIL"_s, month, only44.get());
        out.open();
        out.add(703, u"1"_s);
        EXPECT_TRUE(out.save().message.contains(refused));
    }
    // Adding right 45 is the one difference from the first block: the same deletion of the same
    // line now goes through.
    auto with45 = userWithOnlyRights(*server, u"store45"_s, {44, 45});
    StockVoucherDesk desk(u"STOCKINDETAIL"_s, month, with45.get());
    desk.open(line);
    desk.lines.First();
    desk.lines.Delete();
    EXPECT_EQ(desk.save().outcome, TStockSaveOutcome::Saved);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_STOCKINDETAIL WHERE F_AUTOID = ?"_s, {line}), 0);
}

// With the data upload on, an existing row that went out with a transmit batch is journalled
// in the same call.
TEST_P(StockVoucherSaveTest, TheUploadJournalTravelsInTheSameCall)
{
    if (IsSkipped())
        return;
    // The mark is put on row 900001 alone. The voucher below also moves 900003, which has none and
    // must not be journalled.
    exec(u"UPDATE T_STORAGE SET F_TRANSMITGROUP = 'T1' WHERE F_AUTOID = 900001"_s);
    std::unique_ptr<TClientDataSet> journal = createDataSet(u"TCdsDSSM"_s, u"cdsDataUpLoadLog"_s);
    SetKivLogDataSet(journal.get());
    // The journal is reached through a global pointer. This guard is declared after the data set
    // and so runs before it is destroyed, which keeps the pointer from outliving it.
    const auto restore = qScopeGuard([] { SetKivLogDataSet(nullptr); });
    const int before = count(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG"_s);
    StockVoucherDesk desk(u"STOCKINDETAIL"_s, month);
    // Has to come before open(), which hands the flag on to the movement.
    desk.upload = true;
    desk.open();
    desk.add(702, u"1"_s);
    desk.add(703, u"1"_s);
    const TStockSaveAnswer a = desk.save();
    ASSERT_EQ(a.outcome, TStockSaveOutcome::Saved) << a.message.toStdString();
    // Two stock rows change and one entry is added. Both the entry and the voucher come from the
    // one save call.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG"_s), before + 1);
    EXPECT_EQ(stored(u"SELECT F_KEYID || '/' || F_OPERATION FROM T_DATAUPLOADLOG WHERE "
                     u"F_TABLENAME = 'T_STORAGE'"_s),
              u"900001/出入库/调整"_s);
}

// The report sub-classes: saved with right 11 or 171 only, a remark kept, and never a row of
// a shop outside the user's group, neither sent nor stored.
TEST_P(StockRulesTest, TheReportSubClassesAskTheirRightsAndStayInTheUsersShops)
{
    if (IsSkipped())
        return;
    exec(u"INSERT INTO T_SHOP (F_ID, F_NAME) VALUES ('777', '外店')"_s);
    exec(u"INSERT INTO T_ReportUseGoodsType1 (F_ID, F_SHOPID, F_GOODSTYPE1, F_IsReportView) "
         u"VALUES ('777R1', '777', 'C01', 0)"_s);
    const QString type = stored(u"SELECT MIN(F_GOODSTYPE1ID) FROM T_GOODS"_s);
    // Within this test the name hides the fixture's row counter: here it returns the rows
    // themselves, as a packet to start editing from.
    const auto rowsOf = [](RpcClient* aStation, const QString& aShop) {
        TClientDataSet ds;
        openOn(ds, TGoodsType1RuleClient(aStation).GetReportUseType1Data(aShop, false));
        return ds.Data();
    };
    struct Case
    {
        const char* what;
        std::initializer_list<int> rights;
        QString shop;     // of the row added
        bool editForeign; // changes the stored row of 777 instead
        QString refusal;  // empty: saved
    };
    const Case cases[] = {
        {"no right", {5}, u"001"_s, false, u"您没有此操作的权限!"_s},
        {"11 adds its shop's row", {11}, u"001"_s, false, {}},
        {"171 adds its shop's row", {171}, u"001"_s, false, {}},
        {"a row of another shop", {11}, u"777"_s, false, u"您不能对其它店数据进行操作!"_s},
        {"the stored row of another shop", {11}, u"001"_s, true, u"您不能对其它店数据进行操作!"_s},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto station = userWithOnlyRights(*server, u"subclass"_s + QString::number(++n), c.rights);
        TClientDataSet ds;
        if (c.editForeign) {
            TClientDataSet all;
            // The user's own read is not used, because the row of shop 777 must be in hand to be
            // changed. It is read over the default connection, and only the save runs as the
            // limited user.
            openOn(all, TGoodsType1RuleClient().GetReportUseType1Data(u"777"_s, false));
            ds.SetData(all.Data());
            ds.Open();
            ASSERT_TRUE(ds.Locate(u"F_ID"_s, OleVariant(u"777R1"_s)));
            ds.Edit();
            ds.FieldByName(u"F_IsReportView")->SetAsInteger(1);
            ds.Post();
        } else {
            ds.SetData(rowsOf(nullptr, u"001"_s));
            ds.Open();
            ds.Append();
            ds.FieldByName(u"F_ID")->SetAsString(u"R"_s + QString::number(n));
            ds.FieldByName(u"F_SHOPID")->SetAsString(c.shop);
            ds.FieldByName(u"F_GOODSTYPE1")->SetAsString(type);
            ds.FieldByName(u"F_IsReportView")->SetAsInteger(1);
            ds.FieldByName(u"F_REMARK")->SetAsString(u"备注"_s + QString::number(n));
            ds.Post();
        }
        QString answer;
        // A refusal may be thrown or come back as a message. Both are collected in one text, so
        // the cases need only the expected wording.
        try {
            answer = saveAnswer([&](int& e, QString& m) {
                TGoodsType1RuleClient(station.get()).SaveReportUseType1Data(ds.Delta(), e, m);
            });
        } catch (const Exception& e) {
            answer = e.message();
        }
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(answer, u"ok"_s);
            EXPECT_EQ(stored(u"SELECT F_REMARK FROM T_ReportUseGoodsType1 WHERE F_ID = ?"_s,
                             {QString(u"R"_s + QString::number(n))}),
                      u"备注"_s + QString::number(n));
        } else {
            EXPECT_TRUE(answer.contains(c.refusal)) << answer.toStdString();
        }
    }
    // The stored row of 777 still has the flag 0, so the attempt to set it to 1 did not get
    // through.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ReportUseGoodsType1 WHERE F_SHOPID = '777' AND "
                    u"F_IsReportView = 0"_s),
              1);

    // The sub-classes in use: those with items, counted; without aIfGetAll the ones the
    // shop's reports show already are left out.
    TClientDataSet used;
    openOn(used, TGoodsType1RuleClient().GetGoodsType1UsedData(u"001"_s, true));
    // With true, each sub-class that has at least one item is listed once, so the number of rows
    // equals the distinct types in T_GOODS.
    ASSERT_EQ(used.RecordCount(), count(u"SELECT COUNT(DISTINCT F_GOODSTYPE1ID) FROM T_GOODS"_s));
    ASSERT_TRUE(used.Locate(u"F_GOODSTYPE1ID"_s, OleVariant(type)));
    EXPECT_EQ(used.FieldByName(u"COUNT")->AsInteger(),
              count(u"SELECT COUNT(*) FROM T_GOODS WHERE F_GOODSTYPE1ID = ?"_s, {type}));
    EXPECT_EQ(used.FieldByName(u"F_SHOPID")->AsString(), u"001"_s);
    EXPECT_FALSE(used.FieldByName(u"F_NAME")->AsString().isEmpty());
    openOn(used, TGoodsType1RuleClient().GetGoodsType1UsedData(u"001"_s, false));
    // The cases with rights 11 and 171 stored this type as shown for shop 001. With false it is
    // therefore left out, although it was found a moment ago.
    EXPECT_FALSE(used.Locate(u"F_GOODSTYPE1ID"_s, OleVariant(type)));
}

KIV_INSTANTIATE_FOR_DIALECTS(StockVoucherSaveTest);

} // namespace stock_rules_test

using namespace stock_rules_test;
// Parameterised tests are expanded when the program starts and not at this line, so the
// StockRulesTest cases written below it run for the dialects as well.
KIV_INSTANTIATE_FOR_DIALECTS(StockRulesTest);

// The cashier holds no voucher right: the take-out of his own checkout passes, a take-out
// under any other id is refused whole.
TEST_P(StockRulesTest, ACashierStoresOnlyTheTakeOutOfACheckout)
{
    if (IsSkipped())
        return;
    server->setPassword(u"cashier"_s, u"cash-pw"_s);
    const auto cashier = server->openClient(u"cashier"_s, u"cash-pw"_s);
    // Only K900 is stored as a checkout. The second sheet, TK900, differs from it by one letter
    // and has no such row, so it asks for the voucher right.
    exec(u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_SHOPID) VALUES ('K900', ?, '001')"_s,
         {QDateTime::currentDateTime()});
    int autoId = 820001;
    for (const auto& [sheet, refused] : {std::pair{u"K900"_s, false}, {u"TK900"_s, true}}) {
        SCOPED_TRACE(sheet.toStdString());
        // Read anew for each sheet, because the first one raises the figure by 1. The refused
        // sheet has to leave it where the first one put it.
        const Currency before = figure(u"F_OUT"_s, goods[0], u"001"_s, u"01"_s);
        const auto [errors, message] = saveSheet(
            u"TAKEOUTDETAIL"_s,
            changeSet({{u"T_TAKEOUTDETAIL"_s,
                        voucherLines(u"TAKEOUTDETAIL"_s, sheet, {{goods[0], 1}}, autoId)},
                       {u"T_STORAGE"_s, stockEdit(cashier.get(), u"001"_s, {},
                                                  {{goods[0], u"01"_s, u"F_OUT"_s, 1}})}}),
            cashier.get());
        autoId += 10;
        EXPECT_EQ(errors, refused ? 1 : 0) << message.toStdString();
        EXPECT_EQ(message.contains(u"您没有此操作的权限!"_s), refused) << message.toStdString();
        EXPECT_EQ(figure(u"F_OUT"_s, goods[0], u"001"_s, u"01"_s),
                  refused ? before : before + Currency(1));
    }
}

// The item side windows' saves, judged on the server: a material's base quantity comes from
// its stored unit's rate, taste names never hold the separator, an item keeps one taste row
// per shop, and changing shop links beyond the download's own needs right 293.
TEST_P(StockRulesTest, TheItemSideSavesAreJudgedOnTheServer)
{
    if (IsSkipped())
        return;
    TGoodsRuleClient proxy;
    // The unit's rate of 12 is what the server must multiply by: 3 units make 36 base items,
    // whatever amount the station sends along.
    exec(u"INSERT INTO T_GOODUNIT (F_AUTOID, F_GOODID, F_UNITID, F_RATE, F_UNITPRICE) VALUES "
         u"(9001, ?, 'U01', ?, ?)"_s,
         {goods[1], money(12), money(30)});
    {
        TClientDataSet rows;
        openOn(rows, proxy.GetDetailByGoodsID(goods[0]));
        rows.Append();
        for (const auto& [f, v] : {std::pair{u"F_AUTOID", OleVariant(701)},
                                   std::pair{u"F_GOODSID", OleVariant(goods[0])},
                                   std::pair{u"F_GOODSDetailID", OleVariant(goods[1])},
                                   std::pair{u"F_GOODUNITAUTOID", OleVariant(9001)},
                                   std::pair{u"F_UNITAMOUNT", OleVariant(Currency(3))},
                                   // The set says 1: the server works out 36.
                                   std::pair{u"F_AMOUNT", OleVariant(Currency(1))}})
            rows.FieldByName(QStringView(f))->SetValue(v);
        rows.Post();
        int errors = -1;
        QString message;
        proxy.SaveDetail(rows.Delta(), errors, message);
        ASSERT_EQ(errors, 0) << message.toStdString();
        QSqlQuery q = store().exec(u"SELECT F_AMOUNT FROM T_GOODSDETAIL WHERE F_AUTOID = 701"_s);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(store().driver().readMoney(q.value(0)), Currency(36));
    }
    struct Case
    {
        const char* name;
        QString table; // "T_TASTE" or "T_GOODSTASTE"
        QString value;
        QString refusal; // empty: saved
    };
    // The order matters: the fourth case is refused because the third has stored a row for the
    // same item and shop. The semicolon is refused in a taste's name but accepted between an
    // item's tastes.
    const Case cases[] = {
        {"a taste", u"T_TASTE"_s, u"甜"_s, {}},
        {"a taste with the separator", u"T_TASTE"_s, u"甜;辣"_s, u"分号"_s},
        {"an item's tastes", u"T_GOODSTASTE"_s, u"甜;辣"_s, {}},
        {"a second row of the same item", u"T_GOODSTASTE"_s, u"微辣"_s, u"已经在别处设置"_s},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool item = c.table == u"T_GOODSTASTE"_s;
        TClientDataSet rows;
        // The two tables have different columns, so the packet to append to is read from the table
        // the case is about.
        openOn(rows, item ? proxy.GetGoodsTaste(u"001"_s, goods[0]) : proxy.GetTastes(u"001"_s));
        rows.Append();
        rows.FieldByName(u"F_ID")->SetAsString(u"001-K%1"_s.arg(++n));
        rows.FieldByName(u"F_SHOPID")->SetAsString(u"001"_s);
        if (item) {
            rows.FieldByName(u"F_GOODSID")->SetAsString(goods[0]);
            rows.FieldByName(u"F_TASTE")->SetAsString(c.value);
        } else {
            rows.FieldByName(u"F_NAME")->SetAsString(c.value);
        }
        rows.Post();
        int errors = -1;
        QString message;
        if (item)
            proxy.SaveGoodsTaste(rows.Delta(), errors, message);
        else
            proxy.SaveTaste(rows.Delta(), errors, message);
        EXPECT_EQ(errors, c.refusal.isEmpty() ? 0 : 1) << message.toStdString();
        EXPECT_TRUE(message.contains(c.refusal)) << message.toStdString();
    }
    // The item's tastes were stored with a semicolon and come back with a comma. The refused
    // second row added nothing to them.
    EXPECT_EQ(proxy.GetTasteByGoodsID(u"001"_s, goods[0]), u"甜,辣"_s);

    // The download's own links pass without the right; another shop's link, or a removal,
    // needs 293.
    const QString pw = u"cash-pw"_s;
    server->setPassword(u"cashier"_s, pw);
    const struct
    {
        const char* name;
        QString shop;
        QList<int> rights;
        bool saved;
    } links[] = {{"the station's own shop", u"001"_s, {}, true},
                 {"another shop", u"002"_s, {}, false},
                 {"another shop with 293", u"002"_s, {293}, true}};
    for (const auto& l : links) {
        SCOPED_TRACE(l.name);
        // Starts with '5' in 400 places, so no right is granted, and puts '6' where the case asks
        // for one. Right 293 is at index 292.
        QString rights(400, u'5');
        for (int r : l.rights)
            rights[r - 1] = u'6';
        exec(u"UPDATE T_USER SET F_POPEDOMVALUE = ?, F_SHOPID = '001' WHERE F_USERNAME IN "
             u"('cashier', '收银员')"_s,
             {rights});
        TClientDataSet link;
        openOn(link, proxy.GetShopGoodsByGoodsID(u"-"_s));
        link.Append();
        // The number of rights is part of the key, so the two links to shop 002 differ: L-0020
        // without the right and L-0021 with it.
        link.FieldByName(u"F_ID")->SetAsString(u"L-"_s + l.shop + QString::number(l.rights.size()));
        link.FieldByName(u"F_SHOPID")->SetAsString(l.shop);
        link.FieldByName(u"F_GOODSID")->SetAsString(u"-"_s);
        link.Post();
        // A new session is opened for each case, after the rights have been written, so the call
        // runs with the rights of that case.
        auto cashier = server->openClient(u"cashier"_s, pw);
        int errors = -1;
        QString message;
        cashier->invoke(TGoodsRule::SaveShopGoodsMode, link.Delta(), errors, message);
        EXPECT_EQ(errors, l.saved ? 0 : 1) << message.toStdString();
    }
    // The station's own link and the one sent with right 293 are stored. The refused link to shop
    // 002 left no row.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SHOPGOODS WHERE F_GOODSID = '-'"_s), 2);
}
