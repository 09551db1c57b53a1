#include "EveningDesk.h"

#include "MainCommandDispatcher.h"
#include "Worker/HeadShipBrowseFrm.h"
#include "Worker/HeadShipMixedFrm.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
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

// The manager opens "混排规则" from its menu row and adds the rule of item 0001 for the
// demo's "足疗技师" and "修脚师"; the rule is stored with their ids, and closing the window
// puts it into the list the queue counts from.
TEST_F(EveningHeadShip, AManagerAddsAMixedQueueRule)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    answer(
        {u"HeadShipMixedBrowseForm"_s, u"101-HeadShipMixedBrowseForm"_s, [this](QWidget& aWindow) {
             auto* w = qobject_cast<THeadShipMixedBrowseForm*>(&aWindow);
             ASSERT_NE(w, nullptr);
             EXPECT_EQ(w->windowTitle(), u"混排规则管理"_s);
             w->ShowEdit = [this](THeadShipMixedEdiTForm& e) {
                 e.cxdblcbGoods->setCurrentIndex(e.cxdblcbGoods->findData(u"0001"_s));
                 for (const QString& name : {u"足疗技师"_s, u"修脚师"_s}) {
                     const auto found = e.lbAll->findItems(name, Qt::MatchExactly);
                     ASSERT_FALSE(found.isEmpty()) << name.toStdString();
                     e.lbAll->setCurrentItem(found.first());
                     QTest::mouseClick(e.findChild<QPushButton*>(u"bbtnRight"_s), Qt::LeftButton);
                 }
                 shot(e, u"102-HeadShipMixedEdiTForm"_s);
                 QTest::mouseClick(e.bbtnSave, Qt::LeftButton);
             };
             QTest::mouseClick(w->bbtnAdd, Qt::LeftButton);
             EXPECT_EQ(w->cxgdMain->model()->cellText(0, 3), u"足疗技师,修脚师"_s);
             shot(*w, u"101-HeadShipMixedBrowseForm"_s);
             QTest::mouseClick(w->bbtnReturn, Qt::LeftButton);
         }});
    QWidget desk;
    TMainCommandDispatcher menu{&desk};
    menu.Run(u"mniHeadShipMixedClick"_s, u"混排规则"_s);
    EXPECT_TRUE(answered());
    EXPECT_EQ(text(u"SELECT F_SHOPID || '|' || F_CASCADEHEADSHIP FROM T_HEADSHIPMIXED WHERE "
                   u"F_GOODSID = '0001'"_s),
              u"001|01,03"_s)
        << boxes.lastText().toStdString();
    EXPECT_TRUE(CdsDSSM->cdsHeadShipMixed->Locate(u"F_GOODSID"_s, OleVariant(u"0001"_s)));
}
