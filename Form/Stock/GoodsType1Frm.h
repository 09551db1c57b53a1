#pragma once

#include "GoodsType1Logic.h"
#include "RecordForms.h"

class QLabel;
class QTabBar;

// "消费项目小类" / "库存产品小类" / "产品小类": the subcategories of the kind with their
// switches, order and (stock products of a video-on-demand shop) points amount; the sale
// kind's pop-up keeps the shop's default tea and spice subcategories.
class TGoodsType1Form : public TRecordEditorForm
{
    Q_OBJECT
    Q_PROPERTY(QString ShowType READ ShowType WRITE SetShowType)
public:
    explicit TGoodsType1Form(QWidget* parent = nullptr, const QString& aShowType = QString());
    ~TGoodsType1Form() override;

    TGoodsType1Logic& Logic() { return static_cast<TGoodsType1Logic&>(EditorLogic()); }
    QString ShowType() const
    {
        return static_cast<TGoodsType1Logic&>(const_cast<TGoodsType1Form*>(this)->EditorLogic())
            .ShowType();
    }
    void SetShowType(const QString& aShowType);

    GoodsBrowse::TTab CurrentTab() const;
    void SetTab(GoodsBrowse::TTab aTab);
    void PreparePopup();
    void pmmiTeaClick();
    void pmmiSpiceClick();
    // The name typed was taken into the row.
    void NameChanged();

    QTabBar* tcType = nullptr; // "消费项目小类", "默认茶水类别", "默认药水类别"
    QLineEdit* dbeName = nullptr;
    QComboBox* dbcbState = nullptr;
    QCheckBox* dbchIsStorage = nullptr;
    QCheckBox* dbchIsSale = nullptr;
    QCheckBox* dbchIsPackage = nullptr;
    QLineEdit* dbeIntegral = nullptr;
    QLineEdit* dbeOrderIndex = nullptr;
    QCheckBox* dbchAvailable = nullptr;
    QMenu* pmType = nullptr;
    QAction* pmmiTea = nullptr;
    QAction* pmmiSpice = nullptr;

protected:
    QWidget* NewRowFocus() const override;
    void showEvent(QShowEvent* aEvent) override;

private:
    void applyTab();
    void reload();
    void setColumnShown(const QString& aField, bool aShown);

    bool m_typeSet = false;
};
