#pragma once

#include "Currency.h"
#include "Report.h"
#include "ReportOutput.h"
#include "WorkerSaleStyles.h"

#include <QHash>
#include <QString>

#include <memory>

class QWidget;
class TClientDataSet;

// The print side of the business report window: each style's template in "Report" beside the
// program, the memos the window fills, the window's datasets bound under the names the
// templates read, the reduced figures of the taking report, and printing and design. The
// window keeps its controls; it hands over what they show in TWorkerSaleTemplateInput.

// The two template generations; the window shows each in its own preview panel.
enum class TWorkerSaleEngine
{
    Frf,
    Fr3
};

// The window's datasets by their own names ("cdsMain", "cdsVSupplement", "cdsConsume", ...).
// Not owned; a name without a dataset is simply not bound.
using TWorkerSaleDataSets = QHash<QString, TClientDataSet*>;

// What the window's controls show when a style is prepared.
struct TWorkerSaleTemplateInput
{
    TPrintModal style = TPrintModal::cReportByWorker;
    // The period editors' display texts ("yyyy-MM-dd HH:mm:ss").
    QString startText;
    QString endText;
    // The comparison period of the member comparison.
    QString beforStartText;
    QString beforEndText;
    // The shop text of the memos (the checked shops' names and "店", or "全部店") and how many
    // shops are checked: with none the chooser shows no text, and the memos that print the
    // shop only when it shows one are left as they are.
    QString shopText;
    int checkedShopCount = 1;
    // The operator look-up's text (the hand-over and the cashier summary).
    QString userText;
    // The cross report's chosen file of "Report/业绩汇总/" (empty: none chosen).
    QString crossReportFile;
    // The cash float of the day (the hand-over's "ImprestMoney").
    Currency imprestMoney;
    // Right 108: the user sees the real figures of the taking report.
    bool hasRight108 = true;
};

// The style's template relative to the program folder, "/"-separated ("Report/WorkerPay.frf").
// The worker check takes "Report/WorkerCheck.fr3" when it lies in aProgramFolder.
QString WorkerSaleTemplateFile(const QString& aProgramFolder,
                               const TWorkerSaleTemplateInput& aInput);
// Fr3 for the cross report, and for the worker check when its ".fr3" file is there.
TWorkerSaleEngine WorkerSaleTemplateEngine(const QString& aProgramFolder, TPrintModal aStyle);

// The reduced figures: the eight money fields of every row times aPercentage / 100, in Currency
// (ties to even); nothing at 100. False when nothing was changed.
bool ScaleByBusinessPercentage(TClientDataSet& aMain, int aPercentage);

class TWorkerSalePrinter
{
public:
    // aProgramFolder: where "Report" lies (the station's folder when empty). Sets the global
    // report variable "LastSynDateTime" (the shop's last synchronisation with local data in
    // use, else empty).
    explicit TWorkerSalePrinter(TWorkerSaleDataSets aDataSets,
                                const QString& aProgramFolder = QString());
    ~TWorkerSalePrinter();
    TWorkerSalePrinter(const TWorkerSalePrinter&) = delete;
    TWorkerSalePrinter& operator=(const TWorkerSalePrinter&) = delete;

    // Loads the style's template, binds the datasets, fills the memos and prepares the pages
    // for the preview panel of Engine(). The taking report of a user without right 108 first
    // reduces cdsMain's figures, once per load. False after "报表文件[%s]不存在" was shown.
    // Errors of the template itself raise EReportError.
    bool Prepare(const TWorkerSaleTemplateInput& aInput);
    // Prepares and prints (aJob as TReportOutput takes it); false when nothing printed.
    bool Print(const TWorkerSaleTemplateInput& aInput, const TReportJob& aJob = {});
    // The style's template in the report designer, then prepared again from what was saved.
    // The designer's own preview sees the reduced figures too. False when the designer is
    // missing or the template could not be prepared.
    bool Design(QWidget* aOwner, const TWorkerSaleTemplateInput& aInput);
    // What a preparation does to its report, done to aReport (the designer's preview): the
    // datasets bound and the style's memos filled.
    void Apply(TReport& aReport, const TWorkerSaleTemplateInput& aInput);

    // The report last prepared ("frReport1" or "frxReport1") and its generation.
    TReport& Report();
    TWorkerSaleEngine Engine() const { return m_engine; }
    // The program folder's absolute template file of the last preparation.
    const QString& TemplateFile() const { return m_file; }

private:
    bool load(const TWorkerSaleTemplateInput& aInput);
    static void fillMemos(TReport& aReport, const TWorkerSaleTemplateInput& aInput);
    void bind(TReport& aReport, TWorkerSaleEngine aEngine, const TWorkerSaleTemplateInput& aInput);
    void scaleIfReduced(const TWorkerSaleTemplateInput& aInput);
    void scaleOnce();

    TWorkerSaleDataSets m_dataSets;
    QString m_folder;
    TReport m_frReport{QStringLiteral("frReport1")};
    TReport m_frxReport{QStringLiteral("frxReport1")};
    TWorkerSaleEngine m_engine = TWorkerSaleEngine::Frf;
    QString m_file;
    // The rows of cdsMain last reduced: a later preparation over the same load leaves them.
    std::weak_ptr<const void> m_scaledRows; // the rows' table of that load
};
