/*
 * Builds the catalogue schema in an in-memory SQLite database, one fresh database per test, and
 * checks it by querying it. The statements of CatalogueSchema run in the order it returns them,
 * then the tests compare SQLite's own table and view counts with the schema's lists and read
 * joined names through V_GOODS.
 */
#include "catalogue/CatalogueSchema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SqliteDatabase
{
public:
    // The random connection name keeps two instances apart in Qt's global connection list. The
    // in-memory data lives only as long as this connection.
    SqliteDatabase() : m_name(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
        db.setDatabaseName(u":memory:"_s);
        db.open();
    }
    ~SqliteDatabase() { QSqlDatabase::removeDatabase(m_name); }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name); }

    // ASSERT_TRUE returns from this helper only, so after a failed statement the calling test goes
    // on with the next one.
    void exec(const QString& sql) const
    {
        QSqlQuery q(db());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << "\n"
                                 << q.lastError().text().toStdString();
    }

private:
    QString m_name;
};

} // namespace

TEST(CatalogueSchemaSql, TheWholeSchemaIsCreatedOnSqlite)
{
    SqliteDatabase sqlite;
    const CatalogueSchema& schema = CatalogueSchema::instance();
    for (const QString& statement : schema.createStatements(SqlDialect::SQLite))
        sqlite.exec(statement);

    QSqlQuery q(sqlite.db());
    ASSERT_TRUE(q.exec(u"SELECT type, COUNT(*) FROM sqlite_master WHERE type IN ('table','view') "
                       u"GROUP BY type ORDER BY type"_s));
    ASSERT_TRUE(q.next());
    // 'table' sorts before 'view', so the first row counts the tables. SQLite's own tables, such
    // as sqlite_sequence, would be counted too.
    EXPECT_EQ(q.value(1).toInt(), schema.tables().size());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toInt(), schema.views().size());

    // Every view answers with the columns of its layouts.
    for (const SchemaView& v : schema.views()) {
        // SQLite does not check a view's columns when it is created; a wrong one shows only on a
        // select.
        QSqlQuery s(sqlite.db());
        EXPECT_TRUE(s.exec(u"SELECT * FROM %1"_s.arg(v.name))) << v.name.toStdString();
        EXPECT_EQ(s.record().count(), v.columns.size()) << v.name.toStdString();
    }
}

TEST(CatalogueSchemaSql, TheGoodsViewJoinsUnitTypeAndCategoryNames)
{
    SqliteDatabase sqlite;
    for (const QString& statement : CatalogueSchema::instance().createStatements(SqlDialect::SQLite))
        sqlite.exec(statement);
    sqlite.exec(u"INSERT INTO T_UNIT (F_ID, F_NAME) VALUES ('U1', '钟')"_s);
    sqlite.exec(u"INSERT INTO T_GOODSTYPE (F_ID, F_NAME) VALUES ('G1', '足浴')"_s);
    sqlite.exec(u"INSERT INTO T_GOODSTYPE1 (F_ID, F_NAME, F_STATE, F_ISSALE, F_ISSTORAGE, "
                u"F_INTEGRAL) VALUES ('C1', '服务', '服务', 1, 0, 0)"_s);
    // No F_STATE is given here; the one read back below was written with category C1.
    sqlite.exec(u"INSERT INTO T_GOODS (F_ID, F_NAME, F_PRICE, F_UNITID, F_GOODSTYPEID, "
                u"F_GOODSTYPE1ID) VALUES ('001', '足疗', 98, 'U1', 'G1', 'C1')"_s);
    QSqlQuery q(sqlite.db());
    ASSERT_TRUE(q.exec(u"SELECT F_UNITNAME, F_GOODSTYPENAME, F_GOODSTYPE1NAME, F_STATE, F_PRICE "
                       u"FROM V_GOODS WHERE F_ID = '001'"_s));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"钟"_s);
    EXPECT_EQ(q.value(1).toString(), u"足浴"_s);
    EXPECT_EQ(q.value(2).toString(), u"服务"_s);
    EXPECT_EQ(q.value(3).toString(), u"服务"_s);
    EXPECT_EQ(q.value(4).toInt(), 98);
}
