#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class TClientDataSet;

// The file "MonitorSet.Dat": which screen code stands on which physical monitor, an XML data
// packet beside the program. Nothing here needs a screen.

// One row of "MonitorSet.Dat" or of the monitors present now.
struct TMonitorSetRow
{
    int height = 0;
    int width = 0;
    int deiveId = 0;      // monitor number, from 1
    int availability = 0; // 3 running, 8 not found
    QString monitorId;    // the desktop's name of the monitor
    QString pnpDeiveId;   // the monitor's serial number or model
    QString form;         // screen code as text, empty for none
    QString remark;
};

// The fields of the file, in its order.
void CreateMonitorSetDataSet(TClientDataSet& aDs);
void WriteMonitorSetRows(TClientDataSet& aDs, const QList<TMonitorSetRow>& aRows);
QList<TMonitorSetRow> ReadMonitorSetRows(TClientDataSet& aDs);
// Rows of the file's bytes; raises EDatabaseError for bytes that are no data packet of
// these fields.
QList<TMonitorSetRow> ParseMonitorSet(const QByteArray& aBytes);
// "MonitorSet.Dat" under aFolder (which ends in "/").
QString MonitorSetFile(const QString& aFolder);
// Raises EDatabaseError for a file that is no data packet of these fields.
QList<TMonitorSetRow> LoadMonitorSetFile(const QString& aFile);
// Raises when the file cannot be written.
void SaveMonitorSetFile(const QString& aFile, const QList<TMonitorSetRow>& aRows);
