/*
 * Drives the visit editor and the visit list against a test server's database and compares what
 * the widgets show with the rows of T_CLIENTVISIT. The fixture gives a test an emptied visit
 * table, the shop's member ids and a clock fixed at 2026-12-30 10:00. Tests seed rows with
 * visit(), call the forms' handlers directly, then read the table with stored() or the list with
 * ids(). Message boxes go to a recorder, so an answer has to be queued before the click that asks
 * for it. The list window outlives the call that opened it and is reached through Current(), so
 * TearDown deletes it before the modules and the pool go.
 */
#include "ClientVisitBrowseFrm.h"
#include "ClientVisitEdiTFrm.h"
#include "MemberGateway.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/ShopRuleClient.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace client_visit_windows_test {

// The demo chain's shop 001 on loopback, the administrator with every right, the clock fixed.
class ClientVisitWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
        // Rows are inserted with fixed ids from 1 up and whole-table reads are compared, so visits
        // already in the demo data would collide or be counted.
        store().exec(u"DELETE FROM T_CLIENTVISIT"_s);
        QSqlQuery q =
            store().exec(u"SELECT F_ID FROM T_CLIENT WHERE F_SHOPID = '001' ORDER BY F_ID"_s);
        while (q.next())
            members << q.value(0).toString();
        // The tests index members[0] and members[1]. A fatal failure in SetUp makes googletest
        // skip the test body, while TearDown still runs.
        ASSERT_GE(members.size(), 2);
    }
    void TearDown() override
    {
        // Current() is null when a test opened no list or deleted it itself; deleting null does
        // nothing.
        delete TClientVisitBrowseForm::Current();
        // Editor() is shared by all tests, and a replacement may capture a test's locals by
        // reference, so the modal default is put back here.
        TClientVisitBrowseForm::Editor() = [](TClientVisitEdiTForm& aEditor) {
            return aEditor.exec();
        };
        // The installed lambda captures this fixture, which is about to be destroyed.
        windowServices().programFolder = {};
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    // Converts a date through the store's driver, so that seeded days are bound in the form the
    // database expects for a date column.
    QVariant day(const QDate& aDay)
    {
        return storeValue(store().driver(), OleVariant(TDateTime::fromDate(aDay)),
                          CatalogueFieldType::Date);
    }
    // The id also ends the content, so visit(2, ...) stores "回访2". The caller picks the id and
    // must not repeat it within a test.
    void visit(int aID, const QString& aClient, const QDate& aDay, const QDate& aNext,
               const QString& aShop = u"001"_s)
    {
        store().exec(
            u"INSERT INTO T_CLIENTVISIT (F_AUTOID, F_DATE, F_CLIENTID, F_CONTENT, "
            u"F_NEXTCONTECTDATE, F_USERNAME, F_SHOPID) VALUES (?, ?, ?, ?, ?, 'admin', ?)"_s,
            {aID, day(aDay), aClient, u"回访%1"_s.arg(aID), day(aNext), aShop});
    }
    // Returns the first column of each row as text, so even a COUNT(*) is compared as a string
    // such as "1".
    QStringList stored(const QString& aSql)
    {
        QStringList out;
        QSqlQuery q = store().exec(aSql);
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // Keeps the order of the dataset, so a comparison checks sorting too. The walk leaves the
    // cursor past the last row; a caller that needs a current row must select it afterwards.
    static QStringList ids(TClientDataSet& aList)
    {
        QStringList out;
        for (aList.First(); !aList.Eof(); aList.Next())
            out << aList.FieldByName(u"F_AUTOID")->AsString();
        return out;
    }

    QTemporaryDir dir;
    TestServer server;
    std::unique_ptr<TSharedDataModules> modules;
    QStringList members;
    RecordingMessageBox boxes;
    // Fixed from construction, hence before SetUp. The list's default period then runs from
    // 2026-12-30 to 2027-01-06, across the turn of the year.
    ScopedFixedClock clock{QDateTime(QDate(2026, 12, 30), QTime(10, 0))};
};

TEST_F(ClientVisitWindowsTest, TwoSavesGiveTwoVisitsAndEachLeavesAnEmptyNewOne)
{
    TClientVisitEdiTForm editor;
    // -1 stands for a visit not yet stored; the editor returns to it after saving a new one.
    editor.SetAutoID(-1);
    editor.bbtnSaveClick();
    EXPECT_EQ(boxes.lastText(), u"卡号不能为空！"_s);
    EXPECT_TRUE(stored(u"SELECT F_AUTOID FROM T_CLIENTVISIT"_s).isEmpty());

    // A card number that does not exist is marked in red but does not block the save.
    editor.dbeClientID->setText(u"NOSUCH"_s);
    // setText() moves no focus, so the handler for leaving the box is called by hand.
    editor.ClientIDLeft();
    EXPECT_EQ(editor.lblName->text(), u"注      意:"_s);
    EXPECT_EQ(editor.lblClientName->text(), u"该会员编号不存在~！！"_s);

    // The member the caller names; his name shows in the normal colour.
    editor.SetClientID(members[0]);
    EXPECT_EQ(editor.lblName->text(), u"会 员 姓 名"_s);
    EXPECT_NE(editor.lblClientName->text(), u"该会员编号不存在~！！"_s);
    editor.dbmmoContent->setPlainText(u"询问体验"_s);
    editor.dtpNextDate->setDate(QDate(2027, 1, 6));
    // Drops the refusal recorded above; otherwise the check for an empty list could not show that
    // this save was silent.
    boxes.clear();
    editor.bbtnSaveClick();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    // Ready for the next: a new visit with an empty card number.
    EXPECT_EQ(editor.AutoID(), -1);
    EXPECT_TRUE(editor.dbeClientID->text().isEmpty());
    EXPECT_TRUE(editor.dbmmoContent->toPlainText().isEmpty());

    editor.dbeClientID->setText(members[1]);
    editor.ClientIDLeft();
    editor.dbmmoContent->setPlainText(u"提醒续卡"_s);
    // The next contact date is left alone this time. It must be stored as NULL, which also shows
    // that 2027-01-06 did not carry over from the first visit.
    editor.bbtnSaveClick();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();

    QSqlQuery q = store().exec(u"SELECT F_AUTOID, F_CLIENTID, F_CONTENT, F_USERNAME, F_SHOPID, "
                               u"F_NEXTCONTECTDATE FROM T_CLIENTVISIT ORDER BY F_AUTOID"_s);
    ASSERT_TRUE(q.next());
    // With the rows sorted by id, finding members[0] first means that the earlier save got the
    // smaller id.
    const int first = q.value(0).toInt();
    EXPECT_EQ(q.value(1).toString(), members[0]);
    EXPECT_EQ(q.value(2).toString(), u"询问体验"_s);
    EXPECT_EQ(q.value(3).toString(), u"admin"_s);
    EXPECT_EQ(q.value(4).toString(), u"001"_s);
    EXPECT_FALSE(q.value(5).isNull());
    ASSERT_TRUE(q.next());
    EXPECT_NE(q.value(0).toInt(), first);
    EXPECT_EQ(q.value(1).toString(), members[1]);
    EXPECT_TRUE(q.value(5).isNull());
    EXPECT_FALSE(q.next());

    editor.resize(560, 380);
    editor.show();
    editor.dbeClientID->setText(members[0]);
    editor.ClientIDLeft();
    editor.dbeClientID->setFocus();
    QApplication::processEvents();
    saveScreenshot(editor, u"ClientVisitEdiTForm"_s);
}

TEST_F(ClientVisitWindowsTest, AStoredVisitIsReadAgainAfterItsSave)
{
    // The visit's day, December 1, differs from the fixed today, December 30, so a save that reset
    // it to today would show.
    visit(7, members[0], QDate(2026, 12, 1), QDate(2026, 12, 30));
    TClientVisitEdiTForm editor;
    editor.SetAutoID(7);
    EXPECT_EQ(editor.dbeClientID->text(), members[0]);
    EXPECT_EQ(editor.dtpNextDate->date(), QDate(2026, 12, 30));
    editor.dbmmoContent->setPlainText(u"已联系"_s);
    editor.bbtnSaveClick();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(editor.AutoID(), 7);
    EXPECT_EQ(editor.dbmmoContent->toPlainText(), u"已联系"_s);
    // The one-element list proves that the row was updated and no second one inserted.
    EXPECT_EQ(stored(u"SELECT F_CONTENT FROM T_CLIENTVISIT"_s), QStringList{u"已联系"_s});
    // The visit's day was kept: only the content changed.
    EXPECT_EQ(editor.dtpDate->date(), QDate(2026, 12, 1));

    // Esc goes back to the card number, Enter moves on; neither closes the editor.
    editor.show();
    // QApplication::focusWidget() reports a widget of the active window, so the editor must be
    // shown and its events handled before focus is checked.
    QApplication::processEvents();
    editor.dtpNextDate->setFocus();
    QTest::keyClick(editor.dtpNextDate, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), editor.dbeClientID);
    QTest::keyClick(editor.dbeClientID, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), editor.dbeClientID);
    EXPECT_TRUE(editor.isVisible());
}

TEST_F(ClientVisitWindowsTest, ListsByDaysByMemberAndTodaysReminders)
{
    const QDate today = Clock::currentDate();
    visit(1, members[0], today, today);
    visit(2, members[1], today.addDays(2), today.addDays(1));
    // Far outside the default days, but the member's.
    visit(3, members[0], QDate(2020, 1, 1), QDate(2020, 2, 1));
    visit(4, members[1], today, today, u"002"_s);

    TClientVisitBrowseForm& form = *TClientVisitBrowseForm::Ensure(nullptr);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.dtpStart->date(), today);
    EXPECT_EQ(form.dtpEnd->date(), today.addDays(7));
    // Visit 1 is dated today and visit 2 on 2027-01-01, both inside the eight days shown; visit 3
    // is from 2020.
    QStringList listed = ids(form.cdsVClientVisit);
    EXPECT_TRUE(listed.contains(u"1"_s) && listed.contains(u"2"_s) && !listed.contains(u"3"_s))
        << listed.join(u',').toStdString();

    form.SetFindValue(members[0]);
    // A member search ignores the default days and lists by date, not id: visit 3 of 2020 comes
    // before visit 1.
    EXPECT_EQ(ids(form.cdsVClientVisit), (QStringList{u"3"_s, u"1"_s}));

    // "回访提醒": the visits due today in the chosen shops.
    form.chkAwoke->setChecked(true);
    // setChecked() emits no clicked signal, so the click handler is called directly.
    form.chkAwokeClick();
    EXPECT_EQ(form.FindValue(), u"2026-12-30"_s);
    // The reminder date replaces the member as find value. Visit 2 is due tomorrow, visit 3 was
    // due in 2020, and visit 4 is due today but belongs to shop 002.
    EXPECT_EQ(ids(form.cdsVClientVisit), QStringList{u"1"_s});
    form.chkAwoke->setChecked(false);
    form.chkAwokeClick();
    EXPECT_TRUE(form.FindValue().isEmpty());
    form.resize(1366, 768);
    QApplication::processEvents();
    saveScreenshot(form, u"ClientVisitBrowseForm"_s);

    // Delete asks first (No keeps the row), then removes it.
    ASSERT_TRUE(form.SelectVisit(2));
    boxes.answerNext(IDNO);
    form.bbtnDeleteClick();
    EXPECT_EQ(stored(u"SELECT COUNT(*) FROM T_CLIENTVISIT WHERE F_AUTOID = 2"_s),
              QStringList{u"1"_s});
    ASSERT_TRUE(form.SelectVisit(2));
    boxes.answerNext(IDYES);
    form.bbtnDeleteClick();
    EXPECT_EQ(stored(u"SELECT COUNT(*) FROM T_CLIENTVISIT WHERE F_AUTOID = 2"_s),
              QStringList{u"0"_s});
    EXPECT_FALSE(ids(form.cdsVClientVisit).contains(u"2"_s));
}

TEST_F(ClientVisitWindowsTest, TheGatewayOpensOneListForTheMemberAndANewVisitForHim)
{
    visit(1, members[0], QDate(2020, 1, 1), QDate(2020, 1, 2));
    TClientVisitBrowseForm::InstallGateway();
    // The visit dates from 2020, so it can be listed just because the gateway searches by member
    // rather than by the default days.
    memberGateway().ClientVisits(nullptr, members[0]);
    TClientVisitBrowseForm* form = TClientVisitBrowseForm::Current();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(ids(form->cdsVClientVisit), QStringList{u"1"_s});
    // The open window is reused and searches again; members[1] has no visits, so its list becomes
    // empty.
    memberGateway().ClientVisits(nullptr, members[1]);
    EXPECT_EQ(TClientVisitBrowseForm::Current(), form);
    EXPECT_TRUE(ids(form->cdsVClientVisit).isEmpty());

    QString carried;
    // Stands in for the modal exec(), which would block the test, and notes the card number the
    // editor was opened with.
    TClientVisitBrowseForm::Editor() = [&](TClientVisitEdiTForm& aEditor) {
        carried = aEditor.dbeClientID->text();
        return 0;
    };
    memberGateway().AddClientVisit(nullptr, members[1]);
    EXPECT_EQ(carried, members[1]);

    // Without the right to see visits nothing opens.
    gPopedomValue[121] = u'0';
    // Deleting the window resets Current(), so a window found below could come from the refused
    // call alone.
    delete form;
    memberGateway().ClientVisits(nullptr, members[0]);
    EXPECT_FALSE(TClientVisitBrowseForm::Current());
    EXPECT_TRUE(boxes.lastText().startsWith(u"对不起"_s)) << boxes.lastText().toStdString();
}

} // namespace client_visit_windows_test
