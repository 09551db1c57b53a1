#include "DemoReceipt.h"
#include "MessageBox.h"
#include "report/ReportPrint.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace Qt::StringLiterals;

namespace {

QString shippedReceipt(const QString& name)
{
    return QStringLiteral(KIV_REPORT_TEMPLATES_DIR "/") + name;
}

// The CUPS library keeps the server it talks to once it first asked; the test main pointed it
// at a socket where nobody listens. The library's own call moves it to the test's server.
bool pointCupsAt(const QByteArray& aServer)
{
    using SetServer = void (*)(const char*);
    void* lib = dlopen("libcups.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!lib)
        lib = dlopen("libcups.so.2", RTLD_NOW);
    if (!lib)
        return false;
    auto set = reinterpret_cast<SetServer>(dlsym(lib, "cupsSetServer"));
    if (!set)
        return false;
    set(aServer.isEmpty() ? nullptr : aServer.constData());
    return true;
}

void writeFile(const QString& aPath, const QString& aText)
{
    QFile f(aPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << aPath.toStdString();
    f.write(aText.toUtf8());
}

// A CUPS server of the test's own, on a socket in a temporary folder, with one PDF queue that
// is its default printer and writes every job into a file of that folder: the receipt printed
// as a desk prints it (the default printer, no printer named) lands there, and no printer of
// the machine is seen or used.
class ReceiptCupsQueue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString cupsd = QStandardPaths::findExecutable(u"cupsd"_s);
        if (cupsd.isEmpty())
            cupsd = QStandardPaths::findExecutable(u"cupsd"_s, {u"/usr/sbin"_s, u"/sbin"_s});
        if (cupsd.isEmpty() || !QFile::exists(u"/usr/lib/cups/filter/gziptoany"_s))
            GTEST_SKIP() << "CUPS is not installed (Debian package cups): the receipt is not "
                            "printed on a private CUPS queue here";
        ASSERT_TRUE(dir.isValid());
        const QDir d(dir.path());
        for (const char* sub : {"spool", "spool/tmp", "cache", "state", "out", "log"})
            ASSERT_TRUE(d.mkpath(QString::fromLatin1(sub)));
        // The jobs may run as CUPS's own user when the test runs as root.
        for (const char* sub : {"", "/spool", "/spool/tmp", "/out", "/log", "/cache", "/state"})
            QFile::setPermissions(dir.path() + QString::fromLatin1(sub),
                                  QFileDevice::Permissions(0x7777));
        socket = dir.filePath(u"cups.sock"_s);
        output = dir.filePath(u"out/receipt.pdf"_s);
        writeFile(dir.filePath(u"cupsd.conf"_s),
                  u"Listen %1\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                  u"DefaultAuthType None\n<Location />\nOrder allow,deny\nAllow all\n"
                  u"</Location>\n<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n"
                  u"</Policy>\n"_s.arg(socket));
        writeFile(dir.filePath(u"cups-files.conf"_s),
                  u"ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                  u"CacheDir %1/cache\nStateDir %1/state\nErrorLog %1/log/error_log\n"
                  u"AccessLog %1/log/access_log\nPageLog %1/log/page_log\nFileDevice Yes\n"_s.arg(
                      dir.path()));
        // A queue without a driver is raw and writes nothing into a file device; a driver
        // whose one filter hands the PDF on as it came makes it a PDF printer.
        ASSERT_TRUE(d.mkpath(u"ppd"_s) && d.mkpath(u"bin"_s));
        const QString filter = dir.filePath(u"bin/pdfcopy"_s);
        writeFile(filter, u"#!/bin/sh\nexec cat \"${6:--}\"\n"_s);
        QFile::setPermissions(filter, QFileDevice::Permissions(0x7555));
        QFile::setPermissions(dir.filePath(u"bin"_s), QFileDevice::Permissions(0x7555));
        writeFile(
            dir.filePath(u"ppd/KivPdf.ppd"_s),
            u"*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
            u"*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n"
            u"*PCFileName: \"KIVPDF.PPD\"\n*Manufacturer: \"Kiv\"\n"
            u"*Product: \"(Kiv PDF)\"\n*ModelName: \"Kiv PDF\"\n"
            u"*ShortNickName: \"Kiv PDF\"\n*NickName: \"Kiv PDF\"\n"
            u"*PSVersion: \"(3010.000) 0\"\n*cupsFilter: \"application/pdf 0 %1\"\n"_s.arg(filter));
        writeFile(output, QString());
        QFile::setPermissions(output, QFileDevice::Permissions(0x6666));
        writeFile(dir.filePath(u"printers.conf"_s),
                  u"<DefaultPrinter KivPdf>\nInfo 测试PDF队列\nDeviceURI file:%1\n"
                  u"State Idle\nAccepting Yes\nShared No\n</DefaultPrinter>\n"_s.arg(output));
        server.setProgram(cupsd);
        server.setArguments({u"-f"_s, u"-c"_s, dir.filePath(u"cupsd.conf"_s), u"-s"_s,
                             dir.filePath(u"cups-files.conf"_s)});
        server.setProcessChannelMode(QProcess::MergedChannels);
        server.start();
        if (!server.waitForStarted(5000))
            GTEST_SKIP() << "cupsd did not start: " << server.errorString().toStdString();
        if (!QTest::qWaitFor([&] { return QFile::exists(socket); }, 10000)) {
            const QString why = QString::fromLocal8Bit(server.readAll()) + log();
            GTEST_SKIP() << "the private cupsd did not listen: " << why.toStdString();
        }
        if (!pointCupsAt(socket.toLocal8Bit()))
            GTEST_SKIP() << "the CUPS library cannot be pointed at the private server";
        pointed = true;
    }

    void TearDown() override
    {
        if (pointed)
            pointCupsAt(qgetenv("CUPS_SERVER"));
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            if (!server.waitForFinished(5000))
                server.kill();
            server.waitForFinished(2000);
        }
    }

    QString log() const
    {
        QFile f(dir.filePath(u"log/error_log"_s));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }

    QTemporaryDir dir;
    QProcess server;
    QString socket;
    QString output;
    bool pointed = false;
    RecordingMessageBox box;
};

} // namespace

// The checkout receipt printed as the desk prints it, on the default printer: the private
// queue is the one printer seen, it takes the job, and the PDF it writes is the receipt.
TEST_F(ReceiptCupsQueue, TheReceiptPrintsOnTheDefaultQueueOfAPrivateCups)
{
    ASSERT_EQ(ReportPrinterNames(), QStringList{u"KivPdf"_s}) << log().toStdString();
    TDemoReceipt demo;
    TReport report;
    report.LoadFromFile(shippedReceipt(u"CheckOut.frf"_s));
    demo.bind(report);
    TDemoReceipt::fillMemos(report);
    ASSERT_TRUE(PrintReport(report, TReportPrintOptions())) << box.lastText().toStdString();
    EXPECT_TRUE(box.shown().isEmpty()) << box.lastText().toStdString();
    const bool written = QTest::qWaitFor(
        [&] {
            QFile f(output);
            return f.open(QIODevice::ReadOnly) && f.size() > 0 && f.read(4) == "%PDF";
        },
        30000);
    EXPECT_TRUE(written) << "no PDF from the queue ("
                         << QDir(dir.filePath(u"out"_s)).entryList().join(u' ').toStdString() << " "
                         << QFileInfo(output).size() << "): " << log().toStdString();
}
