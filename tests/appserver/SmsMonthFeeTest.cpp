/*
 * Plays a station that charges a member the SMS month fee or takes a fee back, and checks what the
 * server keeps. A charge is two datasets, the new fee row and the edited member row, whose deltas
 * go to the server in a single Save; a deletion sends the fee's number with the member delta that
 * refunds it. Each test then compares three things that must move together: the member's balance,
 * the fee rows and the money log. Because a delta carries the values the station read, the moment
 * a member is read matters as much as the moment he is saved.
 */
#include "DialectStore.h"

#include "../server/TestServer.h"
#include "core/AppServer.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/SMSRuleClient.h"

#include "Currency.h"
#include "DateTime.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// SetUp puts this member in shop 001 with the fee switched on and a balance of 100, the starting
// figure of the sums below.
const QString kSmsMember = u"A0000001"_s;

// The real server on the demo chain with one member of shop 001 on the SMS month fee; the
// station's two datasets are built as the fee job builds them.
class SmsMonthFeeTest : public DialectServerTest
{
protected:
    void SetUp() override
    {
        DialectServerTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so this one has to stop
        // by itself before it touches the server.
        if (IsSkipped())
            return;
        server->installPool(2, 5000);
        // Money is bound through the driver's moneyValue and read back through storeRead, so the
        // same test works whatever form a dialect stores amounts in.
        store().exec(u"UPDATE T_CLIENT SET F_ISSMSMONTHFEE = 1, F_SHOPID = '001', "
                     "F_CANCOSTMONEY = ? WHERE F_ID = ?"_s,
                     {store().driver().moneyValue(Currency(100)), kSmsMember});
    }
    // Runs after a skipped SetUp too, when no pool was installed by this test.
    void TearDown() override { TestServer::removePool(); }

    Store& store() { return server->server().store(); }
    // First column of the first row, or an invalid QVariant when the query finds none.
    QVariant value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }
    // Reads the table directly and not through a proxy, so the figure is what was stored, not what
    // a station was told. EXPECT is used because ASSERT cannot return from a function with a
    // result.
    Currency balance()
    {
        QSqlQuery q =
            store().exec(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {kSmsMember});
        EXPECT_TRUE(q.next());
        return storeRead(store().driver(), q.value(0), CatalogueFieldType::Decimal).toCurrency();
    }
    int count(const QString& table) { return value(u"SELECT COUNT(*) FROM "_s + table).toInt(); }

    // The fee row of one charge and the member's changes: balance lowered by aCharge.
    struct Charge
    {
        // Two Charge objects filled before either is saved act as two stations holding the same
        // reading of the member.
        TClientDataSet fees;
        TClientDataSet members;
    };
    // Fills both datasets locally; nothing is stored until save(). The fee and the amount taken
    // off the balance are separate arguments so that a test can make them disagree: a fee of 2
    // with a charge of 5 turns 100 into 95.
    void charge(Charge& c, int aAutoId, Currency aFee, Currency aCharge,
                const QDate& aDay = QDate(2026, 3, 2))
    {
        // One moment serves as both the fee's date and the member's last fee date.
        const QDateTime at(aDay, QTime(10, 0));
        c.fees.AddFieldDef(u"F_AUTOID"_s, ftInteger);
        c.fees.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
        c.fees.AddFieldDef(u"F_FEE"_s, ftCurrency);
        for (const char16_t* f : {u"F_CLIENTID", u"F_SHOPID", u"F_USERID", u"F_REMARK"})
            c.fees.AddFieldDef(QString::fromUtf16(f), ftString, 50);
        c.fees.CreateDataSet();
        // Values go in by position, so their order must follow the field definitions above.
        c.fees.AppendRecord({OleVariant(aAutoId), OleVariant(TDateTime::fromDateTime(at)),
                             OleVariant(aFee), OleVariant(kSmsMember), OleVariant(u"001"_s),
                             OleVariant(u"admin"_s), OleVariant(u"自动扣除"_s)});
        // Reads the member as he is stored now; these become the old values in the delta, which is
        // why tests choose carefully when to call charge().
        c.members.SetData(TClientRuleClient().GetMonthFeeDataByShopID(u"001"_s));
        ASSERT_TRUE(c.members.Locate(u"F_ID"_s, OleVariant(kSmsMember)));
        // Edit and Post enclose the changes so that they end up in the Delta() that save() sends.
        c.members.Edit();
        c.members.FieldByName(u"F_CANCOSTMONEY")
            ->SetAsCurrency(c.members.FieldByName(u"F_CANCOSTMONEY")->AsCurrency() - aCharge);
        c.members.FieldByName(u"F_LASTMonthFeeDateTime")
            ->SetAsDateTime(TDateTime::fromDateTime(at));
        c.members.Post();
    }
    // Returns the server's error count, 0 for a stored charge; -1 means the call never set it.
    int save(Charge& c, QString& oMessage)
    {
        int errors = -1;
        TSMSRuleClient().Save(c.fees.Delta(), c.members.Delta(), errors, oMessage);
        return errors;
    }
};

} // namespace

TEST_P(SmsMonthFeeTest, AChargeLowersTheBalanceAndWritesTheFeeAndOneMoneyLogRow)
{
    Charge c;
    charge(c, 7, Currency(2), Currency(2));
    QString message;
    ASSERT_EQ(save(c, message), 0) << message.toStdString();
    EXPECT_EQ(balance(), Currency(98));
    EXPECT_EQ(count(u"T_SMSMONTHFEE"_s), 1);
    // The station sent no log row, so what is found here was written by the server: 100 before, 98
    // after, with the fee's number 7 kept as text in F_KEYID.
    QSqlQuery q = store().exec(u"SELECT F_OLDMONEY, F_CURMONEY, F_ACTION, F_KEYID, F_MEMBERID, "
                               "F_SHOPID, F_USERID, F_ID FROM T_MONEYLOG"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(storeRead(store().driver(), q.value(0), CatalogueFieldType::Decimal).toCurrency(),
              Currency(100));
    EXPECT_EQ(storeRead(store().driver(), q.value(1), CatalogueFieldType::Decimal).toCurrency(),
              Currency(98));
    EXPECT_EQ(q.value(2).toString(), u"短信月费"_s);
    EXPECT_EQ(q.value(3).toString(), u"7"_s);
    EXPECT_EQ(q.value(4).toString(), kSmsMember);
    EXPECT_EQ(q.value(5).toString(), u"001"_s);
    EXPECT_EQ(q.value(6).toString(), u"admin"_s);
    EXPECT_FALSE(q.value(7).toString().isEmpty());
    // Fails if the charge was logged more than once.
    EXPECT_FALSE(q.next());

    TClientDataSet again;
    again.SetData(TClientRuleClient().GetMonthFeeDataByShopID(u"001"_s));
    ASSERT_TRUE(again.Locate(u"F_ID"_s, OleVariant(kSmsMember)));
    EXPECT_EQ(again.FieldByName(u"F_LASTMonthFeeDateTime")->AsDateTime().toDateTime(),
              QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
}

TEST_P(SmsMonthFeeTest, ASecondStationChargingTheSameMemberIsRefusedAndKeepsNothing)
{
    Charge first;
    Charge second;
    charge(first, 7, Currency(2), Currency(2));
    // Both copies hold 100 and ask for 98. Were the second accepted, the balance would still read
    // 98 while two fees of 2 stood against it.
    charge(second, 8, Currency(2), Currency(2)); // read before the first station saved
    QString message;
    ASSERT_EQ(save(first, message), 0) << message.toStdString();
    EXPECT_EQ(save(second, message), 1);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(balance(), Currency(98));
    EXPECT_EQ(count(u"T_SMSMONTHFEE"_s), 1);
    EXPECT_EQ(count(u"T_MONEYLOG"_s), 1);
}

TEST_P(SmsMonthFeeTest, AChargeThatDoesNotMatchItsFeeOrTouchesOtherColumnsKeepsNothing)
{
    {
        // Each block builds a fresh Charge under a new fee number. All must be refused, so every
        // one starts from the untouched balance of 100.
        Charge c;
        charge(c, 7, Currency(2), Currency(5));
        QString message;
        EXPECT_EQ(save(c, message), 1);
    }
    {
        Charge c;
        charge(c, 8, Currency(2), Currency(2));
        c.members.Edit();
        // Fee and charge agree here, which leaves the extra column as the reason for the refusal.
        c.members.FieldByName(u"F_MOVETEL")->SetAsString(u"13999999999"_s);
        c.members.Post();
        QString message;
        EXPECT_EQ(save(c, message), 1);
    }
    {
        // A fee with no balance change.
        Charge c;
        charge(c, 9, Currency(2), Currency(0));
        QString message;
        EXPECT_EQ(save(c, message), 1);
    }
    EXPECT_EQ(balance(), Currency(100));
    EXPECT_EQ(count(u"T_SMSMONTHFEE"_s), 0);
    EXPECT_EQ(count(u"T_MONEYLOG"_s), 0);
}

// The server's own due check: a station that read the member after the last fee (so its old
// values hold) still cannot charge him again within the month; from the due day it can.
TEST_P(SmsMonthFeeTest, ASecondFeeWithinTheMonthIsRefusedInsideTheSave)
{
    struct Case
    {
        QDate first;
        QDate second;
        bool charged;
    };
    // Most rows pair the last refused day with the first accepted one: after 2 March, 1 April is
    // too early and 2 April is due. A fee of 31 January 2028 falls due on 29 February, the last
    // day of the shorter month. One of 29 February is already due on 28 March, not 29 March, so a
    // plain same-day rule would not satisfy this table.
    const Case cases[] = {
        {QDate(2026, 3, 2), QDate(2026, 3, 20), false},
        {QDate(2026, 3, 2), QDate(2026, 4, 1), false},
        {QDate(2026, 3, 2), QDate(2026, 4, 2), true},
        {QDate(2028, 1, 31), QDate(2028, 2, 28), false},
        {QDate(2028, 1, 31), QDate(2028, 2, 29), true},
        {QDate(2028, 2, 29), QDate(2028, 3, 27), false},
        {QDate(2028, 2, 29), QDate(2028, 3, 28), true},
        // Dated before the last fee: refused as well.
        {QDate(2026, 3, 2), QDate(2026, 1, 2), false},
    };
    int id = 100;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.second.toString(Qt::ISODate).toStdString());
        // Clears what the previous case left, since its last fee date would otherwise decide
        // whether this case's first fee is due.
        store().exec(u"DELETE FROM T_SMSMONTHFEE"_s);
        store().exec(u"DELETE FROM T_MONEYLOG"_s);
        store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_LASTMonthFeeDateTime = NULL "
                     "WHERE F_ID = ?"_s,
                     {store().driver().moneyValue(Currency(100)), kSmsMember});
        QString message;
        Charge first;
        charge(first, ++id, Currency(2), Currency(2), k.first);
        ASSERT_EQ(save(first, message), 0) << message.toStdString();
        // Filled only after the first save, so it starts from the current 98 and the stale-copy
        // refusal of the earlier test does not come into play.
        Charge second;
        charge(second, ++id, Currency(2), Currency(2), k.second);
        EXPECT_EQ(save(second, message), k.charged ? 0 : 1) << message.toStdString();
        // Two accepted fees leave 100 - 2 - 2 = 96; a refused second one leaves 98.
        EXPECT_EQ(balance(), Currency(k.charged ? 96 : 98));
        EXPECT_EQ(count(u"T_SMSMONTHFEE"_s), k.charged ? 2 : 1);
        EXPECT_EQ(count(u"T_MONEYLOG"_s), k.charged ? 2 : 1);
        if (!k.charged) {
            EXPECT_TRUE(message.contains(u"本月月费已扣除"_s)) << message.toStdString();
        }
    }
}

// Deleting the member's only fee gives the fee back with one balance-log row and the last
// fee date 1900-01-01; deleting it again gives nothing back and answers as done.
TEST_P(SmsMonthFeeTest, DeletingTheOnlyFeeGivesItBackOnceWithOneLogRow)
{
    Charge c;
    charge(c, 7, Currency(2), Currency(2));
    QString message;
    ASSERT_EQ(save(c, message), 0) << message.toStdString();
    ASSERT_EQ(balance(), Currency(98));

    TClientDataSet other;
    // Fee 7 is the member's only one and yet no row comes back, so the fee whose number is passed
    // is left out of the search.
    other.SetData(TSMSRuleClient().GetMaxMonthFeeDataByClientID(kSmsMember, 7));
    EXPECT_EQ(other.RecordCount(), 0);
    TClientDataSet members;
    members.SetData(TClientRuleClient().GetMonthFeeDataByShopID(u"001"_s));
    ASSERT_TRUE(members.Locate(u"F_ID"_s, OleVariant(kSmsMember)));
    members.Edit();
    members.FieldByName(u"F_CANCOSTMONEY")
        ->SetAsCurrency(members.FieldByName(u"F_CANCOSTMONEY")->AsCurrency() + Currency(2));
    members.FieldByName(u"F_LASTMonthFeeDateTime")
        ->SetAsDateTime(TDateTime::fromDateTime(QDateTime(QDate(1900, 1, 1), QTime(0, 0))));
    members.Post();
    // Kept in a variable because the very same delta, 98 to 100, is sent a second time below.
    const OleVariant refund = members.Delta();
    EXPECT_TRUE(TSMSRuleClient().DeleteByAutoID(7, refund, message)) << message.toStdString();
    EXPECT_EQ(balance(), Currency(100));
    EXPECT_EQ(count(u"T_SMSMONTHFEE"_s), 0);
    // The charge and its refund share key and action, hence two rows.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_KEYID = '7' AND F_ACTION = ?"_s,
                    {u"短信月费"_s})
                  .toInt(),
              2);
    QSqlQuery q = store().exec(u"SELECT F_OLDMONEY, F_CURMONEY FROM T_MONEYLOG ORDER BY F_ID"_s);
    // Steps over the charge's row to the refund's, relying on log ids that sort in the order of
    // writing.
    ASSERT_TRUE(q.next() && q.next());
    EXPECT_EQ(storeRead(store().driver(), q.value(0), CatalogueFieldType::Decimal).toCurrency(),
              Currency(98));
    EXPECT_EQ(storeRead(store().driver(), q.value(1), CatalogueFieldType::Decimal).toCurrency(),
              Currency(100));
    TClientDataSet again;
    again.SetData(TClientRuleClient().GetMonthFeeDataByShopID(u"001"_s));
    ASSERT_TRUE(again.Locate(u"F_ID"_s, OleVariant(kSmsMember)));
    EXPECT_EQ(again.FieldByName(u"F_LASTMonthFeeDateTime")->AsDateTime().toDateTime().date(),
              QDate(1900, 1, 1))
        << value(u"SELECT F_LASTMonthFeeDateTime FROM T_CLIENT WHERE F_ID = ?"_s, {kSmsMember})
               .toString()
               .toStdString();

    // The same deletion again (a lost answer, a second click) changes nothing.
    EXPECT_TRUE(TSMSRuleClient().DeleteByAutoID(7, refund, message)) << message.toStdString();
    // A refund applied twice would show 102 here and a third log row.
    EXPECT_EQ(balance(), Currency(100));
    EXPECT_EQ(count(u"T_MONEYLOG"_s), 2);
}

// A deletion that gives back another amount, or nothing while the member exists, keeps the fee.
TEST_P(SmsMonthFeeTest, ADeletionThatDoesNotGiveTheFeeBackKeepsEverything)
{
    Charge c;
    charge(c, 7, Currency(2), Currency(2));
    QString message;
    ASSERT_EQ(save(c, message), 0) << message.toStdString();
    TClientDataSet members;
    members.SetData(TClientRuleClient().GetMonthFeeDataByShopID(u"001"_s));
    ASSERT_TRUE(members.Locate(u"F_ID"_s, OleVariant(kSmsMember)));
    members.Edit();
    // Raises 98 to 103 for a fee of 2.
    members.FieldByName(u"F_CANCOSTMONEY")
        ->SetAsCurrency(members.FieldByName(u"F_CANCOSTMONEY")->AsCurrency() + Currency(5));
    members.Post();
    EXPECT_FALSE(TSMSRuleClient().DeleteByAutoID(7, members.Delta(), message));
    EXPECT_FALSE(message.isEmpty());
    // An empty variant carries no member change, so the fee would vanish without a refund.
    EXPECT_FALSE(TSMSRuleClient().DeleteByAutoID(7, OleVariant(), message));
    // Fee 99 never existed and the answer is no, whereas repeating a real deletion answers yes in
    // the test above: a missing fee row alone does not count as done.
    EXPECT_FALSE(TSMSRuleClient().DeleteByAutoID(99, OleVariant(), message));
    EXPECT_EQ(balance(), Currency(98));
    EXPECT_EQ(count(u"T_SMSMONTHFEE"_s), 1);
    EXPECT_EQ(count(u"T_MONEYLOG"_s), 1);
}

KIV_INSTANTIATE_FOR_DIALECTS(SmsMonthFeeTest);
