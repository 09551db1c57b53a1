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
