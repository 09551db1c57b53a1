/*
 * Forwards requests for the base data window, the queue time window and a pay terminal reset to
 * functions installed at run time. Each has its own slot, empty until installed, and an empty slot
 * makes the request answer false.
 */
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

TStationSetupGateway::BaseInfo& baseInfo()
{
    static TStationSetupGateway::BaseInfo b;
    return b;
}

} // namespace

bool TStationSetupGateway::OpenBaseInfo(QWidget* aOwner, int aBaseInfoType, const QString& aCaption)
{
    if (!baseInfo()) {
        LogInfo(u"基础数据窗口尚未接入"_s);
        return false;
    }
    baseInfo()(aOwner, aBaseInfoType, aCaption);
    // True reports that the installed function ran; it gives no result of its own to pass on.
    return true;
}

void TStationSetupGateway::InstallBaseInfo(BaseInfo aOpen)
{
    baseInfo() = std::move(aOpen);
}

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
    // False covers both a missing reset function and one that answered false, and unlike the
    // window requests nothing is logged here.
    return terminalReset() ? terminalReset()(aShopID, aSerialNumber) : false;
}

void TStationSetupGateway::InstallTerminalReset(TerminalReset aReset)
{
    terminalReset() = std::move(aReset);
}
