/*
 * Forwards the reads of the three levels to the server, each adding a key to the one above, and
 * forms the display marks and the export name. It holds no state, so each call depends only on its
 * arguments.
 */
#include "WorkerConsumeDetailLogic.h"

#include "ReportFrameLogic.h"
#include "proxies/BusinessReportRuleClient.h"

using namespace Qt::StringLiterals;

OleVariant TWorkerConsumeDetailLogic::Workers(const QString& aStart, const QString& aEnd,
                                              const QString& aShops)
{
    return TBusinessReportRuleClient().GetWorkerConsumesStata(aStart, aEnd, aShops);
}

OleVariant TWorkerConsumeDetailLogic::Goods(const QString& aStart, const QString& aEnd,
                                            const QString& aShops, const QString& aWorkerID)
{
    return TBusinessReportRuleClient().GetWorkerConsumesGoodsStata(aStart, aEnd, aShops, aWorkerID);
}

OleVariant TWorkerConsumeDetailLogic::Lines(const QString& aStart, const QString& aEnd,
                                            const QString& aShops, const QString& aGoodsID,
                                            const QString& aWorkerID)
{
    return TBusinessReportRuleClient().GetWorkerConsumesGoodsDetailStata(aStart, aEnd, aShops,
                                                                         aGoodsID, aWorkerID);
}

QString TWorkerConsumeDetailLogic::Mark(const QString& aValue)
{
    // Blanks around the value are ignored, so " 1 " is marked too; "0", "True" and an empty value
    // give no mark.
    return aValue.trimmed() == u"1"_s ? u"√"_s : QString();
}

QString TWorkerConsumeDetailLogic::ExportFileName(const QString& aWorkerName, const QString& aStart,
                                                  const QString& aEnd)
{
    const auto day = [](const QString& aMoment) {
        // A moment that cannot be read falls back to its first ten characters, which is the date
        // part in text such as "2024-05-01 08:00:00".
        const QDateTime at = TReportFrameLogic::Moment(aMoment);
        return at.isValid() ? at.date().toString(u"yyyy-MM-dd"_s) : aMoment.left(10);
    };
    // The suffix is added after the cleaning, so FileNamePart works on the stem alone.
    return TReportFrameLogic::FileNamePart(aWorkerName + u'_' + day(aStart) + u'_' + day(aEnd) +
                                           u"钟数"_s) +
           u".xlsx"_s;
}
