#pragma once

#include "catalogue/DownloadRunner.h"

#include <functional>

// The master-data cache of the station: the start-up download and the eleven
// reloads of one area each, into the shared data modules (which must exist)
// and the relay's voice and device lists. Proxies borrow their connection
// from the process pool for the length of one call.

// Texts the download fetches for the main window and the checkout.
extern QString gFrontNotice;
extern QString gClientAdvert;

// The packet that fills a catalogue dataset, from its server method through
// its proxy class; shop arguments are aShopID, the shop-group list aShopList.
// Throws EKivException on a failing call and EConvertError for a dataset that
// no server method fills.
OleVariant FetchCatalogueDataSet(const CatalogueDataSet& aLayout, const QString& aShopID,
                                 const QString& aShopList);

// Runs the plan against the modules. Status texts go to aShowStatus, which
// also lets the window paint.
class TStationDownloadHost : public IDownloadHost
{
public:
    // aAppPath: the station folder (the executable's when empty), where a
    // file "Debug" asks for the queue set-up and "LocalData" takes the
    // parameter error files.
    explicit TStationDownloadHost(std::function<void(const QString&)> aShowStatus = {},
                                  const QString& aAppPath = QString());

    void showStatus(const QString& text) override;
    OleVariant fetch(const CatalogueDataSet& dataSet) override;
    void replace(const DownloadAction& action, const OleVariant& packet) override;
    void copy(const DownloadAction& action) override;
    bool shopParameterSet(const QString& name) override;
    void special(const DownloadAction& action) override;

private:
    void linkShopGoods();
    void splitTeas();
    std::function<void(const QString&)> m_showStatus;
    QString m_appPath;
};

class TSharedMemoryDataRule
{
public:
    TSharedMemoryDataRule() = delete;
    static void PushBaseToMemoryData();
    static void PushCardType();
    static void PushGoodsToMemoryData();
    static void PushHandBrandToMemoryData();
    static void PushRoomToMemoryData();
    static void PushWorkerToMemoryData();
    static void PushWorkerRoomToMemoryData();
    static void PushFloorToMemoryData();
    static void PushSatisfyCardToMemoryData();
    static void PushKivSwitchSetUpToMemoryData();
    static void PushExpenseCardToMemoryData();
    // One shared dataset of TCdsDSSM read again as the start-up download reads it
    // ("cdsVClientPrice" after the member price window, "cdsHandBrandType" after the hand-tag
    // types), for the windows whose rows no cache reload above covers.
    static void ReloadDataSet(const QString& aDataSet);
    // The shop's printers and their routing rows read again, into the shared datasets and
    // the relay printing's lists, as the start-up download reads them.
    static void ReloadPrinters();
};

// The whole download in its order (what the download window runs). A failing
// server call ends it with that failure: the areas loaded before keep their
// new rows, the dataset being loaded keeps its old ones.
void GetLocalData(std::function<void(const QString&)> aShowStatus = {},
                  const QString& aAppPath = QString());
