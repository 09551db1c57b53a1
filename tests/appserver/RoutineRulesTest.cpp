#include "store/Store.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

// A database made before hand tags had their activation flag and before the
// WeChat push log existed gets both when the server starts on it.
TEST(RoutineRulesSchema, AnOlderDatabaseGetsTheTagFlagAndThePushLog)
{
    QTemporaryDir dir;
    StoreSettings settings;
    settings.file = dir.filePath(u"kiv.db"_s);
    {
        Store store(settings);
        store.open();
        store.exec(u"ALTER TABLE T_HANDBRAND DROP COLUMN F_ACTIVATED"_s);
        store.exec(u"DROP TABLE T_WECHATPUSHLOG"_s);
        store.exec(u"DELETE FROM KIV_SCHEMA_VERSION WHERE F_VERSION = 5"_s);
        store.exec(u"INSERT INTO T_HANDBRAND (F_ID, F_SHOPID) VALUES ('T1', '001')"_s);
    }
    Store store(settings);
    store.open();
    EXPECT_GE(store.database().record(u"T_HANDBRAND"_s).indexOf(u"F_ACTIVATED"_s), 0);
    QSqlQuery q = store.exec(u"SELECT F_ID, F_ACTIVATED FROM T_HANDBRAND"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"T1"_s);
    EXPECT_TRUE(q.value(1).isNull());
    store.exec(u"INSERT INTO T_WECHATPUSHLOG (F_GUID, F_MSG) VALUES ('{1}', 'x')"_s);
}
