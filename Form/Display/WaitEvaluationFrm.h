#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

// The small window at the cash desk while the guest rates on the customer displays: the
// question, the countdown and "完成评价". It starts the rating of a checkout on every display
// there is and ends it on all of them; when it goes, the receipt held back for the rating
// prints. The program keeps one (Instance), made by the classic checkout's after-commit step.
class TWaitEvaluationForm : public QWidget
{
    Q_OBJECT
public:
    explicit TWaitEvaluationForm(QWidget* parent = nullptr);
    ~TWaitEvaluationForm() override;

    static TWaitEvaluationForm* Instance();
    // The living window, else a new one on aOwner (centred on it).
    static TWaitEvaluationForm* Ensure(QWidget* aOwner);
    // Closes the living window, if any (a whole-bill rating with rewards is complete).
    static void CloseIfShown();

    QString CheckOutID() const { return FCheckOutID; }
    // Starts the rating of the checkout on the newer display, then the classic one, each
    // with the countdown; with no display nothing shows.
    void SetCheckOutID(const QString& aValue);
    // Ends the rating on every display and closes (which frees) the window.
    void FinishEvaluation();
    void tmrEvaluationTimer();
    int SecondsLeft() const { return FEvaluationSecond; }
    QTimer* Timer() const { return tmrEvaluation; }

private:
    int FEvaluationSecond = 0;
    int FEffectTimerByCheckOut = 10;
    QString FCheckOutID;
    QLabel* lblEvaluationTime;
    QPushButton* bbtnEvaluationCacel;
    QTimer* tmrEvaluation;
};
