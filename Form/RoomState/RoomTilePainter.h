#pragma once

#include "RoomDrawData.h"

#include <QRect>

class QPainter;

// Paints one room or hand-tag tile from its record, in the order of its elements: face,
// show number, guests, room type, state and second line, group number, reservation,
// planned checkout, paused reminders, waiting named technicians, figure, muting, missing
// technicians, lock, prepay stamp.
class TRoomTilePainter
{
public:
    static void Paint(QPainter& aPainter, const QRect& aTile, const TRoomDrawData& aData,
                      const TRoomTileStyle& aStyle, const TTilePaintState& aState);
    // The style's font and colour of one text of a tile in that state.
    static const TRoomTileStyle::TextStyle& GetStateFont(TRoomTileStyle::FontKind aKind,
                                                         const QString& aState,
                                                         const TRoomTileStyle& aStyle);
};
