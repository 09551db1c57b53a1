#pragma once

#include "InputWorkerQueueBase.h"

class QListWidget;
class QTabBar;

// "选择技师", the older picker: the target queue as one tab per headship name, the headship
// filter as a check list; its sex boxes take effect at the next re-filter.
class TInputWorkerQueueForm : public TInputWorkerQueueBaseForm
{
    Q_OBJECT
public:
    explicit TInputWorkerQueueForm(QWidget* parent = nullptr);

    QString TargetName() const override;
    void SetTargetName(const QString& aName) override;
    QStringList CheckedHeadShips() const override;

    QTabBar* tbcHeadShip = nullptr;
    QListWidget* lstHeadShip = nullptr;

protected:
    void fillHeadShips(const QStringList& aNames) override;
    void checkOnly(const QString& aName) override;
    void enableOwn(bool aOn) override;
    void attachEvents() override;

private:
    bool m_attached = false;
};
