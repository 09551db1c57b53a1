/*
 * Tests the verification-code dialog without sending a real message: the sender is replaced by one
 * that records, and the tests read the code back out of the recorded text. Buttons are clicked,
 * while the countdown is driven by moving a fixed clock and calling Timer2Timer by hand, so a
 * minute passes at once. Whether opening the window already sends depends on a global parameter,
 * which the fixture saves and restores around each test.
 */
#include "VerifyCodeFrm.h"

#include "BalloonHint.h"
#include "DateTime.h"
#include "Kiv.Exception.Define.h"
#include "ParameterRecord.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace verify_code_frm_test {

struct Sent
{
    QString telephone;
    QString text;
};

class VerifyCodeFrmTest : public ::testing::Test
{
protected:
    void SetUp() override { saved = gShopWorkerQueueParameter; }
    void TearDown() override
    {
        gShopWorkerQueueParameter = saved;
        // The hint is shared by the whole program; one left showing would be read by hint() in the
        // next test.
        HideBalloonHint();
    }

    // Returns the window unshown, because with AutoClientVCode showing it sends at once and the
    // recorder must be in place by then. The sender captures the fixture, so the window must not
    // outlive the test.
    std::unique_ptr<TVerifyCodeForm> open(const QString& aClientID = u"A0000001"_s)
    {
        auto w = std::make_unique<TVerifyCodeForm>(nullptr, aClientID, u"张三"_s, u"停卡"_s,
                                                   u"13800000001"_s);
        w->SetSender([this](const QString& aTelephone, const QString& aText) {
            sent.push_back({aTelephone, aText});
        });
        return w;
    }
    // The code of the last message ("code":"12345" of the default template).
    QString lastCode() const
    {
        // Needs at least one message, since back() on an empty vector is undefined; callers check
        // sent.size() first.
        const auto m = QRegularExpression(u"\"code\":\"(\\d+)\""_s).match(sent.back().text);
        return m.hasMatch() ? m.captured(1) : QString();
    }
    static QString hint()
    {
        // Empty unless a hint is showing, so text from a hidden hint doesn't count.
        return BalloonHint1().Showing() ? BalloonHint1().Description() : QString();
    }

    TShopWorkerQueueParameter saved;
    std::vector<Sent> sent;
};

} // namespace verify_code_frm_test

using namespace verify_code_frm_test;

TEST_F(VerifyCodeFrmTest, ANameAndATelephoneAreNeeded)
{
    // The second pair has a blank instead of an empty telephone: blanks alone count as missing.
    // ADD_FAILURE doesn't end the test, so both pairs are tried.
    for (const auto& [name, telephone] :
         {std::pair{u""_s, u"13800000001"_s}, std::pair{u"张三"_s, u" "_s}}) {
        try {
            TVerifyCodeForm w(nullptr, u"A0000001"_s, name, u"停卡"_s, telephone);
            ADD_FAILURE() << "made without name or telephone";
        } catch (const EKivException& e) {
            EXPECT_EQ(QString::fromStdString(e.what()),
                      u"姓名或者手机号为空, 无法使用验证码验证"_s);
        }
    }
}

// The message names the card, the operation and the code; the button counts down from 59
// one second after sending and is free again after 60; the right code closes with OK.
TEST_F(VerifyCodeFrmTest, SendsCountsDownAndAcceptsTheCodeSent)
{
    ScopedFixedClock clock(QDateTime(QDate(2026, 5, 1), QTime(12, 0)));
    gShopWorkerQueueParameter.AutoClientVCode = false;
    auto w = open();
    w->show();
    EXPECT_TRUE(sent.empty()) << "without AutoClientVCode nothing goes out on opening";
    EXPECT_EQ(w->lblOPType->text(), u"正在申请[停卡]"_s);
    EXPECT_EQ(w->focusWidget(), w->leVCode);
    w->btnSendVCode->click();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].telephone, u"13800000001"_s);
    EXPECT_TRUE(sent[0].text.contains(u"\"cardid\":\"A0000001\""_s)) << sent[0].text.toStdString();
    EXPECT_TRUE(sent[0].text.contains(u"\"operation\":\"停卡\""_s));
    EXPECT_EQ(lastCode().size(), 5);
    EXPECT_FALSE(w->btnSendVCode->isEnabled());
    EXPECT_TRUE(w->Timer2->isActive());
    Clock::advanceSecs(1);
    // The label follows the clock, not the number of ticks: 60 - 1 second passed = 59.
    w->Timer2Timer();
    EXPECT_EQ(w->btnSendVCode->text(), u"重新发送(59)"_s);
    // A picture is saved only if the environment names a folder, here while the countdown is
    // visible.
    const QString dir = qEnvironmentVariable("KIV_SCREENSHOTS");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        w->grab().save(dir + u"/VerifyCodeForm.png"_s);
    }
    // Qt ignores click() on a disabled button, so this holds only while the tick above leaves the
    // button disabled.
    w->btnSendVCode->click();
    EXPECT_EQ(sent.size(), 1u) << "no second message while counting down";
    // 1 + 59 = 60 seconds since sending, the first moment at which the button is free.
    Clock::advanceSecs(59);
    w->Timer2Timer();
    EXPECT_EQ(w->btnSendVCode->text(), u"重新发送"_s);
    EXPECT_TRUE(w->btnSendVCode->isEnabled());
    EXPECT_FALSE(w->Timer2->isActive());

    w->leVCode->setText(u"   "_s);
    w->btnVerify->click();
    EXPECT_EQ(hint(), u"验证码未填写"_s);
    EXPECT_TRUE(w->isVisible());
    // The code still passes after the countdown: its end frees the button but doesn't void the
    // code.
    w->leVCode->setText(lastCode());
    w->btnVerify->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_FALSE(w->CVCode().HasCode()) << "a passed code is used up";
}

// With AutoClientVCode the message goes out as the window opens. Five wrong entries clear
// the code and free the button; the right digits after that are refused.
TEST_F(VerifyCodeFrmTest, FiveWrongEntriesEndTheCode)
{
    ScopedFixedClock clock(QDateTime(QDate(2026, 5, 1), QTime(12, 0)));
    gShopWorkerQueueParameter.AutoClientVCode = true;
    auto w = open();
    w->show();
    ASSERT_EQ(sent.size(), 1u);
    const QString code = lastCode();
    // The wrong entry must differ from whatever code was made: 11111 normally, 22222 if the code
    // happens to be 11111.
    const QString wrong = code == u"11111"_s ? u"22222"_s : u"11111"_s;
    // Four failures leave the code alive and the button locked; the clock stands still, so the
    // countdown can't free it.
    for (int i = 1; i <= 4; ++i) {
        w->leVCode->setText(wrong);
        w->btnVerify->click();
        EXPECT_EQ(hint(), u"验证码错误, 请重新输入"_s) << i;
        EXPECT_FALSE(w->btnSendVCode->isEnabled()) << i;
    }
    w->leVCode->setText(wrong);
    w->btnVerify->click();
    EXPECT_EQ(hint(), u"验证码校验失败, 请重新发送"_s);
    EXPECT_TRUE(w->leVCode->text().isEmpty());
    EXPECT_TRUE(w->btnSendVCode->isEnabled());
    EXPECT_EQ(w->btnSendVCode->text(), u"重新发送"_s);
    w->leVCode->setText(code);
    w->btnVerify->click();
    // The digits are the right ones, so only the ended code can cause the refusal.
    EXPECT_NE(w->result(), QDialog::Accepted);
    EXPECT_TRUE(w->isVisible());
}
