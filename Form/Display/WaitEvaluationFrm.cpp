/*
 * Runs the countdown in which a guest may rate a checkout, on the station's window and the
 * customer displays together. SetCheckOutID hands the checkout to the displays and starts a
 * one-second timer; its last tick and the button both lead to FinishEvaluation, which clears the
 * displays and closes the window. Closing deletes the window, and its destructor releases the
 * receipt and announces the end. Instance, Ensure and CloseIfShown share one guarded pointer to
 * the living window.
 */
#include "WaitEvaluationFrm.h"

#include "CustomerDisplay.h"
#include "EvaluationLogic.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "ParameterRecord.h"
#include "WindowServices.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A QPointer turns null when its window is deleted, so a window freed along with its owner leaves
// no dangling pointer here.
QPointer<TWaitEvaluationForm>& wfWaitForm()
{
    static QPointer<TWaitEvaluationForm> form;
    return form;
}

ICustomerDisplay* weDisplay(TCustomerDisplays::Kind aKind)
{
    return TCustomerDisplays::Display(aKind);
}

} // namespace

TWaitEvaluationForm::TWaitEvaluationForm(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      lblEvaluationTime(new QLabel(this)),
      bbtnEvaluationCacel(new QPushButton(u"完成评价"_s, this)), tmrEvaluation(new QTimer(this))
{
    setObjectName(u"WaitEvaluationForm"_s);
    // Closing by any road thus ends in the destructor, where the receipt step sits.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"等待评价"_s);
    FEffectTimerByCheckOut = TAppInfo(stationFolder()).EffectTimerByCheckOut();
    auto* question = new QLabel(u"您是否等待客户完成评价？"_s, this);
    QFont f = font();
    f.setPointSize(14);
    question->setFont(f);
    lblEvaluationTime->setObjectName(u"lblEvaluationTime"_s);
    QFont big = f;
    big.setPointSize(28);
    big.setBold(true);
    lblEvaluationTime->setFont(big);
    lblEvaluationTime->setAlignment(Qt::AlignCenter);
    lblEvaluationTime->setStyleSheet(u"color: red"_s);
    bbtnEvaluationCacel->setObjectName(u"bbtnEvaluationCacel"_s);
    bbtnEvaluationCacel->setMinimumHeight(36);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(20, 16, 20, 16);
    box->addWidget(question, 0, Qt::AlignCenter);
    box->addWidget(lblEvaluationTime);
    box->addWidget(bbtnEvaluationCacel, 0, Qt::AlignCenter);
    setStyleSheet(u"TWaitEvaluationForm { border: 2px solid #4a6fa5; background: #f4f7fb; }"_s);
    // Without this attribute a QWidget subclass does not paint the border and background of its
    // style sheet.
    setAttribute(Qt::WA_StyledBackground);
    resize(340, 170);
    tmrEvaluation->setInterval(1000);
    guardedConnect(tmrEvaluation, &QTimer::timeout, this,
                   &TWaitEvaluationForm::tmrEvaluationTimer);
    guardedConnect(bbtnEvaluationCacel, &QPushButton::clicked, this,
                   &TWaitEvaluationForm::FinishEvaluation);
}

TWaitEvaluationForm::~TWaitEvaluationForm()
{
    // Cleared before the steps below, so they already find no living window through Instance().
    // The comparison spares the pointer when this window was not the one made by Ensure.
    if (wfWaitForm() == this)
        wfWaitForm() = nullptr;
    runGuarded(u"TWaitEvaluationForm.Destroy"_s, [] {
        TEvaluationReceipts::EffectPrint();
        TEvaluationLogic::Announce(gShopWorkerQueueParameter.EvaluationCompleteSound);
    });
}

TWaitEvaluationForm* TWaitEvaluationForm::Instance()
{
    return wfWaitForm();
}

TWaitEvaluationForm* TWaitEvaluationForm::Ensure(QWidget* aOwner)
{
    if (!wfWaitForm())
        wfWaitForm() = new TWaitEvaluationForm(aOwner);
    return wfWaitForm();
}

void TWaitEvaluationForm::CloseIfShown()
{
    if (TWaitEvaluationForm* form = wfWaitForm())
        form->close();
}

void TWaitEvaluationForm::SetCheckOutID(const QString& aValue)
{
    FCheckOutID = aValue;
    for (TCustomerDisplays::Kind kind : {TCustomerDisplays::Pro, TCustomerDisplays::Classic}) {
        ICustomerDisplay* display = weDisplay(kind);
        if (!display)
            continue;
        display->SetCheckOutID(aValue);
        // A value below 1 means no countdown: the timer is not started and the window waits for
        // the button or CloseIfShown.
        if (FEffectTimerByCheckOut < 1) {
            lblEvaluationTime->clear();
        } else {
            FEvaluationSecond = FEffectTimerByCheckOut;
            lblEvaluationTime->setText(QString::number(FEvaluationSecond));
            tmrEvaluation->start();
        }
        // An owner at 0,0 sized 1000 by 600 has its centre at 499,299; less 169,84 for a window of
        // 340 by 170, the corner lands on 330,215.
        if (QWidget* owner = parentWidget())
            move(owner->geometry().center() - rect().center());
        show();
    }
}

void TWaitEvaluationForm::tmrEvaluationTimer()
{
    // Starting from 10, nine ticks show 9 down to 1 and the tenth reaches 0 and finishes.
    --FEvaluationSecond;
    if (FEvaluationSecond < 1) {
        tmrEvaluation->stop();
        FinishEvaluation();
        return;
    }
    lblEvaluationTime->setText(QString::number(FEvaluationSecond));
}

void TWaitEvaluationForm::FinishEvaluation()
{
    // An empty id ends the rating on a display; one that does not exist is skipped.
    for (TCustomerDisplays::Kind kind : {TCustomerDisplays::Pro, TCustomerDisplays::Classic})
        if (ICustomerDisplay* display = weDisplay(kind))
            display->SetCheckOutID(QString());
    close();
}

