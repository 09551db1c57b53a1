/*
 * Runs the front desk's operations one after another on a test server filled with history, notes
 * the text of the statements SQLite runs meanwhile, and afterwards asks SQLite for the plan of
 * each text. The noting hook has to be in place before the server opens its connections, and a
 * named road has to be begun before a statement counts. The plan's steps name tables by alias and
 * may sit inside views, so they are traced back to real tables before being compared with the list
 * of growing ones. A second, separate test compares the indexes the schema declares with those
 * found on SQLite and PostgreSQL.
 */
#include "DialectStore.h"
#include "ShopHistory.h"

#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.Calc.h"
#include "Kiv.CashBehavior.Checkout.h"
#include "Kiv.CashPro.Checkout.h"
#include "Kiv.CashPro.FormHelper.h"
#include "Kiv.Checkout.AfterCommit.h"
#include "RoomBoardFeed.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/SupplementRuleClient.h"
#include "proxies/TicketRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "GetSaveAllRule.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"
#include "dataset/FieldDef.h"
#include "catalogue/CatalogueSchema.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <mutex>

using namespace Qt::StringLiterals;

// The front desk's roads on a shop with a year of history, with every statement SQLite runs
// on any of the server's connections noted: none may read a table that grows with the
// shop's history from end to end.
namespace history_scan_test {

// The statements prepared on every connection opened while it is installed, by their text.
struct StatementTrace
{
    // Guards the four fields below, since a statement may run on a connection used by another
    // thread. The test reads the results without it, but after end(), when a callback no longer
    // writes to them.
    std::mutex mutex;
    // The road now running. A statement is credited to the name that stands here when it runs, not
    // to the caller that caused it.
    QString road;
    QHash<QString, QString> roadOf; // statement text -> the first road that ran it
    QSet<QString> ran;              // the roads that ran any statement
    // Off until the first begin(), so the statements that fill the database in SetUp are not
    // noted.
    bool on = false;

    // One object for the whole process, because the SQLite callbacks are plain functions and
    // attach() passes them no context. What it has gathered stays for the life of the process:
    // neither begin() nor end() clears it.
    static StatementTrace& get()
    {
        static StatementTrace t;
        return t;
    }
    // Called by SQLite as a statement starts to run; for this kind of event the third argument is
    // the prepared statement. Its text still has the ? placeholders, so runs that differ in their
    // bound values fall together under one key.
    static int noted(unsigned, void*, void* statement, void*)
    {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        StatementTrace& t = get();
        std::lock_guard lock(t.mutex);
        if (t.on && sql) {
            // Counted before the text is looked at: a road that repeats only statements of earlier
            // roads adds nothing to roadOf, yet still shows as having reached the database.
            t.ran.insert(t.road);
            // Trimmed because scansOf() tells the kind of a statement by its first word.
            const QString text = QString::fromUtf8(sql).trimmed();
            if (!text.startsWith(u"--"_s) && !t.roadOf.contains(text))
                t.roadOf.insert(text, t.road);
        }
        return 0;
    }
    // Run by SQLite for each connection as it opens. A result other than SQLITE_OK would make the
    // opening itself fail.
    static int attach(sqlite3* db, char**, const void*)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &noted, nullptr);
        return SQLITE_OK;
    }
    // Reaches only connections opened from now on, so it must come before the server is built. The
    // cast is what the SQLite interface asks for: it declares the entry point without arguments
    // and calls it with the three that attach() takes.
    static void install() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&attach)); }
    // Must name the same function as install(). Connections already open keep their trace.
    static void remove() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&attach)); }
    // Switches straight from one road to the next; no end() is needed in between.
    void begin(const QString& name)
    {
        std::lock_guard lock(mutex);
        road = name;
        on = true;
    }
    // Stops the noting and keeps what was gathered. Used before steps that belong to no road, such
    // as preparing data or explaining the statements.
    void end()
    {
        std::lock_guard lock(mutex);
        on = false;
    }
};

// Tables whose rows pile up as the shop works: bills, lines, technicians, checkouts and their
// payments, clock records, balances' logs, recharges, coupons, journals.
const QSet<QString>& growingTables()
{
    // Upper case, as namesIn() turns the names it finds to upper case before they are looked up
    // here. An entry in lower case would match nothing.
    static const QSet<QString> tables = {
        u"T_RECEIVE"_s,
        u"T_CONSUME"_s,
        u"T_CONSUMEWORKER"_s,
        u"T_CHECKOUT"_s,
        u"T_CHECKOUTPAYMENT"_s,
        u"T_WORKERQUEUESTATISTICS"_s,
        u"T_WORKERQUEUESTATISTICS_H"_s,
        u"T_VIRTUALSTATISTICS"_s,
        u"T_MONEYLOG"_s,
        u"T_SUPPLEMENT"_s,
        u"T_SUPPLEMENTPAYMENT"_s,
        u"T_TICKET"_s,
        u"T_DATAUPLOADLOG"_s,
        u"T_LOCALBILLLOG"_s,
        u"T_TEABILL"_s,
        u"T_GRATISTCONSUME"_s,
        u"T_TAKEOUTDETAIL"_s,
        u"T_INTEGRALCHANGE"_s,
        u"T_PROPAYMENTLIST"_s,
        u"T_MICROPAY"_s,
        u"T_PAYORDER"_s,
        u"T_EXPENSECARDLOG"_s,
        u"T_CLIENT"_s,
        u"T_WORKERQUEUECHANGEFILE"_s,
        u"KIV_MONEYOPERATION"_s,
        u"KIV_CARDCHARGE"_s,
        u"T_MEMBERBYTIME"_s,
        u"T_SYN_RECEIVEACTION"_s,
        u"T_CONSUMECHANGELOG"_s,
        u"T_STOCKINDETAIL"_s,
        u"T_RECEIVE_PREPAY"_s,
    };
    return tables;
}

// The tables a statement names under each name it gives them (their own, or an alias), with
// those of the views it reads that SQLite takes into the statement (not those it materializes,
// whose steps stand under their own name in the plan).
QHash<QString, QSet<QString>> namesIn(const QString& sql, const QHash<QString, QString>& views,
                                      const QSet<QString>& apart)
{
    // Takes a table or view name by its prefix and, if a word follows, that word as its alias,
    // with or without AS. The listed keywords are not aliases: "T_RECEIVE R LEFT JOIN T_CONSUME
    // ON" gives T_RECEIVE with the alias R, and T_CONSUME with none.
    static const QRegularExpression named(
        u"\\b((?:T|KIV|V)_\\w+)(?:\\s+(?:AS\\s+)?(?!ON\\b|WHERE\\b|JOIN\\b|LEFT\\b|INNER\\b|"
        u"CROSS\\b|SET\\b|ORDER\\b|GROUP\\b|UNION\\b|USING\\b|VALUES\\b|LIMIT\\b)(\\w+))?"_s,
        QRegularExpression::CaseInsensitiveOption);
    // A set for each name, because one alias may stand for different tables in different
    // subqueries or views of the same statement. The caller then considers all of them.
    QHash<QString, QSet<QString>> out;
    QStringList texts{sql};
    // Each view's text is searched once, so a view used twice, or one whose own CREATE VIEW text
    // names it, does not keep the loop going.
    QSet<QString> seen;
    while (!texts.isEmpty()) {
        const QString text = texts.takeFirst();
        for (auto m = named.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            const QString table = match.captured(1).toUpper();
            // A table is also entered under its own name, which is what the plan shows when the
            // statement gives no alias.
            out[table].insert(table);
            if (!match.captured(2).isEmpty())
                out[match.captured(2).toUpper()].insert(table);
            if (views.contains(table) && !apart.contains(table) && !seen.contains(table)) {
                seen.insert(table);
                texts << views.value(table);
            }
        }
    }
    return out;
}

// The lines of the statement's plan that read a growing table whole: a scan, an index SQLite
// builds for the statement (which reads the table to build it), or a search by the shop alone
// (which reads everything the shop ever had).
QStringList scansOf(sqlite3* db, const QString& sql, const QHash<QString, QString>& views)
{
    if (!sql.startsWith(u"SELECT"_s, Qt::CaseInsensitive) &&
        !sql.startsWith(u"INSERT"_s, Qt::CaseInsensitive) &&
        !sql.startsWith(u"UPDATE"_s, Qt::CaseInsensitive) &&
        !sql.startsWith(u"DELETE"_s, Qt::CaseInsensitive) &&
        !sql.startsWith(u"WITH"_s, Qt::CaseInsensitive))
        return {};
    // Explaining does not run the statement, so an INSERT or DELETE changes nothing and a
    // read-only connection is enough. The placeholders can stay unbound.
    const QByteArray explain = (u"EXPLAIN QUERY PLAN "_s + sql).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    // A statement that cannot be explained is returned as a finding, so the test fails on it
    // instead of passing it unexamined.
    if (sqlite3_prepare_v2(db, explain.constData(), int(explain.size()), &stmt, nullptr) !=
        SQLITE_OK) {
        // The failed prepare left stmt null, and finalizing null does nothing.
        sqlite3_finalize(stmt);
        return {u"(does not explain: %1)"_s.arg(QString::fromUtf8(sqlite3_errmsg(db)))};
    }
    struct Step
    {
        // The id of the step this one is nested in, or 0 at the top level, which no step has as
        // its id.
        int parent;
        QString detail;
    };
    QHash<int, Step> steps;
    // The ids as the plan lists them. The hash has no order of its own, and the findings should
    // come out in the plan's.
    QList<int> order;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        // A plan row has the step's id in column 0, its parent in column 1 and the readable text
        // in column 3.
        const int id = sqlite3_column_int(stmt, 0);
        steps.insert(id, {sqlite3_column_int(stmt, 1),
                          QString::fromUtf8(
                              reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)))});
        order << id;
    }
    sqlite3_finalize(stmt);
    // The views SQLite runs apart, and which of them each step belongs to.
    static const QRegularExpression apartStep(u"^(?:MATERIALIZE|CO-ROUTINE) (\\w+)"_s);
    QSet<QString> apart;
    // Subqueries and WITH tables can be materialized too, but are left out here: their text is
    // part of the statement itself, so their aliases are found there.
    for (const Step& st : std::as_const(steps)) {
        const QString name = apartStep.match(st.detail).captured(1).toUpper();
        if (views.contains(name))
            apart.insert(name);
    }
    // Climbs from a step through its parents to the nearest view run apart, and gives an empty
    // string if there is none. For a step with parent 5, where step 5 reads "MATERIALIZE V_A", the
    // answer is V_A.
    const auto viewOf = [&](int id) {
        for (int at = steps.value(id).parent; steps.contains(at); at = steps.value(at).parent) {
            const QString name = apartStep.match(steps.value(at).detail).captured(1).toUpper();
            if (apart.contains(name))
                return name;
        }
        return QString();
    };
    // A partial index holds only the rows its condition keeps (the open bills), whatever the
    // history.
    QSet<QString> partial;
    {
        sqlite3_stmt* p = nullptr;
        // Partial indexes are known by the WHERE in their stored CREATE INDEX text. Indexes SQLite
        // makes for a key or a UNIQUE constraint have no stored text and so do not match.
        sqlite3_prepare_v2(db,
                           "SELECT name FROM sqlite_master WHERE type = 'index' AND sql LIKE "
                           "'% WHERE %'",
                           -1, &p, nullptr);
        while (sqlite3_step(p) == SQLITE_ROW)
            partial.insert(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(p, 0))));
        sqlite3_finalize(p);
    }
    // A step that uses no named index, such as a search by the integer primary key, yields an
    // empty name, which is not in the set.
    const auto byPartialIndex = [&](const QString& aDetail) {
        static const QRegularExpression index(u"USING (?:COVERING )?INDEX (\\w+)"_s);
        return partial.contains(index.match(aDetail).captured(1));
    };
    static const QRegularExpression readStep(u"^(?:SCAN|SEARCH) (\\w+)"_s);
    QStringList found;
    for (int id : std::as_const(order)) {
        const QString& detail = steps.value(id).detail;
        const auto m = readStep.match(detail);
        // The condition must be the shop and nothing else: "(F_SHOPID=?)" matches, "(F_SHOPID=?
        // AND F_DATETIME>?)" does not, since the second column narrows the search.
        static const QRegularExpression byShopAlone(u"\\(F_SHOPID=\\?\\)$"_s,
                                                    QRegularExpression::CaseInsensitiveOption);
        // Three kinds of step go on: a SCAN, whatever index it walks; a step with an AUTOMATIC
        // index; and a search by the shop alone, unless its index is partial. So "SEARCH R USING
        // INDEX X (F_SHOPID=?)" is dropped when X is partial and kept otherwise.
        if (!m.hasMatch() || (!detail.startsWith(u"SCAN "_s) && !detail.contains(u"AUTOMATIC"_s) &&
                              !(byShopAlone.match(detail).hasMatch() && !byPartialIndex(detail))))
            continue;
        // An alias is looked up in the text the step belongs to. Inside a view run apart, R may
        // mean another table than R in the outer statement.
        const QString view = viewOf(id);
        const QHash<QString, QSet<QString>> names =
            namesIn(view.isEmpty() ? sql : views.value(view), views, apart);
        // A name that is not found, such as that of a WITH table, gives an empty set and no
        // finding. The break reports a plan line once even if its alias stands for several growing
        // tables.
        for (const QString& table : names.value(m.captured(1).toUpper())) {
            if (growingTables().contains(table)) {
                found << detail;
                break;
            }
        }
    }
    return found;
}

OleVariant changeSet(const QList<std::pair<QString, OleVariant>>& rows)
{
    return changeSetOf(rows);
}

// The client code called here works on process-wide state: the shared data modules, the parameter
// records, the shop id and the user name. SetUp fills it and TearDown puts it back or clears it,
// so two of these tests cannot run at once in one process.
class HistoryScanTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Before the server, or the connections it opens at its start would run without the trace.
        StatementTrace::install();
        server = std::make_unique<TestServer>();
        ShopHistory{}.addTo(store());
        // A balance far above what the checkouts take from this member's card; the newer checkout
        // alone takes 652.
        store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = 'A0000001'"_s,
                     {money(5000000)});
        // Uses left on item 0002, which the third line of classicCheckout() is paid with.
        store().exec(u"INSERT INTO T_MEMBERBYTIME (F_AUTOID, F_ID, F_MEMBERID, F_GOODSID, "
                     u"F_PRICE, F_AMOUNT) VALUES (1, 'MT1', 'A0000001', '0002', ?, ?)"_s,
                     {money(30), money(100000)});
        server->installPool(2, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        // Saved before the lines below overwrite them. Starting from fresh records keeps settings
        // left by an earlier test out of this one.
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gShopWorkerQueueParameter = TShopWorkerQueueParameter{};
        gShopWorkerQueueParameter.IsAllowSetHandBrandNull = true;
        gShopWorkerQueueParameter.IsNullConsumeWorker = true;
        gSystemParameter = TSystemParameter{};
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gCurMonth = Clock::currentDateTime().toString(u"yyyy-MM"_s);
        TCashBaseBehavior::ResetContext();
        // classicCheckout() looks its prices up in this set instead of asking the server.
        CdsDSSM->cdsVGoods->SetData(TGoodsRuleClient().GetVAll(true, false));
        CdsDSSM->cdsRoom->SetData(TRoomRuleClient().GetByShopID(QString()));
        // A handler that does nothing, so the checkouts' messages to members go nowhere.
        TCashProCheckout::SetMessageDelivery([](const TClientSMS&) {});
    }
    void TearDown() override
    {
        // Comes first because a failed assertion can end the test with a road still begun.
        StatementTrace::get().end();
        // Work started after a checkout's commit must finish before the context, the modules and
        // the server are taken away below.
        TCheckoutAfterCommit::WaitForDone();
        TCashProCheckout::SetMessageDelivery({});
        TCashBaseBehavior::ResetContext();
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gUserName.clear();
        modules.reset();
        TestServer::removePool();
        server.reset();
        // Last, once the server is gone, so the hook covers the server's whole life.
        StatementTrace::remove();
    }

    Store& store() { return server->server().store(); }
    // Money in the form the store's driver keeps it, needed wherever a test binds an amount into
    // SQL directly. readMoney() is the way back.
    QVariant money(int yuan) { return store().driver().moneyValue(Currency(yuan)); }
    TDateTime now() const { return TDateTime::fromDateTime(Clock::currentDateTime()); }

    // A bill of lines with a technician each, or more lines for a stored one, as the
    // consumption save sends them.
    OleVariant billSet(const QString& bill, bool isNew, const QStringList& workers,
                       const QString& room)
    {
        TReceiveRuleClient receives;
        TConsumeRuleClient consumes;
        TClientDataSet receive, lines, technicians;
        if (isNew) {
            // The look-ups with the id -1 are made for their columns; the rows are appended here.
            receive.SetData(receives.GetByID(u"-1"_s));
            receive.Append();
            receive.FieldByName(u"F_ID")->SetAsString(bill);
            receive.FieldByName(u"F_SHOPID")->SetAsString(u"001"_s);
            receive.FieldByName(u"F_DATETIME")->SetAsDateTime(now());
            receive.FieldByName(u"F_AMOUNT")->SetAsInteger(1);
            receive.FieldByName(u"F_USERID")->SetAsString(u"admin"_s);
        } else {
            // The stored bill is loaded and edited, so its delta carries an update. An appended
            // row would be sent as a second bill with the same id.
            receive.SetData(receives.GetByID(bill));
            receive.Edit();
        }
        // Set in both cases; for a stored bill this is the move to another room.
        receive.FieldByName(u"F_ROOMID")->SetAsString(room);
        receive.Post();
        // Starts from -1 for a stored bill as well, so the delta holds just the added lines and
        // leaves the earlier ones alone.
        lines.SetData(consumes.GetByReceiveID(u"-1"_s));
        technicians.SetData(consumes.GetConsumeWorkerByRecieveID(u"-1"_s));
        for (const QString& worker : workers) {
            // Made of bill and worker, for example NB1-001-0004, and shared by the line and its
            // one technician row. The same worker given twice for a bill would repeat the id.
            const QString line = bill + u'-' + worker;
            lines.Append();
            lines.FieldByName(u"F_ID")->SetAsString(line);
            lines.FieldByName(u"F_RECEIVEID")->SetAsString(bill);
            lines.FieldByName(u"F_GOODSID")->SetAsString(u"0003"_s);
            lines.FieldByName(u"F_PRICE")->SetAsCurrency(Currency(168));
            lines.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency(1));
            lines.FieldByName(u"F_RECEIVABLESUM")->SetAsCurrency(Currency(168));
            lines.FieldByName(u"F_GATHERINGSUM")->SetAsCurrency(Currency(168));
            lines.FieldByName(u"F_USERID")->SetAsString(u"admin"_s);
            lines.FieldByName(u"F_ENTERDATETIME")->SetAsDateTime(now());
            lines.FieldByName(u"F_STARTDATETIME")->SetAsDateTime(now());
            lines.Post();
            technicians.Append();
            technicians.FieldByName(u"F_ID")->SetAsString(line);
            technicians.FieldByName(u"F_CONSUMEID")->SetAsString(line);
            technicians.FieldByName(u"F_RECEIVEID")->SetAsString(bill);
            technicians.FieldByName(u"F_HEADSHIPID")->SetAsString(u"01"_s);
            technicians.FieldByName(u"F_WORKERID")->SetAsString(worker);
            technicians.Post();
        }
        // The arguments go by position: lines first, technicians second, the bill fifth. The empty
        // ones stand for tables this save does not touch.
        return TGetSaveAllRule::GetConsume(lines.Delta(), technicians.Delta(), {}, {},
                                           receive.Delta(), {}, {}, {}, {}, {}, {}, {}, {});
    }
    void saveBill(const OleVariant& set)
    {
        int errors = 0;
        QString message;
        TConsumeRuleClient().Save(set, errors, message, false);
        // ASSERT leaves this helper, not the test: the failure is recorded and the next road still
        // runs. The same holds for the other helpers.
        ASSERT_EQ(errors, 0) << message.toStdString();
    }

    // The order entry's save of a new bill of two lines with technicians.
    void orderEntry(const QStringList& workers)
    {
        TClientDataSet receive, lines, technicians;
        receive.SetData(TReceiveRuleClient().GetByID(u"-1"_s));
        lines.SetData(TConsumeRuleClient().GetByReceiveID(u"-1"_s));
        technicians.SetData(TConsumeRuleClient().GetConsumeWorkerByRecieveID(u"-1"_s));
        receive.Append();
        // The text 新增 stands in for the bill's id in all three sets, and is what ties the lines
        // and technicians to this row.
        receive.FieldByName(u"F_ID")->SetAsString(u"新增"_s);
        receive.FieldByName(u"F_SHOPID")->SetAsString(u"001"_s);
        receive.FieldByName(u"F_ROOMID")->SetAsString(u"0010012"_s);
        receive.FieldByName(u"F_DATETIME")->SetAsDateTime(now());
        receive.FieldByName(u"F_AMOUNT")->SetAsInteger(1);
        receive.FieldByName(u"F_USERID")->SetAsString(u"admin"_s);
        receive.Post();
        // Temporary ids count upwards from here: two workers get -10000 and -9999, and n is left
        // at -9998, the next free one, from which the two counters below start.
        int n = -10000;
        for (const QString& worker : workers) {
            const QString line = QString::number(n++);
            lines.Append();
            lines.FieldByName(u"F_ID")->SetAsString(line);
            lines.FieldByName(u"F_RECEIVEID")->SetAsString(u"新增"_s);
            lines.FieldByName(u"F_GOODSID")->SetAsString(u"0003"_s);
            lines.FieldByName(u"F_PRICE")->SetAsCurrency(Currency(168));
            lines.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency(1));
            lines.FieldByName(u"F_USERID")->SetAsString(u"admin"_s);
            lines.FieldByName(u"F_ENTERDATETIME")->SetAsDateTime(now());
            lines.Post();
            technicians.Append();
            technicians.FieldByName(u"F_ID")->SetAsString(line);
            technicians.FieldByName(u"F_CONSUMEID")->SetAsString(line);
            technicians.FieldByName(u"F_RECEIVEID")->SetAsString(u"新增"_s);
            technicians.FieldByName(u"F_HEADSHIPID")->SetAsString(u"01"_s);
            technicians.FieldByName(u"F_WORKERID")->SetAsString(worker);
            technicians.Post();
        }
        TCashProBillSets sets;
        // Holds pointers to the local sets, so these must live until the save returns.
        sets.Receive = &receive;
        sets.Consume = &lines;
        sets.ConsumeWorker = &technicians;
        int lineCounter = n;
        int workerCounter = n;
        const TCashProSaveResult r = TCashProFormHelper::SaveReceiveAndConsume(
            sets, false, u"001"_s, lineCounter, workerCounter);
        ASSERT_TRUE(r.Saved) << r.Message.toStdString();
    }

    // The classic cashier's checkout of a new three-line member bill, by card and cash.
    void classicCheckout(const QString& worker)
    {
        // Takes the messages the checkout would show, so that the assertions below can print the
        // last one.
        RecordingMessageBox boxes;
        TClientDataSet ticketEdit, ticketClone;
        ticketEdit.SetData(TTicketRuleClient().GetByReceiveID(u"-1"_s));
        ticketClone.SetData(TTicketRuleClient().GetByID(u"-1"_s));
        // The behaviour class is given the addresses of these locals, and of lineCounter below, so
        // they must outlive the whole checkout.
        TCashBaseBehavior::SetTicketEditCds(&ticketEdit);
        TCashBaseBehavior::SetTicketCloneCds(&ticketClone);
        int lineCounter = -10000;
        TCashBaseBehavior::SetConsumeAutoIDRef(&lineCounter);
        // The classic checkout is not handed the bill: its request names just the payment, so the
        // bill has to be built in the shared module's own sets.
        TClientDataSet& r = *CdsDSSM->cdsReceive;
        TClientDataSet& c = *CdsDSSM->cdsConsume;
        TClientDataSet& w = *CdsDSSM->cdsConsumeWorker;
        r.SetData(TReceiveRuleClient().GetByID(u"-1"_s));
        c.SetData(TConsumeRuleClient().GetByReceiveID(u"-1"_s));
        w.SetData(TConsumeRuleClient().GetConsumeWorkerByRecieveID(u"-1"_s));
        r.Append();
        r.FieldByName(u"F_ID"_s)->SetAsString(u"新增"_s);
        r.FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
        r.FieldByName(u"F_DATETIME"_s)->SetAsDateTime(Clock::now());
        r.FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
        r.FieldByName(u"F_ROOMID"_s)->SetAsString(u"0010013"_s);
        r.FieldByName(u"F_AMOUNT"_s)->SetAsInteger(1);
        r.FieldByName(u"F_CLIENTID"_s)->SetAsString(u"A0000001"_s);
        r.Post();
        // Counts the technician rows' temporary ids, apart from the lines' ids: -10000, -9999 and
        // -9998 for the three rows.
        CdsDSSM->ConsumeWorkerAutoID = -10000;
        CdsDSSM->cdsClient->SetData(TClientRuleClient().GetByID(u"A0000001"_s));
        TCashAssistBehavior::GetMemberbyTime();
        for (int l = 0; l < 3; ++l) {
            // The first two lines are item 0001 at its list price. The third is item 0002 taken
            // from the member's by-time card: F_ISTIME is 1, the price is 0 and the card's owner
            // is named, while F_OLDPRICE keeps the list price.
            const bool card = l == 2;
            const QString item = card ? u"0002"_s : u"0001"_s;
            const QString id = TCashBaseBehavior::NextTemporaryID();
            const OleVariant price =
                CdsDSSM->cdsVGoods->Lookup(u"F_ID"_s, {OleVariant(item)}, u"F_PRICE"_s);
            c.Append();
            c.FieldByName(u"F_ID"_s)->SetAsString(id);
            c.FieldByName(u"F_RECEIVEID"_s)->SetAsString(u"新增"_s);
            c.FieldByName(u"F_GOODSID"_s)->SetAsString(item);
            c.FieldByName(u"F_STATE"_s)->SetAsString(u"正常"_s);
            c.FieldByName(u"F_ENTERDATETIME"_s)->SetAsDateTime(Clock::now());
            c.FieldByName(u"F_STARTDATETIME"_s)->SetAsDateTime(Clock::now());
            c.FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(Currency(1));
            c.FieldByName(u"F_REBATE"_s)->SetAsCurrency(Currency(100));
            c.FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
            c.FieldByName(u"F_ISTIME"_s)->SetAsInteger(card ? 1 : 0);
            c.FieldByName(u"F_OLDPRICE"_s)->SetValue(price);
            c.FieldByName(u"F_PRICE"_s)->SetValue(card ? OleVariant(Currency()) : price);
            if (card)
                c.FieldByName(u"F_TIMEMEMBERID"_s)->SetAsString(u"A0000001"_s);
            c.Post();
            w.Append();
            w.FieldByName(u"F_ID"_s)->SetAsString(QString::number(CdsDSSM->ConsumeWorkerAutoID++));
            w.FieldByName(u"F_CONSUMEID"_s)->SetAsString(id);
            w.FieldByName(u"F_RECEIVEID"_s)->SetAsString(u"新增"_s);
            w.FieldByName(u"F_HEADSHIPID"_s)->SetAsString(u"01"_s);
            w.FieldByName(u"F_WORKERID"_s)->SetAsString(worker);
            w.Post();
        }
        // Has to succeed before the amount due is read, as cdsCheckOut is read right after it.
        ASSERT_TRUE(TClassicCheckout::Begin(u"储值卡"_s)) << boxes.lastText().toStdString();
        const Currency due = CdsDSSM->cdsCheckOut->FieldByName(u"F_GATHERING"_s)->AsCurrency();
        TClassicCheckoutRequest request;
        request.Type = u"储值卡"_s;
        // The two parts add up to exactly the amount due: 20 in cash and the rest from the
        // stored-value card.
        request.Payments = {{u"储值卡"_s, due - Currency(20)}, {u"现金"_s, Currency(20)}};
        request.IsAddReceive = true;
        const TClassicCheckoutResult done = TClassicCheckout::Commit(request);
        ASSERT_TRUE(done.Saved) << done.Message.toStdString() << boxes.lastText().toStdString();
        // Waited for here so that statements run after the commit are still credited to this road,
        // not to a later one.
        TCheckoutAfterCommit::WaitForDone();
    }

    // The newer checkout of a stored bill under its pay id: cash and the member's card.
    void newerCheckout(const QString& bill)
    {
        const QString pay = u"PAY-"_s + bill;
        // The statements from here to begin() only prepare the checkout. The test ends the trace
        // before calling this method, so they count for no road.
        store().exec(u"UPDATE T_RECEIVE SET F_PAYID = ? WHERE F_ID = ?"_s, {pay, bill});
        // Four lines of 168.
        const Currency due(672);
        // Writes one payment row straight into the table, under the pay id that the bill has just
        // been given.
        const auto row = [&](int n, int kind, const QString& name, Currency amount,
                             const QString& client, const QString& key) {
            store().exec(u"INSERT INTO T_PROPAYMENTLIST (F_ID, F_PAYID, F_TYPE, F_NAME, F_MONEY, "
                         u"F_CLIENTID, F_KEYID, F_TICKETTYPE, F_SHOPID, F_DATETIME) VALUES (?, ?, "
                         u"?, ?, ?, ?, ?, '0', '001', ?)"_s,
                         {QString(pay + u'-' + QString::number(n)), pay, kind, name,
                          store().driver().moneyValue(amount), client, key,
                          Clock::currentDateTime()});
        };
        row(1, 0, u"现金"_s, Currency(20), QString(), QString());
        // 20 in cash and 652 from the card make the 672 due.
        row(2, 1, u"储值卡"_s, due - Currency(20), u"A0000001"_s, u"会员"_s);
        TClientDataSet receive, consume, workers;
        receive.SetData(TReceiveRuleClient().GetByPayID(pay));
        // A list of quoted ids ready for an SQL IN, here with one entry: 'NB1'.
        const QString list = u'\'' + bill + u'\'';
        const OleVariant lines = TConsumeRuleClient().GetInReceiveID(list);
        // Loaded just to learn the fields of the lines, since consume needs one more, F_CHECKED,
        // which the query does not bring. Its fields are therefore defined first and the data set
        // afterwards.
        TClientDataSet shape;
        shape.SetData(lines);
        TFieldDefList defs;
        for (int i = 0; i < shape.FieldCount(); ++i)
            defs.push_back(shape.Field(i)->Def());
        TFieldDef tick;
        tick.Name = u"F_CHECKED"_s;
        tick.DataType = ftBoolean;
        tick.FieldKind = fkInternalCalc;
        defs.push_back(tick);
        consume.AddFields(defs);
        consume.SetData(lines);
        // Every line is ticked, so the whole bill is paid.
        for (consume.First(); !consume.Eof(); consume.Next()) {
            consume.Edit();
            consume.FieldByName(u"F_CHECKED"_s)->SetAsBoolean(true);
            consume.Post();
        }
        // Makes the ticks part of the unchanged data; otherwise each line would stand in the
        // change log as edited.
        consume.MergeChangeLog();
        workers.SetData(TConsumeRuleClient().GetConsumeWorkerByRecieveIDS(list));
        QString ids, message;
        TCashConsumeSum sum;
        StatementTrace::get().begin(u"newer checkout"_s);
        TCashProCheckout run;
        bool ok = run.Save(receive, consume, workers, nullptr, due, ids, sum, message, false);
        // The sum that Save() is given to fill goes on to BeginCheckout(). EndCheckout() follows
        // SaveCheckout() whether or not that succeeded, and ok keeps its result.
        if (ok) {
            run.BeginCheckout(pay, Clock::now(), sum, false, QString());
            ok = run.SaveCheckout(message);
            run.EndCheckout();
        }
        ASSERT_TRUE(ok) << message.toStdString();
    }

    // A cash recharge of the member with its payment, balance and log row.
    void recharge(const QString& member, Currency amount)
    {
        QSqlQuery q =
            store().exec(u"SELECT F_CANCOSTMONEY, F_INTEGRAL FROM T_CLIENT WHERE F_ID = ?"_s,
                         {member});
        ASSERT_TRUE(q.next());
        // A null balance counts as zero.
        const Currency before = store().driver().readMoney(q.value(0)).value_or(Currency());
        const Currency points = store().driver().readMoney(q.value(1)).value_or(Currency());
        // Ends the read before the save below writes: an unfinished SELECT would keep a read lock
        // on the SQLite file.
        q.finish();
        // Builds a one-row set from name, type and value, and returns its delta, which is an
        // insert. Strings get a width of 50.
        const auto inserted = [](const QList<std::tuple<QString, TFieldType, OleVariant>>& row) {
            TClientDataSet ds;
            for (const auto& [name, type, value] : row)
                ds.AddFieldDef(name, type, type == ftString ? 50 : 0);
            ds.CreateDataSet();
            std::vector<OleVariant> values;
            for (const auto& cell : row)
                values.push_back(std::get<2>(cell));
            ds.AppendRecord(values);
            return ds.Delta();
        };
        TClientDataSet balance;
        balance.AddFieldDef(u"F_ID"_s, ftString, 20);
        balance.AddFieldDef(u"F_CANCOSTMONEY"_s, ftCurrency);
        balance.AddFieldDef(u"F_INTEGRAL"_s, ftCurrency);
        balance.CreateDataSet();
        balance.AppendRecord({OleVariant(member), OleVariant(before), OleVariant(points)});
        // Makes the appended row count as already stored, so the edit after it gives an update
        // with the old and the new balance. Without this the delta would be an insert of the
        // member. With 100 on the card and 300 paid in, it changes 100 to 400.
        balance.MergeChangeLog();
        balance.Edit();
        balance.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(before + amount);
        balance.Post();
        // The recharge, its payment (-P) and its log row (-L) share this stem, so a second
        // recharge of the same member would repeat the ids.
        const QString id = u"RC-"_s + member;
        // One change set for all four tables. The new balance, before + amount, appears in the
        // recharge, the member and the log, and must be the same in each.
        const OleVariant set = changeSet(
            {{u"T_SUPPLEMENT"_s,
              inserted({{u"F_AUTOID"_s, ftInteger, OleVariant(900001)},
                        {u"F_ID"_s, ftString, OleVariant(id)},
                        {u"F_CLIENTID"_s, ftString, OleVariant(member)},
                        {u"F_SHOPID"_s, ftString, OleVariant(u"001"_s)},
                        {u"F_DATETIME"_s, ftDateTime, OleVariant(now())},
                        {u"F_MONEY"_s, ftCurrency, OleVariant(amount)},
                        {u"F_CANCOSTMONEY"_s, ftCurrency, OleVariant(amount)},
                        {u"F_CLIENTCANCOSTMONEY"_s, ftCurrency, OleVariant(before + amount)},
                        {u"F_TYPE"_s, ftString, OleVariant(u"现金"_s)},
                        {u"F_USERID"_s, ftString, OleVariant(u"admin"_s)}})},
             {u"T_SUPPLEMENTPAYMENT"_s,
              inserted({{u"F_ID"_s, ftString, OleVariant(id + u"-P"_s)},
                        {u"F_TYPE"_s, ftString, OleVariant(u"现金"_s)},
                        {u"F_Money"_s, ftCurrency, OleVariant(amount)},
                        {u"F_SUPPLEMENTID"_s, ftString, OleVariant(id)}})},
             {u"T_CLIENT"_s, balance.Delta()},
             {u"T_MONEYLOG"_s,
              inserted({{u"F_ID"_s, ftString, OleVariant(id + u"-L"_s)},
                        {u"F_MEMBERID"_s, ftString, OleVariant(member)},
                        {u"F_OLDMONEY"_s, ftCurrency, OleVariant(before)},
                        {u"F_CURMONEY"_s, ftCurrency, OleVariant(before + amount)},
                        {u"F_ACTION"_s, ftString, OleVariant(u"充值"_s)}})}});
        // Starts at -1, so a call that never sets it fails the check below as well.
        int errors = -1;
        QString message;
        TSupplementRuleClient().SaveByAllDelta(set, errors, message);
        ASSERT_EQ(errors, 0) << message.toStdString();
    }

    std::unique_ptr<TestServer> server;
    // Declared before modules, which are given its path, and so destroyed after them.
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
};

TEST_F(HistoryScanTest, NoFrontDeskRoadReadsATableThatGrowsWithHistoryWhole)
{
    // The roads build on each other: NB1 is saved with three lines, gets a fourth and is then
    // paid, which is where the 672 of the newer checkout comes from. Each new bill has a room and
    // technicians of its own.
    StatementTrace& trace = StatementTrace::get();
    const QStringList workers = {u"001-0001"_s, u"001-0002"_s, u"001-0003"_s};

    trace.begin(u"bill save"_s);
    saveBill(billSet(u"NB1"_s, true, workers, u"0010011"_s));
    trace.begin(u"more lines and a move"_s);
    saveBill(billSet(u"NB1"_s, false, {u"001-0004"_s}, u"0010014"_s));
    trace.begin(u"order entry"_s);
    orderEntry({u"001-0005"_s, u"001-0006"_s});
    trace.begin(u"classic checkout"_s);
    classicCheckout(u"001-0007"_s);
    // newerCheckout() begins its road itself, after its preparation.
    trace.end();
    newerCheckout(u"NB1"_s);
    trace.begin(u"recharge"_s);
    recharge(u"A0000002"_s, Currency(300));
    trace.begin(u"board refresh"_s);
    ASSERT_TRUE(TRoomBoardFeed::Read(u"001"_s).ok);
    trace.begin(u"queue update"_s);
    TWorkerQueueRuleClient queue;
    queue.UpdateWorkerOverTimeByStartDateTime(u"001"_s);
    queue.UpdateWorkerByDate(Clock::currentDateTime().toString(u"hh:mm:ss"_s), u"001"_s);
    queue.UpdateWorkerQueue(u"001"_s);
    trace.end();

    // Explained on a connection of the test's own: the views' texts name the tables they read.
    const QByteArray file = server->server().settings().store.file.toUtf8();
    // The hook is still installed and attaches to this connection too. As the trace has ended, the
    // explaining adds nothing to roadOf while the loop below walks through it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    QHash<QString, QString> views;
    {
        sqlite3_stmt* v = nullptr;
        // Keyed in upper case, as the names found in statements and plans are turned to upper case
        // before they are looked up.
        sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_master WHERE type = 'view'", -1, &v,
                           nullptr);
        while (sqlite3_step(v) == SQLITE_ROW)
            views.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(v, 0)))
                             .toUpper(),
                         QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(v, 1))));
        sqlite3_finalize(v);
    }
    // Each finding is a failure of its own that does not stop the test, so one run lists them all
    // with road, plan line and statement.
    for (auto s = trace.roadOf.constBegin(); s != trace.roadOf.constEnd(); ++s) {
        for (const QString& scan : scansOf(db, s.key(), views))
            ADD_FAILURE() << s.value().toStdString() << ": " << scan.toStdString() << "\n  "
                          << s.key().toStdString();
    }
    sqlite3_close(db);
    // Without this the test would pass if the trace caught nothing, as there would be no statement
    // to explain. The eight are the seven roads begun here and the newer checkout.
    EXPECT_EQ(trace.ran.size(), 8) << "every road reaches the database";
}

} // namespace history_scan_test

namespace history_scan_test {

// The columns of each index of a table, as the database holds them ("F_A,F_B", upper case).
QSet<QString> indexColumns(Store& store, const QString& table)
{
    QSet<QString> out;
    if (store.settings().driver == StoreSettings::Driver::Postgres) {
        // PostgreSQL folds unquoted names to lower case, so the catalogue is asked for the table
        // that way.
        QSqlQuery q = store.exec(u"SELECT indexdef FROM pg_indexes WHERE tablename = ?"_s,
                                 {table.toLower()});
        // Takes the bracket at the end of the definition: "... USING btree (f_a, f_b)" gives "f_a,
        // f_b", which becomes F_A,F_B once blanks and quotes are removed.
        static const QRegularExpression columns(u"\\(([^)]*)\\)\\s*$"_s);
        while (q.next()) {
            QString list = columns.match(q.value(0).toString()).captured(1);
            list.remove(u' ').remove(u'"');
            out.insert(list.toUpper());
        }
        return out;
    }
    QStringList names;
    QSqlQuery q = store.exec(u"SELECT name FROM pragma_index_list(?)"_s, {table});
    while (q.next())
        names << q.value(0).toString();
    // The names are gathered and this query closed before the columns of each index are asked for.
    q.finish();
    for (const QString& name : std::as_const(names)) {
        QStringList list;
        // Ordered by position, because the order of columns decides which look-ups an index can
        // serve, and the comparison is made on the joined text.
        QSqlQuery c = store.exec(u"SELECT name FROM pragma_index_info(?) ORDER BY seqno"_s, {name});
        while (c.next())
            list << c.value(0).toString().toUpper();
        out.insert(list.join(u','));
    }
    return out;
}

class DeclaredIndexTest : public DialectStoreTest
{
};

// The indexes the look-ups of the roads above rely on are declared once and stand on both
// databases, a new one and one brought up by the schema steps alike.
TEST_P(DeclaredIndexTest, EveryDeclaredIndexStandsOnTheDatabase)
{
    for (const SchemaTable& t : CatalogueSchema::instance().tables()) {
        if (t.indexes.isEmpty())
            continue;
        const QSet<QString> stored = indexColumns(store(), t.name);
        // Checked in one direction: a declared index must exist with the same columns in the same
        // order, while further indexes on the database are no failure. EXPECT lets the loop go on
        // and name each one that is absent.
        for (const QStringList& index : t.indexes)
            EXPECT_TRUE(stored.contains(index.join(u',').toUpper()))
                << t.name.toStdString() << " (" << index.join(u',').toStdString() << ")";
    }
}

// Runs the test once for each database and puts the dialect's name into the test's name, so a
// failure shows which one it concerns.
INSTANTIATE_TEST_SUITE_P(Dialects, DeclaredIndexTest,
                         ::testing::Values(Dialect::Sqlite, Dialect::Postgres),
                         [](const auto& info) { return dialectName(info.param); });

} // namespace history_scan_test
