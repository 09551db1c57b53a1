/*
 * Drives small dialogs, a search frame, a scrolling notice bar and a status window by calling
 * their handlers directly, with no user at the screen. In-memory datasets built by the helpers at
 * the top take the place of tables, and the window services are lambdas that count calls, give
 * chosen answers or throw. Messages the windows raise are recorded, so a test can compare their
 * text and carry on. Order matters within a test, since later checks build on the filter,
 * selection or key left by earlier clicks.
 */
#include "AfficheFrm.h"
#include "ChangePrimaryKeyFrm.h"
#include "grid/DataSetGrid.h"
#include "FieldSelectorFrm.h"
#include "Exception.h"
#include "MessageBox.h"
#include "Screenshot.h"
#include "SearchFrm.h"
#include "ServerOnlineFrm.h"
#include "WindowServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Three rows for the field selector tests. The braced values are evaluated left to right, so the
// increment in the first column is already visible in the third: 足三里 gets the id "1" and the order
// index 1.
std::unique_ptr<TClientDataSet> baseList()
{
    auto cds = std::make_unique<TClientDataSet>();
    cds->AddFieldDef(u"F_ID"_s, ftString, 10);
    cds->AddFieldDef(u"F_NAME"_s, ftWideString, 20, true);
    cds->AddFieldDef(u"F_ORDERINDEX"_s, ftInteger);
    cds->AddFieldDef(u"F_AVAILABLE"_s, ftInteger);
    cds->CreateDataSet();
    int i = 0;
    for (const QString& name : {u"足三里"_s, u"合谷"_s, u"太冲"_s})
        cds->AppendRecord({QString::number(++i), name, i, 1});
    cds->MergeChangeLog();
    return cds;
}

// Search conditions for two tables, so that SetTable has something to leave out: three rows belong
// to T_Client and one to T_Goods. Only the F_LEVEL row names a base field and base table, which is
// what makes the frame offer a list of values for it.
std::unique_ptr<TClientDataSet> conditions()
{
    auto cds = std::make_unique<TClientDataSet>();
    for (const char16_t* f : {u"F_TABLE", u"F_FIELDNAME", u"F_SHOWCAPTION", u"F_TYPE",
                              u"F_BASEFIELD", u"F_BASETABLE"})
        cds->AddFieldDef(QString::fromUtf16(f), ftString, 50);
    cds->CreateDataSet();
    cds->AppendRecord({u"T_Client"_s, u"F_NAME"_s, u"姓名"_s, u"STRING"_s, u""_s, u""_s});
    cds->AppendRecord({u"T_Client"_s, u"F_DATE"_s, u"日期"_s, u"DATE"_s, u""_s, u""_s});
    cds->AppendRecord({u"T_Client"_s, u"F_LEVEL"_s, u"级别"_s, u"STRING"_s, u"F_LEVEL"_s,
                       u"T_Level"_s});
    cds->AppendRecord({u"T_Goods"_s, u"F_ID"_s, u"编号"_s, u"STRING"_s, u""_s, u""_s});
    cds->MergeChangeLog();
    return cds;
}

// The rows are picked for the filter counts: two clients hold 金卡, one name starts with 张, and
// O'Neil carries a quote that has to be doubled inside a filter.
std::unique_ptr<TClientDataSet> clients()
{
    auto cds = std::make_unique<TClientDataSet>();
    cds->AddFieldDef(u"F_NAME"_s, ftWideString, 20);
    cds->AddFieldDef(u"F_DATE"_s, ftDateTime);
    cds->AddFieldDef(u"F_LEVEL"_s, ftWideString, 20);
    cds->CreateDataSet();
    cds->AppendRecord({u"张三"_s, OleVariant(), u"金卡"_s});
    cds->AppendRecord({u"李四"_s, OleVariant(), u"银卡"_s});
    cds->AppendRecord({u"O'Neil"_s, OleVariant(), u"金卡"_s});
    return cds;
}

// Setting the index from code does not emit the combo box's activated signal, which Qt keeps for a
// user's choice, so the click handler is called by hand. A caption that is not in the list gives
// index -1 and clears the selection.
void chooseCondition(TSearchFrame& frame, const QString& caption)
{
    frame.dblcSearchCondition->setCurrentIndex(frame.dblcSearchCondition->findText(caption));
    frame.dblcSearchConditionClick();
}

} // namespace

TEST(ChangePrimaryKey, RefusesEmptyAndSameKeysWithoutCallingTheServer)
{
    int calls = 0;
    TScopedWindowServices services;
    // The comma expression counts the call and then reports success.
    services->updateIDByTable = [&](const QString&, const QString&, const QString&,
                                    const QString&, const QString&, const QString&,
                                    QString&) { return ++calls, true; };
    RecordingMessageBox box;
    TChangePrimaryKeyForm form;
    form.SetOldKey(u"001-0001"_s);
    form.SetOldKey(QString()); // ignored
    form.SetFormName(u"修改会员卡号"_s);
    form.show();
    saveScreenshot(form, u"changeprimarykey"_s);
    EXPECT_EQ(form.windowTitle(), u"主键修改界面"_s);
    EXPECT_EQ(form.findChild<QLabel*>(u"lblHeading"_s)->text(), u"<修改会员卡号>编号修改"_s);
    EXPECT_EQ(form.findChild<QLineEdit*>(u"editOldKey"_s)->text(), u"001-0001"_s);
    // The new key is still empty here, which gives the first message; the second click has the old
    // key typed in again and gives the other one.
    form.btnOKClick();
    form.editNewKey()->setText(u"001-0001"_s);
    form.btnOKClick();
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(box.shown().size(), 2);
    EXPECT_EQ(box.shown()[0].text, u"新编号不能为空"_s);
    EXPECT_EQ(box.shown()[1].text, u"新老编号不能相同，请检查"_s);
    EXPECT_EQ(box.shown()[1].flags, MB::ICONINFORMATION);
}

TEST(ChangePrimaryKey, ServerAnswersSuccessRefusalOrFailure)
{
    QStringList sent;
    int answer = 0;
    TScopedWindowServices services;
    // The answer variable is captured by reference and steers the three outcomes: 0 succeeds, 1
    // refuses, 2 throws. The arguments are stored before the throw, and every call overwrites the
    // last, so the final comparison sees the successful one.
    services->updateIDByTable = [&](const QString& table, const QString& key,
                                    const QString& oldKey, const QString& newKey,
                                    const QString& formName, const QString& remark,
                                    QString& oMessage) {
        sent = {table, key, oldKey, newKey, formName, remark};
        if (answer == 2)
            throw Exception(u"网络中断"_s);
        oMessage = u"已存在"_s;
        return answer == 0;
    };
    RecordingMessageBox box;
    TChangePrimaryKeyForm form;
    form.SetOldKey(u"A1"_s);
    form.SetTableName(u"T_Client"_s);
    form.SetPrimaryName(u"F_ID"_s);
    form.SetFormName(u"修改会员卡号"_s);
    form.editNewKey()->setText(u"A2"_s);
    answer = 1;
    form.btnOKClick();
    EXPECT_EQ(box.lastText(), u"修改失败，有可能新编号已经存在或老编号不存在，请检查！\r已存在"_s);
    answer = 2;
    form.btnOKClick();
    EXPECT_EQ(box.lastText(), u"修改失败,请检查!\r网络中断"_s);
    // Neither the refusal nor the exception may leave a new key behind, so this has to be checked
    // before the successful click sets it.
    EXPECT_EQ(form.NewKey(), QString());
    answer = 0;
    form.btnOKClick();
    EXPECT_EQ(box.lastText(), u"修改成功!"_s);
    EXPECT_EQ(form.NewKey(), u"A2"_s);
    EXPECT_EQ(sent, (QStringList{u"T_Client"_s, u"F_ID"_s, u"A1"_s, u"A2"_s, u"修改会员卡号"_s,
                                 u"A1改为:A2"_s}));
}

TEST(FieldSelector, StartsFromTheStoredNamesAndMovesRows)
{
    auto list = baseList();
    // 不存在 matches no row and is dropped from the result, while 合谷 moves to the chosen side and
    // leaves two of the three rows in the source.
    TFieldSelectorForm form(*list, u"合谷,不存在"_s);
    form.show();
    QApplication::processEvents();
    saveScreenshot(form, u"fieldselector"_s);
    EXPECT_EQ(form.windowTitle(), u"字段选择器"_s);
    EXPECT_EQ(form.resultText(), u"合谷"_s);
    EXPECT_EQ(form.cdsSource.RecordCount(), 2);
    // With 合谷 gone the source holds 足三里 and 太冲, so row 1 is 太冲; it is appended after the name
    // already chosen.
    form.sourceGrid()->view()->setCurrentIndex(form.sourceGrid()->model()->index(1, 0));
    form.moveRight();
    EXPECT_EQ(form.resultText(), u"合谷,太冲"_s);
    EXPECT_EQ(form.findChild<QLabel*>(u"lblResult"_s)->text(), u"合谷,太冲"_s);
    form.moveAllLeft();
    EXPECT_EQ(form.resultText(), QString());
    EXPECT_EQ(form.findChild<QLabel*>(u"lblResult"_s)->text(), QString());
    // Confirming an empty choice answers an empty string, which differs from the text "null" that
    // a cancelled selector gives.
    form.btnOKClick();
    EXPECT_EQ(form.answer(), QString());
}

TEST(FieldSelector, CancelAnswersNullAndConfirmAnswersTheChoice)
{
    auto list = baseList();
    QString result;
    // ShowFieldSelector blocks in its own event loop, so the closing step is queued first and runs
    // once that loop is turning. Queued after the call, it would never be reached.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    ShowFieldSelector(*list, u"足三里,不存在"_s, result);
    EXPECT_EQ(result, u"null"_s);
    QTimer::singleShot(0, [] {
        qobject_cast<TFieldSelectorForm*>(QApplication::activeModalWidget())->btnOKClick();
    });
    ShowFieldSelector(*list, u"足三里,不存在"_s, result);
    EXPECT_EQ(result, u"足三里"_s);
}

// The boolean asks for the old filter to be kept when joining with or: if false, F_X = 'b' is
// replaced, if true, it is put in front. Joining with and keeps the old filter even when the
// boolean is false.
TEST(SearchFrame, FilterTextRules)
{
    EXPECT_EQ(TSearchFrameLogic::operand(u"O'Neil"_s, u" = "_s), u"'O''Neil'"_s);
    EXPECT_EQ(TSearchFrameLogic::operand(u"张"_s, u" like "_s), u"'张%'"_s);
    EXPECT_EQ(TSearchFrameLogic::filterText(u"F_NAME"_s, {}, u" = "_s, u"a"_s, u" or  "_s, false,
                                            u"F_X = 'b'"_s),
              u"F_NAME = 'a'"_s);
    EXPECT_EQ(TSearchFrameLogic::filterText(u"F_NAME"_s, {}, u" = "_s, u"a"_s, u" or  "_s, true,
                                            u"F_X = 'b'"_s),
              u"F_X = 'b' or  F_NAME = 'a'"_s);
    EXPECT_EQ(TSearchFrameLogic::filterText(u"F_NAME"_s, {}, u" = "_s, u"a"_s, u" and "_s, false,
                                            u"F_X = 'b'"_s),
              u"F_X = 'b' and F_NAME = 'a'"_s);
    // Without a value a new search becomes 1=1, which matches every row, whereas an or search just
    // returns the old filter, empty here.
    EXPECT_EQ(TSearchFrameLogic::filterText(u"F_NAME"_s, {}, u" = "_s, {}, u" or  "_s, false, {}),
              u"1=1"_s);
    EXPECT_EQ(TSearchFrameLogic::filterText(u"F_NAME"_s, {}, u" = "_s, {}, u" or  "_s, true, {}),
              QString());
    // A like search on a date yields a result that tests false instead of a filter text, so the
    // caller can tell a refusal apart.
    EXPECT_FALSE(TSearchFrameLogic::filterText(u"F_DATE"_s, u"DATE"_s, u" like "_s, u"2026-01-01"_s,
                                               u" or  "_s, false, {}));
}

TEST(SearchFrame, FiltersTheWindowsDatasetStepByStep)
{
    auto conds = conditions();
    auto data = clients();
    RecordingMessageBox box;
    TSearchFrame frame;
    // The frame gets a plain pointer while the test keeps ownership; the dataset is declared
    // before the frame and so outlives it.
    frame.SetTable(u"T_Client"_s, data.get(), *conds);
    EXPECT_EQ(frame.cdsSearchCondition.RecordCount(), 3);
    EXPECT_EQ(frame.cbCondition->count(), 7);
    EXPECT_EQ(frame.cbCondition->itemText(6), u" like "_s);
    frame.bbtnFilterClick();
    EXPECT_EQ(box.lastText(), u"请先选择查询条件！"_s);

    chooseCondition(frame, u"姓名"_s);
    frame.edtContent->setText(u"O'Neil"_s);
    frame.bbtnFilterClick();
    EXPECT_EQ(data->RecordCount(), 1);
    // With the or box ticked the second name widens the first search: O'Neil or 张三 gives two rows.
    frame.cbIsOrCondition->setChecked(true);
    frame.edtContent->setText(u"张三"_s);
    frame.bbtnFilterClick();
    EXPECT_EQ(data->RecordCount(), 2);
    // A new search, then narrowed within its result.
    frame.cbIsOrCondition->setChecked(false);
    frame.cbCondition->setCurrentIndex(6);
    frame.edtContent->setText(u"张"_s);
    frame.bbtnFilterClick();
    EXPECT_EQ(data->RecordCount(), 1);
    frame.cbCondition->setCurrentIndex(1);
    frame.edtContent->setText(u"张三"_s);
    // This button narrows with and instead of starting over. The only row left by like '张%' is 张三,
    // and <> '张三' removes it, hence zero.
    frame.bbtnFilter1Click();
    EXPECT_EQ(data->RecordCount(), 0);
    EXPECT_EQ(data->Filter(), u"F_NAME like '张%' and F_NAME <> '张三'"_s);

    const QString before = data->Filter();
    chooseCondition(frame, u"日期"_s);
    // The frame is never shown, so isVisible would be false for its children whatever was chosen;
    // isHidden reports only whether a child itself was hidden.
    EXPECT_FALSE(frame.dtpContent->isHidden());
    frame.cbCondition->setCurrentIndex(6);
    frame.bbtnFilterClick();
    EXPECT_EQ(box.lastText(), u"对不起，日期类型不能用[类似]查找！"_s);
    EXPECT_EQ(data->Filter(), before);
}

TEST(SearchFrame, OfferedValuesComeFromTheServer)
{
    auto conds = conditions();
    auto data = clients();
    TScopedWindowServices services;
    // The field and table asked for are those of the F_LEVEL condition row, not the searched table
    // T_Client.
    services->getBase = [](const QString& field, const QString& table) {
        EXPECT_EQ(field, u"F_LEVEL"_s);
        EXPECT_EQ(table, u"T_Level"_s);
        TClientDataSet levels;
        levels.AddFieldDef(u"F_LEVEL"_s, ftWideString, 20);
        levels.CreateDataSet();
        levels.AppendRecord({u"金卡"_s});
        levels.AppendRecord({u"银卡"_s});
        return levels.Data();
    };
    TSearchFrame frame;
    frame.SetTable(u"T_Client"_s, data.get(), *conds);
    chooseCondition(frame, u"级别"_s);
    EXPECT_FALSE(frame.cbContent->isHidden());
    EXPECT_TRUE(frame.edtContent->isHidden());
    ASSERT_EQ(frame.cbContent->count(), 2);
    // The first offered value is 金卡, which two of the three clients hold.
    frame.cbContent->setCurrentIndex(0);
    frame.bbtnFilterClick();
    EXPECT_EQ(data->RecordCount(), 2);
}

TEST(Affiche, StepBoundsScrollingAndBlankText)
{
    RecordingMessageBox box;
    QTemporaryDir dir;
    TScopedWindowServices services;
    // The folder is captured by reference and declared before the services, so it still exists
    // while they can be called.
    services->programFolder = [&] { return dir.path(); };
    QWidget owner;
    owner.resize(800, 600);
    {
        TAfficheForm bar;
        bar.SetOwnerF(&owner);
        bar.SetIniFileName(u"Affiche.ini"_s);
        bar.show();
        EXPECT_EQ(bar.Step(), 10);
        bar.SetStep(100);
        EXPECT_EQ(box.lastText(), u"请输入大于0小于100的数字"_s);
        EXPECT_EQ(bar.Step(), 10);
        // Blank text must not scroll, so the label keeps its position on this tick; once real text
        // is set, one tick moves it left by the step of 10.
        bar.SetNoties(u"   "_s);
        const int left = bar.label()->x();
        bar.tmrStepTimer();
        EXPECT_EQ(bar.label()->x(), left);
        bar.SetNoties(u"欢迎光临"_s);
        bar.tmrStepTimer();
        EXPECT_EQ(bar.label()->x(), left - 10);
        EXPECT_EQ(bar.width(), owner.frameGeometry().width());
        QFont f = bar.label()->font();
        f.setPixelSize(20);
        bar.setLabelFont(f);
    }
    // The first bar is already destroyed, and this one is given no font, only the same ini name,
    // so the 20 pixels show that the font was stored and read back.
    TAfficheForm again;
    again.SetIniFileName(u"Affiche.ini"_s);
    EXPECT_EQ(again.label()->font().pixelSize(), 20);
    // A label 300 wide at -301 has its right edge at -1, fully out of view, so it starts again at
    // the window's right edge, 800. At 5 it simply moves on by 10 to -5.
    EXPECT_EQ(TAfficheLogic::nextLeft(-301, 300, 800, 10), 800);
    EXPECT_EQ(TAfficheLogic::nextLeft(5, 300, 800, 10), -5);
    EXPECT_TRUE(QFile::exists(dir.path() + u"/GridIni/Affiche.ini"_s));
}

TEST(ServerOnline, TextsAlternateAndTheWindowCanAlwaysBeClosed)
{
    TServerOnlineForm line;
    line.SetAType(1);
    line.show();
    EXPECT_EQ(line.currentText(), u"已暂停自动排钟!"_s);
    EXPECT_TRUE(line.topmostAction()->isChecked());
    line.tmr1Timer();
    EXPECT_EQ(line.Kind(), 1);
    QImage shot = line.renderText(line.currentText());
    // The image is written even when the variable is unset, then to /tmp. The result of save is
    // not checked, so a folder that cannot be written does not fail the test.
    shot.save(qEnvironmentVariable("KIV_SCREENSHOTS", u"/tmp"_s) + u"/serveronline.png"_s);
    EXPECT_EQ(TServerOnlineForm::textsFor(0),
              std::make_pair(u"当前远程服务器已断开"_s, u"不能修改基础数据和使用会员卡"_s));
    EXPECT_EQ(TServerOnlineForm::leftFor(1920, u"已暂停自动排钟!"_s), 960 - 100);
    {
        // The recorder has to exist before the action is toggled, because the warning is raised
        // inside setChecked.
        RecordingMessageBox boxes;
        line.clickThroughAction()->setChecked(true);
        EXPECT_TRUE(line.testAttribute(Qt::WA_TransparentForMouseEvents));
        EXPECT_EQ(boxes.lastText(), u"你已关闭不了程序了，请从任务管理器里关闭"_s);
    }
    // The mouse passes through now; the keyboard still opens the menu that turns it off.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(10, 10),
                          line.mapToGlobal(QPoint(10, 10)));
    // sendEvent delivers at once, so the menu can be checked on the next line without running the
    // event loop.
    QApplication::sendEvent(&line, &key);
    EXPECT_TRUE(line.menu()->isVisible());
    line.menu()->hide();
    line.clickThroughAction()->setChecked(false);
    EXPECT_FALSE(line.testAttribute(Qt::WA_TransparentForMouseEvents));
    QStringList entries;
    for (QAction* a : line.menu()->actions())
        entries.append(a->text());
    EXPECT_EQ(entries, (QStringList{u"总在最前"_s, u"背景穿透"_s, u"退出"_s}));
    // Relies on the order checked just above: the last entry is 退出, and triggering it takes the
    // window off the screen.
    line.menu()->actions().last()->trigger();
    EXPECT_FALSE(line.isVisible());
}
