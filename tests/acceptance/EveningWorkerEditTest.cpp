#include "EveningDesk.h"

#include "FormRegistry.h"
#include "ParameterRecord.h"
#include "Worker/WorkerBrowseFrm.h"
#include "Worker/WorkerDimissionFrm.h"
#include "Worker/WorkerEditFrm.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace EveningWorkerEditSteps {

class EveningWorkerEdit : public EveningDesk
{
protected:
    void TearDown() override
    {
        gSystemParameter.SaveImageToDB = savedSaveImage;
        gSystemParameter.LocalPhotoPath = savedPhotoPath;
        gShopWorkerQueueParameter.PicWorkerWidth = savedWidth;
        gShopWorkerQueueParameter.PicWorkerHeight = savedHeight;
        EveningDesk::TearDown();
    }
    bool savedSaveImage = gSystemParameter.SaveImageToDB;
    QString savedPhotoPath = gSystemParameter.LocalPhotoPath;
    int savedWidth = gShopWorkerQueueParameter.PicWorkerWidth;
    int savedHeight = gShopWorkerQueueParameter.PicWorkerHeight;
};

} // namespace EveningWorkerEditSteps

using EveningWorkerEditSteps::EveningWorkerEdit;

// The manager enters a new technician from "职员管理" → "新增(&A)": number, name, card and a
// photo imported from a file; the worker, his card and his photo are stored on the server.
// He then leaves: the departure frees the card and the plain number.
TEST_F(EveningWorkerEdit, ANewWorkerWithPhotoAndCardThenHisDepartureFreesTheCard)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    QTemporaryDir pictures;
    gSystemParameter.LocalPhotoPath = pictures.path() + u"/Photo/"_s;
    gSystemParameter.SaveImageToDB = true;
    // The shop's thumbnail size.
    gShopWorkerQueueParameter.PicWorkerWidth = 60;
    gShopWorkerQueueParameter.PicWorkerHeight = 80;
    QImage picture(90, 120, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    const QString source = pictures.filePath(u"新技师.png"_s);
    ASSERT_TRUE(picture.save(source, "PNG"));

    std::unique_ptr<QWidget> window(TFormRegistry::Create(u"TWorkerBrowseForm"_s, nullptr));
    auto* list = qobject_cast<TWorkerBrowseForm*>(window.get());
    ASSERT_NE(list, nullptr);
    list->resize(1366, 768);
    list->show();
    ASSERT_TRUE(waitFor([list] { return !list->IsLoading() && list->Rows().Active(); }));

    answer({u"WorkerEdiTForm"_s, u"62-WorkerEdiTForm"_s, [&source](QWidget& w) {
                auto* edit = qobject_cast<TWorkerEdiTForm*>(&w);
                ASSERT_NE(edit, nullptr);
                edit->dbeID->setFocus();
                QTest::keyClicks(edit->dbeID, u"1777"_s);
                // A Chinese name comes through the input method, not as key strokes.
                edit->dbeName->setText(u"夜班技师"_s);
                emit edit->dbeName->textEdited(edit->dbeName->text());
                QTest::keyClicks(edit->dbeCardID, u"N-1777"_s);
                edit->cbbCardType->setCurrentIndex(edit->cbbCardType->findData(2));
                edit->ChoosePicture = [source] { return source; };
                edit->bbtnImportClick();
                EXPECT_FALSE(edit->imgPhoto->pixmap().isNull());
                EXPECT_TRUE(edit->bbtnSaveClick());
                edit->close();
            }});
    list->bbtnAdd->click();
    EXPECT_TRUE(answered());
    EXPECT_EQ(text(u"SELECT F_CARDID FROM T_WORKER WHERE F_ID = '1777'"_s), u"N-1777"_s);
    EXPECT_EQ(text(u"SELECT F_PHOTOPATH FROM T_WORKER WHERE F_ID = '1777'"_s),
              u"1777夜班技师.jpg"_s);
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_WORKERIMAGE WHERE F_WORKERID = '1777' AND "
                   u"F_IMAGE IS NOT NULL AND F_BREVIARYIMAGE IS NOT NULL"_s),
              u"1"_s);
    list->close();

    const QString archive = text(u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_ID = '1777'"_s);
    TWorkerDimissionEdiTForm departure;
    departure.SetAutoID(-1);
    departure.SetWorkerID(archive);
    departure.resize(1366, 768);
    departure.show();
    shot(departure, u"63-WorkerDimissionEdiTForm"_s);
    ASSERT_TRUE(departure.SaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_STATE FROM T_WORKER WHERE F_ARCHIVESID = ?"_s, {archive}), u"离职"_s);
    EXPECT_EQ(
        text(u"SELECT COALESCE(F_CARDID, '') FROM T_WORKER WHERE F_ARCHIVESID = ?"_s, {archive}),
        QString());
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_WORKER WHERE F_ID = '1777'"_s), u"0"_s)
        << "the plain number is free for a new worker";
}
