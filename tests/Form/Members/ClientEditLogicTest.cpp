#include "ClientEditLogic.h"
#include "CaseHistoryPhotoFrm.h"
#include "ClientEdiTFrm.h"
#include "ClientFingerPrintsFrm.h"
#include "CommemorateFrm.h"
#include "SupplementEditFrm.h"

#include "Screenshot.h"

#include "TestServer.h"

#include "../../online/FakeTorvixPlatform.h"

#include "AppInfo.h"
#include "ICCard.h"
#include "ICCardLogic.h"
#include "KivAppInfo.h"
#include "KivHttp.h"
#include "KivSystem.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "ServicePhoto.h"
#include "TorvixBase.h"
#include "WindowServices.h"
#include "catalogue/CatalogueDataSets.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ShopRuleClient.h"
#include "report/Report.h"
#include "report/ReportOutput.h"
#include "report/ReportPrepared.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace client_edit_logic_test {

// Shop 001 of the demo chain on loopback, the administrator logged in, a member M1 ("甲",
// mobile 13800000001, balance 50), a card stock of a free card (N001) and one in use (U001),
// the fake card reader, and the member texts recorded instead of sent.
class ClientEditLogicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock::setFixed(QDateTime(QDate(2026, 12, 20), QTime(9, 30)));
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gSystemParameter.IsDataUpLoad = false;
        gSystemParameter.IsMoneySaveCard = 0;
        gSystemParameter.IsUseInternalCard = false;
        gSystemParameter.DefaultPassWord = u"888888"_s;
        gShopWorkerQueueParameter.IsUseCardManger = 0;
        gShopWorkerQueueParameter.IsCompelVerificationClinetCanMoney = false;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
        store().exec(u"DELETE FROM T_CARDMANGER"_s);
        store().exec(u"INSERT INTO T_CARDMANGER (F_ID, F_INTERNALCARDID, F_TYPE, F_STATE, "
                     u"F_SHOPID, F_USERID) VALUES ('U001', 'SN-U', 'ID卡', '使用', '001', "
                     u"'admin'), ('N001', 'SN-N', 'ID卡', '正常', '001', 'admin')"_s);
        store().exec(u"INSERT INTO T_CLIENT (F_AUTOID, F_ID, F_NAME, F_MOVETEL, F_NAMEABC, "
                     u"F_STATE, F_SHOPID, F_ISSMSAWOKE, F_ISSMSMONTHFEE, F_LIMITMONEY, "
                     u"F_CANCOSTMONEY, F_INTEGRAL, F_SEX) VALUES (970001, 'M1', '甲', "
                     u"'13800000001', 'j', '正常', '001', 1, 1, ?, ?, ?, '男')"_s,
                     {money(Currency()), money(Currency(50)), money(Currency())});
        for (const char16_t* f :
             {u"F_REBATE", u"F_SERVEREBATE", u"F_SERVEREBATE1", u"F_SERVEREBATE2",
              u"F_SERVEREBATE3", u"F_GOODSREBATE", u"F_GOODSREBATE1"})
            store().exec(
                u"UPDATE T_CLIENT SET %1 = ? WHERE F_ID = 'M1'"_s.arg(QString::fromUtf16(f)),
                {money(Currency(100))});
        for (const char16_t* f : {u"F_SUPPLEMENTTOTALMONEY", u"F_SUPPLEMENTTOTALTIME",
                                  u"F_CONSUMETOTALMONEY", u"F_CONSUMETOTALTIME", u"F_CANDEBTMONEY"})
            store().exec(
                u"UPDATE T_CLIENT SET %1 = ? WHERE F_ID = 'M1'"_s.arg(QString::fromUtf16(f)),
                {money(Currency())});
        SetICCardReader(reader);
        logic.SetSmsSender([this](const QString& n, const QString& t) { sent << n + u':' + t; });
    }
    void TearDown() override
    {
        SetICCardReader(nullptr);
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
        Clock::setSource({});
    }
    Store& store() { return server.server().store(); }
    QVariant money(Currency c) { return store().driver().moneyValue(c); }
    QString value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : QString();
    }
    TClientEditSaveInput input(const QString& aCard, const QString& aName)
    {
        TClientEditSaveInput in;
        in.CardText = aCard;
        in.NameText = aName;
        return in;
    }
    // A new member typed in: the card number box left, then the name.
    TClientEditSaveAnswer addMember(const QString& aCard, const QString& aName)
    {
        EXPECT_TRUE(logic.Load(QString()));
        QString card = aCard;
        if (!logic.CardNumberLeft(card))
            return {};
        return logic.Save(input(card, aName));
    }

public:
    void set(const QString& aField, const QString& aValue)
    {
        TClientDataSet& m = logic.Client();
        if (m.State() != dsEdit && m.State() != dsInsert)
            m.Edit();
        m.FieldByName(aField)->SetAsString(aValue);
    }

protected:
    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    RecordingMessageBox boxes;
    std::shared_ptr<FakeICCardReader> reader = std::make_shared<FakeICCardReader>();
    TClientEditLogic logic;
    QStringList sent;
};

} // namespace client_edit_logic_test

using client_edit_logic_test::ClientEditLogicTest;

// A new member is stored once with his running number, a sealed default password the
// server digests (no station reads it), the stock card turned "使用"; a number that is
// taken is refused when the box is left, and a save without change says so.
TEST_F(ClientEditLogicTest, ANewMemberIsStoredWithHisStockCardAndATakenNumberIsRefused)
{
    gShopWorkerQueueParameter.IsUseCardManger = 1;
    // Neither stocked nor free: refused before anything is sent.
    TClientEditSaveAnswer a = addMember(u"X404"_s, u"乙"_s);
    EXPECT_FALSE(a.Saved);
    EXPECT_EQ(boxes.lastText(), u"该卡未进行发卡,请检查！"_s);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_ID = 'X404'"_s), u"0"_s);

    // The stock card's internal code typed turns into its number.
    ASSERT_TRUE(logic.Load(QString()));
    QString card = u"SN-N"_s;
    ASSERT_TRUE(logic.CardNumberLeft(card));
    EXPECT_EQ(card, u"N001"_s);
    a = logic.Save(input(u" N001 "_s, u" 乙 "_s));
    ASSERT_TRUE(a.Saved) << boxes.lastText().toStdString();
    EXPECT_EQ(a.Tip, u"恭喜,保存成功"_s);
    EXPECT_EQ(value(u"SELECT F_NAME || ':' || F_INTERNALCARDID || ':' || F_STATE FROM T_CLIENT "
                    u"WHERE F_ID = 'N001'"_s),
              u"乙:SN-N:正常"_s);
    EXPECT_NE(value(u"SELECT F_AUTOID FROM T_CLIENT WHERE F_ID = 'N001'"_s), u"0"_s);
    const QString stored = value(u"SELECT F_PASSWORD FROM T_CLIENT WHERE F_ID = 'N001'"_s);
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_NE(stored, u"888888"_s);
    EXPECT_NE(stored, TKivSystem::PowerEncry(u"888888"_s,
                                             TKivAppInfo(dir.path() + u'/').SettingsCipherKey()));
    EXPECT_EQ(value(u"SELECT F_STATE FROM T_CARDMANGER WHERE F_ID = 'N001'"_s), u"使用"_s);

    // The number is now taken.
    ASSERT_TRUE(logic.Load(QString()));
    card = u"N001"_s;
    EXPECT_FALSE(logic.CardNumberLeft(card));
    EXPECT_EQ(boxes.lastText(), u"卡号已经存在，请检查！"_s);
    EXPECT_EQ(card, u"N001"_s);

    // Opened again and saved as it is.
    ASSERT_TRUE(logic.Load(u"N001"_s));
    a = logic.Save(input(u"N001"_s, u"乙"_s));
    EXPECT_TRUE(a.Saved);
    EXPECT_TRUE(a.NothingChanged);
    EXPECT_EQ(a.Tip, u"您没做任何修改"_s);
}

// The checks in their order, each refusing with its text and nothing stored.
TEST_F(ClientEditLogicTest, TheChecksRefuseInTheirOrder)
{
    struct Case
    {
        const char* name;
        std::function<void(ClientEditLogicTest&)> prepare;
        QString card;
        QString text;
        TClientEditFocus focus;
    };
    const Case cases[] = {
        {"long number in room-board shops",
         [](ClientEditLogicTest&) { gShopWorkerQueueParameter.IsUseVODMode = true; },
         u"12345678901"_s, u"会员卡长度不能超过10位数!"_s, TClientEditFocus::CardNumber},
        {"empty number", [](ClientEditLogicTest&) {}, u"  "_s, u"卡号不能为空！"_s,
         TClientEditFocus::CardNumber},
        {"own introducer", [](ClientEditLogicTest& t) { t.set(u"F_INTRODUCERID"_s, u"Z9"_s); },
         u"Z9"_s, u"推荐人不能和会员相同，请检查！"_s, TClientEditFocus::Introducer},
        {"strict stock without a row and an empty chip code",
         [](ClientEditLogicTest&) {
             gShopWorkerQueueParameter.IsUseCardManger = 1;
             gSystemParameter.IsUseInternalCard = true;
         },
         u"Z9"_s, u"该卡未进行发卡或已被其他会员使用,请检查！"_s, TClientEditFocus::CardNumber},
        {"unknown home shop", [](ClientEditLogicTest& t) { t.set(u"F_SHOPID"_s, u"777"_s); },
         u"Z9"_s, u"店号不存在，请检查！"_s, TClientEditFocus::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gShopWorkerQueueParameter.IsUseVODMode = false;
        gShopWorkerQueueParameter.IsUseCardManger = 0;
        gSystemParameter.IsUseInternalCard = false;
        ASSERT_TRUE(logic.Load(QString()));
        c.prepare(*this);
        const TClientEditSaveAnswer a = logic.Save(input(c.card, u"丙"_s));
        EXPECT_FALSE(a.Saved);
        EXPECT_EQ(boxes.lastText(), c.text);
        EXPECT_EQ(a.Focus, c.focus);
        EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_NAME = '丙'"_s), u"0"_s);
    }
    // Two password boxes that differ send the cashier back to the password page.
    ASSERT_TRUE(logic.Load(QString()));
    TClientEditSaveInput in = input(u"Z9"_s, u"丙"_s);
    in.Password1 = u"123456"_s;
    in.Password2 = u"123457"_s;
    const TClientEditSaveAnswer a = logic.Save(in);
    EXPECT_FALSE(a.Saved);
    EXPECT_TRUE(a.ShowPasswordPage);
    EXPECT_EQ(a.Tip1, u"修改密码有错,请重新设置密码!"_s);
}

// A stored member: a stop writes one "停卡" row and its undoing "取消停卡"; switching SMS off
// clears the month fee in the same save, and the journal names it; the change texts reach
// their numbers once, placeholders in any letter case filled.
TEST_F(ClientEditLogicTest, StateRowsJournalAndTheChangeTexts)
{
    QFile sms(dir.path() + u"/SMSSetup.ini"_s);
    ASSERT_TRUE(sms.open(QIODevice::WriteOnly));
    sms.write("[SMS]\r\nIsUpdateName=1\r\nIsUpdatePhone=1\r\nIsNewPhone=1\r\n");
    sms.close();
    TAppInfo(dir.path() + u'/').setUpdateName(u"[姓名]您好,[旧姓名]改为[新姓名],卡号[卡号]"_s);

    for (const auto& [state, content] :
         {std::pair{u"停用"_s, u"停卡"_s}, std::pair{u"正常"_s, u"取消停卡"_s}}) {
        ASSERT_TRUE(logic.Load(u"M1"_s));
        set(u"F_STATE"_s, state);
        ASSERT_TRUE(logic.Save(input(u"M1"_s, u"甲"_s)).Saved) << boxes.lastText().toStdString();
        EXPECT_EQ(value(u"SELECT F_CONTENT || ':' || F_USERID FROM T_CLIENTSTATECHANGELOG WHERE "
                        u"F_CLIENTID = 'M1' ORDER BY F_AUTOID DESC"_s),
                  content + u":admin"_s);
    }
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_CLIENTSTATECHANGELOG WHERE F_CLIENTID = 'M1'"_s),
              u"2"_s);
    EXPECT_TRUE(sent.isEmpty());

    ASSERT_TRUE(logic.Load(u"M1"_s));
    set(u"F_MOVETEL"_s, u"13900000002"_s);
    logic.Client().FieldByName(u"F_ISSMSAWOKE")->SetAsInteger(0);
    EXPECT_EQ(logic.JournalRemark(),
              u"/会员手机号:13800000001修改成13900000002/取消接收系统短信"_s);
    logic.Client().FieldByName(u"F_ISSMSAWOKE")->SetAsInteger(1);
    ASSERT_TRUE(logic.Save(input(u"M1"_s, u"甲二"_s)).Saved);
    EXPECT_EQ(logic.JournalRemark().isEmpty(), false);
    ASSERT_EQ(sent.size(), 2) << sent.join(u'|').toStdString();
    EXPECT_EQ(sent.at(0), u"13900000002:甲二您好,甲改为甲二,卡号M1"_s);
    EXPECT_TRUE(sent.at(1).startsWith(u"13900000002:尊敬的会员,您卡号为M1的手机号由13800000001改为"
                                      u"13900000002"_s))
        << sent.at(1).toStdString();

    // SMS off takes the month fee with it.
    sent.clear();
    ASSERT_TRUE(logic.Load(u"M1"_s));
    logic.Client().Edit();
    logic.Client().FieldByName(u"F_ISSMSAWOKE")->SetAsInteger(0);
    ASSERT_TRUE(logic.Save(input(u"M1"_s, u"甲二"_s)).Saved);
    EXPECT_EQ(value(u"SELECT F_ISSMSAWOKE || F_ISSMSMONTHFEE FROM T_CLIENT WHERE F_ID = 'M1'"_s),
              u"00"_s);
    EXPECT_TRUE(sent.isEmpty()) << "no text to a member who turned texts off";
}

// The welcome text with the salutation, once.
TEST_F(ClientEditLogicTest, ANewMemberIsWelcomedOnce)
{
    QFile sms(dir.path() + u"/SMSSetup.ini"_s);
    ASSERT_TRUE(sms.open(QIODevice::WriteOnly));
    sms.write("[SMS]\r\nIsClientAddDaySend=1\r\n");
    sms.close();
    TAppInfo(dir.path() + u'/').setClientAddDayMsg(u"[称呼][姓名]于[日期]入会,卡号[卡号]"_s);
    ASSERT_TRUE(logic.Load(QString()));
    set(u"F_MOVETEL"_s, u"13700000003"_s);
    set(u"F_SEX"_s, u"女"_s);
    ASSERT_TRUE(logic.Save(input(u"W1"_s, u"丁"_s)).Saved) << boxes.lastText().toStdString();
    EXPECT_EQ(sent, QStringList{u"13700000003:女士丁于2026年12月20日入会,卡号W1"_s});
}

// Stored-value cards (mode 1): a new member's card carries balance 0 and rebates 100; a
// card that holds another member refuses the save before anything is stored; a failed
// write after the save says the member is saved and offers to write again.
TEST_F(ClientEditLogicTest, CardsAreCheckedBeforeTheSaveAndWrittenAfterIt)
{
    gSystemParameter.IsMoneySaveCard = 1;
    gSystemParameter.CardPassword =
        TKivSystem::PowerEncry(u"CARDKEY"_s, TKivAppInfo(dir.path() + u'/').SettingsCipherKey());
    reader->present = true;
    reader->kind = FakeICCardReader::Kind::IC;
    reader->data.clear();
    reader->key.clear();
    ASSERT_TRUE(logic.Load(QString()));
    set(u"F_CARDTYPEID"_s, u"T1"_s);
    logic.Client().FieldByName(u"F_SERVEREBATE")->SetAsCurrency(Currency(80));
    ASSERT_TRUE(logic.Save(input(u"C1"_s, u"戊"_s)).Saved) << boxes.lastText().toStdString();
    QStringList lines = reader->data.split(u'\r');
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines.at(0), u"C1"_s);
    EXPECT_EQ(lines.at(6), u"0"_s);
    EXPECT_EQ(lines.at(4), u"100"_s);
    EXPECT_EQ(lines.at(10), u"001"_s);

    // The card of C1 laid on the reader while M1 is renamed: refused, nothing stored.
    ASSERT_TRUE(logic.Load(u"M1"_s));
    const TClientEditSaveAnswer refused = logic.Save(input(u"M1"_s, u"甲三"_s));
    EXPECT_FALSE(refused.Saved);
    EXPECT_FALSE(refused.MemberStored);
    EXPECT_EQ(boxes.lastText(), u"不能将其他卡的信息保存到本卡上,请检查!"_s);
    EXPECT_EQ(value(u"SELECT F_NAME FROM T_CLIENT WHERE F_ID = 'M1'"_s), u"甲"_s);

    // A 10-line card of M1 is accepted and extended; the write fails once, is retried.
    reader->data = QStringList{u"M1"_s,  u"甲"_s, QString(), u"100"_s,  u"100"_s,
                               u"100"_s, u"50"_s, QString(), QString(), u"0"_s}
                       .join(u'\r');
    reader->refusesWrites = true;
    boxes.answerNext(IDNO);
    ASSERT_TRUE(logic.Load(u"M1"_s));
    TClientEditSaveAnswer a = logic.Save(input(u"M1"_s, u"甲三"_s));
    EXPECT_TRUE(a.Saved);
    EXPECT_TRUE(a.MemberStored);
    EXPECT_TRUE(boxes.lastText().contains(u"会员资料已保存，卡未写入"_s));
    EXPECT_EQ(value(u"SELECT F_NAME FROM T_CLIENT WHERE F_ID = 'M1'"_s), u"甲三"_s);
    // A remark alone does not touch the card.
    reader->calls.clear();
    ASSERT_TRUE(logic.Load(u"M1"_s));
    set(u"F_REMARK"_s, u"只改备注"_s);
    ASSERT_TRUE(logic.Save(input(u"M1"_s, u"甲三"_s)).Saved);
    EXPECT_TRUE(reader->calls.isEmpty()) << reader->calls.join(u',').toStdString();

    // Cards holding only their number: a new member's number is written plain after the
    // save, and only when "数据存入IC卡" is ticked; a failed write keeps the save.
    gSystemParameter.IsMoneySaveCard = 2;
    reader->refusesWrites = false;
    struct Case
    {
        QString card;
        bool tick;
        bool refuses;
        QString onCard;
    };
    for (const Case& c : {Case{u"C2"_s, true, false, u"C2"_s}, Case{u"C3"_s, false, false, {}},
                          Case{u"C4"_s, true, true, {}}}) {
        reader->plain.clear();
        reader->refusesWrites = c.refuses;
        boxes.clear();
        ASSERT_TRUE(logic.Load(QString()));
        TClientEditSaveInput in = input(c.card, u"辛"_s);
        in.WriteToCard = c.tick;
        const TClientEditSaveAnswer saved = logic.Save(in);
        EXPECT_TRUE(saved.Saved) << c.card.toStdString();
        EXPECT_EQ(reader->plain, c.onCard) << c.card.toStdString();
        EXPECT_EQ(boxes.lastText(),
                  c.refuses ? u"写IC卡号出错,请检查IC卡设备是否正常!"_s : QString())
            << c.card.toStdString();
        EXPECT_EQ(value(u"SELECT F_NAME FROM T_CLIENT WHERE F_ID = ?"_s, {c.card}), u"辛"_s);
    }
}

// Photo files stay inside the photo folder whatever the name holds.
TEST_F(ClientEditLogicTest, APhotoNameCannotLeaveThePhotoFolder)
{
    const QString folder = dir.path() + u"/photo"_s;
    for (const auto& [card, name] :
         {std::pair{u"A1"_s, u"../../etc/passwd"_s}, std::pair{u"..\\.."_s, u"x"_s},
          std::pair{u"A1"_s, u"张三"_s}}) {
        const QString file = TClientEditLogic::PhotoFile(folder, card, name);
        EXPECT_TRUE(file.startsWith(folder + u'/')) << file.toStdString();
        EXPECT_FALSE(file.mid(folder.size() + 1).contains(u'/')) << file.toStdString();
        EXPECT_FALSE(file.contains(u".."_s)) << file.toStdString();
    }
    EXPECT_EQ(TClientEditLogic::PhotoFile(folder, u"A1"_s, u"张三"_s), folder + u"/A1张三.jpg"_s);
}

// A mobile number is 11 characters; "SMSHead.Ini" limits the heads when it lists some.
TEST_F(ClientEditLogicTest, MobileNumbersFollowTheHeadsFile)
{
    EXPECT_TRUE(TClientEditLogic::ValidMobile(u"99912345678"_s, dir.path()));
    EXPECT_FALSE(TClientEditLogic::ValidMobile(u"1381234567"_s, dir.path()));
    QFile heads(dir.path() + u"/SMSHead.Ini"_s);
    ASSERT_TRUE(heads.open(QIODevice::WriteOnly));
    heads.write("[SMSHead]\r\nHead=138,139\r\n");
    heads.close();
    EXPECT_TRUE(TClientEditLogic::ValidMobile(u"13912345678"_s, dir.path()));
    EXPECT_FALSE(TClientEditLogic::ValidMobile(u"99912345678"_s, dir.path()));
}

namespace client_edit_logic_test {
void showAt1366(QWidget& w)
{
    w.resize(1366, 768);
    w.show();
    QApplication::processEvents();
    QTest::qWait(20);
    QApplication::processEvents();
}
} // namespace client_edit_logic_test

// The editor as the cashier meets it: a new member with the focus in the card number box,
// typed and saved from the boxes, the window ready for the next one; a stored member
// opened for editing, his contacts masked without right 91 and kept as stored on saving.
TEST_F(ClientEditLogicTest, TheEditorAddsAMemberFromItsBoxesAndMasksContactsWithoutTheRight)
{
    using client_edit_logic_test::showAt1366;
    gShopWorkerQueueParameter.IsUseNongenericCard = true;
    auto camera = std::make_shared<FakeServicePhoto>();
    SetServicePhoto(camera);
    {
        TClientEdiTForm form;
        form.SetCanChangeID(false);
        form.SetID(QString());
        showAt1366(form);
        EXPECT_EQ(QApplication::focusWidget(), form.edtID);
        saveScreenshot(form, u"ClientEdiTForm-new"_s);
        form.edtID->setText(u"E100"_s);
        QTest::keyClick(form.edtID, Qt::Key_Return);
        form.edtIDExit();
        form.edtName->setText(u"己"_s);
        form.edtMoveTel->setText(u"13600000004"_s);
        form.edtRemark->setText(u"新会员"_s);
        // The QQ box, the own-shop flag and the WeChat choice are the member's too.
        form.edtQQ->setText(u"778899"_s);
        ASSERT_TRUE(form.chkNongeneric->isVisible() && form.chkNongeneric->isEnabled());
        form.chkNongeneric->setChecked(true);
        form.cbWeiXin->setCurrentIndex(2);
        ASSERT_TRUE(form.bbtnSaveClick()) << boxes.lastText().toStdString();
        EXPECT_EQ(value(u"SELECT F_NAME || ':' || F_MOVETEL || ':' || F_REMARK || ':' || F_SEX "
                        u"FROM T_CLIENT WHERE F_ID = 'E100'"_s),
                  u"己:13600000004:新会员:男"_s);
        EXPECT_EQ(value(u"SELECT F_QQ || ':' || F_IsNongenericCard || ':' || "
                        u"F_IsAllowWeiXinCheckConsume FROM T_CLIENT WHERE F_ID = 'E100'"_s),
                  u"778899:1:2"_s);
        EXPECT_TRUE(form.edtID->text().isEmpty()) << "ready for the next new member";
        EXPECT_TRUE(form.edtID->isEnabled());
        // Read back, the boxes show what was stored.
        TClientEdiTForm again;
        again.SetCanChangeID(true);
        again.SetID(u"E100"_s);
        EXPECT_EQ(again.edtQQ->text(), u"778899"_s);
        EXPECT_TRUE(again.chkNongeneric->isChecked());
        EXPECT_EQ(again.cbWeiXin->currentIndex(), 2);
        form.close();
    }
    // The desk camera was told the work, took a picture on Enter in the card box and at the
    // save, ended the series saved, and unsaved when the windows closed.
    EXPECT_TRUE(camera->calls.contains(u"key::修改会员"_s))
        << camera->calls.join(u',').toStdString();
    EXPECT_GE(camera->calls.count(u"take"_s), 2) << camera->calls.join(u',').toStdString();
    EXPECT_TRUE(camera->calls.contains(u"end:1"_s)) << camera->calls.join(u',').toStdString();
    EXPECT_EQ(camera->calls.last(), u"end:0"_s) << camera->calls.join(u',').toStdString();
    SetServicePhoto(nullptr);
    store().exec(
        u"UPDATE T_CLIENT SET F_ADDRESS = '中山路1号', F_OPENID = 'OID1' WHERE F_ID = 'M1'"_s);
    gPopedomValue[91 - 1] = u'5';
    TClientEdiTForm form;
    form.SetCanChangeID(true);
    form.SetID(u"M1"_s);
    showAt1366(form);
    EXPECT_EQ(QApplication::focusWidget(), form.edtName);
    EXPECT_FALSE(form.edtID->isEnabled());
    EXPECT_EQ(form.edtAddress->text(), u"**********"_s);
    EXPECT_EQ(form.edtMoveTel->text(), u"**********"_s);
    EXPECT_TRUE(form.edtAddress->isReadOnly());
    EXPECT_EQ(form.edtBalance.at(0)->text(), u"50"_s);
    saveScreenshot(form, u"ClientEdiTForm-edit"_s);
    form.edtRemark->setText(u"老会员"_s);
    ASSERT_TRUE(form.bbtnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(value(u"SELECT F_ADDRESS || ':' || F_MOVETEL || ':' || F_REMARK FROM T_CLIENT "
                    u"WHERE F_ID = 'M1'"_s),
              u"中山路1号:13800000001:老会员"_s);
    EXPECT_EQ(form.edtID->text(), u"M1"_s) << "the same member reloaded";
}

// "保存/充值(&B)": the member saved, a new one offered his fingerprints (right 292), then the
// recharge of the saved card, after which the editor shows the member again.
TEST_F(ClientEditLogicTest, SaveAndRechargeOpensTheRechargeOfTheSavedCard)
{
    gShopWorkerQueueParameter.IsUseClientFingerPrints = true;
    QStringList ran;
    const TClientEdiTForm::DialogRunner saved = TClientEdiTForm::RunDialog();
    TClientEdiTForm::RunDialog() = [&](QDialog& aWindow) {
        if (auto* fingers = qobject_cast<TClientFingerPrintsForm*>(&aWindow))
            ran << u"指纹:"_s + fingers->ClientID();
        else if (auto* local = qobject_cast<TSupplementEdiTForm*>(&aWindow))
            ran << u"充值:"_s + local->dbeID->text();
        else
            ran << QString::fromLatin1(aWindow.metaObject()->className());
    };
    struct Case
    {
        QString card;
        bool fingerRight;
        QStringList expected;
    };
    for (const Case& c : {Case{u"E200"_s, true, {u"指纹:E200"_s, u"充值:E200"_s}},
                          Case{u"E201"_s, false, {u"充值:E201"_s}}}) {
        ran.clear();
        gPopedomValue[292 - 1] = c.fingerRight ? u'6' : u'5';
        TClientEdiTForm form;
        form.SetCanChangeID(false);
        form.SetID(QString());
        EXPECT_TRUE(form.bbtnSaveAndSupplement->isEnabled());
        form.edtID->setText(c.card);
        form.edtIDExit();
        boxes.clear();
        EXPECT_FALSE(form.bbtnSaveAndSupplementClick());
        EXPECT_EQ(boxes.lastText(), u"姓名字段数据异常, 请检查!"_s);
        form.edtName->setText(u"庚"_s);
        ASSERT_TRUE(form.bbtnSaveAndSupplementClick()) << boxes.lastText().toStdString();
        EXPECT_EQ(ran, c.expected) << c.card.toStdString();
        EXPECT_EQ(value(u"SELECT F_NAME FROM T_CLIENT WHERE F_ID = ?"_s, {c.card}), u"庚"_s);
        EXPECT_EQ(form.edtID->text(), c.card) << "the member shown again after the recharge";
        // A stored member is never offered fingerprints.
        ran.clear();
        form.edtRemark->setText(u"改"_s);
        ASSERT_TRUE(form.bbtnSaveAndSupplementClick()) << boxes.lastText().toStdString();
        EXPECT_EQ(ran, QStringList{u"充值:"_s + c.card});
    }
    gPopedomValue = QString(400, u'6');
    gPopedomValue[9 - 1] = u'5';
    TClientEdiTForm noRight;
    noRight.SetID(QString());
    EXPECT_FALSE(noRight.bbtnSaveAndSupplement->isEnabled());
    TClientEdiTForm::RunDialog() = saved;
}

// The shop's members on the online platform: the editor reads the member there, refuses a
// number the platform holds, and saves the member with his state change in one request,
// numbered by the platform; the shop's server gets nothing.
TEST_F(ClientEditLogicTest, OnlineTheMemberIsReadAndSavedOnThePlatform)
{
    FakeTorvixPlatform platform;
    gShopWorkerQueueParameter.EnableOnlineMemberService = true;
    gShopWorkerQueueParameter.OnlineMemberServiceURI = platform.base();
    SetTorvixToken({});
    SetTorvixLogin(platform.login());
    TorvixLoginIfEnabled();
    platform.addMember(QJsonObject{{u"id"_s, u"W1"_s},
                                   {u"name"_s, u"线上甲"_s},
                                   {u"state"_s, u"正常"_s},
                                   {u"shopId"_s, u"001"_s},
                                   {u"autoId"_s, 7},
                                   {u"canCostMoney"_s, 20}});
    const auto edits = [&] {
        QList<QJsonObject> out;
        for (const FakeTorvixPlatform::Request& r : platform.requests())
            if (r.target == "/client/editClient")
                out << QJsonDocument::fromJson(r.body).object();
        return out;
    };

    ASSERT_TRUE(logic.Load(QString()));
    QString card = u"W1"_s;
    boxes.clear();
    EXPECT_FALSE(logic.CardNumberLeft(card));
    EXPECT_EQ(boxes.lastText(), u"卡号已经存在，请检查！"_s);
    card = u"W2"_s;
    ASSERT_TRUE(logic.CardNumberLeft(card));
    TClientEditSaveAnswer a = logic.Save(input(u"W2"_s, u"线上乙"_s));
    ASSERT_TRUE(a.Saved) << boxes.lastText().toStdString();
    ASSERT_EQ(edits().size(), 1);
    const QJsonObject added = edits().last().value(u"client"_s).toObject();
    EXPECT_EQ(added.value(u"id"_s).toString(), u"W2"_s);
    EXPECT_EQ(added.value(u"name"_s).toString(), u"线上乙"_s);
    EXPECT_EQ(added.value(u"autoId"_s).toInt(), 1) << "numbered by the platform";
    EXPECT_EQ(platform.member(u"W2"_s).value(u"name"_s).toString(), u"线上乙"_s);

    ASSERT_TRUE(logic.Load(u"W1"_s));
    EXPECT_EQ(logic.Client().FieldByName(u"F_NAME")->AsString(), u"线上甲"_s);
    EXPECT_EQ(logic.Client().FieldByName(u"F_CANCOSTMONEY")->AsCurrency(), Currency(20));
    set(u"F_STATE"_s, u"停用"_s);
    a = logic.Save(input(u"W1"_s, u"线上甲"_s));
    ASSERT_TRUE(a.Saved) << boxes.lastText().toStdString();
    ASSERT_EQ(edits().size(), 2);
    const QJsonObject stateLog = edits().last().value(u"clientStateChangeLog"_s).toObject();
    const auto key = [&](const QString& aName) -> QJsonValue {
        for (auto it = stateLog.begin(); it != stateLog.end(); ++it)
            if (it.key().compare(aName, Qt::CaseInsensitive) == 0)
                return it.value();
        return QJsonValue();
    };
    EXPECT_EQ(key(u"content"_s).toString(), u"停卡"_s);
    EXPECT_EQ(key(u"autoId"_s).toInt(), 2) << "numbered by the platform";
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_ID IN ('W1', 'W2')"_s), u"0"_s);
    SetTorvixLogin({});
    SetTorvixToken({});
}

// Alt+F11's test messages: addressed by the platform user id first, the open id otherwise
// (then with the time card message too), "null" counting as none.
TEST(ClientEditWeChatTest, EveryTemplateGoesToOneAddress)
{
    struct Case
    {
        QString openId;
        QString userId;
        int taken;
        QString address;
    };
    for (const Case& c :
         {Case{u"OID1"_s, u"KU1"_s, 3, u"\"kivUserId\":\"KU1\""_s},
          Case{u"OID1"_s, u"null"_s, 4, u"\"userOpenId\":\"OID1\""_s},
          Case{u" "_s, u""_s, -1, QString()}, Case{u"NULL"_s, u""_s, -1, QString()}}) {
        QStringList posted;
        EXPECT_EQ(TClientEditLogic::TestAllWeChatMessages(c.openId, c.userId,
                                                          [&](const QString& aJson) {
                                                              posted << aJson;
                                                              return true;
                                                          }),
                  c.taken)
            << c.openId.toStdString() << "/" << c.userId.toStdString();
        for (const QString& json : posted) {
            EXPECT_TRUE(json.contains(c.address)) << json.toStdString();
            EXPECT_FALSE(json.contains(u"OID1"_s) && json.contains(u"KU1"_s)) << "one address";
        }
    }
}

// Important dates: a new date without a name stays pending, saving again after the name
// gives it one number; a deletion asks first and removes the row on the server.
TEST_F(ClientEditLogicTest, AnImportantDateWaitsForItsNameAndIsNumberedOnce)
{
    using client_edit_logic_test::showAt1366;
    TCommemorateForm form;
    form.SetClientId(u"M1"_s);
    showAt1366(form);
    form.btnAddClick();
    EXPECT_TRUE(form.edtName->isEnabled());
    form.edtDate->setText(u"2027-03-08"_s);
    form.btnSaveClick();
    EXPECT_EQ(boxes.lastText(), u"名称为必填项！"_s);
    EXPECT_TRUE(form.Logic().Pending());
    form.btnAddClick(); // ignored while pending
    form.edtName->setText(u"结婚纪念日"_s);
    form.edtMessage->setText(u"纪念日快乐"_s);
    form.btnSaveClick();
    EXPECT_EQ(boxes.lastText(), u"保存成功！"_s);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_COMMEMORATE WHERE F_CLIENTID = 'M1'"_s), u"1"_s);
    EXPECT_EQ(value(u"SELECT F_NAME || ':' || F_MESSAGE FROM T_COMMEMORATE WHERE F_CLIENTID = "
                    u"'M1'"_s),
              u"结婚纪念日:纪念日快乐"_s);
    EXPECT_FALSE(form.edtName->isEnabled());
    saveScreenshot(form, u"CommemorateForm"_s);

    form.rowChosen(0);
    boxes.answerNext(IDNO);
    form.btnDeleteClick();
    EXPECT_EQ(boxes.lastText(), u"您确定要删除名称【结婚纪念日】的重要提醒吗？\n"_s);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_COMMEMORATE WHERE F_CLIENTID = 'M1'"_s), u"1"_s);
    boxes.answerNext(IDYES);
    form.btnDeleteClick();
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_COMMEMORATE WHERE F_CLIENTID = 'M1'"_s), u"0"_s);
}

// Case pictures live in the member's folder under the photo folder: none without a folder,
// an import of the same name replaces the file, a member id with ".." stays inside.
TEST_F(ClientEditLogicTest, CasePicturesStayInTheMembersFolder)
{
    using client_edit_logic_test::showAt1366;
    gSystemParameter.LocalPhotoPath = u"Photo\\"_s;
    const QString source = dir.path() + u"/x光片.png"_s;
    QPixmap picture(320, 240);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(source));
    TCaseHistoryPhotoForm form;
    form.SetClientID(u"M1"_s);
    showAt1366(form);
    EXPECT_EQ(form.lbPhotoFileName->count(), 0);
    form.Import(source);
    form.Import(source);
    EXPECT_EQ(form.lbPhotoFileName->count(), 1);
    EXPECT_TRUE(QFileInfo::exists(dir.path() + u"/Photo/M1/x光片.png"_s));
    EXPECT_FALSE(form.imgPhoto->pixmap().isNull());
    saveScreenshot(form, u"CaseHistoryPhotoForm"_s);
    form.SetClientID(u"M2"_s);
    EXPECT_EQ(form.lbPhotoFileName->count(), 0);
    EXPECT_TRUE(form.imgPhoto->pixmap().isNull());
    form.SetClientID(u"M1"_s);
    form.btnDeleteClick();
    EXPECT_EQ(form.lbPhotoFileName->count(), 0);

    const QString folder = TCaseHistoryPhotos::Folder(u"../../x"_s);
    EXPECT_TRUE(folder.startsWith(dir.path() + u"/Photo/"_s)) << folder.toStdString();
    EXPECT_FALSE(folder.contains(u".."_s));
}

// Reading a stored-value card (mode 1): a 10-line card is extended and its member loaded;
// a card that agrees asks nothing; "卡->电脑" takes the name but never the balance, and the
// next save writes the card again from the server's member.
TEST_F(ClientEditLogicTest, ReadingACardLoadsItsMemberAndNeverTakesItsBalance)
{
    gSystemParameter.IsMoneySaveCard = 1;
    gSystemParameter.CardPassword =
        TKivSystem::PowerEncry(u"CARDKEY"_s, TKivAppInfo(dir.path() + u'/').SettingsCipherKey());
    reader->present = true;
    reader->kind = FakeICCardReader::Kind::IC;
    reader->key = u"CARDKEY"_s;
    const auto card = [&](const QString& aName, const QString& aBalance) {
        reader->data = QStringList{u"M1"_s,  aName,    QString(), u"100"_s,  u"100"_s,
                                   u"100"_s, aBalance, QString(), QString(), u"0"_s}
                           .join(u'\r');
    };
    bool close = true;
    bool keep = true;
    // Agreeing: no question.
    card(u"甲"_s, u"50"_s);
    ASSERT_TRUE(logic.Load(QString()));
    boxes.clear();
    ASSERT_TRUE(logic.ReadCard(close, keep)) << boxes.lastText().toStdString();
    EXPECT_FALSE(close);
    EXPECT_EQ(logic.ID(), u"M1"_s);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();

    // The card says 80 and another name: "卡->电脑", confirmed.
    card(u"甲卡"_s, u"80"_s);
    boxes.answerNext(IDNO);
    boxes.answerNext(IDYES);
    ASSERT_TRUE(logic.ReadCard(close, keep));
    EXPECT_EQ(logic.Client().FieldByName(u"F_NAME")->AsString(), u"甲卡"_s);
    EXPECT_EQ(logic.Client().FieldByName(u"F_CANCOSTMONEY")->AsCurrency(), Currency(50));
    EXPECT_EQ(boxes.lastText(), u"修改会员余额或折扣请用充值"_s);
    ASSERT_TRUE(logic.Save(input(u"M1"_s, u"甲卡"_s)).Saved) << boxes.lastText().toStdString();
    EXPECT_EQ(value(u"SELECT F_NAME FROM T_CLIENT WHERE F_ID = 'M1'"_s), u"甲卡"_s);
    EXPECT_EQ(reader->data.split(u'\r').value(6), u"50"_s) << "the card is written from the server";

    // "返回" closes the editor and changes nothing.
    card(u"甲"_s, u"70"_s);
    boxes.answerNext(IDCANCEL);
    EXPECT_FALSE(logic.ReadCard(close, keep));
    EXPECT_TRUE(close);
}

// Room-board shops: a new member comes with his own consumption card at 0 and a hidden hand
// tag, in the same call; a number that a consumption card holds already is refused.
TEST_F(ClientEditLogicTest, InRoomBoardShopsANewMemberGetsHisConsumptionCardAtZero)
{
    gShopWorkerQueueParameter.IsUseVODMode = true;
    auto cards = createDataSet(u"TCdsDSSM"_s, u"cdsExpenseCard"_s);
    cards->CreateDataSet();
    cards->Append();
    cards->FieldByName(u"F_ID")->SetAsString(u"EC9"_s);
    cards->FieldByName(u"F_CARDID")->SetAsString(u"V9"_s);
    cards->FieldByName(u"F_TYPE")->SetAsString(u"会员"_s);
    cards->FieldByName(u"F_STATE")->SetAsString(u"可用"_s);
    for (const char16_t* f : {u"F_CANCOSTMONEY", u"F_CURRENTUSEDMONEY", u"F_SUPPLEMENTTOTALMONEY"})
        cards->FieldByName(f)->SetAsCurrency(Currency());
    cards->FieldByName(u"F_IsAvaliable")->SetAsInteger(1);
    cards->FieldByName(u"F_Version")->SetAsInteger(0);
    cards->Post();
    CdsDSSM->cdsExpenseCard->SetData(cards->Data());

    ASSERT_TRUE(logic.Load(QString()));
    EXPECT_FALSE(logic.Save(input(u"V9"_s, u"庚"_s)).Saved);
    EXPECT_EQ(boxes.lastText(), u"已经存在同样卡号的消费卡,不允许新增此会员卡!"_s);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_ID = 'V9'"_s), u"0"_s);

    ASSERT_TRUE(logic.Load(QString()));
    ASSERT_TRUE(logic.Save(input(u"V1"_s, u"庚"_s)).Saved) << boxes.lastText().toStdString();
    EXPECT_EQ(value(u"SELECT F_TYPE || ':' || F_STATE || ':' || F_NAME FROM T_EXPENSECARD WHERE "
                    u"F_CARDID = 'V1'"_s),
              u"会员:可用:庚"_s);
    EXPECT_EQ(value(u"SELECT F_CANCOSTMONEY FROM T_EXPENSECARD WHERE F_CARDID = 'V1'"_s).toInt(),
              0);
    EXPECT_EQ(value(u"SELECT F_STATE || ':' || F_TYPE FROM T_HANDBRAND WHERE F_SHOWID = 'V1'"_s),
              u"空闲:随意"_s);
}

// Care data: a real case history copies its points into the member, "普通病历" and "高级病历"
// copy none and the second shows the advanced panel; the plan's printout lists point ids
// split at ".", once each, and nothing for names joined by ",".
TEST_F(ClientEditLogicTest, ACaseHistoryGivesItsPointsAndThePlanPrintsPointIds)
{
    using client_edit_logic_test::showAt1366;
    gSystemParameter.IsShowCaseHistory = true;
    store().exec(u"INSERT INTO T_CASEHISTORY (F_ID, F_NAME, F_MASTERPOINT, F_COSTARPOINT, "
                 u"F_ADJUSTPOINT, F_BODYPARTS, F_MERIDIAN) VALUES ('H1', '颈椎调理', '1.2', "
                 u"'2.3', '', '颈部', '督脉')"_s);
    TClientEdiTForm form;
    form.SetCanChangeID(true);
    form.SetID(u"M1"_s);
    TClientEditLogic& l = form.Logic();
    EXPECT_FALSE(l.ChooseCaseHistory(u"普通病历"_s));
    EXPECT_TRUE(l.Client().FieldByName(u"F_MASTERPOINT")->IsNull());
    EXPECT_TRUE(l.ChooseCaseHistory(u"高级病历"_s));
    EXPECT_TRUE(l.Client().FieldByName(u"F_MASTERPOINT")->IsNull());
    EXPECT_FALSE(l.ChooseCaseHistory(u"颈椎调理"_s));
    EXPECT_EQ(l.Client().FieldByName(u"F_MASTERPOINT")->AsString(), u"1.2"_s);
    EXPECT_EQ(l.Client().FieldByName(u"F_MERIDIAN")->AsString(), u"督脉"_s);

    TClientDataSet points;
    points.AddFieldDef(u"F_ID"_s, ftString, 10);
    points.AddFieldDef(u"F_NAME"_s, ftString, 30);
    points.AddFieldDef(u"F_MINUTES"_s, ftString, 100);
    points.CreateDataSet();
    for (const auto& [id, name] :
         {std::pair{u"1"_s, u"风池"_s}, std::pair{u"2"_s, u"肩井"_s}, std::pair{u"3"_s, u"大椎"_s}})
        points.AppendRecord({OleVariant(id), OleVariant(name), OleVariant(u"10"_s)});
    auto rows = TClientEditLogic::PlanPrintRows(l.Client(), points);
    QStringList printed;
    for (rows->First(); !rows->Eof(); rows->Next())
        printed << rows->FieldByName(u"F_POINTNAME")->AsString();
    EXPECT_EQ(printed, (QStringList{u"风池"_s, u"肩井"_s, u"大椎"_s}));
    l.Client().FieldByName(u"F_MASTERPOINT")->SetAsString(u"风池,肩井"_s);
    l.Client().FieldByName(u"F_COSTARPOINT")->Clear();
    EXPECT_EQ(TClientEditLogic::PlanPrintRows(l.Client(), points)->RecordCount(), 0);

    // The plan page as the therapist sees it, the case's points stored by the save.
    form.SetID(u"M1"_s);
    emit form.cbCase->textActivated(u"颈椎调理"_s);
    ASSERT_TRUE(form.bbtnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(value(u"SELECT F_MASTERPOINT || ':' || F_ANAPHYLAXIS FROM T_CLIENT WHERE F_ID = "
                    u"'M1'"_s),
              u"1.2:颈椎调理"_s);

    // The point boxes show the points' names while the row keeps their ids; the plan prints
    // each id once on the point printer's sheet.
    CdsDSSM->cdsPoint->SetData(points.Data());
    form.SetID(u"M1"_s);
    // The plan changed: the page shows the server's stamp, which nobody types.
    EXPECT_EQ(form.edtPlanUser->text(), u"admin"_s);
    EXPECT_FALSE(form.edtPlanDate->text().isEmpty());
    EXPECT_FALSE(form.edtPlanDate->isEnabled());
    // "习惯手法" is the hair type of "其它信息" under the therapist's name: either box sets it.
    form.cbPlanHairmass->setEditText(u"重手法"_s);
    EXPECT_EQ(form.cbHairmass->currentText(), u"重手法"_s);
    form.cbHairmass->setEditText(u"轻柔"_s);
    EXPECT_EQ(form.cbPlanHairmass->currentText(), u"轻柔"_s);
    EXPECT_EQ(form.edtPlan.at(0)->text(), u"风池,肩井"_s);
    EXPECT_EQ(form.edtPlan.at(1)->text(), u"肩井,大椎"_s);
    EXPECT_EQ(l.Client().FieldByName(u"F_MASTERPOINT")->AsString(), u"1.2"_s);
    QDir().mkpath(dir.path() + u"/Report"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(KIV_RECEIVE_REPORT_DIR) + u"/会员调理.frf"_s,
                            dir.path() + u"/Report/会员调理.frf"_s));
    QStringList sheets;
    TReportOutput::SetOutput([&](TReport& aReport, const TReportJob& aJob) {
        EXPECT_FALSE(aJob.preview);
        if (!aReport.IsPrepared())
            aReport.PrepareReport();
        sheets << aReport.Prepared().dump();
        return true;
    });
    form.btnPrintPlanClick();
    TReportOutput::SetOutput({});
    ASSERT_EQ(sheets.size(), 1);
    for (const QString& point : {u"1 风池 10分钟"_s, u"2 肩井 10分钟"_s, u"3 大椎 10分钟"_s})
        EXPECT_EQ(sheets.first().count(point), 1) << sheets.first().toStdString();

    // A picker's answer: cancelled leaves the stored (empty) soups, names are stored, an empty
    // answer clears.
    struct Pick
    {
        QString answer;
        bool changed;
        bool null;
    };
    for (const Pick& p : {Pick{u"null"_s, false, true}, Pick{u"枸杞汤,红枣汤"_s, true, false},
                          Pick{u""_s, true, true}}) {
        EXPECT_EQ(l.SetPlanField(u"F_HEALTHSOUPS"_s, p.answer), p.changed)
            << p.answer.toStdString();
        TField* soups = l.Client().FieldByName(u"F_HEALTHSOUPS");
        EXPECT_EQ(soups->IsNull(), p.null) << p.answer.toStdString();
        if (!p.null) {
            EXPECT_EQ(soups->AsString(), p.answer);
        }
    }
    form.pgcMain->setCurrentWidget(form.tsPlan);
    showAt1366(form);
    saveScreenshot(form, u"ClientEdiTForm-plan"_s);
}

// With photos kept in the database: the photo goes up after the member is stored; an upload
// that fails says so, offers the photo alone again, and the member stays saved.
TEST_F(ClientEditLogicTest, AFailedPhotoUploadKeepsTheMemberSaved)
{
    gSystemParameter.SaveImageToDB = true;
    gSystemParameter.LocalPhotoPath = u"Photo\\"_s;
    ASSERT_TRUE(logic.Load(QString()));
    logic.IsPhoto = true;
    TClientEditSaveInput in = input(u"P1"_s, u"辛"_s);
    in.PhotoShown = true; // the file is missing: the upload cannot read it
    boxes.answerNext(IDOK);
    boxes.answerNext(IDNO);
    TClientEditSaveAnswer a = logic.Save(in);
    EXPECT_TRUE(a.Saved);
    EXPECT_TRUE(a.MemberStored);
    ASSERT_GE(boxes.shown().size(), 2);
    EXPECT_TRUE(boxes.shown()
                    .at(boxes.shown().size() - 2)
                    .text.startsWith(u"保存照片到数据库有错误产生,请检查！"_s));
    EXPECT_EQ(boxes.lastText(), u"会员资料已保存，照片未保存。要重新保存照片吗？"_s);
    EXPECT_EQ(value(u"SELECT F_PHOTOPATH FROM T_CLIENT WHERE F_ID = 'P1'"_s), u"P1辛.jpg"_s);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_MEMBERIMAGE WHERE F_MEMBERID = 'P1'"_s), u"0"_s);

    // The photo of a stored member goes up once the file is there.
    ASSERT_TRUE(QDir().mkpath(dir.path() + u"/Photo"_s));
    QPixmap picture(40, 50);
    picture.fill(Qt::gray);
    ASSERT_TRUE(picture.save(dir.path() + u"/Photo/P1辛.jpg"_s, "JPG"));
    ASSERT_TRUE(logic.Load(u"P1"_s));
    logic.IsPhoto = true;
    set(u"F_REMARK"_s, u"拍了照"_s);
    a = logic.Save(in);
    EXPECT_TRUE(a.Saved) << boxes.lastText().toStdString();
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_MEMBERIMAGE WHERE F_MEMBERID = 'P1'"_s), u"1"_s);
}
