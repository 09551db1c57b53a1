#pragma once

#include "RoomTileStyle.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QSpinBox;

// The tile style setup "房态样式设置": six sample tiles restyled directly (a click on a
// sample's face chooses its colour, a double click on a text its font, the right-click menu
// copies a text's colour or font to the same text of every sample), the call and
// additional-state colours, the tile size and the display switches. "确定" stores the style;
// any other close drops the changes.
class TRoomStateSetupForm : public QDialog
{
    Q_OBJECT
public:
    // aFolder: the program folder (ending in "/") whose "GridIni/RoomStateFrom.Ini" holds
    // the style.
    explicit TRoomStateSetupForm(const QString& aFolder, QWidget* parent = nullptr);

    const TRoomTileStyle& Style() const { return m_style; }
    void SetStyle(const TRoomTileStyle& aStyle);
    // The label of a sample text by its object name ("lblDoAwoke"), null for none.
    QLabel* SampleLabel(const QString& aObjectName) const;
    // The synchronising menu's two commands for the label last pressed.
    void SetCurFontLabel(QLabel* aLabel) { CurFontLabel = aLabel; }
    void SyncFontColor();
    void SyncFontSize();
    // "确定": stores the style and closes with OK.
    void bbtnOKSaveClick();

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void showStyle();
    void takeSwitches();
    // Which sample and text a label stands for; false for the named-technician label.
    bool labelKind(const QLabel* aLabel, int& oSample, int& oKind) const;

    QString m_folder;
    TRoomTileStyle m_style;
    QLabel* CurFontLabel = nullptr;
    std::array<QFrame*, TRoomTileStyle::SampleCount> m_shapes{};
    std::array<std::array<QLabel*, TRoomTileStyle::FontKindCount>, TRoomTileStyle::SampleCount>
        m_labels{};
    QLabel* lblNamedWorkerID = nullptr;
    QFrame* lblRoomcallColor1 = nullptr;
    QFrame* lblRoomcallColor2 = nullptr;
    QFrame* shpRoomStatePlus = nullptr;
    QSpinBox* m_width = nullptr;
    QSpinBox* m_height = nullptr;
    QLineEdit* edtSecond = nullptr;
    QCheckBox* cbRefresh = nullptr;
    QCheckBox* chkRoomCall = nullptr;
    QCheckBox* cbIsShowRoomType = nullptr;
    QCheckBox* chkShowWaitNamedID = nullptr;
    QCheckBox* chkVancacy = nullptr;
    QCheckBox* cbShowPrepayState = nullptr;
    QCheckBox* chkStateHintForm = nullptr;
    QCheckBox* cbOpenBroadCast = nullptr;
};
