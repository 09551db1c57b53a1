#pragma once

#include "Currency.h"
#include "WorkerQueueStatisticsRule.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The HTTP worker-queue service's interface IClockService and the records that travel: each
// request is one JSON object whose keys are the field names (text as UTF-8 strings, Currency
// as a decimal text with four places, Booleans as true/false).

struct TServiceCustomAnswer
{
    QString Header;
    QByteArray Content;
    std::uint32_t Status = 0;
};

struct TAddPlanClockDTO
{
    QString receiveId, dispatchWorkerMsg, roomId, crmId, kivUserId, shopCode, platformType,
        userId, paymentType;
    Currency payMoney;
    QString tradeNo, paidTradeNo;
    bool isKivWorker = false;
    QString kivWorkerId, sign;
    QJsonObject toJson() const;
};

struct TCheckPlanClockDTO
{
    QString receiveId, dispatchWorkerMsg, roomId, crmId, kivUserId, shopCode, sign;
    QJsonObject toJson() const;
};

struct TChangePlanClockDTO
{
    QString consumeId, consumeWorkerId, replaceSex, platformType, userId, kivWorkerId, crmId,
        kivUserId, shopCode, sign;
    QJsonObject toJson() const;
};

struct TChangeNamedClockDTO
{
    QString consumeId, consumeWorkerId, oldWorkerId, newWorkerId, platformType, userId,
        kivWorkerId, crmId, kivUserId, shopCode, sign;
    QJsonObject toJson() const;
};

struct TAppointClockDTO
{
    QString receiveId, goodsId, appointWorkerId;
    bool isNamedClock = false, isWaited = false, isDetined = false;
    Currency waitMinutes;
    bool isChangeWorker = false;
    QString changeWorkerHeadShipId, waitRoomId, platformType, userId, kivWorkerId, crmId,
        kivUserId, shopCode, sign;
    QJsonObject toJson() const;
};

struct TQueryWorkerStateDTO
{
    QString workerId, goodsId, crmId, kivUserId, shopCode, sign;
    QJsonObject toJson() const;
};

struct TChangeGoodsDTO
{
    QString receiveId, consumeId, consumeWorkerId, goodsId, workerId, platformType, userId,
        kivWorkerId, crmId, kivUserId, shopCode, sign;
    QJsonObject toJson() const;
};

QJsonObject nextWalkthroughJson(const TNextWalkthrough& aRequest);
// A text field of a reply object: false when absent or of another kind; null reads empty, a
// number as its digits.
bool ClockJsonText(const QJsonObject& aObject, const QString& aKey, QString& oText);

struct TDataRecord
{
    bool isWaited = false, isChangeWorker = false;
    QString changeWorkerHeadShipId;
    bool isDetined = false;
    Currency waitMinutes;
    QString waitRoomId;
};

// A reply record; fromJson is empty for text that is no such record (outside input: every
// key must be there with its kind).
struct TCheckPlanClockRecord
{
    int result_code = 0;
    std::int16_t error_code = 0;
    QString error_code_des;
    TDataRecord data;
    static std::optional<TCheckPlanClockRecord> fromJson(const QByteArray& aText);
};

struct TQueryWorkerStateRecord
{
    QString workerId, workerQueueState, scheduleTime, destineInfo, leaveReason, leaveStartTime,
        leaveEndTime, remainMinute, curRoomId, goodsName, nextRoomId, nextGoods, nextCount;
    static std::optional<TQueryWorkerStateRecord> fromJson(const QJsonObject& aObject);
};

// The result text of the dispatch calls: {"ResultState", "ResultMsg" ("|" separates lines),
// with 300 "WaitWorkerInfo" [{"HeadShipName"/"headShipName", "MaleVacancy"/"maleVacancy",
// "FeMaleVacancy"/"feMaleVacancy"}]}.
struct TClockResult
{
    int State = 0;
    QString Message; // "|" turned into line breaks
    QString RawMessage;
    // ResultState 300: each headship's vacancies, "name-count", in order.
    QStringList Vacancies;
};
// False with oReason (":" + why) for a text that is no result object (outside input).
bool ReadClockResult(const QString& aText, TClockResult& oResult, QString& oReason);

// What the client keeps of a queried technician.
struct TNamedWorkerState
{
    bool IsWaited = false;
    bool IsChangeWorker = false;
    QString ChangeWorkerHeadShipId;
    bool IsDetined = false;
    Currency WaitMinutes;
    QString WaitRoomId;
};

// GUID {1DF413E5-AC7E-464D-8A14-E8FD146CA1AD}. A call that does not reach the service, or
// whose answer is not the method's, answers false (or -1) with the reason in the message.
class IClockService
{
public:
    static constexpr const char* Guid = "{1DF413E5-AC7E-464D-8A14-E8FD146CA1AD}";
    virtual ~IClockService() = default;

    virtual TServiceCustomAnswer AddPlanClockBySelfHelp(const TAddPlanClockDTO& a) = 0;
    virtual TServiceCustomAnswer CheckPlanClockBySelfHelp(const TCheckPlanClockDTO& a) = 0;
    virtual TServiceCustomAnswer ChangePlanClockBySelfHelp(const TChangePlanClockDTO& a) = 0;
    virtual TServiceCustomAnswer ChangeNamedClockBySelfHelp(const TChangeNamedClockDTO& a) = 0;
    virtual TServiceCustomAnswer QueryWorkerStateBySelfHelp(const TQueryWorkerStateDTO& a) = 0;
    virtual TServiceCustomAnswer AppointClockBySelfHelp(const TAppointClockDTO& a) = 0;
    virtual TServiceCustomAnswer ChangedGoodsBySelfHelp(const TChangeGoodsDTO& a) = 0;
    virtual TServiceCustomAnswer QueryWorkerInfoBySelfHelp(const TQueryWorkerStateDTO& a) = 0;
    virtual bool CheckNextWorkByWalkthrough(const TNextWalkthrough& a, QString& oMsg) = 0;
    virtual bool AddPlanClock(const TAddPlanClockDTO& a, QString& oMessage) = 0;
    virtual bool CheckPlanClockA(const TCheckPlanClockDTO& a, TCheckPlanClockRecord& checkPlan,
                                 QString& oMessage) = 0;
    virtual int CheckPlanClockB(const TCheckPlanClockDTO& a, QString& oMessage) = 0;
    virtual bool ChangePlanClock(const TChangePlanClockDTO& a, QString& oMessage) = 0;
    virtual bool ChangeNamedClock(const TChangeNamedClockDTO& a, QString& oMessage) = 0;
    virtual bool QueryWorkerState(const TQueryWorkerStateDTO& a, QString& oMessage) = 0;
    virtual bool AppointClock(const TAppointClockDTO& a, QString& oMessage) = 0;
    virtual bool ChangedGoods(const TChangeGoodsDTO& a, QString& oMessage) = 0;
    virtual bool QueryWorkerInfo(const TQueryWorkerStateDTO& a,
                                 TQueryWorkerStateRecord& WorkerInfo, QString& oMessage) = 0;
};
