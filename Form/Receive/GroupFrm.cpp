/*
 * Builds the grouping dialog in code and passes what the user does on to m_logic, which owns the
 * three bill lists. Nearly every handler follows the same path: call one method of m_logic, then
 * refreshGrids, because the grid models are refreshed by hand after the lists change. The scan box
 * gets its own event filter, so Enter, erasing the text and leaving the box can each start or undo
 * a scan. Saving ends in a short tip or a message box, and neither closes the dialog.
 */
#include "GroupFrm.h"

#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Tints the background of the F_JoinID column and leaves every other cell and role to the default
// by returning nullopt. The column is looked up in the given model on each call because its place
// differs: it is column 0 in the waiting grid and column 4 in the chosen grid.
std::optional<QColor> grfJoinColor(TClientDataSet& aRow, int aColumn, int aRole,
                                   const TDataSetModel* aModel)
{
    Q_UNUSED(aRow);
    if (aRole == Qt::BackgroundRole && aColumn == aModel->columnOf(u"F_JoinID"_s))
        return QColor(0xF1, 0x9E, 0xC2);
    return std::nullopt;
}

} // namespace

TGroupForm::TGroupForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"GroupForm"_s);
    setWindowTitle(u"组团"_s);
    edtScan = new QLineEdit(this);
    edtScan->setObjectName(u"edtScan"_s);
    edtScan->setPlaceholderText(u"输入房间/手牌"_s);
    btnSearch = new QPushButton(u"搜索"_s, this);
    btnSearch->setObjectName(u"btnSearch"_s);
    btnSave = new QPushButton(u"保存"_s, this);
    btnSave->setObjectName(u"btnSave"_s);
    btnDel = new QPushButton(u"删除"_s, this);
    btnDel->setObjectName(u"btnDel"_s);
    btnDel->setToolTip(u"删除"_s);
    btnRemoveAll = new QPushButton(u"清空"_s, this);
    btnRemoveAll->setObjectName(u"btnRemoveAll"_s);
    btnRemoveAll->setToolTip(u"清空"_s);
    // Push buttons in a QDialog are auto-default, so Enter could press one of them. Turning that
    // off leaves Enter to eventFilter and keyPressEvent.
    for (QPushButton* b : {btnSearch, btnSave, btnDel, btnRemoveAll})
        b->setAutoDefault(false);

    cxgrdAllReceive = new TDataSetGrid(&m_logic.cdsReceiveNotCheckout, this);
    cxgrdAllReceive->setObjectName(u"cxgrdAllReceive"_s);
    cxgrdAllReceive->model()->setColumns({{u"F_JoinID"_s, u"已组团"_s},
                                          {u"F_ROOMShowID"_s, u"房间"_s},
                                          {u"F_HandBrandShowID"_s, u"手牌"_s},
                                          {u"F_DATETIME"_s, u"接待时间"_s},
                                          {u"F_GATHERINGSUM"_s, u"消费金额"_s}});
    cxgrdSelect = new TDataSetGrid(&m_logic.cdsSelected, this);
    cxgrdSelect->setObjectName(u"cxgrdSelect"_s);
    cxgrdSelect->model()->setColumns({{u"F_ROOMShowID"_s, u"房间"_s},
                                      {u"F_HandBrandShowID"_s, u"手牌"_s},
                                      {u"F_DATETIME"_s, u"接待时间"_s},
                                      {u"F_GATHERINGSUM"_s, u"消费金额"_s},
                                      {u"F_JoinID"_s, u"已组团"_s}});
    for (TDataSetGrid* g : {cxgrdAllReceive, cxgrdSelect}) {
        g->model()->setFooters({{u"F_ROOMShowID"_s, TGridFooter::Count, u"合计:0"_s}});
        TDataSetModel* model = g->model();
        // The model pointer is captured by value, so each grid's callback asks its own model for
        // the column after the loop has moved on.
        model->setCellColor([model](TClientDataSet& aRow, int aColumn, int aRole) {
            return grfJoinColor(aRow, aColumn, aRole, model);
        });
        g->updateStrips();
    }
    pnlAWoke = new QFrame(this);
    pnlAWoke->setObjectName(u"pnlAWoke"_s);
    auto* tipLayout = new QHBoxLayout(pnlAWoke);
    tipLayout->addWidget(new QLabel(u"恭喜,保存成功"_s, pnlAWoke));
    pnlAWoke->hide();

    auto* scan = new QHBoxLayout;
    scan->addWidget(edtScan, 1);
    scan->addWidget(btnSearch);
    auto* waiting = new QVBoxLayout;
    waiting->addWidget(new QLabel(u"待选"_s, this));
    waiting->addWidget(cxgrdAllReceive);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(btnDel);
    middle->addWidget(btnRemoveAll);
    middle->addStretch();
    auto* chosen = new QVBoxLayout;
    chosen->addWidget(new QLabel(u"已选"_s, this));
    chosen->addWidget(cxgrdSelect);
    auto* lists = new QHBoxLayout;
    lists->addLayout(waiting, 1);
    lists->addLayout(middle);
    lists->addLayout(chosen, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlAWoke);
    buttons->addStretch();
    buttons->addWidget(btnSave);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(scan);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(820, 520);

    // The lists are read before any signal is connected, so the handlers find them filled and the
    // dialog opens with the waiting bills in view.
    m_logic.LoadReceives();
    refreshGrids();

    guardedConnect(btnSearch, &QPushButton::clicked, this, &TGroupForm::btnSearchClick);
    guardedConnect(btnSave, &QPushButton::clicked, this, &TGroupForm::btnSaveClick);
    guardedConnect(btnDel, &QPushButton::clicked, this, &TGroupForm::btnDelClick);
    guardedConnect(btnRemoveAll, &QPushButton::clicked, this, &TGroupForm::btnRemoveAllClick);
    guardedConnect(cxgrdAllReceive->view(), &QTableView::doubleClicked, this,
                   [this](const QModelIndex& i) { ChooseWaitingRow(i.row()); });
    edtScan->installEventFilter(this);
}

// Brings both grids in line with the lists. The waiting grid's model takes its filter from the
// text now in the scan box, apart from the filter ApplyScan sets on the list itself, so whoever
// changes or clears the box must call this afterwards.
void TGroupForm::refreshGrids()
{
    cxgrdAllReceive->model()->setFilterText(TGroupLogic::ScanFilter(edtScan->text().trimmed()));
    cxgrdAllReceive->model()->refresh();
    cxgrdSelect->model()->refresh();
    cxgrdAllReceive->updateStrips();
    cxgrdSelect->updateStrips();
}

void TGroupForm::btnSearchClick()
{
    m_logic.Scan(edtScan->text().trimmed());
    refreshGrids();
    // Focus is taken just while the dialog is on screen. Selecting the whole text lets the next
    // scan overwrite the last one.
    if (isVisible()) {
        edtScan->setFocus();
        edtScan->selectAll();
    }
}

// View rows count from 0 and record numbers from 1, so row 2 is record 3. The record is read
// through the model's own cursor, which follows the rows the grid shows, and then handed on by
// F_ID. A negative row, as an invalid index gives, is ignored.
void TGroupForm::ChooseWaitingRow(int aRow)
{
    if (aRow < 0)
        return;
    TClientDataSet& cursor = cxgrdAllReceive->model()->cursor();
    cursor.SetRecNo(aRow + 1);
    m_logic.Choose(cursor.FieldByName(u"F_ID"_s)->AsString());
    refreshGrids();
}

// Takes the first selected row off the chosen list. Just that one bill goes, even when choosing it
// had brought in its whole group.
void TGroupForm::btnDelClick()
{
    const QList<int> rows = cxgrdSelect->selectedRows();
    if (rows.isEmpty() || m_logic.cdsSelected.IsEmpty())
        return;
    TClientDataSet& cursor = cxgrdSelect->model()->cursor();
    cursor.SetRecNo(rows.first() + 1);
    m_logic.RemoveSelected(cursor.FieldByName(u"F_ID"_s)->AsString());
    refreshGrids();
}

void TGroupForm::btnRemoveAllClick()
{
    m_logic.RemoveAll();
    refreshGrids();
}

void TGroupForm::btnSaveClick()
{
    // With nothing chosen, Save would return false with an empty message and a blank box would
    // appear, so the method ends here.
    if (m_logic.cdsSelected.IsEmpty())
        return;
    QString message;
    const bool saved = m_logic.Save(message);
    // The box is cleared whether or not the save worked, and before the refresh, so the waiting
    // grid comes back unfiltered. After a refusal the chosen list is still there for another try.
    edtScan->clear();
    refreshGrids();
    if (saved)
        FlashSavedTip(pnlAWoke, Qt::red, 1000);
    else
        MsgBox(message, MB::ICONINFORMATION);
}

void TGroupForm::showEvent(QShowEvent* aEvent)
{
    QDialog::showEvent(aEvent);
    edtScan->setFocus();
}

// Escape goes back to the scan box and is not passed on, since QDialog would close on it. Enter
// moves to the next control instead of pressing a button.
void TGroupForm::keyPressEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_Escape) {
        edtScan->setFocus();
        return;
    }
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(aEvent);
}

bool TGroupForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == edtScan) {
        if (aEvent->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(aEvent)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Returning true consumes Enter, so it reaches neither the line edit nor
                // keyPressEvent, which would move the focus on.
                runGuarded(u"TGroupForm.edtScanKeyPress"_s, [this] { btnSearchClick(); });
                return true;
            }
        } else if (aEvent->type() == QEvent::KeyRelease && edtScan->text().isEmpty()) {
            // On key release the text has already changed, so erasing the last character brings
            // the full waiting list back at once.
            runGuarded(u"TGroupForm.edtScanKeyUp"_s, [this] {
                m_logic.ApplyScan(QString());
                refreshGrids();
            });
        } else if (aEvent->type() == QEvent::FocusOut && !edtScan->text().trimmed().isEmpty()) {
            // The same scan as Enter, but without btnSearchClick, which would pull the focus back
            // into the box being left. A bill already chosen is not added twice, because Choose
            // turns it down.
            runGuarded(u"TGroupForm.edtScanExit"_s, [this] {
                m_logic.Scan(edtScan->text().trimmed());
                refreshGrids();
            });
        }
    }
    return QDialog::eventFilter(aWatched, aEvent);
}
