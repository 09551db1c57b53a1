/*
 * Shows a period's category business as a printed report in the window's preview, with no grid.
 * Search refreshes the table and, if it is then active, lays the chosen template over it;
 * PrintShown prints only what that preview already holds. LoadData gathers the period, the times
 * and the shops from the window and leaves the server read to TTakingDetailReportLogic. The load,
 * the report, the template generator and the assistant all work on the one table cdsTakingDetail.
 */
#include "TakingDetailReportFrm.h"

#include "AutoCreateReportFieldsTemp.h"
#include "CheckComboBox.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ReportAssistantForm.h"
#include "TakingDetailReportLogic.h"
#include "report/Report.h"
#include "report/ReportPreviewFrm.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Accepts this one pattern only; any other text gives an invalid QDateTime, since fromString
// raises no error.
QDateTime takingDetailMoment(const QString& aText)
{
    return QDateTime::fromString(aText, u"yyyy-MM-dd HH:mm:ss"_s);
}

} // namespace

TTakingDetailReporTForm::TTakingDetailReporTForm(QWidget* parent) : TReportFrameForm(parent)
{
    setObjectName(u"TakingDetailReporTForm"_s);
    setWindowTitle(u"营业分类统计报表"_s);
    SetOriginCaption(windowTitle());
    cdsTakingDetail.SetName(u"cdsTakingDetail"_s);
    bbtnReportTemp = new QPushButton(u"生成模板"_s);
    bbtnReportTemp->setObjectName(u"bbtnReportTemp"_s);
    bbtnReportAssistant = new QPushButton(u"报表助手"_s);
    bbtnReportAssistant->setObjectName(u"bbtnReportAssistant"_s);
    AddTopControl(bbtnReportTemp);
    AddTopControl(bbtnReportAssistant);
    bbtnPrintGrid->hide();
    UseReportLimitDay();
    UseTemplates(u"Report/营业分类"_s, u"*.fr*"_s);
    cbReportFile->setObjectName(u"cbReportFile"_s);
    UsePreviewPanel();
    SetLoadsAtCreation(false);
    // "刷新" loads and shows the report; a quick pick reloads the table only, so that a print
    // without a refresh prints the preview as it was.
    disconnect(bbtnSearch, nullptr, this, nullptr);
    // Null for signal and slot drops every connection from the button to this window, so a click
    // runs just the handler connected below.
    disconnect(bbtnPrint, nullptr, this, nullptr);
    guardedConnect(bbtnSearch, &QPushButton::clicked, this, [this] { Search(); });
    guardedConnect(bbtnPrint, &QPushButton::clicked, this, [this] { PrintShown(); });
    guardedConnect(bbtnReportTemp, &QPushButton::clicked, this,
                   [this] { CreateDefaultTemplate(); });
    guardedConnect(bbtnReportAssistant, &QPushButton::clicked, this, [this] { OpenAssistant(); });
    InitFrame();
}

// LoadData passes this number on to IsTotal: 1 asks for rows per day, while 0 or 3 asks for totals
// per shop.
int TTakingDetailReporTForm::CheckedShopCount() const
{
    int checked = 0;
    for (int i = 0; i < cxccbShop->ItemCount(); ++i)
        checked += cxccbShop->Checked(i) ? 1 : 0;
    return checked;
}

void TTakingDetailReporTForm::LoadData()
{
    TTakingDetailReportLogic::TRequest request;
    request.start = takingDetailMoment(StartDate());
    request.end = takingDetailMoment(EndDate());
    request.startTime = BusinessStartTime();
    request.endTime = BusinessEndTime();
    request.shops = ShopID();
    request.checkedShops = CheckedShopCount();
    // The lambda refers to the local request, so it is valid only until LoadData returns and must
    // not be kept for a later call.
    LoadDirect(cdsTakingDetail, [&request] { return TTakingDetailReportLogic::Read(request); });
}

void TTakingDetailReporTForm::Search()
{
    Refresh();
    if (cdsTakingDetail.Active())
        ShowCategoryReport();
}

bool TTakingDetailReporTForm::ShowCategoryReport()
{
    const QString file = TemplateFile();
    if (file.isEmpty()) {
        MsgBox(u"报表样式文件夹 Report\\营业分类\\ 中没有报表文件,无法显示报表。"_s,
               MB::ICONINFORMATION);
        return false;
    }
    // Each call builds a new report and moves it into ShowReport; the pointer is empty afterwards,
    // so every binding and text has to be set before that.
    auto report = std::make_unique<TReport>(u"frxReport1"_s);
    report->LoadFromFile(file);
    // Both kinds read the one table; the ".fr3" ones by the dataset name "frxDBDataset".
    report->BindDataSet(u"frDBDataSet1"_s, &cdsTakingDetail);
    report->BindDataSet(u"frxDBDataset"_s, &cdsTakingDetail);
    if (TTakingDetailReportLogic::IsFr3(file)) {
        // Plain values: a quote in a shop name is text, never part of an expression.
        report->SetVariable(u"ShopID"_s,
                            TTakingDetailReportLogic::ShopText(cxccbShop->DisplayText()));
        report->SetVariable(u"DateTime"_s, TTakingDetailReportLogic::DateTimeText(
                                               dbdtehStart->Text(), dbdtehEnd->Text()));
    } else {
        report->SetMemoFirstLine(u"StartDate", dbdtehStart->Text());
        report->SetMemoFirstLine(u"EndDate", dbdtehEnd->Text());
    }
    HideHint();
    ShowReport(std::move(report));
    Preview()->ZoomToPageWidth();
    return true;
}

// Neither loads nor rebuilds, so dates or shops changed since the last Search have no effect on
// the paper. No preview, or a preview without a report, ends in the message and false.
bool TTakingDetailReporTForm::PrintShown()
{
    if (!Preview() || !Preview()->Report()) {
        MsgBox(u"请先点击\"刷新\"按钮加载报表"_s, MB::ICONINFORMATION);
        return false;
    }
    return Preview()->PrintReport();
}

void TTakingDetailReporTForm::CreateDefaultTemplate()
{
    if (!cdsTakingDetail.Active()) {
        MsgBox(u"请先点击\"刷新\"按钮加载报表"_s, MB::ICONINFORMATION);
        return;
    }
    TAutoCreateReportFieldsTemp generator;
    generator.SetIsHaveShopIDField(true);
    // The generated template refers to its data by this name, which ShowCategoryReport binds to
    // the same table.
    generator.SetCdsName(u"frxDBDataset"_s);
    generator.SetClientDataSet(&cdsTakingDetail, this);
}

void TTakingDetailReporTForm::OpenAssistant()
{
    TReportAssistantForm::Open(this, [this](TReportAssistantForm& aAssistant) {
        aAssistant.AddCds(cdsTakingDetail, QString());
    });
}
