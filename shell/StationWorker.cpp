#include "StationWorker.h"

#include "MainFrm.h"
#include "MainTimers.h"
#include "ShellServices.h"
#include "WindowServices.h"

#include "Kiv.Async.BackgroundWorker.h"
#include "KivAppInfo.h"
#include "RoomStateClient.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<TRoomStateClient>& swRoomStateClient()
{
    static std::unique_ptr<TRoomStateClient> client;
    return client;
}

bool swTellWindow(const QString& aClassName, const QString& aCaption, const char* aMethod,
                const QString* aArgument)
{
    QWidget* w = FindProcessWindow(aClassName, aCaption);
    if (!w)
        return false;
    if (aArgument)
        QMetaObject::invokeMethod(w, aMethod, Qt::DirectConnection, Q_ARG(QString, *aArgument));
    else
        QMetaObject::invokeMethod(w, aMethod, Qt::DirectConnection);
    return true;
}

void swStopStationWorker()
{
    if (swRoomStateClient())
        swRoomStateClient()->StopMonitor();
    swRoomStateClient().reset();
    TKivBackgroundWorker::CleanBackgroundWork();
}

} // namespace

QWidget* FindProcessWindow(const QString& aClassName, const QString& aCaption)
{
    if (aClassName.isEmpty() && aCaption.isEmpty())
        return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const QString cls = QString::fromLatin1(w->metaObject()->className());
        const QString caption = w->windowTitle();
        if (cls.isEmpty() || caption.isEmpty())
            continue;
        if (!aClassName.isEmpty() && cls != aClassName)
            continue;
        if (!aCaption.isEmpty() && caption != aCaption)
            continue;
        return w;
    }
    return nullptr;
}

void installStationWorkerServices()
{
    TKivBackgroundWorker::InitBackgroundWork();
    TKivBackgroundWorker::SetReceivers(
        {[](const QString& aClass, const QString& aCaption) {
             return swTellWindow(aClass, aCaption, "RoomDataChanged", nullptr);
         },
         [](const QString& aClass, const QString& aPath) {
             return swTellWindow(aClass, QString(), "ShowMiniAppQRCode", &aPath);
         }});
    qAddPostRoutine(swStopStationWorker);

    TShellServices& s = shellServices();
    s.scheduleWork = [](int aWorkItem) {
        if (windowServices().programFolder)
            TKivBackgroundWorker::SetAppPath(windowServices().programFolder());
        TKivBackgroundWorker::Schedule(aWorkItem);
    };
    s.monitorRoomState = [] {
        const QString appPath =
            windowServices().programFolder ? windowServices().programFolder() : QString();
        auto& client = swRoomStateClient();
        if (!client)
            client = std::make_unique<TRoomStateClient>();
        client->MonitorRoomState(
            TRoomStateClient::ReadSettings(appPath, TKivAppInfo(appPath).DataBaseFile()));
    };
    s.startDailyJobs = [](QWidget* aMainForm, int aReConnectTime) {
        if (auto* form = qobject_cast<TMainForm*>(aMainForm))
            TMainTimers::Of(form)->Start(aReConnectTime);
    };
    s.registerParameterRefresh = [](QWidget* aMainForm) {
        QPointer<TMainForm> form = qobject_cast<TMainForm*>(aMainForm);
        TKivBackgroundWorker::SetOnUpdateBaseDataAndParameter([form](bool) {
            if (form)
                form->UpdateBaseDataAndParameter();
        });
    };
    s.stopMonitorRoomState = [] {
        if (swRoomStateClient())
            swRoomStateClient()->StopMonitor();
    };
}
