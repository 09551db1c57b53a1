#include "EveningDesk.h"

#include "MainCommandDispatcher.h"
#include "ReportForms.h"
#include "WorkerSaleReportFrm.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "DateTime.h"
#include "KivDeskRoutines.h"
#include "ParameterRecord.h"
#include "proxies/UserRuleClient.h"
#include "store/Store.h"
#include "store/UserPassword.h"

#include "dataset/ClientDataSet.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace EveningBusinessReportSteps {

class EveningBusinessReport : public EveningDesk
{
protected:
    void TearDown() override
    {
        TMainCommandDispatcher::SetModalRunner({});
        EveningDesk::TearDown();
    }
    // The evening of shop 001: a cash bill of 232.00, a new card sold for 500.00 and a
    // member's top-up of 300.00, minutes into the business day.
    void eveningOf(const QString& aDayStart)
    {
        Store& store = server->server().store();
        const QDateTime at = QDateTime::fromString(aDayStart, u"yyyy-MM-dd HH:mm:ss"_s).addSecs(60);
        const auto m = [&store](qint64 yuan) { return store.driver().moneyValue(Currency(yuan)); };
        const QString room = text(u"SELECT MIN(F_ID) FROM T_ROOM WHERE F_SHOPID = '001'"_s);
        store.exec(u"INSERT INTO T_CHECKOUT (F_ID, F_SHOPID, F_DATETIME, F_CONSUME, F_GATHERING, "
                   u"F_GATHERINGSUM, F_ROOMID, F_TYPE, F_USERID) VALUES ('E70K1', '001', ?, ?, "
                   u"?, ?, ?, '现金', 'admin')"_s,
                   {at.addSecs(600), m(232), m(232), m(232), room});
        store.exec(u"INSERT INTO T_CHECKOUTPAYMENT (F_ID, F_CHECKOUTID, F_TYPE, F_GATHERING) "
                   u"VALUES ('E70K1-1', 'E70K1', '现金', ?)"_s,
                   {m(232)});
        const QString member = text(u"SELECT MIN(F_ID) FROM T_CLIENT WHERE F_SHOPID = '001'"_s);
        int autoId = 97000;
        for (const auto& [id, kind, yuan] :
             {std::tuple{u"E70S1"_s, u"新增"_s, 500}, std::tuple{u"E70S2"_s, u"续充"_s, 300}}) {
            store.exec(u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_ID, F_CLIENTID, F_SHOPID, "
                       u"F_DATETIME, F_MONEY, F_CANCOSTMONEY, F_CLIENTCANCOSTMONEY, F_TYPE, "
                       u"F_USERID, F_SUPPLEMENTTYPE) VALUES (?, ?, ?, '001', ?, ?, ?, ?, '现金', "
                       u"'admin', ?)"_s,
                       {++autoId, id, member, at.addSecs(900), m(yuan), m(yuan), m(yuan), kind});
        }
    }
    // The shop's manager: the income report (22), the period (109), the shops (23) and every
    // cashier's takings (18); not the unreduced figures (108).
    void managerTakesOver()
    {
        QString rights(400, u'0');
        for (int right : {22, 109, 23, 18})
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
    Currency stored(const QString& aSql, const QString& aFrom, const QString& aTo)
    {
        return money(aSql, {QDateTime::fromString(aFrom, u"yyyy-MM-dd HH:mm:ss"_s),
                            QDateTime::fromString(aTo, u"yyyy-MM-dd HH:mm:ss"_s)});
    }
};

Currency ebrSum(TClientDataSet& aData, const QString& aField)
{
    Currency total;
    for (aData.First(); !aData.Eof(); aData.Next())
        total += aData.FieldByName(aField)->AsCurrency();
    return total;
}

} // namespace EveningBusinessReportSteps

using EveningBusinessReportSteps::EveningBusinessReport;

// At the end of the evening the manager opens "营业收入报表" from the menu for the shop and
// refreshes it: the day's row holds the evening's checkouts, card sales and top-ups to the
// cent, as the store holds them.
TEST_F(EveningBusinessReport, TheManagersIncomeReportIsTheEveningsCheckoutsAndRecharges)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    QString from, to, day;
    BusinessDayWindow(gSystemParameter.BusinessStartTime, gSystemParameter.BusinessEndTime,
                      Clock::currentDateTime(), from, to, day);
    eveningOf(from);
    managerTakesOver();

    RegisterReportForms();
    QString title, task;
    QList<int> messages;
    std::map<QString, Currency> shown;
    bool hintBefore = false;
    TMainCommandDispatcher::SetModalRunner([&](QWidget& aWindow) {
        auto* report = qobject_cast<TWorkerSaleReporTForm*>(&aWindow);
        if (!report)
            return 0;
        report->resize(1366, 768);
        report->show();
        title = report->windowTitle();
        hintBefore = report->pnlHint->isVisible() && !report->cdsMain.Active();
        for (int i = 0; i < report->cxccbShop->ItemCount(); ++i)
            report->cxccbShop->SetChecked(i, report->cxccbShop->ShortDescription(i) == u"001"_s);
        report->bbtnSearch->click();
        waitFor([&] { return report->TaskMessages().contains(997); }, 20000);
        task = report->LastTaskName();
        messages = report->TaskMessages();
        for (const QString& f :
             {u"F_CONSUME"_s, u"F_CARDSALESUM"_s, u"F_SUPPLEMENTAMOUNT"_s, u"F_CARDCANCOSTMONEY"_s})
            if (report->cdsMain.Active() && report->cdsMain.FindField(f))
                shown[f] = EveningBusinessReportSteps::ebrSum(report->cdsMain, f);
        shot(*report, u"70-WorkerSaleReport-taking-evening"_s);
        return 0;
    });
    const auto runner = qScopeGuard([] { TMainCommandDispatcher::SetModalRunner({}); });
    TMainCommandDispatcher(nullptr).Run(u"mmiGeneralDayReportClick"_s, u"收入报表"_s);
    EXPECT_TRUE(title.startsWith(u"营业收入报表"_s)) << title.toStdString();
    EXPECT_TRUE(hintBefore);
    EXPECT_EQ(task, u"LoadTakingDataSource"_s);
    EXPECT_EQ(messages, (QList<int>{998, 120, 997})) << boxes.lastText().toStdString();
    const Currency checkouts = stored(
        u"SELECT SUM(F_CONSUME) FROM T_CHECKOUT WHERE F_SHOPID = '001' AND F_DATETIME >= ? AND "
        u"F_DATETIME <= ?"_s,
        from, to);
    EXPECT_GE(checkouts, Currency(232));
    EXPECT_EQ(shown[u"F_CONSUME"_s], checkouts);
    EXPECT_EQ(shown[u"F_CARDSALESUM"_s],
              stored(u"SELECT SUM(F_MONEY) FROM T_SUPPLEMENT WHERE F_SHOPID = '001' AND "
                     u"F_SUPPLEMENTTYPE = '新增' AND F_DATETIME >= ? AND F_DATETIME <= ?"_s,
                     from, to));
    EXPECT_GE(shown[u"F_CARDSALESUM"_s], Currency(500));
    EXPECT_EQ(
        shown[u"F_SUPPLEMENTAMOUNT"_s],
        stored(u"SELECT SUM(F_MONEY) FROM T_SUPPLEMENT WHERE F_SHOPID = '001' AND "
               u"(F_SUPPLEMENTTYPE IS NULL OR F_SUPPLEMENTTYPE <> '新增') AND F_DATETIME >= ? "
               u"AND F_DATETIME <= ?"_s,
               from, to));
    EXPECT_EQ(shown[u"F_CARDCANCOSTMONEY"_s],
              stored(u"SELECT SUM(F_CANCOSTMONEY) FROM T_SUPPLEMENT WHERE F_SHOPID = '001' AND "
                     u"F_DATETIME >= ? AND F_DATETIME <= ?"_s,
                     from, to));
}
