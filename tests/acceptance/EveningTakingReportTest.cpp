#include "EveningDesk.h"

#include "Cash/CashFrm.h"
#include "Cash/InputCheckOutFrm.h"
#include "CheckoutGateway.h"
#include "TakingCorrection.h"
#include "TakingReportFrm.h"

#include "DateTime.h"
#include "ParameterRecord.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "store/Store.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningTakingReportSteps {

class EveningTakingReport : public EveningDesk
{
protected:
    // The classic cashier settles its open bill in cash, the amount typed; the new checkout.
    QString settle(TCashForm& aCash, const QString& aPaid, const QString& aShot)
    {
        answer({u"edtGathering"_s, aShot, [aPaid](QWidget& w) {
                    auto& entry = static_cast<TInputCheckOuTForm&>(w);
                    entry.Field(u"edtGathering"_s)->setText(aPaid);
                    entry.bbtnOKClick();
                }});
        QPushButton* checkout = aCash.Button(u"bbtnCheckOut"_s);
        EXPECT_TRUE(checkout && checkout->isEnabled());
        if (!checkout)
            return {};
        QTest::mouseClick(checkout, Qt::LeftButton);
        EXPECT_TRUE(answered()) << boxes.lastText().toStdString();
        return aCash.LastCheckout().CheckoutID;
    }
    // A new bill of room aRoom with aGoods, settled in cash.
    QString billSettled(TCashForm& aCash, const QString& aRoom, const QString& aGoods,
                        const QString& aShot)
    {
        aCash.OpenReceive(QString());
        CdsDSSM->cdsReceive->Edit();
        CdsDSSM->cdsReceive->FieldByName(u"F_ROOMID"_s)->SetAsString(aRoom);
        CdsDSSM->cdsReceive->Post();
        aCash.AppendConsume(aGoods, true, {}, {}, false, false, false, {});
        return settle(aCash, u"1000"_s, aShot);
    }
    static bool listed(TTakingReporTForm& f)
    {
        f.Refresh();
        return waitFor([&] { return !f.IsLoading(); }, 20000) && f.cdsCheckOut.Active();
    }
    QStringList evening(const QString& aFrom, const QString& aTo)
    {
        return column(u"SELECT F_ID FROM T_CHECKOUT WHERE F_SHOPID = '001' AND F_DATETIME >= ? "
                      u"AND F_DATETIME <= ? ORDER BY F_ID"_s,
                      {stored(aFrom), stored(aTo)});
    }
    QVariant stored(const QString& aMoment)
    {
        QString t = aMoment;
        t.replace(u'/', u'-');
        return storeValue(
            server->server().store().driver(),
            OleVariant(TDateTime::fromDateTime(QDateTime::fromString(t, u"yyyy-MM-dd HH:mm:ss"_s))),
            CatalogueFieldType::DateTime);
    }
    static QStringList listIds(TTakingReporTForm& f)
    {
        QStringList ids;
        TClientDataSet walk;
        walk.CloneCursor(&f.cdsCheckOut, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            ids << walk.FieldByName(u"F_ID"_s)->AsString();
        ids.sort();
        return ids;
    }
};

} // namespace EveningTakingReportSteps

using EveningTakingReportSteps::EveningTakingReport;

// The evening's checkouts on the business-flow report: one row each with its payments as paid.
// The manager modifies one: its bill opens again in the classic cashier with the backup as
// its change remark, the desk settles it again, and the new checkout takes its place.
TEST_F(EveningTakingReport, TheManagerModifiesABillAndTheDeskSettlesItAgain)
{
    // An evening hour, inside the business day whatever the hour the test runs at.
    const ScopedFixedClock clock(QDateTime(Clock::currentDate(), QTime(20, 30)));
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    shop.EnableNewCheckout = false;
    shop.IsAllowSetHandBrandNull = true;
    shop.IsNullConsumeWorker = true;
    shop.IsUseHandbrand = 0;
    shop.IsUseDayReport = false;
    gSystemParameter.CheckInStartGoods.clear();
    gSystemParameter.CanCheckBeforeEndConsume = true;
    TTakingCorrection::ForgetRuns();

    // The desk's classic cashier, made again after a checkout closes it, as the program holds
    // it; the report reopens a bill in it.
    QPointer<TCashForm> cash;
    const auto desk = [&cash]() -> TCashForm* {
        if (!cash) {
            cash = new TCashForm();
            cash->resize(1366, 768);
            cash->show();
        }
        return cash.data();
    };
    const auto closeCashier = qScopeGuard([&cash] { delete cash.data(); });
    TClassicCashierGateway::SetBillWindowFactory([&desk] { return desk(); });
    const auto noWindow = qScopeGuard([] { TClassicCashierGateway::SetBillWindowFactory({}); });
    const QString first = billSettled(*desk(), u"0010001"_s, u"0001"_s, u"T1-CashForm-first"_s);
    QTest::qWait(50);
    const QString second = billSettled(*desk(), u"0010002"_s, u"0002"_s, u"T2-CashForm-second"_s);
    QTest::qWait(50);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    const QString bill = text(u"SELECT F_ID FROM T_RECEIVE WHERE F_CHECKOUTID = ?"_s, {first});
    ASSERT_FALSE(bill.isEmpty());

    TTakingReporTForm report;
    report.resize(1366, 768);
    report.show();
    ASSERT_TRUE(listed(report)) << report.lblStatus->text().toStdString();
    const QString from = report.StartDate();
    const QString to = report.EndDate();
    EXPECT_EQ(listIds(report), evening(from, to));
    EXPECT_TRUE(listIds(report).contains(first));
    // Payments as paid: each row's payment columns are its payment rows.
    for (const QString& id : {first, second}) {
        ASSERT_TRUE(report.cdsCheckOut.Locate(u"F_ID"_s, OleVariant(id)));
        Currency shown;
        for (const QString& type : report.PayTypes())
            shown += report.cdsCheckOut.FieldByName(type)->AsCurrency();
        EXPECT_EQ(shown, money(u"SELECT SUM(F_GATHERING) FROM T_CHECKOUTPAYMENT WHERE "
                               u"F_CHECKOUTID = ?"_s,
                               {id}));
        EXPECT_EQ(report.cdsCheckOut.FieldByName(u"现金"_s)->AsCurrency(),
                  money(u"SELECT F_GATHERINGSUM FROM T_CHECKOUT WHERE F_ID = ?"_s, {id}));
    }
    shot(report, u"T3-TakingReporTForm-evening"_s);

    // "改单(&E)" on the first: asked, taken back, the bill opens again in the cashier.
    ASSERT_TRUE(report.cdsCheckOut.Locate(u"F_ID"_s, OleVariant(first)));
    report.dxgdbbtvMain->view()->setCurrentIndex(
        report.dxgdbbtvMain->model()->index(report.cdsCheckOut.RecNo() - 1, 0));
    const Currency due = money(u"SELECT F_GATHERINGSUM FROM T_CHECKOUT WHERE F_ID = ?"_s, {first});
    boxes.answerNext(IDYES);
    report.bbtnCancelClick();
    EXPECT_TRUE(text(u"SELECT F_ID FROM T_CHECKOUT WHERE F_ID = ?"_s, {first}).isEmpty())
        << boxes.lastText().toStdString();
    EXPECT_TRUE(text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = ?"_s, {bill}).isEmpty());
    EXPECT_FALSE(report.cdsCheckOut.Locate(u"F_ID"_s, OleVariant(first)));
    ASSERT_TRUE(cash);
    EXPECT_EQ(cash->ReceiveID(), bill);
    EXPECT_TRUE(cash->Logic().ChangeRemark.startsWith(u"/改单记录备份 - "_s));

    // The desk settles it again: the new checkout carries the change remark and replaces it.
    const QString again = settle(*cash, u"1000"_s, u"T4-CashForm-again"_s);
    ASSERT_FALSE(again.isEmpty());
    EXPECT_NE(again, first);
    EXPECT_EQ(text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = ?"_s, {bill}), again);
    EXPECT_TRUE(text(u"SELECT F_REMARK FROM T_CHECKOUT WHERE F_ID = ?"_s, {again})
                    .startsWith(u"/改单记录备份 - "_s));
    EXPECT_EQ(money(u"SELECT F_GATHERINGSUM FROM T_CHECKOUT WHERE F_ID = ?"_s, {again}), due);
    ASSERT_TRUE(listed(report));
    const QStringList now = listIds(report);
    EXPECT_TRUE(now.contains(again));
    EXPECT_FALSE(now.contains(first));
    EXPECT_EQ(now, evening(from, to));
    // Cash only: every member's balance is still its log's last amount.
    EXPECT_TRUE(column(u"SELECT c.F_ID FROM T_CLIENT c JOIN T_MONEYLOG l ON l.F_MEMBERID = "
                       u"c.F_ID WHERE l.F_KEYID IN (?, ?, ?)"_s,
                       {first, second, again})
                    .isEmpty());
    shot(report, u"T5-TakingReporTForm-modified"_s);
}
