/*
 * Builds the entry window for one transfer and hands what is typed to TWorkerRedeployLogic, which
 * owns the datasets and makes the calls that load and store them. SetAutoID has to run before the
 * window is used: it opens the logic, fills the shop and duty boxes from it and then shows the
 * row. Leaving the number box runs WorkerExit, which brings the found worker's shop and duty into
 * the boxes. SaveClick turns the outcome of a save into a message, a retry or a fresh entry.
 * Between these steps m_checkedNumber suppresses repeated look-ups, and m_movedWorkers tells the
 * destructor to push the shared worker data.
 */
#include "WorkerRedeployEditFrm.h"
#include "WorkerFormParts.h"

#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "datamodules/SharedMemoryDataUnt.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace worker_redeploy_edit_form {

// Index 0 is a blank entry, the one chooseData falls back to. The other entries show number and
// name but carry the bare trimmed number as their data, and SaveClick sends that data, not the
// caption. The walk leaves aShops at its end, so a caller must not count on its current row.
void fillShops(QComboBox* aBox, TClientDataSet& aShops)
{
    aBox->clear();
    aBox->addItem(QString(), QString());
    for (aShops.First(); !aShops.Eof(); aShops.Next()) {
        const QString id = aShops.FieldByName(u"F_ID")->AsString().trimmed();
        aBox->addItem(id + u"  "_s + aShops.FieldByName(u"F_NAME")->AsString().trimmed(), id);
    }
}

// findData gives -1 for a shop that is not in the list, and the maximum turns that into 0, the
// blank entry; a shop found at index 3 stays 3.
void chooseData(QComboBox* aBox, const QString& aValue)
{
    aBox->setCurrentIndex(std::max(0, aBox->findData(aValue.trimmed())));
}

} // namespace worker_redeploy_edit_form

namespace RE = worker_redeploy_edit_form;

TWorkerRedeployEdiTForm::TWorkerRedeployEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"WorkerRedeployEdiTForm"_s);
    setWindowTitle(u"员工工作调动"_s);
    dbeWorkerId = new QLineEdit(this);
    dbeWorkerId->setObjectName(u"dbeWorkerId"_s);
    dbeWorkerId->setMaxLength(10);
    lblName = new QLabel(this);
    dbdteDate = WorkerFormParts::DateEdit(this);
    dblcbShopId = new QComboBox(this);
    dblcbShopId->setObjectName(u"dblcbShopId"_s);
    dbeDept = new QLineEdit(this);
    dbeDept->setMaxLength(50);
    dblcbNewShopId = new QComboBox(this);
    dblcbNewShopId->setObjectName(u"dblcbNewShopId"_s);
    dbeNewDept = new QLineEdit(this);
    dbeNewDept->setObjectName(u"dbeNewDept"_s);
    dbeNewDept->setMaxLength(50);
    dbeNewWorkerId = new QLineEdit(this);
    dbeNewWorkerId->setObjectName(u"dbeNewWorkerId"_s);
    dbeNewWorkerId->setMaxLength(10);
    dblcbDuty = new QComboBox(this);
    dblcbDuty->setObjectName(u"dblcbDuty"_s);
    dbeRemark = new QLineEdit(this);
    dbeRemark->setMaxLength(200);
    btnSave = new QPushButton(u"保存(&S)"_s, this);
    btnSave->setObjectName(u"btnSave"_s);
    btnExit = new QPushButton(u"返回(&R)"_s, this);
    btnExit->setObjectName(u"btnExit"_s);
    pnlSaved = WorkerFormParts::SavedTip(this);

    auto* fields = new QGridLayout;
    int row = 0;
    // row is captured by reference and advanced by each call, so the order of the calls is the
    // order on screen.
    auto line = [&](const QString& aCaption, QWidget* aBox, QWidget* aBeside = nullptr) {
        fields->addWidget(new QLabel(aCaption, this), row, 0);
        fields->addWidget(aBox, row, 1);
        if (aBeside)
            fields->addWidget(aBeside, row, 2);
        ++row;
    };
    line(u"工  号："_s, dbeWorkerId, lblName);
    line(u"日  期："_s, dbdteDate);
    line(u"原店号："_s, dblcbShopId);
    line(u"原部门："_s, dbeDept);
    line(u"新店号："_s, dblcbNewShopId);
    line(u"新部门："_s, dbeNewDept);
    line(u"新工号："_s, dbeNewWorkerId);
    line(u"职  务："_s, dblcbDuty);
    // Placed by hand because this box spans columns 1 and 2; row is not advanced, as nothing
    // follows.
    fields->addWidget(new QLabel(u"备  注："_s, this), row, 0);
    fields->addWidget(dbeRemark, row, 1, 1, 2);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlSaved);
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    auto* root = new QVBoxLayout(this);
    root->addLayout(fields);
    root->addStretch(1);
    root->addLayout(buttons);
    SetEnterMovesFocus(true);

    // editingFinished comes on Enter as well as on loss of focus. Moving to the exit button skips
    // the check, so a wrong number does not hold up closing with a message. A disabled box, as
    // when an existing transfer is edited, is not checked either.
    connect(dbeWorkerId, &QLineEdit::editingFinished, this, [this] {
        // Leaving an unchanged number again keeps the shop and duty chosen since.
        if (QApplication::focusWidget() == btnExit || !dbeWorkerId->isEnabled() ||
            dbeWorkerId->text().trimmed() == m_checkedNumber)
            return;
        runGuarded(u"TWorkerRedeployEdiTForm.dbeWorkerIdExit"_s, [this] { WorkerExit(); });
    });
    connect(btnSave, &QPushButton::clicked, this,
            [this] { runGuarded(u"TWorkerRedeployEdiTForm.Save"_s, [this] { SaveClick(); }); });
    connect(btnExit, &QPushButton::clicked, this, [this] { close(); });
    resize(560, 420);
}

TWorkerRedeployEdiTForm::~TWorkerRedeployEdiTForm()
{
    // Closing takes the focus away from the number box after the members are gone.
    dbeWorkerId->blockSignals(true);
    if (!m_movedWorkers)
        return;
    // A destructor is noexcept by default, so an exception leaving it would end the program.
    try {
        TSharedMemoryDataRule::PushWorkerToMemoryData();
    } catch (const std::exception&) {
        // The shared lists refresh on their own later; closing must not fail for it.
    }
}

void TWorkerRedeployEdiTForm::SetAutoID(int aAutoID)
{
    m_logic.Open(aAutoID);
    RE::fillShops(dblcbShopId, m_logic.cdsShop);
    RE::fillShops(dblcbNewShopId, m_logic.cdsShop);
    dblcbDuty->clear();
    // Keeps index 0 for "no duty"; WorkerExit relies on this when it accepts only an index above
    // 0.
    dblcbDuty->addItem(QString());
    TClientDataSet& h = m_logic.cdsHeadShip;
    for (h.First(); !h.Eof(); h.Next())
        dblcbDuty->addItem(h.FieldByName(u"F_NAME")->AsString().trimmed());
    // Comes last because the row's shops and duty can only be selected once the boxes hold their
    // entries.
    showRecord();
}

void TWorkerRedeployEdiTForm::showRecord()
{
    TClientDataSet& d = m_logic.cdsWorkerRedeploy;
    if (!d.Active() || d.IsEmpty())
        return;
    dbeWorkerId->setText(d.FieldByName(u"F_WORKERID")->AsString().trimmed());
    // The number shown counts as checked, so merely passing through the box does not fetch the
    // worker again and replace the stored shop and duty.
    m_checkedNumber = dbeWorkerId->text();
    lblName->setText(m_logic.WorkerName());
    if (!d.FieldByName(u"F_DATE")->IsNull())
        dbdteDate->setDate(d.FieldByName(u"F_DATE")->AsDateTime().date());
    RE::chooseData(dblcbShopId, d.FieldByName(u"F_SHOPID")->AsString());
    dbeDept->setText(d.FieldByName(u"F_DEPT")->AsString());
    RE::chooseData(dblcbNewShopId, d.FieldByName(u"F_NEWSHOPID")->AsString());
    dbeNewDept->setText(d.FieldByName(u"F_NEWDEPT")->AsString());
    dbeNewWorkerId->setText(d.FieldByName(u"F_NEWWORKERID")->AsString().trimmed());
    dblcbDuty->setCurrentIndex(
        std::max(0, dblcbDuty->findText(d.FieldByName(u"F_DUTY")->AsString().trimmed())));
    dbeRemark->setText(d.FieldByName(u"F_REMARK")->AsString());
}

bool TWorkerRedeployEdiTForm::WorkerExit()
{
    const QString number = dbeWorkerId->text().trimmed();
    if (number.isEmpty()) {
        lblName->clear();
        m_checkedNumber.clear();
        return false;
    }
    const TWorkerRedeployLogic::WorkerCheck check = m_logic.CheckWorker(number);
    // Only a found number is remembered. A refused one leaves this empty, so leaving the box with
    // the same number again repeats the check and the message.
    m_checkedNumber = check == TWorkerRedeployLogic::WorkerCheck::Found ? number : QString();
    if (check == TWorkerRedeployLogic::WorkerCheck::Found) {
        // Only what the worker gives; the boxes typed already keep their text.
        TClientDataSet& d = m_logic.cdsWorkerRedeploy;
        lblName->setText(m_logic.WorkerName());
        RE::chooseData(dblcbShopId, d.FieldByName(u"F_SHOPID")->AsString());
        const int duty = dblcbDuty->findText(d.FieldByName(u"F_DUTY")->AsString().trimmed());
        // -1 means the duty is not in the list and 0 is the blank entry; in both cases the duty
        // already chosen stays.
        if (duty > 0)
            dblcbDuty->setCurrentIndex(duty);
        return true;
    }
    lblName->clear();
    if (check == TWorkerRedeployLogic::WorkerCheck::Left)
        MsgBox(u"您输入的职员已离职!"_s, MB::ICONINFORMATION);
    MsgBox(u"您输入的职员不存在,请检查!"_s, MB::ICONINFORMATION);
    dbeWorkerId->setFocus();
    return false;
}

// aMessage is a copy because each failed retry overwrites it, so the next question shows the
// newest server text. Answering no leaves the update pending in the logic, and the next SaveClick
// takes it up again.
bool TWorkerRedeployEdiTForm::offerWorkerUpdate(QString aMessage)
{
    for (;;) {
        if (MsgBox(u"调动记录已保存,但职员的工号、店号和职务没有更新:"_s + aMessage +
                       u"\n是否重新更新职员资料?"_s,
                   MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
            return false;
        if (m_logic.RetryWorkerUpdate(aMessage))
            return true;
    }
}

bool TWorkerRedeployEdiTForm::SaveClick()
{
    const bool wasNew = m_logic.IsNew();
    QString message;
    QString focus;
    TWorkerRedeployLogic::Outcome outcome = TWorkerRedeployLogic::Outcome::Saved;
    // The boxes are not read in this branch. Going through Save again would find no changes in the
    // stored row, return Saved and leave the worker where he was.
    if (m_logic.HasPendingWorkerUpdate()) {
        // The transfer is stored already: only the worker is still to be moved.
        if (!m_logic.RetryWorkerUpdate(message))
            outcome = TWorkerRedeployLogic::Outcome::WorkerNotMoved;
    } else {
        outcome = m_logic.Save(
            {dbeWorkerId->text(), dbdteDate->date(), dblcbShopId->currentData().toString(),
             dbeDept->text(), dblcbNewShopId->currentData().toString(), dbeNewDept->text(),
             dbeNewWorkerId->text(), dblcbDuty->currentText(), dbeRemark->text()},
            message, focus);
    }
    switch (outcome) {
    case TWorkerRedeployLogic::Outcome::Refused:
        // The icon depends on the exact text, so this literal has to match the one
        // TWorkerRedeployLogic::Save returns for an empty number.
        MsgBox(message, message == u"工号不能为空！"_s ? MB::ICONERROR : MB::ICONINFORMATION);
        // focus holds an object name given in the constructor; a box renamed in only one of the
        // two places would no longer receive the focus.
        for (QWidget* box : std::initializer_list<QWidget*>{dbeWorkerId, dbeNewWorkerId,
                                                            dblcbNewShopId, dblcbShopId})
            if (box->objectName() == focus)
                box->setFocus();
        return false;
    case TWorkerRedeployLogic::Outcome::ServerRefused:
        MsgBox(u"有错误产生，请检查！"_s + message, MB::ICONINFORMATION);
        return false;
    case TWorkerRedeployLogic::Outcome::WorkerNotMoved:
        if (!offerWorkerUpdate(message))
            return false;
        break;
    case TWorkerRedeployLogic::Outcome::Saved:
        break;
    }
    // Reached when the outcome is Saved or a retry succeeded. The push itself waits for the
    // destructor, so several transfers entered in one sitting cause one push.
    m_movedWorkers = true;
    FlashSavedTip(pnlSaved, QColor(255, 0, 0), 1000);
    // A new transfer is followed by another blank one: SetAutoID reloads the lists and appends a
    // fresh row, dated today. An edited transfer stays on screen.
    if (wasNew) {
        SetAutoID(-1);
        dbeWorkerId->clear();
        m_checkedNumber.clear();
        lblName->clear();
        dbeWorkerId->setFocus();
    }
    return true;
}

void TWorkerRedeployEdiTForm::keyPressEvent(QKeyEvent* aEvent)
{
    // Escape returns to the number box and is not passed to the base class; other keys are.
    if (aEvent->key() == Qt::Key_Escape) {
        dbeWorkerId->setFocus();
        aEvent->accept();
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}
