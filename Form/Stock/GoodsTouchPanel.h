#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

// The item editor's page "Q7设置": under which service kind ("服务类别": 茶水, 药水, 服务) and
// subcategory ("服务小类") the shop's touch devices offer the item, and "保存服务小类" for a
// subcategory of its own. The window wires it to its logic.
class TGoodsTouchPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TGoodsTouchPanel(QWidget* aParent);
    ~TGoodsTouchPanel() override;

    QComboBox* cbServiceType = nullptr; // typed or chosen
    QComboBox* cbCategory = nullptr;
    QLineEdit* edtNewCategory = nullptr;
    QPushButton* btnSaveCategory = nullptr;
};
