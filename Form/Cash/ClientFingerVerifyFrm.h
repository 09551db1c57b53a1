#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class IFingerPrintReader;
class QLabel;
class QPushButton;

// "会员指纹认证": proves that the guest at the desk is the member by one of the member's
// enrolled fingers. Accepted: a finger matched. Rejected ("取消"): no proof. Abort
// ("放弃指纹验证"): the cashier will have the password typed instead. No password passes
// through this window; the match itself is the proof.
class TClientFingerVerifyForm : public QDialog
{
    Q_OBJECT
public:
    enum { Abort = 3 };

    explicit TClientFingerVerifyForm(QWidget* parent = nullptr);
    ~TClientFingerVerifyForm() override;

    // The member to verify; reads the member's enrolled fingers.
    void SetClientID(const QString& aClientID);
    const QString& ClientID() const { return FClientID; }
    int FingerCount() const { return int(m_templates.size()); }

    // Starts the reader (on show); a reader that cannot start says so in the window, and the
    // cashier may still cancel or give the check up.
    void StartVerify();
    QString InfoText() const;
    QPushButton* AbortButton() const { return btnAbort; }

    // Runs the window modally; tests install their own.
    static std::function<int(TClientFingerVerifyForm&)>& Runner();
    void done(int aResult) override;

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    QString FClientID;
    QList<QString> m_templates;
    std::unique_ptr<IFingerPrintReader> m_reader;
    int m_misses = 0;
    bool m_closed = false;
    QLabel* lblInfo;
    QPushButton* btnCancel;
    QPushButton* btnAbort;
};
