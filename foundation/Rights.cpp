/*
 * Reads numbered rights from a rights string and words the refusal. Every check rests on
 * HasRightChar; the two that produce a message ask an installable lookup for the right's name and
 * use a general text when it gives none.
 */
#include "Rights.h"

#include "AppInfo.h"
#include "MessageBox.h"

using namespace Qt::StringLiterals;

namespace {

PopedomNameLookup& popedomNameLookup()
{
    // Built on first use, so the lookup can be installed even while other files' statics are being
    // initialised.
    static PopedomNameLookup lookup;
    return lookup;
}

std::optional<QString> popedomName(int aNo)
{
    const PopedomNameLookup& lookup = popedomNameLookup();
    // Calling an empty std::function throws, hence the test first.
    return lookup ? lookup(aNo) : std::nullopt;
}

} // namespace

bool HasRightChar(const QString& aRights, int aNo)
{
    // The range tests must precede at(), which needs a valid index: right 3 reads index 2.
    return aNo >= 1 && aNo <= aRights.size() && aRights.at(aNo - 1) == u'6';
}

bool HasRight(int aNo)
{
    return HasRightChar(gPopedomValue, aNo);
}

bool CheckRightWithMessage(const QString& aRights, int aNo, QString& aMessage)
{
    aMessage.clear();
    if (HasRightChar(aRights, aNo))
        return true;
    if (const std::optional<QString> name = popedomName(aNo))
        aMessage = u"对不起，您没有〖%1〗权限，无法进行操作！"_s.arg(*name);
    else
        aMessage = u"对不起，您没有该权限！"_s;
    return false;
}

bool CheckRightShowMessage(int aNo)
{
    if (HasRightChar(gPopedomValue, aNo))
        return true;
    // This box's texts end in an ASCII "!" and a blank, unlike CheckRightWithMessage.
    QString text;
    if (const std::optional<QString> name = popedomName(aNo))
        text = u"对不起，您没有〖%1〗权限，无法进行操作! "_s.arg(*name);
    else
        text = u"对不起，您没有该权限! "_s;
    MsgBox(text, msgBoxCaption(), MB::ICONINFORMATION);
    return false;
}

void setPopedomNameLookup(PopedomNameLookup lookup)
{
    popedomNameLookup() = std::move(lookup);
}
