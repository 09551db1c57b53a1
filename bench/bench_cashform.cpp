#include "BenchWindows.h"
#include "BenchServer.h"

#include "Cash/CashFrm.h"
#include "Cash/InputCheckOutFrm.h"

#include "AppInfo.h"
#include "Currency.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "datamodules/SharedMemoryDataUnt.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kLines = 20;
// The bills the checkout benchmark settles, one an iteration.
constexpr int kCheckoutBills = 40;

// The classic cashier over loopback and the demo shop: bill "R1" in room 101 with 20 lines
// of services, each with its own technician (20 technicians), the station's lists downloaded
// as at login; message boxes answered with their default.
struct CashShop : BenchFixture<CashShop>
{
    BenchServer bench;
    QTemporaryDir folder;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;

    CashShop() : bench(chain(), 4, 5000, [](Store& s) { seed(s); })
    {
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return folder.path(); };
        modules = std::make_unique<TSharedDataModules>(folder.path());
        GetLocalData({}, folder.path());
        gShopWorkerQueueParameter.EnableNewCheckout = false;
        gShopWorkerQueueParameter.IsAllowSetHandBrandNull = true;
        gShopWorkerQueueParameter.IsNullConsumeWorker = true;
        TCashForm::ModalRunner() = [](QDialog&) { return int(QDialog::Rejected); };
    }
    static DemoShopOptions chain()
    {
        DemoShopOptions o;
        o.shops = 1;
        o.roomsPerShop = 30;
        o.handTagsPerShop = 30;
        o.workersPerShop = kLines;
        o.members = 0;
        return o;
    }
    static void seed(Store& s)
    {
        seedBill(s, u"R1"_s, u"0010001"_s);
        for (int b = 1; b <= kCheckoutBills; ++b)
            seedBill(s, u"C%1"_s.arg(b), u"001%1"_s.arg(b % 30 + 1, 4, 10, QChar(u'0')));
        // The bills to check out have their clocks ended.
        s.exec(u"UPDATE T_CONSUME SET F_ENDDATETIME = ? WHERE F_RECEIVEID <> 'R1'"_s,
               {Clock::currentDateTime().addSecs(-60)});
    }
    static void seedBill(Store& s, const QString& aBill, const QString& aRoom)
    {
        const auto m = [&s](qint64 v) { return s.driver().moneyValue(Currency(v)); };
        const QDateTime opened = Clock::currentDateTime().addSecs(-3600);
        s.exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
               u"F_EARNEST, F_USERID, F_ISSTROKECARD) VALUES (?, '001', ?, ?, 2, ?, "
               u"'admin', 0)"_s,
               {aBill, aRoom, opened, m(0)});
        for (int i = 0; i < kLines; ++i) {
            const QString line = aBill + u"-C%1"_s.arg(i + 1, 2, 10, QChar(u'0'));
            const QString goods = u"%1"_s.arg(i % 16 + 1, 4, 10, QChar(u'0'));
            s.exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_STARTDATETIME, "
                   u"F_AMOUNT, F_PRICE, F_OLDPRICE, F_RECEIVABLESUM, F_GATHERINGSUM, F_OLDSUM, "
                   u"F_USERID, F_REBATE, F_CLIENTREBATE, F_CLIENTGOODSREBATE, F_PROMOTIONREBATE, "
                   u"F_CHECKOUTREBATE, F_ISPROMOTION, F_ISTOGO, F_COST, F_ISPRESENT, "
                   u"F_CANREBATE, F_ISTIME, F_ISSTORAGE, F_ISADDCLOCK, F_ISROOMCOST, F_ISPRIOR, "
                   u"F_TICKETMONEY) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'admin', ?, ?, ?, ?, "
                   u"?, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0)"_s,
                   {line, aBill, goods, opened.addSecs(60 * i), m(1), m(98), m(98), m(98), m(98),
                    m(98), m(100), m(100), m(100), m(100), m(100)});
            s.exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
                   u"F_WORKERID, F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE) "
                   u"VALUES (?, ?, ?, '01', ?, 0, ?, ?, '元')"_s,
                   {QString(aBill + u"-W%1"_s.arg(i + 1)), line, aBill,
                    u"001-%1"_s.arg(i + 1, 4, 10, QChar(u'0')), m(100), m(30)});
        }
    }
};

// From a new window to the bill shown: the set-up lists, the bill's reads in their order,
// its pricing, the show and one paint of the whole window at 1366x768.
void BM_CashFormOpenTwentyLineBill(benchmark::State& state)
{
    CashShop::get();
    for (auto _ : state) {
        auto* form = new TCashForm();
        form->resize(1366, 768);
        form->OpenReceive(u"R1"_s);
        form->show();
        benchmark::DoNotOptimize(form->grab());
        if (CdsDSSM->cdsConsume->RecordCount() != kLines ||
            form->Logic().cdsConsumeWorker.RecordCount() != kLines)
            state.SkipWithError("the bill did not load whole");
        state.PauseTiming();
        delete form;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CashFormOpenTwentyLineBill)->Unit(benchmark::kMillisecond);

// "保存F6"'s save of that bill after one line's amount changed: the charge rules, the one
// call that stores the bill, and the follow-ups.
void BM_CashFormSaveOneChangedLine(benchmark::State& state)
{
    CashShop::get();
    auto form = std::make_unique<TCashForm>();
    form->OpenReceive(u"R1"_s);
    TClientDataSet& lines = *CdsDSSM->cdsConsume;
    int amount = 1;
    for (auto _ : state) {
        state.PauseTiming();
        amount = amount == 1 ? 2 : 1;
        lines.First();
        lines.Edit();
        lines.FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(Currency(amount));
        lines.Post();
        state.ResumeTiming();
        bool added = false;
        if (!form->SaveReceiveAndConsume(false, added, false, QString()))
            state.SkipWithError("the save was refused");
    }
}
BENCHMARK(BM_CashFormSaveOneChangedLine)->Unit(benchmark::kMillisecond);

// "现金F4" on an open 20-line bill to the next new bill: the charge rules and pricing, the
// entry dialog confirmed as it opens, the bill's ids, the payment rows and the one checkout
// call over loopback, the states, queue and after-commit steps, and the window's new bill.
// Target: under 400 ms.
void BM_CashFormCashCheckoutToNewBill(benchmark::State& state)
{
    CashShop::get();
    auto form = std::make_unique<TCashForm>();
    form->resize(1366, 768);
    form->findChild<QCheckBox*>(u"cbCloseAfterSave"_s)->setChecked(false);
    form->findChild<QCheckBox*>(u"cbCheckOutPrint"_s)->setChecked(false);
    const auto runner = TCashForm::ModalRunner();
    TCashForm::ModalRunner() = [](QDialog& aDialog) {
        if (auto* input = qobject_cast<TInputCheckOuTForm*>(&aDialog)) {
            input->bbtnOKClick();
            return input->result();
        }
        return int(QDialog::Rejected);
    };
    int bill = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (++bill > kCheckoutBills) {
            state.SkipWithError("out of open bills");
            break;
        }
        form->OpenReceive(u"C%1"_s.arg(bill));
        QCoreApplication::processEvents();
        state.ResumeTiming();
        form->Button(u"bbtnCheckOut"_s)->click();
        if (form->LastCheckout().CheckoutID.isEmpty() || !form->ReceiveID().isEmpty()) {
            const QString why = CashShop::get().boxes.lastText();
            state.SkipWithError(("the bill was not checked out: " + why.toStdString()).c_str());
            break;
        }
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    TCashForm::ModalRunner() = runner;
}
BENCHMARK(BM_CashFormCashCheckoutToNewBill)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kCheckoutBills - 5);

} // namespace

int main(int argc, char** argv)
{
    // The server ends while the database drivers are there.
    return runWindowBenchmarks(argc, argv, [] {
        CashShop::instance().reset();
    });
}
