#pragma once

#include "InputWorkerQueueBase.h"

class QButtonGroup;
class QHBoxLayout;
class TCheckComboBox;

// "选择技师", the newer three-step picker: "1. 选择分配技师的队列" as one button per headship
// name, " 2. 筛选技师" with a check combo of headship names and the sex boxes (each
// re-filters), " 3. 选择技师" the grid, with the legend "当前队列已排".
class TInputWorkerQueueNewForm : public TInputWorkerQueueBaseForm
{
    Q_OBJECT
public:
    explicit TInputWorkerQueueNewForm(QWidget* parent = nullptr);

    QString TargetName() const override;
    void SetTargetName(const QString& aName) override;
    QStringList CheckedHeadShips() const override;

    QButtonGroup* cbHeadShips = nullptr;
    TCheckComboBox* cxCheckComboBox1 = nullptr;

protected:
    void fillHeadShips(const QStringList& aNames) override;
    void checkOnly(const QString& aName) override;
    void enableOwn(bool aOn) override;

private:
    QHBoxLayout* m_buttons = nullptr;
};
