/*
 * Prints report templates from known data and compares the prepared pages with a stored text dump.
 * Each entry of kGoldenCases pairs a fixture name with a setUp function. The one parameterised
 * test fixes the clock, loads the template, lets setUp fill and bind the data sets, prepares the
 * pages and passes their dump to matchesGoldenFile. The fill functions write to the Data of the
 * running case, so cases share nothing but the stored files, and a changed row or bound name can
 * change the dump of each case that uses it.
 */
#include "ReportTestUtil.h"

#include "DateTime.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The datasets the fixtures print, made once per case.
struct Data
{
    std::unique_ptr<TClientDataSet> goods = makeDataSet(u"F_NAME S40, F_PRICE N9.2, F_AMOUNT I"_s);
    std::unique_ptr<TClientDataSet> rows = makeDataSet(u"F_NAME S40, F_MONEY N15.2"_s);
    std::unique_ptr<TClientDataSet> pay =
        makeDataSet(u"F_SHOPID S10, F_TYPE S20, F_ID S20, F_MONEY N15.2"_s);
    std::unique_ptr<TClientDataSet> consume =
        makeDataSet(u"F_ID S20, F_GOODSNAME S100, F_GATHERINGSUM N15.2"_s, u"cdsConsume"_s);
    std::unique_ptr<TClientDataSet> worker =
        makeDataSet(u"F_ID S20, F_CONSUMEID S20, F_WORKERID S10"_s, u"cdsConsumeWorker"_s);
    std::unique_ptr<TClientDataSet> checkout = makeDataSet(
        u"F_ID S20, F_TYPE S20, F_CONSUME N9.2, F_REBATEMONEY N9.2, F_DATETIME DT, F_ROOMID S50, "
        "F_REMARK S250"_s);
};

void fillGoods(Data& d, TReport& r)
{
    appendRow(*d.goods, {{u"F_NAME", u"足疗"}, {u"F_PRICE", Currency(98)}, {u"F_AMOUNT", 2}});
    // Currency::fromRaw counts in ten-thousandths, so 125000 is 12.50, a price with a fraction
    // between two whole ones.
    appendRow(*d.goods,
              {{u"F_NAME", u"茶水"}, {u"F_PRICE", Currency::fromRaw(125000)}, {u"F_AMOUNT", 1}});
    appendRow(*d.goods, {{u"F_NAME", u"按摩"}, {u"F_PRICE", Currency(1288)}, {u"F_AMOUNT", 1}});
    r.BindDataSet(u"frGoods"_s, d.goods.get());
}

void fillRows(Data& d, TReport& r)
{
    // Each amount equals its row number, so a page's sum tells which rows it took in: rows 1 to 5
    // would give 15, and all 17 give 153.
    for (int i = 1; i <= 17; ++i)
        appendRow(*d.rows, {{u"F_NAME", u"流水%1"_s.arg(i)}, {u"F_MONEY", Currency(i)}});
    r.BindDataSet(u"frRows"_s, d.rows.get());
}

void fillPay(Data& d, TReport& r)
{
    // Tenths that binary floating point cannot hold: summed as doubles they
    // give 0.30000000000000004 and 0.7999999999999999.
    struct Row
    {
        const char16_t* shop;
        const char16_t* type;
        const char16_t* id;
        qint64 raw;
    };
    // Rows of one shop and type stand next to each other. Shop 001 has 0.1 + 0.2 = 0.3 and 0.7,
    // together 1.0; shop 002 has 0.1 and 0.1 + 0.6 = 0.7, together 0.8.
    const Row rows[] = {
        {u"001", u"现金", u"P1", 1000},   {u"001", u"现金", u"P2", 2000},
        {u"001", u"储值卡", u"P3", 7000}, {u"002", u"现金", u"P4", 1000},
        {u"002", u"银行卡", u"P5", 1000}, {u"002", u"银行卡", u"P6", 6000},
    };
    for (const Row& row : rows)
        appendRow(*d.pay, {{u"F_SHOPID", row.shop},
                           {u"F_TYPE", row.type},
                           {u"F_ID", row.id},
                           {u"F_MONEY", Currency::fromRaw(row.raw)}});
    r.BindDataSet(u"frPay"_s, d.pay.get());
}

void fillConsume(Data& d, TReport& r)
{
    appendRow(*d.consume,
              {{u"F_ID", u"C1"}, {u"F_GOODSNAME", u"足疗"}, {u"F_GATHERINGSUM", Currency(98)}});
    appendRow(*d.consume, {{u"F_ID", u"C2"},
                           {u"F_GOODSNAME", u"茶水"},
                           {u"F_GATHERINGSUM", Currency::fromRaw(125000)}});
    appendRow(*d.consume,
              {{u"F_ID", u"C3"}, {u"F_GOODSNAME", u"按摩"}, {u"F_GATHERINGSUM", Currency(128)}});
    // The details are deliberately not in master order: C1 has W1 and W3 with a row of C3 between
    // them, and C2 has none. Taking neighbouring rows instead of matching F_CONSUMEID would give
    // another dump.
    appendRow(*d.worker, {{u"F_ID", u"W1"}, {u"F_CONSUMEID", u"C1"}, {u"F_WORKERID", u"8"}});
    appendRow(*d.worker, {{u"F_ID", u"W2"}, {u"F_CONSUMEID", u"C3"}, {u"F_WORKERID", u"12"}});
    appendRow(*d.worker, {{u"F_ID", u"W3"}, {u"F_CONSUMEID", u"C1"}, {u"F_WORKERID", u"21"}});
    r.BindDataSet(u"frConsume"_s, d.consume.get());
    r.BindDataSet(u"frConsumeWorker"_s, d.worker.get());
}

void fillCheckout(Data& d, TReport& r)
{
    appendRow(*d.checkout,
              {{u"F_ID", u"001-0000123"},
               {u"F_TYPE", u"现金"},
               {u"F_CONSUME", Currency(356)},
               {u"F_REBATEMONEY", Currency::fromRaw(55000)},
               {u"F_DATETIME", TDateTime::fromDateTime(QDate(2025, 3, 7), QTime(21, 5, 9))},
               {u"F_ROOMID", u"V08"}});
    r.BindDataSet(u"frCheckOut"_s, d.checkout.get());
}

struct GoldenCase
{
    const char* name;
    const char* fixture;
    // Runs after the template is loaded and before the pages are prepared, so it may also set
    // report variables.
    std::function<void(Data&, TReport&)> setUp;
};

class ReportGolden : public ::testing::TestWithParam<GoldenCase>
{
};

TEST_P(ReportGolden, PreparedPagesMatchTheStoredDump)
{
    const GoldenCase& c = GetParam();
    // Set before the report exists and kept to the end of the test, so a date or time taken from
    // this clock prints the same on every run.
    ScopedFixedClock clock(QDateTime(QDate(2025, 3, 8), QTime(9, 30, 0)));
    // Declared before the report and so destroyed after it: the report is bound to plain pointers
    // to these data sets, which Data owns.
    Data data;
    TReport report;
    report.LoadFromFile(reportFixture(QString::fromLatin1(c.fixture) + u".frf"_s));
    c.setUp(data, report);
    report.PrepareReport();
    EXPECT_TRUE(matchesGoldenFile(report.Prepared().dump(),
                                  reportFixture(QString::fromLatin1(c.fixture) + u".txt"_s)));
}

const GoldenCase kGoldenCases[] = {
    {"BandKinds", "bands", fillGoods},
    {"PageBreaksRepeatHeaderAndSumPerPage", "pagebreak", fillRows},
    {"GroupFootersSumCurrencyExactly", "groups", fillPay},
    {"MasterDetailByTemplateLink", "masterdetail", fillConsume},
    {"MasterDetailByDataSetLink", "masterdetail",
     [](Data& d, TReport& r) {
         fillConsume(d, r);
         // Both master-detail cases use one fixture, so the link made on the data set must print
         // the same as the template's alone. When the stored files are rewritten, both cases write
         // the same one.
         d.worker->SetMasterSource(d.consume.get(), u"F_ID"_s, u"F_CONSUMEID"_s);
     }},
    {"ExpressionKinds", "expressions",
     [](Data& d, TReport& r) {
         fillCheckout(d, r);
         // The variable has the same name as the F_TYPE value of the checkout row; its raw 3005000
         // is 300.50.
         r.SetVariable(u"现金"_s, TReportValue::fromMoney(Currency::fromRaw(3005000)));
     }},
    {"RollPaperReceipt", "roll",
     [](Data& d, TReport& r) {
         fillCheckout(d, r);
         fillConsume(d, r);
         // The edit works on the current row, so the cursor has to go to C1 first. The data set is
         // already bound, and the longer name is in place before the pages are prepared.
         d.consume->First();
         d.consume->Edit();
         d.consume->FieldByName(u"F_GOODSNAME")->SetAsString(u"全身精油推拿(九十分钟加长版)"_s);
         d.consume->Post();
     }},
};

// The case name becomes part of the test name, so it has to be unique and made of ASCII letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Fixtures, ReportGolden, ::testing::ValuesIn(kGoldenCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
