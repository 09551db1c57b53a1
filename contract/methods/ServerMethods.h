#pragma once

#include "rpc/RpcMethod.h"

#include <QList>

// Every server method the station declares, class by class: the list the
// checks walk to find a method the server does not serve.
const QList<const RpcMethodInfo*>& allServerMethods();

// Every entry of the access tables (each class's Access, beside its descriptors): who
// may call the methods that move money, delete or change setup, and which methods serve
// before a login. A method no entry names needs a logged-in user and no right.
const QList<const RpcAccess*>& allServerAccess();
