/*
 * Checks the master-data getters against the catalogue that describes which data set calls which
 * server method. A catalogue source is turned into a getter name, its declared arguments become
 * variants, and the getter's rows are compared with the declared fields, with fixed row counts, or
 * with what a client data set shows after taking the packet. The tests of the first fixture share
 * one in-memory demo database, so a getter that wrote to it would disturb the tests after it. The
 * deduction test instead fills a store of its own, once per SQL dialect, and compares two ways of
 * building the same packet.
 */
#include "rules/setup/MasterDataRule.h"
#include "DialectStore.h"
#include "store/DemoShop.h"

#include "Exception.h"
#include "catalogue/CatalogueSchema.h"
#include "catalogue/DownloadPlan.h"
#include "catalogue/CatalogueDataSets.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One demo database for the whole suite: the getters only read.
class MasterDataRuleTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name());
        // An in-memory SQLite database lives only as long as its connection. Later lookups by
        // name() reach this same open connection, and so the same tables; a second connection
        // would start out empty.
        db.setDatabaseName(u":memory:"_s);
        ASSERT_TRUE(db.open());
        for (const QString& sql : CatalogueSchema::instance().createStatements(SqlDialect::SQLite)) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        }
        DemoShop::create(db, DemoShopOptions{}, u"x"_s);
    }
    // Qt wants no QSqlDatabase handle left when a connection is removed. That holds here because
    // the handle in the set-up is a local and run() uses only a temporary.
    static void TearDownTestSuite() { QSqlDatabase::removeDatabase(name()); }
    static QString name() { return u"master-data-test"_s; }

    static LayoutRows run(const QString& method, const QList<OleVariant>& args)
    {
        const MasterDataGetter* g = findMasterDataGetter(method);
        // The function returns a value, so a gtest ASSERT cannot be used in it. The exception ends
        // the calling test with the missing method's name in the report.
        if (!g)
            throw std::runtime_error("no getter " + method.toStdString());
        return runMasterDataGetter(QSqlDatabase::database(name()), *g, args);
    }
};

// Builds the name under which a getter is looked up: proxy class TGoodsRuleClient with method
// GetVAll becomes "TGoodsRule.GetVAll". The last six characters are cut without looking at them,
// so the class name has to end in "Client".
QString proxyMethod(const CatalogueSource& s)
{
    QString cls = s.proxyClass;
    cls.chop(int(QStringLiteral("Client").size()));
    return cls + u'.' + s.method;
}

} // namespace

TEST_F(MasterDataRuleTest, EveryServerSourceOfTheCatalogueHasAGetterThatAnswersItsLayout)
{
    int checked = 0;
    for (const CatalogueDataSet& ds : Catalogue::instance().dataSets()) {
        if (!ds.source.isServerCall() || ds.packetFields)
            continue;
        const QString method = proxyMethod(ds.source);
        const MasterDataGetter* g = findMasterDataGetter(method);
        // Stops the whole test at the first missing getter, since run() would throw for that
        // method anyway.
        ASSERT_TRUE(g) << method.toStdString();
        QList<OleVariant> args;
        for (const CatalogueArgument& a : ds.source.arguments) {
            // Arguments are positional, so each kind must append exactly one value. A kind without
            // a case here would add nothing and shift the arguments behind it. A shop list travels
            // as one string of quoted ids, not as several arguments.
            switch (a.kind) {
            case CatalogueArgument::Kind::Bool: args << OleVariant(a.boolValue); break;
            case CatalogueArgument::Kind::Int: args << OleVariant(a.intValue); break;
            case CatalogueArgument::Kind::String: args << OleVariant(a.stringValue); break;
            case CatalogueArgument::Kind::ShopId: args << OleVariant(u"001"_s); break;
            case CatalogueArgument::Kind::ShopList: args << OleVariant(u"'001','002'"_s); break;
            }
        }
        const LayoutRows rows = run(method, args);
        for (const CatalogueField* f : ds.dataFields()) {
            bool found = false;
            // Names are matched without regard to case, and in one direction only: a declared
            // field must be in the answer, while extra fields in the answer pass. The field list
            // is examined rather than the rows, so an empty answer is judged too.
            for (const CatalogueField* a : rows.fields)
                found = found || a->name.compare(f->name, Qt::CaseInsensitive) == 0;
            EXPECT_TRUE(found) << ds.name.toStdString() << "." << f->name.toStdString();
        }
        ++checked;
    }
    // Guards against a loop that skips its way to success: if the filter above dropped too many
    // data sets, no other expectation would notice.
    EXPECT_GT(checked, 80);
}

TEST_F(MasterDataRuleTest, GettersPickTheRowsTheirCallersRelyOn)
{
    struct Case
    {
        const char16_t* method;
        QList<OleVariant> args;
        int rows;
    };
    // The counts follow from what the demo shop creates, so a change to that data has to be
    // carried over here. The zero for GetGoodsDataByShopGoodsMode still proves something: the
    // getter exists and its query runs. The first shop list has a blank after its comma, which
    // must be accepted.
    const QList<Case> cases = {
        {u"TRoomRule.GetByShopID", {u""_s}, 30},
        {u"TRoomRule.GetByShopID", {u"002"_s}, 15},
        {u"THandBrandRule.GetByShopIDForSearch", {u""_s}, 60},
        {u"TShopRule.GetByShopID", {u"'001', '002'"_s}, 2},
        {u"TShopRule.GetByShopID", {u"'002'"_s}, 1},
        {u"TGoodsRule.GetVAll", {true, false}, 40},
        {u"TGoodsRule.GetVByIsSale", {u"001"_s, false}, 40},
        {u"TGoodsRule.GetVByIsStorage", {u"001"_s, false}, 20},
        {u"TGoodsRule.GetVTeaByIsSale", {u"001"_s, false}, 4},
        {u"TGoodsRule.GetGoodsDataByShopGoodsMode", {u"001"_s}, 0},
        {u"TWorkerRule.GetAllNatural", {true}, 20},
        {u"TWorkerRule.GetVNaturalByShopID", {u"002"_s}, 10},
        {u"THeadShipRule.GetByQueue", {true, false}, 3},
        {u"TCheckOutTypeRule.GetCheckoutCheckoutType", {}, 5}, // 会员卡 is stopped
        {u"TCheckOutTypeRule.GetSupplentCheckoutType", {}, 4},
        {u"TSystemParametersRule.GetAll", {true}, 84},
        {u"TWorkerQueueParameterRule.GetByShopID", {u"001"_s}, 532},
        {u"TBaseInfoRule.GetAll", {3, true, false}, 6},
        {u"TBaseInfoRule.GetAllByShopID", {4, true, false, u"001"_s}, 4},
        {u"TCardTypeRule.GetVAll", {true}, 4},
        {u"TUserRule.GetAll", {true}, 4}, // two users, two roles
    };
    for (const Case& c : cases) {
        const QString method = QString::fromUtf16(c.method);
        EXPECT_EQ(run(method, c.args).rows.size(), c.rows) << method.toStdString();
    }
    // A list that is none is refused, and the shops are still there.
    EXPECT_THROW(run(u"TShopRule.GetByShopID"_s, {u"'); DROP TABLE T_SHOP; --"_s}), EConvertError);
    EXPECT_EQ(run(u"TShopRule.GetByShopID"_s, {u"'001'"_s}).rows.size(), 1) << "still there";
    // An argument the getter has no answer for must raise an error instead of giving an empty
    // result; with 3 in the same place the table above expects six rows.
    EXPECT_THROW(run(u"TBaseInfoRule.GetAll"_s, {99, true, false}), EDatabaseError);
}

TEST_F(MasterDataRuleTest, ViewRowsCarryTheJoinedNames)
{
    const LayoutRows goods = run(u"TGoodsRule.GetVByShop"_s, {u"001"_s, true});
    ASSERT_EQ(goods.fields.size(), 3);
    // The next lines index row 0 directly, so an empty answer has to end the test here.
    ASSERT_FALSE(goods.rows.isEmpty());
    EXPECT_EQ(goods.rows[0][0].toString(), u"0001"_s);
    EXPECT_EQ(goods.rows[0][1].toString(), u"足疗"_s);

    const LayoutRows workers = run(u"TWorkerRule.GetVAllNatural"_s, {true});
    // The column is looked up by name, so the test doesn't depend on its position in the layout.
    // The -1 stands for "not found" and is caught by the assertion before it could be used as an
    // index.
    int headshipName = -1;
    for (qsizetype i = 0; i < workers.fields.size(); ++i) {
        if (workers.fields[i]->name == u"F_HEADSHIPNAME"_s)
            headshipName = int(i);
    }
    ASSERT_GE(headshipName, 0);
    EXPECT_EQ(workers.rows[0][headshipName].toString(), u"足疗技师"_s);
}

TEST_F(MasterDataRuleTest, EveryLoadOfTheDownloadHasAGetter)
{
    // A std::function held by reference lets the lambda call itself. A push action stands for a
    // further list of actions, which is walked the same way; a push that led back to itself would
    // never end. The ASSERT inside returns from the current call of the lambda only, so the
    // remaining steps are still checked.
    std::function<void(const QList<DownloadAction>&)> check = [&](const QList<DownloadAction>& as) {
        for (const DownloadAction& a : as) {
            if (a.kind == DownloadAction::Kind::Push) {
                check(DownloadPlan::push(a.push));
                continue;
            }
            if (a.kind != DownloadAction::Kind::Load)
                continue;
            const CatalogueDataSet* ds = Catalogue::instance().find(a.module, a.dataSet);
            ASSERT_TRUE(ds);
            if (ds->packetFields)
                continue;
            EXPECT_TRUE(findMasterDataGetter(proxyMethod(ds->source))) << a.dataSet.toStdString();
        }
    };
    for (const DownloadStep& s : DownloadPlan::steps())
        check(s.actions);
}

TEST_F(MasterDataRuleTest, EveryAnswerOpensIntoTheStationsDataSetWithItsFieldsBound)
{
    int opened = 0;
    for (const CatalogueDataSet& layout : Catalogue::instance().dataSets()) {
        if (!layout.source.isServerCall() || layout.packetFields)
            continue;
        QList<OleVariant> args;
        for (const CatalogueArgument& a : layout.source.arguments) {
            switch (a.kind) {
            case CatalogueArgument::Kind::Bool: args << OleVariant(a.boolValue); break;
            case CatalogueArgument::Kind::Int: args << OleVariant(a.intValue); break;
            case CatalogueArgument::Kind::String: args << OleVariant(a.stringValue); break;
            case CatalogueArgument::Kind::ShopId: args << OleVariant(u"001"_s); break;
            case CatalogueArgument::Kind::ShopList: args << OleVariant(u"'001','002'"_s); break;
            }
        }
        // Stands outside the try block, so a getter that is missing or fails ends the test,
        // whereas a packet the data set rejects is recorded below and the loop goes on.
        const LayoutRows rows = run(proxyMethod(layout.source), args);
        auto ds = createDataSet(layout.module, layout.name);
        // One layout that fails to open must not hide the others: the failure is reported with the
        // layout's name, and that layout is left out of the opened count.
        try {
            ds->SetData(layoutPacket(rows));
            ds->Open();
        } catch (const Exception& e) {
            ADD_FAILURE() << layout.name.toStdString() << ": " << e.message().toStdString();
            continue;
        }
        EXPECT_EQ(ds->RecordCount(), rows.rows.size()) << layout.name.toStdString();
        ++opened;
    }
    EXPECT_GT(opened, 80);

    auto goods = createDataSet(u"TCdsDSSM"_s, u"cdsVGoods"_s);
    goods->SetData(layoutPacket(run(u"TGoodsRule.GetVAll"_s, {true, false})));
    goods->Open();
    // Locate places the cursor on the record, and the reads below take their values from it.
    // Without a hit they would compare some other goods, hence the ASSERT.
    ASSERT_TRUE(goods->Locate(u"F_ID"_s, {OleVariant(u"0003"_s)}));
    EXPECT_EQ(goods->FieldValue(u"F_NAME").toString(), u"全身推拿"_s);
    EXPECT_EQ(goods->FieldValue(u"F_PRICE").toCurrency(), Currency(168));
    EXPECT_EQ(goods->FieldValue(u"F_UNITNAME").toString(), u"钟"_s);
}

TEST_F(MasterDataRuleTest, EveryAnswerReadStraightIntoItsPacketHoldsTheRowsTheLayoutReadHolds)
{
    int compared = 0;
    for (const CatalogueDataSet& layout : Catalogue::instance().dataSets()) {
        if (!layout.source.isServerCall() || layout.packetFields)
            continue;
        QList<OleVariant> args;
        for (const CatalogueArgument& a : layout.source.arguments) {
            switch (a.kind) {
            case CatalogueArgument::Kind::Bool: args << OleVariant(a.boolValue); break;
            case CatalogueArgument::Kind::Int: args << OleVariant(a.intValue); break;
            case CatalogueArgument::Kind::String: args << OleVariant(a.stringValue); break;
            case CatalogueArgument::Kind::ShopId: args << OleVariant(u"001"_s); break;
            case CatalogueArgument::Kind::ShopList: args << OleVariant(u"'001','002'"_s); break;
            }
        }
        const MasterDataGetter* g = findMasterDataGetter(proxyMethod(layout.source));
        ASSERT_TRUE(g);
        // The same getter and arguments go two ways: masterDataPacket builds the packet directly,
        // while run() produces rows that layoutPacket then packs. The two packets must be equal,
        // so a change to one path has to be matched in the other.
        const OleVariant straight = masterDataPacket(QSqlDatabase::database(name()), *g, args);
        const OleVariant listed = layoutPacket(run(proxyMethod(layout.source), args));
        ASSERT_TRUE(straight.packet() && listed.packet());
        EXPECT_TRUE(*straight.packet() == *listed.packet()) << layout.name.toStdString();
        // Adds 1 for a packet with records and 0 for an empty one, as two empty packets say little
        // about how values are converted.
        compared += straight.packet()->recordCount() > 0;
    }
    EXPECT_GT(compared, 30); // the comparison saw rows, not only empty answers
}

namespace {

// Adds nothing to its base; it gives the parameterized test below a suite name of its own to be
// instantiated under.
class DeductionSaleFlagTest : public DialectStoreTest
{
};

} // namespace

// The chain's deductions take their goods' sale flag from the goods kept in memory: the same
// answer as the view's join, for goods of a class, of a class that does not sell, without a
// class or with one unknown, and for deductions of goods that are gone or unnamed.
TEST_P(DeductionSaleFlagTest, EveryDeductionCarriesItsGoodsSaleFlagAsTheViewJoinsIt)
{
    store().exec(u"INSERT INTO T_GOODSTYPE1 (F_ID, F_NAME, F_STATE, F_ISSALE, F_ISSTORAGE, "
                 u"F_INTEGRAL) VALUES ('C1', '服务', '服务', 1, 0, 0), "
                 u"('C0', '停售', '服务', 0, 0, 0)"_s);
    // Goods and their class (none for GN, an unknown one for GX).
    const QList<QVariantList> goods = {
        {u"G1"_s, u"C1"_s}, {u"G0"_s, u"C0"_s}, {u"GN"_s, QVariant()}, {u"GX"_s, u"CX"_s}};
    for (const QVariantList& g : goods) {
        store().exec(u"INSERT INTO T_GOODS (F_ID, F_NAME, F_PRICE, F_GOODSTYPE1ID) "
                     u"VALUES (?, '足疗', 98, ?)"_s,
                     g);
    }
    // The position in this list decides the expected flag further down. G1 sells, G0 does not, GN
    // has no class, GX names an unknown class, GONE has no goods row and the null names no goods.
    const QVariantList deductGoods = {u"G1"_s, u"G1"_s, u"G0"_s, u"GN"_s, u"GX"_s, u"GX"_s,
                                      u"GONE"_s, QVariant(), u"G1"_s};
    for (qsizetype i = 0; i < deductGoods.size(); ++i) {
        // Ids run from 1 to 9 in list order. Only the ninth deduction, at index 8, belongs to shop
        // 002, which lets the last record be told from the other G1 rows.
        store().exec(u"INSERT INTO T_GOODSDEDUCTDETAIL (F_AUTOID, F_HEADSHIPID, F_GOODSID, "
                     u"F_SHOPID) VALUES (?, 'H1', ?, ?)"_s,
                     {int(i + 1), deductGoods[i], i == 8 ? u"002"_s : u"001"_s});
    }
    const MasterDataGetter* g = findMasterDataGetter(u"TGoodsRule.GetVAllDeduct"_s);
    ASSERT_TRUE(g);
    const OleVariant straight = masterDataPacket(store().database(), *g, {OleVariant(true)});
    const OleVariant joined =
        layoutPacket(runMasterDataGetter(store().database(), *g, {OleVariant(true)}));
    ASSERT_TRUE(straight.packet() && joined.packet());
    // Equality alone would also hold if both ways were wrong alike, so the flags themselves are
    // spelled out below.
    EXPECT_TRUE(*straight.packet() == *joined.packet());

    auto ds = createDataSet(u"TCdsDSSM"_s, u"cdsVGoodsDeductAll"_s);
    ds->SetData(straight);
    ds->Open();
    QStringList flags;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const OleVariant v = ds->FieldValue(u"F_ISSALE");
        // A null flag is written as a dash to keep "no class known" apart from 0, a class that
        // does not sell.
        flags << (v.isNull() ? u"-"_s : v.toString());
    }
    // Read against the deductions in order: G1 twice gives 1 1, G0 gives 0, then GN, GX, GX, GONE
    // and the null give five dashes, and the last G1 gives 1. The string therefore pins the record
    // order as well.
    EXPECT_EQ(flags.join(u' '), u"1 1 0 - - - - - 1"_s);
    ds->Last();
    EXPECT_EQ(ds->FieldValue(u"F_SHOPID").toString(), u"002"_s);
}

KIV_INSTANTIATE_FOR_DIALECTS(DeductionSaleFlagTest);
