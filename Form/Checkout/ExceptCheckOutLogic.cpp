/*
 * Normalises the two settings, computes the query's period and parameters, and runs the query on
 * behalf of the window. Texts pass through DayText or SpacingText on reading, on writing and
 * before use, so a bad value in the file or an edit turns into the default. TaskParams and
 * RunRefeshData share the parameter names, which must be changed together.
 */
#include "ExceptCheckOutLogic.h"

#include "BackgroundTask.h"
#include "Exception.h"
#include "IniFile.h"
#include "proxies/CheckOutRuleClient.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

// Returns the number in plain form: " 007 " becomes "7". Blank text, "abc", "-1" and a number too
// large for int give the default.
QString wholeOr(const QString& aText, const QString& aDefault)
{
    bool ok = false;
    const QString t = aText.trimmed();
    const int n = t.toInt(&ok);
    // toInt accepts a leading plus, so "+5" needs a test of its own to be refused.
    return ok && n >= 0 && !t.startsWith(u'+') ? QString::number(n) : aDefault;
}

const QString kSection = u"ExceptCheckOut"_s;

} // namespace

QString TExceptCheckOutLogic::DayText(const QString& aText)
{
    return wholeOr(aText, u"2"_s);
}

QString TExceptCheckOutLogic::SpacingText(const QString& aText)
{
    return wholeOr(aText, u"24"_s);
}

void TExceptCheckOutLogic::ReadSettings(const QString& aFile, QString& aDay, QString& aSpacing)
{
    const TIniFile ini(aFile);
    aDay = DayText(ini.ReadString(kSection, u"edtDay"_s, u"2"_s));
    aSpacing = SpacingText(ini.ReadString(kSection, u"edtSpacingTime"_s, u"24"_s));
}

void TExceptCheckOutLogic::WriteSettings(const QString& aFile, const QString& aDay,
                                         const QString& aSpacing)
{
    // The folder may not exist before the first save; mkpath leaves an existing one as it is.
    QDir().mkpath(QFileInfo(aFile).absolutePath());
    const TIniFile ini(aFile);
    ini.WriteString(kSection, u"edtDay"_s, DayText(aDay));
    ini.WriteString(kSection, u"edtSpacingTime"_s, SpacingText(aSpacing));
}

QDate TExceptCheckOutLogic::StartDate(const QDate& aToday, const QString& aDayText)
{
    // Normalising first means that toInt gets a valid number: "0" gives today, and a blank text
    // gives two days ago.
    return aToday.addDays(-DayText(aDayText).toInt());
}

QVariantMap TExceptCheckOutLogic::TaskParams(const QDate& aStart, const QDate& aEnd,
                                             const QString& aShops, const QString& aSpacingText)
{
    const QString f = u"yyyy-MM-dd"_s;
    QVariantMap params;
    params.insert(u"StartDate"_s, aStart.toString(f));
    // The added time makes the range cover the whole of the end day.
    params.insert(u"EndDate"_s, QString(aEnd.toString(f) + u" 23:59:59"_s));
    params.insert(u"ShopID"_s, aShops);
    params.insert(u"SpacingTime"_s, SpacingText(aSpacingText).toInt());
    return params;
}

void TExceptCheckOutLogic::RunRefeshData(TTaskContext& aContext)
{
    aContext.post(Start, u"START"_s);
    try {
        int count = 0;
        const OleVariant rows = TCheckOutRuleClient().GetVCheckOutByTimeAndAutoID(
            aContext.param(u"StartDate"_s).toString(), aContext.param(u"EndDate"_s).toString(),
            aContext.param(u"ShopID"_s).toString(), aContext.param(u"SpacingTime"_s).toInt(),
            count);
        // The count is an output of the call above, so it can be posted only afterwards. If the
        // call throws, neither the count nor the rows are posted.
        aContext.post(Count, count);
        aContext.post(Rows, QVariant::fromValue(rows));
    } catch (const std::exception& e) {
        aContext.post(Failure,
                      QString(u"TExceptCheckOuTForm.CheckOutRule.GetVCheckOutByTimeAndAutoID - "_s +
                              exceptionMessage(e)));
    }
    // Posted outside the try block, so it follows a handled failure as well as a success; the
    // window enables its refresh button on it.
    aContext.post(Finish, u"FINISH"_s);
}
