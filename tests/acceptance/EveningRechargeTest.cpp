/*
 * Takes one recharge through its whole life with the forms a desk user would see: entered and
 * paid, printed, looked up in the member's history and finally reversed. Forms that open inside a
 * gateway call are worked by handlers given to answer() beforehand, and what these learn, such as
 * the credited amount, goes into locals of the test that later checks read. The recharge number
 * found after saving ties the stages together. Static hooks for printing and for jumping from the
 * log are replaced on the way and have to be set back.
 */
#include "EveningDesk.h"

#include "Kiv.Checkout.AfterCommit.h"
#include "MemberGateway.h"
#include "Members/MemberAmplyFrm.h"
#include "Members/MoneyLogTab.h"
#include "Members/PaymentFrm.h"
#include "Members/SupplementBrowseFrm.h"
#include "Members/SupplementEditFrm.h"

#include "DateTime.h"
#include "FormRegistry.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "report/Report.h"
#include "report/ReportOutput.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace EveningRechargeSteps {

class EveningRecharge : public EveningDesk
{
protected:
    void TearDown() override
    {
        // Jobs started after a commit are waited for before the fixture's base is torn down. The
        // print handler goes too, because the one the test sets holds a reference to a list local
        // to the test body.
        TCheckoutAfterCommit::WaitForDone();
        TReportOutput::SetOutput({});
        EveningDesk::TearDown();
    }
};

} // namespace EveningRechargeSteps

using EveningRechargeSteps::EveningRecharge;

// The desk recharges a member card kept by the chain's own server: "充值" opened for the
// guest's number, a card type chosen, two sellers sharing the sale 60/40, the amount split
// between cash and bank card, saved: one recharge stored with its payments, sellers and
// balance log row, the member's balance raised by it, and the receipt printed with the amount.
TEST_F(EveningRecharge, TheDeskRechargesAMemberCard)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    // The member takes the card type's rebates with the recharge.
    gSystemParameter.IsSupplementForDifferCardType = true;
    const QString member = u"A0000012"_s;
    // Read before anything is credited: the recharge must raise the balance to this plus the
    // credited amount, and the reversal must bring it back to exactly this.
    const Currency before =
        money(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {member});
    // The member follows the shop on WeChat; the shop keeps its notices in the push table.
    text(u"UPDATE T_CLIENT SET F_OPENID = 'oid-evening' WHERE F_ID = ?"_s, {member});
    gShopWorkerQueueParameter.IsPushWeChatByTable = true;
    QStringList printed;
    // Printing ends in this list instead of on a device. A report can arrive unprepared, and is
    // then prepared first so that it has lines to read.
    TReportOutput::SetOutput([&printed](TReport& aReport, const TReportJob&) {
        if (!aReport.IsPrepared())
            aReport.PrepareReport();
        printed << reportLines(aReport);
        return true;
    });
    QStringList workers;
    for (CdsDSSM->cdsWorker->First(); !CdsDSSM->cdsWorker->Eof() && workers.size() < 2;
         CdsDSSM->cdsWorker->Next())
        workers << CdsDSSM->cdsWorker->FieldByName(u"F_ID")->AsString();
    ASSERT_EQ(workers.size(), 2);

    // Filled in by the handler below while the form is open, and checked for zero after Recharge
    // returns, so a handler that stopped before choosing a card type does not go unnoticed.
    Currency credited;
    answer({u"dbeID"_s, u"62-SupplementEditForm"_s, [&](QWidget& aWindow) {
                auto* w = qobject_cast<TSupplementEdiTForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                // A failing ASSERT returns from the handler at once, so closing sits in a
                // destructor, which runs on that path too. The zero timer lets the handler finish
                // before the form is dismissed, and a form that is no longer visible is left
                // alone.
                struct Leave
                {
                    TSupplementEdiTForm* w;
                    ~Leave()
                    {
                        QTimer::singleShot(0, w, [w = w] {
                            if (w->isVisible()) {
                                w->IsPushOK = true;
                                w->done(QDialog::Rejected);
                            }
                        });
                    }
                } leave{w};
                ASSERT_TRUE(waitFor([w] { return w->LocalRoad().HasMember(); }))
                    << w->dbeID->text().toStdString() << boxes.lastText().toStdString();
                QString type;
                // Takes the first card type that is not time based, has a price and credits at
                // least that price: 500 crediting 600 would do, 500 crediting 400 would not. Once
                // type is set the other entries are passed over.
                for (const TOnlineCardType& t : w->LocalRoad().CardTypes())
                    if (type.isEmpty() && !t.isTime && t.price > Currency() &&
                        t.canCostMoney >= t.price)
                        type = t.id;
                ASSERT_FALSE(type.isEmpty());
                w->dblcCardType->setCurrentIndex(w->dblcCardType->findData(type));
                // The handler is called directly after the index is set, and the credited amount
                // is read only then, as it depends on the chosen type.
                w->dblcCardTypeClick();
                credited = w->LocalRoad().Credited();
                w->dbeWokerID[0]->setText(workers[0]);
                w->dbeWorkerIDExit(0);
                w->dbeFactor[0]->setText(u"60"_s);
                w->dbeFactorExit(0);
                w->dbeWokerID[1]->setText(workers[1]);
                w->dbeWorkerIDExit(1);
                shot(*w, u"62-SupplementEditForm"_s);
                answer({u"edtCash"_s, u"63-PaymentForm"_s, [](QWidget& aDialog) {
                            auto* pay = qobject_cast<TPaymentForm*>(&aDialog);
                            ASSERT_NE(pay, nullptr);
                            // The bank part is the total less the cash part, not a second half, so
                            // the two add up to the full amount even if the division rounds.
                            const Currency half = pay->SupplementMoney / 2;
                            pay->edtCash->setText(half.toString());
                            pay->edtBank->setText((pay->SupplementMoney - half).toString());
                            pay->btnOKClick();
                        }});
                // Payment and saving are queued so that they start after this handler has
                // returned. Payment goes first, and the answer for its dialog is registered above,
                // before the click that opens it.
                QTimer::singleShot(0, w, [w] {
                    w->btnPaymentClick();
                    EXPECT_FALSE(w->edtMorePay->text().isEmpty());
                    w->bbtnSaveClick();
                });
            }});
    memberGateway().Recharge(nullptr, member);
    EXPECT_TRUE(answered());
    ASSERT_FALSE(credited.isZero());
    // Compared with the credited amount, not the price paid, since a card type may credit more
    // than it costs.
    EXPECT_EQ(money(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {member}),
              before + credited)
        << boxes.lastText().toStdString();
    const QString recharge = text(
        u"SELECT F_ID FROM T_SUPPLEMENT WHERE F_CLIENTID = ? ORDER BY F_AUTOID DESC"_s, {member});
    ASSERT_FALSE(recharge.isEmpty());
    EXPECT_EQ(column(u"SELECT F_TYPE FROM T_SUPPLEMENTPAYMENT WHERE F_SUPPLEMENTID = ? ORDER BY "
                     u"F_TYPE"_s,
                     {recharge})
                  .size(),
              2);
    EXPECT_EQ(
        column(u"SELECT F_WORKERID FROM T_SUPPLEMENTWORKER WHERE F_SUPPLEMENTIID = ?"_s, {recharge})
            .size(),
        2);
    EXPECT_EQ(column(u"SELECT F_ID FROM T_MONEYLOG WHERE F_KEYID = ?"_s, {recharge}).size(), 1);
    TCheckoutAfterCommit::WaitForDone();
    EXPECT_TRUE(waitFor([&printed] { return !printed.isEmpty(); }));
    const QString lines = printed.join(u'\n');
    EXPECT_TRUE(lines.contains(u"卡号: "_s + member)) << lines.toStdString();
    // The member's notice waits in the push table with the recharge's number.
    EXPECT_EQ(column(u"SELECT F_MSG FROM T_WECHATPUSHLOG WHERE F_MSG LIKE ?"_s,
                     {QString(u"%"_s + recharge + u"%"_s)})
                  .size(),
              1);

    // The member's history shows the recharge in his balance log, "借" the amount credited
    // and the balance after it in the footer; "查看明细" leads to that recharge.
    QStringList drilled;
    // Replaces the step that would run the jump window modally, and notes the recharge numbers its
    // dataset holds. Exactly one number must come back, which shows that the window lists this
    // recharge alone.
    TMoneyLogTab::ShowJump() = [&drilled](QDialog& aWindow) {
        if (auto* records = qobject_cast<TSupplementBrowseForm*>(&aWindow))
            for (records->cdsVSupplement.First(); !records->cdsVSupplement.Eof();
                 records->cdsVSupplement.Next())
                drilled << records->cdsVSupplement.FieldByName(u"F_ID")->AsString();
    };
    answer({u"MemberAmplyForm"_s, u"64-MemberAmplyForm"_s, [&](QWidget& aWindow) {
                auto* w = qobject_cast<TMemberAmplyForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                struct Leave
                {
                    TMemberAmplyForm* w;
                    ~Leave()
                    {
                        QTimer::singleShot(0, w, [w = w] { w->done(QDialog::Rejected); });
                    }
                } leave{w};
                ASSERT_TRUE(waitFor([w] { return !w->IsLoading() && !w->IsBusy(); }));
                w->pgcMain->setCurrentWidget(w->tslMoneyLog);
                TDataSetModel* m = w->tslMoneyLog->dbgrdMoneyLog->model();
                int row = -1;
                for (int r = 0; r < m->rowCount(); ++r)
                    if (m->cellText(r, m->columnOf(u"F_KEYID"_s)) == recharge)
                        row = r;
                ASSERT_GE(row, 0);
                const Currency balance =
                    money(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {member});
                EXPECT_EQ(m->footerText(m->columnOf(u"F_CURMONEY"_s)),
                          u"最新余额:"_s + balance.toString());
                // Selecting a row in the view is followed by gotoCurrentRow, which puts the
                // dataset on the same record; F_IN below is read from the dataset, not from the
                // grid.
                w->tslMoneyLog->dbgrdMoneyLog->view()->setCurrentIndex(m->index(row, 0));
                TClientDataSet& log = w->cdsMoneyLog();
                ASSERT_TRUE(w->tslMoneyLog->dbgrdMoneyLog->gotoCurrentRow());
                EXPECT_EQ(log.FieldByName(u"F_IN")->AsCurrency(), credited);
                shot(*w, u"64-MemberAmplyForm"_s);
                w->tslMoneyLog->c1Click();
            }});
    ASSERT_TRUE(memberGateway().MemberHistory);
    memberGateway().MemberHistory(nullptr, member);
    // Puts modal execution back, since the handler above refers to the local list.
    TMoneyLogTab::ShowJump() = [](QDialog& aWindow) { aWindow.exec(); };
    EXPECT_TRUE(answered());
    EXPECT_EQ(drilled, QStringList{recharge});

    // The manager takes the recharge back in "充值管理": "反充值(&D)" on its row, the time
    // of now in the date panel, "确定" and Yes. The balance is where it was, the sellers are
    // gone, the reversal names its recharge and the balance log has its "反充值" row.
    ASSERT_TRUE(TFormRegistry::IsRegistered(u"TSupplementBrowseForm"_s));
    std::unique_ptr<QWidget> opened(TFormRegistry::Create(u"TSupplementBrowseForm"_s, nullptr));
    auto* records = qobject_cast<TSupplementBrowseForm*>(opened.get());
    ASSERT_NE(records, nullptr);
    records->resize(1366, 768);
    records->show();
    QTest::qWait(20);
    const QDate today = Clock::currentDate();
    // A day on either side of today keeps the recharge in the range even if midnight passes during
    // the test.
    records->dbdtehStart->setText(today.addDays(-1).toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s);
    records->dbdtehEnd->setText(today.addDays(1).toString(u"yyyy-MM-dd"_s) + u" 23:59:59"_s);
    QTest::mouseClick(records->bbtnRefresh, Qt::LeftButton);
    ASSERT_TRUE(records->SelectSupplement(recharge)) << boxes.lastText().toStdString();
    QTest::mouseClick(records->bbtnDelete, Qt::LeftButton);
    ASSERT_TRUE(records->pnlDate->isVisible()) << boxes.lastText().toStdString();
    // One second back, so the entered time is already past when the button is clicked.
    records->dtpReverse->setDateTime(Clock::currentDateTime().addSecs(-1));
    shot(*records, u"64-SupplementBrowseForm-reverse"_s);
    boxes.answerNext(IDYES);
    QTest::mouseClick(records->bbtnUpdateDate, Qt::LeftButton);
    const QString reversal =
        text(u"SELECT F_UNSUPPLEMENTIID FROM T_SUPPLEMENT WHERE F_ID = ?"_s, {recharge});
    ASSERT_FALSE(reversal.isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_SUPPLEMENTTYPE FROM T_SUPPLEMENT WHERE F_ID = ?"_s, {reversal}),
              u"反充值"_s);
    EXPECT_EQ(money(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {member}), before);
    EXPECT_TRUE(
        column(u"SELECT F_WORKERID FROM T_SUPPLEMENTWORKER WHERE F_SUPPLEMENTIID = ?"_s, {recharge})
            .isEmpty());
    // The reversal's log row carries the number of the original recharge in F_KEYID, so both log
    // rows share one key and F_ACTION tells them apart.
    EXPECT_EQ(column(u"SELECT F_ID FROM T_MONEYLOG WHERE F_KEYID = ? AND F_ACTION = '反充值'"_s,
                     {recharge})
                  .size(),
              1);
    EXPECT_TRUE(records->cdsVSupplement.Locate(u"F_ID"_s, OleVariant(reversal)));
}
