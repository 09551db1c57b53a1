#pragma once

#include <QDir>
#include <QString>
#include <QWidget>

// Saves a picture of a window when KIV_SCREENSHOTS names a folder, so that a reviewer can
// look at what the offscreen tests built.
inline void saveScreenshot(QWidget& widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("KIV_SCREENSHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    widget.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}
