#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "会员输入密码": the numeric keypad on the customer's monitor where the guest types the
// member password of the card dialog. Each key is mirrored at once into the dialog's password
// box; "确 定" acts as Enter there. Borderless; keeps nothing but its text and the target.
class TClientInputPasswordForm : public QWidget
{
    Q_OBJECT
public:
    explicit TClientInputPasswordForm(QWidget* parent = nullptr);

    // The box the keypad feeds (not owned); its text is copied in.
    void SetReadCardPasswordEdt(QLineEdit* aEdit);
    QLineEdit* ReadCardPasswordEdt() const { return FReadCardPasswordEdt; }
    // What "确 定" does when the target is the card dialog's password box.
    std::function<void()> OnConfirm;
    int MonitorIndex() const { return FMonitorIndex; }

    // One key, by its caption.
    void KeyClick(const QString& aCaption);
    QPushButton* Key(const QString& aCaption) const;
    QLineEdit* PasswordBox() const { return edtPassword; }

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    QPointer<QLineEdit> FReadCardPasswordEdt;
    int FMonitorIndex = 1;
    QLabel* lbl2;
    QLineEdit* edtPassword;
    QGroupBox* grp1;
};
