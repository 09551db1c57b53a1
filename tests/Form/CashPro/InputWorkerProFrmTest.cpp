/*
 * Checks how technicians are assigned to the commission slots of a bill line, through the window
 * and through its logic class alone. Each test appends a line to the bill held by the fixture,
 * opens a form on it, types worker numbers and reads back the slot rows or the line's text. The
 * form and the logic work directly on the bill's datasets, so results stay readable after the form
 * has gone, and the current record of those datasets matters to the helpers. Server tables and
 * client datasets are seeded separately, which lets a worker be known to one and not the other.
 */
#include "CashPro/InputWorkerProFrm.h"
#include "CashPro/InputWorkerProLogic.h"
#include "CashProTestRows.h"

#include "CashProLogic.h"
#include "journal/InProcessServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The loopback server with headships 01 "技师" (recommending) and 03 "修脚师" and the
// working technicians 12, 112 and 15 of shop 001; item 0003 pays headships 01 (row 1) and 03
// (row 2), item 0009 pays nobody. Worker 7 is in the shop's list but not at work in the
// rotation's list, worker 30 has left.
class InputWorkerProFrmTest : public ::testing::Test
{
protected:
    // The globals are set afresh here because they outlive a test: a right or queue parameter left
    // over would change which workers are accepted.
    void SetUp() override
    {
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue.clear();
        gShopWorkerQueueParameter = TShopWorkerQueueParameter();
        gSystemParameter = TSystemParameter();
        Store& store = server.store();
        for (const auto& [id, name] : {std::pair{u"01"_s, u"技师"_s}, {u"03"_s, u"修脚师"_s}})
            store.exec(u"INSERT INTO T_HEADSHIP (F_ID, F_NAME, F_ISQUEUE, F_ATTENDANCE, F_TYPE, "
                       u"F_ORDERINDEX, F_AVAILABLE) VALUES (?, ?, 1, 1, 0, 0, 1)"_s,
                       {id, name});
        // In the client dataset F_TYPE is 1 for headship 01 and 0 for 03, while the server rows
        // above have 0 for both. An entry without a headship lands on 01.
        fill(*modules.Base().cdsT_HEADSHIP, {{u"F_ID", u"01"_s}, {u"F_NAME", u"技师"_s},
                                             {u"F_TYPE", 1}});
        fill(*modules.Base().cdsT_HEADSHIP, {{u"F_ID", u"03"_s}, {u"F_NAME", u"修脚师"_s},
                                             {u"F_TYPE", 0}});
        for (const QString& n : {u"12"_s, u"112"_s, u"15"_s}) {
            // The archive id pads the number to three digits after a fixed prefix: 12 gives
            // 001-0012 and 112 gives 001-0112. Slots store this long id, while users type the
            // short number.
            store.exec(u"INSERT INTO T_WORKER (F_ID, F_ARCHIVESID, F_NAME, F_SEX, F_HEADSHIPID, "
                       u"F_STATE, F_SHOPID, F_INDEX, F_INDEXTYPE, F_DEDUCTQUOTIETY, "
                       u"F_NAMEDEDUCTQUOTIETY, F_SALARY, F_ISDEDUCTENABLE, F_ISCONTRACT, F_ISARCHIVES) "
                       u"VALUES (?, ?, '王芳', '女', '01', '正常', '001', 1, 0, ?, ?, ?, 1, 0, 0)"_s,
                       {n, QString(u"001-0"_s + n.rightJustified(3, u'0')), money(1), money(1), money(0)});
        }
        // Workers 7 and 30 are added here only and have no T_WORKER row on the server. That makes
        // 7 reachable by exact number alone, and 30 refused for his state.
        for (const auto& [n, state] : {std::pair{u"12"_s, u"正常"_s}, {u"112"_s, u"正常"_s},
                                       {u"15"_s, u"正常"_s}, {u"7"_s, u"正常"_s},
                                       {u"30"_s, u"离职"_s}})
            fill(*modules.Cds().cdsWorkerNatural,
                 {{u"F_ID", n},
                  {u"F_ARCHIVESID", QString(u"001-0"_s + n.rightJustified(3, u'0'))},
                  {u"F_NAME", u"王芳"_s},
                  {u"F_STATE", state},
                  {u"F_HEADSHIPID", u"01"_s}});
        fill(*modules.Cds().cdsVGoods, {{u"F_ID", u"0003"_s}, {u"F_NAME", u"足疗"_s},
                                        {u"F_ISINPUTDEDUCT", 0}});
        fill(*modules.Cds().cdsVGoods, {{u"F_ID", u"0009"_s}, {u"F_NAME", u"绿茶"_s},
                                        {u"F_ISINPUTDEDUCT", 0}});
        commission(1, u"0003"_s, u"01"_s);
        commission(2, u"0003"_s, u"03"_s);
        // The bill has to exist before a test calls AppendConsume, which adds its line to it.
        bill.NewBill(u"0010001"_s, QString());
    }
    void TearDown() override
    {
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        gShopWorkerQueueParameter = TShopWorkerQueueParameter();
    }

    // Converts whole units to the form the store's driver uses for money columns; quantities and
    // factors are bound the same way.
    QVariant money(qint64 units) { return server.store().driver().moneyValue(Currency(units)); }
    // Adds one commission row; amounts and type are fixed, so tests vary only the id, the item and
    // the headship. Calling it again in the middle of a test stands for a set-up that grew after
    // the line was saved.
    void commission(int autoID, const QString& goods, const QString& headship)
    {
        fill(*modules.Cds().cdsVGoodsDeductDetailIsSale, {{u"F_AUTOID", autoID},
                                                          {u"F_GOODSID", goods},
                                                          {u"F_HEADSHIPID", headship},
                                                          {u"F_MONEYFACTOR", Currency(100)},
                                                          {u"F_DEDUCT", Currency(30)},
                                                          {u"F_DEDUCTTYPE", u"元"_s}});
    }
    static void fill(TClientDataSet& ds,
                     const std::vector<std::pair<const char16_t*, OleVariant>>& values)
    {
        appendCashProTestRow(ds, values);
    }
    // The slots of the current line: "headship:worker:named" each.
    QStringList slotsOf(TInputWorkerProForm& form)
    {
        QStringList out;
        // Locate moves the cursor of the bill's own dataset and leaves it on the last slot, so a
        // caller that needs a certain row must locate it again. An unset named flag gives an empty
        // third part: "01::" is not the same as "01::0".
        for (const QString& id : form.SlotIDs()) {
            TClientDataSet& rows = bill.cdsConsumeWorker;
            rows.Locate(u"F_ID"_s, OleVariant(id));
            out << rows.FieldByName(u"F_HEADSHIPID"_s)->AsString() + u':' +
                       rows.FieldByName(u"F_WORKERID"_s)->AsString() + u':' +
                       rows.FieldByName(u"F_ISNAMED"_s)->AsString();
        }
        return out;
    }
    // setText replaces whatever the box held, and Return submits it, so calls in a row act like a
    // user entering one technician after another.
    void type(TInputWorkerProForm& form, const QString& text)
    {
        auto* box = form.findChild<QLineEdit*>(u"edtWorkerID"_s);
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Reads the current record of cdsConsume, so it shows the line appended last as long as
    // nothing has moved that cursor.
    QString lineText() { return bill.cdsConsume.FieldByName(u"F_WORKERDEDUCT"_s)->AsString(); }

    InProcessServer server;
    // Declared before modules, which is built from its path, so the directory exists first and is
    // removed last.
    QTemporaryDir dir;
    TSharedDataModules modules{dir.path()};
    RecordingMessageBox box;
    TCashProLogic bill;
};

TEST_F(InputWorkerProFrmTest, ReopeningALineAddsOnlyTheMissingSlots)
{
    // Item 0003 has commission rows for headships 01 and 03, so the new line opens with two empty
    // slots, one for each.
    bill.AppendConsume(u"0003"_s, Currency(98), Currency(1));
    {
        TInputWorkerProForm form(bill);
        EXPECT_EQ(slotsOf(form), (QStringList{u"01::0"_s, u"03::0"_s}));
        type(form, u"15"_s); // one worker in the list: on the first slot, then the next
        EXPECT_EQ(slotsOf(form), (QStringList{u"01:001-0015:0"_s, u"03::0"_s}));
        type(form, u"7"_s); // not in the rotation's list: looked up exactly
        form.findChild<QPushButton*>(u"bbtnOK"_s)->click();
        EXPECT_TRUE(form.IsSaved());
    }
    EXPECT_EQ(lineText(), u"15技师100%|7修脚师100%"_s);
    // The set-up grew: a second row of the recommending headship and one of headship 02.
    commission(3, u"0003"_s, u"01"_s);
    // Row 3 names headship 01, which already has its slot, so it adds none. Row 4 adds an empty
    // slot for 02, listed between the two filled ones, which keep their workers.
    commission(4, u"0003"_s, u"02"_s);
    TInputWorkerProForm again(bill);
    EXPECT_EQ(slotsOf(again), (QStringList{u"01:001-0015:0"_s, u"02::0"_s, u"03:001-0007:0"_s}));
    // "返回&R" applies as "保存&S" does: the empty slot goes, the text stays.
    again.findChild<QPushButton*>(u"bbtnReturn"_s)->click();
    // Three slots were open and the one for 02 had no worker, so two rows remain after the button.
    EXPECT_EQ(bill.cdsConsumeWorker.RecordCount(), 2);
    EXPECT_EQ(lineText(), u"15技师100%|7修脚师100%"_s);
}

TEST_F(InputWorkerProFrmTest, ANumberWithPlusIsANamedClockWithOneMatchAndWaitsWithTwo)
{
    // The plus marks the slot as named whether or not a worker is found. That is why 12+ and 99+
    // leave "01::1", a slot with the flag but no worker, while 15+ and 7+ also fill in the worker.
    const struct
    {
        const char16_t* typed;
        const char16_t* slot;  // the first slot afterwards
        const char16_t* message;
    } cases[] = {
        {u"15+", u"01:001-0015:1", u""},  // one match in the list
        {u"12+", u"01::1", u""},          // 12 and 112: the user picks
        {u"7+", u"01:001-0007:1", u""},   // no match: the exact number
        {u"99+", u"01::1", u"您输入的[99]员工编号不存在，请检查！"},
    };
    for (const auto& c : cases) {
        // Each case gets a line of its own, so its first slot starts empty and not with the worker
        // of the case before.
        bill.AppendConsume(u"0003"_s, Currency(98), Currency(1));
        TInputWorkerProForm form(bill);
        box.clear();
        type(form, QString::fromUtf16(c.typed));
        // value(0) returns an empty string when there are no slots, so a failure is reported with
        // the typed number instead of an index out of range.
        EXPECT_EQ(slotsOf(form).value(0), QString::fromUtf16(c.slot)) << QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(box.lastText(), QString::fromUtf16(c.message)) << QString::fromUtf16(c.typed).toStdString();
    }
}

TEST_F(InputWorkerProFrmTest, TheFirstWorkerLandsOnHisHeadshipAndTheLineTextShowsIt)
{
    bill.AppendConsume(u"0003"_s, Currency(98), Currency(1));
    {
        TInputWorkerProForm form(bill);
        // No button is pressed, yet the line's text is in place once the form has gone. The plus
        // in 12+ comes from the true passed as the last argument, and the empty slot for 03 leaves
        // no trace in the text.
        form.FillFirstWorker(u"001-0012"_s, u"01"_s, true);
    }
    EXPECT_EQ(lineText(), u"12+技师100%"_s);
    // Without a headship the user lands on the recommending one.
    bill.AppendConsume(u"0003"_s, Currency(98), Currency(1));
    {
        TInputWorkerProForm form(bill);
        form.FillFirstWorker(u"001-0015"_s, QString(), false);
    }
    // The empty headship put worker 15 on headship 01, and without the named flag there is no plus
    // after the number.
    EXPECT_EQ(lineText(), u"15技师100%"_s);
    // An item without commission rows gets no slot and touches no other line.
    const int rows = bill.cdsConsumeWorker.RecordCount();
    // The row count was taken before this line was added. Item 0009 has no commission rows, so an
    // unchanged count shows both that no slot was made and that the slots of the earlier lines
    // were left alone.
    bill.AppendConsume(u"0009"_s, Currency(18), Currency(1));
    {
        TInputWorkerProForm form(bill);
        EXPECT_TRUE(form.SlotIDs().isEmpty());
        form.FillFirstWorker(u"001-0012"_s, u"01"_s, false);
    }
    EXPECT_EQ(box.lastText(), u"当前项目没有设置提成，无法自动填入员工！请检查！"_s);
    EXPECT_EQ(bill.cdsConsumeWorker.RecordCount(), rows);
}

TEST_F(InputWorkerProFrmTest, AWorkerOnLeaveIsRefusedAndTheCursorComesBack)
{
    gShopWorkerQueueParameter.IsWorkerLeaveNotToWork = true;
    const QDateTime now = Clock::currentDateTime();
    // The leave runs from yesterday to tomorrow, so the present moment falls inside it whenever
    // the test runs. It belongs to worker 15 and is looked at with the parameter set above.
    server.store().exec(u"INSERT INTO T_LEAVE (F_AUTOID, F_WORKERID, F_SHOPID, F_BEGINTIME, "
                        u"F_ENDTIME, F_DAYCOUNT, F_STATE, F_ISLEAVE) "
                        u"VALUES (1, '001-0015', '001', ?, ?, ?, '请假', 1)"_s,
                        {now.addDays(-1), now.addDays(1), money(1)});
    bill.AppendConsume(u"0003"_s, Currency(98), Currency(1));
    TInputWorkerProForm form(bill);
    form.show();
    const QString first = form.CurrentSlotID();
    EXPECT_FALSE(form.CheckAndSetWorker(u"15+"_s));
    EXPECT_EQ(box.lastText(), u"[工号：15]的状态是请假中或未销假, 不能派工！"_s);
    // After the refusal the worker and the named flag are both empty, so the plus in 15+ has left
    // no mark on the slot.
    EXPECT_EQ(slotsOf(form).value(0), u"01::"_s);
    auto* grid = form.findChild<TDataSetGrid*>(u"cxgrdbtvConsumeWorker"_s);
    // Row 1 is the second slot. The move does not hold: the current slot is still the first one,
    // where the refused entry was made.
    grid->view()->setCurrentIndex(grid->model()->index(1, 2));
    EXPECT_EQ(form.CurrentSlotID(), first);
    // The other refusals of the cell, in their words.
    EXPECT_FALSE(form.CheckAndSetWorker(u"30"_s));
    EXPECT_EQ(box.lastText(), u"[工号：30]的状态是离职，请检查！"_s);
    // The number is taken exactly here, so 12 is accepted although 112 contains it too. The star
    // sets F_ISADDCLOCK and leaves the named flag at 0.
    EXPECT_TRUE(form.CheckAndSetWorker(u"12*"_s));
    EXPECT_EQ(slotsOf(form).value(0), u"01:001-0012:0"_s);
    // slotsOf has moved the cursor to the last slot, so the first one is located again before its
    // flag is read.
    bill.cdsConsumeWorker.Locate(u"F_ID"_s, OleVariant(first));
    EXPECT_EQ(bill.cdsConsumeWorker.FieldByName(u"F_ISADDCLOCK"_s)->AsInteger(), 1);
}

TEST_F(InputWorkerProFrmTest, ACheckedOutBillKeepsItsClockStatesWithoutRight170)
{
    // A checked-out bill with one stored technician row.
    Store& store = server.store();
    // The filled F_CHECKOUTID is what makes this bill a checked-out one.
    store.exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
               u"F_EARNEST, F_USERID, F_ISSTROKECARD, F_CHECKOUTID) "
               u"VALUES ('R1', '001', '0010001', ?, 1, ?, 'admin', 0, 'K1')"_s,
               {Clock::currentDateTime(), money(0)});
    store.exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
               u"F_GATHERINGSUM, F_USERID) VALUES ('C1', 'R1', '0003', ?, ?, ?, 'admin')"_s,
               {money(1), money(98), money(98)});
    // F_GOODSDEDUCTAUTOID 1 ties the stored row to commission row 1, so opening the form adds a
    // slot for commission row 2 only.
    store.exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
               u"F_WORKERID, F_ISNAMED, F_ISADDCLOCK, F_MONEYFACTOR, F_DEDUCTFACTOR, "
               u"F_DEDUCTTYPE, F_GOODSDEDUCTAUTOID) "
               u"VALUES ('W1', 'C1', 'R1', '01', '001-0012', 0, 0, ?, ?, '元', 1)"_s,
               {money(100), money(30)});
    // Tries to set the named flag and returns what the row holds after Post: 1 when the change was
    // accepted, 0 when it was turned back.
    const auto flip = [this](const QString& id) {
        TClientDataSet& rows = bill.cdsConsumeWorker;
        rows.Locate(u"F_ID"_s, OleVariant(id));
        rows.Edit();
        rows.FieldByName(u"F_ISNAMED"_s)->SetAsInteger(1);
        rows.Post();
        return rows.FieldByName(u"F_ISNAMED"_s)->AsInteger();
    };
    for (const bool right : {false, true}) {
        // Rights are read by position in this string. Index 169 is the 170th character, which is
        // right 170; the first pass leaves it at 0.
        gPopedomValue = QString(200, u'0');
        if (right)
            gPopedomValue[169] = u'6';
        // The bill is loaded again for each pass, because the first one ends with W1 flipped to 1
        // in the client rows.
        bill.LoadBill(u"R1"_s);
        bill.cdsConsume.First();
        box.clear();
        {
            TInputWorkerProForm form(bill);
            EXPECT_EQ(form.IsCheckOutModifyWQS(), right);
            EXPECT_EQ(flip(u"W1"_s), right ? 1 : 0);
            EXPECT_EQ(box.lastText(), right ? QString() : u"您无权限修改结账单技师钟态！"_s);
            // The new slot of commission row 2 may change freely.
            const QStringList ids = form.SlotIDs();
            // No order is assumed between W1 and the new slot; the id that is not W1 is taken as
            // the new one.
            ASSERT_EQ(ids.size(), 2);
            const QString fresh = ids[0] == u"W1"_s ? ids[1] : ids[0];
            EXPECT_EQ(flip(fresh), 1);
        }
        // Once the window is gone the guard is too.
        EXPECT_EQ(flip(u"W1"_s), 1);
    }
}

// The entry's checks and the line's text come from its logic, without a window.
TEST_F(InputWorkerProFrmTest, TheLogicChecksTypedTechniciansAndWritesTheLineText)
{
    bill.AppendConsume(u"0003"_s, Currency(98), Currency(1));
    TInputWorkerProLogic logic(bill);
    // Load and PrepareSlots come first; the slots and the current slot are read only after them.
    logic.Load();
    logic.PrepareSlots();
    ASSERT_EQ(logic.SlotIDs().size(), 2);
    const QString first = logic.CurrentSlot();
    // The cases run one after another on the same slot. The two refusals leave it free, so 15+
    // fills it, as the line's text at the end shows.
    const struct
    {
        const char16_t* typed;
        const char16_t* refusal;
    } cases[] = {
        {u"99", u"您输入的[99]员工编号不存在，请检查！"},
        {u"30", u"[工号：30]的状态是离职，请检查！"},
        {u"15+", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(logic.CheckWorker(QString::fromUtf16(c.typed)), QString::fromUtf16(c.refusal))
            << QString::fromUtf16(c.typed).toStdString();
    // NextSlot only returns an id; SetCurrentSlot makes the move. CheckWorker also writes an
    // accepted worker to the current slot, so without this step 7 would go to the slot that holds
    // 15.
    logic.SetCurrentSlot(logic.NextSlot());
    EXPECT_NE(logic.CurrentSlot(), first);
    EXPECT_TRUE(logic.CheckWorker(u"7"_s).isEmpty());
    // An empty id means there is no slot after the current one.
    EXPECT_TRUE(logic.NextSlot().isEmpty());
    logic.ApplyConsumeWorkers();
    EXPECT_TRUE(logic.IsSaved());
    EXPECT_EQ(lineText(), u"15+技师100%|7修脚师100%"_s);
    // The logic hands its refusals back as strings and shows no message itself; that is left to
    // its caller.
    EXPECT_TRUE(box.shown().isEmpty());
}

} // namespace

TEST_F(InputWorkerProFrmTest, EnterAfterTheLastTechnicianSavesWithoutAltS)
{
    bill.AppendConsume(u"0003"_s, Currency(98), Currency(1));
    TInputWorkerProForm form(bill);
    form.show();
    // Focus needs an active window, so the test stops here if the form does not become active in
    // time.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    type(form, u"15"_s);
    type(form, u"7"_s);
    // Where the last technician sends the focus, Enter presses the button.
    auto* save = form.findChild<QPushButton*>(u"bbtnOK"_s);
    // The focus is set by the test itself, so what is checked is that Return on the button saves
    // the line, not that typing the last technician moves the focus there.
    save->setFocus();
    QTest::keyClick(save, Qt::Key_Return);
    EXPECT_TRUE(form.IsSaved());
    EXPECT_EQ(lineText(), u"15技师100%|7修脚师100%"_s);
}
