/*
 * Checks that money keeps its four decimals exactly on its way into the database and back.
 * Payments go in as dataset deltas through DeltaSave, are summed by SQL that the driver builds,
 * and return through LayoutQuery as row lists or as packets read straight from the query. Other
 * tests cover stale edits, imported statements, and sums or values that must be refused. The last
 * test stands apart from the fixture: it builds a SQLite file in an older format, lets Store
 * migrate it on opening, and compares the converted amounts.
 */
#include "DialectStore.h"

#include "store/DeltaSave.h"
#include "store/IdCounter.h"
#include "store/ImportStatement.h"
#include "store/LayoutQuery.h"
#include "store/Store.h"
#include "store/StoreSchema.h"

#include "Exception.h"
#include "catalogue/CatalogueSchema.h"
#include "dataset/ClientDataSet.h"

#include <gtest/gtest.h>

#include <QSqlError>
#include <QTemporaryDir>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

// A text that does not parse is reported as a failure but yields zero, so the test runs on.
Currency amount(const QString& text)
{
    const std::optional<Currency> c = Currency::parse(text);
    EXPECT_TRUE(c) << text.toStdString();
    return c.value_or(Currency());
}

// The same paths on both databases: amounts written as the station saves
// them, summed in SQL, read back as the getters read them.
class MoneyStoreTest : public DialectStoreTest
{
protected:
    // Micro-payment rows (money columns of four decimals), one batch per state.
    void savePayments(const QString& state, const QStringList& amounts)
    {
        // The rows are appended to an empty dataset, so its delta holds them as inserts. A failed
        // assertion leaves this helper only, not the calling test.
        TClientDataSet ds;
        ds.AddFieldDef(u"F_ID"_s, ftString, 20);
        ds.AddFieldDef(u"F_STATE"_s, ftString, 20);
        ds.AddFieldDef(u"F_MONEY"_s, ftCurrency);
        ds.CreateDataSet();
        for (const QString& a : amounts)
            ds.AppendRecord(
                {OleVariant(u"P%1"_s.arg(++m_ids)), OleVariant(state), OleVariant(amount(a))});
        const SaveResult r = DeltaSave::saveDelta(store(), u"T_MICROPAY"_s, ds.Delta());
        ASSERT_EQ(r.errorCount, 0) << r.message.toStdString();
    }

    // The database does the adding, with an expression from the same driver that decodes the
    // result. A sum that reads as null becomes raw -1, which is -0.0001 and equals none of the
    // expected totals, so a null cannot pass for zero.
    Currency sumOf(const QString& table, const QString& column, const QString& where,
                   const QVariantList& binds)
    {
        const StoreDriver& d = store().driver();
        QSqlQuery q = store().exec(
            u"SELECT %1 FROM %2 WHERE %3"_s.arg(d.moneySum(column), table, where), binds);
        EXPECT_TRUE(q.next());
        return d.readMoney(q.value(0)).value_or(Currency::fromRaw(-1));
    }

    // The payments as a getter answers them, in a dataset.
    void loadPayments(TClientDataSet& ds, const QString& state)
    {
        const SchemaTable* t = StoreSchema::table(u"T_MICROPAY"_s);
        // LayoutQuery takes pointers to the fields, and the static array gives them fixed
        // addresses across calls. F_REFUNDMONEY is read along so that a test can edit it.
        static const CatalogueField fields[] = {
            t->column(u"F_ID"_s)->field(), t->column(u"F_STATE"_s)->field(),
            t->column(u"F_MONEY"_s)->field(), t->column(u"F_REFUNDMONEY"_s)->field()};
        ds.SetData(OleVariant(packetOf(LayoutQuery::select(
            store().database(), u"T_MICROPAY"_s, {&fields[0], &fields[1], &fields[2], &fields[3]},
            u"F_STATE = ?"_s, {state}, u"F_ID"_s))));
    }

    // Counts across the batches of one test, so a second savePayments does not repeat an F_ID.
    // GoogleTest builds a new fixture for each test, which starts it at 0 again.
    int m_ids = 0;
};

struct SumCase
{
    const char* name;
    QStringList amounts;
    QString sum;
};

} // namespace

TEST_P(MoneyStoreTest, SumsInSqlAreExactWhereFloatingPointIsNot)
{
    // Added up as doubles, ten times 0.1 gives 0.9999999999999999 and 0.1 + 0.2 gives
    // 0.30000000000000004. In the third case the two large amounts make 3580246791358.0245, and
    // the 0.0001 must still show in the last digit. NoRows expects a real zero, not a null sum.
    const SumCase cases[] = {
        {"TenTimesOneTenth", QStringList(10, u"0.1"_s), u"1"_s},
        {"OneTenthAndTwoTenths", {u"0.1"_s, u"0.2"_s}, u"0.3"_s},
        {"ThirteenDigitsAndFourDecimals",
         {u"1234567890123.4567"_s, u"2345678901234.5678"_s, u"0.0001"_s},
         u"3580246791358.0246"_s},
        {"NegativeAmountsCancel", {u"-0.1"_s, u"-0.2"_s, u"0.3"_s}, u"0"_s},
        {"NoRows", {}, u"0"_s},
    };
    for (const SumCase& c : cases) {
        SCOPED_TRACE(c.name);
        // F_STATE is defined with 20 characters, so longer names are cut. The cut names still
        // differ, which keeps the rows of one case out of the sums of the others.
        const QString state = QString::fromLatin1(c.name).left(20);
        savePayments(state, c.amounts);
        EXPECT_EQ(sumOf(u"T_MICROPAY"_s, u"F_MONEY"_s, u"F_STATE = ?"_s, {state}), amount(c.sum));

        TClientDataSet ds;
        loadPayments(ds, state);
        ASSERT_EQ(ds.RecordCount(), c.amounts.size());
        // Amounts are compared in insertion order although the rows come sorted by F_ID as text,
        // where P10 precedes P2. This works because P1 to P10 all hold 0.1 and the later ids, P11
        // to P18, have two digits.
        int i = 0;
        for (ds.First(); !ds.Eof(); ds.Next())
            EXPECT_EQ(ds.FieldByName(u"F_MONEY")->AsCurrency(), amount(c.amounts[i++]));
    }
}

TEST_P(MoneyStoreTest, AnEditOfAnAmountChangedByOneTenThousandthSinceItWasReadFails)
{
    // Two readings of 1234567890123.4567 that floating point cannot tell apart
    // from ...4568.
    savePayments(u"big"_s, {u"1234567890123.4567"_s});
    // Both datasets are loaded before either saves, so mine still carries ...4567 once theirs has
    // stored ...4568. Doubles of this size lie about 0.00024 apart and both amounts round to the
    // same one, so a comparison by double would miss the change.
    TClientDataSet mine;
    TClientDataSet theirs;
    loadPayments(mine, u"big"_s);
    loadPayments(theirs, u"big"_s);

    theirs.Edit();
    theirs.FieldByName(u"F_MONEY")->SetAsCurrency(amount(u"1234567890123.4568"_s));
    theirs.Post();
    SaveResult r = DeltaSave::saveDelta(store(), u"T_MICROPAY"_s, theirs.Delta());
    ASSERT_EQ(r.errorCount, 0) << r.message.toStdString();

    // Only the refund is edited here, yet the save must fail, because the F_MONEY that was read no
    // longer matches the stored one. The conflict comes back as an error count and a message, not
    // as an exception.
    mine.Edit();
    mine.FieldByName(u"F_REFUNDMONEY")->SetAsCurrency(amount(u"0.01"_s));
    mine.Post();
    r = DeltaSave::saveDelta(store(), u"T_MICROPAY"_s, mine.Delta());
    EXPECT_EQ(r.errorCount, 1);
    EXPECT_TRUE(r.message.contains(u"记录已被其他用户修改或删除"_s)) << r.message.toStdString();

    // Read again, the same edit goes through and keeps their amount.
    loadPayments(mine, u"big"_s);
    mine.Edit();
    mine.FieldByName(u"F_REFUNDMONEY")->SetAsCurrency(amount(u"0.01"_s));
    mine.Post();
    r = DeltaSave::saveDelta(store(), u"T_MICROPAY"_s, mine.Delta());
    ASSERT_EQ(r.errorCount, 0) << r.message.toStdString();
    EXPECT_EQ(sumOf(u"T_MICROPAY"_s, u"F_MONEY"_s, u"F_STATE = ?"_s, {u"big"_s}),
              amount(u"1234567890123.4568"_s));
    EXPECT_EQ(sumOf(u"T_MICROPAY"_s, u"F_REFUNDMONEY"_s, u"F_STATE = ?"_s, {u"big"_s}),
              amount(u"0.01"_s));
}

TEST_P(MoneyStoreTest, ImportedAmountsAreExact)
{
    const StoreDriver& d = store().driver();
    int n = 0;
    for (const QString& money : {u"0.1"_s, u"0.2"_s, u"1234567.89"_s}) {
        ++n;
        // The money stands in the statement as a quoted literal, and bindImportStatement splits
        // the text into SQL and bound values. The first arg fills both places of %1, the number
        // and the M id; the second fills %2. The three amounts add up to 1234568.19.
        const BoundInsert member = bindImportStatement(
            d,
            u"insert into T_CLIENT (F_AutoID, F_ID, F_NAME, F_SEX, F_TELEPHONE, F_MOVETEL, "
            u"F_SHOPID, F_CANCOSTMONEY, F_SERVEREBATE, F_CARDTYPEID, F_REMARK, F_STATE, F_REBATE, "
            u"F_BORNDATE, F_PASSWORD, F_INTEGRAL, F_INTERNALCARDID, F_LASTDATE, "
            u"F_LASTSUPPLEMENTDATETIME) values (%1, 'M%1', '会员', '女', '', '', '001', '%2', "
            u"100, '01', '', '正常', 100, null, '', 0, null, null, null)"_s.arg(n)
                .arg(money),
            {&ImportShapes::member()});
        store().exec(member.sql, member.values);
    }
    EXPECT_EQ(sumOf(u"T_CLIENT"_s, u"F_CANCOSTMONEY"_s, u"F_SHOPID = ?"_s, {u"001"_s}),
              amount(u"1234568.19"_s));
}

TEST_P(MoneyStoreTest, ASumBeyondTheRangeOfCurrencyRaisesInsteadOfWrapping)
{
    // Each amount fits, as Currency reaches 922337203685477.5807, but their total of
    // 1800000000000000 does not. Counted in ten-thousandths and wrapped at 64 bits it would come
    // out as -44674407370955.1616, which looks like an ordinary amount.
    savePayments(u"huge"_s, {u"900000000000000"_s, u"900000000000000"_s});
    EXPECT_THROW(sumOf(u"T_MICROPAY"_s, u"F_MONEY"_s, u"F_STATE = ?"_s, {u"huge"_s}), Exception);
}

TEST_P(MoneyStoreTest, AValueThatIsNotAnExactAmountIsRefused)
{
    const StoreDriver& d = store().driver();
    // PostgreSQL values are read in whole units, SQLite values as a count of ten-thousandths: the
    // integer 125000 is 125000 on the first and 12.5 on the second.
    const bool pg = GetParam() == Dialect::Postgres;
    struct Case
    {
        const char* name;
        QVariant value;
        std::optional<QString> amount; // nullopt: refused
    };
    // A double is refused on both databases, since it may have been rounded before it got here.
    // Text with decimals is refused where amounts are stored as integers.
    const Case cases[] = {
        {"Null", QVariant(), std::nullopt},
        {"Double", QVariant(0.1), std::nullopt},
        {"WholeNumber", QVariant(qint64(125000)), pg ? u"125000"_s : u"12.5"_s},
        {"DecimalText", QVariant(u"12.5000"_s),
         pg ? std::optional<QString>(u"12.5"_s) : std::nullopt},
        {"NotANumber", QVariant(u"NaN"_s), std::nullopt},
        {"Exponent", QVariant(u"1e5"_s), std::nullopt},
        {"BeyondCurrency", QVariant(u"1000000000000000"_s), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Null has to be tested first: its amount is nullopt like that of the refused values, but
        // it must give an empty result without throwing.
        if (c.value.isNull()) {
            EXPECT_FALSE(d.readMoney(c.value));
        } else if (c.amount) {
            EXPECT_EQ(d.readMoney(c.value), amount(*c.amount));
        } else {
            EXPECT_THROW(d.readMoney(c.value), EConvertError);
        }
    }
}

TEST_P(MoneyStoreTest, PacketsReadStraightFromTheRowsHoldWhatTheRowListsHold)
{
    const StoreDriver& d = store().driver();
    struct Row
    {
        QString id;
        QVariant state, remark, money, dateTime, updateState;
    };
    const QVariant none;
    // N1 is null in everything but its id and F_UpdateState; the others bring in both ends of the
    // int range, a leap day and milliseconds. The smallest int is written as -2147483647 - 1
    // because 2147483648 does not fit an int.
    const Row rows[] = {
        {u"N1"_s, none, none, none, none, 0},
        {u"E1"_s, u""_s, u"张三的备注"_s, d.moneyValue(amount(u"-12.3456"_s)),
         QDateTime(QDate(2026, 12, 17), QTime(9, 30)), 2147483647},
        {u"Z1"_s, u"已支付"_s, u"x"_s, d.moneyValue(Currency()),
         QDateTime(QDate(1999, 1, 2), QTime(23, 59, 58, 120)), -2147483647 - 1},
        {u"B1"_s, u"big"_s, QString(200, u'备'), d.moneyValue(amount(u"922337203685.4775"_s)),
         QDateTime(QDate(2000, 2, 29), QTime(0, 0)), 7},
    };
    for (const Row& r : rows)
        store().exec(u"INSERT INTO T_MICROPAY (F_ID, F_STATE, F_REMARK, F_MONEY, F_DATETIME, "
                     u"F_UpdateState) VALUES (?, ?, ?, ?, ?, ?)"_s,
                     {r.id, r.state, r.remark, r.money, r.dateTime, r.updateState});
    const SchemaTable* t = StoreSchema::table(u"T_MICROPAY"_s);
    QList<CatalogueField> fields;
    for (const char16_t* name : {u"F_ID", u"F_STATE", u"F_REMARK", u"F_MONEY", u"F_DATETIME",
                                 u"F_UpdateState", u"F_REFUNDMONEY", u"F_PAYTIME"})
        fields << t->column(QString::fromUtf16(name))->field();
    // Addresses are taken only after the last field is appended, since a growing QList may move
    // its elements.
    QList<const CatalogueField*> list;
    for (const CatalogueField& f : std::as_const(fields))
        list << &f;
    // Read once in full and once filtered to E1. The straight read is given the listed packet's
    // field definitions, so a difference can only lie in the rows.
    for (const QString& where : {QString(), u"F_ID = ?"_s}) {
        const QVariantList binds = where.isEmpty() ? QVariantList() : QVariantList{u"E1"_s};
        const auto listed = packetOf(
            LayoutQuery::select(store().database(), u"T_MICROPAY"_s, list, where, binds, u"F_ID"_s));
        const auto straight = LayoutQuery::selectPacket(store().database(), u"T_MICROPAY"_s, list,
                                                        listed->sharedFields(), where, binds,
                                                        u"F_ID"_s);
        ASSERT_EQ(straight->recordCount(), where.isEmpty() ? 4 : 1);
        EXPECT_TRUE(*straight == *listed);
        // Null, empty and full texts stay apart.
        const int e = where.isEmpty() ? 1 : 0;
        // Sorted by F_ID the rows are B1, E1, N1, Z1, so E1 is row 1 of the full read and row 0 of
        // the filtered one. Columns follow list: 1 is F_STATE, 2 is F_REMARK, 3 is F_MONEY.
        EXPECT_EQ(straight->cellState(e, 1), dataset::CellState::Value);
        EXPECT_EQ(straight->value(e, 2).toString(), u"张三的备注"_s);
        EXPECT_EQ(straight->value(e, 3).toCurrency(), amount(u"-12.3456"_s));
    }
    const auto nulls = LayoutQuery::selectPacket(
        store().database(), u"T_MICROPAY"_s, list,
        packetOf(LayoutQuery::select(store().database(), u"T_MICROPAY"_s, list))->sharedFields(),
        u"F_ID = ?"_s, {u"N1"_s});
    ASSERT_EQ(nulls->recordCount(), 1);
    // Columns 1 to 4 are F_STATE to F_DATETIME. Column 0 is the id, and 5 is F_UpdateState, which
    // N1 sets to 0.
    for (int f = 1; f < 5; ++f)
        EXPECT_TRUE(nulls->isNull(0, f)) << f;

    // A text longer than its field is refused, not cut.
    CatalogueField narrow = fields[2];
    narrow.size = 10;
    // The definitions are copied before their Size is changed, because the packet's own list is
    // shared. B1's remark takes 400 bytes in GBK against the 10 allowed.
    auto narrowDefs = std::make_shared<TFieldDefList>(*packetOf(
        LayoutQuery::select(store().database(), u"T_MICROPAY"_s, {&narrow}))->sharedFields());
    narrowDefs->front().Size = 10;
    EXPECT_THROW(LayoutQuery::selectPacket(store().database(), u"T_MICROPAY"_s, {&narrow},
                                           narrowDefs, u"F_ID = ?"_s, {u"B1"_s}),
                 EDatabaseError);
    // The length is the text's GBK bytes, not its UTF-8: five Chinese characters fill ten.
    const auto fits = LayoutQuery::selectPacket(store().database(), u"T_MICROPAY"_s, {&narrow},
                                                narrowDefs, u"F_ID = ?"_s, {u"E1"_s});
    ASSERT_EQ(fits->recordCount(), 1);
    EXPECT_EQ(fits->value(0, 0).toString(), u"张三的备注"_s);
    // One byte too few for the same text. narrow.size stays at 10, so the limit comes from the
    // Size in the definitions passed in.
    narrowDefs->front().Size = 9;
    EXPECT_THROW(LayoutQuery::selectPacket(store().database(), u"T_MICROPAY"_s, {&narrow},
                                           narrowDefs, u"F_ID = ?"_s, {u"E1"_s}),
                 EDatabaseError);
    // A select that fails says which read it was.
    try {
        // EXPECT_THROW does not look at the message, so the exception is caught here and a normal
        // return is reported by hand.
        LayoutQuery::selectPacket(store().database(), u"T_MICROPAY"_s, list,
                                  narrowDefs, u"NO_SUCH_COLUMN = 1"_s);
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.message().contains(u"T_MICROPAY"_s)) << e.message().toStdString();
    }
}

// A TEST_P runs only for the parameters its fixture is instantiated with; without this line none
// of the tests above would run.
KIV_INSTANTIATE_FOR_DIALECTS(MoneyStoreTest);

namespace {

// A SQLite file as the server wrote it before money was exact: every table
// of the schema with its money columns declared NUMERIC, the steps up to 5
// recorded, money written as decimal text (which SQLite turned into REAL).
class OldSqliteFile
{
public:
    // Qt looks connections up by name, and the random one keeps this connection apart from others
    // in the process.
    explicit OldSqliteFile(const QString& path) : m_name(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        for (const SchemaTable& t : CatalogueSchema::instance().tables()) {
            QStringList parts;
            for (const SchemaColumn& c : t.columns)
                parts << c.name + u' ' +
                             (c.isMoney() ? u"NUMERIC(%1,%2)"_s.arg(c.precision).arg(c.scale)
                                          : CatalogueSchema::columnType(c, SqlDialect::SQLite));
            if (!t.key.isEmpty())
                parts << u"PRIMARY KEY ("_s + t.key.join(u", "_s) + u')';
            exec(u"CREATE TABLE %1 (%2)"_s.arg(t.name, parts.join(u", "_s)));
        }
        // The schema's remaining statements run once the tables exist. Its CREATE TABLE statements
        // are skipped, as they would collide with the tables just made with the old money type.
        for (const QString& sql :
             CatalogueSchema::instance().createStatements(SqlDialect::SQLite)) {
            if (!sql.startsWith(u"CREATE TABLE"_s))
                exec(sql);
        }
        // The counter is NUMERIC too but holds a number, not money. The 41 shows later whether the
        // conversion leaves it alone.
        exec(u"CREATE TABLE KIV_IDCOUNTER (F_NAME VARCHAR(60), F_SHOPID VARCHAR(20), "
             u"F_VALUE NUMERIC(18,0), PRIMARY KEY (F_NAME, F_SHOPID))"_s);
        exec(u"INSERT INTO KIV_IDCOUNTER VALUES ('T_CONSUME', '001', '41')"_s);
        exec(u"CREATE TABLE KIV_SCHEMA_VERSION (F_VERSION INTEGER PRIMARY KEY, "
             u"F_NAME VARCHAR(100), F_APPLIED TIMESTAMP)"_s);
        // Versions 1 to 5 count as applied, which leaves the later steps to run when Store opens
        // the file.
        for (int v = 1; v <= 5; ++v)
            exec(u"INSERT INTO KIV_SCHEMA_VERSION (F_VERSION) VALUES (%1)"_s.arg(v));
    }
    // Qt wants no query or database object of a connection alive when it is removed; here they are
    // locals of the methods and gone by now.
    ~OldSqliteFile() { QSqlDatabase::removeDatabase(m_name); }

    void exec(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q(QSqlDatabase::database(m_name));
        ASSERT_TRUE(q.prepare(sql)) << sql.toStdString() << q.lastError().text().toStdString();
        for (qsizetype i = 0; i < binds.size(); ++i)
            q.bindValue(int(i), binds[i]);
        ASSERT_TRUE(q.exec()) << sql.toStdString() << q.lastError().text().toStdString();
    }
    // Answers -1 when the query fails or has no row, which no real count can be.
    int count(const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_name));
        return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
    }
    // The file's tables as a quoted list for an IN clause (names from the file itself).
    QString quotedTables()
    {
        QStringList names;
        QSqlQuery q(QSqlDatabase::database(m_name));
        q.exec(u"SELECT name FROM sqlite_master WHERE type = 'table'"_s);
        while (q.next())
            names << u"'%1'"_s.arg(q.value(0).toString());
        return names.join(u", "_s);
    }
    void close() { QSqlDatabase::database(m_name).close(); }

private:
    QString m_name;
};

} // namespace

TEST(MoneyStoreMigration, AnOlderSqliteFileOpensWithItsAmountsInTenThousandths)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"old.db"_s);
    struct Case
    {
        const char* id;
        QVariant written; // as the server wrote it then
        QVariant read;    // as it reads now: exact, or as the old reading rounded it
    };
    // SQLite's NUMERIC affinity turns text that looks like a number into one and keeps other text,
    // so abc is stored as it stands. It must come out as zero, while a null price must stay null.
    const Case cases[] = {
        {"tenth", u"0.1"_s, QVariant::fromValue(amount(u"0.1"_s))},
        {"whole", u"98"_s, QVariant::fromValue(amount(u"98"_s))},
        {"negative", u"-12.35"_s, QVariant::fromValue(amount(u"-12.35"_s))},
        // SQLite kept 15 digits of it: what the server read then, rounded once.
        {"big", u"1234567890123.4567"_s,
         QVariant::fromValue(Currency::fromDouble(1234567890123.4567))},
        {"empty", QVariant(), QVariant()},
        {"junk", u"abc"_s, QVariant::fromValue(Currency())},
    };
    int indexes = 0;
    QString oldTables;
    {
        OldSqliteFile old(path);
        for (const Case& c : cases)
            old.exec(u"INSERT INTO T_GOODS (F_ID, F_NAME, F_PRICE) VALUES (?, '足疗', ?)"_s,
                     {QString::fromLatin1(c.id), c.written});
        // As REAL these ten do not add up to exactly 1. Converted, each is the integer 1000 and
        // the sum 10000 reads as 1.
        for (int i = 0; i < 10; ++i)
            old.exec(u"INSERT INTO T_MICROPAY (F_ID, F_STATE, F_MONEY) VALUES (?, 'old', '0.1')"_s,
                     {u"P%1"_s.arg(i)});
        // Taken before the migration, as the yardstick for it. The end of the block then drops the
        // old connection before Store opens the file.
        indexes = old.count(u"SELECT COUNT(*) FROM sqlite_master WHERE type = 'index'"_s);
        oldTables = old.quotedTables();
        old.close();
    }

    StoreSettings settings;
    settings.file = path;
    auto check = [&](Store& store) {
        EXPECT_EQ(store.schemaVersion(), StoreSchema::migrations().last().version);
        QSqlQuery type = store.exec(u"SELECT type FROM pragma_table_info('T_GOODS') "
                                    u"WHERE name = 'F_PRICE'"_s);
        ASSERT_TRUE(type.next());
        EXPECT_EQ(type.value(0).toString(), u"INTEGER"_s);
        // The rebuilt tables keep every index (later steps' own tables and the indexes
        // later steps add by name, "IX_...", aside).
        QSqlQuery q = store.exec(u"SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' "
                                 u"AND tbl_name IN (%1) AND name NOT LIKE 'IX\\_%' "
                                 u"ESCAPE '\\'"_s.arg(oldTables));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), indexes);

        // Read through the view of the goods, as the download reads them.
        const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsVGoods"_s);
        const LayoutRows rows =
            LayoutQuery::select(store.database(), layout, u"F_NAME = ?"_s, {u"足疗"_s}, u"F_ID"_s);
        const auto price = layout.dataFields().indexOf(layout.field(u"F_PRICE"_s));
        const auto id = layout.dataFields().indexOf(layout.field(u"F_ID"_s));
        ASSERT_GE(price, 0);
        ASSERT_EQ(rows.rows.size(), qsizetype(std::size(cases)));
        for (const QVariantList& row : rows.rows) {
            // The rows come sorted by id, not in the order of cases, so each is looked up by its
            // id.
            const auto c = std::find_if(std::begin(cases), std::end(cases), [&](const Case& c) {
                return row[id].toString() == QString::fromLatin1(c.id);
            });
            ASSERT_NE(c, std::end(cases));
            // Null is compared on its own, because a null QVariant also converts to a zero
            // Currency and would look like the junk row.
            EXPECT_EQ(row[price].isNull(), c->read.isNull()) << c->id;
            EXPECT_EQ(row[price].value<Currency>(), c->read.value<Currency>()) << c->id;
        }
        QSqlQuery sum = store.exec(u"SELECT %1 FROM T_MICROPAY WHERE F_STATE = 'old'"_s.arg(
            store.driver().moneySum(u"F_MONEY"_s)));
        ASSERT_TRUE(sum.next());
        EXPECT_EQ(store.driver().readMoney(sum.value(0)), amount(u"1"_s));
    };
    {
        Store store(settings);
        store.open();
        check(store);
        // The id counter counts on: it is no amount.
        EXPECT_EQ(IdCounter::reserve(store, u"T_CONSUME"_s, u"001"_s, 1), 42);
    }
    // Opening again, or running the conversion once more, changes nothing.
    Store again(settings);
    again.open();
    {
        StoreTransaction t(again);
        // 0.1 is stored as 1000 by now; scaled a second time it would read as 1000 instead of 0.1.
        StoreSchema::migrations().last().apply(again);
        t.commit();
    }
    check(again);
}
