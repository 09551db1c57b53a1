#include "EveningDesk.h"

#include "FormRegistry.h"
#include "RoomSetup/RoomBrowseFrm.h"
#include "RoomSetup/RoomEdiTFrm.h"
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
