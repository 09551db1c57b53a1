/*
 * Exercises moving consumption lines from one or several open bills onto another bill, by driving
 * the dialog as a board or cashier would and then reading back what the server stored. A test
 * seeds tables through SQL, sets the parameters it needs, fills the source and target boxes, ticks
 * bills or lines, queues answers for the recorded message box and presses the transfer button. The
 * results are checked in three places: the form's own data sets, the message texts and the stored
 * tables. Order matters: answers are queued before the click that asks, and the mode is set before
 * a box's text is looked up.
 */
#include "ReceiveSplitFixture.h"

#include "CheckoutGateway.h"
#include "Receive/DisconnectReceiveLogic.h"
#include "Receive/ReceiveChangeFrm.h"
#include "Screenshot.h"

#include "FormRegistry.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

// gtest shows texts as text.
static void PrintTo(const QString& aText, std::ostream* aOut)
{
    *aOut << '"' << aText.toStdString() << '"';
}

namespace {

// Reads one field from each row in the current order. It walks the data set's own cursor and
// leaves it at the end, so a caller that needs a particular row must position the cursor again.
QStringList rcfColumn(TClientDataSet& ds, const QString& field)
{
    QStringList values;
    for (ds.First(); !ds.Eof(); ds.Next())
        values << ds.FieldByName(field)->AsString();
    return values;
}

// Relative minutes in the seeded rows are subtracted from this instant, which lets expected times
// be plain literals: a line started 40 minutes ago has the start 19:20:00.
const QDateTime kRcfNow(QDate(2025, 3, 8), QTime(20, 0, 0));

// A consumption line as a test stores it: item 0003 at 98, not started, unless told.
struct RcfLine
{
    QString goods = QStringLiteral("0003");
    QString parent;
    // Zero is a real value here, a start at this very moment, which is why "not started" needs a
    // negative marker.
    int startedMinutesAgo = -1; // -1: not started
    int endedMinutesAgo = -1;   // -1: running
    int isRoomCost = 0;
    QString turnRemark;

    // Each setter returns the object itself, so a line can be described in one chain and handed to
    // consume() as a temporary, or copied into a case table.
    RcfLine& item(const QString& aGoods) { goods = aGoods; return *this; }
    RcfLine& addOnOf(const QString& aParent) { parent = aParent; return *this; }
    RcfLine& started(int aMinutesAgo) { startedMinutesAgo = aMinutesAgo; return *this; }
    RcfLine& ended(int aMinutesAgo) { endedMinutesAgo = aMinutesAgo; return *this; }
    RcfLine& roomCharge() { isRoomCost = 1; return *this; }
    RcfLine& movedBefore(const QString& aRemark) { turnRemark = aRemark; return *this; }
};

// Bills R1 (room 101, tag 001: lines L1, its add-on L3, and L2 with technician T2) and R2
// (room 102, tag 002: line L4) transfer onto R3 (room 103, tag 003: line L5); the clock
// stands at 20:00.
class ReceiveChangeFrmTest : public ReceiveSplitFixture
{
protected:
    // The base class goes first because the helpers used below write through what it sets up.
    // Bills are given as id, room id and tag id. A bill comes before its lines, and L1 before L3,
    // which names it as parent.
    void SetUp() override
    {
        ReceiveSplitFixture::SetUp();
        bill(u"R1"_s, u"0010001"_s, u"00100001"_s);
        bill(u"R2"_s, u"0010002"_s, u"00100002"_s);
        bill(u"R3"_s, u"0010003"_s, u"00100003"_s);
        consume(u"L1"_s, u"R1"_s);
        consume(u"L3"_s, u"R1"_s, RcfLine().addOnOf(u"L1"_s));
        consume(u"L2"_s, u"R1"_s);
        technician(u"T2"_s, u"L2"_s, u"R1"_s);
        consume(u"L4"_s, u"R2"_s);
        consume(u"L5"_s, u"R3"_s);
    }
    // Amount is 1, the rebate 100, and price and sums are 98 whatever the item is. A line that has
    // been priced again therefore stands out by its sum, and three untouched lines add up to 294.
    void consume(const QString& id, const QString& receive, const RcfLine& l = RcfLine())
    {
        // A negative count is stored as NULL, zero as the fixed time itself, and 45 as 19:15:00.
        const auto at = [](int minutes) {
            return minutes < 0 ? QVariant() : QVariant(kRcfNow.addSecs(-60 * minutes));
        };
        exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
             u"F_OLDPRICE, F_GATHERINGSUM, F_RECEIVABLESUM, F_OLDSUM, F_REBATE, F_USERID, "
             u"F_GOODSPLUSPARENTID, F_STARTDATETIME, F_ENDDATETIME, F_ISROOMCOST, F_TURNREMARK) "
             u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'admin', ?, ?, ?, ?, ?)"_s,
             {id, receive, l.goods, money(1), money(98), money(98), money(98), money(98),
              money(98), money(100), l.parent.isEmpty() ? QVariant() : QVariant(l.parent),
              at(l.startedMinutesAgo), at(l.endedMinutesAgo), l.isRoomCost,
              l.turnRemark.isEmpty() ? QVariant() : QVariant(l.turnRemark)});
    }
    QString receiveOf(const QString& line)
    {
        return scalar(u"SELECT F_RECEIVEID FROM T_CONSUME WHERE F_ID = ?"_s, {line});
    }
    // The key is matched against both the line column and the bill column, so one helper counts
    // journal rows of bill operations (key R1) and of line operations (key L2).
    int journalRows(const QString& operation, const QString& key)
    {
        return count(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE F_OPERATION = ? AND "
                     u"(F_CONSUMEID = ? OR F_RECEIVEID = ?)"_s,
                     {operation, key, key});
    }
    // A room transfer with the source and target boxes filled as a board fills them.
    void openRooms(TReceiveChangeForm& form, const QString& source, const QString& target)
    {
        // The mode comes first because it decides whether the texts are looked up as rooms or as
        // hand tags. The exit handler is called directly: setText moves no focus, so the target
        // would not be looked up by itself.
        form.SetReceiveChangeModal(cRMRoom);
        form.SetHandBrandAndRoomId(source);
        form.findChild<QLineEdit*>(u"edtInId"_s)->setText(target);
        form.edtInIdExit();
    }
    // Only these lines of the pick list chosen.
    static void choose(TReceiveChangeForm& form, const QStringList& lines)
    {
        // The ids are collected before the first tick changes, since collecting them moves the
        // same cursor. Lines not named are explicitly unticked, so a second call replaces the
        // earlier choice instead of adding to it; an empty list unticks the whole pick list.
        TClientDataSet& pick = form.Logic().cdsConsumeTemp;
        for (const QString& id : rcfColumn(pick, u"F_ID"_s))
            form.Logic().SetChosen(id, lines.contains(id));
    }
    void transfer(TReceiveChangeForm& form)
    {
        // The Yes has to be waiting beforehand, because the confirmation comes up inside the click
        // handler and is answered there.
        box.answerNext(IDYES);
        form.bbtnTrunClick();
    }

    // As a member it is in place before SetUp stores the first row, and it holds the time until
    // the fixture is destroyed.
    ScopedFixedClock clock{kRcfNow};
};

TEST_F(ReceiveChangeFrmTest, TwoRoomsListBothRoomsBillsWithNoneTickedAndNoLines)
{
    // Room 102 now has two open bills, so the list has to cover both several rooms and several
    // bills in one room.
    bill(u"R4"_s, u"0010002"_s, u"00100004"_s);
    TReceiveChangeForm form;
    form.SetReceiveChangeModal(cRMRoom);
    form.SetHandBrandAndRoomId(u"101/102"_s);
    TReceiveChangeLogic& logic = form.Logic();
    EXPECT_EQ(rcfColumn(logic.cdsNoCheckOutReceive, u"F_ID"_s),
              (QStringList{u"R1"_s, u"R2"_s, u"R4"_s}));
    EXPECT_EQ(rcfColumn(logic.cdsNoCheckOutReceive, u"F_FLAG"_s).join(u','), u"0,0,0"_s);
    EXPECT_EQ(rcfColumn(logic.cdsNoCheckOutReceive, u"F_ROOMSHOWID"_s),
              (QStringList{u"101"_s, u"102"_s, u"102"_s}));
    EXPECT_TRUE(logic.cdsConsumeTemp.IsEmpty());
    // Ticking a bill brings its lines, all chosen.
    form.SourceTickEdited(u"R2"_s, true);
    EXPECT_EQ(rcfColumn(logic.cdsConsumeTemp, u"F_ID"_s), QStringList{u"L4"_s});
    EXPECT_EQ(rcfColumn(logic.cdsConsumeTemp, u"F_FLAG"_s), QStringList{u"1"_s});
    EXPECT_EQ(rcfColumn(logic.cdsConsumeTemp, u"F_RoomID"_s), QStringList{u"102"_s});
    // Unticking must take the bill's lines away again, otherwise they could be transferred without
    // their bill being chosen.
    form.SourceTickEdited(u"R2"_s, false);
    EXPECT_TRUE(logic.cdsConsumeTemp.IsEmpty());
}

TEST_F(ReceiveChangeFrmTest, APartFoundNowhereIsSelectedInTheBoxAndNothingIsListed)
{
    struct Case
    {
        TReceiveChangeModal modal;
        QString text;
        QString message;
        QString selected;
    };
    // One unknown part rejects the whole text, even when valid parts stand before and after it, as
    // 101 and 102 do around 909. The spaces in the second case are dropped before the lookup, so
    // the selection covers just "77". The wording follows the mode, room or hand tag.
    const std::vector<Case> cases = {
        {cRMRoom, u"101/909/102"_s, u"【房间:909】不存在请检查！"_s, u"909"_s},
        {cRMRoom, u" 101 / 77"_s, u"【房间:77】不存在请检查！"_s, u"77"_s},
        {cRMHandbrand, u"C1/xyz"_s, u"【手牌:xyz】不存在请检查！"_s, u"xyz"_s},
    };
    for (const Case& c : cases) {
        TReceiveChangeForm form;
        form.SetReceiveChangeModal(c.modal);
        form.SetHandBrandAndRoomId(c.text);
        EXPECT_EQ(box.lastText(), c.message) << c.text.toStdString();
        EXPECT_EQ(form.findChild<QLineEdit*>(u"edtToId"_s)->selectedText(), c.selected)
            << c.text.toStdString();
        EXPECT_TRUE(form.Logic().cdsNoCheckOutReceive.IsEmpty()) << c.text.toStdString();
    }
    // Card numbers, show numbers and ids of hand tags all find the tag.
    TReceiveChangeForm form;
    // No mode is set on this form: without one it looks texts up as hand tags. The three parts
    // name their tags in three different ways and must lead to one bill each.
    form.SetHandBrandAndRoomId(u"C1/002/00100003"_s);
    EXPECT_EQ(rcfColumn(form.Logic().cdsNoCheckOutReceive, u"F_ID"_s),
              (QStringList{u"R1"_s, u"R2"_s, u"R3"_s}));
}

TEST_F(ReceiveChangeFrmTest, ABillTransferredBeforeIsListedNotTickedAndItsTickIsRefused)
{
    // R1 stands as the new bill in this log row, which is what makes it a bill that has already
    // received a transfer; the row is counted in f_turnamount below.
    exec(u"INSERT INTO T_CONSUMECHANGELOG (F_ID, F_SHOPID, F_DATETIME, F_CONSUMEID, "
         u"F_OLDRECEIVEID, F_NEWRECEIVEID, F_TYPE, F_USERNAME) "
         u"VALUES ('001-1', '001', ?, 'L9', 'R8', 'R1', '转单', 'admin')"_s,
         {kRcfNow});
    // With this off, a bill that has a transfer on record may not be a source again.
    gSystemParameter.IsTurnReceiveChangeAgain = false;
    TReceiveChangeForm form;
    form.SetHandBrandAndRoomId(u"001"_s);
    TClientDataSet& sources = form.Logic().cdsNoCheckOutReceive;
    ASSERT_EQ(rcfColumn(sources, u"F_ID"_s), QStringList{u"R1"_s});
    EXPECT_EQ(sources.FieldByName(u"f_turnamount"_s)->AsInteger(), 1);
    EXPECT_EQ(sources.FieldByName(u"F_FLAG"_s)->AsInteger(), 0);
    form.SourceTickEdited(u"R1"_s, true);
    EXPECT_EQ(box.lastText(), u"【 账单:R1】有转单记录！\r 不能再转，请直接买单。"_s);
    // The refused tick must not stick in the data. The cursor is set again first, so the flag is
    // read from R1's row wherever the handler left it.
    sources.First();
    EXPECT_EQ(sources.FieldByName(u"F_FLAG"_s)->AsInteger(), 0);
    // Each row of the bill carries the transfer colour, in the list and in its lines.
    auto* grid = form.findChild<TDataSetGrid*>(u"dbghToReceive"_s);
    EXPECT_EQ(grid->model()->data(grid->model()->index(0, 1), Qt::BackgroundRole).value<QColor>(),
              QColor(0xA6, 0xCA, 0xF0));
    auto* lines = form.findChild<TDataSetGrid*>(u"dbghTurnReceive"_s);
    // The bill is not ticked, yet its lines are expected in the list; without a row there would be
    // no cell whose colour could be read.
    ASSERT_GT(lines->model()->rowCount(), 0);
    EXPECT_EQ(lines->model()->data(lines->model()->index(0, 2), Qt::BackgroundRole).value<QColor>(),
              QColor(0xA6, 0xCA, 0xF0));
    // Allowed again: the single bill is ticked at once.
    gSystemParameter.IsTurnReceiveChangeAgain = true;
    // A fresh form lists the bill under the changed setting. Being the only bill found, it is
    // ticked without a click, unlike the several bills of two rooms.
    TReceiveChangeForm again;
    again.SetHandBrandAndRoomId(u"001"_s);
    again.Logic().cdsNoCheckOutReceive.First();
    EXPECT_EQ(again.Logic().cdsNoCheckOutReceive.FieldByName(u"F_FLAG"_s)->AsInteger(), 1);
}

TEST_F(ReceiveChangeFrmTest, ASecondTargetUnticksTheFirst)
{
    // Two bills in the target room are needed here, since a single one would be ticked on its own
    // and there would be nothing to switch between.
    bill(u"R5"_s, u"0010003"_s, u"00100004"_s);
    TReceiveChangeForm form;
    openRooms(form, u"101"_s, u"103"_s);
    TClientDataSet& targets = form.Logic().cdsNoCheckOutReceiveIN;
    ASSERT_EQ(rcfColumn(targets, u"F_ID"_s), (QStringList{u"R3"_s, u"R5"_s}));
    // With more than one candidate the form does not pick a target itself; the cashier has to.
    EXPECT_EQ(rcfColumn(targets, u"F_FLAG"_s).join(u','), u"0,0"_s);
    form.TargetTickEdited(u"R3"_s, true);
    EXPECT_EQ(rcfColumn(targets, u"F_FLAG"_s).join(u','), u"1,0"_s);
    // A transfer has exactly one target, so ticking R5 must also clear R3: the flags go from 1,0
    // to 0,1.
    form.TargetTickEdited(u"R5"_s, true);
    EXPECT_EQ(rcfColumn(targets, u"F_FLAG"_s).join(u','), u"0,1"_s);
}

TEST_F(ReceiveChangeFrmTest, TheTargetBoxIsCheckedBeforeItsBillsAreListed)
{
    struct Case
    {
        QString source, target, message, shown;
        int targets;
    };
    // The same room is refused whether typed as 101 or by its id 0010001, so the comparison has to
    // work on the room found and not on the text. A room that is found is shown by its show number
    // afterwards, while an unknown text stays as typed. With no source at all there is neither a
    // message nor a list.
    const std::vector<Case> cases = {
        {u"101"_s, u"101"_s, u"原房间编号 和转入房间编号 不能相同!"_s, u"101"_s, 0},
        {u"101"_s, u"0010001"_s, u"原房间编号 和转入房间编号 不能相同!"_s, u"101"_s, 0},
        {u"101"_s, u"909"_s, u"【房间:909】不存在请检查！"_s, u"909"_s, 0},
        {u"101"_s, u"0010003"_s, QString(), u"103"_s, 1},
        {QString(), u"103"_s, QString(), u"103"_s, 0},
    };
    for (const Case& c : cases) {
        // Some cases expect no message, and a text left over from the case before would make
        // lastText() non-empty.
        box.clear();
        TReceiveChangeForm form;
        openRooms(form, c.source, c.target);
        EXPECT_EQ(box.lastText(), c.message) << c.target.toStdString();
        EXPECT_EQ(form.findChild<QLineEdit*>(u"edtInId"_s)->text(), c.shown);
        EXPECT_EQ(form.Logic().cdsNoCheckOutReceiveIN.RecordCount(), c.targets);
    }
    // The room itself still exists, only its bill is gone, and this has a message of its own,
    // different from that for an unknown room.
    exec(u"DELETE FROM T_RECEIVE WHERE F_ID = 'R3'"_s);
    TReceiveChangeForm form;
    openRooms(form, u"101"_s, u"103"_s);
    EXPECT_EQ(box.lastText(), u"【房间:103】没有接待信息 无法转入！请检查"_s);
}

TEST_F(ReceiveChangeFrmTest, ChoosingAnAddOnMovesItsParentAndAParentItsAddOns)
{
    // Both directions of the add-on link are tried, and both must move the same pair. L2 belongs
    // to neither and has to stay on R1 each time.
    const struct
    {
        QString chosen;
        QStringList moved;
    } cases[] = {{u"L3"_s, {u"L1"_s, u"L3"_s}}, {u"L1"_s, {u"L1"_s, u"L3"_s}}};
    for (const auto& c : cases) {
        // The cases share one database, so the lines go back to R1 and the log is emptied;
        // otherwise the second case would find four log rows instead of two.
        exec(u"UPDATE T_CONSUME SET F_RECEIVEID = 'R1', F_TURNREMARK = NULL "
             u"WHERE F_ID IN ('L1', 'L2', 'L3')"_s);
        exec(u"DELETE FROM T_CONSUMECHANGELOG"_s);
        TReceiveChangeForm form;
        openRooms(form, u"101"_s, u"103"_s);
        choose(form, {c.chosen});
        transfer(form);
        EXPECT_EQ(box.lastText(), u"转房间操作成功!"_s) << c.chosen.toStdString();
        for (const QString& line : {u"L1"_s, u"L2"_s, u"L3"_s})
            EXPECT_EQ(receiveOf(line), c.moved.contains(line) ? u"R3"_s : u"R1"_s)
                << c.chosen.toStdString() << " " << line.toStdString();
        // Two rows are expected, one for the chosen line and one for the line that came along with
        // it. The condition on F_ID makes sure that each was stored with a key.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUMECHANGELOG WHERE F_TYPE = '转单' AND "
                        u"F_NEWRECEIVEID = 'R3' AND F_OLDRECEIVEID = 'R1' AND F_ID <> ''"_s),
                  2);
    }
}

TEST_F(ReceiveChangeFrmTest, MovingEveryLineLetsTheServerDeleteTheBillAndJournalsIt)
{
    // The journal counts at the end depend on this setting, so it is switched on before the
    // transfer runs.
    gSystemParameter.IsDataUpLoad = true;
    TReceiveChangeForm form;
    openRooms(form, u"101"_s, u"103"_s);
    transfer(form);
    const QList<RecordingMessageBox::Shown>& shown = box.shown();
    ASSERT_GE(shown.size(), 2);
    // The last box shown is the success message, which makes the confirmation the one before it.
    const QString question = shown[shown.size() - 2].text;
    EXPECT_TRUE(question.startsWith(u"确定将\r接待单号: R1\r["_s)) << question.toStdString();
    // One entry per line to be moved: L1, L2 and L3, each at 98.
    EXPECT_EQ(question.count(u"  ￥98]\r"_s), 3) << question.toStdString();
    EXPECT_TRUE(question.endsWith(u"\r消费信息 转入 【房间:103 接待单:R3】吗？"_s))
        << question.toStdString();
    EXPECT_EQ(shown.last().text, u"转房间操作成功!"_s);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_ID = 'R1'"_s), 0);
    // Three lines arrive and R3 keeps its own L5, hence 4. The technician row stores the bill id
    // too and has to follow its line, or T2 would still point at the deleted R1.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = 'R3'"_s), 4);
    EXPECT_EQ(scalar(u"SELECT F_RECEIVEID FROM T_CONSUMEWORKER WHERE F_ID = 'T2'"_s), u"R3"_s);
    // The deletion is journalled under the bill's id and the move under the line's id, so both
    // kinds of row are looked for.
    EXPECT_EQ(journalRows(u"删单接待"_s, u"R1"_s), 1);
    EXPECT_EQ(journalRows(u"消费转单"_s, u"L2"_s), 1);
    EXPECT_TRUE(scalar(u"SELECT F_REMARK FROM T_DATAUPLOADLOG WHERE F_OPERATION = '删单接待'"_s)
                    .contains(u"转单之后无任何消费信息,自动删除. 开新单状态:否"_s));
}

// R1's tag is of a type with a minimum of 300: its three lines of 98 owe a make-up of 6,
// which the transfer carries with them.
TEST_F(ReceiveChangeFrmTest, ABillBelowItsHandTagMinimumCarriesItsMakeUpRow)
{
    // The minimum applies only if three things fit together: this switch, an item to book the
    // difference on, and a tag whose type has a minimum. The rows below supply the type and the
    // tag, and list the item among the goods.
    gShopWorkerQueueParameter.HandBrandIsLeast = 1;
    gShopWorkerQueueParameter.HandBrandLeastGoodsID = u"LEAST"_s;
    TCdsDSSM& cds = modules.Cds();
    TClientDataSet& types = *cds.cdsHandBrandType;
    types.Close();
    types.CreateDataSet();
    types.Append();
    types.FieldByName(u"F_ID"_s)->SetAsString(u"T300"_s);
    types.FieldByName(u"F_NAME"_s)->SetAsString(u"贵宾"_s);
    types.FieldByName(u"F_MONEY"_s)->SetAsCurrency(Currency(300));
    types.Post();
    TClientDataSet& tags = *cds.cdsHandBrand;
    tags.Close();
    listRow(tags, u"00100001"_s, u"001"_s);
    tags.Edit();
    tags.FieldByName(u"F_HANDBRANDTYPEID"_s)->SetAsString(u"T300"_s);
    tags.Post();
    TClientDataSet& goods = *cds.cdsVGoods;
    goods.Close();
    listRow(goods, u"LEAST"_s, u"LEAST"_s);

    TReceiveChangeForm form;
    openRooms(form, u"101"_s, u"103"_s);
    TClientDataSet& pick = form.Logic().cdsConsumeTemp;
    QStringList owed;
    // The difference is expected as a line of its own at the end of the pick list: 300 - 3 * 98 =
    // 6.
    for (pick.First(); !pick.Eof(); pick.Next())
        owed << pick.FieldByName(u"F_GATHERINGSUM"_s)->AsCurrency().toString();
    EXPECT_EQ(owed, (QStringList{u"98"_s, u"98"_s, u"98"_s, u"6"_s}));
    transfer(form);
    EXPECT_EQ(box.lastText(), u"转房间操作成功!"_s);
    EXPECT_EQ(scalar(u"SELECT F_RECEIVEID FROM T_CONSUME WHERE F_GOODSID = 'LEAST'"_s), u"R3"_s);
    // R3 ends up with its own L5, the three moved lines and the make-up line.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = 'R3'"_s), 5);
    // The make-up line was not stored before the transfer, so it needs a new id on the way; the
    // prefix shows that it received one.
    EXPECT_TRUE(scalar(u"SELECT F_ID FROM T_CONSUME WHERE F_GOODSID = 'LEAST'"_s)
                    .startsWith(u"001-"_s));
}

TEST_F(ReceiveChangeFrmTest, TheEmptiedSourceRoomIsCheckedOutOrFreeAndMarkedForCleaning)
{
    // Without this no cleaning job would be expected in T_DEPURATE.
    gShopWorkerQueueParameter.IsDepurate = true;
    const struct
    {
        bool setEmpty;
        QString state;
    } cases[] = {{false, u"已结账"_s}, {true, u"空闲"_s}};
    for (const auto& c : cases) {
        exec(u"DELETE FROM T_DEPURATE"_s);
        // The previous case moved L4 to R3 and R2 was deleted for having no lines left. The line
        // is put back and the bill created again if it is missing, and the room returns to "in
        // use" so that the state checked below really comes from this transfer.
        exec(u"UPDATE T_CONSUME SET F_RECEIVEID = 'R2', F_TURNREMARK = NULL WHERE F_ID = 'L4'"_s);
        if (count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_ID = 'R2'"_s) == 0)
            bill(u"R2"_s, u"0010002"_s, u"00100002"_s);
        exec(u"DELETE FROM T_CONSUMECHANGELOG"_s);
        exec(u"UPDATE T_ROOM SET F_STATE = '使用中' WHERE F_ID = '0010002'"_s);
        TReceiveChangeForm form;
        // Set explicitly in both cases, because the dialog keeps its options for the next form
        // that opens.
        form.findChild<QCheckBox*>(u"chkIsRoomCheckout"_s)->setChecked(c.setEmpty);
        openRooms(form, u"102"_s, u"103"_s);
        transfer(form);
        EXPECT_EQ(box.lastText(), u"转房间操作成功!"_s) << c.setEmpty;
        EXPECT_EQ(scalar(u"SELECT F_STATE FROM T_ROOM WHERE F_ID = '0010002'"_s), c.state);
        // The bill's clocks went with it to the new room: the room it left gets a plain
        // cleaning job, without clock counts.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DEPURATE WHERE F_ROOMID = '0010002' AND "
                        u"F_RECEIVEIDS IS NULL"_s),
                  1);
        // The target room keeps its bills, so nobody cleans it.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DEPURATE WHERE F_ROOMID = '0010003'"_s), 0);
    }
}

TEST_F(ReceiveChangeFrmTest, APartialMoveKeepsTheBillAndWritesTheTransferRemark)
{
    TReceiveChangeForm form;
    openRooms(form, u"101"_s, u"103"_s);
    // L1 and its add-on L3 stay behind, so R1 still has lines and must survive.
    choose(form, {u"L2"_s});
    transfer(form);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_ID = 'R1'"_s), 1);
    EXPECT_EQ(receiveOf(u"L2"_s), u"R3"_s);
    EXPECT_EQ(receiveOf(u"L1"_s), u"R1"_s);
    // The remark names where the line came from, as bill - room/tag. Lines that stay get none.
    EXPECT_EQ(scalar(u"SELECT F_TURNREMARK FROM T_CONSUME WHERE F_ID = 'L2'"_s),
              u"原接待单:R1 - 101/001"_s);
    EXPECT_EQ(scalar(u"SELECT F_TURNREMARK FROM T_CONSUME WHERE F_ID = 'L1'"_s), QString());
}

TEST_F(ReceiveChangeFrmTest, EndingTheMovedItemsEndsOnlyTheRunningOnes)
{
    // Both lines began at 19:20. L6 still runs and must be ended at the time of the transfer,
    // while L7 ended at 19:50 and must keep that time although it moves as well.
    consume(u"L6"_s, u"R2"_s, RcfLine().started(40));
    consume(u"L7"_s, u"R2"_s, RcfLine().started(40).ended(10));
    TReceiveChangeForm form;
    form.findChild<QCheckBox*>(u"chkIsOver"_s)->setChecked(true);
    openRooms(form, u"102"_s, u"103"_s);
    transfer(form);
    // A line without an end time gives an empty string, as an invalid date formats to nothing, and
    // so does a line that is not found.
    const auto endOf = [this](const QString& line) {
        QSqlQuery q = server.store().exec(
            u"SELECT F_ENDDATETIME FROM T_CONSUME WHERE F_ID = ?"_s, {line});
        return q.next() ? q.value(0).toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s)
                        : QString();
    };
    EXPECT_EQ(endOf(u"L6"_s), u"2025-03-08 20:00:00"_s);
    EXPECT_EQ(endOf(u"L7"_s), u"2025-03-08 19:50:00"_s);
    EXPECT_EQ(receiveOf(u"L7"_s), u"R3"_s);
}

TEST_F(ReceiveChangeFrmTest, ARunningRoomChargeIsPricedAgainAndKeptWhenThatFails)
{
    gSystemParameter.IsRoomCost = true;
    // R2 comes back for every case; its earlier transfers do not stop the next.
    gSystemParameter.IsTurnReceiveChangeAgain = true;
    exec(u"UPDATE T_ROOM SET F_ISCHARGE = 1 WHERE F_ID = '0010002'"_s);
    struct Case
    {
        const char* name;
        QString bands; // start-end:item, ...
        bool charged;
        QString goods; // the line's item afterwards, empty: dropped
        QString sum;
    };
    // The charge has run 45 minutes. That lies in 31-120, so RC2 at 150 replaces the old item;
    // with bands ending at 20 the last one is used. 45 lies in both 0-60 and 30-120, which is
    // ambiguous, and RC9 is not in the goods list: in both cases the line keeps RC0 and 98 but
    // still moves. If the room it leaves is not charged, the line is dropped.
    const std::vector<Case> cases = {
        {"one band", u"0-30:RC1,31-120:RC2"_s, true, u"RC2"_s, u"150"_s},
        {"no band takes the last", u"0-10:RC1,11-20:RC2"_s, true, u"RC2"_s, u"150"_s},
        {"overlapping bands", u"0-60:RC1,30-120:RC2"_s, true, u"RC0"_s, u"98"_s},
        {"item not on sale", u"0-120:RC9"_s, true, u"RC0"_s, u"98"_s},
        {"room not charged", u"0-120:RC2"_s, false, QString(), QString()},
    };
    for (const Case& c : cases) {
        exec(u"DELETE FROM T_CONSUME WHERE F_ID = 'LR'"_s);
        exec(u"UPDATE T_ROOM SET F_ISCHARGE = ? WHERE F_ID = '0010002'"_s, {c.charged ? 1 : 0});
        // The old item RC0 is in neither the bands nor the goods list, so finding it afterwards
        // means the line was left as it was.
        consume(u"LR"_s, u"R2"_s, RcfLine().item(u"RC0"_s).started(45).roomCharge());
        TReceiveChangeForm form;
        TReceiveChangeLogic& logic = form.Logic();
        // The bands are built by hand and placed in the logic's own data set, so each case decides
        // the price steps without any stored ones.
        TClientDataSet bands;
        bands.AddFields(parseFieldDefs(
            u"F_AUTOID I, F_GOODSID S30, F_ROOMTYPEID S10, F_STARTMINUTE I, F_ENDMINUTE I"_s));
        bands.CreateDataSet();
        int n = 0;
        // "31-120:RC2" becomes item RC2 from minute 31 to minute 120, and n numbers the bands in
        // the order written, so the last one in the text is also the last row.
        for (const QString& band : c.bands.split(u',')) {
            const QStringList parts = band.split(u':');
            const QStringList range = parts[0].split(u'-');
            bands.AppendRecord({OleVariant(++n), OleVariant(parts[1]), OleVariant(u"90001"_s),
                                OleVariant(range[0].toInt()), OleVariant(range[1].toInt())});
        }
        logic.cdsRoomCostType.SetData(bands.Data());
        TClientDataSet goods;
        goods.AddFields(parseFieldDefs(u"F_ID S30, F_NAME S100, F_PRICE C, F_COST C, "
                                       u"F_COSTTYPE S10, F_CANREBATE I16, F_STATE S10, "
                                       u"F_ISSTORAGE I16"_s));
        goods.CreateDataSet();
        // RC1 costs 100 and RC2 150; both differ from the stored 98, so the sum shows which item
        // was applied.
        for (const QString& id : {u"RC1"_s, u"RC2"_s})
            goods.AppendRecord({OleVariant(id), OleVariant(u"房费"_s),
                                OleVariant(Currency(id == u"RC1"_s ? 100 : 150)),
                                OleVariant(Currency(10)), OleVariant(u"元"_s), OleVariant(1),
                                OleVariant(u"正常"_s), OleVariant(0)});
        logic.cdsGoods.SetData(goods.Data());
        openRooms(form, u"102"_s, u"103"_s);
        transfer(form);
        EXPECT_EQ(box.lastText(), u"转房间操作成功!"_s) << c.name;
        EXPECT_EQ(scalar(u"SELECT F_GOODSID FROM T_CONSUME WHERE F_ID = 'LR'"_s),
                  c.goods.isEmpty() ? u"<none>"_s : c.goods)
            << c.name;
        if (!c.goods.isEmpty()) {
            EXPECT_EQ(receiveOf(u"LR"_s), u"R3"_s) << c.name;
            // The sum is converted by the driver that stored it and compared as currency text, so
            // the check does not depend on how money is kept in the column.
            QSqlQuery q = server.store().exec(
                u"SELECT F_GATHERINGSUM FROM T_CONSUME WHERE F_ID = 'LR'"_s);
            ASSERT_TRUE(q.next());
            EXPECT_EQ(server.store().driver().readMoney(q.value(0)).value_or(Currency()).toString(),
                      c.sum)
                << c.name;
        }
        // R2 kept nothing, so the server deleted it; put it back for the next case.
        exec(u"DELETE FROM T_CONSUME WHERE F_ID = 'L4'"_s);
        exec(u"DELETE FROM T_RECEIVE WHERE F_ID = 'R2'"_s);
        bill(u"R2"_s, u"0010002"_s, u"00100002"_s);
        consume(u"L4"_s, u"R2"_s);
    }
}

TEST_F(ReceiveChangeFrmTest, TheChargeEndsAtTheEndOfTheStepThatRunsNow)
{
    // Both items cover 30 minutes at first and then go on by 15; they differ only in F_TIMINGTYPE,
    // where 1 charges in steps and 0 does not.
    TClientDataSet goods;
    goods.AddFields(parseFieldDefs(u"F_ID S30, F_STARTTIMES C, F_TIMINGTYPE I, F_TIMES C"_s));
    goods.CreateDataSet();
    goods.AppendRecord({OleVariant(u"M1"_s), OleVariant(Currency(30)), OleVariant(1),
                        OleVariant(Currency(15))});
    goods.AppendRecord({OleVariant(u"M0"_s), OleVariant(Currency(30)), OleVariant(0),
                        OleVariant(Currency(15))});
    TClientDataSet line;
    line.AddFields(parseFieldDefs(u"F_ID S20, F_GOODSID S30, F_STARTDATETIME DT, "
                                  u"F_ENDDATETIME DT"_s));
    line.CreateDataSet();
    const TDateTime now = TDateTime::fromDateTime(kRcfNow);
    struct Case
    {
        const char* name;
        QString goods;
        int startedAgo; // minutes; negative: in the future
        bool ended;
        TDateTime expected;
    };
    const TDateTime start50 = now.addSecs(-50 * 60);
    // After 50 minutes the step from 45 to 60 is running, so the charge ends at start + 60, which
    // is 20:10. After 20 minutes the first 30 still run, which also gives 20:10. At exactly 45 a
    // step has just ended and no new one is begun. Items without steps and lines already ended
    // give the present time, and a line that starts at 20:10 gives its own start.
    const std::vector<Case> cases = {
        {"steps", u"M1"_s, 50, false, start50.addSecs(60 * 60)},
        {"inside the start minutes", u"M1"_s, 20, false, now.addSecs(-20 * 60 + 30 * 60)},
        {"exactly at a step", u"M1"_s, 45, false, now},
        {"not charged in steps", u"M0"_s, 50, false, now},
        {"ended before", u"M1"_s, 50, true, now},
        {"starts later", u"M1"_s, -10, false, now.addSecs(10 * 60)},
    };
    for (const Case& c : cases) {
        // The line set must hold just this case's row, since the function is handed the data set
        // and not a row.
        line.EmptyDataSet();
        line.AppendRecord({OleVariant(u"X"_s), OleVariant(c.goods),
                           OleVariant(now.addSecs(-60 * c.startedAgo)),
                           c.ended ? OleVariant(now.addSecs(-60)) : OleVariant()});
        // The function is static, so the time rule can be checked without a form, a server or a
        // transfer; the present time is passed in.
        EXPECT_EQ(TReceiveChangeLogic::GetChargeEndTime(line, &goods, nullptr, now).toDateTime(),
                  c.expected.toDateTime())
            << c.name;
    }
}

TEST_F(ReceiveChangeFrmTest, KeepingTheHandTagOpensABillWhenTheChargeStops)
{
    gSystemParameter.CheckInStartGoods = u"START"_s;
    gSystemParameter.IsTurnReceiveChangeAgain = true; // R2 comes back for every case
    gShopWorkerQueueParameter.HandBrandIsLeast = 1;
    gShopWorkerQueueParameter.HandBrandLeastGoodsID = u"M1"_s;
    struct Opened
    {
        QString room, tag, start;
    };
    QList<Opened> opened;
    // Stands in for opening a bill: it records room, tag and start time, hands back an id and
    // reports success. It holds a reference to the local list and is installed on the class, not
    // on a form, so it has to be taken out again before the list goes out of scope.
    TClassicCashierGateway::SetOpener([&opened](const QString& aRoom, const QString& aTag,
                                                const QString&, const QString& aStart,
                                                QString& oID) {
        opened << Opened{aRoom, aTag, aStart};
        oID = u"NEW"_s;
        return true;
    });
    struct Case
    {
        const char* name;
        RcfLine minimum; // on R2 beside L4
        QString start;
    };
    // The new bill starts where the old minimum charge stops. M1 started 50 minutes ago is paid up
    // to minute 60, hence 20:10. A line with a transfer remark, or a bill without the minimum
    // item, gives no such paid time and the new bill starts now.
    const std::vector<Case> cases = {
        {"minimum in steps", RcfLine().item(u"M1"_s).started(50), u"2025-03-08 20:10:00"_s},
        {"moved once before", RcfLine().item(u"M1"_s).started(50).movedBefore(u"原接待单:R9 - /"_s),
         u"2025-03-08 20:00:00"_s},
        {"no minimum item", RcfLine(), u"2025-03-08 20:00:00"_s},
    };
    for (const Case& c : cases) {
        // R3 is emptied as well, because the lines moved by the case before lie there and LM is
        // about to be stored again under the same id.
        exec(u"DELETE FROM T_CONSUME WHERE F_RECEIVEID IN ('R2', 'R3')"_s);
        exec(u"DELETE FROM T_RECEIVE WHERE F_ID = 'R2'"_s);
        bill(u"R2"_s, u"0010002"_s, u"00100002"_s);
        consume(u"L4"_s, u"R2"_s);
        consume(u"LM"_s, u"R2"_s, c.minimum);
        opened.clear();
        TReceiveChangeForm form;
        TClientDataSet goods;
        goods.AddFields(parseFieldDefs(u"F_ID S30, F_NAME S100, F_PRICE C, F_STARTTIMES C, "
                                       u"F_TIMINGTYPE I, F_TIMES C"_s));
        goods.CreateDataSet();
        goods.AppendRecord({OleVariant(u"M1"_s), OleVariant(u"最低消费"_s),
                            OleVariant(Currency(50)), OleVariant(Currency(30)), OleVariant(1),
                            OleVariant(Currency(15))});
        form.Logic().cdsGoods.SetData(goods.Data());
        form.SetHandBrandAndRoomId(u"002"_s);
        form.findChild<QLineEdit*>(u"edtInId"_s)->setText(u"003"_s);
        form.edtInIdExit();
        box.clear();
        // The answers are used in the order queued, so this order has to match that of the
        // questions: first the tag, then the transfer.
        box.answerNext(IDYES); // keep the tag in use
        box.answerNext(IDYES); // the transfer
        form.bbtnTrunClick();
        EXPECT_EQ(box.shown().first().text,
                  u"需要保留原手牌使用状态吗?\r\n\r\n       是：保留    否：不保留"_s);
        EXPECT_EQ(box.lastText(), u"转手牌操作成功!"_s) << c.name;
        // Exactly one bill may be opened per transfer. The check also guards the index used below.
        ASSERT_EQ(opened.size(), 1) << c.name;
        EXPECT_EQ(opened[0].room, u"0010002"_s);
        EXPECT_EQ(opened[0].tag, u"00100002"_s);
        EXPECT_EQ(opened[0].start, c.start) << c.name;
    }
    TClassicCashierGateway::SetOpener({});
}

TEST_F(ReceiveChangeFrmTest, NoAtTheQuestionLeavesNothingForTheNextAttempt)
{
    TReceiveChangeForm form;
    openRooms(form, u"101"_s, u"103"_s);
    // L1 would bring its add-on L3 along, so three lines are prepared when the answer is No, and
    // any of them left marked would show up in the next attempt.
    choose(form, {u"L1"_s, u"L2"_s});
    box.answerNext(IDNO);
    form.bbtnTrunClick();
    EXPECT_EQ(receiveOf(u"L1"_s), u"R1"_s);
    // The cashier changes his mind: only L2 goes now.
    choose(form, {u"L2"_s});
    transfer(form);
    EXPECT_EQ(box.lastText(), u"转房间操作成功!"_s);
    EXPECT_EQ(receiveOf(u"L2"_s), u"R3"_s);
    // L1 and L3 belonged only to the declined attempt; had its preparation survived, they would
    // have moved together with L2.
    EXPECT_EQ(receiveOf(u"L1"_s), u"R1"_s);
    EXPECT_EQ(receiveOf(u"L3"_s), u"R1"_s);
}

// A transfer that breaks off half-way through its lines (here the change-log row of the
// second line cannot take the user's name) leaves every line where it was.
TEST_F(ReceiveChangeFrmTest, ATransferBrokenOffWhilePreparedLeavesTheLinesAlone)
{
    gSystemParameter.IsRoomCost = true;
    // A bill of its own with two lines: the first is changed before the second fails, which gives
    // the failure something to undo.
    bill(u"R6"_s, u"0010002"_s, u"00100004"_s);
    // Dropped first: the room charges nothing.
    consume(u"L7"_s, u"R6"_s, RcfLine().roomCharge().started(30));
    consume(u"L8"_s, u"R6"_s);
    TReceiveChangeForm form;
    form.SetReceiveChangeModal(cRMHandbrand);
    form.SetHandBrandAndRoomId(u"004"_s);
    form.findChild<QLineEdit*>(u"edtInId"_s)->setText(u"003"_s);
    form.edtInIdExit();
    ASSERT_EQ(rcfColumn(form.Logic().cdsConsumeTemp, u"F_ID"_s),
              (QStringList{u"L7"_s, u"L8"_s}));
    // Thirty characters are more than the log's user name takes, so storing the log row fails. The
    // name is put back right after the attempt, as the transfer further down needs a usable one.
    gUserName = QString(30, u'u');
    // Called directly and not through the button, so that the exception reaches the test.
    EXPECT_ANY_THROW(form.Logic().PrepareTurn());
    gUserName = u"admin"_s;
    // No pending change may remain, neither the removal of L7 nor the new bill of a line;
    // otherwise the next transfer would send them along.
    EXPECT_EQ(form.Logic().cdsConsume.ChangeCount(), 0);
    EXPECT_EQ(rcfColumn(form.Logic().cdsConsume, u"F_RECEIVEID"_s),
              (QStringList{u"R6"_s, u"R6"_s}));
    // The same form must still be usable after the failure, without listing the bills again.
    transfer(form);
    EXPECT_EQ(box.lastText(), u"转手牌操作成功!"_s);
    EXPECT_EQ(receiveOf(u"L8"_s), u"R3"_s);
}

TEST_F(ReceiveChangeFrmTest, TheButtonRefusesInItsOrderAndAServerRefusalKeepsTheDialog)
{
    {
        // One form goes through the refusals in order, with one more condition met each time: a
        // source bill, then a target bill, then chosen lines. The single bill of each room is
        // ticked by itself, so filling the box is enough.
        TReceiveChangeForm form;
        form.SetReceiveChangeModal(cRMRoom);
        form.bbtnTrunClick();
        EXPECT_EQ(box.lastText(), u"没有选择原房间中的接待单"_s);
        form.SetHandBrandAndRoomId(u"101"_s);
        form.bbtnTrunClick();
        EXPECT_EQ(box.lastText(), u"没有选择 转入房间中的接待单"_s);
        form.findChild<QLineEdit*>(u"edtInId"_s)->setText(u"103"_s);
        form.edtInIdExit();
        choose(form, {});
        form.bbtnTrunClick();
        EXPECT_EQ(box.lastText(), u"请选择要转的消费项目！ "_s);
    }
    TReceiveChangeForm form;
    openRooms(form, u"101"_s, u"103"_s);
    // Another station checks the target out meanwhile.
    exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'K1' WHERE F_ID = 'R3'"_s);
    // The form still believes R3 to be open, so the refusal has to come from the server at the
    // time of storing.
    transfer(form);
    EXPECT_TRUE(box.lastText().startsWith(u"转房间时出现错误！请检查 "_s))
        << box.lastText().toStdString();
    EXPECT_TRUE(box.lastText().contains(u"接待单[R3]已经结账"_s));
    EXPECT_EQ(receiveOf(u"L1"_s), u"R1"_s);
    // The lines in the form must be back on R1 too, not just those in the database, or a second
    // click would start from a state that was never stored.
    EXPECT_EQ(rcfColumn(form.Logic().cdsConsume, u"F_RECEIVEID"_s).join(u','),
              u"R1,R1,R1"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUMECHANGELOG"_s), 0);
}

TEST_F(ReceiveChangeFrmTest, TheVoucherPrintsTheChosenLinesThroughOurTemplate)
{
    // The template is looked for in the Report folder of the working directory, which the test
    // creates and fills itself.
    QDir(dir.path()).mkpath(u"Report"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(KIV_RECEIVE_REPORT_DIR "/TurnReceive.frf"),
                            dir.filePath(u"Report/TurnReceive.frf"_s)));
    TReceiveChangeForm form;
    openRooms(form, u"101"_s, u"103"_s);
    choose(form, {u"L1"_s, u"L2"_s});
    // Sends the voucher to a file, so that the test needs no printer and can check that something
    // was written.
    form.PrintOptions.outputFileName = dir.filePath(u"voucher.pdf"_s);
    EXPECT_TRUE(form.PrintTurnReceive(false));
    EXPECT_GT(QFileInfo(form.PrintOptions.outputFileName).size(), 0);
    // The voucher holds just the ticked lines. L3 is missing although a transfer of L1 would take
    // it along, because it was not ticked itself.
    EXPECT_EQ(rcfColumn(form.Logic().cdsConsumePrint, u"F_ID"_s),
              (QStringList{u"L1"_s, u"L2"_s}));
    EXPECT_EQ(rcfColumn(form.Logic().cdsConsumePrint, u"F_RoomID"_s),
              (QStringList{u"101"_s, u"101"_s}));
    // Without its template the voucher cannot be made; this has to end in a message and a false
    // result, not in an exception.
    QFile::remove(dir.filePath(u"Report/TurnReceive.frf"_s));
    EXPECT_FALSE(form.PrintTurnReceive(false));
    EXPECT_EQ(box.lastText(), u"打印转单票据出错，请检查打印机是否正确！"_s);
}

TEST_F(ReceiveChangeFrmTest, TheOptionsAreKeptForTheStation)
{
    {
        // The inner block matters: the options are expected to be stored by the time the first
        // form is destroyed, before the second one is created.
        TReceiveChangeForm form;
        form.findChild<QCheckBox*>(u"chkIsOver"_s)->setChecked(true);
        form.findChild<QCheckBox*>(u"chkAutoPrintReport"_s)->setChecked(true);
        form.findChild<QLineEdit*>(u"edtPages"_s)->setText(u"2"_s);
    }
    TReceiveChangeForm form;
    EXPECT_TRUE(form.findChild<QCheckBox*>(u"chkIsOver"_s)->isChecked());
    EXPECT_FALSE(form.findChild<QCheckBox*>(u"chkIsRoomCheckout"_s)->isChecked());
    // The tool tip is checked as well as the boxes, since it has to follow the restored value and
    // not only a click.
    EXPECT_EQ(form.findChild<QCheckBox*>(u"chkAutoPrintReport"_s)->toolTip(),
              u"转单自动打印已开启"_s);
    EXPECT_EQ(form.findChild<QLineEdit*>(u"edtPages"_s)->text(), u"2"_s);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(u"GridIni/ReceiveChange.ini"_s)));
}

TEST_F(ReceiveChangeFrmTest, TheSplitChecksConsumptionCardsThroughTheServer)
{
    // Without a member for the card the check lets the bill through.
    ASSERT_TRUE(TDisconnectReceiveLogic::ExpenseCardCheck());
    EXPECT_TRUE(TDisconnectReceiveLogic::ExpenseCardCheck()(u"NO-SUCH-CARD"_s));
}

TEST_F(ReceiveChangeFrmTest, TheBoardOpensItByClassNameWithItsPresets)
{
    consume(u"L6"_s, u"R1"_s, RcfLine().started(30));
    // The class name is known to the registry only while this object lives, so it must exist
    // before the form is created by name.
    auto registration = TScopedFormRegistration::Of<TReceiveChangeForm>(u"TReceiveChangeForm"_s);
    // The form is created without a parent, so the pointer owns it and destroys it at the end of
    // the test.
    std::unique_ptr<QWidget> w(TFormRegistry::Create(u"TReceiveChangeForm"_s, nullptr));
    ASSERT_TRUE(w);
    // A board knows the form only as a widget and presets it through named properties. The mode
    // goes first again, because setting the source text looks it up; 1 selects rooms, as the title
    // below shows.
    w->setProperty("ReceiveChangeModal", 1);
    w->setProperty("HandBrandAndRoomId", u"0010001"_s);
    w->findChild<QLineEdit*>(u"edtInId"_s)->setText(u"0010003"_s);
    // Called by name, as a caller without the form's type has to do; it works only while the
    // method stays visible to Qt's meta-object system.
    ASSERT_TRUE(QMetaObject::invokeMethod(w.get(), "edtInIdExit"));
    auto* form = qobject_cast<TReceiveChangeForm*>(w.get());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), u"房间转单"_s);
    EXPECT_EQ(form->findChild<QLabel*>(u"lblToId"_s)->text(), u"原房间编号"_s);
    EXPECT_EQ(form->findChild<QLineEdit*>(u"edtInId"_s)->text(), u"103"_s);
    // The target room has a single bill, so it is ticked without help.
    EXPECT_EQ(rcfColumn(form->Logic().cdsNoCheckOutReceiveIN, u"F_FLAG"_s), QStringList{u"1"_s});
    form->findChild<QLineEdit*>(u"edtToId"_s)->setText(u"101"_s);
    form->edtToIdExit();
    // The show number of the same room keeps the bills and their ticks.
    EXPECT_EQ(rcfColumn(form->Logic().cdsNoCheckOutReceive, u"F_FLAG"_s), QStringList{u"1"_s});
    choose(*form, {u"L1"_s, u"L3"_s, u"L6"_s});
    form->show();
    saveScreenshot(*form, u"ReceiveChangeForm"_s);
    // A second picture goes into the test's own folder, where its existence can be checked.
    form->grab().save(dir.filePath(u"ReceiveChangeForm.png"_s));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(u"ReceiveChangeForm.png"_s)));
}

} // namespace
