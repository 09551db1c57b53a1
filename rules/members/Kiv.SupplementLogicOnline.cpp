#include "Kiv.SupplementLogicOnline.h"
#include "Kiv.Logger.h"

#include "AppInfo.h"
#include "IniFile.h"
#include "KivDataSetJson.h"
#include "KivSystem.h"
#include "dataset/ClientDataSet.h"
#include "journal/KivLog.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QTimeZone>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace KivSupplementLogicOnline {

// One field of a request: its key, its value as plain text, and whether it is a text.
struct Field
{
    QString key;
    QString value;
    bool text = true;
};

std::shared_ptr<ISupplementPlatform>& onPlatform()
{
    static std::shared_ptr<ISupplementPlatform> p;
    return p;
}

QMutex gKeysMutex;
std::optional<TSupplementKeys>& onKeys()
{
    static std::optional<TSupplementKeys> k;
    return k;
}

TSupplementKeys currentKeys()
{
    QMutexLocker lock(&gKeysMutex);
    if (!onKeys())
        onKeys() = TSupplementKeys::FromSettings();
    return *onKeys();
}

ISupplementPlatform& needPlatform()
{
    if (!onPlatform())
        throw Exception(u"在线会员服务未安装"_s);
    return *onPlatform();
}

// The sellers' journal text of the last edit built, sent once the platform accepted it.
QString& pendingJournal()
{
    static QString text;
    return text;
}
QString& pendingJournalKey()
{
    static QString key;
    return key;
}

QString onNumber(Currency c)
{
    return c.toString();
}

QList<Field> fieldsOf(const TAddSupplementDTO& d)
{
    return {{u"dateTime"_s, TSupplementLogicOnline::DateText(d.dateTime)},
            {u"money"_s, onNumber(d.money), false},
            {u"supplementType"_s, d.supplementType},
            {u"canCostMoney"_s, onNumber(d.canCostMoney), false},
            {u"arrearsMoney"_s, onNumber(d.arrearsMoney), false},
            {u"creditMoney"_s, onNumber(d.creditMoney), false},
            {u"shopId"_s, d.shopId},
            {u"clientId"_s, d.clientId},
            {u"remark"_s, d.remark},
            {u"cardTypeId"_s, d.cardTypeId},
            {u"paymentType"_s, d.paymentType},
            {u"employeeInfo"_s, d.employeeInfo},
            {u"supplementWorkersDetail"_s, d.supplementWorkersDetail},
            {u"supplementPaymentsDetail"_s, d.supplementPaymentsDetail},
            {u"supplementByTimesDetail"_s, d.supplementByTimesDetail},
            {u"sign"_s, d.sign}};
}

QList<Field> fieldsOf(const TEditSupplementDTO& d)
{
    return {{u"id"_s, d.id},
            {u"dateTime"_s, TSupplementLogicOnline::DateText(d.dateTime)},
            {u"workerDeduct"_s, d.workerDeduct},
            {u"deduct"_s, onNumber(d.deduct), false},
            {u"shopId"_s, d.shopId},
            {u"supplementType"_s, d.supplementType},
            {u"supplementWorkersDetail"_s, d.supplementWorkersDetail},
            {u"supplementPaymentsDetail"_s, d.supplementPaymentsDetail},
            {u"sign"_s, d.sign}};
}

// Keys sorted without case, empty texts and the sign left out; the date-time of "Z" cut by
// aCut characters.
QString signText(QList<Field> aFields, int aCut, const QString& aKey)
{
    aFields.removeIf(
        [](const Field& f) { return f.key == u"sign"_s || (f.text && f.value.isEmpty()); });
    std::stable_sort(aFields.begin(), aFields.end(), [](const Field& a, const Field& b) {
        return a.key.compare(b.key, Qt::CaseInsensitive) < 0;
    });
    QStringList parts;
    for (Field f : std::as_const(aFields)) {
        if (f.key == u"dateTime"_s && f.value.contains(u'Z'))
            f.value.chop(aCut);
        parts << f.key + u'=' + f.value;
    }
    QString text = parts.join(u'&');
    if (!text.isEmpty())
        text += u"&key="_s + aKey;
    return text;
}

QString bodyJson(const QList<Field>& aFields)
{
    QString out = u"{"_s;
    bool first = true;
    for (const Field& f : aFields) {
        if (!first)
            out += u',';
        first = false;
        out += QString::fromUtf8(QJsonDocument(QJsonArray{f.key}).toJson(QJsonDocument::Compact))
                   .mid(1)
                   .chopped(1);
        out += u':';
        if (f.text)
            out +=
                QString::fromUtf8(QJsonDocument(QJsonArray{f.value}).toJson(QJsonDocument::Compact))
                    .mid(1)
                    .chopped(1);
        else
            out += f.value;
    }
    return out + u'}';
}

QString rowsJson(TClientDataSet* ds)
{
    if (!ds || !ds->Active() || ds->ChangeCount() == 0)
        return u"[]"_s;
    return QString::fromUtf8(QJsonDocument(DataSetToJsonArray(*ds)).toJson(QJsonDocument::Compact));
}

QString onText(const TClientDataSet& ds, QStringView aField)
{
    const TField* f = ds.FindField(aField);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}
Currency onMoney(const TClientDataSet& ds, QStringView aField)
{
    const TField* f = ds.FindField(aField);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// Signs the request, seals its body and posts it; a 401 logs in again for the next attempt
// (its own errors swallowed) and the request is not sent again.
template <class DTO> ISupplementPlatform::Reply postSigned(const QString& aPath, DTO& aDTO)
{
    const TSupplementKeys k = currentKeys();
    aDTO.sign = TSupplementLogicOnline::Sign(TSupplementLogicOnline::SignText(aDTO, k.signKey));
    const QString body = TKivSystem::PowerEncry(TSupplementLogicOnline::BodyJson(aDTO), k.sealKey);
    ISupplementPlatform& p = needPlatform();
    const ISupplementPlatform::Reply reply = p.Post(aPath, body.toUtf8(), false);
    if (reply.status == 401) {
        try {
            p.Relogin();
        } catch (const std::exception& e) {
            // The 401 reply goes back to the caller as it came; the next attempt logs in again.
            TKivLogger::LogException(e, u"SupplementLogicOnline.Relogin"_s);
        }
    }
    return reply;
}

} // namespace KivSupplementLogicOnline

using namespace KivSupplementLogicOnline;

TSupplementKeys TSupplementKeys::FromSettings()
{
    TIniFile ini(TAppInfo().SystemFile());
    return {ini.ReadString(u"Online"_s, u"SupplementSignKey"_s, u"618"_s),
            ini.ReadString(u"Online"_s, u"SupplementSealKey"_s, u"lanky"_s)};
}

void TSupplementLogicOnline::SetPlatform(std::shared_ptr<ISupplementPlatform> aPlatform)
{
    onPlatform() = std::move(aPlatform);
}

void TSupplementLogicOnline::SetKeys(const TSupplementKeys& aKeys)
{
    QMutexLocker lock(&gKeysMutex);
    onKeys() = aKeys;
}

bool TSupplementLogicOnline::GetIsCanVip(const QString& aShopID, TClientDataSet* aShop)
{
    if (!aShop || !aShop->Active())
        return false;
    TClientDataSet walk;
    walk.CloneCursor(aShop, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        if (onText(walk, u"F_ID") == aShopID)
            return !onMoney(walk, u"F_CANVIP").isZero();
    return false;
}

QString TSupplementLogicOnline::DateText(TDateTime aAt)
{
    QDateTime at = aAt.toDateTime();
    at.setTimeZone(QTimeZone::systemTimeZone());
    return at.toOffsetFromUtc(at.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

QString TSupplementLogicOnline::SignText(const TAddSupplementDTO& aDTO, const QString& aKey)
{
    return signText(fieldsOf(aDTO), 1, aKey);
}

QString TSupplementLogicOnline::SignText(const TEditSupplementDTO& aDTO, const QString& aKey)
{
    return signText(fieldsOf(aDTO), 5, aKey);
}

QString TSupplementLogicOnline::Sign(const QString& aSignText)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(aSignText.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

QString TSupplementLogicOnline::BodyJson(const TAddSupplementDTO& aDTO)
{
    return bodyJson(fieldsOf(aDTO));
}

QString TSupplementLogicOnline::BodyJson(const TEditSupplementDTO& aDTO)
{
    return bodyJson(fieldsOf(aDTO));
}

TResultValue TSupplementLogicOnline::BuildAddDTO(const TSupplementData& d, const TUIValue& ui,
                                                 const TSupplementFlags& fl, TFullValue& full,
                                                 std::unique_ptr<TAddSupplementDTO>& oDTO,
                                                 TResultValue r)
{
    oDTO.reset();
    if (!d.Supplement || !d.Client || !d.Supplement->Active() || !d.Client->Active())
        return {u"cdsSupplement未打开"_s, etBuildSupplement};
    // The member as the platform holds him, before the rows are worked.
    const QString clientID = onText(*d.Supplement, u"F_CLIENTID");
    if (!clientID.isEmpty()) {
        const QJsonArray member = needPlatform().GetClientByID(clientID);
        d.Client->EmptyDataSet();
        LoadDataSetFromJsonArray(
            *d.Client, QString::fromUtf8(QJsonDocument(member).toJson(QJsonDocument::Compact)));
        d.Client->MergeChangeLog();
    }
    const TResultValue prepared = TSupplementLogic::PrepareAdd(d, ui, fl, full, r, false);
    if (prepared.ErrorType != r.ErrorType || prepared.ErrorMsg != r.ErrorMsg)
        return prepared;
    TClientDataSet& s = *d.Supplement;
    auto dto = std::make_unique<TAddSupplementDTO>();
    if (const TField* f = s.FindField(u"F_DATETIME"); f && !f->IsNull())
        dto->dateTime = f->AsDateTime();
    dto->money = onMoney(s, u"F_MONEY");
    dto->supplementType = onText(s, u"F_SUPPLEMENTTYPE");
    dto->canCostMoney = onMoney(s, u"F_CANCOSTMONEY");
    dto->arrearsMoney = Currency::parse(ui.ArrearageMoney.trimmed()).value_or(Currency());
    dto->creditMoney = onMoney(s, u"F_CREDITMONEY");
    dto->shopId = onText(s, u"F_SHOPID");
    dto->clientId = onText(s, u"F_CLIENTID");
    dto->remark = onText(s, u"F_REMARK");
    dto->cardTypeId = onText(s, u"F_CARDTYPEID");
    dto->paymentType = onText(s, u"F_TYPE");
    dto->supplementWorkersDetail = rowsJson(d.Worker);
    dto->supplementPaymentsDetail = rowsJson(d.Payment);
    dto->supplementByTimesDetail = rowsJson(d.SupplementByTime);
    oDTO = std::move(dto);
    return r;
}

TResultValue TSupplementLogicOnline::SaveAdd(std::unique_ptr<TAddSupplementDTO> aDTO)
{
    if (!aDTO)
        return {u"保存失败:没有充值请求"_s, SaveWrong};
    const ISupplementPlatform::Reply reply = postSigned(u"supplement/offline-system/add"_s, *aDTO);
    if (reply.status == 200)
        return {QString(), etSuccessAndClose};
    return {reply.text, SaveWrong};
}

TResultValue TSupplementLogicOnline::BuildEditDTO(TClientDataSet* aWorker,
                                                  TClientDataSet* aSupplement,
                                                  TClientDataSet* aCardType,
                                                  TClientDataSet* aPayment, const TUIValue& aUI,
                                                  std::unique_ptr<TEditSupplementDTO>& oDTO)
{
    oDTO.reset();
    QString journal;
    const TResultValue r =
        TSupplementLogic::PrepareEdit(aWorker, aSupplement, aCardType, aPayment, aUI, journal);
    if (r.ErrorType != etBuildSupplementSuccess)
        return r;
    pendingJournal() = journal;
    pendingJournalKey() = aUI.SupplementAutoID;
    TClientDataSet& s = *aSupplement;
    auto dto = std::make_unique<TEditSupplementDTO>();
    dto->id = onText(s, u"F_ID");
    if (const TField* f = s.FindField(u"F_DATETIME"); f && !f->IsNull())
        dto->dateTime = f->AsDateTime();
    dto->workerDeduct = onText(s, u"F_WORKERDEDUCT");
    dto->deduct = onMoney(s, u"F_DEDUCT");
    dto->shopId = onText(s, u"F_SHOPID");
    dto->supplementType = onText(s, u"F_SUPPLEMENTTYPE");
    dto->supplementWorkersDetail = rowsJson(aWorker);
    dto->supplementPaymentsDetail = rowsJson(aPayment);
    oDTO = std::move(dto);
    return {u"BuildEditSupplementDTO Success"_s, etBuildSupplementSuccess};
}

TResultValue TSupplementLogicOnline::SaveDataByEdit(std::unique_ptr<TEditSupplementDTO> aDTO)
{
    if (!aDTO)
        return {u"保存失败:没有修改请求"_s, etSaveEditWrong};
    const ISupplementPlatform::Reply reply =
        postSigned(u"supplement/offline-system/modify"_s, *aDTO);
    if (reply.status != 200)
        return {reply.text, etSaveEditWrong};
    // Only an accepted edit leaves its journal row.
    if (!pendingJournal().isEmpty()) {
        TKivLog::Start();
        TKivLog::CreateDataUploadLog(u"T_SupplementWorker"_s, pendingJournalKey(),
                                     u"充值员工修改"_s, pendingJournal());
        TKivLog::Commit();
        pendingJournal().clear();
    }
    return {QString(), etSaveEditSuccess};
}

QString TSupplementLogicOnline::CancelSupplement(std::unique_ptr<TCancelSupplementDTO> aDTO)
{
    if (!aDTO)
        return {};
    const QDateTime at = aDTO->dateTime.toDateTime();
    const QJsonObject body{{u"id"_s, aDTO->id},
                           {u"dateTime"_s, at.toUTC().toString(Qt::ISODateWithMs)},
                           {u"userId"_s, aDTO->userId},
                           {u"shopId"_s, aDTO->shopId}};
    return needPlatform().Cancel(QJsonDocument(body).toJson(QJsonDocument::Compact));
}

QJsonArray TSupplementLogicOnline::MemberByID(const QString& aClientID)
{
    return needPlatform().GetClientByID(aClientID);
}

void TSupplementLogicOnline::GenAddSupplementDTO(TAddSupplementDTO& aAdd,
                                                 const TSupplementWorkerDTO& w,
                                                 const TSupplementByTimeDTO& t,
                                                 const TSupplementPaymentDTO& p)
{
    const auto one = [](const QJsonObject& o) {
        return QString::fromUtf8(QJsonDocument(QJsonArray{o}).toJson(QJsonDocument::Compact));
    };
    aAdd.supplementWorkersDetail = one({{u"id"_s, w.id},
                                        {u"deductFactor"_s, w.deductFactor},
                                        {u"deduct"_s, w.deduct},
                                        {u"moneyFactor"_s, w.moneyFactor},
                                        {u"supplementId"_s, w.supplementId},
                                        {u"workerId"_s, w.workerId}});
    aAdd.supplementByTimesDetail = one({{u"id"_s, t.id},
                                        {u"price"_s, t.price},
                                        {u"amount"_s, t.amount},
                                        {u"remark"_s, t.remark},
                                        {u"transmitGroup"_s, t.transmitGroup},
                                        {u"supplementId"_s, t.supplementId},
                                        {u"goodsId"_s, t.goodsId},
                                        {u"autoId"_s, t.autoId},
                                        {u"supplementAutoId"_s, t.supplementAutoId}});
    aAdd.supplementPaymentsDetail = one({{u"id"_s, p.id},
                                         {u"payType"_s, p.payType},
                                         {u"supplementAutoId"_s, p.supplementAutoId},
                                         {u"money"_s, p.money},
                                         {u"supplementId"_s, p.supplementId}});
}
