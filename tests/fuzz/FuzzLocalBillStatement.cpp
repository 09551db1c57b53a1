// The local server's reading of the reconciliation's reads: any text is one of the seven
// statements with at least one id, or refused; a statement written back the way the station
// writes it reads as the same statement.

#include "rules/checkout/LocalBillStatements.h"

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

QString quoted(const QString& aId)
{
    return u'\'' + QString(aId).replace(u'\'', QStringLiteral("''")) + u'\'';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<LocalBillStatement> s = parseLocalBillStatement(text);
    if (!s)
        return 0;
    mustHold(!s->ids.isEmpty(), "a statement without ids");
    mustHold(localBillTable(s->table) == s->table, "a table outside the bill's");
    const bool single =
        s->table == QStringLiteral("T_CHECKOUT") || s->table == QStringLiteral("T_SYN_BILL");
    mustHold(!single || s->ids.size() == 1, "several ids for one checkout");
    QStringList ids;
    for (const QString& id : s->ids)
        ids << quoted(id);
    const QString again = QStringLiteral("SELECT * FROM ") + s->table + QStringLiteral(" WHERE ") +
                          s->column +
                          (single ? QString(QStringLiteral(" = ") + ids.first())
                                  : QString(QStringLiteral(" in (") + ids.join(u',') + u')'));
    const std::optional<LocalBillStatement> back = parseLocalBillStatement(again);
    mustHold(back && back->table == s->table && back->column == s->column && back->ids == s->ids,
             "a statement changes when written back");
    return 0;
}
