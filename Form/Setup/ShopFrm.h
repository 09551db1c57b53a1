/*
 * Declares the shop editor, which adds its bound fields, a looked-up month and a one-time closing
 * step to the common record editor.
 */
#pragma once

#include "RecordForms.h"
#include "ShopLogic.h"

class QCheckBox;
class QLineEdit;

// "分店管理": the shops of the chain under their list (a single-window editor).
class TShopForm : public TRecordEditorForm
{
    Q_OBJECT
public:
    explicit TShopForm(QWidget* parent = nullptr);
    ~TShopForm() override;

    // The cast needs no check because the constructor hands the base a TShopLogic; passing another
    // logic class there would make it invalid.
    TShopLogic& Logic() { return static_cast<TShopLogic&>(EditorLogic()); }

    QLineEdit* dbeName = nullptr;
    QLineEdit* dbeAddress = nullptr;
    QLineEdit* dbePhone = nullptr;
    QLineEdit* dbeTitle = nullptr;
    QLineEdit* dbeCardIDPrefix = nullptr;
    QLineEdit* edtCurMonth = nullptr; // "当前月份", shown only
    QCheckBox* dbchCanVip = nullptr;
    QCheckBox* dbchCanRebate = nullptr;
    QCheckBox* dbchGeneralCardType = nullptr;
    QCheckBox* dbchGeneralGoods = nullptr;
    QCheckBox* dbchAllowRecharged = nullptr;

protected:
    QWidget* NewRowFocus() const override;
    void done(int aResult) override;

private:
    void showMonth();
    bool m_closed = false;
};
