#include "DialectStore.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class GoodsTasteStepTest : public DialectStoreTest
{
};

// A store kept an item's tastes as one row per taste: reopened, each item of a shop has one
// row with the names joined in the tastes' order, and the names are the tastes'.
TEST_P(GoodsTasteStepTest, AnItemsTasteRowsBecomeOneRowOfNames)
{
    Store& s = store();
    s.exec(u"DROP TABLE T_GOODSTASTE"_s);
    s.exec(u"CREATE TABLE T_GOODSTASTE (F_AUTOID INTEGER PRIMARY KEY, F_SHOPID VARCHAR(10), "
           u"F_GOODSID VARCHAR(30), F_TASTEID VARCHAR(20))"_s);
    for (const auto& [id, name, order] :
         {std::tuple{u"T1"_s, u"甜"_s, 2}, std::tuple{u"T2"_s, u"微辣"_s, 1},
          std::tuple{u"T3"_s, u"咸"_s, 3}})
        s.exec(u"INSERT INTO T_TASTE (F_ID, F_SHOPID, F_NAME, F_ORDERINDEX) VALUES (?, '001', ?, "
               u"?)"_s,
               {id, name, order});
    int n = 0;
    for (const auto& [goods, taste] : {std::pair{u"0001"_s, u"T1"_s}, std::pair{u"0001"_s, u"T2"_s},
                                       std::pair{u"0002"_s, u"T3"_s}})
        s.exec(u"INSERT INTO T_GOODSTASTE (F_AUTOID, F_SHOPID, F_GOODSID, F_TASTEID) VALUES (?, "
               u"'001', ?, ?)"_s,
               {++n, goods, taste});
    s.exec(u"DELETE FROM KIV_SCHEMA_VERSION WHERE F_VERSION = 271"_s);
    const StoreSettings settings = s.settings();
    m_store.reset();
    m_store = std::make_unique<Store>(settings);
    m_store->open();
    QSqlQuery q = store().exec(u"SELECT F_GOODSID, F_TASTE FROM T_GOODSTASTE ORDER BY F_GOODSID"_s);
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + u'=' + q.value(1).toString();
    EXPECT_EQ(rows, (QStringList{u"0001=微辣;甜"_s, u"0002=咸"_s}));
}

KIV_INSTANTIATE_FOR_DIALECTS(GoodsTasteStepTest);

} // namespace
