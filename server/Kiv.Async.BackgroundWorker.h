#pragma once

#include "OleVariant.h"
#include "RoomBoardFeed.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class QSaveFile;

// The filter of the fast room list; the first four go to the server as they are (comma
// lists), CheckInAmount is carried along only.
struct TFastRoomFilter
{
    QString States;
    QString RoomTypeIds;
    QString FloorAutoIds;
    QString RoomAmounts;
    QString CheckInAmount;
};
Q_DECLARE_METATYPE(TFastRoomFilter)

// How the worker hands its results to the user-interface side, installed by the shell;
// called on the user-interface thread only.
struct TKivWorkerReceivers
{
    // Each board read of item 1005, failed ones included; when empty the worker installs
    // the read into the shared room dataset itself and nobody is told.
    std::function<void(const TRoomBoardRead& aRead)> boardRead;
    // The fast room list of item 1007 was installed.
    std::function<void(const QString& aRefreshTime)> fastRoomDataChanged;
    // The mini-program QR code of item 1008 lies in that file; true when a display took it.
    std::function<bool(const QString& aPath)> showMiniAppQRCode;
};

// The station's one background thread for work windows hand off. Items are keyed by their
// message id (1000-1008), run one after another in the order scheduled, and never touch a
// window or a shared dataset: the worker reads into its own memory, and the user-interface
// thread installs what it read and hands it on, without the worker waiting for it.
//
// Schedule, the pending count and the done handling belong to the user-interface thread
// (the thread that called InitBackgroundWork); the two-argument Schedule and 1006 may come
// from any thread.
class TKivBackgroundWorker
{
public:
    TKivBackgroundWorker() = delete;

    static void InitBackgroundWork();
    // Drops the items that have not started, lets the running one end and joins the thread.
    static void CleanBackgroundWork();
    static bool IsRunning();

    static void Schedule(int pvMsgId);
    // The item's message id is the container's "MsgId"; nothing is counted.
    static void Schedule(int pvMsgId, const QVariantMap& pvData);

    static void UpdateBaseDataAndParameter();
    static void SetOnUpdateBaseDataAndParameter(std::function<void(bool)> aHandler);

    // Reloads the room data the room boards draw their tiles from (item 1005), as the
    // dialogs of the boards ask before the board reloads its lists.
    static void GetJsonRoomData();
    static void GetJsonRoomFastData(const TFastRoomFilter& FastRoomFilter);

    static void SetReceivers(TKivWorkerReceivers aReceivers);
    // The readable log of a checkout (item 1001: "cdsReceive", "cdsConsume", "cdsCheckOut",
    // "DeltaLog"), run on the user-interface thread; installed by the checkout, none: nothing.
    static void SetCheckoutLog(std::function<void(const QVariantMap&)> aLog);
    // The QR-code download of item 1008 (address, folder, file) -> true when the file is there.
    using DownloadImage =
        std::function<bool(const QString& aUrl, const QString& aDir, const QString& aFile)>;
    static void SetDownMiniAppQRCodeImg(DownloadImage aDownload);
    // The station folder the items write into (the executable's when empty).
    static void SetAppPath(const QString& aAppPath);

    // The pauses (500 ms before a board read, 300 ms after the QR code was shown, 1000 ms
    // between report files); tests shorten them.
    static void SetPauses(int aBeforeBoardMs, int aAfterWindowMs, int aBetweenFilesMs);
    // Called with each new template file just before it replaces the old one; tests make
    // the save fail here (cancelWriting).
    static void SetBeforeTemplateCommit(std::function<void(QSaveFile&)> aHook);
    // Items scheduled but not yet done, for that message id (only 1005 is counted).
    static int PendingCount(int aMsgId);

    // Whether a template file the server names may be written: a relative path inside the
    // program folder, no "..", and a report template (".frf", ".fr3"). Empty when it may,
    // else why not.
    static QString CheckTemplateTarget(const QString& aFilePath, const QString& aFileName);
};

// The server's preparation time of the room-board data the station shows; written on the
// user-interface thread when a board read is installed (TRoomBoardFeed).
extern QString gLastRoomRefreshTime;
