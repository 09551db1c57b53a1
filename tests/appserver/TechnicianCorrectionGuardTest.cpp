#include "BillMarksFixture.h"

#include "DialectStore.h"
#include "methods/ConsumeRuleMethods.h"
#include "rpc/RpcClient.h"

#include "dataset/DataPacketCodec.h"

using namespace Qt::StringLiterals;

namespace {

const QString kCorrectorPw = u"corr-pw"_s;

// The technician correction of a checked-out bill as the cashier's correction mode saves it
// (TConsumeRule.SaveByCheckout), sent by a station that checked nothing: bill B1 of shop 950,
// opened 2026-03-02 10:00 and checked out by K2 at 11:00, its line C1 served by A950 (W1).
class TechnicianCorrectionGuardTest : public BillMarksTest
{
protected:
    void SetUp() override
    {
        BillMarksTest::SetUp();
        if (IsSkipped())
            return;
        makeShop();
        room(u"9501"_s, u"501"_s);
        bill(u"B1"_s, u"9501"_s);
        line(u"C1"_s, u"B1"_s, u"0002"_s, at(10, 0), at(10, 40));
        exec(u"INSERT INTO T_WORKER (F_ID, F_ARCHIVESID, F_NAME, F_SHOPID) VALUES "
             u"('9501', 'A950', '甲', ?), ('9502', 'A951', '乙', ?)"_s,
             {shop(), shop()});
        exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_WORKERID, "
             u"F_HEADSHIPID, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE) VALUES "
             u"('W1', 'C1', 'B1', 'A950', '01', 100, 100, '1')"_s);
        exec(u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_SHOPID, F_GATHERINGSUM) VALUES "
             u"('K2', ?, ?, ?)"_s,
             {at(11, 0), shop(), money(98)});
        exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'K2' WHERE F_ID = 'B1'"_s);
        days(100);
    }

    void days(int aDays)
    {
        exec(u"UPDATE T_SYSTEMPARAMETERS SET F_VALUE = ? WHERE F_ID = 'InputWorkerDeductDays'"_s,
             {QString::number(aDays)});
    }
    // The next corrector holds every right but those named.
    void rightsWithout(std::initializer_list<int> aMissing) { m_missing = aMissing; }
    // W1 given to A951, as the correction mode's save carries it; the answer's message, empty
    // when it was stored.
    QString correct()
    {
        QString rights(307, u'6');
        for (int r : m_missing)
            rights[r - 1] = u'5';
        const QString name = u"corrector%1"_s.arg(++m_users);
        exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
             u"F_SHOPID) VALUES (?, ?, ?, 0, ?)"_s,
             {name, hashUserPassword(kCorrectorPw), rights, shop()});
        auto cashier = server->openClient(name, kCorrectorPw);
        TClientDataSet workers;
        workers.SetData(
            cashier->invoke(TConsumeRule::GetConsumeWorkerByRecieveIDByCheckout, u"B1"_s));
        EXPECT_TRUE(workers.Locate(u"F_ID"_s, OleVariant(u"W1"_s)));
        workers.Edit();
        workers.FieldByName(u"F_WORKERID"_s)->SetAsString(u"A951"_s);
        workers.Post();
        TClientDataSet set;
        set.AddFieldDef(u"F_Table"_s, ftString, 50);
        set.AddFieldDef(u"F_Delta"_s, ftBlob);
        set.CreateDataSet();
        set.AppendRecord({OleVariant(u"T_CONSUMEWORKER"_s),
                          OleVariant(DataPacketCodec::encode(*workers.Delta().packet()))});
        int errors = -1;
        QString message;
        cashier->invoke(TConsumeRule::SaveByCheckout, set.Data(), errors, message, true);
        return errors == 0 ? QString() : message;
    }
    QString technician()
    {
        return stored(u"SELECT F_WORKERID FROM T_CONSUMEWORKER WHERE F_ID = 'W1'"_s);
    }

private:
    QList<int> m_missing;
    int m_users = 0;
};

} // namespace

// Each guard holds on the server whatever the station checked: a locked day refuses even
// rights 119 and 224; right 119 is needed; past InputWorkerDeductDays only right 224 passes.
TEST_P(TechnicianCorrectionGuardTest, TheCorrectionOfACheckedOutBillKeepsItsGuardsOnTheServer)
{
    struct Case
    {
        const char* name;
        bool lockedDay;
        int days;
        std::initializer_list<int> missing;
        QString refusal; // empty: stored
    };
    const QList<Case> cases = {
        {"a locked day, with rights 119 and 224",
         true,
         100,
         {},
         u"结帐单已日结,请反日结后再进行操作!"_s},
        {"without right 119", false, 100, {119}, u"对不起，您没有该权限！"_s},
        {"InputWorkerDeductDays 0, a past line, without right 224",
         false,
         0,
         {224},
         u"接待单已经结帐!并且已经超过重新录入员工的期限[0]天！请检查!"_s},
        {"InputWorkerDeductDays 0, a past line, with right 224", false, 0, {}, QString()},
        {"within the days, without right 224", false, 100, {224}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clockAt(12, 0);
        exec(u"UPDATE T_CONSUMEWORKER SET F_WORKERID = 'A950' WHERE F_ID = 'W1'"_s);
        exec(u"DELETE FROM T_DAYLOCK"_s);
        exec(u"DELETE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = ? AND F_ID = 'IsUseDayReport'"_s,
             {shop()});
        if (c.lockedDay) {
            parameter(u"IsUseDayReport"_s, u"1"_s);
            exec(u"INSERT INTO T_DAYLOCK (F_SHOPID, F_DAYSTARTDATETIME, F_DAYENDDATETIME) "
                 u"VALUES (?, ?, ?)"_s,
                 {shop(), at(8, 0), at(23, 0)});
        }
        days(c.days);
        rightsWithout(c.missing);
        const QString answer = correct();
        EXPECT_TRUE(answer.contains(c.refusal)) << answer.toStdString();
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(answer.isEmpty()) << answer.toStdString();
            EXPECT_EQ(technician(), u"A951"_s);
        } else {
            EXPECT_FALSE(answer.isEmpty());
            EXPECT_EQ(technician(), u"A950"_s) << "nothing stored";
        }
    }
}

// The limit is strict: the bill's time plus the days, to the second, still passes.
TEST_P(TechnicianCorrectionGuardTest, TheLastMomentOfTheDaysStillPasses)
{
    days(1);
    rightsWithout({224});
    Clock::setFixed(QDateTime(QDate(2026, 3, 3), QTime(10, 0)));
    EXPECT_EQ(correct(), QString());
    exec(u"UPDATE T_CONSUMEWORKER SET F_WORKERID = 'A950' WHERE F_ID = 'W1'"_s);
    Clock::setFixed(QDateTime(QDate(2026, 3, 3), QTime(10, 0, 1)));
    EXPECT_NE(correct(), QString());
    EXPECT_EQ(technician(), u"A950"_s);
}

KIV_INSTANTIATE_FOR_DIALECTS(TechnicianCorrectionGuardTest);
