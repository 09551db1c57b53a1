#include "BatchCardMangerFrm.h"
#include "CardMangerFrm.h"
#include "CardMangerLogic.h"
#include "ICardFrm.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "ICCard.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/ShopRuleClient.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace card_manger_windows_test {

// Clicks the grid row of the card number.
bool CardTypeSelect(TDataSetGrid* aGrid, const QString& aID)
{
    TDataSetModel* model = aGrid->model();
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->cellText(r, 0) == aID) {
            aGrid->view()->setCurrentIndex(model->index(r, 0));
            return true;
        }
    return false;
}

// The demo chain's shop 001 on loopback, the administrator logged in, a stock of a card in
// use (U001) and one in stock (N001, serial SN-N), and the fake card reader.
class CardMangerWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gSystemParameter.IsDataUpLoad = false;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
        store().exec(u"DELETE FROM T_CARDMANGER"_s); // the demo's stock
        store().exec(u"INSERT INTO T_CARDMANGER (F_ID, F_INTERNALCARDID, F_TYPE, F_STATE, "
                     u"F_SHOPID, F_USERID) VALUES ('U001', 'SN-U', 'ID卡', '使用', '001', "
                     u"'admin'), ('N001', 'SN-N', 'ID卡', '正常', '001', 'admin')"_s);
        SetICCardReader(reader);
    }
    void TearDown() override
    {
        SetICCardReader(nullptr);
        SetVisualCardPrinter(nullptr);
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    QString stock()
    {
        QSqlQuery q = store().exec(u"SELECT F_ID || ':' || F_TYPE || ':' || "
                                   u"COALESCE(F_INTERNALCARDID, '') FROM T_CARDMANGER ORDER BY "
                                   u"F_ID"_s);
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString();
        return rows.join(u' ');
    }
    static void showAt1366(QWidget& w)
    {
        w.resize(1366, 768);
        w.show();
        QApplication::processEvents();
        QTest::qWait(20);
        QApplication::processEvents();
    }
    // A new blank card laid on the reader.
    void layCard(FakeICCardReader::Kind aKind, const QString& aSerial = {})
    {
        reader->present = true;
        reader->kind = aKind;
        reader->serial = aSerial;
        reader->plain = QString();
        reader->data.clear();
        reader->key.clear();
        reader->refusesWrites = false;
        reader->calls.clear();
    }
    static int rows(TDataSetGrid* aGrid) { return aGrid->model()->rowCount(); }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    RecordingMessageBox boxes;
    std::shared_ptr<FakeICCardReader> reader = std::make_shared<FakeICCardReader>();
};

} // namespace card_manger_windows_test

using card_manger_windows_test::CardMangerWindowsTest;
using card_manger_windows_test::CardTypeSelect;

// ID cards entered by hand: the serial is required and must be new; cards in use cannot be
// deleted; a pending deletion blocks new rows until saved or cancelled.
TEST_F(CardMangerWindowsTest, IDCardsAreEnteredWithANewSerialAndUsedCardsStay)
{
    TCardMangerForm form;
    showAt1366(form);
    EXPECT_EQ(QApplication::focusWidget(), form.dbeCardId);
    EXPECT_EQ(rows(form.grdCard), 2);
    form.chkShowNormalOnly->setChecked(true);
    form.ApplyStateFilter();
    EXPECT_EQ(rows(form.grdCard), 1);
    form.chkShowNormalOnly->setChecked(false);
    form.ApplyStateFilter();
    EXPECT_EQ(rows(form.grdCard), 2);

    form.btnSaveClick(); // nothing changed: nothing shown
    EXPECT_TRUE(boxes.shown().isEmpty());

    form.btnAddClick();
    EXPECT_EQ(QApplication::focusWidget(), form.dbeCardId);
    EXPECT_EQ(form.btnSave->text(), u"保存(&S)"_s);
    QTest::keyClicks(form.dbeCardId, u"ID100"_s);
    form.btnSaveClick();
    EXPECT_EQ(boxes.lastText(), u"序列号不能为空！"_s);
    form.dbeF_INTERNALCARDID->setText(u"SN-N"_s);
    form.SerialExit();
    EXPECT_EQ(boxes.lastText(), u"序列号已存在！请检查"_s);
    form.dbeF_INTERNALCARDID->setText(u"SN-100"_s);
    boxes.clear();
    form.btnSaveClick();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(stock(), u"ID100:ID卡:SN-100 N001:ID卡:SN-N U001:ID卡:SN-U"_s);
    saveScreenshot(form, u"CardMangerForm"_s);

    // The card in use is refused; another is deleted here only.
    ASSERT_TRUE(CardTypeSelect(form.grdCard, u"U001"_s));
    form.btnDeleteClick();
    EXPECT_EQ(boxes.lastText(), u"该卡已使用不允许删除！"_s);
    EXPECT_FALSE(form.IsDelete());
    ASSERT_TRUE(CardTypeSelect(form.grdCard, u"N001"_s));
    form.btnDeleteClick();
    EXPECT_TRUE(form.IsDelete());
    EXPECT_EQ(rows(form.grdCard), 2);
    for (QPushButton* b : {form.btnAdd, form.btnBatch}) {
        boxes.clear();
        b->click();
        EXPECT_EQ(boxes.lastText(), u"有删除数据请先保存或取消！"_s);
    }
    form.btnCancelClick();
    EXPECT_FALSE(form.IsDelete());
    EXPECT_EQ(rows(form.grdCard), 3);
    // A card entered and not saved would be lost to the batch window's loading.
    form.btnAddClick();
    QTest::keyClicks(form.dbeCardId, u"ID101"_s);
    form.btnBatchClick();
    EXPECT_EQ(boxes.lastText(), u"有未保存的数据请先保存或取消！"_s);
    form.btnCancelClick();
    EXPECT_EQ(stock(), u"ID100:ID卡:SN-100 N001:ID卡:SN-N U001:ID卡:SN-U"_s);
    ASSERT_TRUE(CardTypeSelect(form.grdCard, u"N001"_s));
    form.btnDeleteClick();
    form.btnSaveClick();
    EXPECT_FALSE(form.IsDelete());
    EXPECT_EQ(stock(), u"ID100:ID卡:SN-100 U001:ID卡:SN-U"_s);
}

// IC and M1 cards are written, then saved: a missing card, a card that already carries a
// stock number, a member card the user keeps and a card refusing the write save nothing.
TEST_F(CardMangerWindowsTest, ChipCardsAreWrittenThenSavedAndRefusalsLeaveTheCardAlone)
{
    gSystemParameter.CardPassword.clear();
    TCardMangerForm form;
    showAt1366(form);
    const auto newRow = [&](const QString& aID, const QString& aKind) {
        form.btnAddClick();
        QTest::keyClicks(form.dbeCardId, aID);
        form.dbcbCardType->setCurrentIndex(form.dbcbCardType->findText(aKind));
    };

    newRow(u"IC100"_s, u"IC卡"_s);
    EXPECT_EQ(form.btnSave->text(), u"写卡保存"_s);
    EXPECT_FALSE(form.dbeF_INTERNALCARDID->isVisible());
    reader->present = false;
    form.btnSaveClick();
    EXPECT_EQ(boxes.lastText(), u"未检测到IC卡或IC卡设置不正确！"_s);
    EXPECT_EQ(ICardForm(), nullptr) << "the reader window is freed";

    // A member's card: No leaves it as it was and the row pending.
    layCard(FakeICCardReader::Kind::IC);
    reader->data = u"member lines"_s;
    reader->key = TCardMangerLogic::CardKey();
    boxes.answerNext(IDNO);
    form.btnSaveClick();
    EXPECT_EQ(boxes.lastText(), u"该卡内已有会员数据，要覆盖吗？"_s);
    EXPECT_EQ(boxes.shown().last().flags & MB::DEFMASK, MB::DEFBUTTON2);
    EXPECT_TRUE(reader->plain.isNull());
    EXPECT_GT(TCardMangerLogic::Stock()->ChangeCount(), 0);
    // A card that takes no write.
    reader->refusesWrites = true;
    boxes.answerNext(IDYES);
    boxes.answerNext(IDYES);
    form.btnSaveClick();
    EXPECT_EQ(boxes.lastText(), u"写IC卡出错,请检查IC卡设备是否正常!是否继续？"_s);
    EXPECT_GT(TCardMangerLogic::Stock()->ChangeCount(), 0);
    // Yes to the overwrite: written and saved.
    reader->refusesWrites = false;
    boxes.answerNext(IDYES);
    boxes.clear();
    form.btnSaveClick();
    EXPECT_EQ(reader->plain, u"IC100"_s);
    EXPECT_EQ(TCardMangerLogic::Stock()->ChangeCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), form.btnAdd);

    // A card already carrying a stock number is not written again.
    newRow(u"IC101"_s, u"IC卡"_s);
    reader->calls.clear();
    form.btnSaveClick();
    EXPECT_EQ(boxes.lastText(), u"IC卡内已存在卡号[IC100],请检查!"_s);
    EXPECT_FALSE(reader->calls.join(u' ').contains(u"writePlain"_s));

    // An M1 card whose chip serial is in stock: not written, a fresh M1 row.
    layCard(FakeICCardReader::Kind::M1, u"SN-N"_s);
    form.dbeCardId->setText(u"M100"_s);
    form.dbcbCardType->setCurrentIndex(form.dbcbCardType->findText(u"M1卡"_s));
    form.btnSaveClick();
    EXPECT_EQ(boxes.lastText(), u"M1卡内已存在卡号[SN-N],请检查!"_s);
    EXPECT_TRUE(reader->plain.isNull());
    EXPECT_EQ(form.dbcbCardType->currentText(), u"M1卡"_s);
    EXPECT_TRUE(form.dbeCardId->text().isEmpty());
    // A new M1 card: its serial is stored with it.
    layCard(FakeICCardReader::Kind::M1, u"A1B2C3D4"_s);
    QTest::keyClicks(form.dbeCardId, u"M100"_s);
    form.btnSaveClick();
    EXPECT_EQ(reader->plain, u"M100"_s);
    EXPECT_EQ(stock(), u"IC100:IC卡: M100:M1卡:A1B2C3D4 N001:ID卡:SN-N U001:ID卡:SN-U"_s);
}

// A run issued on the countdown: three IC cards written and saved one by one; a card that
// refuses the write and a number another station took meanwhile ask whether to go on.
TEST_F(CardMangerWindowsTest, ABatchOnTheCountdownWritesAndSavesCardByCard)
{
    TBatchCardMangerForm batch;
    batch.cbType->setCurrentIndex(1); // IC卡
    showAt1366(batch);
    EXPECT_EQ(QApplication::focusWidget(), batch.edtFirst);
    EXPECT_EQ(batch.lblWriteState->text(), u"写入卡号"_s);
    QTest::keyClicks(batch.edtFirst, u"VIP"_s);
    batch.edtDigit->setText(u"6"_s);
    batch.edtStart->setText(u"1"_s);
    batch.edtAmount->setText(u"5"_s);
    batch.edtNumber1->setText(u"4"_s);
    batch.btnOkClick();
    EXPECT_EQ(batch.lblPage->text(), u"0/5"_s);
    EXPECT_EQ(batch.grdRun->model()->cellText(4, 0), u"VIP006"_s);

    // VIP003 is taken meanwhile by another station.
    store().exec(u"INSERT INTO T_CARDMANGER (F_ID, F_TYPE, F_STATE, F_SHOPID, F_USERID) VALUES "
                 u"('VIP003', 'IC卡', '正常', '001', 'admin')"_s);
    batch.chkReadTime->setChecked(true);
    batch.CTime = 2;
    layCard(FakeICCardReader::Kind::IC);
    batch.btnStartWriteClick();
    EXPECT_TRUE(batch.Timer1->isActive());
    EXPECT_EQ(batch.lblPage->text(), u"1/5"_s);
    batch.Timer1->stop();
    saveScreenshot(batch, u"BatchCardMangerForm"_s);
    const auto countDown = [&] {
        while (batch.TimeCount > 0 || batch.Timer1->isActive() || batch.aIndex == 0)
            if (batch.TimerTick(), batch.TimeCount == batch.CTime)
                break;
    };
    for (const QString& number : {u"VIP001"_s, u"VIP002"_s}) {
        layCard(FakeICCardReader::Kind::IC);
        countDown();
        EXPECT_EQ(reader->plain, number);
    }
    EXPECT_EQ(batch.aIndex, 3);
    // Each card saved is ticked on its own row.
    for (int row : {0, 1})
        EXPECT_EQ(batch.grdRun->model()->cellText(row, 1), u"√"_s) << row;
    EXPECT_EQ(batch.grdRun->model()->cellText(2, 1), QString());
    layCard(FakeICCardReader::Kind::IC);
    boxes.answerNext(IDYES);
    countDown();
    EXPECT_EQ(boxes.lastText(), u"该卡号已存在，是否跳过该卡号继续发卡？"_s);
    EXPECT_EQ(batch.aIndex, 4);
    layCard(FakeICCardReader::Kind::IC);
    reader->refusesWrites = true;
    boxes.answerNext(IDNO);
    countDown();
    EXPECT_EQ(boxes.lastText(), u"写IC卡出错,请检查IC卡设备是否正常!是否继续？"_s);
    EXPECT_FALSE(batch.btnPause->isEnabled()) << "the run stops";
    EXPECT_EQ(batch.aIndex, 4);

    // Started again: the issued cards leave the run, the rest is issued.
    batch.btnStartWriteClick();
    EXPECT_EQ(batch.lblPage->text(), u"1/3"_s);
    batch.Timer1->stop();
    for (int i = 0; i < 3; ++i) {
        layCard(FakeICCardReader::Kind::IC);
        boxes.answerNext(IDYES); // VIP003 again: skipped
        countDown();
    }
    QSqlQuery q = store().exec(
        u"SELECT COUNT(*) FROM T_CARDMANGER WHERE F_ID LIKE 'VIP%' AND F_TYPE = 'IC卡'"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 5);
    EXPECT_EQ(TCardMangerLogic::Stock()->ChangeCount(), 0);
}

// ID cards by hand: Enter in the serial box issues the current number; a serial in stock
// asks whether to skip it.
TEST_F(CardMangerWindowsTest, IDCardsByHandTakeTheSerialTypedAndEnter)
{
    TBatchCardMangerForm batch;
    showAt1366(batch);
    batch.edtDigit->setText(u"3"_s);
    batch.edtStart->setText(u"1"_s);
    batch.edtAmount->setText(u"2"_s);
    batch.btnOkClick();
    batch.btnStartWriteClick();
    EXPECT_EQ(QApplication::focusWidget(), batch.edtWriteID);
    QTest::keyClick(batch.edtWriteID, Qt::Key_Return);
    EXPECT_EQ(boxes.lastText(), u"ID卡序列号不能为空！"_s);
    QTest::keyClicks(batch.edtWriteID, u"SN-N"_s);
    boxes.answerNext(IDNO);
    QTest::keyClick(batch.edtWriteID, Qt::Key_Return);
    EXPECT_EQ(boxes.lastText(), u"该卡号序列号已存在，是否跳过该卡号继续发卡？"_s);
    EXPECT_EQ(batch.edtNowCardID->text(), u"001"_s);
    batch.edtWriteID->setText(u"SN-1"_s);
    QTest::keyClick(batch.edtWriteID, Qt::Key_Return);
    EXPECT_EQ(batch.edtNowCardID->text(), u"002"_s);
    EXPECT_EQ(batch.lblPage->text(), u"2/2"_s);
    EXPECT_EQ(QApplication::focusWidget(), batch.edtWriteID);
    QTest::keyClicks(batch.edtWriteID, u"SN-2"_s);
    QTest::keyClick(batch.edtWriteID, Qt::Key_Return);
    EXPECT_EQ(stock(), u"001:ID卡:SN-1 002:ID卡:SN-2 N001:ID卡:SN-N U001:ID卡:SN-U"_s);
    EXPECT_EQ(batch.grdRun->model()->cellText(1, 1), u"√"_s);

    // A visual-card shop always issues by hand.
    gShopWorkerQueueParameter.IsUseViewCard = true;
    batch.edtStart->setText(u"3"_s);
    batch.btnOkClick();
    batch.chkReadTime->setChecked(true);
    batch.btnStartWriteClick();
    EXPECT_EQ(boxes.lastText(), u"当前店内设置使用可视卡，需要【手工发卡】切换到下一张卡的写卡!"_s);
    EXPECT_FALSE(batch.chkReadTime->isChecked());
    EXPECT_FALSE(batch.Timer1->isActive());
}

// The reader window: its settings kept in "System.ini" [ICard], its test shows the serial of
// the card, never its data or the card key.
TEST_F(CardMangerWindowsTest, TheReaderWindowKeepsItsSettingsAndShowsOnlyTheSerial)
{
    layCard(FakeICCardReader::Kind::M1, u"A1B2C3D4"_s);
    reader->data = u"secret member data"_s;
    reader->key = u"card-key"_s;
    TICardForm form;
    showAt1366(form);
    EXPECT_EQ(QApplication::focusWidget(), form.cbbKey);
    form.btnTestClick();
    EXPECT_EQ(form.edtSerial->text(), u"A1B2C3D4"_s);
    for (QLineEdit* e : form.findChildren<QLineEdit*>())
        EXPECT_FALSE(e->text().contains(u"secret"_s) || e->text().contains(u"card-key"_s));
    QString read;
    form.cbOnlyReadSN->setChecked(true);
    EXPECT_TRUE(form.ReadAsciiData(read));
    EXPECT_EQ(read, u"A1B2C3D4"_s);
    saveScreenshot(form, u"ICardForm"_s);

    form.cbbKey->setCurrentIndex(form.cbbKey->findData(u"6"_s));
    form.edtCom->setText(u"/dev/kiv-none"_s);
    form.btnSaveClick();
    const TIniFile ini(systemIniPath());
    EXPECT_EQ(ini.ReadString(u"ICard"_s, u"Key"_s, {}), u"6"_s);
    EXPECT_EQ(ini.ReadString(u"ICard"_s, u"Com"_s, {}), u"/dev/kiv-none"_s);
    EXPECT_EQ(ini.ReadInteger(u"ICard"_s, u"OnlyReadSN"_s, 0), 1);
    TICardForm again;
    EXPECT_EQ(again.cbbKey->currentData().toString(), u"6"_s);
    EXPECT_TRUE(again.cbOnlyReadSN->isChecked());
    reader->present = false;
    again.btnTestClick();
    EXPECT_EQ(boxes.lastText(), u"未检测到IC卡或IC卡设置不正确！"_s);
}
