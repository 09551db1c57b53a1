#include "DialectStore.h"

#include "dataset/ClientDataSet.h"
#include "proxies/ShopGroupRuleClient.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The real server on the demo chain, whose one group holds every shop.
class ShopGroupRuleTest : public DialectPooledServerTest
{
protected:
    int count(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = server->server().store().exec(sql, binds);
        return q.next() ? q.value(0).toInt() : -1;
    }
};

KIV_INSTANTIATE_FOR_DIALECTS(ShopGroupRuleTest);

// A shop stays in one group: a membership of a shop another group holds is refused, also
// when the station saving it had not seen the other group's; once it left its group another
// may take it.
TEST_P(ShopGroupRuleTest, AShopBelongsToOneGroupAtMost)
{
    if (IsSkipped())
        return;
    server->server().store().exec(
        u"INSERT INTO T_SHOPGROUP (F_AUTOID, F_NAME, F_UNIVERSALLYTYPE) VALUES (77, '第二组', 1)"_s);
    TShopGroupRuleClient rule;
    auto addTo77 = [&](QString& oMessage) {
        TClientDataSet members;
        members.SetData(rule.GetAllDetail(true));
        members.Open();
        members.Append();
        members.FieldByName(u"F_AUTOID")->SetAsInteger(9001);
        members.FieldByName(u"F_SHOPGROUPAUTOID")->SetAsInteger(77);
        members.FieldByName(u"F_SHOPID")->SetAsString(u"001"_s);
        members.Post();
        int errors = 0;
        rule.Save(OleVariant(), members.Delta(), errors, oMessage);
        return errors;
    };
    QString message;
    EXPECT_NE(addTo77(message), 0);
    EXPECT_TRUE(message.contains(u"分店001已属于店组[悦心连锁]"_s)) << message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SHOPGROUPDETAIL WHERE F_SHOPID = '001'"_s), 1);

    server->server().store().exec(u"DELETE FROM T_SHOPGROUPDETAIL WHERE F_SHOPID = '001'"_s);
    EXPECT_EQ(addTo77(message), 0) << message.toStdString();
    EXPECT_EQ(count(u"SELECT F_SHOPGROUPAUTOID FROM T_SHOPGROUPDETAIL WHERE F_SHOPID = '001'"_s), 77);
}

} // namespace
