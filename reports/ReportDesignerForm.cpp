/*
 * Edits a report template as XML with a preview beside it and writes it into the station's Report
 * folder. Typing restarts a timer; when it fires, UpdatePreview builds a fresh TReport from the
 * text, binds the datasets and prepares it, and the panel gets that report only if no Exception
 * was thrown. Saving runs the same check at once, then leaves the choice of path and the writing
 * to TReportDesignerLogic. Design is the modal entry, which borrows the dataset binding of the
 * report window that opened it.
 */
#include "ReportDesignerForm.h"

#include "ReportDesignerLogic.h"
#include "ReportFrameForm.h"

#include "Exception.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "dataset/ClientDataSet.h"
#include "report/ReportPreviewFrm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace report_designer_form {

// A report window binds its datasets in its PrepareTemplate; the designer binds them the same
// way for its preview, through this accessor rather than a second binding of its own.
struct TFrameBinding : TReportFrameForm
{
    using TReportFrameForm::PrepareTemplate;
};

} // namespace report_designer_form

TReportDesignerForm::TReportDesignerForm(QWidget* parent)
    : QDialog(parent), m_checkTimer(new QTimer(this))
{
    setObjectName(u"ReportDesignerForm"_s);
    setWindowTitle(u"报表设计"_s);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1366, 768);

    memTemplate = new QPlainTextEdit(this);
    memTemplate->setObjectName(u"memTemplate"_s);
    memTemplate->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    memTemplate->setLineWrapMode(QPlainTextEdit::NoWrap);
    lblCheck = new QLabel(this);
    lblCheck->setObjectName(u"lblCheck"_s);
    lblCheck->setWordWrap(true);
    lstFields = new QListWidget(this);
    lstFields->setObjectName(u"lstFields"_s);
    lstFields->setToolTip(u"双击插入字段"_s);
    pnlPreview = new TReportPreviewPanel(nullptr, this);
    pnlPreview->setObjectName(u"pnlPreview"_s);
    bbtnSave = new QPushButton(u"保存"_s, this);
    bbtnSave->setObjectName(u"bbtnSave"_s);
    bbtnSaveAs = new QPushButton(u"另存为"_s, this);
    bbtnSaveAs->setObjectName(u"bbtnSaveAs"_s);
    bbtnClose = new QPushButton(u"关闭"_s, this);
    bbtnClose->setObjectName(u"bbtnClose"_s);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(new QLabel(u"模板 (XML)"_s, left));
    leftLayout->addWidget(memTemplate, 1);
    leftLayout->addWidget(lblCheck);

    auto* fields = new QWidget(this);
    auto* fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);
    fieldsLayout->addWidget(new QLabel(u"字段"_s, fields));
    fieldsLayout->addWidget(lstFields, 1);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(left);
    split->addWidget(fields);
    split->addWidget(pnlPreview);
    split->setStretchFactor(0, 5);
    split->setStretchFactor(1, 1);
    split->setStretchFactor(2, 5);
    split->setSizes({520, 280, 560});

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bbtnSave);
    buttons->addWidget(bbtnSaveAs);
    buttons->addWidget(bbtnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);

    // Each edit restarts the single-shot timer, so the template is prepared half a second after
    // the last change and not at every keystroke.
    m_checkTimer->setSingleShot(true);
    m_checkTimer->setInterval(500);
    connect(m_checkTimer, &QTimer::timeout, this, [this] { UpdatePreview(); });
    connect(memTemplate, &QPlainTextEdit::textChanged, m_checkTimer, qOverload<>(&QTimer::start));
    connect(lstFields, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* aItem) {
        // Inserts at the cursor, in place of any selected text, and gives the focus back so that
        // typing can go on.
        memTemplate->insertPlainText(aItem->text());
        memTemplate->setFocus();
    });
    connect(bbtnSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(bbtnSaveAs, &QPushButton::clicked, this, [this] { askSaveAs(); });
    connect(bbtnClose, &QPushButton::clicked, this, &QDialog::reject);
    memTemplate->setFocus();
}

TReportDesignerForm::~TReportDesignerForm()
{
    // The panel is a child widget, destroyed only by the base class after m_report is already
    // gone. Detaching it first keeps it from holding a pointer to a freed report.
    pnlPreview->SetReport(nullptr);
}

QString TReportDesignerForm::ReportFolder()
{
    return QDir(stationFolder()).filePath(u"Report"_s);
}

bool TReportDesignerForm::OpenFile(const QString& aFileName)
{
    QFile file(aFileName);
    // On failure the text and the file name of the former template stay as they were.
    if (!file.open(QIODevice::ReadOnly)) {
        MsgBox(u"无法打开报表文件 %1: %2"_s.arg(aFileName, file.errorString()), MB::ICONERROR);
        return false;
    }
    // Kept absolute, so later saves and the folder given to the preview don't depend on the
    // current directory.
    m_fileName = QFileInfo(aFileName).absoluteFilePath();
    setWindowTitle(u"报表设计 - "_s + QFileInfo(aFileName).fileName());
    memTemplate->setPlainText(QString::fromUtf8(file.readAll()));
    // setPlainText has just started the check timer through textChanged; UpdatePreview stops it,
    // so the text is prepared once. Its result is not passed on: a template with errors still
    // opens, to be corrected in the editor.
    UpdatePreview();
    return true;
}

void TReportDesignerForm::SetTemplateText(const QByteArray& aXml)
{
    // Cleared before the preview runs, which then takes the Report folder as the template's
    // folder, and so that Save asks for a name.
    m_fileName.clear();
    setWindowTitle(u"报表设计 - 新模板"_s);
    memTemplate->setPlainText(QString::fromUtf8(aXml));
    UpdatePreview();
}

QString TReportDesignerForm::TemplateText() const
{
    return memTemplate->toPlainText();
}

void TReportDesignerForm::BindDataSet(const QString& aName, TClientDataSet* aDataSet)
{
    // A second dataset under the same name replaces the first. Only the pointer is kept, so the
    // dataset must outlive the designer or its last use here.
    m_dataSets.insert(aName, aDataSet);
    fillFieldList();
}

void TReportDesignerForm::SetBinder(std::function<void(TReport&)> aBinder)
{
    // The binder is called straight away to fill the field list, then again for each preview, so
    // whatever it captures must be ready now and live as long as this form.
    m_binder = std::move(aBinder);
    fillFieldList();
}

void TReportDesignerForm::fillFieldList()
{
    // A throwaway report is bound in the same order as the preview's, own datasets first and then
    // the binder, so the list offers the names a template can really use. No template is loaded
    // into it.
    TReport probe;
    for (auto it = m_dataSets.cbegin(); it != m_dataSets.cend(); ++it)
        probe.BindDataSet(it.key(), it.value());
    if (m_binder)
        m_binder(probe);
    lstFields->clear();
    for (const QString& name : probe.BoundDataSetNames())
        if (const TClientDataSet* ds = probe.BoundDataSet(name))
            for (int i = 0; i < ds->FieldCount(); ++i)
                lstFields->addItem(
                    TReportDesignerLogic::FieldExpression(name, ds->Field(i)->FieldName()));
}

bool TReportDesignerForm::UpdatePreview()
{
    // Drops a check still waiting, as this call already covers the current text.
    m_checkTimer->stop();
    auto report = std::make_unique<TReport>(u"frxDesignerReport"_s);
    const QString source = m_fileName.isEmpty() ? u"新模板"_s : QFileInfo(m_fileName).fileName();
    try {
        report->LoadFromXml(memTemplate->toPlainText().toUtf8(), source,
                            m_fileName.isEmpty() ? ReportFolder()
                                                 : QFileInfo(m_fileName).absolutePath());
        for (auto it = m_dataSets.cbegin(); it != m_dataSets.cend(); ++it)
            report->BindDataSet(it.key(), it.value());
        if (m_binder)
            m_binder(*report);
        report->PrepareReport();
    } catch (const Exception& e) {
        // The panel and m_report are left alone, so the last preview that worked stays visible
        // beside the error.
        m_error = e.message();
        lblCheck->setStyleSheet(u"color: #c00000"_s);
        lblCheck->setText(m_error);
        return false;
    }
    m_error.clear();
    lblCheck->setStyleSheet(QString());
    lblCheck->setText(u"模板检查通过, 共 %1 页"_s.arg(int(report->Prepared().pages.size())));
    pnlPreview->SetReport(report.get());
    m_report = std::move(report); // the panel shows the new one before the old one goes
    return true;
}

bool TReportDesignerForm::writeTo(const QString& aFile)
{
    // Prepares the text as it stands now, even if the last edit is still waiting for the timer, so
    // nothing is written that fails the check.
    if (!UpdatePreview()) {
        MsgBox(u"报表模板有错误, 没有保存:\r"_s + m_error, MB::ICONERROR);
        return false;
    }
    QString error;
    if (!TReportDesignerLogic::WriteWithBackup(aFile, memTemplate->toPlainText().toUtf8(),
                                               &error)) {
        MsgBox(error, MB::ICONERROR);
        return false;
    }
    // Taken over only after the write succeeded: a failed save under a new name leaves the
    // designer on its former file.
    m_fileName = aFile;
    setWindowTitle(u"报表设计 - "_s + QFileInfo(aFile).fileName());
    return true;
}

bool TReportDesignerForm::Save()
{
    if (m_fileName.isEmpty()) {
        askSaveAs();
        // askSaveAs returns nothing, but the name is set only by a completed write. Still empty
        // therefore means the user cancelled or the save was refused.
        return !m_fileName.isEmpty();
    }
    QString error;
    // The opened path is checked like a typed name, so a template opened from outside the Report
    // folder can be viewed but is refused here.
    const QString target = TReportDesignerLogic::TargetFile(ReportFolder(), m_fileName, &error);
    if (target.isEmpty()) {
        MsgBox(error, MB::ICONERROR);
        return false;
    }
    return writeTo(target);
}

bool TReportDesignerForm::SaveAs(const QString& aName)
{
    QString error;
    const QString target = TReportDesignerLogic::TargetFile(ReportFolder(), aName, &error);
    if (target.isEmpty()) {
        MsgBox(error, MB::ICONERROR);
        return false;
    }
    return writeTo(target);
}

void TReportDesignerForm::askSaveAs()
{
    // Proposes the path below the Report folder, subfolder included: Report/营业分类/月报.fr3 is offered
    // as 营业分类/月报.fr3.
    const QString proposed = m_fileName.isEmpty()
                                 ? u"DefaultTemplate.fr3"_s
                                 : QDir(ReportFolder()).relativeFilePath(m_fileName);
    bool ok = false;
    const QString name = QInputDialog::getText(
        this, u"另存为"_s, u"报表文件名 (Report 文件夹内, 如 营业分类/月报.fr3):"_s,
        QLineEdit::Normal, proposed, &ok);
    if (ok)
        SaveAs(name);
}

bool TReportDesignerForm::Design(QWidget* aOwner, const QString& aFileName)
{
    TReportDesignerForm designer(aOwner);
    // With an owner that isn't a report window no binder is set, and the field list stays empty.
    if (auto* frame = qobject_cast<TReportFrameForm*>(aOwner)) {
        // The member pointer belongs to TReportFrameForm itself, so it can be applied to frame
        // although that object is no TFrameBinding. The raw pointer is enough because the designer
        // is modal and ends within this call.
        designer.SetBinder([frame](TReport& aReport) {
            (frame->*(&report_designer_form::TFrameBinding::PrepareTemplate))(aReport);
        });
    }
    // Comes after SetBinder so that the first preview already has its datasets.
    if (!designer.OpenFile(aFileName))
        return false;
    // The result isn't looked at: Design returns true once the file was opened, whether or not
    // anything was saved.
    designer.exec();
    return true;
}
