/*
 * Drives the coupon promotion form from seeded rows to stored tickets. The test writes one
 * promotion and two recharges straight into the server's store, creates the form through the
 * registry, then generates and saves twice by mouse clicks. After each pass it compares the form's
 * ticket grid and the last message box, after the first also the T_TICKET rows, and the second
 * pass depends on the first one having saved.
 */
#include "EveningDesk.h"

#include "DateTime.h"
#include "FormRegistry.h"
#include "Members/ClientPromotionProcessFrm.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningPromotionSteps {

class EveningPromotion : public EveningDesk
{
};

} // namespace EveningPromotionSteps

using EveningPromotionSteps::EveningPromotion;

// The manager runs the recharge promotion due today, as the main window's reminder label
// opens it: "生成促销券" makes one coupon per recharge of this month, "保 存" stores them
// ("保存成功!"); a second run the same day generates nothing.
TEST_F(EveningPromotion, TheRechargePromotionDueTodayHandsOutItsCouponsOnce)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    Store& store = server->server().store();
    const QDate today = Clock::currentDate();
    store.exec(u"UPDATE T_TICKETTYPE SET F_ShopID = '001' WHERE F_ID = '01'"_s);
    // The dates move with the clock: the promotion began 40 days ago, ends in 5 days and has
    // today's day of the month as F_RemindDay, so it is due on whatever day the test runs.
    store.exec(u"INSERT INTO T_CLIENTPROMOTION (F_ID, F_NAME, F_SHOPID, F_STARTDATE, F_ENDDATE, "
               u"F_CARDTYPEID, F_TicketTypeID, F_TicketUseTiming, F_RemittalTiming, "
               u"F_RemittalCount, F_RemindDay) VALUES ('EVP1', '充值送券', '001', ?, ?, '01', "
               u"'01', '限发券当月', '充值当月开始', 1, ?)"_s,
               {QDateTime(today.addDays(-40), QTime(0, 0)),
                QDateTime(today.addDays(5), QTime(0, 0)), today.day()});
    // The first of the month is at most 30 days back, so the recharges fall in the current month
    // and still after the promotion's start 40 days ago.
    const QDateTime recharged(QDate(today.year(), today.month(), 1), QTime(9, 0));
    for (int n = 0; n < 2; ++n)
        store.exec(u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_ID, F_CLIENTID, F_DATETIME, F_MONEY, "
                   u"F_CANCOSTMONEY, F_USERID, F_DEDUCT, F_CLIENTCANCOSTMONEY, F_SHOPID, "
                   u"F_CARDTYPEID) VALUES (?, ?, ?, ?, 0, 0, 'admin', 0, 0, '001', '01')"_s,
                   {9800 + n, u"EVP%1"_s.arg(n), u"A000000%1"_s.arg(n + 1), recharged});

    ASSERT_TRUE(TFormRegistry::IsRegistered(u"TClientPromotionProcessForm"_s));
    std::unique_ptr<QWidget> opened(
        TFormRegistry::Create(u"TClientPromotionProcessForm"_s, nullptr));
    auto* form = qobject_cast<TClientPromotionProcessForm*>(opened.get());
    ASSERT_NE(form, nullptr);
    form->resize(1366, 768);
    form->show();
    EXPECT_EQ(form->grdScheme->model()->rowCount(), 1);

    QTest::mouseClick(form->btnGenerate, Qt::LeftButton);
    EXPECT_EQ(form->grdTicket->model()->rowCount(), 2);
    shot(*form, u"90-ClientPromotionProcessForm"_s);
    QTest::mouseClick(form->btnSave, Qt::LeftButton);
    EXPECT_EQ(boxes.lastText(), u"保存成功!"_s);
    EXPECT_EQ(column(u"SELECT F_CLIENTID || '|' || F_TYPE || '|' || F_STATE FROM T_TICKET WHERE "
                     u"F_CLIENTPROMOTIONID = 'EVP1' ORDER BY F_CLIENTID"_s),
              (QStringList{u"A0000001|01|0"_s, u"A0000002|01|0"_s}));
    EXPECT_EQ(money(u"SELECT SUM(F_MONEY) FROM T_TICKET WHERE F_CLIENTPROMOTIONID = 'EVP1'"_s),
              Currency(100));

    // The promotion's tickets now exist, so this pass yields an empty grid, and saving answers
    // with a different message.
    QTest::mouseClick(form->btnGenerate, Qt::LeftButton);
    EXPECT_EQ(form->grdTicket->model()->rowCount(), 0);
    QTest::mouseClick(form->btnSave, Qt::LeftButton);
    EXPECT_EQ(boxes.lastText(), u"不需要保存!"_s);
    form->close();
}
