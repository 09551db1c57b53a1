#include "DialectStore.h"
#include "PacketRows.h"
#include "WorkerMonth.h"

#include "proxies/AttendanceRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/HortativeRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include "Exception.h"
#include "dataset/ClientDataSet.h"

using namespace Qt::StringLiterals;

// The reads the worker report rules build their rows from, over a seeded month: each answers
// the fields and rows the rules read, on both databases.
namespace worker_report_reads_test {

class WorkerReportReadsTest : public DialectPooledServerTest
{
protected:
    void SetUp() override
    {
        DialectPooledServerTest::SetUp();
        if (IsSkipped())
            return;
        WorkerMonth{}.addTo(server->server().store());
    }

    static QString from() { return WorkerMonth::From(); }
    static QString to() { return WorkerMonth::To(); }
    static QString startTime() { return QString::fromUtf16(WorkerMonth::StartTime); }
    static QString endTime() { return QString::fromUtf16(WorkerMonth::EndTime); }

    static TFieldType typeOf(const OleVariant& aPacket, const QString& aField)
    {
        TClientDataSet ds;
        ds.SetData(aPacket);
        ds.Open();
        const TField* f = ds.FindField(aField);
        return f ? f->DataType() : ftUnknown;
    }
};

const QStringList kSumFields = {u"F_SHOWWORKERID"_s, u"F_DATE"_s, u"f_amount"_s, u"f_MONEY"_s,
                                u"F_DEDUCT"_s};

// Rotation, requested and goods clocks per technician and business day: a bill after
// midnight or before the day's start falls on the business day before, the last day's night
// is in the period, an open bill and another shop's bill are not; small items move from
// rotation to requested when they count as requested.
TEST_P(WorkerReportReadsTest, ClocksArePerTechnicianAndBusinessDay)
{
    if (IsSkipped())
        return;
    TWorkerRuleClient rule;
    struct Case
    {
        const char* what;
        std::function<OleVariant()> read;
        QStringList rows;
    };
    const Case cases[] = {
        {"rotation",
         [&] {
             return rule.GetWorkerService(from(), to(), startTime(), endTime(), u"'001'"_s, {}, 0,
                                          false, false);
         },
         {u"1001|2025-03-01|3|294|90"_s, u"1001|2025-03-15|1|48|12"_s,
          u"1002|2025-03-10|1|49|15.15"_s, u"1002|2025-03-20|1|0|0"_s, u"1002|2025-03-27|1|98|30"_s,
          u"1003|2025-03-31|1|98|30"_s, u"1004|2025-03-02|1|98|30"_s,
          u"2001|2025-03-05|1|168|50.4"_s}},
        {"rotation, small items requested",
         [&] {
             return rule.GetWorkerService(from(), to(), startTime(), endTime(), u"'001'"_s, {}, 0,
                                          false, true);
         },
         {u"1001|2025-03-01|3|294|90"_s, u"1002|2025-03-10|1|49|15.15"_s,
          u"1002|2025-03-20|1|0|0"_s, u"1002|2025-03-27|1|98|30"_s, u"1003|2025-03-31|1|98|30"_s,
          u"1004|2025-03-02|1|98|30"_s, u"2001|2025-03-05|1|168|50.4"_s}},
        {"requested",
         [&] {
             return rule.GetWorkerServiceNamed(from(), to(), startTime(), endTime(), u"'001'"_s, {},
                                               0, false, false);
         },
         {u"1001|2025-03-05|1|98|33.33"_s, u"1002|2025-03-01|1|168|50.4"_s,
          u"1003|2025-03-10|1|49|16.67"_s, u"1003|2025-03-31|1|98|30"_s}},
        {"goods",
         [&] {
             return rule.GetWorkerGoods(from(), to(), startTime(), endTime(), u"'001'"_s, {}, 0,
                                        false);
         },
         {u"1003|2025-03-02|2|36|3.6"_s}},
        // The shop's own technicians wherever they worked; 2001 is not one of them.
        {"rotation of the shop's own technicians",
         [&] {
             return rule.GetWorkerService(from(), to(), startTime(), endTime(), u"'001'"_s,
                                          u"1001"_s, 0, true, false);
         },
         {u"1001|2025-03-01|3|294|90"_s, u"1001|2025-03-03|1|98|30"_s,
          u"1001|2025-03-15|1|48|12"_s}},
        // Bare dates: the first and the last business day, the last one's night included.
        {"bare dates",
         [&] {
             return rule.GetWorkerServiceNamed(u"2025-03-31"_s, u"2025-03-31"_s, startTime(),
                                               endTime(), u"'001'"_s, {}, 0, false, false);
         },
         {u"1003|2025-03-31|1|98|30"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OleVariant packet = c.read();
        EXPECT_EQ(PacketRows(packet, kSumFields), c.rows);
        EXPECT_EQ(typeOf(packet, u"F_DATE"_s), ftDate);
        EXPECT_EQ(typeOf(packet, u"f_MONEY"_s), ftCurrency);
    }
}

// The three summed reads of a report walk the same lines; a change between two of them is in
// the second one's answer.
TEST_P(WorkerReportReadsTest, ASummedReadAfterAChangeSeesIt)
{
    if (IsSkipped())
        return;
    TWorkerRuleClient rule;
    const auto goods = [&] {
        return PacketRows(
            rule.GetWorkerGoods(from(), to(), startTime(), endTime(), u"'001'"_s, {}, 0, false),
            kSumFields);
    };
    rule.GetWorkerService(from(), to(), startTime(), endTime(), u"'001'"_s, {}, 0, false, false);
    server->server().store().exec(
        u"UPDATE T_CONSUMEWORKER SET F_MONEY = F_MONEY * 2 WHERE F_CONSUMEID IN (SELECT c.F_ID "
        u"FROM T_CONSUME c JOIN T_GOODS g ON g.F_ID = c.F_GOODSID JOIN T_GOODSTYPE1 t ON "
        u"t.F_ID = g.F_GOODSTYPE1ID WHERE t.F_ISSTORAGE = 1)"_s);
    EXPECT_EQ(goods(), QStringList{u"1003|2025-03-02|2|72|3.6"_s});
    // Asked again with nothing changed, the same answer.
    rule.GetWorkerServiceNamed(from(), to(), startTime(), endTime(), u"'001'"_s, {}, 0, false,
                               false);
    EXPECT_EQ(goods(), QStringList{u"1003|2025-03-02|2|72|3.6"_s});
}

// Card sales are the sellers' shares of the recharges and their commissions, a recharge taken
// back cancelling its own; satisfaction counts with its clock.
TEST_P(WorkerReportReadsTest, CardSalesAndSatisfactionPerTechnicianAndDay)
{
    if (IsSkipped())
        return;
    TWorkerRuleClient rule;
    const OleVariant cards =
        rule.GetWorkerSuppleMent(from(), to(), startTime(), endTime(), u"'001'"_s, {}, {}, false);
    EXPECT_EQ(PacketRows(cards, {u"F_SHOWWORKERID"_s, u"F_DATE"_s, u"F_MONEY"_s, u"F_DEDUCT"_s}),
              (QStringList{u"1001|2025-03-01|1000|33.35"_s, u"1001|2025-03-08|200|8"_s,
                           u"1002|2025-03-05|300|15"_s, u"1002|2025-03-07|-300|-15"_s,
                           u"1003|2025-03-05|200|10"_s, u"1003|2025-03-07|-200|-10"_s,
                           u"2002|2025-03-06|300|9"_s}));
    EXPECT_EQ(typeOf(cards, u"F_DEDUCT"_s), ftCurrency);
    // The shop's own technicians' card sales wherever they sold.
    EXPECT_EQ(PacketRows(rule.GetWorkerSuppleMent(from(), to(), startTime(), endTime(), u"'001'"_s,
                                                  u"001-0001"_s, {}, true),
                         {u"F_SHOWWORKERID"_s, u"F_DATE"_s, u"F_MONEY"_s}),
              (QStringList{u"1001|2025-03-01|1000"_s, u"1001|2025-03-08|200"_s,
                           u"1001|2025-03-09|400"_s}));

    const OleVariant satisfied =
        rule.GetWorkerSatisfied(from(), to(), startTime(), endTime(), u"'001'"_s, {}, 0, false);
    EXPECT_EQ(PacketRows(satisfied, {u"F_SHOWWORKERID"_s, u"F_DATE"_s, u"F_SATISFIEDMONEY"_s,
                                     u"F_SATISFIEDTIME"_s}),
              (QStringList{u"1001|2025-03-01|5|1"_s, u"1003|2025-03-10|2.5|1"_s}));
    EXPECT_EQ(typeOf(satisfied, u"F_SATISFIEDTIME"_s), ftInteger);
}

// The detail lines carry the fields of the detail report and take the shop choice of the
// sums; the consumables are each part of a line's item, with the bill and the member.
TEST_P(WorkerReportReadsTest, DetailLinesAndConsumables)
{
    if (IsSkipped())
        return;
    TWorkerRuleClient rule;
    const OleVariant detail =
        rule.GetWorkerDetial(from(), to(), startTime(), endTime(), u"'001'"_s, u"1001"_s, 0, false);
    EXPECT_EQ(PacketRows(detail, {u"F_id"_s, u"F_type"_s, u"F_AMOUNT"_s, u"F_MONEY"_s,
                                  u"F_DEDUCT"_s, u"f_isnamed"_s, u"F_WORKERSHOPID"_s,
                                  u"F_WORKERID"_s, u"f_shopId"_s, u"f_type1"_s}),
              (QStringList{u"WMB01|足疗|1|98|30|0|001|1001|001|项目"_s,
                           u"WMB03|足疗|2|196|60|0|001|1001|001|项目"_s,
                           u"WMB07|足疗|1|98|33.33|1|001|1001|001|项目"_s,
                           u"WMB09|采耳|1|48|12|0|001|1001|001|项目"_s}));
    for (const QString& field :
         {u"F_DateTime"_s, u"F_NAME"_s, u"F_HEADSHIPNAME"_s, u"F_WORKERSTATE"_s, u"f_clientid"_s,
          u"f_handworkid"_s, u"f_GoodType1Name"_s})
        EXPECT_NE(typeOf(detail, field), ftUnknown) << field.toStdString();
    // His own lines wherever he worked: shop 002's bill too.
    EXPECT_EQ(PacketRows(rule.GetWorkerDetial(from(), to(), startTime(), endTime(), u"'001'"_s,
                                              u"1001"_s, 0, true),
                         {u"F_id"_s, u"f_shopId"_s})
                  .size(),
              5);

    const OleVariant used =
        rule.GetWorkerExpendGoods(from(), to(), startTime(), endTime(), u"'001'"_s, u"1003"_s, {});
    EXPECT_EQ(PacketRows(used, {u"F_CONSUMEWORKERID"_s, u"f_showworkerid"_s, u"f_workerid"_s,
                                u"F_GOODSID"_s, u"f_goodsdetailid"_s, u"F_AMOUNT"_s,
                                u"F_RECEIVEID"_s, u"F_CHECKOUTID"_s, u"F_GATHERINGSUM"_s}),
              (QStringList{u"WMW09|1003|001-0003|0001|0032|1|WMB08|WMB08K|49"_s,
                           u"WMW09|1003|001-0003|0001|0033|1|WMB08|WMB08K|49"_s,
                           u"WMW09|1003|001-0003|0001|0017|1|WMB08|WMB08K|49"_s,
                           u"WMW12|1003|001-0003|0001|0032|1|WMB11|WMB11K|98"_s,
                           u"WMW12|1003|001-0003|0001|0033|1|WMB11|WMB11K|98"_s,
                           u"WMW12|1003|001-0003|0001|0017|1|WMB11|WMB11K|98"_s,
                           u"WMW13|1003|001-0003|0001|0032|1|WMB12|WMB12K|98"_s,
                           u"WMW13|1003|001-0003|0001|0033|1|WMB12|WMB12K|98"_s,
                           u"WMW13|1003|001-0003|0001|0017|1|WMB12|WMB12K|98"_s}));
    TClientDataSet first;
    first.SetData(used);
    first.Open();
    EXPECT_FALSE(first.FieldByName(u"F_CLIENTID"_s)->IsNull());
    EXPECT_FALSE(first.FieldByName(u"F_CLIENTNAME"_s)->IsNull());
    EXPECT_EQ(first.FieldByName(u"F_CHECKOUTDATETIME"_s)->AsDateTime().toDateTime(),
              WorkerMonth::on(3, 10, 13));
    EXPECT_EQ(first.FieldByName(u"f_startdatetime"_s)->AsDateTime().toDateTime(),
              WorkerMonth::on(3, 10, 11));
    EXPECT_FALSE(first.FieldByName(u"f_enterdatetime"_s)->IsNull());

    // Per technician, item and part; half a bottle of oil on a massage.
    EXPECT_EQ(PacketRows(rule.GetWorkerExpendGoodsCollect(from(), to(), startTime(), endTime(),
                                                          u"'001'"_s, u"1002"_s, {}),
                         {u"F_WORKERID"_s, u"f_showworkerid"_s, u"F_GOODSID"_s,
                          u"f_goodsdetailid"_s, u"F_AMOUNT"_s}),
              (QStringList{u"001-0002|1002|0001|0017|3"_s, u"001-0002|1002|0001|0032|3"_s,
                           u"001-0002|1002|0001|0033|3"_s, u"001-0002|1002|0003|0032|1"_s,
                           u"001-0002|1002|0003|0034|0.5"_s}));

    // The shop's catalogue of consumables, its category beside each.
    EXPECT_EQ(PacketRows(TGoodsRuleClient().GetExpendGoodsDetail(u"001"_s),
                         {u"F_GOODSID"_s, u"F_GOODSDETAILID"_s, u"F_NAME"_s, u"F_GOODSTYPE1ID"_s,
                          u"F_GOODSTYPE1NAME"_s}),
              (QStringList{u"0001|0017|绿茶|C04|茶水"_s, u"0001|0032|一次性拖鞋|C07|商品"_s,
                           u"0003|0032|一次性拖鞋|C07|商品"_s, u"0001|0033|足浴盐|C07|商品"_s,
                           u"0003|0034|按摩精油|C07|商品"_s}));
}

// The pay report's sources: the worker list, rewards and penalties of every shop, and the
// attendance rows with their due and scheduled times.
TEST_P(WorkerReportReadsTest, WorkerListRewardsAndAttendance)
{
    if (IsSkipped())
        return;
    const QStringList workerFields = {u"F_ID"_s,    u"F_SHOPID"_s,       u"F_NAME"_s,
                                      u"F_STATE"_s, u"F_HEADSHIPNAME"_s, u"F_SALARY"_s};
    const QStringList list = PacketRows(TWorkerRuleClient().GetVByShopID(u"'001'"_s), workerFields);
    ASSERT_EQ(list.size(), 10);
    EXPECT_TRUE(list[0].startsWith(u"1001|001|"_s) && list[0].endsWith(u"|正常|足疗技师|3000"_s))
        << list[0].toStdString();
    EXPECT_TRUE(list[3].contains(u"|离职|"_s)) << list[3].toStdString();

    const QStringList rewardFields = {u"F_SHOWWORKERID"_s, u"F_MONEY"_s, u"F_SHOPID"_s};
    EXPECT_EQ(PacketRows(THortativeRuleClient().GetVAll(from(), to(), u"1001"_s, {}), rewardFields),
              (QStringList{u"1001|50|001"_s, u"1001|30|002"_s, u"1001|20|001"_s}));
    EXPECT_EQ(PacketRows(THortativeRuleClient().GetVAll(from(), to(), {}, {}), rewardFields).size(),
              4);

    const OleVariant punches =
        TAttendanceRuleClient().GetVByDateID(from(), to(), u"'001'"_s, u"'001-0002'"_s);
    EXPECT_EQ(PacketRows(punches, {u"F_SHOWWORKERID"_s, u"F_STATE"_s, u"F_DATETIME"_s,
                                   u"F_ONTIME"_s, u"F_SCHEDULETIME"_s, u"F_SCHEDULETIMEOFF"_s}),
              (QStringList{u"1002|迟到|05 00:30|-|23:00|00:30"_s,
                           u"1002|早退|06 23:50|-|23:00|00:30"_s}));
}

// The base salary is paid information: a reader without right 254 reads 0, one with it the
// stored salary, whatever else he may do.
TEST_P(WorkerReportReadsTest, TheSalaryNeedsItsRight)
{
    if (IsSkipped())
        return;
    const auto salaryOf = [](RpcClient* aStation) {
        TClientDataSet ds;
        ds.SetData(TWorkerRuleClient(aStation).GetVByShopID(u"'001'"_s));
        ds.Open();
        EXPECT_TRUE(ds.Locate(u"F_ID"_s, OleVariant(u"1002"_s)));
        return ds.FieldByName(u"F_SALARY"_s)->AsCurrency();
    };
    auto clerk = userWithOnlyRights(*server, u"payclerk"_s, {60, 109});
    auto payMaster = userWithOnlyRights(*server, u"paymaster"_s, {254});
    EXPECT_EQ(salaryOf(clerk.get()), Currency());
    EXPECT_EQ(salaryOf(payMaster.get()), WorkerMonth::money(u"2500.50"));
}

KIV_INSTANTIATE_FOR_DIALECTS(WorkerReportReadsTest);

} // namespace worker_report_reads_test
