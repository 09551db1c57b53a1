/*
 * Draws prepared pages, laid out in millimetres, on a QPainter. paintPage builds a Mapper from
 * scale and origin, walks the page's objects in stored order, so later ones cover earlier ones,
 * and hands them to the helper for their kind. The helpers turn millimetres into pixels through
 * that Mapper and look up fonts in the report by index. paintHighlight marks one object with the
 * same mapping, so it has to follow paintPage with the same scale and origin.
 */
#include "ReportPainter.h"

#include <QPaintDevice>
#include <QPainter>

namespace {

struct Mapper
{
    double scale;
    QPointF origin;
    QRectF rect(const QRectF& mm) const
    {
        return QRectF(origin.x() + mm.left() * scale, origin.y() + mm.top() * scale,
                      mm.width() * scale, mm.height() * scale);
    }
    double length(double mm) const { return mm * scale; }
};

// The pen is at least one pixel wide, so thin lines stay visible at low zoom: 0.1 mm at 4 px/mm
// gives 0.4 and becomes 1. Flat caps end a line exactly at its end points.
QPen penOf(const Mapper& m, double widthMm, const QColor& color)
{
    QPen pen(color);
    pen.setWidthF(qMax(1.0, m.length(widthMm)));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QFont deviceFont(const TReportFont& f, double scale, const QPainter& p)
{
    // The factor scale * 25.4 / dpi is 1 at true size: at 254 dpi and 10 px/mm a 9 point font
    // stays 9, at 20 px/mm it becomes 18. Without a device 96 dpi is assumed.
    const int dpi = p.device() ? p.device()->logicalDpiY() : 96;
    // Points are turned into pixels by the device; the zoom comes on top.
    return ReportPainter::font(f, f.size * scale * 25.4 / dpi);
}

void paintFrame(QPainter& p, const Mapper& m, const QRectF& r, const TReportFrame& frame)
{
    if (!frame.any())
        return;
    p.setPen(penOf(m, frame.width, frame.color));
    if (frame.left)
        p.drawLine(r.topLeft(), r.bottomLeft());
    if (frame.top)
        p.drawLine(r.topLeft(), r.topRight());
    if (frame.right)
        p.drawLine(r.topRight(), r.bottomRight());
    if (frame.bottom)
        p.drawLine(r.bottomLeft(), r.bottomRight());
}

void paintMemo(QPainter& p, const Mapper& m, const TPreparedReport& report,
               const TPreparedObject& o)
{
    const QRectF r = m.rect(o.rect);
    if (o.fill.isValid())
        p.fillRect(r, o.fill);
    if (!o.lines.isEmpty()) {
        const TReportFont& font = report.fonts[size_t(o.font)];
        p.save();
        // Text too big for the memo is cut at its edge. The restore below lifts the clip before
        // the frame is drawn, as half of the frame's pen lies outside r.
        p.setClipRect(r, Qt::IntersectClip);
        p.setFont(deviceFont(font, m.scale, p));
        p.setPen(font.color);
        const double lh = m.length(o.lineHeight);
        const double padX = m.length(kMemoPaddingX);
        const double padY = m.length(kMemoPaddingY);
        // The lines move as one block: two lines of 10 px centred in 30 px start 5 px down. A
        // centred block that is too tall sticks out equally at both ends and is clipped there.
        const double block = lh * o.lines.size();
        double top = r.top() + padY;
        if (o.align & Qt::AlignBottom)
            top = r.bottom() - padY - block;
        else if (o.align & Qt::AlignVCenter)
            top = r.top() + (r.height() - block) / 2;
        // The vertical flags are used up by top; a line is then centred in its own slot.
        const Qt::Alignment h = o.align & Qt::AlignHorizontal_Mask;
        for (qsizetype i = 0; i < o.lines.size(); ++i) {
            const QRectF line(r.left() + padX, top + i * lh, r.width() - 2 * padX, lh);
            p.drawText(line, int(h | Qt::AlignVCenter | Qt::TextDontClip), o.lines[i]);
        }
        p.restore();
    }
    paintFrame(p, m, r, o.frame);
}

void paintPicture(QPainter& p, const Mapper& m, const TPreparedObject& o)
{
    const QRectF r = m.rect(o.rect);
    if (!o.picture.isNull()) {
        const QSizeF source = o.picture.drawing ? QSizeF(o.picture.drawing->boundingRect().size())
                                                : QSizeF(o.picture.image.size());
        QRectF target = r;
        // A 200x100 source in a 50x50 box becomes 50x25 and starts 12.5 px down. An empty source
        // has no ratio to keep, so target stays the whole box.
        if (o.keepAspect && !source.isEmpty()) {
            const QSizeF fitted = source.scaled(r.size(), Qt::KeepAspectRatio);
            target = QRectF(r.left() + (r.width() - fitted.width()) / 2,
                            r.top() + (r.height() - fitted.height()) / 2, fitted.width(),
                            fitted.height());
        }
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
        if (o.picture.drawing) {
            const QRect bounds = o.picture.drawing->boundingRect();
            if (!bounds.isEmpty()) {
                // Maps the drawing's own coordinates onto target; the offset -topLeft brings
                // bounds that don't start at 0,0 to target's corner.
                p.translate(target.topLeft());
                p.scale(target.width() / bounds.width(), target.height() / bounds.height());
                p.drawPicture(-bounds.topLeft(), *o.picture.drawing);
            }
        } else {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(target, o.picture.image);
        }
        p.restore();
    }
    paintFrame(p, m, r, o.frame);
}

void paintBarcode(QPainter& p, const Mapper& m, const TPreparedReport& report,
                  const TPreparedObject& o)
{
    QRectF r = m.rect(o.rect);
    QRectF textRect;
    if (o.showText && !o.text.isEmpty()) {
        // The caption takes at most half the height, so bars remain: of 40 px, a 12 px line leaves
        // 28, and a 30 px line is held to 20.
        const double lh = qMin(m.length(o.lineHeight), r.height() / 2);
        textRect = QRectF(r.left(), r.bottom() - lh, r.width(), lh);
        r.setBottom(r.bottom() - lh);
    }
    if (o.barcode && !o.barcode->bars.empty()) {
        QRectF area = r;
        if (o.kind == TObjectKind::QRCode) {
            // A QR code stays square and centred: 60x40 gives side 40, moved 10 px right.
            const double side = qMin(r.width(), r.height());
            area = QRectF(r.left() + (r.width() - side) / 2, r.top() + (r.height() - side) / 2,
                          side, side);
        }
        for (const QRectF& bar : o.barcode->bars)
            p.fillRect(QRectF(area.left() + bar.left() * area.width(),
                              area.top() + bar.top() * area.height(), bar.width() * area.width(),
                              bar.height() * area.height()),
                       Qt::black);
    }
    if (!textRect.isEmpty()) {
        const TReportFont& font = report.fonts[size_t(o.font)];
        p.save();
        p.setFont(deviceFont(font, m.scale, p));
        p.setPen(font.color);
        p.drawText(textRect, int(Qt::AlignCenter | Qt::TextDontClip), o.text);
        p.restore();
    }
}

} // namespace

QFont ReportPainter::font(const TReportFont& aFont, double aPointSize)
{
    QFont q(aFont.family);
    q.setPointSizeF(aPointSize);
    q.setBold(aFont.bold);
    q.setItalic(aFont.italic);
    q.setUnderline(aFont.underline);
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setStyleStrategy(QFont::PreferNoShaping);
    return q;
}

void ReportPainter::paintPage(QPainter& aPainter, const TPreparedReport& aReport,
                              const TPreparedPage& aPage, double aPxPerMm, QPointF aOrigin)
{
    const Mapper m{aPxPerMm, aOrigin};
    aPainter.save();
    // Bars and rules get hard edges this way; text is still smoothed.
    aPainter.setRenderHint(QPainter::Antialiasing, false);
    aPainter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const TPreparedObject& o : aPage.objects) {
        switch (o.kind) {
        case TObjectKind::Memo:
            paintMemo(aPainter, m, aReport, o);
            break;
        case TObjectKind::Line:
            aPainter.setPen(penOf(m, o.lineWidth, o.lineColor));
            // Runs from corner to corner, so zero height gives a horizontal line and zero width a
            // vertical one.
            aPainter.drawLine(m.rect(o.rect).topLeft(), m.rect(o.rect).bottomRight());
            break;
        case TObjectKind::Rect: {
            const QRectF r = m.rect(o.rect);
            if (o.fill.isValid())
                aPainter.fillRect(r, o.fill);
            aPainter.setPen(penOf(m, o.lineWidth, o.lineColor));
            // The fill is already painted; a brush left by the caller would cover it.
            aPainter.setBrush(Qt::NoBrush);
            aPainter.drawRect(r);
            break;
        }
        case TObjectKind::Picture:
        case TObjectKind::Chart:
            paintPicture(aPainter, m, o);
            break;
        case TObjectKind::Barcode:
        case TObjectKind::QRCode:
            paintBarcode(aPainter, m, aReport, o);
            break;
        }
    }
    aPainter.restore();
}

void ReportPainter::paintHighlight(QPainter& aPainter, const TPreparedObject& aObject,
                                   double aPxPerMm, QPointF aOrigin)
{
    const Mapper m{aPxPerMm, aOrigin};
    aPainter.save();
    // The border is 2 px wide whatever aPxPerMm is, and alpha 80 of 255 lets the text show
    // through.
    aPainter.setPen(QPen(QColor(255, 0, 0), 2));
    aPainter.setBrush(QColor(255, 255, 0, 80));
    aPainter.drawRect(m.rect(aObject.rect));
    aPainter.restore();
}
