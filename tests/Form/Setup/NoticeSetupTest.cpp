/*
 * Drives the set-up windows for message settings, pushed updates, notices and shared files, and
 * calls the server rules behind the last two directly. Each test prepares rows or the settings
 * file, works the window through its click methods, then reads the result back from the store or
 * the file rather than from the window alone. Where a window would refuse an input itself, the
 * test sends the change through the rule client to see the server's own answer. Dialogs are
 * replaced by function hooks and message boxes by answers queued beforehand.
 */
#include "Setup/FileEdiTFrm.h"
#include "Setup/NoticeFrm.h"
#include "Setup/SystemSetupFrm.h"
#include "Setup/UpdateParameterFrm.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "SmsSettingsLogic.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/FileRuleClient.h"
#include "proxies/NoticeRuleClient.h"
#include "relay/KivServiceDefineUnt.h"
#include "store/Store.h"
#include "store/UserPassword.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

using namespace Qt::StringLiterals;

namespace notice_setup_test {

// Adds to the demo shop a fixed shop list and helpers for reading single values, writing notices,
// making users and making files of an exact size.
class NoticeSetupTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        savedShopList = gShopList;
        // The global outlives the test, so its old value is kept and put back in TearDown. The id
        // carries its own quotes, the same form the file query further down is given.
        gShopList = u"'001'"_s;
    }
    void TearDown() override
    {
        gShopList = savedShopList;
        DemoShopWindowTest::TearDown();
    }
    QString savedShopList;
    // First column of the first row. No row, a null and an empty text all come back as an empty
    // string.
    QString text(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : QString();
    }
    // Also used to read one integer column, such as F_ISSHOW. A missing row gives 0 as well, so a
    // 0 alone does not prove that the row exists.
    int count(const QString& sql, const QVariantList& binds = {})
    {
        return text(sql, binds).toInt();
    }
    // Fixes the size, then lets the event loop run around a short wait so that the screenshot
    // shows a finished layout.
    static void showAt1366(QWidget& w)
    {
        w.resize(1366, 768);
        w.show();
        QApplication::processEvents();
        QTest::qWait(20);
        QApplication::processEvents();
    }
    // Gives null when the named control is of another type. The defaults test uses this to pick
    // out the check boxes; other callers use the result at once and so must name the right type.
    template <class T> static T* control(TSystemSetupForm& w, const QString& aName)
    {
        return qobject_cast<T*>(w.Control(aName));
    }
    QString smsFile() const { return dir.path() + u"/SMSSetup.ini"_s; }
    // A notice of aWriter that ends at aEnd.
    void notice(int aKey, const QString& aTitle, const QString& aWriter, const QDateTime& aEnd,
                int aShown = 0)
    {
        // The notice begins 30 days before its end, so one that ends in three days is already
        // running, and one that ended a minute ago had a normal run.
        store().exec(
            u"INSERT INTO T_NOTICE (F_AUTOID, F_TITLE, F_CONTENT, F_BEGINTIME, F_ENDTIME, "
            u"F_USERNAME, F_ISSHOW, F_TYPE, F_SHOPID) VALUES (?, ?, '内容', ?, ?, ?, ?, 1, "
            u"'001')"_s,
            {aKey, aTitle, storeTime(aEnd.addDays(-30)), storeTime(aEnd), aWriter, aShown});
    }
    // Converts the time to the form the store's driver keeps, so that a bound value compares
    // properly with rows written by the program.
    QVariant storeTime(const QDateTime& aAt)
    {
        return storeValue(store().driver(), OleVariant(TDateTime::fromDateTime(aAt)),
                          CatalogueFieldType::DateTime);
    }
    // Another user with only the rights given.
    std::unique_ptr<RpcClient> userWith(const QString& aName, const QList<int>& aRights)
    {
        // One character per right, counted from 1: right 177 sits at index 176. The rights passed
        // in must therefore lie between 1 and 400.
        QString rights(400, u'0');
        for (int r : aRights)
            rights[r - 1] = u'6';
        // The store gets the hash while the log-in below uses the plain password, so both must be
        // built from the same text.
        store().exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE) "
                     u"VALUES (?, ?, ?, 0)"_s,
                     {aName, hashUserPassword(aName + u"-pw"_s), rights});
        return server.openClient(aName, aName + u"-pw"_s);
    }
    // Writes a file of exactly aBytes. The QFile closes when the function returns, so the content
    // is on disk before the path is used.
    QString fileOf(qint64 aBytes, const QString& aName)
    {
        const QString path = dir.path() + u'/' + aName;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(aBytes, 'x'));
        return path;
    }
};

// A station without the file: every switch off, the send times off, the defaults shown; the
// edits a switch governs follow it.
TEST_F(NoticeSetupTest, SmsSettingsOfANewStationAreTheDefaults)
{
    // The defaults can only be judged if no earlier settings are there to be read.
    ASSERT_FALSE(QFile::exists(smsFile()));
    TSystemSetupForm w;
    // Goes through the logic's own field list, so a switch added there is checked too. Fields
    // whose control is not a check box give null and are passed over.
    for (const TSmsField& f : TSmsSettingsLogic::Fields()) {
        if (auto* box = control<QCheckBox>(w, f.control)) {
            EXPECT_FALSE(box->isChecked()) << f.control.toStdString();
        }
    }
    for (const QString& time : {u"cxTime"_s, u"cxTime2"_s, u"cxClientMature"_s,
                                u"cxteAutoSendReport"_s, u"cxWorkerBirthTime"_s})
        EXPECT_FALSE(w.Control(time)->isEnabled()) << time.toStdString();
    EXPECT_FALSE(w.Control(u"edtNotComeDays"_s)->isEnabled());
    EXPECT_FALSE(w.Control(u"edtLimitMoney"_s)->isEnabled());
    EXPECT_FALSE(w.Control(u"edtClientMinute"_s)->isEnabled());
    EXPECT_EQ(control<QLineEdit>(w, u"edtCallMan"_s)->text(), u"先生"_s);
    EXPECT_EQ(control<QLineEdit>(w, u"edtCallWoman"_s)->text(), u"女士"_s);
    EXPECT_EQ(control<QLineEdit>(w, u"edtFormatClientCardByMsg"_s)->text(), u"4"_s);
    EXPECT_EQ(control<QLineEdit>(w, u"edtFormatDateTimeByMsg"_s)->text(), u"MM月DD日hh:nn"_s);
    EXPECT_EQ(control<QLineEdit>(w, u"edtClientMinute"_s)->text(), u"0"_s);
    EXPECT_TRUE(w.rbCurUser->isChecked());

    // click() acts like the user's mouse, with the signals that go with it, so the dependent edits
    // react as they would at the station.
    control<QCheckBox>(w, u"chkNotSendMsg"_s)->click();
    EXPECT_TRUE(w.Control(u"edtLimitMoney"_s)->isEnabled());
    // One switch governs both the send time and the number of days.
    control<QCheckBox>(w, u"chkIsBirthDaySend"_s)->click();
    EXPECT_TRUE(w.Control(u"cxTime"_s)->isEnabled());
    EXPECT_TRUE(w.Control(u"edtBirthDayDays"_s)->isEnabled());

    showAt1366(w);
    const QStringList tabs = TSmsSettingsLogic::Tabs();
    // Page i of the window belongs to entry i of Tabs(), which also names the picture.
    for (int i = 0; i < tabs.size(); ++i) {
        w.pcMain->setCurrentIndex(i);
        QApplication::processEvents();
        saveScreenshot(w, u"SystemSetupForm-"_s + tabs[i]);
    }
}

// What is saved is what the senders read; the number rules of the save; a bad number stops
// the save before anything is written.
TEST_F(NoticeSetupTest, SmsSettingsAreSavedByTheirRules)
{
    // Reads and writes the settings in the test's folder apart from the window, so it shows what
    // has really reached the file.
    const TAppInfo info(dir.path());
    // The switch has no value of its own here: a stored send time is what makes the window open
    // with the birthday box ticked.
    info.setBirthDaySendTime(u"08:30:00"_s);
    {
        TSystemSetupForm w;
        auto* birthday = control<QCheckBox>(w, u"chkIsBirthDaySend"_s);
        EXPECT_TRUE(birthday->isChecked());
        EXPECT_EQ(control<QTimeEdit>(w, u"cxTime"_s)->time(), QTime(8, 30));

        // Refused first: nothing of the window reaches the file.
        control<QLineEdit>(w, u"edtBirthDayDays"_s)->setText(u"abc"_s);
        // A valid change made together with the bad number. If it reached the file, the save would
        // have written part of the window before refusing.
        control<QCheckBox>(w, u"chkIsCanCostMoneySend"_s)->setChecked(true);
        w.bbtnSaveSMSSetupClick();
        EXPECT_EQ(boxes.lastText(), u"请输入整数!"_s);
        EXPECT_FALSE(info.IsCanCostMoneySend());
        // The refusal leaves the page at index 1 in front, although the test never chose a page.
        EXPECT_EQ(w.pcMain->currentIndex(), 1);

        // Four inputs, four outcomes: 3 is stored as it is, abc as the card format falls back to
        // 4, an empty minute becomes 0, and the blanks around 12 are cut off. The same abc in the
        // birthday days was refused above.
        control<QLineEdit>(w, u"edtBirthDayDays"_s)->setText(u"3"_s);
        control<QLineEdit>(w, u"edtFormatClientCardByMsg"_s)->setText(u"abc"_s);
        control<QLineEdit>(w, u"edtClientMinute"_s)->setText(QString());
        control<QLineEdit>(w, u"edtNotComeDays"_s)->setText(u" 12 "_s);
        birthday->click();
        EXPECT_FALSE(w.Control(u"cxTime"_s)->isEnabled());
        // Drops the earlier refusal, so that an empty list means this save raised no box.
        boxes.clear();
        w.bbtnSaveSMSSetupClick();
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    }
    EXPECT_TRUE(info.IsCanCostMoneySend());
    // Switching the birthday message off is stored as an empty send time, the counterpart of how
    // the window read it above.
    EXPECT_EQ(info.BirthDaySendTime(), QString());
    EXPECT_EQ(info.BirthDayDays(), 3);
    EXPECT_EQ(info.FormatClientCardByMsg(), 4);
    EXPECT_EQ(info.ClientMinute(), u"0"_s);
    EXPECT_EQ(info.NotComeDays(), u"12"_s);
    // A second window shows that the stored values lead back to the same switches.
    TSystemSetupForm again;
    EXPECT_FALSE(control<QCheckBox>(again, u"chkIsBirthDaySend"_s)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(again, u"chkIsCanCostMoneySend"_s)->isChecked());
}

// "全部营业额" and back restores the hand-over template; the choice is saved.
TEST_F(NoticeSetupTest, TheHandOverChoiceRewritesItsTemplate)
{
    TSystemSetupForm w;
    auto* msg = control<QLineEdit>(w, u"edtHandOverMsg"_s);
    // Kept to prove that switching back restores the text exactly, not just something similar.
    const QString original = msg->text();
    ASSERT_TRUE(original.startsWith(u"交班提示: 收银员[收银员],"_s));
    w.rbAllUser->click();
    EXPECT_TRUE(msg->text().startsWith(u"交班提示: "_s));
    // The variant for all users keeps the opening words but drops the cashier's placeholder.
    EXPECT_FALSE(msg->text().contains(u"[收银员]"_s));
    w.rbCurUser->click();
    EXPECT_EQ(msg->text(), original);
    w.rbAllUser->click();
    w.bbtnSaveSMSSetupClick();
    EXPECT_TRUE(TAppInfo(dir.path()).IsSendAllUser());
}

// A file that cannot be written says so; without gift tickets their row is hidden and saved
// off and empty.
TEST_F(NoticeSetupTest, SmsSettingsSaveFailureAndHiddenGiftTickets)
{
    // Set before the window is built, because the row is already hidden right after construction.
    gSystemParameter.IsWithTicketBrowse = false;
    const TAppInfo info(dir.path());
    // Switched on in the file first, so that finding it off afterwards is the work of the save.
    info.setIsGiveTicketSend(true);
    {
        TSystemSetupForm w;
        // isHidden() is asked because the window has not been shown yet; isVisible() would be
        // false for every control.
        EXPECT_TRUE(w.Control(u"chkIsGiveTicketSend"_s)->isHidden());
        w.bbtnSaveSMSSetupClick();
    }
    EXPECT_FALSE(info.IsGiveTicketSend());
    EXPECT_EQ(info.GiveTicketMsg(), QString());

    // A folder in the file's place cannot be written, whoever runs the station.
    ASSERT_TRUE(QFile::remove(smsFile()));
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"SMSSetup.ini"_s));
    TSystemSetupForm w;
    w.bbtnSaveSMSSetupClick();
    EXPECT_EQ(boxes.lastText(), u"保存发生异常 请检查文件属性是否是只读!"_s);
    // The button must be usable again after a failure, or the user could not retry.
    EXPECT_TRUE(w.bbtnSaveSMSSetup->isEnabled());
}

// The list polls on a worker thread; "更 新" answered No sends nothing, Yes orders the update
// and tells the terminals.
TEST_F(NoticeSetupTest, TheUpdateListPollsAndPushes)
{
    // One row is marked as updated and one is not, so the list has to show a tick and an empty
    // cell.
    for (const auto& [key, name, done] : {std::tuple{1, u"收银台", 1}, {2, u"房态屏", 0}})
        store().exec(u"INSERT INTO T_AUTOUPDATEPARAMETERS (F_AUTOID, F_PROJECTNAME, F_SHOPID, "
                     u"F_VALUE, F_IsUpdate) VALUES (?, ?, '001', 'v1', ?)"_s,
                     {key, QString::fromUtf16(name), done});
    TUpdateParameterForm w;
    EXPECT_TRUE(w.IsPolling());
    // The rows arrive from the worker, so the check keeps the event loop running until they are
    // there, for at most five seconds.
    QTRY_COMPARE_WITH_TIMEOUT(w.cdsMain.RecordCount(), 2, 5000);
    TDataSetModel* model = w.grdMain->model();
    // Maps the name in column 1 to the mark in column 3, which makes the check independent of the
    // row order.
    QMap<QString, QString> ticks;
    for (int r = 0; r < model->rowCount(); ++r)
        ticks[model->data(model->index(r, 1)).toString()] =
            model->data(model->index(r, 3)).toString();
    EXPECT_EQ(ticks.value(u"收银台"_s), u"√"_s);
    EXPECT_EQ(ticks.value(u"房态屏"_s), QString());
    // Already on for the No answer, so it is the answer and not this option that keeps the queue
    // unchanged.
    gSpeakOption.IsSendToSmart = true;

    // Lines may be queued already; just those from this position on belong to the push.
    const qsizetype before = client->queuedLines().size();
    boxes.answerNext(IDNO);
    w.btnEnterClick();
    // The mark on the first row is still there, so No changed nothing in the store.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_AUTOUPDATEPARAMETERS WHERE F_IsUpdate = 1"_s), 1);
    EXPECT_EQ(client->queuedLines().size(), before);

    boxes.answerNext(IDYES);
    w.btnEnterClick();
    EXPECT_EQ(boxes.shown().last().text,
              u"本更新将导致店内所有运行的程序进行基础数据和参数更新,确定需要这么做吗?"_s);
    // Ordering the update takes the mark away: the count falls from 1 to 0.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_AUTOUPDATEPARAMETERS WHERE F_IsUpdate = 1"_s), 0);
    bool told = false;
    const QStringList lines = client->queuedLines();
    // Each line is decoded in two steps, the outer command first and the reminder inside it
    // second. Lines with other commands are passed over, as the push need not be the sole thing
    // queued.
    for (qsizetype i = before; i < lines.size(); ++i) {
        const TKivServiceData d = TKivService::DecKivServiceData(lines.at(i));
        if (d.Command != KivServiceCommandSmartRemindData)
            continue;
        const TSmartRemindData s = TKivService::DecSmartRemindData(d.Content);
        // The number is checked beside the name, so renumbering the enumeration would be noticed
        // here.
        told = told || (s.RemindType == SRTUpdateBaseInfo && int(s.RemindType) == 19 &&
                        s.RoomID == u"ALL"_s);
    }
    EXPECT_TRUE(told);
    QTRY_VERIFY_WITH_TIMEOUT(!w.IsPolling(), 5000);
    showAt1366(w);
    saveScreenshot(w, u"UpdateParameterForm"_s);
}

// The server keeps a running notice to its writer, removes only what has expired, and refuses
// a title over 20 characters.
TEST_F(NoticeSetupTest, TheServerJudgesNoticeDeletesAndTitles)
{
    const QDateTime now = Clock::currentDateTime();
    // Three cases: another user's running notice, another user's notice that ended a minute ago,
    // and the user's own running one. Only the first must be refused, so either expiry or
    // authorship is enough.
    notice(901, u"他的"_s, u"other"_s, now.addDays(3));
    notice(902, u"他的旧公告"_s, u"other"_s, now.addSecs(-60));
    notice(903, u"我的"_s, u"admin"_s, now.addDays(3));
    TNoticeRuleClient p;
    QString message;
    EXPECT_FALSE(p.DeleteByAutoId(901, message));
    EXPECT_EQ(message, u"公告：【他的】还没有过期！\r需要发布人本人才能删除"_s);
    EXPECT_TRUE(p.DeleteByAutoId(902, message)) << message.toStdString();
    EXPECT_TRUE(p.DeleteByAutoId(903, message)) << message.toStdString();

    // A station clock set ahead removes nothing that still runs.
    ASSERT_TRUE(
        p.DeleteByNowTime(now.addYears(5).toString(u"yyyy-MM-dd HH:mm:ss"_s), u"admin"_s, message));
    // Going by the time passed in, five years ahead, notice 901 would have expired. It is still
    // there, so that time alone does not decide what is removed.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_NOTICE WHERE F_AUTOID = 901"_s), 1);

    // A title the editor cannot type, sent past it.
    TClientDataSet rows;
    // The data set is built by hand with a title width of 50, so that it accepts the 21 characters
    // and the limit of 20 is left for the server to apply.
    rows.AddFieldDef(u"F_AUTOID"_s, ftInteger);
    rows.AddFieldDef(u"F_TITLE"_s, ftString, 50);
    rows.CreateDataSet();
    rows.AppendRecord({OleVariant(905), OleVariant(QString(21, u'长'))});
    int errors = 0;
    // Delta carries the appended row as a pending insert; the refusal comes back through the error
    // count and the message.
    p.Save(rows.Delta(), errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(message, u"标题不能超过20字"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_NOTICE WHERE F_AUTOID = 905"_s), 0);
}

// The browse window's refusals and the new notice's defaults.
TEST_F(NoticeSetupTest, NoticesAreDeletedPublishedAndAdded)
{
    const QDateTime now = Clock::currentDateTime();
    notice(911, u"别人的"_s, u"other"_s, now.addDays(3), 1);
    notice(912, u"过期的"_s, u"admin"_s, now.addSecs(-60));
    TNoticeBrowseForm w;
    // An empty hook keeps an editor window from opening during the test.
    w.ShowEdit = [](TNoticeEdiTForm&) {};
    // Puts both the data set and the grid on the same notice. RecNo counts from 1 and the model
    // from 0, so record 1 is grid row 0. A failed assertion leaves just this lambda, not the test.
    auto onRow = [&](int aKey) {
        ASSERT_TRUE(w.Rows().Locate(u"F_AUTOID"_s, OleVariant(aKey)));
        w.cxgdNotice->view()->setCurrentIndex(
            w.cxgdNotice->model()->index(w.Rows().RecNo() - 1, 0));
    };
    onRow(911);
    w.bbtnDeleteClick();
    EXPECT_EQ(boxes.lastText(), u"公告：【别人的】还没有过期！\r需要发布人本人才能删除"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_NOTICE WHERE F_AUTOID = 911"_s), 1);
    // Opening the menu sets its entries for the current row: 911 is another user's, still running
    // and published, so taking it down is all that is offered.
    w.pmNoticePopup();
    EXPECT_FALSE(w.pmiDelete->isEnabled());
    EXPECT_FALSE(w.pmiPublish->isEnabled());
    EXPECT_TRUE(w.pmiUnPublish->isEnabled());

    onRow(912);
    w.pmiPublishClick();
    EXPECT_EQ(
        boxes.lastText(),
        u"公告【过期的】结束时间已过期！\r想继续发布！请把结束时间修改成有效日期再发布！\r或者请检查您的系统时间是否有效"_s);
    // The refused publishing must leave the stored flag at 0.
    EXPECT_EQ(count(u"SELECT F_ISSHOW FROM T_NOTICE WHERE F_AUTOID = 912"_s), 0);
    onRow(911);
    // Another user's notice may be taken down even though deleting it was refused above.
    w.pmiUnPublishClick();
    EXPECT_EQ(count(u"SELECT F_ISSHOW FROM T_NOTICE WHERE F_AUTOID = 911"_s), 0);

    // A new notice saved as it opened: an in-shop notice, published, 15 days.
    TNoticeEdiTForm editor;
    // -1 opens the editor on a new notice; after the save AutoID() gives the key it was stored
    // under.
    editor.SetAutoID(-1);
    editor.edtTitle->setText(u"今日例会"_s);
    ASSERT_TRUE(editor.bbtnSaveClick()) << boxes.lastText().toStdString();
    const int key = editor.AutoID();
    // The new key must lie above 912, the highest one this test wrote itself.
    ASSERT_GT(key, 912);
    EXPECT_EQ(count(u"SELECT F_ISSHOW FROM T_NOTICE WHERE F_AUTOID = ?"_s, {key}), 1);
    EXPECT_EQ(count(u"SELECT F_TYPE FROM T_NOTICE WHERE F_AUTOID = ?"_s, {key}), 1);
    EXPECT_EQ(text(u"SELECT F_USERNAME FROM T_NOTICE WHERE F_AUTOID = ?"_s, {key}), u"admin"_s);
    QSqlQuery q =
        store().exec(u"SELECT F_BEGINTIME, F_ENDTIME FROM T_NOTICE WHERE F_AUTOID = ?"_s, {key});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(storedDateTime(q.value(0)).daysTo(storedDateTime(q.value(1))), 15);
    // Releases the open result before the editor goes to save again.
    q.finish();
    boxes.clear();
    // Saving without a change counts as success and still tells the user so.
    EXPECT_TRUE(editor.bbtnSaveClick());
    EXPECT_EQ(boxes.lastText(), u"内容没有改变无需保存"_s);

    onRow(912);
    // Here the notice is the user's own and has expired, so nothing stands in the way.
    w.bbtnDeleteClick();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_NOTICE WHERE F_AUTOID = 912"_s), 0);
    showAt1366(w);
    saveScreenshot(w, u"NoticeBrowseForm"_s);
    showAt1366(editor);
    saveScreenshot(editor, u"NoticeEdiTForm"_s);
}

// The size limit holds at the station and on the server; two new files take two keys in one
// save; the server's rights follow the row.
TEST_F(NoticeSetupTest, TheFileCabinetKeepsItsLimitsAndRights)
{
    // Any existing limit is removed first, so that exactly one value applies on the server.
    store().exec(u"DELETE FROM T_SYSTEMPARAMETERS WHERE F_ID = 'FileManageSize'"_s);
    store().exec(
        u"INSERT INTO T_SYSTEMPARAMETERS (F_ID, F_VALUE) VALUES ('FileManageSize', '2')"_s);
    // The station has its own copy of the limit; both are set to 2 so that each side can be tested
    // against the same figure.
    gSystemParameter.FileManageSize = 2;
    // The limit counts whole kilobytes: 2 * 1024 + 1023 = 3071 bytes still counts as 2 and passes,
    // while 3 * 1024 = 3072 counts as 3 and is refused.
    const QString exact = fileOf(2 * 1024 + 1023, u"报表.xls"_s);
    const QString tooLarge = fileOf(3 * 1024, u"大.xls"_s);

    TFileEdiTForm w;
    QString chosen = tooLarge;
    // The hook reads chosen by reference, so changing the variable later changes which file the
    // next action gets.
    w.ChooseOpenFile = [&] { return chosen; };
    w.actFileAddExecute();
    EXPECT_EQ(boxes.lastText(), u"文件超过设定大小,请重新选择!"_s);
    EXPECT_TRUE(w.Logic().cdsFile.FieldByName(u"F_FILENAME"_s)->AsString().isEmpty());
    chosen = exact;
    // This import and the add after it make the two files that are saved together.
    w.actFileImportExecute();
    EXPECT_EQ(w.Logic().cdsFile.FieldByName(u"F_FILENAME"_s)->AsString(), u"报表.xls"_s);
    w.actFileAddExecute();
    w.actFileSaveExecute();
    EXPECT_EQ(boxes.lastText(), u"保存成功!"_s);
    QSqlQuery keys = store().exec(u"SELECT F_AUTOID FROM T_FILE ORDER BY F_AUTOID"_s);
    QList<int> stored;
    while (keys.next())
        stored << keys.value(0).toInt();
    keys.finish();
    // Stops the test if a file is missing, because both entries are read by index below.
    ASSERT_EQ(stored.size(), 2);
    // Both files were new at the save, so each must have received a real key of its own instead of
    // sharing one.
    EXPECT_GT(stored[0], 0);
    EXPECT_NE(stored[0], stored[1]);
    // The first save left no pending changes, so the second has nothing to send.
    w.actFileSaveExecute();
    EXPECT_EQ(boxes.lastText(), u"没有需要保存的内容!"_s);

    // One kilobyte more, sent past the window, is the server's to refuse.
    TClientDataSet rows;
    // The wide date range brings in the saved files whatever their date, and the pending change is
    // then made on a copy apart from the window.
    rows.SetData(TFileRuleClient().GetFileDataByDate(u"1900-01-01"_s, u"3000-01-01"_s, u"'001'"_s,
                                                     QString()));
    rows.Open();
    ASSERT_TRUE(rows.Locate(u"F_AUTOID"_s, OleVariant(stored[0])));
    rows.Edit();
    // 3072 bytes are one more than the file that passed, and enough to count as 3 kilobytes.
    rows.FieldByName(u"F_FILE"_s)->SetAsBytes(QByteArray(3 * 1024, 'y'));
    rows.Post();
    int errors = 0;
    QString message;
    TFileRuleClient().Save(rows.Delta(), errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(message, u"文件超过设定大小,请重新选择!"_s);

    // A user who may only add files changes nobody else's.
    auto adder = userWith(u"adder"_s, {177});
    // Drops the refused content first, so that the next delta holds just the remark and the answer
    // concerns rights, not size.
    rows.CancelUpdates();
    rows.Edit();
    rows.FieldByName(u"F_REMARK"_s)->SetAsString(u"改"_s);
    rows.Post();
    errors = 0;
    // The same call under the other user's connection. The proxy gets a plain pointer, so adder
    // has to live until the call is over.
    TFileRuleClient(adder.get()).Save(rows.Delta(), errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(message, u"您没有此操作的权限!"_s);
    EXPECT_EQ(text(u"SELECT F_REMARK FROM T_FILE WHERE F_AUTOID = ?"_s, {stored[0]}), QString());

    // The export proposes the base name only and opens the written file by its type.
    store().exec(u"UPDATE T_FILE SET F_FILENAME = '..\\..\\evil.xls' WHERE F_AUTOID = ?"_s,
                 {stored[0]});
    // The name was changed directly in the store, so the window must load it again before the
    // export.
    w.bbtnRefreshClick();
    ASSERT_TRUE(w.Logic().cdsFile.Locate(u"F_AUTOID"_s, OleVariant(stored[0])));
    QString proposed;
    QString opened;
    const QString target = dir.path() + u"/导出.xls"_s;
    // Records the name the window suggests and answers with a path in the test's folder, so no
    // file dialog opens.
    w.ChooseSaveFile = [&](const QString& aProposed) {
        proposed = aProposed;
        return target;
    };
    w.OpenFile = [&](const QString& aPath) { opened = aPath; };
    // The grid's current row is set along with the data set, again from a record number that
    // starts at 1.
    w.grdFile->view()->setCurrentIndex(w.grdFile->model()->index(w.Logic().cdsFile.RecNo() - 1, 0));
    boxes.answerNext(IDYES);
    w.actFileExportExecute();
    // The stored name contains backslash folder steps; they must be cut off on whatever platform
    // the test runs.
    EXPECT_EQ(proposed, u"evil.xls"_s);
    EXPECT_EQ(opened, target);
    // 3071 bytes is the size first saved, so neither refused change touched the stored content.
    EXPECT_EQ(QFileInfo(target).size(), 2 * 1024 + 1023);
    showAt1366(w);
    saveScreenshot(w, u"FileEdiTForm"_s);
}

} // namespace notice_setup_test
