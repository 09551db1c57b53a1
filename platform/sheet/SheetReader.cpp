/*
 * Turns the first sheet of an Excel workbook into a grid of display texts, taking either the
 * zipped XML format or the 97-2003 binary format. readFirstSheet picks the path by the file's
 * leading bytes. Both paths first collect the shared strings, the date system and the styles that
 * show dates, because a cell stores only an index or a bare number that needs them to become text.
 * The finished texts go through SheetCells::set, which enforces the size limits, and are read back
 * by cell with positions counted from 1. Damage that is detected ends in an ESheetError, mostly
 * raised through sheetRefused, so the caller gets no partial grid.
 */
#include "SheetReader.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include <unzip.h>

#include <cmath>
#include <cstring>
#include <optional>

using namespace Qt::StringLiterals;

// Rows are stored only as wide as their last written column, so a position outside the stored area
// is not an error: it reads as an empty text, just like an empty cell.
QString SheetCells::cell(int column, int row) const
{
    if (row < 1 || row > m_rows.size())
        return {};
    const QStringList& r = m_rows.at(row - 1);
    return column >= 1 && column <= r.size() ? r.at(column - 1) : QString();
}

void SheetCells::set(int column, int row, const QString& text)
{
    // Positions count from 1. The limits are tested before the empty-text shortcut below, so an
    // empty cell at an impossible position is still refused.
    if (row < 1 || column < 1 || row > SheetReader::kMaxRows || column > SheetReader::kMaxColumns)
        throw ESheetError(u"单元格超出工作表的范围"_s);
    // An empty text below the last stored row is dropped, so formatted but empty rows at the end
    // of a sheet do not lengthen the grid. Inside a stored row an empty text is written, and may
    // widen that row.
    if (text.isEmpty() && row > m_rows.size())
        return;
    // The growth is worked out before anything is allocated, so a refused cell leaves the grid
    // unchanged. Each added row costs one slot, and so does each added column. With 2 rows stored,
    // a text at column 3 of row 5 costs 3 for the new rows plus 3 for the columns, 6 in all.
    // Counting the rows too keeps a single far-away cell from being almost free.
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
    // Only the target row is widened; the rows added above it stay empty lists, which cell reads
    // as empty texts.
    QStringList& r = m_rows[row - 1];
    while (r.size() < column)
        r.append(QString());
    r[column - 1] = text;
}

namespace SheetReader {
namespace {

// Wraps the detail in one fixed message for the user. Since it never returns, callers may use an
// optional or an index straight after the check that calls it.
[[noreturn]] void sheetRefused(const QString& why)
{
    throw ESheetError(u"该文件不是标准格式的文件，或者该文件已经被损坏！("_s + why + u")"_s);
}

// A number as the grid shows it: its shortest text, without a trailing ".0".
QString numberText(double v)
{
    if (!std::isfinite(v))
        return {};
    // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 shows as 0.3. The 'g' form
    // turns to an exponent for very large or small values: 1e15 becomes "1e+15".
    return QString::number(v, 'g', 15);
}

// Excel's day number as a date (and time when it has one): days since 1899-12-30, or
// since 1904-01-01 in the 1904 system.
QString serialDateText(double serial, bool date1904)
{
    // A value outside the calendar range stays visible as a plain number instead of becoming a
    // wrong date, and a non-finite one becomes empty through numberText.
    if (!std::isfinite(serial) || serial < 0 || serial > 2958465.0) // 9999-12-31
        return numberText(serial);
    // Excel counts a 29 February 1900 that did not exist. Starting at 30 December 1899 absorbs
    // that day, so serial 61 is 1900-03-01 and 45000 is 2023-03-15.
    const QDate base = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    const qint64 days = qint64(std::floor(serial));
    // The fraction of the day is rounded to whole milliseconds, which removes the noise of the
    // floating-point value. 45000.5 leaves 0.5, or 43200000 ms, and shows as "2023-03-15
    // 12:00:00"; 45000 leaves 0 and shows the date alone.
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
        // The letters are digits of base 26 that run from 1 to 26, with no zero. For "AB12" A
        // gives 1, then B gives 1 * 26 + 2 = 28. Testing the limit after each letter stops a long
        // run of letters before the sum can overflow.
        c = c * 26 + (ref.at(i).toUpper().unicode() - u'A' + 1);
        if (c > kMaxColumns)
            return false;
        ++i;
    }
    // Both parts must be present, so "AB" and "12" are refused. The outputs are assigned only at
    // the very end, so a failed call leaves the caller's column and row as they were.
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
    // Borrowed, not owned: the array must outlive every read. The position stays between 0 and the
    // array's size, because zipMemRead and zipMemSeek are the only functions that move it and both
    // check the range.
    const QByteArray* bytes = nullptr;
    qint64 at = 0;
};

// The opaque pointer is the ZipMemory set up by ZipParts, and it doubles as the stream handle in
// the other callbacks. The file name is ignored, as there is nothing to open.
voidpf ZCALLBACK zipMemOpen(voidpf opaque, const void*, int)
{
    return opaque;
}

uLong ZCALLBACK zipMemRead(voidpf, voidpf stream, void* buf, uLong size)
{
    auto* m = static_cast<ZipMemory*>(stream);
    const qint64 left = m->bytes->size() - m->at;
    // At the end of the bytes the count comes back shorter than asked, down to 0, which is how
    // minizip learns that no more data follows.
    const qint64 n = qBound<qint64>(0, qint64(size), left);
    if (n > 0)
        std::memcpy(buf, m->bytes->constData() + m->at, size_t(n));
    m->at += n;
    return uLong(n);
}

// The archive is only read, so a write reports that no bytes were written.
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
    // The offset is unsigned and 64 bits wide. Comparing it with the size first keeps the cast and
    // the addition below from overflowing; a non-zero result tells minizip that the seek failed.
    if (offset > ZPOS64_T(m->bytes->size()))
        return -1;
    const qint64 to = base + qint64(offset);
    if (to < 0 || to > m->bytes->size())
        return -1;
    m->at = to;
    return 0;
}

// There is nothing to release here: the position belongs to ZipParts and the bytes to its caller.
int ZCALLBACK zipMemClose(voidpf, voidpf)
{
    return 0;
}

int ZCALLBACK zipMemError(voidpf, voidpf)
{
    return 0;
}

// Holds the archive open for its lifetime and hands out one unpacked part at a time. minizip keeps
// a pointer to m_memory, so an object must not be copied or moved, and the byte array given to the
// constructor must outlive it.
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
        // The name is a placeholder that zipMemOpen ignores. If opening fails, the constructor
        // throws with m_zip still null, so no handle is left to close.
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
        // The 2 asks minizip to ignore letter case in part names, so "xl/SharedStrings.xml" is
        // found as well.
        if (unzLocateFile(m_zip, n.constData(), 2) != UNZ_OK)
            return std::nullopt;
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            sheetRefused(u"压缩包目录损坏"_s);
        // The size stated in the directory allows an early refusal before unpacking, but it is
        // only a claim, so the loop below counts the real bytes against the same limit.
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
        // minizip compares the checksum on closing, and only once the part has been read to its
        // end, so this result has to be tested before the bytes are returned.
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
    // atEnd is also true after a parse error, so false here does not tell a finished part from a
    // broken one. Callers run refuseXmlError after their loop to make the difference.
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
        // Stops at the first sheet element that has an id, so the date system is taken only from a
        // workbookPr placed before it. Without one, date1904 keeps the value the caller gave it.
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
    // Without a relation to follow, the usual name of the first sheet is tried. readXlsx refuses
    // the file if that part does not exist either.
    if (relation.isEmpty() || !rels)
        return fallback;
    QXmlStreamReader x(*rels);
    while (!x.atEnd()) {
        if (!sheetNextStart(x) || x.name() != u"Relationship")
            continue;
        if (x.attributes().value(u"Id"_s) != relation)
            continue;
        QString target = x.attributes().value(u"Target"_s).toString();
        // A target with a leading slash counts from the archive's root, any other from the xl
        // folder. Both "/xl/worksheets/sheet2.xml" and "worksheets/sheet2.xml" give
        // "xl/worksheets/sheet2.xml", without the slash because part names in the archive have
        // none.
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
    // The reader must stand on the item's start element. Its name is kept so that one function
    // serves both <si> and <is>, and it returns with the reader on the matching end element.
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
    // A workbook without shared texts may lack this part. That is no error here; a cell that still
    // refers to a shared string is refused later, when its index meets the empty list.
    if (!part)
        return out;
    QXmlStreamReader x(*part);
    while (!x.atEnd()) {
        if (sheetNextStart(x) && x.name() == u"si") {
            if (out.size() >= kMaxRows)
                sheetRefused(u"共享字符串过多"_s);
            // Cells refer to these texts by position, so an empty item must also take its place in
            // the list.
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
    // The colour in "[Red]0.00" contains a d and would make the format a date if brackets were
    // kept. What remains is "0.00", which has no date letter.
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
    // The letter m can mean month or minute. It counts as a month only when no h or s is present:
    // "mmm" is a date, "h:mm" is not, and its cells stay plain numbers.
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
    // These format ids are taken as dates without a code in the file. A numFmt element for the
    // same id overrides the entry either way, which is why the loop also removes ids.
    QSet<int> dateFormats{14, 15, 16, 17, 22, 27, 30, 36, 45, 46, 47, 50, 57};
    QXmlStreamReader x(*part);
    // xf elements also occur in other lists of the styles part, but a cell's s counts only those
    // within cellXfs. Counting the others would shift every index.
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
            // The format is looked up at once, so the numFmt elements have to come before cellXfs
            // in the part.
            if (dateFormats.contains(x.attributes().value(u"numFmtId"_s).toInt()))
                out.insert(index);
            ++index;
        }
    }
    refuseXmlError(x, u"styles.xml"_s);
    return out;
}

} // namespace

// The reverse of the letter sum in cellReference. As there is no zero digit, 1 is subtracted
// before each division: 28 gives 27 % 26 = 1, a B, then 27 / 26 = 1, an A, so "AB". Zero or a
// negative column gives an empty text.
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
            // The row number is optional in the format; a row without one follows the row before
            // it.
            row = ok ? n : row + 1;
            if (row < 1 || row > kMaxRows)
                sheetRefused(u"行号超出范围"_s);
            column = 0;
            continue;
        }
        if (x.name() != u"c")
            continue;
        const QXmlStreamAttributes a = x.attributes();
        // A cell without a reference follows the previous cell in the current row. When there is a
        // reference, it decides both column and row, even against the enclosing row element.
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
                // Only the stored value and the inline text are used. Other children, such as the
                // formula, are skipped whole so their contents cannot be mistaken for the cell's
                // value.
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
        // The type decides what the value means: for s an index into the shared strings, for str,
        // e and b a text kept as it stands. With any other type a number is formatted by its
        // style, and a value that is no number is kept unchanged.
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

// The 97-2003 workbook is read here, record by record, rather than by a library: a damaged
// or hostile file must end in ESheetError, never in a read outside the file. Every length
// and index the file states is checked against what it holds.

quint16 xlsU16(const QByteArray& b, qsizetype at)
{
    // The single bounds check behind the wider readers as well, since xlsU32 and xlsDouble are
    // built from it. Bytes are combined low byte first by shifting, so the result does not depend
    // on the machine's byte order.
    if (at < 0 || at + 2 > b.size())
        sheetRefused(u"记录过短"_s);
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

quint32 xlsU32(const QByteArray& b, qsizetype at)
{
    return quint32(xlsU16(b, at)) | quint32(xlsU16(b, at + 2)) << 16;
}

double xlsDouble(const QByteArray& b, qsizetype at)
{
    const quint64 bits = quint64(xlsU32(b, at)) | quint64(xlsU32(b, at + 4)) << 32;
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// The compound file's "Workbook" stream: the sector allocation table, the directory, then
// the stream through its chain (the small-block store for a stream under the cut-off).
QByteArray xlsWorkbookStream(const QByteArray& file)
{
    constexpr quint32 kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF;
    if (file.size() < 512)
        sheetRefused(u"文件头不完整"_s);
    const int shift = xlsU16(file, 0x1E);
    const int miniShift = xlsU16(file, 0x20);
    if ((shift != 9 && shift != 12) || miniShift != 6)
        sheetRefused(u"扇区大小无效"_s);
    const qsizetype sector = qsizetype(1) << shift;
    // The header takes up the first sector and a partial last one counts as whole. A file of 1300
    // bytes with 512-byte sectors has 1299 / 512 = 2 data sectors.
    const qsizetype sectors = (file.size() - sector + sector - 1) / sector;
    if (sectors <= 0)
        sheetRefused(u"没有数据扇区"_s);
    const auto sectorAt = [&](quint32 n) -> QByteArray {
        if (n >= quint32(sectors))
            sheetRefused(u"扇区编号超出文件"_s);
        // Sector 0 begins after the header, hence the 1: with 512-byte sectors, sector 3 starts at
        // byte 2048. A cut-off last sector is padded with zeros so that each block has full length
        // and offsets in joined chains stay right.
        return file.mid((qsizetype(n) + 1) * sector, sector).leftJustified(sector, '\0');
    };
    // The allocation table's sectors: 109 named in the header, the rest in a chain.
    QList<quint32> fatSectors;
    const quint32 fatCount = xlsU32(file, 0x2C);
    if (fatCount > quint32(sectors))
        sheetRefused(u"分配表过大"_s);
    for (int i = 0; i < 109 && quint32(fatSectors.size()) < fatCount; ++i)
        fatSectors << xlsU32(file, 0x4C + i * 4);
    quint32 difat = xlsU32(file, 0x44);
    for (qsizetype hops = 0; quint32(fatSectors.size()) < fatCount; ++hops) {
        if (difat == kEnd || difat == kFree || hops > sectors)
            sheetRefused(u"分配表链断开"_s);
        const QByteArray d = sectorAt(difat);
        // Each chained sector holds sector numbers except in its last four bytes, which name the
        // next such sector. With 512 bytes that makes 127 numbers and one link.
        for (qsizetype i = 0; i + 4 < sector && quint32(fatSectors.size()) < fatCount; i += 4)
            fatSectors << xlsU32(d, i);
        difat = xlsU32(d, sector - 4);
    }
    QByteArray fat;
    for (quint32 f : fatSectors)
        fat += sectorAt(f);
    // The table gives, for each sector, the number of the one after it. Its own sectors were
    // joined in order, so the entry for sector n lies at byte n * 4.
    const auto next = [&](quint32 n) -> quint32 {
        if (qsizetype(n) * 4 + 4 > fat.size())
            sheetRefused(u"分配表不完整"_s);
        return xlsU32(fat, qsizetype(n) * 4);
    };
    // A chain's bytes; a loop or a chain longer than the file is damage.
    const auto chain = [&](quint32 start, qsizetype limit) {
        QByteArray out;
        qsizetype hops = 0;
        for (quint32 n = start; n != kEnd; n = next(n)) {
            // No sound chain has more links than the file has sectors, so the hop count ends a
            // loop. The limit stops a chain that runs well beyond the length the caller expects.
            if (++hops > sectors || out.size() >= limit + sector)
                sheetRefused(u"扇区链无效"_s);
            out += sectorAt(n);
        }
        return out;
    };
    const QByteArray dir = chain(xlsU32(file, 0x30), sectors * sector);
    qsizetype workbook = -1;
    for (qsizetype e = 0; e + 128 <= dir.size(); e += 128) {
        const int nameBytes = xlsU16(dir, e + 64);
        // Only entries of type 2, the streams, are considered. The name length is in bytes and
        // includes the closing zero, so "Workbook" states 18 and yields 18 / 2 - 1 = 8 characters;
        // the bound of 64 keeps the name inside its field.
        if (dir[e + 66] != char(2) || nameBytes < 2 || nameBytes > 64)
            continue;
        const QString name = QString::fromUtf16(
            reinterpret_cast<const char16_t*>(dir.constData() + e), nameBytes / 2 - 1);
        if (name.compare(u"Workbook"_s, Qt::CaseInsensitive) == 0 ||
            name.compare(u"Book"_s, Qt::CaseInsensitive) == 0) {
            workbook = e;
            break;
        }
    }
    if (workbook < 0 || dir.size() < 128)
        sheetRefused(u"没有 Workbook 数据流"_s);
    const quint32 start = xlsU32(dir, workbook + 116);
    const qsizetype size = qsizetype(xlsU32(dir, workbook + 120));
    if (size > file.size())
        sheetRefused(u"数据流长度超出文件"_s);
    // Short streams are not kept in whole sectors, so the same start number means a sector here
    // and a 64-byte block below. The chain's last sector is filled up, and left cuts it to the
    // stated length.
    if (quint32(size) >= xlsU32(file, 0x38))
        return chain(start, size).left(size);
    // The small-block store: its blocks lie in the root entry's stream, chained by their
    // own table.
    const QByteArray miniStream = chain(xlsU32(dir, 116), file.size());
    const QByteArray miniFat = chain(xlsU32(file, 0x3C), file.size());
    QByteArray out;
    qsizetype hops = 0;
    // Stops once enough bytes are collected, without needing the end mark. A chain that ends early
    // leaves too few, which the check after the loop catches.
    for (quint32 n = start; n != kEnd && out.size() < size;) {
        if (++hops > miniStream.size() / 64 + 1 || qsizetype(n) * 64 + 64 > miniStream.size())
            sheetRefused(u"小块链无效"_s);
        out += miniStream.mid(qsizetype(n) * 64, 64);
        if (qsizetype(n) * 4 + 4 > miniFat.size())
            sheetRefused(u"小块分配表不完整"_s);
        n = xlsU32(miniFat, qsizetype(n) * 4);
    }
    if (out.size() < size)
        sheetRefused(u"数据流不完整"_s);
    return out.left(size);
}

struct XlsRecord
{
    int type = 0;
    QByteArray body;
    qsizetype at = 0; // the record's offset in the stream
};

// The records from aAt to the next EOF (or the stream's end).
QList<XlsRecord> xlsRecords(const QByteArray& stream, qsizetype aAt)
{
    QList<XlsRecord> out;
    qsizetype at = aAt;
    // A record is a type and a length of two bytes each, then the body. The EOF record is included
    // in the list, and fewer than four bytes left over at the end are ignored.
    while (at + 4 <= stream.size()) {
        const int type = xlsU16(stream, at);
        const int length = xlsU16(stream, at + 2);
        if (at + 4 + length > stream.size())
            sheetRefused(u"记录超出数据流"_s);
        out.append({type, stream.mid(at + 4, length), at});
        at += 4 + length;
        if (type == 0x000A)
            break;
    }
    return out;
}

// A text of the workbook: a count of characters, a flag byte, the characters one byte each
// or two, then the rich-text runs and the extended data it announces. A text may run on
// into CONTINUE records, each starting with a new flag byte for the characters.
class XlsTextReader
{
public:
    explicit XlsTextReader(QList<QByteArray> aParts) : m_parts(std::move(aParts)) {}

    // Moves on to the next part that still has bytes, so a read can cross a record boundary, or an
    // empty record, unnoticed. It changes the position and is not a mere query.
    bool atEnd()
    {
        while (m_part < m_parts.size() && m_at >= m_parts[m_part].size()) {
            ++m_part;
            m_at = 0;
        }
        return m_part >= m_parts.size();
    }
    quint8 byte()
    {
        if (atEnd())
            sheetRefused(u"文字超出记录"_s);
        return quint8(m_parts[m_part][m_at++]);
    }
    quint32 number(int aBytes)
    {
        quint32 v = 0;
        for (int i = 0; i < aBytes; ++i)
            v |= quint32(byte()) << (8 * i);
        return v;
    }
    void skip(qsizetype aBytes)
    {
        for (qsizetype i = 0; i < aBytes; ++i)
            byte();
    }
    // aCountBytes: 1 for the sheet names, 2 elsewhere.
    QString text(int aCountBytes)
    {
        const quint32 count = number(aCountBytes);
        const quint8 flags = byte();
        const quint32 runs = flags & 0x08 ? number(2) : 0;
        const quint32 extended = flags & 0x04 ? number(4) : 0;
        bool wide = flags & 0x01;
        QString out;
        out.reserve(int(qMin<quint32>(count, 32767)));
        for (quint32 i = 0; i < count; ++i) {
            // This must be tested before byte() or number() is called, because they would cross
            // into the next record silently and take its flag byte for a character. The width may
            // change there, so one text can begin with single bytes and go on with two-byte
            // characters.
            if (m_part < m_parts.size() && m_at >= m_parts[m_part].size()) {
                // The characters go on in the next record, under its own flag.
                ++m_part;
                m_at = 0;
                if (m_part >= m_parts.size())
                    sheetRefused(u"文字超出记录"_s);
                wide = byte() & 0x01;
            }
            out += QChar(char16_t(wide ? number(2) : byte()));
        }
        // The formatting runs and extended data come after the characters and have no flag byte in
        // a continued record, so plain skipping is enough. It must be done even though they are
        // unused, or the next shared text would start at the wrong place.
        skip(qsizetype(runs) * 4);
        skip(qsizetype(extended));
        return out;
    }

private:
    QList<QByteArray> m_parts;
    qsizetype m_part = 0;
    qsizetype m_at = 0;
};

QString xlsText(const QByteArray& body, qsizetype at, int countBytes)
{
    XlsTextReader r({body.mid(at)});
    return r.text(countBytes);
}

// An RK number: a whole number or the top of a double, perhaps divided by 100.
double xlsRk(quint32 rk)
{
    double v = 0;
    if (rk & 0x2) {
        // The shift is done on a signed value to keep negative numbers negative. 0xC0E7 has both
        // low bits set: shifted it is 12345, and divided by 100 it is 123.45.
        v = double(qint32(rk) >> 2);
    } else {
        // The two low bits are flags, not part of the number, so they are cleared before the rest
        // becomes the upper half of a double: 0x3FF00000 gives 1.
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return rk & 0x1 ? v / 100 : v;
}

SheetCells readXls(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ESheetError(u"无法打开文件 "_s + path + u": "_s + f.errorString());
    if (f.size() > kMaxPartBytes)
        sheetRefused(u"文件过大"_s);
    const QByteArray stream = xlsWorkbookStream(f.readAll());

    // The globals: the sheets, the shared texts, the number formats and cell formats.
    const QList<XlsRecord> globals = xlsRecords(stream, 0);
    // The stream must open with a BOF record of version 0x0600; the record layouts read below rely
    // on it.
    if (globals.isEmpty() || globals.first().type != 0x0809 ||
        xlsU16(globals.first().body, 0) != 0x0600)
        sheetRefused(u"不是 Excel 97-2003 工作簿"_s);
    bool date1904 = false;
    qint64 firstSheet = -1;
    QStringList strings;
    QSet<int> dateFormats{14, 15, 16, 17, 22, 27, 30, 36, 45, 46, 47, 50, 57};
    QList<int> cellFormats;
    for (qsizetype i = 1; i < globals.size(); ++i) {
        const XlsRecord& r = globals[i];
        switch (r.type) {
        case 0x0022: // DATEMODE
            date1904 = xlsU16(r.body, 0) == 1;
            break;
        case 0x0085: // BOUNDSHEET: the first worksheet listed
            if (firstSheet < 0 && r.body.size() >= 6 && quint8(r.body[5]) == 0)
                firstSheet = xlsU32(r.body, 0);
            break;
        case 0x041E: { // FORMAT
            const int id = xlsU16(r.body, 0);
            if (isDateFormatCode(xlsText(r.body, 2, 2)))
                dateFormats.insert(id);
            else
                dateFormats.remove(id);
            break;
        }
        case 0x00E0: // XF
            cellFormats << xlsU16(r.body, 2);
            break;
        case 0x00FC: { // SST and its CONTINUE records
            // The first 8 bytes hold two counts, of which the second is the number of distinct
            // texts. The CONTINUE records are gathered here because a text may be split between
            // them, and advancing i keeps the main loop from visiting them again; r still refers
            // to the SST record.
            QList<QByteArray> parts{r.body.mid(8)};
            while (i + 1 < globals.size() && globals[i + 1].type == 0x003C)
                parts << globals[++i].body;
            const quint32 unique = xlsU32(r.body, 4);
            XlsTextReader texts(parts);
            for (quint32 n = 0; n < unique && !texts.atEnd(); ++n) {
                strings << texts.text(2);
                if (strings.size() > kMaxCells)
                    sheetRefused(u"共享字符串过多"_s);
            }
            break;
        }
        default:
            break;
        }
    }
    if (firstSheet < 0 || firstSheet >= stream.size())
        sheetRefused(u"工作簿中没有工作表"_s);
    const auto isDate = [&](int xf) {
        // The lookup is made when a cell is shown, after all the globals are read, so FORMAT and
        // XF records may come in either order. An unknown format index counts as a plain number.
        return xf >= 0 && xf < cellFormats.size() && dateFormats.contains(cellFormats[xf]);
    };
    const auto shownNumber = [&](double v, int xf) {
        return isDate(xf) ? serialDateText(v, date1904) : numberText(v);
    };

    // The first sheet's cells, row and column from 0 in the file.
    SheetCells out;
    const auto put = [&out](quint32 row, quint32 column, const QString& text) {
        // The comparison is made on the unsigned values, before the conversion to int and the step
        // from counting at 0 to counting at 1.
        if (row >= quint32(kMaxRows) || column >= quint32(kMaxColumns))
            sheetRefused(u"单元格超出工作表的范围"_s);
        out.set(int(column) + 1, int(row) + 1, text);
    };
    const QList<XlsRecord> cells = xlsRecords(stream, qsizetype(firstSheet));
    if (cells.isEmpty() || cells.first().type != 0x0809)
        sheetRefused(u"工作表的起点无效"_s);
    for (qsizetype i = 1; i < cells.size(); ++i) {
        const QByteArray& b = cells[i].body;
        switch (cells[i].type) {
        case 0x00FD: { // LABELSST
            const quint32 n = xlsU32(b, 6);
            if (n >= quint32(strings.size()))
                sheetRefused(u"共享字符串编号无效"_s);
            put(xlsU16(b, 0), xlsU16(b, 2), strings.at(qsizetype(n)));
            break;
        }
        case 0x0204: // LABEL
            put(xlsU16(b, 0), xlsU16(b, 2), xlsText(b, 6, 2));
            break;
        case 0x0203: // NUMBER
            put(xlsU16(b, 0), xlsU16(b, 2), shownNumber(xlsDouble(b, 6), xlsU16(b, 4)));
            break;
        case 0x027E: // RK
            put(xlsU16(b, 0), xlsU16(b, 2), shownNumber(xlsRk(xlsU32(b, 6)), xlsU16(b, 4)));
            break;
        case 0x00BD: { // MULRK: a run of RK cells in one row
            const quint16 row = xlsU16(b, 0);
            const quint16 first = xlsU16(b, 2);
            // Each cell takes 6 bytes, a format index and an RK number, and the body ends with 2
            // bytes for the last column. Three cells make 4 + 18 + 2 = 24 bytes, so at takes the
            // values 4, 10 and 16 and the trailing 2 bytes are not read as a cell.
            for (qsizetype at = 4, c = first; at + 6 + 2 <= b.size(); at += 6, ++c)
                put(row, quint32(c), shownNumber(xlsRk(xlsU32(b, at + 2)), xlsU16(b, at)));
            break;
        }
        case 0x0205: { // BOOLERR
            // The bytes are indexed directly below, without the check that xlsU16 brings, so the
            // length is tested first.
            if (b.size() < 8)
                sheetRefused(u"记录过短"_s);
            // A non-zero byte 7 marks an error value rather than a truth value; such a cell is
            // left unset and reads as empty.
            if (b[7] == 0)
                put(xlsU16(b, 0), xlsU16(b, 2), quint8(b[6]) ? u"1"_s : u"0"_s);
            break;
        }
        case 0x0006: { // FORMULA: its last result
            const quint16 row = xlsU16(b, 0), column = xlsU16(b, 2);
            // The result occupies bytes 6 to 13. Two final bytes of 0xFFFF cannot belong to an
            // ordinary number, so they mark another kind of result, named in byte 6. This read
            // also proves that the body has at least 14 bytes, which covers the direct indexing of
            // bytes 6 and 8.
            if (xlsU16(b, 12) != 0xFFFF) {
                put(row, column, shownNumber(xlsDouble(b, 6), xlsU16(b, 4)));
                break;
            }
            const quint8 kind = quint8(b[6]);
            if (kind == 0) { // a text, in the STRING record after it
                // The text record is consumed together with the formula, since it holds no
                // position of its own.
                if (i + 1 < cells.size() && cells[i + 1].type == 0x0207)
                    put(row, column, xlsText(cells[++i].body, 0, 2));
            } else if (kind == 1) {
                put(row, column, quint8(b[8]) ? u"1"_s : u"0"_s);
            }
            break;
        }
        default:
            break;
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
    // peek leaves the read position at the start, so readAll below still returns the whole file,
    // signature included.
    const QByteArray head = f.peek(8);
    static const char ole2[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (head.size() == 8 && std::memcmp(head.constData(), ole2, 8) == 0) {
        // readXls opens the path again by itself, so this handle is closed first.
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
