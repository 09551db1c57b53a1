#pragma once

#include <QString>

#include <ostream>

// Lets failed comparisons show texts instead of bytes.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
