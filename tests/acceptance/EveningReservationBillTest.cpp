/*
 * Drives a reservation through three screens against a test server and checks the database between
 * them. The reservation form, opened for one room, stores a booking that is found again by its
 * telephone number. The same form, opened without a room, completes that booking and leaves a
 * cashier form whose save writes the bill. Each window handler is registered before the call that
 * opens its window, and ids read in earlier steps feed the later checks. The room board is read
 * once after booking and once after saving.
 */
#include "EveningDesk.h"

#include "Cash/CashFrm.h"
#include "CheckoutGateway.h"
#include "Destine/DestineFrm.h"
#include "DestineGateway.h"
#include "RoomState/RoomStateWithFilterFrm.h"

#include "DateTime.h"
#include "FormRegistry.h"
#include "ParameterRecord.h"
#include "grid/DataSetGrid.h"
#include "proxies/RoomRuleClient.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningReservationBillSteps {

class EveningReservationBill : public EveningDesk
{
protected:
    // The reservation mark of the room's tile on a freshly loaded board ("HH:mm", or empty).
    QString boardMark(const QString& aRoomShowId)
    {
        // Runs before the form is created, so each call reads a board built after the latest
        // booking or bill change.
        TRoomRuleClient().GenerateRoomFastForShow(u"001"_s);
        // The pointer owns the form, so every return below destroys it and the next call starts
        // with a new board.
        std::unique_ptr<QWidget> made(TFormRegistry::Create<TRoomStateWithFilterForm>(nullptr));
        auto* board = qobject_cast<TRoomStateWithFilterForm*>(made.get());
        if (!board)
            return u"<no board>"_s;
        board->resize(1366, 768);
        board->show();
        // Being idle is not enough: a board without tiles keeps waiting and ends as "<not
        // loaded>". The bracketed results are non-empty, so a board that fails to load cannot pass
        // for a tile without a mark.
        if (!waitFor([board] { return !board->IsRunningTask() && board->TileCount() > 0; }))
            return u"<not loaded>"_s;
        for (int i = 0; i < board->TileCount(); ++i)
            if (board->TileData(i) && board->TileData(i)->Caption == aRoomShowId)
                return board->TileData(i)->DEstineInfo;
        return u"<no tile>"_s;
    }
};

} // namespace EveningReservationBillSteps

using EveningReservationBillSteps::EveningReservationBill;

// A guest books room 103 with a technician at the desk; the room's tile shows the booking.
// When he arrives, "完成预约" on his row opens the classic cashier on a bill of room 103 with
// his technician's named line of the demo shop's default item (足疗), and the cashier's "保存"
// stores it with the reservation completed; the tile drops its mark.
TEST_F(EveningReservationBill, AReservationForRoom103BecomesItsBill)
{
    // Booked in an afternoon, as in the reservation list's business day, at any hour.
    const ScopedFixedClock clock(QDateTime(QDate::currentDate().addDays(-1), QTime(14, 0)));
    // The bath house's bill of a booked room needs no hand tag.
    server->server().store().exec(u"UPDATE T_WORKERQUEUEPARAMETER SET F_VALUE = '1' WHERE "
                                  u"F_SHOPID = '001' AND F_ID = 'IsAllowSetHandBrandNull'"_s);
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    // The bill line checked at the end expects this same item, 0001.
    EXPECT_EQ(gSystemParameter.DefaultGoodsId, u"0001"_s);
    // The room has two identifiers: F_ID goes into the opening and the database checks, while the
    // shown number 103 matches the tile's caption.
    const QString room =
        text(u"SELECT F_ID FROM T_ROOM WHERE F_SHOPID = '001' AND F_SHOWID = '103'"_s);
    // Picks a worker whose archive id is on no consumed line yet. T_CONSUMEWORKER.F_WORKERID is
    // compared with F_ARCHIVESID, not with T_WORKER.F_ID, hence the separate archive lookup below:
    // the form is given the worker id, the bill is checked for the archive id.
    const QString worker = text(u"SELECT F_ID FROM T_WORKER WHERE F_SHOPID = '001' AND "
                                u"F_HEADSHIPID = '01' AND F_ARCHIVESID NOT IN (SELECT F_WORKERID "
                                u"FROM T_CONSUMEWORKER) ORDER BY F_ID"_s);
    const QString archive = text(u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_ID = ?"_s, {worker});
    ASSERT_FALSE(room.isEmpty());
    ASSERT_FALSE(worker.isEmpty());

    answer({u"edtTelephone"_s, u"34-DestineForm-room103"_s, [&](QWidget& aWindow) {
                auto* form = qobject_cast<TDestineForm*>(&aWindow);
                ASSERT_NE(form, nullptr);
                QTest::keyClicks(form->edtTelephone, u"13900003333"_s);
                // Moves focus off the telephone field, then waits until no lookup is running
                // before the name is filled in.
                form->edtName->setFocus();
                ASSERT_TRUE(waitFor([&] { return !form->IsLookingUp(); }));
                QApplication::processEvents();
                form->edtName->setText(u"吴女士"_s);
                // QLineEdit::setText does not emit textEdited, so the signal is sent by hand to
                // let the form see a user's edit.
                emit form->edtName->textEdited(form->edtName->text());
                form->edtWorkers->setFocus();
                QTest::keyClicks(form->edtWorkers, worker);
                QTest::mouseClick(form->bbtnSave, Qt::LeftButton);
                QTest::mouseClick(form->bbtnClose, Qt::LeftButton);
            }});
    TDestineOpening opening;
    opening.RoomID = room;
    ASSERT_TRUE(TDestineGateway::Open(nullptr, opening));
    EXPECT_TRUE(answered());
    const QString id = text(u"SELECT F_ID FROM T_DESTINE WHERE F_TELEPHONE = '13900003333'"_s);
    ASSERT_FALSE(id.isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_ROOMID FROM T_DESTINE WHERE F_ID = ?"_s, {id}), room);
    EXPECT_FALSE(boardMark(u"103"_s).isEmpty()) << "the booked room's tile shows no booking";

    // A failed ASSERT inside the handler returns only from the handler. This flag stays false in
    // that case, and the check after the opening then stops the test.
    bool completed = false;
    answer({u"edtTelephone"_s, u"35-DestineForm-complete"_s, [&](QWidget& aWindow) {
                auto* form = qobject_cast<TDestineForm*>(&aWindow);
                ASSERT_NE(form, nullptr);
                form->SetDestinePageType(0);
                QTableView* view = form->grdOneDay->view();
                int row = -1;
                // Column 4 is matched against the telephone number typed earlier; row stays -1
                // when nothing matches.
                for (int r = 0; r < view->model()->rowCount(); ++r)
                    if (view->model()->index(r, 4).data().toString() == u"13900003333"_s)
                        row = r;
                ASSERT_GE(row, 0);
                view->setCurrentIndex(view->model()->index(row, 0));
                // The popup handler runs with the booking as current row, before the action's
                // visibility is checked.
                form->pmDayListPopup();
                ASSERT_TRUE(form->actComplete->isVisible());
                form->actComplete->trigger();
                completed = !form->isVisible();
            }});
    ASSERT_TRUE(TDestineGateway::Open(nullptr, TDestineOpening{}));
    EXPECT_TRUE(answered());
    ASSERT_TRUE(completed) << boxes.lastText().toStdString();

    QPointer<TCashForm> cash = TCashForm::Instance();
    ASSERT_NE(cash, nullptr);
    // Runs on every exit from here on, including a failed ASSERT. The QPointer turns null if
    // closing already destroyed the form, and deleting null does nothing.
    const auto closeCashier = qScopeGuard([&cash] {
        TClassicCashierGateway::Close();
        delete cash.data();
    });
    cash->resize(1366, 768);
    shot(*cash, u"36-CashForm-room103"_s);
    QPushButton* save = cash->Button(u"bbtnSave"_s);
    ASSERT_TRUE(save && save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);

    // The bill is reached through the reservation's own F_RECEIVEID, so this also checks that
    // saving linked the two.
    const QString bill = text(u"SELECT F_RECEIVEID FROM T_DESTINE WHERE F_ID = ?"_s, {id});
    ASSERT_FALSE(bill.isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_STATE FROM T_DESTINE WHERE F_ID = ?"_s, {id}), u"完成"_s);
    EXPECT_EQ(text(u"SELECT F_ROOMID FROM T_RECEIVE WHERE F_ID = ?"_s, {bill}), room);
    // Each row joins item, worker and named flag, such as "0001|" + archive + "|1". Comparing
    // whole lists also fails on an extra line or a second worker.
    EXPECT_EQ(column(u"SELECT c.F_GOODSID || '|' || w.F_WORKERID || '|' || w.F_ISNAMED FROM "
                     u"T_CONSUME c JOIN T_CONSUMEWORKER w ON w.F_CONSUMEID = c.F_ID WHERE "
                     u"c.F_RECEIVEID = ?"_s,
                     {bill}),
              QStringList{u"0001|"_s + archive + u"|1"_s});
    EXPECT_TRUE(boardMark(u"103"_s).isEmpty()) << "the handled booking still marks its room";
}
