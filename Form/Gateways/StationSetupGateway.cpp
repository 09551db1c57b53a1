#include "StationSetupGateway.h"

#include "Log4Kiv.h"

using namespace Qt::StringLiterals;

namespace {

TStationSetupGateway::QueueTimes& queueTimes()
{
    static TStationSetupGateway::QueueTimes q;
    return q;
}

TStationSetupGateway::TerminalReset& terminalReset()
{
    static TStationSetupGateway::TerminalReset r;
    return r;
}

} // namespace

bool TStationSetupGateway::OpenQueueTimes(QWidget* aOwner, QueueTimeWindow aWindow)
{
    if (!queueTimes()) {
        LogInfo(u"技师排钟时间设置窗口尚未接入"_s);
        return false;
    }
    queueTimes()(aOwner, aWindow);
    return true;
}

void TStationSetupGateway::InstallQueueTimes(QueueTimes aOpen)
{
    queueTimes() = std::move(aOpen);
}

bool TStationSetupGateway::ResetPayTerminal(const QString& aShopID, const QString& aSerialNumber)
{
    return terminalReset() ? terminalReset()(aShopID, aSerialNumber) : false;
}

void TStationSetupGateway::InstallTerminalReset(TerminalReset aReset)
{
    terminalReset() = std::move(aReset);
}
