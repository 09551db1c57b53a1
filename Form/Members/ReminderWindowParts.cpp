/*
 * Copies grid contents to the clipboard, steers the focus keys of editors, and moves values
 * between data-set rows and controls. The functions keep no state between calls: each works on the
 * grid, row or event it is handed. The grid functions read the model's cell text, so they copy,
 * search and return a field as displayed, while the row helpers work on the stored value.
 */
#include "ReminderWindowParts.h"

#include "DateTime.h"
#include "MessageBox.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ReminderWindowParts {

void CopySelectedCells(TDataSetGrid& aGrid)
{
    QList<int> rows;
    QList<int> columns;
    const QModelIndexList picked = aGrid.view()->selectionModel()->selectedIndexes();
    // Rows and columns are gathered separately and without duplicates: cells (0,1) and (2,3) give
    // rows 0, 2 and columns 1, 3.
    for (const QModelIndex& i : picked) {
        if (!rows.contains(i.row()))
            rows << i.row();
        if (!columns.contains(i.column()))
            columns << i.column();
    }
    // Without a selection the current row stands in, with its visible columns only.
    if (rows.isEmpty() && aGrid.view()->currentIndex().isValid()) {
        rows << aGrid.view()->currentIndex().row();
        for (int c = 0; c < aGrid.model()->columnCount(); ++c)
            if (!aGrid.view()->isColumnHidden(c))
                columns << c;
    }
    // The selection model lists cells in no useful order, so sorting brings the copied text back
    // to grid order.
    std::sort(rows.begin(), rows.end());
    std::sort(columns.begin(), columns.end());
    QApplication::clipboard()->setText(aGrid.model()->rowsText(rows, columns));
    MsgBox(u"复制数据成功,请打开 Excel 或 记事本 进行[粘贴]"_s, MB::ICONINFORMATION);
}

void CopyMobiles(TDataSetGrid& aGrid, const QString& aField)
{
    TDataSetModel* model = aGrid.model();
    const int column = model->columnOf(aField);
    // An unknown field or an empty grid leaves the clipboard as it was and shows no message.
    if (model->rowCount() == 0 || column < 0)
        return;
    QStringList lines;
    for (int r = 0; r < model->rowCount(); ++r) {
        const QString number = model->cellText(r, column).trimmed();
        if (!number.isEmpty())
            lines << number;
    }
    QApplication::clipboard()->setText(lines.join(u"\r\n"_s));
    MsgBox(u"手机号码复制成功,请打开 Excel 或 记事本 进行[粘贴]"_s, MB::ICONINFORMATION);
}

bool EditorKey(QKeyEvent* aEvent, QWidget* aEscapeTo, const std::function<void()>& aNext)
{
    if (aEvent->key() == Qt::Key_Escape) {
        aEscapeTo->setFocus();
        return true;
    }
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) {
        aNext();
        return true;
    }
    return false;
}

QDateEdit* NewDateEdit(const QString& aName, QWidget* aParent)
{
    auto* d = new QDateEdit(aParent);
    d->setObjectName(aName);
    d->setDisplayFormat(u"yyyy-MM-dd"_s);
    d->setCalendarPopup(true);
    return d;
}

QDate RowDate(TClientDataSet& aRow, const char16_t* aField)
{
    TField* f = aRow.FindField(QString::fromUtf16(aField));
    // A missing field gives the same invalid date as a null one.
    return f && !f->IsNull() ? f->AsDateTime().toDateTime().date() : QDate();
}

void SetChanged(TClientDataSet& aRow, const char16_t* aField, const OleVariant& aValue)
{
    // A field the row doesn't have is skipped silently.
    if (TField* f = aRow.FindField(QString::fromUtf16(aField)))
        if (f->Value() != aValue)
            f->SetValue(aValue);
}

OleVariant TextValue(const QString& aText)
{
    return aText.isEmpty() ? OleVariant() : OleVariant(aText);
}

bool SelectRow(TDataSetGrid& aGrid, const QString& aField, const QString& aValue)
{
    TDataSetModel* model = aGrid.model();
    const int column = model->columnOf(aField);
    // An unknown field gives column -1, which ends the loop before its first pass.
    for (int r = 0; column >= 0 && r < model->rowCount(); ++r)
        if (model->cellText(r, column) == aValue) {
            aGrid.view()->setCurrentIndex(model->index(r, column));
            return true;
        }
    return false;
}

QString CurrentText(const TDataSetGrid& aGrid, const QString& aField)
{
    // Without a current index row() is -1, which the check below turns into an empty text.
    const int row = aGrid.view()->currentIndex().row();
    const int column = aGrid.model()->columnOf(aField);
    return row >= 0 && column >= 0 ? aGrid.model()->cellText(row, column) : QString();
}

} // namespace ReminderWindowParts
