#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QLineEdit;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;

// "停卡日志浏览": the recorded stops and restarts of members' cards for a period, shops and
// card number, printed as a list.
class TClientStateChangeLogForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TClientStateChangeLogForm(QWidget* parent = nullptr);

    // Public so that tests press it as the button does.
    void bbtnSearchClick();
    // The business day around aNow: the start and end the boxes get.
    void SetBusinessDay(const QDateTime& aNow);

    TClientDataSet cdsLog;
    QLineEdit* edtStart = nullptr;
    QLineEdit* edtEnd = nullptr;
    TCheckComboBox* cbbShop = nullptr;
    QLineEdit* edtClientID = nullptr;
    TDataSetGrid* grdLog = nullptr;
    QPushButton* bbtnSearch = nullptr;
    QPushButton* bbtnPrintGrid = nullptr;
    QPushButton* bbtnReturn = nullptr;
};
