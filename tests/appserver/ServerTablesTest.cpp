#include "store/Store.h"
#include "store/StoreSchema.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Tables no station layout follows come from their own catalogue lines, in a
// new database and, by a later step, in one made before they existed.
TEST(ServerTables, ComeWithNewDatabasesAndWithTheLaterStep)
{
    const SchemaTable* lock = StoreSchema::table(u"T_DAYLOCK"_s);
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->key, (QStringList{u"F_SHOPID"_s, u"F_DAYSTARTDATETIME"_s}));
    ASSERT_TRUE(StoreSchema::table(u"T_TicketTypeGoods"_s));
    EXPECT_EQ(StoreSchema::table(u"T_TicketTypeGoods"_s)->key, QStringList{u"F_ID"_s});

    QTemporaryDir dir;
    StoreSettings s;
    s.file = dir.filePath(u"kiv.db"_s);
    {
        Store store(s);
        store.open();
        EXPECT_EQ(store.database().record(u"T_DAYLOCK"_s).count(), 5);
        // As a database left at step 2 has it.
        store.exec(u"DROP TABLE T_DAYLOCK"_s);
        store.exec(u"DROP TABLE T_TicketTypeGoods"_s);
        store.exec(u"DELETE FROM KIV_SCHEMA_VERSION WHERE F_VERSION = 3"_s);
    }
    Store again(s);
    again.open();
    EXPECT_EQ(again.database().record(u"T_DAYLOCK"_s).count(), 5);
    EXPECT_EQ(again.database().record(u"T_TicketTypeGoods"_s).count(), 4);
}

// The tables of the file cabinet, hang records, reservation technicians, card
// keys and client terminals, and the consumption card's code copy, in a
// database made before them.
TEST(ServerTables, TheLaterTablesAndTheCardCodeCopyComeWithTheirStep)
{
    QTemporaryDir dir;
    StoreSettings s;
    s.file = dir.filePath(u"kiv.db"_s);
    const QStringList tables = {u"T_FILE"_s, u"T_HANGRECEIVE"_s, u"T_DESTINEWORKER"_s,
                                u"T_CARDPASSWORD"_s, u"T_CLIENTTERMINAL"_s};
    {
        Store store(s);
        store.open();
        for (const QString& t : tables)
            store.exec(u"DROP TABLE "_s + t);
        store.exec(u"ALTER TABLE T_EXPENSECARD DROP COLUMN F_UniqueCodeClone"_s);
        store.exec(u"DELETE FROM KIV_SCHEMA_VERSION WHERE F_VERSION = 4"_s);
    }
    Store again(s);
    again.open();
    for (const QString& t : tables)
        EXPECT_GT(again.database().record(t).count(), 0) << t.toStdString();
    EXPECT_GE(again.database().record(u"T_EXPENSECARD"_s).indexOf(u"F_UniqueCodeClone"_s), 0);
    EXPECT_EQ(StoreSchema::table(u"T_CARDPASSWORD"_s)->key, QStringList{u"F_CARDID"_s});
}
