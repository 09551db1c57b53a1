#pragma once

#include "Currency.h"

#include <QString>
#include <QStringList>

class DataPacket;
class Store;

// What the server keeps of a member that no station may read or forge: the card password,
// kept as the users' salted digest, and the balance verification word, which the server
// alone writes while the shop keeps words (IsCompelVerificationClinetCanMoney).
namespace MemberSecrets {

// Whether the stored text is one of our digests.
bool isDigest(const QString& aStored);
// The text to store for a password a station sent: empty stays empty (no password); a
// digest stays as it is; a text sealed with the stations' key (as the stations seal card
// passwords) is unsealed first; anything else is the password itself.
QString passwordToStore(const Store& aStore, const QString& aSent);
// Whether the typed password is the member's: an empty stored password takes only an empty
// typed one; a stored text that is no digest (not yet converted) is compared sealed, as
// the stations did.
bool passwordMatches(const Store& aStore, const QString& aStored, const QString& aTyped);

// A card key as T_CARDPASSWORD keeps it: the MD5 of the key text and the server's salt
// (StoreSettings::cardKeySalt), 32 upper-case hexadecimal digits; empty stays empty.
QString cardKeyDigest(const Store& aStore, const QString& aKeyText);

// The stations' key (StoreSettings::stationKey).
QString stationKey(const Store& aStore);
// The word of a member and his stored balance under the stations' key.
QString wordOf(const Store& aStore, const QString& aMemberID, Currency aBalance);
// Whether the shop keeps words: the switch of the member's shop or the acting user's.
bool wordsKept(Store& aStore, const QString& aMemberShop);
// Refuses ("会员余额校验出错,请通知管理员!") a stored word that does not belong to the
// member's stored balance, while his shop keeps words.
void checkStoredWord(Store& aStore, const QString& aMemberID);
// Writes the word of each member's stored balance, while his shop keeps words; answers how
// many stored words changed.
int rewriteWords(Store& aStore, const QStringList& aMemberIDs);
// The members a delta of T_CLIENT adds or changes (not those it deletes), each once.
QStringList memberIDsOf(const DataPacket& aClientDelta);

} // namespace MemberSecrets
