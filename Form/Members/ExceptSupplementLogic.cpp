/*
 * Supplies a window with its stored number of days and with the background read of its rows.
 * TaskParams packs the filter into text values, and RunRefeshData unpacks them by the same keys on
 * the task's thread, so both must use the same names. Results travel back as posted messages; no
 * state is shared with the window.
 */
#include "ExceptSupplementLogic.h"

#include "ReminderLogic.h"

#include "BackgroundTask.h"
#include "Exception.h"
#include "IniFile.h"
#include "proxies/SupplementRuleClient.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace except_supplement_logic {
namespace {

const QString kExceptSupplementSection = u"ExceptSupplement"_s;

} // namespace
} // namespace except_supplement_logic

using namespace except_supplement_logic;

QString TExceptSupplementLogic::ReadDays(const QString& aFile)
{
    // Cleaned on reading as well as on writing, so a value edited by hand in the file is also
    // brought into form.
    return TReminderLogic::ReminderDaysText(
        TIniFile(aFile).ReadString(kExceptSupplementSection, u"edtDay"_s, u"2"_s));
}

void TExceptSupplementLogic::WriteDays(const QString& aFile, const QString& aDays)
{
    // The folder may not exist before the first save, so it is made first.
    QDir().mkpath(QFileInfo(aFile).absolutePath());
    TIniFile(aFile).WriteString(kExceptSupplementSection, u"edtDay"_s,
                                TReminderLogic::ReminderDaysText(aDays));
}

QVariantMap TExceptSupplementLogic::TaskParams(const QDate& aStart, const QDate& aEnd,
                                               const QString& aShops)
{
    const QString f = u"yyyy-MM-dd"_s;
    QVariantMap params;
    params.insert(u"StartDate"_s, aStart.toString(f));
    // The end carries the last second of its day, so that rows from during that day fall within
    // the period; the start has no time part.
    params.insert(u"EndDate"_s, QString(aEnd.toString(f) + u" 23:59:59"_s));
    params.insert(u"ShopID"_s, aShops);
    return params;
}

void TExceptSupplementLogic::RunRefeshData(TTaskContext& aContext)
{
    aContext.post(Start, u"START"_s);
    // The exception is turned into a message here, so control still reaches the Finish post below.
    try {
        int count = 0;
        const OleVariant rows = TSupplementRuleClient().GetVSupplenmentByTimeAndAutoID(
            aContext.param(u"StartDate"_s).toString(), aContext.param(u"EndDate"_s).toString(),
            aContext.param(u"ShopID"_s).toString(), count);
        aContext.post(Rows, QVariant::fromValue(rows));
    } catch (const std::exception& e) {
        aContext.post(
            Failure,
            QString(u"TExceptSupplemenTForm.SupplementRule.GetVSupplenmentByTimeAndAutoID - "_s +
                    exceptionMessage(e)));
    }
    aContext.post(Finish, u"FINISH"_s);
}
