/*
 * Runs a stored-value checkout for a member known by QR code, and holds the replaceable callback
 * for finishing that member's pay order.
 */
#include "CashCheckout.h"

#include "Log4Kiv.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

bool TCashCheckout::SaveQRCodeCheckOut(const QString& aClientID, TCashCheckoutOutcome& oOutcome)
{
    LogInfo(u"TCashForm.SaveQRCodeCheckOut: "_s + aClientID);
    m_qrClientID = aClientID.trimmed();
    // Clears the member on every way out, exceptions included, so a later checkout starts without
    // it.
    const auto reset = qScopeGuard([this] { m_qrClientID.clear(); });
    if (m_qrClientID.isEmpty())
        return true;
    oOutcome = SaveCheckOut(u"储值卡"_s);
    return true;
}

std::function<void(const QString&)>& TCashCheckout::FinishLocalPayOrder()
{
    static std::function<void(const QString&)> finish = [](const QString& aPayOrderID) {
        LogInfo(u"会员二维码结账 支付单待完成: "_s + aPayOrderID);
    };
    return finish;
}
