#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTime>
#include <QVariant>

#include <cstdint>
#include <memory>

struct sqlite3_stmt;

// The date and time of day of a moment stored as the text QtSql writes ("yyyy-MM-ddTHH:mm:ss"
// with or without ".zzz"), read from the text itself; false for any other text.
bool momentOfStoredText(QStringView aText, QDate& oDate, QTime& oTime);

// The rows of one select read forward only, one value at a time, so that a
// read that fills a packet makes no value list per row. On SQLite the rows come
// through SQLite's own API on the connection's handle (the plain kinds read
// without a QVariant); on other databases, or with binds SQLite's API is not
// given here, through a forward-only QSqlQuery. value() answers what QtSql
// would have answered for the same cell.
class RowReader
{
public:
    // Throws EDatabaseError "查询 <what> 失败: ..." when the select fails (the
    // database's own words alone for an empty what).
    RowReader(const QSqlDatabase& db, const QString& sql, const QVariantList& binds,
              const QString& what);
    ~RowReader();
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    bool next();
    // The rows the statement changed, once it ran to its end.
    int changes() const;
    // SQLite's statement before it runs; null on the QtSql path (which ran it already).
    sqlite3_stmt* statement() const { return m_stmt; }

    enum class Kind : quint8 { Null, Integer, Real, Text, Blob, Other };
    // What the cell holds; Other only on the QtSql path, for a value of a kind
    // the fast reads below do not cover.
    Kind kind(int column) const;
    // Only for a cell of kind Integer.
    qint64 integer(int column) const;
    // Only for a cell of kind Text.
    QString text(int column) const;
    // The text's UTF-8 bytes as SQLite holds them, valid until next(); null on
    // the QtSql path.
    QByteArrayView utf8(int column) const;
    QVariant value(int column) const;
    // The date and time of day of a cell SQLite holds as the text QtSql writes a moment in
    // ("yyyy-MM-ddTHH:mm:ss" with or without ".zzz"), read from the text itself: what
    // value().toDateTime() gives, without its round through the local time zone. False for
    // any other cell (and on the QtSql path): the caller then reads value().
    bool dateTime(int column, QDate& oDate, QTime& oTime) const;

    // The SQLite statements of readers on this connection are kept, each ready for the next
    // reader of the same text, from now until dropStatements(); the connection's owner calls
    // that on the connection's thread before it closes the connection (SQLite will not close
    // one with statements left).
    static void keepStatements(const QSqlDatabase& db);
    static void dropStatements(const QSqlDatabase& db);

private:
    // Gives the statement back to the connection's kept ones, or finalizes it.
    void release();
    [[noreturn]] void fail(const QString& error) const;

    QString m_what;
    QByteArray m_text; // the statement's text, when its connection keeps statements
    sqlite3_stmt* m_stmt = nullptr;
    std::unique_ptr<QSqlQuery> m_query;
    bool m_done = false;
};
