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
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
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

// "导入(&D)": what a file holds decides whether it is a picture and whether it gets a
// thumbnail; the photo and its thumbnail go to the server with the save and come back to a
// station that lacks the file.
TEST_F(WorkerEditWindowTest, AnImportedPictureIsCheckedByItsContentAndTravelsWithTheSave)
{
    gShopWorkerQueueParameter.PicWorkerWidth = 40;
    gShopWorkerQueueParameter.PicWorkerHeight = 50;
    gSystemParameter.SaveImageToDB = true;
    QImage red(120, 160, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString pictures = dir.path() + u"/pictures/"_s;
    QDir().mkpath(pictures);
    ASSERT_TRUE(red.save(pictures + u"Pic.PNG"_s, "PNG"));
    ASSERT_TRUE(red.save(pictures + u"shot.dat"_s, "JPG"));
    {
        QFile fake(pictures + u"fake.jpg"_s);
        ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
        fake.write("not a picture at all");
    }

    TWorkerEdiTForm form;
    form.SetID(QString());
    type(form.dbeID, u"1890"_s);
    type(form.dbeName, u"照片"_s);
    QString chosen;
    form.ChoosePicture = [&chosen] { return chosen; };
    struct Case
    {
        const char16_t* file;
        bool taken;
        const char16_t* thumbnail; // in the photo folder; empty: none
    };
    for (const Case& c :
         {Case{u"fake.jpg", false, u""}, Case{u"shot.dat", true, u"shot.dat_kiv.jpg"},
          Case{u"Pic.PNG", true, u"pic_kiv.png"}}) {
        SCOPED_TRACE(QString::fromUtf16(c.file).toStdString());
        boxes.clear();
        form.IsPhoto = false;
        chosen = pictures + QString::fromUtf16(c.file);
        form.bbtnImportClick();
        EXPECT_EQ(form.IsPhoto, c.taken);
        EXPECT_EQ(boxes.lastText(), c.taken ? QString() : u"图片格式不被支持！请重新选择！"_s);
        const QString thumb = QString::fromUtf16(c.thumbnail);
        EXPECT_EQ(form.SpicStr,
                  thumb.isEmpty() ? QString() : gSystemParameter.LocalPhotoPath + thumb);
        if (!thumb.isEmpty()) {
            EXPECT_EQ(QImage(form.SpicStr).size(), QSize(40, 50));
        }
    }
    EXPECT_FALSE(form.imgPhoto->pixmap().isNull());
    ASSERT_TRUE(form.bbtnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_WORKERIMAGE WHERE F_WORKERID = '1890' AND "
                    u"F_IMAGE IS NOT NULL AND F_BREVIARYIMAGE IS NOT NULL"_s),
              u"1"_s);

    // Another station without the file takes the server's copy.
    const QString archive = value(u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_ID = '1890'"_s);
    ASSERT_TRUE(QFile::remove(gSystemParameter.LocalPhotoPath + u"1890照片.jpg"_s));
    TWorkerEdiTForm again;
    again.SetID(archive);
    EXPECT_TRUE(QFileInfo::exists(gSystemParameter.LocalPhotoPath + u"1890照片.jpg"_s));
    EXPECT_FALSE(again.imgPhoto->pixmap().isNull());
}

// A user with right 299 but not 298 changes the card group alone; a click elsewhere says why.
TEST_F(WorkerEditWindowTest, RightTwoNinetyNineAloneLeavesOnlyTheCardGroupOpen)
{
    const QString archive = value(u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_ID = '1002'"_s);
    gPopedomValue[297] = u'5'; // right 298
    TWorkerEdiTForm form;
    form.SetID(archive);
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    EXPECT_TRUE(form.IsCardGroupOnly());
    EXPECT_FALSE(form.dbeName->isEnabled());
    EXPECT_FALSE(form.pages->isEnabled());
    EXPECT_TRUE(form.dbeCardID->isEnabled());
    EXPECT_TRUE(form.cbbCardType->isEnabled());
    type(form.dbeCardID, u"C-299"_s);
    ASSERT_TRUE(form.bbtnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(value(u"SELECT F_CARDID FROM T_WORKER WHERE F_ID = '1002'"_s), u"C-299"_s);
}

} // namespace worker_edit_window_test
