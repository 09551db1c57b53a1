#pragma once

#include <QSqlDatabase>
#include <QString>

// The connection to the transfer database, where the server end records its
// public address for the stations to look up (table T_CLIENT). The Qt SQL
// driver comes from [Transfer] Driver of "System.ini" ("QODBC" reaches
// Microsoft SQL Server through the ODBC driver named in [Transfer]
// OdbcDriver); the host, database, user and password are the enciphered
// [Transfer] values SERVER, DBS, User and PWD.
//
// Each instance has a connection of its own, to be used on the thread that
// created it; it is closed and removed when the instance goes.
class TTransferDM
{
public:
    // The settings of the program folder.
    TTransferDM();
    // aAppPath: the folder of "System.ini".
    explicit TTransferDM(const QString& aAppPath);
    ~TTransferDM();
    TTransferDM(const TTransferDM&) = delete;
    TTransferDM& operator=(const TTransferDM&) = delete;

    QSqlDatabase scnnMain() const;
    // Opens the connection when it is closed; raises EDatabaseError with the
    // driver's text when it cannot.
    void Open();
    void Close();

    // An ODBC connection string; every value is braced, so that ";" or "}" in
    // a password cannot add options of its own.
    static QString OdbcConnectionString(const QString& aOdbcDriver, const QString& aServer,
                                        const QString& aDataBase, const QString& aUser,
                                        const QString& aPassword);

private:
    void setUp(const QString& aAppPath);

    QString m_connectionName;
    QString m_driver;
};
