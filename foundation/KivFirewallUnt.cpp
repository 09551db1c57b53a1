#include "KivFirewallUnt.h"

#include "KivSystem.h"

#include <QFileInfo>
#include <QProcess>

using namespace Qt::StringLiterals;

TKivFirewall::TKivFirewall(QString aProgram) : m_program(std::move(aProgram)) {}

void TKivFirewall::AddPortToFirewall(const QString& aEntryName, quint32 aPortNumber) const
{
    if (aPortNumber < 1 || aPortNumber > 65535)
        throw EFirewallError(u"端口号无效: %1"_s.arg(aPortNumber));
    const QFileInfo program(m_program);
    if (!program.isFile() || !program.isExecutable())
        throw EFirewallError(u"本机没有可用的防火墙程序: "_s + m_program);
    // The name travels as one argument of its own; line breaks would break
    // ufw's rule file.
    QString comment = aEntryName;
    comment.replace(u'\r', u' ').replace(u'\n', u' ');
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(m_program, {u"allow"_s, u"%1/tcp"_s.arg(aPortNumber), u"comment"_s, comment});
    if (!process.waitForStarted() || !process.waitForFinished(30'000)) {
        process.kill();
        process.waitForFinished();
        throw EFirewallError(u"防火墙程序没有响应: "_s + m_program);
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        throw EFirewallError(u"防火墙拒绝了端口 %1: %2"_s.arg(aPortNumber)
                                 .arg(QString::fromLocal8Bit(process.readAll()).trimmed()));
    }
}

void TKivFirewall::AddApplicationToFirewall(const QString& aEntryName,
                                            const QString& aApplicationPathAndExe) const
{
    throw EFirewallError(u"本机防火墙不支持按程序放行, 请改为开放端口: "_s + aApplicationPathAndExe);
}

void TKivSystem::AddPortToFirewall(const QString& aEntryName, quint32 aPortNumber)
{
    const TKivFirewall firewall;
    firewall.AddPortToFirewall(aEntryName, aPortNumber);
}

void TKivSystem::AddApplicationToFirewall(const QString& aEntryName,
                                          const QString& aApplicationPathAndExe)
{
    const TKivFirewall firewall;
    firewall.AddApplicationToFirewall(aEntryName, aApplicationPathAndExe);
}
