/*
 * Drives the system parameter window from the main menu and checks what its saves and orders leave
 * behind in the database, in memory and in the station's folder. A window's script is queued with
 * answer() before the menu command runs, because the script has to work the window while that
 * command is still open; answered() then confirms that it ran. The restart test goes on from the
 * window to two restart watches, which share one counting gateway and one list of notices and are
 * stepped by hand.
 */
#include "EveningDesk.h"

#include "MainCommandDispatcher.h"
#include "ParameterRecord.h"
#include "RebootWatch.h"
#include "Setup/SystemParameterEditFrm.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningParametersSteps {

class EveningParameters : public EveningDesk
{
protected:
    QString handBrandIsLeast()
    {
        return text(u"SELECT F_VALUE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = '001' AND "
                    u"F_ID = 'HandBrandIsLeast'"_s);
    }
};

// Counts the restarts of the other station instead of doing them.
class CountedRestart : public TRestartGateway
{
public:
    // The count rises before the comparison, so the first call already answers true: the watch is
    // told the restart worked while the test process lives on.
    bool Restart() override { return ++calls > 0; }
    int calls = 0;
};

} // namespace EveningParametersSteps

using EveningParametersSteps::CountedRestart;
using EveningParametersSteps::EveningParameters;

// The manager opens "系统参数设置" from the menu, chooses another hand-tag fee mode on
// "浴场设置" and saves ("保存成功！"): the shop's row is stored, this station's parameters act
// on it at once, and the window opened again shows the new mode.
TEST_F(EveningParameters, AManagerChangesTheHandTagFeeModeOnTheBathhouseTab)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    const int before = handBrandIsLeast().toInt();
    // The mode must differ from the stored one, or a save that wrote nothing would pass. A stored
    // 2 gives 1; a stored 0 or 1, or an empty text that toInt() turns into 0, gives 2. The same
    // number serves as combo index and as expected column value.
    const int chosen = before == 2 ? 1 : 2;
    answer({u"SystemParameterEdiTForm"_s, u"99-SystemParameterEdiTForm-bath"_s,
            [this, chosen](QWidget& aWindow) {
                auto* w = qobject_cast<TSystemParameterEdiTForm*>(&aWindow);
                // A failed ASSERT leaves only this lambda; the test body still runs its own checks
                // after Run.
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->windowTitle(), u"系统参数设置"_s);
                EXPECT_EQ(w->pcMain->currentWidget(), w->tsShopParameter);
                w->pcMain->setCurrentWidget(w->tsBathhouse);
                auto* mode = w->findChild<QComboBox*>(u"cbbRoomisleast"_s);
                ASSERT_NE(mode, nullptr);
                mode->setCurrentIndex(chosen);
                shot(*w, u"99-SystemParameterEdiTForm-bath"_s);
                QTest::mouseClick(w->btnBathSave, Qt::LeftButton);
                EXPECT_EQ(boxes.lastText(), u"保存成功！"_s);
                QTest::mouseClick(w->findChild<QPushButton*>(u"btnBathReturn"_s), Qt::LeftButton);
            }});
    QWidget desk;
    TMainCommandDispatcher menu{&desk};
    menu.Run(u"mmiSystemParameterEditClick"_s, u"系统参数设置"_s);
    EXPECT_TRUE(answered());
    EXPECT_EQ(handBrandIsLeast(), QString::number(chosen));
    EXPECT_EQ(gShopWorkerQueueParameter.HandBrandIsLeast, chosen);

    answer({u"SystemParameterEdiTForm"_s, u"99-SystemParameterEdiTForm-again"_s,
            [chosen](QWidget& aWindow) {
                auto* w = qobject_cast<TSystemParameterEdiTForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                // The index is read before anything in the window is touched, so it shows what the
                // window loaded.
                EXPECT_EQ(w->findChild<QComboBox*>(u"cbbRoomisleast"_s)->currentIndex(), chosen);
                QTest::mouseClick(w->findChild<QPushButton*>(u"btnShopReturn"_s), Qt::LeftButton);
            }});
    menu.Run(u"mmiSystemParameterEditClick"_s, u"系统参数设置"_s);
    EXPECT_TRUE(answered());
}

// The manager orders every other station of the shop to restart ("重启店内所有客户端程序(不包
// 括本机)" on "本地配置"): "命令发送成功!", this station keeps the order's value and stays up;
// another station of the shop sees it at its next minute's look, shows the 30-second notice
// and restarts once.
TEST_F(EveningParameters, AManagerRestartsTheShopsOtherStations)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    answer({u"SystemParameterEdiTForm"_s, u"99-SystemParameterEdiTForm-reboot"_s,
            [this](QWidget& aWindow) {
                auto* w = qobject_cast<TSystemParameterEdiTForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                w->pcMain->setCurrentWidget(w->tsStation);
                auto* reboot = w->findChild<QPushButton*>(u"btnReboot"_s);
                ASSERT_NE(reboot, nullptr);
                QTest::mouseClick(reboot, Qt::LeftButton);
                EXPECT_EQ(boxes.lastText(), u"命令发送成功!"_s);
                // btnShopReturn is used with the shop tab in front, as in the other test, so the
                // script goes back to that tab first.
                w->pcMain->setCurrentWidget(w->tsShopParameter);
                QTest::mouseClick(w->findChild<QPushButton*>(u"btnShopReturn"_s), Qt::LeftButton);
            }});
    QWidget desk;
    TMainCommandDispatcher menu{&desk};
    menu.Run(u"mmiSystemParameterEditClick"_s, u"系统参数设置"_s);
    EXPECT_TRUE(answered());
    const QString order = text(u"SELECT F_REBOOTVALUE FROM KIV_QUEUESHOP WHERE F_SHOPID = '001'"_s);
    // Two empty values would also compare equal below, so an order that was never stored has to
    // stop the test here.
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(TAppInfo(station).RebootValue(), order);

    CountedRestart restart;
    QList<int> notices;
    // Builds a watch for one station folder of shop 001. The hooks keep references to notices and
    // restart, which are declared before the watches and so outlive them.
    auto watch = [&](const QString& aFolder) {
        TRebootWatch::Hooks h;
        h.modalOpen = [] { return false; };
        h.notice = [&](int aLeft) { notices << aLeft; };
        h.restart = &restart;
        // Without timers, time moves only through the Check() and CountDown() calls below.
        h.startTimers = false;
        return std::make_unique<TRebootWatch>(aFolder, u"001"_s, std::move(h));
    };
    auto self = watch(station);
    self->Check();
    EXPECT_FALSE(self->Pending()) << "the issuing station does not restart";

    // An empty folder plays a station that has not seen the order yet.
    QTemporaryDir other;
    auto next = watch(other.path());
    next->Check();
    EXPECT_EQ(TAppInfo(other.path()).RebootValue(), order);
    // One entry with the full number of seconds means one notice. The list is shared, so it also
    // shows that the issuing station's Check() raised none.
    ASSERT_EQ(notices, QList<int>{TRebootWatch::NoticeSeconds});
    // One call stands for one second; after the last of them the gateway, shared by both watches,
    // must have been called exactly once.
    for (int i = 0; i < TRebootWatch::NoticeSeconds; ++i)
        next->CountDown();
    EXPECT_EQ(restart.calls, 1);
    EXPECT_EQ(TRebootWatch::NoticeText(30),
              u"收到重启命令，程序将在30秒后自动重启，请保存正在进行的工作。"_s);
}
