/*
 * Tests the clearing of old shop data at two levels: the plain logic that words a choice and runs
 * its kinds, and the windows that ask, clear and write the journal. The logic tests need no store
 * and pass callbacks in place of the real clearing. The window tests share a fixture that adds
 * three stock-in lines to the demo shop, then compare store rows, box texts and tick states.
 * Answers to message boxes are queued before the call that raises them, because the boxes come up
 * inside that call.
 */
#include "ClearHistoryLogic.h"
#include "Setup/ClearHistoryFrm.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "DateTime.h"
#include "store/Store.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace ClearHistory;

namespace clear_history_test {

// Turns a list of kind numbers into the flag array the logic reads, so the order of the list is
// lost. The All, GatheringAll and History flags are left for the test to set.
TChoice clearHistoryChoice(std::initializer_list<int> aKinds, const QString& aMember = {})
{
    TChoice c;
    for (int k : aKinds)
        c.Kinds[size_t(k)] = true;
    c.Member = aMember;
    return c;
}

TEST(ClearHistoryText, ContentTextsFollowTheWindowsOrder)
{
    TChoice all = clearHistoryChoice({});
    // With the All flag the text shrinks to one phrase, though every kind of KindsOfAll is ticked
    // as well.
    all.All = true;
    all.GatheringAll = true;
    for (int k : KindsOfAll())
        all.Kinds[size_t(k)] = true;
    TChoice guests = clearHistoryChoice({kGathering, kAttemper});
    // Same kinds as the guests' choice; the added flag alone turns 非会员收银 into 所有收银.
    TChoice everyone = guests;
    everyone.GatheringAll = true;
    TChoice history = clearHistoryChoice({kStopCard});
    history.History = true;
    // Some kinds are given in the opposite order to their texts: kCardChange comes before
    // kStockIn, yet 入库单 is worded first. A choice without kinds gives an empty text, not a bare
    // 清空.
    const std::pair<TChoice, QString> cases[] = {
        {clearHistoryChoice({kMemberCost, kSupplement}, u"A0000001"_s),
         u"清空会员【A0000001】\\充值\\次卡消费"_s},
        {all, u"清空所有数据"_s},
        {guests, u"清空\\调拨单\\非会员收银"_s},
        {everyone, u"清空\\调拨单\\所有收银"_s},
        {history, u"清空\\历史数据\\会员停卡记录"_s},
        {clearHistoryChoice({kCardChange, kStockIn}), u"清空\\入库单\\转卡|换卡"_s},
        {clearHistoryChoice({}), QString()},
    };
    for (const auto& [choice, text] : cases)
        EXPECT_EQ(ContentText(choice), text);
    EXPECT_EQ(KindsOfAll().size(), 14);
    // An open bound becomes a far date, so a period always has two ends; a given end keeps its
    // time down to the second.
    EXPECT_EQ(StartText(std::nullopt), u"1900-01-01"_s);
    EXPECT_EQ(EndText(std::nullopt), u"3000-01-01"_s);
    EXPECT_EQ(EndText(QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59))), u"2026-03-01 23:59:59"_s);

    // Of these four kinds just the top-up concerns a single member, so it alone is left in the
    // text.
    TChoice member = clearHistoryChoice({kAttemper, kStockIn, kSupplement, kArrearage}, u"A1"_s);
    UntickShopKinds(member);
    EXPECT_EQ(ContentText(member), u"清空会员【A1】\\充值"_s);
}

TEST(ClearHistoryRun, AFailureStopsTheRunAndTheNoteNamesIt)
{
    // kSupplement is wanted too but lies behind the failing kind, so its absence from the calls
    // shows that the run stopped.
    TChoice c = clearHistoryChoice({kAttemper, kDestine, kGathering, kSupplement, kStopCard});
    QList<int> called;
    const TRun run = RunClearing(c, [&](int aKind, QString& oMessage) {
        called << aKind;
        if (aKind == kGathering) {
            oMessage = u"尚未日结"_s;
            return false;
        }
        return true;
    });
    // The stop-card records go only with the history box.
    EXPECT_EQ(called, (QList<int>{kAttemper, kDestine, kGathering}));
    EXPECT_EQ(run.Done, (QList<int>{kAttemper, kDestine}));
    // The run's message is its own sentence for the failed kind followed by the text the callback
    // put in oMessage.
    EXPECT_EQ(run.Message, u"清空收银数据出错！尚未日结"_s);
    // Done holds the kinds in running order, kAttemper first, while the note puts them in the
    // window's order, 预定 before 调拨单. The failed kind follows separately with its message.
    EXPECT_EQ(RunNote(c, run), u"清空\\预定\\调拨单 失败:\\收银 清空收银数据出错！尚未日结"_s);
    // With a member set, the failure has a wording of its own, and a callback that leaves its
    // message empty adds nothing to it.
    TChoice points = clearHistoryChoice({kIntegral}, u"A1"_s);
    const TRun one = RunClearing(points, [](int, QString&) { return false; });
    EXPECT_EQ(one.Message, u"清空单个会员积分出错！"_s);
}

// Gives each window test the demo shop with known stock-in lines and a user name for the journal.
class ClearHistoryTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        // The journal entries checked below carry this name.
        gUserName = u"admin"_s;
        // Stock-in lines of last year and of this one.
        const QDate today = Clock::currentDate();
        // The id is raised before it is used, so the lines get 9001 and 9002 for last year and
        // 9003 for today. The braced list is evaluated from left to right, which gives RK9001 the
        // same number as its key.
        int id = 9000;
        for (const QDate& at :
             {QDate(today.year() - 1, 3, 1), QDate(today.year() - 1, 12, 31), today})
            store().exec(
                u"INSERT INTO T_STOCKINDETAIL (F_AUTOID, F_ID, F_MONTH, F_DATE, "
                u"F_GOODSID, F_AMOUNT, F_PRICE, F_USERNAME, F_SHOPID, F_DEPOTID) VALUES "
                u"(?, ?, ?, ?, '0001', 2, 3, 'admin', '001', '01')"_s,
                {++id, u"RK%1"_s.arg(id), at.toString(u"yyyyMM"_s), at.toString(u"yyyy-MM-dd"_s)});
    }
    // Makes one string per row with the cells joined by a bar, so a whole result can be compared
    // in one line. A null cell reads as empty text.
    QStringList rows(const QString& sql)
    {
        QStringList out;
        QSqlQuery q = store().exec(sql);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << cells.join(u'|');
        }
        return out;
    }
    // The lowest card number of shop 001, or an empty string when the shop has no members; callers
    // must check for that.
    QString member()
    {
        const QStringList m = rows(u"SELECT F_ID FROM T_CLIENT WHERE F_SHOPID = '001' ORDER BY "
                                   u"F_ID"_s);
        return m.value(0);
    }
    // Runs the event loop before and after a short wait, so that layout and painting are done
    // before a screenshot is taken.
    static void showAt1366(QWidget& w)
    {
        w.show();
        QApplication::processEvents();
        QTest::qWait(20);
        QApplication::processEvents();
    }
};

TEST_F(ClearHistoryTest, NoBoxTickedAsksNothingAndChangesNothing)
{
    TClearHistoryDataForm w;
    // Without a ticked kind the click ends before the confirmation, so no answer is queued here.
    w.ClearClick();
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_CLEARHISTORY"_s), QStringList{u"0"_s});
    // The stop-card box waits for the history box, and a No unticks both.
    EXPECT_FALSE(w.cbKind[kStopCard]->isEnabled());
    boxes.answerNext(IDNO);
    w.HistoryClicked(true);
    EXPECT_FALSE(w.cbHistory->isChecked());
    EXPECT_FALSE(w.cbKind[kStopCard]->isEnabled());
    boxes.answerNext(IDYES);
    w.HistoryClicked(true);
    EXPECT_TRUE(w.cbKind[kStopCard]->isEnabled());
    // Ticks the 14 kinds that KindsOfAll counts and leaves the points box alone.
    w.AllClicked(true);
    int ticked = 0;
    for (QCheckBox* b : w.cbKind)
        ticked += b->isChecked();
    EXPECT_EQ(ticked, 14);
    EXPECT_FALSE(w.cbKind[kIntegral]->isChecked());
    showAt1366(w);
    saveScreenshot(w, u"ClearHistoryDataForm"_s);
}

TEST_F(ClearHistoryTest, LastYearsStockInIsClearedAndJournaled)
{
    TClearHistoryDataForm w;
    w.Period.cbEnd->setChecked(true);
    w.Period.dtpEnd->setDateTime(
        QDateTime(QDate(Clock::currentDate().year() - 1, 12, 31), QTime(23, 59, 59)));
    w.cbKind[kStockIn]->setChecked(true);
    boxes.answerNext(IDYES);
    w.ClearClick();
    EXPECT_EQ(boxes.shown().value(0).text,
              u"您真的要清空数据吗？清空以后将不能进行恢复，请小心操作！"_s);
    EXPECT_EQ(boxes.lastText(), u"清除成功!"_s);
    // Keys above 9000 are the lines SetUp added, so the demo shop's own stock does not disturb the
    // result.
    EXPECT_EQ(rows(u"SELECT F_AUTOID FROM T_STOCKINDETAIL WHERE F_AUTOID > 9000"_s),
              QStringList{u"9003"_s});
    // The whole journal is compared, so a second entry for the same run would fail here too.
    EXPECT_EQ(rows(u"SELECT F_NOTE, F_USERNAME, F_SHOPID FROM T_CLEARHISTORY"_s),
              QStringList{u"清空\\入库单|admin|001"_s});
}

TEST_F(ClearHistoryTest, AMembersRunUnticksTheShopKindsAndResetsItsPoints)
{
    const QString card = member();
    // An empty card would turn the run into one for the whole shop, so the test stops here.
    ASSERT_FALSE(card.isEmpty());
    // Every member of the shop gets points, so a reset that reached beyond the chosen card would
    // show in the count below.
    store().exec(u"UPDATE T_CLIENT SET F_INTEGRAL = 120 WHERE F_SHOPID = '001'"_s);
    TClearHistoryDataForm w;
    w.edtMember->setText(card);
    w.cbKind[kStockIn]->setChecked(true);
    w.cbKind[kAttendance]->setChecked(true);
    w.cbKind[kIntegral]->setChecked(true);
    boxes.answerNext(IDYES);
    boxes.answerNext(IDYES);
    w.ClearClick();
    EXPECT_EQ(boxes.shown().value(0).text,
              u"您真的要清空会员["_s + card + u"]的数据吗？清空以后将不能进行恢复，请小心操作！"_s);
    EXPECT_EQ(boxes.lastText(), u"清除成功!"_s);
    // The run itself takes the ticks off the shop kinds; the three stock-in lines must then still
    // be there.
    EXPECT_FALSE(w.cbKind[kStockIn]->isChecked());
    EXPECT_FALSE(w.cbKind[kAttendance]->isChecked());
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_STOCKINDETAIL WHERE F_AUTOID > 9000"_s),
              QStringList{u"3"_s});
    // Everyone but the chosen member must still have points: with 5 members in the shop, 4 are
    // expected.
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_SHOPID = '001' AND F_INTEGRAL <> 0"_s),
              QStringList{QString::number(rows(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_SHOPID = "
                                               u"'001'"_s)
                                              .value(0)
                                              .toInt() -
                                          1)});
    // Compared as a number, since the store may hand back zero in more than one text form.
    EXPECT_EQ(rows(u"SELECT F_INTEGRAL FROM T_CLIENT WHERE F_ID = '"_s + card + u"'"_s)
                  .value(0)
                  .toDouble(),
              0.0);
    EXPECT_EQ(rows(u"SELECT F_NOTE FROM T_CLEARHISTORY"_s),
              QStringList{u"清空会员【"_s + card + u"】\\会员积分"_s});

    // A card nobody holds is caught before anything runs.
    boxes.clear();
    w.edtMember->setText(u"NOBODY-9"_s);
    EXPECT_FALSE(w.CheckMember());
    EXPECT_EQ(boxes.lastText(), u"会员不存在！"_s);
}

TEST_F(ClearHistoryTest, CtrlF12InTheJournalOpensTheRestoreAndItsRunIsJournaled)
{
    TClearHistoryBrowseForm log;
    showAt1366(log);
    log.resize(1366, 768);
    int opened = 0;
    // The hook stands in for showing the restore window and does its work inside the key press. It
    // refers to locals of this test, so it has to be taken out again before the test ends.
    TClearHistoryBrowseForm::ShowResume() = [&](TResumeHistoryDataForm& aResume) {
        ++opened;
        aResume.cbSupplement->setChecked(true);
        aResume.ResumeClick();
        aResume.show();
        QApplication::processEvents();
        saveScreenshot(aResume, u"ResumeHistoryDataForm"_s);
    };
    QTest::keyClick(&log, Qt::Key_F12, Qt::ControlModifier);
    TClearHistoryBrowseForm::ShowResume() = nullptr;
    EXPECT_EQ(opened, 1);
    // A restore is written to the same journal as a clearing, with 恢复 in place of 清空.
    EXPECT_EQ(rows(u"SELECT F_NOTE, F_USERNAME FROM T_CLEARHISTORY"_s),
              QStringList{u"恢复\\充值|admin"_s});
    // The open journal window already holds the new entry, without the test reloading it.
    EXPECT_EQ(log.cdsLog.RecordCount(), 1);
    saveScreenshot(log, u"ClearHistoryBrowseForm"_s);
}

} // namespace clear_history_test
