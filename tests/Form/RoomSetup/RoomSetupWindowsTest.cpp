/*
 * Checks the room set-up rules as plain functions first, then drives the set-up windows against a
 * test server. The window tests call the forms' click handlers and logic objects directly, then
 * compare three places: the form's own data sets, the message boxes recorded in boxes, and the
 * rows found in the server's store. SetUp installs the connection pool, creates the data modules
 * and loads the saleable goods before a window opens, and TearDown takes the modules and the pool
 * away in reverse. Grid layouts go to a temporary folder, so one run does not find the widths of
 * another.
 */
#include "RoomSetup/RemindNotesFrm.h"
#include "RoomSetup/RemindSchemeBrowseFrm.h"
#include "RoomSetup/RoomBrowseFrm.h"
#include "RoomSetup/RoomCostTypeEditFrm.h"
#include "RoomSetup/RoomEdiTFrm.h"
#include "RoomSetup/RoomListsFrm.h"
#include "RoomSetup/RoomSetupRules.h"
#include "RoomSetup/RoomTypeEdiTFrm.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "proxies/GoodsRuleClient.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace R = RoomSetupRules;

// The bands' checks, as the editor applies them before anything is sent.
TEST(RoomSetupRules, BandsAreCheckedAsTheCashierBillsThem)
{
    // The two texts begin alike, so the table compares them whole to tell which check refused the
    // bands.
    const QString first = u"时间断设置错误请检测！必须只有一个开始断为0的时间段"_s;
    const QString overlap = u"时间断设置错误请检测!"_s;
    const struct
    {
        const char* what;
        QList<R::TBand> bands;
        // Empty means that the bands are accepted.
        QString refusal;
    } cases[] = {
        {"0-59 and 60-119", {{0, 59}, {60, 119}}, {}},
        {"0-60 and 60-120 share minute 60", {{0, 60}, {60, 120}}, overlap},
        {"10-59 and 60-119, none from 0", {{10, 59}, {60, 119}}, first},
        {"two from 0", {{0, 30}, {0, 59}}, first},
        {"one band 0-0", {{0, 0}}, {}},
        {"a gap is allowed", {{0, 29}, {60, 90}}, {}},
        {"a band inside another", {{0, 100}, {20, 30}}, overlap},
    };
    // Both ends belong to a band: 0-60 and 60-120 clash on minute 60, while 0-59 and 60-119 do
    // not. Exactly one band must start at 0, and minutes 30 to 59 left out between two bands are
    // no fault.
    for (const auto& c : cases)
        EXPECT_EQ(R::BandsRefusal(c.bands), c.refusal) << c.what;

    // With no end typed yet (0), a start of 30 proposes 30 + 60 = 90. An end of 10 lies before the
    // start and is refused, and an end of 40 already fits, so nothing is proposed and the typed
    // value stays.
    EXPECT_EQ(R::StartTyped(30, 0).end, 90);
    EXPECT_EQ(R::StartTyped(30, 10).refusal, u"开始时段必须小于结束时段！"_s);
    EXPECT_FALSE(R::StartTyped(30, 40).end.has_value());
    EXPECT_EQ(R::EndRefusal(30, 10), u"结束时段不能小于开始时段"_s);
}

// The reminder log opens on the shop's queue day, also one that runs past midnight.
TEST(RoomSetupRules, TheQueueDayIsTheOneThatHoldsNow)
{
    // The present moment is passed in, so the expected days do not depend on the date of the run.
    const QDate fifth(2026, 12, 5);
    const struct
    {
        QTime start, end, now;
        QDateTime from, to;
    } cases[] = {
        {{10, 0}, {2, 0}, {1, 0}, {fifth.addDays(-1), {10, 0}}, {fifth, {2, 0}}},
        {{10, 0}, {2, 0}, {11, 0}, {fifth, {10, 0}}, {fifth.addDays(1), {2, 0}}},
        {{8, 0}, {23, 0}, {7, 0}, {fifth, {8, 0}}, {fifth, {23, 0}}},
    };
    // With hours from 10:00 to 02:00, one o'clock on the 5th still belongs to the day begun on the
    // 4th, so the span is the 4th 10:00 to the 5th 02:00; at 11:00 the next day has begun. Hours
    // from 08:00 to 23:00 stay within one date, so 07:00 gives that same date although it comes
    // before the start.
    for (const auto& c : cases) {
        const auto [from, to] = R::QueueDay(c.start, c.end, QDateTime(fifth, c.now));
        EXPECT_EQ(from, c.from) << c.now.toString().toStdString();
        EXPECT_EQ(to, c.to) << c.now.toString().toStdString();
    }
    // QuotedRooms and RoomsOf undo each other. An id that itself holds a quote would end its
    // quoted text too early, so the whole list is given up and no value comes back.
    EXPECT_EQ(R::QuotedRooms({u"R01"_s, u"R03"_s}), u"'R01','R03'"_s);
    EXPECT_FALSE(R::QuotedRooms({u"R'1"_s}).has_value());
    EXPECT_EQ(R::RoomsOf(u"'R01','R03'"_s), (QStringList{u"R01"_s, u"R03"_s}));
    // A kind without a name gives an empty text and no error.
    EXPECT_EQ(R::NoteKindName(2), QString());
}

namespace room_setup_windows_test {

// The room set-up windows over the demo chain's shop 001.
class RoomSetupWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pool comes first because the goods list below is already fetched through a rule
        // client; the data modules must exist as well, since that list is put into one of their
        // data sets.
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        CdsDSSM->cdsVGoodsIsSale->SetData(TGoodsRuleClient().GetVByIsSale(u"001"_s, true));
    }
    void TearDown() override
    {
        // The function captured this fixture, so it is taken out before the fixture is destroyed.
        windowServices().programFolder = {};
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        // Data modules go before the pool, the reverse of SetUp. This is why modules is held by
        // pointer: a plain member would live on until after TearDown.
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    int count(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        // -1 means that no row came back, which no real COUNT can give.
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Takes the window over, shows it and hands it back. The pending events are run first, so that
    // showing and laying out have been dealt with before the test reads the window or takes its
    // picture.
    template <class W> std::unique_ptr<W> shown(std::unique_ptr<W> aForm)
    {
        aForm->resize(1366, 768);
        aForm->show();
        QApplication::processEvents();
        return aForm;
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
};

} // namespace room_setup_windows_test

using namespace room_setup_windows_test;

// A manager enters a new room type with two bands, the first band's end following its start;
// bands sharing a minute are refused before anything is sent; the saved type and bands come
// back from the server and the editor starts the next type.
TEST_F(RoomSetupWindowsTest, ANewRoomTypeIsSavedWithItsBands)
{
    // The list must be declared before the editor: the editor gets a pointer to its data set and a
    // Saved handler that refers to it, and locals are destroyed in reverse order.
    auto list = shown(std::make_unique<TRoomTypeEdiTForm>());
    const int types = list->cdsRoomType.RecordCount();
    auto editor = shown(std::make_unique<TRoomCostTypeEditForm>());
    editor->Saved = [&list] { list->LoadData(); };
    // An empty id opens the editor for a new type.
    editor->SetID(QString(), &list->cdsRoomType);
    TRoomCostTypeLogic& l = editor->Logic();
    EXPECT_FALSE(l.BandsEnabled()) << "the bands wait for the number";
    editor->edtID->setText(u"R9"_s);
    // Setting the text from code does not move the focus, so leaving the number field is played by
    // this call.
    editor->NumberLeft();
    ASSERT_TRUE(l.BandsEnabled());
    ASSERT_EQ(l.Bands.RecordCount(), 1) << "a blank band is there to type into";
    l.Bands.Edit();
    l.Bands.FieldByName(u"F_GOODSID")->SetAsString(u"0001"_s);
    l.Bands.FieldByName(u"F_STARTMINUTE")->SetAsInteger(0);
    l.Bands.FieldByName(u"F_ENDMINUTE")->SetAsInteger(60);
    l.Bands.Post();
    l.AppendBand();
    l.Bands.Edit();
    l.Bands.FieldByName(u"F_GOODSID")->SetAsString(u"0002"_s);
    // The new band has no end yet, so the start of 60 brings 60 + 60 = 120 with it, as StartTyped
    // does.
    l.Bands.FieldByName(u"F_STARTMINUTE")->SetAsInteger(60);
    EXPECT_EQ(l.Bands.FieldByName(u"F_ENDMINUTE")->AsInteger(), 120) << "the end follows";
    l.Bands.Post();
    editor->edtName->setText(u"豪华包"_s);
    // QLineEdit emits textEdited only for typing by the user, not for setText, so the signal is
    // sent by hand to let the editor take the name over.
    editor->edtName->textEdited(u"豪华包"_s);
    saveScreenshot(*editor, u"RoomCostTypeEditForm"_s);

    // The bands are now 0-60 and 60-120, which share minute 60.
    editor->SaveClick();
    EXPECT_EQ(boxes.lastText(), u"时间断设置错误请检测!"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ROOMTYPE WHERE F_ID = 'R9'"_s), 0);

    // Moving the start from 60 to 61 ends the overlap. The end of 120 already lies after it and so
    // stays.
    l.Bands.Last();
    l.Bands.Edit();
    l.Bands.FieldByName(u"F_STARTMINUTE")->SetAsInteger(61);
    l.Bands.Post();
    // The number of boxes is compared because the text of the earlier refusal would still be the
    // last one shown.
    const int shownBefore = int(boxes.shown().size());
    editor->SaveClick();
    EXPECT_EQ(int(boxes.shown().size()), shownBefore) << boxes.lastText().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ROOMTYPE WHERE F_ID = 'R9'"_s), 1);
    // Only keys above zero are counted, so the two bands must have been stored under real keys and
    // not under a provisional zero or negative one.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ROOMCOSTTYPE WHERE F_ROOMTYPEID = 'R9' AND "
                    u"F_AUTOID > 0"_s),
              2);
    EXPECT_EQ(list->cdsRoomType.RecordCount(), types + 1) << "the list read its types again";
    EXPECT_TRUE(l.IsNew()) << "the next new type";
    EXPECT_TRUE(editor->edtID->text().isEmpty());

    // Typing the saved number again edits that type instead.
    editor->edtID->setText(u"R9"_s);
    // Leaving the field with a number that exists loads that type with its bands, where an unknown
    // number opened a blank one.
    editor->NumberLeft();
    EXPECT_FALSE(l.IsNew());
    EXPECT_EQ(l.Bands.RecordCount(), 2);
    EXPECT_EQ(editor->edtName->text(), u"豪华包"_s);
    // Saving without a change sends nothing and shows nothing.
    editor->SaveClick();
    EXPECT_EQ(int(boxes.shown().size()), shownBefore);
    saveScreenshot(*list, u"RoomTypeEdiTForm"_s);
}

// A cleaning scheme for rooms 1 and 3 stores their quoted ids; switching it to tea empties
// both room fields; a second save finds nothing to send.
TEST_F(RoomSetupWindowsTest, ASchemesRoomsAreStoredAsAQuotedList)
{
    auto form = shown(std::make_unique<TRemindSchemeBrowseForm>());
    TRemindSchemeLogic& l = form->Logic();
    // The test picks the rooms at positions 0 and 2, so at least three must be there.
    ASSERT_GE(l.Rooms().size(), 3);
    const int before = count(u"SELECT COUNT(*) FROM T_REMINDSCHEME"_s);
    form->AddClick();
    l.SetKind(1);
    // The rooms are chosen by their position in Rooms(), not by id: 0 and 2 are the first and the
    // third. The row itself keeps the ids, quoted and separated by a comma.
    ASSERT_TRUE(l.SetChosenRooms({0, 2}));
    const QString rooms = u"'%1','%2'"_s.arg(l.Rooms()[0], l.Rooms()[2]);
    EXPECT_EQ(l.Schemes.FieldByName(u"F_ROOMID")->AsString(), rooms);
    EXPECT_EQ(l.ChosenRooms(), (QList<int>{0, 2}));
    form->SaveClick();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REMINDSCHEME"_s), before + 1);
    {
        // The highest key comes first, so the row read is the scheme just added.
        QSqlQuery q = store().exec(u"SELECT F_ROOMID, F_TYPE, F_INTERVALMINUTE FROM T_REMINDSCHEME "
                                   u"ORDER BY F_AUTOID DESC"_s);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), rooms);
        EXPECT_EQ(q.value(1).toInt(), 1);
        // The test never sets the interval: 30 is what a new scheme starts with.
        EXPECT_EQ(q.value(2).toInt(), 30);
    }
    form->SaveClick();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REMINDSCHEME"_s), before + 1) << "inserted once";
    saveScreenshot(*form, u"RemindSchemeBrowseForm"_s);

    // The cursor is put back on the stored scheme, because SetKind below is to change that row and
    // the test does not rely on where saving left it.
    ASSERT_TRUE(l.Schemes.Locate(u"F_ROOMID"_s, OleVariant(rooms)));
    // This change is checked in the local data set only; it is not saved afterwards.
    l.SetKind(0);
    EXPECT_TRUE(l.Schemes.FieldByName(u"F_ROOMID")->IsNull());
    EXPECT_TRUE(l.ChosenRooms().isEmpty());

    // Opening the reminder log must not bring up a message, so the list of boxes has to be still
    // empty.
    auto notes = shown(std::make_unique<TRemindNotesForm>());
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    saveScreenshot(*notes, u"RemindNotesForm"_s);
}

// Rooms entered one after another: the first needs its number, the saved one takes a server
// id and the editor starts the next; its seats refuse a second seat numbered alike, at the
// station when added and at the server when changed; a room with an open bill stays.
TEST_F(RoomSetupWindowsTest, RoomsAndTheirSeatsAreSetUpOneAfterAnother)
{
    auto editor = shown(std::make_unique<TRoomEdiTForm>());
    editor->SetCanChangeID(false);
    editor->SetID(QString());
    TRoomEditLogic& l = editor->Logic();
    // State, seat number and room type are filled in before anything is typed; only the room
    // number is left to the user, which is why the first save asks for it.
    EXPECT_EQ(l.Room.FieldByName(u"F_STATE")->AsString(), u"空闲"_s);
    EXPECT_EQ(l.Room.FieldByName(u"F_AMOUNT")->AsInteger(), 4);
    EXPECT_FALSE(l.Room.FieldByName(u"F_ROOMTYPEID")->AsString().isEmpty());
    editor->SaveClick();
    EXPECT_EQ(boxes.lastText(), u"房号不能为空！"_s);
    editor->edtShowID->setText(u"909"_s);
    editor->edtShowID->textEdited(u"909"_s);
    // The default and the cleaning item come from the saleable goods; the empty entry is none.
    ASSERT_GT(editor->cbbGoods->count(), 2);
    // Positions 1 and 2 hold two different goods, so the test would notice if the default item and
    // the cleaning item changed places on their way to the server.
    const QString item = editor->cbbGoods->itemData(1).toString();
    editor->cbbGoods->setCurrentIndex(1);
    // QComboBox emits activated only when the user picks an entry, not on setCurrentIndex, so the
    // pick is completed by hand.
    emit editor->cbbGoods->activated(1);
    editor->cbbCleanGoods->setCurrentIndex(2);
    emit editor->cbbCleanGoods->activated(2);
    // Both ids are read before the save, because a successful save empties the editor for the next
    // room.
    const QString cleaning = editor->cbbCleanGoods->itemData(2).toString();
    saveScreenshot(*editor, u"RoomEdiTForm"_s);
    const int shownBefore = int(boxes.shown().size());
    editor->SaveClick();
    ASSERT_EQ(int(boxes.shown().size()), shownBefore) << boxes.lastText().toStdString();
    QString room;
    {
        QSqlQuery q = store().exec(u"SELECT F_ID, F_SHOPID, F_STATE, F_GOODSID, F_CLEANGOODSID "
                                   u"FROM T_ROOM WHERE F_SHOWID = '909'"_s);
        ASSERT_TRUE(q.next());
        // The id given by the server is kept, as the seats, the bill and the deletion below all
        // refer to it.
        room = q.value(0).toString();
        EXPECT_FALSE(room.startsWith(u'-'));
        EXPECT_EQ(q.value(1).toString(), u"001"_s);
        EXPECT_EQ(q.value(2).toString(), u"空闲"_s);
        EXPECT_EQ(q.value(3).toString(), item);
        EXPECT_EQ(q.value(4).toString(), cleaning);
    }
    EXPECT_TRUE(l.IsNew()) << "the next new room";
    EXPECT_TRUE(editor->edtShowID->text().isEmpty());

    // A shop change clears the floor chosen.
    l.Room.Edit();
    l.Room.FieldByName(u"F_FLOORAUTOID")->SetAsInteger(1);
    // Without a shop there are no floors to choose from, so the list of choices is empty as well.
    l.SetShop(QString());
    EXPECT_TRUE(l.Room.FieldByName(u"F_FLOORAUTOID")->IsNull());
    EXPECT_TRUE(l.FloorChoices().isEmpty());

    // This window is never shown; the test works with its logic alone.
    TRoomSeatEditForm seats;
    seats.SetRoom(room, u"909"_s);
    seats.LoadDataSource();
    TRoomSeatLogic& s = seats.Logic();
    // An empty text from Confirm means success, otherwise it is the message to show. The first
    // argument is false to add a seat and true to change one, and the third is the seat's number,
    // which must be unique within the room.
    EXPECT_EQ(s.Confirm(false, u"A1"_s, u"01"_s, QString()), QString());
    EXPECT_EQ(s.Confirm(false, u"B2"_s, u"02"_s, QString()), QString());
    EXPECT_EQ(s.Confirm(false, u"C3"_s, u"01"_s, QString()),
              u"增加失败:当前房间存在重复的座位号!"_s);
    // The change applies to the seat the cursor is on, so seat 02 is looked up first and then
    // given the number of seat 01.
    ASSERT_TRUE(s.Seats.Locate(u"F_SEATID"_s, OleVariant(u"02"_s)));
    EXPECT_TRUE(s.Confirm(true, u"B2"_s, u"01"_s, QString()).startsWith(u"修改失败:"_s))
        << "the server refuses what the station lets through when a seat is changed";
    // Two seats are left: neither the refused third one nor the refused change added a row.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ROOMSEAT WHERE F_ROOMID = '"_s + room + u"'"_s), 2);

    auto list = shown(std::make_unique<TRoomBrowseForm>());
    ASSERT_GT(list->Logic.Rooms.RecordCount(), 1);
    saveScreenshot(*list, u"RoomBrowseForm"_s);
    // The bill is written straight into the store, since it only has to be there and refer to the
    // room.
    store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
                 u"F_USERID, F_ISSTROKECARD) VALUES ('RB909', '001', ?, ?, 1, 'admin', 0)"_s,
                 {room, QDateTime::currentDateTime()});
    EXPECT_TRUE(list->Logic.Delete(room).startsWith(u"删除失败！"_s));
    // With the bill gone the same call succeeds, which shows that the bill was what held the room.
    // Its two seats do not prevent the deletion.
    store().exec(u"DELETE FROM T_RECEIVE WHERE F_ID = 'RB909'"_s);
    EXPECT_EQ(list->Logic.Delete(room), QString());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ROOM WHERE F_ID = '"_s + room + u"'"_s), 0);
}

// A new floor and a new area get their keys and are stored once: a second save sends
// nothing.
TEST_F(RoomSetupWindowsTest, FloorsAndAreasAreStoredOnce)
{
    auto floors = shown(std::make_unique<TFloorForm>());
    const int before = count(u"SELECT COUNT(*) FROM T_FLOOR"_s);
    floors->AddClick();
    floors->Logic.Floors.Edit();
    floors->Logic.Floors.FieldByName(u"F_NAME")->SetAsString(u"九楼"_s);
    // Post moves the typed name from the edit buffer into the row before Save looks for changes.
    floors->Logic.Floors.Post();
    QString message;
    EXPECT_EQ(floors->Logic.Save(message), TFloorLogic::Outcome::Saved) << message.toStdString();
    // The first save must leave no pending change behind, otherwise this call would insert the
    // floor again and the count below would be one too high.
    EXPECT_EQ(floors->Logic.Save(message), TFloorLogic::Outcome::Nothing);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLOOR"_s), before + 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLOOR WHERE F_NAME = '九楼' AND F_AUTOID > 0"_s), 1);

    auto areas = shown(std::make_unique<TRoomAreaForm>());
    areas->AddClick();
    areas->Logic.Areas.Edit();
    areas->Logic.Areas.FieldByName(u"F_NAME")->SetAsString(u"东区"_s);
    areas->Logic.Areas.Post();
    EXPECT_EQ(areas->Logic.Save(message), TRoomAreaLogic::Outcome::Saved) << message.toStdString();
    EXPECT_EQ(areas->Logic.Save(message), TRoomAreaLogic::Outcome::Nothing);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ROOMAREA WHERE F_NAME = '东区'"_s), 1);
    saveScreenshot(*floors, u"FloorForm"_s);
}

// Each set-up window stores its grids' layouts when it goes and the next one takes them: a
// widened first column comes back as wide.
TEST_F(RoomSetupWindowsTest, TheSetUpWindowsKeepTheirGridLayouts)
{
    struct Case
    {
        QString file;
        // Opens the window, puts the grid to look at into oGrid and returns the window. The grid
        // belongs to the window, so the pointer is good only while the returned window lives.
        std::function<std::unique_ptr<QWidget>(TDataSetGrid*& oGrid)> open;
    };
    // The room type window appears twice because it has two grids, each with a file of its own.
    // The names are checked as spelled here, so the capital in "RemindSchemeBrowse.Ini" counts on
    // a file system that tells case apart.
    const Case cases[] = {
        {u"GridIni/RoomTypeEdiTForm.ini"_s,
         [](TDataSetGrid*& g) {
             auto w = std::make_unique<TRoomTypeEdiTForm>();
             g = w->grdTypes;
             return std::unique_ptr<QWidget>(std::move(w));
         }},
        {u"GridIni/cxgdbbtvRoomTypeCost.ini"_s,
         [](TDataSetGrid*& g) {
             auto w = std::make_unique<TRoomTypeEdiTForm>();
             g = w->grdBands;
             return std::unique_ptr<QWidget>(std::move(w));
         }},
        {u"GridIni/RoomCostTypeEditForm.ini"_s,
         [](TDataSetGrid*& g) {
             auto w = std::make_unique<TRoomCostTypeEditForm>();
             g = w->grdBands;
             return std::unique_ptr<QWidget>(std::move(w));
         }},
        {u"GridIni/RemindSchemeBrowse.Ini"_s,
         [](TDataSetGrid*& g) {
             auto w = std::make_unique<TRemindSchemeBrowseForm>();
             g = w->grdSchemes;
             return std::unique_ptr<QWidget>(std::move(w));
         }},
        {u"GridIni/MinisterStatisticsForm.ini"_s,
         [](TDataSetGrid*& g) {
             auto w = std::make_unique<TRemindNotesForm>();
             g = w->grdNotes;
             return std::unique_ptr<QWidget>(std::move(w));
         }},
    };
    for (const Case& c : cases) {
        // The inner block destroys the first window at its end, and that is when the layout is
        // written. Without the block the file would not yet exist when it is checked and the
        // second window would find nothing to read.
        TDataSetGrid* grid = nullptr;
        {
            std::unique_ptr<QWidget> window = c.open(grid);
            ASSERT_NE(grid, nullptr) << c.file.toStdString();
            grid->view()->setColumnWidth(0, 211);
        }
        EXPECT_TRUE(QFileInfo::exists(dir.path() + u'/' + c.file)) << c.file.toStdString();
        // The second open also replaces grid, which until then points into the destroyed window.
        std::unique_ptr<QWidget> again = c.open(grid);
        EXPECT_EQ(grid->view()->columnWidth(0), 211) << c.file.toStdString();
    }
}
