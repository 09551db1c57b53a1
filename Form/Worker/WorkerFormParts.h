#pragma once

class QDateEdit;
class QFrame;
class QWidget;

// Pieces the worker record's windows share.
namespace WorkerFormParts {

// The hidden "恭喜,保存成功" panel that FlashSavedTip shows.
QFrame* SavedTip(QWidget* aParent);
// A date box in the windows' format with a calendar; with aMayBeEmpty its lowest date
// (1900-01-01) stands for no date and shows blank.
QDateEdit* DateEdit(QWidget* aParent, bool aMayBeEmpty = false);

} // namespace WorkerFormParts
