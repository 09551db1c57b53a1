#pragma once

#include "BaseFrm.h"

#include <memory>

class QLabel;
class QMenu;
class QTimer;
class TClientDataSet;
class TDataSetGrid;

// The in-room checkout requests of the shop ("房间内申请结帐提醒    双击某条记录买单"): polled
// every 10 seconds, the window shows in the bottom right corner of the primary screen while
// there are any and hides without. A double click opens the request's bill in the classic
// cashier; "取消记录" deletes a request on the server.
class TAwokeCheckoutForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TAwokeCheckoutForm(QWidget* parent = nullptr);
    ~TAwokeCheckoutForm() override;

    static constexpr int PollMs = 10000;

    // One poll: the shop's requests read again; shown with rows, hidden without.
    void tmrMainTimer();
    // Opens the current request's bill in the classic cashier.
    void grdAwokeCheckoutDblClick();
    // Deletes the current request; the server's refusal is shown.
    void pmmiCancelRecordClick();

    TClientDataSet& Requests() { return *cdsAwokeCheckout; }
    TDataSetGrid* Grid() const { return grdAwokeCheckout; }
    QTimer* Timer() const { return tmrMain; }
    QLabel* EmptyText() const { return lblEmpty; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showOrHide();
    void loadRequests(const class OleVariant& aPacket);
    void placeBottomRight();

    std::unique_ptr<TClientDataSet> cdsAwokeCheckout;
    TDataSetGrid* grdAwokeCheckout = nullptr;
    QLabel* lblEmpty = nullptr;
    QTimer* tmrMain = nullptr;
    QMenu* pmMain = nullptr;
};
