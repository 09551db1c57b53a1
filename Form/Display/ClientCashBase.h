#pragma once

#include "ClientCashLogic.h"
#include "CustomerDisplay.h"
#include "EvaluationLogic.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QTimer;
#include "AfficheFrm.h"
class TClientDataSet;
class TDataSetGrid;

// A label that shows one field of a dataset's current record and follows the dataset.
class TDataText : public QLabel
{
    Q_OBJECT
public:
    explicit TDataText(QWidget* parent = nullptr);
    ~TDataText() override;
    // Null unbinds (the text goes empty).
    void Bind(TClientDataSet* aDataSet, const QString& aField);
    TClientDataSet* DataSet() const { return m_dataSet; }
    void Refresh();

private:
    void unbind();
    TClientDataSet* m_dataSet = nullptr; // not owned; m_life tells whether it still lives
    std::weak_ptr<const void> m_life;
    int m_listener = 0;
    QString m_field;
};

// A button drawn by its pictures when it has them: the up picture (also hot and focused),
// the pressed one and the disabled one, which marks the chosen rating.
class TBitBtn : public QPushButton
{
    Q_OBJECT
public:
    explicit TBitBtn(QWidget* parent = nullptr);
    QPixmap Up, Down, Disabled;
    // The rating or effect this button stands for.
    int Tag = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The customer display: a borderless full-screen window on the monitor facing the guest that
// never takes the focus. Between checkouts it shows the background, the price list and the
// slides; during one the bill, the totals, room, hand tag, member and the pay code; it shows
// short notices, the birthday bar, the mini-app code and the rating panel, and has a setting
// mode in which the texts are placed and styled. The classic and the newer display derive
// from it and differ only where their classes say.
class TClientCashBaseForm : public QWidget, public ICustomerDisplay
{
    Q_OBJECT
public:
    ~TClientCashBaseForm() override;

    // ICustomerDisplay
    void HideQRCode() override;
    void ShowMiniAppQRCode(const QString& aPath) override;
    void ShowAndHide(const QString& aStr) override;
    QString CheckClientISBirthday(const QString& aStr) override;
    void SetShowPriceList(bool aValue) override;
    void SetCheckOutID(const QString& aValue) override;
    QString CheckOutID() const override { return FCheckOutID; }

    // A display shows only on a monitor that exists; a missing one is logged (once).
    void setVisible(bool aVisible) override;

    // The monitors the display may fill (the system's by default); tests give their own.
    using ScreenList = std::function<QList<QRect>()>;
    static void SetScreens(ScreenList aScreens);
    // The font dialog of the setting mode (a modal dialog by default); false: cancelled.
    using FontChooser = std::function<bool(QFont& ioFont, QColor& ioColor)>;
    static void SetFontChooser(FontChooser aChooser);

    // ---- what tests and the setting mode look at
    const TClientCashSettings& Settings() const { return m_settings; }
    int SlideCount() const { return int(ImageList.size()); }
    int SlideIndex() const { return FIndex; }
    QTimer* SlideTimer() const { return tmrImg; }
    QTimer* EffectTimer() const { return TimerEffect; }
    void SlideTick();
    // The notice's timer: the notice goes after its 3 seconds.
    void TimerEffectTimer();
    // The pay code showing (null while hidden) and the last mini-app code.
    QImage PayCode() const { return m_payCode; }
    QImage MiniAppCode() const { return m_miniAppCode; }
    TAfficheForm* AfficheForm() const { return FAfficheForm; }
    QStringList EffectNames() const { return FEffectNameList; }
    // The per-item rows of the rating panel: tag → (line, rating).
    struct WorkerEffect
    {
        QString ConsumeWorkerID;
        QString GoodsID;
        QString Effect;
        int Tag = 0;
    };
    const QList<WorkerEffect>& WorkerEffects() const { return cdsWorkerEffect; }
    QWidget* EffectPanel() const { return pnlEffect; }
    TBitBtn* EffectButton(int aTag) const;

    // The setting mode's commands.
    void pmmiSetClick();
    void btnSetClick();
    void btnFontClick();
    void btnSaveClick();
    void mniFontSizeClick();
    void mniFontColorClick();
    void SetCurFont(QLabel* aLabel) { CurFont = aLabel; }
    // Rebuilds the rating panel for the current checkout id.
    void CreateEffectButtons();

protected:
    // aIsPro: the newer display (its pictures must be readable, its bill comes from
    // PriceList); aGoodsColumn: the first column of the bill grid.
    TClientCashBaseForm(QWidget* parent, bool aIsPro, const QString& aGoodsColumn);
    // The window's creation, run by the derived constructor.
    void CreateForm();
    void showQRImage(const QImage& aImage);
    virtual void applyAdOnlyMenu();
    void bindBill(TClientDataSet* aReceive, TClientDataSet* aConsume);
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // Elements (names of the window definition).
    QWidget* pnlBack = nullptr;
    QLabel* imgMain = nullptr;
    QLabel* slblTitle = nullptr;
    QLabel* imgShow = nullptr;
    TDataText* DBtF_TotalReceivablesum = nullptr;
    TDataText* DBtF_TotalGatheringSum = nullptr;
    TDataText* DBtRoomID = nullptr;
    TDataText* DBtHandBrand = nullptr;
    TDataText* DBtF_CLIENTSHORTID = nullptr;
    TDataText* DBtF_CLIENTSHORTNAME = nullptr;
    TDataText* DBtF_CANCOSTMONEY = nullptr;
    QFrame* dbgehDetail = nullptr; // holds the bill grid over the data it shows
    QLabel* imgWxAppQrCode = nullptr;
    QFrame* pnlWeiXin = nullptr;
    QLabel* imgWeiXinBg = nullptr;
    QLabel* imgWeiXinQRCode = nullptr;
    QFrame* pnlAWoke = nullptr;
    QLabel* lblAwoke = nullptr;
    QFrame* pnlEffect = nullptr;
    QLabel* lblEffectCaption = nullptr;
    QFrame* pnlThank = nullptr;
    QLabel* lblThank = nullptr;
    QLabel* lblTotalReceivablesum = nullptr;
    QLabel* lblRoom = nullptr;
    QLabel* lblCard = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblTotalGatheringSum = nullptr;
    QLabel* lblHandBrand = nullptr;
    QLabel* lblCANCOSTMONEY = nullptr;
    QFrame* pnlSet = nullptr;
    QPushButton* btnSet = nullptr;
    QPushButton* btnFont = nullptr;
    QPushButton* btnSave = nullptr;
    QMenu* pmMenu = nullptr;
    QAction* pmmiSet = nullptr;
    QMenu* pmFont = nullptr;
    QAction* mniFontSize = nullptr;
    QAction* mniFontColor = nullptr;
    QTimer* tmrImg = nullptr;
    QTimer* TimerEffect = nullptr;

    bool IsOnlyShowAD = false;
    QString FAppPath;

private:
    void buildWindow();
    void loadPictures();
    void loadSlides();
    void placeOnMonitor();
    void restoreLayout();
    void saveLayout() const;
    QList<QLabel*> placeholders() const;
    QList<QWidget*> dataTexts() const;
    void buildWholeBill(TEvaluationMode aMode);
    void buildPerItem();
    TBitBtn* addEffectButton(int aTag, const QString& aEffect, const QRect& aRect);
    void EffectItemClick(TBitBtn* aButton);
    void EffectBillClick(TBitBtn* aButton);
    void EffectButtonClick(TBitBtn* aButton);
    void clearEffectPanel();

    bool m_isPro = false;
    QString m_goodsColumn;
    TClientCashSettings m_settings;
    QPointer<QLabel> CurFont;
    int FIndex = 0;
    int FMonitorIndex = 1;
    QPointer<TAfficheForm> FAfficheForm;
    QStringList FFileNameList;
    QList<QPixmap> ImageList;
    QStringList FEffectNameList;
    QString FFilePath;
    QString FCheckOutID;
    int FEffectTimerByCheckOut = 0;
    bool FIsShowEffect = true;
    int BtnEffectWidth = 100;
    int BtnEffectHeight = 100;
    QList<WorkerEffect> cdsWorkerEffect;
    QImage m_payCode;
    QImage m_miniAppCode;
    bool m_missingMonitorLogged = false;
    // The window the cashier worked in last: it gets the keyboard back should a platform
    // activate the display after all.
    bool m_designing = false;
    TClientDataSet* m_gridData = nullptr; // not owned
};
