/*
 * Turns score data from the server clients into plain lists for a ranking screen, recalculates the
 * teams' daily points and keeps the screen's settings in an ini file. A recalculation cuts its
 * period into day windows, asks for the team sums of each, gathers them as rows, gives the rows
 * ids and hands them over as one change set in a single save. Its server calls arrive as functions
 * in TPKRecalcCalls, so the same steps run with other functions in their place. The settings are
 * three parallel lists indexed in the order of LabelNames, and they must come from defaults()
 * before load or save, which index into those lists.
 */
#include "PKMonitorLogic.h"

#include "DateTime.h"
#include "IniFile.h"
#include "Log4Kiv.h"
#include "dataset/ClientDataSet.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/PKScoreRuleClient.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace pkMonitorParts {

const QString kPKSection = u"PKForMonitor"_s;
const QString kPKTimeFormat = u"yyyy-MM-dd HH:mm:ss"_s;

// A missing column and a null value both give an empty text, so callers need not tell them apart.
QString pkText(TClientDataSet& aDs, QStringView aName)
{
    TField* f = aDs.FindField(aName);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Like pkText, but a missing column or a null counts as zero points.
Currency pkMoney(TClientDataSet& aDs, QStringView aName)
{
    TField* f = aDs.FindField(aName);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// A text that does not match HH:mm:ss becomes midnight instead of an invalid time, so pkAt can
// still form a full timestamp. "08:00" without seconds is such a text and gives 00:00:00.
QTime pkTime(const QString& aText)
{
    const QTime t = QTime::fromString(aText.trimmed(), u"HH:mm:ss"_s);
    return t.isValid() ? t : QTime(0, 0);
}

QString pkAt(const QDate& aDay, const QString& aTime)
{
    return QDateTime(aDay, pkTime(aTime)).toString(kPKTimeFormat);
}

} // namespace pkMonitorParts

using namespace pkMonitorParts;

// With a day from 08:00:00 to 02:00:00 and now at 01:30 on 10 May, the base day is 9 May and the
// period runs from 2 May 08:00:00 to 10 May 02:00:00. At 10:00 the same morning the base is 10
// May, and both ends move one day later.
TPKPeriod DefaultPKPeriod(const QString& aStart, const QString& aEnd, const QDateTime& aNow)
{
    const QTime s = pkTime(aStart);
    const QTime e = pkTime(aEnd);
    // Equal times count as crossing, so a day from 06:00:00 to 06:00:00 lasts 24 hours instead of
    // none.
    const bool crosses = s >= e;
    QDate base = aNow.date();
    // The end time itself still belongs to the running day, hence <= here.
    if (crosses && aNow.time() <= e)
        base = base.addDays(-1);
    return {pkAt(base.addDays(-7), aStart), pkAt(crosses ? base.addDays(1) : base, aEnd)};
}

// From 1 May 08:00:00 to 4 May 02:00:00 with a day from 08:00:00 to 02:00:00 there are 2 whole
// days and 18 hours, so days is 2 and three windows result, starting on 1, 2 and 3 May. A bound
// that cannot be parsed gives no windows.
QList<TPKPeriod> PKDayWindows(const QString& aFrom, const QString& aTo, const QString& aStart,
                              const QString& aEnd)
{
    QList<TPKPeriod> windows;
    const QDateTime from = QDateTime::fromString(aFrom.trimmed(), kPKTimeFormat);
    const QDateTime to = QDateTime::fromString(aTo.trimmed(), kPKTimeFormat);
    if (!from.isValid() || !to.isValid())
        return windows;
    const qint64 seconds = from.secsTo(to);
    if (seconds < 0)
        return windows;
    const qint64 days = seconds / 86400;
    // The first window keeps the caller's own start time; the later ones begin at the queue day's
    // start.
    TPKPeriod w{aFrom.trimmed(), pkAt(from.date().addDays(1), aEnd)};
    windows << w;
    QDate startDay = from.date();
    for (qint64 i = 0; i < days; ++i) {
        startDay = startDay.addDays(1);
        windows << TPKPeriod{pkAt(startDay, aStart), pkAt(startDay.addDays(1), aEnd)};
    }
    return windows;
}

QList<TPKTeam> ReadPKTeams(const OleVariant& aTeams)
{
    QList<TPKTeam> list;
    if (aTeams.isNull())
        return list;
    TClientDataSet ds;
    ds.SetData(aTeams);
    for (ds.First(); !ds.Eof(); ds.Next())
        list << TPKTeam{pkText(ds, u"F_ID"), pkText(ds, u"F_NAME")};
    return list;
}

QList<TPKTotal> ReadPKTotals(const OleVariant& aTotals)
{
    QList<TPKTotal> list;
    if (aTotals.isNull())
        return list;
    TClientDataSet ds;
    ds.SetData(aTotals);
    for (ds.First(); !ds.Eof(); ds.Next())
        list << TPKTotal{pkText(ds, u"F_TeamName"), pkMoney(ds, u"F_SumScore")};
    return list;
}

QList<TPKTeam> LoadPKTeams()
{
    // 29: the workers' teams.
    return ReadPKTeams(TBaseInfoRuleClient().GetAll(29, false, false));
}

OleVariant LoadPKScoreDetail(const QString& aStart, const QString& aEnd, const QString& aShop)
{
    return TPKScoreRuleClient().GetPKScoreDetailData(aStart, aEnd, aShop);
}

QList<TPKTotal> LoadPKTeamTotals(const QString& aStart, const QString& aEnd, const QString& aShop)
{
    return ReadPKTotals(TPKScoreRuleClient().GetTeamTotalScore(aStart, aEnd, aShop));
}

// The shop id is captured by value because the function outlives this call. It serves only the new
// ids; the other two functions receive their shop with each call.
TPKRecalcCalls TPKRecalcCalls::Server(const QString& aShopID)
{
    TPKRecalcCalls c;
    c.scoreToTeamTable = [](const QString& s, const QString& e, const QString& shop) {
        return TPKScoreRuleClient().GetScoreToTeamPkTable(s, e, shop);
    };
    c.newId = [aShopID] { return TAutoIDRuleClient().GetNewStringIDByShop(124, aShopID); };
    c.save = [](const QString& s, const QString& e, const QString& shop, const OleVariant& delta,
                int& errors, QString& message) {
        TPKScoreRuleClient().SaveTeamDailyScore(s, e, shop, delta, errors, message);
    };
    return c;
}

// The rows are appended and posted but never merged into the base data, so Delta reports each of
// them as an insert.
OleVariant PKDailyScoreDelta(const QList<TPKDailyScore>& aRows)
{
    TClientDataSet ds;
    ds.AddFieldDef(u"F_ID"_s, ftString, 20);
    ds.AddFieldDef(u"F_Date"_s, ftDateTime);
    ds.AddFieldDef(u"F_ShopID"_s, ftString, 10);
    ds.AddFieldDef(u"F_TEAMID"_s, ftString, 20);
    ds.AddFieldDef(u"F_TEAMNAME"_s, ftString, 30);
    ds.AddFieldDef(u"F_TotalScore"_s, ftCurrency);
    ds.CreateDataSet();
    for (const TPKDailyScore& r : aRows) {
        ds.Append();
        ds.FieldByName(u"F_ID"_s)->SetAsString(r.id);
        ds.FieldByName(u"F_Date"_s)->SetAsDateTime(TDateTime::fromDate(r.date));
        ds.FieldByName(u"F_ShopID"_s)->SetAsString(r.shopId);
        ds.FieldByName(u"F_TEAMID"_s)->SetAsString(r.teamId);
        // Without a known name the field is left unset, so it stays null rather than holding an
        // empty text.
        if (!r.teamName.isEmpty())
            ds.FieldByName(u"F_TEAMNAME"_s)->SetAsString(r.teamName);
        ds.FieldByName(u"F_TotalScore"_s)->SetAsCurrency(r.total);
        ds.Post();
    }
    return ds.Delta();
}

TPKRecalcResult RecalculateTeamDailyScore(const QString& aFrom, const QString& aTo,
                                          const QString& aShop, const QString& aQueueStart,
                                          const QString& aQueueEnd, const QList<TPKTeam>& aTeams,
                                          const TPKRecalcCalls& aCalls)
{
    TPKRecalcResult result;
    const QList<TPKPeriod> windows = PKDayWindows(aFrom, aTo, aQueueStart, aQueueEnd);
    result.windows = int(windows.size());
    for (const TPKPeriod& w : windows) {
        const OleVariant sums = aCalls.scoreToTeamTable(w.start, w.end, aShop);
        // A window without data is passed over; the other windows still count.
        if (sums.isNull())
            continue;
        TClientDataSet ds;
        ds.SetData(sums);
        // The points belong to the date on which the window starts, so those scored after midnight
        // go to the day before.
        const QDate day = QDateTime::fromString(w.start, kPKTimeFormat).date();
        for (ds.First(); !ds.Eof(); ds.Next()) {
            // Points without a team are dropped, since the stored rows are kept per team.
            const QString team = pkText(ds, u"F_TEAMID").trimmed();
            if (team.isEmpty())
                continue;
            TPKDailyScore r;
            r.date = day;
            r.shopId = pkText(ds, u"F_ShopID");
            r.teamId = team;
            // A team that is not in the list keeps its points and goes on with an empty name.
            for (const TPKTeam& t : aTeams)
                if (t.id == team)
                    r.teamName = t.name;
            r.total = pkMoney(ds, u"F_TotalScore");
            result.rows << r;
        }
    }
    // This also covers a period that gave no windows. Returning here means that no id is drawn and
    // save is not called.
    if (result.rows.isEmpty()) {
        result.message = u"没有队伍得分"_s;
        return result;
    }
    for (TPKDailyScore& r : result.rows)
        r.id = aCalls.newId();
    // Starts as a failure: if save leaves the count untouched, the result is not ok. Only an
    // explicit 0 counts as success.
    int errors = -1;
    aCalls.save(aFrom, aTo, aShop, PKDailyScoreDelta(result.rows), errors, result.message);
    result.ok = errors == 0;
    return result;
}

// ---------------------------------------------------------------------------------------
// Settings

QStringList TPKMonitorSettings::LabelNames()
{
    // The names are also the key prefixes in the ini file, and their order is the index into
    // places, fonts and colours. Renaming one loses its stored values; reordering them shifts the
    // defaults to other labels.
    return {u"lblTeam1"_s,     u"lblSumScore1"_s, u"lblTeam2"_s,
            u"lblSumScore2"_s, u"lblTeam3"_s,     u"lblSumScore3"_s};
}

TPKMonitorSettings TPKMonitorSettings::defaults()
{
    TPKMonitorSettings s;
    // The podium: first in the middle and highest, second left, third right.
    s.labelPlaces = {QPoint(330, 120), QPoint(330, 180), QPoint(80, 220),
                     QPoint(80, 280),  QPoint(580, 260), QPoint(580, 320)};
    for (int pixels : {40, 36, 32, 30, 32, 30})
        s.labelFonts << TSampleFont{u"Arial"_s, pixels, true, QColor(Qt::white)};
    // Six invalid colours, one for each label, so that load and save can index the list.
    s.labelColors = QList<QColor>(6);
    return s;
}

// Values missing from the file mostly keep what the object already holds. The background colour is
// the exception: a missing or unreadable one becomes invalid.
void TPKMonitorSettings::load(const QString& aFile)
{
    if (!QFileInfo::exists(aFile))
        return;
    const TIniFile ini(aFile);
    const QString t = ini.ReadString(kPKSection, u"cbShowType.Text"_s, showType);
    // Any other text is ignored, so showType stays one of the three known kinds.
    if (t == u"柱形"_s || t == u"线形"_s || t == u"排行榜"_s)
        showType = t;
    reflash = ini.ReadString(kPKSection, u"edtReflash"_s, reflash);
    const QStringList names = LabelNames();
    for (int i = 0; i < names.size(); ++i) {
        labelPlaces[i].setX(ini.ReadInteger(kPKSection, names[i] + u".Left"_s, labelPlaces[i].x()));
        labelPlaces[i].setY(ini.ReadInteger(kPKSection, names[i] + u".Top"_s, labelPlaces[i].y()));
        const QString font = ini.ReadString(kPKSection, names[i] + u".Font"_s, QString());
        // An absent font keeps the present one silently; only a text that is there but unreadable
        // is logged.
        if (const std::optional<TSampleFont> f = SampleFontFromText(font))
            labelFonts[i] = *f;
        else if (!font.isEmpty())
            LogError(u"PK扩展屏设置有误, 已用默认值: "_s + names[i] + u".Font"_s);
        const QColor back =
            QColor::fromString(ini.ReadString(kPKSection, names[i] + u".Color"_s, QString()));
        labelColors[i] = back.isValid() ? back : QColor();
    }
    // The width is held between 100 and 4000, so a stored 20 becomes 100.
    detailWidth = qBound(100, ini.ReadInteger(kPKSection, u"pnlRight.Width"_s, detailWidth), 4000);
}

void TPKMonitorSettings::save(const QString& aFile) const
{
    // The folder may not exist before the first save.
    QDir().mkpath(QFileInfo(aFile).absolutePath());
    const TIniFile ini(aFile);
    ini.WriteString(kPKSection, u"cbShowType.Text"_s, showType);
    ini.WriteString(kPKSection, u"edtReflash"_s, reflash);
    const QStringList names = LabelNames();
    for (int i = 0; i < names.size(); ++i) {
        ini.WriteInteger(kPKSection, names[i] + u".Left"_s, labelPlaces[i].x());
        ini.WriteInteger(kPKSection, names[i] + u".Top"_s, labelPlaces[i].y());
        ini.WriteString(kPKSection, names[i] + u".Font"_s, SampleFontText(labelFonts[i]));
        // An invalid colour is written as an empty text, because name() would turn it into black
        // and load would then read a real colour.
        ini.WriteString(kPKSection, names[i] + u".Color"_s,
                        labelColors[i].isValid() ? labelColors[i].name() : QString());
    }
    ini.WriteInteger(kPKSection, u"pnlRight.Width"_s, detailWidth);
}

// The interval is stored as typed and judged only here: " 10 " gives 10, while zero, a negative
// number or a text that is no integer gives 5.
int TPKMonitorSettings::refreshMinutes() const
{
    const auto n = TIniFile::toInteger(reflash.trimmed());
    return n && *n > 0 ? *n : 5;
}
