#pragma once

class RpcDispatcher;

// The sub-categories' server class, registered with the goods (registerGoodsRule).
void registerGoodsType1Rule(RpcDispatcher& d);
