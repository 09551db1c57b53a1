#include "CheckoutSetFixture.h"
#include "DialectStore.h"

#include "MonthStock.h"
#include "proxies/CheckOutRuleClient.h"
#include "rpc/RpcClient.h"
#include "store/UserPassword.h"

#include "Currency.h"
#include "DateTime.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace checkout_take_back_guards_test {

// What the server refuses or does itself when the business-flow report takes a checkout back
// (TCheckOutRule.DeleteByID), whatever the station checked before, and the type change.
class CheckoutTakeBackGuardsTest : public checkout_set::CheckoutSetFixture
{
protected:
    void stored(const QString& id = u"K1"_s)
    {
        Checkout c;
        build(c, id);
        QString message;
        ASSERT_EQ(save(c.set.Data(), message), 0) << message.toStdString();
    }
    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }
    void systemParameter(const QString& id, const QString& value)
    {
        exec(u"DELETE FROM T_SYSTEMPARAMETERS WHERE F_ID = ?"_s, {id});
        exec(u"INSERT INTO T_SYSTEMPARAMETERS (F_ID, F_VALUE) VALUES (?, ?)"_s, {id, value});
    }
    void shopParameter(const QString& id, const QString& value)
    {
        exec(u"DELETE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = '001' AND F_ID = ?"_s, {id});
        exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, F_ID, F_VALUE) VALUES ('001', ?, "
             u"?)"_s,
             {id, value});
    }
    // A user holding every right but those named.
    void user(const QString& name, std::initializer_list<int> withheld)
    {
        QString rights(320, u'6');
        for (int r : withheld)
            rights[r - 1] = u'0';
        exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE) "
             u"VALUES (?, ?, ?, 0)"_s,
             {name, hashUserPassword(u"pw-1"_s), rights});
    }
    QVariant at(const QDateTime& moment)
    {
        return storeValue(store().driver(), OleVariant(TDateTime::fromDateTime(moment)),
                          CatalogueFieldType::DateTime);
    }
    Currency amount(const QString& sql)
    {
        return storeRead(store().driver(), value(sql), CatalogueFieldType::Decimal).toCurrency();
    }
    int takeBack(bool aIsChange, QString& message, RpcClient* client = nullptr,
                 const QString& id = u"K1"_s)
    {
        int errors = -1;
        TCheckOutRuleClient(client).DeleteByID(aIsChange, id, u"admin"_s, u"001"_s, errors,
                                               message);
        return errors;
    }
};

TEST_P(CheckoutTakeBackGuardsTest, TheServerRefusesWhatTheWindowWarnsOf)
{
    struct Case
    {
        const char* what;
        bool change;
        std::function<void()> before;
        QString refusal;
    };
    const Case cases[] = {
        {"a pre-checkout of an open bill", false,
         [this] {
             exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_PRIORCHECKOUTID) VALUES "
                  u"('R9', '001', ?, 'K1')"_s,
                  {at(Clock::currentDateTime())});
         },
         u"请先把预结账单转为结账单"_s},
        {"a mobile payment not refunded", true,
         [this] {
             exec(u"INSERT INTO T_MICROPAY (F_ID, F_CHECKOUTID, F_SHOPID) VALUES ('M1', 'K1', "
                  u"'001')"_s);
         },
         u"如需改删单需要先退款"_s},
        {"stored value on IC cards", false,
         [this] {
             exec(u"UPDATE T_CHECKOUT SET F_TYPE = '储值卡' WHERE F_ID = 'K1'"_s);
             systemParameter(u"IsMoneySaveCard"_s, u"1"_s);
         },
         u"余额存在IC卡上时不能删除"_s},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        exec(u"DELETE FROM T_RECEIVE WHERE F_ID = 'R9'"_s);
        exec(u"DELETE FROM T_MICROPAY"_s);
        systemParameter(u"IsMoneySaveCard"_s, u"0"_s);
        if (count(u"T_CHECKOUT"_s, u"F_ID = 'K1'"_s) == 0)
            stored();
        k.before();
        QString message;
        EXPECT_EQ(takeBack(k.change, message), 1);
        EXPECT_TRUE(message.contains(k.refusal)) << message.toStdString();
        EXPECT_EQ(count(u"T_CHECKOUT"_s, u"F_ID = 'K1'"_s), 1);
        EXPECT_EQ(balance(), Currency(70));
    }
    // A refunded mobile payment lets the delete through.
    exec(u"DELETE FROM T_RECEIVE WHERE F_ID = 'R9'"_s);
    systemParameter(u"IsMoneySaveCard"_s, u"0"_s);
    exec(u"UPDATE T_MICROPAY SET F_REFUNDID = 'RF1' WHERE F_ID = 'M1'"_s);
    exec(u"INSERT INTO T_MICROPAY (F_ID, F_CHECKOUTID, F_SHOPID, F_REFUNDID) VALUES ('M2', "
         u"'K1', '001', 'RF2')"_s);
    QString message;
    EXPECT_EQ(takeBack(false, message), 0) << message.toStdString();
    EXPECT_EQ(balance(), Currency(100));
}

// A modify of a checkout older than the shop's limit needs right 305, even with right 32.
TEST_P(CheckoutTakeBackGuardsTest, AnOldCheckoutIsModifiedOnlyWithRight305)
{
    stored();
    shopParameter(u"DisableCancelCheckOutDay"_s, u"1"_s);
    exec(u"UPDATE T_CHECKOUT SET F_DATETIME = ? WHERE F_ID = 'K1'"_s,
         {at(Clock::currentDateTime().addDays(-3))});
    user(u"店长"_s, {305});
    auto manager = server->openClient(u"店长"_s, u"pw-1"_s);
    QString message;
    EXPECT_EQ(takeBack(true, message, manager.get()), 1);
    EXPECT_TRUE(message.contains(u"305"_s) || message.contains(u"权限"_s)) << message.toStdString();
    EXPECT_EQ(count(u"T_CHECKOUT"_s, u"F_ID = 'K1'"_s), 1);
    // Within the limit right 32 is enough.
    exec(u"UPDATE T_CHECKOUT SET F_DATETIME = ? WHERE F_ID = 'K1'"_s,
         {at(Clock::currentDateTime())});
    EXPECT_EQ(takeBack(true, message, manager.get()), 0) << message.toStdString();
    EXPECT_EQ(count(u"T_CHECKOUT"_s, u"F_ID = 'K1'"_s), 0);
}

// The backup and the stock return are taken in the delete's own transaction: by checkout with
// AutoUpdateStorageType 2, by its bills with 1 (for a delete only).
TEST_P(CheckoutTakeBackGuardsTest, TheBackupAndTheStockGoWithTheTakeBack)
{
    const QString month = MonthStock::openMonth(store(), u"001"_s).name;
    ASSERT_FALSE(month.isEmpty());
    struct Case
    {
        const char* what;
        QString storageType;
        bool change;
        QString id;
        QString sheet;
        Currency out; // F_OUT afterwards (5 before, 2 taken out)
        int takeOutRows;
    };
    const Case cases[] = {
        {"by checkout, delete", u"2"_s, false, u"K1"_s, u"K1"_s, Currency(3), 0},
        {"by checkout, modify", u"2"_s, true, u"K2"_s, u"K2"_s, Currency(3), 0},
        {"by bills, delete", u"1"_s, false, u"K3"_s, u"R1"_s, Currency(3), 0},
        {"by bills, modify", u"1"_s, true, u"K4"_s, u"R1"_s, Currency(5), 1},
    };
    shopParameter(u"IsUseDelBusinessDataBackup"_s, u"1"_s);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        exec(u"DELETE FROM T_TAKEOUTDETAIL"_s);
        exec(u"DELETE FROM T_STORAGE"_s);
        exec(u"DELETE FROM T_BACKUP_CHECKOUT"_s);
        if (count(u"T_RECEIVE"_s, u"F_ID = 'R1'"_s) == 0)
            exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_ROOMID) VALUES "
                 u"('R1', '001', ?, '101')"_s,
                 {at(Clock::currentDateTime())});
        exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = NULL WHERE F_ID = 'R1'"_s);
        exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ?, F_INTEGRAL = ? WHERE F_ID = ?"_s,
             {money(100), money(0), checkout_set::kMember});
        exec(u"DELETE FROM T_CONSUME WHERE F_RECEIVEID = 'R1'"_s);
        exec(u"UPDATE T_TICKET SET F_STATE = 0, F_CHECKOUTID = NULL, F_ConsumeID = NULL, "
             u"F_RECEIVEID = NULL WHERE F_ID = 'T1'"_s);
        stored(k.id);
        systemParameter(u"AutoUpdateStorageType"_s, k.storageType);
        exec(u"INSERT INTO T_STORAGE (F_AUTOID, F_GOODSID, F_SHOPID, F_MONTH, F_DEPOTID, "
             u"F_INITIAL, F_IN, F_OUT, F_ADJUST, F_ATTEMPER) VALUES (7, 'G01', '001', ?, '01', "
             u"?, ?, ?, ?, ?)"_s,
             {month, money(0), money(20), money(5), money(0), money(0)});
        exec(u"INSERT INTO T_TAKEOUTDETAIL (F_AUTOID, F_ID, F_MONTH, F_DATE, F_GOODSID, F_AMOUNT, "
             u"F_PRICE, F_USERNAME, F_DEPOTID, F_SHOPID) VALUES (91, ?, ?, ?, 'G01', ?, ?, "
             u"'admin', '01', '001')"_s,
             {k.sheet, month, at(Clock::currentDateTime()), money(2), money(50)});
        QString message;
        ASSERT_EQ(takeBack(k.change, message, nullptr, k.id), 0) << message.toStdString();
        EXPECT_EQ(amount(u"SELECT F_OUT FROM T_STORAGE WHERE F_AUTOID = 7"_s), k.out);
        EXPECT_EQ(count(u"T_TAKEOUTDETAIL"_s), k.takeOutRows);
        EXPECT_EQ(count(u"T_BACKUP_CHECKOUT"_s), 1);
        EXPECT_EQ(value(u"SELECT F_DELETE_TYPE FROM T_BACKUP_CHECKOUT"_s).toString(),
                  k.change ? u"改单"_s : u"删除"_s);
        EXPECT_EQ(balance(), Currency(100));
    }
}

// Two stations delete one checkout at once: it is taken back once, the other is told it is
// done, and the card's money comes back once.
TEST_P(CheckoutTakeBackGuardsTest, TwoStationsDeletingOneCheckoutMoveTheMoneyOnce)
{
    stored();
    std::atomic<int> ready{0};
    int errors[2] = {-1, -1};
    QString messages[2];
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i)
        threads.emplace_back([&, i] {
            TCheckOutRuleClient proxy;
            ++ready;
            while (ready.load() < 2)
                std::this_thread::yield();
            proxy.DeleteByID(false, u"K1"_s, u"admin"_s, u"001"_s, errors[i], messages[i]);
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(errors[0], 0) << messages[0].toStdString();
    EXPECT_EQ(errors[1], 0) << messages[1].toStdString();
    EXPECT_EQ(balance(), Currency(100));
    EXPECT_EQ(count(u"T_MONEYLOG"_s, u"F_ACTION = '删单退款'"_s), 1);
    EXPECT_EQ(count(u"T_CHECKOUT"_s), 0);
}

// The type change needs right 207 and never touches stored value or on-account checkouts,
// whatever a station sends.
TEST_P(CheckoutTakeBackGuardsTest, TheTypeChangeLeavesMoneyTypesAlone)
{
    stored();
    TCheckOutRuleClient proxy;
    exec(u"UPDATE T_CHECKOUT SET F_TYPE = '储值卡' WHERE F_ID = 'K1'"_s);
    EXPECT_FALSE(proxy.UpDateCheckOutType(u"K1"_s, u"现金"_s));
    exec(u"UPDATE T_CHECKOUT SET F_TYPE = '现金' WHERE F_ID = 'K1'"_s);
    EXPECT_FALSE(proxy.UpDateCheckOutType(u"K1"_s, u"挂账"_s));
    EXPECT_FALSE(proxy.UpDateCheckOutType(u"K1"_s, u"储值卡"_s));
    EXPECT_EQ(value(u"SELECT F_TYPE FROM T_CHECKOUT WHERE F_ID = 'K1'"_s).toString(), u"现金"_s);
    user(u"收银"_s, {207});
    auto cashier = server->openClient(u"收银"_s, u"pw-1"_s);
    EXPECT_THROW(TCheckOutRuleClient(cashier.get()).UpDateCheckOutType(u"K1"_s, u"银行卡"_s),
                 EKivException);
    EXPECT_TRUE(proxy.UpDateCheckOutType(u"K1"_s, u"银行卡"_s));
    EXPECT_EQ(value(u"SELECT F_TYPE FROM T_CHECKOUT WHERE F_ID = 'K1'"_s).toString(), u"银行卡"_s);
}

KIV_INSTANTIATE_FOR_DIALECTS(CheckoutTakeBackGuardsTest);

} // namespace checkout_take_back_guards_test
