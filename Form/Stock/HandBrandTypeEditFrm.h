#pragma once

#include "HandBrandTypeEditLogic.h"
#include "RecordForms.h"

class QComboBox;
class QLineEdit;
class TCheckComboBox;

// "手牌类型" (HandBrandTypeEditLogic.h): the window over its logic.
class THandBrandTypeEdiTForm : public TRecordEditorForm
{
    Q_OBJECT
public:
    explicit THandBrandTypeEdiTForm(QWidget* parent = nullptr);
    ~THandBrandTypeEdiTForm() override;

    THandBrandTypeEditLogic& Logic()
    {
        return static_cast<THandBrandTypeEditLogic&>(EditorLogic());
    }

    TCheckComboBox* cxccbShop = nullptr; // "店号": the shops listed (right 23)
    QLineEdit* dbeName = nullptr;
    QLineEdit* dbeMoney = nullptr; // "最低消费", at most 15 characters
    QComboBox* cxdblcbShopID = nullptr;
    QLineEdit* dbeRemark = nullptr;

protected:
    QWidget* NewRowFocus() const override;
    void closeEvent(QCloseEvent* aEvent) override;
};
