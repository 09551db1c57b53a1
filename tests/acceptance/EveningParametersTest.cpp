#include "EveningDesk.h"

#include "MainCommandDispatcher.h"
#include "ParameterRecord.h"
#include "Setup/SystemParameterEditFrm.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningParametersSteps {

class EveningParameters : public EveningDesk
{
protected:
    QString handBrandIsLeast()
    {
        return text(u"SELECT F_VALUE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = '001' AND "
                    u"F_ID = 'HandBrandIsLeast'"_s);
    }
};

} // namespace EveningParametersSteps

using EveningParametersSteps::EveningParameters;

// The manager opens "系统参数设置" from the menu, chooses another hand-tag fee mode on
// "浴场设置" and saves ("保存成功！"): the shop's row is stored, this station's parameters act
// on it at once, and the window opened again shows the new mode.
TEST_F(EveningParameters, AManagerChangesTheHandTagFeeModeOnTheBathhouseTab)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    const int before = handBrandIsLeast().toInt();
    const int chosen = before == 2 ? 1 : 2;
    answer({u"SystemParameterEdiTForm"_s, u"99-SystemParameterEdiTForm-bath"_s,
            [this, chosen](QWidget& aWindow) {
                auto* w = qobject_cast<TSystemParameterEdiTForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->windowTitle(), u"系统参数设置"_s);
                EXPECT_EQ(w->pcMain->currentWidget(), w->tsShopParameter);
                w->pcMain->setCurrentWidget(w->tsBathhouse);
                auto* mode = w->findChild<QComboBox*>(u"cbbRoomisleast"_s);
                ASSERT_NE(mode, nullptr);
                mode->setCurrentIndex(chosen);
                shot(*w, u"99-SystemParameterEdiTForm-bath"_s);
                QTest::mouseClick(w->btnBathSave, Qt::LeftButton);
                EXPECT_EQ(boxes.lastText(), u"保存成功！"_s);
                QTest::mouseClick(w->findChild<QPushButton*>(u"btnBathReturn"_s), Qt::LeftButton);
            }});
    QWidget desk;
    TMainCommandDispatcher menu{&desk};
    menu.Run(u"mmiSystemParameterEditClick"_s, u"系统参数设置"_s);
    EXPECT_TRUE(answered());
    EXPECT_EQ(handBrandIsLeast(), QString::number(chosen));
    EXPECT_EQ(gShopWorkerQueueParameter.HandBrandIsLeast, chosen);

    answer({u"SystemParameterEdiTForm"_s, u"99-SystemParameterEdiTForm-again"_s,
            [chosen](QWidget& aWindow) {
                auto* w = qobject_cast<TSystemParameterEdiTForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->findChild<QComboBox*>(u"cbbRoomisleast"_s)->currentIndex(), chosen);
                QTest::mouseClick(w->findChild<QPushButton*>(u"btnShopReturn"_s), Qt::LeftButton);
            }});
    menu.Run(u"mmiSystemParameterEditClick"_s, u"系统参数设置"_s);
    EXPECT_TRUE(answered());
}
