#pragma once

#include "BaseFrm.h"

class QPlainTextEdit;
class QPushButton;
class QTimer;

// The developers' load test of the server: room-state reads and room notices from the
// window and from 50 threads at a time, each thread with its own proxies.
class TTestForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TTestForm(QWidget* parent = nullptr);
    ~TTestForm() override;

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void btn1Click();
    void btn2Click();
    void btnGetDataClick();
    void Timer1Timer();
    // The shop every call of this window names.
    static constexpr const char16_t* TestShop = u"001";
    static constexpr int ThreadCount = 50;

    QPlainTextEdit* Memo1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn4, *btn1, *btn2, *btnGetData, *BitBtn3;
    QTimer *tmr1, *tmr2, *Timer1, *Timer2;

protected:
    void OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                     const QVariant& aValue) override;
    void OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask) override;

private:
    void append(const QString& aLine);
};
