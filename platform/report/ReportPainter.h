#pragma once

#include "ReportPrepared.h"

#include <QPointF>

class QPainter;

namespace ReportPainter {
// Draws a prepared page with aPxPerMm device pixels to the millimetre, its
// top-left corner at aOrigin (device pixels). The preview's zoom is only a
// different aPxPerMm; fonts follow it. The page background is not painted.
void paintPage(QPainter& aPainter, const TPreparedReport& aReport, const TPreparedPage& aPage,
               double aPxPerMm, QPointF aOrigin = {});
// Highlights one object (a find result) on a page drawn the same way.
void paintHighlight(QPainter& aPainter, const TPreparedObject& aObject, double aPxPerMm,
                    QPointF aOrigin = {});
} // namespace ReportPainter
