/*
 * Sends rows through the Save calls of the rule proxies and reads them back through the matching
 * Get calls, comparing one column of the answer with what was sent. The other cases expect an
 * answer without rows, or an exception where a call has to be refused. Shop, clock and dataset
 * helpers are shared with the bill tests, and the cases run against the server that fixture sets
 * up.
 */
#include "BillMarksFixture.h"

#include "proxies/CaptureRuleClient.h"
#include "proxies/RFIDRuleClient.h"
#include "proxies/SmartExternalVoiceRuleClient.h"
#include "proxies/SmartListRuleClient.h"
#include "proxies/SmartMessageRuleClient.h"
#include "proxies/SoundRuleClient.h"
#include "proxies/SwitchRuleClient.h"

#include "Exception.h"

using namespace Qt::StringLiterals;

namespace {

// Adds no members: TEST_P names its suite after the class, so a class of its own lets these cases
// be instantiated apart from those of the base.
class SmartRoomRulesTest : public BillMarksTest
{
};

// What the setup windows save comes back through their reads.
TEST_P(SmartRoomRulesTest, TheSetupWindowsSavesAreReadBack)
{
    // Starts at -1, a value no successful save reports, so a Save that never fills its out
    // parameter fails the check for 0.
    int errors = -1;
    QString message;
    TSmartListRuleClient boxes;
    boxes.SaveCAN(appended({{u"F_AutoID"_s, ftInteger}, {u"F_TYPE"_s, ftInteger},
                            {u"F_CANADDRESS"_s}, {u"F_SHOPID"_s}},
                           {{OleVariant(7), OleVariant(17), OleVariant(u"10.0.0.9"_s),
                             OleVariant(shop())}}),
                  errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(column(boxes.GetAllCANList(shop()), u"F_CANADDRESS"_s), QStringList{u"10.0.0.9"_s});
    // The same row must stay out of another shop's list; without this line a read that ignored its
    // shop argument would pass.
    EXPECT_TRUE(column(boxes.GetAllCANList(u"001"_s), u"F_CANADDRESS"_s).isEmpty());

    TSmartExternalVoiceRuleClient voice;
    voice.Save(appended({{u"F_AUTOID"_s, ftInteger}, {u"F_FLOWNAME"_s}, {u"F_SHOPID"_s}},
                        {{OleVariant(3), OleVariant(u"进门"_s), OleVariant(shop())}}),
               errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(column(voice.GetAll(shop()), u"F_FLOWNAME"_s), QStringList{u"进门"_s});

    TSwitchRuleClient switches;
    switches.SavePlaySwitch(
        appended({{u"F_AUTOID"_s, ftInteger}, {u"F_SWITCHS"_s}, {u"F_SWITCHBITSTR"_s},
                  {u"F_SHOPID"_s}},
                 {{OleVariant(1), OleVariant(u"1,3"_s), OleVariant(u"11110101"_s),
                   OleVariant(shop())}}),
        errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(column(switches.GetAllPlaySwitch(shop()), u"F_SWITCHBITSTR"_s),
              QStringList{u"11110101"_s});
}

TEST_P(SmartRoomRulesTest, TheReservationWindowReadsTheMessagesOfItsSpan)
{
    // M1 is dated 09:00 on 2 March and M2 two days later, on 4 March. Asking from 2026-03-02 to
    // 2026-03-02 must still find M1, so the end date covers its whole day instead of stopping at
    // midnight.
    clockAt(10, 0);
    int errors = -1;
    QString message;
    TSmartMessageRuleClient messages;
    messages.Save(appended({{u"F_ID"_s}, {u"F_SHOPID"_s}, {u"F_DATETIME"_s, ftDateTime},
                            {u"F_WORKERID"_s}, {u"F_TYPE"_s, ftInteger}, {u"F_MESSAGE"_s}},
                           {{OleVariant(u"M1"_s), OleVariant(shop()),
                             OleVariant(TDateTime::fromDateTime(at(9, 0).toDateTime())),
                             OleVariant(u"W1"_s), OleVariant(1), OleVariant(u"预约"_s)},
                            {OleVariant(u"M2"_s), OleVariant(shop()),
                             OleVariant(TDateTime::fromDateTime(at(9, 0).toDateTime().addDays(2))),
                             OleVariant(u"W1"_s), OleVariant(1), OleVariant(u"预约"_s)}}),
                  errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(column(messages.GetDataByDateTime(shop(), u"2026-03-02"_s, u"2026-03-02"_s),
                     u"F_ID"_s),
              QStringList{u"M1"_s});
    // The span travels as text, so a bound that is no date has to raise an error and not come back
    // as a list.
    EXPECT_THROW(messages.GetDataByDateTime(shop(), u"x' OR 1=1"_s, u"2026-03-02"_s),
                 EKivException);
}

// The records this server keeps no copy of answer their layouts without rows; the methods no
// station calls are refused by name.
TEST_P(SmartRoomRulesTest, UnkeptRecordsAreEmptyAndUncalledMethodsAreNotSupported)
{
    EXPECT_EQ(rowsOf(TRFIDRuleClient().GetRFIDLogByShopID(u"H1"_s)), 0);
    EXPECT_EQ(rowsOf(TCaptureRuleClient().GetCapturesByTime(
                  TDateTime::fromDateTime(at(0, 0).toDateTime()),
                  TDateTime::fromDateTime(at(23, 59).toDateTime()))),
              0);
    EXPECT_EQ(rowsOf(TSmartMessageRuleClient().GetDataByRoomIDAndDate(
                  shop(), QString(), u"2026-03-01"_s, u"2026-03-02"_s)),
              0);
    // Held as callables so that each runs in its own try below: one that answers is recorded as a
    // failure and the remaining ones are still tried.
    const std::vector<std::function<void()>> uncalled = {
        [] { TSmartListRuleClient().GetByShopID(u"001"_s); },
        [] { TSmartMessageRuleClient().GetDataCount(u"001"_s, u"W1"_s); },
        [] { TSwitchRuleClient().UpdateSwitchState(u"1"_s, u"0"_s, u"001"_s); },
        [] { TRFIDRuleClient().GetHandbrandLastPoint(u"001"_s, u"H1"_s); },
    };
    for (const auto& call : uncalled) {
        try {
            call();
            ADD_FAILURE() << "answered";
        } catch (const EKivException& e) {
            // Checking the wording, in either language, keeps an exception of another cause, such
            // as a lost connection, from passing as the expected refusal.
            EXPECT_TRUE(e.message().contains(u"not supported"_s, Qt::CaseInsensitive) ||
                        e.message().contains(u"不支持"_s))
                << e.message().toStdString();
        }
    }
}

// A TEST_P body runs only for parameters instantiated for its suite; this stands inside the
// unnamed namespace, where the class is declared.
KIV_INSTANTIATE_FOR_DIALECTS(SmartRoomRulesTest);

} // namespace
