/*
 * Builds the demo chain in an empty SQLite database held in memory and checks its contents with
 * plain SQL. The fixture opens a new database for each test and creates the catalogue schema in
 * it; the test then runs DemoShop::create with its options and reads the result through two
 * helpers, one for numbers and one for text. Covered are the row counts, the links between tables,
 * the effect of the options, the administrator's password and the rollback of a failed run. The
 * last test needs no database and checks the password digests alone.
 */
#include "store/DemoShop.h"
#include "store/UserPassword.h"

#include "Exception.h"
#include "catalogue/CatalogueSchema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class DemoShopTest : public testing::Test
{
protected:
    // An in-memory database lasts only as long as its connection, so the schema has to be created
    // on the same named connection that the tests use later.
    void SetUp() override
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
        db.setDatabaseName(u":memory:"_s);
        ASSERT_TRUE(db.open());
        for (const QString& sql : CatalogueSchema::instance().createStatements(SqlDialect::SQLite)) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        }
    }
    // Qt wants no QSqlDatabase handle or query in use when a connection is removed. The handles of
    // a test body are locals and are gone by the time this runs.
    void TearDown() override { QSqlDatabase::removeDatabase(m_name); }

    // Looks the connection up by name on each call instead of keeping a handle as a member, which
    // would still be alive in TearDown.
    QSqlDatabase db() const { return QSqlDatabase::database(m_name); }
    // Returns -1 when the statement fails or gives no row. A mistyped table or column therefore
    // cannot satisfy a check that expects 0.
    int count(const QString& sql) const
    {
        QSqlQuery q(db());
        if (!q.exec(sql) || !q.next())
            return -1;
        return q.value(0).toInt();
    }
    // An empty string stands for a failed statement, for no row and for a NULL value alike.
    QString text(const QString& sql) const
    {
        QSqlQuery q(db());
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0).toString();
    }

    // Connection names are shared by the whole process, and adding one under a name in use
    // replaces the earlier connection. A new UUID per test keeps them apart.
    QString m_name = QUuid::createUuid().toString();
};

} // namespace

TEST_F(DemoShopTest, FillsAnEmptyDatabaseWithAWholeFootBathChain)
{
    QSqlDatabase d = db();
    EXPECT_TRUE(DemoShop::isEmpty(d));
    const DemoShopResult r = DemoShop::create(d, DemoShopOptions{}, QString());
    EXPECT_FALSE(DemoShop::isEmpty(d));

    struct Case
    {
        const char16_t* sql;
        int rows;
    };
    // Several cases pair a total with the same total under a condition. There are 60 hand tags and
    // 60 with a card id of ten characters, so no tag lacks one; likewise all 40 goods have a unit
    // and a type name in the view.
    for (const Case& c :
         {Case{u"SELECT COUNT(*) FROM T_SHOP", 2}, Case{u"SELECT COUNT(*) FROM T_ROOM", 30},
          Case{u"SELECT COUNT(*) FROM T_HANDBRAND", 60},
          Case{u"SELECT COUNT(*) FROM T_HANDBRAND WHERE LENGTH(F_CARDID) = 10", 60},
          Case{u"SELECT COUNT(*) FROM T_WORKER", 20},
          Case{u"SELECT COUNT(DISTINCT F_HEADSHIPID) FROM T_WORKER", 3},
          // A foreman headship's lines are left out of the boards' clock
          // commands: no technician of the rotation may stand in one.
          Case{u"SELECT COUNT(*) FROM T_WORKERQUEUE q JOIN T_HEADSHIP h "
               u"ON h.F_ID = q.F_HEADSHIPID WHERE h.F_TYPE = 1",
               0},
          Case{u"SELECT COUNT(*) FROM T_GOODS", 40},
          Case{u"SELECT COUNT(*) FROM V_GOODS WHERE F_UNITNAME IS NOT NULL "
               u"AND F_GOODSTYPE1NAME IS NOT NULL",
               40},
          Case{u"SELECT COUNT(*) FROM T_CLIENT", 50},
          Case{u"SELECT COUNT(*) FROM V_CLIENT WHERE F_CARDTYPENAME IS NOT NULL", 50},
          Case{u"SELECT COUNT(*) FROM T_CARDTYPE", 4},
          Case{u"SELECT COUNT(*) FROM T_USER WHERE F_USEFULSTATE = 0", 2},
          Case{u"SELECT COUNT(*) FROM T_USER WHERE F_USEFULSTATE = 2", 2},
          Case{u"SELECT COUNT(*) FROM T_SYSTEMPARAMETERS", 84},
          Case{u"SELECT COUNT(*) FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = '002'", 532},
          Case{u"SELECT COUNT(*) FROM V_ROOM WHERE F_ROOMTYPE IS NOT NULL "
               u"AND F_FLOORNAME IS NOT NULL",
               30}}) {
        EXPECT_EQ(count(QString::fromUtf16(c.sql)), c.rows) << QString::fromUtf16(c.sql).toStdString();
    }
    EXPECT_TRUE(text(u"SELECT F_VALUE FROM T_SYSTEMPARAMETERS WHERE F_ID = 'ProjectCaption'"_s)
                    .contains(u"保健沐足"_s));

    // The empty password passed to create asks for a generated one, which is handed back in clear
    // in the result because the table holds only its digest.
    EXPECT_TRUE(r.passwordGenerated);
    EXPECT_EQ(r.adminPassword.size(), 12);
    const QString stored = text(u"SELECT F_PASSWORD FROM T_USER WHERE F_USERNAME = 'admin'"_s);
    EXPECT_NE(stored, r.adminPassword) << "never stored in clear";
    EXPECT_LE(stored.size(), 50);
    EXPECT_TRUE(checkUserPassword(stored, r.adminPassword));
    // The cashier's password must not open the administrator's account, so one generated password
    // cannot have been used for both.
    EXPECT_FALSE(checkUserPassword(stored, r.cashierPassword));
}

// Rebates and what a card type may pay key on the goods type's name: every item is of one of
// the six classes, with the shop's own word as its small category. The cashier finds coupons
// to take and a member who may buy on account.
TEST_F(DemoShopTest, ItemsCarryTheirClassesAndTheShopHasCouponsAndCredit)
{
    QSqlDatabase d = db();
    DemoShop::create(d, DemoShopOptions{}, QString());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM V_GOODS WHERE F_GOODSTYPENAME NOT IN ('产品', '产品1', "
                    u"'服务项目', '服务项目1', '服务项目2', '服务项目3')"_s),
              0);
    // Each entry is the item's name, its class and its small category. For 足疗 the query joins the
    // last two from the view and must give 服务项目/足浴.
    const std::tuple<QString, QString, QString> items[] = {
        {u"足疗"_s, u"服务项目"_s, u"足浴"_s},     {u"全身推拿"_s, u"服务项目1"_s, u"推拿"_s},
        {u"修脚"_s, u"服务项目2"_s, u"修脚"_s},     {u"绿茶"_s, u"产品"_s, u"茶水"_s},
        {u"香烟"_s, u"产品1"_s, u"商品"_s},         {u"包间费"_s, u"服务项目3"_s, u"房费"_s}};
    for (const auto& [name, goodsClass, category] : items)
        EXPECT_EQ(text(u"SELECT F_GOODSTYPENAME || '/' || F_GOODSTYPE1NAME FROM V_GOODS WHERE "
                       u"F_NAME = '%1'"_s.arg(name)),
                  goodsClass + u'/' + category);
    // The tea goods are still the ones the shop's tea parameter names.
    EXPECT_EQ(text(u"SELECT GROUP_CONCAT(DISTINCT F_GOODSTYPEID) FROM T_GOODS WHERE F_NAME IN "
                   u"('绿茶', '普洱')"_s),
              u"T04"_s);

    // Unused coupons of a cash and a whole-bill discount type, good for years from today.
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    // A coupon counts only if it has started by today and ends more than two years from now. The
    // dates are compared as text, which works because yyyy-MM-dd sorts in date order.
    const QString later = QDate::currentDate().addYears(2).toString(u"yyyy-MM-dd"_s);
    // Each coupon is reported as factor type, amount and id. Amounts are stored times 10000, so a
    // stored 500000 gives 50 and the first entry reads 0:50:8800001.
    EXPECT_EQ(text(u"SELECT GROUP_CONCAT(y.F_FACTORTYPE || ':' || CAST(t.F_MONEY / 10000 AS "
                   u"INTEGER) || ':' || t.F_ID) FROM T_TICKET t JOIN T_TICKETTYPE y ON y.F_ID = "
                   u"t.F_TYPE WHERE t.F_STATE = 0 AND y.F_IsStop = 0 AND y.F_ShopID IS NULL AND "
                   u"SUBSTR(t.F_STARTDATE, 1, 10) <= '%1' AND SUBSTR(t.F_ENDDATE, 1, 10) > '%2' "
                   u"AND (t.F_CHECKOUTID IS NULL OR t.F_CHECKOUTID = '') ORDER BY t.F_ID"_s.arg(
                       today, later)),
              u"0:50:8800001,0:50:8800002,0:50:8800003,1:88:8900001,1:88:8900002,1:88:8900003"_s);
    // The first card type's package ticket names an existing coupon type.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PackageTicketType p JOIN T_TICKETTYPE y ON y.F_ID = "
                    u"p.F_TicketTypeID"_s),
              1);

    // On account: a member of each shop with a credit allowance, with credit in use; the
    // second shop's desk checks out on the classic cashier, which takes bills on account.
    EXPECT_EQ(text(u"SELECT GROUP_CONCAT(F_ID || ':' || F_SHOPID || ':' || CAST(F_CANDEBTMONEY / "
                   u"10000 AS INTEGER)) FROM (SELECT * FROM T_CLIENT WHERE F_CANDEBTMONEY > 0 "
                   u"ORDER BY F_ID)"_s),
              u"A0000021:001:2000,A0000022:002:2000"_s);
    EXPECT_EQ(text(u"SELECT F_SHOPID || ':' || F_VALUE FROM T_WORKERQUEUEPARAMETER WHERE F_ID = "
                   u"'EnableNewCheckout' AND F_SHOPID = '002'"_s),
              u"002:0"_s);
    EXPECT_EQ(text(u"SELECT F_VALUE FROM T_SYSTEMPARAMETERS WHERE F_ID = 'IsUseCredit'"_s), u"1"_s);
}

TEST_F(DemoShopTest, TheBathHouseShopHasTagBillsBelowTheirMinimum)
{
    QSqlDatabase d = db();
    DemoShopOptions options;
    // The default options are used by the other tests; this switch is what adds the tag bills and
    // the parameters read below.
    options.bathHouseBills = true;
    DemoShop::create(d, options, QString());
    const auto parameter = [this](const char16_t* id) {
        return text(u"SELECT F_VALUE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = '001' AND "
                    u"F_ID = '%1'"_s.arg(QString::fromUtf16(id)));
    };
    EXPECT_EQ(parameter(u"HandBrandIsLeast"), u"1"_s);
    // The parameter holds a goods id, so the next check follows it to the item's name. An id that
    // matches no goods would give empty text and fail.
    const QString minimum = parameter(u"HandBrandLeastGoodsID");
    EXPECT_EQ(text(u"SELECT F_NAME FROM T_GOODS WHERE F_ID = '%1'"_s.arg(minimum)), u"最低消费补差"_s);
    EXPECT_EQ(text(u"SELECT F_NAME FROM T_GOODS WHERE F_ID = '%1'"_s.arg(parameter(u"OverNightGoodsID"))),
              u"过夜费"_s);
    // The top-up item exists only to reach the minimum and has no deduction rows.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GOODSDEDUCTDETAIL WHERE F_GOODSID = '%1'"_s.arg(minimum)),
              0);
    // Follows each bill to its tag and on to the tag's type, counting only types that carry an
    // amount. Both demo bills must be on such a tag.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE r JOIN T_HANDBRAND h ON h.F_ID = r.F_HANDBRANDID "
                    u"JOIN T_HANDBRANDTYPE t ON t.F_ID = h.F_HANDBRANDTYPEID WHERE t.F_MONEY > 0"_s),
              2);
    // The tags those bills hold show as held, so nobody gives them to a new guest.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE r JOIN T_HANDBRAND h ON h.F_ID = r.F_HANDBRANDID "
                    u"WHERE h.F_STATE = '占用'"_s),
              2);
    // Counted without the join to the bills, the number of held tags is still 2, so no further tag
    // is marked as held.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_HANDBRAND WHERE F_STATE = '占用'"_s), 2);
    // The other shop stays a foot-bath club.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_HANDBRAND WHERE F_SHOPID = '002' AND "
                    u"F_HANDBRANDTYPEID IS NOT NULL"_s),
              0);
    EXPECT_NE(text(u"SELECT F_VALUE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = '002' AND "
                   u"F_ID = 'HandBrandIsLeast'"_s),
              u"1"_s);
}

TEST_F(DemoShopTest, OnlyTheFirstShopIsGivenThePayServiceAddress)
{
    QSqlDatabase d = db();
    DemoShopOptions options;
    options.kivPayUri = u"http://127.0.0.1:18080"_s;
    DemoShop::create(d, options, QString());
    // Reads the same parameter for either shop, so the two checks differ only in the shop's id.
    const auto address = [this](const char16_t* shop) {
        return text(u"SELECT F_VALUE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = '%1' AND "
                    u"F_ID = 'KivPayBaseURI'"_s.arg(QString::fromUtf16(shop)));
    };
    EXPECT_EQ(address(u"001"), u"http://127.0.0.1:18080"_s);
    // Empty text is expected for the second shop, which must not take over the address given in
    // the options.
    EXPECT_EQ(address(u"002"), QString());
}

TEST_F(DemoShopTest, TakesTheAdministratorPasswordFromTheCaller)
{
    QSqlDatabase d = db();
    // A password from the caller is used as it is: nothing is generated, and the stored digest
    // must accept it.
    const DemoShopResult r = DemoShop::create(d, DemoShopOptions{}, u"s3cret-Pass"_s);
    EXPECT_FALSE(r.passwordGenerated);
    EXPECT_TRUE(checkUserPassword(
        text(u"SELECT F_PASSWORD FROM T_USER WHERE F_USERNAME = 'admin'"_s), u"s3cret-Pass"_s));
}

TEST_F(DemoShopTest, AFailedRunKeepsNothing)
{
    QSqlDatabase d = db();
    DemoShop::create(d, DemoShopOptions{}, u"x"_s);
    // A second run collides with the first one's keys part-way through.
    EXPECT_THROW(DemoShop::create(d, DemoShopOptions{}, u"x"_s), EDatabaseError);
    // These are the counts of one complete run. Rows kept from the failed second run would raise
    // them.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONTH"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SHOP"_s), 2);
}

TEST(UserPassword, DigestsAreSaltedAndChecked)
{
    const QString a = hashUserPassword(u"密码123"_s);
    const QString b = hashUserPassword(u"密码123"_s);
    // The same password gives two different digests, so a password can be verified only with
    // checkUserPassword and not by hashing it again and comparing.
    EXPECT_NE(a, b);
    EXPECT_TRUE(checkUserPassword(a, u"密码123"_s));
    EXPECT_TRUE(checkUserPassword(b, u"密码123"_s));
    EXPECT_FALSE(checkUserPassword(a, u"密码124"_s));
    EXPECT_FALSE(checkUserPassword(u"密码123"_s, u"密码123"_s)) << "clear text is no digest";
    // An empty stored value does not match even an empty password.
    EXPECT_FALSE(checkUserPassword(QString(), QString()));
}
