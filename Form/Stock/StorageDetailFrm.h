#pragma once

#include "StockListFrame.h"

class QComboBox;
class TCheckComboBox;

// "库存明细": per month, depot and item the movements with the running balance between the
// opening and the closing stock, built from five server reads.
class TStorageDetailForm : public TStockListForm
{
    Q_OBJECT
    Q_PROPERTY(QString StartMonth READ StartMonth WRITE SetStartMonth)
    Q_PROPERTY(QString EndMonth READ EndMonth WRITE SetEndMonth)
    Q_PROPERTY(QString ShopID READ ShopID WRITE SetShopID)
    Q_PROPERTY(QString DepotID READ DepotID WRITE SetDepotID)
    Q_PROPERTY(QString GoodsID READ GoodsID WRITE SetGoodsID)
public:
    explicit TStorageDetailForm(QWidget* parent = nullptr);

    QString StartMonth() const { return m_start; }
    void SetStartMonth(const QString& v) { m_start = v; }
    QString EndMonth() const { return m_end; }
    void SetEndMonth(const QString& v) { m_end = v; }
    QString ShopID() const { return m_shop; }
    void SetShopID(const QString& v) { m_shop = v; }
    QString DepotID() const { return m_depot; }
    void SetDepotID(const QString& v) { m_depot = v; }
    QString GoodsID() const { return m_goods; }
    void SetGoodsID(const QString& v) { m_goods = v; }

    // The boxes show the properties and the detail is built from them.
    void Build();
    // "刷新(&F)": the properties from the boxes, then the build.
    void Refresh();

    QComboBox* dblcehStartMonth = nullptr;
    QComboBox* dblcehEndMonth = nullptr;
    QComboBox* cxccbShop = nullptr;
    QComboBox* cxlcbDepot = nullptr;
    QComboBox* cxlcbGoods = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnExcel = nullptr;
    QPushButton* bbtnClose = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    QString m_start, m_end, m_shop, m_depot, m_goods;
};
