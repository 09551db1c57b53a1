/*
 * Checks two gateway calls of the front desk: FindClient, which ends in an open member browser,
 * and ChooseCard, which returns the picked card number. For both, the callback that plays the
 * cashier is queued before the call. The browser outlives the search, so the test waits for it to
 * load, reads its grid and deletes it at the end.
 */
#include "EveningDesk.h"

#include "MemberGateway.h"
#include "Members/ClientBrowseFrm.h"
#include "Members/ClientDetailFrame.h"
#include "Members/ClientFindFrm.h"
#include "Members/SelectCardIDFrm.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningMemberFindSteps {

class EveningMemberFind : public EveningDesk
{
};

} // namespace EveningMemberFindSteps

using EveningMemberFindSteps::EveningMemberFind;

// At the front desk a guest gives his card number: "查找会员" opens the member browser
// empty, the number is typed and Enter pressed, the browser lists that member; a guest with
// two bound cards picks one in "选择卡号".
TEST_F(EveningMemberFind, TheDeskFindsAMemberAndPicksOneOfHisCards)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    // FindClient is a hook that can be empty, so it is checked before it is called.
    ASSERT_TRUE(memberGateway().FindClient);
    answer({u"edtID"_s, u"50-ClientFindForm"_s, [](QWidget& aWindow) {
                auto* find = qobject_cast<TClientFindForm*>(&aWindow);
                ASSERT_NE(find, nullptr);
                QTest::keyClicks(find->edtID, u"A0000012"_s);
                QTest::keyClick(find->edtID, Qt::Key_Return);
            }});
    memberGateway().FindClient(nullptr);
    EXPECT_TRUE(answered());
    QPointer<TClientBrowseForm> browser = TClientBrowseForm::Current();
    ASSERT_NE(browser, nullptr);
    // Loading goes on after the search window has closed; counting rows earlier could see an
    // unfilled grid.
    ASSERT_TRUE(waitFor([&] { return !browser->IsLoading(); }));
    TDataSetModel* m = browser->grdClient->model();
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->cellText(0, m->columnOf(u"F_ID"_s)), u"A0000012"_s);
    // The expected name is read from the store, so the check does not depend on what the demo data
    // calls this member.
    EXPECT_EQ(m->cellText(0, m->columnOf(u"F_NAME"_s)),
              text(u"SELECT F_NAME FROM T_CLIENT WHERE F_ID = 'A0000012'"_s));
    shot(*browser, u"51-ClientBrowseForm-found"_s);

    answer({u"SelectCardIDForm"_s, u"52-SelectCardIDForm"_s, [](QWidget& aWindow) {
                auto* choice = qobject_cast<TSelectCardIDForm*>(&aWindow);
                ASSERT_NE(choice, nullptr);
                // Two numbers must give two frames; this also guards the index 1 below.
                ASSERT_EQ(choice->Frames().size(), 2);
                QTest::mouseClick(choice->Frames()[1]->btnSelect, Qt::LeftButton);
            }});
    // The numbers go in as one comma-separated text. The callback picks the second frame, so
    // A0000013 must come back, which simply returning the first number would not satisfy.
    EXPECT_EQ(memberGateway().ChooseCard(nullptr, u"A0000012,A0000013"_s), u"A0000013"_s);
    EXPECT_TRUE(answered());
    delete browser.data();
}
