/*
 * Sets up two editor windows over TRecordEditorForm: each constructor passes a logic object and a
 * column list to the base, adds its fields and then calls Open(). In the first window six fields
 * are read-only and filled by a picker: the button beside the edit runs PickField(), which asks
 * PickNames for a text, hands it to the logic to store and refreshes the linked edits. The second
 * window has plain edits, and on closing it cancels what is unsaved and reloads the data.
 */
#include "CaseHistoryFrm.h"

#include "FieldLinks.h"
#include "FieldSelectorFrm.h"
#include "GuardedConnect.h"
#include "MessageBox.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

TCaseHistoryfrom::TCaseHistoryfrom(QWidget* parent)
    : TRecordEditorForm(parent, std::make_unique<TCaseHistoryLogic>(),
                        {.name = u"CaseHistoryfrom"_s,
                         .caption = u"理疗方案"_s,
                         .columns = {{u"F_ID"_s, u"编号"_s},
                                     {u"F_NAME"_s, u"名称"_s},
                                     {u"F_MASTERPOINT"_s, u"主穴"_s},
                                     {u"F_COSTARPOINT"_s, u"配穴"_s},
                                     {u"F_ADJUSTPOINT"_s, u"调整穴"_s},
                                     {u"F_MERIDIAN"_s, u"经络"_s},
                                     {u"F_BODYPARTS"_s, u"部位"_s},
                                     {u"F_ACUPUNCTUREPOINT"_s, u"穴道"_s},
                                     {u"F_REMARK"_s, u"备注"_s}},
                         .codeLabel = u"编 号*"_s,
                         .codeLength = 10,
                         .fieldColumns = 2,
                         .keyTable = {},
                         .orderButtons = false})
{
    // The answer starts empty, so an empty text comes back if the selector leaves it alone, and
    // PickField() still hands that to StorePick().
    PickNames = [](const TClientDataSet& aList, const QString& aCurrent) {
        QString answer;
        ShowFieldSelector(aList, aCurrent, answer);
        return answer;
    };
    TRecordFields* f = Fields();
    dbeName = f->AddEdit(u"名 称*"_s, u"dbeName"_s, u"F_NAME"_s, 50);
    dbedtMasterPoint = addPicked(u"主 穴"_s, u"dbedtMasterPoint"_s, u"F_MASTERPOINT"_s);
    dbedtCostarPoint = addPicked(u"配 穴"_s, u"dbedtCostarPoint"_s, u"F_COSTARPOINT"_s);
    dbedtAdjustPoint = addPicked(u"调整穴"_s, u"dbedtAdjustPoint"_s, u"F_ADJUSTPOINT"_s);
    btnMeridian = addPicked(u"经 络"_s, u"btnMeridian"_s, u"F_MERIDIAN"_s);
    btnBodyparts = addPicked(u"部 位"_s, u"btnBodyparts"_s, u"F_BODYPARTS"_s);
    btnAcupuncturepoint = addPicked(u"穴　道"_s, u"btnAcupuncturepoint"_s, u"F_ACUPUNCTUREPOINT"_s);
    dbeRemark = f->AddEdit(u"备 注"_s, u"dbeRemark"_s, u"F_REMARK"_s, 250);
    resize(1000, 640);
    Open();
}

TCaseHistoryfrom::~TCaseHistoryfrom() = default;

QLineEdit* TCaseHistoryfrom::addPicked(const QString& aLabel, const QString& aName,
                                       const QString& aField)
{
    auto* box = new QWidget(this);
    auto* edit = new QLineEdit(box);
    edit->setObjectName(aName);
    edit->setReadOnly(true);
    auto* button = new QToolButton(box);
    button->setObjectName(aName + u"Button"_s);
    button->setText(u"…"_s);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(edit, 1);
    row->addWidget(button);
    // The wrapper goes in as the control so that edit and button stay together; the column is
    // linked to the edit itself, which shows the value.
    Fields()->AddControl(aLabel, box);
    Fields()->Links()->link(edit, aField);
    // aField is captured by value, because the reference may be gone by the time the button is
    // clicked.
    guardedConnect(button, &QToolButton::clicked, this, [this, aField] { PickField(aField); });
    return edit;
}

bool TCaseHistoryfrom::PickField(const QString& aField)
{
    TClientDataSet& rows = Logic().Rows();
    // Browsing an empty list leaves no row to store into. A row being inserted puts the dataset in
    // another state, so it passes even if it is the first one.
    if (rows.State() == dsBrowse && (!rows.Active() || rows.IsEmpty()))
        return false;
    TClientDataSet* list = TCaseHistoryLogic::ListOf(aField);
    if (!list || !PickNames)
        return false;
    cxgdMain->gotoCurrentRow();
    const QString answer = PickNames(*list, rows.FieldByName(aField)->AsString());
    QString refusal;
    // The result and the refusal text are checked separately: the text decides whether a message
    // appears, the result is what the caller gets.
    const bool stored = Logic().StorePick(aField, answer, refusal);
    if (!refusal.isEmpty())
        MsgBox(refusal, MB::ICONINFORMATION);
    // Runs after a refusal too, so the read-only edits show what the row holds now.
    Fields()->Links()->refresh();
    return stored;
}

QWidget* TCaseHistoryfrom::NewRowFocus() const
{
    return dbeID;
}

TPointBrowseForm::TPointBrowseForm(QWidget* parent)
    : TRecordEditorForm(parent, std::make_unique<TPointLogic>(),
                        {.name = u"PointBrowseForm"_s,
                         .caption = u"穴位管理"_s,
                         .columns = {{u"F_ID"_s, u"编号"_s},
                                     {u"F_NAME"_s, u"名称"_s},
                                     {u"F_MINUTES"_s, u"说明"_s}},
                         .codeLabel = u"编    号"_s,
                         .codeLength = 10,
                         .fieldColumns = 1,
                         .keyTable = u"T_POINT"_s,
                         .orderButtons = false})
{
    TRecordFields* f = Fields();
    dbeName = f->AddEdit(u"名    称"_s, u"dbeName"_s, u"F_NAME"_s, 50);
    dbeMinutes = f->AddEdit(u"说  明"_s, u"dbeMinutes"_s, u"F_MINUTES"_s, 250);
    resize(760, 560);
    Open();
}

TPointBrowseForm::~TPointBrowseForm() = default;

QWidget* TPointBrowseForm::NewRowFocus() const
{
    return dbeID;
}

void TPointBrowseForm::dropAndReload()
{
    // The shared points are loaded again: what was not saved is dropped for every window.
    runGuarded(u"TPointBrowseForm.FormClose"_s, [this] {
        // Pending changes are cancelled before the load, so the fresh rows don't meet leftovers of
        // the old ones.
        EditorLogic().CancelAll();
        EditorLogic().Load();
    });
}

void TPointBrowseForm::closeEvent(QCloseEvent* aEvent)
{
    // Done before the base class sees the event, so the changes are gone even if the base then
    // refuses to close.
    dropAndReload();
    TRecordEditorForm::closeEvent(aEvent);
}

void TPointBrowseForm::reject()
{
    // Escape in a dialog calls reject() without a close event, so the reload is needed here as
    // well as in closeEvent().
    dropAndReload();
    TRecordEditorForm::reject();
}
