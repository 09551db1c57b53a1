/*
 * Tests user and role management, the lowest discount window and the login log, over a test server
 * with a real store. The first tests call the UserRights functions directly. The others drive a
 * form or call the user rule as a station would, then read T_USER and T_USERLOG to see what was
 * kept. Dialogs don't wait for input: a hook hands them to a function set by the test, and message
 * boxes take queued answers. Rights are strings with one character per position, '6' for held and
 * '5' for not held.
 */
#include "Setup/CheckoutRebateFrm.h"
#include "Setup/LoginLogBrowseFrm.h"
#include "Setup/UserEditFrm.h"
#include "Setup/UserFrm.h"
#include "UserRightsLogic.h"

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
#include "proxies/LoginLogRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "proxies/UserRuleClient.h"
#include "store/UserPassword.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace users_windows_test {

namespace UR = UserRights;

// A rights list of aCount rows: group headers at 1, 101 and 201, hidden rights at 50 and
// 150, every odd right grantable.
QList<UR::TRight> rightsList(int aCount)
{
    QList<UR::TRight> rights;
    for (int p = 1; p <= aCount; ++p) {
        UR::TRight r;
        r.id = p;
        r.position = p;
        // Rows 1, 101, 201 and so on are headers. The integer division numbers their groups from
        // 0, so row 1 is ---组0--- and row 101 is ---组1---.
        r.header = p % 100 == 1;
        r.name = r.header ? u"---组%1---"_s.arg(p / 100) : u"权限%1"_s.arg(p);
        // With 300 rows this hides 50, 150 and 250. Headers fall on odd positions, so they count
        // as grantable too, and code that lists rights must leave them out by the header flag.
        r.hidden = p % 100 == 50;
        r.grantable = p % 2 == 1;
        rights << r;
    }
    return rights;
}

TEST(UserRights, StringsHaveOneCharacterPerRowAndHiddenOnesAreNotHeld)
{
    const QList<UR::TRight> rights = rightsList(300);
    // A stored string that holds everything, hidden rights and headers too.
    const QString all(300, u'6');
    // Rewriting drops what no user may hold by himself, even if the stored string has it: headers
    // and hidden rights turn into '5'.
    const QString written = UR::Rewritten(all, rights);
    ASSERT_EQ(written.size(), 300);
    for (int p : {1, 50, 101, 150, 201})
        EXPECT_FALSE(UR::Held(written, p)) << p;
    // Positions 49 and 51 lie on both sides of hidden 50, so a shift by one would be noticed.
    for (int p : {2, 12, 49, 51, 300})
        EXPECT_TRUE(UR::Held(written, p)) << p;
    // A short stored string comes out at full length; one right set, the others as they were.
    const QString one = UR::Rewritten(u"5555555555566"_s, rights, 12, false);
    EXPECT_EQ(one.size(), 300);
    // The short string held 12 and 13. Only 12 was switched off; everything past its 13 characters
    // is filled up as not held.
    EXPECT_FALSE(UR::Held(one, 12));
    EXPECT_TRUE(UR::Held(one, 13));
    // Positions count from 1, so {2, true} sets the second character. 9 lies past the length of 4
    // and 0 before the first position; both are ignored.
    EXPECT_EQ(UR::BuildRightsString(4, {{2, true}, {9, true}, {0, true}}), u"5655"_s);
    // Three headers and three hidden rights fall away, leaving 294.
    EXPECT_EQ(UR::ShownRights(rights).size(), 300 - 3 - 3);
    EXPECT_EQ(UR::PositionOf(rights, u"权限12"_s), 12);
    // A header is not found by name although it has position 101; 0 means there is no such right.
    EXPECT_EQ(UR::PositionOf(rights, u"---组1---"_s), 0);

    QString before(300, u'5'), after(300, u'5');
    // Indexes are one less than positions: index 2 is right 3, index 11 is right 12. The changes
    // are listed by position, each closed by "|".
    before[2] = u'6';
    after[11] = u'6';
    EXPECT_EQ(UR::DescribeRightsChanges(before, after, rights), u"[权限3]√->×|[权限12]×->√|"_s);
}

// Runs the dialog's checks as a table, without a window. An empty refusal means that OK would
// close the dialog.
TEST(UserRights, DialogChecksInTheirOrder)
{
    using M = UR::TEditMode;
    // The names known to the check, users and roles together. A role to copy or to assign has to
    // be among them.
    const QStringList names{u"admin"_s, u"收银员"_s};
    const struct
    {
        M mode;
        // Texts are compared without surrounding blanks: " 123456 " matches "123456", while a name
        // of blanks counts as missing. For ChangeRole, an empty role with a current one takes the
        // role away and passes, but empty against empty is no change.
        QString name, password, check, role, current;
        QString refusal; // empty: OK closes
    } cases[] = {
        {M::AddUser, u" "_s, u"123456"_s, u"123456"_s, {}, {}, u"请输入用户名!"_s},
        {M::AddUser,
         u"a"_s,
         u"12345"_s,
         u"12345"_s,
         {},
         {},
         u"您输入的密码长度太短,必须大于或等于6位数!"_s},
        {M::AddUser, u"a"_s, u" 123456 "_s, u"123456"_s, {}, {}, {}},
        {M::AddUser, u"a"_s, u"123456"_s, u"123457"_s, {}, {}, u"您输入的两次密码不一致!"_s},
        {M::AddUser,
         u"a"_s,
         u"123456"_s,
         u"123456"_s,
         u"经理"_s,
         {},
         u"经理角色不存在！ 无法复制【经理】的权限"_s},
        {M::AddUser, u"a"_s, u"123456"_s, u"123456"_s, u"收银员"_s, {}, {}},
        {M::AddRole, u""_s, {}, {}, {}, {}, u"请输入角色名!"_s},
        {M::RenameRole, u"新角色"_s, {}, {}, {}, {}, {}},
        {M::RenameUser, u"  "_s, {}, {}, {}, {}, u"请输入用户名!"_s},
        {M::ChangeShop, {}, {}, {}, {}, {}, {}},
        {M::ChangeRole, {}, {}, {}, u"收银员"_s, u"收银员"_s, u"用户角色未变化！"_s},
        {M::ChangeRole, {}, {}, {}, u"经理"_s, u"收银员"_s, u"角色名有错,请检查！"_s},
        {M::ChangeRole, {}, {}, {}, {}, u"收银员"_s, {}},
        {M::ChangeRole, {}, {}, {}, {}, {}, u"用户角色未变化！"_s},
        {M::ChangeRole, {}, {}, {}, u"经理"_s, {}, u"角色名有错,请检查！"_s},
        {M::ChangeRole, {}, {}, {}, u"收银员"_s, {}, {}},
    };
    for (const auto& c : cases) {
        const auto refusal =
            UR::CheckEdit(c.mode, {c.name, c.password, c.check, c.role, c.current, names});
        // CheckEdit returns nothing when all is well, which is turned into an empty text here to
        // compare with the table.
        EXPECT_EQ(refusal ? refusal->message : QString(), c.refusal)
            << int(c.mode) << " " << c.name.toStdString() << " " << c.role.toStdString();
    }
    // Below 0 is refused outright; above 100 and exactly 0 need a question; a value such as 85 is
    // kept without one.
    EXPECT_EQ(UR::CheckRebateValue(-5), UR::TRebateCheck::Refuse);
    EXPECT_EQ(UR::CheckRebateValue(150), UR::TRebateCheck::AskAbove100);
    EXPECT_EQ(UR::CheckRebateValue(0), UR::TRebateCheck::AskZero);
    EXPECT_EQ(UR::CheckRebateValue(85), UR::TRebateCheck::Keep);
    // A value is returned only on refusal. The password must be exactly six digits, so five, seven
    // or a letter at the end fail.
    EXPECT_FALSE(UR::ResetPasswordRefusal(u"888888"_s));
    for (const QString& bad : {u""_s, u"88888"_s, u"8888888"_s, u"88888a"_s})
        EXPECT_TRUE(UR::ResetPasswordRefusal(bad)) << bad.toStdString();
    // A blank limit becomes a date far outside real data, so the log query has both ends. A given
    // time passes unchanged.
    EXPECT_EQ(UR::LogStartText(u" "_s), u"1900-01-01 00:00:00"_s);
    EXPECT_EQ(UR::LogEndText({}), u"2300-12-12 23:59:59"_s);
    EXPECT_EQ(UR::LogEndText(u"2026-12-01 10:00:00"_s), u"2026-12-01 10:00:00"_s);
}

// The windows over the demo chain, the administrator at a station of shop 001, with a
// rights list of 300 rows.
class UsersWindowsTest : public ::testing::Test
{
protected:
    // Builds the station around the server: rights rows first, then the pool, then the shared data
    // modules, and last the globals and hooks the windows read.
    void SetUp() override
    {
        for (const UR::TRight& r : rightsList(300))
            store().exec(
                u"INSERT INTO T_POPEDOM (F_ID, F_NAME, F_VALUE, F_REMARK, "
                u"F_ISTEMPPOPEDOM) VALUES (?, ?, ?, ?, ?)"_s,
                {r.id, r.name, r.position, r.hidden ? u"隐藏"_s : QString(), r.grantable ? 1 : 0});
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        gShopID = u"001"_s;
        gShopList = u"'001'"_s;
        gUserName = u"admin"_s;
        // Longer than the 300 rights, so the administrator holds each of them.
        gPopedomValue = QString(400, u'6');
        gSystemParameter.UserResetPassword = u"888888"_s;
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(false));
        windowServices().programFolder = [this] { return dir.path(); };
        // Takes the place of showing the edit dialog. The test's function fills in the fields, and
        // OkClick then runs the real checks, so a refused entry counts as a cancelled dialog.
        TUserForm::ShowEdit = [this](TUserEdiTForm& aDialog) {
            // A test that sets no function gets a cancelled dialog.
            if (!dialog)
                return false;
            const bool ok = dialog(aDialog);
            return ok && aDialog.OkClick();
        };
    }
    // Undoes SetUp. The two hooks are static or global and capture this fixture, so they must be
    // emptied before it is gone. The data modules are released while the pool still exists.
    void TearDown() override
    {
        TUserForm::ShowEdit = {};
        windowServices().programFolder = {};
        gShopID.clear();
        gShopList.clear();
        gUserName.clear();
        gPopedomValue.clear();
        gSystemParameter.UserResetPassword.clear();
        modules.reset();
        TestServer::removePool();
    }
    // The server's own store, so a test can prepare or check rows without going through a rule.
    Store& store() { return server.server().store(); }
    // Gives the first cell of the first row. No row, NULL and an empty text all come back as an
    // empty string.
    QString value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : QString();
    }
    int count(const QString& sql, const QVariantList& binds = {})
    {
        return value(sql, binds).toInt();
    }
    QString rightsOf(const QString& user)
    {
        return value(u"SELECT F_POPEDOMVALUE FROM T_USER WHERE F_USERNAME = ?"_s, {user});
    }
    // The window is shown and its events are run, so the grid has its rows before a test looks for
    // one.
    std::unique_ptr<TUserForm> usersWindow()
    {
        auto form = std::make_unique<TUserForm>();
        form->resize(1366, 768);
        form->show();
        QApplication::processEvents();
        return form;
    }
    // The grid row of a user, -1 when not shown.
    static int rowOf(TUserForm& aForm, const QString& aUser)
    {
        // Only the rows on the current tab are searched, so a role is not found while the users
        // are shown.
        for (int r = 0; r < aForm.grdUser->model()->rowCount(); ++r)
            if (aForm.grdUser->model()->cellText(r, 0) == aUser)
                return r;
        return -1;
    }
    static void select(TUserForm& aForm, const QString& aUser)
    {
        const int row = rowOf(aForm, aUser);
        // A failed ASSERT leaves this helper but not the calling test, hence the user's name in
        // the message.
        ASSERT_GE(row, 0) << aUser.toStdString();
        aForm.grdUser->view()->setCurrentIndex(aForm.grdUser->model()->index(row, 0));
        QApplication::processEvents();
    }
    // The shown right i whose position is aPosition.
    static int boxOf(int aPosition)
    {
        // Boxes are numbered from 1 over the shown rights, skipping headers and hidden ones.
        // Position 12 is box 11, as header 1 is passed over; position 52 is box 50, as 50 is
        // skipped too. A header or hidden position gives -1.
        int i = 0;
        for (const UR::TRight& r : rightsList(300)) {
            if (r.hidden || r.header)
                continue;
            ++i;
            if (r.position == aPosition)
                return i;
        }
        return -1;
    }
    // Adds a user of no role through the dialog and saves.
    void addUser(TUserForm& aForm, const QString& aName, const QString& aRole = {})
    {
        // The function holds references to this call's arguments, so it serves only until addUser
        // returns. A test sets its own before it opens the dialog again.
        dialog = [&](TUserEdiTForm& d) {
            d.edtName->setText(aName);
            d.edtPassword->setText(u"abc123"_s);
            d.edtCheckPassword->setText(u"abc123"_s);
            d.cbbRole->setCurrentText(aRole);
            // The station's shop is offered and chosen.
            EXPECT_EQ(d.cbbShop->currentText(), u"001"_s);
            return true;
        };
        // AddClick runs the dialog through the ShowEdit hook; SaveClick then sends the new row to
        // the server.
        aForm.AddClick();
        aForm.SaveClick();
    }

    // Members are destroyed in reverse order, so the server and the folder outlive the modules
    // that use them.
    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
    // Plays the person at the dialog: fills it in and returns true for OK, false for Cancel.
    std::function<bool(TUserEdiTForm&)> dialog;
};

TEST_F(UsersWindowsTest, ANewUserIsStoredWithADigestHisRoleAndOneLogRow)
{
    auto form = usersWindow();
    ASSERT_EQ(form->ShownRightCount(), 294);
    // Box 1 belongs to right 2, because position 1 is a header.
    EXPECT_EQ(form->RightBox(1)->objectName(), u"btnPopdom1"_s);
    EXPECT_EQ(form->GrantBox(1)->text(), u"权限2"_s);
    EXPECT_FALSE(form->GrantBox(1)->isEnabled()); // right 2 is not grantable
    EXPECT_EQ(rowOf(*form, u"收银员"_s), -1);     // roles are on the other tab
    saveScreenshot(*form, u"UserForm"_s);
    form->grab().save(u"/tmp/UserForm.png"_s);
    // Counted beforehand, so the check below sees the rows written by this one addition, whatever
    // the demo data holds.
    const int logs = count(u"SELECT COUNT(*) FROM T_USERLOG"_s);

    addUser(*form, u"收银2"_s, u"收银员"_s);
    EXPECT_EQ(boxes.shown().size(), 0) << boxes.lastText().toStdString();
    const QString digest = value(u"SELECT F_PASSWORD FROM T_USER WHERE F_USERNAME = '收银2'"_s);
    EXPECT_NE(digest, u"abc123"_s);
    // The stored value is not the typed password, yet the password checks against it.
    EXPECT_TRUE(checkUserPassword(digest, u"abc123"_s));
    EXPECT_EQ(value(u"SELECT F_ROLENAME FROM T_USER WHERE F_USERNAME = '收银2'"_s), u"收银员"_s);
    EXPECT_EQ(value(u"SELECT F_USEFULSTATE FROM T_USER WHERE F_USERNAME = '收银2'"_s), u"0"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_USERLOG"_s), logs + 1);
    // No digest reaches the station.
    TClientDataSet& users = *CdsDSSM->cdsUser;
    // The password field exists at the station but is empty for each user, even right after one
    // was added.
    for (users.First(); !users.Eof(); users.Next())
        EXPECT_TRUE(users.FieldByName(u"F_PASSWORD")->AsString().isEmpty());

    // The same name again is refused among the shown rows.
    boxes.clear();
    dialog = [](TUserEdiTForm& d) {
        d.edtName->setText(u"收银2"_s);
        d.edtPassword->setText(u"abc123"_s);
        d.edtCheckPassword->setText(u"abc123"_s);
        return true;
    };
    // There is no SaveClick here: the name is refused as soon as the dialog closes.
    form->AddClick();
    EXPECT_EQ(boxes.lastText(), u"用户名称已经存在请检查!收银2"_s);
}

// Follows one tick from its box to the stored character and the log text, then shows that users
// with a role are locked.
TEST_F(UsersWindowsTest, ARightTickedIsSavedAtItsPositionWithItsLogRemark)
{
    auto form = usersWindow();
    addUser(*form, u"前台"_s);
    select(*form, u"前台"_s);
    // A new user takes the rights shown when he was added: none, to begin with.
    form->chkAllRights->click();
    // The first click ticks every right and the second clears them again, which gives the user a
    // known start of 300 times '5'.
    form->chkAllRights->click();
    form->SaveClick();
    ASSERT_EQ(rightsOf(u"前台"_s), QString(300, u'5'));
    const int box = boxOf(12);
    form->RightBox(box)->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand after the box has its new
    // state.
    form->RightBoxClick(box);
    ASSERT_TRUE(form->Logic().HasChanges());
    form->SaveClick();
    const QString rights = rightsOf(u"前台"_s);
    ASSERT_EQ(rights.size(), 300);
    EXPECT_EQ(rights.at(11), u'6');
    // Exactly one '6' in the whole string: the tick changed position 12, index 11, and nothing
    // else.
    EXPECT_EQ(rights.count(u'6'), 1);
    // F_ID settles the order when two log rows have the same time; value() then takes the newest.
    const QString remark = value(u"SELECT F_REMARK FROM T_USERLOG WHERE F_OPERATION = '修改权限' "
                                 u"ORDER BY F_DATETIME DESC, F_ID DESC"_s);
    EXPECT_EQ(remark, u"操作员[admin]修改权限: 用户:前台 权限:[权限12]×->√|"_s)
        << remark.toStdString();

    // A user with a role is not changed right by right.
    boxes.clear();
    select(*form, u"cashier"_s);
    EXPECT_FALSE(form->RightBox(box)->isEnabled());
    // Calling the handler past the disabled box shows that it refuses on its own and leaves no
    // unsaved change.
    form->RightBoxClick(box);
    EXPECT_EQ(boxes.lastText(), u"您不能修改角色用户,若需修改,请修改对应角色的权限！"_s);
    EXPECT_FALSE(form->Logic().HasChanges());
}

// With several users chosen, a tick must change one position in each string and not copy one
// user's rights over the other's.
TEST_F(UsersWindowsTest, SeveralUsersGainOneRightAndKeepTheirOthers)
{
    auto form = usersWindow();
    addUser(*form, u"甲"_s);
    addUser(*form, u"乙"_s);
    QString start(300, u'5');
    // Both users hold right 2 to begin with, in their rights and in what they may grant, so a loss
    // would be seen.
    start[1] = u'6';
    store().exec(u"UPDATE T_USER SET F_POPEDOMVALUE = ?, F_ACCREDITVALUE = ? WHERE "
                 u"F_USERNAME IN ('甲', '乙')"_s,
                 {start, start});
    // The rows were changed behind the window, which has to read them again before it saves.
    form->RefreshClick();
    form->chkMultiUser->click();
    ASSERT_TRUE(form->Logic().MultiUser());
    auto* view = form->grdUser->view();
    select(*form, u"乙"_s);
    // The selection is built by hand with whole rows: first emptied, then both users added, as
    // setting the current index selects just one.
    view->selectionModel()->clearSelection();
    for (const QString& u : {u"甲"_s, u"乙"_s})
        view->selectionModel()->select(form->grdUser->model()->index(rowOf(*form, u), 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Position 20 is box 19, with header 1 left out.
    const int box = boxOf(20);
    form->RightBox(box)->setChecked(true);
    form->RightBoxClick(box);
    form->SaveClick();
    for (const QString& u : {u"甲"_s, u"乙"_s}) {
        QString expected = start;
        // Each user ends with positions 2 and 20 held. The grant string stays as it was, since
        // only a right box was ticked.
        expected[19] = u'6';
        EXPECT_EQ(rightsOf(u), expected) << u.toStdString();
        EXPECT_EQ(value(u"SELECT F_ACCREDITVALUE FROM T_USER WHERE F_USERNAME = ?"_s, {u}), start);
    }
    saveScreenshot(*form, u"UserFormMultiUser"_s);
}

// An unsaved tick stands before each action. No must stop the action and keep the tick; Yes must
// save it and go on.
TEST_F(UsersWindowsTest, RenameAndResetAskToSaveFirstAndTheResetNeedsNoOldPassword)
{
    auto form = usersWindow();
    addUser(*form, u"前台"_s);
    select(*form, u"前台"_s);
    form->RightBox(1)->setChecked(true);
    form->RightBoxClick(1);
    ASSERT_TRUE(form->Logic().HasChanges());
    boxes.clear();
    boxes.answerNext(IDNO);
    bool asked = false;
    // Assigns and returns true in one step, so asked tells whether the dialog was opened at all.
    dialog = [&](TUserEdiTForm&) { return asked = true; };
    form->RenameClick();
    EXPECT_EQ(boxes.lastText(), u"您有数据未保存, 是否先保存数据?"_s);
    EXPECT_FALSE(asked);
    EXPECT_TRUE(form->Logic().HasChanges()); // nothing lost
    // The reset asks the same question; No leaves the change pending here too.
    boxes.answerNext(IDNO);
    form->ResetPasswordClick();
    EXPECT_TRUE(form->Logic().HasChanges());

    // Yes saves, then renames.
    boxes.answerNext(IDYES);
    dialog = [](TUserEdiTForm& d) {
        d.edtName->setText(u"前台1"_s);
        return true;
    };
    form->RenameClick();
    EXPECT_EQ(boxes.lastText(), u"用户修改成功!"_s);
    // Index 1 is right 2, ticked before the rename. It is found under the new name, so the save
    // took place and the rename kept it.
    EXPECT_EQ(rightsOf(u"前台1"_s).at(1), u'6');

    // Another user's password is reset without the old one.
    select(*form, u"cashier"_s);
    // This Yes confirms the reset itself, as nothing is left unsaved.
    boxes.answerNext(IDYES);
    form->ResetPasswordClick();
    EXPECT_EQ(boxes.lastText(), u"恭喜,密码重新设置成功,新密码为888888"_s);
    EXPECT_TRUE(checkUserPassword(
        value(u"SELECT F_PASSWORD FROM T_USER WHERE F_USERNAME = 'cashier'"_s), u"888888"_s));
    // One's own needs it: the server refuses.
    select(*form, u"admin"_s);
    boxes.answerNext(IDYES);
    form->ResetPasswordClick();
    EXPECT_EQ(boxes.lastText(), u"可能该用户原来密码就是888888,请检查!"_s);
    // The administrator's stored password still does not match, so the refusal changed nothing.
    EXPECT_FALSE(checkUserPassword(
        value(u"SELECT F_PASSWORD FROM T_USER WHERE F_USERNAME = 'admin'"_s), u"888888"_s));
    // A reset password that is no six digits is refused before anything is sent.
    gSystemParameter.UserResetPassword = u"12345"_s;
    select(*form, u"cashier"_s);
    boxes.answerNext(IDYES);
    form->ResetPasswordClick();
    // The message names the parameter, telling the administrator which setting to correct.
    EXPECT_TRUE(boxes.lastText().contains(u"UserResetPassword"_s));
}

// The window's check is backed by the server's own. The second half skips the window and sends
// deltas straight to the rule.
TEST_F(UsersWindowsTest, ARoleInUseIsNotDeletedByTheWindowNorByTheServer)
{
    auto form = usersWindow();
    // Tab 1 lists the roles; its rows must be there before select() looks for one.
    form->tabUser->setCurrentIndex(1);
    QApplication::processEvents();
    select(*form, u"收银员"_s);
    form->DeleteClick();
    EXPECT_EQ(boxes.lastText(), u"该角色有用户在使用,无法删除！"_s);
    // The refusal comes before the row is touched, so nothing is left to be saved.
    EXPECT_FALSE(form->Logic().HasChanges());

    // A station that sends the deletion anyway.
    TClientDataSet rows;
    rows.SetData(TUserRuleClient().GetAll(true));
    ASSERT_TRUE(rows.Locate(u"F_USERNAME"_s, OleVariant(u"收银员"_s)));
    // Deletes only in the local dataset; Delta() carries the deletion to Save, which is where the
    // server refuses it.
    rows.Delete();
    int errors = 0;
    QString message;
    TUserRuleClient().Save(rows.Delta(), OleVariant(), errors, message);
    EXPECT_NE(errors, 0);
    EXPECT_TRUE(message.contains(u"该角色有用户在使用,无法删除！"_s)) << message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_USER WHERE F_USERNAME = '收银员'"_s), 1);

    // A lowest discount below 0 is refused whatever the station checked.
    rows.SetData(TUserRuleClient().GetAll(true));
    // The rows were loaded afresh, so the refused deletion is not sent along with this change.
    ASSERT_TRUE(rows.Locate(u"F_USERNAME"_s, OleVariant(u"cashier"_s)));
    rows.Edit();
    rows.FieldByName(u"F_CHECKOUTREBATEMAX")->SetAsCurrency(Currency(-5));
    rows.Post();
    TUserRuleClient().Save(rows.Delta(), OleVariant(), errors, message);
    EXPECT_NE(errors, 0);
    EXPECT_TRUE(message.contains(u"最低折扣不允许小于0!"_s)) << message.toStdString();
}

// A manager of shop 001 with the users window's right manages the users of his shop, never
// a user of every shop: he could otherwise take the chain administrator's password.
TEST_F(UsersWindowsTest, AManagerOfOneShopManagesOnlyHisShopsUsers)
{
    // The rights are put on the role row 收银员; the manager logs in below as the user cashier.
    store().exec(u"UPDATE T_USER SET F_POPEDOMVALUE = ? WHERE F_USERNAME = '收银员'"_s,
                 {QString(307, u'6')});
    store().exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
                 u"F_SHOPID) VALUES ('前台', ?, '', 0, '001')"_s,
                 {hashUserPassword(u"front-Pw1"_s)});
    server.setPassword(u"cashier"_s, u"cash-Pw1"_s);
    const auto manager = server.openClient(u"cashier"_s, u"cash-Pw1"_s);
    // The old password is left empty in both calls. The administrator belongs to no single shop
    // and is refused, while 前台 of shop 001 is accepted.
    EXPECT_FALSE(manager->invoke(TUserRule::UpdatePassword, u"admin"_s, u"999999"_s, QString()));
    EXPECT_TRUE(manager->invoke(TUserRule::UpdatePassword, u"前台"_s, u"999999"_s, QString()));

    TClientDataSet rows;
    rows.SetData(manager->invoke(TUserRule::GetAll, true));
    // Returns an empty text on success and the server's message otherwise. The rows are read again
    // after each try, so a refused change is not part of the next delta.
    const auto save = [&] {
        int errors = 0;
        QString message;
        manager->invoke(TUserRule::Save, rows.Delta(), OleVariant(), errors, message);
        rows.SetData(manager->invoke(TUserRule::GetAll, true));
        return errors == 0 ? QString() : message;
    };
    const auto add = [&](const QString& aName, const QString& aShop) {
        rows.Append();
        rows.FieldByName(u"F_USERNAME")->SetAsString(aName);
        rows.FieldByName(u"F_PASSWORD")->SetAsString(u"abc123"_s);
        rows.FieldByName(u"F_POPEDOMVALUE")->SetAsString(QString(307, u'6'));
        rows.FieldByName(u"F_USEFULSTATE")->SetAsInteger(0);
        // Without a shop the field stays unset, which makes the new user one of every shop.
        if (!aShop.isEmpty())
            rows.FieldByName(u"F_SHOPID")->SetAsString(aShop);
        rows.Post();
        return save();
    };
    EXPECT_EQ(add(u"总部2"_s, QString()), u"您不能对其它店数据进行操作!"_s);
    EXPECT_EQ(add(u"前台2"_s, u"001"_s), QString());
    ASSERT_TRUE(rows.Locate(u"F_USERNAME"_s, OleVariant(u"admin"_s)));
    rows.Edit();
    // Even a change of state alone is refused for a user of every shop; the count at the end shows
    // that it was not stored.
    rows.FieldByName(u"F_USEFULSTATE")->SetAsInteger(1);
    rows.Post();
    EXPECT_EQ(save(), u"您不能对其它店数据进行操作!"_s);
    ASSERT_TRUE(rows.Locate(u"F_USERNAME"_s, OleVariant(u"前台2"_s)));
    rows.Edit();
    // Emptying the shop would turn the manager's own user into one of every shop, so the server
    // must look at the new value as well as the old.
    rows.FieldByName(u"F_SHOPID")->Clear();
    rows.Post();
    EXPECT_EQ(save(), u"您不能对其它店数据进行操作!"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_USER WHERE F_USEFULSTATE = 1"_s), 0);
}

// Two stations change the same user: the second save finds the row changed and stores
// nothing of its own.
TEST_F(UsersWindowsTest, TheSecondOfTwoStationsChangingAUserIsRefused)
{
    const auto first = server.openClient();
    const auto second = server.openClient();
    TClientDataSet a, b;
    // Both stations load before either saves; otherwise the second would already know the first
    // one's change.
    a.SetData(first->invoke(TUserRule::GetAll, true));
    b.SetData(second->invoke(TUserRule::GetAll, true));
    const auto change = [](TClientDataSet& aRows, const QString& aRole) {
        aRows.Locate(u"F_USERNAME"_s, OleVariant(u"cashier"_s));
        aRows.Edit();
        aRows.FieldByName(u"F_ROLENAME")->SetAsString(aRole);
        aRows.Post();
    };
    // The two changes touch the same field of the same user: one sets a role, the other clears it.
    change(a, u"管理员"_s);
    change(b, QString());
    int errors = 0;
    QString message;
    first->invoke(TUserRule::Save, a.Delta(), OleVariant(), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    // This delta was made from the row as it was before the first save, so the server can tell
    // that the row has changed since.
    second->invoke(TUserRule::Save, b.Delta(), OleVariant(), errors, message);
    EXPECT_NE(errors, 0);
    EXPECT_TRUE(message.contains(u"已被其他人修改"_s)) << message.toStdString();
    EXPECT_EQ(value(u"SELECT F_ROLENAME FROM T_USER WHERE F_USERNAME = 'cashier'"_s), u"管理员"_s);
}

// Takes a picture of the dialog in each mode, then goes through the password checks with real
// fields.
TEST_F(UsersWindowsTest, TheDialogInEachMode)
{
    TUserEdiTForm d;
    d.resize(380, 240);
    const std::pair<UR::TEditMode, const char16_t*> modes[] = {
        {UR::TEditMode::AddUser, u"UserEdiTForm"},
        {UR::TEditMode::AddRole, u"UserEdiTFormAddRole"},
        {UR::TEditMode::RenameUser, u"UserEdiTFormRenameUser"},
        {UR::TEditMode::ChangeShop, u"UserEdiTFormShop"},
        {UR::TEditMode::ChangeRole, u"UserEdiTFormRole"}};
    // The first list fills the choice of roles; the second holds all names, as in the checks
    // without a window.
    d.LoadRoleData({u"收银员"_s}, {u"admin"_s, u"收银员"_s});
    d.LoadShopList({QString(), u"001"_s, u"002"_s}, u"001"_s);
    d.show();
    for (const auto& [mode, name] : modes) {
        d.SetMode(mode);
        QApplication::processEvents();
        saveScreenshot(d, QString::fromUtf16(name));
        d.grab().save(u"/tmp/"_s + QString::fromUtf16(name) + u".png"_s);
    }
    // The loop ended in ChangeRole, which asks for no password, so the mode is set back first.
    d.SetMode(UR::TEditMode::AddUser);
    d.edtName->setText(u"a"_s);
    d.edtPassword->setText(u"12345"_s);
    d.edtCheckPassword->setText(u"12345"_s);
    EXPECT_EQ(d.lblPasswordCount->text(), u"5"_s);
    EXPECT_FALSE(d.OkClick());
    EXPECT_EQ(boxes.lastText(), u"您输入的密码长度太短,必须大于或等于6位数!"_s);
    d.edtPassword->setText(u"123456"_s);
    // The password is now long enough, but the repeat still reads 12345, so the next check in line
    // refuses.
    EXPECT_FALSE(d.OkClick());
    EXPECT_EQ(boxes.lastText(), u"您输入的两次密码不一致!"_s);
    d.edtCheckPassword->setText(u"123456"_s);
    EXPECT_TRUE(d.OkClick());
}

TEST_F(UsersWindowsTest, TheLowestDiscountIsCheckedAndEachChangeLogged)
{
    // The form works on this shared dataset, so the users are loaded before it is made.
    CdsDSSM->cdsUser->SetData(TUserRuleClient().GetAll(true));
    {
        TCheckoutRebateForm form;
        form.resize(1366, 768);
        form.show();
        QApplication::processEvents();
        saveScreenshot(form, u"CheckoutRebateForm"_s);
        form.grab().save(u"/tmp/CheckoutRebateForm.png"_s);
        // Users only.
        for (int r = 0; r < form.grdUser->model()->rowCount(); ++r)
            EXPECT_NE(form.grdUser->model()->cellText(r, 1), u"收银员"_s);
        TClientDataSet& users = *CdsDSSM->cdsUser;
        ASSERT_TRUE(users.Locate(u"F_USERNAME"_s, OleVariant(u"cashier"_s)));
        // The cases edit the same row one after the other. -5 is refused without a question, 150
        // depends on the answer, and the last value, 85, is the one saved further down.
        const struct
        {
            int typed;
            int answer; // 0: no question expected
            int stored;
            const char16_t* text;
        } cases[] = {
            {-5, 0, 100, u"最低折扣不允许小于0!"},
            {150, IDNO, 100, u"最低折扣大于100,是否继续保存?"},
            {150, IDYES, 150, u"最低折扣大于100,是否继续保存?"},
            {0, IDYES, 0, u"最低折扣等于0,是否继续保存?"},
            {85, 0, 85, nullptr},
        };
        for (const auto& c : cases) {
            boxes.clear();
            // No answer is queued where no question is expected.
            if (c.answer)
                boxes.answerNext(c.answer);
            users.Edit();
            users.FieldByName(u"F_CHECKOUTREBATEMAX")->SetAsCurrency(Currency(c.typed));
            users.Post();
            // The check runs during the edit, so the field already holds the accepted value after
            // Post, before any save.
            EXPECT_EQ(users.FieldByName(u"F_CHECKOUTREBATEMAX")->AsCurrency(), Currency(c.stored))
                << c.typed;
            EXPECT_EQ(boxes.lastText(), c.text ? QString::fromUtf16(c.text) : QString()) << c.typed;
        }
        ASSERT_TRUE(users.Locate(u"F_USERNAME"_s, OleVariant(u"admin"_s)));
        users.Edit();
        users.FieldByName(u"F_CHECKOUTREBATEMAX")->SetAsCurrency(Currency(95));
        users.Post();
        const int logs =
            count(u"SELECT COUNT(*) FROM T_USERLOG WHERE F_OPERATION = '修改用户最低折扣'"_s);
        form.SaveClick();
        // One log row per changed user, not per edit: cashier was edited five times and admin
        // once, which makes two.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_USERLOG WHERE F_OPERATION = '修改用户最低折扣'"_s),
                  logs + 2);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_USERLOG WHERE F_REMARK = "
                        u"'操作员【admin】修改用户[cashier]最低折扣为[85]'"_s),
                  1);
        // Read again from the server, so the value is the stored one and not the form's copy.
        TClientDataSet stored;
        stored.SetData(TUserRuleClient().GetAll(true));
        ASSERT_TRUE(stored.Locate(u"F_USERNAME"_s, OleVariant(u"admin"_s)));
        EXPECT_EQ(stored.FieldByName(u"F_CHECKOUTREBATEMAX")->AsCurrency(), Currency(95));
    }
    // The change check is gone with the window.
    EXPECT_FALSE(CdsDSSM->cdsUser->FieldByName(u"F_CHECKOUTREBATEMAX")->OnChange);
}

TEST_F(UsersWindowsTest, TheLoginLogOpensOnTheLastThreeMonthsAndAnEmptyEndIsTheFarEnd)
{
    // One row now and one far ahead.
    TClientDataSet log;
    // The rows are built locally with their own fields, as the window under test only reads the
    // log. The fields must be defined before CreateDataSet.
    log.AddFieldDef(u"F_USERNAME"_s, ftString, 50);
    log.AddFieldDef(u"F_OPERATION"_s, ftString, 150);
    log.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
    log.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    log.AddFieldDef(u"F_REMARK"_s, ftString, 250);
    log.CreateDataSet();
    // The near row, a day old, lies inside the default period; the one in 2200 lies beyond its
    // end.
    for (const QDateTime& at :
         {QDateTime::currentDateTime().addDays(-1), QDateTime(QDate(2200, 1, 1), QTime(8, 0))}) {
        log.Append();
        log.FieldByName(u"F_USERNAME")->SetAsString(u"admin"_s);
        log.FieldByName(u"F_OPERATION")->SetAsString(u"登录"_s);
        log.FieldByName(u"F_DATETIME")->SetAsDateTime(TDateTime::fromDateTime(at));
        log.FieldByName(u"F_SHOPID")->SetAsString(u"001"_s);
        log.Post();
    }
    int errors = 0;
    QString message;
    TLoginLogRuleClient().Save(log.Delta(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();

    TLoginLogBrowseForm form;
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    saveScreenshot(form, u"LoginLogBrowseForm"_s);
    form.grab().save(u"/tmp/LoginLogBrowseForm.png"_s);
    const QDateTime start = QDateTime::fromString(form.dtpStart->text(), u"yyyy-MM-dd HH:mm:ss"_s);
    // One day of tolerance covers a run over midnight and the time between opening the form and
    // this line.
    EXPECT_LE(std::abs(start.daysTo(QDateTime::currentDateTime().addMonths(-3))), 1);
    const int shown = form.cdsLoginLog.RecordCount();
    // Other log rows may exist, so only the difference below is exact.
    EXPECT_GE(shown, 1);
    form.dtpEnd->clear();
    form.LoadLoginLog();
    // An empty end stands for 2300-12-12, as LogEndText gives it, so exactly the row of 2200 comes
    // in.
    EXPECT_EQ(form.cdsLoginLog.RecordCount(), shown + 1);
}

} // namespace users_windows_test
