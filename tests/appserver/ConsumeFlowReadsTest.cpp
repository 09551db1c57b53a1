#include "DialectStore.h"
#include "WorkerMonth.h"

#include "methods/ConsumeRuleMethods.h"
#include "methods/WorkerRuleMethods.h"
#include "proxies/WorkerRuleClient.h"
#include "rpc/RpcClient.h"

#include "dataset/ClientDataSet.h"

using namespace Qt::StringLiterals;

// The performance flow (TWorkerRule.GetConsumeWorker) and the consumption detail
// (TConsumeRule.GetVByDate, GetVByDateUserID) over the seeded month: the flow's fields, and
// the lines a reader without right 18 (every user's report) is answered.
namespace consume_flow_reads_test {

class ConsumeFlowReadsTest : public DialectPooledServerTest
{
protected:
    void SetUp() override
    {
        DialectPooledServerTest::SetUp();
        if (IsSkipped())
            return;
        WorkerMonth{}.addTo(server->server().store());
    }
    static int rows(const OleVariant& aPacket)
    {
        TClientDataSet ds;
        ds.SetData(aPacket);
        ds.Open();
        return ds.RecordCount();
    }
};

// Every field the window shows and prints, in the window's types, and one line as stored:
// its bill, checkout, clock times, what was received and its satisfaction bonus.
TEST_P(ConsumeFlowReadsTest, TheFlowCarriesEveryFieldOfItsLines)
{
    TClientDataSet flow;
    flow.SetData(TWorkerRuleClient().GetConsumeWorker(WorkerMonth::From(), WorkerMonth::To(),
                                                      u"'001'"_s, {}));
    flow.Open();
    const std::pair<const char16_t*, TFieldType> fields[] = {
        {u"F_DATETIME", ftDateTime},      {u"F_WORKERID", ftString},
        {u"F_SHOWWORKERID", ftString},    {u"F_NAME", ftString},
        {u"F_HEADSHIPNAME", ftString},    {u"F_CONSUMEWORKERHEADSHIPNAME", ftString},
        {u"F_CONSUMEID", ftString},       {u"F_CONSUMEWORKERID", ftString},
        {u"F_RECEIVEID", ftString},       {u"F_CHECKOUTID", ftString},
        {u"F_GOODSID", ftString},         {u"F_GOODSSHOWID", ftString},
        {u"F_GOODNAME", ftString},        {u"F_AMOUNT", ftFMTBcd},
        {u"F_MONEYFACTOR", ftFMTBcd},     {u"F_DEDUCTFACTOR", ftFMTBcd},
        {u"F_DEDUCTTYPE", ftString},      {u"F_MONEY", ftCurrency},
        {u"F_DEDUCT", ftCurrency},        {u"F_GATHERINGSUM", ftCurrency},
        {u"F_ISNAMED", ftInteger},        {u"F_ISADDCLOCK", ftInteger},
        {u"F_ISSATISFIED", ftInteger},    {u"F_SATISFIEDMONEY", ftCurrency},
        {u"F_WORKERSTATE", ftString},     {u"F_USERID", ftString},
        {u"F_SHOPID", ftString},          {u"F_WORKERSHOPID", ftString},
        {u"F_CLIENTID", ftString},        {u"F_TYPE", ftString},
        {u"F_HANDBRANDID", ftString},     {u"F_HANDBRANDSHOWID", ftString},
        {u"F_ROOMID", ftString},          {u"F_ROOMSHOWID", ftString},
        {u"f_backdatetime", ftDateTime},  {u"f_outdatetime", ftDateTime},
        {u"F_ENTERDATETIME", ftDateTime}, {u"f_startdatetime", ftDateTime},
        {u"f_enddatetime", ftDateTime},   {u"F_ISOVERTIME", ftInteger},
        {u"F_MINISTERID", ftString},      {u"F_HANDWORKID", ftString}};
    for (const auto& [name, type] : fields) {
        const TField* f = flow.FindField(QStringView(name));
        ASSERT_NE(f, nullptr) << QString::fromUtf16(name).toStdString();
        EXPECT_EQ(f->DataType(), type) << QString::fromUtf16(name).toStdString();
    }
    ASSERT_TRUE(flow.Locate(u"F_CONSUMEWORKERID"_s, OleVariant(u"WMW01"_s)));
    EXPECT_EQ(flow.FieldByName(u"F_CONSUMEID"_s)->AsString(), u"WMB01C"_s);
    EXPECT_EQ(flow.FieldByName(u"F_RECEIVEID"_s)->AsString(), u"WMB01"_s);
    EXPECT_EQ(flow.FieldByName(u"F_CHECKOUTID"_s)->AsString(), u"WMB01K"_s);
    EXPECT_EQ(flow.FieldByName(u"F_TYPE"_s)->AsString(), u"现金"_s);
    EXPECT_EQ(flow.FieldByName(u"F_GATHERINGSUM"_s)->AsCurrency(), Currency(98));
    EXPECT_EQ(flow.FieldByName(u"F_ISSATISFIED"_s)->AsInteger(), 1);
    EXPECT_EQ(flow.FieldByName(u"F_SATISFIEDMONEY"_s)->AsCurrency(), Currency(5));
    EXPECT_EQ(flow.FieldByName(u"f_startdatetime"_s)->AsDateTime().toDateTime(),
              WorkerMonth::on(3, 1, 12));
    EXPECT_EQ(flow.FieldByName(u"f_enddatetime"_s)->AsDateTime().toDateTime(),
              WorkerMonth::on(3, 1, 13));
    ASSERT_TRUE(flow.Locate(u"F_CONSUMEWORKERID"_s, OleVariant(u"WMW02"_s)));
    EXPECT_EQ(flow.FieldByName(u"F_ISSATISFIED"_s)->AsInteger(), 0);
    EXPECT_EQ(flow.FieldByName(u"F_ISNAMED"_s)->AsInteger(), 1);
}

// A reader without right 18 is answered his own lines only, whatever user the station names;
// with it the station's choice holds.
TEST_P(ConsumeFlowReadsTest, WithoutRight18AReaderSeesOnlyHisOwnLines)
{
    Store& s = server->server().store();
    s.exec(u"UPDATE T_CONSUME SET F_USERID = 'clerk' WHERE F_ID = 'WMB01C'"_s);
    const QString from = WorkerMonth::From();
    const QString to = WorkerMonth::To();
    auto clerk = userWithOnlyRights(*server, u"clerk"_s, {});
    auto manager = userWithOnlyRights(*server, u"manager"_s, {18});
    const auto flow = [&](RpcClient& c, const QString& user) {
        return rows(c.invoke(TWorkerRule::GetConsumeWorker, from, to, u"'001'"_s, user));
    };
    const auto detail = [&](RpcClient& c) {
        return rows(c.invoke(TConsumeRule::GetVByDate, from, to, u"'001'"_s));
    };
    const auto detailOf = [&](RpcClient& c, const QString& user) {
        return rows(c.invoke(TConsumeRule::GetVByDateUserID, from, to, u"'001'"_s, user));
    };
    QSqlQuery q = s.exec(u"SELECT COUNT(*) FROM T_CONSUMEWORKER WHERE F_CONSUMEID = 'WMB01C'"_s);
    const int his = q.next() ? q.value(0).toInt() : -1;
    ASSERT_GT(his, 0);
    const int all = flow(*manager, {});
    const int admins = flow(*manager, u"admin"_s);
    ASSERT_GT(admins, 0);
    EXPECT_GT(all, admins);
    EXPECT_EQ(flow(*clerk, {}), his);
    EXPECT_EQ(flow(*clerk, u"admin"_s), his) << "another user named, still his own";
    EXPECT_EQ(detail(*clerk), 1);
    EXPECT_EQ(detailOf(*clerk, u"admin"_s), 1);
    EXPECT_GT(detail(*manager), 1);
    EXPECT_EQ(detailOf(*manager, u"clerk"_s), 1);
}

KIV_INSTANTIATE_FOR_DIALECTS(ConsumeFlowReadsTest);

} // namespace consume_flow_reads_test
