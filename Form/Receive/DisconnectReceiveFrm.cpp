/*
 * Splits a bill: source bills are looked up by hand tag, room, bill number or group number, the
 * cashier fills in a new bill, and m_logic carries out the split. The two grids are bound to the
 * logic's tables, but the boxes of the new bill are plain widgets: loadBoxes copies the record
 * into them, and storeBoxes writes four of them back just before the check. The two head counts go
 * to the logic at each change instead. A confirmed split runs in the order store, check, split,
 * report, and then closes the dialog or prepares the next new bill.
 */
#include "DisconnectReceiveFrm.h"
#include "ReceiveVoucher.h"

#include "GuardedConnect.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kDrfSection = u"DisconnectReceiveForm"_s;

// Also reads a table that is not open as empty text, so boxes can be filled whether or not the
// record exists.
QString drfText(const TClientDataSet& ds, const QString& aField)
{
    const TField* f = ds.Active() ? ds.FindField(aField) : nullptr;
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Each entry shows F_SHOWID and carries F_ID as its data, which is what gets stored. The blank
// first entry stands for no choice and is there even when the table is not open. A clone does the
// walking, so the cursor of aRows stays where it was.
void drfFillCombo(QComboBox* aBox, TClientDataSet& aRows)
{
    aBox->clear();
    aBox->addItem(QString(), QString());
    if (!aRows.Active())
        return;
    TClientDataSet walk;
    walk.CloneCursor(&aRows, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        aBox->addItem(drfText(walk, u"F_SHOWID"_s), drfText(walk, u"F_ID"_s));
}

// An id that the list lacks is added as its own entry, so that loading and storing a record does
// not lose it: "R07" missing from the list is appended, selected and later read back as "R07". An
// empty id selects the blank entry at index 0.
void drfSelect(QComboBox* aBox, const QString& aID)
{
    int i = aBox->findData(aID);
    if (i < 0 && !aID.isEmpty()) {
        aBox->addItem(aID, aID);
        i = aBox->count() - 1;
    }
    aBox->setCurrentIndex(qMax(0, i));
}

} // namespace

// The order at the end matters: LoadBaseData comes before fillChoices, which reads its tables, and
// PrepareNewReceive before loadBoxes, which shows the new record. The change handlers of the spin
// boxes are connected after that first load.
TDisconnectReceiveForm::TDisconnectReceiveForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"DisconnectReceiveForm"_s);
    setWindowTitle(u"拆单"_s);

    auto* lookupBox = new QGroupBox(this);
    rbHandBrand = new QRadioButton(u"手牌&1"_s, lookupBox);
    rbHandBrand->setObjectName(u"rbHandBrand"_s);
    rbHandBrand->setChecked(true);
    rbRoom = new QRadioButton(u"房间&2"_s, lookupBox);
    rbRoom->setObjectName(u"rbRoom"_s);
    rbReceiveID = new QRadioButton(u"接待单&3"_s, lookupBox);
    rbReceiveID->setObjectName(u"rbReceiveID"_s);
    rbJoinID = new QRadioButton(u"团体号&4"_s, lookupBox);
    rbJoinID->setObjectName(u"rbJoinID"_s);
    edtValue = new QLineEdit(lookupBox);
    edtValue->setObjectName(u"edtValue"_s);
    cxgrdReceive = new TDataSetGrid(&m_logic.cdsReceive, lookupBox);
    cxgrdReceive->setObjectName(u"cxgrdReceive"_s);
    auto* lookupLayout = new QVBoxLayout(lookupBox);
    auto* radios = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{rbHandBrand, rbRoom, rbReceiveID, rbJoinID})
        radios->addWidget(w);
    radios->addWidget(edtValue, 1);
    lookupLayout->addLayout(radios);
    lookupLayout->addWidget(cxgrdReceive);

    auto* newBox = new QGroupBox(u"新单信息"_s, this);
    newBox->setObjectName(u"gbNewReceive"_s);
    auto* grid = new QGridLayout(newBox);
    auto line = [newBox](const QString& name) {
        auto* e = new QLineEdit(newBox);
        e->setObjectName(name);
        return e;
    };
    auto spin = [newBox](const QString& name) {
        auto* s = new QSpinBox(newBox);
        s->setObjectName(name);
        s->setRange(0, 9999);
        return s;
    };
    dbeID = line(u"dbeID"_s);
    dbeID->setEnabled(false);
    dbeHandBrand = new QComboBox(newBox);
    dbeHandBrand->setObjectName(u"dbeHandBrand"_s);
    dbeRoomID = new QComboBox(newBox);
    dbeRoomID->setObjectName(u"dbeRoomID"_s);
    dbeJoinID = line(u"dbeJoinID"_s);
    dbeAmount = spin(u"dbeAmount"_s);
    dbeMaleAmount = spin(u"dbeMaleAmount"_s);
    dbeFemaleAmount = line(u"dbeFemaleAmount"_s);
    dbeFemaleAmount->setReadOnly(true);
    dbeFemaleAmount->setFocusPolicy(Qt::ClickFocus);
    dbeFemaleAmount->setToolTip(u"女宾数=人数-男宾数,自动产生不能输入"_s);
    dbeRemark = line(u"dbeRemark"_s);
    // Runs parallel to boxes below: entry i of both lists makes one row, and m_stops keeps the
    // same order. An entry added to one list has to be added to the other at the same position.
    const QList<std::pair<QString, QString>> stops = {
        {u"cbHandBrand"_s, u"手牌"_s}, {u"cbRoomID"_s, u"房号"_s},
        {u"cbJoinID"_s, u"团体"_s},    {u"cbAmount"_s, u"人数"_s},
        {u"cbMaleAmount"_s, u"男宾数"_s}, {u"cbRemark"_s, u"备注"_s}};
    const QList<QWidget*> boxes = {dbeHandBrand, dbeRoomID,     dbeJoinID,
                                   dbeAmount,    dbeMaleAmount, dbeRemark};
    int row = 0;
    grid->addWidget(new QLabel(u"单号"_s, newBox), row, 0);
    grid->addWidget(dbeID, row++, 1);
    for (int i = 0; i < stops.size(); ++i) {
        auto* c = new QCheckBox(stops[i].second, newBox);
        c->setObjectName(stops[i].first);
        // Only the first two entries, hand tag and room, start ticked.
        c->setChecked(i < 2);
        m_stops << c;
        grid->addWidget(c, row, 0);
        grid->addWidget(boxes[i], row++, 1);
        // The female count gets a row of its own right after the male count. With the bill number
        // in row 0, the first five boxes take rows 1 to 5, this one row 6 and the remark row 7.
        if (i == 4) {
            grid->addWidget(new QLabel(u"女宾数"_s, newBox), row, 0);
            grid->addWidget(dbeFemaleAmount, row++, 1);
        }
    }
    // Which boxes Enter and Tab stop at is decided once, when the dialog is made.
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setFocusPolicy(m_stops[i]->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);

    cxgrdMain = new TDataSetGrid(&m_logic.cdsConsumeTemp, this);
    cxgrdMain->setObjectName(u"cxgrdMain"_s);
    SetMoveLinesColumns(*cxgrdMain);
    cxgrdMain->updateStrips();
    for (const QString& f : {u"F_STARTDATETIME"_s, u"F_ENDDATETIME"_s})
        m_logic.cdsConsumeTemp.FieldByName(f)->SetDisplayFormat(u"hh:mm"_s);
    // Grey for F_ISPRIOR 1 is tested first and so wins over green, which marks the lines of the
    // bill selected in the upper grid. Returning nullopt leaves the cell without a colour of its
    // own.
    cxgrdMain->model()->setCellColor(
        [this](TClientDataSet& aRow, int, int aRole) -> std::optional<QColor> {
            if (aRole != Qt::BackgroundRole)
                return std::nullopt;
            if (drfText(aRow, u"F_ISPRIOR"_s) == u"1"_s)
                return QColor(0x80, 0x80, 0x80);
            const QList<int> rows = cxgrdReceive->selectedRows();
            if (!rows.isEmpty() && !aRow.IsEmpty()) {
                const int col = cxgrdReceive->model()->columnOf(u"F_ID"_s);
                if (col >= 0 &&
                    cxgrdReceive->model()->cellText(rows.first(), col) ==
                        drfText(aRow, u"F_RECEIVEID"_s))
                    return QColor(0xC0, 0xDC, 0xC0);
            }
            return std::nullopt;
        });

    bbtnDisconnect = new QPushButton(u"拆单(S)"_s, this);
    bbtnDisconnect->setObjectName(u"bbtnDisconnect"_s);
    bbtnDisconnect->setAutoDefault(false);
    bbtnExit = new QPushButton(u"返回(&R)"_s, this);
    bbtnExit->setObjectName(u"bbtnExit"_s);
    bbtnExit->setAutoDefault(false);
    chkAutoPrintReport = new QCheckBox(u"打印"_s, this);
    chkAutoPrintReport->setObjectName(u"chkAutoPrintReport"_s);
    edtPages = new QLineEdit(u"1"_s, this);
    edtPages->setObjectName(u"edtPages"_s);
    bbtnprintReport = new QPushButton(u"打印(&P)"_s, this);
    bbtnprintReport->setObjectName(u"bbtnprintReport"_s);
    cbGoOn = new QCheckBox(u"连续拆单"_s, this);
    cbGoOn->setObjectName(u"cbGoOn"_s);
    for (QWidget* w : std::initializer_list<QWidget*>{chkAutoPrintReport, edtPages,
                                                      bbtnprintReport, cbGoOn})
        w->hide();
    // The box is hidden, so its state comes from the station's ini file; the destructor writes it
    // back.
    cbGoOn->setChecked(TIniFile(iniFile()).ReadBool(kDrfSection, u"cbGoOn"_s, false));

    auto* top = new QHBoxLayout;
    top->addWidget(lookupBox, 3);
    top->addWidget(newBox, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtnDisconnect);
    buttons->addWidget(bbtnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(cxgrdMain, 1);
    layout->addLayout(buttons);
    resize(900, 600);

    m_logic.LoadBaseData();
    cxgrdReceive->model()->setColumns({{u"F_ID"_s, u"接待单号"_s},
                                       {u"F_DATETIME"_s, u"接待时间"_s},
                                       {u"F_HANDBRANDID"_s, u"手牌"_s},
                                       {u"F_ROOMID"_s, u"房间"_s},
                                       {u"F_JOINID"_s, u"团体号"_s}});
    cxgrdReceive->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menu = new QMenu(this);
    QAction* pmmiDelete = menu->addAction(u"删除"_s);
    pmmiDelete->setObjectName(u"pmmiDelete"_s);
    connect(cxgrdReceive->view(), &QWidget::customContextMenuRequested, this,
            [menu, this](const QPoint& p) { menu->popup(cxgrdReceive->view()->mapToGlobal(p)); });
    guardedConnect(pmmiDelete, &QAction::triggered, this, &TDisconnectReceiveForm::pmmiDeleteClick);
    fillChoices();
    m_logic.PrepareNewReceive();
    loadBoxes();

    // loadBoxes sets this spin box too, which emits valueChanged again; m_loading stops that echo
    // from being written to the record. After a real change the reload shows the record as
    // SetAmount left it and works out the female count anew.
    connect(dbeAmount, &QSpinBox::valueChanged, this, [this](int v) {
        if (m_loading)
            return;
        runGuarded(u"TDisconnectReceiveForm.dbeAmountChange"_s, [&] {
            m_logic.SetAmount(v);
            loadBoxes();
        });
    });
    connect(dbeMaleAmount, &QSpinBox::valueChanged, this, [this](int v) {
        if (m_loading)
            return;
        runGuarded(u"TDisconnectReceiveForm.dbeMaleAmountChange"_s, [&] {
            m_logic.SetMaleAmount(v);
            loadBoxes();
        });
    });
    guardedConnect(bbtnDisconnect, &QPushButton::clicked, this,
                   &TDisconnectReceiveForm::bbtnDisconnectClick);
    guardedConnect(bbtnprintReport, &QPushButton::clicked, this,
                   [this] { PrintDisconnectReceive(true); });
    connect(bbtnExit, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // The colours of the lower grid depend on the selection in the upper one, and changing that
    // selection does not touch the lower grid's model, so the repaint is requested here. With the
    // viewport as context object, the connection ends when the viewport is destroyed.
    connect(cxgrdReceive->view()->selectionModel(), &QItemSelectionModel::currentRowChanged,
            cxgrdMain->view()->viewport(), [this] { cxgrdMain->view()->viewport()->update(); });
    // eventFilter sees key presses only from the widgets in this list; one left out keeps its own
    // handling of Enter.
    for (QWidget* w : std::initializer_list<QWidget*>{edtValue, cxgrdReceive->view(), dbeJoinID,
                                                      dbeRemark, dbeAmount, dbeMaleAmount})
        w->installEventFilter(this);
}

// The check box can still be read here, because Qt deletes child widgets in the base class
// destructor, after this body has run.
TDisconnectReceiveForm::~TDisconnectReceiveForm()
{
    saveAtClose(u"GridIni/DisconnectReceiveForm.Ini"_s, [this] {
        TIniFile(iniFile()).WriteBool(kDrfSection, u"cbGoOn"_s, cbGoOn->isChecked());
    });
}

QString TDisconnectReceiveForm::iniFile() const
{
    return stationFolder() + u"/GridIni/DisconnectReceiveForm.Ini"_s;
}

void TDisconnectReceiveForm::fillChoices()
{
    drfFillCombo(dbeHandBrand, m_logic.cdsHandBrand);
    drfFillCombo(dbeRoomID, m_logic.cdsRoom);
}

// Copies the new bill's record into the boxes, with m_loading raised so that the spin box handlers
// ignore the values being set. The female count is not read from the record but derived: 5 guests
// with 2 men show 3. A missing count reads as 0.
void TDisconnectReceiveForm::loadBoxes()
{
    m_loading = true;
    const TClientDataSet& r = m_logic.cdsNewReceive;
    dbeID->setText(drfText(r, u"F_ID"_s));
    drfSelect(dbeHandBrand, drfText(r, u"F_HANDBRANDID"_s));
    drfSelect(dbeRoomID, drfText(r, u"F_ROOMID"_s));
    dbeJoinID->setText(drfText(r, u"F_JOINID"_s));
    const int amount = drfText(r, u"F_AMOUNT"_s).toInt();
    const int male = drfText(r, u"F_MALEAMOUNT"_s).toInt();
    dbeAmount->setValue(amount);
    dbeMaleAmount->setValue(male);
    dbeFemaleAmount->setText(QString::number(amount - male));
    dbeRemark->setText(drfText(r, u"F_REMARK"_s));
    m_loading = false;
}

// Writes back the hand tag, room, group number and remark. The head counts are left out because
// their change handlers have already passed them to the logic.
void TDisconnectReceiveForm::storeBoxes()
{
    TClientDataSet& r = m_logic.cdsNewReceive;
    // Equal text leaves the field alone, so a null field with an empty box stays null. A box that
    // was emptied clears the field to null instead of storing an empty string.
    auto set = [&r](const QString& f, const QString& v) {
        TField* field = r.FindField(f);
        if (!field || drfText(r, f) == v)
            return;
        if (v.isEmpty())
            field->Clear();
        else
            field->SetAsString(v);
    };
    r.Edit();
    set(u"F_HANDBRANDID"_s, dbeHandBrand->currentData().toString());
    set(u"F_ROOMID"_s, dbeRoomID->currentData().toString());
    set(u"F_JOINID"_s, dbeJoinID->text().trimmed());
    set(u"F_REMARK"_s, dbeRemark->text());
    r.Post();
}

// Hand tag is the fallback as well as the button checked at the start, so there is always an
// answer.
TDisconnectLookup TDisconnectReceiveForm::lookup() const
{
    if (rbRoom->isChecked())
        return TDisconnectLookup::Room;
    if (rbReceiveID->isChecked())
        return TDisconnectLookup::ReceiveID;
    if (rbJoinID->isChecked())
        return TDisconnectLookup::JoinID;
    return TDisconnectLookup::HandBrand;
}

// The counterpart of SetLookupKind. For the two to agree, TDisconnectLookup must number its values
// from 0 in the order of the radios array there: hand tag 1, room 2, bill number 3, group number
// 4.
int TDisconnectReceiveForm::LookupKind() const
{
    return int(lookup()) + 1;
}

void TDisconnectReceiveForm::SetLookupKind(int aKind)
{
    QRadioButton* radios[] = {rbHandBrand, rbRoom, rbReceiveID, rbJoinID};
    // Kinds outside the range are pulled to the nearest end: 0 selects hand tag, 9 selects group
    // number.
    radios[qBound(1, aKind, 4) - 1]->setChecked(true);
}

// Does nothing while the dialog is hidden. Null is allowed, and bbtnDisconnectClick passes it for
// a refusal that belongs to no box.
void TDisconnectReceiveForm::focusIfShown(QWidget* aWidget)
{
    if (isVisible() && aWidget)
        aWidget->setFocus();
}

void TDisconnectReceiveForm::refreshGrids()
{
    cxgrdReceive->model()->refresh();
    cxgrdMain->model()->refresh();
    cxgrdMain->updateStrips();
}

// The lookup runs first, so the new bill is prepared with the source bills already listed. A blank
// value skips the lookup but still prepares the new bill, which the continuous mode of
// bbtnDisconnectClick relies on. The box is emptied by a successful lookup, while
// FHandBrandAndRoomId keeps the value.
void TDisconnectReceiveForm::SetHandBrandAndRoomId(const QString& aValue)
{
    edtValue->setText(aValue);
    FHandBrandAndRoomId = aValue;
    if (!aValue.trimmed().isEmpty())
        edtValueKeyPress();
    m_logic.PrepareNewReceive();
    loadBoxes();
}

// An empty argument leaves its field as it is, so a caller can set the room or the hand tag alone.
// The boxes are reloaded at once, because storeBoxes would otherwise write their old choice over
// the new target.
void TDisconnectReceiveForm::SetNewReceiveTarget(const QString& aRoomID,
                                                 const QString& aHandBrandID)
{
    TClientDataSet& r = m_logic.cdsNewReceive;
    r.Edit();
    if (!aRoomID.isEmpty())
        r.FieldByName(u"F_ROOMID"_s)->SetAsString(aRoomID);
    if (!aHandBrandID.isEmpty())
        r.FieldByName(u"F_HANDBRANDID"_s)->SetAsString(aHandBrandID);
    r.Post();
    loadBoxes();
}

// Looks up the typed value by the kind the radio buttons select. A refused value stays in the box
// to be corrected; an accepted one is cleared to make room for the next lookup.
void TDisconnectReceiveForm::edtValueKeyPress()
{
    const QString value = edtValue->text().trimmed();
    if (value.isEmpty())
        return;
    const QString refusal = m_logic.AddSourceBills(lookup(), value);
    refreshGrids();
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MB::ICONINFORMATION);
        focusIfShown(edtValue);
        return;
    }
    edtValue->clear();
    focusIfShown(edtValue);
}

void TDisconnectReceiveForm::pmmiDeleteClick()
{
    const QList<int> rows = cxgrdReceive->selectedRows();
    const int col = cxgrdReceive->model()->columnOf(u"F_ID"_s);
    if (rows.isEmpty() || col < 0)
        return;
    const QString bill = cxgrdReceive->model()->cellText(rows.first(), col);
    // The selection in the grid is not the cursor of the table, and RemoveCurrentReceive works on
    // the current record. The bill is therefore located by its number first, and if it is not
    // found nothing is removed.
    if (!m_logic.cdsReceive.Locate(u"F_ID"_s, OleVariant(bill)))
        return;
    m_logic.RemoveCurrentReceive();
    refreshGrids();
}

// A refused check, NothingChosen and SaveFailed leave the dialog open for another try, whereas
// NothingChanged closes it as Rejected. After Done the dialog closes as Accepted unless continuous
// splitting is on.
void TDisconnectReceiveForm::bbtnDisconnectClick()
{
    // "No" is the default button, so a stray Enter does not start a split.
    if (MsgBox(u"确定要拆单操作吗？"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    storeBoxes();
    // The bill the card check reads is the one selected in the list.
    const QList<int> rows = cxgrdReceive->selectedRows();
    const int col = cxgrdReceive->model()->columnOf(u"F_ID"_s);
    if (!rows.isEmpty() && col >= 0)
        m_logic.cdsReceive.Locate(u"F_ID"_s,
                                  OleVariant(cxgrdReceive->model()->cellText(rows.first(), col)));
    const TDisconnectRefusal refusal = m_logic.CheckDisconnect();
    if (refusal.refused()) {
        MsgBox(refusal.message, MB::ICONINFORMATION);
        // Shows the record as it stands after the check, before the focus goes to the box at
        // fault.
        loadBoxes();
        focusIfShown(refusal.focus == TDisconnectRefusal::Value       ? static_cast<QWidget*>(edtValue)
                     : refusal.focus == TDisconnectRefusal::HandBrand ? dbeHandBrand
                                                                      : nullptr);
        return;
    }
    const TDisconnectResult result = m_logic.DoDisconnectReceive();
    // Done ahead of the switch, so that the grids and boxes already match the tables when any of
    // the messages appears.
    refreshGrids();
    loadBoxes();
    switch (result.outcome) {
    case TDisconnectResult::NothingChosen:
        MsgBox(result.message, MB::ICONINFORMATION);
        return;
    case TDisconnectResult::NothingChanged:
        MsgBox(result.message, MB::ICONINFORMATION);
        done(QDialog::Rejected);
        return;
    case TDisconnectResult::SaveFailed:
        MsgBox(result.message, MB::ICONERROR);
        return;
    case TDisconnectResult::Done:
        break;
    }
    if (!result.logMessage.isEmpty())
        MsgBox(result.logMessage, MB::ICONINFORMATION);
    if (chkAutoPrintReport->isChecked())
        PrintDisconnectReceive(false);
    MsgBox(result.message, MB::ICONINFORMATION);
    if (cbGoOn->isChecked()) {
        // The listed bills stay; their lines are read again, so a moved line is not
        // offered once more under its old bill.
        m_logic.LoadConsumeLines();
        // Prepares the next new bill; text still in the search box is looked up on the way.
        SetHandBrandAndRoomId(edtValue->text());
        refreshGrids();
        return;
    }
    done(QDialog::Accepted);
}

bool TDisconnectReceiveForm::PrintDisconnectReceive(bool aPreview)
{
    TReportPrintOptions options = PrintOptions;
    // Text that is not a number, or is below 1, gives one copy: "" and "abc" both convert to 0 and
    // are raised to 1, while "3" stays 3. The count goes into a copy, so PrintOptions keeps its
    // own value.
    options.copies = qMax(1, edtPages->text().toInt());
    return PrintReceiveVoucher(this, u"frDisconnectReceive"_s, u"DisconnectReceive.frf"_s,
                               u"cdsConsume"_s, &m_logic.cdsConsumeTemp, aPreview, options);
}

void TDisconnectReceiveForm::showEvent(QShowEvent* aEvent)
{
    QDialog::showEvent(aEvent);
    loadBoxes();
    edtValue->setFocus();
}

// Delete in the bill list removes the selected bill, Enter in a filled search box starts the
// lookup, and Enter in the other watched widgets moves to the next Tab stop. Returning true
// consumes the key, so neither the widget nor the dialog acts on it as well. Enter in an empty
// search box is passed on.
bool TDisconnectReceiveForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (aWatched == cxgrdReceive->view() && key == Qt::Key_Delete) {
            runGuarded(u"TDisconnectReceiveForm.pmmiDeleteClick"_s, [this] { pmmiDeleteClick(); });
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (aWatched == edtValue && !edtValue->text().trimmed().isEmpty()) {
                runGuarded(u"TDisconnectReceiveForm.edtValueKeyPress"_s,
                           [this] { edtValueKeyPress(); });
                return true;
            }
            if (aWatched != edtValue) {
                focusNextChild();
                return true;
            }
        }
    }
    return QDialog::eventFilter(aWatched, aEvent);
}
