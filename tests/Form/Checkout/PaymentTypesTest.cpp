/*
 * Checks which payment types may be added, renamed or deleted, first on the edit logic alone and
 * then through its window. SetUp() stores five types that both tests start from. The first test
 * changes the client dataset and asks PendingRefusal() for its verdict without saving. The second
 * calls the form's button handlers and compares the message box texts and the rows that stored()
 * reads back from the local database.
 */
#include "CashDeskFixture.h"
#include "Screenshot.h"

#include "Checkout/CheckoutTypeEditFrm.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Cash "01", the stored-value card "W01", the bank card "W02", WeChat "W03" and the shop's
// own "05" (挂账).
class PaymentTypesTest : public CashDeskFixture
{
protected:
    void SetUp() override
    {
        CashDeskFixture::SetUp();
        const std::pair<const char16_t*, const char16_t*> types[] = {{u"01", u"现金"},
                                                                     {u"W01", u"储值卡"},
                                                                     {u"W02", u"银行卡"},
                                                                     {u"W03", u"微信支付"},
                                                                     {u"05", u"挂账"}};
        // Incremented before it is padded to three digits, so the types get the order numbers
        // "001" to "005" in the sequence of the array, not of their ids: "05" comes last here but
        // sorts second in stored().
        int order = 0;
        for (const auto& [id, name] : types)
            row(local(), u"T_CHECKOUTTYPE"_s,
                {{u"F_ID"_s, QString::fromUtf16(id)},
                 {u"F_NAME"_s, QString::fromUtf16(name)},
                 {u"F_OrderID"_s, u"%1"_s.arg(++order, 3, 10, QChar(u'0'))},
                 {u"F_IsStop"_s, 0},
                 {u"F_IsCheckout"_s, 1},
                 {u"F_IsSupplent"_s, 0},
                 {u"F_IsNeedAuthorize"_s, 0}});
    }
    QStringList stored()
    {
        // Read from the table and not from the form's dataset, so edits that are still pending do
        // not show. The fixed order lets two readings be compared as whole lists.
        QSqlQuery q =
            local().exec(u"SELECT F_ID, F_NAME, F_IsStop FROM T_CHECKOUTTYPE ORDER BY F_ID"_s);
        QStringList out;
        while (q.next())
            out << u"%1 %2 %3"_s.arg(q.value(0).toString(), q.value(1).toString(),
                                     q.value(2).toString());
        return out;
    }
};

TEST_F(PaymentTypesTest, NamesTheProgramReliesOnAreRefused)
{
    struct Case
    {
        const char16_t* edit; // empty: a new type
        const char16_t* id;
        const char16_t* name;
        const char16_t* refusal; // empty: allowed
    };
    // A reserved word wins over a duplicate: "微信支付" is already stored as W03, yet a new "06" with
    // that name gets the keyword text, while "挂账" gets the duplicate text. A name of blanks counts
    // as empty.
    const Case cases[] = {
        {u"", u"06", u"现金", u"不允许使用的结账方式关键字[现金]"},
        {u"", u"06", u"卡", u"不允许使用的结账方式关键字[卡]"},
        {u"", u"W6", u"代金券", u"结账方式编号不能以w/W开头[代金券]"},
        {u"", u"6w", u"代金券", u"结账方式编号不能以w/W开头[代金券]"},
        {u"", u"06", u"挂账", u"重复的结账方式[挂账]"},
        {u"", u"06", u"微信支付", u"不允许使用的结账方式关键字[微信支付]"},
        {u"", u"06", u"  ", u"名称不能为空!!!!!"},
        {u"", u"06", u"代金券", u""},
        {u"W03", u"", u"微信", u"不允许修改内置结账方式[微信]"},
        {u"W03", u"", u"微信支付", u""}, // its flags alone
        {u"W01", u"", u"储值卡", u"不允许使用的结账方式关键字[储值卡]"},
        {u"01", u"", u"现金", u"不允许使用的结账方式关键字[现金]"},
        {u"05", u"", u"银行卡", u"不允许使用的结账方式关键字[银行卡]"},
        {u"05", u"", u"微信支付", u"不允许使用的结账方式关键字[微信支付]"},
        {u"05", u"", u"代金券", u""},
    };
    TCheckoutTypeEditLogic logic;
    logic.Load();
    for (const Case& c : cases) {
        const QString edit = QString::fromUtf16(c.edit);
        if (edit.isEmpty()) {
            logic.Append();
            logic.cdsCheckoutType.FieldByName(u"F_ID")->SetAsString(QString::fromUtf16(c.id));
        } else {
            ASSERT_TRUE(logic.cdsCheckoutType.Locate(u"F_ID"_s, OleVariant(edit)));
            logic.cdsCheckoutType.Edit();
            // Changes a flag as well, so that W03 under its unchanged name is still a real edit
            // and is allowed. W01 and 01 are refused even with the name they already have.
            logic.cdsCheckoutType.FieldByName(u"F_IsStop")->SetAsInteger(1);
        }
        logic.cdsCheckoutType.FieldByName(u"F_NAME")->SetAsString(QString::fromUtf16(c.name));
        EXPECT_EQ(logic.PendingRefusal(), QString::fromUtf16(c.refusal))
            << QString::fromUtf16(c.name).toStdString() << ' ' << edit.toStdString();
        // Drops the row before the next case. "代金券" is accepted for the new "06" and again for
        // "05" at the end, which would be a duplicate if the first had stayed.
        logic.cdsCheckoutType.Cancel();
    }
}

TEST_F(PaymentTypesTest, TheWindowAddsSavesAndKeepsItsBuiltInTypes)
{
    TCheckoutTypeEditForm form;
    form.show();
    QApplication::processEvents();
    auto* id = form.findChild<QLineEdit*>(u"edtID"_s);
    auto* name = form.findChild<QLineEdit*>(u"edtName"_s);
    ASSERT_TRUE(id && name);
    EXPECT_TRUE(id->isReadOnly());

    // Saving without a change says so; the bank card and built-in types stay.
    form.bbtnSaveClick();
    EXPECT_EQ(box.lastText(), u"没有需要保存的内容!"_s);
    for (const char16_t* kept : {u"W02", u"W03"}) {
        ASSERT_TRUE(
            form.Logic().cdsCheckoutType.Locate(u"F_ID"_s, OleVariant(QString::fromUtf16(kept))));
        form.btnDeleteClick();
    }
    // Deleting W02 and W03 must leave no pending change at all, otherwise the next save would send
    // it.
    EXPECT_EQ(form.Logic().cdsCheckoutType.ChangeCount(), 0);

    form.btnAddClick();
    EXPECT_FALSE(id->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), id);
    typeInto(id, u"06"_s);
    typeInto(name, u"代金券"_s);
    saveScreenshot(form, u"CheckoutTypeEditForm"_s);
    form.bbtnSaveClick();
    EXPECT_TRUE(id->isReadOnly());
    EXPECT_TRUE(stored().contains(u"06 代金券 0"_s)) << stored().join(u'|').toStdString();

    // A refused rename is cancelled whole and nothing reaches the server.
    ASSERT_TRUE(form.Logic().cdsCheckoutType.Locate(u"F_ID"_s, OleVariant(u"05"_s)));
    form.Logic().cdsCheckoutType.Edit();
    form.Logic().cdsCheckoutType.FieldByName(u"F_NAME")->SetAsString(u"储值卡赠送"_s);
    // Taken while the rename is already pending in the dataset; it still holds the old name
    // because nothing has been saved.
    const QStringList before = stored();
    form.bbtnSaveClick();
    EXPECT_EQ(box.lastText(), u"不允许使用的结账方式关键字[储值卡赠送]"_s);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(form.Logic().cdsCheckoutType.FieldByName(u"F_NAME")->AsString(), u"挂账"_s);
}

} // namespace
