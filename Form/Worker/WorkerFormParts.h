#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetModel.h"

#include <QList>
#include <QString>

#include <functional>

class QCheckBox;
class QDate;
class QDateEdit;
class QFrame;
class QHBoxLayout;
class QPushButton;
class QRadioButton;
class TCheckComboBox;
class QWidget;
class TDataSetGrid;

// Pieces the worker record's windows share.
namespace WorkerFormParts {

// The hidden "恭喜,保存成功" panel that FlashSavedTip shows.
QFrame* SavedTip(QWidget* aParent);
// A date box in the windows' format with a calendar; with aMayBeEmpty its lowest date
// (1900-01-01) stands for no date and shows blank.
QDateEdit* DateEdit(QWidget* aParent, bool aMayBeEmpty = false);

// A bound of a list's period: a tick box beside its date; unticked, the bound is open.
struct TPeriodBound
{
    QCheckBox* tick = nullptr;
    QDateEdit* date = nullptr;
};
TPeriodBound PeriodBound(QWidget* aParent, const QDate& aDate);
// The bound as the server reads it ("yyyy-MM-dd"); aOpen when unticked.
QString PeriodText(const TPeriodBound& aBound, const QString& aOpen);

// Puts aRows on the row the grid's cursor stands on (the grid may show them sorted).
void GoToGridRow(TDataSetGrid& aGrid, TClientDataSet& aRows);
// Takes the current row out of the list after the server deleted it.
void RemoveDeletedRow(TDataSetGrid& aGrid, TClientDataSet& aRows);

// The frame of the worker area's record lists: a row of filters, the buttons "刷新(&F)",
// "新增(&A)", the edit button, "删除(&D)" and "返回(&R)", and the grid of the rows (a double
// click edits while the edit button is enabled). A list adds its filters with AddFilter and
// loads at the end of its own constructor.
class TWorkerRecordListForm : public TBaseForm
{
    Q_OBJECT
public:
    virtual void LoadData() = 0;
    virtual void AddClick() = 0;
    virtual void EditClick() = 0;
    // Asks first; true when the record was deleted.
    virtual bool DeleteClick() = 0;

    TClientDataSet& Rows() { return m_rows; }
    TDataSetGrid* grid = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;

protected:
    TWorkerRecordListForm(QWidget* aParent, const QString& aName, const QString& aCaption,
                          const QString& aEditCaption, const QList<TGridColumn>& aColumns);
    // Puts a filter widget (or a caption for the next one) before the buttons.
    void AddFilter(QWidget* aWidget);
    void AddFilterCaption(const QString& aCaption);
    // Puts a button of the list after "删除(&D)".
    void AddButton(QPushButton* aButton);
    // Puts the grid on the row its cursor stands on; false when there are no rows.
    bool GoToCurrentRow();

    TClientDataSet m_rows;

private:
    QHBoxLayout* m_filters = nullptr;
    QHBoxLayout* m_buttons = nullptr;
};

} // namespace WorkerFormParts

namespace WorkerFormParts {

// What a list of records entered on a date and due on another (expenses, talks) is made of.
struct TDueListSetup
{
    QString name;
    QString caption;
    QString gridLayout;
    QList<TGridColumn> columns;
    int addRight = 0;
    int editRight = 0;
    int deleteRight = 0;
    // The records entered in the period ("yyyy-MM-dd") of the quoted shops.
    std::function<OleVariant(const QString& aShops, const QString& aStart, const QString& aEnd)>
        entered;
    // The open records due within the shop's reminder days.
    std::function<OleVariant(const QString& aShops)> due;
    std::function<bool(int aAutoID)> remove;
    // The editor, modally; -1 for a new record.
    std::function<void(QWidget* aOwner, int aAutoID)> edit;
};

// Such a list: "按录入日期" (the last three months by default) or "按提醒" (the dates do not
// apply); the buttons test their rights when pressed and show one notice without them;
// deleting asks "确认要删除记录吗?" first and answers "删除成功!" or "删除失败!".
class TWorkerDueListForm : public TWorkerRecordListForm
{
    Q_OBJECT
public:
    ~TWorkerDueListForm() override;

    // The reminder mode, as the main window's reminder label opens the list.
    void SetAwoke(bool aAwoke);
    void LoadData() override;
    void AddClick() override;
    void EditClick() override;
    bool DeleteClick() override;

    QRadioButton* rbDate = nullptr;
    QRadioButton* rbAwoke = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    TCheckComboBox* cxccbShop = nullptr;

protected:
    explicit TWorkerDueListForm(QWidget* aParent, TDueListSetup aSetup);
    // The users' texts of the loaded rows' codes (numbers, names).
    virtual void ShowTexts() {}

private:
    TDueListSetup m_setup;
};

// The one notice of the worker side-record windows for a missing right; true when refused.
bool RefusedForRight(int aRight);
// The value of a row's field in a list of codes (F_ID) and names (F_NAME); the code itself
// when the list does not know it.
QString NameOfCode(TClientDataSet& aList, const QString& aCode,
                   const QString& aKey = QStringLiteral("F_ID"),
                   const QString& aName = QStringLiteral("F_NAME"));

} // namespace WorkerFormParts
