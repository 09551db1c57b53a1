#include "EveningDesk.h"

#include "Cash/CashFrm.h"
#include "CheckoutGateway.h"
#include "Destine/DestineFrm.h"
#include "DestineGateway.h"

#include "DateTime.h"
#include "ParameterRecord.h"
#include "grid/DataSetGrid.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningDestineBillSteps {

class EveningDestineBill : public EveningDesk
{
};

} // namespace EveningDestineBillSteps

using EveningDestineBillSteps::EveningDestineBill;

// A guest booked at the desk arrives: "完成预约" on his row of the day list opens the classic
// cashier on a new bill with his technician's named line of the default item, and the
// cashier's "保存" stores the bill with the reservation completed.
TEST_F(EveningDestineBill, ABookedGuestBecomesABillWithHisTechnician)
{
    // Booked in an afternoon: a run between the demo's closing (03:00) and opening (08:00)
    // would book before the business day the list shows. Yesterday's, so that the login it
    // stores never lies ahead of the next test's clock.
    const ScopedFixedClock clock(QDateTime(QDate::currentDate().addDays(-1), QTime(14, 0)));
    for (const char16_t* id : {u"IsAllowSetHandBrandNull", u"IsAllowSetRoomNull"})
        server->server().store().exec(u"UPDATE T_WORKERQUEUEPARAMETER SET F_VALUE = '1' WHERE "
                                      u"F_SHOPID = '001' AND F_ID = ?"_s,
                                      {QString::fromUtf16(id)});
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    // The default item: a sold item whose commission names a headship that recommends no one.
    QString goods, headship;
    itemOfAStaffedHeadship(goods, headship);
    ASSERT_FALSE(goods.isEmpty());
    gSystemParameter.DefaultGoodsId = goods;
    const QString worker = text(u"SELECT F_ID FROM T_WORKER WHERE F_SHOPID = '001' AND "
                                u"F_ARCHIVESID NOT IN (SELECT F_WORKERID FROM T_CONSUMEWORKER) "
                                u"ORDER BY F_ID"_s);
    const QString archive = text(u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_ID = ?"_s, {worker});

    bool completed = false;
    answer({u"edtTelephone"_s, u"32-DestineForm-dayList"_s, [&](QWidget& aWindow) {
                auto* form = qobject_cast<TDestineForm*>(&aWindow);
                ASSERT_NE(form, nullptr);
                QTest::keyClicks(form->edtTelephone, u"13900002222"_s);
                form->edtName->setFocus();
                ASSERT_TRUE(waitFor([&] { return !form->IsLookingUp(); }));
                QApplication::processEvents();
                // Chinese comes through the input method: the box gets its text as edited.
                form->edtName->setText(u"周先生"_s);
                emit form->edtName->textEdited(form->edtName->text());
                form->edtWorkers->setFocus();
                QTest::keyClicks(form->edtWorkers, worker);
                QTest::mouseClick(form->bbtnSave, Qt::LeftButton);
                // The new reservation's row on "正常", then "完成预约".
                form->SetDestinePageType(0);
                QTableView* view = form->grdOneDay->view();
                int row = -1;
                for (int r = 0; r < view->model()->rowCount(); ++r)
                    if (view->model()->index(r, 4).data().toString() == u"13900002222"_s)
                        row = r;
                ASSERT_GE(row, 0);
                view->setCurrentIndex(view->model()->index(row, 0));
                shot(*form, u"32-DestineForm-dayList"_s);
                form->pmDayListPopup();
                ASSERT_TRUE(form->actComplete->isVisible());
                form->actComplete->trigger();
                completed = !form->isVisible();
            }});
    ASSERT_TRUE(TDestineGateway::Open(nullptr, TDestineOpening{}));
    EXPECT_TRUE(answered());
    EXPECT_TRUE(completed) << boxes.lastText().toStdString();
    const QString id = text(u"SELECT F_ID FROM T_DESTINE WHERE F_TELEPHONE = '13900002222'"_s);
    ASSERT_FALSE(id.isEmpty());
    // Nothing stored before the cashier saves.
    EXPECT_EQ(text(u"SELECT F_STATE FROM T_DESTINE WHERE F_ID = ?"_s, {id}), u"正常"_s);

    QPointer<TCashForm> cash = TCashForm::Instance();
    ASSERT_NE(cash, nullptr);
    ASSERT_TRUE(cash->isVisible());
    cash->resize(1366, 768);
    shot(*cash, u"33-CashForm-reservation"_s);
    QPushButton* save = cash->Button(u"bbtnSave"_s);
    ASSERT_TRUE(save && save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);

    const QString bill = text(u"SELECT F_RECEIVEID FROM T_DESTINE WHERE F_ID = ?"_s, {id});
    ASSERT_FALSE(bill.isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_STATE FROM T_DESTINE WHERE F_ID = ?"_s, {id}), u"完成"_s);
    EXPECT_EQ(column(u"SELECT c.F_GOODSID || '|' || w.F_WORKERID || '|' || w.F_HEADSHIPID || "
                     u"'|' || w.F_ISNAMED FROM T_CONSUME c JOIN T_CONSUMEWORKER w ON "
                     u"w.F_CONSUMEID = c.F_ID WHERE c.F_RECEIVEID = ?"_s,
                     {bill}),
              QStringList{goods + u'|' + archive + u'|' + headship + u"|1"_s});
    // The cashier's window goes with the shift's next steps.
    TClassicCashierGateway::Close();
    delete cash.data();
}
