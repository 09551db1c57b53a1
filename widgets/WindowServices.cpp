#include "WindowServices.h"

#include "AppInfo.h"
#include "ConnectionState.h"
#include "KivAppInfo.h"
#include "LogPaths.h"
#include "ParameterRecord.h"
#include "RoomBoardFeed.h"
#include "grid/DataSetGrid.h"
#include "grid/GridExport.h"
#include "journal/KivLog.h"
#include "proxies/ProcedureRuleClient.h"
#include "proxies/SearchConditionRuleClient.h"
#include "proxies/WorkerQueueParameterRuleClient.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QUrl>

using namespace Qt::StringLiterals;

TWindowServices& windowServices()
{
    static TWindowServices services;
    return services;
}

TRoomBoardFeed& roomBoardFeed()
{
    if (TRoomBoardFeed* installed = windowServices().roomBoardFeed)
        return *installed;
    static TRoomBoardFeed own;
    return own;
}

namespace {

// Renumbering on the server: the journal row of the change travels with the call, so the
// server keeps both or neither.
bool updateIDByTableOnServer(const QString& aTableName, const QString& aPrimaryName,
                             const QString& aOldKey, const QString& aNewKey,
                             const QString& aFormName, const QString& aRemark, QString& oMessage)
{
    TKivLog::Start();
    const OleVariant delta = TKivLog::GetDataUploadLog(aTableName, aOldKey, aFormName, aRemark);
    return TProcedureRuleClient().UpdateIDByTable(delta, aTableName, aPrimaryName, aOldKey,
                                                  aNewKey, 1, oMessage);
}

QString exportFileDialog(const QString& aFilter, QString& aSelectedFilter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), QString(),
                                        aFilter, &aSelectedFilter);
}

void printPreviewDialogOnPage(TDataSetGrid& aGrid, const QPageLayout& aPage,
                              const GridExport::TPrintLook& aLook)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(aPage);
    QPrintPreviewDialog dialog(&printer, &aGrid);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &aGrid,
                     [&aGrid, &aLook](QPrinter* p) {
                         GridExport::print(*aGrid.model(), aGrid.visibleColumns(), *p, aLook);
                     });
    dialog.exec();
}

void printPreviewDialog(TDataSetGrid& aGrid)
{
    QPrintPreviewDialog dialog(&aGrid);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &aGrid,
                     [&aGrid](QPrinter* printer) {
                         GridExport::print(*aGrid.model(), aGrid.visibleColumns(), *printer);
                     });
    dialog.exec();
}

} // namespace

void installStationWindowServices()
{
    TWindowServices s;
    s.version = [] {
        QString version;
        TKivAppInfo::GetVersion(version);
        return version;
    };
    // The station learns its tenant with the shop's parameters.
    s.tenantCode = [] { return gShopWorkerQueueParameter.OnlineDestineTenantCode; };
    s.shopId = [] { return gShopID; };
    s.isReconnecting = [] { return !IsLocalConnectionOk(); };
    s.isConnectionLost = &IsConnectionLost;
    s.lastSynDateTime = [] { return TWorkerQueueParameterRuleClient().GetLastSynDateTime(gShopID); };
    s.programFolder = [] { return KivLog::executableFolder(); };
    s.updateIDByTable = &updateIDByTableOnServer;
    s.getBase = [](const QString& aBaseField, const QString& aBaseTable) {
        return TSearchConditionRuleClient().GetBase(aBaseField, aBaseTable);
    };
    s.saveDialog = &exportFileDialog;
    s.saveFileAs = [](const QString& aFilter, const QString& aProposedName) {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), aProposedName,
                                            aFilter);
    };
    s.printPreview = &printPreviewDialog;
    s.printPreviewOnPage = &printPreviewDialogOnPage;
    s.openUrl = [](const QString& aUrl) { QDesktopServices::openUrl(QUrl(aUrl)); };
    windowServices() = std::move(s);
}

TScopedWindowServices::TScopedWindowServices() : m_previous(windowServices()) {}

TScopedWindowServices::~TScopedWindowServices()
{
    windowServices() = std::move(m_previous);
}

QString stationFolder()
{
    const TWindowServices& s = windowServices();
    QString folder = s.programFolder ? s.programFolder() : QString();
    if (folder.isEmpty())
        folder = KivLog::executableFolder();
    while (folder.endsWith(u'/') && folder.size() > 1)
        folder.chop(1);
    return folder;
}

QString systemIniPath()
{
    return stationFolder() + u"/System.ini"_s;
}
