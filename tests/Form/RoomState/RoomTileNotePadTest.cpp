#include "RoomState/RoomStateWithFilterFrm.h"
#include "RoomState/RoomTileActions.h"

#include "TestPorts.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "proxies/FloorRuleClient.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"
#include "relay/KivTcpClientUnt.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The board's note pad "便签" over the demo shop; what it speaks stays queued for the relay.
class RoomTileNotePadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        gShopWorkerQueueParameter = TShopWorkerQueueParameter{};
        gShopWorkerQueueParameter.EnableOptimizationDraw = true;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        TFloorRuleClient floors;
        CdsDSSM->cdsFloor->SetData(floors.GetByShopID(u"001"_s));
        client.setPort(QString::number(nobody.port()));
        gKivTcpClient = &client;
        gSoundDeviceList.load({{u"1"_s, u"PC"_s, u"S"_s}});
        gPlaySoundList.load({{u"提醒"_s, u"1"_s, 1, 0}});
        board = new TRoomStateWithFilterForm();
        board->resize(1000, 620);
        board->show();
        QElapsedTimer timer;
        timer.start();
        while (board->IsRunningTask() && timer.elapsed() < 10000)
            QTest::qWait(5);
    }
    void TearDown() override
    {
        delete board.data();
        gKivTcpClient = nullptr;
        gSoundDeviceList.clear();
        gPlaySoundList.clear();
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gShopID.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    QStringList spoken() const
    {
        QStringList out;
        for (const QString& line : client.queuedLines()) {
            const TKivServiceData d = TKivService::DecKivServiceData(line);
            if (d.Command == KivServiceCommandCustom)
                out << d.Content;
        }
        return out;
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    RecordingMessageBox boxes;
    const TestPort nobody = TestPort::refusing();
    TKivTcpClient client;
    QPointer<TRoomStateWithFilterForm> board;
};

TEST_F(RoomTileNotePadTest, TheNoteButtonSwapsThePadWithTheQueuePagesAndBack)
{
    auto* button = board->findChild<QPushButton*>(u"bbtnOpenTag"_s);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), u"便签"_s);
    QWidget* pad = board->findChild<QWidget*>(u"pnlTag"_s);
    QWidget* pages = board->findChild<QWidget*>(u"pgcPriorQueueWorker"_s);
    ASSERT_TRUE(pad && pages);
    ASSERT_TRUE(pad->isHidden());
    ASSERT_FALSE(pages->isHidden());
    button->click();
    EXPECT_FALSE(pad->isHidden());
    EXPECT_TRUE(pages->isHidden());
    button->click();
    EXPECT_TRUE(pad->isHidden());
    EXPECT_FALSE(pages->isHidden());
    // "X" closes the pad as well; the button opens it again.
    button->click();
    board->findChild<QPushButton*>(u"bbtnCloseTag"_s)->click();
    EXPECT_TRUE(pad->isHidden());
    EXPECT_FALSE(pages->isHidden());
    button->click();
    EXPECT_FALSE(pad->isHidden());
}

TEST_F(RoomTileNotePadTest, ADoubleClickOnANoteLineSelectsItAndSpeaksItOnce)
{
    board->findChild<QPushButton*>(u"bbtnOpenTag"_s)->click();
    auto* memo = board->findChild<QPlainTextEdit*>(u"mmTag"_s);
    ASSERT_TRUE(memo);
    memo->setPlainText(u"8号房加水\n12号技师到前台\n\n"_s);
    QTest::qWait(0);
    const QTextBlock second = memo->document()->findBlockByNumber(1);
    QTextCursor at(second);
    at.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
    const QPoint inSecond = memo->cursorRect(at).center();
    QTest::mouseDClick(memo->viewport(), Qt::LeftButton, {}, inSecond);
    EXPECT_EQ(memo->textCursor().selectedText(), u"12号技师到前台"_s);
    EXPECT_EQ(spoken(), QStringList{u"12号技师到前台"_s});
    // An empty line speaks nothing.
    const QPoint inEmpty =
        memo->cursorRect(QTextCursor(memo->document()->findBlockByNumber(2))).center();
    EXPECT_TRUE(board->TileActions().mmTagDblClick(inEmpty).isEmpty());
    EXPECT_EQ(spoken().size(), 1);
}

} // namespace
