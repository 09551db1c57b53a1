#pragma once

#include "OleVariant.h"

#include <QString>

// The fingerprint window's server calls: the member, his fingerprints, their save (which
// refuses another member's finger) and new record ids.
namespace TClientFingerPrintsLogic {

OleVariant MemberByID(const QString& aID);
OleVariant Fingers(const QString& aClientID);
void SaveFingers(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
QString NewFingerID(const QString& aShopID);

} // namespace TClientFingerPrintsLogic
