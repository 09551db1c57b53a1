/*
 * Builds a table of member consumption by shop from several server reads, and prints it or a
 * settlement between shops. LoadData fills the client, supplement and checkout datasets first,
 * merges them with cdsShop into cdsClientConsume, then rebuilds the grid from the resulting
 * fields. PrintReport sorts those rows to suit the chosen template and hands over to
 * PrintTemplate, or to ShopCheckOut for the settlement, which makes its own reads and needs no
 * search before it. cdsShop is filled and cut down once, in the constructor, and serves both
 * results.
 */
#include "ClientConsumeByShopFrm.h"

#include "MemberShopReportLogic.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "report/Report.h"
#include "report/ReportValue.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

const QString kClientConsumeByShopFolder = u"Report/分店对帐"_s;
// PrintReport compares the chosen template with this whole name. Under another name the file would
// be printed as a detail template, over the wrong rows.
const QString kClientConsumeByShopSettlement = u"分店结算.frf"_s;

} // namespace

TClientConsumeByShopForm::TClientConsumeByShopForm(QWidget* parent) : TReportFrameForm(parent)
{
    setObjectName(u"ClientConsumeByShopForm"_s);
    setWindowTitle(u"各店会员消费分析"_s);
    SetOriginCaption(windowTitle());
    cdsShop.SetName(u"cdsShop"_s);
    cdsVClient.SetName(u"cdsVClient"_s);
    cdsVSupplement.SetName(u"cdsVSupplement"_s);
    cdsCheckOut.SetName(u"cdsCheckOut"_s);
    cdsClientConsume.SetName(u"cdsClientConsume"_s);
    cdsSupplementConsume.SetName(u"cdsSupplementConsume"_s);
    bbtnSearch->setText(u"查询(&F)"_s);
    bbtnReturn->setText(u"返回(&R)"_s);
    bbtnPrint->setText(u"打印报表(&P)"_s);
    bbtnDesign->setText(u"设计报表(&D)"_s);
    bbtnShopCheckOut = new QPushButton(u"分店结算(&S)"_s);
    bbtnShopCheckOut->setObjectName(u"bbtnShopCheckOut"_s);
    bbtnShopCheckOut->hide(); // reached through "打印报表" with the settlement template
    AddTopControl(bbtnShopCheckOut);

    // The columns are the search's: the grid is bound anew at every search.
    cxgrdClientConsume =
        AddGrid(&cdsClientConsume, u"cxgrdClientConsume"_s, u"ClientConsumeByShopForm"_s);
    // Read once and kept: BuildDetail and rebuildGrid both go by it, and the footers sit under the
    // right columns only while the two agree.
    IsMoneySaveCard = MemberShopReportLogic::IsMoneySaveCard();
    if (CdsDSSM && CdsDSSM->cdsShop && CdsDSSM->cdsShop->Active())
        cdsShop.SetData(CdsDSSM->cdsShop->Data());
    // The shops of the user's list only: the server answers nothing of the others, whose
    // empty columns and settlement rows would only mislead.
    if (cdsShop.Active() && !gShopList.trimmed().isEmpty()) {
        // The rows dropped below are then not kept as pending changes.
        cdsShop.SetLogChanges(false);
        for (cdsShop.First(); !cdsShop.Eof();) {
            const QString id = cdsShop.FieldByName(u"F_ID")->AsString();
            // The quotes make the match exact: with the list '11','12' shop 1 is not found, while
            // a bare search would find it inside 11. Next is called only for a kept row, because
            // Delete already leaves the cursor on the following one, and a further step would skip
            // a shop unchecked.
            if (gShopList.contains(u'\'' + id + u'\''))
                cdsShop.Next();
            else
                cdsShop.Delete();
        }
        cdsShop.First();
    }
    UseReportLimitDay();
    UseTemplates(kClientConsumeByShopFolder, u"*.frf"_s);
    // The first read waits for the user's search.
    SetLoadsAtCreation(false);

    // "打印报表" chooses between the detail's templates and the settlement.
    QObject::disconnect(bbtnPrint, &QPushButton::clicked, this, nullptr);
    // Made after the frame's own click connection is removed; with both in place one click would
    // print twice.
    guardedConnect(bbtnPrint, &QPushButton::clicked, this, [this] { PrintReport(); });
    guardedConnect(bbtnShopCheckOut, &QPushButton::clicked, this, [this] { ShopCheckOut(); });
    InitFrame();
    dbdtehStart->setFocus();
}

void TClientConsumeByShopForm::LoadData()
{
    // The editors' own texts: an empty editor sends an empty bound, which the server reads as
    // no limit on that side.
    const QString start = dbdtehStart->Text();
    const QString end = dbdtehEnd->Text();
    const MemberShopReportLogic::TDetailReads reads =
        MemberShopReportLogic::DetailReads(ShopID(), start, end);
    FillDataSet(cdsVClient, reads.Clients);
    FillDataSet(cdsVSupplement, reads.Supplements);
    MemberShopReportLogic::LoadCheckOuts(cdsCheckOut, reads.CheckOuts);
    cdsClientConsume.DisableControls();
    {
        // Controls come back even if BuildDetail raises. The inner block ends before rebuildGrid,
        // so the grid gets its new columns with the dataset's controls enabled again.
        const auto resume = qScopeGuard([this] { cdsClientConsume.EnableControls(); });
        MemberShopReportLogic::BuildDetail(cdsClientConsume, cdsShop, cdsVClient, cdsVSupplement,
                                           cdsCheckOut, IsMoneySaveCard);
    }
    rebuildGrid();
    RowsLoaded(cdsClientConsume);
}

void TClientConsumeByShopForm::rebuildGrid()
{
    QList<TGridColumn> columns;
    QList<TGridFooter> footers;
    // The place in the dataset decides what is summed, so a field BuildDetail puts in front shifts
    // the footers to other columns. Outside stored-value mode, 7 fields give sums at places 4, 5
    // and 6.
    for (int i = 0; i < cdsClientConsume.FieldCount(); ++i) {
        const TField* f = cdsClientConsume.Field(i);
        columns.append({f->FieldName(), f->DisplayLabel()});
        // Stored-value mode sums "充值" to "实际折扣" (the 6th to 9th); per shop, every shop
        // column from the 5th on.
        const bool summed = IsMoneySaveCard ? (i >= 5 && i <= 8) : i >= 4;
        if (summed)
            footers.append({f->FieldName(), TGridFooter::Sum, u"0"_s});
    }
    cxgrdClientConsume->model()->setColumns(columns);
    cxgrdClientConsume->model()->setFooters(footers);
    for (int i = 0; i < columns.size(); ++i)
        cxgrdClientConsume->view()->setColumnWidth(i, 160);
    cxgrdClientConsume->updateStrips();
}

void TClientConsumeByShopForm::PrepareTemplate(TReport& aReport)
{
    aReport.BindDataSet(u"frDBDataSet1"_s, &cdsClientConsume);
    // These totals come from the checkout rows and not from the grid's table, and reach the
    // template as money variables by name.
    for (const auto& [name, sum] : MemberShopReportLogic::CheckOutTotals(cdsCheckOut))
        aReport.SetVariable(name, TReportValue::fromMoney(sum));
    aReport.SetMemoFirstLine(u"StartDate", dbdtehStart->Text());
    aReport.SetMemoFirstLine(u"EndDate", dbdtehEnd->Text());
}

bool TClientConsumeByShopForm::ShopCheckOut()
{
    // The station folder becomes the current directory again on every way out, an exception
    // included.
    const auto back = qScopeGuard([] { QDir::setCurrent(stationFolder()); });
    const QString start = dbdtehStart->Text();
    const QString end = dbdtehEnd->Text();
    MemberShopReportLogic::BuildSettlement(cdsSupplementConsume, cdsShop,
                                           MemberShopReportLogic::RechargeGroups(start, end),
                                           MemberShopReportLogic::ConsumeGroups(start, end));
    auto report = std::make_unique<TReport>(u"frReport1"_s);
    report->LoadFromFile(stationFolder() + u'/' + kClientConsumeByShopFolder + u'/' +
                         kClientConsumeByShopSettlement);
    report->BindDataSet(u"frDBDataSet1"_s, &cdsSupplementConsume);
    report->SetMemoFirstLine(u"StartDate", start);
    report->SetMemoFirstLine(u"EndDate", end);
    // The report is given away here and the local pointer is empty afterwards, so success is
    // judged by ShownReport.
    ShowReport(std::move(report));
    return ShownReport() != nullptr;
}

bool TClientConsumeByShopForm::PrintReport()
{
    const QString name = cbReportFile->currentText();
    if (name.isEmpty())
        return false;
    if (cdsClientConsume.Active()) {
        // Sorting by shop and then this field keeps rows with equal values together for the
        // template. The field is looked up first because the columns differ between searches;
        // without it the order stays as it was.
        if (name.contains(u"销售人员"_s) && cdsClientConsume.FindField(u"销售人员"))
            cdsClientConsume.SetIndexFieldNames(u"店名;销售人员"_s);
        else if (name.contains(u"其它信息"_s) && cdsClientConsume.FindField(u"其它信息"))
            cdsClientConsume.SetIndexFieldNames(u"店名;其它信息"_s);
    }
    // Leaves before the guard below exists. That is enough, since the settlement's name contains
    // neither word tested above and the rows were not reordered.
    if (name == kClientConsumeByShopSettlement)
        return ShopCheckOut();
    // Runs after PrintTemplate has returned or raised, and puts the grid back in order of shop,
    // date and card.
    const auto reorder = qScopeGuard([this] {
        if (cdsClientConsume.Active())
            cdsClientConsume.SetIndexFieldNames(u"店名;日期;卡号"_s);
    });
    return PrintTemplate();
}
