/*
 * Gives reservation tests a server store seeded with one room and two technicians, plus helpers to
 * fill it and read it back. Data goes in by two routes: storeReservation and the feed helpers
 * insert rows straight into the server's store, while the new... and append... pairs build client
 * datasets whose Delta() a test sends through a proxy. Results come back from a returned packet
 * through rowsOf, or from the tables through value and storedTime. The SQL helpers reach the
 * database through the inherited server, so they depend on the base SetUp having run.
 */
#pragma once

#include "DialectStore.h"

#include "../server/TestServer.h"
#include "proxies/DestineRuleClient.h"

#include "DateTime.h"
#include "catalogue/CatalogueDataSets.h"
#include "dataset/ClientDataSet.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

// The reservation server on both databases, reached as a station reaches it, with a shop of
// its own (081: room R101 shown as 101, technicians 081-0001 and 081-0002 numbered 1 and 2).
// The online channels are not ours: the feed helpers write their records as those channels
// leave them.
class ReservationTest : public DialectPooledServerTest
{
protected:
    static constexpr const char16_t* Shop = u"081";

    void SetUp() override
    {
        DialectPooledServerTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so without this check
        // the inserts below would still run.
        if (IsSkipped())
            return;
        // The two bound values are F_SHOPID and F_LEAST, in that order; the amount goes through
        // money() because its form is the driver's choice.
        store().exec(QStringLiteral("INSERT INTO T_ROOM (F_ID, F_ROOMTYPEID, F_STATE, F_AMOUNT, "
                                    "F_CHECKINAMOUNT, F_SHOPID, F_SHOWID, F_ISCHARGE, F_ISTAKE, "
                                    "F_ISLEAST, F_LEAST, F_ISAUDIOMUTING, F_ISAUTOTEAREMIND, "
                                    "F_ISCHECKOUTALL, F_FLOORAUTOID) VALUES ('R101', '95001', "
                                    "'空闲', 2, 0, ?, '101', 0, 0, 0, ?, 0, 1, 0, 1)"),
                     {shop(), money(0)});
        // F_ID takes the short number and F_ARCHIVESID the full one, so n = 2 gives "2" and
        // "081-0002". Reservations refer to the full one.
        for (int n = 1; n <= 2; ++n)
            store().exec(
                QStringLiteral("INSERT INTO T_WORKER (F_ID, F_ARCHIVESID, F_NAME, F_SEX, "
                               "F_HEADSHIPID, F_STATE, F_SHOPID, F_INDEX, F_INDEXTYPE, "
                               "F_DEDUCTQUOTIETY, F_NAMEDEDUCTQUOTIETY, F_SALARY, "
                               "F_ISDEDUCTENABLE, F_ISCONTRACT, F_ISARCHIVES) VALUES (?, ?, "
                               "'王芳', '女', '01', '正常', ?, 1, 0, ?, ?, ?, 1, 0, 0)"),
                {QString::number(n), worker(n), shop(), money(1), money(1), money(0)});
    }

    static QString shop() { return QString::fromUtf16(Shop); }
    // The zeros are fixed text, so the four-digit form holds for n from 1 to 9.
    static QString worker(int n) { return shop() + QStringLiteral("-000") + QString::number(n); }
    // Whole hours in March 2026: at(10, 14) is 2026-03-10 14:00. Tests that need minutes add
    // seconds to the result.
    static QDateTime at(int day, int hour)
    {
        return QDateTime(QDate(2026, 3, day), QTime(hour, 0));
    }

    Store& store() { return server->server().store(); }
    QVariant money(qint64 units) { return store().driver().moneyValue(Currency(units)); }
    // Takes the amount in ten-thousandths, for sums with a fraction: 125000 is 12.5, where money()
    // could give only 12 or 13.
    QVariant tenThousandths(qint64 raw)
    {
        return store().driver().moneyValue(Currency::fromRaw(raw));
    }
    // First column of the first row. With no row the QVariant is invalid and its toInt() gives 0,
    // so a count of 0 and a missing row look alike to such a caller.
    QVariant value(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        // A fresh QSqlQuery stands before its first record, so next() must succeed before value(0)
        // can be read.
        return q.next() ? q.value(0) : QVariant();
    }
    QDateTime storedTime(const QString& sql) { return storedDateTime(value(sql)); }

    // A second station: a connection of its own to the same server.
    std::unique_ptr<RpcClient> otherStation() { return server->openClient(); }

    // A reservation stored as a window leaves it: open, held for an hour.
    void storeReservation(const QString& id, const QDateTime& start,
                          const QString& state = QStringLiteral("正常"), const QString& client = {},
                          const QString& telephone = {})
    {
        // Written by SQL, so no save rule of the server runs. The booking time is set one day
        // before the start, and an empty telephone or client is stored as NULL rather than as an
        // empty text.
        store().exec(
            QStringLiteral("INSERT INTO T_DESTINE (F_ID, F_NAME, F_TELEPHONE, "
                           "F_DATETIME, F_USERID, F_STATE, F_SHOPID, F_CLIENTID, "
                           "F_ROOMID, F_STARTDATETIME, F_ENDDATETIME, F_ISCHECKED) "
                           "VALUES (?, '王先生', ?, ?, 'admin', ?, ?, ?, 'R101', ?, ?, 0)"),
            {id, telephone.isEmpty() ? QVariant() : QVariant(telephone), start.addDays(-1), state,
             shop(), client.isEmpty() ? QVariant() : client, start, start.addSecs(3600)});
    }

    // The station's datasets of a reservation save.
    static std::unique_ptr<TClientDataSet> newReservations()
    {
        auto ds = createDataSet(QStringLiteral("TCdsDSSM"), QStringLiteral("cdsDestine"));
        // Makes the dataset empty and open, which Append needs.
        ds->CreateDataSet();
        return ds;
    }
    static void appendReservation(TClientDataSet& ds, const QString& id, const QDateTime& start,
                                  const QString& uid = {})
    {
        // Append and Post leave the row as a pending insert in the change log, which is what
        // Delta() hands to a save. Room, guest and one-hour length match storeReservation.
        ds.Append();
        ds.FieldByName(QStringLiteral("F_ID"))->SetAsString(id);
        ds.FieldByName(QStringLiteral("F_NAME"))->SetAsString(QStringLiteral("王先生"));
        ds.FieldByName(QStringLiteral("F_DATETIME"))
            ->SetAsDateTime(TDateTime::fromDateTime(start.addDays(-1)));
        ds.FieldByName(QStringLiteral("F_USERID"))->SetAsString(QStringLiteral("admin"));
        ds.FieldByName(QStringLiteral("F_STATE"))->SetAsString(QStringLiteral("正常"));
        ds.FieldByName(QStringLiteral("F_SHOPID"))->SetAsString(shop());
        ds.FieldByName(QStringLiteral("F_ROOMID"))->SetAsString(QStringLiteral("R101"));
        ds.FieldByName(QStringLiteral("F_STARTDATETIME"))
            ->SetAsDateTime(TDateTime::fromDateTime(start));
        ds.FieldByName(QStringLiteral("F_ENDDATETIME"))
            ->SetAsDateTime(TDateTime::fromDateTime(start.addSecs(3600)));
        ds.FieldByName(QStringLiteral("F_ISCHECKED"))->SetAsInteger(0);
        // Only a reservation taken from an online order carries a source and the order's uuid; for
        // a desk reservation both fields stay unset.
        if (!uid.isEmpty()) {
            ds.FieldByName(QStringLiteral("F_SOURCE"))->SetAsInteger(2);
            ds.FieldByName(QStringLiteral("F_uid"))->SetAsString(uid);
        }
        ds.Post();
    }
    static std::unique_ptr<TClientDataSet> newTechnicians()
    {
        auto ds = std::make_unique<TClientDataSet>();
        // The fields are defined by hand, and must be before CreateDataSet builds the dataset from
        // them.
        ds->AddFieldDef(QStringLiteral("F_ID"), ftString, 20);
        ds->AddFieldDef(QStringLiteral("F_DESTINEID"), ftString, 20);
        ds->AddFieldDef(QStringLiteral("F_WORKERID"), ftString, 10);
        ds->AddFieldDef(QStringLiteral("F_AutoID"), ftInteger);
        ds->CreateDataSet();
        return ds;
    }
    static void appendTechnician(TClientDataSet& ds, const QString& id, const QString& destine,
                                 const QString& worker, int autoId)
    {
        ds.Append();
        ds.FieldByName(QStringLiteral("F_ID"))->SetAsString(id);
        ds.FieldByName(QStringLiteral("F_DESTINEID"))->SetAsString(destine);
        ds.FieldByName(QStringLiteral("F_WORKERID"))->SetAsString(worker);
        // Sets the technician's place independently of the order of appending: rows appended with
        // 2 and then 1 are read back with the second one first.
        ds.FieldByName(QStringLiteral("F_AutoID"))->SetAsInteger(autoId);
        ds.Post();
    }

    // The online channels' records: a web reservation placed on 2026-03-05 with one item, an
    // order of the reservation service with its technician.
    void feedWebReservation(const QString& tradeNo, const QString& code, const QString& shopId,
                            int state)
    {
        // Reserved for 2026-03-10 15:00 with 12.5 paid. The shop is a parameter so that a test can
        // also place records in another shop.
        store().exec(QStringLiteral("INSERT INTO T_HTTPDESTINE (tradeNo, code, shopId, datetime, "
                                    "destinetime, clientName, moveTel, state, payMoney) VALUES "
                                    "(?, ?, ?, ?, ?, '李女士', '13800000000', ?, ?)"),
                     {tradeNo, code, shopId, at(5, 9), at(10, 15), state, tenThousandths(125000)});
        // The item is tied to its reservation by tradeNo alone; shop and state stand only on the
        // record above.
        store().exec(QStringLiteral("INSERT INTO T_HTTPDESTINEGOODS (tradeNo, goodsId, goodsName, "
                                    "goodsAmount) VALUES (?, 'G01', '足浴', 1)"),
                     {tradeNo});
    }
    void feedOrder(const QString& uuid, const QString& orderNo, const QString& shopCode, int state,
                   const QString& workerId)
    {
        // state is bound before shopCode, following the column list and not the usual order of
        // shop first. The order is for 2026-03-10 14:00, with 88 paid.
        store().exec(
            QStringLiteral("INSERT INTO T_DESTINEORDER (uuid, orderNo, dateTime, "
                           "clientName, moveTel, payMoney, destineDateTime, state, "
                           "shopCode, version) VALUES (?, ?, ?, '赵先生', '13700000000', "
                           "?, ?, ?, ?, 3)"),
            {uuid, orderNo, at(5, 9), tenThousandths(880000), at(10, 14), state, shopCode});
        // Shares the order's uuid, by which the technician is looked up. workerId is the full
        // number and may name a technician SetUp did not insert.
        store().exec(QStringLiteral("INSERT INTO T_DESTINEORDERWORKER (uuid, workerId) "
                                    "VALUES (?, ?)"),
                     {uuid, workerId});
    }

    // Turns a packet into one text per row, in the packet's own order, so a comparison checks
    // sorting as well as content. Fields appear in the order asked: F_NAME and F_STATE give
    // "王先生|正常". An empty packet gives an empty list.
    static QStringList rowsOf(const OleVariant& packet, const QStringList& fields)
    {
        // Loading into a local dataset lets the same packet be read again with other fields.
        TClientDataSet ds;
        ds.SetData(packet);
        ds.Open();
        QStringList rows;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList cells;
            for (const QString& f : fields)
                cells << ds.FieldByName(f)->AsString();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
};
