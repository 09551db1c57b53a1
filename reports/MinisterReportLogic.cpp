/*
 * Builds the row filter for the foreman analysis and fetches the report data from the server.
 * RecommendHeadshipIDs supplies the ids that HeadshipFilter turns into filter text. The reads keep
 * no state: each makes a temporary TMinisterRuleClient, passes its four strings on unchanged and
 * returns the reply as it comes.
 */
#include "MinisterReportLogic.h"

#include "dataset/ClientDataSet.h"
#include "proxies/MinisterRuleClient.h"

using namespace Qt::StringLiterals;

namespace MinisterReportLogic {

QString HeadshipFilter(const QStringList& aHeadshipIDs)
{
    QStringList quoted;
    for (const QString& id : aHeadshipIDs)
        if (!id.isEmpty())
            quoted << u'\'' + QString(id).replace(u'\'', u"''"_s) + u'\'';
    // With no usable id the list in brackets would be empty, so an empty filter text is returned
    // instead.
    if (quoted.isEmpty())
        return {};
    // Ids 3 and 7 give: not F_WORKERHEADSHIPID in ('3','7') or F_STARTTIMES = 0.
    return u"not F_WORKERHEADSHIPID in ("_s + quoted.join(u',') + u") or F_STARTTIMES = 0"_s;
}

QStringList RecommendHeadshipIDs(TClientDataSet* aHeadships)
{
    QStringList ids;
    if (!aHeadships || !aHeadships->Active() || !aHeadships->FindField(u"F_TYPE") ||
        !aHeadships->FindField(u"F_ID"))
        return ids;
    TClientDataSet rows;
    rows.CloneCursor(aHeadships, true);
    // A row with a null F_TYPE is passed over before its value is read. An id of blanks trims to
    // an empty string, which HeadshipFilter drops.
    for (rows.First(); !rows.Eof(); rows.Next())
        if (!rows.FieldByName(u"F_TYPE")->IsNull() && rows.FieldByName(u"F_TYPE")->AsInteger() == 1)
            ids << rows.FieldByName(u"F_ID")->AsString().trimmed();
    return ids;
}

OleVariant Detail(const QString& aStart, const QString& aEnd, const QString& aShops,
                  const QString& aForeman)
{
    return TMinisterRuleClient().GetMinisterDetail(aStart, aEnd, aShops, aForeman);
}

OleVariant Statistics(const QString& aStart, const QString& aEnd, const QString& aShops,
                      const QString& aForeman)
{
    return TMinisterRuleClient().GetMinisterStatistics(aStart, aEnd, aShops, aForeman);
}

OleVariant AnalysisLines(const QString& aStart, const QString& aEnd, const QString& aShops,
                         const QString& aForeman)
{
    // The name differs by one letter from GetMinisterAnalysis, which ClockLines calls.
    return TMinisterRuleClient().GetMinisterAnalysisA(aStart, aEnd, aShops, aForeman);
}

OleVariant FreeItems(const QString& aStart, const QString& aEnd, const QString& aShops,
                     const QString& aForeman)
{
    return TMinisterRuleClient().GetMinisterGratistConsume(aStart, aEnd, aShops, aForeman);
}

OleVariant ClockLines(const QString& aStart, const QString& aEnd, const QString& aShops,
                      const QString& aForeman)
{
    return TMinisterRuleClient().GetMinisterAnalysis(aStart, aEnd, aShops, aForeman);
}

OleVariant ClockSummary(const QString& aStart, const QString& aEnd, const QString& aShops,
                        const QString& aForeman)
{
    return TMinisterRuleClient().GetMinisterNamedStatics(aStart, aEnd, aShops, aForeman);
}

} // namespace MinisterReportLogic
