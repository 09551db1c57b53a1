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
    for (auto it = r.Variables.cbegin(); it != r.Variables.cend(); ++it)
        report.SetVariable(it.key(), it.value());
    if (r.Data)
        report.BindDataSet(r.DataName, r.Data);
    for (const auto& [name, data] : r.MoreData)
        report.BindDataSet(name, data);
    for (auto it = r.Memos.cbegin(); it != r.Memos.cend(); ++it)
        report.SetMemoFirstLine(it.key(), it.value());
    report.PrepareReport();
    return report.Prepared().dump();
}
