/*
 * Shared helpers for the room set-up windows: reading a field as text, filling choice boxes,
 * working out the chosen shop and keeping grid layouts. Where no shop is chosen, the choice falls
 * back to gShopID.
 */
#include "RoomSetupParts.h"

#include "AppInfo.h"
#include "SharedLookups.h"
#include "WorkerQueueQueryWidgets.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace RoomSetupParts {

QString Text(const TClientDataSet& aRows, QStringView aField)
{
    const TField* f = aRows.FindField(aField);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

QFrame* SavedTip(QWidget* aParent)
{
    auto* tip = new QFrame(aParent);
    tip->setObjectName(u"pnlSaved"_s);
    (new QHBoxLayout(tip))->addWidget(new QLabel(u"恭喜,保存成功"_s, tip));
    tip->hide();
    return tip;
}

void FillSaleGoods(QComboBox* aBox, bool aNone)
{
    aBox->clear();
    if (aNone)
        aBox->addItem(QString(), QString());
    // Walks the shared data set itself, not a clone, so its current record moves to the end.
    if (TClientDataSet* onSale = CdsDataSet(&TCdsDSSM::cdsVGoodsIsSale); onSale && onSale->Active())
        for (onSale->First(); !onSale->Eof(); onSale->Next())
            aBox->addItem(Text(*onSale, u"F_ID") + u"  "_s + Text(*onSale, u"F_NAME"),
                          Text(*onSale, u"F_ID"));
    // Set last, because adding the first item to an empty box makes it current.
    aBox->setCurrentIndex(-1);
}

QComboBox* ShopChooser(QWidget* aParent)
{
    auto* box = new QComboBox(aParent);
    box->setMinimumWidth(200);
    for (const auto& item : ShopCheckComboPlan().items)
        box->addItem(item.description, item.shortDescription);
    // If the station's shop is not among the items, findData gives -1 and nothing is chosen;
    // ChosenShop then still answers gShopID.
    box->setCurrentIndex(box->findData(gShopID));
    return box;
}

QString ChosenShop(const QComboBox* aBox)
{
    return aBox->currentIndex() >= 0 ? aBox->currentData().toString() : gShopID;
}

QString ChosenShops(const TCheckComboBox* aShops)
{
    const QString shops = WorkerQueueQueryWidgets::CheckedShops(aShops);
    return shops.isEmpty() ? gShopID : shops;
}

TGridLayouts::~TGridLayouts()
{
    // The QPointer turns null once its grid is destroyed, and such an entry is skipped.
    for (const auto& [grid, file] : m_grids)
        if (grid)
            WorkerQueueQueryWidgets::SaveGridLayout(*grid, file);
}

void TGridLayouts::Add(TDataSetGrid& aGrid, const QString& aFile)
{
    WorkerQueueQueryWidgets::RestoreGridLayout(aGrid, aFile);
    m_grids.append({&aGrid, aFile});
}

} // namespace RoomSetupParts
