/*
 * Records a leave and ends it again through the same editor class, checking the leave row and the
 * worker's queue state in the store after each step. The first opening goes straight through the
 * gateway, the second through the leave list, whose editor hook leads back to the gateway. The
 * second half needs the row left by the first.
 */
#include "EveningDesk.h"

#include "DateTime.h"
#include "Worker/WorkerLeaveFrm.h"
#include "WorkersGateway.h"
#include "grid/DataSetGrid.h"

#include <QTableView>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningLeaveSteps {

class EveningLeave : public EveningDesk
{
};

} // namespace EveningLeaveSteps

using EveningLeaveSteps::EveningLeave;

// The manager records a leave for technician 1001 as the board opens it: he leaves the
// queue (停牌, 4); ending the leave from the leave list puts him back (待钟, 1).
TEST_F(EveningLeave, ALeaveTakesTheTechnicianOutOfTheQueueAndTheEndBringsHimBack)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    ASSERT_TRUE(TWorkersGateway::HasLeaveEditor());
    answer({u"edtWorkerID"_s, u"50-WorkerLeaveEdiTForm"_s, [](QWidget& w) {
                auto* f = qobject_cast<TWorkerLeaveEdiTForm*>(&w);
                ASSERT_NE(f, nullptr);
                EXPECT_EQ(f->edtWorkerID->text(), u"1001"_s);
                // A start ten minutes back makes the leave one that has already begun when it is
                // saved.
                f->dbdteStartTime->setDateTime(Clock::currentDateTime().addSecs(-600));
                f->dbeDay->setText(u"1"_s);
                // Setting the text by code does not move the focus, so the box's exit handler is
                // called by hand before the save.
                f->DaysExit();
                // Ticked before the save, because the callback does not close the window itself.
                f->chkCloseAfterSave->setChecked(true);
                QTest::mouseClick(f->btnSave, Qt::LeftButton);
            }});
    TLeaveOpening opening;
    opening.WorkerID = u"001-0001"_s;
    ASSERT_TRUE(TWorkersGateway::OpenLeaveEditor(nullptr, opening));
    EXPECT_TRUE(answered());
    // Six characters reach just to the first digit of the day count, so 1 and 1.0 both pass,
    // however the store writes the number.
    EXPECT_EQ(text(u"SELECT F_STATE || '|' || F_ISSTOP || '|' || F_DAYCOUNT FROM T_LEAVE WHERE "
                   u"F_WORKERID = '001-0001'"_s)
                  .left(6),
              u"请假|1|1"_s);
    EXPECT_EQ(text(u"SELECT F_WORKERSTATE FROM T_WORKERQUEUE WHERE F_WORKERID = '001-0001'"_s),
              u"4"_s);

    const int id = text(u"SELECT F_AUTOID FROM T_LEAVE WHERE F_WORKERID = '001-0001'"_s).toInt();
    answer({u"edtWorkerID"_s, u"51-WorkerLeaveEnd"_s, [](QWidget& w) {
                auto* f = qobject_cast<TWorkerLeaveEdiTForm*>(&w);
                ASSERT_NE(f, nullptr);
                EXPECT_EQ(f->windowTitle(), u"销假"_s);
                f->chkCloseAfterSave->setChecked(true);
                QTest::mouseClick(f->btnSave, Qt::LeftButton);
            }});
    TWorkerLeaveForm list;
    // Has to be set before EndLeaveClick, which reaches the editor through it; the list is passed
    // on as the parent.
    list.OpenEditor = [&list](const TLeaveOpening& o) {
        TWorkersGateway::OpenLeaveEditor(&list, o);
    };
    list.LoadDataSource();
    // An ASSERT, because row 0 is selected next and must exist.
    ASSERT_EQ(list.List().Rows().RecordCount(), 1);
    list.grid->view()->selectRow(0);
    list.EndLeaveClick();
    EXPECT_TRUE(answered());
    // Qt treats a null and an empty QString as equal, so a missing end time fails in either form.
    EXPECT_NE(text(u"SELECT F_ENDLEAVETIME FROM T_LEAVE WHERE F_AUTOID = ?"_s, {id}), QString());
    EXPECT_EQ(text(u"SELECT F_WORKERSTATE FROM T_WORKERQUEUE WHERE F_WORKERID = '001-0001'"_s),
              u"1"_s);
}
