/*
 * Turns each reservation action into one blocking JSON POST and any answer short of success into
 * an exception. TakingOrder, HandleOrder and RefundOrder hand their path and the format of their
 * signed text to one helper, order, which fills the format, hashes it with Sign, builds the body,
 * posts it and checks the result. ChangeShopState takes the same steps itself, and GetShopState
 * reads a flag out of the answer. The settings sit in one locked State: LoadSettings or Configure
 * must have given a salt before a signing call, or that call raises with nothing sent.
 */
#include "DestineHttpOrder.h"

#include "AppInfo.h"
#include "IniFile.h"
#include "Kiv.Logger.h"
#include "ParameterRecord.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QMutex>
#include <QMutexLocker>

#include <variant>

using namespace Qt::StringLiterals;

namespace DestineHttpOrderParts {

// QMutex is not recursive: code that holds this lock must not call salt, Configure, BaseAddress or
// Reset, or the thread blocks on itself. builtInBase runs under it and therefore gets the host as
// a parameter.
struct State
{
    QMutex lock;
    QString host;
    QString salt;
    QString kept; // OnlineDestineService2Api, once seen set
};

State& state()
{
    // Built on first use; C++ runs the construction once even when two threads arrive together.
    static State s;
    return s;
}

QString builtInBase(const QString& aHost)
{
    QString host = aHost.trimmed();
    if (host.isEmpty())
        host = QString::fromUtf16(TDestineHttpOrder::DefaultHost);
    if (!host.contains(u"://"_s))
        host = u"https://"_s + host;
    while (host.endsWith(u'/'))
        host.chop(1);
    return host + QString::fromUtf16(TDestineHttpOrder::ServicePath);
}

QString salt(const QString& aPrefix)
{
    QMutexLocker guard(&state().lock);
    // Raised while the signed text is being built, so a station without a salt sends nothing. The
    // prefix tells which routine failed.
    if (state().salt.isEmpty())
        throw EHttpDestineError(aPrefix + u"未设置预约服务的签名密钥"_s);
    return state().salt;
}

// "%s" and "%d" of the signed text filled in order, in one pass: a value holding "%s" stays.
QString fill(const QString& aFormat, const QStringList& aValues)
{
    QString out;
    // Only the format is scanned, never a value already put in: "a=%s&v=%d" with "x%s" and "3"
    // gives "a=x%s&v=3". Placeholders beyond the last value stay as written, and surplus values
    // are dropped.
    qsizetype next = 0;
    for (qsizetype i = 0; i < aFormat.size(); ++i) {
        if (aFormat[i] == u'%' && i + 1 < aFormat.size() &&
            (aFormat[i + 1] == u's' || aFormat[i + 1] == u'd') && next < aValues.size()) {
            out += aValues[next++];
            ++i;
            continue;
        }
        out += aFormat[i];
    }
    return out;
}

using Value = std::variant<QString, int>;
struct Pair
{
    // Not copied: the text must outlive the call to json, as the literals used here do.
    const char16_t* key;
    Value value;
};

// Compact JSON with the keys in the order given (the service reads them in that order).
QString json(std::initializer_list<Pair> aPairs)
{
    QString out = u"{"_s;
    bool first = true;
    for (const Pair& p : aPairs) {
        if (!first)
            out += u',';
        first = false;
        // The one-element array leaves quoting and escaping to Qt: the number 3 becomes [3], and
        // cutting the first and last character leaves 3; a text keeps its quotes and escapes the
        // same way. A QJsonObject would sort the keys and lose the order.
        QJsonArray one;
        if (const QString* text = std::get_if<QString>(&p.value))
            one.append(*text);
        else
            one.append(std::get<int>(p.value));
        const QString cell = QString::fromUtf8(QJsonDocument(one).toJson(QJsonDocument::Compact));
        out +=
            QString::fromUtf8(
                QJsonDocument(QJsonArray{QString::fromUtf16(p.key)}).toJson(QJsonDocument::Compact))
                .mid(1)
                .chopped(1) +
            u':' + cell.mid(1).chopped(1);
    }
    return out + u'}';
}

QString resultJson(const THTTPResult& r)
{
    QJsonObject o{{u"StatusCode"_s, r.StatusCode},
                  {u"StatusText"_s, r.StatusText},
                  {u"IfOk"_s, r.IfOk},
                  {u"Response"_s, r.Response},
                  {u"RequestUrl"_s, r.RequestUrl},
                  {u"RequestHeader"_s, r.RequestHeader},
                  {u"RequestMethod"_s, r.RequestMethod}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// One POST of a record: the client made and freed here, the exchange logged (never the salt,
// which is not in the body).
THTTPResult post(const QString& aPath, const QString& aBody)
{
    TKivLogger::Log(SynLogLevel::sllInfo, u"THTTP.PostRecord<T>:%1 =>%2"_s.arg(aPath, aBody));
    // The address is asked for at each post, so a changed shop parameter counts from the next call
    // on. BaseAddress takes the state lock, which must be free here.
    THTTP http(TDestineHttpOrder::BaseAddress());
    TKivLogger::Log(SynLogLevel::sllInfo, u"THTTP.AddRecord<T>:%1"_s.arg(aBody));
    const THTTPResult r = http.Request("POST", aPath, aBody.toUtf8());
    TKivLogger::Log(SynLogLevel::sllInfo,
                    u"THTTP.PostRecord<T>->httpResult:%1"_s.arg(resultJson(r)));
    return r;
}

// A network failure has no status: the client's reason goes into the same error.
void require(const THTTPResult& r, const QString& aPrefix, bool aConfirmedCounts = false)
{
    // IfOk means status 200 alone, so a 201 raises as well. A 409 passes only for the caller that
    // sets aConfirmedCounts.
    if (r.IfOk || (aConfirmedCounts && r.StatusCode == 409))
        return;
    throw EHttpDestineError(aPrefix + (r.StatusCode == 0 ? r.StatusText : r.Response));
}

QString shopCode()
{
    return gShopWorkerQueueParameter.OnlineDestineTenantCode;
}

bool order(const QString& aPath, const QString& aPrefix, const QString& aFormat,
           const QString& aDestineID, const QString& aOrderNo, int aVersion, bool aWithVersion,
           const QString& aUserName)
{
    // The order of the values must match the placeholders of aFormat: shop, order, version if
    // signed, reservation, salt. Shop "S1", order "A7", version 3 and reservation "D9" give
    // "shopCode=S1&orderNo=A7&version=3&destineId=D9&salt=" and then the salt.
    QStringList values{shopCode(), aOrderNo};
    if (aWithVersion)
        values << QString::number(aVersion);
    values << aDestineID << salt(aPrefix);
    const QString sign = TDestineHttpOrder::Sign(fill(aFormat, values));
    // The body always has a version: without a signed one it is 0, while the signed text leaves it
    // out.
    const QString body = json({{u"orderNo", aOrderNo},
                               {u"version", aWithVersion ? aVersion : 0},
                               {u"destineId", aDestineID},
                               {u"userName", aUserName},
                               {u"sign", sign}});
    // The path decides whether a 409 counts as done, so this literal and the one in HandleOrder
    // must change together.
    require(post(aPath, body), aPrefix, aPath == u"/order/confirm/online/V2");
    return true;
}

} // namespace DestineHttpOrderParts

namespace DH = DestineHttpOrderParts;

void TDestineHttpOrder::LoadSettings(const QString& aAppPath)
{
    QString folder = aAppPath;
    // An empty folder stays empty, which makes "System.ini" relative to the working directory; a
    // slash added here would point to the root.
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    const TIniFile ini(folder + u"System.ini"_s);
    Configure(ini.ReadString(u"DestineService"_s, u"Host"_s, QString()),
              ini.ReadString(u"DestineService"_s, u"Salt"_s, QString()));
}

void TDestineHttpOrder::Configure(const QString& aHost, const QString& aSalt)
{
    // Host and salt change under one lock, so no reader gets a new host with an old salt in
    // between. The kept address is left alone: once a shop parameter was seen, a host given here
    // has no effect until Reset.
    QMutexLocker guard(&DH::state().lock);
    DH::state().host = aHost.trimmed();
    DH::state().salt = aSalt.trimmed();
}

QString TDestineHttpOrder::BaseAddress()
{
    const QString configured = gShopWorkerQueueParameter.OnlineDestineService2Api.trimmed();
    QMutexLocker guard(&DH::state().lock);
    if (!configured.isEmpty())
        DH::state().kept = configured;
    // The kept address is returned as it stands, with nothing appended, so the shop parameter must
    // hold the whole address including the service path.
    return DH::state().kept.isEmpty() ? DH::builtInBase(DH::state().host) : DH::state().kept;
}

QString TDestineHttpOrder::Sign(const QString& aText)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(aText.toUtf8(), QCryptographicHash::Md5).toHex());
}

bool TDestineHttpOrder::TakingOrder(const QString& aDestineID, const QString& aOrderNo,
                                    int aVersion)
{
    return DH::order(u"/order/taking"_s, u"TakingOrder:"_s,
                     u"shopCode=%s&orderNo=%s&version=%d&destineId=%s&salt=%s"_s, aDestineID,
                     aOrderNo, aVersion, true, QString());
}

bool TDestineHttpOrder::HandleOrder(const QString& aDestineID, const QString& aOrderNo)
{
    return DH::order(u"/order/confirm/online/V2"_s, u"HandleOrder:"_s,
                     u"shopCode=%s&orderNo=%s&destineId=%s&salt=%s"_s, aDestineID, aOrderNo, 0,
                     false, gUserName);
}

bool TDestineHttpOrder::RefundOrder(const QString& aDestineID, const QString& aOrderNo,
                                    int aVersion)
{
    return DH::order(u"/order/confirm/refund"_s, u"RefundOrder:"_s,
                     u"shopCode=%s&orderNo=%s&version=%d&destineId=%s&salt=%s"_s, aDestineID,
                     aOrderNo, aVersion, true, QString());
}

bool TDestineHttpOrder::ChangeShopState(bool aIsClose)
{
    const QString prefix = u"ChangeShopState:"_s;
    const QString tenant = gSystemParameter.TenantId;
    // One flag feeds both the signed text, as "1" or "0", and the body, as a number, so the two
    // cannot disagree.
    const int flag = aIsClose ? 1 : 0;
    const QString sign =
        Sign(DH::fill(u"tenantId=%s&shopCode=%s&isClose=%d&salt=%s"_s,
                      {tenant, DH::shopCode(), QString::number(flag), DH::salt(prefix)}));
    const QString body = DH::json({{u"tenantId", tenant},
                                   {u"shopCode", DH::shopCode()},
                                   {u"isClose", flag},
                                   {u"sign", sign}});
    DH::require(DH::post(u"/update/configure"_s, body), prefix);
    return true;
}

bool TDestineHttpOrder::GetShopState(bool& oIsClose)
{
    const QString body = DH::json({{u"tenantId", gSystemParameter.TenantId},
                                   {u"shopCode", DH::shopCode()},
                                   {u"isClose", 0},
                                   {u"sign", QString()}});
    const THTTPResult r = DH::post(u"/get/shop-state"_s, body);
    DH::require(r, u"ChangeShopState:"_s);
    QJsonParseError error;
    const QJsonDocument answer = QJsonDocument::fromJson(r.Response.toUtf8(), &error);
    // An empty body is a parse error too and raises here; oIsClose is written only after all
    // checks have passed.
    if (error.error != QJsonParseError::NoError)
        throw EHTTPResultException(error.errorString());
    if (!answer.isObject())
        throw EHTTPResultException(u"应答不是JSON对象: "_s + r.Response.left(100));
    // Only the JSON number 1 means closed. A missing key, or a value that is no number, reads as 0
    // and so as open.
    oIsClose = answer.object().value(u"isClose"_s).toInt() == 1;
    return true;
}

void TDestineHttpOrder::Reset()
{
    // Clears the kept address as well, but the next BaseAddress keeps it anew if the shop
    // parameter is still set.
    QMutexLocker guard(&DH::state().lock);
    DH::state().host.clear();
    DH::state().salt.clear();
    DH::state().kept.clear();
}
