#include "ClientFingerPrintsFrm.h"
#include "ClientFingerVerifyZKFrm.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "FingerPrint.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/SharedDataModules.h"
#include "proxies/FingerPlateRuleClient.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace client_finger_prints_frm_test {

// Shop 001 on loopback; members "F1" (no fingers yet) and "F2" whose left thumb is "TPL-F2".
// The station's engine is the fake of the Device the test writes.
class ClientFingerPrintsFrmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        for (const QString& id : {u"F1"_s, u"F2"_s})
            store().exec(u"INSERT INTO T_CLIENT (F_ID, F_NAME, F_STATE, F_SHOPID) VALUES (?, ?, "
                         u"'正常', '001')"_s,
                         {id, QString(u"指纹"_s + id)});
        store().exec(u"INSERT INTO T_CLIENT_FINGERPRINTS (F_ID, F_CLIENTID, F_FINGER, "
                     u"F_FINGERPRINT) VALUES ('001-0000901', 'F2', '左手拇指', 'TPL-F2')"_s);
        fingerPrintDevices().identifier = [this]() -> std::unique_ptr<IFingerPrintIdentifier> {
            auto made = std::make_unique<FakeFingerPrintIdentifier>();
            identifier = made.get();
            return made;
        };
        fingerPrintDevices().pressEnroller =
            [this]() -> std::unique_ptr<IFingerPrintPressEnroller> {
            auto made = std::make_unique<FakeFingerPrintPressEnroller>();
            presses = made.get();
            return made;
        };
        fingerPrintDevices().reader = [this]() -> std::unique_ptr<IFingerPrintReader> {
            auto made = std::make_unique<FakeFingerPrintReader>();
            reader = made.get();
            return made;
        };
        fingerPrintDevices().enroller = [this]() -> std::unique_ptr<IFingerPrintEnroller> {
            auto made = std::make_unique<FakeFingerPrintEnroller>();
            enroller = made.get();
            return made;
        };
        TClientFingerVerifyZKForm::Sources().templates = [this](const QString& aID) {
            QList<std::pair<QString, QString>> all;
            QSqlQuery q = store().exec(
                u"SELECT F_CLIENTID, F_FINGERPRINT FROM T_CLIENT_FINGERPRINTS ORDER BY F_ID"_s);
            while (q.next())
                if (aID.isEmpty() || q.value(0).toString() == aID)
                    all << std::pair{q.value(0).toString(), q.value(1).toString()};
            return all;
        };
    }
    void TearDown() override
    {
        TClientFingerVerifyZKForm::Sources() = {};
        fingerPrintDevices() = {};
        ReleaseSharedFingerPrintReader();
        windowServices().programFolder = {};
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    void device(int aDevice)
    {
        TIniFile(dir.path() + u"/System.ini"_s)
            .WriteString(u"FingerPrints"_s, u"Device"_s, QString::number(aDevice));
    }
    QString fingers(const QString& aMember)
    {
        QSqlQuery q =
            store().exec(u"SELECT F_FINGER || ':' || F_FINGERPRINT FROM "
                         u"T_CLIENT_FINGERPRINTS WHERE F_CLIENTID = ? ORDER BY F_FINGER"_s,
                         {aMember});
        QStringList all;
        while (q.next())
            all << q.value(0).toString();
        return all.join(u' ');
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    FakeFingerPrintIdentifier* identifier = nullptr;
    FakeFingerPrintPressEnroller* presses = nullptr;
    FakeFingerPrintReader* reader = nullptr;
    FakeFingerPrintEnroller* enroller = nullptr;
};

// The engine's enrolment: three presses store the finger; the same finger again is refused
// at the start; another member's finger is refused while the counter's cache is loaded, and
// on the server whatever the station knows; a member without fingers says so.
TEST_F(ClientFingerPrintsFrmTest, TheEngineEnrolsOneFingerPerMemberAndRefusesAnothersFinger)
{
    device(1);
    TClientFingerVerifyZKForm counter;
    counter.UpdateMem();
    ASSERT_TRUE(counter.WaitForMem(5000));
    ASSERT_NE(counter.FpcHandle, 0);
    TClientFingerPrintsForm w;
    ASSERT_TRUE(w.DeviceAvailable());
    ASSERT_TRUE(presses && identifier);
    w.SetClientID(u"F1"_s);
    EXPECT_EQ(w.lblStatus->text(), u"会员未录入指纹"_s);
    RecordingMessageBox boxes;
    w.cbFinger->setCurrentText(u"右手食指"_s);
    w.NewFingerClick();
    EXPECT_TRUE(w.mmoLog->toPlainText().contains(u"准备就绪, 开始注册指纹, 请按手指三次!"_s));
    presses->press(80, QString());
    presses->press(30, QString());
    presses->press(90, u"TPL-F1"_s);
    const QString log = w.mmoLog->toPlainText();
    EXPECT_TRUE(log.contains(u"注册状态: 请再次按手指 2 次! 指纹质量 不错, 质量=80"_s))
        << log.toStdString();
    EXPECT_TRUE(log.contains(u"注册状态: 请再次按手指 1 次! 指纹质量 不是很好, 质量=30"_s));
    EXPECT_TRUE(log.contains(u"注册状态: 指纹输入完成!"_s));
    EXPECT_EQ(fingers(u"F1"_s), u"右手食指:TPL-F1"_s);
    EXPECT_EQ(w.lblStatus->text(), u"会员已录入指纹:[右手食指]"_s);
    // The identification of the window's own cache.
    identifier->capture(u"TPL-F1"_s);
    EXPECT_TRUE(w.mmoLog->toPlainText().contains(u"  您好!  指纹F1"_s));

    // The same finger again.
    w.NewFingerClick();
    EXPECT_EQ(boxes.lastText(), u"已存在指纹[右手食指]"_s);
    EXPECT_FALSE(presses->Enrolling());
    // F2's finger on F1's card: the counter's cache knows it.
    w.cbFinger->setCurrentText(u"左手中指"_s);
    w.NewFingerClick();
    for (int i = 0; i < 3; ++i)
        presses->press(80, u"TPL-F2"_s);
    EXPECT_TRUE(w.mmoLog->toPlainText().contains(u"已存在的指纹, 一颗指纹只能对应一个卡号!"_s));
    EXPECT_EQ(fingers(u"F1"_s), u"右手食指:TPL-F1"_s);
}

// The reader's enrolment dialog: a finger the member has asks before it is overwritten, No
// keeps the old one; the server refuses another member's finger whatever the station knows.
TEST_F(ClientFingerPrintsFrmTest, TheReadersEnrolmentAsksBeforeOverwritingAndTheServerGuards)
{
    device(0);
    TClientFingerPrintsForm w;
    ASSERT_TRUE(w.DeviceAvailable());
    ASSERT_TRUE(enroller && reader);
    w.SetClientID(u"F2"_s);
    EXPECT_EQ(w.lblStatus->text(), u"会员已录入指纹:[左手拇指]"_s);
    // Finger 4 is the left thumb, 5 the right one.
    enroller->fingerPrints = {{4, u"TPL-NEW"_s}, {5, u"TPL-R"_s}};
    RecordingMessageBox boxes;
    boxes.answerNext(IDNO);
    w.NewFingerClick();
    ASSERT_FALSE(boxes.shown().isEmpty());
    EXPECT_EQ(boxes.shown().first().caption, u"岚朔软件提示"_s);
    EXPECT_TRUE(boxes.shown().first().text.startsWith(
        u"会员[F2]已经录入用于[会员认证]的[左手拇指]的指纹,需要覆盖吗?"_s));
    EXPECT_EQ(fingers(u"F2"_s), u"右手拇指:TPL-R 左手拇指:TPL-F2"_s);
    // A capture matching a stored template.
    reader->capture(u"TPL-R"_s);
    EXPECT_TRUE(w.mmoLog->toPlainText().contains(u"认证成功,耗时:"_s));

    w.SetClientID(u"F1"_s);
    enroller->fingerPrints = {{6, u"TPL-F2"_s}};
    boxes.clear();
    w.NewFingerClick();
    EXPECT_EQ(boxes.lastText(), u"保存失败:已存在的指纹, 一颗指纹只能对应一个卡号!"_s);
    EXPECT_TRUE(fingers(u"F1"_s).isEmpty());
}

// The window at its size: a member with one finger, the engine's finger list.
TEST_F(ClientFingerPrintsFrmTest, Screenshot)
{
    device(1);
    TClientFingerPrintsForm w;
    w.SetClientID(u"F2"_s);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.NewFinger->setFocus();
    QApplication::processEvents();
    saveScreenshot(w, u"ClientFingerPrintsForm"_s);
}

} // namespace client_finger_prints_frm_test
