#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The card readers and encoders of the front desk. No device library ships with the
// station: each reader is "no device" until a station with the hardware (or a test) puts
// its own in place. Reads of a missing reader fail; the cabinet lock cannot even be made.

// The locker card reader and encoder (Reader.dll kind, cabinet lock type 0).
class TCabinetLock
{
public:
    virtual ~TCabinetLock() = default;
    // Loads the reader library; raises Exception "加载失败,请检查Reader.dll文件是否存在!"
    // when it is not there (always, on this platform, unless a reader was installed).
    static std::unique_ptr<TCabinetLock> Create();
    // The card lying on the reader as 16 hexadecimal digits; false when none could be read.
    virtual bool ReadCardId(QString& oCardId) = 0;
    // Writes the locker card on the encoder; false with "发卡失败".
    virtual bool IssuingCards(QString& oMessage) = 0;
    // Wipes it; false with "收卡失败".
    virtual bool CollectCards(QString& oMessage) = 0;
};

// The RF card issuer (cabinet lock types 1 and 2).
class IRFCardIssuer
{
public:
    virtual ~IRFCardIssuer() = default;
    // The card on the issuer as 8 hexadecimal digits, empty when none lies there. A reader
    // that cannot be opened says "没有初始化成功,请重新连接读卡器!" and reads nothing.
    virtual void ReadRF003CardId(QString& oCardId) = 0;
    // Write / clear the guest card after checking it is the expected card; false with the
    // issuer's message.
    virtual bool IssueRF003Card(const QString& aCardId, QString& oMessage) = 0;
    virtual bool IssueRF003CardWithBoxId(const QString& aCardId, const QString& aBoxId,
                                         QString& oMessage) = 0;
    virtual bool CollectRF003Card(const QString& aCardId, QString& oMessage) = 0;
    // Also answers the QR text of the freed box.
    virtual bool CollectRF003CardWithBoxId(const QString& aCardId, const QString& aBoxId,
                                           QString& oMessage, QString& oQrCode) = 0;
};

// The door-lock encoder (cabinet lock type 3).
class IDoorLockEncoder
{
public:
    virtual ~IDoorLockEncoder() = default;
    // The serial of the card on the encoder, empty when none.
    virtual void ReadSlockCardSnr(QString& oSerial) = 0;
    // The same, beeping when a card was read.
    virtual void ReadSlockCardSnrWithBeep(QString& oSerial) = 0;
    virtual bool MakeSlockGuestCard(const QString& aCardId, QString& oMessage) = 0;
    virtual bool CancelSlockGuestCard(const QString& aCardId, QString& oMessage) = 0;
};

// The readers this station has. Empty entries are "no device".
struct TCardDevices
{
    std::function<std::unique_ptr<TCabinetLock>()> cabinetLock;
    std::shared_ptr<IRFCardIssuer> rfCardIssuer;
    std::shared_ptr<IDoorLockEncoder> doorLockEncoder;
};

TCardDevices& cardDevices();
// Never null: the installed reader or the "no device" one.
IRFCardIssuer& RFCardIssuer();
IDoorLockEncoder& DoorLockEncoder();

// Reads the card on the reader of the shop's cabinet lock type: 0 the locker reader (a
// failed read or a missing library reads nothing), 1 and 2 the RF issuer, 3 the door-lock
// encoder (with its beep when aBeep). Empty when no card was read.
QString ReadCabinetCardByType(int aCabinetLockType, bool aBeep = false);

// Puts the readers behind the checkout engine's cabinet-card routines
// (TCashAssistBehavior::IssuingCards / CollectCards).
void InstallCabinetCardEncoders();

// Test doubles: a card is laid on the reader by setting `card`; every write and wipe is
// recorded as "<operation>:<card>[:<box>]".
class FakeCabinetLock : public TCabinetLock
{
public:
    bool ReadCardId(QString& oCardId) override;
    bool IssuingCards(QString& oMessage) override;
    bool CollectCards(QString& oMessage) override;

    QString card;
    bool readFails = false;
    bool writeFails = false;
    QStringList calls;
};

class FakeRFCardIssuer : public IRFCardIssuer
{
public:
    void ReadRF003CardId(QString& oCardId) override { oCardId = card; }
    bool IssueRF003Card(const QString& aCardId, QString& oMessage) override;
    bool IssueRF003CardWithBoxId(const QString& aCardId, const QString& aBoxId,
                                 QString& oMessage) override;
    bool CollectRF003Card(const QString& aCardId, QString& oMessage) override;
    bool CollectRF003CardWithBoxId(const QString& aCardId, const QString& aBoxId,
                                   QString& oMessage, QString& oQrCode) override;

    QString card;
    // The next this many writes or wipes fail with `failMessage`.
    int failures = 0;
    QString failMessage = QStringLiteral("写卡失败");
    QString qrCode;
    QStringList calls;

private:
    bool answer(const QString& aCall, QString& oMessage);
};

class FakeDoorLockEncoder : public IDoorLockEncoder
{
public:
    void ReadSlockCardSnr(QString& oSerial) override { oSerial = card; }
    void ReadSlockCardSnrWithBeep(QString& oSerial) override;
    bool MakeSlockGuestCard(const QString& aCardId, QString& oMessage) override;
    bool CancelSlockGuestCard(const QString& aCardId, QString& oMessage) override;

    QString card;
    int failures = 0;
    QString failMessage = QStringLiteral("写卡失败");
    int beeps = 0;
    QStringList calls;

private:
    bool answer(const QString& aCall, QString& oMessage);
};

// Installs the fakes for its lifetime (a test's fixture) and removes them afterwards.
class TFakeCardDevices
{
public:
    TFakeCardDevices();
    ~TFakeCardDevices();
    TFakeCardDevices(const TFakeCardDevices&) = delete;
    TFakeCardDevices& operator=(const TFakeCardDevices&) = delete;

    // The locker reader every Create hands out (owned here, lent to each caller).
    std::shared_ptr<FakeCabinetLock> cabinetLock = std::make_shared<FakeCabinetLock>();
    std::shared_ptr<FakeRFCardIssuer> rfCardIssuer = std::make_shared<FakeRFCardIssuer>();
    std::shared_ptr<FakeDoorLockEncoder> doorLockEncoder =
        std::make_shared<FakeDoorLockEncoder>();
    // Create counts, so a test sees a fresh object per retry.
    int cabinetLockCreated = 0;
};
