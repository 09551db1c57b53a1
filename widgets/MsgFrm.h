#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// What the message window decides, apart from painting.
class TMsgFormLogic
{
public:
    // The version line: value + " 租户:" + tenant + " 店号:" + shop.
    static QString versionText(const QString& aVersion, const QString& aTenant,
                               const QString& aShopID);
    // The clipboard text of the copy button.
    static QString copyText(const QString& aTitle, const QString& aVersion, const QString& aTenant,
                            const QString& aShopID, const QString& aMsg,
                            const QString& aLastExceptionText);
    // The link label's caption: [MsgForm] Link of "System.ini" when the file holds it, else
    // the built-in anchor.
    static QString linkCaption(const QString& aSystemIni);
    static QString builtInLink();
    // Only web addresses are opened; anything else a settings file could put into the
    // anchor (files, programs, other schemes) is refused.
    static bool isOpenableLink(const QString& aLink);
};

// The error and tip window: title, version with tenant and shop, the message, a copy
// button, a stack-trace button while there is a last-exception text, and the help link.
class TMsgForm : public QDialog
{
    Q_OBJECT
public:
    explicit TMsgForm(QWidget* parent = nullptr);

    QString Title() const { return FTitle; }
    void SetTitle(const QString& aValue);
    QString Version() const { return FVersion; }
    void SetVersion(const QString& aValue);
    QString Msg() const { return FMsg; }
    void SetMsg(const QString& aValue);
    QString LastExceptionText() const { return FLastExceptionText; }
    void SetLastExceptionText(const QString& aValue);

    void btnCopyClick();
    void btnStackTraceClick();
    void llGoToHelpLinkClick(const QString& aLink);

    // Closing hides the shared balloon hint the copy button may have shown.
    void done(int r) override;

private:
    QString FTitle;
    QString FVersion;
    QString FMsg;
    QString FLastExceptionText;

    QLabel* lblTitle;
    QLabel* lblVersion;
    QPlainTextEdit* mmoMessage;
    QToolButton* btnCopy;
    QToolButton* btnStackTrace;
    QLabel* llGoToHelp;
    QPushButton* btnOK;
};

// Shows the message window modally, from a fresh window, with the program's title and
// version; returns when the user has closed it. Tests replace the display with a recorder.
void ShowMsgForm(const QString& aMsg, const QString& aExceptionText);
void ShowMsgForm(QWidget* aForm, const QString& aMsg, const QString& aExceptionText);

// Receives what ShowMsgForm would show, instead of the window; nullptr shows the window.
using TMsgFormDisplay = std::function<void(const QString& aMsg, const QString& aExceptionText)>;
void setMsgFormDisplay(TMsgFormDisplay display);

// Test double: records every message window instead of showing it, while it lives.
class RecordingMsgForm
{
public:
    struct Shown {
        QString msg;
        QString exceptionText;
    };
    RecordingMsgForm();
    ~RecordingMsgForm();
    const QList<Shown>& shown() const { return m_shown; }

private:
    QList<Shown> m_shown;
};
