/*
 * Drives the points exchange windows and their logic against a test server, then reads its tables
 * back to see what an exchange or its deletion did. Each test starts from the same fixture state:
 * one member, one scheme and three gifts in stock. Window handlers are mostly called directly,
 * while message boxes, prompts, the camera, the card reader and the printers are replaced by
 * recorders or fakes. Answers to prompts are queued before the click that asks for them. Printing
 * happens after the save has returned, so the tests that check it wait for that work first.
 */
#include "IntegralChangeBrowseFrm.h"
#include "IntegralChangeEdiTFrm.h"
#include "IntegralChangeLogic.h"
#include "IntegralProjecTFrm.h"

#include "DeskReceiptText.h"
#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "ExpenseCardDeskLogic.h"
#include "ICCard.h"
#include "ICCardLogic.h"
#include "IniFile.h"
#include "InputBox.h"
#include "Kiv.Checkout.AfterCommit.h"
#include "KivSystem.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "PointsExchange.h"
#include "ReportsGateway.h"
#include "ServicePhoto.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "proxies/WorkerQueueParameterRuleClient.h"
#include "report/Report.h"
#include "report/ReportOutput.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace integral_change_windows_test {

// The member whose points and card balance the tests watch; SetUp gives him known values.
const QString kMember = u"A0000001"_s;

// The demo shop 001 on loopback, a points scheme of 10 points a yuan and 5 yuan a point with
// rounding, member A0000001 with 600 points and 100 on his card, three stock gifts with 10
// each in depot 01.
class IntegralChangeWindowsTest : public ::testing::Test
{
protected:
    // The order matters: the pool comes before the data modules, the modules before CdsDSSM is
    // used, and the globals are saved before they are changed. TearDown runs even when an
    // assertion in here fails.
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gSystemParameter.IsMoneySaveCard = 0;
        gShopWorkerQueueParameter.IsCompelVerificationClinetCanMoney = false;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        // The station's files are looked up in the temporary folder, so a test can place its own
        // System.ini and report templates there.
        windowServices().programFolder = [this] { return dir.path(); };
        // Each test's server numbers its exchanges from the start again.
        TCheckoutAfterCommit::ForgetRuns(TCheckoutRoad::PointsExchange);
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
        // The current month is part of the key of the stock rows below, and out() reads them back
        // by the same month.
        QSqlQuery q = store().exec(u"SELECT F_NAME FROM T_MONTH WHERE F_ISCURMONTH = 1"_s);
        ASSERT_TRUE(q.next());
        gCurMonth = q.value(0).toString();
        // The scheme is replaced as a whole, so that the amounts worked out in the tests rest on
        // these values alone.
        exec(u"DELETE FROM T_INTEGRALPROJECT"_s);
        exec(u"INSERT INTO T_INTEGRALPROJECT (F_AUTOID, F_INTEGRALMONEY, "
             u"F_INTEGRALSUPPLEMENTMONEY, F_INTRODUCERBONUSRATE, F_INTRODUCERFIRSTBONUSRATE, "
             u"F_INTEGRALMOD, F_INTEGRALTYPE, F_INTEGRALTOMONEY) VALUES (1, ?, ?, ?, ?, 1, 0, ?)"_s,
             {money(5), money(10), money(0), money(0), money(10)});
        exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_INTEGRAL = ? WHERE F_ID = ?"_s,
             {money(100), money(600), kMember});
        q = store().exec(u"SELECT g.F_ID FROM T_GOODS g JOIN T_GOODSTYPE1 t ON t.F_ID = "
                         u"g.F_GOODSTYPE1ID WHERE t.F_ISSTORAGE = 1 ORDER BY g.F_ID"_s);
        // Goods come from subcategories that are kept in stock, in id order, so gifts[0] to
        // gifts[2] are the same goods for the same demo data.
        while (q.next() && gifts.size() < 3)
            gifts << q.value(0).toString();
        // The loop stops with the query still standing on a row when there are more than three
        // goods; finish() releases it before the inserts.
        q.finish();
        ASSERT_EQ(gifts.size(), 3);
        int id = 910001;
        for (const QString& g : std::as_const(gifts)) {
            // Each gift starts the month with 10 pieces and no movement, so F_OUT later shows just
            // what the exchange took.
            exec(u"INSERT INTO T_STORAGE (F_AUTOID, F_GOODSID, F_SHOPID, F_DEPOTID, F_MONTH, "
                 u"F_INITIAL, F_IN, F_OUT, F_ADJUST, F_ATTEMPER) VALUES (?, ?, '001', '01', ?, ?, "
                 u"?, ?, ?, ?)"_s,
                 {id++, g, gCurMonth, money(10), money(0), money(0), money(0), money(0)});
        }
    }
    void TearDown() override
    {
        // The function set in SetUp captures the fixture, so it has to go before the fixture does.
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        gCurMonth.clear();
        // The modules are released while the pool still exists, the reverse of the order in SetUp.
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    // Money is bound in the form the store's driver uses for it; value() takes the same way back
    // through readMoney.
    QVariant money(qint64 units) { return store().driver().moneyValue(Currency(units)); }
    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }
    // Returns the first column of the first row as money. No row and an unreadable value both come
    // back as zero.
    Currency value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? store().driver().readMoney(q.value(0)).value_or(Currency()) : Currency();
    }
    // The column name is pasted into the statement because a name can't be bound; the member's id
    // is bound as usual.
    Currency member(const QString& column)
    {
        return value(u"SELECT %1 FROM T_CLIENT WHERE F_ID = ?"_s.arg(column), {kMember});
    }
    // Pieces of the gift at this index of gifts that left depot 01 in the current month.
    Currency out(int gift)
    {
        return value(u"SELECT F_OUT FROM T_STORAGE WHERE F_GOODSID = ? AND F_DEPOTID = '01' AND "
                     u"F_MONTH = ?"_s,
                     {gifts[gift], gCurMonth});
    }
    // Reads a single count; -1 stands for a query without a row, so it can't be mistaken for a
    // count of zero.
    int rows(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }
    // The window has to be really shown, since isVisible() is false for the controls of a hidden
    // one. Events are processed again after the short wait to catch what was queued meanwhile.
    static void showAt1366(QWidget& w)
    {
        w.resize(1366, 768);
        w.show();
        QApplication::processEvents();
        QTest::qWait(20);
        QApplication::processEvents();
    }
    // Chooses the gift by its id, not by its place in the list, then sets the amount and adds it,
    // as the add handler works on what the controls hold.
    void pick(TIntegralChangeEdiTForm& w, int gift, int amount)
    {
        w.dblcGift->setCurrentIndex(w.dblcGift->findData(gifts[gift]));
        w.seAmount->setValue(amount);
        w.bbtnAddGiftClick();
    }

    // Members are destroyed in reverse order, so the server, declared first, outlives everything
    // below it.
    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    // Records the messages shown and hands out the queued answers, so no box waits for a user.
    RecordingMessageBox boxes;
    RecordingInputBox inputs;
    // Time stands at 10:00 on 1 December 2026 for the whole test.
    ScopedFixedClock clock{QDateTime(QDate(2026, 12, 1), QTime(10, 0))};
    QStringList gifts;
};

TEST_F(IntegralChangeWindowsTest, AStoredValueExchangeCreditsTheSchemesMoney)
{
    TIntegralChangeEdiTForm w;
    showAt1366(w);
    // The title names the scheme's rate, which is the 10 points a yuan from SetUp.
    EXPECT_EQ(w.windowTitle(), u"积分兑换 10积分换1元!"_s);
    EXPECT_EQ(w.focusWidget(), w.dbeClientID);
    w.dbeClientID->setText(u"NOBODY"_s);
    EXPECT_FALSE(w.dbeClientIDExit());
    EXPECT_EQ(boxes.lastText(), u"您输入的会员不存在，请检查！"_s);
    w.dbeClientID->setText(kMember);
    ASSERT_TRUE(w.dbeClientIDExit());
    EXPECT_EQ(w.dbtIntegral->text(), u"600"_s);
    w.cbChangeMode->setCurrentText(kPointsForMoney);
    // Setting the text opens and closes no popup, so the close-up handler is called by hand after
    // each change of mode.
    w.cbChangeModeCloseUp();
    // One point more than he has is refused on the typed points alone, before the extra deduction
    // counts.
    w.dbeIntegral->setText(u"601"_s);
    EXPECT_FALSE(w.bbtnSaveClick());
    EXPECT_EQ(boxes.lastText(), u"您的积分已不够，请检查"_s);
    // 520 at 10 a yuan credit 52, and the 10 points 52 yuan would earn go too: 600 are enough
    // for 520 but not for 595.
    w.dbeIntegral->setText(u"595"_s);
    // 595 points credit 59.5 yuan, which at 5 yuan a point would earn at least 11 points: 606 or
    // more are needed and only 600 are there.
    EXPECT_FALSE(w.bbtnSaveClick());
    EXPECT_TRUE(boxes.lastText().startsWith(u"您的积分已不够，请检查"_s));
    w.dbeIntegral->setText(u"520"_s);
    // The label follows the typed text at once; nothing has been saved yet.
    EXPECT_EQ(w.lblMoney->text(), u"52.00 元 (另扣 10 积分)"_s);
    ASSERT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
    // 100 and the credited 52 make 152; 600 less 520 less the extra 10 leaves 70.
    EXPECT_EQ(member(u"F_CANCOSTMONEY"_s), Currency(152));
    EXPECT_EQ(member(u"F_INTEGRAL"_s), Currency(70));
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_ACTION = '兑换充值'"_s), 1);
    // The window shows the member's points as they are after the save, not those it loaded before.
    EXPECT_EQ(w.dbtIntegral->text(), u"70"_s);

    // Its deletion gives everything back.
    QSqlQuery q = store().exec(u"SELECT F_AUTOID FROM T_INTEGRALCHANGE"_s);
    ASSERT_TRUE(q.next());
    const TIntegralChangeLogic::TAnswer a = TIntegralChangeLogic::Delete(q.value(0).toInt());
    q.finish();
    ASSERT_TRUE(a.ok) << a.message.toStdString();
    // The 10 extra points come back as well as the 520, and the 52 yuan leave the card again.
    EXPECT_EQ(member(u"F_CANCOSTMONEY"_s), Currency(100));
    EXPECT_EQ(member(u"F_INTEGRAL"_s), Currency(600));
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_ACTION = '删除积分充值'"_s), 1);
}

TEST_F(IntegralChangeWindowsTest, GiftsLeaveTheDefaultDepotWithThePointsAndComeBackTogether)
{
    // The parameter goes into the store first and is then loaded into the shared data set. The
    // assertion makes sure the venue mode is on before the window is built.
    exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, F_ID, F_VALUE) VALUES ('001', "
         u"'IsUsePelmMode', '1')"_s);
    CdsDSSM->cdsWorkerQueueParameter->SetData(
        TWorkerQueueParameterRuleClient().GetByShopID(u"001"_s));
    ASSERT_TRUE(TIntegralChangeLogic::VenueMode());
    TIntegralChangeEdiTForm w;
    w.DefaultDepot = u"01"_s;
    showAt1366(w);
    w.dbeClientID->setText(kMember);
    ASSERT_TRUE(w.dbeClientIDExit());
    // In this mode an exchange needs at least one gift; the member alone isn't enough.
    EXPECT_FALSE(w.bbtnSaveClick());
    EXPECT_EQ(boxes.lastText(), u"您还未添加礼品!"_s);
    pick(w, 0, 2);
    pick(w, 0, 3); // one line of 5
    pick(w, 1, 1);
    pick(w, 2, 1);
    // Four picks make three lines, because the second pick of the first gift adds to its line: 2
    // and 3 give 5.
    ASSERT_EQ(w.SelectedGifts().size(), 3);
    EXPECT_EQ(w.SelectedGifts()[0].amount, 5);
    // The goods carry no points of their own yet: the cashier types what the gifts cost.
    w.dbeIntegral->setText(u"70"_s);
    saveScreenshot(w, u"IntegralChangeEditForm"_s);

    // Without a default depot nothing is stored.
    w.DefaultDepot.clear();
    // The gifts and the points stay in the window after a refusal, so the later saves go on with
    // the same 7 pieces and 70 points.
    EXPECT_FALSE(w.bbtnSaveClick());
    EXPECT_EQ(boxes.lastText(), u"默认出库仓库未设置！"_s);
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_INTEGRALCHANGE"_s), 0);
    EXPECT_EQ(out(0), Currency());

    // A member with a card password gives it (the station sends a new one sealed under the
    // stations' key of the test servers).
    QString message;
    ASSERT_TRUE(TClientRuleClient().UpdatePassword(
        kMember, TKivSystem::PowerEncry(u"246810"_s, u"lanky"_s), message))
        << message.toStdString();
    // An empty password fails now, which shows that the new one is in force before the window is
    // tried.
    EXPECT_FALSE(TClientRuleClient().CheckPassword(kMember, QString(), message));
    w.DefaultDepot = u"01"_s;
    inputs.answerNext(u"111111"_s);
    EXPECT_FALSE(w.bbtnSaveClick());
    EXPECT_EQ(boxes.lastText(), u"密码错误！"_s);
    // A single prompt so far: the refused saves before this one ended without asking, and a wrong
    // password isn't asked for again within the same save.
    EXPECT_EQ(inputs.asked().size(), 1);
    inputs.answerNext(u"246810"_s);
    ASSERT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
    // 600 less the 70 typed points. A gift exchange credits no money, so the balance stays at 100
    // and no extra points are taken.
    EXPECT_EQ(member(u"F_INTEGRAL"_s), Currency(530));
    EXPECT_EQ(member(u"F_CANCOSTMONEY"_s), Currency(100));
    EXPECT_EQ(out(0), Currency(5));
    EXPECT_EQ(out(1), Currency(1));
    EXPECT_EQ(out(2), Currency(1));
    // One take-out row for each gift line, not for each of the 7 pieces.
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_TAKEOUTDETAIL WHERE F_REMARK = '积分兑换礼品'"_s), 3);
    EXPECT_TRUE(w.SelectedGifts().isEmpty()) << "the next exchange starts empty";

    QSqlQuery q = store().exec(u"SELECT F_AUTOID, F_ISSTORAGE FROM T_INTEGRALCHANGE"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toInt(), 1);
    const int id = q.value(0).toInt();
    q.finish();
    // Stock rows that came with the upload leave their change in its journal, in the same
    // call as the deletion.
    const TSystemParameter savedSystem = gSystemParameter;
    gSystemParameter.IsDataUpLoad = true;
    // All stock rows get the group, yet the journal is expected to hold three entries: just the
    // rows the deletion changes.
    exec(u"UPDATE T_STORAGE SET F_TRANSMITGROUP = 'G1'"_s);
    const TIntegralChangeLogic::TAnswer a = TIntegralChangeLogic::Delete(id);
    gSystemParameter = savedSystem;
    ASSERT_TRUE(a.ok) << a.message.toStdString();
    EXPECT_EQ(member(u"F_INTEGRAL"_s), Currency(600));
    for (int g = 0; g < 3; ++g)
        EXPECT_EQ(out(g), Currency());
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_TAKEOUTDETAIL"_s), 0);
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE F_TABLENAME = 'T_STORAGE' AND "
                   u"F_REMARK = '删积分兑换记录'"_s),
              3);
}

TEST_F(IntegralChangeWindowsTest, TheRecordsListExchangesAndDeleteThemOnlyWhileTheMoneyIsThere)
{
    // Stands in for the user at the exchange window the list opens. The assertions leave only this
    // function when they fail; the record count checked after the click then stops the test.
    TIntegralChangeBrowseForm::ExchangeEditor() = [this](TIntegralChangeEdiTForm& w) {
        w.dbeClientID->setText(kMember);
        ASSERT_TRUE(w.dbeClientIDExit());
        w.cbChangeMode->setCurrentText(kPointsForMoney);
        w.cbChangeModeCloseUp();
        w.dbeIntegral->setText(u"500"_s); // 50 credited, 510 points
        ASSERT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
    };
    TIntegralChangeBrowseForm list;
    showAt1366(list);
    EXPECT_EQ(list.cdsVIntegralChange.RecordCount(), 0);
    list.bbtnAddClick();
    // The usual modal run is put back at once, since the replacement captures the fixture and must
    // not outlive it.
    TIntegralChangeBrowseForm::ExchangeEditor() = [](TIntegralChangeEdiTForm& w) { w.exec(); };
    // The list shows the new exchange without being reopened.
    ASSERT_EQ(list.cdsVIntegralChange.RecordCount(), 1);
    EXPECT_EQ(list.cdsVIntegralChange.FieldByName(u"F_CHANGEMONEY")->AsCurrency(), Currency(50));
    EXPECT_EQ(member(u"F_CANCOSTMONEY"_s), Currency(150));

    // "No" changes nothing; with 20 left of the 50 the deletion is refused in words.
    boxes.answerNext(IDNO);
    EXPECT_FALSE(list.bbtnDeleteClick());
    // The exchange credited 50, so with 20 on the card the credit can't be taken back in full.
    exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = ?"_s, {money(20), kMember});
    boxes.answerNext(IDYES);
    EXPECT_FALSE(list.bbtnDeleteClick());
    EXPECT_TRUE(boxes.lastText().contains(u"已被使用"_s)) << boxes.lastText().toStdString();
    EXPECT_EQ(list.cdsVIntegralChange.RecordCount(), 1);
    // 150 is the balance right after the exchange, 100 and the 50 credited; with it the same
    // deletion goes through.
    exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = ?"_s, {money(150), kMember});
    boxes.answerNext(IDYES);
    ASSERT_TRUE(list.bbtnDeleteClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(list.cdsVIntegralChange.RecordCount(), 0);
    EXPECT_EQ(member(u"F_CANCOSTMONEY"_s), Currency(100));
    EXPECT_EQ(member(u"F_INTEGRAL"_s), Currency(600));
}

TEST_F(IntegralChangeWindowsTest, TheSchemeRefusesAZeroRateAndSendsNothingUnchanged)
{
    TIntegralProjecTForm w;
    showAt1366(w);
    EXPECT_EQ(w.edtIntegralToMoney->text(), u"10.00"_s);
    EXPECT_TRUE(w.chkIntegralMod->isChecked());
    // The save answers false both for nothing to do and for a refusal; the missing message tells
    // the two apart.
    EXPECT_FALSE(w.bbtnSaveClick()) << "nothing changed";
    EXPECT_TRUE(boxes.shown().isEmpty());
    w.edtIntegralToMoney->setText(u"0"_s);
    EXPECT_FALSE(w.bbtnSaveClick());
    EXPECT_EQ(boxes.lastText(), u"积分兑换不能为零！"_s);
    // A negative rate is taken; every stored-value exchange is then refused.
    w.edtIntegralToMoney->setText(u"-5"_s);
    w.chkIntegralMod->setChecked(false);
    ASSERT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
    // Scheme() gives the values just saved, so the window's changes have reached the store and not
    // only its controls.
    EXPECT_EQ(TIntegralChangeLogic::Scheme().pointsPerYuan, Currency(-5));
    EXPECT_FALSE(TIntegralChangeLogic::Scheme().whole);
    // The exchange goes straight to the logic, without the window's own checks, so the refusal has
    // to come from Save or what it calls.
    TIntegralChangeLogic::TExchange e;
    e.member = kMember;
    e.mode = kPointsForMoney;
    e.points = Currency(100);
    e.date = TDateTime::fromDate(QDate(2026, 12, 1));
    const TIntegralChangeLogic::TAnswer a = TIntegralChangeLogic::Save(e);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(member(u"F_INTEGRAL"_s), Currency(600));
    saveScreenshot(w, u"IntegralProjectForm"_s);
}

// A gift exchange in the venue mode whose gifts carry points: they make its points, the desk
// camera is asked for the guest and told the bill, the receipt prints through its template;
// the records reprint it and the gift receipt with the gifts that left stock.
TEST_F(IntegralChangeWindowsTest, AnExchangeIsPhotographedPrintedAndReprinted)
{
    exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, F_ID, F_VALUE) VALUES ('001', "
         u"'IsUsePelmMode', '1')"_s);
    CdsDSSM->cdsWorkerQueueParameter->SetData(
        TWorkerQueueParameterRuleClient().GetByShopID(u"001"_s));
    // The points are set on the subcategories of the three gifts, so each piece counts 10 whether
    // or not the gifts share a subcategory.
    exec(u"UPDATE T_GOODSTYPE1 SET F_INTEGRAL = ? WHERE F_ID IN (SELECT F_GOODSTYPE1ID FROM "
         u"T_GOODS WHERE F_ID IN (?, ?, ?))"_s,
         {money(10), gifts[0], gifts[1], gifts[2]});
    QSqlQuery q = store().exec(u"SELECT F_NAME FROM T_GOODS WHERE F_ID = ?"_s, {gifts[2]});
    ASSERT_TRUE(q.next());
    const QString thirdGift = q.value(0).toString();
    q.finish();
    auto camera = std::make_shared<FakeServicePhoto>();
    SetServicePhoto(camera);
    // Switches the upload journal on for this test; TearDown restores the setting.
    gSystemParameter.IsDataUpLoad = true;
    QList<ExpenseCardDesk::TDeskReceipt> receipts;
    QStringList printed;
    // Keeps each receipt both as data and as text, so that the template and memos can be checked
    // as well as the wording. It writes to locals of this test and is removed at its end.
    ExpenseCardDesk::SetReceiptPrinter([&](const ExpenseCardDesk::TDeskReceipt& r) {
        receipts << r;
        printed << deskReceiptText(r);
    });
    // Declared outside the block because the id is needed after the exchange window is gone.
    int id = 0;
    {
        TIntegralChangeEdiTForm w;
        w.DefaultDepot = u"01"_s;
        showAt1366(w);
        ASSERT_TRUE(w.chkPrint->isVisible());
        w.chkPrint->setChecked(true);
        w.dbeClientID->setText(kMember);
        ASSERT_TRUE(w.dbeClientIDExit());
        pick(w, 0, 1);
        pick(w, 1, 2);
        pick(w, 2, 3);
        // 1, 2 and 3 pieces at 10 points each; the window fills in the sum, nobody types it.
        EXPECT_EQ(w.dbeIntegral->text(), u"60"_s) << "six gifts of 10 points";
        ASSERT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
        // Receipt and camera work can still be running when the save returns. Waiting for it and
        // then processing events lets the results arrive before they are checked.
        TCheckoutAfterCommit::WaitForDone(2000);
        QApplication::processEvents();
        QSqlQuery stored = store().exec(u"SELECT F_AUTOID FROM T_INTEGRALCHANGE"_s);
        ASSERT_TRUE(stored.next());
        id = stored.value(0).toInt();
    }
    EXPECT_EQ(member(u"F_INTEGRAL"_s), Currency(540));
    // The journal holds the exchange and its member once the exchange stood.
    EXPECT_EQ(
        rows(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE (F_TABLENAME = "
             u"'T_INTEGRALCHANGE' AND F_KEYID = '%1' AND F_OPERATION = '新增') OR "
             u"(F_TABLENAME = 'T_CLIENT' AND F_KEYID = '%2' AND F_OPERATION = '修改')"_s.arg(id)
                 .arg(kMember)),
        2);
    EXPECT_TRUE(camera->calls.contains(u"take"_s));
    const QString key = u"key:%1:积分兑换"_s.arg(id);
    ASSERT_TRUE(camera->calls.contains(key)) << camera->calls.join(u',').toStdString();
    // The call right after the key has to be the successful end. If the key were the last call,
    // value() would give an empty string and the check would fail without reading past the list.
    EXPECT_EQ(camera->calls.value(camera->calls.indexOf(key) + 1), u"end:1"_s);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(receipts.first().Template, u"IntegralChange.fr3"_s);
    // The quotes around the numbers make them match whole values: "60" isn't found inside "160".
    for (const QString& text : {u"\"%1\""_s.arg(id), u"\"60\""_s, u"\"540\""_s, thirdGift})
        EXPECT_TRUE(printed.first().contains(text)) << text.toStdString() << "\n"
                                                    << printed.first().toStdString();

    TIntegralChangeBrowseForm list;
    ASSERT_EQ(list.cdsVIntegralChange.RecordCount(), 1);
    // Emptied so that the counts below cover the two reprints and not the receipt of the save.
    receipts.clear();
    printed.clear();
    ASSERT_TRUE(list.ReprintExchange());
    ASSERT_TRUE(list.ReprintGifts());
    ASSERT_EQ(receipts.size(), 2);
    // The reprint of the exchange asks for a preview; the gift receipt comes second and uses a
    // template of its own.
    EXPECT_TRUE(receipts[0].Preview);
    EXPECT_EQ(receipts[0].Memos.value(u"Memo7"_s), kMember);
    EXPECT_EQ(receipts[1].Template, u"IntegralChangeFix.fr3"_s);
    EXPECT_TRUE(printed[1].contains(thirdGift)) << printed[1].toStdString();
    EXPECT_TRUE(printed[1].contains(u"使用积分: 60"_s)) << printed[1].toStdString();
    ExpenseCardDesk::SetReceiptPrinter({});
    SetServicePhoto(nullptr);
}

// Where the member card keeps the balance it is read before the exchange and written after
// it with the server's balance and points; no card on the reader at the save stores nothing.
TEST_F(IntegralChangeWindowsTest, AStoredValueCardIsReadBeforeAndWrittenAfterTheExchange)
{
    // Set before the window is built, which then shows the read button and locks the member field.
    gSystemParameter.IsMoneySaveCard = 1;
    auto card = std::make_shared<FakeICCardReader>();
    TClientDataSet stored;
    stored.SetData(TIntegralChangeLogic::Member(kMember));
    // The card starts with the text made from the member's stored record, so it agrees with the
    // server before the exchange, and it carries the key the logic asks for.
    card->data = TICCardLogic::CardText(TICCardLogic::MemberCardLines(stored));
    card->key = TIntegralChangeLogic::CardKey(false);
    SetICCardReader(card);
    {
        TIntegralChangeEdiTForm w;
        showAt1366(w);
        EXPECT_TRUE(w.bbtnReadCard->isVisible());
        EXPECT_FALSE(w.dbeClientID->isEnabled()) << "the card is read, never typed";
        w.cbChangeMode->setCurrentText(kPointsForMoney);
        w.cbChangeModeCloseUp();
        w.dbeIntegral->setText(u"520"_s);
        // Mode and points are filled in, but without a card read first there is no member to save
        // for.
        EXPECT_FALSE(w.bbtnSaveClick());
        EXPECT_EQ(boxes.lastText(), u"请先读卡!"_s);
        ASSERT_TRUE(w.ReadMemberICCard()) << boxes.lastText().toStdString();
        EXPECT_EQ(w.dbeClientID->text(), kMember);
        EXPECT_EQ(w.dbtIntegral->text(), u"600"_s);
        // The card taken off the reader before the save: nothing stored.
        card->present = false;
        w.dbeIntegral->setText(u"520"_s);
        EXPECT_FALSE(w.bbtnSaveClick());
        EXPECT_EQ(boxes.lastText(), u"检测储值卡错误,保存失败,请检查!"_s);
        EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_INTEGRALCHANGE"_s), 0);
        card->present = true;
        ASSERT_TRUE(w.ReadMemberICCard());
        w.cbChangeMode->setCurrentText(kPointsForMoney);
        w.cbChangeModeCloseUp();
        w.dbeIntegral->setText(u"520"_s);
        // Cleared so that the empty list after the save shows that writing the card raised no
        // message.
        boxes.clear();
        ASSERT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    }
    EXPECT_EQ(member(u"F_CANCOSTMONEY"_s), Currency(152));
    // The card text is 19 fields separated by carriage returns. Field 0 is the member, field 6 the
    // balance of 152 and field 18 the 70 points left, equal to what the server holds.
    const QStringList written = card->data.split(u'\r');
    ASSERT_EQ(written.size(), 19);
    EXPECT_EQ(written[0], kMember);
    EXPECT_EQ(Currency::parse(written[6]), Currency(152));
    EXPECT_EQ(Currency::parse(written[18]), Currency(70));
    SetICCardReader(nullptr);
}

// The exchange's slip goes through the shipped template to the station's checkout printer,
// as the checkout's receipts do; a printer that fails is said in the window's words with
// its detail after them. "设计单据" opens the slip's template in the designer, and says so
// where the station has none.
TEST_F(IntegralChangeWindowsTest, TheExchangeSlipPrintsOnTheCheckoutPrinterAndIsDesigned)
{
    // The name of the checkout printer is read from System.ini in the program folder, which is the
    // temporary folder here.
    TIniFile(QDir(dir.path()).filePath(u"System.ini"_s))
        .WriteString(u"Printer"_s, u"CheckOut"_s, u"小票机"_s);
    // QFile::copy creates no folders, so Report has to exist before the template is copied into
    // it.
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"Report"_s));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KIV_RECEIVE_REPORT_DIR) + u"/IntegralChange.fr3"_s,
                            QDir(dir.path()).filePath(u"Report/IntegralChange.fr3"_s)));
    QStringList printers;
    const char* failure = nullptr;
    // Takes the place of the real printer at the very end of the road, so the template is loaded
    // and prepared for real. The failure text is looked up at each call, which lets the test break
    // the printer later on.
    TReportOutput::SetOutput([&](TReport& aReport, const TReportJob& aJob) {
        if (failure)
            throw EReportError(QString::fromUtf8(failure));
        if (!aReport.IsPrepared())
            aReport.PrepareReport();
        printers << aJob.printerName;
        return true;
    });
    // No receipt substitute here: the slip has to go through the report output above.
    ExpenseCardDesk::SetReceiptPrinter({});
    {
        TIntegralChangeEdiTForm w;
        showAt1366(w);
        w.chkPrint->setChecked(true);
        w.dbeClientID->setText(kMember);
        ASSERT_TRUE(w.dbeClientIDExit());
        w.cbChangeMode->setCurrentText(kPointsForMoney);
        w.cbChangeModeCloseUp();
        w.dbeIntegral->setText(u"100"_s);
        ASSERT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
        EXPECT_TRUE(printers.isEmpty()) << "the slip waits for the after-commit road";
        TCheckoutAfterCommit::WaitForDone(2000);
        QApplication::processEvents();
        EXPECT_EQ(printers, QStringList{u"小票机"_s});

        boxes.clear();
        // No designer is installed yet, so the click only gives the message with the file to edit
        // by hand.
        w.bbtnDesign->click();
        EXPECT_EQ(boxes.lastText(),
                  u"本站没有安装报表设计器，无法设计积分兑换票据。\r请用文本编辑器修改报表文件 "
                  u"Report\\IntegralChange.fr3 后重新打印。"_s);
        QStringList designed;
        TReportsGateway::InstallDesigner([&](QWidget*, const QString& aFile) {
            // Only the file name is kept, because the folder is a temporary one with a different
            // path on each run.
            designed << QFileInfo(aFile).fileName();
            return true;
        });
        w.bbtnDesign->click();
        // The installed function writes to a local of this block and has to go before the block
        // ends.
        TReportsGateway::InstallDesigner({});
        EXPECT_EQ(designed, QStringList{u"IntegralChange.fr3"_s});
    }
    QSqlQuery q = store().exec(u"SELECT F_AUTOID FROM T_INTEGRALCHANGE"_s);
    ASSERT_TRUE(q.next());
    const int id = q.value(0).toInt();
    q.finish();
    // From here on the output throws before it notes a printer name.
    failure = "printer offline";
    boxes.clear();
    // The answer is true although the printer failed; the failure shows in the message alone, with
    // the printer's own text on a new line after the window's words.
    EXPECT_TRUE(TIntegralChangeLogic::PrintExchange(id, {}, false));
    EXPECT_EQ(boxes.lastText(), u"打印积分兑换票据出错，请检查打印机是否正确！\nprinter offline"_s);
    // The one entry is the slip printed after the save.
    EXPECT_EQ(printers.size(), 1) << "nothing else reached a printer";
    TReportOutput::SetOutput({});
}

} // namespace integral_change_windows_test
