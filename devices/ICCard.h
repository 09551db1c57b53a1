#pragma once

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

// Test doubles. The card holds `data` (plain) and was written with `key`; a read with another
// key fails, as the cipher would.
class FakeICCardReader : public IICCardReader
{
public:
    bool ReadAsciiData(QString& oText) override;
    bool ReadEncryptAsciiData(QString& oText, const QString& aCardKey) override;
    bool WriteEncryptAsciiData(const QString& aData, const QString& aCardKey) override;

    bool present = true; // a card lies on the reader
    QString data;
    QString key;
    QStringList calls;
};

class FakeVisualCardPrinter : public IVisualCardPrinter
{
public:
    void EjectCard() override { ++ejects; }
    int ejects = 0;
};
