#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <algorithm>

namespace xls_fixture {

using namespace Qt::StringLiterals;

// An Excel 97-2003 workbook built record by record, as such a program stores it: a compound
// file of 512-byte sectors (one allocation sector, one directory sector, then the
// "Workbook" stream) whose stream holds the workbook's globals (codepage, formats, the sheet
// list, the shared strings) and then each sheet's cells.
class XlsWorkbook
{
public:
    struct Sheet
    {
        QString name;
        int rows = 0, columns = 0; // the dimensions: one past the last row and column
        QByteArray cells;          // LABELSST, NUMBER and RK records
    };

    // The index of a shared string, added once.
    quint32 text(const QString& aText)
    {
        const qsizetype at = m_strings.indexOf(aText);
        if (at >= 0)
            return quint32(at);
        m_strings << aText;
        return quint32(m_strings.size() - 1);
    }
    static void label(Sheet& aSheet, int aRow, int aColumn, quint32 aString)
    {
        QByteArray body = u16(aRow) + u16(aColumn) + u16(kGeneral);
        body += u32(aString);
        aSheet.cells += record(0x00FD, body);
    }
    enum class Shown
    {
        Number,
        Date,
        DateTime
    };
    static void number(Sheet& aSheet, int aRow, int aColumn, double aValue,
                       Shown aShown = Shown::Number)
    {
        const int format = aShown == Shown::Date       ? kDate
                           : aShown == Shown::DateTime ? kDateTime
                                                       : kGeneral;
        QByteArray body = u16(aRow) + u16(aColumn) + u16(format);
        char raw[8];
        qToLittleEndian(aValue, raw);
        body += QByteArray(raw, 8);
        aSheet.cells += record(0x0203, body);
    }
    // A whole number the compact way: the value shifted left by two, flagged as an integer.
    static void rk(Sheet& aSheet, int aRow, int aColumn, qint32 aValue)
    {
        QByteArray body = u16(aRow) + u16(aColumn) + u16(kGeneral);
        body += u32(quint32(aValue) << 2 | 0x2);
        aSheet.cells += record(0x027E, body);
    }

    QByteArray file(const QList<Sheet>& aSheets) const { return compound(stream(aSheets)); }

private:
    static constexpr int kGeneral = 15;  // the first cell format after the 15 style formats
    static constexpr int kDate = 16;     // a cell format on the built-in date format 14
    static constexpr int kDateTime = 17; // and on the date-and-time format 22
    static constexpr int kMaxRecord = 8224;

    static QByteArray u16(int v)
    {
        char b[2];
        qToLittleEndian(quint16(v), b);
        return QByteArray(b, 2);
    }
    static QByteArray u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        return QByteArray(b, 4);
    }
    static QByteArray record(int aType, const QByteArray& aBody)
    {
        return u16(aType) + u16(int(aBody.size())) + aBody;
    }
    static QByteArray utf16(const QString& aText)
    {
        QByteArray out;
        for (QChar c : aText)
            out += u16(c.unicode());
        return out;
    }
    // A text as the workbook stores it: one byte a character when every character fits,
    // as spreadsheet programs write plain Latin text, else two.
    static QByteArray unicodeString(const QString& aText)
    {
        const bool wide =
            std::any_of(aText.begin(), aText.end(), [](QChar c) { return c.unicode() > 0xFF; });
        QByteArray out = u16(int(aText.size()));
        out += char(wide ? 1 : 0);
        if (wide)
            return out + utf16(aText);
        for (QChar c : aText)
            out += char(c.unicode());
        return out;
    }
    static QByteArray bof(int aKind)
    {
        return record(0x0809,
                      u16(0x0600) + u16(aKind) + u16(0x0DBB) + u16(0x07CC) + u32(0) + u32(0x06));
    }
    static QByteArray xf(int aFormat, bool aStyle)
    {
        // Font 0, the format, style or cell, then the alignment and border words unset.
        QByteArray body = u16(0) + u16(aFormat) + u16(aStyle ? 0xFFF5 : 0x0001);
        body += QByteArray(14, '\0');
        return record(0x00E0, body);
    }
    QByteArray globals(const QList<Sheet>& aSheets, const QList<quint32>& aOffsets) const
    {
        QByteArray g = bof(0x0005);
        g += record(0x0042, u16(1200)); // the strings are Unicode
        g += record(0x0022, u16(0));    // dates count from 1900
        for (int i = 0; i < 15; ++i)
            g += xf(0, true);
        g += xf(0, false);
        g += xf(14, false);
        g += xf(22, false);
        for (qsizetype i = 0; i < aSheets.size(); ++i) {
            QByteArray body = u32(aOffsets.value(i));
            body += QByteArray("\0\0", 2); // visible worksheet
            body += char(aSheets[i].name.size());
            body += char(1);
            body += utf16(aSheets[i].name);
            g += record(0x0085, body);
        }
        // The strings a record cannot hold go on in CONTINUE records, as spreadsheet
        // programs write them: a text cut where the record is full goes on after a flag byte
        // of its own (the characters are never cut in two).
        QByteArray sst = u32(quint32(m_strings.size())) + u32(quint32(m_strings.size()));
        int type = 0x00FC;
        const auto flush = [&] {
            g += record(type, sst);
            type = 0x003C;
            sst.clear();
        };
        for (const QString& t : m_strings) {
            const QByteArray one = unicodeString(t);
            const bool wide = one[2] == char(1);
            const qsizetype charBytes = wide ? 2 : 1;
            const QByteArray chars = one.mid(3);
            if (sst.size() + 3 + charBytes > kMaxRecord)
                flush();
            sst += one.left(3);
            for (qsizetype at = 0; at < chars.size();) {
                qsizetype room = kMaxRecord - sst.size();
                room -= room % charBytes;
                if (room <= 0) {
                    flush();
                    sst += char(wide ? 1 : 0);
                    continue;
                }
                const qsizetype take = qMin(room, chars.size() - at);
                sst += chars.mid(at, take);
                at += take;
            }
        }
        g += record(type, sst);
        return g + record(0x000A, {});
    }
    QByteArray stream(const QList<Sheet>& aSheets) const
    {
        // The sheet list names where each sheet starts: measured once, then written.
        const qsizetype head = globals(aSheets, {}).size();
        QList<QByteArray> bodies;
        QList<quint32> offsets;
        qsizetype at = head;
        for (const Sheet& sh : aSheets) {
            QByteArray b = bof(0x0010);
            b += record(0x0200, u32(0) + u32(quint32(sh.rows)) + u16(0) + u16(sh.columns) + u16(0));
            b += sh.cells;
            b += record(0x000A, {});
            offsets << quint32(at);
            at += b.size();
            bodies << b;
        }
        QByteArray out = globals(aSheets, offsets);
        for (const QByteArray& b : bodies)
            out += b;
        return out;
    }
    static QByteArray compound(const QByteArray& aStream)
    {
        // Sectors: the allocation table's, the directory's, then the data's. A stream under
        // 4096 bytes lies in the small-block store: 64-byte blocks inside the root entry's
        // own stream, chained by the small-block table (one sector after the directory).
        const quint32 size = quint32(aStream.size());
        const bool small = size < 4096;
        const quint32 blocks = (size + 63) / 64;
        QByteArray data = aStream;
        if (small)
            data.append(QByteArray(int(blocks) * 64 - data.size(), '\0'));
        QByteArray miniFat;
        if (small) {
            for (quint32 i = 0; i < blocks; ++i)
                miniFat += u32(i + 1 < blocks ? i + 1 : 0xFFFFFFFE);
            while (miniFat.size() % 512)
                miniFat += u32(0xFFFFFFFF);
        }
        const int dataSectors = int((data.size() + 511) / 512);
        data.append(QByteArray(dataSectors * 512 - data.size(), '\0'));
        const int miniFatSectors = int(miniFat.size() / 512);
        int fatSectors = 1;
        while (fatSectors * 128 < fatSectors + 1 + miniFatSectors + dataSectors)
            ++fatSectors;
        const quint32 end = 0xFFFFFFFE, free = 0xFFFFFFFF, none = 0xFFFFFFFF;
        const quint32 dirSector = quint32(fatSectors);
        const quint32 miniFatSector = dirSector + 1;
        const quint32 first = miniFatSector + quint32(miniFatSectors);
        QByteArray header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        header += QByteArray(16, '\0');
        header += u16(0x003E) + u16(0x0003) + u16(0xFFFE) + u16(9) + u16(6);
        header += QByteArray(6, '\0');
        header += u32(0) + u32(quint32(fatSectors)) + u32(dirSector) + u32(0) + u32(4096) +
                  u32(small ? miniFatSector : end) + u32(quint32(miniFatSectors)) + u32(end) +
                  u32(0);
        for (int i = 0; i < 109; ++i)
            header += u32(i < fatSectors ? quint32(i) : free);
        QByteArray fat;
        for (int i = 0; i < fatSectors; ++i)
            fat += u32(0xFFFFFFFD);
        fat += u32(end);
        const auto run = [&](quint32 aFirst, int aCount) {
            for (int i = 0; i < aCount; ++i)
                fat += u32(i + 1 < aCount ? aFirst + quint32(i) + 1 : end);
        };
        run(miniFatSector, miniFatSectors);
        run(first, dataSectors);
        while (fat.size() < fatSectors * 512)
            fat += u32(free);
        const auto entry = [&](const QString& aName, int aType, quint32 aChild, quint32 aStart,
                               quint32 aSize) {
            QByteArray e = utf16(aName);
            e.append(QByteArray(64 - e.size(), '\0'));
            e += u16(aName.isEmpty() ? 0 : int(aName.size() + 1) * 2);
            e += char(aType);
            e += char(1);
            e += u32(none) + u32(none) + u32(aChild);
            e += QByteArray(16 + 4 + 16, '\0');
            e += u32(aStart) + u32(aSize) + u32(0);
            return e;
        };
        QByteArray dir = small ? entry(u"Root Entry"_s, 5, 1, first, blocks * 64)
                               : entry(u"Root Entry"_s, 5, 1, end, 0);
        dir += entry(u"Workbook"_s, 2, none, small ? 0 : first, size);
        dir += entry(QString(), 0, none, 0, 0);
        dir += entry(QString(), 0, none, 0, 0);
        return header + fat + dir + miniFat + data;
    }

    QStringList m_strings;
};

} // namespace xls_fixture
