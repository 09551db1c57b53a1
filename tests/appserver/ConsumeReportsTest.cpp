/*
 * Seeds a small month of bills straight into the store with SQL, then runs the consumption report
 * reads over an RPC connection and compares their packets with expected rows kept in golden text
 * files. goldenBlocks parses such a file into calls, goldenReads turns a call's name into a client
 * read, and runGoldenFile joins the two and compares through repRows and repFields. Two more tests
 * cover whose lines an operator may see and which arguments are refused. Seeds, the March period
 * and the golden files depend on one another, so a changed amount, time or operator in SetUp
 * changes the rows to expect.
 */
#include "DialectStore.h"

#include "../server/TestServer.h"
#include "proxies/ConsumeRuleClient.h"

#include "Currency.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString kRepShop = u"001"_s;
const QString kRepRoomA = u"0010001"_s;
const QString kRepRoomB = u"0010002"_s;
const QString kRepWorker = u"001-0001"_s;
// The period is text because the client reads take it as text. It ends at the last second of 31
// March, so L51 (entered 31 March 23:00) lies inside and its checkout K5 (1 April 01:00) lies
// outside.
const QString kRepFrom = u"2026-03-01 00:00:00"_s;
const QString kRepTo = u"2026-03-31 23:59:59"_s;

// The year is fixed to that of kRepFrom and kRepTo. repAt(3, 20, 1, 30) is 20 March 2026, 01:30.
QDateTime repAt(int month, int day, int h, int m = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(h, m));
}

// The cells of the named fields, "-" for null, one text per row.
QStringList repRows(const OleVariant& packet, const QStringList& fields)
{
    TClientDataSet ds;
    ds.SetData(packet);
    ds.Open();
    QStringList rows;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList cells;
        for (const QString& f : fields) {
            const TField* field = ds.FieldByName(f);
            // Null and empty text stay apart: the cells A, empty and null are joined to "A||-".
            cells << (field->IsNull() ? u"-"_s : field->AsString());
        }
        rows << cells.join(u'|');
    }
    return rows;
}

// Gives the names in packet order, so comparing them with a "fields" line catches an added,
// dropped or moved field even when its values are not shown.
QStringList repFields(const OleVariant& packet)
{
    TClientDataSet ds;
    ds.SetData(packet);
    ds.Open();
    return ds.FieldNames();
}

// A small month of shop 001 (March 2026), nothing else of the demo's bills:
// K1 (5th, cashier cash1) closes R1 in room A: a foot bath at 98 charged 88
// (op1), two colas (op2), a cola given free, a stopped clock; K2 (20th, 01:30,
// cash2) closes R2 in room B: a foot bath at 108 in the line's own area, a
// cola at 6, entered across midnight; R3 in room A is open: a foot bath of the
// 31st and three colas of February; K5 (1 April, cash1) closes R5 whose cola
// was entered on 31 March; K4 is shop 002's. Technician 001-0001 served the
// two checked-out foot baths; consumption card E1 (code EC1) paid R2's foot
// bath and R3's.
class ConsumeReportsTest : public DialectServerTest
{
protected:
    // The base fixture brings up the server first. The demo's rows are cleared before the seeds go
    // in, otherwise they would count in the sums.
    void SetUp() override
    {
        DialectServerTest::SetUp();
        // A skip inside the base SetUp returns from that function only, so this one has to leave
        // by itself before it touches the server.
        if (IsSkipped())
            return;
        conn = std::make_unique<RpcClient>(
            std::make_unique<RpcTcpTransport>(server->clientSettings()));
        conn->open();
        server->logIn(*conn);
        // A table name cannot be bound as a parameter, so it is put into the statement text from
        // this fixed list.
        for (const char* t : {"T_CONSUMEWORKER", "T_CONSUME", "T_RECEIVE", "T_CHECKOUT",
                              "T_TICKET"})
            store().exec(u"DELETE FROM "_s + QString::fromLatin1(t));
        // The two rooms get different areas so that the reads by room area have something to
        // separate. L21 also carries an area of its own, unlike that of its room.
        store().exec(u"UPDATE T_ROOM SET F_ROOMAREANAME = ? WHERE F_ID = ?"_s,
                     {u"A区"_s, kRepRoomA});
        store().exec(u"UPDATE T_ROOM SET F_ROOMAREANAME = ? WHERE F_ID = ?"_s,
                     {u"B区"_s, kRepRoomB});
        // K1 and K2 fall in March in shop 001. K4 is in March but in another shop, and K5 is one
        // hour into April, so shop and period each have a checkout to leave out.
        checkout(u"K1"_s, repAt(3, 5, 20), u"cash1"_s);
        checkout(u"K2"_s, repAt(3, 20, 1, 30), u"cash2"_s);
        checkout(u"K4"_s, repAt(3, 10, 12), u"cash1"_s, u"002"_s);
        checkout(u"K5"_s, repAt(4, 1, 1), u"cash1"_s);
        bill(u"R1"_s, kRepRoomA, u"K1"_s);
        bill(u"R2"_s, kRepRoomB, u"K2"_s);
        bill(u"R3"_s, kRepRoomA, {});
        bill(u"R4"_s, u"0020001"_s, u"K4"_s, u"002"_s);
        bill(u"R5"_s, kRepRoomB, u"K5"_s);
        // Price 98 and charge 88 differ, so a sum of prices cannot pass for a sum of what was
        // charged.
        line({.id = "L11", .receive = "R1", .goods = "0001", .price = "98", .gathering = "88",
              .cost = "30", .user = "op1", .entered = repAt(3, 5, 18)});
        // The price is per piece and the gathering sum is for the line: 2 x 8 = 16.
        line({.id = "L12", .receive = "R1", .goods = "0022", .price = "8", .amount = "2",
              .gathering = "16", .cost = "3", .user = "op2", .entered = repAt(3, 5, 18, 30)});
        // Priced 8 but charged 0 and flagged as a present: it adds to the quantity of colas
        // without adding to the money charged.
        line({.id = "L13", .receive = "R1", .goods = "0022", .price = "8", .gathering = "0",
              .cost = "3", .user = "op2", .entered = repAt(3, 5, 18, 40), .present = true});
        line({.id = "S14", .receive = "R1", .goods = "StopClock", .price = "0", .gathering = "0",
              .cost = "0", .user = "op1", .entered = repAt(3, 5, 18, 50)});
        // Entered on the 19th at 23:50 and checked out on the 20th at 01:30, so a read by entry
        // day and a read by checkout day place this line differently.
        line({.id = "L21", .receive = "R2", .goods = "0001", .price = "108", .gathering = "108",
              .cost = "30", .user = "op1", .entered = repAt(3, 19, 23, 50), .area = "VIP区",
              .card = "E1", .cardCode = "EC1"});
        // Same bill as L21 but entered twenty minutes later, on the next date. Its price of 6
        // against 8 elsewhere gives one item two prices.
        line({.id = "L22", .receive = "R2", .goods = "0022", .price = "6", .gathering = "6",
              .cost = "3", .user = "op1", .entered = repAt(3, 20, 0, 10)});
        // In March by entry time yet on an open bill: a read that goes by checkout has no checkout
        // to find for it.
        line({.id = "L31", .receive = "R3", .goods = "0001", .price = "98", .gathering = "98",
              .cost = "30", .user = "op1", .entered = repAt(3, 31, 10), .card = "E1",
              .cardCode = "EC1"});
        // Entered before the period on a bill that is still open; 3 x 8 = 24 would show up at once
        // in a March sum.
        line({.id = "L32", .receive = "R3", .goods = "0022", .price = "8", .amount = "3",
              .gathering = "24", .cost = "3", .user = "op2", .entered = repAt(2, 27, 12)});
        line({.id = "L41", .receive = "R4", .goods = "0001", .price = "98", .gathering = "98",
              .cost = "30", .user = "op1", .entered = repAt(3, 10, 11)});
        // The reverse of L32: entered inside the period, checked out two hours later and outside
        // it.
        line({.id = "L51", .receive = "R5", .goods = "0022", .price = "8", .gathering = "8",
              .cost = "3", .user = "op2", .entered = repAt(3, 31, 23)});
        // One technician line is named by the guest and the other is not. L31 gets none, so the
        // open bill adds nothing to the technician's work.
        technician(u"W11"_s, u"L11"_s, u"R1"_s, 1, "10", "40");
        technician(u"W21"_s, u"L21"_s, u"R2"_s, 0, "12", "50");
        // T1 and T2 (20 and 30) belong to March and shop 001. T3 carries an April time and T4 the
        // other shop.
        ticket(u"T1"_s, u"K1"_s, u"cash1"_s, repAt(3, 5, 20), kRepShop, "20");
        ticket(u"T2"_s, u"K2"_s, u"cash2"_s, repAt(3, 20, 1, 30), kRepShop, "30");
        ticket(u"T3"_s, u"K5"_s, u"cash1"_s, repAt(4, 1, 1), kRepShop, "10");
        ticket(u"T4"_s, u"K4"_s, u"cash1"_s, repAt(3, 10, 12), u"002"_s, "10");
    }

    // The running server's own store, so rows written here are the ones its RPC reads work on.
    Store& store() { return server->server().store(); }
    // Money goes through the store's driver, so that the bound value has the form the dialect in
    // use expects. The text must be one that Currency::parse accepts, as its result is
    // dereferenced at once.
    QVariant money(const char* amount)
    {
        return store().driver().moneyValue(*Currency::parse(QString::fromLatin1(amount)));
    }
    void checkout(const QString& id, const QDateTime& at, const QString& cashier,
                  const QString& shop = kRepShop)
    {
        store().exec(u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_SHOPID, F_USERID, F_CLIENTID) "
                     u"VALUES (?, ?, ?, ?, 'M001')"_s,
                     {id, at, shop, cashier});
    }
    // An empty checkout id is stored as NULL, which makes the bill an open one. The bill's own
    // time is fixed at 27 February 09:00, before the period, so it cannot stand in for the entry
    // or checkout time.
    void bill(const QString& id, const QString& room, const QString& checkout,
              const QString& shop = kRepShop)
    {
        store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
                     u"F_EARNEST, F_USERID, F_ISSTROKECARD, F_CHECKOUTID) "
                     u"VALUES (?, ?, ?, ?, 1, ?, 'admin', 0, ?)"_s,
                     {id, shop, room, repAt(2, 27, 9), money("0"),
                      checkout.isEmpty() ? QVariant() : QVariant(checkout)});
    }
    // Filled with designated initializers, which must follow the order of these members. The text
    // members left null become NULL in the row; price, gathering and cost have no such path and
    // must be given.
    struct Line
    {
        const char* id = nullptr;
        const char* receive = nullptr;
        const char* goods = nullptr;
        const char* price = nullptr;
        // Most lines are for one piece, so amount is written only where it differs, as on L12 (2)
        // and L32 (3).
        const char* amount = "1";
        const char* gathering = nullptr;
        const char* cost = nullptr;
        const char* user = nullptr;
        QDateTime entered = {};
        const char* area = nullptr;
        const char* card = nullptr;
        const char* cardCode = nullptr;
        bool present = false;
    };
    // The price is stored as F_OLDPRICE too, so the seeds hold no changed price.
    void line(const Line& l)
    {
        // Read as UTF-8 because an area such as VIP区 is not Latin-1 text.
        const auto text = [](const char* v) {
            return v ? QVariant(QString::fromUtf8(v)) : QVariant();
        };
        store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_PRICE, F_OLDPRICE, "
                     u"F_AMOUNT, F_GATHERINGSUM, F_COST, F_USERID, F_ENTERDATETIME, F_ROOMAREA, "
                     u"F_ExpenseCardID, F_ExpenseCardCode, F_ISPRESENT) "
                     u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                     {text(l.id), text(l.receive), text(l.goods), money(l.price), money(l.price),
                      money(l.amount), money(l.gathering), money(l.cost), text(l.user), l.entered,
                      text(l.area), text(l.card), text(l.cardCode), l.present ? 1 : 0});
    }
    // The worker is fixed to kRepWorker. deduct goes to F_DEDUCT and performance to F_MONEY, so
    // W11 stores 10 and 40.
    void technician(const QString& id, const QString& consume, const QString& receive, int named,
                    const char* deduct, const char* performance)
    {
        store().exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
                     u"F_WORKERID, F_ISNAMED, F_ISADDCLOCK, F_MONEYFACTOR, F_DEDUCTFACTOR, "
                     u"F_DEDUCTTYPE, F_DEDUCT, F_MONEY) VALUES (?, ?, ?, '01', ?, ?, 0, ?, ?, '1', "
                     u"?, ?)"_s,
                     {id, consume, receive, kRepWorker, named, money("1"), money("1"),
                      money(deduct), money(performance)});
    }
    // Time, cashier and shop are stored on the ticket itself and not looked up from the checkout,
    // so a caller has to repeat the checkout's values, as T2 does with K2's.
    void ticket(const QString& id, const QString& checkout, const QString& cashier,
                const QDateTime& at, const QString& shop, const char* amount)
    {
        store().exec(u"INSERT INTO T_TICKET (F_ID, F_MONEY, F_STATE, F_TYPE, F_SENDUSER, "
                     u"F_CHECKOUTID, F_CHECKOUTSHOPID, F_CHECKOUTTIME, F_CHECKOUTUSER, F_CLIENTID) "
                     u"VALUES (?, ?, 1, '01', 'admin', ?, ?, ?, ?, 'M001')"_s,
                     {id, money(amount), checkout, shop, at, cashier});
    }

    // The client proxies take this as a plain pointer, so it has to outlive them.
    std::unique_ptr<RpcClient> conn;
};

// A golden file holds blocks separated by blank lines: "call" with the read
// and its own arguments (the period is March, the shops '001'), "fields" with
// every field of the packet in order, "columns" with the fields shown, then
// one line per expected row.
struct GoldenBlock
{
    // The first word of call is the read and the rest are its arguments. An empty fields list
    // means that the packet's layout is not checked.
    QStringList call, fields, columns, rows;
    // Line of the "call" in the golden file, counted from 1, for the failure trace.
    int line = 0;
};

// A file that cannot be opened gives an empty list, which runGoldenFile reports as a failure.
QList<GoldenBlock> goldenBlocks(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<GoldenBlock> blocks;
    GoldenBlock b;
    int n = 0;
    // A block without a call is dropped, so several blank lines in a row or a heading of comments
    // add nothing. The reset keeps words of one block out of the next.
    const auto flush = [&] {
        if (!b.call.isEmpty())
            blocks << b;
        b = GoldenBlock{};
    };
    for (const QString& raw : QString::fromUtf8(f.readAll()).split(u'\n')) {
        // Counted before any line is skipped, so comments and blank lines do not shift the
        // reported number.
        ++n;
        const QString text = raw.trimmed();
        // Tested before the blank line check: a comment between two rows does not end the block.
        if (text.startsWith(u'#'))
            continue;
        if (text.isEmpty()) {
            flush();
            continue;
        }
        const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
        // Only a whole first word is a keyword. A row "call|3" has no space after "call" and is
        // therefore kept as a row.
        if (words.first() == u"call") {
            b.call = words.mid(1);
            b.line = n;
        } else if (words.first() == u"fields") {
            b.fields = words.mid(1);
        } else if (words.first() == u"columns") {
            b.columns = words.mid(1);
        } else {
            b.rows << text;
        }
    }
    // The last block need not be followed by a blank line; if it was, this second flush finds no
    // call and adds nothing.
    flush();
    return blocks;
}

using GoldenRead = std::function<OleVariant(TConsumeRuleClient&, const QStringList&)>;

// The reads a golden file may call; arguments after the name: a flag as 0 or
// 1, an option as a number, an operator or card as text ("-" for empty).
const QHash<QString, GoldenRead>& goldenReads()
{
    // An argument left out reads as empty text, the same as "-". These helpers are static so that
    // the lambdas in the table can use them without a capture.
    static const auto text = [](const QStringList& a, int i) {
        return a.value(i) == u"-" ? QString() : a.value(i);
    };
    static const auto flag = [](const QStringList& a, int i) { return a.value(i) == u"1"; };
    // Built on the first call and shared afterwards. A new read needs an entry here before a
    // golden file can name it.
    static const QHash<QString, GoldenRead> reads = {
        {u"GetGoodsSaleStat"_s,
         [](TConsumeRuleClient& c, const QStringList& a) {
             // "GetGoodsSaleStat 1 2" passes true and option 2; without numbers it passes false
             // and 0. The shop list is a quoted list as text, so the inner quotes belong to it.
             return c.GetGoodsSaleStat(kRepFrom, kRepTo, u"'001'"_s, flag(a, 0), a.value(1).toInt());
         }},
        {u"GetGoodsSaleStatA"_s,
         [](TConsumeRuleClient& c, const QStringList& a) {
             return c.GetGoodsSaleStatA(kRepFrom, kRepTo, u"'001'"_s, a.value(0).toInt());
         }},
        {u"GetGoodsSaleStatWithRoomArea"_s,
         [](TConsumeRuleClient& c, const QStringList& a) {
             return c.GetGoodsSaleStatWithRoomArea(kRepFrom, kRepTo, u"'001'"_s, flag(a, 0));
         }},
        {u"GetGoodsSaleStatAWithRoomArea"_s,
         [](TConsumeRuleClient& c, const QStringList&) {
             return c.GetGoodsSaleStatAWithRoomArea(kRepFrom, kRepTo, u"'001'"_s);
         }},
        {u"GetGoodsSaleStatByUserId"_s,
         [](TConsumeRuleClient& c, const QStringList& a) {
             return c.GetGoodsSaleStatByUserId(kRepFrom, kRepTo, u"'001'"_s, text(a, 0));
         }},
        {u"GetConsumeTicketByUserId"_s,
         [](TConsumeRuleClient& c, const QStringList& a) {
             return c.GetConsumeTicketByUserId(kRepFrom, kRepTo, u"'001'"_s, text(a, 0));
         }},
        {u"GetGoodsSaleFilterDetail"_s,
         [](TConsumeRuleClient& c, const QStringList& a) {
             return c.GetGoodsSaleFilterDetail(kRepFrom, kRepTo, u"'001'"_s, flag(a, 0),
                                               text(a, 1));
         }},
        {u"GetGoodsSaleFilterDetailWithRoomArea"_s,
         [](TConsumeRuleClient& c, const QStringList& a) {
             return c.GetGoodsSaleFilterDetailWithRoomArea(kRepFrom, kRepTo, u"'001'"_s,
                                                           flag(a, 0), text(a, 1));
         }},
        {u"GetGoodsSaleFilterDetailA"_s,
         [](TConsumeRuleClient& c, const QStringList& a) {
             return c.GetGoodsSaleFilterDetailA(kRepFrom, kRepTo, u"'001'"_s, text(a, 0));
         }},
        {u"GetGoodsSaleFilterDetailAWithRoomArea"_s,
         [](TConsumeRuleClient& c, const QStringList& a) {
             return c.GetGoodsSaleFilterDetailAWithRoomArea(kRepFrom, kRepTo, u"'001'"_s,
                                                            text(a, 0));
         }},
        {u"GetGoodsSaleDetail"_s,
         [](TConsumeRuleClient& c, const QStringList& a) {
             return c.GetGoodsSaleDetail(kRepFrom, kRepTo, u"'001'"_s, text(a, 0));
         }},
        {u"GetGoodsSaleDetailWithRoomArea"_s,
         [](TConsumeRuleClient& c, const QStringList& a) {
             return c.GetGoodsSaleDetailWithRoomArea(kRepFrom, kRepTo, u"'001'"_s, text(a, 0));
         }},
        {u"GetVByDate"_s,
         [](TConsumeRuleClient& c, const QStringList&) {
             return c.GetVByDate(kRepFrom, kRepTo, u"'001'"_s);
         }},
        {u"GetVByDateUserID"_s,
         [](TConsumeRuleClient& c, const QStringList& a) {
             return c.GetVByDateUserID(kRepFrom, kRepTo, u"'001'"_s, text(a, 0));
         }},
        {u"GetConsumeByCheckOutID"_s,
         [](TConsumeRuleClient& c, const QStringList& a) {
             return c.GetConsumeByCheckOutID(text(a, 0));
         }},
        {u"GetLocalConsumeByCheckOutId"_s,
         [](TConsumeRuleClient& c, const QStringList& a) {
             return c.GetLocalConsumeByCheckOutId(text(a, 0));
         }},
        {u"GetLocalConsumeByReceiveIds"_s,
         [](TConsumeRuleClient& c, const QStringList& a) {
             return c.GetLocalConsumeByReceiveIds(text(a, 0));
         }},
        {u"GetConsumeWorkerByCheckOutID"_s,
         [](TConsumeRuleClient& c, const QStringList& a) {
             return c.GetConsumeWorkerByCheckOutID(text(a, 0));
         }},
        {u"GetVConsumeWorkerByCheckOutID"_s,
         [](TConsumeRuleClient& c, const QStringList& a) {
             return c.GetVConsumeWorkerByCheckOutID(text(a, 0));
         }},
        {u"GetInExpenseCardID"_s,
         [](TConsumeRuleClient& c, const QStringList& a) {
             return c.GetInExpenseCardID(text(a, 0));
         }},
        {u"GetInExpenseCardIDByDate"_s,
         [](TConsumeRuleClient& c, const QStringList& a) {
             // Ends on 30 March, a day before L31 was entered, while L21's entry and checkout on
             // the 19th and 20th are inside: card E1 has a line on either side of the limit.
             return c.GetInExpenseCardIDByDate(text(a, 0), u"2026-03-01"_s, u"2026-03-30"_s);
         }},
        {u"GetExpenseCardByCardAndDate"_s,
         [](TConsumeRuleClient& c, const QStringList& a) {
             // Just the day of L31, so E1's other line, L21, is outside.
             return c.GetExpenseCardByCardAndDate(text(a, 0), u"2026-03-31 00:00:00"_s,
                                                  u"2026-03-31 23:59:59"_s);
         }},
        {u"GetConsumeWorkerByExpenseCardID"_s,
         [](TConsumeRuleClient& c, const QStringList& a) {
             return c.GetConsumeWorkerByExpenseCardID(text(a, 0));
         }},
        {u"GetConsumeWorkerByExpenseCardIDAndDate"_s,
         [](TConsumeRuleClient& c, const QStringList& a) {
             return c.GetConsumeWorkerByExpenseCardIDAndDate(text(a, 0), u"2026-03-01"_s,
                                                             u"2026-03-30"_s);
         }},
        {u"GetVByWorkerIDAndDate"_s,
         [](TConsumeRuleClient& c, const QStringList& a) {
             return c.GetVByWorkerIDAndDate(text(a, 0), u"2026-03-01"_s, u"2026-03-31"_s);
         }},
    };
    return reads;
}

// Checks the blocks in file order. A wrong row is recorded and the next block still runs, while an
// unknown read name ends the file. It returns void because the ASSERT macros need that.
void runGoldenFile(TConsumeRuleClient& client, const QString& name)
{
    const QString path = QDir(QStringLiteral(KIV_REPORT_GOLDEN_DIR)).filePath(name);
    const QList<GoldenBlock> blocks = goldenBlocks(path);
    // Without this an unreadable file or one without calls would pass with nothing compared.
    ASSERT_FALSE(blocks.isEmpty()) << path.toStdString();
    for (const GoldenBlock& b : blocks) {
        const QString where = name + u':' + QString::number(b.line) + u' ' + b.call.join(u' ');
        // Names the block in failures below, as in "goods-sale.txt:12 GetGoodsSaleStat 1 0", and
        // ends with this turn of the loop.
        SCOPED_TRACE(where.toStdString());
        const auto read = goldenReads().constFind(b.call.first());
        ASSERT_TRUE(read != goldenReads().constEnd());
        const OleVariant packet = (*read)(client, b.call.mid(1));
        if (!b.fields.isEmpty()) {
            EXPECT_EQ(repFields(packet), b.fields);
        }
        // Row order and row count are compared too. A block without rows expects an empty answer.
        EXPECT_EQ(repRows(packet, b.columns), b.rows)
            << "got:\n"
            << repRows(packet, b.columns).join(u'\n').toStdString();
    }
}

// Runs once per dialect on a fresh set of seeds. The golden file is shared, so the dialects have
// to agree on values, text form and order.
TEST_P(ConsumeReportsTest, GoodsSaleReadsGiveTheirGoldenRows)
{
    TConsumeRuleClient c(conn.get());
    runGoldenFile(c, u"goods-sale.txt"_s);
}

TEST_P(ConsumeReportsTest, ConsumptionDetailAndHandOverReadsGiveTheirGoldenRows)
{
    TConsumeRuleClient c(conn.get());
    runGoldenFile(c, u"consume-detail.txt"_s);
}

TEST_P(ConsumeReportsTest, CheckedOutBillsCardsAndATechniciansWorkGiveTheirGoldenRows)
{
    TConsumeRuleClient c(conn.get());
    runGoldenFile(c, u"checked-out.txt"_s);
}

// The goods sale detail answers someone without right 18 his own lines only, whatever
// operator his station names; the administrator sees the operator he asks for.
TEST_P(ConsumeReportsTest, AUserWithoutRight18SeesHisOwnSaleLinesOnly)
{
    // Gives the cashier one line of his own, L12, among those of op1 and op2.
    store().exec(u"UPDATE T_CONSUME SET F_USERID = 'cashier' WHERE F_ID = 'L12'"_s);
    // The cashier's rights are his role's.
    QSqlQuery q = store().exec(u"SELECT F_POPEDOMVALUE FROM T_USER WHERE F_USERNAME = '收银员'"_s);
    ASSERT_TRUE(q.next());
    // Padding guarantees that position 17 exists when the stored text is short; longer text is not
    // cut.
    QString rights = q.value(0).toString().leftJustified(400, u'0');
    // Rights are counted from 1 and the text from 0, so right 18 is at index 17.
    rights[17] = u'0';
    store().exec(u"UPDATE T_USER SET F_POPEDOMVALUE = ? WHERE F_USERNAME = '收银员'"_s, {rights});
    // The right is taken away before the cashier logs in, so his session starts with the changed
    // rights.
    server->setPassword(u"cashier"_s, u"cash-pw"_s);
    auto cashier = server->openClient(u"cashier"_s, u"cash-pw"_s);
    // Gives the different operators in order of first appearance, or an empty list for a packet
    // without rows.
    const auto operators = [](const OleVariant& aRows) {
        TClientDataSet rows;
        rows.SetData(aRows);
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next())
            out << rows.FieldByName(u"F_USERID"_s)->AsString();
        out.removeDuplicates();
        return out;
    };
    TConsumeRuleClient asCashier(cashier.get());
    // Asks for another operator and for none, since neither may widen the answer.
    for (const QString& asked : {u"op1"_s, QString()}) {
        EXPECT_EQ(operators(asCashier.GetGoodsSaleFilterDetail(kRepFrom, kRepTo, u"'001'"_s, true,
                                                               asked)),
                  QStringList{u"cashier"_s})
            << asked.toStdString();
        // This read is expected to give him no row at all, although L12 is now his.
        EXPECT_EQ(operators(asCashier.GetGoodsSaleDetail(kRepFrom, kRepTo, u"'001'"_s, asked)),
                  QStringList{})
            << asked.toStdString();
    }
    // The same call made by the administrator gives op1's lines, which shows that the narrowing
    // above comes from the user and not from the data.
    TConsumeRuleClient asAdmin(conn.get());
    EXPECT_EQ(
        operators(asAdmin.GetGoodsSaleFilterDetail(kRepFrom, kRepTo, u"'001'"_s, true, u"op1"_s)),
        QStringList{u"op1"_s});
}

// An option the statistics do not know, a period that is no date and a
// detail of nobody are refused with the read's name; a shop list that is not
// one never reaches the statement.
TEST_P(ConsumeReportsTest, UnknownOptionsPeriodsAndListsAreRefused)
{
    TConsumeRuleClient c(conn.get());
    // The calls are wrapped so that they run inside EXPECT_THROW. Each spoils one argument and
    // leaves the others usable: an option, a period (month 13), an empty operator or the shop
    // list.
    const std::function<void()> refused[] = {
        [&] { c.GetGoodsSaleStat(kRepFrom, kRepTo, u"'001'"_s, false, 3); },
        [&] { c.GetGoodsSaleStat(kRepFrom, kRepTo, u"'001'"_s, false, -1); },
        [&] { c.GetGoodsSaleStatA(kRepFrom, kRepTo, u"'001'"_s, 4); },
        [&] { c.GetGoodsSaleStatA(u"三月"_s, kRepTo, u"'001'"_s, 0); },
        [&] { c.GetVByDate(kRepFrom, u"2026-13-01"_s, u"'001'"_s); },
        [&] { c.GetVByDateUserID(kRepFrom, kRepTo, u"'001'"_s, QString()); },
        [&] { c.GetGoodsSaleDetail(kRepFrom, kRepTo, u"'001') OR (1=1"_s, QString()); },
    };
    for (const auto& call : refused)
        EXPECT_THROW(call(), EKivException);
}

KIV_INSTANTIATE_FOR_DIALECTS(ConsumeReportsTest);

} // namespace
