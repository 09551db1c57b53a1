/*
 * Converts monitor rows to and from the XML data packet on disk, with a TClientDataSet as the step
 * between. Saving creates the fields, appends the rows and writes the packet; loading parses the
 * packet and reads the rows back by field name. Failures to open or write the file, and a packet
 * lacking a required field, are raised as EDatabaseError.
 */
#include "MonitorSetFile.h"

#include "Exception.h"
#include "dataset/ClientDataSet.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace monitorSetFileParts {

// A missing field and a null one both read as empty, so optional columns may be absent from the
// file.
QString monitorSetText(TClientDataSet& aDs, QStringView aName)
{
    TField* f = aDs.FindField(aName);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Goes through text, so a number stored in a text column reads too: " 7 " gives 7, while "abc",
// null or a missing field gives 0.
int monitorSetInt(TClientDataSet& aDs, QStringView aName)
{
    TField* f = aDs.FindField(aName);
    if (!f || f->IsNull())
        return 0;
    bool ok = false;
    const int v = f->AsString().trimmed().toInt(&ok);
    return ok ? v : 0;
}

void setMonitorSetText(TClientDataSet& aDs, const QString& aName, const QString& aValue)
{
    // An empty text leaves the field unset; monitorSetText reads it back as empty, so the round
    // trip keeps the value.
    if (!aValue.isEmpty())
        aDs.FieldByName(aName)->SetAsString(aValue);
}

} // namespace monitorSetFileParts

using namespace monitorSetFileParts;

void CreateMonitorSetDataSet(TClientDataSet& aDs)
{
    // Closed and cleared first, so that a data set used before does not end up with old or doubled
    // fields. The names, spelling included, are the file's format and must stay equal to those in
    // WriteMonitorSetRows and ReadMonitorSetRows.
    aDs.Close();
    aDs.FieldDefs().clear();
    aDs.AddFieldDef(u"Height"_s, ftInteger);
    aDs.AddFieldDef(u"Width"_s, ftInteger);
    aDs.AddFieldDef(u"DeiveID"_s, ftInteger);
    aDs.AddFieldDef(u"Availability"_s, ftSmallint);
    // The desktop's name of the monitor: a text where the system gives names.
    aDs.AddFieldDef(u"MonitorID"_s, ftWideString, 200);
    aDs.AddFieldDef(u"PnpDeiveID"_s, ftWideString, 200);
    aDs.AddFieldDef(u"Form"_s, ftWideString, 20);
    aDs.AddFieldDef(u"remark"_s, ftWideString, 20);
    aDs.CreateDataSet();
}

// Adds to the rows already there and clears nothing. The data set must be open and have these
// fields, as CreateMonitorSetDataSet leaves it.
void WriteMonitorSetRows(TClientDataSet& aDs, const QList<TMonitorSetRow>& aRows)
{
    for (const TMonitorSetRow& r : aRows) {
        aDs.Append();
        aDs.FieldByName(u"Height"_s)->SetAsInteger(r.height);
        aDs.FieldByName(u"Width"_s)->SetAsInteger(r.width);
        aDs.FieldByName(u"DeiveID"_s)->SetAsInteger(r.deiveId);
        aDs.FieldByName(u"Availability"_s)->SetAsInteger(r.availability);
        setMonitorSetText(aDs, u"MonitorID"_s, r.monitorId);
        setMonitorSetText(aDs, u"PnpDeiveID"_s, r.pnpDeiveId);
        setMonitorSetText(aDs, u"Form"_s, r.form);
        setMonitorSetText(aDs, u"remark"_s, r.remark);
        aDs.Post();
    }
}

QList<TMonitorSetRow> ReadMonitorSetRows(TClientDataSet& aDs)
{
    QList<TMonitorSetRow> rows;
    if (!aDs.Active())
        return rows;
    // Without these three a row could not be tied to a monitor and a screen, so the whole file is
    // refused. The remaining columns fall back to 0 or empty text.
    for (const char16_t* name : {u"DeiveID", u"PnpDeiveID", u"Form"})
        if (!aDs.FindField(QStringView(name)))
            throw EDatabaseError(u"扩展屏配置文件缺少字段 "_s + QString::fromUtf16(name));
    for (aDs.First(); !aDs.Eof(); aDs.Next()) {
        TMonitorSetRow r;
        r.height = monitorSetInt(aDs, u"Height");
        r.width = monitorSetInt(aDs, u"Width");
        r.deiveId = monitorSetInt(aDs, u"DeiveID");
        r.availability = monitorSetInt(aDs, u"Availability");
        r.monitorId = monitorSetText(aDs, u"MonitorID");
        r.pnpDeiveId = monitorSetText(aDs, u"PnpDeiveID");
        // Trimmed so that a code of blanks counts as empty, which PlanMonitorForms takes as no
        // screen assigned.
        r.form = monitorSetText(aDs, u"Form").trimmed();
        r.remark = monitorSetText(aDs, u"remark");
        rows << r;
    }
    return rows;
}

QList<TMonitorSetRow> ParseMonitorSet(const QByteArray& aBytes)
{
    TClientDataSet ds;
    ds.SetXMLData(aBytes);
    return ReadMonitorSetRows(ds);
}

QString MonitorSetFile(const QString& aFolder)
{
    // Plain joining: aFolder has to end in "/", as TMonitorForm::ProgramFolder() ensures.
    return aFolder + u"MonitorSet.Dat"_s;
}

QList<TMonitorSetRow> LoadMonitorSetFile(const QString& aFile)
{
    QFile file(aFile);
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(u"无法打开文件\"%1\""_s.arg(aFile));
    return ParseMonitorSet(file.readAll());
}

void SaveMonitorSetFile(const QString& aFile, const QList<TMonitorSetRow>& aRows)
{
    TClientDataSet ds;
    CreateMonitorSetDataSet(ds);
    WriteMonitorSetRows(ds, aRows);
    // Folds the logged inserts into the data, so that the packet holds plain rows without a change
    // log.
    ds.MergeChangeLog();
    const QByteArray bytes = ds.XMLData();
    // A file marked read-only stays as it is, whoever runs the station.
    const QFileInfo info(aFile);
    // isWritable() answers for the current user, and an administrator may be allowed to write
    // whatever the mode says. The bits themselves are therefore tested too: a file with none of
    // the three set is refused.
    constexpr QFile::Permissions anyWrite =
        QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (info.exists() && (!info.isWritable() || !(info.permissions() & anyWrite)))
        throw EDatabaseError(u"无法写入文件\"%1\""_s.arg(aFile));
    // QSaveFile writes to a temporary file and replaces the target only on commit(). If opening,
    // writing or committing fails, the previous file stays intact.
    QSaveFile file(aFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EDatabaseError(u"无法写入文件\"%1\""_s.arg(aFile));
}
