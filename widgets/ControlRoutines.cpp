#include "ControlRoutines.h"

#include "CheckComboBox.h"
#include "KivDeskRoutines.h"
#include "SharedLookups.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPointer>

using namespace Qt::StringLiterals;

bool FillCheckComboFromCds(TCheckComboBox* aBox, TClientDataSet* aDataSet)
{
    if (!aBox || !aDataSet)
        return false;
    aBox->ClearItems();
    aDataSet->DisableControls();
    struct Enable
    {
        TClientDataSet* ds;
        ~Enable() { ds->EnableControls(); }
    } enable{aDataSet};
    const TField* name = aDataSet->FieldByName(u"F_NAME");
    for (aDataSet->First(); !aDataSet->Eof(); aDataSet->Next())
        aBox->AddItem(name->AsString());
    return true;
}

int CountCheckedItems(const QWidget* aControl)
{
    const auto* box = qobject_cast<const TCheckComboBox*>(aControl);
    if (!box)
        return 0;
    int count = 0;
    for (int i = 0; i < box->ItemCount(); ++i)
        count += box->Checked(i) ? 1 : 0;
    return count;
}

void FillDayLockUsedTimes(QComboBox* aComboBox)
{
    if (!aComboBox)
        return;
    aComboBox->clear();
    aComboBox->addItems(DayLockUsedTimeTexts());
    aComboBox->setCurrentIndex(aComboBox->count() > 0 ? 0 : -1);
}

namespace {

// Delete on the shop selector unchecks every shop.
class ClearOnDelete : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
            auto* box = static_cast<TCheckComboBox*>(watched);
            for (int i = 0; i < box->ItemCount(); ++i)
                box->SetChecked(i, false);
            return true;
        }
        return false;
    }
};

} // namespace

void FillShopCheckCombo(QWidget* aCombo)
{
    auto* box = qobject_cast<TCheckComboBox*>(aCombo);
    if (!box)
        return;
    const TShopCheckComboPlan plan = ShopCheckComboPlan();
    box->ClearItems();
    for (const auto& item : plan.items)
        box->AddItem(item.description, item.shortDescription);
    if (plan.checkedIndex >= 0 && plan.checkedIndex < box->ItemCount())
        box->SetChecked(plan.checkedIndex, true);
    box->setEnabled(plan.enabled);
    const QString filterName = u"clearOnDelete"_s;
    if (!box->findChild<QObject*>(filterName, Qt::FindDirectChildrenOnly)) {
        auto* filter = new ClearOnDelete(box);
        filter->setObjectName(filterName);
        box->installEventFilter(filter);
    }
}

void FlashSavedTip(QFrame* aPanel, const QColor& aColor, unsigned aMs)
{
    if (!aPanel)
        return;
    QPointer<QAbstractButton> save;
    if (QWidget* form = aPanel->parentWidget(); form && form->isWindow())
        save = form->findChild<QAbstractButton*>(QStringLiteral("bbtnSave"));
    if (save)
        save->setEnabled(false);
    aPanel->show();
    const QList<QWidget*> controls = aPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (!controls.isEmpty()) {
        QPalette p = controls.first()->palette();
        p.setColor(QPalette::WindowText, aColor);
        controls.first()->setPalette(p);
    }
    const QPointer<QFrame> panel(aPanel);
    DelayMs(aMs);
    if (panel)
        panel->hide();
    if (save)
        save->setEnabled(true);
}

void ApplyGridFilterToCds(TDataSetGrid* aView)
{
    TClientDataSet* ds = aView ? aView->model()->DataSet() : nullptr;
    if (!ds)
        return;
    try {
        ds->SetFiltered(false);
        ds->SetFilter(aView->model()->filterText());
        ds->SetFiltered(true);
    } catch (...) {
        ds->SetFilter(QString());
    }
}
