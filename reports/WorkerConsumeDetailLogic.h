#pragma once

#include "OleVariant.h"

#include <QString>

// What the technicians' item check window asks the server and shows without a window: the
// three levels' reads, the marks of the named and added clocks, and the export's file name.
class TWorkerConsumeDetailLogic
{
public:
    // The technicians of the period and shops, with their clocks, performance and commission.
    static OleVariant Workers(const QString& aStart, const QString& aEnd, const QString& aShops);
    // The items the technician (archive number) served.
    static OleVariant Goods(const QString& aStart, const QString& aEnd, const QString& aShops,
                            const QString& aWorkerID);
    // The single lines of the technician's item.
    static OleVariant Lines(const QString& aStart, const QString& aEnd, const QString& aShops,
                            const QString& aGoodsID, const QString& aWorkerID);
    // "√" for a named or added clock ("1"), nothing otherwise.
    static QString Mark(const QString& aValue);
    // The export's proposed name: technician "_" start day "_" end day "钟数.xlsx", made safe
    // as a file name.
    static QString ExportFileName(const QString& aWorkerName, const QString& aStart,
                                  const QString& aEnd);
};
