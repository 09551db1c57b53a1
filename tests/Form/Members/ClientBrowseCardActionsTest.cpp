#include "ClientBrowseCardActions.h"

#include "../../online/FakeTorvixPlatform.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "InputBox.h"
#include "KivHttp.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "TorvixBase.h"
#include "TorvixPlatformClient.h"
#include "WindowServices.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace client_browse_card_actions_test {

// Shop 001 on loopback, the administrator logged in; member "K1" (chip "CHIP1") and "K2"
// (chip "CHIP2") with nothing on their cards, "K3" with money.
class ClientBrowseCardActionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gSystemParameter.IsDataUpLoad = false;
        gSystemParameter.IsUseInternalCard = true;
        gShopWorkerQueueParameter.EnableOnlineMemberService = false;
        gShopWorkerQueueParameter.IsUseVODMode = false;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        const QVariant zero = store().driver().moneyValue(Currency());
        for (const auto& [id, chip, money] : {std::tuple{u"K1"_s, u"CHIP1"_s, 0},
                                              {u"K2"_s, u"CHIP2"_s, 0},
                                              {u"K3"_s, u"CHIP3"_s, 5}})
            store().exec(u"INSERT INTO T_CLIENT (F_ID, F_NAME, F_STATE, F_SHOPID, "
                         u"F_INTERNALCARDID, F_CANCOSTMONEY, F_INTEGRAL, F_ARREARAGEMONEY) "
                         u"VALUES (?, ?, '正常', '001', ?, ?, ?, ?)"_s,
                         {id, QString(u"顾客"_s + id), chip,
                          store().driver().moneyValue(Currency(money)), zero, zero});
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
    QString stored(const QString& aSql, const QVariantList& aBinds = {})
    {
        QSqlQuery q = store().exec(aSql, aBinds);
        return q.next() ? q.value(0).toString() : u"<none>"_s;
    }
    // The browser's list holding one member, its cursor on him.
    void list(const QString& aID)
    {
        rows.Close();
        rows.SetData(TClientRuleClient().GetByID(aID));
        rows.First();
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    TClientDataSet rows;
};

using A = TClientBrowseCardActions::TCardStateAction;

// Each state action asks only in the state it starts from, sends the state and log row the
// server keeps, and a cancel's prefix box gives "L" + number or, cancelled, no new number.
TEST_F(ClientBrowseCardActionsTest, StateActionsAskInTheirStateAndSendTheirRowAndPrefix)
{
    struct Case
    {
        const char* name;
        QString member;
        QString startState;
        A action;
        std::optional<QString> prefixBox; // the answer to the prefix box, nullopt: Cancel
        bool asked;
        QString stateAfter;
        QString idAfter;
        QString logContent;
        QString success;
    };
    const Case cases[] = {
        {"stop on a stopped card",
         u"K1"_s,
         u"停用"_s,
         A::Stop,
         {},
         false,
         u"停用"_s,
         u"K1"_s,
         {},
         {}},
        {"resume on a normal card",
         u"K1"_s,
         u"正常"_s,
         A::Resume,
         {},
         false,
         u"正常"_s,
         u"K1"_s,
         {},
         {}},
        {"stop",
         u"K1"_s,
         u"正常"_s,
         A::Stop,
         {},
         true,
         u"停用"_s,
         u"K1"_s,
         u"停卡 [卡内码: CHIP1]被清空!"_s,
         u"停卡操作成功！"_s},
        {"resume",
         u"K1"_s,
         u"停用"_s,
         A::Resume,
         {},
         true,
         u"正常"_s,
         u"K1"_s,
         u"取消停卡"_s,
         u"取消停卡操作成功！"_s},
        {"cancel with the default prefix", u"K1"_s, u"正常"_s, A::Cancel, u"L"_s, true, u"停用"_s,
         u"LK1"_s, u"卡注销 [卡内码: CHIP1]被清空!"_s, u"卡注销操作成功！"_s},
        {"cancel, prefix box cancelled", u"K2"_s, u"正常"_s, A::Cancel, std::nullopt, true,
         u"停用"_s, u"K2"_s, u"卡注销 [卡内码: CHIP2]被清空!"_s, u"卡注销操作成功！"_s},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        store().exec(u"UPDATE T_CLIENT SET F_STATE = ? WHERE F_ID = ?"_s, {k.startState, k.member});
        store().exec(u"DELETE FROM T_CLIENTSTATECHANGELOG"_s);
        list(k.member);
        RecordingMessageBox boxes;
        RecordingInputBox inputs;
        boxes.answerNext(IDYES);
        if (k.prefixBox)
            inputs.answerNext(*k.prefixBox);
        else
            inputs.cancelNext();
        TClientBrowseCardActions actions;
        EXPECT_EQ(actions.ChangeState(rows, k.action), k.asked);
        EXPECT_EQ(!boxes.shown().isEmpty(), k.asked);
        if (!k.asked) {
            EXPECT_EQ(stored(u"SELECT COUNT(*) FROM T_CLIENTSTATECHANGELOG"_s), u"0"_s);
            continue;
        }
        EXPECT_TRUE(boxes.shown().first().text.endsWith(u"\r\r继续吗？"_s));
        EXPECT_EQ(boxes.shown().first().flags & MB::DEFMASK, MB::DEFBUTTON2);
        EXPECT_EQ(boxes.lastText(), k.success);
        EXPECT_EQ(stored(u"SELECT F_STATE FROM T_CLIENT WHERE F_ID = ?"_s, {k.idAfter}),
                  k.stateAfter);
        EXPECT_EQ(stored(u"SELECT F_CONTENT FROM T_CLIENTSTATECHANGELOG"_s), k.logContent);
        EXPECT_EQ(stored(u"SELECT F_CLIENTID FROM T_CLIENTSTATECHANGELOG"_s), k.idAfter);
        EXPECT_EQ(rows.FieldByName(u"F_STATE"_s)->AsString(), k.stateAfter);
        EXPECT_EQ(rows.FieldByName(u"F_ID"_s)->AsString(), k.idAfter);
        if (k.action == A::Cancel) {
            ASSERT_EQ(inputs.asked().size(), 1);
            EXPECT_EQ(inputs.asked().first().caption, u"请输入前缀(可不输前缀)"_s);
            EXPECT_EQ(inputs.asked().first().values, QStringList{u"L"_s});
        }
    }
    // A No changes nothing.
    store().exec(u"UPDATE T_CLIENT SET F_STATE = '正常' WHERE F_ID = 'K2'"_s);
    list(u"K2"_s);
    RecordingMessageBox boxes;
    boxes.answerNext(IDNO);
    EXPECT_FALSE(TClientBrowseCardActions().ChangeState(rows, A::Stop));
    EXPECT_EQ(stored(u"SELECT F_STATE FROM T_CLIENT WHERE F_ID = 'K2'"_s), u"正常"_s);
}

// The chip id: the member's own id passes without a warning, another member's asks again
// with the holder named, and Cancel there changes nothing.
TEST_F(ClientBrowseCardActionsTest, AChipIdHeldByAnotherMemberIsAskedAgain)
{
    int refreshed = 0;
    const auto refresh = [&refreshed] { ++refreshed; };
    list(u"K1"_s);
    {
        RecordingMessageBox boxes;
        RecordingInputBox inputs;
        inputs.answerNext(u"CHIP1"_s);
        EXPECT_TRUE(TClientBrowseCardActions().ChangeInternalCardID(rows, refresh));
        EXPECT_EQ(inputs.asked().size(), 1);
        EXPECT_EQ(inputs.asked().first().prompts, QStringList{u"原卡内码【CHIP1】，卡内码"_s});
        EXPECT_EQ(boxes.lastText(), u"更新卡内码成功！"_s);
    }
    {
        RecordingMessageBox boxes;
        RecordingInputBox inputs;
        inputs.answerNext(u"CHIP2"_s);
        inputs.cancelNext();
        EXPECT_FALSE(TClientBrowseCardActions().ChangeInternalCardID(rows, refresh));
        ASSERT_EQ(inputs.asked().size(), 2);
        EXPECT_EQ(inputs.asked()[1].caption, u"卡内码和卡号【K2】重复，请重新刷卡"_s);
        EXPECT_TRUE(inputs.asked()[1].values.value(0).isEmpty());
        EXPECT_TRUE(boxes.shown().isEmpty());
        EXPECT_EQ(stored(u"SELECT F_INTERNALCARDID FROM T_CLIENT WHERE F_ID = 'K1'"_s), u"CHIP1"_s);
    }
    {
        RecordingMessageBox boxes;
        RecordingInputBox inputs;
        inputs.answerNext(u"CHIP2"_s);
        inputs.answerNext(u"CHIP9"_s);
        EXPECT_TRUE(TClientBrowseCardActions().ChangeInternalCardID(rows, refresh));
        EXPECT_EQ(stored(u"SELECT F_INTERNALCARDID FROM T_CLIENT WHERE F_ID = 'K1'"_s), u"CHIP9"_s);
    }
    EXPECT_EQ(refreshed, 2);
}

// A deletion with the journal on stores its one row only when the member goes; a refusal
// shows "删除失败！" with the reason and keeps the row.
TEST_F(ClientBrowseCardActionsTest, ADeletionKeepsItsJournalRowOnlyOnSuccess)
{
    gSystemParameter.IsDataUpLoad = true;
    const auto journalRows = [this](const QString& aID) {
        return stored(u"SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE F_TABLENAME = 'T_CLIENT' "
                      u"AND F_KEYID = ? AND F_OPERATION = '删除会员'"_s,
                      {aID});
    };
    {
        list(u"K3"_s);
        RecordingMessageBox boxes;
        boxes.answerNext(IDYES);
        EXPECT_FALSE(TClientBrowseCardActions().DeleteMember(rows));
        EXPECT_TRUE(boxes.lastText().startsWith(u"删除失败！"_s));
        EXPECT_EQ(boxes.shown().last().flags & MB::ICONMASK, MB::ICONERROR);
        EXPECT_EQ(rows.RecordCount(), 1);
        EXPECT_EQ(journalRows(u"K3"_s), u"0"_s);
    }
    {
        list(u"K1"_s);
        RecordingMessageBox boxes;
        boxes.answerNext(IDYES);
        EXPECT_TRUE(TClientBrowseCardActions().DeleteMember(rows));
        EXPECT_TRUE(boxes.shown().first().text.startsWith(u"您真的要删除会员[K1顾客K1]吗？"_s));
        EXPECT_EQ(rows.RecordCount(), 0);
        EXPECT_EQ(stored(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_ID = 'K1'"_s), u"0"_s);
        EXPECT_EQ(journalRows(u"K1"_s), u"1"_s);
    }
}

// Online: a stop whose SMS check is abandoned sends nothing; a cancel sends the member, the
// log row with the plain card number and the prefix apart, and marks the row.
TEST_F(ClientBrowseCardActionsTest, OnlineTheStopAsksTheCodeAndTheCancelSendsThePrefixApart)
{
    FakeTorvixPlatform platform;
    gShopWorkerQueueParameter.EnableOnlineMemberService = true;
    gShopWorkerQueueParameter.OnlineMemberServiceURI = platform.base();
    gShopWorkerQueueParameter.UseClientVCode = true;
    platform.answer("autoId/newAutoId", 200, R"({"tableName":"T_CLIENTSTATECHANGELOG","id":77})");
    platform.answer("client/changeCardState", 200, R"({"id":"K1"})");
    SetTorvixLogin(platform.login());
    TorvixLoginIfEnabled();
    const auto sent = [&](const QByteArray& aPath) {
        QList<QJsonObject> bodies;
        for (const FakeTorvixPlatform::Request& r : platform.requests())
            if (r.target.endsWith(aPath))
                bodies << QJsonDocument::fromJson(r.body).object();
        return bodies;
    };
    list(u"K1"_s);
    {
        RecordingMessageBox boxes;
        boxes.answerNext(IDYES);
        TClientBrowseCardActions actions;
        int asked = 0;
        actions.VerifyMember = [&](QWidget*, const QString& aID, const QString&, const QString&) {
            ++asked;
            EXPECT_EQ(aID, u"K1"_s);
            return false;
        };
        EXPECT_FALSE(actions.ChangeState(rows, A::Stop));
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(sent("client/changeCardState").isEmpty());
        EXPECT_EQ(rows.FieldByName(u"F_STATE"_s)->AsString(), u"正常"_s);
    }
    {
        RecordingMessageBox boxes;
        RecordingInputBox inputs;
        boxes.answerNext(IDYES);
        inputs.answerNext(u"L"_s);
        TClientBrowseCardActions actions;
        actions.VerifyMember = [](QWidget*, const QString&, const QString&, const QString&) {
            ADD_FAILURE() << "a cancel asks no code";
            return false;
        };
        EXPECT_TRUE(actions.ChangeState(rows, A::Cancel));
        EXPECT_EQ(boxes.lastText(), u"卡注销操作成功！"_s);
        const QList<QJsonObject> bodies = sent("client/changeCardState");
        ASSERT_EQ(bodies.size(), 1);
        EXPECT_EQ(bodies[0].value(u"prefix"_s).toString(), u"LK1"_s);
        const QJsonObject log = bodies[0].value(u"clientStateChangeLogDTO"_s).toObject();
        EXPECT_EQ(log.value(u"clientid"_s).toString(), u"K1"_s);
        EXPECT_EQ(log.value(u"autoid"_s).toInt(), 77);
        EXPECT_EQ(rows.FieldByName(u"F_STATE"_s)->AsString(), u"停用"_s);
        EXPECT_TRUE(rows.FieldByName(u"F_REMARK"_s)->AsString().endsWith(u" 卡已注销"_s));
    }
    // The application server's member is untouched: the platform keeps him.
    EXPECT_EQ(stored(u"SELECT F_STATE FROM T_CLIENT WHERE F_ID = 'K1'"_s), u"正常"_s);
    SetTorvixLogin({});
    SetTorvixToken({});
}

// Online the chip id goes to the platform with the member it holds: the message names the old
// and the new id as the platform answers them; a refusal shows no success and nothing
// changes on the application server.
TEST_F(ClientBrowseCardActionsTest, OnlineTheChipIdGoesToThePlatformsMember)
{
    FakeTorvixPlatform platform;
    gShopWorkerQueueParameter.EnableOnlineMemberService = true;
    gShopWorkerQueueParameter.OnlineMemberServiceURI = platform.base();
    SetTorvixLogin(platform.login());
    QStringList refusals;
    TTorvixPlatformClient::SetErrorReporter([&](const QString& aText) { refusals << aText; });
    TorvixLoginIfEnabled();
    platform.addMember({{u"id"_s, u"K1"_s},
                        {u"name"_s, u"顾客K1"_s},
                        {u"state"_s, u"正常"_s},
                        {u"internalCardId"_s, u"CHIP1"_s}});
    list(u"K1"_s);
    {
        RecordingMessageBox boxes;
        RecordingInputBox inputs;
        inputs.answerNext(u"CHIP7"_s);
        EXPECT_TRUE(TClientBrowseCardActions().ChangeInternalCardID(rows, {}));
        EXPECT_EQ(boxes.lastText(), u"更新卡内码成功！\r\n会员卡号:K1\r\n卡内码:CHIP1->CHIP7"_s);
        EXPECT_EQ(platform.member(u"K1"_s).value(u"internalCardId"_s).toString(), u"CHIP7"_s);
        EXPECT_EQ(platform.member(u"K1"_s).value(u"name"_s).toString(), u"顾客K1"_s);
        EXPECT_TRUE(refusals.isEmpty()) << refusals.join(u'\n').toStdString();
    }
    {
        // The platform refuses: no success, the platform's reason reported.
        platform.answer("client/changeInternalCardId", 400,
                        R"({"path":"client/changeInternalCardId","error":"Bad Request",)"
                        R"("exception":"","message":"卡内码已被使用"})");
        RecordingMessageBox boxes;
        RecordingInputBox inputs;
        inputs.answerNext(u"CHIP2"_s);
        EXPECT_FALSE(TClientBrowseCardActions().ChangeInternalCardID(rows, {}));
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
        ASSERT_EQ(refusals.size(), 1);
        EXPECT_TRUE(refusals[0].contains(u"卡内码已被使用"_s)) << refusals[0].toStdString();
        EXPECT_EQ(platform.member(u"K1"_s).value(u"internalCardId"_s).toString(), u"CHIP7"_s);
    }
    // A member the platform does not know: nothing is sent.
    list(u"K3"_s);
    {
        RecordingMessageBox boxes;
        RecordingInputBox inputs;
        inputs.answerNext(u"CHIP8"_s);
        const qsizetype before = platform.requests().size();
        EXPECT_FALSE(TClientBrowseCardActions().ChangeInternalCardID(rows, {}));
        EXPECT_EQ(platform.requests().size(), before + 1) << "only the member was asked for";
    }
    EXPECT_EQ(stored(u"SELECT F_INTERNALCARDID FROM T_CLIENT WHERE F_ID = 'K1'"_s), u"CHIP1"_s);
    TTorvixPlatformClient::SetErrorReporter({});
    SetTorvixLogin({});
    SetTorvixToken({});
}

} // namespace client_browse_card_actions_test
