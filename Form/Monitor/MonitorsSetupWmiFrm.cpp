/*
 * Lets the user give each monitor a screen code and a remark in a grid, beside the same options
 * box as the classic window. The constructor starts from the monitors present now, takes the rows
 * of the saved file instead when it can be read, and fills the grid from m_rows. From then on
 * edits live in the grid, and Rows lays them over a copy of m_rows when they are needed. Saving,
 * testing and previewing go through writeAll first and stop when it fails.
 */
#include "MonitorsSetupWmiFrm.h"

#include "AppInfo.h"
#include "Exception.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "MonitorsSetupFrm.h"
#include "SetMonitorFrm.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace monitorsSetupWmiParts {

// Grid columns in display order. The header captions in the constructor follow the same order, and
// ColCount, here 5, sizes the table.
enum Column
{
    ColSerial,
    ColRemark,
    ColNumber,
    ColState,
    ColForm,
    ColCount
};

// Only 3 reads as running; 8, 0 and other values share the second text.
QString availabilityName(int aAvailability)
{
    return aAvailability == 3 ? u"正常"_s : u"未开"_s;
}

} // namespace monitorsSetupWmiParts

using namespace monitorsSetupWmiParts;

TMonitorsSetupWmiForm::TMonitorsSetupWmiForm(QWidget* parent)
    : TBaseForm(parent), m_appPath(TMonitorFormsFromSetup::ProgramFolder())
{
    setObjectName(u"MonitorsSetupWmiForm"_s);
    setWindowTitle(u"扩展屏配置"_s);
    auto* layout = new QVBoxLayout(this);
    m_problem = new QLabel(this);
    m_problem->setStyleSheet(u"color: red;"_s);
    m_problem->hide();
    layout->addWidget(m_problem);
    m_grid = new QTableWidget(0, ColCount, this);
    m_grid->setHorizontalHeaderLabels(
        {u"显示器序列号"_s, u"备注"_s, u"显示器编号"_s, u"显示器状态"_s, u"显示窗体"_s});
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumHeight(160);
    layout->addWidget(m_grid);
    m_options = new TCustomerDisplayOptionsBox(this);
    layout->addWidget(m_options);
    auto* buttons = new QHBoxLayout;
    auto* init = new QPushButton(u"初始化"_s, this);
    auto* save = new QPushButton(u"保存配置"_s, this);
    auto* test = new QPushButton(u"测试显示"_s, this);
    auto* preview = new QPushButton(u"扩展屏设置"_s, this);
    auto* cancel = new QPushButton(u"取 消"_s, this);
    buttons->addWidget(init);
    buttons->addStretch();
    for (QPushButton* b : {save, test, preview, cancel})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(init, &QPushButton::clicked, this, [this] { InitClick(); });
    connect(save, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(test, &QPushButton::clicked, this, [this] { TestClick(); });
    connect(preview, &QPushButton::clicked, this, [this] { PreviewClick(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_options->load(TAppInfo(m_appPath));
    const QList<TMonitorSetRow> present = PresentMonitorRows();
    const QString file = MonitorSetFile(m_appPath);
    // The present monitors are the starting point, so a first run without a file still has rows.
    m_rows = present;
    if (QFileInfo::exists(file)) {
        try {
            m_rows = LoadMonitorSetFile(file);
        } catch (const std::exception& e) {
            // A file that does not read is said here; the present monitors stand in for it.
            m_loadProblem =
                u"扩展屏配置文件无法读取, 已按当前显示器重新列出: "_s + exceptionMessage(e);
            LogError(m_loadProblem);
            m_problem->setText(m_loadProblem);
            m_problem->show();
            m_rows = present;
        }
    }
    // Has to wait until m_rows is settled and to come before fillGrid, which turns the
    // availability into text.
    MarkAvailability(m_rows, present);
    fillGrid();
    resize(900, 620);
}

// Rebuilds the grid so that grid row r stands for m_rows[r]; Rows relies on that match. Edits
// still in the grid are lost, as new items and lists take the place of the old ones.
void TMonitorsSetupWmiForm::fillGrid()
{
    m_grid->setRowCount(int(m_rows.size()));
    const QStringList names = MonitorFormNames();
    for (int r = 0; r < m_rows.size(); ++r) {
        const TMonitorSetRow& row = m_rows[r];
        // Clears the editable flag, which a new item has by default. The remark gets a plain item
        // and so stays open for typing.
        const auto readOnly = [](const QString& aText) {
            auto* item = new QTableWidgetItem(aText);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            return item;
        };
        m_grid->setItem(r, ColSerial, readOnly(row.pnpDeiveId));
        m_grid->setItem(r, ColRemark, new QTableWidgetItem(row.remark));
        m_grid->setItem(r, ColNumber, readOnly(QString::number(row.deiveId)));
        m_grid->setItem(r, ColState, readOnly(availabilityName(row.availability)));
        auto* form = new QComboBox(m_grid);
        // The empty choice comes first, so a screen's code is its position in names and its list
        // index is one more: code "2" sits at index 3. Another order of the names would change
        // what saved codes mean.
        form->addItem(QString(), QString());
        for (int i = 0; i < names.size(); ++i)
            form->addItem(names[i], QString::number(i));
        // findData gives -1 for a code that is not in the list, and qMax turns that into 0, the
        // empty choice.
        form->setCurrentIndex(qMax(0, form->findData(row.form)));
        m_grid->setCellWidget(r, ColForm, form);
    }
    m_grid->resizeColumnsToContents();
    // Room for a remark typed later, not only for the header.
    m_grid->setColumnWidth(
        ColRemark, qMax(m_grid->columnWidth(ColRemark),
                        m_grid->fontMetrics().horizontalAdvance(u"备注备注备注备注"_s) + 12));
}

// m_rows stays untouched; the edits are in the returned copy. Remarks are cut to 20 characters
// here, whether typed or set through SetRowRemark.
QList<TMonitorSetRow> TMonitorsSetupWmiForm::Rows() const
{
    QList<TMonitorSetRow> rows = m_rows;
    for (int r = 0; r < rows.size(); ++r) {
        if (const QTableWidgetItem* item = m_grid->item(r, ColRemark))
            rows[r].remark = item->text().left(20);
        if (auto* form = qobject_cast<QComboBox*>(m_grid->cellWidget(r, ColForm)))
            rows[r].form = form->currentData().toString();
    }
    return rows;
}

// A row outside the grid has no cell widget and is passed over; an unknown code selects the empty
// choice.
void TMonitorsSetupWmiForm::SetRowForm(int aRow, const QString& aCode)
{
    if (auto* form = qobject_cast<QComboBox*>(m_grid->cellWidget(aRow, ColForm)))
        form->setCurrentIndex(qMax(0, form->findData(aCode)));
}

void TMonitorsSetupWmiForm::SetRowRemark(int aRow, const QString& aRemark)
{
    if (QTableWidgetItem* item = m_grid->item(aRow, ColRemark))
        item->setText(aRemark);
}

// The options go first: when they raise, the monitor file is not touched. When the monitor file
// fails, the options have already been saved.
bool TMonitorsSetupWmiForm::writeAll()
{
    try {
        m_options->save(TAppInfo(m_appPath));
        SaveMonitorSetFile(MonitorSetFile(m_appPath), Rows());
        return true;
    } catch (const std::exception& e) {
        LogError(u"TMonitorsSetupWmiForm 保存配置 "_s + exceptionMessage(e));
        MsgBox(u"保存发生异常 请检查文件属性是否是只读"_s + exceptionMessage(e), msgBoxCaption(),
               MB::ICONINFORMATION);
        return false;
    }
}

// The window closes only after both writes; on a failure it stays open with the edits in place.
bool TMonitorsSetupWmiForm::SaveClick()
{
    if (!writeAll())
        return false;
    accept();
    return true;
}

// The configuration stays saved even when the screens cannot be opened. Show is handed this
// window's parent, not the window itself, and the error text it fills goes into the message.
bool TMonitorsSetupWmiForm::TestClick()
{
    if (!writeAll())
        return false;
    QString error;
    if (!TMonitorFormsFromSetup::Show(parentWidget(), &error, true)) {
        MsgBox(error, msgBoxCaption(), MB::ICONINFORMATION);
        return false;
    }
    return true;
}

void TMonitorsSetupWmiForm::PreviewClick()
{
    if (!writeAll())
        return;
    TSetMonitorForm preview(this);
    preview.exec();
}

// A file that does not exist counts as deleted; when one cannot be removed, rows and grid stay as
// they are. The new list is not written here but with the next save, so cancelling afterwards
// leaves no file. The options box keeps its values.
void TMonitorsSetupWmiForm::InitClick()
{
    const QString file = MonitorSetFile(m_appPath);
    if (QFileInfo::exists(file) && !QFile::remove(file)) {
        MsgBox(u"保存发生异常 请检查文件属性是否是只读"_s, msgBoxCaption(), MB::ICONINFORMATION);
        return;
    }
    m_rows = PresentMonitorRows();
    m_loadProblem.clear();
    m_problem->hide();
    fillGrid();
}
