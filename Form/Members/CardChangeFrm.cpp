/*
 * Shows the stored card replacements and transfers in a grid and starts new ones. The two time
 * fields and the checked shops are the query: a refresh reads them, loads the answer into m_list
 * and redraws the grid, and printing, export, reprints and the snapshot viewer all work on the
 * rows in m_list or its grid. A new change runs in a TCardChangeEdiTForm whose caption is the
 * mode, and the list is loaded again when that window returns. The grid layout is restored at the
 * end of construction and saved on destruction.
 */
#include "CardChangeFrm.h"
#include "Kiv.Logger.h"

#include "CardChangeEdiTFrm.h"
#include "MoneyLogTab.h"
#include "ColumnPanel.h"
#include "ReminderWindowParts.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "Exception.h"
#include "Kiv.CashBehavior.h"
#include "KivDeskRoutines.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "report/Report.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace card_change_frm {
namespace {

// Serves as both the parse and the display format, so it has to keep the same shape as the input
// mask of the time fields; otherwise a fully typed time would no longer parse.
const QString kStamp = u"yyyy-MM-dd HH:mm:ss"_s;

// The mask fixes the separators and leaves only digits to type, with a blank for a position not
// filled yet. It does not check the value: month 13 can be typed, and ccfTimeText is where it is
// turned down.
QLineEdit* ccfTimeEdit(QWidget* aParent)
{
    auto* e = new QLineEdit(aParent);
    e->setInputMask(u"9999-99-99 99:99:99; "_s);
    e->setFixedWidth(180);
    return e;
}

// Returns the typed time only when it is a real date and time. A half-filled field or 2024-02-30
// fails to parse and gives an empty text, which the query receives in place of the time.
QString ccfTimeText(const QLineEdit* aEdit)
{
    const QDateTime t = QDateTime::fromString(aEdit->text(), kStamp);
    return t.isValid() ? t.toString(kStamp) : QString();
}

} // namespace
} // namespace card_change_frm

using namespace card_change_frm;

// The runner is one static for the whole program and is handed out by reference, so an assignment
// to it holds for every later window until it is set again.
TCardChangeForm::EditorRunner& TCardChangeForm::Editor()
{
    static EditorRunner runner = [](TCardChangeEdiTForm& aEditor) { aEditor.exec(); };
    return runner;
}

// A business day whose end is not after its start runs past midnight; equal times count as such
// too. For 08:00 to 02:00 at 01:00 on 10 May, the day that began on 9 May is still running, so the
// range is 9 April 08:00 to 10 May 02:00. At 12:00 on 10 May it is 10 April 08:00 to 11 May 02:00.
// The month is taken from the business day, and addMonths shortens to the last day of a shorter
// month.
std::pair<QDateTime, QDateTime>
TCardChangeForm::DefaultRange(const QTime& aStart, const QTime& aEnd, const QDateTime& aNow)
{
    const bool pastMidnight = !(aStart < aEnd);
    QDate base = aNow.date();
    if (pastMidnight && !(aNow.time() > aEnd))
        base = base.addDays(-1);
    return {QDateTime(base.addMonths(-1), aStart),
            QDateTime(pastMidnight ? base.addDays(1) : base, aEnd)};
}

TCardChangeForm::TCardChangeForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"CardChangeForm"_s);
    setWindowTitle(u"换卡/转卡管理"_s);

    dbDateEhStart = ccfTimeEdit(this);
    dbDateEhEnd = ccfTimeEdit(this);
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setMinimumWidth(120);
    btnReplace = new QPushButton(u"换卡(&C)"_s, this);
    btnTransfer = new QPushButton(u"转卡(&M)"_s, this);
    bbtnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    bbtnPrint = new QPushButton(u"打印(&P)"_s, this);
    bbtnOption = new QPushButton(u"设置(&S)"_s, this);
    btnExcel = new QPushButton(u"导出&Excel"_s, this);
    btnClose = new QPushButton(u"返回(&R)"_s, this);

    // The grid works directly on m_list, so a later SetData on that dataset is enough to change
    // the rows it shows. The column names below must match the fields that ChangesBetween
    // delivers.
    cxGrid = new TDataSetGrid(&m_list, this);
    cxGrid->setObjectName(u"cxGrid"_s);
    cxGrid->model()->setColumns({{u"F_AUTOID"_s, u"序号"_s},
                                 {u"F_CURSHOPID"_s, u"店号"_s},
                                 {u"F_CLIENTID"_s, u"卡号"_s},
                                 {u"F_OLDNAME"_s, u"原持卡人姓名"_s},
                                 {u"F_NEWCLIENTID"_s, u"新卡号"_s},
                                 {u"F_NEWNAME"_s, u"新持卡人姓名"_s},
                                 {u"F_DATETIME"_s, u"时间"_s},
                                 {u"F_TYPE"_s, u"操作"_s},
                                 {u"F_MONEY"_s, u"金额"_s},
                                 {u"F_Integral"_s, u"积分"_s},
                                 {u"F_OLDCANCOSTMONEY"_s, u"原卡原余额"_s},
                                 {u"F_NOLDCANCOSTMONEY"_s, u"原卡转后余额"_s},
                                 {u"F_PNEWCANCOSTMONEY"_s, u"新卡原余额"_s},
                                 {u"F_CLIENTCANCOSTMONEY"_s, u"新卡转后余额"_s},
                                 {u"F_OldBeforeIntegral"_s, u"原卡原积分"_s},
                                 {u"F_OldAfterIntegral"_s, u"原卡转后积分"_s},
                                 {u"F_NewBeforeIntegral"_s, u"新卡原积分"_s},
                                 {u"F_NewAfterIntegral"_s, u"新卡转后积分"_s},
                                 {u"F_ISSTOPFLAG"_s, u"原卡是否停用"_s},
                                 {u"F_USERID"_s, u"操作员"_s},
                                 {u"F_NotComeDays"_s, u"未到天数"_s},
                                 {u"F_EXPENSE"_s, u"手续费"_s},
                                 {u"F_REMARK"_s, u"备注"_s}});
    cxGrid->model()->setFooters({{u"F_AUTOID"_s, TGridFooter::Count, u"合计:0"_s},
                                 {u"F_MONEY"_s, TGridFooter::Sum, u"0.00"_s}});

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(u"店号"_s, this));
    bar->addWidget(cxccbShop);
    bar->addWidget(dbDateEhStart);
    bar->addWidget(new QLabel(u"-->"_s, this));
    bar->addWidget(dbDateEhEnd);
    for (QPushButton* b :
         {btnReplace, btnTransfer, bbtnRefresh, bbtnPrint, bbtnOption, btnExcel, btnClose}) {
        // In a QDialog push buttons become the Enter key's target by default; without this, Enter
        // in a time field could start a replacement.
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    bar->addStretch();
    pnlColumns = new TColumnPanel(*cxGrid, 3, this);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(bar);
    whole->addWidget(pnlColumns);
    whole->addWidget(cxGrid, 1);

    auto* menu = new QMenu(this);
    menu->addAction(u"导出Excel"_s, this, &TCardChangeForm::pmmiExcelClick);
    menu->addAction(u"单据补打"_s, this, &TCardChangeForm::pmmiReprintBillClick);
    pmmiReprintViewCard =
        menu->addAction(u"可视卡补打"_s, this, &TCardChangeForm::pmmiReprintViewCardClick);
    // Decided once, when the window is built, like the transfer button and the snapshot entry; a
    // setting changed later shows only in the next window.
    pmmiReprintViewCard->setVisible(gShopWorkerQueueParameter.IsUseViewCard);
    menu->addAction(u"设置"_s, this, &TCardChangeForm::bbtnOptionClick);
    menu->addSeparator();
    pmmiCapture = menu->addAction(u"青鸾瞭望"_s, this, &TCardChangeForm::pmmiCaptureClick);
    // The snapshot viewer belongs to the monitoring station; without it the entry stays away.
    pmmiCapture->setVisible(bool(TMoneyLogTab::CaptureViewer()));
    cxGrid->setPopupMenu(menu);

    // A card that keeps its money on the card moves it only by a replacement.
    btnTransfer->setEnabled(gSystemParameter.IsMoneySaveCard != 1);
    const auto [from, to] = DefaultRange(ShopTime(BusinessStartTime()), ShopTime(BusinessEndTime()),
                                         Clock::currentDateTime());
    dbDateEhStart->setText(from.toString(kStamp));
    dbDateEhEnd->setText(to.toString(kStamp));
    // Without right 23 the shop choice is locked, and the query keeps whatever FillShopCheckCombo
    // checked.
    cxccbShop->setEnabled(HasRight(23));
    FillShopCheckCombo(cxccbShop);

    connect(bbtnRefresh, &QPushButton::clicked, this, &TCardChangeForm::bbtnRefreshClick);
    connect(btnReplace, &QPushButton::clicked, this,
            [this] { NewChange(TCardChangeLogic::kReplacement); });
    connect(btnTransfer, &QPushButton::clicked, this,
            [this] { NewChange(TCardChangeLogic::kTransfer); });
    connect(btnExcel, &QPushButton::clicked, this, &TCardChangeForm::pmmiExcelClick);
    connect(bbtnPrint, &QPushButton::clicked, this, &TCardChangeForm::bbtnPrintClick);
    connect(bbtnOption, &QPushButton::clicked, this, &TCardChangeForm::bbtnOptionClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // The first load comes after the times and shops are set, since it reads both. The saved
    // layout follows it because a refresh also widens the columns to their contents, which would
    // otherwise work over the layout just restored.
    bbtnRefreshClick();
    WorkerQueueQueryWidgets::RestoreGridLayout(*cxGrid, kGridIni.toString());
}

TCardChangeForm::~TCardChangeForm()
{
    WorkerQueueQueryWidgets::SaveGridLayout(*cxGrid, kGridIni.toString());
}

void TCardChangeForm::bbtnRefreshClick()
{
    // SetData replaces all rows at once, so the cursor's former change is not looked up again. The
    // model is refreshed before the columns are widened, so that the widths are taken from the new
    // rows.
    m_list.SetData(
        TCardChangeLogic::ChangesBetween(ccfTimeText(dbDateEhStart), ccfTimeText(dbDateEhEnd),
                                         WorkerQueueQueryWidgets::CheckedShops(cxccbShop)));
    cxGrid->model()->refresh();
    WorkerQueueQueryWidgets::WidenColumnsToContents(*cxGrid);
}

void TCardChangeForm::NewChange(const QString& aMode)
{
    // Right 117 covers the transfer, and any other mode falls to 118. The mode text is passed on
    // as the name of the operation when another user is asked to lend his right.
    const int right = aMode == TCardChangeLogic::kTransfer ? 117 : 118;
    // Without the right another user may lend it for this one change.
    if (!HasRight(right) &&
        !TCashBehavior::RequestTempAuthorization(right, aMode, u"操作员:"_s + gUserName, true))
        return;
    // The caption is how the mode reaches the change window, so it must be set before the editor
    // runs. The list is loaded again whether or not a change was stored, because the runner
    // reports no result.
    TCardChangeEdiTForm editor(this);
    editor.setWindowTitle(aMode);
    Editor()(editor);
    bbtnRefreshClick();
}

void TCardChangeForm::pmmiExcelClick()
{
    WorkerQueueQueryWidgets::ExportGridToExcel(*cxGrid, u"转换卡.xls"_s, ChooseExportFile, this);
}

void TCardChangeForm::pmmiReprintBillClick()
{
    reprint(false);
}

void TCardChangeForm::pmmiReprintViewCardClick()
{
    reprint(true);
}

void TCardChangeForm::reprint(bool aViewCard)
{
    if (!m_list.Active() || m_list.IsEmpty())
        return;
    // The change under the cursor alone, in the words of its own kind.
    TClientDataSet one;
    // The copy gets all rows and a filter on the current number, for instance F_AUTOID=57, so the
    // grid's own cursor and rows stay untouched while the receipt is shown. F_TYPE of the same row
    // picks the wording, and the last argument asks for the preview, never for direct printing.
    one.SetData(m_list.Data());
    one.SetFilter(u"F_AUTOID="_s + m_list.FieldByName(u"F_AUTOID"_s)->AsString());
    one.SetFiltered(true);
    TCardChangeEdiTForm::PrintChange(one, m_list.FieldByName(u"F_TYPE"_s)->AsString(), aViewCard,
                                     true);
}

void TCardChangeForm::bbtnOptionClick()
{
    pnlColumns->Open();
}

QByteArray TCardChangeForm::DefaultReportLayout()
{
    // Several names here are tied to bbtnPrintClick: the memos StartDate and EndDate are filled by
    // name, and the rows come through frxDBDataset1. The column heads and cells share the same
    // left and width values and add up to 277 (the last is 246 + 31), so widening one column means
    // moving those after it in both bands. The raw string ends at the first closing parenthesis
    // followed by a double quote, so the layout must not contain that pair.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="转换卡详细报表" version="1">
  <page name="Page1" paper="A4" orientation="landscape">
    <band kind="reportTitle" name="ReportTitle1" height="16">
      <memo name="MemoTitle" left="0" top="0" width="277" height="8" size="14" bold="true" align="center"><text>转换卡详细报表</text></memo>
      <memo name="MemoPeriod" left="0" top="9" width="18" height="5" size="9"><text>操作时间:</text></memo>
      <memo name="StartDate" left="18" top="9" width="40" height="5" size="9"><text></text></memo>
      <memo name="MemoTo" left="58" top="9" width="8" height="5" size="9" align="center"><text>至</text></memo>
      <memo name="EndDate" left="66" top="9" width="40" height="5" size="9"><text></text></memo>
      <memo name="MemoPrinted" left="177" top="9" width="100" height="5" size="9" align="right"><text>打印时间: [Date] [Time]</text></memo>
    </band>
    <band kind="pageHeader" name="PageHeader1" height="6">
      <memo name="Head0" left="0" top="0" width="12" height="6" size="8" bold="true" align="center"><text>操作</text></memo>
      <memo name="Head1" left="12" top="0" width="18" height="6" size="8" bold="true" align="center"><text>金额</text></memo>
      <memo name="Head2" left="30" top="0" width="24" height="6" size="8" bold="true" align="center"><text>原卡号</text></memo>
      <memo name="Head3" left="54" top="0" width="24" height="6" size="8" bold="true" align="center"><text>新卡号</text></memo>
      <memo name="Head4" left="78" top="0" width="20" height="6" size="8" bold="true" align="center"><text>原卡原余额</text></memo>
      <memo name="Head5" left="98" top="0" width="20" height="6" size="8" bold="true" align="center"><text>原卡转后余额</text></memo>
      <memo name="Head6" left="118" top="0" width="20" height="6" size="8" bold="true" align="center"><text>新卡原余额</text></memo>
      <memo name="Head7" left="138" top="0" width="20" height="6" size="8" bold="true" align="center"><text>新卡转后余额</text></memo>
      <memo name="Head8" left="158" top="0" width="40" height="6" size="8" bold="true" align="center"><text>备注</text></memo>
      <memo name="Head9" left="198" top="0" width="18" height="6" size="8" bold="true" align="center"><text>操作员</text></memo>
      <memo name="Head10" left="216" top="0" width="14" height="6" size="8" bold="true" align="center"><text>店号</text></memo>
      <memo name="Head11" left="230" top="0" width="16" height="6" size="8" bold="true" align="center"><text>原卡停用</text></memo>
      <memo name="Head12" left="246" top="0" width="31" height="6" size="8" bold="true" align="center"><text>手续费</text></memo>
    </band>
    <band kind="masterData" name="MasterData1" dataset="frxDBDataset1" height="5">
      <memo name="Cell0" left="0" top="0" width="12" height="5" size="8"><text>[F_TYPE]</text></memo>
      <memo name="Cell1" left="12" top="0" width="18" height="5" size="8" align="right" format="0.00"><text>[F_MONEY]</text></memo>
      <memo name="Cell2" left="30" top="0" width="24" height="5" size="8"><text>[F_CLIENTID]</text></memo>
      <memo name="Cell3" left="54" top="0" width="24" height="5" size="8"><text>[F_NEWCLIENTID]</text></memo>
      <memo name="Cell4" left="78" top="0" width="20" height="5" size="8" align="right" format="0.00"><text>[F_OLDCANCOSTMONEY]</text></memo>
      <memo name="Cell5" left="98" top="0" width="20" height="5" size="8" align="right" format="0.00"><text>[F_NOLDCANCOSTMONEY]</text></memo>
      <memo name="Cell6" left="118" top="0" width="20" height="5" size="8" align="right" format="0.00"><text>[F_PNEWCANCOSTMONEY]</text></memo>
      <memo name="Cell7" left="138" top="0" width="20" height="5" size="8" align="right" format="0.00"><text>[F_CLIENTCANCOSTMONEY]</text></memo>
      <memo name="Cell8" left="158" top="0" width="40" height="5" size="8"><text>[F_REMARK]</text></memo>
      <memo name="Cell9" left="198" top="0" width="18" height="5" size="8"><text>[F_USERID]</text></memo>
      <memo name="Cell10" left="216" top="0" width="14" height="5" size="8"><text>[F_CURSHOPID]</text></memo>
      <memo name="Cell11" left="230" top="0" width="16" height="5" size="8" align="center"><text>[F_ISSTOPFLAG]</text></memo>
      <memo name="Cell12" left="246" top="0" width="31" height="5" size="8" align="right" format="0.00"><text>[F_EXPENSE]</text></memo>
    </band>
    <band kind="masterFooter" name="Footer1" height="6">
      <memo name="FootCount" left="0" top="0" width="60" height="6" size="9" bold="true"><text>合计  数量：[COUNT()]</text></memo>
      <memo name="FootMoney" left="60" top="0" width="80" height="6" size="9" bold="true"><text>金额：[SUM(F_MONEY)]</text></memo>
      <memo name="FootExpense" left="140" top="0" width="80" height="6" size="9" bold="true"><text>手续费金额：[SUM(F_EXPENSE)]</text></memo>
    </band>
    <band kind="pageFooter" name="PageFooter1" height="6">
      <memo name="MemoPage" left="0" top="0" width="277" height="6" size="9" align="center"><text>第 [Page] 页</text></memo>
    </band>
  </page>
</report>)";
}

void TCardChangeForm::bbtnPrintClick()
{
    // Only a list that was never loaded is skipped; a loaded list without rows still prints, with
    // its title and period.
    if (!m_list.Active())
        return;
    try {
        TReport report(u"frxReport1"_s);
        // A shop's own layout beside the program goes first; one that cannot be read gives way
        // to the window's.
        const QString own = stationFolder() + u"/Report/CardChange.fr3"_s;
        // Set only after LoadFromFile returns, so a missing file and one that throws both lead to
        // the built-in layout. The inner catch logs the error and keeps it from ending the print.
        bool loaded = false;
        if (QFileInfo::exists(own)) {
            try {
                report.LoadFromFile(own);
                loaded = true;
            } catch (const std::exception& e) {
                // The window's own layout prints the same rows.
                TKivLogger::LogException(e, u"TCardChangeForm.Print "_s + own);
            }
        }
        if (!loaded)
            report.LoadFromXml(DefaultReportLayout(), u"转换卡详细报表"_s);
        // The period is written after loading, since the memos exist only once a layout is in the
        // report. It is the text now in the fields, which may differ from the listed period if it
        // was typed over without a refresh.
        report.SetMemoFirstLine(u"StartDate", dbDateEhStart->text());
        report.SetMemoFirstLine(u"EndDate", dbDateEhEnd->text());
        report.BindDataSet(u"frxDBDataset1"_s, &m_list);
        report.PrepareReport();
        // Goes through the same printer hook as the receipts of the change window, so one
        // replacement of that hook catches both.
        TCardChangeEdiTForm::BillPrinter()(report, true);
    } catch (const std::exception& e) {
        MsgBox(u"打印失败:"_s + exceptionMessage(e), MB::ICONERROR);
    }
    // Runs after success and failure alike, so that relative paths resolve against the station
    // folder again whatever the report code did to the current directory.
    QDir::setCurrent(stationFolder());
}

void TCardChangeForm::pmmiCaptureClick()
{
    if (!CheckRightShowMessage(273))
        return;
    // Checked again although the menu entry is hidden without a viewer: the entry was decided at
    // construction, and calling an empty std::function throws.
    if (TMoneyLogTab::CaptureViewer())
        TMoneyLogTab::CaptureViewer()(this, m_list, *cxGrid, 2, u"F_AUTOID"_s);
}
