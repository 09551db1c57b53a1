#pragma once

#include "BaseFrm.h"

#include <functional>

class QComboBox;
class QPushButton;
class TCheckComboBox;
class TPickListPanel;

// "项目区域设置": the sale items of a shop on the left, those chosen on the right; the room
// types ticked become the areas of every chosen item at once.
class TGoodsAreaForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TGoodsAreaForm(QWidget* parent = nullptr);
    ~TGoodsAreaForm() override;

    void bbtnRefreshClick();
    // "设置所选项目的项目区域": true when the areas were set.
    bool btnSetAreaClick();
    // The area text of the ticked room types.
    QString AreaText() const;

    QComboBox* cbbShop = nullptr;
    TCheckComboBox* cxccbArea = nullptr;
    TPickListPanel* pnlPick = nullptr;
    QPushButton* btnSetArea = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnReturn = nullptr;
};

// The item list's "项目区域": modal over aParent.
void OpenGoodsArea(QWidget* aParent);
