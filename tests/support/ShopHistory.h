/*
 * Generates a large, regular history by counting, with no random values, so the same settings and
 * the same lists of technicians and members give the same pattern each time. addTo() wraps fill()
 * in one transaction; fill() picks the people, prepares one Insert per table, then writes the
 * bills, the recharges and the current clock records. Running counters make the ids, and the same
 * id strings link a bill to its lines, technician rows, clock records, checkout and payment. The
 * dates hang on the program's clock, so they move with the day of the run.
 */
#pragma once

#include "store/Store.h"

#include "Currency.h"
#include "DateTime.h"
#include "Exception.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

// A year of one shop's closed business as its tables hold it at the end of the year: checked-out
// bills with their lines and technician rows, the checkouts and their payments, the clock
// records (the year's in the history table, the last day's among the current ones), members'
// recharges and the balance log of both. Every id starts with "H" and the shop's id, so the
// rows never meet those a test or a benchmark makes.
struct ShopHistory
{
    QString shop = QStringLiteral("001");
    int checkouts = 20000;
    int linesPerBill = 2;  // and one bill in two has a third: 50,000 lines for 20,000
    int techniciansPerLine = 2;
    int recharges = 2000;
    int currentRecords = 300;
    // Technicians (T_WORKER.F_ARCHIVESID) and members the rows name; empty: the shop's own.
    QStringList workers;
    QStringList members;

    // Adds the rows in one transaction of the store's connection on the calling thread.
    void addTo(Store& store) const
    {
        // The commit is reached only if fill() returns, so an exception on the way, such as the
        // one for missing technicians, leaves the transaction uncommitted.
        StoreTransaction t(store);
        fill(store);
        t.commit();
    }

private:
    static QStringList column(Store& store, const QString& sql, const QVariantList& binds)
    {
        QSqlQuery q = store.exec(sql, binds);
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    // One statement run for many rows (the store keeps it prepared).
    struct Insert
    {
        // Values are bound by position, so each call below must list them in the order of the
        // question marks, not of the columns: some columns have literals in the SQL.
        Store& store;
        QString sql;
        void operator()(const QVariantList& values) { store.write(sql, values); }
    };

    void fill(Store& store) const
    {
        using namespace Qt::StringLiterals;
        const QStringList technicians =
            workers.isEmpty()
                ? column(store, u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_SHOPID = ?"_s, {shop})
                : workers;
        // Read without a shop filter, so members of other shops take part too. The order by id
        // keeps the choice of members stable. An empty list is allowed: the bills then have no
        // member and no recharges are written.
        const QStringList clients =
            members.isEmpty() ? column(store, u"SELECT F_ID FROM T_CLIENT ORDER BY F_ID"_s, {})
                              : members;
        // The list's size is a divisor below, so it must not be zero.
        if (technicians.isEmpty())
            throw EDatabaseError(u"history: the shop has no technicians"_s);
        const auto money = [&store](qint64 yuan) { return store.driver().moneyValue(Currency(yuan)); };
        // The year ends one day ago, which leaves room for bills that close after their start
        // time: the last of them end a little past this moment but still before now.
        const QDateTime end = Clock::currentDateTime().addDays(-1);
        const QDateTime start = end.addDays(-365);
        const qint64 span = start.secsTo(end);

        Insert receive{store, u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, "
                              u"F_AMOUNT, F_USERID, F_CHECKOUTID, F_CLIENTID) VALUES (?, ?, ?, ?, "
                              u"1, 'admin', ?, ?)"_s};
        Insert line{store, u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_PRICE, "
                           u"F_AMOUNT, F_RECEIVABLESUM, F_GATHERINGSUM, F_USERID, F_ENTERDATETIME, "
                           u"F_STARTDATETIME, F_ENDDATETIME, F_STATE) VALUES (?, ?, '0003', ?, ?, "
                           u"?, ?, 'admin', ?, ?, ?, '正常')"_s};
        Insert technician{store, u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, "
                                 u"F_HEADSHIPID, F_WORKERID, F_ISNAMED, F_ENTERDATETIME) VALUES "
                                 u"(?, ?, ?, '01', ?, 0, ?)"_s};
        Insert record{store, u"INSERT INTO T_WORKERQUEUESTATISTICS_H (F_ID, F_WORKERID, "
                             u"F_HEADSHIPID, F_DATETIME, F_TYPE, F_QUEUESTATE, F_TURNTIME, "
                             u"F_GOODSFULLTIME, F_CONSUMEWORKERID, F_SHOPID, F_USERID, F_GOODSID, "
                             u"F_TYPE_REPORT) VALUES (?, ?, '01', ?, '排钟', 2, 1, 90, ?, ?, "
                             u"'admin', '0003', '排钟')"_s};
        // Differs from the history insert in its table and in F_TURNTIME, 0 instead of 1. Its rows
        // run back from the end one minute apart, so 300 of them cover 299 minutes.
        Insert current{store, u"INSERT INTO T_WORKERQUEUESTATISTICS (F_ID, F_WORKERID, "
                              u"F_HEADSHIPID, F_DATETIME, F_TYPE, F_QUEUESTATE, F_TURNTIME, "
                              u"F_GOODSFULLTIME, F_CONSUMEWORKERID, F_SHOPID, F_USERID, F_GOODSID, "
                              u"F_TYPE_REPORT) VALUES (?, ?, '01', ?, '排钟', 2, 0, 90, ?, ?, "
                              u"'admin', '0003', '排钟')"_s};
        Insert checkout{store, u"INSERT INTO T_CHECKOUT (F_ID, F_SHOPID, F_DATETIME, F_CONSUME, "
                               u"F_GATHERING, F_GATHERINGSUM, F_CLIENTCANCOSTMONEY, F_RECEIVEID, "
                               u"F_ROOMID, F_TYPE, F_USERID, F_CLIENTID) VALUES (?, ?, ?, ?, ?, ?, "
                               u"?, ?, ?, ?, 'admin', ?)"_s};
        Insert payment{store, u"INSERT INTO T_CHECKOUTPAYMENT (F_ID, F_CHECKOUTID, F_TYPE, "
                              u"F_GATHERING) VALUES (?, ?, ?, ?)"_s};
        Insert log{store, u"INSERT INTO T_MONEYLOG (F_ID, F_DATETIME, F_MEMBERID, F_OLDMONEY, "
                          u"F_CURMONEY, F_ACTION, F_KEYID, F_SHOPID, F_USERID) VALUES (?, ?, ?, ?, "
                          u"?, ?, ?, ?, 'admin')"_s};
        Insert recharge{store, u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_ID, F_CLIENTID, F_SHOPID, "
                               u"F_DATETIME, F_MONEY, F_CANCOSTMONEY, F_CLIENTCANCOSTMONEY, F_TYPE, "
                               u"F_USERID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '现金', 'admin')"_s};
        Insert rechargePayment{store, u"INSERT INTO T_SUPPLEMENTPAYMENT (F_ID, F_TYPE, F_Money, "
                                      u"F_SUPPLEMENTID) VALUES (?, '现金', ?, ?)"_s};

        const QString prefix = u"H"_s + shop;
        int lines = 0;
        int rows = 0;
        for (int k = 0; k < checkouts; ++k) {
            // Spreads the bills evenly: 365 days are 31,536,000 seconds, so with 20,000 bills
            // number 1 starts 1,576 seconds after the start. The product needs the 64-bit span; it
            // would overflow an int.
            const QDateTime at = start.addSecs(span * k / checkouts);
            // Padded to seven digits, so number 12 of shop 001 is H001R0000012 and the ids sort as
            // text in the order of time.
            const QString bill = prefix + u"R%1"_s.arg(k, 7, 10, QChar(u'0'));
            const QString id = prefix + u"K%1"_s.arg(k, 7, 10, QChar(u'0'));
            // Goes round fifteen rooms: 0010001 to 0010015 for shop 001, then again from the
            // first.
            const QString room = shop + u"%1"_s.arg(k % 15 + 1, 4, 10, QChar(u'0'));
            // One bill in four is a member's. Since k is then a multiple of 4, a list of 8 members
            // yields only indexes 0 and 4.
            const bool member = !clients.isEmpty() && k % 4 == 0;
            const QString client = member ? clients.at(k % clients.size()) : QString();
            // Odd bills get the extra line. Members' bills have even numbers, so they keep the
            // plain count.
            const int count = linesPerBill + (k % 2);
            // The bill already names its checkout, whose row follows later in this round. A bill
            // without a member stores null, not an empty text.
            receive({bill, shop, room, at, id, client.isEmpty() ? QVariant() : QVariant(client)});
            // The line counter runs on across bills, which keeps the line ids unique.
            for (int l = 0; l < count; ++l, ++lines) {
                const QString lineId = prefix + u"C%1"_s.arg(lines, 8, 10, QChar(u'0'));
                line({lineId, bill, money(168), money(1), money(168), money(168), at, at,
                      at.addSecs(5400)});
                for (int t = 0; t < techniciansPerLine; ++t, ++rows) {
                    const QString rowId = prefix + u"W%1"_s.arg(rows, 8, 10, QChar(u'0'));
                    // Taken from the running row number, so work goes round all technicians, and
                    // the two rows of a line name different ones when the list has at least two
                    // different entries.
                    const QString worker = technicians.at(rows % technicians.size());
                    technician({rowId, lineId, bill, worker, at});
                    // The clock record carries the technician row's id, which ties the two tables
                    // together.
                    record({QString(prefix + u"Q%1"_s.arg(rows, 8, 10, QChar(u'0'))), worker, at,
                            rowId, shop});
                }
            }
            // Must match the price of 168 in the line rows: 336 for two lines, 504 for three.
            const qint64 due = 168 * count;
            checkout({id, shop, at.addSecs(5400), money(due), money(due), money(due),
                      money(member ? due : 0), bill, room, member ? u"储值卡"_s : u"现金"_s,
                      client.isEmpty() ? QVariant() : QVariant(client)});
            payment({QString(id + u"-1"_s), id, member ? u"储值卡"_s : u"现金"_s, money(due)});
            // Each log row starts from 10,000 again, so a two-line bill logs 10,000 to 9,664. The
            // rows agree with their own bill but do not form a running balance, and T_CLIENT is
            // left as it was.
            if (member)
                log({QString(prefix + u"L%1"_s.arg(k, 7, 10, QChar(u'0'))), at.addSecs(5400), client,
                     money(10000), money(10000 - due), u"结账"_s, id, shop});
        }
        // The check for members also keeps the remainder below from dividing by zero.
        for (int r = 0; r < recharges && !clients.isEmpty(); ++r) {
            const QDateTime at = start.addSecs(span * r / recharges);
            const QString client = clients.at(r % clients.size());
            const QString id = prefix + u"S%1"_s.arg(r, 7, 10, QChar(u'0'));
            // F_AUTOID is a number and so has no "H" prefix; it counts from 100000. The balance of
            // 10,500 is the 10,000 before plus the 500 paid, as in the log row below.
            recharge({100000 + r, id, client, shop, at, money(500), money(500), money(10500)});
            rechargePayment({QString(id + u"-1"_s), money(500), id});
            log({QString(prefix + u"M%1"_s.arg(r, 7, 10, QChar(u'0'))), at, client, money(10000),
                 money(10500), u"充值"_s, id, shop});
        }
        // The last day's clock records, still among the current ones.
        for (int c = 0; c < currentRecords; ++c)
            current({QString(prefix + u"P%1"_s.arg(c, 8, 10, QChar(u'0'))),
                     technicians.at(c % technicians.size()), end.addSecs(-60 * c),
                     QString(prefix + u"W%1"_s.arg(c, 8, 10, QChar(u'0'))), shop});
    }
};
