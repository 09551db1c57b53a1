#pragma once

#include "FilterAst.h"

#include <QString>

namespace dataset::filter_detail {

// Throws EDatabaseError with "<detail> in filter \"<text>\"".
[[noreturn]] void throwFilterError(const QString& text, const QString& detail);

} // namespace dataset::filter_detail
