/*
 * Checks the gateways through which one part of the program reaches windows of another without
 * knowing their classes. A test creates a recording double, calls the static gateway functions and
 * compares what the double wrote down. What is installed is shared by the whole process, so the
 * doubles work by scope: the newest living one answers, and its end brings back what was there
 * before. Keep them as locals, or one test changes the result of the next.
 */
#include "CheckoutGateway.h"
#include "MemberGateway.h"
#include "OrderEntryGateway.h"
#include "ReceiveBrowserGateway.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(OrderEntryGatewayTest, AnswersTheInstalledWindowAndNothingWithoutOne)
{
    // Installing an empty value first makes the null answer independent of whatever ran earlier.
    TOrderEntryGateway::Install({});
    EXPECT_EQ(TOrderEntryGateway::Window(), nullptr);
    {
        TRecordingOrderEntry entry;
        IOrderEntryWindow* w = TOrderEntryGateway::Window();
        ASSERT_EQ(w, &entry);
        w->SetTile(true, u"801"_s);
        w->SetTile(false, u"A12"_s);
        EXPECT_TRUE(w->SetReceiveID(u"R1"_s));
        bool called = false;
        w->SetCallBack([&] { called = true; });
        EXPECT_TRUE(w->ModifyReceiveInfo());
        TOrderEntryGateway::Show(*w);
        EXPECT_TRUE(w->Window().isVisible());
        // The double only keeps the callback, so the test has to fire it itself before called can
        // be true.
        entry.CallBack();
        EXPECT_TRUE(called);
        // The flag of SetTile is recorded as room for true and hand for false. ModifyReceiveInfo
        // repeats the R1 given to SetReceiveID, so that call has to come first.
        EXPECT_EQ(entry.Calls,
                  (QStringList{u"SetTile:room:801"_s, u"SetTile:hand:A12"_s, u"SetReceiveID:R1"_s,
                               u"SetCallBack"_s, u"ModifyReceiveInfo:R1"_s}));
    }
    // The double puts back what was installed before it.
    EXPECT_FALSE(TOrderEntryGateway::IsInstalled());
}

TEST(ReceiveBrowserGatewayTest, ReloadsTheLastLivingBrowserOnly)
{
    // With no browser alive there is nothing to reload, and the answer is false, not an error.
    EXPECT_FALSE(TReceiveBrowserGateway::Reload());
    TRecordingReceiveBrowser first;
    {
        TRecordingReceiveBrowser second;
        EXPECT_TRUE(TReceiveBrowserGateway::Reload());
        EXPECT_EQ(second.Reloads, 1);
        EXPECT_EQ(first.Reloads, 0);
    }
    // The second browser has left its scope, so the first one hears the reload again.
    EXPECT_TRUE(TReceiveBrowserGateway::Reload());
    EXPECT_EQ(first.Reloads, 1);
}

namespace GatewaysTest {

// Has to be both a widget and the cashier interface: the gateway is handed a widget, and only one
// that also has the interface gets the call.
class TCashierWindow : public QWidget, public IClassicCashierWindow
{
public:
    void AddToCheckOut(const QString& aValue, bool aIsElectron) override
    {
        Calls << u"AddToCheckOut:"_s + aValue + (aIsElectron ? u":swiped"_s : u""_s);
    }
    bool ModifyReceiveInfo() override
    {
        Calls << u"ModifyReceiveInfo"_s;
        return true;
    }
    QStringList Calls;
};

} // namespace GatewaysTest

TEST(ClassicCashierGatewayTest, WindowCallsReachTheClassicCashierWindowOnly)
{
    // Another window is left alone.
    QWidget other;
    TClassicCashierGateway::AddToCheckOut(other, u"A1"_s, true);
    EXPECT_FALSE(TClassicCashierGateway::ModifyReceiveInfo(other));

    GatewaysTest::TCashierWindow cash;
    // An empty value is passed on too. It is recorded as "AddToCheckOut:" plus nothing plus
    // ":swiped", hence the double colon below.
    TClassicCashierGateway::AddToCheckOut(cash, QString(), true);
    TClassicCashierGateway::AddToCheckOut(cash, u"A1"_s, false);
    EXPECT_TRUE(TClassicCashierGateway::ModifyReceiveInfo(cash));
    EXPECT_EQ(cash.Calls, (QStringList{u"AddToCheckOut::swiped"_s, u"AddToCheckOut:A1"_s,
                                       u"ModifyReceiveInfo"_s}));
}

TEST(CheckoutGatewayTest, RecordingDoubleTakesEveryHandOverToEitherCheckout)
{
    TRecordingCheckoutGateway recorder;
    TCheckoutGateway::ShowCheckoutPro(u"'R1','R2'"_s, 0);
    TCheckoutGateway::ShowCheckoutProByPay(u"801"_s, 1);
    // With a number in place of a window the same name leads to the checkout recorder, which notes
    // the Classic road and the number as Type.
    TClassicCashierGateway::AddToCheckOut(0, u"A12"_s, true);
    // Fatal on purpose, because the loop below indexes three requests.
    ASSERT_EQ(recorder.Requests.size(), 3);
    const struct
    {
        TCheckoutRequest::TRoad road;
        QString id;
        int type;
        bool electron;
    } expected[] = {{TCheckoutRequest::TRoad::Pro, u"'R1','R2'"_s, 0, false},
                    {TCheckoutRequest::TRoad::Pro, u"801"_s, 1, false},
                    {TCheckoutRequest::TRoad::Classic, u"A12"_s, 0, true}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(recorder.Requests[i].Road, expected[i].road);
        EXPECT_EQ(recorder.Requests[i].ID, expected[i].id);
        EXPECT_EQ(recorder.Requests[i].Type, expected[i].type);
        EXPECT_EQ(recorder.Requests[i].IsElectron, expected[i].electron);
    }
}

TEST(MemberGatewayTest, ScopedWindowsReplaceWhatTheyGiveAndPutTheStandInsBack)
{
    const TMemberGateway& g = memberGateway();
    // These are filled before any test window is given, so callers can call them without asking
    // first.
    EXPECT_TRUE(g.Recharge && g.OnlineRecharge && g.CardChange && g.ReplaceCard && g.ScanPayCode &&
                g.ChangePassword && g.RepayCredit && g.RepayArrears);
    QStringList opened;
    {
        TMemberGateway fakes;
        fakes.Recharge = [&](QWidget*, const QString& aClientID) {
            opened << u"充值:"_s + aClientID;
        };
        TScopedMemberGateway scoped(fakes);
        memberGateway().Recharge(nullptr, u"C1"_s);
        // A window the test leaves out keeps the stand-in, which skips a class nobody
        // registered.
        memberGateway().CardChange(nullptr, u"C1"_s);
        QString client;
        EXPECT_FALSE(memberGateway().ScanPayCode(nullptr, client));
    }
    // The stand-in is back: the fake hears nothing more.
    memberGateway().Recharge(nullptr, u"C2"_s);
    EXPECT_EQ(opened, QStringList{u"充值:C1"_s});
}
