#pragma once

#include <QString>

class TClientDataSet;

// Room-board shops (IsUseVODMode) give every member card its own consumption card, which
// starts at 0 and whose money moves only through its own saves, and a hidden hand tag that
// lets the card be scanned like one. The rows of a card number, appended to datasets of the
// shared layouts (cdsExpenseCard, cdsHandBrand) as the member editor and the card
// replacement send them; the ids come from the server's counters of the shop.
void AppendMemberOwnCard(TClientDataSet& aCards, const QString& aCardID,
                         const QString& aInternalCode, const QString& aName,
                         const QString& aMobile);
void AppendMemberOwnTag(TClientDataSet& aTags, const QString& aCardID,
                        const QString& aInternalCode);
