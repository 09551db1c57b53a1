/*
 * Drives the report rules through their client proxies against a running server, then looks into
 * the server's own store to see what was really kept. Calls without a connection of their own go
 * out as the administrator, and a clerk with chosen rights taken away shows what is refused. Two
 * forms of refusal matter throughout: a rule that says no to the data answers with an error count
 * and a message, while a missing right throws. The template tests add helpers that play both the
 * publishing window and a station fetching its files.
 */
#include "DialectStore.h"

#include "proxies/CheckDeductRuleClient.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/DayLockRuleClient.h"
#include "proxies/DayReportRuleClient.h"
#include "proxies/ReportPrintRuleClient.h"
#include "proxies/UpdateReportFileRuleClient.h"
#include "rpc/RpcClient.h"
#include "rules/reports/DayLockRule.h"
#include "store/Store.h"
#include "store/UserPassword.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace report_files_rules_test {

// The print log, the day lock, the day report's field choice and the report templates, on the
// demo chain with the station's pool logged in as the administrator.
class ReportFilesRulesTest : public DialectPooledServerTest
{
protected:
    // This is the server's store itself, so statements sent through it pass by the rules and their
    // rights. The tests use it to prepare rows and to check results independently of the proxies.
    Store& store() { return server->server().store(); }
    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }
    // Gives the first column of the first row, or an invalid QVariant when there is no row, which
    // then reads as 0 or as an empty text.
    QVariant value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }
    // Brings a time into the form the driver stores for date columns, so that rows inserted by
    // hand compare correctly with those the rules write.
    QVariant t(const QDateTime& at)
    {
        return storeValue(store().driver(), OleVariant(TDateTime::fromDateTime(at)),
                          CatalogueFieldType::DateTime);
    }
    // Loading a packet replaces what the dataset held, pending changes included, so one dataset
    // can serve several calls. It is returned to allow reading the result in the same expression.
    static TClientDataSet& open(TClientDataSet& ds, const OleVariant& packet)
    {
        ds.SetData(packet);
        ds.Open();
        return ds;
    }
    // A user without some rights, by default those of the report and setup windows (11, 108).
    std::unique_ptr<RpcClient> clerk(const QList<int>& aWithout = {11, 108})
    {
        // Rights are numbered from 1 and the text is indexed from 0: right 11 is the character at
        // index 10. A number has to lie between 1 and 307. A list passed by the caller replaces
        // the default one, so clerk({278, 279}) keeps 11 and 108.
        QString rights(307, u'6');
        for (const int right : aWithout)
            rights[right - 1] = u'0';
        // The user name is fixed and a row is inserted at each call, so a test should ask for one
        // clerk only.
        exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE) "
             u"VALUES ('店员', ?, ?, 0)"_s,
             {hashUserPassword(u"clerk-pw"_s), rights});
        return server->openClient(u"店员"_s, u"clerk-pw"_s);
    }
};

TEST_P(ReportFilesRulesTest, AReprintCountsOnAndTheLogFindsTheRecordByAnyOfItsIds)
{
    if (IsSkipped())
        return;
    TReportPrintRuleClient p;
    // The answer is the number of prints so far of this very document: K1 gives 1 and then 2, and
    // another document begins at 1 again.
    EXPECT_EQ(p.AddPrintLog(u"001"_s, u"CheckOutID"_s, {}, u"K1"_s, u"admin"_s), 1);
    EXPECT_EQ(p.AddPrintLog(u"001"_s, u"CheckOutID"_s, {}, u"K1"_s, u"admin"_s), 2);
    EXPECT_EQ(p.AddPrintLog(u"001"_s, u"ConsumeWorkerID"_s, u"C7"_s, u"W7"_s, u"admin"_s), 1);
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    const QString tomorrow = QDate::currentDate().addDays(1).toString(u"yyyy-MM-dd"_s);
    // The expected rows are documents and the details are single prints. K1 is 1 row with 2
    // details; an empty id finds both documents with 2 + 1 = 3 details.
    struct Case
    {
        QString anyId, end;
        int rows, details;
    };
    // The window sends the day after the last day wanted as the end.
    const QList<Case> cases{{u"K1"_s, tomorrow, 1, 2}, {u"C7"_s, tomorrow, 1, 1},
                            {u"W7"_s, tomorrow, 1, 1}, {QString(), tomorrow, 2, 3},
                            {u"K1"_s, today, 0, 0},    {u"K2"_s, tomorrow, 0, 0}};
    // The case ending today finds nothing although K1 was printed today, since the end is the
    // start of that day and not its close.
    for (const Case& c : cases) {
        TClientDataSet rows, details;
        open(rows, p.GetDataByAnyID(u"'001'"_s, c.anyId, today, c.end));
        open(details, p.GetDetailDataByAnyID(u"'001'"_s, c.anyId, today, c.end));
        EXPECT_EQ(rows.RecordCount(), c.rows) << c.anyId.toStdString() << c.end.toStdString();
        EXPECT_EQ(details.RecordCount(), c.details) << c.anyId.toStdString();
        // K1 also occurs in the case without rows, where there would be no record to read, hence
        // the second condition.
        if (c.anyId == u"K1"_s && c.rows == 1) {
            EXPECT_EQ(rows.FieldByName(u"F_Count")->AsInteger(), 2);
            EXPECT_EQ(rows.FieldByName(u"F_CheckOutID")->AsString(), u"K1"_s);
            EXPECT_EQ(details.FieldByName(u"F_PrintLogID")->AsString(),
                      rows.FieldByName(u"F_ID")->AsString());
        }
    }
    // A word in place of a date must be refused as an error rather than be read as an open period.
    EXPECT_THROW(p.GetDataByAnyID(u"'001'"_s, u"K1"_s, u"昨天"_s, tomorrow), EKivException);
}

// A checkout or recharge of a locked day: the windows' question answers true, and the saves
// that change one refuse it themselves.
TEST_P(ReportFilesRulesTest, ACheckoutOrRechargeOfALockedDayIsLockedAndItsChangeRefused)
{
    if (IsSkipped())
        return;
    const QDateTime locked(QDate(2026, 3, 2), QTime(12, 0));
    // KL lies on 2 March at noon and KO two days later. The lock inserted below runs from noon on
    // 1 March to noon on 3 March, so it covers KL and leaves KO open.
    exec(u"INSERT INTO T_CHECKOUT (F_ID, F_SHOPID, F_DATETIME, F_USERID, F_TYPE) VALUES "
         u"('KL', '001', ?, 'admin', '现金'), ('KO', '001', ?, 'admin', '现金')"_s,
         {t(locked), t(locked.addDays(2))});
    // A recharge carries two ids, the number 9301 and the text SL. Both are asked for below and
    // must lead to the same locked record.
    exec(u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_ID, F_SHOPID, F_CLIENTID, F_DATETIME) VALUES "
         u"(9301, 'SL', '001', 'A0000001', ?)"_s,
         {t(locked)});
    exec(u"INSERT INTO T_DAYLOCK (F_SHOPID, F_DAYSTARTDATETIME, F_DAYENDDATETIME, F_USERID, "
         u"F_DATETIME) VALUES ('001', ?, ?, 'admin', ?)"_s,
         {locked.addDays(-1), locked.addDays(1), locked.addDays(1)});
    // Deleting before inserting leaves one row for the switch, whatever the demo data brought and
    // however often it is turned.
    const auto dayLocking = [&](const char16_t* on) {
        exec(u"DELETE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = '001' AND F_ID = "
             u"'IsUseDayReport'"_s);
        exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, F_ID, F_VALUE) VALUES ('001', "
             u"'IsUseDayReport', ?)"_s,
             {QString::fromUtf16(on)});
    };
    TDayLockRuleClient lock;
    // Day locking off: nothing is locked, whatever the periods say.
    dayLocking(u"0");
    EXPECT_FALSE(lock.GetCheckoutIdIsLock(u"001"_s, u"KL"_s));
    dayLocking(u"1");
    struct Case
    {
        bool checkout;
        QString id;
        bool isLocked;
    };
    // The lock question goes through the proxy, while the guard is called directly on the store.
    // Running both on each case keeps the window's answer and the refusal on saving in agreement.
    for (const Case& c : {Case{true, u"KL"_s, true}, Case{true, u"KO"_s, false},
                          Case{false, u"SL"_s, true}, Case{false, u"9301"_s, true}}) {
        EXPECT_EQ(c.checkout ? lock.GetCheckoutIdIsLock(u"001"_s, c.id)
                             : lock.GetSupplentIdIsLock(u"001"_s, c.id),
                  c.isLocked)
            << c.id.toStdString();
        const auto require = [&] {
            c.checkout ? DayLocks::requireCheckoutOpen(store(), c.id)
                       : DayLocks::requireSupplementOpen(store(), c.id);
        };
        if (c.isLocked)
            EXPECT_THROW(require(), EDatabaseError) << c.id.toStdString();
        else
            EXPECT_NO_THROW(require()) << c.id.toStdString();
    }
    // The saves that change a stored checkout refuse one of the closed day.
    TCheckOutRuleClient checkouts;
    // This save reports the lock by answering false without throwing, so the stored type is read
    // afterwards to show that the old one stayed.
    EXPECT_FALSE(checkouts.UpDateCheckOutType(u"KL"_s, u"微信"_s));
    EXPECT_TRUE(checkouts.UpDateCheckOutType(u"KO"_s, u"微信"_s));
    EXPECT_EQ(value(u"SELECT F_TYPE FROM T_CHECKOUT WHERE F_ID = 'KL'"_s).toString(), u"现金"_s);
    // Starting at 0 makes the 1 below proof that the call itself counted the error. The row count
    // then shows that the checkout was not deleted.
    int errors = 0;
    QString message;
    checkouts.DeleteByID(false, u"KL"_s, u"admin"_s, u"001"_s, errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(message, u"结帐单已日结,请反日结后再进行操作!"_s);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_CHECKOUT WHERE F_ID = 'KL'"_s).toInt(), 1);
    // An id nobody stored is no open checkout.
    EXPECT_THROW(lock.GetCheckoutIdIsLock(u"001"_s, u"K-none"_s), EKivException);
    // Locking and unlocking are the lock window's rights.
    auto locker = clerk({278, 279});
    // The proxy works over the clerk's connection through a plain pointer, so the clerk has to
    // outlive it.
    TDayLockRuleClient lockWindow(locker.get());
    EXPECT_THROW(lockWindow.LockData(u"001"_s, u"x"_s, u"y"_s, u"店员"_s), EKivException);
    EXPECT_THROW(lockWindow.UnlockData(u"001"_s, u"x"_s, u"y"_s, u"店员"_s), EKivException);
}

TEST_P(ReportFilesRulesTest, TheFieldChoiceIsNoRowThenOneRowAndNeverTwo)
{
    if (IsSkipped())
        return;
    TDayReportRuleClient r;
    TClientDataSet ds;
    // With no choice stored the packet has no rows but still describes its fields. The append
    // below depends on that, which is why F_VALUE is required before going on.
    open(ds, r.GetDayReportStructure(u"001"_s, u"业绩分类"_s));
    EXPECT_EQ(ds.RecordCount(), 0);
    ASSERT_NE(ds.FindField(u"F_VALUE"), nullptr);
    // Changes only the local dataset; nothing reaches the server until its delta is saved.
    const auto append = [&](const QString& id, const QString& fields) {
        ds.Append();
        ds.FieldByName(u"F_ID")->SetAsString(id);
        ds.FieldByName(u"F_SHOPID")->SetAsString(u"001"_s);
        ds.FieldByName(u"F_TABLENAME")->SetAsString(u"业绩分类"_s);
        ds.FieldByName(u"F_VALUE")->SetAsString(fields);
        ds.Post();
    };
    append(u"001000001"_s, u"F_CLOCKS,F_MONEY"_s);
    // A start value of -1 tells an answer of 0 from a call that never set the count.
    int errors = -1;
    QString message;
    r.SaveDayReportStructure(ds.Delta(), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    open(ds, r.GetDayReportStructure(u"001"_s, u"业绩分类"_s));
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName(u"F_VALUE")->AsString(), u"F_CLOCKS,F_MONEY"_s);
    // Another shop's or report's choice is its own.
    EXPECT_EQ(open(ds, r.GetDayReportStructure(u"002"_s, u"业绩分类"_s)).RecordCount(), 0);

    // A second row of the same report is refused; so is a user without the report's right.
    open(ds, r.GetDayReportStructure(u"001"_s, u"业绩分类"_s));
    // The dataset was loaded afresh just before, so its delta holds this one row and not the one
    // already saved. A different F_ID shows that the refusal depends on shop and report, not on a
    // repeated key.
    append(u"001000002"_s, u"F_DEDUCT"_s);
    r.SaveDayReportStructure(ds.Delta(), errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_DayReportStructure"_s).toInt(), 1);
    auto c = clerk();
    // The refused row is still in the delta and is sent once more. This time the missing right
    // throws, where the administrator got an error count.
    EXPECT_THROW(TDayReportRuleClient(c.get()).SaveDayReportStructure(ds.Delta(), errors, message),
                 EKivException);
    // The building methods no station calls are not served.
    EXPECT_THROW(r.GetDayReportIsRun(), EKivException);
}

// The upgrade exchange: a file published to two stations is fetched once by each.
class ReportTemplatesTest : public ReportFilesRulesTest
{
protected:
    // Each station becomes one target row; an empty list makes publish() send a null packet in
    // place of the second delta.
    struct Publish
    {
        QString id, path, name;
        QByteArray bytes;
        QStringList stations;
    };
    // The window's two deltas: the file row and its target rows.
    std::pair<int, QString> publish(const Publish& p, RpcClient* connection = nullptr)
    {
        // A null connection means the administrator's pool; a clerk's connection sends every call
        // below with that clerk's rights.
        TUpdateReportFileRuleClient r(connection);
        TClientDataSet file, targets;
        // No test stores a file under this id, so the packet brings just the fields for the row
        // appended next.
        open(file, r.GetUpdateReportFileById(u"-1"_s));
        file.Append();
        file.FieldByName(u"F_ID")->SetAsString(p.id);
        file.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
        file.FieldByName(u"F_FILE")->SetValue(OleVariant(p.bytes));
        file.FieldByName(u"F_FILENAME")->SetAsString(p.name);
        file.FieldByName(u"F_FILEPATH")->SetAsString(p.path);
        file.FieldByName(u"F_USERID")->SetAsString(u"admin"_s);
        file.FieldByName(u"F_INDEX")->SetAsInteger(4711);
        file.Post();
        open(targets, r.GetUpdateReportFileComputeByPId(p.id));
        int n = 0;
        // The target ids are built from the file's id and a counter: F1 for PC-A and PC-B gives
        // F1-1 and F1-2, both pointing back to F1 through F_PID.
        for (const QString& station : p.stations) {
            targets.Append();
            targets.FieldByName(u"F_ID")->SetAsString(p.id + u'-' + QString::number(++n));
            targets.FieldByName(u"F_PID")->SetAsString(p.id);
            targets.FieldByName(u"F_COMPUTEID")->SetAsString(station);
            targets.FieldByName(u"F_COMPUTENAME")->SetAsString(u"前台"_s + QString::number(n));
            targets.FieldByName(u"F_SHOPID")->SetAsString(u"001"_s);
            // With 0 the row shows up in the station's waiting list, until fetch() marks it.
            targets.FieldByName(u"F_ISUPGRADED")->SetAsInteger(0);
            targets.Post();
        }
        int errors = -1;
        QString message;
        r.Save(file.Delta(), p.stations.isEmpty() ? OleVariant() : targets.Delta(), errors,
               message);
        // A refusal by the rule comes back as the pair, whereas a missing right leaves this
        // function as an exception.
        return {errors, message};
    }
    // What one station's fetch job does against the server: each waiting file once, marked.
    QList<QByteArray> fetch(const QString& station)
    {
        TUpdateReportFileRuleClient r;
        TClientDataSet waiting;
        open(waiting, r.GetWaitForUpdateListByComputeId(station));
        QList<QByteArray> got;
        // The loop walks a local copy of the list, so marking rows on the server does not disturb
        // it.
        for (waiting.First(); !waiting.Eof(); waiting.Next()) {
            TClientDataSet file;
            // Two ids are in play: F_PID leads to the shared file, F_ID names this station's
            // target row. Marking by F_ID leaves the file waiting for the other stations.
            open(file, r.GetUpdateReportFileById(waiting.FieldByName(u"F_PID")->AsString()));
            got << file.FieldValue(u"F_FILE").toBytes();
            EXPECT_TRUE(r.MarkFileIsDownLoaded(waiting.FieldByName(u"F_ID")->AsString()));
        }
        return got;
    }
    int files() { return value(u"SELECT COUNT(*) FROM T_UPDATE_REPORTFILE"_s).toInt(); }
    int targetRows()
    {
        return value(u"SELECT COUNT(*) FROM T_UPDATE_REPORTFILE_COMPUTE"_s).toInt();
    }
};

TEST_P(ReportTemplatesTest, APublishedFileReachesEachStationOnceAndGoesWithItsTargets)
{
    if (IsSkipped())
        return;
    const QByteArray bytes("<report>v2</report>");
    const auto [errors, message] =
        publish({u"F1"_s, u"Report\\"_s, u"CheckOut.fr3"_s, bytes, {u"PC-A"_s, u"PC-B"_s}});
    ASSERT_EQ(errors, 0) << message.toStdString();
    TUpdateReportFileRuleClient r;
    TClientDataSet list;
    open(list, r.GetUpdateReportFileList());
    ASSERT_EQ(list.RecordCount(), 1);
    // The list leaves the file's bytes out; they travel only when one file is asked for by its id.
    EXPECT_EQ(list.FindField(u"F_FILE"), nullptr);
    EXPECT_EQ(open(list, r.GetUpdateReportFileComputeList()).RecordCount(), 2);
    for (const QString& station : {u"PC-A"_s, u"PC-B"_s})
        EXPECT_EQ(fetch(station), QList<QByteArray>{bytes}) << station.toStdString();
    // A second round finds nothing, as every target is marked by now, and PC-C was never a target.
    for (const QString& station : {u"PC-A"_s, u"PC-B"_s, u"PC-C"_s})
        EXPECT_TRUE(fetch(station).isEmpty()) << station.toStdString();

    // Deleting the file must take its two target rows along. The second delete finds nothing and
    // answers false.
    EXPECT_TRUE(r.DeleteUpdateReportFileById(u"F1"_s));
    EXPECT_EQ(files(), 0);
    EXPECT_EQ(targetRows(), 0);
    EXPECT_FALSE(r.DeleteUpdateReportFileById(u"F1"_s));
}

TEST_P(ReportTemplatesTest, AForgedOrOversizedPublicationIsRefusedWhole)
{
    if (IsSkipped())
        return;
    exec(u"DELETE FROM T_SYSTEMPARAMETERS WHERE F_ID = 'FileManageSize'"_s);
    exec(u"INSERT INTO T_SYSTEMPARAMETERS (F_ID, F_VALUE) VALUES ('FileManageSize', '2')"_s);
    const QByteArray small(2047, 'x');
    // The limit of 2 counts whole kilobytes: these 3072 bytes make 3 and are refused, while the
    // 3071 bytes published at the end still make 2 and pass.
    const QByteArray large(3 * 1024, 'x');
    const QStringList two{u"PC-A"_s, u"PC-B"_s};
    struct Case
    {
        QString path, name;
        QByteArray bytes;
        QStringList stations;
        QString refusal;
    };
    // Each case spoils a single thing and leaves the rest valid, so the message can be tied to its
    // cause. The paths climb up at once, climb up from inside, name a drive and start at the root;
    // then the name itself climbs up or is empty.
    const QList<Case> cases{
        {u"..\\..\\"_s, u"x.fr3"_s, small, two, u"程序目录"_s},
        {u"Report\\..\\..\\"_s, u"x.fr3"_s, small, two, u"程序目录"_s},
        {u"C:\\Windows\\"_s, u"x.fr3"_s, small, two, u"程序目录"_s},
        {u"\\etc\\"_s, u"x.fr3"_s, small, two, u"程序目录"_s},
        {u"Report\\"_s, u"..\\x.fr3"_s, small, two, u"程序目录"_s},
        {u"Report\\"_s, QString(), small, two, u"程序目录"_s},
        {u"Report\\"_s, u"x.fr3"_s, large, two, u"文件超过设定大小"_s},
        {u"Report\\"_s, u"x.fr3"_s, small, {}, u"请选择需要升级的客户端"_s},
    };
    for (const Case& c : cases) {
        const auto [errors, message] = publish({u"F9"_s, c.path, c.name, c.bytes, c.stations});
        EXPECT_EQ(errors, 1) << c.path.toStdString() << c.name.toStdString();
        EXPECT_TRUE(message.contains(c.refusal)) << message.toStdString();
        // A zero sum shows that neither the file nor any target row was left behind. It also
        // allows F9 to be used again in the next case.
        EXPECT_EQ(files() + targetRows(), 0) << c.path.toStdString();
    }
    // Exactly the limit passes; publishing needs the setup right.
    EXPECT_EQ(publish({u"F9"_s, {}, u"x.fr3"_s, QByteArray(2 * 1024 + 1023, 'x'), two}).first, 0);
    auto c = clerk();
    EXPECT_THROW(publish({u"F8"_s, {}, u"y.fr3"_s, small, two}, c.get()), EKivException);
    EXPECT_THROW(TUpdateReportFileRuleClient(c.get()).DeleteUpdateReportFileById(u"F9"_s),
                 EKivException);
    // One file means both calls by the clerk were without effect: F8 was not stored and F9 was not
    // deleted.
    EXPECT_EQ(files(), 1);
}

// A wage check sent again with the next one (its first answer lost) is stored once: two
// presses are two checks, never three.
TEST_P(ReportFilesRulesTest, AWageCheckSentAgainIsStoredOnce)
{
    if (IsSkipped())
        return;
    // The dataset is built by hand and never reloaded from the server, so its delta keeps growing
    // like that of a station that got no answer.
    TClientDataSet checks;
    checks.AddFieldDef(u"F_ID"_s, ftWideString, 20);
    checks.AddFieldDef(u"F_WorkerID"_s, ftWideString, 30);
    checks.AddFieldDef(u"F_Deduct"_s, ftCurrency);
    checks.AddFieldDef(u"F_DateTime"_s, ftDateTime);
    checks.AddFieldDef(u"F_ShopId"_s, ftWideString, 10);
    checks.AddFieldDef(u"F_CheckDateTime"_s, ftDateTime);
    checks.CreateDataSet();
    // Each press adds one check but sends the whole delta, so the second call carries both ids.
    // The save has to accept the known one without an error and without storing it twice.
    const auto press = [&](const QString& id) {
        checks.Append();
        checks.FieldByName(u"F_ID"_s)->SetAsString(id);
        checks.FieldByName(u"F_WorkerID"_s)->SetAsString(u"001-0001"_s);
        checks.FieldByName(u"F_Deduct"_s)->SetAsCurrency(Currency::fromString(u"196.50"));
        checks.FieldByName(u"F_DateTime"_s)
            ->SetAsDateTime(TDateTime::fromDateTime(QDateTime(QDate(2026, 3, 1), QTime(18, 0))));
        checks.FieldByName(u"F_ShopId"_s)->SetAsString(u"001"_s);
        checks.FieldByName(u"F_CheckDateTime"_s)->SetAsDateTime(Clock::now());
        checks.Post();
        int errors = -1;
        QString message;
        TCheckDeductRuleClient().Save(checks.Delta(), errors, message);
        EXPECT_EQ(errors, 0) << message.toStdString();
    };
    press(u"001-000001"_s); // stored, but the station never heard it: the record stays
    press(u"001-000002"_s); // sends the first again with its own
    // Three rows were sent in all, 1 and then 2, and two may be stored. The next line makes sure
    // that the repeated one is not the double.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_CHECKDEDUCT"_s).toInt(), 2);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_CHECKDEDUCT WHERE F_ID = '001-000001'"_s).toInt(), 1);
}

KIV_INSTANTIATE_FOR_DIALECTS(ReportFilesRulesTest);
KIV_INSTANTIATE_FOR_DIALECTS(ReportTemplatesTest);

} // namespace report_files_rules_test
