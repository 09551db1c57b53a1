#pragma once

#include "OleVariant.h"

#include <QDate>
#include <QString>

#include <optional>

class TClientDataSet;

// The attendance rows of a period as the report and the manual list read them.
namespace AttendanceRows {

// The period's sides as the server takes them: the day's first or last second, empty for a
// side not ticked (open).
QString StartText(const std::optional<QDate>& aDay);
QString EndText(const std::optional<QDate>& aDay);
// The rows of the quoted shops within the period, of every worker.
OleVariant Read(const QString& aStart, const QString& aEnd, const QString& aShops);
// Deletes one attendance row (244); false with the server's reason.
bool Delete(const QString& aID, QString& oMessage);
// Shows aPacket in aRows with its computed "迟/早分钟" (F_Minute): figured for the rows read,
// not stored on the server. The field labels are the list's.
void Show(TClientDataSet& aRows, const OleVariant& aPacket);

} // namespace AttendanceRows
