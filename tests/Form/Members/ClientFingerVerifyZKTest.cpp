/*
 * Drives the fingerprint window without hardware: a fake engine is fed template strings by hand,
 * and each test looks at what the window reports back. The fixture plugs the fake, a template list
 * and a password lookup into global hooks, and the form picks them up from there. UpdateMem fills
 * the cache and WaitForMem must return before identification can be relied on. From then on, a
 * capture on the fake reaches either the background callback or the running one-member check.
 * Because the hooks are global, they have to be put back after each test.
 */
#include "ClientFingerVerifyZKFrm.h"

#include "FingerPrint.h"
#include "ParameterRecord.h"

#include "Exception.h"

#include <QLabel>
#include <QThread>

#include <atomic>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace client_finger_verify_zk_test {

// The identification window over the fake engine; members A1 (two fingers) and B2 (one).
class ClientFingerVerifyZKTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The parameter record is a global shared with other tests, so it is kept here and put
        // back in TearDown.
        saved = gShopWorkerQueueParameter;
        gShopWorkerQueueParameter.IsUseClientFingerPrints = true;
        fingerPrintDevices().identifier = [this]() -> std::unique_ptr<IFingerPrintIdentifier> {
            auto made = std::make_unique<FakeFingerPrintIdentifier>();
            made->loads = loads;
            engine = made.get();
            return made;
        };
        // An empty ID asks for the whole list, as the cache needs; a given ID gets that member's
        // templates, so "A1" yields fa1 and fa2, and an unknown ID such as "C3" yields an empty
        // list.
        TClientFingerVerifyZKForm::Sources().templates = [](const QString& aID) {
            QList<std::pair<QString, QString>> all{
                {u"A1"_s, u"fa1"_s}, {u"A1"_s, u"fa2"_s}, {u"B2"_s, u"fb1"_s}};
            if (aID.isEmpty())
                return all;
            QList<std::pair<QString, QString>> own;
            for (const auto& t : all)
                if (t.first == aID)
                    own << t;
            return own;
        };
        TClientFingerVerifyZKForm::Sources().password = [](const QString& aID) -> QString {
            return u"sealed-"_s + aID;
        };
    }
    void TearDown() override
    {
        // Tests replace the runner and the sources with lambdas that hold references to their own
        // locals, so both must be dropped before another test calls them.
        TClientFingerVerifyZKForm::Runner() = [](TClientFingerVerifyZKForm& f) { return f.exec(); };
        TClientFingerVerifyZKForm::Sources() = {};
        fingerPrintDevices().identifier = {};
        gShopWorkerQueueParameter = saved;
    }

    // Copied into the fake when the factory runs, so a change affects the next engine made and not
    // one that already exists.
    bool loads = true;
    // Not owned: points at the engine made last and is valid while the form holding it keeps it.
    FakeFingerPrintIdentifier* engine = nullptr;
    TShopWorkerQueueParameter saved;
};

} // namespace client_finger_verify_zk_test

using client_finger_verify_zk_test::ClientFingerVerifyZKTest;

// Background 1:N against the cache, then a 1:1 check of one member that matches, one that is
// cancelled and one of a member without fingers; the background goes on after the check.
TEST_F(ClientFingerVerifyZKTest, IdentifiesMembersInTheBackgroundAndChecksOneByOne)
{
    TClientFingerVerifyZKForm form;
    EXPECT_EQ(TClientFingerVerifyZKForm::Instance(), &form);
    ASSERT_TRUE(form.EngineReady());
    EXPECT_EQ(form.FpcHandle, 0);
    form.UpdateMem();
    ASSERT_TRUE(form.WaitForMem(5000));
    EXPECT_NE(form.FpcHandle, 0);
    QStringList found;
    form.FindClientBackGround([&](bool ok, const TFingerReturn& r) {
        if (ok)
            found << r.rtnClientID;
    });
    // fb1 gives B2, the unknown finger adds nothing, and fa2 gives A1 through that member's second
    // template.
    engine->capture(u"fb1"_s);
    engine->capture(u"unknown"_s);
    engine->capture(u"fa2"_s);
    EXPECT_EQ(found, (QStringList{u"B2"_s, u"A1"_s}));

    TFingerReturn answer;
    bool succeeded = false, cancelled = false;
    const auto callback = [&](bool ok, const TFingerReturn& r) {
        succeeded = ok;
        answer = r;
    };
    // Takes the place of the modal loop: the fingers are pressed while the check is open, and
    // result() then hands back what the matching press has set on the form.
    TClientFingerVerifyZKForm::Runner() = [&](TClientFingerVerifyZKForm& f) {
        engine->capture(u"fb1"_s); // another member's finger: no match
        engine->capture(u"fa1"_s);
        return f.result();
    };
    form.VerifyClient(callback, u"A1"_s, [&](bool) { cancelled = true; });
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(answer.rtnPwd, u"sealed-A1"_s);
    EXPECT_FALSE(cancelled);
    // The last entry before this press was A1, so B2 at the end proves that a new background hit
    // arrived.
    engine->capture(u"fb1"_s);
    EXPECT_EQ(found.last(), u"B2"_s) << "the background identification goes on";

    TClientFingerVerifyZKForm::Runner() = [](TClientFingerVerifyZKForm&) {
        return int(QDialog::Rejected);
    };
    // Still true from the A1 check; without the reset the expectation below would fail on the old
    // value.
    succeeded = false;
    form.VerifyClient(callback, u"B2"_s, [&](bool) { cancelled = true; });
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(succeeded);

    form.VerifyClient(callback, u"C3"_s, {});
    EXPECT_FALSE(succeeded);
    EXPECT_TRUE(answer.rtnIfNoFP);
    form.EndFingerVerify();
    EXPECT_FALSE(engine->Running());
}

// Without an engine, or with members' fingers switched off, nothing is identified.
TEST_F(ClientFingerVerifyZKTest, WithoutAnEngineTheCheckSaysTheEngineIsNotReady)
{
    // Must be set before the form is constructed, since the engine is already loaded by the time
    // the constructor returns.
    loads = false;
    TClientFingerVerifyZKForm form;
    EXPECT_FALSE(form.EngineReady());
    // A rebuild without an engine must still come to an end, so that a waiting caller is not held
    // up.
    form.UpdateMem();
    ASSERT_TRUE(form.WaitForMem(5000));
    bool called = false;
    form.FindClientBackGround([&](bool, const TFingerReturn&) { called = true; });
    TFingerReturn answer;
    form.VerifyClient(
        [&](bool ok, const TFingerReturn& r) {
            answer = r;
            EXPECT_FALSE(ok);
        },
        u"A1"_s, {});
    EXPECT_FALSE(answer.rtnEngineValid);
    EXPECT_FALSE(called);

    // The engine now loads, so the refusal below comes from the switched-off parameter alone.
    loads = true;
    ASSERT_TRUE(form.LoadFingerEngine());
    gShopWorkerQueueParameter.IsUseClientFingerPrints = false;
    answer = {};
    form.VerifyClient([&](bool, const TFingerReturn& r) { answer = r; }, u"A1"_s, {});
    EXPECT_FALSE(answer.rtnEngineValid);
    EXPECT_EQ(GetFingerChineseName(7), u"右手中指"_s);
}

// The rebuild reads the templates off the interface thread: meanwhile the old cache goes on
// identifying and the window says it is busy; the new cache takes over when it is in, and a
// read that fails keeps the old one.
TEST_F(ClientFingerVerifyZKTest, TheCacheIsRebuiltInTheBackgroundWhileTheOldOneIdentifies)
{
    TClientFingerVerifyZKForm form;
    form.UpdateMem();
    ASSERT_TRUE(form.WaitForMem(5000));
    const int first = form.FpcHandle;
    QStringList found;
    form.FindClientBackGround([&](bool ok, const TFingerReturn& r) {
        if (ok)
            found << r.rtnClientID;
    });

    // Both flags are shared with the thread that reads the templates, hence atomic. The second
    // starts as true so that the test fails if the read never runs.
    std::atomic<bool> release = false;
    std::atomic<bool> readOnUiThread = true;
    QThread* ui = QThread::currentThread();
    TClientFingerVerifyZKForm::Sources().templates = [&](const QString&) {
        readOnUiThread = QThread::currentThread() == ui;
        // Holds the rebuild open until the test lets go, which makes the busy state below certain
        // instead of a matter of timing.
        while (!release)
            QThread::msleep(5);
        return QList<std::pair<QString, QString>>{{u"C3"_s, u"fc1"_s}};
    };
    form.UpdateMem();
    EXPECT_TRUE(form.MemUpdating());
    EXPECT_EQ(form.lblInfo->text(), u"正在更新指纹库..."_s);
    engine->capture(u"fb1"_s);
    EXPECT_EQ(found, QStringList{u"B2"_s}) << "the old cache identifies meanwhile";
    release = true;
    ASSERT_TRUE(form.WaitForMem(5000));
    EXPECT_FALSE(readOnUiThread);
    EXPECT_NE(form.FpcHandle, first);
    EXPECT_EQ(form.lblInfo->text(), u"指纹库已更新, 共 1 枚指纹"_s);
    engine->capture(u"fc1"_s);
    // The new cache holds C3 alone, so fb1 is no longer recognised and the list grows from B2 to
    // B2, C3 and no further.
    engine->capture(u"fb1"_s);
    EXPECT_EQ(found, (QStringList{u"B2"_s, u"C3"_s}));

    TClientFingerVerifyZKForm::Sources().templates =
        [](const QString&) -> QList<std::pair<QString, QString>> {
        throw Exception(u"服务器不可用"_s);
    };
    // An unchanged handle after the failed read shows that the cache with C3 was neither replaced
    // nor released.
    const int second = form.FpcHandle;
    form.UpdateMem();
    ASSERT_TRUE(form.WaitForMem(5000));
    EXPECT_EQ(form.FpcHandle, second);
    EXPECT_TRUE(form.lblInfo->text().startsWith(u"指纹库更新失败"_s))
        << form.lblInfo->text().toStdString();
    engine->capture(u"fc1"_s);
    EXPECT_EQ(found.last(), u"C3"_s);
}

// The enrolment: the confirmed fingers come back by finger; no reader says so.
TEST_F(ClientFingerVerifyZKTest, EnrolmentHandsBackTheFingersByNumber)
{
    // The fixture sets up an identifier but no enroller, so this call has no reader to work with.
    EXPECT_THROW(CreateFingerPrintEnroller()->Execute(true), std::exception);
    fingerPrintDevices().enroller = [] {
        auto e = std::make_unique<FakeFingerPrintEnroller>();
        e->fingerPrints = {{5, u"t5"_s}, {6, u"t6"_s}};
        return std::unique_ptr<IFingerPrintEnroller>(std::move(e));
    };
    auto enroller = CreateFingerPrintEnroller();
    QList<int> enrolled;
    QStringList names;
    // Both handlers must be in place before Execute, which calls them before it returns: this one
    // once per finger, here 5 and then 6, the other with the whole list.
    enroller->OnFingerEnroll = [&](int aFinger, const QString&) {
        names << GetFingerChineseName(aFinger);
    };
    enroller->AfterExecute = [&](const QMap<int, QString>&, const QList<int>& aEnrolled, bool) {
        enrolled = aEnrolled;
    };
    EXPECT_TRUE(enroller->Execute(false));
    EXPECT_EQ(enrolled, (QList<int>{5, 6}));
    EXPECT_EQ(names, (QStringList{u"右手拇指"_s, u"右手食指"_s}));
    // TearDown resets the identifier factory but not this one, so the test clears it and releases
    // the shared reader itself.
    fingerPrintDevices().enroller = {};
    ReleaseSharedFingerPrintReader();
}
