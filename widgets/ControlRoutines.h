#pragma once

class QWidget;
class TCheckComboBox;
class TClientDataSet;

// The dataset and list routines that fill or read controls.

// The box's items replaced by one unchecked item per record, from the first to the last,
// description F_NAME, short description empty; the dataset's controls are disabled meanwhile
// and it is left after its last record. False without a box or a dataset.
bool FillCheckComboFromCds(TCheckComboBox* aBox, TClientDataSet* aDataSet);
// The checked items of a check combo box; 0 for any other control.
int CountCheckedItems(const QWidget* aControl);
