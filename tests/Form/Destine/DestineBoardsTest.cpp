/*
 * Tests the room and technician boards of the reservation window in three steps: the pure layout
 * and day range functions, the tiles built from hand-made datasets, and the whole window over the
 * demo shop. The tile test fills the boards' datasets with table() and calls FillBoards() itself,
 * so nothing is loaded for it. The window test stores reservations with reserve() before the form
 * is created, waits for the background load and then follows one reservation from the day list to
 * the entry and the board. The fixture's fixed clock and at() share one date, 2026-03-10.
 */
#include "Destine/DestineBoards.h"
#include "Destine/DestineFrm.h"
#include "Destine/DestineLogic.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "DateTime.h"
#include "TileList.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace destine_boards_test {

// A dataset of text and number fields, filled row by row.
void table(TClientDataSet& ds, const QStringList& fields, const QList<QVariantList>& rows)
{
    // Closed and stripped of its old definitions first, so a dataset that already has a structure
    // can be given a new one.
    ds.Close();
    ds.FieldDefs().clear();
    for (const QString& f : fields) {
        // The first character of a field name carries its type: "#F_AMOUNT" becomes the integer
        // field F_AMOUNT, "@F_STARTDATETIME" a date and time, and a name without a mark a text of
        // 20 characters. The mark is cut off again when the rows are written.
        if (f.startsWith(u'#'))
            ds.AddFieldDef(f.mid(1), ftInteger);
        else if (f.startsWith(u'@'))
            ds.AddFieldDef(f.mid(1), ftDateTime);
        else
            ds.AddFieldDef(f, ftString, 20);
    }
    ds.CreateDataSet();
    for (const QVariantList& row : rows) {
        ds.Append();
        // Runs over the cells of the row, so a row may be shorter than the field list but must not
        // be longer, since fields[i] is read for each cell.
        for (qsizetype i = 0; i < row.size(); ++i) {
            const QString name = fields[i].startsWith(u'#') || fields[i].startsWith(u'@')
                                     ? fields[i].mid(1)
                                     : fields[i];
            TField* field = ds.FieldByName(name);
            // A null cell is skipped and not written as an empty text or a zero, so the field
            // stays as Append() left it. D3 uses this to have no technician.
            if (row[i].isNull())
                continue;
            if (fields[i].startsWith(u'@'))
                field->SetAsDateTime(TDateTime::fromDateTime(row[i].toDateTime()));
            else if (fields[i].startsWith(u'#'))
                field->SetAsInteger(row[i].toInt());
            else
                field->SetAsString(row[i].toString());
        }
        ds.Post();
    }
}

QDateTime at(int h, int m = 0)
{
    return QDateTime(QDate(2026, 3, 10), QTime(h, m));
}

class BoardsTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        // The reservations below lie before and after 13:00 on this date, so the day the window
        // shows does not depend on when the test runs.
        clock = std::make_unique<ScopedFixedClock>(at(13));
        gShopWorkerQueueParameter.IsUseWorkerQueue = true;
        gShopWorkerQueueParameter.DestineDelayMinutes = 30;
        CdsDSSM->cdsVWorkerAllNatural->SetData(TWorkerRuleClient().GetVAllNatural(true));
        CdsDSSM->cdsWorkerAllNatural->SetData(TWorkerRuleClient().GetAllNatural(true));
        CdsDSSM->cdsRoomByShop->SetData(TRoomRuleClient().GetByShopID(u"001"_s));
    }
    void TearDown() override
    {
        clock.reset();
        DemoShopWindowTest::TearDown();
    }
    QString one(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        // Gives an empty string both for no row and for a NULL, so a caller cannot tell the two
        // apart.
        return q.next() ? q.value(0).toString() : QString();
    }
    void reserve(const QString& id, const QString& state, QTime start, const QString& archive,
                 const QString& room = {})
    {
        // Entered one day before its start and kept for 1800 seconds after it: a 14:00 reservation
        // ends at 14:30. An empty room is stored as NULL, and an empty archive number leaves out
        // the technician row.
        const QDateTime t(QDate(2026, 3, 10), start);
        store().exec(u"INSERT INTO T_DESTINE (F_ID, F_NAME, F_DATETIME, F_USERID, F_STATE, "
                     u"F_SHOPID, F_STARTDATETIME, F_ENDDATETIME, F_ISCHECKED, F_ROOMID, "
                     u"F_SURETEL) VALUES (?, '陈先生', ?, 'admin', ?, '001', ?, ?, 0, ?, "
                     u"'13911110000')"_s,
                     {id, QVariant(t.addDays(-1)), state, QVariant(t), QVariant(t.addSecs(1800)),
                      room.isEmpty() ? QVariant() : QVariant(room)});
        if (!archive.isEmpty())
            store().exec(u"INSERT INTO T_DESTINEWORKER (F_ID, F_DESTINEID, F_WORKERID, F_AutoID) "
                         u"VALUES (?, ?, ?, 1)"_s,
                         {QString(id + u"W"_s), id, archive});
    }

    std::unique_ptr<ScopedFixedClock> clock;
};

} // namespace destine_boards_test

using destine_boards_test::at;
using destine_boards_test::BoardsTest;
using destine_boards_test::table;

TEST_F(BoardsTest, TilesFillWholeRowsOfTheBoardsWidth)
{
    using B = TDestineBoards;
    struct Case
    {
        int width, tile, count, columns, rows;
    };
    // Rows are rounded up: 17 tiles at 8 to a row need 3 rows, at 10 to a row 2. No tiles still
    // give one row, and a width of 100, too narrow for a room tile, still gives one column and so
    // 3 rows for 3 tiles.
    const Case cases[] = {{1000, B::RoomTileWidth, 17, 8, 3},
                          {1000, B::WorkerTileWidth, 17, 10, 2},
                          {1000, B::RoomTileWidth, 8, 8, 1},
                          {1000, B::RoomTileWidth, 0, 8, 1},
                          {100, B::RoomTileWidth, 3, 1, 3}};
    for (const Case& c : cases) {
        const B::TLayout l = B::Layout(c.width, c.tile, c.count);
        EXPECT_EQ(l.columns, c.columns) << c.width << '/' << c.tile;
        EXPECT_EQ(l.rows, c.rows) << c.count;
    }
    // The queue day: one passing midnight runs into the next date, and before its end the
    // night still belongs to the day before.
    struct Range
    {
        QString start, end;
        QTime now;
        QString from, to;
    };
    // With the end 02:00 before the start 09:00 the range crosses midnight. At 13:00 it runs from
    // the 10th to the 11th; at 01:00, before that end, it starts on the 9th. From 08:00 to 23:00
    // nothing is shifted, although 01:00 is before the start, and times given without seconds come
    // back with them.
    const Range ranges[] = {
        {u"09:00:00"_s, u"02:00:00"_s, QTime(13, 0), u"2026-03-10 09:00:00"_s,
         u"2026-03-11 02:00:00"_s},
        {u"09:00:00"_s, u"02:00:00"_s, QTime(1, 0), u"2026-03-09 09:00:00"_s,
         u"2026-03-10 02:00:00"_s},
        {u"08:00"_s, u"23:00"_s, QTime(1, 0), u"2026-03-10 08:00:00"_s, u"2026-03-10 23:00:00"_s},
    };
    for (const Range& r : ranges) {
        QString from, to;
        B::BoardRange(QDate(2026, 3, 10), r.start, r.end, QDateTime(QDate(2026, 3, 10), r.now),
                      from, to);
        EXPECT_EQ(from.toStdString(), r.from.toStdString());
        EXPECT_EQ(to.toStdString(), r.to.toStdString());
    }
}

TEST_F(BoardsTest, ReservationsAreWrittenOnTheirTiles)
{
    TDestineLogic logic;
    QTabWidget pages;
    TDestineBoards boards(logic, &pages);
    // D1 and D2 share room and time, D3 and D5 have no technician, and the cancelled D6 must not
    // appear: its 17:00 is missing from both room 102 and technician A1 in the checks below.
    table(boards.cdsBoardDestine,
          {u"F_ID"_s, u"F_STATE"_s, u"@F_STARTDATETIME"_s, u"F_ROOMID"_s, u"F_ROOMSHOWID"_s,
           u"F_WORKERID"_s},
          {{u"D1"_s, u"正常"_s, at(14), u"R1"_s, u"101"_s, u"A1"_s},
           {u"D2"_s, u"正常"_s, at(14), u"R1"_s, u"101"_s, u"A2"_s},
           {u"D3"_s, u"正常"_s, at(14), u"R2"_s, u"102"_s, QVariant()},
           {u"D4"_s, u"正常"_s, at(15), u"R2"_s, u"102"_s, u"A1"_s},
           {u"D5"_s, u"正常"_s, at(16), u"R2"_s, u"102"_s, QVariant()},
           {u"D6"_s, u"取消"_s, at(17), u"R2"_s, u"102"_s, u"A1"_s}});
    table(boards.cdsRooms,
          {u"F_ID"_s, u"F_SHOWID"_s, u"F_State"_s, u"#F_CheckIn"_s, u"#F_AMOUNT"_s,
           u"#F_CHECKINAMOUNT"_s, u"#F_NODOAMOUNT"_s, u"#F_OVERAMOUNT"_s, u"#F_ISTAKE"_s},
          {{u"R1"_s, u"101"_s, u"空闲"_s, 0, 2, 0, 0, 0, 1},
           {u"R2"_s, u"102"_s, u"占用"_s, 2, 4, 2, 0, 2, 0},
           {u"R3"_s, u"103"_s, u"占用"_s, 0, 2, 1, 1, 0, 0}});
    table(boards.cdsWorkers,
          {u"F_WORKERID"_s, u"F_showWORKERID"_s, u"#F_WORKERSTATE"_s, u"#F_IsWorker"_s,
           u"F_HEADSHIPNAME"_s},
          {{u"A1"_s, u"1001"_s, 4, 0, u"技师"_s}, {u"A2"_s, u"1002"_s, 1, 0, QVariant()}});
    boards.FillBoards();

    const auto& rooms = boards.RoomTiles();
    ASSERT_EQ(rooms.size(), 3);
    // Two guests at 14:00 in one room: the time once.
    EXPECT_EQ(rooms[0].DestineTimes, QStringList{u"14:00"_s});
    // The state on a tile is derived and not copied. R1 is stored as "空闲" but has F_ISTAKE 1. R2
    // and R3 are both stored as "占用" and differ by their counts: R2 has 2 checked in and 2 in
    // F_OVERAMOUNT, R3 has its 1 guest in F_NODOAMOUNT.
    EXPECT_EQ(rooms[0].State, u"空闲占用"_s);
    EXPECT_EQ(rooms[1].DestineTimes, (QStringList{u"14:00"_s, u"15:00"_s, u"16:00"_s}));
    EXPECT_EQ(rooms[1].State, u"已完成"_s);
    EXPECT_EQ(rooms[1].Guests, u"2/4"_s);
    EXPECT_EQ(rooms[2].State, u"未点单"_s);
    EXPECT_EQ(boards.lstRooms->count(), 3);

    const auto& workers = boards.WorkerTiles();
    ASSERT_EQ(workers.size(), 2);
    // State 4 takes the stop colour and is drawn with the texts of "挂牌".
    EXPECT_EQ(workers[0].State, u"休息"_s);
    EXPECT_EQ(workers[0].DrawState, u"挂牌"_s);
    EXPECT_EQ(TDestineBoards::StateColor(workers[0].State), QColor(0x66, 0x66, 0x66));
    EXPECT_EQ(workers[0].DestineTimes, (QStringList{u"14:00"_s, u"15:00"_s}));
    // A1 is booked in 101 at 14:00 and in 102 at 15:00; the tile names the earlier one, and by the
    // number shown to people, not by the key "R1".
    EXPECT_EQ(workers[0].RoomID, u"101"_s);
    EXPECT_EQ(workers[1].DestineTimes, QStringList{u"14:00"_s});
    EXPECT_EQ(TDestineBoards::StateColor(u"加班"_s), QColor(0xE8, 0xAB, 0xCB));
}

// The window at the desk's size: the day list with its tabs and menu, the boards read in the
// background and a tile double-clicked into the reservation.
TEST_F(BoardsTest, TheWindowShowsTheDayListAndTheBoards)
{
    // The smallest key makes the choice of room repeatable. D-A is the one reservation that gets
    // it, so its tile must show 14:00 alone.
    const QString room = one(u"SELECT MIN(F_ID) FROM T_ROOM WHERE F_SHOPID = '001'"_s);
    reserve(u"D-A"_s, u"正常"_s, QTime(14, 0), u"001-0001"_s, room);
    reserve(u"D-B"_s, u"正常"_s, QTime(15, 30), u"001-0002"_s);
    reserve(u"D-C"_s, u"完成"_s, QTime(11, 0), u"001-0003"_s);
    TDestineForm form;
    // Any maximised state is taken off first, so that the size set next is the one the window is
    // shown with.
    form.setWindowState(Qt::WindowNoState);
    form.resize(1366, 768);
    form.SetDestinePageType(5);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The boards are read in the background; the tile checks further down need that load to be
    // finished, and the wait gives up after ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Boards->IsLoading(); }, 10000));
    QApplication::processEvents();
    EXPECT_EQ(form.tabDayList->tabText(form.tabDayList->currentIndex()), u"全部"_s);
    EXPECT_EQ(form.grdOneDay->view()->model()->rowCount(), 3);
    EXPECT_EQ(QApplication::focusWidget(), form.edtTelephone);

    // The menu on a completed row hides what acts on open ones.
    form.grdOneDay->view()->setCurrentIndex(form.grdOneDay->view()->model()->index(0, 0));
    form.pmDayListPopup();
    EXPECT_EQ(form.DayList().FocusedID(), u"D-C"_s);
    EXPECT_FALSE(form.actComplete->isVisible());
    EXPECT_TRUE(form.actHandle->isVisible());
    // "打印报表" stays on whatever the row.
    EXPECT_TRUE(form.actPrint->isEnabled());
    EXPECT_TRUE(form.actPrint->isVisible());
    form.tabDayList->setCurrentIndex(1);
    // Tab positions and page types are different numbers: the second tab is page type 0, and the
    // "全部" tab selected at the start is page type 5.
    EXPECT_EQ(form.DestinePageType(), 0);
    EXPECT_EQ(form.grdOneDay->view()->model()->rowCount(), 2);
    saveScreenshot(form, u"DestineForm-DayList"_s);

    // Double click on an open row takes it into the entry with its technician.
    form.grdOneDay->view()->setCurrentIndex(form.grdOneDay->view()->model()->index(0, 0));
    form.grdOneDayDblClick();
    EXPECT_EQ(form.Logic().FID, u"D-A"_s);
    EXPECT_EQ(form.edtWorkers->text(), u"1001"_s);

    EXPECT_TRUE(form.Boards->btnRefresh->isEnabled());
    ASSERT_FALSE(form.Boards->RoomTiles().isEmpty());
    ASSERT_FALSE(form.Boards->WorkerTiles().isEmpty());
    // Stays -1 when no tile belongs to the room, which the assertion after the loop turns into a
    // failure before the index is used.
    qsizetype tile = -1;
    for (qsizetype i = 0; i < form.Boards->RoomTiles().size(); ++i)
        if (form.Boards->RoomTiles()[i].RoomID == room)
            tile = i;
    ASSERT_GE(tile, 0);
    EXPECT_EQ(form.Boards->RoomTiles()[tile].DestineTimes, QStringList{u"14:00"_s});
    saveScreenshot(form, u"DestineForm-Boards"_s);

    // "表格": the technicians' states by name, their worker numbers.
    form.pgcBoards->setCurrentIndex(1);
    form.Boards->LoadRestTable();
    TClientDataSet& rest = form.Boards->cdsRest;
    ASSERT_GT(rest.RecordCount(), 0);
    // In this table F_WORKERID holds the number shown to people, 1001, and not the archive number
    // 001-0001 that the reservation was stored with.
    ASSERT_TRUE(rest.Locate(u"F_WORKERID"_s, OleVariant(u"1001"_s)));
    EXPECT_EQ(rest.FieldByName(u"F_STATENAME"_s)->AsString(), u"待钟"_s);
    EXPECT_FALSE(rest.FieldByName(u"F_NAME"_s)->AsString().isEmpty());
    form.pgcBoards->setCurrentIndex(0);

    // A new reservation takes the room double-clicked on the board.
    form.bbtnResetClick();
    emit form.Boards->lstRooms->activated(int(tile));
    EXPECT_EQ(form.Logic().Text(u"F_ROOMID"_s), room);
    EXPECT_EQ(form.cbRoom->currentData().toString(), room);
    // Counts the message boxes of the whole run, so an unexpected question at any earlier step
    // fails here.
    EXPECT_EQ(boxes.shown().size(), 0);
}
