#include "UpdateReportFileLogic.h"
#include "UpdateReportFileManageFrm.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Kiv.Async.BackgroundWorker.h"
#include "KivAppInfo.h"
#include "KivSystem.h"
#include "ParameterRecord.h"
#include "proxies/UpdateReportFileRuleClient.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace update_report_file_test {

bool urfWaitFor(const std::function<bool()>& aDone, int aMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!aDone() && timer.elapsed() < aMs)
        QTest::qWait(10);
    return aDone();
}

// The size rule in whole kilobytes, the folder below the program folder, the terminal id
// under the station's settings key.
TEST(UpdateReportFileLogicTest, TheSizeTheFolderAndTheTerminalId)
{
    EXPECT_TRUE(UpdateReportFile::FitsSize(2 * 1024 + 1023, 2));
    EXPECT_FALSE(UpdateReportFile::FitsSize(3 * 1024, 2));
    EXPECT_EQ(UpdateReportFile::RelativeFolder(u"/opt/kiv"_s, u"/opt/kiv/Report/业绩分类/a.fr3"_s),
              u"Report\\业绩分类\\"_s);
    EXPECT_EQ(UpdateReportFile::RelativeFolder(u"/opt/kiv/"_s, u"/opt/kiv/a.fr3"_s), QString());
    EXPECT_EQ(UpdateReportFile::RelativeFolder(u"/opt/kiv"_s, u"/opt/kivx/Report/a.fr3"_s),
              QString());
    EXPECT_EQ(UpdateReportFile::RelativeFolder(u"/opt/kiv"_s, u"/tmp/a.fr3"_s), QString());
    QTemporaryDir folder;
    EXPECT_EQ(UpdateReportFile::TerminalId(u"DEV-1"_s, folder.path()),
              TKivSystem::PowerEncry(u"DEV-1"_s, TKivAppInfo(folder.path()).SettingsCipherKey()));
    EXPECT_EQ(TKivAppInfo(folder.path()).SettingsCipherKey(), u"lanky"_s);
}

class UpdateReportFileTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        gSystemParameter.TenantId = u"T1"_s;
        gSystemParameter.FileManageSize = 1;
        thisStation = TKivSystem::GetSerialNumber(dir.path());
        for (const auto& [device, name] :
             {std::pair{thisStation, u"前台一"_s}, std::pair{u"DEV-B"_s, u"前台二"_s}})
            exec(u"INSERT INTO T_CLIENTTERMINAL (F_TENANTID, F_DEVICEID, F_NAME, F_SHOPID, "
                 u"F_LASTDATETIME) VALUES ('T1', ?, ?, '001', NULL)"_s,
                 {device, name});
    }
    void TearDown() override
    {
        TKivBackgroundWorker::CleanBackgroundWork();
        TKivBackgroundWorker::SetPauses(500, 300, 1000);
        TKivBackgroundWorker::SetAppPath(QString());
        DemoShopWindowTest::TearDown();
    }
    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }
    QVariant scalar(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? q.value(0) : QVariant();
    }
    QString write(const QString& aRelative, qint64 aSize)
    {
        const QString path = dir.filePath(aRelative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(aSize, 'x'));
        return path;
    }
    QString thisStation;
};

} // namespace update_report_file_test

using namespace update_report_file_test;

// An administrator pushes a template to both terminals: exactly FileManageSize KB is taken
// and one more refused, ">>" and "<<" give the list back as it was; the station fetches the
// file once, its row is ticked, a later run fetches nothing, the other terminal still waits.
TEST_F(UpdateReportFileTest, APushedTemplateReachesTheStationOnce)
{
    TUpdateReportFileManageForm list;
    ASSERT_TRUE(list.cdsUpdateFileList.IsEmpty());
    bool saved = false;
    list.ShowEdit = [&](TUpdateReportFileManageEditForm& e) {
        ASSERT_EQ(e.cdsCompute.RecordCount(), 2);
        EXPECT_EQ(e.FIncAutoId, -10000);
        EXPECT_FALSE(e.ChooseFile(write(u"big.fr3"_s, 2048)));
        EXPECT_EQ(boxes.lastText(), u"文件超过设定大小,请重新选择!"_s);
        ASSERT_TRUE(e.ChooseFile(write(u"Report/业绩分类/推送.fr3"_s, 1024 + 1023)));
        EXPECT_EQ(e.edtFilePath->text(), u"Report\\业绩分类\\"_s);
        EXPECT_EQ(e.edtFileName->text(), u"推送.fr3"_s);
        EXPECT_FALSE(e.Save());
        EXPECT_EQ(boxes.lastText(), u"请选择需要升级的客户端再保存~！"_s);
        e.MoveIn(true);
        EXPECT_EQ(e.cdsCompute.RecordCount(), 0);
        e.MoveOut(true);
        ASSERT_EQ(e.cdsCompute.RecordCount(), 2);
        QStringList names;
        for (e.cdsCompute.First(); !e.cdsCompute.Eof(); e.cdsCompute.Next())
            names << e.cdsCompute.FieldByName(u"F_SHOPNAME"_s)->AsString();
        EXPECT_FALSE(names.contains(QString())) << "shop names kept";
        e.MoveIn(true);
        EXPECT_EQ(e.FIncAutoId, -10000 + 4);
        e.resize(1366, 768);
        e.show();
        saveScreenshot(e, u"UpdateReportFileManageEditForm"_s);
        saved = e.Save();
        EXPECT_TRUE(saved) << boxes.lastText().toStdString();
    };
    list.bbtnAddClick();
    ASSERT_TRUE(saved);
    ASSERT_EQ(list.cdsUpdateFileList.RecordCount(), 1);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_UPDATE_REPORTFILE_COMPUTE"_s).toInt(), 2);
    const QString pushed = dir.filePath(u"Report/业绩分类/推送.fr3"_s);
    QFile::remove(pushed);

    TKivBackgroundWorker::SetAppPath(dir.path());
    TKivBackgroundWorker::SetPauses(0, 0, 0);
    TKivBackgroundWorker::InitBackgroundWork();
    TKivBackgroundWorker::Schedule(1006);
    ASSERT_TRUE(urfWaitFor([&] {
        return scalar(u"SELECT COUNT(*) FROM T_UPDATE_REPORTFILE_COMPUTE WHERE F_ISUPGRADED = 1"_s)
                   .toInt() == 1;
    }));
    EXPECT_EQ(QFileInfo(pushed).size(), 1024 + 1023);
    const QString id = UpdateReportFile::TerminalId(thisStation, dir.path());
    TClientDataSet waiting;
    waiting.SetData(TUpdateReportFileRuleClient().GetWaitForUpdateListByComputeId(id));
    EXPECT_EQ(waiting.RecordCount(), 0) << "a later run fetches nothing";
    waiting.SetData(TUpdateReportFileRuleClient().GetWaitForUpdateListByComputeId(
        UpdateReportFile::TerminalId(u"DEV-B"_s, dir.path())));
    EXPECT_EQ(waiting.RecordCount(), 1) << "the other terminal still waits";

    list.LoadData();
    TClientDataSet rows;
    rows.CloneCursor(&list.cdsUpdateFileComputeList, true);
    ASSERT_TRUE(rows.Locate(u"F_COMPUTEID"_s, OleVariant(id)));
    EXPECT_EQ(rows.FieldByName(u"F_ISUPGRADED"_s)->AsInteger(), 1);

    // The entry again: only the terminal not in it is offered, and the upgraded row stays.
    list.ShowEdit = [&](TUpdateReportFileManageEditForm& e) {
        EXPECT_EQ(e.cdsCompute.RecordCount(), 0);
        e.MoveOut(true);
        EXPECT_EQ(e.cdsReportFileCompute.RecordCount(), 1);
        EXPECT_EQ(e.cdsCompute.RecordCount(), 1);
    };
    list.bbtnEditClick();

    boxes.answerNext(IDYES);
    EXPECT_TRUE(list.bbtnDeleteClick());
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_UPDATE_REPORTFILE"_s).toInt(), 0);
}
