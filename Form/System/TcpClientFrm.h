#pragma once

#include "BaseFrm.h"

#include <QPointer>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TKivTcpClient;

// The technician's console of the station's relay link: the state and counters of
// gKivTcpClient, every line it receives, a test line to send, and a reconnect to another
// address or port (until that connection drops: the client's timer reads "System.ini" again).
// While it exists it is the client's only display and counter observer.
class TTcpClientForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TTcpClientForm(QWidget* parent = nullptr);
    ~TTcpClientForm() override;

    // One received line; the memo keeps at most about 200 of them.
    void AddDisplayLine(const QString& aText);
    void UpdateClientInfo();

    void bbtnSendClick();
    void bbtnUpdateClick();
    void bbtnCloseClick();
    void btnReConnect1Click();
    void btnExitClick();

    QLineEdit* edtState;
    QLineEdit* edtTotalCount;
    QLineEdit* edtBufCount;
    QLineEdit* edtScrapCount;
    QLineEdit* HostNameEdit;
    QLineEdit* PortEdit;
    QPlainTextEdit* mmMessage;
    QPushButton* btnReConnect;
    QPushButton* bbtnClose;
    QPushButton* bbtnUpdate;
    QPushButton* bbtnSend;
    QPlainTextEdit* DisplayMemo;

private:
    // The client hooked at creation; it may go before the window does.
    QPointer<TKivTcpClient> m_client;
};

// The console, created on the first call and kept for the rest of the program's life, shown
// without blocking. The caller has checked the user's right.
TTcpClientForm* ShowTcpClientForm();
