// TClientBrowseForm's commands: the member editor, the refund of a card's cash, SMS and the
#include "ColumnPanel.h"
// monthly SMS fee, the card change "换卡", the return visits, the Excel archive, the list
// report and the visiting card, the copies, the column panel and the reset of the layout.

#include "CardChangeEdiTFrm.h"
#include "ClientBrowseCommands.h"
#include "ClientBrowseFrm.h"
#include "ClientBrowsePanels.h"
#include "ClientFingerPrintsFrm.h"
#include "ClientVisitBrowseFrm.h"
#include "ExcelFile.h"
#include "ReminderWindowParts.h"
#include "SupplementEdiTOnlineFrm.h"
#include "SupplementEditFrm.h"

#include "AppInfo.h"
#include "Exception.h"
#include "GuardedConnect.h"
#include "KivDeskRoutines.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "ReportsGateway.h"
#include "Rights.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "report/Report.h"
#include "report/ReportPreviewFrm.h"
#include "report/ReportPrint.h"

#include "Kiv.CashBehavior.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace client_browse_frm_commands {
namespace {

// Shown when an edit or a refund is refused for lack of the right.
const QString kCbcNoRight = u"对不起，您没有该权限！"_s;

// The visiting card's field names as its templates know them.
struct TCbcAlias
{
    // Compared without regard to case, so F_NotComeDays and F_NOTCOMEDAYS find the same entry.
    const char16_t* field;
    const char16_t* alias;
};
// Used in both directions by FillViewCardData: to rename the list's columns, and to add the names
// the list lacks. The aliases become field names of one data set, so two entries must not share
// one: F_MOVETEL becomes 手机 and F_TELEPHONE becomes 移动电话, two separate fields.
constexpr TCbcAlias kCbcAliases[] = {
    {u"F_AREANAME", u"地区"},
    {u"F_SOURCENAME", u"来源"},
    {u"F_SHOPID", u"店号"},
    {u"F_MOVETEL", u"手机"},
    {u"F_STARTDATE", u"开始日期"},
    {u"F_ENDDATE", u"截止日期"},
    {u"F_FIRSTDATE", u"第一次"},
    {u"F_LASTDATE", u"上一次"},
    {u"F_NotComeDays", u"未到天数"},
    {u"F_INTRODUCERNAME", u"介绍人"},
    {u"F_STATE", u"状态"},
    {u"F_INTEGRAL", u"积分"},
    {u"F_CARDTYPENAME", u"卡类型"},
    {u"F_BORNDATE", u"生日"},
    {u"F_ID", u"卡号"},
    {u"F_NAME", u"姓名"},
    {u"F_SEX", u"性别"},
    {u"F_TELEPHONE", u"移动电话"},
    {u"F_ADDRESS", u"地址"},
    {u"F_CANCOSTMONEY", u"余额"},
    {u"F_REMARK", u"备注"},
    {u"F_GOODSREBATE", u"产品折扣"},
    {u"F_SERVEREBATE", u"服务折扣"},
    {u"F_ARREARAGEMONEY", u"欠款金额"},
    {u"F_CREDITMONEY", u"挂账金额"},
};

// A column without an entry keeps its own name, so it still reaches the card and a template can
// use it under that name.
QString cbcAliasOf(const QString& aField)
{
    for (const TCbcAlias& a : kCbcAliases)
        if (aField.compare(QString::fromUtf16(a.field), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(a.alias);
    return aField;
}

} // namespace
} // namespace client_browse_frm_commands

using namespace client_browse_frm_commands;

// Hands out a reference to one function shared by the whole process, so an assignment to the
// result replaces the output for every later report.
TClientBrowseForm::TReportOutput& TClientBrowseForm::ReportOutput()
{
    static TReportOutput output = [](TReport& aReport, bool aPreview, const QString& aPrinter) {
        // The preview is modal and the printer name plays no part in it. Because exec() returns
        // only on closing, the callers can keep their report on the stack.
        if (aPreview) {
            TReportPreviewForm preview(&aReport, nullptr);
            preview.exec();
            return;
        }
        TReportPrintOptions options;
        options.printerName = aPrinter;
        PrintReport(aReport, options);
    };
    return output;
}

// Like ReportOutput, a replaceable process-wide function, reached from miRefundClick once its
// checks have passed.
TClientBrowseForm::TRefundWindow& TClientBrowseForm::RefundWindow()
{
    static TRefundWindow open = [](QWidget* aOwner, const QString& aClientID, bool aOnline) {
        // The local window derives from the online one, so one pointer holds either and the
        // setters below serve both.
        std::unique_ptr<TSupplementEdiTOnlineForm> form;
        if (aOnline)
            form = std::make_unique<TSupplementEdiTOnlineForm>(aOwner);
        else
            form = std::make_unique<TSupplementEdiTForm>(aOwner);
        // The type and the member are set before exec(), which blocks until the window is closed.
        form->SetAutoID(QString());
        form->SetSupplementType(TSTDiscount);
        form->SetClientID(aClientID);
        form->exec();
    };
    return open;
}

// The runner returns nothing, so miChangeCardClick cannot tell a change from a cancel and reloads
// in both cases.
TClientBrowseForm::TCardChangeRunner& TClientBrowseForm::CardChangeRunner()
{
    static TCardChangeRunner run = [](TCardChangeEdiTForm& aForm) { aForm.exec(); };
    return run;
}

// Joins the controls to the public handlers. The grid, the top panel and the menu actions must
// exist by now, and a second call would connect everything twice, so that one click ran its
// handler two times.
void TClientBrowseForm::connectCommands()
{
    // The column panel floats over the list, so that opening it moves nothing.
    pnlSetup = new TColumnPanel(*grdClient, 3, this);
    // A child widget paints no background of its own by default, and the grid below would show
    // through.
    pnlSetup->setAutoFillBackground(true);
    TClientBrowseTopPanel* t = pnlTop;
    guardedConnect(t->bbtnAdd, &QPushButton::clicked, this, &TClientBrowseForm::bbtnAddClick);
    guardedConnect(t->bbtnEdit, &QPushButton::clicked, this, &TClientBrowseForm::bbtnEditClick);
    // A double click takes the same path as the edit button. It still arrives while that button is
    // disabled, which is why bbtnEditClick tests the button itself.
    guardedConnect(grdClient->view(), &QTableView::doubleClicked, this,
                   &TClientBrowseForm::bbtnEditClick);
    guardedConnect(t->bbtnSMS, &QPushButton::clicked, this, &TClientBrowseForm::bbtnSMSClick);
    guardedConnect(t->bbtnPrint, &QPushButton::clicked, this, &TClientBrowseForm::bbtnPrintClick);
    // Takes handlers without parameters; the checked flag that triggered() carries is dropped.
    const auto on = [this](QAction* aItem, void (TClientBrowseForm::*aHandler)()) {
        guardedConnect(aItem, &QAction::triggered, this, aHandler);
    };
    on(miRefund, &TClientBrowseForm::miRefundClick);
    on(miSMSMonthFee, &TClientBrowseForm::miSMSMonthFeeClick);
    on(miChangeCard, &TClientBrowseForm::miChangeCardClick);
    on(miAddVisit, &TClientBrowseForm::miAddVisitClick);
    on(miViewVisits, &TClientBrowseForm::miViewVisitsClick);
    on(miExcel, &TClientBrowseForm::miExcelClick);
    on(miCopyCardID, &TClientBrowseForm::miCopyCardIDClick);
    on(miCopyMobile, &TClientBrowseForm::miCopyMobileClick);
    on(miSetup, &TClientBrowseForm::miSetupClick);
    on(miResetGrid, &TClientBrowseForm::miResetGridClick);
    on(miPrintViewCard, &TClientBrowseForm::miPrintViewCardClick);
    on(miViewCard, &TClientBrowseForm::miViewCardClick);
    guardedConnect(miSelectAll, &QAction::triggered, this,
                   [this] { grdClient->view()->selectAll(); });
    guardedConnect(miCopy, &QAction::triggered, this,
                   [this] { ReminderWindowParts::CopySelectedCells(*grdClient); });
    guardedConnect(miPrintGrid, &QAction::triggered, this, [this] {
        // With no preview installed in the window services the command does nothing.
        if (const auto& preview = windowServices().printPreview)
            preview(*grdClient);
    });
}

// Checks the template before the designer, so a station that lacks both hears about the file
// first.
void TClientBrowseForm::miViewCardClick()
{
    const QString file = stationFolder() + u"/Report/ViewCardClient.fr3"_s;
    if (!QFileInfo::exists(file)) {
        MsgBox(u"打印票据(可视卡)出错，报表文件 Report\\ViewCardClient.fr3 不存在！"_s,
               MB::ICONINFORMATION);
        return;
    }
    // Without a designer the station says where the layout is kept instead of doing nothing.
    if (!TReportsGateway::HasDesigner()) {
        MsgBox(u"本站没有安装报表设计器，无法设计可视卡样式。\r请用文本编辑器修改报表文件 "
               u"Report\\ViewCardClient.fr3 后重新打印。"_s,
               MB::ICONINFORMATION);
        return;
    }
    TReportsGateway::DesignTemplate(this, file);
    // Whatever folder the designer left as the current one, relative paths start from the station
    // folder again.
    QDir::setCurrent(stationFolder());
}

// Goes to the same EditClient entry as bbtnEditClick, with an empty id in place of a member's. If
// the entry is not installed, the click has no effect.
void TClientBrowseForm::bbtnAddClick()
{
    if (const auto& edit = memberGateway().EditClient)
        edit(this, QString());
}

void TClientBrowseForm::bbtnEditClick()
{
    const QString id = CurrentID();
    if (!pnlTop->bbtnEdit->isEnabled() || id.isEmpty())
        return;
    // The authorization is asked for only when right 95 is missing, since && stops at the first
    // false operand. A refusal there ends in the same message as having no right.
    if (!HasRight(95) &&
        !TCashBehavior::RequestTempAuthorization(95, u"会员修改"_s, QString(), false)) {
        MsgBox(kCbcNoRight, MB::ICONINFORMATION);
        return;
    }
    if (const auto& edit = memberGateway().EditClient)
        edit(this, id);
}

void TClientBrowseForm::FingersClick()
{
    const QString id = CurrentID();
    if (id.isEmpty())
        return;
    // The same two steps as for editing, with right 292, but here the member's id goes along with
    // the request.
    if (!HasRight(292) && !TCashBehavior::RequestTempAuthorization(292, u"会员浏览"_s, id, false)) {
        MsgBox(u"您没有录入会员指纹的权限"_s, MB::ICONINFORMATION);
        return;
    }
    TClientFingerPrintsForm form(this);
    form.SetClientID(id);
    form.exec();
}

QStringList TClientBrowseForm::ShownMobiles() const
{
    QStringList mobiles;
    const TDataSetModel* model = grdClient->model();
    // A grid without the mobile column gives an empty list, not an error.
    const int column = model->columnOf(u"F_MOVETEL"_s);
    if (column < 0)
        return mobiles;
    // Empty cells are kept, so the list has one entry for each row and its index is the display
    // row.
    for (int r = 0; r < model->rowCount(); ++r)
        mobiles << model->cellText(r, column);
    return mobiles;
}

// Sends to the rows shown, not just to the member under the cursor. Collecting the numbers is
// inside the try as well, so a failure there also ends in the error box.
void TClientBrowseForm::bbtnSMSClick()
{
    try {
        SendSmsByHelper(ClientBrowseCommands::SmsNumbers(ShownMobiles()), QString(), 2,
                        stationFolder() + u'/');
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
    }
}

void TClientBrowseForm::miSMSMonthFeeClick()
{
    QList<ClientBrowseCommands::TShownMember> rows;
    const TDataSetModel* model = grdClient->model();
    const int id = model->columnOf(u"F_ID"_s);
    const int mobile = model->columnOf(u"F_MOVETEL"_s);
    const int balance = model->columnOf(u"F_CANCOSTMONEY"_s);
    // All three columns are needed to judge a row; when one is absent nothing is switched on.
    if (id < 0 || mobile < 0 || balance < 0)
        return;
    // The rows are copied as text in display order, so they stay valid when the refresh callback
    // below loads the list anew.
    for (int r = 0; r < model->rowCount(); ++r)
        rows.append(
            {model->cellText(r, id), model->cellText(r, mobile), model->cellText(r, balance)});
    ClientBrowseCommands::SwitchOnSMSFees(rows, cdsVClient,
                                          gShopWorkerQueueParameter.SMSMonthFeeLimitMoney,
                                          [this] { bbtnRefreshClick(); });
}

void TClientBrowseForm::miRefundClick()
{
    // The right comes first, so a user without it gets the message even when no member is
    // selected.
    if (!HasRight(252)) {
        MsgBox(kCbcNoRight, MB::ICONINFORMATION);
        return;
    }
    const QString id = CurrentID();
    // The grid keeps a cursor of its own. Locate brings the data set to the same member, so that
    // the card type below is read from his record; if he is no longer in the list, the command
    // ends silently.
    if (id.isEmpty() || !cdsVClient.Locate(u"F_ID"_s, OleVariant(id)))
        return;
    // A list without this column passes an empty card type on to the check.
    const TField* type = cdsVClient.FindField(u"F_CARDTYPEID");
    if (!ClientBrowseCommands::RefundMayOpen(id, type ? type->AsString() : QString(),
                                             gShopWorkerQueueParameter.IsUseVODMode))
        return;
    RefundWindow()(this, id, online());
}

void TClientBrowseForm::miChangeCardClick()
{
    QString refusal;
    // Unlike the other commands, the message text comes from the check, which fills refusal.
    if (!CheckRightWithMessage(gPopedomValue, 118, refusal)) {
        MsgBox(refusal, MB::ICONINFORMATION);
        return;
    }
    const QString id = CurrentID();
    {
        // The inner block destroys the form before the list is loaded again.
        TCardChangeEdiTForm form(this);
        form.setWindowTitle(u"换卡"_s);
        form.lblMoney->setText(u"换卡金额"_s);
        // The window also opens without a selected member and then starts with no card filled in.
        if (!id.isEmpty())
            form.SetClientID(id);
        CardChangeRunner()(form);
    }
    // Clears the search before the load starts, and does so whether or not a card was changed.
    m_search.clear();
    LoadLocal();
}

void TClientBrowseForm::miAddVisitClick()
{
    TClientVisitBrowseForm::AddForClient(this, CurrentID());
}

void TClientBrowseForm::miViewVisitsClick()
{
    TClientVisitBrowseForm::ShowForClient(this, CurrentID());
}

void TClientBrowseForm::miExcelClick()
{
    const QString id = CurrentID();
    // Locate is needed for the name: the file name is built from the id under the grid's cursor
    // and F_NAME of the data set's current record.
    if (id.isEmpty() || !cdsVClient.Locate(u"F_ID"_s, OleVariant(id)))
        return;
    const QString file =
        TExcelFile::MemberFileName(id, cdsVClient.FieldByName(u"F_NAME")->AsString());
    TExcelFile archive;
    // The archive is opened only when NewFile reports success.
    if (archive.NewFile(u"000.xls"_s, file, true))
        archive.OpenFile(file);
}

void TClientBrowseForm::miCopyCardIDClick()
{
    const QString id = CurrentID();
    // Without a member the clipboard keeps what it had, and no success is reported.
    if (id.isEmpty())
        return;
    QApplication::clipboard()->setText(id);
    MsgBox(u"会员卡号复制成功,请打开 Excel 或 记事本 进行[粘贴]"_s, MB::ICONINFORMATION);
}

void TClientBrowseForm::miCopyMobileClick()
{
    ReminderWindowParts::CopyMobiles(*grdClient);
}

void TClientBrowseForm::miSetupClick()
{
    pnlSetup->OpenOverGrid();
}

void TClientBrowseForm::miResetGridClick()
{
    // "No" is the default button, so a stray Enter deletes nothing.
    if (MsgBox(u"你真的要还原表格吗？\r还原后窗体会自动关闭!"_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    // Removes the layouts of the member grid and the timed items grid; the window's other states
    // in kStateIni stay.
    for (QStringView f : {kGridIni, kTimesGridIni}) {
        const QString file = WorkerQueueQueryWidgets::ProgramFile(f.toString());
        if (QFileInfo::exists(file))
            QFile::remove(file);
    }
    // Cleared before close(), because a layout saved on closing would bring the deleted files
    // back.
    IsSaveGridIni = false;
    close();
}

// Previews the whole loaded list, not one member. The data set has to be bound before
// PrepareReport, which builds the pages from it.
void TClientBrowseForm::bbtnPrintClick()
{
    const QString file = stationFolder() + u"/Report/Client.frf"_s;
    try {
        TReport report(u"会员资料"_s);
        report.LoadFromFile(file);
        report.BindDataSet(u"cdsVClient"_s, &cdsVClient);
        report.PrepareReport();
        ReportOutput()(report, true, QString());
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
    }
    // Reached after success and failure alike, since the catch does not return.
    QDir::setCurrent(stationFolder());
}

// Builds the card by position: field i of oCard is field i of aList under its alias, and the
// aliases the list lacks follow behind. A list of F_ID and F_NAME gives 卡号 and 姓名 first, then the
// other 23 names as empty texts. The record copied is the one aList stands on, so the caller must
// locate the member first.
void TClientBrowseForm::FillViewCardData(TClientDataSet& aList, TClientDataSet& oCard)
{
    oCard.Close();
    oCard.ClearFields();
    oCard.FieldDefs().clear();
    QStringList names;
    for (int i = 0; i < aList.FieldCount(); ++i) {
        const TField* f = aList.Field(i);
        names << cbcAliasOf(f->FieldName());
        // Type and size are taken over, so the values can be copied below without conversion.
        oCard.AddFieldDef(names.last(), f->DataType(), f->Size());
    }
    // Every name a template may use is there, empty when the list does not carry it.
    for (const TCbcAlias& a : kCbcAliases)
        if (!names.contains(QString::fromUtf16(a.alias)))
            oCard.AddFieldDef(QString::fromUtf16(a.alias), ftString, 50);
    oCard.CreateDataSet();
    // An empty list leaves a card with all its fields and no record.
    if (aList.IsEmpty())
        return;
    oCard.Append();
    // Runs over the list's fields only, as the added ones behind them stay empty. Stored values
    // are copied, not display texts: a rebate arrives without the % sign the list shows.
    for (int i = 0; i < aList.FieldCount(); ++i)
        oCard.Field(i)->SetValue(aList.Field(i)->Value());
    oCard.Post();
}

void TClientBrowseForm::miPrintViewCardClick()
{
    const QString id = CurrentID();
    // Puts the data set on the grid's member, whose record FillViewCardData then copies.
    if (id.isEmpty() || !cdsVClient.Locate(u"F_ID"_s, OleVariant(id)))
        return;
    const QString file = stationFolder() + u"/Report/ViewCardClient.fr3"_s;
    if (!QFileInfo::exists(file)) {
        MsgBox(u"打印票据(可视卡)出错，报表文件 Report\\ViewCardClient.fr3 不存在！"_s,
               MB::ICONINFORMATION);
        return;
    }
    try {
        // Declared before the report that is bound to it, so it is destroyed after it.
        TClientDataSet card(u"会员可视卡"_s);
        FillViewCardData(cdsVClient, card);
        TReport report(u"打印会员信息"_s);
        report.LoadFromFile(file);
        report.BindDataSet(u"会员可视卡"_s, &card);
        report.PrepareReport();
        // Goes straight to the station's printer for visiting cards, without a preview.
        ReportOutput()(report, false, TAppInfo().ViewCardPrinter());
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
    }
    QDir::setCurrent(stationFolder());
}
