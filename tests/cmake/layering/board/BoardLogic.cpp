#include "proxies/RoomRuleClient.h"
#include "OrderEntryGateway.h"
