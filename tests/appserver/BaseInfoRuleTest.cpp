#include "DialectStore.h"

#include "dataset/ClientDataSet.h"
#include "proxies/BaseInfoRuleClient.h"
#include "store/StoreSchema.h"

#include "DefineUnt.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The real server on the demo chain, asked as the base-information window asks.
class BaseInfoRuleTest : public DialectPooledServerTest
{
protected:

    int count(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = server->server().store().exec(sql, binds);
        return q.next() ? q.value(0).toInt() : -1;
    }
    static int rowsOf(const OleVariant& aPacket)
    {
        TClientDataSet ds;
        ds.SetData(aPacket);
        ds.Open();
        return ds.RecordCount();
    }
};

KIV_INSTANTIATE_FOR_DIALECTS(BaseInfoRuleTest);

} // namespace

// Every type answers for one shop: a shop-bound table the shop's rows, a table
// without a shop column all its rows, since every shop shares it; an empty
// shop id names no shop, so a shop-bound table answers none.
TEST_P(BaseInfoRuleTest, EveryTypeAnswersItsTableForOneShop)
{
    if (IsSkipped())
        return;
    TBaseInfoRuleClient rule;
    int shared = 0;
    int bound = 0;
    for (int type = 0; type < TBaseInfoTypeCount; ++type) {
        const SchemaTable* table = StoreSchema::table(baseInfoTypeNameOf(type));
        ASSERT_NE(table, nullptr) << type;
        SCOPED_TRACE(table->name.toStdString());
        const QString from = u"SELECT COUNT(*) FROM "_s + table->name;
        const int all = count(from);
        const bool byShop = table->column(u"F_SHOPID"_s) != nullptr;
        const int ofShop = byShop ? count(from + u" WHERE F_SHOPID = ?"_s, {u"001"_s}) : all;
        (byShop ? bound : shared) += 1;
        try {
            EXPECT_EQ(rowsOf(rule.GetAllByShopID(type, true, true, u"001"_s)), ofShop);
            EXPECT_EQ(rowsOf(rule.GetAllByShopID(type, true, true, QString())), byShop ? 0 : all);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
    EXPECT_GT(shared, 0);
    EXPECT_GT(bound, 0);

    // The demo chain's room types belong to several shops, its units to none.
    EXPECT_LT(count(u"SELECT COUNT(*) FROM T_ROOMTYPE WHERE F_SHOPID = '001'"_s),
              count(u"SELECT COUNT(*) FROM T_ROOMTYPE"_s));
    for (int type : {T_GOODSTYPE, T_HEADSHIP, T_UNIT, T_SOURCE, T_AREA})
        EXPECT_GT(rowsOf(rule.GetAllByShopID(type, false, false, u"001"_s)), 0) << type;
}
