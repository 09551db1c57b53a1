#pragma once

#include "OleVariant.h"

#include <QString>

class TClientDataSet;

// The report upgrade push without its windows: the server calls (each its own proxy), the
// terminal id the stations compute for themselves, the size and folder rules of a chosen
// file, and the terminal lists of the editor.
namespace UpdateReportFile {

// Table numbers of the entries' and the terminal rows' ids.
inline constexpr int kFileTable = 160;
inline constexpr int kComputeTable = 161;
// The right the server saves and deletes entries with.
inline constexpr int kPushRight = 11;

OleVariant List();
OleVariant ComputeList();
OleVariant ById(const QString& aId);
OleVariant ComputeByPId(const QString& aId);
bool Delete(const QString& aId);
void Save(const OleVariant& aDelta, const OleVariant& aDetailDelta, int& oErrorCount,
          QString& oMessage);
OleVariant Terminals(const QString& aTenantId);
QString NewFileId(const QString& aShopId);
// Server ids for the terminal rows added in the editor.
void FillComputeIds(TClientDataSet& aRows, const QString& aShopId);

// A terminal's device id as the stations send theirs: enciphered under the station's
// settings key (the fetch job uses the same key, so both sides agree).
QString TerminalId(const QString& aDeviceId, const QString& aProgramFolder);
// Whether a file of aBytes fits the limit of aLimitKb kilobytes (whole kilobytes compared).
bool FitsSize(qint64 aBytes, int aLimitKb);
// The folder of aFile below aProgramFolder as the stations read it ("Report\业绩分类\"),
// empty when the file lies in the program folder itself or outside it.
QString RelativeFolder(const QString& aProgramFolder, const QString& aFile);

// The terminal lists: aClone all terminals of aTerminals (the server's rows), aAvailable
// those not yet among aRows (by F_COMPUTEID). Both get F_ID, F_SHOPID, F_NAME,
// F_LASTDATETIME, F_SHOPNAME.
void BuildTerminalLists(TClientDataSet& aTerminals, TClientDataSet& aClone,
                        TClientDataSet& aAvailable, TClientDataSet& aRows,
                        const QString& aProgramFolder);
// Moves the current (aAll: every shown) available terminal into the entry's rows, each with
// the placeholder id ioNextId counting up.
void MoveIn(TClientDataSet& aAvailable, TClientDataSet& aRows, const QString& aFileId,
            int& ioNextId, bool aAll);
// Moves the current (aAll: every) row back to the available terminals; an upgraded row stays.
void MoveOut(TClientDataSet& aRows, TClientDataSet& aClone, TClientDataSet& aAvailable, bool aAll);

} // namespace UpdateReportFile
