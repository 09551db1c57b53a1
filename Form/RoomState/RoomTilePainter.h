#pragma once

#include "RoomDrawData.h"

#include <QBrush>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRect>

class QPainter;
class QWidget;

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

// The last pictures of each tile, so that a repaint of a tile whose face did not change
// (a scroll, a hover, the call flash of the others, the board's refresh) copies its picture
// instead of shaping its texts and rounding its corners again: the board paints every tile
// from its row at each paint. A picture is drawn the painter's way over the list's own
// background, so the copy gives the same pixels; a tile whose texts reach out of it, a
// background that is not one colour or a painter that scales is painted directly, and so is
// a face the first time it shows. Two pictures are kept a tile, for the two colours of the
// call flash and for selected or not.
class TRoomTileCache
{
public:
    void Paint(QPainter& aPainter, const QRect& aTile, const TRoomDrawData& aData,
               const TRoomTileStyle& aStyle, const TTilePaintState& aState, const QBrush& aUnder);
    void Clear();
    // What a list's viewport lays under its tiles; no brush when it lays nothing.
    static QBrush Under(const QWidget* aViewport);
    // Pictures kept now (for tests).
    int PictureCount() const;

private:
    struct TFace
    {
        TRoomDrawData data;
        TTilePaintState state;
        QSize size;
        QColor under;
        // The logical resolution of the list, which sizes fonts given in points.
        QSize dpi;
        bool operator==(const TFace& o) const
        {
            return size == o.size && under == o.under && dpi == o.dpi && data == o.data &&
                   state.selected == o.state.selected && state.calling == o.state.calling &&
                   state.callColor == o.state.callColor &&
                   state.selectJoinID == o.state.selectJoinID &&
                   state.prepared == o.state.prepared && state.callText == o.state.callText;
        }
    };
    struct TPicture
    {
        TFace face;
        // Null when the tile reaches out of its place and is painted directly.
        QImage image;
    };
    struct TSlot
    {
        TPicture last;
        TPicture before;
        int count = 0;
        // Faces painted once, directly: a face gets its picture when it comes again, so a
        // face shown once (a tile that changes at every refresh) costs no more than painting.
        QList<TFace> seen;
    };
    // The picture of that face, null when it is to be painted directly this time.
    const TPicture* picture(const TFace& aFace, const TRoomTileStyle& aStyle);

    TRoomTileStyle m_style;
    bool m_hasStyle = false;
    // By the tile's kind and show number.
    QHash<QString, TSlot> m_slots;
};
