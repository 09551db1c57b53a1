/*
 * Drives two dialogs against the shop data of the fixture: the one that makes the cashier pick one
 * of several open bills, and the log of lines moved between bills. The first shares a dataset with
 * its caller, so the choice comes back as the dataset's current row plus the dialog result. The
 * log test fixes the clock before the form is built, because the form takes its date range from
 * the present time.
 */
#include "ReceiveSplitFixture.h"

#include "Receive/ConsumeChangeLogBrowseFrm.h"
#include "Receive/ManyReceiveAddConsumeChooseReceiveFrm.h"

#include "dataset/ClientDataSet.h"
#include "proxies/ReceiveRuleClient.h"

#include <QPushButton>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

class ManyReceiveChooseFrmTest : public ReceiveSplitFixture
{
};

TEST_F(ManyReceiveChooseFrmTest, OneButtonPerBillStackedSixtyApartAndTheWindowFitsThem)
{
    for (int i = 1; i <= 3; ++i) {
        bill(u"R%1"_s.arg(i), u"0010001"_s, u"0010000%1"_s.arg(i));
        listRow(*modules.Cds().cdsHandBrandByShop, u"0010000%1"_s.arg(i), u"00%1"_s.arg(i));
    }
    TClientDataSet bills;
    bills.SetData(TReceiveRuleClient().GetNotCheckOut(u"001"_s));
    // Starts on R3 so that ending on R2 proves the choice moved the cursor.
    bills.Locate(u"F_ID"_s, OleVariant(u"R3"_s));
    TManyReceiveAddConsumeChooseReceiveForm form(nullptr, &bills);
    const QList<QPushButton*> buttons = form.Buttons();
    ASSERT_EQ(buttons.size(), 3);
    QList<int> tops;
    for (QPushButton* b : buttons) {
        tops << b->geometry().top();
        EXPECT_EQ(b->geometry().left(), 12);
        EXPECT_EQ(b->size(), QSize(299, 45));
    }
    // The first button starts at 12 and each later one 60 lower: 12, 72, 132. With a height of 45,
    // that leaves a gap of 15.
    EXPECT_EQ(tops, (QList<int>{12, 72, 132}));
    EXPECT_EQ(form.height(), 226);
    EXPECT_EQ(buttons[1]->text(), u"手牌【002】   接待单【R2】"_s);
    form.ChooseButton(buttons[1]);
    EXPECT_EQ(bills.FieldByName(u"F_ID"_s)->AsString(), u"R2"_s);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(ManyReceiveChooseFrmTest, ClosingWithoutAChoiceIsRefused)
{
    bill(u"R1"_s, u"0010001"_s, u"00100001"_s);
    TClientDataSet bills;
    bills.SetData(TReceiveRuleClient().GetNotCheckOut(u"001"_s));
    TManyReceiveAddConsumeChooseReceiveForm form(nullptr, &bills);
    form.show();
    EXPECT_FALSE(form.close());
    form.reject();
    EXPECT_TRUE(form.isVisible());
    // close() and reject() each show the message once, hence two boxes.
    EXPECT_EQ(box.shown().size(), 2);
    EXPECT_EQ(box.lastText(), u"请选择相应手牌!"_s);
    // The tag part of this caption itself contains 单【, and the expected 7 comes from there, not
    // from R1.
    EXPECT_EQ(TManyReceiveAddConsumeChooseReceiveForm::ReceiveIDOfCaption(
                  u"手牌【单【7】   接待单【R1】"_s),
              u"7"_s);
}

TEST_F(ManyReceiveChooseFrmTest, TheLogAsksForWholeDaysAroundNow)
{
    ScopedFixedClock clock(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
    struct Row
    {
        const char* id;
        QDateTime at;
        bool shown;
    };
    // With the clock on the 16th, the range runs from the 15th at 00:00 up to, but not including,
    // the 18th at 00:00. C3 misses it by one minute and C4 sits exactly on the excluded end.
    const std::vector<Row> rows = {
        {"C1", QDateTime(QDate(2026, 12, 15), QTime(0, 30)), true}, // 33 hours ago
        {"C2", QDateTime(QDate(2026, 12, 17), QTime(23, 0)), true},
        {"C3", QDateTime(QDate(2026, 12, 14), QTime(23, 59)), false},
        {"C4", QDateTime(QDate(2026, 12, 18), QTime(0, 0)), false},
    };
    QStringList shown;
    for (const Row& r : rows) {
        exec(u"INSERT INTO T_CONSUMECHANGELOG (F_ID, F_SHOPID, F_DATETIME, F_CONSUMEID, "
             u"F_OLDRECEIVEID, F_NEWRECEIVEID, F_TYPE, F_USERNAME) "
             u"VALUES (?, '001', ?, 'L1', 'R1', 'R2', '拆单', 'admin')"_s,
             {QString::fromLatin1(r.id), r.at});
        if (r.shown)
            shown << QString::fromLatin1(r.id);
    }
    // A station with no shop ticked sends its user's shops.
    gShopList = u"'001','002'"_s;
    // The shop list is global, so it is emptied on leaving the test.
    const auto noList = qScopeGuard([] { gShopList.clear(); });
    TConsumeChangeLogBrowseForm form;
    QStringList ids;
    TClientDataSet& log = form.Log();
    for (log.First(); !log.Eof(); log.Next())
        ids << log.FieldByName(u"F_ID"_s)->AsString();
    EXPECT_EQ(ids, shown);
    EXPECT_EQ(form.windowTitle(), u"项目拆单转单日志"_s);
}

} // namespace
