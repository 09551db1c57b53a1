#include "SupplementBrowseLogic.h"

#include "ParameterRecord.h"
#include "datamodules/BaseDSSMUnt.h"
#include "journal/KivLog.h"
#include "proxies/DayLockRuleClient.h"
#include "proxies/SupplementRuleClient.h"

#include "Currency.h"
#include "DateTime.h"

using namespace Qt::StringLiterals;

namespace SupplementBrowse {

namespace {

const QString kCash = u"现金"_s;
const QString kBankCard = u"银行卡"_s;

// The list's own fields: name and width, 0 for a money field, -1 for the time.
struct TSupplementListField
{
    const char* name;
    int size;
};
const TSupplementListField kSupplementListFields[] = {
    {"F_CLIENTID", 20},
    {"F_NAME", 20},
    {"F_ID", 20},
    {"F_DATETIME", -1},
    {"F_MONEY", 0},
    {"F_CANCOSTMONEY", 0},
    {"F_SHOPID", 10},
    {"F_USERID", 10},
    {"F_WORKERID", 10},
    {"F_WORKERNAME", 20},
    {"F_REMARK", 200},
    {"F_CARDTYPEID", 10},
    {"F_CARDTYPENAME", 20},
    {"F_DEDUCT", 0},
    {"F_TRANSMITGROUP", 20},
    {"F_TYPE", 50},
    {"F_CLIENTCANCOSTMONEY", 0},
    {"F_SUPPLEMENTTYPE", 10},
    {"F_WORKERDEDUCT", 200},
    {"F_FACTMONEY", 0},
    {"F_CREDITMONEY", 0},
    {"F_CLIENTSHOPID", 10},
    {"F_CARDMONEY", 0},
    {"F_CARDCANCOSTMONEY", 0},
    {"F_UNSUPPLEMENTIID", 20},
    {"F_INTEGRAL", 0},
    {"F_TRADENO", 50},
    {"F_MOVETEL", 20},
    {"F_PresentCardID", 20},
};

} // namespace

QStringList PaymentTypes()
{
    QStringList names{kCash, kBankCard};
    TClientDataSet* types = BaseDSSM ? BaseDSSM->cdsT_CHECKOUTTYPE : nullptr;
    if (!types || !types->Active())
        return names;
    TClientDataSet walk;
    walk.CloneCursor(types, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString name = walk.FieldByName(u"F_NAME"_s)->AsString().trimmed();
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}

void BuildSupplementFields(TClientDataSet& aList, const QStringList& aPayTypes, bool aPresentMoney)
{
    aList.Close();
    aList.ClearFields();
    QStringList added;
    for (const TSupplementListField& f : kSupplementListFields) {
        const QString name = QString::fromLatin1(f.name);
        added << name;
        if (f.size < 0)
            aList.AddFieldDef(name, ftDateTime, 0);
        else if (f.size == 0)
            aList.AddFieldDef(name, ftCurrency, 0);
        else
            aList.AddFieldDef(name, ftString, f.size);
    }
    if (aPresentMoney)
        aList.AddFieldDef(u"F_PRESENTMONEY"_s, ftCurrency, 0);
    for (const QString& type : aPayTypes)
        if (!added.contains(type, Qt::CaseInsensitive)) {
            added << type;
            aList.AddFieldDef(type, ftCurrency, 0);
        }
    aList.CreateDataSet();
}

void MergeSupplementPayments(TClientDataSet& aPayments, TClientDataSet& aList, bool aSeeMobile,
                             bool aPresentMoney)
{
    if (!aPayments.Active())
        return;
    // The recharge's fields the payment rows carry under the list's names.
    QList<std::pair<TField*, TField*>> copies;
    for (const TSupplementListField& f : kSupplementListFields) {
        const QString name = QString::fromLatin1(f.name);
        if (name == u"F_ID"_s || name == u"F_MONEY"_s || name == u"F_MOVETEL"_s)
            continue;
        if (TField* from = aPayments.FindField(name))
            copies << std::pair{from, aList.FieldByName(name)};
    }
    if (aPresentMoney && aPayments.FindField(u"F_PRESENTMONEY"_s))
        copies << std::pair{aPayments.FieldByName(u"F_PRESENTMONEY"_s),
                            aList.FieldByName(u"F_PRESENTMONEY"_s)};
    TField* id = aPayments.FieldByName(u"F_SUPPLEMENTID"_s);
    TField* type = aPayments.FieldByName(u"F_PAYMENTTYPE"_s);
    TField* total = aPayments.FindField(u"F_MONEYSUM"_s);
    // The payment's own money: the server names it F_PAYMENTMONEY beside the recharge's
    // F_MONEY; the online rows carry it as F_MONEY.
    TField* paid = aPayments.FindField(u"F_PAYMENTMONEY"_s);
    if (!paid)
        paid = aPayments.FieldByName(u"F_MONEY"_s);
    TField* mobile = aPayments.FindField(u"F_MOVETEL"_s);
    QString last;
    bool any = false;
    aList.DisableControls();
    for (aPayments.First(); !aPayments.Eof(); aPayments.Next()) {
        const QString recharge = id->AsString();
        if (!any || recharge != last) {
            any = true;
            last = recharge;
            aList.Append();
            aList.FieldByName(u"F_ID"_s)->SetAsString(recharge);
            aList.FieldByName(u"F_MONEY"_s)
                ->SetAsCurrency(total ? total->AsCurrency() : paid->AsCurrency());
            for (const auto& [from, to] : std::as_const(copies))
                to->SetValue(from->Value());
            aList.FieldByName(u"F_MOVETEL"_s)
                ->SetAsString(aSeeMobile ? (mobile ? mobile->AsString() : QString())
                                         : u"*********"_s);
        } else {
            aList.Edit();
        }
        const QString kind = type->AsString().trimmed();
        if (!kind.isEmpty())
            if (TField* column = aList.FindField(kind))
                column->SetAsCurrency(column->AsCurrency() + paid->AsCurrency());
        aList.Post();
    }
    aList.MergeChangeLog();
    aList.EnableControls();
}

TSupplementRows LoadSupplements(const QString& aStart, const QString& aEnd, const QString& aShops)
{
    TSupplementRuleClient proxy;
    TSupplementRows rows;
    rows.Payments = proxy.GetVPaymentByDate(aStart, aEnd, aShops);
    rows.TimeItems = proxy.GetVSupplementByTimeByDate(aStart, aEnd, aShops);
    rows.Tickets = proxy.GetVSupplementByTicketByDate(aStart, aEnd, aShops);
    return rows;
}

bool IsDayLocked(const QString& aShopID, const QString& aSupplementID)
{
    return gShopWorkerQueueParameter.IsUseDayReport &&
           TDayLockRuleClient().GetSupplentIdIsLock(aShopID, aSupplementID);
}

QString EditRefusal(const TEditFacts& aFacts)
{
    if (aFacts.SupplementType == u"补充"_s)
        return u"您不能修改补充类型的充值记录！"_s;
    if (aFacts.SupplementType == u"退卡返现"_s)
        return u"您不能修改退卡返现记录！"_s;
    if (!aFacts.MayEdit)
        return u"您没有修改充值记录的权限！"_s;
    if (!aFacts.NoTimeLimit && aFacts.RechargedAt.isValid() &&
        aFacts.Now > aFacts.RechargedAt.addDays(aFacts.Days))
        return u"您输入的充值单已经超过重新录入员工的期限[%1]天！请检查!"_s.arg(aFacts.Days);
    return {};
}

QString ChangeTypeRefusal(const QString& aCurrent, const QString& aChosen)
{
    if (aCurrent.contains(u"储值卡"_s) || aCurrent.trimmed() == u"挂账"_s)
        return u"此类型不能修改！"_s;
    if (aChosen.trimmed() == aCurrent.trimmed())
        return u"类型相同！无需修改"_s;
    return {};
}

QString ChangeTypeRowRefusal(const QString& aCurrent)
{
    return aCurrent.contains(u'|') ? u"不允许修改多种付款方式的充值类型！"_s : QString();
}

bool SaveSupplementType(const QString& aSupplementID, const QString& aOld, const QString& aNew)
{
    if (!TSupplementRuleClient().UpDateSupplementType(aSupplementID, aNew))
        return false;
    TKivLog::Start();
    TKivLog::CreateDataUploadLog(u"T_Supplement"_s, aSupplementID, u"修改充值付款方式"_s,
                                 u"/充值修改付款方式:"_s + aOld + u"->"_s + aNew);
    TKivLog::Commit();
    return true;
}

} // namespace SupplementBrowse
