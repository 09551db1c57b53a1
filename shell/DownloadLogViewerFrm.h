#pragma once

#include <QDialog>

class QLabel;

// Offers the log viewer tool for download when it is not beside the program; the link
// opens the address of the station setting System.ini [Option] LogViewerDownloadUrl.
class TDownloadLogViewerForm : public QDialog
{
    Q_OBJECT
public:
    explicit TDownloadLogViewerForm(QWidget* parent = nullptr, const QString& aAppPath = QString());

    QString DownloadAddress() const { return m_address; }
    void LinkLabel1LinkClick();

    QLabel* LinkLabel1;

private:
    QString m_address;
};
