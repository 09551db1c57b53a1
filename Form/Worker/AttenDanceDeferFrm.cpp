/*
 * Shows the stored start delays in a filtered grid and edits one of them at a time in a modal
 * window. The list window turns its dates, checked shops and worker text into a query through
 * TAttenDanceDeferLogic, and hands the chosen F_ID, or an empty text for a new record, to the
 * editor. The editor works on the logic's cdsAttedDanceDefer: finished edits are written into that
 * dataset, and showRow copies it back into the widgets. After a successful save the Saved callback
 * makes the list load again while the editor is still open.
 */
#include "AttenDanceDeferFrm.h"

#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "FieldLinks.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "RecordForms.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The list's constructor reads this path and its closeEvent writes it, so both must keep using the
// same one or the saved column layout is not found again.
const QString adLayout = u"GridIni/AttenDanceDeferBrowseForm.ini"_s;

// A record to show or fill: a stored one, or the new one being typed (not posted yet).
bool adHasRow(const TClientDataSet& aRows)
{
    return aRows.Active() && (aRows.State() == dsInsert || !aRows.IsEmpty());
}

QPushButton* adButton(QWidget* aParent, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aParent);
    b->setObjectName(aName);
    return b;
}

// Gives empty text when there is no record, no such field or a null value, so a cleared moment
// shows as an empty edit.
QString adText(const TClientDataSet& aRows, const char16_t* aField, const QString& aFormat)
{
    const TField* f = adHasRow(aRows) ? aRows.FindField(aField) : nullptr;
    return f && !f->IsNull() ? f->AsDateTime().toDateTime().toString(aFormat) : QString();
}

} // namespace

TAttenDanceDeferBrowseForm::TAttenDanceDeferBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"AttenDanceDeferBrowseForm"_s);
    setWindowTitle(u"上班考勤延时调整"_s);
    // exec() blocks until the editor closes, which OpenAttendanceDeferEditor relies on because its
    // editor is a local variable. A replacement must also be finished with the editor when it
    // returns.
    ShowEdit = [](TAttenDanceDeferEdiTForm& aEditor) { aEditor.exec(); };
    // Both ends of the span start at today, so the first list covers a single day.
    const QDate today = Clock::currentDate();
    const auto dateEdit = [&](const QString& aName) {
        auto* e = new QDateEdit(today, this);
        e->setObjectName(aName);
        e->setDisplayFormat(u"yyyy-MM-dd"_s);
        e->setCalendarPopup(true);
        return e;
    };
    cxdtdtStartDate = dateEdit(u"cxdtdtStartDate"_s);
    cxdtdtEndDate = dateEdit(u"cxdtdtEndDate"_s);
    edtWorkerId = new QLineEdit(this);
    edtWorkerId->setObjectName(u"edtWorkerId"_s);
    edtWorkerId->setMaximumWidth(100);
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    FillShopCheckCombo(cxccbShop);
    bbtnSearch = adButton(this, u"bbtnSearch"_s, u"刷新(&F)"_s);
    bbtnAdd = adButton(this, u"bbtnAdd"_s, u"新增(&A)"_s);
    bbtnEdit = adButton(this, u"bbtnEdit"_s, u"编辑(&E)"_s);
    bbtnDelete = adButton(this, u"bbtnDelete"_s, u"删除(&D)"_s);
    bbtnPrint = adButton(this, u"bbtnPrint"_s, u"打印表格(&P)"_s);
    bbtnReturn = adButton(this, u"bbtnReturn"_s, u"返回(&R)"_s);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"延迟日期"_s, this));
    top->addWidget(cxdtdtStartDate);
    top->addWidget(new QLabel(u"-->"_s, this));
    top->addWidget(cxdtdtEndDate);
    top->addWidget(new QLabel(u"工号"_s, this));
    top->addWidget(edtWorkerId);
    top->addWidget(new QLabel(u"员工店号"_s, this));
    top->addWidget(cxccbShop);
    for (QPushButton* b : {bbtnSearch, bbtnAdd, bbtnEdit, bbtnDelete, bbtnPrint})
        top->addWidget(b);
    top->addStretch(1);
    top->addWidget(bbtnReturn);

    cxgdbAttendAnceDefer = new TDataSetGrid(&cdsVAttendanceDefer, this);
    cxgdbAttendAnceDefer->setObjectName(u"cxgdbAttendAnceDefer"_s);
    cxgdbAttendAnceDefer->model()->setColumns({{u"F_WORKERID"_s, u"工号"_s},
                                               {u"F_WORKERNAME"_s, u"姓名"_s},
                                               {u"F_HEADSHIPNAME"_s, u"职务"_s},
                                               {u"F_NEXTWROKERDATE"_s, u"延迟日期"_s},
                                               {u"F_MINUTE"_s, u"延迟分钟"_s},
                                               {u"F_CAUSE"_s, u"原因"_s},
                                               {u"F_PREWORKERDATATIME"_s, u"考勤时间"_s},
                                               {u"F_PREDATETIME"_s, u"正常时间"_s},
                                               {u"F_USERNAME"_s, u"操作员"_s},
                                               {u"F_SHOPID"_s, u"店号"_s}});
    cxgdbAttendAnceDefer->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Restored only after setColumns, so that the columns the layout applies to already exist.
    WorkerQueueQueryWidgets::RestoreGridLayout(*cxgdbAttendAnceDefer, adLayout);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(cxgdbAttendAnceDefer, 1);

    // The two filters feed eventFilter: Enter in the worker edit reloads the list, Delete in the
    // grid removes a record.
    edtWorkerId->installEventFilter(this);
    cxgdbAttendAnceDefer->view()->installEventFilter(this);
    guardedConnect(bbtnSearch, &QPushButton::clicked, this, [this] { LoadAttendanceDeferList(); });
    guardedConnect(bbtnAdd, &QPushButton::clicked, this,
                   [this] { OpenAttendanceDeferEditor(QString()); });
    guardedConnect(bbtnEdit, &QPushButton::clicked, this, [this] {
        // FieldByName reads the dataset's current record, so the dataset is brought to the grid's
        // row before F_ID is taken. With no rows the button does nothing.
        if (cdsVAttendanceDefer.Active() && !cdsVAttendanceDefer.IsEmpty()) {
            cxgdbAttendAnceDefer->gotoCurrentRow();
            OpenAttendanceDeferEditor(cdsVAttendanceDefer.FieldByName(u"F_ID")->AsString());
        }
    });
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, [this] { DeleteAttendanceDefer(); });
    guardedConnect(bbtnPrint, &QPushButton::clicked, this, [this] {
        // The preview is an optional service; while none is installed the button does nothing.
        if (const auto& preview = windowServices().printPreview)
            preview(*cxgdbAttendAnceDefer);
    });
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);
    resize(1150, 620);
    // Has to come last: loading reads the date, shop and worker filters and then refreshes the
    // grid, so all of these must have been created.
    LoadAttendanceDeferList();
}

TAttenDanceDeferBrowseForm::~TAttenDanceDeferBrowseForm() = default;

// Replaces the rows with those matching the current filters. The worker text is only trimmed here,
// and an empty one is passed on as it is.
void TAttenDanceDeferBrowseForm::LoadAttendanceDeferList()
{
    cdsVAttendanceDefer.Close();
    cdsVAttendanceDefer.SetData(TAttenDanceDeferLogic::ListOf(
        cxdtdtStartDate->date().toString(u"yyyy-MM-dd"_s),
        cxdtdtEndDate->date().toString(u"yyyy-MM-dd"_s),
        WorkerQueueQueryWidgets::CheckedShops(cxccbShop), edtWorkerId->text().trimmed()));
    if (!cdsVAttendanceDefer.Active())
        cdsVAttendanceDefer.Open();
    // The list shows the worker's number, not his archive number.
    if (TField* worker = cdsVAttendanceDefer.FindField(u"F_WORKERID"))
        worker->OnGetText = [](TField& f, QString& aText, bool) {
            if (const QString shown = FindWorkerIDByArchivesID(f.AsString().trimmed());
                !shown.isEmpty())
                aText = shown;
        };
    cxgdbAttendAnceDefer->model()->refresh();
    WorkerQueueQueryWidgets::WidenColumnsToContents(*cxgdbAttendAnceDefer);
}

// An empty aID starts a new record. Saved is set before the window is shown, and its captured this
// stays valid because the editor lives only inside this call.
void TAttenDanceDeferBrowseForm::OpenAttendanceDeferEditor(const QString& aID)
{
    TAttenDanceDeferEdiTForm editor(this);
    editor.Saved = [this] { LoadAttendanceDeferList(); };
    editor.SetID(aID);
    ShowEdit(editor);
}

// Deletes the current record only, even though the grid lets several rows be selected. False
// covers an empty list, a declined question and a refused deletion; the list is read again only
// after a success.
bool TAttenDanceDeferBrowseForm::DeleteAttendanceDefer()
{
    if (!cdsVAttendanceDefer.Active() || cdsVAttendanceDefer.IsEmpty())
        return false;
    cxgdbAttendAnceDefer->gotoCurrentRow();
    // DEFBUTTON2 preselects No, so an Enter pressed by habit does not delete anything.
    if (MsgBox(u"您真的要删除吗？"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    QString message;
    if (!TAttenDanceDeferLogic::Delete(cdsVAttendanceDefer.FieldByName(u"F_ID")->AsString(),
                                       message)) {
        MsgBox(u"删除数据失败！ 请检查："_s + message, MB::ICONINFORMATION);
        return false;
    }
    LoadAttendanceDeferList();
    return true;
}

// Returning true ends the key's journey here. An Enter passed on could reach QDialog, which may
// answer it by pressing a default button. All other events go to the base class.
bool TAttenDanceDeferBrowseForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (aWatched == edtWorkerId && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            LoadAttendanceDeferList();
            return true;
        }
        if (aWatched == cxgdbAttendAnceDefer->view() && key == Qt::Key_Delete) {
            DeleteAttendanceDefer();
            return true;
        }
    }
    return TBaseForm::eventFilter(aWatched, aEvent);
}

void TAttenDanceDeferBrowseForm::closeEvent(QCloseEvent* aEvent)
{
    WorkerQueueQueryWidgets::SaveGridLayout(*cxgdbAttendAnceDefer, adLayout);
    TBaseForm::closeEvent(aEvent);
}

TAttenDanceDeferEdiTForm::TAttenDanceDeferEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"AttenDanceDeferEdiTForm"_s);
    setWindowTitle(u"员工上班考勤延时调整"_s);
    // Bound to the logic's dataset object itself. SetID closes and refills that same object, so
    // the link made here holds for every record shown later.
    m_links = new TFieldLinks(&m_logic.cdsAttedDanceDefer, this);
    const auto edit = [&](const QString& aName, const QString& aHint) {
        auto* e = new QLineEdit(this);
        e->setObjectName(aName);
        e->setToolTip(aHint);
        return e;
    };
    edtWorkerId = edit(u"edtWorkerId"_s, QString());
    edtNextDate = edit(u"edtNextDate"_s, u"YYYY-MM-DD"_s);
    edtPreDateTime = edit(u"edtPreDateTime"_s, u"上次下班准时时间"_s);
    edtPreWorkerDateTime = edit(u"edtPreWorkerDateTime"_s, u"上次下班考勤时间"_s);
    edtMinute = edit(u"edtMinute"_s, QString());
    edtMinute->setMaxLength(10);
    // Minutes are the one value tied to its field by a link. The worker, the moments and the cause
    // are carried by the handlers below and by showRow.
    m_links->link(edtMinute, u"F_MINUTE"_s);
    memCause = new QPlainTextEdit(this);
    memCause->setObjectName(u"memCause"_s);
    bbtnSave = adButton(this, u"bbtnSave"_s, u"保存(&S)"_s);
    bbtnClose = adButton(this, u"bbtnClose"_s, u"返回(&R)"_s);
    pnlAWoke = RecordSavedTip(this);
    auto* form = new QFormLayout;
    form->addRow(u"工    号"_s, edtWorkerId);
    form->addRow(u"延迟日期"_s, edtNextDate);
    form->addRow(u"正常时间"_s, edtPreDateTime);
    form->addRow(u"考勤时间"_s, edtPreWorkerDateTime);
    form->addRow(u"延时分钟"_s, edtMinute);
    form->addRow(u"原    因"_s, memCause);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlAWoke);
    buttons->addStretch(1);
    buttons->addWidget(bbtnSave);
    buttons->addWidget(bbtnClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addLayout(buttons);
    SetEnterMovesFocus(true);

    edtWorkerId->installEventFilter(this);
    guardedConnect(edtNextDate, &QLineEdit::editingFinished, this,
                   [this] { takeMoment(edtNextDate, u"F_NEXTWROKERDATE"_s, true); });
    guardedConnect(edtPreDateTime, &QLineEdit::editingFinished, this,
                   [this] { takeMoment(edtPreDateTime, u"F_PREDATETIME"_s, false); });
    guardedConnect(edtPreWorkerDateTime, &QLineEdit::editingFinished, this,
                   [this] { takeMoment(edtPreWorkerDateTime, u"F_PREWORKERDATATIME"_s, false); });
    // Runs on every change of the text, including the setPlainText call in showRow. The comparison
    // with the field ends that case early, so merely showing a record does not put it into edit
    // state.
    guardedConnect(memCause, &QPlainTextEdit::textChanged, this, [this] {
        TClientDataSet& d = m_logic.cdsAttedDanceDefer;
        if (!adHasRow(d))
            return;
        // Only the first 200 characters are stored. Of 230 typed ones the widget still shows all
        // until the next showRow, which puts the stored 200 back.
        const QString text = memCause->toPlainText().left(200);
        if (d.FieldByName(u"F_CAUSE")->AsString() == text)
            return;
        // A field may be written only in edit or insert state, so a record that is just being
        // browsed is switched first.
        if (d.State() != dsEdit && d.State() != dsInsert)
            d.Edit();
        d.FieldByName(u"F_CAUSE")->SetAsString(text);
    });
    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    connect(bbtnClose, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(440, 380);
    edtWorkerId->setFocus();
}

TAttenDanceDeferEdiTForm::~TAttenDanceDeferEdiTForm() = default;

// The logic must load the record before showRow, which reads nothing but the logic's dataset.
void TAttenDanceDeferEdiTForm::SetID(const QString& aID)
{
    m_logic.SetID(aID);
    showRow();
}

void TAttenDanceDeferEdiTForm::SetWorkerID(const QString& aArchivesID)
{
    m_logic.SetWorkerID(aArchivesID);
    showRow();
}

// Overwrites whatever was typed with what the record holds, so rejected input disappears here.
// setText does not emit editingFinished, so the moment edits do not call takeMoment again.
void TAttenDanceDeferEdiTForm::showRow()
{
    const TClientDataSet& d = m_logic.cdsAttedDanceDefer;
    m_links->refresh();
    edtWorkerId->setText(m_logic.WorkerText());
    edtNextDate->setText(adText(d, u"F_NEXTWROKERDATE", u"yyyy-MM-dd"_s));
    edtPreDateTime->setText(adText(d, u"F_PREDATETIME", u"yyyy-MM-dd HH:mm:ss"_s));
    edtPreWorkerDateTime->setText(adText(d, u"F_PREWORKERDATATIME", u"yyyy-MM-dd HH:mm:ss"_s));
    const TField* cause = adHasRow(d) ? d.FindField(u"F_CAUSE") : nullptr;
    const QString text = cause ? cause->AsString() : QString();
    // Setting equal text would still move the cursor to the start and drop the undo history.
    if (memCause->toPlainText() != text)
        memCause->setPlainText(text);
}

// Reads a full date and time first, otherwise the first ten characters as a date at midnight: a
// date followed by "08:30" without seconds is stored as 00:00:00 of that day. Unreadable text
// leaves the field alone, and showRow then brings the old value back.
void TAttenDanceDeferEdiTForm::takeMoment(QLineEdit* aEdit, const QString& aField, bool aDateOnly)
{
    TClientDataSet& d = m_logic.cdsAttedDanceDefer;
    if (!adHasRow(d))
        return;
    const QString text = aEdit->text().trimmed();
    QDateTime at = QDateTime::fromString(text, u"yyyy-MM-dd HH:mm:ss"_s);
    if (!at.isValid())
        at = QDateTime(QDate::fromString(text.left(10), u"yyyy-MM-dd"_s), QTime(0, 0));
    // The delay date carries no time of day: 08:30:00 typed after it is reset to 00:00:00.
    if (aDateOnly && at.isValid())
        at.setTime(QTime(0, 0));
    if (d.State() != dsEdit && d.State() != dsInsert)
        d.Edit();
    // Tested before validity because empty text is an invalid moment too, yet it means clearing
    // the field and not keeping it.
    if (text.isEmpty())
        d.FieldByName(aField)->Clear();
    else if (at.isValid())
        d.FieldByName(aField)->SetAsDateTime(TDateTime::fromDateTime(at));
    // Recalculated after any of the three moment edits. When both times yield a delay, it replaces
    // minutes that were typed by hand.
    m_logic.UpdateMinutes();
    showRow();
}

// On success TakeWorker has already written the worker into the record. On refusal the text is
// selected so that the next typing replaces it. An empty edit is not refused here; Save asks for
// it.
void TAttenDanceDeferEdiTForm::edtWorkerIdExit()
{
    const QString refusal = m_logic.TakeWorker(edtWorkerId->text());
    if (refusal.isEmpty())
        return;
    edtWorkerId->setFocus();
    edtWorkerId->selectAll();
    MsgBox(refusal, MB::ICONINFORMATION);
}

bool TAttenDanceDeferEdiTForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // Leaving towards "返回(&R)" checks nothing: the window is going.
    if (aWatched == edtWorkerId && aEvent->type() == QEvent::FocusOut &&
        QApplication::focusWidget() != bbtnClose)
        edtWorkerIdExit();
    // Passed on even after the check, since the line edit needs its own FocusOut handling. Qt has
    // already switched focusWidget() to the new widget when this event arrives, which is why the
    // test above can see where the focus is going.
    return TBaseForm::eventFilter(aWatched, aEvent);
}

// The typed worker text goes to Save before showRow can overwrite it. showRow runs whatever the
// outcome, because Save may have loaded another record or started a new one.
bool TAttenDanceDeferEdiTForm::bbtnSaveClick()
{
    using S = TAttenDanceDeferLogic::TStep;
    const S step = m_logic.Save(edtWorkerId->text());
    showRow();
    if (step == S::AskWorker) {
        edtWorkerId->setFocus();
        return false;
    }
    if (step == S::AskDate) {
        edtNextDate->setFocus();
        return false;
    }
    // Nothing, Stopped and Refused end here without a further message; Save has already shown one
    // for the last two.
    if (step != S::Saved)
        return false;
    FlashSavedTip(pnlAWoke, QColor(Qt::red), 1000);
    edtWorkerId->setFocus();
    // Calling an empty std::function throws, and an editor opened without a list has none set.
    if (Saved)
        Saved();
    return true;
}
