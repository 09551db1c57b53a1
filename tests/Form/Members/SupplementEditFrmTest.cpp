#include "Members/SupplementEditFrm.h"
#include "Members/ICardFrm.h"

#include "CashPro/CheckoutProCommit.h"

#include "Screenshot.h"
#include "SupplementTestKit.h"

#include "TestServer.h"

#include "DateTime.h"
#include "Exception.h"
#include "FakeKivPayService.h"
#include "FingerPrint.h"
#include "FormRegistry.h"
#include "ICCard.h"
#include "Kiv.CashBehavior.h"
#include "Kiv.Checkout.AfterCommit.h"
#include "Kiv.SupplementLogic.h"
#include "MemberFinger.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "ReportOutput.h"
#include "WindowServices.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"
#include "report/Report.h"
#include "routines/RoutinesFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <mutex>
#include <random>

using namespace Qt::StringLiterals;

namespace supplement_edit_form_test {

struct Column
{
    const char16_t* name;
    TFieldType type;
};

std::unique_ptr<TClientDataSet> table(std::initializer_list<Column> aColumns)
{
    auto ds = std::make_unique<TClientDataSet>();
    for (const Column& c : aColumns)
        ds->AddFieldDef(QString::fromUtf16(c.name), c.type, c.type == ftString ? 60 : 0);
    ds->CreateDataSet();
    return ds;
}

// The local recharge over the real application server (SQLite) with the demo chain: the
// station's shared lists built as the server holds them: card type "02" 银卡 (1000 for 1000,
// rebate 90) with two time-card items, "05" a fixed card type that was stopped, "06" 充赠卡
// that credits 1200 for 1000 in proportion with a least recharge of 500; the shops, the
// workers 1001 and 1002, the goods on sale and the coupon types.
class SupplementEditFrmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        savedSystem = gSystemParameter;
        savedShop = gShopWorkerQueueParameter;
        gSystemParameter = TSystemParameter{};
        gShopWorkerQueueParameter = TShopWorkerQueueParameter{};
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        TSupplementLogic::SetRebateQuestion([](const QString&) { return true; });
        TCheckoutAfterCommit::ForgetRuns();
        exec(u"UPDATE T_CLIENT SET F_SHOPID = '001', F_STATE = '正常', F_INTRODUCERID = NULL"_s);
        QSqlQuery g = store().exec(u"SELECT F_ID, F_NAME, F_PRICE FROM T_GOODS ORDER BY F_ID"_s);
        while (g.next() && goods.size() < 3)
            goods << std::pair{g.value(0).toString(), g.value(1).toString()};
        ASSERT_EQ(goods.size(), 3);
        lookups();
    }
    void TearDown() override
    {
        TCheckoutAfterCommit::WaitForDone();
        gSystemParameter = savedSystem;
        gShopWorkerQueueParameter = savedShop;
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    void exec(const QString& aSql, const QVariantList& aBinds = {}) { store().exec(aSql, aBinds); }
    Currency balance(const QString& aID)
    {
        QSqlQuery q = store().exec(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {aID});
        EXPECT_TRUE(q.next());
        return store().driver().readMoney(q.value(0)).value_or(Currency());
    }
    int count(const QString& aSql, const QVariantList& aBinds = {})
    {
        QSqlQuery q = store().exec(aSql, aBinds);
        return q.next() ? q.value(0).toInt() : -1;
    }

    void lookups()
    {
        cardTypes = table({{u"F_ID", ftString},
                           {u"F_NAME", ftString},
                           {u"F_PRICE", ftCurrency},
                           {u"F_CANCOSTMONEY", ftCurrency},
                           {u"F_GOODSREBATE", ftCurrency},
                           {u"F_SERVEREBATE", ftCurrency},
                           {u"F_DEDUCT", ftCurrency},
                           {u"F_CANCHANGEMONEY", ftInteger},
                           {u"F_ISFIXED", ftInteger},
                           {u"F_STATE", ftInteger},
                           {u"F_ISTIME", ftInteger},
                           {u"F_ISLEASTMONEY", ftInteger},
                           {u"F_LEASTMONEY", ftCurrency},
                           {u"F_ISCOPYMONEYWITHSCALE", ftInteger},
                           {u"F_FIRSTLIMITMONEY", ftCurrency},
                           {u"F_INTEGRALTYPE", ftInteger},
                           {u"F_INTEGRAL", ftCurrency},
                           {u"F_CREDITMONEY", ftCurrency},
                           {u"F_ISHUNDRED", ftInteger}});
        const auto type = [this](const QString& aID, const QString& aName, qint64 aPrice,
                                 qint64 aCredit, qint64 aRebate, int aFixed, int aState, int aLeast,
                                 int aScale) {
            cardTypes->AppendRecord(
                {OleVariant(aID), OleVariant(aName), OleVariant(Currency(aPrice)),
                 OleVariant(Currency(aCredit)), OleVariant(Currency(aRebate)),
                 OleVariant(Currency(aRebate)), OleVariant(Currency(10)), OleVariant(1),
                 OleVariant(aFixed), OleVariant(aState), OleVariant(0), OleVariant(aLeast ? 1 : 0),
                 OleVariant(Currency(aLeast)), OleVariant(aScale), OleVariant(Currency()),
                 OleVariant(0), OleVariant(Currency()), OleVariant(Currency()), OleVariant(0)});
        };
        type(u"01"_s, u"普通卡"_s, 0, 0, 100, 0, 0, 0, 0);
        type(u"02"_s, u"银卡"_s, 1000, 1000, 90, 0, 0, 0, 0);
        type(u"05"_s, u"停用卡"_s, 100, 100, 100, 1, 1, 0, 0);
        type(u"06"_s, u"充赠卡"_s, 1000, 1200, 100, 0, 0, 500, 1);
        timeItems = table({{u"F_CARDTYPEID", ftString},
                           {u"F_GOODSID", ftString},
                           {u"F_GOODSNAME", ftString},
                           {u"F_PRICE", ftCurrency},
                           {u"F_AMOUNT", ftCurrency},
                           {u"F_REMARK", ftString},
                           {u"F_AUTOID", ftString}});
        for (int i = 0; i < 2; ++i)
            timeItems->AppendRecord({OleVariant(u"02"_s), OleVariant(goods[i].first),
                                     OleVariant(goods[i].second), OleVariant(Currency(88)),
                                     OleVariant(Currency(5 + i)), OleVariant(QString()),
                                     OleVariant(QString::number(i + 1))});
        goodsList = table({{u"F_ID", ftString}, {u"F_NAME", ftString}, {u"F_PRICE", ftCurrency}});
        for (const auto& [id, name] : goods)
            goodsList->AppendRecord({OleVariant(id), OleVariant(name), OleVariant(Currency(98))});
        shops = table({{u"F_ID", ftString},
                       {u"F_CANVIP", ftInteger},
                       {u"F_CANREBATE", ftInteger},
                       {u"F_ALLOWRECHARGED", ftInteger}});
        shops->AppendRecord({OleVariant(u"001"_s), OleVariant(1), OleVariant(1), OleVariant(1)});
        shops->AppendRecord({OleVariant(u"002"_s), OleVariant(1), OleVariant(1), OleVariant(0)});
        ticketTypes = table({{u"F_ID", ftString}, {u"F_NAME", ftString}});
        ticketTypes->AppendRecord({OleVariant(u"01"_s), OleVariant(u"50元抵用券"_s)});
        workers = table({{u"F_ID", ftString}, {u"F_NAME", ftString}, {u"F_ARCHIVESID", ftString}});
        workers->AppendRecord(
            {OleVariant(u"1001"_s), OleVariant(u"小王"_s), OleVariant(u"001-0001"_s)});
        workers->AppendRecord(
            {OleVariant(u"1002"_s), OleVariant(u"小张"_s), OleVariant(u"001-0002"_s)});
    }

    std::unique_ptr<TSupplementLocalRecharge>
    road(std::function<bool(int)> aRights = {}, TSupplementLocalRecharge::TScheme aScheme = {},
         TSupplementLocalRecharge::TLocalReads aReads =
             TSupplementLocalRecharge::TLocalReads::Server(),
         int aMoneySaveCard = 0)
    {
        TSupplementOnlineRecharge::TSettings s;
        s.moneySaveCard = aMoneySaveCard;
        s.cardKey = u"卡密钥"_s;
        s.ownShop = u"001"_s;
        s.userID = u"admin"_s;
        s.hasRight = aRights ? aRights : [](int) { return true; };
        TSupplementLocalRecharge::TLookups l;
        l.CardTypes = cardTypes.get();
        l.TimeItems = timeItems.get();
        l.Goods = goodsList.get();
        l.Shops = shops.get();
        l.TicketTypes = ticketTypes.get();
        l.Workers = workers.get();
        return std::make_unique<TSupplementLocalRecharge>(std::move(aReads), s, aScheme, l);
    }
    // A number swiped in by the reader.
    static QString swipe(TSupplementLocalRecharge& r, const QString& aID)
    {
        return r.ExitCardNumber(aID, 1000, 1100);
    }

    TestServer server;
    TSystemParameter savedSystem;
    TShopWorkerQueueParameter savedShop;
    QList<std::pair<QString, QString>> goods;
    std::unique_ptr<TClientDataSet> cardTypes, timeItems, goodsList, shops, ticketTypes, workers;
};

} // namespace supplement_edit_form_test

using namespace supplement_edit_form_test;

// The member look-up's refusals, each on the member's own row: an introducer loaded beside
// him (recharge points) changes nothing.
TEST_F(SupplementEditFrmTest, TheLookUpRefusesByTheMembersOwnRow)
{
    exec(u"UPDATE T_CLIENT SET F_STATE = '停用' WHERE F_ID = 'A0000003'"_s);
    exec(u"UPDATE T_CLIENT SET F_INTRODUCERID = 'A0000003' WHERE F_ID = 'A0000002'"_s);
    exec(u"UPDATE T_CLIENT SET F_INTRODUCERID = 'A0000002' WHERE F_ID = 'A0000003'"_s);
    exec(u"UPDATE T_CLIENT SET F_CARDTYPEID = '05' WHERE F_ID = 'A0000004'"_s);
    exec(u"UPDATE T_CLIENT SET F_SHOPID = '002' WHERE F_ID IN ('A0000005', 'A0000006')"_s);
    const auto all = [](int) { return true; };
    const auto without = [](int aRight) { return [aRight](int r) { return r != aRight; }; };
    TSupplementLocalRecharge::TScheme points;
    points.IntegralSupplementMoney = Currency(100);
    const struct
    {
        const char* what;
        QString id;
        std::function<bool(int)> rights;
        bool typed;
        QString refusal;
    } cases[] = {
        {"unknown", u"NOSUCH99"_s, all, false, u"您输入的会员不存在，请检查！"_s},
        {"stopped member, introducer normal", u"A0000003"_s, all, false,
         u"该会员已停用，不能进行充值操作！"_s},
        {"normal member, introducer stopped", u"A0000002"_s, all, false, QString()},
        {"fixed card type stopped", u"A0000004"_s, all, false,
         u"您输入的会员卡类型已停用，不行进行充值！"_s},
        {"shop that stopped recharges", u"A0000005"_s, all, false,
         u"002店会员已暂停充值，不能进行充值操作！"_s},
        {"typed without right 152", u"A0000002"_s, without(152), true,
         u"对不起！你没有手工输入卡号的权限，请刷卡！"_s},
        {"typed with right 152", u"A0000002"_s, all, true, QString()},
    };
    for (const auto& c : cases) {
        auto r = road(c.rights, points);
        const QString got = c.typed ? r->ExitCardNumber(c.id, 1000, 9000) : swipe(*r, c.id);
        EXPECT_EQ(got, c.refusal) << c.what;
        EXPECT_EQ(r->HasMember(), c.refusal.isEmpty()) << c.what;
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(r->Member().id, c.id) << c.what;
        }
    }
    // The member of a shop that allows recharges but is another's needs right 110.
    shops->Edit();
    shops->FieldByName(u"F_ALLOWRECHARGED")->SetAsInteger(1);
    shops->Post();
    auto other = road(without(110));
    EXPECT_EQ(swipe(*other, u"A0000006"_s), u"对不起!您不能对002店的会员进行充值！"_s);
    EXPECT_EQ(road(without(153))->ExitCardNumber(u"A0000006"_s, 1000, 9000),
              u"对不起！你没有手工输入其它店卡号的权限，请刷卡！"_s);
}

// A slave consumption card: its master is asked for (the window asks the question).
TEST_F(SupplementEditFrmTest, ASlaveCardNamesItsMaster)
{
    auto reads = TSupplementLocalRecharge::TLocalReads::Server();
    const auto cards = [](int aRows) {
        TClientDataSet ds;
        ds.AddFieldDef(u"F_ID"_s, ftString, 20);
        ds.AddFieldDef(u"F_UniqueCode"_s, ftString, 20);
        ds.CreateDataSet();
        for (int i = 0; i < aRows; ++i)
            ds.AppendRecord({OleVariant(u"S%1"_s.arg(i)), OleVariant(u"U1"_s)});
        return ds.Data();
    };
    reads.ExpenseCardByID = [&](const QString&) { return cards(1); };
    reads.ExpenseCardsByUniqueCode = [&](const QString&) { return cards(2); };
    reads.MasterOfSlave = [](const QString&) { return u"A0000002"_s; };
    TSupplementLocalRecharge::TScheme pelm;
    pelm.UsePelmMode = true;
    EXPECT_EQ(road({}, pelm, reads)->MasterCardOf(u"S1"_s), u"A0000002"_s);
    EXPECT_EQ(road({}, {}, reads)->MasterCardOf(u"S1"_s), QString());
    EXPECT_EQ(TSupplementOnlineWindowLogic::SlaveCardQuestion(u"S1"_s),
              u"消费卡[S1] 是从卡,充值将会把金额充入主卡,确认要给主卡充值么？"_s);
}

// The amounts a card type proposes and the typed amounts the boxes refuse.
TEST_F(SupplementEditFrmTest, TheCardTypeProposesTheAmounts)
{
    auto r = road();
    ASSERT_EQ(swipe(*r, u"A0000001"_s), QString());
    r->ChooseCardType(u"06"_s);
    EXPECT_EQ(r->Money(), Currency(1000));
    EXPECT_EQ(r->Credited(), Currency(1200));
    r->LeavePaid(Currency(500));
    EXPECT_EQ(r->Credited(), Currency(600)) << "in proportion to the card type";
    r->SetArrears(u"300"_s);
    EXPECT_EQ(r->Frozen(), Currency(400)) << "600 credited less the 200 paid";
    r->SetArrears(u"0"_s);
    EXPECT_EQ(r->Frozen(), Currency());
    const struct
    {
        const char16_t* text;
        bool ok;
    } amounts[] = {{u"500", true},          {u"12.34", true},     {u"0", true},
                   {u"12.345", false},      {u"-1", false},       {u"abc", false},
                   {u"99999999.99", false}, {u"9999999.99", true}};
    for (const auto& a : amounts)
        EXPECT_EQ(TSupplementLocalRecharge::AmountRefusal(QString::fromUtf16(a.text)).isEmpty(),
                  a.ok)
            << QString::fromUtf16(a.text).toStdString();
}

// The card type's items show under it; an item added takes a temporary key, its own price
// and one use; a count must be positive; another card type shows its own.
TEST_F(SupplementEditFrmTest, TheTimeCardItemsFollowTheCardType)
{
    auto r = road();
    ASSERT_EQ(swipe(*r, u"A0000001"_s), QString());
    EXPECT_TRUE(r->TimeItems().isEmpty());
    r->ChooseCardType(u"02"_s);
    auto rows = r->TimeItems();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].amount, Currency(6));
    EXPECT_EQ(r->AddTimeItem(goods[2].first), QString());
    EXPECT_EQ(r->AddTimeItem(goods[0].first), QString());
    rows = r->TimeItems();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[2].autoID, u"-9999"_s);
    EXPECT_EQ(rows[3].autoID, u"-9998"_s);
    EXPECT_EQ(rows[2].price, Currency(98));
    EXPECT_EQ(rows[2].amount, Currency(1));
    EXPECT_EQ(r->SetTimeItemAmount(2, u"0"_s), u"请确认您输入的数据大于0!"_s);
    EXPECT_EQ(r->SetTimeItemAmount(2, u"-3"_s), u"请确认您输入的数据大于0!"_s);
    EXPECT_EQ(r->SetTimeItemAmount(2, u"x"_s), u"您输入的数据不合法,请检查!"_s);
    EXPECT_EQ(r->SetTimeItemAmount(2, u"3"_s), QString());
    EXPECT_EQ(r->TimeItems()[2].amount, Currency(3));
    EXPECT_FALSE(r->AddTimeItem(u"NOSUCH"_s).isEmpty());
    r->ChooseCardType(u"06"_s);
    EXPECT_TRUE(r->TimeItems().isEmpty());
    EXPECT_TRUE(r->PackageRows().isEmpty());
}

// The receiver of the package coupons: a member's number, or nobody (refused, not kept).
TEST_F(SupplementEditFrmTest, ThePresentCardNamesAMember)
{
    // The demo's package of card type 01, made its recharge package.
    exec(u"UPDATE T_PackageTicket SET F_TYPE = '充值' WHERE F_CARDTYPEID = '01'"_s);
    auto r = road();
    ASSERT_EQ(swipe(*r, u"A0000001"_s), QString());
    r->ChooseCardType(u"01"_s);
    ASSERT_EQ(r->PackageRows().size(), 1);
    EXPECT_EQ(r->PackageRows()[0].ticketTypeName, u"50元抵用券"_s);
    EXPECT_EQ(r->PackageRows()[0].amount, 5);
    auto found = r->LoadPresentCard(u"A0000002"_s);
    EXPECT_TRUE(found.refusal.isEmpty());
    EXPECT_EQ(r->PresentCardID(), u"A0000002"_s);
    found = r->LoadPresentCard(u"没有这个人"_s);
    EXPECT_EQ(found.refusal, u"您输入的会员不存在，请检查！"_s);
    EXPECT_EQ(r->PresentCardID(), QString());
}

// A paid pay-service order binds the window to its member until the recharge is stored; a
// save refused by the logic reloads the member with the order kept.
TEST_F(SupplementEditFrmTest, APaidOrderKeepsTheMemberAndTheGuard)
{
    auto r = road();
    ASSERT_EQ(swipe(*r, u"A0000002"_s), QString());
    r->LeavePaid(Currency(200));
    r->SetCredited(Currency(200));
    r->SetPayOrder(u"PO-1"_s, u"WECHAT"_s, Currency(200));
    EXPECT_EQ(swipe(*r, u"A0000001"_s), u"客人已经支付成功，必须保存数据!"_s);
    EXPECT_EQ(r->Member().id, u"A0000002"_s);
    EXPECT_EQ(swipe(*r, u"A0000002"_s), QString()) << "the same member again";
    EXPECT_EQ(r->PayOrderID(), u"PO-1"_s);
    // Shares of 60 without the rest: the logic refuses and the window starts again.
    ASSERT_EQ(r->SetSellerWorker(0, u"1001"_s), QString());
    r->SetSellerShare(0, u"60"_s);
    ASSERT_EQ(r->SetSellerWorker(1, u"1002"_s), QString());
    r->SetSellerShare(1, u"20"_s);
    const Currency before = balance(u"A0000002"_s);
    const auto out = r->Save({}, {});
    EXPECT_FALSE(out.saved);
    EXPECT_EQ(balance(u"A0000002"_s), before);
    EXPECT_EQ(r->PayOrderID(), u"PO-1"_s);
    EXPECT_EQ(r->Member().id, u"A0000002"_s);
    EXPECT_EQ(swipe(*r, u"A0000001"_s), u"客人已经支付成功，必须保存数据!"_s);
}

// Random recharges prepared on the road and saved through the logic: every member ends at his
// start plus what was credited, with one balance log row per recharge.
TEST_F(SupplementEditFrmTest, RandomRechargesKeepTheLedger)
{
    const QStringList members{u"A0000001"_s, u"A0000002"_s, u"A0000003"_s};
    QHash<QString, Currency> expected;
    for (const QString& m : members)
        expected[m] = balance(m);
    const int logsBefore = count(u"SELECT COUNT(*) FROM T_MONEYLOG"_s);
    std::mt19937 random(20261228);
    int saved = 0;
    for (int i = 0; i < 8; ++i) {
        const QString m = members[int(random() % members.size())];
        const Currency credit = Currency(int(random() % 900) + 100);
        auto r = road();
        ASSERT_EQ(swipe(*r, m), QString());
        r->LeavePaid(credit);
        r->SetCredited(credit);
        ASSERT_EQ(r->SetSellerWorker(0, u"1001"_s), QString());
        r->SetSellerShare(0, u"100"_s);
        const auto out = r->Save({}, {});
        ASSERT_TRUE(out.saved) << out.message.toStdString();
        expected[m] = expected[m] + credit;
        ++saved;
    }
    for (const QString& m : members)
        EXPECT_EQ(balance(m), expected[m]) << m.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG"_s), logsBefore + saved);
}

// The window: a member swiped in, the card type chosen with its items, the split over cash
// and the pay service, two sellers, an item added.
TEST_F(SupplementEditFrmTest, TheWindowShowsARechargeBeingEntered)
{
    RecordingMessageBox boxes;
    TSupplementEdiTForm w(road(), nullptr);
    w.SetAutoID(QString());
    w.SetClientID(u"A0000002"_s);
    w.resize(1366, 768);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QApplication::processEvents();
    ASSERT_TRUE(w.LocalRoad().HasMember()) << boxes.lastText().toStdString();
    EXPECT_EQ(w.windowTitle(), u"充值"_s);
    w.dblcCardType->setCurrentIndex(w.dblcCardType->findData(u"02"_s));
    w.dblcCardTypeClick();
    EXPECT_EQ(w.dbeMoney->text(), u"1000"_s);
    EXPECT_EQ(w.cxgrdSuppleEdit->rowCount(), 2);
    w.btnTimeItemInsertClick();
    QComboBox* goods = supplement_test_kit::timeGoodsBox(*w.cxgrdSuppleEdit);
    ASSERT_NE(goods, nullptr);
    supplement_test_kit::pickTimeGoods(*goods, 2);
    EXPECT_EQ(w.cxgrdSuppleEdit->rowCount(), 3);
    TPaymentParts parts;
    parts.cash = u"600"_s;
    parts.other = u"400"_s;
    parts.otherType = u"微信支付"_s;
    w.LocalRoad().SplitParts().AppendRecord({OleVariant(u"现金"_s), OleVariant(Currency(600))});
    w.LocalRoad().SplitParts().AppendRecord({OleVariant(u"微信支付"_s), OleVariant(Currency(400))});
    w.LocalRoad().SetSplit(parts, u"现金600微信支付400"_s);
    w.ShowRecharge();
    EXPECT_TRUE(w.edtMorePay->isVisible());
    w.dbeWokerID[0]->setText(u"1001"_s);
    w.dbeWorkerIDExit(0);
    w.dbeFactor[0]->setText(u"60"_s);
    w.dbeFactorExit(0);
    w.dbeWokerID[1]->setText(u"1002"_s);
    w.dbeWorkerIDExit(1);
    EXPECT_EQ(w.dbeFactor[1]->text(), u"40"_s);
    w.dbeMoney->setFocus();
    w.dbeMoney->selectAll();
    QApplication::processEvents();
    saveScreenshot(w, u"SupplementEditForm"_s);
    w.pgcMain->setCurrentIndex(1);
    QApplication::processEvents();
    saveScreenshot(w, u"SupplementEditForm-items"_s);
    EXPECT_EQ(QApplication::focusWidget() != nullptr, true);
    // A typed amount with three decimals is refused before any rule runs.
    w.pgcMain->setCurrentIndex(0);
    w.dbeMoney->setText(u"12.345"_s);
    emit w.dbeMoney->editingFinished();
    EXPECT_EQ(boxes.lastText(), u"您输入的数据不合法,请检查!"_s);
    EXPECT_EQ(w.LocalRoad().Money(), Currency(1000));
}

// A card type typed in hundreds turns the amount box's hundreds entry on: each digit adds a
// place to the hundreds, another key writes "0"; a card type without the rule takes the keys
// as typed.
TEST_F(SupplementEditFrmTest, ACardTypeInHundredsTypesTheAmountInHundreds)
{
    ASSERT_TRUE(cardTypes->Locate(u"F_ID"_s, OleVariant(u"02"_s)));
    cardTypes->Edit();
    cardTypes->FieldByName(u"F_ISHUNDRED"_s)->SetAsInteger(1);
    cardTypes->Post();
    RecordingMessageBox boxes;
    TSupplementEdiTForm w(road(), nullptr);
    w.SetAutoID(QString());
    w.SetClientID(u"A0000002"_s);
    w.resize(1366, 768);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(w.LocalRoad().HasMember()) << boxes.lastText().toStdString();
    const auto typeInto = [&](const QString& aCardType, const QString& aKeys) {
        w.dblcCardType->setCurrentIndex(w.dblcCardType->findData(aCardType));
        w.dblcCardTypeClick();
        w.dbeMoney->setFocus();
        w.dbeMoney->clear();
        QTest::keyClicks(w.dbeMoney, aKeys);
        return w.dbeMoney->text();
    };
    EXPECT_EQ(typeInto(u"02"_s, u"12"_s), u"1200"_s);
    QTest::keyClicks(w.dbeMoney, u"a"_s);
    EXPECT_EQ(w.dbeMoney->text(), u"0"_s);
    EXPECT_EQ(typeInto(u"06"_s, u"12"_s), u"12"_s);
}

// Every caller opens the window through the members gateway's recharge entry.
TEST_F(SupplementEditFrmTest, TheGatewayOpensTheWindow)
{
    TFormRegistry::Register(
        u"TSupplementEdiTForm"_s,
        [this](QWidget* aOwner) -> QWidget* { return new TSupplementEdiTForm(road(), aOwner); },
        &TSupplementEdiTForm::staticMetaObject);
    QString seen;
    QTimer::singleShot(0, [&seen] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TSupplementEdiTForm*>(w); f && f->isVisible()) {
                seen = f->dbeID->text();
                f->bbtnReturn->click();
            }
    });
    memberGateway().Recharge(nullptr, u"A0000002"_s);
    EXPECT_EQ(seen, u"A0000002"_s);
}

// The newer cashier's "充值" goes to the members gateway's recharge entry (the online one with
// the online member service).
TEST_F(SupplementEditFrmTest, TheNewerCashierUsesTheGatewaysRecharge)
{
    int local = 0;
    int online = 0;
    TMemberGateway windows;
    windows.Recharge = [&local](QWidget*, const QString&) { ++local; };
    windows.OnlineRecharge = [&online](QWidget*, const QString&) { ++online; };
    TScopedMemberGateway scoped(std::move(windows));
    EXPECT_TRUE(
        TCheckoutProExtras::OpenMemberWindow(TCheckoutProMemberWindow::Supplement, nullptr));
    gShopWorkerQueueParameter.EnableOnlineMemberService = true;
    EXPECT_TRUE(
        TCheckoutProExtras::OpenMemberWindow(TCheckoutProMemberWindow::Supplement, nullptr));
    EXPECT_EQ(local, 1);
    EXPECT_EQ(online, 1);
}

// The answer of the save is lost after the server committed; "保存" again sends the same
// recharge: one recharge, one balance log row, one set of package coupons (made by the server
// in the recharge's transaction for the member named for them), the steps after it once.
TEST_F(SupplementEditFrmTest, ALostAnswerNeverRechargesTwice)
{
    exec(u"UPDATE T_PackageTicket SET F_TYPE = '充值' WHERE F_CARDTYPEID = '01'"_s);
    const Currency before = balance(u"A0000001"_s);
    const int logs = count(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID = 'A0000001'"_s);
    auto r = road();
    ASSERT_EQ(swipe(*r, u"A0000001"_s), QString());
    r->ChooseCardType(u"01"_s);
    r->LeavePaid(Currency(300));
    r->SetCredited(Currency(300));
    ASSERT_TRUE(r->LoadPresentCard(u"A0000003"_s).refusal.isEmpty());
    ASSERT_EQ(r->SetSellerWorker(0, u"1001"_s), QString());
    r->SetSellerShare(0, u"100"_s);
    int sms = 0;
    int prints = 0;
    TSupplementOnlineRecharge::TAfterSteps after;
    after.Sms = [&sms](const TSupplementOnlineRecharge::TDone&) { ++sms; };
    after.Print = [&prints](const TSupplementOnlineRecharge::TDone&) { ++prints; };
    auto drops = server.dropAnswers(u"TSupplementRule.SaveByAllDelta"_s, 1);
    const auto lost = r->Save({}, after);
    EXPECT_FALSE(lost.saved);
    EXPECT_EQ(balance(u"A0000001"_s), before + Currency(300))
        << "stored before the answer was lost";
    const auto again = r->Save({}, after);
    EXPECT_TRUE(again.saved) << again.message.toStdString();
    EXPECT_EQ(balance(u"A0000001"_s), before + Currency(300));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SUPPLEMENT WHERE F_CLIENTID = 'A0000001'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID = 'A0000001'"_s), logs + 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TICKET WHERE F_CLIENTID = 'A0000003' AND F_TYPE = "
                    u"'01' AND F_STATE = 0 AND F_REMARK LIKE '充值套票%'"_s),
              5);
    TCheckoutAfterCommit::WaitForDone();
    QApplication::processEvents();
    EXPECT_EQ(sms, 1);
    EXPECT_EQ(prints, 1);

    // The stored recharge opened again: its amounts and seller shown, only the sellers, the
    // payment type and the kind open to change.
    const QString autoID = r->Supplement().FieldByName(u"F_AUTOID"_s)->AsString();
    TSupplementEdiTForm w(road(), nullptr);
    w.SetAutoID(autoID);
    w.resize(1366, 768);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.dbeMoney->text(), u"300"_s);
    EXPECT_EQ(w.lblName->text().isEmpty(), false);
    EXPECT_FALSE(w.dbeMoney->isEnabled());
    EXPECT_FALSE(w.dbeID->isEnabled());
    EXPECT_TRUE(w.pnlSellers->isEnabled());
    EXPECT_FALSE(w.bbtnPrint->isHidden());
    saveScreenshot(w, u"SupplementEditForm-saved"_s);
}

// "修改" of the recharge records reaches the recharge window through the members gateway by
// the recharge's text id: the stored recharge is shown, closed to new amounts.
TEST_F(SupplementEditFrmTest, TheRecordsOpenAStoredRechargeThroughTheGateway)
{
    auto r = road();
    ASSERT_EQ(swipe(*r, u"A0000001"_s), QString());
    r->ChooseCardType(u"01"_s);
    r->LeavePaid(Currency(300));
    r->SetCredited(Currency(300));
    ASSERT_EQ(r->SetSellerWorker(0, u"1001"_s), QString());
    r->SetSellerShare(0, u"100"_s);
    ASSERT_TRUE(r->Save({}, {}).saved);
    TCheckoutAfterCommit::WaitForDone();
    const QString id = r->Supplement().FieldByName(u"F_ID"_s)->AsString();
    ASSERT_FALSE(id.isEmpty());

    TScopedMemberGateway keep{TMemberGateway{}};
    TSupplementEdiTForm::InstallGateway();
    QString money;
    bool entryOpen = true;
    QTimer::singleShot(0, [&] {
        if (auto* f = qobject_cast<TSupplementEdiTForm*>(QApplication::activeModalWidget())) {
            money = f->dbeMoney->text();
            entryOpen = f->dbeMoney->isEnabled();
            f->bbtnReturn->click();
        }
    });
    ASSERT_TRUE(memberGateway().EditRecharge);
    memberGateway().EditRecharge(nullptr, id, u"现金"_s, false);
    EXPECT_EQ(money, u"300"_s);
    EXPECT_FALSE(entryOpen);
}

// Steps after the save that fail (the SMS hand-off down, no printer) leave the recharge
// stored and are told in one notice, after the steps ran on the recharge road.
TEST_F(SupplementEditFrmTest, FailedStepsAfterTheSaveAreToldOnce)
{
    const Currency before = balance(u"A0000002"_s);
    auto r = road();
    ASSERT_EQ(swipe(*r, u"A0000002"_s), QString());
    r->LeavePaid(Currency(100));
    r->SetCredited(Currency(100));
    TSupplementOnlineRecharge::TAfterSteps after;
    after.Sms = [](const TSupplementOnlineRecharge::TDone&) {
        throw Exception(u"短信服务不可用"_s);
    };
    after.Print = [](const TSupplementOnlineRecharge::TDone&) { throw Exception(u"没有打印机"_s); };
    RecordingMessageBox boxes;
    const auto out = r->Save({}, after);
    EXPECT_TRUE(out.saved) << out.message.toStdString();
    EXPECT_EQ(balance(u"A0000002"_s), before + Currency(100));
    TCheckoutAfterCommit::WaitForDone();
    QApplication::processEvents();
    ASSERT_EQ(boxes.shown().size(), 1) << "one notice";
    const QString notice = boxes.lastText();
    EXPECT_TRUE(notice.contains(u"短信服务不可用"_s)) << notice.toStdString();
    EXPECT_TRUE(notice.contains(u"没有打印机"_s)) << notice.toStdString();
    EXPECT_TRUE(notice.startsWith(u"充值已成功。处理【打印/短信】有错误"_s));
}

// A time to come and a recharge paid through WeChat are refused before the save, nothing
// stored.
TEST_F(SupplementEditFrmTest, TheSaveRefusesClosedDaysAndTimesToCome)
{
    const Currency before = balance(u"A0000002"_s);
    const auto entered = [this] {
        auto r = road();
        EXPECT_EQ(swipe(*r, u"A0000002"_s), QString());
        r->LeavePaid(Currency(100));
        r->SetCredited(Currency(100));
        return r;
    };
    {
        auto r = entered();
        r->Supplement().Edit();
        r->Supplement().FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now().addDays(1.0 / 24));
        r->Supplement().Post();
        EXPECT_EQ(r->Save({}, {}).message, u"充值时间不允许比当前时间更晚!"_s);
    }
    {
        auto r = entered();
        r->Supplement().Edit();
        r->Supplement().FieldByName(u"F_TRADENO")->SetAsString(u"WX123"_s);
        r->Supplement().Post();
        EXPECT_EQ(r->Save({}, {}).message, u"通过微信充值的金额不允许修改!"_s);
    }
    EXPECT_EQ(balance(u"A0000002"_s), before);
}

// A payment type the shop marks as needing authorisation asks for right 303 before anything
// is sent: refused, nothing is stored; granted, the recharge goes through.
TEST_F(SupplementEditFrmTest, AnAuthorisedPaymentTypeAsksForRight303First)
{
    const Currency before = balance(u"A0000002"_s);
    exec(u"UPDATE T_CHECKOUTTYPE SET F_IsNeedAuthorize = 1 WHERE F_NAME = '现金'"_s);
    // The station's list of checkout types, cash marked as the server's row is.
    QTemporaryDir folder;
    TSharedDataModules modules(folder.path());
    fillRows(modules.Base().cdsT_CHECKOUTTYPE,
             {{{u"F_NAME"_s, OleVariant(u"现金"_s)}, {u"F_IsNeedAuthorize"_s, OleVariant(1)}}});
    const QString rights = gPopedomValue;
    gPopedomValue[303 - 1] = u'5';
    QStringList asked;
    bool grant = false;
    TCashBehavior::SetTempAuthorization(
        [&](int aRight, const QString& aFrom, const QString& aSummary, bool) {
            asked << u"%1 %2 %3"_s.arg(aRight).arg(aFrom, aSummary);
            return grant;
        });
    for (const bool granted : {false, true}) {
        SCOPED_TRACE(granted);
        grant = granted;
        auto r = road();
        ASSERT_EQ(swipe(*r, u"A0000002"_s), QString());
        r->LeavePaid(Currency(100));
        r->SetCredited(Currency(100));
        ASSERT_EQ(r->Supplement().FieldByName(u"F_TYPE")->AsString(), u"现金"_s);
        r->Save({}, {});
        EXPECT_EQ(balance(u"A0000002"_s), granted ? before + Currency(100) : before);
    }
    TCashBehavior::SetTempAuthorization({});
    gPopedomValue = rights;
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.first(), u"303 充值 支付方式[现金]操作员[admin]"_s);
}

// Balances kept on IC cards too (card mode 1): the server stores the recharge and stays the
// ledger; the card is written after the commit from the server's balance, never the other way;
// a card that takes no write leaves the recharge stored and says so.
TEST_F(SupplementEditFrmTest, TheCardFollowsTheServer)
{
    gSystemParameter.IsMoneySaveCard = 1;
    const Currency before = balance(u"A0000001"_s);
    auto card = std::make_shared<FakeICCardReader>();
    card->key = u"卡密钥"_s;
    // The card claims far more than the server holds.
    card->data = QStringList{u"A0000001"_s, u"王芳"_s, u"pw"_s, u"100"_s, u"100"_s,
                             u"100"_s,      u"9999"_s, u""_s,   u"001"_s, u"0"_s}
                     .join(u'\r');
    SetICCardReader(card);
    const auto recharge = [this](Currency aMoney) {
        auto r = road({}, {}, TSupplementLocalRecharge::TLocalReads::Server(), 1);
        EXPECT_EQ(r->ReadCard(), QString());
        EXPECT_EQ(r->ExitCardNumber(u"A0000001"_s, 0, 9000), QString()) << "read from the card";
        r->LeavePaid(aMoney);
        r->SetCredited(aMoney);
        return r->Save({}, r->StationSteps(false, 1));
    };
    const auto first = recharge(Currency(200));
    ASSERT_TRUE(first.saved) << first.message.toStdString();
    {
        // The reader's window shows the card's serial, never its data or the key.
        card->serial = u"0A1B2C3D"_s;
        card->kind = FakeICCardReader::Kind::M1;
        TICardForm reader;
        reader.resize(1366, 768);
        reader.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&reader));
        reader.btnTestClick();
        EXPECT_EQ(reader.edtSerial->text(), u"0A1B2C3D"_s);
        for (QLineEdit* e : reader.findChildren<QLineEdit*>())
            EXPECT_FALSE(e->text().contains(u"9999"_s) || e->text().contains(u"卡密钥"_s));
        saveScreenshot(reader, u"ICCardForm"_s);
        card->kind = FakeICCardReader::Kind::IC;
    }
    EXPECT_TRUE(first.afterErrors.isEmpty()) << first.afterErrors.toStdString();
    EXPECT_EQ(balance(u"A0000001"_s), before + Currency(200));
    EXPECT_EQ(card->data.split(u'\r').value(6), (before + Currency(200)).toString());
    card->refusesWrites = true;
    const auto second = recharge(Currency(100));
    SetICCardReader(nullptr);
    EXPECT_TRUE(second.saved) << second.message.toStdString();
    EXPECT_EQ(balance(u"A0000001"_s), before + Currency(300));
    EXPECT_TRUE(second.afterErrors.contains(u"写储值卡错误,请检查IC卡设置"_s))
        << second.afterErrors.toStdString();
}

// "读IC卡F12" as the card mode says: the card's items (an older 10-item card completed), a
// card that holds only the number made from the member record once the cashier confirms the
// balance, the plain number of mode 2, and the refusals; nothing else is read into the
// recharge.
TEST_F(SupplementEditFrmTest, TheCardReadFollowsTheCardMode)
{
    auto card = std::make_shared<FakeICCardReader>();
    SetICCardReader(card);
    const QString tenItems = QStringList{u"A0000001"_s, u"王芳"_s, u""_s, u"100"_s, u"100"_s,
                                         u"100"_s,      u"300"_s,  u""_s, u"001"_s, u"0"_s}
                                 .join(u'\r');
    struct Case
    {
        const char* what;
        int mode;
        const char16_t* data;  // the enciphered area
        const char16_t* plain; // the plain area (null: the enciphered one)
        bool keyFits;
        int saveData;
        int confirm; // -1: no question expected
        const char16_t* refusal;
        const char16_t* member; // F_CLIENTID afterwards
        int items;
    };
    const QString ten = tenItems;
    const std::u16string tenText = ten.toStdU16String();
    for (const Case& c : {
             Case{"ten items", 1, tenText.c_str(), nullptr, true, 0, -1, u"", u"A0000001", 19},
             Case{"number only, confirmed", 3, u"A0000002", u"A0000002", true, 2, 1, u"",
                  u"A0000002", 19},
             Case{"number only, declined", 3, u"A0000002", u"A0000002", true, 2, 0, u"", u"", 0},
             Case{"number of nobody", 1, u"Z9", u"Z9", true, 2, -1, u"会员不存在,请检查!", u"", 0},
             Case{"no read", 1, tenText.c_str(), nullptr, false, 0, -1, u"读卡错误,请检查!", u"",
                  0},
             Case{"garbled", 1, u"A0000001\r王芳\r\r100", nullptr, true, 0, -1,
                  u"卡内数据格式错误,请检查!", u"", 0},
             Case{"plain number", 2, u"", u"A0000002", true, 0, -1, u"", u"A0000002", 1},
         }) {
        SCOPED_TRACE(c.what);
        card->data = QString::fromUtf16(c.data);
        card->plain = c.plain ? QString::fromUtf16(c.plain) : QString();
        card->key = c.keyFits ? u"卡密钥"_s : u"别的密钥"_s;
        auto r = road({}, {}, TSupplementLocalRecharge::TLocalReads::Server(), c.mode);
        // The fake knows one key: the old one is that key too, so that a short card reads.
        r->OldCardKey = u"卡密钥"_s;
        r->SaveDataToICCard = c.saveData;
        QStringList asked;
        bool showReader = false;
        const QString refusal = r->ReadMemberCard(
            [&](const QString& aQuestion) {
                asked << aQuestion;
                return c.confirm == 1;
            },
            showReader);
        EXPECT_EQ(refusal, QString::fromUtf16(c.refusal));
        EXPECT_EQ(showReader, !c.keyFits);
        EXPECT_EQ(asked.size(), c.confirm >= 0 ? 1 : 0);
        if (!asked.isEmpty()) {
            EXPECT_TRUE(asked.first().startsWith(u"此卡号[A0000002]在电脑中保存的余额为["_s +
                                                 balance(u"A0000002"_s).toString() + u"]"_s))
                << asked.first().toStdString();
        }
        EXPECT_EQ(r->CardLines().size(), c.items);
        const TField* id = r->Supplement().FindField(u"F_CLIENTID"_s);
        EXPECT_EQ(id && !id->IsNull() ? id->AsString() : QString(), QString::fromUtf16(c.member));
    }
    SetICCardReader(nullptr);
}

// A card that took no write after a stored recharge is marked on the station; its next read
// writes it from the server's balance and clears the mark, and a card that still disagrees
// goes through the one mismatch question: "返回" closes the window, nothing recharged.
TEST_F(SupplementEditFrmTest, AMarkedCardIsRewrittenAtItsNextRead)
{
    gSystemParameter.IsMoneySaveCard = 1;
    QTemporaryDir folder;
    TSupplementLocalRecharge::CardRewriteFile() = folder.filePath(u"CardRewrite.ini"_s);
    const Currency server = balance(u"A0000001"_s);
    auto card = std::make_shared<FakeICCardReader>();
    card->key = u"卡密钥"_s;
    const auto cardSays = [&card](const QString& aBalance) {
        card->data = QStringList{u"A0000001"_s, u"王芳"_s, u"pw"_s, u"100"_s, u"100"_s,
                                 u"100"_s,      aBalance,  u""_s,   u"001"_s, u"0"_s}
                         .join(u'\r');
    };
    cardSays(u"9999"_s);
    SetICCardReader(card);
    const auto read = [this] {
        auto r = road({}, {}, TSupplementLocalRecharge::TLocalReads::Server(), 1);
        EXPECT_EQ(r->ReadCard(), QString());
        EXPECT_EQ(r->ExitCardNumber(u"A0000001"_s, 0, 9000), QString());
        return r;
    };
    {
        TSupplementLocalRecharge::MarkCardRewrite(u"A0000001"_s, true);
        auto r = read();
        QString message;
        RecordingMessageBox boxes;
        EXPECT_EQ(r->SyncReadCard(message), IDNO);
        EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        EXPECT_TRUE(boxes.shown().isEmpty()) << "the rewritten card agrees: nothing to ask";
        EXPECT_EQ(card->data.split(u'\r').value(6), server.toString());
        EXPECT_EQ(card->data.split(u'\r').size(), 19);
        EXPECT_EQ(card->data.split(u'\r').value(2), u"pw"_s) << "the card's password stays";
        EXPECT_FALSE(TSupplementLocalRecharge::CardRewriteMarked(u"A0000001"_s));
    }
    {
        // The write fails again: the mark stays and the cashier is told.
        TSupplementLocalRecharge::MarkCardRewrite(u"A0000001"_s, true);
        cardSays(u"9999"_s);
        card->refusesWrites = true;
        auto r = read();
        QString message;
        RecordingMessageBox boxes;
        boxes.answerNext(IDCANCEL);
        r->SyncReadCard(message);
        EXPECT_EQ(message, u"写储值卡错误,请检查IC卡设置"_s);
        EXPECT_TRUE(TSupplementLocalRecharge::CardRewriteMarked(u"A0000001"_s));
        card->refusesWrites = false;
        TSupplementLocalRecharge::MarkCardRewrite(u"A0000001"_s, false);
    }
    {
        // Unmarked and disagreeing, through the window: "返回" closes it unsaved.
        RecordingMessageBox boxes;
        boxes.answerNext(IDCANCEL);
        TSupplementEdiTForm w(road({}, {}, TSupplementLocalRecharge::TLocalReads::Server(), 1),
                              nullptr);
        w.SetAutoID(QString());
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_FALSE(w.dbeID->isEnabled()) << "the member comes from his card";
        w.ReadICCard();
        ASSERT_FALSE(boxes.shown().isEmpty());
        EXPECT_EQ(boxes.shown().first().caption, u"岚朔软件提示: 电脑系统中和卡上的余额不符"_s);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), int(QDialog::Rejected));
    }
    SetICCardReader(nullptr);
    TSupplementLocalRecharge::CardRewriteFile().clear();
    EXPECT_EQ(balance(u"A0000001"_s), server);
}

// The detail of the member's messages: each time-card item with what the member holds after
// the save (the item's own count when he holds none), each package coupon with the sum he
// holds of its type; one type's count never touches another's.
TEST(SupplementRechargeDetail, ItemsAndCouponsWithWhatIsLeft)
{
    TSupplementLocalRecharge::TTimeItem foot;
    foot.goodsID = u"G1"_s;
    foot.goodsName = u"足浴"_s;
    foot.amount = Currency(5);
    TSupplementLocalRecharge::TTimeItem back = foot;
    back.goodsID = u"G2"_s;
    back.goodsName = u"推背"_s;
    back.amount = Currency(2);
    auto holdings = table({{u"F_GOODSID", ftString}, {u"F_AMOUNT", ftCurrency}});
    holdings->AppendRecord({OleVariant(u"G1"_s), OleVariant(Currency(8))});
    auto tickets =
        table({{u"F_TYPEID", ftString}, {u"F_TYPENAME", ftString}, {u"F_SUMAMOUNT", ftInteger}});
    tickets->AppendRecord({OleVariant(u"01"_s), OleVariant(u"50元券"_s), OleVariant(3)});
    tickets->AppendRecord({OleVariant(u"01"_s), OleVariant(u"50元券"_s), OleVariant(2)});
    const QList<TSupplementLocalRecharge::TPackageRow> package{{u"01"_s, u"旧名"_s, 2},
                                                               {u"02"_s, QString(), 1}};
    const QHash<QString, QString> names{{u"02"_s, u"茶饮券"_s}};
    struct Case
    {
        const char* what;
        bool items, coupons;
        const char16_t* sms;
    };
    for (const Case& c :
         {Case{"both", true, true,
               u"<次卡>[足浴]充值5次剩8次,[推背]充值2次剩2次,<套票>[50元券]充值2张剩5张,"
               u"[茶饮券]充值1张剩1张,"},
          Case{"items only", true, false, u"<次卡>[足浴]充值5次剩8次,[推背]充值2次剩2次,"},
          Case{"nothing", false, false, u""}}) {
        SCOPED_TRACE(c.what);
        const auto d = TSupplementLocalRecharge::BuildRechargeDetail(
            c.items ? QList{foot, back} : QList<TSupplementLocalRecharge::TTimeItem>{},
            holdings->Data(), c.coupons ? package : QList<TSupplementLocalRecharge::TPackageRow>{},
            tickets->Data(), names);
        EXPECT_EQ(d.sms, QString::fromUtf16(c.sms));
        QString weChat = QString::fromUtf16(c.sms);
        weChat.replace(u"<次卡>"_s, u"<次卡>\\n"_s).replace(u"<套票>"_s, u"<套票>\\n"_s);
        weChat.replace(u","_s, u"\\n"_s);
        EXPECT_EQ(d.weChat, weChat);
    }
}

// The recharge notice: the platform user before the open id, none without either; the
// texts' "\n" reach the member as line breaks.
TEST(SupplementRechargeDetail, TheWeChatNotice)
{
    TSupplementLocalRecharge::TWeChatNotice n;
    n.openID = u"null"_s;
    EXPECT_TRUE(TSupplementLocalRecharge::WeChatNoticeJson(n).isEmpty());
    n.openID = u"oid-1"_s;
    n.dateTime = u"2026-12-28 10:00:00"_s;
    n.supplementID = u"001-S9"_s;
    n.cardTypeName = u"银卡"_s;
    n.clientID = u"A0000001"_s;
    n.supplementType = u"续充"_s;
    n.credited = Currency(300);
    n.balance = Currency(800);
    n.detail = u"<次卡>\\n[足浴]充值5次剩8次\\n"_s;
    n.shopName = u"总店"_s;
    n.shopPhone = u"0571-1"_s;
    const QJsonObject o =
        QJsonDocument::fromJson(TSupplementLocalRecharge::WeChatNoticeJson(n).toUtf8()).object();
    EXPECT_EQ(o.value(u"userOpenId"_s).toString(), u"oid-1"_s);
    EXPECT_FALSE(o.contains(u"kivUserId"_s));
    EXPECT_EQ(o.value(u"title"_s).toString(),
              u"您好，您已成功进行会员卡充值。\n充值时间:2026-12-28 10:00:00\n充值单号:001-S9\n"
              u"卡类型:银卡"_s);
    EXPECT_EQ(o.value(u"amount"_s).toString(), u"续充  300元"_s);
    EXPECT_EQ(o.value(u"remark"_s).toString(),
              u"账户余额 : 800元\n[充值明细]\n<次卡>\n[足浴]充值5次剩8次\n\n[总店 电话:0571-1]\n"
              u"[技术支持:岚朔软件]"_s);
    n.kivUserID = u"U7"_s;
    const QJsonObject byUser =
        QJsonDocument::fromJson(TSupplementLocalRecharge::WeChatNoticeJson(n).toUtf8()).object();
    EXPECT_EQ(byUser.value(u"kivUserId"_s).toString(), u"U7"_s);
    EXPECT_FALSE(byUser.contains(u"userOpenId"_s));
}

// The station's steps after a stored recharge, on the recharge road once: the receipt and the
// visual card printed from the stored rows on their templates with the copies asked, the
// coupon gift by the member code scanned, the door program started, the WeChat notice kept
// in the push table; a lost answer and the retry run them once.
TEST_F(SupplementEditFrmTest, TheStationStepsRunOnceAfterTheSave)
{
    QTemporaryDir folder;
    QFile door(folder.filePath(u"OpenDoor"_s));
    ASSERT_TRUE(door.open(QIODevice::WriteOnly));
    door.write("#!/bin/sh\n");
    door.close();
    door.setPermissions(door.permissions() | QFile::ExeOwner);
    QDir(folder.path()).mkdir(u"Report"_s);
    for (const QString& f : QDir(QStringLiteral(KIV_RECEIVE_REPORT_DIR)).entryList(QDir::Files))
        QFile::copy(QDir(QStringLiteral(KIV_RECEIVE_REPORT_DIR)).filePath(f),
                    folder.filePath(u"Report/"_s + f));
    windowServices().programFolder = [&folder] { return folder.path(); };
    std::mutex mutex;
    QStringList started, gifts;
    QList<std::pair<QString, int>> printed;
    const auto starter = TSupplementLocalRecharge::ProgramStarter();
    TSupplementLocalRecharge::ProgramStarter() = [&](const QString& aProgram) {
        std::lock_guard lock(mutex);
        started << aProgram;
        return true;
    };
    const TSupplementLocalRecharge::TCouponGift gift = TSupplementLocalRecharge::CouponGift();
    TSupplementLocalRecharge::CouponGift().ByCode = [&](const QString& aCode, const QString& aID) {
        std::lock_guard lock(mutex);
        gifts << aCode + u" "_s + aID;
        return true;
    };
    TReportOutput::SetOutput([&](TReport& aReport, const TReportJob& aJob) {
        if (!aReport.IsPrepared())
            aReport.PrepareReport();
        printed << std::pair{aReport.Prepared().dump(), aJob.copies};
        return true;
    });
    gShopWorkerQueueParameter.EnableSlashCodePresent = true;
    gShopWorkerQueueParameter.IsPushWeChatByTable = true;
    gShopWorkerQueueParameter.IsUseViewCard = true;
    exec(u"UPDATE T_CLIENT SET F_OPENID = 'oid-7' WHERE F_ID = 'A0000002'"_s);
    const int pushes = count(u"SELECT COUNT(*) FROM T_WECHATPUSHLOG"_s);

    auto r = road();
    ASSERT_EQ(swipe(*r, u"A0000002"_s), QString());
    r->LeavePaid(Currency(120));
    r->SetCredited(Currency(120));
    r->ShoppingCodeJson = u"{\"code\":\"SC1\"}"_s;
    r->PrintViewCard = true;
    auto drops = server.dropAnswers(u"TSupplementRule.SaveByAllDelta"_s, 1);
    EXPECT_FALSE(r->Save({}, r->StationSteps(true, 2)).saved);
    const auto out = r->Save({}, r->StationSteps(true, 2));
    ASSERT_TRUE(out.saved) << out.message.toStdString();
    ASSERT_TRUE(TCheckoutAfterCommit::WaitForDone(10000));
    QApplication::processEvents();
    const QString id = r->Supplement().FieldByName(u"F_ID"_s)->AsString();
    TSupplementLocalRecharge::ProgramStarter() = starter;
    TSupplementLocalRecharge::CouponGift() = gift;
    TReportOutput::SetOutput({});
    windowServices().programFolder = {};

    EXPECT_EQ(gifts, QStringList{u"{\"code\":\"SC1\"} "_s + id});
    EXPECT_EQ(started, QStringList{QFileInfo(door).absoluteFilePath()});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_WECHATPUSHLOG"_s), pushes + 1);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed[0].first.contains(u"会员充值单"_s));
    EXPECT_TRUE(printed[0].first.contains(u"120.00"_s));
    EXPECT_EQ(printed[0].second, 2);
    EXPECT_TRUE(printed[1].first.contains(u"可视卡充值单"_s));
    EXPECT_EQ(printed[1].second, 1);
}

// A window opened for nobody finds the member by finger while it is open; a finger once a
// number is in the box changes nothing, and closing the window ends the search.
TEST_F(SupplementEditFrmTest, AFingerFindsTheMemberOfAWindowOpenedForNobody)
{
    supplement_test_kit::FingerReader reader(
        {{u"A0000002"_s, u"tplB"_s}, {u"A0000003"_s, u"tplC"_s}});
    FakeFingerPrintIdentifier*& engine = reader.engine;
    const bool& ended = reader.ended;
    {
        TSupplementEdiTForm w(road(), nullptr);
        w.SetAutoID(QString());
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_NE(engine, nullptr);
        ASSERT_TRUE(engine->Running());
        engine->capture(u"tplB"_s);
        EXPECT_EQ(w.dbeID->text(), u"A0000002"_s);
        EXPECT_TRUE(w.LocalRoad().HasMember());
        EXPECT_EQ(w.LocalRoad().Member().id, u"A0000002"_s);
        engine->capture(u"tplC"_s);
        EXPECT_EQ(w.LocalRoad().Member().id, u"A0000002"_s) << "the box held a number";
        w.bbtnReturn->click();
        EXPECT_TRUE(ended) << "closing ends the search";
    }
    {
        // Opened for a member: no search.
        engine = nullptr;
        TSupplementEdiTForm w(road(), nullptr);
        w.SetAutoID(QString());
        w.SetClientID(u"A0000001"_s);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_EQ(engine, nullptr);
    }
}

// The guest pays by his pay code: a refused code takes nothing and stores nothing; a paid one
// is stored once as the scan-to-pay record, binds the window until the recharge is stored,
// and the record is tied to the recharge after the commit.
TEST_F(SupplementEditFrmTest, TheGuestPaysByCodeAndTheRecordFollowsTheRecharge)
{
    FakeKivPayService service(u"终端密钥"_s);
    RecordingMessageBox boxes;
    TSupplementEdiTForm w(road(), nullptr);
    w.SetScanPay(std::make_unique<TSupplementScanPay>(
        std::make_unique<TKivPayRule>(u"T001"_s, u"终端密钥"_s, service.base())));
    w.SetAutoID(QString());
    w.SetClientID(u"A0000002"_s);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(w.LocalRoad().HasMember());
    EXPECT_FALSE(w.btnScanPay->isHidden());
    w.LocalRoad().LeavePaid(Currency(200));
    w.LocalRoad().SetCredited(Currency(200));
    const QString records = u"SELECT COUNT(*) FROM T_MICROPAY WHERE F_STATE = '支付成功'"_s;
    const int before = count(records);

    service.next = u"refused"_s;
    w.ScanToPay(u"134500000001"_s);
    EXPECT_TRUE(w.LocalRoad().PayOrderID().isEmpty());
    EXPECT_TRUE(boxes.lastText().startsWith(u"收款失败"_s)) << boxes.lastText().toStdString();
    EXPECT_EQ(count(records), before);

    service.next = u"paid"_s;
    w.ScanToPay(u"134500000002"_s);
    const QString pay = w.LocalRoad().PayOrderID();
    ASSERT_FALSE(pay.isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(count(records), before + 1);
    ASSERT_EQ(service.orders.size(), 2);
    EXPECT_NE(service.orders[0].requestId, service.orders[1].requestId)
        << "a refused code takes a new request id";
    EXPECT_FALSE(w.dbeMoney->isEnabled());
    EXPECT_EQ(w.LocalRoad().Supplement().FieldByName(u"F_TYPE"_s)->AsString(), u"微信支付"_s);

    // Paid: the window is not left unsaved.
    w.bbtnReturn->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(boxes.lastText(), u"客人已经支付成功，必须保存数据!"_s);

    const auto out = w.LocalRoad().Save({}, {});
    ASSERT_TRUE(out.saved) << out.message.toStdString();
    ASSERT_TRUE(TCheckoutAfterCommit::WaitForDone(10000));
    const QString id = w.LocalRoad().Supplement().FieldByName(u"F_ID"_s)->AsString();
    EXPECT_EQ(
        count(u"SELECT COUNT(*) FROM T_MICROPAY WHERE F_ID = ? AND F_SUPPLENTID = ?"_s, {pay, id}),
        1);
    EXPECT_EQ(
        count(u"SELECT COUNT(*) FROM T_SUPPLEMENT WHERE F_ID = ? AND F_TYPE = '微信支付'"_s, {id}),
        1);
    w.IsPushOK = true;
}

// Random recharges in every card mode, some answers lost and some card writes refused: the
// member ends at his start plus what was credited with one log row each, a card that took
// no write is marked and rewritten at its next read, and in the end it holds the server's
// balance.
TEST_F(SupplementEditFrmTest, RandomRechargesInEveryCardModeKeepTheLedgerAndTheCard)
{
    QTemporaryDir folder;
    TSupplementLocalRecharge::CardRewriteFile() = folder.filePath(u"CardRewrite.ini"_s);
    const QString m = u"A0000001"_s;
    Currency expected = balance(m);
    const QString logRows = u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID = 'A0000001'"_s;
    const int logs = count(logRows);
    auto card = std::make_shared<FakeICCardReader>();
    card->key = u"卡密钥"_s;
    card->data = QStringList{m,        u"王芳"_s,           u"pw"_s, u"100"_s, u"100"_s,
                             u"100"_s, expected.toString(), u""_s,   u"001"_s, u"0"_s}
                     .join(u'\r');
    SetICCardReader(card);
    std::mt19937 random(20261228);
    int saved = 0;
    for (int i = 0; i < 12; ++i) {
        const int mode = int(random() % 4);
        const bool lose = random() % 3 == 0;
        card->refusesWrites = random() % 4 == 0;
        SCOPED_TRACE(i);
        gSystemParameter.IsMoneySaveCard = mode;
        auto r = road({}, {}, TSupplementLocalRecharge::TLocalReads::Server(), mode);
        if (mode == 1 || mode == 3) {
            ASSERT_EQ(r->ReadCard(), QString());
        }
        ASSERT_EQ(r->ExitCardNumber(m, 0, 9000), QString());
        if ((mode == 1 || mode == 3) && TSupplementLocalRecharge::CardRewriteMarked(m)) {
            QString message;
            r->SyncReadCard(message);
            EXPECT_EQ(message.isEmpty(), !card->refusesWrites);
        }
        const Currency credit(int(random() % 400) + 100);
        r->LeavePaid(credit);
        r->SetCredited(credit);
        auto drops = server.dropAnswers(u"TSupplementRule.SaveByAllDelta"_s, lose ? 1 : 0);
        auto out = r->Save({}, r->StationSteps(false, 1));
        if (!out.saved)
            out = r->Save({}, r->StationSteps(false, 1));
        ASSERT_TRUE(out.saved) << out.message.toStdString();
        const bool wrote = (mode == 1 || mode == 3) && !card->refusesWrites;
        if ((mode == 1 || mode == 3) && card->refusesWrites) {
            EXPECT_TRUE(out.afterErrors.contains(u"写储值卡错误,请检查IC卡设置"_s));
            EXPECT_TRUE(TSupplementLocalRecharge::CardRewriteMarked(m));
        }
        expected = expected + credit;
        ++saved;
        if (wrote) {
            EXPECT_EQ(card->data.split(u'\r').value(6), expected.toString());
        }
    }
    TCheckoutAfterCommit::WaitForDone();
    EXPECT_EQ(balance(m), expected);
    EXPECT_EQ(count(logRows), logs + saved);
    // Read once more: a marked card is written from the server, an unmarked one already is.
    gSystemParameter.IsMoneySaveCard = 1;
    card->refusesWrites = false;
    auto r = road({}, {}, TSupplementLocalRecharge::TLocalReads::Server(), 1);
    ASSERT_EQ(r->ReadCard(), QString());
    ASSERT_EQ(r->ExitCardNumber(m, 0, 9000), QString());
    if (TSupplementLocalRecharge::CardRewriteMarked(m)) {
        QString message;
        r->SyncReadCard(message);
    }
    EXPECT_EQ(card->data.split(u'\r').value(6), balance(m).toString());
    EXPECT_FALSE(TSupplementLocalRecharge::CardRewriteMarked(m));
    SetICCardReader(nullptr);
    TSupplementLocalRecharge::CardRewriteFile().clear();
}

// The checkout's silent top-up asks nothing and sends no message; it is stored as "补充".
TEST_F(SupplementEditFrmTest, ASilentTopUpAsksNothing)
{
    RecordingMessageBox boxes;
    const Currency before = balance(u"A0000002"_s);
    TSupplementEdiTForm w(road(), nullptr);
    w.setProperty("IsTmpAddSupplement", true);
    w.SetAutoID(QString());
    w.SetClientID(u"A0000002"_s);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();
    ASSERT_TRUE(w.LocalRoad().HasMember()) << boxes.lastText().toStdString();
    w.LocalRoad().LeavePaid(Currency(50));
    w.LocalRoad().SetCredited(Currency(50));
    w.cbAutoPrint->setChecked(false);
    w.bbtnSaveClick();
    EXPECT_EQ(w.result(), QDialog::Accepted) << boxes.lastText().toStdString();
    TCheckoutAfterCommit::WaitForDone();
    QApplication::processEvents();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(balance(u"A0000002"_s), before + Currency(50));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SUPPLEMENT WHERE F_CLIENTID = 'A0000002' AND "
                    u"F_SUPPLEMENTTYPE = '补充'"_s),
              1);
}

// "退卡返现": the member's balance paid back at his actual rebate, stored negative with its
// balance log row; more than the card holds is refused.
TEST_F(SupplementEditFrmTest, TheRefundPaysTheBalanceBack)
{
    RecordingMessageBox boxes;
    boxes.answerNext(IDYES);
    const Currency before = balance(u"A0000002"_s);
    ASSERT_FALSE(before.isZero());
    TSupplementEdiTForm w(road(), nullptr);
    w.SetSupplementTypeText(u"TSTDiscount"_s);
    w.SetAutoID(QString());
    w.SetClientID(u"A0000002"_s);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();
    ASSERT_TRUE(w.LocalRoad().HasMember()) << boxes.lastText().toStdString();
    EXPECT_EQ(w.windowTitle(), u"退卡返现"_s);
    EXPECT_EQ(w.LocalRoad().Credited(), -before);
    EXPECT_EQ(w.LocalRoad().Money(), -(before * 90 / 100)) << "at his rebate of 90";
    w.LocalRoad().Supplement().Edit();
    w.LocalRoad().Supplement().FieldByName(u"F_MONEY"_s)->SetAsCurrency(-(before + Currency(1)));
    w.LocalRoad().Supplement().Post();
    EXPECT_EQ(w.LocalRoad().RefundRefusal(), u"退现金额不能大于余额！"_s);
    w.LocalRoad().Supplement().Edit();
    w.LocalRoad().Supplement().FieldByName(u"F_MONEY"_s)->SetAsCurrency(-(before * 90 / 100));
    w.LocalRoad().Supplement().Post();
    // The refund's own receipt, every field it prints filled from the stored refund.
    QStringList pages;
    {
        supplement_test_kit::PrintedPages printed;
        w.cbAutoPrint->setChecked(true);
        w.bbtnSaveClick();
        pages = printed.pages;
    }
    EXPECT_EQ(w.result(), QDialog::Accepted) << boxes.lastText().toStdString();
    ASSERT_EQ(pages.size(), 1) << boxes.lastText().toStdString();
    const QString when = w.LocalRoad()
                             .Supplement()
                             .FieldByName(u"F_DATETIME"_s)
                             ->AsDateTime()
                             .toDateTime()
                             .toString(u"yyyy-MM-dd hh:mm"_s);
    for (const QString& line :
         QStringList{u"会员退卡返现单"_s, u"卡号: A0000002"_s, u"返现时间: "_s + when,
                     u"退卡余额: "_s + before.toString(2),
                     u"返现金额: "_s + (before * 90 / 100).toString(2), u"返现方式: 现金"_s,
                     u"卡内余额: 0.00"_s, u"备注: 会员实际折扣[90]"_s, u"操作员: "_s + gUserName,
                     u"店号: "_s + gShopID})
        EXPECT_TRUE(pages[0].contains(line)) << line.toStdString() << "\n"
                                             << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains(u"充值金额"_s));
    EXPECT_EQ(balance(u"A0000002"_s), Currency());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SUPPLEMENT WHERE F_CLIENTID = 'A0000002' AND "
                    u"F_SUPPLEMENTTYPE = '退卡返现'"_s),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG m JOIN T_SUPPLEMENT s ON s.F_ID = "
                    u"m.F_KEYID WHERE s.F_CLIENTID = 'A0000002'"_s),
              1);
}

// The payment-type box offers cash, bank card and the types in use for recharges, never
// on-account or a stopped type.
TEST(SupplementLocalRechargeLists, PaymentTypesAreTheRechargeOnes)
{
    TClientDataSet types;
    types.AddFieldDef(u"F_NAME"_s, ftString, 20);
    types.AddFieldDef(u"F_IsStop"_s, ftInteger, 0);
    types.AddFieldDef(u"F_IsSupplent"_s, ftInteger, 0);
    types.CreateDataSet();
    const struct
    {
        const char16_t* name;
        int stop, supplent;
    } rows[] = {{u"银行卡", 0, 1},   {u"微信支付", 0, 1}, {u"挂账", 0, 1},
                {u"停用方式", 1, 1}, {u"仅结账", 0, 0},   {u"支付宝", 0, 1}};
    for (const auto& r : rows)
        types.AppendRecord(
            {OleVariant(QString::fromUtf16(r.name)), OleVariant(r.stop), OleVariant(r.supplent)});
    EXPECT_EQ(TSupplementLocalRecharge::PaymentTypesOf(&types),
              (QStringList{u"现金"_s, u"银行卡"_s, u"微信支付"_s, u"支付宝"_s}));
    EXPECT_EQ(TSupplementLocalRecharge::PaymentTypesOf(nullptr),
              (QStringList{u"现金"_s, u"银行卡"_s}));
}
