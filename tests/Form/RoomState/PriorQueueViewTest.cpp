/*
 * Checks the prior queue at three levels: the automatic choice of technicians on in-memory data
 * sets, the view's reordering and pausing against a real server, and the hand-over to the dispatch
 * window. The choice tests fill dispatch rows and a technician queue by hand and read the result
 * back from F_WORKERID. The view tests hold the same three lines twice, as T_CONSUMEWORKER rows
 * and as the board's data set. The view is built once from the board's copy, while the effects of
 * a move or pause are read from the server, so after a move the two disagree.
 */
#include "RoomState/PriorQueueView.h"
#include "RoomState/DispatchWorkerFrm.h"
#include "RoomState/PriorQueue.h"
#include "RoomState/RoomStateBoardLogic.h"

#include "TestServer.h"

#include "AppInfo.h"
#include "Currency.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "InputBox.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"

#include <QDialog>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The dispatch rows as the prior queue hands them over.
void pqtDispatch(TClientDataSet& ds, const QList<QStringList>& rows)
{
    // The order of these definitions matters, since AppendRecord below fills fields by position:
    // seven strings, then the integer level. The last string, F_WORKERID, starts empty and
    // receives the pick.
    for (const char16_t* f : {u"F_ID", u"F_CONSUMEWORKERID", u"F_ROOMID", u"F_HEADSHIPID", u"F_SEX",
                              u"F_GOODSID", u"F_WORKERID"})
        ds.AddFieldDef(QString::fromUtf16(f), ftWideString, 20);
    ds.AddFieldDef(u"F_HEADSHIPLEVEL"_s, ftInteger);
    ds.CreateDataSet();
    int n = 0;
    // room, headship, sex, goods
    for (const QStringList& r : rows) {
        // Numbers the rows from 1, so the second row is line L2 with consume worker W2; the tests
        // refer to rows by these ids.
        ++n;
        ds.AppendRecord({OleVariant(u"L"_s + QString::number(n)),
                         OleVariant(u"W"_s + QString::number(n)), OleVariant(r[0]),
                         OleVariant(r[1]), OleVariant(r[2]), OleVariant(r[3]),
                         OleVariant(QString()), OleVariant(0)});
    }
}

// One technician of the queue. In these tests state 1 is waiting, 5 is on overtime and 2 is on
// clock; `index` is the place in the queue.
struct PqtTech
{
    const char16_t* number;
    const char16_t* sex;
    int state;
    int index;
    const char16_t* headship = u"01";
};

// Splits a number into two ids: 8 becomes F_WORKERID A8 and F_ShowWORKERID 8. The dispatch rows
// end up with the shown number, the selection with the A id.
void pqtQueue(TClientDataSet& ds, const QList<PqtTech>& techs)
{
    for (const char16_t* f : {u"F_WORKERID", u"F_ShowWORKERID", u"F_SEX", u"F_HEADSHIPID"})
        ds.AddFieldDef(QString::fromUtf16(f), ftWideString, 20);
    for (const char16_t* f : {u"F_WORKERSTATE", u"F_CURRENTINDEX", u"F_REMAINSECOND"})
        ds.AddFieldDef(QString::fromUtf16(f), ftInteger);
    ds.CreateDataSet();
    for (const PqtTech& t : techs)
        ds.AppendRecord({OleVariant(u"A"_s + QString::fromUtf16(t.number)),
                         OleVariant(QString::fromUtf16(t.number)),
                         OleVariant(QString::fromUtf16(t.sex)),
                         OleVariant(QString::fromUtf16(t.headship)), OleVariant(t.state),
                         OleVariant(t.index), OleVariant(0)});
}

// Lists the picks in row order, with an empty string for a row that got nobody. It moves the data
// set's cursor to the end.
QStringList pqtPicked(TClientDataSet& dispatch)
{
    QStringList out;
    for (dispatch.First(); !dispatch.Eof(); dispatch.Next())
        out << dispatch.FieldByName(u"F_WORKERID")->AsString();
    return out;
}

} // namespace

TEST(PriorQueuePreselectTest, WaitingBeforeOvertimeEachOnceBySexAndLevel)
{
    TClientDataSet dispatch, queue, select, goods, names;
    pqtDispatch(dispatch, {{u"R1"_s, u"01"_s, u"女"_s, u"0001"_s},
                           {u"R1"_s, u"01"_s, u"女"_s, u"0001"_s},
                           {u"R2"_s, u"01"_s, u"随意"_s, u"0001"_s},
                           {u"R2"_s, u"01"_s, u"女"_s, u"0001"_s},
                           {u"R3"_s, u"01"_s, u"女"_s, u"0009"_s},
                           {u"R3"_s, u"01"_s, QString(), u"0001"_s}});
    // Row position and queue index differ here: 9 stands second but has index 1, so it goes before
    // 8 with index 2. Technician 6 has the lowest index, 0, yet comes after the waiting ones
    // because state counts before index.
    pqtQueue(queue, {{u"8", u"女", 1, 2},
                     {u"9", u"女", 1, 1},
                     {u"5", u"男", 1, 3},
                     {u"6", u"女", 5, 0},
                     {u"7", u"女", 2, 4},
                     {u"4", u"女", 1, 5, u"02"}});
    goods.AddFieldDef(u"F_ID"_s, ftWideString, 10);
    goods.AddFieldDef(u"F_HEADSHIPTRAIT"_s, ftInteger);
    goods.CreateDataSet();
    // The trait is a set of bits, and 3 asks for both of the lowest two. Goods 0001 has no row
    // here and so demands nothing, which is why 5 with trait 0 can still be picked for it.
    goods.AppendRecord({OleVariant(u"0009"_s), OleVariant(3)});
    names.AddFieldDef(u"F_ID"_s, ftWideString, 10);
    names.AddFieldDef(u"F_ARCHIVESID"_s, ftWideString, 10);
    names.AddFieldDef(u"F_HEADSHIPTRAIT"_s, ftInteger);
    names.CreateDataSet();
    for (const auto& [number, trait] : {std::pair{u"8", 3}, std::pair{u"9", 3}, std::pair{u"5", 0},
                                        std::pair{u"6", 3}, std::pair{u"7", 3}})
        names.AppendRecord({OleVariant(QString::fromUtf16(number)),
                            OleVariant(u"A"_s + QString::fromUtf16(number)), OleVariant(trait)});
    PriorQueue::TPreselectSources s;
    s.Dispatch = &dispatch;
    s.Queue = &queue;
    s.Goods = &goods;
    s.WorkerNames = &names;
    // Rows one and two want 女 and take 9 and 8. Row three accepts either sex and takes 5, next in
    // the queue although 男. Row four wants 女 again, and with the waiting ones used up it gets 6
    // from overtime.
    PriorQueue::PreselectDispatchWorkers(s, select);
    // The waiting first in queue order, then those on overtime; the technician on clock and
    // the other headship never; the level-3 item finds nobody left with both bits.
    EXPECT_EQ(pqtPicked(dispatch), (QStringList{u"9"_s, u"8"_s, u"5"_s, u"6"_s, u""_s, u""_s}));
    // The selection holds one record per filled row, so six dispatch rows with two left empty give
    // four.
    EXPECT_EQ(select.RecordCount(), 4);
    select.First();
    EXPECT_EQ(select.FieldByName(u"F_WORKERID")->AsString(), u"A9"_s);
    EXPECT_EQ(select.FieldByName(u"F_CONSUMEWORKERID")->AsString(), u"W1"_s);
    EXPECT_EQ(select.FieldByName(u"F_ISAUTO")->AsInteger(), 1);

    // A bar on the first line's technician sends the next one; rows without a sex come after
    // those with one.
    TClientDataSet d2, sel2;
    pqtDispatch(d2,
                {{u"R1"_s, u"01"_s, QString(), u"0001"_s}, {u"R1"_s, u"01"_s, u"女"_s, u"0001"_s}});
    s.Dispatch = &d2;
    // The rule receives the consume worker id and the A id, not the shown number. W2 has a sex and
    // is served first: barred from A9 it takes 8, and W1 then gets 9. Without the bar the result
    // would be 8, 9. The queue is the one used above, so picks of an earlier run do not use it up.
    s.DontWorker = [](const QString& consumeWorker, const QString& archive) {
        return consumeWorker == u"W2"_s && archive == u"A9"_s;
    };
    PriorQueue::PreselectDispatchWorkers(s, sel2);
    EXPECT_EQ(pqtPicked(d2), (QStringList{u"9"_s, u"8"_s}));
}

TEST(PriorQueuePreselectTest, ARoomKeepsOneTechnicianOfASingleHeadship)
{
    TClientDataSet dispatch, queue, select;
    pqtDispatch(dispatch, {{u"R1"_s, u"02"_s, u"女"_s, u"0001"_s},
                           {u"R1"_s, u"02"_s, u"女"_s, u"0001"_s},
                           {u"R2"_s, u"02"_s, u"女"_s, u"0001"_s},
                           {u"R3"_s, u"02"_s, u"女"_s, u"0001"_s},
                           {u"R1"_s, u"01"_s, u"女"_s, u"0001"_s},
                           {u"R1"_s, u"01"_s, u"女"_s, u"0001"_s}});
    pqtQueue(queue, {{u"21", u"女", 1, 1, u"02"},
                     {u"22", u"女", 1, 2, u"02"},
                     {u"11", u"女", 1, 1},
                     {u"12", u"女", 1, 2}});
    // Goods and WorkerNames stay unset, so the choice also has to work without trait data.
    PriorQueue::TPreselectSources s;
    s.Dispatch = &dispatch;
    s.Queue = &queue;
    s.IsRoomSingleHeadShip = true;
    // Just headship 02 is under the one-per-room rule. The two 01 rows of R1 therefore get
    // different technicians, 11 and 12, while its two 02 rows share 21.
    s.RoomSingleHeadShip = u"'02'"_s;
    int asked = 0;
    // Stands in for the server's answer about who already serves a room, as headship to A id. The
    // counter shows how often it is consulted.
    s.RoomHeadShipWorkers = [&asked](const QString& room) {
        ++asked;
        return room == u"R3"_s ? QHash<QString, QString>{{u"02"_s, u"A22"_s}}
                               : QHash<QString, QString>{};
    };
    PriorQueue::PreselectDispatchWorkers(s, select);
    // R1 keeps its first pick of headship 02; R2 gets the next one, never R1's technician;
    // R3's technician on the server is R2's pick already, so R3 gets nobody; headship 01
    // picks each once.
    EXPECT_EQ(pqtPicked(dispatch),
              (QStringList{u"21"_s, u"21"_s, u"22"_s, u""_s, u"11"_s, u"12"_s}));
    QStringList rooms21;
    for (dispatch.First(); !dispatch.Eof(); dispatch.Next())
        if (dispatch.FieldByName(u"F_WORKERID")->AsString() == u"21"_s)
            rooms21 << dispatch.FieldByName(u"F_ROOMID")->AsString();
    EXPECT_EQ(rooms21, (QStringList{u"R1"_s, u"R1"_s})) << "one technician, one room";
    // R1's second row reuses the first answer, and once R1 has 21 and R2 has 22 nobody of headship
    // 02 is left for R3 to ask about.
    EXPECT_EQ(asked, 2) << "each room's technicians are read once, while one is left to pick";
}

// ---- the list on the server: the demo shop's first three waiting technician lines

class PriorQueueViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        // The parameters are a global that other tests share, so the old value is kept here and
        // put back in TearDown.
        savedShop = gShopWorkerQueueParameter;
        // The shop's parameters as a station starts with them, whatever a test before left.
        gShopWorkerQueueParameter = {};
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        // One open bill of room 101 with three lines waiting for a technician.
        const QVariant one = store().driver().moneyValue(*Currency::parse(u"1"_s));
        store().exec(
            u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
            u"F_EARNEST, F_USERID, F_ISSTROKECARD) VALUES ('B1', '001', '0010001', ?, 3, ?, "
            u"'admin', 0)"_s,
            {QDateTime(QDate(2026, 3, 2), QTime(14, 0)), one});
        int order = 0;
        for (const QString& id : kLines) {
            ++order;
            store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
                         u"F_GATHERINGSUM, F_USERID) VALUES (?, 'B1', '0001', ?, ?, ?, 'admin')"_s,
                         {QString(u"C"_s + id), one, one, one});
            // A line still waiting for a technician carries the wanted sex, 女, in F_WORKERID. The
            // indexes are 100, 200 and 300, and the tests read a line's place from them.
            store().exec(
                u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
                u"F_WORKERID, F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE, "
                u"F_WALKTHROUGHINDEX, F_ISSTOPWALKTHROUGH) VALUES (?, ?, 'B1', '01', ?, 0, ?, "
                u"?, '1', ?, 0)"_s,
                {id, QString(u"C"_s + id), u"女"_s, one, one, order * 100});
        }
        // The board's copy of them, as the load delivers them.
        TClientDataSet& lines = logic.cdsVConsumeStateTmp;
        for (const char16_t* f :
             {u"F_ID", u"F_CONSUMEWORKERID", u"F_RECEIVEID", u"F_WORKERID", u"F_ShowWORKERID",
              u"F_HEADSHIPID", u"f_headshipname", u"F_ROOMID", u"F_ROOMSHOWID", u"F_NAME",
              u"F_GOODSID", u"F_HANDBRANDID"})
            lines.AddFieldDef(QString::fromUtf16(f), ftWideString, 30);
        for (const char16_t* f :
             {u"F_WALKTHROUGHINDEX", u"F_ISSTOPWALKTHROUGH", u"F_HEADSHIPLEVEL"})
            lines.AddFieldDef(QString::fromUtf16(f), ftInteger);
        lines.AddFieldDef(u"F_ENTERDATETIME"_s, ftDateTime);
        lines.CreateDataSet();
        order = 0;
        for (const QString& id : kLines) {
            ++order;
            // Values go by position: twelve strings, three integers, then the time of entry, 14:01
            // to 14:03. Ids and indexes must match the server rows, or a move would be refused as
            // stale. The third line is marked as paused in this copy alone; its stored row has 0.
            lines.AppendRecord(
                {OleVariant(u"C"_s + id), OleVariant(id), OleVariant(u"B1"_s), OleVariant(u"女"_s),
                 OleVariant(u"女"_s), OleVariant(u"01"_s), OleVariant(u"足疗技师"_s),
                 OleVariant(u"0010001"_s), OleVariant(u"101"_s), OleVariant(u"足疗"_s),
                 OleVariant(u"0001"_s), OleVariant(QString()), OleVariant(order * 100),
                 OleVariant(order == 3 ? 1 : 0), OleVariant(0),
                 OleVariant(
                     TDateTime::fromDateTime(QDateTime(QDate(2026, 3, 2), QTime(14, order))))});
        }
        TClientDataSet& heads = logic.cdsHeadShipTmp;
        heads.AddFieldDef(u"F_ID"_s, ftWideString, 10);
        heads.AddFieldDef(u"F_NAME"_s, ftWideString, 20);
        heads.CreateDataSet();
        heads.AppendRecord({OleVariant(u"01"_s), OleVariant(u"足疗技师"_s)});
        pqtQueue(logic.cdsVWorkerQueueClone, {{u"1001", u"女", 1, 1}, {u"1003", u"女", 1, 2}});
        // The view is created and built last, after the lines, headships and technicians are in
        // place.
        view = std::make_unique<TPriorQueueView>(logic, host());
        view->BuildPriorQueue();
    }
    void TearDown() override
    {
        // The view goes before everything else, as its callbacks point into this fixture and it
        // works on `logic`.
        view.reset();
        gShopWorkerQueueParameter = savedShop;
        gShopID.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    TPriorQueueView::THost host()
    {
        TPriorQueueView::THost h;
        h.CheckShop = [] { return true; };
        // Counts a pause as +1 and a resume as -1, so 0 after an action means that the two were
        // balanced.
        h.PauseRefresh = [this](bool pause) { pauses += pause ? 1 : -1; };
        h.CurShopId = [] { return u"001"_s; };
        h.StationShopId = [] { return u"001"_s; };
        h.RedrawGrid = [this] { ++redraws; };
        return h;
    }
    Store& store() { return server.server().store(); }
    // Reads the stored index rather than the view's copy; -1 means that the line does not exist.
    int index(const QString& id)
    {
        QSqlQuery q =
            store().exec(u"SELECT F_WALKTHROUGHINDEX FROM T_CONSUMEWORKER WHERE F_ID = ?"_s, {id});
        return q.next() ? q.value(0).toInt() : -1;
    }

    const QStringList kLines{u"001W00000001"_s, u"001W00000012"_s, u"001W00000023"_s};
    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TRoomStateBoardLogic logic;
    std::unique_ptr<TPriorQueueView> view;
    RecordingMessageBox boxes;
    RecordingInputBox inputs;
    int pauses = 0;
    int redraws = 0;
};

TEST_F(PriorQueueViewTest, ALineMovesToAnotherPlaceOnTheServer)
{
    ASSERT_EQ(view->Grid()->model()->rowCount(), 3);
    // "优先" on the head of the order asks nothing and calls nothing.
    view->SetCurrentRow(0);
    view->SetTop();
    EXPECT_TRUE(boxes.shown().isEmpty());
    // The third line dropped on the first, after the question.
    boxes.answerNext(IDYES);
    // The move hands out the same three indexes anew: the third line goes from 300 to 100, and the
    // other two shift down from 100 to 200 and from 200 to 300.
    EXPECT_TRUE(view->MoveLine(2, 0, true));
    EXPECT_EQ(boxes.shown().first().text, u"您确定要更新预排顺序吗？"_s);
    EXPECT_EQ(index(kLines[2]), 100);
    EXPECT_EQ(index(kLines[0]), 200);
    EXPECT_EQ(index(kLines[1]), 300);
    // The list is stale now: the server refuses the old indexes and says so.
    boxes.answerNext(IDYES);
    // The view was not rebuilt, so it still has 200 for this line while the server has 300. This
    // mismatch is what gets the move refused.
    view->SetCurrentRow(1);
    view->SetTop();
    EXPECT_EQ(boxes.lastText(), u"更新预排顺序出错：预排顺序已经变动, 请刷新后重试"_s);
}

TEST_F(PriorQueueViewTest, APositionOutsideTheListIsRefused)
{
    view->SetCurrentRow(0);
    // Places count from 1 to the number of rows, 3. The answers 0 and 4 lie just outside on either
    // side, and abc is not a number.
    for (const QString& answer : {u"0"_s, u"4"_s, u"abc"_s}) {
        inputs.answerNext(answer);
        view->SetIndex();
        EXPECT_EQ(boxes.lastText(), u"顺序索引有误！"_s) << answer.toStdString();
    }
    // The caption identifies the line by the room's id, not its shown number 101, then the sex and
    // the time of entry.
    EXPECT_EQ(inputs.asked().first().caption, u"0010001/--女--14:01"_s);
    EXPECT_EQ(index(kLines[0]), 100) << "nothing moved";
    inputs.answerNext(u"2"_s);
    view->SetIndex();
    // Place 2 is the second row, whose index was 200.
    EXPECT_EQ(index(kLines[0]), 200) << "moved without a question";
}

TEST_F(PriorQueueViewTest, PausingALineThatIsPausedDoesNothing)
{
    view->SetCurrentRow(2);
    // The board's copy already has this line paused, so the call ends before any question; the box
    // checked further down is thus the first one shown.
    view->SetStopWalkthrough(1);
    EXPECT_TRUE(boxes.shown().isEmpty());
    view->SetCurrentRow(0);
    boxes.answerNext(IDYES);
    view->SetStopWalkthrough(1);
    EXPECT_EQ(boxes.shown().first().text, u"您确定该客人暂停自动排钟吗？"_s);
    // Asks the server, since the view's own copy would not prove that the pause was stored.
    QSqlQuery q = store().exec(u"SELECT F_ISSTOPWALKTHROUGH FROM T_CONSUMEWORKER WHERE F_ID = ?"_s,
                               {kLines[0]});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

namespace {

// The smart dispatch window as the station registers it; the view's ShowModal answers it.
class PqtDispatchWindow : public TDispatchWorkerForm
{
public:
    explicit PqtDispatchWindow(QWidget* parent) : TDispatchWorkerForm(parent) {}
};

} // namespace

TEST_F(PriorQueueViewTest, TheDispatchWindowGetsTheRowsAndThePickedTechnicians)
{
    // The view gets its window through the registry under this name. The registration lasts until
    // the end of the test, so the second dispatch below could open a window too.
    TScopedFormRegistration window(u"TDispatchWorkerForm"_s, [](QWidget* owner) -> QWidget* {
        return new PqtDispatchWindow(owner);
    });
    QString room, roomId;
    // Replaces the modal loop, which would otherwise wait for a user. The texts are copied out
    // here, while the window is sure to exist.
    view->ShowModal = [&](QWidget& w) {
        auto& dispatch = static_cast<TDispatchWorkerForm&>(w);
        room = dispatch.RoomCaption();
        roomId = dispatch.RoomSysID();
    };
    // Kind 3 selects by room id, and the three lines all belong to room 0010001.
    view->DispatchPriorQueueWorker(3, u"0010001"_s, u"0010001"_s, u"房间【101】"_s);
    EXPECT_EQ(room, u"房间【101】"_s);
    EXPECT_EQ(roomId, u"0010001"_s);
    EXPECT_EQ(logic.cdsDispatchWorker.RecordCount(), 3);
    EXPECT_EQ(logic.cdsSelectWorker.RecordCount(), 2) << "two waiting technicians for three lines";
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(pauses, 0) << "the refresh is back";
    // A kind without lines opens nothing.
    room.clear();
    // Kind 2 goes by headship name; the lines are all 足疗技师, so 推拿技师 matches none. `room` was
    // cleared first, because the caption from the first dispatch would otherwise hide whether a
    // window opened.
    view->DispatchPriorQueueWorker(2, u"推拿技师"_s, QString());
    EXPECT_TRUE(room.isEmpty());
    // The way out without a window must leave the refresh running as well.
    EXPECT_EQ(pauses, 0);
}
