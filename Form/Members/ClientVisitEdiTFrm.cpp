/*
 * Edits one visit by copying between the controls and the row held in m_logic: showRow() fills the
 * controls, storeRow() writes back what differs. Leaving the card number box stores the row, looks
 * the member up and shows his details. Saving stores again, lets m_logic check and send the row,
 * and uses the returned step to choose the message and the box to focus. While showRow() is
 * filling the controls, m_showing holds off the handlers that would write back.
 */
#include "ClientVisitEdiTFrm.h"

#include "ReminderWindowParts.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using CVL = TClientVisitLogic;

namespace client_visit_edit_frm {
namespace {

// A date box's empty value: its minimum, shown as the empty mask.
const QDate kCveNoDate(1900, 1, 1);

// One item per row of the shared list aList: "id name", keyed by aKey; an empty item first.
void cveFill(QComboBox* aBox, TClientDataSet* aList, const QString& aKey)
{
    // The empty item gives index 0 the meaning "nothing chosen", which cveSelect falls back on.
    // It's added even when the shared list isn't loaded.
    aBox->clear();
    aBox->addItem(QString(), QString());
    if (!aList || !aList->Active())
        return;
    // Walks a copy, so the cursor of the shared list stays where its other users left it.
    TClientDataSet copy;
    copy.SetData(aList->Data());
    for (copy.First(); !copy.Eof(); copy.Next()) {
        const TField* key = copy.FindField(aKey);
        // A row with F_ID "07" and F_NAME "Centre" shows as "07 Centre", while the item's data is
        // the value of aKey. If that field is missing the data is empty, the same as nothing
        // chosen.
        aBox->addItem(copy.FieldByName(u"F_ID")->AsString() + u' ' +
                          copy.FieldByName(u"F_NAME")->AsString(),
                      key ? key->AsString() : QString());
    }
}

// findData gives -1 for a key that isn't in the list; the empty item is shown then. The key is
// trimmed first, so padded values still match.
void cveSelect(QComboBox* aBox, const QString& aKey)
{
    const int at = aBox->findData(aKey.trimmed());
    aBox->setCurrentIndex(at < 0 ? 0 : at);
}

// A closed dataset, a missing field and a null all read as empty text. That lets showMember() run
// while no member is loaded.
QString cveValue(TClientDataSet& aRow, const char16_t* aField)
{
    TField* f = aRow.Active() ? aRow.FindField(QString::fromUtf16(aField)) : nullptr;
    return f && !f->IsNull() ? f->AsString() : QString();
}

} // namespace
} // namespace client_visit_edit_frm

using namespace client_visit_edit_frm;

TClientVisitEdiTForm::TClientVisitEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ClientVisitEdiTForm"_s);
    setWindowTitle(u"会员回访编辑"_s);
    // Set before SetAutoID(-1) at the end of the constructor, because Load stamps both on the new
    // row.
    m_logic.UserID = gUserName;
    m_logic.ShopID = gShopID;
    dtpDate = ReminderWindowParts::NewDateEdit(u"dtpDate"_s, this);
    dtpNextDate = ReminderWindowParts::NewDateEdit(u"dtpNextDate"_s, this);
    dtpNextDate->setMinimumDate(kCveNoDate);
    dtpNextDate->setSpecialValueText(u"    -  -  "_s);
    dbeClientID = new QLineEdit(this);
    dbeClientID->setObjectName(u"dbeClientID"_s);
    dbmmoContent = new QPlainTextEdit(this);
    dbmmoContent->setTabChangesFocus(true);
    dbmmoContent->setMaximumHeight(90);
    cbbWorker = new QComboBox(this);
    cbbWorker->setObjectName(u"cbbWorker"_s);
    dbeRemark = new QLineEdit(this);
    dbeRemark->setMaxLength(100);
    cbbShop = new QComboBox(this);
    lblName = new QLabel(u"会 员 姓 名"_s, this);
    lblClientName = new QLabel(this);
    lblLastDate = new QLabel(this);
    lblMoney = new QLabel(this);
    lblLastVisit = new QLabel(this);
    bbtnSave = new QPushButton(u"保存(&S)"_s, this);
    bbtnSave->setObjectName(u"bbtnSave"_s);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);
    for (QPushButton* b : {bbtnSave, bbtnReturn})
        b->setAutoDefault(false);
    // Workers are shown by F_ID but keyed by F_ARCHIVESID, and that key is what goes into
    // F_WORKERID. Shops are keyed by the F_ID they show.
    cveFill(cbbWorker, CdsDataSet(&TCdsDSSM::cdsWorkerNatural), u"F_ARCHIVESID"_s);
    cveFill(cbbShop, CdsDataSet(&TCdsDSSM::cdsShop), u"F_ID"_s);
    // The shop can be changed only at a station that has a shop of its own, and with right 113.
    // storeRow() reads the box even when it's disabled.
    cbbShop->setEnabled(!gShopID.isEmpty() && HasRight(113));

    auto* form = new QGridLayout;
    int row = 0;
    // Places one row of the grid, with an optional second label and box in columns 2 and 3, and
    // advances row. The rows placed by hand below must advance it themselves, or the next line
    // would land on top of them.
    const auto line = [&](const QString& aLabel, QWidget* aBox, const QString& aLabel2 = {},
                          QWidget* aBox2 = nullptr) {
        form->addWidget(new QLabel(aLabel, this), row, 0);
        form->addWidget(aBox, row, 1);
        if (aBox2) {
            form->addWidget(new QLabel(aLabel2, this), row, 2);
            form->addWidget(aBox2, row, 3);
        }
        ++row;
    };
    line(u"卡    号*"_s, dbeClientID);
    form->addWidget(lblName, row, 0);
    form->addWidget(lblClientName, row, 1, 1, 3);
    ++row;
    line(u"上次消费时间"_s, lblLastDate, u"余    额"_s, lblMoney);
    line(u"上次回访时间"_s, lblLastVisit);
    line(u"回访日期*"_s, dtpDate, u"下次回访时间"_s, dtpNextDate);
    form->addWidget(new QLabel(u"联系内容*"_s, this), row, 0);
    form->addWidget(dbmmoContent, row, 1, 1, 3);
    ++row;
    line(u"职       员"_s, cbbWorker, u"店    号"_s, cbbShop);
    form->addWidget(new QLabel(u"备    注"_s, this), row, 0);
    form->addWidget(dbeRemark, row, 1, 1, 3);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    pnlTip = new QFrame(this);
    auto* tip = new QHBoxLayout(pnlTip);
    tip->addWidget(new QLabel(u"恭喜,保存成功"_s, pnlTip));
    pnlTip->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlTip);
    buttons->addStretch(1);
    buttons->addWidget(bbtnSave);
    buttons->addWidget(bbtnReturn);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(form);
    whole->addStretch(1);
    whole->addLayout(buttons);
    resize(560, 380);

    // These two boxes act when the focus leaves them, which eventFilter catches.
    dbeClientID->installEventFilter(this);
    cbbWorker->installEventFilter(this);
    guardedConnect(bbtnSave, &QPushButton::clicked, this, &TClientVisitEdiTForm::bbtnSaveClick);
    connect(bbtnReturn, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last, since it fills every control built above.
    SetAutoID(-1);
}

TClientVisitEdiTForm::~TClientVisitEdiTForm() = default;

void TClientVisitEdiTForm::SetAutoID(int aAutoID)
{
    m_logic.Load(aAutoID);
    showRow();
    dbeClientID->setFocus();
}

// Setting the text raises no focus event, so the lookup is called directly. A later SetAutoID
// discards the member again.
void TClientVisitEdiTForm::SetClientID(const QString& aClientID)
{
    if (aClientID.trimmed().isEmpty())
        return;
    dbeClientID->setText(aClientID.trimmed());
    ClientIDLeft();
}

void TClientVisitEdiTForm::showRow()
{
    // Until the flag is cleared, ClientIDLeft() and WorkerLeft() do nothing. Otherwise a
    // storeRow() in the middle would write the previous visit's remaining control values into the
    // new row.
    m_showing = true;
    TClientDataSet& row = m_logic.cdsClientVisit;
    dbeClientID->setText(cveValue(row, u"F_CLIENTID"));
    const QDate day = ReminderWindowParts::RowDate(row, u"F_DATE");
    dtpDate->setDate(day.isValid() ? day : Clock::currentDate());
    const QDate next = ReminderWindowParts::RowDate(row, u"F_NEXTCONTECTDATE");
    dtpNextDate->setDate(next.isValid() ? next : kCveNoDate);
    dbmmoContent->setPlainText(cveValue(row, u"F_CONTENT"));
    dbeRemark->setText(cveValue(row, u"F_REMARK"));
    // A new visit starts with an empty worker box.
    cveSelect(cbbWorker, m_logic.AutoID < 0 ? QString() : cveValue(row, u"F_WORKERID"));
    cveSelect(cbbShop, cveValue(row, u"F_SHOPID"));
    m_showing = false;
    // Needs the card number box already filled, because it judges the lookup result together with
    // that text.
    showMember();
}

// The red warning needs three things: a lookup was made (the dataset is open), it found nobody,
// and a number is typed. A fresh visit has a closed dataset and so shows the plain label with an
// empty name.
void TClientVisitEdiTForm::showMember()
{
    TClientDataSet& c = m_logic.cdsClient;
    const bool found = c.Active() && !c.IsEmpty();
    const bool typed = !dbeClientID->text().trimmed().isEmpty();
    if (found || !typed || !c.Active()) {
        lblName->setText(u"会 员 姓 名"_s);
        lblName->setStyleSheet(QString());
        lblClientName->setStyleSheet(QString());
        lblClientName->setText(cveValue(c, u"F_NAME"));
    } else {
        lblName->setText(u"注      意:"_s);
        lblName->setStyleSheet(u"color: red;"_s);
        lblClientName->setStyleSheet(u"color: red;"_s);
        lblClientName->setText(u"该会员编号不存在~！！"_s);
    }
    // With nobody found these become empty, so the details of the previous member don't stay on
    // screen.
    lblLastDate->setText(cveValue(c, u"F_LASTDATE"));
    lblMoney->setText(cveValue(c, u"F_CANCOSTMONEY"));
    lblLastVisit->setText(cveValue(c, u"F_LASTVISITCONNECT"));
}

void TClientVisitEdiTForm::storeRow()
{
    TClientDataSet& row = m_logic.cdsClientVisit;
    // Equal values are skipped before the row goes into edit. A stored visit opened and saved
    // untouched thus stays in browse state without changes, and Save answers Unchanged; if just
    // the remark differs, that one field is written.
    const auto set = [&](const char16_t* aField, const OleVariant& aValue) {
        if (row.FieldValue(QString::fromUtf16(aField)) == aValue)
            return;
        m_logic.EditRow();
        ReminderWindowParts::SetChanged(row, aField, aValue);
    };
    set(u"F_CLIENTID", ReminderWindowParts::TextValue(dbeClientID->text().trimmed()));
    // The day only: a new visit keeps the time it was begun at.
    if (ReminderWindowParts::RowDate(row, u"F_DATE") != dtpDate->date())
        set(u"F_DATE", OleVariant(TDateTime::fromDate(dtpDate->date())));
    // The box can't hold "no date", so its minimum stands for it. It's compared as an invalid
    // QDate, and stored as an empty OleVariant rather than as the minimum day.
    if (ReminderWindowParts::RowDate(row, u"F_NEXTCONTECTDATE") !=
        (dtpNextDate->date() == kCveNoDate ? QDate() : dtpNextDate->date()))
        set(u"F_NEXTCONTECTDATE", dtpNextDate->date() == kCveNoDate
                                      ? OleVariant()
                                      : OleVariant(TDateTime::fromDate(dtpNextDate->date())));
    set(u"F_CONTENT", ReminderWindowParts::TextValue(dbmmoContent->toPlainText().trimmed()));
    set(u"F_REMARK", ReminderWindowParts::TextValue(dbeRemark->text()));
    set(u"F_WORKERID", ReminderWindowParts::TextValue(cbbWorker->currentData().toString()));
    set(u"F_SHOPID", ReminderWindowParts::TextValue(cbbShop->currentData().toString()));
}

// The typed values go into the row first; LookupMember may then replace the card number in it with
// the F_ID the server returned. If nobody is found, the row keeps the typed number and
// showMember() warns.
void TClientVisitEdiTForm::ClientIDLeft()
{
    const QString id = dbeClientID->text().trimmed();
    if (id.isEmpty() || m_showing)
        return;
    storeRow();
    m_logic.LookupMember(id);
    showMember();
}

// An emptied worker box isn't stored on leaving; it reaches the row with the storeRow() of a save.
void TClientVisitEdiTForm::WorkerLeft()
{
    if (m_showing || cbbWorker->currentData().toString().isEmpty())
        return;
    storeRow();
}

bool TClientVisitEdiTForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // Qt has already moved the focus when FocusOut arrives, so focusWidget() names the control
    // being entered. Going to the return button starts no lookup, and the event itself is passed
    // on in any case.
    if (aEvent->type() == QEvent::FocusOut && !m_showing &&
        QApplication::focusWidget() != bbtnReturn) {
        if (aWatched == dbeClientID)
            ClientIDLeft();
        else if (aWatched == cbbWorker)
            WorkerLeft();
    }
    return TBaseForm::eventFilter(aWatched, aEvent);
}

void TClientVisitEdiTForm::keyPressEvent(QKeyEvent* aEvent)
{
    // focusNextChild() is protected in QWidget, so the helper gets it wrapped in a lambda. Keys it
    // doesn't take go on to the base class.
    if (!ReminderWindowParts::EditorKey(aEvent, dbeClientID, [this] { focusNextChild(); }))
        TBaseForm::keyPressEvent(aEvent);
}

void TClientVisitEdiTForm::bbtnSaveClick()
{
    // Asked before storeRow(), so an emptied card number isn't written into the row.
    if (dbeClientID->text().trimmed().isEmpty()) {
        MsgBox(CVL::StepText(CVL::TStep::NoClient, QString()), MB::ICONERROR);
        dbeClientID->setFocus();
        return;
    }
    storeRow();
    // Keeps a second press from starting another save while this one is running.
    bbtnSave->setEnabled(false);
    QString message;
    CVL::TStep step = CVL::TStep::Unchanged;
    try {
        step = m_logic.Save(message);
    } catch (...) {
        // The button must work again after an exception too; the exception itself is passed on.
        bbtnSave->setEnabled(true);
        throw;
    }
    bbtnSave->setEnabled(true);
    switch (step) {
    case CVL::TStep::Saved:
        FlashSavedTip(pnlTip, Qt::red, 1000);
        // Save has loaded a fresh row by now: an empty one for a new visit, the stored one read
        // again otherwise. The controls have to follow it, or the next storeRow() would write the
        // old values back.
        showRow();
        dbeClientID->setFocus();
        break;
    case CVL::TStep::Unchanged:
        break;
    case CVL::TStep::NoClient:
        MsgBox(CVL::StepText(step, message), MB::ICONERROR);
        dbeClientID->setFocus();
        break;
    case CVL::TStep::NoDate:
        MsgBox(CVL::StepText(step, message), MB::ICONERROR);
        dtpDate->setFocus();
        break;
    case CVL::TStep::NoContent:
        MsgBox(CVL::StepText(step, message), MB::ICONERROR);
        dbmmoContent->setFocus();
        break;
    // The controls aren't refilled, so what was typed stays for another try.
    case CVL::TStep::Refused:
        MsgBox(CVL::StepText(step, message), MB::ICONERROR);
        break;
    }
}
