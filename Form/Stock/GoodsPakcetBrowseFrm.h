#pragma once

#include "GoodsPacketLogic.h"
#include "RecordForms.h"

class QCheckBox;

// "项目套餐浏览": the packages of the checked shops, item by item; closing reloads the shared
// goods data, whose package list the checkout reads.
class TGoodsPakcetBrowseForm : public TRecordBrowseForm
{
    Q_OBJECT
public:
    explicit TGoodsPakcetBrowseForm(QWidget* parent = nullptr);
    ~TGoodsPakcetBrowseForm() override;

    TGoodsPacketBrowseLogic& Logic()
    {
        return static_cast<TGoodsPacketBrowseLogic&>(BrowseLogic());
    }

    QCheckBox* chkHideStopped = nullptr; // "隐藏停用套餐"

protected:
    std::unique_ptr<TRecordEditForm> NewEditForm() override;
    OleVariant NewRecordKey() const override { return OleVariant(QStringLiteral("-1")); }
    void closeEvent(QCloseEvent* aEvent) override;
};
