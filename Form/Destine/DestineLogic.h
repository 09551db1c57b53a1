#pragma once

#include "DateTime.h"
#include "dataset/ClientDataSet.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// What the reservation window ("预约管理") decides: the reservation being taken or changed
// with its technicians and their box messages, the member found for the guest and his
// earlier reservations, the checks of the technicians, the one-call save and the notices
// that follow it. The window holds the widgets and hands the typed values in; tests drive
// this class without it. For the user-interface thread, apart from LookUpMember.
class TDestineLogic
{
public:
    // Where the notices of a save go; each defaults to the station's own service.
    struct TNotices
    {
        // WeChat to a technician: archive number, guest name, guest number, start, event
        // ("新预约", "取消预约").
        std::function<void(const QString& aArchivesID, const QString& aName, const QString& aTel,
                           const QString& aStart, const QString& aEvent)>
            WeChat;
        // The text-message hand-off (numbers, text), automatic mode.
        std::function<void(const QString& aNumbers, const QString& aText)> Sms;
    };

    TDestineLogic();
    ~TDestineLogic();
    TDestineLogic(const TDestineLogic&) = delete;
    TDestineLogic& operator=(const TDestineLogic&) = delete;

    // The window's datasets.
    TClientDataSet cdsDestine;       // the reservation(s) being entered
    TClientDataSet cdsDestineWorker; // their technician rows (archive numbers)
    TClientDataSet cdsSmartMessage;  // the technicians' box messages
    TClientDataSet cdsOneDayDestine; // the business day's reservations
    TClientDataSet cdsClientLike;    // members found by the guest's number
    TClientDataSet cdsVMember;       // the chosen member
    TClientDataSet cdsHistoryDestin; // the guest's earlier reservations
    TClientDataSet cdsDestineRoom;   // the shop's rooms for the room box
    // Archive numbers taken off the reservation by the last save.
    QStringList cdsDeleteWorker;

    // Window state.
    QString FID;      // the reservation being changed; empty for a new one
    QString FaRoomId; // room of the next new reservation
    bool CanChangeID = false;
    QString WorkersText;              // "员    工": worker numbers joined by "/"
    QString ChosenClientID;           // "卡号"
    bool SmsToRestingWorkers = false; // "短信通知(挂/停)技师"
    QString MinisterCostHeadShipIds;  // quoted recommended headships for the running clocks
    QString DayStart, DayEnd;         // the business day the day list shows

    TNotices Notices;

    // Set-up on creation: the look-up lists, the window state, the day list.
    void Open(const QString& aBusinessStartTime, const QString& aBusinessEndTime);
    // "ID": a reservation to change (loaded and put in edit) or, empty, a new one.
    void SetID(const QString& aID);
    void NewDestine();
    void LoadDestine(const QString& aID);
    // "重置(&R)".
    void Reset();

    // The member search by a number, in two halves: the server's answers (any thread)
    // and taking them into the datasets (user-interface thread). Apply answers how many
    // members were found.
    struct TMemberLookup
    {
        QString Text;
        OleVariant ClientLike;
        OleVariant Member;
        OleVariant History;
    };
    static TMemberLookup LookUpMember(const QString& aText, const QString& aShopID);
    int ApplyMemberLookup(const TMemberLookup& aLookup);
    // Both at once: true when exactly one member was found.
    bool FindMemberByPhone(const QString& aText);
    void LoadMemberAndHistory(const QString& aKey);
    // "卡号" chosen: the member's name and card into the reservation.
    void ChooseMember(const QString& aClientID);
    QString HistoryCaption() const;

    // The reservation's fields as the entry boxes edit them.
    QString Text(const QString& aField) const;
    void SetText(const QString& aField, const QString& aValue);
    TDateTime Start() const;
    void SetStart(TDateTime aStart); // the keep-until time follows by DestineDelayMinutes
    void SetEnd(TDateTime aEnd);

    // The quick time panel: an hour or minute typed is kept within its range on leaving;
    // raises a conversion error for text that is not a number.
    static QString ClampHour(const QString& aText);
    static QString ClampMinute(const QString& aText);
    static QStringList HourItems();
    static QStringList MinuteItems();
    void ApplyQuickTime(const QDate& aDate, const QString& aHour, const QString& aMinute);

    // "保存(&S)". The checks of the technicians come first; a refusal or a No to the
    // warnings saves nothing.
    enum class TSaveResult
    {
        Saved,
        NothingChanged,
        WorkerRefused, // an unknown or foreign technician: focus the technicians box
        NotConfirmed,  // No to the warnings: focus the start box
        NameMissing,   // focus the name box
        Failed         // the server refused; everything stays pending
    };
    TSaveResult Save();

    // The warning lines of the technicians box, in its order; aStop gets the message that
    // ends the save (an unknown or foreign technician) and the lines are then empty.
    QStringList CheckWorkers(QString& aStop) const;
    // Turns the technicians box into technician rows and messages.
    void BuildWorkerRows();
    TSaveResult SaveDestine();

    // The guest's text: the template with "[卡号]", "[姓名]", "[房间]", "[时间]" replaced,
    // any case, in one pass (a value holding a placeholder stays as it is).
    static QString FillGuestTemplate(const QString& aTemplate, const QString& aClientID,
                                     const QString& aName, const QString& aRoomID,
                                     const QString& aStart);
    // "%s" of aFormat replaced by the arguments in order, in one pass.
    static QString FillPercentS(const QString& aFormat, const QStringList& aArgs);
    // The start as the announcement says it: "HH点NN分".
    static QString SpokenTime(TDateTime aStart);
    static QString DateTimeText(TDateTime aValue);
    // The technician queue after a change of reservations (IsDestineCombineWorkerQueue).
    void UpdateWorkerQueue();

private:
    void emptyEntry();
    void appendDestine(bool aCopyCurrent);
    QString roomShowID(const QString& aRoomID) const;
    void notifyDestineWorkers(bool aCancel, const QStringList& aInserted);
    void sendGuestText();
    void refillWorkersText();

    int m_delayMinutes = 0;
};
