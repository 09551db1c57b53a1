/*
 * Gives access to one installed IC card reader and one visual-card printer, both held in
 * process-wide slots that may be empty. Without a reader every operation fails quietly; without a
 * printer an eject does nothing. The printer is driven over a serial port that, depending on the
 * configured key, stays open between cards or is opened for each one. A file-backed reader loads a
 * fake card from an INI file for each call, runs the operation on it and saves it after write
 * calls.
 */
#include "ICCard.h"

#include "IniFile.h"
#include "Log4Kiv.h"

#include <QSerialPort>

using namespace Qt::StringLiterals;

namespace ic_card {

// Fails without a message or exception, so callers need no null test. Both reads clear oText so
// that text from an earlier card is not taken for this one.
class NoICCardReader : public IICCardReader
{
public:
    bool CheckCard() override { return false; }
    QString ShowCardSNR() override { return {}; }
    bool WriteAsciiData(const QString&) override { return false; }
    bool ReadAsciiData(QString& oText) override
    {
        oText.clear();
        return false;
    }
    bool ReadEncryptAsciiData(QString& oText, const QString&) override
    {
        oText.clear();
        return false;
    }
    bool WriteEncryptAsciiData(const QString&, const QString&) override { return false; }
};

std::shared_ptr<IICCardReader>& installedReader()
{
    static std::shared_ptr<IICCardReader> reader;
    return reader;
}

std::shared_ptr<IVisualCardPrinter>& installedPrinter()
{
    static std::shared_ptr<IVisualCardPrinter> printer;
    return printer;
}

// A visual-card printer on a serial port; see InstallVisualCardPort.
class TSerialVisualCardPrinter : public IVisualCardPrinter
{
public:
    // Only stores the settings. The port is opened at the first eject, so a wrong port name shows
    // up then, in the log.
    TSerialVisualCardPrinter(QString aPort, bool aKeepOpen)
        : m_name(std::move(aPort)), m_keepOpen(aKeepOpen)
    {
    }
    // An eject that cannot open the port ends silently for the caller, with open having logged the
    // reason. The next eject tries again.
    void EjectCard() override
    {
        if (!open())
            return;
        m_port->write(visualCardEjectCommand());
        // QSerialPort buffers writes, so this waits up to a second for the bytes to leave. Closing
        // straight after write could discard the command.
        m_port->waitForBytesWritten(1000);
        if (!m_keepOpen)
            close();
    }
    // Also works when no port was made or it is already closed. The object remains usable, because
    // the next eject opens a new port.
    void close()
    {
        if (m_port && m_port->isOpen())
            m_port->close();
        m_port.reset();
    }

private:
    bool open()
    {
        // A port kept open from the last eject is used again; otherwise a new one is made.
        if (m_port && m_port->isOpen())
            return true;
        m_port = std::make_unique<QSerialPort>(m_name);
        m_port->setBaudRate(QSerialPort::Baud9600);
        if (!m_port->open(QIODevice::ReadWrite)) {
            // Logged before the reset, since errorString belongs to the port object that the reset
            // destroys.
            LogInfo(u"可视卡串口打开失败: "_s + m_name + u' ' + m_port->errorString());
            m_port.reset();
            return false;
        }
        return true;
    }

    QString m_name;
    bool m_keepOpen;
    std::unique_ptr<QSerialPort> m_port;
};

// The key of the last InstallVisualCardPort, already trimmed. CloseVisualCardPort relies on it to
// know whether the port is one that stays open.
QString& visualCardKey()
{
    static QString key;
    return key;
}

} // namespace ic_card

// Replacing the reader may destroy the previous one, so references obtained from ICCardReader must
// not be used after this call. Null brings back the reader that finds no card.
void SetICCardReader(std::shared_ptr<IICCardReader> aReader)
{
    ic_card::installedReader() = std::move(aReader);
}

void SetVisualCardPrinter(std::shared_ptr<IVisualCardPrinter> aPrinter)
{
    ic_card::installedPrinter() = std::move(aPrinter);
}

IICCardReader& ICCardReader()
{
    static ic_card::NoICCardReader none;
    return ic_card::installedReader() ? *ic_card::installedReader() : none;
}

void EjectVisualCard()
{
    if (ic_card::installedPrinter())
        ic_card::installedPrinter()->EjectCard();
}

// Five bytes: 02 46 43 34 03. The literal stays in pieces because a hex escape takes every hex
// digit that follows: written as one string, \x02FC4 would be read as a single escape instead of
// STX and three letters.
QByteArray visualCardEjectCommand()
{
    // STX "FC4" ETX: move the card to the front gate and let it go.
    return QByteArrayLiteral("\x02"
                             "FC4"
                             "\x03");
}

// Key "6" keeps the port open between cards and "4" closes it after each eject. Any other key, or
// a blank port name, removes the printer. Key and port are trimmed, so " 6 " with " COM3 " gives a
// kept-open printer on COM3.
void InstallVisualCardPort(const QString& aKey, const QString& aCom)
{
    // Must come before the key is overwritten, because closing checks the old key. Going from "6"
    // to "4" would otherwise leave this call without effect.
    CloseVisualCardPort();
    ic_card::visualCardKey() = aKey.trimmed();
    const bool kept = ic_card::visualCardKey() == u"6"_s;
    if ((kept || ic_card::visualCardKey() == u"4"_s) && !aCom.trimmed().isEmpty())
        SetVisualCardPrinter(
            std::make_shared<ic_card::TSerialVisualCardPrinter>(aCom.trimmed(), kept));
    else
        SetVisualCardPrinter(nullptr);
}

// Does nothing for other keys, whose port is closed by each eject. The printer stays installed, so
// a later eject opens the port again.
void CloseVisualCardPort()
{
    if (ic_card::visualCardKey() != u"6"_s)
        return;
    // Another kind of printer may have been set through SetVisualCardPrinter. The cast then gives
    // null and that printer is left alone.
    if (auto* serial =
            dynamic_cast<ic_card::TSerialVisualCardPrinter*>(ic_card::installedPrinter().get()))
        serial->close();
}

bool FakeICCardReader::CheckCard()
{
    calls << u"check"_s;
    return present;
}

// A card of kind IC has no serial to show, so it answers empty even when present.
QString FakeICCardReader::ShowCardSNR()
{
    calls << u"serial"_s;
    return present && kind != Kind::IC ? serial : QString();
}

// Recorded before the checks, so refused writes show up in calls too. An ID card takes no data.
bool FakeICCardReader::WriteAsciiData(const QString& aData)
{
    calls << u"writePlain:"_s + aData;
    if (!present || refusesWrites || kind == Kind::ID)
        return false;
    plain = aData;
    return true;
}

bool FakeICCardReader::ReadAsciiData(QString& oText)
{
    calls << u"read"_s;
    // A null plain means that no plain text was written, and the encrypted data is returned as it
    // stands. An empty but non-null plain counts as written and is returned instead.
    oText = present ? (plain.isNull() ? data : plain) : QString();
    return present;
}

// Needs exactly the key of the last encrypted write; any other key gives false and an empty text.
bool FakeICCardReader::ReadEncryptAsciiData(QString& oText, const QString& aCardKey)
{
    calls << u"readEncrypt"_s;
    const bool ok = present && aCardKey == key;
    oText = ok ? data : QString();
    return ok;
}

bool FakeICCardReader::WriteEncryptAsciiData(const QString& aData, const QString& aCardKey)
{
    calls << u"write:"_s + aData;
    if (!present || refusesWrites)
        return false;
    // Data and key are replaced together, so the previous key no longer reads the card unless it
    // is used again.
    data = aData;
    key = aCardKey;
    return true;
}

namespace ic_card {

const QString kCard = u"Card"_s;

// Runs one call on the card the file holds, storing it again when the call wrote.
template <class Call> auto onFileCard(const QString& aFile, bool aWrites, Call&& aCall)
{
    FakeICCardReader card;
    TFileICCardReader::load(aFile, card);
    auto result = aCall(card);
    if (aWrites)
        TFileICCardReader::store(aFile, card);
    return result;
}

} // namespace ic_card

// Reads the settings afresh, so edits made to the file between calls take effect. Only Present=1
// lays a card on the reader; a missing entry means none. Kind ignores case and outer blanks, so "
// m1 " is M1, and an unknown word counts as IC.
void TFileICCardReader::load(const QString& aFile, FakeICCardReader& oCard)
{
    using ic_card::kCard;
    const TIniFile ini(aFile);
    oCard.present = ini.ReadInteger(kCard, u"Present"_s, 0) == 1;
    const QString kind = ini.ReadString(kCard, u"Kind"_s, u"IC"_s).trimmed().toUpper();
    oCard.kind = kind == u"ID"_s   ? FakeICCardReader::Kind::ID
                 : kind == u"M1"_s ? FakeICCardReader::Kind::M1
                                   : FakeICCardReader::Kind::IC;
    oCard.serial = ini.ReadString(kCard, u"Serial"_s, QString());
    // The key's existence is checked separately, because a missing Plain must load as null for
    // ReadAsciiData to fall back to Data.
    oCard.plain = ini.ValueExists(kCard, u"Plain"_s) ? ini.ReadString(kCard, u"Plain"_s, QString())
                                                     : QString();
    oCard.data = ini.ReadString(kCard, u"Data"_s, QString());
    oCard.key = ini.ReadString(kCard, u"Key"_s, QString());
    oCard.refusesWrites = ini.ReadInteger(kCard, u"RefusesWrites"_s, 0) == 1;
}

void TFileICCardReader::store(const QString& aFile, const FakeICCardReader& aCard)
{
    using ic_card::kCard;
    const TIniFile ini(aFile);
    // Indexed by the numeric value of Kind, so the order must match the enumerators. The words
    // must be ones that load recognises.
    static const QString kinds[] = {u"ID"_s, u"IC"_s, u"M1"_s};
    ini.WriteInteger(kCard, u"Present"_s, aCard.present ? 1 : 0);
    ini.WriteString(kCard, u"Kind"_s, kinds[int(aCard.kind)]);
    ini.WriteString(kCard, u"Serial"_s, aCard.serial);
    // A null plain removes the key instead of writing an empty value, which load would find as an
    // existing entry.
    if (!aCard.plain.isNull())
        ini.WriteString(kCard, u"Plain"_s, aCard.plain);
    else
        ini.DeleteKey(kCard, u"Plain"_s);
    ini.WriteString(kCard, u"Data"_s, aCard.data);
    ini.WriteString(kCard, u"Key"_s, aCard.key);
    ini.WriteInteger(kCard, u"RefusesWrites"_s, aCard.refusesWrites ? 1 : 0);
}

bool TFileICCardReader::CheckCard()
{
    return ic_card::onFileCard(m_file, false, [](FakeICCardReader& c) { return c.CheckCard(); });
}

QString TFileICCardReader::ShowCardSNR()
{
    return ic_card::onFileCard(m_file, false, [](FakeICCardReader& c) { return c.ShowCardSNR(); });
}

// Passes true so that the changed card is saved; with false the written text would be lost when
// the call ends. The read calls pass false and leave the file unwritten.
bool TFileICCardReader::WriteAsciiData(const QString& aData)
{
    return ic_card::onFileCard(m_file, true,
                               [&](FakeICCardReader& c) { return c.WriteAsciiData(aData); });
}

bool TFileICCardReader::ReadAsciiData(QString& oText)
{
    return ic_card::onFileCard(m_file, false,
                               [&](FakeICCardReader& c) { return c.ReadAsciiData(oText); });
}

bool TFileICCardReader::ReadEncryptAsciiData(QString& oText, const QString& aCardKey)
{
    return ic_card::onFileCard(m_file, false, [&](FakeICCardReader& c) {
        return c.ReadEncryptAsciiData(oText, aCardKey);
    });
}

bool TFileICCardReader::WriteEncryptAsciiData(const QString& aData, const QString& aCardKey)
{
    return ic_card::onFileCard(m_file, true, [&](FakeICCardReader& c) {
        return c.WriteEncryptAsciiData(aData, aCardKey);
    });
}
