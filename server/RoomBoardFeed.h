#pragma once

#include <QObject>
#include <QString>

#include <memory>

class DataPacket;

// One read of a shop's room board as the server answered it: the server's preparation time
// and the rows. A failed read carries neither.
struct TRoomBoardRead
{
    bool ok = false;
    QString shopId;
    QString refreshTime;
    std::shared_ptr<const DataPacket> packet;
};

// Where the room boards get their data from: each read of the shop's board, whether the
// background worker made it after a change notice or a board's own refresh, is installed
// here once, into the shared room dataset and the last board refresh time, and the boards
// are told by BoardDataInstalled; they show what was installed and read nothing again.
// Lives on the user-interface thread; the station's start-up installs it in the window
// services, tests make their own.
class TRoomBoardFeed : public QObject
{
    Q_OBJECT
public:
    explicit TRoomBoardFeed(QObject* parent = nullptr);
    ~TRoomBoardFeed() override;

    // Reads the board of aShopID from the server; any thread. A failure is logged (the
    // worker's "GetJsonRoomData" entry) and answered as a read that is not ok.
    static TRoomBoardRead Read(const QString& aShopID);

    // Installs a read and tells the boards. A failed read keeps the data and the time
    // there were, and the boards are told all the same: they redraw from what they have.
    void Install(const TRoomBoardRead& aRead);
    // A board's own refresh: reads aShopID's board at once and installs it.
    void Refresh(const QString& aShopID);
    // The fast room list was installed (by the worker).
    void FastListInstalled(const QString& aRefreshTime);

signals:
    void BoardDataInstalled(const QString& aShopID, const QString& aRefreshTime);
    void FastRoomDataInstalled(const QString& aRefreshTime);
};
