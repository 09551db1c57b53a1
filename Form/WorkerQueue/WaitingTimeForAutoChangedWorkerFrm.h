#pragma once

#include "WorkerQueueTimeSetupFrm.h"

#include "dataset/ClientDataSet.h"

#include <QHash>
#include <QString>

class QComboBox;
class QSpinBox;

// "自动换技师时间设置": per queue headship, the minutes after which a technician is changed
// automatically.
class TWaitingTimeForAutoChangedWorkerForm : public TWorkerQueueTimeSetupForm
{
    Q_OBJECT
public:
    explicit TWaitingTimeForAutoChangedWorkerForm(QWidget* parent = nullptr);

    // The headships of the shop's queue (F_ID, F_NAME).
    TClientDataSet cdsHeadShip{QStringLiteral("cdsHeadShip")};

    QComboBox* cbbHeadShip;
    QSpinBox* speTime;

protected:
    void showRow(const QString& aId) override;
    void afterRefresh() override;

private:
    QHash<QString, QString> m_headShipNames;
    QHash<QString, QString> m_shopNames;
};
