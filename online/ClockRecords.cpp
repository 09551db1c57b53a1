/*
 * Converts between the queue service's JSON and the records of ClockService.h. Outgoing requests
 * are built as one flat object each. Incoming records go through fromJson, where the small field
 * readers return false for a value of the wrong kind and the record reader turns that into
 * nullopt, so a caller gets a whole record or none. ReadClockResult instead fills its output step
 * by step and reports failure by its return value and a reason text.
 */
#include "ClockService.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <climits>

using namespace Qt::StringLiterals;

// A null field returns true but leaves out untouched, so callers pass a string that is still
// empty, as TQueryWorkerStateRecord::fromJson does with its fresh record.
bool ClockJsonText(const QJsonObject& o, const QString& key, QString& out)
{
    const QJsonValue v = o.value(key);
    // Undefined means the key is absent, which is refused, unlike a null that was sent.
    if (v.isUndefined())
        return false;
    if (v.isString())
        out = v.toString();
    else if (v.isDouble())
        out = QString::number(v.toInteger());
    else if (!v.isNull())
        return false;
    return true;
}

namespace {

QJsonValue soaMoney(Currency aValue)
{
    // Sent as text, so the amount does not pass through a binary floating-point number on its way.
    return aValue.toString(4);
}

bool soaText(const QJsonObject& o, const QString& key, QString& out)
{
    return ClockJsonText(o, key, out);
}

bool soaBool(const QJsonObject& o, const QString& key, bool& out)
{
    const QJsonValue v = o.value(key);
    // Strict on purpose of the record check: an absent key, null, 0, 1 or the text "true" all
    // fail.
    if (!v.isBool())
        return false;
    out = v.toBool();
    return true;
}

bool soaMoneyOf(const QJsonObject& o, const QString& key, Currency& out)
{
    const QJsonValue v = o.value(key);
    QString text;
    // Text and number both end in Currency::parse; a number is first printed with four decimals,
    // so 1.5 is parsed from "1.5000". out changes only on success.
    if (v.isString())
        text = v.toString();
    else if (v.isDouble())
        text = QString::number(v.toDouble(), 'f', 4);
    else
        return false;
    const std::optional<Currency> c = Currency::parse(text);
    if (!c)
        return false;
    out = *c;
    return true;
}

} // namespace

// The key texts here and in the other requests are the names on the wire, so renaming a C++ member
// must not alter them. Their order does not matter, because QJsonObject sorts its keys.
QJsonObject TAddPlanClockDTO::toJson() const
{
    return {{u"receiveId"_s, receiveId},       {u"dispatchWorkerMsg"_s, dispatchWorkerMsg},
            {u"roomId"_s, roomId},             {u"crmId"_s, crmId},
            {u"kivUserId"_s, kivUserId},       {u"shopCode"_s, shopCode},
            {u"platformType"_s, platformType}, {u"userId"_s, userId},
            {u"paymentType"_s, paymentType},   {u"payMoney"_s, soaMoney(payMoney)},
            {u"tradeNo"_s, tradeNo},           {u"paidTradeNo"_s, paidTradeNo},
            {u"isKivWorker"_s, isKivWorker},   {u"kivWorkerId"_s, kivWorkerId},
            {u"sign"_s, sign}};
}

QJsonObject TCheckPlanClockDTO::toJson() const
{
    return {{u"receiveId"_s, receiveId}, {u"dispatchWorkerMsg"_s, dispatchWorkerMsg},
            {u"roomId"_s, roomId},       {u"crmId"_s, crmId},
            {u"kivUserId"_s, kivUserId}, {u"shopCode"_s, shopCode},
            {u"sign"_s, sign}};
}

QJsonObject TChangePlanClockDTO::toJson() const
{
    return {{u"consumeId"_s, consumeId},     {u"consumeWorkerId"_s, consumeWorkerId},
            {u"replaceSex"_s, replaceSex},   {u"platformType"_s, platformType},
            {u"userId"_s, userId},           {u"kivWorkerId"_s, kivWorkerId},
            {u"crmId"_s, crmId},             {u"kivUserId"_s, kivUserId},
            {u"shopCode"_s, shopCode},       {u"sign"_s, sign}};
}

// Names both the old and the new worker, where TChangePlanClockDTO sends replaceSex instead.
QJsonObject TChangeNamedClockDTO::toJson() const
{
    return {{u"consumeId"_s, consumeId},       {u"consumeWorkerId"_s, consumeWorkerId},
            {u"oldWorkerId"_s, oldWorkerId},   {u"newWorkerId"_s, newWorkerId},
            {u"platformType"_s, platformType}, {u"userId"_s, userId},
            {u"kivWorkerId"_s, kivWorkerId},   {u"crmId"_s, crmId},
            {u"kivUserId"_s, kivUserId},       {u"shopCode"_s, shopCode},
            {u"sign"_s, sign}};
}

// waitMinutes is a Currency and travels as decimal text like an amount of money, while the flags
// go out as JSON true or false.
QJsonObject TAppointClockDTO::toJson() const
{
    return {{u"receiveId"_s, receiveId},
            {u"goodsId"_s, goodsId},
            {u"appointWorkerId"_s, appointWorkerId},
            {u"isNamedClock"_s, isNamedClock},
            {u"isWaited"_s, isWaited},
            {u"isDetined"_s, isDetined},
            {u"waitMinutes"_s, soaMoney(waitMinutes)},
            {u"isChangeWorker"_s, isChangeWorker},
            {u"changeWorkerHeadShipId"_s, changeWorkerHeadShipId},
            {u"waitRoomId"_s, waitRoomId},
            {u"platformType"_s, platformType},
            {u"userId"_s, userId},
            {u"kivWorkerId"_s, kivWorkerId},
            {u"crmId"_s, crmId},
            {u"kivUserId"_s, kivUserId},
            {u"shopCode"_s, shopCode},
            {u"sign"_s, sign}};
}

QJsonObject TQueryWorkerStateDTO::toJson() const
{
    return {{u"workerId"_s, workerId},   {u"goodsId"_s, goodsId},   {u"crmId"_s, crmId},
            {u"kivUserId"_s, kivUserId}, {u"shopCode"_s, shopCode}, {u"sign"_s, sign}};
}

QJsonObject TChangeGoodsDTO::toJson() const
{
    return {{u"receiveId"_s, receiveId},     {u"consumeId"_s, consumeId},
            {u"consumeWorkerId"_s, consumeWorkerId},
            {u"goodsId"_s, goodsId},         {u"workerId"_s, workerId},
            {u"platformType"_s, platformType},
            {u"userId"_s, userId},           {u"kivWorkerId"_s, kivWorkerId},
            {u"crmId"_s, crmId},             {u"kivUserId"_s, kivUserId},
            {u"shopCode"_s, shopCode},       {u"sign"_s, sign}};
}

QJsonObject nextWalkthroughJson(const TNextWalkthrough& a)
{
    return {{u"workerSysId"_s, a.workerSysId}, {u"platformType"_s, a.platformType},
            {u"userId"_s, a.userId},           {u"crmId"_s, a.crmId},
            {u"shopCode"_s, a.shopCode}};
}

// Fills a local record and returns it only at the end, so a failed check cannot leak a half-read
// one.
std::optional<TCheckPlanClockRecord> TCheckPlanClockRecord::fromJson(const QByteArray& aText)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(aText, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    TCheckPlanClockRecord r;
    const QJsonValue code = o.value(u"result_code"_s);
    const QJsonValue errorCode = o.value(u"error_code"_s);
    // isDouble is true for any JSON number; an absent code or one sent as text makes the reply
    // invalid.
    if (!code.isDouble() || !errorCode.isDouble())
        return std::nullopt;
    const qint64 c = code.toInteger();
    const qint64 e = errorCode.toInteger();
    // Checked on the 64-bit values before narrowing: an error_code of 40000 does not fit 16 bits
    // and would turn into -25536.
    if (c < INT32_MIN || c > INT32_MAX || e < INT16_MIN || e > INT16_MAX)
        return std::nullopt;
    r.result_code = int(c);
    r.error_code = std::int16_t(e);
    // The key must be present, but its value may be null and then reads as empty.
    if (!soaText(o, u"error_code_des"_s, r.error_code_des))
        return std::nullopt;
    const QJsonValue data = o.value(u"data"_s);
    // data may be absent or null, and r.data then keeps its defaults. Once it is an object, all
    // six fields must be there with their kind; a value of another type refuses the reply.
    if (data.isObject()) {
        const QJsonObject d = data.toObject();
        if (!soaBool(d, u"isWaited"_s, r.data.isWaited) ||
            !soaBool(d, u"isChangeWorker"_s, r.data.isChangeWorker) ||
            !soaText(d, u"changeWorkerHeadShipId"_s, r.data.changeWorkerHeadShipId) ||
            !soaBool(d, u"isDetined"_s, r.data.isDetined) ||
            !soaMoneyOf(d, u"waitMinutes"_s, r.data.waitMinutes) ||
            !soaText(d, u"waitRoomId"_s, r.data.waitRoomId))
            return std::nullopt;
    } else if (!data.isNull() && !data.isUndefined()) {
        return std::nullopt;
    }
    return r;
}

std::optional<TQueryWorkerStateRecord> TQueryWorkerStateRecord::fromJson(const QJsonObject& o)
{
    TQueryWorkerStateRecord r;
    // Pairs each key with the address of its member in r, so the fields all pass the same check
    // and a new one needs just a row here. The first field that fails ends the reading.
    const std::pair<const char16_t*, QString*> fields[] = {
        {u"workerId", &r.workerId},         {u"workerQueueState", &r.workerQueueState},
        {u"scheduleTime", &r.scheduleTime}, {u"destineInfo", &r.destineInfo},
        {u"leaveReason", &r.leaveReason},   {u"leaveStartTime", &r.leaveStartTime},
        {u"leaveEndTime", &r.leaveEndTime}, {u"remainMinute", &r.remainMinute},
        {u"curRoomId", &r.curRoomId},       {u"goodsName", &r.goodsName},
        {u"nextRoomId", &r.nextRoomId},     {u"nextGoods", &r.nextGoods},
        {u"nextCount", &r.nextCount}};
    for (const auto& [key, out] : fields)
        if (!soaText(o, QString::fromUtf16(key), *out))
            return std::nullopt;
    return r;
}


// True means the text was readable, not that the service agreed: any state number in range is
// accepted, and the caller judges State. oReason is written only on failure.
bool ReadClockResult(const QString& aText, TClockResult& oResult, QString& oReason)
{
    // Clears what an earlier call left, so old vacancies are not mixed with new ones.
    oResult = TClockResult{};
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(aText.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        // An empty answer gets its own wording; otherwise the first 200 characters are quoted,
        // which keeps a long error page out of the message.
        oReason = QString(u':') + (aText.isEmpty() ? u"服务没有应答"_s : aText.left(200));
        return false;
    }
    const QJsonObject o = doc.object();
    const QJsonValue state = o.value(u"ResultState"_s);
    const QJsonValue msg = o.value(u"ResultMsg"_s);
    // ResultMsg may be absent or null and then gives an empty message, but ResultState has to be a
    // number.
    if (!state.isDouble() || !(msg.isString() || msg.isNull() || msg.isUndefined())) {
        oReason = u":应答缺少ResultState"_s;
        return false;
    }
    const double s = state.toDouble();
    // Converting a double outside the range of int is undefined, and this bound stays well within
    // it. A fraction is cut off by the conversion: 300.7 counts as 300.
    if (s < -1e9 || s > 1e9) {
        oReason = u":应答缺少ResultState"_s;
        return false;
    }
    oResult.State = int(s);
    oResult.RawMessage = msg.toString();
    oResult.Message = oResult.RawMessage;
    // "a|b" becomes two lines here, while RawMessage keeps the bar.
    oResult.Message.replace(u'|', u"\r\n"_s);
    if (oResult.State != 300)
        return true;
    const QJsonValue info = o.value(u"WaitWorkerInfo"_s);
    // An absent or null list is accepted and leaves Vacancies empty. On a refusal here State and
    // the messages are already filled, so the return value has to be checked first.
    if (!info.isArray() && !info.isNull() && !info.isUndefined()) {
        oReason = u":应答的WaitWorkerInfo无效"_s;
        return false;
    }
    // Both spellings of the keys are the service's.
    auto either = [](const QJsonObject& e, const char16_t* upper, const char16_t* lower) {
        QJsonValue v = e.value(QString::fromUtf16(upper));
        // The second spelling is read only when the first is absent; a null under the first still
        // counts as present.
        if (v.isUndefined())
            v = e.value(QString::fromUtf16(lower));
        // A number becomes its digits; null or any other kind that is not text becomes an empty
        // string.
        return v.isDouble() ? QString::number(v.toInteger()) : v.toString();
    };
    // An element that is not an object converts to an empty one and adds nothing.
    for (const QJsonValue& v : info.toArray()) {
        const QJsonObject e = v.toObject();
        const QString name = either(e, u"HeadShipName", u"headShipName");
        const QString male = either(e, u"MaleVacancy", u"maleVacancy");
        const QString female = either(e, u"FeMaleVacancy", u"feMaleVacancy");
        // Name "A" with 2 male and 0 female vacancies adds "A-2" and "A-0": a zero is listed, and
        // only an empty count is left out.
        if (!male.isEmpty())
            oResult.Vacancies << name + u'-' + male;
        if (!female.isEmpty())
            oResult.Vacancies << name + u'-' + female;
    }
    return true;
}
