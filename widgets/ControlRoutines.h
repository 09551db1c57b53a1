#pragma once

class QColor;
class QComboBox;
class QFrame;
class QWidget;
class TCheckComboBox;
class TDataSetGrid;
class TClientDataSet;

// The dataset and list routines that fill or read controls.

// The box's items replaced by one unchecked item per record, from the first to the last,
// description F_NAME, short description empty; the dataset's controls are disabled meanwhile
// and it is left after its last record. False without a box or a dataset.
bool FillCheckComboFromCds(TCheckComboBox* aBox, TClientDataSet* aDataSet);
// The checked items of a check combo box; 0 for any other control.
int CountCheckedItems(const QWidget* aControl);

// The day-lock periods of cdsDayLockUsedTimes, "start -> end" in dataset order, the first
// selected.
void FillDayLockUsedTimes(QComboBox* aComboBox);
// The shop selector: one item per shop, the station's or the user's shop checked, enabled
// with the right to choose shops; Delete unchecks every item. Any other control is left as
// it is.
void FillShopCheckCombo(QWidget* aCombo);

// The saved notice of an edit window: the panel shows for aMs milliseconds with its first
// control (its label) in aColor, while the window's "bbtnSave" is disabled. The button is
// looked for only when the panel sits directly on its window. Either may be closed while
// the notice waits.
void FlashSavedTip(QFrame* aPanel, const QColor& aColor, unsigned aMs);

// The grid's filter put on the dataset behind it, so that whatever else reads the dataset
// sees the rows the grid shows. A text the dataset refuses leaves it with no filter and
// filtering off. Nothing without a grid.
void ApplyGridFilterToCds(TDataSetGrid* aView);
