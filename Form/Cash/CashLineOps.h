#pragma once

#include "Currency.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <functional>

class TCashLogic;
class TClientDataSet;
class QDialog;

// What the line menu of the classic cashier needs to know about the focused line.
struct TCashLineFacts
{
    bool HasLine = false;
    bool IsNew = false;     // not saved yet (a temporary id)
    bool IsPackage = false; // a package-ticket line
    bool IsPrior = false;   // part of a prior checkout
    bool IsOnline = false;  // from an online reservation
    bool IsPresent = false;
    bool IsStorage = false;
};

// The enabled and checked state of the items of the line menu that follow the line.
struct TCashPopupState
{
    bool AddClock = false;    // "加钟&A", right 185
    bool CancelStart = false; // "取消开始&Q", right 195
    bool Present = false;     // "赠送&G", right 162
    bool PresentChecked = false;
    bool Storage = false; // "算库存&H"
    bool StorageChecked = false;
    bool EditPrice = false;  // "改单价(*)"
    bool EditAmount = false; // "改数量(+)"
    bool Delete = false;     // "删除消费(-)"
    bool Back = false;       // "退消费&R"
};

// The colours of one bill line (invalid: the grid's own).
struct TCashLineColors
{
    QColor Brush;
    QColor Font;
};

// What the colour rules read of one line and its surroundings.
struct TCashLineLook
{
    QString ID;
    QString GoodsType1ID;
    QString GoodsTypeName;
    bool HasStart = false;
    bool HasEnd = false;
    bool IsPrior = false;
    QString IsTimeText;
    QString BackConsumeID;
    bool IsTicketColumn = false;
    Currency TicketMoney;
    QString TicketRebate; // empty: 100
    // The shop's NotStartIsFreedGoodType, the member's F_CardTypeCANGOODSTYPE.
    QString NotStartIsFreedGoodType;
    QString CardGoodsTypes;
    // The receipt-input dialog shows, the bill has several receives and this line is of
    // the window's current one.
    bool IsCurrentReceiveOfMany = false;
};

// The operations on the lines of the classic cashier's bill (the line menu, the cells of
// the line grid, added clocks, the stop list, the item check sheet and the overnight audit).
// Each works on the focused line of the shared lines and changes only the bill's datasets;
// the bill's save stores them. The window forwards its menu, cells and drops here.
class TCashLineOps
{
public:
    explicit TCashLineOps(TCashLogic& aCash);

    // What the window supplies; each has a harmless default.
    struct THooks
    {
        // The time panel for a manual start (right 195): its label text and time.
        std::function<void(const QString& aDateLabel, const QString& aTime)> ShowStartTime;
        // The worker dialog for the focused line (TCashForm::ShowInputWorker).
        std::function<void()> ShowInputWorker;
        // The line-edit dialog, shown modally; its result.
        std::function<int(QDialog& aDialog)> RunModal;
        // The quick coupon dialog for the line (absent: nothing opens).
        std::function<void()> FastInputTicket;
        // The entry field of the active page takes the focus.
        std::function<void()> FocusEntry;
    };
    THooks Hooks;

    // ---- Decisions ----

    // Every item is set anew for the line at each opening, so a prior or package line
    // focused once does not keep delete and return off for the window's life.
    static TCashPopupState PopupState(const TCashLineFacts& aLine,
                                      const std::function<bool(int)>& aHasRight);
    // "点钟", "加钟", "排钟" or "点加钟".
    static QString GetClockTypeText(bool aIsNamed, bool aIsAddClock);
    // The line colours in the order of their rules; a later rule wins.
    static TCashLineColors LineColors(const TCashLineLook& aLine);
    // The coupon hint of a line (empty without coupons): rows of aTickets already filtered
    // to the line.
    static QString TicketHint(TClientDataSet& aTickets, const QString& aGoodsName);
    // The button that continues a checkout stopped by the pending-bill notice, by its pay
    // kind; empty for kinds that do not continue (a mobile payment).
    static QString ContinueButton(const QString& aPayKind);
    // The member's package tickets grouped by issuing and type from the detail rows.
    static void GroupPackageTickets(TClientDataSet& aDetail, TClientDataSet& oTickets);

    // ---- The focused line ----

    TCashLineFacts CurrentFacts() const;
    QString LineID() const;
    // Right aNo, or the one-time authorisation of a user who holds it.
    static bool HasRightOrAuthorized(int aNo);
    // The clock type of the current worker row.
    QString GetClockTypeText() const;
    bool CheckIsStopByConusmeId(const QString& aConsumeId) const;
    void DeleteStopByConusmeId(const QString& aConsumeId);

    // ---- The menu ----

    void StartConsume();
    // The time panel's start: today's (or yesterday's) date with the typed "HH:mm:ss".
    bool ApplyStartTime(bool aYesterday, const QString& aTime);
    void CancelStart();
    void AddClock();
    void FinishConsume();
    void FinishAllConsume();
    void CancelFinish();
    void PrintConsumeSheet();
    void PrintWorkerConsume();
    void Present();
    void Storage();
    void ChangeWorker();
    void EditConsumeValue(int aKind);
    void DeleteLine();
    void BackLine();
    void InputTicketForConsume();

    // The added clock of the focused line (the line menu, a drop in series mode).
    void AppendAddClockConsume();

    // ---- The grid's cells (false: refused and told, the line's edit cancelled) ----

    bool SetGoodsCell(const QString& aText, bool aFromTimeCards);
    bool SetPriceCell(const QString& aText);
    bool SetAmountCell(const QString& aText);
    // An item dropped on the bill: below the last row (aOnRow false) it is added, on a row
    // it replaces that row's item when the row may change.
    void DropGoods(const QString& aGoodsID, bool aOnRow, const QString& aRowID);

    // The package-ticket list's double click on its current type: its first unused ticket
    // pays a line; the type's count drops and the ticket is used. "没有该套票可抵用的项目~!"
    // when no line can take it.
    void UsePackageTicket(TClientDataSet& aTickets, TClientDataSet& aDetail);

    // ---- The overnight audit ----

    // Locates the fee; the refusal when the bill may not change, else empty.
    QString BeginAuditOverNight(const QString& aFeeID);
    // "确 定": charged (aCharge) or not; a changed choice moves the line's amount by one and
    // prices the line again through the engine (rebates, member price, coupons kept).
    void ConfirmAuditOverNight(bool aCharge, const QString& aRemark);

private:
    bool hasLines() const;
    bool refusePrior();
    bool lineIsNew() const;
    static QString summary();
    void reprice(bool aHandBrandLeast);

    TCashLogic& m_cash;
};
