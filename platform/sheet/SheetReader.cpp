#include "SheetReader.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include <freexl.h>
#include <unzip.h>

#include <cmath>
#include <cstring>
#include <optional>

using namespace Qt::StringLiterals;

QString SheetCells::cell(int column, int row) const
{
    if (row < 1 || row > m_rows.size())
        return {};
    const QStringList& r = m_rows.at(row - 1);
    return column >= 1 && column <= r.size() ? r.at(column - 1) : QString();
}

void SheetCells::set(int column, int row, const QString& text)
{
    if (row < 1 || column < 1 || row > SheetReader::kMaxRows || column > SheetReader::kMaxColumns)
        throw ESheetError(u"单元格超出工作表的范围"_s);
    if (text.isEmpty() && row > m_rows.size())
        return;
    qint64 grown = qMax<qint64>(0, row - m_rows.size());
    if (row <= m_rows.size())
        grown += qMax<qint64>(0, column - m_rows.at(row - 1).size());
    else
        grown += column;
    if (m_slots + grown > SheetReader::kMaxCells)
        throw ESheetError(u"工作表的单元格过多"_s);
    m_slots += grown;
    while (m_rows.size() < row)
        m_rows.append(QStringList());
    QStringList& r = m_rows[row - 1];
    while (r.size() < column)
        r.append(QString());
    r[column - 1] = text;
}

namespace SheetReader {
namespace {

[[noreturn]] void sheetRefused(const QString& why)
{
    throw ESheetError(u"该文件不是标准格式的文件，或者该文件已经被损坏！("_s + why + u")"_s);
}

// A number as the grid shows it: its shortest text, without a trailing ".0".
QString numberText(double v)
{
    if (!std::isfinite(v))
        return {};
    return QString::number(v, 'g', 15);
}

// Excel's day number as a date (and time when it has one): days since 1899-12-30, or
// since 1904-01-01 in the 1904 system.
QString serialDateText(double serial, bool date1904)
{
    if (!std::isfinite(serial) || serial < 0 || serial > 2958465.0) // 9999-12-31
        return numberText(serial);
    const QDate base = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    const qint64 days = qint64(std::floor(serial));
    const qint64 ms = qint64(std::llround((serial - double(days)) * 86400000.0));
    const QDateTime at = QDateTime(base.addDays(days), QTime(0, 0)).addMSecs(ms);
    if (ms == 0)
        return at.date().toString(u"yyyy-MM-dd"_s);
    return at.toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

// The letters and number of a cell reference ("AB12"); false when it is none.
bool cellReference(QStringView ref, int& column, int& row)
{
    qsizetype i = 0;
    qint64 c = 0;
    while (i < ref.size() && ref.at(i).isLetter() && ref.at(i).unicode() < 128) {
        c = c * 26 + (ref.at(i).toUpper().unicode() - u'A' + 1);
        if (c > kMaxColumns)
            return false;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (!ok || r < 1 || r > kMaxRows)
        return false;
    column = int(c);
    row = r;
    return true;
}

// Reads the parts of a zip archive held in memory through minizip's file functions.
struct ZipMemory
{
    const QByteArray* bytes = nullptr;
    qint64 at = 0;
};

voidpf ZCALLBACK zipMemOpen(voidpf opaque, const void*, int)
{
    return opaque;
}

uLong ZCALLBACK zipMemRead(voidpf, voidpf stream, void* buf, uLong size)
{
    auto* m = static_cast<ZipMemory*>(stream);
    const qint64 left = m->bytes->size() - m->at;
    const qint64 n = qBound<qint64>(0, qint64(size), left);
    if (n > 0)
        std::memcpy(buf, m->bytes->constData() + m->at, size_t(n));
    m->at += n;
    return uLong(n);
}

uLong ZCALLBACK zipMemWrite(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T ZCALLBACK zipMemTell(voidpf, voidpf stream)
{
    return ZPOS64_T(static_cast<ZipMemory*>(stream)->at);
}

long ZCALLBACK zipMemSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* m = static_cast<ZipMemory*>(stream);
    qint64 base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = m->at;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = m->bytes->size();
    if (offset > ZPOS64_T(m->bytes->size()))
        return -1;
    const qint64 to = base + qint64(offset);
    if (to < 0 || to > m->bytes->size())
        return -1;
    m->at = to;
    return 0;
}

int ZCALLBACK zipMemClose(voidpf, voidpf)
{
    return 0;
}

int ZCALLBACK zipMemError(voidpf, voidpf)
{
    return 0;
}

class ZipParts
{
public:
    explicit ZipParts(const QByteArray& bytes)
    {
        m_memory.bytes = &bytes;
        zlib_filefunc64_def f{};
        f.zopen64_file = zipMemOpen;
        f.zread_file = zipMemRead;
        f.zwrite_file = zipMemWrite;
        f.ztell64_file = zipMemTell;
        f.zseek64_file = zipMemSeek;
        f.zclose_file = zipMemClose;
        f.zerror_file = zipMemError;
        f.opaque = &m_memory;
        m_zip = unzOpen2_64("workbook", &f);
        if (!m_zip)
            sheetRefused(u"不是有效的 xlsx 压缩包"_s);
    }
    ~ZipParts()
    {
        if (m_zip)
            unzClose(m_zip);
    }
    ZipParts(const ZipParts&) = delete;
    ZipParts& operator=(const ZipParts&) = delete;

    // The part's bytes; nullopt when the archive has none of that name.
    std::optional<QByteArray> part(const QString& name)
    {
        const QByteArray n = name.toUtf8();
        if (unzLocateFile(m_zip, n.constData(), 2) != UNZ_OK)
            return std::nullopt;
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            sheetRefused(u"压缩包目录损坏"_s);
        if (info.uncompressed_size > ZPOS64_T(kMaxPartBytes))
            sheetRefused(u"%1 过大"_s.arg(name));
        if (unzOpenCurrentFile(m_zip) != UNZ_OK)
            sheetRefused(u"无法打开 "_s + name);
        QByteArray out;
        char buf[65536];
        for (;;) {
            const int n = unzReadCurrentFile(m_zip, buf, sizeof buf);
            if (n < 0) {
                unzCloseCurrentFile(m_zip);
                sheetRefused(name + u" 已损坏"_s);
            }
            if (n == 0)
                break;
            if (out.size() + n > kMaxPartBytes) {
                unzCloseCurrentFile(m_zip);
                sheetRefused(u"%1 过大"_s.arg(name));
            }
            out.append(buf, n);
        }
        if (unzCloseCurrentFile(m_zip) != UNZ_OK) // the checksum
            sheetRefused(name + u" 已损坏"_s);
        return out;
    }

private:
    ZipMemory m_memory;
    unzFile m_zip = nullptr;
};

// The next start element anywhere in the part; false at its end. (readNextStartElement
// stays within the current element and reports the end of the root as an error.)
bool sheetNextStart(QXmlStreamReader& x)
{
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement)
            return true;
    return false;
}

void refuseXmlError(const QXmlStreamReader& x, const QString& part)
{
    if (x.hasError())
        sheetRefused(u"%1 第 %2 行: %3"_s.arg(part).arg(x.lineNumber()).arg(x.errorString()));
}

// The first sheet's part name, by the workbook and its relations; whether the workbook
// counts days from 1904.
QString firstSheetPart(ZipParts& zip, bool& date1904)
{
    const std::optional<QByteArray> workbook = zip.part(u"xl/workbook.xml"_s);
    if (!workbook)
        sheetRefused(u"缺少 xl/workbook.xml"_s);
    QString relation;
    {
        QXmlStreamReader x(*workbook);
        while (!x.atEnd() && relation.isEmpty()) {
            if (!sheetNextStart(x))
                continue;
            if (x.name() == u"workbookPr") {
                const QStringView d = x.attributes().value(u"date1904"_s);
                date1904 = d == u"1" || d == u"true";
            } else if (x.name() == u"sheet") {
                for (const QXmlStreamAttribute& a : x.attributes())
                    if (a.name() == u"id")
                        relation = a.value().toString();
            }
        }
        refuseXmlError(x, u"workbook.xml"_s);
    }
    const QString fallback = u"xl/worksheets/sheet1.xml"_s;
    const std::optional<QByteArray> rels = zip.part(u"xl/_rels/workbook.xml.rels"_s);
    if (relation.isEmpty() || !rels)
        return fallback;
    QXmlStreamReader x(*rels);
    while (!x.atEnd()) {
        if (!sheetNextStart(x) || x.name() != u"Relationship")
            continue;
        if (x.attributes().value(u"Id"_s) != relation)
            continue;
        QString target = x.attributes().value(u"Target"_s).toString();
        if (target.startsWith(u'/'))
            return target.mid(1);
        while (target.startsWith(u"./"_s))
            target = target.mid(2);
        return u"xl/"_s + target;
    }
    refuseXmlError(x, u"workbook.xml.rels"_s);
    return fallback;
}

// The text of a shared string or inline string element: its <t> texts, without the
// phonetic runs (<rPh>).
QString stringItemText(QXmlStreamReader& x)
{
    const QString end = x.name().toString();
    QString text;
    int phonetic = 0;
    while (!x.atEnd()) {
        const QXmlStreamReader::TokenType t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (x.name() == u"rPh")
                ++phonetic;
            else if (x.name() == u"t" && phonetic == 0)
                text += x.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (t == QXmlStreamReader::EndElement) {
            if (x.name() == u"rPh")
                --phonetic;
            else if (x.name() == end)
                break;
        }
    }
    return text;
}

QStringList sharedStrings(ZipParts& zip)
{
    QStringList out;
    const std::optional<QByteArray> part = zip.part(u"xl/sharedStrings.xml"_s);
    if (!part)
        return out;
    QXmlStreamReader x(*part);
    while (!x.atEnd()) {
        if (sheetNextStart(x) && x.name() == u"si") {
            if (out.size() >= kMaxRows)
                sheetRefused(u"共享字符串过多"_s);
            out << stringItemText(x);
        }
    }
    refuseXmlError(x, u"sharedStrings.xml"_s);
    return out;
}

bool isDateFormatCode(const QString& code)
{
    // Quoted texts and bracketed colours or conditions are not date letters.
    QString bare;
    bool quoted = false;
    int bracket = 0;
    for (const QChar c : code) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'[')
            ++bracket;
        else if (!quoted && c == u']')
            bracket = qMax(0, bracket - 1);
        else if (!quoted && bracket == 0)
            bare += c.toLower();
    }
    return bare.contains(u'y') || bare.contains(u'd') ||
           (bare.contains(u'm') && !bare.contains(u'h') && !bare.contains(u's'));
}

// The style indexes (the cells' s) whose number format shows a date.
QSet<int> dateStyles(ZipParts& zip)
{
    QSet<int> out;
    const std::optional<QByteArray> part = zip.part(u"xl/styles.xml"_s);
    if (!part)
        return out;
    QSet<int> dateFormats{14, 15, 16, 17, 22, 27, 30, 36, 45, 46, 47, 50, 57};
    QXmlStreamReader x(*part);
    bool inCellXfs = false;
    int index = 0;
    while (!x.atEnd()) {
        const QXmlStreamReader::TokenType t = x.readNext();
        if (t == QXmlStreamReader::EndElement && x.name() == u"cellXfs")
            inCellXfs = false;
        if (t != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == u"numFmt") {
            const int id = x.attributes().value(u"numFmtId"_s).toInt();
            if (isDateFormatCode(x.attributes().value(u"formatCode"_s).toString()))
                dateFormats.insert(id);
            else
                dateFormats.remove(id);
        } else if (x.name() == u"cellXfs") {
            inCellXfs = true;
            index = 0;
        } else if (x.name() == u"xf" && inCellXfs) {
            if (dateFormats.contains(x.attributes().value(u"numFmtId"_s).toInt()))
                out.insert(index);
            ++index;
        }
    }
    refuseXmlError(x, u"styles.xml"_s);
    return out;
}

} // namespace

QString columnName(int column)
{
    QString out;
    while (column > 0) {
        const int d = (column - 1) % 26;
        out.prepend(QChar(u'A' + d));
        column = (column - 1) / 26;
    }
    return out;
}

SheetCells readXlsx(const QByteArray& workbook)
{
    ZipParts zip(workbook);
    bool date1904 = false;
    const QString sheetPart = firstSheetPart(zip, date1904);
    const QStringList strings = sharedStrings(zip);
    const QSet<int> dates = dateStyles(zip);
    const std::optional<QByteArray> sheet = zip.part(sheetPart);
    if (!sheet)
        sheetRefused(u"缺少工作表 "_s + sheetPart);

    SheetCells out;
    QXmlStreamReader x(*sheet);
    int row = 0;
    int column = 0;
    while (!x.atEnd()) {
        if (!sheetNextStart(x))
            continue;
        if (x.name() == u"row") {
            const QStringView r = x.attributes().value(u"r"_s);
            bool ok = false;
            const int n = r.toInt(&ok);
            row = ok ? n : row + 1;
            if (row < 1 || row > kMaxRows)
                sheetRefused(u"行号超出范围"_s);
            column = 0;
            continue;
        }
        if (x.name() != u"c")
            continue;
        const QXmlStreamAttributes a = x.attributes();
        int c = column + 1, r = qMax(row, 1);
        if (a.hasAttribute(u"r"_s) && !cellReference(a.value(u"r"_s), c, r))
            sheetRefused(u"单元格引用无效: "_s + a.value(u"r"_s).left(20).toString());
        column = c;
        const QString type = a.value(u"t"_s).toString();
        const int style = a.value(u"s"_s).toInt();
        QString value;
        QString inlineText;
        bool hasInline = false;
        while (!x.atEnd()) {
            const QXmlStreamReader::TokenType t = x.readNext();
            if (t == QXmlStreamReader::StartElement) {
                if (x.name() == u"v")
                    value = x.readElementText(QXmlStreamReader::IncludeChildElements);
                else if (x.name() == u"is") {
                    inlineText = stringItemText(x);
                    hasInline = true;
                } else
                    x.skipCurrentElement();
            } else if (t == QXmlStreamReader::EndElement && x.name() == u"c") {
                break;
            }
        }
        QString text;
        if (type == u"s") {
            bool ok = false;
            const int i = value.toInt(&ok);
            if (!ok || i < 0 || i >= strings.size())
                sheetRefused(u"共享字符串编号无效"_s);
            text = strings.at(i);
        } else if (type == u"inlineStr") {
            text = hasInline ? inlineText : value;
        } else if (type == u"str" || type == u"e" || type == u"b") {
            text = value;
        } else if (!value.isEmpty()) {
            bool ok = false;
            const double d = value.toDouble(&ok);
            text = !ok                     ? value
                   : dates.contains(style) ? serialDateText(d, date1904)
                                           : numberText(d);
        }
        out.set(c, r, text);
    }
    refuseXmlError(x, sheetPart);
    return out;
}

namespace {

SheetCells readXls(const QString& path)
{
    const void* handle = nullptr;
    const QByteArray name = QFile::encodeName(path);
    if (freexl_open(name.constData(), &handle) != FREEXL_OK || !handle) {
        if (handle)
            freexl_close(handle);
        sheetRefused(u"无法读取 xls 工作簿"_s);
    }
    struct Closer
    {
        const void* h;
        ~Closer() { freexl_close(h); }
    } closer{handle};
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        sheetRefused(u"工作簿中没有工作表"_s);
    if (rows > unsigned(kMaxRows) || columns > kMaxColumns)
        sheetRefused(u"工作表过大"_s);
    SheetCells out;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v{};
            if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK)
                sheetRefused(u"单元格 %1%2 无法读取"_s.arg(columnName(c + 1)).arg(r + 1));
            QString text;
            switch (v.type) {
            case FREEXL_CELL_INT:
                text = QString::number(v.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                text = numberText(v.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                text = v.value.text_value ? QString::fromUtf8(v.value.text_value) : QString();
                break;
            default:
                break;
            }
            out.set(c + 1, int(r) + 1, text);
        }
    }
    return out;
}

} // namespace

SheetCells readFirstSheet(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ESheetError(u"无法打开文件 "_s + path + u": "_s + f.errorString());
    const QByteArray head = f.peek(8);
    static const char ole2[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (head.size() == 8 && std::memcmp(head.constData(), ole2, 8) == 0) {
        f.close();
        return readXls(path);
    }
    if (head.startsWith("PK\x03\x04")) {
        if (f.size() > kMaxPartBytes)
            sheetRefused(u"文件过大"_s);
        return readXlsx(f.readAll());
    }
    sheetRefused(u"不是 Excel 工作簿"_s);
}

} // namespace SheetReader
