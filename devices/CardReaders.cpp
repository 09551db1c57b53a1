#include "CardReaders.h"

#include "Exception.h"
#include "Kiv.Cash.Behavior.h"
#include "MessageBox.h"

using namespace Qt::StringLiterals;

namespace {

// Used when the registry holds no RF issuer. Writes and wipes hand the text back through oMessage
// for the caller to show; a read has no message parameter, so it tells the user itself.
class NoRFCardIssuer : public IRFCardIssuer
{
public:
    void ReadRF003CardId(QString& oCardId) override
    {
        // Cleared before the message box opens, so a card number left from an earlier read cannot
        // pass for a new one.
        oCardId.clear();
        MsgBox(noReader(), MB::ICONINFORMATION);
    }
    bool IssueRF003Card(const QString&, QString& oMessage) override
    {
        oMessage = noReader();
        return false;
    }
    bool IssueRF003CardWithBoxId(const QString&, const QString&, QString& oMessage) override
    {
        oMessage = noReader();
        return false;
    }
    bool CollectRF003Card(const QString&, QString& oMessage) override
    {
        oMessage = noReader();
        return false;
    }
    bool CollectRF003CardWithBoxId(const QString&, const QString&, QString& oMessage,
                                   QString& oQrCode) override
    {
        oQrCode.clear();
        oMessage = noReader();
        return false;
    }

private:
    static QString noReader() { return u"没有初始化成功,请重新连接读卡器!"_s; }
};

class NoDoorLockEncoder : public IDoorLockEncoder
{
public:
    void ReadSlockCardSnr(QString& oSerial) override { oSerial.clear(); }
    void ReadSlockCardSnrWithBeep(QString& oSerial) override { oSerial.clear(); }
    bool MakeSlockGuestCard(const QString&, QString& oMessage) override
    {
        oMessage = u"发卡失败"_s;
        return false;
    }
    bool CancelSlockGuestCard(const QString&, QString& oMessage) override
    {
        oMessage = u"收卡失败"_s;
        return false;
    }
};

// Lends the one fake locker reader of a test to each Create.
class LentCabinetLock : public TCabinetLock
{
public:
    // The wrapper goes into the unique_ptr that Create returns, so destroying it drops one share
    // of the lock and leaves the test's reader, with its recorded calls, alive.
    explicit LentCabinetLock(std::shared_ptr<TCabinetLock> lock) : m_lock(std::move(lock)) {}
    bool ReadCardId(QString& oCardId) override { return m_lock->ReadCardId(oCardId); }
    bool IssuingCards(QString& oMessage) override { return m_lock->IssuingCards(oMessage); }
    bool CollectCards(QString& oMessage) override { return m_lock->CollectCards(oMessage); }

private:
    std::shared_ptr<TCabinetLock> m_lock;
};

// Adapts three different device interfaces to one set of callables. Types 1 and 2 share the RF
// issuer and differ in whether the box id is passed on; types 0 and 3 ignore it. Any other type,
// such as 4, gives back an encoder with nothing assigned, so a new lock type needs its own branch
// here.
TCabinetCardEncoder cardEncoderOfType(int aType)
{
    TCabinetCardEncoder encoder;
    if (aType == 0) {
        // Made while the encoder is built, so a missing library raises here and not at the first
        // read. The three lambdas share ownership, which keeps this one reader alive as long as
        // any of them exists.
        std::shared_ptr<TCabinetLock> lock = TCabinetLock::Create();
        encoder.ReadCard = [lock](QString& oCardId) { return lock->ReadCardId(oCardId); };
        encoder.Issue = [lock](const QString&, const QString&, QString& oMessage) {
            return lock->IssuingCards(oMessage);
        };
        encoder.Collect = [lock](const QString&, const QString&, QString& oMessage, QString&) {
            return lock->CollectCards(oMessage);
        };
    } else if (aType == 1 || aType == 2) {
        // ReadRF003CardId returns no status, so true only means that the call was made. No card
        // shows as an empty oCardId, which the caller has to test; type 3 behaves alike.
        encoder.ReadCard = [](QString& oCardId) {
            RFCardIssuer().ReadRF003CardId(oCardId);
            return true;
        };
        encoder.Issue = [aType](const QString& aCardId, const QString& aBoxId,
                                QString& oMessage) {
            return aType == 2 ? RFCardIssuer().IssueRF003CardWithBoxId(aCardId, aBoxId, oMessage)
                              : RFCardIssuer().IssueRF003Card(aCardId, oMessage);
        };
        // Only type 2 passes oQrCode on; for type 1 it keeps whatever the caller put there.
        encoder.Collect = [aType](const QString& aCardId, const QString& aBoxId,
                                  QString& oMessage, QString& oQrCode) {
            return aType == 2 ? RFCardIssuer().CollectRF003CardWithBoxId(aCardId, aBoxId,
                                                                         oMessage, oQrCode)
                              : RFCardIssuer().CollectRF003Card(aCardId, oMessage);
        };
    } else if (aType == 3) {
        encoder.ReadCard = [](QString& oCardId) {
            DoorLockEncoder().ReadSlockCardSnr(oCardId);
            return true;
        };
        encoder.Issue = [](const QString& aCardId, const QString&, QString& oMessage) {
            return DoorLockEncoder().MakeSlockGuestCard(aCardId, oMessage);
        };
        encoder.Collect = [](const QString& aCardId, const QString&, QString& oMessage,
                             QString&) {
            return DoorLockEncoder().CancelSlockGuestCard(aCardId, oMessage);
        };
    }
    return encoder;
}

} // namespace

// An empty registry entry and a factory that returns null end the same way, in the exception, so a
// returned pointer is not null.
std::unique_ptr<TCabinetLock> TCabinetLock::Create()
{
    if (cardDevices().cabinetLock)
        if (auto lock = cardDevices().cabinetLock())
            return lock;
    throw Exception(u"加载失败,请检查Reader.dll文件是否存在!"_s);
}

// A function-local static, built on first use, so it can be reached during static initialisation
// of other code as well.
TCardDevices& cardDevices()
{
    static TCardDevices devices;
    return devices;
}

// The reference is good only while the registry keeps that issuer. Fetch it for each call instead
// of storing it, since replacing the entry may destroy the object behind it.
IRFCardIssuer& RFCardIssuer()
{
    static NoRFCardIssuer none;
    if (cardDevices().rfCardIssuer)
        return *cardDevices().rfCardIssuer;
    return none;
}

IDoorLockEncoder& DoorLockEncoder()
{
    static NoDoorLockEncoder none;
    if (cardDevices().doorLockEncoder)
        return *cardDevices().doorLockEncoder;
    return none;
}

// Switches on the same type numbers as cardEncoderOfType, so the two must be changed together.
// Only type 3 looks at aBeep, and an unknown type returns an empty string.
QString ReadCabinetCardByType(int aCabinetLockType, bool aBeep)
{
    QString card;
    switch (aCabinetLockType) {
    case 0: {
        // A reader that cannot be made reads nothing here; the caller only polls.
        std::unique_ptr<TCabinetLock> lock;
        try {
            lock = TCabinetLock::Create();
        } catch (const Exception&) {
            return {};
        }
        // Returns at once, so text a failed read may have left in card is dropped.
        if (!lock->ReadCardId(card))
            return {};
        break;
    }
    case 1:
    case 2:
        RFCardIssuer().ReadRF003CardId(card);
        break;
    case 3:
        if (aBeep)
            DoorLockEncoder().ReadSlockCardSnrWithBeep(card);
        else
            DoorLockEncoder().ReadSlockCardSnr(card);
        break;
    default:
        break;
    }
    // Blanks around the number are cut, so " 12AB " comes back as "12AB" and a card of blanks
    // alone counts as none.
    return card.trimmed();
}

// Hands over the function, not a finished encoder, so the lock type is chosen when an encoder is
// asked for. Readers registered later are still found.
void InstallCabinetCardEncoders()
{
    TCabinetCardGateway::SetFactory(cardEncoderOfType);
}

// An empty card fails just as readFails does, since both mean nothing could be read.
bool FakeCabinetLock::ReadCardId(QString& oCardId)
{
    oCardId = readFails ? QString() : card;
    return !readFails && !card.isEmpty();
}

// The call is recorded before the failure is decided, so a test also sees refused attempts. On
// success oMessage is left as it was.
bool FakeCabinetLock::IssuingCards(QString& oMessage)
{
    calls << u"issue:"_s + card;
    if (writeFails)
        oMessage = u"发卡失败"_s;
    return !writeFails;
}

bool FakeCabinetLock::CollectCards(QString& oMessage)
{
    calls << u"collect:"_s + card;
    if (writeFails)
        oMessage = u"收卡失败"_s;
    return !writeFails;
}

// Counts failures down one per call: with failures = 2 the first two calls return false with
// failMessage, and the third clears the message and returns true. This lets a test exercise
// retries.
bool FakeRFCardIssuer::answer(const QString& aCall, QString& oMessage)
{
    calls << aCall;
    if (failures > 0) {
        --failures;
        oMessage = failMessage;
        return false;
    }
    oMessage.clear();
    return true;
}

bool FakeRFCardIssuer::IssueRF003Card(const QString& aCardId, QString& oMessage)
{
    return answer(u"issue:"_s + aCardId, oMessage);
}

bool FakeRFCardIssuer::IssueRF003CardWithBoxId(const QString& aCardId, const QString& aBoxId,
                                               QString& oMessage)
{
    return answer(u"issue:"_s + aCardId + u':' + aBoxId, oMessage);
}

bool FakeRFCardIssuer::CollectRF003Card(const QString& aCardId, QString& oMessage)
{
    return answer(u"collect:"_s + aCardId, oMessage);
}

bool FakeRFCardIssuer::CollectRF003CardWithBoxId(const QString& aCardId, const QString& aBoxId,
                                                 QString& oMessage, QString& oQrCode)
{
    // The answer has to come first, because the QR text is given only for a successful wipe and is
    // emptied otherwise.
    const bool done = answer(u"collect:"_s + aCardId + u':' + aBoxId, oMessage);
    oQrCode = done ? qrCode : QString();
    return done;
}

void FakeDoorLockEncoder::ReadSlockCardSnrWithBeep(QString& oSerial)
{
    // A beep is counted only when a card lies there, so polling an empty encoder leaves beeps
    // unchanged.
    oSerial = card;
    if (!card.isEmpty())
        ++beeps;
}

bool FakeDoorLockEncoder::answer(const QString& aCall, QString& oMessage)
{
    calls << aCall;
    if (failures > 0) {
        --failures;
        oMessage = failMessage;
        return false;
    }
    oMessage.clear();
    return true;
}

bool FakeDoorLockEncoder::MakeSlockGuestCard(const QString& aCardId, QString& oMessage)
{
    return answer(u"issue:"_s + aCardId, oMessage);
}

bool FakeDoorLockEncoder::CancelSlockGuestCard(const QString& aCardId, QString& oMessage)
{
    return answer(u"collect:"_s + aCardId, oMessage);
}

// The member initialisers have already made the fakes when this body runs. The lambda captures
// this and reads cabinetLock at each Create, so a test may swap that member midway, and the lambda
// must not outlive the fixture.
TFakeCardDevices::TFakeCardDevices()
{
    cardDevices().cabinetLock = [this]() -> std::unique_ptr<TCabinetLock> {
        ++cabinetLockCreated;
        return std::make_unique<LentCabinetLock>(cabinetLock);
    };
    cardDevices().rfCardIssuer = rfCardIssuer;
    cardDevices().doorLockEncoder = doorLockEncoder;
    InstallCabinetCardEncoders();
}

TFakeCardDevices::~TFakeCardDevices()
{
    // Empties the whole registry, including entries that were there before the fixture, and does
    // not restore them. The encoder factory stays registered and from then on meets the "no
    // device" answers.
    cardDevices() = {};
}
