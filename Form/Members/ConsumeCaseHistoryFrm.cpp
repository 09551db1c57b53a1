/*
 * Records the therapy given for the consumption lines of a room or receipt, beside the member's
 * stored plan and past visits. Setting the search loads the open lines and selects the first;
 * selecting a line loads its record, or starts a new one, and then the member it names. The text
 * boxes are plain copies, carried into the record at saving. Saving posts the record, sends its
 * delta, reloads the lines and returns to the same one. Because lookups and reloads move focus and
 * selection themselves, two flags keep the signal handlers from running in the middle of them.
 */
#include "ConsumeCaseHistoryFrm.h"
#include "ClientEditLogic.h"
#include "ConsumeCaseHistoryLogic.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "FieldSelectorFrm.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "NewRowIds.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "report/Report.h"
#include "report/ReportOutput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace consume_case_history_frm {
namespace {

const QString kCchFoot = u"足穴"_s;
// Stands in the id fields of a new record until saving fills them in.
const QString kCchPlaceholder = u"-10000"_s;
const QString kCchIni = u"GridIni/ConsumeCaseHistory.ini"_s;
constexpr int kCchTemplateRight = 94;

// The order of this table is shared: entry i describes the same field in ListFields, PlanBoxes,
// RecordBoxes and RecordButtons. A new entry gets its boxes in the constructor, but its field must
// also exist in the datasets.
struct CchListField
{
    const char16_t* field;
    const char16_t* caption;
    int kind; // 0 both, 1 foot therapy, 2 body therapy
};
constexpr CchListField kCchFields[] = {
    {u"F_HEALTHSOUPS", u"养 生 汤", 0}, {u"F_MASTERPOINT", u"主    穴", 1},
    {u"F_COSTARPOINT", u"配    穴", 1}, {u"F_ADJUSTPOINT", u"调 节 穴", 1},
    {u"F_MERIDIAN", u"经    络", 2},    {u"F_ACUPUNCTUREPOINT", u"穴    道", 2},
    {u"F_BODYPARTS", u"部    位", 2},
};

// Gives an empty string for a closed or empty dataset and for a field that does not exist, so
// callers can read optional data without checking first.
QString cchText(const TClientDataSet& aRow, const QString& aField)
{
    const TField* f = aRow.Active() && !aRow.IsEmpty() ? aRow.FindField(aField) : nullptr;
    return f ? f->AsString() : QString();
}

// Stores empty text as null and ignores a field the dataset lacks. The callers put the dataset
// into edit or insert state beforehand.
void cchSet(TClientDataSet& aRow, const QString& aField, const QString& aValue)
{
    if (TField* f = aRow.FindField(aField)) {
        if (aValue.isEmpty())
            f->Clear();
        else
            f->SetAsString(aValue);
    }
}

// The source list of a field's chooser: the member editor's plan lists, the body parts for any
// other field.
const TClientDataSet* cchSource(const QString& aField)
{
    if (const TClientDataSet* list = TClientEditLogic::PlanPickerList(aField))
        return list;
    return BaseDSSM ? BaseDSSM->cdsT_BODYPARTS : nullptr;
}

QString cchProgramFolder()
{
    return windowServices().programFolder ? windowServices().programFolder()
                                          : QCoreApplication::applicationDirPath();
}

} // namespace
} // namespace consume_case_history_frm

using namespace consume_case_history_frm;

const QStringList& TConsumeCaseHistoryForm::ListFields()
{
    // Built once, on first use, from the table, so its indexes match those of the box lists.
    static const QStringList fields = [] {
        QStringList out;
        for (const CchListField& f : kCchFields)
            out << QString::fromUtf16(f.field);
        return out;
    }();
    return fields;
}

TConsumeCaseHistoryForm::TConsumeCaseHistoryForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"ConsumeCaseHistoryForm"_s);
    setWindowTitle(u"消费理疗"_s);
    resize(1000, 640);
    auto* root = new QVBoxLayout(this);
    pcMain = new QTabWidget(this);
    root->addWidget(pcMain);

    auto* tsBase = new QWidget(pcMain);
    tsBase->setObjectName(u"tsBase"_s);
    pcMain->addTab(tsBase, u"消费理疗"_s);
    auto* base = new QVBoxLayout(tsBase);
    lblTitle = new QLabel(tsBase);
    lblTitle->setObjectName(u"lblTitle"_s);
    QFont big = lblTitle->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    lblTitle->setFont(big);
    base->addWidget(lblTitle);
    auto* body = new QHBoxLayout;
    base->addLayout(body, 1);

    grdItems = new TDataSetGrid(&cdsVConsumeCaseHistory, tsBase);
    grdItems->setObjectName(u"grdItems"_s);
    grdItems->model()->setColumns({{u"F_GOODNAME"_s, u"消费项目"_s},
                                   {u"F_WORKERDEDUCT"_s, u"职员"_s},
                                   {u"F_CLIENTID"_s, u"会员"_s},
                                   {u"F_USERNAME"_s, u"登记人"_s}});
    grdItems->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdItems->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    grdItems->setMinimumWidth(380);
    body->addWidget(grdItems, 2);

    auto* right = new QVBoxLayout;
    body->addLayout(right, 3);
    auto* member = new QGroupBox(u"会员信息"_s, tsBase);
    auto* mg = new QGridLayout(member);
    dbeID = new QLineEdit(member);
    dbeID->setObjectName(u"dbeID"_s);
    dblcehClientName = new QComboBox(member);
    dblcehClientName->setObjectName(u"dblcehClientName"_s);
    dblcehClientName->setMaxVisibleItems(10);
    dblcehClientName->hide();
    lblName = new QLabel(member);
    lblVisits = new QLabel(member);
    lblLastDate = new QLabel(member);
    lblFirstDate = new QLabel(member);
    mg->addWidget(new QLabel(u"会员卡号"_s, member), 0, 0);
    mg->addWidget(dbeID, 0, 1);
    // Shares the grid cell of the card number box. One of the two is hidden at a time: the list
    // takes the place of the box while the user picks among several matches.
    mg->addWidget(dblcehClientName, 0, 1);
    mg->addWidget(new QLabel(u"姓名"_s, member), 0, 2);
    mg->addWidget(lblName, 0, 3);
    mg->addWidget(new QLabel(u"来访次数"_s, member), 1, 0);
    mg->addWidget(lblVisits, 1, 1);
    mg->addWidget(new QLabel(u"上次来访"_s, member), 1, 2);
    mg->addWidget(lblLastDate, 1, 3);
    mg->addWidget(new QLabel(u"登记时间"_s, member), 2, 0);
    mg->addWidget(lblFirstDate, 2, 1);
    mg->setColumnStretch(1, 1);
    mg->setColumnStretch(3, 1);
    right->addWidget(member);

    auto* plans = new QHBoxLayout;
    right->addLayout(plans, 1);
    auto* stored = new QGroupBox(u"原始理疗方案"_s, tsBase);
    auto* sg = new QGridLayout(stored);
    auto* current = new QGroupBox(u"当前理疗方案"_s, tsBase);
    auto* cg = new QGridLayout(current);
    // Counts the layout rows of both plan groups. The seven table fields take rows 0 to 6, the
    // template box takes 7 and the remark 8, and the stretch goes to row 9 below them.
    int row = 0;
    for (const CchListField& f : kCchFields) {
        auto* plan = new QLineEdit(stored);
        // The stored plan is for reading; its boxes are filled from the member and are not written
        // back.
        plan->setEnabled(false);
        PlanBoxes << plan;
        sg->addWidget(new QLabel(QString::fromUtf16(f.caption), stored), row, 0);
        sg->addWidget(plan, row, 1);
        auto* box = new QLineEdit(current);
        box->setObjectName(QString::fromUtf16(f.field));
        RecordBoxes << box;
        auto* more = new QPushButton(u"..."_s, current);
        more->setFixedWidth(28);
        more->setAutoDefault(false);
        RecordButtons << more;
        cg->addWidget(new QLabel(QString::fromUtf16(f.caption), current), row, 0);
        cg->addWidget(box, row, 1);
        cg->addWidget(more, row, 2);
        // A copy of its own for the lambda, which runs long after the loop has ended.
        const QString field = QString::fromUtf16(f.field);
        guardedConnect(more, &QPushButton::clicked, this, [this, field] { ChooseField(field); });
        ++row;
    }
    cbbMedicalRecord = new QComboBox(current);
    cbbMedicalRecord->setObjectName(u"cbbMedicalRecord"_s);
    cbbMedicalRecord->setEditable(true);
    cg->addWidget(new QLabel(u"理疗方案"_s, current), row, 0);
    cg->addWidget(cbbMedicalRecord, row++, 1, 1, 2);
    mmoRemark = new QPlainTextEdit(current);
    mmoRemark->setObjectName(u"F_REMARK"_s);
    mmoRemark->setMaximumHeight(70);
    cg->addWidget(new QLabel(u"说    明"_s, current), row, 0);
    cg->addWidget(mmoRemark, row, 1, 1, 2);
    sg->setRowStretch(row + 1, 1);
    plans->addWidget(stored, 2);
    plans->addWidget(current, 3);

    auto* buttons = new QHBoxLayout;
    pnlAWoke = new QFrame(tsBase);
    pnlAWoke->setObjectName(u"pnlAWoke"_s);
    auto* tip = new QHBoxLayout(pnlAWoke);
    tip->addWidget(new QLabel(u"恭喜,保存成功"_s, pnlAWoke));
    pnlAWoke->hide();
    ckPrintCaseHistory = new QCheckBox(u"自动打印理疗"_s, tsBase);
    ckPrintCaseHistory->setObjectName(u"ckPrintCaseHistory"_s);
    bbtnSave = new QPushButton(u"保存(&S)"_s, tsBase);
    bbtnPrint = new QPushButton(u"打印(&P)"_s, tsBase);
    btnCacel = new QPushButton(u"返回(&R)"_s, tsBase);
    for (QPushButton* b : {bbtnSave, bbtnPrint, btnCacel})
        b->setAutoDefault(false);
    buttons->addWidget(pnlAWoke);
    buttons->addStretch();
    buttons->addWidget(ckPrintCaseHistory);
    buttons->addWidget(bbtnSave);
    buttons->addWidget(bbtnPrint);
    buttons->addWidget(btnCacel);
    right->addLayout(buttons);

    grdCourse = new TDataSetGrid(&cdsVConsumeCaseHistoryCourse, pcMain);
    grdCourse->setObjectName(u"grdCourse"_s);
    grdCourse->model()->setColumns({{u"F_DATETIME"_s, u"日期"_s},
                                    {u"F_GOODNAME"_s, u"消费项目"_s},
                                    {u"F_WORKERDEDUCT"_s, u"职员"_s},
                                    {u"F_CLIENTID"_s, u"会员"_s},
                                    {u"F_HEALTHSOUPS"_s, u"养生汤"_s},
                                    {u"F_MASTERPOINT"_s, u"主穴"_s},
                                    {u"F_COSTARPOINT"_s, u"配穴"_s},
                                    {u"F_ADJUSTPOINT"_s, u"调节穴"_s},
                                    {u"F_MERIDIAN"_s, u"经络"_s},
                                    {u"F_ACUPUNCTUREPOINT"_s, u"穴道"_s},
                                    {u"F_BODYPARTS"_s, u"部位"_s},
                                    {u"F_USERNAME"_s, u"登记人"_s}});
    pcMain->addTab(grdCourse, u"理疗历程"_s);

    const TIniFile states(WorkerQueueQueryWidgets::ProgramFile(kCchIni));
    // The box is set before its signal is connected, and the handler listens to clicked, which
    // setChecked does not emit, so restoring the state does not write the file again.
    ckPrintCaseHistory->setChecked(
        states.ReadBool(u"ConsumeCaseHistory"_s, u"ckPrintCaseHistory"_s, false));
    guardedConnect(ckPrintCaseHistory, &QCheckBox::clicked, this, [this] {
        const TIniFile ini(WorkerQueueQueryWidgets::ProgramFile(kCchIni));
        ini.WriteBool(u"ConsumeCaseHistory"_s, u"ckPrintCaseHistory"_s,
                      ckPrintCaseHistory->isChecked());
    });
    // Moving through the grid by mouse or keyboard loads the line. The flag silences this while a
    // reload or save moves the current row itself.
    connect(grdItems->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& aCurrent) {
                if (m_scrollAttached && aCurrent.isValid())
                    runGuarded(u"消费理疗"_s, [&] { SelectItem(aCurrent.row()); });
            });
    // editingFinished also fires when the box loses the focus. No lookup is made when that happens
    // because the match list has just replaced the box, or because the user is leaving through the
    // return button.
    guardedConnect(dbeID, &QLineEdit::editingFinished, this, [this] {
        if (!dblcehClientName->isVisible() && focusWidget() != btnCacel)
            dbeIDExit();
    });
    guardedConnect(dblcehClientName, &QComboBox::activated, this,
                   [this] { dblcehClientNameExit(); });
    guardedConnect(cbbMedicalRecord->lineEdit(), &QLineEdit::editingFinished, this,
                   &TConsumeCaseHistoryForm::cbbMedicalRecordExit);
    // Picking an entry from the list applies the template at once, without waiting for the focus
    // to leave the edit line.
    guardedConnect(cbbMedicalRecord, &QComboBox::activated, this,
                   [this] { cbbMedicalRecordExit(); });
    guardedConnect(bbtnSave, &QPushButton::clicked, this, &TConsumeCaseHistoryForm::bbtnSaveClick);
    guardedConnect(bbtnPrint, &QPushButton::clicked, this,
                   &TConsumeCaseHistoryForm::bbtnPrintClick);
    connect(btnCacel, &QPushButton::clicked, this, &QDialog::reject);
    pcMain->setCurrentIndex(0);
}

// The dialog hides itself after this destructor: the member box's leaving must not look up
// a member in datasets already gone.
TConsumeCaseHistoryForm::~TConsumeCaseHistoryForm()
{
    dbeID->disconnect(this);
    dblcehClientName->disconnect(this);
    cbbMedicalRecord->lineEdit()->disconnect(this);
    grdItems->view()->selectionModel()->disconnect(this);
}

void TConsumeCaseHistoryForm::InstallGateway()
{
    // Lets other code open this dialog through the gateway without knowing its class. The search
    // is set before exec, so the lines are loaded when the dialog appears, and the form lives just
    // as long as the modal call.
    memberGateway().CaseHistory = [](QWidget* aOwner, const QString& aSearchType,
                                     const QString& aSearchValue) {
        TConsumeCaseHistoryForm form(aOwner);
        form.SetCaseHistoryType({aSearchType, aSearchValue});
        form.exec();
    };
}

// Changes the value and keeps the search type, so a type has to be set earlier.
void TConsumeCaseHistoryForm::setSearchValue(const QString& aValue)
{
    SetCaseHistoryType({FCaseHistoryType.SearchType, aValue});
}

// A room without a display number is titled with its raw id. Any other search type leaves the
// title as it was but still loads its lines.
void TConsumeCaseHistoryForm::SetCaseHistoryType(const TSearchConsumeCaseHistory& aType)
{
    FCaseHistoryType = aType;
    if (aType.SearchType == u"F_ROOMID"_s) {
        const QString shown = GetRoomShowIDByID(aType.SearchValue);
        lblTitle->setText(u"房间:"_s + (shown.isEmpty() ? aType.SearchValue : shown));
    } else if (aType.SearchType == u"F_RECEIVEID"_s) {
        lblTitle->setText(u"接待单:"_s + aType.SearchValue);
    }
    loadCaseItems();
}

void TConsumeCaseHistoryForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Errors are handled inside the guard, so a failed template query does not throw out of Qt's
    // event handler and the dialog still opens.
    runGuarded(u"消费理疗"_s, [this] {
        cdsCaseHistory.SetData(TConsumeCaseHistoryLogic::Templates());
        // clear() also empties the edit line, so the typed text is kept aside and put back after
        // the list is refilled.
        const QString typed = cbbMedicalRecord->currentText();
        cbbMedicalRecord->clear();
        for (cdsCaseHistory.First(); !cdsCaseHistory.Eof(); cdsCaseHistory.Next())
            cbbMedicalRecord->addItem(cchText(cdsCaseHistory, u"F_NAME"_s));
        cbbMedicalRecord->setEditText(typed);
    });
    if (pcMain->currentIndex() == 0 && dbeID->isEnabled())
        dbeID->setFocus();
}

void TConsumeCaseHistoryForm::keyPressEvent(QKeyEvent* event)
{
    // QDialog would close on Escape; here the key returns to the card number box, and what was
    // entered stays.
    if (event->key() == Qt::Key_Escape) {
        dbeID->setFocus();
        return;
    }
    // Enter works like Tab, except in the remark, where it has to start a new line.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !qobject_cast<QPlainTextEdit*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TConsumeCaseHistoryForm::loadCaseItems()
{
    // Replacing the rows can move the grid's current row, and without this the handler would
    // select lines from a half-loaded list.
    m_scrollAttached = false;
    cdsVConsumeCaseHistory.SetData(TConsumeCaseHistoryLogic::OpenLines(
        FCaseHistoryType.SearchType, FCaseHistoryType.SearchValue, gShopID));
    grdItems->model()->refresh();
    m_scrollAttached = true;
    // With no lines there is nothing to save against, so the ids of the previous line must not
    // linger.
    if (cdsVConsumeCaseHistory.IsEmpty()) {
        FConsumeID.clear();
        FReceiveId.clear();
        return;
    }
    grdItems->view()->setCurrentIndex(grdItems->model()->index(0, 0));
    // Called directly because the view emits no signal if row 0 was current already. If the signal
    // did come, this second call finds the same consumption id and returns.
    SelectItem(0);
}

void TConsumeCaseHistoryForm::SelectItem(int aRow)
{
    if (aRow < 0 || aRow >= cdsVConsumeCaseHistory.RecordCount())
        return;
    // The grid shows the dataset in its own order, so the cursor reaches grid row 3 by three steps
    // from the first record.
    cdsVConsumeCaseHistory.First();
    for (int i = 0; i < aRow; ++i)
        cdsVConsumeCaseHistory.Next();
    const QString consume = cchText(cdsVConsumeCaseHistory, u"F_CONSUMEID"_s);
    // Items of the same line share its record: it is not read again.
    if (consume == FConsumeID && cdsConsumeCaseHistory.Active())
        return;
    FConsumeID = consume;
    FReceiveId = cchText(cdsVConsumeCaseHistory, u"F_RECEIVEID"_s);
    // The kind has to be set before the record is loaded: both the enabling of boxes and the
    // copying of the member's plan depend on it.
    FKind = cchText(cdsVConsumeCaseHistory, u"F_CASEHISTORYTYPE"_s);
    enableByKind();
    loadCaseRecord(cchText(cdsVConsumeCaseHistory, u"F_CONSUMECASEHISTORYID"_s));
}

bool TConsumeCaseHistoryForm::isFoot() const
{
    return FKind == kCchFoot;
}

bool TConsumeCaseHistoryForm::editing() const
{
    return cdsConsumeCaseHistory.Active() &&
           (cdsConsumeCaseHistory.State() == dsEdit || cdsConsumeCaseHistory.State() == dsInsert);
}

void TConsumeCaseHistoryForm::enableByKind()
{
    for (int i = 0; i < RecordBoxes.size(); ++i) {
        const int kind = kCchFields[i].kind;
        // Shared fields are open for both kinds; otherwise the field's kind must match the item's.
        // For a body item, a kind 2 field gives false == false, so it is enabled, and a kind 1
        // field gives true == false, so it is disabled.
        const bool on = kind == 0 || (kind == 1) == isFoot();
        RecordBoxes[i]->setEnabled(on);
        RecordButtons[i]->setEnabled(on);
    }
}

// Leaves the record in edit state if exactly one was found and in insert state otherwise. Saving
// and the member lookup both test for these states.
void TConsumeCaseHistoryForm::loadCaseRecord(const QString& aID)
{
    cdsConsumeCaseHistory.Close();
    cdsConsumeCaseHistory.SetData(TConsumeCaseHistoryLogic::Record(aID));
    if (cdsConsumeCaseHistory.RecordCount() == 1) {
        cdsConsumeCaseHistory.First();
        cdsConsumeCaseHistory.Edit();
        const QString member = cchText(cdsConsumeCaseHistory, u"F_CLIENTID"_s);
        // A record without a member, or whose member can no longer be loaded, must not be shown
        // beside the previous member's name, plan and visits.
        if (member.isEmpty() || !loadCaseMember(member))
            emptyMember();
    } else {
        // The previous member is cleared first, since a new record names none yet. The time and
        // user set here are provisional; saving writes them again.
        emptyMember();
        cdsConsumeCaseHistory.Append();
        cdsConsumeCaseHistory.FieldByName(u"F_DATETIME"_s)->SetAsDateTime(Clock::now());
        cchSet(cdsConsumeCaseHistory, u"F_USERNAME"_s, gUserName);
        cchSet(cdsConsumeCaseHistory, u"F_ID"_s, kCchPlaceholder);
        cchSet(cdsConsumeCaseHistory, u"F_CONSUMEID"_s, kCchPlaceholder);
    }
    // Comes after the member lookup, so the boxes end up with the record's own values and the card
    // number stored in it.
    showRecord();
    if (isVisible())
        dbeID->setFocus();
}

// Clears what was read from the member, but leaves the card number box and the record's boxes
// alone.
void TConsumeCaseHistoryForm::emptyMember()
{
    cdsClient.Close();
    cdsVConsumeCaseHistoryCourse.Close();
    grdCourse->model()->refresh();
    for (QLineEdit* box : PlanBoxes)
        box->clear();
    for (QLabel* l : {lblName, lblVisits, lblLastDate, lblFirstDate})
        l->clear();
}

// The record's values into its boxes.
void TConsumeCaseHistoryForm::showRecord()
{
    dbeID->setText(cchText(cdsConsumeCaseHistory, u"F_CLIENTID"_s));
    for (int i = 0; i < RecordBoxes.size(); ++i)
        RecordBoxes[i]->setText(cchText(cdsConsumeCaseHistory, ListFields()[i]));
    mmoRemark->setPlainText(cchText(cdsConsumeCaseHistory, u"F_REMARK"_s));
}

// The boxes into the record (which is always in edit or insert state while shown).
void TConsumeCaseHistoryForm::takeBoxes()
{
    if (!editing())
        return;
    cchSet(cdsConsumeCaseHistory, u"F_CLIENTID"_s, dbeID->text().trimmed());
    // Comparing first leaves fields the user did not touch out of the update.
    for (int i = 0; i < RecordBoxes.size(); ++i)
        if (cchText(cdsConsumeCaseHistory, ListFields()[i]) != RecordBoxes[i]->text())
            cchSet(cdsConsumeCaseHistory, ListFields()[i], RecordBoxes[i]->text());
    if (cchText(cdsConsumeCaseHistory, u"F_REMARK"_s) != mmoRemark->toPlainText())
        cchSet(cdsConsumeCaseHistory, u"F_REMARK"_s, mmoRemark->toPlainText());
}

// Tries the text as an exact id, then as a loose match on its upper-case form. No match gives a
// message, a single match is loaded by its id, and several are offered in the list. True means
// that the member, plan and visits are all shown; with several matches the answer is false, and
// the user's pick starts a new lookup.
bool TConsumeCaseHistoryForm::loadCaseMember(const QString& aText)
{
    cdsClient.SetFiltered(false);
    // Replaces the current member even if the search fails; dbeIDExit closes this dataset
    // afterwards in that case.
    cdsClient.SetData(TConsumeCaseHistoryLogic::MemberByID(aText));
    if (cdsClient.IsEmpty()) {
        TClientDataSet found;
        found.SetData(TConsumeCaseHistoryLogic::MembersLike(aText.toUpper()));
        if (found.RecordCount() == 0) {
            MsgBox(u"您输入的会员不存在，请检查后再试！"_s, MB::ICONINFORMATION);
            return false;
        }
        if (found.RecordCount() >= 2) {
            if (!dbeID->isEnabled())
                return false;
            dblcehClientName->clear();
            for (found.First(); !found.Eof(); found.Next())
                dblcehClientName->addItem(cchText(found, u"F_ID"_s) + u"  "_s +
                                              cchText(found, u"F_NAME"_s) + u"  "_s +
                                              cchText(found, u"F_MOVETEL"_s),
                                          cchText(found, u"F_ID"_s));
            dblcehClientName->setCurrentIndex(-1);
            // Shown before the box is hidden: hiding the box takes its focus away, and the visible
            // list tells the editingFinished handler not to look the text up again.
            dblcehClientName->show();
            dbeID->hide();
            if (isVisible()) {
                dblcehClientName->setFocus();
                dblcehClientName->showPopup();
            }
            return false;
        }
        found.First();
        // Reads the member by id again, so both ways of searching continue with a row from the
        // same query.
        cdsClient.SetData(TConsumeCaseHistoryLogic::MemberByID(cchText(found, u"F_ID"_s)));
        if (cdsClient.IsEmpty())
            return false;
    }
    cdsClient.First();
    const QString id = cchText(cdsClient, u"F_ID"_s);
    dbeID->setText(id);
    if (editing())
        cchSet(cdsConsumeCaseHistory, u"F_CLIENTID"_s, id);
    lblName->setText(cchText(cdsClient, u"F_NAME"_s));
    lblVisits->setText(cchText(cdsClient, u"F_CONSUMETOTALTIME"_s));
    lblLastDate->setText(cchText(cdsClient, u"F_LASTDATE"_s));
    lblFirstDate->setText(cchText(cdsClient, u"F_FIRSTDATE"_s));
    for (int i = 0; i < PlanBoxes.size(); ++i)
        PlanBoxes[i]->setText(cchText(cdsClient, ListFields()[i]));
    // A new record takes the member's stored plan where it is empty, by the item's kind.
    if (cdsConsumeCaseHistory.Active() && cdsConsumeCaseHistory.State() == dsInsert) {
        // For a foot item, kinds 0 and 1 are copied and kind 2 is skipped. Boxes that already hold
        // text keep it, so changing the member does not overwrite what was entered.
        for (int i = 0; i < RecordBoxes.size(); ++i) {
            const int kind = kCchFields[i].kind;
            if (kind != 0 && (kind == 1) != isFoot())
                continue;
            if (RecordBoxes[i]->text().trimmed().isEmpty())
                RecordBoxes[i]->setText(cchText(cdsClient, ListFields()[i]));
        }
    }
    cdsVConsumeCaseHistoryCourse.SetData(TConsumeCaseHistoryLogic::Course(id, gShopID, 20));
    grdCourse->model()->refresh();
    return true;
}

void TConsumeCaseHistoryForm::dbeIDExit()
{
    // The server call waits in an event loop: a focus change meanwhile asks nothing twice.
    if (m_lookingUp)
        return;
    // The rollback resets the flag on every return and also when the server call throws; otherwise
    // no further lookup would run.
    const QScopedValueRollback lookingUp(m_lookingUp, true);
    const QString text = dbeID->text().trimmed();
    // An emptied card number is a valid entry: it clears the member, and saving then removes a
    // stored record.
    if (text.isEmpty()) {
        emptyMember();
        return;
    }
    if (!loadCaseMember(text)) {
        // The focus goes back for a correction, but not while another window is active or the list
        // of matches is waiting for a choice.
        if (isActiveWindow() && !dblcehClientName->isVisible())
            dbeID->setFocus();
        cdsClient.Close();
    }
}

// The list must be hidden before the lookup starts, because dbeIDExit takes a visible list to mean
// that a choice is still open.
void TConsumeCaseHistoryForm::dblcehClientNameExit()
{
    const QString id = dblcehClientName->currentData().toString();
    dblcehClientName->hide();
    dbeID->show();
    dbeID->setText(id);
    dbeIDExit();
}

void TConsumeCaseHistoryForm::ChooseField(const QString& aField)
{
    const int at = ListFields().indexOf(aField);
    if (at < 0 || !editing())
        return;
    const TClientDataSet* source = cchSource(aField);
    if (!source)
        return;
    // The text null marks that nothing was chosen. It is needed because an empty result is a real
    // answer, which empties the box.
    QString result = u"null"_s;
    ShowFieldSelector(*source, RecordBoxes[at]->text(), result);
    if (result == u"null"_s)
        return;
    // Changes just the box; the record receives the text when it is saved.
    RecordBoxes[at]->setText(result);
}

// Copies a named template into the boxes for users holding the template right. Text that matches
// no template is left standing and changes nothing.
void TConsumeCaseHistoryForm::cbbMedicalRecordExit()
{
    if (!HasRight(kCchTemplateRight) || cdsVConsumeCaseHistory.IsEmpty() || !editing())
        return;
    const QString name = cbbMedicalRecord->currentText();
    if (name.isEmpty() || !cdsCaseHistory.Active() ||
        !cdsCaseHistory.Locate(u"F_NAME"_s, OleVariant(name)))
        return;
    // The three fields follow the item's kind, so a template never fills the boxes disabled for
    // it. The soup field is in neither list and keeps its text.
    const QStringList fields =
        isFoot() ? QStringList{u"F_MASTERPOINT"_s, u"F_COSTARPOINT"_s, u"F_ADJUSTPOINT"_s}
                 : QStringList{u"F_BODYPARTS"_s, u"F_ACUPUNCTUREPOINT"_s, u"F_MERIDIAN"_s};
    // Replaces the box text even where the template's field is empty, so nothing of an earlier
    // template remains.
    for (const QString& f : fields)
        RecordBoxes[ListFields().indexOf(f)]->setText(cchText(cdsCaseHistory, f));
}

void TConsumeCaseHistoryForm::bbtnSaveClick()
{
    if (!cdsConsumeCaseHistory.Active())
        return;
    // The boxes go into the record first, then the edit is posted, so that the change count below
    // sees what was typed.
    takeBoxes();
    if (editing())
        cdsConsumeCaseHistory.Post();
    FillNewAutoIDsByShop(cdsConsumeCaseHistory, T_CONSUMECASEHISTORY, 2, gShopID);
    // Tested before the time and user are stamped, because the stamp itself is a change and would
    // make every save reach the server.
    if (cdsConsumeCaseHistory.ChangeCount() == 0)
        return;
    const QString member = cchText(cdsConsumeCaseHistory, u"F_CLIENTID"_s);
    if (!member.isEmpty()) {
        cdsConsumeCaseHistory.Edit();
        cdsConsumeCaseHistory.FieldByName(u"F_DATETIME"_s)->SetAsDateTime(Clock::now());
        cchSet(cdsConsumeCaseHistory, u"F_USERNAME"_s, gUserName);
        // Ties the record to the selected line, replacing the placeholder a new record carries.
        cchSet(cdsConsumeCaseHistory, u"F_CONSUMEID"_s, FConsumeID);
        cdsConsumeCaseHistory.Post();
    } else if (!cdsConsumeCaseHistory.IsEmpty()) {
        // Without a member there is no record: a stored one is removed.
        cdsConsumeCaseHistory.Delete();
    }
    // Starts as a failure, so success has to be reported explicitly with 0.
    int errors = -1;
    QString message;
    TConsumeCaseHistoryLogic::SaveRecord(cdsConsumeCaseHistory.Delta(), FReceiveId, member, errors,
                                         message);
    if (errors != 0) {
        MsgBox(u"有错误产生，请检查！"_s + message, MB::ICONERROR);
        return;
    }
    // The changes are accepted as stored only after the server reported no error; until then they
    // stay in the delta.
    cdsConsumeCaseHistory.MergeChangeLog();
    FlashSavedTip(pnlAWoke, Qt::red, 1000);
    // Kept aside because loadCaseItems selects the first line and overwrites FConsumeID with that
    // line's id.
    const QString saved = FConsumeID;
    loadCaseItems();
    int row = 0;
    // Several items can share one consumption id; the first of them is taken. If the saved line is
    // no longer open, the search runs past the end and row 0 is used.
    for (cdsVConsumeCaseHistory.First(); !cdsVConsumeCaseHistory.Eof();
         cdsVConsumeCaseHistory.Next(), ++row)
        if (cchText(cdsVConsumeCaseHistory, u"F_CONSUMEID"_s) == saved)
            break;
    if (row >= cdsVConsumeCaseHistory.RecordCount())
        row = 0;
    // Moves the grid's current row without the handler loading the line, since SelectItem is
    // called below after the id is cleared.
    m_scrollAttached = false;
    grdItems->view()->setCurrentIndex(grdItems->model()->index(row, 0));
    m_scrollAttached = true;
    // SelectItem skips a line whose id it already holds. Clearing the id forces the record to be
    // read again, as it now stands on the server.
    FConsumeID.clear();
    SelectItem(row);
    // Printing comes after the reload, so the sheet shows the reread record. A save that removed
    // the record prints nothing.
    if (ckPrintCaseHistory->isChecked() && !member.isEmpty())
        printSheet();
}

void TConsumeCaseHistoryForm::bbtnPrintClick()
{
    if (cdsConsumeCaseHistory.Active() && !cdsConsumeCaseHistory.IsEmpty())
        printSheet();
}

// Collects the point ids named in free text, in order of first appearance and without repeats,
// keeping those found in the point list. If points 3 and 15 exist, "3,15 3" becomes "3.15.3", and
// the result is 3 and 15. Without a point list the result is empty.
QStringList TConsumeCaseHistoryForm::PointIDs(const QStringList& aTexts,
                                              const TClientDataSet* aPoints)
{
    static const QRegularExpression notDigit(u"[^0-9]"_s);
    QStringList out;
    for (const QString& text : aTexts) {
        for (const QString& part : QString(text).replace(notDigit, u"."_s).split(u'.')) {
            if (part.isEmpty() || out.contains(part))
                continue;
            if (!aPoints)
                continue;
            TClientDataSet points;
            // A cloned cursor shares the rows but has its own position, so searching does not move
            // the shared point table under its other users.
            points.CloneCursor(const_cast<TClientDataSet*>(aPoints), true);
            if (points.Locate(u"F_ID"_s, OleVariant(part)))
                out << part;
        }
    }
    return out;
}

void TConsumeCaseHistoryForm::printSheet()
{
    const TClientDataSet* points = CdsDataSet(&TCdsDSSM::cdsPoint);
    // The dataset is a member and is rebuilt for each print; it is closed and its field
    // definitions are cleared first, or a second print would add them twice.
    cdsClientPoint.Close();
    cdsClientPoint.FieldDefs().clear();
    cdsClientPoint.AddFieldDef(u"F_POINTID"_s, ftString, 10);
    cdsClientPoint.AddFieldDef(u"F_POINTNAME"_s, ftString, 50);
    cdsClientPoint.AddFieldDef(u"F_POINTMINUTES"_s, ftString, 20);
    cdsClientPoint.CreateDataSet();
    const QStringList ids =
        PointIDs({cchText(cdsClient, u"F_MASTERPOINT"_s), cchText(cdsClient, u"F_COSTARPOINT"_s),
                  cchText(cdsClient, u"F_ADJUSTPOINT"_s)},
                 points);
    if (points) {
        TClientDataSet list;
        list.CloneCursor(const_cast<TClientDataSet*>(points), true);
        for (const QString& id : ids) {
            if (!list.Locate(u"F_ID"_s, OleVariant(id)))
                continue;
            cdsClientPoint.Append();
            cchSet(cdsClientPoint, u"F_POINTID"_s, id);
            cchSet(cdsClientPoint, u"F_POINTNAME"_s, cchText(list, u"F_NAME"_s));
            cchSet(cdsClientPoint, u"F_POINTMINUTES"_s, cchText(list, u"F_MINUTES"_s));
            cdsClientPoint.Post();
        }
    }
    TReport report(u"frReport"_s);
    report.LoadFromFile(cchProgramFolder() + u"/Report/会员调理2.frf"_s);
    // The names given here are those by which the report template refers to the data, so renaming
    // one means changing the template as well.
    report.BindDataSet(u"cdsClient"_s, &cdsClient);
    report.BindDataSet(u"cdsConsumeCaseHistory"_s, &cdsConsumeCaseHistory);
    report.BindDataSet(u"cdsClientPoint"_s, &cdsClientPoint);
    TReportJob job;
    job.printerName = TAppInfo(cchProgramFolder() + u'/').PointPrinter();
    TReportOutput::Run(report, job);
}
