/*
 * Tests the numbering rules of hand tags and the two windows that edit and list them. The logic
 * tests need no server; the window tests run against a test server and compare dialog input with
 * the shared tag and worker lists in CdsDSSM. Those lists are copies, so a test that changes the
 * table directly has to load the list again before the dialog can know of it. Messages go to the
 * recording box, which also supplies the answers to questions.
 */
#include "HandBrand/HandBrandEditFrm.h"
#include "HandBrand/HandBrandFrm.h"
#include "HandBrand/HandBrandLogic.h"

#include "TestServer.h"

#include "AppInfo.h"
#include "CardReaders.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/SharedDataModules.h"
#include "proxies/HandBrandRuleClient.h"
#include "routines/RoutinesFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The number counts up at its old width, and with skip4 it passes over each number that contains a
// 4. From 0039 the next is 0040, but with skip4 all of 0040 to 0049 drop out and the result is
// 0050. In the same way 399 jumps to 500.
TEST(HandBrandLogicTest, ContinuousNumbersCountOnWithTheirZeros)
{
    struct Case {
        QString saved;
        bool skip4;
        // The expected return value: false for text that is no number or is empty, and then next
        // stays empty.
        bool numeric;
        QString next;
    };
    const Case cases[] = {
        {u"13"_s, true, true, u"15"_s},     {u"13"_s, false, true, u"14"_s},
        {u"39"_s, true, true, u"50"_s},     {u"0039"_s, true, true, u"0050"_s},
        {u"0039"_s, false, true, u"0040"_s}, {u"099"_s, false, true, u"100"_s},
        {u"399"_s, true, true, u"500"_s},   {u"A12"_s, false, false, QString()},
        {QString(), false, false, QString()},
    };
    for (const Case& c : cases) {
        QString next;
        EXPECT_EQ(THandBrandLogic::NextShowID(c.saved, c.skip4, next), c.numeric)
            << c.saved.toStdString();
        EXPECT_EQ(next, c.next) << c.saved.toStdString() << " " << c.skip4;
    }
    // An empty card is allowed, ten characters are right, and nine give an error text.
    const std::pair<QString, bool> lengths[] = {
        {QString(), true}, {u"0123456789"_s, true}, {u"012345678"_s, false}};
    for (const auto& [card, ok] : lengths)
        EXPECT_EQ(THandBrandLogic::CardLengthError(card).isEmpty(), ok) << card.toStdString();
}

// The windows over the demo shop's hand tags.
class HandBrandFrmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pool comes before the data modules, and TearDown releases them in the opposite
        // order, so the modules never outlive it.
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        THandBrandRuleClient tags;
        CdsDSSM->cdsHandBrand->SetData(tags.GetByShopIDForSearch(u"001"_s));
        // Worker 8 holds this card, which gives the dialog a clash with an employee and not with
        // another tag.
        fillRows(CdsDSSM->cdsWorkerNameList,
                 {{{u"F_ID"_s, u"8"_s}, {u"F_CARDID"_s, u"9999999999"_s}}});
    }
    void TearDown() override
    {
        // The lambda set in SetUp holds a pointer to this fixture, so it must be cleared before
        // the fixture is gone.
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gShopID.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    // A column name cannot be bound as a parameter, so it is joined into the text, while the tag
    // number is bound. The answer "?" means there is no such tag, which keeps it apart from an
    // empty field.
    QString tagField(const QString& show, const QString& field)
    {
        QSqlQuery q = store().exec(
            u"SELECT "_s + field + u" FROM T_HANDBRAND WHERE F_SHOPID = '001' AND F_SHOWID = ?"_s,
            {show});
        return q.next() ? q.value(0).toString() : u"?"_s;
    }

    // Members are destroyed in reverse order, so the server, declared first, goes last.
    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    RecordingMessageBox boxes;
};

TEST_F(HandBrandFrmTest, NumbersAndCardsOfOtherTagsOrTechniciansAreRefused)
{
    THandBrandEditForm dialog;
    // An empty ID opens the dialog for a new tag, and an existing one loads that tag for editing.
    dialog.SetID(QString());
    dialog.dbeShowID->setText(u"002"_s);
    dialog.dbeCardId->setText(u"0123456789"_s);
    EXPECT_FALSE(dialog.dbeShowIDExit());
    EXPECT_EQ(boxes.lastText(), u"手牌号:002已经存在！对应的卡号为:0010000002"_s);
    // The pending row is emptied.
    EXPECT_TRUE(dialog.dbeShowID->text().isEmpty());
    EXPECT_TRUE(dialog.dbeCardId->text().isEmpty());

    const std::pair<QString, QString> cards[] = {
        {u"0010000003"_s, u"卡号:0010000003已经存在！对应的手牌号为:003"_s},
        {u"9999999999"_s, u"卡号:9999999999已经被员工占用！工号为:8"_s},
    };
    for (const auto& [card, text] : cards) {
        dialog.dbeCardId->setText(card);
        EXPECT_FALSE(dialog.dbeCardIdExit());
        EXPECT_EQ(boxes.lastText(), text);
    }
    // Its own number and card are no clash when editing.
    THandBrandEditForm edit;
    // Tag 002 finds its own number and card in the shared list, so the check has to leave out the
    // row being edited.
    edit.SetID(u"00100002"_s);
    EXPECT_EQ(edit.dbeShowID->text(), u"002"_s);
    EXPECT_TRUE(edit.dbeShowIDExit());
    EXPECT_TRUE(edit.dbeCardIdExit());
}

TEST_F(HandBrandFrmTest, ContinuousAddingSavesAndProposesTheNextNumber)
{
    THandBrandEditForm dialog;
    dialog.SetID(QString());
    dialog.cbContinuous->setChecked(true);
    dialog.cbSkip4->setChecked(true);
    dialog.dbeShowID->setText(u"0039"_s);
    dialog.dbeCardId->setText(u"012345678"_s);
    // Nine digits are refused and the typed number stays, so only the card has to be entered again
    // below.
    EXPECT_FALSE(dialog.bbtnSaveClick());
    EXPECT_EQ(boxes.lastText(), u"您输入的卡号长度不正确,请核对,卡号长度应该为10位数!"_s);
    dialog.dbeCardId->setText(u"0123456789"_s);
    ASSERT_TRUE(dialog.bbtnSaveClick());
    EXPECT_EQ(tagField(u"0039"_s, u"F_CARDID"_s), u"0123456789"_s);
    EXPECT_EQ(tagField(u"0039"_s, u"F_STATE"_s), u"空闲"_s);
    // The proposal follows the rule above with skip4 on, so 0039 leads to 0050. The card is
    // emptied because each tag has its own.
    EXPECT_EQ(dialog.dbeShowID->text(), u"0050"_s);
    EXPECT_TRUE(dialog.dbeCardId->text().isEmpty());
    EXPECT_FALSE(dialog.lblInfo->isHidden());
    EXPECT_EQ(dialog.lblCount->text(), u"1"_s);
    // An empty card is fine; Enter in the card box saves while adding continuously.
    dialog.show();
    // The card box is empty at this point, so this saves tag 0050 without a card. The next number
    // 0051 has no 4 and needs no jump.
    QTest::keyClick(dialog.dbeCardId, Qt::Key_Return);
    EXPECT_EQ(tagField(u"0050"_s, u"F_STATE"_s), u"空闲"_s);
    EXPECT_EQ(dialog.dbeShowID->text(), u"0051"_s);
    EXPECT_EQ(dialog.lblInfo->text(), u"新增成功:0039,0050,"_s);
}

TEST_F(HandBrandFrmTest, TheLockerCardIsReadByTheShopsReaderAndMayNotBeAnothersCard)
{
    TFakeCardDevices fakes;
    store().exec(u"UPDATE T_HANDBRAND SET F_CABINETLOCKCARDID = 'LK3' WHERE F_ID = '00100003'"_s);
    // Tag 003 got its locker card by SQL, so the shared list is loaded again to let the dialog
    // find the clash.
    THandBrandRuleClient tags;
    CdsDSSM->cdsHandBrand->SetData(tags.GetByShopIDForSearch(u"001"_s));
    // Type 3 makes the dialog read from the door lock encoder, the fake device that this test
    // hands its cards to.
    gShopWorkerQueueParameter.CabinetLockType = 3;
    THandBrandEditForm dialog;
    dialog.SetID(u"00100002"_s);
    fakes.doorLockEncoder->card = u"LK3"_s;
    dialog.btnReadCardClick();
    EXPECT_EQ(boxes.lastText(), u"锁柜号码已经被手牌【003】使用"_s);
    // The refused card must not stay in the box, or the next save would store it.
    EXPECT_TRUE(dialog.dbeCabinetLockCardId->text().isEmpty());
    fakes.doorLockEncoder->card = u"LK2"_s;
    dialog.btnReadCardClick();
    EXPECT_EQ(dialog.dbeCabinetLockCardId->text(), u"LK2"_s);
    // One beep for each card read, counting the refused one.
    EXPECT_EQ(fakes.doorLockEncoder->beeps, 2);
    // A card number of another length than ten is refused.
    dialog.dbeCardId->setText(u"00100000002"_s);
    // Eleven digits here, so the check is for exactly ten and not for at least ten.
    EXPECT_FALSE(dialog.bbtnSaveClick());
    dialog.dbeCardId->setText(u"0010000002"_s);
    ASSERT_TRUE(dialog.bbtnSaveClick());
    EXPECT_EQ(tagField(u"002"_s, u"F_CABINETLOCKCARDID"_s), u"LK2"_s);
}

TEST_F(HandBrandFrmTest, TheListDeletesAfterAskingAndPushesTheListsOnClose)
{
    THandBrandForm list;
    ASSERT_TRUE(list.cdsHandBrand.Active());
    const int tags = list.cdsHandBrand.RecordCount();
    ASSERT_GT(tags, 0);
    list.cdsHandBrand.First();
    // The answer is given before the click because the question is asked, and answered, inside it.
    // With No the click returns false and the row count stays.
    boxes.answerNext(IDNO);
    EXPECT_FALSE(list.bbtnDeleteClick());
    EXPECT_EQ(list.cdsHandBrand.RecordCount(), tags);
    boxes.answerNext(IDYES);
    EXPECT_TRUE(list.bbtnDeleteClick());
    EXPECT_EQ(list.cdsHandBrand.RecordCount(), tags - 1);

    // A tag added in the dialog is known to the shared list once the window loads again.
    list.ShowEdit = [](THandBrandEditForm& d) {
        d.dbeShowID->setText(u"777"_s);
        d.dbeCardId->setText(u"7777777777"_s);
        d.bbtnSaveClick();
    };
    list.bbtnAddClick();
    EXPECT_EQ(list.cdsHandBrand.FieldByName(u"F_SHOWID"_s)->AsString().isEmpty(), false);
    // The tag was saved through the dialog, so finding its card here shows that the shared list
    // was refreshed and not just the window's own.
    EXPECT_TRUE(CdsDSSM->cdsHandBrand->Locate(u"F_CARDID"_s, OleVariant(u"7777777777"_s)));
}

} // namespace
