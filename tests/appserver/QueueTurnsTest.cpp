/*
 * Changes clock records step by step through plain SQL and checks after every step that the turns
 * the store hands out still equal the sums of the records themselves. Both sides are brought to
 * the same shape first: zero totals are dropped and worker and headship are joined by the
 * rotation's own key. The steps share one database and build on each other, so their order is part
 * of the expected numbers. A second test, for SQLite alone, spoils the kept sums and reopens the
 * store, which must then count everything anew.
 */
#include "DialectStore.h"

#include "rules/queue/WorkerQueueStore.h"

#include "DateTime.h"

#include <QSqlQuery>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The turns a shop's queue counts (WorkerQueueStore::turns), against the sums of its records
// read afresh, through every kind of change the clock records see.
class QueueTurnsTest : public DialectStoreTest
{
protected:
    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }
    // The shop is a QVariant so that a caller can store NULL as well as an empty text. The table
    // name is pasted into the statement, since a name cannot be bound; the values are bound.
    void record(const QString& table, const QString& id, const QVariant& shop,
                const QString& worker, const QString& headship, int turnTime)
    {
        exec(u"INSERT INTO %1 (F_ID, F_WORKERID, F_HEADSHIPID, F_DATETIME, F_TYPE, F_TURNTIME, "
             u"F_SHOPID) VALUES (?, ?, ?, ?, '2', ?, ?)"_s
                 .arg(table),
             {id, worker, headship, QDateTime(QDate(2026, 12, 18), QTime(10, 0)), turnTime,
              shop});
    }
    // What the shop's records add up to, a technician and headship with no turns left out.
    QMap<QString, int> summed(const QString& shop, bool withVirtual)
    {
        QMap<QString, int> out;
        QStringList tables{u"T_WORKERQUEUESTATISTICS"_s};
        if (withVirtual)
            tables << u"T_VIRTUALSTATISTICS"_s;
        for (const QString& t : tables) {
            // A record without a shop, be it '' or NULL, counts for whichever shop is asked. With
            // a null shop the first comparison finds nothing more, so just the records without a
            // shop are summed.
            QSqlQuery q = store().exec(
                u"SELECT F_WORKERID, F_HEADSHIPID, F_TURNTIME FROM %1 WHERE F_SHOPID = ? OR "
                u"F_SHOPID = '' OR F_SHOPID IS NULL"_s.arg(t),
                {shop});
            while (q.next())
                out[q.value(0).toString() + u'/' + q.value(1).toString()] += q.value(2).toInt();
        }
        // Turns can cancel out, as 4 and -4 do for B/01 below. Such a pair must vanish here as it
        // does in counted(), or the two maps would differ by a zero entry.
        out.removeIf([](auto it) { return it.value() == 0; });
        return out;
    }
    QMap<QString, int> counted(const QString& shop, bool withVirtual)
    {
        QMap<QString, int> out;
        const QHash<QString, int> turns = WorkerQueueStore::turns(store(), shop, withVirtual);
        for (auto it = turns.begin(); it != turns.end(); ++it) {
            if (it.value() != 0)
                out.insert(it.key(), it.value());
        }
        return out;
    }
    // The keys the rotation uses, spelled as summed() spells them.
    static QMap<QString, int> keyed(const QMap<QString, int>& byWorker)
    {
        QMap<QString, int> out;
        for (auto it = byWorker.begin(); it != byWorker.end(); ++it) {
            // Splitting at the slash relies on worker and headship ids that contain none; a
            // further part would be dropped silently.
            const QStringList p = it.key().split(u'/');
            out.insert(QueueRotation::turnKey(p.value(0), p.value(1)), it.value());
        }
        return out;
    }
};

TEST_P(QueueTurnsTest, TheTurnsFollowEveryChangeOfTheClockRecords)
{
    const QString q = u"T_WORKERQUEUESTATISTICS"_s;
    const QString v = u"T_VIRTUALSTATISTICS"_s;
    struct Step
    {
        const char* what;
        std::function<void()> run;
        QMap<QString, int> expected; // shop S1 with the mixed headships' records
    };
    // The lambdas hold q and v by reference and run only in the loop below, while both are still
    // alive. Each expected map describes the state after all steps so far, so a step inserted in
    // the middle shifts the numbers of those after it.
    const std::vector<Step> steps = {
        {"records of the shop, of no shop and of another shop",
         [&] {
             // A/01 gets 2 + 3 = 5 from S1, and B/01 gets 1 + 4 = 5 from the two records without a
             // shop. R5 belongs to S2 and stays out, while A/02 comes from the virtual table.
             record(q, u"R1"_s, u"S1"_s, u"A"_s, u"01"_s, 2);
             record(q, u"R2"_s, u"S1"_s, u"A"_s, u"01"_s, 3);
             record(q, u"R3"_s, u""_s, u"B"_s, u"01"_s, 1);
             record(q, u"R4"_s, QVariant(QMetaType(QMetaType::QString)), u"B"_s, u"01"_s, 4);
             record(q, u"R5"_s, u"S2"_s, u"A"_s, u"01"_s, 7);
             record(v, u"V1"_s, u"S1"_s, u"A"_s, u"02"_s, 5);
         },
         {{u"A/01"_s, 5}, {u"B/01"_s, 5}, {u"A/02"_s, 5}}},
        {"a turn time changed", [&] { exec(u"UPDATE %1 SET F_TURNTIME = 6 WHERE F_ID = 'R2'"_s.arg(q)); },
         {{u"A/01"_s, 8}, {u"B/01"_s, 5}, {u"A/02"_s, 5}}},
        {"a record given to another technician and headship",
         [&] {
             // R1 takes its 2 turns along: A/01 falls from 8 to 6 and C/03 starts at 2. Both the
             // old and the new key have to be adjusted.
             exec(u"UPDATE %1 SET F_WORKERID = 'C', F_HEADSHIPID = '03' WHERE F_ID = 'R1'"_s.arg(q));
         },
         {{u"A/01"_s, 6}, {u"B/01"_s, 5}, {u"C/03"_s, 2}, {u"A/02"_s, 5}}},
        {"records moved between shops",
         [&] {
             // R5 brings its 7 turns into S1, so A/01 becomes 6 + 7 = 13. R3 had no shop and
             // counted everywhere; once it belongs to S2, B/01 in S1 drops from 5 to 4.
             exec(u"UPDATE %1 SET F_SHOPID = 'S1' WHERE F_ID = 'R5'"_s.arg(q));
             exec(u"UPDATE %1 SET F_SHOPID = 'S2' WHERE F_ID = 'R3'"_s.arg(q));
         },
         {{u"A/01"_s, 13}, {u"B/01"_s, 4}, {u"C/03"_s, 2}, {u"A/02"_s, 5}}},
        {"a record deleted, a reward's negative turns",
         [&] {
             // R2 holds 6 turns since the second step, so A/01 goes from 13 to 7. R6 brings B/01
             // to 4 - 4 = 0, and the key is therefore absent from the expected map.
             exec(u"DELETE FROM %1 WHERE F_ID = 'R2'"_s.arg(q));
             record(q, u"R6"_s, u"S1"_s, u"B"_s, u"01"_s, -4);
         },
         {{u"A/01"_s, 7}, {u"C/03"_s, 2}, {u"A/02"_s, 5}}},
        {"a column the sums do not read changed",
         [&] { exec(u"UPDATE %1 SET F_REMARK = 'x', F_TYPE = '3'"_s.arg(q)); },
         {{u"A/01"_s, 7}, {u"C/03"_s, 2}, {u"A/02"_s, 5}}},
        {"a change rolled back",
         [&] {
             // There is no commit, so leaving the scope undoes both changes. The kept sums must go
             // back together with the records, which is why the expected map repeats the one
             // before.
             StoreTransaction t(store());
             record(q, u"R7"_s, u"S1"_s, u"A"_s, u"01"_s, 50);
             exec(u"UPDATE %1 SET F_TURNTIME = 40 WHERE F_ID = 'V1'"_s.arg(v));
         },
         {{u"A/01"_s, 7}, {u"C/03"_s, 2}, {u"A/02"_s, 5}}},
        {"the day's records moved to the history",
         [&] {
             StoreTransaction t(store());
             // The copy has to come before the delete, which empties the source table. V1 lies in
             // the other table and is all that remains.
             exec(u"INSERT INTO T_WORKERQUEUESTATISTICS_H (F_ID, F_WORKERID, F_HEADSHIPID, "
                  u"F_DATETIME, F_TYPE, F_TURNTIME, F_SHOPID) SELECT F_ID, F_WORKERID, "
                  u"F_HEADSHIPID, F_DATETIME, F_TYPE, F_TURNTIME, F_SHOPID FROM %1"_s.arg(q));
             exec(u"DELETE FROM %1"_s.arg(q));
             t.commit();
         },
         {{u"A/02"_s, 5}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        // The map written by hand guards against a mistake that summed() and the store might
        // share. The other comparisons cover what it does not: no virtual records, another shop
        // and no shop at all.
        EXPECT_EQ(counted(u"S1"_s, true), keyed(step.expected));
        EXPECT_EQ(counted(u"S1"_s, true), keyed(summed(u"S1"_s, true)));
        EXPECT_EQ(counted(u"S1"_s, false), keyed(summed(u"S1"_s, false)));
        EXPECT_EQ(counted(u"S2"_s, true), keyed(summed(u"S2"_s, true)));
        EXPECT_EQ(counted(QString(), false), keyed(summed(QString(), false)));
    }
}

TEST_P(QueueTurnsTest, AStoreOpenedOverRecordsKeptWithoutSumsCountsThemAll)
{
    if (GetParam() != Dialect::Sqlite)
        GTEST_SKIP() << "PostgreSQL sums the records at each read";
    record(u"T_WORKERQUEUESTATISTICS"_s, u"R1"_s, u"S1"_s, u"A"_s, u"01"_s, 2);
    record(u"T_WORKERQUEUESTATISTICS"_s, u"R2"_s, u""_s, u"A"_s, u"01"_s, 3);
    record(u"T_VIRTUALSTATISTICS"_s, u"V1"_s, u"S1"_s, u"B"_s, u"02"_s, 4);
    // A file from before the sums were kept: wrong sums, no triggers, the step not recorded.
    exec(u"UPDATE KIV_QUEUETURNS SET F_TURNS = 99"_s);
    for (const char* t : {"1_I", "1_D", "1_U", "2_I", "2_D", "2_U"})
        exec(u"DROP TRIGGER KIV_QUEUETURNS_"_s + QString::fromLatin1(t));
    exec(u"DELETE FROM KIV_SCHEMA_VERSION WHERE F_VERSION = 61"_s);
    // The settings are copied out first because the next line destroys the store they come from.
    const StoreSettings settings = store().settings();
    m_store.reset();
    m_store = std::make_unique<Store>(settings);
    m_store->open();
    // The 99 must be gone and the total built from the records: 2 from S1 plus 3 without a shop
    // give 5 for A/01.
    EXPECT_EQ(counted(u"S1"_s, true), keyed({{u"A/01"_s, 5}, {u"B/02"_s, 4}}));
    // One more record after opening shows that the sums are followed again and not just computed
    // once: 5 + 1 = 6.
    record(u"T_WORKERQUEUESTATISTICS"_s, u"R3"_s, u"S1"_s, u"A"_s, u"01"_s, 1);
    EXPECT_EQ(counted(u"S1"_s, true), keyed({{u"A/01"_s, 6}, {u"B/02"_s, 4}}));
}

KIV_INSTANTIATE_FOR_DIALECTS(QueueTurnsTest);

} // namespace
