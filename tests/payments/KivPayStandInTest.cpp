/*
 * Drives the station's client against a separate Python process and has the kivsetup program write
 * the settings the client reads. For each test SetUp starts the service and takes its address from
 * the first line it prints; TearDown stops it. The tests then pay, refund and redeem through that
 * address, and search the service's log, the settings file and kivsetup's output for secrets that
 * must not be there.
 */
#include "KivPay.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The stand-in pay service that the walk runs (scripts/fake-pay-service.py) against the
// station's own client, with the settings written by kivsetup as the walk writes them.
namespace {

// The tests search for the leading "walk-key" in logs, output and System.ini. If this value
// changes, those searches must change with it, or they pass without checking anything.
constexpr auto kKey = u"walk-key-7";

class KivPayStandInTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString python = QStandardPaths::findExecutable(u"python3"_s);
        // The skip returns before the service starts; TearDown still runs and finds nothing to
        // stop.
        if (python.isEmpty())
            GTEST_SKIP() << "python3 is not installed";
        ASSERT_TRUE(dir.isValid());
        service.setProgram(python);
        service.setArguments({QString::fromUtf8(KIV_FAKE_PAY_SCRIPT), u"0"_s,
                              QString::fromUtf16(kKey)});
        // Keeps error output out of the line read below, and lets a failed start show it
        // separately.
        service.setProcessChannelMode(QProcess::SeparateChannels);
        service.start();
        ASSERT_TRUE(service.waitForStarted(10000));
        // waitForReadyRead may return with half a line, so this goes on until a whole one is
        // there. It gives up when 10 seconds pass without output or the process ends, and the
        // match below then fails with the error text.
        while (!service.canReadLine() && service.waitForReadyRead(10000)) {
        }
        const QString first = QString::fromUtf8(service.readLine()).trimmed();
        const QRegularExpressionMatch m =
            QRegularExpression(u"listening on (http://127\\.0\\.0\\.1:\\d+)$"_s).match(first);
        ASSERT_TRUE(m.hasMatch()) << first.toStdString()
                                  << service.readAllStandardError().toStdString();
        base = m.captured(1);
    }

    void TearDown() override
    {
        if (service.state() == QProcess::NotRunning)
            return;
        service.terminate();
        // A service that ignores terminate() for 5 seconds is killed, so that none is left running
        // after the test.
        if (!service.waitForFinished(5000)) {
            service.kill();
            service.waitForFinished(5000);
        }
    }

    // Ends in a slash because file names are appended to it directly.
    QString folder() const { return dir.path() + u'/'; }

    // Returns the exit code, or -1 when the program does not start or runs longer than 30 seconds;
    // -1 matches neither the 0 nor the 2 that the tests expect. The output of the runs adds up in
    // `printed`, so one search covers them together.
    int kivsetup(const QStringList& aArguments)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QString::fromUtf8(KIV_KIVSETUP), QStringList{u"--station"_s, dir.path()} + aArguments);
        if (!p.waitForFinished(30000))
            return -1;
        printed += p.readAll();
        return p.exitCode();
    }

    // Everything the service printed so far (it prints one line per request).
    QByteArray serviceLog()
    {
        // Allows 200 ms for a last line still on its way. Reading empties the buffer, so a second
        // call returns only what came since.
        service.waitForReadyRead(200);
        return service.readAllStandardOutput();
    }

    QTemporaryDir dir;
    QProcess service;
    QString base;
    QByteArray printed;
};

} // namespace

TEST_F(KivPayStandInTest, PaysCodesStartingWith13OnceAndRefundsThem)
{
    ASSERT_EQ(kivsetup({u"--kivpay"_s, u"T001"_s, QString::fromUtf16(kKey)}), 0);
    const std::unique_ptr<TKivPayRule> rule = TKivPayRule::FromSettings(folder(), base);
    // Must stop the test here, as the pointer is used from now on.
    ASSERT_NE(rule, nullptr);
    QString message;
    EXPECT_EQ(TKivPayRule::KivPayTerminalSn(folder()), u"T001"_s);
    EXPECT_TRUE(rule->TerminalCheckin(u"Linux"_s, message)) << message.toStdString();

    TKivPayInfo paid;
    ASSERT_EQ(rule->Pay(u"R1"_s, u"PAY1"_s, u"134567890"_s, Currency(30), paid, message),
              TKivPayOutcome::Paid)
        << message.toStdString();
    // CheckPaid returns the reason for a refusal; empty text means the payment can be taken.
    EXPECT_TRUE(TKivPayRule::CheckPaid(paid, Currency(30)).isEmpty());
    EXPECT_EQ(paid.Money, Currency(30));

    // A retry under the same request id (a lost answer) is the same order, never a second
    // one; asking after it finds it as well.
    TKivPayInfo again;
    ASSERT_EQ(rule->Pay(u"R1"_s, u"PAY1"_s, u"134567890"_s, Currency(30), again, message),
              TKivPayOutcome::Paid);
    EXPECT_EQ(again.OrderId, paid.OrderId);
    TKivPayInfo asked;
    ASSERT_EQ(rule->Query(u"R1"_s, asked, message), TKivPayOutcome::Paid);
    EXPECT_EQ(asked.OrderId, paid.OrderId);
    EXPECT_EQ(rule->Query(u"R-unknown"_s, asked, message), TKivPayOutcome::Refused);

    // Same pay id and same code, but a new request id: that alone makes it a second order.
    TKivPayInfo other;
    ASSERT_EQ(rule->Pay(u"R2"_s, u"PAY1"_s, u"134567890"_s, Currency(12), other, message),
              TKivPayOutcome::Paid);
    EXPECT_NE(other.OrderId, paid.OrderId);

    TKivPayInfo refused;
    EXPECT_EQ(rule->Pay(u"R3"_s, u"PAY1"_s, u"284567890"_s, Currency(30), refused, message),
              TKivPayOutcome::Refused);
    EXPECT_EQ(message, u"付款码无效"_s);

    // A refund of another amount than the order's is no refund of it; the order's own is,
    // once.
    TKivPayInfo refund;
    // The wrong amount has to be tried before the right one. Once the order is refunded, each
    // further refund is refused anyway and this would prove nothing about amounts.
    EXPECT_EQ(rule->Refund(paid.OrderId, Currency(31), refund, message),
              TKivPayOutcome::Refused);
    ASSERT_EQ(rule->Refund(paid.OrderId, Currency(30), refund, message),
              TKivPayOutcome::Refunded);
    EXPECT_EQ(refund.OrderId, paid.OrderId);
    EXPECT_FALSE(refund.RefundId.isEmpty());
    EXPECT_EQ(rule->Refund(paid.OrderId, Currency(30), refund, message),
              TKivPayOutcome::Refused);
    EXPECT_EQ(rule->Refund(u"K-none"_s, Currency(30), refund, message), TKivPayOutcome::Refused);
    EXPECT_EQ(rule->Query(u"R1"_s, asked, message), TKivPayOutcome::Refunded);
    // The second order is still refundable, so the refund above touched only its own order.
    EXPECT_EQ(rule->Refund(other.OrderId, Currency(12), refund, message),
              TKivPayOutcome::Refunded);

    const QByteArray log = serviceLog();
    // Shows that the log was really captured; without it the two searches below could pass on
    // empty text.
    EXPECT_TRUE(log.contains(paid.OrderId.toUtf8())) << log.toStdString();
    EXPECT_FALSE(log.contains("walk-key")) << log.toStdString();
    // The accepted pay code without its leading 1, so a log that hides only the first digit is
    // caught too.
    EXPECT_FALSE(log.contains("34567890")) << log.toStdString();
}

TEST_F(KivPayStandInTest, AWrongKeyIsRefusedAndTheServiceCanBeSwitchedOff)
{
    TKivPayRule wrong(u"T001"_s, u"not-the-key"_s, base);
    TKivPayInfo info;
    QString message;
    // Failed, not Refused: a bad signature is kept apart from the service's own refusal of a
    // payment.
    EXPECT_EQ(wrong.Pay(u"R1"_s, u"PAY1"_s, u"134567890"_s, Currency(30), info, message),
              TKivPayOutcome::Failed);
    EXPECT_FALSE(message.isEmpty());
    // The refused request took no order: the right key under the same request id finds none.
    TKivPayRule right(u"T001"_s, QString::fromUtf16(kKey), base);
    // Refused is also what a query for an unknown request id gives.
    EXPECT_EQ(right.Query(u"R1"_s, info, message), TKivPayOutcome::Refused);

    ASSERT_EQ(kivsetup({u"--kivpay"_s, u"T001"_s, QString::fromUtf16(kKey)}), 0);
    QFile ini(folder() + u"System.ini"_s);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The key must not stand in the file as plain text, though KivPayTerminalKey below still gets
    // it back from the settings.
    EXPECT_FALSE(ini.readAll().contains("walk-key"));
    ini.close();
    ASSERT_EQ(kivsetup({u"--no-kivpay"_s}), 0);
    EXPECT_EQ(TKivPayRule::FromSettings(folder(), base), nullptr);
    // Off keeps the terminal, so the next round only switches it on again.
    EXPECT_EQ(TKivPayRule::KivPayTerminalKey(folder()), QString::fromUtf16(kKey));
    // Covers both kivsetup runs so far, the one given the key and the one switching off.
    EXPECT_FALSE(printed.contains("walk-key"));

    // Half an option is refused, not half written.
    EXPECT_EQ(kivsetup({u"--kivpay"_s, u"T001"_s}), 2);
    // The two options contradict each other. Exit code 2 comes with unchanged settings: the
    // service is still off below.
    EXPECT_EQ(kivsetup({u"--kivpay"_s, u"T001"_s, QString::fromUtf16(kKey), u"--no-kivpay"_s}),
              2);
    EXPECT_FALSE(TKivPayRule::KivPayCheckIsUse(folder()));
}

TEST_F(KivPayStandInTest, RedeemsGroupBuyCodesStartingWith88Once)
{
    ASSERT_EQ(kivsetup({u"--kivpay"_s, u"T001"_s, QString::fromUtf16(kKey)}), 0);
    TKivPayRule rule = TKivPayRule::ForCoupons(folder(), base);
    // Asking first shows that a query does not use the code up, since the redemption after it
    // succeeds.
    const TTicketInfo query =
        rule.QueryECoupon(TVerityECouponType::KivTicket, {}, u"8812345"_s, {});
    EXPECT_TRUE(query.isSuccess) << query.ErrorDescribe.toStdString();
    const TTicketInfo first =
        rule.VerityECoupon(TVerityECouponType::KivTicket, {}, u"8812345"_s, u"u1"_s, u"Q1"_s);
    ASSERT_TRUE(first.isSuccess) << first.ErrorDescribe.toStdString();
    EXPECT_EQ(first.originalPrice, u"30.00"_s);
    // The same request id Q1 gets the first transaction id again, while the new id Q2 below finds
    // the code used.
    EXPECT_EQ(rule.VerityECoupon(TVerityECouponType::KivTicket, {}, u"8812345"_s, u"u1"_s, u"Q1"_s)
                  .ticketTransId,
              first.ticketTransId);
    EXPECT_EQ(rule.VerityECoupon(TVerityECouponType::KivTicket, {}, u"8812345"_s, u"u1"_s, u"Q2"_s)
                  .ErrorCode,
              u"USED"_s);
    // A refusal for a platform type comes back as "255", not as one of the own service's codes.
    EXPECT_EQ(rule.VerityECoupon(TVerityECouponType::KouBei, {}, u"7712345"_s, u"u1"_s, u"Q3"_s)
                  .ErrorCode,
              u"255"_s);
    // These digits end both codes sent above, so the log must not show even the tail of a code.
    EXPECT_FALSE(serviceLog().contains("12345"));
}
