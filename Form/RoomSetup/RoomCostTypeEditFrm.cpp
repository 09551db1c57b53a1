/*
 * Edits one room type together with its charge bands. Data runs in a loop: SetID opens the record
 * in m_logic, showType copies it into the input boxes, and each change by the user goes back
 * through writeType into m_logic.Type, while the grid works on m_logic.Bands itself. The m_showing
 * flag keeps the first copy from setting off the second. SaveClick writes the boxes once more,
 * lets the logic save, tells the list and reopens the logic for what is edited next.
 */
#include "RoomCostTypeEditFrm.h"
#include "RoomSetupParts.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The signals are connected last, after the ranges are set and the goods list is filled, so that
// none of this set-up runs a handler before a record has been opened.
TRoomCostTypeEditForm::TRoomCostTypeEditForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"RoomCostTypeEditForm"_s);
    setWindowTitle(u"房间类型编辑"_s);
    auto* header = new QLabel(u"房间计费配置"_s, this);
    QFont big = header->font();
    // pointSizeF is -1 for a font sized in pixels, so that case is scaled by its pixel size
    // instead. A 9 point font becomes 13.5 points, a 13 pixel font 19 pixels (39 / 2 in whole
    // numbers).
    if (big.pointSizeF() > 0)
        big.setPointSizeF(big.pointSizeF() * 1.5);
    else
        big.setPixelSize(big.pixelSize() * 3 / 2);
    big.setBold(true);
    header->setFont(big);
    edtID = new QLineEdit(this);
    edtID->setObjectName(u"edtID"_s);
    edtID->setMaxLength(10);
    edtName = new QLineEdit(this);
    edtName->setObjectName(u"edtName"_s);
    edtName->setMaxLength(20);
    seOrder = new QSpinBox(this);
    seOrder->setObjectName(u"seOrder"_s);
    seOrder->setRange(0, 99999);
    edtShop = new QLineEdit(this);
    edtShop->setObjectName(u"edtShop"_s);
    edtShop->setMaxLength(10);
    // The shop is shown for information only: writeType does not store this box.
    edtShop->setReadOnly(true);
    for (QWidget* w : std::initializer_list<QWidget*>{edtID, edtName, seOrder, edtShop})
        w->setFixedWidth(220);
    cbbGoods = new QComboBox(this);
    cbbGoods->setObjectName(u"cbbGoods"_s);
    cbbGoods->setMinimumWidth(260);
    grdBands = new TDataSetGrid(&m_logic.Bands, this);
    grdBands->model()->setColumns({{u"F_AUTOID"_s, u"序号"_s},
                                   {u"F_GOODSID"_s, u"消费项目"_s, {}, false, true},
                                   {u"F_STARTMINUTE"_s, u"开始时段(分)"_s, {}, false, true},
                                   {u"F_ENDMINUTE"_s, u"结束时段(分)"_s, {}, false, true},
                                   {u"F_REMARK"_s, u"备注"_s, {}, false, true}});
    grdBands->model()->setStandardStyle(true);
    grdBands->updateStrips();
    grdBands->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_layouts.Add(*grdBands, u"GridIni/RoomCostTypeEditForm.ini"_s);
    grdBands->setObjectName(u"grdBands"_s);
    lblGoodsName = new QLabel(this);
    btnAddBand = new QPushButton(u"增加时段"_s, this);
    btnDeleteBand = new QPushButton(u"删除时段"_s, this);
    bbtnSave = new QPushButton(u"保存(&S)"_s, this);
    bbtnSave->setObjectName(u"bbtnSave"_s);
    bbtnClose = new QPushButton(u"返回(&R)"_s, this);
    bbtnClose->setObjectName(u"bbtnClose"_s);
    // Enter is wanted for moving from field to field, so no button may take it as the default
    // button of the dialog.
    for (QPushButton* b : {btnAddBand, btnDeleteBand, bbtnSave, bbtnClose})
        b->setAutoDefault(false);
    pnlSaved = RoomSetupParts::SavedTip(this);

    auto* form = new QFormLayout;
    form->addRow(u"编号"_s, edtID);
    form->addRow(u"名称"_s, edtName);
    form->addRow(u"顺序"_s, seOrder);
    form->addRow(u"店号"_s, edtShop);
    auto* goods = new QHBoxLayout;
    goods->addWidget(new QLabel(u"消费项目"_s, this));
    goods->addWidget(cbbGoods);
    goods->addWidget(lblGoodsName, 1);
    goods->addWidget(btnAddBand);
    goods->addWidget(btnDeleteBand);
    auto* note = new QLabel(
        u"房间的收费标准可以根据配置的消费项目决定。可以根据时段来配置不同的收费，\r\n"
        u"系统自动根据当前时段自动计算房费，多个时段不能重复！如果不配置系统将不计算房费"_s,
        this);
    note->setWordWrap(true);
    note->setStyleSheet(u"color: #800000"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlSaved);
    buttons->addStretch(1);
    buttons->addWidget(bbtnSave);
    buttons->addWidget(bbtnClose);
    auto* root = new QVBoxLayout(this);
    root->addWidget(header);
    auto* formRow = new QHBoxLayout;
    formRow->addLayout(form);
    formRow->addStretch(1);
    root->addLayout(formRow);
    root->addLayout(goods);
    root->addWidget(grdBands, 1);
    root->addWidget(note);
    root->addLayout(buttons);
    SetEnterMovesFocus(true);
    resize(900, 620);

    RoomSetupParts::FillSaleGoods(cbbGoods, false);

    // The text is captured by copy because the reference is gone when the timer fires. With the
    // form as the timer's context the call is dropped if the form is destroyed first.
    m_logic.Refused = [this](const QString& aText) {
        // The row's edit is dropped once the grid has finished writing it.
        QTimer::singleShot(0, this, [this, aText] {
            MsgBox(aText, MB::ICONINFORMATION);
            m_logic.Bands.Cancel();
            refreshBands();
        });
    };
    connect(edtID, &QLineEdit::editingFinished, this, [this] {
        // Leaving the number by way of the close button skips the check. Otherwise a blank number
        // would pull the focus back to edtID while the user wants to leave.
        if (bbtnClose->hasFocus())
            return;
        runGuarded(u"TRoomCostTypeEditForm.NumberLeft"_s, [this] { NumberLeft(); });
    });
    // textEdited comes only from typing, so the setText calls in showType do not arrive here.
    for (QLineEdit* e : {edtName})
        connect(e, &QLineEdit::textEdited, this, [this] { writeType(); });
    // valueChanged is also sent when code calls setValue, which is why writeType has to test
    // m_showing.
    connect(seOrder, &QSpinBox::valueChanged, this, [this] { writeType(); });
    // A choice made by the user goes into the current band. showBand moves the same box from code,
    // but activated is not sent for that.
    connect(cbbGoods, &QComboBox::activated, this, [this] {
        if (!m_logic.BandsEnabled() || m_logic.Bands.RecordCount() == 0)
            return;
        // A row already in insert or edit state is written as it stands; Edit is needed only when
        // the dataset is merely browsing.
        if (m_logic.Bands.State() != dsInsert && m_logic.Bands.State() != dsEdit)
            m_logic.Bands.Edit();
        m_logic.Bands.FieldByName(u"F_GOODSID")->SetAsString(cbbGoods->currentData().toString());
        m_logic.Bands.Post();
        refreshBands();
    });
    connect(btnAddBand, &QPushButton::clicked, this, [this] {
        if (!m_logic.BandsEnabled())
            return;
        m_logic.AppendBand();
        refreshBands();
        // The goods box is the natural next stop, since its handler writes the chosen item into
        // the current band.
        cbbGoods->setFocus();
    });
    connect(btnDeleteBand, &QPushButton::clicked, this, [this] {
        if (m_logic.Bands.RecordCount() == 0)
            return;
        m_logic.Bands.Delete();
        refreshBands();
    });
    connect(grdBands->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] {
                // The order matters: the edit of the row being left is finished while the dataset
                // still stands on it, then the dataset follows the grid, and only then can
                // showBand read the item of the new row.
                m_logic.Bands.CheckBrowseMode();
                grdBands->gotoCurrentRow();
                showBand();
            });
    guardedConnect(bbtnSave, &QPushButton::clicked, this, &TRoomCostTypeEditForm::SaveClick);
    connect(bbtnClose, &QPushButton::clicked, this, [this] { close(); });
}

// aTypes is kept as a plain pointer, not owned, and is used again by Reopen after each save. The
// caller must keep the dataset alive as long as the form can save.
void TRoomCostTypeEditForm::SetID(const QString& aID, TClientDataSet* aTypes)
{
    m_types = aTypes;
    m_logic.Open(aID, gShopID, aTypes);
    showType();
}

void TRoomCostTypeEditForm::showType()
{
    // Setting seOrder below sends valueChanged. Without the flag, merely showing a type would put
    // its row into edit state and write to it.
    m_showing = true;
    TClientDataSet& t = m_logic.Type;
    edtID->setText(RoomSetupParts::Text(t, u"F_ID"));
    // A number can be typed only while the type is new; an existing type keeps the number it is
    // stored under.
    edtID->setReadOnly(!m_logic.IsNew());
    edtName->setText(RoomSetupParts::Text(t, u"F_NAME"));
    // An empty or non-numeric order gives 0, and the spin box holds the value within 0 to 99999.
    seOrder->setValue(RoomSetupParts::Text(t, u"F_ORDERINDEX").toInt());
    edtShop->setText(RoomSetupParts::Text(t, u"F_SHOPID"));
    m_showing = false;
    refreshBands();
}

// Called after whatever may change the bands or the answer of BandsEnabled, so that the grid, the
// goods box and both band buttons are switched together and the item shown is that of the current
// band.
void TRoomCostTypeEditForm::refreshBands()
{
    grdBands->model()->refresh();
    grdBands->setEnabled(m_logic.BandsEnabled());
    for (QWidget* w : {static_cast<QWidget*>(cbbGoods), static_cast<QWidget*>(btnAddBand),
                       static_cast<QWidget*>(btnDeleteBand)})
        w->setEnabled(m_logic.BandsEnabled());
    showBand();
}

void TRoomCostTypeEditForm::showBand()
{
    // With no band there is no current row to read, so the label and the box are both emptied.
    const QString goods = m_logic.Bands.RecordCount() > 0
                              ? RoomSetupParts::Text(m_logic.Bands, u"F_GOODSID")
                              : QString();
    lblGoodsName->setText(goods.isEmpty() ? QString() : GetGoodsNameByID(goods));
    const QSignalBlocker block(cbbGoods);
    // An item missing from the list gives index -1 and a blank box. The label does not depend on
    // the list, as it looks the name up by itself.
    cbbGoods->setCurrentIndex(cbbGoods->findData(goods));
}

// Copies name and order into the type row. The number is left out on purpose: it goes through
// ConfirmNumber, which decides whether it is new or already known.
void TRoomCostTypeEditForm::writeType()
{
    if (m_showing)
        return;
    TClientDataSet& t = m_logic.Type;
    if (t.State() != dsInsert && t.State() != dsEdit)
        t.Edit();
    t.FieldByName(u"F_NAME")->SetAsString(edtName->text().trimmed());
    t.FieldByName(u"F_ORDERINDEX")->SetAsInteger(seOrder->value());
}

// Runs when the number field is left. A blank number keeps the user in the field, a known one
// switches the form to that type, and a new one carries on with the entry.
void TRoomCostTypeEditForm::NumberLeft()
{
    switch (m_logic.ConfirmNumber(edtID->text())) {
    case TRoomCostTypeLogic::Number::Blank:
        edtID->setFocus();
        return;
    case TRoomCostTypeLogic::Number::Known:
        showType();
        // The number field greys: the editor now edits the type it names.
        edtID->setStyleSheet(u"background: #c0c0c0"_s);
        edtName->setFocus();
        return;
    case TRoomCostTypeLogic::Number::New:
        // The name and order already in the boxes are written to the row of the new number, and
        // the bands are refreshed because BandsEnabled may now answer differently.
        writeType();
        refreshBands();
        return;
    }
}

// Takes the boxes into the row first, so that Save sees what is on the screen, and then acts on
// the outcome.
void TRoomCostTypeEditForm::SaveClick()
{
    writeType();
    const TRoomCostTypeLogic::TSaved r = m_logic.Save();
    switch (r.outcome) {
    case TRoomCostTypeLogic::Outcome::Nothing:
        return;
    case TRoomCostTypeLogic::Outcome::Refused:
    case TRoomCostTypeLogic::Outcome::Failed:
        // A refusal is shown as information, a failed save as an error; both leave the input in
        // place to be corrected.
        MsgBox(r.message, r.outcome == TRoomCostTypeLogic::Outcome::Failed ? MB::ICONERROR
                                                                           : MB::ICONINFORMATION);
        // When both flags are set the number comes first.
        if (r.focusNumber)
            edtID->setFocus();
        else if (r.focusName)
            edtName->setFocus();
        refreshBands();
        return;
    case TRoomCostTypeLogic::Outcome::Saved:
        // The callback is optional. It runs before Reopen, so a list that reads its types again is
        // up to date when Reopen takes the next order index from m_types.
        if (Saved)
            Saved();
        FlashSavedTip(pnlSaved, QColor(255, 0, 0), 1000);
        m_logic.Reopen(m_types);
        // Takes back the grey that NumberLeft put on the number of a known type.
        edtID->setStyleSheet(QString());
        showType();
        (m_logic.IsNew() ? edtID : edtName)->setFocus();
        return;
    }
}

void TRoomCostTypeEditForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    // The zero timer sets the focus once the show event has been handled. A new type starts at its
    // number, an existing one at its name, since its number is read-only.
    QTimer::singleShot(0, this, [this] { (m_logic.IsNew() ? edtID : edtName)->setFocus(); });
}
