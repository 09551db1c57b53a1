#include "Members/PaymentFrm.h"

#include "Screenshot.h"

#include "MessageBox.h"
#include "dataset/ClientDataSet.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace supplement_online_frm_test {

void fillSplit(TPaymentForm& f)
{
    f.SupplementMoney = Currency(180);
    f.FClientCardID = u"VIP0001"_s;
    f.SetPayTypes({u"支付宝"_s, u"微信"_s, u"美团"_s});
    f.OtherType = u"支付宝"_s;
    f.Other1Type = u"微信"_s;
    f.CashPayMoney = u"100"_s;
    f.BankPayMoney = u"0"_s;
    f.OtherPayMoney = u"50"_s;
    f.Other1PayMoney = u"30"_s;
}

} // namespace supplement_online_frm_test

using namespace supplement_online_frm_test;

// The split dialog takes back the parts the window had, fills the shared split parts on OK
// and names them in one text; parts that do not make the amount are refused and kept.
TEST(PaymentForm, PartsMustMakeTheAmountToPay)
{
    RecordingMessageBox boxes;
    TClientDataSet parts;
    TPaymentForm f;
    fillSplit(f);
    f.SupplementPay = &parts;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.edtCash);
    saveScreenshot(f, u"PaymentForm"_s);

    f.edtOther1->setText(u"40"_s);
    f.btnOKClick();
    EXPECT_EQ(boxes.lastText(), u"各项支付金额之和必须等于充值金额180元!"_s);
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_FALSE(parts.Active() && parts.RecordCount() > 0) << "a refused split fills nothing";

    f.edtOther1->setText(u"30"_s);
    f.btnOKClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.MorePayment(), u"现金100支付宝50微信30"_s);
    ASSERT_EQ(parts.RecordCount(), 3);
    Currency sum;
    QStringList types;
    for (parts.First(); !parts.Eof(); parts.Next()) {
        types << parts.FieldByName(u"F_TYPE")->AsString();
        sum += parts.FieldByName(u"F_MONEY")->AsCurrency();
    }
    EXPECT_EQ(types, (QStringList{u"现金"_s, u"支付宝"_s, u"微信"_s}));
    EXPECT_EQ(sum, Currency(180));
}

// A first split starts with the whole amount in cash.
TEST(PaymentForm, AFirstSplitStartsInCash)
{
    TPaymentForm f;
    f.SupplementMoney = Currency(300);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.edtCash->text(), u"300"_s);
    f.btnOKClick();
    EXPECT_EQ(f.MorePayment(), u"现金300"_s);
}
