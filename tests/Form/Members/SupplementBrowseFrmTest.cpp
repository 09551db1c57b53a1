#include "SupplementBrowseFrm.h"
#include "ChangeCheckoutTypeFrm.h"
#include "CreditLogic.h"
#include "SupplementBrowseLogic.h"

#include "../../online/FakeTorvixPlatform.h"
#include "DialectStore.h"
#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "CheckoutGateway.h"
#include "DateTime.h"
#include "Gbk.h"
#include "GetSaveAllRule.h"
#include "Kiv.CashPro.Routines.h"
#include "Kiv.Checkout.AfterCommit.h"
#include "Kiv.MoneyLog.h"
#include "KivDataSetJson.h"
#include "KivHttp.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "MoneyLogTab.h"
#include "ParameterRecord.h"
#include "ReportsGateway.h"
#include "ServicePhoto.h"
#include "SmsOutbox.h"
#include "SnapshotViewFrm.h"
#include "TorvixBase.h"
#include "WindowServices.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/SupplementRuleClient.h"
#include "report/Report.h"
#include "store/Store.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <random>

using namespace Qt::StringLiterals;

namespace supplement_browse_frm_test {

// The demo shop 001 on loopback with the administrator logged in and three recharges of
// member A0000001 on 2026-12-01: R1 paid 300 cash and 100 by bank card, R2 paid 50 cash and
// reversed by R3, which pays the 50 back; R2 carries two time-card items.
class SupplementBrowseFrmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gShopList = u"'001'"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        const QDateTime day(QDate(2026, 12, 1), QTime(10, 0));
        const struct
        {
            int number;
            const char16_t* id;
            int money;
            const char16_t* type;
            const char16_t* kind;
            const char16_t* partner;
            const char16_t* mobile;
        } rows[] = {
            {9201, u"R1", 400, u"现金|银行卡", u"续充", u"", u"13900000001"},
            {9202, u"R2", 50, u"现金", u"续充", u"R3", u"13900000001"},
            {9203, u"R3", -50, u"现金", u"反充值", u"R2", u"13900000001"},
        };
        int minute = 0;
        for (const auto& r : rows)
            store().exec(u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_ID, F_CLIENTID, F_DATETIME, "
                         u"F_MONEY, F_CANCOSTMONEY, F_USERID, F_DEDUCT, F_CLIENTCANCOSTMONEY, "
                         u"F_SHOPID, F_TYPE, F_SUPPLEMENTTYPE, F_UNSUPPLEMENTIID) VALUES (?, ?, "
                         u"'A0000001', ?, ?, ?, 'admin', 0, 0, '001', ?, ?, ?)"_s,
                         {r.number, QString::fromUtf16(r.id), day.addSecs(60 * ++minute),
                          money(r.money), money(r.money), QString::fromUtf16(r.type),
                          QString::fromUtf16(r.kind),
                          r.partner[0] ? QVariant(QString::fromUtf16(r.partner)) : QVariant()});
        store().exec(u"UPDATE T_CLIENT SET F_MOVETEL = '13900000001' WHERE F_ID = 'A0000001'"_s);
        const struct
        {
            const char16_t* id;
            const char16_t* recharge;
            const char16_t* type;
            int money;
        } payments[] = {{u"P1a", u"R1", u"现金", 300},
                        {u"P1b", u"R1", u"银行卡", 100},
                        {u"P2", u"R2", u"现金", 50},
                        {u"P3", u"R3", u"现金", -50}};
        for (const auto& p : payments)
            store().exec(u"INSERT INTO T_SUPPLEMENTPAYMENT (F_ID, F_SUPPLEMENTID, F_TYPE, "
                         u"F_Money) VALUES (?, ?, ?, ?)"_s,
                         {QString::fromUtf16(p.id), QString::fromUtf16(p.recharge),
                          QString::fromUtf16(p.type), money(p.money)});
        for (int i = 1; i <= 2; ++i)
            store().exec(u"INSERT INTO T_SUPPLEMENTBYTIME (F_ID, F_SUPPLEMENTID, "
                         u"F_SUPPLEMENTAUTOID, F_GOODSID, F_PRICE, F_AMOUNT) VALUES (?, 'R2', "
                         u"9202, '0001', ?, ?)"_s,
                         {u"B%1"_s.arg(i), money(20), money(i)});
    }
    void TearDown() override
    {
        TSupplementBrowseForm::SetTypeChooser({});
        windowServices().programFolder = {};
        gShopID.clear();
        gUserName.clear();
        gShopList.clear();
        gPopedomValue.clear();
        gShopWorkerQueueParameter.IsUseDayReport = false;
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    QVariant money(int yuan) { return store().driver().moneyValue(Currency(yuan)); }
    Currency storedMoney(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? store().driver().readMoney(q.value(0)).value_or(Currency())
                        : Currency(-99999);
    }
    QString stored(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? q.value(0).toString().trimmed() : QString();
    }
    static void wholeMonth(TSupplementBrowseForm& f)
    {
        f.dbdtehStart->setText(u"2026-12-01 00:00:00"_s);
        f.dbdtehEnd->setText(u"2026-12-31 23:59:59"_s);
        f.LoadSupplements();
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
};

// The ledger on both databases: the demo shop on loopback over SQLite or PostgreSQL (skipped
// where this machine runs no PostgreSQL), the administrator logged in.
class SupplementBrowseLedgerTest : public DialectPooledServerTest
{
protected:
    void SetUp() override
    {
        DialectPooledServerTest::SetUp();
        if (IsSkipped())
            return;
        // The reversal reads while the shared modules hold connections of their own.
        server->installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gShopList = u"'001'"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
    }
    void TearDown() override
    {
        windowServices().programFolder = {};
        gShopID.clear();
        gUserName.clear();
        gShopList.clear();
        gPopedomValue.clear();
        modules.reset();
        DialectPooledServerTest::TearDown();
    }
    Store& store() { return server->server().store(); }
    QVariant money(int yuan) { return store().driver().moneyValue(Currency(yuan)); }
    Currency storedMoney(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? store().driver().readMoney(q.value(0)).value_or(Currency())
                        : Currency(-99999);
    }

    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
};

} // namespace supplement_browse_frm_test

using namespace supplement_browse_frm_test;

// One row per recharge from its payment rows, each payment in its type's column; the mobile
// hidden without right 91; the current recharge's time-card items below it.
TEST_F(SupplementBrowseFrmTest, ARechargePaidTwoWaysIsOneRowWithBothAmounts)
{
    TSupplementBrowseForm form;
    wholeMonth(form);
    TClientDataSet& list = form.cdsVSupplement;
    ASSERT_EQ(list.RecordCount(), 3);
    ASSERT_TRUE(list.Locate(u"F_ID"_s, OleVariant(u"R1"_s)));
    EXPECT_EQ(list.FieldByName(u"F_MONEY"_s)->AsCurrency(), Currency(400));
    EXPECT_EQ(list.FieldByName(u"现金"_s)->AsCurrency(), Currency(300));
    EXPECT_EQ(list.FieldByName(u"银行卡"_s)->AsCurrency(), Currency(100));
    EXPECT_EQ(list.FieldByName(u"F_TYPE"_s)->AsString(), u"现金|银行卡"_s);
    EXPECT_EQ(list.FieldByName(u"F_MOVETEL"_s)->AsString(), u"13900000001"_s);
    ASSERT_TRUE(list.Locate(u"F_ID"_s, OleVariant(u"R3"_s)));
    EXPECT_EQ(list.FieldByName(u"现金"_s)->AsCurrency(), Currency(-50));
    EXPECT_EQ(list.FieldByName(u"F_UNSUPPLEMENTIID"_s)->AsString(), u"R2"_s);

    ASSERT_TRUE(form.SelectSupplement(u"R2"_s));
    EXPECT_EQ(form.grdByTime->model()->rowCount(), 2);
    ASSERT_TRUE(form.SelectSupplement(u"R1"_s));
    EXPECT_EQ(form.grdByTime->model()->rowCount(), 0);
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    saveScreenshot(form, u"SupplementBrowseForm"_s);

    gPopedomValue[90] = u'0'; // right 91
    form.LoadSupplements();
    ASSERT_TRUE(form.cdsVSupplement.Locate(u"F_ID"_s, OleVariant(u"R1"_s)));
    EXPECT_EQ(form.cdsVSupplement.FieldByName(u"F_MOVETEL"_s)->AsString(), u"*********"_s);
}

// "青鸾瞭望" opens the members area's snapshot viewer on the listed recharges, named as the
// recharge list; without right 273 the right's message and no viewer.
TEST_F(SupplementBrowseFrmTest, TheSnapshotsOpenInTheSharedViewerOnTheListedRecharges)
{
    TSnapshotViewForm::Install();
    int rows = -1;
    int opened = 0;
    QString source;
    TMoneyLogTab::ShowJump() = [&](QDialog& aWindow) {
        auto* viewer = qobject_cast<TSnapshotViewForm*>(&aWindow);
        ASSERT_NE(viewer, nullptr);
        ++opened;
        rows = viewer->grdRows->model()->rowCount();
        source = viewer->lblSource->text();
    };
    TSupplementBrowseForm form;
    wholeMonth(form);
    form.ShowSnapshots();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(source, u"来源:充值管理"_s);
    EXPECT_EQ(form.cdsVSupplement.RecordCount(), 3) << "the list is whole again after";

    gPopedomValue[272] = u'0'; // right 273
    form.ShowSnapshots();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(boxes.shown().isEmpty());
    TMoneyLogTab::CaptureViewer() = {};
    TMoneyLogTab::ShowJump() = [](QDialog& aWindow) { aWindow.exec(); };
}

// The refusals before a stored recharge opens, in their order.
TEST_F(SupplementBrowseFrmTest, OpeningAStoredRechargeRefusesInTheWindowsOrder)
{
    const QDateTime at(QDate(2026, 12, 1), QTime(10, 0));
    const struct
    {
        const char* what;
        const char16_t* kind;
        bool mayEdit;
        bool noLimit;
        int daysLater;
        const char16_t* refusal;
    } cases[] = {
        {"top-up", u"补充", true, true, 0, u"您不能修改补充类型的充值记录！"},
        {"refund", u"退卡返现", false, false, 99, u"您不能修改退卡返现记录！"},
        {"no right", u"续充", false, true, 0, u"您没有修改充值记录的权限！"},
        {"too late", u"续充", true, false, 4,
         u"您输入的充值单已经超过重新录入员工的期限[3]天！请检查!"},
        {"right 224", u"续充", true, true, 400, u""},
        {"in time", u"续充", true, false, 3, u""},
    };
    for (const auto& c : cases) {
        SupplementBrowse::TEditFacts f;
        f.SupplementType = QString::fromUtf16(c.kind);
        f.MayEdit = c.mayEdit;
        f.NoTimeLimit = c.noLimit;
        f.RechargedAt = at;
        f.Now = at.addDays(c.daysLater);
        f.Days = 3;
        EXPECT_EQ(SupplementBrowse::EditRefusal(f), QString::fromUtf16(c.refusal)) << c.what;
    }

    // A recharge of a locked day is not opened; an open one goes to the recharge window with
    // its payment text.
    QStringList opened;
    TMemberGateway windows;
    windows.EditRecharge = [&](QWidget*, const QString& aID, const QString& aPay, bool) {
        opened << aID + u":"_s + aPay;
    };
    TScopedMemberGateway scoped(windows);
    store().exec(u"UPDATE T_WORKERQUEUEPARAMETER SET F_VALUE = '1' WHERE F_ID = 'IsUseDayReport' "
                 u"AND F_SHOPID = '001'"_s);
    store().exec(
        u"INSERT INTO T_DAYLOCK (F_SHOPID, F_DAYSTARTDATETIME, F_DAYENDDATETIME) "
        u"VALUES ('001', ?, ?)"_s,
        {QDateTime(QDate(2026, 12, 1), QTime(0, 0)), QDateTime(QDate(2026, 12, 2), QTime(0, 0))});
    gShopWorkerQueueParameter.IsUseDayReport = true;
    TSupplementBrowseForm form;
    wholeMonth(form);
    ASSERT_TRUE(form.SelectSupplement(u"R2"_s));
    form.bbtnEditClick();
    EXPECT_EQ(boxes.lastText(), u"结帐单已日结,请反日结后再进行操作!"_s);
    EXPECT_TRUE(opened.isEmpty());
    store().exec(u"DELETE FROM T_DAYLOCK"_s);
    boxes.clear();
    gSystemParameter.InputWorkerDeductDays = 100000;
    ASSERT_TRUE(form.SelectSupplement(u"R2"_s));
    form.bbtnEditClick();
    gSystemParameter.InputWorkerDeductDays = 0;
    EXPECT_EQ(opened, QStringList{u"R2:现金"_s}) << boxes.lastText().toStdString();
}

// The type change: refused for a recharge paid two ways or taken back, in the dialog for the
// card, credit or the same type; stored for a single cash payment, with its journal row.
TEST_F(SupplementBrowseFrmTest, APaymentTypeChangeBooksOneCashPaymentToTheBankCard)
{
    const struct
    {
        const char16_t* current;
        const char16_t* chosen;
        const char16_t* refusal;
    } dialog[] = {{u"储值卡", u"现金", u"此类型不能修改！"},
                  {u"挂账", u"现金", u"此类型不能修改！"},
                  {u"现金", u"现金", u"类型相同！无需修改"},
                  {u"现金", u"银行卡", u""}};
    for (const auto& d : dialog)
        EXPECT_EQ(SupplementBrowse::ChangeTypeRefusal(QString::fromUtf16(d.current),
                                                      QString::fromUtf16(d.chosen)),
                  QString::fromUtf16(d.refusal));

    TSupplementBrowseForm form;
    wholeMonth(form);
    QStringList asked;
    TSupplementBrowseForm::SetTypeChooser(
        [&](const QString& aCaption, const QString& aAmount, const QString& aCurrent) {
            asked << aCaption + u" "_s + aAmount + u" "_s + aCurrent;
            return u"银行卡"_s;
        });
    ASSERT_TRUE(form.SelectSupplement(u"R1"_s));
    form.mniEdittypeClick();
    EXPECT_EQ(boxes.lastText(), u"不允许修改多种付款方式的充值类型！"_s);
    EXPECT_TRUE(asked.isEmpty());
    boxes.clear();
    for (const char16_t* taken : {u"R2", u"R3"}) {
        ASSERT_TRUE(form.SelectSupplement(QString::fromUtf16(taken)));
        form.mniEdittypeClick();
        EXPECT_EQ(boxes.lastText(), u"已反充值的充值记录和反充值记录不能修改付款方式"_s);
        // The server refuses it as well, whatever a station sends.
        EXPECT_FALSE(TSupplementRuleClient().UpDateSupplementType(QString::fromUtf16(taken),
                                                                  u"银行卡"_s, u"T1"_s));
        boxes.clear();
    }
    EXPECT_TRUE(asked.isEmpty());
    // R2 as it was before its reversal was stored.
    store().exec(u"UPDATE T_SUPPLEMENT SET F_UNSUPPLEMENTIID = NULL WHERE F_ID = 'R2'"_s);
    wholeMonth(form);
    ASSERT_TRUE(form.SelectSupplement(u"R2"_s));
    form.mniEdittypeClick();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().startsWith(u"卡号:A0000001-"_s)) << asked.first().toStdString();
    EXPECT_EQ(stored(u"SELECT F_TYPE FROM T_SUPPLEMENT WHERE F_ID = 'R2'"_s), u"银行卡"_s);
    EXPECT_EQ(stored(u"SELECT F_TYPE FROM T_SUPPLEMENTPAYMENT WHERE F_ID = 'P2'"_s), u"银行卡"_s);
    EXPECT_EQ(stored(u"SELECT COUNT(*) FROM T_SUPPLEMENTPAYMENT WHERE F_SUPPLEMENTID = 'R2'"_s),
              u"1"_s);
    EXPECT_EQ(
        stored(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE F_OPERATION = '修改充值付款方式' AND "
               u"F_REMARK LIKE '%现金->银行卡%'"_s),
        u"1"_s);
    ASSERT_TRUE(form.cdsVSupplement.Locate(u"F_ID"_s, OleVariant(u"R2"_s)));
    EXPECT_EQ(form.cdsVSupplement.FieldByName(u"银行卡"_s)->AsCurrency(), Currency(50));
}

// The reversal from the window against the real server: the member at 1000 with discount 80
// and 30 points reverses a recharge of money 400, spendable 500 and 50 points, paid 300 cash
// and 100 by bank card. Balance 500, discount (80 × 1000 − 100 × 400) / 500 = 80, two negated
// payments with their types, the partners naming each other, one balance-log row; the points
// by the shop's setting; a refusal or a No stores nothing.
TEST_F(SupplementBrowseFrmTest, AReversalWindsTheMemberBackByTheShopsPointsSetting)
{
    const struct
    {
        const char* what;
        int setting;
        QList<int> answers; // "您真的要反充值吗？", then the points question
        int points;         // after; -1000: nothing stored
        const char16_t* box;
    } cases[] = {
        {"setting 0 refuses",
         0,
         {IDYES},
         -1000,
         u"反充值该记录将导致会员的积分值变为负数, 当前设置[不允许对此类充值记录进行反充值操作]"},
        {"the cashier says no", 0, {IDNO}, -1000, u"您真的要反充值吗？"},
        {"setting 1, no",
         1,
         {IDYES, IDNO},
         -1000,
         u"反充值该记录将导致会员的积分值变为负数, 当前设置将[扣除会员现有所有积分],是否继续?"},
        {"setting 1 takes what is left", 1, {IDYES, IDYES}, 0, nullptr},
        {"setting 2 lets them fall", 2, {IDYES, IDYES}, -20, nullptr},
    };
    int n = 9300;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        n += 10;
        const QString id = u"R%1"_s.arg(n);
        store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_REBATE = ?, F_INTEGRAL = ?, "
                     u"F_ARREARAGEMONEY = ?, F_SUPPLEMENTTOTALMONEY = ?, F_SUPPLEMENTTOTALTIME "
                     u"= ? WHERE F_ID = 'A0000001'"_s,
                     {money(1000), money(80), money(30), money(0), money(2000), money(3)});
        store().exec(u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_ID, F_CLIENTID, F_DATETIME, F_MONEY, "
                     u"F_FACTMONEY, F_CANCOSTMONEY, F_USERID, F_DEDUCT, F_CLIENTCANCOSTMONEY, "
                     u"F_SHOPID, F_TYPE, F_SUPPLEMENTTYPE, F_INTEGRAL) VALUES (?, ?, "
                     u"'A0000001', ?, ?, ?, ?, 'admin', 0, ?, '001', '现金', '续充', ?)"_s,
                     {n, id, QDateTime(QDate(2026, 12, 2), QTime(9, 0)), money(400), money(400),
                      money(500), money(1000), money(50)});
        for (const auto& [type, paid] : {std::pair{u"现金"_s, 300}, std::pair{u"银行卡"_s, 100}})
            store().exec(u"INSERT INTO T_SUPPLEMENTPAYMENT (F_ID, F_SUPPLEMENTID, F_TYPE, "
                         u"F_Money) VALUES (?, ?, ?, ?)"_s,
                         {QVariant(id + type), QVariant(id), QVariant(type), money(paid)});
        store().exec(u"DELETE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = '001' AND F_ID = "
                     u"'DeSupplementIntegralMinus'"_s);
        store().exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, F_ID, F_VALUE) VALUES "
                     u"('001', 'DeSupplementIntegralMinus', ?)"_s,
                     {QString::number(c.setting)});
        gShopWorkerQueueParameter.DeSupplementIntegralMinus = c.setting;
        const QString logs = stored(u"SELECT COUNT(*) FROM T_MONEYLOG"_s);

        TSupplementBrowseForm form;
        wholeMonth(form);
        ASSERT_TRUE(form.bbtnDelete->isEnabled());
        ASSERT_TRUE(form.SelectSupplement(id));
        boxes.clear();
        form.bbtnDeleteClick();
        ASSERT_TRUE(form.pnlDate->isVisibleTo(&form)) << boxes.lastText().toStdString();
        EXPECT_FALSE(form.cxgdbtvSupplement->isEnabled());
        EXPECT_EQ(form.dtpReverse->dateTime(), QDateTime(QDate(2026, 12, 2), QTime(9, 0)));
        for (int a : c.answers)
            boxes.answerNext(a);
        form.bbtnUpdateDateClick();
        EXPECT_FALSE(form.pnlDate->isVisibleTo(&form));
        EXPECT_TRUE(form.cxgdbtvSupplement->isEnabled());
        const QString partner =
            stored(u"SELECT F_UNSUPPLEMENTIID FROM T_SUPPLEMENT WHERE F_ID = '%1'"_s.arg(id));
        if (c.points == -1000) {
            EXPECT_EQ(boxes.lastText(), QString::fromUtf16(c.box));
            EXPECT_TRUE(partner.isEmpty());
            EXPECT_EQ(storedMoney(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = 'A0000001'"_s),
                      Currency(1000));
            EXPECT_EQ(stored(u"SELECT COUNT(*) FROM T_MONEYLOG"_s), logs);
            continue;
        }
        ASSERT_FALSE(partner.isEmpty()) << boxes.lastText().toStdString();
        EXPECT_EQ(boxes.lastText(), boxes.shown().size() == 2 ? boxes.shown()[1].text : QString());
        const QString member = u"SELECT %1 FROM T_CLIENT WHERE F_ID = 'A0000001'"_s;
        EXPECT_EQ(storedMoney(member.arg(u"F_CANCOSTMONEY"_s)), Currency(500));
        EXPECT_EQ(storedMoney(member.arg(u"F_REBATE"_s)), Currency(80));
        EXPECT_EQ(storedMoney(member.arg(u"F_INTEGRAL"_s)), Currency(c.points));
        EXPECT_EQ(storedMoney(member.arg(u"F_SUPPLEMENTTOTALMONEY"_s)), Currency(1500));
        EXPECT_EQ(storedMoney(member.arg(u"F_SUPPLEMENTTOTALTIME"_s)), Currency(2));
        const QString row = u"SELECT %1 FROM T_SUPPLEMENT WHERE F_ID = '%2'"_s;
        EXPECT_EQ(stored(row.arg(u"F_UNSUPPLEMENTIID"_s, partner)), id);
        EXPECT_EQ(stored(row.arg(u"F_SUPPLEMENTTYPE"_s, partner)), u"反充值"_s);
        EXPECT_EQ(storedMoney(row.arg(u"F_MONEY"_s, partner)), Currency(-400));
        EXPECT_EQ(storedMoney(row.arg(u"F_CANCOSTMONEY"_s, partner)), Currency(-500));
        EXPECT_EQ(storedMoney(row.arg(u"F_CLIENTCANCOSTMONEY"_s, partner)), Currency(500));
        EXPECT_EQ(
            storedMoney(u"SELECT F_Money FROM T_SUPPLEMENTPAYMENT WHERE F_SUPPLEMENTID = '%1' "
                        u"AND F_TYPE = '现金'"_s.arg(partner)),
            Currency(-300));
        EXPECT_EQ(
            storedMoney(u"SELECT F_Money FROM T_SUPPLEMENTPAYMENT WHERE F_SUPPLEMENTID = '%1' "
                        u"AND F_TYPE = '银行卡'"_s.arg(partner)),
            Currency(-100));
        EXPECT_EQ(stored(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_KEYID = '%1' AND F_ACTION = "
                         u"'反充值' AND F_UNSUPPLEMENTID = '%2'"_s.arg(id, partner)),
                  u"1"_s);
        // Listed again, both partners red and neither reversible a second time.
        ASSERT_TRUE(form.cdsVSupplement.Locate(u"F_ID"_s, OleVariant(partner)));
        ASSERT_TRUE(form.SelectSupplement(id));
        boxes.clear();
        form.bbtnDeleteClick();
        EXPECT_EQ(boxes.lastText(), u"被反充值过的记录,不允许操作!"_s);
        EXPECT_FALSE(form.pnlDate->isVisibleTo(&form));
    }
    gShopWorkerQueueParameter.DeSupplementIntegralMinus = 0;
}

// The member's reversal SMS rides the recharge road by the reversal's id: once, though the
// first answer was lost and the manager tried again, with the station's template filled in,
// and handed to the outbox; before, the window texted at once and a retry lost the notice.
TEST_F(SupplementBrowseFrmTest, AReversalsSmsRunsOnceOnTheRechargeRoadAfterALostAnswer)
{
    {
        QFile f(dir.filePath(u"SMSSetup.ini"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Gbk::encode(u"[SMS]\r\nIsUnSupplement=1\r\nUnSupplement=[姓名]的卡[卡号]反充值"
                            u"[金额]元,余额[余额]\r\n"_s));
    }
    store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_ISSMSAWOKE = 1, F_NAME = '张三' "
                 u"WHERE F_ID = 'A0000001'"_s,
                 {money(1000)});
    store().exec(u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_ID, F_CLIENTID, F_DATETIME, F_MONEY, "
                 u"F_FACTMONEY, F_CANCOSTMONEY, F_USERID, F_DEDUCT, F_CLIENTCANCOSTMONEY, "
                 u"F_SHOPID, F_TYPE, F_SUPPLEMENTTYPE) VALUES (9501, 'R9501', 'A0000001', ?, ?, "
                 u"?, ?, 'admin', 0, ?, '001', '现金', '续充')"_s,
                 {QDateTime(QDate(2026, 12, 4), QTime(9, 0)), money(400), money(400), money(400),
                  money(1000)});
    store().exec(u"INSERT INTO T_SUPPLEMENTPAYMENT (F_ID, F_SUPPLEMENTID, F_TYPE, F_Money) "
                 u"VALUES ('P9501', 'R9501', '现金', ?)"_s,
                 {money(400)});
    struct Run
    {
        QString id, text, to;
    };
    // Each test's server numbers its reversals afresh.
    TCheckoutAfterCommit::ForgetRuns(TCheckoutRoad::Recharge);
    std::mutex mutex;
    QList<Run> runs;
    QStringList outbox;
    TCheckoutAfterCommit::Install(
        u"test.reversal"_s,
        [&](const TCommittedCheckout& c) {
            std::lock_guard lock(mutex);
            runs.append({c.CheckoutID, c.Extra.value(u"ReversalSms"_s).toString(),
                         c.Extra.value(u"ReversalSmsTo"_s).toString()});
        },
        TCheckoutAfterCommit::Thread::Background, TCheckoutRoad::Recharge);
    TSmsOutbox::Instance().SetLog([&](const QString& aLine) {
        std::lock_guard lock(mutex);
        outbox << aLine;
    });
    auto drops = server.dropAnswers(u"TSupplementRule.SaveByAllDelta"_s, 1);
    auto camera = std::make_shared<FakeServicePhoto>();
    SetServicePhoto(camera);

    TSupplementBrowseForm form;
    wholeMonth(form);
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_TRUE(form.SelectSupplement(u"R9501"_s));
        form.bbtnDeleteClick();
        form.dtpReverse->setDateTime(Clock::currentDateTime());
        boxes.answerNext(IDYES);
        form.bbtnUpdateDateClick();
    }
    const QString partner =
        stored(u"SELECT F_UNSUPPLEMENTIID FROM T_SUPPLEMENT WHERE F_ID = 'R9501'"_s);
    QStringList shown;
    for (const auto& b : boxes.shown())
        shown << b.text;
    ASSERT_FALSE(partner.isEmpty()) << shown.join(u" | "_s).toStdString();
    EXPECT_EQ(stored(u"SELECT COUNT(*) FROM T_SUPPLEMENT WHERE F_UNSUPPLEMENTIID = 'R9501'"_s),
              u"1"_s);
    EXPECT_EQ(storedMoney(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = 'A0000001'"_s),
              Currency(600));
    ASSERT_TRUE(TCheckoutAfterCommit::WaitForDone(10000));
    ASSERT_TRUE(TSmsOutbox::Instance().WaitIdle(10000));
    TCheckoutAfterCommit::Remove(u"test.reversal"_s);
    TSmsOutbox::Instance().SetLog({});
    std::lock_guard lock(mutex);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].id, partner);
    EXPECT_EQ(runs[0].to, u"13900000001"_s);
    EXPECT_EQ(runs[0].text, u"张三的卡A0000001反充值400.00元,余额600.00"_s);
    // No sending tool on this machine: the outbox says so, once, for the member's number.
    EXPECT_EQ(outbox.filter(u"13900000001"_s).size(), 1) << outbox.join(u'\n').toStdString();
    // The desk camera: a snapshot per attempt, the lost one's series abandoned, the stored
    // one's tagged with the reversal.
    SetServicePhoto(nullptr);
    EXPECT_EQ(camera->calls, (QStringList{u"take"_s, u"end:0"_s, u"take"_s,
                                          u"key:%1:充值"_s.arg(partner), u"end:1"_s}));
}

// The online reversal's notice comes from the member as the platform holds him before the
// reversal, less the listed recharge's spendable amount.
TEST_F(SupplementBrowseFrmTest, TheOnlineReversalsNoticeReadsThePlatformsMember)
{
    const struct
    {
        const char* what;
        QJsonObject member;
        bool sms;
        const char16_t* to;
        int after;
    } cases[] = {
        {"numbers and a flag",
         {{u"movetel"_s, u"13900000002"_s},
          {u"name"_s, u"李四"_s},
          {u"cancostmoney"_s, 750.5},
          {u"issmsawoke"_s, 1},
          {u"sex"_s, u"女"_s}},
         true,
         u"13900000002",
         250},
        {"texts, no SMS wanted",
         {{u"F_MOVETEL"_s, u"13900000003"_s},
          {u"F_CANCOSTMONEY"_s, u"500.5"_s},
          {u"F_ISSMSAWOKE"_s, u"0"_s}},
         false,
         u"13900000003",
         0},
        {"no member", {}, false, u"", -500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QJsonArray rows = c.member.isEmpty() ? QJsonArray() : QJsonArray{c.member};
        const auto n = SupplementBrowse::TUnSupplementSMS::FromPlatformMember(
            u"A0000002"_s, rows, Currency::fromString(u"500.5"));
        EXPECT_EQ(n.CardId, u"A0000002"_s);
        EXPECT_EQ(n.Money, Currency::fromString(u"500.5"));
        EXPECT_EQ(n.IfSMS, c.sms);
        EXPECT_EQ(n.Telephone, QString::fromUtf16(c.to));
        if (c.after != -500) {
            EXPECT_EQ(n.CancostMoney, Currency(c.after));
        }
    }
}

// A reversed recharge takes its package coupons back in its own transaction: unused ones
// go; one already used refuses the reversal in the server's words and nothing is stored.
TEST_F(SupplementBrowseFrmTest, AReversalTakesBackItsPackageCouponsOrIsRefusedWhenOneWasUsed)
{
    const struct
    {
        const char* what;
        int usedState; // the second coupon's F_STATE
        bool reversed;
    } cases[] = {{"both unused", 0, true}, {"one used", 1, false}};
    int n = 9400;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString id = u"R%1"_s.arg(++n);
        store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_INTEGRAL = 0 WHERE F_ID = "
                     u"'A0000001'"_s,
                     {money(1000)});
        store().exec(u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_ID, F_CLIENTID, F_DATETIME, F_MONEY, "
                     u"F_FACTMONEY, F_CANCOSTMONEY, F_USERID, F_DEDUCT, F_CLIENTCANCOSTMONEY, "
                     u"F_SHOPID, F_TYPE, F_SUPPLEMENTTYPE) VALUES (?, ?, 'A0000001', ?, ?, ?, ?, "
                     u"'admin', 0, ?, '001', '现金', '续充')"_s,
                     {n, id, QDateTime(QDate(2026, 12, 3), QTime(9, 0)), money(200), money(200),
                      money(200), money(1000)});
        store().exec(u"INSERT INTO T_SUPPLEMENTPAYMENT (F_ID, F_SUPPLEMENTID, F_TYPE, F_Money) "
                     u"VALUES (?, ?, '现金', ?)"_s,
                     {QVariant(id + u"p"_s), QVariant(id), money(200)});
        for (int k = 0; k < 2; ++k)
            store().exec(u"INSERT INTO T_TICKET (F_ID, F_TYPE, F_MONEY, F_OLDMONEY, F_STATE, "
                         u"F_CLIENTID, F_REMARK) VALUES (?, '01', ?, ?, ?, 'A0000001', ?)"_s,
                         {QVariant(id + u"T%1"_s.arg(k)), money(20), money(20),
                          k == 1 ? c.usedState : 0, QVariant(u"充值套票 "_s + id)});
        const QString tickets =
            u"SELECT COUNT(*) FROM T_TICKET WHERE F_REMARK = '充值套票 %1'"_s.arg(id);

        TSupplementBrowseForm form;
        wholeMonth(form);
        ASSERT_TRUE(form.SelectSupplement(id));
        form.bbtnDeleteClick();
        form.dtpReverse->setDateTime(Clock::currentDateTime());
        boxes.clear();
        boxes.answerNext(IDYES);
        form.bbtnUpdateDateClick();
        const QString partner =
            stored(u"SELECT F_UNSUPPLEMENTIID FROM T_SUPPLEMENT WHERE F_ID = '%1'"_s.arg(id));
        if (c.reversed) {
            EXPECT_FALSE(partner.isEmpty()) << boxes.lastText().toStdString();
            EXPECT_EQ(stored(tickets), u"0"_s);
            EXPECT_EQ(storedMoney(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = 'A0000001'"_s),
                      Currency(800));
        } else {
            EXPECT_TRUE(partner.isEmpty());
            EXPECT_TRUE(boxes.lastText().contains(
                u"该充值赠送的套票券【%1T1】已经使用，不能反充值！"_s.arg(id)))
                << boxes.lastText().toStdString();
            EXPECT_EQ(stored(tickets), u"2"_s);
            EXPECT_EQ(storedMoney(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = 'A0000001'"_s),
                      Currency(1000));
        }
    }
}

// "充值补打" prints the stored recharge's receipt on the station's recharge printer and,
// with print counting on, "第2次打印" from the second print on; "可视卡补打" the visual-card
// template on its printer; "打印(&P)" the list with its period; "导出Excel" the list as shown.
TEST_F(SupplementBrowseFrmTest, ReceiptsAndTheListPrintAndTheListExports)
{
    QDir().mkpath(dir.path() + u"/Report"_s);
    for (const QString& name :
         {u"SupplementEdit.frf"_s, u"ViewCardSupplementEdit.frf"_s, u"Supplement.frf"_s})
        ASSERT_TRUE(QFile::copy(QStringLiteral(KIV_RECEIVE_REPORT_DIR) + u'/' + name,
                                dir.path() + u"/Report/"_s + name));
    {
        QFile ini(dir.filePath(u"System.ini"_s));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(Gbk::encode(u"[Printer]\r\nSupplement=小票机\r\nViewCard=卡机\r\n"_s));
    }
    store().exec(u"UPDATE T_CLIENT SET F_NAME = '张三' WHERE F_ID = 'A0000001'"_s);
    gShopWorkerQueueParameter.IsUseReportPrintCount = true;
    struct Printed
    {
        QString printer;
        QStringList texts;
    };
    QList<Printed> printed;
    TSupplementBrowseForm::SetReportShower([&printed](TReport& aReport, const QString& aPrinter) {
        Printed p{aPrinter, {}};
        for (const TPreparedPage& page : aReport.Prepared().pages)
            for (const TPreparedObject& o : page.objects)
                if (!o.text.trimmed().isEmpty())
                    p.texts << o.text.simplified();
        printed << p;
    });
    TSupplementBrowseForm form;
    wholeMonth(form);
    ASSERT_TRUE(form.SelectSupplement(u"R2"_s));
    form.btnFillPrint->click();
    form.btnFillPrint->click();
    form.ReprintSupplementReceipt(true);
    form.bbtnPrint->click();
    TSupplementBrowseForm::SetReportShower({});
    gShopWorkerQueueParameter.IsUseReportPrintCount = false;
    ASSERT_EQ(printed.size(), 4) << boxes.lastText().toStdString();
    const auto joined = [&printed](int i) { return printed[i].texts.join(u'|').toStdString(); };
    EXPECT_EQ(printed[0].printer, u"小票机"_s);
    EXPECT_TRUE(printed[0].texts.contains(u"会员充值单"_s)) << joined(0);
    EXPECT_TRUE(printed[0].texts.contains(u"卡号: A0000001 姓名: 张三"_s)) << joined(0);
    EXPECT_TRUE(printed[0].texts.contains(u"充值金额: 50.00"_s)) << joined(0);
    EXPECT_FALSE(printed[0].texts.join(u'|').contains(u"次打印"_s)) << joined(0);
    EXPECT_TRUE(printed[1].texts.contains(u"第2次打印"_s)) << joined(1);
    EXPECT_EQ(printed[2].printer, u"卡机"_s);
    EXPECT_TRUE(printed[2].texts.contains(u"可视卡充值单"_s)) << joined(2);
    EXPECT_TRUE(printed[2].texts.contains(u"第3次打印"_s)) << joined(2);
    EXPECT_EQ(printed[3].printer, QString());
    EXPECT_TRUE(printed[3].texts.contains(u"2026-12-01 00:00:00"_s)) << joined(3);
    EXPECT_TRUE(printed[3].texts.contains(u"R1"_s)) << joined(3);
    EXPECT_TRUE(printed[3].texts.contains(u"R3"_s)) << joined(3);

    const QString exported = dir.filePath(u"recharges.xlsx"_s);
    QString proposed;
    form.ChooseExportFile = [&](const QString& aName, const QString&) {
        proposed = aName;
        return exported;
    };
    form.pmmiExcelClick();
    EXPECT_EQ(proposed, u"充值记录.xls"_s);
    EXPECT_GT(QFileInfo(exported).size(), 0);
    // The grids keep their layouts beside the program.
    form.close();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(u"GridIni/SupplementBrowse.ini"_s)));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(u"GridIni/SupplementBrowseDetail.ini"_s)));
}

// Online the list comes from the platform: the same recharges and payments as the local
// server's (sent in the platform's shape) make the same list, cell for cell, with the same
// time-card items and no coupons; a type change goes to the platform, not to the server.
TEST_F(SupplementBrowseFrmTest, TheOnlineListEqualsTheLocalOneAndTheTypeChangeGoesOnline)
{
    TSupplementBrowseForm local;
    wholeMonth(local);
    // The platform holds what the server holds: the payment rows with F_MONEY the payment's
    // and F_MONEYSUM the recharge's, and the time-card rows.
    TClientDataSet rows;
    rows.SetData(TSupplementRuleClient().GetVPaymentByDate(u"2026-12-01 00:00:00"_s,
                                                           u"2026-12-31 23:59:59"_s, u"'001'"_s));
    QJsonArray payments;
    for (const QJsonValue& v : DataSetToJsonArray(rows)) {
        QJsonObject o = v.toObject();
        o.insert(u"moneysum"_s, o.value(u"money"_s));
        o.insert(u"money"_s, o.value(u"paymentmoney"_s));
        payments.append(o);
    }
    ASSERT_EQ(payments.size(), 4);
    TClientDataSet items;
    items.SetData(TSupplementRuleClient().GetVSupplementByTimeByDate(
        u"2026-12-01 00:00:00"_s, u"2026-12-31 23:59:59"_s, u"'001'"_s));
    FakeTorvixPlatform platform;
    platform.answer("supplement/getSupplements", 200,
                    QJsonDocument(payments).toJson(QJsonDocument::Compact));
    platform.answer("supplement/getSupplementByTime", 200,
                    QJsonDocument(DataSetToJsonArray(items)).toJson(QJsonDocument::Compact));
    platform.answer(THTTP::Path({u"supplement"_s, u"changeSupplementType"_s, u"autoId"_s, u"R2"_s,
                                 u"newType"_s, u"银行卡"_s})
                        .toUtf8(),
                    200, R"({"boolResult":true})");
    const TShopWorkerQueueParameter saved = gShopWorkerQueueParameter;
    gShopWorkerQueueParameter.EnableOnlineMemberService = true;
    gShopWorkerQueueParameter.OnlineMemberServiceURI = platform.base();
    SetTorvixToken({});
    SetTorvixLogin(platform.login());
    {
        TSupplementBrowseForm online;
        wholeMonth(online);
        ASSERT_EQ(online.cdsVSupplement.RecordCount(), local.cdsVSupplement.RecordCount());
        for (local.cdsVSupplement.First(); !local.cdsVSupplement.Eof();
             local.cdsVSupplement.Next()) {
            const QString id = local.cdsVSupplement.FieldByName(u"F_ID"_s)->AsString();
            ASSERT_TRUE(online.cdsVSupplement.Locate(u"F_ID"_s, OleVariant(id)));
            for (int f = 0; f < local.cdsVSupplement.FieldCount(); ++f) {
                const TField* l = local.cdsVSupplement.Field(f);
                EXPECT_EQ(online.cdsVSupplement.FieldByName(l->FieldName())->AsString(),
                          l->AsString())
                    << id.toStdString() << " " << l->FieldName().toStdString();
            }
        }
        EXPECT_EQ(online.cdsVSupplementByTime.RecordCount(), 2);
        EXPECT_EQ(online.cdsVSupplementByTicket.RecordCount(), 0);

        TSupplementBrowseForm::SetTypeChooser(
            [](const QString&, const QString&, const QString&) { return u"银行卡"_s; });
        ASSERT_TRUE(online.SelectSupplement(u"R2"_s));
        boxes.clear();
        online.mniEdittypeClick();
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    }
    SetTorvixLogin({});
    gShopWorkerQueueParameter = saved;
    QByteArrayList asked;
    for (const FakeTorvixPlatform::Request& r : platform.requests())
        asked << r.target.mid(1).split('?').first().split('/').mid(0, 2).join('/');
    EXPECT_TRUE(asked.contains("supplement/getSupplements")) << asked.join(' ').toStdString();
    EXPECT_TRUE(asked.contains("supplement/changeSupplementType")) << asked.join(' ').toStdString();
    EXPECT_EQ(stored(u"SELECT F_TYPE FROM T_SUPPLEMENTPAYMENT WHERE F_ID = 'P2'"_s), u"现金"_s);
}

// "查看消费明细" opens the consumption detail report on the row's upload batch over the
// window's period and shops, and says so plainly while no report window is installed.
TEST_F(SupplementBrowseFrmTest, TheConsumptionDetailOpensOnTheRowsBatch)
{
    store().exec(u"UPDATE T_SUPPLEMENT SET F_TRANSMITGROUP = 'K9' WHERE F_ID = 'R2'"_s);
    TSupplementBrowseForm form;
    wholeMonth(form);
    ASSERT_TRUE(form.SelectSupplement(u"R2"_s));
    ASSERT_EQ(form.CurrentField(u"F_TRANSMITGROUP"_s), u"K9"_s);
    form.ShowConsumeDetail();
    EXPECT_EQ(boxes.lastText(), u"本程序未包含消费明细报表，无法查看！"_s);
    QStringList opened;
    const TScopedConsumeDetailGateway report([&](QWidget*, const QDateTime& aStart,
                                                 const QDateTime& aEnd, const QString&,
                                                 const QString& aCheckOutID) {
        const QString at = u"yyyy-MM-dd HH:mm:ss"_s;
        opened << aStart.toString(at) + u".."_s + aEnd.toString(at) + u" "_s + aCheckOutID;
    });
    form.ShowConsumeDetail();
    ASSERT_TRUE(form.SelectSupplement(u"R1"_s));
    form.ShowConsumeDetail();
    EXPECT_EQ(opened, QStringList{u"2026-12-01 00:00:00..2026-12-31 23:59:59 K9"_s});

    // " 查看发票": the invoice window on the row's recharge and member, through the gateway.
    form.ShowInvoices();
    EXPECT_EQ(boxes.lastText(), u"发票管理尚未接入本程序，无法查看！"_s);
    QStringList invoices;
    const TScopedInvoiceGateway invoiceWindow(
        [&](QWidget*, const QString& aCheckOutID, const QString& aReceiveID,
            const QString& aSupplementID, const QString& aClientID) {
            invoices << aCheckOutID + u"|"_s + aReceiveID + u"|"_s + aSupplementID + u"|"_s +
                            aClientID;
        });
    form.ShowInvoices();
    EXPECT_EQ(invoices, QStringList{u"||R1|"_s + form.CurrentField(u"F_CLIENTID"_s).trimmed()});
}

// The row's refusals before the panel and the reversal time after it; nothing is stored.
TEST_F(SupplementBrowseFrmTest, AReversalIsRefusedForTheRowsKindAndAFutureTime)
{
    const struct
    {
        const char16_t* kind;
        const char16_t* partner;
        const char16_t* refusal;
    } rows[] = {{u"续充", u"R3", u"被反充值过的记录,不允许操作!"},
                {u"退卡返现", u"", u"您不能修改退卡返现记录！"},
                {u"补充", u"", u"补充充值单不能反充值！请到营业流水报表中删除结账单"},
                {u"续充", u"", u""}};
    for (const auto& r : rows)
        EXPECT_EQ(SupplementBrowse::ReverseRowRefusal(QString::fromUtf16(r.kind),
                                                      QString::fromUtf16(r.partner)),
                  QString::fromUtf16(r.refusal));
    const QDateTime now(QDate(2026, 12, 5), QTime(10, 0));
    EXPECT_EQ(SupplementBrowse::ReverseTimeRefusal(now.addSecs(60), now),
              u"反充时间不允许比当前时间更晚!"_s);
    EXPECT_TRUE(SupplementBrowse::ReverseTimeRefusal(now, now).isEmpty());

    TSupplementBrowseForm form;
    wholeMonth(form);
    form.resize(1366, 768);
    form.show();
    ASSERT_TRUE(form.SelectSupplement(u"R1"_s));
    form.bbtnDeleteClick();
    ASSERT_TRUE(form.pnlDate->isVisibleTo(&form));
    QApplication::processEvents();
    saveScreenshot(form, u"SupplementBrowseFormReverse"_s);
    form.dtpReverse->setDateTime(Clock::currentDateTime().addSecs(3600));
    form.bbtnUpdateDateClick();
    EXPECT_EQ(boxes.lastText(), u"反充时间不允许比当前时间更晚!"_s);
    EXPECT_TRUE(
        stored(u"SELECT F_UNSUPPLEMENTIID FROM T_SUPPLEMENT WHERE F_ID = 'R1'"_s).isEmpty());
    // "取消" closes the panel and gives the grid back.
    form.bbtnDeleteClick();
    form.bbtnNoDateClick();
    EXPECT_FALSE(form.pnlDate->isVisibleTo(&form));
    EXPECT_TRUE(form.cxgdbtvSupplement->isEnabled());
}

// A recharge with a time-card item and an open debt: the unused item goes with it and the
// debt is settled by a "还款" row at the reversal time; an item partly used would fall below
// zero and the server refuses the whole reversal in its words.
TEST_F(SupplementBrowseFrmTest, AReversalTakesBackTheItemsAndSettlesTheOpenDebt)
{
    const struct
    {
        const char* what;
        int left; // the member's count of the 10 bought
        const char16_t* refusal;
    } cases[] = {{"unused", 10, nullptr}, {"partly used", 4, u"F_AMOUNT 不能为负数"}};
    // The fixture's items were stored past the key counter; the reversal's rows take its keys.
    store().exec(u"DELETE FROM T_SUPPLEMENTBYTIME"_s);
    int n = 9400;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        n += 10;
        const QString id = u"R%1"_s.arg(n);
        const QDateTime on(QDate(2026, 12, 3), QTime(9, 0));
        store().exec(u"DELETE FROM T_MEMBERBYTIME"_s);
        store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_REBATE = ?, F_INTEGRAL = ?, "
                     u"F_ARREARAGEMONEY = ? WHERE F_ID = 'A0000001'"_s,
                     {money(1000), money(100), money(0), money(100)});
        store().exec(u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_ID, F_CLIENTID, F_DATETIME, F_MONEY, "
                     u"F_FACTMONEY, F_CANCOSTMONEY, F_USERID, F_DEDUCT, F_CLIENTCANCOSTMONEY, "
                     u"F_SHOPID, F_TYPE, F_SUPPLEMENTTYPE, F_INTEGRAL) VALUES (?, ?, "
                     u"'A0000001', ?, ?, ?, ?, 'admin', 0, ?, '001', '现金', '续充', 0)"_s,
                     {n, id, on, money(200), money(100), money(200), money(1000)});
        store().exec(u"INSERT INTO T_SUPPLEMENTPAYMENT (F_ID, F_SUPPLEMENTID, F_TYPE, F_Money) "
                     u"VALUES (?, ?, '现金', ?)"_s,
                     {QVariant(u"P%1"_s.arg(n)), QVariant(id), money(200)});
        store().exec(u"INSERT INTO T_SUPPLEMENTBYTIME (F_AUTOID, F_ID, F_SUPPLEMENTID, "
                     u"F_SUPPLEMENTAUTOID, F_GOODSID, F_PRICE, F_AMOUNT) VALUES (?, ?, ?, ?, "
                     u"'0001', ?, ?)"_s,
                     {n, QVariant(u"B%1"_s.arg(n)), QVariant(id), n, money(20), money(10)});
        store().exec(u"INSERT INTO T_MEMBERBYTIME (F_AUTOID, F_ID, F_MEMBERID, F_GOODSID, "
                     u"F_PRICE, F_AMOUNT) VALUES (?, ?, 'A0000001', '0001', ?, ?)"_s,
                     {n, QVariant(u"M%1"_s.arg(n)), money(20), money(c.left)});
        store().exec(u"INSERT INTO T_ARREARAGE (F_ID, F_CLIENTID, F_TYPE, F_MONEY, F_STATE, "
                     u"F_DATE, F_SUPPLEMENTID, F_SHOPID) VALUES (?, 'A0000001', '欠款', ?, "
                     u"'未还清', ?, ?, '001')"_s,
                     {QVariant(u"D%1"_s.arg(n)), money(100), on, QVariant(id)});

        TSupplementBrowseForm form;
        wholeMonth(form);
        ASSERT_TRUE(form.SelectSupplement(id));
        boxes.clear();
        form.bbtnDeleteClick();
        ASSERT_TRUE(form.pnlDate->isVisibleTo(&form)) << boxes.lastText().toStdString();
        const QDateTime at = Clock::currentDateTime().addSecs(-60);
        form.dtpReverse->setDateTime(at);
        boxes.answerNext(IDYES);
        form.bbtnUpdateDateClick();
        const QString member = u"SELECT %1 FROM T_CLIENT WHERE F_ID = 'A0000001'"_s;
        const QString partner =
            stored(u"SELECT F_UNSUPPLEMENTIID FROM T_SUPPLEMENT WHERE F_ID = '%1'"_s.arg(id));
        if (c.refusal) {
            EXPECT_TRUE(boxes.lastText().startsWith(u"保存信息时有错误产生，请检查！"_s));
            EXPECT_TRUE(boxes.lastText().contains(QString::fromUtf16(c.refusal)))
                << boxes.lastText().toStdString();
            EXPECT_TRUE(partner.isEmpty());
            EXPECT_EQ(storedMoney(member.arg(u"F_CANCOSTMONEY"_s)), Currency(1000));
            EXPECT_EQ(storedMoney(member.arg(u"F_ARREARAGEMONEY"_s)), Currency(100));
            EXPECT_EQ(stored(u"SELECT COUNT(*) FROM T_ARREARAGE WHERE F_BACKID = 'D%1'"_s.arg(n)),
                      u"0"_s);
            EXPECT_EQ(stored(u"SELECT F_STATE FROM T_ARREARAGE WHERE F_ID = 'D%1'"_s.arg(n)),
                      u"未还清"_s);
            continue;
        }
        ASSERT_FALSE(partner.isEmpty()) << boxes.lastText().toStdString();
        EXPECT_EQ(storedMoney(member.arg(u"F_CANCOSTMONEY"_s)), Currency(800));
        EXPECT_EQ(storedMoney(member.arg(u"F_ARREARAGEMONEY"_s)), Currency(0));
        EXPECT_EQ(stored(u"SELECT COUNT(*) FROM T_MEMBERBYTIME WHERE F_MEMBERID = 'A0000001' AND "
                         u"F_AMOUNT <> 0"_s),
                  u"0"_s);
        EXPECT_EQ(storedMoney(
                      u"SELECT F_AMOUNT FROM T_SUPPLEMENTBYTIME WHERE F_SUPPLEMENTID = '%1'"_s.arg(
                          partner)),
                  Currency(-10));
        EXPECT_EQ(stored(u"SELECT F_STATE FROM T_ARREARAGE WHERE F_ID = 'D%1'"_s.arg(n)),
                  u"已还清"_s);
        EXPECT_EQ(storedMoney(u"SELECT F_MONEY FROM T_ARREARAGE WHERE F_TYPE = '还款' AND "
                              u"F_BACKID = 'D%1'"_s.arg(n)),
                  Currency(100));
    }
}

// Recharges of three members, reversals, payment-type changes, credit settlements from the
// card or in cash and their taking back, from the windows' logic in a random order: whatever
// the server stores or refuses, every member's balance is where it started plus the changes
// of his balance-log rows, each row starting where the one before ended, and what he owes is
// the sum of his open bills.
TEST_P(SupplementBrowseLedgerTest, RandomRechargesReversalsAndCreditsKeepEveryLedger)
{
    const QStringList members{u"A0000001"_s, u"A0000002"_s, u"A0000003"_s};
    std::map<QString, Currency> start;
    for (const QString& m : members) {
        store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_INTEGRAL = ?, F_REBATE = ?, "
                     u"F_STATE = '正常' WHERE F_ID = ?"_s,
                     {money(100), money(0), money(100), QVariant(m)});
        start[m] = storedMoney(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = '%1'"_s.arg(m));
    }
    store().exec(u"DELETE FROM T_MONEYLOG"_s);
    // Two open bills on credit per member, each member's password "111".
    store().exec(u"DELETE FROM T_CREDIT"_s);
    const QVariant billDay =
        storeValue(store().driver(),
                   OleVariant(TDateTime::fromDateTime(QDateTime(QDate(2026, 12, 1), QTime(12, 0)))),
                   CatalogueFieldType::DateTime);
    QStringList bills;
    for (int i = 0; i < 6; ++i) {
        const QString bill = u"LC%1"_s.arg(i);
        const QString m = members[i % 3];
        store().exec(u"INSERT INTO T_CREDIT (F_ID, F_CHECKOUTID, F_CLIENTID, F_CREDITDATE, "
                     u"F_USERID, F_SHOPID, F_CREDITMONEY) VALUES (?, ?, ?, ?, 'admin', '001', "
                     u"?)"_s,
                     {bill, QString(u"K"_s + bill), m, billDay, money(10 + 10 * i)});
        bills << bill;
    }
    for (const QString& m : members) {
        store().exec(u"UPDATE T_CLIENT SET F_CREDITMONEY = (SELECT SUM(F_CREDITMONEY) FROM "
                     u"T_CREDIT WHERE F_CLIENTID = ?) WHERE F_ID = ?"_s,
                     {m, m});
        QString message;
        ASSERT_TRUE(TClientRuleClient().UpdatePassword(m, u"111"_s, message))
            << message.toStdString();
    }
    const auto bill = [&](const QString& aID, TClientDataSet& oList) {
        Credit::TCreditQuery q;
        q.Start = u"2026-12-01 00:00:00"_s;
        q.End = u"2026-12-31 23:59:59"_s;
        q.Shops = u"'001'"_s;
        oList.SetData(Credit::LoadCredits(q));
        return oList.Locate(u"F_ID"_s, OleVariant(aID));
    };
    std::mt19937 random(104);
    QStringList recharges;
    int stored = 0, reversed = 0, refused = 0, settled = 0, cancelled = 0, retyped = 0;
    for (int step = 0; step < 60; ++step) {
        const QString member = members[int(random() % 3)];
        if (const int other = int(random() % 5); other == 0) {
            // A bill settled from the card or in cash, or a settlement taken back.
            TClientDataSet list;
            ASSERT_TRUE(bill(bills[int(random() % bills.size())], list));
            if (!list.FieldByName(u"F_CLEARCREDITDATE"_s)->IsNull()) {
                cancelled += Credit::CancelSettlement(list).isEmpty();
            } else if (random() % 2 == 0) {
                settled += Credit::SettleByCard(
                    list, u"111"_s, [](const QString&, QString&) { return false; },
                    [](const QString&, bool) {});
            } else {
                settled += Credit::SettleDirect(list, u"现金"_s);
            }
            continue;
        } else if (other == 1 && !recharges.isEmpty()) {
            // A payment-type change: the money stays where it was.
            const QString id = recharges[int(random() % recharges.size())];
            QSqlQuery type = store().exec(
                u"SELECT F_TYPE FROM T_SUPPLEMENTPAYMENT WHERE F_SUPPLEMENTID = ?"_s, {id});
            const QString was = type.next() ? type.value(0).toString().trimmed() : QString();
            retyped += SupplementBrowse::SaveSupplementType(
                id, was, was == u"现金"_s ? u"银行卡"_s : u"现金"_s);
            continue;
        }
        if (recharges.isEmpty() || random() % 3 != 0) {
            // A recharge as the recharge window sends it: the record, its payment, the member
            // and the log row, one set.
            const Currency amount(std::int64_t(10 + random() % 50 * 10));
            TClientDataSet client;
            client.SetData(TClientRuleClient().GetByID(member));
            const Currency before = client.FieldByName(u"F_CANCOSTMONEY"_s)->AsCurrency();
            client.Edit();
            client.FieldByName(u"F_CANCOSTMONEY"_s)->SetAsCurrency(before + amount);
            client.Post();
            const QString id = TAutoIDRuleClient().GetNewStringIDByShop(1, u"001"_s);
            TClientDataSet rec;
            for (const auto& [name, type] : {std::pair{u"F_AUTOID"_s, ftInteger},
                                             {u"F_ID"_s, ftString},
                                             {u"F_CLIENTID"_s, ftString},
                                             {u"F_SHOPID"_s, ftString},
                                             {u"F_DATETIME"_s, ftDateTime},
                                             {u"F_MONEY"_s, ftCurrency},
                                             {u"F_FACTMONEY"_s, ftCurrency},
                                             {u"F_CANCOSTMONEY"_s, ftCurrency},
                                             {u"F_CLIENTCANCOSTMONEY"_s, ftCurrency},
                                             {u"F_TYPE"_s, ftString},
                                             {u"F_SUPPLEMENTTYPE"_s, ftString},
                                             {u"F_USERID"_s, ftString}})
                rec.AddFieldDef(name, type, type == ftString ? 20 : 0);
            rec.CreateDataSet();
            rec.AppendRecord({OleVariant(TAutoIDRuleClient().GetNewAutoID(1, 1)), OleVariant(id),
                              OleVariant(member), OleVariant(u"001"_s),
                              OleVariant(TDateTime::fromDateTime(
                                  QDateTime(QDate(2026, 12, 10), QTime(9, 0)).addSecs(step * 60))),
                              OleVariant(amount), OleVariant(amount), OleVariant(amount),
                              OleVariant(before + amount), OleVariant(u"现金"_s),
                              OleVariant(u"续充"_s), OleVariant(u"admin"_s)});
            TClientDataSet pay;
            pay.AddFieldDef(u"F_ID"_s, ftString, 20);
            pay.AddFieldDef(u"F_SUPPLEMENTID"_s, ftString, 20);
            pay.AddFieldDef(u"F_TYPE"_s, ftString, 20);
            pay.AddFieldDef(u"F_Money"_s, ftCurrency, 0);
            pay.CreateDataSet();
            pay.AppendRecord({OleVariant(TAutoIDRuleClient().GetNewStringIDByShop(119, u"001"_s)),
                              OleVariant(id), OleVariant(u"现金"_s), OleVariant(amount)});
            TMoneyLog log;
            log.Append({.action = u"会员充值"_s,
                        .oldMoney = before,
                        .curMoney = before + amount,
                        .keyId = id,
                        .memberId = member,
                        .shopId = u"001"_s,
                        .userId = u"admin"_s});
            TClientDataSet set;
            set.SetData(TGetSaveAllRule::GetSaveStructure());
            set.Open();
            for (const auto& [table, delta] : {std::pair{u"T_SUPPLEMENT"_s, rec.Delta()},
                                               {u"T_SUPPLEMENTPAYMENT"_s, pay.Delta()},
                                               {u"T_CLIENT"_s, client.Delta()},
                                               {u"T_MONEYLOG"_s, log.Delta()}})
                AppendSaveAllVariant(set, table, delta);
            int errors = -1;
            QString message;
            TSupplementRuleClient().SaveByAllDelta(set.Data(), errors, message);
            ASSERT_EQ(errors, 0) << message.toStdString();
            recharges << id;
            ++stored;
            continue;
        }
        // A reversal of one of them, whoever's it is; the taken ones are refused.
        const QString id = recharges[int(random() % recharges.size())];
        TClientDataSet rec;
        rec.SetData(TSupplementRuleClient().GetByAutoID(id));
        SupplementBrowse::TReverseRequest q;
        q.SupplementID = id;
        q.ClientID = rec.FieldByName(u"F_CLIENTID"_s)->AsString();
        q.RechargedAt = rec.FieldByName(u"F_DATETIME"_s)->AsDateTime().toDateTime();
        q.ReverseAt = Clock::currentDateTime();
        q.PointsSetting = 1;
        const SupplementBrowse::TReverseResult r =
            SupplementBrowse::ReverseSupplement(q, [](const QString&) { return true; });
        (r.Saved ? reversed : refused)++;
    }
    EXPECT_GT(stored, 0);
    EXPECT_GT(reversed, 0);
    EXPECT_GT(settled, 0);
    EXPECT_GT(cancelled, 0);
    EXPECT_GT(retyped, 0);
    for (const QString& m : members) {
        SCOPED_TRACE(m.toStdString());
        QSqlQuery q = store().exec(
            u"SELECT F_OLDMONEY, F_CURMONEY FROM T_MONEYLOG WHERE F_MEMBERID = ? ORDER BY F_ID"_s,
            {m});
        Currency at = start[m];
        while (q.next()) {
            EXPECT_EQ(store().driver().readMoney(q.value(0)).value_or(Currency()), at);
            at = store().driver().readMoney(q.value(1)).value_or(Currency());
        }
        EXPECT_EQ(storedMoney(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = '%1'"_s.arg(m)),
                  at);
        // What he owes is what his open bills say.
        QSqlQuery open = store().exec(u"SELECT F_CREDITMONEY FROM T_CREDIT WHERE F_CLIENTID = ? "
                                      u"AND F_CLEARCREDITDATE IS NULL"_s,
                                      {m});
        Currency owed;
        while (open.next())
            owed += store().driver().readMoney(open.value(0)).value_or(Currency());
        EXPECT_EQ(storedMoney(u"SELECT F_CREDITMONEY FROM T_CLIENT WHERE F_ID = '%1'"_s.arg(m)),
                  owed);
    }
}

KIV_INSTANTIATE_FOR_DIALECTS(SupplementBrowseLedgerTest);

// "修改结帐方式": a stored-value or on-account payment is never rebooked, the same type is
// refused, both with the dialog left open; another type is the answer.
TEST(ChangeCheckoutTypeFormTest, TheDialogRefusesWhatCannotChangeAndAnswersTheNewType)
{
    RecordingMessageBox boxes;
    TChangeCheckoutTypeForm w;
    EXPECT_EQ(w.cbCheckOutType->itemText(0), u"现金"_s);
    EXPECT_EQ(w.cbCheckOutType->itemText(1), u"银行卡"_s);
    w.show();
    for (const QString& current : {u"储值卡"_s, u"挂账"_s}) {
        w.SetChange(u"卡号:A0000001-王芳"_s, u"100"_s, current);
        w.cbCheckOutType->setCurrentIndex(1);
        w.bbtnOtherSaveClick();
        EXPECT_EQ(boxes.lastText(), u"此类型不能修改！"_s) << current.toStdString();
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.NewType().isEmpty());
    }
    w.SetChange(u"卡号:A0000001-王芳"_s, u"100"_s, u"现金"_s);
    EXPECT_EQ(w.cbCheckOutType->currentText(), u"现金"_s);
    EXPECT_EQ(w.lblCheckInfo->text(), u"金额: 100"_s);
    saveScreenshot(w, u"ChangeCheckoutTypeForm"_s);
    w.bbtnOtherSaveClick();
    EXPECT_EQ(boxes.lastText(), u"类型相同！无需修改"_s);
    EXPECT_TRUE(w.isVisible());
    w.cbCheckOutType->setCurrentIndex(1);
    w.bbtnOtherSaveClick();
    EXPECT_EQ(w.NewType(), u"银行卡"_s);
    EXPECT_FALSE(w.isVisible());
}
