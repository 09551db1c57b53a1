/*
 * Checks which coupon saves the server accepts and which it refuses, with the tests run against
 * the store of a pooled server. Rows are built in a client dataset, given server keys, and sent as
 * one delta through the ticket rule client. The outcome is then read straight from the store by
 * SQL or as a dump of the whole store. New rows must get their server keys between being appended
 * and being saved, and a refused save must leave the store exactly as it was.
 */
#include "DialectStore.h"

#include "DefineUnt.h"
#include "NewRowIds.h"
#include "proxies/TicketRuleClient.h"

#include "Currency.h"
#include "dataset/ClientDataSet.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace coupon_issue_rules_test {

// The back office's coupon save: batches under the server's keys in one call, and the
// coupons the save may not make (used ones changed, new ones used, numbers twice).
class CouponIssueRulesTest : public DialectPooledServerTest
{
protected:
    Store& store() { return server->server().store(); }
    // Returns -1 when the query yields no row, so a failed read cannot pass for an empty table.
    // The condition is pasted into the SQL as it stands and must be a complete expression.
    int count(const QString& aWhere = u"1 = 1"_s)
    {
        QSqlQuery q = store().exec(u"SELECT COUNT(*) FROM T_TICKET WHERE "_s + aWhere);
        return q.next() ? q.value(0).toInt() : -1;
    }
    // New coupons of type 01 worth 20 for shop 001, one per number, keyed as the batch keys
    // them before it asks: by their positions.
    static void appendCoupons(TClientDataSet& d, const QStringList& aNumbers, int aState = 0)
    {
        d.SetData(TTicketRuleClient().GetByAutoId(QString()));
        int position = 0;
        for (const QString& n : aNumbers) {
            d.Append();
            // Keys start at "1" because the position is raised before use; 200 numbers get "1" to
            // "200".
            d.FieldByName(u"F_ID")->SetAsString(QString::number(++position));
            d.FieldByName(u"F_SNID")->SetAsString(n);
            d.FieldByName(u"F_TYPE")->SetAsString(u"01"_s);
            d.FieldByName(u"F_MONEY")->SetAsCurrency(Currency(20));
            d.FieldByName(u"F_OLDMONEY")->SetAsCurrency(Currency(20));
            d.FieldByName(u"F_STATE")->SetAsInteger(aState);
            d.FieldByName(u"F_SENDUSER")->SetAsString(u"admin"_s);
            d.FieldByName(u"F_SENDSHOPID")->SetAsString(u"001"_s);
            d.Post();
        }
    }
    static int save(TClientDataSet& d, QString& oMessage)
    {
        // Starting at -1 keeps a call that never sets the count from looking like a save with 0
        // errors.
        int errors = -1;
        TTicketRuleClient().Save(d.Delta(), errors, oMessage);
        return errors;
    }
    static QStringList numbers(const QString& aPrefix, int aFrom, int aCount, int aDigits)
    {
        QStringList out;
        // With prefix A, from 1, count 200 and 4 digits this gives A0001 to A0200. The padding
        // makes text order equal number order.
        for (int i = aFrom; i < aFrom + aCount; ++i)
            out << aPrefix + QString::number(i).rightJustified(aDigits, u'0');
        return out;
    }
};

TEST_P(CouponIssueRulesTest, ABatchIsOneCallUnderServerKeysAndARetryStoresItOnce)
{
    TClientDataSet batch;
    appendCoupons(batch, numbers(u"A"_s, 1, 200, 4));
    // Counted first because the table may already hold rows; later checks compare against this
    // figure, not against zero.
    QString message;
    // Saved under the positions the preview gave them, the coupons would meet the next batch.
    const int demo = count();
    EXPECT_EQ(save(batch, message), 1);
    EXPECT_TRUE(message.contains(u"没有正式编号"_s)) << message.toStdString();
    EXPECT_EQ(count(), demo);

    // Replaces the position keys in the same dataset, whose refused rows are still pending in its
    // delta.
    FillNewAutoIDsByShop(batch, T_TICKET, 2, u"001"_s);
    ASSERT_EQ(save(batch, message), 0) << message.toStdString();
    EXPECT_EQ(count(u"F_SNID LIKE 'A%'"_s), 200);
    // The server's keys follow the numbers' order.
    QSqlQuery q =
        store().exec(u"SELECT F_SNID FROM T_TICKET WHERE F_SNID LIKE 'A%' ORDER BY F_ID"_s);
    QStringList stored;
    while (q.next())
        stored << q.value(0).toString();
    EXPECT_EQ(stored, numbers(u"A"_s, 1, 200, 4));
    EXPECT_EQ(stored.first(), u"A0001"_s);

    // The answer was lost and the station sends the same batch again.
    EXPECT_EQ(save(batch, message), 0) << message.toStdString();
    EXPECT_EQ(count(), demo + 200);

    // A second batch that overlaps one number is refused whole.
    TClientDataSet second;
    // A0195 to A0204: the first six are stored already, the last four are new. The save still
    // reports one error, and its message names A0195.
    appendCoupons(second, numbers(u"A"_s, 195, 10, 4));
    FillNewAutoIDsByShop(second, T_TICKET, 2, u"001"_s);
    // Dumped after the keys are filled, so anything that step writes is not mistaken for a trace
    // of the refused save.
    const QStringList before = wholeStoreDump(store());
    EXPECT_EQ(save(second, message), 1);
    EXPECT_TRUE(message.contains(u"【消费券:A0195】已经存在!"_s)) << message.toStdString();
    EXPECT_EQ(wholeStoreDump(store()), before);
}

TEST_P(CouponIssueRulesTest, AUsedCouponANewUsedOneAndASecondNumberAreRefused)
{
    TClientDataSet made;
    appendCoupons(made, {u"U-1"_s, u"F-1"_s});
    FillNewAutoIDsByShop(made, T_TICKET, 2, u"001"_s);
    QString message;
    ASSERT_EQ(save(made, message), 0) << message.toStdString();
    // Marks U-1 as used directly in the table, without going through the save under test. F-1
    // stays free for the contrasting cases.
    store().exec(u"UPDATE T_TICKET SET F_STATE = 1, F_CHECKOUTID = 'K1' WHERE F_SNID = 'U-1'"_s);

    struct Case
    {
        const char* what;
        std::function<void(TClientDataSet&)> change;
        bool saved;
    };
    // The returned function holds the number and the change by value, since it runs after this
    // call has ended. It loads the coupon only when its case runs, and so sees what earlier cases
    // saved.
    const auto edit = [](const QString& aNumber, std::function<void(TClientDataSet&)> f) {
        return [aNumber, f](TClientDataSet& d) {
            // A number that is no key finds the coupon of that printed number.
            d.SetData(TTicketRuleClient().GetByAutoId(aNumber));
            d.Edit();
            f(d);
            d.Post();
        };
    };
    const auto later = TDateTime::fromDateTime(QDateTime(QDate(2031, 1, 1), QTime(0, 0)));
    // The cases share one store and run in this order. The two accepted ones change only a remark
    // and an amount, so the numbers and states the others rely on stay put.
    const Case cases[] = {
        {"used: money",
         edit(u"U-1"_s,
              [](TClientDataSet& d) {
                  d.FieldByName(u"F_MONEY")->SetAsCurrency(Currency(99));
                  d.FieldByName(u"F_OLDMONEY")->SetAsCurrency(Currency(99));
              }),
         false},
        {"used: validity",
         edit(u"U-1"_s,
              [later](TClientDataSet& d) { d.FieldByName(u"F_ENDDATE")->SetAsDateTime(later); }),
         false},
        {"used: back to unused",
         edit(u"U-1"_s, [](TClientDataSet& d) { d.FieldByName(u"F_STATE")->SetAsInteger(0); }),
         false},
        {"used: its remark",
         edit(u"U-1"_s,
              [](TClientDataSet& d) { d.FieldByName(u"F_REMARK")->SetAsString(u"补登"_s); }),
         true},
        {"new and used",
         [](TClientDataSet& d) {
             appendCoupons(d, {u"N-1"_s}, 1);
             // With proper keys filled in, the refusal cannot come from the missing-key check that
             // the first test meets.
             FillNewAutoIDsByShop(d, T_TICKET, 2, u"001"_s);
         },
         false},
        {"a number twice",
         [](TClientDataSet& d) {
             // F-1 is stored already, and here it comes under a fresh key. That sets it apart from
             // a resent batch, which keeps its keys and is accepted.
             appendCoupons(d, {u"F-1"_s});
             FillNewAutoIDsByShop(d, T_TICKET, 2, u"001"_s);
         },
         false},
        {"a free coupon renumbered onto another",
         edit(u"F-1"_s, [](TClientDataSet& d) { d.FieldByName(u"F_SNID")->SetAsString(u"U-1"_s); }),
         false},
        {"a free coupon's money",
         edit(u"F-1"_s,
              [](TClientDataSet& d) {
                  // The same two fields are refused on the used coupon U-1.
                  d.FieldByName(u"F_MONEY")->SetAsCurrency(Currency(30));
                  d.FieldByName(u"F_OLDMONEY")->SetAsCurrency(Currency(30));
              }),
         true},
    };
    for (const Case& c : cases) {
        TClientDataSet d;
        c.change(d);
        const QStringList before = wholeStoreDump(store());
        // Anything but 0 counts as refused, including the -1 that save starts from.
        EXPECT_EQ(save(d, message) == 0, c.saved) << c.what << ' ' << message.toStdString();
        if (!c.saved) {
            EXPECT_EQ(wholeStoreDump(store()), before) << c.what;
        }
    }
    // One row shows that neither the duplicate insert nor the renumbering to U-1 got through.
    EXPECT_EQ(count(u"F_SNID = 'F-1'"_s), 1);
    EXPECT_EQ(count(u"F_SNID = 'U-1' AND F_STATE = 1"_s), 1);
}

KIV_INSTANTIATE_FOR_DIALECTS(CouponIssueRulesTest);

} // namespace coupon_issue_rules_test
