#include "../CashPro/CashProTestRows.h"
#include "CashDeskFixture.h"
#include "Screenshot.h"

#include "Checkout/AccountDetailBrowseFrm.h"
#include "Checkout/AccountDetailEditFrm.h"
#include "Checkout/AccountTypeFrm.h"

#include "FormRegistry.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "rpc/RpcBind.h"
#include "rpc/RpcDispatcher.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// Expense type 01 (房租) and income type 02 (杂项); workers 1001 and 1002 (the server's as
// well: an entry names a real one) beside the pseudo-worker "男".
class AccountEntriesTest : public CashDeskFixture
{
protected:
    void SetUp() override
    {
        CashDeskFixture::SetUp();
        row(local(), u"T_ACCOUNTTYPE"_s,
            {{u"F_ID"_s, u"01"_s}, {u"F_NAME"_s, u"房租"_s}, {u"F_TYPE"_s, u"支出"_s}});
        row(local(), u"T_ACCOUNTTYPE"_s,
            {{u"F_ID"_s, u"02"_s}, {u"F_NAME"_s, u"杂项"_s}, {u"F_TYPE"_s, u"收入"_s}});
        for (const char16_t* id : {u"1001", u"1002"})
            row(local(), u"T_WORKER"_s,
                {{u"F_ID"_s, QString::fromUtf16(id)},
                 {u"F_NAME"_s, u"技师"_s},
                 {u"F_SHOPID"_s, u"001"_s}});
        TClientDataSet& workers = *modules.Cds().cdsVWorkerNatural;
        for (const char16_t* id : {u"1001", u"男", u"1002"})
            appendCashProTestRow(workers, {{u"F_ID", OleVariant(QString::fromUtf16(id))},
                                           {u"F_NAME", OleVariant(u"技师"_s)}});
    }
    // The stored entries: "voucher amount start end daily" each.
    QStringList entries()
    {
        QSqlQuery q = local().exec(u"SELECT F_ID, F_AMOUNT, F_STARTDATETIME, F_ENDDATETIME, "
                                   u"F_AVGAMOUNT FROM T_ACCOUNTDETAIL ORDER BY F_AUTOID"_s);
        QStringList out;
        while (q.next()) {
            QStringList cells{q.value(0).toString()};
            cells << cash(q.value(1));
            for (int i = 2; i < 4; ++i)
                cells << (q.value(i).isNull() ? u"-"_s : q.value(i).toString().left(10));
            cells << cash(q.value(4));
            out << cells.join(u' ');
        }
        return out;
    }
    void entry(int autoId, const QString& voucher, Currency amount, const QDateTime& when)
    {
        row(local(), u"T_ACCOUNTDETAIL"_s,
            {{u"F_AUTOID"_s, autoId},
             {u"F_ID"_s, voucher},
             {u"F_DATETIME"_s, at(when)},
             {u"F_ACCOUNTTYPEID"_s, u"01"_s},
             {u"F_AMOUNT"_s, money(amount)},
             {u"F_HANDLEID"_s, u"1001"_s},
             {u"F_USERNAME"_s, u"admin"_s},
             {u"F_SHOPID"_s, u"001"_s}});
    }
};

TEST_F(AccountEntriesTest, TheTypeWindowAddsIncomeAndDropsWhatWasNotSaved)
{
    TAccountTypeForm form;
    form.show();
    QApplication::processEvents();
    saveScreenshot(form, u"AccountTypeForm"_s);
    form.btnAddClick();
    EXPECT_EQ(form.Logic().cdsAccountType.FieldByName(u"F_TYPE")->AsString(), u"收入"_s);
    EXPECT_EQ(QApplication::focusWidget(), form.findChild<QLineEdit*>(u"edtID"_s));
    typeInto(form.findChild<QLineEdit*>(u"edtID"_s), u"03"_s);
    typeInto(form.findChild<QLineEdit*>(u"edtName"_s), u"采购"_s);
    chooseIn(form.findChild<QComboBox*>(u"cbbType"_s), u"支出"_s);
    form.btnSaveClick();
    EXPECT_EQ(value(local(), u"SELECT F_TYPE FROM T_ACCOUNTTYPE WHERE F_ID = '03'"_s).toString(),
              u"支出"_s);
    ASSERT_TRUE(form.Logic().cdsAccountType.Locate(u"F_ID"_s, OleVariant(u"02"_s)));
    form.btnDeleteClick();
    form.btnCancelClick();
    form.btnSaveClick();
    EXPECT_EQ(ids(local(), u"T_ACCOUNTTYPE"_s), (QStringList{u"01"_s, u"02"_s, u"03"_s}));
}

TEST_F(AccountEntriesTest, AnExpenseIsStoredNegativeAndShownAsTypedWhenRefused)
{
    TAccountDetailEdiTForm form;
    ASSERT_TRUE(form.setProperty("AutoID", -1));
    form.show();
    QApplication::processEvents();
    auto* voucher = form.findChild<QLineEdit*>(u"edtID"_s);
    auto* handler = form.findChild<QComboBox*>(u"cbbHandle"_s);
    auto* type = form.findChild<QComboBox*>(u"cbbAccountType"_s);
    auto* amount = form.findChild<QLineEdit*>(u"edtAmount"_s);
    EXPECT_EQ(handler->findData(u"男"_s), -1);
    EXPECT_EQ(handler->findData(u"1002"_s), 2);
    EXPECT_EQ(amount->text(), u"0"_s);
    saveScreenshot(form, u"AccountDetailEdiTForm"_s);

    // The checks in their order, each with its field.
    form.bbtnSaveClick();
    EXPECT_EQ(box.lastText(), u"请输入单号！"_s);
    voucher->setText(u"V1"_s);
    form.bbtnSaveClick();
    EXPECT_EQ(box.lastText(), u"请选择经手人！"_s);
    EXPECT_EQ(QApplication::focusWidget(), handler);
    handler->setCurrentIndex(handler->findData(u"1001"_s));
    form.bbtnSaveClick();
    EXPECT_EQ(box.lastText(), u"请选择类型！"_s);
    type->setCurrentIndex(type->findData(u"01"_s));
    form.findChild<QCheckBox*>(u"chkSeveralDays"_s)->setChecked(true);
    form.bbtnSaveClick();
    EXPECT_EQ(box.lastText(), u"请选择开始时间！"_s);
    form.findChild<QCheckBox*>(u"chkSeveralDays"_s)->setChecked(false);
    amount->setText(u"3.005"_s);
    form.bbtnSaveClick();
    EXPECT_EQ(box.lastText(), u"金额输入有误！"_s);
    EXPECT_EQ(entries(), QStringList());

    // The server refuses: the field shows the amount as typed, not the stored negative.
    amount->setText(u"300"_s);
    replace(u"TAccountDetailRule.Save"_s, [](RpcSession&, const RpcParams&, RpcParams& out) {
        out.push_back(rpcParam<int>(1, 1));
        out.push_back(rpcParam<QString>(2, u"拒绝"_s));
    });
    form.bbtnSaveClick();
    EXPECT_EQ(box.lastText(), u"有错误产生，请检查！拒绝"_s);
    EXPECT_EQ(amount->text(), u"300"_s);
    EXPECT_EQ(voucher->text(), u"V1"_s);
}

TEST_F(AccountEntriesTest, EntriesOverSeveralDaysCarryTheirDailyAmount)
{
    struct Case
    {
        const char16_t* amount;
        QDate start;
        QDate end;
        const char16_t* daily;
    };
    const Case cases[] = {
        {u"310", {2026, 1, 1}, {2026, 1, 31}, u"10"},
        {u"100", {2026, 1, 1}, {2026, 1, 1}, u"100"},
        {u"100", {2026, 1, 1}, {2026, 1, 3}, u"33.33"},
        {u"-100", {2026, 1, 1}, {2026, 1, 3}, u"-33.33"},
        {u"0.05", {2026, 1, 1}, {2026, 1, 2}, u"0.03"},
        {u"200", {2026, 1, 3}, {2026, 1, 1}, u"200"}, // an end before the start: one day
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            TAccountDetailEditLogic::DailyAmount(Currency::fromString(c.amount), c.start, c.end),
            Currency::fromString(c.daily))
            << QString::fromUtf16(c.amount).toStdString();

    TAccountDetailEdiTForm form;
    form.SetAutoID(-1);
    const auto fill = [&](const QString& voucher, const QString& typeId, const QString& amount) {
        form.findChild<QLineEdit*>(u"edtID"_s)->setText(voucher);
        auto* handler = form.findChild<QComboBox*>(u"cbbHandle"_s);
        handler->setCurrentIndex(handler->findData(u"1001"_s));
        auto* type = form.findChild<QComboBox*>(u"cbbAccountType"_s);
        type->setCurrentIndex(type->findData(typeId));
        form.findChild<QLineEdit*>(u"edtAmount"_s)->setText(amount);
    };
    fill(u"V1"_s, u"01"_s, u"310"_s);
    form.findChild<QCheckBox*>(u"chkSeveralDays"_s)->setChecked(true);
    form.findChild<QDateEdit*>(u"dtpStart"_s)->setDate(QDate(2026, 1, 1));
    form.findChild<QDateEdit*>(u"dtpEnd"_s)->setDate(QDate(2026, 1, 31));
    form.bbtnSaveClick();
    // The next entry starts empty, dates emptied, the focus on the voucher.
    EXPECT_EQ(form.findChild<QLineEdit*>(u"edtID"_s)->text(), QString());
    EXPECT_EQ(form.Input().startDate, QDate());
    form.findChild<QCheckBox*>(u"chkSeveralDays"_s)->setChecked(false);
    fill(u"V2"_s, u"02"_s, u"50"_s);
    // Asked before it is stored: No keeps the entry in the window and stores nothing.
    box.answerNext(IDNO);
    form.bbtnSaveClick();
    EXPECT_EQ(box.lastText(), u"确定保存该收支记录吗?"_s);
    EXPECT_EQ(form.findChild<QLineEdit*>(u"edtID"_s)->text(), u"V2"_s);
    EXPECT_EQ(entries(), (QStringList{u"V1 -310.00 2026-01-01 2026-01-31 -10.00"_s}));
    form.bbtnSaveClick();
    EXPECT_EQ(entries(),
              (QStringList{u"V1 -310.00 2026-01-01 2026-01-31 -10.00"_s, u"V2 50.00 - - -"_s}));
}

TEST_F(AccountEntriesTest, TheBrowserShowsTheBusinessDayAndDeletesAfterAsking)
{
    struct Case
    {
        const char16_t* start;
        const char16_t* end;
        QDateTime now;
        QDateTime from;
        QDateTime to;
    };
    const QDate d(2026, 3, 10);
    const Case cases[] = {
        {u"10:00:00", u"02:00:00", {d, {1, 0}}, {d.addDays(-1), {10, 0}}, {d, {2, 0}}},
        {u"10:00:00", u"02:00:00", {d, {12, 0}}, {d, {10, 0}}, {d.addDays(1), {2, 0}}},
        {u"08:00:00", u"22:00:00", {d, {23, 0}}, {d, {8, 0}}, {d, {22, 0}}},
    };
    for (const Case& c : cases) {
        const auto [from, to] = TAccountDetailBrowseLogic::BusinessPeriod(
            QString::fromUtf16(c.start), QString::fromUtf16(c.end), c.now);
        EXPECT_EQ(from, c.from) << c.now.toString().toStdString();
        EXPECT_EQ(to, c.to) << c.now.toString().toStdString();
    }
    EXPECT_EQ(TAccountDetailBrowseLogic::QueryBounds(u"2026-03-10 00:00:00"_s, u" "_s),
              std::make_pair(u"2026-03-10 00:00:00"_s, u"3000-01-01 00:00:00"_s));
    EXPECT_EQ(
        TAccountDetailBrowseLogic::QueryBounds(u"2026-03-11 00:00:00"_s, u"2026-03-10 00:00:00"_s),
        std::make_pair(u"2026-03-10 00:00:00"_s, u"2026-03-11 00:00:00"_s));

    entry(1, u"V1"_s, Currency(-120), QDateTime(d, {11, 0}));
    entry(2, u"V2"_s, Currency(-80), QDateTime(d, {11, 30}));
    entry(3, u"V0"_s, Currency(-5), QDateTime(d.addDays(-1), {11, 0}));
    TScopedFormRegistration editor =
        TScopedFormRegistration::Of<TAccountDetailEdiTForm>(u"TAccountDetailEdiTForm"_s);
    // A station with no shop ticked sends its user's shops.
    gShopList = u"'001','002'"_s;
    const auto noList = qScopeGuard([] { gShopList.clear(); });
    TAccountDetailBrowseForm form;
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.Logic().cdsVAccountDetail.RecordCount(), 2);
    saveScreenshot(form, u"AccountDetailBrowseForm"_s);
    // The swapped period gives the same rows.
    form.Logic().Query(u"2026-03-11 02:00:00"_s, u"2026-03-10 10:00:00"_s, u"'001'"_s);
    EXPECT_EQ(form.Logic().cdsVAccountDetail.RecordCount(), 2);

    ASSERT_TRUE(form.Logic().cdsVAccountDetail.Locate(u"F_AUTOID"_s, OleVariant(2)));
    box.answerNext(IDNO);
    form.bbtnDeleteClick();
    EXPECT_EQ(ids(local(), u"T_ACCOUNTDETAIL"_s).size(), 3);
    box.answerNext(IDYES);
    form.bbtnDeleteClick();
    EXPECT_EQ(box.shown().last().text, u"您真的要删除吗？"_s);
    EXPECT_EQ(ids(local(), u"T_ACCOUNTDETAIL"_s), (QStringList{u"V0"_s, u"V1"_s}));
    EXPECT_EQ(form.Logic().cdsVAccountDetail.RecordCount(), 1);
}

} // namespace
