#pragma once

#include "BaseFrm.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// What issuing or collecting one hand tag came to, as the dialog shows it.
struct THandBrandActivateResult
{
    QString HandBrand; // the tag's show number, empty when the text matched no tag
    QString Status;    // "回收->发牌" or "发牌->回收"
    QString Result;    // "发牌成功", "发牌失败:" + the refusal, …
    bool Done = false;
};

class THandBrandActivateLogic
{
public:
    THandBrandActivateLogic() = delete;

    // The tag of the typed or swiped text in the shop's hand tags: by card number first, then
    // by show number; empty id when neither matches.
    static QString FindHandBrandID(const QString& aText, QString& oShowID);
    // Issues (aOpen) or collects the tag of aText on the server; a done change goes to the
    // data-change journal when the system keeps it.
    static THandBrandActivateResult Activate(const QString& aText, bool aOpen);
};

// "手牌发牌/回收": issues and collects hand tags by card or number.
class THandBrandActivateForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit THandBrandActivateForm(QWidget* parent = nullptr);
    ~THandBrandActivateForm() override;

    void btnActivateClick() { run(true); }
    void btnDeActivateClick() { run(false); }
    void pcHandBrandActivateChange();

    QTabWidget* pcHandBrandActivate = nullptr;
    QLineEdit* edtActivate = nullptr;
    QLineEdit* edtDeActivate = nullptr;
    QPushButton* btnActivate = nullptr;
    QPushButton* btnDeActivate = nullptr;
    QLabel* lblHandBrand = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblResult = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void run(bool aOpen);
};
