#include "AppInfo.h"
#include "KivAppInfo.h"
#include "KivPay.h"
#include "KivSystem.h"

#include "Exception.h"
#include "IniFile.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

void usage()
{
    std::fputs("kivsetup --station DIR [--shop ID] [--finger-device N] [--server ADDRESS]\n"
               "         [--tls-fingerprint SHA256 | --no-tls] [--kivpay SN KEY | --no-kivpay]\n"
               "  Writes \"System.ini\" in DIR for a first start: [Shop] ID (enciphered,\n"
               "  default 001), [FingerPrints] Device (default -1, no reader) and the\n"
               "  application server's address [DataBase] File (default 127.0.0.1).\n"
               "  Values already there are kept, except the server's TLS: --tls-fingerprint\n"
               "  sets [DataSnap] TLS=1 and the certificate's TLSFingerprint, --no-tls\n"
               "  sets TLS=0, each as the server now has it. --kivpay switches the own pay\n"
               "  service on ([KivPay] IsUse=1) with its terminal number and key (stored\n"
               "  enciphered), --no-kivpay switches it off.\n",
               stderr);
}

} // namespace

// The station's shop id is kept enciphered with the installation's key, as the station
// reads it; a value already set (by the user or an earlier run) stays.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QString station;
    QString shop = u"001"_s;
    QString finger = u"-1"_s;
    QString server = u"127.0.0.1"_s;
    QString fingerprint;
    bool noTls = false;
    QString kivPaySn;
    QString kivPayKey;
    bool kivPayOn = false;
    bool kivPayOff = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == u"--station"_s && hasValue)
            station = args[++i];
        else if (args[i] == u"--shop"_s && hasValue)
            shop = args[++i];
        else if (args[i] == u"--finger-device"_s && hasValue)
            finger = args[++i];
        else if (args[i] == u"--server"_s && hasValue)
            server = args[++i];
        else if (args[i] == u"--tls-fingerprint"_s && hasValue)
            fingerprint = args[++i].trimmed();
        else if (args[i] == u"--no-tls"_s)
            noTls = true;
        else if (args[i] == u"--kivpay"_s && i + 2 < args.size()) {
            kivPayOn = true;
            kivPaySn = args[++i].trimmed();
            kivPayKey = args[++i];
        } else if (args[i] == u"--no-kivpay"_s)
            kivPayOff = true;
        else {
            usage();
            return 2;
        }
    }
    if (station.isEmpty() || shop.trimmed().isEmpty() || (noTls && !fingerprint.isEmpty()) ||
        (kivPayOn && (kivPayOff || kivPaySn.isEmpty() || kivPayKey.isEmpty()))) {
        usage();
        return 2;
    }
    try {
        const QString folder = TAppInfo::WithTrailingSlash(QDir(station).absolutePath());
        const TIniFile ini(folder + u"System.ini"_s);
        if (ini.ReadString(u"Shop"_s, u"ID"_s, QString()).isEmpty()) {
            const TKivAppInfo info(folder);
            ini.WriteString(u"Shop"_s, u"ID"_s,
                            TKivSystem::PowerEncry(shop.trimmed(), info.SettingsCipherKey()));
            std::printf("kivsetup: [Shop] ID = %s\n", qPrintable(shop.trimmed()));
        }
        if (ini.ReadString(u"DataBase"_s, u"File"_s, QString()).isEmpty())
            ini.WriteString(u"DataBase"_s, u"File"_s, server);
        if (ini.ReadString(u"FingerPrints"_s, u"Device"_s, QString()).isEmpty())
            ini.WriteString(u"FingerPrints"_s, u"Device"_s, finger);
        // The station pins the certificate its server has now: a new data
        // folder makes the server a new one.
        if (!fingerprint.isEmpty()) {
            ini.WriteString(u"DataSnap"_s, u"TLS"_s, u"1"_s);
            ini.WriteString(u"DataSnap"_s, u"TLSFingerprint"_s, fingerprint);
        } else if (noTls) {
            ini.WriteString(u"DataSnap"_s, u"TLS"_s, u"0"_s);
        }
        // Written through the station's own settings routine; the key is never printed.
        if (kivPayOn) {
            TKivPayRule::SaveKivPaySettings(folder, true, kivPaySn, kivPayKey);
            std::printf("kivsetup: [KivPay] IsUse = 1, TerminalSn = %s\n", qPrintable(kivPaySn));
        } else if (kivPayOff) {
            // Off keeps the terminal number and key, so a later --kivpay round needs no
            // new terminal.
            TKivPayRule::SaveKivPaySettings(folder, false, TKivPayRule::KivPayTerminalSn(folder),
                                            TKivPayRule::KivPayTerminalKey(folder));
            std::printf("kivsetup: [KivPay] IsUse = 0\n");
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "kivsetup: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
