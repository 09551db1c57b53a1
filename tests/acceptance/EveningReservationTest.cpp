/*
 * Drives one reservation through the real window against the test server, then reads the database
 * to see what was stored. The handler passed to answer works the form while TDestineGateway::Open
 * runs, and hands its one finding back through a captured flag. The checks after that follow the
 * new reservation's id from T_DESTINE into the technician and message tables.
 */
#include "EveningDesk.h"

#include "Destine/DestineFrm.h"
#include "DestineGateway.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningReservationSteps {

class EveningReservation : public EveningDesk
{
};

} // namespace EveningReservationSteps

using EveningReservationSteps::EveningReservation;

// The desk takes a reservation from the room board's "预定房间": the guest's number finds the
// member, a free technician is typed, "保存(&S)" stores the reservation with its technician
// row and the technician's box message in one call, and the window is ready for the next
// guest.
TEST_F(EveningReservation, ARoomReservationIsStoredWithItsTechnicianAndMessage)
{
    server->server().store().exec(u"UPDATE T_WORKERQUEUEPARAMETER SET F_VALUE = '1' WHERE "
                                  u"F_SHOPID = '001' AND F_ID = 'IsSendSmart'"_s);
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    ASSERT_TRUE(TDestineGateway::IsInstalled());
    const QString room = text(u"SELECT F_ID FROM T_ROOM WHERE F_SHOPID = '001' AND "
                              u"F_SHOWID = '101'"_s);
    // A technician on no clock, so that the save asks nothing.
    const QString worker = text(u"SELECT F_ID FROM T_WORKER WHERE F_SHOPID = '001' AND "
                                u"F_ARCHIVESID NOT IN (SELECT F_WORKERID FROM T_CONSUMEWORKER) "
                                u"ORDER BY F_ID"_s);
    // The clerk types the technician's F_ID, but the stored rows carry F_ARCHIVESID, so both are
    // fetched and the later checks compare against the archive id.
    const QString archive = text(u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_ID = ?"_s, {worker});
    ASSERT_FALSE(room.isEmpty());
    ASSERT_FALSE(worker.isEmpty());

    // A failed ASSERT inside the handler leaves only the handler, not the test; the flag then
    // stays false and the check after Open fails.
    bool cleared = false;
    answer({u"edtTelephone"_s, u"30-DestineForm"_s, [&](QWidget& aWindow) {
                auto* form = qobject_cast<TDestineForm*>(&aWindow);
                ASSERT_NE(form, nullptr);
                QTest::keyClicks(form->edtTelephone, u"13800000003"_s);
                QTest::keyClick(form->edtTelephone, Qt::Key_Return);
                // The lookup started by Enter finishes later, so the technician and the save must
                // wait for it.
                ASSERT_TRUE(waitFor([&] { return !form->IsLookingUp(); }));
                QApplication::processEvents();
                form->edtWorkers->setFocus();
                QTest::keyClicks(form->edtWorkers, worker);
                shot(*form, u"31-DestineForm-entered"_s);
                QTest::mouseClick(form->bbtnSave, Qt::LeftButton);
                // Read between the save and the close, while the form still stands and shows what
                // the save left in it.
                cleared =
                    form->edtTelephone->text().isEmpty() && form->edtWorkers->text().isEmpty();
                QTest::mouseClick(form->bbtnClose, Qt::LeftButton);
            }});
    TDestineOpening opening;
    opening.RoomID = room;
    ASSERT_TRUE(TDestineGateway::Open(nullptr, opening));
    EXPECT_TRUE(answered());
    EXPECT_TRUE(cleared);

    const QString id = text(u"SELECT F_ID FROM T_DESTINE WHERE F_CLIENTID = 'A0000004'"_s);
    ASSERT_FALSE(id.isEmpty()) << boxes.lastText().toStdString();
    // Joining with || gives NULL if one part is NULL, so this single comparison also proves that
    // none of the five columns is empty of a value.
    EXPECT_EQ(text(u"SELECT F_STATE || '|' || F_ROOMID || '|' || F_TELEPHONE || '|' || "
                   u"F_SURETEL || '|' || F_USERID FROM T_DESTINE WHERE F_ID = ?"_s,
                   {id}),
              u"正常|"_s + room + u"|13800000003|13800000003|admin"_s);
    EXPECT_EQ(column(u"SELECT F_WORKERID FROM T_DESTINEWORKER WHERE F_DESTINEID = ?"_s, {id}),
              QStringList{archive});
    const QStringList messages =
        column(u"SELECT F_WORKERID || '|' || F_TYPE || '|' || F_MESSAGE FROM T_SMARTMESSAGE WHERE "
               u"F_CORRELATIONID = ?"_s,
               {id});
    ASSERT_EQ(messages.size(), 1);
    // Only the two ends of the message are compared; the text between the second pair of brackets
    // is left open.
    EXPECT_TRUE(messages[0].startsWith(archive + u"|1|您在[101]房,["_s))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].endsWith(u"]有预约."_s)) << messages[0].toStdString();
}
