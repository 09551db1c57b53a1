#pragma once

#include "dataset/ClientDataSet.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

// Clearing old business records of chosen kinds and a period, putting cleared recharges and
// cashier records back, and the journal of both (T_CLEARHISTORY).
namespace ClearHistory {

// The kinds, in the order in which they are cleared.
enum TKind
{
    kAttemper,
    kDestine,
    kGathering,
    kIntegral,
    kSupplement,
    kAttendance,
    kStopCard,
    kIntegralChange,
    kMemberCost,
    kSupplementAmount,
    kConsumeByTime,
    kStockIn,
    kTakeOut,
    kAdjust,
    kCardChange,
    kArrearage,
    KindCount
};

struct TKindInfo
{
    const char16_t* box;   // the check box
    const char16_t* hint;  // its word in the journal
    const char16_t* error; // the failure's words
    bool perMember;        // kept per member: cleared for one member too
};
const TKindInfo& KindInfo(int aKind);

// What the window's boxes say.
struct TChoice
{
    std::array<bool, KindCount> Kinds{};
    bool History = false;      // "清空历史数据"
    bool All = false;          // "清空所有数据"
    bool GatheringAll = false; // "全部" beside "清空收银数据" (else "非会员")
    QString Member;            // "会员卡号", trimmed
};

// The kinds "清空所有数据" ticks.
QList<int> KindsOfAll();
// The journal's content text: "清空" + "会员【…】" + "\" and each ticked box's hint in the
// window's order, "所有数据" for everything; empty when nothing is ticked.
QString ContentText(const TChoice& aChoice);
// With a member, the kinds kept per shop only are unticked.
void UntickShopKinds(TChoice& aChoice);

// The period as the server takes it: a ticked picker as "YYYY-MM-DD HH:NN:SS", else
// "1900-01-01" / "3000-01-01".
QString StartText(const std::optional<QDateTime>& aStart);
QString EndText(const std::optional<QDateTime>& aEnd);

// One clearing: each ticked kind in its order with one server call, stopping at the first
// that fails. The calls are reached through Call (the server's, unless a test gives others).
struct TRun
{
    QList<int> Done;
    int Failed = -1; // the kind that failed
    QString Message; // its error text and the server's reason
    bool Ok() const { return Failed < 0; }
};
using TKindCall = std::function<bool(int aKind, QString& oMessage)>;
TRun RunClearing(const TChoice& aChoice, const TKindCall& aCall);
// The server's call of a kind.
TKindCall ServerCalls(const TChoice& aChoice, const QString& aStart, const QString& aEnd,
                      const QString& aShopID, const QString& aMemberID);
// The journal's text of a run: the kinds that ran and, after a failure, the failed one named.
QString RunNote(const TChoice& aChoice, const TRun& aRun);

// The member of a typed card number: its own number or the chip card it holds; empty when
// no member holds it.
QString MemberOfCard(const QString& aCard);

// The journal.
struct TLogRow
{
    QString Note;
    std::optional<QDateTime> Start;
    std::optional<QDateTime> End;
    QString ShopID;
};
// Writes one row; false with the message ("有错误产生，请检查！" + the server's reason).
bool WriteLog(const TLogRow& aRow, QString& oMessage);
OleVariant LoadLog();

// Putting cleared rows back: recharges, then cashier records.
struct TResumeChoice
{
    bool Supplement = false;
    bool Gathering = false;
};
TRun RunResume(const TResumeChoice& aChoice, const QString& aStart, const QString& aEnd,
               const QString& aShopID, const QString& aMemberID);
QString ResumeNote(const TResumeChoice& aChoice, const TRun& aRun, const QString& aMember);

// The shops the windows choose from (F_ID, F_NAME).
OleVariant LoadShops();

inline constexpr int ClearHistoryTable = 21;
// The journal's F_NOTE holds 200 characters.
inline constexpr int NoteSize = 200;

} // namespace ClearHistory
