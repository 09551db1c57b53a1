#pragma once

#include "BoardWindowsGateway.h"

#include "RoomTileKeys.h"

#include <QMap>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QPushButton;
class TClientDataSet;
class IRoomTileHost;
class TRoomTileDispatch;
class TRoomTileStates;

// The bills a tile has open, as the tile menu lists them.
struct TTileBill
{
    QString ReceiveID;
    QString Key; // the id without "-": menu item names take no dash
    QString WorkerStr;
};

// The room actions of the board: the tile menu "pmFunction" with its enabling and the
// sub-items of a room's open bills, opening bills in order entry, the checkout hand-over,
// and what clicks, presses and keys on the tiles do. Lives with its board and works on it;
// the window only connects it. Every action that switches the refresh timer off gives it
// back its auto-refresh state on every way out, failures included.
class TRoomTileActions : public QObject
{
    Q_OBJECT
public:
    // The classic board's menu leaves out the filter board's own items (the reminder time,
    // issuing hand tags) and has the console's "全房间开关控制".
    explicit TRoomTileActions(IRoomTileHost& aBoard, bool aClassicMenu = false);
    ~TRoomTileActions() override;

    QMenu* pmFunction() const { return m_menu; }
    // The classic board's actions (its own refusal texts and steps).
    bool IsClassic() const { return m_classic; }
    // The menu item of that object name ("pmiEdit", "Cons…"), null when absent.
    QAction* Item(const QString& aName) const;

    // Menu item name to bill id, for the per-bill sub-items of the last opening.
    QMap<QString, QString> Dictionary;
    bool IsBusy = false;
    // Set while the tile menu has just been built: the next press on a tile only closes it.
    bool MenuJustOpened = false;
    bool IsJoin = false;
    int BeginDragItem = -1;
    QString FFromShowID;
    TRoomTileKeys Keys;
    // The reservation hint of a tile (caption, kind); none until the hint window exists.
    std::function<void(const QString& aShowID, int aKind)> ShowStateHint;
    // A board with keys of its own takes the typed characters (Enter as character 13).
    std::function<void(QChar aKey)> OnTileKey;
    // A board with a checkout opener of its own: "结帐" and the double click on a tile with
    // two or more bills go there.
    std::function<void()> CheckOutTile;

    // The id of the selected room or hand tag, or empty.
    QString GetSelectedTileID() const;
    bool HasTile() const { return hasTile(); }
    // Room tiles are shown (else hand tags).
    bool IsRoomShown() const { return isRoom(); }
    // The selected tile's caption, empty without one.
    QString Caption() const { return caption(); }

    // The room-state, reminder and call commands, and the dispatch of technicians.
    TRoomTileStates& States() const { return *m_states; }
    TRoomTileDispatch& Dispatch() const { return *m_dispatch; }
    // Fills "智能开关控制" for the room: "关闭所有" and one item per switch, checked when on.
    void BuildSwitchMenu(const QString& aRoomID);
    static QList<TTileBill> TileBills(TClientDataSet& aRoomMune, const QString& aField,
                                      const QString& aShowID);
    // "【手牌:" … "】没有接待信息！" + "\r" + "最近结账时间:" + "MM/DD HH:MM".
    static QString NoBillText(const QString& aShowID, const QString& aLastCheckout);

    void pmFunctionPopup();
    void bbtnEditClick();
    // Opens the tile's first open bill in order entry, or a new bill for the tile.
    void OpenTileBill(const QString& aTileID);
    void pmiNewClick();
    void OpenBillItemClick(const QString& aItemName);
    // A per-bill sub-item of "派工": the dispatch window for that bill.
    void DispatchBillItemClick(const QString& aItemName);
    void OpenEditProForm(const QString& aReceiveID, const QString& aTileID);
    void OpenEditForm(const QString& aReceiveID, const QString& aTileID);
    void pmmiGratistConsumeEditClick();
    void ShowGratistConsume(const QString& aReceiveID);
    void GratistItemClick(const QString& aItemName);
    void pmmiModifyReceiveClick();
    void pmiReceiveBrowseClick();
    void bbtnFastInvoiceClick() { OpenFastInvoice(QString()); }
    // The fast bill for aText (a typed number), else for the selected tile.
    void OpenFastInvoice(const QString& aText);
    void pmmiCaseHistoryClick();
    void mniDestineRoomClick();
    void pmiClientBrowseClick();
    void pmiSupplementClick();
    void pmiMemberAmplyClick();
    void pmiSetupClick();
    // A window of another area shown modally for its one use; nothing when it is not part
    // of the station.
    void ShowWindow(TBoardWindow aWindow);
    // The windows behind the board's commands and buttons.
    enum class TWindow
    {
        FastInvoice,
        GratisConsume,
        ReceiveBrowser,
        ClientFind,
        ClientEdit,
        MemberHistory,
        Supplement, // the recharge, online or not as the shop works
        Dispatch,
        DispatchToRoom,
        SelectOrNamedToRoom,
        DispatchWorker,
        ChangeWorker,
        FindWorker,
    };
    // Whether that window is part of the station (registered, or installed in its gateway).
    static bool HasWindow(TWindow aWindow);
    // The items that open another window: on only while that window is part of the station
    // (registered, or installed in its gateway).
    void EnableWindowItems();
    // "便签": the note pad and the queue pages take turns in their place.
    void bbtnOpenTagClick();
    // A double click on the note pad selects the line under the pointer and speaks it once;
    // answers the line.
    QString mmTagDblClick(const QPoint& aPos);
    // The speaker of the note pad: the selected text, else the caret's line, spoken once.
    void bbtnSpeakClick();

    bool GetLvRoomNewCheckout(QString& oID, int& oType) const;
    void bbtnCheckOutClick()
    {
        if (CheckOutTile)
            CheckOutTile();
        else
            CheckoutFromBoard(QString());
    }
    void CheckoutFromBoard(const QString& aHandBrandID);
    void btnOpenCheckoutClick();

    void lvRoomSelectItem(int aIndex);
    void lvRoomClick();
    void lvRoomDblClick();
    void lvRoomKeyPress(QChar aKey);
    void lvRoomMouseDown(Qt::MouseButton aButton, int aIndex);

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void buildMenu();
    bool hasTile() const;
    bool isRoom() const;
    QString caption() const;
    QStringList openBillsOfTile(const QString& aTileID) const;
    QString billOfItem(const QString& aItemName);
    void clearBillItems();
    void setBillItems(const QList<TTileBill>& aBills);

    void wireBoardCommands();
    void buildNoteButton();

    IRoomTileHost& B;
    bool m_classic = false;
    QMenu* m_menu = nullptr; // owned
    std::unique_ptr<TRoomTileStates> m_states;
    std::unique_ptr<TRoomTileDispatch> m_dispatch;
    bool m_enterTyped = false;
    QPushButton* bbtnOpenTag = nullptr; // in the board's button row
};
