/*
 * Drives the case history form over one open bill and checks its boxes, the rows of
 * T_CONSUMECASEHISTORY and the printed sheet. The kind of the selected line's item decides which
 * plan fields are filled: the point fields for "足穴", meridian and body parts among others for
 * "部位". A test names the bill by room or bill number, picks a line with SelectItem, sets a member
 * or template and calls the matching exit handler, then may save. The fixture changes global
 * parameters, rights and the report output, which TearDown puts back or clears so that no state
 * reaches the next test.
 */
#include "ConsumeCaseHistoryFrm.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "report/Report.h"
#include "report/ReportOutput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace consume_case_history_frm_test {

// Shop 001 on loopback; room "RM7" holds an open bill of member "M1" with three lines: "L1"
// of a foot therapy item ("足穴"), "L2" and "L3" of a body therapy item. M1's stored plan
// names points 12, 15 and 3 (12 twice) and a body plan.
class ConsumeCaseHistoryFrmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        // These parameter records are global to the process, so copies are kept for TearDown to
        // restore.
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        // Points to the parent of the report directory named at build time, so that paths relative
        // to the program folder lead to the real report files.
        windowServices().programFolder = [] {
            return QDir(QStringLiteral(KIV_RECEIVE_REPORT_DIR)).absoluteFilePath(u".."_s);
        };
        // Takes the first two goods by id, whatever they are, and the updates below give them
        // their kinds.
        QSqlQuery goods = store().exec(u"SELECT F_ID FROM T_GOODS ORDER BY F_ID"_s);
        ASSERT_TRUE(goods.next());
        foot = goods.value(0).toString();
        ASSERT_TRUE(goods.next());
        bodyItem = goods.value(0).toString();
        // Ends the select, so that no cursor stays open on T_GOODS while the same table is
        // updated.
        goods.finish();
        store().exec(u"UPDATE T_GOODS SET F_CASEHISTORYTYPE = '足穴' WHERE F_ID = ?"_s, {foot});
        store().exec(u"UPDATE T_GOODS SET F_CASEHISTORYTYPE = '部位' WHERE F_ID = ?"_s, {bodyItem});
        // The master points mix an ASCII and a full-width comma, and 12 and 3 come back in the
        // other two point fields. This exercises both the splitting and the removal of repeats.
        store().exec(u"INSERT INTO T_CLIENT (F_ID, F_NAME, F_STATE, F_SHOPID, F_HEALTHSOUPS, "
                     u"F_MASTERPOINT, F_COSTARPOINT, F_ADJUSTPOINT, F_MERIDIAN, "
                     u"F_ACUPUNCTUREPOINT, F_BODYPARTS) VALUES ('M1', '理疗客', '正常', '001', "
                     u"'红枣汤', '12,15，3', '12', '3', '肝经', '涌泉', '肩颈')"_s);
        store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
                     u"F_USERID, F_ISSTROKECARD, F_CLIENTID) VALUES ('001-RC0007', '001', "
                     u"'RM7', ?, 1, 'admin', 0, 'M1')"_s,
                     {Clock::currentDateTime()});
        // Amounts and prices are converted by the driver, so that they are bound in the form it
        // uses for money.
        const QVariant price = store().driver().moneyValue(Currency(98));
        const QVariant one = store().driver().moneyValue(Currency(1));
        for (const auto& [line, item] :
             {std::pair{u"L1"_s, foot}, {u"L2"_s, bodyItem}, {u"L3"_s, bodyItem}})
            store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, "
                         u"F_PRICE, F_GATHERINGSUM, F_USERID) VALUES (?, '001-RC0007', ?, ?, ?, "
                         u"?, 'admin')"_s,
                         {line, item, one, price, price});
        // The point list is built in memory. The old field definitions must go before the new ones
        // are added, because CreateDataSet() builds the dataset from them.
        TClientDataSet* points = CdsDSSM->cdsPoint;
        points->Close();
        points->FieldDefs().clear();
        points->AddFieldDef(u"F_ID"_s, ftString, 10);
        points->AddFieldDef(u"F_NAME"_s, ftString, 20);
        points->AddFieldDef(u"F_MINUTES"_s, ftString, 10);
        points->CreateDataSet();
        // Stored as 3, 12, 15, which differs from the order in the member's text; a result of 12,
        // 15, 3 therefore follows the text and not this list.
        for (const auto& [id, name] :
             {std::pair{u"3"_s, u"太冲"_s}, {u"12"_s, u"涌泉"_s}, {u"15"_s, u"足三里"_s}})
            points->AppendRecord({id, name, u"5"_s});
    }
    void TearDown() override
    {
        // The output function may hold references to a finished test's locals, so it is removed
        // first.
        TReportOutput::SetOutput({});
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    QString stored(const QString& aSql, const QVariantList& aBinds = {})
    {
        QSqlQuery q = store().exec(aSql, aBinds);
        return q.next() ? q.value(0).toString() : u"<none>"_s;
    }
    // RecordBoxes runs parallel to ListFields(), so the position of a field name finds its box. An
    // unknown name gives index -1 and with it a null pointer.
    QLineEdit* box(TConsumeCaseHistoryForm& w, const QString& aField)
    {
        return w.RecordBoxes.value(TConsumeCaseHistoryForm::ListFields().indexOf(aField));
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    QString foot;
    QString bodyItem;
};

// Points split on any character that is no digit, each printed once, and only those of the
// point list.
TEST_F(ConsumeCaseHistoryFrmTest, PointTextsSplitOnAnyNonDigitAndPrintOnce)
{
    const TClientDataSet* points = CdsDSSM->cdsPoint;
    // Ids come out in order of first appearance over all texts. In the second case "12a15、3"
    // yields 12, 15 and 3, and the later "12" and "3" add nothing. In the third, 99 is dropped
    // because the point list lacks it. A null text yields no ids.
    const struct
    {
        QStringList texts;
        QStringList ids;
    } cases[] = {
        {{u"12,15，3"_s}, {u"12"_s, u"15"_s, u"3"_s}},
        {{u"12a15、3"_s, u"12"_s, u"3"_s}, {u"12"_s, u"15"_s, u"3"_s}},
        {{u"99,12"_s, QString()}, {u"12"_s}},
        {{QString()}, {}},
    };
    for (const auto& k : cases)
        EXPECT_EQ(TConsumeCaseHistoryForm::PointIDs(k.texts, points), k.ids)
            << k.texts.join(u'|').toStdString();
}

// A line without a record opens a new one with the placeholder ids, typing the member fills
// it from his stored plan by the item's kind; the save stores it on its line and prints the
// sheet; clearing the member of a stored record and saving deletes it.
TEST_F(ConsumeCaseHistoryFrmTest, ANewRecordTakesThePlanByKindAndClearingTheMemberDeletesIt)
{
    QStringList sheets;
    // Takes the place of real printing. The report is prepared first if need be, since the dump is
    // read from its prepared pages.
    TReportOutput::SetOutput([&](TReport& aReport, const TReportJob&) {
        if (!aReport.IsPrepared())
            aReport.PrepareReport();
        sheets << aReport.Prepared().dump();
        return true;
    });
    TConsumeCaseHistoryForm w;
    // The search can be set through these two properties or, as the other tests do, with one call
    // of SetCaseHistoryType().
    w.setProperty("SearchType", u"F_ROOMID"_s);
    w.setProperty("SearchValue", u"RM7"_s);
    EXPECT_EQ(w.lblTitle->text(), u"房间:RM7"_s);
    ASSERT_EQ(w.grdItems->model()->rowCount(), 3);
    // L1, foot therapy: a new record.
    EXPECT_EQ(w.cdsConsumeCaseHistory.FieldByName(u"F_ID"_s)->AsString(), u"-10000"_s);
    // -10000 is the placeholder for a record not yet stored; after the save the same field holds
    // the line id "L1".
    EXPECT_EQ(w.cdsConsumeCaseHistory.FieldByName(u"F_CONSUMEID"_s)->AsString(), u"-10000"_s);
    EXPECT_TRUE(box(w, u"F_MASTERPOINT"_s)->isEnabled());
    EXPECT_FALSE(box(w, u"F_MERIDIAN"_s)->isEnabled());
    // Filled before the member is typed. The plan has 3 for this field, so a 15 that survives
    // shows that the plan fills empty boxes and overwrites no entry.
    box(w, u"F_ADJUSTPOINT"_s)->setText(u"15"_s);
    w.dbeID->setText(u"M1"_s);
    // Setting the text moves no focus, so the exit handler that looks up the member is called by
    // hand.
    w.dbeIDExit();
    EXPECT_EQ(w.lblName->text(), u"理疗客"_s);
    EXPECT_EQ(box(w, u"F_HEALTHSOUPS"_s)->text(), u"红枣汤"_s);
    EXPECT_EQ(box(w, u"F_MASTERPOINT"_s)->text(), u"12,15，3"_s);
    EXPECT_EQ(box(w, u"F_ADJUSTPOINT"_s)->text(), u"15"_s) << "typed before, kept";
    EXPECT_TRUE(box(w, u"F_MERIDIAN"_s)->text().isEmpty()) << "a body field of a foot item";
    w.ckPrintCaseHistory->setChecked(true);
    {
        RecordingMessageBox boxes;
        // The recorder lives for this block alone, so any box it holds was raised by this save.
        w.bbtnSaveClick();
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    }
    // The last part is the typed 15 and not the plan's 3, and the master text is stored as
    // written, with both kinds of comma.
    EXPECT_EQ(stored(u"SELECT F_CLIENTID || '/' || F_MASTERPOINT || '/' || F_ADJUSTPOINT FROM "
                     u"T_CONSUMECASEHISTORY WHERE F_CONSUMEID = 'L1'"_s),
              u"M1/12,15，3/15"_s);
    ASSERT_EQ(sheets.size(), 1);
    // The master points are 12, 15 and 3, and the adjust field names 15 again, yet each point name
    // may appear just once on the sheet.
    for (const QString& point : {u"涌泉"_s, u"足三里"_s, u"太冲"_s}) {
        EXPECT_TRUE(sheets.first().contains(point)) << point.toStdString();
        EXPECT_EQ(sheets.first().count(point), 1) << point.toStdString();
    }
    // The line now shows its record; a body item takes the body plan.
    EXPECT_EQ(w.cdsConsumeCaseHistory.FieldByName(u"F_CONSUMEID"_s)->AsString(), u"L1"_s);
    // Lines count from zero, so 1 is L2, a body item without a record. The member has to be typed
    // again because the new record starts empty.
    w.SelectItem(1);
    w.dbeID->setText(u"M1"_s);
    w.dbeIDExit();
    EXPECT_EQ(box(w, u"F_MERIDIAN"_s)->text(), u"肝经"_s);
    EXPECT_EQ(box(w, u"F_BODYPARTS"_s)->text(), u"肩颈"_s);
    EXPECT_TRUE(box(w, u"F_MASTERPOINT"_s)->text().isEmpty());

    // Back on L1: clearing the member removes the stored record.
    w.SelectItem(0);
    // Selecting the line again loads its stored record, so there is a member to clear.
    EXPECT_EQ(w.dbeID->text(), u"M1"_s);
    w.dbeID->clear();
    w.dbeIDExit();
    // Printing is switched off before the save that deletes, and the count of sheets must
    // therefore stay at one.
    w.ckPrintCaseHistory->setChecked(false);
    w.bbtnSaveClick();
    EXPECT_EQ(stored(u"SELECT COUNT(*) FROM T_CONSUMECASEHISTORY WHERE F_CONSUMEID = 'L1'"_s),
              u"0"_s);
    EXPECT_EQ(sheets.size(), 1);
}

// A plan template fills the fields of the item's kind, only for users with right 94.
TEST_F(ConsumeCaseHistoryFrmTest, APlanTemplateNeedsRight94AndFillsTheItemsKind)
{
    TConsumeCaseHistoryForm w;
    w.SetCaseHistoryType({u"F_ROOMID"_s, u"RM7"_s});
    // The templates are built in memory: fields first, then CreateDataSet(), then a row whose
    // values follow the order of the field names. It holds values for both kinds, so a test can
    // see which ones are left out.
    TClientDataSet& plans = w.cdsCaseHistory;
    for (const char16_t* f : {u"F_ID", u"F_NAME", u"F_BODYPARTS", u"F_ACUPUNCTUREPOINT",
                              u"F_MERIDIAN", u"F_MASTERPOINT", u"F_COSTARPOINT", u"F_ADJUSTPOINT"})
        plans.AddFieldDef(QString::fromUtf16(f), ftString, 50);
    plans.CreateDataSet();
    plans.AppendRecord(
        {u"1"_s, u"调理一"_s, u"腰背"_s, u"足三里"_s, u"胃经"_s, u"3"_s, u"12"_s, u"15"_s});
    w.cbbMedicalRecord->setEditText(u"调理一"_s);
    // Rights are numbered from one but the string is indexed from zero, so right 94 sits at index
    // 93. Here '6' grants it and '5' does not.
    gPopedomValue[94 - 1] = u'5';
    w.cbbMedicalRecordExit();
    EXPECT_TRUE(box(w, u"F_MASTERPOINT"_s)->text().isEmpty()) << "without 94 nothing happens";
    gPopedomValue[94 - 1] = u'6';
    // The same template text is still in the box, so the right is the sole difference from the
    // call above.
    w.cbbMedicalRecordExit();
    EXPECT_EQ(box(w, u"F_MASTERPOINT"_s)->text(), u"3"_s);
    EXPECT_EQ(box(w, u"F_COSTARPOINT"_s)->text(), u"12"_s);
    EXPECT_EQ(box(w, u"F_ADJUSTPOINT"_s)->text(), u"15"_s);
    EXPECT_TRUE(box(w, u"F_BODYPARTS"_s)->text().isEmpty()) << "a foot item takes no body plan";
    w.SelectItem(1);
    // The template name stays in the box when the line changes; running the handler again applies
    // it to the body item, now with its body fields.
    w.cbbMedicalRecordExit();
    EXPECT_EQ(box(w, u"F_BODYPARTS"_s)->text(), u"腰背"_s);
    EXPECT_EQ(box(w, u"F_MERIDIAN"_s)->text(), u"胃经"_s);
}

// An unknown member is refused in the system's words.
TEST_F(ConsumeCaseHistoryFrmTest, AnUnknownMemberIsRefused)
{
    TConsumeCaseHistoryForm w;
    // Searches by bill number instead of room, which also changes the title's prefix to "接待单".
    w.SetCaseHistoryType({u"F_RECEIVEID"_s, u"001-RC0007"_s});
    EXPECT_EQ(w.lblTitle->text(), u"接待单:001-RC0007"_s);
    RecordingMessageBox boxes;
    w.dbeID->setText(u"NOBODY-9"_s);
    w.dbeIDExit();
    EXPECT_EQ(boxes.lastText(), u"您输入的会员不存在，请检查后再试！"_s);
}

// The window at 1366x768 over a room of three lines, the member typed.
TEST_F(ConsumeCaseHistoryFrmTest, Screenshot)
{
    TConsumeCaseHistoryForm w;
    w.SetCaseHistoryType({u"F_ROOMID"_s, u"RM7"_s});
    w.resize(1366, 768);
    w.show();
    // Waits until the window system has really exposed the window and stops the test otherwise, so
    // that no picture is taken of a window not yet on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.dbeID->setText(u"M1"_s);
    w.dbeIDExit();
    w.dbeID->setFocus();
    // Lets the pending focus change and repaint happen before the picture is taken.
    QApplication::processEvents();
    saveScreenshot(w, u"ConsumeCaseHistoryForm"_s);
}

} // namespace consume_case_history_frm_test
