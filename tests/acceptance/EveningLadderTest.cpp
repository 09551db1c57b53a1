/*
 * Takes a ladder commission from the typed script to the printed report, against the test's own
 * server and store. The fixture fixes the clock, copies the report templates and installs the
 * scripts; the test then seeds clocks straight into the store, saves the script in one window and
 * queries the report in a second. Each window is driven by a callback handed to answer() before
 * the menu command that opens it, and answered() is checked once that command returns.
 */
#include "EveningDesk.h"

#include "CalCycMoneyRuleUnt.h"
#include "DateTime.h"
#include "LadderCommission.h"
#include "MainCommandDispatcher.h"
#include "Worker/CalSycOptionFrm.h"
#include "Worker/LadderWorkerDeducTFrm.h"
#include "report/ReportPreviewFrm.h"
#include "store/Store.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace EveningLadderSteps {

// Ten clocks a requested clock: the ladder the manager types.
const QString kScript = u"var Clocks: Currency;\n"
                        u"begin\n"
                        u"  Clocks := 0;\n"
                        u"  if cds.Locate('F_FIELDVARNAME', 'VarClock', []) then\n"
                        u"    Clocks := cds.FieldByName('F_VALUEDEC').AsCurrency;\n"
                        u"  if cds.Locate('F_FIELDVARNAME', 'VarLadderDeduct', []) then\n"
                        u"  begin\n"
                        u"    cds.Edit;\n"
                        u"    cds.FieldByName('F_VALUEDEC').AsCurrency := Clocks * 10;\n"
                        u"    cds.Post;\n"
                        u"  end;\n"
                        u"end."_s;

class EveningLadder : public EveningDesk
{
protected:
    // The evening at eight, yesterday: the window's default period is that business day
    // whatever the hour the test runs at (past the day's end, today's would hold no clocks).
    ScopedFixedClock clock{QDateTime(QDate::currentDate().addDays(-1), QTime(20, 0))};

    // The clock member is built with the fixture, before SetUp, so the base set-up already runs at
    // the fixed time.
    void SetUp() override
    {
        EveningDesk::SetUp();
        // The ladder templates the station ships, in their own folder.
        const QString from = QStringLiteral(KIV_RECEIVE_REPORT_DIR) + u"/阶梯提成/"_s;
        // No separator is added here, so station has to end in a slash already.
        const QString to = station + u"Report/阶梯提成/"_s;
        QDir().mkpath(to);
        // Takes plain files only, not subfolders; QFile::copy leaves a target that already exists
        // as it is.
        for (const QString& f : QDir(from).entryList(QDir::Files))
            QFile::copy(from + f, to + f);
        InstallCalCycMoneyScripts();
    }
    void TearDown() override
    {
        // The evaluator is set through a free function and is no member of the fixture, so it is
        // reset here by hand, while the base fixture is still up.
        SetLadderDeductEvaluator(nullptr);
        EveningDesk::TearDown();
    }
    // Workers 1 to 3 of shop 001 each did n requested clocks on a bill checked out a few
    // minutes ago.
    void seedClocks()
    {
        Store& store = server->server().store();
        // Five minutes before the fixed 20:00, so 19:55 yesterday, converted to the form the
        // store's driver keeps; the three bills share this one value.
        const QVariant at =
            storeValue(store.driver(),
                       OleVariant(TDateTime::fromDateTime(Clock::currentDateTime().addSecs(-300))),
                       CatalogueFieldType::DateTime);
        for (int n = 1; n <= 3; ++n) {
            // The number is padded to four digits, so n = 2 gives bill 001L0002. The other keys
            // are built from it (K001L0002, 001L0002-1, 001L0002-W), which keeps them distinct for
            // each n and ties the rows together.
            const QString bill = u"001L%1"_s.arg(n, 4, 10, QChar(u'0'));
            // Has to stay price times amount as inserted below: for n = 2, 98 * 2 = 196, the sum
            // the report line is checked for.
            const QVariant sum = store.driver().moneyValue(Currency(98 * n));
            store.exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_CHECKOUTID, "
                       u"F_AMOUNT, F_USERID) VALUES (?, '001', ?, ?, 1, 'admin')"_s,
                       {bill, at, QString(u"K"_s + bill)});
            store.exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_PRICE, F_AMOUNT, "
                       u"F_RECEIVABLESUM, F_GATHERINGSUM, F_ISTIME, F_USERID) VALUES (?, ?, "
                       u"'0001', ?, ?, ?, ?, 0, 'admin')"_s,
                       {QString(bill + u"-1"_s), bill, store.driver().moneyValue(Currency(98)),
                        store.driver().moneyValue(Currency(n)), sum, sum});
            // F_ISNAMED = 1 marks the clocks as requested ones. F_DEDUCT is 10 * n, so worker
            // 001-0002 is seeded with 20, the same figure the script's Clocks * 10 yields for two
            // clocks.
            store.exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, "
                       u"F_HEADSHIPID, F_WORKERID, F_ISNAMED, F_MONEY, F_DEDUCT, F_ISADDCLOCK) "
                       u"VALUES (?, ?, ?, '01', ?, 1, ?, ?, 0)"_s,
                       {QString(bill + u"-W"_s), QString(bill + u"-1"_s), bill,
                        u"001-%1"_s.arg(n, 4, 10, QChar(u'0')), sum,
                        store.driver().moneyValue(Currency(10 * n))});
        }
    }
};

} // namespace EveningLadderSteps

using EveningLadderSteps::EveningLadder;
using EveningLadderSteps::kScript;

// The manager types a ladder script for shop 001 in "自定义设置" and saves it; "员工业绩阶梯"
// then shows every worker's clocks with the script's ladder commission, and the report saved
// from its preview as PDF carries the period line.
TEST_F(EveningLadder, AManagerSetsALadderScriptAndPrintsTheLadderReport)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    seedClocks();
    answer({u"CalSycOptionForm"_s, u"100-CalSycOptionForm"_s, [](QWidget& aWindow) {
                auto* w = qobject_cast<TCalSycOptionForm*>(&aWindow);
                // A failed ASSERT in a callback leaves only the callback, not the test, which
                // carries on after the menu command.
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->cbbShopID->currentText(), u"001"_s);
                w->dbmmoFunction->setPlainText(kScript);
                shot(*w, u"100-CalSycOptionForm"_s);
                QTest::mouseClick(w->bbtnSave, Qt::LeftButton);
                QTest::mouseClick(w->bbtnReturn, Qt::LeftButton);
            }});
    QWidget desk;
    TMainCommandDispatcher menu{&desk};
    menu.Run(u"actCalMoneyParameterOptionExecute"_s, u"阶梯和自定义短信设置"_s);
    EXPECT_TRUE(answered());
    // Compared whole, so the script must come through the editor and the store with its line
    // breaks and indents unchanged.
    EXPECT_EQ(text(u"SELECT F_FUNCTION FROM T_CALMONEYFUNCTION WHERE F_SHOPID = '001'"_s), kScript)
        << boxes.lastText().toStdString();

    // The folder and the PDF in it are removed when this object goes out of scope, so the file is
    // read before the test ends.
    QTemporaryDir out;
    const QString pdf = out.filePath(u"员工业绩阶梯.pdf"_s);
    QStringList lines;
    QString period;
    // Captures by reference: lines and period are filled while the window is open and read after
    // it has closed.
    answer({u"LadderWorkerDeducTForm"_s, u"110-LadderWorkerDeducTForm"_s, [&](QWidget& aWindow) {
                auto* w = qobject_cast<TLadderWorkerDeducTForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->windowTitle(), u"阶梯报表"_s);
                EXPECT_EQ(w->cbReportFile->currentText(), u"员工业绩阶梯.frf"_s);
                QTest::mouseClick(w->btnQuery, Qt::LeftButton);
                // Stops the callback here if the query prepared nothing, since the lines and the
                // PDF below are taken from the prepared report.
                ASSERT_TRUE(w->Report().IsPrepared()) << boxes.lastText().toStdString();
                lines = reportLines(w->Report());
                // Built from the window's own date boxes, so the expected period follows the
                // current date and the boxes' format.
                period = w->dbdtehStart->text() + u'~' + w->dbdtehEnd->text();
                shot(*w, u"110-LadderWorkerDeducTForm"_s);
                EXPECT_TRUE(w->frPreview->ExportTo(ReportExport::Format::Pdf, pdf));
                QTest::mouseClick(w->btnReturn, Qt::LeftButton);
            }});
    menu.Run(u"actLadderWorkerSalaryYReportExecute"_s, u"员工业绩阶梯"_s);
    EXPECT_TRUE(answered());
    // The period line heads the report; worker 1002, a 推拿技师, did two requested clocks:
    // twenty of ladder commission.
    EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(), [&](const QString& l) {
        return l.startsWith(period + u' ');
    })) << lines.join(u'\n').toStdString();
    // The whole line must match, not a part of it. Worker 2 has 2 clocks, 2 * 98 = 196.00 in sales
    // and 2 * 10 = 20.00 from the script.
    EXPECT_TRUE(lines.contains(u"1002 陈敏 推拿技师 0 2.00 2.00 0.00 196.00 20.00 20.00"_s))
        << lines.join(u'\n').toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    // Where the tool is not installed the text check is skipped, and the PDF is only checked to
    // exist and not be empty.
    if (!pdftotext.isEmpty()) {
        QProcess p;
        // The dash makes pdftotext write to standard output, which is read below, instead of to a
        // file.
        p.start(pdftotext, {pdf, u"-"_s});
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(period));
    }
}
