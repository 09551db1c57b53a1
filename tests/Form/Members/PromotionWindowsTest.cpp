/*
 * Drives the promotion, spend-and-save and rebate-parameter windows against a test server, then
 * reads the stored rows back with SQL. The fixture installs the connection pool, creates the
 * shared data modules and sets the login globals before a window is built, and TearDown undoes
 * this. Tests call the click handlers directly and judge them by the returned SaveStep, the
 * recorded message text and the database. The card-type list rules need none of that and are
 * tested without the fixture.
 */
#include "ConsumptiveGiftFrm.h"
#include "ManJianEditFrm.h"
#include "PromotionBrowseFrm.h"
#include "PromotionEdiTFrm.h"
#include "PromotionLogic.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "proxies/GoodsType1RuleClient.h"
#include "proxies/ShopRuleClient.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace promotion_windows_test {

// A promotion's card-type list: stored between semicolons, matched on the wrapped id, and
// refused when the check-list text does not fit with its two semicolons.
TEST(PromotionCardTypes, TheListIsMatchedOnWrappedIdsAndLimitedInLength)
{
    // "01" is a prefix of "010", so a search for the bare id would confuse the two; the semicolons
    // keep them apart.
    const QStringList ids = {u"01"_s, u"010"_s, u"02"_s};
    EXPECT_EQ(TPromotionLogic::StoredCardTypes({u"01"_s, u"010"_s}), u";01;010;"_s);
    EXPECT_TRUE(TPromotionLogic::StoredCardTypes({}).isEmpty());
    EXPECT_EQ(TPromotionLogic::TickedCardTypes(u";01;010;"_s, ids),
              (QSet<QString>{u"01"_s, u"010"_s}));
    EXPECT_EQ(TPromotionLogic::TickedCardTypes(u";010;"_s, ids), QSet<QString>{u"010"_s});
    EXPECT_TRUE(TPromotionLogic::TickedCardTypes(QString(), ids).isEmpty());
    // The two semicolons count towards the length: 5997 + 2 = 5999 still fits, while 5998 + 2 =
    // 6000 is refused.
    EXPECT_FALSE(TPromotionLogic::TooManyCardTypes(QString(5997, u'1')));
    EXPECT_TRUE(TPromotionLogic::TooManyCardTypes(QString(5998, u'1')));
}

// The demo chain's shop 001, the station logged in with every right.
class PromotionWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pool comes first, since the shop list loaded at the end of SetUp is fetched through
        // the server.
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        // Both parameter records are process-wide, so they are copied before the first change and
        // put back in TearDown. Otherwise one test's settings would leak into the next.
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gSystemParameter.IsDataUpLoad = false;
        gSystemParameter.ShowGTServe = true;
        gSystemParameter.ShowGTServe1 = true;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        // One character per right, with right n at index n - 1. A test takes a single right away
        // by overwriting its character.
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
    }
    void TearDown() override
    {
        // The function installed in SetUp captures this fixture, so it has to go before the
        // fixture is destroyed.
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        // The modules are released while the pool still exists; swapping these two lines would
        // reverse that order.
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    // Returns the first column of each row as text. Null becomes "<null>", so a test can tell it
    // from an empty string, and no rows give an empty list.
    QStringList column(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        QStringList out;
        while (q.next())
            out << (q.value(0).isNull() ? u"<null>"_s : q.value(0).toString());
        return out;
    }

    // Declared before the modules, so the directory they were given outlives them even without the
    // explicit reset.
    QTemporaryDir dir;
    TestServer server;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
};

// A new promotion: refused without a name, saved with a server id and no card type (null:
// every card type), then the window offers another new one; reopened, a ticked card type
// is stored between semicolons.
TEST_F(PromotionWindowsTest, ANewPromotionIsSavedWithAServerIdAndItsCardTypes)
{
    // Stands in for the message boxes: it keeps the last text and supplies queued answers, so no
    // test waits for a user.
    RecordingMessageBox boxes;
    TPromotionEdiTForm form;
    form.resize(1366, 768);
    // "-1" stands for a record that does not exist yet; the real id is assigned on saving.
    form.SetAutoID(u"-1"_s);
    ASSERT_GT(form.lstCardTypes->count(), 0);
    EXPECT_EQ(form.bbtnSaveClick(), TPromotionLogic::SaveStep::NoName);
    EXPECT_EQ(boxes.lastText(), u"活动名称不能为空！"_s);
    form.edtName->setText(u"周末八折"_s);
    // QLineEdit emits textEdited only for typing, not for setText, so the signal is raised by hand
    // to make the form take the value over.
    Q_EMIT form.edtName->textEdited(form.edtName->text());
    form.edtRebates[0]->setText(u"80"_s);
    Q_EMIT form.edtRebates[0]->textEdited(form.edtRebates[0]->text());
    saveScreenshot(form, u"PromotionEditForm"_s);
    ASSERT_EQ(form.bbtnSaveClick(), TPromotionLogic::SaveStep::Saved)
        << boxes.lastText().toStdString();
    // Back at "-1", the window holds a fresh record, so another save would not overwrite the one
    // just stored.
    EXPECT_EQ(form.Logic().cdsPromotion.FieldByName(u"F_ID"_s)->AsString(), u"-1"_s);
    EXPECT_TRUE(form.edtName->text().isEmpty());
    const QStringList ids = column(u"SELECT F_ID FROM T_PROMOTION WHERE F_NAME = '周末八折'"_s);
    ASSERT_EQ(ids.size(), 1);
    EXPECT_TRUE(ids[0].startsWith(u"001-"_s)) << ids[0].toStdString();
    EXPECT_EQ(column(u"SELECT F_CARDTYPEID FROM T_PROMOTION"_s), QStringList{u"<null>"_s});
    // The expected 80 goes through the driver's money conversion, because the text read back
    // depends on how the database represents money.
    EXPECT_EQ(column(u"SELECT F_SERVEREBATE FROM T_PROMOTION"_s).value(0),
              store().driver().moneyValue(Currency(80)).toString());

    TPromotionEdiTForm edit;
    edit.SetAutoID(ids[0]);
    // The item's user data holds the card type id, which is what gets stored, not the caption.
    const QString first = edit.lstCardTypes->item(0)->data(Qt::UserRole).toString();
    edit.lstCardTypes->item(0)->setCheckState(Qt::Checked);
    ASSERT_EQ(edit.bbtnSaveClick(), TPromotionLogic::SaveStep::Saved)
        << boxes.lastText().toStdString();
    EXPECT_EQ(column(u"SELECT F_CARDTYPEID FROM T_PROMOTION"_s), QStringList{u';' + first + u';'});
    // An untouched window sends nothing.
    EXPECT_EQ(edit.bbtnSaveClick(), TPromotionLogic::SaveStep::Unchanged);

    // The browse window lists it with the card type's name and deletes it after a yes.
    TPromotionBrowseForm browse;
    ASSERT_EQ(browse.Logic().cdsPromotions.RecordCount(), 1);
    browse.resize(1366, 768);
    saveScreenshot(browse, u"PromotionBrowseForm"_s);
    // Answering no must leave the row in place, so the following yes still has something to
    // delete.
    boxes.answerNext(IDNO);
    EXPECT_FALSE(browse.btnDeleteClick());
    boxes.answerNext(IDYES);
    EXPECT_TRUE(browse.btnDeleteClick()) << boxes.lastText().toStdString();
    EXPECT_TRUE(column(u"SELECT F_ID FROM T_PROMOTION"_s).isEmpty());
    // With the list empty the click fails with a message before any question, so no answer is
    // queued.
    EXPECT_FALSE(browse.btnDeleteClick());
    EXPECT_EQ(boxes.lastText(), u"没有可删除的数据！"_s);
}

// Without right 84 the browse windows only list and refresh.
TEST_F(PromotionWindowsTest, WithoutRight84TheBrowseWindowsOnlyList)
{
    // Index 83 holds right 84. It is cleared before the windows are constructed, as their buttons
    // are checked without any further call.
    gPopedomValue[84 - 1] = u'0';
    RecordingMessageBox boxes;
    TPromotionBrowseForm promotions;
    TManJianHouDongBrowseForm offers;
    // The casts give both windows the common base pointer type, which the braced list needs to
    // deduce one element type.
    for (TPromotionBrowseBase* b : {static_cast<TPromotionBrowseBase*>(&promotions),
                                    static_cast<TPromotionBrowseBase*>(&offers)}) {
        EXPECT_FALSE(b->btnAdd->isEnabled());
        EXPECT_FALSE(b->btnEdit->isEnabled());
        EXPECT_FALSE(b->btnDelete->isEnabled());
        EXPECT_TRUE(b->btnRefresh->isEnabled());
    }
}

// A new spend-and-save offer takes a server id and the window starts a blank one; only the
// subclasses sold directly are offered.
TEST_F(PromotionWindowsTest, ANewOfferIsSavedWithAServerIdAndTheSoldSubclasses)
{
    // Takes the subclass with the lowest id off sale, so the list has exactly one known entry to
    // leave out if all others are sold.
    store().exec(u"UPDATE T_GOODSTYPE1 SET F_ISSALE = 0 WHERE F_ID = (SELECT MIN(F_ID) FROM "
                 u"T_GOODSTYPE1)"_s);
    const QString unsold = column(u"SELECT F_NAME FROM T_GOODSTYPE1 WHERE F_ISSALE = 0"_s).value(0);
    // The shared data set is reloaded after the SQL update and before the form opens; a copy
    // loaded earlier would still show the old flag.
    CdsDSSM->cdsGoodsType1->SetData(TGoodsType1RuleClient().GetAll(true, false));
    RecordingMessageBox boxes;
    TManJianEditForm form;
    form.SetID(u"-1"_s);
    // Without at least one entry the loop below would pass without checking anything.
    ASSERT_GT(form.ccbGoodsTypes->ItemCount(), 0);
    for (int i = 0; i < form.ccbGoodsTypes->ItemCount(); ++i)
        EXPECT_NE(form.ccbGoodsTypes->Description(i), unsold);
    EXPECT_TRUE(form.chkAvailable->isChecked());
    EXPECT_EQ(form.bbtnSaveClick(), TPromotionLogic::SaveStep::NoName);
    EXPECT_EQ(boxes.lastText(), u"活动名称不能为空！"_s);
    form.edtName->setText(u"满200减20"_s);
    Q_EMIT form.edtName->textEdited(form.edtName->text());
    form.edtMoney->setText(u"20"_s);
    Q_EMIT form.edtMoney->textEdited(form.edtMoney->text());
    form.ccbGoodsTypes->SetChecked(0, true);
    form.resize(1366, 768);
    saveScreenshot(form, u"ManJianEditForm"_s);
    ASSERT_EQ(form.bbtnSaveClick(), TPromotionLogic::SaveStep::Saved)
        << boxes.lastText().toStdString();
    EXPECT_TRUE(form.edtName->text().isEmpty());
    const QStringList ids = column(u"SELECT F_ID FROM T_MANJIANHUODONG"_s);
    ASSERT_EQ(ids.size(), 1);
    EXPECT_TRUE(ids[0].startsWith(u"001-"_s)) << ids[0].toStdString();
    // Despite its name, the column receives the description of the ticked subclass. With one tick
    // there is no separator to consider.
    EXPECT_EQ(column(u"SELECT F_GoodsTypeIds FROM T_MANJIANHUODONG"_s),
              QStringList{form.ccbGoodsTypes->Description(0)});
    EXPECT_EQ(column(u"SELECT F_AVAILABLE FROM T_MANJIANHUODONG"_s), QStringList{u"1"_s});

    TManJianHouDongBrowseForm browse;
    EXPECT_EQ(browse.Logic().cdsManJians.RecordCount(), 1);
    browse.resize(1366, 768);
    saveScreenshot(browse, u"ManJianHouDongBrowseForm"_s);
}

// The rebate parameters: unticking stores "0"; saving again without a change sends nothing.
TEST_F(PromotionWindowsTest, TheRebateParametersStoreWhatIsShown)
{
    // Makes sure shop 001 has a row for each parameter. Missing ones are inserted, with "1" for
    // the switch and no value for the other three; existing rows keep their values.
    for (const QString& name : {u"EnableConsumptiveGift"_s, u"ConsumptiveGiftStartDateTime"_s,
                                u"ConsumptiveGiftEndtDateTime"_s, u"ConsumptiveGiftTimeNode"_s})
        if (column(
                u"SELECT F_ID FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = '001' AND F_ID = '"_s +
                name + u"'"_s)
                .isEmpty())
            store().exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_ID, F_VALUE, F_SHOPID) VALUES "
                         u"(?, ?, '001')"_s,
                         {name, name == u"EnableConsumptiveGift"_s ? u"1"_s : QString()});
    // The check box takes its state from this global, so it is set before the form is built.
    gShopWorkerQueueParameter.EnableConsumptiveGift = true;
    RecordingMessageBox boxes;
    TConsumptiveGiftForm form;
    EXPECT_TRUE(form.chkEnable->isChecked());
    form.resize(1366, 768);
    saveScreenshot(form, u"ConsumptiveGiftForm"_s);
    form.chkEnable->setChecked(false);
    ASSERT_EQ(form.btnSaveClick(), TPromotionLogic::SaveStep::Saved)
        << boxes.lastText().toStdString();
    EXPECT_EQ(boxes.lastText(), u"保存成功！"_s);
    EXPECT_EQ(column(u"SELECT F_VALUE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = '001' AND "
                     u"F_ID = 'EnableConsumptiveGift'"_s),
              QStringList{u"0"_s});
    // The time was not touched in the window, yet it is stored as the midnight the window shows.
    EXPECT_EQ(column(u"SELECT F_VALUE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = '001' AND "
                     u"F_ID = 'ConsumptiveGiftTimeNode'"_s),
              QStringList{u"00:00:00"_s});
    // A successful save also updates the parameters in memory, so the running station follows
    // without a reload.
    EXPECT_FALSE(gShopWorkerQueueParameter.EnableConsumptiveGift);
    // Clears the success text of the first save; an empty text afterwards proves the second click
    // showed nothing.
    boxes.clear();
    EXPECT_EQ(form.btnSaveClick(), TPromotionLogic::SaveStep::Unchanged);
    EXPECT_TRUE(boxes.lastText().isEmpty());
}

} // namespace promotion_windows_test
