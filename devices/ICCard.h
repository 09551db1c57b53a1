#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

// The IC card reader of the member cards (the card holds the member's data in ASCII, plainly
// or enciphered with the shop's card key) and the visual-card printer's eject. No device
// library ships with the station: both are "no device" (every read and write fails, an eject
// does nothing) until a station with the hardware, or a test, installs its own.
class IICCardReader
{
public:
    virtual ~IICCardReader() = default;
    // True when the reader opens and a card answers (its key and password verified).
    virtual bool CheckCard() = 0;
    // The chip serial of the card on the reader; empty when none answers.
    virtual QString ShowCardSNR() = 0;
    // Writes plain data (for a stock card: its number); false when nothing was written.
    virtual bool WriteAsciiData(const QString& aData) = 0;
    // The plain card data; false when no card could be read.
    virtual bool ReadAsciiData(QString& oText) = 0;
    // The card data deciphered with the card key; false on a reader, length or cipher
    // failure.
    virtual bool ReadEncryptAsciiData(QString& oText, const QString& aCardKey) = 0;
    // Enciphers the data with the card key and writes it with its length.
    virtual bool WriteEncryptAsciiData(const QString& aData, const QString& aCardKey) = 0;
};

// The printer of visual cards (reader types 4 and 6): pushes the card out.
class IVisualCardPrinter
{
public:
    virtual ~IVisualCardPrinter() = default;
    virtual void EjectCard() = 0;
};

// Installs a reader or printer; null puts "no device" back.
void SetICCardReader(std::shared_ptr<IICCardReader> aReader);
void SetVisualCardPrinter(std::shared_ptr<IVisualCardPrinter> aPrinter);
// Never null: the installed device or "no device".
IICCardReader& ICCardReader();
// Ejects the card from the visual-card printer; nothing without one.
void EjectVisualCard();

// The visual-card printer on a serial port: reader types "4" and "6" of "System.ini" [ICard]
// Key, the port named by [ICard] Com (a device path such as "/dev/ttyUSB0"). Type "6" keeps
// the port open between ejects until CloseVisualCardPort; type "4" opens it for each eject.
// Other types install no printer.
void InstallVisualCardPort(const QString& aKey, const QString& aCom);
// Closes the printer's port when the reader type is "6"; nothing otherwise.
void CloseVisualCardPort();
// What the printer is sent to push the card out.
QByteArray visualCardEjectCommand();

// Test doubles. The card holds `data` (plain) and was written with `key`; a read with another
// key fails, as the cipher would.
// The card kinds of the stock: ID cards carry only their serial, IC cards only data, M1 cards
// both. Without `plain` the plain read answers `data`, as on a card written only enciphered.
class FakeICCardReader : public IICCardReader
{
public:
    enum class Kind
    {
        ID,
        IC,
        M1
    };
    bool CheckCard() override;
    QString ShowCardSNR() override;
    bool WriteAsciiData(const QString& aData) override;
    bool ReadAsciiData(QString& oText) override;
    bool ReadEncryptAsciiData(QString& oText, const QString& aCardKey) override;
    bool WriteEncryptAsciiData(const QString& aData, const QString& aCardKey) override;

    bool present = true; // a card lies on the reader
    Kind kind = Kind::IC;
    QString serial;
    QString plain; // the plain area; null: the enciphered data is read plainly
    QString data;
    QString key;
    bool refusesWrites = false; // a card that answers but takes no write
    QStringList calls;
};

// The fake card kept in an INI file, section [Card]: Present, Kind ("ID", "IC", "M1"), Serial,
// Plain, Data, Key, RefusesWrites. A station set up for the walk-through ("System.ini" [ICard]
// FakeCardFile) reads and writes cards through it; every call reads the file anew and a write
// stores it, so the walk can lay another card on the "reader" between calls.
class TFileICCardReader : public IICCardReader
{
public:
    explicit TFileICCardReader(QString aFile) : m_file(std::move(aFile)) {}
    bool CheckCard() override;
    QString ShowCardSNR() override;
    bool WriteAsciiData(const QString& aData) override;
    bool ReadAsciiData(QString& oText) override;
    bool ReadEncryptAsciiData(QString& oText, const QString& aCardKey) override;
    bool WriteEncryptAsciiData(const QString& aData, const QString& aCardKey) override;

    static void store(const QString& aFile, const FakeICCardReader& aCard);
    static void load(const QString& aFile, FakeICCardReader& oCard);

private:
    QString m_file;
};

class FakeVisualCardPrinter : public IVisualCardPrinter
{
public:
    void EjectCard() override { ++ejects; }
    int ejects = 0;
};
