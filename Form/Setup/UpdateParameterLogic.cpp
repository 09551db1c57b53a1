#include "UpdateParameterLogic.h"

#include "Exception.h"
#include "proxies/AutoUpdateParametersRuleClient.h"
#include "relay/KivServiceDefineUnt.h"

using namespace Qt::StringLiterals;

OleVariant TUpdateParameterLogic::Fetch(const QString& aShopID)
{
    return TAutoUpdateParametersRuleClient().GetParameterUpdateData(aShopID);
}

QString TUpdateParameterLogic::Push(const QString& aShopID)
{
    try {
        if (!TAutoUpdateParametersRuleClient().SetUpdateParameter(aShopID))
            return u"更新参数失败,请检查!"_s;
    } catch (const Exception& e) {
        return u"更新参数失败:"_s + e.message();
    }
    TKivService::SendUpdateSmartData(u"ALL"_s);
    return {};
}
