#include "CardNumberRun.h"

using namespace Qt::StringLiterals;

namespace CardNumberRun {

namespace card_number_run {

// A non-negative whole number typed in a box; false for anything else.
bool number(const QString& aText, qint64& oValue)
{
    bool ok = false;
    oValue = aText.trimmed().toLongLong(&ok);
    return ok && oValue >= 0;
}

QStringList trimmedNonEmpty(const QStringList& aBoxes)
{
    QStringList out;
    for (const QString& b : aBoxes)
        if (!b.trimmed().isEmpty())
            out << b.trimmed();
    return out;
}

} // namespace card_number_run

TCardNumberRun make(const TCardNumberRunInput& aInput, const QSet<QString>& aInStock)
{
    using namespace card_number_run;
    TCardNumberRun run;
    if (aInput.length.trimmed().isEmpty() || aInput.count.trimmed().isEmpty() ||
        aInput.start.trimmed().isEmpty()) {
        run.error = kEmpty.toString();
        return run;
    }
    qint64 length = 0, start = 0, count = 0;
    if (!number(aInput.length, length) || !number(aInput.start, start) ||
        !number(aInput.count, count)) {
        run.error = kBadNumber.toString();
        return run;
    }
    const QString prefix = aInput.prefix.trimmed();
    if (prefix.size() >= length) {
        run.error = kPrefixTooLong.toString();
        return run;
    }
    const QStringList digits = trimmedNonEmpty(aInput.skipDigits);
    const QStringList endings = trimmedNonEmpty(aInput.skipEndings);
    for (const QString& d : digits)
        if (prefix.contains(d)) {
            run.error = kSkipInPrefix.toString();
            return run;
        }
    // The serial part is counted in 64 bits: 18 digits is the widest that cannot overflow.
    const qint64 width = length - prefix.size();
    if (width > 18) {
        run.error = kTooLong.toString();
        return run;
    }
    qint64 limit = 1;
    for (qint64 i = 0; i < width; ++i)
        limit *= 10;
    qint64 wanted = count;
    for (qint64 i = start; i < start + wanted; ++i) {
        if (i >= limit) {
            run.error = kShortage.toString();
            return run;
        }
        const QString candidate = prefix + u"%1"_s.arg(i, int(width), 10, QChar(u'0'));
        bool skipped = false;
        for (const QString& d : digits)
            skipped = skipped || candidate.contains(d);
        for (const QString& e : endings)
            skipped = skipped || candidate.endsWith(e);
        if (skipped) {
            ++wanted;
            continue;
        }
        if (aInStock.contains(candidate))
            continue;
        run.numbers << candidate;
    }
    return run;
}

} // namespace CardNumberRun
