#include "BenchWindows.h"
#include "BenchServer.h"
#include "OrderEntryStation.h"

#include "CashPro/CashProFrm.h"
#include "Receive/ReceiveDeleteLogic.h"
#include "RoomState/RoomStateWithFilterFrm.h"

#include "AppInfo.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "TileList.h"
#include "WindowServices.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/FloorRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/HeadShipRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRooms = 15;
// One free room a bill, each with a technician of its own.
constexpr int kBills = 8;

bool waitFor(const std::function<bool()>& done, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    return done();
}

void pressReturn(QWidget* w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

// The station on loopback over the demo shop "001" (15 free rooms), its shared lists loaded as
// at login, and the room board open with every state shown.
struct OrderSaveShop : BenchFixture<OrderSaveShop>
{
    BenchServer bench{DemoShopOptions{}, 4, 5000};
    QTemporaryDir folder;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
    QPointer<TRoomStateWithFilterForm> board;
    QStringList technicians;

    OrderSaveShop()
    {
        modules = std::make_unique<TSharedDataModules>(folder.path());
        loadOrderEntryStation(folder.path());
        // The board opens the order entry through its gateway, as the station's start-up
        // installs it.
        TCashProForm::InstallGateway();
        // The technician entry takes the next number lined up and saves.
        TCashProForm::WorkerEntryRunner() = [this](QDialog& aForm) {
            if (!technicians.isEmpty()) {
                auto* box = aForm.findChild<QLineEdit*>(u"edtWorkerID"_s);
                box->setText(technicians.takeFirst());
                pressReturn(box);
            }
            aForm.findChild<QPushButton*>(u"bbtnOK"_s)->click();
            return aForm.result();
        };
        board = new TRoomStateWithFilterForm();
        board->resize(1366, 768);
        board->show();
        waitFor([this] { return !board->IsRunningTask() && board->TileCount() > 0; });
        for (const QString& name : {u"dtsNoConsume"_s, u"dtsUsing"_s, u"dtsEnd"_s})
            board->findChild<QToolButton*>(name)->setChecked(true);
        refreshBoard();
    }
    ~OrderSaveShop()
    {
        delete CashProForm;
        delete board.data();
        modules.reset();
    }

    // What the station does on the server's notice that the shop's rooms changed: the rooms
    // generated again and the board's read.
    void refreshBoard()
    {
        TRoomRuleClient().AsyncNotifyGenerateRoom(u"001"_s);
        board->RefreshRoomState();
        waitFor([this] { return !board->IsRunningTask(); });
    }
    // Deletes the shop's one open bill through the browser's deletion road.
    bool deleteOpenBill()
    {
        TClientDataSet receives, consumes;
        receives.SetData(TReceiveRuleClient().GetNotCheckOutPart(u"'001'"_s));
        consumes.SetData(TConsumeRuleClient().GetNotCheckOut(u"'001'"_s));
        if (receives.RecordCount() != 1)
            return false;
        receives.First();
        TReceiveDeleteContext context{receives, consumes, true, {}};
        return TReceiveDeleteLogic::SaveDeleteReceive(context, QString());
    }
    QString tileState(const QString& caption) const
    {
        for (int i = 0; i < board->TileCount(); ++i)
            if (board->TileData(i)->Caption == caption)
                return board->TileData(i)->RoomState;
        return QString();
    }
    bool openTile(const QString& caption)
    {
        for (int i = 0; i < board->TileCount(); ++i)
            if (board->TileData(i)->Caption == caption) {
                TTileList* list = board->TileList();
                list->setCurrentIndex(i);
                const QPointF centre = list->tileRect(i).center();
                QMouseEvent press(QEvent::MouseButtonPress, centre, list->viewport()->mapToGlobal(centre),
                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                QMouseEvent release(QEvent::MouseButtonRelease, centre,
                                    list->viewport()->mapToGlobal(centre), Qt::LeftButton,
                                    Qt::NoButton, Qt::NoModifier);
                QMouseEvent twice(QEvent::MouseButtonDblClick, centre,
                                  list->viewport()->mapToGlobal(centre), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(list->viewport(), &press);
                QCoreApplication::sendEvent(list->viewport(), &release);
                QCoreApplication::sendEvent(list->viewport(), &twice);
                QCoreApplication::sendEvent(list->viewport(), &release);
                return CashProForm && CashProForm->isVisible();
            }
        return false;
    }
};

// A bill's save in order entry, from the press of "保存" to the room board showing the room in
// use: the bill's one call over loopback, the window closing, the station's board read and the
// tiles filled again. The wait for the server's change notice (the board's poll) is not in it:
// the board is told at once, as the notice would. Each bill is deleted after its figure, so
// every repetition starts on free rooms.
void BM_OrderEntrySaveToBoard(benchmark::State& state)
{
    OrderSaveShop& shop = OrderSaveShop::get();
    int bill = 0;
    for (auto _ : state) {
        ++bill;
        const QString room = QString::number(100 + bill);
        const QString seen = shop.tileState(room);
        if (seen != u"空闲"_s || !shop.openTile(room)) {
            state.SkipWithError(("room " + room.toStdString() + " (" + seen.toStdString() +
                                 ") is not free or did not open: " +
                                 shop.boxes.lastText().toStdString())
                                    .c_str());
            return;
        }
        shop.technicians = {QString::number(1000 + bill)};
        auto* box = CashProForm->findChild<QLineEdit*>(u"edtGoodsNo"_s);
        box->setText(u"0001"_s);
        pressReturn(box);
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        CashProForm->findChild<QPushButton*>(u"btnSave"_s)->click();
        const bool shown = waitFor([&] {
            shop.refreshBoard();
            return shop.tileState(room) == u"使用中"_s;
        });
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (!shown) {
            state.SkipWithError(("the board did not show the bill: " + shop.boxes.lastText().toStdString()).c_str());
            return;
        }
        // Not timed: the bill goes as the open-bill browser deletes one, so that the room and
        // the technician are free for the next repetition.
        if (!shop.deleteOpenBill() || !waitFor([&] {
                shop.refreshBoard();
                return shop.tileState(room) == u"空闲"_s;
            })) {
            state.SkipWithError(("the bill was not deleted: " + shop.boxes.lastText().toStdString()).c_str());
            return;
        }
    }
}
BENCHMARK(BM_OrderEntrySaveToBoard)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kBills);

static_assert(kBills < kRooms);

} // namespace

int main(int argc, char** argv)
{
    // The windows and the server go while Qt is still there.
    return runWindowBenchmarks(argc, argv, [] {
        OrderSaveShop::instance().reset();
    });
}
