#pragma once

#include "BaseFrm.h"
#include "RoomTileDispatch.h"

#include "dataset/ClientDataSet.h"

class QPushButton;
class TDataSetGrid;

// "满意卡打印": the bill lines of one technician; "打 印 &P" sends the card of the current line
// to the satisfaction-card printers through the relay, and the dialog stays open for more.
class TPrintSatisfyCardForm : public TBaseForm, public IBoardSatisfyCardPrinter
{
    Q_OBJECT
public:
    explicit TPrintSatisfyCardForm(QWidget* parent = nullptr);

    // aWorkerID: the technician's job number, as the lines' F_ShowWORKERID holds it.
    void SetPrintData(const QString& aWorkerID, const OleVariant& aLines) override;
    // Sends the card of the current line; nothing without a line.
    void btnPrintClick();

    // "点钟" for a named line ("1"), else "排钟".
    static QString StatisticsState(const QString& aIsNamed);

    TClientDataSet cdsSatisfyCardPrint{QStringLiteral("cdsSatisfyCardPrint")};
    TDataSetGrid* cxGrid1 = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnCancel = nullptr;
};
