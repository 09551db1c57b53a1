#pragma once

#include <QString>

// The checks and numbering of the hand-tag windows, against the shared hand-tag list of the
// shop being looked at (TCdsDSSM.cdsHandBrand) and the technicians' cards.
class THandBrandLogic
{
public:
    THandBrandLogic() = delete;

    // The number proposed after aShowID when adding continuously: n + 1, or with aSkip4 the
    // first number above n without a digit 4, with as many leading zeros as aShowID has
    // digits. False (nothing proposed) for a number that is not a whole number.
    static bool NextShowID(const QString& aShowID, bool aSkip4, QString& oNext);

    // Why another tag (not aOwnID) already has the number, the card or the locker card;
    // empty when none does.
    static QString ShowIDTaken(const QString& aShowID, const QString& aOwnID);
    static QString CardTaken(const QString& aCardID, const QString& aOwnID);
    static QString CabinetCardTaken(const QString& aCardID, const QString& aOwnID);
    // A card number is empty or exactly 10 characters.
    static QString CardLengthError(const QString& aCardID);

    // The card lying on the locker reader of the shop's CabinetLockType; empty when none.
    static QString ReadCabinetCard();
};
