#include "ClientPhotoFrm.h"
#include "ClientStateChangeLogFrm.h"
#include "CompelVerificationFrm.h"
#include "FlowAwayBrowseFrm.h"
#include "FlowAwayEdiTFrm.h"
#include "SMSMonthFeeFrm.h"
#include "VideoFrm.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "Camera.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "KivSystem.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "StationSetupGateway.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "store/Store.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace member_admin_windows_test {

// The tests only UPDATE this member and do not insert it, so the demo data must already hold the
// row; without it those statements would change nothing and raise no error here.
const QString kAdminMember = u"A0000001"_s;

// The demo shop 001 on loopback, the administrator logged in, the shop keeping balance
// verification words.
class MemberAdminWindowsTest : public ::testing::Test
{
protected:
    // Derived fixtures call this first, because their own set-up already needs the store, the
    // globals and the program folder.
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        // These globals belong to the process, not the fixture, so whatever is set here has to be
        // cleared in TearDown or it reaches the next test.
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        // Fills all 400 right positions with '6'. The churn test later swaps in '0' to see the
        // buttons refuse.
        gPopedomValue = QString(400, u'6');
        // The lambda holds this fixture's pointer, so TearDown must replace it before the fixture
        // is destroyed.
        windowServices().programFolder = [this] { return dir.path(); };
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
        store().exec(u"UPDATE T_WORKERQUEUEPARAMETER SET F_VALUE = '1' WHERE F_ID = "
                     u"'IsCompelVerificationClinetCanMoney'"_s);
    }
    // Undoes SetUp with the modules released before the pool is removed, so the modules do not
    // outlive the connections they were created with.
    void TearDown() override
    {
        windowServices().programFolder = {};
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    // Returns the first column of the first row as text. No row and SQL NULL both give an empty
    // string, so tests that need to tell them apart ask for COUNT(*) instead.
    QString text(const QString& aSql, const QVariantList& aBinds = {})
    {
        QSqlQuery q = store().exec(aSql, aBinds);
        return q.next() ? q.value(0).toString() : QString();
    }
    // Members of shop 001 whose stored word does not belong to their stored balance.
    int badWords()
    {
        // Checks each word against the member's id, the balance as text and the station key. A
        // balance that cannot be read counts as zero, and a NULL word arrives as an empty string.
        int bad = 0;
        QSqlQuery q = store().exec(u"SELECT F_ID, F_CANCOSTMONEY, F_VerificationWord FROM "
                                   u"T_CLIENT WHERE F_SHOPID = '001'"_s);
        while (q.next()) {
            const Currency money = store().driver().readMoney(q.value(1)).value_or(Currency());
            if (!TKivSystem::CheckVerificationWord(q.value(0).toString(), money.toString(),
                                                   q.value(2).toString(),
                                                   store().settings().stationKey))
                ++bad;
        }
        return bad;
    }
    // The fixed size keeps screenshots comparable. The short wait between two rounds of event
    // handling lets the window settle before a test looks at focus or visibility.
    static void showAt1366(QWidget& w)
    {
        w.resize(1366, 768);
        w.show();
        QApplication::processEvents();
        QTest::qWait(20);
        QApplication::processEvents();
    }

    // Members are destroyed in reverse order, so the server and the temporary folder outlast what
    // is declared below them.
    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
};

TEST_F(MemberAdminWindowsTest, TheVerificationUpdateRebuildsTheShopsWordsAndOneMember)
{
    // Moves the member into the shop, since badWords() looks at shop 001 alone and would otherwise
    // miss the single-member update further down.
    store().exec(u"UPDATE T_CLIENT SET F_SHOPID = '001' WHERE F_ID = ?"_s, {kAdminMember});
    store().exec(u"UPDATE T_CLIENT SET F_VerificationWord = NULL WHERE F_SHOPID = '001'"_s);
    // Guards against an empty pass: with no members in the shop the count would be 0 before and
    // after the update.
    ASSERT_GT(badWords(), 0);

    TCompelVerificationClinetCanMoneySetForm w;
    showAt1366(w);
    EXPECT_EQ(w.focusWidget(), w.edtClientID);
    saveScreenshot(w, u"CompelVerificationClinetCanMoneySetForm"_s);

    w.btnProcessAllClick();
    EXPECT_EQ(boxes.lastText(), u"所有会员更新完成!"_s);
    EXPECT_EQ(badWords(), 0);
    const QString total = w.lblTotal->text();
    EXPECT_TRUE(total.startsWith(u"会员总数："_s)) << total.toStdString();
    // The prefix of the total label is five characters long, so mid(5) leaves the bare number.
    // With "会员总数：12" the current label must read "当前处理数：12", meaning that the run reached the last
    // member.
    EXPECT_EQ(w.lblCurrent->text(), u"当前处理数："_s + total.mid(5));
    EXPECT_EQ(w.pbProcess->value(), w.pbProcess->maximum());

    // One member: an empty box names no card; a stale word is written afresh.
    boxes.clear();
    w.edtClientID->clear();
    w.btnProcessClientIDClick();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown().at(0).text, u"卡号[]未找到,请确认卡号是否正确!"_s);
    EXPECT_EQ(boxes.shown().at(1).text, u"更新完成!"_s);
    // Spoils the word but leaves the balance alone, so the final badWords() of 0 can only come
    // from a newly written word.
    store().exec(u"UPDATE T_CLIENT SET F_VerificationWord = 'x' WHERE F_ID = ?"_s, {kAdminMember});
    boxes.clear();
    w.edtClientID->setText(kAdminMember);
    w.btnProcessClientIDClick();
    // A single box shows that the card was found; the not-found message would have made it two, as
    // with the empty box above.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.lastText(), u"更新完成!"_s);
    EXPECT_EQ(badWords(), 0);
}

TEST_F(MemberAdminWindowsTest, AShopWithoutMembersFindsNone)
{
    // Empties the shop by moving its members away. The one box expected below also rules out a
    // completion message after the notice.
    store().exec(u"UPDATE T_CLIENT SET F_SHOPID = '002' WHERE F_SHOPID = '001'"_s);
    TCompelVerificationClinetCanMoneySetForm w;
    w.btnProcessAllClick();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.lastText(), u"没有找到会员资料!"_s);
}

// Two members of shop 001 on the month fee: one with 100 on the card, one with exactly the
// limit of 10; the fee is 2. No other member takes part.
class SmsMonthFeeWindowTest : public MemberAdminWindowsTest
{
protected:
    // Prepares the two members the fee tests count on; the base set-up must come first because
    // setMember() writes through the store.
    void SetUp() override
    {
        MemberAdminWindowsTest::SetUp();
        // Takes the demo members off the fee before two are put on it, which is why the window
        // must list exactly 2 clients.
        store().exec(u"UPDATE T_CLIENT SET F_ISSMSMONTHFEE = 0"_s);
        setMember(kAdminMember, Currency(100));
        setMember(kLimitMember, Currency(10));
        // With a fee of 2 and a limit of 10, charging all takes 100 to 98 and leaves the balance
        // of 10 untouched, while charging that one member alone takes 10 to 8.
        gShopWorkerQueueParameter.SMSMonthFee = 2;
        gShopWorkerQueueParameter.SMSMonthFeeLimitMoney = 10;
        // Writes the settings under the same temporary folder that programFolder returns.
        TAppInfo settings(dir.path() + u'/');
        settings.setIsMonthFeeSend(true);
        // The bracketed words are placeholders: for the first member the message becomes
        // "A0000001扣2余98".
        settings.setMonthFeeMsg(u"[卡号]扣[金额]余[余额]"_s);
    }
    void TearDown() override
    {
        gShopWorkerQueueParameter.SMSMonthFee = 0;
        gShopWorkerQueueParameter.SMSMonthFeeLimitMoney = 0;
        MemberAdminWindowsTest::TearDown();
    }
    // Puts a member on the fee with a given balance. The NULL last-fee date makes him due, and the
    // phone number ends in the last four characters of his id, so A0000001 gets 13900000001. The
    // word is rebuilt after the UPDATE because it depends on the new balance.
    void setMember(const QString& aID, Currency aMoney)
    {
        store().exec(u"UPDATE T_CLIENT SET F_ISSMSMONTHFEE = 1, F_ISSMSAWOKE = 1, F_SHOPID = "
                     u"'001', F_CANCOSTMONEY = ?, F_LASTMonthFeeDateTime = NULL, "
                     u"F_MOVETEL = ? WHERE F_ID = ?"_s,
                     {store().driver().moneyValue(aMoney), QVariant(u"1390000"_s + aID.right(4)),
                      QVariant(aID)});
        // The shop keeps words: the new balance gets its own.
        TClientRuleClient().RebuildVerificationWord(aID);
    }
    // An unknown member also gives zero, so a test should expect a non-zero balance if it wants to
    // prove that the row exists.
    Currency money(const QString& aID)
    {
        QSqlQuery q = store().exec(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {aID});
        return q.next() ? store().driver().readMoney(q.value(0)).value_or(Currency()) : Currency();
    }
    // The table name is joined into the SQL because a table cannot be a bound value; pass fixed
    // names.
    int rows(const QString& aTable) { return text(u"SELECT COUNT(*) FROM "_s + aTable).toInt(); }
    // Replaces the sender, so messages end up in the list as "number: text". Call it before any
    // charge, and keep the window shorter-lived than the fixture, whose list the lambda writes to.
    void record(TSMSMonthFeeBrowseForm& w)
    {
        w.Logic.SmsSender = [this](const QString& aNumber, const QString& aText) {
            sent << aNumber + u": "_s + aText;
        };
    }

    static inline const QString kLimitMember = u"A0000002"_s;
    QStringList sent;
    // As a fixture member it takes effect before SetUp runs. It decides which month counts as the
    // current one and gives the exact time quoted in the deletion prompt.
    ScopedFixedClock clock{QDateTime(QDate(2026, 12, 10), QTime(10, 0))};
};

// "扣除短信费" charges the member above the limit with one log row and his SMS, and switches
// off the one at the limit; a second press charges nobody again.
TEST_F(SmsMonthFeeWindowTest, ChargingAllChargesTheDueAndSwitchesOffThoseAtTheLimit)
{
    TSMSMonthFeeBrowseForm w;
    record(w);
    showAt1366(w);
    // Both members are listed before the charge; afterwards the client list is down to 1 because
    // the one at the limit has been switched off.
    ASSERT_EQ(w.Logic.cdsClient.RecordCount(), 2);

    ASSERT_TRUE(w.btnDeductFeeClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(money(kAdminMember), Currency(98));
    // The member at the limit keeps his 10: charging all switches him off without taking the fee,
    // which is also why there is one fee row, one log row and one SMS.
    EXPECT_EQ(money(kLimitMember), Currency(10));
    EXPECT_EQ(text(u"SELECT F_ISSMSMONTHFEE FROM T_CLIENT WHERE F_ID = ?"_s, {kLimitMember}),
              u"0"_s);
    EXPECT_EQ(rows(u"T_SMSMONTHFEE"_s), 1);
    EXPECT_EQ(rows(u"T_MONEYLOG"_s), 1);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first(), u"13900000001: A0000001扣2余98"_s);
    EXPECT_EQ(w.Logic.cdsFeeList.RecordCount(), 1);
    EXPECT_EQ(w.Logic.cdsClient.RecordCount(), 1);

    // The handler reports false when there is nobody left to charge, and the row and SMS counts
    // stay at 1.
    EXPECT_FALSE(w.btnDeductFeeClick());
    EXPECT_EQ(rows(u"T_SMSMONTHFEE"_s), 1);
    EXPECT_EQ(sent.size(), 1);
    w.grdFee->view()->setFocus();
    saveScreenshot(w, u"SMSMonthFeeBrowseForm"_s);

    // "确定" on the charged member: not twice in a month.
    w.btnAddClick();
    EXPECT_TRUE(w.gbAdd->isVisible());
    w.edtID->setText(kAdminMember);
    EXPECT_FALSE(w.btnOKClick());
    EXPECT_EQ(boxes.lastText(), u"会员:A0000001本月月费已扣除，不能重复扣！"_s);
}

// "确定" charges a member at exactly the limit (only one below it is switched off); an empty
// box or an unknown member is refused.
TEST_F(SmsMonthFeeWindowTest, ChargingOneChargesAtTheLimitAndRefusesUnknownMembers)
{
    TSMSMonthFeeBrowseForm w;
    record(w);
    showAt1366(w);
    w.btnAddClick();
    EXPECT_FALSE(w.btnOKClick());
    EXPECT_EQ(boxes.lastText(), u"请输入会员！"_s);
    w.edtID->setText(u"NOBODY"_s);
    EXPECT_FALSE(w.btnOKClick());
    EXPECT_EQ(boxes.lastText(), u"您输入的会员不存在，请检查后再试！"_s);

    w.edtID->setText(kLimitMember);
    // The balance equals the limit and is not below it, so the fee is taken: 10 becomes 8. A
    // successful charge also hides the entry box and empties the id field.
    ASSERT_TRUE(w.btnOKClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(money(kLimitMember), Currency(8));
    EXPECT_EQ(rows(u"T_MONEYLOG"_s), 1);
    EXPECT_FALSE(w.gbAdd->isVisible());
    EXPECT_TRUE(w.edtID->text().isEmpty());
    ASSERT_EQ(sent.size(), 1);

    // Below the limit now: "确定" switches the member off once he is due again.
    store().exec(u"UPDATE T_CLIENT SET F_LASTMonthFeeDateTime = NULL WHERE F_ID = ?"_s,
                 {kLimitMember});
    // Clearing the date alone would leave this month's fee row behind. Both traces are removed,
    // then the window is refreshed so that it works from the changed data.
    store().exec(u"DELETE FROM T_SMSMONTHFEE"_s);
    w.bbtnRefreshClick();
    w.btnAddClick();
    w.edtID->setText(kLimitMember);
    // The handler also returns true when it switches the member off rather than charging him; the
    // unchanged balance of 8 tells the two outcomes apart.
    ASSERT_TRUE(w.btnOKClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(money(kLimitMember), Currency(8));
    EXPECT_EQ(text(u"SELECT F_ISSMSAWOKE FROM T_CLIENT WHERE F_ID = ?"_s, {kLimitMember}), u"0"_s);
}

// Deleting the member's only fee gives it back with its log row; "No" keeps it.
TEST_F(SmsMonthFeeWindowTest, DeletingAFeeGivesItBack)
{
    TSMSMonthFeeBrowseForm w;
    record(w);
    showAt1366(w);
    ASSERT_TRUE(w.btnDeductFeeClick()) << boxes.lastText().toStdString();
    ASSERT_EQ(w.Logic.cdsFeeList.RecordCount(), 1);

    // The answer is queued first because the handler asks and acts within the one call.
    boxes.answerNext(IDNO);
    EXPECT_FALSE(w.btnDeleteClick());
    EXPECT_EQ(boxes.lastText(),
              u"您真的要删除2026-12-10 10:00:00\n卡号:[A0000001]的短信月费记录吗？"_s);
    EXPECT_EQ(rows(u"T_SMSMONTHFEE"_s), 1);

    boxes.answerNext(IDYES);
    ASSERT_TRUE(w.btnDeleteClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(money(kAdminMember), Currency(100));
    EXPECT_EQ(rows(u"T_SMSMONTHFEE"_s), 0);
    // The refund is a second log row beside that of the charge; the log is added to, not rolled
    // back.
    EXPECT_EQ(rows(u"T_MONEYLOG"_s), 2);
    // Recomputes the word from the text "100" and lets the database compare it, so the refund must
    // have renewed the word along with the balance.
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_ID = ? AND F_VerificationWord = ?"_s,
                   {kAdminMember, TKivSystem::BuildVerificationWord(
                                      kAdminMember, u"100"_s, store().settings().stationKey)}),
              u"1"_s);
    // After the refund the last-fee date is 1900-01-01 rather than NULL, so code reading this
    // column has to treat both as "not charged yet".
    EXPECT_TRUE(
        text(u"SELECT F_LASTMonthFeeDateTime FROM T_CLIENT WHERE F_ID = ?"_s, {kAdminMember})
            .startsWith(u"1900-01-01"_s));
    EXPECT_EQ(w.Logic.cdsFeeList.RecordCount(), 0);
}

// A member switched off since his fee still gets it back when the fee is deleted.
TEST_F(SmsMonthFeeWindowTest, DeletingTheFeeOfAMemberNoLongerOnTheFeeGivesItBack)
{
    TSMSMonthFeeBrowseForm w;
    record(w);
    showAt1366(w);
    ASSERT_TRUE(w.btnDeductFeeClick()) << boxes.lastText().toStdString();
    // Changes the member behind the window's back. After the refresh he is no longer on the fee,
    // yet his fee record must still be listed so that it can be deleted.
    store().exec(u"UPDATE T_CLIENT SET F_ISSMSMONTHFEE = 0 WHERE F_ID = ?"_s, {kAdminMember});
    w.bbtnRefreshClick();
    ASSERT_EQ(w.Logic.cdsFeeList.RecordCount(), 1);
    boxes.answerNext(IDYES);
    ASSERT_TRUE(w.btnDeleteClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(money(kAdminMember), Currency(100));
    EXPECT_EQ(rows(u"T_MONEYLOG"_s), 2);
}

TEST(ImageFileListTest, MovesRoundAndDeletesBackToBefore)
{
    // The index starts at -1, before the first file, so the first step forward lands on 0. With
    // three files, going back from 0 wraps to 2 and going on from 2 wraps to 0. Deleting an entry
    // puts the index back to -1 instead of on a neighbour.
    TImageFileList list;
    EXPECT_EQ(list.GetIndex(), -1);
    EXPECT_TRUE(list.GetNextFileName().isEmpty());
    list.CopyStrListFile({u"/p/a.jpg"_s, u"/p/b.jpg"_s, u"/p/c.jpg"_s});
    EXPECT_EQ(list.GetNextFileName(), u"/p/a.jpg"_s);
    EXPECT_EQ(list.GetPreFileName(), u"/p/c.jpg"_s);  // from the first back to the last
    EXPECT_EQ(list.GetNextFileName(), u"/p/a.jpg"_s); // from the last on to the first
    EXPECT_EQ(list.GetCurFileName(), u"a.jpg"_s);
    list.Delete(0);
    EXPECT_EQ(list.GetIndex(), -1);
    EXPECT_EQ(list.GetFileCount(), 2);
    list.Clear();
    EXPECT_EQ(list.GetFileCount(), 0);
}

// Whatever the card number and name hold, the photo stays a file of the photo folder.
TEST(ClientPhotoNameTest, APhotoNameStaysInsideThePhotoFolder)
{
    // Hour, minute and second are single digits on purpose: 9:08:07 must be padded to 090807 in
    // the name.
    const QDateTime at(QDate(2026, 12, 10), QTime(9, 8, 7));
    struct Case
    {
        QString card;
        QString name;
        QString extension;
        QString file; // empty: refused
    };
    // Dots, slashes, backslashes and tabs in the card or name each become one underscore, so the
    // six characters of "../../" give six underscores. An extension holding a path is refused
    // rather than rewritten, as is a photo with neither card nor name.
    const Case cases[] = {
        {u"A01"_s, u"王芳"_s, u".jpg"_s, u"/photos/A01王芳2026-12-10090807.jpg"_s},
        {u"../../x"_s, QString(), u".jpg"_s, u"/photos/______x2026-12-10090807.jpg"_s},
        {u"A\\b/c"_s, u"x\ty"_s, u".bmp"_s, u"/photos/A_b_cx_y2026-12-10090807.bmp"_s},
        {u"A01"_s, u"王芳"_s, u"./../e"_s, QString()},
        {QString(), QString(), u".jpg"_s, QString()},
    };
    for (const Case& k : cases)
        EXPECT_EQ(TClientPhotoLogic::PhotoFileName(u"/photos"_s, k.card, k.name, at, k.extension),
                  k.file)
            << k.card.toStdString();
}

// The photo folder in the station's folder, a camera that saves a small still.
class ClientPhotoWindowTest : public MemberAdminWindowsTest
{
protected:
    void SetUp() override
    {
        MemberAdminWindowsTest::SetUp();
        // The setting is a relative path with a trailing backslash; the photos are still expected
        // in the "Photo" folder below the program folder, which folder() spells out.
        gSystemParameter.LocalPhotoPath = u"Photo\\"_s;
        QDir(dir.path()).mkpath(u"Photo"_s);
        // The pointer is shared with the installed camera, so a test can make it fail or disappear
        // between clicks and read how many stills were asked for.
        camera = std::make_shared<FakeStillCamera>();
        SetStillCamera(camera);
        // The chooser reads importFrom at the moment of the click, so a test sets the path
        // beforehand. Like the URL hook below, it points into the fixture and is replaced in
        // TearDown.
        TClientPhotoForm::ChooseImportFile() = [this](QWidget*) { return importFrom; };
        windowServices().openUrl = [this](const QString& aUrl) { opened << aUrl; };
    }
    void TearDown() override
    {
        SetStillCamera(nullptr);
        TClientPhotoForm::ChooseImportFile() = [](QWidget*) { return QString(); };
        windowServices().openUrl = [](const QString&) {};
        gSystemParameter.LocalPhotoPath.clear();
        MemberAdminWindowsTest::TearDown();
    }
    QString folder() const { return dir.path() + u"/Photo"_s; }
    QString memberName()
    {
        return text(u"SELECT F_NAME FROM T_CLIENT WHERE F_ID = ?"_s, {kAdminMember});
    }
    // ASSERT_TRUE leaves only this helper, not the calling test, so after a failed open the test
    // goes on without the file.
    void writeFile(const QString& aName, const QByteArray& aBytes)
    {
        QFile f(folder() + u'/' + aName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aBytes);
    }
    // A file that cannot be opened looks the same as an empty one; the caller asserts that the
    // bytes are not empty before using them.
    QByteArray bytesOf(const QString& aName)
    {
        QFile f(folder() + u'/' + aName);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::shared_ptr<FakeStillCamera> camera;
    QString importFrom;
    QStringList opened;
    ScopedFixedClock clock{QDateTime(QDate(2026, 12, 10), QTime(9, 8, 7))};
};

// The capture window the station installs: a still is taken (again if the cashier likes)
// and shown, kept in the member's photo file only on OK; a failed take leaves OK off; Cancel
// after a still keeps nothing; without a camera no window opens.
TEST_F(ClientPhotoWindowTest, TheCaptureWindowKeepsTheLastStillOnlyOnOK)
{
    TVideoCaptureForm::Install();
    // A failed step never leaves the window installed for the tests that follow.
    struct Uninstall
    {
        ~Uninstall()
        {
            TVideoForm::Window() = {};
            TVideoCaptureForm::ModalRunner() = [](TVideoCaptureForm& w) { w.exec(); };
        }
    } uninstall;
    // Holds the script for the next opening and is reassigned between clicks; the runner calls
    // whichever one is set at that moment.
    std::function<void(TVideoCaptureForm&)> steps;
    int windows = 0;
    // Takes the place of exec(), which would block waiting for a user. The window is shown, the
    // script runs inside bbtnPhotoClick(), and the click returns when the script ends. It refers
    // to this test's locals, so it must not stay installed afterwards.
    TVideoCaptureForm::ModalRunner() = [&](TVideoCaptureForm& w) {
        ++windows;
        showAt1366(w);
        steps(w);
    };
    TClientPhotoForm photos;
    showAt1366(photos);
    photos.edtID->setText(kAdminMember);
    const QString photo = folder() + u'/' + kAdminMember + memberName() + u"2026-12-10090807.jpg"_s;

    steps = [&](TVideoCaptureForm& w) {
        EXPECT_EQ(QApplication::focusWidget(), w.btnTake);
        EXPECT_FALSE(w.btnOK->isEnabled());
        camera->fails = true;
        w.btnTake->click();
        EXPECT_FALSE(w.btnOK->isEnabled());
        EXPECT_EQ(w.lblPreview->text(), u"没有拍到照片，请重新拍照"_s);
        camera->fails = false;
        w.btnTake->click();
        w.btnTake->click();
        EXPECT_TRUE(w.btnOK->isEnabled());
        EXPECT_FALSE(w.lblPreview->pixmap().isNull());
        // The still is visible in the preview at this point, but nothing may be on disk before OK.
        EXPECT_FALSE(QFile::exists(photo));
        saveScreenshot(w, u"capture-window"_s);
        w.btnCancel->click();
    };
    photos.bbtnPhotoClick();
    EXPECT_EQ(windows, 1);
    // One failed take and two good ones: the failed attempt is counted as well.
    EXPECT_EQ(camera->taken, 3);
    EXPECT_FALSE(QFile::exists(photo));
    EXPECT_EQ(photos.ListView1->count(), 0);

    steps = [&](TVideoCaptureForm& w) {
        w.btnTake->click();
        w.btnOK->click();
        EXPECT_TRUE(w.Saved());
    };
    photos.bbtnPhotoClick();
    EXPECT_EQ(windows, 2);
    EXPECT_FALSE(QImage(photo).isNull());
    ASSERT_EQ(photos.ListView1->count(), 1);

    boxes.clear();
    camera->present = false;
    photos.bbtnPhotoClick();
    // The count stays at 2, so the missing camera was noticed before a window was opened.
    EXPECT_EQ(windows, 2);
    EXPECT_EQ(boxes.lastText(), kNoCamera);
}

TEST_F(ClientPhotoWindowTest, APhotoIsTakenListedImportedViewedAndDeleted)
{
    TClientPhotoForm w;
    showAt1366(w);
    EXPECT_EQ(w.focusWidget(), w.edtID);
    w.bbtnRefreshClick();
    EXPECT_EQ(boxes.lastText(), u"请输入会员卡号"_s);

    w.edtID->setText(u"NOBODY"_s);
    w.bbtnPhotoClick();
    EXPECT_EQ(boxes.lastText(), u"您输入的会员不存在，请检查！"_s);
    // The member is checked before the camera is touched, so a wrong number costs no still.
    EXPECT_EQ(camera->taken, 0);

    const QString prefix = kAdminMember + memberName();
    w.edtID->setText(kAdminMember);
    w.bbtnPhotoClick();
    ASSERT_EQ(camera->taken, 1);
    const QString photo = prefix + u"2026-12-10090807.jpg"_s;
    EXPECT_TRUE(QFile::exists(folder() + u'/' + photo));
    EXPECT_EQ(w.edtDate->text(), u"2026-12-10090807"_s);
    ASSERT_EQ(w.ListView1->count(), 1);
    EXPECT_EQ(w.ListView1->item(0)->text(), photo);

    // Beside it: another picture of the same start, a PNG, an empty file of the member, a
    // picture of another member.
    const QByteArray picture = bytesOf(photo);
    // Empty bytes here would turn the files written next into broken pictures and make the counts
    // below meaningless.
    ASSERT_FALSE(picture.isEmpty());
    writeFile(prefix + u"X.bmp"_s, picture);
    writeFile(prefix + u"Y.png"_s, picture);
    writeFile(prefix + u"Z.jpeg"_s, QByteArray());
    writeFile(u"A0000002other.jpg"_s, picture);
    boxes.clear();
    w.bbtnRefreshClick();
    // The two are the camera's photo and X.bmp. The PNG and the other member's picture are left
    // out silently, while the empty .jpeg is rejected with the single message checked below.
    EXPECT_EQ(w.ListView1->count(), 2);
    EXPECT_EQ(w.ImageFileList.GetFileCount(), 2);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.lastText().contains(u"该文件不是标准格式的文件，或者该文件已经被损坏！"_s));

    // The same source imported twice in one look-up is one copy.
    QFile::remove(folder() + u'/' + prefix + u"Z.jpeg"_s);
    importFrom = dir.path() + u"/source.jpg"_s;
    {
        QFile f(importFrom);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(picture);
    }
    // (a later look-up than the camera's, whose photo would be replaced otherwise).
    Clock::setFixed(QDateTime(QDate(2026, 12, 10), QTime(9, 30)));
    // Both imports run at the fixed 9:30 and so aim at the same name, ending in 093000. The list
    // grows from 2 to 3 rather than to 4.
    w.bbtnImportClick();
    w.bbtnImportClick();
    EXPECT_TRUE(QFile::exists(folder() + u'/' + prefix + u"2026-12-10093000.jpg"_s));
    EXPECT_EQ(w.ListView1->count(), 3);

    w.ListView1->setCurrentRow(0);
    EXPECT_EQ(w.lblCount->text(), u"当前文件夹共有图片：3张"_s);
    EXPECT_EQ(w.lblFile->text(), w.ListView1->item(0)->text());
    w.mmiSeeClick();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().startsWith(u"file://"_s));
    w.bbtnSeeAllClick();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened.last().endsWith(u"/Photo"_s));
    saveScreenshot(w, u"ClientPhotoForm"_s);

    // The path is read before the deletion, because afterwards the list no longer points at that
    // file.
    const QString gone = w.ImageFileList.GetCurFullFileName();
    ASSERT_TRUE(w.mmiDeleteClick());
    EXPECT_FALSE(QFile::exists(gone));
    EXPECT_EQ(w.ListView1->count(), 2);
}

// The churn records: two in a row in add mode get two ids; a record of 0 persons is asked
// for; a deletion counts only once saved.
TEST_F(MemberAdminWindowsTest, ChurnRecordsAreAddedInARowAndDeletedOnlyWhenSaved)
{
    TFlowAwayEdiTForm edit;
    // "-1" opens the window in add mode, where the record carries a temporary id starting with
    // "-1000" until it is saved.
    edit.SetAutoID(u"-1"_s);
    showAt1366(edit);
    EXPECT_EQ(edit.focusWidget(), edit.dbedtAmount);
    EXPECT_TRUE(edit.cdsFlowAway.FieldByName(u"F_ID")->AsString().startsWith(u"-1000"_s));
    boxes.answerNext(IDNO);
    EXPECT_FALSE(edit.btnEnterClick());
    EXPECT_EQ(boxes.lastText(), u"你确定要存入数量为0的记录吗?"_s);
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_FLOWAWAY"_s), u"0"_s);

    // The "+" opens the base-data window on the churn reasons; a reason added there is
    // offered at once.
    int kind = -1;
    QString caption;
    // Plays the part of the base-data window: it notes what was asked for and inserts a reason, as
    // a user would. It writes to locals of this test and is therefore uninstalled right after the
    // click.
    TStationSetupGateway::InstallBaseInfo([&](QWidget*, int aType, const QString& aCaption) {
        kind = aType;
        caption = aCaption;
        store().exec(u"INSERT INTO T_FLOWAWAYTYPE (F_ID, F_NAME) VALUES ('R1', '价格太高')"_s);
    });
    edit.btnAddFlowawayTypeClick();
    TStationSetupGateway::InstallBaseInfo({});
    EXPECT_EQ(kind, int(T_FLOWAWAYTYPE));
    EXPECT_EQ(caption, u"客户流失类型"_s);
    // findText gives -1 when the text is absent, so an index of 0 or more shows that the drop-down
    // was reloaded after the gateway returned.
    ASSERT_GE(edit.dblcFlowAwayType->findText(u"价格太高"_s), 0);
    edit.dblcFlowAwayType->setCurrentIndex(edit.dblcFlowAwayType->findText(u"价格太高"_s));
    edit.dbedtAmount->setValue(3);
    ASSERT_TRUE(edit.btnEnterClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_FLOWAWAY WHERE F_FLOWAWAYTYPEID = 'R1'"_s), u"1"_s);
    // After a save the window already holds the next new record under a temporary id, which lets
    // the second amount be entered without reopening it.
    EXPECT_TRUE(edit.cdsFlowAway.FieldByName(u"F_ID")->AsString().startsWith(u"-"_s));
    edit.dbedtAmount->setValue(2);
    ASSERT_TRUE(edit.btnEnterClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT COUNT(DISTINCT F_ID) FROM T_FLOWAWAY"_s), u"2"_s);
    // The amounts 3 and 2 add up to 5, so the second save added a record and did not overwrite the
    // first. The next check makes sure that no temporary id reached the table.
    EXPECT_EQ(text(u"SELECT SUM(F_AMOUNT) FROM T_FLOWAWAY"_s), u"5"_s);
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_FLOWAWAY WHERE F_ID LIKE '-%'"_s), u"0"_s);
    saveScreenshot(edit, u"FlowAwayEditForm"_s);

    // Edited: the same record changes.
    const QString first = text(u"SELECT MIN(F_ID) FROM T_FLOWAWAY"_s);
    TFlowAwayEdiTForm again;
    again.SetAutoID(first);
    again.dbedtAmount->setValue(7);
    ASSERT_TRUE(again.btnEnterClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_AMOUNT FROM T_FLOWAWAY WHERE F_ID = ?"_s, {first}), u"7"_s);
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_FLOWAWAY"_s), u"2"_s);

    {
        TFlowAwayBrowseForm list;
        showAt1366(list);
        ASSERT_EQ(list.cdsFlowAway.RecordCount(), 2);
        saveScreenshot(list, u"FlowAwayBrowseForm"_s);
        // Both rows are collected because the order of the list is not part of what is tested.
        QStringList reasons;
        for (int r = 0; r < 2; ++r)
            reasons << list.grdFlowAwayBrowse->model()->cellText(r, 5);
        EXPECT_TRUE(reasons.contains(u"价格太高"_s)) << reasons.join(u',').toStdString();
        // Removes the row from the window's own dataset alone. The window then goes out of scope
        // without saving, and the table must still hold 2 records.
        list.bbtnDelClick();
        EXPECT_EQ(list.cdsFlowAway.RecordCount(), 1);
    }
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_FLOWAWAY"_s), u"2"_s);
    TFlowAwayBrowseForm list;
    list.bbtnDelClick();
    // Saving is what carries the deletion to the server, taking the table from 2 records to 1.
    ASSERT_TRUE(list.bbtnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(boxes.lastText(), u"保存成功"_s);
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_FLOWAWAY"_s), u"1"_s);
    EXPECT_EQ(list.cdsFlowAway.RecordCount(), 1);

    // Without the rights the buttons only say so.
    gPopedomValue = QString(400, u'0');
    boxes.clear();
    list.bbtnAddClick();
    list.bbtnDelClick();
    // Two clicks give two messages and the record count does not move, so neither handler went
    // past its rights check.
    EXPECT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(list.cdsFlowAway.RecordCount(), 1);
}

TEST_F(MemberAdminWindowsTest, TheCardStopLogListsThePeriodOrEverythingWhenEmpty)
{
    // Turns a date into the form the store's driver takes for a date-time column, so that the
    // inserted rows compare correctly with the window's period.
    const auto at = [this](const QDateTime& aAt) {
        return storeValue(store().driver(), OleVariant(TDateTime::fromDateTime(aAt)),
                          CatalogueFieldType::DateTime);
    };
    store().exec(u"INSERT INTO T_CLIENTSTATECHANGELOG (F_AUTOID, F_CLIENTID, F_DATETIME, "
                 u"F_USERID, F_CONTENT, F_SHOPID) VALUES (1, 'A0000001', ?, 'admin', '停卡', "
                 u"'001'), (2, 'A0000002', ?, 'admin', '启用', '001')"_s,
                 {at(Clock::currentDateTime()), at(QDateTime(QDate(2020, 1, 1), QTime(9, 0)))});
    // The clock is not fixed in this fixture, so one row is stamped with the current time to fall
    // into the default period, and the one from 2020 stays outside it.
    TClientStateChangeLogForm w;
    showAt1366(w);
    EXPECT_FALSE(w.edtStart->text().isEmpty());
    EXPECT_EQ(w.cdsLog.RecordCount(), 1);
    saveScreenshot(w, u"ClientStateChangeLogForm"_s);
    w.edtStart->clear();
    w.edtEnd->clear();
    w.bbtnSearchClick();
    EXPECT_EQ(w.cdsLog.RecordCount(), 2);
    // With the period still empty, only the member number narrows the search, and it finds the
    // 2020 row that the default period had hidden.
    w.edtClientID->setText(u"A0000002"_s);
    w.bbtnSearchClick();
    ASSERT_EQ(w.cdsLog.RecordCount(), 1);
    EXPECT_EQ(w.cdsLog.FieldByName(u"F_CONTENT")->AsString(), u"启用"_s);
}

} // namespace member_admin_windows_test
