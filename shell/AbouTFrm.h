#pragma once

#include <QDialog>

class QLabel;

// The about box: the server's version (or, once, why it could not be read) and the
// program's own version with the station's sub-version.
class TAbouTForm : public QDialog
{
    Q_OBJECT
public:
    // aAppPath: the station folder (the executable's when empty).
    explicit TAbouTForm(QWidget* parent = nullptr, const QString& aAppPath = QString());

    // The program version and ".sub-version", empty without a version.
    static QString LocalVersion(const QString& aAppPath);

    QLabel* imgMain;
    QLabel* lblServerVersion;
    QLabel* lblLocalVersion;
};
