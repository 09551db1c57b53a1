#include "BenchWindows.h"
#include "BenchServer.h"

#include "Cash/CashFrm.h"
#include "Cash/ReadCardFrm.h"
#include "Members/ExpenseCardDeskLogic.h"
#include "Members/FastConsumeFrm.h"

#include "Kiv.CashBehavior.Checkout.h"

#include "AppInfo.h"
#include "Currency.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "datamodules/SharedMemoryDataUnt.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// The classic cashier over loopback and the demo shop: a new bill of three services in room
// 101, and member M1 whose balance of 100 does not cover it.
struct CardShop : BenchFixture<CardShop>
{
    BenchServer bench;
    QTemporaryDir folder;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
    std::unique_ptr<TCashForm> cash;

    CardShop() : bench(chain(), 4, 5000, [](Store& s) { seed(s); })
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
        gSystemParameter.IsMoneySaveCard = 0;
        gSystemParameter.CanCheckBeforeEndConsume = true;
        gSystemParameter.CheckInStartGoods.clear();
        TCashForm::ModalRunner() = [](QDialog&) { return int(QDialog::Rejected); };
        cash = std::make_unique<TCashForm>();
        cash->OpenReceive(QString());
        TClientDataSet& receive = *CdsDSSM->cdsReceive;
        receive.Edit();
        receive.FieldByName(u"F_ROOMID"_s)->SetAsString(u"0010001"_s);
        receive.Post();
        for (const QString& g : {u"0001"_s, u"0002"_s, u"0021"_s})
            cash->AppendConsume(g, true, {}, {}, false, false, false, {});
        TClassicCheckout::Begin(u"储值卡"_s);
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
        s.exec(u"INSERT INTO T_CLIENT (F_AUTOID, F_ID, F_NAME, F_SHOPID, F_STATE, "
               u"F_CANCOSTMONEY, F_INTEGRAL, F_SERVEREBATE, F_SERVEREBATE1, F_SERVEREBATE2, "
               u"F_SERVEREBATE3, F_REBATE, F_GOODSREBATE, F_GOODSREBATE1, F_ISSMSAWOKE, "
               u"F_ISSMSMONTHFEE, F_CANDEBTMONEY, F_LIMITMONEY) VALUES (1, 'M1', "
               u"'张三', '001', '正常', ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0, ?, ?)"_s,
               {m(100), m(10), m(100), m(100), m(100), m(100), m(100), m(100), m(100), m(0),
                m(0)});
    }
};

// A swiped card number to the split on screen: the member read, arrears and the daily use
// count asked, the card-payable amount and the default split worked out, painted.
void BM_SwipeToSplit(benchmark::State& state)
{
    CardShop& shop = CardShop::get();
    gShopWorkerQueueParameter.ClientOneDayUseCount = 5;
    for (auto _ : state) {
        TReadCardForm dialog(shop.cash.get());
        dialog.IsCheckOut = true;
        dialog.IsVIPCard = true;
        dialog.IsCheckOutRequestPassWord = true;
        dialog.SetShowType(3);
        dialog.show();
        dialog.edtID->setText(u"M1"_s);
        dialog.edtIDExit(false);
        if (dialog.VIPMoney() != Currency(100)) {
            state.SkipWithError("the split was not shown");
            break;
        }
        benchmark::DoNotOptimize(dialog.grab());
    }
}
BENCHMARK(BM_SwipeToSplit)->Unit(benchmark::kMillisecond);

// The demo shop over loopback for the quick consumption: card C10001 with room for every
// run, its own tag (its number as tag number) and item 0001 priced 1.
struct CardDesk : BenchFixture<CardDesk>
{
    BenchServer bench;
    QTemporaryDir folder;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;

    CardDesk()
        : bench((CardShop::instance().reset(), CardShop::chain()), 4, 5000,
                [](Store& s) { seed(s); })
    {
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return folder.path(); };
        modules = std::make_unique<TSharedDataModules>(folder.path());
        TClientDataSet& goods = *CdsDSSM->cdsVGoodsIsSale;
        goods.Close();
        goods.ClearFields();
        for (const char* f : {"F_ID", "F_ShowID", "F_NAME", "F_NAMEABC"})
            goods.AddFieldDef(QString::fromLatin1(f), ftString, 100);
        goods.AddFieldDef(u"F_PRICE"_s, ftCurrency, 0);
        goods.CreateDataSet();
        goods.AppendRecord({OleVariant(u"0001"_s), OleVariant(u"A01"_s), OleVariant(u"可乐"_s),
                            OleVariant(u"KL"_s), OleVariant(Currency(1))});
        goods.MergeChangeLog();
        ExpenseCardDesk::SetReceiptPrinter([](const ExpenseCardDesk::TDeskReceipt&) {});
    }
    ~CardDesk() { ExpenseCardDesk::SetReceiptPrinter({}); }
    static void seed(Store& s)
    {
        s.exec(u"UPDATE T_EXPENSECARD SET F_CANCOSTMONEY = ? WHERE F_CARDID = 'C10001'"_s,
               {s.driver().moneyValue(Currency(1000000))});
        s.exec(u"UPDATE T_GOODS SET F_PRICE = ? WHERE F_ID = '0001'"_s,
               {s.driver().moneyValue(Currency(1))});
        s.exec(u"INSERT INTO T_HANDBRAND (F_ID, F_SHOPID, F_STATE, F_CARDID, F_SHOWID, F_TYPE, "
               u"F_ISHIDE) VALUES ('001-OWN1', '001', '空闲', 'IC-C10001', 'C10001', '随意', 1)"_s);
    }
};

// Quick consumption from the swipe to the booked line: the tag and card read, the
// spendable balance worked out, the line's id taken and the booking stored, one line.
void BM_QuickConsumptionSwipeToBooked(benchmark::State& state)
{
    CardDesk& desk = CardDesk::get();
    TFastConsumeForm form;
    form.SetGoods(u"0001"_s, 1);
    form.chkAutoPrint->setChecked(false);
    // The first booking opens the pool's connections and the server's statements.
    form.edtCardId->setText(u"C10001"_s);
    form.CardEntered();
    for (auto _ : state) {
        desk.boxes.clear();
        form.edtCardId->setText(u"C10001"_s);
        form.CardEntered();
        if (!desk.boxes.shown().isEmpty()) {
            state.SkipWithError("the booking was refused");
            break;
        }
    }
}
BENCHMARK(BM_QuickConsumptionSwipeToBooked)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv, [] {
        CardShop::instance().reset();
        CardDesk::instance().reset();
    });
}
