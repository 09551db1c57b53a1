#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// "手牌编辑": one hand tag added or edited, or many added in a row with their numbers
// counted on.
class THandBrandEditForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit THandBrandEditForm(QWidget* parent = nullptr);

    // Empty: a new hand tag; else the F_ID of the tag to edit (loaded from the server).
    void SetID(const QString& aID);
    QString ID() const { return m_id; }

    // Saves the row; true when the server took it.
    bool bbtnSaveClick();
    void btnReadCardClick();
    void btnClearCabinetLockClick();
    // The checks on leaving the number and card boxes; false when refused.
    bool dbeShowIDExit();
    bool dbeCardIdExit();

    TClientDataSet cdsHandBrand{QStringLiteral("cdsHandBrand")};

    QLineEdit* dbeShowID = nullptr;
    QComboBox* dblcehShop = nullptr;
    QComboBox* dbcbState = nullptr;
    QLineEdit* dbeCardId = nullptr;
    QComboBox* dblcehHandBrandType = nullptr;
    QComboBox* dbcbbType = nullptr;
    QLineEdit* dbeCabinetLockCardId = nullptr;
    QPushButton* btnReadCard = nullptr;
    QPushButton* btnClearCabinetLock = nullptr;
    QCheckBox* cbContinuous = nullptr;
    QCheckBox* cbSkip4 = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnClose = nullptr;
    QLabel* lblInfo = nullptr;
    QLabel* lblCount = nullptr;
    QFrame* pnlSaved = nullptr;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void appendNew(const QString& aShowID, const QString& aShop, const QString& aType,
                   const QString& aState, const QString& aSex);
    void showRow();
    void storeRow();
    void cancelRow();
    QString ownID() const;

    QString m_id;
    int m_added = 0;
};
