#include "ShellForms.h"

#include "DemoShopWindowTest.h"

#include "BoardWindowsGateway.h"
#include "Cash/CashFrm.h"
#include "LockFrm.h"
#include "Receive/DisconnectReceiveFrm.h"
#include "Receive/FastInvoiceFrm.h"
#include "Receive/ReceiveChangeFrm.h"
#include "WorkerQueue/WorkerQueueDetailFrm.h"
#include "WorkerQueue/WorkerQueueOnTimeLogFrm.h"

#include <QLineEdit>

#include <memory>

using namespace Qt::StringLiterals;

// The station puts the board's windows of other areas behind their kinds: each kind gives a
// window of its own class, handed what the board gives it, and a bill window on screen is
// found whoever opened it.
class BoardWindowsInstallTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        RegisterShellForms();
    }
    template <class Form>
    std::unique_ptr<Form> create(TBoardWindow aKind, const TBoardWindowPreset& aPreset)
    {
        QWidget* w = TBoardWindowsGateway::Create(aKind, nullptr, aPreset);
        auto* form = qobject_cast<Form*>(w);
        if (!form)
            delete w;
        return std::unique_ptr<Form>(form);
    }
};

TEST_F(BoardWindowsInstallTest, EachKindOpensItsWindowWithWhatTheBoardHandsIt)
{
    // Every kind the station has a window for.
    for (int k = 0; k < kBoardWindowKinds; ++k)
        EXPECT_TRUE(TBoardWindowsGateway::Has(TBoardWindow(k))) << k;

    auto transfer =
        create<TReceiveChangeForm>(TBoardWindow::ReceiveChange, {true, u"102"_s, 1, {}});
    ASSERT_TRUE(transfer);
    EXPECT_EQ(transfer->ReceiveChangeModal(), 1);
    EXPECT_EQ(transfer->HandBrandAndRoomId(), u"102"_s);

    auto split = create<TDisconnectReceiveForm>(TBoardWindow::DisconnectReceive,
                                                {false, u"00100003"_s, 1, {}});
    ASSERT_TRUE(split);
    EXPECT_EQ(split->LookupKind(), 1);
    EXPECT_EQ(split->HandBrandAndRoomId(), u"00100003"_s);

    // The fast bill gets the tile's number in the box of its kind.
    for (const bool room : {true, false}) {
        auto fast = create<TFastInvoiceForm>(TBoardWindow::FastInvoice, {room, u"105"_s, -1, {}});
        ASSERT_TRUE(fast);
        EXPECT_EQ(fast->edtRoomID->text(), room ? u"105"_s : QString());
        EXPECT_EQ(fast->edtHandBrand->text(), room ? QString() : u"105"_s);
    }

    TBoardWindowPreset worker;
    worker.WorkerNumber = u"1001"_s;
    auto detail = create<TWorkerQueueDetailForm>(TBoardWindow::WorkerQueueDetail, worker);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->WorkerID(), u"1001"_s);
    auto log = create<TWorkerQueueOnTimeForm>(TBoardWindow::WorkerQueueOnTime, worker);
    ASSERT_TRUE(log);
    EXPECT_EQ(log->SearchText(), u"1001"_s);
}

TEST_F(BoardWindowsInstallTest, ABillWindowIsFoundOnScreenOnlyWhileItShows)
{
    EXPECT_EQ(TBoardWindowsGateway::Showing(TWatchedWindow::ReceiveChange), nullptr);
    TReceiveChangeForm transfer;
    transfer.show();
    EXPECT_EQ(TBoardWindowsGateway::Showing(TWatchedWindow::ReceiveChange), &transfer);
    EXPECT_EQ(TBoardWindowsGateway::Showing(TWatchedWindow::ClassicCashier), nullptr);
    transfer.hide();
    EXPECT_EQ(TBoardWindowsGateway::Showing(TWatchedWindow::ReceiveChange), nullptr);
    // The screen lock counts from its making, shown or not.
    EXPECT_EQ(TBoardWindowsGateway::Showing(TWatchedWindow::ScreenLock), nullptr);
    {
        TLockForm lock(nullptr, dir.path());
        EXPECT_EQ(TBoardWindowsGateway::Showing(TWatchedWindow::ScreenLock), &lock);
    }
    EXPECT_EQ(TBoardWindowsGateway::Showing(TWatchedWindow::ScreenLock), nullptr);
}
