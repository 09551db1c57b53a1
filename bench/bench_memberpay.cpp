#include "BenchWindows.h"
#include "BenchServer.h"

#include "CashPro/ClientProFrm.h"
#include "CashPro/InputClientProFrm.h"

#include "AppInfo.h"
#include "Currency.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// Member M1 of shop 001 with a balance of 500 and ten time-card items, over loopback.
struct MemberShop : BenchFixture<MemberShop>
{
    BenchServer bench;
    QTemporaryDir folder;
    RecordingMessageBox boxes;

    MemberShop() : bench(chain(), 4, 5000, [](Store& s) { seed(s); })
    {
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return folder.path(); };
    }
    static DemoShopOptions chain()
    {
        DemoShopOptions o;
        o.shops = 1;
        o.roomsPerShop = 5;
        o.handTagsPerShop = 5;
        o.workersPerShop = 2;
        o.members = 0;
        return o;
    }
    static void seed(Store& s)
    {
        const auto m = [&s](qint64 v) { return s.driver().moneyValue(Currency(v)); };
        s.exec(u"INSERT INTO T_CLIENT (F_ID, F_NAME, F_SHOPID, F_CANCOSTMONEY, F_INTEGRAL, "
               u"F_SERVEREBATE, F_SERVEREBATE1, F_SERVEREBATE2, F_SERVEREBATE3, F_REBATE) "
               u"VALUES ('M1', '张三', '001', ?, ?, ?, ?, ?, ?, ?)"_s,
               {m(500), m(10), m(100), m(100), m(100), m(100), m(100)});
        for (int i = 1; i <= 10; ++i)
            s.exec(u"INSERT INTO T_MEMBERBYTIME (F_AUTOID, F_ID, F_MEMBERID, F_GOODSID, "
                   u"F_PRICE, F_AMOUNT) VALUES (?, ?, 'M1', ?, ?, ?)"_s,
                   {i, u"MT%1"_s.arg(i), u"%1"_s.arg(i, 4, 10, QChar(u'0')), m(80), m(5)});
    }
};

// A swiped card number to the card payment panel on screen: the member's read, the panel
// built with the amount due and its points, shown and painted.
void BM_SwipeToCardPanel(benchmark::State& state)
{
    MemberShop::get();
    TInputClientProForm lookup;
    lookup.SetRestNeed(Currency(80));
    for (auto _ : state) {
        if (lookup.FindClient(u"M1"_s) != 1) {
            state.SkipWithError("the member was not found");
            break;
        }
        TClientProForm panel(lookup.cdsVClient());
        panel.SetNoNeedPassword(false);
        panel.SetRestNeed(Currency(80));
        panel.show();
        benchmark::DoNotOptimize(panel.grab());
    }
}
BENCHMARK(BM_SwipeToCardPanel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv, [] {
        MemberShop::instance().reset();
    });
}
