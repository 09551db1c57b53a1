#include "BenchServer.h"
#include "proxies/CheckOutRuleClient.h"

#include "Currency.h"
#include "DateTime.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"
#include "rpc/RpcClient.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

constexpr int kBills = 3000;
constexpr int kLines = 10;
const QString kMember = u"BENCHMEMBER"_s;

// A shop with open bills of ten lines each and a member with money on the card; each
// iteration checks one bill out as the newer checkout sends it: the checkout row, the bill
// closed, its ten lines, three payments, the card's balance and its log row.
struct CheckoutShop : BenchFixture<CheckoutShop>
{
    BenchServer bench;
    std::unique_ptr<RpcClient> conn;
    int next = 0;
    Currency balance = Currency(1000000);

    CheckoutShop() : bench(chain(), 1, 1000, &seed)
    {
        conn = bench.connect();
    }
    static DemoShopOptions chain()
    {
        DemoShopOptions o;
        o.shops = 1;
        o.roomsPerShop = 20;
        o.handTagsPerShop = 0;
        o.workersPerShop = 10;
        o.members = 0;
        o.openBillsPerShop = 0;
        o.linesPerShop = 0;
        return o;
    }
    static void seed(Store& s)
    {
        s.exec(u"INSERT INTO T_CLIENT (F_ID, F_NAME, F_STATE, F_CANCOSTMONEY) VALUES "
               u"(?, '会员', '正常', ?)"_s,
               {kMember, s.driver().moneyValue(Currency(1000000))});
        for (int b = 0; b < kBills; ++b) {
            const QString bill = u"R%1"_s.arg(b, 6, 10, QChar(u'0'));
            s.exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID) VALUES (?, '001', '101')"_s,
                   {bill});
            for (int l = 0; l < kLines; ++l)
                s.exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_PRICE) VALUES "
                       u"(?, ?, 'G01', ?)"_s,
                       {u"%1-%2"_s.arg(bill).arg(l), bill, s.driver().moneyValue(Currency(10))});
        }
    }
    // A dataset of the rows as stored, to edit.
    static void stored(TClientDataSet& d, const QList<std::pair<QString, TFieldType>>& fields,
                       const QList<std::vector<OleVariant>>& rows)
    {
        for (const auto& [name, type] : fields)
            d.AddFieldDef(name, type, type == ftString ? 30 : 0);
        d.CreateDataSet();
        for (const std::vector<OleVariant>& row : rows)
            d.AppendRecord(row);
        d.MergeChangeLog();
    }

    OleVariant nextCheckout()
    {
        if (next >= kBills)
            throw std::runtime_error("out of bills");
        const QString bill = u"R%1"_s.arg(next, 6, 10, QChar(u'0'));
        const QString id = u"K%1"_s.arg(next, 6, 10, QChar(u'0'));
        ++next;
        const auto add = [](TClientDataSet& set, const QString& table, const OleVariant& delta) {
            set.AppendRecord(
                {OleVariant(table), OleVariant(DataPacketCodec::encode(*delta.packet()))});
        };
        TClientDataSet set;
        set.AddFieldDef(u"F_Table"_s, ftString, 50, true);
        set.AddFieldDef(u"F_Delta"_s, ftBlob, 0, true);
        set.CreateDataSet();

        TClientDataSet checkout;
        checkout.SetData(TCheckOutRuleClient(conn.get()).GetByID(QString()));
        checkout.Append();
        checkout.FieldByName(u"F_ID")->SetAsString(id);
        for (const char16_t* f :
             {u"F_CLIENTCANCOSTMONEY", u"F_EARNEST", u"F_INTEGRAL", u"F_INTRODUCERINTEGRAL",
              u"F_ODDMENT", u"F_REBATEMONEY", u"F_TICKET"})
            checkout.FieldByName(QStringView(f))->SetAsCurrency(Currency());
        for (const char16_t* f :
             {u"F_ISCHECKED", u"F_ISDATAUPLOAD", u"F_ISPACKAGE", u"F_ISSTROKECARD"})
            checkout.FieldByName(QStringView(f))->SetAsInteger(0);
        checkout.FieldByName(u"F_REBATE")->SetAsCurrency(Currency(100));
        checkout.FieldByName(u"F_CLIENTID")->SetAsString(kMember);
        for (const char16_t* f : {u"F_CONSUME", u"F_GATHERING", u"F_GATHERINGSUM"})
            checkout.FieldByName(QStringView(f))->SetAsCurrency(Currency(100));
        checkout.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
        checkout.FieldByName(u"F_TYPE")->SetAsString(u"储值卡,现金,银行卡"_s);
        checkout.FieldByName(u"F_USERID")->SetAsString(u"bench"_s);
        checkout.FieldByName(u"F_SHOPID")->SetAsString(u"001"_s);
        checkout.Post();
        add(set, u"T_CHECKOUT"_s, checkout.Delta());

        TClientDataSet receive;
        stored(receive, {{u"F_ID"_s, ftString}, {u"F_CHECKOUTID"_s, ftString}},
               {{OleVariant(bill), OleVariant()}});
        receive.Edit();
        receive.FieldByName(u"F_CHECKOUTID")->SetAsString(id);
        receive.Post();
        add(set, u"T_RECEIVE"_s, receive.Delta());

        TClientDataSet lines;
        QList<std::vector<OleVariant>> lineRows;
        for (int l = 0; l < kLines; ++l)
            lineRows.append({OleVariant(u"%1-%2"_s.arg(bill).arg(l)), OleVariant()});
        stored(lines, {{u"F_ID"_s, ftString}, {u"F_REMARK"_s, ftString}}, lineRows);
        for (lines.First(); !lines.Eof(); lines.Next()) {
            lines.Edit();
            lines.FieldByName(u"F_REMARK")->SetAsString(u"结帐"_s);
            lines.Post();
        }
        add(set, u"T_CONSUME"_s, lines.Delta());

        TClientDataSet payments;
        payments.SetData(TCheckOutRuleClient(conn.get()).GetLocalCheckoutPaymentByCheckoutId({}));
        int n = 0;
        for (const auto& [type, amount] :
             {std::pair{u"储值卡"_s, Currency(30)}, std::pair{u"现金"_s, Currency(50)},
              std::pair{u"银行卡"_s, Currency(20)}})
            payments.AppendRecord({OleVariant(u"%1-%2"_s.arg(id).arg(++n)), OleVariant(id),
                                   OleVariant(type), OleVariant(amount)});
        add(set, u"T_CHECKOUTPAYMENT"_s, payments.Delta());

        TClientDataSet member;
        stored(member, {{u"F_ID"_s, ftString}, {u"F_CANCOSTMONEY"_s, ftCurrency}},
               {{OleVariant(kMember), OleVariant(balance)}});
        member.Edit();
        member.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(balance - Currency(30));
        member.Post();
        add(set, u"T_CLIENT"_s, member.Delta());

        TClientDataSet log;
        log.AddFieldDef(u"F_ID"_s, ftString, 30);
        log.AddFieldDef(u"F_MEMBERID"_s, ftString, 20);
        log.AddFieldDef(u"F_OLDMONEY"_s, ftCurrency);
        log.AddFieldDef(u"F_CURMONEY"_s, ftCurrency);
        log.AddFieldDef(u"F_KEYID"_s, ftString, 30);
        log.CreateDataSet();
        log.AppendRecord({OleVariant(id), OleVariant(kMember), OleVariant(balance),
                          OleVariant(balance - Currency(30)), OleVariant(id)});
        add(set, u"T_MONEYLOG"_s, log.Delta());
        balance -= Currency(30);
        return set.Data();
    }
};

// Target: under 30 ms a checkout on loopback SQLite; every checkout waits on it.
void BM_SaveByAllDelta(benchmark::State& state)
{
    CheckoutShop& shop = CheckoutShop::get();
    TCheckOutRuleClient proxy(shop.conn.get());
    for (auto _ : state) {
        state.PauseTiming();
        const OleVariant set = shop.nextCheckout();
        state.ResumeTiming();
        int errors = -1;
        QString message;
        proxy.SaveByAllDelta(set, errors, message);
        if (errors != 0) {
            state.SkipWithError(message.toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_SaveByAllDelta)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The server and its board thread end while the database drivers are there.
    CheckoutShop::instance().reset();
    return 0;
}
