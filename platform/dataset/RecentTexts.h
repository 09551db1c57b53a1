#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstring>
#include <string>

namespace dataset {

// The last few texts a column read from UTF-8, so that the shop ids, kinds and
// states a column repeats from row to row share one string instead of one
// allocation each (and a scan over them stays in cache).
class RecentTexts
{
public:
    QString text(QByteArrayView utf8)
    {
        if (utf8.size() > kLongest)
            return QString::fromUtf8(utf8);
        for (const Entry& e : m_entries) {
            if (e.bytes.size() == size_t(utf8.size())
                && std::memcmp(e.bytes.data(), utf8.data(), size_t(utf8.size())) == 0)
                return e.text;
        }
        Entry& e = m_entries[size_t(m_next)];
        m_next = (m_next + 1) % kEntries;
        e.bytes.assign(utf8.data(), size_t(utf8.size()));
        e.text = QString::fromUtf8(utf8);
        return e.text;
    }

private:
    static constexpr int kEntries = 8;
    static constexpr qsizetype kLongest = 64;
    struct Entry
    {
        std::string bytes;
        QString text;
    };
    std::array<Entry, kEntries> m_entries;
    int m_next = 0;
};

} // namespace dataset
