/*
 * Collects a recharge payment from the customer's scanned payment code and then stores a record of
 * it. Pay runs two stages, each remembered in the object: the collection sets m_paid, and store
 * sets m_stored. A repeated call on the same object therefore resumes at the stage that did not
 * finish. The ids are kept between calls too, so a retry stays tied to the same payment.
 */
#include "SupplementScanPay.h"

#include "DateTime.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "KivPayRecord.h"
#include "Log4Kiv.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "dataset/ClientDataSet.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/MicroPayRuleClient.h"

using namespace Qt::StringLiterals;

TSupplementScanPay::TSupplementScanPay(std::unique_ptr<TKivPayRule> aRule)
    : m_rule(std::move(aRule))
{
}

std::unique_ptr<TKivPayRule> TSupplementScanPay::StationRule()
{
    return TKivPayRule::FromSettings(stationFolder() + u'/',
                                     gShopWorkerQueueParameter.KivPayBaseURI);
}

TSupplementScanPay::TAnswer TSupplementScanPay::answer() const
{
    TAnswer a;
    // Money taken but not yet recorded does not count as paid here; both stages must be done.
    a.paid = m_paid && m_stored;
    a.microPayID = m_microPayID;
    // Any way of payment without this text is reported as ALIPAY.
    a.payCompany = m_info.Way.contains(u"微信"_s) ? u"WECHAT"_s : u"ALIPAY"_s;
    a.money = m_info.Money;
    return a;
}

TSupplementScanPay::TAnswer TSupplementScanPay::Pay(const QString& aCode, Currency aMoney,
                                                    const QString& aClientID)
{
    TAnswer out;
    if (!m_rule) {
        out.message = TKivPayRule::NotSetText();
        return out;
    }
    // Once the money is taken, a further call skips this block: its code and amount are ignored
    // and only the storing is tried again.
    if (!m_paid) {
        if (aClientID.isEmpty()) {
            out.message = u"卡号不能为空！"_s;
            return out;
        }
        if (aMoney <= Currency()) {
            out.message = u"请确认您输入的数据大于0!"_s;
            return out;
        }
        if (aCode.trimmed().isEmpty()) {
            out.message = u"请扫描客人的付款码"_s;
            return out;
        }
        // The payment id is drawn once; the first request uses it as its request id as well.
        if (m_microPayID.isEmpty()) {
            m_microPayID = TAutoIDRuleClient().GetNewStringIDByShop(T_MicroPay, gShopID);
            m_requestID = m_microPayID;
        }
        TKivPayInfo info;
        QString message;
        const TKivPayOutcome outcome = m_rule->PayAndWait(
            m_requestID, m_microPayID, aCode.trimmed(), aMoney, 10, 1000, info, message);
        switch (outcome) {
        case TKivPayOutcome::Paid:
            // The amount must match exactly, even when CheckPaid has no objection; otherwise
            // m_paid stays false and nothing is stored.
            if (const QString wrong = TKivPayRule::CheckPaid(info, aMoney);
                !wrong.isEmpty() || info.Money != aMoney) {
                out.message = wrong.isEmpty() ? u"收款金额与充值金额不符,请检查!"_s : wrong;
                LogError(u"充值扫码支付的回复不能接受 "_s + m_microPayID + u": "_s + out.message);
                return out;
            }
            m_paid = true;
            m_info = info;
            break;
        case TKivPayOutcome::Refused:
            // Nothing was taken: another code may be scanned, under a new request id.
            m_requestID = m_microPayID + u'-' + QString::number(++m_attempt);
            out.message = u"收款失败: "_s + message;
            return out;
        default:
            // Unknown: the next attempt asks again under the same request id.
            out.message = u"收款结果未知, 请稍后再试: "_s + message;
            return out;
        }
    }
    if (!m_stored && !store(aClientID, out.message))
        return out;
    return answer();
}

bool TSupplementScanPay::store(const QString& aClientID, QString& oMessage)
{
    TKivPayRecord paid;
    paid.MicroPayID = m_microPayID;
    paid.Info = m_info;
    paid.Remark = u"充值 "_s + aClientID;
    // The request id that was paid, which differs from MicroPayID after a refusal.
    paid.RequestID = m_requestID;
    paid.ShopID = gShopID;
    paid.User = gUserName;
    const std::unique_ptr<TClientDataSet> record = KivPaidRecord(paid);
    // Starts as a failure, so an exception that leaves it untouched ends in the error branch
    // below.
    int errors = -1;
    try {
        TMicroPayRuleClient().Save(record->Delta(), errors, oMessage);
    } catch (const std::exception& e) {
        oMessage = exceptionMessage(e);
    }
    if (errors != 0) {
        // The guest has paid: the payment stays with this recharge, a retry stores it.
        LogError(u"充值扫码支付记录保存失败 "_s + m_microPayID + u": "_s + oMessage);
        oMessage =
            u"已收款%1元, 但支付记录保存失败, 请再试: "_s.arg(m_info.Money.toString()) + oMessage;
        return false;
    }
    // Set only after a save without errors; later calls to Pay then return the answer without
    // saving twice.
    m_stored = true;
    return true;
}
