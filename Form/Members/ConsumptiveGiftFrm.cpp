/*
 * Edits a shop's rebate promotion: a switch, a start and an end date, and a time of day. The
 * constructor builds the controls, has TPromotionLogic load the parameters and then fills the
 * controls from the shared gShopWorkerQueueParameter. Saving passes the controls' values back as
 * text in the two formats below, and the returned SaveStep decides which message appears. The
 * window stays open after a save.
 */
#include "ConsumptiveGiftFrm.h"

#include "DateTime.h"
#include "Exception.h"
#include "MessageBox.h"
#include "ParameterRecord.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace consumptive_gift_frm {

// Used for display, for reading the stored dates and for saving them. It is ten characters long,
// which the cut to ten characters in the constructor relies on.
const QString kDateFormat = u"yyyy-MM-dd"_s;
const QString kTimeFormat = u"HH:mm:ss"_s;

} // namespace consumptive_gift_frm

TConsumptiveGiftForm::TConsumptiveGiftForm(QWidget* parent) : TBaseForm(parent)
{
    using namespace consumptive_gift_frm;
    setObjectName(u"ConsumptiveGiftForm"_s);
    setWindowTitle(u"返优惠活动参数设置"_s);
    auto* root = new QVBoxLayout(this);
    chkEnable = new QCheckBox(u"是否启用返优惠活动"_s, this);
    dtpStart = new QDateEdit(this);
    dtpEnd = new QDateEdit(this);
    for (QDateEdit* d : {dtpStart, dtpEnd}) {
        d->setDisplayFormat(kDateFormat);
        d->setCalendarPopup(true);
    }
    tmeTimeNode = new QTimeEdit(QTime(0, 0), this);
    tmeTimeNode->setDisplayFormat(kTimeFormat);
    auto* g = new QGridLayout;
    g->addWidget(chkEnable, 0, 0, 1, 2);
    g->addWidget(new QLabel(u"开始时间"_s, this), 1, 0);
    g->addWidget(dtpStart, 1, 1);
    g->addWidget(new QLabel(u"结束时间"_s, this), 2, 0);
    g->addWidget(dtpEnd, 2, 1);
    g->addWidget(new QLabel(u"返优惠时间点"_s, this), 3, 0);
    g->addWidget(tmeTimeNode, 3, 1);
    root->addLayout(g);
    root->addStretch(1);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(u"保存(&S)"_s, this);
    auto* back = new QPushButton(u"返回(&R)"_s, this);
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(back);
    root->addLayout(buttons);
    resize(380, 220);
    connect(save, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    try {
        // A failed load is reported but does not stop the window; the controls then show whatever
        // gShopWorkerQueueParameter holds.
        m_logic.LoadRebateParameters();
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONINFORMATION);
    }
    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    chkEnable->setChecked(p.EnableConsumptiveGift);
    const auto day = [](const QString& aText) {
        // A stored "2024-05-01 00:00:00" is cut to "2024-05-01". Empty or unreadable text becomes
        // today's date.
        const QDate d = QDate::fromString(aText.left(10), kDateFormat);
        return d.isValid() ? d : Clock::currentDate();
    };
    dtpStart->setDate(day(p.ConsumptiveGiftStartDateTime));
    dtpEnd->setDate(day(p.ConsumptiveGiftEndtDateTime));
    const QTime node = QTime::fromString(p.ConsumptiveGiftTimeNode, kTimeFormat);
    tmeTimeNode->setTime(node.isValid() ? node : QTime(0, 0));
    chkEnable->setFocus();
}

TPromotionLogic::SaveStep TConsumptiveGiftForm::btnSaveClick()
{
    using namespace consumptive_gift_frm;
    QString message;
    // Starting from Refused makes an exception count as a refusal, with its text as the message.
    TPromotionLogic::SaveStep step = TPromotionLogic::SaveStep::Refused;
    try {
        step = m_logic.SaveRebateParameters(chkEnable->isChecked(),
                                            dtpStart->date().toString(kDateFormat),
                                            dtpEnd->date().toString(kDateFormat),
                                            tmeTimeNode->time().toString(kTimeFormat), message);
    } catch (const std::exception& e) {
        message = exceptionMessage(e);
    }
    // Only Refused and Saved show a message; another step is returned to the caller without one.
    if (step == TPromotionLogic::SaveStep::Refused)
        MsgBox(u"有错误产生，请检查！"_s + message, MB::ICONINFORMATION);
    else if (step == TPromotionLogic::SaveStep::Saved)
        MsgBox(u"保存成功！"_s, MB::ICONINFORMATION);
    return step;
}
