#pragma once

#include "DateTime.h"
#include "dataset/ClientDataSet.h"

#include <QString>
#include <QStringList>

// The two ways of the transfer dialog: between hand tags or between rooms.
enum TReceiveChangeModal { cRMHandbrand, cRMRoom };

// What a step of the transfer dialog refused, and where the cursor goes.
struct TReceiveChangeRefusal
{
    enum Focus { None, Source, Target };
    QString message;
    Focus focus = None;
    // The part of the source box to select, -1 for none.
    int selectStart = -1;
    int selectLength = 0;
    bool refused() const { return !message.isEmpty(); }
};

// What the transfer button came to before the confirmation.
struct TTurnPlan
{
    enum Outcome { Refused, NothingChosen, NothingChanged, Ready };
    Outcome outcome = Refused;
    QString message; // the refusal, or the confirmation question when Ready
    TReceiveChangeRefusal::Focus focus = TReceiveChangeRefusal::None;
};

// What the transfer came to once confirmed.
struct TTurnResult
{
    enum Outcome { Done, SaveFailed };
    Outcome outcome = SaveFailed;
    QString message; // the server's refusal, or "转…操作成功!"
    // Steps after the stored transfer that failed (change log, journal, states); the
    // transfer itself stands.
    QStringList warnings;
};

// How re-pricing a running room-charge line ended.
enum class TRepriceResult { Repriced, NotCharged, Failed };

// The decisions of the transfer dialog: open bills of one or more source rooms or hand tags,
// one open target bill, the lines of the ticked sources to choose from, and the transfer that
// moves the chosen lines with their technician rows onto the target in one server call.
// Source bills left without lines are deleted by the server.
class TReceiveChangeLogic
{
public:
    TReceiveChangeLogic();

    // The open source bills (F_FLAG 1 = ticked, f_turnamount = earlier transfers, the show
    // numbers of room and hand tag), the open target bills, the lines of the ticked sources
    // and their technician rows, the pick list (one row per line, F_FLAG 1 = chosen) and the
    // chosen lines for the voucher.
    TClientDataSet cdsNoCheckOutReceive;
    TClientDataSet cdsNoCheckOutReceiveIN;
    TClientDataSet cdsConsume;
    TClientDataSet cdsConsumeWorker;
    TClientDataSet cdsConsumeTemp;
    TClientDataSet cdsConsumePrint;
    // The shop's rooms, hand tags, room-charge bands, items on sale and item time periods.
    TClientDataSet cdsRoom;
    TClientDataSet cdsHandBrand;
    TClientDataSet cdsRoomCostType;
    TClientDataSet cdsGoods;
    TClientDataSet cdsGoodsTime;
    TClientDataSet cdsBathAmount;
    TClientDataSet cdsOverNightAmount;

    // Empty when the shops are one chain store, else the station's shop.
    QString FCurShopID;
    TReceiveChangeModal FReceiveChangeModal = cRMHandbrand;
    // "手牌" or "房间", inside the messages.
    QString MsgCaption;
    // Whether the transfer asks to keep the source hand tag in use, and the answer.
    bool IsShowOpenNewReceive = false;
    bool IsOpenNewReceive = false;
    // The dialog's boxes and options as the transfer reads them.
    QString SourceText;
    QString TargetText;
    bool IsOver = false;
    bool IsRoomCheckout = false;

    void SetReceiveChangeModal(TReceiveChangeModal aModal);
    // The station lists (the shared copies when loaded, else from the server) and empty
    // bill lists.
    void LoadBaseData();

    // The source text ("101/102") as a quoted id list; false with the refusal (the part
    // found nowhere selected) otherwise.
    bool ResolveSourceIds(const QString& aText, QString& oIds,
                          TReceiveChangeRefusal& oRefusal) const;
    // Lists the open bills of the quoted ids; a single bill is ticked (unless it was
    // transferred before and the shop forbids a second transfer) and its lines loaded.
    // The card refusal, else an empty text.
    QString LoadSourceReceives(const QString& aIds);
    // No source bills, no lines.
    void ClearSources();
    // Ticks or unticks a source bill and loads the lines of every ticked one; a bill that
    // was transferred before is refused unless IsTurnReceiveChangeAgain (the refusal text).
    QString TickSource(const QString& aReceiveID, bool aTicked);
    // The ticked source bills in list order; with exactly one bill listed, its room and
    // hand tag.
    QStringList GetCheckedSourceIds(QString* oRoomID = nullptr,
                                    QString* oHandBrandID = nullptr) const;
    // The lines and technician rows of the quoted bills, all chosen.
    void LoadConsumeLines(const QString& aQuotedIds);
    // A room or hand tag of the target box: its id and show number.
    TReceiveChangeRefusal ResolveTargetId(const QString& aText, QString& oID,
                                          QString& oShowID) const;
    // The check and load of the target box; oShownTarget is what the box shows afterwards.
    TReceiveChangeRefusal LoadTarget(const QString& aSourceText, const QString& aTargetText,
                                     QString& oShownTarget);
    // The target is a single choice: ticking one unticks the others.
    void TickTarget(const QString& aReceiveID, bool aTicked);
    // Chooses or unchooses a line of the pick list.
    void SetChosen(const QString& aConsumeID, bool aChosen);

    // A chosen add-on brings its parent, a chosen parent all its add-ons.
    void ExpandAddOnSelection();
    // The transfer up to the confirmation: the lines edited, the change log and journal
    // rows written, nothing sent.
    TTurnPlan PrepareTurn();
    // Takes back what PrepareTurn edited (the answer was No, or the server refused).
    void CancelTurn();
    // The transfer after the confirmation: one server call, then the change log, the
    // journal and the states of rooms and hand tags.
    TTurnResult CommitTurn();
    // After a stored transfer that kept the hand tag in use: the new bill on the source
    // room and hand tag; false when nothing was due or it failed.
    bool OpenNewReceiveForHandBrand();
    // The start time of the new bill that keeps the hand tag in use (zero: none due).
    TDateTime NewReceiveStartTime() const { return m_newReceiveStart; }

    // The chosen lines for the voucher, with their item names and the show numbers of the
    // bills they came from.
    void BuildPrintRows();

    // When a running line's item stops being charged: for an item counted from a number of
    // start minutes in steps of F_TIMES minutes, the end of the step now running; now for
    // anything else. aGoods holds F_STARTTIMES, F_TIMINGTYPE and F_TIMES.
    static TDateTime GetChargeEndTime(const TClientDataSet& aLine, TClientDataSet* aGoods,
                                      TClientDataSet* aGoodsTime, TDateTime aNow);
    // Prices the current line of cdsConsume, a running room-charge line of aReceiveID, again
    // by the minutes it has run and the room's charge bands.
    TRepriceResult RepriceRoomCostLine(const QString& aReceiveID);

    // The card check of the prepayment mode: true unless the card's member holds a card
    // type that is known and not a special card.
    static bool CheckExpenseCard(const QString& aExpenseCardID);

private:
    void copyReceives(const OleVariant& aPacket, TClientDataSet& aInto);
    void loadSourceLinesOfTicks();
    QString roomShow(const QString& aRoomID) const;
    QString handBrandShow(const QString& aHandBrandID) const;
    void updateStates(const QStringList& aSourceIds);
    TTurnPlan prepareTurn();

    // What PrepareTurn settled, for CommitTurn and its undo.
    OleVariant m_consumeBefore;
    OleVariant m_workerBefore;
    QStringList m_chosenBefore;
    QString m_targetID;
    QStringList m_sources;
    QStringList m_emptied;
    QString m_sourceRoom;
    QString m_sourceHandBrand;
    TDateTime m_newReceiveStart;
    bool m_prepared = false;
};
