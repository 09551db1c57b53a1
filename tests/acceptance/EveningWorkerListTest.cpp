/*
 * Works through the worker list: the birthday filter, the recommendation and the overall history,
 * all on technician 1001. His dates are set in the store before the list is opened, and the filter
 * then leaves him as the single row. That row is made current, since the popup menu's actions
 * apply to it. The history window is answered by a handler registered before its action is
 * triggered.
 */
#include "EveningDesk.h"

#include "DateTime.h"
#include "FormRegistry.h"
#include "Worker/WorkerBrowseFrm.h"
#include "Worker/WorkerSelectAllFrm.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>

#include <memory>

using namespace Qt::StringLiterals;

namespace EveningWorkerListSteps {

class EveningWorkerList : public EveningDesk
{
};

} // namespace EveningWorkerListSteps

using EveningWorkerListSteps::EveningWorkerList;

// The manager opens "职员管理" from the menu's class: technician 1001 has his birthday today;
// ticking "只显示生日在" for today leaves him alone; "推荐" stores the recommendation, and
// "综合历程" opens his overall history with his record.
TEST_F(EveningWorkerList, TheBirthdayListRecommendsAndOpensTheHistory)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    // The menu's worker windows are part of the station: the list and the departures.
    for (const QString& name : {u"TWorkerBrowseForm"_s, u"TWorkerDimissionForm"_s})
        EXPECT_TRUE(TFormRegistry::IsRegistered(name)) << name.toStdString();
    const QDate today = Clock::currentDate();
    // The day is capped at 28, so the date exists in 1990 whatever today is; 29 February would
    // not. On the 31st the birthday becomes the 28th, and the filter below uses the same cap. The
    // start of work 25 months ago gives the history a seniority other than 0.
    server->server().store().exec(
        u"UPDATE T_WORKER SET F_BORNDATE = ?, F_STARTWORKINGDATE = ? WHERE F_ID = '1001'"_s,
        {QDate(1990, today.month(), today.day() > 28 ? 28 : today.day()), today.addMonths(-25)});
    std::unique_ptr<QWidget> window(TFormRegistry::Create(u"TWorkerBrowseForm"_s, nullptr));
    auto* form = qobject_cast<TWorkerBrowseForm*>(window.get());
    ASSERT_NE(form, nullptr);
    form->resize(1366, 768);
    form->show();
    ASSERT_TRUE(waitFor([form] { return !form->IsLoading() && form->Rows().Active(); }));
    form->dtpStartDate->setDate(
        QDate(today.year(), today.month(), today.day() > 28 ? 28 : today.day()));
    form->dtpEndDate->setDate(form->dtpStartDate->date());
    // Both ends of the range are set before the box is ticked, so the filter starts with the
    // single day wanted.
    form->cbOnlyBirthday->setChecked(true);
    // Ticking the box can start a new load, and the rows are counted only when it has ended.
    ASSERT_TRUE(waitFor([form] { return !form->IsLoading(); }));
    TDataSetModel* m = form->grid->model();
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->cellText(0, m->columnOf(u"F_ID"_s)), u"1001"_s);
    shot(*form, u"60-WorkerBrowseForm"_s);

    form->grid->view()->setCurrentIndex(m->index(0, 0));
    // The menu is not really opened, so its signal is sent by hand; what the form prepares for the
    // current row then happens before the actions are triggered.
    emit form->pmWorker->aboutToShow();
    form->actRecommend->trigger();
    EXPECT_EQ(text(u"SELECT F_ISRECOMMEND FROM T_WORKER WHERE F_ID = '1001'"_s), u"1"_s);

    answer({u"lblSeniority"_s, u"61-WorkerSelectAllForm"_s, [](QWidget& w) {
                auto* h = qobject_cast<TWorkerSelectAllForm*>(&w);
                ASSERT_NE(h, nullptr);
                EXPECT_EQ(h->edtWorkerID->text(), u"1001"_s);
                EXPECT_NE(h->lblSeniority->text(), u"0"_s);
                h->close();
            }});
    // The action is found by its caption. If none matched, nothing would open and the handler
    // above would not run, which the answered() check is there to notice.
    for (QAction* a : form->pmWorker->actions())
        if (a->text() == u"综合历程"_s)
            a->trigger();
    EXPECT_TRUE(answered());
    form->close();
}
