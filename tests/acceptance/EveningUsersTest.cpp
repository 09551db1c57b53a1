#include "EveningDesk.h"

#include "AppInfo.h"
#include "MainCommandDispatcher.h"
#include "Rights.h"
#include "Setup/UserEditFrm.h"
#include "Setup/UserFrm.h"
#include "store/UserPassword.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningUsersSteps {

class EveningUsers : public EveningDesk
{
protected:
    // The shop's rights list: one row per right, "基础信息" over the first 100.
    void rightsList()
    {
        Store& store = server->server().store();
        for (int p = 1; p <= 307; ++p)
            store.exec(u"INSERT INTO T_POPEDOM (F_ID, F_NAME, F_VALUE, F_REMARK, F_ISTEMPPOPEDOM) "
                       u"VALUES (?, ?, ?, '', 1)"_s,
                       {p,
                        p == 1    ? u"---基础信息---"_s
                        : p == 25 ? u"消费项目"_s
                                  : u"权限%1"_s.arg(p),
                        p});
    }
};

} // namespace EveningUsersSteps

using EveningUsersSteps::EveningUsers;

// The manager opens "用户管理", adds the cashier "cashier2" (typed at the login window
// key by key) with a password of his own, ticks the
// right "消费项目" (25) and saves; the cashier then logs in through the login window with that
// password and holds the right: the item menu row is his.
TEST_F(EveningUsers, AManagerAddsACashierWhoLogsInWithTheRightTicked)
{
    rightsList();
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    answer({u"UserForm"_s, u"96-UserForm"_s, [this](QWidget& aWindow) {
                auto* w = qobject_cast<TUserForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->windowTitle(), u"用户管理"_s);
                QTest::mouseClick(w->btnAdd, Qt::LeftButton);
                // The new user is the current row with the rights shown when he was added
                // (the administrator's): "全选权限" on and off clears them, then his right
                // "消费项目" is ticked.
                QTest::mouseClick(w->chkAllRights, Qt::LeftButton, {}, QPoint(6, 8));
                QTest::mouseClick(w->chkAllRights, Qt::LeftButton, {}, QPoint(6, 8));
                EXPECT_FALSE(w->RightBox(1)->isChecked());
                int box = 0;
                for (int i = 1; i <= w->ShownRightCount(); ++i)
                    if (w->GrantBox(i)->text() == u"消费项目"_s)
                        box = i;
                ASSERT_GT(box, 0);
                QTest::mouseClick(w->RightBox(box), Qt::LeftButton, {},
                                  QPoint(8, w->RightBox(box)->height() / 2));
                EXPECT_TRUE(w->RightBox(box)->isChecked());
                shot(*w, u"96-UserForm"_s);
                QTest::mouseClick(w->btnSave, Qt::LeftButton);
                EXPECT_FALSE(w->Logic().HasChanges()) << boxes.lastText().toStdString();
                QTest::mouseClick(w->btnClose, Qt::LeftButton);
            }});
    answer({u"edtCheckPassword"_s, u"97-UserEdiTForm"_s, [](QWidget& aDialog) {
                auto* d = qobject_cast<TUserEdiTForm*>(&aDialog);
                ASSERT_NE(d, nullptr);
                EXPECT_EQ(d->windowTitle(), u"用户添加"_s);
                d->edtName->setText(u"cashier2"_s);
                QTest::keyClicks(d->edtPassword, u"cash2-Pw"_s);
                QTest::keyClicks(d->edtCheckPassword, u"cash2-Pw"_s);
                shot(*d, u"97-UserEdiTForm"_s);
                QTest::mouseClick(d->btnOK, Qt::LeftButton);
            }});
    QWidget desk;
    TMainCommandDispatcher menu{&desk};
    menu.Run(u"mmiUserClick"_s, u"用户管理"_s);
    EXPECT_TRUE(answered());
    const QString digest = text(u"SELECT F_PASSWORD FROM T_USER WHERE F_USERNAME = 'cashier2'"_s);
    EXPECT_TRUE(checkUserPassword(digest, u"cash2-Pw"_s)) << digest.toStdString();
    const QString rights =
        text(u"SELECT F_POPEDOMVALUE FROM T_USER WHERE F_USERNAME = 'cashier2'"_s);
    ASSERT_EQ(rights.size(), 307);
    EXPECT_EQ(rights.count(u'6'), 1);
    EXPECT_EQ(rights.at(24), u'6');
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_USERLOG WHERE F_OPERATION = '修改权限' AND "
                   u"F_REMARK LIKE '操作员[admin]修改权限:%'"_s),
              u"1"_s);

    // The cashier logs in with the password typed in the window.
    ASSERT_TRUE(logInAs(u"cashier2"_s, u"cash2-Pw"_s)) << boxes.lastText().toStdString();
    EXPECT_EQ(gUserName, u"cashier2"_s);
    EXPECT_TRUE(HasRight(25));
    EXPECT_FALSE(HasRight(12));
}
