/*
 * Builds the QR codes a customer scans: a payment link shown on the customer display, and a signed
 * order link returned as an image. The displays and the link shortener are supplied from outside
 * as callbacks and kept in file-level variables; the shortener is guarded by a mutex. Where a
 * callback or a setting is absent, the code shows nothing or carries on with the long link.
 */
#include "Kiv.Cash.Behavior.h"

#include "AppInfo.h"
#include "CustomerDisplay.h"
#include "DateTime.h"
#include "IniSetting.h"
#include "Kiv.Async.BackgroundWorker.h"
#include "Kiv.CashBehavior.Calc.h"
#include "Kiv.CashBehavior.Print.h"
#include "Kiv.CashPro.CashBase.h"
#include "KivAppInfo.h"
#include "KivSystem.h"
#include "Log4Kiv.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"

#include <QCryptographicHash>
#include <QImage>
#include <QMutex>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Slot 1 belongs to Pro and slot 0 to the other kind. A slot nobody has set holds an empty
// function.
TCustomerDisplays::Lookup gDisplayLookups[2];
QMutex gShortUrlMutex;
TCashAssistBehavior::TShortUrl gShortUrl;

// The outside order service: its address, the shop number it knows this shop by and the
// key its links are signed with (enciphered like the station's other secrets). Without an
// address or a key no order code is shown.
constexpr IniSetting<IniKind::Text> kOrderServiceHost{StationFile::System, u"OrderService", u"Host",
                                                      u""};
constexpr IniSetting<IniKind::Text> kOrderServiceShopId{StationFile::System, u"OrderService",
                                                        u"ShopId", u"335"};
constexpr IniSetting<IniKind::Text> kOrderServiceSignKey{StationFile::System, u"OrderService",
                                                         u"SignKey", u""};

// A missing or closed set, no rows, an unknown field and a null value all read as an empty string,
// so callers need no checks of their own.
QString qrText(const TClientDataSet* aDs, const QString& aField)
{
    if (!aDs || !aDs->Active() || aDs->IsEmpty())
        return {};
    const TField* f = aDs->FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// An unset key and one that cannot be deciphered both come back empty, and the caller treats the
// two alike as not configured.
QString orderServiceKey(const QString& aAppPath)
{
    const QString stored = kOrderServiceSignKey.read(aAppPath);
    if (stored.isEmpty())
        return {};
    try {
        return TKivSystem::PowerDecry(stored, TKivAppInfo(aAppPath).SettingsCipherKey());
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

void TCustomerDisplays::SetLookup(Kind aKind, Lookup aLookup)
{
    gDisplayLookups[aKind == Pro ? 1 : 0] = std::move(aLookup);
}

ICustomerDisplay* TCustomerDisplays::Display(Kind aKind)
{
    // The lookup runs on each call, so the display may come and go. Callers must expect null.
    const Lookup& lookup = gDisplayLookups[aKind == Pro ? 1 : 0];
    return lookup ? lookup() : nullptr;
}

void TCashAssistBehavior::CreateQRCode()
{
    const QString pattern = TCashBase::PayLinkTemplate();
    if (pattern.isEmpty())
        return;
    // The amount remains 0 if the lines are closed or their total is null.
    QString amount = u"0"_s;
    if (TClientDataSet* consume = TCashBaseBehavior::ConsumeCds(); consume && consume->Active())
        if (const TField* total = consume->FindField(u"F_TotalGatheringSum");
            total && !total->IsNull())
            amount = total->AsCurrency().toString();
    QString order = qrText(TCashBaseBehavior::ReceiveCds(), u"F_ID"_s);
    // An unsaved bill still carries the placeholder id, which is the same for all new bills. It is
    // replaced by new followed by the current time in fourteen digits.
    if (order == u"新增"_s)
        order = u"new"_s + Clock::currentDateTime().toString(u"yyyyMMddHHmmss"_s);
    QImage code;
    TCashBase::ShowQrcode(TCashBase::FillPayLink(pattern, order, amount, Qt::CaseInsensitive),
                          code);
    // The setting alone picks the display; if the chosen one is absent, the other is not tried.
    if (gShopWorkerQueueParameter.EnableNewCheckout) {
        if (ICustomerDisplay* display = TCustomerDisplays::Display(TCustomerDisplays::Pro))
            display->ShowQRCode(code, QString());
    } else if (ICustomerDisplay* display = TCustomerDisplays::Display(TCustomerDisplays::Classic)) {
        display->ShowQRCode(code, QString());
    }
}

void TCashAssistBehavior::CreateMiniAppQRCode(const QString& pvReceiveId)
{
    // Only queues the job and returns. The number is passed both as the schedule id and inside the
    // parameters.
    TKivBackgroundWorker::Schedule(1008, {{u"MsgId"_s, 1008}, {u"ReceiveId"_s, pvReceiveId}});
}

void TCashAssistBehavior::GetHouMiQRCodeImage(QImage& ABitmap)
{
    const QString appPath = TCashPrintBehavior::AppPath();
    const QString host = kOrderServiceHost.read(appPath).trimmed();
    const QString key = orderServiceKey(appPath);
    if (host.isEmpty() || key.isEmpty()) {
        // Never the key itself: only that something is missing.
        LogInfo(u"[GetHouMiQRCodeImage] 订单服务地址或签名密钥未设置([OrderService] Host/"
                u"SignKey), 不显示订单二维码"_s);
        ABitmap = QImage();
        return;
    }
    // A card type that is not a whole number counts as level 0: 3 stays 3, while an empty or
    // lettered type gives 0.
    bool numeric = false;
    const int level = qrText(CdsDataSet(&TCdsDSSM::cdsClient), u"F_CARDTYPEID"_s).toInt(&numeric);
    const QString ulevel = QString::number(numeric ? level : 0);
    const QString sprice = qrText(TCashBaseBehavior::ConsumeCds(), u"F_GATHERINGSUM"_s);
    const QString orderSid = qrText(TCashBaseBehavior::ReceiveCds(), u"F_ID"_s);
    // The signature covers the three raw values, sorted and joined without separators, with the
    // key appended. Level 2, price 100 and bill A1 give 1002A1 plus the key. Encoding the values
    // first or changing the order would give another signature.
    QStringList signed_{ulevel, sprice, orderSid};
    signed_.sort(Qt::CaseInsensitive);
    const QString sign = QString::fromLatin1(
        QCryptographicHash::hash((signed_.join(QString()) + key).toUtf8(), QCryptographicHash::Md5)
            .toHex()
            .toUpper());
    auto enc = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    QString base = host;
    // A host entered with trailing slashes would otherwise put a double slash before the path.
    while (base.endsWith(u'/'))
        base.chop(1);
    QString link = base + u"/hoomi/wap/order/scan?ulevel=[ulevel]&order_sid=[order_sid]"
                          u"&sprice=[sprice]&stitle=[stitle]&sign=[sign]&remark=[remark]"
                          u"&weixin=1&shop_id=[shop_id]"_s;
    link = ReplaceTextPairs(link,
                            {u"[ulevel]"_s, u"[order_sid]"_s, u"[sprice]"_s, u"[stitle]"_s,
                             u"[sign]"_s, u"[remark]"_s, u"[shop_id]"_s},
                            {enc(ulevel), enc(orderSid), enc(sprice), u"1"_s, sign, u"1"_s,
                             enc(kOrderServiceShopId.read(appPath))});
    // The callback is copied under the lock and called after it is released, so a slow request
    // does not hold up SetShortUrl.
    TShortUrl shorten;
    {
        QMutexLocker lock(&gShortUrlMutex);
        shorten = gShortUrl;
    }
    if (shorten)
        link = shorten(link);
    QImage code;
    TCashBase::ShowQrcode(link, code);
    ABitmap = code;
}

void TCashAssistBehavior::GetWeiXinCheckoutImage(QImage& /*ABitmap*/) {}

void TCashAssistBehavior::ShowQRCode() {}

void TCashAssistBehavior::SetShortUrl(TShortUrl aRequest)
{
    // An empty function turns shortening off, and the code then holds the long link.
    QMutexLocker lock(&gShortUrlMutex);
    gShortUrl = std::move(aRequest);
}
