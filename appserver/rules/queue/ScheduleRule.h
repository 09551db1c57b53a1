#pragma once

class RpcDispatcher;

// The shift methods beyond the two downloads, and the rostering templates; registered with
// the roster (registerDisposeRule), whose rows name the shifts.
void registerScheduleRule(RpcDispatcher& d);
void registerBatchDisposeOptionRule(RpcDispatcher& d);
