#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QDateEdit;
class QGroupBox;
class QListWidget;
class QPushButton;
class TDataSetGrid;

// "重要提醒": the members' important dates whose month and day fall in the coming days (any
// year), with a queue of greetings sent by SMS, one member at most once. Opened after right
// 167.
class TCommemorateAlerTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TCommemorateAlerTForm(QWidget* parent = nullptr);
    ~TCommemorateAlerTForm() override;

    // "查询(&S)".
    void btnSearchClick();
    // "添加到发送队列" (and a double click) on the current row; false when refused.
    bool QueueCurrent();
    // "发送": every queued greeting, in order, to its number; the queue stays.
    void SendQueued();
    // "删除": the selected queue entry.
    void RemoveSelected();
    // "取消": empties the queue and hides the panel.
    void CancelQueue();

    TClientDataSet cdsVCommemorate{QStringLiteral("cdsVCommemorate")};
    QDateEdit* dtpStartDate = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    QPushButton* btnSearch = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnReturn = nullptr;
    TDataSetGrid* cxgrdCommemorate = nullptr;
    QGroupBox* pnlSend = nullptr;
    QListWidget* lstPart = nullptr;
    // The greetings and numbers of the queued members, entry i with lstPart's entry i.
    QStringList lstNote;
    QStringList lstPhone;

protected:
    void closeEvent(QCloseEvent* aEvent) override;
};
