// The server's reading of a stored custom query's text: any text is one statement or
// refused, the statement is the text without its closing semicolons and holds none, and a
// secret word the text spells is always found, wherever it stands.

#include "rules/reports/CustomQueryText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz_custom_query_text {

void mustHold(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz: %s\n", what);
        std::abort();
    }
}

} // namespace fuzz_custom_query_text

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fuzz_custom_query_text;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString sql = CustomQueryText::oneSelect(text);
    if (!sql.isEmpty()) {
        mustHold(!sql.contains(u';'), "a second statement passes");
        mustHold(text.contains(sql), "the statement is not the text's");
        mustHold(sql.left(6).compare(QStringLiteral("SELECT"), Qt::CaseInsensitive) == 0 ||
                     sql.left(4).compare(QStringLiteral("WITH"), Qt::CaseInsensitive) == 0,
                 "a statement that is no SELECT passes");
    }
    const QSet<QString> names{QStringLiteral("F_PASSWORD")};
    const QString found = CustomQueryText::firstWordOf(text, names);
    mustHold(found.isEmpty() || found == QStringLiteral("F_PASSWORD"), "an unlisted word found");
    // Spelt anywhere between other characters than word characters, the word is found.
    const QString hidden = text + QStringLiteral(" /*f_Password*/ ");
    mustHold(!CustomQueryText::firstWordOf(hidden, names).isEmpty(), "a spelt secret missed");
    return 0;
}
