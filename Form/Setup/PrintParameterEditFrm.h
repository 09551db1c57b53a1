#pragma once

#include "BaseFrm.h"
#include "PrintParameterEditLogic.h"

#include <memory>
#include <vector>

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TClientDataSet;
class TReport;
class TReportPreviewPanel;

// "打印参数设置": the receipt templates of this station. The user picks a receipt kind and a
// paper, sees the template with sample rows, edits its title, address, phone or custom text and
// its margins, saves it as the kind's active template or makes a paper preset the active one,
// designs it and test-prints it on the kind's printer. Works on the shared report
// "frReportDesign"; sample rows stand in for the shared datasets that are closed, and the
// report's bindings are put back when the window goes.
class TPrintParameterEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TPrintParameterEdiTForm(QWidget* parent = nullptr);
    ~TPrintParameterEdiTForm() override;

    int Kind() const;
    int Paper() const;
    // The template file of the chosen kind and paper.
    QString CurrentFile() const;
    TReport& Report() { return *m_report; }

    // A kind or paper chosen: its template loaded, read and shown.
    void ChoiceChanged();
    void btnSaveClick();
    void btnDefaultClick();
    void btnDesignClick();
    void btnTestPrintClick();
    void btnPrinterClick();

    QButtonGroup* rgType = nullptr;
    QButtonGroup* rgPaper = nullptr;
    QGroupBox* gbCustom = nullptr;
    QLineEdit* edtTitle = nullptr;
    QWidget* pnlAddress = nullptr;
    QLineEdit* edtAddress = nullptr;
    QLineEdit* edtPhone = nullptr;
    QWidget* pnlContent = nullptr;
    QPlainTextEdit* mmoContent = nullptr;
    QLineEdit* edtLeft = nullptr;
    QLineEdit* edtRight = nullptr;
    QLineEdit* edtTop = nullptr;
    QLineEdit* edtBottom = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnDefault = nullptr;
    QPushButton* btnDesign = nullptr;
    QPushButton* btnTestPrint = nullptr;
    QPushButton* btnPrinter = nullptr;
    QPushButton* btnReturn = nullptr;
    QFrame* pnlAWoke = nullptr;
    TReportPreviewPanel* preview = nullptr;

protected:
    bool event(QEvent* aEvent) override;

private:
    void prepareSampleData();
    void bindTemplateDataSets();
    void bindFor(const QString& aName, TClientDataSet* aDataSet);
    void readTexts();
    // Writes the edits into the report; false when a margin stopped it.
    bool writeTexts();
    void saveActive();
    void showReport();
    QLineEdit* marginEdit(int aIndex) const;

    QString m_folder;
    std::unique_ptr<TReport> m_ownReport; // when there is no shared report
    TReport* m_report = nullptr;
    // The sample datasets, and closed ones for datasets a template names that nothing here
    // fills; the names bound to them on the shared report, with what they were bound to.
    std::vector<std::unique_ptr<TClientDataSet>> m_standIns;
    std::vector<std::pair<QString, TClientDataSet*>> m_bound;
    bool m_designing = false;
};
