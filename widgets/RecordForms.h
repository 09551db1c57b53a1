#pragma once

#include "BaseFrm.h"
#include "RecordFormLogic.h"
#include "grid/DataSetModel.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QVBoxLayout;
class TChangePrimaryKeyForm;
class TCheckComboBox;
class TDataSetGrid;
class TFieldLinks;
class TSearchFrame;

// The record windows' frame: the browse window with its modal edit window, the single-window
// editor and the pick list. A window of one of these kinds derives from the frame's class,
// hands it its logic (RecordFormLogic.h) and its look, adds its own fields and buttons, and
// leaves the frame's handlers as they are (docs/station/record-windows.md).

// The labelled controls of a record, each linked to its field (data-aware: they show the
// current record and write what is typed into it), in rows of aColumns label-control pairs.
class TRecordFields : public QWidget
{
    Q_OBJECT
public:
    TRecordFields(TClientDataSet* aRecord, QWidget* parent, int aColumns = 1);

    QLineEdit* AddEdit(const QString& aLabel, const QString& aName, const QString& aField,
                       int aMaxLength = 0);
    QCheckBox* AddCheck(const QString& aText, const QString& aName, const QString& aField);
    // A lookup: the names of aList shown, its keys written (a copy of the list's rows is
    // taken now).
    QComboBox* AddLookup(const QString& aLabel, const QString& aName, const QString& aField,
                         TClientDataSet& aList, const QString& aKeyField = QStringLiteral("F_ID"),
                         const QString& aNameField = QStringLiteral("F_NAME"));
    // Any other control in the next place (not linked).
    void AddControl(const QString& aLabel, QWidget* aControl);

    TFieldLinks* Links() const { return m_links; }
    // The first control added (the one Esc and a save go back to).
    QWidget* First() const { return m_first; }

private:
    void place(const QString& aLabel, QWidget* aControl, Qt::Alignment aAlignment = {});

    TFieldLinks* m_links;
    QGridLayout* m_grid;
    int m_columns;
    int m_count = 0;
    QWidget* m_first = nullptr;
};

// The hidden saved tip "恭喜,保存成功" (pnlAWoke with its label lblAwoke), made on the window
// itself so that FlashSavedTip finds its "bbtnSave".
QFrame* RecordSavedTip(QWidget* aWindow);

class TRecordEditForm;

// The browse window: the rows in a read-only grid (cxgdMain), "新增(&A)", "修改(&E)" (also a
// double-click while it is enabled), "删除(&D)", "刷新(&F)", "返回(&R)", the shop check-combo
// of shop-bound rows (cxccbShop), the condition search (SearchFrame1) and the grid's popup
// with "导出Excel" (pmmiExcel). The layout is kept in "GridIni/<class without T>.ini".
class TRecordBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    ~TRecordBrowseForm() override;

    TRecordBrowseLogic& BrowseLogic() { return *m_logic; }

    // How the edit window is shown (modal); tests answer it instead.
    std::function<void(TRecordEditForm& aEditor)> ShowEdit;
    // The export's file, asked with the suggested name; empty when cancelled. Unset: the
    // file dialog.
    std::function<QString(const QString& aSuggested)> ChooseExportFile;

    void bbtnAddClick();
    void bbtnEditClick();
    // True when the row was deleted.
    bool bbtnDeleteClick();
    void bbtnRefreshClick();
    // The file written, empty when cancelled.
    QString pmmiExcelClick();

    TDataSetGrid* cxgdMain = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnEdit = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnReturn = nullptr;
    TCheckComboBox* cxccbShop = nullptr; // null for rows common to all shops
    TSearchFrame* SearchFrame1 = nullptr;
    QMenu* pmMain = nullptr;
    QAction* pmmiExcel = nullptr;

protected:
    struct TLook
    {
        QString name;    // the object name ("SupplierForm")
        QString caption; // "供应商浏览"
        QList<TGridColumn> columns;
        QString view;       // the search conditions' table ("V_SUPPLIER"); empty: no search bar
        QString exportName; // the suggested export file ("供应商.xls")
        bool lastRowAfterAdd = false; // after "新增(&A)" the cursor goes to the last row
    };
    TRecordBrowseForm(QWidget* aParent, std::unique_ptr<TRecordBrowseLogic> aLogic, TLook aLook);

    // The edit window of the derived window, on no record yet.
    virtual std::unique_ptr<TRecordEditForm> NewEditForm() = 0;
    // The key the edit window takes for a new record: -1.
    virtual OleVariant NewRecordKey() const { return OleVariant(-1); }
    // Loads and shows the rows: the end of the derived window's constructor.
    void Open();
    // The rows of the checked shops again (after an edit, "刷新(&F)").
    void Load();
    // Places a button of the window after "刷新(&F)".
    void AddButton(QPushButton* aButton);
    // Places another control of the window there (a check box of the load's).
    void AddControl(QWidget* aControl);
    // Whether the layout is stored when the window goes.
    void SetSaveLayout(bool aSave) { m_saveLayout = aSave; }
    // Places a part of the window between the search bar and the rows (a tab bar), or under
    // the rows (the current row's details).
    void AddAboveRows(QWidget* aPart);
    void AddBelowRows(QWidget* aPart, int aStretch = 0);
    // The buttons follow the logic's rights again (after its rights changed).
    void ApplyRights();
    bool Opened() const { return m_opened; }

    void closeEvent(QCloseEvent* aEvent) override;

private:
    void edit(const OleVariant& aKey);

    std::unique_ptr<TRecordBrowseLogic> m_logic;
    TLook m_look;
    QHBoxLayout* m_buttons = nullptr;
    QVBoxLayout* m_root = nullptr;
    int m_above = 0;
    bool m_saveLayout = true;
    bool m_opened = false;
};

// The edit window of one record: its fields (Fields()), "保存(&S)" (bbtnSave, disabled while
// it runs), "返回(&R)", the saved tip (pnlAWoke) and, when asked for, "保存后新增"
// (cxchSaveandAdd). Enter moves to the next control, Esc to the first field. Closing with
// unsaved changes asks first.
class TRecordEditForm : public TBaseForm
{
    Q_OBJECT
public:
    ~TRecordEditForm() override;

    TRecordEditLogic& EditLogic() { return *m_logic; }
    TRecordFields* Fields() const { return m_fields; }

    // The record: -1 (or "-1") for a new one. Set once before the window shows.
    void SetAutoID(int aAutoID) { SetKey(OleVariant(aAutoID)); }
    void SetID(const QString& aID) { SetKey(OleVariant(aID)); }
    void SetKey(const OleVariant& aKey);

    // True when saved.
    bool bbtnSaveClick();

    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QCheckBox* cxchSaveandAdd = nullptr; // null unless the look asks for it
    QFrame* pnlAWoke = nullptr;

protected:
    struct TLook
    {
        QString name;
        QString caption;
        int fieldColumns = 1;
        bool saveAndAdd = false;
        QSize fixedSize; // empty: resizable
    };
    TRecordEditForm(QWidget* aParent, std::unique_ptr<TRecordEditLogic> aLogic, TLook aLook);
    // After the record is loaded or saved: what the fields cannot show by their links.
    virtual void RecordShown() {}
    // Where the typing goes after the record is shown or saved: the first field.
    virtual QWidget* ShownFocus() const;
    // Places a part of a larger record under the fields (its pages), taking the room left.
    void AddBody(QWidget* aBody);
    // Places a button of the window before "保存(&S)".
    void AddButton(QPushButton* aButton);

    void keyPressEvent(QKeyEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;
    void reject() override;

private:
    bool mayClose();
    void shown();

    std::unique_ptr<TRecordEditLogic> m_logic;
    TRecordFields* m_fields = nullptr;
    TSavedNotice m_saved;
    QVBoxLayout* m_root = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    int m_bodies = 0;
};

// The single-window editor: the rows (cxgdMain) over the current row's fields; "新增(&A)",
// "取消(&C)", "删除(&D)" work on the rows on screen and "保存(&S)" sends them all; "刷新(&F)",
// "返回(&R)", and where asked for "改编号(&P)" (btnChangePrimarykey) and "↑" / "↓" (btnUp,
// btnDown). The code (dbeID, made by the window) is writable only while its row is new.
// Closing with unsaved changes asks first.
class TRecordEditorForm : public TBaseForm
{
    Q_OBJECT
public:
    ~TRecordEditorForm() override;

    TRecordEditorLogic& EditorLogic() { return *m_logic; }
    TRecordFields* Fields() const { return m_fields; }

    // How the key-change dialog is shown (modal); tests answer it instead.
    std::function<void(TChangePrimaryKeyForm& aDialog)> ShowChangeKey;

    void bbtnAddClick();
    void bbtnCancelClick();
    void bbtnDeleteClick();
    // True when saved.
    bool bbtnSaveClick();
    void bbtnRefreshClick();
    void btnChangePrimarykeyClick();
    void btnUpClick();
    void btnDownClick();

    TDataSetGrid* cxgdMain = nullptr;
    QLineEdit* dbeID = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnCancel = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QPushButton* btnChangePrimarykey = nullptr; // null unless the look asks for it
    QPushButton* btnUp = nullptr;
    QPushButton* btnDown = nullptr;
    QFrame* pnlAWoke = nullptr;

protected:
    struct TLook
    {
        QString name;
        QString caption;
        QList<TGridColumn> columns;
        QString codeLabel = QStringLiteral("编号");
        int codeLength = 10;
        int fieldColumns = 2;
        // The server table whose key "改编号(&P)" renumbers; empty: no such button.
        QString keyTable;
        bool orderButtons = false;
    };
    TRecordEditorForm(QWidget* aParent, std::unique_ptr<TRecordEditorLogic> aLogic, TLook aLook);
    // Loads and shows the rows: the end of the derived window's constructor.
    void Open();
    // Where a new row's typing starts: the code, unless the window says otherwise.
    virtual QWidget* NewRowFocus() const;

    void showEvent(QShowEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;
    void reject() override;

private:
    bool mayClose();
    void shown();

    std::unique_ptr<TRecordEditorLogic> m_logic;
    TLook m_look;
    TRecordFields* m_fields = nullptr;
};

// The pick list: the source rows and the chosen rows side by side, with ">>", "->", "<-" and
// "<<" between them (a double-click moves a row too). The window that holds it sends
// Logic().ChosenKeys() to the server.
class TPickListPanel : public QWidget
{
    Q_OBJECT
public:
    TPickListPanel(QWidget* aParent, const QList<TGridColumn>& aSourceColumns,
                   const QList<TGridColumn>& aChosenColumns,
                   const QString& aKeyField = QStringLiteral("F_ID"));
    ~TPickListPanel() override;

    TPickListLogic& Logic() { return m_logic; }
    // Both grids show their sets afresh (after Logic().SetRows).
    void Refresh();

    TDataSetGrid* grdSource = nullptr;
    TDataSetGrid* grdChosen = nullptr;
    QPushButton* btnAllRight = nullptr; // ">>"
    QPushButton* btnRight = nullptr;    // "->"
    QPushButton* btnLeft = nullptr;     // "<-"
    QPushButton* btnAllLeft = nullptr;  // "<<"

private:
    void run(void (TPickListLogic::*aMove)(), TDataSetGrid* aFrom);

    TPickListLogic m_logic;
};
