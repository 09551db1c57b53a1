/*
 * Writes a small, fully worked set of members, recharges, checkouts and balance-log rows, from
 * which a test can work out its expected totals by hand. The lambdas in addTo() build on each
 * other: recharge and checkout each write their own row and then its log row. Balances are not
 * read back from the store; each call is given the balance before it, so the calls of one member
 * must stay in order and agree with the final balance in the member's row. The ids are fixed, so
 * the rows are meant to be added once per store.
 */
#pragma once

#include "store/Store.h"

#include "Currency.h"
#include "DateTime.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

// A chain whose members spend across its shops, put straight into the demo's store: shops
// 001, 002 and 003 of one shop group, 009 outside it. Member CA1 of 001 recharges 200 at
// home and 100 in 002, spends 60 (taken 50) in 002 and 30 in 003; CB1 of 002 recharges 100
// at home and spends 20 in 001; CX1 of 009 recharges 100 and spends 40 in 001 (another
// group's member, never shown). Every balance change has its balance-log row; CA1 buys a
// time card of 8 uses at 10 with his home recharge and uses 3 of them in 003.
struct MemberChain
{
    // Fixed days, not relative to today, so date ranges in a test can be written out.
    static QDateTime at(int aDay, int aHour)
    {
        return QDateTime(QDate(2026, 12, aDay), QTime(aHour, 0));
    }

    static void addTo(Store& store)
    {
        using namespace Qt::StringLiterals;
        // Money and times are bound in the driver's own form, so they compare equal to values the
        // store writes itself.
        const auto m = [&store](qint64 yuan) { return store.driver().moneyValue(Currency(yuan)); };
        const auto t = [&store](const QDateTime& aAt) {
            return storeValue(store.driver(), OleVariant(TDateTime::fromDateTime(aAt)),
                              CatalogueFieldType::DateTime);
        };
        // Shops 001 and 002 and shop group 1 are expected to be there already; 003 joins that
        // group below and 009 gets no group row.
        store.exec(u"INSERT INTO T_SHOP (F_ID, F_NAME, F_CANVIP, F_CANREBATE) VALUES "
                   u"('003', '悦心3分店', 1, 1), ('009', '别家店', 1, 1)"_s);
        store.exec(u"INSERT INTO T_SHOPGROUPDETAIL (F_AUTOID, F_SHOPGROUPAUTOID, F_SHOPID) "
                   u"VALUES (903, 1, '003')"_s);
        // aMoney is the balance after everything below has happened. For CA1 that is 200 + 100 -
        // 50 - 30 = 220, for CB1 100 - 20 = 80 and for CX1 100 - 40 = 60.
        const auto member = [&](int aAutoID, const QString& aID, const QString& aName,
                                qint64 aMoney, const QString& aShop) {
            store.exec(
                u"INSERT INTO T_CLIENT (F_AUTOID, F_ID, F_NAME, F_STATE, F_CANCOSTMONEY, "
                u"F_INTEGRAL, F_REBATE, F_SERVEREBATE, F_SERVEREBATE1, F_SERVEREBATE2, "
                u"F_SERVEREBATE3, F_GOODSREBATE, F_GOODSREBATE1, F_ISSMSAWOKE, "
                u"F_ISSMSMONTHFEE, F_LIMITMONEY, F_CANDEBTMONEY, F_SHOPID) VALUES "
                u"(?, ?, ?, '正常', ?, 0, 100, 100, 100, 100, 100, 100, 100, 0, 0, 0, 0, ?)"_s,
                {aAutoID, aID, aName, m(aMoney), aShop});
        };
        member(9901, u"CA1"_s, u"甲会员"_s, 220, u"001"_s);
        member(9902, u"CB1"_s, u"乙会员"_s, 80, u"002"_s);
        member(9903, u"CX1"_s, u"外会员"_s, 60, u"009"_s);
        // Numbers the log rows CL1 to CL8 in the order of the calls, which is not the order of
        // their dates across members.
        int log = 0;
        // The direction of the change picks the action: a rise is logged as a recharge (充值),
        // anything else as a checkout (结账).
        const auto logRow = [&](const QDateTime& aAt, const QString& aMember, qint64 aOld,
                                qint64 aNew, const QString& aKey, const QString& aShop) {
            store.exec(u"INSERT INTO T_MONEYLOG (F_ID, F_DATETIME, F_MEMBERID, F_OLDMONEY, "
                       u"F_CURMONEY, F_ACTION, F_KEYID, F_SHOPID, F_USERID) VALUES (?, ?, ?, ?, ?, "
                       u"?, ?, ?, 'admin')"_s,
                       {u"CL%1"_s.arg(++log), t(aAt), aMember, m(aOld), m(aNew),
                        aNew > aOld ? u"充值"_s : u"结账"_s, aKey, aShop});
        };
        const auto recharge = [&](int aAutoID, const QDateTime& aAt, const QString& aMember,
                                  const QString& aShop, qint64 aMoney, qint64 aOld) {
            store.exec(u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_ID, F_CLIENTID, F_SHOPID, "
                       u"F_DATETIME, F_MONEY, F_CANCOSTMONEY, F_CLIENTCANCOSTMONEY, F_TYPE, "
                       u"F_USERID, F_DEDUCT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '现金', 'admin', 0)"_s,
                       {aAutoID, u"CS%1"_s.arg(aAutoID), aMember, aShop, t(aAt), m(aMoney),
                        m(aMoney), m(aOld + aMoney)});
            // The log row's key is the recharge's own F_ID, such as CS99002, so the two can be
            // joined.
            logRow(aAt, aMember, aOld, aOld + aMoney, u"CS%1"_s.arg(aAutoID), aShop);
        };
        // aConsume is the bill before the discount and aTaken what leaves the balance. CK1 has 60
        // and 50 with 300 before: 250 remains, 10 is stored as F_REBATEMONEY, and the log goes
        // from 300 to 250.
        const auto checkout = [&](const QString& aID, const QDateTime& aAt, const QString& aMember,
                                  const QString& aShop, qint64 aConsume, qint64 aTaken,
                                  qint64 aOld) {
            store.exec(
                u"INSERT INTO T_CHECKOUT (F_ID, F_CLIENTCANCOSTMONEY, F_CONSUME, F_DATETIME, "
                u"F_EARNEST, F_GATHERING, F_GATHERINGSUM, F_INTEGRAL, F_INTRODUCERINTEGRAL, "
                u"F_ISCHECKED, F_ISDATAUPLOAD, F_ISPACKAGE, F_ISSTROKECARD, F_ODDMENT, "
                u"F_REBATE, F_REBATEMONEY, F_TICKET, F_TYPE, F_USERID, F_SHOPID, "
                u"F_CLIENTID) VALUES (?, ?, ?, ?, 0, ?, ?, 0, 0, 0, 0, 0, 0, 0, ?, ?, 0, "
                u"'储值卡', 'admin', ?, ?)"_s,
                {aID, m(aOld - aTaken), m(aConsume), t(aAt), m(aTaken), m(aTaken), m(100),
                 m(aConsume - aTaken), aShop, aMember});
            logRow(aAt, aMember, aOld, aOld - aTaken, aID, aShop);
        };
        // The last argument continues the member's previous balance: CA1 goes 0, 200, 300, 250,
        // 220. Changing one amount means changing the later calls of that member and the balance
        // given to member() too.
        recharge(99001, at(3, 11), u"CA1"_s, u"001"_s, 200, 0);
        recharge(99002, at(5, 10), u"CA1"_s, u"002"_s, 100, 200);
        checkout(u"CK1"_s, at(5, 22), u"CA1"_s, u"002"_s, 60, 50, 300);
        checkout(u"CK2"_s, at(6, 15), u"CA1"_s, u"003"_s, 30, 30, 250);
        recharge(99003, at(2, 12), u"CB1"_s, u"002"_s, 100, 0);
        checkout(u"CK3"_s, at(7, 14), u"CB1"_s, u"001"_s, 20, 20, 100);
        recharge(99004, at(1, 12), u"CX1"_s, u"009"_s, 100, 0);
        checkout(u"CK4"_s, at(7, 16), u"CX1"_s, u"001"_s, 40, 40, 100);
        // CA1's time card: 8 uses bought with the home recharge, 3 used in 003, 5 left.
        store.exec(u"INSERT INTO T_SUPPLEMENTBYTIME (F_AUTOID, F_SUPPLEMENTAUTOID, F_GOODSID, "
                   u"F_PRICE, F_AMOUNT) VALUES (99101, 99001, '0003', ?, ?)"_s,
                   {m(10), m(8)});
        // F_AMOUNT is what is left, 8 - 3 = 5, and has to follow the amounts in the rows before
        // and after it. The card's price, 8 x 10 = 80, is not taken from the balance of 220.
        store.exec(u"INSERT INTO T_MEMBERBYTIME (F_AUTOID, F_MEMBERID, F_GOODSID, F_PRICE, "
                   u"F_AMOUNT, F_ID) VALUES (99201, 'CA1', '0003', ?, ?, 'CT1')"_s,
                   {m(10), m(5)});
        // The row names no shop; it belongs to 003 through its checkout CK2.
        store.exec(u"INSERT INTO KIV_TIMECARDUSE (F_CHECKOUTID, F_MEMBERID, F_GOODSID, "
                   u"F_MEMBERBYTIMEID, F_PRICE, F_AMOUNT) VALUES ('CK2', 'CA1', '0003', 'CT1', ?, "
                   u"?)"_s,
                   {m(10), m(3)});
    }
};
