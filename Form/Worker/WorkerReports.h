#pragma once

#include <QString>

#include <functional>

class QWidget;
class TClientDataSet;
class TDataSetGrid;
class TReport;

// The lists of the workers area that print through a report template beside the program
// ("Report/WorkerLeave.fr3", "Report/AttendanceSum.fr3", "Report/Worker.frf"): the rows are
// bound under the template's dataset name, the report is prepared and its preview shown.
// While the template file is missing the grid is printed as shown instead.
namespace TWorkerReports {

// The shown report; tests replace it to read the prepared pages. Empty: the preview window.
std::function<void(TReport& aReport)>& Preview();

// aTemplate relative to the program folder; aSetUp sets the report's memos or variables
// before it is prepared. False (the reason shown) when the template or its data failed.
bool Print(QWidget* aOwner, const QString& aTemplate, const QString& aDataSetName,
           TClientDataSet& aRows, TDataSetGrid* aGrid,
           const std::function<void(TReport& aReport)>& aSetUp = {});

// The grid printed as shown, in a print preview; tests replace it. Empty: the preview.
std::function<void(TDataSetGrid& aGrid)>& GridPreview();

} // namespace TWorkerReports

// The print preview of a grid as shown (TWorkerReports::GridPreview when set).
void PrintGridPreview(QWidget* aOwner, TDataSetGrid* aGrid);
