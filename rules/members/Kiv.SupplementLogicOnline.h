#pragma once

#include "Kiv.SupplementLogic.h"

#include "Currency.h"
#include "DateTime.h"

#include <QJsonArray>
#include <QList>
#include <QString>

#include <memory>
#include <utility>

class TClientDataSet;

// The body of "supplement/offline-system/add", its fields in the order they are sent.
struct TAddSupplementDTO
{
    TDateTime dateTime;
    Currency money;
    QString supplementType;
    Currency canCostMoney;
    Currency arrearsMoney;
    Currency creditMoney;
    QString shopId;
    QString clientId;
    QString remark;
    QString cardTypeId;
    QString paymentType;
    QString employeeInfo;
    QString supplementWorkersDetail = QStringLiteral("[]");
    QString supplementPaymentsDetail = QStringLiteral("[]");
    QString supplementByTimesDetail = QStringLiteral("[]");
    QString sign;
};

// The body of "supplement/offline-system/modify".
struct TEditSupplementDTO
{
    QString id;
    TDateTime dateTime;
    QString workerDeduct;
    Currency deduct;
    QString shopId;
    QString supplementType;
    QString supplementWorkersDetail = QStringLiteral("[]");
    QString supplementPaymentsDetail = QStringLiteral("[]");
    QString sign;
};

// The body of "supplement/offline-system/cancel", filled by the recharge list.
struct TCancelSupplementDTO
{
    QString id;
    TDateTime dateTime;
    QString userId;
    QString shopId;
};

struct TSupplementWorkerDTO
{
    QString id, deductFactor, deduct, moneyFactor, supplementId, workerId;
};
struct TSupplementByTimeDTO
{
    QString id, price, amount, remark, transmitGroup, supplementId, goodsId, autoId,
        supplementAutoId;
};
struct TSupplementPaymentDTO
{
    QString id, payType, supplementAutoId, money, supplementId;
};

// What the online recharge asks of the platform; the online layer installs the real one
// (TTorvixSupplementPlatform), tests their own.
class ISupplementPlatform
{
public:
    virtual ~ISupplementPlatform() = default;
    struct Reply
    {
        int status = 0;
        QString text; // trimmed
    };
    // A POST of the body to the path, with the platform's token; aJson: a plain JSON body,
    // else the sealed text.
    virtual Reply Post(const QString& aPath, const QByteArray& aBody, bool aJson) = 0;
    // The member as the platform holds him (rows of the member's JSON keys).
    virtual QJsonArray GetClientByID(const QString& aClientID) = 0;
    // The login again after a 401; its own errors are its own.
    virtual void Relogin() = 0;
    // Posts a reversal (a plain JSON body) and answers the platform's "stringResult"; a refusal
    // raises the platform's error text.
    virtual QString Cancel(const QByteArray& aBody) = 0;
};

// The keys of the online recharge: the signing key and the body's seal. Settings of the
// station ("[Online] SupplementSignKey", "[Online] SupplementSealKey" of System.ini) with the
// program's defaults; never logged.
struct TSupplementKeys
{
    QString signKey;
    QString sealKey;
    static TSupplementKeys FromSettings();
};

// The recharge through the online platform: the rules and the rows of TSupplementLogic, then
// one signed and sealed request. The platform keeps the member; no change set, no balance log.
class TSupplementLogicOnline
{
public:
    TSupplementLogicOnline() = delete;

    static void SetPlatform(std::shared_ptr<ISupplementPlatform> aPlatform);
    static void SetKeys(const TSupplementKeys& aKeys);

    static TResultValue CheckClientIsUsed(TClientDataSet* aClient, TClientDataSet* aShop)
    {
        return TSupplementLogic::CheckClientIsUsed(aClient, aShop);
    }
    static bool CheckLeastMoney(TClientDataSet* aCardType, TClientDataSet* aSupplement,
                                bool aIsAddedCosts)
    {
        return TSupplementLogic::CheckLeastMoney(aCardType, aSupplement, aIsAddedCosts);
    }
    static void ProcessClient(TClientDataSet* aClient, TClientDataSet* aSupplement,
                              Currency aIntegralSupplementMoney)
    {
        TSupplementLogic::ProcessClient(aClient, aSupplement, aIntegralSupplementMoney);
    }
    static bool GetIsCanVip(const QString& aShopID, TClientDataSet* aShop);

    static TResultValue BuildAddDTO(const TSupplementData& aData, const TUIValue& aUI,
                                    const TSupplementFlags& aFlags, TFullValue& aFull,
                                    std::unique_ptr<TAddSupplementDTO>& oDTO,
                                    TResultValue aResult = {});
    static TResultValue SaveAdd(std::unique_ptr<TAddSupplementDTO> aDTO);
    static TResultValue BuildEditDTO(TClientDataSet* aWorker, TClientDataSet* aSupplement,
                                     TClientDataSet* aCardType, TClientDataSet* aPayment,
                                     const TUIValue& aUI,
                                     std::unique_ptr<TEditSupplementDTO>& oDTO);
    // The sellers' journal row of the last BuildEditDTO goes to the server after the
    // platform accepted the edit.
    static TResultValue SaveDataByEdit(std::unique_ptr<TEditSupplementDTO> aDTO);
    static QString CancelSupplement(std::unique_ptr<TCancelSupplementDTO> aDTO);
    // The member as the platform holds him (rows of the member's JSON keys).
    static QJsonArray MemberByID(const QString& aClientID);
    static void GenAddSupplementDTO(TAddSupplementDTO& aAdd, const TSupplementWorkerDTO& aWorker,
                                    const TSupplementByTimeDTO& aByTime,
                                    const TSupplementPaymentDTO& aPayment);
    // The refund of card cash has no online form.
    static void SaveDataByDiscount() {}
    static void BuildDiscount() {}

    // The request texts, for the post and for tests: the signature text (before MD5) and
    // the sign, and the JSON body (sign included, empty texts kept).
    static QString SignText(const TAddSupplementDTO& aDTO, const QString& aKey);
    static QString SignText(const TEditSupplementDTO& aDTO, const QString& aKey);
    static QString Sign(const QString& aSignText);
    static QString BodyJson(const TAddSupplementDTO& aDTO);
    static QString BodyJson(const TEditSupplementDTO& aDTO);
    // A date-time as sent: ISO 8601 local time with milliseconds and the station's offset,
    // "Z" when it is 0.
    static QString DateText(TDateTime aAt);
};
