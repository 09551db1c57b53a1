#pragma once

#include "BaseFrm.h"

#include <QGroupBox>
#include <QHash>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class TAppInfo;

// The checkout customer display's options ("结账客户屏") of "MonitorSetup.ini", shared by both
// set-up windows, with the screen lock "锁屏".
class TCustomerDisplayOptionsBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit TCustomerDisplayOptionsBox(QWidget* parent = nullptr);
    void load(const TAppInfo& aInfo);
    // Raises when a number field is empty or the file cannot be written; the keys before the
    // failing one are written.
    void save(const TAppInfo& aInfo) const;
    QCheckBox* check(const QString& aKey) const { return m_checks.value(aKey); }
    QLineEdit* edit(const QString& aKey) const { return m_edits.value(aKey); }

private:
    QHash<QString, QCheckBox*> m_checks;
    QHash<QString, QLineEdit*> m_edits;
};

// "扩展屏设置" of classic mode: the switches and monitor indexes of the room-state, tea and
// ranking screens and the customer display's options in "MonitorSetup.ini".
class TMonitorsSetupForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TMonitorsSetupForm(QWidget* parent = nullptr);

    // "保存(&S)": false, with "保存发生异常 请检查文件属性是否是只读" and the error, when the
    // file cannot be written.
    bool Save();
    // "预览扩展屏": saves first when a "显示" box was clicked, then opens the preview.
    void Preview();
    bool IsChecked() const { return m_isChecked; }
    QComboBox* MonitorChoice(const QString& aKey) const { return m_monitors.value(aKey); }
    QCheckBox* ShowChoice(const QString& aKey) const { return m_shows.value(aKey); }
    TCustomerDisplayOptionsBox* Options() const { return m_options; }
    // The preview window, opened modally; tests replace it.
    static void SetPreviewOpener(std::function<void(QWidget* aOwner)> aOpener);

private:
    QString m_appPath;
    bool m_isChecked = false;
    QHash<QString, QComboBox*> m_monitors; // by their keys: "MonitorByRoomState", …
    QHash<QString, QCheckBox*> m_shows;    // "IsShowMonitorByRoomState", …
    TCustomerDisplayOptionsBox* m_options = nullptr;
    QPushButton* btnSave = nullptr;
    QFrame* pnlTip = nullptr;
};
