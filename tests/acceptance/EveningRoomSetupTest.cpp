#include "EveningDesk.h"

#include "FormRegistry.h"
#include "RoomSetup/RemindSchemeBrowseFrm.h"
#include "RoomSetup/RoomBrowseFrm.h"
#include "RoomSetup/RoomCostTypeEditFrm.h"
#include "RoomSetup/RoomEdiTFrm.h"
#include "RoomSetup/RoomTypeEdiTFrm.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/RoomRuleClient.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningRoomSetupSteps {

class EveningRoomSetup : public EveningDesk
{
};

} // namespace EveningRoomSetupSteps

using EveningRoomSetupSteps::EveningRoomSetup;

// The manager adds a room from the menu's "房间查询": "新增(&A)" opens the room editor, the
// room number typed and saved (the server gives it its id); the room list shows it, "设置座位"
// gives it seat A1 numbered 01, and the shop's board data names the new room.
TEST_F(EveningRoomSetup, AManagerAddsARoomWithItsSeat)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    ASSERT_TRUE(TFormRegistry::IsRegistered(u"TRoomBrowseForm"_s));
    std::unique_ptr<QWidget> opened(TFormRegistry::Create(u"TRoomBrowseForm"_s, nullptr));
    auto* rooms = qobject_cast<TRoomBrowseForm*>(opened.get());
    ASSERT_NE(rooms, nullptr);
    rooms->resize(1366, 768);
    rooms->show();
    QApplication::processEvents();

    answer({u"RoomEdiTForm"_s, u"80-RoomEdiTForm"_s, [](QWidget& aWindow) {
                auto* form = qobject_cast<TRoomEdiTForm*>(&aWindow);
                ASSERT_NE(form, nullptr);
                QTest::keyClicks(form->edtShowID, u"909"_s);
                QTest::mouseClick(form->bbtnSave, Qt::LeftButton);
                QTest::mouseClick(form->bbtnClose, Qt::LeftButton);
            }});
    QTest::mouseClick(rooms->btnAdd, Qt::LeftButton);
    EXPECT_TRUE(answered());
    const QString room = text(u"SELECT F_ID FROM T_ROOM WHERE F_SHOWID = '909'"_s);
    ASSERT_FALSE(room.isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_STATE || '|' || F_SHOPID || '|' || F_AMOUNT FROM T_ROOM WHERE "
                   u"F_ID = ?"_s,
                   {room}),
              u"空闲|001|4"_s);
    EXPECT_EQ(rooms->CurrentID(), room) << "the list stands on the new room";

    answer({u"RoomSeatEditForm"_s, u"81-RoomSeatEditForm"_s, [](QWidget& aWindow) {
                auto* seats = qobject_cast<TRoomSeatEditForm*>(&aWindow);
                ASSERT_NE(seats, nullptr);
                QTest::mouseClick(seats->btnAdd, Qt::LeftButton);
                QTest::keyClicks(seats->edtSeat, u"A1"_s);
                QTest::keyClicks(seats->edtSeatID, u"01"_s);
                QTest::mouseClick(seats->btnConfirm, Qt::LeftButton);
                static_cast<QDialog&>(aWindow).reject();
            }});
    QTest::mouseClick(rooms->btnSeat, Qt::LeftButton);
    EXPECT_TRUE(answered());
    EXPECT_EQ(column(u"SELECT F_SEATSHOWID || '|' || F_SEATID FROM T_ROOMSEAT WHERE F_ROOMID = ?"_s,
                     {room}),
              QStringList{u"A1|01"_s});
    // The boards read the rooms again once told.
    QTRY_VERIFY_WITH_TIMEOUT(TRoomRuleClient().GetRoomJsonByShopID(u"001"_s).contains(room), 5000);
    shot(*rooms, u"82-RoomBrowseForm"_s);
}

// The manager adds the room type "豪华包" from the menu's "房间类型": "新增(&A)" opens
// "房间计费配置", the number typed, two charge bands 0-60 and 61-120 and the name entered
// and saved; the list shows the type, and the server holds it with its two bands.
TEST_F(EveningRoomSetup, AManagerAddsARoomTypeWithItsChargeBands)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    std::unique_ptr<QWidget> opened(TFormRegistry::Create(u"TRoomTypeEdiTForm"_s, nullptr));
    auto* types = qobject_cast<TRoomTypeEdiTForm*>(opened.get());
    ASSERT_NE(types, nullptr);
    types->resize(1366, 768);
    types->show();
    QApplication::processEvents();
    const int before = types->cdsRoomType.RecordCount();

    answer({u"RoomCostTypeEditForm"_s, u"83-RoomCostTypeEditForm"_s, [](QWidget& aWindow) {
                auto* editor = qobject_cast<TRoomCostTypeEditForm*>(&aWindow);
                ASSERT_NE(editor, nullptr);
                QTest::keyClicks(editor->edtID, u"R9"_s);
                editor->NumberLeft();
                TRoomCostTypeLogic& l = editor->Logic();
                ASSERT_TRUE(l.BandsEnabled());
                const auto band = [&l](const QString& aGoods, int aStart, int aEnd) {
                    l.Bands.Edit();
                    l.Bands.FieldByName(u"F_GOODSID")->SetAsString(aGoods);
                    l.Bands.FieldByName(u"F_STARTMINUTE")->SetAsInteger(aStart);
                    l.Bands.FieldByName(u"F_ENDMINUTE")->SetAsInteger(aEnd);
                    l.Bands.Post();
                };
                band(u"0001"_s, 0, 60);
                l.AppendBand();
                band(u"0002"_s, 61, 120);
                // Chinese is typed through the input method: the text arrives whole.
                editor->edtName->setText(u"豪华包"_s);
                emit editor->edtName->textEdited(u"豪华包"_s);
                editor->SaveClick();
                static_cast<QDialog&>(aWindow).reject();
            }});
    QTest::mouseClick(types->btnAdd, Qt::LeftButton);
    EXPECT_TRUE(answered());
    EXPECT_EQ(text(u"SELECT F_NAME FROM T_ROOMTYPE WHERE F_ID = 'R9'"_s), u"豪华包"_s)
        << boxes.lastText().toStdString();
    EXPECT_EQ(column(u"SELECT F_GOODSID || '|' || F_STARTMINUTE || '-' || F_ENDMINUTE FROM "
                     u"T_ROOMCOSTTYPE WHERE F_ROOMTYPEID = 'R9' ORDER BY F_STARTMINUTE"_s),
              (QStringList{u"0001|0-60"_s, u"0002|61-120"_s}));
    EXPECT_EQ(types->cdsRoomType.RecordCount(), before + 1) << "the list read its types again";
    shot(*types, u"84-RoomTypeEdiTForm"_s);
}

// The manager sets up a cleaning reminder for two rooms from the menu's "提醒方案设置": the
// scheme is stored with the rooms as a quoted list, and stored once.
TEST_F(EveningRoomSetup, AManagerSetsACleaningReminderForTwoRooms)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    std::unique_ptr<QWidget> opened(TFormRegistry::Create(u"TRemindSchemeBrowseForm"_s, nullptr));
    auto* schemes = qobject_cast<TRemindSchemeBrowseForm*>(opened.get());
    ASSERT_NE(schemes, nullptr);
    schemes->resize(1366, 768);
    schemes->show();
    QApplication::processEvents();
    TRemindSchemeLogic& l = schemes->Logic();
    ASSERT_GE(l.Rooms().size(), 3);
    const QString before = text(u"SELECT COUNT(*) FROM T_REMINDSCHEME"_s);
    schemes->AddClick();
    l.SetKind(1);
    ASSERT_TRUE(l.SetChosenRooms({0, 2}));
    schemes->SaveClick();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    const QString rooms = u"'%1','%2'"_s.arg(l.Rooms()[0], l.Rooms()[2]);
    EXPECT_EQ(text(u"SELECT F_TYPE || '|' || F_ROOMID FROM T_REMINDSCHEME ORDER BY F_AUTOID "
                   u"DESC"_s),
              u"1|"_s + rooms);
    schemes->SaveClick();
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_REMINDSCHEME"_s), QString::number(before.toInt() + 1));
    shot(*schemes, u"85-RemindSchemeBrowseForm"_s);
}
