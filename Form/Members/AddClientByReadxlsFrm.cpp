/*
 * Drives a member import from a workbook: opening a file fills the grid through m_logic, the user
 * may drop rows, and saving sends those that remain. The logic object owns the data set and the
 * window only displays it, so changes to the data are followed by a model refresh. Reading
 * problems and failed members share the red list, while imported members go to the other one; both
 * are cleared when an import starts.
 */
#include "AddClientByReadxlsFrm.h"

#include "Exception.h"
#include "IntegralChangeLogic.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "sheet/SheetReader.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TAddClientByReadxlsForm::TAddClientByReadxlsForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"AddClientByReadxlsForm"_s);
    setWindowTitle(u"从Excel导入会员"_s);
    resize(1000, 640);

    // The grid works directly on the logic's data set, so a row deleted in the window is gone from
    // the import as well.
    grdMembers = new TDataSetGrid(&m_logic.Grid(), this);
    const QStringList captions{u"编号"_s,     u"姓名"_s,       u"性别"_s,   u"电话"_s,
                               u"手机"_s,     u"余额"_s,       u"生日"_s,   u"店号"_s,
                               u"服务折扣"_s, u"卡类型编号"_s, u"卡内码"_s, u"备注"_s,
                               u"积分金额"_s, u"密码"_s};
    const QStringList fields{u"F_ID"_s,         u"F_NAME"_s,           u"F_SEX"_s,
                             u"F_TELEPHONE"_s,  u"F_MOVETEL"_s,        u"F_CANCOSTMONEY"_s,
                             u"F_BORNDATE"_s,   u"F_SHOPID"_s,         u"F_SERVEREBATE"_s,
                             u"F_CARDTYPEID"_s, u"F_INTERNALCARDID"_s, u"F_REMARK"_s,
                             u"F_INTEGRAL"_s};
    QList<TGridColumn> columns;
    // The loop runs over the fields, not the captions. F_PASSWORD is not among them, so it gets no
    // column although the data set holds it.
    for (int i = 0; i < fields.size(); ++i)
        columns << TGridColumn{fields[i], captions[i]};
    // The password column shows nothing of what was typed.
    grdMembers->model()->setColumns(columns);
    grdMembers->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"合计:0"_s}});

    lbDone = new QListWidget(this);
    lbError = new QListWidget(this);
    lbError->setStyleSheet(u"color: #b00000"_s);
    auto* lists = new QSplitter(Qt::Horizontal, this);
    lists->addWidget(lbDone);
    lists->addWidget(lbError);
    pbRead = new QProgressBar(this);
    pbRead->hide();

    btnOpen = new QPushButton(u"打开"_s, this);
    btnSave = new QPushButton(u"开始导入"_s, this);
    btnDelete = new QPushButton(u"删除会员"_s, this);
    btnExportTemplet = new QPushButton(u"导出模板"_s, this);
    btnClose = new QPushButton(u"返回"_s, this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pbRead, 1);
    buttons->addStretch();
    for (QPushButton* b : {btnOpen, btnSave, btnDelete, btnExportTemplet, btnClose}) {
        // In a dialog, Enter would otherwise press an auto-default button, which could start the
        // import unasked.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(grdMembers);
    split->addWidget(lists);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(split, 1);
    whole->addLayout(buttons);

    connect(btnOpen, &QPushButton::clicked, this, [this] { btnOpenClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnExportTemplet, &QPushButton::clicked, this, [this] { btnExportTempletClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    btnOpen->setFocus();
}

QString TAddClientByReadxlsForm::FailureFile()
{
    // One fixed name, so the import and the message in the error list speak of the same file.
    return stationFolder() + u"/导入失败.xlsx"_s;
}

void TAddClientByReadxlsForm::btnOpenClick()
{
    const QString file = QFileDialog::getOpenFileName(
        this, QString(), QString(), u"Excel文件 (*.xls *.xlsx);;全部文件 (*.*)"_s);
    if (!file.isEmpty())
        OpenFile(file);
}

void TAddClientByReadxlsForm::OpenFile(const QString& aFileName)
{
    lbError->clear();
    pbRead->show();
    try {
        const SheetCells sheet = SheetReader::readFirstSheet(aFileName);
        // A range of 0 to 0 would turn the bar into a busy indicator, so an empty sheet gets a
        // maximum of 1.
        pbRead->setRange(0, qMax(sheet.lastRow(), 1));
        QStringList errors;
        // Two kinds of trouble come back: errors holds rows that were kept with a remark, and a
        // non-empty stop means that reading ended early. The grid is refreshed in both cases
        // because the rows read before the stop stay in it.
        const QString stop = m_logic.ReadSheet(sheet, errors);
        lbError->addItems(errors);
        pbRead->setValue(sheet.lastRow());
        grdMembers->model()->refresh();
        if (!stop.isEmpty())
            MsgBox(stop, MB::ICONERROR);
    } catch (const ESheetError& e) {
        MsgBox(e.message(), MB::ICONERROR);
    }
    pbRead->hide();
}

void TAddClientByReadxlsForm::btnSaveClick()
{
    lbDone->clear();
    lbError->clear();
    pbRead->setRange(0, qMax(m_logic.Grid().RecordCount(), 1));
    pbRead->setValue(0);
    pbRead->show();
    TAddClientByReadxlsLogic::Outcome outcome;
    try {
        // Import runs in the window's own thread. The callback moves the bar after each row and
        // lets pending events through, so that the window repaints during a long import.
        outcome = m_logic.Import(TIntegralChangeLogic::VenueMode(), [this](int aWalked) {
            pbRead->setValue(aWalked);
            QApplication::processEvents();
        });
    } catch (...) {
        // An exception cuts the import short. The failures gathered so far are still written and
        // the grid shows what has not been imported, before the exception goes on to the caller.
        pbRead->hide();
        m_logic.SaveFailures(FailureFile());
        grdMembers->model()->refresh();
        throw;
    }
    lbDone->addItems(outcome.done);
    lbError->addItems(outcome.failed);
    pbRead->hide();
    // The import itself is over at this point, so a workbook that cannot be written becomes a line
    // in the list instead of an exception.
    try {
        m_logic.SaveFailures(FailureFile());
        if (outcome.failures > 0) {
            lbError->addItem(u"导入失败的会员保存到:"_s);
            lbError->addItem(FailureFile());
        }
    } catch (const std::exception& e) {
        lbError->addItem(exceptionMessage(e));
    }
    grdMembers->model()->refresh();
}

void TAddClientByReadxlsForm::btnDeleteClick()
{
    TClientDataSet& g = m_logic.Grid();
    if (g.RecordCount() == 0)
        return;
    // Delete acts on the data set's current record, so the grid's current row has to be made that
    // record first. If this does not succeed, nothing is deleted.
    if (grdMembers->gotoCurrentRow())
        g.Delete();
    grdMembers->model()->refresh();
}

void TAddClientByReadxlsForm::btnExportTempletClick()
{
    QString file = QFileDialog::getSaveFileName(this, QString(), u"模板.xlsx"_s, u"*.xlsx"_s);
    if (file.isEmpty())
        return;
    ExportTemplate(file);
}

void TAddClientByReadxlsForm::ExportTemplate(const QString& aFileName)
{
    // The suffix tests ignore case: "a.xls" becomes "a.xlsx", "members" becomes "members.xlsx",
    // and a name that already ends in ".xlsx" stays as it is.
    QString file = aFileName;
    // The workbook is written in the newer format: ".xls" becomes ".xlsx".
    if (file.endsWith(u".xls"_s, Qt::CaseInsensitive))
        file += u'x';
    else if (!file.endsWith(u".xlsx"_s, Qt::CaseInsensitive))
        file += u".xlsx"_s;
    TAddClientByReadxlsLogic::SaveTemplate(file);
    MsgBox(u"模板已保存!"_s, MB::ICONINFORMATION);
}
