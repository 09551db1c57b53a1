#pragma once

#include <QFrame>
#include <QList>
#include <QString>

#include <functional>

#include "OleVariant.h"

class QCheckBox;
class QDate;
class QKeyEvent;
class QDateEdit;
class TClientDataSet;
class TDataSetGrid;

// The grid commands and controls the member reminder and care lists share: copying cells
// and mobiles, the column panel "请选择要查看/打印的列", the date boxes.
namespace ReminderWindowParts {

// "复制": the selected cells (the current one when none is selected) to the clipboard.
void CopySelectedCells(TDataSetGrid& aGrid);
// "复制手机": the shown aField of every grid row in display order, one a line, empty ones
// skipped. Nothing happens on an empty grid.
void CopyMobiles(TDataSetGrid& aGrid, const QString& aField = QStringLiteral("F_MOVETEL"));
// The editors' keys: Esc puts the focus on aEscapeTo, Enter runs aNext (the window's move to
// its next control). True when the key was taken.
bool EditorKey(QKeyEvent* aEvent, QWidget* aEscapeTo, const std::function<void()>& aNext);
// A date box "yyyy-MM-dd" with a calendar.
QDateEdit* NewDateEdit(const QString& aName, QWidget* aParent);

// The editors' row helpers: a date field's day (invalid when null), a field set only when its
// value changes (so an unchanged row stays unchanged), and a typed text as a value (null when
// empty).
QDate RowDate(TClientDataSet& aRow, const char16_t* aField);
void SetChanged(TClientDataSet& aRow, const char16_t* aField, const OleVariant& aValue);
OleVariant TextValue(const QString& aText);
// The shown row whose aField reads aValue made current; false when none does.
bool SelectRow(TDataSetGrid& aGrid, const QString& aField, const QString& aValue);
// The current row's aField as shown, empty without a current row.
QString CurrentText(const TDataSetGrid& aGrid, const QString& aField);

} // namespace ReminderWindowParts
