/*
 * Builds the console over gKivTcpClient and ties it to that client for the window's lifetime. The
 * constructor hooks two callbacks: received lines go to AddDisplayLine and changes of state to
 * UpdateClientInfo. Both capture the window, so the destructor has to unhook them. The client may
 * disappear first, which is why the handlers test the QPointer before using it. ShowTcpClientForm
 * keeps a single window and brings it to the front on later calls.
 */
#include "TcpClientFrm.h"

#include "Gbk.h"
#include "GuardedConnect.h"
#include "relay/KivTcpClientUnt.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Trimming works in blocks so that it does not run for every line. With one-line texts the memo
// grows to 201 lines; the next call cuts 50, leaving 151, and appends to make 152, so about 49
// more lines pass before the next cut.
constexpr int kMaxDisplayLines = 200;
constexpr int kDroppedDisplayLines = 50;

QLineEdit* readOnlyEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Auto-default is off so that Enter cannot press one of these buttons as a dialog's default.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TTcpClientForm::TTcpClientForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"TcpClientForm"_s);
    setWindowTitle(u"TCP客户端"_s);
    resize(620, 520);

    auto* info = new QGroupBox(u"客户端信息"_s, this);
    auto* infoLayout = new QFormLayout(info);
    edtState = readOnlyEdit(u"edtState"_s, info);
    edtTotalCount = readOnlyEdit(u"edtTotalCount"_s, info);
    edtBufCount = readOnlyEdit(u"edtBufCount"_s, info);
    edtScrapCount = readOnlyEdit(u"edtScrapCount"_s, info);
    infoLayout->addRow(u"状态"_s, edtState);
    infoLayout->addRow(u"发包数"_s, edtTotalCount);
    infoLayout->addRow(u"待发数"_s, edtBufCount);
    infoLayout->addRow(u"丢包数"_s, edtScrapCount);

    auto* settings = new QGroupBox(u"客户端设置"_s, this);
    auto* settingsLayout = new QVBoxLayout(settings);
    auto* address = new QFormLayout;
    // This address and the port below stay only when there is no client; otherwise the client's
    // own values replace them at the end of the constructor.
    HostNameEdit = new QLineEdit(u"127.0.0.1"_s, settings);
    HostNameEdit->setObjectName(u"HostNameEdit"_s);
    PortEdit = new QLineEdit(u"5201"_s, settings);
    PortEdit->setObjectName(u"PortEdit"_s);
    address->addRow(u"服务器地址"_s, HostNameEdit);
    address->addRow(u"端口"_s, PortEdit);
    settingsLayout->addLayout(address);
    settingsLayout->addWidget(new QLabel(u"发送测试内容"_s, settings));
    mmMessage = new QPlainTextEdit(settings);
    mmMessage->setObjectName(u"mmMessage"_s);
    mmMessage->setMaximumHeight(70);
    settingsLayout->addWidget(mmMessage);
    auto* buttons = new QHBoxLayout;
    btnReConnect = button(u"btnReConnect"_s, u"重 连"_s, settings);
    bbtnClose = button(u"bbtnClose"_s, u"断开连接"_s, settings);
    bbtnUpdate = button(u"bbtnUpdate"_s, u"更新信息"_s, settings);
    bbtnSend = button(u"bbtnSend"_s, u"发送"_s, settings);
    for (QPushButton* b : {btnReConnect, bbtnClose, bbtnUpdate, bbtnSend})
        buttons->addWidget(b);
    settingsLayout->addLayout(buttons);

    auto* top = new QHBoxLayout;
    top->addWidget(info, 2);
    top->addWidget(settings, 3);
    DisplayMemo = new QPlainTextEdit(this);
    DisplayMemo->setObjectName(u"DisplayMemo"_s);
    DisplayMemo->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DisplayMemo, 1);

    guardedConnect(btnReConnect, &QPushButton::clicked, this, &TTcpClientForm::btnReConnect1Click);
    guardedConnect(bbtnClose, &QPushButton::clicked, this, &TTcpClientForm::bbtnCloseClick);
    guardedConnect(bbtnUpdate, &QPushButton::clicked, this, &TTcpClientForm::bbtnUpdateClick);
    guardedConnect(bbtnSend, &QPushButton::clicked, this, &TTcpClientForm::bbtnSendClick);

    // FormCreate
    m_client = gKivTcpClient;
    // The client is looked up once, here. Without one the window still opens, but its counters
    // stay empty and the buttons do nothing; a client created later is not picked up.
    if (m_client) {
        DisplayMemo->clear();
        m_client->setOnDisplay([this](const QString& msg) { AddDisplayLine(msg); });
        m_client->setOnUpdateClintInfo([this] { UpdateClientInfo(); });
        HostNameEdit->setText(m_client->Addr());
        PortEdit->setText(m_client->Port());
        // Fills the fields at once instead of waiting for the client's first notification.
        UpdateClientInfo();
    }
    SetOriginCaption(windowTitle());
}

// If the client is still alive, empty functions take the place of the callbacks, so it cannot call
// into a destroyed window.
TTcpClientForm::~TTcpClientForm()
{
    if (m_client) {
        m_client->setOnDisplay({});
        m_client->setOnUpdateClintInfo({});
    }
}

void TTcpClientForm::AddDisplayLine(const QString& aText)
{
    // Painting is held back over the cut and the append, so the memo does not flicker through the
    // intermediate states.
    DisplayMemo->setUpdatesEnabled(false);
    QTextDocument* doc = DisplayMemo->document();
    if (doc->blockCount() > kMaxDisplayLines) {
        QTextCursor cut(doc);
        cut.movePosition(QTextCursor::Start);
        // The anchor stays at the start while the cursor moves on, which selects the oldest lines
        // for removal.
        cut.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, kDroppedDisplayLines);
        cut.removeSelectedText();
    }
    DisplayMemo->appendPlainText(aText);
    DisplayMemo->setUpdatesEnabled(true);
    // Scrolls to the newest line; a selection made in the memo is lost with each line that
    // arrives.
    DisplayMemo->moveCursor(QTextCursor::End);
    DisplayMemo->ensureCursorVisible();
}

void TTcpClientForm::UpdateClientInfo()
{
    if (!m_client)
        return;
    const TClientInfo& info = m_client->ClientInfo();
    edtState->setText(info.ConectionState);
    edtTotalCount->setText(QString::number(info.TotalCount));
    edtBufCount->setText(QString::number(info.BufCount));
    edtScrapCount->setText(QString::number(info.ScrapCount));
}

// Each line break of the memo becomes CR LF before the text is encoded as GBK: "a", break, "b" is
// handed to SendStr as "a\r\nb". Without a client nothing is sent.
void TTcpClientForm::bbtnSendClick()
{
    // The client takes the line ends out: the text goes as one line.
    if (m_client)
        m_client->SendStr(Gbk::encode(mmMessage->toPlainText().split(u'\n').join(u"\r\n"_s)));
}

void TTcpClientForm::bbtnUpdateClick()
{
    UpdateClientInfo();
}

void TTcpClientForm::bbtnCloseClick()
{
    if (m_client)
        m_client->Stop();
}

void TTcpClientForm::btnReConnect1Click()
{
    if (!m_client)
        return;
    // The order matters: the running link is stopped first, then address and port are both
    // replaced, so Start works with the new pair and not with a mixture.
    m_client->Stop();
    m_client->setAddr(HostNameEdit->text());
    m_client->setPort(PortEdit->text());
    m_client->Start();
}

// Hiding keeps the window and its callbacks, so lines go on being collected until it is shown
// again.
void TTcpClientForm::btnExitClick()
{
    hide();
}

TTcpClientForm* ShowTcpClientForm()
{
    // The QPointer turns null if the window is deleted elsewhere, and the next call then creates a
    // new one instead of using a dangling pointer.
    static QPointer<TTcpClientForm> form;
    if (!form)
        form = new TTcpClientForm;
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}
