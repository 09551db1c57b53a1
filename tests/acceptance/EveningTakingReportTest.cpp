#include "EveningDesk.h"

#include "Cash/CashFrm.h"
#include "Cash/InputCheckOutFrm.h"
#include "CheckoutGateway.h"
#include "TakingCorrection.h"
#include "TakingReportFrm.h"

#include "DateTime.h"
#include "Gbk.h"
#include "Kiv.CashBehavior.Print.h"
#include "ParameterRecord.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "report/Report.h"
#include "report/ReportOutput.h"
#include "store/Store.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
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

// The manager reprints one of the evening's receipts from the business-flow report: the
// receipt as the desk printed it, counted by the server; then F12 and "导  出" write the
// evening's checkouts into the shopping mall's file.
TEST_F(EveningTakingReport, TheManagerReprintsAReceiptAndExportsTheMallFile)
{
    const ScopedFixedClock clock(QDateTime(Clock::currentDate(), QTime(20, 30)));
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    shop.EnableNewCheckout = false;
    shop.IsAllowSetHandBrandNull = true;
    shop.IsNullConsumeWorker = true;
    shop.IsUseHandbrand = 0;
    shop.IsUseDayReport = false;
    shop.IsUseReportPrintCount = true;
    gSystemParameter.CheckInStartGoods.clear();
    gSystemParameter.CanCheckBeforeEndConsume = true;

    // Every print of the evening, as the printer would have it, from the station's templates.
    TCashPrintBehavior::SetAppPath(station);
    const auto noTemplates = qScopeGuard([] { TCashPrintBehavior::SetAppPath({}); });
    QList<QStringList> printed;
    TReportOutput::SetOutput([&printed](TReport& aReport, const TReportJob&) {
        if (!aReport.IsPrepared())
            aReport.PrepareReport();
        printed << reportLines(aReport);
        return true;
    });
    const auto noPrinter = qScopeGuard([] { TReportOutput::SetOutput({}); });
    // The checkout may close the cashier; the program would make it again.
    QPointer<TCashForm> cash = new TCashForm();
    const auto closeCashier = qScopeGuard([&cash] { delete cash.data(); });
    cash->resize(1366, 768);
    cash->show();
    cash->SetCheckOutPrint(true);
    const QString paid = billSettled(*cash, u"0010001"_s, u"0001"_s, u"R1-CashForm-settled"_s);
    ASSERT_FALSE(paid.isEmpty());
    // The receipt comes on the checkout's after-commit road.
    waitFor([&printed] { return !printed.isEmpty(); }, 5000);
    ASSERT_EQ(printed.size(), 1) << boxes.lastText().toStdString();
    const QStringList receipt = printed.front();
    EXPECT_EQ(text(u"SELECT F_Count FROM T_REPORTPRINTLOG WHERE F_CheckOutID = ?"_s, {paid}),
              u"1"_s);

    TTakingReporTForm report;
    report.resize(1366, 768);
    report.show();
    ASSERT_TRUE(listed(report)) << report.lblStatus->text().toStdString();
    ASSERT_TRUE(report.cdsCheckOut.Locate(u"F_ID"_s, OleVariant(paid)));
    report.dxgdbbtvMain->view()->setCurrentIndex(
        report.dxgdbbtvMain->model()->index(report.cdsCheckOut.RecNo() - 1, 0));
    ASSERT_TRUE(report.miCheckOutFillPrint->isEnabled());
    report.miCheckOutFillPrint->trigger();
    ASSERT_EQ(printed.size(), 2) << boxes.lastText().toStdString();
    const QStringList reprint = printed.back();
    // The second print of the checkout, counted on the server.
    EXPECT_TRUE(reprint.contains(u"第2次打印"_s)) << reprint.join(u'\n').toStdString();
    EXPECT_FALSE(receipt.contains(u"第2次打印"_s));
    EXPECT_EQ(text(u"SELECT F_Count FROM T_REPORTPRINTLOG WHERE F_CheckOutID = ?"_s, {paid}),
              u"2"_s);
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_REPORTPRINTLOGDETAIL d JOIN T_REPORTPRINTLOG l ON "
                   u"l.F_ID = d.F_PrintLogID WHERE l.F_CheckOutID = ?"_s,
                   {paid}),
              u"2"_s);
    // The receipt as first printed, line by line, but for the count and what the desk was
    // handed: the tendered amount and the change are not stored, the reprint shows the paid
    // amount and no change. The shop's own title stands over both.
    QStringList again = reprint;
    again.removeAll(u"第2次打印"_s);
    const auto paidLine = [](const QString& aLine) { return aLine.startsWith(u"实收:"_s); };
    EXPECT_EQ(again.size(), receipt.size()) << reprint.join(u'\n').toStdString();
    for (qsizetype i = 0; i < qMin(receipt.size(), again.size()); ++i) {
        if (!paidLine(receipt[i])) {
            EXPECT_EQ(again[i], receipt[i]) << i;
        }
    }
    EXPECT_TRUE(again.contains(u"实收: 98 找零: 0"_s)) << reprint.join(u'\n').toStdString();
    // Nothing stored changed but the print log.
    EXPECT_EQ(text(u"SELECT F_ID FROM T_CHECKOUT WHERE F_ID = ?"_s, {paid}), paid);
    shot(report, u"R2-TakingReporTForm-reprinted"_s);

    // F12: the mall's panel where the manager types the mall's numbers; "导  出".
    QTest::keyClick(report.dxgdbbtvMain->view(), Qt::Key_F12);
    ASSERT_TRUE(report.pnlExport->isVisible());
    QTest::keyClicks(report.edtShopID, u"M-01"_s);
    QTest::keyClicks(report.edtWorkID, u"02"_s);
    QTest::keyClicks(report.edtGoodsId, u"9001"_s);
    shot(report, u"R3-TakingReporTForm-export"_s);
    QTemporaryDir mall;
    TTakingReporTForm::ChooseFolder() = [&mall](QWidget*, const QString&) { return mall.path(); };
    const auto noFolder = qScopeGuard([] { TTakingReporTForm::ChooseFolder() = {}; });
    QTest::mouseClick(report.btnExport, Qt::LeftButton);
    EXPECT_EQ(boxes.lastText(), u"导出完成!"_s);
    QFile file(mall.filePath(u"M-01"_s + Clock::currentDate().toString(u"yyyyMMdd"_s) + u".txt"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QByteArray bytes = file.readAll();
    // One line per listed checkout that is not a stored-value one, in list order, the
    // amounts the row's "实刷" as the list shows it: what its payments charged.
    QString expected;
    TClientDataSet walk;
    walk.CloneCursor(&report.cdsCheckOut, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (walk.FieldByName(u"F_TYPE"_s)->AsString() == u"储值卡"_s)
            continue;
        QString number = walk.FieldByName(u"F_ID"_s)->AsString();
        number.remove(u'-');
        const QString practice = walk.FieldByName(u"F_PRACTICESUM"_s)->AsCurrency().toString(2);
        EXPECT_EQ(walk.FieldByName(u"F_TYPE"_s)->AsString(), u"现金"_s);
        if (walk.FieldByName(u"F_ID"_s)->AsString() == paid) {
            EXPECT_EQ(practice, walk.FieldByName(u"F_GATHERING"_s)->AsCurrency().toString(2))
                << "a cash sale goes to the mall with its amount";
        }
        expected += u"M-01\t02\t"_s + Clock::currentDate().toString(u"yyyy/MM/dd"_s) +
                    u"\t2030\tS"_s + number + u"\t9001\t\t"_s + practice +
                    u"\t0.00\t0.00\t0.00\t0.00\t"_s + practice + u"\r\n"_s;
    }
    EXPECT_TRUE(expected.contains(u"\tS"_s + QString(paid).remove(u'-') + u'\t'));
    EXPECT_EQ(Gbk::decode(bytes).toStdString(), expected.toStdString());
    EXPECT_EQ(bytes, Gbk::encode(expected));
}
