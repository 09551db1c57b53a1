/*
 * Edits the minutes set per queue headship for the automatic change of technician. The constructor
 * loads the shop's headships, fills the combo box from them, passes edits of the two controls to
 * setField and builds the id-to-name maps before it calls finish with the columns. showRow brings
 * a row's values into the controls, and afterRefresh makes the grid fields show names in place of
 * ids.
 */
#include "WaitingTimeForAutoChangedWorkerFrm.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/WorkerQueueRuleClient.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace {

// Id to name of a list with F_ID and F_NAME.
QHash<QString, QString> wtaNames(TClientDataSet* aList)
{
    // A list that is null, closed or lacks one of the two fields gives an empty map; wtaShowNames
    // then shows the bare ids.
    QHash<QString, QString> names;
    if (!aList || !aList->Active() || !aList->FindField(u"F_ID") || !aList->FindField(u"F_NAME"))
        return names;
    // Walks a copy, so the cursor of the list passed in, which may be a shared one, stays where it
    // is.
    TClientDataSet copy;
    copy.SetData(aList->Data());
    copy.Open();
    for (copy.First(); !copy.Eof(); copy.Next())
        names.insert(copy.FieldByName(u"F_ID")->AsString().trimmed(),
                     copy.FieldByName(u"F_NAME")->AsString());
    return names;
}

// A field shown by the name of its id.
void wtaShowNames(TClientDataSet& aRows, QStringView aField, const QHash<QString, QString>& aNames)
{
    // The handler holds its own copy of the map and so does not depend on the caller's. An id
    // without a name is shown as itself: "7" stays "7".
    if (TField* f = aRows.Active() ? aRows.FindField(aField) : nullptr)
        f->OnGetText = [aNames](TField& aSender, QString& aText, bool) {
            const QString id = aSender.AsString().trimmed();
            aText = aNames.value(id, id);
        };
}

} // namespace

TWaitingTimeForAutoChangedWorkerForm::TWaitingTimeForAutoChangedWorkerForm(QWidget* parent)
    : TWorkerQueueTimeSetupForm(TWorkerQueueTimeSetupLogic::Kind::WaitingTimes,
                                u"WaitingTimeForAutoChangedWorkerForm"_s, u"自动换技师时间设置"_s,
                                parent)
{
    {
        TWorkerQueueRuleClient proxy;
        cdsHeadShip.SetData(proxy.GetWorkerQueueHeadShipsData(gShopID));
        cdsHeadShip.Open();
    }
    cbbHeadShip = new QComboBox(pnlEdit);
    cbbHeadShip->setObjectName(u"cbbHeadShip"_s);
    // Ids are stored trimmed because showRow looks them up with findData by a trimmed value.
    for (cdsHeadShip.First(); !cdsHeadShip.Eof(); cdsHeadShip.Next())
        cbbHeadShip->addItem(cdsHeadShip.FieldByName(u"F_NAME")->AsString(),
                             cdsHeadShip.FieldByName(u"F_ID")->AsString().trimmed());
    // Adding the first item selected it. The selection is cleared before the signal is connected,
    // so no field is written by this.
    cbbHeadShip->setCurrentIndex(-1);
    speTime = new QSpinBox(pnlEdit);
    speTime->setObjectName(u"speTime"_s);
    // 0 to 1440 minutes, one full day.
    speTime->setRange(0, 24 * 60);
    auto* minutes = new QHBoxLayout;
    minutes->addWidget(speTime, 1);
    minutes->addWidget(new QLabel(u"分钟"_s, pnlEdit));
    auto* form = new QFormLayout;
    form->addRow(u"职务"_s, cbbHeadShip);
    form->addRow(u"时长"_s, minutes);
    m_editLayout->addLayout(form);
    m_firstEdit = cbbHeadShip;

    guardedConnect(cbbHeadShip, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        // An index of -1, which showRow sets for a headship not in the list, must not write an
        // empty id over the row's own.
        if (aIndex >= 0)
            setField(u"F_HEADSHIPID"_s, cbbHeadShip->itemData(aIndex).toString());
    });
    guardedConnect(speTime, &QSpinBox::valueChanged, this,
                   [this](int aValue) { setField(u"F_TIME"_s, aValue); });

    // Names for the ids: the queue's headships first, the cached ones for any other.
    m_headShipNames = wtaNames(CdsDataSet(&TCdsDSSM::cdsHeadShip));
    // Inserting a hash overwrites equal keys, so this order lets the queue's own name win over the
    // cached one.
    m_headShipNames.insert(wtaNames(&cdsHeadShip));
    m_shopNames = wtaNames(CdsDataSet(&TCdsDSSM::cdsShop));
    finish({{u"F_HEADSHIPID"_s, u"职务"_s},
            {u"F_TIME"_s, u"时长"_s},
            {u"F_SHOPID"_s, u"店号"_s}});
}

void TWaitingTimeForAutoChangedWorkerForm::afterRefresh()
{
    wtaShowNames(Logic.Rows(), u"F_HEADSHIPID", m_headShipNames);
    wtaShowNames(Logic.Rows(), u"F_SHOPID", m_shopNames);
}

void TWaitingTimeForAutoChangedWorkerForm::showRow(const QString& aId)
{
    // Both setters below emit the same signals as the user's edits; the flag marks the time in
    // which the changes come from the row itself.
    m_showing = true;
    pnlEdit->setEnabled(!aId.isEmpty());
    cbbHeadShip->setCurrentIndex(
        cbbHeadShip->findData(Logic.Field(aId, u"F_HEADSHIPID"_s).toString().trimmed()));
    const OleVariant time = Logic.Field(aId, u"F_TIME"_s);
    // A row without a time shows 0 minutes.
    speTime->setValue(time.isNull() ? 0 : time.toInt());
    m_showing = false;
}
