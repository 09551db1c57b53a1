#include "CashDeskFixture.h"
#include "Screenshot.h"

#include "Checkout/ExceptCheckOutFrm.h"
#include "Checkout/ExceptCheckOutLogic.h"

#include "Exception.h"
#include "IniFile.h"
#include "grid/DataSetGrid.h"
#include "rpc/RpcDispatcher.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Shop 001 checked out bills 1 and 3 on 9 March (bill 2 is missing) and bill 4 at noon on
// the 10th, more than a day after bill 3.
class ExceptCheckOutFrmTest : public CashDeskFixture
{
protected:
    void SetUp() override
    {
        CashDeskFixture::SetUp();
        const QDate d(2026, 3, 9);
        const std::pair<const char16_t*, QDateTime> bills[] = {
            {u"001-0000000001", {d, {10, 0}}},
            {u"001-0000000003", {d, {11, 0}}},
            {u"001-0000000004", {d.addDays(1), {11, 30}}}};
        for (const auto& [id, when] : bills)
            row(local(), u"T_CHECKOUT"_s,
                {{u"F_ID"_s, QString::fromUtf16(id)},
                 {u"F_SHOPID"_s, u"001"_s},
                 {u"F_DATETIME"_s, at(when)},
                 {u"F_GATHERING"_s, money(Currency(50))}});
    }
    static bool finished(TExceptCheckOuTForm& aForm)
    {
        QElapsedTimer timer;
        timer.start();
        while (aForm.IsQuerying() && timer.elapsed() < 60000)
            QTest::qWait(5);
        return !aForm.IsQuerying();
    }
    static QStringList shownIds(TExceptCheckOuTForm& aForm)
    {
        QStringList out;
        TClientDataSet& rows = aForm.cdsVCheckOut;
        if (!rows.Active())
            return out;
        for (rows.First(); !rows.Eof(); rows.Next())
            out << rows.FieldByName(u"F_ID")->AsString() + u'#' +
                       rows.FieldByName(u"F_SKIPID")->AsString();
        return out;
    }
    QString settings() { return dir.filePath(u"GridIni/ExceptCheckOut.ini"_s); }
};

TEST_F(ExceptCheckOutFrmTest, SettingsThatAreNotWholeNumbersFallBack)
{
    struct Case
    {
        const char16_t* typed;
        const char16_t* day;
        const char16_t* spacing;
    };
    const Case cases[] = {{u"", u"2", u"24"},   {u"abc", u"2", u"24"}, {u"-1", u"2", u"24"},
                          {u"+3", u"2", u"24"}, {u"0", u"0", u"0"},    {u" 7 ", u"7", u"7"},
                          {u"1.5", u"2", u"24"}};
    for (const Case& c : cases) {
        EXPECT_EQ(TExceptCheckOutLogic::DayText(QString::fromUtf16(c.typed)),
                  QString::fromUtf16(c.day));
        EXPECT_EQ(TExceptCheckOutLogic::SpacingText(QString::fromUtf16(c.typed)),
                  QString::fromUtf16(c.spacing));
    }
    const QVariantMap p =
        TExceptCheckOutLogic::TaskParams(QDate(2026, 3, 8), QDate(2026, 3, 10), u"'001'"_s, u"x"_s);
    EXPECT_EQ(p.value(u"EndDate"_s).toString(), u"2026-03-10 23:59:59"_s);
    EXPECT_EQ(p.value(u"SpacingTime"_s).toInt(), 24);

    QDir().mkpath(QFileInfo(settings()).absolutePath());
    TIniFile(settings()).WriteString(u"ExceptCheckOut"_s, u"edtDay"_s, u"0"_s);
    {
        TExceptCheckOuTForm form;
        ASSERT_TRUE(finished(form));
        EXPECT_EQ(form.findChild<QDateEdit*>(u"dtpStart"_s)->date(), QDate(2026, 3, 10));
        auto* day = form.findChild<QLineEdit*>(u"edtDay"_s);
        day->setText(QString());
        emit day->editingFinished();
        EXPECT_EQ(day->text(), u"2"_s);
        day->setText(u"5"_s);
        form.findChild<QLineEdit*>(u"edtSpacingTime"_s)->setText(u"36"_s);
        // The first column goes out of sight through the column panel.
        form.ShowColumnPanel();
        auto* first = form.findChild<QCheckBox*>(u"chkColumn0"_s);
        ASSERT_TRUE(first);
        EXPECT_TRUE(first->isChecked());
        first->setChecked(false);
        form.ApplyColumnPanel();
        EXPECT_TRUE(form.findChild<TDataSetGrid*>()->view()->isColumnHidden(0));
    }
    TExceptCheckOuTForm again;
    ASSERT_TRUE(finished(again));
    EXPECT_EQ(again.findChild<QLineEdit*>(u"edtDay"_s)->text(), u"5"_s);
    EXPECT_EQ(again.findChild<QLineEdit*>(u"edtSpacingTime"_s)->text(), u"36"_s);
    EXPECT_EQ(again.findChild<QDateEdit*>(u"dtpStart"_s)->date(), QDate(2026, 3, 5));
    EXPECT_TRUE(again.findChild<TDataSetGrid*>()->view()->isColumnHidden(0));
}

TEST_F(ExceptCheckOutFrmTest, TheServersAnomaliesAreListedInTheBackground)
{
    // A station with no shop ticked sends its user's shops.
    gShopList = u"'001','002'"_s;
    const auto noList = qScopeGuard([] { gShopList.clear(); });
    TExceptCheckOuTForm form;
    form.show();
    ASSERT_TRUE(finished(form));
    EXPECT_EQ(shownIds(form), (QStringList{u"001-0000000003#2"_s, u"001-0000000004#3"_s}));
    saveScreenshot(form, u"ExceptCheckOuTForm"_s);
    EXPECT_EQ(form.ExceptCount(), 2);
    // Allowing 48 hours between bills leaves the missing one.
    form.findChild<QLineEdit*>(u"edtSpacingTime"_s)->setText(u"48"_s);
    form.bbtnRefreshClick();
    EXPECT_TRUE(form.IsQuerying());
    ASSERT_TRUE(finished(form));
    EXPECT_EQ(shownIds(form), QStringList{u"001-0000000003#2"_s});
}

TEST_F(ExceptCheckOutFrmTest, AFailingQueryLeavesTheListEmptyAndRefreshOn)
{
    replace(u"TCheckOutRule.GetVCheckOutByTimeAndAutoID"_s,
            [](RpcSession&, const RpcParams&, RpcParams&) { throw EDatabaseError(u"连接中断"_s); });
    TExceptCheckOuTForm form;
    ASSERT_TRUE(finished(form));
    EXPECT_EQ(shownIds(form), QStringList());
    EXPECT_TRUE(form.findChild<QPushButton*>(u"bbtnRefresh"_s)->isEnabled());
    EXPECT_TRUE(box.lastText().startsWith(
        u"TExceptCheckOuTForm.CheckOutRule.GetVCheckOutByTimeAndAutoID - "_s))
        << box.lastText().toStdString();
    EXPECT_TRUE(box.lastText().contains(u"连接中断"_s));
}

} // namespace
