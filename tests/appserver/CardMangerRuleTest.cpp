/*
 * Tests the server's rules for the card stock on a table reset to two known cards. A test loads
 * the shop's rows, changes them locally and sends the delta through save, then compares the answer
 * with the expected text and stock() with the expected table content. The second test runs two
 * saves in parallel over separate connections, to show that number and serial stay unique when
 * neither station can see the other's row.
 */
#include "DialectStore.h"

#include "../server/TestServer.h"
#include "ConnectionPool.h"
#include "dataset/ClientDataSet.h"
#include "proxies/CardMangerRuleClient.h"

#include <QSqlQuery>

#include <latch>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace card_manger_rule_test {

// The card stock as the stock window keeps it: the shop's rows read with GetByShop, changed
// in place and saved as a delta.
class CardMangerRuleTest : public DialectServerTest
{
protected:
    void SetUp() override
    {
        DialectServerTest::SetUp();
        // A skip in the base set-up returns from that function alone, so it has to be asked for
        // here before the server is used.
        if (IsSkipped())
            return;
        server->installPool(2, 5000);
        exec(u"DELETE FROM T_CARDMANGER"_s); // the demo's stock
        exec(u"INSERT INTO T_CARDMANGER (F_ID, F_INTERNALCARDID, F_TYPE, F_STATE, F_SHOPID, "
             u"F_USERID) VALUES ('U001', 'SN-U', 'ID卡', '使用', '001', 'admin'), "
             u"('N001', 'SN-N', 'ID卡', '正常', '001', 'admin')"_s);
    }
    // This runs after a skipped set-up too, when no pool was installed.
    void TearDown() override { TestServer::removePool(); }

    void exec(const QString& sql) { server->server().store().exec(sql); }
    QString stock()
    {
        // The fixed order and the empty text for a NULL serial turn the whole table into one
        // comparable string, such as "N001:SN-N:正常 U001:SN-U:使用" right after set-up.
        QSqlQuery q = server->server().store().exec(
            u"SELECT F_ID, COALESCE(F_INTERNALCARDID, ''), F_STATE FROM T_CARDMANGER "
            u"ORDER BY F_ID"_s);
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString() + u':' + q.value(1).toString() + u':' +
                        q.value(2).toString();
        return rows.join(u' ');
    }
    void load(TClientDataSet& aStock)
    {
        aStock.SetData(TCardMangerRuleClient().GetByShop(u"001"_s));
    }
    // Posts the row into the local change log without looking for repeats, so duplicates reach the
    // server and are judged there.
    static void add(TClientDataSet& aStock, const QString& aId, const QString& aSerial)
    {
        aStock.Append();
        aStock.FieldByName(u"F_ID")->SetAsString(aId);
        aStock.FieldByName(u"F_INTERNALCARDID")->SetAsString(aSerial);
        aStock.FieldByName(u"F_TYPE")->SetAsString(u"ID卡"_s);
        aStock.FieldByName(u"F_STATE")->SetAsString(u"正常"_s);
        aStock.FieldByName(u"F_SHOPID")->SetAsString(u"001"_s);
        aStock.FieldByName(u"F_USERID")->SetAsString(u"admin"_s);
        aStock.Post();
    }
    static QString save(TCardMangerRuleClient&& aRule, const OleVariant& aDelta)
    {
        // The count starts as a failure: a call that leaves it untouched does not read as "ok".
        int errors = -1;
        QString message;
        aRule.Save(aDelta, errors, message);
        return errors == 0 ? u"ok"_s : message;
    }
};

} // namespace card_manger_rule_test

using card_manger_rule_test::CardMangerRuleTest;

// Edits and deletions of cards in stock go through; what a station's own checks would have
// refused, and what a forged delta tries, is refused by the server and stores nothing.
TEST_P(CardMangerRuleTest, TheServerRefusesWhatTheStockWindowRefuses)
{
    const QString before = stock();
    struct Case
    {
        const char* name;
        // Runs on a freshly loaded dataset. A failed ASSERT_TRUE in it leaves just the lambda, and
        // the loop still goes on to save.
        std::function<void(TClientDataSet&)> change;
        QString refusal;
    };
    const Case refused[] = {
        {"delete a card in use",
         [](TClientDataSet& s) {
             ASSERT_TRUE(s.Locate(u"F_ID"_s, OleVariant(u"U001"_s)));
             s.Delete();
         },
         u"该卡已使用不允许删除！"_s},
        {"a number stored already", [](TClientDataSet& s) { add(s, u"N001"_s, u"SN-X"_s); },
         u"卡号[N001]已存在！"_s},
        {"a serial stored already", [](TClientDataSet& s) { add(s, u"N002"_s, u"SN-U"_s); },
         u"序列号[SN-U]已存在！请检查"_s},
        {"one serial on two new rows",
         [](TClientDataSet& s) {
             // SN-2 is not in the stock yet, so comparing with the rows stored beforehand would
             // not find the repeat. The first of the two rows must not stay behind either.
             add(s, u"N002"_s, u"SN-2"_s);
             add(s, u"N003"_s, u"SN-2"_s);
         },
         u"序列号[SN-2]已存在！请检查"_s},
        {"a stored card's number changed",
         [](TClientDataSet& s) {
             ASSERT_TRUE(s.Locate(u"F_ID"_s, OleVariant(u"N001"_s)));
             s.Edit();
             s.FieldByName(u"F_ID")->SetAsString(u"N009"_s);
             s.Post();
         },
         u"不能修改已保存卡的卡号!"_s},
    };
    for (const Case& c : refused) {
        TClientDataSet s;
        load(s);
        c.change(s);
        EXPECT_EQ(save(TCardMangerRuleClient(), s.Delta()), c.refusal) << c.name;
        EXPECT_EQ(stock(), before) << c.name;
    }

    // A forged deletion carrying only the number of the card in use.
    TClientDataSet forged;
    // The delta has no state field, so the server can learn that U001 is in use only from its own
    // table.
    forged.AddFieldDef(u"F_ID"_s, ftString, 20);
    forged.CreateDataSet();
    forged.Append();
    forged.FieldByName(u"F_ID")->SetAsString(u"U001"_s);
    forged.Post();
    // Merging turns the appended row into an original one, so the deletion is logged as such
    // instead of cancelling an unsaved insert.
    forged.MergeChangeLog();
    forged.Delete();
    EXPECT_EQ(save(TCardMangerRuleClient(), forged.Delta()), u"该卡已使用不允许删除！"_s);
    EXPECT_EQ(stock(), before);

    // An edit found by its old values, a new card and a deletion of a card in stock.
    TClientDataSet s;
    load(s);
    ASSERT_TRUE(s.Locate(u"F_ID"_s, OleVariant(u"N001"_s)));
    s.Edit();
    s.FieldByName(u"F_INTERNALCARDID")->SetAsString(u"SN-N2"_s);
    s.Post();
    add(s, u"N002"_s, QString());
    add(s, u"N003"_s, QString()); // IC cards carry no serial: two empty ones are no repeat
    ASSERT_EQ(save(TCardMangerRuleClient(), s.Delta()), u"ok"_s);
    // From here the local rows count as stored, and the next delta holds the deletion alone.
    s.MergeChangeLog();
    EXPECT_EQ(stock(), u"N001:SN-N2:正常 N002::正常 N003::正常 U001:SN-U:使用"_s);

    // Another station changed N001 since this one read it: the edit is refused.
    exec(u"UPDATE T_CARDMANGER SET F_STATE = '使用' WHERE F_ID = 'N001'"_s);
    ASSERT_TRUE(s.Locate(u"F_ID"_s, OleVariant(u"N001"_s)));
    // The deletion still carries 正常 as the old state while the table now says 使用. The check below
    // accepts any refusal text.
    s.Delete();
    EXPECT_NE(save(TCardMangerRuleClient(), s.Delta()), u"ok"_s);
    EXPECT_EQ(stock(), u"N001:SN-N2:使用 N002::正常 N003::正常 U001:SN-U:使用"_s);
}

// Two stations store one card number (and, apart, one serial) at the same moment: one is
// stored, the other refused.
TEST_P(CardMangerRuleTest, TwoStationsStoringOneNumberAtOnceStoreItOnce)
{
    // Each station has its own pool and login, so the two saves run on separate connections.
    std::unique_ptr<TFixedConnectionPool> pools[2];
    for (auto& pool : pools) {
        pool = std::make_unique<TFixedConnectionPool>(
            u"127.0.0.1"_s, QString::fromUtf16(TestServer::User),
            QString::fromUtf16(TestServer::Password), server->port(), 1, 60000, 600000, 10000);
        server->logInStation(pool->Station());
    }
    const auto race = [&](const OleVariant& aFirst, const OleVariant& aSecond) {
        QString answers[2];
        // Both threads fetch their connection first and then wait for each other, so connecting
        // time does not put the saves one after the other.
        std::latch start(2);
        const auto station = [&](int i, const OleVariant& aDelta) {
            IConnection c = pools[i]->GetConnection();
            start.arrive_and_wait();
            // Each thread writes its own element, and the answers are read after both joins, so no
            // lock is needed.
            answers[i] = save(TCardMangerRuleClient(&c.Connection()), aDelta);
        };
        std::thread a(station, 0, aFirst);
        std::thread b(station, 1, aSecond);
        a.join();
        b.join();
        return QStringList{answers[0], answers[1]};
    };
    // Both deltas are built before the threads start, each from its own load, so neither contains
    // the other's card.
    const auto delta = [&](const QString& aId, const QString& aSerial) {
        TClientDataSet s;
        load(s);
        add(s, aId, aSerial);
        return s.Delta();
    };

    // The serials differ here, so only the number can clash; the second race turns this round.
    // Which station wins is open, so the answers are counted and not compared by position.
    QStringList answers = race(delta(u"R001"_s, u"SN-A"_s), delta(u"R001"_s, u"SN-B"_s));
    EXPECT_EQ(answers.count(u"ok"_s), 1) << answers.join(u" / ").toStdString();
    EXPECT_EQ(answers.count(u"卡号[R001]已存在！"_s), 1) << answers.join(u" / ").toStdString();
    answers = race(delta(u"R002"_s, u"SN-C"_s), delta(u"R003"_s, u"SN-C"_s));
    EXPECT_EQ(answers.count(u"ok"_s), 1) << answers.join(u" / ").toStdString();
    EXPECT_EQ(answers.count(u"序列号[SN-C]已存在！请检查"_s), 1)
        << answers.join(u" / ").toStdString();
    // One row from the R001 race and one of R002 and R003 make 2; a refused save that still stored
    // its row would make it 3 in the second race.
    QSqlQuery q = server->server().store().exec(
        u"SELECT COUNT(*) FROM T_CARDMANGER WHERE F_ID IN ('R001', 'R002', 'R003')"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
}

KIV_INSTANTIATE_FOR_DIALECTS(CardMangerRuleTest);
