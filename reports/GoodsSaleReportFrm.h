#pragma once

#include "ReportFrameForm.h"

#include "dataset/ClientDataSet.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TCheckComboBox;
class TDataSetGrid;

// The goods sales report, in three modes chosen by ShowType before it shows: 1 the goods
// consumption detail, 3 the day's consumption not settled yet, any other the statistics per
// item as a ranking. Setting ShowType loads; the rows come in the background.
class TGoodsSaleReporTForm : public TReportFrameForm
{
    Q_OBJECT
    Q_PROPERTY(int ShowType READ ShowType WRITE setShowType)
public:
    explicit TGoodsSaleReporTForm(QWidget* parent = nullptr);

    int ShowType() const { return m_showType; }
    void setShowType(int aShowType);
    bool IsRoomArea() const { return m_roomArea; }

    TClientDataSet cdsGoodsSaleDetail;
    TClientDataSet cdsGoodsSaleStat;
    TClientDataSet cdsGoodsType;
    TClientDataSet cdsGoodsType1;
    TClientDataSet cdsGoodsTypeForShow;
    TDataSetGrid* cxgrdDetail = nullptr;
    TDataSetGrid* cxgrdStat = nullptr;
    QLineEdit* edtGoodsID = nullptr;
    TCheckComboBox* cccbGoodsType = nullptr;
    TCheckComboBox* cccbGoodsType1 = nullptr;
    QComboBox* DBLookupComboboxEh1 = nullptr;
    QLabel* lblUserID = nullptr;
    QCheckBox* cbShowAllNoCheckout = nullptr;
    QComboBox* cbOption = nullptr;
    QLabel* lblOption = nullptr;
    QPushButton* btnEdit = nullptr;

    // The statistics' filter of the goods id, types and subclasses chosen.
    void FilterGoodsSaleStat();

protected:
    // The room-area class: every read with the room area, no statistics option.
    TGoodsSaleReporTForm(bool aRoomArea, QWidget* parent);
    void LoadData() override;
    void LoadMessage(int aId, const QVariant& aValue) override;
    void AfterLoad(TClientDataSet& aRows) override;
    void PrepareTemplate(TReport& aReport) override;

private:
    void build();
    void loadGoodsTypes();
    void fillGoodsTypeChecks();
    void showDetailColumns(bool aDetail);

    bool m_roomArea = false;
    int m_showType = 0;
};

// The same report with each row's room area, for a shop in venue mode.
class TGoodsSaleReporTWithRoomAreaForm : public TGoodsSaleReporTForm
{
    Q_OBJECT
public:
    explicit TGoodsSaleReporTWithRoomAreaForm(QWidget* parent = nullptr);
};
