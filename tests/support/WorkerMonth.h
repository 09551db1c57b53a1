#pragma once

#include "store/Store.h"

#include "Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantList>

// March 2025 of the demo shop 001's technicians, the business day from 10:00 to 02:00: their
// rotation, requested and added clocks, goods sold, card sales, satisfaction, rewards and
// penalties, late and early punches and the consumables of their items, with one technician
// of shop 002 working in 001 and a leaver (1004). Every id starts with "WM", so the rows meet
// none of the demo's. The tables below are what the rows say; the tests work out what they
// expect from them.
struct WorkerMonth
{
    static constexpr const char16_t* StartTime = u"10:00:00";
    static constexpr const char16_t* EndTime = u"02:00:00";
    // The business days of the month as the report windows send them.
    static QString From() { return QStringLiteral("2025-03-01 10:00:00"); }
    static QString To() { return QStringLiteral("2025-04-01 02:00:00"); }

    static Currency money(const char16_t* text) { return Currency::fromString(QStringView(text)); }

    // One technician line of a bill (one consumption line a bill unless two technicians
    // share it: the same bill and item in two rows).
    struct Line
    {
        const char16_t* bill;
        QDateTime at; // the bill's receive time
        const char16_t* shop;
        const char16_t* goods;
        int amount;
        const char16_t* archive;
        bool named, added;
        const char16_t* performance;
        const char16_t* commission;
        bool checkedOut = true;
        const char16_t* satisfied = nullptr; // the satisfaction bonus of the line, if any
    };
    static QDateTime on(int aMonth, int aDay, int aHour, int aMinute = 0)
    {
        return QDateTime(QDate(2025, aMonth, aDay), QTime(aHour, aMinute));
    }
    static QList<Line> lines()
    {
        return {
            {u"WMB01", on(3, 1, 12), u"001", u"0001", 1, u"001-0001", false, false, u"98", u"30",
             true, u"5"},
            {u"WMB02", on(3, 1, 23, 30), u"001", u"0003", 1, u"001-0002", true, false, u"168",
             u"50.40"},
            // After midnight: still the business day of the 1st.
            {u"WMB03", on(3, 2, 1, 30), u"001", u"0001", 2, u"001-0001", false, true, u"196",
             u"60"},
            {u"WMB04", on(3, 2, 14), u"001", u"0017", 2, u"001-0003", false, false, u"36", u"3.60"},
            {u"WMB05", on(3, 2, 15), u"001", u"0001", 1, u"001-0004", false, false, u"98", u"30"},
            // A technician of shop 002 working here.
            {u"WMB06", on(3, 5, 16), u"001", u"0003", 1, u"002-0001", false, false, u"168",
             u"50.40"},
            {u"WMB07", on(3, 5, 16, 10), u"001", u"0001", 1, u"001-0001", true, false, u"98",
             u"33.33"},
            // Two technicians on one line.
            {u"WMB08", on(3, 10, 11), u"001", u"0001", 1, u"001-0002", false, false, u"49",
             u"15.15"},
            {u"WMB08", on(3, 10, 11), u"001", u"0001", 1, u"001-0003", true, false, u"49", u"16.67",
             true, u"2.50"},
            // A small item: requested once small items count as requested.
            {u"WMB09", on(3, 15, 20), u"001", u"0006", 1, u"001-0001", false, false, u"48", u"12"},
            // A clock without performance or commission.
            {u"WMB10", on(3, 20, 12), u"001", u"0001", 1, u"001-0002", false, false, u"0", u"0"},
            {u"WMB11", on(3, 31, 23), u"001", u"0001", 1, u"001-0003", false, false, u"98", u"30"},
            // The last business day's night, on the next calendar day.
            {u"WMB12", on(4, 1, 1), u"001", u"0001", 1, u"001-0003", true, false, u"98", u"30"},
            // Shop 001's technician working in shop 002.
            {u"WMB13", on(3, 3, 12), u"002", u"0001", 1, u"001-0001", false, false, u"98", u"30",
             true, u"1"},
            // An open bill is no performance yet.
            {u"WMB14", on(3, 3, 13), u"001", u"0001", 1, u"001-0001", false, false, u"98", u"30",
             false},
            // Before the day's start: the business day before.
            {u"WMB15", on(3, 28, 9), u"001", u"0001", 1, u"001-0002", false, false, u"98", u"30"},
            // Outside the month's business days.
            {u"WMB16", on(3, 1, 9), u"001", u"0001", 1, u"001-0001", false, false, u"98", u"30"},
            {u"WMB17", on(4, 1, 3), u"001", u"0001", 1, u"001-0001", false, false, u"98", u"30"},
        };
    }

    // A recharge and its sellers (archive, share in percent, commission); a recharge without
    // sellers names its worker on its own row.
    struct Seller
    {
        const char16_t* archive;
        const char16_t* share;
        const char16_t* commission;
    };
    struct Recharge
    {
        int autoId;
        QDateTime at;
        const char16_t* shop;
        const char16_t* money;
        QList<Seller> sellers;
        const char16_t* worker = nullptr; // the recharge's own seller, without seller rows
        const char16_t* commission = u"0";
    };
    static QList<Recharge> recharges()
    {
        return {
            {9801, on(3, 1, 13), u"001", u"1000", {{u"001-0001", u"100", u"33.35"}}},
            {9802,
             on(3, 5, 12),
             u"001",
             u"500",
             {{u"001-0002", u"60", u"15"}, {u"001-0003", u"40", u"10"}}},
            // A technician of shop 002 sold a card here.
            {9803, on(3, 6, 12), u"001", u"300", {{u"002-0002", u"100", u"9"}}},
            // The second one taken back.
            {9804,
             on(3, 7, 12),
             u"001",
             u"-500",
             {{u"001-0002", u"60", u"-15"}, {u"001-0003", u"40", u"-10"}}},
            {9805, on(3, 8, 12), u"001", u"200", {}, u"001-0001", u"8"},
            {9806, on(3, 9, 12), u"002", u"400", {{u"001-0001", u"100", u"12"}}},
        };
    }

    struct Hortative
    {
        const char16_t* archive;
        QDateTime at;
        const char16_t* shop;
        const char16_t* money;
    };
    static QList<Hortative> hortatives()
    {
        return {{u"001-0001", on(3, 3, 12), u"001", u"50"},
                {u"001-0001", on(3, 10, 12), u"002", u"30"},
                {u"001-0001", on(3, 20, 12), u"001", u"20"},
                {u"001-0002", on(3, 4, 12), u"001", u"-10"}};
    }

    // Punches on the day shift WMS1 (09:00-18:00) and the night shift WMS2 (23:00-00:30).
    struct Punch
    {
        const char16_t* archive;
        QDateTime at;
        const char16_t* state;
        const char16_t* schedule;
        QDateTime onTime = {};
        bool onDuty = true;
    };
    static QList<Punch> punches()
    {
        return {
            {u"001-0001", on(3, 2, 9, 10), u"迟到", u"WMS1"},
            {u"001-0001", on(3, 3, 9, 5), u"迟到", u"WMS1"},
            {u"001-0001", on(3, 4, 9, 20), u"迟到", u"WMS1"},
            {u"001-0001", on(3, 2, 17, 50), u"早退", u"WMS1", {}, false},
            {u"001-0001", on(3, 5, 9), u"正常", u"WMS1"},
            {u"001-0002", on(3, 5, 0, 30), u"迟到", u"WMS2"},
            {u"001-0002", on(3, 6, 23, 50), u"早退", u"WMS2", {}, false},
            {u"001-0003", on(3, 7, 10), u"迟到", u"WMS1", on(3, 7, 9, 45)},
        };
    }

    // The consumables of two items (item, part, quantity a clock).
    struct Part
    {
        const char16_t* goods;
        const char16_t* part;
        const char16_t* amount;
    };
    static QList<Part> parts()
    {
        return {{u"0001", u"0032", u"1"},
                {u"0001", u"0033", u"1"},
                {u"0001", u"0017", u"1"},
                {u"0003", u"0034", u"0.5"},
                {u"0003", u"0032", u"1"},
                // The small item's part; the item is not one of shop 001's goods.
                {u"0006", u"0035", u"2"}};
    }

    void addTo(Store& store) const
    {
        using namespace Qt::StringLiterals;
        const auto m = [&store](const char16_t* text) {
            return store.driver().moneyValue(money(text));
        };
        const auto exec = [&store](const QString& sql, const QVariantList& binds) {
            store.exec(sql, binds);
        };
        StoreTransaction t(store);
        exec(u"UPDATE T_WORKER SET F_STATE = '离职' WHERE F_ARCHIVESID = ?"_s, {u"001-0004"_s});
        for (const auto& [archive, salary] :
             {std::pair{u"001-0001", u"3000"}, std::pair{u"001-0002", u"2500.50"},
              std::pair{u"002-0001", u"4000"}})
            exec(u"UPDATE T_WORKER SET F_SALARY = ? WHERE F_ARCHIVESID = ?"_s,
                 {m(salary), QString::fromUtf16(archive)});
        exec(u"UPDATE T_GOODS SET F_ISSMALL = 1 WHERE F_ID = '0006'"_s, {});
        exec(u"DELETE FROM T_SHOPGOODS WHERE F_SHOPID = '001' AND F_GOODSID = '0006'"_s, {});
        QSqlQuery first = store.exec(u"SELECT MIN(F_ID) FROM T_CLIENT"_s);
        const QVariant member = first.next() ? first.value(0) : QVariant();

        QStringList bills;
        int n = 0;
        for (const Line& l : lines()) {
            const QString bill = QString::fromUtf16(l.bill);
            const QString line = bill + u"C"_s;
            if (!bills.contains(bill)) {
                bills << bill;
                const QString checkout = bill + u"K"_s;
                exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
                     u"F_USERID, F_CHECKOUTID, F_CLIENTID) VALUES (?, ?, NULL, ?, 1, 'admin', ?, "
                     u"?)"_s,
                     {bill, QString::fromUtf16(l.shop), l.at,
                      l.checkedOut ? QVariant(checkout) : QVariant(), member});
                const Currency price = money(l.performance);
                exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_PRICE, F_AMOUNT, "
                     u"F_RECEIVABLESUM, F_GATHERINGSUM, F_USERID, F_ENTERDATETIME, "
                     u"F_STARTDATETIME, F_ENDDATETIME, F_STATE) VALUES (?, ?, ?, ?, ?, ?, ?, "
                     u"'admin', ?, ?, ?, '正常')"_s,
                     {line, bill, QString::fromUtf16(l.goods), store.driver().moneyValue(price),
                      store.driver().moneyValue(Currency(l.amount)),
                      store.driver().moneyValue(price), store.driver().moneyValue(price), l.at,
                      l.at, l.at.addSecs(3600)});
                // Every bill's stopped clock, which is nobody's performance.
                exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_PRICE, F_AMOUNT, "
                     u"F_USERID, F_STATE) VALUES (?, ?, 'StopClock', ?, ?, 'admin', '正常')"_s,
                     {QString(bill + u"S"_s), bill, m(u"0"), m(u"1")});
                if (l.checkedOut)
                    exec(u"INSERT INTO T_CHECKOUT (F_ID, F_SHOPID, F_DATETIME, F_CONSUME, "
                         u"F_GATHERING, F_GATHERINGSUM, F_RECEIVEID, F_TYPE, F_USERID) VALUES (?, "
                         u"?, ?, ?, ?, ?, ?, '现金', 'admin')"_s,
                         {checkout, QString::fromUtf16(l.shop), l.at.addSecs(7200),
                          store.driver().moneyValue(price), store.driver().moneyValue(price),
                          store.driver().moneyValue(price), bill});
            }
            const QString technician = u"WMW%1"_s.arg(++n, 2, 10, QChar(u'0'));
            exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
                 u"F_WORKERID, F_ISNAMED, F_ISADDCLOCK, F_MONEY, F_DEDUCT) VALUES (?, ?, ?, '01', "
                 u"?, ?, ?, ?, ?)"_s,
                 {technician, line, bill, QString::fromUtf16(l.archive), l.named ? 1 : 0,
                  l.added ? 1 : 0, m(l.performance), m(l.commission)});
            exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
                 u"F_WORKERID, F_ISNAMED, F_MONEY, F_DEDUCT) VALUES (?, ?, ?, '01', ?, 0, ?, ?)"_s,
                 {QString(technician + u"S"_s), QString(bill + u"S"_s), bill,
                  QString::fromUtf16(l.archive), m(u"0"), m(u"0")});
            if (l.satisfied)
                exec(u"INSERT INTO T_WORKERSATISFIED (F_CONSUMEWORKERID, F_MONEY, F_DATETIME) "
                     u"VALUES (?, ?, ?)"_s,
                     {technician, m(l.satisfied), l.at.addSecs(5400)});
        }

        int seller = 0;
        for (const Recharge& r : recharges()) {
            const QString id = u"WMR%1"_s.arg(r.autoId);
            exec(u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_ID, F_CLIENTID, F_SHOPID, F_DATETIME, "
                 u"F_MONEY, F_CANCOSTMONEY, F_CLIENTCANCOSTMONEY, F_TYPE, F_USERID, F_DEDUCT, "
                 u"F_WORKERID, F_NOTCANCOSTMONEY, F_CARDMONEY, F_CARDCANCOSTMONEY) VALUES (?, ?, "
                 u"?, ?, ?, ?, ?, ?, '现金', 'admin', ?, ?, ?, ?, ?)"_s,
                 {r.autoId, id, member, QString::fromUtf16(r.shop), r.at, m(r.money), m(r.money),
                  m(r.money), m(r.commission),
                  r.worker ? QVariant(QString::fromUtf16(r.worker)) : QVariant(), m(u"0"), m(u"0"),
                  m(u"0")});
            for (const Seller& s : r.sellers)
                exec(u"INSERT INTO T_SUPPLEMENTWORKER (F_AUTOID, F_ID, F_WORKERID, "
                     u"F_SUPPLEMENTID, F_SUPPLEMENTIID, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCT) "
                     u"VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                     {9800 + ++seller, u"WMV%1"_s.arg(seller), QString::fromUtf16(s.archive),
                      r.autoId, id, m(s.share), m(u"0"), m(s.commission)});
        }

        int record = 0;
        for (const Hortative& h : hortatives())
            exec(u"INSERT INTO T_HORTATIVE (F_AUTOID, F_DATETIME, F_WORKERID, F_MONEY, F_SHOPID, "
                 u"F_USERID) VALUES (?, ?, ?, ?, ?, 'admin')"_s,
                 {9800 + ++record, h.at, QString::fromUtf16(h.archive), m(h.money),
                  QString::fromUtf16(h.shop)});

        exec(u"INSERT INTO T_SCHEDULE (F_ID, F_NAME, F_TIME, F_TYPE, F_TIMEOFF, F_SHOPID, "
             u"F_DISTANCEMINUTE) VALUES ('WMS1', '白班', ?, '上下班', ?, '001', 0)"_s,
             {QTime(9, 0), QTime(18, 0)});
        exec(u"INSERT INTO T_SCHEDULE (F_ID, F_NAME, F_TIME, F_TYPE, F_TIMEOFF, F_SHOPID, "
             u"F_DISTANCEMINUTE) VALUES ('WMS2', '夜班', ?, '上下班', ?, '001', 0)"_s,
             {QTime(23, 0), QTime(0, 30)});
        int punch = 0;
        for (const Punch& p : punches())
            exec(u"INSERT INTO T_ATTENDANCE (F_ID, F_WORKERID, F_SCHEDULEID, F_DATETIME, "
                 u"F_ONTIME, F_STATE, F_SHOPID, F_ISONDUTY, F_ISOUT) VALUES (?, ?, ?, ?, ?, ?, "
                 u"'001', ?, 0)"_s,
                 {u"WMA%1"_s.arg(++punch), QString::fromUtf16(p.archive),
                  QString::fromUtf16(p.schedule), p.at,
                  p.onTime.isValid() ? QVariant(p.onTime) : QVariant(), QString::fromUtf16(p.state),
                  p.onDuty ? 1 : 0});

        int part = 0;
        for (const Part& p : parts())
            exec(u"INSERT INTO T_GOODSDETAIL (F_AUTOID, F_GOODSID, F_GOODSDetailID, F_AMOUNT) "
                 u"VALUES (?, ?, ?, ?)"_s,
                 {9800 + ++part, QString::fromUtf16(p.goods), QString::fromUtf16(p.part),
                  m(p.amount)});
        t.commit();
    }
};
