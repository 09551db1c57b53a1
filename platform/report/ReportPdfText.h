#pragma once

#include <QByteArray>

namespace ReportPdfText {
// CJK fonts share one glyph between an ideograph and the radical that looks
// like it, and the PDF writer names such a glyph by the lower code point, the
// radical: a reader would find "⻔店" where the page says "门店". Rewrites the
// text maps of aPdf to name the ideograph instead; the bytes keep their
// length, so the file's offsets stay right.
void fixRadicals(QByteArray& aPdf);
} // namespace ReportPdfText
