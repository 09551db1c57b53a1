/*
 * Declares the room editor window, whose inherited record handling works on a TWorkerRoomLogic.
 */
#pragma once

#include "RecordForms.h"
#include "WorkerRoomLogic.h"

class QComboBox;
class QLineEdit;

// "技师房编辑" (WorkerRoomLogic.h).
class TWorkerRoomForm : public TRecordEditorForm
{
    Q_OBJECT
public:
    explicit TWorkerRoomForm(QWidget* parent = nullptr);
    ~TWorkerRoomForm() override;

    // The cast holds because the constructor hands the base a TWorkerRoomLogic.
    TWorkerRoomLogic& Logic() { return static_cast<TWorkerRoomLogic&>(EditorLogic()); }

    QLineEdit* dbeName = nullptr;
    QComboBox* cxdblcbShopID = nullptr;

protected:
    QWidget* NewRowFocus() const override;
};
