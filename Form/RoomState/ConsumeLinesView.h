#pragma once

#include "QueuePanelHost.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class QCheckBox;
class TClientDataSet;
class TDataSetGrid;
class TRoomStateBoardLogic;

// The tab "上钟" of the technician panel: every open consumption line of the shop with its
// technician, clock and remaining time, its filters (当前消费, 过滤领班 and the board's two
// waiting switches), the tile hint built from the selected tile's lines, and the double
// click on a line (dispatch, a smart box's clock confirmed by a manager card, or the change
// of technician).
class TConsumeLinesView : public QWidget
{
    Q_OBJECT
public:
    TConsumeLinesView(TRoomStateBoardLogic& aLogic, const TQueuePanelHost& aHost,
                      QWidget* parent = nullptr);

    TDataSetGrid* Grid() const { return cxgrdbtblvwMain; }
    QCheckBox* FilterMinisterBox() const { return cbFilterMinister; }
    QString FilterText() const { return m_lastFilter; }
    // The board's own line switches join the filter row, after 当前消费.
    void AddFilterSwitches(const QList<QWidget*>& aSwitches);

    // The calculation of freshly loaded lines.
    void CalculateLines(TClientDataSet& aLines);
    // The same for any board: the lines' amounts and times, the queue's and hand tags' marks.
    static void CalculateBoardLines(TRoomStateBoardLogic& aLogic, TClientDataSet& aLines,
                                    bool aShowWaitNamedID, bool aHandBrandsShown);
    // An item's clock length in minutes for a clock started then, from the shared goods
    // lists (by period where the system uses periods); negative for an unknown item.
    static std::function<int(const QString& aGoodsId, const QDateTime& aStart)> BoardGoodsMinutes();
    // The columns, footers and colours of a consume-line grid.
    static void SetUpLineGrid(TDataSetGrid& aGrid);
    void FilterConsumeState();
    void ConsumeLineDoubleClicked(int aRow);
    // Writes the current user into the line.
    bool TakeOverConsumeLine(const QString& aLineId);
    static bool TakeOverLine(const QString& aLineId, const TQueuePanelHost& aHost);
    // The double click on the current line of aLine for any board (the classic board's own
    // refusal words with aClassic).
    static void LineDoubleClicked(TClientDataSet& aLine, TRoomStateBoardLogic& aLogic,
                                  const TQueuePanelHost& aHost,
                                  const std::function<void(const QString&)>& aDispatchRoom,
                                  QWidget* aWindow, bool aClassic);
    // Writes the open lines into the user's documents folder.
    void SaveConsumeDataToFile();

    // The dispatch of the waiting lines of a room (the prior queue's).
    std::function<void(const QString& aRoomId)> DispatchRoom;

private:
    QString curShopId() const;
    void pauseRefresh(bool aPause);

    TRoomStateBoardLogic& m_logic;
    const TQueuePanelHost& m_host;
    QWidget* pnlConsumeFilter = nullptr;
    QCheckBox* cbOnlySelectRoom = nullptr;
    QCheckBox* cbFilterMinister = nullptr;
    TDataSetGrid* cxgrdbtblvwMain = nullptr;
    QString m_lastFilter;
};
