#include "CashDeskFixture.h"
#include "Screenshot.h"

#include "Checkout/CheckoutForms.h"
#include "Checkout/InvoiceManageFrm.h"
#include "CheckoutGateway.h"
#include <QTimer>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Member M1 (张三). Invoice I1 of checkout K1 (receive R1) was entered 60 days ago; I2 (voided)
// and I3 of the shop within the last 15 days; I9 of another shop.
class InvoiceManageFrmTest : public CashDeskFixture
{
protected:
    void SetUp() override
    {
        CashDeskFixture::SetUp();
        row(local(), u"T_CLIENT"_s,
            {{u"F_ID"_s, u"M1"_s},
             {u"F_NAME"_s, u"张三"_s},
             {u"F_MOVETEL"_s, u"13800000001"_s},
             {u"F_SHOPID"_s, u"001"_s}});
        const QDateTime now = Clock::currentDateTime();
        invoice(u"I1"_s, now.addDays(-60), u"001"_s, 0, u"K1"_s, u"R1"_s);
        invoice(u"I2"_s, now.addDays(-3), u"001"_s, 1);
        invoice(u"I3"_s, now.addDays(-15).addSecs(3600), u"001"_s, 0, {}, {}, u"M1"_s);
        invoice(u"I9"_s, now, u"002"_s, 0);
    }
    void invoice(const QString& id, const QDateTime& when, const QString& shop, int voided,
                 const QString& checkout = {}, const QString& receive = {},
                 const QString& client = {})
    {
        QVariantMap v{{u"F_ID"_s, id},
                      {u"F_INVOICEID"_s, QString(u"NO-"_s + id)},
                      {u"F_CREATEDATETIME"_s, at(when)},
                      {u"F_SHOPID"_s, shop},
                      {u"F_ISOBSOLETE"_s, voided},
                      {u"F_ISVAT"_s, 0},
                      {u"F_INVOICEMONEY"_s, money(Currency(100))}};
        if (!checkout.isEmpty())
            v.insert(u"F_CHECKOUTID"_s, checkout);
        if (!receive.isEmpty())
            v.insert(u"F_RECEIVEID"_s, receive);
        if (!client.isEmpty())
            v.insert(u"F_CLIENTID"_s, client);
        row(local(), u"T_INVOICE"_s, v);
    }
    static QStringList listed(TInvoiceManageForm& aForm)
    {
        TClientDataSet& shown = aForm.Logic().cdsInvoice;
        QStringList out;
        for (shown.First(); !shown.Eof(); shown.Next())
            out << shown.FieldByName(u"F_ID")->AsString();
        out.sort();
        return out;
    }
    template <class W> W* field(QWidget& aForm, const QString& aName)
    {
        return aForm.findChild<W*>(aName);
    }
};

TEST_F(InvoiceManageFrmTest, FromACheckoutTheListIsItsInvoicesAndANewOneCarriesTheBusiness)
{
    TInvoiceManageForm form;
    // What the business-flow report sets before showing the window.
    ASSERT_TRUE(form.setProperty("CheckOutID", u"K1"_s));
    ASSERT_TRUE(form.setProperty("ReceiveID", u"R1"_s));
    ASSERT_TRUE(form.setProperty("SupplementID", QString()));
    ASSERT_TRUE(form.setProperty("ClientID", u"M1"_s));
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(listed(form), QStringList{u"I1"_s});
    EXPECT_EQ(form.property("ClientName").toString(), u"张三"_s);
    EXPECT_EQ(field<QLineEdit>(form, u"edtCheckOutID"_s)->focusPolicy(), Qt::NoFocus);

    field<QCheckBox>(form, u"chkContinuous"_s)->setChecked(true);
    form.btnAddClick();
    EXPECT_EQ(QApplication::focusWidget(), field<QLineEdit>(form, u"edtInvoiceID"_s));
    EXPECT_FALSE(field<QPushButton>(form, u"btnAdd"_s)->isEnabled());
    EXPECT_EQ(field<QLineEdit>(form, u"edtMoveTel"_s)->text(), u"13800000001"_s);
    typeInto(field<QLineEdit>(form, u"edtInvoiceID"_s), u"FP-1"_s);
    typeInto(field<QLineEdit>(form, u"edtInvoiceMoney"_s), u"88.5"_s);
    form.btnSaveClick();
    // Continuous entry: the next new invoice is already open.
    EXPECT_TRUE(form.Logic().Editing());
    QSqlQuery q =
        local().exec(u"SELECT F_ID, F_CHECKOUTID, F_RECEIVEID, F_CLIENTID, F_CLIENTNAME, "
                     u"F_MOVETEL, F_USERNAME FROM T_INVOICE WHERE F_INVOICEID = 'FP-1'"_s);
    ASSERT_TRUE(q.next());
    EXPECT_FALSE(q.value(0).toString().isEmpty());
    QStringList carried;
    for (int i = 1; i < 7; ++i)
        carried << q.value(i).toString();
    EXPECT_EQ(carried,
              (QStringList{u"K1"_s, u"R1"_s, u"M1"_s, u"张三"_s, u"13800000001"_s, u"admin"_s}));
    form.Logic().cdsInvoice.Cancel();
    form.btnRefreshClick();
    EXPECT_EQ(listed(form).size(), 2);

    // Saving an edited invoice does not open another.
    ASSERT_TRUE(form.Logic().cdsInvoice.Locate(u"F_ID"_s, OleVariant(u"I1"_s)));
    form.btnEditClick();
    typeInto(field<QLineEdit>(form, u"edtInvoiceTitle"_s), u"某公司"_s);
    form.btnSaveClick();
    EXPECT_FALSE(form.Logic().Editing());
    EXPECT_EQ(
        value(local(), u"SELECT F_INVOICETITLE FROM T_INVOICE WHERE F_ID = 'I1'"_s).toString(),
        u"某公司"_s);
}

TEST_F(InvoiceManageFrmTest, FromTheMenuTheShopsRecentInvoicesAndTheBoxesKept)
{
    {
        TInvoiceManageForm form;
        form.resize(1366, 768);
        form.show();
        QApplication::processEvents();
        EXPECT_EQ(listed(form), (QStringList{u"I2"_s, u"I3"_s}));
        saveScreenshot(form, u"InvoiceManageForm"_s);
        field<QCheckBox>(form, u"chkHideObsolete"_s)->setChecked(true);
        form.btnRefreshClick();
        EXPECT_EQ(listed(form), QStringList{u"I3"_s});
        field<QCheckBox>(form, u"chkHideObsolete"_s)->setChecked(false);
        form.btnRefreshClick();
        EXPECT_EQ(listed(form), (QStringList{u"I2"_s, u"I3"_s}));

        // A member search: the member's invoices, or all of them when nobody is found.
        field<QLineEdit>(form, u"edtSearch"_s)->setText(u"m1"_s);
        form.btnFindClick();
        EXPECT_EQ(field<QLineEdit>(form, u"edtSearch"_s)->text(), u"M1"_s);
        EXPECT_EQ(listed(form), QStringList{u"I3"_s});
        field<QLineEdit>(form, u"edtSearch"_s)->setText(u"无此人"_s);
        form.btnFindClick();
        EXPECT_EQ(listed(form), (QStringList{u"I2"_s, u"I3"_s}));

        // Deleting saves at once, without asking.
        ASSERT_TRUE(form.Logic().cdsInvoice.Locate(u"F_ID"_s, OleVariant(u"I2"_s)));
        box.clear();
        form.btnDeleteClick();
        EXPECT_TRUE(box.shown().isEmpty());
        EXPECT_EQ(ids(local(), u"T_INVOICE"_s), (QStringList{u"I1"_s, u"I3"_s, u"I9"_s}));
        field<QCheckBox>(form, u"chkHideObsolete"_s)->setChecked(true);
        field<QCheckBox>(form, u"chkContinuous"_s)->setChecked(true);
    }
    TInvoiceManageForm again;
    EXPECT_TRUE(field<QCheckBox>(again, u"chkHideObsolete"_s)->isChecked());
    EXPECT_TRUE(field<QCheckBox>(again, u"chkContinuous"_s)->isChecked());
}

} // namespace

// The other areas reach the window through the invoice gateway the cashier area installs: a
// recharge's invoices open modally on its recharge and member.
TEST_F(InvoiceManageFrmTest, TheGatewayOpensTheWindowOnARecharge)
{
    RegisterCheckoutForms();
    ASSERT_TRUE(TInvoiceGateway::Installed());
    QString supplement, client;
    QTimer::singleShot(0, [&] {
        if (auto* f = qobject_cast<TInvoiceManageForm*>(QApplication::activeModalWidget())) {
            supplement = f->SupplementID();
            client = f->ClientID();
            f->done(QDialog::Rejected);
        }
    });
    EXPECT_TRUE(
        TInvoiceGateway::ShowInvoices(nullptr, QString(), QString(), u"001-S7"_s, u"A0000001"_s));
    EXPECT_EQ(supplement, u"001-S7"_s);
    EXPECT_EQ(client, u"A0000001"_s);
}
