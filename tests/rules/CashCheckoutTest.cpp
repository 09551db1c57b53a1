/*
 * Runs the classic checkout against a test server and compares three things: the result handed
 * back, the station's shared datasets in CdsDSSM, and the rows in the server's store. The fixture
 * seeds one member's money, time card, coupon and points scheme. Its helpers then open a bill, add
 * lines, price it with Begin and settle it with Commit or Run. Other cases call the payment,
 * rounding, points, prior-bill and consumption-card routines directly. Nearly everything works
 * through process-wide state (global parameters, static contexts, shared datasets), so setup and
 * teardown have to replace and restore it in a fixed order.
 */
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.Checkout.h"
#include "Kiv.CashBehavior.Messages.h"
#include "Kiv.CashBehavior.h"
#include "Kiv.Checkout.AfterCommit.h"

#include "../server/TestServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/TicketRuleClient.h"
#include "store/Store.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// Both clients have to exist in the test store already. SetUp changes them with UPDATE, which
// would silently touch no row for an unknown id and leave the balances unset.
const QString kMember = u"A0000001"_s;
const QString kIntroducer = u"A0000002"_s;

// The classic checkout road against the real server: a member with 500 on the card and 50
// of gift money, an introducer, a time card of five, a coupon of 10 and the points scheme
// (10 per point, whole points, the introducer 10 % at the first visit, 5 % later).
class CashCheckoutTest : public ::testing::Test
{
protected:
    // Builds the surroundings from the outside in: server pool, shared datasets, global
    // parameters, static contexts, stored rows, and the open bill last. The bill comes last
    // because NewBill needs the room, shop and user set here, and reads the member's row with the
    // balances written here.
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        // The parameters are process-wide, so the values found here are kept for TearDown. Each
        // test then starts from default ones, and a test may change them freely without affecting
        // the next.
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gShopWorkerQueueParameter = TShopWorkerQueueParameter{};
        gShopWorkerQueueParameter.IsAllowSetHandBrandNull = true;
        gShopWorkerQueueParameter.IsNullConsumeWorker = true;
        gSystemParameter = TSystemParameter{};
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gCurMonth = u"2026-12"_s;
        // These calls clear static state that outlives a fixture: the behaviour's context, the
        // last split-off receive, the checkout ids kept for a retry and the record of after-commit
        // steps already run. A leftover id or record would make one test depend on the tests
        // before it.
        TCashBaseBehavior::ResetContext();
        TCashBaseBehavior::SetSplitReceiveID(QString());
        TClassicCheckout::ForgetCheckoutIDs();
        TCheckoutAfterCommit::ForgetRuns();
        // The step captures the fixture itself, so TearDown has to remove it before the fixture is
        // destroyed. It records how often the after-commit steps ran and for which checkout, which
        // is how the tests tell one run from none or two.
        TCheckoutAfterCommit::Install(u"test count"_s, [this](const TCommittedCheckout& c) {
            ++afterCommit;
            lastCommitted = c.CheckoutID;
        });
        // Line looks up prices in cdsVGoods, so the goods have to be loaded before a test adds its
        // first line.
        CdsDSSM->cdsVGoods->SetData(TGoodsRuleClient().GetVAll(true, false));
        CdsDSSM->cdsRoom->SetData(TRoomRuleClient().GetByShopID(QString()));
        Store& s = store();
        room = text(u"SELECT F_ID FROM T_ROOM WHERE F_SHOPID = '001' ORDER BY F_ID"_s);
        goods = text(u"SELECT F_ID FROM T_GOODS WHERE F_GOODSTYPE1ID = 'C01' ORDER BY F_ID"_s);
        // The first goods in id order other than the one chosen above, so the goods id has to be
        // read first. Two different goods keep the time-card line apart from the lines that cost
        // money.
        cardGoods = text(u"SELECT F_ID FROM T_GOODS WHERE F_ID <> ? ORDER BY F_ID"_s, {goods});
        // Emptying F_FIRSTDATE makes the next checkout the member's first visit, which selects the
        // introducer's first-visit rate. With points and credit at zero, a test can compare the
        // new balance directly with what the checkout gave.
        s.exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_PRESENTMONEY = ?, F_INTEGRAL = ?, "
               u"F_CREDITMONEY = ?, F_INTRODUCERID = ?, F_FIRSTDATE = NULL WHERE F_ID = ?"_s,
               {money(500), money(50), money(0), money(0), kIntroducer, kMember});
        s.exec(u"UPDATE T_CLIENT SET F_INTEGRAL = ? WHERE F_ID = ?"_s, {money(0), kIntroducer});
        s.exec(u"INSERT INTO T_MEMBERBYTIME (F_AUTOID, F_ID, F_MEMBERID, F_GOODSID, F_PRICE, "
               u"F_AMOUNT) VALUES (1, 'MT1', ?, ?, ?, ?)"_s,
               {kMember, cardGoods, money(30), money(5)});
        s.exec(u"INSERT INTO T_TICKET (F_ID, F_MONEY, F_OLDMONEY, F_STATE, F_TYPE, F_SENDUSER) "
               u"VALUES ('T1', ?, ?, 0, '01', 'admin')"_s,
               {money(10), money(10)});
        // The values bind in column order around the two literals: 10 as the first-visit rate, 0
        // and 0, 10 as the money per point, the literal 1 for F_INTEGRALMOD, then 5 as the later
        // rate and the literal 0 as the type.
        s.exec(u"INSERT INTO T_INTEGRALPROJECT (F_AUTOID, F_INTRODUCERFIRSTBONUSRATE, "
               u"F_INTEGRALTOMONEY, F_INTEGRALSUPPLEMENTMONEY, F_INTEGRALMONEY, F_INTEGRALMOD, "
               u"F_INTRODUCERBONUSRATE, F_INTEGRALTYPE) VALUES (1, ?, ?, ?, ?, 1, ?, 0)"_s,
               {money(10), money(0), money(0), money(10), money(5)});
        // Asking for the id -1 gives datasets with the rule's columns and no coupon in them. The
        // behaviour is then handed the addresses of both, so the fixture owns them and has to
        // outlive their use.
        ticketEdit.SetData(TTicketRuleClient().GetByReceiveID(u"-1"_s));
        ticketClone.SetData(TTicketRuleClient().GetByID(u"-1"_s));
        TCashBaseBehavior::SetTicketEditCds(&ticketEdit);
        TCashBaseBehavior::SetTicketCloneCds(&ticketClone);
        NewBill(kMember);
    }
    // Waits for the after-commit steps first, because they write to members of this fixture, and
    // only then removes the step and puts the globals back. The modules go before the pool, the
    // reverse of the order in SetUp.
    void TearDown() override
    {
        TCheckoutAfterCommit::WaitForDone();
        TCheckoutAfterCommit::Remove(u"test count"_s);
        TCashBaseBehavior::ResetContext();
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gUserName.clear();
        gCurMonth.clear();
        modules.reset();
        TestServer::removePool();
    }

    Store& store() { return server.server().store(); }
    // Turns whole yuan into the form in which the store's driver keeps money. Counts such as a
    // time card's five are bound through it too, since amount reads them back by the same decimal
    // route.
    QVariant money(int yuan) { return store().driver().moneyValue(Currency(yuan)); }
    // Gives the first column of the first row as text. A result without rows and a NULL value both
    // come back as an empty string, so an isEmpty check on an optional column means not set or not
    // there.
    QString text(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : QString();
    }
    // The counterpart of money: converts the driver's stored form back to Currency, so that tests
    // compare amounts and not storage formats. Without a row the result is zero.
    Currency amount(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? storeRead(store().driver(), q.value(0), CatalogueFieldType::Decimal)
                              .toCurrency()
                        : Currency();
    }
    int count(const QString& sql, const QVariantList& binds = {})
    {
        return text(sql, binds).toInt();
    }
    // The column name is pasted into the statement because SQL can bind values but not names, so
    // it has to be a literal from the tests. The member is bound normally.
    Currency balance(const QString& aColumn = u"F_CANCOSTMONEY"_s,
                     const QString& aMember = kMember)
    {
        return amount(u"SELECT %1 FROM T_CLIENT WHERE F_ID = ?"_s.arg(aColumn), {aMember});
    }

    // A new bill of the member (empty: none), as the cashier window opens one.
    void NewBill(const QString& aMember)
    {
        TClientDataSet& r = *CdsDSSM->cdsReceive;
        // Reading the id -1 replaces the rows of the previous bill with an empty set of the same
        // columns. This is done for the bill, its lines and its workers, so a test can open a
        // second bill after the first.
        r.SetData(TReceiveRuleClient().GetByID(u"-1"_s));
        CdsDSSM->cdsConsume->SetData(TConsumeRuleClient().GetByReceiveID(u"-1"_s));
        CdsDSSM->cdsConsumeWorker->SetData(
            TConsumeRuleClient().GetConsumeWorkerByRecieveID(u"-1"_s));
        r.Append();
        // A placeholder id that marks the bill as not yet stored. Saving replaces it, so tests
        // call ReceiveID after the save and not before.
        r.FieldByName(u"F_ID"_s)->SetAsString(u"新增"_s);
        r.FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
        r.FieldByName(u"F_DATETIME"_s)->SetAsDateTime(Clock::now());
        r.FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
        r.FieldByName(u"F_ROOMID"_s)->SetAsString(room);
        r.FieldByName(u"F_AMOUNT"_s)->SetAsInteger(1);
        r.FieldByName(u"F_MALEAMOUNT"_s)->SetAsInteger(0);
        // Without a member the field is left untouched, so the bill carries no client id at all
        // rather than an empty one.
        if (!aMember.isEmpty())
            r.FieldByName(u"F_CLIENTID"_s)->SetAsString(aMember);
        r.Post();
        // Temporary keys start again at -10000 for the new bill, which sets them apart from ids
        // given by the server. The behaviour gets the address of lineCounter, which is why the
        // counter is a member of the fixture and not a local variable.
        lineCounter = -10000;
        CdsDSSM->ConsumeWorkerAutoID = -10000;
        TCashBaseBehavior::SetConsumeAutoIDRef(&lineCounter);
        // The member's row is loaded before the time cards are fetched. A bill without a member
        // closes the dataset instead, so that the previous member's row cannot be taken for this
        // bill's.
        if (!aMember.isEmpty()) {
            CdsDSSM->cdsClient->SetData(TClientRuleClient().GetByID(aMember));
            TCashAssistBehavior::GetMemberbyTime();
        } else {
            CdsDSSM->cdsClient->Close();
        }
    }
    // A line of the goods; aCard: paid from the member's time card.
    QString Line(const QString& aGoods, Currency aAmount, bool aCard = false)
    {
        // Adds the line to the bill now in cdsReceive, under a temporary key, and returns that
        // key. The new line stays the current record, which several tests rely on when they call
        // Edit straight afterwards to change one more field.
        TClientDataSet& c = *CdsDSSM->cdsConsume;
        const QString id = TCashBaseBehavior::NextTemporaryID();
        c.Append();
        c.FieldByName(u"F_ID"_s)->SetAsString(id);
        c.FieldByName(u"F_RECEIVEID"_s)
            ->SetAsString(CdsDSSM->cdsReceive->FieldByName(u"F_ID"_s)->AsString());
        c.FieldByName(u"F_GOODSID"_s)->SetAsString(aGoods);
        c.FieldByName(u"F_STATE"_s)->SetAsString(u"正常"_s);
        c.FieldByName(u"F_ENTERDATETIME"_s)->SetAsDateTime(Clock::now());
        c.FieldByName(u"F_STARTDATETIME"_s)->SetAsDateTime(Clock::now());
        c.FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(aAmount);
        c.FieldByName(u"F_REBATE"_s)->SetAsCurrency(Currency(100));
        c.FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
        c.FieldByName(u"F_ISTIME"_s)->SetAsInteger(aCard ? 1 : 0);
        // The goods' price, as adding the line takes it; a time-card line costs nothing.
        const OleVariant price =
            CdsDSSM->cdsVGoods->Lookup(u"F_ID"_s, {OleVariant(aGoods)}, u"F_PRICE"_s);
        // The goods' price goes into both fields first. A time-card line then has F_PRICE set to
        // zero while F_OLDPRICE still shows what the goods would have cost.
        c.FieldByName(u"F_OLDPRICE"_s)->SetValue(price);
        c.FieldByName(u"F_PRICE"_s)->SetValue(price);
        if (aCard) {
            c.FieldByName(u"F_TIMEMEMBERID"_s)->SetAsString(kMember);
            c.FieldByName(u"F_PRICE"_s)->SetAsCurrency(Currency());
        }
        c.Post();
        return id;
    }
    // The coupon T1 on the bill.
    void Coupon()
    {
        // Reads the stored coupon and gives it to both ticket datasets: the clone set takes the
        // data whole, the edit set gets one row copied field by field.
        TClientDataSet stored;
        stored.SetData(TTicketRuleClient().GetByID(u"T1"_s));
        ticketClone.SetData(stored.Data());
        ticketEdit.Append();
        // Fields are matched by name because the two queries need not return the same columns. A
        // column the edit set does not have is skipped.
        for (int i = 0; i < stored.FieldCount(); ++i)
            if (TField* to = ticketEdit.FindField(stored.Field(i)->FieldName()))
                to->SetValue(stored.Field(i)->Value());
        ticketEdit.Post();
        // As the ticket window shows a stored coupon: not a new one.
        ticketEdit.MergeChangeLog();
    }
    // The bill priced for the checkout; its amount due.
    Currency Begin(const QString& aType)
    {
        // Uses EXPECT and not ASSERT because gtest's fatal assertions work only in functions
        // returning void. After a failed Begin the method still goes on to read the amount, and
        // the last message shown is printed with the failure.
        EXPECT_TRUE(TClassicCheckout::Begin(aType)) << boxes.lastText().toStdString();
        return CdsDSSM->cdsCheckOut->FieldByName(u"F_GATHERING"_s)->AsCurrency();
    }
    QString ReceiveID() { return CdsDSSM->cdsReceive->FieldByName(u"F_ID"_s)->AsString(); }
    // A stored bill opened again, as the cashier window opens one.
    void LoadBill(const QString& aID)
    {
        // Reloads the bill, its lines and its workers but leaves the member's row and time cards
        // as they are. A test that needs those fresh has to read them itself.
        CdsDSSM->cdsReceive->SetData(TReceiveRuleClient().GetByID(aID));
        CdsDSSM->cdsConsume->SetData(TConsumeRuleClient().GetByReceiveID(aID));
        CdsDSSM->cdsConsumeWorker->SetData(TConsumeRuleClient().GetConsumeWorkerByRecieveID(aID));
    }
    QVariant now() { return storeValue(store().driver(), OleVariant(Clock::now()),
                                       CatalogueFieldType::DateTime); }
    // A checkout row of these totals, as the checkout's calculation leaves it.
    static TClientDataSet& CheckoutRow(Currency aConsume, Currency aRebate, Currency aEarnest)
    {
        // Closing and creating the dataset again gives a single row whatever was there before. The
        // amount due follows from the totals: a consumption of 110 less a rebate of 10 leaves 100
        // to be paid.
        TClientDataSet& checkout = *CdsDSSM->cdsCheckOut;
        checkout.Close();
        checkout.CreateDataSet();
        checkout.Append();
        checkout.FieldByName(u"F_ID"_s)->SetAsString(u"K1"_s);
        checkout.FieldByName(u"F_TYPE"_s)->SetAsString(u"现金"_s);
        checkout.FieldByName(u"F_USERID"_s)->SetAsString(u"admin"_s);
        checkout.FieldByName(u"F_DATETIME"_s)->SetAsDateTime(Clock::now());
        checkout.FieldByName(u"F_CONSUME"_s)->SetAsCurrency(aConsume);
        checkout.FieldByName(u"F_REBATEMONEY"_s)->SetAsCurrency(aRebate);
        checkout.FieldByName(u"F_EARNEST"_s)->SetAsCurrency(aEarnest);
        checkout.Post();
        return checkout;
    }
    // Several tests pass no payments for a cash checkout, and the whole amount due is then
    // expected to be stored. IsAddReceive is on by default here; the tests about stock switch it
    // off after saving the bill themselves.
    TClassicCheckoutRequest Request(const QString& aType, QList<TCheckoutPayment> aPayments = {})
    {
        TClassicCheckoutRequest r;
        r.Type = aType;
        r.Payments = std::move(aPayments);
        r.IsAddReceive = true;
        return r;
    }

    // C++ destroys members in reverse order, so the server goes last. The modules work in the
    // folder of dir, and TearDown resets them before that folder is removed.
    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    // Takes the place of the real message boxes: it gives the answers queued with answerNext and
    // keeps the texts shown, so a test can check what the cashier was told.
    RecordingMessageBox boxes;
    TClientDataSet ticketEdit;
    TClientDataSet ticketClone;
    QString room;
    QString goods;
    QString cardGoods;
    int lineCounter = -10000;
    // Atomic because steps may run on another thread. The plain string below it has no such
    // protection, so it is read after WaitForDone.
    std::atomic<int> afterCommit{0};
    QString lastCommitted;
};

} // namespace

// One member checkout: the card, its gift money and cash pay the bill, a line comes off the
// time card and the coupon pays 10; everything is stored in one server call.
TEST_F(CashCheckoutTest, AMemberCheckoutMovesEveryBalanceOnceInOneCall)
{
    // The counters are set up before anything is sent. The bill is deliberately not saved
    // beforehand, so that the test can show that bill, lines and checkout travel together in one
    // call.
    const auto checkoutCalls = server.countCalls(u"TCheckOutRule.SaveByAllDelta"_s);
    const auto consumeSaves = server.countCalls(u"TConsumeRule.Save"_s);
    const auto checkoutSaves = server.countCalls(u"TConsumeRule.SaveByCheckout"_s);
    Line(goods, Currency(2));
    Line(goods, Currency(1));
    Line(cardGoods, Currency(1), true);
    Coupon();
    const Currency due = Begin(u"储值卡"_s);
    // The split below puts 20 on the gift money, 10 in cash and the rest on the card. A due of
    // 150, for instance, would give a card part of 120. The bound makes sure that the card part is
    // more than 10.
    ASSERT_GT(due, Currency(40));
    const Currency consume = CdsDSSM->cdsCheckOut->FieldByName(u"F_CONSUME"_s)->AsCurrency();
    EXPECT_EQ(CdsDSSM->cdsCheckOut->FieldByName(u"F_TICKET"_s)->AsCurrency(), Currency(10));
    const Currency card = due - Currency(30);
    const TClassicCheckoutResult r = TClassicCheckout::Commit(Request(
        u"储值卡"_s, {{u"储值卡"_s, card}, {u"储值卡赠送"_s, Currency(20)}, {u"现金"_s, Currency(10)}}));
    ASSERT_TRUE(r.Saved) << r.Message.toStdString() << " / " << boxes.lastText().toStdString();
    EXPECT_FALSE(r.AlreadyDone);
    EXPECT_EQ(*checkoutCalls, 1);
    EXPECT_EQ(*consumeSaves + *checkoutSaves, 0) << "the bill travels in the checkout's set";

    const QString bill = ReceiveID();
    EXPECT_EQ(text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = ?"_s, {bill}), r.CheckoutID);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = ?"_s, {bill}), 3);
    EXPECT_EQ(amount(u"SELECT F_CONSUME FROM T_CHECKOUT WHERE F_ID = ?"_s, {r.CheckoutID}), consume);
    EXPECT_EQ(amount(u"SELECT F_GATHERINGSUM FROM T_CHECKOUT WHERE F_ID = ?"_s, {r.CheckoutID}),
              due);
    EXPECT_EQ(amount(u"SELECT F_GATHERING FROM T_CHECKOUT WHERE F_ID = ?"_s, {r.CheckoutID}),
              Currency(10))
        << "the cash part: the amount due less the card and its gift part";
    EXPECT_EQ(text(u"SELECT F_TYPE FROM T_CHECKOUT WHERE F_ID = ?"_s, {r.CheckoutID}),
              u"储值卡|储值卡赠送|现金"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUTPAYMENT WHERE F_CHECKOUTID = ?"_s,
                    {r.CheckoutID}),
              3);
    // The card, its gift money and their log rows: the card's change, and the gift part's
    // own row, which leaves the card balance as it is and names the gift amounts.
    EXPECT_EQ(balance(), Currency(500) - card);
    EXPECT_EQ(balance(u"F_PRESENTMONEY"_s), Currency(30));
    // Three payments give two log rows, since cash moves no balance. The card's row has different
    // old and new amounts and the gift part's row has equal ones, which is how the next two
    // queries tell them apart.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_KEYID = ?"_s, {r.CheckoutID}), 2);
    EXPECT_EQ(amount(u"SELECT F_CURMONEY FROM T_MONEYLOG WHERE F_KEYID = ? AND "
                     u"F_OLDMONEY <> F_CURMONEY"_s,
                     {r.CheckoutID}),
              Currency(500) - card);
    EXPECT_EQ(text(u"SELECT F_REMARK FROM T_MONEYLOG WHERE F_KEYID = ? AND "
                   u"F_OLDMONEY = F_CURMONEY"_s,
                   {r.CheckoutID}),
              u"储值卡赠送:20 赠送金额:50->30"_s);
    // Points: the member's (whole points of the lines less the coupon), the introducer's
    // first-visit share added by the server.
    const Currency points = amount(u"SELECT F_INTEGRAL FROM T_CHECKOUT WHERE F_ID = ?"_s,
                                   {r.CheckoutID});
    EXPECT_GT(points, Currency());
    EXPECT_EQ(balance(u"F_INTEGRAL"_s), points);
    EXPECT_EQ(balance(u"F_INTEGRAL"_s, kIntroducer),
              amount(u"SELECT F_INTRODUCERINTEGRAL FROM T_CHECKOUT WHERE F_ID = ?"_s,
                     {r.CheckoutID}));
    EXPECT_FALSE(text(u"SELECT F_FIRSTDATE FROM T_CLIENT WHERE F_ID = ?"_s, {kMember}).isEmpty());
    // The time card and the coupon.
    EXPECT_EQ(amount(u"SELECT F_AMOUNT FROM T_MEMBERBYTIME WHERE F_ID = 'MT1'"_s), Currency(4));
    EXPECT_EQ(text(u"SELECT F_STATE FROM T_TICKET WHERE F_ID = 'T1'"_s), u"1"_s);
    EXPECT_EQ(text(u"SELECT F_CHECKOUTID FROM T_TICKET WHERE F_ID = 'T1'"_s), r.CheckoutID);
    // The station holds the stored state; the after-commit steps ran once.
    EXPECT_EQ(CdsDSSM->cdsReceive->ChangeCount(), 0);
    EXPECT_EQ(CdsDSSM->cdsCheckOut->ChangeCount(), 0);
    // The wait has to come before both checks, as the steps may still be running when Commit
    // returns.
    TCheckoutAfterCommit::WaitForDone();
    EXPECT_EQ(afterCommit.load(), 1);
    EXPECT_EQ(lastCommitted, r.CheckoutID);
}

// The server stores the checkout but its answer is lost: the station puts the bill back as it
// was and the retry, with the same checkout id, applies nothing and is told it is done.
TEST_F(CashCheckoutTest, ARetryAfterALostAnswerDeductsOnceAndRunsTheStepsOnce)
{
    Line(goods, Currency(2));
    Line(cardGoods, Currency(1), true);
    // The drop applies to one answer of the saving call alone, so the reads made by Begin do not
    // use it up. The request itself still reaches the server and is carried out.
    const auto dropped = server.dropAnswers(u"TCheckOutRule.SaveByAllDelta"_s, 1);
    const Currency due = Begin(u"储值卡"_s);
    const TClassicCheckoutRequest request = Request(u"储值卡"_s, {{u"储值卡"_s, due}});
    const TClassicCheckoutResult first = TClassicCheckout::Commit(request);
    EXPECT_FALSE(first.Saved);
    EXPECT_TRUE(first.Message.startsWith(u"保存结帐信息时有错误产生，请检查！"_s))
        << first.Message.toStdString();
    const QString bill = ReceiveID();
    EXPECT_FALSE(bill.contains(u"新增"_s)) << "the bill keeps the id it was given";
    EXPECT_TRUE(CdsDSSM->cdsReceive->FieldByName(u"F_CHECKOUTID"_s)->AsString().isEmpty());
    // The station keeps the checkout id under the list of bills it was meant for. That id is what
    // lets the server recognise the retry; a new one would be treated as another checkout of the
    // same bill.
    const QString kept = TClassicCheckout::KeptCheckoutID({bill});
    ASSERT_FALSE(kept.isEmpty());
    // The store already shows the checkout and the reduced balance, while the station reported a
    // failure. The after-commit steps have not run, because the station does not yet know that the
    // checkout was stored.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUT WHERE F_ID = ?"_s, {kept}), 1);
    EXPECT_EQ(balance(), Currency(500) - due);
    EXPECT_EQ(afterCommit.load(), 0);

    // Run takes the same request without a Begin before it. The server answers that the checkout
    // is done, so the balance, the log and the time card stay as the first attempt left them: one
    // log row, and 5 - 1 = 4 counts.
    const TClassicCheckoutResult retry = TClassicCheckout::Run(request);
    ASSERT_TRUE(retry.Saved) << retry.Message.toStdString();
    EXPECT_TRUE(retry.AlreadyDone);
    EXPECT_EQ(retry.CheckoutID, kept);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUT"_s), 1);
    EXPECT_EQ(balance(), Currency(500) - due);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID = ?"_s, {kMember}), 1);
    EXPECT_EQ(amount(u"SELECT F_AMOUNT FROM T_MEMBERBYTIME WHERE F_ID = 'MT1'"_s), Currency(4));
    // Once the outcome is known the kept id is dropped, so that a later checkout cannot pick it up
    // again.
    EXPECT_TRUE(TClassicCheckout::KeptCheckoutID({bill}).isEmpty());
    TCheckoutAfterCommit::WaitForDone();
    EXPECT_EQ(afterCommit.load(), 1);
    // The steps of one checkout never run twice.
    TCommittedCheckout again;
    // The record of steps already run goes by the checkout id, so an otherwise empty object with
    // the same id is enough to be turned down.
    again.CheckoutID = kept;
    EXPECT_FALSE(TCheckoutAfterCommit::Run(again));
}

// The member's balance is spent at another station between the read and the checkout: the
// checkout is refused, nothing of it is stored and the bill is as open as before.
TEST_F(CashCheckoutTest, ABalanceSpentElsewhereRefusesTheCheckoutAndLeavesTheBillOpen)
{
    Line(goods, Currency(2));
    const Currency due = Begin(u"储值卡"_s);
    // Changes the store behind the station's back: the station still holds 500 as the value it
    // read. The refusal comes from this difference and not from too little money, since the same
    // amount is paid from the 400 further down.
    store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = ?"_s, {money(400), kMember});
    const TClassicCheckoutResult r =
        TClassicCheckout::Commit(Request(u"储值卡"_s, {{u"储值卡"_s, due}}));
    EXPECT_FALSE(r.Saved);
    EXPECT_TRUE(boxes.lastText().startsWith(u"保存结帐信息时有错误产生，请检查！"_s));
    EXPECT_TRUE(boxes.lastText().contains(u"T_CLIENT"_s)) << boxes.lastText().toStdString();
    // The checkout, the bill and the log are stored together or not at all. The bill had not been
    // saved before, so even its own row must not be there.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUT"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_ID = ?"_s, {ReceiveID()}), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG"_s), 0);
    EXPECT_EQ(balance(), Currency(400));
    // The station's copy is the one it read: the cashier reads the member again and goes on.
    EXPECT_EQ(CdsDSSM->cdsClient->FieldByName(u"F_CANCOSTMONEY"_s)->AsCurrency(), Currency(500));
    EXPECT_EQ(CdsDSSM->cdsConsume->RecordCount(), 1);
    // Reading the member again replaces the old 500 by 400. The saved original value then matches
    // the store and the same payment goes through, leaving 400 less the amount due.
    CdsDSSM->cdsClient->SetData(TClientRuleClient().GetByID(kMember));
    const TClassicCheckoutResult again =
        TClassicCheckout::Run(Request(u"储值卡"_s, {{u"储值卡"_s, due}}));
    ASSERT_TRUE(again.Saved) << again.Message.toStdString();
    EXPECT_EQ(balance(), Currency(400) - due);
}

// Two stations hold the same open bill; the second checkout finds it closed and stores
// nothing.
TEST_F(CashCheckoutTest, TwoStationsSettlingOneBillStoreOneCheckout)
{
    Line(goods, Currency(2));
    ASSERT_TRUE(TCashBehavior::SaveReceive(false) &&
                TCashBehavior::SaveConsume(false, false, false))
        << boxes.lastText().toStdString();
    const QString bill = ReceiveID();
    // What the other station read.
    const OleVariant receive = TReceiveRuleClient().GetByID(bill);
    const OleVariant lines = TConsumeRuleClient().GetByReceiveID(bill);
    const Currency due = Begin(u"现金"_s);
    const TClassicCheckoutResult first = TClassicCheckout::Commit(Request(u"现金"_s));
    ASSERT_TRUE(first.Saved) << first.Message.toStdString();

    CdsDSSM->cdsReceive->SetData(receive);
    CdsDSSM->cdsConsume->SetData(lines);
    CdsDSSM->cdsConsumeWorker->SetData(TConsumeRuleClient().GetConsumeWorkerByRecieveID(bill));
    // The member is read afresh so that the old bill alone can cause the refusal, and not an
    // outdated balance.
    CdsDSSM->cdsClient->SetData(TClientRuleClient().GetByID(kMember));
    const TClassicCheckoutResult second =
        TClassicCheckout::Run(Request(u"储值卡"_s, {{u"储值卡"_s, due}}));
    EXPECT_FALSE(second.Saved);
    // The ids must differ. If the second attempt carried the first one's id, the server would take
    // it for a retry and report it as done instead of refusing it.
    EXPECT_NE(second.CheckoutID, first.CheckoutID);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUT"_s), 1);
    // The first checkout was in cash and the second was refused, so the card still holds its full
    // 500.
    EXPECT_EQ(balance(), Currency(500));
    EXPECT_EQ(text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = ?"_s, {bill}),
              first.CheckoutID);
}

// The payment rows of a checkout of 100 (no prepayment): keys from -10000 in the list's order,
// the kinds joined by "|", the card and its gift part taken off what is collected.
TEST_F(CashCheckoutTest, PaymentRowsFollowTheListOfPayments)
{
    // The number of rows can be smaller than the number of kinds, because a part left on account
    // appears in the checkout's type but gets no payment row.
    struct Case
    {
        const char* what;
        QList<TCheckoutPayment> pay;
        int rows;
        QString kinds;
        Currency collected;
    };
    // In the first case 100 is due; 30 from the card and 20 from the gift money are taken off, and
    // 50 is collected. In the last case a single kind is entered with 1 but gets the full 100, so
    // the entered amount does not count when there is nothing to split.
    const Case cases[] = {
        {"three kinds", {{u"现金"_s, Currency(50)}, {u"储值卡"_s, Currency(30)},
                         {u"储值卡赠送"_s, Currency(20)}}, 3, u"现金|储值卡|储值卡赠送"_s, Currency(50)},
        {"cash and card", {{u"现金"_s, Currency(70)}, {u"储值卡"_s, Currency(30)}}, 2,
         u"现金|储值卡"_s, Currency(70)},
        {"card and gift", {{u"储值卡"_s, Currency(60)}, {u"储值卡赠送"_s, Currency(40)}}, 2,
         u"储值卡|储值卡赠送"_s, Currency()},
        // Owed, not collected.
        {"on account alone", {{u"挂账"_s, Currency(100)}}, 0, u"挂账"_s, Currency()},
        {"cash and on account", {{u"现金"_s, Currency(40)}, {u"挂账"_s, Currency(60)}}, 1,
         u"现金|挂账"_s, Currency(40)},
        {"one kind takes the checkout's amount", {{u"银行卡"_s, Currency(1)}}, 1, u"银行卡"_s,
         Currency(100)},
    };
    TClientDataSet& pay = *CdsDSSM->cdsCheckOutPay;
    TClientDataSet& rows = *CdsDSSM->cdsCheckoutPayment;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TClientDataSet& checkout = CheckoutRow(Currency(110), Currency(10), Currency());
        pay.Close();
        pay.CreateDataSet();
        for (const TCheckoutPayment& p : c.pay)
            pay.AppendRecord({OleVariant(p.Kind), OleVariant(p.Money)});
        rows.Close();
        rows.CreateDataSet();
        // The keys as they are before the server's ids replace them.
        QStringList keys;
        // The temporary keys exist only while the rows are being built, since the server's ids
        // replace them before the call returns. Catching each post is the way to see them.
        rows.AfterPost = [&keys](TClientDataSet& d) {
            keys << d.FieldByName(u"F_ID"_s)->AsString();
        };
        TCashBehavior::BuildCheckoutPayment(checkout, pay, rows);
        // The hook refers to the local list of keys, so it has to be cleared before that list goes
        // out of scope at the end of the pass.
        rows.AfterPost = nullptr;
        EXPECT_EQ(rows.RecordCount(), c.rows);
        QStringList expected;
        for (int k = 0; k < c.rows; ++k)
            expected << QString::number(-10000 + k);
        // Writing the server's ids posts the rows again and may add further entries to the list.
        // The first ones, as many as there are rows, are therefore the ones to compare: -10000,
        // -9999, -9998.
        EXPECT_EQ(keys.mid(0, c.rows), expected);
        // Ids from the server begin with the shop, which SetUp set to 001.
        for (rows.First(); !rows.Eof(); rows.Next())
            EXPECT_TRUE(rows.FieldByName(u"F_ID"_s)->AsString().startsWith(u"001-"_s));
        EXPECT_EQ(checkout.FieldByName(u"F_TYPE"_s)->AsString(), c.kinds);
        EXPECT_EQ(checkout.FieldByName(u"F_GATHERINGSUM"_s)->AsCurrency(), Currency(100));
        EXPECT_EQ(checkout.FieldByName(u"F_GATHERING"_s)->AsCurrency(), c.collected);
    }
}

// A prepayment joins the payment of its kind, or becomes a payment of its own.
TEST_F(CashCheckoutTest, PrepaymentsJoinThePaymentsByKind)
{
    TClientDataSet& checkout = CheckoutRow(Currency(100), Currency(), Currency(30));
    TClientDataSet& prepay = *CdsDSSM->cdsReceivePrepay;
    prepay.Close();
    prepay.CreateDataSet();
    // The two prepayments, 20 in cash and 10 by bank card, add up to the 30 entered as earnest on
    // the checkout row. With the 70 still paid now they cover the 100 due.
    for (const auto& [id, kind, money] :
         {std::tuple{u"P1"_s, u"现金"_s, Currency(20)}, std::tuple{u"P2"_s, u"银行卡"_s, Currency(10)}}) {
        prepay.Append();
        prepay.FieldByName(u"F_ID"_s)->SetAsString(id);
        prepay.FieldByName(u"F_RECEIVEID"_s)->SetAsString(u"R1"_s);
        prepay.FieldByName(u"F_PAYMENTTYPE"_s)->SetAsString(kind);
        prepay.FieldByName(u"F_TYPE"_s)->SetAsString(u"预付"_s);
        prepay.FieldByName(u"F_GATHERING"_s)->SetAsCurrency(money);
        prepay.Post();
    }
    TClientDataSet& pay = *CdsDSSM->cdsCheckOutPay;
    pay.Close();
    pay.CreateDataSet();
    pay.AppendRecord({OleVariant(u"现金"_s), OleVariant(Currency(70))});
    TClientDataSet& rows = *CdsDSSM->cdsCheckoutPayment;
    rows.Close();
    rows.CreateDataSet();
    TCashBehavior::BuildCheckoutPayment(checkout, pay, rows);
    ASSERT_EQ(rows.RecordCount(), 2);
    rows.First();
    // The cash prepayment is added to the cash paid now, 70 + 20 = 90. There is no bank card
    // payment to join, so that 10 becomes a second row.
    EXPECT_EQ(rows.FieldByName(u"F_GATHERING"_s)->AsCurrency(), Currency(90));
    rows.Next();
    EXPECT_EQ(rows.FieldByName(u"F_TYPE"_s)->AsString(), u"银行卡"_s);
    EXPECT_EQ(rows.FieldByName(u"F_GATHERING"_s)->AsCurrency(), Currency(10));
    // The earnest goes to zero because the prepayments now count as payments. Leaving the 30 there
    // as well would count the same money twice.
    EXPECT_EQ(checkout.FieldByName(u"F_EARNEST"_s)->AsCurrency(), Currency());
    EXPECT_EQ(checkout.FieldByName(u"F_GATHERINGSUM"_s)->AsCurrency(), Currency(100));
    EXPECT_EQ(checkout.FieldByName(u"F_TYPE"_s)->AsString(), u"现金|银行卡"_s);
}

// Payments of 60 and 30 make 90 against a recharge of 100, so the building of the payment rows
// returns false and names both amounts. With a single kind left there is nothing to compare and it
// takes the whole recharge.
TEST_F(CashCheckoutTest, ARechargeWhosePaymentsDoNotAddUpIsRefused)
{
    // The three datasets are local and defined by hand, independent of the shared ones. The order
    // of the field definitions matters, because AppendRecord fills the fields by position.
    TClientDataSet recharge;
    recharge.AddFieldDef(u"F_AutoID"_s, ftInteger);
    recharge.AddFieldDef(u"F_MONEY"_s, ftCurrency);
    recharge.AddFieldDef(u"F_TYPE"_s, ftString, 100);
    recharge.CreateDataSet();
    recharge.AppendRecord({OleVariant(7), OleVariant(Currency(100)), OleVariant(QString())});
    TClientDataSet pay;
    pay.AddFieldDef(u"F_TYPE"_s, ftString, 20);
    pay.AddFieldDef(u"F_MONEY"_s, ftCurrency);
    pay.CreateDataSet();
    pay.AppendRecord({OleVariant(u"现金"_s), OleVariant(Currency(60))});
    pay.AppendRecord({OleVariant(u"银行卡"_s), OleVariant(Currency(30))});
    TClientDataSet rows;
    rows.AddFieldDef(u"F_ID"_s, ftString, 20);
    rows.AddFieldDef(u"F_SupplementAutoID"_s, ftInteger);
    rows.AddFieldDef(u"F_TYPE"_s, ftString, 20);
    rows.AddFieldDef(u"F_Money"_s, ftCurrency);
    rows.CreateDataSet();
    EXPECT_FALSE(TCashBehavior::BuildSupplementPayment(recharge, pay, rows));
    EXPECT_EQ(boxes.lastText(), u"充值金额与实收金额不符，请检查！\r充值金额：100\r实收金额：90"_s);
    // The type text and the rows are written even when the amounts differ. Unlike a checkout's
    // type, this text holds the amount beside the kind. The ids stay temporary, so a refused
    // recharge uses up none of the server's.
    EXPECT_EQ(recharge.FieldByName(u"F_TYPE"_s)->AsString(), u"现金:60|银行卡:30"_s);
    EXPECT_EQ(rows.RecordCount(), 2);
    rows.First();
    EXPECT_EQ(rows.FieldByName(u"F_ID"_s)->AsString(), u"-10000"_s) << "no ids fetched";
    // One kind pays the whole recharge and gets its id.
    pay.Last();
    // Cash with 60 is left, yet the row built from it carries 100. The second call also starts the
    // rows again, otherwise the two from the refused attempt would still be counted.
    pay.Delete();
    EXPECT_TRUE(TCashBehavior::BuildSupplementPayment(recharge, pay, rows));
    ASSERT_EQ(rows.RecordCount(), 1);
    EXPECT_EQ(rows.FieldByName(u"F_Money"_s)->AsCurrency(), Currency(100));
    EXPECT_NE(rows.FieldByName(u"F_ID"_s)->AsString(), u"-10000"_s);
}

// The change remark of a reopened bill is cut to 80 characters.
TEST_F(CashCheckoutTest, AReopenedBillsCheckoutKeepsTheStartOfItsChangeRemark)
{
    Line(goods, Currency(1));
    // Passes 100 characters, of which the first 80 are kept and a pointer to the change log is
    // added. The stored remark is therefore longer than 80 characters in total. Nothing is
    // committed here, so the checkout still has its placeholder id.
    TCashBehavior::AppendCheckOutWithChange(u"现金"_s, QString(100, u'改'));
    EXPECT_EQ(CdsDSSM->cdsCheckOut->FieldByName(u"F_REMARK"_s)->AsString(),
              QString(80, u'改') + u" ...详细信息请到更新日志查看"_s);
    EXPECT_EQ(CdsDSSM->cdsCheckOut->FieldByName(u"F_ID"_s)->AsString(), u"新增"_s);
    EXPECT_EQ(CdsDSSM->cdsCheckOut->FieldByName(u"F_SHOPID"_s)->AsString(), u"001"_s);
}

// The odd amount by OddmentType on bills of 105.6, 105.5 and 104.7; a card checkout without
// IsCardOddment has none.
TEST_F(CashCheckoutTest, TheOddAmountFollowsTheRoundingMode)
{
    // In each case the odd amount and the gathering add up to the bill. A positive odd amount is
    // given away by the shop, a negative one is collected on top.
    struct Case
    {
        int mode;
        Currency bill;
        QString type;
        bool cardOddment;
        Currency oddment;
        Currency gathering;
    };
    const Currency b1 = Currency::parse(u"105.6").value();
    const Currency b2 = Currency::parse(u"105.5").value();
    const Currency b3 = Currency::parse(u"104.7").value();
    // Mode 1 takes 105.6 down to 105, leaving 0.6, and mode 2 takes it up to 106, leaving -0.4.
    // Mode 3 brings 105.5 to 106 and mode 4 brings 104.7 to 104. The last two cases differ in
    // IsCardOddment alone: off, the card pays 105.6 exactly; on, it is rounded like cash.
    const Case cases[] = {
        {1, b1, u"现金"_s, false, Currency::parse(u"0.6").value(), Currency(105)},
        {2, b1, u"现金"_s, false, Currency::parse(u"-0.4").value(), Currency(106)},
        {3, b2, u"现金"_s, false, Currency::parse(u"-0.5").value(), Currency(106)},
        {4, b3, u"现金"_s, false, Currency::parse(u"0.7").value(), Currency(104)},
        {1, b1, u"储值卡"_s, false, Currency(), b1},
        {1, b1, u"储值卡"_s, true, Currency::parse(u"0.6").value(), Currency(105)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        gSystemParameter.OddmentType = c.mode;
        gSystemParameter.IsCardOddment = c.cardOddment;
        TClientDataSet& lines = *CdsDSSM->cdsConsume;
        // The line is written by hand and not with Line, because the case needs exact totals that
        // do not depend on the price of the goods. The dataset is emptied first so that one case's
        // line does not add to the next one's bill.
        lines.Close();
        lines.SetData(TConsumeRuleClient().GetByReceiveID(u"-1"_s));
        lines.Append();
        lines.FieldByName(u"F_ID"_s)->SetAsString(u"L1"_s);
        lines.FieldByName(u"F_RECEIVEID"_s)->SetAsString(u"新增"_s);
        lines.FieldByName(u"F_GOODSID"_s)->SetAsString(goods);
        lines.FieldByName(u"F_RECEIVABLESUM"_s)->SetAsCurrency(c.bill);
        lines.FieldByName(u"F_GATHERINGSUM"_s)->SetAsCurrency(c.bill);
        lines.FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
        lines.FieldByName(u"F_STATE"_s)->SetAsString(u"正常"_s);
        lines.Post();
        TCashBehavior::AppendCheckOut(c.type);
        TClientDataSet& checkout = *CdsDSSM->cdsCheckOut;
        EXPECT_EQ(checkout.FieldByName(u"F_CONSUME"_s)->AsCurrency(), c.bill);
        EXPECT_EQ(checkout.FieldByName(u"F_ODDMENT"_s)->AsCurrency(), c.oddment);
        EXPECT_EQ(checkout.FieldByName(u"F_GATHERING"_s)->AsCurrency(), c.gathering);
        checkout.Close();
    }
}

// Points: 256 at 10 a point in whole points are 25; the introducer's first visit gives him
// 10 % of them, in whole points 2.
TEST_F(CashCheckoutTest, PointsAndTheIntroducersShare)
{
    TClientDataSet& lines = *CdsDSSM->cdsConsume;
    lines.Append();
    lines.FieldByName(u"F_ID"_s)->SetAsString(u"L1"_s);
    lines.FieldByName(u"F_RECEIVEID"_s)->SetAsString(u"新增"_s);
    lines.FieldByName(u"F_GOODSID"_s)->SetAsString(goods);
    lines.FieldByName(u"F_RECEIVABLESUM"_s)->SetAsCurrency(Currency(256));
    lines.FieldByName(u"F_GATHERINGSUM"_s)->SetAsCurrency(Currency(256));
    lines.FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
    lines.FieldByName(u"F_STATE"_s)->SetAsString(u"正常"_s);
    lines.Post();
    TCashBehavior::AppendCheckOut(u"现金"_s);
    // AppendCheckOut has to come first, as it creates the checkout row into which the points are
    // written. Before cutting to whole points the figures are 256 / 10 = 25.6 and 25 * 10 % = 2.5.
    TCashCalcBehavior::CalcIntegral();
    TClientDataSet& checkout = *CdsDSSM->cdsCheckOut;
    EXPECT_EQ(checkout.FieldByName(u"F_INTEGRAL"_s)->AsCurrency(), Currency(25));
    EXPECT_EQ(checkout.FieldByName(u"F_INTRODUCERID"_s)->AsString(), kIntroducer);
    EXPECT_EQ(checkout.FieldByName(u"F_INTRODUCERINTEGRAL"_s)->AsCurrency(), Currency(2));
    // The member's row on the station already holds the new points, 0 + 25, before anything is
    // saved. It is this changed row that a commit would send.
    EXPECT_EQ(CdsDSSM->cdsClient->FieldByName(u"F_INTEGRAL"_s)->AsCurrency(), Currency(25));
}

// The set's rows: the checkout first and the balance log last, only what changed; the flags
// of the checkout row.
TEST_F(CashCheckoutTest, TheChangeSetListsTheCheckoutFirstAndTheBalanceLogLast)
{
    Line(goods, Currency(1));
    // Shared ownership lets the handler below keep its own hold on the list, so the list stays
    // valid for as long as the handler is installed in the server.
    const auto seen = std::make_shared<QStringList>();
    auto& d = const_cast<RpcDispatcher&>(*server.server().dispatcher());
    // A second dispatcher with the original handlers. The replacement passes the call on to this
    // one; passing it to the dispatcher it is installed in would call the replacement again
    // without end.
    std::shared_ptr<const RpcDispatcher> real = AppServer::makeDispatcher(
        server.server().settings(), server.server().store(), server.server().board());
    d.replace(u"TCheckOutRule.SaveByAllDelta"_s,
              [seen, real](RpcSession& s, const RpcParams& in, RpcParams& out) {
                  TClientDataSet set;
                  // The first parameter holds the whole change set, one row per changed record,
                  // with F_Table naming the table it belongs to. The order of the rows is noted
                  // before the set is passed on.
                  set.SetData(rpcFind(in, 0)->value);
                  for (set.First(); !set.Eof(); set.Next())
                      *seen << set.FieldByName(u"F_Table"_s)->AsString();
                  // The call is really carried out and its reply is handed back unchanged, so the
                  // station sees a normal answer and the commit can be checked as usual.
                  const RpcReply reply =
                      real->dispatch(s, RpcRequest{0, u"TCheckOutRule.SaveByAllDelta"_s, in});
                  out = reply.params;
              });
    const Currency due = Begin(u"储值卡"_s);
    const TClassicCheckoutResult r =
        TClassicCheckout::Commit(Request(u"储值卡"_s, {{u"储值卡"_s, due}}));
    ASSERT_TRUE(r.Saved) << r.Message.toStdString();
    ASSERT_FALSE(seen->isEmpty());
    EXPECT_EQ(seen->first(), u"T_CHECKOUT"_s);
    EXPECT_EQ(seen->last(), u"T_MONEYLOG"_s);
    for (const QString& t : {u"T_RECEIVE"_s, u"T_CONSUME"_s, u"T_CLIENT"_s,
                             u"T_CHECKOUTPAYMENT"_s})
        EXPECT_EQ(seen->count(t), 1) << t.toStdString();
    // The bill has no part on account and no time-card line. Tables without a change must not
    // appear, or the server would be asked to save rows that did not change.
    EXPECT_EQ(seen->count(u"T_CREDIT"_s), 0);
    EXPECT_EQ(seen->count(u"T_MEMBERBYTIME"_s), 0);
    EXPECT_EQ(text(u"SELECT F_ISDATAUPLOAD FROM T_CHECKOUT WHERE F_ID = ?"_s, {r.CheckoutID}),
              u"5"_s);

    // Cash without a member: no member row, no balance log.
    seen->clear();
    NewBill(QString());
    Line(goods, Currency(1));
    Begin(u"现金"_s);
    const TClassicCheckoutResult cash = TClassicCheckout::Commit(Request(u"现金"_s));
    ASSERT_TRUE(cash.Saved) << cash.Message.toStdString();
    EXPECT_EQ(seen->count(u"T_CLIENT"_s), 0);
    EXPECT_EQ(seen->count(u"T_MONEYLOG"_s), 0);
    EXPECT_EQ(seen->first(), u"T_CHECKOUT"_s);
    EXPECT_EQ(text(u"SELECT F_ISDATAUPLOAD FROM T_CHECKOUT WHERE F_ID = ?"_s, {cash.CheckoutID}),
              u"0"_s);
}

// On account: the checkout is started as a card checkout, stored as "挂账" with its credit
// row, and the member owes that much.
TEST_F(CashCheckoutTest, AnOnAccountCheckoutLeavesItsCreditOwed)
{
    Line(goods, Currency(2));
    const Currency due = Begin(u"挂账"_s);
    // Begin prices the bill as a card checkout, and the type becomes 挂账 when Commit stores it. The
    // credit row checked below still shows 储值卡, the type the checkout was started with.
    EXPECT_EQ(CdsDSSM->cdsCheckOut->FieldByName(u"F_TYPE"_s)->AsString(), u"储值卡"_s);
    const TClassicCheckoutResult r =
        TClassicCheckout::Commit(Request(u"挂账"_s, {{u"挂账"_s, due}}));
    ASSERT_TRUE(r.Saved) << r.Message.toStdString();
    EXPECT_EQ(text(u"SELECT F_TYPE FROM T_CHECKOUT WHERE F_ID = ?"_s, {r.CheckoutID}), u"挂账"_s);
    // Owed money is recorded as a credit row in place of a payment row. The member's debt rises
    // from zero to the amount due, while the card keeps its 500.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUTPAYMENT"_s), 0);
    EXPECT_EQ(amount(u"SELECT F_CREDITMONEY FROM T_CREDIT WHERE F_CHECKOUTID = ?"_s,
                     {r.CheckoutID}),
              due);
    EXPECT_EQ(text(u"SELECT F_TYPE FROM T_CREDIT WHERE F_CHECKOUTID = ?"_s, {r.CheckoutID}),
              u"储值卡"_s);
    EXPECT_EQ(balance(u"F_CREDITMONEY"_s), due);
    EXPECT_EQ(balance(), Currency(500));
}

// A time card with too few counts left stops the checkout before anything is sent.
TEST_F(CashCheckoutTest, ATimeCardWithTooFewCountsStopsTheCheckout)
{
    const auto calls = server.countCalls(u"TCheckOutRule.SaveByAllDelta"_s);
    // Six counts are asked of a card that has five. The check is made on the station, which is why
    // the saving call is expected zero times and the stored count stays at 5.
    Line(cardGoods, Currency(6), true);
    Begin(u"现金"_s);
    const TClassicCheckoutResult r = TClassicCheckout::Commit(Request(u"现金"_s));
    EXPECT_FALSE(r.Saved);
    EXPECT_EQ(*calls, 0);
    bool told = false;
    // Two messages are shown: one names the member, and the more general one comes last. The
    // specific text is therefore searched for among all those shown.
    for (const auto& shown : boxes.shown())
        told = told || shown.text == u"会员"_s + kMember + u"的按次项目剩余次数已不足!"_s;
    EXPECT_TRUE(told);
    EXPECT_EQ(boxes.lastText(), u"更新次卡信息失败，请检查！"_s);
    EXPECT_EQ(amount(u"SELECT F_AMOUNT FROM T_MEMBERBYTIME WHERE F_ID = 'MT1'"_s), Currency(5));
}

// A bill paid in advance with a line added after the payment: turning it into a checkout
// moves that line to a receive of its own, journals the turning and the server closes the
// paid bill with its prior checkout.
TEST_F(CashCheckoutTest, APriorBillTurnedIntoACheckoutSplitsOffTheLineAddedLater)
{
    Line(goods, Currency(1));
    ASSERT_TRUE(TCashBehavior::SaveReceive(false)) << boxes.lastText().toStdString();
    ASSERT_TRUE(TCashBehavior::SaveConsume(false, false, false)) << boxes.lastText().toStdString();
    const QString bill = ReceiveID();
    // Writes the state of a bill paid in advance straight into the store: a checkout PC1, the line
    // marked as paid and ended, and the bill pointing to PC1 through F_PRIORCHECKOUTID.
    // F_CHECKOUTID stays empty, so the bill is still open.
    store().exec(u"INSERT INTO T_CHECKOUT (F_ID, F_SHOPID, F_DATETIME, F_GATHERINGSUM) VALUES "
                 u"('PC1', '001', ?, ?)"_s,
                 {now(), money(30)});
    store().exec(u"UPDATE T_CONSUME SET F_ISPRIOR = 1, F_GATHERINGSUM = ?, F_ENDDATETIME = ? "
                 u"WHERE F_RECEIVEID = ?"_s,
                 {money(30), now(), bill});
    store().exec(u"UPDATE T_RECEIVE SET F_PRIORCHECKOUTID = 'PC1' WHERE F_ID = ?"_s, {bill});
    // The station knows nothing of the rows just written, so the bill is loaded again. The line
    // added next is marked 0 in F_ISPRIOR, and this mark decides which lines move to the new
    // receive.
    LoadBill(bill);
    Line(goods, Currency(2));
    CdsDSSM->cdsConsume->Edit();
    CdsDSSM->cdsConsume->FieldByName(u"F_ISPRIOR"_s)->SetAsInteger(0);
    CdsDSSM->cdsConsume->Post();
    // Switches on the journal, whose single entry for this bill is checked at the end.
    gSystemParameter.IsDataUpLoad = true;

    // Not confirmed: nothing happens.
    boxes.answerNext(IDNO);
    EXPECT_FALSE(TCashBehavior::HandlePriorToCheckout(false, true, false, false));
    EXPECT_TRUE(text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = ?"_s, {bill}).isEmpty());

    boxes.answerNext(IDYES);
    ASSERT_TRUE(TCashBehavior::HandlePriorToCheckout(false, true, false, false))
        << boxes.lastText().toStdString();
    // The bill is closed with PC1 itself. The advance payment already is its checkout, and no
    // second one is made for the same money.
    EXPECT_EQ(text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = ?"_s, {bill}), u"PC1"_s);
    const QString split =
        text(u"SELECT F_ID FROM T_RECEIVE WHERE F_REMARK LIKE '预结拆单:%'"_s);
    ASSERT_FALSE(split.isEmpty());
    EXPECT_NE(split, bill);
    EXPECT_TRUE(text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = ?"_s, {split}).isEmpty())
        << "the unpaid line's receive stays open";
    EXPECT_TRUE(text(u"SELECT F_REMARK FROM T_RECEIVE WHERE F_ID = ?"_s, {split}).contains(bill));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = ?"_s, {bill}), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = ?"_s, {split}), 1);
    EXPECT_TRUE(text(u"SELECT F_REMARK FROM T_CONSUME WHERE F_RECEIVEID = ?"_s, {split})
                    .endsWith(u"接待单:"_s + bill + u" 预结后，新加的项目"_s));
    EXPECT_TRUE(
        text(u"SELECT F_ENDDATETIME FROM T_CONSUME WHERE F_RECEIVEID = ?"_s, {split}).isEmpty())
        << "the line added later keeps running";
    // The id of the split-off receive is also kept in static state for the caller, which is why
    // SetUp clears it before each test.
    EXPECT_EQ(TCashBaseBehavior::SplitReceiveID(), split);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE F_OPERATION = '预结转结账' "
                    u"AND F_KEYID = ?"_s,
                    {bill}),
              1);
}

// A consumption-card bill turned into a checkout takes what its lines owe from the card
// once; turning it again is refused and moves nothing.
TEST_F(CashCheckoutTest, ACardBillTurnedTwiceIsDeductedOnce)
{
    const QString card = u"C10001"_s;
    // The card comes with the test store. Its presence is checked first because the UPDATE below
    // would pass without a word if no such card existed.
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM T_EXPENSECARD WHERE F_CARDID = ?"_s, {card}), 1);
    store().exec(u"UPDATE T_EXPENSECARD SET F_CANCOSTMONEY = ? WHERE F_CARDID = ?"_s,
                 {money(100), card});
    NewBill(QString());
    CdsDSSM->cdsReceive->Edit();
    CdsDSSM->cdsReceive->FieldByName(u"F_ExpenseCardID"_s)->SetAsString(card);
    CdsDSSM->cdsReceive->Post();
    Line(goods, Currency(1));
    CdsDSSM->cdsConsume->Edit();
    // Fixes what the line owes at 35, whatever the goods cost. The card should then go from 100 to
    // 65.
    CdsDSSM->cdsConsume->FieldByName(u"F_GATHERINGSUM"_s)->SetAsCurrency(Currency(35));
    CdsDSSM->cdsConsume->Post();
    ASSERT_TRUE(TCashBehavior::SaveReceive(false)) << boxes.lastText().toStdString();
    ASSERT_TRUE(TCashBehavior::SaveConsume(false, false, false)) << boxes.lastText().toStdString();
    const QString bill = ReceiveID();
    // Read after the bill is saved, so the difference measured later comes from the turning alone.
    const Currency before = amount(
        u"SELECT F_CANCOSTMONEY FROM T_EXPENSECARD WHERE F_CARDID = ?"_s, {card});

    boxes.answerNext(IDYES);
    ASSERT_TRUE(TCashBehavior::HandleExpenseCardToCheckout(false, true, false, false, false, 0))
        << boxes.lastText().toStdString();
    const QString checkout = text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = ?"_s, {bill});
    ASSERT_FALSE(checkout.isEmpty());
    EXPECT_EQ(text(u"SELECT F_TYPE FROM T_CHECKOUT WHERE F_ID = ?"_s, {checkout}), u"消费卡"_s);
    EXPECT_FALSE(text(u"SELECT F_ENDDATETIME FROM T_CONSUME WHERE F_RECEIVEID = ?"_s, {bill})
                     .isEmpty());
    const Currency after =
        amount(u"SELECT F_CANCOSTMONEY FROM T_EXPENSECARD WHERE F_CARDID = ?"_s, {card});
    EXPECT_EQ(after, before - Currency(35));

    // The second attempt is answered with yes again, so that it is stopped by the state of the
    // bill and not by the cashier.
    boxes.answerNext(IDYES);
    EXPECT_FALSE(TCashBehavior::HandleExpenseCardToCheckout(false, true, false, false, false, 0));
    // Refused on the stale bill or on the checkout; either way it is said.
    const QString said = boxes.lastText();
    EXPECT_TRUE(said.contains(u"该单已结账"_s) || said.contains(u"已被其他用户修改"_s))
        << said.toStdString();
    EXPECT_EQ(amount(u"SELECT F_CANCOSTMONEY FROM T_EXPENSECARD WHERE F_CARDID = ?"_s, {card}),
              after);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUT WHERE F_TYPE = '消费卡'"_s), 1);
}

// Until the newer checkout window is there, its gateway checks bills out by the classic road:
// a member's bill from the card, a bill without a member in cash; a "no" checks nothing out.
TEST_F(CashCheckoutTest, TheGatewaysStandInChecksBillsOutByTheClassicRoad)
{
    TClassicCheckout::InstallStandIn();
    // The gateway's handler is static and would stay in place for later tests, so it is taken out
    // however this test ends.
    const auto restore = qScopeGuard([] { TCheckoutGateway::SetShow({}); });
    // The kind tells the gateway how to read the value: 0 stands for bill ids and 1 for a room.
    struct Case
    {
        const char* name;
        QString member;
        int kind;
        QString type;
    };
    for (const Case& c : {Case{"a member's bill by its id", kMember, 0, u"储值卡"_s},
                          Case{"a bill by its room", QString(), 1, u"现金"_s}}) {
        SCOPED_TRACE(c.name);
        NewBill(c.member);
        Line(goods, Currency(2));
        ASSERT_TRUE(TCashBehavior::SaveReceive(false)) << boxes.lastText().toStdString();
        ASSERT_TRUE(TCashBehavior::SaveConsume(false, false, false))
            << boxes.lastText().toStdString();
        const QString bill = ReceiveID();
        // A bill id is passed in single quotes, as an element of a list of ids, while the room id
        // is passed bare. Both cases use the same room, but the first bill is settled by the time
        // the second looks for open ones there.
        const QString value = c.kind == 0 ? u'\'' + bill + u'\'' : room;
        const QString checkoutOf = u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = ?"_s;

        // The same bill is offered twice. A no returns 0 and leaves it open; a yes returns 1 and
        // hands the settled bill ids to the callback.
        boxes.answerNext(IDNO);
        EXPECT_EQ(TCheckoutGateway::ShowCheckoutPro(value, c.kind), 0);
        EXPECT_TRUE(text(checkoutOf, {bill}).isEmpty());

        QStringList done;
        boxes.answerNext(IDYES);
        EXPECT_EQ(TCheckoutGateway::ShowCheckoutPro(
                      value, c.kind, [&](const QStringList& aIDs) { done = aIDs; }),
                  1)
            << boxes.lastText().toStdString();
        EXPECT_EQ(done, QStringList{bill});
        const QString checkout = text(checkoutOf, {bill});
        ASSERT_FALSE(checkout.isEmpty());
        EXPECT_EQ(text(u"SELECT F_TYPE FROM T_CHECKOUT WHERE F_ID = ?"_s, {checkout}), c.type);
        // Compares the sum of the payment rows with the checkout's total, so the rows must account
        // for the full amount, whichever kind paid it.
        EXPECT_EQ(amount(u"SELECT SUM(F_GATHERING) FROM T_CHECKOUTPAYMENT WHERE "
                         u"F_CHECKOUTID = ?"_s,
                         {checkout}),
                  amount(u"SELECT F_GATHERINGSUM FROM T_CHECKOUT WHERE F_ID = ?"_s, {checkout}));
        if (!c.member.isEmpty()) {
            EXPECT_EQ(balance(),
                      Currency(500) - amount(u"SELECT F_GATHERINGSUM FROM T_CHECKOUT WHERE "
                                             u"F_ID = ?"_s,
                                             {checkout}));
        }
    }
}

// A prior checkout (paid before the bill ends): the lines are marked paid, the bill keeps
// running under its prior checkout, and turning it later closes it with that checkout.
TEST_F(CashCheckoutTest, APriorCheckoutMarksTheLinesPaidAndTheTurningClosesTheBill)
{
    // The behaviour is given the address of this variable, so setting it to false later switches
    // the mode without another call. The variable has to stay in scope while checkout code runs.
    bool prior = true;
    TCashBaseBehavior::SetIsPriorCheckOutRef(&prior);
    Line(goods, Currency(2));
    Line(goods, Currency(1));
    const Currency due = Begin(u"现金"_s);
    const TClassicCheckoutResult r = TClassicCheckout::Commit(Request(u"现金"_s));
    ASSERT_TRUE(r.Saved) << r.Message.toStdString() << " / " << boxes.lastText().toStdString();
    const QString bill = ReceiveID();
    // The new checkout's id goes into F_PRIORCHECKOUTID and F_CHECKOUTID stays empty. That is the
    // difference between a bill that is paid and one that is closed.
    EXPECT_EQ(text(u"SELECT F_PRIORCHECKOUTID FROM T_RECEIVE WHERE F_ID = ?"_s, {bill}),
              r.CheckoutID);
    EXPECT_TRUE(text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = ?"_s, {bill}).isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = ? AND F_ISPRIOR = 1"_s,
                    {bill}),
              2);
    EXPECT_EQ(amount(u"SELECT F_GATHERINGSUM FROM T_CHECKOUT WHERE F_ID = ?"_s, {r.CheckoutID}),
              due);

    // Later, the bill opened again and turned into its checkout.
    prior = false;
    // Lets the steps of the first checkout finish before the shared datasets are filled with the
    // bill again.
    TCheckoutAfterCommit::WaitForDone();
    LoadBill(bill);
    boxes.answerNext(IDYES);
    ASSERT_TRUE(TCashBehavior::HandlePriorToCheckout(false, true, false, false))
        << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = ?"_s, {bill}), r.CheckoutID);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_REMARK LIKE '预结拆单:%'"_s), 0)
        << "no line came after the payment";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = ? AND F_ENDDATETIME "
                    u"IS NULL"_s,
                    {bill}),
              0)
        << "the turning ends the paid lines";
}

// The member's message is read from the copies the commit hands its steps, on the
// user-interface thread after the road returned: the bill's shared datasets may already hold
// the next bill by then.
TEST_F(CashCheckoutTest, TheMembersMessageIsReadFromTheCommittedCopies)
{
    Line(goods, Currency(2));
    Line(cardGoods, Currency(1), true);
    // The step writes into this local variable, so the guard below, declared after it and thus
    // destroyed before it, removes the step while the variable still exists.
    std::optional<TCheckoutNotice> notice;
    TCheckoutAfterCommit::Install(
        u"test notice"_s,
        [&](const TCommittedCheckout& c) { notice = TCheckoutNotice::FromCommitted(c); },
        TCheckoutAfterCommit::Thread::UserInterface);
    auto removeStep = qScopeGuard([] { TCheckoutAfterCommit::Remove(u"test notice"_s); });
    const Currency due = Begin(u"现金"_s);
    const TClassicCheckoutResult r = TClassicCheckout::Commit(Request(u"现金"_s));
    ASSERT_TRUE(r.Saved) << r.Message.toStdString();
    // Empties the shared datasets and closes the member's row before the step has had a chance to
    // run. A notice read from them would show no member, so the checks below pass only if the
    // committed copies are used.
    NewBill(QString());
    // A step for the user-interface thread runs when that thread handles its events, which a test
    // has to do itself. The loop ends as soon as the notice is there, or after five seconds, when
    // the assertion below reports it.
    for (QDeadlineTimer until(5000); !notice && !until.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(notice.has_value());
    EXPECT_EQ(notice->CheckoutID, r.CheckoutID);
    EXPECT_TRUE(notice->HasMember);
    EXPECT_EQ(notice->ClientID, kMember);
    EXPECT_FALSE(notice->GatheringSum.isEmpty());
    EXPECT_GT(due, Currency());
    ASSERT_EQ(notice->TimeCards.size(), 1);
    EXPECT_EQ(notice->TimeCards.first().Used, 1) << "the count the bill took from the card";
    EXPECT_FALSE(notice->TimeCards.first().Left.isEmpty());
    ASSERT_EQ(notice->Bills.size(), 1);
    EXPECT_FALSE(notice->Bills.first().RoomShowID.isEmpty());
}

// With stock taken at the checkout (AutoUpdateStorageType 2): the bill's stocked line, the
// stocked parts of a composed item and the free items of the bill leave the stock in the
// checkout's own call. A refused checkout takes nothing; a retry after a lost answer takes
// nothing again.
TEST_F(CashCheckoutTest, TheStockOfTheBillLeavesWithTheCheckoutOnce)
{
    gSystemParameter.AutoUpdateStorageType = 2;
    gSystemParameter.IsCheckOutMustCheckIn = true;
    // The server's copy of the setting, as the station reads its own from it.
    store().exec(u"DELETE FROM T_SYSTEMPARAMETERS WHERE F_ID = 'AutoUpdateStorageType'"_s);
    // The old row is deleted first so that exactly one value is stored, whether or not the setting
    // was there. Station and server have to agree on the mode.
    store().exec(u"INSERT INTO T_SYSTEMPARAMETERS (F_ID, F_VALUE) VALUES "
                 u"('AutoUpdateStorageType', '2')"_s);
    gShopWorkerQueueParameter.IsCalcStorageByGratistTea = true;
    TCashBaseBehavior::SetDefaultDepotID(u"01"_s);
    const QString water = text(u"SELECT F_ID FROM T_GOODS WHERE F_NAME = '矿泉水'"_s);
    const QString cola = text(u"SELECT F_ID FROM T_GOODS WHERE F_NAME = '可乐'"_s);
    ASSERT_FALSE(water.isEmpty());
    ASSERT_FALSE(cola.isEmpty());
    // The service comes with two colas.
    store().exec(u"INSERT INTO T_GOODSDETAIL (F_AUTOID, F_GOODSID, F_GOODSDetailID, F_AMOUNT) "
                 u"VALUES (1, ?, ?, ?)"_s,
                 {goods, cola, money(2)});
    // Loaded after the insert above, so that the station knows the parts of the composed item when
    // it works out the stock.
    CdsDSSM->cdsVGoodsDetail->SetData(TGoodsRuleClient().GetVDetailAll(false));
    const auto stockOut = [&](const QString& aGoods) {
        return amount(u"SELECT SUM(F_OUT) FROM T_STORAGE WHERE F_GOODSID = ? AND F_DEPOTID = '01'"_s,
                      {aGoods});
    };
    const auto takeOutCalls = server.countCalls(u"TStockInDetailRule.SaveByAllDelta"_s);

    Line(goods, Currency(1));
    Line(water, Currency(2));
    // The water line is still the current record after Line, so this marks it as stocked. The
    // service line is left unmarked; its stock leaves through its parts.
    CdsDSSM->cdsConsume->Edit();
    CdsDSSM->cdsConsume->FieldByName(u"F_ISSTORAGE"_s)->SetAsInteger(1);
    CdsDSSM->cdsConsume->Post();
    ASSERT_TRUE(TCashBehavior::SaveReceive(false) &&
                TCashBehavior::SaveConsume(false, false, false))
        << boxes.lastText().toStdString();
    const QString bill = ReceiveID();
    // A free bottle of water comes with the bill.
    store().exec(u"INSERT INTO T_GRATISTCONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT) VALUES "
                 u"('GR1', ?, ?, ?)"_s,
                 {bill, water, money(1)});

    // Refused: the member's card was spent at another station meanwhile.
    Currency due = Begin(u"储值卡"_s);
    store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = ?"_s, {money(400), kMember});
    EXPECT_FALSE(TClassicCheckout::Commit(Request(u"储值卡"_s, {{u"储值卡"_s, due}})).Saved);
    EXPECT_EQ(stockOut(water), Currency());
    EXPECT_EQ(stockOut(cola), Currency());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TAKEOUTDETAIL"_s), 0);

    // The next attempt loses its answer; the retry after it is told the checkout is stored.
    CdsDSSM->cdsClient->SetData(TClientRuleClient().GetByID(kMember));
    const auto dropped = server.dropAnswers(u"TCheckOutRule.SaveByAllDelta"_s, 1);
    TClassicCheckoutRequest request = Request(u"储值卡"_s, {{u"储值卡"_s, due}});
    request.IsAddReceive = false;
    // This attempt is stored on the server but looks failed to the station. The next call repeats
    // it with the same request and must be told that it is already done.
    EXPECT_FALSE(TClassicCheckout::Run(request).Saved);
    const TClassicCheckoutResult retry = TClassicCheckout::Run(request);
    ASSERT_TRUE(retry.Saved) << retry.Message.toStdString();
    EXPECT_TRUE(retry.AlreadyDone);
    // Water is 2 from the line and 1 free, which makes 3; cola is 1 service with 2 parts each,
    // which makes 2. A retry that took the stock again would show 6 and 4.
    EXPECT_EQ(stockOut(water), Currency(3));
    EXPECT_EQ(stockOut(cola), Currency(2));
    // Three rows carry the checkout's id: the water line, the cola and the free water. The total
    // checked below is also three, so no attempt left rows under another id.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TAKEOUTDETAIL WHERE F_ID = ?"_s, {retry.CheckoutID}),
              3);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TAKEOUTDETAIL WHERE F_REMARK = '免费项目结算库存'"_s),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TAKEOUTDETAIL"_s), 3);
    EXPECT_EQ(takeOutCalls->load(), 0) << "no call of its own after the checkout";
    EXPECT_EQ(balance(), Currency(400) - due);
}

// With stock counted at every save (AutoUpdateStorageType 1) the checkout rebuilds the bill's
// rows under the bill's own id: the stock stays taken once.
TEST_F(CashCheckoutTest, StockCountedAtEverySaveIsRebuiltOnceAtTheCheckout)
{
    gSystemParameter.AutoUpdateStorageType = 1;
    store().exec(u"DELETE FROM T_SYSTEMPARAMETERS WHERE F_ID = 'AutoUpdateStorageType'"_s);
    store().exec(u"INSERT INTO T_SYSTEMPARAMETERS (F_ID, F_VALUE) VALUES "
                 u"('AutoUpdateStorageType', '1')"_s);
    TCashBaseBehavior::SetDefaultDepotID(u"01"_s);
    // An empty set of parts is enough, because the water sold here is not a composed item.
    CdsDSSM->cdsVGoodsDetail->CreateDataSet();
    const QString water = text(u"SELECT F_ID FROM T_GOODS WHERE F_NAME = '矿泉水'"_s);
    Line(water, Currency(2));
    CdsDSSM->cdsConsume->Edit();
    CdsDSSM->cdsConsume->FieldByName(u"F_ISSTORAGE"_s)->SetAsInteger(1);
    CdsDSSM->cdsConsume->Post();
    ASSERT_TRUE(TCashBehavior::SaveReceive(false) &&
                TCashBehavior::SaveConsume(false, false, false))
        << boxes.lastText().toStdString();
    const QString bill = ReceiveID();
    const auto stockOut = [&] {
        return amount(u"SELECT SUM(F_OUT) FROM T_STORAGE WHERE F_GOODSID = ?"_s, {water});
    };
    // Saving the bill has already taken the 2 bottles, before any checkout. This is the starting
    // point for the check that the checkout does not take them again.
    ASSERT_EQ(stockOut(), Currency(2));
    Begin(u"现金"_s);
    TClassicCheckoutRequest request = Request(u"现金"_s);
    request.IsAddReceive = false;
    const TClassicCheckoutResult r = TClassicCheckout::Commit(request);
    ASSERT_TRUE(r.Saved) << r.Message.toStdString();
    // Still 2 and not 4: the rows written at the save are replaced and not added to. They are
    // found under the bill's id, unlike in the previous test, where they carry the checkout's id.
    EXPECT_EQ(stockOut(), Currency(2));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TAKEOUTDETAIL WHERE F_ID = ?"_s, {bill}), 1);
}
