#pragma once

#include "Exception.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Raised when a settings file cannot be written: "Unable to write to %s".
KIV_DECLARE_EXCEPTION(EIniFileException, Exception)

// A settings file as the Windows profile functions see it, so that files made
// on the stations read and write here exactly as they do there:
// - "[Section]" lines open sections, "Key=Value" lines hold keys; names of
//   sections and keys are matched without regard to case; blanks around names
//   and values are dropped; one pair of matching quotes around a value is
//   dropped; lines beginning with ";" are comments.
// - The file is code page 936 (GBK). Lines are kept as bytes, so a write
//   leaves every other line (comments, order, bytes that are not GBK) as it was.
// - A value reads up to 2,047 characters; a missing file, section or key
//   gives the default.
// - Every write goes to disk at once and atomically (a temporary file renamed
//   over the old one), so a crash never leaves half a file; a write that
//   cannot be made raises EIniFileException, and so does one that would not
//   read back as written (a line break, more than 2,047 characters, text that
//   GBK cannot hold).
//
// The object holds only the file name: each call reads the file afresh, so an
// instance always shows what another one (or another program) wrote last.
class TIniFile
{
public:
    static constexpr qsizetype MaxValueLength = 2047;

    explicit TIniFile(QString FileName);

    const QString& FileName() const { return m_fileName; }

    // An existing key with an empty value gives the empty text, not Default.
    QString ReadString(const QString& Section, const QString& Ident, const QString& Default) const;
    void WriteString(const QString& Section, const QString& Ident, const QString& Value) const;

    // Decimal, or hexadecimal after "$" or "0x"; anything else (an empty value,
    // letters, a number out of range) gives Default.
    int ReadInteger(const QString& Section, const QString& Ident, int Default) const;
    void WriteInteger(const QString& Section, const QString& Ident, int Value) const;

    // True for any non-zero integer; written as "1" or "0".
    bool ReadBool(const QString& Section, const QString& Ident, bool Default) const;
    void WriteBool(const QString& Section, const QString& Ident, bool Value) const;

    // The key names of a section, in file order, each once.
    void ReadSection(const QString& Section, QStringList& Strings) const;
    QStringList ReadSection(const QString& Section) const;
    // The section names of the file, in file order, each once.
    void ReadSections(QStringList& Strings) const;
    QStringList ReadSections() const;
    // "Key=Value" for every key of a section.
    void ReadSectionValues(const QString& Section, QStringList& Strings) const;
    QStringList ReadSectionValues(const QString& Section) const;

    void EraseSection(const QString& Section) const;
    void DeleteKey(const QString& Section, const QString& Ident) const;

    // A section exists when it holds at least one key.
    bool SectionExists(const QString& Section) const;
    bool ValueExists(const QString& Section, const QString& Ident) const;

    // The integer rule of ReadInteger, for values read by other means.
    static std::optional<int> toInteger(QStringView text);

private:
    QString m_fileName;
};
