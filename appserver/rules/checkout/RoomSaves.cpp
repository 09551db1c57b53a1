/*
 * Applies client deltas to the store, reads field values out of those same deltas, and builds
 * small SQL pieces and bound times. saveTogether does not notify any board: the caller takes the
 * shops from shopsOf and passes them to boardsChanged itself. No state is kept between calls.
 */
#include "RoomSaves.h"
#include "RuleTransaction.h"

#include "board/BoardAnswers.h"
#include "core/ServerContext.h"
#include "store/DeltaSave.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace RoomSaves {

QString openBill(const QString& alias)
{
    // The outer parentheses keep the OR intact when the caller joins this with AND. The alias goes
    // into the SQL text as it stands.
    return u"(%1.F_CHECKOUTID IS NULL OR %1.F_CHECKOUTID = '')"_s.arg(alias);
}

void saveTogether(Store& store, const QList<std::pair<QString, OleVariant>>& deltas,
                  int& oErrorCount, QString& oMessage, const std::function<void()>& aCheck)
{
    RuleTransaction::save(store, oErrorCount, oMessage, [&] {
        for (const auto& [table, delta] : deltas) {
            // A delta without a packet is skipped, not counted as an error.
            if (const auto packet = DeltaSave::packetIn(delta))
                DeltaSave::applyDelta(store, table, *packet);
        }
        if (aCheck)
            aCheck();
    });
}

QStringList shopsOf(const OleVariant& delta)
{
    return valuesOf(delta, u"F_SHOPID");
}

QStringList valuesOf(const OleVariant& delta, QStringView field)
{
    QStringList out;
    try {
        const auto packet = DeltaSave::packetIn(delta);
        if (!packet)
            return out;
        const int f = packet->fieldIndex(field);
        if (f < 0)
            return out;
        QSet<QString> seen;
        for (int r = 0; r < packet->recordCount(); ++r) {
            const QString shop = packet->value(r, f).toString();
            // The set only tests for repeats; the list keeps first-seen order, so A, B, A gives A,
            // B.
            if (!shop.isEmpty() && !seen.contains(shop)) {
                seen.insert(shop);
                out << shop;
            }
        }
    } catch (const Exception&) {
        // The save itself reports an unreadable delta.
    }
    return out;
}

void boardsChanged(ServerContext& ctx, const QStringList& shops)
{
    for (const QString& shop : shops)
        BoardAnswers::changed(ctx.board, shop);
}

QString marks(qsizetype n)
{
    // Zero gives an empty string, with no placeholder at all.
    return QStringList(n, u"?"_s).join(u", "_s);
}

QVariant timeValue(Store& store, const QString& text)
{
    const QString trimmed = text.trimmed();
    QDateTime t = QDateTime::fromString(trimmed, u"yyyy-MM-dd HH:mm:ss"_s);
    // "2024-05-01 08:30" fails the first pattern and is read here, with seconds 0.
    if (!t.isValid())
        t = QDateTime::fromString(trimmed, u"yyyy-MM-dd HH:mm"_s);
    if (!t.isValid())
        throw EConvertError(u"无效的时间: "_s + text);
    return storeValue(store.driver(), OleVariant(TDateTime::fromDateTime(t)),
                      CatalogueFieldType::DateTime);
}

} // namespace RoomSaves
