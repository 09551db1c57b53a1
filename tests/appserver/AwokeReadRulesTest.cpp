/*
 * Plants rows straight in the server's database, asks for them over RPC through the client
 * proxies, and compares row counts or single fields. The clock is held at 10:00 on 16 December
 * 2026, so what counts as due depends only on the planted dates. Most inserts pair a matching row
 * with near misses: one day too late, already finished, or in another shop. The later tests also
 * write through the proxies and read the tables back to see what was stored or refused.
 */
#include "DialectStore.h"

#include "../server/TestServer.h"
#include "DateTime.h"
#include "Kiv.Exception.Define.h"
#include "core/AppServer.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ArrearageRuleClient.h"
#include "proxies/AutoUpdateParametersRuleClient.h"
#include "proxies/CardChangeRuleClient.h"
#include "proxies/ClientPromotionRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ClientVisitRuleClient.h"
#include "proxies/DyeBurnRuleClient.h"
#include "proxies/ExpensesRuleClient.h"
#include "proxies/MemberIdeaRuleClient.h"
#include "proxies/MicroPayRuleClient.h"
#include "proxies/StorageRuleClient.h"
#include "proxies/TalkRuleClient.h"
#include "proxies/UpdateReportFileRuleClient.h"
#include "proxies/WorkerDimissionRuleClient.h"
#include "proxies/WorkerLeaveRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The real server on SQLite and PostgreSQL at a fixed day, the reminder records of a shop
// of their own ("099") added to the demo chain.
class AwokeReadRulesTest : public DialectServerTest
{
protected:
    // The clock is fixed before the base SetUp runs, so whatever the base starts already sees that
    // day. A skip raised in the base only returns from the base, hence the check here before the
    // server is used.
    void SetUp() override
    {
        Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
        DialectServerTest::SetUp();
        if (IsSkipped())
            return;
        conn = std::make_unique<RpcClient>(
            std::make_unique<RpcTcpTransport>(server->clientSettings()));
        conn->open();
        server->logIn(*conn);
    }
    // The clock is shared by the whole process, so the fixed day would otherwise carry over into
    // tests that run later.
    void TearDown() override { Clock::setSource({}); }

    // Runs on the server's own store, past the RPC layer and its rules; the values bind to the
    // question marks from left to right.
    void exec(const QString& sql, const QVariantList& values = {})
    {
        server->server().store().exec(sql, values);
    }
    // Gives the first column of the first row. With no row it gives an invalid QVariant, which
    // toInt() turns into 0 and toString() into an empty string.
    QVariant value(const QString& sql)
    {
        QSqlQuery q = server->server().store().exec(sql);
        return q.next() ? q.value(0) : QVariant();
    }
    static int rows(const OleVariant& aPacket)
    {
        TClientDataSet ds;
        ds.SetData(aPacket);
        return ds.RecordCount();
    }
    // A moment in 2026, at noon unless an hour is given; the hour matters where a row must fall
    // just inside or outside a bound.
    static QDateTime at(int aMonth, int aDay, int aHour = 12)
    {
        return QDateTime(QDate(2026, aMonth, aDay), QTime(aHour, 0));
    }

    // As a member of the derived fixture, the connection is destroyed before the base part of it.
    std::unique_ptr<RpcClient> conn;
};

} // namespace

TEST_P(AwokeReadRulesTest, BirthdaysCountSolarAndLunarMonthDaysAlsoOverTheYearEnd)
{
    // The fourth and fifth values both belong to B4, its solar and its lunar birthday. B5 shares
    // B1's birthday but sits in shop 001, so it shows up only when that shop is asked for too.
    exec(u"INSERT INTO T_CLIENT (F_ID, F_NAME, F_STATE, F_SHOPID, F_BORNDATE, F_LUNARYBORNDATE) "
         u"VALUES ('B1', '一', '正常', '099', ?, NULL), ('B2', '二', '正常', '099', ?, NULL), "
         u"('B3', '三', '正常', '099', ?, NULL), ('B4', '四', '正常', '099', ?, ?), "
         u"('B5', '五', '正常', '001', ?, NULL)"_s,
         {QDate(1990, 12, 16), QDate(1991, 12, 31), QDate(1992, 1, 2), QDate(1993, 6, 1),
          QDate(1993, 11, 7), QDate(1990, 12, 16)});
    // Bounds are month and day as four digits. A start after the end wraps over New Year: 1230 to
    // 0103 finds 12-31 (B2) and 01-02 (B3). An end exactly one day before the start is an empty
    // range instead: 1216 to 1215 must give 0, not the whole year. The shop is either a bare id or
    // a list of quoted ids.
    const struct
    {
        const char* name;
        QString start, end, lunarStart, lunarEnd, shop;
        int count;
    } cases[] = {
        {"today", u"1216"_s, u"1216"_s, u"0101"_s, u"0101"_s, u"099"_s, 1},
        {"over the year end", u"1230"_s, u"0103"_s, u"0101"_s, u"0101"_s, u"099"_s, 2},
        {"no days ahead", u"1216"_s, u"1215"_s, u"1107"_s, u"1106"_s, u"099"_s, 0},
        {"lunar", u"0301"_s, u"0301"_s, u"1107"_s, u"1107"_s, u"099"_s, 1},
        {"quoted shop list", u"1216"_s, u"1216"_s, u"0101"_s, u"0101"_s, u"'099'"_s, 1},
        {"two shops", u"1216"_s, u"1216"_s, u"0101"_s, u"0101"_s, u"'099','001'"_s, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            TClientRuleClient(conn.get())
                .GetAWokeVBirthDayAwokeCount(c.start, c.end, c.lunarStart, c.lunarEnd, c.shop),
            c.count)
            << c.name;
    // Workers the same, those who left not counted.
    exec(u"INSERT INTO T_WORKER (F_ID, F_NAME, F_STATE, F_SHOPID, F_BORNDATE, F_JOINDATE) VALUES "
         u"('W91', '甲', '在职', '099', ?, ?), ('W92', '乙', '离职', '099', ?, ?), "
         u"('W93', '丙', '在职', '099', ?, ?)"_s,
         {QDate(1990, 12, 17), QDate(2020, 12, 1), QDate(1990, 12, 17), QDate(2019, 12, 5),
          QDate(1991, 1, 5), QDate(2026, 12, 1)});
    // W91 (12-17) is the one counted: W92 has the same birthday but has left, and W93's 01-05 is
    // outside the range. The join dates serve the next check, where W91's December 2020 counts and
    // W93's December 2026 is not yet a year ago.
    EXPECT_EQ(TWorkerRuleClient(conn.get())
                  .GetVBirthDayAwokeCount(u"1216"_s, u"1218"_s, u"0101"_s, u"0101"_s, u"099"_s),
              1);
    // This month's anniversaries: joined in December of an earlier year.
    EXPECT_EQ(TWorkerRuleClient(conn.get()).GetWorkerYearCountByShopId(u"099"_s), 1);
    // A bound that is not four digits is refused, and the refusal reaches the caller as an
    // exception through the proxy.
    EXPECT_THROW(
        TClientRuleClient(conn.get())
            .GetAWokeVBirthDayAwokeCount(u"12-16"_s, u"1216"_s, u"0101"_s, u"0101"_s, u"099"_s),
        EKivException);
}

TEST_P(AwokeReadRulesTest, EachReminderReadAnswersTheRecordsDueNow)
{
    // The maturity read below takes no shop, so end dates on the demo clients could add to its
    // count.
    exec(u"UPDATE T_CLIENT SET F_LASTDATE = NULL, F_ENDDATE = NULL"_s);
    exec(u"INSERT INTO T_CLIENT (F_ID, F_NAME, F_STATE, F_SHOPID, F_LASTDATE, F_ENDDATE) VALUES "
         u"('N1', '一', '正常', '099', ?, ?), ('N2', '二', '正常', '099', ?, ?), "
         u"('N3', '三', '正常', '099', ?, NULL)"_s,
         {at(12, 6, 23), QDate(2026, 12, 20), at(12, 7, 0), QDate(2026, 12, 22),
          QDate(2025, 12, 5).startOfDay()});
    // N1 came at 23:00 on 6 December, within the last second of the range; N2 came at midnight,
    // just past it, and N3 one day before it begins.
    EXPECT_EQ(
        TClientRuleClient(conn.get())
            .GetRizivNotComeDaysByClientCount(u"2025-12-06"_s, u"2026-12-06 23:59:59"_s, u"099"_s),
        1);
    // N1's card ends on the 20th, inside the range, and N2's on the 22nd, one day beyond it.
    EXPECT_EQ(rows(TClientRuleClient(conn.get())
                       .GetAwokeClientMaturebyDate(u"2026-12-16"_s, u"2026-12-21"_s)),
              1);

    exec(u"INSERT INTO T_TALK (F_AUTOID, F_SHOPID, F_TALKDATE, F_ISCOMMIT) VALUES "
         u"(1, '099', ?, 0), (2, '099', ?, NULL), (3, '099', ?, 1), (4, '099', ?, 0)"_s,
         {QDate(2026, 12, 18), QDate(2026, 12, 1), QDate(2026, 12, 17), QDate(2026, 12, 25)});
    // Three days ahead reaches 19 December. Talk 1 (the 18th) counts, and so does talk 2, which is
    // overdue and has NULL for its commit flag; talk 3 is committed and talk 4 is too late.
    EXPECT_EQ(rows(TTalkRuleClient(conn.get()).GetAwokeDataByAwoke(u"099"_s, 3)), 2);
    exec(u"INSERT INTO T_EXPENSES (F_AUTOID, F_SHOPID, F_TRANSACTDATE, F_ISCOMPLETE) VALUES "
         u"(1, '099', ?, 0), (2, '099', ?, 1)"_s,
         {QDate(2026, 12, 16), QDate(2026, 12, 16)});
    // Zero days ahead still includes today, so the open expense counts and the completed one does
    // not.
    EXPECT_EQ(rows(TExpensesRuleClient(conn.get()).GetRizivDataByAwoke(u"099"_s, 0)), 1);

    exec(u"INSERT INTO T_LEAVE (F_AUTOID, F_WORKERID, F_SHOPID, F_BEGINTIME, F_ENDTIME, "
         u"F_ENDLEAVETIME, F_DAYCOUNT, F_STATE, F_ISLEAVE) VALUES "
         u"(1, 'W1', '099', ?, ?, NULL, 1, '请假', 1), (2, 'W2', '099', ?, ?, ?, 1, '请假', 1), "
         u"(3, 'W3', '099', ?, ?, NULL, 1, '请假', 1)"_s,
         {at(12, 15), at(12, 17, 18), at(12, 15), at(12, 17), at(12, 16, 9), at(12, 15),
          at(12, 30)});
    // Two days ahead reaches 18 December. Leave 1 ends on the 17th with no return recorded; leave
    // 2 already has a return time, and leave 3 runs to the 30th.
    EXPECT_EQ(rows(TWorkerLeaveRuleClient(conn.get()).GetAwokeLeaveAwokeByDay(2, u"099"_s)), 1);

    exec(u"INSERT INTO T_ARREARAGE (F_ID, F_TYPE, F_STATE, F_BACKDATE, F_SHOPID) VALUES "
         u"('A1', '欠款', '未还清', ?, '099'), ('A2', '欠款', '已还清', ?, '099'), "
         u"('A3', '还款', NULL, ?, '099'), ('A4', '欠款', '未还清', ?, '099')"_s,
         {at(12, 17, 20), at(12, 10), at(12, 10), at(10, 1)});
    // A1 falls due at 20:00 on the 17th, so the end date must cover its whole day and not stop at
    // midnight. A2 is paid off, A3 is a repayment and not a debt, and A4 lies before the range.
    EXPECT_EQ(rows(TArrearageRuleClient(conn.get())
                       .GetAwokeVArrearageByShopID(u"2026-11-16"_s, u"2026-12-17"_s, u"099"_s)),
              1);

    exec(u"INSERT INTO T_CARDCHANGELOG (F_AUTOID, F_CLIENTID, F_DATETIME, F_CURSHOPID, "
         u"F_NotComeDays) VALUES (1, 'C1', ?, '099', 90), (2, 'C2', ?, '099', 10), "
         u"(3, 'C3', ?, '099', 90)"_s,
         {at(12, 1), at(12, 1), at(10, 1)});
    // Log 1 has 90 days of absence against the 60 asked for; log 2 has only 10, and log 3 is dated
    // before the range.
    EXPECT_EQ(rows(TCardChangeRuleClient(conn.get())
                       .GetAwokeBetweenDate(u"2026-11-16"_s, u"2026-12-17"_s, 60, u"099"_s)),
              1);

    exec(u"INSERT INTO T_DIMISSION (F_AUTOID, F_WORKERID, F_DATE) VALUES (1, 'W1', ?), "
         u"(2, 'W2', ?)"_s,
         {QDate(2026, 12, 10), QDate(2026, 11, 1)});
    EXPECT_EQ(rows(TWorkerDimissionRuleClient(conn.get())
                       .GetAwokeBetweenDate(u"2026-12-09"_s, u"2026-12-17 23:59:59"_s)),
              1);

    exec(u"INSERT INTO T_CLIENTVISIT (F_AUTOID, F_CLIENTID, F_NEXTCONTECTDATE, F_SHOPID) VALUES "
         u"(1, 'N1', ?, '099'), (2, 'N2', ?, '099')"_s,
         {QDate(2026, 12, 16), QDate(2026, 12, 17)});
    // Matches the one day asked for: the visit planned for the 17th stays out.
    EXPECT_EQ(rows(TClientVisitRuleClient(conn.get())
                       .GetAwokeVByNextDateShopID(u"2026-12-16"_s, u"099"_s)),
              1);

    exec(u"INSERT INTO T_STORAGE (F_AUTOID, F_GOODSID, F_SHOPID, F_DEPOTID, F_MONTH, F_INITIAL, "
         u"F_IN, F_OUT, F_ADJUST, F_ATTEMPER) VALUES (9001, 'G1', '099', '01', '202612', 5, 0, 5, "
         u"0, 0), (9002, 'G2', '099', '01', '202612', 5, 1, 5, 0, 0)"_s);
    // Row 9001 balances to 5 + 0 - 5 = 0 and row 9002 to 5 + 1 - 5 = 1, so the read has to tell
    // the two apart.
    EXPECT_EQ(rows(TStorageRuleClient(conn.get()).GetRizivStorageMonth(u"202612"_s, u"099"_s)), 1);

    exec(u"INSERT INTO T_DYEBURN (F_AUTOID, F_DATE, F_NAME, F_BORNDATE, F_MONEY, F_USERNAME, "
         u"F_SHOPID, F_MONTH) VALUES (1, ?, '一', ?, 0, 'admin', '099', '202612'), "
         u"(2, ?, '二', ?, 0, 'admin', '099', '202612')"_s,
         {QDate(2026, 1, 1), QDate(1990, 11, 20), QDate(2026, 1, 1), QDate(1990, 12, 25)});
    // Both rows carry a F_DATE of 1 January, outside the range, so the match is on the month and
    // day of F_BORNDATE: 11-20 is inside, 12-25 is not, and the birth year plays no part.
    EXPECT_EQ(rows(TDyeBurnRuleClient(conn.get())
                       .GetRizivByBetweenDate(u"2026-11-16"_s, u"2026-12-17"_s, u"099"_s)),
              1);

    exec(u"INSERT INTO T_COMMEMORATE (F_AUTOID, F_CLIENTID, F_NAME, F_DATE) VALUES "
         u"(1, 'N1', '结婚纪念', ?), (2, 'N2', '生日', ?)"_s,
         {QDate(2010, 1, 3), QDate(2010, 2, 3)});
    // The range wraps over New Year as for birthdays: 01-03 lies between 1216 and 0105, 02-03 does
    // not.
    EXPECT_EQ(rows(TClientRuleClient(conn.get()).GetAwokeCommemoratebyDate(u"1216"_s, u"0105"_s)),
              1);
    exec(u"INSERT INTO T_WORKERCOMMEMORATE (F_AUTOID, F_WorkerID, F_NAME, F_DATE, F_SHOPID) "
         u"VALUES (1, 'W1', '入职', ?, '099'), (2, 'W2', '入职', ?, '001')"_s,
         {QDate(2010, 12, 16), QDate(2010, 12, 16)});
    EXPECT_EQ(rows(TWorkerRuleClient(conn.get())
                       .GetAwokeWorkerCommemoratebyDate(u"1216"_s, u"1216"_s, u"099"_s)),
              1);

    exec(u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_SHOPID, F_CLIENTID) VALUES "
         u"('K1', ?, '099', 'N1'), ('K2', ?, '099', 'N1'), ('K3', ?, '099', 'N2'), "
         u"('K4', ?, '099', 'N2')"_s,
         {at(12, 1), at(12, 2), at(12, 3), at(10, 1)});
    TClientDataSet frequent;
    // The last argument is the least number of checkouts. N1 has two in the range; N2 has two in
    // all, but the one in October is too early.
    frequent.SetData(TClientRuleClient(conn.get())
                         .GetAwokeVByBetweenDate(u"099"_s, u"2026-11-16"_s, u"2026-12-17"_s, 2));
    // Must hold before the field is read, since an empty dataset has no current row to check.
    ASSERT_EQ(frequent.RecordCount(), 1);
    EXPECT_EQ(frequent.FieldValue(u"F_CLIENTID"_s).toString(), u"N1"_s);

    // No promotion was planted for this shop, and the answer is a plain zero.
    EXPECT_EQ(TClientPromotionRuleClient(conn.get()).GetRizivPromotion(u"099"_s), 0);
}

TEST_P(AwokeReadRulesTest, ComplaintsToAnswerAreSavedOnceAndAStaleSaveFails)
{
    exec(u"INSERT INTO T_MEMBERIDEA (F_AUTOID, F_DATE, F_NAME, F_MOVETEL, F_IDEA, F_STATE, "
         u"F_ISIDEAUSERSEND, F_ISHANDLEUSERSEND, F_SHOPID) VALUES "
         u"(1, ?, '甲', '138', '水凉', 0, 0, 0, '099'), (2, ?, '乙', '139', '慢', 0, NULL, 1, "
         u"'099'), "
         u"(3, ?, '丙', '137', '好', 1, 1, 1, '099'), (4, ?, '丁', '136', '吵', 0, 0, 0, '001')"_s,
         {QDate(2026, 12, 10), QDate(2026, 12, 11), QDate(2026, 12, 12), QDate(2026, 12, 12)});
    // Ideas 1 and 2 are open in this shop; idea 3 has state 1 and idea 4 belongs to shop 001.
    EXPECT_EQ(rows(TMemberIdeaRuleClient(conn.get())
                       .GetAwokeByBetweenDate(u"2026-11-16"_s, u"2026-12-16 23:59:59"_s, u"099"_s)),
              2);
    TClientDataSet ideas;
    ideas.SetData(TMemberIdeaRuleClient(conn.get()).GetSendMsgData(u"099"_s));
    // Idea 2 still waits although one of its flags is 1, because the other is NULL, which counts
    // as not sent.
    ASSERT_EQ(ideas.RecordCount(), 2);
    for (ideas.First(); !ideas.Eof(); ideas.Next()) {
        ideas.Edit();
        ideas.SetFieldValue(u"F_ISIDEAUSERSEND", OleVariant(1));
        ideas.SetFieldValue(u"F_ISHANDLEUSERSEND", OleVariant(1));
        ideas.Post();
    }
    // The delta keeps the values as read beside the new ones, and the server compares them on
    // saving. It is held here so that the same change can be sent twice.
    const OleVariant delta = ideas.Delta();
    // Starts at a value that the check below would reject, so the 0 has to come from Save itself.
    int errors = -2;
    QString message;
    TMemberIdeaRuleClient(conn.get()).Save(delta, errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(rows(TMemberIdeaRuleClient(conn.get()).GetSendMsgData(u"099"_s)), 0);
    // The same change again: the rows are no longer what it read, and nothing changes.
    exec(u"UPDATE T_MEMBERIDEA SET F_ISHANDLEUSERSEND = 0 WHERE F_AUTOID = 2"_s);
    TMemberIdeaRuleClient(conn.get()).Save(delta, errors, message);
    // Both a positive count and -1 stand for a failed save, so either is accepted.
    EXPECT_TRUE(errors > 0 || errors == -1) << errors;
    EXPECT_FALSE(message.isEmpty());
    // The delta would have set this flag to 1; finding 0 shows that the refused change was not
    // written.
    EXPECT_EQ(value(u"SELECT F_ISHANDLEUSERSEND FROM T_MEMBERIDEA WHERE F_AUTOID = 2"_s).toInt(),
              0);
}

TEST_P(AwokeReadRulesTest, ReportFilesWaitForTheirStationUntilMarked)
{
    exec(u"INSERT INTO T_UPDATE_REPORTFILE (F_ID, F_FILE, F_FILENAME, F_FILEPATH, F_INDEX) "
         u"VALUES ('F1', ?, 'CheckOut.frf', 'Report\\', 7)"_s,
         {QByteArray("template-bytes")});
    // One file is handed out to two stations, with one row per delivery. C3 is PC1's delivery
    // already done, so only C1 should wait there.
    exec(u"INSERT INTO T_UPDATE_REPORTFILE_COMPUTE (F_ID, F_PID, F_COMPUTEID, F_ISUPGRADED) "
         u"VALUES ('C1', 'F1', 'PC1', 0), ('C2', 'F1', 'PC2', 0), ('C3', 'F1', 'PC1', 1)"_s);
    TUpdateReportFileRuleClient proxy(conn.get());
    TClientDataSet waiting;
    waiting.SetData(proxy.GetWaitForUpdateListByComputeId(u"PC1"_s));
    ASSERT_EQ(waiting.RecordCount(), 1);
    EXPECT_EQ(waiting.FieldValue(u"F_ID"_s).toString(), u"C1"_s);
    // F_ID names the delivery and F_PID the file: the file is fetched by the second, the delivery
    // marked by the first.
    EXPECT_EQ(waiting.FieldValue(u"F_PID"_s).toString(), u"F1"_s);
    TClientDataSet file;
    file.SetData(proxy.GetUpdateReportFileById(u"F1"_s));
    ASSERT_EQ(file.RecordCount(), 1);
    EXPECT_EQ(file.FieldValue(u"F_FILENAME"_s).toString(), u"CheckOut.frf"_s);
    // The template has to arrive byte for byte, since it is binary content and not text.
    EXPECT_EQ(file.FieldValue(u"F_FILE"_s).toBytes(), QByteArray("template-bytes"));
    EXPECT_TRUE(proxy.MarkFileIsDownLoaded(u"C1"_s));
    EXPECT_FALSE(proxy.MarkFileIsDownLoaded(u"nope"_s));
    EXPECT_EQ(rows(proxy.GetWaitForUpdateListByComputeId(u"PC1"_s)), 0);
    // Marking C1 settles PC1's delivery alone; PC2 still waits for the same file.
    EXPECT_EQ(rows(proxy.GetWaitForUpdateListByComputeId(u"PC2"_s)), 1);
}

TEST_P(AwokeReadRulesTest, APaymentRecordIsTiedToItsCheckoutOrRecharge)
{
    exec(u"INSERT INTO T_MICROPAY (F_ID, F_STATE, F_SUPPLENTID, F_UpdateState) "
         u"VALUES ('M1', '支付成功', 'S0', 0)"_s);
    TMicroPayRuleClient proxy(conn.get());
    // The second argument is the recharge and the third the checkout. An empty one leaves its
    // column as it was, so S0 survives this call.
    EXPECT_TRUE(proxy.SetProcessID(u"M1"_s, QString(), u"K9"_s));
    EXPECT_EQ(value(u"SELECT F_CHECKOUTID FROM T_MICROPAY WHERE F_ID = 'M1'"_s).toString(),
              u"K9"_s);
    EXPECT_EQ(value(u"SELECT F_SUPPLENTID FROM T_MICROPAY WHERE F_ID = 'M1'"_s).toString(),
              u"S0"_s);
    // An unknown payment is answered with false, and so is a call that names neither a checkout
    // nor a recharge.
    EXPECT_FALSE(proxy.SetProcessID(u"M2"_s, u"S1"_s, QString()));
    EXPECT_FALSE(proxy.SetProcessID(u"M1"_s, QString(), QString()));
    // The same link again is a retry; a second checkout or recharge never takes the payment.
    EXPECT_TRUE(proxy.SetProcessID(u"M1"_s, QString(), u"K9"_s));
    EXPECT_FALSE(proxy.SetProcessID(u"M1"_s, QString(), u"K10"_s));
    // M1 has carried the recharge S0 since it was inserted, so S1 is refused just as K10 was.
    EXPECT_FALSE(proxy.SetProcessID(u"M1"_s, u"S1"_s, QString()));
    EXPECT_EQ(value(u"SELECT F_CHECKOUTID FROM T_MICROPAY WHERE F_ID = 'M1'"_s).toString(),
              u"K9"_s);
    EXPECT_EQ(value(u"SELECT F_SUPPLENTID FROM T_MICROPAY WHERE F_ID = 'M1'"_s).toString(),
              u"S0"_s);
}

TEST_P(AwokeReadRulesTest, EachProgramAcknowledgesItsParameterUpdateInOneRow)
{
    TAutoUpdateParametersRuleClient proxy(conn.get());
    EXPECT_EQ(proxy.SetParameterIsUpdate(u"001"_s, u"Main_admin_1_前台一"_s, false), QString());
    // The same shop and program again, now with true: the existing row is changed and no second
    // one added, which is why three calls leave two rows. An empty string returned means no error.
    EXPECT_EQ(proxy.SetParameterIsUpdate(u"001"_s, u"Main_admin_1_前台一"_s, true), QString());
    EXPECT_EQ(proxy.SetParameterIsUpdate(u"001"_s, u"Main_admin_2_前台二"_s, false), QString());
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_AUTOUPDATEPARAMETERS"_s).toInt(), 2);
    EXPECT_EQ(value(u"SELECT F_IsUpdate FROM T_AUTOUPDATEPARAMETERS WHERE F_PROJECTNAME = "
                    u"'Main_admin_1_前台一'"_s)
                  .toInt(),
              1);
    // Without a program name there is no row to address, so the call is refused with an exception.
    EXPECT_THROW(proxy.SetParameterIsUpdate(u"001"_s, QString(), true), EKivException);
}

// The TEST_P bodies above run only through this line, once for each dialect.
KIV_INSTANTIATE_FOR_DIALECTS(AwokeReadRulesTest);
