#pragma once

#include "rpc/RpcMethod.h"

#include <QList>

// Every server method the station declares, class by class: the list the
// checks walk to find a method the server does not serve.
const QList<const RpcMethodInfo*>& allServerMethods();
