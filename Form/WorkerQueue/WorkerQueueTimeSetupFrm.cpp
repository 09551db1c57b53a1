/*
 * Lays out a set-up window of a shop list, a grid, an edit panel and buttons, and keeps grid and
 * panel in step with the rows held by Logic. The concrete window fills pnlEdit in its constructor
 * and then calls finish, which loads the first rows. Edits, additions and deletions change only
 * the local rows until a save sends them. After each such step the grid model is refreshed and
 * SelectRow restores the current row, because rows are tracked by F_ID and not by position.
 */
#include "WorkerQueueTimeSetupFrm.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "Rights.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TWorkerQueueTimeSetupForm::TWorkerQueueTimeSetupForm(TWorkerQueueTimeSetupLogic::Kind aKind,
                                                     const QString& aName,
                                                     const QString& aCaption, QWidget* parent)
    : TBaseForm(parent), Logic(aKind)
{
    setObjectName(aName);
    setWindowTitle(aCaption);
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    cxGrid1 = new TDataSetGrid(&Logic.Rows(), this);
    cxGrid1->setObjectName(u"cxGrid1"_s);
    pnlEdit = new QWidget(this);
    pnlEdit->setObjectName(u"pnlEdit"_s);
    m_editLayout = new QVBoxLayout(pnlEdit);
    auto button = [this](QPushButton*& aButton, const QString& aName, const QString& aCaption) {
        aButton = new QPushButton(aCaption, this);
        aButton->setObjectName(aName);
        aButton->setAutoDefault(false);
    };
    button(btnAdd, u"btnAdd"_s, u"新增(&A)"_s);
    button(btnDel, u"btnDel"_s, u"删除(&D)"_s);
    button(bbtnSave, u"bbtnSave"_s, u"保存(&S)"_s);
    button(btnRefresh, u"btnRefresh"_s, u"刷新(&R)"_s);
    button(btnClose, u"btnClose"_s, u"返回(&C)"_s);
    pnlAWoke = new QFrame(this);
    pnlAWoke->setObjectName(u"pnlAWoke"_s);
    auto* tip = new QHBoxLayout(pnlAWoke);
    tip->addWidget(new QLabel(u"恭喜,保存成功"_s, pnlAWoke));
    pnlAWoke->hide();
}

// Must run from the concrete window's constructor, once its edits are in the panel: the load at
// the end calls showRow, which is pure virtual here. aColumns must not be empty, since the footer
// count sits on its first column.
void TWorkerQueueTimeSetupForm::finish(const QList<TGridColumn>& aColumns)
{
    cxGrid1->model()->setColumns(aColumns);
    cxGrid1->model()->setFooters({{aColumns.first().fieldName, TGridFooter::Count, u"合计:0"_s}});
    cxGrid1->updateStrips();
    cxGrid1->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* shops = new QHBoxLayout;
    shops->addWidget(new QLabel(u"店号"_s, this));
    shops->addWidget(cxccbShop, 1);
    shops->addStretch(2);
    auto* middle = new QHBoxLayout;
    middle->addWidget(cxGrid1, 1);
    m_editLayout->addStretch();
    pnlEdit->setFixedWidth(330);
    middle->addWidget(pnlEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlAWoke);
    buttons->addStretch();
    for (QPushButton* b : {btnAdd, btnDel, bbtnSave, btnRefresh, btnClose})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(shops);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    resize(1100, 600);

    guardedConnect(btnAdd, &QPushButton::clicked, this, &TWorkerQueueTimeSetupForm::btnAddClick);
    guardedConnect(btnDel, &QPushButton::clicked, this, &TWorkerQueueTimeSetupForm::btnDelClick);
    guardedConnect(bbtnSave, &QPushButton::clicked, this,
                   &TWorkerQueueTimeSetupForm::Button1Click);
    guardedConnect(btnRefresh, &QPushButton::clicked, this,
                   &TWorkerQueueTimeSetupForm::Button2Click);
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    guardedConnect(cxGrid1->view()->selectionModel(), &QItemSelectionModel::currentRowChanged,
                   this, [this] { showRow(CurrentId()); });

    FillShopCheckCombo(cxccbShop);
    // Without right 23 the user cannot change the checks, yet the list still decides which shops
    // are loaded.
    cxccbShop->setEnabled(HasRight(23));
    Button2Click();
}

void TWorkerQueueTimeSetupForm::refreshGrid()
{
    const QString id = CurrentId();
    cxGrid1->model()->refresh();
    cxGrid1->updateStrips();
    SelectRow(id);
}

QString TWorkerQueueTimeSetupForm::CurrentId() const
{
    const int row = cxGrid1->view()->currentIndex().row();
    TClientDataSet& cursor = cxGrid1->model()->cursor();
    if (row < 0 || !cursor.Active() || row >= cursor.RecordCount())
        return {};
    // View rows count from 0 and records from 1, so view row 2 is record 3. This moves the model's
    // cursor, although the method is const.
    cursor.SetRecNo(row + 1);
    const TField* f = cursor.FindField(u"F_ID");
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

void TWorkerQueueTimeSetupForm::SelectRow(const QString& aId)
{
    TClientDataSet& cursor = cxGrid1->model()->cursor();
    int row = -1;
    if (cursor.Active()) {
        for (cursor.First(); !cursor.Eof(); cursor.Next())
            if (cursor.FieldByName(u"F_ID")->AsString().trimmed() == aId) {
                row = cursor.RecNo() - 1;
                break;
            }
        // An id that is not found, such as that of a deleted row, falls back to the first row.
        // With no rows at all, row stays -1 and showRow gets an empty id.
        if (row < 0 && !cursor.IsEmpty())
            row = 0;
    }
    if (row >= 0)
        cxGrid1->view()->setCurrentIndex(cxGrid1->model()->index(row, 0));
    // currentRowChanged stays silent when the row number is unchanged, so the panel is filled here
    // as well. After a real change showRow therefore runs twice and must be repeatable.
    showRow(row >= 0 ? CurrentId() : QString());
}

void TWorkerQueueTimeSetupForm::setField(const QString& aField, const OleVariant& aValue)
{
    // Filling the panel fires the edits' signals; without this return they would write back and,
    // through SelectRow, fill the panel again.
    if (m_showing)
        return;
    const QString id = CurrentId();
    if (id.isEmpty() || !Logic.SetField(id, aField, aValue))
        return;
    cxGrid1->model()->refresh();
    SelectRow(id);
}

void TWorkerQueueTimeSetupForm::btnAddClick()
{
    const QString id = Logic.Add(gShopID);
    // The model has to see the new row before SelectRow can find it; this call by itself only
    // restores the old selection.
    refreshGrid();
    SelectRow(id);
    if (m_firstEdit)
        m_firstEdit->setFocus();
}

void TWorkerQueueTimeSetupForm::btnDelClick()
{
    const QString id = CurrentId();
    if (id.isEmpty())
        return;
    Logic.Delete(id);
    refreshGrid();
}

void TWorkerQueueTimeSetupForm::Button1Click()
{
    QString message;
    switch (Logic.Save(message)) {
    case TWorkerQueueTimeSetupLogic::SaveResult::Saved:
        refreshGrid();
        FlashSavedTip(pnlAWoke, Qt::red, 1000);
        break;
    case TWorkerQueueTimeSetupLogic::SaveResult::NothingToSave:
    case TWorkerQueueTimeSetupLogic::SaveResult::Failed:
        MsgBox(message, MB::ICONINFORMATION);
        break;
    }
}

void TWorkerQueueTimeSetupForm::Button2Click()
{
    Logic.Refresh(WorkerQueueQueryWidgets::CheckedShops(cxccbShop));
    // Runs between the reload and the redraw, so that hooks on the new fields are in place before
    // grid and panel read them.
    afterRefresh();
    cxGrid1->model()->refresh();
    cxGrid1->updateStrips();
    SelectRow(QString());
}

void TWorkerQueueTimeSetupForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    // The zero timer waits until the show event is handled, so that focus given during showing
    // does not override this choice.
    QTimer::singleShot(0, this, [this] {
        if (m_firstEdit && !CurrentId().isEmpty())
            m_firstEdit->setFocus();
        else
            btnAdd->setFocus();
    });
}
