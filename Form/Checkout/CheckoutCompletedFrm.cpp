/*
 * Gathers a stored checkout from the server, fills the receipt report with it, previews it and
 * prints it at once or on request. ShowCheckoutCompleted sets the window's properties, shows it
 * and calls PrintCheckout, which loads m_receipt, builds and prepares m_report, shows it in
 * frPreview1 and, with automatic printing on, passes its pages to printOn. Both objects are kept
 * for further prints; while either is null, btnPrintClick gathers everything anew.
 */
#include "CheckoutCompletedFrm.h"

#include "AppInfo.h"
#include "Exception.h"
#include "GuardedConnect.h"
#include "IniSetting.h"
#include "Kiv.CashBehavior.Print.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "ReportsGateway.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMReports.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ReportPrintRuleClient.h"
#include "report/Report.h"
#include "report/ReportPreviewFrm.h"
#include "report/ReportPrint.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr IniSetting<IniKind::Boolean> kCloseAfterCheckout{
    u"GridIni/CheckoutCompletedForm.ini", u"TCheckoutCompletedForm",
    u"cbCloseAfterCheckout.Checked", true};
constexpr IniSetting<IniKind::Boolean> kCloseAfterPrint{
    u"GridIni/CheckoutCompletedForm.ini", u"TCheckoutCompletedForm",
    u"cbCloseAfterPrint.Checked", false};

// Becomes null by itself when the window is deleted. closeEvent clears it earlier, as a closed
// window still exists until its deferred deletion runs.
QPointer<TCheckoutCompletedForm> gCheckoutCompletedForm;
// Set as a pair by SetPdfPrinter. While a name is set, it is the only printer offered, and
// printing on it writes to gPdfFile.
QString gPdfPrinter;
QString gPdfFile;

// A closed or empty data set, an unknown field and a null value all give an empty string, so the
// callers need no checks of their own.
QString ccText(const TClientDataSet& aDs, const QString& aField)
{
    if (!aDs.Active() || aDs.IsEmpty())
        return {};
    const TField* f = aDs.FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

QString ccStationFolder()
{
    return TAppInfo::WithTrailingSlash(stationFolder());
}

// The layouts' folder, made on the first write when the station has none yet.
void ccMakeGridIniFolder()
{
    QDir().mkpath(ccStationFolder() + u"GridIni"_s);
}

} // namespace

// ---- the stored checkout --------------------------------------------------------------------

TStoredCheckoutReceipt::TStoredCheckoutReceipt()
    : m_set(std::make_unique<TCheckoutPrintSet>()),
      m_gratis(std::make_unique<TClientDataSet>(u"cdsGratistConsume"_s))
{
}

TStoredCheckoutReceipt::~TStoredCheckoutReceipt() = default;

bool TStoredCheckoutReceipt::Load(const QString& aCheckoutID, const QString& aReceiveIds,
                                  const std::function<void(const QString&)>& aStep)
{
    // Both objects are made anew, so a second Load cannot mix the rows of two checkouts.
    // References taken earlier from Set() or Gratis() are no longer valid afterwards.
    m_set = std::make_unique<TCheckoutPrintSet>();
    m_gratis = std::make_unique<TClientDataSet>(u"cdsGratistConsume"_s);
    if (!m_set->LoadFromServer(aCheckoutID, aReceiveIds, aStep))
        return false;
    if (aStep)
        aStep(u"准备免费项目数据..."_s);
    // A null answer leaves m_gratis without data, and the receipt still counts as loaded; only a
    // failed LoadFromServer gives false.
    const OleVariant gratis = TConsumeRuleClient().GetVGratisConsumeByCheckoutID(aCheckoutID);
    if (!gratis.isNull())
        m_gratis->SetData(gratis);
    return true;
}

TCheckoutPrintSet& TStoredCheckoutReceipt::Set() const
{
    return *m_set;
}

TClientDataSet& TStoredCheckoutReceipt::Gratis() const
{
    return *m_gratis;
}

QString TStoredCheckoutReceipt::CheckoutField(const QString& aField) const
{
    return ccText(m_set->DataSet(u"cdsCheckOut"_s), aField);
}

void TStoredCheckoutReceipt::LoadInto(TReport& aReport, const QString& aAppPath) const
{
    // The checkout's F_TYPE chooses the template, so Load must have succeeded before this is
    // called.
    aReport.LoadFromFile(TCashPrintBehavior::TemplateFile(aAppPath, CheckoutField(u"F_TYPE"_s)));
    m_set->Bind(aReport);
    // The same data set is bound under two names, so a template can use either. The report gets a
    // plain pointer, so this receipt has to live as long as the report reads from it.
    aReport.BindDataSet(u"cdsGratistConsume"_s, m_gratis.get());
    aReport.BindDataSet(u"frcdsGratistConsume"_s, m_gratis.get());
}

// ---- the logic ------------------------------------------------------------------------------

QString TCheckoutCompletedLogic::PlacesText(TClientDataSet& aReceive, const QString& aField,
                                            TClientDataSet* aShown)
{
    QString text;
    if (!aReceive.Active())
        return text;
    // Both data sets are walked through cloned cursors, so the current rows of aReceive and aShown
    // do not move.
    TClientDataSet shown;
    const bool lookUp = aShown && aShown->Active() && aShown->FindField(u"F_SHOWID");
    if (lookUp)
        shown.CloneCursor(aShown, true);
    TClientDataSet walk;
    walk.CloneCursor(&aReceive, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        // The stored id is replaced by its F_SHOWID when the lookup finds the row, and is kept
        // otherwise. Ids 101 and 102, where only 101 is found with the show id A1, give "A1 102"
        // once the leading space is trimmed. Repeated ids are not merged.
        QString id = ccText(walk, aField);
        if (lookUp && !id.isEmpty() && shown.Locate(u"F_ID"_s, OleVariant(id)))
            id = ccText(shown, u"F_SHOWID"_s);
        text += u' ' + id;
    }
    return text.trimmed();
}

void TCheckoutCompletedLogic::FillMemos(TReport& aReport, const TStoredCheckoutReceipt& aReceipt,
                                        bool aIsFollow, const TReceiptCash* aCash)
{
    // Without cash data both lines are written empty, so that whatever the template holds there
    // does not show as an amount.
    aReport.SetMemoFirstLine(u"MemoGathering", aCash ? aCash->Taken.toString(2) : QString());
    aReport.SetMemoFirstLine(u"MemoChange", aCash ? aCash->Change.toString(2) : QString());
    FillReportShopInfo(aReport);
    TCheckoutPrintSet& set = aReceipt.Set();
    TClientDataSet& receive = set.DataSet(u"cdsReceive"_s);
    aReport.SetMemoFirstLine(u"MemoRoomID",
                             PlacesText(receive, u"F_ROOMID"_s, &set.DataSet(u"cdsRoom"_s)));
    aReport.SetMemoFirstLine(u"MemoHandBrandID", PlacesText(receive, u"F_HANDBRANDID"_s,
                                                            &set.DataSet(u"cdsHandBrand"_s)));
    aReport.SetMemoFirstLine(u"MemoCheckOutType", aReceipt.CheckoutField(u"F_TYPE"_s));
    // A reprint is marked by a star after the template's own title, so 结账单 becomes 结账单*. A second
    // call on the same report would add another star; PrintCheckout avoids this by loading a new
    // report each time.
    if (aIsFollow)
        if (TReportObject* title = aReport.FindMemo(u"MemoTitle"))
            aReport.SetMemoFirstLine(
                u"MemoTitle", (title->lines.isEmpty() ? QString() : title->lines.first()) + u'*');
}

int TCheckoutCompletedLogic::CountPrint(const QString& aCheckoutID)
{
    // When prints are not counted the result is 0, for which ApplyPrintNumber writes nothing.
    // Otherwise each call adds to the print log, so it belongs to exactly one print.
    if (!gShopWorkerQueueParameter.IsUseReportPrintCount)
        return 0;
    return TReportPrintRuleClient().AddPrintLog(gShopID, u"CheckOutID"_s, QString(), aCheckoutID,
                                                gUserName);
}

void TCheckoutCompletedLogic::ApplyPrintNumber(TReport& aReport, int aNumber)
{
    // The first print carries no mark; number 2 gives 第2次打印.
    if (aNumber > 1)
        aReport.SetMemoFirstLine(u"PrintCount", u"第"_s + QString::number(aNumber) + u"次打印"_s);
}

QString TCheckoutCompletedLogic::MissingPrinterText(const QString& aPrinter)
{
    return u"打印机:"_s + aPrinter + u" 不存在! 请选择其他打印机!"_s;
}

// ---- the window -----------------------------------------------------------------------------

TCheckoutCompletedForm::TCheckoutCompletedForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"CheckoutCompletedForm"_s);
    setWindowTitle(u"结账单"_s);
    SetOriginCaption(windowTitle());
    // Closing the window also deletes it, so code that keeps a pointer across a close needs a
    // QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(520, 700);

    auto* top = new QWidget(this);
    top->setObjectName(u"pnlTop"_s);
    auto* topLayout = new QHBoxLayout(top);
    lblCaption = new QLabel(u"结账成功"_s, top);
    lblCaption->setObjectName(u"lblCaption"_s);
    QFont big = lblCaption->font();
    big.setPointSizeF(16);
    big.setBold(true);
    lblCaption->setFont(big);
    lblState = new QLabel(u"正在打印...."_s, top);
    lblState->setObjectName(u"lblState"_s);
    auto* printerLabel = new QLabel(u"打印机:"_s, top);
    cbPrinters = new QComboBox(top);
    cbPrinters->setObjectName(u"cbPrinters"_s);
    cbPrinters->setMinimumWidth(160);
    printerLabel->setBuddy(cbPrinters);
    topLayout->addWidget(lblCaption);
    topLayout->addSpacing(12);
    topLayout->addWidget(lblState, 1);
    topLayout->addWidget(printerLabel);
    topLayout->addWidget(cbPrinters);

    m_previewHost = new QWidget(this);
    m_previewHost->setObjectName(u"pnlPreview"_s);
    auto* hostLayout = new QVBoxLayout(m_previewHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(u"pnlBottom"_s);
    auto* bottomLayout = new QHBoxLayout(bottom);
    cbCloseAfterCheckout = new QCheckBox(u"打印后关闭"_s, bottom);
    cbCloseAfterCheckout->setObjectName(u"cbCloseAfterCheckout"_s);
    cbCloseAfterPrint = new QCheckBox(u"补打后关闭"_s, bottom);
    cbCloseAfterPrint->setObjectName(u"cbCloseAfterPrint"_s);
    btnDesign = new QPushButton(u"修改小票"_s, bottom);
    btnDesign->setObjectName(u"btnDesign"_s);
    btnPrint = new QPushButton(u"打印"_s, bottom);
    btnPrint->setObjectName(u"btnPrint"_s);
    btnCancel = new QPushButton(u"取消"_s, bottom);
    btnCancel->setObjectName(u"btnCancel"_s);
    // Hidden until they are of use: SetCanDesign decides on btnDesign, PrintCheckout shows
    // btnPrint when nothing was printed, and ShowGatherFailure shows btnPrint and btnCancel.
    btnDesign->hide();
    btnPrint->hide();
    btnCancel->hide();
    bottomLayout->addWidget(cbCloseAfterCheckout);
    bottomLayout->addWidget(cbCloseAfterPrint);
    bottomLayout->addStretch();
    bottomLayout->addWidget(btnDesign);
    bottomLayout->addWidget(btnPrint);
    bottomLayout->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(top);
    layout->addWidget(m_previewHost, 1);
    layout->addWidget(bottom);

    const QString folder = ccStationFolder();
    // The stored states are set before the handlers are connected, so that restoring them does not
    // write them back.
    cbCloseAfterCheckout->setChecked(kCloseAfterCheckout.read(folder));
    cbCloseAfterPrint->setChecked(kCloseAfterPrint.read(folder));
    // The boxes are the station's: kept as soon as they change.
    guardedConnect(cbCloseAfterCheckout, &QCheckBox::toggled, this, [](bool aOn) {
        ccMakeGridIniFolder();
        kCloseAfterCheckout.write(ccStationFolder(), aOn);
    });
    guardedConnect(cbCloseAfterPrint, &QCheckBox::toggled, this, [](bool aOn) {
        ccMakeGridIniFolder();
        kCloseAfterPrint.write(ccStationFolder(), aOn);
    });
    guardedConnect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    guardedConnect(btnDesign, &QPushButton::clicked, this, [this] { btnDesignClick(); });
    guardedConnect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    // Brings the caption and the two close boxes into line with a normal checkout;
    // ShowCheckoutCompleted sets the real mode later.
    SetIsFollow(false);
    FormCreate();
}

TCheckoutCompletedForm::~TCheckoutCompletedForm()
{
    // The preview reads the report's pages: it goes first.
    delete frPreview1.data();
}

void TCheckoutCompletedForm::SetIsFollow(bool aValue)
{
    FIsFollow = aValue;
    lblCaption->setText(aValue ? u"补打结账单"_s : u"结账成功"_s);
    // Only the box of the current mode is visible, the same one that visibleCloseBox() returns.
    cbCloseAfterPrint->setVisible(aValue);
    cbCloseAfterCheckout->setVisible(!aValue);
}

void TCheckoutCompletedForm::SetCanDesign(bool aValue)
{
    FCanDesign = aValue;
    // The template designer belongs to the report subsystem; without it there is nothing
    // to open.
    btnDesign->setVisible(aValue && TReportsGateway::HasDesigner());
}

void TCheckoutCompletedForm::SetState(const QString& aText)
{
    lblState->setText(aText);
    // The steps run on this thread: each is painted as it begins.
    lblState->repaint();
}

void TCheckoutCompletedForm::SetPdfPrinter(const QString& aPrinterName, const QString& aFileName)
{
    gPdfPrinter = aPrinterName;
    gPdfFile = aFileName;
}

QStringList TCheckoutCompletedForm::PrinterNames()
{
    // A test's PDF printer stands alone, so that no test ever reaches a real printer.
    if (!gPdfPrinter.isEmpty())
        return {gPdfPrinter};
    return ReportPrinterNames();
}

void TCheckoutCompletedForm::FormCreate()
{
    const QStringList names = PrinterNames();
    cbPrinters->addItems(names);
    const QString configured = TAppInfo(ccStationFolder()).CheckOutPrinter();
    // The station's printer is taken if it is in the list, otherwise the system's default. If that
    // is not in the list either, indexOf gives -1 and nothing is selected; the printer name is
    // then empty, which PrintCheckout treats as a missing printer.
    const QString chosen =
        names.contains(configured) ? configured : QPrinterInfo::defaultPrinterName();
    cbPrinters->setCurrentIndex(names.indexOf(chosen));
}

QString TCheckoutCompletedForm::appPath() const
{
    return ccStationFolder();
}

QCheckBox* TCheckoutCompletedForm::visibleCloseBox() const
{
    return FIsFollow ? cbCloseAfterPrint : cbCloseAfterCheckout;
}

// Needs a prepared m_report, because the new preview shows that report's pages.
void TCheckoutCompletedForm::showPrepared()
{
    delete frPreview1.data();
    frPreview1 = new TReportPreviewForm(m_report.get(), m_previewHost);
    frPreview1->setObjectName(u"frPreview1"_s);
    // Makes the preview a plain child inside m_previewHost instead of a window of its own.
    frPreview1->setWindowFlags(Qt::Widget);
    // The window has its own print and close buttons.
    for (const QString& name : {u"btnClose"_s, u"btnPrint"_s})
        if (auto* b = frPreview1->findChild<QToolButton*>(name))
            b->hide();
    m_previewHost->layout()->addWidget(frPreview1);
    frPreview1->show();
    // A receipt is read at its own size, not stretched to the window's width.
    frPreview1->SetZoomPercent(100);
}

// Throws when the checkout cannot be gathered. Trouble with the printer is reported in a message
// box instead and leaves btnPrint visible for another try.
void TCheckoutCompletedForm::PrintCheckout()
{
    SetState(u"准备数据..."_s);
    m_receipt = std::make_unique<TStoredCheckoutReceipt>();
    if (!m_receipt->Load(FCheckoutId, QString(), [this](const QString& aText) { SetState(aText); }))
        throw Exception(u"没有结账单:"_s + FCheckoutId);
    SetState(u"数据准备完成..."_s);

    delete frPreview1.data();
    m_report = std::make_unique<TReport>(u"frReportCheckOut"_s);
    m_receipt->LoadInto(*m_report, appPath());
    TCheckoutCompletedLogic::FillMemos(*m_report, *m_receipt, FIsFollow,
                                       m_cash ? &*m_cash : nullptr);
    const QString printer = cbPrinters->currentText();
    // The printers are asked for again, since the chosen one may have gone since the box was
    // filled.
    const bool printerThere = !printer.isEmpty() && PrinterNames().contains(printer);
    // A print is counted when it is made: the automatic one now, a reprint on "打印".
    if (FIsAutoPrint && printerThere)
        TCheckoutCompletedLogic::ApplyPrintNumber(*m_report,
                                                  TCheckoutCompletedLogic::CountPrint(FCheckoutId));
    // Memos and print number must be written before this, because preparing turns them into pages.
    // A later change needs another PrepareReport, as in btnPrintClick.
    m_report->PrepareReport();
    showPrepared();

    // Without automatic printing the work ends with the preview, and nothing has been counted yet.
    if (!FIsAutoPrint) {
        SetState(QString());
        btnPrint->setVisible(true);
        return;
    }
    if (!printerThere) {
        MsgBox(TCheckoutCompletedLogic::MissingPrinterText(printer), MB::ICONINFORMATION);
        SetState(QString());
        btnPrint->setVisible(true);
        return;
    }
    SetState(u"正在打印...."_s);
    // A reprint makes one copy. A checkout makes FCount copies but at least one: 3 gives 3, and 0
    // gives 1.
    if (!printOn(FIsFollow ? 1 : qMax(1, FCount))) {
        btnPrint->setVisible(true);
        return;
    }
    SetState(u"打印完成"_s);
    // Comes last, since close() also sets off the window's deletion.
    if (visibleCloseBox()->isChecked())
        close();
}

// Prints the pages already prepared. An exception is logged, shown and turned into false, so the
// callers only have to look at the result.
bool TCheckoutCompletedForm::printOn(int aCopies)
{
    const QString printer = cbPrinters->currentText();
    TReportPrintOptions options;
    options.copies = qMax(1, aCopies);
    // Exactly one target is set: the file for the PDF printer, the printer's name for the others.
    if (!gPdfPrinter.isEmpty() && printer == gPdfPrinter)
        options.outputFileName = gPdfFile;
    else
        options.printerName = printer;
    try {
        if (!PrintPreparedReport(m_report->Prepared(), options, this))
            return false;
    } catch (const std::exception& e) {
        const QString text = exceptionMessage(e);
        LogError(u"TCheckoutCompletedForm 打印 "_s + FCheckoutId + u": "_s + text);
        MsgBox(u"打印帐单出错，请检查打印机是否正确:"_s + text, MB::ICONINFORMATION);
        SetState(QString());
        return false;
    }
    // Counts jobs, not copies: a job of three copies adds one.
    ++m_printedJobs;
    return true;
}

void TCheckoutCompletedForm::ShowGatherFailure(const QString& aText)
{
    // Dropping both objects makes the next click on btnPrint gather the data again instead of
    // printing something incomplete.
    m_receipt.reset();
    m_report.reset();
    SetState(u"打印小票失败:"_s + aText);
    btnPrint->setVisible(true);
    btnCancel->setVisible(true);
    btnPrint->setFocus();
}

void TCheckoutCompletedForm::btnPrintClick()
{
    if (!m_report || !m_receipt) {
        // Nothing was gathered yet: gather and print as the checkout would have.
        try {
            // Prints only if automatic printing is on; otherwise this click brings up the preview
            // and the next one prints.
            PrintCheckout();
        } catch (const std::exception& e) {
            // The window is made ready for another try before the same exception goes on to the
            // caller.
            ShowGatherFailure(exceptionMessage(e));
            throw;
        }
        return;
    }
    const QString printer = cbPrinters->currentText();
    // Checked before CountPrint, so that a print which cannot start is not counted.
    if (printer.isEmpty() || !PrinterNames().contains(printer)) {
        MsgBox(u"打印机:"_s + printer + u" 不存在!"_s, MB::ICONINFORMATION);
        return;
    }
    // The count is this print's: the receipt is prepared again to carry it.
    const int number = TCheckoutCompletedLogic::CountPrint(FCheckoutId);
    if (number > 1) {
        TCheckoutCompletedLogic::ApplyPrintNumber(*m_report, number);
        // The preview reads the pages that PrepareReport is about to rebuild, so it is removed
        // first and made again afterwards. With number 0 or 1 the pages stay as they are and this
        // is skipped.
        delete frPreview1.data();
        m_report->PrepareReport();
        showPrepared();
    }
    // A print on request is one copy, whatever FCount says. It closes the window only in reprint
    // mode; after a checkout the window stays open.
    if (printOn(1)) {
        SetState(u"打印完成"_s);
        if (FIsFollow && cbCloseAfterPrint->isChecked())
            close();
    }
}

void TCheckoutCompletedForm::btnDesignClick()
{
    if (!m_report)
        return;
    if (!TReportsGateway::DesignTemplate(this, m_report->FileName()))
        return;
    // The changed template takes effect only when it is loaded again, so the whole run is
    // repeated. With automatic printing on, this also prints and counts once more.
    PrintCheckout();
}

void TCheckoutCompletedForm::btnCancelClick()
{
    close();
}

void TCheckoutCompletedForm::closeEvent(QCloseEvent* event)
{
    // A newer window may have taken this place already, and its entry must not be cleared by an
    // older one closing.
    if (gCheckoutCompletedForm == this)
        gCheckoutCompletedForm = nullptr;
    TBaseForm::closeEvent(event);
}

TCheckoutCompletedForm* ShowCheckoutCompleted(const QString& aCheckoutId, int aCount,
                                              bool aIsFollow, bool aCanDesign, bool aIsAutoPrint,
                                              const std::optional<TReceiptCash>& aCash)
{
    auto* form = new TCheckoutCompletedForm(nullptr);
    gCheckoutCompletedForm = form;
    // The properties are set before PrintCheckout, which reads them, and the window is shown first
    // so that the progress texts can be seen.
    form->SetCheckoutId(aCheckoutId);
    form->SetIsFollow(aIsFollow);
    form->SetIsAutoPrint(aIsAutoPrint);
    form->SetCanDesign(aCanDesign);
    form->SetCount(aCount);
    if (aCash)
        form->SetCash(*aCash);
    form->show();
    // PrintCheckout can close the window, so it is reached only through this pointer afterwards.
    // The returned pointer is null if the window has been deleted by then.
    QPointer<TCheckoutCompletedForm> alive(form);
    try {
        form->PrintCheckout();
    } catch (const std::exception& e) {
        if (alive)
            alive->ShowGatherFailure(exceptionMessage(e));
        // The caller still learns of the failure, while the window stays open with its buttons for
        // another try.
        throw;
    }
    return alive.data();
}

TCheckoutCompletedForm* CheckoutCompletedForm()
{
    // Null when no such window is open; with several, it is the one shown last, until that one
    // closes.
    return gCheckoutCompletedForm.data();
}
