#include "core/AppServer.h"
#include "methods/ServerMethods.h"
#include "store/Store.h"

#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace access_table_test {

// The real method table over an empty store, as the server serves it.
class AccessTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AppServerSettings s;
        s.user = u"kivds"_s;
        s.password = u"pa55"_s;
        s.store.file = m_dir.filePath(u"kiv.db"_s);
        m_store = std::make_unique<Store>(s.store);
        m_store->open();
        dispatcher = AppServer::makeDispatcher(s, *m_store);
    }

    bool served(const RpcMethodInfo& m) const
    {
        const QString name = m.fullName();
        return dispatcher->has(name) && !dispatcher->isNotSupported(name);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Store> m_store;
    std::shared_ptr<RpcDispatcher> dispatcher;
};

// Every method has its access, declared once: the build refuses a class whose tables leave
// one out; this names any method of the list whose class tables the list does not collect.
TEST_F(AccessTableTest, EveryMethodIsDeclaredOnceAndServedAsDeclared)
{
    QHash<const RpcMethodInfo*, const RpcAccess*> declared;
    for (const RpcAccess* a : allServerAccess())
        declared.insert(a->method, a);
    QStringList missing;
    for (const RpcMethodInfo* m : allServerMethods()) {
        const std::string name = m->fullName().toStdString();
        const RpcAccess* a = declared.value(m);
        if (!a) {
            missing << m->fullName();
            continue;
        }
        // A method no station calls gets its real access the day it is served; a read is
        // served, or it is a method no station calls.
        if (a->kind == RpcAccess::Kind::Unserved) {
            EXPECT_TRUE(dispatcher->isNotSupported(m->fullName())) << name << " is served";
        } else if (a->kind == RpcAccess::Kind::Read) {
            EXPECT_TRUE(served(*m)) << name << " is not served: declare it unserved";
        }
    }
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
}

TEST_F(AccessTableTest, EveryEntryNamesAMethodOfItsInterfaceOnceWithARightOrAReason)
{
    QSet<const RpcMethodInfo*> declared;
    for (const RpcMethodInfo* m : allServerMethods())
        declared.insert(m);
    QSet<const RpcMethodInfo*> seen;
    for (const RpcAccess* a : allServerAccess()) {
        const std::string name = a->method->fullName().toStdString();
        SCOPED_TRACE(name);
        EXPECT_TRUE(declared.contains(a->method)) << "not in any class's All";
        EXPECT_FALSE(seen.contains(a->method)) << "named twice";
        seen.insert(a->method);
        // The same entry is what the server enforces.
        if (served(*a->method)) {
            EXPECT_EQ(dispatcher->access(a->method->fullName()), a);
        }
        if (a->kind == RpcAccess::Kind::Read || a->kind == RpcAccess::Kind::Unserved)
            continue;
        if (a->kind != RpcAccess::Kind::Right) {
            EXPECT_FALSE(a->text.isEmpty()) << "no reason given";
            continue;
        }
        for (const auto* rights : {&a->rights, &a->flagRights}) {
            if (rights == &a->flagRights && a->flagOrdinal < 0)
                continue;
            EXPECT_GT((*rights)[0], 0);
            for (const int r : *rights)
                EXPECT_TRUE(r >= 0 && r <= 307) << r;
        }
        if (a->flagOrdinal >= 0) {
            ASSERT_LT(a->flagOrdinal, a->method->paramCount);
            EXPECT_EQ(a->method->params[a->flagOrdinal].kinds, rpcKind(RpcType::Bool));
        }
        if (a->refusal == RpcAccess::Refusal::Text) {
            EXPECT_TRUE(a->text.contains(u"没有"_s)) << a->text.toString().toStdString();
        }
    }
}

} // namespace access_table_test
