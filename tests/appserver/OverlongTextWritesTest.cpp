#include "DialectStore.h"

#include "catalogue/CatalogueSchema.h"
#include "methods/ServerMethods.h"
#include "store/StoreSchema.h"

#include "Gbk.h"

#include <QHash>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Every served write called with texts longer than any column holds: whatever each answers,
// no text is stored beyond its column afterwards, and the server still serves.
namespace overlong_text_writes_test {

class OverlongTextWritesTest : public DialectServerTest
{
protected:
    // The stored texts longer than their columns, "table.column: text".
    QStringList overlong()
    {
        Store& store = server->server().store();
        QStringList found;
        QStringList tables = store.database().tables();
        tables.sort(Qt::CaseInsensitive);
        for (const QString& name : std::as_const(tables)) {
            const SchemaTable* table = StoreSchema::table(name);
            if (!table)
                continue;
            for (const SchemaColumn& c : table->columns) {
                const bool wide = c.type == CatalogueFieldType::WideString;
                if ((c.type != CatalogueFieldType::String && !wide) || c.size <= 0)
                    continue;
                // GBK takes at most two bytes a character: shorter texts all fit.
                QSqlQuery q =
                    store.exec(u"SELECT %1 FROM %2 WHERE LENGTH(%1) > ?"_s.arg(
                                   store.driver().quote(c.name), store.driver().quote(table->name)),
                               {wide ? c.size : c.size / 2});
                while (q.next()) {
                    const QString text = q.value(0).toString();
                    if (wide ? text.size() > c.size : Gbk::byteLength(text) > c.size)
                        found << u"%1.%2: %3"_s.arg(table->name, c.name, text.left(12));
                }
            }
        }
        return found;
    }
};

TEST_P(OverlongTextWritesTest, NoServedWriteStoresATextBeyondItsColumn)
{
    auto admin = server->openClient();
    const std::shared_ptr<const RpcDispatcher> d = server->server().dispatcher();
    QHash<QString, QString> byMark; // a method's mark in its texts -> the method
    int called = 0;
    for (const RpcAccess* a : allServerAccess()) {
        const QString name = a->method->fullName();
        // The writes: the methods served before a login and those that only read store
        // nothing.
        if (a->kind == RpcAccess::Kind::Open || a->kind == RpcAccess::Kind::Read || !d->has(name) ||
            d->isNotSupported(name))
            continue;
        // One text at a time is too long, the others name the first shop (a shop argument
        // read first would refuse the call before any row is written). Each call's long text
        // carries its own mark, so that a text stored beyond its column names its write.
        const RpcParams plain = plainInputs(*a->method, u"001"_s);
        for (size_t i = 0; i < plain.size(); ++i) {
            if (plain[i].type != RpcType::WideString)
                continue;
            const QString mark = u"M%1"_s.arg(++called, 4, 10, QChar(u'0'));
            byMark.insert(mark, name);
            RpcParams params = plain;
            params[i].value = OleVariant(mark + QString(300, u'长'));
            try {
                admin->call(name, params);
            } catch (const Exception&) {
                // A refusal is one good answer; the rows below are the test.
            }
        }
    }
    EXPECT_GT(called, 300);
    QStringList faults;
    for (const QString& f : overlong()) {
        const QString mark = f.mid(f.indexOf(u": "_s) + 2, 5);
        faults << f + u" (" + byMark.value(mark, u"?"_s) + u')';
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    // The server still answers its reads.
    EXPECT_NO_THROW(admin->invoke(TUserRule::GetAll, false));
}

KIV_INSTANTIATE_FOR_DIALECTS(OverlongTextWritesTest);

} // namespace overlong_text_writes_test
