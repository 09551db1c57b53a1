#include "EveningDesk.h"

#include "MainCommandDispatcher.h"
#include "Worker/HeadShipBrowseFrm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningHeadShipSteps {

class EveningHeadShip : public EveningDesk
{
protected:
    // Chinese is typed through the input method: the text arrives whole.
    static void type(QLineEdit* aEdit, const QString& aText)
    {
        aEdit->setText(aText);
        emit aEdit->textEdited(aText);
    }
};

} // namespace EveningHeadShipSteps

using EveningHeadShipSteps::EveningHeadShip;

// The manager opens "职务管理" from its menu row and adds headship "09" "高级技师" after the
// demo's three: it queues, counts early work as overtime and is in use, last in order; saved,
// it is stored as a worker headship.
TEST_F(EveningHeadShip, AManagerAddsAHeadshipFromTheMenu)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    answer({u"HeadShipBrowseForm"_s, u"100-HeadShipBrowseForm"_s, [this](QWidget& aWindow) {
                auto* w = qobject_cast<THeadShipBrowseForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->windowTitle(), u"职务管理"_s);
                QTest::mouseClick(w->bbtnAdd, Qt::LeftButton);
                EXPECT_TRUE(w->dbchIsQueue->isChecked());
                w->dbeID->setText(u"09"_s);
                emit w->dbeID->textEdited(u"09"_s);
                type(w->dbeName, u"高级技师"_s);
                shot(*w, u"100-HeadShipBrowseForm"_s);
                QTest::mouseClick(w->bbtnSave, Qt::LeftButton);
                QTest::mouseClick(w->bbtnReturn, Qt::LeftButton);
            }});
    QWidget desk;
    TMainCommandDispatcher menu{&desk};
    menu.Run(u"mmiHeadshipClick"_s, u"职务管理"_s);
    EXPECT_TRUE(answered());
    EXPECT_EQ(text(u"SELECT F_NAME || '|' || F_TYPE || '|' || F_ISQUEUE || '|' || F_ATTENDANCE "
                   u"|| '|' || F_IsOverTimeForEarlyWork || '|' || F_AVAILABLE || '|' || "
                   u"F_ORDERINDEX FROM T_HEADSHIP WHERE F_ID = '09'"_s),
              u"高级技师|0|1|0|1|1|3"_s)
        << boxes.lastText().toStdString();
}
