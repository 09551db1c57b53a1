#pragma once

#include "MemberFinger.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// "查找会员": the front desk's search box. It opens the member browser empty, and on OK
// hands it the typed text; a finger the reader recognises meanwhile fills in the member's
// card number and closes with OK. Nothing typed lists every member, page by page.
class TClientFindForm : public QDialog
{
    Q_OBJECT
public:
    static constexpr QStringView kCaption = u"查找会员      (只显示20条查询结果)";

    explicit TClientFindForm(QWidget* parent = nullptr);
    ~TClientFindForm() override;

    // The opener of the board and the members gateway: right 6, the browser shown empty,
    // this dialog modal, and on OK the browser loaded with the typed text.
    static void FindClient(QWidget* aOwner);

    QString Text() const;
    // A finger recognised: the card number in the box, and OK.
    void FingerFound(const QString& aClientID);

    QLineEdit* edtID;
    QPushButton* bbtnFind;
    QPushButton* bbtnCancel;

private:
    TMemberFingerFinder m_finger;
};
