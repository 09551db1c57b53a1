#pragma once

#include "HeadShipTraitLogic.h"
#include "RecordForms.h"

class QLineEdit;

// "职务特性": the trait names and remarks; no trait is added or deleted here.
class THeadShipTraiTForm : public TRecordEditorForm
{
    Q_OBJECT
public:
    explicit THeadShipTraiTForm(QWidget* parent = nullptr);
    // The program-wide list keeps no edit left unsaved when the window goes.
    ~THeadShipTraiTForm() override;

    THeadShipTraitLogic& Logic() { return static_cast<THeadShipTraitLogic&>(EditorLogic()); }

    QLineEdit* dbeName = nullptr;
    QLineEdit* dbeRemark = nullptr;

protected:
    QWidget* NewRowFocus() const override;
    void showEvent(QShowEvent* aEvent) override;
};
