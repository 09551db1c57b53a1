#pragma once

#include <QByteArray>
#include <QDir>
#include <QtGlobal>

// The tests run on a desk machine as they run anywhere: whatever printers the machine has,
// none is seen. CUPS is pointed at a socket of the tests' own where no server listens, and the
// variables that name a default printer are dropped, so a default printer neither takes a
// receipt away nor changes a result. A test that needs a queue starts its own server and
// points CUPS at it before the first print.
inline void HideTheMachinesPrinters()
{
    qputenv("CUPS_SERVER", QDir::toNativeSeparators(QDir::tempPath() +
                                                    QStringLiteral("/kiv-tests-no-cups/cups.sock"))
                               .toLocal8Bit());
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
}
