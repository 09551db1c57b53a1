/*
 * Runs a handler's store work in one transaction and turns a thrown failure into an error count
 * and a message for the station. The shorter save overloads and attempt all end in the save that
 * takes a place; it calls run, which commits once the body has returned, and it catches the
 * exception after the transaction has been unwound. The message comes from words, which recognises
 * the constraint phrases of SQLite and PostgreSQL and asks namedIn which column, key or constraint
 * was meant.
 */
#include "RuleTransaction.h"

#include "core/AppServer.h"

#include "Exception.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// What the database names in its text: "T_ROOM.F_ID" (SQLite), the key and
// its value or the column (PostgreSQL); empty when it names nothing.
QString namedIn(const QString& text)
{
    static const QRegularExpression sqlite(u"constraint failed: ([^\\s]+)"_s);
    static const QRegularExpression pgKey(u"Key (\\([^)]*\\)=\\([^)]*\\))"_s);
    static const QRegularExpression pgColumn(
        u"column \"([^\"]+)\"(?: of relation \"([^\"]+)\")?"_s);
    static const QRegularExpression pgConstraint(u"constraint \"([^\"]+)\""_s);
    if (const auto m = sqlite.match(text); m.hasMatch())
        return m.captured(1);
    // Tried before the constraint pattern because a PostgreSQL duplicate-key text can hold both,
    // and the key with its value tells the user more than a constraint's name.
    if (const auto m = pgKey.match(text); m.hasMatch())
        return m.captured(1);
    // With the relation present the two captures are turned round: column "f_name" of relation
    // "t_room" gives t_room.f_name, the same table-first form as SQLite's.
    if (const auto m = pgColumn.match(text); m.hasMatch())
        return m.captured(2).isEmpty() ? m.captured(1) : m.captured(2) + u'.' + m.captured(1);
    if (const auto m = pgConstraint.match(text); m.hasMatch())
        return m.captured(1);
    return {};
}

} // namespace

namespace RuleTransaction {

QString words(const std::exception& e)
{
    const QString text = exceptionMessage(e);
    struct Kind
    {
        QString sqlite;
        QString postgres;
        QString words;
    };
    static const Kind kinds[] = {
        {u"UNIQUE constraint failed"_s, u"violates unique constraint"_s,
         u"保存失败: 记录已经存在, 不能重复新增"_s},
        {u"PRIMARY KEY constraint failed"_s, u"duplicate key value"_s,
         u"保存失败: 记录已经存在, 不能重复新增"_s},
        {u"NOT NULL constraint failed"_s, u"violates not-null constraint"_s,
         u"保存失败: 必填的字段不能为空"_s},
        {u"FOREIGN KEY constraint failed"_s, u"violates foreign key constraint"_s,
         u"保存失败: 关联的记录不存在"_s},
        {u"CHECK constraint failed"_s, u"violates check constraint"_s,
         u"保存失败: 字段的值不符合要求"_s},
    };
    // The first matching kind wins, whichever of the two databases wrote the text, so the store's
    // driver need not be known here.
    for (const Kind& k : kinds) {
        if (text.contains(k.sqlite) || text.contains(k.postgres)) {
            const QString named = namedIn(text);
            return named.isEmpty() ? k.words : k.words + u" ("_s + named + u')';
        }
    }
    return text;
}

bool save(Store& store, const QString& place, int& oErrorCount, QString& oMessage,
          const std::function<void()>& body)
{
    // Cleared before the body runs, so a value left over from an earlier call can't be read as
    // this call's failure.
    oErrorCount = 0;
    oMessage.clear();
    try {
        run(store, body);
        return true;
    } catch (const std::exception& e) {
        oErrorCount = 1;
        oMessage = words(e);
        if (!place.isEmpty())
            appServerLog(place + u": "_s + oMessage);
        return false;
    }
}

bool save(Store& store, int& oErrorCount, QString& oMessage, const std::function<void()>& body)
{
    // An empty place turns the logging off; the caller gets the failure only through the two
    // outputs.
    return save(store, QString(), oErrorCount, oMessage, body);
}

bool save(Store& store, QString& oMessage, const std::function<void()>& body)
{
    int errors = 0;
    return save(store, errors, oMessage, body);
}

// The message is dropped here on return, so the log line under place is the one trace of why the
// answer was false.
bool attempt(Store& store, const QString& place, const std::function<void()>& body)
{
    int errors = 0;
    QString message;
    return save(store, place, errors, message, body);
}

} // namespace RuleTransaction
