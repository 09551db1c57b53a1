/*
 * Prepares the parts of a text message and puts them into a template. The functions share no
 * state; the card number, time and salutation they return can be given to Fill as the values for
 * its placeholders.
 */
#include "SmsTemplate.h"

using namespace Qt::StringLiterals;

QString TSmsTemplate::FormatCardID(const QString& aCardID, int aLength)
{
    // With aLength 4, "12345678" becomes "尾号5678". A negative length leaves the number whole.
    if (aLength >= 0 && aCardID.size() > aLength)
        return u"尾号"_s + aCardID.right(aLength);
    return aCardID;
}

QString TSmsTemplate::FormatDateTime(const QDateTime& aDateTime, const QString& aFormat)
{
    const QDate date = aDateTime.date();
    const QTime time = aDateTime.time();
    auto number = [](int value, qsizetype count) {
        return count >= 2 ? u"%1"_s.arg(value, 2, 10, QChar(u'0')) : QString::number(value);
    };
    QString out;
    // Set by an hour and kept across separators, so "hh:mm" prints minutes. Any other pattern
    // letter clears it: in "hh:mm MM" the second pair is the month again.
    bool afterHour = false;
    qsizetype i = 0;
    while (i < aFormat.size()) {
        const QChar c = aFormat[i];
        const QChar lower = c.toLower();
        qsizetype count = 1;
        // A run is counted without regard to case, so "Mm" is one run of two letters.
        while (i + count < aFormat.size() && aFormat[i + count].toLower() == lower)
            ++count;
        switch (lower.unicode()) {
        case u'y':
            // For 2005, one or two letters give "05"; three or more give "2005".
            out += count <= 2 ? number(date.year() % 100, 2) : QString::number(date.year());
            afterHour = false;
            break;
        case u'm':
            // As in the usual patterns, an "m" that follows an hour is the minute.
            out += number(afterHour ? time.minute() : date.month(), count);
            afterHour = false;
            break;
        case u'd':
            out += number(date.day(), count);
            afterHour = false;
            break;
        case u'h':
            out += number(time.hour(), count);
            afterHour = true;
            break;
        case u'n':
            out += number(time.minute(), count);
            afterHour = false;
            break;
        case u's':
            out += number(time.second(), count);
            afterHour = false;
            break;
        default:
            // Copied from the pattern itself, not from lower, so the text keeps its case.
            out += aFormat.mid(i, count);
            break;
        }
        i += count;
    }
    return out;
}

QString TSmsTemplate::Salutation(const QString& aSex, const QString& aCallMan,
                                 const QString& aCallWoman)
{
    return aSex == u"男"_s ? aCallMan : aCallWoman;
}

QString TSmsTemplate::Fill(const QString& aTemplate,
                           const QList<std::pair<QString, QString>>& aValues)
{
    QString out;
    out.reserve(aTemplate.size());
    qsizetype i = 0;
    while (i < aTemplate.size()) {
        const std::pair<QString, QString>* match = nullptr;
        // The longest name that fits here wins, whatever the list order: with "AB" and "ABC"
        // given, "ABCD" takes "ABC". Between equal names the earlier one stays. An empty name is
        // passed over because it would match everywhere without moving i, and the loop would not
        // end.
        for (const auto& value : aValues)
            if (!value.first.isEmpty() && QStringView(aTemplate).mid(i).startsWith(value.first) &&
                (!match || value.first.size() > match->first.size()))
                match = &value;
        if (match) {
            out += match->second;
            i += match->first.size();
        } else {
            out += aTemplate[i];
            ++i;
        }
    }
    return out;
}
