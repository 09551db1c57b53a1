#pragma once

#include <QString>

#include <functional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;
class TClientDataSet;
class TDataSetGrid;

// The pieces the card type, coupon type and package windows share.
namespace CardTypeWindowParts {

// aText as a quoted literal of the dataset filter language.
QString FilterQuoted(const QString& aText);

// The text in column aColumn of the grid's current row (its first row when none is
// current); empty for an empty grid.
QString CurrentCell(const TDataSetGrid* aGrid, int aColumn);
// Makes the first row whose column aColumn reads aText current; false when none does.
bool SelectCell(TDataSetGrid* aGrid, int aColumn, const QString& aText);

// An empty first item, then one item per row of a shared list: aShown, the id as data.
QComboBox* SharedChoices(TClientDataSet* aRows,
                         const std::function<QString(const TClientDataSet&)>& aShown,
                         QWidget* aParent);
// The same filled into an existing box (emptied first): for a list loaded after the box.
// The rows are walked unfiltered (a shared list's filter belongs to whoever set it) unless
// aKeepFilter: a window's own list offers what its filter lets through.
void FillChoices(QComboBox* aBox, TClientDataSet* aRows,
                 const std::function<QString(const TClientDataSet&)>& aShown,
                 bool aKeepFilter = false);
// How the pickers offer a coupon type: code, name and worth ("折扣" for a discount, "金额"
// otherwise); and an item: its shown code, name and price.
QString CouponTypeChoice(const TClientDataSet& aRow);
QString GoodsChoice(const TClientDataSet& aRow);
// Selects the item whose data is aCode; a code the list lacks is added as it is, so that
// opening a window loses no stored value.
void SelectOrKeepCode(QComboBox* aBox, const QString& aCode);

// The bottom line of an edit window: the saved notice "恭喜,保存成功" (hidden), then
// "保存(&S)" (named "bbtnSave", as the notice looks for it) and "关闭(&C)", which rejects.
struct TSaveLine
{
    QFrame* Saved = nullptr;
    QPushButton* Save = nullptr;
    QPushButton* Close = nullptr;
    QHBoxLayout* Buttons = nullptr; // for a window's own buttons before the save
};
TSaveLine AddSaveLine(QDialog* aForm, QBoxLayout* aRoot);

// The top line of a browse window: "新增(&A)", aEditCaption, "删除(&D)", "刷新(&F)", then
// "店号" with aShop and aStopped, added to aRoot.
struct TBrowseBar
{
    QPushButton* Add = nullptr;
    QPushButton* Edit = nullptr;
    QPushButton* Remove = nullptr;
    QPushButton* Refresh = nullptr;
};
TBrowseBar AddBrowseBar(QWidget* aForm, QBoxLayout* aRoot, const QString& aEditCaption,
                        QLineEdit* aShop, QCheckBox* aStopped);

// Appends a coupon row of package aPackage (its current row) to aRows: the temporary key
// aCounter (which then advances), the coupon type with its name when aTypes knows it, the
// count.
void AppendPackageCoupon(TClientDataSet& aRows, TClientDataSet& aTypes,
                         const TClientDataSet& aPackage, int& aCounter,
                         const QString& aTicketTypeID, int aAmount);

} // namespace CardTypeWindowParts
