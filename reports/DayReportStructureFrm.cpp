/*
 * Lets the user choose field names of a source data set and stores the choice per shop and table
 * name. LoadData splits the stored F_VALUE at commas into lstDest, the buttons and double clicks
 * change only the two lists, and Save joins lstDest back into cdsData and sends its changes to the
 * server. The list widgets are thus the working copy, and cdsData stays at the last loaded or
 * saved state until Save. The source names come from the fields of m_source, which must be open
 * for them to appear.
 */
#include "DayReportStructureFrm.h"

#include "WageCheckLogic.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "Rights.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Makes a named button that is not auto-default. In a dialog, Qt would otherwise let Enter in the
// filter edit click one of these buttons.
QPushButton* drsButton(QWidget* aParent, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aParent);
    b->setObjectName(aName);
    b->setAutoDefault(false);
    return b;
}
} // namespace

TDayReportStructureForm::TDayReportStructureForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"DayReportStructureForm"_s);
    setWindowTitle(u"日结可过滤字段选择"_s);
    cdsData.SetName(u"cdsData"_s);
    auto* root = new QVBoxLayout(this);
    edtText = new QLineEdit(this);
    edtText->setObjectName(u"edtText"_s);
    edtText->setToolTip(u"字段过滤"_s);
    edtText->setPlaceholderText(u"过滤源字段"_s);
    root->addWidget(edtText);
    auto* lists = new QGridLayout;
    lstSource = new QListWidget(this);
    lstSource->setObjectName(u"lstSource"_s);
    lstDest = new QListWidget(this);
    lstDest->setObjectName(u"lstDest"_s);
    lists->addWidget(new QLabel(u"源字段:"_s, this), 0, 0);
    lists->addWidget(new QLabel(u"选择的字段:"_s, this), 0, 2);
    lists->addWidget(lstSource, 1, 0);
    lists->addWidget(lstDest, 1, 2);
    auto* moves = new QVBoxLayout;
    btnAdd = drsButton(this, u"btnAdd"_s, u"->"_s);
    btnAddAll = drsButton(this, u"btnAddAll"_s, u">>"_s);
    btnRemove = drsButton(this, u"btnRemove"_s, u"<-"_s);
    btnRemoveAll = drsButton(this, u"btnRemoveAll"_s, u"<<"_s);
    moves->addStretch();
    for (QPushButton* b : {btnAdd, btnAddAll, btnRemove, btnRemoveAll})
        moves->addWidget(b);
    moves->addStretch();
    lists->addLayout(moves, 1, 1);
    root->addLayout(lists, 1);
    auto* buttons = new QHBoxLayout;
    btnRefresh = drsButton(this, u"btnRefresh"_s, u"刷 新"_s);
    btnSave = drsButton(this, u"btnSave"_s, u"保 存"_s);
    btnReturn = drsButton(this, u"btnReturn"_s, u"返 回"_s);
    buttons->addStretch();
    for (QPushButton* b : {btnRefresh, btnSave, btnReturn})
        buttons->addWidget(b);
    root->addLayout(buttons);
    // The server saves the choice only with the business figures' right: without it the
    // button says so instead of failing after the user has chosen.
    const bool mayPersist = HasRightChar(gPopedomValue, WageCheck::kDayReportFieldsRight);
    btnSave->setEnabled(mayPersist);
    if (!mayPersist)
        btnSave->setToolTip(u"没有权限[%1]"_s.arg(WageCheck::kDayReportFieldsRight));

    guardedConnect(edtText, &QLineEdit::textChanged, this,
                   [this](const QString&) { filterSource(); });
    guardedConnect(btnAdd, &QPushButton::clicked, this, &TDayReportStructureForm::AddSelected);
    guardedConnect(btnAddAll, &QPushButton::clicked, this, &TDayReportStructureForm::AddAll);
    guardedConnect(btnRemove, &QPushButton::clicked, this,
                   &TDayReportStructureForm::RemoveSelected);
    guardedConnect(btnRemoveAll, &QPushButton::clicked, this, &TDayReportStructureForm::RemoveAll);
    guardedConnect(lstSource, &QListWidget::itemDoubleClicked, this,
                   [this](QListWidgetItem*) { AddSelected(); });
    guardedConnect(lstDest, &QListWidget::itemDoubleClicked, this,
                   [this](QListWidgetItem*) { RemoveSelected(); });
    guardedConnect(btnRefresh, &QPushButton::clicked, this, &TDayReportStructureForm::LoadData);
    guardedConnect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnReturn, &QPushButton::clicked, this, &QWidget::close);
    resize(640, 480);
    edtText->setFocus();
}

// Field names in the order of the data set; a null or closed source gives an empty list.
QStringList TDayReportStructureForm::sourceNames() const
{
    QStringList names;
    if (m_source && m_source->Active())
        for (int i = 0; i < m_source->FieldCount(); ++i)
            names << m_source->Field(i)->FieldName();
    return names;
}

// Rebuilds the source list from the fields at each change of the text, so shortening the text
// brings names back. With no open source the list is left alone.
void TDayReportStructureForm::filterSource()
{
    if (!m_source || !m_source->Active())
        return;
    lstSource->clear();
    lstSource->addItems(WageCheck::Offered(sourceNames(), edtText->text()));
}

// Reads the stored choice anew, so with one stored record, choices not yet saved are replaced. The
// refresh button runs it too.
void TDayReportStructureForm::LoadData()
{
    cdsData.SetData(WageCheck::Structure(gShopID, m_tableName));
    if (!cdsData.Active())
        cdsData.Open();
    if (m_source && m_source->Active()) {
        lstSource->clear();
        lstSource->addItems(sourceNames());
    }
    // Several records of one report say nothing certain: none is taken for the choice.
    if (cdsData.RecordCount() == 1) {
        // Reached only with exactly one record; otherwise lstDest keeps what it shows.
        lstDest->clear();
        cdsData.First();
        const QString value = cdsData.FieldByName(u"F_VALUE"_s)->AsString();
        // Splitting an empty text would give one empty string and so a blank item. "A,B" gives the
        // two items A and B.
        if (!value.isEmpty())
            lstDest->addItems(value.split(u','));
    }
}

QStringList TDayReportStructureForm::Chosen() const
{
    QStringList names;
    for (int i = 0; i < lstDest->count(); ++i)
        names << lstDest->item(i)->text();
    return names;
}

QStringList TDayReportStructureForm::OfferedNames() const
{
    QStringList names;
    for (int i = 0; i < lstSource->count(); ++i)
        names << lstSource->item(i)->text();
    return names;
}

// Copies the current source name to the choice; it stays in lstSource too. No current item, or a
// name already chosen, changes nothing.
void TDayReportStructureForm::AddSelected()
{
    QListWidgetItem* item = lstSource->currentItem();
    if (item && !Chosen().contains(item->text()))
        lstDest->addItem(item->text());
}

// Works on what lstSource shows now, so with a filter text only the matching names are added. With
// A chosen and A, B, C offered, B and C are appended.
void TDayReportStructureForm::AddAll()
{
    const QStringList chosen = Chosen();
    for (const QString& n : OfferedNames())
        if (!chosen.contains(n))
            lstDest->addItem(n);
}

void TDayReportStructureForm::RemoveSelected()
{
    const int row = lstDest->currentRow();
    if (row < 0)
        return;
    // The name is copied first, because the item is deleted below.
    const QString name = lstDest->item(row)->text();
    // Most names never left lstSource, so the name is added only when it is not listed there, for
    // instance because the filter hides it.
    if (!OfferedNames().contains(name))
        lstSource->addItem(name);
    // takeItem hands the item over to the caller, which must delete it.
    delete lstDest->takeItem(row);
}

// Empties the choice on screen only; the stored record changes when Save runs.
void TDayReportStructureForm::RemoveAll()
{
    lstDest->clear();
}

// Writes the choice to the single existing record, or to a new one when there is not exactly one,
// and sends the change. Returns false only when the server reports errors.
bool TDayReportStructureForm::Save()
{
    const QString value = WageCheck::Joined(Chosen());
    if (cdsData.RecordCount() == 1) {
        cdsData.First();
        cdsData.Edit();
        cdsData.FieldByName(u"F_VALUE"_s)->SetAsString(value);
        cdsData.Post();
    } else {
        // The id is fetched before Append, so an exception from NewId leaves no half-filled record
        // in cdsData.
        const QString id = WageCheck::NewId(WageCheck::kDayReportStructureTable, gShopID);
        cdsData.Append();
        cdsData.FieldByName(u"F_ID"_s)->SetAsString(id);
        cdsData.FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
        cdsData.FieldByName(u"F_TABLENAME"_s)->SetAsString(m_tableName);
        cdsData.FieldByName(u"F_VALUE"_s)->SetAsString(value);
        cdsData.Post();
    }
    // An empty change log means there is nothing to send; this counts as success and shows no
    // message.
    if (cdsData.ChangeCount() == 0)
        return true;
    int errors = 0;
    QString message;
    WageCheck::SaveStructure(cdsData.Delta(), errors, message);
    if (errors != 0) {
        MsgBox(u"保存失败:"_s + message, MB::ICONINFORMATION);
        // Drops the refused change from cdsData, while lstDest keeps the user's choice for another
        // try.
        cdsData.CancelUpdates();
        return false;
    }
    MsgBox(u"保存成功!"_s, MB::ICONINFORMATION);
    // Makes the saved rows the new base. Without this the next Delta would hold the same change
    // again, and a new record would be sent twice.
    cdsData.MergeChangeLog();
    return true;
}
