/*
 * Turns the member window's loaded sets into printed reports, one for the whole history and one
 * for the consumption-card tab. Each path picks a layout, loads it into a local TReport, binds the
 * sets under the names that the layout reads, and hands the report to one shared preview helper.
 * The order matters: the layout comes first, then the bindings, and preparation last, because
 * preparing reads both. Nothing is queried here, so a print shows what the sets hold at the moment
 * of the click. Exceptions derived from std::exception end in a message box instead of leaving the
 * click handler.
 */
#include "MemberAmplyFrm.h"

#include "Exception.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "report/Report.h"
#include "report/ReportOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QTabWidget>

using namespace Qt::StringLiterals;

// The history's own layout, used when the installation has no "Report/MemberAmply.fr3": the
// member's title page, then his recharges, debts, card changes, timed cards and checkouts with
// their lines. Every name it prints is a field of the dataset its band reads.
QByteArray TMemberAmplyForm::KeptReport()
{
    // The literal is UTF-8 text, as its XML header declares, so the source must also be compiled
    // with UTF-8 narrow strings or the Chinese captions would break. A closing parenthesis
    // directly followed by a double quote would end the raw string early, so keep that pair out of
    // any text added. Title memos name their set, as in frxVClient.F_NAME, because the title band
    // has no dataset of its own, while data bands use bare field names. The Consumes band is tied
    // by link to the checkout above it, F_CHECKOUTID against that row's F_ID.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="会员综合历程" version="1">
  <page name="Page1" paper="A4" orientation="portrait">
    <band kind="reportTitle" name="MemberTitle" height="40">
      <memo name="MemoTitle" left="0" top="0" width="190" height="9" size="15" bold="true" align="center"><text>会员综合历程</text></memo>
      <memo name="MemoName" left="0" top="11" width="63" height="6" size="10"><text>姓名: [frxVClient.F_NAME]</text></memo>
      <memo name="MemoState" left="63" top="11" width="63" height="6" size="10"><text>状态: [frxVClient.F_STATE]</text></memo>
      <memo name="MemoSex" left="126" top="11" width="64" height="6" size="10"><text>性别: [frxVClient.F_SEX]</text></memo>
      <memo name="MemoMobile" left="0" top="17" width="63" height="6" size="10"><text>手机: [frxVClient.F_MOVETEL]</text></memo>
      <memo name="MemoRebate" left="63" top="17" width="63" height="6" size="10"><text>折扣: [frxVClient.F_REBATE]</text></memo>
      <memo name="MemoIntegral" left="126" top="17" width="64" height="6" size="10"><text>积分: [frxVClient.F_INTEGRAL]</text></memo>
      <memo name="MemoMoney" left="0" top="23" width="63" height="6" size="10"><text>余额: [FormatFloat('0.00', frxVClient.F_CANCOSTMONEY)]</text></memo>
      <memo name="MemoShop" left="63" top="23" width="63" height="6" size="10"><text>店号: [frxVClient.F_SHOPID]</text></memo>
      <memo name="MemoBorn" left="126" top="23" width="64" height="6" size="10"><text>生日: [FormatDateTime('yyyy-mm-dd', frxVClient.F_BORNDATE)]</text></memo>
      <memo name="MemoFirst" left="0" top="29" width="95" height="6" size="10"><text>第一次: [frxVClient.F_FIRSTDATE]</text></memo>
      <memo name="MemoLast" left="95" top="29" width="95" height="6" size="10"><text>上一次: [frxVClient.F_LASTDATE]</text></memo>
      <memo name="MemoID" left="0" top="35" width="190" height="5" size="8"><text>卡号: [frxVClient.F_ID]    打印时间: [Date] [Time]</text></memo>
    </band>
    <band kind="masterHeader" name="SupplementHeader" height="12">
      <memo name="SupplementCaption" left="0" top="1" width="190" height="6" size="11" bold="true"><text>充值记录</text></memo>
      <memo name="SupplementH1" left="0" top="7" width="34" height="5" size="8" bold="true"><text>充值时间</text></memo>
      <memo name="SupplementH2" left="34" top="7" width="24" height="5" size="8" bold="true" align="right"><text>金额</text></memo>
      <memo name="SupplementH3" left="60" top="7" width="26" height="5" size="8" bold="true"><text>付款方式</text></memo>
      <memo name="SupplementH4" left="86" top="7" width="24" height="5" size="8" bold="true" align="right"><text>可消费金额</text></memo>
      <memo name="SupplementH5" left="110" top="7" width="24" height="5" size="8" bold="true" align="right"><text>充值后余额</text></memo>
      <memo name="SupplementH6" left="136" top="7" width="54" height="5" size="8" bold="true"><text>销售人员</text></memo>
    </band>
    <band kind="masterData" name="Supplements" dataset="frxVSupplement" height="5">
      <memo name="Supplement1" left="0" top="0" width="34" height="5" size="8" format="yyyy-mm-dd hh:nn"><text>[F_DATETIME]</text></memo>
      <memo name="Supplement2" left="34" top="0" width="24" height="5" size="8" align="right" format="0.00"><text>[F_MONEY]</text></memo>
      <memo name="Supplement3" left="60" top="0" width="26" height="5" size="8"><text>[F_TYPE]</text></memo>
      <memo name="Supplement4" left="86" top="0" width="24" height="5" size="8" align="right" format="0.00"><text>[F_CANCOSTMONEY]</text></memo>
      <memo name="Supplement5" left="110" top="0" width="24" height="5" size="8" align="right" format="0.00"><text>[F_CLIENTCANCOSTMONEY]</text></memo>
      <memo name="Supplement6" left="136" top="0" width="54" height="5" size="8" stretch="true"><text>[F_WORKERDEDUCT]</text></memo>
    </band>
    <band kind="masterFooter" name="SupplementFooter" height="6">
      <memo name="SupplementSum" left="0" top="0" width="58" height="5" size="8" bold="true" align="right"><text>合计: [FormatFloat('0.00', SUM(F_MONEY))]</text></memo>
    </band>
    <band kind="masterHeader" name="ArrearageHeader" height="12">
      <memo name="ArrearageCaption" left="0" top="1" width="190" height="6" size="11" bold="true"><text>欠还款记录</text></memo>
      <memo name="ArrearageH1" left="0" top="7" width="20" height="5" size="8" bold="true"><text>类型</text></memo>
      <memo name="ArrearageH2" left="20" top="7" width="28" height="5" size="8" bold="true"><text>日期</text></memo>
      <memo name="ArrearageH3" left="48" top="7" width="24" height="5" size="8" bold="true" align="right"><text>金额</text></memo>
      <memo name="ArrearageH4" left="72" top="7" width="24" height="5" size="8" bold="true" align="right"><text>欠款金额</text></memo>
      <memo name="ArrearageH5" left="98" top="7" width="18" height="5" size="8" bold="true"><text>状态</text></memo>
      <memo name="ArrearageH6" left="116" top="7" width="28" height="5" size="8" bold="true"><text>还款日期</text></memo>
      <memo name="ArrearageH7" left="144" top="7" width="46" height="5" size="8" bold="true"><text>备注</text></memo>
    </band>
    <band kind="masterData" name="Arrearages" dataset="frxArrearrage" height="5">
      <memo name="Arrearage1" left="0" top="0" width="20" height="5" size="8"><text>[F_TYPE]</text></memo>
      <memo name="Arrearage2" left="20" top="0" width="28" height="5" size="8" format="yyyy-mm-dd"><text>[F_DATE]</text></memo>
      <memo name="Arrearage3" left="48" top="0" width="24" height="5" size="8" align="right" format="0.00"><text>[F_MONEY]</text></memo>
      <memo name="Arrearage4" left="72" top="0" width="24" height="5" size="8" align="right" format="0.00"><text>[F_ARREARAGEMONEY]</text></memo>
      <memo name="Arrearage5" left="98" top="0" width="18" height="5" size="8"><text>[F_State]</text></memo>
      <memo name="Arrearage6" left="116" top="0" width="28" height="5" size="8" format="yyyy-mm-dd"><text>[F_BACKDATE]</text></memo>
      <memo name="Arrearage7" left="144" top="0" width="46" height="5" size="8" stretch="true"><text>[F_REMARK]</text></memo>
    </band>
    <band kind="masterHeader" name="CardChangeHeader" height="12">
      <memo name="CardChangeCaption" left="0" top="1" width="190" height="6" size="11" bold="true"><text>转换卡记录</text></memo>
      <memo name="CardChangeH1" left="0" top="7" width="34" height="5" size="8" bold="true"><text>时间</text></memo>
      <memo name="CardChangeH2" left="34" top="7" width="30" height="5" size="8" bold="true"><text>卡号</text></memo>
      <memo name="CardChangeH3" left="64" top="7" width="30" height="5" size="8" bold="true"><text>新卡号</text></memo>
      <memo name="CardChangeH4" left="94" top="7" width="18" height="5" size="8" bold="true"><text>操作</text></memo>
      <memo name="CardChangeH5" left="112" top="7" width="24" height="5" size="8" bold="true" align="right"><text>金额</text></memo>
      <memo name="CardChangeH6" left="138" top="7" width="52" height="5" size="8" bold="true"><text>备注</text></memo>
    </band>
    <band kind="masterData" name="CardChanges" dataset="frxCardChangeLog" height="5">
      <memo name="CardChange1" left="0" top="0" width="34" height="5" size="8" format="yyyy-mm-dd hh:nn"><text>[F_DATETIME]</text></memo>
      <memo name="CardChange2" left="34" top="0" width="30" height="5" size="8"><text>[F_CLIENTID]</text></memo>
      <memo name="CardChange3" left="64" top="0" width="30" height="5" size="8"><text>[F_NEWCLIENTID]</text></memo>
      <memo name="CardChange4" left="94" top="0" width="18" height="5" size="8"><text>[F_TYPE]</text></memo>
      <memo name="CardChange5" left="112" top="0" width="24" height="5" size="8" align="right" format="0.00"><text>[F_MONEY]</text></memo>
      <memo name="CardChange6" left="138" top="0" width="52" height="5" size="8" stretch="true"><text>[F_REMARK]</text></memo>
    </band>
    <band kind="masterHeader" name="TimesHeader" height="12">
      <memo name="TimesCaption" left="0" top="1" width="190" height="6" size="11" bold="true"><text>次卡消费记录</text></memo>
      <memo name="TimesH1" left="0" top="7" width="30" height="5" size="8" bold="true"><text>项目编号</text></memo>
      <memo name="TimesH2" left="30" top="7" width="70" height="5" size="8" bold="true"><text>项目</text></memo>
      <memo name="TimesH3" left="100" top="7" width="24" height="5" size="8" bold="true" align="right"><text>单价</text></memo>
      <memo name="TimesH4" left="124" top="7" width="24" height="5" size="8" bold="true" align="right"><text>剩余次数</text></memo>
      <memo name="TimesH5" left="150" top="7" width="40" height="5" size="8" bold="true"><text>状态</text></memo>
    </band>
    <band kind="masterData" name="Times" dataset="frxVMemberByTime" height="5">
      <memo name="Times1" left="0" top="0" width="30" height="5" size="8"><text>[F_GOODSID]</text></memo>
      <memo name="Times2" left="30" top="0" width="70" height="5" size="8" stretch="true"><text>[F_GOODSNAME]</text></memo>
      <memo name="Times3" left="100" top="0" width="24" height="5" size="8" align="right" format="0.00"><text>[F_PRICE]</text></memo>
      <memo name="Times4" left="124" top="0" width="24" height="5" size="8" align="right"><text>[F_AMOUNT]</text></memo>
      <memo name="Times5" left="150" top="0" width="40" height="5" size="8"><text>[F_STATE]</text></memo>
    </band>
    <band kind="masterHeader" name="TimeSupplementHeader" height="6">
      <memo name="TimeSupplementH1" left="0" top="1" width="34" height="5" size="8" bold="true"><text>充值时间</text></memo>
      <memo name="TimeSupplementH2" left="34" top="1" width="30" height="5" size="8" bold="true"><text>充值单号</text></memo>
      <memo name="TimeSupplementH3" left="64" top="1" width="70" height="5" size="8" bold="true"><text>项目</text></memo>
      <memo name="TimeSupplementH4" left="134" top="1" width="24" height="5" size="8" bold="true" align="right"><text>单价</text></memo>
      <memo name="TimeSupplementH5" left="158" top="1" width="32" height="5" size="8" bold="true" align="right"><text>充值次数</text></memo>
    </band>
    <band kind="masterData" name="TimeSupplements" dataset="frxVSupplementByTime" height="5">
      <memo name="TimeSupplement1" left="0" top="0" width="34" height="5" size="8" format="yyyy-mm-dd hh:nn"><text>[F_DATETIME]</text></memo>
      <memo name="TimeSupplement2" left="34" top="0" width="30" height="5" size="8"><text>[F_SUPPLEMENTID]</text></memo>
      <memo name="TimeSupplement3" left="64" top="0" width="70" height="5" size="8" stretch="true"><text>[F_GOODSNAME]</text></memo>
      <memo name="TimeSupplement4" left="134" top="0" width="24" height="5" size="8" align="right" format="0.00"><text>[F_PRICE]</text></memo>
      <memo name="TimeSupplement5" left="158" top="0" width="32" height="5" size="8" align="right"><text>[F_AMOUNT]</text></memo>
    </band>
    <band kind="masterHeader" name="CheckOutHeader" height="12">
      <memo name="CheckOutCaption" left="0" top="1" width="190" height="6" size="11" bold="true"><text>结帐记录</text></memo>
      <memo name="CheckOutH1" left="0" top="7" width="32" height="5" size="8" bold="true"><text>结帐单号</text></memo>
      <memo name="CheckOutH2" left="32" top="7" width="32" height="5" size="8" bold="true"><text>结帐时间</text></memo>
      <memo name="CheckOutH3" left="64" top="7" width="24" height="5" size="8" bold="true" align="right"><text>总消费</text></memo>
      <memo name="CheckOutH4" left="88" top="7" width="24" height="5" size="8" bold="true" align="right"><text>应收</text></memo>
      <memo name="CheckOutH5" left="112" top="7" width="24" height="5" size="8" bold="true" align="right"><text>实收</text></memo>
      <memo name="CheckOutH6" left="136" top="7" width="24" height="5" size="8" bold="true" align="right"><text>余额</text></memo>
      <memo name="CheckOutH7" left="162" top="7" width="28" height="5" size="8" bold="true"><text>结帐类型</text></memo>
    </band>
    <band kind="masterData" name="CheckOuts" dataset="frxCheckOut" height="5">
      <memo name="CheckOut1" left="0" top="0" width="32" height="5" size="8"><text>[F_ID]</text></memo>
      <memo name="CheckOut2" left="32" top="0" width="32" height="5" size="8" format="yyyy-mm-dd hh:nn"><text>[F_DATETIME]</text></memo>
      <memo name="CheckOut3" left="64" top="0" width="24" height="5" size="8" align="right" format="0.00"><text>[F_CONSUME]</text></memo>
      <memo name="CheckOut4" left="88" top="0" width="24" height="5" size="8" align="right" format="0.00"><text>[F_GATHERINGSUM]</text></memo>
      <memo name="CheckOut5" left="112" top="0" width="24" height="5" size="8" align="right" format="0.00"><text>[F_GATHERING]</text></memo>
      <memo name="CheckOut6" left="136" top="0" width="24" height="5" size="8" align="right" format="0.00"><text>[F_CLIENTCANCOSTMONEY]</text></memo>
      <memo name="CheckOut7" left="162" top="0" width="28" height="5" size="8"><text>[F_TYPE]</text></memo>
    </band>
    <band kind="detailData" name="Consumes" dataset="frxVConsume" link="F_CHECKOUTID=F_ID" height="4.5">
      <memo name="Consume1" left="8" top="0" width="70" height="4.5" size="7" stretch="true"><text>[F_GOODSNAME]</text></memo>
      <memo name="Consume2" left="78" top="0" width="20" height="4.5" size="7" align="right" format="0.00"><text>[F_PRICE]</text></memo>
      <memo name="Consume3" left="98" top="0" width="14" height="4.5" size="7" align="right"><text>[F_AMOUNT]</text></memo>
      <memo name="Consume4" left="112" top="0" width="24" height="4.5" size="7" align="right" format="0.00"><text>[F_SUM]</text></memo>
      <memo name="Consume5" left="138" top="0" width="52" height="4.5" size="7" stretch="true"><text>[F_WORKERDEDUCT]</text></memo>
    </band>
    <band kind="masterFooter" name="CheckOutFooter" height="6">
      <memo name="CheckOutSum" left="0" top="0" width="112" height="5" size="8" bold="true" align="right"><text>合计: [COUNT()] 单  应收 [FormatFloat('0.00', SUM(F_GATHERINGSUM))]</text></memo>
      <memo name="CheckOutGathering" left="112" top="0" width="24" height="5" size="8" bold="true" align="right" format="0.00"><text>[SUM(F_GATHERING)]</text></memo>
    </band>
  </page>
</report>
)";
}

namespace member_amply_print {

// The report prepared and previewed; an error of the layout or the data is shown. The
// working folder is the program's again afterwards.
void mapPreview(TReport& aReport)
{
    // Preparing and previewing share one try block, so a failure while preparing skips the preview
    // and goes straight to the message. The caller must already have loaded a layout and bound
    // every set it names, since this helper adds neither.
    try {
        aReport.PrepareReport();
        // The job keeps its defaults apart from the preview flag, so both reports of this window
        // open the same way. A change made here therefore affects the history and the
        // consumption-card print alike.
        TReportJob job;
        job.preview = true;
        // This call stays inside the try block so that an error raised during output reaches the
        // user in the same way as one raised during preparation.
        TReportOutput::Run(aReport, job);
    } catch (const std::exception& e) {
        // The error is shown and then swallowed, so the callers cannot tell a failed preview from
        // a finished one. That suits them, because neither does anything after this helper
        // returns.
        MsgBox(exceptionMessage(e), MB::ICONERROR);
    }
    // The working folder belongs to the whole process, so a folder left changed by the preview
    // would redirect every relative path opened later. The line stands after the try block and not
    // inside it, so it also runs when an error has just been shown.
    QDir::setCurrent(stationFolder());
}

} // namespace member_amply_print

// The visible tab decides what is printed: the consumption-card tab has its own report, and every
// other tab leads to the full history. The history is printed from all eight sets whichever of its
// tabs is open, so the tab does not narrow the output.
void TMemberAmplyForm::bbntPrintClick()
{
    // The page is compared by widget pointer and not by index or caption, so moving or renaming
    // tabs does not change which report is chosen.
    if (pgcMain->currentWidget() == tsConsumeDetail) {
        PrintExpenseCardConsume();
        // Returning here keeps the history report from opening after the consumption-card one.
        return;
    }
    // The path is built from the station folder and not from the current working folder, so the
    // choice of layout does not depend on where a file dialog or a preview has left the process.
    const QString file = stationFolder() + u"/Report/MemberAmply.fr3"_s;
    TReport report(u"会员综合历程"_s);
    // Both ways of loading sit under the same try block, and the choice between them is made by
    // existence alone. If the file is there but LoadFromFile throws, the user sees that error and
    // nothing is printed; the built-in layout does not step in for a damaged file.
    try {
        // A layout in the installation wins over the built-in one, so a station can change its
        // printout without a new program. Such a file has to use the same dataset names as the
        // table below, for instance frxVSupplement for the recharges, because the bindings do not
        // depend on which layout was loaded.
        if (QFileInfo::exists(file))
            report.LoadFromFile(file);
        else
            report.LoadFromXml(KeptReport(), u"会员综合历程"_s);
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
        // Without a layout there is nothing to bind to, so the function ends before the sets are
        // touched.
        return;
    }
    // These names are the contract with the layout and must match it letter for letter, including
    // the doubled r in frxArrearrage; correcting the spelling on one side only would cut the debts
    // band off from its data. A band added to the layout for another set needs a row here as well.
    // The table holds pointers, not copies: the names are literals and the sets are not locals, so
    // both outlive the report, which exists only until this function returns.
    const std::pair<const char16_t*, TClientDataSet*> sets[] = {
        {u"frxVClient", &cdsVClient},
        {u"frxVSupplement", &cdsVSupplement},
        {u"frxVMemberByTime", &cdsVMemberByTime},
        {u"frxVSupplementByTime", &cdsVSupplementByTime},
        {u"frxArrearrage", &cdsArrearage},
        {u"frxCardChangeLog", &cdsCardChangeLog},
        {u"frxCheckOut", &cdsCheckOut},
        {u"frxVConsume", &cdsVConsume},
    };
    // Every set is bound without asking whether it holds rows, so a member with no debts, say,
    // still has a set behind the frxArrearrage name. fromUtf16 is given no length, so it reads up
    // to the terminating zero that each literal carries.
    for (const auto& [name, set] : sets)
        report.BindDataSet(QString::fromUtf16(name), set);
    // This has to come after the loop, since preparing the report reads the sets through the names
    // just bound.
    member_amply_print::mapPreview(report);
}

// Prints the consumption-card lines together with their worker lines for the window's current
// bounds. Unlike the history it has no built-in layout, so the file in the Report folder is
// required.
void TMemberAmplyForm::PrintExpenseCardConsume()
{
    // This layout has another extension than the history's, yet it is loaded through the same
    // LoadFromFile call, so no separate path is needed for it here.
    const QString file = stationFolder() + u"/Report/ExpenseClientCardConsume.frf"_s;
    // Testing for the file first gives the user a message naming what is missing, instead of
    // whatever text a failed load would bring. It is shown as information, while a file that is
    // present but fails to load is reported below as an error.
    if (!QFileInfo::exists(file)) {
        MsgBox(u"报表文件 Report\\ExpenseClientCardConsume.frf 不存在！"_s, MB::ICONINFORMATION);
        return;
    }
    TReport report(u"消费卡消费明细"_s);
    // Only the loading is guarded here. Errors in preparing or showing the report are caught
    // later, inside the preview helper.
    try {
        report.LoadFromFile(file);
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
        // Stops before the variables and sets are handed over, because they would have no layout
        // to fill.
        return;
    }
    // The layout reads the two bounds under these Chinese names, so they must stay the same in
    // both places. The values are the bounds held by the window, not a fresh reading of its date
    // boxes at this point.
    report.SetVariable(u"开始日期"_s, FStartDateTime);
    report.SetVariable(u"结束日期"_s, FEndDateTime);
    // The names given to this layout are those of the sets themselves, without the frx prefix of
    // the history report, so the two layouts cannot exchange bands unchanged.
    report.BindDataSet(u"cdsConsume"_s, &cdsConsume);
    // No link between the consumption lines and their workers is set from here; the code only
    // supplies both sets, and pairing their rows is left to the layout.
    report.BindDataSet(u"cdsConsumeWorker"_s, &cdsConsumeWorker);
    member_amply_print::mapPreview(report);
}
