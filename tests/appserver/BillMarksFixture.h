/*
 * Gives tests a running server, a shop 950 of its own and short helpers that write rows directly
 * into the store, past the server's rules. A derived SetUp calls this one first, then makeShop(),
 * then adds rooms, tags, bills and lines that refer to each other by id. Tests act through
 * proxies, which draw on the installed pool, and read the result back either from the store with
 * count() and stored() or from the returned packet with rowsOf() and column(). The clock and the
 * pool are shared by the whole process, so TearDown puts both back.
 */
#pragma once

#include "DialectStore.h"

#include "DateTime.h"
#include "OleVariant.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"
#include "store/DeltaSave.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// The server on loopback with the process-wide pool, the demo chain built,
// and what the tests of bill marks, calls, cleaning and cards share: direct
// rows, counts, deltas of appended rows, and a clock the test sets.
class BillMarksTest : public DialectServerTest
{
protected:
    // The pool needs the running server, so the base goes first. If the base skipped, the rest is
    // left out.
    void SetUp() override
    {
        DialectServerTest::SetUp();
        if (IsSkipped())
            return;
        // Proxies built without a connection of their own use this pool.
        server->installPool(4, 5000);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a skipped SetUp, so this must also work when no
        // clock was set. Without the reset, the next test in the process would still see the fixed
        // time.
        Clock::setSource({});
        TestServer::removePool();
    }

    // A constexpr member cannot be a QString, so the id is kept as a literal and shop() builds the
    // string.
    static constexpr const char16_t* Shop = u"950";
    static QString shop() { return QString::fromUtf16(Shop); }
    // All times fall on 2 March 2026, so tests give only hour and minute, and their differences
    // are plain minutes.
    static QVariant at(int h, int m) { return QDateTime(QDate(2026, 3, 2), QTime(h, m)); }
    // The time stands still until the next call; it does not run on from there.
    static void clockAt(int h, int m) { Clock::setFixed(at(h, m).toDateTime()); }

    Store& store() { return server->server().store(); }

    // A shop of its own beside the demo chain, and its rooms, tags, bills,
    // lines and parameters.
    void makeShop()
    {
        exec(QStringLiteral("INSERT INTO T_SHOP (F_ID, F_NAME, F_CANVIP, F_CANREBATE, "
                            "F_GENERALCARDTYPE, F_GENERALGOODS, F_ALLOWRECHARGED) "
                            "VALUES (?, '测试店', 1, 1, 1, 1, 1)"),
             {shop()});
    }
    // Rooms start in use, matching the bills that tests put into them; pass another state for an
    // empty room.
    void room(const QString& id, const QString& show, const QString& state = QStringLiteral("使用中"))
    {
        exec(QStringLiteral("INSERT INTO T_ROOM (F_ID, F_ROOMTYPEID, F_STATE, F_AMOUNT, "
                            "F_CHECKINAMOUNT, F_SHOPID, F_SHOWID, F_ISCHARGE, F_ISTAKE, F_ISLEAST, "
                            "F_LEAST, F_ISAUDIOMUTING, F_ISAUTOTEAREMIND, F_ISCHECKOUTALL, "
                            "F_FLOORAUTOID) VALUES (?, '95001', ?, 2, 0, ?, ?, 0, 0, 0, ?, 0, 1, 0, 1)"),
             {id, state, shop(), show, money(0)});
    }
    void tag(const QString& id, const QString& show)
    {
        exec(QStringLiteral("INSERT INTO T_HANDBRAND (F_ID, F_SHOPID, F_STATE, F_SHOWID, F_TYPE, "
                            "F_ISHIDE) VALUES (?, ?, '占用', ?, '随意', 0)"),
             {id, shop(), show});
    }
    void bill(const QString& id, const QString& roomId, const QString& tagId = {},
              const QVariant& opened = at(10, 0))
    {
        // An empty room or tag is bound as null and not as an empty string, so the bill counts as
        // having none.
        exec(QStringLiteral("INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_HANDBRANDID, "
                            "F_DATETIME, F_AMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD) "
                            "VALUES (?, ?, ?, ?, ?, 1, ?, 'admin', 0)"),
             {id, shop(), roomId.isEmpty() ? QVariant() : QVariant(roomId),
              tagId.isEmpty() ? QVariant() : QVariant(tagId), opened, money(0)});
    }
    void line(const QString& id, const QString& receive, const QString& goods,
              const QVariant& start, const QVariant& end, qint64 amount = 98,
              const QVariant& entered = QVariant())
    {
        // One unit, so price and sum are both the given amount. An invalid end leaves the line
        // running, and without an entry time the start is taken.
        exec(QStringLiteral("INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_STARTDATETIME, "
                            "F_ENDDATETIME, F_ENTERDATETIME, F_AMOUNT, F_PRICE, F_GATHERINGSUM, "
                            "F_USERID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'admin')"),
             {id, receive, goods, start, end, entered.isValid() ? entered : start, money(1),
              money(amount), money(amount)});
    }
    void parameter(const QString& name, const QString& value)
    {
        exec(QStringLiteral("INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, F_ID, F_VALUE) "
                            "VALUES (?, ?, ?)"),
             {shop(), name, value});
    }
    // The board stamp of the shop: it moves after every change a board shows.
    qint64 boardStamp()
    {
        QSqlQuery q = store().exec(
            QStringLiteral("SELECT F_STAMP FROM KIV_BOARDSTAMP WHERE F_SHOPID = ?"), {shop()});
        // A shop without a stamp row reads as 0, so a comparison before and after also works for
        // its first change.
        return q.next() ? q.value(0).toLongLong() : 0;
    }
    QVariant money(qint64 units) { return store().driver().moneyValue(Currency(units)); }
    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }
    int count(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        // The -1 marks a query without a row, which a real count of 0 must not be confused with.
        return q.next() ? q.value(0).toInt() : -1;
    }
    QString stored(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        // Tells a missing row from a null or empty value, which reads as an empty string.
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }

    // A field of a delta: its name, its kind and size.
    struct Field
    {
        QString name;
        TFieldType type = ftString;
        // Used for string fields only; appended() passes 0 for the other types.
        int size = 50;
    };
    // The delta of a window that appended these rows.
    static OleVariant appended(const std::vector<Field>& fields,
                               const std::vector<std::vector<OleVariant>>& rows)
    {
        // Fields must be defined before CreateDataSet() and rows appended after it. Each row lists
        // its values in field order, and since the dataset starts empty, its delta holds nothing
        // but inserts.
        TClientDataSet ds;
        for (const Field& f : fields)
            ds.AddFieldDef(f.name, f.type, f.type == ftString ? f.size : 0);
        ds.CreateDataSet();
        for (const auto& row : rows)
            ds.AppendRecord(row);
        return ds.Delta();
    }
    // The rows of a packet answer.
    static int rowsOf(const OleVariant& v)
    {
        const auto p = DeltaSave::packetIn(v);
        // An answer that holds no packet counts as 0 rows, the same as an empty packet.
        return p ? p->recordCount() : 0;
    }
    // A column of a packet answer, row by row, as text.
    static QStringList column(const OleVariant& v, const QString& name)
    {
        QStringList out;
        const auto p = DeltaSave::packetIn(v);
        if (!p)
            return out;
        const int f = p->fieldIndex(name);
        // A misspelt or missing field fails the test here, and the loop condition then keeps the
        // negative index from being used, leaving the list empty.
        EXPECT_GE(f, 0) << name.toStdString();
        for (int r = 0; f >= 0 && r < p->recordCount(); ++r)
            out << p->value(r, f).toString();
        return out;
    }
};
