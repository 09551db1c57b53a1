#pragma once

#include "BaseFrm.h"

class QLabel;
class QProgressBar;
class QPushButton;

// The window of the start-up download: one status text per step over a running bar, no
// control the user can press, closed by the download itself when it is done.
class TGetLocalDataForm : public TBaseForm
{
    Q_OBJECT
public:
    // aAppPath: the station folder (the executable's when empty), passed to the download.
    explicit TGetLocalDataForm(QWidget* parent = nullptr, const QString& aAppPath = QString());

    // Downloads everything in its order, painting between the steps. A failing server
    // call ends it with that failure and leaves the window open for its creator to free.
    void GetData();

    QLabel* lblInfo;
    QProgressBar* pbMain;
    QPushButton* bbtnGetData;
    QPushButton* bbtnReturn;

private:
    QString m_appPath;
};

// The window while a download runs, else null.
extern TGetLocalDataForm* GetLocalDataForm;

// What the start-up and the main window do: create the window on aOwner, show it (not
// modal) when aShow, run the download and free the window whatever happens. A failure of
// the download passes on to the caller, who decides what the user sees.
void RunGetLocalData(QWidget* aOwner, bool aShow, const QString& aAppPath = QString());
