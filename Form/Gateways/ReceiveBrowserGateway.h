#pragma once

#include <functional>

class QWidget;

// The open-bill browser ("未结账单") as the windows that change bills see it: after a save
// or a checkout they ask the living browser to read its bills again.
class IReceiveBrowser
{
public:
    virtual ~IReceiveBrowser() = default;
    virtual void LoadDataSource() = 0;
};

class TReceiveBrowserGateway
{
public:
    TReceiveBrowserGateway() = delete;
    // The browser comes and goes with its window; the last one attached answers.
    static void Attach(IReceiveBrowser* aBrowser);
    static void Detach(IReceiveBrowser* aBrowser);
    // Reloads the living browser; false when there is none.
    static bool Reload();

    // The browser's window, created on first use and kept; null when this program has none.
    using Opener = std::function<QWidget*()>;
    static QWidget* Window();
    static bool HasWindow();
    static void SetOpener(Opener aOpener);
};

// Test double: counts the reloads asked for its lifetime, standing in for any browser.
class TRecordingReceiveBrowser : public IReceiveBrowser
{
public:
    TRecordingReceiveBrowser() { TReceiveBrowserGateway::Attach(this); }
    ~TRecordingReceiveBrowser() override { TReceiveBrowserGateway::Detach(this); }
    TRecordingReceiveBrowser(const TRecordingReceiveBrowser&) = delete;
    TRecordingReceiveBrowser& operator=(const TRecordingReceiveBrowser&) = delete;

    void LoadDataSource() override { ++Reloads; }
    int Reloads = 0;
};
