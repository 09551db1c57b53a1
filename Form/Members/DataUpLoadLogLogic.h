#pragma once

#include "OleVariant.h"

#include <QString>

// What the journal window "更新日志" reads: the journal rows the server keeps.
class TDataUpLoadLogLogic
{
public:
    TDataUpLoadLogLogic() = delete;
    // The rows of the quoted shops between two "yyyy-MM-dd hh:mm:ss" times.
    static OleVariant Rows(const QString& aStart, const QString& aEnd, const QString& aShops);
};
