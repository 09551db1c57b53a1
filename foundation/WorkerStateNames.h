#pragma once

#include <QString>

#include <array>

// The technician states' display names, by state number 1 to 7: the queue boards show them and
// the attendance remarks name the state a clock left the technician in.
namespace WorkerStates {

inline constexpr int Waiting = 1; // back in the queue
inline constexpr int OnClock = 2;
inline constexpr int HangTag = 3; // off the queue
inline constexpr int StopTag = 4;

} // namespace WorkerStates

extern const std::array<QString, 7> WorkerStateNames;

// The name of state aState; empty outside 1 to 7.
QString WorkerStateName(int aState);
