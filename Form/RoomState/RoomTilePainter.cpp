/*
 * Draws a tile as layers over a rounded face and keeps finished pictures for reuse. The painter
 * sets font and pen step by step, and positions are measured with the font set at that moment, so
 * the order of the steps matters. The cache compares everything that shapes a tile with the faces
 * it has kept, copies the picture on a match, and otherwise lets the painter draw directly or into
 * an off-screen image first. A change of style empties the cache, since the style is not part of a
 * face.
 */
#include "RoomTilePainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <cmath>

using namespace Qt::StringLiterals;

namespace rtp {
namespace {

// Half-way cases go to the even neighbour, as the tiles' positions are rounded.
int nearest(double x)
{
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(x));
}

// Draws text with its top-left corner at (x, y), as the tiles' positions are given.
void textOut(QPainter& p, int x, int y, const QString& text)
{
    // QPainter places text by its baseline, so the ascent is added to reach it from the top edge.
    p.drawText(x, y + QFontMetrics(p.font()).ascent(), text);
}

// Measures with the painter's current font: the font must be set before asking.
int width(const QPainter& p, const QString& text)
{
    return QFontMetrics(p.font()).horizontalAdvance(text);
}

int oneHeight(const QPainter& p)
{
    return QFontMetrics(p.font()).height();
}

void use(QPainter& p, const TRoomTileStyle::TextStyle& t)
{
    p.setFont(t.font);
    p.setPen(t.color);
}

void useFixed(QPainter& p, const QColor& color, int pixelHeight)
{
    p.setFont(tileFont(u"Arial"_s, pixelHeight, true));
    p.setPen(color);
}

// Our own stamp: a ring with stars and the words, over the whole tile.
void stamp(QPainter& p, const QRect& tile, int state)
{
    const QColor ink = state == 1 ? colorFromTColor(0x00008B) : colorFromTColor(0x90EE90);
    QColor faint = ink;
    // Slightly transparent, so the tile's texts stay readable under the stamp.
    faint.setAlpha(200);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The ring fits the shorter edge: a tile of 100 by 60 gives a side of 52, words 10 high (52 /
    // 5) and stars 6 high (52 / 8). The lower limits of 8 and 6 keep small tiles legible.
    const int side = qMin(tile.width(), tile.height()) - 8;
    const QRect ring(tile.center().x() - side / 2, tile.center().y() - side / 2, side, side);
    p.setPen(QPen(faint, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(ring);
    p.setPen(QPen(faint, 1));
    p.drawEllipse(ring.adjusted(4, 4, -4, -4));
    p.setFont(tileFont(u"Arial"_s, qMax(8, side / 5), true));
    p.drawText(ring, Qt::AlignCenter, state == 1 ? u"未结清"_s : u"已结清"_s);
    p.setFont(tileFont(u"Arial"_s, qMax(6, side / 8), false));
    p.drawText(ring.adjusted(0, 6, 0, 0), Qt::AlignHCenter | Qt::AlignTop, u"★★★"_s);
    p.restore();
}

} // namespace
} // namespace rtp

const TRoomTileStyle::TextStyle& TRoomTilePainter::GetStateFont(TRoomTileStyle::FontKind aKind,
                                                                const QString& aState,
                                                                const TRoomTileStyle& aStyle)
{
    return aStyle.text(StateSample(aState), aKind);
}

void TRoomTilePainter::Paint(QPainter& p, const QRect& tile, const TRoomDrawData& d,
                             const TRoomTileStyle& style, const TTilePaintState& ps)
{
    const int L = tile.left();
    const int T = tile.top();
    const int W = tile.width();
    const int H = tile.height();
    const bool room = !d.IsHandBrand;
    // Text wider than the tile gets a negative offset and starts left of it. With W 100, a text of
    // 40 starts at L + 30, one of 120 at L - 10. The cache looks for such overflow before it keeps
    // a picture.
    auto centred = [&](const QString& text) {
        return L + rtp::nearest((W - rtp::width(p, text)) / 2.0);
    };
    auto middle = [&] { return T + rtp::nearest((H - rtp::oneHeight(p)) / 2.0); };
    auto font = [&](TRoomTileStyle::FontKind k) {
        rtp::use(p, GetStateFont(k, d.RoomState, style));
    };

    p.save();
    // 1. The face.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(Qt::black));
    p.setBrush(TileBackColor(d, style, ps));
    const qreal corner = style.classicBoard ? 10 : 5;
    // The face is inset by 3 pixels and has round corners, so the list's background shows around
    // it. That is why the background colour belongs to a cached face.
    p.drawRoundedRect(QRectF(tile.adjusted(3, 3, -3, -3)), corner, corner);
    p.setBrush(Qt::NoBrush);

    // 2. The show number.
    font(TRoomTileStyle::RoomID);
    if (d.IsHandBrand && !d.Activated && ps.prepared)
        p.setPen(QColor(Qt::black));
    // A room with a type shares its top line between two texts: the number moves left and the type
    // is centred at three quarters of the width. Without a type the number is centred alone.
    if (room && !d.RoomTypeName.isEmpty())
        rtp::textOut(p, L + W / 4 - rtp::width(p, d.Caption) / 4, T + 2, d.Caption);
    else
        rtp::textOut(p, centred(d.Caption), T + 2, d.Caption);

    if (room) {
        // 3. Guests.
        if (!d.Amount.isEmpty()) {
            font(TRoomTileStyle::Amount);
            rtp::textOut(p, centred(d.Amount), middle() + 2, d.Amount);
        }
        // 4. The room type.
        if (!d.RoomTypeName.isEmpty()) {
            font(TRoomTileStyle::RoomID);
            rtp::textOut(p, L + rtp::nearest(W * 0.75) - rtp::width(p, d.RoomTypeName) / 2, T + 2,
                         d.RoomTypeName);
        }
    }

    // 5. The state line, under it the second line; a pending call replaces the state line.
    QString stateLine = d.StateCaption;
    if (!ps.callText.isEmpty()) {
        // A call uses the font of the free state whatever state the tile is in.
        rtp::use(p, style.text(TRoomTileStyle::Free, TRoomTileStyle::State));
        stateLine = ps.callText;
    } else {
        font(TRoomTileStyle::State);
    }
    {
        // Both lines are measured and drawn in the font just chosen. With H 60 and a line height
        // of 12, the second line starts at T + 48 and the state line at T + 36; a state line alone
        // starts at T + 43.
        const int h = rtp::oneHeight(p);
        if (!d.SecondLine.isEmpty()) {
            rtp::textOut(p, centred(d.SecondLine) + 2, T + H - h, d.SecondLine);
            rtp::textOut(p, centred(stateLine) + 2, T + H - 2 * h, stateLine);
        } else {
            rtp::textOut(p, centred(stateLine) + 2, T + H - h - 5, stateLine);
        }
    }

    // 6. The group number.
    if (!d.JoinID.isEmpty()) {
        font(TRoomTileStyle::Join);
        // Lowered by 10 on the classic board and on prepared rooms; elsewhere it stands in the
        // middle.
        const int y = T + rtp::nearest((H - rtp::oneHeight(p)) / 2.0) +
                      (style.classicBoard || (room && ps.prepared) ? 10 : 0);
        rtp::textOut(p, L + W - rtp::width(p, d.JoinID) - 7, y, d.JoinID);
    }

    if (room) {
        // 7. The reservation.
        if (!d.DEstineInfo.isEmpty()) {
            rtp::useFixed(p, colorFromTColor(0xFF0000), 11);
            const QString text = d.DEstineInfo + u"约"_s;
            rtp::textOut(p, centred(text), middle() + 15, text);
        }
        // 8. The planned checkout.
        if (!d.CheckoutDateTime.isEmpty()) {
            // The colour depends on the text itself: the caption must contain this overtime word
            // to get the other colour, so a change of wording where it is built has to be made
            // here too.
            rtp::useFixed(p,
                          d.CheckoutDateTime.contains(u"超时"_s) ? colorFromTColor(0x0000FF)
                                                                 : colorFromTColor(0xFF0000),
                          11);
            rtp::textOut(p, centred(d.CheckoutDateTime), middle() + 15, d.CheckoutDateTime);
        }
        // 9. Reminders paused.
        if (d.IsRemindStop) {
            rtp::useFixed(p, colorFromTColor(0x0000FF), 13);
            rtp::textOut(p, L + W - rtp::width(p, u"停"_s) - 7, middle() + 15, u"停"_s);
        }
    }

    // 10. Named technicians still waiting.
    if (!d.WaitNamedID.isEmpty()) {
        rtp::use(p, style.namedWorker);
        rtp::textOut(p, L + 5, T + rtp::oneHeight(p) + 10, d.WaitNamedID);
    }

    // 11. The figure of the state.
    const QString figure = d.Figure();
    if (!figure.isEmpty()) {
        font(TRoomTileStyle::Awoke);
        rtp::textOut(p, L + (d.IsUsedTimeFigure ? 5 : 10), middle(), figure);
    }

    // 12. Muted.
    if (room && d.IsAudioMuting) {
        rtp::useFixed(p, colorFromTColor(0xFF0000), 11);
        rtp::textOut(p, L + 10, middle() + 10, u"静音"_s);
    }

    // 13. Missing technicians.
    if (!d.Vancacy.isEmpty()) {
        rtp::useFixed(p, colorFromTColor(0xF0CAA6), 11);
        rtp::textOut(p, L + W - rtp::width(p, d.Vancacy) - 5, T + 5, d.Vancacy);
    }

    // 14. A locked hand tag, in the font last used.
    if (d.IsHandBrand && !d.Lock.isEmpty()) {
        // Sets the pen alone. The font comes from whichever step drew last, such as the missing
        // technicians or the figure, so adding, dropping or moving a step above can change how the
        // lock looks.
        p.setPen(colorFromTColor(0x0000FF));
        rtp::textOut(p, L + rtp::nearest(W - rtp::width(p, d.Lock) / 2.0) - 17, T + 5, d.Lock);
    }

    // 15. The prepay stamp.
    if (room && (d.RoomPrepayState == 1 || d.RoomPrepayState == 2))
        rtp::stamp(p, tile, d.RoomPrepayState);

    // 16. The painter's own state back.
    p.restore();
}

namespace rtp {
namespace {

// How far around its place a tile's picture is drawn to see whether its texts reach out.
constexpr int kOverflowMargin = 8;
// Tiles kept before the pictures of tiles no longer shown are let go.
constexpr int kMostTiles = 2048;

// Whether every pixel of the margin around the tile's place is still the background.
bool marginUntouched(const QImage& image, const QRect& place, QRgb under)
{
    // Rows are read as 32-bit pixels, which fits the canvas format used by picture().
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const bool inside = y >= place.top() && y <= place.bottom();
        for (int x = 0; x < image.width(); ++x) {
            // Jumps over the tile's own pixels. With place.left() 8 and a width of 100, right() is
            // 107 and the scan goes on at 108. The bounds check after it covers a place that ends
            // at the image's edge.
            if (inside && x == place.left())
                x = place.right() + 1;
            if (x < image.width() && line[x] != under)
                return false;
        }
    }
    return true;
}

} // namespace
} // namespace rtp

const TRoomTileCache::TPicture* TRoomTileCache::picture(const TFace& aFace,
                                                        const TRoomTileStyle& aStyle)
{
    // The prefix keeps a room and a hand tag with the same show number apart.
    const QString key = (aFace.data.IsHandBrand ? u"H"_s : u"R"_s) + aFace.data.Caption;
    // A new tile at the limit empties the whole cache; tiles already in it never trigger this. The
    // pointers returned below lead into m_slots and hold only until it changes, so the caller must
    // use them at once.
    if (m_slots.size() >= rtp::kMostTiles && !m_slots.contains(key))
        m_slots.clear();
    TSlot& slot = m_slots[key];
    // The count tells which of the two pictures are filled; an empty one is never compared.
    if (slot.count > 0 && slot.last.face == aFace)
        return &slot.last;
    if (slot.count > 1 && slot.before.face == aFace) {
        // The swap keeps the picture used most recently in last, so a new one pushes out the
        // older. For faces A and B in turn, the first two paints are direct, the next two make
        // pictures, and from the fifth on they just swap.
        std::swap(slot.last, slot.before);
        return &slot.last;
    }
    if (const qsizetype at = slot.seen.indexOf(aFace); at >= 0) {
        slot.seen.removeAt(at);
    } else {
        // The last two faces seen, for the two colours of the call flash.
        if (slot.seen.size() == 2)
            slot.seen.removeFirst();
        slot.seen.append(aFace);
        return nullptr;
    }
    // Painted as on the list, its place a margin in from the picture's edge.
    const int m = rtp::kOverflowMargin;
    const QRect place(QPoint(m, m), aFace.size);
    QImage canvas(aFace.size + QSize(2 * m, 2 * m), QImage::Format_ARGB32_Premultiplied);
    // The fonts sized for the list's own resolution.
    canvas.setDotsPerMeterX(qRound(aFace.dpi.width() / 0.0254));
    canvas.setDotsPerMeterY(qRound(aFace.dpi.height() / 0.0254));
    canvas.fill(aFace.under);
    // Read back from the canvas, so the comparison uses the colour as this image format stores it.
    const QRgb under = canvas.pixel(0, 0);
    {
        // The inner block ends the painter before the canvas is examined and copied.
        QPainter p(&canvas);
        TRoomTilePainter::Paint(p, place, aFace.data, aStyle, aFace.state);
    }
    // The former picture moves to before first; last is then overwritten completely.
    slot.before = std::move(slot.last);
    slot.last.face = aFace;
    // A tile that reaches into the margin keeps a null image. The face still counts as known, so
    // later paints go straight to the painter without trying the canvas again.
    slot.last.image = rtp::marginUntouched(canvas, place, under) ? canvas.copy(place) : QImage();
    slot.count = qMin(slot.count + 1, 2);
    return &slot.last;
}

void TRoomTileCache::Paint(QPainter& p, const QRect& tile, const TRoomDrawData& d,
                           const TRoomTileStyle& style, const TTilePaintState& ps,
                           const QBrush& aUnder)
{
    // The picture is the painter's own pixels only where it copies them one to one.
    const QTransform t = p.deviceTransform();
    // Scaling, rotation, a shift by half a pixel, transparency or another composition mode would
    // all make the copy differ from direct painting. A brush that is not solid and opaque cannot
    // be reproduced by filling the canvas with one colour.
    const bool copies = aUnder.style() == Qt::SolidPattern && aUnder.isOpaque() &&
                        t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) &&
                        t.dy() == std::floor(t.dy()) && p.opacity() == 1.0 &&
                        p.compositionMode() == QPainter::CompositionMode_SourceOver && p.device();
    if (!copies || tile.isEmpty()) {
        TRoomTilePainter::Paint(p, tile, d, style, ps);
        return;
    }
    // The kept pictures were drawn in the old style, and faces do not record it, so they must all
    // go before the lookup.
    if (!m_hasStyle || !(m_style == style)) {
        m_slots.clear();
        m_style = style;
        m_hasStyle = true;
    }
    const TPicture* pic =
        picture(TFace{d, ps, tile.size(), aUnder.color(),
                      QSize(p.device()->logicalDpiX(), p.device()->logicalDpiY())},
                style);
    // No picture means the face is new; a null image means its texts reach out of the tile. Both
    // are painted directly.
    if (!pic || pic->image.isNull())
        TRoomTilePainter::Paint(p, tile, d, style, ps);
    else
        p.drawImage(tile.topLeft(), pic->image);
}

void TRoomTileCache::Clear()
{
    m_slots.clear();
    // Makes the next paint take over its style again, even one equal to the last.
    m_hasStyle = false;
}

int TRoomTileCache::PictureCount() const
{
    int n = 0;
    // Counts null images too, so a tile that is painted directly for its overflow is included.
    for (const TSlot& s : m_slots)
        n += s.count;
    return n;
}

QBrush TRoomTileCache::Under(const QWidget* aViewport)
{
    // The empty brush has no solid pattern, so Paint() then bypasses the cache.
    if (!aViewport || !aViewport->autoFillBackground())
        return {};
    return aViewport->palette().brush(aViewport->backgroundRole());
}
