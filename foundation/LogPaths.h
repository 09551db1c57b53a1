#pragma once

#include <QString>

namespace KivLog {

// The folder of the running executable, without a trailing "/".
QString executableFolder();
// The full name of the running executable.
QString executableFilePath();

} // namespace KivLog
