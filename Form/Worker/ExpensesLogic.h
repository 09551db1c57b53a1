#pragma once

#include "OleVariant.h"

#include <QString>

// The server calls of the worker expense windows.
namespace ExpensesLogic {

// The base expense types, the shops and the workers (natural rows) to choose from.
OleVariant Types();
OleVariant Shops();
OleVariant Workers();
// One record; -1 gives the empty packet a new record is appended to.
OleVariant ByAutoID(int aAutoID);
int NewKey();
void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
// The records entered in the period ("yyyy-MM-dd") of the quoted shop list.
OleVariant EnteredBetween(const QString& aShops, const QString& aStart, const QString& aEnd);
// The open records due within aDays days.
OleVariant Due(const QString& aShops, int aDays);
bool Delete(int aAutoID);

} // namespace ExpensesLogic
