/*
 * Turns the saved monitor rows into open extension screens. Show loads the file, takes the rows of
 * the monitors present now, has PlanMonitorForms pair the two and passes each planned opening to
 * ShowMonitorForm. The pairing works on plain lists and touches no window, so it can be run
 * without a desktop. Opened windows are remembered in one static list, which the next Show empties
 * before it opens anything. Monitor numbers are 1-based in the rows and 0-based in the plan and
 * the desktop list.
 */
#include "MonitorAssignment.h"

#include "MonitorFrm.h"

#include "DesktopScreens.h"
#include "Exception.h"
#include "ExtensionScreenGateway.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace monitorAssignmentParts {

// Empty until SetList fills it; while it is empty, List() asks the real desktop.
std::function<QList<TDesktopMonitor>()>& monitorList()
{
    static std::function<QList<TDesktopMonitor>()> list;
    return list;
}

} // namespace monitorAssignmentParts

using namespace monitorAssignmentParts;

// Codes 0 to 2 share one class and differ only by caption: code 1 gets the caption of room slot 2.
// ShowMonitorForm later finds the slot again from that caption, so both must use
// RoomScreenCaption. An empty FormClassName is the sign of an unknown code.
TFormInfo GetMonitorFormInfo(int aCode)
{
    switch (aCode) {
    case 0:
    case 1:
    case 2:
        return {u"TRoomStateForMonitorForm"_s,
                TExtensionScreenGateway::RoomScreenCaption(aCode + 1)};
    case 3:
        return {u"TTeaStateForMonitorForm"_s, u"茶水扩展屏 (一)"_s};
    case 4:
        return {u"TTeaStateForMonitorForm"_s, u"茶水扩展屏 (二)"_s};
    case 5:
        return {u"TTeaStateForMonitorForm"_s, u"茶水扩展屏 (三)"_s};
    case 6:
        return {u"TClientCashForm"_s, QString()};
    default:
        return {};
    }
}

// Blanks around the number are accepted, so " 4 " is code 4. Text that is no number gives the same
// empty record as an unknown code such as "7".
TFormInfo GetMonitorFormInfo(const QString& aCode)
{
    bool ok = false;
    const int code = aCode.trimmed().toInt(&ok);
    return ok ? GetMonitorFormInfo(code) : TFormInfo{};
}

QStringList MonitorFormNames()
{
    // The position in this list is the screen code, so the order has to follow the switch in
    // GetMonitorFormInfo.
    return {u"技师默认屏"_s, u"技师房屏"_s,   u"房态屏"_s, u"茶水默认屏"_s,
            u"一号茶水屏"_s, u"二号茶水屏"_s, u"结帐屏"_s};
}

QList<TDesktopMonitor> TDesktopMonitors::List()
{
    if (monitorList())
        return monitorList()();
    // The places come from the desktop list the screens are put by; the names and serials
    // from the screen of the same place.
    QList<TDesktopMonitor> list;
    const QList<QScreen*> screens = QGuiApplication::screens();
    // The order of this loop fixes the monitor index that ShowMonitorForm later uses on the same
    // desktop list. A place that no QScreen shares exactly still gets an entry, with empty name
    // and serial, so that the indexes do not shift.
    for (const QRect& r : TDesktopScreens::Screens()) {
        TDesktopMonitor m;
        m.geometry = r;
        for (QScreen* s : screens)
            if (s->geometry() == r) {
                m.name = s->name();
                m.serial = s->serialNumber().trimmed().isEmpty() ? s->model() : s->serialNumber();
                break;
            }
        list << m;
    }
    return list;
}

void TDesktopMonitors::SetList(std::function<QList<TDesktopMonitor>()> aList)
{
    monitorList() = std::move(aList);
}

QList<TMonitorSetRow> PresentMonitorRows()
{
    QList<TMonitorSetRow> rows;
    const QList<TDesktopMonitor> monitors = TDesktopMonitors::List();
    for (int i = 0; i < monitors.size(); ++i) {
        TMonitorSetRow r;
        // 1-based; PlanMonitorForms takes the 1 off again to get the desktop index.
        r.deiveId = i + 1;
        // 3 is the value PlanMonitorForms requires before it opens a screen.
        r.availability = 3;
        r.monitorId = monitors[i].name;
        r.pnpDeiveId = monitors[i].serial;
        r.width = monitors[i].geometry.width();
        r.height = monitors[i].geometry.height();
        rows << r;
    }
    return rows;
}

void ListDesktopMonitors(TClientDataSet& aDs)
{
    WriteMonitorSetRows(aDs, PresentMonitorRows());
}

// Three passes from the strictest match to the loosest, so an exact pair further down the list
// wins over a mere serial match nearer the top. The result is an index into aPresent. Only the
// serial pass consults aTaken: with two present monitors of serial "X" named "A" and "B" and index
// 0 taken, a saved "X"/"C" gets index 1. Empty serials and names never match each other, so a row
// with neither gives -1.
int MatchPresentMonitor(const TMonitorSetRow& aSaved, const QList<TMonitorSetRow>& aPresent,
                        const QList<int>& aTaken)
{
    const QString serial = aSaved.pnpDeiveId.trimmed();
    const QString name = aSaved.monitorId.trimmed();
    for (int i = 0; i < aPresent.size(); ++i)
        if (!serial.isEmpty() && aPresent[i].pnpDeiveId.trimmed() == serial &&
            aPresent[i].monitorId.trimmed() == name)
            return i;
    for (int i = 0; i < aPresent.size(); ++i)
        if (!serial.isEmpty() && aPresent[i].pnpDeiveId.trimmed() == serial && !aTaken.contains(i))
            return i;
    for (int i = 0; i < aPresent.size(); ++i)
        if (!name.isEmpty() && aPresent[i].monitorId.trimmed() == name)
            return i;
    return -1;
}

void MarkAvailability(QList<TMonitorSetRow>& ioSaved, const QList<TMonitorSetRow>& aPresent)
{
    // Collects the indexes already given out, so that rows sharing a serial spread over the
    // monitors that share it. The result thus depends on the order of the rows.
    QList<int> taken;
    for (TMonitorSetRow& r : ioSaved) {
        const int i = MatchPresentMonitor(r, aPresent, taken);
        r.availability = i < 0 ? 8 : aPresent[i].availability;
        if (i >= 0)
            taken << i;
    }
}

// Works through the rows in file order. A row without a form is skipped silently, since nothing
// was assigned to it; the other refusals leave a log line. For example, a row with form "1" that
// matches the present row with deiveId 2 becomes the room screen of slot 2 on desktop index 1.
QList<TMonitorOpening> PlanMonitorForms(const QList<TMonitorSetRow>& aSaved,
                                        const QList<TMonitorSetRow>& aPresent, QStringList* aLog)
{
    QList<TMonitorOpening> plan;
    QList<int> taken;
    const auto log = [aLog](const QString& aLine) {
        if (aLog)
            *aLog << aLine;
    };
    for (const TMonitorSetRow& r : aSaved) {
        if (r.form.isEmpty())
            continue;
        const TFormInfo info = GetMonitorFormInfo(r.form);
        if (info.FormClassName.isEmpty()) {
            log(u"扩展屏配置: 显示器 %1 的窗体编号 %2 无效, 不打开"_s.arg(r.pnpDeiveId, r.form));
            continue;
        }
        const int i = MatchPresentMonitor(r, aPresent, taken);
        // An absent monitor opens nothing: never on the desk's own screen instead.
        if (i < 0) {
            log(u"扩展屏配置: 显示器 %1 (%2) 不在, 不打开 %3"_s.arg(r.pnpDeiveId, r.monitorId,
                                                                    info.FormClassName));
            continue;
        }
        // Marked before the availability test, so a monitor that is off still counts as used and a
        // later row with the same serial is not moved onto it.
        taken << i;
        if (aPresent[i].availability != 3) {
            log(u"扩展屏配置: 显示器 %1 未开, 不打开 %2"_s.arg(r.pnpDeiveId, info.FormClassName));
            continue;
        }
        // The size is the saved one, not the monitor's present one; ShowMonitorForm fits it. The
        // initialiser follows the field order of TMonitorOpening, height before width.
        plan << TMonitorOpening{info.FormClassName, info.FormCaption, aPresent[i].deiveId - 1,
                                r.height, r.width};
    }
    return plan;
}

// ---------------------------------------------------------------------------------------
// Opening

QList<QPointer<QWidget>>& TMonitorFormsFromSetup::SetupMonitorForms()
{
    // QPointer, because a window may be destroyed elsewhere in the meantime; its entry then reads
    // as null and is skipped.
    static QList<QPointer<QWidget>> forms;
    return forms;
}

QString TMonitorFormsFromSetup::ProgramFolder()
{
    return TMonitorForm::ProgramFolder();
}

void TMonitorFormsFromSetup::HideSetupMonitorForms()
{
    QList<QPointer<QWidget>>& forms = SetupMonitorForms();
    while (!forms.isEmpty()) {
        // Each entry leaves the list before its window is touched, so a window that throws is not
        // tried again and the rest are still handled.
        const QPointer<QWidget> w = forms.takeFirst();
        if (!w)
            continue;
        try {
            // Closing a window with this attribute also deletes it. One without it is kept alive
            // and only hidden.
            if (w->testAttribute(Qt::WA_DeleteOnClose))
                w->close();
            else
                w->hide();
        } catch (const std::exception& e) {
            LogError(u"HideSetupMonitorForms "_s + exceptionMessage(e));
        }
    }
}

QWidget* TMonitorFormsFromSetup::ShowMonitorForm(QWidget* aOwner, const QString& aClassName,
                                                 const QString& aCaption, int aMonitor, int aHeight,
                                                 int aWidth)
{
    const QList<QRect> screens = TDesktopScreens::Screens();
    // The desktop list is read afresh here, so an index planned earlier may no longer exist; null
    // then means nothing was opened.
    if (aMonitor < 0 || aMonitor >= screens.size())
        return nullptr;
    QWidget* w = nullptr;
    if (aClassName == u"TRoomStateForMonitorForm"_s) {
        // Turns the caption back into its slot, 1 to 3. A caption that fits none leaves w null,
        // and nothing is opened.
        for (int slot = 1; slot <= 3 && !w; ++slot)
            if (TExtensionScreenGateway::RoomScreenCaption(slot) == aCaption)
                w = TExtensionScreenGateway::OpenRoomStateScreen(aOwner, slot, aMonitor);
    } else {
        TExtensionScreenGateway::Screen screen{};
        if (!TExtensionScreenGateway::ScreenOfClass(aClassName, screen))
            return nullptr;
        w = TExtensionScreenGateway::OpenScreen(screen, aOwner, aCaption, aMonitor);
    }
    if (!w)
        return nullptr;
    SetupMonitorForms() << w;
    // Wholly on its monitor, at the saved size where that fits.
    const QRect monitor = screens[aMonitor];
    // A saved width or height of 0 or less means the monitor's own. On a 1920x1080 monitor a saved
    // width of 2560 with height 0 becomes 2560x1080 and is then cut to 1920x1080.
    QSize size(aWidth > 0 ? aWidth : monitor.width(), aHeight > 0 ? aHeight : monitor.height());
    size = size.boundedTo(monitor.size());
    w->setGeometry(QRect(monitor.topLeft(), size));
    w->show();
    return w;
}

// The result tells only whether the file was read: a screen that fails to open is logged and the
// answer is still true. aQuiet suppresses the message box for a missing file; an unreadable file
// never shows one, only the log and oError.
bool TMonitorFormsFromSetup::Show(QWidget* aOwner, QString* oError, bool aQuiet)
{
    const QString file = MonitorSetFile(ProgramFolder());
    if (!QFileInfo::exists(file)) {
        const QString text = u"找不到扩展屏配置文件,请重新配置!"_s;
        if (oError)
            *oError = text;
        if (!aQuiet)
            MsgBox(text, msgBoxCaption(), MB::ICONINFORMATION);
        return false;
    }
    QList<TMonitorSetRow> saved;
    try {
        saved = LoadMonitorSetFile(file);
    } catch (const std::exception& e) {
        const QString text = u"扩展屏配置文件无法读取: "_s + exceptionMessage(e);
        LogError(text);
        if (oError)
            *oError = text;
        return false;
    }
    // Only after the file has been read, so a missing or corrupt file leaves the screens of the
    // previous call standing.
    HideSetupMonitorForms();
    QStringList log;
    const QList<TMonitorOpening> plan = PlanMonitorForms(saved, PresentMonitorRows(), &log);
    for (const QString& line : log)
        LogInfo(line);
    for (const TMonitorOpening& o : plan) {
        // One try per screen, so that a failing one does not keep the others from opening.
        try {
            if (!ShowMonitorForm(aOwner, o.className, o.caption, o.monitor, o.height, o.width))
                LogInfo(u"扩展屏配置: %1 未能打开"_s.arg(o.className));
        } catch (const std::exception& e) {
            LogError(u"扩展屏配置: %1 %2"_s.arg(o.className, exceptionMessage(e)));
        }
    }
    return true;
}
