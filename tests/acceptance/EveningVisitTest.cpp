#include "EveningDesk.h"

#include "DateTime.h"
#include "FormRegistry.h"
#include "Members/ClientVisitBrowseFrm.h"
#include "Members/ClientVisitEdiTFrm.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "store/Store.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningVisitSteps {

class EveningVisit : public EveningDesk
{
};

} // namespace EveningVisitSteps

using EveningVisitSteps::EveningVisit;

// The manager opens "回访管理", adds a visit of a member by typing his card number and what
// was said, with the next call today, and saves: the visit is stored with the manager and the
// shop, the list shows it, and "回访提醒" lists it among today's calls.
TEST_F(EveningVisit, AReturnVisitIsRecordedAndRemindedToday)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    exec(u"DELETE FROM T_CLIENTVISIT"_s);
    const QString member = text(u"SELECT MIN(F_ID) FROM T_CLIENT WHERE F_SHOPID = '001'"_s);
    ASSERT_TRUE(TFormRegistry::IsRegistered(u"TClientVisitBrowseForm"_s));
    QPointer<TClientVisitBrowseForm> list = qobject_cast<TClientVisitBrowseForm*>(
        TFormRegistry::Create(u"TClientVisitBrowseForm"_s, nullptr));
    ASSERT_TRUE(list);
    list->resize(1366, 768);
    list->show();
    QTest::qWait(20);

    answer({u"ClientVisitEdiTForm"_s, u"80-ClientVisitEdiTForm"_s, [&](QWidget& aWindow) {
                auto* w = qobject_cast<TClientVisitEdiTForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                w->dbeClientID->setFocus();
                QTest::keyClicks(w->dbeClientID, member);
                w->dbmmoContent->setFocus();
                // Chinese comes in through the input method, as one commit.
                w->dbmmoContent->insertPlainText(u"询问理疗效果"_s);
                w->dtpNextDate->setDate(Clock::currentDate());
                QTest::mouseClick(w->bbtnSave, Qt::LeftButton);
                QTest::mouseClick(w->bbtnReturn, Qt::LeftButton);
            }});
    QTest::mouseClick(list->bbtnAdd, Qt::LeftButton);
    EXPECT_TRUE(answered()) << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_CLIENTID || '|' || F_CONTENT || '|' || F_USERNAME || '|' || "
                   u"F_SHOPID FROM T_CLIENTVISIT"_s),
              member + u"|询问理疗效果|admin|001"_s);
    EXPECT_EQ(list->cxgrdVisit->model()->rowCount(), 1);

    QTest::mouseClick(list->chkAwoke, Qt::LeftButton);
    ASSERT_EQ(list->cxgrdVisit->model()->rowCount(), 1);
    const TDataSetModel* m = list->cxgrdVisit->model();
    EXPECT_EQ(m->cellText(0, m->columnOf(u"F_CLIENTID"_s)), member);
    shot(*list, u"81-ClientVisitBrowseForm"_s);
    delete list.data();
}
