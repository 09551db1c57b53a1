/*
 * Runs TReadCardReader over the demo shop's members and checks three things together: what the
 * call returns, what the client dataset holds, and what the recording host was told. The tests set
 * rights, parameters and member rows before calling Load, then pass the loaded dataset on to the
 * refusal and days-not-come checks. The reader works through the fixture's host, so assigning a
 * fresh host between steps resets the record without making a new reader.
 */
#include "Cash/ReadCardReader.h"
#include "RecordingReadCardHost.h"

#include "DemoShopWindowTest.h"

#include "ParameterRecord.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "store/Store.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace read_card_reader_test {

// Members initialise in declaration order, so host has to stay above reader, which is constructed
// from it.
class ReadCardReaderTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        // Two members of one shop share a name, so a search for it finds two rows and must end in
        // the pick list.
        store().exec(u"UPDATE T_CLIENT SET F_NAME = '同名', F_SHOPID = '001' "
                     u"WHERE F_ID IN ('A0000003', 'A0000005')"_s);
        // This one member serves both as the only hit of a name search and as a card of another
        // shop.
        store().exec(u"UPDATE T_CLIENT SET F_NAME = '别店', F_SHOPID = '002' "
                     u"WHERE F_ID = 'A0000002'"_s);
    }
    RecordingReadCardHost host;
    TReadCardReader reader{host};
    TClientDataSet client;
};

// The member of an entry: by card number, else by a search of the shop's members; another
// shop's member, nobody or several are told as the dialog tells them.
TEST_F(ReadCardReaderTest, AnEntryFindsOneMemberOrSaysWhyNot)
{
    struct Case
    {
        const char* name;
        const char16_t* entry;
        // When false, an unknown entry fails silently, with no message and no pick list.
        bool maySearch;
        bool otherShops; // right 111
        bool found;
        const char16_t* told;
        // Rows in the pick list shown; -1 means that none was shown.
        int picked;
    };
    for (const Case& c : {
             Case{"a card number", u"A0000001", true, false, true, u"", -1},
             Case{"a name of one", u"别店", true, true, true, u"", -1},
             Case{"nobody", u"无此人", true, false, false, u"您输入的会员不存在，请检查后再试！",
                  -1},
             Case{"nobody, no search", u"无此人", false, false, false, u"", -1},
             Case{"a name of two", u"同名", true, false, false, u"", 2},
             Case{"another shop's card", u"A0000002", true, false, false,
                  u"您无权限输入其他店会员，请检查后再试！", -1},
             Case{"another shop's with 111", u"A0000002", true, true, true, u"", -1},
         }) {
        SCOPED_TRACE(c.name);
        // Rights count from 1 and the array from 0, so right 111 sits at index 110.
        gPopedomValue[110] = c.otherShops ? u'6' : u'5';
        host = RecordingReadCardHost();
        const bool found = reader.Load(client, QString::fromUtf16(c.entry), c.maySearch, false);
        EXPECT_EQ(found, c.found);
        const QString told = QString::fromUtf16(c.told);
        EXPECT_EQ(host.told, told.isEmpty() ? QStringList() : QStringList{told});
        EXPECT_EQ(host.picked, c.picked);
        // A failed load may leave the dataset closed or with another number of rows, but not open
        // on exactly one.
        EXPECT_EQ(found, client.Active() && client.RecordCount() == 1);
    }
}

// A balance whose word does not check drops the member, says so and sends the cashier back;
// a refused entry clears the box after its message.
TEST_F(ReadCardReaderTest, AWrongBalanceWordAndARefusedEntryLeaveNoMember)
{
    gShopWorkerQueueParameter.IsCompelVerificationClinetCanMoney = true;
    auto& check = TReadCardReader::VerificationWordCheck();
    const auto kept = check;
    // The check is reached by reference and outlives this test, so the guard puts it back even
    // when an ASSERT returns early.
    const auto restore = qScopeGuard([&] { check = kept; });
    check = [](const QString&, const QString&, const QString&) { return false; };
    EXPECT_FALSE(reader.Load(client, u"A0000001"_s, true, false));
    EXPECT_EQ(host.told, QStringList{u"会员余额校验出错,请通知管理员!"_s});
    EXPECT_EQ(host.focused, QStringList{u"always"_s});
    EXPECT_FALSE(client.Active());

    // The failing check is still installed; with the parameter off, the same member loads.
    gShopWorkerQueueParameter.IsCompelVerificationClinetCanMoney = false;
    host = RecordingReadCardHost();
    ASSERT_TRUE(reader.Load(client, u"A0000001"_s, true, false));
    reader.RefuseEntry(&client, u"储值卡结账"_s);
    EXPECT_EQ(host.told, QStringList{u"储值卡结账"_s});
    EXPECT_EQ(host.cleared, 1);
    EXPECT_FALSE(client.Active());
}

// The days not come ask a manager's grant; refused, the entry is refused with the days.
TEST_F(ReadCardReaderTest, DaysNotComeAskAGrantAndRefuseWithoutIt)
{
    gShopWorkerQueueParameter.ClientNotComeDayForAuthorized = 30;
    // Must precede Load, which reads the date into the client row; a date in 2000 is far beyond
    // the 30 days.
    store().exec(u"UPDATE T_CLIENT SET F_LASTDATE = '2000-01-01' WHERE F_ID = 'A0000001'"_s);
    ASSERT_TRUE(reader.Load(client, u"A0000001"_s, true, false));
    host.lend = true;
    EXPECT_TRUE(reader.NotComePasses(&client, u"A0000001"_s, u"B1"_s));
    ASSERT_EQ(host.asked.size(), 1);
    // Only the start is compared, because the number of days grows with the current date.
    EXPECT_TRUE(host.asked[0].startsWith(u"8 接待单[B1]会员卡号:A0000001 超过"_s))
        << host.asked[0].toStdString();
    host.lend = false;
    EXPECT_FALSE(reader.NotComePasses(&client, u"A0000001"_s, u"B1"_s));
    // A single message here also shows that the granted call before it told nothing.
    ASSERT_EQ(host.told.size(), 1);
    EXPECT_TRUE(host.told[0].startsWith(u"对不起, 授权[超过"_s));
    EXPECT_EQ(host.cleared, 1);
}

} // namespace read_card_reader_test
