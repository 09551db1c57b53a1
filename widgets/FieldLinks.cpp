#include "FieldLinks.h"

#include "GuardedConnect.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::StringLiterals;

TFieldLinks::TFieldLinks(TClientDataSet* aDataSet, QObject* parent)
    : QObject(parent), m_dataSet(aDataSet), m_life(aDataSet->LifeToken())
{
    m_listener = m_dataSet->AddDataListener([this](TClientDataSet&) {
        if (!m_writing)
            refresh();
    });
}

TFieldLinks::~TFieldLinks()
{
    if (!m_life.expired())
        m_dataSet->RemoveDataListener(m_listener);
}

namespace {

TField* currentField(TClientDataSet* aDataSet, const QString& aField)
{
    if (!aDataSet->Active() || (aDataSet->IsEmpty() && aDataSet->State() != dsInsert))
        return nullptr;
    return aDataSet->FindField(aField);
}

} // namespace

void TFieldLinks::write(const QString& aField, const std::function<void()>& aSet)
{
    TField* f = currentField(m_dataSet, aField);
    if (!f)
        return;
    m_writing = true;
    try {
        if (m_dataSet->State() == dsBrowse)
            m_dataSet->Edit();
        aSet();
    } catch (...) {
        m_writing = false;
        throw;
    }
    m_writing = false;
}

void TFieldLinks::link(QLineEdit* aEdit, const QString& aField)
{
    m_links.append({aEdit, aField, [this, aEdit, aField] {
                        const TField* f = currentField(m_dataSet, aField);
                        const QString text = f ? f->AsString() : QString();
                        if (aEdit->text() != text)
                            aEdit->setText(text);
                    }});
    connect(aEdit, &QLineEdit::textEdited, this, [this, aField](const QString& text) {
        runGuarded(u"TFieldLinks.Edit"_s, [&] {
            write(aField, [&] { m_dataSet->FieldByName(aField)->SetAsString(text); });
        });
    });
}

void TFieldLinks::link(QCheckBox* aBox, const QString& aField)
{
    m_links.append({aBox, aField, [this, aBox, aField] {
                        const TField* f = currentField(m_dataSet, aField);
                        aBox->setChecked(f && !f->IsNull() && f->AsInteger() == 1);
                    }});
    connect(aBox, &QCheckBox::clicked, this, [this, aField](bool checked) {
        runGuarded(u"TFieldLinks.Check"_s, [&] {
            write(aField, [&] { m_dataSet->FieldByName(aField)->SetAsInteger(checked ? 1 : 0); });
        });
    });
}

void TFieldLinks::link(QComboBox* aBox, const QString& aField)
{
    m_links.append({aBox, aField, [this, aBox, aField] {
                        const TField* f = currentField(m_dataSet, aField);
                        const QString text = f ? f->AsString() : QString();
                        if (aBox->currentText() != text)
                            aBox->setCurrentIndex(aBox->findText(text));
                    }});
    connect(aBox, &QComboBox::textActivated, this, [this, aField](const QString& text) {
        runGuarded(u"TFieldLinks.Choose"_s, [&] {
            write(aField, [&] { m_dataSet->FieldByName(aField)->SetAsString(text); });
        });
    });
}

void TFieldLinks::linkKey(QComboBox* aBox, const QString& aField)
{
    m_links.append({aBox, aField, [this, aBox, aField] {
                        const TField* f = currentField(m_dataSet, aField);
                        const QString key = f ? f->AsString().trimmed() : QString();
                        if (aBox->currentData().toString() != key || aBox->currentIndex() < 0)
                            aBox->setCurrentIndex(aBox->findData(key));
                    }});
    connect(aBox, &QComboBox::activated, this, [this, aBox, aField](int aIndex) {
        runGuarded(u"TFieldLinks.Choose"_s, [&] {
            const QString key = aBox->itemData(aIndex).toString();
            write(aField, [&] { m_dataSet->FieldByName(aField)->SetAsString(key); });
        });
    });
}

void TFieldLinks::refresh()
{
    for (const Link& l : std::as_const(m_links))
        if (l.widget)
            l.show();
}

void TFieldLinks::follow(TDataSetGrid* aGrid)
{
    QPointer<TDataSetGrid> grid = aGrid;
    connect(aGrid->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, grid](const QModelIndex& current) {
                runGuarded(u"TFieldLinks.Follow"_s, [&] { followRow(grid, current); });
            });
}

void TFieldLinks::followRow(TDataSetGrid* grid, const QModelIndex& current)
{
    if (!grid || !current.isValid() || !m_dataSet->Active())
        return;
    TClientDataSet& shown = grid->model()->cursor();
    if (current.row() >= shown.RecordCount())
        return;
    shown.SetRecNo(current.row() + 1);
    const TBookmark at = shown.GetBookmark();
    if (beforeFollow)
        beforeFollow();
    if (m_dataSet->BookmarkValid(at) && m_dataSet->GetBookmark() != at)
        m_dataSet->GotoBookmark(at);
    refresh();
}
