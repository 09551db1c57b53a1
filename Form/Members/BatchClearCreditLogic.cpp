/*
 * Holds a private copy of the bills and settles them one at a time, so a failed row leaves the
 * earlier ones settled and the loop goes on. SettleDirect sends each bill with a payment kind;
 * SettleByCard checks the member's password, lowers his balance through bccSettle and saves bill,
 * member and log together. Both choose between the shop's server and the online platform by the
 * same parameter, and both mark success in F_IsSucceed. SetCredits must fill the list first. The
 * loops move the list's cursor and leave it on the first row.
 */
#include "BatchClearCreditLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "ICCard.h"
#include "ICCardLogic.h"
#include "Kiv.MoneyLog.h"
#include "KivAppInfo.h"
#include "KivDataSetJson.h"
#include "KivSystem.h"
#include "ParameterRecord.h"
#include "TorvixPlatformClient.h"
#include "catalogue/CatalogueDataSets.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/CreditRuleClient.h"

#include "WindowServices.h"

using namespace Qt::StringLiterals;

namespace batch_clear_credit_logic {
namespace {

const QString kCard = u"储值卡"_s;

struct CreditColumn
{
    const char16_t* name;
    TFieldType type;
    int size;
};

// This table drives both the constructor and SetCredits: a column added here is created and also
// copied from the opener's list when a field of that name exists there. F_Selected and F_IsSucceed
// belong to this list alone, and SetCredits leaves them out of the copy by name.
const CreditColumn kColumns[] = {
    {u"F_ID", ftString, 20},
    {u"F_CHECKOUTID", ftString, 20},
    {u"F_CREDITMONEY", ftCurrency, 0},
    {u"F_CREDITDATE", ftDateTime, 0},
    {u"F_CLIENTID", ftString, 20},
    {u"F_CLIENTNAME", ftString, 20},
    {u"F_CLEARCREDITDATE", ftDateTime, 0},
    {u"F_USERID", ftString, 20},
    {u"F_SHOPID", ftString, 10},
    {u"F_TYPE", ftString, 10},
    {u"F_Selected", ftSmallint, 0},
    {u"F_IsSucceed", ftSmallint, 0},
};

// A missing field or an empty dataset gives an empty string, so callers can compare ids without
// testing first. Trimming keeps padded ids equal to bare ones.
QString textOf(const TClientDataSet& ds, QStringView aField)
{
    const TField* f = ds.FindField(aField);
    return f && !ds.IsEmpty() ? f->AsString().trimmed() : QString();
}

} // namespace
} // namespace batch_clear_credit_logic

using namespace batch_clear_credit_logic;

TBatchClearCreditLogic::TBatchClearCreditLogic()
{
    for (const CreditColumn& c : kColumns)
        m_credits.AddFieldDef(QString::fromUtf16(c.name), c.type, c.size);
    m_credits.CreateDataSet();
    // Only the displayed text changes; the field still holds 0 or 1, and the settlement loops test
    // that number.
    m_credits.FieldByName(u"F_IsSucceed")->OnGetText = [](TField& aField, QString& oText, bool) {
        oText = aField.AsInteger() == 1 ? u"√"_s : QString();
    };
}

void TBatchClearCreditLogic::SetCredits(const TClientDataSet& aSource)
{
    // Emptied first, so a second call replaces the list and does not add to it.
    m_credits.EmptyDataSet();
    TClientDataSet source;
    // The source is walked in a copy because aSource is const and its cursor belongs to the
    // opener.
    source.SetData(aSource.Data());
    for (source.First(); !source.Eof(); source.Next()) {
        m_credits.Append();
        for (const CreditColumn& c : kColumns) {
            const QString name = QString::fromUtf16(c.name);
            const TField* from = source.FindField(name);
            // A list that carries the member's name as F_NAME still fills F_CLIENTNAME.
            if (!from && name == u"F_CLIENTNAME"_s)
                from = source.FindField(u"F_NAME");
            // Null values are not copied, so the new row's field stays null. This matters for
            // F_CLEARCREDITDATE, where null is what marks a bill as open.
            if (from && !from->IsNull() && name != u"F_Selected"_s && name != u"F_IsSucceed"_s)
                m_credits.FieldByName(name)->SetValue(from->Value());
        }
        m_credits.FieldByName(u"F_Selected")->SetAsInteger(1);
        m_credits.FieldByName(u"F_IsSucceed")->SetAsInteger(0);
        m_credits.Post();
    }
    // Folds the appended rows into the base data, so the list starts without pending changes.
    m_credits.MergeChangeLog();
    m_credits.First();
}

// Sets each row, including those with a settlement date; the settlement loops skip dated rows
// themselves.
void TBatchClearCreditLogic::SelectAll(bool aOn)
{
    for (m_credits.First(); !m_credits.Eof(); m_credits.Next()) {
        m_credits.Edit();
        m_credits.FieldByName(u"F_Selected")->SetAsInteger(aOn ? 1 : 0);
        m_credits.Post();
    }
    m_credits.First();
}

// Works on a copy, which keeps the method const and the grid's cursor still. Selected rows of
// 30.00 and 20.50 give count 2 and total 50.50.
TBatchClearCreditLogic::Selection TBatchClearCreditLogic::Selected() const
{
    TClientDataSet rows;
    rows.SetData(m_credits.Data());
    Selection s;
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(u"F_Selected")->AsInteger() == 1) {
            ++s.count;
            s.total += rows.FieldByName(u"F_CREDITMONEY")->AsCurrency();
        }
    return s;
}

QString TBatchClearCreditLogic::Question(const Selection& aSelection, const QString& aKind)
{
    // The replace acts on the last literal only, before the parts are joined. Two bills of 50.50
    // in all paid in cash put "现金:50.50" in place of the %s.
    return u"共选中【"_s + QString::number(aSelection.count) +
           u"】笔挂账记录，确定用【 %s 】还帐吗？"_s.replace(
               u"%s"_s, aKind + u':' + aSelection.total.toString(2));
}

// Each bill is its own call, with no rollback across rows. A refused row simply stays unmarked and
// is missing from the returned count.
int TBatchClearCreditLogic::SettleDirect(const QString& aKind,
                                         const std::function<void()>& aAfterFirst)
{
    TCreditRuleClient credits;
    int settled = 0;
    bool first = true;
    for (m_credits.First(); !m_credits.Eof(); m_credits.Next()) {
        // A row is open when it is selected and its settlement date is null.
        if (m_credits.FieldByName(u"F_Selected")->AsInteger() == 0 ||
            !m_credits.FieldByName(u"F_CLEARCREDITDATE")->IsNull())
            continue;
        // A row this window settled already is not sent again: the server would answer the
        // repeat as done, but a second kind would be refused without a word.
        if (m_credits.FieldByName(u"F_IsSucceed")->AsInteger() == 1)
            continue;
        const QString id = textOf(m_credits, u"F_ID");
        const QString member = textOf(m_credits, u"F_CLIENTID");
        const Currency sum = m_credits.FieldByName(u"F_CREDITMONEY")->AsCurrency();
        // The shop's members on the online platform: the platform settles the bill.
        const bool done = gShopWorkerQueueParameter.EnableOnlineMemberService
                              ? TTorvixPlatformClient().ClearCredit(id, aKind, member, sum)
                              : credits.UpdateClearCreditDate(id, aKind, member, sum);
        // Success is kept in F_IsSucceed while the date in the list stays null, which is why the
        // loop tests both before sending a row.
        if (done) {
            m_credits.Edit();
            m_credits.FieldByName(u"F_IsSucceed")->SetAsInteger(1);
            m_credits.Post();
            ++settled;
        }
        // Skipped rows do not reach this point, so "first" means the first bill sent, whether it
        // succeeded or not. If row 1 has a date and row 2 is refused, the callback runs after row
        // 2.
        if (first && aAfterFirst)
            aAfterFirst();
        first = false;
    }
    m_credits.First();
    return settled;
}

QString TBatchClearCreditLogic::CardKey()
{
    // The card password is kept enciphered in the system parameters; the station's own cipher key
    // opens it. Reading and writing a card both use this key, so they must go on sharing it.
    return TKivSystem::PowerDecry(gSystemParameter.CardPassword,
                                  TKivAppInfo(stationFolder() + u'/').SettingsCipherKey());
}

int TBatchClearCreditLogic::SettleByCard(const QString& aTyped, const AskPassword& aAsk,
                                         const Tell& aTell)
{
    // Balances kept on the cards: the server stays the ledger, and the card read takes the
    // server's balance after each settlement of its member's bills.
    // The platform's members are settled by the platform's own save, never on this server.
    const bool online = gShopWorkerQueueParameter.EnableOnlineMemberService;
    const bool onCard = gSystemParameter.IsMoneySaveCard == 1;
    QStringList card;
    // The card is read once, before any money moves. A failed read, text that CardLines refuses
    // for this shop, or an empty member number ends the run with nothing settled.
    if (onCard) {
        QString text;
        QString why;
        if (!ICCardReader().ReadEncryptAsciiData(text, CardKey()) ||
            !TICCardLogic::CardLines(text, gShopID, card, why) || card.first().isEmpty()) {
            aTell(u"请先读卡!"_s, false);
            return 0;
        }
    }
    int settled = 0;
    for (m_credits.First(); !m_credits.Eof(); m_credits.Next()) {
        // Rows settled earlier in this window are not skipped by F_IsSucceed here; the settlement
        // methods read the bill afresh and refuse one that already has a date.
        if (m_credits.FieldByName(u"F_Selected")->AsInteger() != 1 ||
            !m_credits.FieldByName(u"F_CLEARCREDITDATE")->IsNull())
            continue;
        // The first card line is the member number. Bills of other members are passed over
        // silently, since their balance is not on this card.
        if (onCard && textOf(m_credits, u"F_CLIENTID") != card.first().trimmed())
            continue;
        // The settlement can open dialogs while the grid shares this dataset. The bookmark brings
        // the cursor back, so the mark lands on the row that was settled.
        const TBookmark row = m_credits.GetBookmark();
        const bool done = online ? settleOneByCardOnline(aTyped, aAsk, aTell)
                                 : settleOneByCard(aTyped, aAsk, aTell);
        m_credits.GotoBookmark(row);
        if (done) {
            m_credits.Edit();
            m_credits.FieldByName(u"F_IsSucceed")->SetAsInteger(1);
            m_credits.Post();
            ++settled;
            // The settlement is already saved at this point, so a failed card write is only told:
            // the row stays marked and counted.
            if (onCard && !writeCard(card))
                aTell(u"写储值卡错误,请检查!"_s, true);
        }
    }
    m_credits.First();
    return settled;
}

namespace {
// The bill settled from the member's stored value: the bill "储值卡" now, the member's
// balance and debt each lowered by the bill, his balance word renewed, one "储值卡还账" row
// keyed by the bill; false (told) when the balance does not cover it.
bool bccSettle(TClientDataSet& credit, TClientDataSet& member, Currency bill, const QString& billID,
               const QString& memberID, TMoneyLog& log, const TBatchClearCreditLogic::Tell& aTell)
{
    // The test comes before any edit, so a refusal leaves both datasets untouched. A bill equal to
    // the balance passes: 80 against 80 leaves 0. Nothing is stored here; the caller saves what
    // was changed.
    const Currency balance = member.FieldByName(u"F_CANCOSTMONEY")->AsCurrency();
    if (bill > balance) {
        aTell(u"您的余额已不足，请先充值！"_s, false);
        return false;
    }
    credit.Edit();
    credit.FieldByName(u"F_CLEARCREDITDATE")->SetAsDateTime(Clock::now());
    credit.FieldByName(u"F_TYPE")->SetAsString(kCard);
    credit.Post();
    // With a balance of 200, a debt of 130 and a bill of 80, the member ends with a balance of 120
    // and a debt of 50.
    const Currency after = balance - bill;
    member.Edit();
    member.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(after);
    // The word is built from the member number and the new balance, so it has to change together
    // with the balance. Member data without the field is left as it is.
    if (gShopWorkerQueueParameter.IsCompelVerificationClinetCanMoney)
        if (TField* word = member.FindField(u"F_VerificationWord"))
            word->SetAsString(
                BuildVerificationWord(memberID, after.toString(), VerificationWordKey()));
    // In the member's row F_CREDITMONEY is his whole debt; in the bill the same name is the amount
    // of that one bill.
    TField* owed = member.FieldByName(u"F_CREDITMONEY");
    owed->SetAsCurrency(owed->AsCurrency() - bill);
    member.Post();
    log.Append({.action = u"储值卡还账"_s,
                .oldMoney = balance,
                .curMoney = after,
                .keyId = billID,
                .memberId = memberID,
                .memberName = textOf(member, u"F_NAME"),
                .shopId = gShopID,
                .userId = gUserName});
    return true;
}

// The platform's member rows in the member record's layout.
void bccPlatformMember(TClientDataSet& aMember, const QJsonArray& aRows)
{
    // The catalogue's layout supplies the fields, so platform rows can be handled by bccSettle
    // just like rows from the shop's server. No rows leave the dataset empty, which callers test
    // for.
    auto layout = createDataSet(u"TCdsDSSM"_s, u"cdsClient"_s);
    layout->CreateDataSet();
    aMember.SetData(layout->Data());
    JsonArrayToDataSet(aMember, aRows);
}
} // namespace

// Reads the member again after the settlement, so the card receives the stored balance and not a
// figure worked out here. A member not found leaves the card unwritten.
bool TBatchClearCreditLogic::writeCard(QStringList& ioCard)
{
    TClientDataSet member;
    if (gShopWorkerQueueParameter.EnableOnlineMemberService) {
        bccPlatformMember(member, TTorvixPlatformClient().GetClientByID(ioCard.first().trimmed()));
    } else {
        member.SetData(TClientRuleClient().GetByID(ioCard.first().trimmed()));
    }
    if (member.IsEmpty())
        return false;
    // Index 6 is the balance line, so the list needs at least seven lines. The caller's list is
    // changed in place, and the next write in the same run starts from it.
    ioCard[6] = member.FieldByName(u"F_CANCOSTMONEY")->AsCurrency().toString();
    return ICCardReader().WriteEncryptAsciiData(TICCardLogic::CardText(ioCard), CardKey());
}

// aTyped is taken by value, so a password retyped for this row does not carry over to the next
// one.
bool TBatchClearCreditLogic::settleOneByCard(QString aTyped, const AskPassword& aAsk,
                                             const Tell& aTell)
{
    const QString billID = textOf(m_credits, u"F_ID");
    const QString memberID = textOf(m_credits, u"F_CLIENTID");
    const Currency bill = m_credits.FieldByName(u"F_CREDITMONEY")->AsCurrency();
    TClientRuleClient clients;
    // The server holds the card password and says whether the typed one is this member's.
    QString why;
    // FingerVerified is tested first, so a recognised finger skips the server call as well. A
    // cancelled prompt, or no prompt callback at all, leaves the row unsettled without a message.
    while (!FingerVerified && !clients.CheckPassword(memberID, aTyped, why)) {
        if (!aAsk || !aAsk(u"密码错误，请重新输入"_s, aTyped))
            return false;
    }
    TClientDataSet member;
    member.SetData(clients.GetByID(memberID));
    TClientDataSet credit;
    credit.SetData(TCreditRuleClient().GetByID(billID));
    // Bill and member were read just now, so a bill settled elsewhere since the list was loaded is
    // caught here. A missing bill or member gets the same refusal.
    if (credit.IsEmpty() || member.IsEmpty() ||
        !credit.FieldByName(u"F_CLEARCREDITDATE")->IsNull()) {
        aTell(u"当前记录已经还款！"_s, false);
        return false;
    }
    TMoneyLog log;
    if (!bccSettle(credit, member, bill, billID, memberID, log, aTell))
        return false;
    int errors = 0;
    QString message;
    // The three deltas go in one call, so bill, balance and log row are handed over together. Any
    // error count other than 0 leaves the row unmarked, and the server's message is shown.
    TCreditRuleClient().Save(credit.Delta(), member.Delta(), log.Delta(), errors, message);
    if (errors != 0) {
        aTell(u"更新挂账信息有错误产生，请检查！"_s + message, true);
        return false;
    }
    return true;
}

bool TBatchClearCreditLogic::settleOneByCardOnline(QString aTyped, const AskPassword& aAsk,
                                                   const Tell& aTell)
{
    const QString billID = textOf(m_credits, u"F_ID");
    const QString memberID = textOf(m_credits, u"F_CLIENTID");
    TTorvixPlatformClient platform;
    TClientDataSet member;
    bccPlatformMember(member, platform.GetClientByID(memberID));
    if (member.IsEmpty()) {
        aTell(u"会员不存在,请检查!"_s, false);
        return false;
    }
    member.First();
    // The platform keeps the member's password sealed: the typed one is compared sealed and
    // neither is shown or logged.
    const QString sealedKey = TKivAppInfo(stationFolder() + u'/').SettingsCipherKey();
    const QString stored = textOf(member, u"F_PASSWORD");
    // The comparison works because the stored password was sealed with the same key; sealing the
    // typed one must therefore use the same routine and key.
    while (!FingerVerified && TKivSystem::PowerEncry(aTyped, sealedKey) != stored) {
        if (!aAsk || !aAsk(u"密码错误，请重新输入"_s, aTyped))
            return false;
    }
    // The bill as the platform holds it now, with its own amount.
    TClientDataSet credit;
    // The layout is written out by hand and must exist before the JSON object is read into it.
    for (const char16_t* f :
         {u"F_ID", u"F_CHECKOUTID", u"F_CLIENTID", u"F_USERID", u"F_SHOPID", u"F_TYPE"})
        credit.AddFieldDef(QString::fromUtf16(f), ftString, 50);
    for (const char16_t* f : {u"F_CREDITDATE", u"F_CLEARCREDITDATE"})
        credit.AddFieldDef(QString::fromUtf16(f), ftDateTime, 0);
    credit.AddFieldDef(u"F_CREDITMONEY"_s, ftCurrency, 0);
    credit.CreateDataSet();
    const QJsonObject read = platform.GetCreditById(billID);
    if (!read.isEmpty())
        JsonObjectToDataSet(credit, read);
    // An empty answer leaves the dataset without rows and ends here. The id is compared too, so an
    // answer for another bill cannot be charged to this member.
    if (credit.IsEmpty() || textOf(credit, u"F_ID") != billID ||
        !credit.FieldByName(u"F_CLEARCREDITDATE")->IsNull()) {
        aTell(u"当前记录已经还款！"_s, false);
        return false;
    }
    // The charge is the platform's amount, whereas settleOneByCard takes the amount from the list.
    const Currency bill = credit.FieldByName(u"F_CREDITMONEY")->AsCurrency();
    TMoneyLog log;
    if (!bccSettle(credit, member, bill, billID, memberID, log, aTell))
        return false;
    const QString logJson = log.JsonString().toString();
    // The platform takes the whole member and bill records as JSON text, not deltas, and answers
    // with success or failure only.
    if (!platform.SaveCredit(DataSetToJsonObjectText(member), DataSetToJsonObjectText(credit),
                             logJson)) {
        aTell(u"更新挂账信息有错误产生，请检查！"_s, true);
        return false;
    }
    return true;
}
