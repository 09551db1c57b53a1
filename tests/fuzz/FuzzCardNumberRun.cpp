// The batch window's number run from what the user types: lines are the prefix, length,
// start, count, two skip digits and two skip endings, then numbers in stock. Any text is a
// run or a refusal, never a hang or a crash; every number has the length and prefix asked,
// none holds a skipped text or ending or is in stock, and they count up.

#include "CardNumberRun.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz_card_number_run {

void mustHold(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz: %s\n", what);
        std::abort();
    }
}

} // namespace fuzz_card_number_run

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fuzz_card_number_run;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList lines = text.split(u'\n');
    while (lines.size() < 8)
        lines << QString();
    TCardNumberRunInput in{
        lines[0], lines[1], lines[2], lines[3], {lines[4], lines[5]}, {lines[6], lines[7]}};
    // Runs the fuzzer's time well: a count above a thousand is as good as a thousand here.
    bool ok = false;
    if (in.count.trimmed().toLongLong(&ok) > 1000 && ok)
        in.count = QStringLiteral("1000");
    const QSet<QString> stock(lines.cbegin() + 8, lines.cend());
    const TCardNumberRun run = CardNumberRun::make(in, stock);
    const QString prefix = in.prefix.trimmed();
    const qint64 length = in.length.trimmed().toLongLong();
    QString last;
    for (const QString& n : run.numbers) {
        mustHold(n.size() == length && n.startsWith(prefix), "length or prefix");
        for (const QString& d : in.skipDigits)
            mustHold(d.trimmed().isEmpty() || !n.contains(d.trimmed()), "a skipped text");
        for (const QString& e : in.skipEndings)
            mustHold(e.trimmed().isEmpty() || !n.endsWith(e.trimmed()), "a skipped ending");
        mustHold(!stock.contains(n), "a number in stock");
        mustHold(last.isNull() || last < n, "numbers out of order");
        last = n;
    }
    // A negative count is refused with no numbers; the check must not read it as a bound.
    mustHold(run.numbers.size() <= std::max<qint64>(0, in.count.trimmed().toLongLong()),
             "more than the count");
    return 0;
}
