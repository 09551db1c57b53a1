/*
 * Fills the recharge list and carries out the work on one stored recharge: changing its payment
 * type, printing its receipt again and reversing it. For the list, PaymentTypes names the money
 * columns, BuildSupplementFields creates them, and only then can MergeSupplementPayments fold the
 * loaded payment rows in. A reversal is put together on local copies of the server's rows and
 * leaves through a single SaveByAllDelta call. The state kept between calls is the table of
 * reversal sets sent, from which an unanswered one goes out again unchanged. The refusal functions
 * return the text to show, empty when the operation may go on.
 */
#include "SupplementBrowseLogic.h"

#include "AppInfo.h"
#include "GetSaveAllRule.h"
#include "Kiv.CashPro.Routines.h"
#include "Kiv.Checkout.AfterCommit.h"
#include "Kiv.MoneyLog.h"
#include "KivDataSetJson.h"
#include "NewRowIds.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "SmsOutbox.h"
#include "SupplementEdiTOnlineLogic.h"
#include "TorvixPlatformClient.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMReports.h"
#include "journal/KivLog.h"
#include "proxies/ArrearageRuleClient.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/CardTypeRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/DayLockRuleClient.h"
#include "proxies/ReportPrintRuleClient.h"
#include "proxies/SupplementRuleClient.h"
#include "report/Report.h"

#include "Currency.h"
#include "DateTime.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonObject>
#include <QLocale>
#include <QUuid>

#include <cstdlib>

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
// The order here is the order of the list's columns. The same table drives the copying in
// MergeSupplementPayments and the payment fields of LoadSupplementsOnline, so an entry added here
// changes all three.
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

// An absent field, a null and a blank text all come back as an empty string, so callers need a
// single test.
QString revTextOf(const TClientDataSet& ds, const QString& aField)
{
    const TField* f = ds.FindField(aField);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

} // namespace

// Cash and bank card come first and are there even when the shared type table is not loaded. The
// other names follow in table order, trimmed, with blanks and repeats left out.
QStringList PaymentTypes()
{
    QStringList names{kCash, kBankCard};
    TClientDataSet* types = BaseDSSM ? BaseDSSM->cdsT_CHECKOUTTYPE : nullptr;
    if (!types || !types->Active())
        return names;
    TClientDataSet walk;
    // The walk runs on a clone so that the shared table's own cursor stays where other users of it
    // left it.
    walk.CloneCursor(types, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString name = walk.FieldByName(u"F_NAME"_s)->AsString().trimmed();
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}

// Rebuilds the list from nothing, since the payment types and with them the columns may differ
// from one load to the next. Rows already in the list are lost.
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
    // A type whose name is already a column, in any letter case, gets no second one: field names
    // must be unique within a data set.
    for (const QString& type : aPayTypes)
        if (!added.contains(type, Qt::CaseInsensitive)) {
            added << type;
            aList.AddFieldDef(type, ftCurrency, 0);
        }
    aList.CreateDataSet();
}

// Turns one row per payment into one row per recharge. Rows of the same recharge must follow each
// other, because only the previous id is compared; a recharge that came up again later would get a
// second row. The list must have been built with the same aPresentMoney, as the gift column is
// fetched by name here.
void MergeSupplementPayments(TClientDataSet& aPayments, TClientDataSet& aList, bool aSeeMobile,
                             bool aPresentMoney)
{
    if (!aPayments.Active())
        return;
    // The recharge's fields the payment rows carry under the list's names.
    QList<std::pair<TField*, TField*>> copies;
    for (const TSupplementListField& f : kSupplementListFields) {
        const QString name = QString::fromLatin1(f.name);
        // These three are set by hand below: F_ID comes from F_SUPPLEMENTID, F_MONEY is the
        // recharge's total and not one payment's share, and F_MOVETEL may have to be masked.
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
        // The flag opens a row for the first payment even if its id is empty and so equals the
        // initial value of last.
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
        // Each payment is added to the column named after its type: cash 30, bank card 50 and cash
        // 20 give one row with 50 under cash and 50 under bank card. A type without a column is
        // passed over here, and its money then shows only in the recharge's total.
        if (!kind.isEmpty())
            if (TField* column = aList.FindField(kind))
                column->SetAsCurrency(column->AsCurrency() + paid->AsCurrency());
        aList.Post();
    }
    // The rows were loaded, not edited, so the change log is folded away and the list does not
    // count them as pending changes.
    aList.MergeChangeLog();
    aList.EnableControls();
}

// Three queries with the same period and shops; the time-card and coupon rows belong to the
// payments' recharges by F_SUPPLEMENTID.
TSupplementRows LoadSupplements(const QString& aStart, const QString& aEnd, const QString& aShops)
{
    TSupplementRuleClient proxy;
    TSupplementRows rows;
    rows.Payments = proxy.GetVPaymentByDate(aStart, aEnd, aShops);
    rows.TimeItems = proxy.GetVSupplementByTimeByDate(aStart, aEnd, aShops);
    rows.Tickets = proxy.GetVSupplementByTicketByDate(aStart, aEnd, aShops);
    return rows;
}

// Gives the platform's JSON the shape of a server answer, so that the callers handle both sources
// alike. An empty array still yields a data set with all the columns named, only without rows.
OleVariant PlatformRows(const QJsonArray& aRows, const QList<TPlatformField>& aFields)
{
    TClientDataSet ds;
    for (const TPlatformField& f : aFields)
        ds.AddFieldDef(f.Name, f.Type, f.Size);
    ds.CreateDataSet();
    JsonArrayToDataSet(ds, aRows);
    return ds.Data();
}

TSupplementRows LoadSupplementsOnline(const QString& aStart, const QString& aEnd,
                                      const QString& aShops)
{
    const QString query = ClientsQuery::BuildQuery(TTorvixBase::GetShopID(aShops), aStart, aEnd);
    TTorvixPlatformClient platform;
    // The payment rows: the list's fields, the payment's own type and money, the total.
    QList<TPlatformField> payments;
    // The size codes of the field table are translated as in BuildSupplementFields; the -1 of the
    // time field becomes size 0.
    for (const TSupplementListField& f : kSupplementListFields)
        payments.append({QString::fromLatin1(f.name),
                         f.size < 0 ? ftDateTime : (f.size == 0 ? ftCurrency : ftString),
                         std::max(0, f.size)});
    payments << TPlatformField{u"F_SUPPLEMENTID"_s, ftString, 20}
             << TPlatformField{u"F_PAYMENTTYPE"_s, ftString, 20}
             << TPlatformField{u"F_MONEYSUM"_s, ftCurrency, 0}
             << TPlatformField{u"F_PRESENTMONEY"_s, ftCurrency, 0};
    TSupplementRows rows;
    rows.Payments = PlatformRows(platform.GetSupplements(query), payments);
    rows.TimeItems =
        PlatformRows(platform.GetSupplementByTime(query), {{u"F_ID"_s, ftString, 20},
                                                           {u"F_SUPPLEMENTID"_s, ftString, 20},
                                                           {u"F_GOODSID"_s, ftString, 30},
                                                           {u"F_GOODSNAME"_s, ftString, 50},
                                                           {u"F_PRICE"_s, ftCurrency, 0},
                                                           {u"F_AMOUNT"_s, ftCurrency, 0},
                                                           {u"F_REMARK"_s, ftString, 250},
                                                           {u"F_TRANSMITGROUP"_s, ftString, 20}});
    // No coupon rows are requested from the platform. The empty set still carries the columns, so
    // the coupon part has the same structure to work on in both modes.
    rows.Tickets = PlatformRows({}, {{u"F_SUPPLEMENTID"_s, ftString, 20},
                                     {u"F_TYPEID"_s, ftString, 20},
                                     {u"F_TYPENAME"_s, ftString, 50},
                                     {u"F_AMOUNT"_s, ftCurrency, 0},
                                     {u"F_ENDDATE"_s, ftDateTime, 0}});
    return rows;
}

// With day reports switched off nothing counts as locked and the server is not asked.
bool IsDayLocked(const QString& aShopID, const QString& aSupplementID)
{
    return gShopWorkerQueueParameter.IsUseDayReport &&
           TDayLockRuleClient().GetSupplentIdIsLock(aShopID, aSupplementID);
}

// The kind of recharge is tested before the right, so a supplementary or card-return record is
// refused even to a user who may edit.
QString EditRefusal(const TEditFacts& aFacts)
{
    if (aFacts.SupplementType == u"补充"_s)
        return u"您不能修改补充类型的充值记录！"_s;
    if (aFacts.SupplementType == u"退卡返现"_s)
        return u"您不能修改退卡返现记录！"_s;
    if (!aFacts.MayEdit)
        return u"您没有修改充值记录的权限！"_s;
    // The limit counts in whole days from the recharge's own time: with 3 days, one made on the
    // 1st at 10:00 can be edited up to and including the 4th at 10:00. An invalid recharge time
    // skips the limit.
    if (!aFacts.NoTimeLimit && aFacts.RechargedAt.isValid() &&
        aFacts.Now > aFacts.RechargedAt.addDays(aFacts.Days))
        return u"您输入的充值单已经超过重新录入员工的期限[%1]天！请检查!"_s.arg(aFacts.Days);
    return {};
}

// Any type containing the stored-value card's name is fixed, while the on-account type must match
// as a whole. Both names are compared without surrounding blanks, so a difference in spaces alone
// is no change.
QString ChangeTypeRefusal(const QString& aCurrent, const QString& aChosen)
{
    if (aCurrent.contains(u"储值卡"_s) || aCurrent.trimmed() == u"挂账"_s)
        return u"此类型不能修改！"_s;
    if (aChosen.trimmed() == aCurrent.trimmed())
        return u"类型相同！无需修改"_s;
    return {};
}

// A bar in the type text stands between several payment types. Such a recharge has no single type
// to replace, so it is refused before any choice is offered.
QString ChangeTypeRowRefusal(const QString& aCurrent, bool aReversed)
{
    if (aReversed)
        return u"已反充值的充值记录和反充值记录不能修改付款方式"_s;
    return aCurrent.contains(u'|') ? u"不允许修改多种付款方式的充值类型！"_s : QString();
}

// The store is changed first, on the platform or on the server, and a failure returns false with
// nothing logged. The old type is needed only for the log text; the platform call takes no
// operation id.
bool SaveSupplementType(const QString& aSupplementID, const QString& aOld, const QString& aNew,
                        bool aOnline)
{
    // The change's id, taken once: the pool's retry of a lost answer sends the same one, which
    // the server answers done.
    const QString operation = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (aOnline ? !TTorvixPlatformClient().ChangeSupplementType(aSupplementID, aNew)
                : !TSupplementRuleClient().UpDateSupplementType(aSupplementID, aNew, operation))
        return false;
    TKivLog::Start();
    TKivLog::CreateDataUploadLog(u"T_Supplement"_s, aSupplementID, u"修改充值付款方式"_s,
                                 u"/充值修改付款方式:"_s + aOld + u"->"_s + aNew);
    TKivLog::Commit();
    return true;
}

} // namespace SupplementBrowse

// The reversal --------------------------------------------------------------------------

namespace SupplementBrowse {

namespace {

// Table numbers handed to the id rules when keys for new rows are requested. The recharge table's
// number serves twice in a reversal, for its string id and for its integer id.
constexpr int kRevSupplementTable = 1;
constexpr int kRevSupplementByTimeTable = 19;
constexpr int kRevMemberByTimeTable = 20;
constexpr int kRevArrearageTable = 35;
constexpr int kRevPaymentTable = 119;

QString revText(const TClientDataSet& ds, const QString& aField)
{
    const TField* f = ds.FindField(aField);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// An absent or null amount counts as 0, so the sums of a reversal can be worked out without
// testing each field.
Currency revMoney(const TClientDataSet& ds, const QString& aField)
{
    const TField* f = ds.FindField(aField);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// A column the table does not have is passed over silently, so an optional amount needs no test at
// the call.
void revSetMoney(TClientDataSet& ds, const QString& aField, Currency aValue)
{
    if (TField* f = ds.FindField(aField))
        f->SetAsCurrency(aValue);
}

// New rows keyed once by the server, both keys where the table has them.
void revKeyNewRows(TClientDataSet& ds, int aTable)
{
    if (!ds.Active() || ds.ChangeCount() == 0)
        return;
    if (ds.FindField(u"F_AUTOID"_s))
        FillNewAutoIDs(ds, aTable, 1);
    if (ds.FindField(u"F_ID"_s) && ds.FieldByName(u"F_ID"_s)->DataType() == ftString)
        FillNewAutoIDsByShop(ds, aTable, 2, gShopID);
}

// An empty variant stands for "nothing changed in this table", which also covers a set that was
// never opened.
OleVariant revDelta(TClientDataSet& ds)
{
    return ds.Active() && ds.ChangeCount() > 0 ? ds.Delta() : OleVariant();
}

// A recharge's points taken back by the shop's setting for points the member no longer
// holds; false with the refusal or at the cashier's No.
bool revPoints(int aSetting, Currency aHeld, Currency aGiven, const TReverseAsk& aAsk,
               Currency& oPoints, QString& oRefusal)
{
    oPoints = aHeld;
    if (aGiven <= Currency())
        return true;
    bool letFall = false;
    if (aHeld < aGiven) {
        const QString head = u"反充值该记录将导致会员的积分值变为负数, "_s;
        if (aSetting == 0) {
            oRefusal = head + u"当前设置[不允许对此类充值记录进行反充值操作]"_s;
            return false;
        }
        if (aSetting == 1 && !aAsk(head + u"当前设置将[扣除会员现有所有积分],是否继续?"_s))
            return false;
        if (aSetting == 2) {
            if (!aAsk(head + u"当前设置将使得[会员积分变为负数],是否继续?"_s))
                return false;
            letFall = true;
        }
    }
    oPoints = aHeld - aGiven;
    if (!letFall && oPoints < Currency())
        oPoints = Currency();
    return true;
}

// The reversal's own time-card rows: the table's columns only, not the view's names.
void revTimeRowFields(TClientDataSet& ds)
{
    ds.AddFieldDef(u"F_AUTOID"_s, ftInteger, 0);
    ds.AddFieldDef(u"F_ID"_s, ftString, 20);
    ds.AddFieldDef(u"F_SUPPLEMENTAUTOID"_s, ftInteger, 0);
    ds.AddFieldDef(u"F_SUPPLEMENTID"_s, ftString, 20);
    ds.AddFieldDef(u"F_GOODSID"_s, ftString, 30);
    ds.AddFieldDef(u"F_PRICE"_s, ftCurrency, 0);
    ds.AddFieldDef(u"F_AMOUNT"_s, ftCurrency, 0);
    ds.AddFieldDef(u"F_REMARK"_s, ftString, 250);
    ds.CreateDataSet();
}

// The set sent per reversed recharge, with its reversal id and notice: a lost answer is
// sent again as it was, and the notice follows the stored reversal all the same.
struct TRevSent
{
    OleVariant Set;
    QString ReversalID;
    TUnSupplementSMS Notice;
};
// Keyed by the id of the recharge being reversed, not by the reversal's own. The table lives in
// memory as long as the program runs.
QHash<QString, TRevSent>& revSentSets()
{
    static QHash<QString, TRevSent> sets;
    return sets;
}

// The station's settings, read from the program folder the windows use.
TAppInfo revAppInfo()
{
    return TAppInfo(windowServices().programFolder ? windowServices().programFolder()
                                                   : QCoreApplication::applicationDirPath());
}

// The reversal's step on the recharge road: its SMS, once per reversal id.
void revInstallRoad()
{
    // A static local is initialised once, so the step is registered at the first call and later
    // calls do nothing.
    static const bool installed = [] {
        TCheckoutAfterCommit::Install(
            u"recharge.reversal.sms"_s,
            [](const TCommittedCheckout& c) {
                const QString text = c.Extra.value(u"ReversalSms"_s).toString();
                const QString to = c.Extra.value(u"ReversalSmsTo"_s).toString();
                // An empty text or number means no message is due; Text returns empty for exactly
                // that purpose.
                if (!text.isEmpty() && !to.isEmpty())
                    TSmsOutbox::Instance().Send(to, text, 1);
            },
            TCheckoutAfterCommit::Thread::Background, TCheckoutRoad::Recharge);
        return true;
    }();
    (void)installed;
}

} // namespace

// A card-return record has its own form whichever printer was chosen, so its test comes before
// aViewCard.
QString ReceiptTemplate(const QString& aSupplementType, bool aViewCard)
{
    if (aSupplementType == u"退卡返现"_s)
        return u"退卡返现.frf"_s;
    return aViewCard ? u"ViewCardSupplementEdit.frf"_s : u"SupplementEdit.frf"_s;
}

// The recharge is read first because the member and card type are looked up by ids stored in it.
// If it is not found, the other parts stay empty and no further query is made.
TReceiptRows LoadReceiptRows(const QString& aSupplementID)
{
    TSupplementRuleClient rule;
    TReceiptRows rows;
    rows.Supplement = rule.GetByAutoID(aSupplementID);
    TClientDataSet recharge;
    recharge.SetData(rows.Supplement);
    if (!recharge.Active() || recharge.IsEmpty())
        return rows;
    rows.ByTime = rule.GetSupplementByTimeByAutoID(aSupplementID);
    rows.Workers = rule.GetSupplementWorkerByAutoID(aSupplementID);
    const QString member = revTextOf(recharge, u"F_CLIENTID"_s);
    rows.Client = TClientRuleClient().GetByID(member);
    rows.MemberByTime = TClientRuleClient().GetMemberByTimeByID(member);
    rows.CardType = TCardTypeRuleClient().GetByID(revTextOf(recharge, u"F_CARDTYPEID"_s));
    return rows;
}

// Gathers what the receipt needs in one go, and Make later builds the report from it without
// querying these rows again. Found is false when the recharge no longer exists; Template and
// PrintCount are then not filled.
TStoredReceipt TStoredReceipt::Load(const QString& aSupplementID, bool aViewCard)
{
    TStoredReceipt r;
    r.ViewCard = aViewCard;
    r.Rows = LoadReceiptRows(aSupplementID);
    TClientDataSet recharge;
    recharge.SetData(r.Rows.Supplement);
    r.Found = recharge.Active() && !recharge.IsEmpty();
    if (!r.Found)
        return r;
    r.Template =
        u"Report/"_s + ReceiptTemplate(revTextOf(recharge, u"F_SUPPLEMENTTYPE"_s), aViewCard);
    // Counted only once the recharge is known to exist, since the call itself logs a print. Every
    // successful Load therefore counts as one print while counting is on.
    r.PrintCount = CountReceiptPrint(aSupplementID);
    return r;
}

// The report is given pointers to the data sets in aHold, so aHold must outlive every use of the
// report.
void TStoredReceipt::Make(TReport& aReport, TReceiptDataSets& aHold) const
{
    aHold.Supplement.SetData(Rows.Supplement);
    aHold.ByTime.SetData(Rows.ByTime);
    aHold.Workers.SetData(Rows.Workers);
    ShowWorkerNumbers(aHold.Workers);
    aHold.Client.SetData(Rows.Client);
    aHold.MemberByTime.SetData(Rows.MemberByTime);
    aHold.CardType.SetData(Rows.CardType);
    aReport.LoadFromFile(WorkerQueueQueryWidgets::ProgramFile(Template));
    FillReportShopInfo(aReport);
    // A count of 0 (counting off) or 1 (first print) leaves the memo as the template has it; from
    // 2 on the count is written in.
    if (PrintCount > 1)
        aReport.SetMemoFirstLine(u"PrintCount",
                                 TSupplementOnlineWindowLogic::PrintCountText(PrintCount));
    aReport.BindDataSet(u"cdsSupplement"_s, &aHold.Supplement);
    aReport.BindDataSet(u"cdsSupplementByTime"_s, &aHold.ByTime);
    aReport.BindDataSet(u"cdsSupplementWorker"_s, &aHold.Workers);
    aReport.BindDataSet(u"cdsClient"_s, &aHold.Client);
    aReport.BindDataSet(u"cdsMemberByTime"_s, &aHold.MemberByTime);
    aReport.BindDataSet(u"cdsVCardType"_s, &aHold.CardType);
}

// Returns 0 without calling the server when print counting is off.
int CountReceiptPrint(const QString& aSupplementID)
{
    if (!gShopWorkerQueueParameter.IsUseReportPrintCount)
        return 0;
    return TReportPrintRuleClient().AddPrintLog(gShopID, u"SupplentID"_s, QString(), aSupplementID,
                                                gUserName);
}

// Replaces the stored archive id in F_WORKERID by the number shown to people. The field is
// overwritten, so a second pass over the same rows would look up a shown number as if it were an
// archive id.
void ShowWorkerNumbers(TClientDataSet& aWorkers)
{
    TField* worker = aWorkers.Active() ? aWorkers.FindField(u"F_WORKERID"_s) : nullptr;
    if (!worker)
        return;
    for (aWorkers.First(); !aWorkers.Eof(); aWorkers.Next()) {
        aWorkers.Edit();
        worker->SetAsString(FindWorkerIDByArchivesID(worker->AsString()));
        aWorkers.Post();
    }
    // The exchange is for display only; folding the log keeps it from looking like a change to
    // save.
    aWorkers.MergeChangeLog();
    aWorkers.First();
}

// Discards whatever the notice held before, so one object can serve several reversals without
// carrying over a name or number.
void TUnSupplementSMS::Init()
{
    *this = TUnSupplementSMS();
    Sex = u"男"_s;
    DateTime = Clock::currentDateTime();
}

// Empty in three cases: the member does not take messages, the station has no template, or its
// switch for reversal messages is off. An empty text is how the sending step learns to send
// nothing.
QString TUnSupplementSMS::Text() const
{
    const TAppInfo info = revAppInfo();
    QString text = info.UnSupplement();
    if (!IfSMS || text.isEmpty() || !info.IsUnSupplement())
        return {};
    text.replace(u"[卡号]"_s, CardId, Qt::CaseInsensitive);
    text.replace(u"[姓名]"_s, Name, Qt::CaseInsensitive);
    text.replace(u"[时间]"_s, DateTime.toString(u"yyyy-MM-dd HH:mm"_s), Qt::CaseInsensitive);
    text.replace(u"[金额]"_s, Money.toString(2), Qt::CaseInsensitive);
    text.replace(u"[余额]"_s, CancostMoney.toString(2), Qt::CaseInsensitive);
    return text;
}

// The reversal's id goes in as the checkout id of the after-commit run, so a reversal without an
// id has nothing to be recognised by and is left out. The run is started even for an empty text,
// and the step then does nothing.
void TUnSupplementSMS::Send(const QString& aReversalID) const
{
    if (aReversalID.isEmpty())
        return;
    revInstallRoad();
    TCommittedCheckout c;
    c.Road = TCheckoutRoad::Recharge;
    c.CheckoutID = aReversalID;
    c.ClientID = CardId;
    c.Type = u"反充值"_s;
    // The text is put together here, where the station's settings are read; the step only
    // hands it on.
    c.Extra.insert(u"ReversalSms"_s, Text());
    c.Extra.insert(u"ReversalSmsTo"_s, Telephone);
    TCheckoutAfterCommit::Run(c);
}

// The member must have been read before the reversal was stored, because the recharge's amount is
// taken off the balance here. With 300 held and 100 reversed the notice says 200; a row read
// afterwards would have it taken off twice.
TUnSupplementSMS TUnSupplementSMS::FromPlatformMember(const QString& aClientID,
                                                      const QJsonArray& aMember,
                                                      Currency aRechargeCanCost)
{
    TUnSupplementSMS n;
    n.Init();
    n.CardId = aClientID;
    n.Money = aRechargeCanCost;
    const QJsonObject member = aMember.isEmpty() ? QJsonObject() : aMember.first().toObject();
    // The platform's keys are the field names without "F_", in any letter case.
    const auto value = [&member](QStringView aField) -> QJsonValue {
        const QString bare = aField.mid(2).toString();
        for (auto it = member.begin(); it != member.end(); ++it)
            if (it.key().compare(bare, Qt::CaseInsensitive) == 0 ||
                it.key().compare(aField, Qt::CaseInsensitive) == 0)
                return it.value();
        return QJsonValue();
    };
    const auto textOf = [&value](QStringView aField) {
        const QJsonValue v = value(aField);
        return v.isDouble() ? QString::number(v.toDouble()) : v.toString().trimmed();
    };
    // Without a member row the notice keeps the card number and the amount, and there is no
    // telephone to send to.
    if (member.isEmpty())
        return n;
    n.Telephone = textOf(u"F_MOVETEL");
    n.Name = textOf(u"F_NAME");
    const QJsonValue balance = value(u"F_CANCOSTMONEY");
    // A numeric balance is written out with four fixed decimals before parsing, which avoids an
    // exponent in the text. A balance that cannot be parsed counts as 0.
    const std::optional<Currency> held =
        balance.isDouble() ? Currency::parse(QString::number(balance.toDouble(), 'f', 4))
                           : Currency::parse(balance.toString());
    n.CancostMoney = held.value_or(Currency()) - aRechargeCanCost;
    const QJsonValue sms = value(u"F_ISSMSAWOKE");
    // The platform may send this flag as a boolean, a number or a text; the number 1 becomes the
    // text "1" in textOf.
    n.IfSMS = sms.isBool() ? sms.toBool() : textOf(u"F_ISSMSAWOKE") == u"1"_s;
    if (!textOf(u"F_SEX").isEmpty())
        n.Sex = textOf(u"F_SEX");
    return n;
}

// ReverseSupplement writes the partner's id into both records, so this one test stops a second
// reversal of the recharge as well as a reversal of the reversal.
QString ReverseRowRefusal(const QString& aSupplementType, const QString& aPartner)
{
    if (!aPartner.trimmed().isEmpty())
        return u"被反充值过的记录,不允许操作!"_s;
    if (aSupplementType == u"退卡返现"_s)
        return u"您不能修改退卡返现记录！"_s;
    if (aSupplementType == u"补充"_s)
        return u"补充充值单不能反充值！请到营业流水报表中删除结账单"_s;
    return {};
}

// The current moment itself is allowed, and so is any earlier time.
QString ReverseTimeRefusal(const QDateTime& aAt, const QDateTime& aNow)
{
    return aAt > aNow ? u"反充时间不允许比当前时间更晚!"_s : QString();
}

// Reads the stored rows, changes local copies and sends all changes together, so every refusal
// before the sending leaves the stored data untouched. The questions of aAsk come up in the
// middle, while the member row is being edited. Sending the notice is left to the caller, who gets
// it in the result with the reversal's id.
TReverseResult ReverseSupplement(const TReverseRequest& q, const TReverseAsk& aAsk)
{
    TReverseResult res;
    res.Notice.Init();
    res.Notice.CardId = q.ClientID;
    // Returns a copy of the result with the text in it. The error flag separates failures and
    // damaged data from ordinary refusals.
    const auto refuse = [&res](const QString& aText, bool aError = false) {
        res.Message = aText;
        res.Error = aError;
        return res;
    };
    // Both ordinary outcomes of the first sending remove the entry, so finding one means that call
    // was left without an answer. The request's new values, such as another reversal time, are not
    // used then: the stored set goes out as it was built.
    if (const auto sent = revSentSets().constFind(q.SupplementID); sent != revSentSets().cend()) {
        // The answer to this set was lost: the same set, the same reversal id.
        const TRevSent again = *sent;
        int errors = 0;
        QString message;
        TSupplementRuleClient().SaveByAllDelta(again.Set, errors, message);
        // -1 is tested by itself because it also reports a failure and the test for a positive
        // count would miss it.
        if (errors > 0 || errors == -1)
            return refuse(u"保存信息时有错误产生，请检查！"_s + message, true);
        // The entry was copied into again, so its id and notice can still be read after this.
        revSentSets().remove(q.SupplementID);
        res.Saved = true;
        res.ReversalID = again.ReversalID;
        res.Notice = again.Notice;
        return res;
    }
    TSupplementRuleClient rule;
    // The stored recharge first: its figures, not the list's, are taken back.
    TClientDataSet rec;
    rec.SetData(rule.GetByAutoID(q.SupplementID));
    if (!rec.Active() || rec.IsEmpty())
        return refuse(u"找不到原始记录，请检查！"_s);
    // Either spelling of the partner field counts; revText returns an empty string for the one the
    // row does not have. The test is made on the stored row because the list may be older than
    // another station's reversal.
    if (!revText(rec, u"F_UNSUPPLEMENTID"_s).isEmpty() ||
        !revText(rec, u"F_UNSUPPLEMENTIID"_s).isEmpty())
        return refuse(u"该记录已经被反充值，请刷新检查！"_s);
    // The balance loses F_CANCOSTMONEY while the discount is worked out from F_MONEY. For a
    // recharge of 90 paid and 100 credited, 100 comes off the balance.
    const Currency c = revMoney(rec, u"F_CANCOSTMONEY"_s);
    const Currency m = revMoney(rec, u"F_MONEY"_s);
    const Currency given = revMoney(rec, u"F_INTEGRAL"_s);

    // The member.
    TClientDataSet client;
    client.SetData(TClientRuleClient().GetByID(q.ClientID));
    // Locate also places the cursor on the member, and all later reads and writes of client rely
    // on that position.
    if (!client.Active() || !client.Locate(u"F_ID"_s, OleVariant(q.ClientID)))
        return refuse(u"该会员记录不存在，请检查！"_s, true);
    const bool words = gShopWorkerQueueParameter.IsCompelVerificationClinetCanMoney;
    const Currency before = revMoney(client, u"F_CANCOSTMONEY"_s);
    // The word is checked against the balance as stored, before anything changes it. The new one
    // further down is built from the same three ingredients, with the new balance in place of the
    // old.
    if (words &&
        !CheckVerificationWord(q.ClientID, before.toString(),
                               revText(client, u"F_VerificationWord"_s), VerificationWordKey()))
        return refuse(u"会员余额校验出错,请通知管理员!"_s, true);
    TClientDataSet items;
    items.SetData(TClientRuleClient().GetMemberByTimeByID(q.ClientID));
    // The row stays in edit state until the Post after the gift money, so all changes to the
    // member form one update.
    client.Edit();

    // First-consumption limit of a recharge made the day the card type gave it.
    const TField* last = client.FindField(u"F_LASTSUPPLEMENTDATETIME"_s);
    // A missing last-recharge date becomes 1900, which is far outside the 24 hours tested next, so
    // the limit is then left alone.
    const QDateTime lastAt = last && !last->IsNull() ? last->AsDateTime().toDateTime()
                                                     : QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    // The distance is taken without its sign, so the recharge may lie up to 24 hours before or
    // after the member's last one.
    if (q.RechargedAt.isValid() && std::abs(q.RechargedAt.secsTo(lastAt)) < 24 * 3600 &&
        !q.CardTypeID.isEmpty()) {
        TClientDataSet type;
        type.SetData(TCardTypeRuleClient().GetByID(q.CardTypeID));
        const Currency first = revMoney(type, u"F_FIRSTLIMITMONEY"_s);
        if (type.Active() && !type.IsEmpty() && first > Currency() &&
            revMoney(type, u"F_CANCOSTMONEY"_s) == c && client.FindField(u"F_LIMITMONEY"_s)) {
            // Only a recharge of exactly the amount set for the card type takes the first limit
            // back. With a first limit of 100, a member limit of 150 falls to 50 and one of 80 to
            // 0, never below.
            const Currency limit = revMoney(client, u"F_LIMITMONEY"_s) - first;
            revSetMoney(client, u"F_LIMITMONEY"_s, limit < Currency() ? Currency() : limit);
        }
    }

    // The debt still open on the recharge is settled by the reversal.
    TClientDataSet debts;
    TArrearageRuleClient arrears;
    const Currency owed = arrears.GetTotalMoneyBySupplementID(q.SupplementID);
    debts.SetData(arrears.GetSupplementDataBySupplementID(q.SupplementID));
    if (debts.Active() && !debts.IsEmpty()) {
        debts.First();
        // The values are copied before the row is edited, so the repayment row made from them
        // starts from the debt as it stood.
        std::vector<OleVariant> copy;
        for (int f = 0; f < debts.FieldCount(); ++f)
            copy.push_back(debts.Field(f)->Value());
        const QString first = revText(debts, u"F_ID"_s);
        // The debt is marked settled, and a second row of the repayment type is added that points
        // back to it through F_BACKID and carries the whole open amount.
        debts.Edit();
        debts.FieldByName(u"F_STATE"_s)->SetAsString(u"已还清"_s);
        if (TField* f = debts.FindField(u"F_REMARK"_s))
            f->SetAsString(u"反充值"_s);
        if (TField* f = debts.FindField(u"F_BACKDATE"_s))
            f->SetAsDateTime(TDateTime::fromDateTime(Clock::currentDateTime()));
        debts.Post();
        debts.AppendRecord(copy);
        // AppendRecord leaves the cursor on the row just added, so this edit changes the copy and
        // not the debt.
        debts.Edit();
        // A temporary key keeps the copy from sharing the debt's F_ID; revKeyNewRows goes over
        // this set before its delta is taken.
        debts.FieldByName(u"F_ID"_s)->SetAsString(u"-1000"_s);
        if (TField* f = debts.FindField(u"F_AUTOID"_s))
            f->Clear();
        debts.FieldByName(u"F_BACKID"_s)->SetAsString(first);
        debts.FieldByName(u"F_TYPE"_s)->SetAsString(u"还款"_s);
        // The repayment carries the chosen reversal time, while the debt's F_BACKDATE above takes
        // the current time.
        debts.FieldByName(u"F_DATE"_s)->SetAsDateTime(TDateTime::fromDateTime(q.ReverseAt));
        debts.FieldByName(u"F_STATE"_s)->SetAsString(u"已还清"_s);
        revSetMoney(debts, u"F_MONEY"_s, owed);
        debts.Post();
        if (TField* f = client.FindField(u"F_ARREARAGEMONEY"_s); f && !f->IsNull())
            f->SetAsCurrency(f->AsCurrency() - owed);
    }

    // Balance and discount: the money paid for the old balance less this recharge's, over
    // the new balance.
    const Currency after = before - c;
    // The discount is a percentage, so rebate times balance is the money paid for it, times 100.
    // With 95 on a balance of 300, reversing 90 paid for 100 gives (28500 - 9000) / 200 = 97.5. A
    // balance of exactly 0 gives a discount of 0, as there is nothing to divide by.
    const Currency rebate = revMoney(client, u"F_REBATE"_s);
    // Kept in two decimals, as the member's discount is stored.
    const Currency newRebate = after.isZero() ? Currency() : (rebate * before - m * 100) / after;
    revSetMoney(client, u"F_REBATE"_s, Currency::parse(newRebate.toString(2)).value_or(Currency()));
    revSetMoney(client, u"F_CANCOSTMONEY"_s, after);
    // The word depends on the balance, so it has to be rebuilt with it; the old one would fail the
    // check at the next reversal.
    if (words)
        client.FieldByName(u"F_VerificationWord"_s)
            ->SetAsString(
                BuildVerificationWord(q.ClientID, after.toString(), VerificationWordKey()));
    revSetMoney(client, u"F_SUPPLEMENTTOTALMONEY"_s,
                revMoney(client, u"F_SUPPLEMENTTOTALMONEY"_s) - c);
    revSetMoney(client, u"F_SUPPLEMENTTOTALTIME"_s,
                revMoney(client, u"F_SUPPLEMENTTOTALTIME"_s) - Currency(1));
    Currency pointsAfter;
    QString refusal;
    if (!revPoints(q.PointsSetting, revMoney(client, u"F_INTEGRAL"_s), given, aAsk, pointsAfter,
                   refusal)) {
        // Drops the edits made to the local member row so far. After a No the refusal is empty,
        // and the result goes back unsaved without a message.
        client.Cancel();
        return refuse(refusal);
    }
    revSetMoney(client, u"F_INTEGRAL"_s, pointsAfter);
    const Currency gift = revMoney(rec, u"F_PRESENTMONEY"_s);
    if (gSystemParameter.EnableClientPresentMoney && gift > Currency())
        revSetMoney(client, u"F_PRESENTMONEY"_s, revMoney(client, u"F_PRESENTMONEY"_s) - gift);
    client.Post();

    if (gSystemParameter.IsDataUpLoad) {
        // The journal opened here collects the entries of the following steps until TakePending
        // below moves them into the set, so they are sent with the reversal and not separately.
        TKivLog::Start();
        TKivLog::CreateDataUploadLog(u"T_CLIENT"_s, q.SupplementID, u"反充值"_s,
                                     u"卡号:"_s + q.ClientID + u' ' + q.Type + u'\\' + q.MoneyText +
                                         u'\\' + q.CanCostText);
    }

    // The negated partner record with its payments.
    const QString reversal = TAutoIDRuleClient().GetNewStringIDByShop(kRevSupplementTable, gShopID);
    // Both keys are needed before any row is built: the original, the payments and the time-card
    // rows refer to the reversal by its string id, and the time-card rows by this number as well.
    const int reversalNumber = TAutoIDRuleClient().GetNewAutoID(kRevSupplementTable, 1);
    TClientDataSet workers;
    workers.SetData(rule.GetSupplementWorkerDataBySupplenmentAutoID(q.SupplementID));
    while (workers.Active() && !workers.IsEmpty()) {
        // Each pass removes the first row until none is left, and the deletions travel in this
        // set's delta. The log entry is written first because it reads the row that is about to
        // go.
        workers.First();
        if (gSystemParameter.IsDataUpLoad)
            TKivLog::CreateDataUploadLog(
                u"T_SUPPLEMENTWORKER"_s, q.SupplementID, u"反充值"_s,
                u"删除技师提成:工号["_s +
                    FindWorkerIDByArchivesID(revText(workers, u"F_WORKERID"_s)) + u"]提成比例["_s +
                    revText(workers, u"F_MONEYFACTOR"_s) + u"]提成额["_s +
                    revText(workers, u"F_DEDUCT"_s) + u"]"_s);
        workers.Delete();
    }
    // Taken before the original is edited, so that the reversal copies the recharge without the
    // link set below.
    std::vector<OleVariant> values;
    for (int f = 0; f < rec.FieldCount(); ++f)
        values.push_back(rec.Field(f)->Value());
    rec.Edit();
    rec.FieldByName(u"F_UNSUPPLEMENTIID"_s)->SetAsString(reversal);
    // The sellers' rows were deleted above, so the summary of their shares is cleared with them.
    if (TField* f = rec.FindField(u"F_WORKERDEDUCT"_s))
        f->Clear();
    if (q.RecordOperator)
        rec.FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
    rec.Post();
    const int partnerNumber = rec.FieldByName(u"F_AUTOID"_s)->AsInteger();
    rec.AppendRecord(values);
    // The cursor now stands on the appended copy; from here on the changes make it the reversal,
    // while the original keeps its amounts.
    rec.Edit();
    rec.FieldByName(u"F_ID"_s)->SetAsString(reversal);
    rec.FieldByName(u"F_AUTOID"_s)->SetAsInteger(reversalNumber);
    // With the signs turned, the two records cancel out in any sum: 100 and -100 give 0. Null
    // amounts stay null.
    for (const QString& f : {u"F_MONEY"_s, u"F_FACTMONEY"_s, u"F_CANCOSTMONEY"_s, u"F_CARDMONEY"_s,
                             u"F_CARDCANCOSTMONEY"_s, u"F_INTEGRAL"_s})
        if (TField* field = rec.FindField(f); field && !field->IsNull())
            field->SetAsCurrency(Currency() - field->AsCurrency());
    rec.FieldByName(u"F_DATETIME"_s)->SetAsDateTime(TDateTime::fromDateTime(q.ReverseAt));
    rec.FieldByName(u"F_SUPPLEMENTTYPE"_s)->SetAsString(u"反充值"_s);
    // The member's balance after this reversal, as the server holds it (the recharge's own
    // figure less its amount would miss every change since).
    revSetMoney(rec, u"F_CLIENTCANCOSTMONEY"_s, after);
    // The link runs both ways: the original holds the reversal's id and the reversal the
    // original's.
    rec.FieldByName(u"F_UNSUPPLEMENTIID"_s)->SetAsString(q.SupplementID);
    rec.FieldByName(u"F_REMARK"_s)
        ->SetAsString(u"反充值操作员:"_s + gUserName + u" 日期："_s +
                      QLocale().toString(Clock::currentDateTime(), QLocale::ShortFormat));
    if (TField* f = rec.FindField(u"F_WORKERDEDUCT"_s))
        f->Clear();
    revSetMoney(rec, u"F_DEDUCT"_s, Currency());
    rec.Post();

    TClientDataSet payments;
    payments.AddFieldDef(u"F_ID"_s, ftString, 20);
    payments.AddFieldDef(u"F_SUPPLEMENTID"_s, ftString, 20);
    payments.AddFieldDef(u"F_TYPE"_s, ftString, 20);
    payments.AddFieldDef(u"F_Money"_s, ftCurrency, 0);
    payments.CreateDataSet();
    TClientDataSet paid;
    paid.SetData(rule.GetVPaymentByAutoID(q.SupplementID));
    // Temporary keys counting up from -10000 keep the new rows distinct until revKeyNewRows is
    // called on the set.
    int nextKey = -10000;
    // One negated row per original payment: cash 60 and bank card 40 become cash -60 and bank card
    // -40. Each type's total is thus corrected under the type it was paid with.
    for (paid.First(); paid.Active() && !paid.Eof(); paid.Next())
        payments.AppendRecord({OleVariant(QString::number(nextKey++)), OleVariant(reversal),
                               OleVariant(revText(paid, u"F_PAYMENTTYPE"_s)),
                               OleVariant(Currency() - revMoney(paid, u"F_PAYMENTMONEY"_s))});
    revKeyNewRows(payments, kRevPaymentTable);

    // Time-card counts: what the recharge brought comes off the member's items.
    TClientDataSet timeRows;
    timeRows.SetData(rule.GetSupplementByTimeByAutoID(q.SupplementID));
    TClientDataSet negated;
    // Creates the columns that the AppendRecord at the end of the loop fills by position.
    revTimeRowFields(negated);
    int itemKey = -10000;
    int rowKey = -10000;
    for (timeRows.First(); timeRows.Active() && !timeRows.Eof(); timeRows.Next()) {
        const QString goods = revText(timeRows, u"F_GOODSID"_s);
        const Currency amount = revMoney(timeRows, u"F_AMOUNT"_s);
        if (items.Active() && items.Locate(u"F_GOODSID"_s, OleVariant(goods))) {
            // An item used up stays at 0: the server counts what a change set takes off a
            // row it keeps, and a deleted row would hide the counts taken back.
            items.Edit();
            // An item with 10 left loses the 10 the recharge brought and stays as a row with 0;
            // with only 4 left it goes to -6.
            revSetMoney(items, u"F_AMOUNT"_s, revMoney(items, u"F_AMOUNT"_s) - amount);
            items.Post();
        } else if (items.Active()) {
            // The member has no row for this item, so one is added with the negative count and the
            // recharge's price.
            items.Append();
            if (items.FieldByName(u"F_ID"_s)->DataType() == ftString)
                items.FieldByName(u"F_ID"_s)->SetAsString(QString::number(itemKey++));
            items.FieldByName(u"F_MEMBERID"_s)->SetAsString(q.ClientID);
            items.FieldByName(u"F_GOODSID"_s)->SetAsString(goods);
            revSetMoney(items, u"F_PRICE"_s, revMoney(timeRows, u"F_PRICE"_s));
            revSetMoney(items, u"F_AMOUNT"_s, Currency() - amount);
            items.Post();
        }
        // The values follow the field order of revTimeRowFields. F_AUTOID starts empty and F_ID
        // holds a temporary key until revKeyNewRows runs on this set.
        negated.AppendRecord(
            {OleVariant(), OleVariant(QString::number(rowKey++)), OleVariant(reversalNumber),
             OleVariant(reversal), OleVariant(goods), OleVariant(revMoney(timeRows, u"F_PRICE"_s)),
             OleVariant(Currency() - amount), OleVariant(revText(timeRows, u"F_REMARK"_s))});
    }
    (void)partnerNumber;

    // The notice and the balance log.
    res.Notice.Telephone = revText(client, u"F_MOVETEL"_s);
    // The notice is completed before the set goes out, because a copy of it is kept beside the set
    // for a repeated sending.
    res.Notice.Name = revText(client, u"F_NAME"_s);
    res.Notice.Money = c;
    res.Notice.CancostMoney = after;
    res.Notice.IfSMS = revText(client, u"F_ISSMSAWOKE"_s) == u"1"_s;
    if (!revText(client, u"F_SEX"_s).isEmpty())
        res.Notice.Sex = revText(client, u"F_SEX"_s);
    // The balance entry records the old and new amounts, for instance 300 and 200, with the ids of
    // both the recharge and the reversal. It goes out in the same set as the member's row, so the
    // balance change and its log are sent together.
    TMoneyLog log;
    log.Append({.id = TAutoIDRuleClient().GetNewStringIDByShop(130, gShopID),
                .action = u"反充值"_s,
                .oldMoney = before,
                .curMoney = after,
                .keyId = q.SupplementID,
                .memberId = q.ClientID,
                .memberName = q.Name,
                .shopId = gShopID,
                .userId = gUserName,
                .oldDateTime = TDateTime::fromDateTime(q.RechargedAt),
                .unSupplementId = reversal});
    if (gSystemParameter.IsDataUpLoad && !q.TransmitGroup.isEmpty())
        TKivLog::CreateDataUploadLog(u"T_SUPPLEMENT"_s, q.SupplementID, u"反充值"_s, QString());
    // Keys are filled in now, after the last row was added and before the deltas are taken below.
    revKeyNewRows(items, kRevMemberByTimeTable);
    revKeyNewRows(negated, kRevSupplementByTimeTable);
    revKeyNewRows(debts, kRevArrearageTable);

    TClientDataSet set;
    set.SetData(TGetSaveAllRule::GetSaveStructure());
    set.Open();
    // Taken after the last log entry of this method; an entry written later would not be in the
    // set.
    const OleVariant journal =
        gSystemParameter.IsDataUpLoad ? TKivLog::TakePending() : OleVariant();
    // Tables without changes contribute an empty variant, for example the debts of a fully paid
    // recharge.
    const std::pair<QString, OleVariant> parts[] = {
        {u"T_SUPPLEMENTBYTIME1"_s, revDelta(negated)},
        {u"T_SUPPLEMENTWORKER1"_s, revDelta(workers)},
        {u"T_ARREARAGE1"_s, revDelta(debts)},
        {u"T_SUPPLEMENT"_s, revDelta(rec)},
        {u"T_SUPPLEMENTPAYMENT"_s, revDelta(payments)},
        {u"T_CLIENT"_s, revDelta(client)},
        {u"T_MEMBERBYTIME"_s, revDelta(items)},
        {u"T_DATAUPLOADLOG"_s, journal},
        {u"T_MONEYLOG"_s, log.Delta()},
    };
    for (const auto& [table, delta] : parts)
        AppendSaveAllVariant(set, table, delta);
    const OleVariant whole = set.Data();
    // Stored before the call on purpose: if the call ends in an exception, the lines after it do
    // not run, the entry stays, and the next try for this recharge finds it at the top of the
    // method.
    revSentSets().insert(q.SupplementID, {whole, reversal, res.Notice});
    int errors = 0;
    QString message;
    rule.SaveByAllDelta(whole, errors, message);
    if (errors > 0 || errors == -1) {
        // A refused set is no operation: the next try is built afresh.
        revSentSets().remove(q.SupplementID);
        return refuse(u"保存信息时有错误产生，请检查！"_s + message, true);
    }
    // The answer has arrived, so there is nothing left to repeat.
    revSentSets().remove(q.SupplementID);
    res.Saved = true;
    res.ReversalID = reversal;
    return res;
}

} // namespace SupplementBrowse
