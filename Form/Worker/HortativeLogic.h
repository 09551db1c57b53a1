#pragma once

#include "OleVariant.h"

#include <QString>

// The server calls of the reward and penalty windows "奖惩管理".
namespace HortativeLogic {

// The reward types (fetched anew) and the squads.
OleVariant Types();
OleVariant Squads();
// The workers (natural rows) of every shop, or of the station's shop only.
OleVariant Workers(bool aAllShops);
// The shops to choose from.
OleVariant Shops();
// One record; 0 or -1 gives the empty packet a new record is appended to.
OleVariant ByAutoID(int aAutoID);
int NewKey();
void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
// The records between the two date-times ("yyyy-MM-dd HH:mm:ss") of the quoted shop list,
// of one worker when aWorker (his number) is not empty.
OleVariant Between(const QString& aStart, const QString& aEnd, const QString& aWorker,
                   const QString& aShops);
bool Delete(int aAutoID, QString& oMessage);

} // namespace HortativeLogic
