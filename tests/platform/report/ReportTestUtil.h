#pragma once

#include "../dataset/DataSetTestUtil.h"
#include "report/Report.h"

#include <QFile>
#include <QString>

// The folder of this test's fixtures (templates and expected dumps).
inline QString reportFixture(const QString& name)
{
    return QStringLiteral(KIV_REPORT_TEST_DIR "/golden/") + name;
}

inline QString readUtf8(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// Compares a dump with its stored file; KIV_UPDATE_GOLDEN=1 rewrites the file
// instead (then look at the difference before committing it).
inline ::testing::AssertionResult matchesGolden(const QString& dump, const QString& goldenName)
{
    const QString path = reportFixture(goldenName);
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
    return ::testing::AssertionFailure() << "dump differs from " << goldenName.toStdString()
                                         << "\n--- expected\n" << expected.toStdString()
                                         << "\n--- actual\n" << dump.toStdString();
}
