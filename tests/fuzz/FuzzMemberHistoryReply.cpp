// The member history's reading of the online platform's history reply: any bytes fill the
// history's sets or are refused, never crash, and a refused array leaves no row behind.

#include "KivDataSetJson.h"
#include "MemberAmplyLogic.h"

#include "dataset/ClientDataSet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QJsonObject reply =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)))
            .object();
    for (const auto& [key, message] : TMemberAmplyLogic::OnlineKeys()) {
        (void)message;
        TClientDataSet set;
        // Twice: first the set takes its fields from the rows, then it keeps them.
        for (int pass = 0; pass < 2; ++pass) {
            try {
                TMemberAmplyLogic::FillFromJson(set, reply.value(key).toArray());
            } catch (const std::exception&) {
                if (set.Active() && set.RecordCount() != 0) {
                    std::fprintf(stderr, "fuzz: a refused array left rows behind\n");
                    std::abort();
                }
            }
        }
    }
    return 0;
}
