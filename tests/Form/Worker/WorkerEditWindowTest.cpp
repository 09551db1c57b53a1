#include "Worker/WorkerEditFrm.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "Camera.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "proxies/WorkerRuleClient.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace worker_edit_window_test {

// What the user types: the text and the edit signal the field links follow.
void type(QLineEdit* aEdit, const QString& aText)
{
    aEdit->setText(aText);
    emit aEdit->textEdited(aText);
}

// The edit window on the demo shop 001, with the fake camera and a photo folder of its own.
class WorkerEditWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        clock = std::make_unique<ScopedFixedClock>(QDateTime(QDate(2024, 3, 10), QTime(11, 0)));
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gSystemParameter.LocalPhotoPath = dir.path() + u"/Photo/"_s;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        camera = std::make_shared<FakeStillCamera>();
        SetStillCamera(camera);
        CdsDSSM->cdsWorkerAllNatural->SetData(TWorkerRuleClient().GetAllNatural(true));
    }
    void TearDown() override
    {
        SetStillCamera(nullptr);
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        modules.reset();
        clock.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    QString value(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? (q.value(0).isNull() ? u"<null>"_s : q.value(0).toString()) : u"<none>"_s;
    }

    TestServer server;
    QTemporaryDir dir;
    std::shared_ptr<FakeStillCamera> camera;
    std::unique_ptr<ScopedFixedClock> clock;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    RecordingMessageBox boxes;
};

// A manager enters a worker with a photo and a card; the window then offers a blank one.
TEST_F(WorkerEditWindowTest, AWorkerIsEnteredWithPhotoAndCard)
{
    TWorkerEdiTForm form;
    form.SetID(QString());
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    form.dbeID->setFocus();
    form.bbtnPhotoClick();
    EXPECT_EQ(boxes.lastText(), u"请先输入编号！"_s);

    type(form.dbeID, u"1888"_s);
    type(form.dbeName, u"新/人"_s);
    type(form.dbeCardID, u"C-1888"_s);
    form.cbbCardType->setCurrentIndex(form.cbbCardType->findData(2));
    form.bbtnPhotoClick();
    EXPECT_EQ(camera->taken, 1);
    EXPECT_TRUE(form.IsPhoto);
    // The name's slash stays out of the file name, so the photo lies in the photo folder.
    EXPECT_EQ(form.PhotoFile(), gSystemParameter.LocalPhotoPath + u"1888新人.jpg"_s);
    EXPECT_TRUE(QFileInfo::exists(form.PhotoFile()));
    EXPECT_FALSE(form.imgPhoto->pixmap().isNull());
    form.dbeID->setFocus();
    QApplication::processEvents();
    saveScreenshot(form, u"WorkerEdiTForm"_s);

    boxes.clear();
    ASSERT_TRUE(form.bbtnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(value(u"SELECT F_CARDID FROM T_WORKER WHERE F_ID = '1888'"_s), u"C-1888"_s);
    EXPECT_EQ(value(u"SELECT F_PHOTOPATH FROM T_WORKER WHERE F_ID = '1888'"_s), u"1888新人.jpg"_s);
    EXPECT_EQ(value(u"SELECT F_CARDTYPE FROM T_WORKER WHERE F_ID = '1888'"_s), u"2"_s);
    EXPECT_NE(value(u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_ID = '1888'"_s), u"<none>"_s);
    // The next worker starts blank, in the shop of the one before.
    EXPECT_TRUE(form.dbeID->text().isEmpty());
    EXPECT_FALSE(form.IsPhoto);
    EXPECT_EQ(form.Logic().cdsWorker.FieldByName(u"F_SHOPID")->AsString(), u"001"_s);

    // A second worker with the same card: the window shows the holder.
    type(form.dbeID, u"1889"_s);
    type(form.dbeName, u"又一人"_s);
    type(form.dbeCardID, u"C-1888"_s);
    EXPECT_FALSE(form.bbtnSaveClick());
    EXPECT_EQ(boxes.lastText(), u"卡号:C-1888已经被1888号员工使用！"_s);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_WORKER WHERE F_ID = '1889'"_s), u"0"_s);
}

} // namespace worker_edit_window_test
