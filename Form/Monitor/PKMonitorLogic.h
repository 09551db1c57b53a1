#pragma once

#include "Currency.h"
#include "OleVariant.h"
#include "RoomStateMonitorLogic.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QPoint>
#include <QString>

#include <functional>

// What the team-ranking screen decides, apart from its window: the default period, the day
// windows of a recalculation, the teams' totals and places. Nothing here touches a widget.

struct TPKPeriod
{
    QString start; // "yyyy-MM-dd HH:mm:ss"
    QString end;
};

// The week before the queue day until its end: from seven days before the base day at the
// day's start to the day's end (the next day's when the day crosses midnight). The base day
// is yesterday while a day that crosses midnight is not yet over.
TPKPeriod DefaultPKPeriod(const QString& aStart, const QString& aEnd, const QDateTime& aNow);

// The day windows of a recalculation from aFrom to aTo over the queue day aStart-aEnd: one
// per whole day between them and one more; none when aTo lies before aFrom.
QList<TPKPeriod> PKDayWindows(const QString& aFrom, const QString& aTo, const QString& aStart,
                              const QString& aEnd);

struct TPKTeam
{
    QString id;
    QString name;
};
QList<TPKTeam> ReadPKTeams(const OleVariant& aTeams);

struct TPKTotal
{
    QString teamName;
    Currency score;
};
// The totals in the server's order (the best first).
QList<TPKTotal> ReadPKTotals(const OleVariant& aTotals);

// One day's points of a team, as stored.
struct TPKDailyScore
{
    QString id;
    QDate date;
    QString shopId;
    QString teamId;
    QString teamName;
    Currency total;
};

// What a recalculation calls: the points of one window summed by team, a new id, the save.
struct TPKRecalcCalls
{
    std::function<OleVariant(const QString& aStart, const QString& aEnd, const QString& aShop)>
        scoreToTeamTable;
    std::function<QString()> newId;
    std::function<void(const QString& aStart, const QString& aEnd, const QString& aShop,
                       const OleVariant& aDelta, int& oErrorCount, QString& oMessage)>
        save;
    // The calls of TPKScoreRuleClient and TAutoIDRuleClient for the station's shop.
    static TPKRecalcCalls Server(const QString& aShopID);
};

struct TPKRecalcResult
{
    bool ok = false;
    int windows = 0;
    QList<TPKDailyScore> rows;
    QString message; // the server's, for the log
};

// Sums the period day by day and stores the days' team points in one save, which replaces
// what the period held: running it twice stores the same rows once. Without any team point
// nothing is saved and the result is a failure.
TPKRecalcResult RecalculateTeamDailyScore(const QString& aFrom, const QString& aTo,
                                          const QString& aShop, const QString& aQueueStart,
                                          const QString& aQueueEnd, const QList<TPKTeam>& aTeams,
                                          const TPKRecalcCalls& aCalls);
// The server's reads of the screen.
QList<TPKTeam> LoadPKTeams();
OleVariant LoadPKScoreDetail(const QString& aStart, const QString& aEnd, const QString& aShop);
QList<TPKTotal> LoadPKTeamTotals(const QString& aStart, const QString& aEnd, const QString& aShop);

// The change set of new rows the save sends.
OleVariant PKDailyScoreDelta(const QList<TPKDailyScore>& aRows);

// The settings of one screen, "BackgroundGridini\" + caption + ".Ini".
struct TPKMonitorSettings
{
    QString showType = QStringLiteral("柱形"); // "柱形", "线形", "排行榜"
    QString reflash = QStringLiteral("5");     // minutes
    // The six ranking labels, lblTeam1, lblSumScore1, …: places, fonts (with their text
    // colour) and background colours (invalid: the picture shows through).
    QList<QPoint> labelPlaces;
    QList<TSampleFont> labelFonts;
    QList<QColor> labelColors;
    int detailWidth = 500; // the score list's panel, right of the splitter

    static TPKMonitorSettings defaults();
    void load(const QString& aFile);
    // Raises when the file cannot be written.
    void save(const QString& aFile) const;
    int refreshMinutes() const;
    static QStringList LabelNames();
};
