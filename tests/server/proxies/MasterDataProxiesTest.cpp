/*
 * Runs the master-data getters against a real test server and loads each returned packet into one
 * of the station's datasets, then compares the record count with the demo data. This covers the
 * whole path from a proxy call over a pooled connection to a dataset that can open the packet. The
 * pool has to exist before the first proxy is built, which SetUp takes care of.
 */
#include "../TestServer.h"
#include "catalogue/CatalogueDataSets.h"
#include "proxies/CheckOutTypeRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/HeadShipRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "proxies/SystemParametersRuleClient.h"
#include "proxies/UserRuleClient.h"
#include "proxies/WorkerQueueParameterRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The real server with its demo chain on loopback; the station's datasets
// open the answers with their persistent fields.
class MasterDataProxiesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(10, 200);
    }
    void TearDown() override
    {
        // The pool is global, so leaving it would carry connections to this server into the next
        // test.
        TestServer::removePool();
    }

    static int open(const QString& dataSet, const OleVariant& packet)
    {
        auto ds = createDataSet(u"TCdsDSSM"_s, dataSet);
        // SetData has to come before Open: the count is taken from the packet the dataset opens
        // on.
        ds->SetData(packet);
        ds->Open();
        return ds->RecordCount();
    }

    TestServer server;
};

} // namespace

TEST_F(MasterDataProxiesTest, TheDownloadsGettersFillTheStationsDataSets)
{
    const QString shop = u"001"_s;
    {
        TGoodsRuleClient goods;
        EXPECT_EQ(open(u"cdsVGoods"_s, goods.GetVAll(true, false)), 40);
        EXPECT_EQ(open(u"cdsVGoodsIsSale"_s, goods.GetVByIsSale(shop, false)), 40);
        EXPECT_EQ(open(u"cdsVGoodsList"_s, goods.GetVByShop(shop, true)), 40);
        EXPECT_EQ(open(u"cdsVGoodsTeaIsSale"_s, goods.GetVTeaByIsSale(shop, false)), 4);
    }
    TRoomRuleClient rooms;
    // An empty shop ID asks for the rooms of all shops, 30, against 15 for shop 001 alone.
    EXPECT_EQ(open(u"cdsRoom"_s, rooms.GetByShopID(QString())), 30);
    EXPECT_EQ(open(u"cdsRoomByShop"_s, rooms.GetByShopID(shop)), 15);
    TWorkerRuleClient workers;
    EXPECT_EQ(open(u"cdsWorker"_s, workers.GetAllNatural(true)), 20);
    EXPECT_EQ(open(u"cdsWorkerAllNatural"_s, workers.GetAllNatural(true)), 20);
    EXPECT_EQ(open(u"cdsVWorkerNatural"_s, workers.GetVNaturalByShopID(shop)), 10);
    EXPECT_EQ(open(u"cdsHeadShip"_s, THeadShipRuleClient().GetByQueue(true, false)), 3);
    // The demo's six types but the stopped 会员卡.
    EXPECT_EQ(
        open(u"cdsCheckoutTypeCheckout"_s, TCheckOutTypeRuleClient().GetCheckoutCheckoutType()), 5);
    // The argument is a quoted, comma-separated list, not a single ID, so two shops come back.
    EXPECT_EQ(open(u"cdsShop"_s, TShopRuleClient().GetByShopID(u"'001','002'"_s)), 2);
    EXPECT_EQ(open(u"cdsSystem"_s, TSystemParametersRuleClient().GetAll(true)), 84);
    EXPECT_EQ(open(u"cdsWorkerQueueParameter"_s,
                   TWorkerQueueParameterRuleClient().GetByShopID(shop)),
              532);
    EXPECT_EQ(open(u"cdsUser"_s, TUserRuleClient().GetAll(true)), 4); // two users, two roles
}
