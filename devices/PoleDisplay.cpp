#include "PoleDisplay.h"

#include "Gbk.h"
#include "KivDeskRoutines.h"
#include "Log4Kiv.h"

#include <QSerialPort>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class TSerialPoleDisplay : public IPoleDisplay
{
public:
    bool com_init(int aPort, int aBaud) override
    {
        com_rest();
        const QString name = poleDisplayPortName(aPort);
        if (name.isEmpty())
            return false;
        m_port = std::make_unique<QSerialPort>(name);
        m_port->setBaudRate(aBaud > 0 ? aBaud : 2400);
        if (!m_port->open(QIODevice::WriteOnly)) {
            LogInfo(u"客显串口打开失败: "_s + name + u' ' + m_port->errorString());
            m_port.reset();
            return false;
        }
        return true;
    }
    // The display's firmware takes its commands and texts in GBK.
    void com_send(const QString& aCommand) override
    {
        if (m_port && m_port->isOpen())
            m_port->write(Gbk::encode(aCommand));
    }
    void com_rest() override
    {
        if (m_port && m_port->isOpen())
            m_port->close();
        m_port.reset();
    }

private:
    std::unique_ptr<QSerialPort> m_port;
};

} // namespace

QString poleDisplayPortName(int aPort)
{
    return aPort > 0 ? u"/dev/ttyS"_s + QString::number(aPort - 1) : QString();
}

void InstallSerialPoleDisplay()
{
    static TSerialPoleDisplay display;
    if (!poleDisplay())
        setPoleDisplay(&display);
}
