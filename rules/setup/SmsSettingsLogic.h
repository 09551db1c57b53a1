#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// The station's text-message settings ("SMSSetup.ini" [SMS]) as the window "短信设置" edits
// them: one row per control, read from and written to its TAppInfo property. The senders read
// the same properties, so what is saved here is what they send.
enum class TSmsFieldForm
{
    Switch,      // a check box, the property on/off
    Template,    // a one-line template
    Memo,        // a template of several lines
    Text,        // stored as typed (phones, salutations, the date format)
    CardDigits,  // an integer; 4 when the text is not one
    Integer,     // an integer; anything else refuses the save
    NotComeDays, // up to three digits, trimmed
    Minutes,     // up to three digits; "0" when empty
    SendTime,    // a time of day "HH:mm:ss", empty when its switch is off
    AllUsers,    // the choice "全部营业额" (on) / "当前收银员" (off)
};

struct TSmsField
{
    QString control;  // the control's object name
    QString property; // the TAppInfo property; empty for a switch that only shows a send time
    TSmsFieldForm form;
    int tab;         // index into Tabs()
    QString caption; // the check box's text or the edit's label; may be empty
    QString enabler; // the switch control that enables this edit; empty when always enabled
};

class TSmsSettingsLogic
{
public:
    // aFolder: the station's program folder.
    explicit TSmsSettingsLogic(QString aFolder);

    static QStringList Tabs();
    static const QList<TSmsField>& Fields();
    static const TSmsField* Field(const QString& aControl);
    // The switch shown on for a send time: the field whose enabler it is.
    static QString TimeSwitchOf(const QString& aTimeControl);
    // The gift-ticket controls, hidden and saved off and empty without gift tickets.
    static bool IsGiftTicketControl(const QString& aControl);

    // Every control's state: a bool for switches and the choice, the text for edits. A send
    // time's switch is on exactly when the time is not empty.
    QVariantMap Load() const;
    // The first edit whose text is not the integer it must be (in the order of the tabs);
    // empty when all are.
    static QString FirstInvalid(const QVariantMap& aStates);
    // Checks everything first, then writes every setting. Returns an empty text when saved,
    // otherwise what to show; on a refused number nothing is written. aWithTickets: the
    // system parameter IsWithTicketBrowse.
    QString Save(QVariantMap aStates, bool aWithTickets, QString* oInvalidControl = nullptr) const;

    static constexpr int kDefaultCardDigits = 4;
    static QString SaveFailedText()
    {
        return QStringLiteral("保存发生异常 请检查文件属性是否是只读!");
    }
    static QString NotIntegerText() { return QStringLiteral("请输入整数!"); }

    // The hand-over template for the whole day's takings, and back for the current cashier.
    static QString HandOverForAllUsers(const QString& aTemplate);
    static QString HandOverForCurrentUser(const QString& aTemplate);

    // The exit check of a number edit: what its text becomes ("1" for an empty not-come days
    // edit, "0" for other empty days), or nothing when it is not an integer.
    static std::optional<QString> CheckNumberOnExit(const QString& aControl, const QString& aText);

private:
    QString m_folder;
};
