/*
 * Turns a scanned code into a member in two steps: the member service maps the code to a card
 * number, then the application server supplies the member's record. The settings choose between
 * two service generations, which differ in address and reply format. TResult starts as Refused, so
 * a refusing return needs only a Message; ClientID is filled only once the server has returned a
 * record.
 */
#include "SlashBarCodeLogic.h"

#include "SlashBarCodeAnswer.h"

#include "Exception.h"
#include "KivHttp.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"

using namespace Qt::StringLiterals;

QString TSlashBarCodeLogic::ShopTenantId()
{
    // A shop row of its own: "ShoppingCodeTenantId" among the shop's parameters.
    TClientDataSet* rows = CdsDataSet(&TCdsDSSM::cdsWorkerQueueParameter);
    // Without a loaded parameter table no tenant counts as set, and ResourceOf then uses its
    // default.
    if (!rows || !rows->Active())
        return {};
    const OleVariant v =
        rows->Lookup(u"F_ID"_s, {OleVariant(kTenantIdParameter.toString())}, u"F_VALUE"_s);
    return v.isNull() ? QString() : v.toString().trimmed();
}

TSlashBarCodeLogic::TSettings TSlashBarCodeLogic::TSettings::OfShop()
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    return {shop.VeloraServiceApi, shop.EnableSlashCodePresent, ShopTenantId(),
            shop.OnlineDestineTenantId};
}

QString TSlashBarCodeLogic::ResourceOf(const TSettings& aSettings, const QString& aCode)
{
    if (aSettings.SecondGeneration) {
        const QString tenant = aSettings.TenantId.trimmed().isEmpty()
                                   ? kDefaultTenantId.toString()
                                   : aSettings.TenantId.trimmed();
        return u"member/shopping_code/client/v2/"_s + THTTP::Path({tenant, aCode});
    }
    return u"member/shoping_code/client/"_s + THTTP::Path({aSettings.CrmConfigId.trimmed(), aCode});
}

TSlashBarCodeLogic::TResult TSlashBarCodeLogic::Lookup(const TSettings& aSettings,
                                                       const QString& aCode)
{
    TResult r;
    const QString refused = SlashBarCodeAnswer::RefusedCode(aCode);
    if (!refused.isEmpty()) {
        r.Message = refused;
        return r;
    }
    QString cardNo;
    QString replyText;
    try {
        THTTP http(aSettings.ServiceApi);
        const THTTPResult reply = http.Request("GET", ResourceOf(aSettings, aCode));
        // Kept for the messages below: the reply's body, or the status text when a failed reply
        // has no body.
        replyText = reply.IfOk ? reply.Response
                               : (reply.Response.isEmpty() ? reply.StatusText : reply.Response);
        // Without an HTTP status there is no reply to interpret, so the status text becomes the
        // message.
        if (reply.StatusCode == 0) {
            r.Message = reply.StatusText;
            return r;
        }
        if (reply.IfOk && SlashBarCodeAnswer::IsNoMember(reply.Response)) {
            r.Outcome = TOutcome::NoMember;
            return r;
        }
        if (aSettings.SecondGeneration) {
            if (reply.IfOk) {
                QString error;
                cardNo = SlashBarCodeAnswer::ClientIdOfReply(reply.Response.toUtf8(), error);
                if (cardNo.isEmpty()) {
                    r.Message = error;
                    return r;
                }
                r.ShoppingCodeJson = reply.Response;
            }
        } else {
            // The first generation answers the bare card number.
            cardNo = reply.IfOk ? reply.Response.trimmed() : QString();
            // The card number is checked like a scanned code: a reply over 128 characters or with
            // a line break inside counts as no member.
            if (cardNo.isEmpty() || !SlashBarCodeAnswer::RefusedCode(cardNo).isEmpty()) {
                r.Outcome = TOutcome::NoMember;
                return r;
            }
        }
    } catch (const std::exception& e) {
        r.Message = exceptionMessage(e);
        return r;
    }
    // Still empty here only when the second generation answered with a failure; its text is shown.
    if (cardNo.isEmpty()) {
        r.Message = replyText;
        return r;
    }
    // Outside the try, so an error raised by this call goes to the caller instead of into Message.
    r.Member = TClientRuleClient().GetVByID(cardNo);
    TClientDataSet member;
    member.SetData(r.Member);
    if (member.RecordCount() == 0) {
        r.Message = replyText.isEmpty() ? u"会员卡号不存在: "_s + cardNo : replyText;
        return r;
    }
    r.Outcome = TOutcome::Found;
    // Taken from the record, not from the reply, so the caller gets the number as the server
    // writes it.
    r.ClientID = member.FieldByName(u"F_ID")->AsString();
    return r;
}
