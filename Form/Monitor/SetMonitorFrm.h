#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollArea;

// "扩展屏设置界面": a preview that shows one room-state or tea screen inside itself, sized to
// its monitor's resolution or to typed values, so that the layout can be checked at the desk.
class TSetMonitorForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSetMonitorForm(QWidget* parent = nullptr);
    ~TSetMonitorForm() override;

    QComboBox* MonitorType() const { return cbMonitorType; }
    // Choosing a screen in the list.
    void ChooseScreen(int aIndex);
    // "自动获取": the chosen screen at its monitor's size. False, with "扩展屏不存在，或未打开！
    // 请检查！", when that monitor is not there.
    bool AutoSize();
    // "确定" of "屏幕分辨率设置": the chosen screen at the typed size.
    bool CustomSize();
    // "保存设置".
    void SaveClick();
    QWidget* Previewed() const { return m_previewed; }
    QString ResolutionText() const;

private:
    bool prepare(const QSize& aSize);

    int FMonitorIndex = 0;
    QString MonitorName;
    QList<int> m_indexes; // the stored monitor of each listed screen
    QComboBox* cbMonitorType = nullptr;
    QLabel* lblResolutionCaption = nullptr;
    QLabel* lblResolution = nullptr;
    QGroupBox* grpCustom = nullptr;
    QLineEdit* edtWidth = nullptr;
    QLineEdit* edtHeight = nullptr;
    QScrollArea* m_area = nullptr;
    QPointer<QWidget> m_previewed;
};
