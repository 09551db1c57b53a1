// The station's reading of the worker-queue service's answers: any text is a result, a
// record or refused, never a crash; a 300 result lists at most two vacancies per headship.

#include "ClockService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    TClockResult result;
    QString reason;
    if (ReadClockResult(text, result, reason)) {
        mustHold(reason.isEmpty(), "a result with a reason");
        const QJsonArray info = QJsonDocument::fromJson(text.toUtf8())
                                    .object()
                                    .value(QStringLiteral("WaitWorkerInfo"))
                                    .toArray();
        mustHold(result.Vacancies.size() <= 2 * info.size(), "vacancies out of nothing");
        mustHold(!result.Message.contains(u'|'), "a line mark left in the message");
    } else {
        mustHold(reason.startsWith(u':'), "a refusal without its reason");
    }
    if (const auto record = TCheckPlanClockRecord::fromJson(bytes))
        mustHold(QJsonDocument::fromJson(bytes).isObject(), "a record out of no object");
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    (void)TQueryWorkerStateRecord::fromJson(object);
    return 0;
}
