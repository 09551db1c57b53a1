#pragma once

#include "OleVariant.h"

#include <QString>

// "分机更新参数列表": the shop's programs that reload base data and parameters on order, and
// the order itself.
class TUpdateParameterLogic
{
public:
    // The programs' rows of the shop (safe on a worker thread: one call, nothing shared).
    static OleVariant Fetch(const QString& aShopID);
    // Orders the shop's programs to reload, then tells the terminals through the relay.
    // Returns an empty text when the order was taken, otherwise what to show; nothing is
    // sent to the terminals when the server refused.
    static QString Push(const QString& aShopID);

    static QString Question()
    {
        return QStringLiteral(
            "本更新将导致店内所有运行的程序进行基础数据和参数更新,确定需要这么做吗?");
    }
};
