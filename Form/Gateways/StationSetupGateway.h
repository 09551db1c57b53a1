#pragma once

#include <QString>

#include <functional>

class QWidget;

// What the parameter editor and the member-loss window ask of other areas and of the shell:
// the base-data window, the two queue-time
// windows of the technician queue, and the reset of this station's pay terminal (deleted
// and activated and checked in again through the shell's terminal services).
class TStationSetupGateway
{
public:
    enum class QueueTimeWindow
    {
        WaitingTimeForAutoChangedWorker, // "启用自动换技师" › "时间设置"
        AutoWorkerQueueTime,             // "自动整理排钟" › "时间设置"
    };
    using QueueTimes = std::function<void(QWidget* aOwner, QueueTimeWindow aWindow)>;
    // False (logged) while the queue windows are not installed.
    static bool OpenQueueTimes(QWidget* aOwner, QueueTimeWindow aWindow);
    static void InstallQueueTimes(QueueTimes aOpen);

    // The base-data window "基础数据" on one table (a TBaseInfoType number) with the given
    // caption, modal; false (logged) while the setup windows are not installed.
    using BaseInfo =
        std::function<void(QWidget* aOwner, int aBaseInfoType, const QString& aCaption)>;
    static bool OpenBaseInfo(QWidget* aOwner, int aBaseInfoType, const QString& aCaption);
    static void InstallBaseInfo(BaseInfo aOpen);

    using TerminalReset = std::function<bool(const QString& aShopID, const QString& aSerial)>;
    // False while no terminal services are installed.
    static bool ResetPayTerminal(const QString& aShopID, const QString& aSerialNumber);
    static void InstallTerminalReset(TerminalReset aReset);
};
