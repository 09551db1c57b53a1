#pragma once

#include "BaseFrm.h"
#include "SmsSettingsLogic.h"

#include <QHash>

class QFrame;
class QPushButton;
class QRadioButton;
class QTabWidget;

// "短信设置": this station's text messages, which are sent, with which template, when and to
// whom; every control edits one setting of "SMSSetup.ini" and nothing is written before
// "保存(&S)".
class TSystemSetupForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TSystemSetupForm(QWidget* parent = nullptr);

    // The control of that object name (check box, edit, memo, time edit).
    QWidget* Control(const QString& aName) const { return m_controls.value(aName); }
    // Every control's state as the settings logic takes it.
    QVariantMap States() const;

    // Public so that tests press them as the user does.
    void bbtnSaveSMSSetupClick();
    void rbCurUserClick();
    void rbAllUserClick();

    QTabWidget* pcMain = nullptr;
    QRadioButton* rbCurUser = nullptr;
    QRadioButton* rbAllUser = nullptr;
    QPushButton* bbtnSaveSMSSetup = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QFrame* pnlAWoke = nullptr;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void build();
    void fill(const QVariantMap& aStates);
    void switchClicked(const QString& aSwitch);
    bool checkNumberEdit(QWidget* aEdit);

    TSmsSettingsLogic m_logic;
    QHash<QString, QWidget*> m_controls;
    bool m_withTickets = true;
    bool m_checking = false;
};
