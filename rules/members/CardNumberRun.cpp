#include "CardNumberRun.h"

#include <algorithm>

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
    if (count > kMostCards) {
        run.error = kTooMany.toString();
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
    if (start >= limit && count > 0) {
        run.error = kShortage.toString();
        return run;
    }
    // The candidate is kept as text and counted up in place: a run of 100,000 numbers passes
    // several times as many candidates, and formatting each one anew is what would cost.
    QString candidate = prefix + u"%1"_s.arg(start, int(width), 10, QChar(u'0'));
    const auto countUpAt = [&](qsizetype aFrom) {
        for (qsizetype at = aFrom; at >= prefix.size(); --at) {
            QChar& c = candidate[at];
            if (c != u'9') {
                c = QChar(c.unicode() + 1);
                return;
            }
            c = u'0';
        }
    };
    const auto countUp = [&] { countUpAt(candidate.size() - 1); };
    // Every number that keeps a skipped text where the candidate has it is skipped too: the
    // run jumps to the next number where the text's last place changes, counting the numbers
    // passed over, so a skip text found early in a long number costs one step, not millions.
    const auto jumpOverSkipped = [&](qint64& ioI, qint64& ioWanted) {
        qsizetype end = -1;
        for (const QString& d : digits)
            if (const qsizetype at = candidate.indexOf(d); at >= 0)
                end = end < 0 ? at + d.size() : std::min(end, at + d.size());
        if (end <= prefix.size())
            return false;
        qint64 block = 1, lower = 0;
        for (qsizetype low = end; low < candidate.size(); ++low) {
            block *= 10;
            lower = lower * 10 + (candidate[low].unicode() - u'0');
            candidate[low] = u'0';
        }
        countUpAt(end - 1);
        ioI += block - lower;
        ioWanted += block - lower;
        return true;
    };
    run.numbers.reserve(qsizetype(std::min<qint64>(count, limit)));
    qint64 wanted = count;
    for (qint64 i = start; i < start + wanted; ++i, countUp()) {
        if (i >= limit) {
            run.error = kShortage.toString();
            return run;
        }
        while (i < limit && jumpOverSkipped(i, wanted)) {
        }
        if (i >= limit) {
            run.error = kShortage.toString();
            return run;
        }
        const QStringView shown(candidate);
        bool skipped = false;
        for (const QString& e : endings)
            skipped = skipped || shown.endsWith(e);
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
