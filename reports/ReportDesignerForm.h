#pragma once

#include "report/Report.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class TReportPreviewPanel;

// The template designer "报表设计" (docs/station/report-designer.md): the template's XML on
// the left, checked as it is typed; the first pages of a live preview over the report
// window's datasets on the right, with the list of their fields, which a double click
// inserts as [Dataset."Field"] at the cursor; "保存" and "另存为". Templates are written only
// inside the station's "Report" folder, whole, after they have loaded and prepared, the
// former file kept as "<name>.bak". Installed as the reports gateway's designer.
class TReportDesignerForm : public QDialog
{
    Q_OBJECT
public:
    explicit TReportDesignerForm(QWidget* parent = nullptr);
    ~TReportDesignerForm() override;

    // The template file to edit; false (after the message) when it cannot be read.
    bool OpenFile(const QString& aFileName);
    // A template not saved yet (the default template); "保存" then asks for a name.
    void SetTemplateText(const QByteArray& aXml);
    QString TemplateText() const;
    // The file "保存" writes to; empty while the template has none.
    const QString& FileName() const { return m_fileName; }

    // The datasets the preview and the field list read, by the names the template uses; not
    // owned. aBinder (the report window's own binding of "打印报表") runs before each preview.
    void BindDataSet(const QString& aName, TClientDataSet* aDataSet);
    void SetBinder(std::function<void(TReport&)> aBinder);

    // Reads and prepares the editor's text now; false with the engine's error (object and
    // expression) shown under the editor and kept in LastError().
    bool UpdatePreview();
    const QString& LastError() const { return m_error; }
    TReport* PreviewReport() const { return m_report.get(); }

    // "保存": to FileName(), or as SaveAs asks. SaveAs(aName): aName relative to the "Report"
    // folder. Both refuse, after a message and writing nothing, a name outside the folder or a
    // template that does not load and prepare.
    bool Save();
    bool SaveAs(const QString& aName);
    // The folder templates are written in (the station's "Report").
    static QString ReportFolder();

    // The gateway's entry: modal on aOwner over aFileName; a report window's datasets are
    // bound as its "打印报表" binds them.
    static bool Design(QWidget* aOwner, const QString& aFileName);

    QPlainTextEdit* memTemplate;
    QLabel* lblCheck;
    QListWidget* lstFields;
    TReportPreviewPanel* pnlPreview;
    QPushButton* bbtnSave;
    QPushButton* bbtnSaveAs;
    QPushButton* bbtnClose;

private:
    void fillFieldList();
    void askSaveAs();
    bool writeTo(const QString& aFile);

    QString m_fileName;
    QString m_error;
    QHash<QString, TClientDataSet*> m_dataSets;
    std::function<void(TReport&)> m_binder;
    std::unique_ptr<TReport> m_report;
    QTimer* m_checkTimer;
};
