#pragma once

#include <QString>

// General routines of the station, as static members.
class TKivSystem
{
public:
    TKivSystem() = delete;

    // The own text cipher over the GBK bytes of the text and the key (text
    // first, key second); the cipher text is upper-case hexadecimal.
    static QString PowerEncry(const QString& AStr, const QString& AKey);
    // AStr is hexadecimal cipher text; the plain text comes back from GBK.
    static QString PowerDecry(const QString& AStr, const QString& AKey);
};
