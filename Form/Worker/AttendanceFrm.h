#pragma once

#include "AttendanceClock.h"
#include "BaseFrm.h"

#include <QElapsedTimer>
#include <QPointer>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class TDataSetGrid;

// "考勤": the window left open beside the desk where technicians swipe their cards (or a user
// with the right types a number); the clock rules live in TAttendanceClockLogic. A window of
// its own on the task bar, centred on the main window the first time it shows.
class TAttendanceForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TAttendanceForm(QWidget* parent = nullptr);
    ~TAttendanceForm() override;

    // Loads the shifts, workers and the day's clocks; the constructor runs it.
    void FormCreate();
    // "保存(&S)", and Enter in the card edit: the input as one swipe.
    void ProcessCardInput();
    // A number put into the card edit and processed as if "保存(&S)" were pressed.
    void SetIDAndSave(const QString& aWokerID);
    // The programmatic clock (quiet texts); a leave to end comes back in oLeaveDelta.
    bool UpdateExByWorkerId(const QDate& aDate, const QDateTime& aDateTime,
                            const QString& aWorkerId, QString& oMessage, OleVariant& oLeaveDelta,
                            int aAttType);
    void LoadDayAttendanceList(const QDate& aDate);
    // The refusal that closes itself after five seconds.
    void ShowAutoCloseMessage(const QString& aText);
    // "恭喜,保存成功" (or aText) for a second over the window.
    void ShowAttendanceTip(const QString& aText);
    void TimerNowTimer();

    TAttendanceClockLogic& Logic() { return *m_logic; }

    QLineEdit* edtCardID = nullptr;
    QLabel* lbTime = nullptr;
    QLabel* lbNowTime = nullptr;
    QLabel* lblName = nullptr;
    QWidget* pnlPhoto = nullptr;
    QLabel* imgMember = nullptr;
    QLabel* DBText1 = nullptr;
    QComboBox* dblcbehSchedule = nullptr;
    QLabel* lblSchedule = nullptr;
    QLabel* DBText2 = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QWidget* pnlAWoke = nullptr;
    QLabel* lblAwoke = nullptr;
    TDataSetGrid* DBGridEh1 = nullptr;
    QTimer* TimerNow = nullptr;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void showOutcome(const TAttendanceOutcome& aOutcome);
    void focusCard();
    void chooseShift(int aIndex);

    std::unique_ptr<TAttendanceClockLogic> m_logic;
    QLabel* m_shiftTimeCaption = nullptr;
    QPointer<QWidget> m_mainWindow; // not owned: the window is centred on it
    QElapsedTimer m_keyDown;        // since the first character of the input
    bool m_placed = false;
};
