#pragma once

#include "RecordForms.h"
#include "SupplierLogic.h"

// "供应商浏览": the suppliers of the checked shops; one window at a time, owned by the main
// window and shown beside it.
class TSupplierForm : public TRecordBrowseForm
{
    Q_OBJECT
public:
    explicit TSupplierForm(QWidget* parent = nullptr);
    ~TSupplierForm() override;

    TSupplierBrowseLogic& Logic() { return static_cast<TSupplierBrowseLogic&>(BrowseLogic()); }

protected:
    std::unique_ptr<TRecordEditForm> NewEditForm() override;
};
