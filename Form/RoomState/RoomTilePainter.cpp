#include "RoomTilePainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Half-way cases go to the even neighbour, as the tiles' positions are rounded.
int rtpNearest(double x)
{
    return int(std::nearbyint(x));
}

// Draws text with its top-left corner at (x, y), as the tiles' positions are given.
void rtpTextOut(QPainter& p, int x, int y, const QString& text)
{
    p.drawText(x, y + QFontMetrics(p.font()).ascent(), text);
}

int rtpWidth(const QPainter& p, const QString& text)
{
    return QFontMetrics(p.font()).horizontalAdvance(text);
}

int rtpOneHeight(const QPainter& p)
{
    return QFontMetrics(p.font()).height();
}

void rtpUse(QPainter& p, const TRoomTileStyle::TextStyle& t)
{
    p.setFont(t.font);
    p.setPen(t.color);
}

void rtpUseFixed(QPainter& p, const QColor& color, int pixelHeight)
{
    p.setFont(tileFont(u"Arial"_s, pixelHeight, true));
    p.setPen(color);
}

// Our own stamp: a ring with stars and the words, over the whole tile.
void rtpStamp(QPainter& p, const QRect& tile, int state)
{
    const QColor ink = state == 1 ? colorFromTColor(0x00008B) : colorFromTColor(0x90EE90);
    QColor faint = ink;
    faint.setAlpha(200);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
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
    auto centred = [&](const QString& text) {
        return L + rtpNearest((W - rtpWidth(p, text)) / 2.0);
    };
    auto middle = [&] { return T + rtpNearest((H - rtpOneHeight(p)) / 2.0); };
    auto font = [&](TRoomTileStyle::FontKind k) { rtpUse(p, GetStateFont(k, d.RoomState, style)); };

    p.save();
    // 1. The face.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(Qt::black));
    p.setBrush(TileBackColor(d, style, ps));
    p.drawRoundedRect(QRectF(tile.adjusted(3, 3, -3, -3)), 5, 5);
    p.setBrush(Qt::NoBrush);

    // 2. The show number.
    font(TRoomTileStyle::RoomID);
    if (d.IsHandBrand && !d.Activated && ps.prepared)
        p.setPen(QColor(Qt::black));
    if (room && !d.RoomTypeName.isEmpty())
        rtpTextOut(p, L + W / 4 - rtpWidth(p, d.Caption) / 4, T + 2, d.Caption);
    else
        rtpTextOut(p, centred(d.Caption), T + 2, d.Caption);

    if (room) {
        // 3. Guests.
        if (!d.Amount.isEmpty()) {
            font(TRoomTileStyle::Amount);
            rtpTextOut(p, centred(d.Amount), middle() + 2, d.Amount);
        }
        // 4. The room type.
        if (!d.RoomTypeName.isEmpty()) {
            font(TRoomTileStyle::RoomID);
            rtpTextOut(p, L + rtpNearest(W * 0.75) - rtpWidth(p, d.RoomTypeName) / 2, T + 2,
                       d.RoomTypeName);
        }
    }

    // 5. The state line, under it the second line; a pending call replaces the state line.
    QString stateLine = d.StateCaption;
    if (!ps.callText.isEmpty()) {
        rtpUse(p, style.text(TRoomTileStyle::Free, TRoomTileStyle::State));
        stateLine = ps.callText;
    } else {
        font(TRoomTileStyle::State);
    }
    {
        const int h = rtpOneHeight(p);
        if (!d.SecondLine.isEmpty()) {
            rtpTextOut(p, centred(d.SecondLine) + 2, T + H - h, d.SecondLine);
            rtpTextOut(p, centred(stateLine) + 2, T + H - 2 * h, stateLine);
        } else {
            rtpTextOut(p, centred(stateLine) + 2, T + H - h - 5, stateLine);
        }
    }

    // 6. The group number.
    if (!d.JoinID.isEmpty()) {
        font(TRoomTileStyle::Join);
        const int y = T + rtpNearest((H - rtpOneHeight(p)) / 2.0) + (room && ps.prepared ? 10 : 0);
        rtpTextOut(p, L + W - rtpWidth(p, d.JoinID) - 7, y, d.JoinID);
    }

    if (room) {
        // 7. The reservation.
        if (!d.DEstineInfo.isEmpty()) {
            rtpUseFixed(p, colorFromTColor(0xFF0000), 11);
            const QString text = d.DEstineInfo + u"约"_s;
            rtpTextOut(p, centred(text), middle() + 15, text);
        }
        // 8. The planned checkout.
        if (!d.CheckoutDateTime.isEmpty()) {
            rtpUseFixed(p,
                        d.CheckoutDateTime.contains(u"超时"_s) ? colorFromTColor(0x0000FF)
                                                               : colorFromTColor(0xFF0000),
                        11);
            rtpTextOut(p, centred(d.CheckoutDateTime), middle() + 15, d.CheckoutDateTime);
        }
        // 9. Reminders paused.
        if (d.IsRemindStop) {
            rtpUseFixed(p, colorFromTColor(0x0000FF), 13);
            rtpTextOut(p, L + W - rtpWidth(p, u"停"_s) - 7, middle() + 15, u"停"_s);
        }
    }

    // 10. Named technicians still waiting.
    if (!d.WaitNamedID.isEmpty()) {
        rtpUse(p, style.namedWorker);
        rtpTextOut(p, L + 5, T + rtpOneHeight(p) + 10, d.WaitNamedID);
    }

    // 11. The figure of the state.
    const QString figure = d.Figure();
    if (!figure.isEmpty()) {
        font(TRoomTileStyle::Awoke);
        rtpTextOut(p, L + (d.IsUsedTimeFigure ? 5 : 10), middle(), figure);
    }

    // 12. Muted.
    if (room && d.IsAudioMuting) {
        rtpUseFixed(p, colorFromTColor(0xFF0000), 11);
        rtpTextOut(p, L + 10, middle() + 10, u"静音"_s);
    }

    // 13. Missing technicians.
    if (!d.Vancacy.isEmpty()) {
        rtpUseFixed(p, colorFromTColor(0xF0CAA6), 11);
        rtpTextOut(p, L + W - rtpWidth(p, d.Vancacy) - 5, T + 5, d.Vancacy);
    }

    // 14. A locked hand tag, in the font last used.
    if (d.IsHandBrand && !d.Lock.isEmpty()) {
        p.setPen(colorFromTColor(0x0000FF));
        rtpTextOut(p, L + rtpNearest(W - rtpWidth(p, d.Lock) / 2.0) - 17, T + 5, d.Lock);
    }

    // 15. The prepay stamp.
    if (room && (d.RoomPrepayState == 1 || d.RoomPrepayState == 2))
        rtpStamp(p, tile, d.RoomPrepayState);

    // 16. The painter's own state back.
    p.restore();
}
