#include "BenchServer.h"
#include "BenchStation.h"
#include "BenchWindows.h"

#include "Worker/SatisfyRuleLogic.h"
#include "queue/SatisfyCardScan.h"

#include "MessageBox.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace bench_satisfy {

// Shop 001 with an open bill whose technician line serves an item a satisfaction rule covers;
// the station of shop 001 over loopback.
struct SatisfyShop : BenchFixture<SatisfyShop>
{
    BenchServer bench;
    QTemporaryDir folder;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
    QString worker;

    SatisfyShop() : bench(oneShopOfWorkers(10), 4, 5000, &seed)
    {
        modules = adminStationOfShop001(folder.path());
        QSqlDatabase db = bench.server->store().database();
        QSqlQuery q(db);
        q.exec(u"SELECT w.F_ID FROM T_WORKER w JOIN T_CONSUMEWORKER c ON "
               u"c.F_WORKERID = w.F_ARCHIVESID WHERE c.F_ID = 'BCW1'"_s);
        if (q.next())
            worker = q.value(0).toString();
    }
    static void seed(Store& s)
    {
        QSqlDatabase db = s.database();
        const QString archive =
            seedColumn(db, u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_SHOPID = '001' "
                           u"ORDER BY F_ARCHIVESID"_s)
                .value(0);
        const QString room =
            seedColumn(db, u"SELECT F_ID FROM T_ROOM WHERE F_SHOPID = '001' ORDER BY F_ID"_s)
                .value(0);
        const QString item = u"0001"_s;
        const QVariant one = s.driver().moneyValue(Currency(1));
        const QDateTime at(QDate(2026, 1, 5), QTime(10, 0));
        s.exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
               u"F_EARNEST, F_USERID, F_ISSTROKECARD) VALUES ('BR1', '001', ?, ?, 1, ?, "
               u"'admin', 0)"_s,
               {room, at, s.driver().moneyValue(Currency())});
        s.exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_STARTDATETIME, "
               u"F_ENDDATETIME, F_ENTERDATETIME, F_AMOUNT, F_PRICE, F_GATHERINGSUM, F_USERID) "
               u"VALUES ('BC1', 'BR1', ?, ?, ?, ?, ?, ?, ?, 'admin')"_s,
               {item, at, at.addSecs(3000), at, one, one, one});
        s.exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_HEADSHIPID, F_WORKERID, "
               u"F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE) "
               u"VALUES ('BCW1', 'BC1', '01', ?, 0, ?, ?, '1')"_s,
               {archive, one, one});
        s.exec(u"INSERT INTO T_SATISFYCARD (F_ID, F_SHOPID, F_CONTACTITEM, F_MONEY) "
               u"VALUES ('BS1', '001', ?, ?)"_s,
               {item, s.driver().moneyValue(Currency(5))});
    }
};

// Target: one commission-mode scan, from the scanner's bytes to the stored record over
// loopback, under 30 ms (every run after the first sets the line's commission again).
void BM_CommissionScan(benchmark::State& state)
{
    SatisfyShop& shop = SatisfyShop::get();
    TSatisfyCardScanLogic logic(shop.folder.path());
    const QByteArray card = "<Kiv Command=\"SatisfyCard\">" +
                            (u"BCW1,"_s + shop.worker + u",0"_s).toUtf8().toBase64() + "</Kiv>";
    QString last;
    logic.SetLogged([&](const QString&, const QString& aText) { last = aText; });
    for (auto _ : state)
        logic.Receive(card);
    if (!last.contains(u"员工满意提成"_s) || last.contains(u"失败"_s))
        state.SkipWithError(QString(u"the scan was not credited: "_s + last).toStdString().c_str());
}
BENCHMARK(BM_CommissionScan)->Unit(benchmark::kMillisecond);

// Target: pruning an offer of 1,000 items against 200 rules of five items each under 50 ms.
void BM_PruneTakenItems(benchmark::State& state)
{
    TClientDataSet items;
    items.AddFieldDef(u"F_ID"_s, ftString, 30);
    items.AddFieldDef(u"F_NAME"_s, ftString, 100);
    items.CreateDataSet();
    for (int i = 0; i < 1000; ++i)
        items.AppendRecord(
            {OleVariant(u"G%1"_s.arg(i, 4, 10, QChar(u'0'))), OleVariant(u"项目%1"_s.arg(i))});
    const OleVariant packet = items.Data();
    QList<QStringList> rules;
    for (int r = 0; r < 200; ++r) {
        QStringList ids;
        for (int k = 0; k < 5; ++k)
            ids << u"G%1"_s.arg((r * 5 + k) % 1000 * 7 % 1000, 4, 10, QChar(u'0'));
        rules << ids;
    }
    TRuleItemPicker picker;
    picker.Rules = [&](bool) { return rules; };
    picker.Load(packet);
    int left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        picker.Restore();
        state.ResumeTiming();
        picker.PruneTakenItems(true);
        left = picker.Available.RecordCount();
    }
    if (left != 0)
        state.SkipWithError("the offer keeps taken items");
}
BENCHMARK(BM_PruneTakenItems)->Unit(benchmark::kMillisecond);

} // namespace bench_satisfy

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv, [] { bench_satisfy::SatisfyShop::instance().reset(); });
}
