#pragma once

#include "BaseFrm.h"

#include "dataset/ClientDataSet.h"

#include <QDateTime>

class QLineEdit;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;

// "登录日志": the server's login and user log of a period for the checked shops.
class TLoginLogBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TLoginLogBrowseForm(QWidget* parent = nullptr);

    // The period the window opens with: the last three months up to aNow.
    void PresetPeriod(const QDateTime& aNow);
    // "刷新(&F)".
    void LoadLoginLog();

    TClientDataSet cdsLoginLog;

    QLineEdit* dtpStart = nullptr;
    QLineEdit* dtpEnd = nullptr;
    TCheckComboBox* cxccbShop = nullptr;
    TDataSetGrid* grdLog = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnClose = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    bool m_shown = false;
};
