#pragma once

#include "BaseFrm.h"
#include "BatchDisposeRule.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

// "职员模板设置": lays a rostering template over one month for a worker (and the further
// workers of the list box), from a chosen entry of its shift list and a chosen day, with a
// calendar preview; confirming rewrites each worker's month row and makes the template his.
class TChangeWorkerDisposeForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TChangeWorkerDisposeForm(QWidget* parent = nullptr);

    void SetShopID(const QString& aShopID) { m_shop = aShopID; }
    // The month planned: its first day.
    void SetMonth(const QDate& aMonth) { m_month = aMonth; }
    // Loads the worker (number); raises when no month is set.
    void SetWorkerID(const QString& aWorkerID);
    QString WorkerIDs() const;

    // The handlers, public so that tests drive them as the clicks do.
    void OptionChanged();
    // Leaving the days box; false when its value was refused.
    bool DaysExit();
    void PreviewClick();
    // Plans every worker of the list; stops at the first failure and closes.
    void OKClick();
    void ChooseWorkersClick();

    QComboBox* cbOption = nullptr;
    QTableWidget* lstShifts = nullptr;
    QLabel* lblShift = nullptr;
    QLineEdit* edtDays = nullptr;
    QSpinBox* edtStartDay = nullptr;
    QTableWidget* calendar = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnChoose = nullptr;
    QLineEdit* edtWorkers = nullptr;

    TWorkerTemplate& Template() { return m_template; }

private:
    QString optionID() const;
    int entryCount(int aEntry) const;
    QString fill(const QString& aWorkerID);
    void paintCalendar();

    TWorkerTemplate m_template;
    QString m_shop;
    QDate m_month;
    int m_entry = 0;
    QList<int> m_entryNumbers;
    QList<int> m_entryDays;
};
