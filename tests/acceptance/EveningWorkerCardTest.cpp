/*
 * Replaces a technician's lost card through the browse and edit windows, then proves the new card
 * by swiping it at the attendance window. The browse handler clicks add, which opens the edit
 * window and its own handler, so both are registered before the menu command runs. The second half
 * depends on the first, since the card typed at the attendance window is the one the change has
 * just written to T_WORKER. It also needs a fixed time, the queue settings and a shift for that
 * day, set up before the window opens.
 */
#include "EveningDesk.h"

#include "DateTime.h"
#include "FormRegistry.h"
#include "MainCommandDispatcher.h"
#include "ParameterRecord.h"
#include "Worker/AttendanceFrm.h"
#include "Worker/WorkerCardChangeBrowseFrm.h"
#include "Worker/WorkerCardChangeFrm.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "store/Store.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningWorkerCardSteps {

class EveningWorkerCard : public EveningDesk
{
};

} // namespace EveningWorkerCardSteps

using EveningWorkerCardSteps::EveningWorkerCard;

// Technician 1002 lost his card. The manager opens "职员换卡浏览", adds a change: worker 1002,
// new card WC-NEW-1002, fee 10, reason "丢失", and saves; the list shows the change with its
// fee. The technician then swipes the new card at "考勤" and is clocked in.
TEST_F(EveningWorkerCard, AManagerReplacesALostCardAndTheNewCardClocksIn)
{
    // The real date is read once and reused for the fixed clock, the month and the day column of
    // the shift plan, so the three agree even if midnight passes during the run.
    const QDate day = QDate::currentDate();
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    Store& store = server->server().store();
    // Gives the worker a known old card, written straight to the store. The edit window must show
    // it after the lookup, and the stored change must record it.
    store.exec(u"UPDATE T_WORKER SET F_CARDID = 'WC-OLD-1002' WHERE F_ARCHIVESID = '001-0002'"_s);

    answer({u"grdWorkerCardChangeBrowse"_s, u"96-WorkerCardChangeBrowseForm"_s,
            [this](QWidget& aWindow) {
                auto* list = qobject_cast<TWorkerCardChangeBrowseForm*>(&aWindow);
                ASSERT_NE(list, nullptr);
                EXPECT_EQ(list->windowTitle(), u"职员换卡浏览"_s);
                // The whole edit takes place within this click. The row count below therefore sees
                // the saved change, and the list must have picked it up without a further step
                // here.
                QTest::mouseClick(list->bbtnAdd, Qt::LeftButton);
                TDataSetModel* m = list->grdWorkerCardChangeBrowse->model();
                ASSERT_EQ(m->rowCount(), 1);
                EXPECT_EQ(m->data(m->index(0, m->columnOf(u"F_NEWCARDID"_s))).toString(),
                          u"WC-NEW-1002"_s);
                shot(*list, u"96-WorkerCardChangeBrowseForm"_s);
                QTest::mouseClick(list->bbtnReturn, Qt::LeftButton);
            }});
    answer({u"edtNewCard"_s, u"97-WorkerCardChangeForm"_s, [this](QWidget& aWindow) {
                auto* w = qobject_cast<TWorkerCardChangeForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->windowTitle(), u"技师换卡编辑"_s);
                // Keys are sent only once the window has put the focus in the worker box; waiting
                // for it keeps a late focus change from disturbing the typing.
                ASSERT_TRUE(waitFor([&] { return w->edtWorker->hasFocus(); }));
                QTest::keyClicks(w->edtWorker, u"1002"_s);
                QTest::keyClick(w->edtWorker, Qt::Key_Return);
                // The old card appearing shows that Return has found the worker. Going on earlier
                // could save a change without a worker or with no old card.
                ASSERT_TRUE(waitFor([&] { return w->edtOldCard->text() == u"WC-OLD-1002"_s; }))
                    << boxes.lastText().toStdString();
                w->edtNewCard->setFocus();
                QTest::keyClicks(w->edtNewCard, u"WC-NEW-1002"_s);
                // Selecting the text first makes the typed 10 replace what the box holds;
                // otherwise the digits would be added to it and the fee would differ from the
                // Currency(10) checked below.
                w->edtMoney->selectAll();
                QTest::keyClicks(w->edtMoney, u"10"_s);
                w->cbbRemark->setCurrentText(u"丢失"_s);
                shot(*w, u"97-WorkerCardChangeForm"_s);
                QTest::mouseClick(w->bbtnSave, Qt::LeftButton);
                // The next change starts: the worker box empty again.
                EXPECT_TRUE(w->edtWorker->text().isEmpty()) << boxes.lastText().toStdString();
                QTest::mouseClick(w->bbtnCancel, Qt::LeftButton);
            }});
    QWidget desk;
    TMainCommandDispatcher menu{&desk};
    menu.Run(u"mmiWorkerCardChangeBrowseClick"_s, u"职员换卡浏览"_s);
    EXPECT_TRUE(answered());
    EXPECT_EQ(text(u"SELECT F_WORKERID || '|' || F_OLDCARDID || '|' || F_NEWCARDID || '|' || "
                   u"F_REMARK || '|' || F_USERNAME || '|' || F_SHOPID FROM T_WORKERCARDCHANGE"_s),
              u"001-0002|WC-OLD-1002|WC-NEW-1002|丢失|admin|001"_s);
    EXPECT_EQ(money(u"SELECT F_MONEY FROM T_WORKERCARDCHANGE"_s), Currency(10));
    EXPECT_EQ(text(u"SELECT F_CARDID FROM T_WORKER WHERE F_ARCHIVESID = '001-0002'"_s),
              u"WC-NEW-1002"_s);

    // The new card at the attendance window: the technician is clocked in on his shift.
    std::unique_ptr<ScopedFixedClock> clock =
        std::make_unique<ScopedFixedClock>(QDateTime(day, QTime(9, 58)));
    // These switches are set before the attendance window is opened. The queue's end time, 03:00,
    // is earlier on the clock than its start, 08:00, while the swipe at 9:58 falls after the
    // start.
    gShopWorkerQueueParameter.AttendanceMode = true;
    gShopWorkerQueueParameter.IsOutWithAtt = false;
    gShopWorkerQueueParameter.IsUserWorkerQueueTime = true;
    gShopWorkerQueueParameter.WorkerQueueStartTime = u"08:00:00"_s;
    gShopWorkerQueueParameter.WorkerQueueEndTime = u"03:00:00"_s;
    // The shift runs from 10:00 to 22:00. With the clock fixed at 9:58 the technician is two
    // minutes early, which is what makes the expected state "正常".
    store.exec(u"INSERT INTO T_SCHEDULE (F_ID, F_NAME, F_TIME, F_TYPE, F_TIMEOFF, F_SHOPID, "
               u"F_DISTANCEMINUTE) VALUES ('001S10', '十点班', ?, '上下班', ?, '001', 60)"_s,
               {QTime(10, 0), QTime(22, 0)});
    // The plan has one row for a worker and month, with a column for the day: on the 7th, F_%1
    // becomes F_7, without a leading zero, and holds the shift's id. F_MONTH is the first day of
    // the month, passed through storeValue so that it has the form the store's driver uses for
    // dates.
    store.exec(u"INSERT INTO T_DISPOSE (F_ID, F_WORKID, F_SHOPID, F_MONTH, F_%1) "
               u"VALUES ('EW1', '001-0002', '001', ?, '001S10')"_s.arg(day.day()),
               {storeValue(store.driver(),
                           OleVariant(TDateTime::fromDate(QDate(day.year(), day.month(), 1))),
                           CatalogueFieldType::DateTime)});
    menu.Run(u"mmiAttendanceClick"_s);
    QPointer<TAttendanceForm> form =
        qobject_cast<TAttendanceForm*>(TFormRegistry::Form(u"TAttendanceForm"_s));
    ASSERT_NE(form, nullptr) << boxes.lastText().toStdString();
    ASSERT_TRUE(waitFor([&] { return form->isVisible(); }));
    form->edtCardID->setFocus();
    QTest::keyClicks(form->edtCardID, u"WC-NEW-1002"_s);
    QTest::keyClick(form->edtCardID, Qt::Key_Return);
    // Comparing the whole column with a one-element list also proves that the swipe made a single
    // attendance row for this worker, not just that one of them is normal.
    EXPECT_EQ(column(u"SELECT F_STATE FROM T_ATTENDANCE WHERE F_WORKERID = '001-0002'"_s),
              (QStringList{u"正常"_s}))
        << boxes.lastText().toStdString();
    shot(*form, u"98-AttendanceForm-newcard"_s);
    form->close();
}
