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

// A headship a worker names stays, with the name in the refusal; one nobody names goes.
TEST_P(BaseInfoRuleTest, HeadshipNamedByAWorkerIsNotDeleted)
{
    if (IsSkipped())
        return;
    const QString used = [&] {
        QSqlQuery q = server->server().store().exec(
            u"SELECT F_HEADSHIPID FROM T_WORKER WHERE F_HEADSHIPID <> '' ORDER BY F_ID"_s);
        return q.next() ? q.value(0).toString() : QString();
    }();
    ASSERT_FALSE(used.isEmpty());
    server->server().store().exec(
        u"INSERT INTO T_HEADSHIP (F_ID, F_NAME, F_TYPE, F_ORDERINDEX) VALUES ('Z9', '空职务', 0, 99)"_s);
    TBaseInfoRuleClient rule;
    auto deleteOne = [&](const QString& aId, int& oErrors, QString& oMessage) {
        TClientDataSet ds;
        ds.SetData(rule.GetAll(T_HEADSHIP, true, true));
        ds.Open();
        EXPECT_TRUE(ds.Locate(u"F_ID"_s, OleVariant(aId)));
        ds.Delete();
        rule.Save(T_HEADSHIP, ds.Delta(), oErrors, oMessage);
    };
    int errors = 0;
    QString message;
    deleteOne(used, errors, message);
    EXPECT_NE(errors, 0);
    EXPECT_TRUE(message.contains(u"已有员工使用, 不能删除"_s)) << message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_HEADSHIP WHERE F_ID = ?"_s, {used}), 1);

    deleteOne(u"Z9"_s, errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_HEADSHIP WHERE F_ID = 'Z9'"_s), 0);
}

// The list of base tables is saved row by row by the server: a row naming a base table is
// stored, edited and deleted; a row naming none refuses the whole save.
TEST_P(BaseInfoRuleTest, TheBaseTableListIsSavedWhenItsRowsNameBaseTables)
{
    if (IsSkipped())
        return;
    TBaseInfoRuleClient rule;
    auto save = [&](const std::function<void(TClientDataSet&)>& aChange, QString& oMessage) {
        TClientDataSet list;
        list.SetData(rule.GetBaseTableList());
        list.Open();
        aChange(list);
        int errors = 0;
        rule.SaveBaseTableList(list.Delta(), errors, oMessage);
        return errors;
    };
    QString message;
    EXPECT_EQ(save(
                  [](TClientDataSet& l) {
                      ASSERT_TRUE(l.Locate(u"F_TABLENAME"_s, OleVariant(u"T_UNIT"_s)));
                      l.Edit();
                      l.FieldByName(u"F_DESCRIPTION")->SetAsString(u"计量单位"_s);
                      l.Post();
                      ASSERT_TRUE(l.Locate(u"F_TABLENAME"_s, OleVariant(u"T_POINT"_s)));
                      l.Delete();
                  },
                  message),
              0)
        << message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM KIV_BASETABLELIST WHERE F_TABLENAME = 'T_UNIT' AND "
                    u"F_DESCRIPTION = '计量单位' AND F_ISVISIBLE = 1"_s),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM KIV_BASETABLELIST WHERE F_TABLENAME = 'T_POINT'"_s), 0);

    EXPECT_NE(save(
                  [](TClientDataSet& l) {
                      l.Append();
                      l.FieldByName(u"F_INDEX")->SetAsInteger(99);
                      l.FieldByName(u"F_TABLENAME")->SetAsString(u"T_USER"_s);
                      l.Post();
                  },
                  message),
              0);
    EXPECT_TRUE(message.contains(u"[T_USER]不是基础资料表"_s)) << message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM KIV_BASETABLELIST WHERE F_INDEX = 99"_s), 0);
}
