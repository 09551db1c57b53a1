/*
 * Lets users enter talks with staff, browse them and keep the templates talks are made from. In
 * TTalkEdiTForm a grid row fills the boxes through showTalk, and a changed box writes back through
 * storeTalk, with m_showing keeping the first from setting off the second. TTalkBrowseForm hands
 * its columns and TalkLogic functions to its base and opens the edit form on a row by calling
 * SetAutoID before exec. TTalkTemplateEdiTForm edits template lines, filtered by the talk type
 * picked on the left. Edits stay in the datasets until a save passes them to TalkLogic.
 */
#include "TalkFrm.h"
#include "TalkLogic.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace talk_form {

const QString kGridLayout = u"GridIni/TalkBrowseGrdExpenses.ini"_s;

// The talks' worker and type codes as the users know them.
void showTalkTexts(TClientDataSet& aTalks, TClientDataSet& aWorkers, TClientDataSet& aTypes)
{
    // The handlers keep references to the lookup datasets, so those must live as long as the
    // talks' fields can be asked for text. The stored archive numbers do not change; the users see
    // worker numbers.
    for (const char16_t* field : {u"F_WORKERID", u"F_INTERVIEWEE"})
        if (TField* f = aTalks.FindField(QString::fromUtf16(field)))
            f->OnGetText = [&aWorkers](TField& x, QString& text, bool) {
                text = WorkerFormParts::NameOfCode(aWorkers, x.AsString(), u"F_ARCHIVESID"_s,
                                                   u"F_ID"_s);
            };
    if (TField* f = aTalks.FindField(u"F_TALKTYPEID"))
        f->OnGetText = [&aTypes](TField& x, QString& text, bool) {
            text = WorkerFormParts::NameOfCode(aTypes, x.AsString());
        };
    // Any value other than zero reads as finished.
    if (TField* f = aTalks.FindField(u"F_ISCOMMIT"))
        f->OnGetText = [](TField& x, QString& text, bool) {
            text = x.AsInteger() != 0 ? u"完成"_s : u"未完成"_s;
        };
}

// The workers who may hold a talk ("number  name", the archive number as data), none first.
void fillHolders(QComboBox& aBox, TClientDataSet& aWorkers)
{
    // The blank entry is always index 0, which is why callers turn a failed findData of -1 into 0
    // to show "none".
    aBox.addItem(QString(), QString());
    for (aWorkers.First(); !aWorkers.Eof(); aWorkers.Next())
        aBox.addItem(aWorkers.FieldByName(u"F_ID")->AsString().trimmed() + u"  "_s +
                         aWorkers.FieldByName(u"F_NAME")->AsString().trimmed(),
                     aWorkers.FieldByName(u"F_ARCHIVESID")->AsString().trimmed());
}

} // namespace talk_form

namespace TK = talk_form;

// The lookups are loaded before the boxes and the template menu are filled from them, and the
// signals are connected last, so filling the boxes does not reach storeTalk.
TTalkEdiTForm::TTalkEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"TalkEdiTForm"_s);
    setWindowTitle(u"谈话记录"_s);
    edtWorkerID = new QLineEdit(this);
    edtWorkerID->setObjectName(u"edtWorkerID"_s);
    edtWorkerID->setMaxLength(10);
    lblName = new QLabel(this);
    chkUnfinished = new QCheckBox(u"未完成"_s, this);
    grid = new TDataSetGrid(&m_talks, this);
    grid->model()->setColumns({{u"F_WORKERID"_s, u"发起谈话"_s},
                               {u"F_INTERVIEWEE"_s, u"职员"_s},
                               {u"F_TALKDATE"_s, u"执行日期"_s},
                               {u"F_TALKTYPEID"_s, u"谈话类型"_s},
                               {u"F_ISCOMMIT"_s, u"是否完成"_s},
                               {u"F_REMARK"_s, u"谈话内容"_s},
                               {u"F_DATE"_s, u"日期"_s},
                               {u"F_USERNAME"_s, u"操作人"_s}});
    grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    cbbHolder = new QComboBox(this);
    dtpTalkDate = new QDateTimeEdit(this);
    dtpTalkDate->setCalendarPopup(true);
    // The server keeps the day a talk is due (a date column).
    dtpTalkDate->setDisplayFormat(u"yyyy-MM-dd"_s);
    cbbType = new QComboBox(this);
    chkCommit = new QCheckBox(u"是否完成"_s, this);
    memRemark = new QPlainTextEdit(this);
    memRemark->setMaximumHeight(90);
    auto* btnAdd = new QPushButton(u"新增(&A)"_s, this);
    auto* btnTemplate = new QPushButton(u"应用模板"_s, this);
    pmTemplates = new QMenu(this);
    btnTemplate->setMenu(pmTemplates);
    btnSetTemplate = new QPushButton(u"设置模板"_s, this);
    btnSave = new QPushButton(u"保存(&S)"_s, this);
    auto* btnClose = new QPushButton(u"返回(&R)"_s, this);
    pnlSaved = WorkerFormParts::SavedTip(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"职员："_s, this));
    top->addWidget(edtWorkerID);
    top->addWidget(lblName);
    top->addWidget(chkUnfinished);
    top->addStretch(1);
    top->addWidget(btnAdd);
    top->addWidget(btnTemplate);
    top->addWidget(btnSetTemplate);
    auto* detail = new QGridLayout;
    detail->addWidget(new QLabel(u"发起谈话："_s, this), 0, 0);
    detail->addWidget(cbbHolder, 0, 1);
    detail->addWidget(new QLabel(u"执行日期："_s, this), 0, 2);
    detail->addWidget(dtpTalkDate, 0, 3);
    detail->addWidget(new QLabel(u"谈话类型："_s, this), 1, 0);
    detail->addWidget(cbbType, 1, 1);
    detail->addWidget(chkCommit, 1, 3);
    detail->addWidget(new QLabel(u"谈话内容："_s, this), 2, 0, Qt::AlignTop);
    detail->addWidget(memRemark, 2, 1, 1, 3);
    detail->setColumnStretch(1, 1);
    detail->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlSaved);
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(grid, 1);
    root->addLayout(detail);
    root->addLayout(buttons);

    // m_lines holds the template lines of all the talk types; ApplyTemplate picks by type later.
    runGuarded(u"TTalkEdiTForm.Create"_s, [this] {
        m_workers.SetData(TalkLogic::Workers());
        m_types.SetData(TalkLogic::TalkTypes());
        m_lines.SetData(TalkLogic::TemplateLines());
    });
    TK::fillHolders(*cbbHolder, m_workers);
    // A blank type comes first, as in the holder box, so a talk without a type can be shown.
    cbbType->addItem(QString(), QString());
    for (m_types.First(); !m_types.Eof(); m_types.Next()) {
        const QString id = m_types.FieldByName(u"F_ID")->AsString().trimmed();
        const QString name = m_types.FieldByName(u"F_NAME")->AsString().trimmed();
        cbbType->addItem(name, id);
        // One template per talk type, applied from the menu.
        pmTemplates->addAction(name, this, [this, id] {
            // The id is captured by value, so the menu entry keeps its own type after the loop has
            // moved the dataset on.
            runGuarded(u"TTalkEdiTForm.ApplyTemplate"_s, [this, id] { ApplyTemplate(id); });
        });
    }
    // With no talk types the menu would be empty, so its button is hidden.
    btnTemplate->setVisible(!m_types.IsEmpty());
    grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right click in the grid opens the same template menu. The point is relative to the
    // viewport and must be mapped to the screen for popup.
    connect(grid->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (!pmTemplates->isEmpty())
            pmTemplates->popup(grid->view()->viewport()->mapToGlobal(at));
    });
    connect(grid->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showTalk(); });
    // Picks in these two boxes are reported by activated, which setCurrentIndex does not emit.
    for (QWidget* box : std::initializer_list<QWidget*>{cbbHolder, cbbType})
        connect(static_cast<QComboBox*>(box), &QComboBox::activated, this, [this] { storeTalk(); });
    // The date, the check box and the text also signal when code sets them, so storeTalk has to
    // test m_showing.
    connect(dtpTalkDate, &QDateTimeEdit::dateTimeChanged, this, [this] { storeTalk(); });
    connect(chkCommit, &QCheckBox::toggled, this, [this] { storeTalk(); });
    connect(memRemark, &QPlainTextEdit::textChanged, this, [this] { storeTalk(); });
    connect(chkUnfinished, &QCheckBox::toggled, this, [this] { filterUnfinished(); });
    // For a saved talk SetAutoID disables the number box, and no lookup is run for it.
    connect(edtWorkerID, &QLineEdit::editingFinished, this, [this] {
        if (edtWorkerID->isEnabled())
            runGuarded(u"TTalkEdiTForm.WorkerExit"_s, [this] { WorkerExit(); });
    });
    connect(btnAdd, &QPushButton::clicked, this,
            [this] { runGuarded(u"TTalkEdiTForm.Add"_s, [this] { AddClick(); }); });
    connect(btnSave, &QPushButton::clicked, this,
            [this] { runGuarded(u"TTalkEdiTForm.Save"_s, [this] { SaveClick(); }); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    // Needs right 11. The template window is modal, so when exec returns its work is done and the
    // lines are read again for the next ApplyTemplate.
    connect(btnSetTemplate, &QPushButton::clicked, this, [this] {
        if (!CheckRightShowMessage(11))
            return;
        TTalkTemplateEdiTForm form(this);
        form.exec();
        runGuarded(u"TTalkEdiTForm.Templates"_s,
                   [this] { m_lines.SetData(TalkLogic::TemplateLines()); });
    });
    resize(900, 600);
}

TTalkEdiTForm::~TTalkEdiTForm()
{
    // Closing takes the focus away from the number box after the members are gone.
    edtWorkerID->blockSignals(true);
}

// With -1 the form starts a new entry and the number box gets the focus. With another id that talk
// is loaded, the number box is locked, and worker number and name are looked up from the talk's
// own archive number.
void TTalkEdiTForm::SetAutoID(int aAutoID)
{
    m_autoID = aAutoID;
    m_talks.SetData(TalkLogic::ByAutoID(aAutoID));
    // Attached after the new data is in place and before the grid redraws, so the cells appear
    // with names and not codes.
    TK::showTalkTexts(m_talks, m_workers, m_types);
    grid->model()->refresh();
    if (aAutoID == -1) {
        edtWorkerID->setFocus();
    } else {
        edtWorkerID->setEnabled(false);
        const QString archive = m_talks.FieldByName(u"F_INTERVIEWEE")->AsString().trimmed();
        edtWorkerID->setText(
            WorkerFormParts::NameOfCode(m_workers, archive, u"F_ARCHIVESID"_s, u"F_ID"_s));
        lblName->setText(
            WorkerFormParts::NameOfCode(m_workers, archive, u"F_ARCHIVESID"_s, u"F_NAME"_s));
        grid->view()->selectRow(0);
    }
    // Called in both cases; without a talk it disables the boxes.
    showTalk();
}

// Opens the form on a worker: the number goes into the box, WorkerExit shows the name, and that
// worker's talks replace the rows. A blank archive number leaves everything as it was.
void TTalkEdiTForm::SetWorkerID(const QString& aArchivesID)
{
    if (aArchivesID.trimmed().isEmpty())
        return;
    edtWorkerID->setText(
        WorkerFormParts::NameOfCode(m_workers, aArchivesID, u"F_ARCHIVESID"_s, u"F_ID"_s));
    WorkerExit();
    m_talks.SetData(TalkLogic::OfWorker(aArchivesID.trimmed()));
    TK::showTalkTexts(m_talks, m_workers, m_types);
    // Applies the check box's filter to the new rows and redraws the grid, so no separate refresh
    // is needed.
    filterUnfinished();
}

// Turns the typed worker number into an archive number; an empty or unknown number gives an empty
// string.
QString TTalkEdiTForm::interviewee() const
{
    // Locate moves the cursor and so is not const. The position of m_workers carries no meaning
    // between calls, as its users here locate or loop from the start.
    auto& workers = const_cast<TClientDataSet&>(m_workers);
    const QString number = edtWorkerID->text().trimmed();
    return !number.isEmpty() && workers.Locate(u"F_ID"_s, OleVariant(number))
               ? workers.FieldByName(u"F_ARCHIVESID")->AsString().trimmed()
               : QString();
}

// Shows the name for the typed number, or clears it, and tells whether the number is known. An
// unknown number raises no message.
bool TTalkEdiTForm::WorkerExit()
{
    const QString archive = interviewee();
    lblName->setText(archive.isEmpty() ? QString()
                                       : WorkerFormParts::NameOfCode(
                                             m_workers, archive, u"F_ARCHIVESID"_s, u"F_NAME"_s));
    return !archive.isEmpty();
}

void TTalkEdiTForm::filterUnfinished()
{
    // The condition is set in either case and the check box merely switches it on or off.
    // Filtered-out talks stay in m_talks.
    m_talks.SetFilter(u"F_ISCOMMIT = 0"_s);
    m_talks.SetFiltered(chkUnfinished->isChecked());
    grid->model()->refresh();
    // The talk shown before may have been filtered out, so the boxes are filled again from the row
    // that is now current.
    showTalk();
}

// Copies the talk of the grid's current row into the boxes.
void TTalkEdiTForm::showTalk()
{
    WorkerFormParts::GoToGridRow(*grid, m_talks);
    const bool any = m_talks.Active() && !m_talks.IsEmpty();
    // With no talk there is nothing to write to, so the boxes are locked.
    for (QWidget* box :
         std::initializer_list<QWidget*>{cbbHolder, dtpTalkDate, cbbType, chkCommit, memRemark})
        box->setEnabled(any);
    if (!any)
        return;
    // Setting the boxes below emits change signals. Without this flag the first of them would make
    // storeTalk write the remaining boxes, still holding the previous talk, into this one.
    m_showing = true;
    // A holder no longer in the list gives -1 and is shown as the blank entry.
    cbbHolder->setCurrentIndex(
        std::max(0, cbbHolder->findData(m_talks.FieldByName(u"F_WORKERID")->AsString().trimmed())));
    if (!m_talks.FieldByName(u"F_TALKDATE")->IsNull())
        dtpTalkDate->setDateTime(m_talks.FieldByName(u"F_TALKDATE")->AsDateTime().toDateTime());
    cbbType->setCurrentIndex(
        std::max(0, cbbType->findData(m_talks.FieldByName(u"F_TALKTYPEID")->AsString().trimmed())));
    chkCommit->setChecked(m_talks.FieldByName(u"F_ISCOMMIT")->AsInteger() != 0);
    memRemark->setPlainText(m_talks.FieldByName(u"F_REMARK")->AsString());
    m_showing = false;
}

// One handler serves the five boxes: whichever changed, all are compared with the row and the
// differing ones written. The early return covers filling by showTalk and the case without a talk.
void TTalkEdiTForm::storeTalk()
{
    if (m_showing || !m_talks.Active() || m_talks.IsEmpty())
        return;
    WorkerFormParts::GoToGridRow(*grid, m_talks);
    m_talks.Edit();
    // Equal values are not set again, so a change in one box does not rewrite the other fields.
    // The stored side is trimmed for the comparison, so padding alone does not count as a
    // difference.
    auto set = [this](const QString& aField, const QString& aValue) {
        if (m_talks.FieldByName(aField)->AsString().trimmed() != aValue)
            m_talks.FieldByName(aField)->SetAsString(aValue);
    };
    set(u"F_WORKERID"_s, cbbHolder->currentData().toString());
    set(u"F_TALKTYPEID"_s, cbbType->currentData().toString());
    set(u"F_REMARK"_s, memRemark->toPlainText());
    if (m_talks.FieldByName(u"F_TALKDATE")->AsDateTime().toDateTime() != dtpTalkDate->dateTime())
        m_talks.FieldByName(u"F_TALKDATE")
            ->SetAsDateTime(TDateTime::fromDateTime(dtpTalkDate->dateTime()));
    const int commit = chkCommit->isChecked() ? 1 : 0;
    if (m_talks.FieldByName(u"F_ISCOMMIT")->AsInteger() != commit)
        m_talks.FieldByName(u"F_ISCOMMIT")->SetAsInteger(commit);
    // Posted at once, so the row is complete in the dataset before the grid redraws and no edit is
    // left open.
    m_talks.Post();
    grid->model()->refresh();
}

// The new talk is for the worker in the number box; with an empty or unknown number the
// interviewee passed on is empty.
void TTalkEdiTForm::AddClick()
{
    TalkLogic::AppendTalk(m_talks, interviewee());
    grid->model()->refresh();
    // The last grid row is taken as the new one: with three rows before, index 3 is selected.
    grid->view()->selectRow(grid->model()->rowCount() - 1);
    // Repeats what the selection signal does, because none comes if that row was already current.
    showTalk();
}

// Hands TalkLogic the template lines, the chosen type, the interviewee and the present time, then
// shows the result. Nothing is sent to the server here.
void TTalkEdiTForm::ApplyTemplate(const QString& aTalkType)
{
    TalkLogic::ApplyTemplate(m_talks, m_lines, aTalkType, interviewee(), Clock::currentDateTime());
    grid->model()->refresh();
    showTalk();
}

// On failure the message is shown and the rows stay as edited. On success a form opened on a
// stored talk loads it again by its id; one opened with -1 or for a worker keeps its rows.
bool TTalkEdiTForm::SaveClick()
{
    QString message;
    if (!TalkLogic::Save(m_talks, message)) {
        MsgBox(u"保存失败:"_s + message, MB::ICONERROR);
        return false;
    }
    FlashSavedTip(pnlSaved, QColor(255, 0, 0), 1000);
    if (m_autoID != -1)
        SetAutoID(m_autoID);
    return true;
}

// The base gets everything that makes this list a list of talks: columns, rights and the functions
// that load, delete and open rows. The due list uses the shop's RizivWorkerTalk setting, read at
// the time of the call and not when the form is built.
TTalkBrowseForm::TTalkBrowseForm(QWidget* parent)
    : TWorkerDueListForm(parent, {u"TalkBrowseForm"_s,
                                  u"谈话浏览"_s,
                                  TK::kGridLayout,
                                  {{u"F_AUTOID"_s, u"编号"_s},
                                   {u"F_SHOPID"_s, u"店号"_s},
                                   {u"F_DATE"_s, u"日期"_s},
                                   {u"F_WORKERID"_s, u"发起谈话"_s},
                                   {u"F_INTERVIEWEE"_s, u"职员"_s},
                                   {u"F_TALKDATE"_s, u"执行日期"_s},
                                   {u"F_TALKTYPEID"_s, u"谈话类型"_s},
                                   {u"F_ISCOMMIT"_s, u"是否完成"_s},
                                   {u"F_REMARK"_s, u"谈话内容"_s},
                                   {u"F_USERNAME"_s, u"操作人"_s}},
                                  200,
                                  202,
                                  201,
                                  &TalkLogic::EnteredBetween,
                                  [](const QString& aShops) {
                                      return TalkLogic::Due(
                                          aShops, gShopWorkerQueueParameter.RizivWorkerTalk);
                                  },
                                  &TalkLogic::Delete,
                                  [](QWidget* aOwner, int aAutoID) {
                                      TTalkEdiTForm form(aOwner);
                                      form.SetAutoID(aAutoID);
                                      form.exec();
                                  }})
{
    // Types and workers come before LoadData, since the row texts are looked up in them.
    runGuarded(u"TTalkBrowseForm.Create"_s, [this] {
        m_types.SetData(TalkLogic::TalkTypes());
        m_workers.SetData(TalkLogic::Workers());
    });
    runGuarded(u"TTalkBrowseForm.Create"_s, [this] { LoadData(); });
}

// Runs the window modally on the stack, so it is gone when this returns. The awoke mode is
// switched on before the window shows.
void TTalkBrowseForm::Open(QWidget* aOwner, bool aAwoke)
{
    TTalkBrowseForm form(aOwner);
    if (aAwoke)
        form.SetAwoke(true);
    form.exec();
}

// Ties the texts of the loaded rows to this form's own lookup datasets.
void TTalkBrowseForm::ShowTexts()
{
    TK::showTalkTexts(m_rows, m_workers, m_types);
}

// ---- the talk templates ----

TTalkTemplateEdiTForm::TTalkTemplateEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"TalkTemplateEdiTForm"_s);
    setWindowTitle(u"谈话模板"_s);
    lstTypes = new QListWidget(this);
    lstTypes->setMaximumWidth(220);
    grid = new TDataSetGrid(&m_lines, this);
    grid->model()->setColumns({{u"F_NAME"_s, u"说明"_s, {}, false, true},
                               {u"F_DETAIL"_s, u"详细内容"_s, {}, false, true},
                               {u"F_DAY"_s, u"天数"_s, {}, false, true},
                               {u"F_WORKERID"_s, u"发起谈话"_s}});
    grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->view()->setColumnWidth(0, 200);
    grid->view()->setColumnWidth(1, 420);
    cbbHolder = new QComboBox(this);
    cbbHolder->setMinimumWidth(200);
    btnAdd = new QPushButton(u"+"_s, this);
    btnDelete = new QPushButton(u"-"_s, this);
    btnSave = new QPushButton(u"保存(&S)"_s, this);
    btnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    auto* btnClose = new QPushButton(u"返回(&R)"_s, this);
    pnlSaved = WorkerFormParts::SavedTip(this);

    auto* holder = new QHBoxLayout;
    holder->addWidget(new QLabel(u"发起谈话："_s, this));
    holder->addWidget(cbbHolder);
    holder->addStretch(1);
    holder->addWidget(btnAdd);
    holder->addWidget(btnDelete);
    auto* right = new QVBoxLayout;
    right->addWidget(grid, 1);
    right->addLayout(holder);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(u"谈话类型"_s, this));
    left->addWidget(lstTypes, 1);
    body->addLayout(left);
    body->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlSaved);
    buttons->addStretch(1);
    buttons->addWidget(btnRefresh);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(body, 1);
    root->addLayout(buttons);

    runGuarded(u"TTalkTemplateEdiTForm.Create"_s, [this] {
        m_workers.SetData(TalkLogic::Workers());
        m_types.SetData(TalkLogic::TalkTypes());
    });
    TK::fillHolders(*cbbHolder, m_workers);
    for (m_types.First(); !m_types.Eof(); m_types.Next()) {
        auto* item = new QListWidgetItem(m_types.FieldByName(u"F_NAME")->AsString().trimmed());
        // The list shows the name; the id travels in UserRole, where shownType reads it.
        item->setData(Qt::UserRole, m_types.FieldByName(u"F_ID")->AsString().trimmed());
        lstTypes->addItem(item);
    }
    // Must be connected before the LoadData at the end of the constructor, whose setCurrentRow(0)
    // relies on this signal to show the first type.
    connect(lstTypes, &QListWidget::currentRowChanged, this, [this](int aRow) { ShowType(aRow); });
    connect(grid->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showHolder(); });
    // Writes the picked holder into the current line straight away; the blank entry is stored as
    // null and not as an empty string.
    connect(cbbHolder, &QComboBox::activated, this, [this] {
        if (m_showing || m_lines.IsEmpty())
            return;
        // The line shown below the grid, the dataset's own row when the grid has none.
        grid->gotoCurrentRow();
        m_lines.Edit();
        const QString archive = cbbHolder->currentData().toString();
        if (archive.isEmpty())
            m_lines.FieldByName(u"F_WORKERID")->Clear();
        else
            m_lines.FieldByName(u"F_WORKERID")->SetAsString(archive);
        m_lines.Post();
    });
    connect(btnAdd, &QPushButton::clicked, this,
            [this] { runGuarded(u"TTalkTemplateEdiTForm.Add"_s, [this] { AddClick(); }); });
    connect(btnDelete, &QPushButton::clicked, this,
            [this] { runGuarded(u"TTalkTemplateEdiTForm.Delete"_s, [this] { DeleteClick(); }); });
    connect(btnSave, &QPushButton::clicked, this,
            [this] { runGuarded(u"TTalkTemplateEdiTForm.Save"_s, [this] { SaveClick(); }); });
    connect(btnRefresh, &QPushButton::clicked, this,
            [this] { runGuarded(u"TTalkTemplateEdiTForm.Refresh"_s, [this] { LoadData(); }); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    runGuarded(u"TTalkTemplateEdiTForm.Load"_s, [this] { LoadData(); });
    resize(1000, 600);
}

// Reads the lines from the server again, dropping unsaved edits, and returns to the type that was
// selected.
void TTalkTemplateEdiTForm::LoadData()
{
    const int row = lstTypes->currentRow();
    m_lines.Close();
    m_lines.SetData(TalkLogic::TemplateLines());
    m_lines.Open();
    // Shows the holder's number for the stored archive number; a line without a holder has an
    // empty cell.
    if (TField* w = m_lines.FindField(u"F_WORKERID"))
        w->OnGetText = [this](TField& f, QString& text, bool) {
            const QString archive = f.AsString().trimmed();
            text = archive.isEmpty() ? QString()
                                     : WorkerFormParts::NameOfCode(m_workers, archive,
                                                                   u"F_ARCHIVESID"_s, u"F_ID"_s);
        };
    // For a row already selected setCurrentRow would emit nothing, so ShowType is called directly.
    // On the first load no row is selected, and selecting row 0 gets there through the signal.
    if (row >= 0)
        ShowType(row);
    else if (lstTypes->count() > 0)
        lstTypes->setCurrentRow(0);
    else
        grid->model()->refresh();
}

// Empty when no type is selected; AddClick takes that as a reason to do nothing.
QString TTalkTemplateEdiTForm::shownType() const
{
    const QListWidgetItem* item = lstTypes->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// Selects a type and filters the lines to it. It is called by the list's signal as well as by
// LoadData.
void TTalkTemplateEdiTForm::ShowType(int aRow)
{
    // A line still being edited is posted while it is visible, before the filter moves to another
    // type.
    if (m_lines.State() != dsBrowse)
        m_lines.Post();
    if (aRow >= 0 && aRow != lstTypes->currentRow()) {
        // The signal calls ShowType again with aRow now current, and that inner call does the
        // filtering; the return keeps it from being done twice.
        lstTypes->setCurrentRow(aRow); // comes back here
        return;
    }
    const QString type = shownType();
    // Quotes in the id are doubled for the filter: type 3 gives F_TALKTYPEID = '3'.
    QString quoted = type;
    quoted.replace(u'\'', u"''"_s);
    m_lines.SetFilter(u"F_TALKTYPEID = '"_s + quoted + u"'"_s);
    m_lines.SetFiltered(true);
    grid->model()->refresh();
    if (!m_lines.IsEmpty())
        grid->view()->selectRow(0);
    showHolder();
}

// Shows the current line's holder. The box is usable just when the lines are not empty and the
// grid has a current row.
void TTalkTemplateEdiTForm::showHolder()
{
    m_showing = true;
    const bool row = !m_lines.IsEmpty() && grid->gotoCurrentRow();
    const QString archive =
        row ? m_lines.FieldByName(u"F_WORKERID")->AsString().trimmed() : QString();
    cbbHolder->setCurrentIndex(std::max(0, cbbHolder->findData(archive)));
    cbbHolder->setEnabled(row);
    m_showing = false;
}

// Adds a line to the selected type and opens its first cell for typing.
void TTalkTemplateEdiTForm::AddClick()
{
    const QString type = shownType();
    if (type.isEmpty())
        return;
    if (m_lines.State() != dsBrowse)
        m_lines.Post();
    TalkLogic::AppendTemplateLine(m_lines, type);
    // Posted immediately so that the refreshed grid contains the line; its last row can then be
    // made current and edited.
    m_lines.Post();
    grid->model()->refresh();
    const int row = grid->model()->rowCount() - 1;
    grid->view()->setCurrentIndex(grid->model()->index(row, 0));
    grid->view()->setFocus();
    grid->view()->edit(grid->model()->index(row, 0));
    showHolder();
}

// A line not yet posted is cancelled; otherwise the grid's current line is deleted, and without
// one nothing happens. The server learns of it at the save.
void TTalkTemplateEdiTForm::DeleteClick()
{
    if (m_lines.State() == dsInsert) {
        m_lines.Cancel();
    } else {
        if (m_lines.IsEmpty() || !grid->gotoCurrentRow())
            return;
        m_lines.Delete();
    }
    grid->model()->refresh();
    showHolder();
}

bool TTalkTemplateEdiTForm::SaveClick()
{
    // Posting first makes a line still in the editor count in ChangeCount; otherwise a lone edit
    // could be reported as nothing to save.
    if (m_lines.State() != dsBrowse)
        m_lines.Post();
    if (m_lines.ChangeCount() == 0) {
        MsgBox(u"没有需要保存的数据!"_s, MB::ICONINFORMATION);
        return false;
    }
    QString message;
    // On failure the lines are not reloaded, so the user can correct them and save again.
    if (!TalkLogic::SaveTemplateLines(m_lines, message)) {
        MsgBox(u"保存失败:"_s + message, MB::ICONERROR);
        return false;
    }
    FlashSavedTip(pnlSaved, QColor(255, 0, 0), 1000);
    return true;
}
