#include "GoodsSaveLogic.h"

#include "Exception.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"
#include "dataset/DataPacketCodec.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

using namespace Qt::StringLiterals;

namespace goods_save_logic_test {

// The item editor's datasets with the fields of their server tables, a headship list, and
// a key counter that numbers what it issues and remembers every request.
class GoodsSaveLogicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        make(goods, {{u"F_ID"_s, ftString, 30},
                     {u"F_ShowID"_s, ftString, 30},
                     {u"F_NAME"_s, ftString, 100},
                     {u"F_UNITID"_s, ftString, 10},
                     {u"F_PRICE"_s, ftCurrency, 0},
                     {u"F_VIPPRICE"_s, ftCurrency, 0},
                     {u"F_HEADSHIPFLAG"_s, ftString, 10},
                     {u"F_MODIFYTIME"_s, ftDateTime, 0},
                     {u"F_MODIFYUSERID"_s, ftString, 20}});
        make(units, {{u"F_AUTOID"_s, ftInteger, 0},
                     {u"F_GOODID"_s, ftString, 30},
                     {u"F_UNITID"_s, ftString, 10},
                     {u"F_BARCODE"_s, ftString, 32},
                     {u"F_RATE"_s, ftCurrency, 0}});
        make(deducts, {{u"F_AUTOID"_s, ftInteger, 0},
                       {u"F_GOODSID"_s, ftString, 30},
                       {u"F_HEADSHIPID"_s, ftString, 10},
                       {u"F_MONEYFACTOR"_s, ftCurrency, 0},
                       {u"F_DEDUCT"_s, ftCurrency, 0},
                       {u"F_DEDUCTTYPE"_s, ftString, 10},
                       {u"F_NAMEDEDUCT"_s, ftCurrency, 0},
                       {u"F_NAMEDEDUCTTYPE"_s, ftString, 10}});
        const std::pair<const char16_t*, const char16_t*> labels[] = {
            {u"F_HEADSHIPID", u"职务"},     {u"F_MONEYFACTOR", u"比例(%)"},
            {u"F_DEDUCT", u"排钟提成"},     {u"F_DEDUCTTYPE", u"排钟类型"},
            {u"F_NAMEDEDUCT", u"点钟提成"}, {u"F_NAMEDEDUCTTYPE", u"点钟类型"}};
        for (const auto& [field, label] : labels)
            deducts.FieldByName(QStringView(field))->SetDisplayLabel(QString::fromUtf16(label));
        make(times, {{u"F_AUTOID"_s, ftInteger, 0},
                     {u"F_GOODSID"_s, ftString, 30},
                     {u"F_STARPERIODTTIME"_s, ftTime, 0},
                     {u"F_ENDPERIODTIME"_s, ftTime, 0},
                     {u"F_STARTTIMES"_s, ftCurrency, 0}});
        make(links, {{u"F_ID"_s, ftString, 20},
                     {u"F_SHOPID"_s, ftString, 10},
                     {u"F_GOODSID"_s, ftString, 30}});
        make(headships, {{u"F_ID"_s, ftString, 10}, {u"F_NAME"_s, ftString, 20}});
        headships.AppendRecord({OleVariant(u"01"_s), OleVariant(u"足疗技师"_s)});
        headships.AppendRecord({OleVariant(u"02"_s), OleVariant(u"推拿技师"_s)});
        rows = {&goods, &units, &deducts, &times, &links, &headships};
        keys.shopStringID = [this](int aTable) {
            asked.push_back({aTable, 1});
            return u"001-%1-%2"_s.arg(aTable).arg(++issued);
        };
        keys.autoIDs = [this](int aTable, int aCount) {
            asked.push_back({aTable, aCount});
            issued += aCount;
            return 500 + issued;
        };
        saver = {u"店长"_s, u"001"_s,
                 TDateTime::fromDateTime(QDateTime(QDate(2026, 3, 2), QTime(10, 30)))};
    }

    struct Def
    {
        QString name;
        TFieldType type;
        int size;
    };
    static void make(TClientDataSet& ds, const std::vector<Def>& defs)
    {
        for (const Def& d : defs)
            ds.AddFieldDef(d.name, d.type, d.size);
        ds.CreateDataSet();
    }
    static void put(TClientDataSet& ds, const std::map<QString, OleVariant>& values)
    {
        for (const auto& [field, value] : values)
            ds.FieldByName(field)->SetValue(value);
    }
    // Item "001-7" ("0101", 足浴60, price 30) as loaded: its unit U01 with bar code, a
    // commission of headship 01 and one of 02, linked to shop 001.
    void stored()
    {
        goods.Append();
        put(goods, {{u"F_ID"_s, OleVariant(u"001-7"_s)},
                    {u"F_ShowID"_s, OleVariant(u"0101"_s)},
                    {u"F_NAME"_s, OleVariant(u"足浴60"_s)},
                    {u"F_UNITID"_s, OleVariant(u"U01"_s)},
                    {u"F_PRICE"_s, OleVariant(Currency(30))},
                    {u"F_VIPPRICE"_s, OleVariant(Currency(25))}});
        goods.Post();
        units.AppendRecord({OleVariant(11), OleVariant(u"001-7"_s), OleVariant(u"U01"_s),
                            OleVariant(u"6901"_s), OleVariant()});
        for (const auto& [key, headship] : {std::pair{21, u"01"}, std::pair{22, u"02"}})
            deducts.AppendRecord(
                {OleVariant(key), OleVariant(u"001-7"_s), OleVariant(QString::fromUtf16(headship)),
                 OleVariant(Currency(100)), OleVariant(Currency(20)), OleVariant(u"元"_s),
                 OleVariant(Currency(30)), OleVariant(u"元"_s)});
        links.AppendRecord({OleVariant(u"001-L7"_s), OleVariant(u"001"_s), OleVariant(u"001-7"_s)});
        entries.number = u"0101"_s;
        entries.unitBefore = u"U01"_s;
        TGoodsSaveLogic::Merge(rows);
    }
    // A new item as the editor starts it: name, unit and price typed, number "0102".
    void started()
    {
        goods.Append();
        put(goods, {{u"F_NAME"_s, OleVariant(u"足浴90"_s)},
                    {u"F_UNITID"_s, OleVariant(u"U01"_s)},
                    {u"F_PRICE"_s, OleVariant(Currency(88))},
                    {u"F_VIPPRICE"_s, OleVariant(Currency(0))}});
        entries.number = u"0102"_s;
        entries.barCode = u"0102"_s;
    }
    void deduct(int aKey, const QString& aHeadship, qint64 aDeduct, bool aPost = true)
    {
        deducts.Append();
        put(deducts, {{u"F_AUTOID"_s, OleVariant(aKey)},
                      {u"F_GOODSID"_s, OleVariant(u"goodsid"_s)},
                      {u"F_MONEYFACTOR"_s, OleVariant(Currency(100))},
                      {u"F_DEDUCT"_s, OleVariant(Currency(aDeduct))},
                      {u"F_DEDUCTTYPE"_s, OleVariant(u"元"_s)},
                      {u"F_NAMEDEDUCT"_s, OleVariant(Currency(0))},
                      {u"F_NAMEDEDUCTTYPE"_s, OleVariant(u"元"_s)}});
        if (!aHeadship.isEmpty())
            put(deducts, {{u"F_HEADSHIPID"_s, OleVariant(aHeadship)}});
        if (aPost)
            deducts.Post();
    }
    // Prepares and composes the save as "保存(&S)" does; answers the remark.
    QString compose(bool aIsNew)
    {
        TGoodsSaveLogic::Prepare(rows, entries, aIsNew, keys, saver);
        const QString text = TGoodsSaveLogic::ChangeText(rows);
        set = TGoodsSaveLogic::ChangeSet(rows, TGoodsSaveLogic::ChangeLog(rows, text, saver));
        return text;
    }
    // The tables of the change set in their order.
    QStringList tables() const
    {
        TClientDataSet s;
        s.SetData(set);
        s.Open();
        QStringList out;
        for (s.First(); !s.Eof(); s.Next())
            out << s.FieldByName(u"F_Table")->AsString();
        return out;
    }
    // The delta the change set carries for a table; null when it has none.
    std::shared_ptr<const DataPacket> deltaIn(const QString& aTable) const
    {
        TClientDataSet s;
        s.SetData(set);
        s.Open();
        for (s.First(); !s.Eof(); s.Next()) {
            if (s.FieldByName(u"F_Table")->AsString() != aTable)
                continue;
            const OleVariant v = s.FieldByName(u"F_Delta")->Value();
            return v.packet() ? v.packet() : DataPacketCodec::decode(v.toBytes());
        }
        return {};
    }
    static QStringList column(TClientDataSet& ds, const QString& field)
    {
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(field)->AsString();
        return out;
    }

    TClientDataSet goods, units, deducts, times, links, headships;
    TGoodsRows rows;
    TGoodsEntries entries;
    TGoodsKeys keys;
    TGoodsSaver saver;
    std::vector<std::pair<int, int>> asked; // table, count
    int issued = 0;
    OleVariant set;
};

} // namespace goods_save_logic_test

using namespace goods_save_logic_test;

// The checks of "保存(&S)" in their order; the default queue guard compares the item's key
// (not its number) with the parameter's ids, quoted or not.
TEST_F(GoodsSaveLogicTest, TheChecksComeInTheirOrderAndTheQueueGuardComparesTheItemsKey)
{
    stored();
    struct Case
    {
        QString number, name, id, queue, refusal;
    };
    const Case cases[] = {
        {u""_s, u""_s, u"001-7"_s, u"'001-7'"_s, u"项目编号不能为空！"_s},
        {u"0101"_s, u" "_s, u"001-7"_s, u"'001-7'"_s, u"项目名称不能为空！"_s},
        {u"0101"_s, u"足浴60"_s, u"001-7"_s, u"'0001','001-7'"_s, u"此项目不能修改！"_s},
        {u"0101"_s, u"足浴60"_s, u"001-7"_s, u"0001, 001-7"_s, u"此项目不能修改！"_s},
        // The number of a queue item typed for another item is no queue item.
        {u"001-7"_s, u"足浴60"_s, u"001-8"_s, u"'001-7'"_s, QString()},
        {u"0101"_s, u"足浴60"_s, u"001-7"_s, QString(), QString()},
    };
    for (const Case& c : cases) {
        goods.Edit();
        put(goods, {{u"F_NAME"_s, OleVariant(c.name)}, {u"F_ID"_s, OleVariant(c.id)}});
        goods.Post();
        EXPECT_EQ(TGoodsSaveLogic::Refusal(rows, c.number, c.queue), c.refusal)
            << c.number.toStdString() << " " << c.queue.toStdString();
    }
}

// A new sale item with two commission rows and one period row: one change set of the six
// tables in their order, every key the server's (the item 131, its link 139, the unit 37,
// the commissions 40 in one block, the period 49), one log row of this user and shop.
TEST_F(GoodsSaveLogicTest, ANewItemIsOneSetOfItsSixTablesKeyedByTheServer)
{
    started();
    deduct(-10000, u"01"_s, 20);
    deduct(-9999, u"02"_s, 15);
    times.Append();
    put(times, {{u"F_AUTOID"_s, OleVariant(-10000)},
                {u"F_GOODSID"_s, OleVariant(QString())},
                {u"F_STARPERIODTTIME"_s, OleVariant(TDateTime::fromTime(QTime(0, 0)))},
                {u"F_ENDPERIODTIME"_s, OleVariant(TDateTime::fromTime(QTime(23, 59, 59)))},
                {u"F_STARTTIMES"_s, OleVariant(Currency(60))}});
    times.Post();
    const QString text = compose(true);

    EXPECT_EQ(tables(), QStringList({u"T_SHOPGOODS"_s, u"T_UPDATELOG"_s, u"T_GOODS"_s,
                                     u"T_GOODUNIT"_s, u"T_GOODSDEDUCTDETAIL"_s, u"T_GOODSTIME"_s}));
    const std::vector<std::pair<int, int>> expected = {
        {131, 1}, {139, 1}, {37, 1}, {40, 2}, {49, 1}};
    EXPECT_EQ(asked, expected);
    const QString id = goods.FieldByName(u"F_ID")->AsString();
    EXPECT_EQ(id, u"001-131-1"_s);
    EXPECT_EQ(goods.FieldByName(u"F_ShowID")->AsString(), u"0102"_s);
    EXPECT_EQ(goods.FieldByName(u"F_MODIFYUSERID")->AsString(), u"店长"_s);
    EXPECT_EQ(column(links, u"F_GOODSID"_s), QStringList{id});
    EXPECT_EQ(column(links, u"F_SHOPID"_s), QStringList{u"001"_s});
    EXPECT_EQ(column(units, u"F_BARCODE"_s), QStringList{u"0102"_s});
    EXPECT_EQ(column(units, u"F_GOODID"_s), QStringList{id});
    EXPECT_EQ(column(deducts, u"F_GOODSID"_s), QStringList({id, id})) << "no placeholder left";
    EXPECT_EQ(column(deducts, u"F_AUTOID"_s), QStringList({u"504"_s, u"505"_s}));
    EXPECT_EQ(column(times, u"F_GOODSID"_s), QStringList{id});
    EXPECT_TRUE(text.startsWith(u"项目编号:0102 项目名:足浴90 单价:->88 会员价:->0 提成删除: "_s))
        << text.toStdString();
    EXPECT_TRUE(text.contains(u"提成新增:  职务:足疗技师 "_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"职务:->推拿技师 "_s)) << text.toStdString();

    const auto log = deltaIn(u"T_UPDATELOG"_s);
    ASSERT_TRUE(log);
    auto value = [&](const char16_t* f) {
        return log->value(0, log->fieldIndex(QStringView(f))).toString();
    };
    EXPECT_EQ(value(u"F_TABLENAME"), u"T_GOODS"_s);
    EXPECT_EQ(value(u"F_KEYID"), id);
    EXPECT_EQ(value(u"F_OPERATION"), u"消费项目修改"_s);
    EXPECT_EQ(value(u"F_USERNAME"), u"店长"_s);
    EXPECT_EQ(value(u"F_SHOPID"), u"001"_s);
    EXPECT_EQ(value(u"F_REMARK"), text);
}

// A stored item whose price goes from 30 to 35 and whose first commission from 20 to 25: the
// text names both, "提成删除:" stands there without a deletion, the stamp is this user's; a
// deleted commission is named by its headship. The next save, after the merge, sends no unit,
// commission or period rows again, only the stamp and its log row.
TEST_F(GoodsSaveLogicTest, TheChangeTextTellsThePriceAndEveryCommissionChange)
{
    stored();
    goods.Edit();
    put(goods, {{u"F_PRICE"_s, OleVariant(Currency(35))}});
    goods.Post();
    ASSERT_TRUE(deducts.Locate(u"F_AUTOID"_s, OleVariant(21)));
    deducts.Edit();
    put(deducts, {{u"F_DEDUCT"_s, OleVariant(Currency(25))}});
    deducts.Post();
    QString text = compose(false);
    EXPECT_EQ(text, u"项目编号:0101 项目名:足浴60 单价:30->35 提成删除: 提成修改:  职务:足疗技师 "
                    u"排钟提成:20->25 "_s);
    EXPECT_EQ(goods.FieldByName(u"F_MODIFYUSERID")->AsString(), u"店长"_s);
    EXPECT_EQ(tables(), QStringList({u"T_UPDATELOG"_s, u"T_GOODS"_s, u"T_GOODSDEDUCTDETAIL"_s}));
    EXPECT_TRUE(asked.empty()) << "nothing new to key";

    TGoodsSaveLogic::Merge(rows);
    ASSERT_TRUE(deducts.Locate(u"F_AUTOID"_s, OleVariant(22)));
    deducts.Delete();
    text = compose(false);
    EXPECT_EQ(text, u"项目编号:0101 项目名:足浴60 提成删除: 职务:推拿技师 "_s);

    TGoodsSaveLogic::Merge(rows);
    saver.now = TDateTime::fromDateTime(QDateTime(QDate(2026, 3, 2), QTime(10, 31)));
    text = compose(false);
    EXPECT_EQ(text, u"项目编号:0101 项目名:足浴60 "_s);
    EXPECT_EQ(tables(), QStringList({u"T_UPDATELOG"_s, u"T_GOODS"_s}))
        << "an unchanged item still sends its stamp and its log row";
}

// The commission row under the cursor stays only when complete: one left without a headship
// goes before the save (also one not posted yet), a complete one is posted and kept. A new
// row left incomplete elsewhere goes too; a stored row is kept as it is.
TEST_F(GoodsSaveLogicTest, AnIncompleteNewCommissionRowIsDroppedBeforeTheSave)
{
    stored();
    deduct(-10000, QString(), 5);
    deduct(-9999, u"02"_s, 15);
    deduct(-9998, QString(), 8, false);
    compose(false);
    EXPECT_EQ(column(deducts, u"F_HEADSHIPID"_s), QStringList({u"01"_s, u"02"_s, u"02"_s}));
    deduct(-10000, u"01"_s, 9, false);
    compose(false);
    EXPECT_EQ(column(deducts, u"F_HEADSHIPID"_s),
              QStringList({u"01"_s, u"02"_s, u"02"_s, u"01"_s}));
    EXPECT_EQ(deducts.State(), dsBrowse);
    EXPECT_EQ(TGoodsSaveLogic::CompleteDeduct(deducts), true);
}

// The unit rows: a new item's main unit with its bar code and a second unit with its rate; the
// same unit as main and second with a rate is refused; a stored item moves its main row to
// its new unit and bar code and gains a second unit; a rate that is no number changes no row;
// a retry after a refused save asks for no key again.
TEST_F(GoodsSaveLogicTest, TheUnitRowsFollowTheItemsUnitsAndTheirKeysAreIssuedOnce)
{
    started();
    entries.secondUnit = u"U03"_s;
    entries.rate = u"12"_s;
    entries.secondBarCode = u"B-0102"_s;
    compose(true);
    EXPECT_EQ(column(units, u"F_UNITID"_s), QStringList({u"U01"_s, u"U03"_s}));
    EXPECT_EQ(column(units, u"F_BARCODE"_s), QStringList({u"0102"_s, u"B-0102"_s}));
    EXPECT_EQ(column(units, u"F_RATE"_s), QStringList({QString(), u"12"_s}));
    EXPECT_EQ(column(units, u"F_AUTOID"_s), QStringList({u"503"_s, u"504"_s}));
    const auto keysAsked = asked.size();
    compose(true);
    EXPECT_EQ(asked.size(), keysAsked) << "the retry of a refused save reuses its keys";
    EXPECT_EQ(units.RecordCount(), 2);

    entries.secondUnit = u"U01"_s;
    EXPECT_EQ(TGoodsSaveLogic::UnitRefusal(rows, entries), u"请不要设置相同的主副单位！"_s);
    entries.rate.clear();
    EXPECT_EQ(TGoodsSaveLogic::UnitRefusal(rows, entries), QString());
}

TEST_F(GoodsSaveLogicTest, AStoredItemMovesItsMainUnitRowAndMayGainASecondUnit)
{
    stored();
    goods.Edit();
    put(goods, {{u"F_UNITID"_s, OleVariant(u"U02"_s)}});
    goods.Post();
    entries.barCode = u"6902"_s;
    entries.secondUnit = u"U03"_s;
    entries.rate = u"abc"_s;
    EXPECT_THROW(compose(false), EConvertError);
    EXPECT_EQ(column(units, u"F_UNITID"_s), QStringList{u"U01"_s});
    EXPECT_EQ(units.ChangeCount(), 0);

    entries.rate = u"6"_s;
    compose(false);
    EXPECT_EQ(column(units, u"F_UNITID"_s), QStringList({u"U02"_s, u"U03"_s}));
    EXPECT_EQ(column(units, u"F_BARCODE"_s), QStringList({u"6902"_s, QString()}));
    EXPECT_EQ(column(units, u"F_AUTOID"_s), QStringList({u"11"_s, u"501"_s}));
    EXPECT_EQ(entries.unitBefore, u"U02"_s);
}

// The item's place on the touch devices after its save, over the shop's subcategories 红茶
// (茶水) and 足疗 (服务) and the links of 红茶: item X first, item A second.
TEST_F(GoodsSaveLogicTest, TheTouchLinkFollowsTheChoiceAndTheItemsState)
{
    TClientDataSet cats;
    make(cats, {{u"F_ID"_s, ftString, 20},
                {u"F_TYPEID"_s, ftInteger, 0},
                {u"F_INDEX"_s, ftInteger, 0},
                {u"F_SHOPID"_s, ftString, 10},
                {u"F_ADDDATETIME"_s, ftDateTime, 0},
                {u"F_CATEGORYNAME"_s, ftString, 50}});
    TClientDataSet details;
    make(details, {{u"F_ID"_s, ftString, 20},
                   {u"F_CATEGORYID"_s, ftString, 20},
                   {u"F_GOODSID"_s, ftString, 30},
                   {u"F_GOODSNAME"_s, ftString, 100},
                   {u"F_INDEX"_s, ftSmallint, 0},
                   {u"F_SHOPID"_s, ftString, 10},
                   {u"F_ADDDATETIME"_s, ftDateTime, 0}});
    using L = TGoodsSaveLogic::TTouchLink;
    struct Case
    {
        const char* name;
        QString item;
        bool available;
        TTouchChoice choice;
        L result;
        QStringList links; // "category:item:index" in row order afterwards
    };
    const Case cases[] = {
        {"kept", u"X"_s, true, {0, u"红茶"_s}, L::Kept, {u"C1:X:0"_s, u"C1:A:1"_s}},
        {"moved", u"X"_s, true, {2, u"足疗"_s}, L::Changed, {u"C1:A:0"_s, u"C2:X:0"_s}},
        {"stopped", u"X"_s, false, {0, u"红茶"_s}, L::Changed, {u"C1:A:0"_s}},
        {"no kind", u"X"_s, true, {-1, QString()}, L::Changed, {u"C1:A:0"_s}},
        {"added last",
         u"Y"_s,
         true,
         {0, u"红茶"_s},
         L::Changed,
         {u"C1:X:0"_s, u"C1:A:1"_s, u"C1:Y:2"_s}},
        {"not found",
         u"Y"_s,
         true,
         {0, u"无此类"_s},
         L::CategoryNotFound,
         {u"C1:X:0"_s, u"C1:A:1"_s}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cats.EmptyDataSet();
        details.EmptyDataSet();
        cats.AppendRecord({OleVariant(u"C1"_s), OleVariant(0), OleVariant(0), OleVariant(u"001"_s),
                           OleVariant(), OleVariant(u"红茶"_s)});
        cats.AppendRecord({OleVariant(u"C2"_s), OleVariant(2), OleVariant(0), OleVariant(u"001"_s),
                           OleVariant(), OleVariant(u"足疗"_s)});
        for (const auto& [id, item] : {std::pair{u"L1", u"X"}, std::pair{u"L2", u"A"}})
            details.AppendRecord({OleVariant(QString::fromUtf16(id)), OleVariant(u"C1"_s),
                                  OleVariant(QString::fromUtf16(item)), OleVariant(u"项目"_s),
                                  OleVariant(int(details.RecordCount())), OleVariant(u"001"_s),
                                  OleVariant()});
        cats.MergeChangeLog();
        details.MergeChangeLog();
        EXPECT_EQ(TGoodsSaveLogic::LinkTouchItem(
                      cats, details, c.item, u"项目"_s, c.available, c.choice,
                      [&n] { return u"N%1"_s.arg(++n); }, saver),
                  c.result);
        QStringList links;
        for (details.First(); !details.Eof(); details.Next())
            links << details.FieldByName(u"F_CATEGORYID")->AsString() + u':' +
                         details.FieldByName(u"F_GOODSID")->AsString() + u':' +
                         details.FieldByName(u"F_INDEX")->AsString();
        EXPECT_EQ(links, c.links);
        EXPECT_EQ(details.ChangeCount() > 0, c.result == L::Changed);
    }
    EXPECT_EQ(TGoodsSaveLogic::TouchChoiceOf(cats, details, u"A"_s).category, u"红茶"_s);
    EXPECT_EQ(TGoodsSaveLogic::TouchChoiceOf(cats, details, u"Z"_s).kind, -1);

    // "保存服务小类": a name taken in another kind is refused with that kind's name.
    EXPECT_EQ(TGoodsSaveLogic::AddTouchCategory(
                  cats, 1, u"红茶"_s, [] { return u"K"_s; }, saver),
              u"小类名已经存在了,在大类[茶水]中."_s);
    EXPECT_EQ(TGoodsSaveLogic::AddTouchCategory(
                  cats, 0, u"绿茶"_s, [] { return u"C3"_s; }, saver),
              QString());
    EXPECT_EQ(TGoodsSaveLogic::TouchCategories(cats, 0), QStringList({u"红茶"_s, u"绿茶"_s}));
    ASSERT_TRUE(cats.Locate(u"F_ID"_s, OleVariant(u"C3"_s)));
    EXPECT_EQ(cats.FieldByName(u"F_INDEX")->AsInteger(), 1);
    EXPECT_EQ(cats.FieldByName(u"F_SHOPID")->AsString(), u"001"_s);
    EXPECT_EQ(TGoodsSaveLogic::TouchKind(u"水"_s), -1);
    EXPECT_EQ(TGoodsSaveLogic::TouchKind(u"服务"_s), 2);
}

// The texts and numbers the item keeps of its areas, traits and categories.
TEST_F(GoodsSaveLogicTest, AreasTraitsAndTheCategoryFilterAsTheItemKeepsThem)
{
    EXPECT_EQ(TGoodsSaveLogic::AreaText({u"浴场大厅"_s, u"浴场房间"_s}),
              u";4:浴场大厅4:浴场房间"_s);
    EXPECT_EQ(TGoodsSaveLogic::AreaText({}), QString());
    EXPECT_EQ(TGoodsSaveLogic::AreaNames(u";4:浴场大厅4:浴场房间"_s),
              QStringList({u"浴场大厅"_s, u"浴场房间"_s}));
    EXPECT_EQ(TGoodsSaveLogic::AreaNames(u";2:大厅9:房间"_s), QStringList{u"大厅"_s})
        << "a text that breaks off keeps what it held";
    EXPECT_EQ(TGoodsSaveLogic::AreaNames(u";x:大厅"_s), QStringList());

    EXPECT_EQ(TGoodsSaveLogic::TraitBits({true, false, true}), 5);
    EXPECT_TRUE(TGoodsSaveLogic::TraitChecked(5, 2));
    EXPECT_FALSE(TGoodsSaveLogic::TraitChecked(5, 1));

    EXPECT_EQ(TGoodsSaveLogic::GoodsTypeFilter({}), QString());
    EXPECT_EQ(TGoodsSaveLogic::GoodsTypeFilter({false, false, false, false, false}),
              u"F_ID <> '6' and F_ID <> '3' and F_ID <> '4' and F_ID <> '5' and F_ID <> '1'"_s);
    EXPECT_EQ(TGoodsSaveLogic::GoodsTypeFilter({.serve1 = false}), u"F_ID <> '3'"_s);
}

// However many commission rows a save adds, the text stops at 8,000 characters.
TEST_F(GoodsSaveLogicTest, TheChangeTextStopsAt8000Characters)
{
    stored();
    for (int i = 0; i < 300; ++i)
        deduct(-10000 + i, u"01"_s, i);
    const QString text = compose(false);
    EXPECT_EQ(text.size(), 8000);
    EXPECT_TRUE(text.startsWith(u"项目编号:0101 "_s));
}

// A station of no shop has no shop to link a new item to: the set carries no shop link.
TEST_F(GoodsSaveLogicTest, ANewItemOfAStationOfNoShopTakesNoShopLink)
{
    saver.shop.clear();
    started();
    compose(true);
    EXPECT_TRUE(links.IsEmpty());
    EXPECT_FALSE(tables().contains(u"T_SHOPGOODS"_s));
    EXPECT_TRUE(
        deltaIn(u"T_UPDATELOG"_s)->isNull(0, deltaIn(u"T_UPDATELOG"_s)->fieldIndex(u"F_SHOPID")));
}
