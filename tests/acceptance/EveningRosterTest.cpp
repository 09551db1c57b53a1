#include "EveningDesk.h"

#include "dataset/ClientDataSet.h"

#include "BatchDisposeRule.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "ParameterRecord.h"
#include "Worker/DisposeFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace EveningRosterSteps {

class EveningRoster : public EveningDesk
{
};

} // namespace EveningRosterSteps

using EveningRosterSteps::EveningRoster;

// The manager opens "考勤排班表" from the menu's class: the shop plans automatically, so every
// attendance worker already has this month's row from the default template; a click with
// "固定班次" changes one day, and "保存(&S)" stores it.
TEST_F(EveningRoster, TheMonthRosterOpensPlannedAndKeepsAHandChange)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    server->server().store().exec(
        u"INSERT INTO T_BATCHDISPOSEOPTION (F_ID, F_SHOPID, F_NAME, F_DISPOSETYPE, F_SCHEDULE) "
        u"VALUES ('EV1', '001', '默认', ?, '001S01:2:1,001S02:1:2')"_s,
        {TBatchDisposeRule::ByDay});
    gShopWorkerQueueParameter.IsAutoDisposeSchedule = true;
    std::unique_ptr<QWidget> window(TFormRegistry::Create(u"TDisposeForm"_s, nullptr));
    auto* form = qobject_cast<TDisposeForm*>(window.get());
    ASSERT_NE(form, nullptr);
    form->show();
    ASSERT_TRUE(waitFor([form] { return form->Roster().Dispose().RecordCount() > 0; }));
    const QDate today = Clock::currentDate();
    const QDateTime month(QDate(today.year(), today.month(), 1), QTime(0, 0));
    EXPECT_EQ(text(u"SELECT F_1 || '|' || F_2 || '|' || F_3 || '|' || F_Remark FROM T_DISPOSE "
                   u"WHERE F_WORKID = '001-0001' AND F_MONTH >= ?"_s,
                   {month}),
              u"001S01|001S01|001S02|自动排班:按天数排"_s);
    shot(*form, u"40-DisposeForm"_s);

    form->chkFixShift->setChecked(true);
    form->cbShift->setCurrentIndex(form->cbShift->findData(u"001S02"_s));
    ASSERT_TRUE(form->GotoRow(0));
    const QString worker = form->Roster().Dispose().FieldByName(u"F_WORKID")->AsString();
    // Day 1 holds a shift: the click empties it, the second gives it the chosen one.
    form->DayClicked(0, 1);
    form->DayClicked(0, 1);
    QTest::mouseClick(form->btnSave, Qt::LeftButton);
    EXPECT_EQ(text(u"SELECT F_1 || '|' || F_Remark || '|' || F_User FROM T_DISPOSE WHERE "
                   u"F_WORKID = ? AND F_MONTH >= ?"_s,
                   {worker, month}),
              u"001S02|手工排班|admin"_s);
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_DISPOSE WHERE F_WORKID = ? AND F_MONTH >= ?"_s,
                   {worker, month}),
              u"1"_s);
    form->close();
}
