#pragma once

#include <QString>

#include <functional>
#include <optional>

// The rules a payment type's id and name keep, so that the names the program itself gives
// meaning to (cash, the stored-value card, the built-in gateways) stay with their types. The
// type editor checks them before a row is posted and the server again before it stores one.
namespace CheckoutTypeNames {

// Names no user type may have: a name within this text (any part of it) is refused.
QString ReservedNames();
// Built-in names that may not be given again.
QString BuiltInNames();
// An id with a "w" or "W" anywhere marks a type built into the system.
bool IsBuiltInId(const QString& aId);

// The id of the type stored under that name (names compared trimmed), or none.
using IdOfName = std::function<std::optional<QString>(const QString& aName)>;

// The refusal text of a new type, or empty when it may be stored.
QString NewTypeRefusal(const QString& aId, const QString& aName, const IdOfName& aIdOfName);
// The refusal text of a changed type (aOldName as it was read), or empty.
QString ChangedTypeRefusal(const QString& aId, const QString& aOldName, const QString& aName,
                           const IdOfName& aIdOfName);
// "银行卡" and the built-in types are never deleted.
bool CanDelete(const QString& aId, const QString& aName);

} // namespace CheckoutTypeNames
