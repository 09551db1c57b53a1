#include "ClientRuleClient.h"

#include "methods/ClientRuleMethods.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

OleVariant TClientRuleClient::GetAllCabinetByShopId(const QString& aShopId)
{
    return call(TClientRule::GetAllCabinetByShopId, aShopId);
}

OleVariant TClientRuleClient::GetCancostmoneyByID(const QString& aID)
{
    return call(TClientRule::GetCancostmoneyByID, aID);
}

OleVariant TClientRuleClient::GetByID(const QString& aID)
{
    return call(TClientRule::GetByID, aID);
}

OleVariant TClientRuleClient::GetMemberByTimeByID(const QString& aID)
{
    return call(TClientRule::GetMemberByTimeByID, aID);
}

OleVariant TClientRuleClient::GetMonthFeeDataByShopID(const QString& aShopID)
{
    return call(TClientRule::GetMonthFeeDataByShopID, aShopID);
}

QString TClientRuleClient::ServerClassName() const
{
    return TClientRule::Class.toString();
}

int TClientRuleClient::GetAWokeVBirthDayAwokeCount(const QString& aStartMmDd,
                                                   const QString& aEndMmDd,
                                                   const QString& aLunaryStartMmDd,
                                                   const QString& aLunaryEndMmDd,
                                                   const QString& aShopID)
{
    return call(TClientRule::GetAWokeVBirthDayAwokeCount, aStartMmDd, aEndMmDd, aLunaryStartMmDd,
                aLunaryEndMmDd, aShopID);
}

int TClientRuleClient::GetRizivNotComeDaysByClientCount(const QString& aLastStartDate,
                                                        const QString& aLastEndDate,
                                                        const QString& aShopID)
{
    return call(TClientRule::GetRizivNotComeDaysByClientCount, aLastStartDate, aLastEndDate,
                aShopID);
}

OleVariant TClientRuleClient::GetAwokeClientMaturebyDate(const QString& aStartDate,
                                                         const QString& aEndDate)
{
    return call(TClientRule::GetAwokeClientMaturebyDate, aStartDate, aEndDate);
}

OleVariant TClientRuleClient::GetAwokeCommemoratebyDate(const QString& aStartDate,
                                                        const QString& aEndDate)
{
    return call(TClientRule::GetAwokeCommemoratebyDate, aStartDate, aEndDate);
}

OleVariant TClientRuleClient::GetAwokeVByBetweenDate(const QString& aShopId,
                                                     const QString& aStartDate,
                                                     const QString& aEndDate, int aConsumeCount)
{
    return call(TClientRule::GetAwokeVByBetweenDate, aShopId, aStartDate, aEndDate, aConsumeCount);
}

bool TClientRuleClient::OnlyIDToMeneySave(std::unique_ptr<QStringList>& ICardContentItems)
{
    RpcJson lines;
    if (ICardContentItems) {
        const QJsonObject o{{u"items"_s, QJsonArray::fromStringList(*ICardContentItems)}};
        lines.text = QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
    }
    // The list sent is used up by the call, as the station's own list always was.
    ICardContentItems.reset();
    const bool done = call(TClientRule::OnlyIDToMeneySave, lines);
    if (lines.isNull())
        return done;
    const QJsonDocument answer = QJsonDocument::fromJson(lines.text.toUtf8());
    if (!answer.isObject() || !answer.object().value(u"items"_s).isArray())
        throw EKivException(u"方法:%1.OnlyIDToMeneySave 异常类:EConvertError 异常信息:%2"_s.arg(
            ServerClassName(), u"卡数据不是字符串列表"_s));
    auto items = std::make_unique<QStringList>();
    for (const QJsonValue& v : answer.object().value(u"items"_s).toArray())
        items->append(v.toString());
    ICardContentItems = std::move(items);
    return done;
}
