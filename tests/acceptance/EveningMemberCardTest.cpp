/*
 * Drives the member browser through a password change and a card stop, then checks the result
 * through the rule client, the store and the browser's own grid. The order matters: the member is
 * first given a known password, state and chip number, then found, and his row made current before
 * either command is used. The browser stays open through both commands and is deleted at the end.
 */
#include "EveningDesk.h"

#include "MemberGateway.h"
#include "Members/ChangeClientPassWordFrm.h"
#include "Members/ClientBrowseFrm.h"
#include "Members/ClientBrowsePanels.h"
#include "Members/ClientFindFrm.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/ClientRuleClient.h"

#include "KivAppInfo.h"
#include "KivSystem.h"
#include "MessageBox.h"
#include "WindowServices.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningMemberCardSteps {

class EveningMemberCard : public EveningDesk
{
};

} // namespace EveningMemberCardSteps

using EveningMemberCardSteps::EveningMemberCard;

// At the desk a member wants a new card password. The cashier finds him in the member
// browser, opens "密码(&M)", types the old password and the new one twice; the
// server keeps the new one and the journal row "/会员密码修改". Then the member reports his
// card lost: "停卡" stops it with its state log row, and the browser shows it stopped.
TEST_F(EveningMemberCard, TheDeskChangesAMembersPasswordAndStopsHisCard)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    const QString member = u"A0000007"_s;
    const QString key = TKivAppInfo(stationFolder() + u'/').SettingsCipherKey();
    QString message;
    // Here the password is handed over enciphered with the station's settings key, while the form
    // and CheckPassword below get it as plain text.
    ASSERT_TRUE(
        TClientRuleClient().UpdatePassword(member, TKivSystem::PowerEncry(u"246"_s, key), message))
        << message.toStdString();
    // CHIP-7 is set so that the stop has a chip number to clear; the state log is later expected
    // to name it.
    exec(u"UPDATE T_CLIENT SET F_STATE = '正常', F_INTERNALCARDID = 'CHIP-7' WHERE F_ID = ?"_s,
         {member});

    answer({u"edtID"_s, u"80-ClientFindForm"_s, [&](QWidget& aWindow) {
                auto* find = qobject_cast<TClientFindForm*>(&aWindow);
                ASSERT_NE(find, nullptr);
                QTest::keyClicks(find->edtID, member);
                QTest::keyClick(find->edtID, Qt::Key_Return);
            }});
    memberGateway().FindClient(nullptr);
    ASSERT_TRUE(answered());
    // A QPointer turns null if the window is destroyed, so it does not dangle while the test goes
    // on using it.
    QPointer<TClientBrowseForm> browser = TClientBrowseForm::Current();
    ASSERT_NE(browser, nullptr);
    // The rows load after the window is up, so the grid is read only once loading has ended.
    ASSERT_TRUE(waitFor([&] { return !browser->IsLoading(); }));
    TDataSetModel* m = browser->grdClient->model();
    ASSERT_EQ(m->rowCount(), 1);
    // Makes the member's row current before the commands that work on the chosen member.
    browser->grdClient->view()->setCurrentIndex(m->index(0, 0));

    answer({u"edtPassword1"_s, u"81-ChangeClientPassWordForm"_s, [](QWidget& aWindow) {
                auto* form = qobject_cast<TChangeClientPassWordForm*>(&aWindow);
                ASSERT_NE(form, nullptr);
                QTest::keyClicks(form->edtPassword, u"246"_s);
                QTest::keyClicks(form->edtPassword1, u"1357"_s);
                QTest::keyClicks(form->edtPassword2, u"1357"_s);
                QTest::mouseClick(form->bbtnSavePassword, Qt::LeftButton);
            }});
    QTest::mouseClick(browser->pnlTop->bbtnPassword, Qt::LeftButton);
    EXPECT_TRUE(answered());
    EXPECT_EQ(boxes.lastText(), u"修改密码成功！"_s);
    EXPECT_TRUE(TClientRuleClient().CheckPassword(member, u"1357"_s, message));
    // Both checks are needed: the new password is accepted and the old one no longer is.
    EXPECT_FALSE(TClientRuleClient().CheckPassword(member, u"246"_s, message));
    // The two columns are joined without a separator: 修改会员资料 followed by /会员密码修改.
    EXPECT_EQ(text(u"SELECT F_OPERATION || F_REMARK FROM T_DATAUPLOADLOG WHERE F_KEYID = ? AND "
                   u"F_TABLENAME = 'T_CLIENT'"_s,
                   {member}),
              u"修改会员资料/会员密码修改"_s);

    // The Yes must be queued first, since trigger() runs the connected handler before it returns;
    // the last text read afterwards is then the result message, not the question.
    boxes.answerNext(IDYES);
    browser->miStop->trigger();
    EXPECT_EQ(boxes.lastText(), u"停卡操作成功！"_s);
    EXPECT_EQ(text(u"SELECT F_STATE FROM T_CLIENT WHERE F_ID = ?"_s, {member}), u"停用"_s);
    EXPECT_EQ(
        text(u"SELECT F_CONTENT FROM T_CLIENTSTATECHANGELOG WHERE F_CLIENTID = ?"_s, {member}),
        u"停卡 [卡内码: CHIP-7]被清空!"_s);
    // Read from the same model without a new search, so the open browser must have updated its row
    // itself.
    EXPECT_EQ(m->cellText(0, m->columnOf(u"F_STATE"_s)), u"停用"_s);
    shot(*browser, u"82-ClientBrowseForm-stopped"_s);
    delete browser.data();
}
