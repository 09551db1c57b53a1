#include "ChangeClientPassWordFrm.h"

#include "../../online/FakeTorvixPlatform.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "IniFile.h"
#include "KivAppInfo.h"
#include "KivSystem.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"

#include "Kiv.CashBehavior.h"
#include "KivHttp.h"
#include "TorvixBase.h"
#include "TorvixPlatformClient.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace change_client_password_frm_test {

// Shop 001 on loopback, the administrator logged in on the server; member "P1" with the card
// password "Ab12" and SMS notices on, and three members named "同名" for the search.
class ChangeClientPassWordFrmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gSystemParameter.IsDataUpLoad = false;
        gSystemParameter.DefaultPassWord = u"888888"_s;
        gShopWorkerQueueParameter.EnableOnlineMemberService = false;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        for (const auto& [id, name] : {std::pair{u"P1"_s, u"甲"_s},
                                       {u"N1"_s, u"同名"_s},
                                       {u"N2"_s, u"同名"_s},
                                       {u"N3"_s, u"同名"_s}})
            store().exec(u"INSERT INTO T_CLIENT (F_ID, F_NAME, F_NAMEABC, F_STATE, F_SHOPID, "
                         u"F_MOVETEL, F_ISSMSAWOKE) VALUES (?, ?, ?, '正常', '001', "
                         u"'13900000001', 1)"_s,
                         {id, name, name});
        QString message;
        ASSERT_TRUE(TClientRuleClient().UpdatePassword(u"P1"_s, seal(u"Ab12"_s), message))
            << message.toStdString();
    }
    void TearDown() override
    {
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
    QString seal(const QString& aText) const
    {
        return TKivSystem::PowerEncry(aText, TKivAppInfo(dir.path() + u'/').SettingsCipherKey());
    }
    bool isPassword(const QString& aTyped)
    {
        QString why;
        return TClientRuleClient().CheckPassword(u"P1"_s, aTyped, why);
    }
    void updatePassNotice(bool aOn)
    {
        TIniFile sms(dir.path() + u"/SMSSetup.ini"_s);
        sms.WriteString(u"SMS"_s, u"IsUpdatePass"_s, aOn ? u"1"_s : u"0"_s);
    }
    // The window with the member loaded and the three boxes typed.
    std::unique_ptr<TChangeClientPassWordForm> typed(const QString& aOld, const QString& aNew,
                                                     const QString& aConfirm)
    {
        auto w = std::make_unique<TChangeClientPassWordForm>();
        w->SmsSender = [this](const QString& aNumber, const QString& aText) {
            sent << aNumber + u':' + aText;
        };
        w->edtID->setText(u"P1"_s);
        w->edtIDExit();
        w->edtPassword->setText(aOld);
        w->edtPassword1->setText(aNew);
        w->edtPassword2->setText(aConfirm);
        return w;
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    QStringList sent;
};

// The old password is checked by the server (another letter case is refused), the
// confirmation must match exactly, an empty new password needs a Yes, and the notice goes
// only with IsUpdatePass on.
TEST_F(ChangeClientPassWordFrmTest, TheOldPasswordTheConfirmationAndTheNoticeHoldTheirRules)
{
    struct Case
    {
        const char* name;
        QString oldTyped, newTyped, confirm;
        std::optional<int> question; // the answer to "您没有输入新密码，要继续吗？"
        bool notice;
        QString message;
        QString passwordAfter;
    };
    const Case cases[] = {
        {"old password in another case",
         u"ab12"_s,
         u"9999"_s,
         u"9999"_s,
         {},
         true,
         u"原始密码错误！"_s,
         u"Ab12"_s},
        {"confirmation one character off",
         u"Ab12"_s,
         u"9999"_s,
         u"9998"_s,
         {},
         true,
         u"你的新密码和验证密码不一致，请检查！"_s,
         u"Ab12"_s},
        {"empty password, No", u"Ab12"_s, QString(), QString(), IDNO, true,
         u"您没有输入新密码，要继续吗？"_s, u"Ab12"_s},
        {"changed, no notice",
         u"Ab12"_s,
         u"5678"_s,
         u"5678"_s,
         {},
         false,
         u"修改密码成功！"_s,
         u"5678"_s},
        {"empty password, Yes", u"5678"_s, QString(), QString(), IDYES, true, u"修改密码成功！"_s,
         QString()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        sent.clear();
        updatePassNotice(k.notice);
        auto w = typed(k.oldTyped, k.newTyped, k.confirm);
        RecordingMessageBox boxes;
        if (k.question)
            boxes.answerNext(*k.question);
        w->bbtnSavePasswordClick();
        EXPECT_EQ(boxes.lastText(), k.message);
        EXPECT_TRUE(isPassword(k.passwordAfter));
        const bool changed = k.message == u"修改密码成功！"_s;
        EXPECT_EQ(w->result() == QDialog::Accepted, changed);
        EXPECT_EQ(sent.size(), changed && k.notice ? 1 : 0);
        EXPECT_TRUE(w->bbtnSavePassword->isEnabled());
    }
    EXPECT_EQ(sent.value(0), u"13900000001:尊敬的会员,您卡号为P1的密码已重设为,本店竭诚为您服务"_s);
    // The station's copy of the member never holds a password.
    const TClientDataSet* member = CdsDSSM->cdsClient;
    ASSERT_TRUE(member && member->Active());
    EXPECT_TRUE(member->FieldByName(u"F_PASSWORD"_s)->AsString().isEmpty());
}

// Forcing without right 74 asks for a one-time authorisation; refused, nothing changes; a
// user holding 74 needs no old password.
TEST_F(ChangeClientPassWordFrmTest, ForcingWithoutRight74AsksForAnAuthorisation)
{
    QStringList asked;
    bool lend = false;
    TCashBehavior::TAuthorizationScope scope(
        [&](int aPopedom, const QString& aFromForm, const QString& aSummary, bool) {
            asked << QString::number(aPopedom) + u' ' + aFromForm + u' ' + aSummary;
            return lend;
        });
    gPopedomValue[74 - 1] = u'5';
    {
        auto w = typed(QString(), u"4321"_s, u"4321"_s);
        w->cbPressure->setChecked(true);
        RecordingMessageBox boxes;
        w->bbtnSavePasswordClick();
        EXPECT_EQ(asked, QStringList{u"74 强制修改密码 会员卡号:P1"_s});
        EXPECT_EQ(boxes.lastText(), u"您没有[强制修改会员密码]的权限!"_s);
        EXPECT_TRUE(isPassword(u"Ab12"_s));
    }
    gPopedomValue = QString(400, u'6');
    {
        auto w = typed(u"wrong"_s, u"4321"_s, u"4321"_s);
        w->cbPressure->setChecked(true);
        RecordingMessageBox boxes;
        w->bbtnSavePasswordClick();
        EXPECT_EQ(boxes.lastText(), u"修改密码成功！"_s);
        EXPECT_TRUE(isPassword(u"4321"_s));
        EXPECT_EQ(asked.size(), 1);
    }
}

// A text matching three members shows the candidate list; choosing one loads him.
TEST_F(ChangeClientPassWordFrmTest, SeveralMatchesShowTheCandidateList)
{
    TChangeClientPassWordForm w;
    w.resize(w.sizeHint());
    EXPECT_EQ(w.windowTitle(), u"修改会员卡密码  会员默认密码为888888"_s);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    RecordingMessageBox boxes;
    w.edtID->setText(u"同名"_s);
    w.edtIDExit();
    ASSERT_TRUE(w.dblcehClientName->isVisible());
    ASSERT_EQ(w.dblcehClientName->count(), 3);
    w.dblcehClientName->hidePopup();
    w.dblcehClientName->setCurrentIndex(1);
    w.dblcehClientNameExit();
    EXPECT_FALSE(w.dblcehClientName->isVisible());
    EXPECT_EQ(w.edtID->text(), u"N2"_s);
    EXPECT_EQ(w.lblName->text(), u"同名"_s);
    EXPECT_TRUE(boxes.shown().isEmpty());

    w.edtID->setText(u"P1"_s);
    w.edtIDExit();
    w.edtPassword->setText(u"Ab12"_s);
    w.edtPassword->setFocus();
    QApplication::processEvents();
    saveScreenshot(w, u"ChangeClientPassWordForm"_s);
}

// The open-bill check and the checkout by card answer the server's Booleans: a card without
// open bills is all checked out, one with an open bill is not, and a checkout the server
// refuses (an unknown card) is false.
TEST_F(ChangeClientPassWordFrmTest, TheOpenBillCheckAndTheCheckoutByCardAnswerTheServer)
{
    EXPECT_TRUE(CheckCardAllCheckedOut(u"P1"_s));
    store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_CLIENTID, F_SHOPID) VALUES "
                 u"('001-RX0001', 'P1', '001')"_s);
    EXPECT_FALSE(CheckCardAllCheckedOut(u"P1"_s));
    // A bill paid with the card as a consumption card is one of its open bills too.
    EXPECT_TRUE(CheckCardAllCheckedOut(u"E7"_s));
    store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_ExpenseCardID, F_SHOPID) VALUES "
                 u"('001-RX0002', 'E7', '001')"_s);
    EXPECT_FALSE(CheckCardAllCheckedOut(u"E7"_s));
    EXPECT_FALSE(CheckoutByExpenseCard(u"NO-SUCH-CARD"_s));
}

// Online the platform keeps the password: the change carries the old one as typed (sealed)
// for the platform to check, or that it is forced; a refusal says "修改失败!" and the
// station's copy of the member never keeps a password.
TEST_F(ChangeClientPassWordFrmTest, OnlineThePlatformChecksTheOldPasswordItIsSent)
{
    FakeTorvixPlatform platform;
    gShopWorkerQueueParameter.EnableOnlineMemberService = true;
    gShopWorkerQueueParameter.OnlineMemberServiceURI = platform.base();
    SetTorvixLogin(platform.login());
    QStringList refusals;
    TTorvixPlatformClient::SetErrorReporter([&](const QString& aText) { refusals << aText; });
    TorvixLoginIfEnabled();
    platform.addMember({{u"id"_s, u"P1"_s},
                        {u"name"_s, u"甲"_s},
                        {u"state"_s, u"正常"_s},
                        {u"password"_s, seal(u"Ab12"_s)}});
    updatePassNotice(false);
    const auto storedPassword = [&] {
        return platform.member(u"P1"_s).value(u"password"_s).toString();
    };
    struct Case
    {
        const char* name;
        QString oldTyped;
        bool forced;
        QString message;
        QString passwordAfter;
    };
    for (const Case& k :
         {Case{"old password in another case", u"ab12"_s, false, u"修改失败!"_s, u"Ab12"_s},
          Case{"old password right", u"Ab12"_s, false, u"修改密码成功！"_s, u"5678"_s},
          Case{"forced by a user with right 74", u"wrong"_s, true, u"修改密码成功！"_s,
               u"5678"_s}}) {
        SCOPED_TRACE(k.name);
        refusals.clear();
        auto w = typed(k.oldTyped, u"5678"_s, u"5678"_s);
        w->cbPressure->setChecked(k.forced);
        RecordingMessageBox boxes;
        w->bbtnSavePasswordClick();
        EXPECT_EQ(boxes.lastText(), k.message);
        EXPECT_EQ(storedPassword(), seal(k.passwordAfter));
        const QJsonObject body = QJsonDocument::fromJson(platform.requests().last().body).object();
        EXPECT_EQ(body.value(u"forced"_s).toBool(), k.forced);
        EXPECT_EQ(body.value(u"oldPassword"_s).toString(), k.forced ? QString() : seal(k.oldTyped));
        EXPECT_EQ(refusals.size(), k.message == u"修改失败!"_s ? 1 : 0);
        const TClientDataSet* member = CdsDSSM->cdsClient;
        ASSERT_TRUE(member && member->Active() && !member->IsEmpty());
        EXPECT_EQ(member->FieldByName(u"F_ID"_s)->AsString(), u"P1"_s);
        EXPECT_TRUE(member->FieldByName(u"F_PASSWORD"_s)->AsString().isEmpty());
    }
    // The shop's own server was not asked.
    EXPECT_TRUE(isPassword(u"Ab12"_s));
    TTorvixPlatformClient::SetErrorReporter({});
    SetTorvixLogin({});
    SetTorvixToken({});
}

} // namespace change_client_password_frm_test
