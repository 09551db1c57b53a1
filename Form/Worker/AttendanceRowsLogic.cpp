/*
 * Builds the day bounds the server takes as text and passes reads and deletes straight to the rule
 * client; the packet read is put on screen through AttendanceAdmin.
 */
#include "AttendanceRowsLogic.h"

#include "proxies/AttendanceRuleClient.h"
#include "queue/AttendanceAdminLogic.h"

using namespace Qt::StringLiterals;

namespace AttendanceRows {

QString StartText(const std::optional<QDate>& aDay)
{
    return aDay ? aDay->toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s : QString();
}

QString EndText(const std::optional<QDate>& aDay)
{
    // 2024-03-05 gives "2024-03-05 23:59:59", so a period of one day still covers it whole.
    return aDay ? aDay->toString(u"yyyy-MM-dd"_s) + u" 23:59:59"_s : QString();
}

OleVariant Read(const QString& aStart, const QString& aEnd, const QString& aShops)
{
    return TAttendanceRuleClient().GetVByDateID(aStart, aEnd, aShops, QString());
}

bool Delete(const QString& aID, QString& oMessage)
{
    return TAttendanceRuleClient().DeleteAttenDanceDataByID(aID, oMessage);
}

void Show(TClientDataSet& aRows, const OleVariant& aPacket)
{
    AttendanceAdmin::ShowRows(aRows, aPacket);
}

} // namespace AttendanceRows
