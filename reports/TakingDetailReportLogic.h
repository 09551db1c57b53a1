#pragma once

#include "OleVariant.h"

#include <QString>

// What the business category report does without its window: the one server read of the
// category table, and how the templates of its folder are told apart.
class TTakingDetailReportLogic
{
public:
    struct TRequest
    {
        QDateTime start;
        QDateTime end;
        QString startTime; // the business day's times
        QString endTime;
        QString shops; // quoted, joined by ","
        int checkedShops = 0;
    };
    // Per day only when exactly one shop is checked; two or more, or none (the user's whole
    // shop list), are totalled per shop.
    static bool IsTotal(int aCheckedShops) { return aCheckedShops != 1; }
    // The read on this thread, with its own proxy.
    static OleVariant Read(const TRequest& aRequest);
    // Whether a template file is a ".fr3" one: its last three characters, letter case ignored.
    static bool IsFr3(const QString& aFileName);
    // The texts of the ".fr3" variables, plain values (no expression of the engine).
    static QString ShopText(const QString& aShops) { return u"店号:" + aShops; }
    static QString DateTimeText(const QString& aStart, const QString& aEnd)
    {
        return u"日期:" + aStart + u"->" + aEnd;
    }
};
