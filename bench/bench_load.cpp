// The application server under many stations at once. Every simulated station is a connection
// of its own over loopback TLS, logged in as a station logs in, working on a chain of ten shops
// (the first with a year of history) with the front desk's mix: the board's refresh with the
// queue's refreshes, open-bill reads, a new bill saved, more lines, a move, checkouts in cash
// and by member card, and recharges. For N = 10, 50, 150 and 300 stations, one action a second
// each (and 150 in a closed loop, every station acting again as soon as it is answered), it
// prints each server method's p50, p95, p99 and worst time, the actions a second, the refusals,
// and the invariants after: every load member's balance is its start plus its log rows, and no
// bill was checked out twice. Before them, 150 freshly logged-in sessions make their first call
// at once (each session's first call opens its database connection).
//
// It prints and fails nothing. Options: --seconds=S per run (default 20), --stations=N (only
// that many, one action a second), --closed=N (only that many in a closed loop), --postgres (a private PostgreSQL
// server instead of SQLite, where this build has the tests), and --benchmark_min_time=T (below
// 1: one short run of 10 stations, as the suite's run of every benchmark passes it).

#include "BenchServer.h"
#include "core/AppServer.h"
#include "store/DemoShop.h"
#include "store/Store.h"

#include "ShopHistory.h"

#include "GetSaveAllRule.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/RoomStateRuleClient.h"
#include "proxies/SupplementRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"

#include "Currency.h"
#include "DateTime.h"
#include "Exception.h"
#include "LocalZone.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"
#include "rpc/RpcClient.h"

#ifdef KIV_BENCH_LOAD_POSTGRES
#include "PgTestServer.h"
#endif

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <latch>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace bench_load {

constexpr int kShops = 10;
constexpr int kRoomsPerShop = 30;
// LoadServer writes this into each load member's row, Station starts counting from it and
// checkInvariants adds the log rows to it, so all three must use the same value.
const Currency kStartBalance(100000);

// The times each method took, in milliseconds, and the refusals, by method.
class Samples
{
public:
    // Called from every station's thread, hence the lock. A refused call is counted twice over:
    // its time goes in with the others, so refusals weigh on the percentiles too, and it adds to
    // the method's refusals. Only the first refusal's text is kept, cut to 200 characters.
    void add(const QString& method, double ms, bool refused, const QString& message)
    {
        std::lock_guard lock(m_mutex);
        m_times[method].push_back(ms);
        if (refused) {
            ++m_refused[method];
            if (message.contains(u"locked"_s) || message.contains(u"busy"_s))
                ++m_locked;
            if (m_firstRefusal.isEmpty())
                m_firstRefusal = method + u": "_s + message.left(200);
        }
    }
    void print(double seconds) const
    {
        std::lock_guard lock(m_mutex);
        std::printf("  %-48s %7s %8s %8s %8s %8s %6s\n", "method", "calls", "p50 ms", "p95 ms",
                    "p99 ms", "max ms", "refused");
        std::size_t calls = 0;
        for (const auto& [method, list] : m_times) {
            std::vector<double> t = list;
            std::sort(t.begin(), t.end());
            // Takes the value at position q times the count, rounded down. With 10 calls p50 is
            // the sixth smallest and p95 (9.5, so index 9) is already the slowest. The clamp keeps
            // the index inside the list, and a list is never empty because add() creates it
            // together with its first time.
            const auto at = [&t](double q) {
                return t[std::min(t.size() - 1, std::size_t(q * double(t.size())))];
            };
            calls += t.size();
            std::printf("  %-48s %7zu %8.1f %8.1f %8.1f %8.1f %6d\n", method.toUtf8().constData(),
                        t.size(), at(0.50), at(0.95), at(0.99), t.back(),
                        m_refused.count(method) ? m_refused.at(method) : 0);
        }
        // The rate counts timed server calls, not station actions: one board refresh alone makes
        // four.
        std::printf("  %zu calls in %.1f s: %.0f calls/s; \"database is locked\": %d\n", calls,
                    seconds, double(calls) / seconds, m_locked);
        if (!m_firstRefusal.isEmpty())
            std::printf("  first refusal: %s\n", m_firstRefusal.toUtf8().constData());
    }
    double worst() const
    {
        std::lock_guard lock(m_mutex);
        double w = 0;
        for (const auto& [method, list] : m_times)
            for (double t : list)
                w = std::max(w, t);
        return w;
    }

private:
    mutable std::mutex m_mutex;
    std::map<QString, std::vector<double>> m_times;
    std::map<QString, int> m_refused;
    int m_locked = 0;
    QString m_firstRefusal;
};

// A delta of new rows of the named fields.
OleVariant appended(const QList<std::pair<QString, TFieldType>>& fields,
                    const QList<std::vector<OleVariant>>& rows)
{
    TClientDataSet ds;
    // Strings are 30 wide, so the ids made by the stations must fit in that. Each row gives its
    // values in the order of fields.
    for (const auto& [name, type] : fields)
        ds.AddFieldDef(name, type, type == ftString ? 30 : 0);
    ds.CreateDataSet();
    for (const auto& row : rows)
        ds.AppendRecord(row);
    // The change log is not merged here, so all the appended rows are still in it as inserts and
    // the delta carries each of them.
    return ds.Delta();
}

// A delta of one stored row (its fields as read) changed to the new values.
OleVariant changed(const QList<std::pair<QString, TFieldType>>& fields,
                   const std::vector<OleVariant>& was, const std::vector<OleVariant>& now)
{
    TClientDataSet ds;
    for (const auto& [name, type] : fields)
        ds.AddFieldDef(name, type, type == ftString ? 30 : 0);
    ds.CreateDataSet();
    ds.AppendRecord(was);
    // Makes the row just appended the unchanged baseline. Without this the delta would hold an
    // insert of a new row, not an update with the old values beside the new ones. Callers give the
    // same F_ID in was and now, so the update still names its row.
    ds.MergeChangeLog();
    ds.Edit();
    for (int i = 0; i < int(now.size()); ++i)
        ds.Field(i)->SetValue(now[std::size_t(i)]);
    ds.Post();
    return ds.Delta();
}

// Packs the deltas of several tables into one dataset, a row for each with the table's name and
// the encoded delta, so that a checkout or a recharge reaches the server as one call. The rows
// keep the order of parts. Each delta must hold a packet, as it is dereferenced here.
OleVariant changeSet(const QList<std::pair<QString, OleVariant>>& parts)
{
    TClientDataSet set;
    set.AddFieldDef(u"F_Table"_s, ftString, 50);
    set.AddFieldDef(u"F_Delta"_s, ftBlob);
    set.CreateDataSet();
    for (const auto& [table, delta] : parts)
        set.AppendRecord({OleVariant(table), OleVariant(DataPacketCodec::encode(*delta.packet()))});
    return set.Data();
}

TDateTime now()
{
    return TDateTime::fromDateTime(Clock::currentDateTime());
}

// The chain on loopback TLS with a member of its own for every station that may run.
struct LoadServer
{
    // Declared before server, so it is destroyed after it: the certificate and key files stay on
    // disk for as long as the server lives.
    QTemporaryDir dir;
    AppServerSettings s;
    std::unique_ptr<AppServer> server;
    QString fingerprint;

    explicit LoadServer(const StoreSettings& store, int members)
    {
        // Port 0 lets the system choose a free port; connect() asks the started server which one
        // it got.
        s.port = 0;
        s.loopbackOnly = true;
        s.user = u"bench"_s;
        s.password = u"bench-pass"_s;
        s.store = store;
        s.tls.enabled = true;
        s.tls.certFile = dir.filePath(u"appserver.crt"_s);
        s.tls.keyFile = dir.filePath(u"appserver.key"_s);
        // Runs before the server is built from these settings. The fingerprint it returns is the
        // one each client pins in connect().
        fingerprint = AppServer::prepareCertificate(s.tls);
        {
            // This store lives only inside the block, so the data is complete and the store closed
            // again before the server starts on the same database.
            Store st(s.store);
            st.open();
            QSqlDatabase db = st.database();
            DemoShopOptions o;
            o.shops = kShops;
            o.roomsPerShop = kRoomsPerShop;
            o.handTagsPerShop = 30;
            o.workersPerShop = 10;
            // The demo shop brings no members of its own; the load members written below have a
            // known id and start balance instead.
            o.members = 0;
            DemoShop::create(db, o, u"bench"_s);
            ShopHistory{}.addTo(st);
            StoreTransaction t(st);
            // Member and station share an index and a shop. Member 23 is LM0023 in shop number 23
            // % 10 = 3, and Station picks its shop with the same remainder. All the rows go in
            // under one transaction.
            for (int m = 0; m < members; ++m)
                st.write(u"INSERT INTO T_CLIENT (F_ID, F_NAME, F_STATE, F_CANCOSTMONEY, "
                         u"F_INTEGRAL, F_SHOPID) VALUES (?, ?, '正常', ?, ?, ?)"_s,
                         {memberOf(m), u"压测会员%1"_s.arg(m), st.driver().moneyValue(kStartBalance),
                          st.driver().moneyValue(Currency()), DemoShop::shopId(m % kShops)});
            t.commit();
        }
        server = std::make_unique<AppServer>(s);
        server->start();
    }
    static QString memberOf(int station) { return u"LM%1"_s.arg(station, 4, 10, QChar(u'0')); }

    // Needs a started server, for its port. logIn() calls this from several threads at once, which
    // works because it only reads the members and builds everything else locally. The long timeout
    // lets a slow answer under load be measured up to a minute before it counts as a failure.
    std::unique_ptr<RpcClient> connect() const
    {
        RpcClientSettings c;
        c.port = server->port();
        c.user = s.user;
        c.password = s.password;
        c.callTimeoutMs = 60000;
        c.tls.enabled = true;
        c.tls.pinnedSha256 = fingerprint;
        auto conn = std::make_unique<RpcClient>(std::make_unique<RpcTcpTransport>(c));
        conn->open();
        BenchServer::logIn(*conn);
        return conn;
    }
};

// One station: its own connection, member, technicians and bills.
class Station
{
public:
    // The seed depends on the index alone, so a station draws the same random numbers each time
    // the program runs. The two layouts are read here, before the run's clock starts and outside
    // the samples, and checkout() fills them in later. Once built, a station is driven by a single
    // thread; only the samples are shared.
    Station(int aIndex, std::unique_ptr<RpcClient> aConn, Samples& aSamples)
        : m_index(aIndex), m_shop(DemoShop::shopId(aIndex % kShops)),
          m_member(LoadServer::memberOf(aIndex)), m_conn(std::move(aConn)), m_samples(aSamples),
          m_random(std::uint32_t(aIndex) * 7919u + 1u)
    {
        m_rooms = {room(0), room(1)};
        m_checkoutLayout = TCheckOutRuleClient(m_conn.get()).GetByID(QString());
        m_paymentLayout =
            TCheckOutRuleClient(m_conn.get()).GetLocalCheckoutPaymentByCheckoutId(QString());
    }

    // One action of the front desk's mix.
    void act()
    {
        // Read once an action: the clock of the process is shared with the server's threads.
        m_now = now();
        // With one or two bills open the shares are 35 board refreshes, 10 reads, 15 new bills, 10
        // additions, 5 moves, 10 cash and 10 card checkouts and 5 recharges in a hundred. With
        // three open, rolls 45 to 59 add lines instead. With none open, every roll from 45 up
        // makes a new bill, even 97, which would otherwise recharge. So moreLines(), move() and
        // checkout() can rely on m_open not being empty; they take a remainder by its size.
        const int roll = int(m_random() % 100);
        if (roll < 35)
            boardRefresh();
        else if (roll < 45)
            openBillReads();
        else if (m_open.isEmpty() || (roll < 60 && m_open.size() < 3))
            newBill();
        else if (roll < 70)
            moreLines();
        else if (roll < 75)
            move();
        else if (roll < 85)
            checkout(false);
        else if (roll < 95)
            checkout(true);
        else
            recharge();
    }

private:
    // The station's own record of a bill it has not yet checked out. It changes only after the
    // server has accepted a save, because later deltas are built from it as the old values.
    struct Bill
    {
        QString id;
        QString room;
        // The number of lines stored so far. It gives the number of the next line's id and, times
        // 168, the amount due.
        int lines = 0;
    };

    QString room(int k) const
    {
        // Gives each station a pair of rooms in its shop. Station 23 is the third in its shop (23
        // / 10 = 2), so its rooms are 2 * 2 + 0 + 1 = 5 and 6, written 0005 and 0006 after the
        // shop's id. Thirty rooms make fifteen pairs, so from index 150 on stations share rooms
        // with earlier ones.
        return m_shop + u"%1"_s.arg((m_index / kShops * 2 + k) % kRoomsPerShop + 1, 4, 10,
                                    QChar(u'0'));
    }
    QString next(const QString& kind)
    {
        // Builds ids such as L023-00001 for station 23. The index keeps stations apart, and one
        // serial serves all kinds, so a station never repeats a number. checkInvariants() finds
        // the load's checkouts by the prefix LK; a bill's id has a digit after its L and does not
        // match.
        return u"%1%2-%3"_s.arg(kind).arg(m_index, 3, 10, QChar(u'0')).arg(++m_serial, 5, 10,
                                                                            QChar(u'0'));
    }
    // Runs one call and records its time and outcome. The call returns whether the server accepted
    // it and may fill in the message. An exception becomes a refusal and goes no further; leaving
    // a station's thread, it would end the whole process. Whatever the callable does is timed,
    // including the building of deltas inside it.
    template <class F> void timed(const QString& method, F&& call)
    {
        QElapsedTimer t;
        t.start();
        QString message;
        bool refused = false;
        try {
            refused = !call(message);
        } catch (const std::exception& e) {
            refused = true;
            message = exceptionMessage(e);
        }
        m_samples.add(method, double(t.nsecsElapsed()) / 1e6, refused, message);
    }

    // Four calls, each timed under its own name. They report no error count, so only an exception
    // makes one a refusal, and the calls after it are still made.
    void boardRefresh()
    {
        timed(u"TRoomStateRule.GetOnlyRoomForShow"_s, [&](QString&) {
            TRoomStateRuleClient(m_conn.get()).GetOnlyRoomForShow(m_shop);
            return true;
        });
        TWorkerQueueRuleClient queue(m_conn.get());
        timed(u"TWorkerQueueRule.UpdateWorkerOverTimeByStartDateTime"_s, [&](QString&) {
            queue.UpdateWorkerOverTimeByStartDateTime(m_shop);
            return true;
        });
        timed(u"TWorkerQueueRule.UpdateWorkerByDate"_s, [&](QString&) {
            // The time of day comes from the action's single clock reading, not from a new one.
            queue.UpdateWorkerByDate(m_now.toDateTime().toString(u"hh:mm:ss"_s), m_shop);
            return true;
        });
        timed(u"TWorkerQueueRule.UpdateWorkerQueue"_s, [&](QString&) {
            queue.UpdateWorkerQueue(m_shop);
            return true;
        });
    }

    void openBillReads()
    {
        const QString shops = u'\'' + m_shop + u'\'';
        timed(u"TReceiveRule.GetNotCheckOutPart"_s, [&](QString&) {
            TReceiveRuleClient(m_conn.get()).GetNotCheckOutPart(shops);
            return true;
        });
        timed(u"TConsumeRule.GetNotCheckOut"_s, [&](QString&) {
            TConsumeRuleClient(m_conn.get()).GetNotCheckOut(shops);
            return true;
        });
    }

    // Lines of a bill with a technician of the station's own each, as the bill save sends them.
    OleVariant linesFor(const Bill& bill, int from, int count, const OleVariant& receive)
    {
        // Line numbers run on from those already stored: a new bill L023-00001 gets lines -0 to
        // -2, and the next addition -3 and -4. Each line has one technician row, which uses the
        // line's id both as its own id and as its reference to the line.
        QList<std::vector<OleVariant>> lines, technicians;
        for (int l = from; l < from + count; ++l) {
            const QString id = bill.id + u'-' + QString::number(l);
            lines.append({OleVariant(id), OleVariant(bill.id), OleVariant(u"0003"_s),
                          OleVariant(Currency(168)), OleVariant(Currency(1)),
                          OleVariant(Currency(168)), OleVariant(Currency(168)),
                          OleVariant(m_now), OleVariant(m_now), OleVariant(u"admin"_s)});
            // The counter moves on with each line, even if the save is then refused, so a station
            // names no technician twice: S23-1, S23-2 and so on.
            technicians.append({OleVariant(id), OleVariant(id), OleVariant(bill.id),
                                OleVariant(u"01"_s),
                                OleVariant(u"S%1-%2"_s.arg(m_index).arg(++m_technicians))});
        }
        const OleVariant lineDelta = appended(
            {{u"F_ID"_s, ftString}, {u"F_RECEIVEID"_s, ftString}, {u"F_GOODSID"_s, ftString},
             {u"F_PRICE"_s, ftCurrency}, {u"F_AMOUNT"_s, ftCurrency},
             {u"F_RECEIVABLESUM"_s, ftCurrency}, {u"F_GATHERINGSUM"_s, ftCurrency},
             {u"F_ENTERDATETIME"_s, ftDateTime}, {u"F_STARTDATETIME"_s, ftDateTime},
             {u"F_USERID"_s, ftString}},
            lines);
        const OleVariant technicianDelta =
            appended({{u"F_ID"_s, ftString}, {u"F_CONSUMEID"_s, ftString},
                      {u"F_RECEIVEID"_s, ftString}, {u"F_HEADSHIPID"_s, ftString},
                      {u"F_WORKERID"_s, ftString}},
                     technicians);
        // The arguments go by position: lines first, technicians second, the bill's own row fifth.
        // move() fills only that fifth place, and moreLines() leaves it empty because the bill
        // already exists.
        return TGetSaveAllRule::GetConsume(lineDelta, technicianDelta, {}, {}, receive, {}, {},
                                           {}, {}, {}, {}, {}, {});
    }
    bool save(const OleVariant& set, QString& message)
    {
        // Starting from -1 means that a call which leaves the count untouched is taken as refused,
        // not as stored.
        int errors = -1;
        TConsumeRuleClient(m_conn.get()).Save(set, errors, message, false);
        return errors == 0;
    }

    void newBill()
    {
        // The 3 must match the number of lines sent below, since later line ids and the amount due
        // are worked out from it.
        Bill bill{next(u"L"_s), m_rooms.at(int(m_random() % 2)), 3};
        const OleVariant receive = appended(
            {{u"F_ID"_s, ftString}, {u"F_SHOPID"_s, ftString}, {u"F_ROOMID"_s, ftString},
             {u"F_DATETIME"_s, ftDateTime}, {u"F_AMOUNT"_s, ftInteger}, {u"F_USERID"_s, ftString}},
            {{OleVariant(bill.id), OleVariant(m_shop), OleVariant(bill.room), OleVariant(m_now),
              OleVariant(1), OleVariant(u"admin"_s)}});
        // Stays false when the call throws, as timed() keeps the exception to itself. The bill is
        // therefore remembered only after a reported success.
        bool stored = false;
        timed(u"TConsumeRule.Save (new bill)"_s, [&](QString& message) {
            return stored = save(linesFor(bill, 0, 3, receive), message);
        });
        if (stored)
            m_open << bill;
    }

    void moreLines()
    {
        // A reference, so that the count can be raised in place; nothing adds to or removes from
        // m_open during the call. After a refusal the count stands, and the next attempt uses the
        // same line ids again.
        Bill& bill = m_open[int(m_random() % m_open.size())];
        bool stored = false;
        timed(u"TConsumeRule.Save (more lines)"_s, [&](QString& message) {
            return stored = save(linesFor(bill, bill.lines, 2, {}), message);
        });
        if (stored)
            bill.lines += 2;
    }

    void move()
    {
        Bill& bill = m_open[int(m_random() % m_open.size())];
        const QString to = bill.room == m_rooms.at(0) ? m_rooms.at(1) : m_rooms.at(0);
        // The delta carries the room the bill is leaving as its old value, so bill.room has to
        // match what the server stored. That is why it is changed only after success.
        const OleVariant receive =
            changed({{u"F_ID"_s, ftString}, {u"F_ROOMID"_s, ftString}},
                    {OleVariant(bill.id), OleVariant(bill.room)},
                    {OleVariant(bill.id), OleVariant(to)});
        bool stored = false;
        timed(u"TConsumeRule.Save (move)"_s, [&](QString& message) {
            return stored = save(TGetSaveAllRule::GetConsume({}, {}, {}, {}, receive, {}, {}, {},
                                                             {}, {}, {}, {}, {}),
                                 message);
        });
        if (stored)
            bill.room = to;
    }

    // Gathers all that a checkout changes and sends it in one call: the checkout row, the bill's
    // link to it, the payment and, for a card, the member's balance with its log row. The list of
    // open bills must not be empty.
    void checkout(bool byCard)
    {
        const int at = int(m_random() % m_open.size());
        // A copy, because the entry is removed from m_open once the checkout is stored.
        const Bill bill = m_open.at(at);
        const QString id = next(u"LK"_s);
        // Each line was saved at 168 for an amount of 1, so a bill of five lines comes to 840.
        const Currency due = Currency(168) * std::int64_t(bill.lines);
        QList<std::pair<QString, OleVariant>> parts;
        TClientDataSet row;
        row.SetData(m_checkoutLayout);
        row.Append();
        row.FieldByName(u"F_ID")->SetAsString(id);
        // These amounts and the flags after them are written as zero, so that they do not go to
        // the server as nulls.
        for (const char16_t* f : {u"F_CLIENTCANCOSTMONEY", u"F_EARNEST", u"F_INTEGRAL",
                                  u"F_INTRODUCERINTEGRAL", u"F_ODDMENT", u"F_REBATEMONEY",
                                  u"F_TICKET"})
            row.FieldByName(QStringView(f))->SetAsCurrency(Currency());
        for (const char16_t* f : {u"F_ISCHECKED", u"F_ISDATAUPLOAD", u"F_ISPACKAGE",
                                  u"F_ISSTROKECARD"})
            row.FieldByName(QStringView(f))->SetAsInteger(0);
        row.FieldByName(u"F_REBATE")->SetAsCurrency(Currency(100));
        // The card case sets F_GATHERING back to zero afterwards, so it has to follow this loop.
        for (const char16_t* f : {u"F_CONSUME", u"F_GATHERING", u"F_GATHERINGSUM"})
            row.FieldByName(QStringView(f))->SetAsCurrency(due);
        // What the desk took: nothing when the card pays it all.
        if (byCard)
            row.FieldByName(u"F_GATHERING")->SetAsCurrency(Currency());
        if (byCard)
            row.FieldByName(u"F_CLIENTID")->SetAsString(m_member);
        row.FieldByName(u"F_DATETIME")->SetAsDateTime(m_now);
        row.FieldByName(u"F_TYPE")->SetAsString(byCard ? u"储值卡"_s : u"现金"_s);
        row.FieldByName(u"F_USERID")->SetAsString(u"bench"_s);
        row.FieldByName(u"F_SHOPID")->SetAsString(m_shop);
        row.FieldByName(u"F_RECEIVEID")->SetAsString(bill.id);
        row.Post();
        parts.append({u"T_CHECKOUT"_s, row.Delta()});
        // Links the bill to its checkout, from null to the new id. checkInvariants() later counts
        // the checkouts for which this link is absent or names another one.
        parts.append({u"T_RECEIVE"_s, changed({{u"F_ID"_s, ftString}, {u"F_CHECKOUTID"_s, ftString}},
                                              {OleVariant(bill.id), OleVariant()},
                                              {OleVariant(bill.id), OleVariant(id)})});
        TClientDataSet payments;
        payments.SetData(m_paymentLayout);
        // The values go by position and must follow the field order of the layout read in the
        // constructor.
        payments.AppendRecord({OleVariant(id + u"-1"_s), OleVariant(id),
                               OleVariant(byCard ? u"储值卡"_s : u"现金"_s), OleVariant(due)});
        parts.append({u"T_CHECKOUTPAYMENT"_s, payments.Delta()});
        if (byCard)
            addBalance(parts, -due, id, u"结账"_s);
        bool stored = false;
        timed(byCard ? u"TCheckOutRule.SaveByAllDelta (card)"_s
                     : u"TCheckOutRule.SaveByAllDelta (cash)"_s,
              [&](QString& message) {
                  int errors = -1;
                  TCheckOutRuleClient(m_conn.get()).SaveByAllDelta(changeSet(parts), errors,
                                                                   message);
                  return stored = errors == 0;
              });
        // After a refusal the bill stays open and the balance stands, so a later roll can try the
        // same bill again under a new checkout id.
        if (stored) {
            m_open.removeAt(at);
            if (byCard)
                m_balance = m_balance - due;
        }
    }

    // The member's balance and its log row, moved by change.
    void addBalance(QList<std::pair<QString, OleVariant>>& parts, Currency change,
                    const QString& key, const QString& action)
    {
        // Adds two parts that must agree: the member's row from the old balance to the new one,
        // and a log row with the same two amounts. A first recharge of 300 logs 100000 to 100300,
        // a difference of 300, which is what checkInvariants() sums up. m_balance is left alone
        // here; the caller moves it once the save is stored.
        parts.append({u"T_CLIENT"_s,
                      changed({{u"F_ID"_s, ftString}, {u"F_CANCOSTMONEY"_s, ftCurrency}},
                              {OleVariant(m_member), OleVariant(m_balance)},
                              {OleVariant(m_member), OleVariant(m_balance + change)})});
        parts.append({u"T_MONEYLOG"_s,
                      appended({{u"F_ID"_s, ftString}, {u"F_MEMBERID"_s, ftString},
                                {u"F_OLDMONEY"_s, ftCurrency}, {u"F_CURMONEY"_s, ftCurrency},
                                {u"F_ACTION"_s, ftString}, {u"F_KEYID"_s, ftString}},
                               {{OleVariant(next(u"LL"_s)), OleVariant(m_member),
                                 OleVariant(m_balance), OleVariant(m_balance + change),
                                 OleVariant(action), OleVariant(key)}})});
    }

    void recharge()
    {
        const QString id = next(u"LS"_s);
        const Currency money(300);
        QList<std::pair<QString, OleVariant>> parts;
        // F_AUTOID is put together from the index and the serial that next() has just raised:
        // station 23 at serial 7 gives 2000000 + 230000 + 7 = 2230007. The numbers of two stations
        // stay apart while a serial is below 10,000.
        parts.append(
            {u"T_SUPPLEMENT"_s,
             appended({{u"F_AUTOID"_s, ftInteger}, {u"F_ID"_s, ftString},
                       {u"F_CLIENTID"_s, ftString}, {u"F_SHOPID"_s, ftString},
                       {u"F_DATETIME"_s, ftDateTime}, {u"F_MONEY"_s, ftCurrency},
                       {u"F_CANCOSTMONEY"_s, ftCurrency}, {u"F_CLIENTCANCOSTMONEY"_s, ftCurrency},
                       {u"F_TYPE"_s, ftString}, {u"F_USERID"_s, ftString}},
                      {{OleVariant(2000000 + m_index * 10000 + m_serial), OleVariant(id),
                        OleVariant(m_member), OleVariant(m_shop), OleVariant(m_now),
                        OleVariant(money), OleVariant(money), OleVariant(m_balance + money),
                        OleVariant(u"现金"_s), OleVariant(u"admin"_s)}})});
        parts.append({u"T_SUPPLEMENTPAYMENT"_s,
                      appended({{u"F_ID"_s, ftString}, {u"F_TYPE"_s, ftString},
                                {u"F_Money"_s, ftCurrency}, {u"F_SUPPLEMENTID"_s, ftString}},
                               {{OleVariant(id + u"-P"_s), OleVariant(u"现金"_s),
                                 OleVariant(money), OleVariant(id)}})});
        addBalance(parts, money, id, u"充值"_s);
        bool stored = false;
        timed(u"TSupplementRule.SaveByAllDelta"_s, [&](QString& message) {
            int errors = -1;
            TSupplementRuleClient(m_conn.get()).SaveByAllDelta(changeSet(parts), errors, message);
            return stored = errors == 0;
        });
        if (stored)
            m_balance = m_balance + money;
    }

    const int m_index;
    const QString m_shop;
    const QString m_member;
    std::unique_ptr<RpcClient> m_conn;
    // Belongs to run() and is shared by all of its stations, so it must outlive them.
    Samples& m_samples;
    std::mt19937 m_random;
    QStringList m_rooms;
    QList<Bill> m_open;
    int m_serial = 0;
    int m_technicians = 0;
    TDateTime m_now;
    // The balance the server is expected to hold, used as the old value in the next delta. It
    // starts at the initial amount, which is true only of a member no station has used yet; main
    // therefore gives each run a new range of indexes.
    Currency m_balance = kStartBalance;
    OleVariant m_checkoutLayout;
    OleVariant m_paymentLayout;
};

// Logged-in connections, at most eight logging in at once (the server keeps eight unfinished
// logins an address).
std::vector<std::unique_ptr<RpcClient>> logIn(const LoadServer& server, int n)
{
    // Sized in advance so that each thread writes to its own element without a lock; the mutex
    // guards only the failure text.
    std::vector<std::unique_ptr<RpcClient>> out(static_cast<std::size_t>(n));
    std::atomic<int> next = 0;
    std::mutex mutex;
    QString failure;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            // The shared counter hands each index to one thread. A failed login does not stop the
            // others, and the last failure is the one reported.
            for (int i = next++; i < n; i = next++) {
                try {
                    out[std::size_t(i)] = server.connect();
                } catch (const std::exception& e) {
                    std::lock_guard lock(mutex);
                    failure = exceptionMessage(e);
                }
            }
        });
    for (auto& t : threads)
        t.join();
    // Read after all threads have been joined. Throwing here means that a caller never receives a
    // list with an empty connection in it.
    if (!failure.isEmpty())
        throw Exception(u"登录失败: "_s + failure);
    return out;
}

// User and system time of the whole process. Server and stations run in the same one, so the
// figure covers both sides.
double processCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// 150 sessions logged in and not yet called make their first call at once.
void firstCalls(const LoadServer& server, int n)
{
    std::vector<std::unique_ptr<RpcClient>> sessions = logIn(server, n);
    std::vector<double> times(static_cast<std::size_t>(n));
    // One place for each session's thread and one for this thread, so that no call can begin
    // before this thread arrives too.
    std::latch start(n + 1);
    std::vector<std::thread> threads;
    for (int i = 0; i < n; ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            QElapsedTimer t;
            t.start();
            try {
                TRoomRuleClient(sessions[std::size_t(i)].get())
                    .GetByShopID(DemoShop::shopId(i % kShops));
            } catch (const std::exception& e) {
                std::printf("ERROR OCCURRED: %s\n", e.what());
            }
            // Recorded after a failed call as well, so each session has a time and the sort below
            // covers all of them.
            times[std::size_t(i)] = double(t.nsecsElapsed()) / 1e6;
        });
    // Read before this thread arrives at the latch, while the calls are still held back, so their
    // whole cost falls between the two readings.
    const double cpuBefore = processCpuSeconds();
    start.arrive_and_wait();
    for (auto& t : threads)
        t.join();
    const double cpu = processCpuSeconds() - cpuBefore;
    std::sort(times.begin(), times.end());
    const double worst = times.back();
    std::printf("%d sessions' first calls at once: p50 %.1f ms, p99 %.1f ms, slowest %.1f ms "
                "(goal < 200 ms: %s, %.2f of it); the process's CPU meanwhile %.2f s, %.1f ms a "
                "session\n",
                n, times[std::size_t(n / 2)], times[std::size_t(n * 99 / 100)], worst,
                worst < 200 ? "met" : "missed", worst / 200, cpu, cpu * 1000 / n);
    std::fflush(stdout);
}

// The invariants of the load members and their checkouts.
void checkInvariants(Store& store, int members)
{
    // Compares each member's stored balance with the start plus the sum of its logged changes. A
    // member without log rows must still be at the start. A member without a row counts as zero
    // and so shows up as wrong.
    int wrong = 0;
    for (int m = 0; m < members; ++m) {
        const QString id = LoadServer::memberOf(m);
        QSqlQuery b = store.exec(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {id});
        const Currency balance =
            b.next() ? store.driver().readMoney(b.value(0)).value_or(Currency()) : Currency();
        b.finish();
        QSqlQuery l = store.exec(u"SELECT %1 FROM T_MONEYLOG WHERE F_MEMBERID = ?"_s.arg(
                                     store.driver().moneySum(u"F_CURMONEY - F_OLDMONEY"_s)),
                                 {id});
        const Currency logged =
            l.next() ? store.driver().readMoney(l.value(0)).value_or(Currency()) : Currency();
        if (balance != kStartBalance + logged)
            ++wrong;
    }
    // Looks only at checkouts with the LK prefix that Station gives them, and counts the bills
    // that have more than one. If the query returns no row the result is -1, which the line
    // printed below also reports as broken.
    QSqlQuery twice = store.exec(
        u"SELECT COUNT(*) FROM (SELECT F_RECEIVEID FROM T_CHECKOUT WHERE F_ID LIKE 'LK%' "
        u"GROUP BY F_RECEIVEID HAVING COUNT(*) > 1) t"_s);
    const int doubled = twice.next() ? twice.value(0).toInt() : -1;
    twice.finish();
    QSqlQuery closed = store.exec(
        u"SELECT COUNT(*) FROM T_CHECKOUT k JOIN T_RECEIVE r ON r.F_ID = k.F_RECEIVEID "
        u"WHERE k.F_ID LIKE 'LK%' AND (r.F_CHECKOUTID IS NULL OR r.F_CHECKOUTID <> k.F_ID)"_s);
    const int unclosed = closed.next() ? closed.value(0).toInt() : -1;
    std::printf("  invariants: members whose balance is not start + log rows: %d; bills checked "
                "out twice: %d; checkouts whose bill does not name them: %d%s\n",
                wrong, doubled, unclosed, wrong || doubled || unclosed ? "  INVARIANT BROKEN" : "");
}

// N stations for the given time: each acting once a second at its own moment, or (closed) again
// as soon as it is answered.
void run(LoadServer& server, int first, int n, bool closed, int seconds)
{
    // Declared before the stations, which hold a reference to it, and so destroyed after them.
    Samples samples;
    // All logins are finished before the stations are built and the clock starts, so they count in
    // neither the samples nor the rate.
    std::vector<std::unique_ptr<RpcClient>> conns = logIn(server, n);
    std::vector<std::unique_ptr<Station>> stations;
    for (int i = 0; i < n; ++i)
        stations.push_back(
            std::make_unique<Station>(first + i, std::move(conns[std::size_t(i)]), samples));
    std::atomic<bool> stop = false;
    std::latch start(n + 1);
    // A shared starting point slightly ahead, to give all threads time to pass the latch before
    // the first action is due.
    const auto begin = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    std::vector<std::thread> threads;
    for (int i = 0; i < n; ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            // Spreads the stations evenly over the first second: of 50 stations, number 25 starts
            // 500 ms in. This keeps them from all acting at the same instant.
            auto due = begin + std::chrono::milliseconds(1000 * i / n);
            while (!stop) {
                if (!closed) {
                    std::this_thread::sleep_until(due);
                    // Counts on from the planned moment, not from the end of the last action. A
                    // station that has fallen behind finds its next moment already past and acts
                    // again without sleeping until it has caught up.
                    due += std::chrono::seconds(1);
                    // The time may have run out during the sleep; without this second look the
                    // station would start one more action.
                    if (stop)
                        break;
                }
                stations[std::size_t(i)]->act();
            }
        });
    start.arrive_and_wait();
    QElapsedTimer clock;
    clock.start();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    stop = true;
    for (auto& t : threads)
        t.join();
    // Measured after the joins, so actions still under way at the stop are counted both in the
    // calls and in the time they are divided by.
    const double took = double(clock.elapsed()) / 1000.0;
    std::printf("%d stations, %s, %d s:\n", n, closed ? "closed loop" : "one action a second each",
                seconds);
    samples.print(took);
    Store check(server.s.store);
    // Covers the members of earlier runs as well, from index 0 up to the last one used here.
    checkInvariants(check, first + n);
    std::fflush(stdout);
}

} // namespace bench_load

int main(int argc, char** argv)
{
    using namespace bench_load;
    // The process as the server's own main readies it.
    readyLocalZone();
    QCoreApplication app(argc, argv);
    int seconds = 20;
    bool postgres = false;
    bool smoke = false;
    int only = 0;
    int closedOnly = 0;
    for (int i = 1; i < argc; ++i) {
        // The numbers passed to mid() are the lengths of the option names. Text that is not a
        // number reads as 0, which max() raises to 1 for the first three numeric options. Unknown
        // options are ignored.
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(u"--seconds="_s))
            seconds = std::max(1, a.mid(10).toInt());
        else if (a == u"--postgres"_s)
            postgres = true;
        else if (a.startsWith(u"--stations="_s))
            only = std::max(1, a.mid(11).toInt());
        else if (a.startsWith(u"--closed="_s))
            closedOnly = std::max(1, a.mid(9).toInt());
        else if (a.startsWith(u"--benchmark_min_time="_s))
            smoke = a.mid(21).toDouble() < 1.0;
    }
    StoreSettings store;
    QTemporaryDir dir;
    // The SQLite file is the default and lies in a temporary directory that outlives the server;
    // with --postgres the whole settings object is replaced.
    store.file = dir.filePath(u"kiv.db"_s);
    if (postgres) {
#ifdef KIV_BENCH_LOAD_POSTGRES
        // A session holds a connection of its own.
        PgTestServer::maxConnections() = 800;
        PgTestServer* pg = PgTestServer::get();
        if (!pg) {
            std::printf("PostgreSQL: %s\n", PgTestServer::unavailableReason().toUtf8().constData());
            return 1;
        }
        store = pg->newDatabase();
#else
        std::printf("PostgreSQL needs the tests in this build\n");
        return 1;
#endif
    }
    // Naming either option drops the standard series. With --stations alone there is no closed
    // run, with --closed alone there is nothing but that, and with both each runs once.
    const bool chosen = only || closedOnly;
    const QList<int> sizes = chosen  ? (only ? QList<int>{only} : QList<int>{})
                             : smoke ? QList<int>{10}
                                     : QList<int>{10, 50, 150, 300};
    const int closedStations = chosen ? closedOnly : (smoke ? 0 : 150);
    // One member for each station of all the runs together, since none is used twice: the full
    // series needs 10 + 50 + 150 + 300 + 150 = 660.
    int members = closedStations;
    for (int n : sizes)
        members += n;
    int result = 0;
    try {
        // Lives inside the try block, so the application server is gone before the PostgreSQL
        // server is stopped below, after an exception as well.
        LoadServer server(store, members);
        std::printf("Server on %s, TLS, a chain of %d shops, the first with a year of history\n",
                    postgres ? "PostgreSQL" : "SQLite", kShops);
        std::fflush(stdout);
        firstCalls(server, smoke ? 10 : 150);
        int first = 0;
        for (int n : sizes) {
            run(server, first, n, false, smoke ? 1 : seconds);
            // The next run starts where this one ended: indexes 0 to 9, then 10 to 59, 60 to 209
            // and 210 to 509, with the closed loop on 510 to 659.
            first += n;
        }
        if (closedStations)
            run(server, first, closedStations, true, seconds);
    } catch (const std::exception& e) {
        std::printf("ERROR OCCURRED: %s\n", e.what());
        result = 1;
    }
#ifdef KIV_BENCH_LOAD_POSTGRES
    PgTestServer::stopServer();
#endif
    return result;
}
