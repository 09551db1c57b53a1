/*
 * Makes a key and certificate with openssl in a temporary folder, which is deleted with the
 * object, so it must outlive whatever reads the files.
 */
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A throw-away self-signed certificate for 127.0.0.1 (made with the openssl
// tool), for tests of TLS connections on loopback.
class TestCertificate
{
public:
    TestCertificate()
    {
        QProcess p;
        // The key is written without a passphrase, so it loads unattended, and the address is also
        // named as a subject alternative name, which TLS clients match against.
        p.start(QStringLiteral("/usr/bin/openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                 QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                 QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                 QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                 QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                 QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"),
                 keyFile(), QStringLiteral("-out"), certFile()});
        // Also false if openssl cannot be started, so check ok() before using the files.
        m_ok =
            p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    bool ok() const { return m_ok; }
    QString certFile() const { return m_dir.filePath(QStringLiteral("server.crt")); }
    QString keyFile() const { return m_dir.filePath(QStringLiteral("server.key")); }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};
