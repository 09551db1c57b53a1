#include "EveningDesk.h"

#include "Destine/OnlineDestineCheckFrm.h"
#include "DestineGateway.h"
#include "FakeDestineService.h"

#include "DateTime.h"
#include "DestineHttpOrder.h"
#include "ParameterRecord.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "store/Store.h"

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
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    TDestineHttpOrder::Reset();
    TDestineHttpOrder::Configure(QString(), u"evening-destine-salt"_s);
    TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    shop.OnlineDestineService2Api = service.base();
    shop.OnlineDestineTenantCode = u"S01"_s;
    service.setShopCode(u"S01"_s);
    const QString worker = text(u"SELECT MIN(F_ARCHIVESID) FROM T_WORKER WHERE F_SHOPID = '001'"_s);
    ASSERT_FALSE(worker.isEmpty());
    const QDateTime at = Clock::currentDateTime().addSecs(3600);
    server->server().store().exec(
        u"INSERT INTO T_DESTINEORDER (uuid, orderNo, dateTime, clientName, moveTel, payMoney, "
        u"destineDateTime, state, shopCode, version) VALUES ('EV-U1', 'EV-NO1', ?, '孙先生', "
        u"'13500001111', ?, ?, 1, 'S01', 2)"_s,
        {Clock::currentDateTime(), server->server().store().driver().moneyValue(Currency(99)), at});
    server->server().store().exec(
        u"INSERT INTO T_DESTINEORDERWORKER (uuid, workerId) VALUES ('EV-U1', ?)"_s, {worker});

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
}
