#pragma once

#include "BaseFrm.h"
#include "CardPassWordLogic.h"
#include "dataset/ClientDataSet.h"

#include <QDialog>

class QComboBox;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class TDataSetGrid;

// "卡密钥管理": the card keys of a shop ("所有卡密钥") and the keys of its issued cards
// ("已发卡密钥"), each key shown as the stored digest; "Excel导入" (right 263) imports more.
class TCardPassWordForm : public QDialog
{
    Q_OBJECT
public:
    explicit TCardPassWordForm(QWidget* parent = nullptr);

    void btnRefreshClick();
    void btnBatchClick();

    QComboBox* dblcShop = nullptr;
    QTabWidget* pcKeys = nullptr;
    TDataSetGrid* grdKeys = nullptr;
    TDataSetGrid* grdIssued = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnBatch = nullptr;
    QPushButton* btnClose = nullptr;

    TClientDataSet cdsKeys{QStringLiteral("cdsCardPassWord")};
    TClientDataSet cdsIssued{QStringLiteral("cdsCardPassWordIssued")};
};

// "从Excel导入卡密钥": reads card keys from the first sheet and inserts them one by one.
class TAddCardPassWordByReadxlsForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TAddCardPassWordByReadxlsForm(QWidget* parent = nullptr);

    void btnOpenClick();
    void OpenFile(const QString& aFileName);
    void btnSaveClick();
    void btnDeleteClick();

    TCardPassWordLogic& Logic() { return m_logic; }

    TDataSetGrid* grdKeys = nullptr;
    QListWidget* lbDone = nullptr;
    QListWidget* lbError = nullptr;
    QProgressBar* pbRead = nullptr;
    QPushButton* btnOpen = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnClose = nullptr;

private:
    TCardPassWordLogic m_logic;
};
