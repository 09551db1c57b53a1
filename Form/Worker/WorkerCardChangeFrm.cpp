/*
 * Edits one card change of a worker: the boxes show the record held by m_logic, and saving copies
 * the typed values back into it and sends it to the server. Leaving the worker box or the new-card
 * box after typing triggers a check through eventFilter, and saving repeats the card check. An
 * enabled worker box marks a new change throughout the class, a disabled one a stored change.
 * SetID, if used, must come after construction, which has already loaded the workers and a new
 * record.
 */
#include "WorkerCardChangeFrm.h"

#include "ControlRoutines.h"
#include "Currency.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "RecordForms.h"
#include "Rights.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TWorkerCardChangeForm::TWorkerCardChangeForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"WorkerCardChangeForm"_s);
    setWindowTitle(u"技师换卡编辑"_s);
    edtWorker = new QLineEdit(this);
    edtWorker->setObjectName(u"edtWorker"_s);
    edtWorker->setMaxLength(10);
    edtShop = new QLineEdit(this);
    edtShop->setReadOnly(true);
    dtpDate = new QDateEdit(this);
    dtpDate->setDisplayFormat(u"yyyy-MM-dd"_s);
    dtpDate->setCalendarPopup(true);
    edtOldCard = new QLineEdit(this);
    edtOldCard->setReadOnly(true);
    edtNewCard = new QLineEdit(this);
    edtNewCard->setObjectName(u"edtNewCard"_s);
    edtNewCard->setMaxLength(50);
    edtMoney = new QLineEdit(this);
    edtMoney->setObjectName(u"edtMoney"_s);
    cbbRemark = new QComboBox(this);
    cbbRemark->setEditable(true);
    cbbRemark->addItems({u"丢失"_s, u"坏了"_s});
    cbbRemark->lineEdit()->setMaxLength(200);
    edtUser = new QLineEdit(this);
    edtUser->setReadOnly(true);
    bbtnSave = new QPushButton(u"保 存(&S)"_s, this);
    bbtnCancel = new QPushButton(u"取 消(&C)"_s, this);
    // With auto-default off, Enter does not press a button but reaches keyPressEvent, which moves
    // the focus on.
    for (QPushButton* b : {bbtnSave, bbtnCancel})
        b->setAutoDefault(false);
    pnlAWoke = RecordSavedTip(this);

    auto* form = new QFormLayout;
    form->addRow(u"工  号"_s, edtWorker);
    form->addRow(u"店号"_s, edtShop);
    form->addRow(u"日期"_s, dtpDate);
    form->addRow(u"原卡号"_s, edtOldCard);
    form->addRow(u"新卡号"_s, edtNewCard);
    form->addRow(u"换卡费"_s, edtMoney);
    form->addRow(u"原因"_s, cbbRemark);
    form->addRow(u"操作员"_s, edtUser);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlAWoke);
    buttons->addStretch(1);
    buttons->addWidget(bbtnSave);
    buttons->addWidget(bbtnCancel);
    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addStretch(1);
    root->addLayout(buttons);
    resize(420, 360);

    edtWorker->installEventFilter(this);
    edtNewCard->installEventFilter(this);
    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    connect(bbtnCancel, &QPushButton::clicked, this, &QWidget::close);

    // Without right 155 only the station's own workers are offered.
    m_logic.LoadWorkers(HasRight(155));
    // The workers are loaded before the record is shown, because showRecord looks up the worker's
    // number in that list. The empty ID starts a new change, which stays unless SetID loads
    // another.
    m_logic.LoadCardChange(QString());
    showRecord();
}

TWorkerCardChangeForm::~TWorkerCardChangeForm() = default;

// Replaces the record loaded by the constructor. A blank ID, also one of spaces, gives a new
// change and leaves the worker box open.
void TWorkerCardChangeForm::SetID(const QString& aID)
{
    m_id = aID.trimmed();
    m_logic.LoadCardChange(m_id);
    // A stored change keeps its worker.
    edtWorker->setEnabled(m_id.isEmpty());
    showRecord();
}

// Copies the record into the boxes and overwrites what was typed there. QLineEdit::setText also
// resets the modified flag, so merely showing a record does not make the leave checks run.
void TWorkerCardChangeForm::showRecord()
{
    TClientDataSet& r = m_logic.cdsCardChange;
    edtWorker->setText(m_logic.RecordWorkerNumber());
    edtShop->setText(r.FieldByName(u"F_SHOPID")->AsString());
    const TDateTime at = r.FieldByName(u"F_DATETIME")->AsDateTime();
    // A null date is shown as today; takeTyped then stores the day shown, because it also writes
    // when the field is null.
    dtpDate->setDate(r.FieldByName(u"F_DATETIME")->IsNull() ? Clock::currentDate()
                                                            : at.toDateTime().date());
    edtOldCard->setText(r.FieldByName(u"F_OLDCARDID")->AsString());
    edtNewCard->setText(r.FieldByName(u"F_NEWCARDID")->AsString());
    edtMoney->setText(r.FieldByName(u"F_MONEY")->AsCurrency().toString());
    cbbRemark->setEditText(r.FieldByName(u"F_REMARK")->AsString());
    edtUser->setText(r.FieldByName(u"F_USERNAME")->AsString());
}

void TWorkerCardChangeForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    (edtWorker->isEnabled() ? edtWorker : edtNewCard)->setFocus();
}

// Takes the typed worker into the record; for a stored change the worker is fixed and there is
// nothing to check. Afterwards the shop and old card boxes alone are refreshed: a full showRecord
// would discard a new card, fee or reason typed but not yet in the record.
bool TWorkerCardChangeForm::edtWorkerExit()
{
    if (!edtWorker->isEnabled())
        return true;
    const QString message = m_logic.TakeWorker(edtWorker->text());
    if (!message.isEmpty()) {
        edtWorker->setFocus();
        MsgBox(message, MB::ICONINFORMATION);
        return false;
    }
    TClientDataSet& r = m_logic.cdsCardChange;
    edtShop->setText(r.FieldByName(u"F_SHOPID")->AsString());
    edtOldCard->setText(r.FieldByName(u"F_OLDCARDID")->AsString());
    return true;
}

// A blank card passes, as CheckNewCard accepts it. A refused one is selected whole, so that the
// next typing replaces it.
bool TWorkerCardChangeForm::edtNewCardExit()
{
    const QString message = m_logic.CheckNewCard(edtNewCard->text());
    if (message.isEmpty())
        return true;
    edtNewCard->setFocus();
    edtNewCard->selectAll();
    MsgBox(message, MB::ICONINFORMATION);
    return false;
}

// Writes just the values that differ from the record, so that an unchanged one gathers no changes
// and Save can answer Nothing. The fee is checked before the first write, so a refusal leaves the
// record untouched. Worker, shop and old card are not handled here; TakeWorker has set them.
bool TWorkerCardChangeForm::takeTyped(QString& oMessage)
{
    // The fee is kept to the cent: more decimals would be cut unseen by the store.
    const std::optional<Currency> fee = Currency::parse(edtMoney->text().trimmed());
    // Formatting to two decimals and parsing again must give the same amount: 12.5 becomes "12.50"
    // and passes, while 12.345 comes back as a different amount and is refused.
    if (!fee || *fee < Currency() || Currency::parse(fee->toString(2)) != fee) {
        oMessage = u"换卡费必须是不小于0、最多两位小数的金额!"_s;
        return false;
    }
    TClientDataSet& r = m_logic.cdsCardChange;
    // An emptied box clears the field to null rather than storing an empty string.
    const auto set = [&](const char16_t* aField, const QString& aText) {
        TField* f = r.FieldByName(QStringView(aField));
        if (f->AsString() == aText)
            return;
        r.Edit();
        if (aText.isEmpty())
            f->Clear();
        else
            f->SetAsString(aText);
    };
    set(u"F_NEWCARDID", edtNewCard->text().trimmed());
    set(u"F_REMARK", cbbRemark->currentText().trimmed());
    // Amounts are compared, not texts, so "5" against a stored 5.00 counts as no change.
    if (r.FieldByName(u"F_MONEY")->AsCurrency() != *fee) {
        r.Edit();
        r.FieldByName(u"F_MONEY")->SetAsCurrency(*fee);
    }
    // Only the day is compared, so a stored 2024-05-17 14:30 keeps its time while the box shows
    // 2024-05-17. Picking another day replaces the whole value with one made from the date alone.
    const TDateTime day = TDateTime::fromDate(dtpDate->date());
    if (r.FieldByName(u"F_DATETIME")->IsNull() ||
        r.FieldByName(u"F_DATETIME")->AsDateTime().toDateTime().date() != dtpDate->date()) {
        r.Edit();
        r.FieldByName(u"F_DATETIME")->SetAsDateTime(day);
    }
    // Posts a pending edit, so that the typed values count as changes of the record.
    r.CheckBrowseMode();
    return true;
}

// Runs the checks in the order of the boxes and stops at the first refusal, so Save is reached
// with a card that has passed and a valid fee.
bool TWorkerCardChangeForm::bbtnSaveClick()
{
    QString message;
    // Covers a save pressed before any worker was taken into the record, for instance with the
    // worker box left empty.
    if (edtWorker->isEnabled() && m_logic.cdsCardChange.FieldByName(u"F_WORKERID")->IsNull()) {
        if (!edtWorkerExit())
            return false;
    }
    if (!edtNewCardExit())
        return false;
    if (!takeTyped(message)) {
        MsgBox(message, MB::ICONINFORMATION);
        edtMoney->setFocus();
        return false;
    }
    // The button is off while the server call runs, so that a second click cannot start another
    // save.
    bbtnSave->setEnabled(false);
    const auto saved = m_logic.Save(message);
    bbtnSave->setEnabled(true);
    if (saved == TWorkerCardChangeLogic::TSaved::Refused) {
        MsgBox(message, MB::ICONINFORMATION);
        return false;
    }
    // Nothing to save is not an error: no message appears and the window stays as it is.
    if (saved == TWorkerCardChangeLogic::TSaved::Nothing)
        return false;
    FlashSavedTip(pnlAWoke, QColor(255, 0, 0), 1000);
    // Save has reloaded the record by now. For a new change that is the next blank one, so the
    // worker box is made ready for the next entry.
    showRecord();
    if (edtWorker->isEnabled()) {
        edtWorker->clear();
        edtWorker->setFocus();
    }
    return true;
}

// Starts the leave checks. The modified flag limits them to text the user typed and is reset
// first, so leaving again without typing does not ask again. When the early return applies the
// flag stays set, and the check remains due for a later leave. The event itself is still passed
// on.
bool TWorkerCardChangeForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::FocusOut) {
        // Leaving towards "取 消(&C)" (or out of the window) checks nothing.
        QWidget* next = QApplication::focusWidget();
        if (next == bbtnCancel || !isActiveWindow())
            return false;
        if (aWatched == edtWorker && edtWorker->isModified()) {
            edtWorker->setModified(false);
            // The check may move the focus and open a message box, so it is put off until the
            // current focus change has been processed.
            QTimer::singleShot(
                0, this, [this] { runGuarded(u"edtWorkerExit"_s, [this] { edtWorkerExit(); }); });
        } else if (aWatched == edtNewCard && edtNewCard->isModified()) {
            edtNewCard->setModified(false);
            QTimer::singleShot(
                0, this, [this] { runGuarded(u"edtNewCardExit"_s, [this] { edtNewCardExit(); }); });
        }
    }
    return TBaseForm::eventFilter(aWatched, aEvent);
}

// Enter works like Tab and goes to the next control.
void TWorkerCardChangeForm::keyPressEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}
