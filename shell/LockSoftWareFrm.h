#pragma once

#include "BaseFrm.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// What the full lock decides: whether the typed password is the logged-in user's. The
// server checks it (TUserRule.CheckUserAccredit with no right); the station holds none.
class TLockSoftWareLogic
{
public:
    TLockSoftWareLogic() = delete;

    // True when aPassword is the password of the logged-in user; else "密码错误!".
    static bool Unlock(const QString& aPassword);
};

// "锁定": a borderless modal window over the main window that only the logged-in user's
// password opens. OK means unlocked; any other result ends the program.
class TLockSoftWareForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TLockSoftWareForm(QWidget* parent = nullptr);

    void Enter();

    QLabel* lblPassword;
    QLineEdit* edtPassword;
    QPushButton* btnEnter;
    QPushButton* btnExit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutControls();

    bool m_leaving = false;
};
