#pragma once

#include <QString>

#include <functional>

class TClientDataSet;

// Receives every reconciliation log line as it is written.
using TFuncViewLog = std::function<void(const QString& Msg)>;

// Brings a local copy of a table into line with a source copy, keyed by one
// field. Both datasets have the same fields in the same order; values are
// copied by position. Keys are compared as values (never spliced into filter
// text), and each pass is one walk with indexed look-ups.
class TConstrastRule
{
public:
    // Logs go to "LocalData/" in aFolder, by default the program's folder.
    explicit TConstrastRule(const QString& aFolder = {});
    virtual ~TConstrastRule() = default;

    TFuncViewLog FFuncViewLog;

    // Appends to FcdsLocal every source row whose key it lacks (the local
    // filter is switched off first, so hidden rows count). True.
    bool AddLocalExist(TClientDataSet& FcdsSource, TClientDataSet& FcdsLocal,
                       const QString& aKeyFiledName);
    // Overwrites the differing fields of each local row from the source row of
    // the same key; local keys the source lacks are logged (kind 0). True.
    bool AmendLocalUnlike(TClientDataSet& FcdsSource, TClientDataSet& FcdsLocal,
                          const QString& aKeyFiledName);
    // Deletes the local rows whose key the source lacks (the source filter is
    // switched off first). True.
    bool DelLocalSpilth(TClientDataSet& FcdsSource, TClientDataSet& FcdsLocal,
                        const QString& aKeyFiledName);
    // The first of F_ID, F_AUTOID, F_USERNAME, F_TABLENAME, F_NAME the dataset
    // has; empty when none.
    static QString GetKeyName(const TClientDataSet& aCds);
    // The log folder with a final "/", created when missing.
    QString CreateLogDirectory() const;
    // Appends "time:aStr" to the day's log of kind aType (0 "BaseUpdate ",
    // 1 "CheckOutUpdate ", 2 "BaseImport ", else "DefaultUpdate ") and hands the
    // line to FFuncViewLog. True when the line was written; file errors raise.
    bool WriteLog(const QString& aStr, int aType);

private:
    QString m_folder;
};
