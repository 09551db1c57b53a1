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
    void TearDown() override { QSqlDatabase::removeDatabase(m_name); }

    QSqlDatabase db() const { return QSqlDatabase::database(m_name); }
    int count(const QString& sql) const
    {
        QSqlQuery q(db());
        if (!q.exec(sql) || !q.next())
            return -1;
        return q.value(0).toInt();
    }
    QString text(const QString& sql) const
    {
        QSqlQuery q(db());
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0).toString();
    }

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
    for (const Case& c : {Case{u"SELECT COUNT(*) FROM T_SHOP", 2},
                          Case{u"SELECT COUNT(*) FROM T_ROOM", 30},
                          Case{u"SELECT COUNT(*) FROM T_HANDBRAND", 60},
                          Case{u"SELECT COUNT(*) FROM T_HANDBRAND WHERE LENGTH(F_CARDID) = 10", 60},
                          Case{u"SELECT COUNT(*) FROM T_WORKER", 20},
                          Case{u"SELECT COUNT(DISTINCT F_HEADSHIPID) FROM T_WORKER", 3},
                          Case{u"SELECT COUNT(*) FROM T_GOODS", 40},
                          Case{u"SELECT COUNT(*) FROM V_GOODS WHERE F_UNITNAME IS NOT NULL "
                               u"AND F_GOODSTYPE1NAME IS NOT NULL",
                               40},
                          Case{u"SELECT COUNT(*) FROM T_CLIENT", 50},
                          Case{u"SELECT COUNT(*) FROM V_CLIENT WHERE F_CARDTYPENAME IS NOT NULL", 50},
                          Case{u"SELECT COUNT(*) FROM T_CARDTYPE", 4},
                          Case{u"SELECT COUNT(*) FROM T_USER WHERE F_USEFULSTATE = 0", 2},
                          Case{u"SELECT COUNT(*) FROM T_USER WHERE F_USEFULSTATE = 2", 2},
                          Case{u"SELECT COUNT(*) FROM T_SYSTEMPARAMETERS", 83},
                          Case{u"SELECT COUNT(*) FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = '002'", 532},
                          Case{u"SELECT COUNT(*) FROM V_ROOM WHERE F_ROOMTYPE IS NOT NULL "
                               u"AND F_FLOORNAME IS NOT NULL",
                               30}}) {
        EXPECT_EQ(count(QString::fromUtf16(c.sql)), c.rows) << QString::fromUtf16(c.sql).toStdString();
    }
    EXPECT_TRUE(text(u"SELECT F_VALUE FROM T_SYSTEMPARAMETERS WHERE F_ID = 'ProjectCaption'"_s)
                    .contains(u"保健沐足"_s));

    EXPECT_TRUE(r.passwordGenerated);
    EXPECT_EQ(r.adminPassword.size(), 12);
    const QString stored = text(u"SELECT F_PASSWORD FROM T_USER WHERE F_USERNAME = 'admin'"_s);
    EXPECT_NE(stored, r.adminPassword) << "never stored in clear";
    EXPECT_LE(stored.size(), 50);
    EXPECT_TRUE(checkUserPassword(stored, r.adminPassword));
    EXPECT_FALSE(checkUserPassword(stored, r.cashierPassword));
}

TEST_F(DemoShopTest, TheBathHouseShopHasTagBillsBelowTheirMinimum)
{
    QSqlDatabase d = db();
    DemoShopOptions options;
    options.bathHouseBills = true;
    DemoShop::create(d, options, QString());
    const auto parameter = [this](const char16_t* id) {
        return text(u"SELECT F_VALUE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = '001' AND "
                    u"F_ID = '%1'"_s.arg(QString::fromUtf16(id)));
    };
    EXPECT_EQ(parameter(u"HandBrandIsLeast"), u"1"_s);
    const QString minimum = parameter(u"HandBrandLeastGoodsID");
    EXPECT_EQ(text(u"SELECT F_NAME FROM T_GOODS WHERE F_ID = '%1'"_s.arg(minimum)), u"最低消费补差"_s);
    EXPECT_EQ(text(u"SELECT F_NAME FROM T_GOODS WHERE F_ID = '%1'"_s.arg(parameter(u"OverNightGoodsID"))),
              u"过夜费"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GOODSDEDUCTDETAIL WHERE F_GOODSID = '%1'"_s.arg(minimum)),
              0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE r JOIN T_HANDBRAND h ON h.F_ID = r.F_HANDBRANDID "
                    u"JOIN T_HANDBRANDTYPE t ON t.F_ID = h.F_HANDBRANDTYPEID WHERE t.F_MONEY > 0"_s),
              2);
    // The tags those bills hold show as held, so nobody gives them to a new guest.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE r JOIN T_HANDBRAND h ON h.F_ID = r.F_HANDBRANDID "
                    u"WHERE h.F_STATE = '占用'"_s),
              2);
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
    const auto address = [this](const char16_t* shop) {
        return text(u"SELECT F_VALUE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = '%1' AND "
                    u"F_ID = 'KivPayBaseURI'"_s.arg(QString::fromUtf16(shop)));
    };
    EXPECT_EQ(address(u"001"), u"http://127.0.0.1:18080"_s);
    EXPECT_EQ(address(u"002"), QString());
}

TEST_F(DemoShopTest, TakesTheAdministratorPasswordFromTheCaller)
{
    QSqlDatabase d = db();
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
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONTH"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SHOP"_s), 2);
}

TEST(UserPassword, DigestsAreSaltedAndChecked)
{
    const QString a = hashUserPassword(u"密码123"_s);
    const QString b = hashUserPassword(u"密码123"_s);
    EXPECT_NE(a, b);
    EXPECT_TRUE(checkUserPassword(a, u"密码123"_s));
    EXPECT_TRUE(checkUserPassword(b, u"密码123"_s));
    EXPECT_FALSE(checkUserPassword(a, u"密码124"_s));
    EXPECT_FALSE(checkUserPassword(u"密码123"_s, u"密码123"_s)) << "clear text is no digest";
    EXPECT_FALSE(checkUserPassword(QString(), QString()));
}
