#pragma once

#include "KivAppInfo.h"
#include "SetInternetFrm.h"

#include <QString>

#include <functional>

// Resolves the server address of a section of "System.ini" ("DataBase" for
// the application server, "HQ" for the head-office server) by its Type:
// 0 (and any value other than 1 to 4) the fixed address File; 1 a look-up at
// the address web service; 2 File, publishing this station to the web
// service; 3 File, publishing this station's public address to the transfer
// database; 4 a look-up in the transfer database. ID, PWD, Path and Path1
// are enciphered. Only the section "DataBase" publishes, and only when asked.
//
// Look-up failures end in an empty answer (the user is asked where the method
// says so), never in an exception; a key that is not valid cipher text raises
// the cipher's error. aIniFile is the full name of "System.ini"; the cipher
// key and the transfer database are the settings of its folder.
//
// Holds no state of its own, so one instance may serve every thread.
class TDataBaseFile : public IDataBaseFileResolver
{
public:
    // Asks the user for one text; false when cancelled. The station installs
    // its input box; until then every question counts as cancelled.
    using TInputQuery =
        std::function<bool(const QString& aCaption, const QString& aPrompt, QString& ioValue)>;

    explicit TDataBaseFile(int aHttpTimeoutMs = TSetInternetForm::DefaultTimeoutMs);

    // Talks to the user through message boxes and input boxes.
    QString GetDataBaseFileName(const QString& aIniFile, const QString& aSign,
                                bool aIsUpdateRemoteIP) override;
    // The same, with web-service failures in oMessage and no input box for Type 1.
    QString GetDataBaseFileNameNoMsgbox(const QString& aIniFile, const QString& aSign,
                                        bool aIsUpdateRemoteIP, QString& oMessage) override;

    // Whether the section can be resolved: at once for Type 0, 2 and 3 (a
    // missing Type counts as 5); otherwise only with a transfer database
    // configured and the section's web service answering this station's address.
    bool GetCanConnectServer(const QString& aIniFile, const QString& aSign) override;
    bool GetCanConnectServerNoMsgbox(const QString& aIniFile, const QString& aSign,
                                     QString& oMessage) override;

    // This station's public address as the section's web service (Path) sees
    // it; empty without a Path or on any failure.
    QString GetLocalInternetIP(const QString& aIniFile, const QString& aSign) override;
    QString GetLocalInternetIPNoMsgbox(const QString& aIniFile, const QString& aSign,
                                       QString& oMessage) override;

    // The four [Transfer] values, each deciphered.
    void GetTransferDataBaseInfo(const QString& aIniFile, QString& oDBS, QString& oUser,
                                 QString& oPWD, QString& oServer) const;

    // Installs the process-wide input box; returns the previous one.
    static TInputQuery SetInputQuery(TInputQuery aQuery);
    // Makes every TKivAppInfo resolve through a TDataBaseFile.
    static void Install();

private:
    QString resolve(const QString& aIniFile, const QString& aSign, bool aIsUpdateRemoteIP,
                    QString* oMessage);
    bool canConnect(const QString& aIniFile, const QString& aSign, QString* oMessage);
    QString localInternetIP(const QString& aIniFile, const QString& aSign, QString* oMessage);

    int m_httpTimeoutMs;
};
