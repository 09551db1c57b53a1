#include "CashDeskFixture.h"
#include "Screenshot.h"

#include "Checkout/DayLockFrm.h"
#include "Checkout/ImprestEditFrm.h"

#include "CurImprest.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

// The business day runs from 10:00 to 02:00 the next morning.
class FloatAndDayLockTest : public CashDeskFixture
{
protected:
    void SetUp() override
    {
        CashDeskFixture::SetUp();
        CurImprestMoney = Currency();
    }
    void TearDown() override
    {
        CurImprestMoney = Currency();
        CashDeskFixture::TearDown();
    }
    // The stored floats, "day time amount", oldest first.
    QStringList floats()
    {
        QSqlQuery q =
            local().exec(u"SELECT F_DATETIME, F_MONEY FROM T_IMPREST ORDER BY F_DATETIME"_s);
        QStringList out;
        while (q.next())
            out << q.value(0).toDateTime().toString(u"MM-dd HH:mm"_s) + u' ' + cash(q.value(1));
        return out;
    }
    QString floatAt(const QDateTime& aNow, const QString& aAmount, QString* aShown = nullptr)
    {
        ScopedFixedClock at(aNow);
        TImprestEdiTForm form;
        if (aShown)
            *aShown = form.findChild<QLabel*>(u"lblLastMoney"_s)->text() + u'|' +
                      form.findChild<QLabel*>(u"lblLastTime"_s)->text() + u'|' +
                      form.findChild<QLineEdit*>(u"edtMoney"_s)->text();
        form.findChild<QLineEdit*>(u"edtMoney"_s)->setText(aAmount);
        form.btnOKClick();
        return form.findChild<QLineEdit*>(u"edtMoney"_s)->text();
    }
};

TEST_F(FloatAndDayLockTest, OneFloatABusinessDayChangedByTheNextAndKeptForTheNextDay)
{
    const QDate d(2026, 3, 10);
    QString shown;
    floatAt(QDateTime(d, {12, 0}), u"200"_s, &shown);
    EXPECT_EQ(shown, u"0||"_s);
    EXPECT_EQ(CurImprestMoney, Currency(200));
    // At 01:00 the day that began yesterday at 10:00 is still the business day.
    floatAt(QDateTime(d.addDays(1), {1, 0}), u"300"_s, &shown);
    EXPECT_EQ(shown, u"200|03-10 12:00|200"_s);
    EXPECT_EQ(floats(), QStringList{u"03-11 01:00 300.00"_s});
    // The next business day shows the last float, starts empty, and keeps the earlier row.
    CurImprestMoney = Currency(7);
    {
        ScopedFixedClock at(QDateTime(d.addDays(1), {11, 0}));
        TImprestEdiTForm form;
        form.show();
        saveScreenshot(form, u"ImprestEdiTForm"_s);
        EXPECT_EQ(form.findChild<QLabel*>(u"lblLastMoney"_s)->text(), u"300"_s);
        EXPECT_EQ(form.findChild<QLineEdit*>(u"edtMoney"_s)->text(), QString());
        EXPECT_EQ(CurImprestMoney, Currency(7));
    }
    floatAt(QDateTime(d.addDays(1), {11, 0}), u"150.5"_s);
    EXPECT_EQ(floats(), (QStringList{u"03-11 01:00 300.00"_s, u"03-11 11:00 150.50"_s}));
    EXPECT_EQ(CurImprestMoney, Currency::fromString(u"150.5"));
}

TEST_F(FloatAndDayLockTest, AnAmountThatIsNotMoneyIsPutBackToZero)
{
    for (const QString& typed : {u"abc"_s, u"12.345"_s, QString()}) {
        EXPECT_EQ(floatAt(QDateTime(QDate(2026, 3, 10), {12, 0}), typed), u"0"_s);
        EXPECT_EQ(box.lastText(), u"金额输入有误！"_s);
    }
    EXPECT_EQ(floats(), QStringList());
}

TEST_F(FloatAndDayLockTest, TheOpenPeriodLocksUpToNowAndTheLastLockedUnlocks)
{
    gShopWorkerQueueParameter.IsUseDayReport = true;
    row(local(), u"T_CHECKOUT"_s,
        {{u"F_ID"_s, u"K1"_s},
         {u"F_SHOPID"_s, u"001"_s},
         {u"F_DATETIME"_s, at(QDateTime(QDate(2026, 3, 1), {10, 0}))}});
    TDayLockForm form;
    auto* list = form.findChild<QComboBox*>(u"cbbDate"_s);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->currentText(), u"2026-03-01 10:00:00 -> 2026-03-10 12:00:00"_s);
    form.show();
    saveScreenshot(form, u"DayLockForm"_s);

    box.answerNext(IDNO);
    form.btnOKClick();
    EXPECT_EQ(box.shown().last().text,
              u"确认日结时间[2026-03-01 10:00:00 -> 2026-03-10 12:00:00]的数据吗?"_s);
    EXPECT_EQ(value(local(), u"SELECT COUNT(*) FROM T_DAYLOCK"_s).toInt(), 0);
    box.answerNext(IDYES);
    form.btnOKClick();
    EXPECT_EQ(box.lastText(), u"日结成功!"_s);
    EXPECT_EQ(list->currentText(), u"2026-03-10 12:00:00 -> 2026-03-10 12:00:00"_s);

    form.findChild<QRadioButton*>(u"rbUnlock"_s)->setChecked(true);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->currentText(), u"2026-03-01 10:00:00 -> 2026-03-10 12:00:00"_s);
    box.answerNext(IDYES);
    form.btnOKClick();
    EXPECT_EQ(box.lastText(), u"反日结成功!"_s);
    EXPECT_EQ(list->count(), 0);
}

TEST_F(FloatAndDayLockTest, WithoutTheRightTheChoiceIsOffYetSelectedAndRefused)
{
    gShopWorkerQueueParameter.IsUseDayReport = true;
    gPopedomValue[277] = u'0'; // right 278
    TDayLockForm form;
    auto* lock = form.findChild<QRadioButton*>(u"rbLock"_s);
    EXPECT_FALSE(lock->isEnabled());
    EXPECT_TRUE(lock->isChecked());
    EXPECT_TRUE(form.findChild<QRadioButton*>(u"rbUnlock"_s)->isEnabled());
    form.btnOKClick();
    EXPECT_EQ(box.lastText(), u"你没有日结的权限!"_s);
}

} // namespace
