#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

// The order entry window ("录单", TCashProForm) as the board, the open-bill browser and the
// fast bill drive it. The program has one such window, created on first use and reused.
class IOrderEntryWindow
{
public:
    virtual ~IOrderEntryWindow() = default;
    // The room (aIsRoom) or hand tag a new bill is opened for.
    virtual void SetTile(bool aIsRoom, const QString& aTileID) = 0;
    // Opens a bill (a new one for an empty id); false when the bill being edited stays
    // because its save, asked for first, failed.
    virtual bool SetReceiveID(const QString& aReceiveID) = 0;
    virtual QString ReceiveID() const = 0;
    // Called after a successful save or checkout and on close, then dropped on close.
    virtual void SetCallBack(std::function<void()> aCallBack) = 0;
    // False when the reception dialog of the new bill just made was cancelled.
    virtual bool IsShowForm() const = 0;
    // The board's change of a bill's room, group or guests; true when it was saved.
    virtual bool ModifyReceiveInfo() = 0;
    virtual QWidget& Window() = 0;
    // The text kept with the bill's next checkout as the remark of a modified checkout (the
    // business-flow report's backup of the checkout it took back).
    virtual void SetChangeRemark(const QString& aRemark) = 0;
};

class TOrderEntryGateway
{
public:
    TOrderEntryGateway() = delete;
    using Factory = std::function<IOrderEntryWindow*()>;

    // The window, created by the installed factory on first use; null when no order entry
    // is installed (logged).
    static IOrderEntryWindow* Window();
    // Shows and raises the window.
    static void Show(IOrderEntryWindow& aWindow);
    // The cashier area installs its window at start-up; empty removes it.
    static void Install(Factory aFactory);
    static bool IsInstalled();
};

// Test double: an order entry that records what it is asked, installed for its lifetime.
class TRecordingOrderEntry : public IOrderEntryWindow
{
public:
    TRecordingOrderEntry();
    ~TRecordingOrderEntry() override;
    TRecordingOrderEntry(const TRecordingOrderEntry&) = delete;
    TRecordingOrderEntry& operator=(const TRecordingOrderEntry&) = delete;

    void SetTile(bool aIsRoom, const QString& aTileID) override;
    bool SetReceiveID(const QString& aReceiveID) override;
    QString ReceiveID() const override { return m_receiveID; }
    void SetCallBack(std::function<void()> aCallBack) override;
    bool IsShowForm() const override { return ShowForm; }
    bool ModifyReceiveInfo() override;
    QWidget& Window() override;
    void SetChangeRemark(const QString& aRemark) override { ChangeRemark = aRemark; }

    // What was asked, one text a call ("SetReceiveID:R1").
    QStringList Calls;
    std::function<void()> CallBack;
    bool ShowForm = true;
    QString ChangeRemark;

private:
    QString m_receiveID;
    std::unique_ptr<QWidget> m_window;
    TOrderEntryGateway::Factory m_saved;
};
