#pragma once

#include "Kiv.CashPro.Types.h"
#include "OleVariant.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class TClientDataSet;
struct TAlertStyle;

// The kinds of the newer cashier's sliding notices; also the index of their icon.
enum TQuorAlertKind { qakError = 0, qakHint = 1, qakWarning = 2, qakInfo = 3, qakSuccess = 4 };

// What the base of the newer cashier's windows decides, apart from the window.
class TQuorBaseLogic
{
public:
    TQuorBaseLogic() = delete;
    // The notice's caption: the one given, else the kind's own ("错误", "提示", "警告",
    // "信息", "成功"); empty for an unknown kind without a caption.
    static QString AlertCaption(int aKind, const QString& aCaption);
    // The notices of these windows: at the top right of the screen, 400 wide and at least 50
    // high, 3000 ms each, three at a time, sliding in from the left and out to the right.
    static TAlertStyle AlertStyle();
};

// The base of the newer cashier's windows and dialogs: a result callback, the current shop,
// sliding notices, the message box, a balloon hint and one way to raise an error. Modal
// results are 1 for OK and 2 for cancel; closing the window otherwise answers 2. Openers own
// the window (on the stack, or deleted after the modal call returns); a window shown without
// waiting is given Qt::WA_DeleteOnClose by its opener.
class TQuorBaseForm : public QDialog
{
    Q_OBJECT
public:
    // Called with a list of ids, or with none (nullptr).
    using TCallBack = std::function<void(const QStringList* aList)>;
    using TOnAfter = std::function<void(const OleVariant& aValue)>;

    explicit TQuorBaseForm(QWidget* parent = nullptr);
    ~TQuorBaseForm() override;

    void SetCallBack(TCallBack aCallBack) { FCallBack = std::move(aCallBack); }
    void SetOnAfter(TOnAfter aOnAfter) { FOnAfter = std::move(aOnAfter); }
    bool HasCallBack() const { return bool(FCallBack); }
    bool HasOnAfter() const { return bool(FOnAfter); }
    // The shop this window works for, taken when it was created.
    const QString& CurShopId() const { return FCurShopId; }

    // Calls CallBack with the list when one is set.
    void DoCallBack(const QStringList* aList);
    // Calls OnAfter with the value when one is set.
    void DoOnAfter(const OleVariant& aValue);
    // A sliding notice; an empty caption becomes the kind's own.
    void ShowAlert(int aKind, const QString& aText, const QString& aCaption = QString());
    // The program's message box with the information icon; the pressed button.
    int ShowInfo(const QString& aText);
    // The shared balloon hint at the control.
    void ShowBalloon(QWidget* aControl, const QString& aText);
    // The filter through SetCdsFilter, which logs a bad filter instead of raising.
    void SetFilter(TClientDataSet& aDataSet, const QString& aFilter);
    // Raises EKivException with the text.
    [[noreturn]] void RaiseError(const QString& aText);

    void done(int aResult) override;
    void reject() override;

protected:
    // Runs as the window closes, whatever closed it: clears CallBack and OnAfter.
    // Descendants that act on closing do so first and then call this.
    virtual void FormClose();

private:
    TCallBack FCallBack;
    TOnAfter FOnAfter;
    QString FCurShopId;
};
