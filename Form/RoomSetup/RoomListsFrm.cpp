/*
 * Lets the user keep two short lists, the floors and the room areas, in forms built alike. The
 * grid edits the dataset of the form's Logic object, so additions and deletions are first made in
 * memory and reach storage when SaveClick calls Logic.Save. LoadData fills the dataset for the
 * shop chosen in the box, once on first showing and again on each choice. The helpers in
 * room_lists_form build the grid and buttons and open a newly added row for typing.
 */
#include "RoomListsFrm.h"
#include "RoomSetupParts.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace room_lists_form {

// The footer counts the rows under the first column, so aColumns must not be empty. The grid works
// on aRows itself and takes no copy, which is why the forms pass the dataset of their own Logic.
TDataSetGrid* editGrid(TClientDataSet* aRows, const QList<TGridColumn>& aColumns,
                       const QString& aFooter, QWidget* aParent)
{
    auto* grid = new TDataSetGrid(aRows, aParent);
    grid->model()->setColumns(aColumns);
    grid->model()->setFooters({{aColumns.first().fieldName, TGridFooter::Count, aFooter}});
    grid->model()->setStandardStyle(true);
    grid->updateStrips();
    return grid;
}

// Enter belongs to the cell being edited, so the buttons give up their role as default button.
QPushButton* listButton(QWidget* aParent, const QString& aCaption)
{
    auto* b = new QPushButton(aCaption, aParent);
    b->setAutoDefault(false);
    return b;
}

// Puts the user straight into a cell of the last row, which is where an added row is expected. The
// refresh has to come first, or the model would not count that row yet: with four rows after the
// addition, last is 3. An empty list is left alone.
void editLast(TDataSetGrid* aGrid, int aColumn)
{
    aGrid->model()->refresh();
    aGrid->updateStrips();
    const int last = aGrid->model()->rowCount() - 1;
    if (last < 0)
        return;
    const QModelIndex at = aGrid->model()->index(last, aColumn);
    aGrid->view()->setCurrentIndex(at);
    aGrid->view()->setFocus();
    aGrid->view()->edit(at);
}

} // namespace room_lists_form

namespace RLF = room_lists_form;

TFloorForm::TFloorForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"FloorForm"_s);
    setWindowTitle(u"楼层管理"_s);
    cbbShop = RoomSetupParts::ShopChooser(this);
    // The shop can be changed only when both hold: the user has right 23 and gShopID is set.
    cbbShop->setEnabled(HasRight(23) && !gShopID.isEmpty());
    grdFloors = RLF::editGrid(&Logic.Floors,
                              {{u"F_AUTOID"_s, u"序号"_s},
                               {u"F_NAME"_s, u"楼层"_s, {}, false, true},
                               {u"F_SHOPID"_s, u"店号"_s},
                               {u"F_IndependentVoice"_s, u"开启楼层独立语音"_s, {}, true, true}},
                              u"合计:0"_s, this);
    // Sections go by position in the column list above: 1 is the name, 3 the voice switch. Moving
    // a column there means changing these numbers too.
    grdFloors->view()->horizontalHeader()->resizeSection(1, 200);
    grdFloors->view()->horizontalHeader()->resizeSection(3, 150);
    btnAdd = RLF::listButton(this, u"新增(&A)"_s);
    btnDelete = RLF::listButton(this, u"删除(&D)"_s);
    btnCancel = RLF::listButton(this, u"取消(&C)"_s);
    btnSave = RLF::listButton(this, u"保存(&S)"_s);
    auto* btnClose = RLF::listButton(this, u"返回(&R)"_s);
    pnlSaved = RoomSetupParts::SavedTip(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cbbShop);
    top->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlSaved);
    buttons->addStretch(1);
    for (QPushButton* b : {btnAdd, btnDelete, btnCancel, btnSave, btnClose})
        buttons->addWidget(b);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(grdFloors, 1);
    root->addLayout(buttons);
    resize(700, 480);
    guardedConnect(btnAdd, &QPushButton::clicked, this, &TFloorForm::AddClick);
    guardedConnect(btnDelete, &QPushButton::clicked, this, &TFloorForm::DeleteClick);
    guardedConnect(btnCancel, &QPushButton::clicked, this, &TFloorForm::CancelClick);
    guardedConnect(btnSave, &QPushButton::clicked, this, &TFloorForm::SaveClick);
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    // activated reports the user's choice only, so setting up the box does not load anything; the
    // first load is left to showEvent.
    connect(cbbShop, &QComboBox::activated, this,
            [this] { runGuarded(u"TFloorForm.Shop"_s, [this] { LoadData(); }); });
}

void TFloorForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    // A show event can come again, for instance when the window is restored. Loading a second time
    // would read the list anew in the middle of an edit.
    if (m_shown)
        return;
    m_shown = true;
    runGuarded(u"TFloorForm.Show"_s, [this] { LoadData(); });
    QTimer::singleShot(0, this, [this] { btnAdd->setFocus(); });
}

void TFloorForm::LoadData()
{
    // The model and the strips are views on the dataset, so both are brought up to date after each
    // load.
    Logic.Load(RoomSetupParts::ChosenShop(cbbShop));
    grdFloors->model()->refresh();
    grdFloors->updateStrips();
}

void TFloorForm::AddClick()
{
    // The new floor is given gShopID, whichever shop the box shows. Column 1, opened for typing
    // next, is the name.
    Logic.Add(gShopID);
    RLF::editLast(grdFloors, 1);
}

void TFloorForm::DeleteClick()
{
    // Ends an edit still open in a cell before the dataset is moved to the selected row. There is
    // no question first, because CancelClick can bring the row back until it is saved.
    Logic.Floors.CheckBrowseMode();
    if (!grdFloors->gotoCurrentRow())
        return;
    Logic.Floors.Delete();
    grdFloors->model()->refresh();
    grdFloors->updateStrips();
}

void TFloorForm::CancelClick()
{
    // Two steps: Cancel drops the row still being edited, then CancelUpdates takes back the
    // changes already posted, including added and deleted rows.
    Logic.Floors.Cancel();
    Logic.Floors.CancelUpdates();
    grdFloors->model()->refresh();
    grdFloors->updateStrips();
}

// Logic.Save fills message for the failed case. After a failure the grid is left as it is, so the
// user can correct the rows and save again.
void TFloorForm::SaveClick()
{
    QString message;
    switch (Logic.Save(message)) {
    case TFloorLogic::Outcome::Nothing:
        return;
    case TFloorLogic::Outcome::Failed:
        MsgBox(message, MB::ICONERROR);
        return;
    case TFloorLogic::Outcome::Saved:
        FlashSavedTip(pnlSaved, QColor(255, 0, 0), 1000);
        // Saving may alter the rows, so they are shown afresh, and the focus returns to the add
        // button for the next floor.
        grdFloors->model()->refresh();
        btnAdd->setFocus();
        return;
    }
}

TRoomAreaForm::TRoomAreaForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"RoomAreaForm"_s);
    setWindowTitle(u"房间区域"_s);
    cbbShop = RoomSetupParts::ShopChooser(this);
    // Only the name can be typed; number and shop are not marked for editing.
    grdAreas = RLF::editGrid(&Logic.Areas,
                             {{u"F_ID"_s, u"编号"_s},
                              {u"F_NAME"_s, u"名称"_s, {}, false, true},
                              {u"F_SHOPID"_s, u"店号"_s}},
                             u"合计:0"_s, this);
    btnAdd = RLF::listButton(this, u"新增"_s);
    btnDelete = RLF::listButton(this, u"删除"_s);
    btnSave = RLF::listButton(this, u"保存"_s);
    auto* btnClose = RLF::listButton(this, u"返回(&R)"_s);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cbbShop);
    top->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {btnAdd, btnDelete, btnSave, btnClose})
        buttons->addWidget(b);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(grdAreas, 1);
    root->addLayout(buttons);
    resize(600, 440);
    guardedConnect(btnAdd, &QPushButton::clicked, this, &TRoomAreaForm::AddClick);
    guardedConnect(btnDelete, &QPushButton::clicked, this, &TRoomAreaForm::DeleteClick);
    guardedConnect(btnSave, &QPushButton::clicked, this, &TRoomAreaForm::SaveClick);
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    connect(cbbShop, &QComboBox::activated, this,
            [this] { runGuarded(u"TRoomAreaForm.Shop"_s, [this] { LoadData(); }); });
}

void TRoomAreaForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    // As with the floors, only the first show event loads, so that showing the window again leaves
    // unsaved rows alone.
    if (m_shown)
        return;
    m_shown = true;
    runGuarded(u"TRoomAreaForm.Show"_s, [this] { LoadData(); });
    QTimer::singleShot(0, this, [this] { btnAdd->setFocus(); });
}

void TRoomAreaForm::LoadData()
{
    Logic.Load(RoomSetupParts::ChosenShop(cbbShop));
    grdAreas->model()->refresh();
    grdAreas->updateStrips();
}

void TRoomAreaForm::AddClick()
{
    // The area gets gShopID as its shop, and typing starts in column 1, its name.
    Logic.Add(gShopID);
    RLF::editLast(grdAreas, 1);
}

void TRoomAreaForm::DeleteClick()
{
    // An open cell edit is finished first, so that it belongs to its own row and not to the one
    // about to be deleted. The deletion itself is stored with the next save.
    Logic.Areas.CheckBrowseMode();
    if (!grdAreas->gotoCurrentRow())
        return;
    Logic.Areas.Delete();
    grdAreas->model()->refresh();
    grdAreas->updateStrips();
}

void TRoomAreaForm::SaveClick()
{
    QString message;
    // With nothing to save the form stays silent. Success is told in a message box, as this form
    // has no tip panel, and the grid is refreshed before it so that the saved rows are already
    // visible behind it.
    switch (Logic.Save(message)) {
    case TRoomAreaLogic::Outcome::Nothing:
        return;
    case TRoomAreaLogic::Outcome::Failed:
        MsgBox(message, MB::ICONERROR);
        return;
    case TRoomAreaLogic::Outcome::Saved:
        grdAreas->model()->refresh();
        MsgBox(u"恭喜,数据保存成功!"_s, MB::ICONINFORMATION);
        return;
    }
}
