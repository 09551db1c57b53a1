#pragma once

#include "rpc/RpcLoginGuard.h"

#include <memory>

class RpcDispatcher;

// Puts the guard around the methods that check a user's password
// (TUserRule.Login, UpdatePassword, CheckUserAccredit by password, and a member's
// card password, TClientRule.CheckPassword): each
// waits its turn by the caller's address and the user name, and a wrong
// password counts as a failure, a right one forgets the failures. The guard
// lives as long as the dispatcher holds the handlers.
void guardUserPasswords(RpcDispatcher& dispatcher, std::shared_ptr<RpcLoginGuard> guard);
