/*
 * Takes workers through their files: one test hires a technician with photo and card and lets him
 * leave, the other edits an existing one and follows the new start date into the seniority
 * calculation. Both open the worker list, wait until it has loaded and register a handler before
 * the button that opens the editor is clicked. Results are read back from the server's tables with
 * SQL. The tests change global parameters that the windows read, so the fixture keeps the earlier
 * values and puts them back.
 */
#include "EveningDesk.h"

#include "FormRegistry.h"
#include "LadderCommission.h"
#include "ParameterRecord.h"
#include "Worker/WorkerBrowseFrm.h"
#include "Worker/WorkerDimissionFrm.h"
#include "Worker/WorkerEditFrm.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/HeadShipRuleClient.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace EveningWorkerEditSteps {

// A test that changes another global parameter needs a saved field here and a line in TearDown, or
// the new value stays in force for the tests that run after it in the same process.
class EveningWorkerEdit : public EveningDesk
{
protected:
    // Runs even when an ASSERT has ended the test early, which is why the values are restored here
    // and not at the end of a test body. The base class's teardown comes last, after the
    // parameters are back.
    void TearDown() override
    {
        gSystemParameter.SaveImageToDB = savedSaveImage;
        gSystemParameter.LocalPhotoPath = savedPhotoPath;
        gShopWorkerQueueParameter.PicWorkerWidth = savedWidth;
        gShopWorkerQueueParameter.PicWorkerHeight = savedHeight;
        gShopWorkerQueueParameter.IsUseWorkerQueue = savedQueue;
        gShopWorkerQueueParameter.SycCalMode = savedSycMode;
        gShopWorkerQueueParameter.SycIsUseLeaveDay = savedLeaveDays;
        EveningDesk::TearDown();
    }
    // The initializers run when the fixture object is built, before SetUp and the test body, and
    // googletest builds a new object for each test. The fields therefore hold the values from
    // before the test's own changes.
    bool savedSaveImage = gSystemParameter.SaveImageToDB;
    QString savedPhotoPath = gSystemParameter.LocalPhotoPath;
    int savedWidth = gShopWorkerQueueParameter.PicWorkerWidth;
    int savedHeight = gShopWorkerQueueParameter.PicWorkerHeight;
    bool savedQueue = gShopWorkerQueueParameter.IsUseWorkerQueue;
    int savedSycMode = gShopWorkerQueueParameter.SycCalMode;
    bool savedLeaveDays = gShopWorkerQueueParameter.SycIsUseLeaveDay;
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
    // The photo folder lies inside the temporary directory, so what is written there goes away
    // with it when the test ends.
    gSystemParameter.LocalPhotoPath = pictures.path() + u"/Photo/"_s;
    gSystemParameter.SaveImageToDB = true;
    // The shop's thumbnail size.
    gShopWorkerQueueParameter.PicWorkerWidth = 60;
    gShopWorkerQueueParameter.PicWorkerHeight = 80;
    // The picture is larger than the thumbnail but has the same proportions: 90 by 120 and 60 by
    // 80 are both 3 to 4.
    QImage picture(90, 120, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    const QString source = pictures.filePath(u"新技师.png"_s);
    ASSERT_TRUE(picture.save(source, "PNG"));

    std::unique_ptr<QWidget> window(TFormRegistry::Create(u"TWorkerBrowseForm"_s, nullptr));
    auto* list = qobject_cast<TWorkerBrowseForm*>(window.get());
    ASSERT_NE(list, nullptr);
    list->resize(1366, 768);
    list->show();
    // The list loads after it is shown; both conditions are needed, as a list that has not opened
    // its rows yet may also report that it is not loading.
    ASSERT_TRUE(waitFor([list] { return !list->IsLoading() && list->Rows().Active(); }));

    answer({u"WorkerEdiTForm"_s, u"62-WorkerEdiTForm"_s, [&source](QWidget& w) {
                auto* edit = qobject_cast<TWorkerEdiTForm*>(&w);
                ASSERT_NE(edit, nullptr);
                edit->dbeID->setFocus();
                QTest::keyClicks(edit->dbeID, u"1777"_s);
                // A Chinese name comes through the input method, not as key strokes.
                edit->dbeName->setText(u"夜班技师"_s);
                // QLineEdit sends textEdited only for input by the user, not for setText, so the
                // signal is sent by hand to let the editor take over the name.
                emit edit->dbeName->textEdited(edit->dbeName->text());
                QTest::keyClicks(edit->dbeCardID, u"N-1777"_s);
                // The card type is chosen by its data value 2, not by its position in the box. If
                // no entry had that value, findData would give -1 and the box would be left
                // without a choice.
                edit->cbbCardType->setCurrentIndex(edit->cbbCardType->findData(2));
                // Supplies the picture's path in place of a choice by the user, so it must be set
                // before the import is clicked. The path is captured by value, so the callback
                // does not depend on the handler's reference.
                edit->ChoosePicture = [source] { return source; };
                edit->bbtnImportClick();
                EXPECT_FALSE(edit->imgPhoto->pixmap().isNull());
                EXPECT_TRUE(edit->bbtnSaveClick());
                edit->close();
            }});
    list->bbtnAdd->click();
    EXPECT_TRUE(answered());
    EXPECT_EQ(text(u"SELECT F_CARDID FROM T_WORKER WHERE F_ID = '1777'"_s), u"N-1777"_s);
    // The file name is built from the number and the name, 1777 and 夜班技师, and ends in .jpg
    // although the imported picture was a PNG.
    EXPECT_EQ(text(u"SELECT F_PHOTOPATH FROM T_WORKER WHERE F_ID = '1777'"_s),
              u"1777夜班技师.jpg"_s);
    // The image row is found by the plain number, not by the archive id, and must hold both the
    // full picture and the thumbnail.
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_WORKERIMAGE WHERE F_WORKERID = '1777' AND "
                   u"F_IMAGE IS NOT NULL AND F_BREVIARYIMAGE IS NOT NULL"_s),
              u"1"_s);
    list->close();

    // The archive id is read before the departure, because afterwards no row has F_ID 1777 any
    // more. The later checks find the worker only through this id.
    const QString archive = text(u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_ID = '1777'"_s);
    TWorkerDimissionEdiTForm departure;
    departure.SetAutoID(-1);
    departure.SetWorkerID(archive);
    departure.resize(1366, 768);
    departure.show();
    shot(departure, u"63-WorkerDimissionEdiTForm"_s);
    ASSERT_TRUE(departure.SaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_STATE FROM T_WORKER WHERE F_ARCHIVESID = ?"_s, {archive}), u"离职"_s);
    // COALESCE lets a card that is NULL and one that is empty both count as freed.
    EXPECT_EQ(
        text(u"SELECT COALESCE(F_CARDID, '') FROM T_WORKER WHERE F_ARCHIVESID = ?"_s, {archive}),
        QString());
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_WORKER WHERE F_ID = '1777'"_s), u"0"_s)
        << "the plain number is free for a new worker";
}

// The manager opens technician 1002 from "职员管理" → "修改(&E)", sets his start of work to 30
// months ago and ticks his headship trait "组长": both are stored, the flag and the trait agree,
// and the seniority of the ladder report counts from the new date. A worker whose start was
// never set (the zero date) has seniority 0 and no start date in the report.
TEST_F(EveningWorkerEdit, AnExistingWorkersStartOfWorkAndHeadshipChangeAndTheSeniorityFollows)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    gShopWorkerQueueParameter.IsUseWorkerQueue = true;
    gShopWorkerQueueParameter.SycCalMode = 0; // seniority up to today
    gShopWorkerQueueParameter.SycIsUseLeaveDay = false;
    Store& store = server->server().store();
    store.exec(u"INSERT INTO T_HEADSHIPTRAIT (F_ID, F_NAME, F_VALUE) VALUES (91, '组长', 1)"_s);
    store.exec(u"INSERT INTO T_HEADSHIPTRAIT (F_ID, F_NAME, F_VALUE) VALUES (92, '熟手', 2)"_s);
    // The traits were written straight to the store, after the login, so the client's table is
    // filled again from the server. The editor's list is expected to show exactly these two.
    CdsDSSM->cdsHeadShipTrait->SetData(THeadShipRuleClient().GetTraitAll(true));
    // 30 December 1899 is day zero of TDateTime, so this worker has a date in the column but one
    // that stands for "not set".
    store.exec(u"UPDATE T_WORKER SET F_STARTWORKINGDATE = ? WHERE F_ID = '1003'"_s,
               {QDateTime(QDate(1899, 12, 30), QTime(0, 0))});

    std::unique_ptr<QWidget> window(TFormRegistry::Create(u"TWorkerBrowseForm"_s, nullptr));
    auto* list = qobject_cast<TWorkerBrowseForm*>(window.get());
    ASSERT_NE(list, nullptr);
    list->resize(1366, 768);
    list->show();
    ASSERT_TRUE(waitFor([list] { return !list->IsLoading() && list->Rows().Active(); }));
    TDataSetModel* m = list->grid->model();
    int row = -1;
    // Looks the row up by the worker's number, so the test does not depend on the list's order; -1
    // remains if he is missing and stops the test below.
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->cellText(r, m->columnOf(u"F_ID"_s)) == u"1002"_s)
            row = r;
    ASSERT_GE(row, 0);
    // The edit button works on the current row, so it has to be set before the click; the handler
    // checks that the editor really shows 1002.
    list->grid->view()->setCurrentIndex(m->index(row, 0));

    // addMonths falls back to the last day of a shorter month: 30 months before 31 August 2025 is
    // 28 February 2023. The later checks use this same value, so they hold on such days too.
    const QDate start = Clock::currentDate().addMonths(-30);
    answer({u"WorkerEdiTForm"_s, u"64-WorkerEdiTForm-start"_s, [start](QWidget& w) {
                auto* edit = qobject_cast<TWorkerEdiTForm*>(&w);
                ASSERT_NE(edit, nullptr);
                EXPECT_EQ(edit->dbeID->text(), u"1002"_s);
                ASSERT_EQ(edit->lstTraits->count(), 2);
                edit->deStartWorking->setDate(start);
                // setDate does not send editingFinished, which a user's leaving the box would, so
                // the test sends it for the editor.
                emit edit->deStartWorking->editingFinished();
                edit->lstTraits->item(0)->setCheckState(Qt::Checked);
                EXPECT_TRUE(edit->bbtnSaveClick());
                edit->close();
            }});
    list->bbtnEdit->click();
    EXPECT_TRUE(answered());
    list->close();
    const QString where = u" FROM T_WORKER WHERE F_ID = '1002'"_s;
    // Only the beginning is compared, since the column can hold a time of day after the date.
    EXPECT_TRUE(
        text(u"SELECT F_STARTWORKINGDATE"_s + where).startsWith(start.toString(Qt::ISODate)));
    EXPECT_EQ(text(u"SELECT F_HEADSHIPFLAG"_s + where), u"组长"_s);
    // The stored trait is the F_VALUE of "组长", 1, and not its F_ID, 91.
    EXPECT_EQ(text(u"SELECT F_HEADSHIPTRAIT"_s + where), u"1"_s);

    // The ladder report's seniority: whole months of 30.4375 days up to today.
    const QString archive = text(u"SELECT F_ARCHIVESID"_s + where);
    const QString never = text(u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_ID = '1003'"_s);
    TClientDataSet report(u"cdsMain"_s);
    report.AddFieldDef(u"工号"_s, ftString, 10);
    report.AddFieldDef(u"上岗日期"_s, ftDateTime);
    report.AddFieldDef(u"工龄"_s, ftCurrency);
    report.CreateDataSet();
    // Only the worker is given, by archive id although the column is called "工号"; the start date
    // and the seniority are left null for FillWorkerSeniority to fill.
    report.AppendRecord({OleVariant(archive), OleVariant(), OleVariant()});
    report.AppendRecord({OleVariant(never), OleVariant(), OleVariant()});
    TClientDataSet leave(u"cdsLeave"_s);
    FillWorkerSeniority(report, leave);
    // Up to this moment: the days since the start's midnight, with today's hours.
    const double days = Clock::now().value() - TDateTime::fromDate(start).value();
    ASSERT_TRUE(report.Locate(u"工号"_s, OleVariant(archive)));
    // The cast cuts off the fraction, so 30 calendar months need not give 30. After 913 days and 2
    // hours the quotient is about 29.999 and the result 29; two hours later it is just over 30 and
    // gives 30. This is why the expected value is computed with the hours and not written as a
    // number.
    EXPECT_EQ(report.FieldByName(u"工龄")->AsCurrency(), Currency(std::int64_t(days / 30.4375)));
    EXPECT_EQ(report.FieldByName(u"上岗日期")->AsDateTime().date(), start);
    // Locate makes the other worker's row current, and the fields below read from that row;
    // without it they would repeat the first worker's values.
    ASSERT_TRUE(report.Locate(u"工号"_s, OleVariant(never)));
    EXPECT_EQ(report.FieldByName(u"工龄")->AsCurrency(), Currency());
    EXPECT_TRUE(report.FieldByName(u"上岗日期")->IsNull());
}
