/*
 * Builds a small shop for the checkout tests: local lookup tables for rooms, tags and technicians,
 * and bills with their lines and technicians on an in-process server. Setup saves the global
 * parameter records, fills both sides with matching ids and stops the clock at noon, so that times
 * in messages can be predicted. Tests then change the globals as they need, run the code against
 * the fake cashier and compare sorted id lists read from the shared datasets. Teardown puts the
 * parameter records back, which lets one test switch shop rules without affecting the next.
 */
#pragma once

#include "../CashPro/CashProTestRows.h"
#include "FakeCashHost.h"

#include "journal/InProcessServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The open bills of shop 001 on the loopback server:
//   R1 tag T1 ("001") in room 101, member M1, line L1 with technician W1;
//   R2 tag T2 ("002") in room 102, group G1, line L2;
//   R3 tag T3 ("003") in room 102, group G1, member M2, line L3 with technician W3;
//   R4 tag T4 ("004") in room 103, member M2, line L4.
// Tag T5 ("005") was checked out at 10:00, two hours ago; tag T6 ("006") has had no bill at all.
// Technician 12 (archive A12) serves on L1, another (A13) on L3. The user has every right.
class InputReceiveFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both records are copied before a test can alter them; looping tests also assign the
        // saved shop record back between cases.
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gShopID = QStringLiteral("001");
        gUserName = QStringLiteral("admin");
        // Rights are looked up by position in this string, so it is filled to one length with the
        // same mark and a test withdraws a right by overwriting one character.
        gPopedomValue = QString(400, u'6');
        services->programFolder = [this] { return dir.path(); };
        // Room i gets id 001000i and show number 10i, so 0010002 is the room users know as 102.
        // Bills store the id, messages print the show number.
        for (int i = 1; i <= 3; ++i) {
            const QString id = QStringLiteral("001000%1").arg(i);
            const QString show = QStringLiteral("10%1").arg(i);
            row(*cds().cdsRoomByShop, {{u"F_ID", id}, {u"F_SHOWID", show}});
            row(*cds().cdsRoom, {{u"F_ID", id}, {u"F_SHOWID", show}, {u"F_SHOPID", gShopID}});
        }
        // A tag can be named in four ways: for i = 1 the id is T1, the show number 001, the card
        // C1 and the cabinet lock card K1. The local tables and the server row have to agree on
        // the first three, because tests look tags up by different names.
        for (int i = 1; i <= 6; ++i) {
            const QString id = QStringLiteral("T%1").arg(i);
            const QString show = QStringLiteral("00%1").arg(i);
            const QString card = QStringLiteral("C%1").arg(i);
            row(*cds().cdsHandBrand, {{u"F_ID", id},
                                      {u"F_SHOWID", show},
                                      {u"F_CARDID", card},
                                      {u"F_CABINETLOCKCARDID", QStringLiteral("K%1").arg(i)}});
            row(*cds().cdsHandBrandByShop, {{u"F_ID", id}, {u"F_SHOWID", show}, {u"F_CARDID", card}});
            server.store().exec(QStringLiteral("INSERT INTO T_HANDBRAND (F_ID, F_SHOPID, F_STATE, "
                                               "F_SHOWID, F_CARDID, F_ISHIDE) "
                                               "VALUES (?, '001', '空闲', ?, ?, 0)"),
                                {id, show, card});
        }
        // Only number 12 is known locally, so a look-up of another worker number has nothing to
        // find.
        row(*cds().cdsWorker, {{u"F_ID", QStringLiteral("12")}, {u"F_ARCHIVESID", QStringLiteral("A12")}});
        bill(QStringLiteral("R1"), QStringLiteral("T1"), QStringLiteral("0010001"), QString(),
             QStringLiteral("M1"));
        bill(QStringLiteral("R2"), QStringLiteral("T2"), QStringLiteral("0010002"),
             QStringLiteral("G1"), QString());
        bill(QStringLiteral("R3"), QStringLiteral("T3"), QStringLiteral("0010002"),
             QStringLiteral("G1"), QStringLiteral("M2"));
        bill(QStringLiteral("R4"), QStringLiteral("T4"), QStringLiteral("0010003"), QString(),
             QStringLiteral("M2"));
        line(QStringLiteral("L1"), QStringLiteral("R1"));
        line(QStringLiteral("L2"), QStringLiteral("R2"));
        line(QStringLiteral("L3"), QStringLiteral("R3"));
        line(QStringLiteral("L4"), QStringLiteral("R4"));
        worker(QStringLiteral("W1"), QStringLiteral("L1"), QStringLiteral("R1"));
        worker(QStringLiteral("W3"), QStringLiteral("L3"), QStringLiteral("R3"),
               QStringLiteral("A13"));
        server.store().exec(QStringLiteral("INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_SHOPID) "
                                           "VALUES ('K9', ?, '001')"),
                            {lastCheckout()});
        // A filled checkout id is what sets this bill apart from the open ones R1 to R4; it refers
        // to K9, inserted just above with the 10:00 time.
        bill(QStringLiteral("R9"), QStringLiteral("T5"), QStringLiteral("0010003"), QString(),
             QString(), QStringLiteral("K9"));
        for (const char16_t* member : {u"M1", u"M2"})
            server.store().exec(QStringLiteral("INSERT INTO T_CLIENT (F_ID, F_NAME, F_SHOPID) "
                                               "VALUES (?, '会员', '001')"),
                                {QString::fromUtf16(member)});
    }
    void TearDown() override
    {
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gPopedomValue.clear();
    }

    TCdsDSSM& cds() { return modules.Cds(); }
    // Two hours before the fixed noon, and therefore inside a 24 hour look-back.
    static QDateTime lastCheckout() { return QDateTime(QDate(2026, 3, 10), QTime(10, 0)); }
    static void row(TClientDataSet& ds,
                    const std::vector<std::pair<const char16_t*, OleVariant>>& values)
    {
        appendCashProTestRow(ds, values);
    }
    // The driver converts the amount to the form its database stores, so the inserts do not depend
    // on how money is kept there.
    QVariant money(int units) { return server.store().driver().moneyValue(Currency(units)); }
    void bill(const QString& id, const QString& tag, const QString& room, const QString& join,
              const QString& member, const QString& checkout = QString())
    {
        // An empty argument becomes SQL NULL, so a bill without group, member or checkout has
        // none, instead of one whose id is an empty string.
        auto orNull = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        server.store().exec(
            QStringLiteral("INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_HANDBRANDID, "
                           "F_JOINID, F_CLIENTID, F_CHECKOUTID, F_DATETIME, F_AMOUNT, F_EARNEST, "
                           "F_USERID, F_ISSTROKECARD) VALUES (?, '001', ?, ?, ?, ?, ?, ?, 1, ?, "
                           "'admin', 0)"),
            {id, room, tag, orNull(join), orNull(member), orNull(checkout),
             Clock::currentDateTime(), money(0)});
    }
    void line(const QString& id, const QString& receive)
    {
        // One unit at 98, so the sum to collect is 98 as well.
        server.store().exec(
            QStringLiteral("INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, "
                           "F_PRICE, F_GATHERINGSUM, F_USERID) VALUES (?, ?, '0003', ?, ?, ?, "
                           "'admin')"),
            {id, receive, money(1), money(98), money(98)});
    }
    // The technician is given by archive id, not by worker number; the default A12 is the one that
    // number 12 leads to.
    void worker(const QString& id, const QString& line, const QString& receive,
                const QString& archive = QStringLiteral("A12"))
    {
        server.store().exec(
            QStringLiteral("INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, "
                           "F_HEADSHIPID, F_WORKERID, F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, "
                           "F_DEDUCTTYPE, F_WALKTHROUGHINDEX, F_ISSTOPWALKTHROUGH) "
                           "VALUES (?, ?, ?, '01', ?, 0, ?, ?, '1', 0, 0)"),
            {id, line, receive, archive, money(1), money(1)});
    }

    // The values of one field over every row of a dataset, in its order.
    static QStringList column(TClientDataSet* ds, const QString& field)
    {
        // A missing or closed dataset counts as no rows, so tests can expect an empty list before
        // anything was loaded.
        QStringList out;
        if (!ds || !ds->Active())
            return out;
        TClientDataSet all;
        // Walking a clone leaves the caller's current row where it was; header tests read fields
        // of that row between such calls.
        all.CloneCursor(ds, true);
        for (all.First(); !all.Eof(); all.Next())
            out << all.FieldByName(field)->AsString();
        // Sorted as text, so expectations do not depend on load order: rows R4, R1 come back as
        // R1, R4.
        out.sort();
        return out;
    }
    // These three read the checkout held in the shared data module, not the server's tables.
    QStringList bills() { return column(cds().cdsReceive, QStringLiteral("F_ID")); }
    QStringList lines() { return column(cds().cdsConsume, QStringLiteral("F_ID")); }
    QStringList workers() { return column(cds().cdsConsumeWorker, QStringLiteral("F_ID")); }
    int journalRows(const QString& operation, const QString& remark)
    {
        // Operation and remark must both match exactly, leading blank of the remark included. A
        // query without a result row gives -1, which cannot be mistaken for a count.
        QSqlQuery q = server.store().exec(
            QStringLiteral("SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE F_OPERATION = ? AND "
                           "F_REMARK = ?"),
            {operation, remark});
        return q.next() ? q.value(0).toInt() : -1;
    }

    // Members are built in this order: the clock is fixed before the server and the data modules
    // exist.
    ScopedFixedClock clock{QDateTime(QDate(2026, 3, 10), QTime(12, 0))};
    InProcessServer server;
    QTemporaryDir dir;
    TScopedWindowServices services;
    // Takes its path from the directory declared above, so it must stay below it; in the reverse
    // order of destruction the modules also go before the directory is deleted.
    TSharedDataModules modules{dir.path()};
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    RecordingMessageBox box;
    // Belongs to the base class, so it outlives the logic object that a derived fixture builds on
    // it.
    FakeCashHost host;
};
