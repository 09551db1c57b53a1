/*
 * Takes and refunds 岚朔支付 payments through TCashProKivPay, with a fake payment service on one side
 * and the loopback server on the other. A scanned code creates an order at the service; the
 * matching row is appended to the list and stored through the callback from saver(). When that
 * save fails, the paid order is held back and CheckoutRefusal() answers a text until
 * SettlePending() has stored it. The tests therefore compare three places: service.orders, the
 * rows on the server, and list, which reload() brings in line with the server.
 */
#include "CashPro/CashProKivPay.h"
#include "CashPro/KivPayProFrm.h"
#include "FakeKivPayService.h"
#include "MemberPayFixture.h"

#include "dataset/ClientDataSet.h"
#include "proxies/ReceiveRuleClient.h"
#include "relay/KivServiceDefineUnt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The payment list of pay id PAY1 on the loopback server, saved and read back as the checkout
// window does; `failSaves` makes the next saves refused (the new rows vanish on the reload).
class KivPayProFrmTest : public MemberPayFixture
{
protected:
    void SetUp() override
    {
        // Has to come first: the base class saves gShopWorkerQueueParameter here and restores it
        // in its TearDown, so the two settings changed below are undone after the test. It also
        // points the program folder at dir, where the settings file goes.
        MemberPayFixture::SetUp();
        TKivPayRule::SaveKivPaySettings(dir.path() + u'/', true, u"T001"_s, u"secret-key"_s);
        gShopWorkerQueueParameter.KivPayBaseURI = service.base();
        gShopWorkerQueueParameter.IsNewKivPayPlayVoice = false;
        reload();
    }
    // Replaces the whole list with the rows on the server. Unsaved rows disappear and the current
    // row is lost, so tests call locateOrder() again before they use a row.
    void reload() { list.SetData(TReceiveRuleClient().GetPaymentListByPayID(u"PAY1"_s)); }
    // Answers whether the list was stored; a list without changes counts as success. The result is
    // kept in ok because the reload that follows wipes the change log, after success and failure
    // alike.
    bool save()
    {
        bool ok = true;
        // Refuses without contacting the server and counts down: with failSaves = 1 the first save
        // fails and the next goes through.
        if (failSaves > 0) {
            --failSaves;
            ok = false;
        } else if (list.ChangeCount() > 0) {
            ok = TReceiveRuleClient().SavePaymentList(list.Delta(), lastMessage);
        }
        reload();
        return ok;
    }
    // The callback captures this fixture, so it must not be kept beyond the test.
    TCashProKivPay::TSaveList saver()
    {
        return [this] { return save(); };
    }
    // Scans a pay code into the open pay dialog.
    static void scan(QWidget* aDialog)
    {
        auto* code = aDialog->findChild<QLineEdit*>(u"edtCode"_s);
        ASSERT_NE(code, nullptr);
        QTest::keyClicks(code, u"134567"_s);
        QTest::keyClick(code, Qt::Key_Return);
    }
    // Leaves the list on the row found, and callers read its fields or refund it straight
    // afterwards. When nothing matches, the list stands at its end.
    bool locateOrder(const QString& aOrder)
    {
        for (list.First(); !list.Eof(); list.Next())
            if (list.FieldByName(u"F_KEYID"_s)->AsString() == aOrder)
                return true;
        return false;
    }

    FakeKivPayService service{u"secret-key"_s};
    TClientDataSet list;
    int failSaves = 0;
    QString lastMessage;
};

} // namespace

TEST_F(KivPayProFrmTest, WithoutTheServiceSwitchedOnNothingIsAsked)
{
    // Overwrites the settings of SetUp with the service switched off. No dialog may open in this
    // test, as nothing here would close it.
    TKivPayRule::SaveKivPaySettings(dir.path() + u'/', false, u"T001"_s, u"secret-key"_s);
    EXPECT_FALSE(TCashProKivPay::TakePayment(u"PAY1"_s, Currency(30), list, saver()));
    EXPECT_EQ(box.lastText(), u"当前系统未设置接入岚朔支付"_s);
    EXPECT_TRUE(service.orders.isEmpty());
}

TEST_F(KivPayProFrmTest, APaidOrderBecomesAKindSevenRowAndIsRefundedWhenItsRowGoes)
{
    // whileShown() queues the scan before TakePayment() opens its modal dialog; the dialog's event
    // loop then runs it. A paid scan closes the dialog by itself.
    ASSERT_TRUE(whileShown(
        [&] { return int(TCashProKivPay::TakePayment(u"PAY1"_s, Currency(30), list, saver())); },
        [](QWidget* dialog) { scan(dialog); }));
    ASSERT_EQ(service.orders.size(), 1);
    const QString order = service.orders.first().orderId;
    ASSERT_TRUE(locateOrder(order));
    EXPECT_EQ(list.FieldByName(u"F_TYPE"_s)->AsInteger(), 7);
    EXPECT_EQ(list.FieldByName(u"F_NAME"_s)->AsString(), u"微信支付"_s);
    EXPECT_EQ(list.FieldByName(u"F_REMARK"_s)->AsString(), u"微信支付 订单"_s);
    EXPECT_EQ(list.FieldByName(u"F_MONEY"_s)->AsCurrency(), Currency(30));
    EXPECT_EQ(list.FieldByName(u"F_PAYID"_s)->AsString(), u"PAY1"_s);
    // The service knows the payment by the row's id.
    EXPECT_EQ(service.orders.first().requestId, list.FieldByName(u"F_ID"_s)->AsString());
    // The row was stored at the first attempt, so no paid order is waiting and the checkout is
    // free.
    EXPECT_TRUE(TCashProKivPay::CheckoutRefusal(u"PAY1"_s).isEmpty());
    TKivPayInfo paid;
    paid.Way = u"微信支付"_s;
    paid.Money = Currency(30);
    EXPECT_EQ(TCashProKivPay::VoiceText(paid),
              u"微信支付收款"_s + TKivService::MoneyConvert(Currency(30), true));

    // Refund asked and cancelled in the dialog: the row and the order stay.
    TRecordingMsgCommit questions;
    // Answer 101 goes on to the refund dialog, 102 stops before it. Each answer must be queued
    // before RefundRow() asks.
    questions.answerNext(101);
    // RefundRow() is given no order, just the list, so the row to refund must be the current one.
    ASSERT_TRUE(locateOrder(order));
    EXPECT_FALSE(whileShown(
        [&] { return int(TCashProKivPay::RefundRow(u"PAY1"_s, list, saver())); },
        [](QWidget* dialog) { dialog->findChild<QPushButton*>(u"btnCancel"_s)->click(); }));
    EXPECT_EQ(questions.asked().first().text, TCashProKivPay::RefundQuestion());
    EXPECT_EQ(box.lastText(), u"操作[岚朔支付]已取消"_s);
    EXPECT_TRUE(locateOrder(order));
    EXPECT_EQ(service.order(order)->state, u"paid"_s);
    // Answered no: nothing opens.
    questions.answerNext(102);
    EXPECT_FALSE(TCashProKivPay::RefundRow(u"PAY1"_s, list, saver()));

    // Refunded: the row goes.
    questions.answerNext(101);
    ASSERT_TRUE(locateOrder(order));
    EXPECT_TRUE(whileShown(
        [&] { return int(TCashProKivPay::RefundRow(u"PAY1"_s, list, saver())); },
        [](QWidget* dialog) { dialog->findChild<QPushButton*>(u"btnOK"_s)->click(); }));
    // Both sides must agree: the service has the order as refunded, and the row is still gone
    // after the list was read back from the server.
    EXPECT_EQ(service.order(order)->state, u"refunded"_s);
    EXPECT_FALSE(locateOrder(order));
    EXPECT_TRUE(TCashProKivPay::CheckoutRefusal(u"PAY1"_s).isEmpty());
}

TEST_F(KivPayProFrmTest, APaidOrderTheServerRefusedIsKeptHoldsTheCommitAndIsRecordedLater)
{
    // Makes just the first save fail, the one for the new row; the save of SettlePending() further
    // down finds the counter at 0 and reaches the server.
    failSaves = 1;
    TRecordingMsgCommit questions;
    questions.answerNext(102); // "稍后"
    EXPECT_FALSE(whileShown(
        [&] { return int(TCashProKivPay::TakePayment(u"PAY1"_s, Currency(30), list, saver())); },
        [](QWidget* dialog) { scan(dialog); }));
    ASSERT_EQ(service.orders.size(), 1);
    const QString order = service.orders.first().orderId;
    // The reload after the refused save has dropped the row, although the service has taken the
    // money. What is left of the payment is the order TCashProKivPay holds back.
    EXPECT_FALSE(locateOrder(order));
    ASSERT_EQ(questions.asked().size(), 1);
    EXPECT_EQ(TCashProKivPay::CheckoutRefusal(u"PAY1"_s),
              u"岚朔支付订单[%1]已付款30元, 但付款记录尚未保存, 请先重新保存该付款"_s.arg(order));

    // Tried again with the same row id: stored once, the commit free.
    EXPECT_TRUE(TCashProKivPay::SettlePending(u"PAY1"_s, list, saver()).isEmpty());
    ASSERT_TRUE(locateOrder(order));
    EXPECT_EQ(list.FieldByName(u"F_ID"_s)->AsString(), service.orders.first().requestId);
    EXPECT_EQ(list.RecordCount(), 1);
    EXPECT_EQ(service.orders.size(), 1);

    // A second row of the order, under any pay id, is refused by the server.
    TClientDataSet other;
    other.SetData(TReceiveRuleClient().GetPaymentListByPayID(u"PAY2"_s));
    TKivPayInfo same;
    same.OrderId = order;
    same.Way = u"微信支付"_s;
    same.Money = Currency(30);
    // Adds the row to the local list, which accepts it; the duplicate is found when the server
    // gets the delta.
    TCashProKivPay::AppendKivPayRow(other, u"PAY2"_s, u"X1"_s, u"001"_s, same);
    QString message;
    EXPECT_FALSE(TReceiveRuleClient().SavePaymentList(other.Delta(), message));
    EXPECT_TRUE(message.contains(u"岚朔支付订单[%1]已经记录, 不能重复记录"_s.arg(order)))
        << message.toStdString();
}

TEST_F(KivPayProFrmTest, AnAnswerAboveTheRestOrARefusedCodeRecordsNothing)
{
    // The service reports 80 for a payment of 30. That is outside (0, 30], so the order must be
    // neither recorded nor held back as pending.
    service.moneyOverride = u"80.00"_s;
    QString status;
    EXPECT_FALSE(whileShown(
        [&] { return int(TCashProKivPay::TakePayment(u"PAY1"_s, Currency(30), list, saver())); },
        [&](QWidget* dialog) {
            scan(dialog);
            // The label is read inside the callback because it belongs to the dialog. The dialog
            // stays open after a bad answer, so the test has to cancel it or whileShown() would
            // not return.
            status = dialog->findChild<QLabel*>(u"lblStatus"_s)->text();
            dialog->findChild<QPushButton*>(u"btnCancel"_s)->click();
        }));
    EXPECT_TRUE(status.startsWith(u"岚朔支付金额[80]不在应收范围(0, 30]内"_s)) << status.toStdString();
    EXPECT_EQ(list.RecordCount(), 0);
    EXPECT_TRUE(TCashProKivPay::CheckoutRefusal(u"PAY1"_s).isEmpty());

    // A refused code may be scanned again; the second attempt has a request id of its own.
    service.moneyOverride.clear();
    // The first scan is refused and the second paid, within one dialog. The status is copied
    // between the two, before the second scan can change it.
    service.next = u"refused"_s;
    EXPECT_TRUE(whileShown(
        [&] { return int(TCashProKivPay::TakePayment(u"PAY1"_s, Currency(30), list, saver())); },
        [&](QWidget* dialog) {
            scan(dialog);
            status = dialog->findChild<QLabel*>(u"lblStatus"_s)->text();
            service.next = u"paid"_s;
            scan(dialog);
        }));
    EXPECT_EQ(status, u"收款失败: 付款码无效"_s);
    EXPECT_EQ(list.RecordCount(), 1);
    // Index 0 is the order with the wrong amount from above, 1 the refused attempt and 2 the paid
    // one.
    EXPECT_NE(service.orders.at(1).requestId, service.orders.at(2).requestId);

    // The amount may be lowered, never raised above the rest.
    TKivPayProForm form(StationKivPayRule());
    form.SetPayment(u"PAY1"_s, u"R9"_s, Currency(30));
    form.findChild<QLineEdit*>(u"edtMoney"_s)->setText(u"31"_s);
    scan(&form);
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(form.findChild<QLabel*>(u"lblStatus"_s)->text(), u"收款金额须大于0且不超过30"_s);
    EXPECT_EQ(service.orders.size(), 3);
}
