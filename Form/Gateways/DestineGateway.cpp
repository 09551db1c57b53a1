#include "DestineGateway.h"

#include "Log4Kiv.h"

using namespace Qt::StringLiterals;

namespace DestineGateway {

TDestineGateway::Opener& opener()
{
    static TDestineGateway::Opener o;
    return o;
}

} // namespace DestineGateway

bool TDestineGateway::Open(QWidget* aOwner, const TDestineOpening& aOpening)
{
    if (!DestineGateway::opener()) {
        LogInfo(u"预约窗口尚未接入"_s);
        return false;
    }
    DestineGateway::opener()(aOwner, aOpening);
    return true;
}

void TDestineGateway::Install(Opener aOpener)
{
    DestineGateway::opener() = std::move(aOpener);
}

bool TDestineGateway::IsInstalled()
{
    return bool(DestineGateway::opener());
}

TRecordingDestineGateway::TRecordingDestineGateway() : m_saved(DestineGateway::opener())
{
    TDestineGateway::Install(
        [this](QWidget*, const TDestineOpening& aOpening) { Openings.append(aOpening); });
}

TRecordingDestineGateway::~TRecordingDestineGateway()
{
    TDestineGateway::Install(std::move(m_saved));
}

namespace DestineGateway {

TOnlineDestineEntries& onlineEntries()
{
    static TOnlineDestineEntries e;
    return e;
}

} // namespace DestineGateway

bool TOnlineDestineGateway::ShowIntake()
{
    const auto& show = DestineGateway::onlineEntries().ShowIntake;
    if (!show)
        return false;
    show();
    return true;
}

bool TOnlineDestineGateway::OpenHandling(QWidget* aOwner)
{
    const auto& open = DestineGateway::onlineEntries().OpenHandling;
    if (!open) {
        LogInfo(u"在线预约处理窗口尚未接入"_s);
        return false;
    }
    open(aOwner);
    return true;
}

bool TOnlineDestineGateway::CanOpenHandling()
{
    return bool(DestineGateway::onlineEntries().OpenHandling);
}

bool TOnlineDestineGateway::ToggleWarn()
{
    const auto& toggle = DestineGateway::onlineEntries().ToggleWarn;
    if (!toggle)
        return false;
    toggle();
    return true;
}

bool TOnlineDestineGateway::StartNotice(QWidget* aOwner, int aCallHintSec)
{
    const auto& start = DestineGateway::onlineEntries().StartNotice;
    if (!start)
        return false;
    start(aOwner, aCallHintSec);
    return true;
}

void TOnlineDestineGateway::Install(TOnlineDestineEntries aEntries)
{
    DestineGateway::onlineEntries() = std::move(aEntries);
}

const TOnlineDestineEntries& TOnlineDestineGateway::Entries()
{
    return DestineGateway::onlineEntries();
}

TRecordingOnlineDestineGateway::TRecordingOnlineDestineGateway()
    : m_saved(DestineGateway::onlineEntries())
{
    TOnlineDestineEntries e;
    e.ShowIntake = [this] { Calls << u"ShowIntake"_s; };
    e.OpenHandling = [this](QWidget*) { Calls << u"OpenHandling"_s; };
    e.ToggleWarn = [this] { Calls << u"ToggleWarn"_s; };
    e.StartNotice = [this](QWidget*, int aSec) {
        Calls << u"StartNotice:"_s + QString::number(aSec);
    };
    TOnlineDestineGateway::Install(std::move(e));
}

TRecordingOnlineDestineGateway::~TRecordingOnlineDestineGateway()
{
    TOnlineDestineGateway::Install(std::move(m_saved));
}
