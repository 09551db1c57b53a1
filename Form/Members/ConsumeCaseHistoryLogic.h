#pragma once

#include "OleVariant.h"

#include <QString>

// The therapy window's server calls: the open lines of a room or receipt, one record, the
// member and his recent records, the plan templates and the save.
namespace TConsumeCaseHistoryLogic {

OleVariant Templates();
OleVariant OpenLines(const QString& aType, const QString& aValue, const QString& aShopID);
OleVariant Record(const QString& aID);
OleVariant MemberByID(const QString& aID);
OleVariant MembersLike(const QString& aText);
// The member's last aCount records at the shop.
OleVariant Course(const QString& aClientID, const QString& aShopID, int aCount);
// Bound to the receipt and member when aReceiveID is not empty.
void SaveRecord(const OleVariant& aDelta, const QString& aReceiveID, const QString& aClientID,
                int& oErrorCount, QString& oMessage);

} // namespace TConsumeCaseHistoryLogic
