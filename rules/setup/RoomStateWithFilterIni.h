#pragma once

#include "IniSetting.h"

// The filtered room board's choices and tab layout per station, "RoomStateWithFilter.ini" in the
// program folder: read only when the file exists, written when the board goes.
namespace RoomStateWithFilterIni {

inline constexpr QStringView File = u"RoomStateWithFilter.ini";

inline constexpr IniSetting<IniKind::Boolean> EmptyChecked{File, u"RoomState", u"EmptyChecked",
                                                           true};
inline constexpr IniSetting<IniKind::Boolean> CheckedoutChecked{File, u"RoomState",
                                                                u"CheckedoutChecked", true};
inline constexpr IniSetting<IniKind::Boolean> NoConsumeChecked{File, u"RoomState",
                                                               u"NoConsumeChecked", true};
inline constexpr IniSetting<IniKind::Boolean> UsingChecked{File, u"RoomState", u"UsingChecked",
                                                           true};
inline constexpr IniSetting<IniKind::Boolean> EndChecked{File, u"RoomState", u"EndChecked", true};
// -1 floors and room types, 0 room types only, 1 floors only.
inline constexpr IniSetting<IniKind::Integer> Floor{File, u"Option", u"Floor", -1};
inline constexpr IniSetting<IniKind::Integer> RoomTypeTabWidth{File, u"RoomType", u"TabWidth", 100};
inline constexpr IniSetting<IniKind::Integer> CurType{File, u"RoomType", u"CurType", 0};
inline constexpr IniSetting<IniKind::Integer> FloorTabWidth{File, u"Floor", u"TabWidth", 100};
inline constexpr IniSetting<IniKind::Integer> CurFloor{File, u"Floor", u"CurFloor", 0};
inline constexpr IniSetting<IniKind::Integer> StartAmount{File, u"RoomAmount", u"StartAmount", 1};
inline constexpr IniSetting<IniKind::Integer> EndAmount{File, u"RoomAmount", u"EndAmount", 4};
inline constexpr IniSetting<IniKind::Text> Suffix{File, u"RoomAmount", u"Suffix", u"座"};
inline constexpr IniSetting<IniKind::Integer> CurAmount{File, u"RoomAmount", u"CurAmount", 0};
inline constexpr IniSetting<IniKind::Integer> AmountTabWidth{File, u"RoomAmount", u"TabWidth", 60};
inline constexpr IniSetting<IniKind::Integer> CurHeadship{File, u"Headship", u"CurHeadship", 0};
inline constexpr IniSetting<IniKind::Integer> HeadshipTabWidth{File, u"Headship", u"TabWidth", 100};
inline constexpr IniSetting<IniKind::Integer> CurWorkerRoom{File, u"WorkerRoom", u"CurWorkerRoom",
                                                            0};
inline constexpr IniSetting<IniKind::Integer> WorkerRoomTabWidth{File, u"WorkerRoom", u"TabWidth",
                                                                 60};

} // namespace RoomStateWithFilterIni
