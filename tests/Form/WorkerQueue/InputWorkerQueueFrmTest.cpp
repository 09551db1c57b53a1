/*
 * Drives an older and a newer technician picker, two forms over one base, against one queue board
 * of a demo shop. SetUp prepares the shop data and builds the board; open() connects a picker to
 * it through two callbacks, one that queues a technician and one that hands out the queue dataset.
 * The tests operate the form's own controls and read the outcome from its filtered worker dataset,
 * its filter text and the board.
 */
#include "WorkerQueue/InputWorkerQueueFrm.h"
#include "WorkerQueue/InputWorkerQueueNewFrm.h"
#include "WorkerQueue/WorkerQueueBoardLogic.h"

#include "CheckComboBox.h"
#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "DateTime.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The two pickers over the demo shop's ten technicians: 足疗技师 (01) 1001, 1004, 1007, 1010;
// 推拿技师 (02) 1002, 1005, 1008, the men; 修脚师 (03) 1003, 1006, 1009; each queued in his
// own headship on the board.
class InputWorkerQueueFrmTest : public DemoShopWindowTest
{
protected:
    // The queue type is assigned after GetLocalData so that 0 holds whatever that call loads; the
    // board is created last.
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        GetLocalData({}, dir.path());
        gShopWorkerQueueParameter.WorkerQueueType = 0;
        board.Create(u"001"_s, dir.path() + u'/', Clock::currentDateTime());
    }
    void TearDown() override
    {
        // The forms hold callbacks into this fixture and its board, so they go before the base
        // class takes the shop down.
        pickers.clear();
        DemoShopWindowTest::TearDown();
    }
    template <class Form> Form& open()
    {
        // The vector keeps the form alive until TearDown. Moving the unique_ptr does not move the
        // form, so the returned reference stays valid even when a second picker is opened and the
        // vector grows.
        auto form = std::make_unique<Form>();
        form->SetBoard(
            {[this](const QString& w, const QString& h) { return board.AppendData(w, h); },
             [this] { return &board.cdsWorkerQueue; }});
        form->show();
        QApplication::processEvents();
        Form& f = *form;
        pickers.push_back(std::move(form));
        return f;
    }
    // Walks the picker's worker dataset, whose filter decides which rows First and Next reach. The
    // walk leaves the cursor at the end.
    static QStringList shown(TInputWorkerQueueBaseForm& f)
    {
        QStringList out;
        TClientDataSet& w = f.Logic().cdsWorker;
        for (w.First(); !w.Eof(); w.Next())
            out << w.FieldByName(u"F_ID")->AsString();
        return out;
    }
    // Both pickers, each in turn.
    template <class F> void forBoth(F&& f)
    {
        {
            SCOPED_TRACE("TInputWorkerQueueForm");
            f(open<TInputWorkerQueueForm>());
        }
        {
            SCOPED_TRACE("TInputWorkerQueueNewForm");
            f(open<TInputWorkerQueueNewForm>());
        }
    }

    ScopedFixedClock clock{QDateTime(QDate(2026, 12, 17), QTime(15, 0))};
    TWorkerQueueBoardLogic board;
    std::vector<std::unique_ptr<TInputWorkerQueueBaseForm>> pickers;
};

} // namespace

TEST_F(InputWorkerQueueFrmTest, OpensOnTheFirstQueueWithOnlyItsTechnicians)
{
    TInputWorkerQueueForm& old = open<TInputWorkerQueueForm>();
    old.resize(1366, 768);
    saveScreenshot(old, u"InputWorkerQueueForm"_s);
    TInputWorkerQueueNewForm& next = open<TInputWorkerQueueNewForm>();
    next.resize(1366, 768);
    saveScreenshot(next, u"InputWorkerQueueNewForm"_s);
    for (TInputWorkerQueueBaseForm* f : {static_cast<TInputWorkerQueueBaseForm*>(&old),
                                         static_cast<TInputWorkerQueueBaseForm*>(&next)}) {
        EXPECT_EQ(f->windowTitle(), u"选择技师"_s);
        EXPECT_EQ(f->TargetName(), u"足疗技师"_s);
        EXPECT_EQ(f->lblCurHeadShip->text(), u"足疗技师"_s);
        EXPECT_EQ(f->CheckedHeadShips(), QStringList{u"足疗技师"_s});
        EXPECT_EQ(shown(*f), (QStringList{u"1001"_s, u"1004"_s, u"1007"_s, u"1010"_s}));
        // Queued in the target queue: money green.
        EXPECT_EQ(f->Logic().RowColor(u"001-0001"_s, f->TargetName()), QColor(0xC0, 0xDC, 0xC0));
        EXPECT_EQ(f->Logic().RowColor(u"001-0002"_s, f->TargetName()), QColor(Qt::white));
    }
    // The same four rows come from different conditions: the older picker filters by headship id,
    // the newer by name.
    EXPECT_EQ(old.Logic().cdsWorker.Filter(), u"F_HEADSHIPID IN ('01')"_s);
    EXPECT_EQ(next.Logic().cdsWorker.Filter(), u"F_HEADSHIPNAME IN ('足疗技师')"_s);
    EXPECT_EQ(next.cxCheckComboBox1->EmptyText(), u"未选择职务"_s);
}

TEST_F(InputWorkerQueueFrmTest, ChangingTheTargetQueueChecksOnlyThatHeadship)
{
    TInputWorkerQueueForm& old = open<TInputWorkerQueueForm>();
    // Checking 修脚师 beside 足疗技师 gives 4 + 3 = 7 rows; the tab change below drops both checks and
    // leaves the three of 推拿技师.
    old.lstHeadShip->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(shown(old).size(), 7);
    old.tbcHeadShip->setCurrentIndex(1);
    EXPECT_EQ(old.CheckedHeadShips(), QStringList{u"推拿技师"_s});
    EXPECT_EQ(shown(old), (QStringList{u"1002"_s, u"1005"_s, u"1008"_s}));
    EXPECT_EQ(old.lblCurHeadShip->text(), u"推拿技师"_s);

    TInputWorkerQueueNewForm& next = open<TInputWorkerQueueNewForm>();
    next.cbHeadShips->buttons().at(2)->click();
    EXPECT_EQ(next.CheckedHeadShips(), QStringList{u"修脚师"_s});
    EXPECT_EQ(shown(next), (QStringList{u"1003"_s, u"1006"_s, u"1009"_s}));
}

TEST_F(InputWorkerQueueFrmTest, BothSexesMakeOneConditionAndOnlyTheNewerPickerFiltersAtOnce)
{
    forBoth([](TInputWorkerQueueBaseForm& f) {
        // The flags after the headship list are men, women and hide queued. An empty headship list
        // adds no condition, so the sex part stands alone, with its leading space.
        EXPECT_EQ(f.Logic().FilterText({}, true, true, false, f.TargetName()),
                  u" F_SEX IN ('男','女')"_s);
        EXPECT_EQ(f.Logic().FilterText({}, true, false, false, f.TargetName()),
                  u" F_SEX IN ('男')"_s);
    });
    TInputWorkerQueueForm& old = open<TInputWorkerQueueForm>();
    old.tbcHeadShip->setCurrentIndex(1);
    old.chkWoman->click();
    // The older picker's sex boxes wait for the next re-filter.
    EXPECT_EQ(shown(old).size(), 3);
    // Two clicks leave the hide box as it was and only force the re-filter. After a single click
    // the list would be empty anyway, since all three are queued in the target; after the second,
    // only the filter for women can empty it.
    old.chkHideWorkerQueue->click();
    old.chkHideWorkerQueue->click();
    EXPECT_TRUE(shown(old).isEmpty());

    TInputWorkerQueueNewForm& next = open<TInputWorkerQueueNewForm>();
    next.cbHeadShips->buttons().at(1)->click();
    next.chkWoman->click();
    EXPECT_TRUE(shown(next).isEmpty());
    next.chkMan->click();
    EXPECT_EQ(shown(next).size(), 3);
}

TEST_F(InputWorkerQueueFrmTest, HidingQueuedTechniciansLeavesAnEmptyListWhenEveryoneIsQueued)
{
    forBoth([this](TInputWorkerQueueBaseForm& f) {
        f.chkHideWorkerQueue->click();
        EXPECT_TRUE(shown(f).isEmpty());
        // Without the headship filter the others show, until they too are queued.
        const QString target = f.Logic().HeadShipIdByName(f.TargetName());
        EXPECT_TRUE(f.Logic()
                        .FilterText({}, false, false, true, f.TargetName())
                        .startsWith(u"F_ARCHIVESID in ("_s));
        // The six technicians of the other headships join the target queue, which makes all ten
        // queued there. No id is left to list, so the condition becomes 1=2, which no row meets.
        for (const char16_t* w :
             {u"001-0002", u"001-0003", u"001-0005", u"001-0006", u"001-0008", u"001-0009"})
            board.AppendData(QString::fromUtf16(w), target);
        EXPECT_EQ(f.Logic().FilterText({}, false, false, true, f.TargetName()), u"1=2"_s);
        // Both passes share the board: without this the second picker would start with all ten
        // queued and get 1=2 where the F_ARCHIVESID condition is expected.
        board.CancelArrange();
    });
}

TEST_F(InputWorkerQueueFrmTest, ADoubleClickAddsAtOnceAndCheckedRowsTheFilterHidesAreNotPicked)
{
    TInputWorkerQueueForm& f = open<TInputWorkerQueueForm>();
    f.lstHeadShip->item(1)->setCheckState(Qt::Checked); // 足疗技师 and 推拿技师
    // Hiding looks at the target queue 足疗技师 alone: its four go, while the three of 推拿技师 stay
    // although they are queued in their own headship.
    f.chkHideWorkerQueue->click();
    EXPECT_EQ(shown(f), (QStringList{u"1002"_s, u"1005"_s, u"1008"_s}));
    // Row 0 is 1002. He is queued under the target's id 01, not his own 02, and the hide filter
    // then drops him from the list.
    f.dbgehWorkerDblClick(0);
    EXPECT_TRUE(board.cdsWorkerQueue.Locate(u"F_WORKERID;F_HEADSHIPID"_s,
                                            {OleVariant(u"001-0002"_s), OleVariant(u"01"_s)}));
    EXPECT_EQ(shown(f), (QStringList{u"1005"_s, u"1008"_s}));

    f.chkSelectAll->click();
    EXPECT_EQ(f.Logic().Picked(), (QStringList{u"001-0005"_s, u"001-0008"_s}));
    // 推拿技师 unchecked: the two checked rows are hidden and not picked.
    f.lstHeadShip->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(f.Logic().Picked().isEmpty());
}

TEST_F(InputWorkerQueueFrmTest, AShopWithoutQueueHeadshipsLeavesOnlyReturn)
{
    store().exec(u"UPDATE T_HEADSHIP SET F_ISQUEUE = 0"_s);
    forBoth([](TInputWorkerQueueBaseForm& f) {
        EXPECT_FALSE(f.bbtnSelect->isEnabled());
        EXPECT_FALSE(f.chkSelectAll->isEnabled());
        EXPECT_FALSE(f.chkHideWorkerQueue->isEnabled());
        EXPECT_FALSE(f.chkMan->isEnabled());
        EXPECT_FALSE(f.dbgehWorker->isEnabled());
        EXPECT_TRUE(f.bbtnExit->isEnabled());
        f.bbtnExit->click();
        EXPECT_EQ(f.result(), QDialog::Rejected);
    });
}
