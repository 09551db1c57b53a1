#include "CashPro/InputReceiveProFrm.h"
#include "CashProLogic.h"
#include "CashProTestRows.h"

#include "Screenshot.h"
#include "journal/InProcessServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Bill R1 in room 0010001 (shown "101") on hand tag 00100001 ("001"), stored on the
// loopback server; the shop has rooms 101 and 102 and hand tags 001 to 003, of which 003
// is on another open bill R2.
class InputReceiveProFrmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        services->programFolder = [this] { return dir.path(); };
        for (int i = 1; i <= 2; ++i)
            row(*modules.Cds().cdsRoomByShop,
                {{u"F_ID", u"001000%1"_s.arg(i)}, {u"F_SHOWID", u"10%1"_s.arg(i)}});
        for (int i = 1; i <= 2; ++i)
            row(*modules.Cds().cdsRoom,
                {{u"F_ID", u"001000%1"_s.arg(i)}, {u"F_SHOWID", u"10%1"_s.arg(i)}});
        for (int i = 1; i <= 3; ++i) {
            row(*modules.Cds().cdsHandBrandByShop, {{u"F_ID", u"0010000%1"_s.arg(i)},
                                                    {u"F_SHOWID", u"00%1"_s.arg(i)},
                                                    {u"F_CARDID", u"C%1"_s.arg(i)}});
            tag(u"0010000%1"_s.arg(i), u"00%1"_s.arg(i));
        }
        tag(u"00100009"_s, u"009"_s);
        receive(u"R1"_s, u"0010001"_s, u"00100001"_s);
        receive(u"R2"_s, u"0010002"_s, u"00100003"_s);
        bill.LoadBill(u"R1"_s);
    }
    void TearDown() override
    {
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gPopedomValue.clear();
    }
    static void row(TClientDataSet& ds,
                    const std::vector<std::pair<const char16_t*, OleVariant>>& values)
    {
        appendCashProTestRow(ds, values);
    }
    void tag(const QString& id, const QString& show)
    {
        server.store().exec(u"INSERT INTO T_HANDBRAND (F_ID, F_SHOPID, F_STATE, F_SHOWID, "
                            u"F_ISHIDE) VALUES (?, '001', '空闲', ?, 0)"_s,
                            {id, show});
    }
    void receive(const QString& id, const QString& room, const QString& handBrand)
    {
        server.store().exec(
            u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_HANDBRANDID, F_JOINID, "
            u"F_DATETIME, F_AMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD) "
            u"VALUES (?, '001', ?, ?, 'J1', ?, 1, ?, 'admin', 0)"_s,
            {id, room, handBrand, Clock::currentDateTime(),
             server.store().driver().moneyValue(Currency())});
    }
    QString field(const QString& name) { return bill.cdsReceive.FieldByName(name)->AsString(); }
    int journalRows(const QString& operation)
    {
        QSqlQuery q = server.store().exec(
            u"SELECT COUNT(*) FROM T_DATAUPLOADLOG WHERE F_OPERATION = ?"_s, {operation});
        return q.next() ? q.value(0).toInt() : -1;
    }

    InProcessServer server;
    QTemporaryDir dir;
    TScopedWindowServices services;
    TSharedDataModules modules{dir.path()};
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    RecordingMessageBox box;
    TCashProLogic bill;
};

TEST_F(InputReceiveProFrmTest, TheChecksOfAConfirmationRefuseInTheirOrder)
{
    struct Case
    {
        const char* name;
        std::function<void(TReceiveInput&)> change;
        std::function<void()> setup;
        QString refusal;
    };
    const std::vector<Case> cases = {
        {"emptyNumber", [](TReceiveInput& in) { in.ID.clear(); in.HandBrandID.clear(); }, {},
         u"单号不能为空,请检查!"_s},
        {"tagEmptied", [](TReceiveInput& in) { in.HandBrandID.clear(); in.RoomID.clear(); },
         {}, u"手牌不允许修改为空,请检查!"_s},
        {"roomEmptied", [](TReceiveInput& in) { in.RoomID.clear(); }, {},
         u"房号不允许修改为空,请检查!"_s},
        {"cardModeTag", [](TReceiveInput& in) { in.HandBrandID = u"00100002"_s; },
         [] { gShopWorkerQueueParameter.IsUseVODMode = true; },
         u"消费卡模式下手牌不允许修改,请检查!"_s},
        {"tagNotOut", [](TReceiveInput& in) { in.HandBrandID = u"00100009"_s; },
         [] { gShopWorkerQueueParameter.EnableHandBrandActivate = true; },
         u"手牌 未发牌！"_s},
        {"tagTaken", [](TReceiveInput& in) { in.HandBrandID = u"00100003"_s; }, {},
         u"手牌[003]已被接待单[R2]占用"_s},
        {"numberTaken", [](TReceiveInput& in) { in.ID = u"R2"_s; }, {},
         u"您输入的接待单已经存在,请检查!"_s},
    };
    for (const Case& c : cases) {
        gShopWorkerQueueParameter = savedShop;
        if (c.setup)
            c.setup();
        box.clear();
        TInputReceiveProForm form(bill.cdsReceive);
        TReceiveInput in = form.Input();
        ASSERT_EQ(in.HandBrandID, u"00100001"_s);
        c.change(in);
        EXPECT_FALSE(form.Confirm(in)) << c.name;
        EXPECT_EQ(box.lastText(), c.refusal) << c.name;
        EXPECT_EQ(field(u"F_ID"_s), u"R1"_s) << c.name;
        EXPECT_EQ(field(u"F_HANDBRANDID"_s), u"00100001"_s) << c.name;
    }
}

TEST_F(InputReceiveProFrmTest, AMoveConfirmedAgainIsNotedOnce)
{
    for (int i = 0; i < 2; ++i) {
        TInputReceiveProForm form(bill.cdsReceive);
        form.SetInputType(4);
        EXPECT_EQ(form.windowTitle(), u"换房/团体/人数"_s);
        EXPECT_FALSE(form.findChild<QLineEdit*>(u"dbeID"_s)->isEnabled());
        TReceiveInput in = form.Input();
        in.RoomID = u"0010002"_s;
        ASSERT_TRUE(form.Confirm(in)) << box.lastText().toStdString();
    }
    EXPECT_EQ(field(u"F_ROOMID"_s), u"0010002"_s);
    const QString move = u" 换房间  【101】->【102】"_s;
    EXPECT_EQ(field(u"F_REMARK"_s), move);
    EXPECT_TRUE(box.shown().isEmpty());
}

TEST_F(InputReceiveProFrmTest, AGroupChangeIsJournalledAndANewGroupOnlyFillsAnEmptyOne)
{
    {
        TInputReceiveProForm form(bill.cdsReceive);
        form.btnNewJoinIDClick();
        EXPECT_EQ(form.Input().JoinID, u"J1"_s);
        TReceiveInput in = form.Input();
        in.JoinID.clear();
        ASSERT_TRUE(form.Confirm(in));
    }
    EXPECT_EQ(journalRows(u"取消组团"_s), 1);
    TInputReceiveProForm form(bill.cdsReceive);
    EXPECT_TRUE(form.Input().JoinID.isEmpty());
    form.btnNewJoinIDClick();
    const QString made = form.Input().JoinID;
    EXPECT_FALSE(made.isEmpty());
    ASSERT_TRUE(form.Confirm(form.Input())) << box.lastText().toStdString();
    EXPECT_EQ(field(u"F_JOINID"_s), made);
    EXPECT_EQ(journalRows(u"组团"_s), 1);
}

TEST_F(InputReceiveProFrmTest, AGroupNumberTheBillCannotHoldIsNotJournalled)
{
    TInputReceiveProForm form(bill.cdsReceive);
    TReceiveInput in = form.Input();
    in.JoinID = u"12345678901"_s;
    EXPECT_ANY_THROW(form.Confirm(in));
    EXPECT_EQ(field(u"F_JOINID"_s), u"J1"_s);
    EXPECT_EQ(bill.cdsReceive.State(), dsBrowse);
    EXPECT_EQ(journalRows(u"组团"_s), 0);
}

TEST_F(InputReceiveProFrmTest, AClearedRoomIsJournalledOnlyWithUploadOn)
{
    gShopWorkerQueueParameter.IsAllowSetRoomNull = true;
    gSystemParameter.IsDataUpLoad = false;
    {
        TInputReceiveProForm form(bill.cdsReceive);
        TReceiveInput in = form.Input();
        in.RoomID.clear();
        ASSERT_TRUE(form.Confirm(in));
    }
    EXPECT_EQ(journalRows(u"修改房间"_s), 0);
    EXPECT_TRUE(bill.cdsReceive.FieldByName(u"F_ROOMID"_s)->IsNull());
    gSystemParameter.IsDataUpLoad = true;
    bill.LoadBill(u"R1"_s);
    TInputReceiveProForm form(bill.cdsReceive);
    TReceiveInput in = form.Input();
    in.RoomID.clear();
    ASSERT_TRUE(form.Confirm(in));
    EXPECT_EQ(journalRows(u"修改房间"_s), 1);
}

TEST_F(InputReceiveProFrmTest, AClearedRoomIsNotJournalledWhenALaterCheckRefuses)
{
    gShopWorkerQueueParameter.IsAllowSetRoomNull = true;
    gSystemParameter.IsDataUpLoad = true;
    // Each change clears the room and fails a check that comes after the room's.
    const std::pair<const char*, std::function<void(TReceiveInput&)>> refused[] = {
        {"tagTaken", [](TReceiveInput& in) { in.HandBrandID = u"00100003"_s; }},
        {"numberTaken", [](TReceiveInput& in) { in.ID = u"R2"_s; }},
    };
    for (const auto& [name, change] : refused) {
        TInputReceiveProForm form(bill.cdsReceive);
        TReceiveInput in = form.Input();
        in.RoomID.clear();
        change(in);
        EXPECT_FALSE(form.Confirm(in)) << name;
        EXPECT_EQ(journalRows(u"修改房间"_s), 0) << name;
        EXPECT_EQ(field(u"F_ROOMID"_s), u"0010001"_s) << name;
    }
    TInputReceiveProForm form(bill.cdsReceive);
    TReceiveInput in = form.Input();
    in.RoomID.clear();
    ASSERT_TRUE(form.Confirm(in)) << box.lastText().toStdString();
    EXPECT_EQ(journalRows(u"修改房间"_s), 1);
}

TEST_F(InputReceiveProFrmTest, ASwipedHandTagIsFoundByCardOrFetchedFromTheServer)
{
    TInputReceiveProForm form(bill.cdsReceive);
    EXPECT_EQ(form.ReadCard(u"C2"_s), u"00100002"_s);
    EXPECT_EQ(form.findChild<QLineEdit*>(u"edtReadCard"_s)->text(), u"002"_s);
    // Not in the shop's list, but on the server: it joins the list.
    EXPECT_EQ(form.ReadCard(u"009"_s), u"00100009"_s);
    EXPECT_FALSE(modules.Cds().cdsHandBrandByShop->Lookup(u"F_ID"_s, {OleVariant(u"00100009"_s)},
                                                           u"F_SHOWID"_s)
                     .isNull());
    EXPECT_EQ(form.Input().HandBrandID, u"00100009"_s);
    EXPECT_TRUE(form.ReadCard(u"nothing"_s).isEmpty());
    EXPECT_TRUE(form.findChild<QLineEdit*>(u"edtReadCard"_s)->text().isEmpty());
}

TEST_F(InputReceiveProFrmTest, ANewBillNeedsNoStoredValuesAndItsNumberIsTypedOnlyWhileMinusOne)
{
    TCashProLogic fresh;
    fresh.NewBill(QString(), QString());
    {
        TInputReceiveProForm form(fresh.cdsReceive);
        EXPECT_EQ(form.windowTitle(), u"修改接待信息"_s);
        EXPECT_FALSE(form.findChild<QLineEdit*>(u"dbeID"_s)->isEnabled());
        EXPECT_TRUE(form.findChild<QComboBox*>(u"dbeRoomID"_s)->isEnabled());
        ASSERT_TRUE(form.Confirm(form.Input())) << box.lastText().toStdString();
        EXPECT_TRUE(fresh.cdsReceive.FieldByName(u"F_ROOMID"_s)->IsNull());
        EXPECT_TRUE(fresh.cdsReceive.FieldByName(u"F_REMARK"_s)->AsString().isEmpty());
    }
    fresh.cdsReceive.Edit();
    fresh.cdsReceive.FieldByName(u"F_ID"_s)->SetAsString(u"-1"_s);
    fresh.cdsReceive.Post();
    TInputReceiveProForm form(fresh.cdsReceive);
    EXPECT_TRUE(form.findChild<QLineEdit*>(u"dbeID"_s)->isEnabled());
    saveScreenshot(form, u"InputReceiveProForm"_s);
}

} // namespace
