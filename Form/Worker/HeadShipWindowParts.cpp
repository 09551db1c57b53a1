/*
 * Builds the shop chooser and the line buttons for the headship windows. The chooser's items carry
 * the shop id as their data, so callers read the choice from there and not from the shown text.
 */
#include "HeadShipWindowParts.h"

#include "AppInfo.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace HeadShipWindowParts {

QComboBox* ShopChooser(QWidget* aParent, const QString& aName, TClientDataSet* aShops)
{
    auto* box = new QComboBox(aParent);
    box->setObjectName(aName);
    box->addItem(QString(), QString());
    TClientDataSet* shops = aShops ? aShops : CdsDataSet(&TCdsDSSM::cdsShop);
    if (shops && shops->Active()) {
        TClientDataSet walk;
        // The walk uses a cloned cursor, so a list shared with other windows keeps its current
        // row.
        walk.CloneCursor(shops, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const QString id = walk.FieldByName(u"F_ID"_s)->AsString().trimmed();
            box->addItem(id + u' ' + walk.FieldByName(u"F_NAME"_s)->AsString().trimmed(), id);
        }
    }
    // findData gives -1 for a shop that is not in the list; qMax turns that into 0, the empty
    // entry.
    if (!gShopID.isEmpty())
        box->setCurrentIndex(qMax(0, box->findData(gShopID)));
    box->setEnabled(!gShopID.isEmpty() && HasRightChar(gPopedomValue, 23));
    return box;
}

QPushButton* Button(QWidget* aParent, QBoxLayout* aLine, const QString& aCaption,
                    const QString& aName)
{
    auto* b = new QPushButton(aCaption, aParent);
    b->setObjectName(aName);
    aLine->addWidget(b);
    return b;
}

} // namespace HeadShipWindowParts
