#pragma once

#include "BaseFrm.h"

#include <QString>

class QComboBox;
class QDateEdit;
class QPushButton;

// "设置房间提醒时间": the date, hour and minute of a room's reminder (its planned checkout),
// stored on the server as "YYYY-MM-DD HH:NN" when OK is pressed. The hour and minute boxes
// take typed text as well as their items.
class TSetWarningTimeForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TSetWarningTimeForm(QWidget* parent = nullptr);

    void SetRoomID(const QString& aRoomID) { FRoomID = aRoomID; }
    QString RoomID() const { return FRoomID; }
    // The reminder text of the last OK.
    QString CheckoutDateTime() const { return FCheckoutDateTime; }

    // The reminder text of a date, hour and minute; empty when one of them is empty.
    static QString ReminderText(const QString& aDate, const QString& aHour,
                                const QString& aMinute);
    // The hours in the order the box offers them: the day's from "10", then the night's.
    static QStringList HourItems();
    static QStringList MinuteItems();

    void btnEditTimeClick();

    QDateEdit* dbdtedt1 = nullptr;
    QComboBox* cb1 = nullptr;
    QComboBox* cb2 = nullptr;
    QPushButton* btnEditTime = nullptr;
    QPushButton* btnCloseTime = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString FRoomID;
    QString FCheckoutDateTime;
};
