#include "HandOverSms.h"

#include "../Form/Gateways/ReportsGateway.h"
#include "AppInfo.h"
#include "CalCycMoneyRuleUnt.h"
#include "CardLogRoutines.h"
#include "Gbk.h"
#include "Kiv.Logger.h"
#include "KivDeskRoutines.h"
#include "KivWeChatPush.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "SmsOutbox.h"
#include "WindowServices.h"
#include "dataset/ClientDataSet.h"
#include "proxies/BusinessReportRuleClient.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

Currency handOverMoney(TClientDataSet& aRow, const char16_t* aField)
{
    TField* f = aRow.FindField(QStringView(aField));
    return f ? f->AsCurrency() : Currency();
}

QString handOverText(TClientDataSet& aRow, const char16_t* aField)
{
    TField* f = aRow.FindField(QStringView(aField));
    // A name with ";" or a line break would split the message.
    return f ? SmsFieldText(f->AsString()) : QString();
}

QString handOverAppPath(const QString& aAppPath)
{
    return aAppPath.isEmpty() ? stationFolder() : aAppPath;
}

// One row's message: the placeholders in their fixed order, every occurrence, any case.
QString handOverRowMessage(TClientDataSet& r, const QString& aTemplate, const QString& aUserName,
                           bool aSendAllUser, Currency aImprestMoney)
{
    QString msg = aTemplate;
    const auto put = [&msg](const char16_t* aHolder, const QString& aValue) {
        msg.replace(QString::fromUtf16(aHolder), aValue, Qt::CaseInsensitive);
    };
    const auto m = [&r](const char16_t* aField) { return handOverMoney(r, aField); };
    const auto t = [&r](const char16_t* aField) { return handOverText(r, aField); };
    put(u"[备用金]", aImprestMoney.toString());
    if (!aSendAllUser)
        put(u"[收银员]", SmsFieldText(aUserName));
    put(u"[实收现金]",
        (m(u"F_CARDSALENORMAL") + m(u"F_EARNESTSUM") + m(u"F_NORMAL") + m(u"F_SUPPLEMENTAMOUNT"))
            .toString());
    put(u"[账单数]", t(u"F_TAKINGAMOUNT"));
    put(u"[服务]", t(u"F_SERVESUM"));
    put(u"[产品]", t(u"F_GOODSSUM"));
    put(u"[卡销售]", t(u"F_CARDSALESUM"));
    put(u"[合计]", (m(u"F_CONSUME") + m(u"F_CARDSALESUM")).toString());
    put(u"[现金]", (m(u"F_NORMAL") + m(u"F_CARDSALENORMAL")).toString());
    put(u"[刷卡]", t(u"F_CARD"));
    put(u"[实刷]", t(u"F_CARDNET"));
    put(u"[次卡]", t(u"F_ISTIMESUM"));
    put(u"[其它]",
        (m(u"F_OtherCheckOut") + m(u"F_CARDSALESUM") - m(u"F_CARDSALENORMAL")).toString());
    put(u"[人数]", t(u"F_AMOUNT"));
    put(u"[赠送]", t(u"F_PRESENTSUM"));
    put(u"[营业实收]", (m(u"F_OtherCheckOut") + m(u"F_CARDSALESUM") + m(u"F_NORMAL") +
                        m(u"F_EARNESTSUM") + m(u"F_SUPPLEMENTAMOUNT"))
                           .toString());
    put(u"[日期]", t(u"F_DATE"));
    put(u"[店号]", t(u"F_ShopID"));
    put(u"[店名]", t(u"F_ShopName"));
    put(u"[消费券]", t(u"F_TICKET"));
    // The bank-card columns come only where the shop keeps a payment type "银行卡".
    if (r.FindField(u"银行卡"))
        put(u"[银行卡]", (m(u"银行卡") + m(u"售卡银行卡") + m(u"还款银行卡")).toString());
    put(u"[折扣额]", t(u"F_REBATEMONEY"));
    put(u"[充值可消费金额]", t(u"F_CARDCANCOSTMONEY"));
    return msg;
}

} // namespace

QString HandOverTemplateMessages(TClientDataSet& aMain, const QString& aTemplate,
                                 const QString& aUserName, bool aSendAllUser,
                                 Currency aImprestMoney)
{
    QString list;
    if (!aMain.Active())
        return list;
    const TBookmark at = aMain.GetBookmark();
    for (aMain.First(); !aMain.Eof(); aMain.Next()) {
        if ((handOverMoney(aMain, u"F_CONSUME") + handOverMoney(aMain, u"F_CARDSALESUM")).isZero())
            continue;
        if (TField* shop = aMain.FindField(u"F_ShopName"); shop && shop->AsString().contains(u'-'))
            continue;
        const QString msg =
            handOverRowMessage(aMain, aTemplate, aUserName, aSendAllUser, aImprestMoney);
        if (msg.isEmpty())
            return QString();
        list += u';' + msg;
    }
    if (aMain.BookmarkValid(at))
        aMain.GotoBookmark(at);
    return list;
}

bool HandOverSMS(const THandOverSmsContext& c, bool aIsAutoSend)
{
    const TAppInfo info(handOverAppPath(c.appPath));
    if (!aIsAutoSend) {
        if (!info.IsHandOverSend())
            return false;
        if (MsgBox(u"要将报表内容自动发送短信吗？"_s, msgBoxCaption(),
                   MB::YESNO | MB::ICONQUESTION) != IDYES)
            return false;
    }
    if (!c.main)
        return false;
    const bool allUsers = info.IsSendAllUser();
    QString list;
    if (info.IsCustomMsgByHandOver()) {
        TClientDataSet local(u"cdsConsume"_s);
        TClientDataSet* consume = c.consume ? c.consume : &local;
        const OleVariant rows = TBusinessReportRuleClient().GetConsumeAnalyse(
            c.startDate, c.endDate, c.businessStartTime, c.businessEndTime, c.shopIds,
            allUsers ? QString() : c.userName, true, true);
        // The window's grid on the dataset waits until the new rows are in.
        consume->DisableControls();
        const auto resume = qScopeGuard([consume] { consume->EnableControls(); });
        consume->Close();
        consume->SetData(rows);
        consume->Open();
        QString error;
        QString text;
        RunMsgFunctionScript(c.main, consume, error, text);
        // A shop without a script uses the template; a failing script sends nothing.
        if (!error.isEmpty() && error != u"脚本为空!"_s) {
            TKivLogger::Log(SynLogLevel::sllError, u"交班短信脚本出错: "_s + error);
            MsgBox(u"交班短信脚本出错: "_s + error, MB::ICONERROR);
            return false;
        }
        if (!text.isEmpty()) {
            if (!allUsers)
                text += u",收银员"_s + SmsFieldText(c.userName);
            // The SMS tool takes GBK: what it cannot hold is shown as "?" already here.
            list = u';' + Gbk::decode(Gbk::encode(text));
        }
    }
    if (list.isEmpty())
        list = HandOverTemplateMessages(*c.main, info.HandOverMsg(), c.userName, allUsers,
                                        c.imprestMoney);
    // Nothing to tell (no takings, or only the chain's summary rows): no empty SMS.
    if (list.isEmpty())
        return false;
    info.setHandOverSendDate(Clock::currentDateTime().date().toString(u"yyyy-MM-dd"_s));
    TSmsOutbox& outbox = c.outbox ? *c.outbox : TSmsOutbox::Instance();
    outbox.Send(info.HandOverBossMoveTel(), list, 1);
    return true;
}

int PushUnusualCashierMsg(int aReCheckoutCount, int aDelCheckoutCount, int aUnSupplementCount)
{
    const QString ids = gShopWorkerQueueParameter.WeChatPushUnusualCashierOpenIDs;
    if (!IsNotNullText(ids)) {
        TKivLogger::Log(SynLogLevel::sllInfo,
                        u"[PushUnusualCashierMsg] param WeChatPushUnusualCashierOpenIDs Empty"_s);
        return 0;
    }
    int handed = 0;
    for (const QString& piece : ids.split(u',')) {
        const QString receiver = piece.trimmed();
        if (!IsNotNullText(receiver))
            continue;
        TUnusualCashierMsgNew msg;
        msg.UserOpenId = receiver;
        msg.Title = u"收银异常相关数据如下:"_s;
        msg.ReCheckoutCount = aReCheckoutCount;
        msg.DelCheckoutCount = aDelCheckoutCount;
        msg.UnSupplementCount = aUnSupplementCount;
        msg.Remark = u"详细内容请查阅程序更新日志."_s;
        const QString json = GetWeChatPushInstance()->GetUnusualCashierMsg(msg);
        try {
            if (gShopWorkerQueueParameter.IsPushWeChatByTable)
                SaveWeChatPushLog(json);
            else
                GetWeChatPushInstance()->PushMessage(json);
            ++handed;
        } catch (const std::exception& e) {
            // One receiver's failure keeps the others' notices.
            TKivLogger::LogException(e, u"PushUnusualCashierMsg"_s);
        }
    }
    return handed;
}

bool THandOverClose::Closed(TPrintModal aStyle, const THandOverSmsContext& aContext,
                            int aReCheckoutCount, int aDelCheckoutCount, int aUnSupplementCount)
{
    if (m_done)
        return false;
    if (aStyle != TPrintModal::cHandOverReport && aStyle != TPrintModal::cTakingReport)
        return false;
    m_done = true;
    try {
        HandOverSMS(aContext, false);
    } catch (const std::exception& e) {
        // The server's read failed: the cashier is told; the hand-over goes on.
        TKivLogger::LogException(e, u"HandOverSMS"_s);
        MsgBox(u"交班短信未发送: "_s + QString::fromUtf8(e.what()), MB::ICONERROR);
    }
    if (aStyle != TPrintModal::cHandOverReport)
        return false;
    PushUnusualCashierMsg(aReCheckoutCount, aDelCheckoutCount, aUnSupplementCount);
    if (MsgBox(u"交班完成，退出系统吗？"_s, msgBoxCaption(),
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    TReportsGateway::QuitProgram();
    return true;
}
