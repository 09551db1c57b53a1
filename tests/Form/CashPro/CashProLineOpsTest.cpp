/*
 * Exercises the editing of bill lines: starting, finishing, adding clocks, changing amounts and
 * items, returning, deleting and pricing. A fixture holds the bill logic, the line operations that
 * work on it, an in-process server and a message box recorder. Tests act on the bill's current
 * line, so they add or locate a line first, call an operation, then read the fields and the
 * recorded texts. Access rights, the shop id and shop settings are globals, set before the call
 * that depends on them. Two static checks, the added-clock times and the payment refusal, are
 * tested on plain input without a bill.
 */
#include "CashPro/CashProLineOps.h"
#include "CashPro/EditConsumeFrm.h"
#include "CashProLogic.h"

#include "Screenshot.h"
#include "journal/InProcessServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds a rights string in which each listed right is '0' and the others are '6'. Rights count
// from 1 while the string counts from 0, so cpoRights({195}) changes index 194. Numbers must lie
// between 1 and 400, as nothing checks the index.
QString cpoRights(std::initializer_list<int> refused)
{
    QString rights(400, u'6');
    for (int n : refused)
        rights[n - 1] = u'0';
    return rights;
}

// Puts a time on one fixed day, so that expected values compare exactly whatever the real date is.
QDateTime cpoAt(const char* hhmm)
{
    return QDateTime(QDate(2026, 3, 4), QTime::fromString(QString::fromLatin1(hhmm), u"HH:mm"_s));
}

// One row of the added-clock table. An empty string stands for an unset time, in the expected
// columns as well as in the input.
struct CpoClockCase
{
    // Also becomes the gtest case name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    bool endAndStart;
    const char* start; // "" not started
    const char* end;   // "" not ended
    // Minutes in one clock of the item; -1 is the case of an item that is not known.
    int per;
    const char* wantStart;
    const char* wantEnd;
};

class CashProLineOpsAddClock : public ::testing::TestWithParam<CpoClockCase>
{
};

TEST_P(CashProLineOpsAddClock, StartAndEndValues)
{
    const CpoClockCase& c = GetParam();
    TCashProLineOps::TAddClockInput in;
    // The current time is an input of the calculation, so no clock has to be fixed here.
    in.Now = cpoAt("10:00");
    in.Start = *c.start ? cpoAt(c.start) : QDateTime();
    in.End = *c.end ? cpoAt(c.end) : QDateTime();
    in.IsEndAndStartAddClock = c.endAndStart;
    in.PerMinutes = c.per;
    in.Amount = Currency(1);
    const TCashProLineOps::TAddClockValues v = TCashProLineOps::AddClockValues(in);
    EXPECT_EQ(v.Start, *c.wantStart ? cpoAt(c.wantStart) : QDateTime()) << c.name;
    EXPECT_EQ(v.End, *c.wantEnd ? cpoAt(c.wantEnd) : QDateTime()) << c.name;
}

// In onRunning the line started at 09:30 and one clock is 60 minutes, so End is 10:30 and Start is
// 10:31, one minute after it. With -1 minutes no end can be worked out: Start is Now, 10:00, and
// End stays unset. A running line with the flag off, or a line not yet started, yields neither
// time.
INSTANTIATE_TEST_SUITE_P(
    Cases, CashProLineOpsAddClock,
    ::testing::Values(
        CpoClockCase{"offRunning", false, "09:30", "", 60, "", ""},
        CpoClockCase{"onRunning", true, "09:30", "", 60, "10:31", "10:30"},
        CpoClockCase{"onNotStarted", true, "", "", 60, "", ""},
        CpoClockCase{"offEnded", false, "08:00", "09:00", 60, "10:00", "09:00"},
        CpoClockCase{"onEnded", true, "08:00", "09:00", 60, "10:00", "09:00"},
        CpoClockCase{"onUnknownItem", true, "09:30", "", -1, "10:00", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Order entry's bill over the loopback server, with three items: 0003 "足疗" (98, a timed
// 60-minute item), 0005 "加钟小项" (30, small and timed, 30 minutes) and 0006 "套票" (a
// package). Every item has a commission rule, so the technician entry opens.
class CashProLineOpsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Kept because a test changes this global, and TearDown puts it back.
        savedShop = gShopWorkerQueueParameter;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        // Refusing right 195 makes StartConsume start a line at once instead of asking for a time.
        // Tests that need the panel grant the right again.
        gPopedomValue = cpoRights({195});
        // After the id come the price, the small flag, the minutes of a clock and the package
        // flag. The items have to exist before a test appends lines for them.
        item(u"0003"_s, 98, 0, 60, 0);
        item(u"0005"_s, 30, 1, 30, 0);
        item(u"0006"_s, 50, 0, 0, 1);
        bill.NewBill(u"0010001"_s, QString());
        // Replaces the technician entry. It records how it was called, and appends a technician to
        // the current line when confirmWorker is set, as if the user had picked one.
        ops.InputWorker = [this](bool closeAfterPost) {
            entries << closeAfterPost;
            if (confirmWorker)
                bill.AppendWorker(bill.cdsConsume.FieldByName(u"F_ID"_s)->AsString(), u"01"_s,
                                  u"001-0001"_s, false);
        };
    }
    void TearDown() override
    {
        // Globals outlive the fixture object, so a changed value would otherwise reach the next
        // test.
        gShopWorkerQueueParameter = savedShop;
        gShopID.clear();
        gPopedomValue.clear();
    }
    // Adds one item to both goods datasets and gives it a single commission rule, for headship 01.
    // A technician of another headship therefore has no rule on these items.
    void item(const QString& id, int price, int small, int minutes, int package)
    {
        for (TClientDataSet* ds : {modules.Cds().cdsVGoods, modules.Cds().cdsVGoodsIsSale}) {
            // The dataset is created for the first item; later calls append to it and keep the
            // earlier rows.
            if (!ds->Active())
                ds->CreateDataSet();
            ds->Append();
            // Looks the field up first, so a column that one of the two datasets lacks is skipped.
            auto put = [ds](const char16_t* name, const OleVariant& v) {
                if (TField* f = ds->FindField(QString::fromUtf16(name)))
                    f->SetValue(v);
            };
            put(u"F_ID", id);
            put(u"F_NAME", id);
            put(u"F_PRICE", Currency(price));
            put(u"F_ISSMALL", small);
            put(u"F_STARTTIMES", Currency(minutes));
            put(u"F_ISPACKAGE", package);
            ds->Post();
        }
        TClientDataSet& rules = *modules.Cds().cdsVGoodsDeductDetailIsSale;
        if (!rules.Active())
            rules.CreateDataSet();
        rules.Append();
        rules.FieldByName(u"F_GOODSID"_s)->SetAsString(id);
        // Fills the required fields that are still empty so that the row can be posted. The item
        // id is set before the loop and is left alone; the values that matter are written after it
        // and replace the filler.
        for (int i = 0; i < rules.FieldCount(); ++i) {
            TField* f = rules.Field(i);
            if (f->FieldKind() == fkData && f->Def().Required && f->IsNull())
                f->SetAsString(u"1"_s);
        }
        // Headship 01 earns half the line and 30 a clock.
        rules.FieldByName(u"F_AUTOID"_s)->SetAsInteger(rules.RecordCount() + 1);
        rules.FieldByName(u"F_HEADSHIPID"_s)->SetAsString(u"01"_s);
        rules.FieldByName(u"F_MONEYFACTOR"_s)->SetAsCurrency(Currency(50));
        rules.FieldByName(u"F_DEDUCT"_s)->SetAsCurrency(Currency(30));
        rules.FieldByName(u"F_DEDUCTTYPE"_s)->SetAsString(u"元"_s);
        rules.Post();
    }
    // Appends one unit and returns the line's id. Many tests go on without locating the line, so
    // they depend on it staying current. The default price is that of item 0003.
    QString add(const QString& goods, int price = 98)
    {
        return bill.AppendConsume(goods, Currency(price), Currency(1));
    }
    // A failed ASSERT leaves just this helper, not the calling test: the failure is recorded and
    // the test goes on with whatever line is current.
    void at(const QString& id) { ASSERT_TRUE(bill.cdsConsume.Locate(u"F_ID"_s, OleVariant(id))); }
    // Writes to the current line and posts at once, so call it right after add() or at().
    void set(const QString& field, const OleVariant& v)
    {
        bill.cdsConsume.Edit();
        bill.cdsConsume.FieldByName(field)->SetValue(v);
        bill.cdsConsume.Post();
    }
    QString text(const QString& field) { return bill.cdsConsume.FieldByName(field)->AsString(); }
    // A line as the server has it: saved, with a server id.
    QString saved(const QString& goods)
    {
        add(goods);
        // EXPECT is used because gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(bill.SaveReceiveAndConsume().Saved);
        // The reload brings in the server's ids, so the id returned by add() is not used after
        // this. Last() then goes to the line just added.
        bill.LoadBill(bill.ReceiveID());
        bill.cdsConsume.Last();
        return text(u"F_ID"_s);
    }
    int workersOf(const QString& line)
    {
        int n = 0;
        TClientDataSet w;
        // The clone has its own position, so counting does not move the bill's technician cursor.
        w.CloneCursor(&bill.cdsConsumeWorker, true);
        for (w.First(); !w.Eof(); w.Next())
            n += w.FieldByName(u"F_CONSUMEID"_s)->AsString() == line;
        return n;
    }

    // Members are built in this order and destroyed in reverse. The modules need the directory's
    // path and ops refers to bill, so dir must come before modules and bill before ops.
    InProcessServer server;
    QTemporaryDir dir;
    TSharedDataModules modules{dir.path()};
    TShopWorkerQueueParameter savedShop;
    RecordingMessageBox box;
    TCashProLogic bill;
    TCashProLineOps ops{bill};
    // The closeAfterPost value of each call to the technician entry, in order; empty means that it
    // was not opened.
    QList<bool> entries;
    bool confirmWorker = false;
};

TEST_F(CashProLineOpsTest, ThePopupSetsTheThreeEditItemsAtEveryOpening)
{
    // Built without a parent, so the test deletes the menu itself at the end.
    QMenu* menu = ops.BuildPopup(nullptr);
    QStringList captions;
    for (QAction* a : menu->actions())
        captions << (a->isSeparator() ? u"-"_s : a->text());
    EXPECT_EQ(captions, (QStringList{u"开始"_s, u"取消开始"_s, u"加钟"_s, u"完成项目"_s,
                                     u"完成所有项目"_s, u"取消完成项目"_s, u"-"_s, u"改员工(/)"_s,
                                     u"改数量(+)"_s, u"删除消费(-)"_s, u"退消费"_s}));
    const QString prior = add(u"0003"_s);
    set(u"F_ISPRIOR"_s, OleVariant(1));
    const QString plain = add(u"0003"_s);
    struct Case
    {
        QString line;
        bool on;
    };
    // Each line comes up twice, in turn. This shows that the three items are enabled again after a
    // prepaid line and not merely disabled once.
    for (const Case& c : {Case{prior, false}, Case{plain, true}, Case{prior, false},
                          Case{plain, true}}) {
        // The popup judges the current line, so the cursor has to move before it opens.
        at(c.line);
        ops.PopupOpening(*menu);
        for (const char16_t* name : {u"pmiEditAmount", u"pmiDelete", u"pmiBack"})
            EXPECT_EQ(menu->findChild<QAction*>(QString::fromUtf16(name))->isEnabled(), c.on)
                << c.line.toStdString();
    }
    saveScreenshot(*menu, u"CashProLinePopup"_s);
    delete menu;
}

TEST_F(CashProLineOpsTest, FinishingAFinishedLineAsksAndNoKeepsItsEnd)
{
    const QString id = add(u"0003"_s);
    const QDateTime first = cpoAt("08:00");
    {
        // The fixed clock ends with this block. Later calls use the real time, which is how a
        // changed end can be told from the first one.
        ScopedFixedClock clock(first);
        ops.FinishConsume();
    }
    EXPECT_TRUE(box.shown().isEmpty());
    // The answer has to be queued before the call that asks the question.
    box.answerNext(IDNO);
    ops.FinishConsume();
    EXPECT_EQ(box.lastText(), u"该项目已经完成,要修改完成时间吗？"_s);
    // The second button, No, is the default, so confirming by reflex keeps the recorded end.
    EXPECT_EQ(box.shown().last().flags & MB::DEFMASK, MB::DEFBUTTON2);
    at(id);
    EXPECT_EQ(bill.cdsConsume.FieldByName(u"F_ENDDATETIME"_s)->AsDateTime().toDateTime(), first);
    box.answerNext(IDYES);
    ops.FinishConsume();
    EXPECT_NE(bill.cdsConsume.FieldByName(u"F_ENDDATETIME"_s)->AsDateTime().toDateTime(), first);
    ops.CancelFinish();
    EXPECT_TRUE(bill.cdsConsume.FieldByName(u"F_ENDDATETIME"_s)->IsNull());
}

TEST_F(CashProLineOpsTest, TheGridAmountAndItsRefusals)
{
    struct Case
    {
        const char* name;
        QString goods;
        const char* amount;
        QString rights;
        QString refusal;
    };
    const std::vector<Case> cases = {
        {"tenThousand", u"0003"_s, "10000", cpoRights({}), QString()},
        {"aboveTenThousand", u"0003"_s, "10000.01", cpoRights({}), u"数量不能大于一万!"_s},
        {"negativeWith295", u"0003"_s, "-1", cpoRights({}), QString()},
        {"negativeWithout295", u"0003"_s, "-1", cpoRights({295}),
         u"您没有权限进行改负数量操作!"_s},
        {"negativePackage", u"0006"_s, "-1", cpoRights({}), u"套票项目不允许进行改负数量操作!"_s},
    };
    for (const Case& c : cases) {
        gPopedomValue = c.rights;
        // Clears the texts of the case before, so that an empty lastText() means nothing was
        // shown.
        box.clear();
        // Each case gets a fresh line with amount 1, which is why a refused amount must leave 1
        // behind.
        add(c.goods);
        const bool taken = ops.SetGridAmount(*Currency::parse(QString::fromLatin1(c.amount)));
        EXPECT_EQ(taken, c.refusal.isEmpty()) << c.name;
        EXPECT_EQ(box.lastText(), c.refusal) << c.name;
        const Currency want = c.refusal.isEmpty()
                                  ? *Currency::parse(QString::fromLatin1(c.amount))
                                  : Currency(1);
        EXPECT_EQ(bill.cdsConsume.FieldByName(u"F_AMOUNT"_s)->AsCurrency(), want) << c.name;
    }
    // The lines are priced again: price times amount.
    bill.cdsConsume.First();
    // The first line comes from the tenThousand case: 98 times 10000 is 980000.
    EXPECT_EQ(bill.cdsConsume.FieldByName(u"F_GATHERINGSUM"_s)->AsCurrency(), Currency(980000));
    at(add(u"0003"_s));
    set(u"F_ISPRIOR"_s, OleVariant(1));
    EXPECT_FALSE(ops.SetGridAmount(Currency(2)));
    EXPECT_EQ(box.lastText(), u"【项目:0003】已经预结！不能进行修改。"_s);
}

TEST_F(CashProLineOpsTest, ANewAmountPricesEveryLineWithItsRebateAndItsTimeCard)
{
    const QString discounted = add(u"0003"_s);
    set(u"F_REBATE"_s, OleVariant(Currency(80)));
    const QString byCard = add(u"0003"_s);
    set(u"F_ISTIME"_s, OleVariant(1));
    set(u"F_OLDPRICE"_s, OleVariant(Currency(120)));
    at(discounted);
    // Changes one line but prices the whole bill, so the sums of the time-card line can be checked
    // although its amount was not touched.
    ASSERT_TRUE(ops.SetGridAmount(Currency(2)));
    const auto sums = [this](const QString& line) {
        at(line);
        QStringList out;
        for (const char16_t* f : {u"F_OLDSUM", u"F_RECEIVABLESUM", u"F_GATHERINGSUM"})
            out << bill.cdsConsume.FieldByName(QString::fromUtf16(f))->AsCurrency().toString(2);
        return out;
    };
    // 98 times 2 gives 196.00 for the list and receivable sums. The rebate of 80 means 80 percent
    // is paid, and it lowers just the last sum, to 156.80.
    EXPECT_EQ(sums(discounted), (QStringList{u"196.00"_s, u"196.00"_s, u"156.80"_s}));
    // The card pays the time-card line: it owes nothing, its list sum is at the base price.
    EXPECT_EQ(sums(byCard), (QStringList{u"120.00"_s, u"0.00"_s, u"0.00"_s}));
}

TEST_F(CashProLineOpsTest, TheLineEditRefusesInOrderAndEnterKeepsTheDialogOpen)
{
    struct Case
    {
        const char* name;
        TEditConsumeForm::TKind kind;
        const char* text;
        bool package;
        QString rights;
        QString refusal;
    };
    // CheckValue returns the refusal text, empty when the value is accepted. The limit of 10000
    // holds for amounts and not for prices, while a negative value on a package is refused for a
    // price too. A remark is free text: "-1 杯" passes on a package even without right 295.
    const std::vector<Case> cases = {
        {"amount10000", TEditConsumeForm::TKind::Amount, "10000", false, cpoRights({}), {}},
        {"amountAbove", TEditConsumeForm::TKind::Amount, "10000.01", false, cpoRights({}),
         u"数量不能超过10000,请检查!"_s},
        {"priceAbove", TEditConsumeForm::TKind::Price, "10000.01", false, cpoRights({}), {}},
        {"negativeNoRight", TEditConsumeForm::TKind::Amount, "-1", false, cpoRights({295}),
         u"您没有权限进行改负数量操作!"_s},
        {"negativePackage", TEditConsumeForm::TKind::Price, "-1", true, cpoRights({}),
         u"套票项目不允许进行改负数量操作!"_s},
        {"remarkAsTyped", TEditConsumeForm::TKind::Remark, "-1 杯", true, cpoRights({295}), {}},
    };
    for (const Case& c : cases) {
        // The check reads the rights from the global, so they are set before each call.
        gPopedomValue = c.rights;
        Currency v;
        EXPECT_EQ(TEditConsumeForm::CheckValue(c.kind, QString::fromUtf8(c.text), c.package, v),
                  c.refusal)
            << c.name;
    }
    gPopedomValue = cpoRights({});
    add(u"0003"_s);
    TEditConsumeForm form(bill.cdsConsume, modules.Cds().cdsVGoodsIsSale);
    form.SetKind(TEditConsumeForm::TKind::Amount);
    form.show();
    auto* value = form.findChild<QLineEdit*>(u"dbeValue"_s);
    value->setText(u"20000"_s);
    // After a refusal by Enter the dialog stays open, so the value can be corrected and confirmed
    // again.
    QTest::keyClick(value, Qt::Key_Return);
    EXPECT_EQ(box.lastText(), u"数量不能超过10000,请检查!"_s);
    EXPECT_TRUE(form.isVisible());
    value->setText(u"3"_s);
    QTest::keyClick(value, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(bill.cdsConsume.FieldByName(u"F_AMOUNT"_s)->AsCurrency(), Currency(3));
    // Through the button a refusal closes the dialog and drops the value.
    TEditConsumeForm again(bill.cdsConsume, modules.Cds().cdsVGoodsIsSale);
    again.SetKind(TEditConsumeForm::TKind::Amount);
    again.show();
    again.findChild<QLineEdit*>(u"dbeValue"_s)->setText(u"20000"_s);
    again.findChild<QPushButton*>(u"bbtnOK"_s)->click();
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(again.result(), QDialog::Rejected);
    // Still the 3 that the first dialog stored.
    EXPECT_EQ(bill.cdsConsume.FieldByName(u"F_AMOUNT"_s)->AsCurrency(), Currency(3));
}

TEST_F(CashProLineOpsTest, PaymentsOfALineForbidDeletingItWithTheirTexts)
{
    TClientDataSet rows;
    rows.AddFieldDef(u"F_TYPE"_s, ftString, 10);
    rows.CreateDataSet();
    // A line without payment rows may be deleted, which the empty text says.
    EXPECT_TRUE(TCashProLineOps::PaymentRefusal(rows.Data()).isEmpty());
    const QString coupon = u"项目/消费记录包含以下:\r\n 1. 使用了单品消费券\r\n 2. 次卡\r\n"
                           u" 3. 项目赠送\r\n请先至结账界面进行处理后再继续操作"_s;
    const QString other =
        u"项目/消费记录存在其他情况阻止了当前操作.\r\n请先至结账界面进行处理后再继续操作!"_s;
    // Types 4, 8 and 9 share the text that lists coupons, cards and gifts; type 1 gets the general
    // one.
    for (const auto& [type, text] :
         std::vector<std::pair<QString, QString>>{{u"4"_s, coupon}, {u"8"_s, coupon},
                                                  {u"9"_s, coupon}, {u"1"_s, other}}) {
        // Leaves one row per pass, so the text depends on that type alone.
        rows.EmptyDataSet();
        rows.AppendRecord({OleVariant(type)});
        EXPECT_EQ(TCashProLineOps::PaymentRefusal(rows.Data()), text) << type.toStdString();
    }
}

TEST_F(CashProLineOpsTest, AReturnedLineCannotBeReturnedTwiceAndDeletingItTakesItsReturn)
{
    const QString id = saved(u"0003"_s);
    ops.BackLine();
    EXPECT_TRUE(box.shown().isEmpty()) << box.lastText().toStdString();
    // The original line stays, and a second one with amount -1 points back to it through
    // F_BACKCONSUMEID.
    ASSERT_EQ(bill.cdsConsume.RecordCount(), 2);
    EXPECT_EQ(text(u"F_BACKCONSUMEID"_s), id);
    EXPECT_EQ(bill.cdsConsume.FieldByName(u"F_AMOUNT"_s)->AsCurrency(), Currency(-1));
    // The cursor is still on the return line, so this refusal is about returning a return. The one
    // below, on the original, is about returning it twice.
    ops.BackLine();
    EXPECT_EQ(box.lastText(), u"退消费项目不允许退消费"_s);
    at(id);
    EXPECT_EQ(text(u"F_REMARK"_s), u"退消费:"_s + id);
    ops.BackLine();
    EXPECT_EQ(box.lastText(), u"不允许多次退消费"_s);
    at(id);
    ops.DeleteLine();
    EXPECT_EQ(bill.cdsConsume.RecordCount(), 0);
}

TEST_F(CashProLineOpsTest, AReturnOfALineForAnyoneHasNoTechnicians)
{
    add(u"0003"_s);
    // The technician id 随意 means anyone, so this row names no real technician.
    bill.AppendWorker(text(u"F_ID"_s), u"01"_s, u"随意"_s, false);
    ASSERT_TRUE(bill.SaveReceiveAndConsume().Saved);
    bill.LoadBill(bill.ReceiveID());
    const QString id = text(u"F_ID"_s);
    ASSERT_EQ(workersOf(id), 1);
    ops.BackLine();
    // The row is gone from the original line as well, not just left out of the return.
    EXPECT_EQ(workersOf(id), 0);
    EXPECT_EQ(workersOf(text(u"F_ID"_s)), 0);
    EXPECT_EQ(text(u"F_BACKCONSUMEID"_s), id);
    at(id);
    EXPECT_TRUE(bill.cdsConsume.FieldByName(u"F_WORKERDEDUCT"_s)->IsNull());
    // A package line is not returned.
    at(saved(u"0006"_s));
    ops.BackLine();
    EXPECT_EQ(box.lastText(), u"套票项目不允许退消费"_s);
}

TEST_F(CashProLineOpsTest, ADroppedItemTurnsTheLineIntoItAndItsTechniciansFollow)
{
    const QString id = add(u"0003"_s);
    // The headships differ on purpose: the items here have a rule for 01 and none for 02.
    bill.AppendWorker(id, u"01"_s, u"001-0001"_s, false);
    bill.AppendWorker(id, u"02"_s, u"001-0002"_s, false);
    ASSERT_TRUE(ops.ChangeGoods(u"0005"_s));
    at(id);
    EXPECT_EQ(text(u"F_GOODSID"_s), u"0005"_s);
    EXPECT_EQ(bill.cdsConsume.FieldByName(u"F_PRICE"_s)->AsCurrency(), Currency(30));
    // 0005 pays headship 01 only: that technician keeps the line, the other goes.
    EXPECT_EQ(workersOf(id), 1);
    // One technician remains on the line, so the entry is not opened to ask for another.
    EXPECT_TRUE(entries.isEmpty());
    // A saved package line keeps its item; without right 185 a saved line does too.
    at(saved(u"0006"_s));
    EXPECT_FALSE(ops.ChangeGoods(u"0003"_s));
    EXPECT_EQ(box.lastText(), u"套票项目不能修改"_s);
    // From here right 185 is refused too, so the saved line is turned down for the right and not
    // for being a package.
    gPopedomValue = cpoRights({195, 185});
    at(saved(u"0003"_s));
    EXPECT_FALSE(ops.ChangeGoods(u"0005"_s));
    EXPECT_EQ(box.lastText(), u"您没有修改该项目的权限!"_s);
}

TEST_F(CashProLineOpsTest, AnAddedClockOnARunningSmallItemContinuesItWhenTheSameTechnicianComes)
{
    const QString first = add(u"0005"_s, 30);
    // The last argument marks the technician as named, which the added clock is expected to take
    // over.
    bill.AppendWorker(first, u"01"_s, u"001-0001"_s, true);
    bill.cdsConsume.Edit();
    // Ten minutes into a 30-minute item, so the line is still running when the clock is added.
    bill.cdsConsume.FieldByName(u"F_STARTDATETIME"_s)
        ->SetAsDateTime(TDateTime::fromDateTime(Clock::currentDateTime().addSecs(-600)));
    bill.cdsConsume.Post();
    gShopWorkerQueueParameter.IsNamedByAddClcokByNamed = true;
    ops.AddClock();
    // The added line is now current, and the checks that follow read it without locating it.
    ASSERT_EQ(bill.cdsConsume.RecordCount(), 2);
    EXPECT_EQ(entries, QList<bool>{true});
    EXPECT_EQ(text(u"F_DELAYID"_s), first);
    EXPECT_EQ(text(u"F_ISADDCLOCK"_s), u"1"_s);
    EXPECT_FALSE(bill.cdsConsume.FieldByName(u"F_STARTDATETIME"_s)->IsNull());
    const QDateTime start =
        bill.cdsConsume.FieldByName(u"F_STARTDATETIME"_s)->AsDateTime().toDateTime();
    const QDateTime end =
        bill.cdsConsume.FieldByName(u"F_ENDDATETIME"_s)->AsDateTime().toDateTime();
    // One clock of item 0005 is 30 minutes, so the new line runs for 1800 seconds.
    EXPECT_EQ(start.secsTo(end), 30 * 60);
    EXPECT_TRUE(ops.FAddClockConsumeAutoID.isEmpty());
    // The named technician's added clock is named, and he earns on it what the item's
    // commission rule pays, on one row.
    const QString added = text(u"F_ID"_s);
    // confirmWorker is false, so the callback appended nothing and this row comes from AddClock
    // itself.
    EXPECT_EQ(workersOf(added), 1);
    TClientDataSet w;
    w.CloneCursor(&bill.cdsConsumeWorker, true);
    ASSERT_TRUE(w.Locate(u"F_CONSUMEID"_s, OleVariant(added)));
    EXPECT_EQ(w.FieldByName(u"F_WORKERID"_s)->AsString(), u"001-0001"_s);
    EXPECT_EQ(w.FieldByName(u"F_ISADDCLOCK"_s)->AsInteger(), 1);
    EXPECT_EQ(w.FieldByName(u"F_ISNAMED"_s)->AsInteger(), 1);
    EXPECT_EQ(w.FieldByName(u"F_MONEYFACTOR"_s)->AsCurrency(), Currency(50));
    EXPECT_EQ(w.FieldByName(u"F_DEDUCTFACTOR"_s)->AsCurrency(), Currency(30));
    EXPECT_EQ(w.FieldByName(u"F_DEDUCTTYPE"_s)->AsString(), u"元"_s);
    EXPECT_FALSE(w.FieldByName(u"F_GOODSDEDUCTAUTOID"_s)->IsNull());
}

TEST_F(CashProLineOpsTest, ALineIsStartedFinishedAndDeletedThroughTheServer)
{
    add(u"0003"_s);
    bill.AppendWorker(text(u"F_ID"_s), u"01"_s, u"001-0001"_s, false);
    ASSERT_TRUE(bill.SaveReceiveAndConsume().Saved);
    const QString receive = bill.ReceiveID();
    // Reads a column straight from the server's table. "none" means that the bill has no line
    // there, which keeps a deleted line apart from a stored NULL.
    auto stored = [&](const QString& column) {
        QSqlQuery q = server.store().exec(
            u"SELECT "_s + column + u" FROM T_CONSUME WHERE F_RECEIVEID = ?"_s, {receive});
        return q.next() ? q.value(0) : QVariant(u"none"_s);
    };
    bill.LoadBill(receive);
    EXPECT_FALSE(ops.StartConsume()); // without right 195 no panel: the line starts now
    ops.FinishConsume();
    EXPECT_TRUE(bill.SaveReceiveAndConsume().Saved);
    EXPECT_FALSE(stored(u"F_STARTDATETIME"_s).isNull());
    EXPECT_FALSE(stored(u"F_ENDDATETIME"_s).isNull());
    bill.LoadBill(receive);
    ops.DeleteLine();
    EXPECT_TRUE(box.shown().isEmpty()) << box.lastText().toStdString();
    EXPECT_TRUE(bill.SaveReceiveAndConsume().Saved);
    EXPECT_EQ(stored(u"F_ID"_s).toString(), u"none"_s);
    // With right 195 the start-time panel takes yesterday's date.
    gPopedomValue = cpoRights({});
    add(u"0003"_s);
    // True means that the start-time panel is wanted and the line waits for ConfirmStartTime,
    // whose first argument selects yesterday.
    EXPECT_TRUE(ops.StartConsume());
    ops.ConfirmStartTime(true, u"21:15:00"_s);
    EXPECT_EQ(bill.cdsConsume.FieldByName(u"F_STARTDATETIME"_s)->AsDateTime().toDateTime(),
              QDateTime(Clock::currentDateTime().date().addDays(-1), QTime(21, 15)));
}

} // namespace

namespace {

// Fills ds with one row of the given values; required fields the test leaves out do not
// matter here.
void cploFill(TClientDataSet& ds, const std::vector<std::pair<QString, OleVariant>>& values)
{
    // Closing and creating the dataset again drops its earlier rows, so it ends up with exactly
    // this one.
    ds.Close();
    ds.CreateDataSet();
    // Lifted before Post, which would otherwise object to the fields left empty.
    for (int i = 0; i < ds.FieldCount(); ++i)
        ds.Field(i)->SetRequired(false);
    ds.Append();
    for (const auto& [field, value] : values)
        ds.FieldByName(field)->SetValue(value);
    ds.Post();
}

} // namespace

TEST_F(CashProLineOpsTest, ALineIsPricedByTheEngineWithTheMembersPriceRebateAndTheRoomFee)
{
    TCdsDSSM& cds = modules.Cds();
    // The line takes what the goods on sale say of the item, the pricing what all goods say.
    for (TClientDataSet* goods : {cds.cdsVGoods, cds.cdsVGoodsIsSale}) {
        ASSERT_TRUE(goods->Locate(u"F_ID"_s, OleVariant(u"0005"_s)));
        goods->Edit();
        for (const auto& [field, value] :
             {std::pair{u"F_VIPPRICE"_s, OleVariant(Currency(25))},
              std::pair{u"F_CANREBATE"_s, OleVariant(1)},
              std::pair{u"F_GOODSTYPENAME"_s, OleVariant(u"服务项目"_s)}})
            if (TField* f = goods->FindField(field))
                f->SetValue(value);
        goods->Post();
    }
    cploFill(*cds.cdsVCardType, {{u"F_ID"_s, u"A"_s},
                                 {u"F_ISVIPPRICEBYNOCASH"_s, 1},
                                 {u"F_CANGOODSTYPE"_s, u"1"_s}});
    // The member belongs to card type A, filled just above. Both rows must be in place before the
    // line is appended, because that is when it is priced.
    cploFill(*cds.cdsClient, {{u"F_ID"_s, u"M1"_s},
                              {u"F_CARDTYPEID"_s, u"A"_s},
                              {u"F_CANCOSTMONEY"_s, OleVariant(Currency(100))},
                              {u"F_SERVEREBATE"_s, OleVariant(Currency(80))}});
    const QString line = bill.AppendConsume(u"0005"_s, Currency(30), Currency(2));
    at(line);
    // The line was entered at 30 but takes the member price of 25. Two units make 50, and the
    // rebate of 80 brings that to the 40 checked below.
    EXPECT_EQ(bill.cdsConsume.FieldByName(u"F_PRICE"_s)->AsCurrency(), Currency(25));
    EXPECT_EQ(text(u"F_REMARK"_s), u"会员折扣(80)"_s);
    EXPECT_EQ(bill.cdsConsume.FieldByName(u"F_GATHERINGSUM"_s)->AsCurrency(), Currency(40));

    // The room-cost table charges the room by its type and the stay.
    gSystemParameter.IsRoomCost = true;
    // The room id is the one the bill was opened with, and T1 ties the room to its cost row. That
    // row covers a stay of 0 to 600 minutes, which a bill just opened falls into.
    cploFill(*cds.cdsRoom, {{u"F_ID"_s, u"0010001"_s}, {u"F_ROOMTYPEID"_s, u"T1"_s},
                            {u"F_ISCHARGE"_s, 1}});
    cploFill(*cds.cdsRoomCostType, {{u"F_ROOMTYPEID"_s, u"T1"_s}, {u"F_GOODSID"_s, u"0003"_s},
                                    {u"F_STARTMINUTE"_s, 0}, {u"F_ENDMINUTE"_s, 600}});
    EXPECT_TRUE(bill.AddRoomCharge());
    // A bill gets its room fee once; the second call adds nothing and says so.
    EXPECT_FALSE(bill.AddRoomCharge());
    // Reset by hand, since TearDown does not touch this setting.
    gSystemParameter.IsRoomCost = false;
    int fees = 0;
    // Walks all lines because the member's line is on the bill too; the fee is the line marked
    // F_ISROOMCOST, charged at the price of item 0003.
    for (bill.cdsConsume.First(); !bill.cdsConsume.Eof(); bill.cdsConsume.Next())
        if (bill.cdsConsume.FieldByName(u"F_ISROOMCOST"_s)->AsInteger() == 1) {
            ++fees;
            EXPECT_EQ(text(u"F_GOODSID"_s), u"0003"_s);
            EXPECT_EQ(bill.cdsConsume.FieldByName(u"F_RECEIVABLESUM"_s)->AsCurrency(),
                      Currency(98));
        }
    EXPECT_EQ(fees, 1);
}
