#pragma once

#include <QColor>
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// What the data-connection-state window says.
class TOKRightDlgLogic
{
public:
    static QString stateText(bool aOk); // "连接正常" / "连接异常"
    static QColor stateColor(bool aOk); // green / red
    // The advice line, first rule that applies; empty when every needed link works.
    static QString advice(bool aIsLocalOk, bool aNeedRemote, bool aIsRemoteOk);
};

// "数据连接状态": which server link an operation needed is down. Modeless; frees itself
// when closed.
class TOKRightDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TOKRightDlg(QWidget* parent = nullptr);
    ~TOKRightDlg() override;

    QString ActionName;
    bool IsLocalOk = true;
    bool NeedRemote = false;
    bool IsRemoteOk = true;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* Label2;
    QLabel* lblLocalState;
    QLabel* lblRemoteCaption;
    QLabel* lblRemoteState;
    QLabel* Label7;
    QPushButton* OKBtn;
};

// Replaces the open connection-state window by a new one showing these states, so that at
// most one is open. Returns the window shown.
TOKRightDlg* ShowConnectionStateDialog(const QString& aActionName, bool aIsLocalOk,
                                       bool aNeedRemote, bool aIsRemoteOk);
// The open connection-state window, or nullptr.
TOKRightDlg* connectionStateDialog();
