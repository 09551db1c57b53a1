#include "WorkerFormParts.h"

#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace WorkerFormParts {

QFrame* SavedTip(QWidget* aParent)
{
    auto* panel = new QFrame(aParent);
    panel->setObjectName(u"pnlSaved"_s);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(6, 2, 6, 2);
    auto* label = new QLabel(u"恭喜,保存成功"_s, panel);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    layout->addWidget(label);
    panel->hide();
    return panel;
}

QDateEdit* DateEdit(QWidget* aParent, bool aMayBeEmpty)
{
    auto* edit = new QDateEdit(aParent);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(u"yyyy-MM-dd"_s);
    if (aMayBeEmpty) {
        edit->setMinimumDate(QDate(1900, 1, 1));
        edit->setSpecialValueText(u"    -  -  "_s);
    }
    return edit;
}

TPeriodBound PeriodBound(QWidget* aParent, const QDate& aDate)
{
    TPeriodBound b;
    b.tick = new QCheckBox(aParent);
    b.tick->setChecked(true);
    b.date = DateEdit(aParent);
    b.date->setDate(aDate);
    return b;
}

QString PeriodText(const TPeriodBound& aBound, const QString& aOpen)
{
    return aBound.tick->isChecked() ? aBound.date->date().toString(u"yyyy-MM-dd"_s) : aOpen;
}

void GoToGridRow(TDataSetGrid& aGrid, TClientDataSet& aRows)
{
    const QModelIndex at = aGrid.view()->currentIndex();
    TClientDataSet& shown = aGrid.model()->cursor();
    if (!at.isValid() || at.row() >= shown.RecordCount())
        return;
    shown.SetRecNo(at.row() + 1);
    if (aRows.BookmarkValid(shown.GetBookmark()))
        aRows.GotoBookmark(shown.GetBookmark());
}

void RemoveDeletedRow(TDataSetGrid& aGrid, TClientDataSet& aRows)
{
    aRows.SetLogChanges(false);
    aRows.Delete();
    aRows.SetLogChanges(true);
    aGrid.model()->refresh();
}

} // namespace WorkerFormParts
