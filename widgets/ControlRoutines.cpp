#include "ControlRoutines.h"

#include "CheckComboBox.h"
#include "dataset/ClientDataSet.h"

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
