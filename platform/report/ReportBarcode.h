#pragma once

#include "ReportPrepared.h"

#include <QImage>
#include <QString>

#include <memory>

namespace ReportBarcode {
// The modules of aData in the symbology aType ("code128", "code39", "ean13",
// "qr"), through libzint. Raises EReportError with zint's reason when the data
// cannot be encoded (letters in an EAN-13, say).
std::shared_ptr<const TBarcodeShape> encode(const QString& aType, const QString& aData);
// aText as a QR Code symbol (automatic mode choice, the encoder's error-correction level), one
// pixel per module, aQuietZone light modules around it: dark modules black, light ones white.
// A null image for an empty text; EReportError when the text does not fit a symbol.
QImage qrImage(const QString& aText, int aQuietZone = 4);
} // namespace ReportBarcode
