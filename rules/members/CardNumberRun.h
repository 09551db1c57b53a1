#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// A run of new card numbers for the batch issuing: the prefix followed by a zero-padded serial
// part, leaving out numbers that contain an unwanted digit text or end in an unwanted ending
// (the run is extended so it still reaches the count) and numbers already in the stock (the
// run is one shorter for each).
struct TCardNumberRunInput
{
    QString prefix;
    QString length;          // total length of a number, as typed
    QString start;           // first serial part, as typed
    QString count;           // numbers wanted, as typed
    QStringList skipDigits;  // "跳过的数字" boxes, in their order
    QStringList skipEndings; // "跳过的尾数" boxes, in their order
};

struct TCardNumberRun
{
    QStringList numbers;
    // Empty when the run was made whole; otherwise the refusal shown to the user. The
    // shortage keeps the numbers made before it.
    QString error;
};

namespace CardNumberRun {

inline constexpr QStringView kEmpty = u"起始编号、卡号长度和数量不能为空!";
inline constexpr QStringView kPrefixTooLong = u"卡号长度必须比前缀位数大！";
inline constexpr QStringView kSkipInPrefix = u"前缀中不能有跳过的数！";
inline constexpr QStringView kShortage = u"此卡号长度内的可用卡号数量不足！请检查！";
inline constexpr QStringView kBadNumber = u"卡号长度、起始编号和数量必须是数字!";
// A run is held in memory and issued card by card: more than this in one run is refused.
inline constexpr qint64 kMostCards = 100000;
inline constexpr QStringView kTooMany = u"数量不能超过100000张!";
inline constexpr QStringView kTooLong = u"卡号的编号部分不能超过18位!";

// The numbers of the run; inStock holds the card numbers of the loaded stock.
TCardNumberRun make(const TCardNumberRunInput& aInput, const QSet<QString>& aInStock);

} // namespace CardNumberRun
