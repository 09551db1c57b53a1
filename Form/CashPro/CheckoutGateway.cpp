/*
 * Passes a classic checkout request to the installed receiver or, without one, to the newer
 * checkout window. The receiver is one static shared by the whole process, which the recording
 * double replaces while it lives.
 */
#include "CheckoutGateway.h"

#include "Log4Kiv.h"

using namespace Qt::StringLiterals;

namespace {

TClassicCashierGateway::Receiver& classicReceiver()
{
    static TClassicCashierGateway::Receiver receiver;
    return receiver;
}

} // namespace

int TClassicCashierGateway::AddToCheckOut(int aType, const QString& aID, bool aIsElectron)
{
    if (classicReceiver())
        return classicReceiver()({TCheckoutRequest::TRoad::Classic, aID, aType, aIsElectron});
    if (aID.isEmpty()) {
        LogInfo(u"刷手牌结账窗口尚未接入"_s);
        return 0;
    }
    // A bill id goes as a quoted list entry with kind 0: R1 becomes 'R1'.
    if (aType == 2)
        return TCheckoutGateway::ShowCheckoutPro(u'\'' + aID + u'\'', 0);
    // Room 1 stays kind 1; hand tag 0 becomes kind 2.
    return TCheckoutGateway::ShowCheckoutPro(aID, aType == 1 ? 1 : 2);
}

void TClassicCashierGateway::SetReceiver(Receiver aReceiver)
{
    classicReceiver() = std::move(aReceiver);
}

TRecordingCheckoutGateway::TRecordingCheckoutGateway()
{
    TCheckoutGateway::SetShow(
        [this](const QString& aValue, int aKind, const std::function<void(const QStringList&)>&) {
            Requests << TCheckoutRequest{TCheckoutRequest::TRoad::Pro, aValue, aKind, false};
            return 0;
        });
    TClassicCashierGateway::SetReceiver([this](const TCheckoutRequest& r) {
        Requests << r;
        return 0;
    });
}

TRecordingCheckoutGateway::~TRecordingCheckoutGateway()
{
    // Both hooks capture this, so they must be cleared before the object goes; earlier hooks are
    // not put back.
    TCheckoutGateway::SetShow({});
    TClassicCashierGateway::SetReceiver({});
}
