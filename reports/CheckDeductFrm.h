#pragma once

#include "dataset/ClientDataSet.h"

#include <QDialog>

class QLabel;
class QPushButton;

// "员工工资核对登记": registers on the server that a worker's checked performance of a period
// was confirmed, one check record per press of "审核". A failed press keeps its record in
// the change log, so the next press sends it again with its own.
class TCheckDeductForm : public QDialog
{
    Q_OBJECT
public:
    explicit TCheckDeductForm(QWidget* parent = nullptr);

    void SetWorkerID(const QString& aWorkerID);
    void SetWorkerDeduct(const QString& aDeduct);
    void SetShopId(const QString& aShopId) { m_shopId = aShopId; }
    void SetDateTime(const QString& aDateTime) { m_dateTime = aDateTime; }
    QString WorkerID() const { return m_workerId; }
    QString WorkerDeduct() const { return m_deduct; }
    QString ShopId() const { return m_shopId; }
    QString DateTime() const { return m_dateTime; }

    TClientDataSet cdsCheckDeduct;
    QLabel* lblWorker;
    QLabel* lblDeduct;
    QPushButton* btnCheck;

    // "审核": true when the server took every record (the dialog then closes).
    bool Check();

private:
    QString m_workerId, m_deduct, m_shopId, m_dateTime;
};
