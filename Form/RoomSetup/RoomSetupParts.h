#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <utility>

class QComboBox;
class TDataSetGrid;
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

// The stored layouts of a window's grids ("GridIni/..." under the program folder): each
// added grid takes its stored layout at once and stores it again when the keeper goes. A
// member of the window declared after everything else, so that it goes while the grids are
// still there.
class TGridLayouts
{
public:
    TGridLayouts() = default;
    TGridLayouts(const TGridLayouts&) = delete;
    TGridLayouts& operator=(const TGridLayouts&) = delete;
    ~TGridLayouts();
    void Add(TDataSetGrid& aGrid, const QString& aFile);

private:
    QList<std::pair<QPointer<TDataSetGrid>, QString>> m_grids;
};

} // namespace RoomSetupParts
