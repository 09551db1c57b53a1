/*
 * Lists the rooms of the chosen shops and opens the dialogs that edit a room or its seats. The
 * grid shows Logic.Rooms, and the button handlers find their room through CurrentID, which also
 * moves the grid's cursor to the selected row. After adding, editing or a state update the rooms
 * are read again and locate selects a row by id or position, since row numbers may have shifted.
 * Closing the window pushes the rooms to the station's boards.
 */
#include "RoomBrowseFrm.h"
#include "RoomEdiTFrm.h"
#include "RoomSetupParts.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TRoomBrowseForm::TRoomBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"RoomBrowseForm"_s);
    setWindowTitle(u"房间查询"_s);
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setMinimumWidth(240);
    grdRooms = new TDataSetGrid(&Logic.Rooms, this);
    grdRooms->setObjectName(u"grdRooms"_s);
    grdRooms->model()->setColumns({{u"F_ID"_s, u"系统编号"_s},
                                   {u"F_SHOWID"_s, u"房号"_s},
                                   {u"F_ROOMTYPE"_s, u"房间类型"_s},
                                   {u"F_STATE"_s, u"状态"_s},
                                   {u"F_AMOUNT"_s, u"标准席位"_s},
                                   {u"F_SHOPID"_s, u"店号"_s},
                                   {u"F_FLOORNAME"_s, u"楼层"_s},
                                   {u"F_ROOMAREANAME"_s, u"所属区域"_s},
                                   {u"F_ISCHARGE"_s, u"房间是否计费"_s, {}, true},
                                   {u"F_GOODSNAME"_s, u"默认项目"_s},
                                   {u"F_ISLEAST"_s, u"启用最低消费"_s, {}, true},
                                   {u"F_LEAST"_s, u"最低金额"_s},
                                   {u"F_ISAUDIOMUTING"_s, u"是否静音"_s, {}, true},
                                   {u"F_ISAUTOTEAREMIND"_s, u"启用自动茶水提醒"_s, {}, true},
                                   {u"F_BangWeiRoomCode"_s, u"邦威房号"_s},
                                   {u"F_REMARK"_s, u"备注"_s}});
    grdRooms->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"合计:0"_s}});
    // An occupied room stands out in silver.
    const int stateColumn = grdRooms->model()->columnOf(u"F_STATE"_s);
    // The column number is looked up once, after setColumns, and captured by value. Other cells,
    // and other roles of the same cell, return nullopt and keep their normal look.
    grdRooms->model()->setCellColor(
        [stateColumn](TClientDataSet& aRow, int aColumn, int aRole) -> std::optional<QColor> {
            if (aColumn != stateColumn || aRole != Qt::BackgroundRole)
                return std::nullopt;
            const TField* f = aRow.FindField(u"F_STATE");
            // The text is trimmed first, so padding around the stored state does not prevent the
            // match.
            if (f && f->AsString().trimmed() == u"占用"_s)
                return QColor(0xC0, 0xC0, 0xC0);
            return std::nullopt;
        });
    grdRooms->updateStrips();
    // Rooms are not changed in the cells; a double click opens the editor instead.
    grdRooms->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdRooms->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRooms->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    const auto button = [this](const QString& aCaption) {
        auto* b = new QPushButton(aCaption, this);
        b->setAutoDefault(false);
        return b;
    };
    btnAdd = button(u"新增(&A)"_s);
    btnEdit = button(u"修改(&E)"_s);
    btnDelete = button(u"删除(&D)"_s);
    btnSeat = button(u"设置座位"_s);
    btnUpdateState = button(u"更新状态"_s);
    btnRefresh = button(u"刷新(&F)"_s);
    btnSelect = button(u"选择(&S)"_s);
    btnSelect->hide();
    btnClose = button(u"返回(&R)"_s);
    // One right covers adding, editing and deleting. The double click below checks the edit
    // button's enabled state, so it follows this right too.
    for (QPushButton* b : {btnAdd, btnEdit, btnDelete})
        b->setEnabled(HasRight(26));
    cxccbShop->setEnabled(HasRight(23));
    // The manual state update is offered only when the shop's parameters do not have VOD mode on.
    btnUpdateState->setVisible(!gShopWorkerQueueParameter.IsUseVODMode);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cxccbShop);
    top->addWidget(btnRefresh);
    top->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b :
         {btnAdd, btnEdit, btnDelete, btnSeat, btnUpdateState, btnSelect, btnClose})
        buttons->addWidget(b);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(grdRooms, 1);
    root->addLayout(buttons);
    resize(1200, 640);

    guardedConnect(btnAdd, &QPushButton::clicked, this, &TRoomBrowseForm::AddClick);
    guardedConnect(btnEdit, &QPushButton::clicked, this, &TRoomBrowseForm::EditClick);
    guardedConnect(btnDelete, &QPushButton::clicked, this, &TRoomBrowseForm::DeleteClick);
    guardedConnect(btnSeat, &QPushButton::clicked, this, &TRoomBrowseForm::SeatClick);
    guardedConnect(btnUpdateState, &QPushButton::clicked, this, &TRoomBrowseForm::UpdateStateClick);
    guardedConnect(btnRefresh, &QPushButton::clicked, this, &TRoomBrowseForm::LoadData);
    // Accepting ends the dialog with a positive result; with no rooms listed the click does
    // nothing and the window stays open.
    connect(btnSelect, &QPushButton::clicked, this, [this] {
        if (!Logic.Rooms.IsEmpty())
            accept();
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    // A double click bypasses the button, so both its enabled state and the guarded call have to
    // be repeated here.
    connect(grdRooms->view(), &QTableView::doubleClicked, this, [this] {
        if (btnEdit->isEnabled())
            runGuarded(u"TRoomBrowseForm.Edit"_s, [this] { EditClick(); });
    });
}

void TRoomBrowseForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    // Showing the window again keeps the loaded list and the shop choice.
    if (m_shown)
        return;
    m_shown = true;
    runGuarded(u"TRoomBrowseForm.Show"_s, [this] {
        // The shop combo is filled first, because LoadData asks it which shops to read.
        FillShopCheckCombo(cxccbShop);
        LoadData();
    });
    QTimer::singleShot(0, this, [this] { grdRooms->view()->setFocus(); });
}

void TRoomBrowseForm::closeEvent(QCloseEvent* aEvent)
{
    // The boards of this station read the rooms again.
    runGuarded(u"TRoomBrowseForm.Close"_s, [] { TRoomListLogic::PushRooms(); });
    TBaseForm::closeEvent(aEvent);
}

// Returns the selected room's id, or empty text when no row is selected, nothing is loaded or the
// row lies past the end. Though const, it leaves the model's cursor on that row, which SeatClick
// depends on.
QString TRoomBrowseForm::CurrentID() const
{
    const int row = grdRooms->view()->currentIndex().row();
    TClientDataSet& shown = grdRooms->model()->cursor();
    if (row < 0 || !shown.Active() || row >= shown.RecordCount())
        return {};
    // View rows count from 0 and records from 1, so row 0 is record 1.
    shown.SetRecNo(row + 1);
    return shown.FieldByName(u"F_ID")->AsString().trimmed();
}

// Selects the last row when aLast is set, ignoring aID, and otherwise the row holding aID. An id
// that is not found falls back to the first row.
void TRoomBrowseForm::locate(const QString& aID, bool aLast)
{
    const int rows = grdRooms->model()->rowCount();
    int at = aLast ? rows - 1 : 0;
    TClientDataSet& shown = grdRooms->model()->cursor();
    // The search moves the cursor to the end of the set, so a caller needing the current record
    // has to go through CurrentID again.
    if (!aLast)
        for (shown.First(); !shown.Eof(); shown.Next())
            if (shown.FieldByName(u"F_ID")->AsString().trimmed() == aID)
                at = shown.RecNo() - 1;
    // With no rows, at is -1 or 0 and neither is a valid row, so nothing is selected.
    if (rows > 0)
        grdRooms->view()->setCurrentIndex(grdRooms->model()->index(at, 0));
}

void TRoomBrowseForm::LoadData()
{
    // The id is taken before the load, since afterwards the same row number may belong to another
    // room.
    const QString keep = CurrentID();
    Logic.Load(RoomSetupParts::ChosenShops(cxccbShop));
    grdRooms->model()->refresh();
    grdRooms->updateStrips();
    locate(keep, false);
}

void TRoomBrowseForm::AddClick()
{
    TRoomEdiTForm editor(this);
    editor.SetCanChangeID(false);
    // An empty id goes to the editor because there is no existing room to open.
    editor.SetID(QString());
    editor.exec();
    // The dialog's result is not looked at, so the list is read again after a cancel as well.
    // LoadData first returns to the old room, and locate then moves on to the last row.
    LoadData();
    locate(QString(), true);
}

void TRoomBrowseForm::EditClick()
{
    // The id is kept in a local because the reload replaces the rows the selection pointed at.
    const QString id = CurrentID();
    if (id.isEmpty())
        return;
    TRoomEdiTForm editor(this);
    editor.SetCanChangeID(true);
    editor.SetID(id);
    editor.exec();
    LoadData();
    // If the room is no longer listed under this id, the selection goes to the first row.
    locate(id, false);
}

void TRoomBrowseForm::DeleteClick()
{
    const QString id = CurrentID();
    if (id.isEmpty())
        return;
    // The second button is the default, so pressing Enter by habit answers no.
    if (MsgBox(u"您真的要删除该记录吗？"_s, msgBoxCaption(),
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    // Delete reports by text: an empty string means the room was deleted, anything else is the
    // reason to show.
    if (const QString refusal = Logic.Delete(id); !refusal.isEmpty())
        MsgBox(refusal, MB::ICONERROR);
    // The grid is redrawn from Logic.Rooms without another read from the server, and after a
    // refusal too.
    grdRooms->model()->refresh();
    grdRooms->updateStrips();
}

void TRoomBrowseForm::SeatClick()
{
    const QString id = CurrentID();
    if (id.isEmpty())
        return;
    // CurrentID has just placed this cursor on the selected room, so F_SHOWID below belongs to the
    // same row as id.
    TClientDataSet& shown = grdRooms->model()->cursor();
    TRoomSeatEditForm seats(this);
    seats.SetRoom(id, shown.FieldByName(u"F_SHOWID")->AsString());
    // The seats are loaded after SetRoom has named the room and before the modal dialog opens.
    seats.LoadDataSource();
    seats.exec();
}

void TRoomBrowseForm::UpdateStateClick()
{
    // The ticked shops and this station's own shop are passed separately.
    if (!Logic.UpdateState(RoomSetupParts::ChosenShops(cxccbShop), gShopID))
        MsgBox(u"更新房态出错!"_s, MB::ICONINFORMATION);
    // The rooms are read again even after an error, so the grid shows the states as they now
    // stand.
    LoadData();
}
