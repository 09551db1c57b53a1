#pragma once

#include "ReportPrepared.h"

#include <QFont>
#include <QPointF>

class QPainter;

namespace ReportPainter {
// The font of a template at a point size: unhinted and unshaped, so that a
// page measured at one resolution draws alike at any other, and a PDF's text
// layer can name every glyph ("V08" would otherwise lose its digits).
QFont font(const TReportFont& aFont, double aPointSize);
// Draws a prepared page with aPxPerMm device pixels to the millimetre, its
// top-left corner at aOrigin (device pixels). The preview's zoom is only a
// different aPxPerMm; fonts follow it. The page background is not painted.
void paintPage(QPainter& aPainter, const TPreparedReport& aReport, const TPreparedPage& aPage,
               double aPxPerMm, QPointF aOrigin = {});
// Highlights one object (a find result) on a page drawn the same way.
void paintHighlight(QPainter& aPainter, const TPreparedObject& aObject, double aPxPerMm,
                    QPointF aOrigin = {});
} // namespace ReportPainter
