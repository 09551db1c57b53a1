#pragma once

#include "report/ReportPrint.h"

#include <QString>

#include <functional>

class QWidget;
class TClientDataSet;

// The voucher of a bill move (transfer or split): one template of the
// station's "Report" folder over one dataset, previewed or printed. A failure
// of any step, the preparation included, tells the cashier and answers false;
// the current folder is the station's again either way.
bool PrintReceiveVoucher(QWidget* aParent, const QString& aReportName, const QString& aTemplate,
                         const QString& aDataSetName, TClientDataSet* aDataSet, bool aPreview,
                         const TReportPrintOptions& aOptions,
                         const std::function<void()>& aPrepare = {});
