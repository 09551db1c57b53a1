#include "Worker/WorkerEditFrm.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "Camera.h"
#include "DateTime.h"
#include "LadderCommission.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "proxies/HeadShipRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTabWidget>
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

// Leaving the worker number tells of a number another worker has; his own, or a free one,
// says nothing.
TEST_F(WorkerEditWindowTest, LeavingTheNumberTellsOfANumberAnotherWorkerHas)
{
    const QString own = value(u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_ID = '1002'"_s);
    struct Case
    {
        const char* name;
        bool editOwn; // editing 1002 rather than entering a new worker
        const char16_t* number;
        bool otherShops; // right 155
        const char16_t* told;
    };
    for (const Case& c : {
             Case{"a colleague's", false, u"1002", false, u"该编号已存在，请检查！"},
             Case{"another shop's", false, u"2001", false, u"工号：2001不是本店职员!"},
             Case{"another shop's with 155", false, u"2001", true, u"该编号已存在，请检查！"},
             Case{"his own", true, u"1002", false, u""},
             Case{"a free one", true, u"1999", false, u""},
         }) {
        SCOPED_TRACE(c.name);
        gPopedomValue[154] = c.otherShops ? u'6' : u'5';
        TWorkerEdiTForm form;
        form.SetID(c.editOwn ? own : QString());
        boxes.clear();
        type(form.dbeID, QString::fromUtf16(c.number));
        const QString told = QString::fromUtf16(c.told);
        EXPECT_EQ(form.dbeIDExit(), told.isEmpty());
        EXPECT_EQ(boxes.lastText(), told);
    }
}

// Alt+F11 sends the test messages only after the warning's OK, by the ids the worker has.
TEST_F(WorkerEditWindowTest, AltF11SendsTheTestMessagesAfterTheWarning)
{
    const QString archive = value(u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_ID = '1002'"_s);
    TWorkerEdiTForm form;
    form.SetID(archive);
    QStringList sent;
    form.SendTestMessages = [&sent](const QString& aOpenId, const QString& aKivUserId) {
        sent << aOpenId + u'|' + aKivUserId;
        return aOpenId.isEmpty() && aKivUserId.isEmpty() ? -1 : 3;
    };
    auto press = [&form] {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_F11, Qt::AltModifier);
        QApplication::sendEvent(&form, &release);
    };
    press(); // the warning's default is Cancel
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].caption, u"警告"_s);
    EXPECT_TRUE(boxes.lastText().startsWith(u"[测试功能]您需要对该职员进行所有微信推送测试吗?"_s));
    EXPECT_TRUE(sent.isEmpty());
    boxes.answerNext(IDOK);
    press();
    EXPECT_EQ(sent, QStringList{u"|"_s});
    EXPECT_EQ(boxes.lastText(), u"员工OEPNID&KIVUSERID为空"_s);

    form.Logic().cdsWorker.Edit();
    form.Logic().cdsWorker.FieldByName(u"F_OPENID")->SetAsString(u"oWorker"_s);
    form.Logic().cdsWorker.Post();
    boxes.clear();
    boxes.answerNext(IDOK);
    press();
    EXPECT_EQ(sent.last(), u"oWorker|"_s);
    EXPECT_EQ(boxes.shown().size(), 1) << "only the warning";
}

// The dates set the zodiac by the lunar year (a January birthday before the new year is the
// year before's animal; a date outside the lunar tables changes nothing), the lunar birthday by
// its own year; the zodiac and the lunar birthday are saved with the worker.
TEST_F(WorkerEditWindowTest, TheDatesSetTheZodiacAndItIsSaved)
{
    TWorkerEdiTForm form;
    form.SetID(QString());
    struct Case
    {
        QDateEdit* edit;
        QDate date;
        const char16_t* zodiac;
    };
    for (const Case& c :
         {Case{form.deBorn, QDate(1984, 2, 2), u"鼠"}, Case{form.deBorn, QDate(1984, 1, 15), u"猪"},
          Case{form.deBorn, QDate(1900, 6, 1), u"猪"}, // outside: unchanged
          Case{form.deLunar, QDate(1990, 3, 8), u"马"}}) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        c.edit->setDate(c.date);
        emit c.edit->editingFinished();
        EXPECT_EQ(form.cbbZodiac->currentText(), QString::fromUtf16(c.zodiac));
    }
    form.deBorn->setDate(QDate(1990, 5, 1));
    type(form.dbeID, u"1891"_s);
    type(form.dbeName, u"属马"_s);
    ASSERT_TRUE(form.bbtnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(value(u"SELECT F_ZODIAC FROM T_WORKER WHERE F_ID = '1891'"_s), u"马"_s);
    EXPECT_TRUE(value(u"SELECT F_LUNARYBORNDATE FROM T_WORKER WHERE F_ID = '1891'"_s)
                    .startsWith(u"1990-03-08"_s));
}

// Leaving the scheduling option narrows the copy picker to the workers of that option; no
// option lists them all.
TEST_F(WorkerEditWindowTest, TheCopyPickerListsTheWorkersOfTheOptionChosen)
{
    store().exec(u"INSERT INTO T_BATCHDISPOSEOPTION (F_ID, F_SHOPID, F_NAME, F_DISPOSETYPE) "
                 u"VALUES ('OPT1', '001', '早班方案', 0)"_s);
    store().exec(u"UPDATE T_WORKER SET F_ATTENDANCE = 1 WHERE F_SHOPID = '001'"_s);
    store().exec(
        u"UPDATE T_WORKER SET F_DISPOSEOPTIONID = 'OPT1' WHERE F_ID IN ('1002', '1003')"_s);
    TWorkerEdiTForm form;
    form.SetID(QString());
    const auto listed = [&form] {
        QStringList ids;
        for (int i = 0; i < form.cbbCopyWorker->count(); ++i)
            ids << form.cbbCopyWorker->itemData(i).toString();
        return ids;
    };
    const int all = form.cbbCopyWorker->count();
    EXPECT_GT(all, 2);
    const int option = form.cbbDisposeOption->findData(u"OPT1"_s);
    ASSERT_GT(option, 0);
    form.cbbDisposeOption->setCurrentIndex(option);
    emit form.cbbDisposeOption->activated(option);
    EXPECT_EQ(listed(), (QStringList{u"1002"_s, u"1003"_s}));
    form.cbbDisposeOption->setCurrentIndex(0);
    emit form.cbbDisposeOption->activated(0);
    EXPECT_EQ(form.cbbCopyWorker->count(), all);
}

// A manager changes an existing worker's start of work, QQ number, manual archive number,
// memos and headship traits: every field is stored and shown again on the next opening, the
// flag and the trait agree, and the seniority counts from the new date.
TEST_F(WorkerEditWindowTest, TheRestOfTheRecordIsStoredAndTheTraitsAgree)
{
    gShopWorkerQueueParameter.IsUseWorkerQueue = true;
    gShopWorkerQueueParameter.SycCalMode = 0; // seniority up to today
    for (const auto& [id, name, bit] :
         {std::tuple{1, u"组长"_s, 1}, std::tuple{2, u"熟手"_s, 2}, std::tuple{3, u"新手"_s, 4}})
        store().exec(u"INSERT INTO T_HEADSHIPTRAIT (F_ID, F_NAME, F_VALUE) VALUES (?, ?, ?)"_s,
                     {id, name, bit});
    CdsDSSM->cdsHeadShipTrait->SetData(THeadShipRuleClient().GetTraitAll(true));
    const QString archives = value(u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_ID = '1002'"_s);
    ASSERT_NE(archives, u"<none>"_s);

    auto open = [&](TWorkerEdiTForm& form) {
        form.SetID(archives);
        ASSERT_TRUE(form.lstTraits->isVisibleTo(&form));
        ASSERT_EQ(form.lstTraits->count(), 3);
    };
    {
        TWorkerEdiTForm form;
        open(form);
        form.deStartWorking->setDate(QDate(2022, 3, 10));
        emit form.deStartWorking->editingFinished();
        type(form.dbeQQ, u"12345678"_s);
        type(form.dbeDocument, u"纸-07"_s);
        type(form.dbeTrueName, u"王小二"_s);
        type(form.dbeStature, u"172"_s);
        form.mmoFamily->setPlainText(u"父 王大\n母 李芳"_s);
        form.lstTraits->item(0)->setCheckState(Qt::Checked);
        form.lstTraits->item(2)->setCheckState(Qt::Checked);
        // Enter inside a memo starts a new line; it does not move on.
        form.resize(1366, 768);
        form.show();
        form.pages->setCurrentIndex(0);
        form.mmoExperience->setFocus();
        QApplication::processEvents();
        QTest::keyClick(form.mmoExperience, Qt::Key_A);
        QTest::keyClick(form.mmoExperience, Qt::Key_Return);
        QTest::keyClick(form.mmoExperience, Qt::Key_B);
        EXPECT_EQ(QApplication::focusWidget(), form.mmoExperience);
        EXPECT_EQ(form.mmoExperience->toPlainText(), u"a\nb"_s);
        saveScreenshot(form, u"WorkerEdiTForm-details"_s);
        form.pages->setCurrentIndex(1);
        form.dbeID->setFocus();
        QApplication::processEvents();
        saveScreenshot(form, u"WorkerEdiTForm-existing"_s);
        ASSERT_TRUE(form.bbtnSaveClick()) << boxes.lastText().toStdString();
    }
    const QString where = u" FROM T_WORKER WHERE F_ID = '1002'"_s;
    EXPECT_TRUE(value(u"SELECT F_STARTWORKINGDATE"_s + where).startsWith(u"2022-03-10"_s));
    EXPECT_EQ(value(u"SELECT F_QQ"_s + where), u"12345678"_s);
    EXPECT_EQ(value(u"SELECT F_DOCUMENT"_s + where), u"纸-07"_s);
    EXPECT_EQ(value(u"SELECT F_TRUENAME"_s + where), u"王小二"_s);
    EXPECT_EQ(value(u"SELECT F_STATURE"_s + where), u"172"_s);
    EXPECT_EQ(value(u"SELECT F_FAMILY"_s + where), u"父 王大\n母 李芳"_s);
    EXPECT_EQ(value(u"SELECT F_EXPERIENCE"_s + where), u"a\nb"_s);
    EXPECT_EQ(value(u"SELECT F_HEADSHIPFLAG"_s + where), u"组长新手"_s);
    EXPECT_EQ(value(u"SELECT F_HEADSHIPTRAIT"_s + where), u"5"_s);

    // Opened again: the controls show what is stored; a save with the traits untouched keeps
    // both, with every trait taken off clears both.
    {
        TWorkerEdiTForm form;
        open(form);
        EXPECT_EQ(form.deStartWorking->date(), QDate(2022, 3, 10));
        EXPECT_EQ(form.dbeQQ->text(), u"12345678"_s);
        EXPECT_EQ(form.dbeDocument->text(), u"纸-07"_s);
        EXPECT_EQ(form.mmoFamily->toPlainText(), u"父 王大\n母 李芳"_s);
        EXPECT_EQ(form.lstTraits->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(form.lstTraits->item(1)->checkState(), Qt::Unchecked);
        EXPECT_EQ(form.lstTraits->item(2)->checkState(), Qt::Checked);
        ASSERT_TRUE(form.bbtnSaveClick()) << boxes.lastText().toStdString();
        EXPECT_EQ(value(u"SELECT F_HEADSHIPFLAG"_s + where), u"组长新手"_s);
        EXPECT_EQ(value(u"SELECT F_HEADSHIPTRAIT"_s + where), u"5"_s);
        for (int i = 0; i < 3; ++i)
            form.lstTraits->item(i)->setCheckState(Qt::Unchecked);
        ASSERT_TRUE(form.bbtnSaveClick()) << boxes.lastText().toStdString();
        EXPECT_EQ(value(u"SELECT F_HEADSHIPFLAG"_s + where), u"<null>"_s);
        EXPECT_EQ(value(u"SELECT F_HEADSHIPTRAIT"_s + where), u"0"_s);
    }

    // The seniority of the reports counts from the stored date: 731 days are 24 months.
    TClientDataSet report(u"cdsMain"_s);
    report.AddFieldDef(u"工号"_s, ftString, 10);
    report.AddFieldDef(u"上岗日期"_s, ftDateTime);
    report.AddFieldDef(u"工龄"_s, ftCurrency);
    report.CreateDataSet();
    report.AppendRecord({OleVariant(archives), OleVariant(), OleVariant()});
    TClientDataSet leave(u"cdsLeave"_s);
    FillWorkerSeniority(report, leave);
    report.First();
    EXPECT_EQ(report.FieldByName(u"工龄")->AsCurrency(), Currency(24));
    EXPECT_EQ(report.FieldByName(u"上岗日期")->AsDateTime().date(), QDate(2022, 3, 10));
}

} // namespace worker_edit_window_test
