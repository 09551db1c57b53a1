#pragma once

#include "BaseFrm.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

// "修改结帐方式": the new payment type of a bill or recharge paid with one type. The caller
// gives what is changed, its amount and its current type, and saves the type chosen; the
// dialog refuses a type that cannot change and a choice of the same type, staying open.
class TChangeCheckoutTypeForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TChangeCheckoutTypeForm(QWidget* parent = nullptr);

    // The offered types: "现金", "银行卡", then the shop's checkout types other than those two.
    static QStringList OfferedTypes();
    // Fills the labels and the types; aCurrent is preselected when offered.
    void SetChange(const QString& aCaption, const QString& aAmount, const QString& aCurrent);
    // The type chosen; empty when nothing was.
    QString NewType() const { return m_newType; }

    // Modal: the type chosen, empty when cancelled. Tests put their own in place of the
    // window (the default shows this dialog).
    using TShow = std::function<QString(QWidget* aOwner, const QString& aCaption,
                                        const QString& aAmount, const QString& aCurrent)>;
    static TShow& Shower();
    static QString ShowChangeCheckoutType(QWidget* aOwner, const QString& aCaption,
                                          const QString& aAmount, const QString& aCurrent);
    // Puts ShowChangeCheckoutType behind the members gateway for the other areas.
    static void InstallGateway();

    // "确定": the refusal shown, or the type taken and the dialog closed.
    void bbtnOtherSaveClick();

    QLabel* lblCheckOutID = nullptr;
    QLabel* lblCheckInfo = nullptr;
    QLabel* lblatype = nullptr;
    QComboBox* cbCheckOutType = nullptr;
    QPushButton* bbtnOtherSave = nullptr;
    QPushButton* bbtnOtherExit = nullptr;

private:
    QString m_current;
    QString m_newType;
};
