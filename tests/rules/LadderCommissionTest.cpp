#include "LadderCommission.h"

#include "../server/journal/InProcessServer.h"
#include "AppInfo.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "../server/routines/RoutinesFixture.h"
#include "datamodules/SharedDataModules.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TDateTime day(int y, int m, int d)
{
    return TDateTime::fromDate(QDate(y, m, d));
}

// Records what the report asked of the engine; each run writes the prefix
// into the row's result column.
class RecordingEvaluator : public TLadderDeductEvaluator
{
public:
    explicit RecordingEvaluator(QStringList* log) : m_log(log) {}
    bool IsAvailable() const override { return true; }
    void FillLadderDeductParameters(TClientDataSet& aRow, TClientDataSet&, const QString& aPrefix,
                                    int aDefaultServerType, Currency aMaxDeduct) override
    {
        *m_log << u"fill %1 %2 %3 %4"_s.arg(aRow.FieldByName(u"工号")->AsString(), aPrefix)
                      .arg(aDefaultServerType)
                      .arg(aMaxDeduct.toString());
    }
    void RunCalCycMoneyScript(const QString& aScript, TClientDataSet&, TClientDataSet&,
                              QString& aMessage) override
    {
        *m_log << u"run "_s + aScript;
        aMessage.clear();
    }
    void StoreLadderDeductResults(TClientDataSet&, TClientDataSet& aRow, const QString& aPrefix) override
    {
        aRow.Edit();
        aRow.FieldByName(u"结果")->SetAsString(aPrefix);
        aRow.Post();
    }

private:
    QStringList* m_log;
};

class LadderCommissionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gShopWorkerQueueParameter = TShopWorkerQueueParameter{};
        report.AddFieldDef(u"工号"_s, ftString, 10);
        report.AddFieldDef(u"上岗日期"_s, ftDateTime);
        report.AddFieldDef(u"工龄"_s, ftCurrency);
        report.AddFieldDef(u"结果"_s, ftString, 20);
        report.CreateDataSet();
        for (const QString& w : {u"A01"_s, u"A02"_s, u"A03"_s})
            report.AppendRecord({OleVariant(w), OleVariant(), OleVariant(), OleVariant()});
        fillRows(modules.Cds().cdsGoodsType1,
                 {{{u"F_NAME"_s, u"不卖"_s}, {u"F_ISSALE"_s, 0}},
                  {{u"F_NAME"_s, u"足疗"_s}, {u"F_ISSALE"_s, 1}}});
    }
    void TearDown() override
    {
        gShopWorkerQueueParameter = TShopWorkerQueueParameter{};
        SetLadderDeductEvaluator(nullptr);
    }
    void function(int ladder, const QString& script)
    {
        server.store().exec(u"INSERT INTO T_CALMONEYFUNCTION (F_AUTOID, F_SHOPID, F_ISLADDERDEDUCT, "
                            u"F_LADDERMAXDEDUCT, F_DEFAULTSERVERTYPE, F_TYPE, F_FUNCTION) "
                            u"VALUES (1, '001', ?, 300, 0, '阶梯', ?)"_s,
                            {ladder, script});
    }
    QStringList results()
    {
        QStringList out;
        for (report.First(); !report.Eof(); report.Next())
            out << report.FieldByName(u"结果")->AsString();
        return out;
    }

    InProcessServer server;
    QTemporaryDir dir;
    TSharedDataModules modules{dir.path()};
    TClientDataSet report{u"cdsReport"_s};
    QStringList log;
};

} // namespace

TEST_F(LadderCommissionTest, CutoffDatesByType)
{
    struct Case
    {
        int type, day;
        TDateTime date, expected;
    };
    const Case cases[] = {
        {3, 16, day(2024, 3, 10), day(2024, 2, 29)},
        {3, 16, day(2024, 3, 20), day(2024, 3, 15)},
        {0, 0, day(2024, 3, 20), day(2024, 2, 29)},
        {2, 0, day(2024, 3, 20).addDays(0.5), day(2024, 3, 20).addDays(0.5)},
        {7, 0, day(2024, 3, 20), TDateTime()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetCutoffDate(c.type, c.day, c.date), c.expected) << c.type;
    const TDateTime end = GetCutoffDate(1, 0, day(2024, 2, 10));
    EXPECT_EQ(end.date(), QDate(2024, 2, 29));
    EXPECT_EQ(end.time(), QTime(23, 59, 59, 999));
    EXPECT_THROW(GetCutoffDate(3, 1, day(2024, 3, 20)), EConvertError);
}

TEST_F(LadderCommissionTest, SeniorityCountsWholeMonthsToTheCutoffLessLeave)
{
    const ScopedFixedClock clock(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
    const TDateTime now = Clock::now();
    gShopWorkerQueueParameter.SycCalMode = 0; // cut-off: now
    gShopWorkerQueueParameter.SycIsUseLeaveDay = true;
    Store& st = server.store();
    auto worker = [&](const QString& id, const QString& archive, const OleVariant& start) {
        st.exec(u"INSERT INTO T_WORKER (F_ID, F_ARCHIVESID, F_SHOPID, F_STARTWORKINGDATE) "
                u"VALUES (?, ?, '001', ?)"_s,
                {id, archive, storeValue(st.driver(), start, CatalogueFieldType::Date)});
    };
    worker(u"1"_s, u"A01"_s, OleVariant(now.datePart().addDays(-45)));
    worker(u"2"_s, u"A02"_s, OleVariant(now.datePart().addDays(-31)));
    // A03 has no start-working row.
    TClientDataSet& leave = *modules.Cds().cdsVLeave;
    fillRows(&leave, {{{u"F_WORKERID"_s, u"A02"_s}, {u"F_DAYCONT"_s, Currency::fromString(u"2.5")}}});

    FillWorkerSeniority(report, leave);
    report.First();
    EXPECT_EQ(report.FieldByName(u"工龄")->AsCurrency(), Currency(1));
    EXPECT_EQ(report.FieldByName(u"上岗日期")->AsDateTime().date(), QDate(2024, 2, 4));
    report.Next(); // 31 days, 3 of them (2.5 rounded up) on leave: 28 days
    EXPECT_EQ(report.FieldByName(u"工龄")->AsCurrency(), Currency(0));
    report.Next();
    EXPECT_TRUE(report.FieldByName(u"上岗日期")->IsNull());
    EXPECT_EQ(report.FieldByName(u"工龄")->AsCurrency(), Currency(0));

    gShopWorkerQueueParameter.SycIsUseLeaveDay = false;
    FillWorkerSeniority(report, leave);
    report.First();
    report.Next();
    EXPECT_EQ(report.FieldByName(u"工龄")->AsCurrency(), Currency(1));
}

TEST_F(LadderCommissionTest, LadderOffOrNoEngineLeavesTheReportAndTypesAlone)
{
    TClientDataSet& types = *modules.Cds().cdsGoodsType1;
    function(0, u"begin end"_s);
    SetLadderDeductEvaluator(std::make_unique<RecordingEvaluator>(&log));
    CalcLadderDeduct(report, types, u"'001'"_s);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(types.Filtered());

    server.store().exec(u"UPDATE T_CALMONEYFUNCTION SET F_ISLADDERDEDUCT = 1"_s);
    SetLadderDeductEvaluator(nullptr);
    EXPECT_FALSE(LadderDeductEvaluator().IsAvailable());
    CalcLadderDeduct(report, types, u"'001'"_s);
    EXPECT_EQ(results(), (QStringList{QString(), QString(), QString()}));
    EXPECT_FALSE(types.Filtered());
}

TEST_F(LadderCommissionTest, TheEngineRunsOncePerRowWithTheFirstSaleTypeAsPrefix)
{
    TClientDataSet& types = *modules.Cds().cdsGoodsType1;
    function(1, u"Result := 1;"_s);
    SetLadderDeductEvaluator(std::make_unique<RecordingEvaluator>(&log));
    CalcLadderDeduct(report, types, u"'001'"_s);
    EXPECT_EQ(results(), (QStringList{u"足疗"_s, u"足疗"_s, u"足疗"_s}));
    EXPECT_EQ(log.size(), 6);
    EXPECT_EQ(log[0], u"fill A01 足疗 0 300"_s);
    EXPECT_EQ(log[1], u"run Result := 1;"_s);
    EXPECT_FALSE(types.Filtered());
    EXPECT_FALSE(report.ControlsDisabled());
}

TEST_F(LadderCommissionTest, AScriptNamingTheServiceTypeAsksForTheUpgradeOnce)
{
    TClientDataSet& types = *modules.Cds().cdsGoodsType1;
    function(1, u"if VarServiceType = 1 then"_s);
    SetLadderDeductEvaluator(std::make_unique<RecordingEvaluator>(&log));
    RecordingMessageBox boxes;
    CalcLadderDeduct(report, types, u"'001'"_s);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.lastText().startsWith(u"阶梯提成升级,请去除函数内与[VarServiceType]"_s));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(results(), (QStringList{QString(), QString(), QString()}));
    // The shared category list is not left filtered on the sale categories.
    EXPECT_FALSE(types.Filtered());
    EXPECT_TRUE(types.Filter().isEmpty());
}
