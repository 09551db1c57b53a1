#include "EveningDesk.h"

#include "RoomState/RoomStateWithFilterFrm.h"

#include "FormRegistry.h"
#include "TileList.h"

#include <QApplication>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningBoardKeysSteps {

class EveningBoardKeys : public EveningDesk
{
protected:
    // Every tile's caption, in the board's order.
    static QStringList captions(const TRoomStateWithFilterForm& aBoard)
    {
        QStringList out;
        for (int i = 0; i < aBoard.TileCount(); ++i)
            if (const TRoomDrawData* d = aBoard.TileData(i))
                out << d->Caption;
        return out;
    }
    static bool loaded(const TRoomStateWithFilterForm& aBoard)
    {
        return !aBoard.IsRunningTask() && aBoard.TileCount() > 0;
    }
};

} // namespace EveningBoardKeysSteps

using EveningBoardKeysSteps::EveningBoardKeys;

// The cashier switches the board: it opens maximised, "手牌(&H)" (Alt+H) shows the shop's hand
// tags as tiles, "房间(&R)" (Alt+R) the rooms again, freshly loaded; closed and opened again it
// is maximised again, however the cashier left it.
TEST_F(EveningBoardKeys, AltHShowsTheHandTagsAndAltRTheRoomsOnAMaximisedBoard)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    QPointer<TRoomStateWithFilterForm> board = qobject_cast<TRoomStateWithFilterForm*>(
        TFormRegistry::Create<TRoomStateWithFilterForm>(nullptr));
    ASSERT_NE(board, nullptr);
    const auto gone = qScopeGuard([&board] { delete board.data(); });
    board->show();
    EXPECT_TRUE(board->isMaximized());
    ASSERT_TRUE(waitFor([board] { return loaded(*board); })) << boxes.lastText().toStdString();
    const QStringList rooms = captions(*board);
    ASSERT_TRUE(rooms.contains(u"101"_s)) << rooms.join(u' ').toStdString();
    QApplication::setActiveWindow(board);
    ASSERT_TRUE(QTest::qWaitForWindowActive(board));
    board->TileList()->setFocus();

    // Alt+H is the mnemonic of "手牌(&H)", Alt+R that of "房间(&R)".
    auto* hand = board->findChild<QRadioButton*>(u"rbHandBrand"_s);
    auto* room = board->findChild<QRadioButton*>(u"rbRoom"_s);
    ASSERT_EQ(hand->text(), u"手牌(&H)"_s);
    ASSERT_EQ(room->text(), u"房间(&R)"_s);
    // The keys, as the cashier presses them on the tiles.
    // The key clicks its choice as the window system shows a click: a moment later. The tiles
    // were just typed on, and the switch still loads them at once.
    QTest::keyClick(board->TileList(), Qt::Key_H, Qt::AltModifier);
    EXPECT_TRUE(waitFor([hand] { return hand->isChecked(); }));
    ASSERT_TRUE(waitFor([board, &rooms] { return loaded(*board) && captions(*board) != rooms; }))
        << captions(*board).join(u' ').toStdString();
    const QStringList tags = captions(*board);
    EXPECT_TRUE(tags.contains(u"003"_s)) << tags.join(u' ').toStdString();
    EXPECT_FALSE(tags.contains(u"101"_s));
    shot(*board, u"96-RoomStateWithFilterForm-handtags"_s);

    QTest::keyClick(board->TileList(), Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(waitFor([room] { return room->isChecked(); }));
    ASSERT_TRUE(waitFor([board] { return loaded(*board) && captions(*board).contains(u"101"_s); }))
        << captions(*board).join(u' ').toStdString();
    EXPECT_EQ(captions(*board), rooms);

    // Put back by the cashier and shown again, as the menu shows the living board.
    board->setWindowState(Qt::WindowNoState);
    board->move(40, -30);
    board->hide();
    board->show();
    // Maximised, the window system keeps its title bar on the screen.
    EXPECT_TRUE(board->isMaximized());
    shot(*board, u"96-RoomStateWithFilterForm-again"_s);
}
