#pragma once

#include "Currency.h"

#include <QImage>
#include <QString>
#include <QStringList>

// Each placeholder replaced by its value in list order, at every place, letter case ignored.
QString ReplaceTextPairs(const QString& aText, const QStringList& aPlaceholders,
                         const QStringList& aValues);

// The scan-to-pay link of the newer checkout and the QR images of its pay dialogs.
class TCashBase
{
public:
    TCashBase() = delete;

    // The shop's WeChatClientPayScanQRCodeURI filled for the order pvReceiveID and the amount
    // still to pay; empty (after "参数 WeChatClientPayScanQRCodeURI 未设置,请检查") without
    // a template.
    static QString GetCheckoutUri(const QString& pvReceiveID, Currency pvRestNeed);
    // The same with the amount "0" (a time-card item).
    static QString GetTimeCheckoutUri(const QString& pvReceiveID);

    // The shop's WeChatClientPayScanQRCodeURI; empty after "参数 WeChatClientPayScanQRCodeURI
    // 未设置,请检查" when the shop has none.
    static QString PayLinkTemplate();
    // The template's placeholders replaced in order: "[BASEURI]" by WeChatBaseURI as it stands
    // (it is the address itself), "[ShopID]", "[OrderID]", "[money]" and "[CrmID]" by their
    // values percent-encoded, so that a value holding "&", "#" or "=" cannot change the link.
    // aCase says whether a placeholder's letter case must match.
    static QString FillPayLink(const QString& aTemplate, const QString& aOrderID,
                               const QString& aMoney, Qt::CaseSensitivity aCase);

    // pvText as a QR Code, one pixel per module, a quiet zone of 4 modules; a text that fits
    // no symbol leaves the image null.
    static void ShowQrcode(const QString& pvText, QImage& pvBitMap);
    // The picture at pvUrl; the image stays as it was when the fetch fails, the answer is
    // empty or no picture, grows past MaxQrImageBytes or takes longer than QrImageTimeoutMs.
    static void LoadQrcodeByUrl(const QString& pvUrl, QImage& pvBitMap);

    static constexpr qint64 MaxQrImageBytes = 1 << 20;
    static constexpr int QrImageTimeoutMs = 5000;
};

// A new payment id of the current shop from the server (EKivException on a failure).
void GetNewPayIDByShop(QString& oPayID);
