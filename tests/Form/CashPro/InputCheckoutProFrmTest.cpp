#include "CashPro/InputCheckoutProFrm.h"
#include "CashPro/InputRebateFrm.h"

#include "Screenshot.h"

#include "AppInfo.h"
#include "BalloonHint.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "dataset/ClientDataSet.h"
#include "datamodules/SharedDataModules.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

Currency icpMoney(const char16_t* aText)
{
    return Currency::fromString(QStringView(aText));
}

// Runs aShow with aAct applied to the modal dialog once it is on screen.
int icpWhileShown(const std::function<int()>& aShow, const std::function<void(QWidget*)>& aAct)
{
    QTimer::singleShot(0, [aAct] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        aAct(modal);
    });
    return aShow();
}

void icpTypeInto(QWidget* aForm, const QString& aName, const QString& aText)
{
    auto* edit = aForm->findChild<QLineEdit*>(aName);
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, aText);
}

} // namespace

TEST(InputCheckoutProForm, QuickAmountsAreTheNextRoundSums)
{
    struct Case {
        const char16_t* rest;
        std::array<int, 4> quick;
    };
    const Case cases[] = {
        {u"88", {90, 100, 100, 200}}, {u"12", {20, 40, 50, 100}},
        {u"0", {0, 20, 50, 100}},     {u"100", {100, 120, 150, 200}},
        {u"87.5", {90, 100, 100, 200}}, // rounded to 88, the even neighbour
        {u"88.5", {90, 100, 100, 200}}, // rounded to 88
        {u"89.5", {90, 100, 100, 200}}, // 90
        {u"150", {150, 160, 200, 300}},  // the fourth is compared with all three
    };
    for (const Case& c : cases) {
        const std::array<Currency, 4> got = TInputCheckoutProLogic::QuickAmounts(icpMoney(c.rest));
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(got[i], Currency(c.quick[i])) << QString::fromUtf16(c.rest).toStdString()
                                                    << " button " << i + 1;
    }
}

TEST(InputCheckoutProForm, TheTenderedAmountGivesPartPaymentOrChange)
{
    struct Case {
        const char16_t* text;
        bool valid;
        const char16_t* reset;
        const char16_t* pay;
        const char16_t* change;
        int confirm;
    };
    const Case cases[] = {
        {u"50", true, u"", u"50", u"0", 1},       // part payment: a rest stays
        {u"100", true, u"", u"88", u"12", 1},     // covers the rest, 12 back
        {u"88", true, u"", u"88", u"0", 1},
        {u" 100.5 ", true, u"", u"88", u"12.5", 1},
        {u"", true, u"0", u"0", u"0", 1},         // cleared: no payment
        {u"abc", false, u"88", u"0", u"0", 1},    // "输入非法!", back to the rest
        {u"1,000", false, u"88", u"0", u"0", 1},
        {u"-5", true, u"", u"-5", u"0", 2},
    };
    for (const Case& c : cases) {
        const TInputCheckoutProLogic::Entry e =
            TInputCheckoutProLogic::Recompute(QString::fromUtf16(c.text), Currency(88));
        const std::string name = QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(e.valid, c.valid) << name;
        EXPECT_EQ(e.resetText, QString::fromUtf16(c.reset)) << name;
        if (!c.valid)
            continue;
        EXPECT_EQ(e.payMoney, icpMoney(c.pay)) << name;
        EXPECT_EQ(e.change, icpMoney(c.change)) << name;
        EXPECT_EQ(TInputCheckoutProLogic::ConfirmResult(e.payMoney), c.confirm) << name;
    }
    EXPECT_EQ(TInputCheckoutProLogic::RestNeedText(icpMoney(u"88.5")), u"￥88.50"_s);
}

TEST(InputCheckoutProForm, CashTakesQuickAmountsAndShowsTheChange)
{
    Currency pay = Currency(-1);
    const int result = icpWhileShown(
        [&] { return ShowInputCheckoutPro(u"现金"_s, true, pay, Currency(88)); },
        [](QWidget* m) {
            EXPECT_EQ(m->windowTitle(), u"输入结账 - 现金"_s);
            EXPECT_EQ(m->findChild<QLabel*>(u"lblRestNeed"_s)->text(), u"￥88.00"_s);
            auto* amount = m->findChild<QLineEdit*>(u"edtCurGet"_s);
            EXPECT_EQ(amount->text(), u"88"_s);
            EXPECT_EQ(m->focusWidget(), amount);
            saveScreenshot(*m, u"InputCheckoutProForm"_s);
            m->findChild<QPushButton*>(u"btnMoney4"_s)->click();
            EXPECT_EQ(amount->text(), u"200"_s);
            EXPECT_EQ(m->findChild<QLabel*>(u"lblChange"_s)->text(), u"112"_s);
            icpTypeInto(m, u"edtCurGet"_s, u"100"_s);
            EXPECT_EQ(m->findChild<QLabel*>(u"lblChange"_s)->text(), u"12"_s);
            QTest::keyClick(amount, Qt::Key_Return);
        });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(pay, Currency(88));
}

TEST(InputCheckoutProForm, OtherTypesHaveNoQuickAmountsAndBadTextGoesBackToTheRest)
{
    TInputCheckoutProForm cash;
    cash.SetNeedFastInputMoney(true);
    TInputCheckoutProForm card;
    card.SetPayType(u"银行卡"_s);
    card.SetRestNeed(Currency(60));
    card.SetCurGet(Currency(60));
    card.SetNeedFastInputMoney(false);
    EXPECT_TRUE(card.findChild<QGroupBox*>(u"gbFastInput"_s)->isHidden());
    EXPECT_TRUE(card.findChild<QWidget*>(u"pnlChange"_s)->isHidden());
    EXPECT_LT(card.sizeHint().height(), cash.sizeHint().height());

    auto* amount = card.findChild<QLineEdit*>(u"edtCurGet"_s);
    card.show();
    amount->setText(u"12a"_s);
    EXPECT_EQ(amount->text(), u"60"_s);
    EXPECT_TRUE(BalloonHint1().Showing());
    EXPECT_EQ(BalloonHint1().Description(), u"输入非法!"_s);
    // A valid amount typed next takes the warning away.
    amount->setText(u"20"_s);
    EXPECT_FALSE(BalloonHint1().Showing());
    EXPECT_EQ(card.PayMoney(), Currency(20));
    amount->clear();
    EXPECT_EQ(amount->text(), u"0"_s);
    EXPECT_EQ(card.PayMoney(), Currency());
    card.findChild<QPushButton*>(u"btnOK"_s)->click();
    EXPECT_EQ(card.result(), 1);

    Currency pay;
    EXPECT_EQ(icpWhileShown([&] { return ShowInputCheckoutPro(u"银行卡"_s, false, pay, Currency(60)); },
                         [](QWidget* m) { m->findChild<QPushButton*>(u"btnCancel"_s)->click(); }),
              2);
}

TEST(InputRebateForm, TheDiscountMustLieBetweenTheOperatorsMinimumAndAHundred)
{
    struct Case {
        const char16_t* text;
        std::optional<int> minimum;
        TInputRebateLogic::Decision::Kind kind;
        int rebate;
    };
    using D = TInputRebateLogic::Decision;
    const Case cases[] = {
        {u"70", 80, D::BelowMinimum, 70}, {u"85", 80, D::Accept, 85},
        {u"100", 80, D::Accept, 100},     {u"120", 80, D::OutOfRange, 120},
        {u"", 80, D::Accept, 100},        {u"九折", 80, D::Accept, 100},
        {u"50", std::nullopt, D::NoDiscount, 100}, {u"50", -1, D::NoDiscount, 100},
        {u"0", 0, D::Accept, 0},
    };
    for (const Case& c : cases) {
        const std::optional<Currency> m =
            c.minimum ? std::optional<Currency>(Currency(*c.minimum)) : std::nullopt;
        const D d = TInputRebateLogic::Check(QString::fromUtf16(c.text), m);
        EXPECT_EQ(d.kind, c.kind) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(d.rebate, Currency(c.rebate)) << QString::fromUtf16(c.text).toStdString();
    }
    EXPECT_EQ(TInputRebateLogic::Check(u"70"_s, icpMoney(u"85.5")).message,
              u"当前操作员最低折扣为85.5, 请重新输入!"_s);
    EXPECT_EQ(TInputRebateLogic::Check(u"101"_s, Currency(80)).message,
              u"请输入一个有效的数值[0-100]"_s);
}

TEST(InputRebateForm, ARefusedDiscountIsTypedAgainAndAnAcceptedOneReturned)
{
    QTemporaryDir dir;
    TScopedWindowServices services;
    services->programFolder = [&dir] { return dir.path(); };
    TSharedDataModules modules{dir.path()};
    TClientDataSet& users = *modules.Cds().cdsUser;
    if (!users.Active())
        users.CreateDataSet();
    for (const auto& [name, minimum] :
         {std::pair{u"admin"_s, OleVariant(Currency(80))}, std::pair{u"li"_s, OleVariant()}}) {
        users.Append();
        users.FieldByName(u"F_USERNAME")->SetAsString(name);
        users.FieldByName(u"F_CHECKOUTREBATEMAX")->SetValue(minimum);
        for (int i = 0; i < users.FieldCount(); ++i) {
            TField* f = users.Field(i);
            if (f->FieldKind() == fkData && f->Required() && f->IsNull())
                f->SetAsString(u"0"_s);
        }
        users.Post();
    }
    users.First();
    EXPECT_EQ(TInputRebateLogic::OperatorMinimumRebate(&users, u"admin"_s), Currency(80));
    EXPECT_EQ(TInputRebateLogic::OperatorMinimumRebate(&users, u"li"_s), Currency());
    EXPECT_EQ(TInputRebateLogic::OperatorMinimumRebate(&users, u"wang"_s), std::nullopt);
    EXPECT_EQ(users.RecNo(), 1);

    gUserName = u"admin"_s;
    RecordingMessageBox box;
    Currency rebate;
    const int result = icpWhileShown([&] { return ShowInputRebate(rebate); }, [&box](QWidget* m) {
        EXPECT_EQ(m->windowTitle(), u"折扣"_s);
        auto* field = m->findChild<QLineEdit*>(u"edtCurRebate"_s);
        EXPECT_EQ(m->focusWidget(), field);
        saveScreenshot(*m, u"InputRebateForm"_s);
        icpTypeInto(m, u"edtCurRebate"_s, u"70"_s);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(box.lastText(), u"当前操作员最低折扣为80, 请重新输入!"_s);
        EXPECT_TRUE(m->isVisible());
        EXPECT_EQ(field->text(), u"100"_s);
        EXPECT_EQ(field->selectedText(), u"100"_s);
        icpTypeInto(m, u"edtCurRebate"_s, u"85"_s);
        m->findChild<QPushButton*>(u"btnOK"_s)->click();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(rebate, Currency(85));

    // An operator the user list does not know gives no discount, whatever is typed.
    gUserName = u"wang"_s;
    EXPECT_EQ(icpWhileShown([&] { return ShowInputRebate(rebate); },
                         [](QWidget* m) {
                             icpTypeInto(m, u"edtCurRebate"_s, u"50"_s);
                             m->findChild<QPushButton*>(u"btnOK"_s)->click();
                         }),
              1);
    EXPECT_EQ(rebate, Currency(100));
    gUserName.clear();
}
