/*
 * Turns text into drawable barcode geometry through libzint. encode gives the dark bars as
 * fractions of the symbol's size, for a caller to scale to its own rectangle, while qrImage paints
 * a QR symbol into an image pixel by pixel. Both create a symbol, set its options, encode the
 * text, build the vector and then read the rectangles, and the order matters because each step
 * fills what the next one reads. Empty text gives an empty result, and a failing step raises
 * EReportError.
 */
#include "ReportBarcode.h"

#include "ReportValue.h"

#include <zint.h>

using namespace Qt::StringLiterals;

namespace {

int symbology(const QString& type)
{
    if (type == u"code39"_s)
        return BARCODE_CODE39;
    if (type == u"ean13"_s)
        return BARCODE_EANX;
    if (type == u"qr"_s)
        return BARCODE_QRCODE;
    // A type that matches none of the names above, including one in other letter case, is drawn as
    // Code 128.
    return BARCODE_CODE128;
}

// Lets unique_ptr free the symbol on every way out, the throwing ones included. The vector belongs
// to the symbol, so it is read before the symbol goes.
struct SymbolDeleter
{
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

} // namespace

std::shared_ptr<const TBarcodeShape> ReportBarcode::encode(const QString& aType,
                                                           const QString& aData)
{
    auto shape = std::make_shared<TBarcodeShape>();
    if (aData.isEmpty())
        return shape;
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        throw EReportError(u"无法生成条码"_s);
    symbol->symbology = symbology(aType);
    symbol->input_mode = UNICODE_MODE;
    // The memo under the bars prints the text in the report's own font.
    symbol->show_hrt = 0;
    const QByteArray utf8 = aData.toUtf8();
    const int rc = ZBarcode_Encode(
        symbol.get(), reinterpret_cast<const unsigned char*>(utf8.data()), int(utf8.size()));
    // Codes below ZINT_ERROR are warnings: the symbol is still usable, so they pass.
    if (rc >= ZINT_ERROR)
        throw EReportError(
            u"条码数据\"%1\"无效: %2"_s.arg(aData, QString::fromUtf8(symbol->errtxt)));
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector)
        throw EReportError(
            u"条码数据\"%1\"无效: %2"_s.arg(aData, QString::fromUtf8(symbol->errtxt)));
    const zint_vector* v = symbol->vector;
    if (v->width <= 0 || v->height <= 0)
        return shape;
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next) {
        if (r->colour > 0 && r->colour != 7) // coloured or white modules stay blank
            continue;
        // Fractions of the whole symbol: a bar at x 20, 2 wide, in a vector 200 wide becomes x 0.1
        // and width 0.01.
        shape->bars.push_back(
            QRectF(r->x / v->width, r->y / v->height, r->width / v->width, r->height / v->height));
    }
    return shape;
}

QImage ReportBarcode::qrImage(const QString& aText, int aQuietZone)
{
    if (aText.isEmpty())
        return {};
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        throw EReportError(u"无法生成二维码"_s);
    symbol->symbology = BARCODE_QRCODE;
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;
    const QByteArray utf8 = aText.toUtf8();
    const int rc = ZBarcode_Encode(
        symbol.get(), reinterpret_cast<const unsigned char*>(utf8.data()), int(utf8.size()));
    if (rc >= ZINT_ERROR || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR ||
        !symbol->vector)
        throw EReportError(u"二维码数据无效: %1"_s.arg(QString::fromUtf8(symbol->errtxt)));
    // With scale 1 and no whitespace the vector's units are modules.
    const int modules = symbol->width;
    const int rows = symbol->rows;
    const int quiet = qMax(0, aQuietZone);
    // The quiet zone lies on both sides: 21 modules with a zone of 4 give 29 pixels.
    QImage image(modules + 2 * quiet, rows + 2 * quiet, QImage::Format_RGB32);
    image.fill(Qt::white);
    const zint_vector* v = symbol->vector;
    // Vector units per module. A width of 42 for 21 modules gives 2, so a rectangle from 6 to 8
    // covers module 3 alone.
    const double unitX = v->width > 0 ? v->width / modules : 1.0;
    const double unitY = v->height > 0 ? v->height / rows : 1.0;
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next) {
        if (r->colour > 0 && r->colour != 7)
            continue;
        const int x0 = qRound(r->x / unitX);
        const int y0 = qRound(r->y / unitY);
        const int x1 = qRound((r->x + r->width) / unitX);
        const int y1 = qRound((r->y + r->height) / unitY);
        for (int y = qMax(0, y0); y < qMin(rows, y1); ++y)
            for (int x = qMax(0, x0); x < qMin(modules, x1); ++x)
                image.setPixel(x + quiet, y + quiet, qRgb(0, 0, 0));
    }
    return image;
}
