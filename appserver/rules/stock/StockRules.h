#pragma once

class RpcDispatcher;

// The stock family's server classes besides the vouchers, registered with them
// (registerStockInDetailRule): stock rows, depots, transfers and suppliers.
void registerStorageRule(RpcDispatcher& d);
void registerDepotRule(RpcDispatcher& d);
void registerAttemperRule(RpcDispatcher& d);
void registerSupplierRule(RpcDispatcher& d);
