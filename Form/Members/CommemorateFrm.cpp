/*
 * Edits one member's reminder dates through a logic object that owns the dataset, with a grid
 * above and four text boxes below. Loading a member fills the grid and locks the boxes until a row
 * is chosen or a new one is added. The boxes are not bound to the data: showCurrent copies the
 * current record into them, and storeCurrent copies them back just before saving. While the logic
 * reports pending changes, clicks on other rows are ignored, so the boxes keep belonging to the
 * record being edited.
 */
#include "CommemorateFrm.h"

#include "GuardedConnect.h"
#include "MessageBox.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TCommemorateForm::TCommemorateForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"CommemorateForm"_s);
    setWindowTitle(u"重要提醒管理"_s);
    auto* root = new QVBoxLayout(this);
    grdDates = new TDataSetGrid(&m_logic.Dates(), this);
    grdDates->model()->setColumns({{u"F_NAME"_s, u"名称"_s},
                                   {u"F_DATE"_s, u"提醒日期"_s},
                                   {u"F_MESSAGE"_s, u"消息"_s},
                                   {u"F_REMARK"_s, u"备注"_s}});
    grdDates->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDates->view()->horizontalHeader()->setStretchLastSection(true);
    root->addWidget(grdDates, 1);
    auto* g = new QGridLayout;
    // Places a caption and its box as a pair, two grid columns per pair: aCol 1 puts the caption
    // in column 2 and the box in column 3.
    const auto box = [&](const QString& aCaption, int aRow, int aCol) {
        auto* e = new QLineEdit(this);
        g->addWidget(new QLabel(aCaption, this), aRow, aCol * 2);
        g->addWidget(e, aRow, aCol * 2 + 1);
        return e;
    };
    edtName = box(u"名称："_s, 0, 0);
    edtDate = box(u"日期："_s, 0, 1);
    edtDate->setPlaceholderText(u"YYYY-MM-DD"_s);
    edtMessage = box(u"消息："_s, 1, 0);
    edtRemark = box(u"备注："_s, 1, 1);
    root->addLayout(g);
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    btnAdd = new QPushButton(u"新增(&A)"_s, this);
    btnSave = new QPushButton(u"保存(&S)"_s, this);
    btnDelete = new QPushButton(u"删除(&D)"_s, this);
    btnReturn = new QPushButton(u"返回(&E)"_s, this);
    for (QPushButton* b : {btnAdd, btnSave, btnDelete, btnReturn})
        bar->addWidget(b);
    root->addLayout(bar);
    guardedConnect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    guardedConnect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    guardedConnect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    guardedConnect(btnReturn, &QPushButton::clicked, this, [this] { reject(); });
    guardedConnect(grdDates->view(), &QTableView::clicked, this,
                   [this](const QModelIndex& aIndex) { rowChosen(aIndex.row()); });
    setEditorsEnabled(false);
}

// Loading replaces the dataset's contents, so the grid is refreshed before the boxes are filled,
// and the boxes are locked again whatever their state was for the previous member.
void TCommemorateForm::SetClientId(const QString& aClientId)
{
    m_logic.Load(aClientId);
    grdDates->model()->refresh();
    setEditorsEnabled(false);
    showCurrent();
}

void TCommemorateForm::setEditorsEnabled(bool aOn)
{
    for (QLineEdit* e : {edtName, edtDate, edtMessage, edtRemark})
        e->setEnabled(aOn);
}

void TCommemorateForm::showCurrent()
{
    TClientDataSet& d = m_logic.Dates();
    // A record being inserted counts as a row even while the dataset still reports itself empty;
    // otherwise the first reminder of a member could not be shown or stored.
    const bool row = d.Active() && (!d.IsEmpty() || d.State() == dsInsert);
    const auto text = [&](const char16_t* f) {
        const TField* field = row ? d.FindField(QString::fromUtf16(f)) : nullptr;
        return field ? field->AsString() : QString();
    };
    edtName->setText(text(u"F_NAME"));
    const TField* date = row ? d.FindField(u"F_DATE"_s) : nullptr;
    // Shown as year-month-day, the same format that storeCurrent parses; a null date gives an
    // empty box.
    edtDate->setText(date && !date->IsNull() ? date->AsDateTime().date().toString(u"yyyy-MM-dd"_s)
                                             : QString());
    edtMessage->setText(text(u"F_MESSAGE"));
    edtRemark->setText(text(u"F_REMARK"));
}

void TCommemorateForm::storeCurrent()
{
    TClientDataSet& d = m_logic.Dates();
    if (!d.Active() || (d.IsEmpty() && d.State() != dsInsert))
        return;
    // Writes a field only if its text differs, and moves the dataset to edit state only then.
    // Saving an untouched record therefore does not open it for editing. An emptied box clears the
    // field instead of storing an empty string.
    const auto put = [&](const char16_t* f, const QString& aText) {
        TField* field = d.FindField(QString::fromUtf16(f));
        if (!field || field->AsString() == aText)
            return;
        if (d.State() != dsEdit && d.State() != dsInsert)
            d.Edit();
        if (aText.isEmpty())
            field->Clear();
        else
            field->SetAsString(aText);
    };
    put(u"F_NAME", edtName->text().trimmed());
    put(u"F_MESSAGE", edtMessage->text().trimmed());
    put(u"F_REMARK", edtRemark->text().trimmed());
    const QDate date = QDate::fromString(edtDate->text().trimmed(), u"yyyy-MM-dd"_s);
    TField* f = d.FindField(u"F_DATE"_s);
    const QString was =
        f && !f->IsNull() ? f->AsDateTime().date().toString(u"yyyy-MM-dd"_s) : QString();
    // Dates are compared as text, with null and unparsable input both counting as empty. A stored
    // 2024-05-01 against the typed 2024-05-01 leaves the field alone, while 2024-05-02 writes it.
    if (f && was != (date.isValid() ? date.toString(u"yyyy-MM-dd"_s) : QString())) {
        if (d.State() != dsEdit && d.State() != dsInsert)
            d.Edit();
        if (date.isValid())
            f->SetAsDateTime(TDateTime::fromDate(date));
        else
            f->Clear();
    }
}

void TCommemorateForm::rowChosen(int aRow)
{
    TClientDataSet& d = m_logic.Dates();
    // A pending record must be saved or deleted before another row can become current.
    if (m_logic.Pending() || !d.Active() || aRow < 0 || aRow >= d.RecordCount())
        return;
    // Record numbers start at 1 and grid rows at 0, so row 0 is record 1.
    d.SetRecNo(aRow + 1);
    showCurrent();
    setEditorsEnabled(!edtName->text().isEmpty());
}

void TCommemorateForm::btnAddClick()
{
    if (!m_logic.Add())
        return;
    // Enabled before setFocus, because a disabled box cannot take the focus.
    setEditorsEnabled(true);
    showCurrent();
    edtName->setFocus();
}

void TCommemorateForm::btnSaveClick()
{
    // Keeps a second click from starting another save while this one is running.
    btnSave->setEnabled(false);
    storeCurrent();
    const bool saved = m_logic.Save();
    btnSave->setEnabled(true);
    grdDates->model()->refresh();
    // After a refused save the boxes stay open with what was typed, so the user can correct it and
    // save again.
    if (saved) {
        setEditorsEnabled(false);
        showCurrent();
    }
}

void TCommemorateForm::btnDeleteClick()
{
    TClientDataSet& d = m_logic.Dates();
    if (!d.Active() || d.IsEmpty())
        return;
    const QString name = d.FieldByName(u"F_NAME")->AsString();
    // The second button is the default, so pressing Enter at once does not delete; any answer
    // other than yes leaves the record.
    if (MsgBox(u"您确定要删除名称【"_s + name + u"】的重要提醒吗？"_s + u'\n',
               MB::YESNO | MB::ICONINFORMATION | MB::DEFBUTTON2) != IDYES)
        return;
    m_logic.DeleteCurrent();
    grdDates->model()->refresh();
    showCurrent();
}

void TCommemorateForm::keyPressEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) {
        // Enter moves to the next control, except on a button, where the key goes on to the base
        // class.
        if (!qobject_cast<QPushButton*>(QApplication::focusWidget())) {
            focusNextChild();
            return;
        }
    }
    // Escape ends here and never reaches the base class, so it does not close the dialog and lose
    // typed text; it returns to the name box if that is open.
    if (aEvent->key() == Qt::Key_Escape) {
        if (edtName->isEnabled())
            edtName->setFocus();
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}
