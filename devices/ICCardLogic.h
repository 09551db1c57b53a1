#pragma once

#include <QStringList>

// The member data a stored-value card carries, made from the member record for a card that
// holds only its number.
class TICCardLogic
{
public:
    TICCardLogic() = delete;

    // aLines[0] holds a member id: the lines become the card's 19 lines of that member
    // (balance, rebates, dates, shop, points). False, the lines unchanged, when no member
    // has that id. The password line stays empty: the station never deciphers a stored
    // password for a card, and the card dialog checks the member's own.
    static bool OnlyIDToMeneySave(QStringList& aLines);
};
