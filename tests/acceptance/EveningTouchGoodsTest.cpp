/*
 * Drives the tea item setup through the windows a manager would use and then checks the stored
 * rows. Handlers for the two windows are registered first, because the menu command opens the
 * settings window and its add button in turn opens the wizard. Saving and uploading happen inside
 * the settings handler. The SQL checks come last and compare the shop's own tables with the
 * KIV_TSREMOTE_ tables that the upload fills.
 */
#include "EveningDesk.h"

#include "InputBox.h"
#include "MainCommandDispatcher.h"
#include "Stock/TouchGoodsSettingFrm.h"
#include "grid/DataSetGrid.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningTouchGoodsSteps {

class EveningTouchGoods : public EveningDesk
{
};

} // namespace EveningTouchGoodsSteps

using EveningTouchGoodsSteps::EveningTouchGoods;

// The manager opens "Q7项目设置" from the system menu, adds the "茶水" category "热饮", puts
// two items into it through the wizard ("添加项目": choose, confirm, finish), saves and
// uploads: the category and its items are stored with positions 0 and 1, and the devices'
// side holds the same rows.
TEST_F(EveningTouchGoods, AManagerArrangesTeaItemsAndUploadsThem)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    RecordingInputBox names;
    // The name has to be queued before the menu runs: the click on btnAddCategory takes it, and
    // the next line already expects it as the current category.
    names.answerNext(u"热饮"_s);
    answer({u"TouchGoodsSettingForm"_s, u"96-TouchGoodsSettingForm"_s, [this](QWidget& aWindow) {
                auto* w = qobject_cast<TTouchGoodsSettingForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->windowTitle(), u"大屏澜穹盒项目设置"_s);
                EXPECT_EQ(w->tcType->tabText(w->tcType->currentIndex()), u"茶水"_s);
                QTest::mouseClick(w->btnAddCategory, Qt::LeftButton);
                EXPECT_EQ(w->Logic().CurrentCategoryName(), u"热饮"_s);
                // The wizard runs within this click, answered by the handler registered below, so
                // the two goods can be counted straight afterwards.
                QTest::mouseClick(w->btnAddGoods, Qt::LeftButton);
                EXPECT_EQ(w->Logic().cdsGoods.RecordCount(), 2);
                shot(*w, u"96-TouchGoodsSettingForm"_s);
                QTest::mouseClick(w->btnSave, Qt::LeftButton);
                QTest::mouseClick(w->btnUpload, Qt::LeftButton);
                EXPECT_EQ(boxes.lastText(), u"上传成功"_s);
                QTest::mouseClick(w->btnClose, Qt::LeftButton);
            }});
    // An ASSERT that fails in a handler leaves only that handler; the test body goes on, which is
    // why answered() and the tables are checked afterwards.
    answer({u"TouchGoodsEditForm"_s, u"96-TouchGoodsEditForm"_s, [](QWidget& aWindow) {
                auto* w = qobject_cast<TTouchGoodsEditForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                EXPECT_TRUE(w->windowTitle().startsWith(u"添加项目(项目类型: 茶水"_s));
                w->SelectIDs({u"0017"_s, u"0018"_s});
                QTest::mouseClick(w->btnNext, Qt::LeftButton);
                EXPECT_EQ(w->lstConfirm->count(), 2);
                QTest::mouseClick(w->btnFinish, Qt::LeftButton);
            }});
    QWidget desk;
    TMainCommandDispatcher menu{&desk};
    menu.Run(u"mmTouchGoodsSettingClick"_s, u"Q7项目设置"_s);
    EXPECT_TRUE(answered());
    EXPECT_EQ(text(u"SELECT F_TYPEID || '|' || F_CATEGORYNAME || '|' || F_INDEX || '|' || "
                   u"F_SHOPID FROM T_TS_GOODSCATEGORY"_s),
              u"0|热饮|0|001"_s);
    // %1 takes the detail table's name, so one query serves both sides. The category is joined
    // from the shop's own table in both cases, so an uploaded item is found only if it carries the
    // shop's category id.
    const QString items = u"SELECT d.F_GOODSID || '|' || d.F_INDEX FROM %1 d JOIN "
                          u"T_TS_GOODSCATEGORY c ON c.F_ID = d.F_CATEGORYID ORDER BY d.F_INDEX"_s;
    EXPECT_EQ(column(items.arg(u"T_TS_GOODSDETAIL"_s)), (QStringList{u"0017|0"_s, u"0018|1"_s}));
    EXPECT_EQ(column(items.arg(u"KIV_TSREMOTE_T_TS_GOODSDETAIL"_s)),
              (QStringList{u"0017|0"_s, u"0018|1"_s}));
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM KIV_TSREMOTE_T_TS_GOODSCATEGORY"_s), u"1"_s);
}
