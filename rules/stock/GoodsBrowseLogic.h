#pragma once

#include <QString>
#include <QStringList>

// What the item browser and the subcategory window decide without a screen or a server: the
// id lists of the shop parameters they keep (the default queue items, the satisfaction-card
// item, the default tea and spice subcategories), the filters of their tabs, the items of
// their pop-up menus and the area text of an item.
namespace GoodsBrowse {

// The ids of a stored parameter list: entries split at commas, blanks trimmed, single quotes
// around an entry taken off (the lists are stored bare or quoted), empty entries dropped.
QStringList ParseIds(const QString& aStored);

// An id as a text literal of the dataset filter language: in single quotes, an inner quote
// doubled, so that no stored value can end the literal.
QString FilterLiteral(const QString& aId);

// The three tabs of both windows: the ordinary rows, those on the first list and those on the
// second (items: default queue items, satisfaction-card item; subcategories: default tea,
// default spice).
enum class TTab
{
    Normal,
    First,
    Second
};

// The filter of a tab: the ordinary rows are those on neither list ("1=1" when both are
// empty); a list's tab shows its rows ("1=0": none, when it is empty).
QString TabFilter(TTab aTab, const QStringList& aFirst, const QStringList& aSecond);

// A list after adding (when missing) or removing the id, as it is stored: bare ids joined by
// ",".
QString ChangedList(const QStringList& aIds, const QString& aId, bool aAdd);

// One pop-up item: shown or not, its caption, and whether it adds the row to its list or
// takes it off.
struct TPopupItem
{
    bool shown = false;
    QString caption;
    bool add = false;
};
struct TPopup
{
    TPopupItem first;
    TPopupItem second;
};
// The item browser's pop-up on a tab: "设置为默认项目(&Z)" / "取消默认项目(&Z)" and
// "设置为满意卡项目" / "取消满意卡项目". What a click does is read from here, by the tab the
// menu was opened on, never from the caption.
TPopup ItemPopup(TTab aTab);
// The subcategory window's: "设置为默认茶水(&T)" / "取消默认茶水(&T)" and "设置为默认药水(&P)" /
// "取消默认药水(&P)".
TPopup Type1Popup(TTab aTab);

// The satisfaction-card item is one item: setting one while another is set is refused with
// this text.
inline constexpr QStringView kSatisfyTaken = u"已经有满意卡项目了,无法继续添加!";

// The areas column: the stored ";4:浴场大厅4:浴场房间" without its digits, ":" read as ",",
// the first two characters dropped ("浴场大厅,浴场房间").
QString AreaText(const QString& aStored);

} // namespace GoodsBrowse
