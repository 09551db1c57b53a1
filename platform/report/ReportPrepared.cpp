/*
 * Turns a prepared report into a plain text listing and searches its memos. Both walk the pages in
 * stored order and change nothing; the listing reaches objects through the index range of their
 * band, while the search goes over the page's whole object list.
 */
#include "ReportPrepared.h"

using namespace Qt::StringLiterals;

namespace {

QString mm(double v)
{
    // Rounding -0.04 gives "-0.0"; without the sign, positions that are equal to one decimal also
    // read equal.
    QString s = QString::number(v, 'f', 1);
    return s == u"-0.0"_s ? u"0.0"_s : s;
}

QString quoted(QString text)
{
    // Backslashes go first, or those added for quotes and line breaks would be doubled.
    text.replace(u'\\', u"\\\\"_s);
    text.replace(u'"', u"\\\""_s);
    text.replace(u'\n', u"\\n"_s);
    return u'"' + text + u'"';
}

} // namespace

QString TPreparedReport::dump() const
{
    QString out;
    for (size_t p = 0; p < pages.size(); ++p) {
        const TPreparedPage& page = pages[p];
        out += u"page %1 %2x%3\n"_s.arg(p + 1).arg(mm(page.size.width()), mm(page.size.height()));
        for (const TPreparedBand& band : page.bands) {
            out += u"  band %1 %2 %3 %4\n"_s.arg(bandKindName(band.kind), band.name, mm(band.top),
                                                 mm(band.height));
            for (int i = band.firstObject; i < band.firstObject + band.objectCount; ++i) {
                const TPreparedObject& o = page.objects[size_t(i)];
                out += u"    %1 %2 %3,%4 %5x%6"_s.arg(objectKindName(o.kind), o.name,
                                                      mm(o.rect.left()), mm(o.rect.top()),
                                                      mm(o.rect.width()), mm(o.rect.height()));
                if (o.kind == TObjectKind::Memo)
                    out += u' ' + quoted(o.lines.join(u'\n'));
                else if (o.kind == TObjectKind::Barcode || o.kind == TObjectKind::QRCode)
                    out += u' ' + quoted(o.text);
                else if ((o.kind == TObjectKind::Picture || o.kind == TObjectKind::Chart) &&
                         !o.picture.isNull())
                    out += u" picture"_s;
                out += u'\n';
            }
        }
    }
    return out;
}

TPreparedReport::Match TPreparedReport::find(const QString& aText, Match from) const
{
    // Any text contains the empty string, so it is answered as not found.
    if (aText.isEmpty())
        return {};
    int p = qMax(0, from.page);
    // Starts one past `from`: {0, 2} begins at object 3 of page 0, a negative page at the very
    // first object.
    int o = from.page < 0 ? 0 : from.object + 1;
    for (; p < int(pages.size()); ++p, o = 0) {
        const auto& objects = pages[size_t(p)].objects;
        for (; o < int(objects.size()); ++o) {
            const TPreparedObject& obj = objects[size_t(o)];
            // The text before line breaking is searched, so a phrase split across two lines is
            // found.
            if (obj.kind == TObjectKind::Memo && obj.text.contains(aText, Qt::CaseInsensitive))
                return {p, o};
        }
    }
    return {};
}
