#pragma once

#include "BaseFrm.h"
#include "TouchScreenLogic.h"

#include "dataset/ClientDataSet.h"

#include <QWidget>

class QAction;
class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QToolButton;
class TDataSetGrid;

// The designer of one category's 24 terminal buttons: six panels of four, a name edit laid
// over the button being named, and the screen-code menu of a used button.
class TTSCardNodeFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TTSCardNodeFrame(QWidget* parent = nullptr);

    TouchScreen::TCardDesigner Designer;
    // The shop's own codes, for the "自定义" items (not owned).
    TClientDataSet* cdsCustomCode = nullptr;

    QToolButton* sbtn[TouchScreen::PositionCount] = {};
    QLineEdit* Edit1 = nullptr;
    int m_editPos = -1; // the button whose name Edit1 edits
    QMenu* pmCode = nullptr;

    void ClearAll() { Designer.ClearAll(); }
    void FillData(const QString& aCategoryID = QString());
    void ResetMenu();

    // A click on button aPos: an empty one is added on Yes, then the name edit opens over it.
    void ButtonClick(int aPos);
    // Enter in (or leaving) the name edit.
    void FinishEdit();
    void CancelEdit();
    // pmCode made ready for the button aPos (checked item and the custom codes).
    void PrepareCodeMenu(int aPos);
    void ChooseCode(int aPos, int aCode);
    void DeletePosition(int aPos);

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    QMenu* m_custom = nullptr;
    QList<QAction*> m_fixed;
    QAction* m_delete = nullptr;
    int m_menuPos = -1;
};

// "Q7卡类设置": the card categories of the shop's terminals and their button screens.
class TTouchCardSettingForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TTouchCardSettingForm(QWidget* parent = nullptr);

    TouchScreen::TCardData Data;
    TClientDataSet cdsShownDetail;

    TDataSetGrid* cxGridCategory = nullptr;
    TDataSetGrid* cxGridMain = nullptr;
    TTSCardNodeFrame* TSCardNodeFrame1 = nullptr;
    QFrame* pnlAWoke = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnAddCategory = nullptr;
    QPushButton* btnCustomCode = nullptr;
    QPushButton* btnDeleteCategory = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnUpload = nullptr;
    QPushButton* btnDownload = nullptr;
    QMenu* pmCategory = nullptr;

    void Refresh();
    void ReDraw();
    void AddCategoryClick();
    void RenameCategoryClick();
    void DeleteCategoryClick();
    void SaveClick();
    void UploadClick();
    void DownloadClick();
    void CustomCodeClick();

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    QString currentCategoryID() const;
    void draw();
    void createDefaults();
    bool m_shown = false;
};

// "自定义界面码": the shop's own screen codes.
class TTouchCustomCodeForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TTouchCustomCodeForm(QWidget* parent = nullptr);

    TClientDataSet cdsCustomCode;
    TDataSetGrid* grdCode = nullptr;
    QSpinBox* seCode = nullptr;
    QLineEdit* edtRemark = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnUpload = nullptr;
    QPushButton* btnDownload = nullptr;
    QPushButton* btnClose = nullptr;

    void Load();
    void AddClick();
    void EditClick();
    void DeleteClick();
    void SaveClick();
    // The shop's first codes, saved without a word.
    void AppendDefaultData();

private:
    void showRow();
    void takeEdits();
};
