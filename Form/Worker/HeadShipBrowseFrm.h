/*
 * Declares a thin layer over TRecordEditorForm that adds typed access to the logic and pointers to
 * the input controls.
 */
#pragma once

#include "HeadShipLogic.h"
#include "RecordForms.h"

class QCheckBox;
class QLineEdit;

// "职务管理": the worker headships, edited under their list (a single-window editor).
class THeadShipBrowseForm : public TRecordEditorForm
{
    Q_OBJECT
public:
    explicit THeadShipBrowseForm(QWidget* parent = nullptr);
    ~THeadShipBrowseForm() override;

    // The cast is unchecked and holds because the constructor passes the base a THeadShipLogic;
    // change both together.
    THeadShipLogic& Logic() { return static_cast<THeadShipLogic&>(EditorLogic()); }

    // These pointers are null until the constructor body assigns them.
    QLineEdit* dbeName = nullptr;
    QLineEdit* dbeOrderIndex = nullptr;
    QCheckBox* dbchIsQueue = nullptr;
    QCheckBox* dbchAttendance = nullptr;
    QCheckBox* dbchIsNamedPrior = nullptr;
    QCheckBox* dbchIsNamedStop = nullptr;
    QCheckBox* dbchIsOverTimeStop = nullptr;
    QCheckBox* dbchIsChangeModel = nullptr;
    QCheckBox* dbchIsOverTimeForEarlyWork = nullptr;
    QCheckBox* dbchAvailable = nullptr;
};
