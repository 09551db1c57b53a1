#include "ReportFormat.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Splits at the separators that stand outside quotes.
QStringList splitSections(const QString& pattern)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            sections.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    sections.append(current);
    return sections;
}

bool isNumberChar(QChar c)
{
    return c == u'0' || c == u'#' || c == u'.' || c == u',';
}

struct NumberPattern
{
    QString prefix;
    QString suffix;
    int minInt = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool thousands = false;
    bool hasNumber = false;
};

// Reads the literal text around the one run of digit placeholders.
NumberPattern parseSection(const QString& section)
{
    NumberPattern p;
    QString* literal = &p.prefix;
    bool inNumber = false;
    bool afterPoint = false;
    QChar quote;
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                *literal += c;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            if (inNumber) {
                inNumber = false;
                literal = &p.suffix;
            }
            continue;
        }
        const bool numberChar = isNumberChar(c) && (inNumber || !p.hasNumber);
        if (!numberChar) {
            if (inNumber) {
                inNumber = false;
                literal = &p.suffix;
            }
            *literal += c;
            continue;
        }
        inNumber = true;
        p.hasNumber = true;
        if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            if (!afterPoint)
                p.thousands = true;
        } else if (afterPoint) {
            ++p.maxDecimals;
            if (c == u'0')
                p.minDecimals = p.maxDecimals;
        } else if (c == u'0') {
            ++p.minInt;
        }
    }
    return p;
}

QString formatNumber(const NumberPattern& p, Currency value)
{
    if (!p.hasNumber)
        return p.prefix;
    const bool negative = value < Currency();
    const Currency magnitude = negative ? -value : value;
    QString text = magnitude.toString(qMin(p.maxDecimals, 4));
    QString whole = text;
    QString decimals;
    if (const qsizetype point = text.indexOf(u'.'); point >= 0) {
        whole = text.left(point);
        decimals = text.mid(point + 1);
    }
    while (decimals.size() < p.maxDecimals)
        decimals += u'0';
    while (decimals.size() > p.minDecimals && decimals.endsWith(u'0'))
        decimals.chop(1);
    if (whole == u"0"_s && p.minInt == 0)
        whole.clear();
    while (whole.size() < p.minInt)
        whole.prepend(u'0');
    if (p.thousands) {
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, u',');
    }
    QString number = whole;
    if (!decimals.isEmpty())
        number += u'.' + decimals;
    const bool shownZero =
        std::none_of(number.begin(), number.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    return (negative && !shownZero ? u"-"_s : QString()) + p.prefix + number + p.suffix;
}

QString pad(int value, int width)
{
    return u"%1"_s.arg(value, width, 10, QChar(u'0'));
}

const QString kWeekShort[] = {u"周一"_s, u"周二"_s, u"周三"_s, u"周四"_s,
                              u"周五"_s, u"周六"_s, u"周日"_s};
const QString kWeekLong[] = {u"星期一"_s, u"星期二"_s, u"星期三"_s, u"星期四"_s,
                             u"星期五"_s, u"星期六"_s, u"星期日"_s};

} // namespace

QString ReportFormat::formatFloat(const QString& aPattern, Currency aValue)
{
    if (aPattern.isEmpty())
        return aValue.toString();
    const QStringList sections = splitSections(aPattern);
    if (aValue < Currency() && sections.size() >= 2 && !sections[1].isEmpty())
        return formatNumber(parseSection(sections[1]), -aValue);
    if (aValue.isZero() && sections.size() >= 3 && !sections[2].isEmpty())
        return formatNumber(parseSection(sections[2]), aValue);
    return formatNumber(parseSection(sections[0]), aValue);
}

QString ReportFormat::formatDateTime(const QString& aPattern, TDateTime aValue)
{
    const QDateTime at = aValue.toDateTime();
    const QDate date = at.date();
    const QTime time = at.time();
    const bool twelveHour = aPattern.contains(u"am/pm"_s, Qt::CaseInsensitive);
    QString out;
    bool afterHour = false;
    qsizetype i = 0;
    while (i < aPattern.size()) {
        const QChar c = aPattern[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = aPattern.indexOf(c, i + 1);
            out += aPattern.mid(i + 1, (end < 0 ? aPattern.size() : end) - i - 1);
            i = end < 0 ? aPattern.size() : end + 1;
            continue;
        }
        if (aPattern.mid(i, 5).compare(u"am/pm"_s, Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? u"AM"_s : u"PM"_s;
            i += 5;
            continue;
        }
        const QChar lower = c.toLower();
        qsizetype count = 1;
        while (i + count < aPattern.size() && aPattern[i + count].toLower() == lower)
            ++count;
        const int width = count >= 2 ? 2 : 1;
        switch (lower.unicode()) {
        case u'y':
            out += count <= 2 ? pad(date.year() % 100, 2) : QString::number(date.year());
            afterHour = false;
            break;
        case u'm':
            if (afterHour && count <= 2)
                out += pad(time.minute(), width);
            else if (count >= 3)
                out += QString::number(date.month()) + u"月"_s;
            else
                out += pad(date.month(), width);
            afterHour = false;
            break;
        case u'd':
            if (count >= 4)
                out += kWeekLong[date.dayOfWeek() - 1];
            else if (count == 3)
                out += kWeekShort[date.dayOfWeek() - 1];
            else
                out += pad(date.day(), width);
            afterHour = false;
            break;
        case u'h': {
            int hour = time.hour();
            if (twelveHour) {
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += pad(hour, width);
            afterHour = true;
            break;
        }
        case u'n':
            out += pad(time.minute(), width);
            afterHour = false;
            break;
        case u's':
            out += pad(time.second(), width);
            afterHour = false;
            break;
        case u'z':
            out += count >= 3 ? pad(time.msec(), 3) : QString::number(time.msec());
            afterHour = false;
            break;
        default:
            out += aPattern.mid(i, count);
            break;
        }
        i += count;
    }
    return out;
}
