/*
 * Tests reading, issuing and collecting locker cards against fake card devices. The lock type
 * picks the device: 0 the cabinet lock reader, 1 and 2 the RF issuer, 3 the door lock encoder, and
 * the other numbers tried here none. The fixture turns lockers on in the global shop parameter and
 * fills two hand-brand rows, which tie a tag's card to its locker card and shown number. A test
 * then sets the type, lays a card on the fakes, calls TCashAssistBehavior and compares the
 * recorded calls and boxes.
 */
#include "CardReaders.h"

#include "AppInfo.h"
#include "Exception.h"
#include "Kiv.Cash.Behavior.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "datamodules/SharedDataModules.h"
#include "routines/RoutinesFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class CabinetCardsTest : public ::testing::Test
{
protected:
    // The global parameter is copied before it is changed, and TearDown puts the copy back;
    // otherwise one test's lock type would carry over into the next.
    void SetUp() override
    {
        saved = gShopWorkerQueueParameter;
        gShopWorkerQueueParameter.IsUseCabinetLock = true;
        // Expected calls below are built from these rows: tag card C2 leads to locker card L2 and
        // shown number 0013, so issuing it with type 2 gives "issue:L2:0013".
        fillRows(modules.Cds().cdsHandBrand,
                 {{{u"F_ID"_s, u"T1"_s}, {u"F_SHOWID"_s, u"0012"_s}, {u"F_CARDID"_s, u"C1"_s},
                   {u"F_CABINETLOCKCARDID"_s, u"L1"_s}},
                  {{u"F_ID"_s, u"T2"_s}, {u"F_SHOWID"_s, u"0013"_s}, {u"F_CARDID"_s, u"C2"_s},
                   {u"F_CABINETLOCKCARDID"_s, u"L2"_s}}});
    }
    void TearDown() override { gShopWorkerQueueParameter = saved; }

    TShopWorkerQueueParameter saved;
    QTemporaryDir dir;
    // Must stay declared after dir: members are initialised in order, so the path exists here, and
    // destroyed in reverse, so the modules go before their directory.
    TSharedDataModules modules{dir.path()};
    RecordingMessageBox boxes;
};

TEST(CardReadersTest, WithoutDevicesReadsFailAndTheLockerLibraryIsMissing)
{
    RecordingMessageBox boxes;
    // A non-empty start value shows that a failed read clears the card instead of leaving it.
    QString card = u"x"_s;
    RFCardIssuer().ReadRF003CardId(card);
    EXPECT_TRUE(card.isEmpty());
    EXPECT_EQ(boxes.lastText(), u"没有初始化成功,请重新连接读卡器!"_s);
    QString message;
    // Issuing hands its error back in the message argument, while the read above shows a box.
    EXPECT_FALSE(RFCardIssuer().IssueRF003Card(u"L1"_s, message));
    EXPECT_EQ(message, u"没有初始化成功,请重新连接读卡器!"_s);
    DoorLockEncoder().ReadSlockCardSnr(card);
    EXPECT_TRUE(card.isEmpty());
    try {
        TCabinetLock::Create();
        FAIL() << "a locker reader without its library";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), u"加载失败,请检查Reader.dll文件是否存在!"_s);
    }
    // Reading by type turns the lack of a device into an empty card, where Create above throws.
    EXPECT_TRUE(ReadCabinetCardByType(0).isEmpty());
}

TEST(CardReadersTest, ReadsByCabinetLockType)
{
    TFakeCardDevices fakes;
    fakes.cabinetLock->card = u"00000000000000A1"_s;
    fakes.rfCardIssuer->card = u"0000B002"_s;
    fakes.doorLockEncoder->card = u"S3"_s;
    const std::pair<int, QString> cases[] = {
        {0, u"00000000000000A1"_s}, {1, u"0000B002"_s}, {2, u"0000B002"_s}, {3, u"S3"_s}, {7, {}}};
    for (const auto& [type, expected] : cases)
        EXPECT_EQ(ReadCabinetCardByType(type), expected) << type;
    // The second argument asks for a beep. The loop already read type 3 without it, so a count of
    // exactly 1 shows that a plain read stays silent.
    EXPECT_EQ(ReadCabinetCardByType(3, true), u"S3"_s);
    EXPECT_EQ(fakes.doorLockEncoder->beeps, 1);
    // The fake still holds its card, so the empty result comes from the failed read alone.
    fakes.cabinetLock->readFails = true;
    EXPECT_TRUE(ReadCabinetCardByType(0).isEmpty());
}

// The id is a tag card, and what gets written is the locker card of the same row: C1 becomes L1.
// With an empty id, type 1 writes the card lying on the reader (E1), while type 2 writes nothing
// because it needs the row's shown number.
TEST_F(CabinetCardsTest, TheRFEncodersWriteTheTagsLockerCardOnceACardLiesThere)
{
    struct Case {
        int type;
        QString id;
        QString cardOnReader;
        QStringList calls;
    };
    const Case cases[] = {
        {1, u"C1"_s, u"E1"_s, {u"issue:L1"_s}},
        {1, {}, u"E1"_s, {u"issue:E1"_s}},
        {1, u"C9"_s, u"E1"_s, {}},           // no such tag
        {1, u"C1"_s, {}, {}},                // no card on the issuer
        {2, u"C2"_s, u"E1"_s, {u"issue:L2:0013"_s}},
        {2, {}, u"E1"_s, {}},                // boxes only for a known tag
        {3, u"C1"_s, u"E1"_s, {u"issue:L1"_s}},
        {5, u"C1"_s, u"E1"_s, {}},
    };
    for (const Case& c : cases) {
        // Fresh fakes for each case, so calls recorded earlier cannot leak in.
        TFakeCardDevices fakes;
        gShopWorkerQueueParameter.CabinetLockType = c.type;
        fakes.rfCardIssuer->card = c.cardOnReader;
        fakes.doorLockEncoder->card = c.cardOnReader;
        TCashAssistBehavior::IssuingCards(c.id);
        // Both devices' calls are joined, so an unexpected call on either one breaks the match.
        const QStringList calls = fakes.rfCardIssuer->calls + fakes.doorLockEncoder->calls;
        EXPECT_EQ(calls, c.calls) << c.type << c.id.toStdString();
    }
    // Covers all the cases together: an unknown tag, an empty reader and an unhandled type are
    // passed over without a box.
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// Collecting looks the row up by locker card, not by tag card: L2 finds shown number 0013. The
// refused call is still recorded.
TEST_F(CabinetCardsTest, CollectingNamesTheBoxOfTheCardReadAndShowsTheRefusal)
{
    TFakeCardDevices fakes;
    gShopWorkerQueueParameter.CabinetLockType = 2;
    fakes.rfCardIssuer->card = u"L2"_s;
    fakes.rfCardIssuer->failures = 1;
    TCashAssistBehavior::CollectCards(u"L2"_s);
    EXPECT_EQ(fakes.rfCardIssuer->calls, QStringList{u"collect:L2:0013"_s});
    EXPECT_EQ(boxes.lastText(), u"收卡失败:写卡失败"_s);
    // With lockers switched off the second call must not reach the issuer, so the count stays at
    // 1.
    gShopWorkerQueueParameter.IsUseCabinetLock = false;
    TCashAssistBehavior::CollectCards(u"L2"_s);
    EXPECT_EQ(fakes.rfCardIssuer->calls.size(), 1);
}

// What is wiped is the id passed in, not the card read: id L1 over card S1 gives "collect:L1". The
// card on the reader only decides whether anything happens.
TEST_F(CabinetCardsTest, CollectingWipesTheCardOnTheEncoderOfTheShopsFamily)
{
    struct Case
    {
        bool inUse;
        int type;
        QString id;
        QString cardOnReader;
        QStringList calls;
    };
    const Case cases[] = {
        {false, 1, u"L1"_s, u"L1"_s, {}},
        {true, 1, u"L1"_s, u"L1"_s, {u"collect:L1"_s}},
        {true, 1, u"L1"_s, {}, {}},                      // no card: nothing, silently
        {true, 2, u"L9"_s, u"X9"_s, {u"collect:L9:"_s}}, // no tag holds the card: no box
        {true, 3, u"L1"_s, u"S1"_s, {u"collect:L1"_s}},
        {true, 4, u"L1"_s, u"L1"_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.id.toStdString());
        TFakeCardDevices fakes;
        gShopWorkerQueueParameter.IsUseCabinetLock = c.inUse;
        gShopWorkerQueueParameter.CabinetLockType = c.type;
        fakes.rfCardIssuer->card = c.cardOnReader;
        fakes.doorLockEncoder->card = c.cardOnReader;
        // The locker fake gets the card too, so a call that strayed to it would be recorded and
        // fail the case.
        fakes.cabinetLock->card = c.cardOnReader;
        TCashAssistBehavior::CollectCards(c.id);
        EXPECT_EQ(fakes.rfCardIssuer->calls + fakes.doorLockEncoder->calls +
                      fakes.cabinetLock->calls,
                  c.calls);
        // No case uses type 0, so a locker reader must never be created.
        EXPECT_EQ(fakes.cabinetLockCreated, 0);
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(CabinetCardsTest, CollectingWithTheBoxAnswersTheEncodersCode)
{
    TFakeCardDevices fakes;
    fakes.rfCardIssuer->card = u"L2"_s;
    fakes.rfCardIssuer->qrCode = u"https://box.example/0013"_s;
    // The old text shows that a type without a code empties the caller's string.
    QString code = u"old"_s;
    for (int type : {1, 3}) {
        gShopWorkerQueueParameter.CabinetLockType = type;
        TCashAssistBehavior::CollectCardsWithBoxId(u"L2"_s, u"0013"_s, code);
        EXPECT_TRUE(code.isEmpty()) << type;
    }
    EXPECT_TRUE(fakes.rfCardIssuer->calls.isEmpty());

    gShopWorkerQueueParameter.CabinetLockType = 2;
    TCashAssistBehavior::CollectCardsWithBoxId(u"L2"_s, u"0013"_s, code);
    EXPECT_EQ(code, u"https://box.example/0013"_s);
    EXPECT_EQ(fakes.rfCardIssuer->calls, QStringList{u"collect:L2:0013"_s});
    EXPECT_TRUE(boxes.shown().isEmpty());

    // The string still holds the code of the last success, so this shows that a refused collect
    // clears it.
    fakes.rfCardIssuer->failures = 1;
    TCashAssistBehavior::CollectCardsWithBoxId(u"L2"_s, u"0013"_s, code);
    EXPECT_TRUE(code.isEmpty());
    EXPECT_EQ(boxes.lastText(), u"收卡失败:写卡失败"_s);

    // No card on the encoder, or the shop uses no lockers: nothing at all.
    boxes.clear();
    fakes.rfCardIssuer->calls.clear();
    fakes.rfCardIssuer->card.clear();
    TCashAssistBehavior::CollectCardsWithBoxId(u"L2"_s, u"0013"_s, code);
    // The card is laid back first, so that only the switched-off parameter can stop the call
    // below.
    fakes.rfCardIssuer->card = u"L2"_s;
    gShopWorkerQueueParameter.IsUseCabinetLock = false;
    TCashAssistBehavior::CollectCardsWithBoxId(u"L2"_s, u"0013"_s, code);
    EXPECT_TRUE(fakes.rfCardIssuer->calls.isEmpty());
    EXPECT_TRUE(code.isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// Type 0 compares the tag card itself with the card on the reader and writes that same id, without
// going over to the row's locker card.
TEST_F(CabinetCardsTest, TheLockerReaderAsksAgainUntilTheRightCardLiesThere)
{
    TFakeCardDevices fakes;
    gShopWorkerQueueParameter.CabinetLockType = 0;
    fakes.cabinetLock->card = u"C2"_s; // the wrong tag first
    // The second attempt finds the right card: the retry answer puts it there.
    int asked = 0;
    // Stands in for a user who swaps the card and answers Yes: showing the box changes what the
    // next attempt reads.
    struct Swap : IMessageBoxService {
        FakeCabinetLock* lock;
        int* asked;
        int show(const QString&, const QString&, std::uint64_t) override
        {
            ++*asked;
            lock->card = u"C1"_s;
            return IDYES;
        }
    } swap;
    swap.lock = fakes.cabinetLock.get();
    swap.asked = &asked;
    setMessageBoxService(&swap);
    TCashAssistBehavior::IssuingCards(u"C1"_s);
    // The recorder must be back before the next part, and swap is a local that must not stay
    // installed after the test.
    setMessageBoxService(&boxes);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(fakes.cabinetLock->calls, QStringList{u"issue:C1"_s});
    // The first attempt reads C2 and asks, the second reads C1 and writes: two readers for one
    // question.
    EXPECT_EQ(fakes.cabinetLockCreated, 2); // a fresh reader per attempt

    // A wrong card names the tag to lay down; No gives up.
    fakes.cabinetLock->calls.clear();
    fakes.cabinetLock->card = u"C2"_s;
    TCashAssistBehavior::IssuingCards(u"C1"_s);
    ASSERT_FALSE(boxes.shown().isEmpty());
    // 0012 is the shown number of the tag asked for (C1), not of the one lying there (C2, 0013).
    EXPECT_EQ(boxes.shown().first().text, u"柜锁发卡失败，请放置号码为[0012]的手牌"_s);
    EXPECT_EQ(boxes.shown().first().flags & MB::DEFMASK, MB::DEFBUTTON2);
    EXPECT_TRUE(fakes.cabinetLock->calls.isEmpty());
}

// Unlike reading by type, which answers an empty card, collecting lets the exception through, so
// callers have to handle it.
TEST_F(CabinetCardsTest, TheLockerReaderWithoutItsLibraryRaisesToTheCaller)
{
    gShopWorkerQueueParameter.CabinetLockType = 0;
    InstallCabinetCardEncoders();
    EXPECT_THROW(TCashAssistBehavior::CollectCards({}), Exception);
    // The factory is static and would outlast this test, so it is emptied again.
    TCabinetCardGateway::SetFactory({});
}

TEST_F(CabinetCardsTest, AnEmptyIdOnTheLockerWipesAtOnceAndAFailedWipeAsks)
{
    TFakeCardDevices fakes;
    gShopWorkerQueueParameter.CabinetLockType = 0;
    fakes.cabinetLock->writeFails = true;
    // The answer has to be No: writeFails stays on, so a retry would only fail again.
    boxes.answerNext(IDNO);
    TCashAssistBehavior::CollectCards({});
    // An empty id skips the comparison with the card, so one wipe is tried although no card was
    // set on the fake.
    EXPECT_EQ(fakes.cabinetLock->calls, QStringList{u"collect:"_s});
    EXPECT_EQ(boxes.lastText(), u"柜锁收卡失败，是否重新收卡？"_s);
}

} // namespace
