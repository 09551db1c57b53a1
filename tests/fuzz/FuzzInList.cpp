// The server's reading of the in-lists stations send (room states, types,
// floors, tea kinds): any text is a list or our conversion error, and a list
// written back in quotes reads as the same list. Read as shops, a text gives
// only shop ids, each once, never one the list does not name, and one id at
// most where one is asked for.

#include "store/InList.h"

#include "Exception.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz_in_list {

void mustHold(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz: %s\n", what);
        std::abort();
    }
}

QString quoted(const QStringList& values)
{
    QStringList parts;
    for (QString v : values)
        parts << u'\'' + v.replace(u'\'', QStringLiteral("''")) + u'\'';
    return u'(' + parts.join(u',') + u')';
}

void checkShops(const QString& text, bool onlyOne)
{
    QStringList ids;
    try {
        ids = parseShopIds(text, onlyOne);
    } catch (const EConvertError&) {
        return;
    }
    mustHold(!onlyOne || ids.size() <= 1, "more than one shop where one is asked for");
    mustHold(ids.isEmpty() == text.trimmed().isEmpty(), "a text naming no shop gives one");
    for (const QString& id : ids)
        mustHold(isShopId(id), "something that is no shop id");
    QStringList once = ids;
    once.removeDuplicates();
    mustHold(once == ids, "a shop twice");
    if (onlyOne)
        return;
    QStringList listed;
    try {
        listed = parseInList(text);
    } catch (const EConvertError&) {
        mustHold(false, "shops read from a text that is no list");
    }
    for (const QString& id : ids)
        mustHold(listed.contains(id), "a shop the list does not name");
}

} // namespace fuzz_in_list

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fuzz_in_list;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    checkShops(text, true);
    checkShops(text, false);
    QStringList values;
    try {
        values = parseInList(text);
    } catch (const EConvertError&) {
        return 0;
    }
    for (const QString& v : values)
        mustHold(!v.isEmpty() || text.contains(QStringLiteral("''")), "an empty bare value");
    QStringList again;
    try {
        again = parseInList(quoted(values));
    } catch (const EConvertError&) {
        mustHold(values.isEmpty(), "a quoted list is refused");
        return 0;
    }
    mustHold(again == values, "a list changes when written back in quotes");
    return 0;
}
