#include "DialectStore.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class StockLineKeyStepTest : public DialectStoreTest
{
protected:
    // The table as stores made before kept it: keyed by its document number.
    void keyByDocument(const QString& aTable)
    {
        Store& s = store();
        if (isPostgres()) {
            QSqlQuery pk = s.exec(u"SELECT conname FROM pg_constraint WHERE conrelid = "
                                  u"to_regclass(?) AND contype = 'p'"_s,
                                  {aTable.toLower()});
            ASSERT_TRUE(pk.next());
            const QString name = pk.value(0).toString();
            pk.finish();
            s.exec(u"ALTER TABLE "_s + aTable + u" DROP CONSTRAINT "_s + name);
            s.exec(u"ALTER TABLE "_s + aTable + u" ADD PRIMARY KEY (F_ID)"_s);
            return;
        }
        QSqlQuery made =
            s.exec(u"SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"_s, {aTable});
        ASSERT_TRUE(made.next());
        QString sql = made.value(0).toString();
        made.finish();
        const qsizetype at = sql.indexOf(u"PRIMARY KEY"_s, 0, Qt::CaseInsensitive);
        ASSERT_GE(at, 0) << sql.toStdString();
        const qsizetype open = sql.indexOf(u'(', at);
        const qsizetype close = sql.indexOf(u')', open);
        ASSERT_TRUE(open > at && close > open) << sql.toStdString();
        sql.replace(open + 1, close - open - 1, u"F_ID"_s);
        s.exec(u"DROP TABLE "_s + aTable);
        s.exec(sql);
    }
    bool isPostgres() const { return GetParam() == Dialect::Postgres; }
    int count(const QString& aTable)
    {
        QSqlQuery q = store().exec(u"SELECT COUNT(*) FROM "_s + aTable);
        return q.next() ? q.value(0).toInt() : -1;
    }
};

// The lines of one stock voucher or one transfer share its document number, so a store that
// keyed those tables by it refused a voucher's second line. Reopened, both are keyed by their
// line (F_AUTOID), their rows kept, and a second line of one document is stored.
TEST_P(StockLineKeyStepTest, VoucherAndTransferLinesAreKeyedByTheLineOnUpgrade)
{
    const QStringList tables{u"T_STOCKINDETAIL"_s, u"T_ATTEMPER"_s};
    for (const QString& table : tables) {
        keyByDocument(table);
        store().exec(u"INSERT INTO "_s + table + u" (F_AUTOID, F_ID) VALUES (1, 'D1')"_s);
        EXPECT_ANY_THROW(
            store().exec(u"INSERT INTO "_s + table + u" (F_AUTOID, F_ID) VALUES (2, 'D1')"_s))
            << table.toStdString();
    }
    store().exec(u"DELETE FROM KIV_SCHEMA_VERSION WHERE F_VERSION IN (235, 272)"_s);
    const StoreSettings settings = store().settings();
    m_store.reset();
    m_store = std::make_unique<Store>(settings);
    m_store->open();
    for (const QString& table : tables) {
        EXPECT_EQ(count(table), 1) << table.toStdString();
        EXPECT_NO_THROW(
            store().exec(u"INSERT INTO "_s + table + u" (F_AUTOID, F_ID) VALUES (2, 'D1')"_s))
            << table.toStdString();
        EXPECT_EQ(count(table), 2) << table.toStdString();
        EXPECT_ANY_THROW(
            store().exec(u"INSERT INTO "_s + table + u" (F_AUTOID, F_ID) VALUES (2, 'D2')"_s))
            << table.toStdString();
    }
}

KIV_INSTANTIATE_FOR_DIALECTS(StockLineKeyStepTest);

} // namespace
