#pragma once

#include "BaseFrm.h"
#include "DateTime.h"

#include <QString>

#include <memory>

class QDateTimeEdit;
class QPushButton;
class TCheckComboBox;
class TClientDataSet;
class TDataSetGrid;

// "项目拆单转单日志": the rows of the item change log that splits and transfers wrote,
// for a period and the chosen shops, read-only.
class TConsumeChangeLogBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TConsumeChangeLogBrowseForm(QWidget* parent = nullptr);
    ~TConsumeChangeLogBrowseForm() override;

    // "刷新(&F)": the log of the period's dates (no time of day) and the chosen shops.
    void bbtnRefrushClick();
    // The shop text handed to the server: the checked shops, each quoted, joined by ",".
    QString ShopText() const;
    // The day texts ("yyyy-MM-dd") of a period's ends.
    static QString DayText(const QDateTime& aMoment);
    TClientDataSet& Log() { return *m_log; }

private:
    TClientDataSet* m_log; // the shared change log, else m_ownLog
    std::unique_ptr<TClientDataSet> m_ownLog;
    QDateTimeEdit* cxdtedtStart;
    QDateTimeEdit* cxdtedtEnd;
    TCheckComboBox* cxccbShop;
    QPushButton* bbtnRefrush;
    QPushButton* bbtnClose;
    TDataSetGrid* cxgrdMain;
};
