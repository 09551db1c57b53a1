#pragma once

#include "IniFile.h"

#include <QString>
#include <QStringView>

// One key of one station file, declared once with its kind and default and
// read or written through that declaration. Each use opens the file, makes
// one read or one write and closes it again, so nothing is cached.
//
// The kinds of the station's settings files:
// - Text: the value as stored; an existing empty value is the empty text.
// - Integer: decimal (or "$"/"0x" hexadecimal); anything else is the default.
// - Flag: written "1"/"0"; true only when the stored integer is 1.
// - Boolean: written "1"/"0"; true for any non-zero integer.
// The station's settings files, in the program folder.
namespace StationFile {
inline constexpr QStringView System = u"System.ini";
inline constexpr QStringView SMSSetup = u"SMSSetup.ini";
inline constexpr QStringView MonitorSetup = u"MonitorSetup.ini";
inline constexpr QStringView Version = u"Version.ini";
inline constexpr QStringView LDTMain = u"GridIni/LDTMain.ini";
// The installation's own configuration, kept apart from "System.ini" because
// it holds what protects that file's values: the cipher key text and the
// database engine's default password.
inline constexpr QStringView Install = u"Install.ini";
} // namespace StationFile

enum class IniKind
{
    Text,
    Integer,
    Flag,
    Boolean
};

template <IniKind K> struct IniTraits
{
    using Value = bool;
    using Default = bool;
};
template <> struct IniTraits<IniKind::Text>
{
    using Value = QString;
    using Default = QStringView;
};
template <> struct IniTraits<IniKind::Integer>
{
    using Value = int;
    using Default = int;
};

template <IniKind K> struct IniSetting
{
    using Value = typename IniTraits<K>::Value;

    QStringView file; // name under the program folder, "/" between folders
    QStringView section;
    QStringView key;
    typename IniTraits<K>::Default defaultValue;

    // aFolder is the program folder with its trailing "/".
    Value read(const QString& aFolder) const
    {
        const TIniFile ini(aFolder + file.toString());
        const QString s = section.toString();
        const QString k = key.toString();
        if constexpr (K == IniKind::Text)
            return ini.ReadString(s, k, defaultValue.toString());
        else if constexpr (K == IniKind::Integer)
            return ini.ReadInteger(s, k, defaultValue);
        else if constexpr (K == IniKind::Flag)
            return ini.ReadInteger(s, k, defaultValue ? 1 : 0) == 1;
        else
            return ini.ReadBool(s, k, defaultValue);
    }

    // Raises EIniFileException ("Unable to write to %s") when the file
    // cannot be written.
    void write(const QString& aFolder, const Value& aValue) const
    {
        const TIniFile ini(aFolder + file.toString());
        const QString s = section.toString();
        const QString k = key.toString();
        if constexpr (K == IniKind::Text)
            ini.WriteString(s, k, aValue);
        else if constexpr (K == IniKind::Integer)
            ini.WriteInteger(s, k, aValue);
        else
            ini.WriteBool(s, k, aValue);
    }
};

// Declares, inside a class with an FAppPath member, a setting Name with its
// reader Name() and, for KIV_INI_READWRITE, its writer setName(value).
#define KIV_INI_READ(File, Name, K, Section, Key, Default)                                         \
    static constexpr IniSetting<IniKind::K> Name##Setting{File, Section, Key, Default};            \
    IniTraits<IniKind::K>::Value Name() const                                                      \
    {                                                                                              \
        return Name##Setting.read(FAppPath);                                                       \
    }

#define KIV_INI_READWRITE(File, Name, K, Section, Key, Default)                                    \
    KIV_INI_READ(File, Name, K, Section, Key, Default)                                             \
    void set##Name(const IniTraits<IniKind::K>::Value& aValue) const                               \
    {                                                                                              \
        Name##Setting.write(FAppPath, aValue);                                                     \
    }
