#include "ExtensionScreenGateway.h"

#include "Log4Kiv.h"

#include <QList>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace extensionScreenGateway {

TExtensionScreenGateway::RoomStateOpener& opener()
{
    static TExtensionScreenGateway::RoomStateOpener o;
    return o;
}

TExtensionScreenGateway::ScreenOpener& screenOpener(TExtensionScreenGateway::Screen aScreen)
{
    static TExtensionScreenGateway::ScreenOpener openers[3];
    return openers[int(aScreen)];
}

} // namespace extensionScreenGateway

QWidget* TExtensionScreenGateway::OpenScreen(Screen aScreen, QWidget* aOwner,
                                             const QString& aCaption, int aMonitor)
{
    const ScreenOpener& o = extensionScreenGateway::screenOpener(aScreen);
    if (!o) {
        LogInfo(u"扩展屏尚未接入: "_s + aCaption);
        return nullptr;
    }
    return o(aOwner, aCaption, aMonitor);
}

void TExtensionScreenGateway::InstallScreen(Screen aScreen, ScreenOpener aOpener)
{
    extensionScreenGateway::screenOpener(aScreen) = std::move(aOpener);
}

bool TExtensionScreenGateway::HasScreen(Screen aScreen)
{
    return bool(extensionScreenGateway::screenOpener(aScreen));
}

bool TExtensionScreenGateway::ScreenOfClass(const QString& aClassName, Screen& oScreen)
{
    if (aClassName == u"TTeaStateForMonitorForm"_s) {
        oScreen = Screen::Tea;
        return true;
    }
    if (aClassName == u"TPKForMonitorForm"_s) {
        oScreen = Screen::Ranking;
        return true;
    }
    if (aClassName == u"TClientCashForm"_s) {
        oScreen = Screen::CustomerDisplay;
        return true;
    }
    return false;
}

QWidget* TExtensionScreenGateway::OpenRoomStateScreen(QWidget* aOwner, int aSlot, int aMonitor)
{
    if (!extensionScreenGateway::opener()) {
        LogInfo(u"员工房态扩展屏尚未接入"_s);
        return nullptr;
    }
    return extensionScreenGateway::opener()(aOwner, aSlot, aMonitor);
}

bool TExtensionScreenGateway::HasRoomStateScreen()
{
    return bool(extensionScreenGateway::opener());
}

void TExtensionScreenGateway::Install(RoomStateOpener aOpener)
{
    extensionScreenGateway::opener() = std::move(aOpener);
}

QString TExtensionScreenGateway::RoomScreenTitle()
{
    return u"岚朔软件 技术服务"_s;
}

QString TExtensionScreenGateway::RoomScreenCaption(int aSlot)
{
    static const QStringList numbers{u"(一)"_s, u"(二)"_s, u"(三)"_s};
    return RoomScreenTitle() + u' ' + numbers.at(qBound(1, aSlot, 3) - 1);
}

TRecordingExtensionScreenGateway::TRecordingExtensionScreenGateway()
    : m_saved(extensionScreenGateway::opener())
{
    TExtensionScreenGateway::Install([this](QWidget*, int aSlot, int aMonitor) -> QWidget* {
        Openings.append({aSlot, aMonitor});
        return nullptr;
    });
}

TRecordingExtensionScreenGateway::~TRecordingExtensionScreenGateway()
{
    TExtensionScreenGateway::Install(std::move(m_saved));
}
