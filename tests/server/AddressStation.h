#pragma once

#include "KivSystem.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// A station folder with its "System.ini" and a transfer database on SQLite,
// for the tests of the address resolution.
class AddressStation : public ::testing::Test
{
protected:
    static QString enc(const QString& aText) { return TKivSystem::PowerEncry(aText, u"lanky"_s); }

    QString iniFile() const { return m_dir.filePath(u"System.ini"_s); }
    QString transferFile() const { return m_dir.filePath(u"transfer.db"_s); }

    // aSections: the lines of "System.ini" other than [Transfer]; the transfer
    // database is the SQLite file of the folder unless aTransfer says otherwise.
    void writeIni(const QString& aSections, const QString& aTransfer = QString())
    {
        const QString transfer = aTransfer.isNull() ? u"[Transfer]\r\nDriver=QSQLITE\r\nDBS="_s +
                                                          enc(transferFile()) + u"\r\nSERVER="_s +
                                                          enc(u"localhost"_s) + u"\r\n"_s
                                                    : aTransfer;
        QFile f(iniFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((aSections + u"\r\n"_s + transfer).toUtf8());
    }

    // T_CLIENT with one client c1 / pw at aIP.
    void createTransferTable(const QString& aIP = u"10.1.1.1"_s)
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"setup"_s);
            db.setDatabaseName(transferFile());
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(u"create table T_CLIENT (F_ClientID varchar(50), "
                               "F_Password varchar(50), F_IP varchar(100), "
                               "F_LastDateTime datetime)"_s));
            q.prepare(u"insert into T_CLIENT (F_ClientID, F_Password, F_IP) values "
                      "('c1', 'pw', :ip)"_s);
            q.bindValue(u":ip"_s, aIP);
            ASSERT_TRUE(q.exec());
        }
        QSqlDatabase::removeDatabase(u"setup"_s);
    }

    // F_IP and F_LastDateTime of client c1.
    std::pair<QString, QVariant> recorded()
    {
        std::pair<QString, QVariant> row;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"check"_s);
            db.setDatabaseName(transferFile());
            if (db.open()) {
                QSqlQuery q(db);
                if (q.exec(u"select F_IP, F_LastDateTime from T_CLIENT "
                           "where F_ClientID = 'c1'"_s) &&
                    q.next())
                    row = {q.value(0).toString(), q.value(1)};
            }
        }
        QSqlDatabase::removeDatabase(u"check"_s);
        return row;
    }

    QTemporaryDir m_dir;
};
