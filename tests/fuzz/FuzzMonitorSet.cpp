// The monitor manager's file "MonitorSet.Dat" as the start-up and the set-up window read it:
// whatever the bytes, they are refused with one of our exceptions or give rows that are
// written and read back to the same rows.

#include "Exception.h"
#include "MonitorSetFile.h"
#include "dataset/ClientDataSet.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<TMonitorSetRow> rows;
    try {
        rows = ParseMonitorSet(bytes);
    } catch (const Exception&) {
        return 0;
    }
    TClientDataSet ds;
    CreateMonitorSetDataSet(ds);
    WriteMonitorSetRows(ds, rows);
    ds.MergeChangeLog();
    const QList<TMonitorSetRow> back = ParseMonitorSet(ds.XMLData());
    if (back.size() != rows.size()) {
        std::fprintf(stderr, "fuzz: rows lost on the way back\n");
        std::abort();
    }
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (back[i].deiveId != rows[i].deiveId || back[i].form != rows[i].form.left(20) ||
            back[i].pnpDeiveId != rows[i].pnpDeiveId.left(200)) {
            std::fprintf(stderr, "fuzz: a row changed on the way back\n");
            std::abort();
        }
    return 0;
}
