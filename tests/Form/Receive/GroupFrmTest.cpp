/*
 * Tests two ways of putting bills into a group. TGroupForm picks bills from the list of those not
 * checked out, by scan or choice, while TCombinationReceiveForm collects the bills of dropped
 * rooms and tags and lets single ones be unticked. Both end with a group number in F_JOINID of the
 * stored bills, and the second also writes journal rows when uploading is on. The tests act on the
 * forms and their logic and then read the store to see which bills really changed.
 */
#include "ReceiveSplitFixture.h"

#include "Receive/CombinationReceiveFrm.h"
#include "Receive/GroupFrm.h"

#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// Collects the ids in dataset order. The walk moves the cursor to the end, so a caller that needs
// a certain row has to locate it afterwards.
QStringList grtIDs(TClientDataSet& ds)
{
    QStringList ids;
    for (ds.First(); !ds.Eof(); ds.Next())
        ids << ds.FieldByName(u"F_ID"_s)->AsString();
    return ids;
}

// R1 (room 101, tag 001) and R2 (room 102, tag 002) form group G1; R3 and R4 share room
// 103 on tags 003 and 004 without a group.
class GroupFrmTest : public ReceiveSplitFixture
{
protected:
    void SetUp() override
    {
        ReceiveSplitFixture::SetUp();
        bill(u"R1"_s, u"0010001"_s, u"00100001"_s, u"G1"_s);
        bill(u"R2"_s, u"0010002"_s, u"00100002"_s, u"G1"_s);
        bill(u"R3"_s, u"0010003"_s, u"00100003"_s);
        bill(u"R4"_s, u"0010003"_s, u"00100004"_s);
        // This line is what R1 has consumed; the waiting list shows it as the sum of 98.
        line(u"L1"_s, u"R1"_s);
        // These lists turn ids into the numbers on display: i = 1 gives room 0010001 the number
        // 101, and the next loop gives tag 00100001 the number 001.
        for (int i = 1; i <= 3; ++i)
            listRow(*modules.Cds().cdsRoom, u"001000%1"_s.arg(i), u"10%1"_s.arg(i));
        for (int i = 1; i <= 4; ++i)
            listRow(*modules.Cds().cdsHandBrandByShop, u"0010000%1"_s.arg(i), u"00%1"_s.arg(i));
    }
    // Reads the group from the store, not from a form's copy, so it shows what was really saved.
    QString joinOf(const QString& bill)
    {
        return scalar(u"SELECT F_JOINID FROM T_RECEIVE WHERE F_ID = ?"_s, {bill});
    }
    int journalRows(const QString& operation)
    {
        return count(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE F_OPERATION = ?"_s,
                     {operation});
    }
};

TEST_F(GroupFrmTest, TheWaitingListShowsWhatEachBillConsumedAndWhere)
{
    TGroupForm form;
    TClientDataSet& waiting = form.Logic().cdsReceiveNotCheckout;
    EXPECT_EQ(grtIDs(waiting), (QStringList{u"R1"_s, u"R2"_s, u"R3"_s, u"R4"_s}));
    ASSERT_TRUE(waiting.Locate(u"F_ID"_s, OleVariant(u"R1"_s)));
    EXPECT_EQ(waiting.FieldByName(u"F_ROOMShowID"_s)->AsString(), u"101"_s);
    EXPECT_EQ(waiting.FieldByName(u"F_HandBrandShowID"_s)->AsString(), u"001"_s);
    EXPECT_EQ(waiting.FieldByName(u"F_GATHERINGSUM"_s)->AsCurrency(), Currency(98));
    // A grouped bill shows a tick for its group.
    auto* grid = form.findChild<TDataSetGrid*>(u"cxgrdAllReceive"_s);
    ASSERT_NE(grid, nullptr);
    // The column is looked up by field name, so the test does not depend on the column order. Row
    // 0 is R1 with a group, row 2 is R3 without one.
    const int joined = grid->model()->columnOf(u"F_JoinID"_s);
    EXPECT_EQ(grid->model()->cellText(0, joined), u"√"_s);
    EXPECT_EQ(grid->model()->cellText(2, joined), QString());
}

TEST_F(GroupFrmTest, ScanningChoosesASingleBillWithItsWholeGroup)
{
    struct Case
    {
        QString scan;
        QStringList waiting;
        QStringList chosen;
    };
    // A scan narrows the waiting list, and a bill is chosen when it is the only match. Its group
    // comes along even if the other members are not in the narrowed list, as R2 shows for tag 001.
    const std::vector<Case> cases = {
        {u"001"_s, {u"R1"_s}, {u"R1"_s, u"R2"_s}},      // a grouped tag brings its group
        {u"003"_s, {u"R3"_s}, {u"R3"_s}},               // an ungrouped bill comes alone
        {u"103"_s, {u"R3"_s, u"R4"_s}, {}},             // two bills: neither is chosen
        {u"1' OR '1'='1"_s, {}, {}},                   // compared as a literal
        {QString(), {u"R1"_s, u"R2"_s, u"R3"_s, u"R4"_s}, {}}, // an empty scan shows all
    };
    for (const Case& c : cases) {
        // A new form for each case keeps the bills chosen in one from showing up in the next.
        TGroupForm form;
        form.findChild<QLineEdit*>(u"edtScan"_s)->setText(c.scan);
        form.btnSearchClick();
        EXPECT_EQ(grtIDs(form.Logic().cdsReceiveNotCheckout), c.waiting) << c.scan.toStdString();
        EXPECT_EQ(grtIDs(form.Logic().cdsSelected), c.chosen) << c.scan.toStdString();
    }
}

TEST_F(GroupFrmTest, ChoosingABillTwiceChangesNothing)
{
    TGroupForm form;
    // Choosing R2 brings R1 as well, so both later calls find their bill already there and return
    // false.
    EXPECT_TRUE(form.Logic().Choose(u"R2"_s));
    EXPECT_FALSE(form.Logic().Choose(u"R2"_s));
    EXPECT_FALSE(form.Logic().Choose(u"R1"_s)); // came along with its group
    EXPECT_EQ(grtIDs(form.Logic().cdsSelected), (QStringList{u"R1"_s, u"R2"_s}));
}

TEST_F(GroupFrmTest, SavingGroupsTheChosenBillsAndStartsAgain)
{
    TGroupForm form;
    form.Logic().Choose(u"R3"_s);
    form.Logic().Choose(u"R1"_s);
    // Bills stand in the order they were chosen, with the rest of a group right behind: R3 first,
    // then R1 and its partner R2.
    EXPECT_EQ(form.Logic().SelectedIDs(), u"R3,R1,R2"_s);
    form.btnSaveClick();
    EXPECT_TRUE(box.shown().isEmpty());
    // R3 had no group and takes over G1 from the others. R4 shares its room but was not chosen, so
    // it stays out.
    EXPECT_EQ(joinOf(u"R3"_s), u"G1"_s);
    EXPECT_EQ(joinOf(u"R4"_s), QString());
    EXPECT_TRUE(form.Logic().cdsSelected.IsEmpty());
    // The tip in red (it hides itself a second later).
    const auto* tip = form.findChild<QFrame*>(u"pnlAWoke"_s)->findChild<QLabel*>();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->palette().color(QPalette::WindowText), QColor(Qt::red));
    form.Logic().cdsReceiveClone.Locate(u"F_ID"_s, OleVariant(u"R3"_s));
    EXPECT_EQ(form.Logic().cdsReceiveClone.FieldByName(u"F_JoinID"_s)->AsString(), u"G1"_s);
}

TEST_F(GroupFrmTest, ARefusedGroupShowsTheServersMessage)
{
    TGroupForm form;
    form.Logic().Choose(u"R3"_s);
    // The bill is checked out behind the form's back after it was chosen, so the refusal has to
    // come from the server. The choice stays in place.
    exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'K1' WHERE F_ID = 'R3'"_s);
    form.btnSaveClick();
    EXPECT_EQ(box.lastText(), u"接待单[R3]已经结账"_s);
    EXPECT_EQ(grtIDs(form.Logic().cdsSelected), QStringList{u"R3"_s});
}

TEST_F(GroupFrmTest, ADropProposesTheGroupNumberOfABillElseANewOrTheTilesCaption)
{
    struct Case
    {
        QString first, second;
        bool autoJoin;
        QString proposed; // "<new>": a number the server issued
    };
    // The group of a bill among the dropped ones wins, even with automatic numbers on. Without
    // one, the setting decides between a new number from the server and the tile's caption 103.
    const std::vector<Case> cases = {
        {u"0010003"_s, u"0010003"_s, false, u"103"_s},
        {u"0010003"_s, u"0010003"_s, true, u"<new>"_s},
        {u"0010003"_s, u"0010001"_s, true, u"G1"_s},
    };
    for (const Case& c : cases) {
        gShopWorkerQueueParameter.EnableAutoJoinID = c.autoJoin;
        TCombinationReceiveForm form;
        form.AddReceive(c.first, 1);
        form.AddReceive(c.second, 1);
        form.CreateNewJoinID(u"103"_s, 1);
        const QString proposed = form.findChild<QLineEdit*>(u"edtJoinID"_s)->text();
        if (c.proposed == u"<new>"_s) {
            // The number issued is not known beforehand, so it is enough that there is one and
            // that it is not the caption.
            EXPECT_FALSE(proposed.isEmpty());
            EXPECT_NE(proposed, u"103"_s);
        } else {
            EXPECT_EQ(proposed, c.proposed);
        }
    }
}

TEST_F(GroupFrmTest, TheTickedBillsOfADropJoinTheGroupWithOneJournalRowEach)
{
    gSystemParameter.IsDataUpLoad = true;
    TCombinationReceiveForm form;
    // Kind 1 goes with a room id and brings both bills of room 103; kind 2 goes with a tag id and
    // brings R1.
    form.AddReceive(u"0010003"_s, 1);
    form.AddReceive(u"00100001"_s, 2);
    EXPECT_EQ(grtIDs(form.Logic().cdsReceive), (QStringList{u"R3"_s, u"R4"_s, u"R1"_s}));
    // Reads the last row, R1, where the walk through the ids left the cursor.
    EXPECT_EQ(form.Logic().cdsReceive.FieldByName(u"F_ROOMSHOWID"_s)->AsString(), u"101"_s);
    form.CreateNewJoinID(u"103"_s, 1);
    TClientDataSet& rows = form.Logic().cdsReceive;
    rows.Locate(u"F_ID"_s, OleVariant(u"R4"_s));
    rows.Edit();
    // A flag of 0 unticks R4, so it neither joins nor gets a journal row.
    rows.FieldByName(u"F_FLAG"_s)->SetAsInteger(0);
    rows.Post();
    form.bbtnSaveClick();
    EXPECT_EQ(box.lastText(), u"组团成功！"_s);
    EXPECT_EQ(joinOf(u"R3"_s), u"G1"_s);
    EXPECT_EQ(joinOf(u"R4"_s), QString());
    // One row each for R3 and R1; R1 is counted although it was in G1 before.
    EXPECT_EQ(journalRows(u"组团体"_s), 2);
    EXPECT_EQ(scalar(u"SELECT F_REMARK FROM T_DATAUPLOADLOG WHERE F_RECEIVEID = 'R3'"_s),
              u"房态组团：G1"_s);
}

TEST_F(GroupFrmTest, ARefusedGroupingLeavesNoJournalRowsForTheNextCommit)
{
    gSystemParameter.IsDataUpLoad = true;
    // One form serves all the cases, so a journal row left pending by a refusal would be written
    // with the success at the end.
    TCombinationReceiveForm form;
    form.AddReceive(u"0010003"_s, 1);
    struct Case
    {
        QString join;
        bool untickAll;
        QString message;
    };
    const std::vector<Case> cases = {
        {QString(), false, u"请输入团体号！"_s},
        {u"G7"_s, true, u"请选择要组团的接待单！"_s},
        {u"G-TOO-LONG-NUMBER"_s, false, u"组团失败！"_s}, // refused by the server
        {u"G8"_s, false, u"组团成功！"_s},
    };
    for (const Case& c : cases) {
        TClientDataSet& rows = form.Logic().cdsReceive;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            rows.Edit();
            // The ticks are set afresh in each case, because the second one removes them all.
            rows.FieldByName(u"F_FLAG"_s)->SetAsInteger(c.untickAll ? 0 : 1);
            rows.Post();
        }
        form.findChild<QLineEdit*>(u"edtJoinID"_s)->setText(c.join);
        form.bbtnSaveClick();
        EXPECT_EQ(box.lastText(), c.message) << c.join.toStdString();
    }
    // Only the grouping that happened is in the journal.
    EXPECT_EQ(journalRows(u"组团体"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE F_REMARK <> '房态组团：G8'"_s),
              0);
    EXPECT_EQ(joinOf(u"R3"_s), u"G8"_s);
}

} // namespace
