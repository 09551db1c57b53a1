/*
 * Reads and writes settings kept as key=value lines under section headers in a GBK text file.
 * Nothing is cached: a read loads and parses the whole file again, then looks the key up in the
 * parsed lines. A change runs under a process-wide lock that covers loading, editing the lines and
 * replacing the file as a whole. Lines that are not edited keep their bytes, so comments, blank
 * lines and odd spacing survive a write. WriteString first refuses text that would break the line
 * structure or that GBK cannot hold.
 */
#include "IniFile.h"

#include "Gbk.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Other covers blank lines, comments and text without a key; they are kept only so that a rewrite
// puts them back.
enum class LineKind
{
    Other,
    Section,
    Key
};

// Only bytes and eol reach the disk. Kind, name and value are derived from bytes by parse, which
// must run again whenever bytes changes.
struct Line
{
    QByteArray bytes; // as on disk, without the line end
    QByteArray eol;
    LineKind kind = LineKind::Other;
    QString name; // section or key name
    QString value;
};

// Sets kind, name and value from bytes. The first "=" splits the line, so " Host = a=b " gives the
// name "Host" and the value "a=b".
void parse(Line& line)
{
    const QString text = Gbk::decode(line.bytes).trimmed();
    line.kind = LineKind::Other;
    line.name.clear();
    line.value.clear();
    if (text.isEmpty() || text.startsWith(u';'))
        return;
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        line.kind = LineKind::Section;
        // A header without "]" still opens a section, and text after the "]" is ignored: "[Main]
        // x" has close at 5 and yields the four characters "Main".
        line.name = (close < 0 ? text.mid(1) : text.mid(1, close - 1)).trimmed();
        return;
    }
    const qsizetype eq = text.indexOf(u'=');
    if (eq <= 0)
        return;
    line.name = text.left(eq).trimmed();
    if (line.name.isEmpty())
        return;
    line.kind = LineKind::Key;
    line.value = text.mid(eq + 1).trimmed();
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The file as lines. A file that does not exist is an empty document.
class Document
{
public:
    // False when the file exists but cannot be read.
    bool load(const QString& fileName)
    {
        m_lines.clear();
        QFile file(fileName);
        if (!file.exists())
            return true;
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray all = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return false;
        qsizetype start = 0;
        while (start < all.size()) {
            qsizetype end = all.indexOf('\n', start);
            Line line;
            if (end < 0) {
                line.bytes = all.mid(start);
                end = all.size();
            } else {
                line.bytes = all.mid(start, end - start);
                line.eol = "\n";
            }
            // The CR moves into eol so that values never carry it and bytes() can reproduce the
            // line exactly. A file ending in a lone CR gives a last line whose eol is just that
            // CR.
            if (line.bytes.endsWith('\r')) {
                line.bytes.chop(1);
                line.eol.prepend('\r');
            }
            parse(line);
            m_lines.push_back(std::move(line));
            // For a last line without a line feed, end is the file size, so this steps past it and
            // ends the loop.
            start = end + 1;
        }
        return true;
    }

    QByteArray bytes() const
    {
        QByteArray out;
        for (const Line& line : m_lines)
            out += line.bytes + line.eol;
        return out;
    }

    // Calls f(index) for every key line of the section (all its occurrences).
    template <typename F> void forEachKey(const QString& section, F&& f) const
    {
        // Keys above the first header belong to no section and are never visited.
        bool inSection = false;
        for (size_t i = 0; i < m_lines.size(); ++i) {
            const Line& line = m_lines[i];
            if (line.kind == LineKind::Section)
                inSection = sameName(line.name, section);
            else if (inSection && line.kind == LineKind::Key)
                f(i);
        }
    }

    const Line* findKey(const QString& section, const QString& key) const
    {
        // The first match in file order wins, even when the section or the key is repeated. The
        // pointer leads into m_lines, so it holds only while this document lives and its lines are
        // not changed.
        const Line* found = nullptr;
        forEachKey(section, [&](size_t i) {
            if (!found && sameName(m_lines[i].name, key))
                found = &m_lines[i];
        });
        return found;
    }

    // Names come in file order; a repeated key is listed once, in its first spelling.
    QStringList keys(const QString& section) const
    {
        QStringList names;
        forEachKey(section, [&](size_t i) {
            if (!names.contains(m_lines[i].name, Qt::CaseInsensitive))
                names.append(m_lines[i].name);
        });
        return names;
    }

    QStringList sections() const
    {
        QStringList names;
        for (const Line& line : m_lines)
            if (line.kind == LineKind::Section && !names.contains(line.name, Qt::CaseInsensitive))
                names.append(line.name);
        return names;
    }

    void set(const QString& section, const QString& key, const QString& value)
    {
        // The whole line is rebuilt, so an existing key takes the caller's spelling and loses any
        // spacing around "=".
        const QByteArray bytes = Gbk::encode(QString(key % u'=' % value));
        // An existing key keeps its place (the first one, which is the one read);
        // a new key goes after the last key of the section's first occurrence.
        size_t insertAt = 0;
        bool seenSection = false;
        bool inSection = false;
        bool inFirst = false;
        for (size_t i = 0; i < m_lines.size(); ++i) {
            Line& line = m_lines[i];
            if (line.kind == LineKind::Section) {
                inSection = sameName(line.name, section);
                inFirst = inSection && !seenSection;
                if (inFirst) {
                    seenSection = true;
                    // Starting at the header puts the first key of an empty section directly below
                    // it.
                    insertAt = i;
                }
                continue;
            }
            if (!inSection || line.kind != LineKind::Key)
                continue;
            if (sameName(line.name, key)) {
                // The line's eol stays as it was; parsing again brings name and value into step
                // with the new bytes.
                line.bytes = bytes;
                parse(line);
                return;
            }
            // With the lines "[A]", "x=1", a blank and "[B]", a new key for A leaves insertAt at 1
            // and goes in at 2, ahead of the blank line. Later occurrences of the section are
            // still searched for the key but never move this position.
            if (inFirst)
                insertAt = i;
        }
        if (seenSection) {
            insertLine(insertAt + 1, bytes);
            return;
        }
        // The header must go in first; the size is read again for the key, which therefore lands
        // below it.
        insertLine(m_lines.size(), Gbk::encode(QString(u'[' % section % u']')));
        insertLine(m_lines.size(), bytes);
    }

    bool removeKey(const QString& section, const QString& key)
    {
        // Every duplicate goes, not just the first; otherwise the next one would become the value
        // that is read.
        std::vector<size_t> doomed;
        forEachKey(section, [&](size_t i) {
            if (sameName(m_lines[i].name, key))
                doomed.push_back(i);
        });
        // Erasing from the back keeps the remaining, smaller indexes valid.
        for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
            m_lines.erase(m_lines.begin() + qsizetype(*it));
        return !doomed.empty();
    }

    bool removeSection(const QString& section)
    {
        bool removed = false;
        bool inSection = false;
        std::vector<Line> kept;
        kept.reserve(m_lines.size());
        for (Line& line : m_lines) {
            if (line.kind == LineKind::Section)
                inSection = sameName(line.name, section);
            // Everything up to the next header goes with the section, comments and blank lines
            // included, in each of its occurrences.
            if (inSection) {
                removed = true;
                continue;
            }
            kept.push_back(std::move(line));
        }
        // Needed even when nothing was removed, because the loop has moved the kept lines out of
        // m_lines.
        m_lines = std::move(kept);
        return removed;
    }

private:
    // New lines take the file's own line end; new files get the stations' CR LF.
    QByteArray lineEnd() const
    {
        for (const Line& line : m_lines)
            if (line.eol.endsWith('\n'))
                return line.eol;
        return QByteArrayLiteral("\r\n");
    }

    void insertLine(size_t at, const QByteArray& bytes)
    {
        Line line;
        line.bytes = bytes;
        line.eol = lineEnd();
        parse(line);
        // The line before must end in a line feed, or the new one would be
        // read back as part of it (a last line without an end, or one that
        // ends in a lone CR).
        if (at > 0 && !m_lines[at - 1].eol.endsWith('\n'))
            m_lines[at - 1].eol = line.eol;
        m_lines.insert(m_lines.begin() + qsizetype(at), std::move(line));
    }

    std::vector<Line> m_lines;
};

// One read-modify-write at a time in this process, so that two writers never
// lose each other's key.
QMutex& writeLock()
{
    static QMutex lock;
    return lock;
}

[[noreturn]] void raiseWriteError(const QString& fileName)
{
    throw EIniFileException(u"Unable to write to %1"_s.arg(fileName));
}

bool hasLineBreak(const QString& text)
{
    // A NUL is refused together with the line ends.
    return text.contains(u'\n') || text.contains(u'\r') || text.contains(QChar(0));
}

// Text GBK cannot hold would be stored as "?" and never read back.
bool fitsCodePage(const QString& text)
{
    // A real "?" decodes to itself and passes, while a character replaced by "?" no longer equals
    // the original.
    return Gbk::decode(Gbk::encode(text)) == text;
}

// What would not read back as written (or would add lines of its own) is
// refused rather than written: a setting is never stored altered.
void checkWritable(const QString& fileName, const QString& section, const QString* key,
                   const QString* value)
{
    // A "]" would end the name early: "a]b" would read back as "a".
    if (hasLineBreak(section) || section.contains(u']') || section.trimmed().isEmpty() ||
        !fitsCodePage(section))
        raiseWriteError(fileName);
    if (key) {
        const QString name = key->trimmed();
        // Each of these would change how the line parses: the key "a=b" with the value "1" would
        // read back as the key "a" with "b=1", a leading ";" would make a comment and a leading
        // "[" a header.
        if (hasLineBreak(*key) || key->contains(u'=') || name.isEmpty() || name.startsWith(u';') ||
            name.startsWith(u'[') || !fitsCodePage(*key))
            raiseWriteError(fileName);
    }
    if (value &&
        (hasLineBreak(*value) || value->size() > TIniFile::MaxValueLength || !fitsCodePage(*value)))
        raiseWriteError(fileName);
}

void save(const QString& fileName, const Document& doc)
{
    const QFileInfo info(fileName);
    // Renaming over a read-only file would succeed on Linux; the profile
    // functions refuse to write it, and so do we. A file without any write
    // permission is read-only for root as well, like the Windows attribute.
    constexpr auto anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (info.exists() && (!info.isWritable() || !(info.permissions() & anyWrite)))
        raiseWriteError(fileName);
    // QSaveFile writes to a temporary file that replaces the real one only in commit(), so a
    // failed write leaves the old settings whole.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        raiseWriteError(fileName);
    const QByteArray bytes = doc.bytes();
    if (file.write(bytes) != bytes.size() || !file.commit())
        raiseWriteError(fileName);
}

// The change callback returns whether it altered the document; on false nothing is written. The
// lock spans load and save, but it does not reach other processes.
template <typename Change> void modify(const QString& fileName, Change&& change)
{
    QMutexLocker locker(&writeLock());
    Document doc;
    // Unlike a read, a change must not take an unreadable file for an empty one, since saving
    // would then replace all its settings with the one new key.
    if (!doc.load(fileName))
        raiseWriteError(fileName);
    if (change(doc))
        save(fileName, doc);
}

Document loaded(const QString& fileName)
{
    Document doc;
    doc.load(fileName); // an unreadable file reads as an empty one
    return doc;
}

QString stripQuotes(const QString& value)
{
    // The length test keeps a lone quote from counting as its own partner. Only one outer pair is
    // removed.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

QString clip(QString value)
{
    if (value.size() <= TIniFile::MaxValueLength)
        return value;
    qsizetype n = TIniFile::MaxValueLength;
    // Cutting between the halves of a surrogate pair would leave half a character, so the result
    // is then one unit shorter.
    if (value[n - 1].isHighSurrogate())
        --n;
    value.truncate(n);
    return value;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

TIniFile::TIniFile(QString FileName) : m_fileName(std::move(FileName)) {}

QString TIniFile::ReadString(const QString& Section, const QString& Ident,
                             const QString& Default) const
{
    const Document doc = loaded(m_fileName);
    const Line* line = doc.findKey(Section, Ident);
    if (!line)
        return Default;
    // A key that exists with an empty value gives the empty string, not Default. Quotes come off
    // before clipping, because clipping first could cut the closing quote and leave the opening
    // one in place.
    return clip(stripQuotes(line->value));
}

void TIniFile::WriteString(const QString& Section, const QString& Ident, const QString& Value) const
{
    // Checking comes before the lock and the load, so a refused value never touches the file.
    checkWritable(m_fileName, Section, &Ident, &Value);
    modify(m_fileName, [&](Document& doc) {
        doc.set(Section, Ident, Value);
        return true;
    });
}

// Accepts leading spaces or tabs, one sign, an optional "$" or "0x" and then digits to the very
// end. Anything else, a trailing space included, gives nullopt.
std::optional<int> TIniFile::toInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    bool hex = false;
    if (i < text.size() && text[i] == u'$') {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' &&
               (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    // No digits are left, as with an empty text, "-" or "$" alone.
    if (i >= text.size())
        return std::nullopt;
    // Hexadecimal covers the whole 32 bits ("$FFFFFFFF" is -1); decimal must fit.
    const quint64 limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    quint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const int d = hex ? hexDigit(text[i]) : (c >= u'0' && c <= u'9' ? c - u'0' : -1);
        if (d < 0)
            return std::nullopt;
        magnitude = magnitude * (hex ? 16 : 10) + quint64(d);
        // Testing after each digit keeps magnitude within 32 bits before the next multiplication,
        // so the 64-bit sum cannot overflow however long the text is.
        if (magnitude > limit)
            return std::nullopt;
    }
    // Negating as unsigned covers the lowest int, which has no positive counterpart: for
    // "-2147483648" the magnitude 0x80000000 negates to itself and reads as that int.
    const quint32 bits = negative ? 0u - quint32(magnitude) : quint32(magnitude);
    return qint32(bits);
}

int TIniFile::ReadInteger(const QString& Section, const QString& Ident, int Default) const
{
    // A missing key, an empty value and text that is no integer all end in Default, since the
    // empty string does not parse.
    return toInteger(ReadString(Section, Ident, QString())).value_or(Default);
}

void TIniFile::WriteInteger(const QString& Section, const QString& Ident, int Value) const
{
    WriteString(Section, Ident, QString::number(Value));
}

bool TIniFile::ReadBool(const QString& Section, const QString& Ident, bool Default) const
{
    // Any nonzero number is true; words such as "true" do not parse and give Default.
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const QString& Section, const QString& Ident, bool Value) const
{
    WriteString(Section, Ident, Value ? u"1"_s : u"0"_s);
}

void TIniFile::ReadSection(const QString& Section, QStringList& Strings) const
{
    Strings = loaded(m_fileName).keys(Section);
}

QStringList TIniFile::ReadSection(const QString& Section) const
{
    return loaded(m_fileName).keys(Section);
}

void TIniFile::ReadSections(QStringList& Strings) const
{
    Strings = loaded(m_fileName).sections();
}

QStringList TIniFile::ReadSections() const
{
    return loaded(m_fileName).sections();
}

void TIniFile::ReadSectionValues(const QString& Section, QStringList& Strings) const
{
    Strings = ReadSectionValues(Section);
}

QStringList TIniFile::ReadSectionValues(const QString& Section) const
{
    const Document doc = loaded(m_fileName);
    QStringList values;
    // The lookup cannot return null, as each key comes from the same document. A repeated key
    // appears once, with its first value.
    for (const QString& key : doc.keys(Section))
        values.append(key % u'=' % clip(stripQuotes(doc.findKey(Section, key)->value)));
    return values;
}

void TIniFile::EraseSection(const QString& Section) const
{
    // Erasing a section that is not there saves nothing, so a missing file is not created.
    modify(m_fileName, [&](Document& doc) { return doc.removeSection(Section); });
}

void TIniFile::DeleteKey(const QString& Section, const QString& Ident) const
{
    modify(m_fileName, [&](Document& doc) { return doc.removeKey(Section, Ident); });
}

bool TIniFile::SectionExists(const QString& Section) const
{
    // A header without keys does not count as an existing section here.
    return !ReadSection(Section).isEmpty();
}

bool TIniFile::ValueExists(const QString& Section, const QString& Ident) const
{
    // A key with an empty value exists, which ReadString with an empty default cannot tell apart.
    return loaded(m_fileName).findKey(Section, Ident) != nullptr;
}
