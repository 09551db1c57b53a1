/*
 * Checks the stock window's calculations without a window or server: amounts written in units,
 * cost and value, the month end and the movement detail. The tests build small client datasets in
 * memory, pass them to the StockQuery functions and read the resulting rows. MergeChangeLog turns
 * appended rows into unchanged data, so that a later change count shows only what happened
 * afterwards. The functions partly work on the datasets they are given, so what a test checks
 * before a call may no longer hold after it.
 */
#include "stock/StockQueryLogic.h"

#include "DateTime.h"
#include "dataset/ClientDataSet.h"

#include <QHash>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace stock_query_logic_test {

using StockQuery::TUnit;

TEST(StockQueryLogicTest, TheStockIsWrittenInTheItemsUnitsFromTheFirst)
{
    // A unit is its size and its name: a box counts 24 and a bottle 1, so 50 is 2 boxes (48) and 2
    // bottles.
    const QList<TUnit> boxAndBottle = {{Currency(24), u"盒"_s}, {Currency(1), u"瓶"_s}};
    const QList<TUnit> withHalf = {{Currency(1), u"瓶"_s},
                                   {Currency::fromString(u"0.5"), u"半瓶"_s}};
    struct Case
    {
        const char* stock;
        QList<TUnit> units;
        QString text;
    };
    // A unit that comes to zero is not written: 48 shows boxes alone and 23 bottles alone. With
    // the half bottle, 3.5 is 3 whole ones and one of 0.5. A stock of zero, or an item without
    // units, gives empty text.
    const Case cases[] = {
        {"50", boxAndBottle, u"2盒2瓶"_s}, {"48", boxAndBottle, u"2盒"_s},
        {"0", boxAndBottle, QString()},    {"23", boxAndBottle, u"23瓶"_s},
        {"3.5", withHalf, u"3瓶1半瓶"_s},  {"50", {}, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StockQuery::FormatStockInUnits(Currency::fromString(QString::fromLatin1(c.stock)),
                                                 c.units),
                  c.text)
            << c.stock;
}

TEST(StockQueryLogicTest, TheSafetyFilterAndTheValueColumns)
{
    EXPECT_EQ(StockQuery::SafetyStockFilter(true, false), u"F_AMOUNT < F_SAFEAMOUNT"_s);
    EXPECT_EQ(StockQuery::SafetyStockFilter(false, true), u"F_AMOUNT > F_SAFEAMOUNT"_s);
    EXPECT_EQ(StockQuery::SafetyStockFilter(true, true),
              u"F_AMOUNT < F_SAFEAMOUNT and F_AMOUNT > F_SAFEAMOUNT"_s);
    // With neither box ticked the condition is true for every row, so the filter still has a valid
    // text.
    EXPECT_EQ(StockQuery::SafetyStockFilter(false, false), u"1=1"_s);

    // A cost of 25 % of the price 80 is a cost price of 20, times the stock of 3.
    const auto percent = StockQuery::StockValue(Currency(80), Currency(25), u"%"_s, Currency(3));
    EXPECT_EQ(percent.cost, Currency(20));
    EXPECT_EQ(percent.totalCost, Currency(60));
    EXPECT_EQ(percent.money, Currency(240));
    // With any other cost type tested here the cost is already a price and is taken as it stands,
    // without using the 80.
    EXPECT_EQ(StockQuery::StockValue(Currency(80), Currency(25), u"元"_s, Currency(3)).cost,
              Currency(25));
}

// The stock query's rows with their computed columns written in one pass hold what the
// row-by-row road fills: the caption of the main category, value and cost, the stock in the
// item's units (an item's repeated stock, one without units, a padded item id).
TEST(StockQueryLogicTest, TheStockQueryRowsCarryTheirColumnsAsEachRowWouldFillThem)
{
    TClientDataSet source;
    for (const auto& [name, size] :
         {std::pair{u"F_GOODSID"_s, 30}, {u"F_GOODSTYPEID"_s, 10}, {u"F_COSTTYPE"_s, 10}})
        source.AddFieldDef(name, ftString, size);
    for (const QString& name : {u"F_AMOUNT"_s, u"F_PRICE"_s, u"F_COST"_s})
        source.AddFieldDef(name, ftCurrency);
    source.CreateDataSet();
    const auto row = [&](const QString& goods, const QString& type, const QString& costType,
                         const OleVariant& amount, const OleVariant& price,
                         const OleVariant& cost) {
        source.AppendRecord(
            {OleVariant(goods), OleVariant(type), OleVariant(costType), amount, price, cost});
    };
    // A default variant stands for a null price, cost or amount.
    const OleVariant none;
    // The same item and stock twice, so a result kept from the first row must also be right for
    // the second.
    row(u"G1"_s, u"2"_s, u"%"_s, OleVariant(Currency(50)), OleVariant(Currency(80)),
        OleVariant(Currency(25)));
    row(u"G1"_s, u"2"_s, u"%"_s, OleVariant(Currency(50)), OleVariant(Currency(80)),
        OleVariant(Currency(25)));
    // The trailing space must not keep this item from finding the units listed under "G1".
    row(u"G1 "_s, u"1"_s, u"元"_s, OleVariant(Currency(48)), none, OleVariant(Currency(3)));
    row(u"G2"_s, u"9"_s, QString(), OleVariant(Currency(7)), OleVariant(Currency(2)), none);
    // Amount, price and cost are all null and so is no category given; both roads have to agree on
    // what such a row holds.
    row(u"G1"_s, QString(), QString(), none, none, none);
    // Without this every appended row would count as a change, and the load would take the
    // row-by-row road instead of the one pass.
    source.MergeChangeLog();
    const QHash<QString, QList<TUnit>> units = {
        {u"G1"_s, {{Currency(24), u"盒"_s}, {Currency(1), u"瓶"_s}}}};
    // Records each question for a caption, to count how often the one-pass road asks.
    QStringList asked;
    const auto caption = [&](const QString& aType) {
        asked << aType;
        return aType == u"2"_s ? u"商品"_s : aType == u"1"_s ? u"服务"_s : QString();
    };

    TClientDataSet fast, each;
    StockQuery::LoadStockRows(source.Data(), units, caption, fast);
    // Five rows hold four different categories, 2, 1, 9 and empty, so each is asked once. The
    // count is checked here because the second load calls the same function and adds to the list.
    EXPECT_EQ(asked.size(), 4) << asked.join(u'|').toStdString();
    const QList<std::pair<QString, int>> columns = {{u"F_GoodsShowCaption"_s, 50},
                                                    {u"F_AMONEY"_s, 0},
                                                    {u"F_ACOST"_s, 0},
                                                    {u"F_TOTALCOST"_s, 0},
                                                    {u"F_TEXTAMOUNT"_s, 50}};
    // The road to compare with: it adds the same columns, then fills them through the callback
    // while standing on each row.
    StockQuery::LoadWithColumns(
        source.Data(), columns,
        [&](TClientDataSet& ds) {
            ds.FieldByName(u"F_GoodsShowCaption")
                ->SetAsString(caption(ds.FieldByName(u"F_GOODSTYPEID")->AsString()));
            StockQuery::FillStockColumns(ds, units);
        },
        each);
    // Both datasets must have the same shape first, as the loops below use the counts of one to
    // read the other.
    ASSERT_EQ(fast.FieldCount(), each.FieldCount());
    ASSERT_EQ(fast.RecordCount(), each.RecordCount());
    for (int i = 0; i < fast.FieldCount(); ++i) {
        EXPECT_EQ(fast.Field(i)->FieldName(), each.Field(i)->FieldName());
        EXPECT_EQ(fast.Field(i)->FieldKind(), each.Field(i)->FieldKind());
    }
    // Both cursors move together, so each value is compared with the one at the same position.
    for (fast.First(), each.First(); !fast.Eof(); fast.Next(), each.Next())
        for (int i = 0; i < fast.FieldCount(); ++i)
            EXPECT_EQ(fast.Field(i)->Value(), each.Field(i)->Value())
                << fast.RecNo() << " " << fast.Field(i)->FieldName().toStdString();
    // The computed columns are part of the loaded data and not edits, so they must not appear as
    // changes waiting to be saved.
    EXPECT_EQ(fast.ChangeCount(), 0);

    fast.First();
    EXPECT_EQ(fast.FieldByName(u"F_TEXTAMOUNT")->AsString(), u"2盒2瓶"_s);
    EXPECT_EQ(fast.FieldByName(u"F_GoodsShowCaption")->AsString(), u"商品"_s);
    // 25 % of 80 is 20, and 20 times the stock of 50 is 1000.
    EXPECT_EQ(fast.FieldByName(u"F_ACOST")->AsCurrency(), Currency(20));
    EXPECT_EQ(fast.FieldByName(u"F_TOTALCOST")->AsCurrency(), Currency(1000));
    // The row with the padded id: 48 is exactly two boxes, and its cost of 3 is not a percentage.
    fast.SetRecNo(3);
    EXPECT_EQ(fast.FieldByName(u"F_TEXTAMOUNT")->AsString(), u"2盒"_s);
    EXPECT_EQ(fast.FieldByName(u"F_ACOST")->AsCurrency(), Currency(3));

    // Rows with changes of their own take the row-by-row road and keep them.
    source.First();
    // One posted edit puts an entry in the change log. The new stock of 26 must then read as one
    // box and two bottles, and the load must still carry that one change.
    source.Edit();
    source.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency(26));
    source.Post();
    StockQuery::LoadStockRows(source.Data(), units, caption, fast);
    EXPECT_EQ(fast.FieldByName(u"F_TEXTAMOUNT")->AsString(), u"1盒2瓶"_s);
    EXPECT_EQ(fast.ChangeCount(), 1);
}

TEST(StockQueryLogicTest, TheMonthEndTakesOnlyTheMonthRightAfterTheCurrent)
{
    struct Case
    {
        QString current, next, refusal;
    };
    // The checks come in order: nothing entered, not later than the current month, then not the
    // very next one. An equal month gets the same answer as an earlier one. December 2024 leads to
    // January 2025, so the next month is not simply the number plus one.
    const Case cases[] = {
        {u"202403"_s, u""_s, u"请先输入下个月份！"_s},
        {u"202403"_s, u"202403"_s, u"下个月份不能比当前月份小！"_s},
        {u"202403"_s, u"202402"_s, u"下个月份不能比当前月份小！"_s},
        {u"202403"_s, u"202406"_s, u"新月份[202406]不是[202403]的下一个月"_s},
        {u"202403"_s, u"202404"_s, QString()},
        {u"202412"_s, u"202501"_s, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StockQuery::NextMonthRefusal(c.current, c.next), c.refusal)
            << c.next.toStdString();

    const QDate march(2024, 3, 15);
    // For a day in March 2024 the years run from the one before to eight after, ten in all.
    EXPECT_EQ(StockQuery::PickerYears(march).first(), u"2023"_s);
    EXPECT_EQ(StockQuery::PickerYears(march).last(), u"2032"_s);
    // The months offered depend on the day: of the year before only December remains, and the
    // current year starts one month back, so March begins at "02". In January the month before
    // lies in the old year, and the current year offers all twelve. A later year begins at "01".
    EXPECT_EQ(StockQuery::PickerMonths(2023, march), QStringList{u"12"_s});
    EXPECT_EQ(StockQuery::PickerMonths(2024, march).first(), u"02"_s);
    EXPECT_EQ(StockQuery::PickerMonths(2024, QDate(2024, 1, 5)).size(), 12);
    EXPECT_EQ(StockQuery::PickerMonths(2025, march).first(), u"01"_s);
}

// The month-end's set: the shop's record closed and the next one keyed month + shop, the
// month list extended, and the next month's rows opening with each row's closing.
TEST(StockQueryLogicTest, TheMonthEndSetClosesTheShopsRecordAndCarriesEveryRow)
{
    TClientDataSet records, list, stock, items, depots;
    records.AddFieldDef(u"F_ID"_s, ftString, 30);
    records.AddFieldDef(u"F_NAME"_s, ftString, 10);
    records.AddFieldDef(u"F_ISCURMONTH"_s, ftSmallint);
    records.AddFieldDef(u"F_LASTMONTH"_s, ftString, 10);
    records.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    records.CreateDataSet();
    // Shop 002 comes first with the same month, so a search by month alone would close the wrong
    // shop's record.
    records.AppendRecord({OleVariant(u"202403002"_s), OleVariant(u"202403"_s), OleVariant(1),
                          OleVariant(u"202402"_s), OleVariant(u"002"_s)});
    records.AppendRecord({OleVariant(u"202403001"_s), OleVariant(u"202403"_s), OleVariant(1),
                          OleVariant(u"202402"_s), OleVariant(u"001"_s)});
    records.MergeChangeLog();
    // What counts is a row for this shop and month, even with F_ISCURMONTH still 1. It is asked
    // before the month end runs, because that adds the row for 202404.
    EXPECT_TRUE(StockQuery::ClosedAlready(records, u"001"_s, u"202403"_s));
    EXPECT_FALSE(StockQuery::ClosedAlready(records, u"001"_s, u"202404"_s));
    list.AddFieldDef(u"F_NAME"_s, ftString, 10);
    list.AddFieldDef(u"F_ISCURMONTH"_s, ftSmallint);
    list.AddFieldDef(u"F_LASTMONTH"_s, ftString, 10);
    list.CreateDataSet();
    list.AppendRecord({OleVariant(u"202403"_s), OleVariant(1), OleVariant(u"202402"_s)});
    list.MergeChangeLog();
    stock.AddFieldDef(u"F_AUTOID"_s, ftInteger);
    for (const QString& f : {u"F_GOODSID"_s, u"F_SHOPID"_s, u"F_DEPOTID"_s, u"F_MONTH"_s})
        stock.AddFieldDef(f, ftString, 30);
    for (const QString& f : {u"F_INITIAL"_s, u"F_IN"_s, u"F_OUT"_s, u"F_ADJUST"_s, u"F_ATTEMPER"_s})
        stock.AddFieldDef(f, ftCurrency);
    stock.CreateDataSet();
    // Opening 10, in 5, out 3, adjusted by -1 and transferred 2: the closing is 10 + 5 - 3 - 1 + 2
    // = 13.
    stock.AppendRecord({OleVariant(1), OleVariant(u"G1"_s), OleVariant(u"001"_s),
                        OleVariant(u"D1"_s), OleVariant(u"202403"_s), OleVariant(Currency(10)),
                        OleVariant(Currency(5)), OleVariant(Currency(3)), OleVariant(Currency(-1)),
                        OleVariant(Currency(2))});
    stock.MergeChangeLog();
    for (TClientDataSet* ds : {&items, &depots}) {
        ds->AddFieldDef(u"F_ID"_s, ftString, 30);
        ds->CreateDataSet();
    }
    // The lists hold the item and the depot which the stock row names.
    items.AppendRecord({OleVariant(u"G1"_s)});
    depots.AppendRecord({OleVariant(u"D1"_s)});

    // Besides returning the set, the call changes records, list and stock themselves; the checks
    // below read the new rows from them.
    const OleVariant set = StockQuery::MonthEndChangeSet(u"001"_s, u"202403"_s, u"202404"_s,
                                                         records, list, stock, items, depots);
    TClientDataSet parts;
    // The returned variant is itself a dataset with one row for each table to save.
    parts.SetData(set);
    parts.Open();
    QStringList tables;
    for (parts.First(); !parts.Eof(); parts.Next())
        tables << parts.FieldByName(u"F_Table")->AsString();
    // The order of the tables is compared as well, not just which ones are there.
    EXPECT_EQ(tables, (QStringList{u"T_STORAGEDELTA"_s, u"T_MONTHFINANCIAL"_s, u"T_MONTH"_s}));
    // The new key is the month 202404 followed by the shop 001, and its last month is the one just
    // closed.
    ASSERT_TRUE(records.Locate(u"F_ID"_s, OleVariant(u"202404001"_s)));
    EXPECT_EQ(records.FieldByName(u"F_LASTMONTH")->AsString(), u"202403"_s);
    // Only the shop's own record loses its current mark; the record of shop 002 for the same month
    // keeps it.
    ASSERT_TRUE(records.Locate(u"F_ID"_s, OleVariant(u"202403001"_s)));
    EXPECT_EQ(records.FieldByName(u"F_ISCURMONTH")->AsInteger(), 0);
    ASSERT_TRUE(records.Locate(u"F_ID"_s, OleVariant(u"202403002"_s)));
    EXPECT_EQ(records.FieldByName(u"F_ISCURMONTH")->AsInteger(), 1);
    EXPECT_TRUE(list.Locate(u"F_NAME"_s, OleVariant(u"202404"_s)));
    ASSERT_TRUE(stock.Locate(u"F_MONTH"_s, OleVariant(u"202404"_s)));
    // The closing of 13 becomes the opening, while the movements of the new month begin at zero.
    EXPECT_EQ(stock.FieldByName(u"F_INITIAL")->AsCurrency(), Currency(13));
    EXPECT_EQ(stock.FieldByName(u"F_IN")->AsCurrency(), Currency());
}

// The detail of three months without a depot: every depot's heading in each month, an item
// only where it moved, its running balance between the opening and the row's closing.
TEST(StockQueryLogicTest, TheDetailHeadsEveryDepotOfEachMonthAndRunsTheBalance)
{
    TClientDataSet movements, stock, months, items, depots, rows;
    for (const QString& f : {u"F_KINDNAME"_s, u"F_ID"_s, u"F_MONTH"_s, u"F_GOODSID"_s,
                             u"F_SHOPID"_s, u"F_DEPOTID"_s, u"F_DEPOTNAME"_s})
        movements.AddFieldDef(f, ftString, 30);
    movements.AddFieldDef(u"F_DATE"_s, ftDate);
    movements.AddFieldDef(u"F_AMOUNT"_s, ftCurrency);
    movements.CreateDataSet();
    // Only kind, month and amount vary; the item, shop, depot and date are the same for every
    // movement. Goods going out are given as a negative amount.
    const auto move = [&](const QString& kind, const QString& month, qint64 amount) {
        movements.AppendRecord(
            {OleVariant(kind), OleVariant(u"V1"_s), OleVariant(month), OleVariant(u"G1"_s),
             OleVariant(u"001"_s), OleVariant(u"D1"_s), OleVariant(u"主仓"_s),
             OleVariant(TDateTime::fromDate(QDate(2024, 2, 3))), OleVariant(Currency(amount))});
    };
    move(u"入库"_s, u"202402"_s, 5);
    move(u"出库"_s, u"202402"_s, -2);
    for (const QString& f : {u"F_MONTH"_s, u"F_GOODSID"_s, u"F_SHOPID"_s, u"F_DEPOTID"_s})
        stock.AddFieldDef(f, ftString, 30);
    stock.AddFieldDef(u"F_INITIAL"_s, ftCurrency);
    stock.AddFieldDef(u"F_AMOUNT"_s, ftCurrency);
    stock.CreateDataSet();
    // The opening of 10 and the movements of 5 and -2 give the closing of 13. Only February has a
    // stock row, so the other two months can show nothing but headings.
    stock.AppendRecord({OleVariant(u"202402"_s), OleVariant(u"G1"_s), OleVariant(u"001"_s),
                        OleVariant(u"D1"_s), OleVariant(Currency(10)), OleVariant(Currency(13))});
    months.AddFieldDef(u"F_NAME"_s, ftString, 10);
    months.CreateDataSet();
    for (const QString& m : {u"202401"_s, u"202402"_s, u"202403"_s})
        months.AppendRecord({OleVariant(m)});
    // Items and depots share one layout; the depots leave the unit null.
    for (TClientDataSet* ds : {&items, &depots}) {
        ds->AddFieldDef(u"F_ID"_s, ftString, 30);
        ds->AddFieldDef(u"F_NAME"_s, ftString, 30);
        ds->AddFieldDef(u"F_UNITNAME"_s, ftString, 30);
        ds->CreateDataSet();
    }
    items.AppendRecord({OleVariant(u"G1"_s), OleVariant(u"精油"_s), OleVariant(u"瓶"_s)});
    // G2 has neither movements nor stock, so it must not appear in the detail.
    items.AppendRecord({OleVariant(u"G2"_s), OleVariant(u"毛巾"_s), OleVariant(u"条"_s)});
    depots.AppendRecord({OleVariant(u"D1"_s), OleVariant(u"主仓"_s), OleVariant()});
    depots.AppendRecord({OleVariant(u"D2"_s), OleVariant(u"分仓"_s), OleVariant()});

    // The result goes into rows, and the sources are passed by address, so they have to live until
    // the call returns.
    StockQuery::BuildStockDetail(
        {&movements, &stock, &months, &items, &depots, u"001"_s, QString(), QString()}, rows);
    QStringList shown;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        QString line = rows.FieldByName(u"F_RULETYPE")->AsString();
        // The balance is added only where the row has one, so headings and blank rows stay plain
        // text, while a balance of zero would still be shown.
        if (!rows.FieldByName(u"F_BALANCE")->IsNull())
            line += u' ' + rows.FieldByName(u"F_BALANCE")->AsCurrency().toString(0);
        shown << line;
    }
    const auto heading = [](const QString& month, const QString& depot) -> QString {
        return u"月结月份:"_s + month + u"    店号:001    仓库:"_s + depot;
    };
    // Three months with two depots each give six headings, each followed by a blank row, written
    // here as an empty pair of braces. Only the main depot in February has an item: 10 at the
    // opening, 10 + 5 = 15 after the goods in, 15 - 2 = 13 after the goods out, and 13 at the
    // closing, then another blank row.
    const QStringList expected = {heading(u"202401"_s, u"主仓"_s),
                                  {},
                                  heading(u"202401"_s, u"分仓"_s),
                                  {},
                                  heading(u"202402"_s, u"主仓"_s),
                                  {},
                                  u"产品编号(G1)"_s,
                                  u"期初结存 10"_s,
                                  u"入库 15"_s,
                                  u"出库 13"_s,
                                  u"期末结存 13"_s,
                                  {},
                                  heading(u"202402"_s, u"分仓"_s),
                                  {},
                                  heading(u"202403"_s, u"主仓"_s),
                                  {},
                                  heading(u"202403"_s, u"分仓"_s),
                                  {}};
    EXPECT_EQ(shown, expected);
}

} // namespace stock_query_logic_test
