// The server's reading of the in-lists stations send (room states, types,
// floors, tea kinds): any text is a list or our conversion error, and a list
// written back in quotes reads as the same list.

#include "store/InList.h"

#include "Exception.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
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
