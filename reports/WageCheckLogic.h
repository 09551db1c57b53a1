#pragma once

#include "Currency.h"
#include "OleVariant.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class TClientDataSet;

// The wage check register and the day report's field choice without their windows: the
// records they write and the server calls they make (each its own proxy).
namespace WageCheck {

// Table numbers of the new ids.
inline constexpr int kCheckDeductTable = 134;
inline constexpr int kDayReportStructureTable = 145;
// The right the server saves the day report's fields with, and its refusal.
inline constexpr int kDayReportFieldsRight = 108;

QString NewId(int aTable, const QString& aShopId);

// cdsCheckDeduct with its columns, empty.
void BuildCheckDeduct(TClientDataSet& aChecks);
// One check record appended and posted. A deduct that is not a money value throws
// EConvertError before anything is appended.
void AppendCheck(TClientDataSet& aChecks, const QString& aId, const QString& aArchivesId,
                 const QString& aDeduct, const QString& aDateTime, const QString& aShopId,
                 const QDateTime& aCheckedAt);
// TCheckDeductRule.Save of the change log.
void SaveChecks(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);

OleVariant Structure(const QString& aShopId, const QString& aTableName);
void SaveStructure(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
// The names of aNames that contain aFilter (case-sensitive); all for an empty filter.
QStringList Offered(const QStringList& aNames, const QString& aFilter);
// The chosen names for F_VALUE: the non-empty ones joined by ",".
QString Joined(const QStringList& aChosen);

} // namespace WageCheck
