/*
 * Lets the user pick a date, hour and minute and sends them to the server as a room's checkout
 * time. The caller sets the room with SetRoomID before running the dialog. OK joins the boxes
 * through ReminderText and closes the dialog once the server accepts. Enter and Escape are handled
 * here and move the focus instead of closing the dialog.
 */
#include "SetWarningTimeFrm.h"

#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "proxies/RoomRuleClient.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TSetWarningTimeForm::TSetWarningTimeForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"SetWarningTimeForm"_s);
    setWindowTitle(u"设置房间提醒时间"_s);
    SetOriginCaption(windowTitle());
    auto* grid = new QGridLayout(this);
    auto label = [this](const QString& aText) { return new QLabel(aText, this); };
    dbdtedt1 = new QDateEdit(this);
    dbdtedt1->setObjectName(u"dbdtedt1"_s);
    dbdtedt1->setDisplayFormat(u"yyyy-MM-dd"_s);
    dbdtedt1->setCalendarPopup(true);
    cb1 = new QComboBox(this);
    cb1->setObjectName(u"cb1"_s);
    cb1->setEditable(true);
    cb1->addItems(HourItems());
    cb2 = new QComboBox(this);
    cb2->setObjectName(u"cb2"_s);
    cb2->setEditable(true);
    cb2->addItems(MinuteItems());
    grid->addWidget(label(u"日期:"_s), 0, 0);
    grid->addWidget(dbdtedt1, 0, 1, 1, 3);
    grid->addWidget(label(u"时:"_s), 1, 0);
    grid->addWidget(cb1, 1, 1);
    grid->addWidget(label(u"分:"_s), 1, 2);
    grid->addWidget(cb2, 1, 3);
    btnEditTime = new QPushButton(u"确定"_s, this);
    btnEditTime->setObjectName(u"btnEditTime"_s);
    // A focused button without auto-default ignores Enter, so the key travels up to keyPressEvent,
    // which does the click.
    btnEditTime->setAutoDefault(false);
    btnCloseTime = new QPushButton(u"取消"_s, this);
    btnCloseTime->setObjectName(u"btnCloseTime"_s);
    btnCloseTime->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnEditTime);
    buttons->addWidget(btnCloseTime);
    grid->addLayout(buttons, 2, 0, 1, 4);

    const QDateTime now = Clock::currentDateTime();
    dbdtedt1->setDate(now.date());
    // Set as edit text because the current time need not be among the items: at 14:37 the minute
    // box shows 37, which lies between the items 35 and 40.
    cb1->setEditText(now.toString(u"HH"_s));
    cb2->setEditText(now.toString(u"mm"_s));

    guardedConnect(btnEditTime, &QPushButton::clicked, this,
                   &TSetWarningTimeForm::btnEditTimeClick);
    guardedConnect(btnCloseTime, &QPushButton::clicked, this, [this] { reject(); });
}

QStringList TSetWarningTimeForm::HourItems()
{
    QStringList hours;
    // Counts past midnight and wraps: 10 to 23 stay as they are, then 24 to 33 become 00 to 09.
    for (int h = 10; h < 34; ++h)
        hours << QString::number(h % 24).rightJustified(2, u'0');
    return hours;
}

QStringList TSetWarningTimeForm::MinuteItems()
{
    QStringList minutes;
    for (int m = 0; m < 60; m += 5)
        minutes << QString::number(m).rightJustified(2, u'0');
    return minutes;
}

// The parts are joined as given: hour "09" and minute "30" end the text in " 09:30".
QString TSetWarningTimeForm::ReminderText(const QString& aDate, const QString& aHour,
                                          const QString& aMinute)
{
    if (aDate.isEmpty() || aHour.isEmpty() || aMinute.isEmpty())
        return {};
    return aDate + u' ' + aHour + u':' + aMinute;
}

void TSetWarningTimeForm::btnEditTimeClick()
{
    const QString text = ReminderText(dbdtedt1->text(), cb1->currentText().trimmed(),
                                      cb2->currentText().trimmed());
    // The boxes were trimmed, so one holding just spaces counts as empty. Nothing is sent then and
    // the dialog stays open.
    if (text.isEmpty())
        return;
    // Stored before the server answers, so CheckoutDateTime returns the last submitted text even
    // after a refusal, which leaves the dialog open for another try.
    FCheckoutDateTime = text;
    TRoomRuleClient proxy;
    if (proxy.SetRoomCheckoutDateTime(FRoomID, FCheckoutDateTime))
        accept();
    else
        MsgBox(u"设置房间提醒时间失败！"_s);
}

void TSetWarningTimeForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter walks through the boxes; OK is a click.
        if (focusWidget() == btnEditTime)
            btnEditTime->click();
        else if (focusWidget() == btnCloseTime)
            btnCloseTime->click();
        else
            focusNextChild();
        // Stops here so that the base class cannot take Enter as a command of its own.
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        dbdtedt1->setFocus();
        return;
    }
    TBaseForm::keyPressEvent(event);
}
