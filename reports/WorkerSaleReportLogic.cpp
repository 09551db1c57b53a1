/*
 * Holds the rules of the sales and takings reports apart from any window: which controls a style
 * needs, how its rows are sorted and filtered, and which server calls fetch them. Each style loads
 * by one of two routes. LoadSync fills a dataset directly for the worker and member styles, while
 * RunTask asks the server for the business styles and hands every result back as a task message,
 * so it touches no dataset itself. StyleSetup's Background flag marks the styles of the second
 * route, and the two switches have to agree with it. The remaining helpers work on the text or
 * dataset they are given and keep no state of their own.
 */
#include "WorkerSaleReportLogic.h"

#include "BackgroundTask.h"
#include "ClientReportRule.h"
#include "Kiv.Logger.h"
#include "WorkerReportRule.h"
#include "dataset/ClientDataSet.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/BusinessReportRuleClient.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/StorageRuleClient.h"
#include "proxies/SupplementRuleClient.h"
#include "proxies/TicketRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QTime>

using namespace Qt::StringLiterals;

namespace {

using S = TPrintModal;

// Doubles inner quotes before adding the outer ones, so a name can't end the literal early: O'Neil
// becomes 'O''Neil'. KeepSettlementRows undoes this form when it reads a list of shop ids.
QString wsQuoted(const QString& aText)
{
    QString t = aText;
    t.replace(u'\'', u"''"_s);
    return u'\'' + t + u'\'';
}

// Wraps the packet so that it can travel as a message value; IsEmptyPacket is the matching test on
// the receiving side.
QVariant wsPacket(const OleVariant& aPacket)
{
    return QVariant::fromValue(aPacket);
}

// Drops the time of day, for the storage calls, which take whole days. A value that is no valid
// date gives an empty string.
QString wsDay(const QVariant& aValue)
{
    return aValue.toDateTime().toString(u"yyyy-MM-dd"_s);
}

TDateTime wsValue(const QVariant& aValue)
{
    return TDateTime::fromDateTime(aValue.toDateTime());
}

} // namespace

// Starts from the struct's defaults and changes only what the style needs. The three lambdas write
// into the same s, so lines after a lambda call refine or override what it set. The switch has no
// default: a value without a case comes back with the plain defaults.
TWorkerSaleStyleSetup TWorkerSaleReportLogic::StyleSetup(TPrintModal aStyle)
{
    TWorkerSaleStyleSetup s;
    const auto worker = [&s](const QString& aCaption, bool aHeadship) {
        s.Caption = aCaption;
        s.WorkerId = true;
        s.Headship = aHeadship;
        s.WorkerScope = true;
    };
    // aTask is only the task's name. RunTask chooses the work by style, so styles that share a
    // name still need their own case there.
    const auto business = [&s](const QString& aCaption, const QString& aTask) {
        s.Caption = aCaption;
        s.HalfPanel = true;
        s.Background = true;
        s.TaskName = aTask;
    };
    // Used by the rankings that can be ordered by money or by deduction. Each style set up here
    // needs an entry in RankingFields, or its rows stay without the ranking index.
    const auto ranking = [&s](const QString& aCaption) {
        s.Caption = aCaption;
        s.Title.clear();
        s.Ranking = true;
        s.Headship = true;
        s.WorkerScope = true;
    };
    switch (aStyle) {
    case S::cReportByWorker:
        worker(u"业绩报表(按员工)"_s, false);
        break;
    case S::cReportByDate:
        worker(u"业绩报表(按日期)"_s, false);
        break;
    case S::cTotalReport:
        worker(u"业绩汇总报表"_s, true);
        s.LayoutName = u"WorkerSaleTotalReport"_s;
        break;
    case S::cTakingReport:
        business(u"营业收入报表"_s, u"LoadTakingDataSource"_s);
        break;
    case S::cProfitAnalysisReport:
        business(u"净利分析报表"_s, u"LoadTakingDataSource"_s);
        break;
    case S::cHandOverReport:
        business(u"收银员交班报表"_s, u"LoadHandOverDataSource"_s);
        s.Title = u"操作员"_s;
        s.UserLookup = true;
        s.ShopLabel = false;
        break;
    case S::cDestineDailyReport:
        business(u"预约每日统计报表"_s, u"LoadTakingDataSource"_s);
        break;
    case S::cWorkerDetail:
        worker(u"员工业绩明细报表"_s, true);
        s.Legend = true;
        s.WorkerList = true;
        s.LayoutName = u"WorkerSaleReportDetial"_s;
        break;
    case S::cWorkerPayReport:
        worker(u"员工工资统计报表"_s, true);
        break;
    case S::cClientCallIn:
        s.Caption = u"会员来访分析报表"_s;
        s.ClientId = true;
        s.Title.clear();
        s.HalfPanel = true;
        s.LayoutName = u"ClientCallInReport"_s;
        break;
    case S::cClientOnDayConsume:
        s.Caption = u"会员每日消费报表"_s;
        s.ClientId = true;
        s.HalfPanel = true;
        s.LayoutName = u"ClientOnDayConsumReport"_s;
        break;
    case S::cClientPercentage:
        s.Caption = u"会员消费对比报表"_s;
        s.Before = true;
        break;
    // Set up by hand and not through ranking(): this style has no money or deduction choice, and
    // RankingFields gives nothing for it, so LoadSync builds no index for it.
    case S::cWorkerOrder:
        s.Caption = u"员工业绩排行"_s;
        s.GridAtOnce = true;
        s.Title.clear();
        s.Headship = true;
        s.WorkerScope = true;
        s.LayoutName = u"WorkerSaleOrder"_s;
        break;
    case S::cWorkerOrderGood:
        ranking(u"员工产品业绩排行"_s);
        break;
    case S::cWorkerOrderService:
        ranking(u"员工客点业绩排行"_s);
        break;
    case S::cWorkerOrderNoService:
        ranking(u"员工轮牌业绩排行"_s);
        break;
    case S::cWorkerOrderSupplement:
        ranking(u"员工售卡业绩排行"_s);
        break;
    case S::cShopCheckOut:
        s.Caption = u"分店结算"_s;
        s.ShowZero = true;
        s.Background = true;
        s.TaskName = u"LoadShopCheckOutDataSource"_s;
        break;
    case S::cHandOverTotalReport:
        business(u"收银员汇总报表"_s, u"LoadHandOverToTalDataSource"_s);
        s.Title = u"操作员"_s;
        s.UserChecks = true;
        s.Shop = false;
        s.ShopLabel = false;
        break;
    case S::cTakingDaily:
        business(u"营业综合报表"_s, u"LoadTakingDailyDataSource"_s);
        break;
    case S::cWorkerCheckReport:
        worker(u"员工核对报表"_s, true);
        s.Legend = true;
        s.WorkerList = true;
        break;
    case S::cReportByGoodsType:
        business(u"大类统计报表"_s, u"LoadReportByGoodsDataSource"_s);
        break;
    case S::cReportByGoodsType1:
        business(u"小类统计报表"_s, u"LoadReportByGoodsDataSource"_s);
        break;
    case S::cWorkerCrossReport:
        worker(u"业绩汇总报表(按员工)"_s, false);
        s.ReportFile = true;
        break;
    case S::cTakingDailyByUserID:
        business(u"收银综合报表"_s, u"LoadTakingDailyByUserIDDataSource"_s);
        s.Title = u"操作员"_s;
        s.UserLookup = true;
        s.Shop = false;
        s.ShopLabel = false;
        break;
    }
    return s;
}

// These are exactly the styles that StyleSetup gives WorkerScope. A new worker style has to be
// added here, in StyleSetup and in LoadSync.
bool TWorkerSaleReportLogic::IsWorkerStyle(TPrintModal aStyle)
{
    switch (aStyle) {
    case S::cReportByWorker:
    case S::cReportByDate:
    case S::cTotalReport:
    case S::cWorkerDetail:
    case S::cWorkerPayReport:
    case S::cWorkerOrder:
    case S::cWorkerOrderGood:
    case S::cWorkerOrderService:
    case S::cWorkerOrderNoService:
    case S::cWorkerOrderSupplement:
    case S::cWorkerCheckReport:
    case S::cWorkerCrossReport:
        return true;
    default:
        return false;
    }
}

// Turns the checked names, separated by ";", into a dataset filter. "A;B" gives (F_HeadshipName =
// 'A') OR (F_HeadshipName = 'B'), and a single name gives the bare comparison. Empty parts are
// skipped, so ";" alone counts as nothing checked and gives an empty filter.
QString TWorkerSaleReportLogic::HeadshipFilter(const QString& aCheckedText)
{
    const QStringList names = aCheckedText.split(u';', Qt::SkipEmptyParts);
    if (names.isEmpty())
        return {};
    if (names.size() == 1)
        return u"F_HeadshipName = "_s + wsQuoted(names.first());
    QString filter = u"(F_HeadshipName = "_s + wsQuoted(names.first()) + u')';
    for (qsizetype i = 1; i < names.size(); ++i)
        filter += u" OR (F_HeadshipName = "_s + wsQuoted(names.at(i)) + u')';
    return filter;
}

// No checked shop means all shops. The suffix is added once after the whole list, not after each
// name: A and B give "A,B店".
QString TWorkerSaleReportLogic::CheckedShopsText(const QStringList& aCheckedDescriptions)
{
    if (aCheckedDescriptions.isEmpty())
        return u"全部店"_s;
    return aCheckedDescriptions.join(u',') + u"店"_s;
}

// Typed text wins and is returned exactly as typed, without quoting. Otherwise the ids come from
// the worker list, each quoted and joined by commas, as in 'W1','W2'. A list that isn't open gives
// an empty string. The walk moves the list's cursor to its end, and the filter set here stays on
// afterwards.
QString TWorkerSaleReportLogic::WorkerIdsText(const QString& aTyped, TClientDataSet& cdsWorker,
                                              bool aDimission)
{
    if (!aTyped.isEmpty())
        return aTyped;
    if (!cdsWorker.Active())
        return {};
    // With aDimission the filter is switched off so that workers who have left are included.
    // Without it, rows whose state is 离职 are hidden before the walk, which therefore never
    // collects their ids.
    if (aDimission) {
        cdsWorker.SetFiltered(false);
    } else {
        cdsWorker.SetFilter(u"F_STATE <> '离职'"_s);
        cdsWorker.SetFiltered(true);
    }
    QStringList ids;
    for (cdsWorker.First(); !cdsWorker.Eof(); cdsWorker.Next())
        ids << wsQuoted(cdsWorker.FieldByName(u"F_ID")->AsString());
    return ids.join(u',');
}

// The headship comes first in each list, so workers are ranked within their headship and not
// across the whole shop. An empty result means that the style has no ranking order.
QString TWorkerSaleReportLogic::RankingFields(TPrintModal aStyle, bool aByMoney)
{
    switch (aStyle) {
    case S::cWorkerOrderGood:
        return aByMoney ? u"F_HEADSHIPNAME;f_GoodMONEY"_s : u"F_HEADSHIPNAME;f_GoodDeduct"_s;
    case S::cWorkerOrderService:
        return aByMoney ? u"F_HEADSHIPNAME;f_serverMONEY"_s : u"F_HEADSHIPNAME;F_SERVENAMEDEDUCT"_s;
    case S::cWorkerOrderNoService:
        return aByMoney ? u"F_HEADSHIPNAME;f_NOserverMONEY"_s : u"F_HEADSHIPNAME;F_SERVEDEDUCT"_s;
    case S::cWorkerOrderSupplement:
        return aByMoney ? u"F_HEADSHIPNAME;F_SUPPLEMENT"_s : u"F_HEADSHIPNAME;F_SUPPLEMENTDEDUCT"_s;
    default:
        return {};
    }
}

// The first field of each list carries the row count and the others carry sums, so the order
// matters only for the first name. An unknown kind gives no footers.
QList<TGridFooter> TWorkerSaleReportLogic::Footer(char aKind)
{
    QStringList fields;
    switch (aKind) {
    case 'A':
        fields = {u"F_ShopId"_s,          u"f_GoodAmount"_s,     u"f_GoodMONEY"_s,
                  u"f_GoodDeduct"_s,      u"F_SERVENAMETIMES"_s, u"f_serverMONEY"_s,
                  u"F_SERVENAMEDEDUCT"_s, u"F_SERVETIMES"_s,     u"f_NOserverMONEY"_s,
                  u"F_SERVEDEDUCT"_s,     u"F_SUPPLEMENT"_s,     u"F_SUPPLEMENTDEDUCT"_s,
                  u"F_TotalDUCT"_s};
        break;
    case 'B':
        fields = {u"F_id"_s, u"F_MONEY"_s, u"F_DEDUCT"_s, u"F_AMOUNT"_s};
        break;
    case 'C':
        fields = {u"F_CLIENTID"_s,   u"F_SUMCONSUME"_s,   u"F_SUMREBATEMONEY"_s,
                  u"F_SUMODDMENT"_s, u"F_SUMGATHERING"_s, u"F_SUMTICKET"_s};
        break;
    case 'D':
        fields = {u"f_datetime"_s, u"f_money"_s, u"f_reayMoney"_s, u"F_ADDSUPPLEMENTMONEY"_s,
                  u"F_ADDFACTSUPPLEMENTMONEY"_s};
        break;
    default:
        return {};
    }
    // The default branch has already returned, so fields holds at least one name here.
    QList<TGridFooter> footers{{fields.first(), TGridFooter::Count, u"合计:0"_s}};
    for (qsizetype i = 1; i < fields.size(); ++i)
        footers.append({fields.at(i), TGridFooter::Sum, QString()});
    return footers;
}

// Rows are grouped by shop first unless exactly one shop is chosen. A count of 0 therefore also
// sorts by shop and date, as does 3, while 1 sorts by date alone. A station without a shop always
// sorts by date.
QString TWorkerSaleReportLogic::TakingIndexFields(int aShopCount, const QString& aStationShop)
{
    return aShopCount != 1 && !aStationShop.isEmpty() ? u"F_SHOPID;F_DATE"_s : u"F_DATE"_s;
}

// Rebuilds the dataset's sort as a single named index. Fields listed in aDescFields run downwards
// and the others upwards; an empty aDescFields sorts everything upwards.
void TWorkerSaleReportLogic::SortIndexByFields(TClientDataSet& aData, const QString& aFields,
                                               const QString& aDescFields)
{
    // The active order is released before the definitions are cleared, so the dataset isn't left
    // pointing at an index that is gone.
    aData.SetIndexFieldNames(QString());
    aData.SetIndexName(QString());
    aData.IndexDefs().clear();
    // The name is the time of day down to the millisecond: 14:05:09.123 gives "140509123". Earlier
    // definitions were cleared above, so the name has no older index to clash with.
    const QString name = QTime::currentTime().toString(u"HHmmsszzz"_s);
    aData.AddIndex(name, aFields, 0, aDescFields);
    aData.SetIndexName(name);
}

// Cuts the settlement rows down in place, in up to two passes: first by shop, then, with
// aDropZero, by amount. The settlement request in RunTask carries no shop ids, so the choice of
// shops takes effect only here. A dataset that isn't open is left alone.
void TWorkerSaleReportLogic::KeepSettlementRows(TClientDataSet& aData, bool aAllShops,
                                                const QString& aShops, const QString& aStationShop,
                                                bool aDropZero)
{
    if (!aData.Active())
        return;
    // Without a 店号 column the shop pass is skipped and rows of every shop go on to the zero pass.
    TField* shop = aData.FindField(u"店号");
    if (shop) {
        // Without right 23 the station's own shop; with it the chosen ones (all for none).
        const QStringList chosen = [&] {
            QStringList ids;
            // The ids may arrive as a quoted list, while the column holds plain ones. Each is
            // trimmed, loses its outer quotes and has doubled quotes halved: '01', 'O''X' becomes
            // 01 and O'X. Ids without quotes pass through unchanged. The size check keeps a lone
            // quote from being taken as both ends.
            for (QString id : aShops.split(u',', Qt::SkipEmptyParts)) {
                id = id.trimmed();
                if (id.startsWith(u'\'') && id.endsWith(u'\'') && id.size() >= 2)
                    id = id.mid(1, id.size() - 2).replace(u"''"_s, u"'"_s);
                ids << id;
            }
            return ids;
        }();
        aData.First();
        // Deleting puts the cursor on the following row, so Next is called only for a row that is
        // kept. Calling it after Delete as well would skip a row unchecked.
        while (!aData.Eof()) {
            const QString id = shop->AsString();
            const bool keep =
                aAllShops ? (chosen.isEmpty() || chosen.contains(id)) : id == aStationShop;
            if (keep)
                aData.Next();
            else
                aData.Delete();
        }
    }
    if (!aDropZero)
        return;
    aData.First();
    while (!aData.Eof()) {
        // A row is dropped when none of its money or floating-point columns holds an amount.
        // Columns of other types, such as integers and text, aren't looked at, so a row with only
        // a count still goes. The loop ends at the first amount other than zero.
        bool zero = true;
        for (int i = 0; i < aData.FieldCount() && zero; ++i) {
            const TField* f = aData.Field(i);
            const TFieldType t = f->DataType();
            if (t == ftCurrency || t == ftFMTBcd || t == ftFloat)
                zero = f->AsCurrency() == Currency();
        }
        if (zero)
            aData.Delete();
        else
            aData.Next();
    }
    aData.First();
}

// Tests whether the value carries a data packet at all, not whether the packet has rows. The type
// is checked first because value() on an unsuitable QVariant would just give a default OleVariant.
bool TWorkerSaleReportLogic::IsEmptyPacket(const QVariant& aValue)
{
    return !aValue.canConvert<OleVariant>() || !aValue.value<OleVariant>().isPacket();
}

// Gives start and end texts that cover whole days, from 00:00:00 to 23:59:59. The list has two
// entries, four with a comparison period following the main one, or none for styles without a
// default, so callers must check its size.
QStringList TWorkerSaleReportLogic::DefaultPeriod(TPrintModal aStyle, const QDate& aToday)
{
    const auto day = [](const QDate& d, bool aEnd) -> QString {
        return d.toString(u"yyyy-MM-dd"_s) + (aEnd ? u" 23:59:59"_s : u" 00:00:00"_s);
    };
    // Today and the fifteen days before it: on the 20th, from the 5th to the 20th, sixteen days in
    // all.
    if (aStyle == S::cClientCallIn)
        return {day(aToday.addDays(-15), false), day(aToday, true)};
    // Two adjoining periods of seven days: on the 20th, the 14th to the 20th is compared with the
    // 7th to the 13th. They must not overlap, or a day would count on both sides.
    if (aStyle == S::cClientPercentage)
        return {day(aToday.addDays(-6), false), day(aToday, true), day(aToday.addDays(-13), false),
                day(aToday.addDays(-7), true)};
    return {};
}

// Looks at the current row only, so the answer can change as the cursor moves. The type has to
// contain 消费, not equal it; a missing column counts as no detail.
bool TWorkerSaleReportLogic::ShowsDetail(TClientDataSet& aMain)
{
    if (!aMain.Active() || aMain.IsEmpty())
        return false;
    const TField* f = aMain.FindField(u"f_checktype");
    return f && f->AsString().contains(u"消费"_s);
}

// Fills cdsMain on the calling thread and returns true once the load call has been made. False
// with aMessage set means that a needed time is blank, and no request was sent. False with
// aMessage untouched means that the style has no load here.
bool TWorkerSaleReportLogic::LoadSync(TPrintModal aStyle, const TWorkerSaleSyncArgs& a,
                                      TClientDataSet& cdsMain, QString& aMessage)
{
    // The worker list's choice counts only where one shop of the station is chosen.
    const bool selectModel = a.StationHasShop && a.ShopCount == 1 ? a.WorkerShopScope : true;
    switch (aStyle) {
    // Both styles make the same request; only the sort fields differ, worker before date or date
    // before worker.
    case S::cReportByWorker:
    case S::cReportByDate:
        TWorkerReportRule::GetWorkerSale(a.StartValue, a.EndValue, a.BusinessStart, a.BusinessEnd,
                                         a.Shops, a.WorkerId, a.AttendanceMode, cdsMain,
                                         aStyle == S::cReportByWorker ? u"F_WORKERID;F_DATE"_s
                                                                      : u"F_DATE;F_WORKERID"_s,
                                         a.Dimission, a.NoYeji, selectModel, a.SelectDB);
        return true;
    case S::cWorkerCrossReport:
        TWorkerReportRule::GetWorkerSaleForCrossReport(
            a.StartValue, a.EndValue, a.BusinessStart, a.BusinessEnd, a.Shops, a.WorkerId,
            a.AttendanceMode, cdsMain, u"F_WORKERID;F_DATE"_s, a.Dimission, a.NoYeji, selectModel,
            a.SelectDB);
        return true;
    case S::cWorkerPayReport:
        TWorkerReportRule::GetWorkerSalePay(a.StartText, a.EndText, a.BusinessStart, a.BusinessEnd,
                                            a.Shops, a.WorkerId, a.AttendanceMode, cdsMain,
                                            u"F_WORKERID"_s, a.Dimission, a.NoYeji, selectModel,
                                            a.SelectDB);
        return true;
    case S::cTotalReport:
    case S::cWorkerOrder:
    case S::cWorkerOrderGood:
    case S::cWorkerOrderService:
    case S::cWorkerOrderNoService:
    case S::cWorkerOrderSupplement: {
        // Only the total report passes on the typed worker id. The rankings send an empty one, so
        // an id left in the field doesn't reach their request.
        const QString worker = aStyle == S::cTotalReport ? a.WorkerId : QString();
        TWorkerReportRule::GetWorkerSaleTotal(a.Dimission, a.NoYeji, a.StartText, a.EndText,
                                              a.BusinessStart, a.BusinessEnd, a.Shops, worker,
                                              cdsMain, QString(), selectModel, a.SelectDB);
        // Empty for the total report and the plain ranking, whose rows keep the order the load
        // gave them. For the others the same list is passed as sort fields and as descending
        // fields, so the largest amounts come first within a headship.
        const QString ranking = RankingFields(aStyle, a.ByMoney);
        if (!ranking.isEmpty())
            SortIndexByFields(cdsMain, ranking, ranking);
        return true;
    }
    // These two take the list of ids in WorkerIds, not the single WorkerId, and pass
    // WorkerShopScope directly instead of selectModel.
    case S::cWorkerDetail:
    case S::cWorkerCheckReport: {
        TWorkerReportRule::GetWorkerDetail(a.StartText, a.EndText, a.BusinessStart, a.BusinessEnd,
                                           a.Shops, a.WorkerIds, cdsMain, a.NoYeji,
                                           a.WorkerShopScope, a.SelectDB);
        const QString fields = u"F_WORKERID;F_type;f_isnamed"_s;
        // The check report runs downwards on all three fields and the detail report upwards on the
        // same three.
        SortIndexByFields(cdsMain, fields, aStyle == S::cWorkerCheckReport ? fields : QString());
        return true;
    }
    case S::cClientCallIn:
        if (a.StartText.isEmpty() || a.EndText.isEmpty()) {
            aMessage = u"开始时间！结束时间要输入"_s;
            return false;
        }
        TClientReportRule::GetClientCallIn(a.StartText, a.EndText, a.Shops, a.ClientId, cdsMain);
        return true;
    case S::cClientOnDayConsume:
        TClientReportRule::GetClientOnDayConsume(a.StartText, a.EndText, a.ClientId, a.Shops,
                                                 cdsMain);
        return true;
    // All four times are required, since a comparison needs both periods. The earlier period goes
    // first in the call, followed by the main one.
    case S::cClientPercentage:
        if (a.StartText.isEmpty() || a.EndText.isEmpty() || a.BeforeStart.isEmpty() ||
            a.BeforeEnd.isEmpty()) {
            aMessage = u"原时间和对比时间不能为空"_s;
            return false;
        }
        TClientReportRule::GetClientSupplePercentage(a.BeforeStart, a.BeforeEnd, a.StartText,
                                                     a.EndText, a.Shops, cdsMain);
        return true;
    default:
        return false;
    }
}

namespace {

// BR(...) of the loads: the business report with the window's business times, always as a
// chain. Whether the skip applies the server decides from the caller's right 108.
OleVariant wsBusiness(const TWorkerSaleTaskConfig& c, const TTaskContext& t, const QString& aUser,
                      const QString& aSkip, bool aTotal, bool aBank)
{
    // The times, shops and user come from the task's parameters and the business hours from the
    // config, so no control of the window is read while the task runs.
    return TBusinessReportRuleClient().GetBusinessReport(
        wsValue(t.param(u"StartEditValue"_s)), wsValue(t.param(u"EndEditValue"_s)), c.BusinessStart,
        c.BusinessEnd, t.param(u"ShopIds"_s).toString(), aUser, aSkip, true, aTotal, aBank);
}

OleVariant wsConsume(const TWorkerSaleTaskConfig& c, const TTaskContext& t, const QString& aUser)
{
    return TBusinessReportRuleClient().GetConsumeAnalyse(
        wsValue(t.param(u"StartEditValue"_s)), wsValue(t.param(u"EndEditValue"_s)), c.BusinessStart,
        c.BusinessEnd, t.param(u"ShopIds"_s).toString(), aUser, true, true);
}

// Exactly one shop gives the detailed report, narrowed by user and skip value and with the bank
// setting applied. Every other count, 0 included, gives the total form, which gets neither user
// nor skip value.
void wsTaking(const TWorkerSaleTaskConfig& c, TTaskContext& t)
{
    const OleVariant rows =
        t.param(u"ShopCount"_s).toInt() == 1
            ? wsBusiness(c, t, t.param(u"aUserID"_s).toString(), t.param(u"SkipNum"_s).toString(),
                         false, c.FilteredBank)
            : wsBusiness(c, t, QString(), QString(), true, false);
    t.post(WorkerSaleMsg::Taking, wsPacket(rows));
}

// Fetches the hand-over one server call at a time and posts each result as soon as it is there, so
// the window can fill dataset by dataset. Nothing is caught here: an exception ends the load
// before the counts or the finish message are posted.
void wsHandOver(const TWorkerSaleTaskConfig& c, TTaskContext& t)
{
    const bool one = t.param(u"IsHaveOneShop"_s).toBool();
    const QString user = t.param(u"aUserID"_s).toString();
    // Blank unless there is exactly one shop. The consumption, supplement and card change calls
    // use it, while the calls further down that take user send the operator in either case.
    const QString oneUser = one ? user : QString();
    const QString start = t.param(u"StartDate"_s).toString();
    const QString end = t.param(u"EndDate"_s).toString();
    const QString shops = t.param(u"ShopIds"_s).toString();
    t.post(WorkerSaleMsg::HandOverMain,
           wsPacket(
               one ? wsBusiness(c, t, user, t.param(u"SkipNum"_s).toString(), false, c.FilteredBank)
                   : wsBusiness(c, t, QString(), QString(), true, false)));
    t.post(WorkerSaleMsg::HandOverConsume, wsPacket(wsConsume(c, t, oneUser)));
    t.post(WorkerSaleMsg::HandOverTaking,
           wsPacket(TSupplementRuleClient().GetSupplementAnalyse(start, end, shops, oneUser)));
    t.post(WorkerSaleMsg::HandOverCardChange,
           wsPacket(TSupplementRuleClient().GetCardChangeAnalyse(start, end, shops, oneUser)));
    t.post(WorkerSaleMsg::HandOverStorage,
           wsPacket(TStorageRuleClient().GetStorageAnalyse(
               wsDay(t.param(u"StartEditValue"_s)), wsDay(t.param(u"EndEditValue"_s)), shops)));
    t.post(WorkerSaleMsg::HandOverCheckOut,
           wsPacket(TReceiveRuleClient().GetRecByCheckOut(start, end, shops)));
    t.post(WorkerSaleMsg::HandOverVSupplement,
           wsPacket(TSupplementRuleClient().GetVByModifyByDate(start, end, shops)));
    // Kept until the counts message, where it is the third value after the two checkout counts.
    // The order in that list is a contract with whoever reads it.
    const int unSupplement = TSupplementRuleClient().GetUnSupplementCount(start, end, shops);
    t.post(
        WorkerSaleMsg::VSupplementTotal,
        wsPacket(TSupplementRuleClient().GetVSupplementByDateAndUserId(start, end, shops, user)));
    int reCheckout = 0;
    int delCheckout = 0;
    {
        // One client serves both counts, and the block ends its life before the next requests
        // start.
        TCheckOutRuleClient checkouts;
        reCheckout = checkouts.GetReCheckoutCount(start, end, shops);
        delCheckout = checkouts.GetDeleteCheckoutCount(start, end, shops);
    }
    t.post(WorkerSaleMsg::HandOverConsumeGoods,
           wsPacket(TConsumeRuleClient().GetGoodsSaleStatByUserId(start, end, shops, user)));
    t.post(WorkerSaleMsg::HandOverConsumeTicket,
           wsPacket(TConsumeRuleClient().GetConsumeTicketByUserId(start, end, shops, user)));
    // The counts reach the window as a message, never written from this thread.
    t.post(WorkerSaleMsg::HandOverCounts, QVariantList{reCheckout, delCheckout, unSupplement});
    // Posted after every dataset and the counts, so its arrival means that the whole hand-over was
    // fetched.
    t.post(WorkerSaleMsg::HandOverFinish, u"MSG_WorkerSale_HandOver_Finish"_s);
}

// Start and finish are posted even when no user is checked, so the receiver can pair its
// preparation with its clean-up in every run that doesn't fail.
void wsHandOverTotal(const TWorkerSaleTaskConfig& c, TTaskContext& t)
{
    t.post(WorkerSaleMsg::HandOverTotalStart, u"MSG_WorkerSale_HandOverToTalData_Start"_s);
    // Splitting an empty text gives one empty name, not an empty list. Without this test, a run
    // with no users would request a report for a blank user.
    if (t.param(u"UsersCount"_s).toInt() > 0) {
        // Only ";" separates the names: a blank is part of a name.
        const QStringList users = t.param(u"Users"_s).toString().split(u';');
        // Every user gets a request and a message of the same id, so the receiver must add the
        // rows and not replace them: "A;B C" gives two messages, for A and for B C.
        for (const QString& user : users)
            t.post(WorkerSaleMsg::HandOverTotalRows,
                   wsPacket(wsBusiness(c, t, user, QString(), true, false)));
    }
    t.post(WorkerSaleMsg::HandOverTotalFinish, u"MSG_WorkerSale_HandOverToTalData_Finish"_s);
}

// Works like the hand-over load but over all operators: where a call takes a user, it is sent
// blank. Each result has its own message, and the finish message comes last.
void wsTakingDaily(const TWorkerSaleTaskConfig& c, TTaskContext& t)
{
    const QString start = t.param(u"StartText"_s).toString();
    const QString end = t.param(u"EndText"_s).toString();
    const QString shops = t.param(u"ShopIds"_s).toString();
    t.post(WorkerSaleMsg::DailyMain, wsPacket(wsBusiness(c, t, QString(), QString(), true, false)));
    TKivLogger::Log(SynLogLevel::sllInfo, u"RunRefeshTakingDailyData"_s);
    t.post(WorkerSaleMsg::DailyConsume, wsPacket(wsConsume(c, t, QString())));
    TKivLogger::Log(SynLogLevel::sllInfo, u"RunRefeshTakingDailyData"_s);
    // The goods statistics get the full time to the second from the edit values, unlike the
    // storage call below, which gets only the days.
    const QString startValue =
        t.param(u"StartEditValue"_s).toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    const QString endValue =
        t.param(u"EndEditValue"_s).toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    // The config picks one of two statistics calls. Both results go out under the same message id,
    // so the receiver needn't know which one was used.
    t.post(WorkerSaleMsg::DailyGoodsSaleStat,
           wsPacket(
               c.GoodsSaleUseCheckOut
                   ? TConsumeRuleClient().GetGoodsSaleStatA(startValue, endValue, shops, 0)
                   : TConsumeRuleClient().GetGoodsSaleStat(startValue, endValue, shops, false, 0)));
    // This id is shared with the hand-over load, which posts the figures of one operator under it.
    // Here they cover the period without naming an operator.
    t.post(WorkerSaleMsg::VSupplementTotal,
           wsPacket(TSupplementRuleClient().GetVSupplementByDate(start, end, shops)));
    t.post(WorkerSaleMsg::DailyTaking,
           wsPacket(TSupplementRuleClient().GetSupplementAnalyse(start, end, shops, QString())));
    t.post(WorkerSaleMsg::DailyCardChange,
           wsPacket(TSupplementRuleClient().GetCardChangeAnalyse(start, end, shops, QString())));
    t.post(WorkerSaleMsg::DailyVSupplement,
           wsPacket(TSupplementRuleClient().GetVByModifyByDate(start, end, shops)));
    t.post(WorkerSaleMsg::DailySupplementCardType,
           wsPacket(TSupplementRuleClient().GetSupplementCardType(start, end, shops, QString())));
    t.post(WorkerSaleMsg::DailyStorage,
           wsPacket(TStorageRuleClient().GetStorageAnalyse(
               wsDay(t.param(u"StartEditValue"_s)), wsDay(t.param(u"EndEditValue"_s)), shops)));
    t.post(WorkerSaleMsg::DailyCheckOut,
           wsPacket(TReceiveRuleClient().GetRecByCheckOut(start, end, shops)));
    t.post(
        WorkerSaleMsg::DailyTicketDetail,
        wsPacket(TTicketRuleClient().GetCheckoutTicketDetailReport(start, end, shops, QString())));
    t.post(WorkerSaleMsg::DailyTicketDetailV2,
           wsPacket(
               TTicketRuleClient().GetCheckoutTicketDetailReportV2(start, end, shops, QString())));
    t.post(WorkerSaleMsg::DailyFinish, u"MSG_WorkerSale_TakingDailyData_Finish"_s);
}

// The takings for one operator: aUserID goes into every request, including the workers'
// deductions, and the main report is asked for in detailed form.
void wsTakingDailyByUser(const TWorkerSaleTaskConfig& c, TTaskContext& t)
{
    const QString start = t.param(u"StartText"_s).toString();
    const QString end = t.param(u"EndText"_s).toString();
    const QString shops = t.param(u"ShopIds"_s).toString();
    const QString user = t.param(u"aUserID"_s).toString();
    t.post(WorkerSaleMsg::ByUserMain, wsPacket(wsBusiness(c, t, user, QString(), false, false)));
    t.post(WorkerSaleMsg::ByUserConsume, wsPacket(wsConsume(c, t, user)));
    t.post(WorkerSaleMsg::ByUserConsumeWorker,
           wsPacket(TBusinessReportRuleClient().GetWorkerDeductReport(
               start, end, c.BusinessStart, c.BusinessEnd, shops, QString(), true, true,
               c.AttendanceMode, user, c.JiShiChaZhongShiJian, false, false, true)));
    t.post(WorkerSaleMsg::ByUserTaking,
           wsPacket(TSupplementRuleClient().GetSupplementAnalyse(start, end, shops, user)));
    t.post(WorkerSaleMsg::ByUserCardChange,
           wsPacket(TSupplementRuleClient().GetCardChangeAnalyse(start, end, shops, user)));
    t.post(WorkerSaleMsg::ByUserFinish, u"MSG_WorkerSale_TakingDailyByUserIDData_Finish"_s);
}

} // namespace

// Runs away from the window's thread, so it works only from the config and the task's parameters
// and answers only by posting. The cases are the styles that StyleSetup marks as Background; for
// any other style nothing is posted at all.
void TWorkerSaleReportLogic::RunTask(TPrintModal aStyle, const TWorkerSaleTaskConfig& aConfig,
                                     TTaskContext& aTask)
{
    switch (aStyle) {
    case S::cTakingReport:
    case S::cProfitAnalysisReport:
    case S::cDestineDailyReport:
        wsTaking(aConfig, aTask);
        break;
    case S::cHandOverReport:
        wsHandOver(aConfig, aTask);
        break;
    case S::cHandOverTotalReport:
        wsHandOverTotal(aConfig, aTask);
        break;
    case S::cShopCheckOut:
        aTask.post(
            WorkerSaleMsg::ShopCheckOut,
            wsPacket(TBusinessReportRuleClient().GetShopCheckOutReport(
                aTask.param(u"StartText"_s).toString(), aTask.param(u"EndText"_s).toString())));
        break;
    case S::cReportByGoodsType:
    case S::cReportByGoodsType1:
        // Both goods styles send the same request and post the same id. The request doesn't say
        // which of the two is shown, so the split between them has to be made from the rows
        // afterwards.
        aTask.post(WorkerSaleMsg::GoodsType,
                   wsPacket(TBusinessReportRuleClient().GetReportForGoodsType(
                       aTask.param(u"StartText"_s).toString(), aTask.param(u"EndText"_s).toString(),
                       aTask.param(u"ShopIds"_s).toString(), aConfig.UserName,
                       aConfig.CanSeeAllUserReport)));
        break;
    case S::cTakingDaily:
        wsTakingDaily(aConfig, aTask);
        break;
    case S::cTakingDailyByUserID:
        wsTakingDailyByUser(aConfig, aTask);
        break;
    default:
        break;
    }
}

// Returns the raw packet, as WorkersOfShops does; loading it into a dataset is left to the caller.
OleVariant TWorkerSaleReportLogic::Headships()
{
    return TBaseInfoRuleClient().GetAll(2, false, false);
}

OleVariant TWorkerSaleReportLogic::WorkersOfShops(const QString& aShops)
{
    return TWorkerRuleClient().GetByShopID(aShops);
}
