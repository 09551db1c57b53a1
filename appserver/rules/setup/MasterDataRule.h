#pragma once

#include "OleVariant.h"
#include "rpc/RpcMethod.h"
#include "store/LayoutQuery.h"

// The server side of the station's master-data download: every getter the
// download calls answers the rows of one catalogue layout, read from the
// table or view that layout follows. The getters are a table, not code each:
// the layout, the argument that names the shop, and a fixed condition.
struct MasterDataGetter
{
    const RpcMethodInfo* method = nullptr; // TGoodsRule::GetVAll
    QString module;
    QString dataSet;
    int shopArgument = -1; // the ordinal of the argument it filters by, a shop as declared
    QString shopCondition; // how the shop filters, with one ?; default F_SHOPID = ?
    QString condition;     // a further fixed condition, or empty
    QString orderBy;
    // ShopOrList: the shop argument is one shop or a quoted shop list.
    enum class Special { None, BaseInfoType, BaseInfoTypeOfShop, ShopList, Teas, ShopOrList };
    Special special = Special::None;
    // A view read as its base table with one joined field from a small table in memory.
    LayoutLookup lookup;
};

const QList<MasterDataGetter>& masterDataGetters();
// By the method's full name, "TGoodsRule.GetVAll", or its descriptor.
const MasterDataGetter* findMasterDataGetter(const QString& method);
const MasterDataGetter* findMasterDataGetter(const RpcMethodInfo& method);

class RpcDispatcher;

// The answer as a data packet with the layout's field definitions, so that it
// opens into the station's dataset with its persistent fields bound.
OleVariant layoutPacket(const LayoutRows& rows);
// The same answer for LayoutQuery::select(...)'s rows, read straight into the packet.
OleVariant layoutPacket(const QSqlDatabase& db, const QString& object,
                        const QList<const CatalogueField*>& fields, const QString& where = {},
                        const QVariantList& binds = {}, const QString& orderBy = {});
OleVariant layoutPacket(const QSqlDatabase& db, const CatalogueDataSet& layout,
                        const QString& where = {}, const QVariantList& binds = {},
                        const QString& orderBy = {});
// Registers every getter on the dispatcher; each answers its packet at the
// ordinal after its parameters.
void registerMasterDataRules(RpcDispatcher& d);

// Runs a getter with the call's arguments by ordinal. Throws EDatabaseError
// for a base-information type that has no table.
LayoutRows runMasterDataGetter(const QSqlDatabase& db, const MasterDataGetter& getter,
                               const QList<OleVariant>& arguments);
// The same rows as the packet the getter answers, read straight into it.
OleVariant masterDataPacket(const QSqlDatabase& db, const MasterDataGetter& getter,
                            const QList<OleVariant>& arguments);
