/*
 * Runs windows with the station's own services against an application server inside the test
 * process. The fixture installs those services into a scoped set, so the previous ones come back
 * when the test ends. Message boxes and the message window are replaced by recorders, which the
 * tests read after triggering an action. That way a result can be followed from the button through
 * the service to the server's tables, or to the text the user would have seen. The last test
 * checks the scope itself.
 */
#include "journal/InProcessServer.h"

#include "AppInfo.h"
#include "KivAppInfo.h"
#include "ChangePrimaryKeyFrm.h"
#include "MessageBox.h"
#include "MsgFrm.h"
#include "ParameterRecord.h"
#include "SearchFrm.h"
#include "System/GetLocalDataFrm.h"
#include "WindowServices.h"
#include "catalogue/CatalogueDataSets.h"
#include "datamodules/SharedDataModules.h"
#include "journal/KivLog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The station's own services over an application server in the process, restored when the
// test ends.
class StationServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gUserName = u"店长"_s;
        gShopID = u"001"_s;
        // Fixture members are built before SetUp, so scope has already saved the previous services
        // when the station's are put in.
        installStationWindowServices();
    }
    void TearDown() override
    {
        // The journal data set is a local of the test body and is gone by now, so the pointer to
        // it must not stay behind.
        SetKivLogDataSet(nullptr);
        gUserName.clear();
        gShopID.clear();
        gShopWorkerQueueParameter = TShopWorkerQueueParameter();
    }

    // Gives the first column of the first row as text. No row and a NULL both come back as an
    // empty string, so this can't tell them apart.
    QString value(const QString& sql)
    {
        QSqlQuery q = server.store().exec(sql);
        return q.next() ? q.value(0).toString() : QString();
    }

    TScopedWindowServices scope;
    InProcessServer server;
    RecordingMessageBox boxes;
    RecordingMsgForm windows;
};

// One search condition: the level of a client, with F_LEVEL and T_Level as the base field and
// table from which its choices are fetched.
std::unique_ptr<TClientDataSet> levelConditions()
{
    auto cds = std::make_unique<TClientDataSet>();
    for (const char16_t* f : {u"F_TABLE", u"F_FIELDNAME", u"F_SHOWCAPTION", u"F_TYPE",
                              u"F_BASEFIELD", u"F_BASETABLE"})
        cds->AddFieldDef(QString::fromUtf16(f), ftString, 50);
    cds->CreateDataSet();
    cds->AppendRecord({u"T_Client"_s, u"F_LEVEL"_s, u"级别"_s, u"STRING"_s, u"F_LEVEL"_s,
                       u"T_Level"_s});
    cds->MergeChangeLog();
    return cds;
}

} // namespace

TEST_F(StationServicesTest, RenumberingChangesTheKeyOnTheServerWithItsJournalRow)
{
    server.store().exec(u"INSERT INTO T_DEPOT (F_ID, F_NAME) VALUES ('D1', '总仓')"_s);
    // The journal has to be set before the button is pressed, as the key change writes its row
    // through it.
    auto journal = createDataSet(u"TCdsDSSM"_s, u"cdsDataUpLoadLog"_s);
    SetKivLogDataSet(journal.get());
    TChangePrimaryKeyForm form;
    form.SetOldKey(u"D1"_s);
    form.SetTableName(u"T_DEPOT"_s);
    form.SetPrimaryName(u"F_ID"_s);
    form.SetFormName(u"仓库资料"_s);
    form.editNewKey()->setText(u"D9"_s);
    form.findChild<QPushButton*>(u"btnOK"_s)->click();
    EXPECT_EQ(boxes.lastText(), u"修改成功!"_s);
    EXPECT_EQ(form.NewKey(), u"D9"_s);
    EXPECT_EQ(value(u"SELECT F_NAME FROM T_DEPOT WHERE F_ID = 'D9'"_s), u"总仓"_s);
    // The query has no WHERE and relies on this being the only journal row. The last part,
    // F_KEYID, holds the old key D1 and not the new D9.
    EXPECT_EQ(value(u"SELECT F_OPERATION || '|' || F_REMARK || '|' || F_KEYID FROM "
                    "T_DATAUPLOADLOG"_s),
              u"仓库资料|D1改为:D9|D1"_s);

    // The server's refusal comes back with its reason.
    TChangePrimaryKeyForm again;
    // D1 was renamed to D9 above, so this second attempt asks for a key that no longer exists.
    again.SetOldKey(u"D1"_s);
    again.SetTableName(u"T_DEPOT"_s);
    again.SetPrimaryName(u"F_ID"_s);
    again.editNewKey()->setText(u"D2"_s);
    again.btnOKClick();
    EXPECT_TRUE(boxes.lastText().startsWith(u"修改失败，有可能新编号已经存在或老编号不存在"_s));
    EXPECT_TRUE(boxes.lastText().contains(u"老编号 D1 不存在"_s)) << boxes.lastText().toStdString();
    // Still the one row from the first change: a refused change leaves no trace in the journal.
    EXPECT_EQ(server.count(u"T_DATAUPLOADLOG"_s), 1);
}

TEST_F(StationServicesTest, TheSearchFrameAsksTheServerAndAFailureStaysInTheWindow)
{
    auto conds = levelConditions();
    TClientDataSet data;
    data.AddFieldDef(u"F_LEVEL"_s, ftWideString, 20);
    data.CreateDataSet();
    TSearchFrame frame;
    frame.SetTable(u"T_Client"_s, &data, *conds);

    // The server cannot answer: the activation's handler shows it in the message window.
    emit frame.dblcSearchCondition->activated(0);
    // Selecting an index from code doesn't send activated, which Qt keeps for the user's own
    // choice, so the test emits it by hand.
    frame.dblcSearchCondition->setCurrentIndex(0);
    emit frame.dblcSearchCondition->activated(0);
    // The two activations so far add up to a single message.
    ASSERT_EQ(windows.shown().size(), 1);
    EXPECT_TRUE(windows.shown()[0].msg.contains(u"TSearchConditionRule.GetBase"_s))
        << windows.shown()[0].msg.toStdString();
    EXPECT_EQ(windows.shown()[0].exceptionText, u"代理类方法调用异常"_s);

    QStringList asked;
    // From here the server answers under the same method name. Parameters 0 and 1 are noted as
    // they come in, and the data set with one level goes back as parameter 2.
    server.replace(u"TSearchConditionRule.GetBase"_s,
                   [&](RpcSession&, const RpcParams& in, RpcParams& out) {
                       asked << rpcValueAt<QString>(in, 0) << rpcValueAt<QString>(in, 1);
                       TClientDataSet levels;
                       levels.AddFieldDef(u"F_LEVEL"_s, ftWideString, 20);
                       levels.CreateDataSet();
                       levels.AppendRecord({u"金卡"_s});
                       out.push_back(rpcParam<OleVariant>(2, levels.Data()));
                   });
    emit frame.dblcSearchCondition->activated(0);
    // The order matters: base field first, then base table, as they stand in the condition row.
    EXPECT_EQ(asked, (QStringList{u"F_LEVEL"_s, u"T_Level"_s}));
    ASSERT_EQ(frame.cbContent->count(), 1);
    EXPECT_EQ(frame.cbContent->itemText(0), u"金卡"_s);
}

TEST_F(StationServicesTest, TheMessageWindowShowsTheStationsVersionTenantAndShop)
{
    gShopWorkerQueueParameter.OnlineDestineTenantCode = u"T88"_s;
    QString version;
    TKivAppInfo::GetVersion(version);
    EXPECT_EQ(windowServices().version(), version);
    EXPECT_EQ(windowServices().tenantCode(), u"T88"_s);
    EXPECT_EQ(windowServices().shopId(), u"001"_s);
    TMsgForm form;
    // Only the version is handed over, so the tenant and shop at the end of the label are added by
    // the form itself.
    form.SetVersion(windowServices().version());
    EXPECT_TRUE(form.findChild<QLabel*>(u"lblVersion"_s)->text().endsWith(u" 租户:T88 店号:001"_s));
}

TEST_F(StationServicesTest, TheDownloadButtonShowsAFailedDownloadAndTheWindowStays)
{
    QTemporaryDir dir;
    TSharedDataModules modules{dir.path()};
    // No pool can be made: the first step of the download fails.
    FreeConnectionPool();
    // The source is asked when a pool has to be made, which is why the existing one is freed
    // first. The text thrown here is the one looked for in the message window.
    SetConnectionPoolConfigSource([]() -> TDSPoolConfig {
        throw EConnPoolException(u"配置文件不存在 System.ini, 连接失败"_s);
    });
    struct Restore
    {
        // A destructor does this because a failed ASSERT returns from the test early, and the
        // throwing source would then stay for later tests.
        ~Restore() { SetConnectionPoolConfigSource({}); }
    } restore;
    TGetLocalDataForm form(nullptr, dir.path());
    form.show();
    form.bbtnGetData->click();
    ASSERT_EQ(windows.shown().size(), 1);
    EXPECT_TRUE(windows.shown()[0].msg.contains(u"异常信息:配置文件不存在 System.ini, 连接失败"_s))
        << windows.shown()[0].msg.toStdString();
    // A successful download closes the window by itself; after a failure it has to stay so the
    // user can try again.
    EXPECT_TRUE(form.isVisible());
}

TEST(ScopedWindowServices, RestoresThePreviousSetHoweverTheScopeEnds)
{
    windowServices().shopId = [] { return u"outer"_s; };
    const auto failingHalfway = [] {
        TScopedWindowServices inner;
        inner->shopId = [] { return u"inner"_s; };
        EXPECT_EQ(windowServices().shopId(), u"inner"_s);
        // Unwinding destroys inner, so the outer shop number can only come back through its
        // destructor.
        throw std::runtime_error("a failed assertion returns early the same way");
    };
    EXPECT_THROW(failingHalfway(), std::runtime_error);
    EXPECT_EQ(windowServices().shopId(), u"outer"_s);
    // The outer callback was set without a scope, so it is cleared by hand for the tests that
    // follow.
    windowServices() = TWindowServices();
}
