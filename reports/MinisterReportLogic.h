#pragma once

#include "OleVariant.h"

#include <QString>
#include <QStringList>

class TClientDataSet;

// What the foreman report windows ask of the server and the filter of their analysis, without
// a window.
namespace MinisterReportLogic {

// The filter that hides the lines of technicians holding a recommending headship unless the
// line's F_STARTTIMES is 0: each id a quoted literal (inner quotes doubled); no id, no filter.
QString HeadshipFilter(const QStringList& aHeadshipIDs);
// The ids of the recommending headships (F_TYPE 1) of a headship list, read through a cursor
// of its own so the shared list keeps its filter and row.
QStringList RecommendHeadshipIDs(TClientDataSet* aHeadships);

// ---- reads, each through its own proxy; the parameters are start, end, shops, foreman
OleVariant Detail(const QString& aStart, const QString& aEnd, const QString& aShops,
                  const QString& aForeman);
OleVariant Statistics(const QString& aStart, const QString& aEnd, const QString& aShops,
                      const QString& aForeman);
OleVariant AnalysisLines(const QString& aStart, const QString& aEnd, const QString& aShops,
                         const QString& aForeman);
OleVariant FreeItems(const QString& aStart, const QString& aEnd, const QString& aShops,
                     const QString& aForeman);
OleVariant ClockLines(const QString& aStart, const QString& aEnd, const QString& aShops,
                      const QString& aForeman);
OleVariant ClockSummary(const QString& aStart, const QString& aEnd, const QString& aShops,
                        const QString& aForeman);

} // namespace MinisterReportLogic
