/*
 * Opens the item browser from the menu command, changes the default queue items and adds an item
 * in the editor, then checks the store, the station's parameters and the desk's item list. The
 * work happens in two nested answers: the one for the browser registers the one for the editor
 * just before it clicks the add button. The checks at the end run once the menu command has
 * returned.
 */
#include "EveningDesk.h"

#include "MainCommandDispatcher.h"
#include "Stock/GoodsBrowseFrm.h"
#include "Stock/GoodsEditFrm.h"

#include "ParameterRecord.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningGoodsBrowseSteps {

class EveningGoodsBrowse : public EveningDesk
{
protected:
    static void type(QLineEdit* aEdit, const QString& aText)
    {
        // QLineEdit sends textEdited only for a user's editing, not for setText, so the signal is
        // emitted by hand for whatever the editor has connected to it.
        aEdit->setFocus();
        aEdit->setText(aText);
        emit aEdit->textEdited(aText);
    }
    static void choose(QComboBox* aBox, const QString& aText)
    {
        // findText gives -1 for an unknown caption, and the assertion then ends this helper but
        // not its caller. setCurrentIndex does not send activated, so that is emitted by hand too.
        const int at = aBox->findText(aText);
        ASSERT_GE(at, 0) << aText.toStdString();
        aBox->setCurrentIndex(at);
        emit aBox->activated(at);
    }
    // The grid's row of the item made current.
    static bool select(TDataSetGrid* aGrid, const QString& aID)
    {
        TClientDataSet& shown = aGrid->model()->cursor();
        for (int r = 0; r < shown.RecordCount(); ++r) {
            // Record numbers start at 1 and grid rows at 0: an item in the third record is found
            // at r = 2 with SetRecNo(3) and made current as index(2, 0). Without a match the
            // cursor stays on the last record tried.
            shown.SetRecNo(r + 1);
            if (shown.FieldByName(u"F_ID"_s)->AsString().trimmed() == aID) {
                aGrid->view()->setCurrentIndex(aGrid->model()->index(r, 0));
                return true;
            }
        }
        return false;
    }
};

} // namespace EveningGoodsBrowseSteps

using EveningGoodsBrowseSteps::EveningGoodsBrowse;

// The manager opens "消费项目" from the goods menu, marks 0002 as a default queue item from the
// grid's pop-up (the shop's parameter gains it, the station reads it at once), adds "足浴90"
// through "新增(&A)" and the item editor, and closes: the item is stored and linked to the
// shop, and the desk's item list, read again as the browser goes, holds it.
TEST_F(EveningGoodsBrowse, AManagerMarksADefaultItemAndAddsOne)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    // A copy taken before the browser changes the global value; both checks below expect this text
    // with ",0002" added at its end.
    const QString before = gShopWorkerQueueParameter.DefaultQueueGoodsId;
    answer({u"GoodsBrowseForm"_s, u"GoodsBrowseForm-evening"_s, [this](QWidget& aWindow) {
                auto* w = qobject_cast<TGoodsBrowseForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->windowTitle(), u"消费项目管理"_s);
                ASSERT_TRUE(select(w->cxgdMain, u"0002"_s));
                // No real pop-up is opened, so it is prepared by hand once 0002 is current; the
                // caption is checked before the trigger to show that the item is not yet a
                // default.
                w->PreparePopup();
                EXPECT_EQ(w->pmmiDefault->text(), u"设置为默认项目(&Z)"_s);
                w->pmmiDefault->trigger();
                answer({u"GoodsEdiTForm"_s, u"GoodsBrowseForm-evening-new"_s, [](QWidget& aEditor) {
                            auto* e = qobject_cast<TGoodsEdiTForm*>(&aEditor);
                            ASSERT_NE(e, nullptr);
                            type(e->dbeShowID, u"0990"_s);
                            type(e->dbeName, u"足浴90"_s);
                            choose(e->dblcbGoodsType, u"服务项目"_s);
                            choose(e->dblcbGoodsType1, u"足浴"_s);
                            choose(e->dblcbUnit, u"钟"_s);
                            type(e->dbePrice, u"128"_s);
                            QTest::mouseClick(e->bbtnSave, Qt::LeftButton);
                            QTest::mouseClick(e->bbtnReturn, Qt::LeftButton);
                        }});
                QTest::mouseClick(w->bbtnAdd, Qt::LeftButton);
                // The item is sought by name because its id was not typed, and while the browser
                // is still open, so the list must have been read again without reopening it.
                EXPECT_TRUE(w->Logic().Rows().Locate(u"F_NAME"_s, OleVariant(u"足浴90"_s)))
                    << "the list was read again";
                shot(*w, u"GoodsBrowseForm-evening"_s);
                QTest::mouseClick(w->bbtnReturn, Qt::LeftButton);
            }});
    {
        // desk is declared before menu and so outlives it.
        QWidget desk;
        TMainCommandDispatcher menu{&desk};
        menu.Run(u"pmmiServeClick"_s, u"消费项目"_s);
    }
    EXPECT_TRUE(answered()) << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_VALUE FROM T_WORKERQUEUEPARAMETER WHERE F_ID = "
                   u"'DefaultQueueGoodsId' AND F_SHOPID = '001'"_s),
              before + u",0002"_s);
    // The stored parameter alone would not show this: the station's copy in memory must have
    // changed as well, with no new login.
    EXPECT_EQ(gShopWorkerQueueParameter.DefaultQueueGoodsId, before + u",0002"_s);
    const QString id = text(u"SELECT F_ID FROM T_GOODS WHERE F_NAME = '足浴90'"_s);
    ASSERT_FALSE(id.isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(money(u"SELECT F_PRICE FROM T_GOODS WHERE F_ID = ?"_s, {id}), Currency(128));
    EXPECT_EQ(text(u"SELECT F_SHOPID FROM T_SHOPGOODS WHERE F_GOODSID = ?"_s, {id}), u"001"_s);
    TClientDataSet* cache = CdsDSSM->cdsVGoodsIsSale;
    ASSERT_NE(cache, nullptr);
    EXPECT_TRUE(cache->Locate(u"F_ID"_s, OleVariant(id))) << "the desk's items were read again";
}
