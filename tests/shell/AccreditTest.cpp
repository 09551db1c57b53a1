/*
 * Drives the two windows that lend a right for one operation, the user's password window and the
 * manager's card window, and checks their results, texts and stored rows. AccreditModalRunner
 * replaces the modal loop, so a test can fill in the window, click and return its result without
 * blocking; other tests build the window directly. A grant leaves one row in T_TEMPACCREDIT, which
 * accredits and lastAccredit read back from the server's store. The feature switch, the
 * fingerprint switch, the runner and the lender's name are globals that SetUp, TearDown or the
 * test itself must set.
 */
#include "StationFixture.h"

#include "AccreditWorkerFrm.h"
#include "TempLoginFrm.h"

#include "Screenshot.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"

#include "ConnectionPool.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

using namespace Qt::StringLiterals;

namespace {

// The demo station after the admin's start-up, with rights lists the test knows, two
// managers' cards, the cashier as the user who asks, and the temporary authorisation on.
class AccreditTest : public StationFixture
{
protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        // A shop that takes fingers: its server answers fingerprints.
        server->setFingerPrintLogin(true);
        exec(u"UPDATE T_USER SET F_PASSWORD = ? WHERE F_USERNAME = 'cashier'"_s,
             {hashUserPassword(u"cash-pw"_s)});
        // This user has a good password and a full rights string, so the state alone is left as
        // the reason for a refusal.
        exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
             u"F_SHOPID) VALUES ('gone', ?, ?, 1, '001')"_s,
             {hashUserPassword(u"gone-pw"_s), QString(307, u'6')});
        exec(u"INSERT INTO T_POPEDOM (F_ID, F_NAME, F_VALUE) VALUES (200, '结帐信息', 200), "
             u"(10, '开单', 10)"_s);
        // Type 1 marks a right that a manager may lend. Right 6 has type 0, and the manager's
        // window must treat it as unknown.
        exec(u"INSERT INTO T_WORKERPOPEDOM (F_ID, F_NAME, F_VALUE, F_TYPE) VALUES "
             u"(1, '确认点钟', 5, 1), (2, '员工资料', 6, 0)"_s);
        // Right n is the nth character of the rights string. Right 5 is a 6 in 666666 and a 5 in
        // 666656, so card C100 can lend it and card C200 cannot.
        exec(u"UPDATE T_WORKER SET F_CARDID = 'C100', F_POPEDOMVALUE = '666666' "
             u"WHERE F_ID = '1001'"_s);
        exec(u"UPDATE T_WORKER SET F_CARDID = 'C200', F_POPEDOMVALUE = '666656' "
             u"WHERE F_ID = '1002'"_s);
        TWelcomeForm welcome(nullptr, station);
        ASSERT_TRUE(startUp(welcome)) << boxes.lastText().toStdString();
        gUserName = u"cashier"_s;
        // The server knows the station's user too: the cashier asks.
        server->logInStation(GetConnectionPool().Station(), u"cashier"_s, u"cash-pw"_s);
        gShopWorkerQueueParameter.IsTempAccredit = true;
        // The name is a global and would otherwise still hold the lender from an earlier test.
        TempAccreditUserName.clear();
        boxes.clear();
    }
    void TearDown() override
    {
        // Puts the real modal loop back, because a test's runner may refer to locals that are gone
        // by now.
        AccreditModalRunner() = [](QDialog& aForm) { return aForm.exec(); };
        StationFixture::TearDown();
    }

    // Returns -1 when no count could be read, so an expected 0 proves an empty table and not a
    // failed query.
    int accredits()
    {
        QSqlQuery q = server->server().store().exec(u"SELECT COUNT(*) FROM T_TEMPACCREDIT"_s);
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Reads the newest row by F_ID as nine texts in the order of the select. Tests index it: 0 is
    // the asking user, 1 the lending user, 2 the right, 5 the remark, 6 the kind of grant and 7
    // the worker. Without a row the list is empty, so its size must be checked before indexing.
    QStringList lastAccredit()
    {
        QSqlQuery q = server->server().store().exec(
            u"SELECT F_USERID, F_USERNAME, F_POPEDOMNAME, F_FORM, F_SUMMARY, F_REMARK, "
            u"F_ACCREDITTYPE, F_WORKERID, F_SHOPID FROM T_TEMPACCREDIT ORDER BY F_ID DESC"_s);
        QStringList row;
        if (q.next()) {
            for (int i = 0; i < 9; ++i)
                row << q.value(i).toString();
        }
        return row;
    }
    // A runner that types into the user's window and presses 确 定.
    static TAccreditModalRunner typing(const QString& aUser, const QString& aPassword)
    {
        // Both texts are captured by value, since the runner is called after typing has returned.
        // The cast holds only for requests that open a TTempLoginForm. The click runs its handler
        // at once, so result is settled when it is read.
        return [aUser, aPassword](QDialog& aForm) {
            auto& form = static_cast<TTempLoginForm&>(aForm);
            form.edtUserName->setText(aUser);
            form.edtPassword->setText(aPassword);
            form.btnOK->click();
            return form.result();
        };
    }
    // Fills a template dataset directly instead of through the server. Each tuple gives the kind,
    // the identity and the sample text that the fake reader later delivers; the ids count up from
    // 1.
    void fingerTemplates(TClientDataSet& aRows,
                         const QList<std::tuple<QString, QString, QString>>& aTemplates)
    {
        aRows.CreateDataSet();
        int id = 0;
        for (const auto& [type, identity, sample] : aTemplates) {
            aRows.Append();
            aRows.SetFieldValue(u"F_ID", OleVariant(QString::number(++id)));
            aRows.SetFieldValue(u"F_TYPE", OleVariant(type));
            aRows.SetFieldValue(u"F_IDENTITYID", OleVariant(identity));
            aRows.SetFieldValue(u"F_FINGER", OleVariant(u"右手食指"_s));
            aRows.SetFieldValue(u"F_FINGERPRINT", OleVariant(sample));
            aRows.Post();
        }
    }
};

} // namespace

TEST_F(AccreditTest, OffTheRequestsRefuseAtOnceWithTheirTexts)
{
    gShopWorkerQueueParameter.IsTempAccredit = false;
    int shown = 0;
    // The runner would accept, so a window opened by mistake would show up twice: as a grant and
    // in the shown count.
    AccreditModalRunner() = [&shown](QDialog&) { return ++shown, int(QDialog::Accepted); };
    EXPECT_FALSE(RequestTempAuthorization(200, u"结账"_s, u"接待单号:R1"_s, false));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_FALSE(RequestTempAuthorization(200, u"结账"_s, u"接待单号:R1"_s, true));
    EXPECT_EQ(boxes.lastText(), u"对不起, 授权失败!"_s);
    // On, the window closed without a grant refuses in the same words; a grant says nothing.
    gShopWorkerQueueParameter.IsTempAccredit = true;
    for (const bool granted : {false, true})
        for (const bool show : {false, true}) {
            boxes.clear();
            AccreditModalRunner() = [granted](QDialog&) {
                return int(granted ? QDialog::Accepted : QDialog::Rejected);
            };
            EXPECT_EQ(RequestTempAuthorization(200, u"结账"_s, u"接待单号:R1"_s, show), granted);
            // Of the four combinations only a refusal with show set may raise a box. The empty
            // text stands for no box at all.
            EXPECT_EQ(boxes.shown().isEmpty() ? QString() : boxes.lastText(),
                      show && !granted ? u"对不起, 授权失败!"_s : QString())
                << granted << show;
        }
    gShopWorkerQueueParameter.IsTempAccredit = false;
    // The loop above replaced the counting runner; it has to be back before the manager's
    // requests, or shown would prove nothing about them.
    AccreditModalRunner() = [&shown](QDialog&) { return ++shown, int(QDialog::Accepted); };

    boxes.clear();
    EXPECT_FALSE(TAccreditWorkerForm::IsSuccessfulDelegating(5, u"上钟"_s, QString(), false));
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_FALSE(TAccreditWorkerForm::IsSuccessfulDelegating(5, u"上钟"_s, QString(), true));
    EXPECT_EQ(boxes.lastText(), u"对不起,您没有权限执行操作!"_s);
    EXPECT_FALSE(TAccreditWorkerForm::IsSuccessfulDelegatingOnTop(5, u"上钟"_s, QString(), true));
    EXPECT_EQ(boxes.lastText(), u"对不起,您没有权限执行操作!未启用临时授权功能!"_s);
    // The message goes in as the name of the right and comes back as the whole refusal with that
    // name inside.
    QString message = u"确认点钟"_s;
    EXPECT_FALSE(
        TAccreditWorkerForm::IsSuccessfulDelegatingOutMessage(5, u"上钟"_s, QString(), message));
    EXPECT_EQ(message, u"对不起, 系统未启用临时授权功能!\r\n操作[授权 确认点钟]失败"_s);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(accredits(), 0);
}

TEST_F(AccreditTest, AnAdminsPasswordAuthorisesOnceAndTheServerKeepsTheRecord)
{
    QString caption;
    bool onTop = false;
    AccreditModalRunner() = [&](QDialog& aForm) {
        auto& form = static_cast<TTempLoginForm&>(aForm);
        // The form belongs to the request, so what the test wants to know is copied out here,
        // before the login ends the window.
        caption = form.lblPopedom->text();
        onTop = form.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        return typing(u"admin"_s, QString::fromUtf16(AdminPassword))(aForm);
    };
    EXPECT_TRUE(RequestTempAuthorization(200, u"结账"_s, u"接待单号:R1"_s, true));
    EXPECT_EQ(caption, u"获取权限<结帐信息>"_s);
    EXPECT_TRUE(onTop);
    EXPECT_EQ(TempAccreditUserName, u"admin"_s);
    EXPECT_EQ(gUserName, u"cashier"_s); // the asking user stays logged in
    // The remark is empty for a password login, and the worker field is empty because a user lent
    // the right.
    EXPECT_EQ(lastAccredit(),
              (QStringList{u"cashier"_s, u"admin"_s, u"结帐信息"_s, u"结账"_s, u"接待单号:R1"_s,
                           QString(), u"用户授权"_s, QString(), u"001"_s}));
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();

    // A cancelled window answers false and records nothing.
    AccreditModalRunner() = [](QDialog& aForm) {
        static_cast<TTempLoginForm&>(aForm).btnCancel->click();
        return aForm.result();
    };
    EXPECT_FALSE(RequestTempAuthorization(200, u"结账"_s, QString(), true));
    // This is still the row from the grant above.
    EXPECT_EQ(accredits(), 1);
}

TEST_F(AccreditTest, EachRefusalHasItsTextAndFocus)
{
    struct Case
    {
        QString user, password, message;
        const char* focus;
    };
    // The first two cases leave a field blank. Each of the others fails on one point: no such
    // user, a wrong password, a disabled user, a missing right. A wrong password sends the focus
    // to the password box, the rest to the name.
    const QList<Case> cases = {
        {QString(), u"x"_s, u"用户名或密码为空,请重新输入!"_s, "edtUserName"},
        {u"admin"_s, QString(), u"用户名或密码为空,请重新输入!"_s, "edtUserName"},
        {u"nobody"_s, u"x"_s, u"用户不存在!"_s, "edtUserName"},
        {u"admin"_s, u"wrong"_s, u"密码错误,请重新输入!"_s, "edtPassword"},
        {u"gone"_s, u"gone-pw"_s, u"用户已停用,请重新输入!"_s, "edtUserName"},
        {u"cashier"_s, u"cash-pw"_s, u"用户没有此权限,请重新输入!"_s, "edtUserName"},
    };
    // One form takes all the cases in turn, so a refusal must also leave the window ready for the
    // next try.
    TTempLoginForm form(nullptr, station);
    form.SetPopedom(200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        boxes.clear();
        form.edtUserName->setText(c.user);
        form.edtPassword->setText(c.password);
        form.PasswordLogin();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.lastText(), c.message);
        // focusWidget gives the child that last asked for the focus, also in a window that was
        // never shown.
        ASSERT_NE(form.focusWidget(), nullptr);
        EXPECT_EQ(form.focusWidget()->objectName(), QString::fromLatin1(c.focus));
        EXPECT_NE(form.result(), QDialog::Accepted);
    }
    EXPECT_EQ(accredits(), 0);
}

TEST_F(AccreditTest, ARightTheSystemLacksRefusesEveryUser)
{
    {
        TTempLoginForm form(nullptr, station);
        // 0 is refused as a wrong setting, which is a different message from a number that the
        // rights list does not hold.
        form.SetPopedom(0);
        EXPECT_EQ(boxes.lastText(), u"权限值设置错误!"_s);
    }
    TTempLoginForm form(nullptr, station);
    boxes.clear();
    form.SetPopedom(999);
    EXPECT_EQ(boxes.lastText(), u"系统中无此权限,请升级!"_s);
    // An unknown right resets the number to 0. With 0 even the admin's correct password must not
    // authorise, so a missing list entry can't turn into a grant.
    EXPECT_EQ(form.Popedom(), 0);
    form.edtUserName->setText(u"admin"_s);
    form.edtPassword->setText(QString::fromUtf16(AdminPassword));
    form.PasswordLogin();
    EXPECT_EQ(boxes.lastText(), u"用户没有此权限,请重新输入!"_s);
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(accredits(), 0);
}

TEST_F(AccreditTest, AFailedSaveKeepsTheWindowOpenAndTheRowInEditing)
{
    // With the table renamed the login and the right still check out, and only saving the record
    // fails.
    exec(u"ALTER TABLE T_TEMPACCREDIT RENAME TO T_TEMPACCREDIT_AWAY"_s);
    TTempLoginForm form(nullptr, station);
    form.SetPopedom(200);
    form.show();
    form.edtUserName->setText(u"admin"_s);
    form.edtPassword->setText(QString::fromUtf16(AdminPassword));
    form.btnOK->click();
    EXPECT_TRUE(boxes.lastText().startsWith(u"保存错误:"_s)) << boxes.lastText().toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_NE(form.result(), QDialog::Accepted);
    // The row stays in editing so that the next click can save it. The lender's name is still
    // empty, as it may be published only once the record is stored.
    EXPECT_EQ(form.cdsTempAccredit().State(), dsEdit);
    EXPECT_TRUE(TempAccreditUserName.isEmpty());

    exec(u"ALTER TABLE T_TEMPACCREDIT_AWAY RENAME TO T_TEMPACCREDIT"_s);
    form.btnOK->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // One row after two clicks: the failed save left nothing behind, and the retry did not add a
    // second record.
    EXPECT_EQ(accredits(), 1);
    EXPECT_EQ(TempAccreditUserName, u"admin"_s);
}

TEST_F(AccreditTest, OnlyUserTemplatesOfTheReaderAuthoriseAndTheRemarkSaysSo)
{
    gShopWorkerQueueParameter.IsUseFingerPrints = true;
    writeStation(u"001"_s, 0);
    // S1 belongs to the admin but is of the manager's kind, S3 is of the right kind but its user
    // lacks right 200, and S2 fits in both respects.
    fingerTemplates(*BaseDSSM->cdsFingerPrintsUser, {{u"管理授权"_s, u"admin"_s, u"S1"_s},
                                                     {u"用户授权"_s, u"cashier"_s, u"S3"_s},
                                                     {u"用户授权"_s, u"admin"_s, u"S2"_s}});
    FakeFingerPrintReader* reader = nullptr;
    // The window gets its reader from this factory and takes ownership. The raw pointer lets the
    // test play the device and may be used only while the form lives.
    fingerPrintDevices().reader = [&reader] {
        auto r = std::make_unique<FakeFingerPrintReader>();
        reader = r.get();
        return r;
    };
    {
        TTempLoginForm form(nullptr, station);
        form.SetPopedom(200);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(form.Status(), TFingerStatus::Online);
        EXPECT_FALSE(form.imgStatus->isHidden());
        reader->touch();
        EXPECT_EQ(form.Status(), TFingerStatus::Scanning);
        reader->capture(u"S1"_s); // another kind's template is no match
        EXPECT_EQ(form.Status(), TFingerStatus::VerifyFail);
        EXPECT_TRUE(boxes.shown().isEmpty());
        reader->capture(u"S3"_s);
        // A finger that is recognised but lacks the right gets a box with the user's name; the
        // unmatched S1 above changed the status and showed no box.
        EXPECT_EQ(boxes.lastText(), u"用户[cashier]没有此权限,请重新输入!"_s);
        reader->capture(u"S2"_s);
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    // The factory refers to a local of this test, so it must be removed before the test returns.
    fingerPrintDevices().reader = {};
    EXPECT_EQ(TempAccreditUserName, u"admin"_s);
    const QStringList row = lastAccredit();
    ASSERT_EQ(row.size(), 9);
    EXPECT_EQ(row[5], u"|指纹认证|用户授权|"_s);
    EXPECT_EQ(row[6], u"用户授权"_s);
}

TEST_F(AccreditTest, AReaderThatDoesNotStartLeavesThePasswordWayAndSaysWhy)
{
    gShopWorkerQueueParameter.IsUseFingerPrints = true;
    writeStation(u"001"_s, 0);
    TTempLoginForm form(nullptr, station);
    EXPECT_EQ(form.windowTitle(), u"获取临时用户权限  指纹仪未连接"_s);
    EXPECT_EQ(form.Status(), TFingerStatus::Offline);
    // The reason is appended to the window title, which is why the text starts with two spaces.
    EXPECT_EQ(TTempLoginLogic::ReaderFailure(u"没有注册类"_s), u"  指纹仪驱动未安装"_s);
}

TEST_F(AccreditTest, WithoutFingerprintsTheBoxesWidenAndTheNameIsRemembered)
{
    {
        TTempLoginForm form(nullptr, station);
        form.SetPopedom(200);
        EXPECT_TRUE(form.imgStatus->isHidden());
        EXPECT_EQ(form.edtUserName->width(), 280);
        EXPECT_EQ(form.edtPassword->width(), 280);
        EXPECT_EQ(form.lblPopedom->x(),
                  TTempLoginLogic::CentredLeft(form.width(), form.lblPopedom->width() - 2));
        form.show();
        saveScreenshot(form, u"TempLoginForm"_s);
        // No login follows, so the name has to be remembered without a grant. The block closes
        // this window before the second one opens.
        form.edtUserName->setText(u"admin"_s);
    }
    TTempLoginForm again(nullptr, station);
    EXPECT_EQ(again.edtUserName->text(), u"admin"_s);
    // A label wider than its window would start at (400 - 500) / 2 = -50 and is held at 0; the
    // next one starts at (400 - 100) / 2 = 150.
    EXPECT_EQ(TTempLoginLogic::CentredLeft(400, 500), 0);
    EXPECT_EQ(TTempLoginLogic::CentredLeft(400, 100), 150);
}

// ---------------------------------------------------------------------------------------

namespace {

// The manager's window with a tick source the test moves.
struct CardWindow
{
    explicit CardWindow(const QString& aStation) : form(nullptr, aStation)
    {
        // Replaces the window's clock, so a test decides how much time passes between keys and the
        // result does not depend on the speed of the machine.
        form.TickCount = [this] { return tick; };
        form.SetPopedom(5);
    }
    // Sends real key events, since setting the text would not run the key handling that takes the
    // time. The tick also moves after the last character, so four characters at 40 put 160 between
    // the first key and Enter.
    void type(const QString& aText, quint32 aEach)
    {
        for (const QChar c : aText) {
            QTest::keyClick(form.edtCardID, c.toLatin1());
            tick += aEach;
        }
    }
    void enter() { QTest::keyClick(form.edtCardID, Qt::Key_Return); }

    // Declared before the form, so it is initialised first and outlives the form whose clock reads
    // it.
    quint32 tick = 100000;
    TAccreditWorkerForm form;
};

} // namespace

TEST_F(AccreditTest, CardsMustComeFromTheReader)
{
    // Limit for the time between the first key and Enter. C100 at 40 a key takes 160 and is
    // refused; at 5 a key it takes 20 and passes.
    gSystemParameter.ReadCardWaitMillisecond = 100;
    const QString byHand = u"对不起！你不能手工输入卡号，请刷卡！"_s;
    {
        SCOPED_TRACE("pasted");
        CardWindow w(station);
        QGuiApplication::clipboard()->setText(u"C100"_s);
        QTest::keyClick(w.form.edtCardID, Qt::Key_V, Qt::ControlModifier);
        // Makes sure that the paste arrived; otherwise the refusal could come from an empty box.
        ASSERT_EQ(w.form.edtCardID->text(), u"C100"_s);
        w.enter();
        EXPECT_EQ(boxes.lastText(), byHand);
        EXPECT_NE(w.form.result(), QDialog::Accepted);
        // The refusal clears the start time, so nothing of this attempt is left for the next card.
        EXPECT_EQ(w.form.FKeydownDatetime, 0u);
    }
    {
        SCOPED_TRACE("slow");
        boxes.clear();
        CardWindow w(station);
        w.type(u"C100"_s, 40);
        w.enter();
        EXPECT_EQ(boxes.lastText(), byHand);
        EXPECT_NE(w.form.result(), QDialog::Accepted);
        // 确 定 checks the card without the timing.
        w.form.btnOK->click();
        EXPECT_EQ(w.form.result(), QDialog::Accepted);
    }
    {
        SCOPED_TRACE("reader");
        boxes.clear();
        CardWindow w(station);
        w.type(u"C100"_s, 5);
        w.enter();
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
        EXPECT_EQ(w.form.result(), QDialog::Accepted);
    }
    // One row comes from the OK click after the slow typing, the other from the fast run; the
    // refused attempts stored nothing.
    EXPECT_EQ(accredits(), 2);
    const QStringList row = lastAccredit();
    ASSERT_EQ(row.size(), 9);
    EXPECT_EQ(row[0], u"cashier"_s);
    EXPECT_EQ(row[1], QString()); // no user lent it
    EXPECT_EQ(row[2], u"确认点钟"_s);
    EXPECT_EQ(row[6], u"管理授权"_s);
    EXPECT_TRUE(row[7].startsWith(u"1001-"_s)) << row[7].toStdString();
}

TEST_F(AccreditTest, TheCardCheckNamesTheWorkerWithoutTheRight)
{
    QSqlQuery q =
        server->server().store().exec(u"SELECT F_NAME FROM T_WORKER WHERE F_ID = '1002'"_s);
    ASSERT_TRUE(q.next());
    const QString name = q.value(0).toString();
    q.finish(); // an open read would keep the test's view of the store from moving on
    struct Case
    {
        QString card, message;
    };
    const QList<Case> cases = {
        {QString(), u"卡号为空,请重新刷卡验证!"_s},
        {u"C999"_s, u"请输入正确管理卡号!"_s},
        {u"C200"_s, u"1002-"_s + name + u"没有此权限,请重新输入!"_s},
    };
    CardWindow w(station);
    for (const Case& c : cases) {
        boxes.clear();
        // The text is set without keys, which is enough because the OK button does not look at the
        // timing.
        w.form.edtCardID->setText(c.card);
        w.form.btnOK->click();
        EXPECT_EQ(boxes.lastText(), c.message);
        EXPECT_NE(w.form.result(), QDialog::Accepted);
    }
    boxes.clear();
    // The archive numbers 001-0001 and 001-0002 belong to workers 1001 and 1002, so the outcome
    // follows the same rights strings as their cards.
    w.form.ArchivesLogin(u"001-9999"_s);
    EXPECT_EQ(boxes.lastText(), u"档案号[001-9999]不存在"_s);
    w.form.ArchivesLogin(u"001-0002"_s);
    EXPECT_EQ(boxes.lastText(), u"[1002-"_s + name + u"]没有此权限,请重新输入!"_s);
    w.form.ArchivesLogin(u"001-0001"_s);
    EXPECT_EQ(w.form.result(), QDialog::Accepted);
    const QStringList row = lastAccredit();
    ASSERT_EQ(row.size(), 9);
    // A login by archive number is recorded as a fingerprint login even when called directly,
    // since this is the way a matched finger takes.
    EXPECT_EQ(row[5], u"|指纹认证|管理授权|"_s);
}

TEST_F(AccreditTest, AManagersFingerLendsTheRightByItsArchiveNumber)
{
    gShopWorkerQueueParameter.IsUseFingerPrints = true;
    writeStation(u"001"_s, 0);
    // Both templates belong to the same manager, who holds the right, so the kind alone decides
    // that W1 fails and W2 grants.
    fingerTemplates(*BaseDSSM->cdsFingerPrintsWorker, {{u"用户授权"_s, u"001-0001"_s, u"W1"_s},
                                                       {u"管理授权"_s, u"001-0001"_s, u"W2"_s}});
    FakeFingerPrintReader* reader = nullptr;
    fingerPrintDevices().reader = [&reader] {
        auto r = std::make_unique<FakeFingerPrintReader>();
        reader = r.get();
        return r;
    };
    {
        CardWindow w(station);
        ASSERT_NE(reader, nullptr);
        // With fingerprints in use the card box keeps this width; without them it widens to 280.
        EXPECT_EQ(w.form.edtCardID->width(), 170);
        reader->capture(u"W1"_s); // a user's kind of template is no manager
        EXPECT_EQ(w.form.Status(), TFingerStatus::VerifyFail);
        EXPECT_NE(w.form.result(), QDialog::Accepted);
        reader->capture(u"W2"_s);
        EXPECT_EQ(w.form.result(), QDialog::Accepted);
    }
    fingerPrintDevices().reader = {};
    const QStringList row = lastAccredit();
    ASSERT_EQ(row.size(), 9);
    EXPECT_EQ(row[5], u"|指纹认证|管理授权|"_s);
    EXPECT_TRUE(row[7].startsWith(u"1001-"_s));
}

TEST_F(AccreditTest, OnlyRightsOfTypeOneMayBeLentByAManager)
{
    CardWindow w(station);
    // Of the two seeded rights only right 5 has type 1, so the list holds one record.
    EXPECT_EQ(w.form.cdsWorkerPopedom().RecordCount(), 1);
    EXPECT_EQ(w.form.lblPopedom->text(), u"获取权限<确认点钟>"_s);
    EXPECT_EQ(w.form.lblHint->text(), u"请刷授权卡"_s);
    EXPECT_EQ(w.form.edtCardID->width(), 280);
    w.form.show();
    saveScreenshot(w.form, u"AccreditWorkerForm"_s);
    boxes.clear();
    // Right 6 is in the table, but with type 0 it gets the answer for an unknown right and the
    // number falls back to 0.
    w.form.SetPopedom(6);
    EXPECT_EQ(boxes.lastText(), u"系统中无此权限,请升级!"_s);
    EXPECT_EQ(w.form.Popedom(), 0);
}

TEST_F(AccreditTest, ARefusedManagerWindowNamesTheOperation)
{
    AccreditModalRunner() = [](QDialog& aForm) {
        static_cast<TAccreditWorkerForm&>(aForm).btnCancel->click();
        return aForm.result();
    };
    QString message = u"确认点钟"_s;
    EXPECT_FALSE(
        TAccreditWorkerForm::IsSuccessfulDelegatingOutMessage(5, u"上钟"_s, QString(), message));
    // This text differs from the one for a switched-off feature: here the window was open and then
    // cancelled.
    EXPECT_EQ(message, u"对不起, 授权[确认点钟]失败!"_s);

    bool onTop = false;
    AccreditModalRunner() = [&onTop](QDialog& aForm) {
        auto& form = static_cast<TAccreditWorkerForm&>(aForm);
        onTop = form.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        // The request builds its own window, so the test can't move its clock; setting the text
        // and clicking OK goes round the timing.
        form.edtCardID->setText(u"C100"_s);
        form.btnOK->click();
        return form.result();
    };
    EXPECT_TRUE(
        TAccreditWorkerForm::IsSuccessfulDelegatingOnTop(5, u"上钟"_s, u"接待单号:R9"_s, true));
    EXPECT_TRUE(onTop);
    EXPECT_TRUE(TAccreditWorkerForm::IsSuccessfulDelegating(5, u"上钟"_s, QString(), true));
    // The two grants count, the cancelled request does not.
    EXPECT_EQ(accredits(), 2);
}

TEST(AccreditWorkerLogicTest, TheTimingWrapsLikeTheTickCount)
{
    // Exactly 100 is still within the limit, 101 is past it.
    EXPECT_FALSE(TAccreditWorkerLogic::TypedByHand(1100, 1000, 100));
    EXPECT_TRUE(TAccreditWorkerLogic::TypedByHand(1101, 1000, 100));
    // The tick count wraps between the two readings: 16 ticks up to zero plus 20 make 36, which is
    // within 100. Unsigned subtraction gives this without a special case.
    EXPECT_FALSE(TAccreditWorkerLogic::TypedByHand(20, 0xFFFFFFF0u, 100));
    // A paste has no first key, so PastedKeydown supplies a start time that already lies past the
    // limit at the same tick.
    EXPECT_TRUE(TAccreditWorkerLogic::TypedByHand(
        5000, TAccreditWorkerLogic::PastedKeydown(5000, 100), 100));
}
