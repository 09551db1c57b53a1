#include "CheckoutGateway.h"

#include "Log4Kiv.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace {

TCheckoutGateway::Receiver& checkoutReceiver()
{
    static TCheckoutGateway::Receiver receiver;
    return receiver;
}

} // namespace

int TCheckoutGateway::ShowCheckoutPro(const QString& aID, int aType)
{
    return Hand({TCheckoutRequest::TRoad::Pro, aID, aType, false});
}

void TCheckoutGateway::SetReceiver(Receiver aReceiver)
{
    checkoutReceiver() = std::move(aReceiver);
}

int TCheckoutGateway::Hand(const TCheckoutRequest& aRequest)
{
    if (checkoutReceiver())
        return checkoutReceiver()(aRequest);
    LogInfo(u"结账窗口未就绪: %1 id=%2 type=%3"_s.arg(
        aRequest.Road == TCheckoutRequest::TRoad::Pro ? u"ShowCheckoutPro"_s
                                                      : u"AddToCheckOut"_s,
        aRequest.ID, QString::number(aRequest.Type)));
    return 0;
}

int TClassicCashierGateway::AddToCheckOut(int aType, const QString& aID, bool aIsElectron)
{
    return TCheckoutGateway::Hand({TCheckoutRequest::TRoad::Classic, aID, aType, aIsElectron});
}

TRecordingCheckoutGateway::TRecordingCheckoutGateway()
{
    TCheckoutGateway::SetReceiver([this](const TCheckoutRequest& r) {
        Requests << r;
        return 0;
    });
}

TRecordingCheckoutGateway::~TRecordingCheckoutGateway()
{
    TCheckoutGateway::SetReceiver({});
}
