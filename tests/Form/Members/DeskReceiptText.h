#pragma once

#include "ExpenseCardDeskLogic.h"
#include "report/Report.h"

#include <QString>

// What a card desk slip prints through its shipped template, read while its data live (in
// a receipt printer the test installs): a wrong field or variable name fails the preparing.
inline QString deskReceiptText(const ExpenseCardDesk::TDeskReceipt& r)
{
    TReport report;
    report.LoadFromFile(QStringLiteral(KIV_RECEIVE_REPORT_DIR) + u'/' + r.Template);
    ExpenseCardDesk::BindReceipt(report, r);
    report.PrepareReport();
    return report.Prepared().dump();
}
