#pragma once

#include "DestineWarnLogic.h"
#include "FloatingFrm.h"

class QLabel;
class QTimer;

// The reservation warning badge: a small floating window over the desk that shows the business
// day's overdue ("超时") and due ("将到") reservations and their total, refreshed every 30
// seconds, texts guests who have not come, and opens the reservation window on a list with a
// double click. Hidden while the day has no reservations; its place is kept per station.
class TDestineWarnFrom : public TFloatingForm
{
    Q_OBJECT
public:
    explicit TDestineWarnFrom(QWidget* parent = nullptr);
    ~TDestineWarnFrom() override;

    // Closes the station's badge when it exists, else creates it.
    static void ToggleDestineWarn();
    static TDestineWarnFrom* Instance();

    TDestineWarnLogic& logic() { return m_logic; }
    void Timer1Timer();
    void RefreshWarn();
    // Hides the badge, opens the reservation window on the list (0 "正常", 3 "已超时",
    // 4 "预约中") and shows the badge again when it closes.
    void OpenDestineWindow(int aPageType);

    static constexpr int RefreshInterval = 30000;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // A drag ends: the place is kept.
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void saveSettings() const;

    TDestineWarnLogic m_logic;
    QTimer* Timer1;
    QLabel* lblTimeOut;
    QLabel* lblBeCome;
    QLabel* lblTotal;
};
