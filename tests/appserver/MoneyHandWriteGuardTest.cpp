#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

// Balances move only through the money routine of appserver/store/: no statement anywhere else
// in the server writes a member's money, gift money, points, credit or arrears, a consumption
// card's balances, a time card's count or a balance-log row by hand.
namespace money_hand_write_guard_test {

// The text of a source's string literals, those that follow each other joined as the compiler
// joins them, one statement a line.
QStringList statementsOf(const QString& source)
{
    static const QRegularExpression literal(uR"re((?:u8?|L|U)?"((?:[^"\\\n]|\\.)*)"(?:_s)?)re"_s);
    QStringList out;
    QString current;
    qsizetype end = -1;
    for (auto it = literal.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const bool joined =
            end >= 0 && source.mid(end, m.capturedStart() - end).trimmed().isEmpty();
        if (!joined && !current.isEmpty()) {
            out << current;
            current.clear();
        }
        current += m.captured(1);
        end = m.capturedEnd();
    }
    if (!current.isEmpty())
        out << current;
    return out;
}

struct Forbidden
{
    const char* what;
    QRegularExpression statement;
};

const QList<Forbidden>& forbidden()
{
    const auto re = [](const QString& p) {
        return QRegularExpression(p, QRegularExpression::CaseInsensitiveOption);
    };
    static const QString memberMoney =
        u"F_CANCOSTMONEY|F_PRESENTMONEY|F_INTEGRAL|F_CREDITMONEY|F_ARREARAGEMONEY"_s;
    static const QString cardMoney =
        u"F_CANCOSTMONEY|F_CURRENTUSEDMONEY|F_SUPPLEMENTTOTALMONEY|F_MONEYIN|F_MONEYOUT"_s;
    static const QList<Forbidden> list = {
        {"a member's balance set by hand",
         re(uR"(\bUPDATE\s+T_CLIENT\s+SET\b(?:(?!\bWHERE\b).)*\b(%1)\b)"_s.arg(memberMoney))},
        {"a member inserted with a balance by hand",
         re(uR"(\bINSERT\s+INTO\s+T_CLIENT\s*\([^)]*\b(%1)\b)"_s.arg(memberMoney))},
        {"a consumption card's balance set by hand",
         re(uR"(\bUPDATE\s+T_EXPENSECARD\s+SET\b(?:(?!\bWHERE\b).)*\b(%1)\b)"_s.arg(cardMoney))},
        {"a time or count card's count set by hand",
         re(uR"(\bUPDATE\s+T_MEMBER(BYTIME|AMOUNT)\s+SET\b(?:(?!\bWHERE\b).)*\bF_AMOUNT\b)"_s)},
        // A used-up card row (no count left) may go; one with counts goes only through the
        // money routine, which logs it.
        {"a time or count card deleted by hand",
         re(uR"(^(?!.*\bF_AMOUNT\s*=\s*0\b).*\bDELETE\s+FROM\s+T_MEMBER(BYTIME|AMOUNT)\b)"_s)},
        {"a consumption card or credit deleted by hand",
         re(uR"(\bDELETE\s+FROM\s+T_(EXPENSECARD|CREDIT)\b)"_s)},
        {"a balance-log row written by hand",
         re(uR"(\b(INSERT\s+INTO|UPDATE|DELETE\s+FROM)\s+T_(MONEYLOG|EXPENSECARDLOG)\b)"_s)},
    };
    return list;
}

// Calls f(path under appserver/, text) for every source of the server outside aSkipped; the
// number of sources read.
int forEachServerSource(const QString& aSkipped,
                        const std::function<void(const QString&, const QString&)>& f)
{
    const QDir root(QStringLiteral(KIV_APPSERVER_SOURCE_DIR));
    EXPECT_TRUE(root.exists()) << root.path().toStdString();
    int files = 0;
    QDirIterator it(root.path(), {u"*.cpp"_s, u"*.h"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        if (relative.startsWith(aSkipped))
            continue;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        f(relative, QString::fromUtf8(file.readAll()));
    }
    return files;
}

} // namespace money_hand_write_guard_test

TEST(MoneyHandWriteGuardTest, TheGuardSeesAStatementSplitOverLiterals)
{
    using namespace money_hand_write_guard_test;
    const QString source = uR"src(q = s.exec(u"UPDATE T_CLIENT SET F_NAME = ?, "
                      u"F_CANCOSTMONEY = ? WHERE F_ID = ?"_s, {a, b});
        s.exec(u"UPDATE T_CLIENT SET F_STATE = ? WHERE F_CANCOSTMONEY > 0"_s);
        s.exec(u"insert into t_moneylog (F_ID) values (?)"_s);
        s.exec(u"DELETE FROM T_MEMBERBYTIME WHERE F_MEMBERID = ?"_s, {id});
        s.exec(u"DELETE FROM T_MEMBERAMOUNT WHERE F_MEMBERID = ? AND F_AMOUNT = 0"_s, {id});)src"_s;
    const QStringList statements = statementsOf(source);
    ASSERT_EQ(statements.size(), 5);
    EXPECT_TRUE(forbidden()[0].statement.match(statements[0]).hasMatch());
    EXPECT_FALSE(forbidden()[0].statement.match(statements[1]).hasMatch())
        << "a balance only read in the condition is no write";
    EXPECT_TRUE(forbidden()[6].statement.match(statements[2]).hasMatch());
    EXPECT_TRUE(forbidden()[4].statement.match(statements[3]).hasMatch())
        << "a member's counts deleted whatever they hold";
    EXPECT_FALSE(forbidden()[4].statement.match(statements[4]).hasMatch())
        << "only used-up rows go";
}

TEST(MoneyHandWriteGuardTest, NoServerSourceOutsideTheStoreWritesABalanceByHand)
{
    using namespace money_hand_write_guard_test;
    const int files = forEachServerSource(u"store/"_s, [](const QString& relative,
                                                          const QString& source) {
        for (const QString& statement : statementsOf(source))
            for (const Forbidden& rule : forbidden())
                EXPECT_FALSE(rule.statement.match(statement).hasMatch())
                    << rule.what << " in appserver/" << relative.toStdString() << ": "
                    << statement.left(200).toStdString();
    });
    EXPECT_GT(files, 100) << "the server's sources were not found";
}

// Every right a handler reads inside its call goes through the routine that takes a one-time
// grant (holdsOrTakesRight): a user's own rights read directly would refuse what another user
// lent him. The gate (appserver/core/) reads them for the method's own entry.
TEST(MoneyHandWriteGuardTest, NoHandlerReadsARightPastTheGrants)
{
    using namespace money_hand_write_guard_test;
    static const QRegularExpression direct(uR"(\.holds\s*\()"_s);
    const int files =
        forEachServerSource(u"core/"_s, [](const QString& relative, const QString& source) {
            const QStringList lines = source.split(u'\n');
            for (qsizetype n = 0; n < lines.size(); ++n)
                EXPECT_FALSE(direct.match(lines[n]).hasMatch())
                    << "a right read past the grants in appserver/" << relative.toStdString() << ":"
                    << n + 1 << ": " << lines[n].trimmed().toStdString();
        });
    EXPECT_GT(files, 100) << "the server's sources were not found";
}
