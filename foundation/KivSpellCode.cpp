#include "KivSpellCode.h"

#include "KivChineseTables.h"
#include "KivSystem.h"

#include "Gbk.h"

using namespace Qt::StringLiterals;

namespace {

bool isAlnum(uchar c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

void appendSingle(QString& out, uchar c, int iMode)
{
    if ((iMode & SpellCodeMode::KeepAllSingle) || isAlnum(c))
        out += QChar(QLatin1Char(char(c))).toUpper();
}

void appendUnknown(QString& out, int iMode)
{
    if (iMode & SpellCodeMode::MarkUnknown)
        out += u'?';
}

} // namespace

QString MakeSpellCodeAnsi(const QByteArray& stText, int iMode, int iCount)
{
    using namespace KivChineseTables;
    if (iMode < 0 || iCount <= 0)
        return QString();
    QString out;
    const qsizetype n = stText.size();
    for (qsizetype i = 0; i < n;) {
        const uchar lead = uchar(stText.at(i));
        if (lead < 0x81 || i + 1 >= n || uchar(stText.at(i + 1)) < 0x40) {
            appendSingle(out, lead, iMode);
            ++i;
            continue;
        }
        const uchar trail = uchar(stText.at(i + 1));
        i += 2;
        if (lead == 0xA2) {
            if (trail >= 0xA1 && trail <= 0xFE)
                out += QLatin1StringView(kNumeralRow[trail - 0xA1]);
            else
                appendUnknown(out, iMode);
        } else if (lead == 0xA3) {
            if (trail > 0x80)
                appendSingle(out, uchar(trail - 0x80), iMode);
            else
                appendUnknown(out, iMode);
        } else if (lead == 0xA6) {
            if (trail >= 0xA1 && trail <= 0xB8)
                out += QLatin1Char(kGreekLatin[trail - 0xA1]);
            else if (trail >= 0xC1 && trail <= 0xD8)
                out += QLatin1Char(kGreekLatin[trail - 0xC1]);
            else
                appendUnknown(out, iMode);
        } else {
            const int syllable =
                trail == 0xFF ? 0 : kGbkSyllable[(lead - 0x81) * kGbkTrailCount + (trail - 0x40)];
            if (syllable == 0) {
                appendUnknown(out, iMode);
            } else {
                const char* text = kSyllables[syllable];
                if (iMode & SpellCodeMode::WholeSyllables)
                    out += QLatin1StringView(text);
                else
                    out += QLatin1Char(text[0]);
            }
        }
        if (out.size() >= iCount)
            break;
    }
    return out.left(iCount);
}

QString TKivSystem::MakeSpellCode(const QString& stText, int iMode, int iCount)
{
    return MakeSpellCodeAnsi(Gbk::encode(stText), iMode, iCount);
}

QString TKivSystem::MakeSpellCodeAnsi(const QByteArray& stText, int iMode, int iCount)
{
    return ::MakeSpellCodeAnsi(stText, iMode, iCount);
}
