/*
 * Lets the tile helpers work with the room board through an interface: a helper's call runs
 * through an override straight into a board method or field. The adapter keeps no copy of
 * anything, so its answers follow the board's state at the moment of the call. It holds the board
 * by reference without owning it and must not be used after the board is gone.
 */
#include "RoomStateWithFilterFrm.h"
#include "RoomTileHost.h"
#include "WorkerQueuePanel.h"

#include <QComboBox>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

// The board as its tile helpers see it. A nested class reaches the board's own state
// without the board opening it to anybody else.
class TRoomStateWithFilterForm::TileHost final : public IRoomTileHost
{
public:
    explicit TileHost(TRoomStateWithFilterForm& aBoard) : b(aBoard) {}

    QWidget& Window() override { return b; }
    TTileList* TileList() const override { return b.lvRoom; }
    const TRoomDrawData* TileData(int aIndex) const override { return b.TileData(aIndex); }
    TRoomStateBoardLogic& Logic() override { return b.m_logic; }
    // Dereferences a pointer that starts as null, so it may be called only once the board has
    // created its tile actions.
    TRoomTileActions& TileActions() const override { return *b.m_tileActions; }
    TWorkerQueuePanel* QueuePanel() const override { return b.m_queuePanel; }
    // Answers from the radio button, not from m_roomState, which the fill methods set; it tells
    // the user's choice even before tiles of that kind are filled.
    bool RoomsChecked() const override { return b.rbRoom->isChecked(); }
    QString FCurShopId() const override { return b.m_curShopId; }
    QString ThisShopID() const override { return b.m_thisShopId; }
    bool CheckShop() const override { return b.CheckShop(); }
    // A writable reference: text a helper puts here lands in the board's own message field.
    QString& NoPopedomMsg() override { return b.oNoPopedomMsg; }

    QTimer* RefreshTimer() const override { return b.Timer1; }
    bool IsAutoRefresh() const override { return b.IsAutoRefresh; }
    void RefreshRoomState() override { b.RefreshRoomState(); }
    void LoadDataSource() override { b.LoadDataSource(); }
    void RefreshView() override { b.RefreshView(); }
    void Timer1Timer() override { b.Timer1Timer(); }
    void FilterConsumeState() override { b.FilterConsumeState(); }
    void DrawGrid() override { b.DrawGrid(); }
    void ShowRoomStateSetup() override { b.ShowRoomStateSetup(); }

    bool IsDraging() const override { return b.FIsDraging; }
    void SetDraging(bool aDraging) override { b.FIsDraging = aDraging; }
    void SetSelectJoinID(const QString& aJoinID) override { b.SelectJoinID = aJoinID; }
    void NoteTileKey() override { b.NoteTileKey(); }
    // The button's state is the permission, so whatever enables or disables the button decides for
    // the tiles too; a missing button refuses.
    bool EditAllowed() const override { return b.bbtnEdit && b.bbtnEdit->isEnabled(); }
    bool FastInvoiceAllowed() const override
    {
        return b.bbtnFastInvoice && b.bbtnFastInvoice->isEnabled();
    }
    QWidget* ButtonRow() const override { return b.Panel3; }
    QWidget* NotePanel() const override { return b.pnlTag; }
    QPlainTextEdit* NotePad() const override { return b.mmTag; }
    QWidget* LinePages() const override
    {
        return b.m_queuePanel ? b.m_queuePanel->LinePages() : nullptr;
    }
    QPushButton* GroupButton() const override { return b.btnGroup; }
    // Empty without a chooser or a choice; there is no fallback to the station's shop as in
    // m_thisShopId.
    QString ChosenShop() const override { return b.cbShop ? b.cbShop->currentText() : QString(); }
    void ReadCabinetLockCardId() override { b.ReadCabinetLockCardId(); }

private:
    TRoomStateWithFilterForm& b;
};

std::unique_ptr<IRoomTileHost> TRoomStateWithFilterForm::makeTileHost(TRoomStateWithFilterForm& aBoard)
{
    // TileHost is only declared in the header, so it has to be created here, where it is complete.
    return std::make_unique<TileHost>(aBoard);
}
