#include "BillMarksFixture.h"
#include "TwoStations.h"

#include "GetSaveAllRule.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/WorkerQueueParameterRuleClient.h"
#include "rpc/RpcClient.h"
#include "store/Store.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace goods_item_save_test {

// The item editor's save on the demo chain (shops 001 and 002): items of a sale-only
// sub-category (K1) and a stock-only one (K2) of the test's own, each linked to the shops
// the test names, saved as the editor sends them (shop links, change log, item, units,
// commissions, periods).
class GoodsItemSaveTest : public BillMarksTest
{
protected:
    void SetUp() override
    {
        BillMarksTest::SetUp();
        if (IsSkipped())
            return;
        for (const auto& [id, sale] : {std::pair{u"K1"_s, 1}, std::pair{u"K2"_s, 0}})
            exec(u"INSERT INTO T_GOODSTYPE1 (F_ID, F_NAME, F_STATE, F_ISSALE, F_ISSTORAGE, "
                 u"F_ISPACKAGE) VALUES (?, ?, '正常', ?, ?, 0)"_s,
                 {id, sale ? u"测试服务"_s : u"测试商品"_s, sale, 1 - sale});
        Clock::setFixed(QDateTime(QDate(2026, 3, 2), QTime(10, 30)));
    }

    // An item stored by an earlier save: made by "boss" a year ago.
    void storedItem(const QString& id, const QString& number, const QString& category,
                    const QStringList& shops)
    {
        exec(u"INSERT INTO T_GOODS (F_ID, F_ShowID, F_NAME, F_UNITID, F_PRICE, F_VIPPRICE, "
             u"F_COST, F_COSTTYPE, F_GOODSTYPEID, F_GOODSTYPE1ID, F_CANREBATE, F_STARTTIMES, "
             u"F_STARTTIMESPRICE, F_TIMES, F_TIMESPRICE, F_FALLTIME, F_HUMANAMOUNT, "
             u"F_HEADSHIPTRAIT, F_TIMEKEEPING, F_ISOVERTIME, F_AVAILABLE, F_CREATTIME, "
             u"F_CREATEUSERID) VALUES (?, ?, ?, 'U01', ?, ?, ?, '元', 'T01', ?, 1, ?, ?, ?, ?, 1, "
             u"1, 0, 0, 1, 1, ?, 'boss')"_s,
             {id, number, QString(u"项目"_s + number), money(30), money(30), money(10), category,
              money(0), money(0), money(0), money(0), QDateTime(QDate(2025, 3, 1), QTime(9, 0))});
        for (const QString& shop : shops)
            exec(u"INSERT INTO T_SHOPGOODS (F_ID, F_SHOPID, F_GOODSID) VALUES (?, ?, ?)"_s,
                 {QString(shop + u'-' + id), shop, id});
    }

    // The editor's datasets of one item, read as the editor reads them.
    struct Editing
    {
        TClientDataSet goods, units, deducts, times, links;
        QString id;
    };
    std::unique_ptr<Editing> open(const QString& id, RpcClient* c = nullptr)
    {
        auto e = std::make_unique<Editing>();
        e->id = id;
        TGoodsRuleClient proxy(c);
        openOn(e->goods, proxy.GetByID(id));
        openOn(e->units, proxy.GetUnitByGoodsID(id));
        openOn(e->deducts, proxy.GetGoodsDeductDetailByGoodsID(id));
        openOn(e->times, proxy.GetGoodsTimeByGoodsID(id));
        openOn(e->links, proxy.GetShopGoodsByGoodsID(id));
        return e;
    }
    static void openOn(TClientDataSet& ds, const OleVariant& packet)
    {
        ds.SetData(packet);
        ds.Open();
    }
    static void set(TClientDataSet& ds, const QString& field, const OleVariant& value)
    {
        if (ds.State() == dsBrowse)
            ds.Edit();
        ds.FieldByName(field)->SetValue(value);
    }
    // A new item of shop 001 as the editor starts it, with its link, one unit, a commission
    // for headship 01 and a period.
    std::unique_ptr<Editing> newItem(const QString& id, const QString& number,
                                     const QString& category = u"K1"_s, RpcClient* c = nullptr,
                                     int firstKey = 990001)
    {
        std::unique_ptr<Editing> e = open(QString(), c);
        e->id = id;
        e->goods.Append();
        const std::pair<const char16_t*, OleVariant> values[] = {
            {u"F_ID", OleVariant(id)},
            {u"F_ShowID", OleVariant(number)},
            {u"F_NAME", OleVariant(u"足浴60"_s)},
            {u"F_UNITID", OleVariant(u"U01"_s)},
            {u"F_PRICE", OleVariant(Currency(88))},
            {u"F_VIPPRICE", OleVariant(Currency(88))},
            {u"F_COST", OleVariant(Currency(0))},
            {u"F_COSTTYPE", OleVariant(u"元"_s)},
            {u"F_GOODSTYPEID", OleVariant(u"T01"_s)},
            {u"F_GOODSTYPE1ID", OleVariant(category)},
            {u"F_AVAILABLE", OleVariant(1)},
            // What a station may claim of the stamps; the server keeps its own.
            {u"F_CREATTIME",
             OleVariant(TDateTime::fromDateTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0))))},
            {u"F_CREATEUSERID", OleVariant(u"mallory"_s)},
            {u"F_MODIFYUSERID", OleVariant(u"mallory"_s)}};
        for (const auto& [field, value] : values)
            e->goods.FieldByName(QStringView(field))->SetValue(value);
        e->goods.Post();
        e->links.AppendRecord({OleVariant(u"001-L"_s + id), OleVariant(u"001"_s), OleVariant(id)});
        e->units.Append();
        set(e->units, u"F_AUTOID"_s, OleVariant(firstKey));
        set(e->units, u"F_GOODID"_s, OleVariant(id));
        set(e->units, u"F_UNITID"_s, OleVariant(u"U01"_s));
        set(e->units, u"F_BARCODE"_s, OleVariant(number));
        e->units.Post();
        e->deducts.Append();
        set(e->deducts, u"F_AUTOID"_s, OleVariant(firstKey));
        set(e->deducts, u"F_GOODSID"_s, OleVariant(id));
        set(e->deducts, u"F_HEADSHIPID"_s, OleVariant(u"01"_s));
        set(e->deducts, u"F_MONEYFACTOR"_s, OleVariant(Currency(100)));
        set(e->deducts, u"F_DEDUCT"_s, OleVariant(Currency(20)));
        set(e->deducts, u"F_DEDUCTTYPE"_s, OleVariant(u"元"_s));
        e->deducts.Post();
        e->times.Append();
        set(e->times, u"F_AUTOID"_s, OleVariant(firstKey));
        set(e->times, u"F_GOODSID"_s, OleVariant(id));
        set(e->times, u"F_STARPERIODTTIME"_s, OleVariant(TDateTime::fromTime(QTime(0, 0))));
        set(e->times, u"F_ENDPERIODTIME"_s, OleVariant(TDateTime::fromTime(QTime(23, 59, 59))));
        set(e->times, u"F_STARTTIMES"_s, OleVariant(Currency(60)));
        set(e->times, u"F_STARTTIMESPRICE"_s, OleVariant(Currency(88)));
        set(e->times, u"F_CLIENTSTARTTIMESPRICE"_s, OleVariant(Currency(80)));
        set(e->times, u"F_TIMESPRICE"_s, OleVariant(Currency(0)));
        e->times.Post();
        return e;
    }
    // The change log row the editor adds to every save; the user and the time are the
    // station's claim.
    static OleVariant logRow(const QString& aItem, const QString& aRemark)
    {
        TClientDataSet log;
        log.AddFieldDef(u"F_TABLENAME"_s, ftString, 50);
        log.AddFieldDef(u"F_KEYID"_s, ftString, 50);
        log.AddFieldDef(u"F_OPERATION"_s, ftString, 150);
        log.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
        log.AddFieldDef(u"F_USERNAME"_s, ftString, 20);
        log.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
        log.AddFieldDef(u"F_REMARK"_s, ftWideString, 8000);
        log.CreateDataSet();
        log.AppendRecord(
            {OleVariant(u"T_GOODS"_s), OleVariant(aItem), OleVariant(u"消费项目修改"_s),
             OleVariant(TDateTime::fromDateTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)))),
             OleVariant(u"mallory"_s), OleVariant(u"001"_s), OleVariant(aRemark)});
        return log.Delta();
    }
    static OleVariant deltaOf(TClientDataSet& ds)
    {
        if (ds.State() == dsEdit || ds.State() == dsInsert)
            ds.Post();
        return ds.ChangeCount() > 0 ? ds.Delta() : OleVariant();
    }
    // The six tables in the editor's order, only those that changed.
    // Without aRemark no log row goes with it, as no editor sends it: the log's counter
    // would otherwise keep two saves apart by itself.
    static OleVariant changeSet(Editing& e, const QString& aRemark = u"项目编号:"_s)
    {
        return TGetSaveAllRule::AppendTables(
            OleVariant(),
            {{u"T_SHOPGOODS"_s, deltaOf(e.links)},
             {u"T_UPDATELOG"_s, aRemark.isNull() ? OleVariant() : logRow(e.id, aRemark)},
             {u"T_GOODS"_s, deltaOf(e.goods)},
             {u"T_GOODUNIT"_s, deltaOf(e.units)},
             {u"T_GOODSDEDUCTDETAIL"_s, deltaOf(e.deducts)},
             {u"T_GOODSTIME"_s, deltaOf(e.times)}});
    }
    QDateTime when(const QString& sql, const QVariantList& binds)
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? storedDateTime(q.value(0)) : QDateTime();
    }
    static QString save(const OleVariant& aSet, RpcClient* c = nullptr)
    {
        return saveAnswer([&](int& e, QString& m) { TGoodsRuleClient(c).Save(aSet, e, m); });
    }
};

} // namespace goods_item_save_test

using namespace goods_item_save_test;

// A new sale item travels with its shop link, unit, commission, period and change log in one
// call; the stamps, the log's key, user and time are the server's whatever the station sent,
// and the text is stored as sent. A change of the item a day later keeps who made it.
TEST_P(GoodsItemSaveTest, TheStampsAndTheLogsKeyUserAndTimeAreTheServers)
{
    if (IsSkipped())
        return;
    std::unique_ptr<Editing> e = newItem(u"001-00000901"_s, u"0901"_s);
    const QString remark = u"项目编号:0901 项目名:足浴60 单价:->88 "_s;
    ASSERT_EQ(save(changeSet(*e, remark)), u"ok"_s);
    const QString id = e->id;
    EXPECT_EQ(stored(u"SELECT F_CREATEUSERID || '|' || F_MODIFYUSERID FROM T_GOODS WHERE F_ID = "
                     u"?"_s,
                     {id}),
              u"admin|admin"_s);
    EXPECT_EQ(when(u"SELECT F_CREATTIME FROM T_GOODS WHERE F_ID = ?"_s, {id}),
              QDateTime(QDate(2026, 3, 2), QTime(10, 30)));
    for (const auto& [table, column] :
         {std::pair{u"T_SHOPGOODS"_s, u"F_GOODSID"_s}, std::pair{u"T_GOODUNIT"_s, u"F_GOODID"_s},
          std::pair{u"T_GOODSDEDUCTDETAIL"_s, u"F_GOODSID"_s},
          std::pair{u"T_GOODSTIME"_s, u"F_GOODSID"_s}})
        EXPECT_EQ(
            count(u"SELECT COUNT(*) FROM "_s + table + u" WHERE "_s + column + u" = ?"_s, {id}), 1)
            << table.toStdString();
    EXPECT_EQ(stored(u"SELECT F_USERNAME || '|' || F_OPERATION || '|' || F_TABLENAME || '|' || "
                     u"F_SHOPID || '|' || F_REMARK FROM T_UPDATELOG WHERE F_KEYID = ?"_s,
                     {id}),
              u"admin|消费项目修改|T_GOODS|001|"_s + remark);
    EXPECT_GT(count(u"SELECT F_AUTOID FROM T_UPDATELOG WHERE F_KEYID = ?"_s, {id}), 0);
    EXPECT_EQ(when(u"SELECT F_DATETIME FROM T_UPDATELOG WHERE F_KEYID = "
                   u"?"_s,
                   {id}),
              QDateTime(QDate(2026, 3, 2), QTime(10, 30)));

    // A day later the price goes from 88 to 90; the item still names its maker.
    Clock::setFixed(QDateTime(QDate(2026, 3, 3), QTime(9, 0)));
    std::unique_ptr<Editing> again = open(id);
    set(again->goods, u"F_PRICE"_s, OleVariant(Currency(90)));
    set(again->goods, u"F_CREATEUSERID"_s, OleVariant(u"mallory"_s));
    ASSERT_EQ(save(changeSet(*again)), u"ok"_s);
    EXPECT_EQ(stored(u"SELECT F_CREATEUSERID || '|' || F_MODIFYUSERID FROM T_GOODS WHERE F_ID = "
                     u"?"_s,
                     {id}),
              u"admin|admin"_s);
    EXPECT_EQ(when(u"SELECT F_MODIFYTIME FROM T_GOODS WHERE F_ID = ?"_s, {id}),
              QDateTime(QDate(2026, 3, 3), QTime(9, 0)));
    EXPECT_EQ(when(u"SELECT F_CREATTIME FROM T_GOODS WHERE F_ID = ?"_s, {id}),
              QDateTime(QDate(2026, 3, 2), QTime(10, 30)));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_UPDATELOG WHERE F_KEYID = ?"_s, {id}), 2);
}

// Two stations store number "0101" for two new items of shop 001 at the same moment: one is
// stored, the other refused in the editor's words. The number stays free in shop 002, and a
// stored item of shop 001 cannot be renumbered onto it.
TEST_P(GoodsItemSaveTest, OneNumberIsStoredOnceWithinAShop)
{
    if (IsSkipped())
        return;
    TwoStations stations(*server);
    QString first;
    QString second;
    const OleVariant a = changeSet(*newItem(u"001-00000911"_s, u"0101"_s), QString());
    const OleVariant b =
        changeSet(*newItem(u"001-00000912"_s, u"0101"_s, u"K1"_s, nullptr, 990011), QString());
    stations.race([&](RpcClient& c) { first = save(a, &c); },
                  [&](RpcClient& c) { second = save(b, &c); });
    EXPECT_EQ(QStringList({first, second}).count(u"ok"_s), 1)
        << first.toStdString() << " / " << second.toStdString();
    EXPECT_TRUE(QString(first + second).contains(u"该编号已存在，请检查！"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GOODS WHERE F_ShowID = '0101'"_s), 1);

    storedItem(u"G-OTHER"_s, u"0102"_s, u"K1"_s, {u"002"_s});
    std::unique_ptr<Editing> other = open(u"G-OTHER"_s);
    set(other->goods, u"F_ShowID"_s, OleVariant(u"0101"_s));
    EXPECT_EQ(save(changeSet(*other)), u"ok"_s) << "another shop's number";
    storedItem(u"G-OWN"_s, u"0103"_s, u"K1"_s, {u"001"_s});
    std::unique_ptr<Editing> own = open(u"G-OWN"_s);
    set(own->goods, u"F_ShowID"_s, OleVariant(u"0101 "_s));
    EXPECT_TRUE(save(changeSet(*own)).contains(u"该编号已存在，请检查！"_s));
    EXPECT_EQ(stored(u"SELECT F_ShowID FROM T_GOODS WHERE F_ID = 'G-OWN'"_s), u"0103"_s);
}

// The rights of the item windows, asked by the item's kind from its stored sub-category,
// whatever window the station opened: adding, changing, a stock product's price, and an
// item another shop uses too. Each user is of shop 001 and holds only the listed rights,
// among them the goods window's own (25 for sale items, 173 for stock products).
TEST_P(GoodsItemSaveTest, EachSaveAsksTheRightOfTheItemsKind)
{
    if (IsSkipped())
        return;
    storedItem(u"G-SALE"_s, u"0201"_s, u"K1"_s, {u"001"_s});
    storedItem(u"G-STOCK"_s, u"0202"_s, u"K2"_s, {u"001"_s});
    storedItem(u"G-SHARED"_s, u"0203"_s, u"K1"_s, {u"001"_s, u"002"_s});
    enum class Op
    {
        NewSale,
        NewStock,
        RenameSale,
        RenameStock,
        StockPrice,
        RenameShared
    };
    struct Case
    {
        Op op;
        std::initializer_list<int> rights;
        bool allowed;
    };
    const Case cases[] = {
        {Op::NewSale, {25, 181}, false},        {Op::NewSale, {25, 24}, true},
        {Op::NewStock, {173, 24}, false},       {Op::NewStock, {173, 172}, true},
        {Op::RenameSale, {25, 24, 183}, false}, {Op::RenameSale, {25, 181}, true},
        {Op::RenameStock, {173, 181}, false},   {Op::RenameStock, {173, 183}, true},
        {Op::StockPrice, {173, 183}, false},    {Op::StockPrice, {173, 183, 174}, true},
        {Op::RenameShared, {25, 181}, false},   {Op::RenameShared, {25, 181, 293}, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        std::unique_ptr<RpcClient> user =
            userWithOnlyRights(*server, u"goods%1"_s.arg(++n), c.rights);
        std::unique_ptr<Editing> e;
        QString id;
        switch (c.op) {
        case Op::NewSale:
        case Op::NewStock:
            id = u"001-0000097%1"_s.arg(n, 2, 10, QChar(u'0'));
            e = newItem(id, u"07%1"_s.arg(n, 2, 10, QChar(u'0')),
                        c.op == Op::NewSale ? u"K1"_s : u"K2"_s, user.get(), 991000 + n * 10);
            // A stock product's price is a right of its own: a new one starts at 0.
            if (c.op == Op::NewStock)
                set(e->goods, u"F_PRICE"_s, OleVariant(Currency(0)));
            break;
        case Op::StockPrice:
            id = u"G-STOCK"_s;
            e = open(id, user.get());
            set(e->goods, u"F_PRICE"_s, OleVariant(Currency(n)));
            break;
        default:
            id = c.op == Op::RenameSale    ? u"G-SALE"_s
                 : c.op == Op::RenameStock ? u"G-STOCK"_s
                                           : u"G-SHARED"_s;
            e = open(id, user.get());
            set(e->goods, u"F_NAME"_s, OleVariant(u"改名%1"_s.arg(n)));
            break;
        }
        const QString before = stored(u"SELECT COUNT(*) FROM T_UPDATELOG"_s);
        const QString answer = save(changeSet(*e), user.get());
        EXPECT_EQ(answer == u"ok"_s, c.allowed) << answer.toStdString();
        if (!c.allowed) {
            EXPECT_EQ(stored(u"SELECT COUNT(*) FROM T_UPDATELOG"_s), before);
        }
    }
}

// Deleting an item asks 182 for an item on sale and 184 for a stock product, read from the
// stored item; a shop parameter is changed for a shop of the user's shop group only.
TEST_P(GoodsItemSaveTest, ADeleteAsksTheRightOfTheItemsKind)
{
    if (IsSkipped())
        return;
    storedItem(u"G-DSALE"_s, u"0401"_s, u"K1"_s, {u"001"_s});
    storedItem(u"G-DSTOCK"_s, u"0402"_s, u"K2"_s, {u"001"_s});
    struct Case
    {
        QString id;
        std::initializer_list<int> rights;
        bool allowed;
    };
    const Case cases[] = {
        {u"G-DSALE"_s, {25, 184}, false},
        {u"G-DSTOCK"_s, {173, 182}, false},
        {u"G-DSALE"_s, {25, 182}, true},
        {u"G-DSTOCK"_s, {173, 184}, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        std::unique_ptr<RpcClient> user =
            userWithOnlyRights(*server, u"deleter%1"_s.arg(++n), c.rights);
        QString message;
        bool deleted = false;
        try {
            deleted = TGoodsRuleClient(user.get()).DeleteByID(c.id, message);
        } catch (const Exception& e) {
            message = e.message();
        }
        EXPECT_EQ(deleted, c.allowed) << message.toStdString();
        EXPECT_EQ(stored(u"SELECT COUNT(*) FROM T_GOODS WHERE F_ID = ?"_s, {c.id}),
                  c.allowed ? u"0"_s : u"1"_s);
    }
    std::unique_ptr<RpcClient> manager = userWithOnlyRights(*server, u"parameters"_s, {20});
    EXPECT_THROW(TWorkerQueueParameterRuleClient(manager.get())
                     .UpdateValueByID(u"SatisfyCardGoodsID"_s, u"0001"_s, u"009"_s),
                 Exception);
    EXPECT_TRUE(TWorkerQueueParameterRuleClient(manager.get())
                    .UpdateValueByID(u"SatisfyCardGoodsID"_s, u"0001"_s, u"001"_s));
}

// Sets no editor sends are refused whole: an item deleted through the save, a log row of
// another item, a row of an item that does not exist, a table twice, a key changed, a price
// beyond the column's precision. The store is left as it was.
TEST_P(GoodsItemSaveTest, ASetNoEditorSendsIsRefusedWhole)
{
    if (IsSkipped())
        return;
    storedItem(u"G-A"_s, u"0301"_s, u"K1"_s, {u"001"_s});
    struct Case
    {
        const char* name;
        std::function<OleVariant()> set;
        QString refusal;
    };
    const Case cases[] = {
        {"item deleted",
         [&] {
             std::unique_ptr<Editing> e = open(u"G-A"_s);
             e->goods.Delete();
             return changeSet(*e);
         },
         u"删除"_s},
        {"log of another item",
         [&] {
             std::unique_ptr<Editing> e = open(u"G-A"_s);
             set(e->goods, u"F_NAME"_s, OleVariant(u"新名"_s));
             e->id = u"0001"_s;
             return changeSet(*e);
         },
         u"更新日志"_s},
        {"commission of no item",
         [&] {
             std::unique_ptr<Editing> e = newItem(u"G-NONE"_s, u"0302"_s);
             return TGetSaveAllRule::AppendTables(
                 OleVariant(), {{u"T_GOODSDEDUCTDETAIL"_s, deltaOf(e->deducts)}});
         },
         u"不存在"_s},
        {"table twice",
         [&] {
             std::unique_ptr<Editing> e = open(u"G-A"_s);
             set(e->goods, u"F_NAME"_s, OleVariant(u"新名"_s));
             const OleVariant d = deltaOf(e->goods);
             return TGetSaveAllRule::AppendTables(OleVariant(),
                                                  {{u"T_GOODS"_s, d}, {u"T_GOODS"_s, d}});
         },
         u"重复"_s},
        {"key changed",
         [&] {
             std::unique_ptr<Editing> e = open(u"G-A"_s);
             set(e->goods, u"F_ID"_s, OleVariant(u"G-B"_s));
             return changeSet(*e);
         },
         u"不能修改"_s},
        {"price of three decimals",
         [&] {
             std::unique_ptr<Editing> e = open(u"G-A"_s);
             set(e->goods, u"F_PRICE"_s, OleVariant(Currency::fromString(u"30.125"_s)));
             return changeSet(*e);
         },
         u"F_PRICE"_s},
        {"price beyond nine digits",
         [&] {
             // The station's dataset refuses it already; a set made otherwise reaches the
             // server's column check.
             const OleVariant item =
                 appended({{u"F_ID"_s},
                           {u"F_ShowID"_s},
                           {u"F_NAME"_s},
                           {u"F_GOODSTYPE1ID"_s},
                           {u"F_PRICE"_s, ftCurrency}},
                          {{OleVariant(u"G-BIG"_s), OleVariant(u"0303"_s), OleVariant(u"大价"_s),
                            OleVariant(u"K1"_s), OleVariant(Currency(12345678))}});
             return TGetSaveAllRule::AppendTables(OleVariant(), {{u"T_GOODS"_s, item}});
         },
         u"F_PRICE"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = wholeStoreDump(store());
        const QString answer = save(c.set());
        EXPECT_TRUE(answer.contains(c.refusal)) << answer.toStdString();
        EXPECT_EQ(wholeStoreDump(store()), before);
    }
}

KIV_INSTANTIATE_FOR_DIALECTS(GoodsItemSaveTest);
