#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

class QUrl;

// The client of the address web service: asks it for the server's address
// (get.asp), for this station's public address (GetIP.asp), and publishes
// this station as the server of a client (update.asp). Every request is one
// HTTP GET with a time-out; answers are XML whose element /html/body holds the
// address as its text.
//
// Create and use an instance on one thread (any thread): each request runs its
// own network manager and waits in a local event loop that takes no user input.
//
// The plain variants show a failure in an information message box; the
// NoMsgbox variants put the same text into oMessage (empty on success).
// Failures never raise: they end in an empty answer or false.
class TSetInternetForm
{
public:
    static constexpr int DefaultTimeoutMs = 15000;
    // Answers are an address, so anything longer is not one.
    static constexpr qint64 MaxAnswerBytes = 64 * 1024;

    explicit TSetInternetForm(int aTimeoutMs = DefaultTimeoutMs);

    // Downloads the http(s) address aRemotePathName into the file aLocalPathName.
    bool GetHttpFile(const QString& aLocalPathName, const QString& aRemotePathName);
    bool GetHttpFileNoMsgbox(const QString& aLocalPathName, const QString& aRemotePathName,
                             QString& oMessage);

    // The server's address as the service at aPath knows it for client aID.
    QString GetInternetIP(const QString& aID, const QString& aPwd, const QString& aPath);
    QString GetInternetIPNoMsgbox(const QString& aID, const QString& aPwd, const QString& aPath,
                                  QString& oMessage);

    // This station's public address as the service at aPath sees it.
    QString GetLocalInternetIP(const QString& aPath);
    QString GetLocalInternetIPNoMsgbox(const QString& aPath, QString& oMessage);

    // Publishes this station as the server of client aID; aFile (":" + port
    // text) travels as the File value. True when the service took the request.
    bool SetInternetIP(const QString& aID, const QString& aPwd, const QString& aPath,
                       const QString& aFile);
    bool SetInternetIPNoMsgbox(const QString& aID, const QString& aPwd, const QString& aPath,
                               const QString& aFile, QString& oMessage);

    // The progress text ("正在下载,请稍候...." while a request runs).
    const QString& lblAwoke() const { return FAwoke; }

    // The text of the element /html/body of an answer (trimmed; empty when
    // there is no such element); false when the answer is not well-formed XML.
    static bool ReadBodyText(const QByteArray& aAnswer, QString& oText, bool& oHasBody);
    // Whether a text can stand as a host address (name, IPv4, bracketed IPv6,
    // optionally with ":port"): nothing that could act as a path or command.
    static bool IsAddressText(const QString& aText);

    static QString ParameterErrorText();
    static QString DownloadFailedText();
    static QString BadAnswerText();

private:
    bool fetch(const QUrl& aUrl, qint64 aMaxBytes, QByteArray& oBody, QString& oMessage);
    bool fetchService(const QString& aPath, const QString& aPage,
                      const QList<std::pair<QString, QString>>& aQuery, qint64 aMaxBytes,
                      QByteArray& oBody, QString& oMessage);
    QString readAddress(const QString& aPath, const QString& aPage,
                        const QList<std::pair<QString, QString>>& aQuery, QString& oMessage);

    int m_timeoutMs;
    QString FAwoke;
};
