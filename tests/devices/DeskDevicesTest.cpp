/*
 * Tests the desk devices reached through global accessors: card reader, visual-card printer,
 * service photo, fingerprint engine and still camera. Tests install fakes through setters or
 * factory hooks and keep their own pointer to steer and inspect them. What is installed outlives
 * the test body, so each hook is emptied before the locals it refers to are gone. Without a
 * device, reads answer false and commands do nothing.
 */
#include "Camera.h"
#include "FingerPrint.h"
#include "ICCard.h"
#include "MemberFinger.h"
#include "MessageBox.h"
#include "ServicePhoto.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(DeskDevicesTest, WithoutDevicesCardReadsFailTheCameraAndEjectAreIgnored)
{
    // The stale text shows that a failed read empties its output.
    QString text = u"stale"_s;
    EXPECT_FALSE(ICCardReader().ReadAsciiData(text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(ICCardReader().ReadEncryptAsciiData(text, u"k"_s));
    EXPECT_FALSE(ICCardReader().WriteEncryptAsciiData(u"d"_s, u"k"_s));
    EjectVisualCard();
    ServicePhoto().SendTakeOne();
    ServicePhoto().SendSetKeyID(u"-1"_s, u"结账"_s);
    ServicePhoto().SendEndNew(1);
}

TEST(DeskDevicesTest, InstalledFakesAnswerAndRemovingThemPutsNoDeviceBack)
{
    auto reader = std::make_shared<FakeICCardReader>();
    auto printer = std::make_shared<FakeVisualCardPrinter>();
    auto camera = std::make_shared<FakeServicePhoto>();
    SetICCardReader(reader);
    SetVisualCardPrinter(printer);
    SetServicePhoto(camera);

    ASSERT_TRUE(ICCardReader().WriteEncryptAsciiData(u"M001"_s, u"key1"_s));
    QString text;
    // The fake keeps the key given at writing, so the same data opens with key1 only.
    EXPECT_FALSE(ICCardReader().ReadEncryptAsciiData(text, u"other"_s)); // wrong key
    EXPECT_TRUE(ICCardReader().ReadEncryptAsciiData(text, u"key1"_s));
    EXPECT_EQ(text, u"M001"_s);
    reader->present = false;
    EXPECT_FALSE(ICCardReader().ReadAsciiData(text));
    EjectVisualCard();
    EXPECT_EQ(printer->ejects, 1);
    ServicePhoto().SendSetKeyID(u"R1"_s, u"结账"_s);
    ServicePhoto().SendEndNew(0);
    EXPECT_EQ(camera->calls, (QStringList{u"key:R1:结账"_s, u"end:0"_s}));

    SetICCardReader(nullptr);
    SetVisualCardPrinter(nullptr);
    SetServicePhoto(nullptr);
    EXPECT_FALSE(ICCardReader().ReadAsciiData(text));
    EjectVisualCard();
    // The test still owns the old printer, so an unchanged count shows that the second eject no
    // longer reached it.
    EXPECT_EQ(printer->ejects, 1);
}

TEST(DeskDevicesTest, MemberFingerFinderNamesTheMemberOfARecognisedFingerOnly)
{
    // Points into an identifier that the finder owns, so it may be used only while that finder
    // keeps it.
    FakeFingerPrintIdentifier* engine = nullptr;
    bool loads = true;
    // Captures loads and engine by reference: changing loads later affects the next engine made,
    // and the factory must be removed before these locals end.
    fingerPrintDevices().identifier = [&]() -> std::unique_ptr<IFingerPrintIdentifier> {
        auto made = std::make_unique<FakeFingerPrintIdentifier>();
        made->loads = loads;
        engine = made.get();
        return made;
    };
    QList<TMemberFingerFinder::Template> templates{{u"M1"_s, u"tplA"_s}, {u"M2"_s, u"tplB"_s}};
    // Also holds a reference, so clearing templates below is seen by the next search without
    // setting the source again.
    TMemberFingerFinder::SetTemplateSource([&] { return templates; });

    QStringList found;
    {
        TMemberFingerFinder finder;
        ASSERT_TRUE(finder.FindClientBackGround([&](const QString& id) { found << id; }));
        EXPECT_TRUE(finder.Running());
        // tplB belongs to M2, so the callback gets M2; the unknown capture after it must not call
        // back at all.
        engine->capture(u"tplB"_s);
        engine->capture(u"unknown"_s);
        EXPECT_EQ(found, QStringList{u"M2"_s});
        finder.EndFingerVerify();
        EXPECT_FALSE(finder.Running());
    }

    // No engine, or no templates: nothing starts.
    TMemberFingerFinder finder;
    loads = false;
    EXPECT_FALSE(finder.FindClientBackGround([](const QString&) {}));
    loads = true;
    templates.clear();
    EXPECT_FALSE(finder.FindClientBackGround([](const QString&) {}));
    // Both hooks are emptied before the locals they capture go; the last search shows that a
    // finder without them simply refuses.
    TMemberFingerFinder::SetTemplateSource({});
    fingerPrintDevices().identifier = {};
    EXPECT_FALSE(finder.FindClientBackGround([](const QString&) {}));
}

// The photo window without a camera says so and answers Cancel; the fake camera saves a
// still.
TEST(DeskDevicesTest, ThePhotoWindowSavesAStillOnlyWithACamera)
{
    QTemporaryDir dir;
    TVideoForm video;
    video.PhotoPath = dir.filePath(u"A0001.png"_s);
    // Runs only where the machine has no camera, and has to come before the fake is installed.
    if (!HasStationCamera()) {
        RecordingMessageBox boxes;
        EXPECT_EQ(video.ShowModal(), 2);
        EXPECT_EQ(boxes.lastText(), kNoCamera);
        EXPECT_FALSE(QFile::exists(video.PhotoPath));
    }
    auto camera = std::make_shared<FakeStillCamera>();
    SetStillCamera(camera);
    {
        // A camera that is not there is said so before any window opens.
        RecordingMessageBox boxes;
        int windows = 0;
        // Replaces the window by a counter that answers OK and saves nothing. It refers to the
        // local windows, so it is emptied before this block ends.
        TVideoForm::Window() = [&](const QString&) { return ++windows > 0; };
        camera->present = false;
        EXPECT_EQ(video.ShowModal(), 2);
        EXPECT_EQ(boxes.lastText(), kNoCamera);
        EXPECT_EQ(windows, 0);
        EXPECT_EQ(camera->taken, 0);
        camera->present = true;
        // A window that answers OK without leaving a file is no photo.
        EXPECT_EQ(video.ShowModal(), 2);
        EXPECT_EQ(windows, 1);
        TVideoForm::Window() = {};
    }
    // With the window hook empty, the fake's still is saved to PhotoPath and the answer is 1.
    EXPECT_EQ(video.ShowModal(), 1);
    EXPECT_FALSE(QImage(video.PhotoPath).isNull());
    // A failed still answers 2 even though an earlier one was saved under the same path.
    camera->fails = true;
    EXPECT_EQ(video.ShowModal(), 2);
    SetStillCamera(nullptr);
}

// Where the machine has a camera, the station finds it through Qt Multimedia.
TEST(DeskDevicesTest, AMachineWithAVideoDeviceHasAStationCamera)
{
    // Skipped rather than failed, since the result depends on the machine's hardware.
    if (!QFile::exists(u"/dev/video0"_s))
        GTEST_SKIP() << "no /dev/video0 on this machine";
    EXPECT_TRUE(HasStationCamera());
}
