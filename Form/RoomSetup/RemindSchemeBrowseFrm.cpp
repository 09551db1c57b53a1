/*
 * Edits the reminder schemes held in m_logic.Schemes through a panel beside a read-only grid.
 * Making a row current moves the data set to it, and showScheme copies its fields into the panel.
 * A user's change goes back through writeScheme, or through m_logic for the kind and the rooms,
 * and refreshGrid then redraws the list. m_showing keeps the two directions apart, so that filling
 * the panel is not taken for an edit. Edits stay in memory until SaveClick sends them, and a
 * successful save reloads the list.
 */
#include "RemindSchemeBrowseFrm.h"
#include "RoomSetupParts.h"
#include "RoomSetupRules.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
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

namespace remind_scheme_form {

// A missing column and a null value both read as empty text, so the panel can be filled without
// testing the fields first.
QString schemeText(const TClientDataSet& ds, QStringView aField)
{
    const TField* f = ds.FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Missing and null both read as 0, which is the tea kind for F_TYPE and not enabled for F_STATE.
int schemeInt(const TClientDataSet& ds, QStringView aField)
{
    const TField* f = ds.FindField(aField);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

} // namespace remind_scheme_form

namespace RS = remind_scheme_form;

TRemindSchemeBrowseForm::TRemindSchemeBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"RemindSchemeBrowseForm"_s);
    setWindowTitle(u"提醒方案设置"_s);
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    cxccbShop->setMinimumWidth(240);
    grdSchemes = new TDataSetGrid(&m_logic.Schemes, this);
    grdSchemes->setObjectName(u"grdSchemes"_s);
    cbbType = new QComboBox(this);
    cbbType->setObjectName(u"cbbType"_s);
    // The item positions double as F_TYPE values: SetKind stores the chosen index and showScheme
    // selects by the stored number. Tea has to stay at 0 and cleaning at 1, or stored schemes
    // would show under another kind.
    cbbType->addItems(RoomSetupRules::SchemeKinds());
    edtMsg = new QLineEdit(this);
    edtMsg->setObjectName(u"edtMsg"_s);
    edtMsg->setMaxLength(200);
    edtMsg->setPlaceholderText(u"[房间]房间需要加茶水"_s);
    edtMsg->setToolTip(u"[房间]房间需要加茶水"_s);
    seFirst = new QSpinBox(this);
    seFirst->setRange(0, 99999);
    seFirst->setToolTip(u"0值无效"_s);
    seInterval = new QSpinBox(this);
    seInterval->setObjectName(u"seInterval"_s);
    seInterval->setRange(0, 99999);
    seInterval->setToolTip(u"0值无效"_s);
    cxccbRoom = new TCheckComboBox(this);
    cxccbRoom->setObjectName(u"cxccbRoom"_s);
    chkState = new QCheckBox(u"是否启用"_s, this);
    edtRemark = new QLineEdit(this);
    edtRemark->setMaxLength(300);
    const auto button = [this](const QString& aCaption) {
        auto* b = new QPushButton(aCaption, this);
        // An auto-default button in a dialog is pressed by Enter, which here has to move the focus
        // from field to field.
        b->setAutoDefault(false);
        return b;
    };
    btnAdd = button(u"新增(&A)"_s);
    btnDelete = button(u"删除(&D)"_s);
    btnSave = button(u"保存(&S)"_s);
    btnRefresh = button(u"刷新(&F)"_s);
    btnClose = button(u"返回(&R)"_s);
    pnlSaved = RoomSetupParts::SavedTip(this);

    grdSchemes->model()->setColumns({{u"F_TYPE"_s, u"方案名称"_s},
                                     {u"F_MSGMASTERPLATE"_s, u"消息模板"_s},
                                     {u"F_FIRSTMINUTE"_s, u"首次间隔分钟"_s},
                                     {u"F_INTERVALMINUTE"_s, u"间隔分钟"_s},
                                     {u"F_SHOPID"_s, u"店号"_s},
                                     {u"F_ROOMID"_s, u"房间"_s},
                                     {u"F_STATE"_s, u"是否启用"_s},
                                     {u"F_REMARK"_s, u"备注"_s}});
    grdSchemes->model()->setFooters({{u"F_TYPE"_s, TGridFooter::Count, u"合计:0"_s}});
    grdSchemes->updateStrips();
    m_layouts.Add(*grdSchemes, u"GridIni/RemindSchemeBrowse.Ini"_s);
    // The cells cannot be typed into, so a change has to come through the panel and its handlers.
    grdSchemes->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSchemes->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSchemes->view()->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cxccbShop);
    top->addStretch(1);
    auto* panel = new QGroupBox(u"提醒方案"_s, this);
    auto* form = new QFormLayout(panel);
    form->addRow(u"方案名称"_s, cbbType);
    form->addRow(u"消息模板"_s, edtMsg);
    form->addRow(u"首次间隔分钟"_s, seFirst);
    form->addRow(u"间隔分钟"_s, seInterval);
    form->addRow(u"卫生打扫房间编号"_s, cxccbRoom);
    form->addRow(QString(), chkState);
    form->addRow(u"备注"_s, edtRemark);
    panel->setFixedWidth(380);
    auto* body = new QHBoxLayout;
    body->addWidget(grdSchemes, 1);
    body->addWidget(panel);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlSaved);
    buttons->addStretch(1);
    for (QPushButton* b : {btnAdd, btnDelete, btnSave, btnRefresh, btnClose})
        buttons->addWidget(b);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addLayout(body, 1);
    root->addLayout(buttons);
    SetEnterMovesFocus(true);
    resize(1200, 620);

    // The signals are connected after the controls are built, so setting ranges and items above
    // does not reach the handlers.
    guardedConnect(btnAdd, &QPushButton::clicked, this, &TRemindSchemeBrowseForm::AddClick);
    guardedConnect(btnDelete, &QPushButton::clicked, this, &TRemindSchemeBrowseForm::DeleteClick);
    guardedConnect(btnSave, &QPushButton::clicked, this, &TRemindSchemeBrowseForm::SaveClick);
    guardedConnect(btnRefresh, &QPushButton::clicked, this, &TRemindSchemeBrowseForm::LoadData);
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    // An open edit is ended first, while the data set still stands on the old row. Only then does
    // the cursor follow the grid, and the panel is filled last because it reads the row under the
    // cursor.
    connect(grdSchemes->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] {
                m_logic.Schemes.CheckBrowseMode();
                grdSchemes->gotoCurrentRow();
                showScheme();
            });
    // The activated signal comes only from a user's choice, so setCurrentIndex in showScheme does
    // not lead back here.
    connect(cbbType, &QComboBox::activated, this, [this](int aKind) {
        if (m_showing)
            return;
        m_logic.SetKind(aKind);
        // This has to come before the room choice is enabled below, because showScheme leaves it
        // enabled for kind 1 alone. For kind 2 it is switched off here and on again by the next
        // statement.
        showScheme();
        // Chosen here, a cleaning or a hurry scheme may take rooms.
        cxccbRoom->setEnabled(aKind != 0);
        refreshGrid();
        seInterval->setFocus();
    });
    connect(cxccbRoom, &TCheckComboBox::checkedChanged, this, [this] {
        if (m_showing)
            return;
        QList<int> positions;
        // The rooms are passed as positions, not ids: with the first and third items ticked,
        // positions becomes 0, 2.
        for (int i = 0; i < cxccbRoom->ItemCount(); ++i)
            if (cxccbRoom->Checked(i))
                positions << i;
        if (!m_logic.SetChosenRooms(positions))
            MsgBox(u"房间编号不能包含单引号"_s, MB::ICONINFORMATION);
        refreshGrid();
    });
    // Unlike textChanged, textEdited is not emitted by setText, so these two fire only for typing.
    for (QLineEdit* e : {edtMsg, edtRemark})
        connect(e, &QLineEdit::textEdited, this, [this] { writeScheme(); });
    // Spin boxes and the check box also signal when showScheme sets them, and writeScheme relies
    // on m_showing to ignore that.
    for (QSpinBox* e : {seFirst, seInterval})
        connect(e, &QSpinBox::valueChanged, this, [this] { writeScheme(); });
    connect(chkState, &QCheckBox::toggled, this, [this] { writeScheme(); });
}

void TRemindSchemeBrowseForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    // A window can be shown again after being hidden; the combos and the list are loaded the first
    // time only.
    if (m_shown)
        return;
    m_shown = true;
    runGuarded(u"TRemindSchemeBrowseForm.Show"_s, [this] {
        FillShopCheckCombo(cxccbShop);
        // The room list is filled before LoadData, since showScheme ticks the rooms by their
        // position in it. Signals are held back so that filling it does not count as choosing
        // rooms.
        const QSignalBlocker block(cxccbRoom);
        cxccbRoom->ClearItems();
        for (const auto& [shown, id] : m_logic.LoadRooms(gShopID))
            cxccbRoom->AddItem(shown, id);
        LoadData();
    });
    // A zero timer runs once control is back in the event loop, so the focus is set after the show
    // event has been handled.
    QTimer::singleShot(0, this, [this] { btnAdd->setFocus(); });
}

// Redraws the grid after the data changed and puts the selection back on the data set's current
// record.
void TRemindSchemeBrowseForm::refreshGrid()
{
    // RecNo counts from 1 and grid rows from 0, so record 3 is row 2; -1 stands for no row to
    // restore.
    const int row = m_logic.Schemes.IsEmpty() ? -1 : m_logic.Schemes.RecNo() - 1;
    grdSchemes->model()->refresh();
    grdSchemes->updateStrips();
    if (row >= 0 && row < grdSchemes->model()->rowCount()) {
        // Without the block, restoring the row could run the row handler and refill the panel
        // while the user is typing, which would move the text cursor to the end.
        const QSignalBlocker block(grdSchemes->view()->selectionModel());
        grdSchemes->view()->setCurrentIndex(grdSchemes->model()->index(row, 0));
    }
}

void TRemindSchemeBrowseForm::LoadData()
{
    // Load replaces the whole data set, so changes not yet saved are dropped here.
    m_logic.Load(RoomSetupParts::ChosenShops(cxccbShop));
    TClientDataSet& s = m_logic.Schemes;
    // The hooks change only the displayed text: the column shows the kind's name while F_TYPE
    // keeps its number. They are set after every load, on the fields of the set just read.
    if (TField* kind = s.FindField(u"F_TYPE"))
        kind->OnGetText = [](TField& f, QString& text, bool) {
            text = f.IsNull() ? QString() : RoomSetupRules::SchemeKindName(f.AsInteger());
        };
    // Only the value 1 gets a tick; 0 and null both show as blank.
    if (TField* state = s.FindField(u"F_STATE"))
        state->OnGetText = [](TField& f, QString& text, bool) {
            text = !f.IsNull() && f.AsInteger() == 1 ? u"√"_s : QString();
        };
    s.First();
    refreshGrid();
    if (grdSchemes->model()->rowCount() > 0)
        grdSchemes->view()->setCurrentIndex(grdSchemes->model()->index(0, 0));
    // refreshGrid may already have made the first row current with signals blocked, in which case
    // selecting it again emits nothing. The panel is therefore filled directly, which also clears
    // it when the list is empty.
    showScheme();
}

// Copies the current scheme into the panel, or empties and disables the panel when there is none.
// The flag has to be up before the first control is set: seFirst's signal would otherwise make
// writeScheme store the previous row's interval and state in this row.
void TRemindSchemeBrowseForm::showScheme()
{
    m_showing = true;
    TClientDataSet& s = m_logic.Schemes;
    // Active is tested first, since before the first load there is no open data set to ask.
    const bool any = s.Active() && !s.IsEmpty();
    for (QWidget* w :
         std::initializer_list<QWidget*>{cbbType, edtMsg, seFirst, seInterval, chkState, edtRemark})
        w->setEnabled(any);
    // An index of -1 leaves the combo with no choice, unlike 0, which would show tea.
    cbbType->setCurrentIndex(any ? RS::schemeInt(s, u"F_TYPE") : -1);
    edtMsg->setText(any ? RS::schemeText(s, u"F_MSGMASTERPLATE") : QString());
    seFirst->setValue(any ? RS::schemeInt(s, u"F_FIRSTMINUTE") : 0);
    seInterval->setValue(any ? RS::schemeInt(s, u"F_INTERVALMINUTE") : 0);
    chkState->setChecked(any && RS::schemeInt(s, u"F_STATE") == 1);
    edtRemark->setText(any ? RS::schemeText(s, u"F_REMARK") : QString());
    const QList<int> chosen = any ? m_logic.ChosenRooms() : QList<int>();
    {
        const QSignalBlocker block(cxccbRoom);
        // Every item is set, not just the chosen ones, so that ticks left by the previous scheme
        // go away.
        for (int i = 0; i < cxccbRoom->ItemCount(); ++i)
            cxccbRoom->SetChecked(i, chosen.contains(i));
    }
    // Only a cleaning scheme is limited to rooms from here.
    cxccbRoom->setEnabled(any && RS::schemeInt(s, u"F_TYPE") == 1);
    m_showing = false;
}

// Writes the five plain panel fields to the current row at once, whichever of them changed. F_TYPE
// and F_ROOMID are left to m_logic, which keeps them consistent with each other.
void TRemindSchemeBrowseForm::writeScheme()
{
    TClientDataSet& s = m_logic.Schemes;
    if (m_showing || !s.Active() || s.IsEmpty())
        return;
    if (s.State() != dsInsert && s.State() != dsEdit)
        s.Edit();
    s.FieldByName(u"F_MSGMASTERPLATE")->SetAsString(edtMsg->text());
    s.FieldByName(u"F_FIRSTMINUTE")->SetAsInteger(seFirst->value());
    s.FieldByName(u"F_INTERVALMINUTE")->SetAsInteger(seInterval->value());
    s.FieldByName(u"F_STATE")->SetAsInteger(chkState->isChecked() ? 1 : 0);
    s.FieldByName(u"F_REMARK")->SetAsString(edtRemark->text());
    // Posting on each change leaves no edit open, so the grid can be redrawn and the row left at
    // any time.
    s.Post();
    refreshGrid();
}

void TRemindSchemeBrowseForm::AddClick()
{
    m_logic.Add(gShopID);
    refreshGrid();
    const int last = grdSchemes->model()->rowCount() - 1;
    if (last >= 0)
        grdSchemes->view()->setCurrentIndex(grdSchemes->model()->index(last, 0));
    // The new row may have become current inside refreshGrid without a signal, so the panel is
    // filled explicitly.
    showScheme();
    cbbType->setFocus();
}

void TRemindSchemeBrowseForm::DeleteClick()
{
    m_logic.Delete();
    refreshGrid();
    // The deleted scheme's values are still in the panel; this replaces them with the row the data
    // set now stands on.
    showScheme();
}

void TRemindSchemeBrowseForm::SaveClick()
{
    QString message;
    switch (m_logic.Save(message)) {
    case TRemindSchemeLogic::Outcome::Nothing:
        return;
    // The list is not reloaded after a failure, so the edits stay on screen and can be saved
    // again.
    case TRemindSchemeLogic::Outcome::Failed:
        MsgBox(message, MB::ICONERROR);
        return;
    case TRemindSchemeLogic::Outcome::Saved:
        FlashSavedTip(pnlSaved, QColor(255, 0, 0), 1000);
        // Reading the schemes back shows them as stored, and also returns the selection to the
        // first row.
        LoadData();
        return;
    }
}
