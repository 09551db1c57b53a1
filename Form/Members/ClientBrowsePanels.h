#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TCheckComboBox;

// The member browser's panels: the command bar with the shop choice, the list's filters and
// the shop totals above the list, and the pager below it. They hold controls only; the
// window wires them.
class TClientBrowseTopPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TClientBrowseTopPanel(QWidget* parent = nullptr);

    // The panel's height with the totals group shown (105) or hidden (73).
    void ShowTotals(bool aShown);
    // The six value labels: count, balance, stopped count, stopped balance, points, stopped
    // points.
    void SetTotals(const QStringList& aTexts);

    QPushButton* bbtnAdd;
    QPushButton* bbtnEdit;
    QPushButton* bbtnDelete;
    QPushButton* bbtnPrint;
    QPushButton* bbtnReturn;
    QPushButton* bbtnSupplement;
    QPushButton* bbtnPassword;
    QPushButton* bbtnRefresh;
    QPushButton* bbtnSMS;
    QPushButton* bbtnFinger;
    TCheckComboBox* cxccbShop;
    QCheckBox* chkCacheOnly;
    QCheckBox* chkSMSMonthFee;
    QCheckBox* chkShowAll;
    QCheckBox* chkOnlyNormal;
    QGroupBox* gbTotals;
    QLabel* lblAllCount;
    QLabel* lblAllMoney;
    QLabel* lblStopCount;
    QLabel* lblStopMoney;
    QLabel* lblAllIntegral;
    QLabel* lblStopIntegral;
};

class TClientBrowsePagerPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TClientBrowsePagerPanel(QWidget* parent = nullptr);

    void SetPage(int aPage, int aMaxPage);

    QPushButton* btnPrior;
    QPushButton* btnNext;
    QLineEdit* edtPage;
    QLabel* lblPages;
};
