#include "EveningDesk.h"
#include "FormRegistry.h"
#include "Worker/WorkerRedeployEditFrm.h"
#include "Worker/WorkerRedeployFrm.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningWorkerRedeploySteps {

class EveningWorkerRedeploy : public EveningDesk
{
};

} // namespace EveningWorkerRedeploySteps

using EveningWorkerRedeploySteps::EveningWorkerRedeploy;

// The manager transfers technician 1002 from the menu's "工作调动": "新增(&A)" opens the
// transfer editor, the number typed and left fills his shop and duty, the new shop 002 and
// number 2102 chosen and saved; the transfer keeps his old number and he works under the new
// one in shop 002.
TEST_F(EveningWorkerRedeploy, AManagerTransfersATechnicianToAnotherShop)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    ASSERT_TRUE(TFormRegistry::IsRegistered(u"TWorkerRedeployForm"_s));
    std::unique_ptr<QWidget> opened(TFormRegistry::Create(u"TWorkerRedeployForm"_s, nullptr));
    auto* list = qobject_cast<TWorkerRedeployForm*>(opened.get());
    ASSERT_NE(list, nullptr);
    list->resize(1366, 768);
    list->show();
    QApplication::processEvents();

    answer({u"dbeWorkerId"_s, u"90-WorkerRedeployEdiTForm"_s, [](QWidget& aWindow) {
                auto* form = qobject_cast<TWorkerRedeployEdiTForm*>(&aWindow);
                ASSERT_NE(form, nullptr);
                form->dbeWorkerId->setFocus();
                QTest::keyClicks(form->dbeWorkerId, u"1002"_s);
                QTest::keyClick(form->dbeWorkerId, Qt::Key_Tab);
                EXPECT_EQ(form->dblcbShopId->currentData().toString(), u"001"_s);
                form->dblcbNewShopId->setCurrentIndex(form->dblcbNewShopId->findData(u"002"_s));
                QTest::keyClicks(form->dbeNewWorkerId, u"2102"_s);
                QTest::mouseClick(form->btnSave, Qt::LeftButton);
                QTest::mouseClick(form->btnExit, Qt::LeftButton);
            }});
    QTest::mouseClick(list->btnAdd, Qt::LeftButton);
    EXPECT_TRUE(answered());
    EXPECT_EQ(text(u"SELECT F_WORKERID || '|' || F_SHOPID || '|' || F_NEWSHOPID || '|' || "
                   u"F_NEWWORKERID FROM T_REDEPLOY WHERE F_ARCHIVESID = '001-0002'"_s),
              u"1002|001|002|2102"_s)
        << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_ID || '|' || F_SHOPID FROM T_WORKER WHERE F_ARCHIVESID = "
                   u"'001-0002'"_s),
              u"2102|002"_s);
    EXPECT_EQ(list->Rows().RecordCount(), 1) << "the list shows the new transfer";
}
