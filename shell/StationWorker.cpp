/*
 * Connects the background worker and the room-state listener to the shell and window services.
 * Installation starts the worker, hangs one board feed on the application object, gives the worker
 * its receivers and then replaces the shell hooks that schedule work, start the daily jobs,
 * refresh parameters and control the listener. The hooks fetch the shared feed and client when
 * they run, not when they are installed, so they notice when either is absent. A post routine
 * takes it all down with the application object.
 */
#include "StationWorker.h"

#include "MainFrm.h"
#include "MainTimers.h"
#include "ShellServices.h"
#include "WindowServices.h"

#include "CustomerDisplay.h"
#include "Kiv.Async.BackgroundWorker.h"
#include "Kiv.CashPro.CashBase.h"
#include "Kiv.Logger.h"
#include "KivFunctionUnt.h"
#include "KivAppInfo.h"
#include "RoomBoardFeed.h"
#include "RoomStateClient.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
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

// The station's room board feed: every board read of the worker goes through it.
QPointer<TRoomBoardFeed>& swBoardFeed()
{
    // The application object owns the feed. The QPointer turns null when the feed is deleted, so a
    // late board read is dropped instead of reaching a dead object.
    static QPointer<TRoomBoardFeed> feed;
    return feed;
}

// True means only that a classic display exists and was given the path.
bool swShowMiniAppQRCode(const QString& aPath)
{
    ICustomerDisplay* display = TCustomerDisplays::Display(TCustomerDisplays::Classic);
    if (!display)
        return false;
    display->ShowMiniAppQRCode(aPath);
    return true;
}

// The mini-app code's picture, fetched with the same bounds as every QR picture (size and
// time), and written whole or not at all.
bool swDownloadMiniAppQRCode(const QString& aUrl, const QString& aDir, const QString& aFile)
{
    QByteArray body;
    QString why;
    // An empty body counts as a failure too, so a good reply without content never replaces the
    // picture on disk.
    if (!TKivFunObj::HttpGet(aUrl, body, TCashBase::MaxQrImageBytes, TCashBase::QrImageTimeoutMs,
                             &why) ||
        body.isEmpty()) {
        TKivLogger::Log(SynLogLevel::sllInfo, u"[MiniAppQRCode] "_s + why);
        return false;
    }
    if (!QDir().mkpath(aDir))
        return false;
    QSaveFile out(aFile);
    // A short write skips commit(), and QSaveFile then leaves an earlier picture untouched.
    return out.open(QIODevice::WriteOnly) && out.write(body) == body.size() && out.commit();
}

// Runs while the feed still exists, because post routines come before the application's children
// are deleted. The window service is cleared only if it still points at this feed.
void swStopStationWorker()
{
    if (swRoomStateClient())
        swRoomStateClient()->StopMonitor();
    swRoomStateClient().reset();
    TKivBackgroundWorker::CleanBackgroundWork();
    if (windowServices().roomBoardFeed == swBoardFeed())
        windowServices().roomBoardFeed = nullptr;
}

} // namespace

QWidget* FindProcessWindow(const QString& aClassName, const QString& aCaption)
{
    // Without this check two empty arguments would match the first window that has a caption.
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
    if (!swBoardFeed())
        swBoardFeed() = new TRoomBoardFeed(QCoreApplication::instance());
    windowServices().roomBoardFeed = swBoardFeed();
    TKivWorkerReceivers receivers;
    receivers.boardRead = [](const TRoomBoardRead& aRead) {
        if (swBoardFeed())
            swBoardFeed()->Install(aRead);
    };
    receivers.fastRoomDataChanged = [](const QString& aRefreshTime) {
        if (swBoardFeed())
            swBoardFeed()->FastListInstalled(aRefreshTime);
    };
    receivers.showMiniAppQRCode = &swShowMiniAppQRCode;
    TKivBackgroundWorker::SetReceivers(std::move(receivers));
    TKivBackgroundWorker::SetDownMiniAppQRCodeImg(&swDownloadMiniAppQRCode);
    qAddPostRoutine(swStopStationWorker);

    TShellServices& s = shellServices();
    s.scheduleWork = [](int aWorkItem) {
        // The folder is passed on before every item, so a change of folder reaches the next one.
        if (windowServices().programFolder)
            TKivBackgroundWorker::SetAppPath(windowServices().programFolder());
        TKivBackgroundWorker::Schedule(aWorkItem);
    };
    s.monitorRoomState = [] {
        const QString appPath =
            windowServices().programFolder ? windowServices().programFolder() : QString();
        auto& client = swRoomStateClient();
        // Created on first use; later calls keep the client but read the settings again.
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
        // The worker may call back after the main window has closed; the guarded pointer makes
        // that call do nothing.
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
