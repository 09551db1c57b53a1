#pragma once

#include <QDateTime>
#include <QString>

namespace KivLog {

// Writes a zip archive holding the one file source (deflated, under its own
// name). Returns false, leaving no archive behind, when anything fails.
bool zipSingleFile(const QString& source, const QString& zipPath);

// Moves every "*.log" file of logFolder last written more than days days
// before now into "archive/<name>.zip" there. Files that cannot be archived
// stay where they are.
void archiveOldLogs(const QString& logFolder, const QDateTime& now, int days);

} // namespace KivLog
