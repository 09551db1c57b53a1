#pragma once

#include "OleVariant.h"

#include <QString>

#include <functional>

class QPageLayout;
class TDataSetGrid;
class TRoomBoardFeed;
namespace GridExport {
struct TPrintLook;
}

// Everything the shared windows need from the rest of the station, in one process-wide set.
// The defaults are harmless (no server, no login), so windows and their tests run without
// one; the station's start-up installs the real set (installStationWindowServices), tests
// replace single members through TScopedWindowServices.
struct TWindowServices {
    // The program version shown in the message window.
    std::function<QString()> version = [] { return QString(); };
    // The tenant code (empty until the station has learned it) and the station's shop id.
    std::function<QString()> tenantCode = [] { return QString(); };
    std::function<QString()> shopId = [] { return QString(); };
    // True while the last health check of the pooled connections found a dead one.
    std::function<bool()> isReconnecting = [] { return false; };
    // The connection check before an operation: true when the needed link is down (the
    // data-connection-state window is then open).
    std::function<bool(bool aNeedRemote, const QString& aActionName)> isConnectionLost =
        [](bool, const QString&) { return false; };
    // The server's last synchronisation time of the current shop; may raise.
    std::function<QString()> lastSynDateTime = [] { return QString(); };
    // The station's folder (where "System.ini" and "GridIni" lie); the executable's when
    // empty.
    std::function<QString()> programFolder;

    // Renumbers one record's key on the server with its journal entry (table, old key,
    // operation aFormName, remark); false with the server's reason in oMessage; raises on a
    // failed call. Empty: the window answers "服务未就绪".
    std::function<bool(const QString& aTableName, const QString& aPrimaryName,
                       const QString& aOldKey, const QString& aNewKey, const QString& aFormName,
                       const QString& aRemark, QString& oMessage)>
        updateIDByTable;
    // The offered values of a search condition's base field and table, as a data packet;
    // empty offers none.
    std::function<OleVariant(const QString& aBaseField, const QString& aBaseTable)> getBase;
    // The grid menu's export dialog: filter in, chosen file and filter out; an empty file
    // name means cancelled.
    std::function<QString(const QString& aFilter, QString& aSelectedFilter)> saveDialog;
    // The save dialog of a report window's export: filter and proposed file name in, the
    // chosen file out (empty: cancelled). Empty: the windows open the file dialog themselves.
    std::function<QString(const QString& aFilter, const QString& aProposedName)> saveFileAs;
    // The grid menu's print preview.
    std::function<void(TDataSetGrid& aGrid)> printPreview;
    // The same on the paper and margins a window asks for, with its header, footer and
    // shading.
    std::function<void(TDataSetGrid& aGrid, const QPageLayout& aPage,
                       const GridExport::TPrintLook& aLook)>
        printPreviewOnPage;
    // Opens a web address of the message window's help link.
    std::function<void(const QString& aUrl)> openUrl = [](const QString&) {};
    // Where the room boards take their data from (not owned); the shell installs the one
    // the background worker feeds. Null: a feed of the process's own, which only the
    // boards' own refreshes fill.
    TRoomBoardFeed* roomBoardFeed = nullptr;
};

TWindowServices& windowServices();
// The installed room board feed, else the process's own.
TRoomBoardFeed& roomBoardFeed();

// The station's set: the server through the pool's proxies, the context from the logged-in
// station, real dialogs. Called once by the start-up.
void installStationWindowServices();

// Test double: puts a copy of the current set in place for its lifetime, to be changed member
// by member, and restores the previous set when it goes, also when a test fails half-way.
class TScopedWindowServices
{
public:
    TScopedWindowServices();
    ~TScopedWindowServices();
    TScopedWindowServices(const TScopedWindowServices&) = delete;
    TScopedWindowServices& operator=(const TScopedWindowServices&) = delete;

    TWindowServices* operator->() { return &windowServices(); }

private:
    TWindowServices m_previous;
};

// The station's folder, without a trailing "/".
QString stationFolder();
// "System.ini" in the station's folder.
QString systemIniPath();
