/*
 * Lets the user pick a sheet, look over its workers in a grid, drop rows and import the rest. The
 * form only drives the work: m_logic owns the rows in cdsImport, parses the sheet and talks to the
 * server. Opening a file fills cdsImport, deleting removes one record from it, and importing takes
 * out the rows that succeeded. The grid looks at the data through its model, so every handler that
 * changes cdsImport ends with a refresh of that model.
 */
#include "AddWorkerByReadxlsFrm.h"

#include "Exception.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "datamodules/BaseDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TAddWorkerByReadxlsForm::TAddWorkerByReadxlsForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"AddWorkerByReadxlsForm"_s);
    setWindowTitle(u"从Excel导入职员"_s);
    grid = new TDataSetGrid(&m_logic.cdsImport, this);
    // The names have to match the fields the logic's constructor defines. F_SHEETROW is left out:
    // it only serves the error report.
    grid->model()->setColumns({{u"F_ID"_s, u"*工号"_s},
                               {u"F_NAME"_s, u"*姓名"_s},
                               {u"F_SEX"_s, u"性别"_s},
                               {u"F_SHOPID"_s, u"店号"_s},
                               {u"F_HEADSHIPID"_s, u"职务"_s},
                               {u"F_JOINDATE"_s, u"加盟日期"_s},
                               {u"F_CARDID"_s, u"卡号"_s},
                               {u"F_CARDTYPE"_s, u"卡类型"_s},
                               {u"F_ATTID"_s, u"考勤号"_s},
                               {u"F_TELEPHONE"_s, u"联系电话"_s},
                               {u"F_ADDRESS"_s, u"地址"_s},
                               {u"F_REMARK"_s, u"备注"_s}});
    // Rows can be deleted here but not edited; a wrong value is corrected in the sheet, which is
    // then read again.
    grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    mmDone = new QPlainTextEdit(this);
    mmDone->setReadOnly(true);
    mmError = new QPlainTextEdit(this);
    mmError->setReadOnly(true);
    progress = new QProgressBar(this);
    progress->hide();
    auto* btnOpen = new QPushButton(u"打开"_s, this);
    auto* btnDelete = new QPushButton(u"删除"_s, this);
    auto* btnSave = new QPushButton(u"导入"_s, this);
    auto* bbtnExit = new QPushButton(u"返回"_s, this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnOpen, btnDelete, btnSave})
        buttons->addWidget(b);
    buttons->addWidget(progress, 1);
    buttons->addStretch(0);
    buttons->addWidget(bbtnExit);
    auto* panes = new QHBoxLayout;
    auto* done = new QVBoxLayout;
    done->addWidget(new QLabel(u"导入成功"_s, this));
    done->addWidget(mmDone);
    auto* failed = new QVBoxLayout;
    failed->addWidget(new QLabel(u"错误信息"_s, this));
    failed->addWidget(mmError);
    panes->addLayout(done);
    panes->addLayout(failed);
    auto* root = new QVBoxLayout(this);
    root->addLayout(buttons);
    root->addWidget(grid, 3);
    root->addLayout(panes, 1);

    ChooseFile = [this] {
        return QFileDialog::getOpenFileName(this, u"打开"_s, QString(),
                                            u"Excel文件 (*.xls *.xlsx);;全部文件 (*.*)"_s);
    };
    // The sheet names headships while the server stores their ids, so the logic needs this list.
    // If the shared table is not open, no name is found and Import writes the headship as null.
    if (BaseDSSM && BaseDSSM->cdsT_HEADSHIP && BaseDSSM->cdsT_HEADSHIP->Active()) {
        QList<std::pair<QString, QString>> headships;
        TClientDataSet all;
        // Looping over a clone leaves the record position of the shared table alone, which other
        // users of that table may rely on.
        all.CloneCursor(BaseDSSM->cdsT_HEADSHIP, true);
        for (all.First(); !all.Eof(); all.Next())
            headships.append(
                {all.FieldByName(u"F_ID")->AsString(), all.FieldByName(u"F_NAME")->AsString()});
        m_logic.SetHeadships(headships);
    }
    connect(btnOpen, &QPushButton::clicked, this,
            [this] { runGuarded(u"TAddWorkerByReadxlsForm.Open"_s, [this] { btnOpenClick(); }); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] {
        runGuarded(u"TAddWorkerByReadxlsForm.Import"_s, [this] { btnSaveClick(); });
    });
    connect(bbtnExit, &QPushButton::clicked, this, [this] { close(); });
    resize(1100, 700);
}

// Cancelling the file choice clears the old error messages but keeps the rows. Once a file is
// chosen, the old rows go before it is read, so a failed read leaves an empty grid and not the
// previous file's workers.
void TAddWorkerByReadxlsForm::btnOpenClick()
{
    mmError->clear();
    const QString file = ChooseFile ? ChooseFile() : QString();
    if (file.isEmpty())
        return;
    m_logic.cdsImport.EmptyDataSet();
    grid->model()->refresh();
    // The reader is a replaceable function and may be empty, which is reported as a missing
    // component.
    if (!TAddWorkerByReadxlsLogic::Reader()) {
        MsgBox(u"未安装Excel读取组件,无法读取文件!"_s, MB::ICONERROR);
        return;
    }
    // Hides the bar on every way out from here, including an exception.
    const auto hide = qScopeGuard([this] { progress->hide(); });
    TAddWorkerByReadxlsLogic::TSheetRows rows;
    try {
        rows = TAddWorkerByReadxlsLogic::Reader()(file);
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
        return;
    }
    // The range counts all sheet rows, also those ReadRows skips: it reports each row before
    // testing it, so the bar reaches its end.
    progress->setRange(0, int(rows.size()));
    progress->show();
    const QStringList errors =
        m_logic.ReadRows(rows, [this](int aRow) { progress->setValue(aRow); });
    for (const QString& e : errors)
        mmError->appendPlainText(e);
    grid->model()->refresh();
}

void TAddWorkerByReadxlsForm::btnDeleteClick()
{
    const QModelIndex at = grid->view()->currentIndex();
    TClientDataSet& shown = grid->model()->cursor();
    if (!at.isValid() || at.row() >= shown.RecordCount())
        return;
    // View rows count from 0 and records from 1, so the first row is record 1. The record is then
    // found in cdsImport by bookmark, because the grid's cursor keeps a position of its own.
    shown.SetRecNo(at.row() + 1);
    if (!m_logic.cdsImport.BookmarkValid(shown.GetBookmark()))
        return;
    m_logic.cdsImport.GotoBookmark(shown.GetBookmark());
    m_logic.cdsImport.Delete();
    m_logic.cdsImport.MergeChangeLog();
    grid->model()->refresh();
}

void TAddWorkerByReadxlsForm::btnSaveClick()
{
    const auto hide = qScopeGuard([this] { progress->hide(); });
    // The total is taken before the import starts, since Import deletes records as it goes.
    progress->setRange(0, m_logic.cdsImport.RecordCount());
    progress->show();
    const TAddWorkerByReadxlsLogic::Report r = m_logic.Import([this](int aStep) {
        progress->setValue(aStep);
        // Lets the bar repaint during the loop while clicks and keys are held back; otherwise the
        // user could delete a row or start a second import in the middle of this one.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // Results are appended, so the reports of several imports stay readable one after another;
    // only opening a file clears the error list.
    for (const QString& line : r.done)
        mmDone->appendPlainText(line);
    for (const QString& line : r.errors)
        mmError->appendPlainText(line);
    grid->model()->refresh();
}
