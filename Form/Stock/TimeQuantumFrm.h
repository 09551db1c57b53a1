#pragma once

#include "ClientPriceLogic.h"
#include "RecordForms.h"

class QComboBox;
class QLineEdit;

// "时段管理": the periods of the selector's shop that member prices refer to, edited under
// their list (a single-window editor); a new period runs from "00:00:00" to "23:59:59".
class TTimeQuantumForm : public TRecordEditorForm
{
    Q_OBJECT
public:
    explicit TTimeQuantumForm(QWidget* parent = nullptr);
    ~TTimeQuantumForm() override;

    TTimeQuantumLogic& Logic() { return static_cast<TTimeQuantumLogic&>(EditorLogic()); }

    QComboBox* cxcbShop = nullptr; // the shop whose periods are listed (right 23)
    QLineEdit* dbeName = nullptr;
    QLineEdit* dbeStartTime = nullptr;
    QLineEdit* dbeEndTime = nullptr;
    QComboBox* cxdblcbShopID = nullptr;

protected:
    QWidget* NewRowFocus() const override;

private:
    TClientDataSet m_shops{QStringLiteral("cdsShop")};
};
