#pragma once

#include <QByteArray>
#include <QString>

// What the template designer decides without a window: where a template may be written and
// how it is written (docs/station/report-designer.md).
class TReportDesignerLogic
{
public:
    // The file a template named aName is written to, inside aReportFolder (the station's
    // "Report"): aName relative to that folder ("营业分类/月报.fr3"), or a path already inside
    // it. Empty, with aError in the system's words, for a name with "..", a drive, a leading
    // separator (when relative), an extension other than ".fr3" and ".frf", or a path outside.
    static QString TargetFile(const QString& aReportFolder, const QString& aName, QString* aError);
    // Writes aXml to aFile whole or not at all; an existing file is first copied to
    // "<file>.bak" (one backup, the older one replaced). False with aError otherwise.
    static bool WriteWithBackup(const QString& aFile, const QByteArray& aXml, QString* aError);
    // The expression a field list entry inserts: [Dataset."Field"].
    static QString FieldExpression(const QString& aDataSet, const QString& aField);
};
