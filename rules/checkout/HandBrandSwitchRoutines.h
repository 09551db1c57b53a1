#pragma once

#include <QString>

// Hand-tag activation, the smart power switches of the rooms and where a
// worker is on a clock. Server failures reach the caller as EKivException.

// Whether the tag (by id, else by show number in the station's shop) is
// opened; every tag counts as opened while the shop does not activate tags.
// Raises "CheckHandBrandActivated 手牌数据异常" when more than one tag matches.
bool IsHandBrandActivated(const QString& aHandBrandID);
// Opens (aOpen) or recycles the tag on the server; aMessage says what
// happened. True when the tag changed, and also while the shop does not
// activate tags (then nothing is asked).
bool SetHandBrandActivated(const QString& aHandBrandID, bool aOpen, QString& aMessage);

// Switch commands go to the smart boxes as smart reminders over the relay
// (only when the station sends to the smart terminals). The texts are
// passed through as the boxes understand them.

// aAction: "开单", "清扫" (the configured bit strings) or "关闭所有".
void SendRoomSwitchByAction(const QString& aRoomID, const QString& aAction);
// One named switch of a room on or off ("关闭所有": all off); then reloads
// the switch states.
void SendRoomSwitchCommand(const QString& aRoomID, const QString& aSwitchName, bool aOn);
// A menu item "pmmiSwitchOpenAll<n>" / "pmmiSwitchCloseAll<n>": switch n of
// every room on or off.
void SendAllSwitchesByMenu(const QString& aMenuItemName);
// Turns the room's special switch off when no open consumption of the goods
// that keep it on is left. Neither sends anything while the shop has no
// special switch (SpecialSwitchId "0" or empty).
void SendSpecialSwitchOff(const QString& aRoomID);
void SendSpecialSwitchAll(bool aOn);
// The last known state of the room's smart box; empty text when none.
QString GetRoomSwitchState(const QString& aRoomID);
// Asks every box for its state, then reloads the cached states.
void RefreshSwitchStates();

// The show number of the room (else the hand tag) where the worker is on a
// clock; empty text when none.
QString GetWorkerClockPlace(const QString& aWorkerID, bool aIsAll);
