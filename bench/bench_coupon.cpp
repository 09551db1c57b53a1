#include "../tests/server/routines/RoutinesFixture.h"
#include "BenchRatio.h"
#include "BenchServer.h"
#include "BenchWindows.h"

#include "Cash/CashFrm.h"
#include "FakeKivPayService.h"
#include "Members/FastInputTicketFrm.h"
#include "Members/InputTicketLogic.h"
#include "Members/TicketEditLogic.h"

#include "AppInfo.h"
#include "Kiv.CashBehavior.Calc.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/BaseDSSMUnt.h"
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

// Ten coupons of a member's loaded list applied one after the other to a bill of 50 lines, as
// the classic checkout's coupon window does for each: the coupon found in the list and
// checked, the line it fits picked, the coupon bound to it, the bill's rebates and sums
// recalculated and the coupon totals shown. Target: under 5 ms per coupon.
struct FiftyLineBill
{
    static constexpr int kLines = 50;
    static constexpr int kCoupons = 10;
    QTemporaryDir folder;
    TSharedDataModules modules{folder.path()};
    TClientDataSet list, types, items;
    OleVariant bill;

    static OleVariant units(int aUnits) { return OleVariant(Currency(aUnits)); }

    FiftyLineBill()
    {
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(14, 0)));
        TCdsDSSM& cds = modules.Cds();
        QList<RowValues> goods, lines, rows;
        for (int i = 0; i < kLines; ++i) {
            const QString id = QString::number(i + 1);
            goods << RowValues{
                {u"F_ID"_s, u"G%1"_s.arg(i)}, {u"F_PRICE"_s, units(30 + i)}, {u"F_CANREBATE"_s, 1}};
            lines << RowValues{{u"F_ID"_s, id},
                               {u"F_RECEIVEID"_s, u"R1"_s},
                               {u"F_USERID"_s, u"admin"_s},
                               {u"F_GOODSID"_s, u"G%1"_s.arg(i)},
                               {u"F_PRICE"_s, units(30 + i)},
                               {u"F_AMOUNT"_s, units(1)},
                               {u"F_CANREBATE"_s, 1}};
            rows << RowValues{{u"F_ID"_s, id},
                              {u"F_GoodsID"_s, u"G%1"_s.arg(i)},
                              {u"F_GoodsName"_s, u"项目%1"_s.arg(i)},
                              {u"F_PRICE"_s, units(30 + i)},
                              {u"F_TICKETMONEY"_s, units(0)},
                              {u"F_GOODSTYPE1NAME"_s, u"足浴"_s}};
        }
        fillRows(cds.cdsVGoods, goods);
        fillRows(cds.cdsReceive, {{{u"F_ID"_s, u"R1"_s}, {u"F_SHOPID"_s, u"001"_s}}});
        fillRows(cds.cdsConsume, lines);
        fillRows(cds.cdsTicketEdit, {});
        for (int i = 0; i < cds.cdsTicketEdit->FieldCount(); ++i)
            cds.cdsTicketEdit->Field(i)->SetRequired(false);
        TCashBaseBehavior::SetTicketEditCds(cds.cdsTicketEdit);
        bill = cds.cdsConsume->Data();
        fillRows(&items, rows);
        // Cash coupons of 10 to 19, each taken off the line it fits.
        fillRows(&types,
                 {{{u"F_ID"_s, u"C"_s}, {u"F_FACTORTYPE"_s, 0}, {u"F_MONEY"_s, units(10)}}});
        QList<RowValues> coupons;
        for (int i = 0; i < kCoupons; ++i)
            coupons << RowValues{{u"F_ID"_s, u"Q%1"_s.arg(i)},
                                 {u"F_SNID"_s, u"880%1"_s.arg(i)},
                                 {u"F_STATE"_s, 0},
                                 {u"F_TYPE"_s, u"C"_s},
                                 {u"F_MONEY"_s, units(10 + i)},
                                 {u"F_OLDMONEY"_s, units(10 + i)},
                                 {u"F_ENDDATE"_s, OleVariant(TDateTime::fromDateTime(
                                                      QDateTime(QDate(2027, 12, 31), QTime())))},
                                 {u"F_SENDSHOPID"_s, u"001"_s}};
        fillRows(&list, coupons);
    }
    ~FiftyLineBill()
    {
        TCashBaseBehavior::ResetContext();
        Clock::setSource({});
    }

    // One coupon of the list onto the bill; false when it was refused.
    bool apply(int aCoupon)
    {
        TClientDataSet* bound = modules.Cds().cdsTicketEdit;
        if (!list.Locate(u"F_ID"_s, OleVariant(u"Q%1"_s.arg(aCoupon))))
            return false;
        QString refusal;
        if (TInputTicketLogic::CheckFound(list, false, Clock::currentDateTime(), &types, *bound,
                                          u"001"_s, refusal) != TInputTicketLogic::TRefusal::None)
            return false;
        const Currency value = TInputTicketLogic::Money(list, u"F_MONEY");
        const TInputTicketLogic::TPick pick = TInputTicketLogic::PickBestItem(
            items, QString(), value, [](const QString&) { return QString(); });
        QString line;
        if (pick.row > 0) {
            items.SetRecNo(pick.row);
            line = TInputTicketLogic::Text(items, u"F_ID");
            items.Edit();
            items.FieldByName(u"F_TICKETMONEY"_s)->SetAsCurrency(value);
            items.Post();
        }
        bound->Append();
        for (const QString& f :
             {u"F_ID"_s, u"F_SNID"_s, u"F_TYPE"_s, u"F_MONEY"_s, u"F_OLDMONEY"_s})
            if (TField* to = bound->FindField(f))
                to->SetValue(list.FieldByName(f)->Value());
        bound->FieldByName(u"F_STATE"_s)->SetAsInteger(1);
        bound->FieldByName(u"F_ConsumeID"_s)->SetAsString(line);
        bound->Post();
        TCashCalcBehavior::CalcConsumeRebate(u"-1"_s);
        TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, false);
        benchmark::DoNotOptimize(TInputTicketLogic::Totals(*bound, &types));
        return true;
    }

    void reset()
    {
        modules.Cds().cdsConsume->SetData(bill);
        modules.Cds().cdsTicketEdit->EmptyDataSet();
        for (items.First(); !items.Eof(); items.Next()) {
            items.Edit();
            items.FieldByName(u"F_TICKETMONEY"_s)->SetAsCurrency(Currency());
            items.Post();
        }
    }
};

void BM_ApplyTenCouponsToAFiftyLineBill(benchmark::State& state)
{
    // The cashier of the online coupon's benchmark holds the pricing context: it goes first.
    CouponShop::instance().reset();
    TCashBaseBehavior::ResetContext();
    FiftyLineBill bill;
    for (auto _ : state) {
        state.PauseTiming();
        bill.reset();
        state.ResumeTiming();
        for (int c = 0; c < FiftyLineBill::kCoupons; ++c)
            if (!bill.apply(c)) {
                state.SkipWithError("a coupon of the list was refused");
                return;
            }
    }
    // The coupons' money sits on the bill's lines (10 + 11 + ... + 19).
    Currency onLines;
    TClientDataSet walk;
    walk.CloneCursor(bill.modules.Cds().cdsConsume, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        onLines += TInputTicketLogic::Money(walk, u"F_TICKETMONEY");
    if (onLines != Currency(145))
        state.SkipWithError(
            ("the lines carry " + onLines.toString().toStdString() + " of coupon money, not 145")
                .c_str());
    // The time of one coupon, as the goal counts it.
    state.SetItemsProcessed(state.iterations() * FiftyLineBill::kCoupons);
}
BENCHMARK(BM_ApplyTenCouponsToAFiftyLineBill)->Unit(benchmark::kMillisecond);

// A batch of 1,000 coupons in the back office, from the preview (each number built and
// checked on the server) through the one save under the server's keys to the rows stored.
// Target: under 1.5 s.
void BM_BatchIssueOfAThousand(benchmark::State& state)
{
    CouponShop& shop = CouponShop::get();
    // Kept across the repetitions: each run stores new rows, never the last run's ids again.
    static int batches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TTicketEditLogic logic;
        logic.LoadTicketTypes(BaseDSSM ? BaseDSSM->cdsT_TICKETTYPE : nullptr);
        logic.SeTFormModel(TFormModelState::fsBacthAdd, QString());
        const TTicketEditLogic::Batch batch{u"B%1-"_s.arg(++batches), u"9"_s, u"1"_s, u"1000"_s};
        state.ResumeTiming();
        QString message, number;
        TTicketEditLogic::PreviewStep preview;
        const TTicketEditLogic::PreviewStep built = logic.BuildBatchPreview(batch, number);
        const TTicketEditLogic::SaveStep step = logic.SaveCoupons(
            batch, {}, [](const QString&) { return true; }, message, preview, number);
        state.PauseTiming();
        if (built != TTicketEditLogic::PreviewStep::Built ||
            step != TTicketEditLogic::SaveStep::Saved) {
            state.SkipWithError(("the batch was not stored: " + message.toStdString()).c_str());
            break;
        }
        QSqlQuery q =
            shop.bench.server->store().exec(u"SELECT COUNT(*) FROM T_TICKET WHERE F_SNID LIKE ?"_s,
                                            {QString(batch.prefix + u"%"_s)});
        if (!q.next() || q.value(0).toInt() != 1000) {
            state.SkipWithError("the batch's rows are not all stored");
            break;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_BatchIssueOfAThousand)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace bench_coupon

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv, [] { bench_coupon::CouponShop::instance().reset(); });
}
