/*
 * Picks the template a report style needs, binds the window's datasets to it, fills its memos and
 * prepares, prints or designs it. Prepare, Print and Design all go through load, which settles
 * file and engine, reduces cdsMain's figures where style and right call for it, and then binds,
 * loads and fills. Apply does the binding and filling on a caller's report without loading a file.
 * load keeps the engine in m_engine, and Report() picks one of the two report objects by it. The
 * reduction changes the window's own rows, so a weak reference to the reduced table keeps it from
 * happening twice.
 */
#include "WorkerSaleTemplates.h"

#include "../Form/Gateways/ReportsGateway.h"
#include "AppInfo.h"
#include "Kiv.Logger.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataTable.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The ".frf" report datasets and the window's dataset each one shows.
constexpr std::pair<const char16_t*, const char16_t*> kWorkerSaleFrfBindings[] = {
    {u"frDBDataSet1", u"cdsMain"},
    {u"frDBDataSet2", u"cdsVSupplement"},
    {u"frDBDataSetSupplementTotal", u"cdsVSupplementTotal"},
    {u"frDBDataSetGoodsSaleStat", u"cdsGoodsSaleStat"},
    {u"frDBDataSetcdsConsumeGoods", u"cdsConsumeGoods"},
    {u"frDBDataSetConsumeTicket", u"cdsConsumeTicket"},
    {u"frDBDataSetTicketDetail", u"cdsTicketDetail"},
    {u"frDBDataSetcdsSupplementCardType", u"cdsSupplementCardType"},
    {u"frDBDataSetTicketDetailV2", u"cdsTicketDetailV2"},
};

// The fixed template of each style; the taking report, the worker check and the cross report
// are chosen at run time.
const char16_t* workerSaleFixedTemplate(TPrintModal aStyle)
{
    switch (aStyle) {
    case TPrintModal::cReportByWorker:
        return u"Report/WorkerSaleByWorker.frf";
    case TPrintModal::cReportByDate:
        return u"Report/WorkerSaleByDate.frf";
    case TPrintModal::cTotalReport:
        return u"Report/WorkerSaleTotal.frf";
    case TPrintModal::cProfitAnalysisReport:
        return u"Report/ProfitAnalysisReport.frf";
    case TPrintModal::cHandOverReport:
        return u"Report/HandOverReport.frf";
    case TPrintModal::cDestineDailyReport:
        return u"Report/DestineDailyReport.frf";
    case TPrintModal::cWorkerDetail:
        return u"Report/WorkerDetail.frf";
    case TPrintModal::cWorkerPayReport:
        return u"Report/WorkerPay.frf";
    case TPrintModal::cClientCallIn:
        return u"Report/ClientCallIn.frf";
    case TPrintModal::cClientOnDayConsume:
        return u"Report/ClientOnDayConsume.frf";
    case TPrintModal::cClientPercentage:
        return u"Report/ClientPercentage.frf";
    case TPrintModal::cWorkerOrder:
        return u"Report/WorkerSaleOrder.frf";
    case TPrintModal::cWorkerOrderGood:
        return u"Report/WorkerSaleOrderGood.frf";
    case TPrintModal::cWorkerOrderService:
        return u"Report/WorkerSaleOrderService.frf";
    case TPrintModal::cWorkerOrderNoService:
        return u"Report/WorkerSaleOrderNoService.frf";
    case TPrintModal::cWorkerOrderSupplement:
        return u"Report/WorkerSaleOrderSupplement.frf";
    case TPrintModal::cShopCheckOut:
        return u"Report/分店对帐/分店结算.frf";
    case TPrintModal::cHandOverTotalReport:
        return u"Report/HandOverTotal.frf";
    case TPrintModal::cTakingDaily:
        return u"Report/TakingDaily.frf";
    case TPrintModal::cReportByGoodsType:
        return u"Report/ReportByGoodsType.frf";
    case TPrintModal::cReportByGoodsType1:
        return u"Report/ReportByGoodsType1.frf";
    case TPrintModal::cTakingDailyByUserID:
        return u"Report/TakingDailyByUserID.frf";
    // WorkerSaleTemplateFile handles these three in cases of its own, so its default branch only
    // meets styles that have a name here.
    case TPrintModal::cTakingReport:
    case TPrintModal::cWorkerCheckReport:
    case TPrintModal::cWorkerCrossReport:
        break;
    }
    return nullptr;
}

// Any count other than 1 counts as all shops while a station shop is set, so with 0 or 3 shops
// checked the figures stay whole whatever the right. With an empty gShopID the count plays no part
// and right 108 alone decides.
bool workerSaleTakingIsReduced(const TWorkerSaleTemplateInput& aInput)
{
    const bool allShops = aInput.checkedShopCount != 1 && !gShopID.isEmpty();
    return !allShops && !aInput.hasRight108;
}

// Callers append "/" themselves, so trailing slashes go: "C:/App//" becomes "C:/App". An empty
// argument means the station's folder.
QString workerSaleFolder(const QString& aFolder)
{
    QString folder = aFolder.isEmpty() ? stationFolder() : aFolder;
    while (folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

} // namespace

// Gives a name, not a promise that the file exists: load and Design test for it and show this
// relative path in their message.
QString WorkerSaleTemplateFile(const QString& aProgramFolder,
                               const TWorkerSaleTemplateInput& aInput)
{
    switch (aInput.style) {
    case TPrintModal::cTakingReport:
        // This is the same test as in workerSaleTakingIsReduced, so past this point that helper's
        // answer depends on right 108 alone. Two checked shops on a station with a shop give
        // TakingReportAll.
        if (aInput.checkedShopCount != 1 && !gShopID.isEmpty())
            return u"Report/TakingReportAll.frf"_s;
        return workerSaleTakingIsReduced(aInput) ? u"Report/TakingReportByPercentage.frf"_s
                                                 : u"Report/TakingReport.frf"_s;
    case TPrintModal::cWorkerCheckReport:
        // The extension follows the engine function, which load also asks for m_engine, so file
        // and engine rest on the same rule.
        return WorkerSaleTemplateEngine(aProgramFolder, aInput.style) == TWorkerSaleEngine::Fr3
                   ? u"Report/WorkerCheck.fr3"_s
                   : u"Report/WorkerCheck.frf"_s;
    case TPrintModal::cWorkerCrossReport: {
        // Only a plain file name of the folder: the chooser lists the folder's files.
        const QString chosen = QFileInfo(aInput.crossReportFile.trimmed()).fileName();
        // Folders in the chosen text are dropped: "sub/A.fr3" gives "A.fr3". Blank text, or text
        // ending in "/", leaves no name and gives the default file.
        return u"Report/业绩汇总/"_s + (chosen.isEmpty() ? u"WorkerCrossReport.fr3"_s : chosen);
    }
    default:
        return QString::fromUtf16(workerSaleFixedTemplate(aInput.style));
    }
}

// The cross report counts as Fr3 whatever extension its chosen file has. For the worker check the
// disk is asked on each call, so a WorkerCheck.fr3 put there while the window is open counts from
// the next preparation.
TWorkerSaleEngine WorkerSaleTemplateEngine(const QString& aProgramFolder, TPrintModal aStyle)
{
    if (aStyle == TPrintModal::cWorkerCrossReport)
        return TWorkerSaleEngine::Fr3;
    if (aStyle == TPrintModal::cWorkerCheckReport &&
        QFileInfo::exists(workerSaleFolder(aProgramFolder) + u"/Report/WorkerCheck.fr3"_s))
        return TWorkerSaleEngine::Fr3;
    return TWorkerSaleEngine::Frf;
}

// Edits and posts the rows of aMain itself, so the reduced figures show wherever these rows are
// shown. Calling it twice reduces twice: at 80 percent, 100.00 becomes 80.00 and then 64.00.
// scaleOnce is there to prevent that.
bool ScaleByBusinessPercentage(TClientDataSet& aMain, int aPercentage)
{
    if (aPercentage == 100 || !aMain.Active())
        return false;
    // At 85 percent the factor is 0.85, and an amount of 200.00 becomes 170.00.
    const Currency factor = Currency(aPercentage) / Currency(100);
    static const char16_t* const fields[] = {u"F_SERVESUM", u"F_GOODSSUM",      u"F_CONSUME",
                                             u"F_NORMAL",   u"F_OtherCheckOut", u"F_TICKET",
                                             u"F_ODDMENT",  u"F_REBATEMONEY"};
    for (aMain.First(); !aMain.Eof(); aMain.Next()) {
        aMain.Edit();
        for (const char16_t* name : fields) {
            TField* f = aMain.FieldByName(QStringView(name));
            f->SetAsCurrency(f->AsCurrency() * factor);
        }
        aMain.Post();
    }
    // The loop ends past the last row. The cursor goes to the first row, not back to the one it
    // stood on before.
    aMain.First();
    return true;
}

// The folder is cleaned once here, so the other methods can join paths with "/". The report
// variable is set through a static call and is not tied to this printer's two reports:
// constructing another printer sets it anew.
TWorkerSalePrinter::TWorkerSalePrinter(TWorkerSaleDataSets aDataSets, const QString& aProgramFolder)
    : m_dataSets(std::move(aDataSets)), m_folder(workerSaleFolder(aProgramFolder))
{
    QString synced;
    if (gSystemParameter.IsUseLocalData) {
        // The time is only a text for the reports. When it cannot be read, the error is logged and
        // the text stays empty, so the printer can still be built.
        try {
            synced = windowServices().lastSynDateTime();
        } catch (const std::exception& e) {
            TKivLogger::LogException(e, u"TWorkerSaleReporTForm.LastSynDateTime"_s);
        }
    }
    TReport::SetGlobalVariable(u"LastSynDateTime"_s, TReportValue::fromText(synced));
}

TWorkerSalePrinter::~TWorkerSalePrinter() = default;

// Before the first load m_engine is Frf, so this gives the still empty frReport1.
TReport& TWorkerSalePrinter::Report()
{
    return m_engine == TWorkerSaleEngine::Fr3 ? m_frxReport : m_frReport;
}

// Tells one load from another by the identity of its row table, not by a flag that every reload
// would have to reset. The weak reference does not keep old rows alive, and it expires with them.
void TWorkerSalePrinter::scaleOnce()
{
    TClientDataSet* main = m_dataSets.value(u"cdsMain"_s);
    if (!main || !main->Active())
        return;
    const std::shared_ptr<const void> rows = main->DataPacketPtr()->table();
    // The test of rows matters: an expired reference locks to null and would otherwise equal a
    // null table, which would then pass as already reduced.
    if (rows && m_scaledRows.lock() == rows)
        return;
    // The result is not looked at: rows left alone at 100 percent are remembered as well, so a
    // percentage changed later has no effect on them.
    ScaleByBusinessPercentage(*main, gShopWorkerQueueParameter.BusinessPercentage);
    // The edited rows: a further preparation of this load finds them and leaves them.
    m_scaledRows = main->DataPacketPtr()->table();
}

// When the file does not exist, m_engine and m_file already name the new style although nothing
// was loaded. The memos are filled after LoadFromFile because they are objects of the template
// just read.
bool TWorkerSalePrinter::load(const TWorkerSaleTemplateInput& aInput)
{
    const QString relative = WorkerSaleTemplateFile(m_folder, aInput);
    m_engine = WorkerSaleTemplateEngine(m_folder, aInput.style);
    m_file = m_folder + u'/' + relative;
    if (!QFileInfo::exists(m_file)) {
        MsgBox(u"报表文件[%1]不存在"_s.arg(relative), MB::ICONWARNING);
        return false;
    }
    scaleIfReduced(aInput);
    // The pages of the previous preparation go first, so an error raised while loading does not
    // leave another style's pages to be shown.
    Report().ClearPrepared();
    bind(Report(), m_engine, aInput);
    Report().LoadFromFile(m_file);
    fillMemos(Report(), aInput);
    return true;
}

// load, Apply and Design all reduce through this one condition, the same that chooses
// TakingReportByPercentage, so template and figures go together.
void TWorkerSalePrinter::scaleIfReduced(const TWorkerSaleTemplateInput& aInput)
{
    if (aInput.style == TPrintModal::cTakingReport && workerSaleTakingIsReduced(aInput))
        scaleOnce();
}

// Leaves m_engine, m_file and the printer's own reports as they are, and works out the engine from
// the style alone. aReport needs its template loaded already for the memos to be found.
void TWorkerSalePrinter::Apply(TReport& aReport, const TWorkerSaleTemplateInput& aInput)
{
    scaleIfReduced(aInput);
    bind(aReport, WorkerSaleTemplateEngine(m_folder, aInput.style), aInput);
    fillMemos(aReport, aInput);
}

void TWorkerSalePrinter::bind(TReport& report, TWorkerSaleEngine aEngine,
                              const TWorkerSaleTemplateInput& aInput)
{
    // Every dataset is bound under the window's own name first. An Frf report then gets some of
    // them a second time, so cdsMain is there both as "cdsMain" and as "frDBDataSet1".
    for (auto it = m_dataSets.cbegin(); it != m_dataSets.cend(); ++it)
        if (it.value())
            report.BindDataSet(it.key(), it.value());
    TClientDataSet* main = m_dataSets.value(u"cdsMain"_s);
    if (aEngine == TWorkerSaleEngine::Fr3) {
        // The cross report reads "frxDBDataset1", the worker check "cdsMain".
        if (aInput.style == TPrintModal::cWorkerCrossReport && main)
            report.BindDataSet(u"frxDBDataset1"_s, main);
        return;
    }
    for (const auto& [name, dataSet] : kWorkerSaleFrfBindings)
        if (TClientDataSet* ds = m_dataSets.value(QString::fromUtf16(dataSet)))
            report.BindDataSet(QString::fromUtf16(name), ds);
}

// The memo names are keys into the template files. Their differing spellings, such as "ShopID" and
// "ShopId", have to stay unless the templates change with them.
void TWorkerSalePrinter::fillMemos(TReport& r, const TWorkerSaleTemplateInput& aInput)
{
    const auto period = [&] {
        r.SetMemoFirstLine(u"StartDate", aInput.startText);
        r.SetMemoFirstLine(u"EndDate", aInput.endText);
    };
    const auto between = [&] {
        r.SetMemoFirstLine(u"MemoBetweenDate", aInput.startText + u'~' + aInput.endText);
    };
    switch (aInput.style) {
    case TPrintModal::cTotalReport:
        between();
        break;
    case TPrintModal::cTakingReport:
        period();
        if (aInput.checkedShopCount > 0)
            r.SetMemoFirstLine(u"ShopID", aInput.shopText);
        break;
    case TPrintModal::cHandOverReport:
        r.SetMemoFirstLine(u"mmUserID", aInput.userText);
        r.SetMemoFirstLine(u"ImprestMoney", aInput.imprestMoney.toString(2));
        period();
        break;
    case TPrintModal::cWorkerDetail:
    case TPrintModal::cShopCheckOut:
    case TPrintModal::cHandOverTotalReport:
    case TPrintModal::cWorkerCheckReport:
    case TPrintModal::cWorkerCrossReport:
        period();
        break;
    case TPrintModal::cWorkerPayReport:
        between();
        if (aInput.checkedShopCount > 0)
            r.SetMemoFirstLine(u"ShopID", aInput.shopText);
        break;
    case TPrintModal::cClientPercentage:
        r.SetMemoFirstLine(u"BeforStartDate", aInput.beforStartText);
        r.SetMemoFirstLine(u"beforEndDate", aInput.beforEndText);
        // The comparison style also needs the main period and the shop text set below.
        [[fallthrough]];
    case TPrintModal::cClientCallIn:
    case TPrintModal::cClientOnDayConsume:
    case TPrintModal::cTakingDaily:
        period();
        r.SetMemoFirstLine(u"ShopId", aInput.shopText);
        break;
    case TPrintModal::cWorkerOrder:
    case TPrintModal::cWorkerOrderGood:
    case TPrintModal::cWorkerOrderService:
    case TPrintModal::cWorkerOrderNoService:
    case TPrintModal::cWorkerOrderSupplement:
        between();
        r.SetMemoFirstLine(u"ShopId", aInput.shopText);
        break;
    case TPrintModal::cTakingDailyByUserID:
        period();
        r.SetMemoFirstLine(u"mmUserID", aInput.userText);
        break;
    // Styles not named above, such as cReportByDate and cProfitAnalysisReport, get no memo text
    // from here.
    default:
        break;
    }
}

bool TWorkerSalePrinter::Prepare(const TWorkerSaleTemplateInput& aInput)
{
    if (!load(aInput))
        return false;
    Report().PrepareReport();
    return true;
}

// Prepares again even after a preview, so the print takes the template file and the rows as they
// are now.
bool TWorkerSalePrinter::Print(const TWorkerSaleTemplateInput& aInput, const TReportJob& aJob)
{
    if (!Prepare(aInput))
        return false;
    return TReportOutput::Run(Report(), aJob);
}

// Tests for the file before the designer opens, since load would do so only afterwards. When the
// designer returns false, the report prepared earlier stays current, but rows already reduced stay
// reduced.
bool TWorkerSalePrinter::Design(QWidget* aOwner, const TWorkerSaleTemplateInput& aInput)
{
    const QString relative = WorkerSaleTemplateFile(m_folder, aInput);
    const QString file = m_folder + u'/' + relative;
    if (!QFileInfo::exists(file)) {
        MsgBox(u"报表文件[%1]不存在"_s.arg(relative), MB::ICONWARNING);
        return false;
    }
    // The designer previews over the window's rows: a user without right 108 sees the reduced
    // figures there as well.
    scaleIfReduced(aInput);
    if (!TReportsGateway::DesignTemplate(aOwner, file))
        return false;
    // What the designer saved, over the same rows (reduced figures stay reduced once).
    return Prepare(aInput);
}
