/*
 * Builds scan-to-pay links for a bill and turns texts or downloaded pictures into QR images. Both
 * link getters go through one private helper that reads the shop's template and hands it to
 * FillPayLink; without a template that helper returns an empty link silently, while
 * PayLinkTemplate tells the user. Failures while drawing or fetching an image are logged here and
 * not thrown on, whereas a failed payment id request reaches the caller.
 */
#include "Kiv.CashPro.CashBase.h"

#include "AppInfo.h"
#include "Exception.h"
#include "KivFunctionUnt.h"
#include "Log4Kiv.h"
#include "ParameterRecord.h"
#include "RuleTalk.h"
#include "proxies/AutoIDRuleClient.h"
#include "report/ReportBarcode.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// The percent-encoded form is pure ASCII, so the Latin-1 conversion loses nothing; other
// characters travel as their UTF-8 bytes.
QString encoded(const QString& aValue)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(aValue));
}

// The member's scan-to-pay code beside the card entry is an extra: a shop without the link
// simply shows none, without a message every time the card is entered.
QString checkoutUri(const QString& aOrderID, const QString& aMoney)
{
    const QString pattern = gShopWorkerQueueParameter.WeChatClientPayScanQRCodeURI;
    return pattern.isEmpty() ? QString()
                             : TCashBase::FillPayLink(pattern, aOrderID, aMoney, Qt::CaseSensitive);
}

} // namespace

QString ReplaceTextPairs(const QString& aText, const QStringList& aPlaceholders,
                         const QStringList& aValues)
{
    QString text = aText;
    // Order matters, because a later pair also sees the text put in by earlier ones. An empty
    // placeholder is skipped, since replacing it would insert the value between the characters,
    // and a missing value counts as an empty string.
    for (qsizetype i = 0; i < aPlaceholders.size(); ++i)
        if (!aPlaceholders[i].isEmpty())
            text.replace(aPlaceholders[i], aValues.value(i), Qt::CaseInsensitive);
    return text;
}

QString TCashBase::PayLinkTemplate()
{
    const QString pattern = gShopWorkerQueueParameter.WeChatClientPayScanQRCodeURI;
    if (pattern.isEmpty())
        ruleTell(u"参数 WeChatClientPayScanQRCodeURI 未设置,请检查"_s);
    return pattern;
}

QString TCashBase::FillPayLink(const QString& aTemplate, const QString& aOrderID,
                               const QString& aMoney, Qt::CaseSensitivity aCase)
{
    const std::pair<QString, QString> pairs[] = {
        {u"[BASEURI]"_s, gShopWorkerQueueParameter.WeChatBaseURI},
        {u"[ShopID]"_s, encoded(gShopID)},
        {u"[OrderID]"_s, encoded(aOrderID)},
        {u"[money]"_s, encoded(aMoney)},
        {u"[CrmID]"_s, encoded(gShopWorkerQueueParameter.WeChatCRMID)},
    };
    QString link = aTemplate;
    // The base address is filled first, so placeholders inside it are still replaced by the pairs
    // that follow.
    for (const auto& [placeholder, value] : pairs)
        link.replace(placeholder, value, aCase);
    return link;
}

QString TCashBase::GetCheckoutUri(const QString& pvReceiveID, Currency pvRestNeed)
{
    return checkoutUri(pvReceiveID, pvRestNeed.toString());
}

QString TCashBase::GetTimeCheckoutUri(const QString& pvReceiveID)
{
    return checkoutUri(pvReceiveID, u"0"_s);
}

void TCashBase::ShowQrcode(const QString& pvText, QImage& pvBitMap)
{
    try {
        pvBitMap = ReportBarcode::qrImage(pvText, 4);
    } catch (const std::exception& e) {
        LogError(u"[TCashBase.ShowQrcode] "_s + exceptionMessage(e));
        pvBitMap = QImage();
    }
}

void TCashBase::LoadQrcodeByUrl(const QString& pvUrl, QImage& pvBitMap)
{
    QByteArray body;
    QString why;
    if (!TKivFunObj::HttpGet(pvUrl, body, MaxQrImageBytes, QrImageTimeoutMs, &why)) {
        LogInfo(u"[TCashBase.LoadQrcodeByUrl] "_s + why);
        return;
    }
    if (body.isEmpty())
        return;
    QImage picture;
    if (!picture.loadFromData(body)) {
        LogInfo(u"[TCashBase.LoadQrcodeByUrl] 不是图片"_s);
        return;
    }
    // The caller's image is touched only here, after the fetch and the decoding succeeded.
    pvBitMap = picture.convertToFormat(QImage::Format_RGB888);
}

void GetNewPayIDByShop(QString& oPayID)
{
    oPayID = TAutoIDRuleClient().GetNewPayID(gShopID);
}
