#pragma once

#include "OleVariant.h"

#include <QString>

// The pay-code look-up of "请扫客人二维码/条码": the scanned code asked of the member
// service (base address VeloraServiceApi), the member then read from the application server.
// Every look-up builds its request from the code it is given; the code travels as one
// percent-encoded path segment, and a code too long or with control characters is refused
// before any request.
class TSlashBarCodeLogic
{
public:
    // The tenant the second-generation service is asked for, when the shop sets none.
    static constexpr QStringView kDefaultTenantId = u"500003";
    // The shop parameter that names another tenant, and its value (empty when unset).
    static constexpr QStringView kTenantIdParameter = u"ShoppingCodeTenantId";
    static QString ShopTenantId();

    struct TSettings
    {
        QString ServiceApi;    // VeloraServiceApi, ending with "/"
        bool SecondGeneration; // EnableSlashCodePresent
        QString TenantId;      // ShoppingCodeTenantId; empty: kDefaultTenantId
        QString CrmConfigId;   // OnlineDestineTenantId, for the first generation
        static TSettings OfShop();
    };

    enum class TOutcome
    {
        Found,    // ClientID and Member hold the member
        NoMember, // the red notice "查询会员失败, 支付码失效或无此会员!"
        Refused,  // Message to show in a box
    };
    struct TResult
    {
        TOutcome Outcome = TOutcome::Refused;
        QString ClientID;
        QString ShoppingCodeJson;
        QString Message;
        OleVariant Member;
    };

    // The service's address of a code (percent-encoded, one segment each).
    static QString ResourceOf(const TSettings& aSettings, const QString& aCode);
    // One look-up of a scanned code.
    static TResult Lookup(const TSettings& aSettings, const QString& aCode);
};
