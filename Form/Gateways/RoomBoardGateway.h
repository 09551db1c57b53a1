#pragma once

#include <functional>

class QWidget;

// The room boards as other windows reach them: the classic board "房态/手牌查询" and the
// board with filters. The program has at most one of each; the shell installs both.
class TRoomBoardGateway
{
public:
    TRoomBoardGateway() = delete;

    enum class Kind
    {
        Classic,
        Filter
    };
    struct TEntry
    {
        // The living board of that kind, else null.
        std::function<QWidget*()> Living;
        // The board, created on the owner when none lives; null when it cannot be made.
        std::function<QWidget*(QWidget* aOwner)> Open;
    };

    // Installs the board of a kind; an empty entry removes it.
    static void Install(Kind aKind, TEntry aEntry);
    static bool IsInstalled(Kind aKind);

    // The kind the shop's parameters choose: the filter board with IsUseVODMode or
    // IsUseRoomStateWithFilter, and whenever no classic board is installed.
    static Kind ChosenKind();
    // The living board of that kind, else null.
    static QWidget* Board(Kind aKind);
    // The living board of either kind (the filter board first), else null.
    static QWidget* AnyBoard();
    // The chosen board, created on aOwner when none lives; null when not installed.
    static QWidget* Open(QWidget* aOwner);
};
