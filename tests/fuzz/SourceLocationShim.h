#pragma once

// Only for the clang fuzz build: clang before 15 cannot compile the standard
// library's std::source_location, which Exception takes. The stand-in knows
// no place, so an exception's "位置" is empty there; nothing else changes.
#include <source_location>

#if !defined(__cpp_lib_source_location)
namespace std {
struct source_location
{
    static constexpr source_location current() noexcept { return {}; }
    constexpr const char* file_name() const noexcept { return ""; }
    constexpr const char* function_name() const noexcept { return ""; }
    constexpr unsigned line() const noexcept { return 0; }
    constexpr unsigned column() const noexcept { return 0; }
};
} // namespace std
#endif
