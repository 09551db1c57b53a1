/*
 * Reads report templates from XML and writes them back. Reader goes through the document once,
 * from report to pages, bands and objects, checking names and values on the way, and the first
 * mistake raises EReportError with the source and line, so a half-read template is not returned.
 * Writing leaves out many values that equal the defaults, which means the defaults used for
 * reading and the conditions for writing have to agree. Both directions share the name tables at
 * the top.
 */
#include "ReportTemplate.h"

#include "ReportValue.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Used in both directions, by bandKindName and bandKindFromName, so a band kind is written under
// the same word it is read by. A kind without an entry would be written as an empty string, which
// the reader refuses.
const std::pair<TBandKind, QString> kBandNames[] = {
    {TBandKind::ReportTitle, u"reportTitle"_s},     {TBandKind::PageHeader, u"pageHeader"_s},
    {TBandKind::MasterHeader, u"masterHeader"_s},   {TBandKind::GroupHeader, u"groupHeader"_s},
    {TBandKind::MasterData, u"masterData"_s},       {TBandKind::DetailHeader, u"detailHeader"_s},
    {TBandKind::DetailData, u"detailData"_s},       {TBandKind::DetailFooter, u"detailFooter"_s},
    {TBandKind::GroupFooter, u"groupFooter"_s},     {TBandKind::MasterFooter, u"masterFooter"_s},
    {TBandKind::ReportSummary, u"reportSummary"_s}, {TBandKind::PageFooter, u"pageFooter"_s},
};

// These are the XML element names of the objects and also the stems of generated names, such as
// "Memo1".
const std::pair<TObjectKind, QString> kObjectNames[] = {
    {TObjectKind::Memo, u"memo"_s},       {TObjectKind::Line, u"line"_s},
    {TObjectKind::Rect, u"rect"_s},       {TObjectKind::Picture, u"picture"_s},
    {TObjectKind::Barcode, u"barcode"_s}, {TObjectKind::QRCode, u"qrcode"_s},
    {TObjectKind::Chart, u"chart"_s},
};

// A paper that a page may name instead of giving its size, in mm and upright. A roll has no fixed
// length, so its height is 0.
struct Paper
{
    QString name;
    double width;
    double height;
    bool roll;
};
const Paper kPapers[] = {
    {u"A4"_s, 210, 297, false}, {u"A5"_s, 148, 210, false}, {u"B5"_s, 176, 250, false},
    {u"roll58"_s, 58, 0, true}, {u"roll80"_s, 80, 0, true},
};

// The largest length a template may give, in mm: anything beyond is a typo.
constexpr double kMaxLength = 10000;

// Pulls elements from a forward-only stream, so one Reader serves one document. Attributes belong
// to the current element and are gone once the stream moves to a child: each read method takes all
// its attributes first and loops over the children last.
class Reader
{
public:
    Reader(const QByteArray& xml, const QString& source, const QString& baseDir)
        : m_xml(xml), m_source(source), m_baseDir(baseDir)
    {
    }

    TReportTemplate read()
    {
        TReportTemplate t;
        // False means that no root element was found, either because the XML is broken or because
        // there is nothing in it; the two get different messages.
        if (!m_xml.readNextStartElement())
            error(m_xml.hasError() ? m_xml.errorString() : u"文件为空"_s);
        if (m_xml.name() != u"report"_s)
            error(u"根元素应为<report>"_s);
        checkAttributes({u"name"_s, u"version"_s});
        t.name = attr(u"name"_s);
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"variable"_s) {
                checkAttributes({u"name"_s, u"value"_s});
                TReportVariable v{attr(u"name"_s), attr(u"value"_s)};
                if (v.name.isEmpty())
                    error(u"变量缺少名称"_s);
                t.variables.push_back(v);
                // Moves past the end tag of the variable. Left there, the next
                // readNextStartElement would meet that end tag, return false and end the loop
                // before the following elements.
                m_xml.skipCurrentElement();
            } else if (m_xml.name() == u"page"_s) {
                t.pages.push_back(readPage());
            } else {
                unexpected();
            }
        }
        // Broken XML makes readNextStartElement return false just as a normal end does, so the
        // nested loops simply finish. This check tells the two apart and keeps a cut-off file from
        // passing as a shorter template.
        if (m_xml.hasError())
            error(m_xml.errorString());
        if (t.pages.empty())
            error(u"模板中没有页面"_s);
        return t;
    }

private:
    // Throws with the line the stream has reached. Being noreturn, it lets callers such as flag
    // end on an error without returning a value.
    [[noreturn]] void error(const QString& what)
    {
        throw EReportError(
            u"报表模板\"%1\"第%2行有误: %3"_s.arg(m_source).arg(m_xml.lineNumber()).arg(what));
    }
    [[noreturn]] void unexpected() { error(u"不认识的元素<%1>"_s.arg(m_xml.name())); }

    // Refuses an attribute outside the list, so a misspelt one is reported instead of quietly
    // giving way to its default. Call it while the stream still stands on the element.
    void checkAttributes(std::initializer_list<QString> allowed)
    {
        for (const QXmlStreamAttribute& a : m_xml.attributes()) {
            if (std::find(allowed.begin(), allowed.end(), a.name()) == allowed.end())
                error(u"<%1>不认识属性\"%2\""_s.arg(m_xml.name(), a.name()));
        }
    }

    QString attr(const QString& name) const { return m_xml.attributes().value(name).toString(); }
    bool has(const QString& name) const { return m_xml.attributes().hasAttribute(name); }

    // Reads a length in mm that may be negative. The fallback is returned unchecked; a given
    // value, even an empty one, has to be a number.
    double length(const QString& name, double fallback)
    {
        if (!has(name))
            return fallback;
        bool ok = false;
        const double v = attr(name).toDouble(&ok);
        if (!ok || !std::isfinite(v) || std::abs(v) > kMaxLength)
            error(u"属性%1的值\"%2\"不是有效的毫米数"_s.arg(name, attr(name)));
        return v;
    }
    // Like length but without negative values; zero passes, so callers that need more than zero
    // test for it themselves.
    double positive(const QString& name, double fallback)
    {
        const double v = length(name, fallback);
        if (v < 0)
            error(u"属性%1不能为负数"_s.arg(name));
        return v;
    }
    // Takes exactly true, 1, false or 0. Other spellings, such as "True" or an empty value, raise
    // an error rather than count as false.
    bool flag(const QString& name, bool fallback)
    {
        if (!has(name))
            return fallback;
        const QString v = attr(name);
        if (v == u"true"_s || v == u"1"_s)
            return true;
        if (v == u"false"_s || v == u"0"_s)
            return false;
        error(u"属性%1的值\"%2\"应为true或false"_s.arg(name, v));
    }
    QColor color(const QString& name, const QColor& fallback)
    {
        if (!has(name))
            return fallback;
        const QColor c = QColor::fromString(attr(name));
        if (!c.isValid())
            error(u"属性%1的颜色\"%2\"无效"_s.arg(name, attr(name)));
        return c;
    }

    // Settles the page in steps where later ones win: the named paper, then the orientation, then
    // an explicit width, height and roll, then the margins, whose defaults depend on roll.
    TReportPage readPage()
    {
        checkAttributes({u"name"_s, u"paper"_s, u"width"_s, u"height"_s, u"orientation"_s,
                         u"roll"_s, u"marginLeft"_s, u"marginTop"_s, u"marginRight"_s,
                         u"marginBottom"_s});
        TReportPage p;
        p.name = attr(u"name"_s);
        if (has(u"paper"_s)) {
            const QString paper = attr(u"paper"_s);
            const auto it = std::find_if(std::begin(kPapers), std::end(kPapers),
                                         [&](const Paper& k) { return k.name == paper; });
            if (it == std::end(kPapers))
                error(u"不认识的纸张\"%1\""_s.arg(paper));
            p.width = it->width;
            p.height = it->height;
            p.roll = it->roll;
        }
        const QString orientation = attr(u"orientation"_s);
        if (!orientation.isEmpty() && orientation != u"portrait"_s && orientation != u"landscape"_s)
            error(u"方向应为portrait或landscape"_s);
        p.landscape = orientation == u"landscape"_s;
        // Only a named paper is turned: A4 landscape becomes 297x210. Sizes given as attributes
        // are taken as they stand, and that is how ReportFile::write stores a landscape page, so
        // reading it back does not turn it a second time.
        if (p.landscape && has(u"paper"_s) && !p.roll)
            std::swap(p.width, p.height);
        p.width = positive(u"width"_s, p.width);
        p.height = positive(u"height"_s, p.height);
        p.roll = flag(u"roll"_s, p.roll);
        // A roll page gets 2 mm margins unless told otherwise, so p.roll must be final by now.
        p.marginLeft = positive(u"marginLeft"_s, p.roll ? 2 : p.marginLeft);
        p.marginTop = positive(u"marginTop"_s, p.roll ? 2 : p.marginTop);
        p.marginRight = positive(u"marginRight"_s, p.roll ? 2 : p.marginRight);
        p.marginBottom = positive(u"marginBottom"_s, p.roll ? 2 : p.marginBottom);
        // Some printable width must remain: roll58 with its default margins leaves 58 - 2 - 2 = 54
        // mm.
        if (p.width - p.marginLeft - p.marginRight <= 0)
            error(u"页面宽度小于左右边距之和"_s);
        // A roll is exempt, as its height may be 0.
        if (!p.roll && p.height - p.marginTop - p.marginBottom <= 0)
            error(u"页面高度小于上下边距之和"_s);
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"band"_s)
                unexpected();
            p.bands.push_back(readBand());
        }
        return p;
    }

    // Reads a band, checks that its attributes suit its kind, and then reads its objects in
    // document order.
    TReportBand readBand()
    {
        checkAttributes({u"kind"_s, u"name"_s, u"height"_s, u"dataset"_s, u"condition"_s, u"link"_s,
                         u"startNewPage"_s, u"optional"_s});
        TReportBand b;
        if (!bandKindFromName(attr(u"kind"_s), b.kind))
            error(u"不认识的数据带类型\"%1\""_s.arg(attr(u"kind"_s)));
        b.name = attr(u"name"_s);
        // The name is settled before the checks below, because their messages quote it.
        if (b.name.isEmpty())
            b.name = uniqueName(bandKindName(b.kind));
        else
            claimName(b.name);
        b.height = positive(u"height"_s, b.height);
        b.dataSet = attr(u"dataset"_s);
        b.condition = attr(u"condition"_s);
        b.link = attr(u"link"_s);
        b.startNewPage = flag(u"startNewPage"_s, false);
        b.optional = flag(u"optional"_s, false);
        // Only these two kinds take rows from a data set: they must name one, and the other kinds
        // must not. Being optional is likewise reserved for them, while link is for DetailData
        // alone.
        const bool data = b.kind == TBandKind::MasterData || b.kind == TBandKind::DetailData;
        if (b.optional && !data)
            error(u"只有数据带可以是可选的(optional)"_s);
        if (data && b.dataSet.isEmpty())
            error(u"数据带%1没有指定数据集(dataset)"_s.arg(b.name));
        if (!data && !b.dataSet.isEmpty())
            error(u"只有数据带可以指定数据集"_s);
        if (b.kind == TBandKind::GroupHeader && b.condition.isEmpty())
            error(u"分组头%1没有指定分组条件(condition)"_s.arg(b.name));
        if (b.kind != TBandKind::DetailData && !b.link.isEmpty())
            error(u"只有明细数据带可以指定关联(link)"_s);
        while (m_xml.readNextStartElement())
            b.objects.push_back(readObject());
        return b;
    }

    // Reads one object, whose element name gives its kind. The order matters: the kind decides
    // which attributes are allowed, and the name must be known before the image data below can be
    // reported as invalid.
    TReportObject readObject()
    {
        TReportObject o;
        const auto it = std::find_if(std::begin(kObjectNames), std::end(kObjectNames),
                                     [&](const auto& k) { return k.second == m_xml.name(); });
        if (it == std::end(kObjectNames))
            unexpected();
        o.kind = it->first;
        const QList<QString> common = {u"name"_s, u"left"_s, u"top"_s, u"width"_s, u"height"_s};
        // The lists differ by kind, and later code leans on that: readFontAndFrame asks for font,
        // fill and frame attributes on objects that cannot have them, and simply gets the
        // fallback.
        switch (o.kind) {
        case TObjectKind::Memo:
            checkAttributes({common[0],   common[1],       common[2],       common[3],
                             common[4],   u"font"_s,       u"size"_s,       u"bold"_s,
                             u"italic"_s, u"underline"_s,  u"color"_s,      u"align"_s,
                             u"valign"_s, u"wordWrap"_s,   u"stretch"_s,    u"format"_s,
                             u"frame"_s,  u"frameWidth"_s, u"frameColor"_s, u"fill"_s});
            break;
        case TObjectKind::Line:
        case TObjectKind::Rect:
            checkAttributes({common[0], common[1], common[2], common[3], common[4], u"lineWidth"_s,
                             u"color"_s, u"fill"_s});
            break;
        case TObjectKind::Picture:
        case TObjectKind::Chart:
            checkAttributes({common[0], common[1], common[2], common[3], common[4], u"keepAspect"_s,
                             u"file"_s, u"frame"_s, u"frameWidth"_s, u"frameColor"_s});
            break;
        case TObjectKind::Barcode:
        case TObjectKind::QRCode:
            checkAttributes({common[0], common[1], common[2], common[3], common[4], u"type"_s,
                             u"data"_s, u"showText"_s, u"font"_s, u"size"_s, u"color"_s});
            break;
        }
        o.name = attr(u"name"_s);
        if (o.name.isEmpty())
            o.name = uniqueName(objectKindName(o.kind));
        else
            claimName(o.name);
        // Left and top may be negative, width and height may not. Without attributes an object is
        // 20 mm wide and 5 mm high at the band's corner.
        o.rect = QRectF(length(u"left"_s, 0), length(u"top"_s, 0), positive(u"width"_s, 20),
                        positive(u"height"_s, 5));
        readFontAndFrame(o);
        // Here color means the line's colour; for memos and codes readFontAndFrame takes the same
        // attribute as the font's colour.
        if (o.kind == TObjectKind::Line || o.kind == TObjectKind::Rect) {
            o.lineWidth = positive(u"lineWidth"_s, o.lineWidth);
            o.lineColor = color(u"color"_s, o.lineColor);
        }
        if (o.kind == TObjectKind::Picture || o.kind == TObjectKind::Chart) {
            o.keepAspect = flag(u"keepAspect"_s, true);
            o.pictureFile = attr(u"file"_s);
            if (!o.pictureFile.isEmpty())
                loadPictureFile(o);
        }
        if (o.kind == TObjectKind::Barcode || o.kind == TObjectKind::QRCode) {
            o.data = attr(u"data"_s);
            // A barcode shows its text unless told not to, a QR code only when asked. writeObject
            // writes the flag just when it differs from this.
            o.showText = flag(u"showText"_s, o.kind == TObjectKind::Barcode);
            // A QR code's type is fixed, whatever the attribute says; a barcode without a type
            // becomes code128.
            o.barcodeType = o.kind == TObjectKind::QRCode ? u"qr"_s : attr(u"type"_s);
            if (o.barcodeType.isEmpty())
                o.barcodeType = u"code128"_s;
            static const QStringList types = {u"code128"_s, u"code39"_s, u"ean13"_s, u"qr"_s};
            if (!types.contains(o.barcodeType))
                error(u"不认识的条码类型\"%1\""_s.arg(o.barcodeType));
        }
        // The attributes are no longer available from here on. Each text element adds one line to
        // a memo, and an empty element adds an empty line.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"text"_s && o.kind == TObjectKind::Memo) {
                checkAttributes({});
                o.lines.append(m_xml.readElementText());
            } else if (m_xml.name() == u"data"_s && o.kind == TObjectKind::Picture) {
                checkAttributes({});
                // fromBase64 skips characters outside its alphabet, so data wrapped over several
                // lines still decodes. Bytes that do not form an image raise an error.
                const QByteArray png = QByteArray::fromBase64(m_xml.readElementText().toLatin1());
                if (!o.picture.image.loadFromData(png))
                    error(u"图片%1的数据无效"_s.arg(o.name));
            } else {
                unexpected();
            }
        }
        return o;
    }

    // Fills in font, fill, alignment and frame for every kind. It must run before the stream moves
    // on to the object's children.
    void readFontAndFrame(TReportObject& o)
    {
        o.font.family = has(u"font"_s) ? attr(u"font"_s) : o.font.family;
        o.font.size = positive(u"size"_s, o.font.size);
        // positive has already refused negative sizes; this adds zero and anything above 400
        // points.
        if (o.font.size <= 0 || o.font.size > 400)
            error(u"字号%1无效"_s.arg(o.font.size));
        o.font.bold = flag(u"bold"_s, false);
        o.font.italic = flag(u"italic"_s, false);
        o.font.underline = flag(u"underline"_s, false);
        if (o.kind == TObjectKind::Memo || o.kind == TObjectKind::Barcode ||
            o.kind == TObjectKind::QRCode)
            o.font.color = color(u"color"_s, o.font.color);
        // An invalid colour stands for no fill, and both writeObject and the painter test for it
        // with isValid.
        o.fill = color(u"fill"_s, QColor());
        if (o.kind == TObjectKind::Memo) {
            o.align = alignment();
            o.wordWrap = flag(u"wordWrap"_s, true);
            o.stretch = flag(u"stretch"_s, false);
            o.format = attr(u"format"_s);
        }
        if (has(u"frame"_s)) {
            const QString frame = attr(u"frame"_s);
            // Sides are joined by commas, and blanks around them are ignored: "left, bottom" sets
            // two sides. "none" adds nothing, and it does not clear sides named before it.
            const QStringList sides = frame.split(u',', Qt::SkipEmptyParts);
            for (const QString& raw : sides) {
                const QString side = raw.trimmed();
                if (side == u"all"_s)
                    o.frame.left = o.frame.top = o.frame.right = o.frame.bottom = true;
                else if (side == u"left"_s)
                    o.frame.left = true;
                else if (side == u"top"_s)
                    o.frame.top = true;
                else if (side == u"right"_s)
                    o.frame.right = true;
                else if (side == u"bottom"_s)
                    o.frame.bottom = true;
                else if (side != u"none"_s)
                    error(u"边框\"%1\"无效"_s.arg(side));
            }
        }
        o.frame.width = positive(u"frameWidth"_s, o.frame.width);
        o.frame.color = color(u"frameColor"_s, o.frame.color);
    }

    // Gives exactly one horizontal and one vertical flag, left and top when nothing is said.
    // writeObject relies on the same defaults and leaves those two out.
    Qt::Alignment alignment()
    {
        Qt::Alignment a;
        const QString h = attr(u"align"_s);
        if (h.isEmpty() || h == u"left"_s)
            a |= Qt::AlignLeft;
        else if (h == u"center"_s)
            a |= Qt::AlignHCenter;
        else if (h == u"right"_s)
            a |= Qt::AlignRight;
        else
            error(u"对齐方式\"%1\"无效"_s.arg(h));
        const QString v = attr(u"valign"_s);
        if (v.isEmpty() || v == u"top"_s)
            a |= Qt::AlignTop;
        else if (v == u"center"_s)
            a |= Qt::AlignVCenter;
        else if (v == u"bottom"_s)
            a |= Qt::AlignBottom;
        else
            error(u"垂直对齐方式\"%1\"无效"_s.arg(v));
        return a;
    }

    void loadPictureFile(TReportObject& o)
    {
        // A relative name is looked up from m_baseDir, an absolute one is used as it is. The
        // object keeps the name as written, so saving does not tie the template to a directory.
        const QString path = QDir(m_baseDir).filePath(o.pictureFile);
        if (!o.picture.image.load(path))
            error(u"无法读取图片文件\"%1\""_s.arg(o.pictureFile));
    }

    // Names are compared without regard to case: "Title" after "title" is a duplicate and raises
    // an error.
    void claimName(const QString& name)
    {
        if (m_names.contains(name.toLower()))
            error(u"名称\"%1\"重复"_s.arg(name));
        m_names.insert(name.toLower());
    }
    // Makes a name from a kind and the first free number: "memo" gives "Memo1", or "Memo2" if
    // memo1 is taken. The name is recorded at once, so it counts as used for all that follows. The
    // prefix must not be empty, as its first letter is raised.
    QString uniqueName(const QString& prefix)
    {
        QString base = prefix;
        base[0] = base[0].toUpper();
        for (int n = 1;; ++n) {
            const QString candidate = base + QString::number(n);
            if (!m_names.contains(candidate.toLower())) {
                m_names.insert(candidate.toLower());
                return candidate;
            }
        }
    }

    QXmlStreamReader m_xml;
    // Used for error messages only.
    QString m_source;
    QString m_baseDir;
    // Lower-case names of all bands and objects so far. Both share one set for the whole template,
    // so a band and an object on different pages cannot have the same name either.
    QSet<QString> m_names;
};

// Ten significant digits hide the noise of binary fractions: 0.30000000000000004 is written as
// 0.3, and 210 stays 210.
QString number(double v)
{
    return QString::number(v, 'g', 10);
}

// An opaque colour is written as #rrggbb; otherwise alpha comes first, as #aarrggbb, which
// QColor::fromString reads back.
QString colorText(const QColor& c)
{
    return c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

// Writes one object with attributes its kind accepts in Reader::readObject; an extra one would
// make the saved file unreadable. Attributes must come before the text and data children, since
// QXmlStreamWriter takes them only until content follows the start tag.
void writeObject(QXmlStreamWriter& w, const TReportObject& o)
{
    w.writeStartElement(objectKindName(o.kind));
    w.writeAttribute(u"name"_s, o.name);
    w.writeAttribute(u"left"_s, number(o.rect.left()));
    w.writeAttribute(u"top"_s, number(o.rect.top()));
    w.writeAttribute(u"width"_s, number(o.rect.width()));
    w.writeAttribute(u"height"_s, number(o.rect.height()));
    // A fresh font supplies the defaults to compare with. The reader starts from the same values,
    // so what is left out here comes back unchanged.
    const TReportFont defaults;
    const bool text = o.kind == TObjectKind::Memo || o.kind == TObjectKind::Barcode ||
                      o.kind == TObjectKind::QRCode;
    if (text) {
        if (o.font.family != defaults.family)
            w.writeAttribute(u"font"_s, o.font.family);
        if (o.font.size != defaults.size)
            w.writeAttribute(u"size"_s, number(o.font.size));
        if (o.font.color != defaults.color)
            w.writeAttribute(u"color"_s, colorText(o.font.color));
    }
    // Bold, italic and underline stay inside this block because the reader does not know them on
    // barcodes and QR codes.
    if (o.kind == TObjectKind::Memo) {
        if (o.font.bold)
            w.writeAttribute(u"bold"_s, u"true"_s);
        if (o.font.italic)
            w.writeAttribute(u"italic"_s, u"true"_s);
        if (o.font.underline)
            w.writeAttribute(u"underline"_s, u"true"_s);
        // Left and top are not written, being what the reader assumes. The same holds for word
        // wrap when on and stretch when off.
        if (o.align & Qt::AlignHCenter)
            w.writeAttribute(u"align"_s, u"center"_s);
        else if (o.align & Qt::AlignRight)
            w.writeAttribute(u"align"_s, u"right"_s);
        if (o.align & Qt::AlignVCenter)
            w.writeAttribute(u"valign"_s, u"center"_s);
        else if (o.align & Qt::AlignBottom)
            w.writeAttribute(u"valign"_s, u"bottom"_s);
        if (!o.wordWrap)
            w.writeAttribute(u"wordWrap"_s, u"false"_s);
        if (o.stretch)
            w.writeAttribute(u"stretch"_s, u"true"_s);
        if (!o.format.isEmpty())
            w.writeAttribute(u"format"_s, o.format);
    }
    if (o.kind == TObjectKind::Memo || o.kind == TObjectKind::Picture ||
        o.kind == TObjectKind::Chart) {
        // Width and colour of the frame go out only along with at least one side.
        if (o.frame.any()) {
            QStringList sides;
            // Four sides shorten to "all", which the reader expands again.
            if (o.frame.left && o.frame.top && o.frame.right && o.frame.bottom) {
                sides << u"all"_s;
            } else {
                if (o.frame.left)
                    sides << u"left"_s;
                if (o.frame.top)
                    sides << u"top"_s;
                if (o.frame.right)
                    sides << u"right"_s;
                if (o.frame.bottom)
                    sides << u"bottom"_s;
            }
            w.writeAttribute(u"frame"_s, sides.join(u','));
            const TReportFrame frameDefaults;
            if (o.frame.width != frameDefaults.width)
                w.writeAttribute(u"frameWidth"_s, number(o.frame.width));
            if (o.frame.color != frameDefaults.color)
                w.writeAttribute(u"frameColor"_s, colorText(o.frame.color));
        }
    }
    if (o.fill.isValid() &&
        (o.kind == TObjectKind::Memo || o.kind == TObjectKind::Line || o.kind == TObjectKind::Rect))
        w.writeAttribute(u"fill"_s, colorText(o.fill));
    if (o.kind == TObjectKind::Line || o.kind == TObjectKind::Rect) {
        // 0.2 mm and black are the values left out, so they have to match what a new TReportObject
        // holds, which is what the reader falls back to.
        if (o.lineWidth != 0.2)
            w.writeAttribute(u"lineWidth"_s, number(o.lineWidth));
        if (o.lineColor != QColor(Qt::black))
            w.writeAttribute(u"color"_s, colorText(o.lineColor));
    }
    if (o.kind == TObjectKind::Picture || o.kind == TObjectKind::Chart) {
        if (!o.keepAspect)
            w.writeAttribute(u"keepAspect"_s, u"false"_s);
        if (!o.pictureFile.isEmpty())
            w.writeAttribute(u"file"_s, o.pictureFile);
    }
    // The type is written for barcodes alone, as the reader sets it for QR codes by itself.
    if (o.kind == TObjectKind::Barcode) {
        w.writeAttribute(u"type"_s, o.barcodeType);
        if (!o.showText)
            w.writeAttribute(u"showText"_s, u"false"_s);
    }
    if (o.kind == TObjectKind::QRCode && o.showText)
        w.writeAttribute(u"showText"_s, u"true"_s);
    if (o.kind == TObjectKind::Barcode || o.kind == TObjectKind::QRCode)
        w.writeAttribute(u"data"_s, o.data);
    for (const QString& line : o.lines)
        w.writeTextElement(u"text"_s, line);
    // An image is embedded only when no file name leads to it; otherwise the name written above is
    // enough. Charts are left out because the reader accepts a data element on pictures alone.
    if (o.kind == TObjectKind::Picture && o.pictureFile.isEmpty() && !o.picture.image.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        // The buffer writes straight into png and must be open before the image is saved to it.
        buffer.open(QIODevice::WriteOnly);
        o.picture.image.save(&buffer, "PNG");
        w.writeTextElement(u"data"_s, QString::fromLatin1(png.toBase64()));
    }
    w.writeEndElement();
}

} // namespace

// Gives an empty string for a kind that is not in the table.
QString bandKindName(TBandKind kind)
{
    for (const auto& [k, name] : kBandNames)
        if (k == kind)
            return name;
    return QString();
}

// Compares exactly, including case. When the name is unknown it returns false and leaves out
// untouched.
bool bandKindFromName(const QString& name, TBandKind& out)
{
    for (const auto& [k, n] : kBandNames) {
        if (n == name) {
            out = k;
            return true;
        }
    }
    return false;
}

// Looks up the element name for a kind; empty if the table lacks it.
QString objectKindName(TObjectKind kind)
{
    for (const auto& [k, name] : kObjectNames)
        if (k == kind)
            return name;
    return QString();
}

// Each call makes its own Reader, so names have to be unique within one template but not between
// templates. sourceName appears in error messages, and baseDir is where relative picture files are
// looked for.
TReportTemplate ReportFile::read(const QByteArray& xml, const QString& sourceName,
                                 const QString& baseDir)
{
    return Reader(xml, sourceName, baseDir).read();
}

// Writes pages, bands and objects in their stored order, so reading the result gives the same
// sequence. Unlike the reader it checks nothing: a template built in code with, say, no pages is
// written but would be refused on reading.
QByteArray ReportFile::write(const TReportTemplate& t)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(u"report"_s);
    if (!t.name.isEmpty())
        w.writeAttribute(u"name"_s, t.name);
    w.writeAttribute(u"version"_s, u"1"_s);
    for (const TReportVariable& v : t.variables) {
        w.writeEmptyElement(u"variable"_s);
        w.writeAttribute(u"name"_s, v.name);
        w.writeAttribute(u"value"_s, v.value);
    }
    for (const TReportPage& p : t.pages) {
        w.writeStartElement(u"page"_s);
        if (!p.name.isEmpty())
            w.writeAttribute(u"name"_s, p.name);
        // The size is written as it stands, already turned for landscape, and without a paper
        // name. A4 landscape goes out as width 297, height 210 and orientation landscape, and the
        // reader keeps those numbers.
        w.writeAttribute(u"width"_s, number(p.width));
        w.writeAttribute(u"height"_s, number(p.height));
        if (p.landscape)
            w.writeAttribute(u"orientation"_s, u"landscape"_s);
        if (p.roll)
            w.writeAttribute(u"roll"_s, u"true"_s);
        // Margins are written even when they equal the defaults, since the reader's default
        // depends on whether the page is a roll.
        w.writeAttribute(u"marginLeft"_s, number(p.marginLeft));
        w.writeAttribute(u"marginTop"_s, number(p.marginTop));
        w.writeAttribute(u"marginRight"_s, number(p.marginRight));
        w.writeAttribute(u"marginBottom"_s, number(p.marginBottom));
        for (const TReportBand& b : p.bands) {
            w.writeStartElement(u"band"_s);
            w.writeAttribute(u"kind"_s, bandKindName(b.kind));
            // Generated names are written too, so "MasterData1" becomes a fixed name that later
            // reads keep.
            w.writeAttribute(u"name"_s, b.name);
            w.writeAttribute(u"height"_s, number(b.height));
            // Empty texts and flags that are off are left out, which the reader takes to mean the
            // same.
            if (!b.dataSet.isEmpty())
                w.writeAttribute(u"dataset"_s, b.dataSet);
            if (!b.condition.isEmpty())
                w.writeAttribute(u"condition"_s, b.condition);
            if (!b.link.isEmpty())
                w.writeAttribute(u"link"_s, b.link);
            if (b.startNewPage)
                w.writeAttribute(u"startNewPage"_s, u"true"_s);
            if (b.optional)
                w.writeAttribute(u"optional"_s, u"true"_s);
            for (const TReportObject& o : b.objects)
                writeObject(w, o);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}
