#include "ClientPromotionEditFrm.h"
#include "ClientPromotionLogic.h"
#include "ClientPromotionProcessFrm.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace client_promotion_windows_test {

// Which recharges earn a coupon this month, and how long the coupon lasts.
TEST(ClientPromotionRules, ARechargeEarnsItsMonthlyCouponsInItsReturnMonthsOnly)
{
    const QDate today(2026, 6, 8);
    const struct
    {
        QDate recharge;
        const char16_t* timing;
        int count;
        bool earns;
    } cases[] = {
        {QDate(2026, 6, 2), u"充值当月开始", 1, true},   // this month, from this month
        {QDate(2026, 5, 20), u"充值当月开始", 1, false}, // last month, one return used
        {QDate(2026, 6, 2), u"充值下月开始", 3, false},  // never in the recharge month
        {QDate(2026, 5, 20), u"充值下月开始", 3, true},  // June, July, August
        {QDate(2026, 3, 20), u"充值下月开始", 3, true},  // April, May, June: the last
        {QDate(2026, 2, 20), u"充值下月开始", 3, false}, // ended in May
        {QDate(2026, 7, 1), u"充值当月开始", 3, false},  // not yet
    };
    for (const auto& c : cases)
        EXPECT_EQ(TClientPromotionLogic::EarnsCoupon(c.recharge, today,
                                                     QString::fromUtf16(c.timing), c.count),
                  c.earns)
            << c.recharge.toString(Qt::ISODate).toStdString() << ' ' << c.count;

    // A scheme whose end plus its return months lies before this month is no longer due.
    EXPECT_TRUE(TClientPromotionLogic::StillReturning(QDate(2026, 4, 30), 1, today));
    EXPECT_FALSE(TClientPromotionLogic::StillReturning(QDate(2026, 3, 31), 1, today));

    const QDateTime now(today, QTime(10, 0));
    EXPECT_EQ(TClientPromotionLogic::CouponEnd(u"限发券当月"_s, now),
              QDateTime(QDate(2026, 6, 30), QTime(23, 59, 59)));
    EXPECT_EQ(TClientPromotionLogic::CouponEnd(u"不限时间"_s, now), now.addMonths(120));
}

// The demo chain's shop 001, its coupon type "01" (50) of the shop, a scheme due today
// for card type "01" with recharges of three members in its period.
class ClientPromotionWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedSystem = gSystemParameter;
        gSystemParameter.IsDataUpLoad = false;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        const QDate today = Clock::currentDate();
        store().exec(u"UPDATE T_TICKETTYPE SET F_ShopID = '001' WHERE F_ID = '01'"_s);
        store().exec(u"INSERT INTO T_CLIENTPROMOTION (F_ID, F_NAME, F_SHOPID, F_STARTDATE, "
                     u"F_ENDDATE, F_CARDTYPEID, F_TicketTypeID, F_TicketUseTiming, "
                     u"F_RemittalTiming, F_RemittalCount, F_RemindDay) VALUES ('CP1', "
                     u"'充值送券', '001', ?, ?, '01', '01', '限发券当月', '充值当月开始', 1, ?)"_s,
                     {QDateTime(today.addDays(-40), QTime(0, 0)),
                      QDateTime(today.addDays(5), QTime(0, 0)), today.day()});
        // Two recharges this month (one member twice), one in an earlier month.
        const QDateTime thisMonth(QDate(today.year(), today.month(), 1), QTime(9, 0));
        const struct
        {
            int autoId;
            const char16_t* member;
            QDateTime at;
        } recharges[] = {{9901, u"A0000001", thisMonth},
                         {9902, u"A0000001", thisMonth.addSecs(60)},
                         {9903, u"A0000002", thisMonth.addSecs(120)},
                         {9904, u"A0000003", thisMonth.addMonths(-1)}};
        for (const auto& r : recharges)
            store().exec(u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_ID, F_CLIENTID, F_DATETIME, "
                         u"F_MONEY, F_CANCOSTMONEY, F_USERID, F_DEDUCT, F_CLIENTCANCOSTMONEY, "
                         u"F_SHOPID, F_CARDTYPEID) VALUES (?, ?, ?, ?, 0, 0, 'admin', 0, 0, "
                         u"'001', '01')"_s,
                         {r.autoId, u"CP%1"_s.arg(r.autoId), QString::fromUtf16(r.member), r.at});
    }
    void TearDown() override
    {
        windowServices().programFolder = {};
        gSystemParameter = savedSystem;
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    QString issued()
    {
        QSqlQuery q = store().exec(u"SELECT F_CLIENTID, COUNT(*) FROM T_TICKET WHERE "
                                   u"F_CLIENTPROMOTIONID = 'CP1' GROUP BY F_CLIENTID ORDER BY "
                                   u"F_CLIENTID"_s);
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + u':' + q.value(1).toString();
        return out.join(u' ');
    }

    QTemporaryDir dir;
    TestServer server;
    std::unique_ptr<TSharedDataModules> modules;
    TSystemParameter savedSystem;
};

// The card type and coupon type cells of a scheme grid's row, joined by a blank.
QString schemeCells(TDataSetGrid& aGrid, int aRow)
{
    const TDataSetModel& m = *aGrid.model();
    return m.cellText(aRow, m.columnOf(u"F_CARDTYPEID"_s)) + u' ' +
           m.cellText(aRow, m.columnOf(u"F_TicketTypeID"_s));
}

// The operation window lists the scheme due today, generates one coupon per recharge of
// this month, saves them once; a second run the same day issues nothing.
TEST_F(ClientPromotionWindowsTest, TheSchemeDueTodayIssuesItsCouponsOnce)
{
    RecordingMessageBox boxes;
    TClientPromotionProcessForm form;
    form.resize(1366, 768);
    ASSERT_EQ(form.Logic().cdsScheme.RecordCount(), 1);
    // The scheme's card type and coupon type show by name.
    QString cardTypeName;
    {
        QSqlQuery q = store().exec(u"SELECT F_NAME FROM T_CARDTYPE WHERE F_ID = '01'"_s);
        ASSERT_TRUE(q.next());
        cardTypeName = q.value(0).toString().trimmed();
    }
    EXPECT_EQ(schemeCells(*form.grdScheme, 0), cardTypeName + u" 50元抵用券"_s);
    EXPECT_EQ(form.btnSaveClick(), TClientPromotionLogic::SaveStep::Unchanged);
    EXPECT_EQ(boxes.lastText(), u"不需要保存!"_s);

    form.btnGenerateClick();
    TClientDataSet& t = form.Logic().cdsTicket();
    ASSERT_EQ(t.RecordCount(), 3);
    for (t.First(); !t.Eof(); t.Next()) {
        const QString id = t.FieldByName(u"F_ID"_s)->AsString();
        EXPECT_TRUE(id.startsWith(u"001-"_s)) << id.toStdString();
        EXPECT_EQ(t.FieldByName(u"F_SNID"_s)->AsString(), u"P"_s + QString(id).remove(u'-'));
        EXPECT_EQ(t.FieldByName(u"F_MONEY"_s)->AsCurrency(), Currency(50));
        EXPECT_EQ(t.FieldByName(u"F_TYPENAME"_s)->AsString(), u"50元抵用券"_s);
    }
    saveScreenshot(form, u"ClientPromotionProcessForm"_s);
    ASSERT_EQ(form.btnSaveClick(), TClientPromotionLogic::SaveStep::Saved)
        << boxes.lastText().toStdString();
    EXPECT_EQ(boxes.lastText(), u"保存成功!"_s);
    EXPECT_EQ(issued(), u"A0000001:2 A0000002:1"_s);

    // Run again today: the scheme was served, nothing is generated.
    form.btnGenerateClick();
    EXPECT_EQ(form.Logic().cdsTicket().RecordCount(), 0);
}

// A scheme whose coupon type is not one of the shop's ends the generation with its id.
TEST_F(ClientPromotionWindowsTest, ASchemeOfAnotherShopsCouponTypeStopsTheGeneration)
{
    store().exec(u"UPDATE T_CLIENTPROMOTION SET F_TicketTypeID = '02' WHERE F_ID = 'CP1'"_s);
    RecordingMessageBox boxes;
    TClientPromotionProcessForm form;
    // Not among the shop's coupon types: the grid shows the id it has.
    EXPECT_TRUE(schemeCells(*form.grdScheme, 0).endsWith(u" 02"_s));
    form.btnGenerateClick();
    EXPECT_EQ(boxes.lastText(), u"店内不存在卡类型编号：02"_s);
    EXPECT_TRUE(form.Logic().cdsTicket().IsEmpty());
}

// The scheme window adds a scheme with the usual values and saves it.
TEST_F(ClientPromotionWindowsTest, ANewSchemeTakesTheUsualValuesAndIsSaved)
{
    RecordingMessageBox boxes;
    TClientPromotionEditForm form;
    form.resize(1366, 768);
    ASSERT_EQ(form.Logic().cdsScheme.RecordCount(), 1);
    form.btnAddClick();
    EXPECT_EQ(form.edtEnd->text().trimmed(), QString()) << form.edtEnd->text().toStdString();
    TClientDataSet& s = form.Logic().cdsScheme;
    EXPECT_EQ(s.FieldByName(u"F_RemindDay"_s)->AsInteger(), 8);
    EXPECT_EQ(s.FieldByName(u"F_RemittalTiming"_s)->AsString(), u"充值下月开始"_s);
    EXPECT_EQ(s.FieldByName(u"F_TicketUseTiming"_s)->AsString(), u"限发券当月"_s);
    EXPECT_EQ(s.FieldByName(u"F_RemittalCount"_s)->AsInteger(), 1);
    EXPECT_EQ(s.FieldByName(u"F_SHOPID"_s)->AsString(), u"001"_s);
    // Typed into the boxes, as the user does.
    QTest::keyClicks(form.edtID, u"CP2"_s);
    form.edtName->setText(u"开业充值返券"_s);
    Q_EMIT form.edtName->textEdited(form.edtName->text());
    EXPECT_EQ(s.FieldByName(u"F_NAME"_s)->AsString(), u"开业充值返券"_s);
    form.edtStart->setDate(QDate(2026, 12, 1));
    QTest::keyClicks(form.edtRemittalCount, u"2"_s);
    QTest::keyClick(form.edtRemark, Qt::Key_A);
    QTest::keyClick(form.edtRemark, Qt::Key_Backspace);
    QTest::keyClick(form.edtRemindDay, Qt::Key_End);
    QTest::keyClick(form.edtRemindDay, Qt::Key_Backspace);
    QTest::keyClicks(form.edtRemindDay, u"x8"_s); // the letter is not taken
    // The lookups show names and keep ids.
    QStringList chosen, chosenNames;
    for (QComboBox* box : {form.cbbCardType, form.cbbTicketType}) {
        ASSERT_GT(box->count(), 1);
        box->setCurrentIndex(box->count() - 1);
        Q_EMIT box->activated(box->currentIndex());
        const QString id = box->currentData().toString();
        EXPECT_NE(box->currentText(), id);
        EXPECT_FALSE(box->currentText().isEmpty());
        chosen << id;
        chosenNames << box->currentText();
    }
    EXPECT_EQ(s.FieldByName(u"F_CARDTYPEID"_s)->AsString(), chosen[0]);
    EXPECT_EQ(s.FieldByName(u"F_TicketTypeID"_s)->AsString(), chosen[1]);
    saveScreenshot(form, u"ClientPromotionEditForm"_s);
    ASSERT_EQ(form.btnSaveClick(), TClientPromotionLogic::SaveStep::Saved)
        << boxes.lastText().toStdString();
    QSqlQuery q = store().exec(u"SELECT F_NAME, F_RemindDay, F_RemittalCount FROM "
                               u"T_CLIENTPROMOTION WHERE F_ID = 'CP2'"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"开业充值返券"_s);
    EXPECT_EQ(q.value(1).toInt(), 8);
    EXPECT_EQ(q.value(2).toInt(), 12); // the "1" of a new scheme with a "2" typed after it
    form.Refresh();
    ASSERT_TRUE(form.Logic().cdsScheme.Locate(u"F_ID"_s, OleVariant(u"CP2"_s)));
    QSqlQuery kept = store().exec(u"SELECT F_CARDTYPEID, F_TicketTypeID FROM T_CLIENTPROMOTION "
                                  u"WHERE F_ID = 'CP2'"_s);
    ASSERT_TRUE(kept.next());
    EXPECT_EQ(QStringList({kept.value(0).toString().trimmed(), kept.value(1).toString().trimmed()}),
              chosen);
    // The grid names them as the boxes do.
    const int row = [&] {
        const TDataSetModel& m = *form.grdScheme->model();
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.cellText(r, m.columnOf(u"F_ID"_s)).trimmed() == u"CP2"_s)
                return r;
        return -1;
    }();
    ASSERT_GE(row, 0);
    EXPECT_EQ(schemeCells(*form.grdScheme, row), chosenNames.join(u' '));
    EXPECT_EQ(
        form.Logic().cdsScheme.FieldByName(u"F_STARTDATE"_s)->AsDateTime().toDateTime().date(),
        QDate(2026, 12, 1));
    // The end date left alone stays empty.
    EXPECT_TRUE(form.Logic().cdsScheme.FieldByName(u"F_ENDDATE"_s)->IsNull());
}

} // namespace client_promotion_windows_test
