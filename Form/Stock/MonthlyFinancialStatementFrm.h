#pragma once

#include "BaseFrm.h"

#include "BackgroundTask.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;

// "月结": closes one shop's business month into the next (or every shop in turn when the
// shop box is empty). The server closes and carries the stock from its own rows; the window
// runs the call on a background task with the progress bar moving and shows its outcome.
class TMonthlyFinancialStatemenTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TMonthlyFinancialStatemenTForm(QWidget* parent = nullptr);
    ~TMonthlyFinancialStatemenTForm() override;

    // "开始月结(&S)"; false when a check or question stopped it before anything was sent.
    bool Start();
    // The shop box changed: its current month.
    void ShopChanged();
    // The month picker: the year chosen, "确定", "取消", "当前月".
    void YearChosen();
    void PickerOK();
    void PickerCancel();
    void PickerCurrentMonth();
    // Whether a close runs now.
    bool Running() const { return !m_task.isNull(); }

    QComboBox* dblcehShop = nullptr;
    QLineEdit* edtCurMonth = nullptr;
    QLineEdit* edtNextMonth = nullptr;
    QPushButton* bbtnMonthlyFinancialStatement = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QLabel* lblInfo = nullptr;
    QProgressBar* pbMain = nullptr;
    QTimer* tmrProgress = nullptr;
    QPlainTextEdit* mmInfo = nullptr;
    QWidget* pnlPicker = nullptr;
    QComboBox* cb1 = nullptr;
    QComboBox* cb2 = nullptr;
    // The outcome of the last run: the memo's lines, the message shown.
    QString LastMessage;

protected:
    void OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                     const QVariant& aValue) override;
    void OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void loadCurrentMonth(const QString& aShopID);
    void stopProgress(int aValue);
    bool m_batch = false;
    QString m_next;
    TBackgroundTask m_task;
};
