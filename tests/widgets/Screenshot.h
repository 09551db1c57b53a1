#pragma once

#include <QApplication>
#include <QDir>
#include <QLayout>
#include <QString>
#include <QWidget>

// Saves a picture of a window when KIV_SCREENSHOTS names a folder, so that a reviewer can
// look at what the offscreen tests built. The layout is settled first: a window grabbed
// while its layout requests and deferred sizes are still queued shows wrong.
inline void saveScreenshot(QWidget& widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("KIV_SCREENSHOTS");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    if (QLayout* layout = widget.layout())
        layout->activate();
    // Only the posted events (layout requests, deferred sizes and moves): no timer of the
    // test runs early.
    QApplication::sendPostedEvents();
    widget.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}
