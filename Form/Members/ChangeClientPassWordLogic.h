#pragma once

#include "OleVariant.h"

#include <QString>

// The password window's server calls: the member look-ups, the server's check of the old
// password and the change itself (docs/server/members.md).
namespace TChangeClientPassWordLogic {

OleVariant MemberByID(const QString& aID);
// The members whose card, name, telephone, mobile or initials start with the text.
OleVariant MembersLike(const QString& aText);
bool CheckPassword(const QString& aID, const QString& aTyped, QString& oMessage);
bool ChangePassword(const QString& aID, const QString& aOldTyped, const QString& aNewSealed,
                    bool aForced, const OleVariant& aJournal, QString& oMessage);

} // namespace TChangeClientPassWordLogic

// Whether every bill opened with the card at the current shop is checked out.
bool CheckCardAllCheckedOut(const QString& aCardID);
// Checks out every open bill of the card in one server call; true exactly when the server
// reports no error (an error count of 0; none reported is a failure).
bool CheckoutByExpenseCard(const QString& aCardID);
