#include "SmsSettingsLogic.h"

#include "AppInfo.h"
#include "Exception.h"

#include <QHash>
#include <QRegularExpression>
#include <QTime>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Every read-write property of "SMSSetup.ini" reached by its name, so that the window's
// table of controls names the property it edits and nothing else.
struct SmsSettingsAccess
{
    std::function<QVariant(const TAppInfo&)> read;
    std::function<void(const TAppInfo&, const QVariant&)> write;
};

template <typename T> T smsSettingsValue(const QVariant& aValue);
template <> bool smsSettingsValue<bool>(const QVariant& aValue)
{
    return aValue.toBool();
}
template <> int smsSettingsValue<int>(const QVariant& aValue)
{
    return aValue.toInt();
}
template <> QString smsSettingsValue<QString>(const QVariant& aValue)
{
    return aValue.toString();
}

#define KIV_SMS_ACCESS_R(F, Name, K, Section, Key, Default)
#define KIV_SMS_ACCESS_RW(F, Name, K, Section, Key, Default)                                       \
    {u"" #Name##_s,                                                                                \
     {[](const TAppInfo& i) { return QVariant(i.Name()); },                                        \
      [](const TAppInfo& i, const QVariant& v) {                                                   \
          i.set##Name(smsSettingsValue<IniTraits<IniKind::K>::Value>(v));                          \
      }}},

const QHash<QString, SmsSettingsAccess>& smsSettingsAccess()
{
    static const QHash<QString, SmsSettingsAccess> access{
        KIV_SMS_SETTINGS(KIV_SMS_ACCESS_R, KIV_SMS_ACCESS_RW, F)};
    return access;
}

#undef KIV_SMS_ACCESS_R
#undef KIV_SMS_ACCESS_RW

const SmsSettingsAccess& smsSettingsProperty(const QString& aProperty)
{
    const auto& all = smsSettingsAccess();
    const auto it = all.find(aProperty);
    if (it == all.end())
        throw Exception(u"未知的短信设置: "_s + aProperty);
    return it.value();
}

bool smsSettingsIsInteger(const QString& aText)
{
    bool ok = false;
    aText.trimmed().toInt(&ok);
    return ok;
}

} // namespace

TSmsSettingsLogic::TSmsSettingsLogic(QString aFolder)
    : m_folder(TAppInfo::WithTrailingSlash(std::move(aFolder)))
{
}

QStringList TSmsSettingsLogic::Tabs()
{
    return {u"会员"_s, u"会员提醒"_s, u"预约提醒"_s, u"员工"_s,
            u"系统"_s, u"客户投诉"_s, u"账单相关"_s, u"验证码"_s};
}

const QList<TSmsField>& TSmsSettingsLogic::Fields()
{
    using F = TSmsFieldForm;
    static const QList<TSmsField> fields{
        // 会员
        {u"chkIsCanCostMoneySend"_s,
         u"IsCanCostMoneySend"_s,
         F::Switch,
         0,
         u"结账自动发送会员短信"_s,
         {}},
        {u"edtCheckOutMsg"_s, u"ChekcOutMsg"_s, F::Template, 0, {}, {}},
        {u"chkIsCanSupplementSend"_s,
         u"IsCanSupplementSend"_s,
         F::Switch,
         0,
         u"充值自动发送会员短信"_s,
         {}},
        {u"edtSupplementMsg"_s, u"SupplementMsg"_s, F::Template, 0, {}, {}},
        {u"chkTimeCardIsCanSupplementSend"_s,
         u"TimeCardIsCanSupplementSend"_s,
         F::Switch,
         0,
         u"次卡充值自动发送会员短信"_s,
         {}},
        {u"edtTimeCardSupplementMsg"_s, u"TimeCardSupplementMsg"_s, F::Template, 0, {}, {}},
        {u"chkTimeCardIsCanCostMoneySend"_s,
         u"TimeCardIsCanCostMoneySend"_s,
         F::Switch,
         0,
         u"次卡消费自动发送会员短信"_s,
         {}},
        {u"edtTimeCardCheckOutMsg"_s, u"TimeCardCheckOutMsg"_s, F::Template, 0, {}, {}},
        {u"mmoTimeCardAndCheckOutMsg"_s,
         u"TimeCardAndCheckOutMsg"_s,
         F::Memo,
         0,
         u"结账+次卡"_s,
         {}},
        {u"mmoTimeCardAndSupplementMsg"_s,
         u"TimeCardAndSupplementMsg"_s,
         F::Memo,
         0,
         u"充值+次卡"_s,
         {}},
        {u"chkIsRebateCardSend"_s,
         u"IsRebateCardSend"_s,
         F::Switch,
         0,
         u"折扣卡消费自动发送会员短信"_s,
         {}},
        {u"edtRebateCardCheckOutMsg"_s, u"RebateCardCheckOutMsg"_s, F::Template, 0, {}, {}},
        {u"edtFormatClientCardByMsg"_s,
         u"FormatClientCardByMsg"_s,
         F::CardDigits,
         0,
         u"卡号位数"_s,
         {}},
        {u"edtFormatDateTimeByMsg"_s, u"FormatDateTimeByMsg"_s, F::Text, 0, u"格式化日期"_s, {}},
        {u"edtCallMan"_s, u"CallMan"_s, F::Text, 0, u"男"_s, {}},
        {u"edtCallWoman"_s, u"CallWoman"_s, F::Text, 0, u"女"_s, {}},
        {u"chkIsMonthFeeSend"_s,
         u"IsMonthFeeSend"_s,
         F::Switch,
         0,
         u"短信月费扣除发送会员短信"_s,
         {}},
        {u"edtMonthFeeMsg"_s, u"MonthFeeMsg"_s, F::Template, 0, {}, {}},
        {u"cbCardChange"_s, u"IsCardChange"_s, F::Switch, 0, u"转换卡短信通知"_s, {}},
        {u"edtCardChange"_s, u"CardChange"_s, F::Template, 0, {}, {}},
        {u"cbUnSupplement"_s, u"IsUnSupplement"_s, F::Switch, 0, u"反充值短信通知"_s, {}},
        {u"edtUnSupplement"_s, u"UnSupplement"_s, F::Template, 0, {}, {}},
        // 会员提醒
        {u"chkIsBirthDaySend"_s, {}, F::Switch, 1, u"会员生日祝福自动发送"_s, {}},
        {u"cxTime"_s, u"BirthDaySendTime"_s, F::SendTime, 1, u"提醒时间"_s, u"chkIsBirthDaySend"_s},
        {u"edtBirthDayDays"_s, u"BirthDayDays"_s, F::Integer, 1, u"生日提前…天发送短信"_s,
         u"chkIsBirthDaySend"_s},
        {u"edtBirthDayMsg"_s, u"BirthdayMsg"_s, F::Template, 1, {}, {}},
        {u"chkNotSendMsg"_s, u"IsNotSendMsg"_s, F::Switch, 1, u"会员余额不足不发送生日祝福"_s, {}},
        {u"edtLimitMoney"_s, u"LimitMoney"_s, F::Integer, 1, u"余额少于…元不发送短信"_s,
         u"chkNotSendMsg"_s},
        {u"chkIsNotComeDaysSend"_s, {}, F::Switch, 1, u"未到天数自动发送"_s, {}},
        {u"cxTime2"_s, u"NotComeDaysTime"_s, F::SendTime, 1, u"提醒时间"_s,
         u"chkIsNotComeDaysSend"_s},
        {u"edtNotComeDays"_s, u"NotComeDays"_s, F::NotComeDays, 1, u"未到…天"_s,
         u"chkIsNotComeDaysSend"_s},
        {u"edtNotComeDaysMsg"_s, u"NotComeDaysMsg"_s, F::Template, 1, {}, {}},
        {u"chkIsClientMature"_s, {}, F::Switch, 1, u"会员到期自动发送"_s, {}},
        {u"cxClientMature"_s, u"ClientMatureTime"_s, F::SendTime, 1, u"提醒时间"_s,
         u"chkIsClientMature"_s},
        {u"edtClientMatureDays"_s, u"ClientMatureDays"_s, F::Integer, 1, u"到期提前…天发送短信"_s,
         u"chkIsClientMature"_s},
        {u"edtClientMatureMsg"_s, u"ClientMatureMsg"_s, F::Template, 1, {}, {}},
        {u"chkIsClientAddDaySend"_s,
         u"IsClientAddDaySend"_s,
         F::Switch,
         1,
         u"会员新增自动发送"_s,
         {}},
        {u"edtClientAddDayMsg"_s, u"ClientAddDayMsg"_s, F::Template, 1, {}, {}},
        {u"chkUpdatePass"_s, u"IsUpdatePass"_s, F::Switch, 1, u"会员修改密码发送短信"_s, {}},
        {u"edtUpdatePass"_s, u"UpdatePass"_s, F::Template, 1, {}, {}},
        {u"chkUpdateName"_s, u"IsUpdateName"_s, F::Switch, 1, u"会员修改姓名发送短信"_s, {}},
        {u"edtUpdateName"_s, u"UpdateName"_s, F::Template, 1, {}, {}},
        {u"chkUpdatePhone"_s, u"IsUpdatePhone"_s, F::Switch, 1, u"会员修改手机发送短信"_s, {}},
        {u"edtUpdatePhone"_s, u"UpdatePhone"_s, F::Template, 1, {}, {}},
        {u"chkNewPhone"_s, u"IsNewPhone"_s, F::Switch, 1, u"发送到新号码"_s, {}},
        // 预约提醒
        {u"chkIsClientDestineSucceed"_s,
         u"IsClientDestineSucceed"_s,
         F::Switch,
         2,
         u"会员预约成功发送短信"_s,
         {}},
        {u"edtClientDestineSucceedMsg"_s, u"ClientDestineSucceedMsg"_s, F::Template, 2, {}, {}},
        {u"chkIsUnClientDestineSucceed"_s,
         u"IsUnClientDestineSucceed"_s,
         F::Switch,
         2,
         u"非会员预约成功发送短信"_s,
         {}},
        {u"edtUnClientDestineSucceedMsg"_s, u"UnClientDestineSucceedMsg"_s, F::Template, 2, {}, {}},
        {u"chkIsClientNotComeDestine"_s,
         u"IsClientNotComeDestine"_s,
         F::Switch,
         2,
         u"会员预约即将到期自动发送短信"_s,
         {}},
        {u"edtClientMinute"_s, u"ClientMinute"_s, F::Minutes, 2, u"提前…分钟发送短信"_s,
         u"chkIsClientNotComeDestine"_s},
        {u"edtClientNotComeDestineMsg"_s, u"ClientNotComeDestineMsg"_s, F::Template, 2, {}, {}},
        {u"chkIsUnClientNotComeDestine"_s,
         u"IsUnClientNotComeDestine"_s,
         F::Switch,
         2,
         u"非会员预约即将到期自动发送短信"_s,
         {}},
        {u"edtUnClientMinute"_s, u"UnClientMinute"_s, F::Minutes, 2, u"提前…分钟发送短信"_s,
         u"chkIsUnClientNotComeDestine"_s},
        {u"edtUnClientNotComeDestineMsg"_s, u"UnClientNotComeDestineMsg"_s, F::Template, 2, {}, {}},
        // 员工
        {u"chkIsHandOverSend"_s, u"IsHandOverSend"_s, F::Switch, 3, u"交班自动发送"_s, {}},
        {u"edtBossMoveTel"_s, u"HandOverBossMoveTel"_s, F::Text, 3, u"手机"_s, {}},
        {u"edtHandOverMsg"_s, u"HandOverMsg"_s, F::Template, 3, u"内容"_s, {}},
        {u"rbAllUser"_s, u"IsSendAllUser"_s, F::AllUsers, 3, u"全部营业额"_s, {}},
        {u"cbIsCustomMsgByHandOver"_s,
         u"IsCustomMsgByHandOver"_s,
         F::Switch,
         3,
         u"交班内容自定义"_s,
         {}},
        // Written only: the switch shows whether the send time is set.
        {u"chkAutoSendReport"_s, u"IsHandOverAutoSend"_s, F::Switch, 3, u"自动发送"_s, {}},
        {u"cxteAutoSendReport"_s, u"HandOverSendTime"_s, F::SendTime, 3, u"发送时间"_s,
         u"chkAutoSendReport"_s},
        {u"chkIsWorkerBirthDaySend"_s, {}, F::Switch, 3, u"员工生日祝福自动发送"_s, {}},
        {u"cxWorkerBirthTime"_s, u"WorkerBirthDaySendTime"_s, F::SendTime, 3, u"提醒时间"_s,
         u"chkIsWorkerBirthDaySend"_s},
        {u"edtWorkerBirthDayMsg"_s, u"WorkerBirthdayMsg"_s, F::Template, 3, {}, {}},
        // 系统
        {u"chkIsBadOfEvaluateSend"_s,
         u"IsBadOfEvaluateSend"_s,
         F::Switch,
         4,
         u"客户评价差短信自动发送"_s,
         {}},
        {u"edtBadOfEvaluateMoveTel"_s, u"BadOfEvaluateMoveTel"_s, F::Text, 4, u"手机"_s, {}},
        {u"edtBadOfEvaluateMsg"_s, u"BadOfEvaluateMsg"_s, F::Template, 4, u"内容"_s, {}},
        {u"chkIsCreditAutoSend"_s, u"IsCreditAutoSend"_s, F::Switch, 4, u"挂账自动发送"_s, {}},
        {u"edtCreditMsg"_s, u"CreditMsg"_s, F::Template, 4, u"挂账"_s, {}},
        {u"chkIsCreditReturnAutoSend"_s,
         u"IsCreditReturnAutoSend"_s,
         F::Switch,
         4,
         u"挂账还款自动发送"_s,
         {}},
        {u"edtCreditReturnMsg"_s, u"CreditReturnMsg"_s, F::Template, 4, u"还款"_s, {}},
        // 客户投诉
        {u"chkIsMemberIdeaSend"_s,
         u"IsMemberIdeaSend"_s,
         F::Switch,
         5,
         u"客户投诉短信自动发送"_s,
         {}},
        {u"edtMemberIdeaMsg"_s, u"MemberIdeaMsg"_s, F::Template, 5, u"投诉"_s, {}},
        {u"chkIsHandleIdeaSend"_s,
         u"IsHandleIdeaSend"_s,
         F::Switch,
         5,
         u"投诉处理人短信自动发送"_s,
         {}},
        {u"edtHandleIdeaTel"_s, u"HandleIdeaTel"_s, F::Text, 5, u"手机"_s, {}},
        {u"edtHandleIdeaMsg"_s, u"HandleIdeaMsg"_s, F::Template, 5, u"内容"_s, {}},
        {u"chkIsGiveTicketSend"_s, u"IsGiveTicketSend"_s, F::Switch, 5, u"赠券短信自动发送"_s, {}},
        {u"edtGiveTicketMsg"_s, u"GiveTicketMsg"_s, F::Template, 5, u"赠券"_s, {}},
        // 账单相关
        {u"cbIsSendDeleteCheckout"_s,
         u"IsSendDeleteCheckout"_s,
         F::Switch,
         6,
         u"会员账单改删单"_s,
         {}},
        {u"edtDeleteCheckout"_s, u"DeleteCheckout"_s, F::Template, 6, {}, {}},
        // 验证码
        {u"leVCode"_s, u"VCode"_s, F::Text, 7, u"验证码"_s, {}},
    };
    return fields;
}

const TSmsField* TSmsSettingsLogic::Field(const QString& aControl)
{
    for (const TSmsField& f : Fields())
        if (f.control == aControl)
            return &f;
    return nullptr;
}

QString TSmsSettingsLogic::TimeSwitchOf(const QString& aTimeControl)
{
    const TSmsField* f = Field(aTimeControl);
    return f && f->form == TSmsFieldForm::SendTime ? f->enabler : QString();
}

bool TSmsSettingsLogic::IsGiftTicketControl(const QString& aControl)
{
    return aControl == u"chkIsGiveTicketSend"_s || aControl == u"edtGiveTicketMsg"_s;
}

QVariantMap TSmsSettingsLogic::Load() const
{
    const TAppInfo info(m_folder);
    QVariantMap states;
    for (const TSmsField& f : Fields()) {
        if (f.form == TSmsFieldForm::SendTime) {
            const QString time = smsSettingsProperty(f.property).read(info).toString().trimmed();
            states[f.control] = time;
            states[f.enabler] = !time.isEmpty();
            continue;
        }
        if (f.property.isEmpty() || states.contains(f.control))
            continue;
        QVariant v = smsSettingsProperty(f.property).read(info);
        if (f.form == TSmsFieldForm::CardDigits || f.form == TSmsFieldForm::Integer)
            v = QString::number(v.toInt());
        states[f.control] = v;
    }
    return states;
}

QString TSmsSettingsLogic::FirstInvalid(const QVariantMap& aStates)
{
    for (const TSmsField& f : Fields()) {
        const QString text = aStates.value(f.control).toString().trimmed();
        switch (f.form) {
        case TSmsFieldForm::Integer:
            if (!smsSettingsIsInteger(text))
                return f.control;
            break;
        case TSmsFieldForm::NotComeDays:
        case TSmsFieldForm::Minutes:
            // Empty is allowed: the not-come job skips it, the minutes save "0".
            if (!text.isEmpty() && !QRegularExpression(u"^\\d{1,3}$"_s).match(text).hasMatch())
                return f.control;
            break;
        case TSmsFieldForm::SendTime:
            if (aStates.value(f.enabler).toBool() &&
                !QTime::fromString(text, u"HH:mm:ss"_s).isValid())
                return f.control;
            break;
        default:
            break;
        }
    }
    return {};
}

QString TSmsSettingsLogic::Save(QVariantMap aStates, bool aWithTickets,
                                QString* oInvalidControl) const
{
    if (!aWithTickets) {
        aStates[u"chkIsGiveTicketSend"_s] = false;
        aStates[u"edtGiveTicketMsg"_s] = QString();
    }
    const QString invalid = FirstInvalid(aStates);
    if (!invalid.isEmpty()) {
        if (oInvalidControl)
            *oInvalidControl = invalid;
        const TSmsField* f = Field(invalid);
        return f && f->form == TSmsFieldForm::SendTime ? u"请输入有效的时间!"_s : NotIntegerText();
    }
    const TAppInfo info(m_folder);
    try {
        for (const TSmsField& f : Fields()) {
            if (f.property.isEmpty())
                continue;
            const QVariant state = aStates.value(f.control);
            QVariant value;
            switch (f.form) {
            case TSmsFieldForm::Switch:
            case TSmsFieldForm::AllUsers:
                value = state.toBool();
                break;
            case TSmsFieldForm::CardDigits: {
                bool ok = false;
                const int digits = state.toString().trimmed().toInt(&ok);
                value = ok ? digits : kDefaultCardDigits;
                break;
            }
            case TSmsFieldForm::Integer:
                value = state.toString().trimmed().toInt();
                break;
            case TSmsFieldForm::NotComeDays:
                value = state.toString().trimmed();
                break;
            case TSmsFieldForm::Minutes: {
                const QString minutes = state.toString().trimmed();
                value = minutes.isEmpty() ? u"0"_s : minutes;
                break;
            }
            case TSmsFieldForm::SendTime:
                value = aStates.value(f.enabler).toBool() ? state.toString().trimmed() : QString();
                break;
            default:
                value = state.toString();
                break;
            }
            smsSettingsProperty(f.property).write(info, value);
        }
    } catch (const Exception&) {
        return SaveFailedText();
    }
    return {};
}

QString TSmsSettingsLogic::HandOverForAllUsers(const QString& aTemplate)
{
    QString t = aTemplate;
    return t.replace(u"交班提示: 收银员[收银员],"_s, u"交班提示: "_s, Qt::CaseInsensitive);
}

QString TSmsSettingsLogic::HandOverForCurrentUser(const QString& aTemplate)
{
    QString t = aTemplate;
    return t.replace(u"交班提示: "_s, u"交班提示: 收银员[收银员],"_s, Qt::CaseInsensitive);
}

std::optional<QString> TSmsSettingsLogic::CheckNumberOnExit(const QString& aControl,
                                                            const QString& aText)
{
    const QString text = aText.trimmed();
    const TSmsField* f = Field(aControl);
    if (text.isEmpty()) {
        if (aControl == u"edtNotComeDays"_s)
            return u"1"_s;
        if (f && f->form == TSmsFieldForm::Integer)
            return u"0"_s;
        return text;
    }
    if (!smsSettingsIsInteger(text))
        return std::nullopt;
    return text;
}
