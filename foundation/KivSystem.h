#pragma once

#include "Currency.h"
#include "DateTime.h"

#include <QByteArray>
#include <QString>

// General routines of the station, as static members. They keep no state
// between calls and may run on any thread.
class TKivSystem
{
public:
    TKivSystem() = delete;

    // The own text cipher over the GBK bytes of the text and the key (text
    // first, key second); the cipher text is upper-case hexadecimal.
    static QString PowerEncry(const QString& AStr, const QString& AKey);
    // AStr is hexadecimal cipher text; the plain text comes back from GBK.
    static QString PowerDecry(const QString& AStr, const QString& AKey);

    // The balance verification word of a member: his id and his balance text (the
    // shortest form, "100", "88.5") under a key, as upper-case hexadecimal; empty for an
    // empty key. The same inputs always give the same word.
    static QString BuildVerificationWord(const QString& aMemberID, const QString& aBalance,
                                         const QString& aKey);
    // Whether the word was built for that id and balance text (compared as text: a word
    // of "100" is not one of "100.00"). Ids and balances outside Latin-1 never check.
    static bool CheckVerificationWord(const QString& aMemberID, const QString& aBalance,
                                      const QString& aWord, const QString& aKey);

    // The machine identity (payment terminal id, computer id of the template
    // check), chosen by [Option] IsUseKivOnlyId / IsOnlyReadCpu of "System.ini"
    // in aAppPath (the program folder when empty). When no hardware value can
    // be read it is this station's machine id; empty only when even that is
    // missing, never a value shared by all stations.
    static QString GetSerialNumber(const QString& aAppPath = QString());

    // The date and time formats of the station are fixed by the program
    // ("yyyy-MM-dd", "HH:mm:ss"), not by the system locale: nothing to set here.
    static void CheckDateFormat() {}
    // Only for the Windows 9x family; nothing on this system.
    static void SetupWin98() {}

    // The amount in Chinese capital numerals; in money mode with 圆/角/分/厘/毫
    // and a final 整 when the last three decimals are zero. Amounts with more
    // than 13 integer digits (or not a number) give the empty text.
    static QString GetCapitalWord(double aWord, bool aIsMoney);
    // The same of an amount of money, digit for digit: no 13-digit amount
    // loses a decimal on its way through a double.
    static QString GetCapitalWord(Currency aWord, bool aIsMoney);

    // Search codes of a name: see MakeSpellCodeAnsi (KivSpellCode.h).
    static QString MakeSpellCode(const QString& stText, int iMode, int iCount);
    static QString MakeSpellCodeAnsi(const QByteArray& stText, int iMode, int iCount);

    // The Chinese lunar date of InDate (1901-01-01 to the end of lunar 2050);
    // all three 0 outside that range.
    static void GetLunarYearMonthDay(TDateTime InDate, int& iLunarYear, int& iLunarMonth,
                                     int& iLunarDay);

    // Sounds from the "sound" folder of the program, played one after the
    // other through the installed sound player (KivSound.h); failures ignored.
    static void PlayFile(const QString& aFileName);
    static void PlayWord(const QByteArray& aWord);
    static void PlayDateTime(const QByteArray& aStrDateTime);

    // Copies the database file (TKivAppInfo.DataBaseFile, in the program folder
    // when relative) to BakPath (beside the file when empty) and BakPath1 as
    // file name + today's date, and deletes the copy of aDays days ago; nothing
    // when AutoBakDataBase is 0. A station whose database lives on the
    // application server has no file to copy. Failures are not raised: the
    // result is the empty text when done or switched off, else what could not
    // be done. aAppPath: the program folder when empty.
    static QString AutoBackupDatabase(int aDays, const QString& aAppPath = QString());

    // Each creates a TKivFirewall, calls its method of the same name and frees
    // it; failures raise to the caller.
    static void AddPortToFirewall(const QString& aEntryName, quint32 aPortNumber);
    static void AddApplicationToFirewall(const QString& aEntryName,
                                         const QString& aApplicationPathAndExe);
};
