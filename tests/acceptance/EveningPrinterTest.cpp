/*
 * Works the manager's setup windows for printers, units, shops and the checkout receipt from the
 * main menu and checks the stored result. Each window's script is queued with answer() before the
 * menu command that opens it. Two tests also look past the window to the use of its data: the
 * ticket routing is read back through the relay's printer lookup, and the receipt through the
 * saved template and a captured test print.
 */
#include "EveningDesk.h"

#include "AppInfo.h"
#include "MainCommandDispatcher.h"
#include "Setup/BaseInfoFrm.h"
#include "Setup/PrintParameterEditFrm.h"
#include "Setup/PrinterBrowseFrm.h"
#include "Setup/ShopFrm.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"
#include "report/Report.h"
#include "report/ReportOutput.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningPrinterSteps {

class EveningPrinter : public EveningDesk
{
protected:
    // Chinese is typed through the input method: the text arrives whole.
    static void type(QLineEdit* aEdit, const QString& aText)
    {
        // setText() alone does not raise textEdited, so a window that listens for typing would
        // miss the new text.
        aEdit->setText(aText);
        emit aEdit->textEdited(aText);
    }
};

} // namespace EveningPrinterSteps

using EveningPrinterSteps::EveningPrinter;

// The manager adds printer "吧台" on "打印配置管理", routes the tea tickets to it with two
// copies and closes the window: the printer and the routing row are stored for the shop, and
// the next tea ticket the relay prints goes to "吧台" twice.
TEST_F(EveningPrinter, AManagerRoutesTheTeaTicketsToANewPrinter)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    answer({u"PrinterBrowseForm"_s, u"99-PrinterBrowseForm"_s, [this](QWidget& aWindow) {
                auto* w = qobject_cast<TPrinterBrowseForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                // The printer has to be saved on this tab first: the routing grid on the other tab
                // has a column for each printer, and the new one is filled in below.
                w->pcMain->setCurrentIndex(1);
                QTest::mouseClick(w->bbtnAdd, Qt::LeftButton);
                type(w->dbeName, u"吧台"_s);
                // Written into the dataset behind the form, in the record that bbtnAdd began, so
                // the same save stores it with the name typed above.
                w->Logic().cdsPrinter.FieldByName(u"F_PRINTERNAME")->SetAsString(u"BAR-PDF"_s);
                QTest::mouseClick(w->bbtnSave, Qt::LeftButton);
                // The routing below uses the first printer column, so it must exist, and it must
                // be the only one to be sure that it belongs to the new printer.
                ASSERT_EQ(w->Logic().PrinterColumns().size(), 1) << boxes.lastText().toStdString();
                w->pcMain->setCurrentIndex(0);
                QTest::mouseClick(w->bbtnAdd, Qt::LeftButton);
                TClientDataSet& grid = w->Logic().cdsPrinterSetUpConfig;
                grid.FieldByName(u"打印类型")->SetAsString(u"茶水"_s);
                grid.FieldByName(u"页数")->SetAsInteger(2);
                // The column's field name is asked for because it depends on the printers present.
                // The 1 marks this printer as chosen, which later shows up as its id in
                // F_PRINTERS.
                grid.FieldByName(w->Logic().PrinterColumns()[0].field)->SetAsInteger(1);
                // Ends the edit of the grid row, so that the save finds it complete.
                grid.Post();
                shot(*w, u"99-PrinterBrowseForm"_s);
                QTest::mouseClick(w->bbtnSave, Qt::LeftButton);
                QTest::mouseClick(w->bbtnReturn, Qt::LeftButton);
            }});
    QWidget desk;
    TMainCommandDispatcher menu{&desk};
    menu.Run(u"mmiPrinterBrowseClick"_s, u"打印配置管理"_s);
    EXPECT_TRUE(answered());
    const QString printer = text(u"SELECT F_AUTOID FROM T_PRINTER WHERE F_NAME = '吧台' AND "
                                 u"F_PRINTERNAME = 'BAR-PDF' AND F_SHOPID = '001'"_s);
    ASSERT_FALSE(printer.isEmpty()) << boxes.lastText().toStdString();
    // The printer's id is whatever the database gave it, so the expected text is built from the id
    // just read: an id of 7 would give "7|2|001".
    EXPECT_EQ(text(u"SELECT F_PRINTERS || '|' || F_AMOUNT || '|' || F_SHOPID FROM T_PRINTERSETUP "
                   u"WHERE F_TYPE = '茶水'"_s),
              printer + u"|2|001"_s);
    TKivServiceMessage tea;
    tea.Value = u"8号房 加茶水"_s;
    // Asks the relay only for the routing; nothing is printed. The answer is one message with the
    // copies in PlaySyc, not one message per copy, and it names the device "BAR-PDF" instead of
    // the display name "吧台".
    const TKivServiceMessageArr sent = TKivService::GetPrinter(tea, u"茶水"_s, {}, {});
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].Printer, u"BAR-PDF"_s);
    EXPECT_EQ(sent[0].PlaySyc, 2);
}

// The manager adds the unit "盒" from "计量单位" and a shop from "分店管理": the unit takes the
// next code and is in use; the shop takes the next number and may do everything.
TEST_F(EveningPrinter, AManagerAddsAUnitAndAShop)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    const QString units = text(u"SELECT COUNT(*) FROM T_UNIT"_s);
    // The two scripts are queued in the order in which the menu commands run below, and the single
    // answered() after them covers both.
    answer({u"BaseInfoForm"_s, u"99-BaseInfoForm"_s, [this](QWidget& aWindow) {
                auto* w = qobject_cast<TBaseInfoForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->windowTitle(), u"计量单位"_s);
                QTest::mouseClick(w->bbtnAdd, Qt::LeftButton);
                type(w->dbeName, u"盒"_s);
                shot(*w, u"99-BaseInfoForm"_s);
                QTest::mouseClick(w->bbtnSave, Qt::LeftButton);
                QTest::mouseClick(w->bbtnReturn, Qt::LeftButton);
            }});
    answer({u"ShopForm"_s, u"99-ShopForm"_s, [this](QWidget& aWindow) {
                auto* w = qobject_cast<TShopForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                QTest::mouseClick(w->bbtnAdd, Qt::LeftButton);
                // The number is already shown before anything is saved, and the stored shop is
                // looked up under it at the end.
                EXPECT_EQ(w->dbeID->text(), u"003"_s);
                type(w->dbeName, u"悦心2分店"_s);
                shot(*w, u"99-ShopForm"_s);
                QTest::mouseClick(w->bbtnSave, Qt::LeftButton);
                EXPECT_EQ(boxes.lastText(), u"恭喜,数据保存成功!"_s);
                QTest::mouseClick(w->bbtnReturn, Qt::LeftButton);
            }});
    QWidget desk;
    TMainCommandDispatcher menu{&desk};
    menu.Run(u"mmiUnitClick"_s, u"计量单位"_s);
    menu.Run(u"mmiShopClick"_s, u"分店管理"_s);
    EXPECT_TRUE(answered());
    // Compared with the count taken at the start, so the units already in the test data do not
    // matter: 12 before means 13 now.
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_UNIT"_s), QString::number(units.toInt() + 1));
    EXPECT_EQ(text(u"SELECT F_AVAILABLE FROM T_UNIT WHERE F_NAME = '盒'"_s), u"1"_s);
    // The five permissions are joined without separators, so "11111" holds only if each of them is
    // 1.
    EXPECT_EQ(text(u"SELECT F_NAME || '|' || F_CANVIP || F_CANREBATE || F_GENERALCARDTYPE || "
                   u"F_GENERALGOODS || F_ALLOWRECHARGED FROM T_SHOP WHERE F_ID = '003'"_s),
              u"悦心2分店|11111"_s);
}

// The manager opens "账单打印设置", gives the checkout receipt a title and an address with a
// left margin of 4 mm, saves it and test-prints it: the station's checkout template holds the
// texts, and the test print reaches the station's checkout printer with them.
TEST_F(EveningPrinter, AManagerRetitlesTheCheckoutReceiptAndTestPrintsIt)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    // Set before the window opens; the name comes back below as the printer of the captured job.
    TAppInfo(station).setCheckOutPrinter(u"DESK-PDF"_s);
    QList<std::pair<QString, QStringList>> printed;
    // The handler writes to a local list and is removed by a plain call after the menu command. No
    // ASSERT of the test body may come between the two, or the handler would outlive the list.
    TReportOutput::SetOutput([&printed](TReport& aReport, const TReportJob& aJob) {
        if (!aReport.IsPrepared())
            aReport.PrepareReport();
        printed << std::pair{aJob.printerName, reportLines(aReport)};
        return true;
    });
    answer({u"PrintParameterEdiTForm"_s, u"99-PrintParameterEdiTForm"_s, [this](QWidget& aWindow) {
                auto* w = qobject_cast<TPrintParameterEdiTForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->Kind(), 0);
                type(w->edtTitle, u"悦心足道 夜场"_s);
                type(w->edtAddress, u"人民路88号"_s);
                type(w->edtLeft, u"4"_s);
                // Saved before the test print, so that the template on disk and the printed lines
                // can both be held against the same texts.
                QTest::mouseClick(w->btnSave, Qt::LeftButton);
                shot(*w, u"99-PrintParameterEdiTForm"_s);
                QTest::mouseClick(w->btnTestPrint, Qt::LeftButton);
                QTest::mouseClick(w->btnReturn, Qt::LeftButton);
            }});
    QWidget desk;
    TMainCommandDispatcher menu{&desk};
    menu.Run(u"mmiPrintEditClick"_s, u"账单打印设置"_s);
    EXPECT_TRUE(answered());
    TReportOutput::SetOutput({});
    // A fresh report loads the file again, so the checks see what was written to disk and not what
    // the window still holds.
    TReport saved;
    saved.LoadFromFile(station + u"Report/CheckOut.frf"_s);
    EXPECT_EQ(saved.FindMemo(u"MemoTitle")->lines.value(0), u"悦心足道 夜场"_s);
    EXPECT_EQ(saved.FindMemo(u"MemoAddress")->lines.value(0), u"人民路88号"_s);
    EXPECT_EQ(saved.Template().pages[0].marginLeft, 4);
    // Exactly one job is expected, and its entry is read by index next.
    ASSERT_EQ(printed.size(), 1) << boxes.lastText().toStdString();
    EXPECT_EQ(printed[0].first, u"DESK-PDF"_s);
    const QStringList& lines = printed[0].second;
    // Title and address must be the first two printed lines, in that order; the cashier's line may
    // stand anywhere. value() gives an empty text for a missing line, so a short slip fails the
    // comparison without breaking off the test.
    EXPECT_EQ(lines.value(0), u"悦心足道 夜场"_s) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.value(1), u"人民路88号"_s) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(u"收银员: admin"_s)) << lines.join(u'\n').toStdString();
}
