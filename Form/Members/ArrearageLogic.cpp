/*
 * Loads, checks, stores, lists and deletes members' debts and repayments. In the editor logic
 * SetAutoID starts a new row, LoadClient puts the card into it, and Save reads member and debt
 * afresh and works on copies that replace the held data sets only once they are stored. The list
 * logic keeps debts and repayments in two data sets and filters the debts. Reads and saves follow
 * arOnline() to the platform or the shop's server, with platform rows poured into the server's
 * fields; deletions have separate methods for each, and the caller chooses.
 */
#include "ArrearageLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "GetSaveAllRule.h"
#include "Kiv.MoneyLog.h"
#include "KivDataSetJson.h"
#include "KivDeskRoutines.h"
#include "ParameterRecord.h"
#include "TorvixBase.h"
#include "TorvixPlatformClient.h"
#include "proxies/ArrearageRuleClient.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/ClientRuleClient.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace arrearage_logic {
namespace {

// Values of F_STATE. DueFilter spells the open one out inside its filter text, so the two have to
// change together.
const QString kPaidOff = u"已还清"_s;
const QString kOpen = u"未还清"_s;
constexpr int kArrearageTable = 35;
// A card number no member holds: the shop server's empty answer gives the fields of a list
// the platform fills.
const QString kNoCard = QStringLiteral("\x01");

// An empty text is stored as Null, as the server reads it back.
void setText(TClientDataSet& ds, QStringView aField, const QString& aValue)
{
    TField* f = ds.FindField(aField);
    if (!f)
        return;
    if (aValue.isEmpty())
        f->Clear();
    else
        f->SetAsString(aValue);
}

// A missing field and an empty data set both read as empty text, so callers can compare without
// testing first; moneyOf gives zero in the same cases.
QString textOf(const TClientDataSet& ds, QStringView aField)
{
    const TField* f = ds.FindField(aField);
    return f && !ds.IsEmpty() ? f->AsString().trimmed() : QString();
}

Currency moneyOf(const TClientDataSet& ds, QStringView aField)
{
    const TField* f = ds.FindField(aField);
    return f && !ds.IsEmpty() ? f->AsCurrency() : Currency();
}

void editing(TClientDataSet& ds)
{
    if (ds.State() != dsEdit && ds.State() != dsInsert)
        ds.Edit();
}

// The shop's members, their debts and repayments live on the online platform.
bool arOnline()
{
    return gShopWorkerQueueParameter.EnableOnlineMemberService;
}

// The platform's rows in the fields of the shop server's empty answer of the same kind, so
// that the windows, the due filter and the slips read them as they read their own.
void arFromPlatform(TClientDataSet& aTarget, const OleVariant& aShape, const QJsonArray& aRows)
{
    // The shape supplies the fields only. Merging the log after emptying keeps the removal of its
    // rows from counting as a change.
    aTarget.SetData(aShape);
    aTarget.EmptyDataSet();
    aTarget.MergeChangeLog();
    JsonArrayToDataSet(aTarget, aRows);
    aTarget.First();
}

// The debt of aID and what is still open on it, from the platform or the shop's server.
Currency arLoadDebt(TClientDataSet& aDebt, const QString& aID)
{
    // Returns the sum of the debt less what was repaid: 500 with 200 paid back gives 300. An
    // unknown id leaves aDebt empty, and callers test for that, as the returned figure does not
    // show it. When online, the shop's server is asked with an empty id for the fields alone.
    TArrearageRuleClient debts;
    if (arOnline()) {
        TTorvixPlatformClient platform;
        arFromPlatform(aDebt, debts.GetByAutoID(QString()), platform.GetArrearage(aID));
        return moneyOf(aDebt, u"F_MONEY") - platform.GetAlreadyBackMoney(aID);
    }
    aDebt.SetData(debts.GetByAutoID(aID));
    return moneyOf(aDebt, u"F_MONEY") - debts.GetAlreadyBackMoneyByAutoID(aID);
}

void arLoadMember(TClientDataSet& aMember, const QString& aCardID)
{
    TClientRuleClient members;
    if (arOnline())
        arFromPlatform(aMember, members.GetByID(QString()),
                       TTorvixPlatformClient().GetClientByID(aCardID));
    else
        aMember.SetData(members.GetByID(aCardID));
}

// The changed current row as the platform takes it; empty when unchanged.
QString arChangedRow(const TClientDataSet& aRows)
{
    // A debt that a repayment leaves partly open is not edited in Save, so it goes to the platform
    // as empty text.
    return aRows.ChangeCount() > 0 ? DataSetToJsonObjectText(aRows) : QString();
}

} // namespace
} // namespace arrearage_logic

using namespace arrearage_logic;

// Editor ------------------------------------------------------------------------------------

TArrearageEditLogic::TArrearageEditLogic()
    : m_row(std::make_unique<TClientDataSet>()), m_debt(std::make_unique<TClientDataSet>()),
      m_client(std::make_unique<TClientDataSet>())
{
}

// Cash and bank card come first and are there even if the stored list is empty; stored names
// follow in their order without blanks or repeats. Stored 现金, 支票, 支票 gives 现金, 银行卡, 支票.
QStringList TArrearageEditLogic::PayTypes()
{
    QStringList kinds{u"现金"_s, u"银行卡"_s};
    TClientDataSet types;
    types.SetData(TBaseInfoRuleClient().GetAll(9, true, false));
    const TField* name = types.FindField(u"F_Name");
    for (types.First(); name && !types.Eof(); types.Next()) {
        const QString kind = name->AsString().trimmed();
        if (!kind.isEmpty() && kind != u"银行卡"_s && !kinds.contains(kind))
            kinds << kind;
    }
    return kinds;
}

// The kind has to be set before, as only a repayment loads its debt and open part. The debt is
// loaded before appendNewRow, which copies from it, and the row is there before LoadClient, which
// writes the card into it. Clearing m_newID makes the next Save draw a fresh id.
void TArrearageEditLogic::SetAutoID(const QString& aAutoID)
{
    m_autoID = aAutoID.trimmed();
    m_newID.clear();
    m_open = Currency();
    TArrearageRuleClient debts;
    if (IsRepayment() && !m_autoID.isEmpty())
        m_open = arLoadDebt(*m_debt, m_autoID);
    m_row->SetData(debts.GetByAutoID(QString()));
    appendNewRow();
    if (IsRepayment() && !m_debt->IsEmpty())
        LoadClient(textOf(*m_debt, u"F_CLIENTID"));
}

// Leaves the row unposted so that later steps can go on filling it. F_ID is "0" until Save writes
// the real one. A repayment takes card and shop from its debt, not from the current shop, and
// F_BACKID ties it to that debt.
void TArrearageEditLogic::appendNewRow()
{
    TClientDataSet& row = *m_row;
    row.Append();
    setText(row, u"F_ID", u"0"_s);
    if (IsRepayment()) {
        setText(row, u"F_TYPE", kRepayment);
        setText(row, u"F_CLIENTID", textOf(*m_debt, u"F_CLIENTID"));
        setText(row, u"F_SUPPLEMENTID", textOf(*m_debt, u"F_SUPPLEMENTID"));
        setText(row, u"F_SHOPID", textOf(*m_debt, u"F_SHOPID"));
        setText(row, u"F_BACKID", textOf(*m_debt, u"F_ID"));
        setText(row, u"F_PAYTYPE", u"现金"_s);
    } else {
        setText(row, u"F_TYPE", kDebt);
        setText(row, u"F_STATE", kOpen);
        if (!gShopID.isEmpty())
            setText(row, u"F_SHOPID", gShopID);
    }
    if (TField* on = row.FindField(u"F_DATE"))
        on->SetAsDateTime(Clock::now());
    if (TField* sum = row.FindField(u"F_MONEY"))
        sum->SetAsCurrency(Currency());
    setText(row, u"F_USERNAME", gUserName);
}

// The card goes into the row only when the member is found and, if the shop demands it, the stored
// word fits the card number and the spendable balance. On a refused word m_client still holds the
// member, so the window can show it.
TArrearageEditLogic::MemberLoad TArrearageEditLogic::LoadClient(const QString& aCardID)
{
    arLoadMember(*m_client, aCardID.trimmed());
    if (m_client->IsEmpty())
        return MemberLoad::NotFound;
    if (gShopWorkerQueueParameter.IsCompelVerificationClinetCanMoney &&
        !CheckVerificationWord(textOf(*m_client, u"F_ID"),
                               moneyOf(*m_client, u"F_CANCOSTMONEY").toString(),
                               textOf(*m_client, u"F_VerificationWord"), VerificationWordKey()))
        return MemberLoad::WordRefused;
    editing(*m_row);
    setText(*m_row, u"F_CLIENTID", textOf(*m_client, u"F_ID"));
    return MemberLoad::Loaded;
}

bool TArrearageEditLogic::ClientStopped() const
{
    return textOf(*m_client, u"F_STATE") == u"停用"_s;
}

// An accepted entry comes back with an empty message, which is what Save tests. oMoney is set only
// once the text has parsed as a sum of zero or more.
TArrearageEditLogic::Outcome TArrearageEditLogic::check(const Entry& aEntry, Currency& oMoney) const
{
    if (aEntry.cardID.trimmed().isEmpty())
        return {false, u"卡号不能为空！"_s, Focus::Card};
    if (aEntry.money.trimmed().isEmpty())
        return {false, u"金额不能为空！"_s, Focus::Money};
    const std::optional<Currency> typed = Currency::parse(aEntry.money.trimmed());
    if (!typed || *typed < Currency())
        return {false, u"金额格式不正确！"_s, Focus::Money};
    oMoney = *typed;
    if (!IsRepayment()) {
        // The entry carries the time of day and the due date none: a due date of today is
        // before it.
        const TField* on = m_row->FindField(u"F_DATE");
        // Entered on the 10th at 14:30, a due date of the 10th counts as 00:00 and is refused,
        // while the 11th passes. No due date passes too.
        if (aEntry.dueDate.isValid() && on && !on->IsNull() &&
            on->AsDateTime() > TDateTime::fromDate(aEntry.dueDate))
            return {false, u"还款日期不能早于日期！"_s, Focus::DueDate};
        if (oMoney.isZero())
            return {false, u"欠款金额不能为 0 ,请输入欠款金额！"_s, Focus::Money};
    } else if (oMoney > m_open) {
        return {false, u"还款数不能大于欠款数！"_s, Focus::Money};
    }
    return {};
}

// Messages may be an array or a single value: time stamp 8 with "a" and "b" gives "时间:8\r信息:a\rb".
// Going through toVariant() lets a numeric time stamp show as well as a text.
QString TorvixMessageText(const QJsonObject& aReply)
{
    QStringList lines;
    const QJsonValue messages = aReply.value(u"messages"_s);
    if (messages.isArray()) {
        for (const QJsonValue& m : messages.toArray())
            lines << m.toString();
    } else if (!messages.isUndefined() && !messages.isNull()) {
        lines << messages.toString();
    }
    return u"时间:"_s + aReply.value(u"timeStamp"_s).toVariant().toString() + u"\r信息:"_s +
           lines.join(u"\r"_s);
}

// Until the store succeeds only m_open and m_newID change among the members; a refusal leaves the
// held row, debt and member as they were, so the cashier can correct the entry and save again.
TArrearageEditLogic::Outcome TArrearageEditLogic::Save(const Entry& aEntry)
{
    Currency sum;
    Outcome refused = check(aEntry, sum);
    if (!refused.message.isEmpty())
        return refused;
    TArrearageRuleClient debts;
    // The member and the debt as stored now: a save after a refused one starts from them
    // again instead of from the rows changed in memory.
    auto member = std::make_unique<TClientDataSet>();
    arLoadMember(*member, aEntry.cardID.trimmed());
    if (member->IsEmpty())
        return {false, u"无此卡号，请检查！"_s, Focus::Card};
    auto debt = std::make_unique<TClientDataSet>();
    Currency open;
    if (IsRepayment()) {
        open = arLoadDebt(*debt, m_autoID);
        if (debt->IsEmpty())
            return {false, u"欠款记录不存在"_s, Focus::None};
        // Repayments may have been stored since the window opened. With 300 open then and 200 now,
        // a sum of 250 passes check() but is refused here, and the next check() already uses 200.
        m_open = open;
        if (sum > open)
            return {false, u"还款数不能大于欠款数！"_s, Focus::Money};
    }
    // Kept after a failed save, so that a retry sends the same id instead of drawing another.
    if (m_newID.isEmpty())
        m_newID = TAutoIDRuleClient().GetNewStringIDByShop(kArrearageTable, gShopID);

    // An empty copy with the fields of m_row and a clean log, so that its delta holds just the one
    // new row. appendNewRow writes to m_row, hence the copy is swapped in for that call and out
    // again afterwards.
    auto row = std::make_unique<TClientDataSet>();
    row->SetData(m_row->Data());
    row->MergeChangeLog();
    row->EmptyDataSet();
    row->MergeChangeLog();
    m_row.swap(row);
    appendNewRow();
    m_row.swap(row);
    TClientDataSet& entry = *row;
    setText(entry, u"F_ID", m_newID);
    setText(entry, u"F_CLIENTID", textOf(*member, u"F_ID"));
    setText(entry, u"F_REMARK", aEntry.remark);
    entry.FieldByName(u"F_MONEY")->SetAsCurrency(sum);
    if (IsRepayment()) {
        setText(entry, u"F_PAYTYPE", aEntry.payType);
        if (TField* due = entry.FindField(u"F_BACKDATE"))
            due->Clear();
    } else if (TField* due = entry.FindField(u"F_BACKDATE")) {
        if (aEntry.dueDate.isValid())
            due->SetAsDateTime(TDateTime::fromDate(aEntry.dueDate));
        else
            due->Clear();
    }
    // The member's total moves with the entry: from 300, a debt of 50 gives 350 and a repayment of
    // 50 gives 250. The entry keeps the resulting total as well.
    TField* arrears = member->FieldByName(u"F_ARREARAGEMONEY");
    const Currency after = arrears->AsCurrency() + (IsRepayment() ? Currency() - sum : sum);
    member->Edit();
    arrears->SetAsCurrency(after);
    member->Post();
    if (TField* f = entry.FindField(u"F_ARREARAGEMONEY"))
        f->SetAsCurrency(after);
    entry.Post();
    QList<std::pair<QString, OleVariant>> set;
    // A larger sum was refused above, so this holds only when the repayment equals the open part.
    // Otherwise the debt stays unchanged and its table is left out of the set.
    if (IsRepayment() && open <= sum) {
        debt->Edit();
        setText(*debt, u"F_STATE", kPaidOff);
        debt->Post();
        set.append({u"T_OLDARREARAGE"_s, debt->Delta()});
    }
    if (arOnline()) {
        // The platform keeps the member's debts: the rows go there in one request.
        if (!TTorvixPlatformClient().SaveArrearage(arChangedRow(*debt), arChangedRow(entry),
                                                   arChangedRow(*member)))
            return {false, u"保存失败!"_s, Focus::None};
    } else {
        set.append({u"T_CLIENT"_s, member->Delta()});
        set.append({u"T_ARREARAGE"_s, entry.Delta()});
        int errors = 0;
        QString message;
        debts.Save(TGetSaveAllRule::AppendTables(OleVariant(), set), errors, message);
        if (errors != 0)
            return {false, u"有错误产生，请检查！"_s + message, Focus::None};
    }
    // What was stored, for the slip.
    entry.MergeChangeLog();
    // Reached only after a successful store. The reference entry stays valid, as the swap moves
    // ownership and not the data set itself.
    m_row.swap(row);
    member->MergeChangeLog();
    m_client.swap(member);
    if (IsRepayment()) {
        debt->MergeChangeLog();
        m_debt.swap(debt);
    }
    return {true, QString(), Focus::None};
}

// Debt list ---------------------------------------------------------------------------------

TArrearageBrowseLogic::TArrearageBrowseLogic()
    : m_debts(std::make_unique<TClientDataSet>()), m_repayments(std::make_unique<TClientDataSet>())
{
}

// An empty start or end opens that side of the range. The filter and its state are read before the
// new data goes in and set again afterwards, so a refresh keeps the list narrowed as it was.
void TArrearageBrowseLogic::Load(const QString& aStart, const QString& aEnd,
                                 const QString& aClientID, const QString& aShops)
{
    const QString start = aStart.trimmed().isEmpty() ? u"1900-01-01"_s : aStart.trimmed();
    const QString end = aEnd.trimmed().isEmpty() ? u"2100-01-01"_s : aEnd.trimmed();
    TArrearageRuleClient debts;
    const QString filter = m_debts->Filter();
    const bool filtered = m_debts->Filtered();
    // The kind of a debt, as the list names it: one left by a recharge, or another; set
    // before the rows reach the grid.
    TClientDataSet rows;
    TClientDataSet back;
    if (arOnline()) {
        // The platform's day runs over the shop's business hours.
        const QString from = start + u" "_s + gSystemParameter.BusinessStartTime;
        const QString to = end + u" "_s + gSystemParameter.BusinessEndTime;
        const QStringList shops = TTorvixBase::GetShopID(aShops);
        TTorvixPlatformClient platform;
        arFromPlatform(
            rows, debts.GetVArrearageByShopID(u"1900-01-01"_s, u"1900-01-01"_s, kNoCard, aShops),
            platform.GetArrearages(ClientsQuery::BuildQuery(shops, from, to, aClientID.trimmed(),
                                                            TArrearageEditLogic::kDebt)));
        arFromPlatform(back, debts.GetVBackArrearageByShopID(kNoCard, aShops),
                       platform.GetArrearages(ClientsQuery::BuildQuery(
                           shops, from, to, aClientID.trimmed(), TArrearageEditLogic::kRepayment)));
    } else {
        rows.SetData(debts.GetVArrearageByShopID(start, end, aClientID.trimmed(), aShops));
        back.SetData(debts.GetVBackArrearageByShopID(aClientID.trimmed(), aShops));
    }
    if (TField* kind = rows.FindField(u"F_ARREARAGETYPE")) {
        // The local set carries no filter, so each loaded row gets its kind, including those that
        // the list's filter will hide. Merging the log afterwards keeps these labels from counting
        // as changes.
        for (rows.First(); !rows.Eof(); rows.Next()) {
            rows.Edit();
            kind->SetAsString(textOf(rows, u"F_SUPPLEMENTID").isEmpty() ? u"其它"_s
                                                                        : u"充值欠款"_s);
            rows.Post();
        }
        rows.MergeChangeLog();
    }
    m_debts->SetData(rows.Data());
    m_repayments->SetData(back.Data());
    m_debts->SetFilter(filter);
    m_debts->SetFiltered(filtered);
}

// With aDays 3 on the 10th, debts due up to the end of the 13th pass; there is no lower bound, so
// overdue ones are included. Negative days count as 0, and switched off the filter is empty.
QString TArrearageBrowseLogic::DueFilter(bool aOn, int aDays)
{
    if (!aOn)
        return {};
    const QDate due = Clock::currentDate().addDays(qMax(0, aDays));
    return u"F_STATE = '未还清' and F_FACTARREARAGEMONEY <> 0 and F_BACKDATE <= '"_s +
           due.toString(u"yyyy-MM-dd"_s) + u" 23:59:59'"_s;
}

// Replaces whatever filter the debts had; switching it off shows all loaded debts again.
void TArrearageBrowseLogic::ApplyDueFilter(bool aOn, int aDays)
{
    const QString filter = DueFilter(aOn, aDays);
    m_debts->SetFilter(filter);
    m_debts->SetFiltered(!filter.isEmpty());
}

// "5" stays "5" and "007" becomes "7"; an empty text, "abc" or "-2" falls back to "1".
QString TArrearageBrowseLogic::ReminderDaysText(const QString& aTyped)
{
    bool ok = false;
    const int days = aTyped.toInt(&ok);
    return ok && days >= 0 ? QString::number(days) : u"1"_s;
}

bool TArrearageBrowseLogic::Online()
{
    return arOnline();
}

// Empty text means that there was no current debt and nothing was sent. Any other text is for
// display, be it a success or a failure, and the local row stays until the list is loaded again.
QString TArrearageBrowseLogic::DeleteDebtOnline()
{
    if (m_debts->IsEmpty())
        return {};
    const QJsonObject reply = TTorvixPlatformClient().DelArrearage(
        textOf(*m_debts, u"F_ID"), textOf(*m_debts, u"F_CLIENTID"), moneyOf(*m_debts, u"F_MONEY"));
    return reply.isEmpty() ? u"删除失败"_s : TorvixMessageText(reply);
}

QString TArrearageBrowseLogic::DeleteRepaymentOnline(const QString& aRepaymentID)
{
    TClientDataSet& back = *m_repayments;
    if (!back.Locate(u"F_ID"_s, OleVariant(aRepaymentID)))
        return {};
    const QString debt = textOf(back, u"F_BACKID");
    // Finding the debt also makes it the current row of the debt list. When it is not found there,
    // the platform gets an empty debt id.
    const QString debtID =
        !debt.isEmpty() && m_debts->Locate(u"F_ID"_s, OleVariant(debt)) ? debt : QString();
    const QJsonObject reply = TTorvixPlatformClient().DelBackArrearage(
        debtID, aRepaymentID, textOf(back, u"F_CLIENTID"), moneyOf(back, u"F_MONEY"));
    return reply.isEmpty() ? u"删除失败"_s : TorvixMessageText(reply);
}

bool TArrearageBrowseLogic::DeleteDebt(QString& oMessage)
{
    if (m_debts->IsEmpty())
        return false;
    const QString id = textOf(*m_debts, u"F_ID");
    TArrearageRuleClient debts;
    // Only the part still open is passed on: a debt of 500 with 200 repaid gives 300, as the
    // repaid part has already left the member's total.
    const Currency back = debts.GetAlreadyBackMoneyByAutoID(id);
    if (!debts.DeleteByAutoID(id, textOf(*m_debts, u"F_CLIENTID"),
                              moneyOf(*m_debts, u"F_MONEY") - back, oMessage))
        return false;
    m_debts->Delete();
    m_debts->MergeChangeLog();
    return true;
}

// The sum goes over negated, the opposite of DeleteDebt, since undoing a repayment of 200 raises
// what the member owes by 200. The local row is removed only after the server has agreed.
bool TArrearageBrowseLogic::DeleteRepayment(const QString& aRepaymentID, QString& oMessage)
{
    TClientDataSet& back = *m_repayments;
    if (!back.Locate(u"F_ID"_s, OleVariant(aRepaymentID)))
        return false;
    // The server reopens the debt it repaid in the same transaction as the deletion.
    if (!TArrearageRuleClient().DeleteByAutoID(aRepaymentID, textOf(back, u"F_CLIENTID"),
                                               Currency() - moneyOf(back, u"F_MONEY"), oMessage))
        return false;
    back.Delete();
    back.MergeChangeLog();
    return true;
}
