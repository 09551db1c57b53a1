/*
 * Declares the depot editor window, a thin layer over the generic record editor that exposes its
 * field widgets.
 */
#pragma once

#include "DepotLogic.h"
#include "RecordForms.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// "仓库管理": the depots, edited under their list (a single-window editor).
class TDepoTForm : public TRecordEditorForm
{
    Q_OBJECT
public:
    explicit TDepoTForm(QWidget* parent = nullptr);
    ~TDepoTForm() override;

    // The cast holds because the constructor gives the base class a TDepotLogic.
    TDepotLogic& Logic() { return static_cast<TDepotLogic&>(EditorLogic()); }

    QLineEdit* dbeName = nullptr;
    QComboBox* cxdblcbShopID = nullptr;
    QLineEdit* dbeOrderIndex = nullptr;
    QCheckBox* dbchAvailable = nullptr;

protected:
    QWidget* NewRowFocus() const override;
};
