#include "Members/FastInputTicketFrm.h"

#include "Cash/CashFrm.h"
#include "Cash/CashLineOps.h"

#include "DemoShopWindowTest.h"
#include "FakeKivPayService.h"

#include "Kiv.CashBehavior.Calc.h"
#include "MemberGateway.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "store/Store.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace fast_input_ticket_frm_test {

// The open-bill cashier on a bill of three lines of the demo shop (足疗 98, 中药泡脚 68, and
// 肩颈理疗 88 booked online), the own pay service on 127.0.0.1 with its key only in the
// station's settings, and the coupon types of the two online pages.
class FastInputTicketFrmTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        Store& s = store();
        s.exec(u"INSERT INTO T_TICKETTYPE (F_ID, F_NAME, F_MONEY, F_FACTORTYPE, F_COSTTYPE, "
               u"F_ISCHECKSHOPID, F_ISGIFTVOUCHER, F_IsStop, F_GivingCount) VALUES "
               u"('03', '单品8折券', ?, 2, 1, 0, 0, 0, 0), ('04', '现金券', ?, 0, 0, 0, 0, 0, 0), "
               u"('06', '口碑团购券', ?, 0, 0, 0, 0, 0, 0), ('07', '岚朔团购券', ?, 0, 0, 0, 0, 0, "
               u"0), "
               u"('08', '美团团购券', ?, 0, 0, 0, 0, 0, 0)"_s,
               {money(80), money(20), money(30), money(30), money(30)});
        GetLocalData({}, dir.path());
        TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
        p.EnableNewCheckout = false;
        p.IsAllowSetHandBrandNull = true;
        p.IsNullConsumeWorker = true;
        p.IsUseHandbrand = 0;
        p.KivPayBaseURI = pay.base();
        p.KivPayExtendedAliStoreId = u"ALI-1"_s;
        p.KouBeiTicketTypeId = u"06"_s;
        p.KivTicketTypeId = u"07"_s;
        p.MeiTuanTicketTypeId = u"08"_s;
        p.OnlineDestineTenantCode = u"TEN-1"_s;
        gSystemParameter.CheckInStartGoods.clear();
        TKivPayRule::SaveKivPaySettings(dir.path() + u'/', true, u"T001"_s, u"coupon-key"_s);
        for (const QString& code :
             {u"8810001"_s, u"8810002"_s, u"8810003"_s, u"7710001"_s, u"7710002"_s})
            pay.coupons.insert(code, {});
        cash = new TCashForm();
        cash->OpenReceive(QString());
        CdsDSSM->cdsReceive->Edit();
        CdsDSSM->cdsReceive->FieldByName(u"F_ROOMID"_s)->SetAsString(u"0010001"_s);
        CdsDSSM->cdsReceive->Post();
        for (const QString& g : {u"0001"_s, u"0002"_s, u"0004"_s})
            cash->AppendConsume(g, true, {}, {}, false, false, false, {});
        TClientDataSet& c = consume();
        c.Last();
        c.Edit();
        c.FieldByName(u"F_ISONLINEDESTINE"_s)->SetAsInteger(1);
        c.Post();
        c.First();
    }
    void TearDown() override
    {
        delete cash.data();
        DemoShopWindowTest::TearDown();
    }
    QVariant money(int yuan) { return store().driver().moneyValue(Currency(yuan)); }

    static TClientDataSet& consume()
    {
        TClientDataSet* c = TCashBaseBehavior::ConsumeCds();
        return c ? *c : *CdsDSSM->cdsConsume;
    }
    static TClientDataSet& coupons()
    {
        TClientDataSet* t = TCashBaseBehavior::TicketEditCds();
        return t ? *t : *CdsDSSM->cdsTicketEdit;
    }
    // The bill's coupons as "number|line|money|remark|online".
    static QStringList billCoupons()
    {
        QStringList out;
        TClientDataSet walk;
        walk.CloneCursor(&coupons(), true);
        for (walk.First(); !walk.Eof(); walk.Next())
            out << QStringList{walk.FieldByName(u"F_SNID")->AsString(),
                               walk.FieldByName(u"F_ConsumeID")->AsString(),
                               walk.FieldByName(u"F_MONEY")->AsCurrency().toString(),
                               walk.FieldByName(u"F_REMARK")->AsString(),
                               walk.FieldByName(u"F_IsECoupon")->AsString()}
                       .join(u'|');
        return out;
    }
    QString line(int aRow)
    {
        TClientDataSet walk;
        walk.CloneCursor(&consume(), true);
        walk.SetRecNo(aRow);
        return walk.FieldByName(u"F_ID")->AsString();
    }
    // The tracking row of a code: "isDone|ticketTransId|type", empty when none.
    QString tracking(const QString& aCode)
    {
        QSqlQuery q = store().exec(u"SELECT isDone, ticketTransId, ticketType FROM "
                                   u"T_ONLINEECoupon WHERE ticketCode = ?"_s,
                                   {aCode});
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' +
                        q.value(2).toString();
        return rows.join(u';');
    }
    TFastInputTicketRequest request()
    {
        TFastInputTicketRequest r;
        r.TicketAutoId = &autoId;
        r.ReceiveID = CdsDSSM->cdsReceive->FieldByName(u"F_ID"_s)->AsString();
        r.SaveBill = [this] {
            bool added = false;
            ++saves;
            return cash->SaveReceiveAndConsume(false, added, false, QString());
        };
        r.ReloadBill = [this](const QString& aID) { cash->OpenReceive(aID); };
        return r;
    }
    // The window on the current line, shown, on an online page, with the code typed and
    // "保存(&S)" pressed: true when it committed.
    bool redeem(TFastInputTicketForm::TPage aPage, const QString& aCode, int aTimeoutMs = 0)
    {
        TFastInputTicketForm w(request());
        if (aTimeoutMs > 0)
            w.Logic().KivPay().SetTimeoutMs(aTimeoutMs);
        w.show();
        EXPECT_TRUE(w.SetPage(aPage));
        w.findChild<QLineEdit*>(aPage == TFastInputTicketForm::pgKiv       ? u"edtKivCode"_s
                                : aPage == TFastInputTicketForm::pgMeiTuan ? u"edtMeiTuanCode"_s
                                                                           : u"edtKouBeiCode"_s)
            ->setText(aCode);
        w.btnSaveClick();
        return w.result() == QDialog::Accepted;
    }
    static void shoot(QWidget& w, const QString& aName)
    {
        const QString folder = qEnvironmentVariable("KIV_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        w.grab().save(folder + u'/' + aName);
    }

    FakeKivPayService pay{u"coupon-key"_s};
    QPointer<TCashForm> cash;
    int autoId = -10000;
    int saves = 0;
};

} // namespace fast_input_ticket_frm_test

using namespace fast_input_ticket_frm_test;

// A redeemed code becomes a coupon of the line with the service's price and transaction;
// its tracking row was stored before the service was asked and carries the answer.
TEST_F(FastInputTicketFrmTest, ARedeemedCodeIsACouponOfTheLineAndItsTrackingRowKeepsTheAnswer)
{
    ASSERT_TRUE(redeem(TFastInputTicketForm::pgKiv, u"8810001"_s))
        << boxes.lastText().toStdString();
    EXPECT_EQ(billCoupons(),
              QStringList{u"8810001|"_s + line(1) + u"|30|岚朔核销流水号:TR0001|1"_s});
    ASSERT_TRUE(coupons().Locate(u"F_SNID"_s, OleVariant(u"8810001"_s)));
    EXPECT_EQ(coupons().FieldByName(u"F_BUYERPAYMONEY")->AsCurrency(), Currency(25));
    EXPECT_EQ(coupons().FieldByName(u"F_TYPE")->AsString(), u"07"_s);
    EXPECT_EQ(tracking(u"8810001"_s), u"0|TR0001|KivTicket"_s);
    const QJsonObject sent = QJsonDocument::fromJson(pay.bodies.last()).object();
    EXPECT_EQ(sent.value(u"storeId"_s).toString(), u"TEN-1"_s);
    EXPECT_FALSE(sent.value(u"requestId"_s).toString().isEmpty());
    EXPECT_EQ(pay.badSignatures, 0);

    // Opened again on the line: its online page, the code fixed, unbinding offered, the page
    // kept until the coupon is let go.
    TFastInputTicketForm w(request());
    w.resize(1366, 768);
    w.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Page(), TFastInputTicketForm::pgKiv);
    EXPECT_FALSE(w.findChild<QLineEdit*>(u"edtKivCode"_s)->isEnabled());
    EXPECT_FALSE(w.SetPage(TFastInputTicketForm::pgType));
    shoot(w, u"FastInputTicketForm-online.png"_s);
    boxes.answerNext(IDYES);
    w.CancelClick();
    EXPECT_TRUE(w.SetPage(TFastInputTicketForm::pgType));
    EXPECT_EQ(tracking(u"8810001"_s), u"0|TR0001|KivTicket"_s);
}

// The "美团" page: shown with the shop's Meituan coupon type (or without a tenant code); a
// code redeemed there is a Meituan coupon of the line with the service's transaction.
TEST_F(FastInputTicketFrmTest, AMeituanCodeIsRedeemedOnItsOwnPage)
{
    TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    p.MeiTuanTicketTypeId.clear();
    {
        TFastInputTicketForm w(request());
        EXPECT_FALSE(
            w.findChild<QTabWidget*>(u"pgcTicket"_s)->isTabVisible(TFastInputTicketForm::pgMeiTuan))
            << "no Meituan type and a tenant code: no page";
    }
    p.OnlineDestineTenantCode.clear();
    {
        TFastInputTicketForm w(request());
        w.show();
        EXPECT_TRUE(w.findChild<QTabWidget*>(u"pgcTicket"_s)
                        ->isTabVisible(TFastInputTicketForm::pgMeiTuan));
        boxes.clear();
        EXPECT_FALSE(w.SetPage(TFastInputTicketForm::pgMeiTuan));
        EXPECT_EQ(boxes.lastText(), u"系统未设置美团券~！"_s);
    }
    p.MeiTuanTicketTypeId = u"08"_s;
    p.OnlineDestineTenantCode = u"TEN-1"_s;
    ASSERT_TRUE(redeem(TFastInputTicketForm::pgMeiTuan, u"8810002"_s))
        << boxes.lastText().toStdString();
    ASSERT_TRUE(coupons().Locate(u"F_SNID"_s, OleVariant(u"8810002"_s)));
    EXPECT_EQ(coupons().FieldByName(u"F_TYPE")->AsString(), u"08"_s);
    EXPECT_TRUE(tracking(u"8810002"_s).endsWith(u"|MeiTuan"_s))
        << tracking(u"8810002"_s).toStdString();
    // Opened again on the line, the coupon shows on its own page.
    TFastInputTicketForm again(request());
    again.resize(1366, 768);
    again.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(again.Page(), TFastInputTicketForm::pgMeiTuan);
    shoot(again, u"FastInputTicketForm-meituan.png"_s);
}

// The recovery of an interrupted redeem: a lost answer and a station gone before the
// checkout find the code by its tracking row and take it once; a code whose row is open and
// that the platform calls used is taken on the cashier's word; a used one is refused.
TEST_F(FastInputTicketFrmTest, NoRedeemedCodeIsLostAndNoneIsTakenTwice)
{
    pay.silent.insert(u"8810002"_s);
    boxes.clear();
    EXPECT_FALSE(redeem(TFastInputTicketForm::pgKiv, u"8810002"_s, 300));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.lastText().startsWith(u"核销失败,请重试: \r\n"_s))
        << boxes.lastText().toStdString();
    EXPECT_EQ(tracking(u"8810002"_s), u"0||KivTicket"_s);
    EXPECT_TRUE(billCoupons().isEmpty());
    ASSERT_TRUE(redeem(TFastInputTicketForm::pgKiv, u"8810002"_s))
        << boxes.lastText().toStdString();
    EXPECT_EQ(pay.redeems, 1);
    EXPECT_EQ(billCoupons().size(), 1);

    // The station is gone before the checkout: the bill's list with it.
    coupons().EmptyDataSet();
    ASSERT_TRUE(redeem(TFastInputTicketForm::pgKiv, u"8810002"_s));
    EXPECT_EQ(pay.redeems, 1);
    EXPECT_EQ(billCoupons().size(), 1);
    EXPECT_EQ(tracking(u"8810002"_s).count(u';'), 0);

    consume().SetRecNo(2);
    // Used, and its row says a checkout used it: refused, nothing changes.
    pay.coupons[u"7710002"_s].used = true;
    store().exec(u"INSERT INTO T_ONLINEECoupon (F_ID, ticketCode, isDone) VALUES "
                 u"('001E2', '7710002', 1)"_s);
    boxes.clear();
    EXPECT_FALSE(redeem(TFastInputTicketForm::pgKouBei, u"7710002"_s));
    EXPECT_EQ(boxes.lastText(), u"该口碑券已核销:\r\n券已核销"_s);
    // Used elsewhere, never seen here: its new row only records the refusal.
    pay.coupons[u"8810003"_s].used = true;
    boxes.clear();
    EXPECT_FALSE(redeem(TFastInputTicketForm::pgKiv, u"8810003"_s));
    EXPECT_EQ(boxes.lastText(), u"该券已核销:\r\n券已核销"_s);
    // A Koubei code redeemed by a station that kept only its tracking row.
    pay.coupons[u"7710001"_s].used = true;
    store().exec(u"INSERT INTO T_ONLINEECoupon (F_ID, ticketCode, isDone, originalPrice, "
                 u"currentPrice) VALUES ('001E1', '7710001', 0, ?, ?)"_s,
                 {money(30), money(22)});
    boxes.clear();
    boxes.answerNext(IDNO);
    EXPECT_FALSE(redeem(TFastInputTicketForm::pgKouBei, u"7710001"_s));
    EXPECT_EQ(boxes.lastText(), u"该口碑券已线上核销, 并发生操作中断 \r\n点击\"是\"可以继续操作"_s);
    EXPECT_EQ(billCoupons().size(), 1);
    boxes.answerNext(IDYES);
    ASSERT_TRUE(redeem(TFastInputTicketForm::pgKouBei, u"7710001"_s))
        << boxes.lastText().toStdString();
    EXPECT_TRUE(
        billCoupons().contains(u"7710001|"_s + line(2) + u"|30|岚朔核销流水号:失败核销|1"_s))
        << billCoupons().join(u' ').toStdString();
    ASSERT_TRUE(coupons().Locate(u"F_SNID"_s, OleVariant(u"7710001"_s)));
    EXPECT_EQ(coupons().FieldByName(u"F_BUYERPAYMONEY")->AsCurrency(), Currency(22));

    EXPECT_EQ(billCoupons().size(), 2);
    EXPECT_EQ(pay.redeems, 1);
}

// Made out from a type: the count on the line rises and falls, an item discount is always
// one; the online reservation's line takes none.
TEST_F(FastInputTicketFrmTest, CouponsByTypeFollowTheCountAndTheOnlineBookingTakesNone)
{
    const auto save = [this](const QString& aType, const QString& aCount) {
        TFastInputTicketForm w(request());
        w.show();
        EXPECT_TRUE(w.SetPage(TFastInputTicketForm::pgType));
        auto* type = w.findChild<QComboBox*>(u"cbbType"_s);
        type->setCurrentIndex(type->findText(aType));
        w.findChild<QLineEdit*>(u"edtAmount"_s)->setText(aCount);
        w.btnSaveClick();
        return w.result() == QDialog::Accepted;
    };
    ASSERT_TRUE(save(u"现金券"_s, u"3"_s)) << boxes.lastText().toStdString();
    EXPECT_EQ(billCoupons(), QStringList(3, u"|"_s + line(1) + u"|20|开单录入抵金劵|0"_s));
    EXPECT_EQ(autoId, -9997);
    ASSERT_TRUE(save(u"现金券"_s, u"1"_s));
    EXPECT_EQ(billCoupons(), QStringList(1, u"|"_s + line(1) + u"|20|开单录入抵金劵|0"_s));
    ASSERT_TRUE(save(u"单品8折券"_s, u"3"_s));
    EXPECT_EQ(billCoupons(), QStringList(1, u"|"_s + line(1) + u"|80|开单录入单品折扣劵|0"_s));

    // Two on the second line, shown on the type page when the window opens there again.
    consume().SetRecNo(2);
    ASSERT_TRUE(save(u"现金券"_s, u"2"_s));
    {
        TFastInputTicketForm w(request());
        w.resize(1366, 768);
        w.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(w.findChild<QTableView*>(u"grdTicket"_s)->model()->rowCount(), 2);
        EXPECT_EQ(w.findChild<QLineEdit*>(u"edtAmount"_s)->text(), u"2"_s);
        EXPECT_EQ(QApplication::focusWidget(), w.findChild<QLineEdit*>(u"edtAmount"_s));
        shoot(w, u"FastInputTicketForm.png"_s);
    }

    // The cashier's coupon cell on the online booking's line: refused before the window.
    int opened = 0;
    TMemberGateway windows;
    windows.FastInputTicket = [&opened](QWidget*, TFastInputTicketRequest&) { ++opened; };
    TScopedMemberGateway scoped(windows);
    consume().SetRecNo(3);
    boxes.clear();
    cash->LineOps().InputTicketForConsume();
    EXPECT_EQ(boxes.lastText(), u"在线预约项目不允许输入消费券"_s);
    EXPECT_EQ(opened, 0);
    consume().SetRecNo(1);
    boxes.clear();
    cash->LineOps().InputTicketForConsume();
    EXPECT_EQ(opened, 1) << boxes.lastText().toStdString();
}

// The bill's save keys the coupons made out on it once and spends none: refused (another
// station stored a coupon of its online code meanwhile), it keeps the keys it was given, and
// the next save stores the coupons under them, unused, the online code's row still open.
TEST_F(FastInputTicketFrmTest, ABillSaveKeysItsCouponsOnceAndSpendsNone)
{
    {
        TFastInputTicketForm w(request());
        w.show();
        ASSERT_TRUE(w.SetPage(TFastInputTicketForm::pgType));
        auto* type = w.findChild<QComboBox*>(u"cbbType"_s);
        type->setCurrentIndex(type->findText(u"现金券"_s));
        w.findChild<QLineEdit*>(u"edtAmount"_s)->setText(u"1"_s);
        w.btnSaveClick();
    }
    consume().SetRecNo(2);
    ASSERT_TRUE(redeem(TFastInputTicketForm::pgKiv, u"8810003"_s));
    store().exec(u"INSERT INTO T_TICKET (F_ID, F_SNID, F_IsECoupon, F_STATE, F_TYPE, "
                 u"F_SENDUSER) VALUES ('X1', '8810003', 1, 0, '07', 'admin')"_s);
    bool added = false;
    boxes.clear();
    EXPECT_FALSE(cash->SaveReceiveAndConsume(false, added, false, QString()));
    ASSERT_TRUE(coupons().Locate(u"F_REMARK"_s, OleVariant(u"开单录入抵金劵"_s)));
    const QString key = coupons().FieldByName(u"F_ID")->AsString();
    EXPECT_FALSE(key.startsWith(u'-')) << key.toStdString();

    store().exec(u"DELETE FROM T_TICKET WHERE F_ID = 'X1'"_s);
    ASSERT_TRUE(cash->SaveReceiveAndConsume(false, added, false, QString()))
        << boxes.lastText().toStdString();
    QSqlQuery q = store().exec(u"SELECT F_ID, F_STATE FROM T_TICKET WHERE F_REMARK = "
                               u"'开单录入抵金劵'"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), key);
    EXPECT_EQ(q.value(1).toInt(), 0);
    EXPECT_FALSE(q.next());
    EXPECT_EQ(tracking(u"8810003"_s), u"0|TR0001|KivTicket"_s);
    QSqlQuery online = store().exec(u"SELECT F_STATE FROM T_TICKET WHERE F_SNID = '8810003'"_s);
    ASSERT_TRUE(online.next());
    EXPECT_EQ(online.value(0).toInt(), 0);
}

// Leaving a filled code box asks the service about the code, as "查询" does: the answer is
// shown and the code gets its tracking row, not yet used. An empty box asks nothing.
TEST_F(FastInputTicketFrmTest, LeavingAFilledCodeBoxQueriesTheCode)
{
    TFastInputTicketForm w(request());
    w.resize(1366, 768);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(w.SetPage(TFastInputTicketForm::pgKiv));
    auto* code = w.findChild<QLineEdit*>(u"edtKivCode"_s);
    code->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    const qsizetype asked = pay.bodies.size();
    w.findChild<QPushButton*>(u"btnSave"_s)->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(pay.bodies.size(), asked);
    EXPECT_TRUE(tracking(u"8810002"_s).isEmpty());

    code->setFocus(Qt::OtherFocusReason);
    code->setText(u"8810002"_s);
    w.findChild<QPushButton*>(u"btnSave"_s)->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(pay.bodies.size(), asked + 1);
    EXPECT_EQ(tracking(u"8810002"_s).section(u'|', 0, 0), u"0"_s);
    QStringList shown;
    for (const QLabel* l : w.findChildren<QLabel*>())
        shown << l->text();
    EXPECT_TRUE(shown.contains(u"足疗套餐"_s)) << shown.join(u',').toStdString();
    EXPECT_EQ(pay.redeems, 0);

    // Enter in the box redeems the code and closes the window without asking again.
    code->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClick(code, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.result(), QDialog::Accepted) << boxes.lastText().toStdString();
    EXPECT_EQ(pay.redeems, 1);
    EXPECT_EQ(pay.bodies.size(), asked + 2);
}
