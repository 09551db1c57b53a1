#pragma once

#include <QString>

class QBoxLayout;
class QComboBox;
class QPushButton;
class QWidget;
class TClientDataSet;

// What the headship windows share: the shop chooser and the button of a button line.
namespace HeadShipWindowParts {

// The chooser of the shop whose rows a window lists: an empty entry, then "id name" of every
// shop of aShops (the program-wide list when null), the user's shop chosen; open with right 23
// on a station of a shop, closed otherwise.
QComboBox* ShopChooser(QWidget* aParent, const QString& aName, TClientDataSet* aShops = nullptr);
// A button named aName added to aLine.
QPushButton* Button(QWidget* aParent, QBoxLayout* aLine, const QString& aCaption,
                    const QString& aName);

} // namespace HeadShipWindowParts
