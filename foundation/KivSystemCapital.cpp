/*
 * Writes an amount in Chinese capital numerals, as money (1.2 is 壹圆贰角整) or as a plain number
 * (壹点贰). Both GetCapitalWord overloads turn the amount into text with four decimals and hand it to
 * capitalWordOfText, which walks the text from its last character to its first and puts each piece
 * in front of the result. A digit's distance from the end picks its place word, so the table fits
 * only while there are exactly four decimals.
 */
#include "KivSystem.h"

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr std::array<QStringView, 10> kDigitWords = {u"零", u"壹", u"贰", u"叁", u"肆",
                                                     u"伍", u"陆", u"柒", u"捌", u"玖"};
constexpr int kUnitsPosition = 13;
constexpr int kPositionCount = 18;
constexpr int kMaxIntegerDigits = 13;

std::array<QStringView, kPositionCount + 1> positionWords(bool aIsMoney)
{
    // Index 1 is the highest position; 13 the units, 14 the point, 15..18 the decimals.
    std::array<QStringView, kPositionCount + 1> words = {
        u"", u"万", u"仟", u"佰", u"拾", u"亿", u"仟", u"佰", u"拾", u"万",
        u"仟", u"佰", u"拾", u"", u"", u"", u"", u"", u""};
    if (aIsMoney) {
        words[13] = u"圆";
        words[15] = u"角";
        words[16] = u"分";
        words[17] = u"厘";
        words[18] = u"毫";
    }
    return words;
}

bool anyNonZero(QStringView digits)
{
    for (QChar c : digits) {
        if (c != u'0')
            return true;
    }
    return false;
}


// The words of an amount written with four decimals ("-1234.5600").
QString capitalWordOfText(const QString& s, bool aIsMoney)
{
    const qsizetype point = s.indexOf(u'.');
    const bool negative = s.startsWith(u'-');
    const QStringView integer = QStringView(s).mid(negative ? 1 : 0, point - (negative ? 1 : 0));
    const QStringView decimals = QStringView(s).mid(point + 1);
    // The table has places for 13 integer digits; a longer amount gives an empty string.
    if (integer.size() > kMaxIntegerDigits)
        return QString();

    const auto words = positionWords(aIsMoney);
    const QStringView unitsWord = words[kUnitsPosition];
    // A group word is written only when its group holds a digit: 100000000 is
    // 壹亿圆整, not 壹亿万圆整.
    const QStringView lowEight = integer.right(8);
    const bool wanGroup = lowEight.size() > 4 && anyNonZero(lowEight.left(lowEight.size() - 4));
    const bool yiGroup = integer.size() > 8 && anyNonZero(integer.left(integer.size() - 8));
    const bool integerZero = !anyNonZero(integer);
    const bool decimalsZero = !anyNonZero(decimals);
    if (integerZero && decimalsZero) // also "-0.0000"
        return aIsMoney ? u"零圆整"_s : u"零"_s;

    QString result;
    // Set by a digit 1 to 9 and cleared when 零 is written, so a run of zeros gives one 零 and zeros
    // at the end give none. 1005 runs 伍圆, 零, nothing, 壹仟 and becomes 壹仟零伍圆整.
    bool seenNonZero = false;
    const qsizetype n = s.size();
    for (qsizetype i = n - 1; i >= 0; --i) {
        const QChar c = s.at(i);
        // In "1234.5600" the last character gets 18, the point 14, the 4 before it 13 and the 1
        // gets 10 (仟). A minus before 13 digits gets 0, which has no word.
        const int position = kPositionCount - int(n - 1 - i);
        const QStringView word = position >= 1 ? words[position] : QStringView();
        QString piece;
        if (c == u'0') {
            if (!seenNonZero) {
                // nothing
            } else if (i + 1 < n && s.at(i + 1) == u'.') {
                // the units digit: the units word carries it
            } else {
                piece = u"零"_s;
                seenNonZero = false;
            }
            if (position == kUnitsPosition) {
                // Below one the amount starts at its first decimal (伍角整).
                if (!integerZero)
                    piece.prepend(unitsWord);
            } else if ((word == u"万" && wanGroup) || (word == u"亿" && yiGroup)) {
                // A zero in the 万 or 亿 place still has to bring the group word, put before any 零:
                // 100005 is 壹拾万零伍圆整.
                piece.prepend(word);
            }
        } else if (c == u'.') {
            if (!aIsMoney && !decimalsZero)
                piece = u"点"_s;
        } else if (c == u'-') {
            piece = u"负"_s;
        } else if (c >= u'1' && c <= u'9') {
            piece = kDigitWords[c.unicode() - u'0'] + word;
            seenNonZero = true;
        }
        result.prepend(piece);
    }

    if (integerZero) {
        const qsizetype start = negative ? 1 : 0;
        if (aIsMoney) {
            // 0.05 is 伍分, not 零伍分; nothing at all is 零圆整.
            if (QStringView(result).mid(start).startsWith(u"零"))
                result.remove(start, 1);
        } else {
            // The loop leaves a zero units digit unwritten: 0.05 stands here as 点零伍 and becomes
            // 零点零伍, behind any 负.
            result.insert(start, u"零"_s);
        }
    }
    // Three empty last decimals mean nothing smaller than 角: 1.20 ends in 整, 1.23 does not.
    if (aIsMoney && decimals.right(3) == u"000")
        result += u"整"_s;
    return result;
}

} // namespace

QString TKivSystem::GetCapitalWord(double aWord, bool aIsMoney)
{
    // Infinity and NaN print as words, with no digits or point to walk over.
    if (!std::isfinite(aWord))
        return QString();
    return capitalWordOfText(QString::asprintf("%.4f", aWord), aIsMoney);
}

QString TKivSystem::GetCapitalWord(Currency aWord, bool aIsMoney)
{
    return capitalWordOfText(aWord.toString(4), aIsMoney);
}
