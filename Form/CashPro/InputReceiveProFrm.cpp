/*
 * Edits the header of a reception bill in a set of boxes and writes it back to the dataset only on
 * confirmation. The constructor fills the lists, loads the row and sets the mode; Input gathers
 * the boxes, and Confirm compares them with the stored values, writes the row and journals the
 * changes. Enter walks through the boxes whose check box is ticked, pairing m_stops and m_boxes by
 * position. A swiped card goes through ReadCard, which turns it into a hand brand. The ticks are
 * read from a settings file at the start and saved by the destructor.
 */
#include "InputReceiveProFrm.h"

#include "CashProLogic.h"
#include "InputReceiveProLogic.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "HandBrandSwitchRoutines.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "NewRowIds.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QPlainTextEdit>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace {

// The stops in the order of their boxes, with their captions.
const QList<std::pair<QString, QString>>& irpStops()
{
    // The position is the link: stop i belongs to m_boxes[i], and the grid layout and SetInputType
    // also pick stops by number. A stop that is added or moved here has to be changed in those
    // places too.
    static const QList<std::pair<QString, QString>> stops = {
        {u"chkHandBrand"_s, u"手    牌"_s}, {u"chkRoom"_s, u"房    号"_s},
        {u"chkJoin"_s, u"团体"_s},          {u"chkAmount"_s, u"人    数"_s},
        {u"chkMale"_s, u"男宾数"_s},        {u"chkMemorandum"_s, u"备    忘"_s},
        {u"chkSingelHand"_s, u"手工单号"_s}};
    return stops;
}

QString irpText(const TField* f)
{
    // A missing field and a null one both read as empty text, so the callers need no checks of
    // their own.
    return f && !f->IsNull() ? f->AsString() : QString();
}

} // namespace

// The steps depend on each other: the default ticks are set before loadStops can replace them, the
// room and hand brand lists are filled before loadBoxes selects in them, and the row is loaded
// before the handlers are connected.
TInputReceiveProForm::TInputReceiveProForm(TClientDataSet& aReceive, QWidget* parent)
    : QDialog(parent), m_receive(aReceive)
{
    setObjectName(u"InputReceiveProForm"_s);
    pnlBoxes = new QWidget(this);
    pnlBoxes->setObjectName(u"pnlBoxes"_s);
    auto* grid = new QGridLayout(pnlBoxes);
    auto line = [this](const QString& name) {
        auto* e = new QLineEdit(pnlBoxes);
        e->setObjectName(name);
        return e;
    };
    dbeID = line(u"dbeID"_s);
    dbeHandBrand = new QComboBox(pnlBoxes);
    dbeHandBrand->setObjectName(u"dbeHandBrand"_s);
    edtReadCard = line(u"edtReadCard"_s);
    edtReadCard->setPlaceholderText(u"刷手牌"_s);
    dbeRoomID = new QComboBox(pnlBoxes);
    dbeRoomID->setObjectName(u"dbeRoomID"_s);
    dbeJoinID = line(u"dbeJoinID"_s);
    btnNewJoinID = new QPushButton(u"生成"_s, pnlBoxes);
    btnNewJoinID->setObjectName(u"btnNewJoinID"_s);
    btnNewJoinID->setAutoDefault(false);
    auto spin = [this](const QString& name) {
        auto* s = new QSpinBox(pnlBoxes);
        s->setObjectName(name);
        s->setRange(0, 999999999); // at most 10 characters
        return s;
    };
    dbeAmount = spin(u"dbeAmount"_s);
    dbeMaleAmount = spin(u"dbeMaleAmount"_s);
    dbeFemaleAmount = line(u"dbeFemaleAmount"_s);
    dbeFemaleAmount->setReadOnly(true);
    dbeFemaleAmount->setToolTip(u"女宾数=人数-男宾数,自动产生不能输入"_s);
    dbmMemorandum = new QPlainTextEdit(pnlBoxes);
    dbmMemorandum->setObjectName(u"dbmMemorandum"_s);
    dbmMemorandum->setMaximumHeight(60);
    dbeF_SINGELHANDID = line(u"dbeF_SINGELHANDID"_s);

    for (const auto& [name, text] : irpStops()) {
        auto* c = new QCheckBox(text, pnlBoxes);
        c->setObjectName(name);
        m_stops << c;
    }
    // Hand brand and room are the stops ticked when the settings file says nothing else.
    m_stops[0]->setChecked(true);
    m_stops[1]->setChecked(true);
    lblAmount = new QLabel(pnlBoxes);
    lblMale = new QLabel(pnlBoxes);
    lblFemale = new QLabel(u"女宾数"_s, pnlBoxes);

    int row = 0;
    grid->addWidget(new QLabel(u"单    号"_s, pnlBoxes), row, 0);
    grid->addWidget(dbeID, row++, 1, 1, 2);
    grid->addWidget(m_stops[0], row, 0);
    grid->addWidget(dbeHandBrand, row, 1);
    grid->addWidget(edtReadCard, row++, 2);
    grid->addWidget(m_stops[1], row, 0);
    grid->addWidget(dbeRoomID, row++, 1, 1, 2);
    grid->addWidget(m_stops[2], row, 0);
    grid->addWidget(dbeJoinID, row, 1);
    grid->addWidget(btnNewJoinID, row++, 2);
    grid->addWidget(m_stops[3], row, 0);
    grid->addWidget(dbeAmount, row++, 1, 1, 2);
    grid->addWidget(m_stops[4], row, 0);
    grid->addWidget(dbeMaleAmount, row++, 1, 1, 2);
    grid->addWidget(lblFemale, row, 0);
    grid->addWidget(dbeFemaleAmount, row++, 1, 1, 2);
    grid->addWidget(m_stops[5], row, 0);
    grid->addWidget(dbmMemorandum, row++, 1, 1, 2);
    grid->addWidget(m_stops[6], row, 0);
    grid->addWidget(dbeF_SINGELHANDID, row++, 1, 1, 2);
    // Same order as irpStops, since FocusNextStop uses one index for both lists.
    m_boxes = {dbeHandBrand, dbeRoomID, dbeJoinID, dbeAmount,
               dbeMaleAmount, dbmMemorandum, dbeF_SINGELHANDID};
    // In this mode the hand brand comes from the card, so the first stop leads to the card field
    // instead of the list.
    if (gShopWorkerQueueParameter.IsUseVODMode)
        m_boxes[0] = edtReadCard;

    cbNotShowMe = new QCheckBox(u"不显示"_s, this);
    cbNotShowMe->setObjectName(u"cbNotShowMe"_s);
    bbtnChange = new QPushButton(u"确定&S"_s, this);
    bbtnChange->setObjectName(u"bbtnChange"_s);
    bbtnChange->setAutoDefault(false);
    bbtnCancel = new QPushButton(u"取消&C"_s, this);
    bbtnCancel->setObjectName(u"bbtnCancel"_s);
    bbtnCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cbNotShowMe);
    buttons->addStretch();
    buttons->addWidget(bbtnChange);
    buttons->addWidget(bbtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnlBoxes);
    layout->addLayout(buttons);

    // Rooms and hand tags of the shop, shown by their numbers.
    FillByShowID(dbeHandBrand, CdsDSSM ? CdsDSSM->cdsHandBrandByShop : nullptr);
    FillByShowID(dbeRoomID, CdsDSSM ? CdsDSSM->cdsRoomByShop : nullptr);

    const bool fresh = isNew();
    // On a new bill the rights are not asked. On an existing one the room needs right 164, and the
    // hand brand needs 165, both in the list and in the card field.
    dbeRoomID->setEnabled(fresh || HasRight(164));
    dbeHandBrand->setEnabled(fresh || HasRight(165));
    edtReadCard->setEnabled(fresh || HasRight(165));
    loadStops();
    loadBoxes();

    headerBoxes().KeepGuestCounts(this);
    guardedConnect(btnNewJoinID, &QPushButton::clicked, this,
                   &TInputReceiveProForm::btnNewJoinIDClick);
    // A false answer leaves the dialog open; Confirm has told the cashier the reason by then.
    guardedConnect(bbtnChange, &QPushButton::clicked, this, [this] {
        if (Confirm(Input()))
            accept();
    });
    connect(bbtnCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // Covers leaving the field by Tab or mouse. Enter does not arrive here, because eventFilter
    // handles it and keeps it from the field.
    guardedConnect(edtReadCard, &QLineEdit::editingFinished, this, [this] {
        if (!edtReadCard->text().trimmed().isEmpty())
            ReadCard(edtReadCard->text().trimmed());
    });
    // The memorandum is left out on purpose of its own: Enter there starts a new line, so the walk
    // through the stops halts until the cashier leaves the box.
    for (QWidget* w : std::initializer_list<QWidget*>{dbeID, dbeHandBrand, edtReadCard, dbeRoomID,
                                                      dbeJoinID, dbeAmount, dbeMaleAmount,
                                                      dbeF_SINGELHANDID})
        w->installEventFilter(this);
    SetInputType(3);
}

TInputReceiveProForm::~TInputReceiveProForm()
{
    // An exception that left the destructor would end the program.
    try {
        saveStops();
    } catch (...) {
        // A settings file that cannot be written loses only the stop choices.
    }
}

QString TInputReceiveProForm::iniFile() const
{
    return stationFolder() + u"/GridIni/InputReceiveProForm.ini"_s;
}

void TInputReceiveProForm::loadStops()
{
    LoadCheckStates(iniFile(), u"InputReceiveProForm"_s, {m_stops.cbegin(), m_stops.cend()});
}

void TInputReceiveProForm::saveStops() const
{
    SaveCheckStates(iniFile(), u"InputReceiveProForm"_s, {m_stops.cbegin(), m_stops.cend()});
}

QStringList TInputReceiveProForm::StopNames()
{
    QStringList names;
    for (const auto& s : irpStops())
        names << s.first;
    return names;
}

bool TInputReceiveProForm::NotShowMe() const
{
    return cbNotShowMe->isChecked();
}

void TInputReceiveProForm::SetNotShowMe(bool aNotShowMe)
{
    cbNotShowMe->setChecked(aNotShowMe);
}

// loadBoxes and Confirm both take the field from here, so the head count is written back to the
// field it was shown from.
QString TInputReceiveProForm::personField() const
{
    return gShopWorkerQueueParameter.IsUseInputPersonAmountFlow ? u"F_PersonAmount"_s
                                                                : u"F_AMOUNT"_s;
}

void TInputReceiveProForm::selectHandBrand(const QString& aID)
{
    SelectByID(dbeHandBrand, aID, GetShopHandBrandShowIDByID(aID));
}

TReceiveHeaderBoxes TInputReceiveProForm::headerBoxes() const
{
    return {dbeID,         dbeHandBrand,    dbeRoomID,     dbeJoinID,        dbeAmount,
            dbeMaleAmount, dbeFemaleAmount, dbmMemorandum, dbeF_SINGELHANDID};
}

void TInputReceiveProForm::loadBoxes()
{
    // Without a row the boxes keep their blank state, which isNew treats as a new bill.
    if (!m_receive.Active() || m_receive.IsEmpty())
        return;
    headerBoxes().Show([this](const QString& f) { return irpText(m_receive.FindField(f)); },
                       personField());
}

void TInputReceiveProForm::SetInputType(int aType)
{
    m_inputType = aType;
    // While the counts are hidden, FocusNextStop passes over their boxes, and Confirm gives
    // WriteReceiveHeader the same setting.
    const bool hidePersons = gShopWorkerQueueParameter.AutoUpdateTotalAmount;
    for (QWidget* w : std::initializer_list<QWidget*>{dbeAmount, dbeMaleAmount, dbeFemaleAmount,
                                                      m_stops[3], m_stops[4], lblFemale})
        w->setVisible(!hidePersons);
    if (aType == 4) {
        pnlBoxes->show();
        cbNotShowMe->hide();
        dbeID->setEnabled(false);
        setWindowTitle(u"换房/团体/人数"_s);
    } else {
        cbNotShowMe->show();
        // The number can be typed only while the bill still waits for one.
        dbeID->setEnabled(m_receive.Active() && !m_receive.IsEmpty() &&
                          irpText(m_receive.FindField(u"F_ID"_s)) == u"-1"_s);
        setWindowTitle(u"修改接待信息"_s);
        if (dbeID->isEnabled())
            dbeID->setFocus();
    }
    adjustSize();
}

TReceiveInput TInputReceiveProForm::Input() const
{
    return headerBoxes().Input();
}

bool TInputReceiveProForm::isNew() const
{
    // A row that was inserted but not yet saved counts as new, just like no row at all. For such a
    // bill Confirm skips the rules on emptying fields and stored gives empty text.
    return !m_receive.Active() || m_receive.IsEmpty() || m_receive.UpdateStatus() == usInserted;
}

QString TInputReceiveProForm::stored(const QString& aField) const
{
    if (isNew())
        return {};
    const TField* f = m_receive.FindField(aField);
    if (!f)
        return {};
    // The old value is the one before pending edits, so Confirm compares with the bill as it was
    // saved, even when the row has been changed since.
    const OleVariant old = f->OldValue();
    return old.isNull() ? QString() : old.toString();
}

// The answer is false in every case, so a check can show its message and leave Confirm in one
// statement.
bool TInputReceiveProForm::refuse(const QString& aText, QWidget* aFocus)
{
    MsgBox(aText, MB::ICONINFORMATION);
    if (aFocus && aFocus->isEnabled())
        aFocus->setFocus();
    return false;
}

// Judges the values passed in, not the boxes. The boxes serve for the focus after a refusal and
// are emptied when a hand brand is turned down. True means the row has been written.
bool TInputReceiveProForm::Confirm(const TReceiveInput& aInput)
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    TReceiveInput in = aInput;
    const bool vod = shop.IsUseVODMode;
    QWidget* handBrandBox = vod ? static_cast<QWidget*>(edtReadCard) : dbeHandBrand;
    if (in.ID.isEmpty())
        return refuse(u"单号不能为空,请检查!"_s, dbeID);
    const QString oldHandBrand = stored(u"F_HANDBRANDID"_s);
    const QString oldRoom = stored(u"F_ROOMID"_s);
    // Journalled once every check has passed: a refused confirmation clears no room.
    bool roomCleared = false;
    if (!isNew()) {
        // Only taking a hand brand away is refused; a bill stored without one may stay without.
        if (!shop.IsAllowSetHandBrandNull && !oldHandBrand.isEmpty() && in.HandBrandID.isEmpty())
            return refuse(u"手牌不允许修改为空,请检查!"_s, handBrandBox);
        // With stored room "R1" and an empty input, the setting decides: allowed sets roomCleared
        // for the journal, not allowed refuses. A bill that had no room passes both ways.
        if (shop.IsAllowSetRoomNull)
            roomCleared = !oldRoom.isEmpty() && in.RoomID.isEmpty();
        else if (!oldRoom.isEmpty() && in.RoomID.isEmpty())
            return refuse(u"房号不允许修改为空,请检查!"_s, dbeRoomID);
        // Because of this refusal, an existing bill in this mode reaches the checks below with its
        // hand brand unchanged.
        if (vod && in.HandBrandID != oldHandBrand)
            return refuse(u"消费卡模式下手牌不允许修改,请检查!"_s, handBrandBox);
    }
    // Starts from the current remark and is only written with the rest of the header. Giving a
    // first room or clearing the room is noted as a move too.
    QString remark = irpText(m_receive.FindField(u"F_REMARK"_s));
    // A bill that was never stored does not move from a room.
    if (!isNew() && in.RoomID != oldRoom)
        remark = TCashProLogic::AppendRemark(remark, u" 换房间  【"_s +
                                                         GetRoomShowIDByID(oldRoom) + u"】->【"_s +
                                                         GetRoomShowIDByID(in.RoomID) + u"】"_s);
    // An unchanged or empty hand brand skips both checks. For a new bill the old one is empty, so
    // any hand brand entered is checked.
    if (in.HandBrandID != oldHandBrand && !in.HandBrandID.isEmpty()) {
        if (!IsHandBrandActivated(in.HandBrandID))
            return refuse(u"手牌 未发牌！"_s, handBrandBox);
        QString message;
        if (!TInputReceiveProLogic::HandBrandFree(in.ID, in.HandBrandID, message)) {
            // Can come up only for a new bill, since a change on an existing one was refused
            // above. Yes lets the occupied hand brand through; the default button is No, so a
            // stray Enter does not join the rooms.
            const bool join =
                vod && MsgBox(u"该手牌已经登记过,是否进行联房操作?"_s,
                              MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) == IDYES;
            if (!join) {
                // List and card field are emptied together, so neither still shows the hand brand
                // that was turned down.
                selectHandBrand(QString());
                edtReadCard->clear();
                return refuse(message, handBrandBox);
            }
        }
    }
    // stored is empty for a new bill, so its number comes from the row itself. A row holding "-1"
    // with "1005" typed is looked up on the server; an unchanged number is not.
    const QString oldID = isNew() ? irpText(m_receive.FindField(u"F_ID"_s)) : stored(u"F_ID"_s);
    if (in.ID != oldID) {
        if (TInputReceiveProLogic::ReceiveExists(in.ID))
            return refuse(u"您输入的接待单已经存在,请检查!"_s, dbeID);
    }
    // Has to be read before the header is written: for a new bill it comes from the live field,
    // which would then already hold the new value.
    const QString oldJoin = isNew() ? irpText(m_receive.FindField(u"F_JOINID"_s))
                                    : stored(u"F_JOINID"_s);
    // A value the bill cannot hold leaves the row as it was and journals nothing.
    WriteReceiveHeader(m_receive, in, remark, personField(), !shop.AutoUpdateTotalAmount);
    if (roomCleared && gSystemParameter.IsDataUpLoad)
        JournalReceiveHeader(in.ID, u"修改房间"_s, u"接待单房间被清空"_s);
    JournalJoinChange(in.ID, oldJoin, in.JoinID);
    return true;
}

// Answers the id of the hand brand, or empty text when nothing matches. The shop's loaded list is
// tried first and the server only after that.
QString TInputReceiveProForm::ReadCard(const QString& aText)
{
    TClientDataSet* tags = CdsDSSM ? CdsDSSM->cdsHandBrandByShop : nullptr;
    QString id;
    QString show;
    if (tags && tags->Active()) {
        // The first key that matches wins: text that is the F_ID of one row and the F_CardID of
        // another selects the former.
        for (const char16_t* key : {u"F_ID", u"F_CardID", u"F_ShowID"}) {
            const OleVariant v =
                tags->Lookup(QString::fromUtf16(key), {OleVariant(aText)}, u"F_ID"_s);
            if (!v.isNull()) {
                id = v.toString();
                // A second lookup by the id found, because the text may have matched a card number
                // while the field is to show the show id.
                show = tags->Lookup(u"F_ID"_s, {v}, u"F_SHOWID"_s).toString();
                break;
            }
        }
    }
    if (id.isEmpty()) {
        const OleVariant packet = TInputReceiveProLogic::HandBrandByShowID(aText);
        TClientDataSet fetched;
        fetched.SetData(packet);
        if (!fetched.Active() || fetched.IsEmpty()) {
            // Only the card field is cleared; a hand brand chosen earlier stays selected in the
            // list.
            edtReadCard->clear();
            return {};
        }
        fetched.First();
        id = fetched.FieldByName(u"F_ID"_s)->AsString();
        show = fetched.FieldByName(u"F_SHOWID"_s)->AsString();
        // Adding the row to the shared list lets the next swipe find it there without asking the
        // server.
        if (tags && tags->Active())
            tags->AppendData(packet);
        // The combo box was filled when the dialog was built, so the fetched hand brand is added
        // before it is selected.
        dbeHandBrand->addItem(show, id);
    }
    edtReadCard->setText(show);
    selectHandBrand(id);
    return id;
}

void TInputReceiveProForm::btnNewJoinIDClick()
{
    // A join id that is already there is kept, and no new one is requested.
    if (!dbeJoinID->text().trimmed().isEmpty())
        return;
    dbeJoinID->setText(GetNewJoinID());
}

// Moves on to the next stop that is ticked, visible and enabled. From dbeRoomID, index 1, with
// only the first two stops and the last ticked, the loop passes 2 to 5 and lands on
// dbeF_SINGELHANDID at 6.
void TInputReceiveProForm::FocusNextStop(QWidget* aFrom)
{
    int from = int(m_boxes.indexOf(aFrom));
    // The bill number is no stop itself; -1 makes the loop begin with the first one.
    if (aFrom == dbeID)
        from = -1;
    else if (from < 0 && aFrom == edtReadCard)
        from = 0;
    for (int i = from + 1; i < m_boxes.size(); ++i) {
        if (m_stops[i]->isChecked() && m_boxes[i]->isVisible() && m_boxes[i]->isEnabled()) {
            m_boxes[i]->setFocus();
            return;
        }
    }
    // With no stop left the focus goes to the confirm button.
    bbtnChange->setFocus();
}

bool TInputReceiveProForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The card is read before the focus moves, and the focus moves on even when no hand
            // brand was found.
            if (aWatched == edtReadCard && !edtReadCard->text().trimmed().isEmpty())
                runGuarded(u"TInputReceiveProForm.edtReadCardExit"_s,
                           [this] { ReadCard(edtReadCard->text().trimmed()); });
            FocusNextStop(qobject_cast<QWidget*>(aWatched));
            // Reporting the key as handled keeps Enter from the box and from the dialog's own
            // handling of it.
            return true;
        }
    }
    return QDialog::eventFilter(aWatched, aEvent);
}
