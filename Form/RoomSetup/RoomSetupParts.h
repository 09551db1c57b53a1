#pragma once

#include <QString>

class QComboBox;
class QFrame;
class QWidget;
class TCheckComboBox;
class TClientDataSet;

#include <QStringView>

// Pieces the room set-up windows share.
namespace RoomSetupParts {

// A field of the current row as trimmed text; empty when null or not there.
QString Text(const TClientDataSet& aRows, QStringView aField);

// The hidden "恭喜,保存成功" panel that FlashSavedTip shows.
QFrame* SavedTip(QWidget* aParent);
// Fills aBox with the saleable goods ("id  name", the id as data), nothing chosen; with
// aNone first an empty entry that chooses none.
void FillSaleGoods(QComboBox* aBox, bool aNone);
// A choice of one shop ("id name", the id as data), on the station's shop.
QComboBox* ShopChooser(QWidget* aParent);
// The shop chosen, the station's own when none is.
QString ChosenShop(const QComboBox* aBox);
// The checked shops, the user's shops when none is checked, the station's own without either.
QString ChosenShops(const TCheckComboBox* aShops);

} // namespace RoomSetupParts
