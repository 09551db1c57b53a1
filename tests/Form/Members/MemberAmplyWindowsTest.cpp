#include "../../online/FakeTorvixPlatform.h"
#include "MemberAmplyFrm.h"
#include "MemberAmplyLogic.h"
#include "MoneyLogTab.h"
#include "SnapshotViewFrm.h"
#include "SupplementBrowseFrm.h"

#include "Screenshot.h"
#include "TestServer.h"
#include "proxies/RoomRuleClient.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "KivHttp.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "ReportsGateway.h"
#include "TorvixBase.h"
#include "WindowServices.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "report/Report.h"
#include "report/ReportOutput.h"
#include "store/Store.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace member_amply_windows_test {

// Balance log rows as the server sends them: time, action, old and new balance, keys.
struct LogRow
{
    const char16_t* action;
    int oldMoney;
    int newMoney;
    const char16_t* key;
    const char16_t* second;
};

OleVariant logPacket(const QList<LogRow>& aRows, const QDateTime& aAt)
{
    TClientDataSet rows;
    rows.AddFieldDef(u"F_ID"_s, ftString, 30);
    rows.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
    rows.AddFieldDef(u"F_OLDDATETIME"_s, ftDateTime);
    rows.AddFieldDef(u"F_ACTION"_s, ftWideString, 50);
    rows.AddFieldDef(u"F_KEYID"_s, ftString, 30);
    rows.AddFieldDef(u"F_UNSUPPLEMENTID"_s, ftString, 30);
    rows.AddFieldDef(u"F_OLDMONEY"_s, ftCurrency);
    rows.AddFieldDef(u"F_CURMONEY"_s, ftCurrency);
    rows.AddFieldDef(u"F_IN"_s, ftCurrency);
    rows.AddFieldDef(u"F_OUT"_s, ftCurrency);
    rows.CreateDataSet();
    int n = 0;
    for (const LogRow& r : aRows) {
        rows.Append();
        rows.FieldByName(u"F_ID")->SetAsString(QString::number(++n));
        rows.FieldByName(u"F_DATETIME")->SetAsDateTime(TDateTime::fromDateTime(aAt.addSecs(n)));
        rows.FieldByName(u"F_ACTION")->SetAsString(QString::fromUtf16(r.action));
        rows.FieldByName(u"F_KEYID")->SetAsString(QString::fromUtf16(r.key));
        rows.FieldByName(u"F_UNSUPPLEMENTID")->SetAsString(QString::fromUtf16(r.second));
        rows.FieldByName(u"F_OLDMONEY")->SetAsCurrency(Currency(r.oldMoney));
        rows.FieldByName(u"F_CURMONEY")->SetAsCurrency(Currency(r.newMoney));
        // The server's own (always positive) columns are not what the tab shows.
        rows.FieldByName(u"F_IN")->SetAsCurrency(Currency(999));
        rows.FieldByName(u"F_OUT")->SetAsCurrency(Currency(999));
        rows.Post();
    }
    rows.MergeChangeLog();
    return rows.Data();
}

// The demo shop 001 on loopback, the administrator logged in, member A0000001 with a
// recharge R2 on 2026-12-01 10:02 reversed by R3 at 10:03, and his balance log of the day:
// the recharge, the reversal (500 -> 300), a card payment (500 -> 300) and a row whose
// balance did not change.
class MemberAmplyWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        gShopWorkerQueueParameter.EnableOnlineMemberService = false;
        gShopWorkerQueueParameter.IsUseVODMode = false;
        gShopWorkerQueueParameter.IsUseDayReport = false;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gShopList = u"'001'"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        TMemberAmplyForm::LastBalanceText().clear();
        const QDateTime day(QDate(2026, 12, 1), QTime(10, 0));
        const struct
        {
            int number;
            const char16_t* id;
            int money;
            const char16_t* kind;
            const char16_t* partner;
        } recharges[] = {{9202, u"R2", 200, u"续充", u"R3"}, {9203, u"R3", -200, u"反充值", u"R2"}};
        int minute = 1;
        for (const auto& r : recharges)
            store().exec(u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_ID, F_CLIENTID, F_DATETIME, "
                         u"F_MONEY, F_CANCOSTMONEY, F_USERID, F_DEDUCT, F_CLIENTCANCOSTMONEY, "
                         u"F_SHOPID, F_TYPE, F_SUPPLEMENTTYPE, F_UNSUPPLEMENTIID) VALUES (?, ?, "
                         u"'A0000001', ?, ?, ?, 'admin', 0, 0, '001', '现金', ?, ?)"_s,
                         {r.number, QString::fromUtf16(r.id), day.addSecs(60 * ++minute),
                          money(r.money), money(r.money), QString::fromUtf16(r.kind),
                          QString::fromUtf16(r.partner)});
        // The recharge records list a recharge by its payments.
        for (const auto& r : recharges)
            store().exec(u"INSERT INTO T_SUPPLEMENTPAYMENT (F_ID, F_SUPPLEMENTID, F_TYPE, "
                         u"F_Money) VALUES (?, ?, '现金', ?)"_s,
                         {QString(u"P"_s + QString::fromUtf16(r.id)), QString::fromUtf16(r.id),
                          money(r.money)});
        const struct
        {
            const char16_t* id;
            int minute;
            int oldMoney;
            int newMoney;
            const char16_t* action;
            const char16_t* key;
            const char16_t* second;
        } log[] = {
            {u"L1", 2, 300, 500, u"会员充值", u"R2", u""},
            {u"L2", 3, 500, 300, u"反充值", u"R3", u"R2"},
            {u"L3", 30, 500, 300, u"刷卡消费", u"K1", u""},
            {u"L4", 40, 300, 300, u"改单/删单", u"K'1", u""},
        };
        for (const auto& l : log)
            store().exec(u"INSERT INTO T_MONEYLOG (F_ID, F_DATETIME, F_OLDDATETIME, F_MEMBERID, "
                         u"F_OLDMONEY, F_CURMONEY, F_ACTION, F_KEYID, F_UNSUPPLEMENTID, F_SHOPID, "
                         u"F_USERID) VALUES (?, ?, ?, 'A0000001', ?, ?, ?, ?, ?, '001', 'admin')"_s,
                         {QString::fromUtf16(l.id), day.addSecs(60 * l.minute),
                          l.second[0] ? QVariant(day.addSecs(120)) : QVariant(), money(l.oldMoney),
                          money(l.newMoney), QString::fromUtf16(l.action),
                          QString::fromUtf16(l.key), QString::fromUtf16(l.second)});
    }
    void TearDown() override
    {
        TMoneyLogTab::ShowJump() = [](QDialog& aWindow) { aWindow.exec(); };
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gShopID.clear();
        gUserName.clear();
        gShopList.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    QVariant money(int yuan) { return store().driver().moneyValue(Currency(yuan)); }
    // The window loaded for December 2026 and the load waited for.
    static void load(TMemberAmplyForm& w, const QString& aText)
    {
        w.dtpStartDate->setDate(QDate(2026, 12, 1));
        w.dtpEndDate->setDate(QDate(2026, 12, 31));
        w.edtID->setText(aText);
        w.bbtnRefreshClick();
        QElapsedTimer t;
        t.start();
        while ((w.IsLoading() || w.IsBusy()) && t.elapsed() < 10000)
            QTest::qWait(10);
    }
    static bool goToAction(TMoneyLogTab& aTab, const QString& aAction)
    {
        TDataSetModel* m = aTab.dbgrdMoneyLog->model();
        const int column = m->columnOf(u"F_ACTION"_s);
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->cellText(r, column) == aAction) {
                aTab.dbgrdMoneyLog->view()->setCurrentIndex(m->index(r, column));
                return true;
            }
        return false;
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
    TShopWorkerQueueParameter savedShop;
};

} // namespace member_amply_windows_test

using namespace member_amply_windows_test;

// Unchecked pickers read from the first day of 2000 to the end of today.
TEST(MemberAmplyLogicTest, UncheckedPickersReadEverythingUpToToday)
{
    const QDate today(2026, 12, 28);
    const TMemberAmplyBounds open = TMemberAmplyLogic::Bounds(std::nullopt, std::nullopt, today);
    EXPECT_EQ(open.Start, u"2000-01-01 00:00:00"_s);
    EXPECT_EQ(open.End, u"2026-12-28 23:59:59"_s);
    const TMemberAmplyBounds set =
        TMemberAmplyLogic::Bounds(QDate(2026, 6, 28), QDate(2026, 7, 1), today);
    EXPECT_EQ(set.Start, u"2026-06-28 00:00:00"_s);
    EXPECT_EQ(set.End, u"2026-07-01 23:59:59"_s);
}

// Used and cancelled coupons whatever their dates; the others by their end.
TEST(MemberAmplyLogicTest, CouponStates)
{
    const TDateTime now = TDateTime::fromDateTime(QDateTime(QDate(2026, 12, 28), QTime(12, 0)));
    const TDateTime past = TDateTime::fromDateTime(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    const TDateTime future = TDateTime::fromDateTime(QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
    const struct
    {
        int state;
        TDateTime end;
        const char16_t* shown;
    } cases[] = {{0, past, u"过期"}, {0, future, u"正常"}, {2, future, u"作废"},
                 {2, past, u"作废"}, {1, past, u"使用"},   {5, past, u"过期"}};
    for (const auto& c : cases)
        EXPECT_EQ(TMemberAmplyLogic::CouponState(c.state, c.end, now), QString::fromUtf16(c.shown))
            << c.state;
}

// In and out of each row from its two balances; a reversal's fall is a negative income.
TEST(MoneyLogTest, InAndOutFromTheBalances)
{
    TClientDataSet log;
    MoneyLog::TakeLog(log, logPacket({{u"反充值", 500, 300, u"R3", u"R2"},
                                      {u"刷卡消费", 500, 300, u"K1", u""},
                                      {u"会员充值", 300, 500, u"R2", u""},
                                      {u"改单/删单", 300, 300, u"K2", u""}},
                                     QDateTime(QDate(2026, 12, 1), QTime(10, 0))));
    ASSERT_EQ(log.RecordCount(), 4);
    const struct
    {
        std::optional<int> in;
        std::optional<int> out;
    } expected[] = {{-200, {}}, {{}, 200}, {200, {}}, {{}, {}}};
    log.First();
    for (const auto& e : expected) {
        const TField* in = log.FieldByName(u"F_IN");
        const TField* out = log.FieldByName(u"F_OUT");
        const std::string action = log.FieldByName(u"F_ACTION")->AsString().toStdString();
        EXPECT_EQ(in->IsNull(), !e.in.has_value()) << action;
        EXPECT_EQ(out->IsNull(), !e.out.has_value()) << action;
        if (e.in) {
            EXPECT_EQ(in->AsCurrency(), Currency(*e.in)) << action;
        }
        if (e.out) {
            EXPECT_EQ(out->AsCurrency(), Currency(*e.out)) << action;
        }
        log.Next();
    }
    log.Last();
    EXPECT_EQ(log.FieldByName(u"F_REMARK1")->AsString(),
              u"[%1]  ->  [改单/删单]  ->  [%1]"_s.arg(Currency(300).toString()));
    EXPECT_EQ(MoneyLog::LastBalance(log), Currency(300).toString());
}

// Where a row leads: the reversal reads from a minute before the reversed recharge to a
// minute after itself and keeps both; a key holding a quote filters literally.
TEST(MoneyLogTest, JumpsAndSnapshotGroups)
{
    const QDateTime at(QDate(2026, 12, 1), QTime(10, 3));
    const QDateTime reversed(QDate(2026, 12, 1), QTime(10, 2));
    const MoneyLog::TJump back = MoneyLog::JumpOf(u"反充值"_s, u"R3"_s, u"R2"_s, at, reversed);
    EXPECT_EQ(back.Target, MoneyLog::TTarget::Supplement);
    EXPECT_EQ(back.Start, reversed.addSecs(-60));
    EXPECT_EQ(back.End, at.addSecs(60));
    EXPECT_EQ(back.Filter, u"F_ID='R3' or F_ID='R2'"_s);
    const MoneyLog::TJump bill = MoneyLog::JumpOf(u"刷卡消费"_s, u"K'1 or 1=1"_s, {}, at, {});
    EXPECT_EQ(bill.Target, MoneyLog::TTarget::TakingReport);
    EXPECT_EQ(bill.Start, at.addSecs(-600));
    // An end within a second reaches to its end: the record of that second is kept.
    const QDateTime within = at.addMSecs(439);
    EXPECT_EQ(MoneyLog::JumpOf(u"会员充值"_s, u"R2"_s, {}, within, {}).End, at.addSecs(1));

    TClientDataSet list;
    list.AddFieldDef(u"F_ID"_s, ftString, 30);
    list.CreateDataSet();
    for (const QString& id : {u"K'1 or 1=1"_s, u"K"_s, u"K2"_s})
        list.AppendRecord({OleVariant(id)});
    list.SetFilter(bill.Filter);
    list.SetFiltered(true);
    ASSERT_EQ(list.RecordCount(), 1);
    EXPECT_EQ(list.FieldByName(u"F_ID")->AsString(), u"K'1 or 1=1"_s);

    EXPECT_EQ(MoneyLog::JumpOf(u"不认识"_s, u"X"_s, {}, at, {}).Target, MoneyLog::TTarget::None);
    EXPECT_FALSE(MoneyLog::CaptureOf(u"删除积分充值"_s).Visible);
    const MoneyLog::TCaptureGroup unknown = MoneyLog::CaptureOf(u"不认识"_s);
    EXPECT_TRUE(unknown.Visible);
    EXPECT_TRUE(unknown.Rights.isEmpty());
    const MoneyLog::TCaptureGroup recharge = MoneyLog::CaptureOf(u"批量新增充值"_s);
    EXPECT_EQ(recharge.Caption, u"青鸾瞭望 - 充值反充值"_s);
    EXPECT_EQ(recharge.Filter,
              u"F_ACTION='会员充值' or F_ACTION='退卡返现' or F_ACTION='反充值'"_s);
}

// A mobile of one member loads him: the background load fills the sets, the balance log
// shows the reversal's fall in red, the footer the last balance.
TEST_F(MemberAmplyWindowsTest, AMobileLoadsTheMemberWithHisBalanceLog)
{
    store().exec(u"UPDATE T_CLIENT SET F_MOVETEL = '13900000077' WHERE F_ID = 'A0000001'"_s);
    TMemberAmplyForm w;
    w.resize(1366, 768);
    w.show();
    w.edtID->setText(u"13900000077"_s);
    w.dtpStartDate->setDate(QDate(2026, 12, 1));
    w.dtpEndDate->setDate(QDate(2026, 12, 31));
    w.edtIDExit();
    QElapsedTimer t;
    t.start();
    while ((w.IsLoading() || w.IsBusy()) && t.elapsed() < 10000)
        QTest::qWait(10);
    EXPECT_EQ(w.edtID->text(), u"A0000001"_s);
    EXPECT_EQ(w.LastBounds().Start, u"2026-12-01 00:00:00"_s);
    ASSERT_EQ(w.cdsMoneyLog().RecordCount(), 4);
    EXPECT_EQ(w.cdsVSupplement.RecordCount(), 2);
    EXPECT_EQ(TMemberAmplyForm::LastBalanceText(), Currency(300).toString());
    TDataSetModel* m = w.tslMoneyLog->dbgrdMoneyLog->model();
    const int in = m->columnOf(u"F_IN"_s);
    ASSERT_TRUE(goToAction(*w.tslMoneyLog, u"反充值"_s));
    const int row = w.tslMoneyLog->dbgrdMoneyLog->view()->currentIndex().row();
    EXPECT_EQ(m->data(m->index(row, in), Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(m->footerText(m->columnOf(u"F_CURMONEY"_s)),
              u"最新余额:"_s + Currency(300).toString());
    w.pgcMain->setCurrentWidget(w.tslMoneyLog);
    QApplication::processEvents();
    saveScreenshot(w, u"MemberAmplyForm"_s);
}

// "查看明细" on the reversal opens the recharge records of its span with both records.
TEST_F(MemberAmplyWindowsTest, TheReversalDrillsIntoBothRecharges)
{
    TMemberAmplyForm w;
    load(w, u"A0000001"_s);
    QStringList shown;
    TMoneyLogTab::ShowJump() = [&shown](QDialog& aWindow) {
        auto* browse = qobject_cast<TSupplementBrowseForm*>(&aWindow);
        ASSERT_NE(browse, nullptr);
        TClientDataSet& list = browse->cdsVSupplement;
        for (list.First(); !list.Eof(); list.Next())
            shown << list.FieldByName(u"F_ID")->AsString();
    };
    ASSERT_TRUE(goToAction(*w.tslMoneyLog, u"反充值"_s));
    w.tslMoneyLog->c1Click();
    shown.sort();
    EXPECT_EQ(shown, (QStringList{u"R2"_s, u"R3"_s}));
}

// A bill change drills into the business report through its gateway: absent, the user is
// told and the upload log opens on the bill; a report that finds no such checkout leads to
// the message naming the key.
TEST_F(MemberAmplyWindowsTest, TheBillDrillDownGoesThroughTheReportsGateway)
{
    TMemberAmplyForm w;
    load(w, u"A0000001"_s);
    ASSERT_TRUE(goToAction(*w.tslMoneyLog, u"改单/删单"_s));
    const auto savedLog = TMoneyLogTab::UploadLog();
    QStringList logged;
    TMoneyLogTab::UploadLog() = [&logged](QWidget*, const QString& aFilter) { logged << aFilter; };
    w.tslMoneyLog->c1Click();
    TMoneyLogTab::UploadLog() = savedLog;
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().text,
              u"营业流水报表尚未安装，点击确定将跳转至更新日志查看结账单K'1"_s);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged.first().contains(u"K''1"_s)) << logged.first().toStdString();
    boxes.clear();
    QString asked;
    TScopedReportsGateway reports(
        [&asked](QWidget*, const QDateTime&, const QDateTime&, const QString& aID) {
            asked = aID;
            return TReportsGateway::TCheckOutShown::NotFound;
        });
    w.tslMoneyLog->c1Click();
    EXPECT_EQ(asked, u"K'1"_s);
    ASSERT_FALSE(boxes.shown().isEmpty());
    EXPECT_TRUE(boxes.shown().first().text.startsWith(u"未找到相应的结账单号K'1"_s));
}

// A name two members share opens the drop-down instead of loading; the one chosen loads.
// Leaving the number box while a load runs does nothing.
TEST_F(MemberAmplyWindowsTest, SeveralMatchesOpenTheListAndALoadIgnoresTheBox)
{
    store().exec(u"UPDATE T_CLIENT SET F_NAME = '同名会员' WHERE F_ID IN ('A0000001', "
                 u"'A0000002')"_s);
    TMemberAmplyForm w;
    w.dtpStartDate->setDate(QDate(2026, 12, 1));
    w.dtpEndDate->setDate(QDate(2026, 12, 31));
    w.edtID->setText(u"同名会员"_s);
    w.edtIDExit();
    EXPECT_FALSE(w.IsLoading());
    EXPECT_FALSE(w.cdsVClient.Active() && !w.cdsVClient.IsEmpty());
    ASSERT_FALSE(w.dblcehClientName->isHidden());
    ASSERT_EQ(w.dblcehClientName->count(), 2);
    w.dblcehClientName->setCurrentIndex(w.dblcehClientName->findData(u"A0000001"_s));
    w.dblcehClientNameCloseUp();
    EXPECT_TRUE(w.dblcehClientName->isHidden());
    EXPECT_TRUE(w.IsLoading());
    EXPECT_FALSE(w.edtID->isEnabled());
    // While the history loads the box is not looked up again.
    w.edtID->setText(u"不存在的会员"_s);
    w.edtIDExit();
    QElapsedTimer t;
    t.start();
    while ((w.IsLoading() || w.IsBusy()) && t.elapsed() < 10000)
        QTest::qWait(10);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(w.cdsVClient.FieldByName(u"F_ID")->AsString(), u"A0000001"_s);
    EXPECT_EQ(w.cdsMoneyLog().RecordCount(), 4);
}

// The online platform's history: its arrays fill the sets, the package tickets stay empty and
// the balance-log footer keeps the balance of the last local load.
TEST_F(MemberAmplyWindowsTest, OnlineTheFooterKeepsTheLastLocalBalance)
{
    FakeTorvixPlatform platform;
    gShopWorkerQueueParameter.EnableOnlineMemberService = true;
    gShopWorkerQueueParameter.OnlineMemberServiceURI = platform.base();
    SetTorvixToken({});
    SetTorvixLogin(platform.login());
    platform.answer("client/vid/A0000001", 200,
                    R"([{"id":"A0000001","name":"王芳","canCostMoney":300}])");
    platform.answer("client/getMemberAmply", 200, R"({
        "checkOuts":[{"id":"K9","dateTime":"2026-12-01 11:00:00","consume":120}],
        "moneyLogs":[{"id":"M1","dateTime":"2026-12-01 11:00:00","action":"反充值",
                      "oldMoney":500,"curMoney":300,"keyId":"R9","unSupplementId":"R8"}]})");
    TMemberAmplyForm::LastBalanceText() = u"123.00"_s;
    TMemberAmplyForm w;
    load(w, u"A0000001"_s);
    SetTorvixLogin({});
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(w.cdsCheckOut.RecordCount(), 1);
    ASSERT_EQ(w.cdsMoneyLog().RecordCount(), 1);
    EXPECT_EQ(w.cdsMoneyLog().FieldByName(u"F_IN")->AsCurrency(), Currency(-200));
    for (TClientDataSet* tickets : {&w.cdsVSupplementTicket, &w.cdsVClientByTicket, &w.cdsTicket})
        EXPECT_TRUE(!tickets->Active() || tickets->IsEmpty()) << tickets->Name().toStdString();
    EXPECT_EQ(TMemberAmplyForm::LastBalanceText(), u"123.00"_s);
    TDataSetModel* m = w.tslMoneyLog->dbgrdMoneyLog->model();
    EXPECT_EQ(m->footerText(m->columnOf(u"F_CURMONEY"_s)), u"最新余额:123.00"_s);
}

// The ten lists keep their column layouts under "GridIni": saved when the window goes.
TEST_F(MemberAmplyWindowsTest, TheListsKeepTheirLayouts)
{
    {
        TMemberAmplyForm w;
        load(w, u"A0000001"_s);
    }
    const QStringList kept =
        QDir(dir.path() + u"/GridIni"_s).entryList({u"MemberAmplyForm_*.ini"_s}, QDir::Files);
    EXPECT_EQ(kept.size(), 10) << kept.join(u' ').toStdString();
}

// A picture kept only in the database is fetched into the photo folder and shown; a stored
// path that climbs out of the folder shows nothing.
// The member panel shows the rebates the shop uses under its own captions, the credit limit
// only with credit, the allergy only in salons.
TEST_F(MemberAmplyWindowsTest, TheMemberPanelFollowsTheShopsRebatesAndCredit)
{
    const TSystemParameter savedSystem = gSystemParameter;
    gSystemParameter.ShowGTServe = true;
    gSystemParameter.ShowGTServe1 = false;
    gSystemParameter.ShowGTGoods1 = false;
    gSystemParameter.GTServe = u"足疗折扣"_s;
    gSystemParameter.GTGoods = QString();
    for (const bool credit : {false, true}) {
        gSystemParameter.IsUseCredit = credit;
        TMemberAmplyForm w;
        const auto label = [&](const char* aName) {
            return w.findChild<QLabel*>(QString::fromLatin1(aName));
        };
        ASSERT_NE(label("lblF_SERVEREBATE"), nullptr);
        EXPECT_EQ(label("lblF_SERVEREBATE")->text(), u"足疗折扣"_s);
        EXPECT_EQ(label("lblF_GOODSREBATE")->text(), u"产品折扣"_s) << "no caption set";
        EXPECT_EQ(label("lblF_SERVEREBATE1"), nullptr);
        EXPECT_EQ(label("lblF_GOODSREBATE1"), nullptr);
        EXPECT_EQ(label("lblF_ANAPHYLAXIS"), nullptr) << "not a salon";
        EXPECT_EQ(label("lblCredit") != nullptr, credit);
    }
    gSystemParameter = savedSystem;
}

// The consumption lines show the room's number on the door; an unknown room its key.
TEST_F(MemberAmplyWindowsTest, TheLinesShowTheRoomsDoorNumber)
{
    // The demo shop's rooms: the first one's key and door number.
    TClientDataSet& rooms = *CdsDSSM->cdsRoom;
    rooms.SetData(TRoomRuleClient().GetByShopID(u"001"_s));
    ASSERT_FALSE(rooms.IsEmpty());
    rooms.First();
    const QString key = rooms.FieldByName(u"F_ID")->AsString();
    const QString door = rooms.FieldByName(u"F_SHOWID")->AsString();
    ASSERT_NE(door, key);
    TClientDataSet lines;
    lines.AddFieldDef(u"F_ROOMID"_s, ftString, 10);
    lines.CreateDataSet();
    for (const QString& room : {key, u"R999"_s})
        lines.AppendRecord({OleVariant(room)});
    lines.AppendRecord({OleVariant()});
    TMemberAmplyLogic::ShowRoomNumbers(lines);
    QStringList shown;
    for (lines.First(); !lines.Eof(); lines.Next())
        shown << lines.FieldByName(u"F_ROOMID")->DisplayText();
    EXPECT_EQ(shown, (QStringList{door, u"R999"_s, QString()}));
}

TEST_F(MemberAmplyWindowsTest, ThePhotoComesFromTheDatabaseWhenTheFileIsMissing)
{
    const TSystemParameter savedSystem = gSystemParameter;
    gSystemParameter.LocalPhotoPath = u"Photo\\"_s;
    gSystemParameter.SaveImageToDB = true;
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    store().exec(u"INSERT INTO T_MEMBERIMAGE (F_MEMBERID, F_IMAGE) VALUES ('A0000001', ?)"_s,
                 {jpeg});
    store().exec(u"UPDATE T_CLIENT SET F_PHOTOPATH = 'A0000001.jpg' WHERE F_ID = 'A0000001'"_s);
    const QString kept =
        TMemberAmplyLogic::MemberPhotoFile(u"A0000001"_s, u"王芳"_s, u"A0000001.jpg"_s);
    EXPECT_TRUE(kept.startsWith(dir.path() + u"/Photo/"_s)) << kept.toStdString();
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_TRUE(
        TMemberAmplyLogic::MemberPhotoFile(u"A0000001"_s, u"王芳"_s, u"..\\..\\etc\\passwd"_s)
            .isEmpty());
    TMemberAmplyForm w;
    load(w, u"A0000001"_s);
    EXPECT_FALSE(w.imgMember->pixmap().isNull());
    gSystemParameter = savedSystem;
}

namespace member_amply_windows_test {

// Coupons carry their type's name; a type no longer set up leaves it empty, and the shared
// list of types keeps its place.
TEST(MemberAmplyLogicTest, CouponsNameTheirTypes)
{
    TClientDataSet coupons;
    coupons.AddFieldDef(u"F_ID"_s, ftString, 20);
    coupons.AddFieldDef(u"F_TYPEID"_s, ftString, 10);
    coupons.AddFieldDef(u"F_STATE"_s, ftInteger);
    coupons.CreateDataSet();
    for (const char16_t* type : {u"T1", u"T9", u"T2 "})
        coupons.AppendRecord({OleVariant(QString::fromUtf16(type)),
                              OleVariant(QString::fromUtf16(type)), OleVariant(0)});
    coupons.MergeChangeLog();
    TClientDataSet types;
    types.AddFieldDef(u"F_ID"_s, ftString, 10);
    types.AddFieldDef(u"F_NAME"_s, ftWideString, 20);
    types.CreateDataSet();
    types.AppendRecord({OleVariant(u"T1"_s), OleVariant(u"代金券"_s)});
    types.AppendRecord({OleVariant(u"T2"_s), OleVariant(u"折扣券"_s)});
    types.First();
    TClientDataSet shown;
    TMemberAmplyLogic::TakeCoupons(shown, coupons.Data(), u"F_STATE"_s, TDateTime(), &types);
    QStringList names;
    for (shown.First(); !shown.Eof(); shown.Next())
        names << shown.FieldByName(u"F_TYPENAME")->AsString();
    EXPECT_EQ(names, (QStringList{u"代金券"_s, QString(), u"折扣券"_s}));
    EXPECT_EQ(types.FieldByName(u"F_ID")->AsString(), u"T1"_s);
}

// "打印(&P)": the whole history through the window's own layout (or the shop's file when it
// has one), the consumption-card lines through theirs; every field the layouts read is one
// the sets of a real load carry, so a row in each set prints without an error.
TEST_F(MemberAmplyWindowsTest, ThePrintsReadOnlyFieldsTheSetsCarry)
{
    gShopWorkerQueueParameter.IsUseVODMode = true;
    QStringList dumps;
    TReportOutput::SetOutput([&dumps](TReport& aReport, const TReportJob& aJob) {
        EXPECT_TRUE(aJob.preview);
        dumps << aReport.Prepared().dump();
        return true;
    });
    TMemberAmplyForm w;
    load(w, u"A0000001"_s);
    const auto aRowInEach = [](const QList<TClientDataSet*>& aSets) {
        for (TClientDataSet* set : aSets) {
            ASSERT_TRUE(set->Active()) << set->Name().toStdString();
            if (set->IsEmpty()) {
                set->Append();
                set->Post();
            }
        }
    };
    aRowInEach({&w.cdsVClient, &w.cdsVSupplement, &w.cdsVMemberByTime, &w.cdsVSupplementByTime,
                &w.cdsArrearage, &w.cdsCardChangeLog, &w.cdsCheckOut, &w.cdsVConsume});
    w.pgcMain->setCurrentIndex(0);
    w.bbntPrintClick();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    ASSERT_EQ(dumps.size(), 1);
    EXPECT_TRUE(dumps[0].contains(u"会员综合历程"_s));
    EXPECT_TRUE(dumps[0].contains(w.cdsVClient.FieldByName(u"F_NAME")->AsString()));

    // The shop's own layout wins over the window's.
    QDir().mkpath(dir.path() + u"/Report"_s);
    {
        QFile own(dir.path() + u"/Report/MemberAmply.fr3"_s);
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="本店历程" version="1"><page paper="A4">
<band kind="reportTitle" height="8"><memo name="M" width="100" height="6">
<text>本店历程 [frxVClient.F_ID]</text></memo></band></page></report>)");
    }
    w.bbntPrintClick();
    ASSERT_EQ(dumps.size(), 2);
    EXPECT_TRUE(dumps[1].contains(u"本店历程 A0000001"_s)) << dumps[1].toStdString();

    // The consumption-card tab: the shipped template, its period from the window's bounds.
    w.pgcMain->setCurrentWidget(w.tsConsumeDetail);
    w.bbntPrintClick();
    EXPECT_EQ(boxes.lastText(), u"报表文件 Report\\ExpenseClientCardConsume.frf 不存在！"_s);
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(KIV_RECEIVE_REPORT_DIR) + u"/ExpenseClientCardConsume.frf"_s,
                    dir.path() + u"/Report/ExpenseClientCardConsume.frf"_s));
    boxes.clear();
    aRowInEach({&w.cdsConsume});
    w.bbntPrintClick();
    TReportOutput::SetOutput({});
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    ASSERT_EQ(dumps.size(), 3);
    EXPECT_TRUE(dumps[2].contains(w.LastBounds().Start)) << dumps[2].toStdString();
    EXPECT_TRUE(dumps[2].contains(u"消费卡消费明细"_s));
}

// The consumption lines are the items of the member's bills of the period, each shown
// under its bill; another member's bill stays out.
TEST_F(MemberAmplyWindowsTest, TheLinesOfABillShowUnderIt)
{
    const QDateTime day(QDate(2026, 12, 2), QTime(15, 0));
    const struct
    {
        const char16_t* bill;
        const char16_t* member;
        const char16_t* receive;
        QList<const char16_t*> lines;
    } bills[] = {{u"KA", u"A0000001", u"RA", {u"CA1", u"CA2"}},
                 {u"KB", u"A0000001", u"RB", {u"CB1"}},
                 {u"KC", u"A0000002", u"RC", {u"CC1"}}};
    int n = 0;
    for (const auto& b : bills) {
        store().exec(
            u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_TYPE, F_USERID, F_CLIENTID, "
            u"F_SHOPID) VALUES (?, ?, '储值卡', 'admin', ?, '001')"_s,
            {QString::fromUtf16(b.bill), day.addSecs(60 * ++n), QString::fromUtf16(b.member)});
        store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_USERID, "
                     u"F_CHECKOUTID) VALUES (?, '001', ?, 'admin', ?)"_s,
                     {QString::fromUtf16(b.receive), day, QString::fromUtf16(b.bill)});
        for (const char16_t* line : b.lines)
            store().exec(
                u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, "
                u"F_PRICE, F_GATHERINGSUM, F_USERID) VALUES (?, ?, 'G-X', 1, ?, ?, "
                u"'admin')"_s,
                {QString::fromUtf16(line), QString::fromUtf16(b.receive), money(88), money(88)});
    }
    TMemberAmplyForm w;
    load(w, u"A0000001"_s);
    EXPECT_EQ(w.cdsCheckOut.RecordCount(), 2);
    ASSERT_EQ(w.cdsVConsume.RecordCount(), 3);
    TDataSetGrid* billGrid = w.findChild<TDataSetGrid*>(u"dbghCheckOut"_s);
    TDataSetGrid* lines = w.findChild<TDataSetGrid*>(u"dbghConsume"_s);
    ASSERT_TRUE(billGrid && lines);
    TDataSetModel* m = billGrid->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        billGrid->view()->setCurrentIndex(m->index(r, 0));
        const QString bill = m->cellText(r, m->columnOf(u"F_ID"_s));
        EXPECT_EQ(lines->model()->rowCount(), bill == u"KA"_s ? 2 : 1) << bill.toStdString();
    }
}

// A history opened on a member loads before it shows and cannot be closed while it loads.
TEST_F(MemberAmplyWindowsTest, TheWindowStaysWhileItsHistoryLoads)
{
    TMemberAmplyForm w;
    w.edtID->setText(u"A0000001"_s);
    w.bbtnRefreshClick();
    EXPECT_TRUE(w.IsLoading());
    w.show();
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.IsLoading() && !w.IsBusy(); }, 10000));
    EXPECT_TRUE(w.close());
}

// "青鸾瞭望" on a recharge row: the snapshot viewer gets the log's recharge rows only, names its
// source and asks the server for the record behind the current one; the log is whole again
// after.
TEST_F(MemberAmplyWindowsTest, TheSnapshotsShowTheRowsOfTheGroup)
{
    TSnapshotViewForm::Install();
    TMemberAmplyForm w;
    load(w, u"A0000001"_s);
    int rows = -1;
    QString source;
    TMoneyLogTab::ShowJump() = [&](QDialog& aWindow) {
        auto* viewer = qobject_cast<TSnapshotViewForm*>(&aWindow);
        ASSERT_NE(viewer, nullptr);
        rows = viewer->grdRows->model()->rowCount();
        source = viewer->lblSource->text();
        aWindow.resize(1366, 768);
        aWindow.show();
        QApplication::processEvents();
        saveScreenshot(aWindow, u"SnapshotViewForm"_s);
    };
    ASSERT_TRUE(goToAction(*w.tslMoneyLog, u"反充值"_s));
    w.tslMoneyLog->pmJumpPopup();
    EXPECT_EQ(w.tslMoneyLog->N3->text(), u"青鸾瞭望 - 充值反充值"_s);
    w.tslMoneyLog->N3Click();
    TMoneyLogTab::CaptureViewer() = {};
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(source, u"来源:充值管理"_s);
    EXPECT_FALSE(w.cdsMoneyLog().Filtered());
    EXPECT_EQ(w.cdsMoneyLog().RecordCount(), 4);
}

} // namespace member_amply_windows_test
