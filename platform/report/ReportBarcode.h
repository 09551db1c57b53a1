#pragma once

#include "ReportPrepared.h"

#include <QString>

#include <memory>

namespace ReportBarcode {
// The modules of aData in the symbology aType ("code128", "code39", "ean13",
// "qr"), through libzint. Raises EReportError with zint's reason when the data
// cannot be encoded (letters in an EAN-13, say).
std::shared_ptr<const TBarcodeShape> encode(const QString& aType, const QString& aData);
} // namespace ReportBarcode
