#pragma once

#include <QChar>
#include <QStringView>

#include <cstring>
#include <vector>

namespace dataset {

// Field names are found without regard to case. Most look-ups spell the name as it was
// defined, so the units are compared as they are first and folded only when they differ.
inline char16_t foldNameUnit(char16_t u)
{
    if (u < 0x80)
        return u >= u'a' && u <= u'z' ? char16_t(u - 32) : u;
    const char16_t f = QChar(u).toCaseFolded().unicode();
    if (f >= u'a' && f <= u'z')
        return char16_t(f - 32);
    return f;
}

// Whether n code units are the same, eight bytes at a time: field names are short, and a
// call of memcmp costs more than the compare.
inline bool sameUnits(const char16_t* x, const char16_t* y, qsizetype n)
{
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 a, b;
        std::memcpy(&a, x + i, sizeof a);
        std::memcpy(&b, y + i, sizeof b);
        if (a != b)
            return false;
    }
    for (; i < n; ++i)
        if (x[i] != y[i])
            return false;
    return true;
}

inline quint32 fieldNameHash(QStringView name)
{
    quint32 h = 2166136261u;
    const char16_t* p = name.utf16();
    for (qsizetype i = 0, n = name.size(); i < n; ++i) {
        const char16_t u = p[i];
        // ASCII: bit 0x20 cleared (letters of either case alike; any other pair so made
        // alike only shares a bucket and is told apart by the compare).
        h = (h ^ (u < 0x80 ? char16_t(u & ~0x20) : char16_t(foldNameUnit(u) & ~0x20))) * 16777619u;
    }
    return h;
}

inline bool sameFieldName(QStringView a, QStringView b)
{
    const qsizetype n = a.size();
    if (n != b.size())
        return false;
    const char16_t* x = a.utf16();
    const char16_t* y = b.utf16();
    if (sameUnits(x, y, n))
        return true;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t cx = x[i], cy = y[i];
        if (cx == cy)
            continue;
        if ((cx | cy) >= 0x80)
            return a.sliced(i).compare(b.sliced(i), Qt::CaseInsensitive) == 0;
        if (foldNameUnit(cx) != foldNameUnit(cy))
            return false;
    }
    return true;
}

// An open-addressing table of the positions of names in a list, built once for the list;
// of equal names the first is found.
class FieldNameTable
{
public:
    template <typename NameAt> void build(size_t count, NameAt nameAt)
    {
        size_t cap = 8;
        while (cap < count * 2)
            cap <<= 1;
        m_slots.assign(cap, Entry{0, -1});
        const size_t mask = cap - 1;
        for (size_t i = 0; i < count; ++i) {
            const quint32 h = fieldNameHash(nameAt(i));
            for (size_t s = h & mask;; s = (s + 1) & mask)
                if (m_slots[s].index < 0) {
                    m_slots[s] = Entry{h, int(i)};
                    break;
                }
        }
    }
    template <typename NameAt> int find(QStringView name, NameAt nameAt) const
    {
        if (m_slots.empty())
            return -1;
        const quint32 h = fieldNameHash(name);
        const size_t mask = m_slots.size() - 1;
        for (size_t s = h & mask;; s = (s + 1) & mask) {
            const Entry& e = m_slots[s];
            if (e.index < 0)
                return -1;
            if (e.hash == h && sameFieldName(name, nameAt(size_t(e.index))))
                return e.index;
        }
    }
    void clear() { m_slots.clear(); }

private:
    struct Entry
    {
        quint32 hash;
        int index;
    };
    std::vector<Entry> m_slots;
};

} // namespace dataset
