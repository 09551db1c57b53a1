#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <functional>
#include <memory>

// The Debian MQTT broker on a port of its own, local-only and anonymous (its
// behaviour when given no configuration), ended by its process id.
class MosquittoBroker
{
public:
    static constexpr const char* Program = "/usr/sbin/mosquitto";

    static bool available() { return QFile::exists(QString::fromLatin1(Program)); }

    // A broker on a free port, or on the given one. Under ctest -j another
    // test may take a port between its choice and the broker's bind: the
    // broker then ends at once and another port is tried. Null when no
    // broker could be started.
    static std::unique_ptr<MosquittoBroker> start(quint16 port = 0)
    {
        for (int attempt = 0; attempt < 20; ++attempt) {
            auto broker = std::unique_ptr<MosquittoBroker>(new MosquittoBroker);
            if (broker->run(port ? port : freePort()))
                return broker;
            if (port)
                QThread::msleep(100); // the same port: let the old socket go
        }
        return nullptr;
    }

    ~MosquittoBroker() { stop(); }

    quint16 port() const { return m_port; }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // Runs the event loop until done() holds or the wait is over.
    static bool waitFor(const std::function<bool()>& done, int ms = 10000)
    {
        QDeadlineTimer deadline(ms);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
        return true;
    }

private:
    MosquittoBroker() = default;

    static quint16 freePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    bool run(quint16 port)
    {
        m_port = port;
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QString::fromLatin1(Program),
                        {QStringLiteral("-p"), QString::number(port)});
        if (!m_process.waitForStarted(5000))
            return false;
        QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired()) {
            if (m_process.state() == QProcess::NotRunning)
                return false; // the port was taken
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, port);
            if (probe.waitForConnected(200)) {
                probe.abort();
                return m_process.state() == QProcess::Running;
            }
            QThread::msleep(50);
        }
        stop();
        return false;
    }

    QProcess m_process;
    quint16 m_port = 0;
};
