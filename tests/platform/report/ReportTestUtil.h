#pragma once

#include "../dataset/DataSetTestUtil.h"
#include "report/Report.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#ifdef KIV_REPORT_TEST_DIR
// The folder of the engine tests' fixtures (templates and expected dumps).
inline QString reportFixture(const QString& name)
{
    return QStringLiteral(KIV_REPORT_TEST_DIR "/golden/") + name;
}
#endif

inline QString readUtf8(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// A tool's standard output (pdftotext, unzip); empty when it failed.
inline QString runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Compares a dump with its stored file; KIV_UPDATE_GOLDEN=1 rewrites the file
// instead (then look at the difference before committing it).
inline ::testing::AssertionResult matchesGoldenFile(const QString& dump, const QString& path)
{
    if (qEnvironmentVariableIntValue("KIV_UPDATE_GOLDEN") == 1) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
        f.write(dump.toUtf8());
        return ::testing::AssertionSuccess();
    }
    const QString expected = readUtf8(path);
    if (expected == dump)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "dump differs from " << path.toStdString() << "\n--- expected\n"
           << expected.toStdString() << "\n--- actual\n"
           << dump.toStdString();
}
