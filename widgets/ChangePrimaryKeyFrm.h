#pragma once

#include "BaseFrm.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Renumbers the key of one record on the application server, with a journal entry.
class TChangePrimaryKeyForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TChangePrimaryKeyForm(QWidget* parent = nullptr);

    QString OldKey() const { return FOldKey; }
    void SetOldKey(const QString& aValue);
    QString TableName() const { return FTableName; }
    void SetTableName(const QString& aValue);
    QString PrimaryName() const { return FPrimaryName; }
    void SetPrimaryName(const QString& aValue);
    QString FormName() const { return FFormName; }
    void SetFormName(const QString& aValue);
    QString NewKey() const { return FNewKey; }

    QLineEdit* editNewKey() const { return m_editNewKey; }
    void btnOKClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString FOldKey;
    QString FTableName;
    QString FPrimaryName;
    QString FFormName;
    QString FNewKey;
    QLabel* m_heading;
    QLineEdit* m_editOldKey;
    QLabel* m_lblNewKey;
    QLineEdit* m_editNewKey;
    QPushButton* m_btnOK;
};
