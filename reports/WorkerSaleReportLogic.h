#pragma once

#include "WorkerSaleStyles.h"

#include "DateTime.h"
#include "OleVariant.h"
#include "grid/DataSetModel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TClientDataSet;
class TTaskContext;

// The messages of the business report's loads, besides the frame's 996..999.
namespace WorkerSaleMsg {
enum : int
{
    Taking = 120,
    HandOverMain = 121,
    HandOverConsume = 122,
    HandOverTaking = 123,
    HandOverCardChange = 124,
    HandOverStorage = 125,
    HandOverCheckOut = 126,
    HandOverVSupplement = 127,
    HandOverFinish = 128,
    HandOverTotalRows = 129,
    HandOverTotalFinish = 130,
    HandOverTotalStart = 131,
    ShopCheckOut = 132,
    DailyMain = 133,
    DailyConsume = 134,
    DailyGoodsSaleStat = 135,
    VSupplementTotal = 136,
    DailyTaking = 137,
    DailyCardChange = 138,
    DailyStorage = 139,
    DailyCheckOut = 140,
    DailyVSupplement = 141,
    DailyFinish = 142,
    GoodsType = 143,
    ByUserMain = 144,
    ByUserConsume = 145,
    ByUserConsumeWorker = 146,
    ByUserTaking = 147,
    ByUserCardChange = 148,
    ByUserFinish = 149,
    HandOverConsumeGoods = 153,
    HandOverConsumeTicket = 154,
    // The hand-over's three counts (re-checkouts, deleted checkouts, reversed recharges) as a
    // list, sent before 128: the window sets them on its own thread.
    HandOverCounts = 155,
    DailyTicketDetail = 157,
    DailyTicketDetailV2 = 158,
    DailySupplementCardType = 160,
};
}

// What a style shows in the top panel and how it loads.
struct TWorkerSaleStyleSetup
{
    QString Caption;
    QString Title = QStringLiteral("工 号"); // lblTitle's text when shown
    bool WorkerId = false;                   // lblTitle + edtWorkerID
    bool Shop = true;                        // cxccbShop
    bool ShopLabel = true;                   // lblShop
    bool Headship = false;                   // lblHeadShip + chkHeadShip
    bool HalfPanel = false;
    bool ClientId = false;   // lblClientId + edtClientId
    bool Before = false;     // grpBefor, the comparison period
    bool ShowZero = false;   // cbIsShowZero
    bool ReportFile = false; // lblReportFile + cbReportFile
    bool UserLookup = false; // lblTitle "操作员" + dblcehUser
    bool UserChecks = false; // lblTitle "操作员" + cbbUsers
    bool Legend = false;     // lblWorkerDetialText
    bool Ranking = false;    // rbMoney / rbDuct
    bool WorkerScope = false;
    bool WorkerList = false; // cdsWorker loaded now and on every shop change
    bool GridAtOnce = false; // the grid in front from the start
    bool Background = false; // loaded by a task
    QString LayoutName;      // "GridIni/<name>.ini"; empty: none kept
    QString TaskName;        // the task of a background style
};

// The values a synchronous style's load reads of the window.
struct TWorkerSaleSyncArgs
{
    QString StartText, EndText;
    TDateTime StartValue, EndValue;
    QString BusinessStart, BusinessEnd;
    QString Shops;
    int ShopCount = 0;
    QString WorkerId;  // as typed
    QString WorkerIds; // GetWorkerIdsText
    QString ClientId;
    QString BeforeStart, BeforeEnd;
    bool AttendanceMode = false;
    bool Dimission = false;
    bool NoYeji = false;
    bool WorkerShopScope = true; // rbWorkerShopid
    bool StationHasShop = true;
    bool SelectDB = true;
    bool ByMoney = false;
};

// What a task reads besides its named parameters: read on the user-interface thread when it
// starts, so the body touches nothing of the window or the station's globals.
struct TWorkerSaleTaskConfig
{
    QString BusinessStart, BusinessEnd;
    bool FilteredBank = false;         // IsFilteredBankBusinessData
    bool GoodsSaleUseCheckOut = false; // IsGoodsSaleReportUseCheckOutTime
    bool AttendanceMode = false;
    int JiShiChaZhongShiJian = 0;
    bool CanSeeAllUserReport = false;
    QString UserName; // the logged-in user
};

// The multi-style business report without its window: the style table, the filters and
// texts, the synchronous loads through the report rules and the bodies of the seven tasks.
class TWorkerSaleReportLogic
{
public:
    static TWorkerSaleStyleSetup StyleSetup(TPrintModal aStyle);
    static bool IsWorkerStyle(TPrintModal aStyle);

    // The headship filter of the checked names (joined by ";"); empty for none. Every name is
    // a literal with its quotes doubled.
    static QString HeadshipFilter(const QString& aCheckedText);
    // "A,B店", or "全部店" for none.
    static QString CheckedShopsText(const QStringList& aCheckedDescriptions);
    // The typed ids, or the quoted F_ID of cdsWorker's rows (leavers only with aDimission;
    // the filter stays on cdsWorker).
    static QString WorkerIdsText(const QString& aTyped, TClientDataSet& cdsWorker, bool aDimission);
    // The index of a ranking style (13 to 16), by performance or by commission.
    static QString RankingFields(TPrintModal aStyle, bool aByMoney);
    // Footers A to D of the grid styles: the row count, then the sums.
    static QList<TGridFooter> Footer(char aKind);
    // cdsMain's order for the taking and hand-over styles.
    static QString TakingIndexFields(int aShopCount, const QString& aStationShop);
    // A new index over aFields (all descending in aDescFields), named by the time.
    static void SortIndexByFields(TClientDataSet& aData, const QString& aFields,
                                  const QString& aDescFields);
    // The settlement's rows that remain: the chosen shops (with right 23) or the station's
    // shop; with aDropZero no row whose amounts are all zero.
    static void KeepSettlementRows(TClientDataSet& aData, bool aAllShops, const QString& aShops,
                                   const QString& aStationShop, bool aDropZero);
    // An answer with no rows to load (null, empty or unassigned).
    static bool IsEmptyPacket(const QVariant& aValue);
    // The fixed periods of styles 9 and 11: (start, end) texts, for today.
    static QStringList DefaultPeriod(TPrintModal aStyle, const QDate& aToday);
    // The "明细" entry shows for a row whose f_checktype contains "消费".
    static bool ShowsDetail(TClientDataSet& aMain);

    // The synchronous styles' loads into cdsMain (0, 1, 2, 7, 8, 9 to 16, 20, 23); false when
    // the period is incomplete (the message is given in aMessage) and nothing was called.
    static bool LoadSync(TPrintModal aStyle, const TWorkerSaleSyncArgs& aArgs,
                         TClientDataSet& cdsMain, QString& aMessage);
    // The body of a background style's task (between the frame's 998 and 997).
    static void RunTask(TPrintModal aStyle, const TWorkerSaleTaskConfig& aConfig,
                        TTaskContext& aTask);

    // The window's look-ups.
    static OleVariant Headships();
    static OleVariant WorkersOfShops(const QString& aShops);
};
