#pragma once

#include "Currency.h"
#include "DateTime.h"
#include "dataset/ClientDataSet.h"

#include <QList>
#include <QString>

#include <functional>

class TDestineLogic;
class TReport;

// The reservation window's day list: the business day's rows (one per reservation and
// technician) under the state tabs, and what its menu does to the focused row: delay, cancel,
// complete into a bill at the desk, hand an online reservation to the cashier. The roads into
// a bill go through the classic cashier's gateway; the money of an online reservation (its
// prepayment) is booked by the server's prepayment save, once per reservation and bill.
class TDestineDayList
{
public:
    explicit TDestineDayList(TDestineLogic& aLogic);

    // The list views by number (TDestineForm::SetDestinePageType).
    enum TPage
    {
        Normal = 0,
        Done = 1,
        Cancelled = 2,
        Overdue = 3,
        Due = 4,
        All = 5
    };
    // The tabs, in the window's order, with their pages.
    struct TTab
    {
        const char16_t* caption;
        int page;
    };
    static const QList<TTab>& Tabs();
    // The filter of a view at that moment; empty for "全部".
    static QString PageFilter(int aPage, const QDateTime& aNow, int aPresetMinutes);

    // Reloads the rows of the range and the technicians' messages of the same range.
    void LoadOneDayDestine();
    // Applies the page's filter (any other number keeps the current page).
    void ApplyDestinePageFilter(int aPage);
    int Page() const { return m_page; }
    // The rows a page shows now, the filter of the list left as it is.
    int Count(int aPage) const;

    // Which of "延时", "取消" and "完成预约" the menu shows on the focused row.
    bool ShowsRowActions() const;
    // The focused row's state and id; empty without rows.
    QString FocusedState() const;
    QString FocusedID() const;
    bool FocusedIsOpen() const;

    // "延时": the new start (to the minute) must be later than the row's.
    enum class TDelayResult
    {
        Delayed,
        NotLater,
        NotConfirmed,
        Refused,
        NoRow
    };
    TDelayResult Delay(const QDateTime& aNewStart);
    // "取消": asks first; true when the reservation was cancelled on the server.
    bool Cancel();
    // The worker numbers of the reservation's technicians whose first list row is open.
    QString WorkersTextOf(const QString& aID) const;

    // "完成预约": the focused desk reservation into a new bill of the cashier, unsaved;
    // the cashier's save stores the bill and the reservation's "完成" together. True when the
    // cashier window took it (the reservation window closes then).
    bool CompleteDestine();
    // "处理预约": confirms the online order at the service and hands it to the cashier as a
    // saved bill with its prepayment and lines. Raises the service's refusal.
    bool HandleDestine();

    // The online reservation the dataset stands on into a bill; shared with the intake
    // window. The bill's lines and the reservation's "完成" are saved in one call.
    static bool OnlineDestineToReceive(TClientDataSet& aDestine);
    // Books prepayment rows (type "2") on a bill and saves them; a row of that key already
    // pending or stored on the bill is not added again, so a retry books nothing twice.
    static bool AppendReceivePrepay(const QString& aReceiveID, const QString& aKeyID,
                                    const QString& aPaymentType, Currency aAmount,
                                    Currency aDiscount);

    // "打印报表": "Report/DestineBrowse.frf" of aProgramFolder over the rows the tab shows,
    // bound as "cdsOneDayDestine", its "StartDate" and "EndDate" memos (where it has them)
    // given the dates of the list's range. aShow previews the report, unprepared. False, with
    // the reason shown, when the template is missing or does not read; the list keeps its
    // row and the working folder is the program's afterwards.
    bool PrintDayList(const QString& aProgramFolder, const std::function<void(TReport&)>& aShow);

    // The technicians' messages of the range.
    TClientDataSet cdsDayMessage;

private:
    bool reloadIfChanged(TClientDataSet& aDestine, const QString& aID);

    TDestineLogic& m_logic;
    int m_page = All;
};
