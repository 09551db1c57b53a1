#pragma once

#include <QString>

// Users' passwords are kept as salted PBKDF2 digests, never in clear: the user
// rows travel to every station with the user list. The stored text fits the
// 50 characters of the password column.
QString hashUserPassword(const QString& password);
// Constant-time check of a password against a stored digest; false for a
// stored text that is no digest of ours.
bool checkUserPassword(const QString& stored, const QString& password);
// A password of 12 letters and digits for a first start without a setting.
QString generateUserPassword();
