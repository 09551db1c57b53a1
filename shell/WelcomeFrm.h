#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class TLoginForm;
class TSharedDataModules;

// The welcome window ("欢迎界面") and the start-up sequence it runs: settings, the server
// connection, the station's shop, the clock, the parameters, the fingerprint templates,
// the login, the shop group and the cache download, one step after the other, each shown
// as a line of text.
class TWelcomeForm : public QWidget
{
    Q_OBJECT
public:
    // aAppPath: the station folder (the executable's when empty).
    explicit TWelcomeForm(QWidget* parent = nullptr, const QString& aAppPath = QString());
    ~TWelcomeForm() override;

    // True when a user has logged in and everything the main window needs is loaded; false
    // when start-up must end (after its one message, if any). Whatever a step creates for
    // itself is freed on every path.
    bool Init();

    // Shows the login window modally and answers its result (QDialog::Accepted to go on);
    // tests put their own in place.
    std::function<int(TLoginForm& aLogin)> RunLogin;

    // Told every text as it is shown (for those who time the steps).
    std::function<void(const QString& aText)> OnInfo;

    // The texts shown, in order, and the progress steps taken.
    const QStringList& Shown() const { return m_shown; }
    int Steps() const { return m_steps; }

    QLabel* imgMain;
    QLabel* lblInfo;
    QProgressBar* pbMain;

private:
    bool run();
    void ShowInfo(const QString& aText);
    void Step();
    bool Connect();
    bool ResolveStationShop();
    void SynchroniseClock();
    void LoadFingerPrintsData();
    bool LogIn();
    void LoadShopGroup();

    QString m_appPath;
    QStringList m_shown;
    int m_steps = 0;
};

// The welcome window while it exists, else null.
extern TWelcomeForm* WelcomeForm;

// The shared data modules start-up creates for the life of the program; null before.
TSharedDataModules* StationDataModules();
// Frees them (the entry point, on the way out; tests between runs).
void FreeStationDataModules();
