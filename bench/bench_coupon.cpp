#include "BenchServer.h"
#include "BenchWindows.h"

#include "Cash/CashFrm.h"
#include "FakeKivPayService.h"
#include "Members/FastInputTicketFrm.h"

#include "AppInfo.h"
#include "Kiv.CashBehavior.Calc.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "datamodules/SharedMemoryDataUnt.h"

#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace bench_coupon {

// The open-bill cashier over loopback and the demo shop on a bill of three lines, the own
// pay service's fake on 127.0.0.1 answering at once, and the coupon type of its codes.
struct CouponShop : BenchFixture<CouponShop>
{
    BenchServer bench;
    QTemporaryDir folder;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
    FakeKivPayService pay{u"bench-coupon-key"_s};
    std::unique_ptr<TCashForm> cash;
    int autoId = -10000;
    int codes = 0;

    CouponShop() : bench(chain(), 4, 5000, [](Store& s) { seed(s); })
    {
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return folder.path(); };
        modules = std::make_unique<TSharedDataModules>(folder.path());
        GetLocalData({}, folder.path());
        TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
        p.EnableNewCheckout = false;
        p.IsAllowSetHandBrandNull = true;
        p.IsNullConsumeWorker = true;
        p.IsUseHandbrand = 0;
        p.KivPayBaseURI = pay.base();
        p.KivTicketTypeId = u"07"_s;
        p.OnlineDestineTenantCode = u"TEN-1"_s;
        gSystemParameter.CheckInStartGoods.clear();
        TKivPayRule::SaveKivPaySettings(folder.path() + u'/', true, u"T001"_s,
                                        u"bench-coupon-key"_s);
        cash = std::make_unique<TCashForm>();
        cash->OpenReceive(QString());
        CdsDSSM->cdsReceive->Edit();
        CdsDSSM->cdsReceive->FieldByName(u"F_ROOMID"_s)->SetAsString(u"0010001"_s);
        CdsDSSM->cdsReceive->Post();
        for (const QString& g : {u"0001"_s, u"0002"_s, u"0004"_s})
            cash->AppendConsume(g, true, {}, {}, false, false, false, {});
    }
    static DemoShopOptions chain()
    {
        DemoShopOptions o;
        o.shops = 1;
        o.roomsPerShop = 30;
        o.handTagsPerShop = 30;
        o.workersPerShop = 20;
        o.members = 0;
        return o;
    }
    static void seed(Store& s)
    {
        s.exec(u"INSERT INTO T_TICKETTYPE (F_ID, F_NAME, F_MONEY, F_FACTORTYPE, F_COSTTYPE, "
               u"F_ISCHECKSHOPID, F_ISGIFTVOUCHER, F_IsStop, F_GivingCount) VALUES ('07', "
               u"'岚朔团购券', ?, 0, 0, 0, 0, 0, 0)"_s,
               {s.driver().moneyValue(Currency(30))});
    }
    static TClientDataSet& coupons()
    {
        TClientDataSet* t = TCashBaseBehavior::TicketEditCds();
        return t ? *t : *CdsDSSM->cdsTicketEdit;
    }
};

// One code redeemed on the "岚朔券" page: from "保存(&S)" (the cashier's confirmation) through
// the tracking row, the service's redeem and the answer kept on the row, to the coupon on the
// bill's line with the bill repriced.
void BM_OnlineCouponRedeem(benchmark::State& state)
{
    CouponShop& shop = CouponShop::get();
    for (auto _ : state) {
        state.PauseTiming();
        const QString code = u"88%1"_s.arg(++shop.codes, 6, 10, QChar(u'0'));
        shop.pay.coupons.insert(code, {});
        TClientDataSet* consume = TCashBaseBehavior::ConsumeCds();
        consume->First();
        TFastInputTicketRequest request;
        request.TicketAutoId = &shop.autoId;
        request.ReceiveID = CdsDSSM->cdsReceive->FieldByName(u"F_ID"_s)->AsString();
        auto window = std::make_unique<TFastInputTicketForm>(request);
        window->show();
        window->SetPage(TFastInputTicketForm::pgKiv);
        window->findChild<QLineEdit*>(u"edtKivCode"_s)->setText(code);
        shop.boxes.clear();
        state.ResumeTiming();
        window->btnSaveClick();
        state.PauseTiming();
        if (window->result() != QDialog::Accepted ||
            !CouponShop::coupons().Locate(u"F_SNID"_s, OleVariant(code))) {
            state.SkipWithError(
                ("the code was not redeemed: " + shop.boxes.lastText().toStdString()).c_str());
            break;
        }
        window.reset();
        // The line is free again for the next code.
        CouponShop::coupons().EmptyDataSet();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OnlineCouponRedeem)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace bench_coupon

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv, [] { bench_coupon::CouponShop::instance().reset(); });
}
