#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include "BackgroundTask.h"

#include <functional>
#include <memory>

class IFingerPrintIdentifier;
class QLabel;
class QPushButton;

// What a member identification answers: the engine's state, whether the member has
// fingers at all, the member found and, on a 1:1 match, the member's password as stored
// (enciphered; the callers compare sealed texts).
struct TFingerReturn
{
    bool rtnEngineValid = true;
    bool rtnIfNoFP = false;
    QString rtnClientID;
    QString rtnPwd;
};
using TFingerCallback = std::function<void(bool aSucceed, const TFingerReturn& aResult)>;

// "会员指纹识别": the program's one member identification window over the identifying engine
// ([FingerPrints] Device 1): 1:N in the background against the cache of every member's
// templates, and the modal 1:1 check of one member. Without an engine ("no device") nothing
// is identified and every check answers that the engine is not ready.
class TClientFingerVerifyZKForm : public QDialog
{
    Q_OBJECT
public:
    explicit TClientFingerVerifyZKForm(QWidget* parent = nullptr);
    ~TClientFingerVerifyZKForm() override;

    // The template cache: 0 when none is loaded, another number for each load.
    int FpcHandle = 0;

    // Re-initialises the engine; true when it is ready.
    bool LoadFingerEngine();
    bool EngineReady() const { return bool(m_engine); }
    // Rebuilds the template cache from every member's templates. The templates are read on a
    // background task while the old cache goes on identifying; the window's text says how far
    // it is, and the new cache takes over when they are in. A second call restarts the read.
    void UpdateMem();
    // True while a rebuild reads the templates.
    bool MemUpdating() const;
    // Waits (handling events) until the rebuild has taken over; msecs < 0 without limit.
    // True when no rebuild is left running.
    bool WaitForMem(int msecs = -1);
    // Starts identifying members in the background; the callback has the member's card
    // number in rtnClientID for each finger recognised.
    void FindClientBackGround(TFingerCallback aCallback);
    // Stops the background identification.
    void EndFingerVerify();
    // The 1:1 check of one member: see TFingerReturn; "取消" or closing runs aCancel(true).
    void VerifyClient(TFingerCallback aCallback, const QString& aClientID,
                      std::function<void(bool)> aCancel);

    // Where members' templates and passwords come from (the station installs the server's).
    struct TSources
    {
        // (card number, template text) of every member, or of one when the id is not empty.
        std::function<QList<std::pair<QString, QString>>(const QString& aClientID)> templates;
        std::function<QString(const QString& aClientID)> password;
    };
    static TSources& Sources();
    // Runs the window modally for the 1:1 check; tests install their own.
    static std::function<int(TClientFingerVerifyZKForm&)>& Runner();
    // The station's single window, null while none is made.
    static TClientFingerVerifyZKForm*& Instance();
    // Installs the server's sources.
    static void InstallSources();

    QLabel* lblInfo = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void restoreCache();
    void memTaskMessage(const TBackgroundTask& aTask, int aId, const QVariant& aValue);
    void memTaskTerminated(const TBackgroundTask& aTask);

    std::unique_ptr<IFingerPrintIdentifier> m_engine;
    QList<std::pair<QString, QString>> m_cache;
    TFingerCallback m_background;
    TBackgroundTaskMonitor* m_monitor = nullptr;
    TBackgroundTask m_memTask;
    // The task counts as finished on its own thread before its end reaches this window.
    bool m_memEnded = true;
};
