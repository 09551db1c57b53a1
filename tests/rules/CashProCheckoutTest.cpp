/*
 * Runs whole checkouts through TCashProCheckout against a TestServer and checks the rows, datasets
 * and member messages they leave. The fixture seeds one pay id with plain SQL and reads its bills
 * back through the rule clients; Commit then goes through CheckCanCheckOutByPayID, Save,
 * BeginCheckout and SaveCheckout, in that order. Kept checkout ids, the message delivery,
 * gSystemParameter, gShopID and gUserName are shared by the whole process, so SetUp and TearDown
 * reset them around each test. The forged sets reuse the fixture as a parameterised suite, and the
 * closing CashProCheckoutRules tests check the rules for paid sums and message texts without a
 * server.
 */
#include "Kiv.CashPro.Checkout.h"

#include "../server/TestServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "ParameterRecord.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"
#include "dataset/FieldDef.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/CustomRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "store/Store.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace cashprocheckouttest {

// SetUp updates this client and does not insert it, so the store the server starts with has to
// hold it already, as it has to hold a room of shop 001 and two goods.
const QString kMember = u"A0000001"_s;
const QString kPay = u"P1"_s;

// The newer checkout's transaction against the real server, in the window's calling order.
// The bill R1 of pay id P1 in a room: a line of 100 paid 20 by coupon T1, a time-card line
// paid from the member's card of five counts, and a line of 40 the cashier leaves unticked;
// its payment list: 30 cash, 50 from the member's card (500 on it), the coupon of 20, one
// count of the time card.
class CashProCheckoutTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // The pool goes in before the first rule client call below and comes out last in TearDown,
        // so that every call of a test falls between the two.
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedSystem = gSystemParameter;
        gSystemParameter = TSystemParameter{};
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        // Kept ids are static and looked up by pay id. Nearly every test uses P1, so an id left by
        // a refused checkout of an earlier test would be taken up again here.
        TCashProCheckout::ForgetKeptIDs();
        // The delivery captures this fixture, so TearDown has to replace it before the fixture
        // goes. It is called on another thread; read messages only after WaitForMessages.
        TCashProCheckout::SetMessageDelivery([this](const TClientSMS& m) { messages << m; });
        CdsDSSM->cdsRoom->SetData(TRoomRuleClient().GetByShopID(QString()));
        room = text(u"SELECT F_ID FROM T_ROOM WHERE F_SHOPID = '001' ORDER BY F_ID"_s);
        goods = text(u"SELECT F_ID FROM T_GOODS ORDER BY F_ID"_s);
        // The time card needs goods of its own: MT1 and line L2 share them, while L1 and L3 carry
        // the other goods, so the card's count cannot be mistaken for one of an ordinary line.
        cardGoods = text(u"SELECT F_ID FROM T_GOODS WHERE F_ID <> ? ORDER BY F_ID"_s, {goods});
        // The open id, the phone number and the message flag are set because the stored checkout
        // is expected to mark its member message for both WeChat and SMS. Points start at 0 so
        // that the later total is what this checkout added.
        exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_INTEGRAL = ?, F_OPENID = 'oid-1', "
             u"F_MOVETEL = '13800000000', F_ISSMSAWOKE = 1 WHERE F_ID = ?"_s,
             {money(500), money(0), kMember});
        exec(u"INSERT INTO T_MEMBERBYTIME (F_AUTOID, F_ID, F_MEMBERID, F_GOODSID, F_PRICE, "
             u"F_AMOUNT) VALUES (1, 'MT1', ?, ?, ?, ?)"_s,
             {kMember, cardGoods, money(30), money(5)});
        exec(u"INSERT INTO T_TICKET (F_ID, F_MONEY, F_OLDMONEY, F_STATE, F_TYPE, F_SENDUSER) "
             u"VALUES ('T1', ?, ?, 0, '01', 'admin')"_s,
             {money(20), money(20)});
        bill(u"R1"_s, kPay);
        // The sums have to balance for a checkout to go through: the ticked lines gather 100 (L1)
        // + 0 (L2), and the payments below make 30 + 50 + 20 + 0 = 100. L3 with its 40 stays out
        // of both. A test that changes one side has to keep the other in step.
        line(u"L1"_s, u"R1"_s, goods, 100, 100, 20);
        line(u"L2"_s, u"R1"_s, cardGoods, 30, 0, 0, true);
        line(u"L3"_s, u"R1"_s, goods, 40, 40);
        technician(u"W1"_s, u"L1"_s, u"R1"_s);
        technician(u"W3"_s, u"L3"_s, u"R1"_s);
        exec(u"INSERT INTO T_HANGRECEIVE (F_ID, F_RECEIVEID, F_REASON, F_USERID, F_DATETIME) "
             u"VALUES ('H1', 'R1', '等人', 'admin', ?)"_s,
             {Clock::currentDateTime()});
        pay(u"PL1"_s, 0, u"现金"_s, 30);
        // F_CLIENTCANCOSTMONEY is what the card holds after this payment, 500 - 50 = 450. It is a
        // note in the payment list; the card itself still has 500 until the checkout is saved.
        pay(u"PL2"_s, 1, kStoredValue, 50, {{u"F_CLIENTID"_s, kMember},
                                           {u"F_KEYID"_s, u"会员"_s},
                                           {u"F_VALUE"_s, money(5)},
                                           {u"F_CLIENTCANCOSTMONEY"_s, money(450)},
                                           {u"F_ISREADCARD"_s, 1},
                                           {u"F_CLIENTACTUALREBATE"_s, money(100)}});
        pay(u"PL3"_s, 4, u"用券"_s, 20, {{u"F_KEYID"_s, u"T1"_s}, {u"F_TICKETTYPE"_s, u"0"_s},
                                       {u"F_CONSUMEID"_s, u"L1"_s}});
        // A time-card payment carries no money, just the goods and the number of counts it takes,
        // so it adds 0 to the paid sum and lowers MT1 from 5 to 4.
        pay(u"PL4"_s, 8, u"次卡"_s, 0, {{u"F_CLIENTID"_s, kMember},
                                      {u"F_TIMEGOODSID"_s, cardGoods},
                                      {u"F_TIMEGOODSCOUNT"_s, money(1)}});
        LoadWindow();
    }
    void TearDown() override
    {
        // The run ends while the data modules and the pool are still there, and the delivery is
        // dropped before the message list it writes to is destroyed. Keep this order when adding
        // to the tear-down.
        run->EndCheckout();
        TCashProCheckout::SetMessageDelivery({});
        TCashProCheckout::ForgetKeptIDs();
        gSystemParameter = savedSystem;
        gShopID.clear();
        gUserName.clear();
        modules.reset();
        TestServer::removePool();
    }

    static inline const QString kStoredValue = u"储值卡"_s;

    Store& store() { return server.server().store(); }
    // Binds an amount in the form the store's driver keeps decimals in. amount() reads with
    // storeRead for the same reason, so amounts should go through this pair and not through
    // text().
    QVariant money(int yuan) { return store().driver().moneyValue(Currency(yuan)); }
    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }
    // Gives the first column of the first row. No row, a NULL and an empty string all come back as
    // an empty string, and count() turns that into 0.
    QString text(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : QString();
    }
    int count(const QString& sql, const QVariantList& binds = {}) { return text(sql, binds).toInt(); }
    // A query without a row gives zero, the same as a stored zero. Where the difference matters,
    // count the rows as well, as the emptied time card test does.
    Currency amount(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? storeRead(store().driver(), q.value(0), CatalogueFieldType::Decimal)
                              .toCurrency()
                        : Currency();
    }
    Currency balance() { return amount(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {kMember}); }
    Currency counts() { return amount(u"SELECT F_AMOUNT FROM T_MEMBERBYTIME WHERE F_ID = 'MT1'"_s); }

    // Opens a bill in the fixture's room, started an hour ago. An empty pay id is stored as NULL,
    // so the bill then belongs to no pay id.
    void bill(const QString& id, const QString& payId)
    {
        exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, F_EARNEST, "
             u"F_USERID, F_ISSTROKECARD, F_PAYID, F_UPDATETIME) "
             u"VALUES (?, '001', ?, ?, 1, ?, 'admin', 0, ?, ?)"_s,
             {id, room, Clock::currentDateTime().addSecs(-3600), money(0),
              payId.isEmpty() ? QVariant() : QVariant(payId), Clock::currentDateTime()});
    }
    // The amount is one piece, so the same figure serves as price and as receivable sum. The line
    // starts 3000 seconds ago and runs 1800, so it ended 20 minutes before the checkout. The
    // member id is set for a time-card line and NULL otherwise.
    void line(const QString& id, const QString& receive, const QString& aGoods, int receivable,
              int gathering, int ticket = 0, bool timeCard = false)
    {
        const QDateTime start = Clock::currentDateTime().addSecs(-3000);
        exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
             u"F_RECEIVABLESUM, F_GATHERINGSUM, F_TICKETMONEY, F_ISTIME, F_TIMEMEMBERID, "
             u"F_ISPRIOR, F_USERID, F_STARTDATETIME, F_ENDDATETIME) "
             u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 'admin', ?, ?)"_s,
             {id, receive, aGoods, money(1), money(receivable), money(receivable),
              money(gathering), money(ticket), timeCard ? 1 : 0,
              timeCard ? QVariant(kMember) : QVariant(), start, start.addSecs(1800)});
    }
    void technician(const QString& id, const QString& consume, const QString& receive)
    {
        exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
             u"F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE, "
             u"F_WALKTHROUGHINDEX, F_ISSTOPWALKTHROUGH) "
             u"VALUES (?, ?, ?, '01', 0, ?, ?, '1', 0, 0)"_s,
             {id, consume, receive, money(1), money(1)});
    }
    void pay(const QString& id, int kind, const QString& name, int amount,
             const QList<std::pair<QString, QVariant>>& more = {}, const QString& payId = kPay)
    {
        // Columns and values are collected side by side and have to stay in the same order. The
        // extra columns follow the seven fixed ones, and one question mark is written for each:
        // PL3 with three extras gets ten. Column names go into the SQL text itself, values are
        // bound.
        QStringList columns{u"F_ID"_s, u"F_PAYID"_s, u"F_TYPE"_s, u"F_NAME"_s, u"F_MONEY"_s,
                            u"F_SHOPID"_s, u"F_DATETIME"_s};
        QVariantList binds{id, payId, kind, name, money(amount), u"001"_s,
                           Clock::currentDateTime()};
        for (const auto& [c, v] : more) {
            columns << c;
            binds << v;
        }
        exec(u"INSERT INTO T_PROPAYMENTLIST (%1) VALUES (%2)"_s.arg(
                 columns.join(u", "_s), QStringList(columns.size(), u"?"_s).join(u", "_s)),
             binds);
    }

    // The window's datasets of the pay id's bills, every line ticked but L3.
    void LoadWindow()
    {
        TReceiveRuleClient receives;
        receive.SetData(receives.GetByPayID(kPay));
        QStringList ids;
        // The rule calls take the bill ids as one text of quoted ids joined by commas, such as
        // 'R1','R2'. The order of the bills is that of the pay id's dataset.
        for (receive.First(); !receive.Eof(); receive.Next())
            ids << u'\'' + receive.FieldByName(u"F_ID"_s)->AsString() + u'\'';
        const OleVariant lines = TConsumeRuleClient().GetInReceiveID(ids.join(u','));
        {
            // This dataset is loaded just to learn the field definitions of the answer. The lines'
            // dataset is then built from them plus the tick, which the server's data does not
            // carry.
            TClientDataSet shape;
            shape.SetData(lines);
            consume.Close();
            // LoadWindow runs again within some tests, so the old fields have to go first;
            // otherwise the server's fields and F_CHECKED would be added a second time.
            consume.ClearFields();
            TFieldDefList defs;
            for (int i = 0; i < shape.FieldCount(); ++i)
                defs.push_back(shape.Field(i)->Def());
            consume.AddFields(defs);
            TFieldDef tick;
            tick.Name = u"F_CHECKED"_s;
            tick.DataType = ftBoolean;
            tick.FieldKind = fkInternalCalc;
            consume.AddField(tick);
        }
        consume.SetData(lines);
        for (consume.First(); !consume.Eof(); consume.Next()) {
            // The tick goes by id alone, so a line that a test adds later, such as L4, comes out
            // ticked like L1 and L2.
            consume.Edit();
            consume.FieldByName(u"F_CHECKED"_s)
                ->SetAsBoolean(consume.FieldByName(u"F_ID"_s)->AsString() != u"L3"_s);
            consume.Post();
        }
        // Setting the ticks was an edit of each row. Merging makes the ticked rows the starting
        // point, so that the change log afterwards holds what the checkout changes and not the
        // ticks.
        consume.MergeChangeLog();
        workers.SetData(TConsumeRuleClient().GetConsumeWorkerByRecieveIDS(ids.join(u',')));
        // The hang record is made by hand to match the row H1 from SetUp. Appending marks it as
        // new; the merge below makes it look like a row read from the server, so that moving it to
        // another bill becomes an update and not a second insert.
        hang.SetData(TCustomRuleClient().GetTableEmptyForNewRecord(T_HANGRECEIVE));
        hang.Append();
        hang.FieldByName(u"F_ID"_s)->SetAsString(u"H1"_s);
        hang.FieldByName(u"F_RECEIVEID"_s)->SetAsString(u"R1"_s);
        hang.FieldByName(u"F_REASON"_s)->SetAsString(u"等人"_s);
        hang.Post();
        hang.MergeChangeLog();
    }
    // Read from the table at each commit, so payments changed by a test count without more ado.
    // The coupon's 20 is in it: the sum is 100, not the 80 of cash and card.
    Currency paidSum()
    {
        return amount(u"SELECT SUM(F_MONEY) FROM T_PROPAYMENTLIST WHERE F_PAYID = ?"_s, {kPay});
    }

    // Filled as far as the commit got. An empty checkoutID means that it stopped before or in
    // BeginCheckout; an id without saved means that SaveCheckout failed, and message then says
    // why.
    struct Outcome
    {
        bool saved = false;
        QString message;
        QString checkoutID;
        QString newReceives;
    };
    // The commit as the window runs it; aBetween runs after BeginCheckout, before the save.
    Outcome Commit(bool aPrior = false, const std::function<void()>& aBetween = {})
    {
        Outcome o;
        // The retry after a lost answer has to get past this check too, although its checkout is
        // already stored by then.
        if (!TCashProCheckout::CheckCanCheckOutByPayID(kPay)) {
            o.message = u"不能重复结账, 请关闭界面后重试!"_s;
            return o;
        }
        // Each press runs a checkout of its own, as the window's commit does.
        run = std::make_unique<TCashProCheckout>();
        TCashConsumeSum sum;
        // Save works on the window's datasets and leaves the database alone: after a refused
        // commit L3 is still on R1 there. It also fills the sums that BeginCheckout needs, so the
        // two cannot change places.
        if (!run->Save(receive, consume, workers, &hang, paidSum(), o.newReceives, sum, o.message,
                       aPrior))
            return o;
        // BeginCheckout reports a refusal by throwing, while Save and SaveCheckout return false
        // and fill the message. The catch gives both ways the same outcome for the tests.
        try {
            o.checkoutID = run->BeginCheckout(kPay, Clock::now(), sum, aPrior, QString());
        } catch (const std::exception& e) {
            o.message = exceptionMessage(e);
            return o;
        }
        // The set is built by now but not sent, so a change made here stands for another
        // station's, or spoils the set itself. The server has to notice it in SaveCheckout.
        if (aBetween)
            aBetween();
        o.saved = run->SaveCheckout(o.message);
        // The member messages leave on the after-commit road's thread.
        TCashProCheckout::WaitForMessages();
        return o;
    }
    // Members are destroyed in reverse order, so the server outlives the datasets and the run that
    // were declared after it.
    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TSystemParameter savedSystem;
    QString room;
    QString goods;
    QString cardGoods;
    TClientDataSet receive;
    TClientDataSet consume;
    TClientDataSet workers;
    TClientDataSet hang;
    QList<TClientSMS> messages;
    // Created up front because TearDown calls EndCheckout on it, also in tests that do not use
    // Commit.
    std::unique_ptr<TCashProCheckout> run = std::make_unique<TCashProCheckout>();
};

TEST_F(CashProCheckoutTest, OneCallStoresTheWholeCheckout)
{
    // Counts the calls that reach this server method. Exactly one is expected, so bill, lines,
    // money and coupon stand or fall together.
    const auto calls = server.countCalls(u"TCheckOutRule.SaveByAllDelta"_s);
    const Outcome o = Commit();
    ASSERT_TRUE(o.saved) << o.message.toStdString();
    EXPECT_EQ(calls->load(), 1);
    const QString id = o.checkoutID;

    // The checkout row: the ticked non-time-card line, the coupon, both payment kinds.
    EXPECT_EQ(amount(u"SELECT F_CONSUME FROM T_CHECKOUT WHERE F_ID = ?"_s, {id}), Currency(100));
    // The amount due is the consumption less the coupon, 100 - 20 = 80, which is also the cash and
    // the card together, 30 + 50. The time-card line's 30 appears in neither figure.
    EXPECT_EQ(amount(u"SELECT F_GATHERINGSUM FROM T_CHECKOUT WHERE F_ID = ?"_s, {id}), Currency(80));
    EXPECT_EQ(amount(u"SELECT F_TICKET FROM T_CHECKOUT WHERE F_ID = ?"_s, {id}), Currency(20));
    EXPECT_EQ(text(u"SELECT F_CLIENTID FROM T_CHECKOUT WHERE F_ID = ?"_s, {id}), kMember);
    EXPECT_EQ(text(u"SELECT F_EFFECT FROM T_CHECKOUT WHERE F_ID = ?"_s, {id}), u"满意"_s);
    EXPECT_EQ(text(u"SELECT F_RECEIVEID FROM T_CHECKOUT WHERE F_ID = ?"_s, {id}), u"R1"_s);
    // Cash and the member's card get a payment row each. The coupon shows in F_TICKET and the time
    // card in its count, so neither adds a row.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUTPAYMENT WHERE F_CHECKOUTID = ?"_s, {id}), 2);
    EXPECT_EQ(amount(u"SELECT F_GATHERING FROM T_CHECKOUTPAYMENT WHERE F_TYPE = '现金'"_s),
              Currency(30));
    EXPECT_EQ(amount(u"SELECT F_GATHERING FROM T_CHECKOUTPAYMENT WHERE F_TYPE = '储值卡'"_s),
              Currency(50));

    // The member's card lowered at the commit, with its one log row; the points added.
    EXPECT_EQ(balance(), Currency(450));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG"_s), 1);
    EXPECT_EQ(amount(u"SELECT F_OLDMONEY FROM T_MONEYLOG"_s), Currency(500));
    EXPECT_EQ(amount(u"SELECT F_CURMONEY FROM T_MONEYLOG"_s), Currency(450));
    EXPECT_EQ(text(u"SELECT F_ACTION FROM T_MONEYLOG"_s), u"预扣结账"_s);
    // The log row of the payment is keyed by the pay id, with the checkout id beside it. The row
    // written when a checkout is taken back is keyed by the checkout id instead.
    EXPECT_EQ(text(u"SELECT F_KEYID FROM T_MONEYLOG"_s), kPay);
    EXPECT_EQ(text(u"SELECT F_UNSUPPLEMENTID FROM T_MONEYLOG"_s), id);
    EXPECT_EQ(amount(u"SELECT F_INTEGRAL FROM T_CLIENT WHERE F_ID = ?"_s, {kMember}), Currency(5));
    EXPECT_EQ(counts(), Currency(4));
    EXPECT_EQ(count(u"SELECT F_STATE FROM T_TICKET WHERE F_ID = 'T1'"_s), 1);
    EXPECT_EQ(text(u"SELECT F_CHECKOUTID FROM T_TICKET WHERE F_ID = 'T1'"_s), id);

    // The bill closed, the unticked line with its technician and the hang record on a new
    // open bill in the same room.
    EXPECT_EQ(text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = 'R1'"_s), id);
    // The new bill's id is made during the checkout, so the test learns it from the line that
    // moved and checks the other rows and newReceives against it.
    const QString split = text(u"SELECT F_RECEIVEID FROM T_CONSUME WHERE F_ID = 'L3'"_s);
    EXPECT_NE(split, u"R1"_s);
    EXPECT_EQ(o.newReceives, u'\'' + split + u'\'');
    EXPECT_TRUE(text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = ?"_s, {split}).isEmpty());
    EXPECT_EQ(text(u"SELECT F_ROOMID FROM T_RECEIVE WHERE F_ID = ?"_s, {split}), room);
    EXPECT_EQ(text(u"SELECT F_RECEIVEID FROM T_CONSUMEWORKER WHERE F_ID = 'W3'"_s), split);
    // A moved technician row remembers the bill it came from. W1 belongs to the ticked L1 and
    // stays on R1.
    EXPECT_EQ(text(u"SELECT F_SOURCERECEIVEID FROM T_CONSUMEWORKER WHERE F_ID = 'W3'"_s), u"R1"_s);
    EXPECT_EQ(text(u"SELECT F_RECEIVEID FROM T_CONSUMEWORKER WHERE F_ID = 'W1'"_s), u"R1"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_HANGRECEIVE WHERE F_RECEIVEID = ?"_s, {split}), 1);

    // The one set, in its order; the window's rows are what the server holds.
    TClientDataSet set;
    // Comparing the whole list checks three things at once: which tables are in the set, that each
    // is there once, and their order, with the checkout row ahead of the rows that refer to it.
    set.SetData(run->LastChangeSet());
    QStringList tables;
    for (set.First(); !set.Eof(); set.Next())
        tables << set.FieldByName(u"F_Table"_s)->AsString();
    EXPECT_EQ(tables, (QStringList{u"T_CHECKOUT"_s, u"T_RECEIVE"_s, u"T_CONSUME"_s,
                                   u"T_CONSUMEWORKER"_s, u"T_HANGRECEIVE"_s,
                                   u"T_CHECKOUTPAYMENT"_s, u"T_CLIENT"_s, u"T_MEMBERBYTIME"_s,
                                   u"T_TICKET"_s, u"T_MONEYLOG"_s}));
    // The window's lines carry no pending changes after the save, so a later save would not send
    // them again.
    EXPECT_EQ(consume.ChangeCount(), 0);
    EXPECT_EQ(run->RoomIdList().Items(), QStringList{room});

    // One message for the member, with the card's amount and the other payments.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].CardId, kMember);
    EXPECT_EQ(messages[0].Money, Currency(50));
    EXPECT_EQ(messages[0].Balance, Currency(450));
    // The card's own amount comes first, then the other money payments as kind and amount. The
    // coupon is not listed.
    EXPECT_EQ(messages[0].PayMentStr, u"50元,现金:30元"_s);
    EXPECT_EQ(messages[0].CheckOutID, id);
    EXPECT_TRUE(messages[0].IfWechat);
    EXPECT_TRUE(messages[0].IfSMS);
    // A stored checkout gives up its kept id. It is held just as long as a retry of the same pay
    // id may need it.
    EXPECT_TRUE(TCashProCheckout::KeptCheckoutID(kPay).isEmpty());
}

// Two checkouts in a row each keep their own rows, lists and messages; the first one's
// member message, held on the after-commit road, still goes out right when its run and the
// window's rows are gone before the road gets to it.
TEST_F(CashProCheckoutTest, EachRunKeepsItsOwnStateAndItsMessagesOutliveTheWindow)
{
    const QString otherPay = u"P2"_s;
    bill(u"R2"_s, otherPay);
    line(u"L9"_s, u"R2"_s, goods, 60, 60);
    pay(u"PL9"_s, 0, u"现金"_s, 60, {}, otherPay);

    // The delivery blocks on this gate, which keeps the message waiting while the test takes the
    // run and the rows away. The release hands out far more permits than there are messages.
    QSemaphore gate;
    // Opened on every way out, or the road would wait for it in the tear-down.
    const auto open = qScopeGuard([&] { gate.release(100); });
    TCashProCheckout::SetMessageDelivery([&](const TClientSMS& m) {
        gate.acquire();
        messages << m;
    });

    auto first = std::make_unique<TCashProCheckout>();
    TCashConsumeSum sum;
    QString ids;
    QString message;
    // The steps are called one by one here because Commit waits for the messages, which cannot
    // leave while the gate is shut.
    ASSERT_TRUE(first->Save(receive, consume, workers, &hang, paidSum(), ids, sum, message, false))
        << message.toStdString();
    const QString firstID = first->BeginCheckout(kPay, Clock::now(), sum, false, QString());
    ASSERT_TRUE(first->SaveCheckout(message)) << message.toStdString();

    TCashProCheckout second;
    // The window's datasets hold P1's bill, so no Save runs for P2 and its sums are set by hand.
    // The second run is begun but not saved, which is why one checkout row is expected at the end.
    TCashConsumeSum cash;
    cash.ReceivableSum = Currency(60);
    cash.GatheringSum = Currency(60);
    const QString secondID = second.BeginCheckout(otherPay, Clock::now(), cash, false, QString());
    EXPECT_NE(secondID, firstID);
    // P2 is paid in cash alone, so there is no member to write to. A message found here would have
    // leaked from the first run.
    EXPECT_TRUE(second.ClientSMS().isEmpty());
    EXPECT_EQ(second.QuotedReceiveIdList().Items(), QStringList{u"'R2'"_s});
    EXPECT_EQ(second.NewCheckout().FieldByName(u"F_GATHERINGSUM"_s)->AsCurrency(), Currency(60));
    // The first run reads as it was stored.
    EXPECT_EQ(first->CheckoutID(), firstID);
    EXPECT_EQ(first->QuotedReceiveIdList().Items(), QStringList{u"'R1'"_s});
    EXPECT_EQ(first->NewCheckout().FieldByName(u"F_ID"_s)->AsString(), firstID);
    ASSERT_EQ(first->ClientSMS().size(), 1);
    second.EndCheckout();

    // The window closes: its run and its rows go before the message leaves.
    first.reset();
    // Closing the datasets takes away the rows the message was made from. What arrives after the
    // gate opens must therefore come from a copy of its own.
    for (TClientDataSet* d : {&receive, &consume, &workers, &hang})
        d->Close();
    gate.release(100);
    ASSERT_TRUE(TCashProCheckout::WaitForMessages(10000));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].CheckOutID, firstID);
    EXPECT_EQ(messages[0].CardId, kMember);
    EXPECT_EQ(messages[0].Balance, Currency(450));
    EXPECT_EQ(messages[0].PayMentStr, u"50元,现金:30元"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUT"_s), 1);
}

// The card's payment counts as a visit with its amount; a time card's last count takes the
// card away, and taking the checkout back brings the card back whole.
TEST_F(CashProCheckoutTest, ACardPaymentIsAVisitAndAnEmptiedTimeCardGoes)
{
    // The visit count goes from 3 to 4 and the money from 200 to 250. The card's 50 is added; the
    // 30 paid in cash is not.
    exec(u"UPDATE T_CLIENT SET F_CONSUMETOTALTIME = ?, F_CONSUMETOTALMONEY = ? WHERE F_ID = ?"_s,
         {money(3), money(200), kMember});
    // One count is left, and the checkout takes one: 1 - 1 = 0, so the row is expected to be
    // deleted and not kept at zero.
    exec(u"UPDATE T_MEMBERBYTIME SET F_AMOUNT = ? WHERE F_ID = 'MT1'"_s, {money(1)});
    const Outcome o = Commit();
    ASSERT_TRUE(o.saved) << o.message.toStdString();
    const QString visits =
        u"SELECT F_CONSUMETOTALTIME FROM T_CLIENT WHERE F_ID = ?"_s;
    EXPECT_EQ(amount(visits, {kMember}), Currency(4));
    EXPECT_EQ(amount(u"SELECT F_CONSUMETOTALMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {kMember}),
              Currency(250));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MEMBERBYTIME WHERE F_ID = 'MT1'"_s), 0);

    // Starts at -1 so that a call which leaves it untouched cannot pass for success, which is 0.
    int errors = -1;
    QString message;
    TCheckOutRuleClient().DeleteByID(true, o.checkoutID, u"admin"_s, u"001"_s, errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    // The row was deleted, so it has to be put back whole: its price of 30 is checked as well as
    // the count.
    EXPECT_EQ(counts(), Currency(1));
    EXPECT_EQ(amount(u"SELECT F_PRICE FROM T_MEMBERBYTIME WHERE F_ID = 'MT1'"_s), Currency(30));
    // The card's money comes back too: the bills keep their payment list, and checking them
    // out again takes it once more.
    EXPECT_EQ(balance(), Currency(500));
    EXPECT_EQ(text(u"SELECT F_ACTION FROM T_MONEYLOG WHERE F_KEYID = ?"_s, {o.checkoutID}),
              u"改单退款"_s);
    // The datasets still show the bill as checked out, so they are read again before the second
    // checkout, and the kept ids are dropped so that it starts as a new one.
    run->EndCheckout();
    TCashProCheckout::ForgetKeptIDs();
    LoadWindow();
    const Outcome again = Commit();
    ASSERT_TRUE(again.saved) << again.message.toStdString();
    EXPECT_EQ(balance(), Currency(450));
}

TEST_F(CashProCheckoutTest, ALostAnswerIsRetriedWithoutStoringTwice)
{
    // The server carries out the call but its answer does not arrive. The window sees a failure
    // although everything is stored, so no message may leave yet.
    server.dropAnswers(u"TCheckOutRule.SaveByAllDelta"_s, 1);
    const Outcome first = Commit();
    ASSERT_FALSE(first.saved);
    EXPECT_EQ(TCashProCheckout::KeptCheckoutID(kPay), first.checkoutID);
    EXPECT_TRUE(messages.isEmpty());

    const Outcome again = Commit();
    ASSERT_TRUE(again.saved) << again.message.toStdString();
    // The retry brings the same checkout id, by which the stored checkout is recognised. It
    // reports success, writes nothing more and sends the one message that the first attempt held
    // back.
    EXPECT_TRUE(run->AlreadyDone());
    EXPECT_EQ(again.checkoutID, first.checkoutID);
    EXPECT_EQ(again.newReceives, first.newReceives);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUT"_s), 1);
    // R1 and the one bill split off for L3. A third bill would mean that the retry had split the
    // line again.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG"_s), 1);
    EXPECT_EQ(balance(), Currency(450));
    EXPECT_EQ(counts(), Currency(4));
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(CashProCheckoutTest, ARefusedAttemptIsRetriedWithTheSameIds)
{
    // The first attempt meets a balance spent elsewhere; the corrected retry goes through
    // with the ids the first one took and one new bill only.
    const Outcome first = Commit(false, [&] {
        // The set was built on a balance of 500. The server finds 480 and refuses, although 480
        // would still cover the 50: what counts is that the row changed, and the message names its
        // table.
        exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = ?"_s, {money(480), kMember});
    });
    ASSERT_FALSE(first.saved);
    EXPECT_TRUE(first.message.contains(u"T_CLIENT"_s)) << first.message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUT"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG"_s), 0);
    EXPECT_EQ(text(u"SELECT F_RECEIVEID FROM T_CONSUME WHERE F_ID = 'L3'"_s), u"R1"_s);

    const Outcome again = Commit();
    ASSERT_TRUE(again.saved) << again.message.toStdString();
    EXPECT_EQ(again.checkoutID, first.checkoutID);
    EXPECT_EQ(again.newReceives, first.newReceives);
    // The retry works from the balance it reads anew, 480 - 50 = 430, and not from the 450 noted
    // in the payment list.
    EXPECT_EQ(balance(), Currency(430));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE"_s), 2);
}

TEST_F(CashProCheckoutTest, TwoStationsOnOnePayIdOneWins)
{
    // The other station read the bill before this one stored its checkout.
    const OleVariant otherReceive = receive.Data();
    const OleVariant otherConsume = consume.Data();
    const OleVariant otherWorkers = workers.Data();
    ASSERT_TRUE(Commit().saved);
    const Currency after = balance();
    run->EndCheckout();
    // Another station knows nothing of the ids kept in this process. Without this step the second
    // commit could pass for a retry of the first.
    TCashProCheckout::ForgetKeptIDs();
    receive.SetData(otherReceive);
    consume.SetData(otherConsume);
    workers.SetData(otherWorkers);
    const Outcome other = Commit();
    EXPECT_FALSE(other.saved);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUT"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG"_s), 1);
    EXPECT_EQ(balance(), after);
    EXPECT_EQ(counts(), Currency(4));
}

TEST_F(CashProCheckoutTest, ABalanceThatNoLongerCoversIsRefusedBeforeSending)
{
    // The card holds 30 and the list wants 50. The checkout is refused on this side, shown by the
    // count of zero calls to the server.
    exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = ?"_s, {money(30), kMember});
    const auto calls = server.countCalls(u"TCheckOutRule.SaveByAllDelta"_s);
    const Outcome o = Commit();
    EXPECT_FALSE(o.saved);
    EXPECT_TRUE(o.message.contains(u"会员卡余额不足"_s)) << o.message.toStdString();
    EXPECT_EQ(calls->load(), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUT"_s), 0);
}

// Sets that do not add up, take more than they may, or name what changed meanwhile: the
// server refuses each whole.
struct ForgedCase
{
    // The name serves as trace text and as the source of the test's name. Either function may be
    // empty. The text in says is looked for within the message, so it need not be the whole of it.
    const char* name;
    std::function<void(CashProCheckoutTest&)> before;  // before the window loads
    std::function<void(CashProCheckoutTest&)> between; // after BeginCheckout
    const char16_t* says;
};

// Makes a step that shifts one amount of the checkout row after it was worked out: F_GATHERINGSUM
// goes from 80 to 70, F_CONSUME from 100 to 110. The lambda keeps the pointer itself, so pass a
// string literal.
std::function<void(CashProCheckoutTest&)> editCheckout(const char16_t* field, int delta)
{
    return [field, delta](CashProCheckoutTest& t) {
        TClientDataSet& c = t.run->NewCheckout();
        c.Edit();
        c.FieldByName(QStringView(field))
            ->SetAsCurrency(c.FieldByName(QStringView(field))->AsCurrency() + Currency(delta));
        c.Post();
    };
}

// The list is a static inside the function, so it is built on first use. The suite below asks for
// its size while the tests are being registered, when another global might not be set up yet.
const std::vector<ForgedCase>& forgedCases()
{
    static const std::vector<ForgedCase> cases = {
        {"amount due off", {}, editCheckout(u"F_GATHERINGSUM", -10), u"应收金额"},
        {"consumption off", {}, editCheckout(u"F_CONSUME", 10), u"消费金额"},
        {"payment kind changed",
         {},
         [](CashProCheckoutTest& t) {
             // The kind changes but the amount stays, so all sums still add up and the server has
             // to compare the kinds with the payment list to notice. ASSERT_TRUE leaves just this
             // lambda, not the test.
             TClientDataSet& p = t.run->NewCheckoutPayment();
             ASSERT_TRUE(p.Locate(u"F_TYPE"_s, OleVariant(u"现金"_s)));
             p.Edit();
             p.FieldByName(u"F_TYPE"_s)->SetAsString(u"银行卡"_s);
             p.Post();
         },
         u"付款方式"},
        {"coupon used meanwhile",
         {},
         [](CashProCheckoutTest& t) {
             // The coupon was free when the set was built and is now used under another checkout.
             // Its row no longer matches what the set expects.
             t.exec(u"UPDATE T_TICKET SET F_STATE = 1, F_CHECKOUTID = 'X1' WHERE F_ID = 'T1'"_s);
         },
         u"T_TICKET"},
        {"a bill of the pay id left out",
         {},
         [](CashProCheckoutTest& t) { t.bill(u"R9"_s, kPay); },
         u"R9"},
        {"oddment above its setting",
         [](CashProCheckoutTest& t) {
             // The limit is 5 and the oddment 10. Cash drops from 30 to 20 at the same time, so
             // the payments still make 20 + 50 + 20 + 10 = 100 and the limit is the one thing
             // broken. The old settings are deleted first so that each id is there once.
             t.exec(u"DELETE FROM T_SYSTEMPARAMETERS WHERE F_ID IN ('OddmentType', 'OddmentMax')"_s);
             t.exec(u"INSERT INTO T_SYSTEMPARAMETERS (F_ID, F_VALUE) VALUES ('OddmentType', '0')"_s);
             t.exec(u"INSERT INTO T_SYSTEMPARAMETERS (F_ID, F_VALUE) VALUES ('OddmentMax', '5')"_s);
             t.exec(u"UPDATE T_PROPAYMENTLIST SET F_MONEY = ? WHERE F_ID = 'PL1'"_s, {t.money(20)});
             t.pay(u"PL5"_s, 5, u"抹零"_s, 10);
         },
         {},
         u"零头"},
        {"in a locked day",
         [](CashProCheckoutTest& t) {
             // The locked span reaches from a day ago to ten minutes ahead, so the checkout's
             // time, taken a moment later, falls inside it.
             const QDateTime now = Clock::currentDateTime();
             t.exec(u"INSERT INTO T_DAYLOCK (F_SHOPID, F_DAYSTARTDATETIME, F_DAYENDDATETIME) "
                    u"VALUES ('001', ?, ?)"_s,
                    {now.addDays(-1), now.addSecs(600)});
         },
         {},
         u"日结"},
    };
    return cases;
}

// Takes over the whole fixture and adds an index into forgedCases() as its parameter. Being a
// class of its own, it keeps the plain tests from running once for each case.
class CashProForgedSetTest : public CashProCheckoutTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(CashProForgedSetTest, IsRefusedWhole)
{
    const ForgedCase& c = forgedCases().at(size_t(GetParam()));
    SCOPED_TRACE(c.name);
    if (c.before) {
        // SetUp has already loaded the window, so rows changed by this step need a second load to
        // be seen.
        c.before(*this);
        LoadWindow();
    }
    const Outcome o = Commit(false, c.between ? std::function<void()>([&] { c.between(*this); })
                                              : std::function<void()>());
    EXPECT_FALSE(o.saved);
    EXPECT_TRUE(o.message.contains(QString::fromUtf16(c.says))) << o.message.toStdString();
    // Nothing of the set may remain: besides the missing checkout, each row that a good one
    // changes is checked to be as SetUp left it, down to the single hang record.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUT"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHECKOUTPAYMENT"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG"_s), 0);
    EXPECT_EQ(balance(), Currency(500));
    EXPECT_EQ(counts(), Currency(5));
    EXPECT_EQ(text(u"SELECT F_RECEIVEID FROM T_CONSUME WHERE F_ID = 'L3'"_s), u"R1"_s);
    EXPECT_TRUE(text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = 'R1'"_s).isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_HANGRECEIVE"_s), 1);
    EXPECT_TRUE(messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, CashProForgedSetTest,
                         ::testing::Range(0, int(forgedCases().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Test names may hold letters, digits and underscores alone, so
                             // "amount due off" becomes amount_due_off. Names have to stay
                             // distinct after this change. The cast is needed because isalnum is
                             // undefined for negative char values.
                             std::string n = forgedCases().at(size_t(info.param)).name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

TEST_F(CashProCheckoutTest, APriorCheckoutLeavesTheBillOpenAndMovesTheMoney)
{
    const Outcome o = Commit(true);
    ASSERT_TRUE(o.saved) << o.message.toStdString();
    // A prior checkout is noted in a field of its own. F_CHECKOUTID stays empty, which keeps the
    // bill open for more lines, while the paid lines are marked as prior.
    EXPECT_EQ(text(u"SELECT F_PRIORCHECKOUTID FROM T_RECEIVE WHERE F_ID = 'R1'"_s), o.checkoutID);
    EXPECT_TRUE(text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = 'R1'"_s).isEmpty());
    EXPECT_EQ(count(u"SELECT F_ISPRIOR FROM T_CONSUME WHERE F_ID = 'L2'"_s), 1);
    EXPECT_EQ(count(u"SELECT F_ISPRIOR FROM T_CONSUME WHERE F_ID = 'L1'"_s), 1);
    EXPECT_EQ(balance(), Currency(450));

    // A line added later is split off by itself; the prior lines stay.
    line(u"L4"_s, u"R1"_s, goods, 10, 10);
    // The reload brings in the prior marks and L4. L4 and L1 are both ticked afterwards, so it is
    // the prior mark and not the tick that decides which of them moves.
    LoadWindow();
    QString ids;
    QString message;
    TCashConsumeSum sum;
    ASSERT_TRUE(TCashProCheckout::SavePriorSplit(receive, consume, workers, Currency(), ids, sum,
                                                 message))
        << message.toStdString();
    const QString moved = text(u"SELECT F_RECEIVEID FROM T_CONSUME WHERE F_ID = 'L4'"_s);
    EXPECT_NE(moved, u"R1"_s);
    EXPECT_EQ(ids, u'\'' + moved + u'\'');
    EXPECT_EQ(text(u"SELECT F_SOURCERECEIVEID FROM T_CONSUME WHERE F_ID = 'L4'"_s), u"R1"_s);
    EXPECT_EQ(text(u"SELECT F_RECEIVEID FROM T_CONSUME WHERE F_ID = 'L1'"_s), u"R1"_s);
    // L1 was paid by the prior checkout and L4 has moved away, so nothing is left to collect on
    // R1, in step with the paid sum of zero passed in.
    EXPECT_EQ(sum.GatheringSum, Currency());
}

// The checkout row's kinds and amounts as the payment list gives them (no save).
TEST_F(CashProCheckoutTest, TheCheckoutRowFollowsThePaymentList)
{
    struct Pay
    {
        int kind;
        const char16_t* name;
        int amount;
        int rebate = 100;
    };
    struct Case
    {
        const char* name;
        QList<Pay> list;
        QString type;
        QList<std::pair<QString, int>> payments;
        int gathering; // of a total of 80
    };
    // A checkout with two kinds names both, joined by a bar in sorted order. The expected text is
    // worked out with the same comparison, so the test does not depend on how the two names happen
    // to sort.
    const QString cashThenWeChat =
        QString::compare(u"微信"_s, u"现金"_s, Qt::CaseInsensitive) < 0 ? u"微信|现金"_s
                                                                          : u"现金|微信"_s;
    // Rows of one kind are added up (50 + 30 = 80 in one row). Coupons give no payment row, yet
    // the checkout's kind still reads cash. A row of kind 7 is renamed from 微信 to 微信支付.
    const Case cases[] = {
        {"two WeChat rows", {{0, u"微信", 50}, {0, u"微信", 30}}, u"微信"_s, {{u"微信"_s, 80}}, 80},
        {"WeChat and cash",
         {{0, u"现金", 50}, {0, u"微信", 30}},
         cashThenWeChat,
         {{u"现金"_s, 50}, {u"微信"_s, 30}},
         80},
        {"coupons only", {{4, u"用券", 80}}, u"现金"_s, {}, 80},
        {"pay service", {{7, u"微信", 80}}, u"微信支付"_s, {{u"微信支付"_s, 80}}, 80},
        // The card's rebate is already in the lines' prices: it comes off only once.
        {"member discount 80", {{1, u"储值卡", 80, 80}}, u"储值卡"_s, {{u"储值卡"_s, 80}}, 80},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a pay id of its own, Q1, Q2 and so on, because the rows of earlier cases
        // stay in the table. Row ids follow from it, such as Q1-1 and Q1-2.
        const QString payId = u"Q%1"_s.arg(++n);
        int row = 0;
        for (const Pay& p : c.list)
            pay(payId + u'-' + QString::number(++row), p.kind, QString::fromUtf16(p.name),
                p.amount,
                {{u"F_CLIENTID"_s, p.kind == 1 ? QVariant(kMember) : QVariant()},
                 {u"F_CLIENTACTUALREBATE"_s, money(p.rebate)},
                 {u"F_TICKETTYPE"_s, u"0"_s}},
                payId);
        TCashConsumeSum sum;
        // These pay ids have no bills, so the sums that Save would give are set by hand.
        sum.ReceivableSum = Currency(80);
        sum.GatheringSum = Currency(80);
        run->BeginCheckout(payId, Clock::now(), sum, false, QString());
        TClientDataSet& checkout = run->NewCheckout();
        EXPECT_EQ(checkout.FieldByName(u"F_TYPE"_s)->AsString(), c.type);
        EXPECT_EQ(checkout.FieldByName(u"F_GATHERING"_s)->AsCurrency(), Currency(c.gathering));
        EXPECT_EQ(checkout.FieldByName(u"F_GATHERINGSUM"_s)->AsCurrency(), Currency(80));
        QList<std::pair<QString, int>> rows;
        TClientDataSet& p = run->NewCheckoutPayment();
        for (p.First(); !p.Eof(); p.Next())
            rows.append({p.FieldByName(u"F_TYPE"_s)->AsString(),
                         int(p.FieldByName(u"F_GATHERING"_s)->AsCurrency().truncated())});
        // The order of the payment rows is not what is tested, so both lists are sorted before
        // they are compared.
        std::sort(rows.begin(), rows.end());
        QList<std::pair<QString, int>> want = c.payments;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(rows, want);
        run->EndCheckout();
    }
}

TEST(CashProCheckoutRules, PaidAgainstDueIsExact)
{
    struct Case
    {
        const char* paid;
        const char* due;
        const char16_t* message;
    };
    const Case cases[] = {{"100.00", "100.00", u""},
                          {"100.00", "100.01", u"支付未完成, 结账失败!"},
                          {"100.00", "99.99", u"已收金额多于应收金额, 结账失败!"},
                          {"0", "0", u""}};
    for (const Case& c : cases) {
        // The old text shows that the message is overwritten in every case, and so emptied when
        // the checkout may go on. A single cent either way is enough for a refusal. The amounts
        // are parsed from text to be exact.
        QString message = u"old"_s;
        const bool ok = TCashProCheckout::CanCheckout(*Currency::parse(QString::fromLatin1(c.paid)),
                                                      *Currency::parse(QString::fromLatin1(c.due)),
                                                      message);
        EXPECT_EQ(ok, QString::fromUtf16(c.message).isEmpty()) << c.paid << " " << c.due;
        EXPECT_EQ(message, QString::fromUtf16(c.message));
    }
}

TEST(CashProCheckoutRules, TheMemberTextMessage)
{
    TClientSMS sms;
    ClearClientSMS(sms);
    EXPECT_EQ(sms.Sex, u"男"_s);
    sms.CardId = u"A1"_s;
    sms.Name = u"张三"_s;
    sms.ConsumeTime = QDateTime(QDate(2026, 12, 16), QTime(14, 5));
    sms.Money = *Currency::parse(u"12.5");
    sms.Balance = Currency(50);
    sms.PayMentStr = u"12.5元,现金:20元"_s;
    sms.EndDate = u"3000-12-30"_s;
    struct Case
    {
        const char16_t* sex;
        const char16_t* pattern;
        const char16_t* text;
    };
    // A placeholder is replaced wherever it stands, as the two amounts show, and a pattern without
    // one comes back unchanged. An empty sex gets the second title, just as 女 does. The time is
    // written without seconds.
    const Case cases[] = {
        {u"男", u"没有占位符", u"没有占位符"},
        {u"男", u"[称呼][卡号]花[金额],又[金额],余[余额]", u"先生A1花12.5,又12.5,余50"},
        {u"女", u"[称呼]", u"女士"},
        {u"", u"[称呼][姓名]", u"女士张三"},
        {u"男", u"[时间] [卡消费] [结束日期]", u"2026-12-16 14:05 12.5元,现金:20元 3000-12-30"},
    };
    for (const Case& c : cases) {
        sms.Sex = QString::fromUtf16(c.sex);
        EXPECT_EQ(ClientSmsText(sms, QString::fromUtf16(c.pattern), u"先生"_s, u"女士"_s),
                  QString::fromUtf16(c.text));
    }
    // A name that looks like a placeholder is sent as it is.
    sms.Name = u"[余额]"_s;
    // The pattern has to be replaced in one pass. Replacing one placeholder after another would
    // find [余额] in the name already put in and turn it into the balance of 50.
    EXPECT_EQ(ClientSmsText(sms, u"[姓名]"_s, u"先生"_s, u"女士"_s), u"[余额]"_s);
}

TEST(CashProCheckoutRules, TheWeChatMessageCarriesLineBreaksAndThePlatformIdFirst)
{
    TClientSMS sms;
    ClearClientSMS(sms);
    sms.CardId = u"A1"_s;
    sms.CheckOutID = u"C1"_s;
    sms.Money = Currency(50);
    sms.Balance = Currency(450);
    sms.TotalSum = Currency(100);
    TCheckOutMsgNew msg;
    // Without an open id or a platform id there is nobody to send to, so the call returns false.
    EXPECT_FALSE(ClientWeChatMsg(sms, u"本店"_s, u"123"_s, msg));
    sms.OpenId = u"oid"_s;
    sms.KivUserID = u"kiv"_s;
    ASSERT_TRUE(ClientWeChatMsg(sms, u"本店"_s, QString(), msg));
    // The text is parsed again and not just searched: a bare line break inside a JSON string is
    // invalid, so the object would come back empty and the checks below would fail.
    const QJsonObject json =
        QJsonDocument::fromJson(WeChatPushJson::CheckoutMsg(msg).toUtf8()).object();
    EXPECT_EQ(json.value(u"kivUserId"_s).toString(), u"kiv"_s);
    EXPECT_FALSE(json.contains(u"userOpenId"_s));
    EXPECT_EQ(json.value(u"title"_s).toString(),
              u"您的卡号为A1的储值卡刚刚进行了消费\n结账单号:C1"_s);
    const QString remark = json.value(u"remark"_s).toString();
    // With no phone number given, its line stays in place with nothing after the colon.
    EXPECT_TRUE(remark.contains(u"\n------[电话:]------\n"_s)) << remark.toStdString();
    EXPECT_TRUE(remark.endsWith(u"------[技术支持:岚朔软件]------"_s));
    EXPECT_EQ(json.value(u"costMoney"_s).toString(), u"50"_s);
    // With the platform id gone the message falls back on the open id. While both were set,
    // userOpenId was left out of the JSON altogether.
    sms.KivUserID.clear();
    ASSERT_TRUE(ClientWeChatMsg(sms, u"本店"_s, QString(), msg));
    EXPECT_EQ(msg.UserOpenId, u"oid"_s);
}

} // namespace cashprocheckouttest
