#include "EveningDesk.h"

#include "SampleReportForm.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "DateTime.h"
#include "KivDeskRoutines.h"
#include "ParameterRecord.h"
#include "proxies/UserRuleClient.h"
#include "store/Store.h"
#include "store/UserPassword.h"

#include <QComboBox>
#include <QDateTime>

using namespace Qt::StringLiterals;

namespace EveningReportsSteps {

class EveningReports : public EveningDesk
{
protected:
    // The evening's business in shop 001: a checked-out bill of two lines, 98.00 and 134.00,
    // a minute into the current business day.
    QString billOfTheDay(const QString& aDayStart)
    {
        Store& store = server->server().store();
        const auto first = [&](const QString& sql) { return text(sql); };
        const QString room = first(u"SELECT MIN(F_ID) FROM T_ROOM WHERE F_SHOPID = '001'"_s);
        const QString goods = first(u"SELECT MIN(F_ID) FROM T_GOODS"_s);
        const QDateTime at = QDateTime::fromString(aDayStart, u"yyyy-MM-dd HH:mm:ss"_s).addSecs(60);
        const auto money = [&store](qint64 yuan) {
            return store.driver().moneyValue(Currency(yuan));
        };
        store.exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
                   u"F_USERID, F_CHECKOUTID) VALUES ('E60R1', '001', ?, ?, 1, 'admin', 'E60K1')"_s,
                   {room, at});
        int n = 0;
        for (const qint64 sum : {98, 134}) {
            const QString line = u"E60C%1"_s.arg(++n);
            store.exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_PRICE, F_AMOUNT, "
                       u"F_RECEIVABLESUM, F_GATHERINGSUM, F_USERID, F_ENTERDATETIME, "
                       u"F_STARTDATETIME, F_STATE) VALUES (?, 'E60R1', ?, ?, ?, ?, ?, 'admin', ?, "
                       u"?, '正常')"_s,
                       {line, goods, money(sum), money(1), money(sum), money(sum), at, at});
        }
        store.exec(u"INSERT INTO T_CHECKOUT (F_ID, F_SHOPID, F_DATETIME, F_CONSUME, F_GATHERING, "
                   u"F_GATHERINGSUM, F_RECEIVEID, F_ROOMID, F_TYPE, F_USERID) VALUES ('E60K1', "
                   u"'001', ?, ?, ?, ?, 'E60R1', ?, '现金', 'admin')"_s,
                   {at.addSecs(600), money(232), money(232), money(232), room});
        return u"E60K1"_s;
    }

    // The station goes on as the shop's manager, who holds rights 60, 109 and 23 alone.
    void managerTakesOver()
    {
        QString rights(400, u'0');
        for (int right : {60, 109, 23})
            rights[right - 1] = u'6';
        server->server().store().exec(
            u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
            u"F_SHOPID) VALUES ('manager', ?, ?, 0, '001')"_s,
            {hashUserPassword(u"manager-pw"_s), rights});
        QString message, popedom, shop;
        ASSERT_TRUE(TUserRuleClient().Login(u"manager"_s, u"manager-pw"_s, message, popedom, shop))
            << message.toStdString();
        gUserName = u"manager"_s;
        gPopedomValue = popedom;
    }
};

} // namespace EveningReportsSteps

using EveningReportsSteps::EveningReports;

// After the cashier's evening the manager opens a report: it stands on the evening's business
// day for the station's shop, and its background load shows the day's bill to the cent.
TEST_F(EveningReports, TheManagersReportOpensOnTheEveningsBusinessDay)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    QString from, to, day;
    BusinessDayWindow(gSystemParameter.BusinessStartTime, gSystemParameter.BusinessEndTime,
                      Clock::currentDateTime(), from, to, day);
    const QString bill = billOfTheDay(from);
    managerTakesOver();

    TSampleReportForm report;
    report.resize(1366, 768);
    report.show();
    EXPECT_EQ(report.StartDate(), from);
    EXPECT_EQ(report.EndDate(), to);
    EXPECT_TRUE(report.dbdtehStart->isEnabled());
    EXPECT_TRUE(report.cxccbShop->isEnabled());
    EXPECT_EQ(report.cbYestDateTime->count(), 3);
    EXPECT_EQ(report.ShopID(), u"'001'"_s);
    ASSERT_TRUE(waitFor([&] { return report.Loaded > 0 && !report.IsLoading(); }));
    TDataSetModel& rows = *report.cxgrdConsume->model();
    ASSERT_EQ(rows.rowCount(), 2) << report.lblStatus->text().toStdString();
    EXPECT_EQ(rows.cellText(0, rows.columnOf(u"F_CHECKOUTID"_s)), bill);
    EXPECT_EQ(rows.footerText(rows.columnOf(u"F_GATHERINGSUM"_s)), u"232.00"_s);
    EXPECT_FALSE(report.lblStatus->isVisible());
    shot(report, u"60-ReportFrame-evening"_s);
}
