#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <utility>

// Filling a text-message template of "SMSSetup.ini" as every sending window
// does: the card number shortened, the time in the station's message format,
// the salutation by sex, then every placeholder replaced.
class TSmsTemplate
{
public:
    TSmsTemplate() = delete;

    // [卡号]: "尾号" + the last aLength characters when the card number is
    // longer than aLength (FormatClientCardByMsg), else the whole number.
    static QString FormatCardID(const QString& aCardID, int aLength);

    // [时间]: aDateTime in a FormatDateTimeByMsg pattern: "yyyy"/"yy" year,
    // "MM"/"M" month ("m" right after an hour is the minute), "DD"/"D" day,
    // "hh"/"h" hour (24-hour), "nn"/"n" minute, "ss"/"s" second; two letters
    // pad to two digits; letters match without regard to case (but M/m, see
    // above); every other character is copied.
    static QString FormatDateTime(const QDateTime& aDateTime, const QString& aFormat);

    // [称呼]: aCallMan for a member of sex "男", else aCallWoman.
    static QString Salutation(const QString& aSex, const QString& aCallMan,
                              const QString& aCallWoman);

    // Replaces every placeholder (given with its brackets, "[金额]") at all its
    // places, in one pass over the template, so that a value that itself looks
    // like a placeholder (a name typed as "[余额]") is sent as it is.
    static QString Fill(const QString& aTemplate,
                        const QList<std::pair<QString, QString>>& aValues);
};
