#include "RoomState/RoomStateWithFilterFrm.h"
#include "RoomState/RoomTileActions.h"

#include "CashPro/CashProFrm.h"
#include "CashPro/InputReceiveProFrm.h"
#include "CheckoutGateway.h"
#include "OrderEntryStation.h"
#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "Currency.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "TileList.h"
#include "WindowServices.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/FloorRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/HeadShipRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

bool oerWait(const std::function<bool()>& done, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QTest::qWait(5);
    return done();
}

// The cashier's road through the demo shop: the board, a room's bill in order entry with its
// items and technicians, the tile following the bill, and the bill's checkout. The technician
// entry is answered by typing the worker numbers the test lines up.
class OrderEntryRoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        loadOrderEntryStation(dir.path());
        savedEntry = TCashProForm::WorkerEntryRunner();
        // The technician entry takes the next number lined up and saves.
        TCashProForm::WorkerEntryRunner() = [this](QDialog& aForm) {
            if (!technicians.isEmpty()) {
                auto* box = aForm.findChild<QLineEdit*>(u"edtWorkerID"_s);
                box->setText(technicians.takeFirst());
                QTest::keyClick(box, Qt::Key_Return);
            }
            aForm.findChild<QPushButton*>(u"bbtnOK"_s)->click();
            return aForm.result();
        };
    }
    void TearDown() override
    {
        TCashProForm::WorkerEntryRunner() = savedEntry;
        delete CashProForm;
        delete board.data();
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }

    Store& store() { return server.server().store(); }
    QStringList column(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // aAllStates turns on the switches the form once left off; without it the board opens
    // as a fresh station's does.
    void openBoard(bool aAllStates = true)
    {
        board = new TRoomStateWithFilterForm();
        board->resize(1000, 620);
        board->show();
        ASSERT_TRUE(oerWait([this] { return !board->IsRunningTask() && board->TileCount() > 0; }));
        if (aAllStates)
            for (const QString& name : {u"dtsNoConsume"_s, u"dtsUsing"_s, u"dtsEnd"_s})
                board->findChild<QToolButton*>(name)->setChecked(true);
        reload();
    }
    void reload()
    {
        TRoomRuleClient().AsyncNotifyGenerateRoom(u"001"_s);
        board->RefreshRoomState();
        ASSERT_TRUE(oerWait([this] { return !board->IsRunningTask(); }));
    }
    int tile(const QString& caption) const
    {
        for (int i = 0; i < board->TileCount(); ++i)
            if (board->TileData(i)->Caption == caption)
                return i;
        return -1;
    }
    QString tileState(const QString& caption) const
    {
        const int i = tile(caption);
        return i < 0 ? QString() : board->TileData(i)->RoomState;
    }
    // What the cashier does to a tile: select it and double-click it.
    void doubleClickTile(const QString& caption)
    {
        const int i = tile(caption);
        ASSERT_GE(i, 0) << caption.toStdString();
        TTileList* list = board->TileList();
        list->setCurrentIndex(i);
        const QPoint centre = list->tileRect(i).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    }
    void typeItem(const QString& number)
    {
        auto* box = CashProForm->findChild<QLineEdit*>(u"edtGoodsNo"_s);
        box->setText(number);
        QTest::keyClick(box, Qt::Key_Return);
    }
    enum class TLine
    {
        Plain,
        AddedClock,
        Returned
    };
    // Makes that line current by a click on it in the grid.
    void clickLine(const QString& goods, TLine kind = TLine::Plain)
    {
        auto* grid = CashProForm->findChild<TDataSetGrid*>(u"grdConsume"_s);
        TClientDataSet& lines = CashProForm->Logic().cdsConsume;
        const int idColumn = grid->model()->columnOf(u"F_ID"_s);
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QString id = grid->model()->cellText(row, idColumn);
            TClientDataSet walk;
            walk.CloneCursor(&lines, true);
            walk.Locate(u"F_ID"_s, OleVariant(id));
            const TLine is =
                !walk.FieldByName(u"F_BACKCONSUMEID"_s)->AsString().isEmpty() ? TLine::Returned
                : walk.FieldByName(u"F_ISADDCLOCK"_s)->AsInteger() == 1       ? TLine::AddedClock
                                                                              : TLine::Plain;
            if (walk.FieldByName(u"F_GOODSID"_s)->AsString() != goods || is != kind)
                continue;
            QTableView* view = grid->view();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(grid->model()->index(row, 0)).center());
            ASSERT_EQ(lines.FieldByName(u"F_ID"_s)->AsString(), id);
            return;
        }
        FAIL() << "no such line of " << goods.toStdString();
    }
    void menu(const QString& item)
    {
        CashProForm->linePopup()->findChild<QAction*>(item)->trigger();
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    RecordingMessageBox boxes;
    TRecordingCheckoutGateway checkout;
    QPointer<TRoomStateWithFilterForm> board;
    std::function<int(QDialog&)> savedEntry;
    QStringList technicians;
};

TEST_F(OrderEntryRoadTest, AFreeRoomIsOpenedFilledSavedReopenedWithAnAddedClockAndCheckedOut)
{
    openBoard();
    ASSERT_EQ(tileState(u"101"_s), u"空闲"_s);

    // A double click on the free room opens a new bill for it.
    doubleClickTile(u"101"_s);
    ASSERT_TRUE(CashProForm);
    ASSERT_TRUE(CashProForm->isVisible());
    EXPECT_EQ(CashProForm->ReceiveID(), u"新增"_s);
    EXPECT_EQ(CashProForm->Logic().cdsReceive.FieldByName(u"F_ROOMID"_s)->AsString(), u"0010001"_s);
    CashProForm->resize(1100, 560);
    // 足疗 by technician 1001, 修脚 by 1003; each item opens the technician entry.
    technicians = {u"1001"_s, u"1003"_s};
    typeItem(u"0001"_s);
    typeItem(u"0005"_s);
    TClientDataSet& lines = CashProForm->Logic().cdsConsume;
    ASSERT_EQ(lines.RecordCount(), 2);
    QStringList texts;
    {
        TClientDataSet walk;
        walk.CloneCursor(&lines, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            texts << walk.FieldByName(u"F_WORKERDEDUCT"_s)->AsString();
    }
    EXPECT_EQ(texts, (QStringList{u"1001足疗技师100%"_s, u"1003修脚师100%"_s}));
    saveScreenshot(*CashProForm, u"CashProForm"_s);

    CashProForm->findChild<QPushButton*>(u"btnSave"_s)->click();
    EXPECT_FALSE(CashProForm->isVisible());
    const QString bill = CashProForm->ReceiveID();
    ASSERT_TRUE(bill.startsWith(u"001-"_s)) << bill.toStdString() << boxes.lastText().toStdString();
    EXPECT_EQ(column(u"SELECT F_WORKERID FROM T_CONSUMEWORKER WHERE F_RECEIVEID = ? "
                     u"ORDER BY F_WORKERID"_s,
                     {bill}),
              (QStringList{u"001-0001"_s, u"001-0003"_s}));
    // The board follows: the room is no longer free.
    ASSERT_TRUE(oerWait([this] {
        reload();
        return tileState(u"101"_s) != u"空闲"_s;
    })) << tileState(u"101"_s).toStdString();

    // Opened again from its tile, the bill gets an added clock of 足疗, which is then ended,
    // and 修脚 is returned.
    doubleClickTile(u"101"_s);
    ASSERT_TRUE(CashProForm->isVisible());
    ASSERT_EQ(CashProForm->ReceiveID(), bill);
    ASSERT_EQ(lines.RecordCount(), 2);
    clickLine(u"0001"_s);
    menu(u"pmiAddClock"_s);
    ASSERT_EQ(lines.RecordCount(), 3);
    EXPECT_EQ(lines.FieldByName(u"F_ISADDCLOCK"_s)->AsInteger(), 1);
    EXPECT_EQ(lines.FieldByName(u"F_WORKERDEDUCT"_s)->AsString(), u"1001足疗技师100%"_s);
    clickLine(u"0001"_s, TLine::AddedClock);
    menu(u"pmiFinish"_s);
    EXPECT_FALSE(lines.FieldByName(u"F_ENDDATETIME"_s)->IsNull());
    clickLine(u"0005"_s);
    menu(u"pmiBack"_s);
    ASSERT_EQ(lines.RecordCount(), 4);
    EXPECT_EQ(lines.FieldByName(u"F_AMOUNT"_s)->AsCurrency(), Currency(-1));
    CashProForm->findChild<QPushButton*>(u"btnSave"_s)->click();
    EXPECT_FALSE(CashProForm->isVisible()) << boxes.lastText().toStdString();
    EXPECT_EQ(column(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = ?"_s, {bill}),
              QStringList{u"4"_s});
    EXPECT_EQ(column(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = ? AND "
                     u"F_ISADDCLOCK = 1 AND F_ENDDATETIME IS NOT NULL"_s,
                     {bill}),
              QStringList{u"1"_s});
    EXPECT_EQ(column(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = ? AND "
                     u"F_BACKCONSUMEID IS NOT NULL"_s,
                     {bill}),
              QStringList{u"1"_s});

    // Checking out from the reopened bill hands it to the checkout window.
    reload();
    doubleClickTile(u"101"_s);
    ASSERT_EQ(CashProForm->ReceiveID(), bill);
    CashProForm->findChild<QPushButton*>(u"btnCheckOut"_s)->click();
    ASSERT_EQ(checkout.Requests.size(), 1);
    EXPECT_EQ(checkout.Requests[0].Road, TCheckoutRequest::TRoad::Pro);
    EXPECT_EQ(checkout.Requests[0].Type, 0);
    EXPECT_EQ(checkout.Requests[0].ID, u"'"_s + bill + u"'"_s);
}

TEST_F(OrderEntryRoadTest, TheBoardsReceptionEditMovesTheOnlyBillAndBothTilesFollow)
{
    openBoard();
    doubleClickTile(u"101"_s);
    ASSERT_TRUE(CashProForm);
    technicians = {u"1001"_s};
    typeItem(u"0001"_s);
    CashProForm->findChild<QPushButton*>(u"btnSave"_s)->click();
    const QString bill = CashProForm->ReceiveID();
    ASSERT_TRUE(oerWait([this] {
        reload();
        return tileState(u"101"_s) != u"空闲"_s;
    }));
    const auto runner = TCashProForm::ReceiveInfoRunner();
    const auto restore = qScopeGuard([runner] { TCashProForm::ReceiveInfoRunner() = runner; });
    TCashProForm::ReceiveInfoRunner() = [](TInputReceiveProForm& d) {
        TReceiveInput in = d.Input();
        in.RoomID = u"0010002"_s;
        return d.Confirm(in) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    board->TileList()->setCurrentIndex(tile(u"101"_s));
    board->TileActions().pmmiModifyReceiveClick();
    EXPECT_FALSE(CashProForm->isVisible());
    EXPECT_EQ(column(u"SELECT F_ROOMID FROM T_RECEIVE WHERE F_ID = ?"_s, {bill}),
              QStringList{u"0010002"_s});
    // The room the guests left waits for its cleaning, as after a checkout.
    ASSERT_TRUE(oerWait([this] {
        reload();
        return tileState(u"101"_s) == u"已结账"_s && tileState(u"102"_s) != u"空闲"_s;
    })) << tileState(u"101"_s).toStdString()
        << " " << tileState(u"102"_s).toStdString();
}

// The walk a cashier takes most, on a station that has no board settings yet: a free room's
// bill gets one item and a hand tag chosen in the reception data, and is saved. The room then
// holds an open bill with an item not ended: the board shows it in use and counts it so, and
// the count stays when the cashier hides the rooms in use.
TEST_F(OrderEntryRoadTest, ARoomWhoseBillIsSavedShowsInUseOnAFreshStationsBoard)
{
    openBoard(false);
    auto* inUse = board->findChild<QToolButton*>(u"dtsUsing"_s);
    doubleClickTile(u"101"_s);
    ASSERT_TRUE(CashProForm);
    technicians = {u"1001"_s};
    typeItem(u"0001"_s);
    const QStringList tags =
        column(u"SELECT F_ID FROM T_HANDBRAND WHERE F_SHOPID = '001' AND F_SHOWID = '001'"_s);
    ASSERT_EQ(tags.size(), 1);
    const auto runner = TCashProForm::ReceiveInfoRunner();
    const auto restore = qScopeGuard([runner] { TCashProForm::ReceiveInfoRunner() = runner; });
    TCashProForm::ReceiveInfoRunner() = [&tags](TInputReceiveProForm& d) {
        TReceiveInput in = d.Input();
        in.HandBrandID = tags.first();
        return d.Confirm(in) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    CashProForm->findChild<QPushButton*>(u"btnModify"_s)->click();
    CashProForm->findChild<QPushButton*>(u"btnSave"_s)->click();
    ASSERT_FALSE(CashProForm->isVisible()) << boxes.lastText().toStdString();
    const QString bill = CashProForm->ReceiveID();
    EXPECT_EQ(column(u"SELECT F_ROOMID FROM T_RECEIVE WHERE F_ID = ?"_s, {bill}),
              QStringList{u"0010001"_s});
    EXPECT_EQ(column(u"SELECT F_HANDBRANDID FROM T_RECEIVE WHERE F_ID = ?"_s, {bill}), tags);
    // The stored state follows the bill too, for whatever reads the room table.
    EXPECT_EQ(column(u"SELECT F_STATE FROM T_ROOM WHERE F_ID = '0010001'"_s), QStringList{u"使用中"_s});
    ASSERT_TRUE(oerWait([this] {
        reload();
        return tileState(u"101"_s) == u"使用中"_s;
    })) << tileState(u"101"_s).toStdString();
    EXPECT_EQ(inUse->text(), u"使用中(1)"_s);
    EXPECT_EQ(board->findChild<QToolButton*>(u"dtsEmpty"_s)->text(), u"空闲(14)"_s);
    inUse->setChecked(false);
    EXPECT_EQ(tile(u"101"_s), -1);
    EXPECT_EQ(inUse->text(), u"使用中(1)"_s);
}

} // namespace
