/*
 * Registers one named Qt SQL connection per instance and looks it up by that name from then on.
 * setUp reads the settings and registers the connection without opening it, Open opens it on
 * demand, and the destructor closes and unregisters it. For ODBC the credentials travel inside a
 * connection string; other drivers get them as separate fields.
 */
#include "TransferDM.h"

#include "AppInfo.h"
#include "Exception.h"
#include "KivAppInfo.h"

#include <QSqlError>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

// Doubling the closing brace keeps it part of the value: a}b becomes {a}}b}.
QString braced(const QString& aValue)
{
    QString text = aValue;
    text.replace(u"}"_s, u"}}"_s);
    return u'{' + text + u'}';
}

} // namespace

TTransferDM::TTransferDM()
{
    setUp(TAppInfo::ExecutableFolder());
}

TTransferDM::TTransferDM(const QString& aAppPath)
{
    setUp(aAppPath);
}

void TTransferDM::setUp(const QString& aAppPath)
{
    const TKivAppInfo info(aAppPath);
    QString dbs, user, pwd, server;
    info.GetTransferDataBaseInfo(dbs, user, pwd, server);
    m_driver = info.TransferDriver().trimmed();

    // Qt keeps connections in a process-wide table by name, and adding an existing name replaces
    // the earlier connection, so a fresh UUID keeps instances apart.
    m_connectionName = u"TransferDM-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QSqlDatabase db = QSqlDatabase::addDatabase(m_driver, m_connectionName);
    // A fresh connection is never open; one that is shows a module set up wrongly.
    if (db.isOpen())
        throw EDatabaseError(u"设置时数据库打开了,请重新编译!!"_s);
    if (m_driver.compare(u"QODBC"_s, Qt::CaseInsensitive) == 0) {
        // Qt would splice the user and password into the string unbraced.
        db.setDatabaseName(OdbcConnectionString(info.TransferOdbcDriver(), server, dbs, user, pwd));
    } else {
        db.setHostName(server);
        db.setDatabaseName(dbs);
        db.setUserName(user);
        db.setPassword(pwd);
    }
}

TTransferDM::~TTransferDM()
{
    {
        // The handle sits in an inner block because removeDatabase expects no live QSqlDatabase
        // copy of the connection.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase TTransferDM::scnnMain() const
{
    // With Qt's default of true the lookup itself would try to open the connection, bypassing the
    // errors that Open raises.
    return QSqlDatabase::database(m_connectionName, false);
}

void TTransferDM::Open()
{
    QSqlDatabase db = scnnMain();
    if (db.isOpen())
        return;
    if (!QSqlDatabase::isDriverAvailable(m_driver))
        throw EDatabaseError(
            u"找不到数据库驱动\"%1\",请检查[Transfer]的Driver设置!"_s.arg(m_driver));
    if (!db.open())
        throw EDatabaseError(db.lastError().text());
}

void TTransferDM::Close()
{
    scnnMain().close();
}

QString TTransferDM::OdbcConnectionString(const QString& aOdbcDriver, const QString& aServer,
                                          const QString& aDataBase, const QString& aUser,
                                          const QString& aPassword)
{
    QString text = u"DRIVER="_s + braced(aOdbcDriver) + u";SERVER="_s + braced(aServer) +
                   u";DATABASE="_s + braced(aDataBase);
    if (!aUser.isEmpty())
        text += u";UID="_s + braced(aUser);
    if (!aPassword.isEmpty())
        text += u";PWD="_s + braced(aPassword);
    return text + u';';
}
