/*
 * Connects the shared module's datasets to the reports that print them. The constructor loads the
 * built-in receipt layout, InitReportComponents later points the data sources at the module's
 * datasets and binds them to five reports, and FillReportShopInfo writes the current shop's
 * details into a given report. Binding depends on the sources being filled first.
 */
#include "CdsDSSMReports.h"

#include "AppInfo.h"
#include "CdsDSSMUnt.h"
#include "KivDeskRoutines.h"

using namespace Qt::StringLiterals;

namespace {

// The shoe-care checkout receipt that comes with the program: 200 × 298 mm,
// 10 mm right and bottom margins.
const char kCheckoutShoesPrint[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="结帐信息单" version="1">
  <page name="Page1" width="200" height="298" marginLeft="0" marginTop="0" marginRight="10" marginBottom="10">
    <band kind="reportTitle" name="ReportTitle1" height="22">
      <memo name="MemoTitle" left="0" top="2" width="190" height="9" size="16" bold="true" align="center">
        <text>结帐信息单</text>
      </memo>
      <memo name="MemoTimeCaption" left="120" top="13" width="14" height="6" size="10">
        <text>时间:</text>
      </memo>
      <memo name="MemoTime" left="134" top="13" width="56" height="6" size="10">
        <text>[FormatDateTime('hh:mm:ss', frxDBDataset.F_DATETIME)]</text>
      </memo>
    </band>
    <band kind="masterHeader" name="Header1" height="8">
      <memo name="MemoCheckoutIDCaption" left="0" top="0" width="80" height="8" size="10" bold="true" frame="all" valign="center"><text>结帐单号</text></memo>
      <memo name="MemoRoomIDCaption" left="80" top="0" width="55" height="8" size="10" bold="true" frame="all" valign="center"><text>房间号</text></memo>
      <memo name="MemoHandBrandIDCaption" left="135" top="0" width="55" height="8" size="10" bold="true" frame="all" valign="center"><text>手牌</text></memo>
    </band>
    <band kind="masterData" name="MasterData1" dataset="frxDBDataset" height="7">
      <memo name="MemoCheckoutID" left="0" top="0" width="80" height="7" size="10" frame="all" valign="center"><text>[F_CHECKOUTID]</text></memo>
      <memo name="MemoRoomID" left="80" top="0" width="55" height="7" size="10" frame="all" valign="center"><text>[F_ROOMID]</text></memo>
      <memo name="MemoHandBrandID" left="135" top="0" width="55" height="7" size="10" frame="all" valign="center"><text>[F_HANDBRANDID]</text></memo>
    </band>
  </page>
</report>
)";

} // namespace

TCdsDSSMReports::TCdsDSSMReports()
{
    // The layout needs no dataset to load, so this can happen before InitReportComponents supplies
    // the data.
    frxrCheckoutShoesPrint.LoadFromXml(CheckoutShoesPrintTemplate(), u"结帐信息单"_s);
}

TCdsDSSMReports::~TCdsDSSMReports() = default;

// Returns a new byte array on each call, so a caller may change its copy without touching the
// built-in layout.
QByteArray TCdsDSSMReports::CheckoutShoesPrintTemplate()
{
    return QByteArray(kCheckoutShoesPrint);
}

// The pointers refer to members of this object and are valid only as long as it lives. A data
// source missing from this list is not bound to any report by BindReportDataSets.
std::vector<const TReportDataSource*> TCdsDSSMReports::ReportDataSources() const
{
    return {&frDBDataSetECCheckout,    &frDBDataSetECClientInfo,  &frDBDataSetECConsume,
            &frDBDataSetConsume,       &frDBDataSetGoodsType1Sum, &frDBDataSetMemberByTime,
            &frDBDataSetConsumeWorker, &frCheckoutPayMent,        &frTicket,
            &frDBDataSetClientTicket,  &frxCheckoutShoesPrint};
}

void TCdsDSSMReports::BindReportDataSets(TReport& aReport) const
{
    for (const TReportDataSource* s : ReportDataSources()) {
        // Sources without a dataset are skipped. InitReportComponents assigns none to the three
        // whose names start with frDBDataSetEC, so those stay unbound unless they are set
        // elsewhere.
        if (!s->DataSet)
            continue;
        aReport.BindDataSet(s->Name, s->DataSet);
        // A source with a user name is bound a second time under it, so a layout can refer to the
        // data by either name.
        if (!s->UserName.isEmpty())
            aReport.BindDataSet(s->UserName, s->DataSet);
    }
}

// Stores the module's dataset pointers without taking ownership, so the module has to outlive
// their use in the reports.
void TCdsDSSMReports::InitReportComponents(const TCdsDSSM& aModule)
{
    frDBDataSetConsume.DataSet = aModule.cdsConsume;
    frDBDataSetGoodsType1Sum.DataSet = aModule.cdsGoodsType1Sum;
    frDBDataSetMemberByTime.DataSet = aModule.cdsMemberByTime;
    frDBDataSetConsumeWorker.DataSet = aModule.cdsConsumeWorker;
    frCheckoutPayMent.DataSet = aModule.cdsCheckoutPayment;
    frTicket.DataSet = aModule.cdsTicket;
    frDBDataSetClientTicket.DataSet = aModule.cdsVClientTicket;
    frxCheckoutShoesPrint.DataSet = aModule.cdsCheckoutShoesPrint;
    // Has to follow the assignments above: a source that is still null at this point would be
    // passed over, and assigning it later would not bind it.
    for (TReport* r : {&frReportCheckOut, &frReportDesign, &frReportExpenseCard, &frxReport1,
                       &frxrCheckoutShoesPrint})
        BindReportDataSets(*r);
}

// Leaves the report unchanged when the shared module doesn't exist or its shop dataset isn't open.
void FillReportShopInfo(TReport& aReport)
{
    if (!CdsDSSM || !CdsDSSM->cdsShop->Active())
        return;
    TClientDataSet* shop = CdsDSSM->cdsShop;
    // Looks up one field of the row whose F_ID equals gShopID, reading through Lookup and
    // returning the value as text.
    auto value = [&](const QString& field) {
        return shop->Lookup(u"F_ID"_s, std::vector<OleVariant>{OleVariant(gShopID)}, field)
            .toString();
    };
    // The values go in as address, phone, title; ReportShopMemoLines pairs them with memo names,
    // and the loop sets the first line of each memo it returns.
    for (const TReportMemoLine& line :
         ReportShopMemoLines(value(u"F_ADDRESS"_s), value(u"F_PHONE"_s), value(u"F_TITLE"_s)))
        aReport.SetMemoFirstLine(line.memo, line.text);
}
