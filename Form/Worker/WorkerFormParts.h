#pragma once

#include <QString>

class QCheckBox;
class QDate;
class QDateEdit;
class QFrame;
class QWidget;
class TClientDataSet;
class TDataSetGrid;

// Pieces the worker record's windows share.
namespace WorkerFormParts {

// The hidden "恭喜,保存成功" panel that FlashSavedTip shows.
QFrame* SavedTip(QWidget* aParent);
// A date box in the windows' format with a calendar; with aMayBeEmpty its lowest date
// (1900-01-01) stands for no date and shows blank.
QDateEdit* DateEdit(QWidget* aParent, bool aMayBeEmpty = false);

// A bound of a list's period: a tick box beside its date; unticked, the bound is open.
struct TPeriodBound
{
    QCheckBox* tick = nullptr;
    QDateEdit* date = nullptr;
};
TPeriodBound PeriodBound(QWidget* aParent, const QDate& aDate);
// The bound as the server reads it ("yyyy-MM-dd"); aOpen when unticked.
QString PeriodText(const TPeriodBound& aBound, const QString& aOpen);

// Puts aRows on the row the grid's cursor stands on (the grid may show them sorted).
void GoToGridRow(TDataSetGrid& aGrid, TClientDataSet& aRows);
// Takes the current row out of the list after the server deleted it.
void RemoveDeletedRow(TDataSetGrid& aGrid, TClientDataSet& aRows);

} // namespace WorkerFormParts
