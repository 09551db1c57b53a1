#include "EveningDesk.h"

#include "Cash/CashFrm.h"
#include "CheckoutGateway.h"
#include "Destine/DestineFrm.h"
#include "Destine/OnlineDestineCheckFrm.h"
#include "DestineGateway.h"
#include "FakeDestineService.h"

#include "DateTime.h"
#include "DestineHttpOrder.h"
#include "ParameterRecord.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "store/Store.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningOnlineIntakeSteps {

class EveningOnlineIntake : public EveningDesk
{
protected:
    void TearDown() override
    {
        delete TOnlineDestineCheckForm::Instance();
        TDestineHttpOrder::Reset();
        EveningDesk::TearDown();
    }
    FakeDestineService service{u"evening-destine-salt"_s};
};

} // namespace EveningOnlineIntakeSteps

using EveningOnlineIntakeSteps::EveningOnlineIntake;

// A guest booked a technician online: the intake window that the start-up opens finds the
// order in its poll, "接单" makes the shop's reservation with the technician and his box
// message, and the order is confirmed at the reservation service with that reservation.
TEST_F(EveningOnlineIntake, TheIntakeWindowTakesAnOnlineOrderAndConfirmsItAtTheService)
{
    const ScopedFixedClock clock(QDateTime(QDate::currentDate().addDays(-1), QTime(14, 0)));
    // The bill of an online reservation has neither hand tag nor room.
    for (const char16_t* id : {u"IsAllowSetHandBrandNull", u"IsAllowSetRoomNull"})
        server->server().store().exec(u"UPDATE T_WORKERQUEUEPARAMETER SET F_VALUE = '1' WHERE "
                                      u"F_SHOPID = '001' AND F_ID = ?"_s,
                                      {QString::fromUtf16(id)});
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    TDestineHttpOrder::Reset();
    TDestineHttpOrder::Configure(QString(), u"evening-destine-salt"_s);
    TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    shop.OnlineDestineService2Api = service.base();
    shop.OnlineDestineTenantCode = u"S01"_s;
    service.setShopCode(u"S01"_s);
    const QString worker = text(u"SELECT MIN(F_ARCHIVESID) FROM T_WORKER WHERE F_SHOPID = '001'"_s);
    ASSERT_FALSE(worker.isEmpty());
    // The item he is booked for: a sold one whose commission names a headship that
    // recommends no one, the headship his line names him under.
    QString goods, headship;
    itemOfAStaffedHeadship(goods, headship);
    ASSERT_FALSE(goods.isEmpty());
    const QDateTime at = Clock::currentDateTime().addSecs(3600);
    server->server().store().exec(
        u"INSERT INTO T_DESTINEORDER (uuid, orderNo, dateTime, clientName, moveTel, payMoney, "
        u"destineDateTime, state, shopCode, version) VALUES ('EV-U1', 'EV-NO1', ?, '孙先生', "
        u"'13500001111', ?, ?, 1, 'S01', 2)"_s,
        {Clock::currentDateTime(), server->server().store().driver().moneyValue(Currency(99)), at});
    server->server().store().exec(
        u"INSERT INTO T_DESTINEORDERWORKER (uuid, workerId, goodsId) VALUES ('EV-U1', ?, ?)"_s,
        {worker, goods});

    ASSERT_TRUE(TOnlineDestineGateway::ShowIntake());
    QPointer<TOnlineDestineCheckForm> intake = TOnlineDestineCheckForm::Instance();
    ASSERT_TRUE(intake);
    intake->Timer1Timer();
    auto* label = intake->findChild<QLabel*>(u"Label1"_s);
    ASSERT_TRUE(waitFor([&] { return !intake->IsPolling() && label->text() == u"待接单:1"_s; }))
        << label->text().toStdString();
    QTest::mouseClick(label, Qt::LeftButton);
    auto* grid = intake->findChild<TDataSetGrid*>(u"tsOrderGrid"_s);
    grid->view()->setCurrentIndex(grid->model()->index(0, 0));
    shot(*intake, u"40-OnlineDestineCheckForm"_s);
    QPushButton* take = button(*intake, u"接单"_s);
    ASSERT_TRUE(take);
    QTest::mouseClick(take, Qt::LeftButton);

    const QString id = text(u"SELECT F_ID FROM T_DESTINE WHERE F_uid = 'EV-NO1'"_s);
    ASSERT_FALSE(id.isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_SOURCE || '|' || F_STATE || '|' || F_REMARK FROM T_DESTINE "
                   u"WHERE F_ID = ?"_s,
                   {id}),
              u"3|正常|线上预约接单:EV-U1"_s);
    EXPECT_EQ(text(u"SELECT F_WORKERID FROM T_DESTINEWORKER WHERE F_DESTINEID = ?"_s, {id}),
              worker);
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_SMARTMESSAGE WHERE F_CORRELATIONID = ?"_s, {id}),
              u"1"_s);
    const auto taking = service.requests("/destine-service2/api/order/taking");
    ASSERT_EQ(taking.size(), 1);
    EXPECT_TRUE(taking.first().signOk);
    EXPECT_EQ(taking.first().json.value(u"destineId"_s).toString(), id);
    EXPECT_EQ(taking.first().json.value(u"orderNo"_s).toString(), u"EV-NO1"_s);
    delete intake.data();

    // The guest comes: "处理预约" on his row of the day list confirms the order at the service
    // and opens a saved bill with the online prepayment booked once and his technician's line
    // of the item he booked; the reservation is done.
    bool handled = false;
    answer({u"edtTelephone"_s, u"41-DestineForm-online"_s, [&](QWidget& aWindow) {
                auto* form = qobject_cast<TDestineForm*>(&aWindow);
                ASSERT_NE(form, nullptr);
                form->SetDestinePageType(0);
                QTableView* view = form->grdOneDay->view();
                int row = -1;
                for (int r = 0; r < view->model()->rowCount(); ++r)
                    if (view->model()->index(r, 4).data().toString() == u"13500001111"_s)
                        row = r;
                if (row < 0) {
                    ADD_FAILURE() << "the reservation is not on the day list";
                    form->done(QDialog::Rejected);
                    return;
                }
                view->setCurrentIndex(view->model()->index(row, 0));
                form->pmDayListPopup();
                EXPECT_TRUE(form->actHandle->isVisible());
                form->actHandle->trigger();
                handled = !form->isVisible();
                if (!handled)
                    form->done(QDialog::Rejected);
            }});
    ASSERT_TRUE(TDestineGateway::Open(nullptr, TDestineOpening{}));
    EXPECT_TRUE(answered());
    QStringList said;
    for (const auto& box : boxes.shown())
        said << box.text;
    EXPECT_TRUE(handled) << said.join(u" / "_s).toStdString();
    const QString bill = text(u"SELECT F_RECEIVEID FROM T_DESTINE WHERE F_ID = ?"_s, {id});
    ASSERT_FALSE(bill.isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_STATE FROM T_DESTINE WHERE F_ID = ?"_s, {id}), u"完成"_s);
    EXPECT_EQ(column(u"SELECT F_TYPE || '|' || F_PAYMENTTYPE || '|' || F_KEYID FROM "
                     u"T_RECEIVE_PREPAY WHERE F_RECEIVEID = ? AND F_GATHERING = ?"_s,
                     {bill, server->server().store().driver().moneyValue(Currency(99))}),
              QStringList{u"2|线上预约|"_s + id});
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_RECEIVE_PREPAY WHERE F_RECEIVEID = ?"_s, {bill}),
              u"1"_s);
    EXPECT_EQ(column(u"SELECT c.F_GOODSID || '|' || w.F_WORKERID || '|' || w.F_HEADSHIPID FROM "
                     u"T_CONSUME c JOIN T_CONSUMEWORKER w ON w.F_CONSUMEID = c.F_ID WHERE "
                     u"c.F_RECEIVEID = ?"_s,
                     {bill}),
              QStringList{goods + u'|' + worker + u'|' + headship});
    const auto confirmed = service.requests("/destine-service2/api/order/confirm/online/V2");
    ASSERT_EQ(confirmed.size(), 1);
    EXPECT_TRUE(confirmed.first().signOk);
    EXPECT_EQ(confirmed.first().json.value(u"destineId"_s).toString(), id);
    if (QPointer<TCashForm> cash = TCashForm::Instance()) {
        cash->resize(1366, 768);
        shot(*cash, u"42-CashForm-onlineReservation"_s);
        TClassicCashierGateway::Close();
        delete cash.data();
    }
}
