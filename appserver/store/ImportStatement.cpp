/*
 * Turns the text of an import insert into a parameterised one without passing that text on.
 * tokenize splits it, Reader walks the tokens, and parseImportStatement checks the grammar and
 * collects names and values. bindImportStatement then compares table and columns with the accepted
 * shapes, converts each value by its schema column and builds new SQL from schema names. Broken
 * grammar or an unknown shape ends in refuse, while a value that cannot be converted raises
 * EConvertError.
 */
#include "ImportStatement.h"

#include "Store.h"
#include "StoreDriver.h"
#include "StoreSchema.h"

#include "Currency.h"
#include "LocalClock.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

struct Token
{
    enum class Kind
    {
        Word,
        Text,
        Number,
        Open,
        Close,
        Comma,
        End
    };
    Kind kind = Kind::End;
    QString text;
    // Zero-based offset into the statement; the messages add 1 to it.
    qsizetype at = 0;
};

// ASCII only, so a name containing any other letter is refused in tokenize as a character that is
// not allowed.
bool isWordStart(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool isWordChar(QChar c)
{
    return isWordStart(c) || (c >= u'0' && c <= u'9');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

[[noreturn]] void refuse(const QString& why)
{
    throw EStatementRefused(u"不接受的语句: "_s + why);
}

// Checks characters and literals only, not their order. Whatever no branch recognises, such as a
// semicolon, a double quote or an operator, is refused here, before any grammar is applied.
QList<Token> tokenize(const QString& sql)
{
    QList<Token> out;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.at = i;
        if (isWordStart(c)) {
            const qsizetype start = i;
            while (i < n && isWordChar(sql.at(i)))
                ++i;
            t.kind = Token::Kind::Word;
            t.text = sql.mid(start, i - start);
        } else if (c == u'\'') {
            ++i;
            bool closed = false;
            // Two quotes in a row stand for one inside the text and a single one ends it:
            // 'O''Neil' yields O'Neil. The doubled pair has to be tested first, or the literal
            // would end at its first half.
            while (i < n) {
                if (sql.at(i) == u'\'') {
                    if (i + 1 < n && sql.at(i + 1) == u'\'') {
                        t.text += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                t.text += sql.at(i++);
            }
            if (!closed)
                refuse(u"字符串没有结束"_s);
            t.kind = Token::Kind::Text;
        } else if (isDigit(c) ||
                   ((c == u'-' || c == u'+') && i + 1 < n && isDigit(sql.at(i + 1)))) {
            // Steps over the first digit or the sign, which stays part of the text. A sign counts
            // only directly before a digit, so "-5" is one number, while "- 5" and "--" are
            // refused at the first minus.
            const qsizetype start = i++;
            while (i < n && isDigit(sql.at(i)))
                ++i;
            if (i < n && sql.at(i) == u'.') {
                ++i;
                if (i >= n || !isDigit(sql.at(i)))
                    refuse(u"数字有误, 位置 %1"_s.arg(start + 1));
                while (i < n && isDigit(sql.at(i)))
                    ++i;
            }
            // Without this check "12abc" would split into a number and a word. It also refuses
            // exponents such as "1e5" and a second point as in "1.2.3" fails on the next round.
            if (i < n && isWordChar(sql.at(i)))
                refuse(u"数字有误, 位置 %1"_s.arg(start + 1));
            t.kind = Token::Kind::Number;
            t.text = sql.mid(start, i - start);
        } else if (c == u'(' || c == u')' || c == u',') {
            t.kind = c == u'(' ? Token::Kind::Open
                               : (c == u')' ? Token::Kind::Close : Token::Kind::Comma);
            t.text = c;
            ++i;
        } else {
            refuse(u"不允许的字符 \"%1\", 位置 %2"_s.arg(c).arg(i + 1));
        }
        out << t;
    }
    // The closing End token lets Reader look ahead without testing for an empty list, and its
    // offset makes errors about a cut-off statement point just past the last character.
    Token end;
    end.at = n;
    out << end;
    return out;
}

// A cursor over the tokens. Each check consumes its token before judging it, which is harmless
// because a mismatch throws and the reader is not used again.
class Reader
{
public:
    explicit Reader(QList<Token> tokens) : m_tokens(std::move(tokens)) {}

    const Token& peek() const { return m_tokens.at(m_pos); }
    // Never moves past the last token, so repeated calls at the end keep returning End and m_pos
    // stays a valid index.
    Token take() { return m_tokens.at(m_pos < m_tokens.size() - 1 ? m_pos++ : m_pos); }

    void keyword(const QString& word)
    {
        const Token t = take();
        if (t.kind != Token::Kind::Word || t.text.compare(word, Qt::CaseInsensitive) != 0)
            refuse(u"应为 %1, 位置 %2"_s.arg(word.toUpper()).arg(t.at + 1));
    }
    // Takes any unquoted word, keywords included; whether it is a usable table or column is
    // settled later against the shapes.
    QString name()
    {
        const Token t = take();
        if (t.kind != Token::Kind::Word)
            refuse(u"应为名称, 位置 %1"_s.arg(t.at + 1));
        return t.text;
    }
    void expect(Token::Kind kind, const QString& what)
    {
        const Token t = take();
        if (t.kind != kind)
            refuse(u"应为 %1, 位置 %2"_s.arg(what).arg(t.at + 1));
    }
    // "(" item ("," item)* ")"
    template <class F> void list(F item)
    {
        // The item callback must consume its own token. Because it runs before the closing
        // parenthesis is looked for, both "()" and a trailing comma as in "(a,)" are refused.
        expect(Token::Kind::Open, u"("_s);
        for (;;) {
            item();
            const Token t = take();
            if (t.kind == Token::Kind::Close)
                return;
            if (t.kind != Token::Kind::Comma)
                refuse(u"应为 \",\" 或 \")\", 位置 %1"_s.arg(t.at + 1));
        }
    }

private:
    QList<Token> m_tokens;
    qsizetype m_pos = 0;
};

ImportShape shape(const QString& name, const QString& table, const QString& columns)
{
    QStringList list;
    for (const QString& c : columns.split(u','))
        list << c.trimmed();
    return {name, table, list};
}

// The schema column decides the type, not the way the value was written: '12' and 12 both suit an
// Integer column, and an unquoted 007 reaches a text column with its zeros. Null passes for every
// column type.
QVariant convert(const StoreDriver& driver, const ImportValue& v, const SchemaColumn& column)
{
    using T = CatalogueFieldType;
    if (v.kind == ImportValue::Kind::Null)
        return QVariant();
    // Returns the exception instead of throwing it, so that each "throw bad()" visibly ends its
    // path.
    auto bad = [&]() -> EConvertError {
        return EConvertError(u"字段 %1 的值 \"%2\" 无效"_s.arg(column.name, v.text));
    };
    switch (column.type) {
    case T::String:
    case T::WideString:
    case T::Memo:
        return v.text;
    case T::Integer:
    case T::SmallInt: {
        bool ok = false;
        // The whole text must be an integer: "12.5" throws and is not rounded.
        const int value = v.text.trimmed().toInt(&ok);
        if (!ok)
            throw bad();
        return value;
    }
    case T::Decimal:
    case T::Currency: {
        const std::optional<Currency> value = Currency::parse(v.text);
        if (!value)
            throw bad();
        return driver.moneyValue(*value);
    }
    case T::DateTime:
    case T::Date:
    case T::Time: {
        const std::optional<QDateTime> at = ParseStationDateTime(v.text);
        if (!at)
            throw bad();
        if (column.type == T::Date)
            return at->date();
        if (column.type == T::Time)
            return at->time();
        return *at;
    }
    // No text form is accepted for these types, so anything but null falls through to the throw
    // below.
    case T::Blob:
    case T::Aggregate:
        break;
    }
    throw bad();
}

} // namespace

ImportStatement parseImportStatement(const QString& sql)
{
    Reader r(tokenize(sql));
    ImportStatement s;
    r.keyword(u"insert"_s);
    r.keyword(u"into"_s);
    s.table = r.name();
    r.list([&] { s.columns << r.name(); });
    r.keyword(u"values"_s);
    r.list([&] {
        const Token t = r.take();
        ImportValue v;
        if (t.kind == Token::Kind::Text) {
            v.kind = ImportValue::Kind::Text;
            v.text = t.text;
        } else if (t.kind == Token::Kind::Number) {
            v.kind = ImportValue::Kind::Number;
            v.text = t.text;
        } else if (t.kind == Token::Kind::Word &&
                   t.text.compare(u"null"_s, Qt::CaseInsensitive) == 0) {
            v.kind = ImportValue::Kind::Null;
        } else {
            refuse(u"应为字符串、数字或 NULL, 位置 %1"_s.arg(t.at + 1));
        }
        s.values << v;
    });
    // Catches whatever follows the closing parenthesis, such as a second list of values.
    if (r.peek().kind != Token::Kind::End)
        refuse(u"语句结束后还有内容, 位置 %1"_s.arg(r.peek().at + 1));
    if (s.columns.size() != s.values.size())
        refuse(u"字段个数 %1 与值的个数 %2 不符"_s.arg(s.columns.size()).arg(s.values.size()));
    // bindImportStatement compares columns as a set, where a repeated name would vanish. F_ID
    // beside f_id is therefore refused here, ignoring case.
    QSet<QString> seen;
    for (const QString& c : std::as_const(s.columns)) {
        if (seen.contains(c.toUpper()))
            refuse(u"字段 %1 重复"_s.arg(c));
        seen.insert(c.toUpper());
    }
    return s;
}

namespace ImportShapes {

const ImportShape& member()
{
    // Built once on the first call and kept until the program ends, so the pointers handed out by
    // all() and stored in BoundInsert::shape stay valid. The other shapes work the same way.
    static const ImportShape s =
        shape(u"会员导入"_s, u"T_CLIENT"_s,
              u"F_AutoID, F_ID, F_NAME, F_SEX, F_TELEPHONE, F_MOVETEL, F_SHOPID, F_CANCOSTMONEY, "
              u"F_SERVEREBATE, F_CARDTYPEID, F_REMARK, F_STATE, F_REBATE, F_BORNDATE, F_PASSWORD, "
              u"F_INTEGRAL, F_INTERNALCARDID, F_LASTDATE, F_LASTSUPPLEMENTDATETIME"_s);
    return s;
}

const ImportShape& expenseCard()
{
    static const ImportShape s =
        shape(u"会员消费卡"_s, u"T_EXPENSECARD"_s,
              u"F_ID, F_CARDID, F_INTERNALCARDID, F_MOVETEL, F_NAME, F_TYPE, F_CANCOSTMONEY, "
              u"F_CURRENTUSEDMONEY, F_SUPPLEMENTTOTALMONEY, F_STATE, F_SHOPID, F_IsAvaliable, "
              u"F_Version, F_UniqueCode, F_MoneyIn, F_MoneyOut, F_UniqueCodeClone"_s);
    return s;
}

const ImportShape& handBrand()
{
    static const ImportShape s =
        shape(u"会员手牌"_s, u"T_HANDBRAND"_s,
              u"F_ID, F_STATE, F_SHOPID, F_CARDID, F_SHOWID, F_TYPE, F_ISHIDE"_s);
    return s;
}

const ImportShape& cardKey()
{
    static const ImportShape s =
        shape(u"卡密钥导入"_s, u"T_CARDPASSWORD"_s,
              u"F_CARDID, F_PASSWORD, F_SHOPID, F_DATETIME, F_CARDTYPEID, F_REMARK"_s);
    return s;
}

const ImportShape& worker()
{
    static const ImportShape s =
        shape(u"职员导入"_s, u"T_WORKER"_s,
              u"F_ID, F_NAME, F_SEX, F_SHOPID, F_HeadShipID, F_JoinDate, F_CardID, F_CardType, "
              u"F_ATTID, F_TELEPHONE, F_ADDRESS, F_REMARK, F_State, F_ArchivesID"_s);
    return s;
}

QList<const ImportShape*> all()
{
    return {&member(), &expenseCard(), &handBrand(), &cardKey(), &worker()};
}

} // namespace ImportShapes

// Callers narrow what they allow through accepted; an empty list refuses every statement.
BoundInsert bindImportStatement(const StoreDriver& driver, const QString& sql,
                                const QList<const ImportShape*>& accepted)
{
    const ImportStatement s = parseImportStatement(sql);
    QSet<QString> given;
    for (const QString& c : s.columns)
        given.insert(c.toUpper());
    const ImportShape* match = nullptr;
    for (const ImportShape* shape : accepted) {
        if (shape->table.compare(s.table, Qt::CaseInsensitive) != 0)
            continue;
        QSet<QString> expected;
        for (const QString& c : shape->columns)
            expected.insert(c.toUpper());
        // The sets must be equal, so one missing or one additional column is enough to fail. On a
        // mismatch the search goes on, which lets several shapes share a table.
        if (expected == given) {
            match = shape;
            break;
        }
    }
    if (!match) {
        QStringList names;
        for (const ImportShape* shape : accepted)
            names << shape->name;
        refuse(u"表 %1 的这组字段不是可接受的导入语句 (可接受: %2)"_s.arg(s.table,
                                                                          names.join(u", "_s)));
    }
    const SchemaTable* table = StoreSchema::table(match->table);
    if (!table)
        refuse(u"目录中没有表 "_s + match->table);
    BoundInsert out;
    out.shape = match;
    QStringList columns;
    QStringList marks;
    // Columns, marks and values grow together in the order of the statement, not of the shape, so
    // the position found by BoundInsert::indexOf fits both lists.
    for (qsizetype i = 0; i < s.columns.size(); ++i) {
        const SchemaColumn* column = table->column(s.columns.at(i));
        if (!column)
            refuse(u"表 %1 没有字段 %2"_s.arg(table->name, s.columns.at(i)));
        columns << column->name;
        marks << u"?"_s;
        QVariant value = convert(driver, s.values.at(i), *column);
        // A text too long for its column is refused as every save refuses it: never stored
        // cut short, nor whole where the database does not hold its columns to their size.
        if (value.typeId() == QMetaType::QString)
            value = storeColumnValue(driver, OleVariant(value.toString()), *column, table->name);
        out.values << value;
    }
    // Only schema names and question marks enter the text: two columns A and B of table T give
    // "INSERT INTO T (A, B) VALUES (?, ?)", with the data carried separately in values.
    out.sql = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table->name, columns.join(u", "_s),
                                                       marks.join(u", "_s));
    out.columns = columns;
    return out;
}
