#pragma once

#include "SatisfyScanText.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The satisfaction cards a guest hands back at the desk: the QR-code scanner on a serial port,
// the scanner's texts turned into cards, and what each card does (the technician line's
// commission, or the shop's satisfaction item on the guest's open bill), each result a line
// of the day log. docs/station/satisfaction-cards.md.

// The scanner's settings as the settings window's five lists hold them.
struct TSatisfyScannerSettings
{
    int Port = 1; // "端   口": the n-th device of the station's port list
    QString BaudRate = QStringLiteral("9600"); // kept as typed
    int Parity = 0;                            // none, odd, even, mark, space
    QString StopBits = QStringLiteral("1");    // "1", "1.5", "2"
    int DataBits = 8;
};

// The scanner behind the desk: the serial port in the shop (devices/SatisfyScannerPort.h), an
// in-memory fake in the tests. The bytes of each data event reach the receiver on the thread
// that owns the scanner.
class ISatisfyScanner
{
public:
    using Receiver = std::function<void(const QByteArray& aBytes)>;
    virtual ~ISatisfyScanner() = default;
    // False with the reason when the port cannot be opened; an open port is closed first.
    virtual bool Open(const TSatisfyScannerSettings& aSettings, QString& oError) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    void SetReceiver(Receiver aReceiver) { m_receiver = std::move(aReceiver); }

protected:
    void Deliver(const QByteArray& aBytes)
    {
        if (m_receiver)
            m_receiver(aBytes);
    }

private:
    Receiver m_receiver;
};

// Test double: scans are fed by the test; an open that should fail says so.
class TFakeSatisfyScanner : public ISatisfyScanner
{
public:
    bool Open(const TSatisfyScannerSettings& aSettings, QString& oError) override;
    void Close() override { m_open = false; }
    bool IsOpen() const override { return m_open; }
    // One data event, delivered only while open.
    void Feed(const QByteArray& aBytes);

    bool FailOpen = false;
    TSatisfyScannerSettings Opened;
    int OpenCount = 0;

private:
    bool m_open = false;
};

// The day log of the scans: "LocalData/Satisfy yyyy-MM-dd.Log" under the program folder,
// one "time|text" line per result, whatever date format the station uses.
class TSatisfyDayLog
{
public:
    explicit TSatisfyDayLog(QString aProgramFolder) : m_folder(std::move(aProgramFolder)) {}
    static QString FileName(const QDate& aDate);
    QString FilePath(const QDate& aDate) const;
    // Appends one line; false when the file cannot be written (logged).
    bool Write(const QString& aTime, const QString& aText) const;
    // Today's lines, each split at every "|" (time first).
    QList<QStringList> Load(const QDate& aDate) const;

private:
    QString m_folder;
};

// What a scanned card does. The commission is credited by the server in one call; the item
// is added through ItemAdder (the caller's cashier, never the one on the desk's screen). Every
// result line is written to the day log and handed to OnLogged; a server failure becomes the
// scan's line ";出错:" + message and the scanner keeps running.
class TSatisfyCardScanLogic
{
public:
    // Adds the satisfaction item served by the worker to the bill and saves it; false with
    // the reason when the save failed.
    using ItemAdder = std::function<bool(const QString& aReceiveID, const QString& aGoodsID,
                                         const QString& aArchivesID, const QString& aHeadShipID,
                                         const QString& aConsumeWorkerID, QString& oMessage)>;
    using Logged = std::function<void(const QString& aTime, const QString& aText)>;

    explicit TSatisfyCardScanLogic(QString aProgramFolder);

    void SetItemAdder(ItemAdder aAdder) { m_itemAdder = std::move(aAdder); }
    void SetLogged(Logged aLogged) { m_logged = std::move(aLogged); }

    // Scanner bytes of one data event: every whole satisfaction card among them is processed.
    void Receive(const QByteArray& aBytes);
    // One card: item mode when the shop's SatisfyCardType is set and the card is a statistic
    // card, else commission mode. Answers the result text written (empty: nothing written).
    QString Process(const TSatisfyScanCard& aCard);
    QString RecordSatisfiedCommission(const QString& aConsumeWorkerID, const QString& aWorkerID);
    QString AddConsumeIntoCash(const QString& aConsumeWorkerID, const QString& aWorkerID);

    const TSatisfyDayLog& DayLog() const { return m_log; }
    const TSatisfyScanBuffer& Buffer() const { return m_buffer; }

private:
    QString Write(const QString& aConsumeWorkerID, const QString& aWorkerID,
                  const QString& aResult);

    TSatisfyDayLog m_log;
    TSatisfyScanBuffer m_buffer;
    ItemAdder m_itemAdder;
    Logged m_logged;
};
