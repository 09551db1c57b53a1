#pragma once

#include "BaseFrm.h"
#include "StationDeviceWindow.h"
#include "queue/SatisfyCardScan.h"

#include "dataset/ClientDataSet.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QDateTimeEdit;
class QPushButton;
class QTreeWidget;
class TCheckComboBox;
class TDataSetGrid;

// "二维码扫描枪设置": the QR-code scanner's serial port. One window for the whole run (the menu
// and the start-up make it once); closing only hides it, and scans are taken whenever its
// port is open, shown or not. Each scan is processed at once on the user-interface thread.
class TI2DCodeForm : public QDialog, public IStationDeviceWindow
{
    Q_OBJECT
public:
    using ScannerFactory = std::function<std::unique_ptr<ISatisfyScanner>(const QString& aIni)>;

    explicit TI2DCodeForm(QWidget* aOwner = nullptr);
    ~TI2DCodeForm() override;

    // The start-up opens the port as "打开端口" would.
    void StartDevice() override;

    // "打开端口" / "关闭端口".
    void PortClick();
    // "保存配置": the five lists' positions (and a typed baud rate) kept for the next run.
    void SaveClick();
    TSatisfyScannerSettings Settings() const;

    // The settings file "BackgroundGridIni/I2DCodeForm.INI" under the program folder.
    static QString SettingsFile();
    // The scanner the window opens (tests: a fake or a pty); empty puts the serial port back.
    static void SetScannerFactory(ScannerFactory aFactory);

    ISatisfyScanner& Scanner() { return *m_scanner; }
    TSatisfyCardScanLogic& Logic() { return m_logic; }

    QComboBox* cbbPort = nullptr;
    QComboBox* cbbBaudRate = nullptr;
    QComboBox* cbbParity = nullptr;
    QComboBox* cbbStopBits = nullptr;
    QComboBox* cbbDataBits = nullptr;
    QPushButton* btnPort = nullptr;
    QPushButton* btnSave = nullptr;

protected:
    void closeEvent(QCloseEvent* aEvent) override;

private:
    void restoreSettings();
    void storeSettings() const;
    void showPortState();

    std::unique_ptr<ISatisfyScanner> m_scanner;
    TSatisfyCardScanLogic m_logic;
};

// "满意卡提成浏览": the technician lines of a period that carry a satisfaction commission, and
// today's scan log, which grows while the window is open.
class TShowSatisfyCardForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TShowSatisfyCardForm(QWidget* aOwner = nullptr);

    // "刷新(&S)": the lines and the day log again.
    void RefreshClick();
    void LoadConsumeWorkers();
    void LoadSatisfyLog();
    // A scan's result line, as the scanner writes it to the day log.
    void AppendLog(const QString& aTime, const QString& aText);

    TClientDataSet& Lines() { return m_lines; }
    bool IsCanSeeAllUserReport = false;

    QDateTimeEdit* dtpStart = nullptr;
    QDateTimeEdit* dtpEnd = nullptr;
    TCheckComboBox* cbbShop = nullptr;
    TDataSetGrid* grid = nullptr;
    QTreeWidget* lvLog = nullptr;
    QPushButton* btnRefresh = nullptr;

private:
    TClientDataSet m_lines;
};
