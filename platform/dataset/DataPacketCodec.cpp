#include "DataPacketCodec.h"

#include "Currency.h"
#include "Exception.h"
#include "FieldValue.h"

#include <QStringEncoder>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;
using namespace dataset;

namespace {

constexpr char kMagic[4] = {'K', 'D', 'P', '\x01'};
// The largest field size and change number either form takes, so that what
// one form reads the other writes and reads back.
constexpr int kMaxFieldSize = 1 << 30;
constexpr int kMaxRowSeq = 1 << 30;

bool isRawDouble(TFieldType t)
{
    return t == ftFloat || t == ftDateTime || t == ftDate || t == ftTime;
}

// Writes into a buffer grown ahead of need, so that a cell costs plain stores and not a
// call that checks the buffer per byte.
class Writer
{
public:
    explicit Writer(qsizetype reserve) { grow(reserve); }

    // Room for n more bytes at the returned pointer; done(end) takes what was written.
    char* room(qsizetype n)
    {
        if (m_end - m_p < n)
            grow(n);
        return m_p;
    }
    void done(char* end) { m_p = end; }

    void byte(quint8 b)
    {
        char* p = room(1);
        *p = char(b);
        done(p + 1);
    }
    static char* putVarint(char* p, quint64 v)
    {
        while (v >= 0x80) {
            *p++ = char((v & 0x7f) | 0x80);
            v >>= 7;
        }
        *p++ = char(v);
        return p;
    }
    void varint(quint64 v) { done(putVarint(room(10), v)); }
    void zigzag(qint64 v) { varint((quint64(v) << 1) ^ quint64(v >> 63)); }
    void raw64(qint64 v)
    {
        char* p = room(8);
        std::memcpy(p, &v, 8);
        done(p + 8);
    }
    void bytes(const QByteArray& b)
    {
        char* p = putVarint(room(10 + b.size()), quint64(b.size()));
        if (!b.isEmpty())
            std::memcpy(p, b.constData(), size_t(b.size()));
        done(p + b.size());
    }
    void string(QStringView s)
    {
        // ASCII, the usual text of codes, numbers and states: a unit is its byte, no
        // encoder needed.
        const qsizetype units = s.size();
        const char16_t* u = s.utf16();
        char16_t any = 0;
        for (qsizetype i = 0; i < units; ++i)
            any |= u[i];
        if (any < 0x80) {
            char* p = putVarint(room(10 + units), quint64(units));
            for (qsizetype i = 0; i < units; ++i)
                p[i] = char(u[i]);
            done(p + units);
            return;
        }
        // At most three bytes a unit; the length is written before the text once known,
        // in the one byte that texts under 128 bytes take, else moved up behind it.
        const qsizetype max = units * 3;
        const int lenBytes = max < 128 ? 1 : 5;
        char* pos = room(lenBytes + max + 10);
        char* start = pos + lenBytes;
        char* end = m_encoder.appendToBuffer(start, s);
        const qsizetype len = end - start;
        char tmp[10];
        const int n = int(putVarint(tmp, quint64(len)) - tmp);
        if (n != lenBytes)
            std::memmove(pos + n, start, size_t(len));
        std::memcpy(pos, tmp, size_t(n));
        done(pos + n + len);
    }
    QByteArray take()
    {
        m_buf.truncate(m_p - m_buf.constData());
        m_p = m_end = nullptr;
        return std::move(m_buf);
    }

private:
    void grow(qsizetype n)
    {
        const qsizetype used = m_p ? m_p - m_buf.constData() : 0;
        m_buf.resize(std::max(used + n + 64, m_buf.size() * 2));
        m_p = m_buf.data() + used;
        m_end = m_buf.data() + m_buf.size();
    }

    QByteArray m_buf;
    char* m_p = nullptr;
    char* m_end = nullptr;
    QStringEncoder m_encoder{QStringEncoder::Utf8};
};

[[noreturn]] void malformed(const QString& why)
{
    throw EConvertError(u"数据包格式错误：%1"_s.arg(why));
}

class Reader
{
public:
    explicit Reader(QByteArrayView b) : m_p(b.data()), m_end(b.data() + b.size()) {}

    bool atEnd() const { return m_p == m_end; }
    quint8 byte()
    {
        need(1);
        return quint8(*m_p++);
    }
    Q_ALWAYS_INLINE quint64 varint()
    {
        // One byte, the usual length of a short text or a small number.
        if (m_p != m_end && !(quint8(*m_p) & 0x80))
            return quint8(*m_p++);
        return longVarint();
    }
    Q_ALWAYS_INLINE quint64 longVarint()
    {
        if (m_end - m_p >= 10) [[likely]] {
            // Far from the end: no bound to check per byte. Up to eight bytes, the numbers
            // of amounts, counts and dates, are taken in one load: the first byte without
            // its top bit ends the number, and the seven-bit groups are packed together.
            quint64 w;
            std::memcpy(&w, m_p, 8);
            const quint64 stops = ~w & 0x8080808080808080ull;
            if (std::endian::native == std::endian::little && stops) {
                const quint64 last = stops & (~stops + 1);
                quint64 x = w & ((last - 1) | last) & 0x7f7f7f7f7f7f7f7full;
                x = ((x & 0x7f007f007f007f00ull) >> 1) | (x & 0x007f007f007f007full);
                x = ((x & 0x3fff00003fff0000ull) >> 2) | (x & 0x00003fff00003fffull);
                x = ((x & 0x0fffffff00000000ull) >> 4) | (x & 0x000000000fffffffull);
                m_p += (std::countr_zero(stops) >> 3) + 1;
                return x;
            }
            // The position is kept in a local, which a byte read cannot alias, until the
            // number is read.
            const char* p = m_p;
            quint64 v = 0;
            for (int shift = 0; shift < 64; shift += 7) {
                const quint8 b = quint8(*p++);
                v |= quint64(b & 0x7f) << shift;
                if (!(b & 0x80)) {
                    m_p = p;
                    return v;
                }
            }
            malformed(u"数值过长"_s);
        }
        return varintNearEnd();
    }
    Q_NEVER_INLINE quint64 varintNearEnd()
    {
        quint64 v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            need(1);
            const quint8 b = quint8(*m_p++);
            v |= quint64(b & 0x7f) << shift;
            if (!(b & 0x80))
                return v;
        }
        malformed(u"数值过长"_s);
    }
    qint64 zigzag()
    {
        const quint64 v = varint();
        return qint64(v >> 1) ^ -qint64(v & 1);
    }
    qint64 raw64()
    {
        need(8);
        qint64 v;
        std::memcpy(&v, m_p, 8);
        m_p += 8;
        return v;
    }
    int count(qint64 limit)
    {
        const quint64 v = varint();
        if (v > quint64(std::min<qint64>(limit, std::numeric_limits<int>::max())))
            malformed(u"计数超出数据长度"_s);
        return int(v);
    }
    QByteArray bytes()
    {
        const qsizetype n = qsizetype(varint());
        need(n);
        QByteArray b(m_p, n);
        m_p += n;
        return b;
    }
    QString string()
    {
        const QByteArrayView b = utf8();
        return QString::fromUtf8(b);
    }
    QByteArrayView utf8()
    {
        const quint64 n = varint();
        need(qsizetype(std::min<quint64>(n, quint64(remaining()) + 1)));
        const QByteArrayView b(m_p, qsizetype(n));
        m_p += n;
        return b;
    }
    // The next n bytes, as they stand.
    const char* take(qsizetype n)
    {
        need(n);
        const char* at = m_p;
        m_p += n;
        return at;
    }
    qsizetype remaining() const { return m_end - m_p; }
    void need(qsizetype n)
    {
        if (n < 0 || m_end - m_p < n)
            malformed(u"数据不完整"_s);
    }

private:
    const char* m_p;
    const char* m_end;
};

// One new text of a chunk: its bytes and how many of the chunk's cells take it.
struct PendingText
{
    QByteArrayView utf8;
    int takers = 1;
};

// The texts one column has read so far, so that the codes, kinds and states a column
// repeats share one string each instead of one allocation per cell (and a scan over them
// stays in cache). A column whose texts hardly repeat (keys, names) stops looking once
// its table is full. The entries point into the packet being read.
//
// A text seen for the first time is not made here: it waits, numbered, until its chunk of
// cells has been read, so that all of a chunk's new texts are made in one block (see
// makeTexts); a repeat of a waiting text takes the same number.
//
// A repeat of a text already made is handed out as a string on the same units without
// touching the shared count, and the count is raised once for all of them when the column
// is done (or the reading stops): the cells of a column of four shop codes then cost no
// atomic operation each. Until then nothing may drop one of those strings, which holds:
// they only go into the column being filled, and this object goes before the table does.
class ColumnTexts
{
    // The first sixteen bytes of a text (zeros past its end) and a hash of them and its size.
    struct Key
    {
        quint64 head[2] = {0, 0};
        quint32 hash = 0;
    };

public:
    explicit ColumnTexts(const char* packetEnd) : m_slots(kSlots), m_packetEnd(packetEnd)
    {
        m_entries.reserve(kEntries);
    }
    ~ColumnTexts() { settle(); }
    ColumnTexts(const ColumnTexts&) = delete;
    ColumnTexts& operator=(const ColumnTexts&) = delete;

    void clear()
    {
        settle();
        for (quint32 i : m_used)
            m_slots[i] = 0;
        m_used.clear();
        m_entries.clear();
        m_waiting.clear();
        m_hits = 0;
        m_off = false;
    }

    // Appends the text's cell to cells: the text itself and -1 when it was made before; else
    // a null string and the number of the waiting text (in pending) the cell takes.
    Q_ALWAYS_INLINE int lookup(QByteArrayView utf8, std::vector<PendingText>& pending,
                               std::vector<QString>& cells)
    {
        const qsizetype size = utf8.size();
        if (m_off || size > kLongest)
            return addPending(utf8, pending, cells);
        const Key key = keyOf(utf8);
        quint32 i = key.hash & (kSlots - 1);
        for (;; i = (i + 1) & (kSlots - 1)) {
            const quint16 at = m_slots[i];
            if (!at)
                return insert(utf8, key, i, pending, cells);
            Entry& e = m_entries[at - 1u];
            if (e.key.hash == key.hash && e.size == size && e.key.head[0] == key.head[0] &&
                e.key.head[1] == key.head[1] &&
                (size <= 16 || sameBytes(e.data + 16, utf8.data() + 16, size - 16))) {
                ++m_hits;
                if (e.pending >= 0) {
                    ++pending[size_t(e.pending)].takers;
                    cells.emplace_back();
                    return e.pending;
                }
                e.lendTo(cells);
                return -1;
            }
        }
    }

    bool off() const { return m_off; }

    // The waiting texts are made: the entries take theirs.
    void resolve(const std::vector<QString>& made)
    {
        for (quint32 i : m_waiting) {
            Entry& e = m_entries[i];
            e.text = made[size_t(e.pending)];
            e.pending = -1;
        }
        m_waiting.clear();
    }

private:
    // A text not seen before in this column, to be kept in slot i of the table.
    Q_NEVER_INLINE int insert(QByteArrayView utf8, const Key& key, quint32 i,
                              std::vector<PendingText>& pending, std::vector<QString>& cells)
    {
        const int p = addPending(utf8, pending, cells);
        if (m_used.size() >= kEntries)
            return p; // full: the texts held are still shared
        Entry& e = m_entries.emplace_back();
        m_slots[i] = quint16(m_entries.size());
        e.data = utf8.data() ? utf8.data() : "";
        e.size = utf8.size();
        e.key = key;
        e.pending = p;
        m_used.push_back(i);
        m_waiting.push_back(quint32(m_entries.size() - 1));
        // Full, and most texts were new: a column of keys or names, not worth a look-up.
        if (m_used.size() >= kEntries && m_hits < m_used.size())
            m_off = true;
        return p;
    }


    Q_ALWAYS_INLINE Key keyOf(QByteArrayView utf8) const
    {
        Key k;
        const qsizetype n = utf8.size();
        const char* d = utf8.data();
        if (n > 0 && m_packetEnd - d >= 16) {
            // Two plain loads and a mask, the packet going on for at least sixteen bytes.
            std::memcpy(k.head, d, 16);
            if (n < 16) {
                if (n < 8) {
                    k.head[0] &= (quint64(1) << (8 * n)) - 1;
                    k.head[1] = 0;
                } else if (n > 8) {
                    k.head[1] &= (quint64(1) << (8 * (n - 8))) - 1;
                } else {
                    k.head[1] = 0;
                }
            }
        } else if (n > 0) {
            std::memcpy(k.head, d, size_t(std::min<qsizetype>(n, 16)));
        }
        // Every byte of the head reaches the low bits the table is indexed by.
        quint64 h = (k.head[0] * 0x9E3779B97F4A7C15ull) ^ ((k.head[1] + quint64(n)) * 0xC2B2AE3D27D4EB4Full);
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        k.hash = quint32(h >> 32);
        return k;
    }
    static int addPending(QByteArrayView utf8, std::vector<PendingText>& pending,
                          std::vector<QString>& cells)
    {
        cells.emplace_back();
        pending.push_back({utf8});
        return int(pending.size() - 1);
    }
    static bool sameBytes(const char* a, const char* b, qsizetype n)
    {
        return std::memcmp(a, b, size_t(n)) == 0;
    }

    struct Entry
    {
        const char* data = nullptr;
        qsizetype size = 0;
        Key key;
        int pending = -1;
        int lent = 0; // strings handed out on text's units, not yet counted
        QString text;

        // Appends a cell of a string on text's units.
        Q_ALWAYS_INLINE void lendTo(std::vector<QString>& cells)
        {
            QString::DataPointer& d = text.data_ptr();
            if (d.d_ptr())
                ++lent;
            cells.emplace_back(QString::DataPointer(d.d_ptr(), d.data(), d.size));
        }
    };
    // The strings lent so far are counted, with one change of each shared count.
    void settle()
    {
        for (Entry& e : m_entries) {
            if (e.lent > 0) {
                e.text.data_ptr().d_ptr()->ref_.fetchAndAddRelaxed(e.lent);
                e.lent = 0;
            }
        }
    }

    static constexpr quint32 kSlots = 4096;
    static constexpr size_t kEntries = 1024; // at most a quarter full: short probes
    static constexpr qsizetype kLongest = 64;
    // The hash table holds entry numbers (one more, 0 for none): small enough to stay in
    // cache, and the entries of a column of few texts are a few lines of memory.
    std::vector<quint16> m_slots;
    std::vector<Entry> m_entries;
    std::vector<quint32> m_used;
    std::vector<quint32> m_waiting;
    const char* m_packetEnd;
    size_t m_hits = 0;
    bool m_off = false;
};

// Decodes UTF-8 made of one- to three-byte characters into out (room for utf8.size()
// units); returns the units written, or -1 for anything else: a four-byte character, a byte
// order mark, a malformed or overlong sequence, a surrogate. Those texts go to
// QString::fromUtf8, which reads them as it always has.
qsizetype widenUtf8(QByteArrayView utf8, char16_t* out)
{
    const auto* s = reinterpret_cast<const quint8*>(utf8.data());
    const quint8* const end = s + utf8.size();
    char16_t* o = out;
    while (s < end) {
        // Eight ASCII bytes at a time, the usual text of codes and numbers.
        if (end - s >= 8) {
            quint64 word;
            std::memcpy(&word, s, 8);
            if (!(word & 0x8080808080808080ull)) {
                for (int k = 0; k < 8; ++k)
                    o[k] = char16_t(s[k]);
                s += 8;
                o += 8;
                continue;
            }
        }
        const quint8 b = *s;
        if (b < 0x80) {
            *o++ = b;
            ++s;
        } else if (b >= 0xC2 && b < 0xE0) {
            if (end - s < 2 || (s[1] & 0xC0) != 0x80)
                return -1;
            *o++ = char16_t(((b & 0x1F) << 6) | (s[1] & 0x3F));
            s += 2;
        } else if (b >= 0xE0 && b < 0xF0) {
            if (end - s < 3 || (s[1] & 0xC0) != 0x80 || (s[2] & 0xC0) != 0x80)
                return -1;
            const auto c = char16_t(((b & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F));
            if (c < 0x800 || (c >= 0xD800 && c < 0xE000) || c == 0xFEFF)
                return -1;
            *o++ = c;
            s += 3;
        } else {
            return -1;
        }
    }
    return o - out;
}

// Makes a chunk's new texts a few blocks at a time instead of one heap block per text:
// each string of a block refers to its own part of the block (ended by a zero, as every
// string's units are) and the block goes when its last string does. Copies, writes and
// frees of these strings are those of any shared string: a write to one detaches it.
// A block is kept small so that one string kept long (a window holding one name) keeps
// little else alive.
void makeTexts(const std::vector<PendingText>& pending, std::vector<QString>& made)
{
    using Block = QTypedArrayData<char16_t>;
    constexpr qsizetype kBlockUnits = 4096;
    made.resize(pending.size());
    size_t p = 0;
    while (p < pending.size()) {
        // A UTF-8 byte makes at most one UTF-16 unit; one more for the ending zero.
        size_t q = p;
        qsizetype units = 0;
        while (q < pending.size() && (q == p || units + pending[q].utf8.size() + 1 <= kBlockUnits))
            units += pending[q++].utf8.size() + 1;
        auto [block, base] = Block::allocate(units);
        Q_CHECK_PTR(block);
        char16_t* out = base;
        int owners = 0;
        for (size_t k = p; k < q; ++k) {
            const QByteArrayView utf8 = pending[k].utf8;
            const qsizetype n = utf8.isEmpty() ? -1 : widenUtf8(utf8, out);
            if (n < 0) {
                made[k] = QString::fromUtf8(utf8);
                continue;
            }
            out[n] = 0;
            // The block's count is the number of strings in it, at every step.
            if (++owners > 1)
                block->ref_.storeRelaxed(owners);
            made[k] = QString(QString::DataPointer(block, out, n));
            out += n + 1;
        }
        if (owners == 0)
            Block::deallocate(block);
        p = q;
    }
}

// The stored numbers checkStoredNumber takes without a word, as plain bounds on the raw
// value, so that reading a column of them costs a compare per cell; a value outside them
// goes to checkStoredNumber, which refuses it or takes it. Empty bounds send every value.
class StoredRange
{
public:
    explicit StoredRange(const TFieldDef& def)
    {
        switch (def.DataType) {
        case ftSmallint:
            m_lo = -32768;
            m_hi = 32767;
            break;
        case ftInteger:
            m_lo = std::numeric_limits<qint32>::min();
            m_hi = std::numeric_limits<qint32>::max();
            break;
        case ftBoolean:
            m_lo = 0;
            m_hi = 1;
            break;
        case ftLargeint:
        case ftCurrency:
            m_lo = std::numeric_limits<qint64>::min();
            m_hi = std::numeric_limits<qint64>::max();
            break;
        case ftFloat:
            m_real = true;
            m_min = -std::numeric_limits<double>::max();
            m_max = std::numeric_limits<double>::max();
            break;
        case ftDateTime:
        case ftDate:
        case ftTime:
            // Strictly inside, as TDateTime::isInRange.
            m_real = true;
            m_min = std::nextafter(TDateTime::MinValue, TDateTime::MaxValue);
            m_max = std::nextafter(TDateTime::MaxValue, TDateTime::MinValue);
            break;
        case ftFMTBcd: {
            // Within the whole digits the field keeps, as checkStoredNumber counts them.
            const int whole = def.bcdPrecision() - def.Size;
            const int scale = def.storeScale();
            if (whole >= 0 && whole + scale <= 18) {
                m_lo = -kPowersOfTen[whole + scale] + 1;
                m_hi = kPowersOfTen[whole + scale] - 1;
            } else {
                m_lo = std::numeric_limits<qint64>::min();
                m_hi = std::numeric_limits<qint64>::max();
            }
            break;
        }
        default:
            break;
        }
    }
    bool holds(qint64 raw) const
    {
        if (!m_real)
            return raw >= m_lo && raw <= m_hi;
        const double v = std::bit_cast<double>(raw);
        return v >= m_min && v <= m_max; // false for NaN
    }

private:
    bool m_real = false;
    qint64 m_lo = 0;
    qint64 m_hi = -1;
    double m_min = 0;
    double m_max = 0;
};

// Every state byte is a cell state: eight at a time, a byte of 3 or more setting its top bit
// once 0x7d is added (no carry leaves a byte under 0x80).
bool validStates(const char* states, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, states + i, 8);
        if ((w | (w + 0x7d7d7d7d7d7d7d7dull)) & 0x8080808080808080ull)
            return false;
    }
    for (; i < n; ++i)
        if (quint8(states[i]) > quint8(CellState::Unassigned))
            return false;
    return true;
}

bool validType(quint8 t)
{
    return t >= ftString && t <= ftMemo;
}

} // namespace

namespace DataPacketCodec {

bool isBinaryPacket(QByteArrayView bytes)
{
    return bytes.size() >= 4 && std::memcmp(bytes.data(), kMagic, 4) == 0;
}

QByteArray encode(const DataPacket& packet)
{
    const int records = packet.recordCount();
    Writer w(qsizetype(records) * packet.fieldCount() * 6 + 256);
    for (char c : kMagic)
        w.byte(quint8(c));
    w.byte(packet.isDelta() ? 1 : 0);
    w.varint(quint64(packet.fieldCount()));
    for (const TFieldDef& f : packet.fields()) {
        w.string(f.Name);
        w.byte(f.DataType);
        w.byte(f.FieldKind);
        w.varint(quint64(std::max(0, f.Size)));
        w.varint(quint64(std::max(0, f.Precision)));
        w.byte(f.Required ? 1 : 0);
        w.string(f.DefaultExpression);
        w.string(f.DisplayLabel);
        w.string(f.DisplayFormat);
        w.string(f.EditMask);
        w.string(f.ConstraintErrorMessage);
    }
    w.varint(quint64(records));
    w.varint(quint64(packet.liveRecordCount()));
    const Table& table = *packet.table();
    std::vector<int> recSlots(static_cast<size_t>(records));
    for (int r = 0; r < records; ++r)
        recSlots[size_t(r)] = packet.slotOf(r);
    char* statuses = w.room(records);
    for (int r = 0; r < records; ++r)
        statuses[r] = char(table.meta.at(recSlots[size_t(r)]).status);
    w.done(statuses + records);
    for (int r = 0; r < records; ++r) {
        const SlotMeta& m = table.meta.at(recSlots[size_t(r)]);
        if (m.status == RecordStatus::Inserted || m.status == RecordStatus::Modified ||
            m.status == RecordStatus::Deleted) {
            w.varint(quint64(packet.originalOf(r) + 1));
            w.varint(quint64(std::max(0, m.seq)));
        }
    }
    for (int f = 0; f < packet.fieldCount(); ++f) {
        const Column& col = table.columns[size_t(f)];
        const TFieldType type = packet.fields()[size_t(f)].DataType;
        char* states = w.room(records);
        for (int r = 0; r < records; ++r)
            states[r] = char(col.stateAt(recSlots[size_t(r)]));
        w.done(states + records);
        for (int r = 0; r < records; ++r) {
            const int slot = recSlots[size_t(r)];
            if (col.stateAt(slot) != CellState::Value)
                continue;
            switch (col.storage) {
            case StorageClass::Num:
                if (isRawDouble(type))
                    w.raw64(col.num.at(slot));
                else
                    w.zigzag(col.num.at(slot));
                break;
            case StorageClass::Str: {
                // Every text is a block of its own on the heap: the one a few rows on is
                // fetched while this one is written.
                constexpr int ahead = 8;
                if (r + ahead < records)
                    __builtin_prefetch(col.str.at(recSlots[size_t(r + ahead)]).constData());
                w.string(col.str.at(slot));
                break;
            }
            case StorageClass::Bytes:
                w.bytes(col.bytes.at(slot));
                break;
            }
        }
    }
    return w.take();
}

std::shared_ptr<const DataPacket> decode(QByteArrayView bytes)
{
    if (!isBinaryPacket(bytes))
        malformed(u"不是数据包"_s);
    Reader r(bytes.sliced(4));
    const quint8 flags = r.byte();
    if (flags > 1)
        malformed(u"未知的标志"_s);
    const bool isDelta = flags & 1;
    auto defs = std::make_shared<TFieldDefList>();
    const int fieldCount = r.count(r.remaining());
    for (int i = 0; i < fieldCount; ++i) {
        TFieldDef f;
        f.Name = r.string();
        const quint8 type = r.byte();
        const quint8 kind = r.byte();
        if (!validType(type) || (kind != fkData && kind != fkInternalCalc))
            malformed(u"字段\"%1\"的类型无效"_s.arg(f.Name));
        f.DataType = TFieldType(type);
        f.FieldKind = TFieldKind(kind);
        f.Size = r.count(kMaxFieldSize);
        f.Precision = r.count(64);
        // A decimal's stored count holds at most 18 decimals. (Its digits may
        // be claimed beyond that: they are only checked within 18.)
        if (f.DataType == ftFMTBcd && f.Size > 18)
            malformed(u"字段\"%1\"的小数位数无效"_s.arg(f.Name));
        f.Required = r.byte() != 0;
        f.DefaultExpression = r.string();
        f.DisplayLabel = r.string();
        f.DisplayFormat = r.string();
        f.EditMask = r.string();
        f.ConstraintErrorMessage = r.string();
        if (f.Name.isEmpty())
            malformed(u"字段名为空"_s);
        defs->push_back(std::move(f));
    }
    const int records = r.count(r.remaining());
    const int live = r.count(records);
    auto table = Table::create(*defs);
    table->meta.reserve(records);
    std::vector<RecordStatus> statuses(static_cast<size_t>(records));
    for (int i = 0; i < records; ++i) {
        const quint8 s = r.byte();
        if (s > quint8(RecordStatus::Original))
            malformed(u"记录状态无效"_s);
        statuses[size_t(i)] = RecordStatus(s);
        const bool isLive = s <= quint8(RecordStatus::Modified);
        if (!isDelta && (i < live) != isLive)
            malformed(u"记录顺序无效"_s);
    }
    for (int c0 = 0; c0 < records;) {
        int got = 0;
        SlotMeta* metas = table->meta.grow(records - c0, &got);
        for (int k = 0; k < got; ++k) {
            SlotMeta& m = metas[k];
            m.status = statuses[size_t(c0 + k)];
            if (m.status == RecordStatus::Inserted || m.status == RecordStatus::Modified ||
                m.status == RecordStatus::Deleted) {
                m.original = r.count(records) - 1;
                m.seq = r.count(kMaxRowSeq);
                if (m.original >= 0 && statuses[size_t(m.original)] != RecordStatus::Original)
                    malformed(u"原始记录引用无效"_s);
            }
        }
        c0 += got;
    }
    // Each column is read straight into its chunks; only the states go through a vector.
    std::vector<CellState> states(static_cast<size_t>(records));
    std::vector<QByteArray> blobs;
    ColumnTexts known(bytes.data() + bytes.size());
    std::vector<PendingText> pending;
    std::vector<QString> made;
    std::vector<int> takes(static_cast<size_t>(ChunkSize));
    for (int f = 0; f < fieldCount; ++f) {
        Column& col = table->columns[size_t(f)];
        const TFieldType type = (*defs)[size_t(f)].DataType;
        const char* stateBytes = r.take(records);
        if (!validStates(stateBytes, records))
            malformed(u"字段值状态无效"_s);
        static_assert(sizeof(CellState) == 1);
        if (records > 0)
            std::memcpy(states.data(), stateBytes, size_t(records));
        col.state.append(states.data(), records);
        const TFieldDef& def = (*defs)[size_t(f)];
        switch (col.storage) {
        case StorageClass::Num: {
            const StoredRange range(def);
            // Straight into the column, a chunk at a time; the plain bounds here, the full
            // check, with its message, for what falls outside them.
            auto readColumn = [&](auto read) {
                for (int c0 = 0; c0 < records;) {
                    int got = 0;
                    qint64* out = col.num.grow(records - c0, &got);
                    const CellState* st = states.data() + c0;
                    for (int k = 0; k < got; ++k) {
                        if (st[k] != CellState::Value)
                            continue;
                        const qint64 v = read();
                        if (!range.holds(v)) {
                            Cell c;
                            c.state = CellState::Value;
                            c.num = v;
                            checkStoredNumber(def, c);
                        }
                        out[k] = v;
                    }
                    c0 += got;
                }
            };
            try {
                if (isRawDouble(type))
                    readColumn([&] { return r.raw64(); });
                else
                    readColumn([&] { return r.zigzag(); });
            } catch (const EConvertError&) {
                throw;
            } catch (const Exception& e) {
                malformed(e.message());
            }
            break;
        }
        case StorageClass::Str:
            known.clear();
            // A chunk at a time, straight into the column: its texts are looked up, then its
            // new ones made together.
            // The cells are made in place, once each (a waiting text's cell as a null string
            // until its text is made).
            for (int c0 = 0; c0 < records;) {
                int room = 0;
                std::vector<QString>& chunk = col.str.tail(&room);
                const int got = std::min(room, records - c0);
                const size_t first = chunk.size();
                pending.clear();
                for (int i = 0; i < got; ++i) {
                    if (states[size_t(c0 + i)] == CellState::Value) {
                        takes[size_t(i)] = known.lookup(r.utf8(), pending, chunk);
                    } else {
                        chunk.emplace_back();
                        takes[size_t(i)] = -1;
                    }
                }
                col.str.added(got);
                QString* cells = chunk.data() + first;
                c0 += got;
                if (pending.empty())
                    continue;
                makeTexts(pending, made);
                known.resolve(made);
                // The last cell to take a text takes it without a copy.
                for (int i = 0; i < got; ++i)
                    if (const int p = takes[size_t(i)]; p >= 0) {
                        if (--pending[size_t(p)].takers == 0)
                            cells[i] = std::move(made[size_t(p)]);
                        else
                            cells[i] = made[size_t(p)];
                    }
            }
            known.clear();
            break;
        case StorageClass::Bytes:
            blobs.resize(size_t(records));
            for (int i = 0; i < records; ++i)
                blobs[size_t(i)] = states[size_t(i)] == CellState::Value ? r.bytes() : QByteArray();
            col.bytes.append(blobs.data(), records);
            break;
        }
    }
    if (!r.atEnd())
        malformed(u"数据包末尾有多余数据"_s);
    auto& order = *table->order;
    const int liveRecords = isDelta ? records : live;
    order.resize(size_t(liveRecords));
    for (int i = 0; i < liveRecords; ++i)
        order[size_t(i)] = i;
    if (!isDelta) {
        for (int i = 0; i < records; ++i) {
            const RecordStatus s = statuses[size_t(i)];
            if (s == RecordStatus::Inserted || s == RecordStatus::Modified || s == RecordStatus::Deleted)
                table->changed.push_back(i);
        }
        std::stable_sort(table->changed.begin(), table->changed.end(), [&](int a, int b) {
            return table->meta.at(a).seq < table->meta.at(b).seq;
        });
        int maxSeq = 0;
        for (int slot : table->changed)
            maxSeq = std::max(maxSeq, table->meta.at(slot).seq);
        table->nextSeq = maxSeq + 1;
    }
    return std::make_shared<const DataPacket>(std::move(defs), std::move(table), isDelta);
}

} // namespace DataPacketCodec

// ---------------------------------------------------------------- XML form

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

struct XmlType
{
    TFieldType type;
    const char16_t* name;
    const char16_t* subtype;
};

constexpr XmlType kXmlTypes[] = {
    {ftString, u"string", u""},       {ftWideString, u"string.uni", u""},
    {ftInteger, u"i4", u""},          {ftSmallint, u"i2", u""},
    {ftLargeint, u"i8", u""},         {ftBoolean, u"boolean", u""},
    {ftFloat, u"r8", u""},            {ftCurrency, u"r8", u"Money"},
    {ftFMTBcd, u"fixedFMT", u""},     {ftDateTime, u"dateTime", u""},
    {ftDate, u"date", u""},           {ftTime, u"time", u""},
    {ftBlob, u"bin.hex", u"Binary"},  {ftMemo, u"bin.hex", u"Text"},
};

int xmlStateCode(RecordStatus s)
{
    switch (s) {
    case RecordStatus::Original:
        return 1;
    case RecordStatus::Deleted:
        return 2;
    case RecordStatus::Inserted:
        return 4;
    case RecordStatus::Modified:
        return 8;
    default:
        return 0;
    }
}

QString xmlValue(const TFieldDef& def, const Cell& c)
{
    switch (def.DataType) {
    case ftBoolean:
        return c.num ? u"TRUE"_s : u"FALSE"_s;
    case ftFloat:
        return QString::number(c.asDouble(), 'g', 17);
    case ftDate:
        return TDateTime(c.asDouble()).date().toString(u"yyyyMMdd"_s);
    case ftTime:
        return TDateTime(c.asDouble()).time().toString(u"HH:mm:sszzz"_s);
    case ftDateTime: {
        const TDateTime dt(c.asDouble());
        return dt.date().toString(u"yyyyMMdd"_s) + u'T' + dt.time().toString(u"HH:mm:sszzz"_s);
    }
    case ftBlob:
        return QString::fromLatin1(c.bytes.toBase64());
    default:
        return cellToText(def, c);
    }
}

[[noreturn]] void xmlMalformed(const QXmlStreamReader& r, const QString& why)
{
    throw EConvertError(u"XML 数据包格式错误（第%1行）：%2"_s.arg(r.lineNumber()).arg(why));
}

Cell xmlCell(const QXmlStreamReader& r, const TFieldDef& def, QStringView text)
{
    Cell c;
    c.state = CellState::Value;
    switch (def.DataType) {
    case ftBoolean:
        c.num = text.compare(u"TRUE", Qt::CaseInsensitive) == 0 || text == u"1" ? 1 : 0;
        return c;
    case ftDate:
    case ftTime:
    case ftDateTime: {
        QString t = text.toString();
        // yyyyMMdd[Thh:mm:sszzz] and hh:mm:sszzz
        QDate date(1899, 12, 30);
        QTime time(0, 0);
        QString timePart;
        if (def.DataType == ftTime) {
            timePart = t;
        } else {
            date = QDate::fromString(t.left(8), u"yyyyMMdd"_s);
            if (!date.isValid())
                xmlMalformed(r, u"字段\"%1\"的日期\"%2\"无效"_s.arg(def.Name, t));
            if (t.size() > 9)
                timePart = t.mid(9);
        }
        if (!timePart.isEmpty()) {
            time = QTime::fromString(timePart.left(8), u"HH:mm:ss"_s);
            if (!time.isValid())
                xmlMalformed(r, u"字段\"%1\"的时间\"%2\"无效"_s.arg(def.Name, t));
            bool ok = false;
            const int ms = timePart.mid(8, 3).toInt(&ok);
            if (ok)
                time = time.addMSecs(ms);
        }
        const TDateTime dt = def.DataType == ftTime ? TDateTime::fromTime(time)
                                                    : TDateTime::fromDateTime(date, time);
        c.num = Cell::fromDouble(dt.value());
        return c;
    }
    case ftBlob: {
        auto result = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!result)
            xmlMalformed(r, u"字段\"%1\"的二进制内容无效"_s.arg(def.Name));
        c.bytes = *result;
        return c;
    }
    default:
        try {
            Cell v = textToCell(def, text);
            if (v.state != CellState::Value && storageClassOf(def.DataType) == StorageClass::Num)
                xmlMalformed(r, u"字段\"%1\"的值为空"_s.arg(def.Name));
            return v;
        } catch (const EConvertError& e) {
            xmlMalformed(r, e.message());
        } catch (const EDatabaseError& e) {
            xmlMalformed(r, e.message());
        }
    }
}

} // namespace

namespace DataPacketCodec {

QByteArray encodeXml(const DataPacket& packet)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(u"1.0"_s, true);
    w.writeStartElement(u"DATAPACKET"_s);
    w.writeAttribute(u"Version"_s, u"2.0"_s);
    w.writeStartElement(u"METADATA"_s);
    w.writeStartElement(u"FIELDS"_s);
    for (const TFieldDef& f : packet.fields()) {
        w.writeEmptyElement(u"FIELD"_s);
        w.writeAttribute(u"attrname"_s, f.Name);
        for (const XmlType& t : kXmlTypes)
            if (t.type == f.DataType) {
                w.writeAttribute(u"fieldtype"_s, QString::fromUtf16(t.name));
                if (*t.subtype)
                    w.writeAttribute(u"SUBTYPE"_s, QString::fromUtf16(t.subtype));
            }
        if (f.DataType == ftString && f.Size > 0)
            w.writeAttribute(u"WIDTH"_s, QString::number(f.Size));
        if (f.DataType == ftWideString && f.Size > 0)
            w.writeAttribute(u"WIDTH"_s, QString::number(qint64(f.Size) * 2));
        if (f.DataType == ftFMTBcd) {
            w.writeAttribute(u"WIDTH"_s, QString::number(f.bcdPrecision()));
            w.writeAttribute(u"DECIMALS"_s, QString::number(f.Size));
        }
        if (f.Required)
            w.writeAttribute(u"required"_s, u"true"_s);
        if (f.FieldKind == fkInternalCalc)
            w.writeAttribute(u"fieldkind"_s, u"internalCalc"_s);
        if (!f.DefaultExpression.isEmpty())
            w.writeAttribute(u"DEFAULT"_s, f.DefaultExpression);
        if (!f.DisplayLabel.isEmpty())
            w.writeAttribute(u"LABEL"_s, f.DisplayLabel);
        if (!f.DisplayFormat.isEmpty())
            w.writeAttribute(u"FORMAT"_s, f.DisplayFormat);
        if (!f.EditMask.isEmpty())
            w.writeAttribute(u"EDITMASK"_s, f.EditMask);
        if (!f.ConstraintErrorMessage.isEmpty())
            w.writeAttribute(u"JSONNAME"_s, f.ConstraintErrorMessage);
    }
    w.writeEndElement(); // FIELDS
    w.writeEmptyElement(u"PARAMS"_s);
    if (packet.isDelta())
        w.writeAttribute(u"DELTA"_s, u"1"_s);
    w.writeEndElement(); // METADATA
    w.writeStartElement(u"ROWDATA"_s);
    for (int r = 0; r < packet.recordCount(); ++r) {
        w.writeEmptyElement(u"ROW"_s);
        const RecordStatus s = packet.status(r);
        if (const int code = xmlStateCode(s))
            w.writeAttribute(u"RowState"_s, QString::number(code));
        const int org = packet.originalOf(r);
        if (org >= 0)
            w.writeAttribute(u"RowOrg"_s, QString::number(org));
        const int seq = packet.table()->meta.at(packet.slotOf(r)).seq;
        if (seq > 0 && s != RecordStatus::Original && s != RecordStatus::Unmodified)
            w.writeAttribute(u"RowSeq"_s, QString::number(seq));
        QStringList nulls;
        for (int f = 0; f < packet.fieldCount(); ++f) {
            const Cell c = packet.cell(r, f);
            const TFieldDef& def = packet.fields()[size_t(f)];
            if (c.state == CellState::Value)
                w.writeAttribute(def.Name, xmlValue(def, c));
            else if (c.state == CellState::Null && s == RecordStatus::Modified)
                nulls << def.Name;
        }
        if (!nulls.isEmpty())
            w.writeAttribute(u"RowNull"_s, nulls.join(u' '));
    }
    w.writeEndElement(); // ROWDATA
    w.writeEndElement(); // DATAPACKET
    w.writeEndDocument();
    return out;
}

std::shared_ptr<const DataPacket> decodeXml(QByteArrayView xml)
{
    QXmlStreamReader r(QByteArray::fromRawData(xml.data(), xml.size()));
    auto defs = std::make_shared<TFieldDefList>();
    std::shared_ptr<Table> table;
    bool isDelta = false;
    bool sawRoot = false;
    std::vector<int> origLinks;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const auto name = r.name();
        const auto attrs = r.attributes();
        if (name == u"DATAPACKET") {
            sawRoot = true;
        } else if (name == u"FIELD") {
            if (table)
                xmlMalformed(r, u"字段定义出现在数据之后"_s);
            TFieldDef f;
            f.Name = attrs.value(u"attrname"_s).toString();
            if (f.Name.isEmpty())
                xmlMalformed(r, u"字段缺少名称"_s);
            const auto type = attrs.value(u"fieldtype"_s);
            const auto subtype = attrs.value(u"SUBTYPE"_s);
            f.DataType = ftUnknown;
            for (const XmlType& t : kXmlTypes)
                if (type == QStringView(t.name) &&
                    (subtype == QStringView(t.subtype) || (!*t.subtype && f.DataType == ftUnknown)))
                    f.DataType = t.type;
            if (type == u"r8" && subtype == u"Money")
                f.DataType = ftCurrency;
            if (type == u"bin.hex" && subtype != u"Text")
                f.DataType = ftBlob;
            if (f.DataType == ftUnknown)
                xmlMalformed(r, u"字段\"%1\"的类型\"%2\"未知"_s.arg(f.Name, type.toString()));
            // Read in 64 bits: a wide text's width is in bytes, twice its
            // characters, and for the widest field no longer fits an int.
            // What no field could hold is refused, never read as no width.
            qint64 width = 0;
            if (attrs.hasAttribute(u"WIDTH"_s)) {
                bool ok = false;
                width = attrs.value(u"WIDTH"_s).toLongLong(&ok);
                const qint64 chars = f.DataType == ftWideString ? width / 2 : width;
                if (!ok || width < 0 || chars > kMaxFieldSize)
                    xmlMalformed(r, u"字段\"%1\"的宽度无效"_s.arg(f.Name));
            }
            if (f.DataType == ftString)
                f.Size = int(width);
            else if (f.DataType == ftWideString)
                f.Size = int(width / 2);
            else if (f.DataType == ftFMTBcd) {
                f.Precision = int(width);
                bool ok = true;
                f.Size = attrs.hasAttribute(u"DECIMALS"_s) ? attrs.value(u"DECIMALS"_s).toInt(&ok) : 0;
                if (!ok || f.Size < 0 || f.Size > 18 || f.Precision < 0 || f.Precision > 18)
                    xmlMalformed(r, u"字段\"%1\"的精度无效"_s.arg(f.Name));
            }
            f.Required = attrs.value(u"required"_s) == u"true";
            if (attrs.value(u"fieldkind"_s) == u"internalCalc")
                f.FieldKind = fkInternalCalc;
            f.DefaultExpression = attrs.value(u"DEFAULT"_s).toString();
            f.DisplayLabel = attrs.value(u"LABEL"_s).toString();
            f.DisplayFormat = attrs.value(u"FORMAT"_s).toString();
            f.EditMask = attrs.value(u"EDITMASK"_s).toString();
            f.ConstraintErrorMessage = attrs.value(u"JSONNAME"_s).toString();
            defs->push_back(std::move(f));
        } else if (name == u"PARAMS") {
            isDelta = attrs.value(u"DELTA"_s) == u"1";
        } else if (name == u"ROW") {
            if (!table)
                table = Table::create(*defs);
            int code = 0;
            if (attrs.hasAttribute(u"RowState"_s)) {
                bool ok = false;
                code = attrs.value(u"RowState"_s).toInt(&ok);
                if (!ok)
                    xmlMalformed(r, u"记录状态无效"_s);
            }
            RecordStatus status;
            switch (code) {
            case 0:
                status = RecordStatus::Unmodified;
                break;
            case 1:
                status = RecordStatus::Original;
                break;
            case 2:
            case 3:
                status = RecordStatus::Deleted;
                break;
            case 4:
                status = RecordStatus::Inserted;
                break;
            case 8:
                status = RecordStatus::Modified;
                break;
            default:
                xmlMalformed(r, u"记录状态%1未知"_s.arg(code));
            }
            const int slot = table->appendSlot(
                status, status == RecordStatus::Modified ? CellState::Unassigned : CellState::Null);
            SlotMeta& m = table->meta.mut(slot);
            m.original = attrs.hasAttribute(u"RowOrg"_s) ? attrs.value(u"RowOrg"_s).toInt() : -1;
            m.seq = attrs.value(u"RowSeq"_s).toInt();
            if (m.original < -1 || m.seq < 0 || m.seq > kMaxRowSeq)
                xmlMalformed(r, u"记录的原始记录或序号无效"_s);
            // Only a change has an original and a place in the change order.
            if (status != RecordStatus::Inserted && status != RecordStatus::Modified &&
                status != RecordStatus::Deleted) {
                m.original = -1;
                m.seq = 0;
            }
            origLinks.push_back(m.original);
            for (const auto& a : attrs) {
                const auto an = a.name();
                if (an == u"RowState" || an == u"RowOrg" || an == u"RowSeq")
                    continue;
                if (an == u"RowNull") {
                    for (const auto& n : a.value().split(u' ', Qt::SkipEmptyParts)) {
                        int f = -1;
                        for (size_t i = 0; i < defs->size(); ++i)
                            if ((*defs)[i].Name == n)
                                f = int(i);
                        if (f >= 0)
                            table->columns[size_t(f)].set(slot, Cell());
                    }
                    continue;
                }
                int f = -1;
                for (size_t i = 0; i < defs->size(); ++i)
                    if ((*defs)[i].Name == an) {
                        f = int(i);
                        break;
                    }
                if (f < 0)
                    xmlMalformed(r, u"记录中的字段\"%1\"没有定义"_s.arg(an.toString()));
                table->columns[size_t(f)].set(slot, xmlCell(r, (*defs)[size_t(f)], a.value()));
            }
        }
    }
    if (r.hasError())
        xmlMalformed(r, r.errorString());
    if (!sawRoot)
        xmlMalformed(r, u"缺少 DATAPACKET"_s);
    if (!table)
        table = Table::create(*defs);
    const int n = table->slotCount();
    for (int i = 0; i < n; ++i) {
        const int org = origLinks[size_t(i)];
        if (org >= n || (org >= 0 && table->meta.at(org).status != RecordStatus::Original))
            xmlMalformed(r, u"原始记录引用无效"_s);
    }
    auto& order = *table->order;
    for (int i = 0; i < n; ++i) {
        const RecordStatus s = table->meta.at(i).status;
        const bool live = s == RecordStatus::Unmodified || s == RecordStatus::Inserted ||
                          s == RecordStatus::Modified;
        if (isDelta || live)
            order.push_back(i);
        if (!isDelta && (s == RecordStatus::Inserted || s == RecordStatus::Modified || s == RecordStatus::Deleted))
            table->changed.push_back(i);
    }
    std::stable_sort(table->changed.begin(), table->changed.end(),
                     [&](int a, int b) { return table->meta.at(a).seq < table->meta.at(b).seq; });
    int maxSeq = 0;
    for (int s : table->changed)
        maxSeq = std::max(maxSeq, table->meta.at(s).seq);
    table->nextSeq = maxSeq + 1;
    return std::make_shared<const DataPacket>(std::move(defs), std::move(table), isDelta);
}

} // namespace DataPacketCodec
