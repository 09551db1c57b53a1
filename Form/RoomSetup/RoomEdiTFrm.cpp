/*
 * Holds the editor of a single room and the editor of a room's seats. In the room editor showRoom
 * copies the row of m_logic.Room into the widgets, and any change by the user makes writeRoom copy
 * all of them back; fillChoices rebuilds the lists that depend on the shop. The seat editor shows
 * a read-only list with one panel below it that serves both adding and changing, told apart by
 * m_editing. SetRoom must come before LoadDataSource there. Both forms leave checking and storing
 * to their logic object and then show its data again.
 */
#include "RoomEdiTFrm.h"
#include "RoomSetupParts.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace room_edit_form {

// A missing field, a null and a 0 all read as false, and any other number as true. A stored 2
// therefore shows as ticked and is written back as 1.
bool roomFlag(const TClientDataSet& ds, QStringView aField)
{
    const TField* f = ds.FindField(aField);
    return f && !f->IsNull() && f->AsInteger() != 0;
}

// Keeps "nothing entered" as null in the row: a null value or an empty string clears the field. A
// number 0 is neither, so an unticked box is stored as 0. A field the dataset does not have is
// passed over without an error.
void setRoomValue(TClientDataSet& ds, QStringView aField, const OleVariant& aValue)
{
    if (TField* f = ds.FindField(aField)) {
        if (aValue.isNull() ||
            (aValue.type() == OleVariant::Type::String && aValue.toString().isEmpty()))
            f->Clear();
        else
            f->SetValue(aValue);
    }
}

} // namespace room_edit_form

namespace RE = room_edit_form;

TRoomEdiTForm::TRoomEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"RoomEdiTForm"_s);
    setWindowTitle(u"房间编辑"_s);
    edtID = new QLineEdit(this);
    // The system number is never typed here; showRoom displays what the row holds.
    edtID->setEnabled(false);
    edtID->setToolTip(u"格式：店号 + 房号"_s);
    edtID->setPlaceholderText(u"格式：店号 + 房号"_s);
    edtShowID = new QLineEdit(this);
    edtShowID->setObjectName(u"edtShowID"_s);
    edtShowID->setMaxLength(10);
    cbbRoomType = new QComboBox(this);
    cbbState = new QComboBox(this);
    // These captions are also the stored values: writeRoom saves the text and showRoom finds the
    // entry by it. Changing a caption here would stop rooms already stored under the old text from
    // being matched.
    cbbState->addItems({u"空闲"_s, u"占用"_s, u"已结账"_s});
    seAmount = new QSpinBox(this);
    seAmount->setRange(0, 999999999);
    cbbShop = RoomSetupParts::ShopChooser(this);
    cbbShop->setEnabled(!gShopID.isEmpty());
    cbbFloor = new QComboBox(this);
    cbbArea = new QComboBox(this);
    cbbGoods = new QComboBox(this);
    cbbGoods->setObjectName(u"cbbGoods"_s);
    // The list is filled with an empty entry, so a room can be left without an item; choosing it
    // clears the field.
    RoomSetupParts::FillSaleGoods(cbbGoods, true);
    cbbCleanGoods = new QComboBox(this);
    cbbCleanGoods->setObjectName(u"cbbCleanGoods"_s);
    RoomSetupParts::FillSaleGoods(cbbCleanGoods, true);
    chkIsCharge = new QCheckBox(u"房间是否计费"_s, this);
    chkIsLeast = new QCheckBox(u"启用最低消费"_s, this);
    edtLeast = new QLineEdit(this);
    lblLeast = new QLabel(u"最低金额"_s, this);
    chkAudioMuting = new QCheckBox(u"是否静音"_s, this);
    chkAutoTea = new QCheckBox(u"启用自动茶水提醒"_s, this);
    chkCheckoutAll = new QCheckBox(u"结账时房间加载全部单子"_s, this);
    chkCheckoutAll->setToolTip(u"勾选后店内参数【房间是否加载全部手牌】无效"_s);
    chkIsSeat = new QCheckBox(u"是否座位"_s, this);
    edtHomophony = new QLineEdit(this);
    edtHomophony->setMaxLength(20);
    edtHomophony->setToolTip(u"房间名称有些字语音播报时会发音不准,所以需要另设一个同音字代替"_s);
    edtBangWei = new QLineEdit(this);
    edtBangWei->setMaxLength(20);
    edtRemark = new QLineEdit(this);
    edtRemark->setMaxLength(250);
    bbtnSave = new QPushButton(u"保存(&S)"_s, this);
    bbtnClose = new QPushButton(u"返回(&R)"_s, this);
    // Enter moves the focus in this form, so it must not press a button as well.
    for (QPushButton* b : {bbtnSave, bbtnClose})
        b->setAutoDefault(false);
    pnlSaved = RoomSetupParts::SavedTip(this);

    auto* grid = new QGridLayout;
    int row = 0;
    // Adds one grid row with labels in columns 0 and 2 and boxes in 1 and 3. row is captured by
    // reference and moves on with each call, which lets the check box rows below, counting by
    // hand, mix with these. A null right box leaves the right half free, as for the remark.
    const auto pair = [&](const QString& aLeft, QWidget* aLeftBox, const QString& aRight,
                          QWidget* aRightBox) {
        grid->addWidget(new QLabel(aLeft, this), row, 0);
        grid->addWidget(aLeftBox, row, 1);
        if (aRightBox) {
            if (!aRight.isEmpty())
                grid->addWidget(new QLabel(aRight, this), row, 2);
            grid->addWidget(aRightBox, row, 3);
        }
        ++row;
    };
    pair(u"系统编号"_s, edtID, u"房号"_s, edtShowID);
    pair(u"房间类型"_s, cbbRoomType, u"状态"_s, cbbState);
    pair(u"店号"_s, cbbShop, u"楼层"_s, cbbFloor);
    pair(u"房间区域"_s, cbbArea, u"标准席位"_s, seAmount);
    pair(u"默认项目"_s, cbbGoods, u"清洁项目"_s, cbbCleanGoods);
    pair(u"语音播报"_s, edtHomophony, u"邦威房号"_s, edtBangWei);
    grid->addWidget(chkIsLeast, row, 0);
    grid->addWidget(lblLeast, row, 2);
    grid->addWidget(edtLeast, row, 3);
    ++row;
    grid->addWidget(chkIsCharge, row, 0);
    grid->addWidget(chkAudioMuting, row, 1);
    grid->addWidget(chkAutoTea, row, 3);
    ++row;
    grid->addWidget(chkCheckoutAll, row, 0, 1, 2);
    grid->addWidget(chkIsSeat, row, 3);
    ++row;
    pair(u"备注"_s, edtRemark, QString(), nullptr);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlSaved);
    buttons->addStretch(1);
    buttons->addWidget(bbtnSave);
    buttons->addWidget(bbtnClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addStretch(1);
    root->addLayout(buttons);
    SetEnterMovesFocus(true);
    resize(760, 420);

    // The minimum consumption is the shop's choice.
    const bool least = gShopWorkerQueueParameter.RoomIsLeast;
    // Hidden widgets are still filled by showRoom and read by writeRoom, so both fields keep
    // taking part in each edit when the shop does not show them.
    for (QWidget* w : std::initializer_list<QWidget*>{chkIsLeast, edtLeast, lblLeast})
        w->setVisible(least);

    // The logic must learn the new shop first, because types, floors and areas are then asked of
    // it for that shop. The shop is the one choice that does not go through writeRoom.
    connect(cbbShop, &QComboBox::activated, this, [this] {
        runGuarded(u"TRoomEdiTForm.ShopChange"_s, [this] {
            m_logic.SetShop(cbbShop->currentData().toString());
            fillChoices();
        });
    });
    // The line edits report typing only and the combo boxes below report the user's choice only,
    // so filling them from code stays silent.
    for (QLineEdit* e : {edtShowID, edtHomophony, edtBangWei, edtRemark, edtLeast})
        connect(e, &QLineEdit::textEdited, this, [this] { writeRoom(); });
    for (QComboBox* c : {cbbRoomType, cbbState, cbbFloor, cbbArea, cbbGoods, cbbCleanGoods})
        connect(c, &QComboBox::activated, this, [this] { writeRoom(); });
    // The spin box, like the check boxes below, also reports changes made by code. These are the
    // signals that m_showing has to hold back while a room is being shown.
    connect(seAmount, &QSpinBox::valueChanged, this, [this] { writeRoom(); });
    for (QCheckBox* c :
         {chkIsCharge, chkIsLeast, chkAudioMuting, chkAutoTea, chkCheckoutAll, chkIsSeat})
        connect(c, &QCheckBox::toggled, this, [this] { writeRoom(); });
    guardedConnect(bbtnSave, &QPushButton::clicked, this, &TRoomEdiTForm::SaveClick);
    connect(bbtnClose, &QPushButton::clicked, this, [this] { close(); });
}

void TRoomEdiTForm::SetID(const QString& aID)
{
    m_logic.Open(aID, gShopID);
    showRoom();
}

// Rebuilds the three lists that belong to the shop and selects again what the room row holds. A
// value the new shop does not have gives index -1 and a blank box, and the next writeRoom then
// clears that field.
void TRoomEdiTForm::fillChoices()
{
    const QSignalBlocker b1(cbbRoomType), b2(cbbFloor), b3(cbbArea);
    const TClientDataSet& r = m_logic.Room;
    cbbRoomType->clear();
    for (const auto& [id, name] : m_logic.TypeChoices())
        cbbRoomType->addItem(name, id);
    // Needed even when nothing matches: a combo box makes the first entry added to it the current
    // one, so without this line a room without a type would appear to have the first type.
    cbbRoomType->setCurrentIndex(cbbRoomType->findData(RoomSetupParts::Text(r, u"F_ROOMTYPEID")));
    cbbFloor->clear();
    for (const auto& [id, name] : m_logic.FloorChoices())
        cbbFloor->addItem(name, id);
    cbbFloor->setCurrentIndex(cbbFloor->findData(RoomSetupParts::Text(r, u"F_FLOORAUTOID")));
    cbbArea->clear();
    cbbArea->addItems(m_logic.AreaChoices());
    // Areas are matched by their name, as the row stores the name and no number.
    cbbArea->setCurrentIndex(cbbArea->findText(RoomSetupParts::Text(r, u"F_ROOMAREANAME")));
}

void TRoomEdiTForm::showRoom()
{
    // While the boxes are being filled, some still hold old content. If the row has 6 seats,
    // setting seAmount from 0 to 6 sends valueChanged, and an unguarded writeRoom would store the
    // not yet filled remark over the one in the row.
    m_showing = true;
    const TClientDataSet& r = m_logic.Room;
    edtID->setText(RoomSetupParts::Text(r, u"F_ID"));
    edtShowID->setText(RoomSetupParts::Text(r, u"F_SHOWID"));
    // A state outside the three captions gives index -1 and leaves the box blank.
    cbbState->setCurrentIndex(cbbState->findText(RoomSetupParts::Text(r, u"F_STATE")));
    seAmount->setValue(RoomSetupParts::Text(r, u"F_AMOUNT").toInt());
    cbbShop->setCurrentIndex(cbbShop->findData(RoomSetupParts::Text(r, u"F_SHOPID")));
    chkIsCharge->setChecked(RE::roomFlag(r, u"F_ISCHARGE"));
    chkIsLeast->setChecked(RE::roomFlag(r, u"F_ISLEAST"));
    edtLeast->setText(RoomSetupParts::Text(r, u"F_LEAST"));
    chkAudioMuting->setChecked(RE::roomFlag(r, u"F_ISAUDIOMUTING"));
    chkAutoTea->setChecked(RE::roomFlag(r, u"F_ISAUTOTEAREMIND"));
    chkCheckoutAll->setChecked(RE::roomFlag(r, u"F_ISCHECKOUTALL"));
    chkIsSeat->setChecked(RE::roomFlag(r, u"F_ISSEAT"));
    edtHomophony->setText(RoomSetupParts::Text(r, u"F_HOMOPHONY"));
    edtBangWei->setText(RoomSetupParts::Text(r, u"F_BangWeiRoomCode"));
    edtRemark->setText(RoomSetupParts::Text(r, u"F_REMARK"));
    cbbGoods->setCurrentIndex(cbbGoods->findData(RoomSetupParts::Text(r, u"F_GOODSID")));
    cbbCleanGoods->setCurrentIndex(
        cbbCleanGoods->findData(RoomSetupParts::Text(r, u"F_CLEANGOODSID")));
    // Shows type, floor and area. It has to run before m_showing is reset and after the logic has
    // opened the room, whose shop decides the lists.
    fillChoices();
    m_showing = false;
}

// Writes all widgets whichever one changed, so the handlers need not know their field. F_ID and
// F_SHOPID are not written here: the shop is set through SetShop, and the system number has no
// input.
void TRoomEdiTForm::writeRoom()
{
    if (m_showing)
        return;
    TClientDataSet& r = m_logic.Room;
    // The first change moves a browsing row into edit state; the later ones find it there and go
    // on writing. The edit stays open until it is saved or the window closes.
    if (r.State() != dsInsert && r.State() != dsEdit)
        r.Edit();
    // Only the room number is trimmed; the other texts are stored as typed.
    RE::setRoomValue(r, u"F_SHOWID", OleVariant(edtShowID->text().trimmed()));
    RE::setRoomValue(r, u"F_ROOMTYPEID", OleVariant(cbbRoomType->currentData().toString()));
    RE::setRoomValue(r, u"F_STATE", OleVariant(cbbState->currentText()));
    RE::setRoomValue(r, u"F_AMOUNT", OleVariant(seAmount->value()));
    // The list carries the floor number as text while the field takes a whole number: "12" is
    // stored as 12. No floor becomes null, since toInt on the empty text would give 0, which
    // setRoomValue keeps as a real value.
    const QString floor = cbbFloor->currentData().toString();
    RE::setRoomValue(r, u"F_FLOORAUTOID",
                     floor.isEmpty() ? OleVariant() : OleVariant(floor.toInt()));
    RE::setRoomValue(r, u"F_ROOMAREANAME", OleVariant(cbbArea->currentText()));
    RE::setRoomValue(r, u"F_GOODSID", OleVariant(cbbGoods->currentData().toString()));
    RE::setRoomValue(r, u"F_CLEANGOODSID", OleVariant(cbbCleanGoods->currentData().toString()));
    RE::setRoomValue(r, u"F_ISCHARGE", OleVariant(chkIsCharge->isChecked() ? 1 : 0));
    RE::setRoomValue(r, u"F_ISLEAST", OleVariant(chkIsLeast->isChecked() ? 1 : 0));
    // The amount arrives as a Currency and not as text, so the rule that empty text clears the
    // field does not apply to it.
    RE::setRoomValue(r, u"F_LEAST", OleVariant(Currency::fromString(edtLeast->text(), Currency())));
    RE::setRoomValue(r, u"F_ISAUDIOMUTING", OleVariant(chkAudioMuting->isChecked() ? 1 : 0));
    RE::setRoomValue(r, u"F_ISAUTOTEAREMIND", OleVariant(chkAutoTea->isChecked() ? 1 : 0));
    RE::setRoomValue(r, u"F_ISCHECKOUTALL", OleVariant(chkCheckoutAll->isChecked() ? 1 : 0));
    RE::setRoomValue(r, u"F_ISSEAT", OleVariant(chkIsSeat->isChecked() ? 1 : 0));
    RE::setRoomValue(r, u"F_HOMOPHONY", OleVariant(edtHomophony->text()));
    RE::setRoomValue(r, u"F_BangWeiRoomCode", OleVariant(edtBangWei->text()));
    RE::setRoomValue(r, u"F_REMARK", OleVariant(edtRemark->text()));
}

// Writes the widgets into the row before saving, which also covers boxes whose selection was last
// set by code and so sent no signal.
void TRoomEdiTForm::SaveClick()
{
    writeRoom();
    const TRoomEditLogic::TSaved r = m_logic.Save(m_canChangeID);
    if (!r.saved) {
        // focusNumber only picks the icon here, information instead of error; the cursor goes to
        // the room number in both cases, and the input stays as it is.
        MsgBox(r.message, r.focusNumber ? MB::ICONINFORMATION : MB::ICONERROR);
        edtShowID->setFocus();
        return;
    }
    FlashSavedTip(pnlSaved, QColor(255, 0, 0), 1000);
    // The row may now be the next new room, so all widgets are filled from the logic again before
    // the cursor returns to the room number.
    showRoom();
    edtShowID->setFocus();
}

void TRoomEdiTForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    // Deferred by a zero timer so that the focus is set after the show event has been handled.
    QTimer::singleShot(0, this, [this] { edtShowID->setFocus(); });
}

void TRoomEdiTForm::closeEvent(QCloseEvent* aEvent)
{
    // An unsaved edit is dropped with the window.
    m_logic.Room.Cancel();
    TBaseForm::closeEvent(aEvent);
}

TRoomSeatEditForm::TRoomSeatEditForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"RoomSeatEditForm"_s);
    setWindowTitle(u"设置房间座位"_s);
    lblRoom = new QLabel(this);
    auto* note = new QLabel(u"修改之后请更新Q7信息"_s, this);
    note->setStyleSheet(u"color: #ff0000"_s);
    // The grid shows the dataset of the logic directly, so after each change there the model has
    // to be refreshed for the list to follow.
    grdSeats = new TDataSetGrid(&m_logic.Seats, this);
    grdSeats->model()->setColumns({{u"F_SEATSHOWID"_s, u"座位"_s},
                                   {u"F_SEATID"_s, u"座位编号"_s},
                                   {u"F_ROOMID"_s, u"房间编号"_s},
                                   {u"F_SHOPID"_s, u"店号"_s},
                                   {u"F_REMARK"_s, u"备注"_s}});
    grdSeats->model()->setFooters({{u"F_SEATSHOWID"_s, TGridFooter::Count, u"数量:0"_s}});
    grdSeats->updateStrips();
    // Cells cannot be edited in place. Seats change only through the panel and ConfirmClick, so
    // each entry passes the checks of the logic.
    grdSeats->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSeats->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The inputs and their two buttons are children of this panel, so showing or hiding it
    // switches them all at once. It stays hidden until a seat is added or changed.
    pnlEdit = new QWidget(this);
    edtSeat = new QLineEdit(pnlEdit);
    edtSeatID = new QLineEdit(pnlEdit);
    edtRemark = new QLineEdit(pnlEdit);
    btnConfirm = new QPushButton(u"确认"_s, pnlEdit);
    btnCancel = new QPushButton(u"取消"_s, pnlEdit);
    auto* edit = new QHBoxLayout(pnlEdit);
    edit->addWidget(new QLabel(u"座位"_s, pnlEdit));
    edit->addWidget(edtSeat);
    edit->addWidget(new QLabel(u"座位编号"_s, pnlEdit));
    edit->addWidget(edtSeatID);
    edit->addWidget(new QLabel(u"备注"_s, pnlEdit));
    edit->addWidget(edtRemark, 1);
    edit->addWidget(btnConfirm);
    edit->addWidget(btnCancel);
    pnlEdit->hide();
    btnAdd = new QPushButton(u"新增座位"_s, this);
    btnEdit = new QPushButton(u"修改座位"_s, this);
    btnDelete = new QPushButton(u"删除座位"_s, this);
    for (QPushButton* b : {btnAdd, btnEdit, btnDelete, btnConfirm, btnCancel})
        b->setAutoDefault(false);
    pnlSaved = RoomSetupParts::SavedTip(this);
    auto* top = new QHBoxLayout;
    top->addWidget(lblRoom);
    top->addStretch(1);
    top->addWidget(note);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlSaved);
    buttons->addStretch(1);
    for (QPushButton* b : {btnAdd, btnEdit, btnDelete})
        buttons->addWidget(b);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(grdSeats, 1);
    root->addWidget(pnlEdit);
    root->addLayout(buttons);
    resize(760, 480);

    guardedConnect(btnAdd, &QPushButton::clicked, this, &TRoomSeatEditForm::AddClick);
    guardedConnect(btnEdit, &QPushButton::clicked, this, &TRoomSeatEditForm::EditClick);
    guardedConnect(btnDelete, &QPushButton::clicked, this, &TRoomSeatEditForm::DeleteClick);
    guardedConnect(btnConfirm, &QPushButton::clicked, this, &TRoomSeatEditForm::ConfirmClick);
    // The panel's texts reach the dataset only in ConfirmClick, so giving up needs no more than
    // hiding it. The remark can stay, as AddClick clears it and EditClick overwrites it.
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        edtSeat->clear();
        edtSeatID->clear();
        pnlEdit->hide();
    });
}

// Only remembers the room; the seats are read by LoadDataSource, which has to be called
// afterwards. A blank room number leaves the caption untouched.
void TRoomSeatEditForm::SetRoom(const QString& aRoomID, const QString& aRoomShowID)
{
    m_roomID = aRoomID;
    if (!aRoomShowID.trimmed().isEmpty())
        lblRoom->setText(u"房间: "_s + aRoomShowID);
}

void TRoomSeatEditForm::LoadDataSource()
{
    m_logic.Load(gShopID, m_roomID);
    grdSeats->model()->refresh();
    grdSeats->updateStrips();
}

void TRoomSeatEditForm::AddClick()
{
    // Tells ConfirmClick that the panel holds a new seat. It must be reset here because an earlier
    // EditClick may have left it true.
    m_editing = false;
    edtSeat->clear();
    edtSeatID->clear();
    edtRemark->clear();
    pnlEdit->show();
    edtSeat->setFocus();
}

void TRoomSeatEditForm::EditClick()
{
    TClientDataSet& s = m_logic.Seats;
    // Moves the dataset to the row selected in the grid, since the fields below are read from the
    // dataset's current row. Without a selected row the panel is not opened.
    if (!grdSeats->gotoCurrentRow())
        return;
    m_editing = true;
    edtSeat->setText(s.FieldByName(u"F_SEATSHOWID")->AsString());
    edtSeatID->setText(s.FieldByName(u"F_SEATID")->AsString());
    edtRemark->setText(RoomSetupParts::Text(s, u"F_REMARK"));
    pnlEdit->show();
    edtSeat->setFocus();
}

// Blank input only returns the cursor to the field concerned, with no message. Otherwise the logic
// does the work and returns a text: empty when the seat was accepted, else the reason.
void TRoomSeatEditForm::ConfirmClick()
{
    if (edtSeat->text().trimmed().isEmpty()) {
        edtSeat->setFocus();
        return;
    }
    if (edtSeatID->text().trimmed().isEmpty()) {
        edtSeatID->setFocus();
        return;
    }
    const QString refusal =
        m_logic.Confirm(m_editing, edtSeat->text(), edtSeatID->text(), edtRemark->text());
    // Done for every answer, before any message, so that the list behind the message box shows the
    // current rows.
    grdSeats->model()->refresh();
    grdSeats->updateStrips();
    // The text for "nothing changed" is the one reason that does not keep the panel open: it is
    // shown below and the panel then closes. Any other reason leaves the input there to be
    // corrected. The literal must match the text returned by the logic exactly.
    if (!refusal.isEmpty() && refusal != u"未修改数据"_s) {
        MsgBox(refusal, MB::ICONINFORMATION);
        return;
    }
    if (!refusal.isEmpty())
        MsgBox(refusal, MB::ICONINFORMATION);
    pnlEdit->hide();
}

void TRoomSeatEditForm::DeleteClick()
{
    // Tested before the question, so that the user is not asked to confirm a deletion when no seat
    // is selected.
    if (grdSeats->view()->currentIndex().row() < 0)
        return;
    // DEFBUTTON2 makes Cancel the default, so pressing Enter by habit deletes nothing.
    if (MsgBox(u"确认要删除数据吗？"_s, u"警告"_s,
               MB::OKCANCEL | MB::ICONWARNING | MB::DEFBUTTON2) != IDOK)
        return;
    // DeleteCurrent works on the dataset's current row, so the dataset is brought to the selected
    // seat right before it.
    if (!grdSeats->gotoCurrentRow())
        return;
    if (const QString refusal = m_logic.DeleteCurrent(); !refusal.isEmpty())
        MsgBox(refusal, MB::ICONERROR);
    else
        FlashSavedTip(pnlSaved, QColor(255, 0, 0), 1000);
    // Runs after a failure too, so the list shows what the dataset holds in either case.
    grdSeats->model()->refresh();
    grdSeats->updateStrips();
}
