/*
 * Sends signed JSON requests to the pay service and keeps a station-side record of orders that
 * were paid but are not yet settled in the station's own data. Payments, queries and refunds go
 * through post, coupon calls through ticketCall and the check-in directly, and all of them end in
 * exchange, which adds the terminal number, signs, sends and waits in a local event loop.
 * PayAndWait builds on Pay and Query and relies on one request id for the whole sequence. The
 * terminal settings come from the station's ini file, where both keys are stored enciphered; a
 * check-in writes the pay key and its time back there. TKivPayPending makes no requests, so its
 * callers must add, mark and remove entries as an order moves on.
 */
#include "KivPay.h"

#include "IniFile.h"
#include "IniSetting.h"
#include "KivAppInfo.h"
#include "KivSystem.h"
#include "Kiv.Logger.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

constexpr IniSetting<IniKind::Boolean> kKivPayIsUse{StationFile::System, u"KivPay", u"IsUse",
                                                    false};
constexpr IniSetting<IniKind::Text> kKivPaySn{StationFile::System, u"KivPay", u"TerminalSn", u""};
// Holds cipher text, so read it through KivPayTerminalKey and write it through SaveKivPaySettings.
constexpr IniSetting<IniKind::Text> kKivPayKey{StationFile::System, u"KivPay", u"TerminalKey",
                                               u""};

// These two are written by a successful check-in and not by SaveKivPaySettings, so saving new
// terminal settings leaves the last pay key in place.
constexpr IniSetting<IniKind::Text> kKivPayPayKey{StationFile::System, u"KivPay", u"PayKey", u""};
constexpr IniSetting<IniKind::Text> kKivPayKeyTime{StationFile::System, u"KivPay", u"KeyTime", u""};

constexpr QStringView kPendingFile = u"LocalData/KivPayPending.ini";

// Waits without blocking the thread's events: timers, network replies and window events are still
// handled, so other code of the same thread can run before this returns.
void waitMs(int aMs)
{
    if (aMs <= 0)
        return;
    QEventLoop wait;
    QTimer::singleShot(aMs, &wait, &QEventLoop::quit);
    wait.exec();
}

} // namespace

TKivPayRule::TKivPayRule(QString aTerminalSn, QString aActiveKey, QString aBaseAddress)
    : m_sn(std::move(aTerminalSn)), m_key(std::move(aActiveKey)), m_base(std::move(aBaseAddress))
{
    // Request paths begin with "/", so trailing slashes are cut to avoid a double one:
    // "host/app//" becomes "host/app", and "/pay" then gives "host/app/pay". An address of slashes
    // alone ends up empty, which ticketCall reports as not set.
    while (m_base.endsWith(u'/'))
        m_base.chop(1);
}

bool TKivPayRule::KivPayCheckIsUse(const QString& aFolder)
{
    return kKivPayIsUse.read(aFolder);
}

QString TKivPayRule::KivPayTerminalSn(const QString& aFolder)
{
    return kKivPaySn.read(aFolder).trimmed();
}

QString TKivPayRule::KivPayTerminalKey(const QString& aFolder)
{
    const QString stored = kKivPayKey.read(aFolder);
    // An empty setting means no key and is answered before deciphering; callers test the result
    // with isEmpty.
    if (stored.isEmpty())
        return {};
    return TKivSystem::PowerDecry(stored, TKivAppInfo(aFolder).SettingsCipherKey());
}

void TKivPayRule::SaveKivPaySettings(const QString& aFolder, bool aIsUse, const QString& aSn,
                                     const QString& aKey)
{
    kKivPayIsUse.write(aFolder, aIsUse);
    kKivPaySn.write(aFolder, aSn);
    // An empty key is stored as empty text rather than enciphered, because KivPayTerminalKey
    // recognises a missing key by the empty setting.
    kKivPayKey.write(aFolder, aKey.isEmpty() ? QString()
                                             : TKivSystem::PowerEncry(
                                                   aKey, TKivAppInfo(aFolder).SettingsCipherKey()));
}

QString TKivPayRule::KivPayPayKey(const QString& aFolder)
{
    const QString stored = kKivPayPayKey.read(aFolder);
    if (stored.isEmpty())
        return {};
    return TKivSystem::PowerDecry(stored, TKivAppInfo(aFolder).SettingsCipherKey());
}

QString TKivPayRule::KivPayKeyTime(const QString& aFolder)
{
    // The substitute time is not written back, so without a stored value each call returns the
    // current moment.
    const QString stored = kKivPayKeyTime.read(aFolder);
    return stored.isEmpty() ? QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s)
                            : stored;
}

QString TKivPayRule::Decry(const QString& aStored, const QString& aFolder)
{
    const QString text = aStored.trimmed();
    // Only a text without a web scheme is taken for cipher text. The scheme is matched in any
    // letter case, and surrounding blanks are already gone, so a plain address typed with a
    // leading space still passes as it is.
    if (text.isEmpty() || text.startsWith(u"http://"_s, Qt::CaseInsensitive) ||
        text.startsWith(u"https://"_s, Qt::CaseInsensitive))
        return text;
    return TKivSystem::PowerDecry(text, TKivAppInfo(aFolder).SettingsCipherKey());
}

std::unique_ptr<TKivPayRule> TKivPayRule::FromSettings(const QString& aFolder,
                                                       const QString& aBaseAddress)
{
    if (!KivPayCheckIsUse(aFolder))
        return nullptr;
    const QString sn = KivPayTerminalSn(aFolder);
    const QString key = KivPayTerminalKey(aFolder);
    // A base address of blanks alone counts as missing, since it is trimmed before the test.
    if (sn.isEmpty() || key.isEmpty() || aBaseAddress.trimmed().isEmpty())
        return nullptr;
    return std::make_unique<TKivPayRule>(sn, key, aBaseAddress.trimmed());
}

// HMAC-SHA256 over the exact bytes of the body, with the key taken as UTF-8. The 32-byte digest
// becomes 64 hexadecimal characters.
QByteArray TKivPayRule::Sign(const QByteArray& aBody, const QString& aKey)
{
    return QMessageAuthenticationCode::hash(aBody, aKey.toUtf8(), QCryptographicHash::Sha256)
        .toHex();
}

// Posts one body and returns only when the reply has finished or the time is up. Both outputs are
// cleared first, so nothing of an earlier call survives; on a failure status oAnswer may still
// hold the body of the error reply.
int TKivPayRule::exchange(const QString& aPath, const QJsonObject& aBody, const QString& aLogged,
                          QByteArray& oAnswer, QString& oMessage)
{
    oMessage.clear();
    oAnswer.clear();
    QJsonObject body = aBody;
    // The terminal number goes in before the body is serialised, so the signature covers it too.
    body.insert(u"terminalSn"_s, m_sn);
    // The same byte array is signed and posted. Serialising the object a second time for either
    // use would risk a signature that does not match what is sent.
    const QByteArray bytes = QJsonDocument(body).toJson(QJsonDocument::Compact);
    const QUrl url(m_base + aPath);
    // The key never appears in the log.
    TKivLogger::Log(SynLogLevel::sllInfo, u"[TKivPayRule] -> "_s + url.toString() + u' ' + aLogged);
    QNetworkAccessManager http;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json; charset=utf-8"_s);
    request.setRawHeader("X-Kiv-Terminal", m_sn.toUtf8());
    request.setRawHeader("X-Kiv-Sign", Sign(bytes, m_key));
    request.setTransferTimeout(m_timeoutMs);
    // Declared after the manager so that it is destroyed first. The manager owns its replies as
    // child objects, and in the opposite order the reply would be deleted twice.
    std::unique_ptr<QNetworkReply> reply(http.post(request, bytes));
    QEventLoop wait;
    QObject::connect(reply.get(), &QNetworkReply::finished, &wait, &QEventLoop::quit);
    // The transfer timeout restarts whenever data moves, so a reply that trickles in could outlast
    // it. This timer caps the whole wait: with the default 15000 ms it ends the loop after 16000
    // ms.
    QTimer::singleShot(m_timeoutMs + 1000, &wait, &QEventLoop::quit);
    // A quit sent before exec has no effect, so a reply that is already finished must not be
    // waited for.
    if (!reply->isFinished())
        wait.exec();
    // Reached when the cap ended the wait. The abort sets an error on the reply, which leads into
    // the failure branch below.
    if (!reply->isFinished())
        reply->abort();
    // Without a status line the attribute is empty and reads as 0. That separates the two
    // failures: 0 returns -1, while a 500, or a 200 whose body broke off, returns -2.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An answer is a small JSON object; more than this is no answer of the service.
    oAnswer = reply->isOpen() ? reply->read(64 * 1024) : QByteArray();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
        oMessage = u"岚朔支付服务无应答: "_s + reply->errorString();
        TKivLogger::Log(SynLogLevel::sllError, u"[TKivPayRule] <- "_s + oMessage);
        return status == 0 ? -1 : -2;
    }
    return 0;
}

TKivPayOutcome TKivPayRule::post(const QString& aPath, const QJsonObject& aBody, TKivPayInfo& oInfo,
                                 QString& oMessage)
{
    QJsonObject logged = aBody;
    // exchange adds the terminal number to its own copy of the body, so it is added here as well
    // to make the log show what is sent.
    logged.insert(u"terminalSn"_s, m_sn);
    QByteArray answer;
    // Both failure codes of exchange become Failed here; oMessage keeps the reason.
    if (exchange(aPath, aBody,
                 QString::fromUtf8(QJsonDocument(logged).toJson(QJsonDocument::Compact)), answer,
                 oMessage) != 0)
        return TKivPayOutcome::Failed;
    TKivLogger::Log(SynLogLevel::sllInfo, u"[TKivPayRule] <- "_s + QString::fromUtf8(answer));
    return ParseAnswer(answer, oInfo, oMessage);
}

QString TKivPayRule::TypeName(TVerityECouponType aType)
{
    // There is no default case, so compilers that check enum switches can point out a new platform
    // without a name. KivTicket shares the final return, which also ends the function for a value
    // outside the enum.
    switch (aType) {
    case TVerityECouponType::KouBei:
        return u"KouBei"_s;
    case TVerityECouponType::MeiTuan:
        return u"MeiTuan"_s;
    case TVerityECouponType::KivTicket:
        break;
    }
    return u"KivTicket"_s;
}

QString TKivPayRule::NotSetText()
{
    return u"参数 KivPayBaseURI 未设置,请检查"_s;
}

TKivPayRule TKivPayRule::ForCoupons(const QString& aFolder, const QString& aBaseAddress)
{
    // Unlike FromSettings this ignores the IsUse switch and yields a client even without an
    // address; ticketCall then turns the empty address into an error text for the window.
    return TKivPayRule(KivPayTerminalSn(aFolder), KivPayTerminalKey(aFolder),
                       aBaseAddress.trimmed());
}

TTicketInfo TKivPayRule::ticketCall(const QString& aPath, TVerityECouponType aType,
                                    const QString& aStoreId, const QString& aCode,
                                    const QString& aUserId, const QString& aRequestId, bool aRedeem)
{
    // Carries the caller's code and request id from the start, so a failure can still be matched
    // to the coupon it was asked for.
    TTicketInfo failed;
    failed.ticketCode = aCode;
    failed.requestId = aRequestId;
    if (m_base.isEmpty()) {
        failed.ErrorCode = u"-1"_s;
        failed.ErrorDescribe = NotSetText();
        return failed;
    }
    const QJsonObject body{{u"requestId"_s, aRequestId},
                           {u"type"_s, TypeName(aType)},
                           {u"storeId"_s, aStoreId},
                           {u"ticketCode"_s, aCode},
                           {u"userId"_s, aUserId}};
    // A code redeems a guest's purchase: the log keeps only its first characters.
    const QString logged =
        u"request=%1 type=%2 code=%3****"_s.arg(aRequestId, TypeName(aType), aCode.left(2));
    QByteArray answer;
    QString message;
    const int sent = exchange(aPath, body, logged, answer, message);
    if (sent != 0) {
        // The transport result becomes the error code as text, "-1" or "-2", the same form in
        // which coupon failures are reported elsewhere.
        failed.ErrorCode = QString::number(sent);
        failed.ErrorDescribe = message;
        return failed;
    }
    TTicketInfo info = ParseTicketAnswer(aType, answer, aRedeem);
    // Where the parsed answer leaves the code or request id empty, the values that were sent are
    // filled in, so a caller can rely on both.
    if (info.ticketCode.isEmpty())
        info.ticketCode = aCode;
    if (info.requestId.isEmpty())
        info.requestId = aRequestId;
    // Logs a summary instead of the answer itself, in line with the shortened code in the
    // request's log line.
    TKivLogger::Log(SynLogLevel::sllInfo,
                    u"[TKivPayRule] <- %1 %2 %3"_s.arg(info.isSuccess ? u"success"_s : u"failure"_s,
                                                       info.ErrorCode, info.ticketTransId));
    return info;
}

TTicketInfo TKivPayRule::VerityECoupon(TVerityECouponType pvType,
                                       const QString& pvAliMerchantShopId,
                                       const QString& pvTicketCode, const QString& pvUserId,
                                       const QString& aRequestId)
{
    return ticketCall(u"/ecoupon/verify"_s, pvType, pvAliMerchantShopId, pvTicketCode, pvUserId,
                      aRequestId, true);
}

TTicketInfo TKivPayRule::QueryECoupon(TVerityECouponType pvType, const QString& pvAliMerchantShopId,
                                      const QString& pvTicketCode, const QString& pvUserId)
{
    // A query takes nothing, so it carries an empty request id, and the answer is read without
    // demanding a transaction id.
    return ticketCall(u"/ecoupon/query"_s, pvType, pvAliMerchantShopId, pvTicketCode, pvUserId,
                      QString(), false);
}

// Calls exchange directly because post would log the whole answer and read it as a payment state.
bool TKivPayRule::TerminalCheckin(const QString& aOsInfo, QString& oMessage)
{
    const QJsonObject body{{u"os"_s, aOsInfo}};
    QJsonObject logged = body;
    logged.insert(u"terminalSn"_s, m_sn);
    QByteArray answer;
    if (exchange(u"/terminal/checkin"_s, body,
                 QString::fromUtf8(QJsonDocument(logged).toJson(QJsonDocument::Compact)), answer,
                 oMessage) != 0)
        return false;
    // The answer carries the station's pay key: the log shows its state only.
    const QJsonObject o = QJsonDocument::fromJson(answer).object();
    // An answer that is not a JSON object gives an empty object here, hence an empty state, and is
    // refused like any other state but "ok".
    const QString state = o.value(u"state"_s).toString();
    TKivLogger::Log(SynLogLevel::sllInfo, u"[TKivPayRule] <- checkin "_s + state);
    // A check-in answers "ok"; it is no payment, so the payment states do not apply to it.
    if (state != u"ok") {
        oMessage = o.value(u"message"_s).toString();
        if (oMessage.isEmpty())
            oMessage = u"岚朔支付终端签到失败"_s;
        return false;
    }
    oMessage.clear();
    // Without a settings folder the check-in still succeeds but stores nothing.
    if (!m_folder.isEmpty()) {
        const QString key = o.value(u"key"_s).toString();
        // An answer without a key clears the stored one, so KivPayPayKey then returns empty rather
        // than a key from an earlier check-in.
        kKivPayPayKey.write(
            m_folder, key.isEmpty()
                          ? QString()
                          : TKivSystem::PowerEncry(key, TKivAppInfo(m_folder).SettingsCipherKey()));
        // The service's text is stored unchanged; only when it is missing does the station's clock
        // supply the time.
        QString time = o.value(u"expireTime"_s).toString();
        if (time.isEmpty())
            time = QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s);
        kKivPayKeyTime.write(m_folder, time);
    }
    return true;
}

TKivPayPro::TKivPayPro(QString aSerialNumber, QString aFolder, QString aBaseAddress)
    : m_serial(std::move(aSerialNumber)), m_folder(std::move(aFolder)),
      m_base(std::move(aBaseAddress))
{
}

bool TKivPayPro::TerminalCheckin(const QString& aOsInfo, QString& oMessage)
{
    // The settings are read at each call, so a changed terminal number or key takes effect without
    // a new object.
    const QString sn = TKivPayRule::KivPayTerminalSn(m_folder);
    const QString key = TKivPayRule::KivPayTerminalKey(m_folder);
    if (sn.isEmpty() || key.isEmpty() || m_base.trimmed().isEmpty()) {
        // When the terminal settings and the address are both missing, the terminal settings are
        // named first.
        oMessage = sn.isEmpty() || key.isEmpty() ? u"岚朔支付终端编号或激活号未设置"_s
                                                 : TKivPayRule::NotSetText();
        return false;
    }
    TKivPayRule rule(sn, key, m_base.trimmed());
    // Must come before the check-in, since the rule stores the returned key and time only when it
    // knows the folder.
    rule.SetSettingsFolder(m_folder);
    return rule.TerminalCheckin(aOsInfo, oMessage);
}

TKivPayOutcome TKivPayRule::Pay(const QString& aRequestId, const QString& aPayID,
                                const QString& aCode, Currency aMoney, TKivPayInfo& oInfo,
                                QString& oMessage)
{
    // Cleared before the request, so after a failure no order id or amount of a previous order
    // remains.
    oInfo = {};
    // The amount travels as text, which keeps it out of the floating-point form of JSON numbers.
    const QJsonObject body{{u"requestId"_s, aRequestId},
                           {u"payId"_s, aPayID},
                           {u"code"_s, aCode},
                           {u"money"_s, aMoney.toString(2)}};
    return post(u"/pay"_s, body, oInfo, oMessage);
}

TKivPayOutcome TKivPayRule::Query(const QString& aRequestId, TKivPayInfo& oInfo,
                                  QString& oMessage)
{
    oInfo = {};
    return post(u"/query"_s, QJsonObject{{u"requestId"_s, aRequestId}}, oInfo, oMessage);
}

TKivPayOutcome TKivPayRule::Refund(const QString& aOrderId, Currency aMoney, TKivPayInfo& oInfo,
                                   QString& oMessage)
{
    oInfo = {};
    const QJsonObject body{{u"orderId"_s, aOrderId}, {u"money"_s, aMoney.toString(2)}};
    const TKivPayOutcome outcome = post(u"/refund"_s, body, oInfo, oMessage);
    // A refund is done only when the service names the order refunded.
    if (outcome == TKivPayOutcome::Refunded && oInfo.OrderId != aOrderId) {
        oMessage = u"岚朔支付服务应答无效"_s;
        return TKivPayOutcome::Failed;
    }
    return outcome;
}

TKivPayOutcome TKivPayRule::PayAndWait(const QString& aRequestId, const QString& aPayID,
                                       const QString& aCode, Currency aMoney, int aQueries,
                                       int aIntervalMs, TKivPayInfo& oInfo, QString& oMessage)
{
    TKivPayOutcome outcome = Pay(aRequestId, aPayID, aCode, aMoney, oInfo, oMessage);
    // A lost answer is asked after under the same request id: the service knows it by then.
    // An unreachable service is not waited for long; the cashier can ask again.
    int failures = outcome == TKivPayOutcome::Failed ? 1 : 0;
    // Failures are counted in a row, the payment's own included. If nothing answers, Pay makes 1
    // and two queries make 3, so the loop stops after two queries even when aQueries is 10. A
    // Pending answer sets the count back to 0, and any final outcome ends the loop at once.
    for (int i = 0; i < aQueries && failures < 3 &&
                    (outcome == TKivPayOutcome::Pending || outcome == TKivPayOutcome::Failed);
         ++i) {
        // The pause precedes every query, the first one too: 10 queries at 2000 ms can add 20
        // seconds to the time the requests take.
        waitMs(aIntervalMs);
        outcome = Query(aRequestId, oInfo, oMessage);
        failures = outcome == TKivPayOutcome::Failed ? failures + 1 : 0;
    }
    // Set after the loop because Query resets oInfo each time. An outcome of Failed leaves it
    // false, so callers must look at the outcome as well.
    oInfo.NotCompleted = outcome == TKivPayOutcome::Pending;
    return outcome;
}

TKivPayPending::TKivPayPending(QString aFolder) : m_folder(std::move(aFolder)) {}

QString TKivPayPending::fileName() const
{
    // The folder must end in "/", as the file name is simply appended. The directory is created
    // here, so even reading the entries creates it.
    const QString name = m_folder + kPendingFile.toString();
    QDir().mkpath(QFileInfo(name).absolutePath());
    return name;
}

void TKivPayPending::AddPaid(const QString& aPayID, const QString& aRowID,
                             const TKivPayInfo& aInfo)
{
    const TIniFile ini(fileName());
    // Pay id and order id together name the section, so one pay id can hold several orders, while
    // adding the same order again overwrites its entry and sets Refunded back to 0.
    const QString section = aPayID + u'|' + aInfo.OrderId;
    ini.WriteString(section, u"PayID"_s, aPayID);
    ini.WriteString(section, u"RowID"_s, aRowID);
    ini.WriteString(section, u"OrderId"_s, aInfo.OrderId);
    ini.WriteString(section, u"Money"_s, aInfo.Money.toString());
    ini.WriteString(section, u"Way"_s, aInfo.Way);
    ini.WriteString(section, u"Des"_s, aInfo.Des);
    ini.WriteString(section, u"PayDateTime"_s, aInfo.PayDateTime.toString(Qt::ISODate));
    ini.WriteInteger(section, u"Refunded"_s, 0);
}

void TKivPayPending::MarkRefunded(const QString& aPayID, const QString& aOrderId)
{
    const TIniFile ini(fileName());
    const QString section = aPayID + u'|' + aOrderId;
    // For an order added earlier, the row id, amount and other details stay as they were. For an
    // unknown one this creates an entry, and it needs the PayID value because Entries selects by
    // it.
    ini.WriteString(section, u"PayID"_s, aPayID);
    ini.WriteString(section, u"OrderId"_s, aOrderId);
    ini.WriteInteger(section, u"Refunded"_s, 1);
}

void TKivPayPending::Remove(const QString& aPayID, const QString& aOrderId)
{
    const TIniFile ini(fileName());
    ini.EraseSection(aPayID + u'|' + aOrderId);
}

QList<TKivPayPending::Entry> TKivPayPending::Entries(const QString& aPayID) const
{
    QList<Entry> entries;
    const TIniFile ini(fileName());
    QStringList sections;
    ini.ReadSections(sections);
    for (const QString& section : std::as_const(sections)) {
        // Matches the stored value, not the section name, so the name never has to be split.
        if (ini.ReadString(section, u"PayID"_s, QString()) != aPayID)
            continue;
        Entry e;
        e.PayID = aPayID;
        e.RowID = ini.ReadString(section, u"RowID"_s, QString());
        e.OrderId = ini.ReadString(section, u"OrderId"_s, QString());
        // A missing or unreadable amount becomes a default Currency and the entry is still listed,
        // so it goes on holding up the checkout.
        e.Money = Currency::fromString(ini.ReadString(section, u"Money"_s, QString()), Currency());
        e.Refunded = ini.ReadInteger(section, u"Refunded"_s, 0) == 1;
        e.Info.OrderId = e.OrderId;
        // Says "paid" for a refunded order as well; e.Refunded is what tells them apart. Fields
        // that AddPaid does not store, such as SubWay and UserId, stay empty.
        e.Info.State = u"paid"_s;
        e.Info.Money = e.Money;
        e.Info.Way = ini.ReadString(section, u"Way"_s, QString());
        e.Info.Des = ini.ReadString(section, u"Des"_s, QString());
        // Must use the format AddPaid writes. It has no fraction of a second, so the time comes
        // back in whole seconds.
        e.Info.PayDateTime = QDateTime::fromString(
            ini.ReadString(section, u"PayDateTime"_s, QString()), Qt::ISODate);
        entries.append(e);
    }
    return entries;
}

QString TKivPayPending::CheckoutRefusal(const QString& aPayID) const
{
    // Both paths return within the first pass, so only the first entry is reported. With two
    // pending orders, the second one shows up once the first has been removed.
    for (const Entry& e : Entries(aPayID)) {
        if (e.Refunded)
            return u"岚朔支付订单[%1]已退款, 但付款记录尚未移除, 请先移除该付款"_s.arg(e.OrderId);
        return u"岚朔支付订单[%1]已付款%2元, 但付款记录尚未保存, 请先重新保存该付款"_s.arg(
            e.OrderId, e.Money.toString());
    }
    return {};
}
