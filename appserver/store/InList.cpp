/*
 * Splits an in-list into its values and, on top of that, checks shop arguments. parseShopIds()
 * leaves the quotes and commas of a list to parseInList() and then puts each value through
 * isShopId(); a single id skips the list parser. Both parsers trim first, take blank text as an
 * empty list, and otherwise return every value or throw EConvertError quoting at most 200
 * characters of the text.
 */
#include "InList.h"

#include "Exception.h"

using namespace Qt::StringLiterals;

namespace in_list {

bool isBareChar(QChar c)
{
    return !c.isSpace() && c != u'\'' && c != u'"' && c != u'(' && c != u')' && c != u';' &&
           c != u',';
}

} // namespace in_list

using in_list::isBareChar;

QStringList parseInList(QStringView text, const QString& what)
{
    auto fail = [&]() -> QStringList {
        throw EConvertError(u"%1列表格式错误: %2"_s.arg(what, text.left(200).toString()));
    };
    QStringView s = text.trimmed();
    if (s.isEmpty())
        return {};
    if (s.startsWith(u'(')) {
        if (!s.endsWith(u')') || s.size() < 2)
            return fail();
        s = s.mid(1, s.size() - 2).trimmed();
        // "()" names no value and is refused, whereas blank text is an empty list.
        if (s.isEmpty())
            return fail();
    }
    QStringList out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    auto skipSpaces = [&] {
        while (i < n && s[i].isSpace())
            ++i;
    };
    for (;;) {
        skipSpaces();
        if (i >= n)
            return fail(); // an empty entry: nothing before a comma or after the last one
        QString value;
        if (s[i] == u'\'') {
            ++i;
            for (;;) {
                if (i >= n)
                    return fail();
                if (s[i] == u'\'') {
                    // In 'a''b' the quote after a is followed by another, so one quote is kept and
                    // both are passed; the quote after b stands alone and closes the value, a'b.
                    if (i + 1 < n && s[i + 1] == u'\'') {
                        value += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += s[i++];
            }
        } else {
            const qsizetype start = i;
            while (i < n && isBareChar(s[i]))
                ++i;
            if (i == start)
                return fail();
            value = s.mid(start, i - start).toString();
        }
        out << value;
        skipSpaces();
        if (i >= n)
            return out;
        if (s[i] != u',')
            return fail();
        ++i;
    }
}

bool isShopId(QStringView id)
{
    if (id.isEmpty() || id.size() > 10)
        return false;
    for (const QChar c : id) {
        // A zero-width space (U+200B) is no space to isSpace(), so only its category keeps it out
        // of an id.
        if (!isBareChar(c) || c.category() == QChar::Other_Control ||
            c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

QStringList parseShopIds(QStringView text, bool aOnlyOne)
{
    auto fail = [&]() -> QStringList {
        throw EConvertError((aOnlyOne ? u"门店编号格式错误: %1"_s : u"门店列表格式错误: %1"_s)
                                .arg(text.left(200).toString()));
    };
    const QStringView s = text.trimmed();
    if (s.isEmpty())
        return {};
    if (aOnlyOne)
        return isShopId(s) ? QStringList{s.toString()} : fail();
    QStringList ids;
    try {
        ids = parseInList(s, u"门店"_s);
    } catch (const EConvertError&) {
        return fail();
    }
    for (const QString& id : std::as_const(ids)) {
        if (!isShopId(id))
            return fail();
    }
    // The first of equal ids keeps its place: '101','102','101' gives 101, 102.
    ids.removeDuplicates();
    return ids;
}
