#pragma once

#include "Exception.h"

#include <QString>

// The firewall could not take the entry (no firewall tool, a refused change).
KIV_DECLARE_EXCEPTION(EFirewallError, Exception)

// Adds entries to the station's firewall through ufw, started directly with a
// fixed path. Failures raise EFirewallError; nothing is caught here.
class TKivFirewall
{
public:
    static constexpr QStringView DefaultProgram = u"/usr/sbin/ufw";
    explicit TKivFirewall(QString aProgram = DefaultProgram.toString());

    // Opens TCP port aPortNumber (1..65535) for all networks under aEntryName.
    void AddPortToFirewall(const QString& aEntryName, quint32 aPortNumber) const;
    // Linux firewalls filter by port, not by program: always raises.
    void AddApplicationToFirewall(const QString& aEntryName,
                                  const QString& aApplicationPathAndExe) const;

private:
    QString m_program;
};
