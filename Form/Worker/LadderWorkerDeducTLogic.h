#pragma once

#include "OleVariant.h"

#include <QString>

// The ladder report window's server reads, kept out of the window file.
namespace LadderWorkerReads {

// The headships of the base data, for the headship check list.
OleVariant HeadShips();
// The worker commission report the ladder script runs over.
OleVariant WorkerDeductReport(const QString& aStart, const QString& aEnd,
                              const QString& aBusinessStart, const QString& aBusinessEnd,
                              const QString& aShop, const QString& aWorkerID, bool aWorkerShop,
                              bool aIsChain, bool aAttendanceMode, int aAddClockMinutes,
                              bool aIsNotShowDimission);
// The parameter list through which the ladder script reads and writes report columns.
OleVariant ParameterList();
// The workers of the quoted shops (headship and sex), when the station holds none.
OleVariant Workers(const QString& aShops);

} // namespace LadderWorkerReads
