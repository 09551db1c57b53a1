#pragma once

#include <QString>

#include <memory>

class TTransferDM;

// The two statements on the transfer table T_CLIENT: the server end records
// its public address, the stations read it. Owns one TTransferDM for its life.
class TTransferRule
{
public:
    // The settings of the program folder.
    TTransferRule();
    // aAppPath: the folder of "System.ini".
    explicit TTransferRule(const QString& aAppPath);
    ~TTransferRule();
    TTransferRule(const TTransferRule&) = delete;
    TTransferRule& operator=(const TTransferRule&) = delete;

    // Records aIP as the address of client aClientID (with the database's own
    // time). False with oMessage when no row matched the client and password
    // or the database failed. The connection is closed afterwards.
    bool UpdateIP(const QString& aClientID, const QString& aPassword, const QString& aIP,
                  QString& oMessage);
    // The address recorded for the client, empty when there is none; raises
    // EDatabaseError when the database fails. The connection is closed afterwards.
    QString GetIP(const QString& aClientID, const QString& aPassword);

private:
    std::unique_ptr<TTransferDM> FTransferDM;
};
