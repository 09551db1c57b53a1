/*
 * Turns operations on members, recharges, credits, debts and coupons into HTTP requests to the
 * online platform and hands the replies back as JSON values or simple results. A public method
 * builds the path and, where needed, a body, then goes through object(), array() or directly to
 * call(), which adds the token, repeats after a login and reports errors. A failed call comes back
 * as undefined; object() and array() flatten that to an empty value, so methods that look closer
 * at the reply use call() themselves. A client keeps only its base address, while the error
 * reporter is shared by all clients.
 */
#include "TorvixPlatformClient.h"

#include "KivHttp.h"
#include "TorvixAnswer.h"

#include "Kiv.Logger.h"

#include <QJsonDocument>
#include <QMutex>

using namespace Qt::StringLiterals;

namespace TorvixPlatformClient {

// The local static makes one reporter for the whole process, so it also serves clients that live
// for a single request. It starts empty and then tests as false, which is how report() knows to
// write to the log.
std::function<void(const QString&)>& reporter()
{
    static std::function<void(const QString&)> r;
    return r;
}

void report(const QString& aText)
{
    if (reporter())
        reporter()(aText);
    else
        TKivLogger::Log(SynLogLevel::sllError, u"[TTorvixClient] "_s + aText);
}

// Only an object or an array becomes bytes. The default {} of object() and array() is a JSON null
// and gives an empty body, which is what the GET calls send; an empty object, by contrast, is sent
// as "{}".
QByteArray bodyOf(const QJsonValue& aBody)
{
    if (aBody.isObject())
        return QJsonDocument(aBody.toObject()).toJson(QJsonDocument::Compact);
    if (aBody.isArray())
        return QJsonDocument(aBody.toArray()).toJson(QJsonDocument::Compact);
    return {};
}

// A part of a request made from a JSON text; undefined for an empty or malformed one.
QJsonValue parsedPart(const QString& aText)
{
    // Undefined, not null, is the sign for "leave this key out": the save methods test
    // isUndefined() before they insert a part.
    QJsonValue v;
    if (aText.trimmed().isEmpty() || !TorvixParse(aText, TTorvixKind::Any, v))
        return QJsonValue(QJsonValue::Undefined);
    return v;
}

// Having no token does not stop a call. It goes out with an empty one, and if the platform refuses
// it for that reason, the loop in call() logs in and tries again.
QString tokenOrEmpty()
{
    try {
        return GetTorvixToken();
    } catch (const ETorvixException&) {
        return {};
    }
}

} // namespace TorvixPlatformClient

using namespace TorvixPlatformClient;

TTorvixPlatformClient::TTorvixPlatformClient() : TTorvixPlatformClient(GetTorvixBaseUri()) {}

// The probe is thrown away, as call() makes its own THTTP for each request. It is here so that a
// blank address fails when the client is created and not at the first call.
TTorvixPlatformClient::TTorvixPlatformClient(const QString& aBaseUri) : m_base(aBaseUri)
{
    THTTP probe(m_base); // raises for a blank address
}

// Replaces the reporter for every client, existing ones included. Passing an empty function brings
// back logging.
void TTorvixPlatformClient::SetErrorReporter(std::function<void(const QString&)> aReporter)
{
    reporter() = std::move(aReporter);
}

// The single way out to the platform for all methods of the class. aKind is a TTorvixKind as an
// int, or negative for the unparsed text. The result is undefined after a reported error, so
// callers must test for that before they take an empty value as an answer.
QJsonValue TTorvixPlatformClient::call(const QByteArray& aMethod, const QString& aResource,
                                       const QJsonValue& aBody, int aKind)
{
    THTTP http(m_base);
    const QByteArray body = bodyOf(aBody);
    THTTPResult r;
    // At most two requests are sent. An authentication refusal of the first leads to a login and a
    // second round, which must read the token again to pick up the new one. A second refusal
    // leaves the loop and is treated like any other error, so a login that does not help cannot
    // repeat forever.
    for (int attempt = 0; attempt < 2; ++attempt) {
        http.SetAuthToken(tokenOrEmpty());
        r = http.Request(aMethod, aResource, body);
        if (!r.IfAuthIssue || attempt > 0)
            break;
        TorvixLoginIfEnabled();
    }
    try {
        // Status 0 is tested before IfOk because its message is made from the path and StatusText,
        // whereas a refusal is explained by the response body given to HandleError.
        if (r.StatusCode == 0)
            throw ETorvixException(u"请求路径: %1\r\n错误: %2 "_s.arg(aResource, r.StatusText));
        if (!r.IfOk)
            HandleError(r.Response);
        QJsonValue v;
        // A reply of the wrong kind is no empty answer.
        if (aKind >= 0 && !TorvixParse(r.Response, TTorvixKind(aKind), v))
            throw ETorvixException(u"非法的返回内容"_s);
        // With a negative kind the parse above was skipped, and the reply text is returned as a
        // JSON string value.
        return aKind >= 0 ? v : QJsonValue(r.Response);
    } catch (const ETorvixException& e) {
        report(e.message());
        return QJsonValue(QJsonValue::Undefined);
    }
}

// toObject() of an undefined value is an empty object, so after a reported error the caller sees
// the same as for the reply "{}". Callers either accept that or check for a field which a real
// reply must have.
QJsonObject TTorvixPlatformClient::object(const QByteArray& aMethod, const QString& aResource,
                                          const QJsonValue& aBody)
{
    return call(aMethod, aResource, aBody, int(TTorvixKind::Object)).toObject();
}

// The array counterpart of object(), for GET only; a reported error and an empty list both give an
// empty array.
QJsonArray TTorvixPlatformClient::array(const QString& aResource)
{
    return call("GET", aResource, {}, int(TTorvixKind::Array)).toArray();
}

// The query is joined to the path as it stands, here and in the other methods taking
// aClientsQuery, so it must bring its own separator.
QJsonObject TTorvixPlatformClient::GetTotalData(const QString& aClientsQuery)
{
    return object("GET", u"client/getTotalData"_s + aClientsQuery);
}

QJsonArray TTorvixPlatformClient::GetByTime(const QString& aClientsQuery)
{
    return array(u"client/getByTime"_s + aClientsQuery);
}

QJsonArray TTorvixPlatformClient::GetClientFuzzy(const QString& aValue)
{
    // Blank text is answered without a request. Other text is sent with its outer spaces, unlike
    // the card numbers of GetClientByID, which are trimmed.
    if (aValue.trimmed().isEmpty())
        return {};
    return array(THTTP::Path({u"client"_s, u"search"_s, aValue}));
}

QJsonArray TTorvixPlatformClient::GetClientFuzzyByShopId(const QString& aValue,
                                                         const QString& aShopId)
{
    if (aValue.trimmed().isEmpty())
        return {};
    return array(THTTP::Path({u"client"_s, u"search"_s, aValue, u"shopId"_s, aShopId}));
}

// Uses call() directly so that the result can tell an empty list from a failure: the reply "[]"
// gives true and no rows, a refusal gives false and no rows. oRows is overwritten in both cases,
// so earlier rows do not survive.
bool TTorvixPlatformClient::Get(const QString& aClientsQuery, QJsonArray& oRows)
{
    const QJsonValue v = call("GET", u"client/get"_s + aClientsQuery, {}, int(TTorvixKind::Array));
    oRows = v.toArray();
    return v.isArray();
}

bool TTorvixPlatformClient::GetByPage(const QString& aClientsQuery, QJsonObject& oPage)
{
    // Works as Get does, for a reply that is one object: "{}" gives true with an empty page, an
    // error gives false.
    const QJsonValue v =
        call("GET", u"client/getByQuery"_s + aClientsQuery, {}, int(TTorvixKind::Object));
    oPage = v.toObject();
    return v.isObject();
}

QJsonArray TTorvixPlatformClient::GetClientByID(const QString& aClientID)
{
    if (aClientID.trimmed().isEmpty())
        return {};
    return array(THTTP::Path({u"client"_s, u"id"_s, aClientID.trimmed()}));
}

QJsonArray TTorvixPlatformClient::GetVClientByID(const QString& aClientID)
{
    if (aClientID.trimmed().isEmpty())
        return {};
    return array(THTTP::Path({u"client"_s, u"vid"_s, aClientID.trimmed()}));
}

QJsonArray TTorvixPlatformClient::GetClientByTimeByID(const QString& aClientID)
{
    if (aClientID.trimmed().isEmpty())
        return {};
    return array(THTTP::Path({u"client"_s, u"memberByTime"_s, u"clientId"_s, aClientID.trimmed()}));
}

QJsonObject TTorvixPlatformClient::ChangeCardState(const QJsonObject& aClient,
                                                   const QJsonObject& aStateChange,
                                                   const QString& aPrefix)
{
    // Both objects are sent even when empty, then as "{}"; EditClient sends null for an empty
    // part.
    return object("POST", u"client/changeCardState"_s,
                  QJsonObject{{u"clientDTO"_s, aClient},
                              {u"clientStateChangeLogDTO"_s, aStateChange},
                              {u"prefix"_s, aPrefix}});
}

QJsonObject TTorvixPlatformClient::ChangeInternalCardId(const QJsonObject& aClient)
{
    return object("POST", u"client/changeInternalCardId"_s, aClient);
}

QJsonObject TTorvixPlatformClient::ChangePassword(const QJsonObject& aClient)
{
    return object("POST", u"client/changePassword"_s, aClient);
}

QJsonObject TTorvixPlatformClient::CheckInternalCardId(const QString& aInternalCardId)
{
    // A blank chip id has no holder to look for, so no request is made.
    if (aInternalCardId.trimmed().isEmpty())
        return {};
    // An empty body: nobody holds the chip.
    const QJsonValue v =
        call("GET", THTTP::Path({u"client"_s, u"internalCardId"_s, aInternalCardId}), {}, -1);
    const QString text = v.toString();
    if (text.isEmpty() || text == u"null"_s)
        return {};
    // What is neither empty, "null" nor an object is taken for an error text: it is reported
    // through TorvixErrorText, as call() did not parse this reply and so could not object to it.
    QJsonValue member;
    if (!TorvixParse(text, TTorvixKind::Object, member)) {
        report(TorvixErrorText(text));
        return {};
    }
    return member.toObject();
}

int TTorvixPlatformClient::GetNewAutoId(const QString& aTableName, const QString& aShopId)
{
    Q_UNUSED(aShopId) // the platform numbers by table alone
    if (aTableName.isEmpty())
        throw ETorvixException(u"GetNewAutoId param [pvTableName] is empty "_s);
    const QJsonObject r =
        object("POST", u"autoId/newAutoId"_s,
               QJsonObject{{u"tableName"_s, aTableName}, {u"shopId"_s, QString()}});
    // The reply must repeat the table name and carry a numeric id. A failed call ends here too:
    // its empty object has no tableName, and the empty string read from it differs from
    // aTableName, which was checked above.
    if (r.value(u"tableName"_s).toString() != aTableName || !r.value(u"id"_s).isDouble())
        return -1;
    // The default also covers a number that is no whole int: 12.0 gives 12, while 12.5 gives -1.
    return r.value(u"id"_s).toInt(-1);
}

QJsonObject TTorvixPlatformClient::EditClient(const QJsonObject& aClient,
                                              const QJsonObject& aStateChange,
                                              const QJsonObject& aDataUploadLog,
                                              const QJsonObject& aCardManage)
{
    // An empty object goes out as null, so all four keys are present in every request and an
    // unused part is still distinct from an object without fields.
    const auto part = [](const QJsonObject& o) {
        return o.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(o);
    };
    return object("POST", u"client/editClient"_s,
                  QJsonObject{{u"client"_s, part(aClient)},
                              {u"clientStateChangeLog"_s, part(aStateChange)},
                              {u"dataUploadLog"_s, part(aDataUploadLog)},
                              {u"cardManager"_s, part(aCardManage)}});
}

QJsonArray TTorvixPlatformClient::GetCardManagerData(const QString& aId)
{
    if (aId.isEmpty())
        throw ETorvixException(u"GetCardManagerData param [pvId] is empty "_s);
    return array(THTTP::Path({u"cardManager"_s, u"id"_s, aId}));
}

bool TTorvixPlatformClient::SaveChangeCard(const QString& aClient, const QString& aMemberByTime,
                                           const QString& aCardManger,
                                           const QString& aCardChangeLog, const QString& aMoneyLog,
                                           const QString& aClientStateChangeLog,
                                           const QString& aClientId, const QString& aNewClientId)
{
    // Each text is parsed before it is inserted, so the platform receives nested JSON and not
    // strings with JSON inside. A part without a value gets no key at all: with only aClient and
    // aMoneyLog filled, the body holds just "client" and "moneyLog".
    QJsonObject body;
    for (const auto& [key, text] :
         {std::pair{u"client"_s, aClient}, std::pair{u"memberByTime"_s, aMemberByTime},
          std::pair{u"cardManger"_s, aCardManger}, std::pair{u"cardChangeLog"_s, aCardChangeLog},
          std::pair{u"moneyLog"_s, aMoneyLog},
          std::pair{u"clientStateChangeLog"_s, aClientStateChangeLog}}) {
        const QJsonValue v = parsedPart(text);
        if (!v.isUndefined())
            body.insert(key, v);
    }
    // The card numbers are plain strings, so they bypass parsedPart, which would take them for
    // JSON: "0012" must arrive with its zeros.
    if (!aClientId.isEmpty())
        body.insert(u"clientId"_s, aClientId);
    if (!aNewClientId.isEmpty())
        body.insert(u"newClientId"_s, aNewClientId);
    const QJsonValue r = call("POST", u"client/saveCardChange"_s, body, int(TTorvixKind::Any));
    // Only an object whose boolResult is the JSON value true counts as success. An undefined
    // reply, "{}" and the string "true" all give false, since toBool() does not convert other
    // types.
    return r.isObject() && r.toObject().value(u"boolResult"_s).toBool();
}

QJsonArray TTorvixPlatformClient::GetCardChage(const QString& aClientsQuery)
{
    return array(u"client/getCardChange"_s + aClientsQuery);
}

QJsonObject TTorvixPlatformClient::GetMemberAmply(const QString& aClientsQuery)
{
    return object("GET", u"client/getMemberAmply"_s + aClientsQuery);
}

QJsonArray TTorvixPlatformClient::GetVSupplementCount(const QString& aClientID)
{
    // Has no check for a blank number, unlike GetClientByID, so a request goes out for whatever is
    // passed.
    return array(THTTP::Path({u"client"_s, u"supplementCount"_s, u"clientId"_s, aClientID}));
}

QJsonArray TTorvixPlatformClient::GetVVisitCountByID(const QString& aClientID)
{
    return array(THTTP::Path({u"client"_s, u"visitCount"_s, u"clientId"_s, aClientID}));
}

QJsonArray TTorvixPlatformClient::GetSupplements(const QString& aClientsQuery)
{
    return array(u"supplement/getSupplements"_s + aClientsQuery);
}

QJsonArray TTorvixPlatformClient::GetSupplementByTime(const QString& aClientsQuery)
{
    return array(u"supplement/getSupplementByTime"_s + aClientsQuery);
}

bool TTorvixPlatformClient::ChangeSupplementType(const QString& aAutoId, const QString& aNewType)
{
    const QJsonObject r =
        object("GET", THTTP::Path({u"supplement"_s, u"changeSupplementType"_s, u"autoId"_s, aAutoId,
                                   u"newType"_s, aNewType}));
    // After a refusal r is empty, and the missing boolResult reads as false.
    return r.value(u"boolResult"_s).toBool();
}

QJsonArray TTorvixPlatformClient::GetCredits(const QString& aClientsQuery)
{
    return array(u"credit/getCredits"_s + aClientsQuery);
}

QJsonArray TTorvixPlatformClient::GetCreditsByClient(const QString& aClientsQuery)
{
    return array(u"credit/getCreditsByClient"_s + aClientsQuery);
}

QJsonArray TTorvixPlatformClient::GetConsumes(const QString& aClientsQuery)
{
    return array(u"consume/getConsumes"_s + aClientsQuery);
}

QJsonObject TTorvixPlatformClient::GetCreditById(const QString& aId)
{
    return object("GET", THTTP::Path({u"credit"_s, u"id"_s, aId}));
}

// A stored recharge is read in four separate requests: this one for its head and the next three
// for its rows. Each can fail by itself, so an empty array there means either no rows or an error
// that was already reported.
QJsonObject TTorvixPlatformClient::GetSupplementById(const QString& aId)
{
    return object("GET", THTTP::Path({u"supplement"_s, u"getSupplementById"_s, aId}));
}

QJsonArray TTorvixPlatformClient::GetSupplementByTimeById(const QString& aId)
{
    return array(THTTP::Path({u"supplement"_s, u"getSupplementByTimeById"_s, aId}));
}

QJsonArray TTorvixPlatformClient::GetSupplementWorkerById(const QString& aId)
{
    return array(THTTP::Path({u"supplement"_s, u"getSupplementWorkerById"_s, aId}));
}

QJsonArray TTorvixPlatformClient::GetSupplementPaymentById(const QString& aId)
{
    return array(THTTP::Path({u"supplement"_s, u"getSupplementPaymentById"_s, aId}));
}

bool TTorvixPlatformClient::ClearCredit(const QString& aId, const QString& aType,
                                        const QString& aClientId, Currency aMoney)
{
    const QJsonObject r =
        object("GET", THTTP::Path({u"credit"_s, u"clearCredit"_s, u"id"_s, aId, u"type"_s, aType,
                                   u"clientId"_s, aClientId, u"money"_s, aMoney.toString()}));
    // The reply has no boolResult to go by; the sign of a settled credit is its clearCreditDate.
    // If the field is null, or missing as after a refused call, the result is false. Any other
    // value counts as settled, and its content is not examined.
    const QJsonValue cleared = r.value(u"clearCreditDate"_s);
    return !cleared.isNull() && !cleared.isUndefined();
}

bool TTorvixPlatformClient::SaveCredit(const QString& aClient, const QString& aCredit,
                                       const QString& aMoneyLog)
{
    // Built as in SaveChangeCard: parsed parts go in as nested JSON, and a blank text leaves its
    // key out. Note that the keys differ between the save methods: the member is "clientDTO" here
    // but "client" in SaveArrearage.
    QJsonObject body;
    for (const auto& [key, text] :
         {std::pair{u"clientDTO"_s, aClient}, std::pair{u"creditDTO"_s, aCredit},
          std::pair{u"moneyLog"_s, aMoneyLog}}) {
        const QJsonValue v = parsedPart(text);
        if (!v.isUndefined())
            body.insert(key, v);
    }
    const QJsonValue r = call("POST", u"credit/save"_s, body, int(TTorvixKind::Any));
    if (r.isObject())
        return r.toObject().value(u"boolResult"_s).toBool();
    return false;
}

namespace TorvixPlatformClient {

// The gift was taken: the platform answers its boolean result, or an empty success.
bool giftTaken(const QJsonValue& aReply)
{
    // Undefined means that call() has already reported an error, so it has to be ruled out before
    // the final return, which takes any reply without a boolResult as success. For example
    // {"boolResult":false} gives false, while "{}" gives true.
    if (aReply.isUndefined())
        return false;
    if (aReply.isObject() && aReply.toObject().contains(u"boolResult"_s))
        return aReply.toObject().value(u"boolResult"_s).toBool();
    return true;
}

} // namespace TorvixPlatformClient

bool TTorvixPlatformClient::SendCouponGift(int aTrigger, const QString& aTenantId,
                                           const QString& aTenantCode, const QString& aUserId,
                                           const QString& aBusinessId)
{
    // A member without a platform user ("null" as the platform writes none) gets no gift.
    const QString user = aUserId.trimmed();
    // The user is tested and sent in trimmed form. The business id is trimmed only for the test
    // and goes out as the caller gave it.
    if (user.isEmpty() || user == u"null"_s || aBusinessId.trimmed().isEmpty())
        return false;
    const QJsonObject body{{u"trigger"_s, aTrigger},
                           {u"tenantId"_s, aTenantId},
                           {u"tenantCode"_s, aTenantCode},
                           {u"userId"_s, user},
                           {u"businessId"_s, aBusinessId}};
    return giftTaken(call("POST", u"coupon/gift"_s, body, int(TTorvixKind::Any)));
}

bool TTorvixPlatformClient::SendCouponGiftByShoppingCode(int aTrigger,
                                                         const QString& aShoppingCodeJson,
                                                         const QString& aBusinessId)
{
    // Blank or malformed text gives undefined, which isObject() turns down together with valid
    // JSON of another kind such as "[1]". The object "{}" needs its own test, because it would
    // pass as an object.
    const QJsonValue code = parsedPart(aShoppingCodeJson);
    if (!code.isObject() || code.toObject().isEmpty() || aBusinessId.trimmed().isEmpty())
        return false;
    // Same resource as SendCouponGift, but the parsed code stands in place of the tenant and user
    // fields, so the member is named by the code alone.
    const QJsonObject body{
        {u"trigger"_s, aTrigger}, {u"shoppingCode"_s, code}, {u"businessId"_s, aBusinessId}};
    return giftTaken(call("POST", u"coupon/gift"_s, body, int(TTorvixKind::Any)));
}

QJsonArray TTorvixPlatformClient::GetArrearage(const QString& aId)
{
    // The test and the path both use the trimmed id, so " 7 " asks for 7.
    if (aId.trimmed().isEmpty())
        return {};
    return array(THTTP::Path({u"arrearage"_s, u"getArrearage"_s, u"id"_s, aId.trimmed()}));
}

Currency TTorvixPlatformClient::GetAlreadyBackMoney(const QString& aId)
{
    const QJsonValue v =
        object("GET", THTTP::Path({u"arrearage"_s, u"getAlreadyBackMoney"_s, u"id"_s, aId}))
            .value(u"decimalResult"_s);
    // A JSON number is a double by nature: read it at the cent, as the data set rows are.
    if (v.isString())
        return Currency::parse(v.toString().trimmed()).value_or(Currency());
    // A text amount such as "12.50" was parsed above without passing through a double. A missing
    // field or a value of another type ends here as the default Currency.
    return v.isDouble() ? Currency::fromDouble(v.toDouble()) : Currency();
}

QJsonArray TTorvixPlatformClient::GetArrearages(const QString& aClientsQuery)
{
    return array(u"arrearage/getArrearages"_s + aClientsQuery);
}

bool TTorvixPlatformClient::SaveArrearage(const QString& aOldArrearage, const QString& aArrearage,
                                          const QString& aClient)
{
    // The three rows travel in one request. For a new debt the caller can pass an empty
    // aOldArrearage, and the body then has no "oldArrearage" key.
    QJsonObject body;
    for (const auto& [key, text] :
         {std::pair{u"client"_s, aClient}, std::pair{u"arrearage"_s, aArrearage},
          std::pair{u"oldArrearage"_s, aOldArrearage}}) {
        const QJsonValue v = parsedPart(text);
        if (!v.isUndefined())
            body.insert(key, v);
    }
    const QJsonValue r = call("POST", u"arrearage/saveArrearage"_s, body, int(TTorvixKind::Any));
    return r.isObject() && r.toObject().value(u"boolResult"_s).toBool();
}

QJsonObject TTorvixPlatformClient::DelArrearage(const QString& aId, const QString& aClientId,
                                                Currency aMoney)
{
    // The debt's id fills both id fields, so that one helper can build the same body for both
    // kinds of deletion.
    return DelBackArrearageCall(u"arrearage/delArrearage"_s, aId, aId, aClientId, aMoney);
}

QJsonObject TTorvixPlatformClient::DelBackArrearage(const QString& aArrearageId, const QString& aId,
                                                    const QString& aClientId, Currency aMoney)
{
    // Here the two ids differ in role: the first names the debt, the second the entry to delete.
    // Both are strings, so swapping them would still compile.
    return DelBackArrearageCall(u"arrearage/delBackArrearage"_s, aArrearageId, aId, aClientId,
                                aMoney);
}

QJsonObject TTorvixPlatformClient::DelBackArrearageCall(const QString& aResource,
                                                        const QString& aArrearageId,
                                                        const QString& aId,
                                                        const QString& aClientId, Currency aMoney)
{
    // The amount goes as a JSON number, as the data set rows write theirs.
    const QJsonObject dto{{u"arrearageId"_s, aArrearageId},
                          {u"id"_s, aId},
                          {u"clientId"_s, aClientId},
                          {u"money"_s, aMoney.toDouble()}};
    // Returns the whole reply and not a bool, so callers can read its fields; an empty object
    // means that the error was already reported.
    return object("POST", aResource, dto);
}
