#pragma once

#include "report/ReportPrint.h"

#include <QString>

#include <functional>

class QWidget;
class TClientDataSet;
class TDataSetGrid;

// The voucher of a bill move (transfer or split): one template of the
// station's "Report" folder over one dataset, previewed or printed. A failure
// of any step, the preparation included, tells the cashier and answers false;
// the current folder is the station's again either way.
bool PrintReceiveVoucher(QWidget* aParent, const QString& aReportName, const QString& aTemplate,
                         const QString& aDataSetName, TClientDataSet* aDataSet, bool aPreview,
                         const TReportPrintOptions& aOptions,
                         const std::function<void()>& aPrepare = {});

// The lines of a bill move (transfer or split) as both dialogs list them: ticked to go, with
// the bill, item, price, amount, technician, tag, room and times, counted and summed below.
void SetMoveLinesColumns(TDataSetGrid& aGrid);
