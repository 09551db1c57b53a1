#include "EveningDesk.h"

#include "MemberGateway.h"
#include "Members/ClientEdiTFrm.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningMemberEditSteps {

class EveningMemberEdit : public EveningDesk
{
};

} // namespace EveningMemberEditSteps

using EveningMemberEditSteps::EveningMemberEdit;

// A guest joins: "新增会员" opens the member editor empty with the focus in the card number
// box; the cashier types a stock card's number, the name and the mobile number and saves;
// the member is stored with his running number and the editor waits for the next one. The
// manager then opens him from the browser's road, adds a remark and saves it.
TEST_F(EveningMemberEdit, ANewMemberIsRegisteredAndEditedAtTheDesk)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    ASSERT_TRUE(memberGateway().EditClient);
    answer({u"ClientEdiTForm"_s, u"60-ClientEdiTForm-new"_s, [](QWidget& aWindow) {
                auto* form = qobject_cast<TClientEdiTForm*>(&aWindow);
                ASSERT_NE(form, nullptr);
                EXPECT_EQ(QApplication::focusWidget(), form->edtID);
                QTest::keyClicks(form->edtID, u"C0000004"_s);
                form->edtName->setFocus();
                form->edtName->setText(u"新客人"_s);
                form->edtMoveTel->setText(u"13912345678"_s);
                QTest::mouseClick(form->bbtnSave, Qt::LeftButton);
                EXPECT_TRUE(form->edtID->text().isEmpty());
                form->close();
            }});
    memberGateway().EditClient(nullptr, QString());
    EXPECT_TRUE(answered());
    EXPECT_EQ(text(u"SELECT F_NAME || ':' || F_MOVETEL || ':' || F_STATE FROM T_CLIENT WHERE "
                   u"F_ID = 'C0000004'"_s),
              u"新客人:13912345678:正常"_s);
    EXPECT_NE(text(u"SELECT F_AUTOID FROM T_CLIENT WHERE F_ID = 'C0000004'"_s), u"0"_s);

    answer({u"ClientEdiTForm"_s, u"61-ClientEdiTForm-edit"_s, [](QWidget& aWindow) {
                auto* form = qobject_cast<TClientEdiTForm*>(&aWindow);
                ASSERT_NE(form, nullptr);
                EXPECT_EQ(form->edtName->text(), u"新客人"_s);
                EXPECT_FALSE(form->edtID->isEnabled());
                form->edtRemark->setText(u"喜欢安静的房间"_s);
                QTest::mouseClick(form->bbtnSave, Qt::LeftButton);
                form->close();
            }});
    memberGateway().EditClient(nullptr, u"C0000004"_s);
    EXPECT_TRUE(answered());
    EXPECT_EQ(text(u"SELECT F_REMARK FROM T_CLIENT WHERE F_ID = 'C0000004'"_s),
              u"喜欢安静的房间"_s);
}
