#pragma once

#include <QString>

#include <functional>
#include <optional>

// Right n of a rights string is its n-th character (from 1); only "6" grants.
// Any other character, a position past the end and an empty string refuse.
bool HasRightChar(const QString& aRights, int aNo);

// Right aNo of the logged-in user (gPopedomValue).
bool HasRight(int aNo);

// Refused: aMessage names the right when the rights catalogue knows it,
// "对不起，您没有〖%s〗权限，无法进行操作！", else "对不起，您没有该权限！".
// Granted: aMessage is empty. Shows nothing.
bool CheckRightWithMessage(const QString& aRights, int aNo, QString& aMessage);

// Right aNo of the logged-in user; refused, it tells the user so in an
// information box ("对不起，您没有〖%s〗权限，无法进行操作! " or
// "对不起，您没有该权限! ") and returns false once the box is closed.
bool CheckRightShowMessage(int aNo);

// The name of right aNo from the rights catalogue, or nullopt when the
// catalogue is closed or has no row with that number. The layer that holds the
// shared rights dataset installs it; until then no right has a name.
using PopedomNameLookup = std::function<std::optional<QString>(int aNo)>;
void setPopedomNameLookup(PopedomNameLookup lookup);
