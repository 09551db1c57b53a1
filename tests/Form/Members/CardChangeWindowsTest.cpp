/*
 * Checks the move of a member's money, points and timed items to another card, either a
 * replacement, which creates the new number, or a transfer onto an existing member.
 * TCardChangeLogic is driven alone in the order LookUpOld, LookUpNew, Check, Save, and then
 * through the editor and list windows. Static hooks stand in for the printers, code, password,
 * finger and card dialogs and record what they are given. Results are read back by SQL from the
 * test server, or from a fake platform when members are online. Process-wide parameters choose the
 * branches, so they are set before the step that reads them and put back afterwards.
 */
#include "../../online/FakeTorvixPlatform.h"
#include "CardChangeEdiTFrm.h"
#include "CardChangeFrm.h"
#include "ReminderWindowParts.h"

#include "ColumnPanel.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "ICCard.h"
#include "InputBox.h"
#include "Kiv.CashBehavior.h"
#include "Kiv.Checkout.AfterCommit.h"
#include "KivAppInfo.h"
#include "KivSystem.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "TorvixPlatformClient.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "report/Report.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace card_change_edit_test {

// Both are members already, so this pair suits a transfer. A replacement needs a free number, such
// as N900, because LookUpNew refuses an existing member there.
const QString kOld = u"A0000001"_s;
const QString kNew = u"A0000002"_s;
using Logic = TCardChangeLogic;
using P = TCardChangeLogic::Period;

// The demo shop 001 on loopback, the administrator logged in; member A0000001 holds 300 at
// rebate 80 with 10 points and 5 credit, A0000002 300 at rebate 90; both came today.
class CardChangeLogicTest : public ::testing::Test
{
protected:
    // Only the shop parameters are saved here; a test that changes gSystemParameter keeps its own
    // copy and puts it back at its end.
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        // A limit of 0 switches the absence check off, so the date of the last visit matters only
        // in tests that set a limit.
        gShopWorkerQueueParameter.ClientNotComeDaysLimit = 0;
        gShopWorkerQueueParameter.IsUseCardManger = 0;
        gShopWorkerQueueParameter.EnableOnlineMemberService = false;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        // The shop list is asked from the server, so this comes after the pool and the data
        // modules are up.
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
        resetMembers();
    }
    // Puts the two members back between cases. It touches only these columns of these two rows:
    // passwords, chip codes, timed items, logs and members created by a replacement stay as they
    // are, and some tests count on that.
    void resetMembers()
    {
        for (const auto& [id, rebate] : {std::pair{kOld, 80}, std::pair{kNew, 90}})
            exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_REBATE = ?, F_INTEGRAL = ?, "
                 u"F_CREDITMONEY = ?, F_ARREARAGEMONEY = ?, F_STATE = '正常', F_SHOPID = '001', "
                 u"F_CARDTYPEID = NULL, F_LASTDATE = ? WHERE F_ID = ?"_s,
                 {money(Currency(300)), money(Currency(rebate)), money(Currency(10)),
                  money(id == kOld ? Currency(5) : Currency()), money(Currency()),
                  QDateTime::currentDateTime(), id});
    }
    void TearDown() override
    {
        // Work started after a commit is waited for before the parameters, modules and pool it
        // might still use are taken away.
        TCheckoutAfterCommit::WaitForDone(5000);
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }
    // Amounts are bound through moneyValue and read back through readMoney, so the tests don't
    // depend on how the driver keeps money.
    QVariant money(Currency c) { return store().driver().moneyValue(c); }
    // A missing member gives -999999, so he can't be taken for one with a balance of 0. A null
    // column does read as 0.
    Currency stored(const QString& id, const QString& column = u"F_CANCOSTMONEY"_s)
    {
        // A column name can't be bound as a parameter, so it is put into the text; the id is
        // bound.
        QSqlQuery q = store().exec(u"SELECT %1 FROM T_CLIENT WHERE F_ID = ?"_s.arg(column), {id});
        if (!q.next())
            return Currency(-999999);
        return store().driver().readMoney(q.value(0)).value_or(Currency());
    }
    // Joins the first column of all rows with a bar. A query that may give several rows needs its
    // own ORDER BY to compare reliably, and no row looks the same as one empty value.
    QString text(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out.join(u'|');
    }
    // The old card looked up and the new card found, as the window's fields are left.
    Logic::Entry lookUp(Logic& aLogic, const QString& aNew)
    {
        // These are EXPECT and not ASSERT because a fatal assertion can only be used in a function
        // returning void. Both lookups run before the record is read, since the default amount and
        // points come from it.
        EXPECT_TRUE(aLogic.LookUpOld(kOld).ok);
        EXPECT_TRUE(aLogic.LookUpNew(aNew).ok);
        Logic::Entry e;
        e.oldCard = kOld;
        e.newCard = aNew;
        e.money = aLogic.ChangeRecord().FieldByName(u"F_MONEY")->AsString();
        e.points = aLogic.ChangeRecord().FieldByName(u"F_Integral")->AsString();
        e.moneyEnabled = true;
        return e;
    }

    // Members are destroyed in reverse order, so the server, declared first, outlasts everything
    // below it.
    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
};

// The three rules are called as static functions on plain values, so this test needs no server,
// members or parameters.
TEST(CardChangeRules, PeriodsNotComeDaysAndTheWeightedRebate)
{
    // A default QTime is invalid and stands for a card without a period. Two such cards match, but
    // a card with a period and one without do not, in either direction.
    const QTime none;
    // The rule asks whether the new period lies within the old one, not whether they are equal:
    // 10:00 to 17:00 fits in 9:00 to 18:00, while a start at 8:00 or an end at 19:00 does not. An
    // old period of 22:00 to 6:00 runs over midnight, so 23:00 to 5:00 fits and 10:00 to 12:00
    // does not.
    struct PeriodCase
    {
        P oldP, newP;
        bool same;
    } periods[] = {
        {{QTime(9, 0), QTime(18, 0)}, {QTime(10, 0), QTime(17, 0)}, true},
        {{QTime(9, 0), QTime(18, 0)}, {QTime(8, 0), QTime(17, 0)}, false},
        {{QTime(9, 0), QTime(18, 0)}, {QTime(10, 0), QTime(19, 0)}, false},
        {{QTime(22, 0), QTime(6, 0)}, {QTime(23, 0), QTime(23, 30)}, true},
        {{QTime(22, 0), QTime(6, 0)}, {QTime(10, 0), QTime(12, 0)}, false},
        {{QTime(22, 0), QTime(6, 0)}, {QTime(23, 0), QTime(5, 0)}, true},
        {{QTime(22, 0), QTime(6, 0)}, {QTime(21, 0), QTime(5, 0)}, false},
        {{none, none}, {none, none}, true},
        {{none, none}, {QTime(9, 0), QTime(18, 0)}, false},
        {{QTime(9, 0), QTime(18, 0)}, {none, none}, false},
    };
    for (const PeriodCase& c : periods)
        EXPECT_EQ(Logic::IsSamePeriod(c.oldP, c.newP), c.same)
            << c.oldP.start.toString().toStdString() << "-" << c.oldP.end.toString().toStdString()
            << " / " << c.newP.start.toString().toStdString() << "-"
            << c.newP.end.toString().toStdString();

    // A fixed moment keeps the distances at exact days, so the edge can be tested: with a limit of
    // 30, 30 days pass and 31 do not.
    const QDateTime now(QDate(2026, 12, 28), QTime(10, 0));
    // A recharge 31 days ago refuses a member who has no visit date, but one 400 days ago doesn't
    // harm a member who came yesterday. With neither date there is nothing to measure and he
    // passes.
    struct DaysCase
    {
        int limit;
        QDateTime last, supplement;
        bool within;
    } days[] = {
        {0, now.addDays(-900), {}, true},
        {30, now.addDays(-30), {}, true},
        {30, now.addDays(-31), {}, false},
        {30, {}, now.addDays(-31), false},
        {30, now.addDays(-1), now.addDays(-400), true},
        {30, {}, {}, true},
    };
    for (const DaysCase& c : days)
        EXPECT_EQ(Logic::IsWithinNotComeDays(c.limit, c.last, c.supplement, now), c.within)
            << c.limit << " " << c.last.toString().toStdString();

    // The weights are the amount moved, at rebate 80, and the balance the new card had before, at
    // 90. A sum of 0.5 gives 100 while 0.51 is weighted, so the fallback ends between the two. The
    // last case is (8000 + 7200) / 180.
    struct RebateCase
    {
        const char16_t *amount, *newBefore, *expected;
    } rebates[] = {
        {u"100", u"300", u"87.5"},   // (100 x 80 + 300 x 90) / 400
        {u"100", u"-99.5", u"100"},  // 0.5 after: nothing left
        {u"100", u"-100.5", u"100"}, // -0.5 after
        {u"0.51", u"0", u"80"},      // 0.51 after: weighted
        {u"100", u"80", u"84.44"},   // 84.444...: two decimals, as stored
    };
    for (const RebateCase& c : rebates)
        EXPECT_EQ(Logic::WeightedRebate(Currency::fromString(c.amount), Currency(80),
                                        Currency::fromString(c.newBefore), Currency(90)),
                  Currency::fromString(c.expected))
            << QString::fromUtf16(c.newBefore).toStdString();
}

// Each refusal is arranged by changing the member's row and then calling LookUpOld, so the tested
// answer comes from the server's data as it stands at that moment.
TEST_F(CardChangeLogicTest, TheOldCardLookUpRefusesOrOffersAsTheCardStands)
{
    // The setup is a piece of a SET clause. Locking is apart from success: a negative card may be
    // replaced but locks the editors, while its transfer is refused and locks nothing. In the
    // second case both dates are null, so a limit of 5 has nothing to measure against.
    struct Case
    {
        const char* what;
        QString mode, setup;
        int limit;
        bool ok;
        QString message;
        bool locked;
    } cases[] = {
        {"stopped", Logic::kReplacement, u"F_STATE = '停用'"_s, 0, false,
         u"您输入的会员卡号不存在或已停用,请检查!"_s, true},
        {"absent exactly the limit",
         Logic::kReplacement,
         u"F_LASTDATE = NULL, F_LASTSUPPLEMENTDATETIME = NULL"_s,
         5,
         true,
         {},
         false},
        {"negative replaced: locked, no message",
         Logic::kReplacement,
         u"F_CANCOSTMONEY = -50"_s,
         0,
         true,
         {},
         true},
        {"negative transferred", Logic::kTransfer, u"F_CANCOSTMONEY = -50"_s, 0, false,
         u"金额小于0的卡！不能进行转卡"_s, false},
    };
    for (const Case& c : cases) {
        // The setups would otherwise add up: the first case stops the card, and the later ones
        // would be refused for that reason.
        resetMembers();
        exec(u"UPDATE T_CLIENT SET %1 WHERE F_ID = ?"_s.arg(c.setup), {kOld});
        gShopWorkerQueueParameter.ClientNotComeDaysLimit = c.limit;
        // A new object for each case, so that no member loaded by an earlier lookup is left in it.
        Logic logic(c.mode);
        const Logic::Outcome o = logic.LookUpOld(kOld);
        EXPECT_EQ(o.ok, c.ok) << c.what;
        EXPECT_EQ(o.message, c.message) << c.what;
        EXPECT_EQ(o.lockEditors, c.locked) << c.what;
    }
    resetMembers();
    // A member last seen 6 days ago against a limit of 5; at 6 he is accepted.
    exec(u"UPDATE T_CLIENT SET F_LASTDATE = ? WHERE F_ID = ?"_s,
         {QDateTime::currentDateTime().addDays(-6), kOld});
    gShopWorkerQueueParameter.ClientNotComeDaysLimit = 5;
    Logic logic(Logic::kReplacement);
    EXPECT_EQ(logic.LookUpOld(kOld).message, u"会员已超过5天没来消费了, 无法进行转换卡操作!"_s);
    // A refused lookup leaves no old card loaded; the same object can look up again and succeed,
    // as the limit of 6 shows.
    EXPECT_FALSE(logic.OldLoaded());
    gShopWorkerQueueParameter.ClientNotComeDaysLimit = 6;
    EXPECT_TRUE(logic.LookUpOld(kOld).ok);
    // Credit first, then arrears; the whole balance and all points by default.
    exec(u"UPDATE T_CLIENT SET F_ARREARAGEMONEY = ? WHERE F_ID = ?"_s, {money(Currency(20)), kOld});
    // The lookup is repeated so that the arrears just written are among the values the two offers
    // are built from.
    EXPECT_TRUE(logic.LookUpOld(kOld).ok);
    EXPECT_EQ(logic.CreditOffer(), u"该会员还有挂账【5】，是否进行还账处理？"_s);
    EXPECT_EQ(logic.ArrearsOffer(), u"该会员还有欠款【20】，是否进行还款处理？"_s);
    // After the lookup the record already proposes the whole balance of 300 and the stopping of
    // the old card; the window shows these as its starting values.
    EXPECT_EQ(logic.ChangeRecord().FieldByName(u"F_MONEY")->AsCurrency(), Currency(300));
    EXPECT_EQ(logic.ChangeRecord().FieldByName(u"F_ISOLDSTOP")->AsInteger(), 1);
    // The same number again, and a number that is a member already.
    EXPECT_EQ(logic.LookUpNew(kOld).message, u"换卡卡号不能相同,请检查!"_s);
    EXPECT_EQ(logic.LookUpNew(kNew).message, u"会员卡号已存在,请检查!"_s);
}

// Besides the message, each refusal names the field the window should put the focus on, and a
// passing entry names none.
TEST_F(CardChangeLogicTest, TheSaveButtonsChecksInTheirOrder)
{
    Logic logic(Logic::kTransfer);
    const Logic::Entry good = lookUp(logic, kNew);
    // Each case spoils one field of an entry that is otherwise good, and the last leaves it alone
    // to prove that the entry itself passes. Amounts lie just over the edge: 300.01 against a
    // balance of 300, and 11 points against 10. An old number other than the one looked up is
    // refused like an unknown card.
    struct Case
    {
        const char* what;
        std::function<void(Logic::Entry&)> edit;
        QString message;
        Logic::Focus focus;
    } cases[] = {
        {"no old card", [](Logic::Entry& e) { e.oldCard.clear(); }, u"原卡号不能为空！"_s,
         Logic::Focus::OldCard},
        {"other old card typed", [](Logic::Entry& e) { e.oldCard = u"ZZ"_s; },
         u"您输入的会员卡号不存在或已停用,请检查!"_s, Logic::Focus::OldCard},
        {"same card", [](Logic::Entry& e) { e.newCard = kOld; }, u"转卡卡号不能相同,请检查!"_s,
         Logic::Focus::NewCard},
        {"amount emptied", [](Logic::Entry& e) { e.money.clear(); }, u"金额错误！请重新输入"_s,
         Logic::Focus::Money},
        {"negative amount", [](Logic::Entry& e) { e.money = u"-1"_s; },
         u"金额不能小于0，请重新输入！"_s, Logic::Focus::Money},
        {"more than the card", [](Logic::Entry& e) { e.money = u"300.01"_s; },
         u"金额不能大于原卡金额，请重新输入！"_s, Logic::Focus::Money},
        {"more points than the card", [](Logic::Entry& e) { e.points = u"11"_s; },
         u"积分不能大于原卡积分，请重新输入！"_s, Logic::Focus::Points},
        {"passes", [](Logic::Entry&) {}, {}, Logic::Focus::None},
    };
    for (const Case& c : cases) {
        // Edited on a copy, so that the next case starts from the good entry again.
        Logic::Entry e = good;
        c.edit(e);
        const Logic::Outcome o = logic.Check(e);
        EXPECT_EQ(o.message, c.message) << c.what;
        EXPECT_EQ(o.focus, c.focus) << c.what;
    }
    // Members of two shops need right 143.
    exec(u"UPDATE T_CLIENT SET F_SHOPID = '002' WHERE F_ID = ?"_s, {kNew});
    // The new card is read again, because its shop has just changed behind the logic's back.
    EXPECT_TRUE(logic.LookUpNew(kNew).ok);
    // Right n is the character at index n - 1 of the rights string, and '0' withholds it. The
    // entry checked next is the one that passed above.
    gPopedomValue[143 - 1] = u'0';
    EXPECT_EQ(logic.Check(good).message, u"对不起!您没有对其它店会员转卡的权限，请检查!"_s);
    // A member without a password passes without a question; a wrong one is refused.
    EXPECT_FALSE(logic.NeedsPassword());
    QString message;
    // The station seals a new password with the stations' key.
    ASSERT_TRUE(TClientRuleClient().UpdatePassword(
        kOld, TKivSystem::PowerEncry(u"8888"_s, u"lanky"_s), message));
    // No lookup lies between this call and the one that gave false, so the answer follows the
    // password now on the server and not what LookUpOld had read.
    EXPECT_TRUE(logic.NeedsPassword());
    EXPECT_FALSE(logic.CheckPassword(u"1234"_s));
    EXPECT_TRUE(logic.CheckPassword(u"8888"_s));
}

// Both saves use one logic object and an unchanged entry, as a station does that got no answer and
// sends again.
TEST_F(CardChangeLogicTest, AReplacementMovesTheWholeCardOnceEvenWhenSentTwice)
{
    Logic logic(Logic::kReplacement);
    Logic::Entry e = lookUp(logic, u"N900"_s);
    // Check only judges the entry; nothing is written until Save.
    ASSERT_TRUE(logic.Check(e).ok) << logic.Check(e).message.toStdString();
    const Logic::SaveResult first = logic.Save(e);
    ASSERT_TRUE(first.saved) << first.message.toStdString();
    // The answer lost: the same set again is stored once.
    const Logic::SaveResult again = logic.Save(e);
    ASSERT_TRUE(again.saved) << again.message.toStdString();
    // Balance, points and credit leave the old number and arrive on the new one in their full
    // amounts. The old card ends stopped as well, since the entry keeps its default for that.
    EXPECT_EQ(stored(kOld), Currency());
    EXPECT_EQ(stored(u"N900"_s), Currency(300));
    EXPECT_EQ(stored(kOld, u"F_INTEGRAL"_s), Currency());
    EXPECT_EQ(stored(u"N900"_s, u"F_INTEGRAL"_s), Currency(10));
    EXPECT_EQ(stored(u"N900"_s, u"F_CREDITMONEY"_s), Currency(5));
    EXPECT_EQ(text(u"SELECT F_STATE FROM T_CLIENT WHERE F_ID = 'A0000001'"_s), u"停用"_s);
    // Both log rows carry the change number as their key. Exactly one row out and one row in shows
    // that the second save added nothing.
    const QString number = QString::number(logic.ChangeNumber());
    EXPECT_EQ(text(u"SELECT F_ACTION || ':' || F_MEMBERID FROM T_MONEYLOG WHERE F_KEYID = '%1' "
                   u"ORDER BY F_ACTION DESC"_s.arg(number)),
              u"换卡转出:A0000001|换卡转入:N900"_s);
    EXPECT_EQ(text(u"SELECT F_CONTENT FROM T_CLIENTSTATECHANGELOG WHERE F_CLIENTID = 'A0000001'"_s),
              u"由于[换卡]停卡"_s);
    EXPECT_EQ(text(u"SELECT F_TYPE FROM T_CARDCHANGELOG"_s), u"换卡"_s);
    // The notice is filled by the save and holds the new number with its balance after the change.
    EXPECT_EQ(logic.Notice().CardId2, u"N900"_s);
    EXPECT_EQ(logic.Notice().CancostMoney2, Currency(300));
}

// With the card stock in use a replacement takes only a card of the stock, by the number the
// stock stores, and the save marks that card used.
TEST_F(CardChangeLogicTest, AReplacementWithTheCardStockTakesAStockCard)
{
    // Set before the lookup, because this switch decides whether LookUpNew asks the stock at all.
    gShopWorkerQueueParameter.IsUseCardManger = 1;
    Logic logic(Logic::kReplacement);
    ASSERT_TRUE(logic.LookUpOld(kOld).ok);
    // The number is free among the members, yet it is refused until the stock has an unused card
    // for it.
    EXPECT_EQ(logic.LookUpNew(u"S900"_s).message, u"该卡未进行发卡或已被其他会员使用,请检查！"_s);
    exec(u"INSERT INTO T_CARDMANGER (F_ID, F_INTERNALCARDID, F_TYPE, F_STATE, F_SHOPID) "
         u"VALUES ('S900', 'SN-900', 'ID卡', '未用', '001')"_s);
    ASSERT_TRUE(logic.LookUpNew(u"S900"_s).ok);
    EXPECT_EQ(logic.NewCardNumber(), u"S900"_s);
    Logic::Entry e = lookUp(logic, u"S900"_s);
    const Logic::SaveResult r = logic.Save(e);
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    // The card was put in as 未用; the save itself moves it on to 使用, so the same card can't be
    // handed out twice.
    EXPECT_EQ(text(u"SELECT F_STATE FROM T_CARDMANGER WHERE F_ID = 'S900'"_s), u"使用"_s);
    EXPECT_EQ(stored(u"S900"_s), Currency(300));
}

// The same transfer runs twice, without and then with the timed items, on members whose money is
// put back in between.
TEST_F(CardChangeLogicTest, ATransferWeighsTheRebateAndSumsTheTimedItems)
{
    // The old card holds 3 of G1 and 2 of G2, the new one 4 of G1. G1 on both sides tests the
    // summing, and G2 on one side tests a plain change of owner.
    exec(u"INSERT INTO T_MEMBERBYTIME (F_ID, F_AUTOID, F_MEMBERID, F_GOODSID, F_AMOUNT, F_PRICE) "
         u"VALUES ('H1', 901, ?, 'G1', ?, ?), ('H2', 902, ?, 'G2', ?, ?), "
         u"('H3', 903, ?, 'G1', ?, ?)"_s,
         {kOld, money(Currency(3)), money(Currency(50)), kOld, money(Currency(2)),
          money(Currency(40)), kNew, money(Currency(4)), money(Currency(50))});
    // The order matters: the run that moves the items leaves the old card with none, so the run
    // that leaves them must come first.
    for (bool moveTimes : {false, true}) {
        SCOPED_TRACE(moveTimes);
        // The rebate has to go back to 90 as well, or the second round would weigh the 87.5 left
        // by the first. The old card's points are not put back, so the second 4 come out of what
        // the first round left.
        exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_INTEGRAL = ?, F_REBATE = ?, "
             u"F_STATE = '正常' WHERE F_ID = ?"_s,
             {money(Currency(300)), money(Currency(10)), money(Currency(90)), kNew});
        exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_STATE = '正常' WHERE F_ID = ?"_s,
             {money(Currency(300)), kOld});
        Logic logic(Logic::kTransfer);
        Logic::Entry e = lookUp(logic, kNew);
        e.money = u"100"_s;
        e.points = u"4"_s;
        // A transfer of part of the money leaves the old card in use.
        e.stopOld = false;
        e.moveTimes = moveTimes;
        const Logic::SaveResult r = logic.Save(e);
        ASSERT_TRUE(r.saved) << r.message.toStdString();
        EXPECT_EQ(stored(kOld), Currency(200));
        EXPECT_EQ(stored(kNew), Currency(400));
        // 100 at rebate 80 and 300 at rebate 90 give (8000 + 27000) / 400 = 87.5.
        EXPECT_EQ(stored(kNew, u"F_REBATE"_s), Currency::fromString(u"87.5"));
        EXPECT_EQ(stored(kNew, u"F_INTEGRAL"_s), Currency(14));
        const QString times = text(u"SELECT F_MEMBERID || ':' || F_GOODSID FROM T_MEMBERBYTIME "
                                   u"ORDER BY F_MEMBERID, F_GOODSID"_s);
        // Moving turns three rows into two: G1 merges into the row the new card already has, and
        // G2 changes its owner.
        EXPECT_EQ(times, moveTimes ? u"A0000002:G1|A0000002:G2"_s
                                   : u"A0000001:G1|A0000001:G2|A0000002:G1"_s);
        if (moveTimes) {
            // The row that survives the merge is the new card's own H3, not the old card's H1.
            EXPECT_EQ(text(u"SELECT F_ID FROM T_MEMBERBYTIME WHERE F_GOODSID = 'G1'"_s), u"H3"_s);
        }
        // The 100 moved is worth 80 in real money at the old card's rebate of 80.
        EXPECT_EQ(logic.ChangeRecord().FieldByName(u"F_FACTMONEY")->AsCurrency(), Currency(80));
    }
    QSqlQuery q = store().exec(u"SELECT F_AMOUNT FROM T_MEMBERBYTIME WHERE F_ID = 'H3'"_s);
    ASSERT_TRUE(q.next());
    // The new card's 4 and the old card's 3.
    EXPECT_EQ(store().driver().readMoney(q.value(0)), Currency(7));
}

// The window walked as the cashier does: the card, the new number, the save's question; the
// change is stored and the window closes. A transfer shows both members with the focus on
// the amount.
TEST_F(CardChangeLogicTest, TheWindowReplacesACardAndShowsATransfer)
{
    RecordingMessageBox boxes;
    // Qt settles layout and focus through queued events, so these are run before and after a short
    // wait; otherwise the focus check below could come too early.
    auto show = [](QWidget& w) {
        w.resize(1366, 768);
        w.show();
        QApplication::processEvents();
        QTest::qWait(20);
        QApplication::processEvents();
    };
    {
        TCardChangeEdiTForm w;
        // The title is more than a caption: it tells the window whether it replaces or transfers,
        // which is why it is set before the window is shown or a number looked up.
        w.setWindowTitle(u"换卡"_s);
        show(w);
        EXPECT_EQ(w.lblMoney->text(), u"换卡金额"_s);
        EXPECT_FALSE(w.chkMemberTime->isVisible());
        EXPECT_EQ(w.focusWidget(), w.dbeClientId);
        w.dbeClientId->setText(kOld);
        // The exit handler is called directly in place of moving the focus away; it does the
        // lookup that fills the amount.
        w.dbeClientIdExit();
        EXPECT_EQ(w.dbeMoney->text(), u"300"_s);
        EXPECT_EQ(w.lblOldName->text().isEmpty(), false);
        w.dbeNewClientId->setText(u"N700"_s);
        w.dbeNewClientIdExit();
        saveScreenshot(w, u"CardChangeEdiTForm-replace"_s);
        // With SMS codes in use, a code not confirmed stops the save before anything is sent.
        gShopWorkerQueueParameter.UseClientVCode = true;
        // The hook is static and would outlast this window, so the earlier one is kept and put
        // back.
        const auto savedAsk = TCardChangeEdiTForm::AskCode();
        QString asked;
        TCardChangeEdiTForm::AskCode() = [&](QWidget*, const QString& aID, const QString&,
                                             const QString& aOperation, const QString&) {
            asked = aID + u'/' + aOperation;
            // False stands for a code that was not confirmed.
            return false;
        };
        EXPECT_FALSE(w.btnSaveClick());
        EXPECT_EQ(asked, kOld + u"/换卡"_s);
        EXPECT_EQ(boxes.lastText(), u"验证码验证未通过"_s);
        // The number is still 0, so the save ended before a change was numbered.
        EXPECT_EQ(w.Logic().ChangeNumber(), 0);
        TCardChangeEdiTForm::AskCode() = savedAsk;
        gShopWorkerQueueParameter.UseClientVCode = false;
        // "保存打印": the receipt goes out once the change is stored, in the replacement's words.
        QDir(dir.path()).mkpath(u"Report"_s);
        // The test's folder serves as the program folder, and the window finds its templates in
        // the Report folder below it.
        ASSERT_TRUE(QFile::copy(QStringLiteral(KIV_RECEIVE_REPORT_DIR) + u"/CardChange.frf"_s,
                                dir.filePath(u"Report/CardChange.frf"_s)));
        QStringList printed;
        const auto savedPrinter = TCardChangeEdiTForm::BillPrinter();
        TCardChangeEdiTForm::BillPrinter() = [&](TReport& aReport, bool aPreview) {
            // A receipt after a save goes straight to the printer; the reprints from the list ask
            // for a preview instead.
            EXPECT_FALSE(aPreview);
            for (const char16_t* memo : {u"TitleName", u"oldId", u"newId", u"money"})
                printed << aReport.FindMemo(memo)->lines.value(0);
        };
        w.cbPrint->setChecked(true);
        // The refused save left its message in the recorder, so it is emptied before the next save
        // is judged.
        boxes.clear();
        boxes.answerNext(IDYES);
        ASSERT_TRUE(w.btnSaveClick()) << boxes.lastText().toStdString();
        TCardChangeEdiTForm::BillPrinter() = savedPrinter;
        EXPECT_EQ(printed, (QStringList{u"换卡票据"_s, u"原卡号:"_s, u"新卡号:"_s, u"原金额:"_s}));
        EXPECT_EQ(boxes.lastText(), u"您真的要换卡吗？"_s);
        EXPECT_EQ(w.lblAwoke->text(), u"换卡成功！"_s);
    }
    // The replacement has emptied and stopped the old card. The transfer below therefore swaps the
    // roles: kNew gives and the stopped kOld is to receive.
    EXPECT_EQ(stored(u"N700"_s), Currency(300));
    EXPECT_EQ(stored(kOld), Currency());
    TCardChangeEdiTForm w;
    w.setWindowTitle(u"转卡"_s);
    show(w);
    EXPECT_EQ(w.lblMoney->text(), u"转卡金额"_s);
    w.dbeClientId->setText(kNew);
    w.dbeClientIdExit();
    w.dbeNewClientId->setText(kOld);
    // A stopped card takes nothing.
    w.dbeNewClientIdExit();
    EXPECT_EQ(boxes.lastText(), u"您输入的会员卡号不存在或已停用,请检查!"_s);
    exec(u"UPDATE T_CLIENT SET F_STATE = '正常' WHERE F_ID = ?"_s, {kOld});
    // The number in the field is unchanged; calling the handler again looks the card up anew and
    // now finds it in use.
    w.dbeNewClientIdExit();
    EXPECT_TRUE(w.grpNew->isVisible());
    w.dbeMoney->setFocus();
    w.dbeMoney->selectAll();
    QApplication::processEvents();
    EXPECT_EQ(w.focusWidget(), w.dbeMoney);
    saveScreenshot(w, u"CardChangeEdiTForm-transfer"_s);
}

// A replacement card whose chip code the cashier does not give: the save asks for it again,
// then whether to go on without it; no keeps the card, yes replaces it without a code.
TEST_F(CardChangeLogicTest, AReplacementWithoutItsChipCodeAsksWhetherToGoOn)
{
    const TSystemParameter savedSystem = gSystemParameter;
    // Turns on the chip codes, so the window asks for one when a replacement's new number is
    // entered.
    gSystemParameter.IsUseInternalCard = true;
    RecordingMessageBox boxes;
    RecordingInputBox inputs;
    TCardChangeEdiTForm w;
    w.setWindowTitle(Logic::kReplacement);
    w.dbeClientId->setText(kOld);
    w.dbeClientIdExit();
    // The prompts are answered in the order they appear: this cancel meets the one on leaving the
    // field, the next cancel the one the save makes.
    inputs.cancelNext();
    w.dbeNewClientId->setText(u"N701"_s);
    w.dbeNewClientIdExit();
    inputs.cancelNext();
    boxes.answerNext(IDNO);
    EXPECT_FALSE(w.btnSaveClick());
    EXPECT_EQ(boxes.lastText(), u"新卡内码为空， 是否继续换卡？"_s);
    // One prompt came from the field and one from the save. A replacement that got no code has
    // asked twice before it offers to go on without it.
    EXPECT_EQ(inputs.asked().size(), 2);
    EXPECT_EQ(stored(kOld), Currency(300));
    inputs.cancelNext();
    boxes.clear();
    // Two answers are needed: the first goes on without a code, the second confirms the
    // replacement itself.
    boxes.answerNext(IDYES);
    boxes.answerNext(IDYES);
    ASSERT_TRUE(w.btnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(boxes.shown().value(0).text, u"新卡内码为空， 是否继续换卡？"_s);
    EXPECT_EQ(stored(u"N701"_s), Currency(300));
    // No row would give the same empty text, so the balance checked just above is what proves that
    // the member exists.
    EXPECT_EQ(text(u"SELECT COALESCE(F_INTERNALCARDID, '') FROM T_CLIENT WHERE F_ID = 'N701'"_s),
              QString());
    gSystemParameter = savedSystem;
}

// The range is computed from the two business times and a given moment, so no clock or window is
// needed.
TEST(CardChangeListRules, TheDefaultRangeFollowsTheBusinessDay)
{
    const QTime ten(10, 0), two(2, 0);
    // With hours from 10:00 to 02:00, a moment at 01:00 on December 10 belongs to the 9th, so the
    // range runs from November 9 10:00 to December 10 02:00. At 03:00 that day is over and the
    // range ends on the 11th. Hours within one date need no shift, even before opening at 08:00.
    struct Case
    {
        QTime start, end;
        QDateTime now, from, to;
    } cases[] = {
        // Past midnight, opened at 01:00 on the 10th: the business day began on the 9th.
        {ten, two, QDateTime(QDate(2026, 12, 10), QTime(1, 0)), QDateTime(QDate(2026, 11, 9), ten),
         QDateTime(QDate(2026, 12, 10), two)},
        {ten, two, QDateTime(QDate(2026, 12, 10), QTime(3, 0)), QDateTime(QDate(2026, 11, 10), ten),
         QDateTime(QDate(2026, 12, 11), two)},
        {QTime(9, 0), QTime(23, 0), QDateTime(QDate(2026, 12, 10), QTime(8, 0)),
         QDateTime(QDate(2026, 11, 10), QTime(9, 0)), QDateTime(QDate(2026, 12, 10), QTime(23, 0))},
    };
    for (const Case& c : cases) {
        const auto [from, to] = TCardChangeForm::DefaultRange(c.start, c.end, c.now);
        EXPECT_EQ(from, c.from) << c.now.toString().toStdString();
        EXPECT_EQ(to, c.to) << c.now.toString().toStdString();
    }
}

// The list of today's changes: a transfer of 100 from a card of 250 onto one of 80 shows
// 150 and 80 in the computed columns; cards that keep their money allow no transfer.
TEST_F(CardChangeLogicTest, TheListShowsWhatEachChangeImplies)
{
    // Two unlike balances, so that a column showing the wrong card or the wrong moment can't match
    // by chance.
    exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = ?"_s, {money(Currency(250)), kOld});
    exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = ?"_s, {money(Currency(80)), kNew});
    Logic logic(Logic::kTransfer);
    Logic::Entry e = lookUp(logic, kNew);
    e.money = u"100"_s;
    e.stopOld = false;
    const Logic::SaveResult r = logic.Save(e);
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    const TSystemParameter saved = gSystemParameter;
    // Business hours over the whole day put the change just stored inside the list's default range
    // at any time the test runs.
    gSystemParameter.BusinessStartTime = u"00:00:00"_s;
    gSystemParameter.BusinessEndTime = u"23:59:59"_s;
    // Set only after the transfer is stored, because from here on the windows allow none.
    gSystemParameter.IsMoneySaveCard = 1;
    {
        TCardChangeForm w;
        EXPECT_FALSE(w.btnTransfer->isEnabled());
        EXPECT_TRUE(w.btnReplace->isEnabled());
        ASSERT_EQ(w.List().RecordCount(), 1);
        // 250 less 100 leaves 150 on the old card. The next column is the new card's balance
        // before the change, 80, and the third its balance now, 80 and 100 making 180.
        EXPECT_EQ(w.List().FieldByName(u"F_NOLDCANCOSTMONEY")->AsCurrency(), Currency(150));
        EXPECT_EQ(w.List().FieldByName(u"F_PNEWCANCOSTMONEY")->AsCurrency(), Currency(80));
        EXPECT_EQ(w.List().FieldByName(u"F_CLIENTCANCOSTMONEY")->AsCurrency(), Currency(180));

        // "打印(&P)" previews the listed changes with the two times, through the shop's
        // template when it has one, else the window's own layout.
        const auto savedBill = TCardChangeEdiTForm::BillPrinter();
        QStringList sheets;
        // The prepared pages are kept as text, so both layouts can be searched for the same parts
        // without a printer.
        TCardChangeEdiTForm::BillPrinter() = [&sheets](TReport& aReport, bool aPreview) {
            EXPECT_TRUE(aPreview);
            sheets << aReport.Prepared().dump();
        };
        QDir(dir.path()).mkpath(u"Report"_s);
        ASSERT_TRUE(QFile::copy(QStringLiteral(KIV_RECEIVE_REPORT_DIR) + u"/CardChange.fr3"_s,
                                dir.filePath(u"Report/CardChange.fr3"_s)));
        w.bbtnPrintClick();
        // With the template gone, the second print has to fall back on the window's own layout.
        // Both sheets must then hold the same figures.
        QFile::remove(dir.filePath(u"Report/CardChange.fr3"_s));
        w.bbtnPrintClick();
        TCardChangeEdiTForm::BillPrinter() = savedBill;
        ASSERT_EQ(sheets.size(), 2);
        for (const QString& sheet : sheets)
            for (const QString& part :
                 {u"转换卡详细报表"_s, w.dbDateEhStart->text(), w.dbDateEhEnd->text(), kOld, kNew,
                  u"150.00"_s, u"合计  数量：1"_s, u"金额：100"_s, u"手续费金额：0"_s})
                EXPECT_TRUE(sheet.contains(part)) << part.toStdString() << sheet.toStdString();
        w.resize(1366, 768);
        w.show();
        QApplication::processEvents();
        QTest::qWait(20);
        saveScreenshot(w, u"CardChangeForm"_s);
    }
    gSystemParameter = saved;
}

// The list reprints the change under the cursor alone, in the words of its kind, as a
// receipt or (with visual cards in use) a visual card; the column panel hides a column and
// the layout comes back in the next window; without a snapshot viewer "青鸾瞭望" stays away.
TEST_F(CardChangeLogicTest, TheListReprintsTheChangeUnderTheCursorAndKeepsItsColumns)
{
    // Stores one change of each kind for the list. The members are put back in between because the
    // first change took money from the old card; the stored change itself stays in the log.
    for (const QString& mode : {Logic::kReplacement, Logic::kTransfer}) {
        resetMembers();
        Logic logic(mode);
        Logic::Entry e = lookUp(logic, mode == Logic::kTransfer ? kNew : u"N800"_s);
        e.money = u"100"_s;
        e.stopOld = false;
        const Logic::SaveResult r = logic.Save(e);
        ASSERT_TRUE(r.saved) << r.message.toStdString();
    }
    QDir(dir.path()).mkpath(u"Report"_s);
    for (const QString& file : {u"CardChange.frf"_s, u"ViewCardChange.frf"_s})
        ASSERT_TRUE(QFile::copy(QStringLiteral(KIV_RECEIVE_REPORT_DIR) + u'/' + file,
                                dir.filePath(u"Report/"_s + file)));
    const TSystemParameter saved = gSystemParameter;
    gSystemParameter.BusinessStartTime = u"00:00:00"_s;
    gSystemParameter.BusinessEndTime = u"23:59:59"_s;
    // Set before the window is built, as its menu shows the visual card entry only with such cards
    // in use.
    gShopWorkerQueueParameter.IsUseViewCard = true;
    struct Printed
    {
        QString kind;
        QStringList texts;
        int rows = 0;
        QString card;
    };
    QList<Printed> printed;
    // Makes a hook that notes which printer it stands for, so receipts and visual cards land in
    // one list in the order they were printed.
    const auto catcher = [&printed](const QString& aKind) {
        return [&printed, aKind](TReport& aReport, bool aPreview) {
            EXPECT_TRUE(aPreview);
            Printed p{aKind, {}, 0, {}};
            for (const char16_t* memo : {u"TitleName", u"oldId", u"newId", u"money"})
                p.texts << aReport.FindMemo(memo)->lines.value(0);
            // The dataset bound to the report is walked to the end. One row here, while the list
            // holds two, shows that only the change under the cursor is handed over.
            TClientDataSet* rows = aReport.BoundDataSet(u"cdsCardChangeLog"_s);
            for (rows->First(); !rows->Eof(); rows->Next()) {
                ++p.rows;
                p.card = rows->FieldByName(u"F_NEWCLIENTID"_s)->AsString();
            }
            printed << p;
        };
    };
    const auto savedBill = TCardChangeEdiTForm::BillPrinter();
    const auto savedCard = TCardChangeEdiTForm::CardPrinter();
    TCardChangeEdiTForm::BillPrinter() = catcher(u"receipt"_s);
    TCardChangeEdiTForm::CardPrinter() = catcher(u"card"_s);
    {
        RecordingMessageBox boxes;
        TCardChangeForm w;
        ASSERT_EQ(w.List().RecordCount(), 2);
        EXPECT_TRUE(w.pmmiReprintViewCard->isVisible());
        EXPECT_FALSE(w.pmmiCapture->isVisible());
        // Locate moves the list's cursor, and the reprint takes the row it stands on.
        ASSERT_TRUE(w.List().Locate(u"F_TYPE"_s, OleVariant(Logic::kTransfer)));
        w.pmmiReprintBillClick();
        ASSERT_TRUE(w.List().Locate(u"F_TYPE"_s, OleVariant(Logic::kReplacement)));
        w.pmmiReprintViewCardClick();
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
        ASSERT_EQ(printed.size(), 2);
        EXPECT_EQ(printed[0].kind, u"receipt"_s);
        EXPECT_EQ(printed[0].texts,
                  (QStringList{u"转卡票据"_s, u"转出卡号:"_s, u"转入卡号:"_s, u"转号金额:"_s}));
        EXPECT_EQ(printed[0].rows, 1);
        EXPECT_EQ(printed[0].card, kNew);
        EXPECT_EQ(printed[1].kind, u"card"_s);
        EXPECT_EQ(printed[1].texts.value(0), u"换卡票据"_s);
        EXPECT_EQ(printed[1].rows, 1);
        EXPECT_EQ(printed[1].card, u"N800"_s);
        // A template that is not there is said in the visual card's words.
        QFile::remove(dir.filePath(u"Report/ViewCardChange.frf"_s));
        w.pmmiReprintViewCardClick();
        EXPECT_EQ(boxes.lastText(), u"打印换卡出错，请检查可视卡打印机是否正确！"_s);

        // "设置": "备注" unticked goes away, here and in the next window.
        w.bbtnOptionClick();
        // This window is never shown, so isVisible would be false in any case; isVisibleTo asks
        // whether the panel would be seen if the window were.
        EXPECT_TRUE(w.pnlColumns->isVisibleTo(&w));
        // The boxes follow the grid's columns, so one index serves for both; the remark is the
        // last.
        const int remark = int(w.pnlColumns->Boxes.size()) - 1;
        EXPECT_EQ(w.pnlColumns->Boxes[remark]->text(), u"备注"_s);
        EXPECT_TRUE(w.pnlColumns->Boxes[remark]->isChecked());
        w.pnlColumns->Boxes[remark]->setChecked(false);
        // Unticking alone changes only the box. Apply carries it over to the grid.
        w.pnlColumns->Apply();
        EXPECT_TRUE(w.cxGrid->view()->isColumnHidden(remark));
    }
    {
        // The first window is destroyed by now, so the hidden column can only come from the stored
        // layout. The first column is checked too, to show that nothing else was hidden.
        TCardChangeForm again;
        EXPECT_TRUE(again.cxGrid->view()->isColumnHidden(int(again.pnlColumns->Boxes.size()) - 1));
        EXPECT_FALSE(again.cxGrid->view()->isColumnHidden(0));
    }
    TCardChangeEdiTForm::BillPrinter() = savedBill;
    TCardChangeEdiTForm::CardPrinter() = savedCard;
    gSystemParameter = saved;
}

// The old card's credit offer opens the member's credit window only on Yes; a replacement's
// new card asks its chip code again while another member holds it and stores the free one;
// the QR code and the scanned pay code each name the old card.
TEST_F(CardChangeLogicTest, TheEditorSettlesOffersAsksTheChipCodeAndTakesAScannedMember)
{
    const TSystemParameter savedSystem = gSystemParameter;
    gSystemParameter.IsUseInternalCard = true;
    // Gives the other member the chip code that the first prompt will answer with, so that the
    // window has to find a duplicate.
    exec(u"UPDATE T_CLIENT SET F_INTERNALCARDID = 'CHIPX' WHERE F_ID = ?"_s, {kNew});
    QStringList settled;
    QString qrShown;
    // The gateway is built by a lambda called on the spot and stays in force until the test ends.
    // Its functions write to the two strings above by reference, so those are declared first.
    TScopedMemberGateway gateway([&] {
        TMemberGateway w;
        w.RepayCredit = [&](QWidget*, const QString& aID) {
            settled << u"credit "_s + aID;
            exec(u"UPDATE T_CLIENT SET F_CREDITMONEY = ? WHERE F_ID = ?"_s,
                 {money(Currency()), aID});
        };
        w.RepayArrears = [&](QWidget*, const QString& aID) { settled << u"arrears "_s + aID; };
        w.ScanPayCode = [](QWidget*, QString& oID) {
            oID = kOld;
            return true;
        };
        w.WaitForMemberScan = [&](QWidget*, const QString& aQr, const QString& aKey, int aKind,
                                  QString& oID, QString&) {
            qrShown = aQr + u'|' + aKey + u'|' + QString::number(aKind);
            oID = kOld;
            return true;
        };
        return w;
    }());
    TCardChangeEdiTForm w;
    w.setWindowTitle(Logic::kReplacement);
    {
        RecordingMessageBox boxes;
        boxes.answerNext(IDNO);
        w.dbeClientId->setText(kOld);
        w.dbeClientIdExit();
        EXPECT_EQ(boxes.shown().value(0).text, u"该会员还有挂账【5】，是否进行还账处理？"_s);
        EXPECT_TRUE(settled.isEmpty());
        boxes.answerNext(IDYES);
        // The same number is looked up again, so the offer declined before is made once more.
        w.dbeClientIdExit();
        EXPECT_EQ(settled, QStringList{u"credit "_s + kOld});
        EXPECT_TRUE(w.Logic().CreditOffer().isEmpty()) << "the member is read again";
    }
    {
        RecordingMessageBox boxes;
        RecordingInputBox inputs;
        // The first code belongs to the other member, so the window asks again and names him in
        // the prompt; the second code is free and is accepted.
        inputs.answerNext(u"CHIPX"_s);
        inputs.answerNext(u"CHIP9"_s);
        w.dbeNewClientId->setText(u"N900"_s);
        w.dbeNewClientIdExit();
        ASSERT_EQ(inputs.asked().size(), 2);
        EXPECT_EQ(inputs.asked()[0].caption, u"请刷卡"_s);
        EXPECT_EQ(inputs.asked()[1].prompts,
                  QStringList{u"卡内码和卡号【"_s + kNew + u"】重复，请重新刷卡"_s});
        boxes.answerNext(IDYES);
        ASSERT_TRUE(w.btnSaveClick()) << boxes.lastText().toStdString();
    }
    QSqlQuery chip = store().exec(u"SELECT F_INTERNALCARDID FROM T_CLIENT WHERE F_ID = 'N900'"_s);
    ASSERT_TRUE(chip.next());
    EXPECT_EQ(chip.value(0).toString(), u"CHIP9"_s);

    // The template holds each placeholder the window fills in: base address, shop, random key,
    // source, state and CRM number.
    gShopWorkerQueueParameter.WeChatSupplemenetScanQRCodeURI =
        u"[BASEURI]/q?shop=[ShopID]&n=[noncestr]&from=[source]&s=[state]&crm=[CrmID]"_s;
    gShopWorkerQueueParameter.WeChatBaseURI = u"https://wx"_s;
    gShopWorkerQueueParameter.WeChatCRMID = u"CRM9"_s;
    // The replacement above emptied and stopped the old card, so without this both scans would be
    // refused.
    resetMembers();
    for (const bool qr : {true, false}) {
        SCOPED_TRACE(qr ? "QR code" : "pay code");
        RecordingMessageBox boxes;
        TCardChangeEdiTForm scan;
        scan.setWindowTitle(Logic::kTransfer);
        qr ? scan.ShowClientQRCode() : scan.ScanClientCode();
        EXPECT_EQ(scan.dbeClientId->text(), kOld);
        EXPECT_TRUE(scan.Logic().OldLoaded());
    }
    const QStringList parts = qrShown.split(u'|');
    ASSERT_EQ(parts.size(), 3);
    // The key in the address is the same one handed to the wait for the scan, which ties the
    // answer to the code on display. It is taken from the recorded value because it differs each
    // time.
    EXPECT_EQ(parts[0],
              u"https://wx/q?shop=001&n="_s + parts[1] + u"&from=CardChangeEdit&s=8&crm=CRM9"_s);
    EXPECT_EQ(parts[1].size(), 32);
    EXPECT_EQ(parts[2], u"0"_s);
    gSystemParameter = savedSystem;
}

// With members' fingerprints in use: a recognised finger saves without a password; a member
// without fingers types his; a check given up types it only with right 291 or a grant.
TEST_F(CardChangeLogicTest, AFingerVerifiesTheMemberAndGivingItUpNeedsRight291)
{
    QString message;
    // Stored once for all cases: resetMembers leaves the password alone, so each round has one to
    // ask for.
    ASSERT_TRUE(TClientRuleClient().UpdatePassword(
        kOld, TKivSystem::PowerEncry(u"8888"_s, u"lanky"_s), message));
    gShopWorkerQueueParameter.IsUseClientFingerPrints = true;
    using F = TCardChangeEdiTForm::FingerResult;
    struct Case
    {
        const char* name;
        F finger;
        bool right291;
        bool grant;
        bool passwordAsked;
        bool saved;
    };
    // Right 291 and a grant matter only where the check was given up. A refusing reader ends the
    // save even for a cashier with the right, and a member without stored fingers types his
    // password with no right needed.
    const Case cases[] = {
        {"finger recognised", F::Verified, false, false, false, true},
        {"no fingers stored", F::NoFingers, false, false, true, true},
        {"given up without 291, no grant", F::GaveUp, false, false, false, false},
        {"given up without 291, a grant", F::GaveUp, false, true, true, true},
        {"given up with 291", F::GaveUp, true, false, true, true},
        {"reader refused", F::Refused, true, false, false, false},
    };
    const auto savedFinger = TCardChangeEdiTForm::CheckFinger();
    const auto savedAsk = TCardChangeEdiTForm::AskPassword();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetMembers();
        gPopedomValue[291 - 1] = c.right291 ? u'6' : u'0';
        QStringList asked;
        // Takes the place of the request for another person's authorization: it notes the right
        // asked for and answers as the case says.
        TCashBehavior::TAuthorizationScope scope(
            [&](int aRight, const QString&, const QString&, bool) {
                asked << QString::number(aRight);
                return c.grant;
            });
        TCardChangeEdiTForm::CheckFinger() = [&](QWidget*, const QString& aID) {
            EXPECT_EQ(aID, kOld);
            return c.finger;
        };
        bool passwordAsked = false;
        TCardChangeEdiTForm::AskPassword() = [&](QString& oTyped) {
            passwordAsked = true;
            // The password typed is the right one, so a save that fails can't be blamed on the
            // typing.
            oTyped = u"8888"_s;
            return true;
        };
        RecordingMessageBox boxes;
        TCardChangeEdiTForm w;
        w.setWindowTitle(Logic::kReplacement);
        w.dbeClientId->setText(kOld);
        w.dbeClientIdExit();
        // Each case needs its own number, since one that was saved is a member afterwards and
        // would be refused.
        const QString card = u"F90"_s + QString::number(++n);
        w.dbeNewClientId->setText(card);
        w.dbeNewClientIdExit();
        boxes.answerNext(IDYES);
        EXPECT_EQ(w.btnSaveClick(), c.saved) << boxes.lastText().toStdString();
        EXPECT_EQ(passwordAsked, c.passwordAsked);
        // A number that was not stored reads as -999999, so the comparison is false exactly when
        // the save should have failed.
        EXPECT_EQ(stored(card) == Currency(300), c.saved);
        // Authorization is asked for only when the check was given up and the cashier lacks the
        // right himself.
        EXPECT_EQ(asked,
                  c.finger == F::GaveUp && !c.right291 ? QStringList{u"291"_s} : QStringList());
        if (c.finger == F::GaveUp && !c.saved) {
            ASSERT_GE(boxes.shown().size(), 2);
            // Two messages follow each other: first the missing right, then the password error
            // that ends the save.
            EXPECT_EQ(boxes.shown()[boxes.shown().size() - 2].text,
                      u"您没有在启用会员指纹验证时手工输入密码的权限."_s);
            EXPECT_EQ(boxes.lastText(), u"密码错误"_s);
        }
    }
    TCardChangeEdiTForm::CheckFinger() = savedFinger;
    TCardChangeEdiTForm::AskPassword() = savedAsk;
}

// Cards that keep the money are written after the stored change: a replacement writes the
// old member's lines under the new number with the amount and no password; a transfer
// writes back the card read with the new balance. A card that takes no write keeps the
// window open with the card window, and saving again writes it without a second change.
TEST_F(CardChangeLogicTest, CardsThatKeepTheMoneyAreWrittenAfterTheChange)
{
    const TSystemParameter savedSystem = gSystemParameter;
    const QString key = u"K3Y-1"_s;
    // The parameter holds the card key sealed with the settings key of the program folder. The
    // reader must receive it opened, which is compared further down.
    gSystemParameter.CardPassword =
        TKivSystem::PowerEncry(key, TKivAppInfo(dir.path() + u'/').SettingsCipherKey());
    // The pointer is shared, so the test can read and change the card while the program holds the
    // same reader.
    auto card = std::make_shared<FakeICCardReader>();
    SetICCardReader(card);
    int cardWindows = 0;
    const auto savedWindow = TCardChangeEdiTForm::CardWindow();
    TCardChangeEdiTForm::CardWindow() = [&cardWindows](QWidget*) { ++cardWindows; };
    {
        gSystemParameter.IsMoneySaveCard = 1;
        RecordingMessageBox boxes;
        TCardChangeEdiTForm w;
        w.setWindowTitle(Logic::kReplacement);
        w.dbeClientId->setText(kOld);
        w.dbeClientIdExit();
        w.dbeNewClientId->setText(u"W700"_s);
        w.dbeNewClientIdExit();
        boxes.answerNext(IDYES);
        ASSERT_TRUE(w.btnSaveClick()) << boxes.lastText().toStdString();
        EXPECT_EQ(card->key, key);
        // The card's text is 19 parts split by carriage returns: part 0 is the member's number,
        // part 2 the password and part 6 the balance.
        const QStringList lines = card->data.split(u'\r');
        ASSERT_EQ(lines.size(), 19) << card->data.toStdString();
        EXPECT_EQ(lines[0], u"W700"_s);
        EXPECT_TRUE(lines[2].isEmpty()) << "no password on the card";
        EXPECT_EQ(lines[6], u"300"_s);
        EXPECT_EQ(cardWindows, 0);
    }
    {
        gSystemParameter.IsMoneySaveCard = 3;
        resetMembers();
        // The card on the reader is the receiving member's, holding his 300.
        QStringList lines = card->data.split(u'\r');
        // The card written by the first block is used again. Changing its number is enough, as its
        // balance part already reads 300.
        lines[0] = kNew;
        card->data = lines.join(u'\r');
        card->refusesWrites = true;
        RecordingMessageBox boxes;
        TCardChangeEdiTForm w;
        w.setWindowTitle(Logic::kTransfer);
        w.dbeClientId->setText(kOld);
        w.dbeClientIdExit();
        w.dbeNewClientId->setText(kNew);
        w.dbeNewClientIdExit();
        w.dbeMoney->setText(u"100"_s);
        w.cbSaveDataInCard->setChecked(true);
        boxes.answerNext(IDYES);
        // The save returns false although the change is stored, because the card still has to be
        // written; the window stays open for that.
        EXPECT_FALSE(w.btnSaveClick());
        EXPECT_EQ(boxes.lastText(), u"写储值卡错误,请检查!"_s);
        EXPECT_EQ(cardWindows, 1);
        EXPECT_EQ(stored(kNew), Currency(400)) << "the change itself is stored";
        card->refusesWrites = false;
        // No answer is queued this time, since only the card write is left. A second change would
        // bring the balance to 500 and not 400.
        ASSERT_TRUE(w.btnSaveClick()) << boxes.lastText().toStdString();
        EXPECT_EQ(stored(kNew), Currency(400)) << "and stored once";
        const QStringList written = card->data.split(u'\r');
        ASSERT_EQ(written.size(), 19);
        EXPECT_EQ(written[0], kNew);
        EXPECT_EQ(written[6], u"400"_s);
    }
    TCardChangeEdiTForm::CardWindow() = savedWindow;
    // The reader is global, so it is taken out again before the test ends.
    SetICCardReader(nullptr);
    gSystemParameter = savedSystem;
}

// With the members on the online platform, both cards are read there and a change goes
// there in one request: a transfer of 100 with the timed items from a card of 300 onto one
// of 100, then the second card replaced by a new number. The platform keeps the rows sent;
// the shop's server stores none of them, and the list reads the platform's changes.
TEST_F(CardChangeLogicTest, OnlineAChangeGoesToThePlatformInOneRequest)
{
    FakeTorvixPlatform platform;
    gShopWorkerQueueParameter.EnableOnlineMemberService = true;
    gShopWorkerQueueParameter.OnlineMemberServiceURI = platform.base();
    SetTorvixLogin(platform.login());
    QStringList refusals;
    // Errors are collected, so a failed call can be printed with its cause. The reporter holds a
    // reference to this local list and is therefore reset at the end.
    TTorvixPlatformClient::SetErrorReporter([&](const QString& aText) { refusals << aText; });
    const QString today = QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    for (const auto& [id, balance, rebate] :
         {std::tuple{u"P1"_s, 300, 80}, std::tuple{u"P2"_s, 100, 90}})
        platform.addMember(QJsonObject{{u"id"_s, id},
                                       {u"name"_s, QString(u"会员"_s + id)},
                                       {u"state"_s, u"正常"_s},
                                       {u"shopId"_s, u"001"_s},
                                       {u"canCostMoney"_s, balance},
                                       {u"rebate"_s, rebate},
                                       {u"integral"_s, 10},
                                       {u"lastDate"_s, today}});
    // P2's card password, sealed as the platform keeps it.
    const QString sealed =
        TKivSystem::PowerEncry(u"8888"_s, TKivAppInfo(stationFolder() + u'/').SettingsCipherKey());
    // The member is read back, given the password and added again under the same id.
    QJsonObject p2 = platform.member(u"P2"_s);
    p2.insert(u"password"_s, sealed);
    platform.addMember(p2);
    platform.addTimes(u"P1"_s, QJsonArray{QJsonObject{{u"id"_s, u"T1"_s},
                                                      {u"memberId"_s, u"P1"_s},
                                                      {u"goodsId"_s, u"G1"_s},
                                                      {u"price"_s, 20},
                                                      {u"amount"_s, 5}}});
    const auto balance = [&platform](const QString& aId) {
        return Currency::fromDouble(platform.member(aId).value(u"canCostMoney"_s).toDouble());
    };

    Logic transfer(Logic::kTransfer);
    ASSERT_TRUE(transfer.LookUpOld(u"P1"_s).ok);
    ASSERT_TRUE(transfer.LookUpNew(u"P2"_s).ok);
    EXPECT_FALSE(transfer.NeedsPassword()); // P1 has none
    // Filled by hand because the fixture's lookUp works with A0000001. The timed items are not
    // mentioned, yet they move below, so moving them is the default.
    Logic::Entry e;
    e.oldCard = u"P1"_s;
    e.newCard = u"P2"_s;
    e.money = u"100"_s;
    e.points = u"4"_s;
    e.moneyEnabled = true;
    e.stopOld = false;
    ASSERT_TRUE(transfer.Check(e).ok) << transfer.Check(e).message.toStdString();
    const Logic::SaveResult t = transfer.Save(e);
    ASSERT_TRUE(t.saved) << t.message.toStdString() << refusals.join(u'|').toStdString();
    ASSERT_EQ(platform.cardChanges().size(), 1);
    const QJsonObject sent = platform.cardChanges().first();
    // Only a replacement names the old member in this field, as the second request shows.
    EXPECT_FALSE(sent.contains(u"clientId"_s));
    // P1 keeps 300 - 100 and P2 has 100 + 100. The points become 10 + 4, and the rebate (8000 +
    // 9000) / 200 = 85.
    EXPECT_EQ(balance(u"P1"_s), Currency(200));
    EXPECT_EQ(balance(u"P2"_s), Currency(200));
    EXPECT_EQ(platform.member(u"P2"_s).value(u"integral"_s).toDouble(), 14);
    EXPECT_EQ(platform.member(u"P2"_s).value(u"rebate"_s).toDouble(), 85);
    const QJsonArray moved = platform.times(u"P2"_s);
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved.at(0).toObject().value(u"amount"_s).toDouble(), 5);
    // The old card's timed item is sent empty, so that the platform holds it once.
    ASSERT_EQ(platform.times(u"P1"_s).size(), 1);
    EXPECT_EQ(platform.times(u"P1"_s).at(0).toObject().value(u"amount"_s).toDouble(), 0);
    // The log rows are compared in the order they were sent, first the card that gives and then
    // the one that receives.
    QStringList actions;
    for (const QJsonValue& row : sent.value(u"moneyLog"_s).toArray())
        actions << row.toObject().value(u"action"_s).toString();
    EXPECT_EQ(actions, (QStringList{u"转卡转出"_s, u"转卡转入"_s}));
    EXPECT_EQ(sent.value(u"cardChangeLog"_s).toObject().value(u"money"_s).toDouble(), 100);

    // Works on what the transfer left behind: P2 now holds 200, which is the amount the new number
    // must receive.
    Logic replacement(Logic::kReplacement);
    ASSERT_TRUE(replacement.LookUpOld(u"P2"_s).ok);
    // The platform's member has a password: only the right one verifies him.
    EXPECT_TRUE(replacement.NeedsPassword());
    EXPECT_FALSE(replacement.CheckPassword(u"1234"_s));
    EXPECT_TRUE(replacement.CheckPassword(u"8888"_s));
    // A number the platform already holds is refused; a free one is taken.
    EXPECT_EQ(replacement.LookUpNew(u"P1"_s).message, u"会员卡号已存在,请检查!"_s);
    ASSERT_TRUE(replacement.LookUpNew(u"N9"_s).ok);
    Logic::Entry r;
    r.oldCard = u"P2"_s;
    r.newCard = u"N9"_s;
    r.money = replacement.ChangeRecord().FieldByName(u"F_MONEY")->AsString();
    r.points = u"0"_s;
    r.moneyEnabled = true;
    ASSERT_TRUE(replacement.Check(r).ok) << replacement.Check(r).message.toStdString();
    ASSERT_TRUE(replacement.Save(r).saved) << refusals.join(u'|').toStdString();
    ASSERT_EQ(platform.cardChanges().size(), 2);
    const QJsonObject replaced = platform.cardChanges().last();
    EXPECT_EQ(replaced.value(u"clientId"_s).toString(), u"P2"_s);
    EXPECT_EQ(replaced.value(u"newClientId"_s).toString(), u"N9"_s);
    EXPECT_EQ(balance(u"N9"_s), Currency(200));
    EXPECT_EQ(balance(u"P2"_s), Currency());
    EXPECT_EQ(platform.member(u"P2"_s).value(u"state"_s).toString(), u"停用"_s);
    // The sealed password goes to the new number unchanged, so the member keeps the one he knows.
    EXPECT_EQ(platform.member(u"N9"_s).value(u"password"_s).toString(), sealed);
    EXPECT_EQ(replaced.value(u"clientStateChangeLog"_s).toObject().value(u"content"_s).toString(),
              u"由于[换卡]停卡"_s);
    EXPECT_TRUE(refusals.isEmpty()) << refusals.join(u'|').toStdString();
    // The shop's own table stays empty, so the change went to the platform alone.
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_CARDCHANGELOG"_s), u"0"_s);

    // The list: the platform's two changes with the balances they imply.
    TClientDataSet list;
    // A day on either side keeps the changes in range even if the test runs over midnight. The
    // shop is passed as a quoted text.
    list.SetData(Logic::ChangesBetween(
        QDateTime::currentDateTime().addDays(-1).toString(u"yyyy-MM-dd HH:mm:ss"_s),
        QDateTime::currentDateTime().addDays(1).toString(u"yyyy-MM-dd HH:mm:ss"_s), u"'001'"_s));
    ASSERT_EQ(list.RecordCount(), 2);
    ASSERT_TRUE(list.Locate(u"F_TYPE"_s, OleVariant(Logic::kTransfer)));
    // P1 had 300 and gave 100. The second column is what P2 held before the transfer, not the 200
    // it holds after it.
    EXPECT_EQ(list.FieldByName(u"F_NOLDCANCOSTMONEY")->AsCurrency(), Currency(200));
    EXPECT_EQ(list.FieldByName(u"F_PNEWCANCOSTMONEY")->AsCurrency(), Currency(100));
    ASSERT_TRUE(list.Locate(u"F_TYPE"_s, OleVariant(Logic::kReplacement)));
    EXPECT_EQ(list.FieldByName(u"F_ISSTOPFLAG")->AsString(), u"√"_s);

    // Platform login and reporter are global, so both are emptied for the tests that follow.
    TTorvixPlatformClient::SetErrorReporter({});
    SetTorvixLogin({});
}

// Room-board shops keep a member's money on his own consumption card: the replacement moves
// none of it and leaves the old card usable, says what the card holds apart from him, disables
// the old number's consumption card and gives the new number its own at 0 with a hidden hand
// tag, in the one call.
TEST_F(CardChangeLogicTest, ARoomBoardReplacementGivesTheNewNumberItsOwnCard)
{
    gShopWorkerQueueParameter.IsUseVODMode = true;
    // The consumption card holds 250 while the member's balance is 300; that gap of 50 is what the
    // logic reports as withheld.
    exec(u"INSERT INTO T_EXPENSECARD (F_ID, F_CARDID, F_NAME, F_TYPE, F_CANCOSTMONEY, "
         u"F_CURRENTUSEDMONEY, F_SUPPLEMENTTOTALMONEY, F_STATE, F_SHOPID, F_IsAvaliable, "
         u"F_Version) VALUES ('E-OLD', ?, '甲', '会员', ?, ?, ?, '可用', '001', 1, 0)"_s,
         {kOld, money(Currency(250)), money(Currency()), money(Currency())});
    Logic logic(Logic::kReplacement);
    ASSERT_TRUE(logic.LookUpOld(kOld).ok);
    // In this mode the record proposes to move nothing and to leave the old card in use, unlike a
    // plain replacement with its 300 and the stop.
    EXPECT_EQ(logic.ChangeRecord().FieldByName(u"F_MONEY")->AsCurrency(), Currency());
    EXPECT_EQ(logic.ChangeRecord().FieldByName(u"F_ISOLDSTOP")->AsInteger(), 0);
    EXPECT_EQ(logic.RoomBoardInfo(), kOld + u"预扣款[50]元\n剩余[250]元"_s);
    ASSERT_TRUE(logic.LookUpNew(u"N801"_s).ok);
    Logic::Entry e;
    e.oldCard = kOld;
    e.newCard = u"N801"_s;
    e.money = u"0"_s;
    e.points = u"0"_s;
    e.moneyEnabled = true;
    e.stopOld = false;
    // 50 of the card's money is held by open bills: no replacement until they are settled.
    const Logic::Outcome held = logic.Check(e);
    EXPECT_FALSE(held.ok);
    EXPECT_EQ(held.message, u"会员卡有预扣款,不允许换卡!"_s);
    // Bringing the card to 300 closes the gap to the member's balance, so nothing is withheld any
    // more.
    exec(u"UPDATE T_EXPENSECARD SET F_CANCOSTMONEY = ? WHERE F_ID = 'E-OLD'"_s,
         {money(Currency(300))});
    // Both cards are looked up again so that the check sees the changed consumption card and not
    // the one read before.
    ASSERT_TRUE(logic.LookUpOld(kOld).ok);
    ASSERT_TRUE(logic.LookUpNew(u"N801"_s).ok);
    ASSERT_TRUE(logic.Check(e).ok);
    const Logic::SaveResult r = logic.Save(e);
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    EXPECT_EQ(text(u"SELECT F_STATE FROM T_EXPENSECARD WHERE F_ID = 'E-OLD'"_s), u"禁用"_s);
    EXPECT_EQ(text(u"SELECT F_STATE || ':' || F_TYPE || ':' || F_SHOPID FROM T_EXPENSECARD "
                   u"WHERE F_CARDID = 'N801'"_s),
              u"可用:会员:001"_s);
    QSqlQuery q =
        store().exec(u"SELECT F_CANCOSTMONEY FROM T_EXPENSECARD WHERE F_CARDID = 'N801'"_s);
    ASSERT_TRUE(q.next());
    // A null balance would read as -1, so the new card must really be stored with 0.
    EXPECT_EQ(store().driver().readMoney(q.value(0)).value_or(Currency(-1)), Currency());
    EXPECT_EQ(text(u"SELECT F_STATE || ':' || F_TYPE || ':' || F_ISHIDE FROM T_HANDBRAND "
                   u"WHERE F_SHOWID = 'N801'"_s),
              u"空闲:随意:1"_s);
    // The member's own balance is left where it was and the new number starts at 0, so no money
    // was moved or doubled.
    EXPECT_EQ(stored(kOld), Currency(300));
    EXPECT_EQ(stored(u"N801"_s), Currency());
}

} // namespace card_change_edit_test
