/*
 * Writes two paid bills straight into the server's store, logs a manager in, opens the category
 * report through the menu dispatcher and compares its figures with the stored checkouts. The
 * checks run inside a replacement modal runner, while the report window is open. The business day
 * has to be worked out before the bills are written, because their times count from its start, and
 * the manager's rights are set before the menu command runs.
 */
#include "EveningDesk.h"

#include "MainCommandDispatcher.h"
#include "ReportForms.h"
#include "TakingDetailReportFrm.h"

#include "CheckComboBox.h"
#include "DateTime.h"
#include "KivDeskRoutines.h"
#include "ParameterRecord.h"
#include "proxies/UserRuleClient.h"
#include "report/Report.h"
#include "report/ReportPreviewFrm.h"
#include "store/Store.h"
#include "store/UserPassword.h"

#include "dataset/ClientDataSet.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace EveningCategoryReportSteps {

// The evening's checkouts in shop 001, and the manager with right 5 at the station.
class EveningCategoryReport : public EveningDesk
{
protected:
    void SetUp() override
    {
        EveningDesk::SetUp();
        // The category templates the station ships, in their own folder.
        const QString from = QStringLiteral(KIV_RECEIVE_REPORT_DIR) + u"/营业分类/"_s;
        const QString to = station + u"Report/营业分类/"_s;
        // QFile::copy creates no folders and does not overwrite, so the target folder must exist
        // first and a template already there is kept.
        QDir().mkpath(to);
        for (const QString& f : QDir(from).entryList(QDir::Files))
            QFile::copy(from + f, to + f);
    }

    // Two checkouts a few minutes into the business day: a foot bath of 98.00 with a named
    // technician and a tea of 36.00; the shop's reports show the foot bath's sub-class.
    void businessOfTheDay(const QString& aDayStart)
    {
        Store& store = server->server().store();
        // The format must match the text of the day's start; any other shape would give an invalid
        // time for both bills.
        const QDateTime at = QDateTime::fromString(aDayStart, u"yyyy-MM-dd HH:mm:ss"_s);
        const auto money = [&store](const char* v) {
            return store.driver().moneyValue(Currency::fromString(QString::fromLatin1(v)));
        };
        // Each line has amount 1, so its sum serves as price, receivable and payment alike.
        const struct
        {
            const char16_t* goods;
            const char* sum;
            int named;
        } lines[] = {{u"0001", "98", 1}, {u"0017", "36", 0}};
        int n = 0;
        for (const auto& l : lines) {
            const QString bill = u"E70R%1"_s.arg(++n);
            const QString checkout = u"E70K%1"_s.arg(n);
            // Bill n falls 300 * n seconds after the day starts, so the two are at 5 and 10
            // minutes. The bill and its checkout share this moment.
            const QVariant when =
                storeValue(store.driver(), OleVariant(TDateTime::fromDateTime(at.addSecs(300 * n))),
                           CatalogueFieldType::DateTime);
            // The bill names its checkout before that row is inserted, and the checkout points
            // back through F_RECEIVEID. One male guest per bill gives the report's count of 2.
            store.exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_AMOUNT, "
                       u"F_MALEAMOUNT, F_USERID, F_CHECKOUTID) VALUES (?, '001', ?, 1, 1, "
                       u"'admin', ?)"_s,
                       {bill, when, checkout});
            store.exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_PRICE, F_AMOUNT, "
                       u"F_RECEIVABLESUM, F_GATHERINGSUM, F_USERID, F_STATE) VALUES (?, ?, ?, ?, "
                       u"?, ?, ?, 'admin', '正常')"_s,
                       {QString(bill + u"C"_s), bill, QString::fromUtf16(l.goods), money(l.sum),
                        money("1"), money(l.sum), money(l.sum)});
            // Both lines go to the same technician; only F_ISNAMED tells the foot bath (1) from
            // the tea (0).
            store.exec(
                u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, "
                u"F_HEADSHIPID, F_WORKERID, F_ISNAMED, F_MONEY, F_DEDUCT) VALUES (?, ?, ?, "
                u"'01', '001-0001', ?, ?, 0)"_s,
                {QString(bill + u"W"_s), QString(bill + u"C"_s), bill, l.named, money(l.sum)});
            store.exec(u"INSERT INTO T_CHECKOUT (F_ID, F_SHOPID, F_DATETIME, F_CONSUME, "
                       u"F_GATHERING, F_GATHERINGSUM, F_RECEIVEID, F_TYPE, F_USERID) VALUES (?, "
                       u"'001', ?, ?, ?, ?, ?, '现金', 'admin')"_s,
                       {checkout, when, money(l.sum), money(l.sum), money(l.sum), bill});
        }
        // The sub-class is taken from item 0001 itself, so the row stays right if the demo
        // catalogue numbers its classes differently.
        store.exec(u"INSERT INTO T_ReportUseGoodsType1 (F_ID, F_SHOPID, F_GOODSTYPE1, "
                   u"F_IsReportView) SELECT '001-E70', '001', F_GOODSTYPE1ID, 1 FROM T_GOODS "
                   u"WHERE F_ID = '0001'"_s);
    }

    void managerTakesOver()
    {
        // Right n sits at index n - 1 of the string: right 5 is index 4, right 109 is index 108.
        // The other positions stay '0'.
        QString rights(400, u'0');
        for (int right : {5, 23, 109})
            rights[right - 1] = u'6';
        server->server().store().exec(
            u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
            u"F_SHOPID) VALUES ('manager', ?, ?, 0, '001')"_s,
            {hashUserPassword(u"manager-pw"_s), rights});
        // Login is given the plain password while the table holds its hash. The rights it hands
        // back, not the string built above, go into the global.
        QString message, popedom, shop;
        ASSERT_TRUE(TUserRuleClient().Login(u"manager"_s, u"manager-pw"_s, message, popedom, shop))
            << message.toStdString();
        // This login goes through the proxy, not the login window, so the user and rights globals
        // are set by hand.
        gUserName = u"manager"_s;
        gPopedomValue = popedom;
    }
};

} // namespace EveningCategoryReportSteps

using EveningCategoryReportSteps::EveningCategoryReport;

// After the evening the manager opens "营业分类统计报表" from the menu: the day's row adds up
// to the evening's consumption, the shown sub-class holds the foot bath with its named
// technician, and the shipped template prints it.
TEST_F(EveningCategoryReport, TheManagersCategoriesAddUpToTheEveningsConsumption)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    QString from, to, day;
    BusinessDayWindow(gSystemParameter.BusinessStartTime, gSystemParameter.BusinessEndTime,
                      Clock::currentDateTime(), from, to, day);
    businessOfTheDay(from);
    managerTakesOver();
    // The report names its columns after the sub-class, so the name is looked up to build the
    // field names below.
    const QString typeName = text(u"SELECT t.F_NAME FROM T_GOODS g JOIN T_GOODSTYPE1 t ON t.F_ID = "
                                  u"g.F_GOODSTYPE1ID WHERE g.F_ID = '0001'"_s);
    ASSERT_FALSE(typeName.isEmpty());

    RegisterReportForms();
    bool opened = false;
    // The lambda returns an int, so the ASSERT macros, which return nothing, cannot be used in it.
    // Checks that later steps depend on are EXPECTs followed by a plain if.
    TMainCommandDispatcher::SetModalRunner([&](QWidget& aWindow) {
        auto* report = qobject_cast<TTakingDetailReporTForm*>(&aWindow);
        if (!report)
            return 0;
        // Proves that the checks ran; without it a report that never opened would let the test
        // pass.
        opened = true;
        report->resize(1366, 768);
        report->show();
        EXPECT_EQ(report->StartDate(), from);
        EXPECT_FALSE(report->pnlHint->isHidden());
        report->bbtnSearch->click();
        TClientDataSet& table = report->cdsTakingDetail;
        EXPECT_TRUE(table.Active()) << boxes.lastText().toStdString();
        // The fields of a closed table cannot be read, so the remaining checks are skipped.
        if (!table.Active())
            return 0;
        // One shop checked: the day's own row.
        EXPECT_EQ(table.RecordCount(), 1);
        table.First();
        Currency consumption;
        // The expected total is read back from the checkouts, not from the report: 98 + 36 = 134.
        QSqlQuery sums = server->server().store().exec(
            u"SELECT F_CONSUME FROM T_CHECKOUT WHERE F_ID IN ('E70K1', 'E70K2')"_s);
        while (sums.next())
            consumption += storeRead(server->server().store().driver(), sums.value(0),
                                     CatalogueFieldType::Decimal)
                               .toCurrency();
        EXPECT_EQ(consumption, Currency(134));
        EXPECT_EQ(table.FieldByName(u"合计|合计|金额")->AsCurrency(), consumption);
        // The tea counts in the grand total of 134 but not in this sub-class. The foot bath is its
        // one line and is named, so the total and the named column both hold 98.
        EXPECT_EQ(table.FieldByName(QString(typeName + u"|合计|金额"_s))->AsCurrency(),
                  Currency(98));
        EXPECT_EQ(table.FieldByName(QString(typeName + u"|指定|金额"_s))->AsCurrency(),
                  Currency(98));
        EXPECT_EQ(table.FieldByName(u"客人|男|人数")->AsInteger(), 2);
        // The shipped template shows the day in the window's preview.
        EXPECT_TRUE(report->pnlHint->isHidden());
        TReport* shown = report->Preview()->Report();
        EXPECT_NE(shown, nullptr);
        if (shown) {
            QStringList texts;
            // An object's lines are joined with a space, so the search below matches only an
            // object whose whole text is 134.00.
            for (const TPreparedPage& page : shown->Prepared().pages)
                for (const TPreparedObject& o : page.objects)
                    texts << o.lines.join(u' ');
            EXPECT_TRUE(texts.contains(u"134.00"_s)) << texts.join(u'|').toStdString();
        }
        shot(*report, u"70-TakingDetailReport-evening"_s);
        return 0;
    });
    // The runner refers to locals of this test, so it is removed on every way out of the body.
    const auto runner = qScopeGuard([] { TMainCommandDispatcher::SetModalRunner({}); });
    TMainCommandDispatcher(nullptr).Run(u"mmiGeneralReportClick"_s, u"营业分类统计报表"_s);
    EXPECT_TRUE(opened) << boxes.lastText().toStdString();
}
