#pragma once

#include "Currency.h"
#include "DateTime.h"
#include "Exception.h"

#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <optional>

// A file that cannot be written.
KIV_DECLARE_EXCEPTION(EInOutError, Exception)

// Business day ----------------------------------------------------------------

// The business day around aNow for a window from aStart to aEnd (hh:nn:ss or
// hh:nn texts; a start not earlier than the end runs past midnight). aFrom/aTo are
// "yyyy-MM-dd hh:nn:ss", aDate the business date.
void BusinessDayWindow(const QString& aStart, const QString& aEnd, const QDateTime& aNow,
                       QString& aFrom, QString& aTo, QString& aDate);
// A shop's hour as it was typed, "08:00" or "08:00:00"; invalid when it is neither.
QTime ShopTime(const QString& aTime);
// The day presets of the query windows over such a day: 0 "当日", 1 "昨日", 2 "本月".
// Start and end are "yyyy-MM-dd " + the time text; "本月" on the 1st of a month is the
// current day up to the next day's end, whether or not the day runs past midnight.
struct TDayPresetRange {
    QString Start;
    QString End;
};
TDayPresetRange DayPresetRange(int aChoice, const QString& aStart, const QString& aEnd,
                               const QDateTime& aNow);
// The date the current day began on (BusinessDayWindow's aDate).
QDate DayPresetBaseDate(const QString& aStart, const QString& aEnd, const QDateTime& aNow);
// The presets a user may choose: right 109 all three, else right 222 the first two, else none.
QStringList DayPresetChoices(bool aRight109, bool aRight222);
// With gSystemParameter's BusinessStartTime/BusinessEndTime and the clock's now.
void GetBusinessDay(QString& aFrom, QString& aTo, QString& aDate);
// The queue's own window when gShopWorkerQueueParameter.IsUserWorkerQueueTime, else GetBusinessDay's.
void GetWorkerQueueBusinessDay(QString& aFrom, QString& aTo, QString& aDate);

// Whole minutes from aEarlier to aLater, cut toward zero. A negative result:
// aMode 0 its absolute value, 1 gives 0, others leave it negative.
int DiffMinutes(int aMode, TDateTime aEarlier, TDateTime aLater);

// Card balance prompt ---------------------------------------------------------

// The member record fields the prompt compares with the card.
struct TCardMemberRecord {
    QString F_LASTDATE;       // last consumption in the system, as text
    Currency F_CANCOSTMONEY;  // spendable balance
    QString F_ID;             // member id
};

// Positions of the card data list the card readers hand over.
namespace CardData {
constexpr int CardNo = 0, Name = 1, Balance = 6, LastCostDate = 7, LastCostShop = 8,
              LastCostMoney = 9, OwnerShop = 10, LastRechargeDate = 15, LastRechargeShop = 16,
              LastRechargeMoney = 17;
} // namespace CardData

// The one diagnosis of a card whose data disagree with the member record, or
// empty when there is nothing to report. aShopID is the station's shop.
QString DiagnoseCardBalance(const QStringList& aCardData, const TCardMemberRecord& aMember,
                            const QString& aShopID);
// The prompt's whole text: the diagnosis and the card's details.
QString CardBalanceMessage(const QString& aDiagnosis, const QStringList& aCardData);

// 7 when nothing is to report (no box); otherwise asks through MsgBox: 6 write
// the system's balance to the card, 7 take the card's into the system, 2 back.
int AskCardBalanceMismatch(const QStringList& aCardData, const TCardMemberRecord& aMember);

// SMS hand-off ----------------------------------------------------------------

// The lines of "sms.txt": the numbers, then "发送内容" and the text when there
// is text. Numbers and text split at ";" (trimmed pieces); a number piece keeps
// only the characters of a phone number and a text piece loses its line
// breaks, so nothing in a name can add numbers or lines.
QStringList SmsFileLines(const QString& aNumbers, const QString& aText);
// A value to put into an SMS text (a name, a shop): ";" and line breaks,
// which would split the message, become "；" and blanks.
QString SmsFieldText(const QString& aValue);
// Writes aAppPath + "sms.txt" (GBK, CR LF, replaced whole in one step) and, for
// aMode 1 ("auto") or 2 (opened for the user), starts aAppPath + "SMS.exe"
// when it exists. Raises EInOutError when the file cannot be written; then
// nothing is started. aAppPath empty: the program folder.
void SendSmsByHelper(const QString& aNumbers, const QString& aText, int aMode,
                     const QString& aAppPath = QString());

// Pole display ----------------------------------------------------------------

// The customer pole display's serial library: open, send a command text, close.
class IPoleDisplay
{
public:
    virtual ~IPoleDisplay() = default;
    virtual bool com_init(int aPort, int aBaud) = 0;
    virtual void com_send(const QString& aCommand) = 0;
    virtual void com_rest() = 0;
};
// Installs the display (not owned); nullptr: commands go nowhere.
void setPoleDisplay(IPoleDisplay* aDisplay);
IPoleDisplay* poleDisplay();

QString KeXianSetModeCommand(int aMode);        // ESC "s" n
QString KeXianShowTextCommand(const QString& aText); // ESC "QA" t CR
void KeXianSetMode(int aMode);
void KeXianShowText(const QString& aText);

// Date limits -----------------------------------------------------------------

// The limits and corrections of a from-to pair of date edits kept within
// aDays days. False (nothing to do) when aDays is 0 or either date is not
// after 1989-01-01.
struct TDateRangeLimit {
    TDateTime minStart;
    TDateTime maxEnd;
    TDateTime start;
    TDateTime end;
};
std::optional<TDateRangeLimit> LimitDateRange(TDateTime aStart, TDateTime aEnd, int aDays,
                                              bool aStartChanged);
// A single date edit: allowed from today 00:00 minus aDays to now.
struct TDateEditLimit {
    TDateTime minDate;
    TDateTime maxDate;
};
std::optional<TDateEditLimit> LimitDBDateEditDays(TDateTime aDate, int aDays);

// Waits in 100 ms steps while processing events, until at least aMs passed.
void DelayMs(quint32 aMs);

// Report header ---------------------------------------------------------------

// The first lines of the report's shop memos (MemoAddress, MemoPhone,
// MemoTitle) for the values that are not empty.
struct TReportMemoLine {
    QString memo;
    QString text;
};
QList<TReportMemoLine> ReportShopMemoLines(const QString& aAddress, const QString& aPhone,
                                           const QString& aTitle);

// Station actions -------------------------------------------------------------

// Powers the computer off through the system's shutdown program; false when it
// could not be started.
bool ShutdownComputer();
// Ends the processes of that executable name or path (case ignored); true
// when the last one was ended.
bool KillProcessByName(const QString& aExeName);
// Starts the door program in aFolder ("OpenDoor.exe", or on this platform "OpenDoor") through
// aStart, with nothing passed and nothing read back; a start that fails is logged. The
// program's path, or empty when the folder holds none.
QString StartDoorProgram(const QString& aFolder, const std::function<bool(const QString&)>& aStart);
QString GetMyDocumentsPath();
// Makes sure aAppPath + aDstFolder exists and holds aFileName, copied from
// aAppPath + aSrcFolder when it is there; a missing source folder is created.
// Raises Exception "创建文件夹" + folder + "失败!".
void CopyFileToFolderIfMissing(const QString& aSrcFolder, const QString& aDstFolder,
                               const QString& aFileName, const QString& aAppPath = QString());
