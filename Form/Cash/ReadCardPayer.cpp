/*
 * Works out how a member card pays a bill and guards the steps around it: entry rights, usable
 * balance, split, closing checks, IC card reading and coupons. The shared member, bill and item
 * rows carry the data: a step writes and posts its flags or amounts there, reprices, then reads
 * the totals back. The balance figures m_S and m_R come from ComputeUsable, which DueByCard runs
 * before the split is built, so code that needs them asks for the due first. CheckCard repeats
 * that path when the dialog closes and leaves the payment rows. The arithmetic and rules sit in
 * TReadCardLogic, and questions, messages and focus go through m_host.
 */
#include "ReadCardPayer.h"

#include "ReadCardRows.h"

#include "DateTime.h"
#include "Exception.h"
#include "ICCard.h"
#include "ICCardLogic.h"
#include "Kiv.CVCode.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.Calc.h"
#include "Kiv.CashBehavior.h"
#include "Kiv.MoneyLog.h"
#include "KivAppInfo.h"
#include "KivDeskRoutines.h"
#include "KivSystem.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace read_card_payer {

using L = TReadCardLogic;

using namespace read_card_rows;

// Runs the rebates first, then the line sums, then the bill totals. Callers post their flags or
// coupon money before this call and read the bill's totals after it; an amount fetched earlier is
// stale.
void reprice(bool aRecalcOddment, bool aRegetClient)
{
    TCashCalcBehavior::CalcConsumeRebate(u"-1"_s);
    TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, false);
    TCashCalcBehavior::CalcCheckOut(aRecalcOddment, aRegetClient);
}

// What the bill comes to without its discount: consume less earnest and coupons.
Currency unrebatedDue(const TClientDataSet& aCheckout)
{
    // A consumption of 200 with 50 earnest and 20 in coupons gives 130, whatever discount
    // F_GATHERING contains. Nothing here stops the result from going below zero.
    return moneyOf(aCheckout, u"F_CONSUME") - moneyOf(aCheckout, u"F_EARNEST") -
           moneyOf(aCheckout, u"F_TICKET");
}

// What the shop's recharge limit leaves the member to spend, as of now.
Currency limitedOf(const TClientDataSet& aClient)
{
    return L::LimitedAmount(moneyOf(aClient, u"F_LIMITMONEY"),
                            dateTimeOf(aClient, u"F_LASTSUPPLEMENTDATETIME"),
                            dateTimeOf(aClient, u"F_FIRSTDATE"),
                            gSystemParameter.LimitSupplementMoneyType, Clock::currentDateTime());
}

// The figures the card pays by, kept on the member's row for the window and the checkout.
void keepUsable(TClientDataSet& aClient, const Currency& aArrears, const Currency& aLimited,
                const Currency& aUsable)
{
    // All three figures go out in one post. ComputeUsable reads F_REALCANCOSTMONEY back while
    // m_reload is false, so it must hold the real balance, not the 9,999,999 used on account.
    setField(aClient, u"F_SUPPLEMENTARREARAGEMONEY", OleVariant(aArrears));
    setField(aClient, u"F_REALLIMITMONEY", OleVariant(aLimited));
    setField(aClient, u"F_REALCANCOSTMONEY", OleVariant(aUsable));
    post(aClient);
}

} // namespace read_card_payer

namespace RCP = read_card_payer;

// The same key ciphers a typed password in CheckCard and deciphers the stored IC card passwords in
// ReadICCard, so both depend on the station folder's settings.
QString TReadCardPayer::CipherKey()
{
    return TKivAppInfo(stationFolder() + u'/').SettingsCipherKey();
}

// Decides whether the cashier may use a number that was typed rather than swiped. The right needed
// depends on whose member it is, and a missing right can be replaced by an authorization on the
// spot. On refusal the reader is told to refuse the entry and the result is false.
bool TReadCardPayer::TypedRightsPass(const QString& aText, qint64 aLoadTick,
                                     const QStringList& aCardLines, TReadCardSwipe& ioSwipe)
{
    TClientDataSet* client = RCP::shared(&TCdsDSSM::cdsClient);
    if (!client)
        return false;
    const int wait = gSystemParameter.ReadCardWaitMillisecond;
    const QString upper = aText.toUpper();
    if (upper != RCP::textOf(*client, u"F_ID").toUpper() &&
        upper != RCP::textOf(*client, u"F_INTERNALCARDID").toUpper()) {
        // Text that is neither of the member's two numbers came from some other search, so it has
        // to count as typed however fast it arrived. With a load tick of 10000 and a wait of 200
        // the key tick becomes 9790, which is 210 ms back and so outside the wait.
        ioSwipe.KeydownTick = L::TypedTick(aLoadTick, wait);
        ioSwipe.Stroke = false;
    }
    // The number held on the IC card itself counts as swiped. This returns before Granted is
    // touched, so the flag keeps the value it came in with.
    if (!aCardLines.isEmpty() && upper == aCardLines.first().toUpper()) {
        ioSwipe.Stroke = true;
        return true;
    }
    // Cleared before the question is put, so a refusal leaves no grant from an earlier entry. It
    // ends up true for a swiped entry as well, where no right was needed.
    ioSwipe.Granted = false;
    // The last argument is false because a match with the IC card's number has already returned
    // above; here the timing alone decides.
    const bool typed = !L::IsSwiped(aLoadTick, ioSwipe.KeydownTick, wait, false);
    const bool ownShop = RCP::textOf(*client, u"F_SHOPID") == gShopID;
    const int right = ownShop ? 68 : 120;
    if (typed && !HasRight(right) && !m_host.Authorize(right, u"会员卡号:"_s + aText)) {
        m_reader.RefuseEntry(client, ownShop
                                         ? u"对不起！你没有手工输入卡号的权限，请刷卡！"_s
                                         : u"对不起！你没有手工输入其它店卡号的权限，请刷卡！"_s);
        return false;
    }
    ioSwipe.Granted = true;
    return true;
}

// Runs the checks a freshly loaded member must pass, stopping at the first refusal. The order
// depends on the shop's setting, and the swipe state changes only if TypedRightsPass is reached.
bool TReadCardPayer::EntryPasses(const TEntryRead& aRead, TReadCardSwipe& ioSwipe)
{
    TClientDataSet* client = RCP::shared(&TCdsDSSM::cdsClient);
    if (!RCP::hasRows(client))
        return false;
    const QString card = RCP::textOf(*client, u"F_ID");
    // Held in a lambda because the two paths below run it at different points: before the
    // authorization in one, after the not-come check in the other.
    const auto dailyLimit = [&] {
        return m_reader.DailyLimitPasses(card, aRead.BillID, aRead.Typed, aRead.DayStart,
                                         aRead.DayEnd);
    };
    // With authorized checkout the daily limit comes first, so nobody is asked to authorize a card
    // that is over it. The authorization takes the place of the typed-entry rights, which this
    // path does not check.
    if (gShopWorkerQueueParameter.IsUseAuthorizedCheckoutByTime) {
        if (!dailyLimit())
            return false;
        if (!m_host.Authorize(6, u"接待单["_s + aRead.BillID + u"]会员卡号:"_s + card)) {
            m_reader.RefuseEntry(client, u"储值卡结账"_s);
            return false;
        }
        return m_reader.NotComePasses(client, card, aRead.BillID);
    }
    if (!m_reader.NotComePasses(client, card, aRead.BillID) || !dailyLimit())
        return false;
    // An on-account entry passes without the typed-entry rights, and ioSwipe then stays as the
    // caller gave it.
    return m_host.Entry().IsCredit ||
           TypedRightsPass(aRead.Text, aRead.LoadTick, aRead.CardLines, ioSwipe);
}

// Balances and the split ------------------------------------------------------------------

Currency TReadCardPayer::CardPayable(bool aReprice)
{
    // Collects the bill's lines, lets the logic class sum what this card type may pay, and keeps
    // the result on the member's row. Without a member it returns zero and writes nothing.
    TClientDataSet* client = RCP::shared(&TCdsDSSM::cdsClient);
    TClientDataSet* consume = RCP::shared(&TCdsDSSM::cdsConsume);
    TClientDataSet* checkout = RCP::shared(&TCdsDSSM::cdsCheckOut);
    if (!RCP::hasRows(client))
        return {};
    // Callers that have just priced the bill pass false, as the coupon methods do. Otherwise
    // repricing has to come before the lines are collected, because their sums and the odd amount
    // are read from the priced rows.
    if (aReprice && RCP::hasRows(checkout)) {
        if (gShopWorkerQueueParameter.IsAutomaticSplitSingle)
            TCashAssistBehavior::CheckAllCanGoodsType();
        RCP::reprice(true, false);
    }
    QList<L::TLine> lines;
    if (RCP::hasRows(consume)) {
        TClientDataSet walk;
        // A cloned cursor walks the items, so the row selected in the shared list does not move.
        walk.CloneCursor(consume, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            lines.append({RCP::textOf(walk, u"F_GoodsTypeName"), RCP::textOf(walk, u"F_GoodsName"),
                          RCP::moneyOf(walk, u"F_GATHERINGSUM"), RCP::moneyOf(walk, u"F_AMOUNT"),
                          RCP::moneyOf(walk, u"F_OLDPRICE"),
                          RCP::textOf(walk, u"F_ISTIME").toInt() == 1,
                          RCP::textOf(walk, u"F_ISPRIOR").toInt() == 1});
    }
    QString refused;
    const Currency payable = L::CardPayable(
        lines, RCP::hasRows(checkout) ? RCP::moneyOf(*checkout, u"F_ODDMENT") : Currency(),
        [](const QString& aType) { return TCashAssistBehavior::CheckCanGoodsType(aType); },
        refused);
    // DueByCard and splitIn read the card-payable amount from this field rather than calling
    // again, so it has to be posted before either runs.
    RCP::setField(*client, u"F_CONSUMECARDMONEY", OleVariant(payable));
    RCP::post(*client);
    // Kept for ComputeUsable, which adds these items to its message after its own call to this
    // method.
    m_refusedItems = refused;
    return payable;
}

// Fills m_S, the balance without gift money, and m_R, the balance with it. The first run after a
// reload asks the server for the arrears and reprices; later runs reuse the stored figure. When
// the bill exceeds m_R it also withdraws the discount, so this is more than a calculation.
void TReadCardPayer::ComputeUsable(bool aShowMessage)
{
    const TReadCardEntry entry = m_host.Entry();
    TClientDataSet* client = RCP::shared(&TCdsDSSM::cdsClient);
    if (entry.ShowType == 1 || !RCP::hasRows(client)) {
        m_S = m_R = Currency();
        return;
    }
    // The short path makes no server call. A stored balance of 300 with 50 of usable gift money
    // gives m_S 300 and m_R 350; on account both are 9,999,999.
    if (!m_reload) {
        m_S = entry.IsCredit ? Currency(9'999'999) : RCP::moneyOf(*client, u"F_REALCANCOSTMONEY");
        m_R = entry.IsCredit ? m_S
                             : m_S + (entry.GiftUsable ? RCP::moneyOf(*client, u"F_PRESENTMONEY")
                                                       : Currency());
        return;
    }
    const QString id = RCP::textOf(*client, u"F_ID");
    const Currency limited = RCP::limitedOf(*client);
    const Currency arrears = TReadCardServer::OpenArrears(id);
    // On account is passed as false even for such an entry, so the real balance is what gets
    // stored below. The 9,999,999 is put into m_S and m_R alone.
    const L::TUsable u = L::Usable(RCP::moneyOf(*client, u"F_CANCOSTMONEY"),
                                   RCP::moneyOf(*client, u"F_CANDEBTMONEY"), arrears, limited,
                                   RCP::moneyOf(*client, u"F_PRESENTMONEY"),
                                   gSystemParameter.IsUseCredit, entry.GiftUsable, false);
    RCP::keepUsable(*client, arrears, limited, u.S);
    // This reprices the bill, so F_GATHERING must not be read until after it.
    CardPayable(true);
    m_reload = false;
    m_S = entry.IsCredit ? Currency(9'999'999) : u.S;
    m_R = entry.IsCredit ? m_S : u.R;
    TClientDataSet* checkout = RCP::shared(&TCdsDSSM::cdsCheckOut);
    const bool billOpen =
        RCP::hasRows(checkout) && RCP::hasRows(RCP::shared(&TCdsDSSM::cdsConsume));
    Currency due = billOpen ? RCP::moneyOf(*checkout, u"F_GATHERING") : Currency();
    QString message;
    // The discount is withdrawn when the card cannot cover even the discounted bill. With m_R at
    // 100, a bill of 200 discounted to 180 fails the test and the due goes back to 200, leaving
    // 100 to top up.
    if (billOpen && due > m_R) {
        RCP::setField(*client, u"F_IsGrantCheckOutNoRebate", 1);
        RCP::post(*client);
        m_noRebate = true;
        due = RCP::unrebatedDue(*checkout);
        if (entry.IsVIPCard) {
            // The test for 0 means the member price is withdrawn, and the bill repriced, once and
            // not on every pass. The due is then read again because the repricing can change
            // F_CONSUME.
            if (!gSystemParameter.IsUseClientPriceGrantCheckout &&
                RCP::textOf(*client, u"F_IsGrantCheckOutClientPrice").toInt() == 0) {
                RCP::setField(*client, u"F_IsGrantCheckOutClientPrice", 1);
                RCP::post(*client);
                RCP::reprice(true, false);
                due = RCP::unrebatedDue(*checkout);
                m_host.ShowShortfall(u"补现:"_s + (due - m_R).toString());
            }
            message = u"此卡余额不足, 余额("_s + m_R.toString() + u")"_s + u" 应付("_s +
                      due.toString() + u")"_s + u'\r';
        }
    }
    // Refused items are reported even when the balance is sufficient; the message then holds just
    // this part.
    if (entry.IsVIPCard && !m_refusedItems.isEmpty())
        message += u"此卡不能消费以下项目:"_s + u'\r' + m_refusedItems;
    // DueByCard passes false to keep its recomputations quiet. By this point the flags and figures
    // have been written either way; only the message and the focus change are held back.
    if (aShowMessage && entry.Shown && !message.isEmpty()) {
        m_host.Inform(message + u"请用其它方式结账"_s);
        m_host.Focus(TReadCardBox::CashSelected);
    }
}

// Fetches the balance afresh whatever m_reload says, and leaves it false so the next ComputeUsable
// reuses the result. Unlike ComputeUsable it puts the real balance in m_S even on account.
Currency TReadCardPayer::RealCanCostMoney()
{
    const TReadCardEntry entry = m_host.Entry();
    TClientDataSet* client = RCP::shared(&TCdsDSSM::cdsClient);
    if (entry.ShowType == 1 || !RCP::hasRows(client))
        return {};
    const QString id = RCP::textOf(*client, u"F_ID");
    const Currency arrears = TReadCardServer::OpenArrears(id);
    const Currency limited = RCP::limitedOf(*client);
    // Today's limited amount is deducted only when credit is in use, though the stored limit field
    // receives it in both cases. Gift money is passed as zero and added to m_R afterwards.
    const L::TUsable u = L::Usable(RCP::moneyOf(*client, u"F_CANCOSTMONEY"),
                                   RCP::moneyOf(*client, u"F_CANDEBTMONEY"), arrears,
                                   gSystemParameter.IsUseCredit ? limited : Currency(), Currency(),
                                   gSystemParameter.IsUseCredit, false, false);
    RCP::keepUsable(*client, arrears, limited, u.S);
    CardPayable(true);
    m_reload = false;
    m_S = u.S;
    m_R = u.S + (entry.GiftUsable ? RCP::moneyOf(*client, u"F_PRESENTMONEY") : Currency());
    return u.S;
}

// Returns what the card is asked to pay, and on the way settles whether discount and member price
// still apply. It writes flags, reprices and may call the server, so it is no plain getter. Zero
// comes back unless exactly one member is loaded.
Currency TReadCardPayer::DueByCard()
{
    TClientDataSet* client = RCP::shared(&TCdsDSSM::cdsClient);
    TClientDataSet* checkout = RCP::shared(&TCdsDSSM::cdsCheckOut);
    if (!RCP::hasRows(client) || client->RecordCount() != 1)
        return {};
    const TReadCardEntry entry = m_host.Entry();
    const bool other =
        entry.Cash != Currency() || entry.Bank != Currency() || entry.Other != Currency();
    // A discount withdrawn earlier is given back once no cash, bank or other money remains, so the
    // bill is judged afresh. Without this, clearing the boxes would leave the full price standing.
    if (m_noRebate && !other) {
        RCP::setField(*client, u"F_IsGrantCheckOutNoRebate", 0);
        RCP::post(*client);
        m_noRebate = false;
        RCP::reprice(true, false);
    }
    // Must run before the due is read: it sets m_S and m_R, and on a reload it reprices the bill.
    ComputeUsable(false);
    const bool billOpen =
        RCP::hasRows(checkout) && RCP::hasRows(RCP::shared(&TCdsDSSM::cdsConsume));
    Currency due = billOpen ? RCP::moneyOf(*checkout, u"F_GATHERING") : Currency();
    const Currency q = RCP::moneyOf(*client, u"F_CONSUMECARDMONEY");
    // Topping up means other money is present and the card box covers less than the card could
    // pay. With 180 payable, 100 by card and 80 in cash counts; 180 or more by card does not.
    const bool toppingUp = other && std::min(entry.VIP, q) < q;
    const L::TDue d = L::DueByCard(due, m_S, m_R, toppingUp, gSystemParameter.IsGrantCheckOut,
                                   gSystemParameter.IsUseClientPriceGrantCheckout);
    if (d.UseUnrebated && billOpen)
        due = RCP::unrebatedDue(*checkout);
    // Written for both outcomes, so a 1 left by ComputeUsable or an earlier call is cleared when
    // the rule no longer asks for it.
    RCP::setField(*client, u"F_IsGrantCheckOutNoRebate", d.NoRebate ? 1 : 0);
    m_noRebate = d.NoRebate;
    if (!gSystemParameter.IsUseClientPriceGrantCheckout)
        RCP::setField(*client, u"F_IsGrantCheckOutClientPrice", d.NoClientPrice ? 1 : 0);
    RCP::post(*client);
    m_host.ShowNoRebateNote(d.ShowInfo);
    // Repricing comes last so the bill's rows agree with the flags just posted. The amount
    // returned was settled before it.
    if (billOpen)
        RCP::reprice(true, false);
    return due;
}

// Gathers the figures shared by the default split and the recomputation; the boxes are left at
// zero for AmountChanged to fill. Callers must have checked that a member is loaded, since the row
// is used without a test.
TReadCardLogic::TSplitIn TReadCardPayer::splitIn(const TReadCardEntry& aEntry)
{
    L::TSplitIn in;
    // Has to come first: DueByCard runs ComputeUsable, and m_S and m_R below would otherwise be
    // those of the previous state.
    in.T = DueByCard();
    in.S = m_S;
    in.R = m_R;
    TClientDataSet* client = RCP::shared(&TCdsDSSM::cdsClient);
    // On account the card-payable limit is replaced by the 9,999,999 in m_S, so the card type's
    // limit does not cut the split.
    in.Q = aEntry.IsCredit ? m_S : RCP::moneyOf(*client, u"F_CONSUMECARDMONEY");
    in.Balance = RCP::moneyOf(*client, u"F_CANCOSTMONEY");
    in.GiftUsable = aEntry.GiftUsable;
    in.MoneyFirst = gSystemParameter.IsVIPCardMoneyFirst;
    return in;
}

// Proposes a fresh split, discarding whatever other money was entered. It does nothing unless a
// member card is being used to check out.
void TReadCardPayer::InitPayDetail()
{
    const TReadCardEntry entry = m_host.Entry();
    if (!RCP::hasRows(RCP::shared(&TCdsDSSM::cdsClient)) || entry.ShowType == 1 ||
        !entry.IsVIPCard || !entry.IsCheckOut)
        return;
    // The boxes are cleared before the due is computed, because DueByCard reads them again from
    // the host. Old cash left there would count as topping up and could cost the member the
    // discount.
    m_host.ClearOtherMoney();
    m_host.ShowSplit(L::DefaultSplit(splitIn(m_host.Entry())), true);
}

// Recomputes the split around the amounts as they now stand in the boxes. True also covers the
// cases where there is nothing to split; false means the amount just entered is too high.
bool TReadCardPayer::AmountChanged()
{
    const TReadCardEntry entry = m_host.Entry();
    if (!RCP::hasRows(RCP::shared(&TCdsDSSM::cdsClient)) || !entry.IsVIPCard || !entry.IsCheckOut)
        return true;
    L::TSplitIn in = splitIn(entry);
    in.VIP = entry.VIP;
    in.Gift = entry.GiftBox;
    in.Cash = entry.Cash;
    in.Bank = entry.Bank;
    in.Other = entry.Other;
    const L::TSplit s = L::Recompute(in);
    // The typed amounts stay as they are and no new split is shown, so the cashier can correct the
    // box in question.
    if (s.Overpaid) {
        m_host.ShowShortfall(QString());
        return false;
    }
    m_host.ShowSplit(s, false);
    return true;
}

// Closing -----------------------------------------------------------------------------------

bool TReadCardPayer::CheckCard(QString& oMessage)
{
    // An empty message together with false means the cashier has already been told or has declined
    // a question. ClosePasses relies on this to avoid a second message box.
    oMessage.clear();
    const TReadCardEntry entry = m_host.Entry();
    TClientDataSet* client = RCP::shared(&TCdsDSSM::cdsClient);
    TClientDataSet* receive = RCP::shared(&TCdsDSSM::cdsReceive);
    TClientDataSet* checkout = RCP::shared(&TCdsDSSM::cdsCheckOut);
    const QString key = CipherKey();
    L::TCardCheck c;
    c.ID = entry.ID;
    c.MemberLoaded = RCP::hasRows(client);
    c.IsCheckOut = entry.IsCheckOut;
    c.IsCheckOutRequestPassWord = entry.IsCheckOutRequestPassWord;
    c.PasswordTyped = !entry.Password.isEmpty();
    // A proof holds for the member it proved, not for one loaded after it.
    c.PasswordVerified =
        entry.PasswordVerified && c.MemberLoaded && !entry.VerifiedFor.isEmpty() &&
        entry.VerifiedFor.compare(RCP::textOf(*client, u"F_ID"), Qt::CaseInsensitive) == 0;
    c.IsStrokeCard = entry.IsStrokeCard;
    c.IsEmptyPasswordByHandWork = gShopWorkerQueueParameter.IsEmptyPasswordByHandWork;
    c.Today = Clock::currentDate();
    if (c.MemberLoaded) {
        c.StoredPassword = RCP::textOf(*client, u"F_PASSWORD");
        c.State = RCP::textOf(*client, u"F_STATE");
        c.StartDate = RCP::dateTimeOf(*client, u"F_STARTDATE").date();
        c.EndDate = RCP::dateTimeOf(*client, u"F_ENDDATE").date();
        const QDateTime sp = RCP::dateTimeOf(*client, u"F_STARTPERIODTIME");
        const QDateTime ep = RCP::dateTimeOf(*client, u"F_ENDPERIODTIME");
        // A missing period becomes an invalid time, which is how the check recognises that no
        // usage window is set.
        c.StartPeriod = sp.isValid() ? sp.time() : QTime();
        c.EndPeriod = ep.isValid() ? ep.time() : QTime();
    }
    if (RCP::hasRows(receive)) {
        TClientDataSet walk;
        walk.CloneCursor(receive, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            if (const QDateTime at = RCP::dateTimeOf(walk, u"F_DATETIME"); at.isValid())
                c.ReceiveTimes << at.time();
    }
    if (RCP::hasRows(checkout)) {
        c.Consume = RCP::moneyOf(*checkout, u"F_CONSUME");
        c.Ticket = RCP::moneyOf(*checkout, u"F_TICKET");
        c.Oddment = RCP::moneyOf(*checkout, u"F_ODDMENT");
        c.RebateMoney = RCP::moneyOf(*checkout, u"F_REBATEMONEY");
    }
    // The SMS code stands for the password: a verified code passes the rule.
    if (entry.CodeMode && CVCode && c.MemberLoaded && !entry.PasswordVerified &&
        ((c.PasswordTyped || entry.IsCheckOut) &&
         (!entry.IsCheckOut || entry.IsCheckOutRequestPassWord))) {
        // Reached at checkout only when the card asks for a password, and elsewhere only when
        // something was typed. A failed code ends the check here, before the card rules run.
        QString sealed, message;
        if (!CVCode->Verify(c.ID, TKivSystem::PowerEncry(entry.Password, key), sealed, message)) {
            oMessage = message;
            m_host.Focus(TReadCardBox::Password);
            return false;
        }
        // An accepted code counts as proof only if the sealed value it returned equals the
        // member's stored password. If not, the server check below still has to accept the entry.
        c.PasswordVerified = sealed == c.StoredPassword;
        CVCode->Clear();
    }
    c.EntryCipher = TKivSystem::PowerEncry(entry.Password, key);
    // No station holds the card password: the server says whether the typed one is it.
    if (c.MemberLoaded && !c.PasswordVerified && (c.PasswordTyped || c.IsCheckOut) &&
        (!c.IsCheckOut || c.IsCheckOutRequestPassWord)) {
        // On a mismatch the added "!" makes the two forms differ whatever was typed, even nothing.
        // The server's text is not passed on; the refusal shown is the one the card rules choose.
        QString message;
        const bool matches =
            TReadCardServer::CheckPassword(RCP::textOf(*client, u"F_ID"), entry.Password, message);
        // The rule compares the ciphered forms: equal when the server took the password.
        c.StoredPassword = matches ? c.EntryCipher : c.EntryCipher + u'!';
    }
    const L::TCheckResult r = L::CheckCard(c);
    if (!r.Ok) {
        // The alarm shows the text itself, so oMessage stays empty and the caller does not repeat
        // it.
        if (r.StopIcon) {
            m_host.Alarm(r.Message);
            m_host.Focus(TReadCardBox::Ticket);
        } else {
            oMessage = r.Message;
        }
        // Clearing the number box wins over the focus the rule names. A focus other than Password
        // or ID matches no branch and is left alone.
        if (r.ClearID)
            m_host.Focus(TReadCardBox::ClearedID);
        else if (r.Focus == L::TFocus::Password)
            m_host.Focus(TReadCardBox::PasswordIfEnabled);
        else if (r.Focus == L::TFocus::ID)
            m_host.Focus(TReadCardBox::IDOrOK);
        return false;
    }
    if (!(entry.IsVIPCard && entry.IsCheckOut))
        return true;
    TClientDataSet* pay = RCP::shared(&TCdsDSSM::cdsCheckOutPay);
    QList<TCheckoutPayment> rows;
    if (!entry.IsCredit) {
        // The due is computed before the boxes are read again, so the split is checked against the
        // amounts in place after any repricing.
        const Currency t = DueByCard();
        const TReadCardEntry now = m_host.Entry();
        const QString refusal =
            L::SplitCheck(t, now.VIP, now.Cash, now.Bank, now.Other, now.Gift());
        if (!refusal.isEmpty()) {
            oMessage = refusal;
            m_host.Focus(TReadCardBox::Cash);
            return false;
        }
        rows = L::CardRows(now.VIP, now.CashKind, now.Cash, now.BankKind, now.Bank, now.OtherKind,
                           now.Other, now.Gift());
    } else {
        // On account the item types are checked on the whole bill, and the bill is repriced
        // afterwards so the due reflects that result. A false here leaves oMessage empty.
        if (!TCashAssistBehavior::CheckAllCanGoodsType())
            return false;
        RCP::reprice(true, false);
        const Currency g = DueByCard();
        // The balance goes in rounded to cents, so fractions of a cent cannot tip the comparison.
        // The arrears are fetched anew from the server rather than taken from the stored field.
        const L::TOnAccountResult a = L::OnAccount(
            L::RoundCents(RCP::moneyOf(*client, u"F_CANCOSTMONEY")), g,
            RCP::moneyOf(*client, u"F_CANDEBTMONEY"), RCP::moneyOf(*client, u"F_ARREARAGEMONEY"),
            TReadCardServer::OpenArrears(RCP::textOf(*client, u"F_ID")),
            gSystemParameter.ClientAwokeMoney, gSystemParameter.IsUseCredit);
        if (a.Step == L::TOnAccount::Refuse) {
            oMessage = a.Message;
            return false;
        }
        if (a.Step == L::TOnAccount::Ask && !m_host.Ask(a.Message))
            return false;
        const TReadCardEntry now = m_host.Entry();
        rows = L::OnAccountRows(g, now.Cash, now.Bank, now.OtherKind, now.Other);
    }
    if (pay) {
        if (!pay->Active())
            pay->CreateDataSet();
        // Emptied before the rows are added, so closing again after a later refusal does not
        // double the payments.
        pay->EmptyDataSet();
        for (const TCheckoutPayment& p : rows) {
            pay->Append();
            pay->FieldByName(u"F_TYPE"_s)->SetAsString(p.Kind);
            pay->FieldByName(u"F_GATHERING"_s)->SetAsCurrency(p.Money);
            pay->Post();
        }
    }
    return true;
}

// Two checks on the bill itself: its time must lie outside the days already locked by a day
// report, and the card amount may not be negative unless the shop allows it. A card amount of zero
// passes.
bool TReadCardPayer::OKPasses()
{
    TClientDataSet* checkout = RCP::shared(&TCdsDSSM::cdsCheckOut);
    if (gShopWorkerQueueParameter.IsUseDayReport && RCP::hasRows(checkout) &&
        !IsInDayLockFreeTime(checkout->FieldByName(u"F_DATETIME"_s)->AsDateTime())) {
        m_host.Inform(u"结账时间不能在已日结时间范围,请确认结账时间是否正确!"_s);
        return false;
    }
    if (!gShopWorkerQueueParameter.CanMinusCardConsumeCheckOut && m_host.Entry().VIP < Currency()) {
        m_host.Inform(u"不能消费负金额,请检查"_s);
        return false;
    }
    return true;
}

// The final gate. It refuses topping up a card with nothing usable, runs CheckCard, and then asks
// for authorization if the chosen other payment kind requires it.
bool TReadCardPayer::ClosePasses(int aCashType, const QString& aBillID)
{
    const TReadCardEntry entry = m_host.Entry();
    TClientDataSet* client = RCP::shared(&TCdsDSSM::cdsClient);
    // Applies only where card money must be spent first, and cash types 1 and 2 are exempt. Coupon
    // money counts like cash here: a usable balance of 0 with a coupon of 10 is refused.
    if (aCashType != 1 && aCashType != 2 && gSystemParameter.IsVIPCardMoneyFirst &&
        RCP::hasRows(client) && RCP::moneyOf(*client, u"F_REALCANCOSTMONEY") == Currency() &&
        (entry.Cash > Currency() || entry.Bank > Currency() || entry.Other > Currency() ||
         entry.Ticket > Currency())) {
        m_host.Inform(u"该会员余额可用金额为0,不允许补现买单！"_s);
        return false;
    }
    QString message;
    if (!CheckCard(message)) {
        if (!message.isEmpty())
            m_host.Inform(message);
        return false;
    }
    // Read again because CheckCard may have changed the entry through the host. Right 303 replaces
    // the authorization, and an empty kind needs none.
    const QString other = m_host.Entry().OtherKind;
    return other.isEmpty() || !IsCheckOutTypeNeedAuthorize(other) || HasRight(303) ||
           m_host.AuthorizePayKind(u"接待单["_s + aBillID + u"]结账方式["_s + other +
                                   u"]操作员["_s + gUserName + u']');
}

// Offers to settle on-account money and debts, each with its own question. The amounts and the
// number are copied first, so the second question does not depend on what the first repayment did
// to the row.
void TReadCardPayer::CreditAndDebtPrompt()
{
    // The flag skips exactly one call: that call sets it back and returns. It is cleared before
    // the member is read again, so the questions are not repeated straight away.
    if (!m_promptCredit) {
        m_promptCredit = true;
        return;
    }
    TClientDataSet* client = RCP::shared(&TCdsDSSM::cdsClient);
    if (!RCP::hasRows(client))
        return;
    const Currency credit = RCP::moneyOf(*client, u"F_CREDITMONEY");
    const Currency arrears = RCP::moneyOf(*client, u"F_ARREARAGEMONEY");
    const QString id = RCP::textOf(*client, u"F_ID");
    if (credit > Currency() &&
        m_host.Ask(u"该会员还有挂账【"_s + credit.toString() + u"】，是否进行还账处理？"_s))
        m_host.Repay(true, id);
    if (arrears > Currency() &&
        m_host.Ask(u"该会员还有欠款【"_s + arrears.toString() + u"】，是否进行还款处理？"_s))
        m_host.Repay(false, id);
    // The member is read again even if both offers were declined; having an open amount is enough.
    if (credit > Currency() || arrears > Currency()) {
        m_promptCredit = false;
        m_host.ReadMemberAgain();
    }
}

void TReadCardPayer::VerifyFinger()
{
    TClientDataSet* client = RCP::shared(&TCdsDSSM::cdsClient);
    if (!RCP::hasRows(client))
        return;
    // The number goes along with the proof so that it can be tied to this member. CheckCard
    // ignores a proof whose number differs from the loaded one.
    const QString id = RCP::textOf(*client, u"F_ID").trimmed();
    switch (m_host.CheckFinger(id)) {
    case IReadCardHost::TFingerCheck::Matched:
        m_host.FingerProved(id);
        return;
    case IReadCardHost::TFingerCheck::Typed:
        // Typing the password instead of giving a finger needs right 291 or an authorization;
        // without it the password box is not opened from here.
        if (HasRight(291) || m_host.Authorize(291, u"会员卡号:"_s + id))
            m_host.OpenPassword();
        else
            m_host.Inform(u"您没有在启用会员指纹验证时手工输入密码的权限."_s);
        return;
    case IReadCardHost::TFingerCheck::NoFingers:
    case IReadCardHost::TFingerCheck::Closed:
        return;
    }
}

// IC card ------------------------------------------------------------------------------

bool TReadCardPayer::ReadICCard()
{
    const TSystemParameter& sys = gSystemParameter;
    IICCardReader& reader = ICCardReader();
    // In mode 2 the card holds plain text that is handled like a swipe. Modes 1 and 3 go on to the
    // enciphered lines below, and any other mode reads nothing.
    if (sys.IsMoneySaveCard == 2) {
        QString data;
        return reader.ReadAsciiData(data) && m_host.EnterSwiped(data.trimmed());
    }
    if (sys.IsMoneySaveCard != 1 && sys.IsMoneySaveCard != 3)
        return false;
    const auto readError = [this] {
        m_host.Inform(u"读卡错误,请检查!"_s);
        m_host.ShowCardReader();
        return false;
    };
    const QString key = TKivSystem::PowerDecry(sys.CardPassword, CipherKey());
    // A card that holds only its number deciphers with neither key; it is read plainly.
    const bool numberCards = sys.IsSaveDataToICCard == 2;
    QString data;
    QStringList lines;
    if (reader.ReadEncryptAsciiData(data, key))
        lines = data.split(u'\r');
    else if (!numberCards)
        return readError();
    // Fewer than 10 lines covers both a failed read and one that gave too little, so either leads
    // to a second try with the old password. Number-only cards may fail both and are dealt with
    // further down.
    if (lines.size() < 10) {
        const QString oldKey = TKivSystem::PowerDecry(sys.OldCardPassword, CipherKey());
        if (reader.ReadEncryptAsciiData(data, oldKey))
            lines = data.split(u'\r');
        else if (!numberCards)
            return readError();
    }
    bool rewrite = false;
    if (lines.size() < 10 && numberCards) {
        // A card that holds only its number: the member record gives it the rest, once the
        // cashier has compared the record's balance with the old system's.
        QString number;
        if (!reader.ReadAsciiData(number))
            return readError();
        lines = QStringList{number.trimmed()};
        // This fills the list from the member's record, so the balance shown in the question below
        // is the computer's and not the card's.
        if (!TICCardLogic::OnlyIDToMeneySave(lines)) {
            m_host.Inform(u"会员不存在,请检查!"_s);
            return false;
        }
        if (!m_host.Ask(u"此卡号["_s + lines[CardData::CardNo] + u"]在电脑中保存的余额为["_s +
                        lines[CardData::Balance] + u"]元,请在原系统核对卡上保存的余额是否相符?"_s +
                        u'\r' + u"相符请按[是]继续,不相符则按[否]换卡后再操作"_s)) {
            m_host.ReplaceCard(lines[CardData::CardNo]);
            return false;
        }
        rewrite = true;
    }
    // The call stands on the left on purpose: with rewrite first, a true value would skip it and
    // the card would stay short.
    rewrite = L::ExtendCardLines(lines) || rewrite;
    // A card of 10 lines gains eight defaults and a last one, which makes 19. The fixed positions
    // used below rely on this test.
    if (lines.size() != 19) {
        m_host.Inform(u"卡内数据格式错误,请检查!"_s);
        return false;
    }
    // Kept before the number is loaded, because TypedRightsPass treats a number equal to the first
    // card line as swiped.
    m_host.KeepCardLines(lines);
    m_host.LoadCardNumber(lines[0]);
    TClientDataSet* client = RCP::shared(&TCdsDSSM::cdsClient);
    if (sys.IsMoneySaveCard == 1) {
        TCardMemberRecord member;
        if (RCP::hasRows(client)) {
            member.F_ID = RCP::textOf(*client, u"F_ID");
            member.F_LASTDATE = RCP::textOf(*client, u"F_LASTDATE");
            member.F_CANCOSTMONEY = RCP::moneyOf(*client, u"F_CANCOSTMONEY");
        }
        // Without a loaded member there is nothing to compare, so the answer is No and no question
        // appears. Yes copies the computer's balance to the card; No sends the card's balance to
        // the computer when the two disagree.
        const int answer = RCP::hasRows(client) ? AskCardBalanceMismatch(lines, member) : IDNO;
        if (answer == IDCANCEL) {
            m_host.Cancel();
            return false;
        }
        if (answer == IDYES) {
            lines[CardData::Balance] = member.F_CANCOSTMONEY.toString();
            m_host.KeepCardLines(lines);
            rewrite = true;
        } else if (RCP::hasRows(client) && !DiagnoseCardBalance(lines, member, gShopID).isEmpty()) {
            CardToComputer(lines);
        }
        if (!m_reader.ShopUsable(RCP::shared(&TCdsDSSM::cdsClient),
                                 RCP::shared(&TCdsDSSM::cdsCheckOut)))
            return false;
        // Mode 1 fetches the member again while repricing and tells the host that the card pays.
        // Mode 3, below, compares no balances and reprices without fetching.
        if (RCP::hasRows(RCP::shared(&TCdsDSSM::cdsCheckOut))) {
            RCP::reprice(true, true);
            m_host.ICCardPays();
        }
    } else if (!m_reader.ShopUsable(client, RCP::shared(&TCdsDSSM::cdsCheckOut))) {
        return false;
    } else if (RCP::hasRows(RCP::shared(&TCdsDSSM::cdsCheckOut))) {
        RCP::reprice(true, false);
    }
    // Writing waits until the refusals above are behind, so a rejected card is not altered. It
    // uses the current password, so a card opened with the old one is renewed when rewritten. A
    // failed write is reported, but the reading goes on.
    if (rewrite && !reader.WriteEncryptAsciiData(lines.join(u'\r'), key)) {
        m_host.Inform(u"写储值卡错误,请检查!"_s);
        m_host.ShowCardReader();
    }
    m_host.ShowLastUse(u"上次:消费日期"_s + lines[7] + u"店号  "_s + lines[8] + u"  金额  "_s +
                       lines[9]);
    const bool read = RCP::hasRows(RCP::shared(&TCdsDSSM::cdsClient));
    if (read)
        CreditAndDebtPrompt();
    return read;
}

// Takes the card's balance over into the member's record, with a log entry of the old and new
// amounts. If permission is declined it returns quietly, and the record keeps its balance.
void TReadCardPayer::CardToComputer(const QStringList& aLines)
{
    // The server refuses the change unless it comes with its log row.
    TClientDataSet* client = RCP::shared(&TCdsDSSM::cdsClient);
    if (!RCP::hasRows(client))
        return;
    const Currency before = RCP::moneyOf(*client, u"F_CANCOSTMONEY");
    const Currency after = L::MoneyOf(aLines[CardData::Balance]);
    // Money the card holds beyond the server's was never paid in here: the server takes the
    // raise only with the manager's right (that of taking a recharge back) or his grant.
    if (after > before && !HasRight(19) &&
        !TCashBehavior::RequestTempAuthorization(
            19, u"卡->电脑"_s, u"会员编号:"_s + RCP::textOf(*client, u"F_ID"), true))
        return;
    // The edit is made on a copy with change logging on, so the delta holds this one change. If
    // saving fails, the shared member row still shows the old balance.
    TClientDataSet change;
    change.SetData(client->Data());
    change.SetLogChanges(true);
    change.First();
    change.Edit();
    change.FieldByName(u"F_CANCOSTMONEY"_s)->SetAsCurrency(after);
    change.Post();
    TMoneyLog log;
    TMoneyLogEntry entry;
    entry.action = u"卡->电脑"_s;
    entry.oldMoney = before;
    entry.curMoney = after;
    entry.keyId = RCP::textOf(*client, u"F_ID");
    entry.memberId = RCP::textOf(*client, u"F_ID");
    entry.memberName = RCP::textOf(*client, u"F_NAME");
    entry.shopId = gShopID;
    entry.userId = gUserName;
    entry.remark = u"卡->电脑"_s;
    log.Append(entry);
    QString message;
    bool saved = false;
    try {
        // Any standard exception becomes the message of a failed save, so both kinds of failure
        // end in the same alarm.
        saved = TReadCardServer::SaveClientAndMoneyLog(change.Delta(), log.Delta(), message);
    } catch (const std::exception& e) {
        message = exceptionMessage(e);
    }
    if (!saved) {
        m_host.Alarm(u"保存信息时有错误产生，请检查！"_s + message);
        return;
    }
    LogInfo(u"会员余额 卡->电脑: "_s + entry.memberId + u' ' + before.toString() + u" -> "_s +
            after.toString());
    // The row is fetched again after the save, so the window works from what the server now holds.
    client->SetData(TReadCardServer::MemberByID(entry.memberId));
}

// Decides whether a preset member may stay on the bill, and empties the member list when not. Both
// refusals apply only to cash type 0, which is also assumed when no reception row is loaded.
bool TReadCardPayer::PresetAllowed(bool aGranted)
{
    TClientDataSet* client = RCP::shared(&TCdsDSSM::cdsClient);
    TClientDataSet* receive = RCP::shared(&TCdsDSSM::cdsReceive);
    const int cashType = RCP::hasRows(receive) ? RCP::textOf(*receive, u"F_CashType").toInt() : 0;
    // A member of another shop needs right 120, and aGranted does not help here; it stands in only
    // for right 68 in the next test.
    if (!HasRight(120) && RCP::hasRows(client) && RCP::textOf(*client, u"F_SHOPID") != gShopID &&
        cashType == 0) {
        client->EmptyDataSet();
        return false;
    }
    if (!HasRight(68) && cashType == 0 && !aGranted) {
        if (client && client->Active())
            client->EmptyDataSet();
        return false;
    }
    return true;
}

// Coupons ------------------------------------------------------------------------------

namespace read_card_payer {

// Prefers the coupon list the cash base behavior supplies and falls back to the shared one. The
// result can be closed or empty, so callers test it before use.
TClientDataSet* tickets()
{
    TClientDataSet* list = TCashBaseBehavior::TicketEditCds();
    return list ? list : shared(&TCdsDSSM::cdsTicketEdit);
}

} // namespace read_card_payer

// Reworks the bill after the coupon list has changed and returns the coupon money and discount to
// show. Ok stays false without a bill or when the coupons are refused.
TReadCardPayer::TCoupons TReadCardPayer::CouponsChanged()
{
    TCoupons result;
    TClientDataSet* checkout = RCP::shared(&TCdsDSSM::cdsCheckOut);
    if (!RCP::hasRows(checkout))
        return result;
    TClientDataSet* tickets = RCP::tickets();
    // A row still being edited is posted first, otherwise its coupon would be missing from the
    // sums.
    if (tickets && tickets->Active() && tickets->State() != TDataSetState::dsBrowse)
        tickets->Post();
    TCashCalcBehavior::CalcConsumeRebate(u"-1"_s);
    // With no coupons left the coupon money must be set to zero explicitly, or the last coupon's
    // amount would go on reducing the bill.
    if (!RCP::hasRows(tickets)) {
        RCP::setField(*checkout, u"F_TICKET", OleVariant(Currency()));
        RCP::post(*checkout);
        TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, false);
        TCashCalcBehavior::CalcCheckOut(true, true);
        result.Rebate = u"100"_s;
    } else {
        TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, true);
        const L::TCoupons coupons = L::Coupons(*tickets);
        // Returns before F_TICKET is written, so the bill keeps its former coupon money.
        if (coupons.Refused) {
            m_host.Inform(u"不能使用多个折扣券！"_s);
            return result;
        }
        RCP::setField(*checkout, u"F_TICKET", OleVariant(coupons.Money));
        RCP::post(*checkout);
        result.Rebate = coupons.Rebate.toString();
        RCP::reprice(true, true);
    }
    result.Ok = true;
    result.Ticket = RCP::moneyOf(*checkout, u"F_TICKET");
    if (RCP::hasRows(RCP::shared(&TCdsDSSM::cdsClient))) {
        // The bill has just been priced, so false avoids doing it twice. The card-payable amount
        // must be stored before InitPayDetail reads it for the split.
        CardPayable(false);
        InitPayDetail();
    }
    return result;
}

// Takes coupon money typed by hand instead of summed from the list. The bill is recalculated even
// if the amount is unchanged, and with a member loaded the new split clears any other money
// entered.
bool TReadCardPayer::TicketTyped(Currency aTyped)
{
    TClientDataSet* checkout = RCP::shared(&TCdsDSSM::cdsCheckOut);
    if (!RCP::hasRows(checkout))
        return false;
    if (aTyped != RCP::moneyOf(*checkout, u"F_TICKET")) {
        RCP::setField(*checkout, u"F_TICKET", OleVariant(aTyped));
        RCP::post(*checkout);
    }
    TCashCalcBehavior::CalcConsumeRebate(u"-1"_s);
    TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, true);
    TCashCalcBehavior::CalcCheckOut(true, true);
    if (RCP::hasRows(RCP::shared(&TCdsDSSM::cdsClient))) {
        CardPayable(false);
        InitPayDetail();
    }
    return true;
}
