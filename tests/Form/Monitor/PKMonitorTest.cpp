/*
 * Tests the team ranking screen and the logic under it: periods, day windows, recalculated totals,
 * stored looks and the list of score events. The plain tests feed fixed times and files to free
 * functions, while the fixture works on the demo shop's database with three added teams. Scores
 * arrive in two ways: recalc swaps one server call for canned sums and stores them through the
 * real save, and scoredClocks inserts bills and score rules for the server code to find. Both run
 * before open(), which puts the screen on the second fake monitor and shows what is stored by
 * then.
 */
#include "Monitor/PKForMonitorFrm.h"
#include "Monitor/PKMonitorLogic.h"
#include "Monitor/RoomStateForMonitorFrm.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "Currency.h"
#include "DateTime.h"
#include "DesktopScreens.h"
#include "ExtensionScreenGateway.h"
#include "IniFile.h"
#include "Log4Kiv.h"
#include "dataset/ClientDataSet.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace pk_monitor_test {

TEST(PKMonitorLogic, TheDefaultPeriodIsTheWeekBeforeTheQueueDay)
{
    const QDateTime at11(QDate(2026, 3, 10), QTime(11, 0));
    // At 11:00 the night's end of 02:00 has passed, so the queue day is 10 March. The start is
    // seven days earlier at opening time; the end of 02:00 lies before 10:00 on the clock and so
    // falls on the next day, 11 March.
    TPKPeriod p = DefaultPKPeriod(u"10:00:00"_s, u"02:00:00"_s, at11);
    EXPECT_EQ(p.start, u"2026-03-03 10:00:00"_s);
    EXPECT_EQ(p.end, u"2026-03-11 02:00:00"_s);
    // Before the night's end the day is still yesterday's.
    p = DefaultPKPeriod(u"10:00:00"_s, u"02:00:00"_s, QDateTime(QDate(2026, 3, 10), QTime(1, 0)));
    // 01:00 still belongs to 9 March, which moves both ends one day back: 9 - 7 = 2 March for the
    // start, 10 March for the end.
    EXPECT_EQ(p.start, u"2026-03-02 10:00:00"_s);
    EXPECT_EQ(p.end, u"2026-03-10 02:00:00"_s);
    // An end of 23:00 is later than the opening at 09:00, so the period closes on the queue day
    // itself with no step to the next.
    p = DefaultPKPeriod(u"09:00:00"_s, u"23:00:00"_s, at11);
    EXPECT_EQ(p.end, u"2026-03-10 23:00:00"_s);
}

TEST(PKMonitorLogic, OneDayWindowPerWholeDayAndOneMore)
{
    const QList<TPKPeriod> w = PKDayWindows(u"2026-03-01 10:00:00"_s, u"2026-03-04 10:00:00"_s,
                                            u"10:00:00"_s, u"02:00:00"_s);
    // From 1 to 4 March are three whole days, plus one gives four windows. The last one starts
    // where the period ends and runs past it, until 02:00 on 5 March.
    ASSERT_EQ(w.size(), 4);
    EXPECT_EQ(w[0].start, u"2026-03-01 10:00:00"_s);
    EXPECT_EQ(w[0].end, u"2026-03-02 02:00:00"_s);
    EXPECT_EQ(w[3].start, u"2026-03-04 10:00:00"_s);
    EXPECT_EQ(w[3].end, u"2026-03-05 02:00:00"_s);
    // A start after the end gives an empty list, not a negative count.
    EXPECT_TRUE(PKDayWindows(u"2026-03-04 10:00:00"_s, u"2026-03-01 10:00:00"_s, u"10:00:00"_s,
                             u"02:00:00"_s)
                    .isEmpty());
}

// The points of one window: a team per row and one row of workers without a team.
OleVariant teamSums(const QList<std::pair<QString, int>>& aTeams)
{
    // Builds the packet the server call would return, with the field definitions set before
    // CreateDataSet so that the rows have columns to go into.
    TClientDataSet ds;
    ds.AddFieldDef(u"F_ShopID"_s, ftString, 10);
    ds.AddFieldDef(u"F_TEAMID"_s, ftString, 20);
    ds.AddFieldDef(u"F_TotalScore"_s, ftCurrency);
    ds.CreateDataSet();
    for (const auto& [team, score] : aTeams) {
        ds.Append();
        ds.FieldByName(u"F_ShopID"_s)->SetAsString(u"001"_s);
        // Without a team the field is left unset, so the reader meets a null and not an empty
        // text.
        if (!team.isEmpty())
            ds.FieldByName(u"F_TEAMID"_s)->SetAsString(team);
        ds.FieldByName(u"F_TotalScore"_s)->SetAsCurrency(Currency(score));
        ds.Post();
    }
    // Folds the pending inserts into the base data; otherwise the packet would carry the rows as
    // changes still to be applied.
    ds.MergeChangeLog();
    return ds.Data();
}

// The caption identifies the screen in the gateway, finds it again in TearDown and names its
// settings file, so the tests take it from one constant.
class PKScreenTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        SetLog4KivBaseFolder(dir.path());
        // Two screens of the same size side by side: a window opened on monitor 1 must start at x
        // = 1366, which tells it from one on monitor 0.
        TDesktopScreens::SetScreens([] {
            return QList<QRect>{QRect(0, 0, 1366, 768), QRect(1366, 0, 1366, 768)};
        });
        // Registers the form as the opener of the ranking screen; open() goes through the gateway
        // and depends on it.
        TPKForMonitorForm::InstallGateway();
        store().exec(u"INSERT INTO T_TEAM (F_ID, F_NAME) VALUES ('T1', '红队'), ('T2', '蓝队'), "
                     u"('T3', '绿队')"_s);
    }
    void TearDown() override
    {
        // The screen has a refresh timer and reads the store, so it goes before the hooks are
        // cleared and the base fixture is torn down. In a test that opened none, a null pointer is
        // harmless to delete.
        delete TPKForMonitorForm::ByCaption(caption);
        TExtensionScreenGateway::InstallScreen(TExtensionScreenGateway::Screen::Ranking, {});
        TDesktopScreens::SetScreens({});
        SetLog4KivBaseFolder({});
        DemoShopWindowTest::TearDown();
    }
    // Yesterday and today summed for the three teams through the real save.
    TPKRecalcResult recalc(const QList<std::pair<QString, int>>& aSums)
    {
        // Starts from the real set of calls and replaces just the one that sums the points, so
        // loading the teams and saving the days run the production code. The lambda holds
        // references to the parameter and to asked, which is fine because calls does not outlive
        // this function.
        TPKRecalcCalls calls = TPKRecalcCalls::Server(u"001"_s);
        calls.scoreToTeamTable = [&](const QString&, const QString&, const QString&) {
            ++asked;
            return teamSums(aSums);
        };
        // The date is read once, so both ends agree even if midnight passes in between. Yesterday
        // 09:00 to today 09:00 is one whole day and therefore two windows; the same sums come back
        // for each, and a team given 30 ends up with 60.
        const QDate today = QDate::currentDate();
        return RecalculateTeamDailyScore(
            QDateTime(today.addDays(-1), QTime(9, 0)).toString(u"yyyy-MM-dd HH:mm:ss"_s),
            QDateTime(today, QTime(9, 0)).toString(u"yyyy-MM-dd HH:mm:ss"_s), u"001"_s,
            u"09:00:00"_s, u"02:00:00"_s, LoadPKTeams(), calls);
    }
    TPKForMonitorForm* open()
    {
        // The window has no parent and belongs to the test until TearDown deletes it. The cast
        // gives null if the gateway returns none or another type, so callers assert on the result
        // first.
        return qobject_cast<TPKForMonitorForm*>(TExtensionScreenGateway::OpenScreen(
            TExtensionScreenGateway::Screen::Ranking, nullptr, caption, 1));
    }
    // Checked-out clocks of the last hour, one a minute apart, by the technicians of
    // aArchives in turn, each worth two points: 红队 has 001-0001, 蓝队 001-0002.
    void scoredClocks(const QStringList& aArchives)
    {
        store().exec(u"UPDATE T_WORKER SET F_TEAMID = 'T1' WHERE F_ARCHIVESID = '001-0001'"_s);
        store().exec(u"UPDATE T_WORKER SET F_TEAMID = 'T2' WHERE F_ARCHIVESID = '001-0002'"_s);
        // Which goods are used does not matter; the lowest id makes the choice repeatable.
        // ASSERT_TRUE leaves just this helper, not the calling test, and needs it to return void.
        QSqlQuery g = store().exec(u"SELECT MIN(F_ID) FROM T_GOODS"_s);
        ASSERT_TRUE(g.next());
        const QString goods = g.value(0).toString();
        // Turns an amount into the form the current database driver binds for money columns.
        const auto money = [this](int n) { return store().driver().moneyValue(Currency(n)); };
        // One rule for each clock kind, so a clock is worth two points whichever kind the server
        // takes it for.
        for (const QString& kind : {u"排钟"_s, u"点钟"_s})
            store().exec(u"INSERT INTO T_GoodsScoreRule (F_ID, F_SHOPID, F_GoodsID, F_ClockType, "
                         u"F_Score) VALUES (?, '001', ?, ?, ?)"_s,
                         {QVariant(u"PKR"_s + kind), goods, kind, money(2)});
        // Clock i starts i minutes after the moment one hour ago. Four clocks thus lie in the
        // past, and their time order is the order of aArchives.
        const QDateTime first = QDateTime::currentDateTime().addSecs(-3600);
        for (int i = 0; i < aArchives.size(); ++i) {
            const QString n = QString::number(i);
            const QVariant at(first.addSecs(60 * i));
            // Each clock is a chain of three rows tied by the number n: bill PKBn, its line PKCn
            // and the technician's row PKWn. The checkout id on the bill marks it as paid.
            store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_AMOUNT, F_EARNEST, "
                         u"F_USERID, F_ISSTROKECARD, F_CHECKOUTID) VALUES (?, '001', ?, 1, ?, "
                         u"'admin', 0, 'PKK1')"_s,
                         {QVariant(u"PKB"_s + n), at, money(0)});
            store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_STARTDATETIME, "
                         u"F_ENTERDATETIME, F_AMOUNT, F_PRICE, F_GATHERINGSUM, F_USERID) VALUES "
                         u"(?, ?, ?, ?, ?, ?, ?, ?, 'admin')"_s,
                         {QVariant(u"PKC"_s + n), QVariant(u"PKB"_s + n), goods, at, at, money(1),
                          money(98), money(98)});
            store().exec(
                u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, "
                u"F_HEADSHIPID, F_WORKERID, F_ISNAMED, F_MONEY, F_DEDUCT) VALUES (?, ?, ?, "
                u"'01', ?, 0, ?, ?)"_s,
                {QVariant(u"PKW"_s + n), QVariant(u"PKC"_s + n), QVariant(u"PKB"_s + n),
                 aArchives[i], money(98), money(30)});
        }
    }
    const QString caption = u"PK扩展屏 (二)"_s;
    // Counts the windows for which the replaced call was asked.
    int asked = 0;
};

TEST_F(PKScreenTest, RecalculatingTwiceKeepsTheTotals)
{
    const QList<std::pair<QString, int>> sums{
        {u"T1"_s, 30}, {u"T2"_s, 50}, {u"T3"_s, 10}, {QString(), 99}};
    TPKRecalcResult r = recalc(sums);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // Asked once per window. Two windows with three teams each make the six rows below.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(r.rows.size(), 6); // the row without a team is not stored
    EXPECT_EQ(r.rows[0].teamName, u"红队"_s);
    const QDate today = QDate::currentDate();
    // Wider than the two recalculated days on both sides, so each stored day falls inside whatever
    // the time of the test.
    const QString from =
        QDateTime(today.addDays(-7), QTime(0, 0)).toString(u"yyyy-MM-dd HH:mm:ss"_s);
    const QString to = QDateTime(today.addDays(1), QTime(0, 0)).toString(u"yyyy-MM-dd HH:mm:ss"_s);
    const QList<TPKTotal> first = LoadPKTeamTotals(from, to, u"001"_s);
    // The second run must replace the stored days. If it added to them, 红队 would show 120 and not
    // 60.
    ASSERT_TRUE(recalc(sums).ok);
    const QList<TPKTotal> second = LoadPKTeamTotals(from, to, u"001"_s);
    ASSERT_EQ(first.size(), 3);
    ASSERT_EQ(second.size(), 3);
    // Totals come highest first: 50, 30 and 10, each counted in two windows, give 100, 60 and 20.
    const QStringList order{u"蓝队"_s, u"红队"_s, u"绿队"_s};
    const int expected[] = {100, 60, 20};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(second[i].teamName, order[i]);
        EXPECT_EQ(second[i].score, Currency(expected[i]));
        EXPECT_EQ(first[i].score, second[i].score);
    }
    // Nothing to store: a failure, and nothing saved over the stored days.
    EXPECT_FALSE(recalc({{QString(), 5}}).ok);
    // The failed run left the earlier totals in place, so the three teams can still be read.
    EXPECT_EQ(LoadPKTeamTotals(from, to, u"001"_s).size(), 3);
}

TEST_F(PKScreenTest, TheScreenRanksAndSwitchesItsChart)
{
    // The third team gets no points: it is among the teams the screen knows but has no total.
    ASSERT_TRUE(recalc({{u"T1"_s, 30}, {u"T2"_s, 50}}).ok);
    TPKForMonitorForm* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->windowTitle(), caption);
    EXPECT_EQ(screen->geometry(), QRect(1366, 0, 1366, 768));
    EXPECT_EQ(screen->RefreshTimer()->interval(), 5 * 60000);
    EXPECT_EQ(screen->Teams().size(), 3);
    ASSERT_EQ(screen->Totals().size(), 2);
    EXPECT_EQ(screen->Totals()[0].teamName, u"蓝队"_s);
    EXPECT_TRUE(screen->IsChartVisible());
    EXPECT_EQ(screen->ChartType(), u"柱形"_s);
    // Columns and lines are two looks of one chart, so the chart stays visible; the third choice
    // swaps it for the podium.
    screen->ShowTypeChoice()->setCurrentText(u"线形"_s);
    EXPECT_EQ(screen->ChartType(), u"线形"_s);
    EXPECT_TRUE(screen->IsChartVisible());
    screen->ShowTypeChoice()->setCurrentText(u"排行榜"_s);
    EXPECT_TRUE(screen->IsRankingVisible());
    // Two teams: places 1 and 2, the third left empty.
    EXPECT_EQ(screen->RankingText(0), u"蓝队"_s);
    // The six labels run in pairs, name then score: 0 and 1 are the first place, 2 and 3 the
    // second, 4 and 5 the third. The 100.00 is 50 from each of two windows.
    EXPECT_EQ(screen->RankingText(1), u"100.00"_s);
    EXPECT_EQ(screen->RankingText(2), u"红队"_s);
    EXPECT_TRUE(screen->RankingText(4).isEmpty());
    // The layout: placeholders while it is set, the podium hidden after saving it.
    screen->BeginLayout();
    EXPECT_EQ(screen->RankingText(0), u"队伍1"_s);
    // The font button is off while the layout is being set, so the two editing modes cannot
    // overlap.
    EXPECT_FALSE(screen->FontButton()->isEnabled());
    screen->EndLayout();
    EXPECT_FALSE(screen->IsRankingVisible());
    EXPECT_TRUE(screen->FontButton()->isEnabled());
    screen->ToggleFontMode();
    EXPECT_EQ(screen->FontButton()->text(), u"完成修改"_s);
    screen->ToggleFontMode();
    EXPECT_EQ(screen->FontButton()->text(), u"修改字体"_s);
    // A double click chooses a label's font and colour; "同步字体大小" hands its size, name
    // and style to the other five, each keeping its colour.
    const TSampleFont chosen{u"黑体"_s, 48, false, QColor(0xFF, 0xD7, 0x00)};
    // Takes the place of the font dialog; returning true stands for a confirmed choice. It refers
    // to the local chosen and is removed right after its use.
    TRoomStateForMonitorForm::SetFontChooser([&](TSampleFont& f) {
        f = chosen;
        return true;
    });
    screen->ChooseLabelFont(0);
    TRoomStateForMonitorForm::SetFontChooser({});
    // Picks label 0 as the source that the size is copied from; label 5, the last of the six,
    // shows that the copy reached the end.
    screen->SetCurFont(0);
    screen->SyncFontSize();
    EXPECT_EQ(screen->LabelFontPixels(5), 48);
    // The settings are the caption's.
    screen->ReflashEdit()->setText(u"7"_s);
    // Saving takes effect at once: the running timer changes from 5 to 7 minutes, besides the file
    // being written.
    EXPECT_TRUE(screen->SaveSettingsClick());
    EXPECT_EQ(screen->RefreshTimer()->interval(), 7 * 60000);
    EXPECT_TRUE(QFile::exists(dir.path() + u"/BackgroundGridini/"_s + caption + u".Ini"_s));
    // load lays the file over the values already there, so a fresh set of defaults shows what the
    // file itself holds.
    TPKMonitorSettings back = TPKMonitorSettings::defaults();
    back.load(screen->SettingsFile());
    EXPECT_EQ(back.labelFonts.value(0), chosen);
    EXPECT_EQ(back.labelFonts.value(5).family, u"黑体"_s);
    EXPECT_EQ(back.labelFonts.value(5).pixels, 48);
    EXPECT_EQ(back.labelFonts.value(5).color, TPKMonitorSettings::defaults().labelFonts[5].color);
    EXPECT_FALSE(back.labelColors.value(0).isValid()); // the picture shows through
}

// The store keeps each label's colour and font and the score list's width; a font that does
// not read keeps its default.
TEST(PKMonitorLogic, LabelLooksAreStored)
{
    QTemporaryDir dir;
    SetLog4KivBaseFolder(dir.path());
    const QString file = dir.filePath(u"BackgroundGridini/PK扩展屏 (二).Ini"_s);
    TPKMonitorSettings s = TPKMonitorSettings::defaults();
    s.labelFonts[2] = {u"楷体"_s, 28, true, QColor(0x10, 0x20, 0x30)};
    s.labelColors[3] = QColor(0x80, 0x00, 0x00);
    s.detailWidth = 420;
    s.save(file);
    TPKMonitorSettings back = TPKMonitorSettings::defaults();
    back.load(file);
    EXPECT_EQ(back.labelFonts[2], s.labelFonts[2]);
    EXPECT_EQ(back.labelColors[3], QColor(0x80, 0x00, 0x00));
    // Label 2 was given a font but no colour, and the missing colour must come back as invalid,
    // not as black.
    EXPECT_FALSE(back.labelColors[2].isValid());
    EXPECT_EQ(back.detailWidth, 420);
    {
        // The size field holds %d, which is no number. lblTeam3 is the name label of the third
        // place, index 4 in labelFonts. The block ends the ini object's life before the file is
        // loaded again.
        const TIniFile ini(file);
        ini.WriteString(u"PKForMonitor"_s, u"lblTeam3.Font"_s, u"%d|0|#000000|宋体"_s);
    }
    back = TPKMonitorSettings::defaults();
    back.load(file);
    EXPECT_EQ(back.labelFonts[4], TPKMonitorSettings::defaults().labelFonts[4]);
    SetLog4KivBaseFolder({});
}

TEST_F(PKScreenTest, ARecalculationWithoutPointsSaysItFailed)
{
    TPKForMonitorForm* screen = open();
    ASSERT_NE(screen, nullptr);
    // The teams exist but no score was entered, so the recalculation has nothing to store and must
    // tell the user so.
    EXPECT_FALSE(screen->RecalculateClick());
    EXPECT_EQ(boxes.lastText(), u"更新失败！"_s);
}

// The score events of the period as the server finds them, in time order, banded where the
// team changes.
TEST_F(PKScreenTest, TheScoreEventsAreListedAndBandedByTeam)
{
    // The third clock changes the team and the fourth changes it back, so the band colour has to
    // switch twice.
    scoredClocks({u"001-0001"_s, u"001-0001"_s, u"001-0002"_s, u"001-0001"_s});
    TPKForMonitorForm* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->DetailRows(), 4);
    const QTableWidget* list = screen->DetailGrid();
    const QColor first(0xEF, 0xE4, 0xB0);
    const QColor second(0x99, 0xD9, 0xEA);
    const QStringList teams{u"红队"_s, u"红队"_s, u"蓝队"_s, u"红队"_s};
    const QList<QColor> bands{first, first, second, first};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(list->item(r, 1)->text(), teams[r]) << r;
        // The two points come from the score rule, not from the price of 98 on the line.
        EXPECT_EQ(list->item(r, 2)->text(), u"2.00"_s) << r;
        EXPECT_EQ(list->item(r, 6)->background().color(), bands[r]) << r;
    }
}

TEST_F(PKScreenTest, Screenshot)
{
    scoredClocks({u"001-0001"_s, u"001-0002"_s, u"001-0002"_s, u"001-0001"_s});
    ASSERT_TRUE(recalc({{u"T1"_s, 30}, {u"T2"_s, 50}, {u"T3"_s, 12}}).ok);
    TPKForMonitorForm* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->resize(1366, 768);
    // Handles the waiting layout and paint events; the same is needed again after the switch to
    // the podium.
    QCoreApplication::processEvents();
    saveScreenshot(*screen, u"PKForMonitorForm"_s);
    screen->ShowTypeChoice()->setCurrentText(u"排行榜"_s);
    QCoreApplication::processEvents();
    saveScreenshot(*screen, u"PKForMonitorForm-Ranking"_s);
}

} // namespace pk_monitor_test
