#include "Kiv.Checkout.AfterCommit.h"

#include <gtest/gtest.h>

#include <mutex>

using namespace Qt::StringLiterals;

// Both checkouts run their steps on the one road: each road's steps once per checkout id,
// the other road's never.
TEST(CheckoutAfterCommitTest, EachRoadRunsItsOwnStepsOncePerCheckoutID)
{
    TCheckoutAfterCommit::ForgetRuns();
    std::mutex mutex;
    QStringList ran;
    const auto step = [&](const QString& aName) {
        return [&, aName](const TCommittedCheckout& c) {
            std::lock_guard lock(mutex);
            ran << aName + u':' + c.CheckoutID;
        };
    };
    TCheckoutAfterCommit::Install(u"test classic"_s, step(u"classic"_s));
    TCheckoutAfterCommit::Install(u"test pro"_s, step(u"pro"_s),
                                  TCheckoutAfterCommit::Thread::Background, TCheckoutRoad::Pro);
    TCommittedCheckout classic;
    classic.CheckoutID = u"C1"_s;
    TCommittedCheckout pro;
    pro.Road = TCheckoutRoad::Pro;
    pro.CheckoutID = u"C1"_s;

    const struct
    {
        const TCommittedCheckout* checkout;
        bool runs;
    } cases[] = {{&classic, true}, {&classic, false}, {&pro, true}, {&pro, false}};
    for (const auto& c : cases)
        EXPECT_EQ(TCheckoutAfterCommit::Run(*c.checkout), c.runs);
    ASSERT_TRUE(TCheckoutAfterCommit::WaitForDone(10000));
    EXPECT_EQ(ran, (QStringList{u"classic:C1"_s, u"pro:C1"_s}));

    // Forgetting one road lets its id run again, the other's stays done.
    TCheckoutAfterCommit::ForgetRuns(TCheckoutRoad::Pro);
    EXPECT_TRUE(TCheckoutAfterCommit::Run(pro));
    EXPECT_FALSE(TCheckoutAfterCommit::Run(classic));
    ASSERT_TRUE(TCheckoutAfterCommit::WaitForDone(10000));
    EXPECT_EQ(ran.count(u"pro:C1"_s), 2);

    TCheckoutAfterCommit::Remove(u"test classic"_s);
    TCheckoutAfterCommit::Remove(u"test pro"_s);
    TCheckoutAfterCommit::ForgetRuns();
}
