#pragma once

#include "OleVariant.h"

#include <QSet>
#include <QString>

class TClientDataSet;

// The card stock's server calls and shared data for the stock and batch windows: the shared
// stock list (cdsCardManger of the data module), its loading and its saving.
namespace TCardMangerLogic {

inline constexpr QStringView kNormal = u"正常";
inline constexpr QStringView kInUse = u"使用";
inline constexpr QStringView kIDCard = u"ID卡";
inline constexpr QStringView kICCard = u"IC卡";
inline constexpr QStringView kM1Card = u"M1卡";

// The shared stock list; null before the data module exists.
TClientDataSet* Stock();
// Fills the stock list with the shop's rows (its pending changes are dropped).
void Load(const QString& aShopID);
// True when the server's stock already has the text as a card (number or serial).
bool CheckInternalCardID(const QString& aText);
// True when the server's stock holds a row of that number.
bool NumberStored(const QString& aID);
// Saves the stock list's pending changes. True on success (the changes count as saved); false
// with the server's message, the changes left pending.
bool Save(QString& oMessage);
// The card numbers of the loaded stock, pending rows included.
QSet<QString> Numbers();
// True when a stock row carries the serial.
bool HasSerial(const QString& aSerial);
// The card key the member data on the cards is enciphered with: the system parameter
// deciphered with the station's key text. Never logged or shown.
QString CardKey();

} // namespace TCardMangerLogic
