/*
 * Shows the reservation counts on a small floating badge and keeps them fresh with a timer.
 * ToggleDestineWarn creates the badge and runs the first RefreshWarn; each later one comes from
 * Timer1Timer. RefreshWarn has the logic object load the day, hides the badge when there are no
 * rows, and otherwise writes the counts into three labels. Double clicks lead to OpenDestineWindow
 * with the list that belongs to the label hit. The position is read from the station's ini file at
 * creation and written back after mouse releases and on destruction.
 */
#include "DestineWarnFrm.h"

#include "DateTime.h"
#include "DestineGateway.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "Kiv.Logger.h"
#include "ParameterRecord.h"
#include "WindowServices.h"

#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace destine_warn_form {

// The badge's place on this station.
const QString kSettingsFile = u"/GridIni/DestineAwoke.ini"_s;
const QString kSection = u"DestineAwoke"_s;
const QString kTop = u"FFormTop"_s;
const QString kLeft = u"FFormLeft"_s;

// The QPointer turns null by itself when the badge is destroyed, so ToggleDestineWarn and Instance
// cannot reach a deleted widget.
QPointer<TDestineWarnFrom>& instance()
{
    static QPointer<TDestineWarnFrom> form;
    return form;
}

} // namespace destine_warn_form

namespace DWF = destine_warn_form;

TDestineWarnFrom::TDestineWarnFrom(QWidget* parent)
    : TFloatingForm(parent), m_logic(stationFolder())
{
    setObjectName(u"DestineWarnFrom"_s);
    setWindowTitle(u"预约提醒"_s);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setFixedSize(125, 45);
    QPalette colour = palette();
    colour.setColor(QPalette::Window, QColor(0xFF, 0xF2, 0xCC));
    setPalette(colour);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setSpacing(2);
    lblTimeOut = new QLabel(u"超时:0"_s, this);
    lblTimeOut->setObjectName(u"lblTimeOut"_s);
    lblTimeOut->setStyleSheet(u"color: #D00000;"_s);
    lblBeCome = new QLabel(u"将到:0"_s, this);
    lblBeCome->setObjectName(u"lblBeCome"_s);
    lblBeCome->setStyleSheet(u"color: #0000C0;"_s);
    lblTotal = new QLabel(u"0"_s, this);
    lblTotal->setObjectName(u"lblTotal"_s);
    QFont big = lblTotal->font();
    big.setPointSize(16);
    big.setBold(true);
    lblTotal->setFont(big);
    lblTotal->setAlignment(Qt::AlignCenter);
    grid->addWidget(lblTimeOut, 0, 0);
    grid->addWidget(lblBeCome, 1, 0);
    grid->addWidget(lblTotal, 0, 1, 2, 1);
    // The labels lie over the badge and get the mouse events first, so the filter is what tells
    // which count was double-clicked.
    for (QLabel* l : {lblTimeOut, lblBeCome, lblTotal})
        l->installEventFilter(this);

    // -1 stands for a missing entry; unless both values are zero or more, the badge keeps its
    // default place.
    const TIniFile ini(stationFolder() + DWF::kSettingsFile);
    const int left = ini.ReadInteger(DWF::kSection, DWF::kLeft, -1);
    const int top = ini.ReadInteger(DWF::kSection, DWF::kTop, -1);
    if (left >= 0 && top >= 0)
        move(left, top);

    // The first tick comes a full interval after creation, which is why ToggleDestineWarn calls
    // RefreshWarn itself.
    Timer1 = new QTimer(this);
    Timer1->setInterval(RefreshInterval);
    guardedConnect(Timer1, &QTimer::timeout, this, &TDestineWarnFrom::Timer1Timer);
    Timer1->start();
}

TDestineWarnFrom::~TDestineWarnFrom()
{
    // An exception leaving a destructor would end the program, so a failed write is logged
    // instead.
    try {
        saveSettings();
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TDestineWarnFrom.FormDestroy"_s);
    }
}

void TDestineWarnFrom::ToggleDestineWarn()
{
    if (DWF::instance()) {
        DWF::instance()->close();
        return;
    }
    DWF::instance() = new TDestineWarnFrom(nullptr);
    DWF::instance()->RefreshWarn();
}

TDestineWarnFrom* TDestineWarnFrom::Instance()
{
    return DWF::instance().data();
}

void TDestineWarnFrom::Timer1Timer()
{
    // Stopped during the refresh, so that the interval counts from its end and a slow server
    // answer does not bring the next tick closer.
    Timer1->stop();
    // While the pool reconnects the badge keeps its last counts.
    if (!windowServices().isReconnecting())
        RefreshWarn();
    Timer1->start();
}

void TDestineWarnFrom::RefreshWarn()
{
    // A failed load leaves labels and visibility as they were until a later tick succeeds.
    try {
        if (!m_logic.RefreshWarn()) {
            hide();
            return;
        }
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TDestineWarnFrom.RefreshWarn"_s);
        return;
    }
    // This call does more than count: it also sends the reminders that are due, so an extra
    // refresh can text guests.
    const auto counts = m_logic.CountDestines(Clock::currentDateTime(),
                                              gShopWorkerQueueParameter.DestinePresetMinutes);
    lblTimeOut->setText(TDestineWarnLogic::TimeOutText(counts));
    lblBeCome->setText(TDestineWarnLogic::BeComeText(counts));
    lblTotal->setText(QString::number(counts.Total));
    show();
}

void TDestineWarnFrom::OpenDestineWindow(int aPageType)
{
    hide();
    TDestineOpening opening;
    opening.PageType = aPageType;
    opening.CanChangeID = false;
    TDestineGateway::Open(nullptr, opening);
    show();
}

bool TDestineWarnFrom::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::MouseButtonDblClick) {
        runGuarded(u"TDestineWarnFrom"_s, [&] {
            OpenDestineWindow(aWatched == lblBeCome ? 4 : aWatched == lblTimeOut ? 3 : 0);
        });
        // Consumes the event. Passed on, a double click the label does not handle would reach the
        // badge's own mouseDoubleClickEvent and open list 0 as well.
        return true;
    }
    return TFloatingForm::eventFilter(aWatched, aEvent);
}

void TDestineWarnFrom::mouseDoubleClickEvent(QMouseEvent*)
{
    runGuarded(u"TDestineWarnFrom"_s, [&] { OpenDestineWindow(0); });
}

void TDestineWarnFrom::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class handles the release first; the place is then written after a plain click too,
    // not just after a drag.
    TFloatingForm::mouseReleaseEvent(event);
    try {
        saveSettings();
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TDestineWarnFrom.SavePlace"_s);
    }
}

void TDestineWarnFrom::saveSettings() const
{
    // Creates the folder before the ini file is written; an existing folder is no error.
    QDir().mkpath(stationFolder() + u"/GridIni"_s);
    const TIniFile ini(stationFolder() + DWF::kSettingsFile);
    ini.WriteInteger(DWF::kSection, DWF::kLeft, x());
    ini.WriteInteger(DWF::kSection, DWF::kTop, y());
}
