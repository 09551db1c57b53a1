#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QLineEdit;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;

// "更新日志": the journal rows of a period and shops, as the server keeps them. A caller that
// looks for the traces of one record sets Filter ("F_KEYID=" + quoted key): the window then
// reads the whole journal of the shops and shows only the rows the filter keeps.
class TDataUpLoadLogBrowseForm : public TBaseForm
{
    Q_OBJECT
    Q_PROPERTY(QString Filter READ Filter WRITE SetFilter)
public:
    explicit TDataUpLoadLogBrowseForm(QWidget* parent = nullptr);

    QString Filter() const { return cdsDataUpLoadLog.Filter(); }
    void SetFilter(const QString& aFilter);

    // Public so that tests press it as the button does.
    void bbtnSearchClick();
    // The member history's jumps to a record that is gone open this window, filtered on it.
    static void InstallForMemberHistory();

    TClientDataSet cdsDataUpLoadLog;
    QLineEdit* edtStart = nullptr;
    QLineEdit* edtEnd = nullptr;
    TCheckComboBox* cbbShop = nullptr;
    TDataSetGrid* cxgrdbtvDataUpLoadLog = nullptr;
    QPushButton* bbtnSearch = nullptr;
    QPushButton* bbtnPrintGrid = nullptr;
    QPushButton* bbtnReturn = nullptr;
};
