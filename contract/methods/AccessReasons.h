#pragma once

#include <QStringView>

// Why a method that changes something asks no right of the logged-in user, for the
// access lists of several server classes alike.
namespace AccessReason {

inline constexpr QStringView OrderEntry =
    u"order entry: the lines and states of open bills, which any cashier on duty records";
inline constexpr QStringView Queue =
    u"the technician queue, which the board and the floor manager keep as the shift runs";
inline constexpr QStringView RoomState =
    u"a room's state, which the board keeps as guests come and go";
inline constexpr QStringView Journal =
    u"a record the station writes of what was done; it only grows";
inline constexpr QStringView NewId =
    u"takes the next id of a counter, for a row the station saves next under its own right";
inline constexpr QStringView BoardAgain =
    u"asks the server to prepare the board's data again; it changes no stored row";

} // namespace AccessReason
