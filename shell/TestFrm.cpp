#include "TestFrm.h"

#include "GuardedConnect.h"
#include "Kiv.Logger.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/RoomStateRuleClient.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace testFormParts {

QTimer* makeTimer(QObject* aOwner, int aMs)
{
    auto* timer = new QTimer(aOwner);
    timer->setInterval(aMs);
    return timer;
}

// One thread's round: a room notice, a second's pause, a room-state read; a failure ends
// the round and is logged (the thread touches no window).
void roomRound()
{
    try {
        TRoomRuleClient().AsyncNotifyGenerateRoom(QString::fromUtf16(TTestForm::TestShop));
        QThread::msleep(1000);
        TRoomStateRuleClient().GetRoomForShow(QString::fromUtf16(TTestForm::TestShop));
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TTestForm.roomRound"_s);
    }
}

} // namespace testFormParts

TTestForm::TTestForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"TestForm"_s);
    setWindowTitle(u"测试"_s);
    setAttribute(Qt::WA_DeleteOnClose, true);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setReadOnly(true);
    auto* buttons = new QVBoxLayout;
    const auto button = [this, buttons](QPushButton*& aButton, const char16_t* aName,
                                        const char16_t* aCaption) {
        aButton = new QPushButton(QString::fromUtf16(aCaption), this);
        aButton->setObjectName(QString::fromUtf16(aName));
        buttons->addWidget(aButton);
    };
    button(BitBtn1, u"BitBtn1", u"连接压力测试");
    button(BitBtn2, u"BitBtn2", u"50线程取房态测试");
    button(BitBtn4, u"BitBtn4", u"50线程取远程测试");
    button(btn1, u"btn1", u"更新房间状态");
    button(btn2, u"btn2", u"开始定时更新房态");
    button(btnGetData, u"btnGetData", u"定时取房态数据");
    button(BitBtn3, u"BitBtn3", u"扫码测试");
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(Memo1, 1);

    tmr1 = testFormParts::makeTimer(this, 500);
    tmr2 = testFormParts::makeTimer(this, 500);
    Timer1 = testFormParts::makeTimer(this, 2000);
    Timer2 = testFormParts::makeTimer(this, 1000);
    guardedConnect(BitBtn1, &QPushButton::clicked, this, &TTestForm::BitBtn1Click);
    guardedConnect(BitBtn2, &QPushButton::clicked, this, &TTestForm::BitBtn2Click);
    guardedConnect(BitBtn4, &QPushButton::clicked, this, &TTestForm::BitBtn4Click);
    guardedConnect(btn1, &QPushButton::clicked, this, &TTestForm::btn1Click);
    guardedConnect(btn2, &QPushButton::clicked, this, &TTestForm::btn2Click);
    guardedConnect(btnGetData, &QPushButton::clicked, this, &TTestForm::btnGetDataClick);
    guardedConnect(Timer1, &QTimer::timeout, this, &TTestForm::Timer1Timer);
    // The repeating calls go on after a failure, which the guard shows; nothing passes
    // into the event loop.
    guardedConnect(tmr1, &QTimer::timeout, this, [this] {
        tmr1->stop();
        const auto again = qScopeGuard([this] { tmr1->start(); });
        TRoomRuleClient().AsyncNotifyGenerateRoom(QString::fromUtf16(TestShop));
    });
    guardedConnect(tmr2, &QTimer::timeout, this, [this] {
        tmr2->stop();
        const auto again = qScopeGuard([this] { tmr2->start(); });
        BitBtn1Click();
    });
}

TTestForm::~TTestForm() = default;

void TTestForm::append(const QString& aLine)
{
    Memo1->appendPlainText(aLine);
}

void TTestForm::BitBtn1Click()
{
    QElapsedTimer clock;
    clock.start();
    TRoomStateRuleClient().GetRoomForShow(QString::fromUtf16(TestShop));
    append(u"2:"_s + QString::number(clock.elapsed()));
}

void TTestForm::BitBtn2Click()
{
    Timer1->start();
    append(u"启动50线程取房态测试"_s);
}

void TTestForm::BitBtn4Click()
{
    Timer2->start();
    append(u"启动50线程取远程测试"_s);
}

void TTestForm::btn1Click()
{
    TRoomRuleClient().UpdateStateByID(u"'001-000001'"_s, true);
}

void TTestForm::btn2Click()
{
    tmr1->start();
}

void TTestForm::btnGetDataClick()
{
    tmr2->start();
}

void TTestForm::Timer1Timer()
{
    Timer1->stop();
    append(u"执行50线程"_s);
    for (int i = 0; i < ThreadCount; ++i) {
        QThread* thread = QThread::create(&testFormParts::roomRound);
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        thread->start();
    }
    Timer1->start();
}

void TTestForm::OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                            const QVariant& aValue)
{
    TBaseForm::OmniEventMonitorTaskMessage(aTask, aId, aValue);
    append(aValue.toString());
}

void TTestForm::OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask)
{
    append(u"Terminated"_s);
    if (const TaskError error = aTask.error(); error.isSet())
        append(error.message);
    TBaseForm::OmniEventMonitorTaskTerminated(aTask);
}
