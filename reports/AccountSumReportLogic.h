#pragma once

#include "OleVariant.h"

#include <QString>

class TClientDataSet;

// What the income and expense totals decide without a window: the period sent (a reversed
// one swapped), the server call, and the rows of an answer (Null: no entries, an empty grid).
class TAccountSumReportLogic
{
public:
    struct TPeriod
    {
        QString Start;
        QString End;
    };
    // The editors' texts ("yyyy-MM-dd HH:mm:ss"), the later first swapped behind the earlier.
    static TPeriod Period(const QString& aStart, const QString& aEnd);
    // TAccountDetailRule.GetSumByBetweenDate.
    static OleVariant Fetch(const QString& aStart, const QString& aEnd, const QString& aShops);
    // aTarget holds the answer's rows, or none with the four columns when it is Null.
    static void Fill(TClientDataSet& aTarget, const OleVariant& aAnswer);
};
