#include "RoomState/RoomTileStyle.h"
#include "RoomState/StateHintFrm.h"

#include "../CashPro/CashProTestRows.h"
#include "Screenshot.h"
#include "journal/InProcessServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Open lines of technicians A1 (two, one of a manager headship M) and A2, in rooms 101 and
// 102; a reservation of A1 for room 101 at 14:30 of the queue day.
class StateHintFrmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gShopID = u"001"_s;
        services->programFolder = [this] { return dir.path(); };
        TFieldDef f;
        for (const char16_t* name : {u"F_WORKERID", u"F_HEADSHIPID", u"F_ROOMSHOWID",
                                     u"F_HANDBRANDSHOWID", u"F_NAME", u"F_STARTDATETIME",
                                     u"F_WORKERCOSTTIMES", u"F_ISNAMED"}) {
            f.Name = QString::fromUtf16(name);
            f.DataType = ftWideString;
            f.Size = 30;
            lines.FieldDefs().push_back(f);
        }
        lines.CreateDataSet();
        line(u"A1"_s, u"H1"_s, u"101"_s, u"001"_s);
        line(u"A1"_s, u"M"_s, u"101"_s, u"001"_s);
        line(u"A2"_s, u"H1"_s, u"102"_s, u"002"_s);
        appendCashProTestRow(*modules.Cds().cdsRoom, {{u"F_ID", u"0010001"_s},
                                                      {u"F_SHOPID", u"001"_s},
                                                      {u"F_SHOWID", u"101"_s}});
        server.store().exec(u"INSERT INTO T_ROOM (F_ID, F_SHOPID, F_SHOWID) VALUES "
                            u"('0010001', '001', '101')"_s);
        server.store().exec(u"INSERT INTO T_WORKER (F_ARCHIVESID, F_ID, F_SHOPID, F_NAME) VALUES "
                            u"('A1', '8', '001', '小李'), ('A3', '9', '001', '小王')"_s);
    }
    void TearDown() override
    {
        HideStateHinTForm();
        gShopID.clear();
    }
    void line(const QString& worker, const QString& headship, const QString& room,
              const QString& tag)
    {
        lines.Append();
        lines.FieldByName(u"F_WORKERID"_s)->SetAsString(worker);
        lines.FieldByName(u"F_HEADSHIPID"_s)->SetAsString(headship);
        lines.FieldByName(u"F_ROOMSHOWID"_s)->SetAsString(room);
        lines.FieldByName(u"F_HANDBRANDSHOWID"_s)->SetAsString(tag);
        lines.FieldByName(u"F_NAME"_s)->SetAsString(u"足疗"_s);
        lines.Post();
    }
    void reserve(const QString& id, const QString& room, const QString& worker,
                 const QDateTime& start)
    {
        server.store().exec(
            u"INSERT INTO T_DESTINE (F_ID, F_NAME, F_TELEPHONE, F_DATETIME, F_USERID, F_STATE, "
            u"F_SHOPID, F_ROOMID, F_STARTDATETIME, F_ENDDATETIME, F_ISCHECKED) "
            u"VALUES (?, '张三', '13800000000', ?, 'admin', '正常', '001', ?, ?, ?, 0)"_s,
            {id, start, room, start, start.addSecs(3600)});
        if (!worker.isEmpty())
            server.store().exec(u"INSERT INTO T_DESTINEWORKER (F_ID, F_DESTINEID, F_WORKERID) "
                                u"VALUES (?, ?, ?)"_s,
                                {QString(id + u"W"_s), id, worker});
    }
    TStateHintRequest request(const QString& id, int kind)
    {
        return {id, kind, true, u"'M'"_s, u"001"_s, &lines, &hintLines, &destine};
    }
    TStateHinTForm* show(const QString& id, int kind)
    {
        ShowBoardStateHint(&board, request(id, kind), QPoint(10, 10),
                           [this] { return showing; }, [this] { showing = false; });
        return ExistingStateHinTForm();
    }

    ScopedFixedClock clock{QDateTime(QDate(2026, 3, 2), QTime(13, 0))};
    InProcessServer server;
    QTemporaryDir dir;
    TScopedWindowServices services;
    TSharedDataModules modules{dir.path()};
    QWidget board;
    TClientDataSet lines, hintLines, destine;
    bool showing = true;
};

TEST_F(StateHintFrmTest, TheWindowShrinksToTheGridsThatHaveRows)
{
    reserve(u"D1"_s, u"0010001"_s, u"A3"_s, QDateTime(QDate(2026, 3, 2), QTime(14, 30)));
    struct Case
    {
        const char* name;
        QString id;
        int kind;
        int height;
        bool linesShown;
        int destineTop;
        int lineRows;
        int destineRows;
    };
    const std::vector<Case> cases = {
        // The manager headship's line is left out.
        {"technicianWithoutReservations", u"A1"_s, 0, 146, true, 146, 1, 0},
        {"technicianReservedOnly", u"A3"_s, 0, 146, false, 22, 0, 1},
        {"roomWithLinesAndReservations", u"101"_s, 1, 223, true, 146, 2, 1},
    };
    for (const Case& c : cases) {
        TStateHinTForm* w = show(c.id, c.kind);
        ASSERT_TRUE(w) << c.name;
        EXPECT_TRUE(w->isVisible()) << c.name;
        EXPECT_EQ(w->height(), c.height) << c.name;
        EXPECT_EQ(w->width(), 363) << c.name;
        EXPECT_EQ(!w->WorkerGrid()->isHidden(), c.linesShown) << c.name;
        EXPECT_EQ(w->DestineGrid()->geometry().top(), c.destineTop) << c.name;
        EXPECT_EQ(hintLines.RecordCount(), c.lineRows) << c.name;
        EXPECT_EQ(destine.RecordCount(), c.destineRows) << c.name;
        EXPECT_FALSE(w->DontShowBox()->isChecked()) << c.name;
        if (c.destineRows > 0) {
            EXPECT_EQ(w->DestineGrid()->model()->cellText(0, 3), u"9"_s) << c.name;
            EXPECT_EQ(w->DestineGrid()->model()->cellText(0, 4), u"14:30"_s) << c.name;
            EXPECT_EQ(w->DestineGrid()->view()->columnWidth(0), 110) << c.name;
        }
        if (c.lineRows > 0) {
            EXPECT_EQ(w->WorkerGrid()->view()->columnWidth(2), 58) << c.name;
        }
        if (c.kind == 1)
            saveScreenshot(*w, u"StateHintForm"_s);
        w->HideMe();
    }
}

TEST_F(StateHintFrmTest, NothingToShowHidesTheWindow)
{
    TStateHinTForm* w = show(u"A1"_s, 0);
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(show(u"A9"_s, 0), w);
    EXPECT_FALSE(w->isVisible());
    // A hand tag has no reservations: its lines alone, found by the tag's number.
    TStateHintRequest tag = request(u"002"_s, 1);
    tag.Rooms = false;
    ShowBoardStateHint(&board, tag, QPoint(10, 10), {}, {});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(hintLines.RecordCount(), 1);
    EXPECT_EQ(destine.RecordCount(), 0);
    EXPECT_EQ(w->height(), 146);
}

TEST_F(StateHintFrmTest, TheMouseAndTheCloseButtonHideIt)
{
    struct Case
    {
        const char* name;
        std::function<void(TStateHinTForm&)> act;
        bool staysBound;
    };
    const std::vector<Case> cases = {
        {"closeButton", [](TStateHinTForm& w) { w.findChild<QPushButton*>(u"btnClose"_s)->click(); },
         false},
        {"rightButton",
         [](TStateHinTForm& w) {
             QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 100), QPointF(5, 100),
                           Qt::RightButton, Qt::RightButton, Qt::NoModifier);
             QApplication::sendEvent(&w, &e);
         },
         false},
        {"doubleClick",
         [](TStateHinTForm& w) {
             QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(5, 100), QPointF(5, 100),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(&w, &e);
         },
         true},
        {"systemClose", [](TStateHinTForm& w) { w.close(); }, true},
        {"tileClick", [](TStateHinTForm&) { HideStateHinTForm(); }, false},
    };
    for (const Case& c : cases) {
        TStateHinTForm* w = show(u"101"_s, 1);
        ASSERT_TRUE(w && w->isVisible()) << c.name;
        c.act(*w);
        EXPECT_FALSE(w->isVisible()) << c.name;
        EXPECT_EQ(ExistingStateHinTForm(), w) << c.name;
        EXPECT_EQ(w->WorkerGrid()->model()->DataSet() == &hintLines, c.staysBound) << c.name;
    }
}

TEST_F(StateHintFrmTest, UpAndDownMoveThroughTheLines)
{
    TStateHinTForm* w = show(u"101"_s, 1);
    QTableView* view = w->WorkerGrid()->view();
    view->setCurrentIndex(view->model()->index(0, 0));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    EXPECT_EQ(view->currentIndex().row(), 1);
    QApplication::sendEvent(w, &down);
    EXPECT_EQ(view->currentIndex().row(), 1);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
    EXPECT_EQ(view->currentIndex().row(), 0);
}

TEST_F(StateHintFrmTest, DontShowTurnsTheSetupOptionOffAndStopsTheBoard)
{
    TRoomTileStyle style = TRoomTileStyle::load(dir.path() + u'/');
    style.stateHintForm = true;
    style.save(dir.path() + u'/');
    TStateHinTForm* w = show(u"A1"_s, 0);
    w->DontShowBox()->click();
    EXPECT_FALSE(TRoomTileStyle::load(dir.path() + u'/').stateHintForm);
    EXPECT_FALSE(showing);
    // The next showing ticks the box while the board shows none.
    w->hide();
    w->show();
    EXPECT_TRUE(w->DontShowBox()->isChecked());
}

TEST(StateHintLogicTest, ThePlaceStaysInsideTheBoard)
{
    const QRect board(0, 0, 1000, 700);
    const QSize size(363, 223);
    EXPECT_EQ(TStateHintLogic::Place({100, 100}, size, board), QPoint(100, 100));
    EXPECT_EQ(TStateHintLogic::Place({800, 100}, size, board), QPoint(437, 100));
    EXPECT_EQ(TStateHintLogic::Place({100, 600}, size, board), QPoint(100, 377));
}

TEST(StateHintLogicTest, TheConditionQuotesTheId)
{
    TStateHintRequest r;
    r.Id = u"O'1"_s;
    r.MinisterCostHeadShipIds = u"'M','N'"_s;
    EXPECT_EQ(TStateHintLogic::Condition(r),
              u"F_WORKERID = 'O''1' and not F_HEADSHIPID in('M','N')"_s);
    r.Kind = 1;
    EXPECT_EQ(TStateHintLogic::Condition(r), u"F_ROOMSHOWID = 'O''1'"_s);
    r.Rooms = false;
    EXPECT_EQ(TStateHintLogic::Condition(r), u"F_HANDBRANDSHOWID = 'O''1'"_s);
}

} // namespace
