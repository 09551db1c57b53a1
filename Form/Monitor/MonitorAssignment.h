#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "MonitorSetFile.h"

#include <functional>

// Which extension screen stands on which monitor in monitor-manager mode: the file
// "MonitorSet.Dat" (an XML data packet beside the program, one row per physical monitor), the
// monitors present now, the table of screen codes and the routine that opens the assigned
// screens (docs/station/extension-screens.md).

// A screen code's window class and caption.
struct TFormInfo
{
    QString FormClassName;
    QString FormCaption;
};
// Codes 0 to 6; an empty record for any other.
TFormInfo GetMonitorFormInfo(int aCode);
TFormInfo GetMonitorFormInfo(const QString& aCode);
// The names the set-up window offers, by code ("技师默认屏", …, "结帐屏").
QStringList MonitorFormNames();

// One monitor as the desktop reports it.
struct TDesktopMonitor
{
    QString name;   // QScreen::name()
    QString serial; // serialNumber(), else model()
    QRect geometry;
};
class TDesktopMonitors
{
public:
    // The monitors in the order of TDesktopScreens (monitor n is entry n).
    static QList<TDesktopMonitor> List();
    // Tests give their own; an empty function gives the system's back.
    static void SetList(std::function<QList<TDesktopMonitor>()> aList);
};

// Appends one row per present monitor.
void ListDesktopMonitors(TClientDataSet& aDs);
QList<TMonitorSetRow> PresentMonitorRows();

// The present monitor a saved row names: the same serial and name, else the serial (a
// monitor not yet taken), else the name; -1 when none is present.
int MatchPresentMonitor(const TMonitorSetRow& aSaved, const QList<TMonitorSetRow>& aPresent,
                        const QList<int>& aTaken = {});
// Every saved row's availability from the monitors present now (8 for an absent one).
void MarkAvailability(QList<TMonitorSetRow>& ioSaved, const QList<TMonitorSetRow>& aPresent);

// One screen to open: its class, caption, monitor (index of the desktop list) and size.
struct TMonitorOpening
{
    QString className;
    QString caption;
    int monitor = 0;
    int height = 0;
    int width = 0;
};
// The screens of the saved rows on the monitors present now; rows of absent or switched-off
// monitors and of unknown codes open nothing, each with one line in aLog.
QList<TMonitorOpening> PlanMonitorForms(const QList<TMonitorSetRow>& aSaved,
                                        const QList<TMonitorSetRow>& aPresent,
                                        QStringList* aLog = nullptr);

// The screens opened from the setup. The windows of the previous call are closed first (a
// closed screen keeps no timer and no announcement receiver); the customer display, which
// lives on, is only hidden.
class TMonitorFormsFromSetup
{
public:
    TMonitorFormsFromSetup() = delete;
    // The routine of start-up and of the set-up window's test. False with oError when the
    // file is missing or does not read; at start-up a corrupt file is logged and ignored,
    // a missing one is said ("找不到扩展屏配置文件,请重新配置!") unless aQuiet.
    static bool Show(QWidget* aOwner, QString* oError = nullptr, bool aQuiet = false);
    // Opens one screen through its typed gateway entry; null for a class that is no screen.
    static QWidget* ShowMonitorForm(QWidget* aOwner, const QString& aClassName,
                                    const QString& aCaption, int aMonitor, int aHeight, int aWidth);
    static void HideSetupMonitorForms();
    static QList<QPointer<QWidget>>& SetupMonitorForms();
    // The program folder the file is read from (tests give their own).
    static QString ProgramFolder();
};
