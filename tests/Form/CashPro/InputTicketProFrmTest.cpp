/*
 * Runs the coupon entry window against an in-process server seeded with coupon types and coupons,
 * and checks what it offers, refuses and hands back. The tests act through the widgets, found by
 * object name: they fill a field, press Enter or the OK button, then read result(), the ticket and
 * the last recorded message. SetIfReceive decides between whole-bill and single-item entry and is
 * called before the type list is read or a ticket is loaded. The last test shows the state that
 * outlives a form, the page index in an ini file under the temporary folder.
 */
#include "CashPro/InputTicketProFrm.h"

#include "Screenshot.h"
#include "journal/InProcessServer.h"

#include "AppInfo.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "WindowServices.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Coupon types of shop 001: M cash 20 (no shop), W whole-bill 80 % (shop 001), S single-item
// 90 % (no shop), X cash of shop 002, Z whole-bill stopped. Coupons: T1 (printed code SN1) of
// M unused, T2 of W used, T3 of S unused, T4 of X unused.
class InputTicketProFrmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gShopID = u"001"_s;
        // Points the program folder at this test's temporary directory, so the ini file with the
        // last page is written there and no test starts on a page left by another.
        services->programFolder = [this] { return dir.path(); };
        type(u"M"_s, u"抵金20"_s, 20, 0, QString(), 0);
        type(u"W"_s, u"整单八折"_s, 80, 1, u"001"_s, 0);
        type(u"S"_s, u"单品九折"_s, 90, 2, QString(), 0);
        type(u"X"_s, u"外店券"_s, 10, 0, u"002"_s, 0);
        type(u"Z"_s, u"停用券"_s, 70, 1, QString(), 1);
        ticket(u"T1"_s, u"SN1"_s, u"M"_s, 20, 0);
        ticket(u"T2"_s, QString(), u"W"_s, 80, 1);
        ticket(u"T3"_s, QString(), u"S"_s, 90, 0);
        ticket(u"T4"_s, QString(), u"X"_s, 10, 0);
    }
    void TearDown() override { gShopID.clear(); }
    // Adds one coupon type. An empty shop is stored as NULL, not as an empty string, because the
    // type filter accepts F_SHOPID IS NULL or an equal shop; an empty string would match neither.
    // The kind goes to F_FACTORTYPE: 0 cash, 1 whole bill, 2 single item.
    void type(const QString& id, const QString& name, int money, int kind, const QString& shop,
              int stopped)
    {
        server.store().exec(
            u"INSERT INTO T_TICKETTYPE (F_ID, F_NAME, F_ISCHECKSHOPID, F_MONEY, F_FACTORTYPE, "
            u"F_CONSUMETYPE, F_GoodsType1ID, F_IsStop, F_ShopID, F_GivingCount, F_OnceMore, "
            u"F_SelfApply, F_FollowAdd, F_IsVirtualCard) VALUES (?, ?, 0, ?, ?, 1, '01', ?, ?, 0, "
            u"0, 0, 0, 0)"_s,
            {id, name, server.store().driver().moneyValue(Currency(money)), kind, stopped,
             shop.isEmpty() ? QVariant() : QVariant(shop)});
    }
    // Adds one coupon with the same amount in F_MONEY and F_OLDMONEY. Without a printed code
    // F_SNID is NULL, so the coupon can be found by F_ID only. State 1 marks it used.
    void ticket(const QString& id, const QString& code, const QString& type, int money, int state)
    {
        const QVariant m = server.store().driver().moneyValue(Currency(money));
        server.store().exec(u"INSERT INTO T_TICKET (F_ID, F_SNID, F_TYPE, F_MONEY, F_OLDMONEY, "
                            u"F_STATE, F_SENDUSER) VALUES (?, ?, ?, ?, ?, ?, 'admin')"_s,
                            {id, code.isEmpty() ? QVariant() : QVariant(code), type, m, m, state});
    }
    static QStringList offered(TInputTicketProForm& form)
    {
        QStringList names;
        auto* box = form.findChild<QComboBox*>(u"cbbTicketType"_s);
        for (int i = 0; i < box->count(); ++i)
            names << box->itemText(i);
        return names;
    }
    // click() emits the button's signal before it returns, so the callers can read result() and
    // the message box right afterwards.
    static void confirm(TInputTicketProForm& form)
    {
        form.findChild<QPushButton*>(u"btnOK"_s)->click();
    }
    static QLineEdit* code(TInputTicketProForm& form)
    {
        return form.findChild<QLineEdit*>(u"edtTicketCode"_s);
    }

    InProcessServer server;
    // Declared before services, whose callback reads dir.path(); members are destroyed in reverse
    // order, so the directory is still there while services goes.
    QTemporaryDir dir;
    TScopedWindowServices services;
    RecordingMessageBox box;
};

} // namespace

TEST_F(InputTicketProFrmTest, TheBillAndTheItemEachListTheirKindsOfThisShop)
{
    TInputTicketProForm bill;
    bill.SetIfReceive(true);
    // Of the five types, S drops out as single-item, X belongs to shop 002 and Z is stopped, which
    // leaves M and W. In item mode below, S takes the place of W.
    EXPECT_EQ(offered(bill), (QStringList{u"抵金20"_s, u"整单八折"_s}));
    TInputTicketProForm item;
    item.SetIfReceive(false);
    item.SetGoodsName(u"足浴*1"_s);
    EXPECT_EQ(item.windowTitle(), u"录入消费券 - 足浴*1"_s);
    EXPECT_EQ(offered(item), (QStringList{u"抵金20"_s, u"单品九折"_s}));
    // A quote in the shop number is doubled, so 0'1 becomes '0''1' and stays inside the SQL
    // literal.
    EXPECT_EQ(TInputTicketProLogic::TypeFilter(true, u"0'1"_s),
              u"((F_FACTORTYPE=0) or (F_FACTORTYPE=1)) AND ( (F_SHOPID IS NULL) OR "
              u"(F_SHOPID='0''1')) and F_ISSTOP<>1"_s);

    // By type: the amount typed, or the type's own when the field holds no number.
    auto* types = bill.findChild<QComboBox*>(u"cbbTicketType"_s);
    auto* amount = bill.findChild<QLineEdit*>(u"edtMoney"_s);
    bill.SetActivePage(TInputTicketProForm::pgType);
    // Index 1 is W in the bill's list, and selecting it fills the amount with the type's own 80.
    // The 75 typed afterwards wins at confirmation. No coupon was looked up, so TicketId stays
    // empty.
    types->setCurrentIndex(1);
    EXPECT_EQ(amount->text(), u"80"_s);
    amount->setText(u"75"_s);
    confirm(bill);
    ASSERT_EQ(bill.result(), 1);
    EXPECT_EQ(bill.InputTicketType(), ittAddNew);
    const TCashProTicket t = bill.CashProTicket();
    EXPECT_EQ(t.TicketType, ctkBillRebate);
    EXPECT_EQ(t.TicketMoney, Currency(75));
    EXPECT_EQ(t.TicketTypeID, u"W"_s);
    EXPECT_EQ(t.TicketTypeName, u"整单八折"_s);
    EXPECT_EQ(t.TicketCount, 1);
    EXPECT_TRUE(t.TicketId.isEmpty());

    item.SetActivePage(TInputTicketProForm::pgType);
    item.findChild<QComboBox*>(u"cbbTicketType"_s)->setCurrentIndex(1);
    // This text holds no number, so the ticket falls back to the 90 of type S instead of becoming
    // zero or being refused.
    item.findChild<QLineEdit*>(u"edtMoney"_s)->setText(u"九折"_s);
    confirm(item);
    EXPECT_EQ(item.CashProTicket().TicketMoney, Currency(90));
    EXPECT_EQ(item.CashProTicket().GoodsName, u"足浴*1"_s);

    // With no type picked on a new entry, confirming shows a message and result() stays 0, so the
    // window is not accepted.
    TInputTicketProForm none;
    none.SetIfReceive(true);
    none.SetActivePage(TInputTicketProForm::pgType);
    confirm(none);
    EXPECT_EQ(box.lastText(), u"请选择一张券"_s);
    EXPECT_EQ(none.result(), 0);
}

TEST_F(InputTicketProFrmTest, ACodeIsLookedUpAndRefusedWhenUnusableHereOrUsedAlready)
{
    TInputTicketProForm form;
    form.SetIfReceive(true);
    form.SetActivePage(TInputTicketProForm::pgCode);
    // T4 exists but its type belongs to shop 002, which has a message of its own. The other three
    // share one text: T9 does not exist, T3 is a single-item coupon on a whole bill, and T2 is
    // already used.
    const std::tuple<QString, QString> refusals[] = {
        {u"T4"_s, u"券号无法使用, 可能原因:\r\n1. 券号对应的券不属于本店"_s},
        {u"T9"_s, u"券号无法使用, 可能原因:\r\n1.无效的消费券号\r\n2.券号对应券非整单券"_s},
        {u"T3"_s, u"券号无法使用, 可能原因:\r\n1.无效的消费券号\r\n2.券号对应券非整单券"_s},
        {u"T2"_s, u"券号无法使用, 可能原因:\r\n1.无效的消费券号\r\n2.券号对应券非整单券"_s},
    };
    for (const auto& [typed, message] : refusals) {
        for (int attempt = 0; attempt < 2; ++attempt) { // Enter, then "确认"
            // Clearing first makes the second attempt prove its own message; otherwise the text
            // left by Enter would satisfy the check for the button.
            box.clear();
            code(form)->setText(typed);
            if (attempt == 0)
                QTest::keyClick(code(form), Qt::Key_Return);
            else
                confirm(form);
            EXPECT_EQ(box.lastText(), message) << typed.toStdString();
            EXPECT_TRUE(code(form)->text().isEmpty());
            EXPECT_FALSE(form.cdsTicket().Active());
            EXPECT_EQ(form.result(), 0);
        }
    }
    // The last refusal emptied the code field, so confirming now meets an empty code and asks for
    // one.
    box.clear();
    confirm(form);
    EXPECT_EQ(box.lastText(), u"请录入券号"_s);

    // By its printed code; an edit after the look-up is looked up again at "确认".
    code(form)->setText(u"SN1"_s);
    QTest::keyClick(code(form), Qt::Key_Return);
    // SN1 is matched against F_SNID, and the row found is the coupon whose F_ID is T1.
    EXPECT_EQ(form.cdsTicket().FieldByName(u"F_ID")->AsString(), u"T1"_s);
    form.SetActivePage(TInputTicketProForm::pgType);
    form.SetActivePage(TInputTicketProForm::pgCode);
    form.show();
    code(form)->setFocus();
    saveScreenshot(form, u"InputTicketProForm"_s);
    // The dataset still comes from SN1 when T4 is typed over it without Enter. Confirming has to
    // look the new text up, or coupon T1 would be accepted under the code T4.
    code(form)->setText(u"T4"_s);
    box.clear();
    confirm(form);
    EXPECT_EQ(box.lastText(), u"券号无法使用, 可能原因:\r\n1. 券号对应的券不属于本店"_s);
    code(form)->setText(u"SN1"_s);
    confirm(form);
    ASSERT_EQ(form.result(), 1);
    EXPECT_EQ(form.InputTicketType(), ittSNID);
    const TCashProTicket t = form.CashProTicket();
    // TicketId carries the printed code SN1 and not the row's F_ID T1. The type, name, amount and
    // consume type match the seeded rows.
    EXPECT_EQ(t.TicketId, u"SN1"_s);
    EXPECT_EQ(t.TicketType, ctkCash);
    EXPECT_EQ(t.TicketMoney, Currency(20));
    EXPECT_EQ(t.TicketTypeID, u"M"_s);
    EXPECT_EQ(t.TicketTypeName, u"抵金20"_s);
    EXPECT_EQ(t.TicketConsumeType, 1);

    // T3, refused above on a whole bill, is accepted here because the form is in item mode.
    TInputTicketProForm item;
    item.SetIfReceive(false);
    item.SetActivePage(TInputTicketProForm::pgCode);
    code(item)->setText(u"T3"_s);
    confirm(item);
    EXPECT_EQ(item.CashProTicket().TicketType, ctkSingleRebate);
}

TEST_F(InputTicketProFrmTest, ChangingACouponFindsTheOldOneAgainOrRemovesIt)
{
    // The whole-bill coupon T2 is marked used by this very bill.
    TCashProTicket old;
    // T2 is in state 1 and was refused when typed into a new entry. Loaded as the previous ticket
    // it has to be found without a message and accepted unchanged, or a bill could not be reopened
    // with its own coupon.
    old.TicketId = u"T2"_s;
    old.TicketType = ctkBillRebate;
    TInputTicketProForm byCode;
    byCode.SetIfReceive(true);
    byCode.LoadPreviousTicket(old);
    EXPECT_TRUE(byCode.IsModify());
    EXPECT_EQ(byCode.ActivePage(), TInputTicketProForm::pgCode);
    EXPECT_TRUE(box.shown().isEmpty());
    confirm(byCode);
    ASSERT_EQ(byCode.result(), 1);
    EXPECT_EQ(byCode.CashProTicket().TicketTypeID, u"W"_s);
    EXPECT_EQ(byCode.OldCashProTicket(), old);

    // Pairs of page and expected TicketCount: an emptied code page gives 1, an emptied type page
    // gives 0.
    const std::pair<int, int> emptied[] = {{TInputTicketProForm::pgCode, 1},
                                           {TInputTicketProForm::pgType, 0}};
    for (const auto& [page, count] : emptied) {
        TInputTicketProForm form;
        form.SetIfReceive(true);
        form.LoadPreviousTicket(old);
        // Both inputs are emptied whichever page is shown. While modifying, confirming an empty
        // page means removal: result() is 1 with a ctkNone ticket, where a new entry would get a
        // message and stay at 0.
        code(form)->clear();
        form.SetActivePage(page);
        form.findChild<QComboBox*>(u"cbbTicketType"_s)->setCurrentIndex(-1);
        confirm(form);
        ASSERT_EQ(form.result(), 1) << page;
        EXPECT_EQ(form.CashProTicket().TicketType, ctkNone);
        EXPECT_EQ(form.CashProTicket().TicketConsumeType, -1);
        EXPECT_EQ(form.CashProTicket().TicketCount, count);
        EXPECT_EQ(form.CashProTicket().TicketMoney, Currency());
        EXPECT_TRUE(form.CashProTicket().TicketTypeID.isEmpty());
    }

    // Without a TicketId the form opens on the type page and selects W by its id. The amount shown
    // is the type's own 80, not the 60 of the old ticket.
    TCashProTicket byType;
    byType.TicketTypeID = u"W"_s;
    byType.TicketMoney = Currency(60);
    TInputTicketProForm form;
    form.SetIfReceive(true);
    form.LoadPreviousTicket(byType);
    EXPECT_EQ(form.ActivePage(), TInputTicketProForm::pgType);
    EXPECT_EQ(form.findChild<QComboBox*>(u"cbbTicketType"_s)->currentText(), u"整单八折"_s);
    EXPECT_EQ(form.findChild<QLineEdit*>(u"edtMoney"_s)->text(), u"80"_s);
}

TEST_F(InputTicketProFrmTest, TheStationKeepsThePageLastUsed)
{
    {
        TInputTicketProForm first;
        EXPECT_EQ(first.ActivePage(), TInputTicketProForm::pgType);
        first.SetActivePage(TInputTicketProForm::pgCode);
        // Cancelling gives result 2, and the page is kept all the same. The block ends this form
        // before the next one reads the setting.
        first.reject();
        EXPECT_EQ(first.result(), 2);
    }
    TInputTicketProForm next;
    EXPECT_EQ(next.ActivePage(), TInputTicketProForm::pgCode);
    const TIniFile ini(dir.filePath(u"GridIni/InputTicketProForm.ini"_s));
    // The default of -1 tells a missing key from the stored index 0 of the code page.
    EXPECT_EQ(ini.ReadInteger(u"TInputTicketProForm"_s, u"cxPageControl1.ActivePageIndex"_s, -1),
              0);
}
