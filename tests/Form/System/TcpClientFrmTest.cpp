/*
 * Drives the relay client's window against a small line server on the loopback interface. The
 * fixture publishes its client through gKivTcpClient before a form is made, and the form works
 * with that client. The server lives on the test's own event loop, so a step that crosses the
 * socket is followed by waitUntil, which keeps events moving until the result is there. Further
 * tests cover the trimming of the display, closing as opposed to freeing, and a form made without
 * a client.
 */
#include "System/TcpClientFrm.h"

#include "Gbk.h"
#include "Screenshot.h"
#include "relay/KivTcpClientUnt.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Waits with qWait because it processes events; a plain sleep would stop the server's signals from
// arriving. The condition is asked once more at the end, so one that comes true right at the
// deadline still counts.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QTest::qWait(2);
    return done();
}

// The relay's end of the wire: collects the lines it receives and can send one back.
class LineServer
{
public:
    LineServer()
    {
        // No port is given, so the system picks a free one and the tests read it back with
        // serverPort.
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            socket.reset(server.nextPendingConnection());
            QObject::connect(socket.get(), &QIODevice::readyRead, [this] {
                bytes += socket->readAll();
                // TCP may cut the stream anywhere, so the unfinished tail stays in bytes. With
                // "ab\r\ncd", end is 2, "ab" is taken, four bytes are removed and "cd" waits for
                // the next read. A line reading "TestServer" is dropped, which lets the tests
                // compare lines exactly.
                for (qsizetype end; (end = bytes.indexOf("\r\n")) >= 0; bytes.remove(0, end + 2))
                    if (bytes.left(end) != "TestServer")
                        lines.append(bytes.left(end));
            });
        });
    }

    QTcpServer server;
    // Declared after server and so destroyed first. The socket is the server's child, and deleting
    // it first detaches it from the parent that would otherwise delete it again.
    std::unique_ptr<QTcpSocket> socket;
    QByteArray bytes;
    QList<QByteArray> lines;
};

class TcpClientFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        client = std::make_unique<TKivTcpClient>();
        client->setAddr(u"127.0.0.1"_s);
        client->setPort(QString::number(relay.server.serverPort()));
        gKivTcpClient = client.get();
    }

    // Declared before the client, so the server is still there when the client is destroyed.
    LineServer relay;
    std::unique_ptr<TKivTcpClient> client;
};

QStringList memoLines(const QPlainTextEdit* memo)
{
    return memo->toPlainText().split(u'\n');
}

} // namespace

TEST_F(TcpClientFormTest, ShowsTheClientAndSendsTheTestTextAsOneLine)
{
    TTcpClientForm form;
    EXPECT_EQ(form.windowTitle(), u"TCP客户端"_s);
    EXPECT_EQ(form.HostNameEdit->text(), u"127.0.0.1"_s);
    EXPECT_EQ(form.PortEdit->text(), client->Port());
    EXPECT_EQ(form.edtState->text(), u"断开"_s);
    EXPECT_EQ(form.edtTotalCount->text(), u"0"_s);

    form.btnReConnect->click();
    // Both ends are checked, since the client can be connected before the server has picked up the
    // socket.
    ASSERT_TRUE(waitUntil([&] { return relay.socket && client->isConnected(); }));
    form.bbtnUpdate->click();
    EXPECT_EQ(form.edtState->text(), u"连接"_s);

    form.mmMessage->setPlainText(u"第一行\n第二行"_s);
    form.bbtnSend->click();
    ASSERT_TRUE(waitUntil([&] { return !relay.lines.isEmpty(); }));
    // The two memo lines arrive joined and in GBK; a CR LF left between them would have made two
    // entries here.
    EXPECT_EQ(relay.lines, QList<QByteArray>{Gbk::encode(u"第一行第二行")});
    form.bbtnUpdate->click();
    EXPECT_EQ(form.edtTotalCount->text(), u"1"_s);

    // An empty memo sends nothing and leaves the count.
    form.mmMessage->clear();
    form.bbtnSend->click();
    form.bbtnUpdate->click();
    EXPECT_EQ(form.edtTotalCount->text(), u"1"_s);

    // Received lines are listed.
    relay.socket->write(Gbk::encode(u"你好") + "\r\n");
    ASSERT_TRUE(waitUntil([&] { return form.DisplayMemo->toPlainText().contains(u"你好"_s); }));

    form.bbtnClose->click();
    EXPECT_EQ(form.edtState->text(), u"断开"_s);
    EXPECT_FALSE(client->isConnected());
}

TEST_F(TcpClientFormTest, ReconnectUsesTheTypedAddressAndPort)
{
    LineServer other;
    TTcpClientForm form;
    form.PortEdit->setText(QString::number(other.server.serverPort()));
    form.btnReConnect1Click();
    EXPECT_EQ(client->Port(), QString::number(other.server.serverPort()));
    ASSERT_TRUE(waitUntil([&] { return other.socket != nullptr; }));
    // The form started out with this server's port, so a connection here would mean the typed one
    // was ignored.
    EXPECT_EQ(relay.socket, nullptr);
}

TEST_F(TcpClientFormTest, KeepsTheLastLinesOnly)
{
    TTcpClientForm form;
    for (int i = 0; i < 201; ++i)
        form.AddDisplayLine(u"行%1"_s.arg(i));
    EXPECT_EQ(form.DisplayMemo->document()->blockCount(), 201);
    form.AddDisplayLine(u"新行"_s);
    const QStringList lines = memoLines(form.DisplayMemo);
    ASSERT_EQ(lines.size(), 152);
    EXPECT_EQ(lines.first(), u"行50"_s);
    EXPECT_EQ(lines.last(), u"新行"_s);
}

TEST_F(TcpClientFormTest, ClosingHidesAndKeepsWhatItShows)
{
    TTcpClientForm form;
    form.show();
    form.AddDisplayLine(u"收到"_s);
    form.HostNameEdit->setText(u"192.168.1.9"_s);
    saveScreenshot(form, u"TcpClientForm"_s);
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isVisible());
    form.show();
    EXPECT_EQ(form.DisplayMemo->toPlainText(), u"收到"_s);
    EXPECT_EQ(form.HostNameEdit->text(), u"192.168.1.9"_s);
    form.btnExitClick();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(TcpClientFormTest, FreeingTheWindowUnhooksTheClient)
{
    {
        TTcpClientForm form;
        form.btnReConnect1Click();
        ASSERT_TRUE(waitUntil([&] { return relay.socket && client->isConnected(); }));
    }
    // The client reports to nobody now; a received line and a state change are harmless.
    relay.socket->write("after\r\n");
    // Gives the line time to reach the client while no form exists; Stop then brings the state
    // change.
    QTest::qWait(20);
    client->Stop();

    // A window made while there is no client shows the defaults and does nothing.
    client.reset();
    // The test doesn't clear the global itself: destroying the client has to do it.
    ASSERT_EQ(gKivTcpClient, nullptr);
    TTcpClientForm orphan;
    EXPECT_EQ(orphan.PortEdit->text(), u"5201"_s);
    orphan.bbtnSendClick();
    orphan.btnReConnect1Click();
    EXPECT_EQ(orphan.edtState->text(), QString());
}

TEST_F(TcpClientFormTest, OpenedOnceAndKeptWithoutBlocking)
{
    TTcpClientForm* form = ShowTcpClientForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isModal());
    form->close();
    EXPECT_EQ(ShowTcpClientForm(), form);
    EXPECT_TRUE(form->isVisible());
    // Closing only hid the form, so the test has to delete it before the fixture's client goes.
    delete form;
}
