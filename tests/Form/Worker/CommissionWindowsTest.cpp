#include "Worker/CalSycOptionFrm.h"
#include "Worker/LadderWorkerDeducTFrm.h"
#include "Worker/ServiceFeeFrm.h"

#include "Screenshot.h"
#include "WorkerWindowFixture.h"
#include "grid/DataSetGrid.h"

#include "CalCycMoneyRuleUnt.h"
#include "Gateways/ReportsGateway.h"
#include "LadderCommission.h"
#include "ParameterRecord.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/GoodsType1RuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "proxies/WorkerRuleClient.h"
#include "report/ReportPreviewFrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace commission_windows_test {

// The commission windows on the demo chain: both shops have a ladder script with the switch
// on and the demo parameter list; the business day runs from 08:00:00 to 07:59:59 and the
// station's program folder holds the shipped ladder templates.
class CommissionWindowsTest : public WorkerWindowFixture
{
protected:
    void SetUp() override
    {
        WorkerWindowFixture::SetUp();
        savedSystem = gSystemParameter;
        gSystemParameter.BusinessStartTime = u"08:00:00"_s;
        gSystemParameter.BusinessEndTime = u"07:59:59"_s;
        gSystemParameter.ClockNamed = u"点钟"_s;
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(false));
        CdsDSSM->cdsGoodsType1->SetData(TGoodsType1RuleClient().GetAll(true, false));
        CdsDSSM->cdsVWorker->SetData(TWorkerRuleClient().GetVByShopID(u"001"_s));
        CdsDSSM->cdsVGoodsIsSale->SetData(TGoodsRuleClient().GetVByIsSale(u"001"_s, false));
        InstallCalCycMoneyScripts();
        const QString folder = dir.path() + u"/Report/阶梯提成"_s;
        QDir().mkpath(folder);
        for (const QString& f :
             {u"员工业绩阶梯.frf"_s, u"员工工资阶梯.frf"_s, u"员工分类阶梯.frf"_s})
            QFile::copy(QStringLiteral(KIV_WORKER_REPORT_DIR) + u"/Report/阶梯提成/"_s + f,
                        folder + u'/' + f);
    }
    void TearDown() override
    {
        SetLadderDeductEvaluator(nullptr);
        gSystemParameter = savedSystem;
        WorkerWindowFixture::TearDown();
    }
    QString text(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : QString();
    }
    template <class W> void show(W& aWindow)
    {
        aWindow.resize(1366, 768);
        aWindow.show();
        QApplication::processEvents();
    }
    // Worker n (1..10) of shop 001 did n requested clocks on one checked-out bill of the
    // demo day, for 100 x n of performance and 10 x n of commission.
    void seedClocks()
    {
        const QVariant at = storeValue(
            store().driver(),
            OleVariant(TDateTime::fromDateTime(QDateTime(QDate(2024, 3, 10), QTime(9, 30)))),
            CatalogueFieldType::DateTime);
        for (int n = 1; n <= 10; ++n) {
            const QString bill = u"001R%1"_s.arg(n, 4, 10, QChar(u'0'));
            store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_CHECKOUTID, "
                         u"F_AMOUNT, F_USERID) VALUES (?, '001', ?, ?, 1, 'admin')"_s,
                         {bill, at, QString(u"K"_s + bill)});
            store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_PRICE, "
                         u"F_AMOUNT, F_RECEIVABLESUM, F_GATHERINGSUM, F_ISTIME, F_USERID) VALUES "
                         u"(?, ?, '0001', ?, ?, ?, ?, 0, 'admin')"_s,
                         {QString(bill + u"-1"_s), bill, money(u"100"_s), money(QString::number(n)),
                          money(QString::number(100 * n)), money(QString::number(100 * n))});
            store().exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, "
                         u"F_HEADSHIPID, F_WORKERID, F_ISNAMED, F_MONEY, F_DEDUCT, F_ISADDCLOCK) "
                         u"VALUES (?, ?, ?, '01', ?, 1, ?, ?, 0)"_s,
                         {QString(bill + u"-W"_s), QString(bill + u"-1"_s), bill,
                          u"001-%1"_s.arg(n, 4, 10, QChar(u'0')), money(QString::number(100 * n)),
                          money(QString::number(10 * n))});
        }
    }
    // The rows as the window holds them: worker number -> column value.
    static QMap<QString, QString> column(TClientDataSet& aRows, const QString& aColumn)
    {
        QMap<QString, QString> values;
        for (aRows.First(); !aRows.Eof(); aRows.Next())
            values.insert(aRows.FieldByName(u"工号")->AsString(),
                          aRows.FieldByName(aColumn)->AsString());
        return values;
    }

    TSystemParameter savedSystem;
};

} // namespace commission_windows_test

using namespace commission_windows_test;

// "保 存" saves only what compiles: nothing while both scripts are empty (not even the
// switch), not a ladder script that fails; an SMS script that fails is reported and the row
// saved all the same when the ladder script compiled.
TEST_F(CommissionWindowsTest, TheSaveKeepsOnlyWhatTheLadderScriptsTestLetsThrough)
{
    store().exec(u"UPDATE T_CALMONEYFUNCTION SET F_FUNCTION = '', F_MSGFUNCTION = '' "
                 u"WHERE F_SHOPID = '001'"_s);
    TCalSycOptionForm w;
    show(w);
    w.dbchkIsLadderDeduct->setChecked(false);
    EXPECT_FALSE(w.bbtnSaveClick());
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_ISLADDERDEDUCT FROM T_CALMONEYFUNCTION WHERE F_SHOPID = '001'"_s),
              u"1"_s);

    const struct
    {
        QString ladder;
        QString sms;
        bool saved;
        QString shown; // the start of the message, empty for none
    } cases[] = {
        {u"   "_s, u""_s, false, u"发生错误:脚本为空!"_s},
        {u"begin x := ; end."_s, u""_s, false, u"发生错误:"_s},
        {u"begin end."_s, u"begin FResult := ; end."_s, true, u"发生错误:"_s},
        {u"begin end."_s, u"begin FResult := 'ok'; end."_s, true, u""_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ladder.toStdString() + " / " + c.sms.toStdString());
        boxes.clear();
        w.dbmmoFunction->setPlainText(c.ladder);
        w.dbmmoMsgFunction->setPlainText(c.sms);
        EXPECT_EQ(w.bbtnSaveClick(), c.saved);
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
        } else {
            EXPECT_TRUE(boxes.lastText().startsWith(c.shown)) << boxes.lastText().toStdString();
        }
        if (c.saved) {
            EXPECT_EQ(text(u"SELECT F_MSGFUNCTION FROM T_CALMONEYFUNCTION WHERE F_SHOPID = "
                           u"'001'"_s),
                      c.sms);
        }
    }
    EXPECT_EQ(text(u"SELECT F_ISLADDERDEDUCT FROM T_CALMONEYFUNCTION WHERE F_SHOPID = '001'"_s),
              u"0"_s);
    // The tests alone: an empty script is not tested, one of spaces is "脚本为空!".
    boxes.clear();
    w.dbmmoFunction->setPlainText(QString());
    w.btnTestLadderClick();
    EXPECT_TRUE(boxes.shown().isEmpty());
    w.dbmmoFunction->setPlainText(u"  "_s);
    w.btnTestLadderClick();
    EXPECT_TRUE(boxes.lastText().startsWith(u"发生错误:脚本为空!"_s));
    saveScreenshot(w, u"CalSycOptionForm"_s);
}

// A shop without a row gets a new one with the switch off; the first save gives it a key of
// the server's counter and the window's type.
TEST_F(CommissionWindowsTest, AShopWithoutAFunctionRowGetsANewOneKeyedAtTheSave)
{
    store().exec(u"DELETE FROM T_CALMONEYFUNCTION WHERE F_SHOPID = '002'"_s);
    TCalSycOptionForm w;
    show(w);
    w.cbbShopID->setCurrentIndex(w.cbbShopID->findText(u"002"_s));
    TClientDataSet& row = w.Logic().cdsCalMoneyFunction;
    EXPECT_EQ(row.State(), dsInsert);
    EXPECT_FALSE(w.dbchkIsLadderDeduct->isChecked());
    EXPECT_EQ(row.FieldByName(u"F_AUTOID"_s)->AsInteger(), -1);
    w.dbmmoFunction->setPlainText(u"begin end."_s);
    w.dbchkIsLadderDeduct->setChecked(true);
    ASSERT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
    QSqlQuery q = store().exec(u"SELECT F_AUTOID, F_TYPE, F_ISLADDERDEDUCT, F_FUNCTION FROM "
                               u"T_CALMONEYFUNCTION WHERE F_SHOPID = '002'"_s);
    ASSERT_TRUE(q.next());
    EXPECT_GT(q.value(0).toInt(), 2) << "a key of the counter, past the demo rows";
    EXPECT_EQ(q.value(1).toString(), u"自定义"_s);
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toString(), u"begin end."_s);
    EXPECT_FALSE(q.next());
}

// Without the right to edit, the row a shop has is refused at once with the notice, and
// typing does not change it.
TEST_F(CommissionWindowsTest, WithoutTheRightToEditTheRowIsRefusedAtOnce)
{
    gPopedomValue[188 - 1] = u'0';
    TCalSycOptionForm w;
    show(w);
    EXPECT_TRUE(boxes.lastText().contains(u"权限"_s)) << boxes.lastText().toStdString();
    const QString stored = w.dbmmoFunction->toPlainText();
    boxes.clear();
    w.dbmmoFunction->setPlainText(u"begin end."_s);
    EXPECT_EQ(w.dbmmoFunction->toPlainText(), stored);
    EXPECT_EQ(boxes.shown().size(), 1);
}

// Three new parameters take temporary keys from -1000 and, saved together, three
// consecutive keys of the counter in one request.
TEST_F(CommissionWindowsTest, NewParametersTakeConsecutiveKeysInOneSave)
{
    TCalSycOptionForm options;
    TCalMoneyParameterLisTForm* shown = nullptr;
    options.ShowParameters = [&](TCalMoneyParameterLisTForm& aForm) {
        shown = &aForm;
        show(aForm);
        TClientDataSet& rows = aForm.Logic().Rows();
        const int before = rows.RecordCount();
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(aForm.bbtnAdd, Qt::LeftButton);
            EXPECT_EQ(rows.FieldByName(u"F_AUTOID"_s)->AsInteger(), -1000 + i);
            rows.FieldByName(u"F_FIELDDISPLAYNAME"_s)->SetAsString(u"参数%1"_s.arg(i));
            rows.FieldByName(u"F_FIELDVARNAME"_s)->SetAsString(u"VarP%1"_s.arg(i));
            rows.FieldByName(u"F_VARTYPE"_s)->SetAsString(u"数值"_s);
            rows.Post();
        }
        EXPECT_EQ(aForm.cxgdMain->model()->rowCount(), before + 3);
        saveScreenshot(aForm, u"CalMoneyParameterLisTForm"_s);
        EXPECT_TRUE(aForm.bbtnSaveClick()) << boxes.lastText().toStdString();
        // "删  除" while a stored row is being typed drops the typing and deletes nothing.
        rows.First();
        const QString name = rows.FieldByName(u"F_FIELDDISPLAYNAME"_s)->AsString();
        rows.Edit();
        rows.FieldByName(u"F_FIELDDISPLAYNAME"_s)->SetAsString(u"改了"_s);
        QTest::mouseClick(aForm.bbtnDelete, Qt::LeftButton);
        EXPECT_EQ(rows.RecordCount(), before + 3);
        EXPECT_EQ(rows.FieldByName(u"F_FIELDDISPLAYNAME"_s)->AsString(), name);
        EXPECT_EQ(rows.ChangeCount(), 0);
        // Without the right to add, "新  增" tells so and adds nothing.
        gPopedomValue[187 - 1] = u'0';
        boxes.clear();
        QTest::mouseClick(aForm.bbtnAdd, Qt::LeftButton);
        EXPECT_TRUE(boxes.lastText().contains(u"权限"_s)) << boxes.lastText().toStdString();
        EXPECT_EQ(rows.RecordCount(), before + 3);
    };
    options.btnParametersClick();
    ASSERT_NE(shown, nullptr);
    QSqlQuery q = store().exec(u"SELECT F_AUTOID FROM T_CALMONEYPARAMETERLIST WHERE "
                               u"F_FIELDVARNAME LIKE 'VarP%' ORDER BY F_FIELDVARNAME"_s);
    QList<int> keys;
    while (q.next())
        keys << q.value(0).toInt();
    ASSERT_EQ(keys.size(), 3);
    EXPECT_GT(keys[0], 0);
    EXPECT_EQ(keys[1], keys[0] + 1);
    EXPECT_EQ(keys[2], keys[0] + 2);
}

// New surcharges cover the whole day, belong to the shop box's shop with type 1, and take
// three consecutive keys in one save, the last row the highest.
TEST_F(CommissionWindowsTest, NewSurchargesCoverTheDayAndTakeConsecutiveKeys)
{
    TServiceFeeForm w;
    show(w);
    EXPECT_EQ(w.cxlcbShopId->currentData().toString(), u"001"_s);
    TClientDataSet& rows = w.Logic().Rows();
    TClientDataSet& goods = *CdsDSSM->cdsVGoodsIsSale;
    goods.First();
    const QString item = goods.FieldByName(u"F_ID"_s)->AsString();
    const QString itemName = goods.FieldByName(u"F_NAME"_s)->AsString();
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(w.bbtnAdd, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), w.cxdblcbGoods);
        EXPECT_EQ(w.dbeStartTime->text(), u"00:00:00"_s);
        EXPECT_EQ(w.dbeEndTime->text(), u"23:59:59"_s);
        rows.FieldByName(u"F_GOODSID"_s)->SetAsString(item);
        rows.FieldByName(u"F_REMARK"_s)->SetAsString(u"第%1条"_s.arg(i + 1));
        rows.Post();
    }
    EXPECT_EQ(w.cxgdMain->model()->cellText(0, 0), itemName) << "the grid names the item";
    saveScreenshot(w, u"ServiceFeeForm"_s);
    ASSERT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
    QSqlQuery q = store().exec(u"SELECT F_AUTOID, F_SHOPID, F_TYPE, F_STARTTIME, F_ENDTIME FROM "
                               u"T_SERVICEFEE ORDER BY F_REMARK"_s);
    QList<int> keys;
    while (q.next()) {
        keys << q.value(0).toInt();
        EXPECT_EQ(q.value(1).toString(), u"001"_s);
        EXPECT_EQ(q.value(2).toInt(), 1);
        EXPECT_TRUE(q.value(3).toString().contains(u"00:00:00"_s))
            << q.value(3).toString().toStdString();
        EXPECT_TRUE(q.value(4).toString().contains(u"23:59:59"_s))
            << q.value(4).toString().toStdString();
    }
    ASSERT_EQ(keys.size(), 3);
    EXPECT_GT(keys[0], 0);
    EXPECT_EQ(keys[1], keys[0] + 1);
    EXPECT_EQ(keys[2], keys[0] + 2);

    // A row deleted and not saved stays on the server.
    QTest::mouseClick(w.bbtnDelete, Qt::LeftButton);
    w.close();
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_SERVICEFEE"_s), u"3"_s);
}

// The ladder script of shop 001 runs over every worker row: the demo script pays 5 a clock
// under ten clocks (8 from ten) and 2 % of the performance, so worker n under ten gets 5n on
// the clock and 7n in all; each kind shows its own template with the period line.
TEST_F(CommissionWindowsTest, TheLadderReportsCarryTheScriptsValuesPerWorker)
{
    seedClocks();
    for (const auto& [kind, name] : {std::pair{u"WorkerSale"_s, u"员工业绩阶梯"_s},
                                     std::pair{u"WorkerCash"_s, u"员工工资阶梯"_s},
                                     std::pair{u"ServiceType"_s, u"员工分类阶梯"_s}}) {
        SCOPED_TRACE(kind.toStdString());
        TLadderWorkerDeducTForm w;
        w.setProperty("LadderWorkerSaleReportType", kind);
        show(w);
        EXPECT_EQ(w.cbReportFile->currentText(), name + u".frf"_s);
        EXPECT_EQ(w.dbdtehStart->text(), u"2024-03-10 08:00:00"_s);
        EXPECT_EQ(w.dbdtehEnd->text(), u"2024-03-11 07:59:59"_s);
        const QMap<QString, QString> total = column(w.cdsMain, u"阶梯总提成"_s);
        ASSERT_EQ(total.size(), 10);
        for (int n = 1; n <= 10; ++n) {
            const QString worker = u"1%1"_s.arg(n, 3, 10, QChar(u'0'));
            EXPECT_EQ(Currency::fromString(total.value(worker)),
                      Currency((n >= 10 ? 8 : 5) * n + 2 * n))
                << worker.toStdString();
        }
        EXPECT_EQ(column(w.cdsMain, u"点钟|阶梯提成"_s).value(u"1003"_s), u"15"_s);
        ASSERT_TRUE(w.Report().IsPrepared());
        EXPECT_GE(w.Report().Prepared().find(u"2024-03-10 08:00:00~2024-03-11 07:59:59"_s).page, 0);
        EXPECT_GE(w.Report().Prepared().find(u"足疗技师"_s).page, 0);
        saveScreenshot(w, u"LadderWorkerDeducTForm-"_s + kind);
    }
}

// A script that still speaks of "VarServiceType" is refused with the upgrade notice and the
// rows come without ladder values; a shop with the switch off gets the server's rows as they
// are; a script that loops for ever ends at its budget with the rows unchanged.
TEST_F(CommissionWindowsTest, ARefusedOrSwitchedOffScriptLeavesTheRowsWithoutLadderValues)
{
    seedClocks();
    const struct
    {
        QString update;
        QString notice;
    } cases[] = {
        {u"UPDATE T_CALMONEYFUNCTION SET F_FUNCTION = F_FUNCTION || ' // VarServiceType'"_s,
         u"VarServiceType"_s},
        {u"UPDATE T_CALMONEYFUNCTION SET F_ISLADDERDEDUCT = 0"_s, QString()},
        // A script that never ends is stopped by its budget and named; the window goes on.
        {u"UPDATE T_CALMONEYFUNCTION SET F_ISLADDERDEDUCT = 1, F_FUNCTION = 'begin while true "
         u"do ; end.'"_s,
         u"阶梯提成脚本运行出错"_s},
    };
    for (const auto& c : cases) {
        boxes.clear();
        store().exec(c.update);
        TLadderWorkerDeducTForm w;
        EXPECT_EQ(boxes.lastText().contains(c.notice), true) << boxes.lastText().toStdString();
        if (c.notice.isEmpty()) {
            EXPECT_TRUE(boxes.shown().isEmpty());
        }
        const QMap<QString, QString> total = column(w.cdsMain, u"阶梯总提成"_s);
        ASSERT_EQ(total.size(), 10);
        for (const QString& v : total)
            EXPECT_TRUE(v.isEmpty()) << v.toStdString();
        EXPECT_EQ(column(w.cdsMain, u"总提成"_s).value(u"1002"_s), u"20"_s);
    }
}

// The period by the user's rights and the quick picks: without 109 and 222 it is the
// business day, neither typed nor chosen; "本月" on the 1st is that day alone.
TEST_F(CommissionWindowsTest, ThePeriodFollowsTheRightsAndTheQuickPicks)
{
    {
        gPopedomValue[109 - 1] = u'0';
        gPopedomValue[222 - 1] = u'0';
        TLadderWorkerDeducTForm w;
        EXPECT_FALSE(w.dbdtehStart->isEnabled());
        EXPECT_FALSE(w.dbdtehEnd->isEnabled());
        EXPECT_FALSE(w.cbYestDateTime->isEnabled());
        EXPECT_EQ(w.dbdtehStart->text(), u"2024-03-10 08:00:00"_s);
        EXPECT_EQ(w.dbdtehEnd->text(), u"2024-03-11 07:59:59"_s);
        gPopedomValue[222 - 1] = u'6';
    }
    {
        TLadderWorkerDeducTForm w;
        EXPECT_EQ(w.cbYestDateTime->count(), 2) << "222 alone: no \"本月\"";
        gPopedomValue[109 - 1] = u'6';
    }
    clock.reset();
    clock = std::make_unique<ScopedFixedClock>(QDateTime(QDate(2024, 3, 1), QTime(11, 0)));
    TLadderWorkerDeducTForm w;
    ASSERT_EQ(w.cbYestDateTime->count(), 3);
    w.cbYestDateTime->setCurrentIndex(2);
    EXPECT_EQ(w.dbdtehStart->text(), u"2024-03-01 08:00:00"_s);
    EXPECT_EQ(w.dbdtehEnd->text(), u"2024-03-02 07:59:59"_s);
}

// Checked headships filter the rows on either name; the designer gets the chosen template of
// the folder, and a typed template outside the folder is refused and nothing is loaded from it.
TEST_F(CommissionWindowsTest, HeadshipsFilterAndOnlyTheFoldersTemplatesLoad)
{
    seedClocks();
    TLadderWorkerDeducTForm w;
    EXPECT_FALSE(w.cdsMain.Filtered()) << "both boxes at their defaults";
    ASSERT_GE(w.chkHeadShip->count(), 2);
    w.chkHeadShip->item(0)->setCheckState(Qt::Checked);
    w.chkHeadShip->item(1)->setCheckState(Qt::Checked);
    w.FilterLadderReport();
    EXPECT_EQ(w.cdsMain.Filter(),
              u"1=1 and (职务 = '%1' or 职务 = '%2')"_s.arg(w.chkHeadShip->item(0)->text(),
                                                            w.chkHeadShip->item(1)->text()));
    EXPECT_TRUE(w.cdsMain.Filtered());
    w.chkNoYeji->setChecked(false);
    EXPECT_TRUE(w.cdsMain.Filter().startsWith(u"总提成<>0 and ("_s));

    // "查询(&F)" again and again over the shown report: the preview takes each new one.
    w.btnQueryClick();
    w.btnQueryClick();
    EXPECT_TRUE(w.Report().IsPrepared());

    // "设计报表" hands the chosen template of the folder to the designer.
    QString designed;
    TReportsGateway::InstallDesigner([&](QWidget*, const QString& aFile) {
        designed = aFile;
        return true;
    });
    w.btnDesignClick();
    TReportsGateway::InstallDesigner({});
    EXPECT_EQ(designed, dir.path() + u"/Report/阶梯提成/"_s + w.cbReportFile->currentText());

    boxes.clear();
    w.cbReportFile->setEditText(u"../x.frf"_s);
    EXPECT_FALSE(w.ShowLadderReport());
    EXPECT_TRUE(boxes.lastText().contains(u"阶梯提成"_s)) << boxes.lastText().toStdString();
}
