/*
 * Runs the guest-facing second display: background and advertising pictures, the bill's amounts,
 * payment codes, short notices and the rating panel. The constructor only prepares the window;
 * CreateForm builds the widgets and loads settings, pictures and slides, so it has to run before
 * the other calls. Showing the window moves it to the configured monitor and applies the saved
 * layout. In setting mode placeholder labels are moved and styled, and saving copies their look to
 * the data texts and writes the layout file read at the next showing. Ratings hang on FCheckOutID:
 * setting it opens the panel, clearing it ends the rating.
 */
#include "ClientCashBase.h"

#include "WaitEvaluationFrm.h"

#include "AfficheFrm.h"
#include "AppInfo.h"
#include "DesignHookUtils.h"
#include "DesktopScreens.h"
#include "Exception.h"
#include "FocusReturn.h"
#include "Gbk.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "Kiv.Logger.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"

#include <QColorDialog>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QSaveFile>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Also serves as a mark: TimerEffectTimer knows a notice by this interval.
constexpr int kCcNoticeMs = 3000;

// Built at first use and shared by all displays; the reference lets SetFontChooser replace it.
TClientCashBaseForm::FontChooser& ccFontChooser()
{
    static TClientCashBaseForm::FontChooser chooser;
    return chooser;
}

QList<QRect> ccScreens()
{
    return TDesktopScreens::Screens();
}

// A picture file, read when it exists: null when it is missing; raises when it cannot be
// read and aRaise is set, else logs and answers null.
QPixmap ccPicture(const QString& aFile, bool aRaise)
{
    if (!QFileInfo::exists(aFile))
        return {};
    QPixmap pixmap(aFile);
    // The file exists but does not decode as a picture.
    if (pixmap.isNull()) {
        if (aRaise)
            throw Exception(u"图片文件无法读取: "_s + QDir::toNativeSeparators(aFile));
        TKivLogger::Log(SynLogLevel::sllInfo, u"[客户屏] 图片文件无法读取: "_s + aFile);
    }
    return pixmap;
}

// Yellow (255, 255, 0) gives 255 + 255 * 256 = 65535, and pure red gives 255.
QString ccColorText(const QColor& c)
{
    // As a colour number of the stations: $00BBGGRR.
    return QString::number(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// The reverse of ccColorText: 65535 gives red 255, green 255, blue 0. Bits above the lowest 24 are
// ignored.
QColor ccColor(int aValue)
{
    return QColor(aValue & 0xff, (aValue >> 8) & 0xff, (aValue >> 16) & 0xff);
}

// Bold and italic give "[fsBold,fsItalic]"; a plain font gives "[]".
QString ccStyleText(const QFont& f)
{
    QStringList s;
    if (f.bold())
        s << u"fsBold"_s;
    if (f.italic())
        s << u"fsItalic"_s;
    if (f.underline())
        s << u"fsUnderline"_s;
    if (f.strikeOut())
        s << u"fsStrikeOut"_s;
    return u'[' + s.join(u',') + u']';
}

// Sets all four attributes, so one that the text does not name is switched off and "[]" clears
// them all.
void ccApplyStyle(QFont& f, const QString& aText)
{
    f.setBold(aText.contains(u"fsBold"_s));
    f.setItalic(aText.contains(u"fsItalic"_s));
    f.setUnderline(aText.contains(u"fsUnderline"_s));
    f.setStrikeOut(aText.contains(u"fsStrikeOut"_s));
}

QColor ccTextColor(const QWidget* w)
{
    return w->palette().color(QPalette::WindowText);
}

// Changes a copy of the widget's palette, so its other colours, such as a panel's background, are
// kept.
void ccSetTextColor(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

QLabel* ccLabel(QWidget* parent, const QString& aName, const QString& aText, const QRect& aRect)
{
    auto* l = new QLabel(aText, parent);
    l->setObjectName(aName);
    l->setGeometry(aRect);
    return l;
}

QFrame* ccPanel(QWidget* parent, const QString& aName, const QRect& aRect)
{
    auto* p = new QFrame(parent);
    p->setObjectName(aName);
    p->setGeometry(aRect);
    return p;
}

} // namespace

// ---------------------------------------------------------------------------------------

TDataText::TDataText(QWidget* parent) : QLabel(parent) {}

// The listener captures this object, so it must be taken off the dataset before the object goes.
TDataText::~TDataText()
{
    unbind();
}

void TDataText::unbind()
{
    // The dataset may be destroyed before the text. Its life token has then expired, and the
    // pointer must not be used any more.
    if (m_dataSet && !m_life.expired())
        m_dataSet->RemoveDataListener(m_listener);
    m_dataSet = nullptr;
    m_life.reset();
}

// Leaves the old dataset before joining the new one, so a text listens to one at a time. A null
// dataset is allowed and empties the text.
void TDataText::Bind(TClientDataSet* aDataSet, const QString& aField)
{
    unbind();
    m_field = aField;
    m_dataSet = aDataSet;
    if (m_dataSet) {
        m_life = m_dataSet->LifeToken();
        m_listener = m_dataSet->AddDataListener([this](TClientDataSet&) { Refresh(); });
    }
    Refresh();
}

void TDataText::Refresh()
{
    QString text;
    // No dataset, a destroyed, closed or empty one, an unknown field and a NULL all end in an
    // empty text. Otherwise the field's display text is shown, with its formatting.
    if (m_dataSet && !m_life.expired() && m_dataSet->Active() && !m_dataSet->IsEmpty())
        if (const TField* f = m_dataSet->FindField(m_field); f && !f->IsNull())
            text = f->DisplayText();
    setText(text);
}

// ---------------------------------------------------------------------------------------

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TBitBtn::paintEvent(QPaintEvent* event)
{
    // Disabled comes before pressed, and a missing picture for either state falls back to Up. The
    // reference binds to a member, so no pixmap is copied.
    const QPixmap& shown = !isEnabled() && !Disabled.isNull() ? Disabled
                           : isDown() && !Down.isNull()        ? Down
                                                               : Up;
    // Without an Up picture the button paints itself like a normal push button.
    if (shown.isNull()) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(rect(), shown);
    // addEffectButton empties the text when it finds a picture, so words are not drawn over it.
    if (!text().isEmpty())
        painter.drawText(rect(), Qt::AlignCenter, text());
}

// ---------------------------------------------------------------------------------------

TClientCashBaseForm::TClientCashBaseForm(QWidget* parent, bool aIsPro,
                                         const QString& aGoodsColumn)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      m_isPro(aIsPro), m_goodsColumn(aGoodsColumn)
{
    // A guest's tap on the display never takes the keyboard from the cashier's window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Works together with the window flags: neither the form nor its children may take the
    // keyboard from the cashier.
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(u"客户屏"_s);
    resize(1024, 768);
    // All pictures, settings and the layout file are found from this folder.
    FAppPath = stationFolder();
    new TFocusReturn(this);
}

TClientCashBaseForm::~TClientCashBaseForm() = default;

void TClientCashBaseForm::SetScreens(ScreenList aScreens)
{
    TDesktopScreens::SetScreens(std::move(aScreens));
}

void TClientCashBaseForm::SetFontChooser(FontChooser aChooser)
{
    ccFontChooser() = std::move(aChooser);
}

// Positions are for the 1024 by 768 size set in the constructor. Siblings made later lie above
// earlier ones, so the background comes first and the notice and setting panels last.
void TClientCashBaseForm::buildWindow()
{
    pnlBack = new QWidget(this);
    pnlBack->setObjectName(u"pnlBack"_s);
    pnlBack->setGeometry(rect());
    pnlBack->setAutoFillBackground(true);
    QPalette back = pnlBack->palette();
    back.setColor(QPalette::Window, QColor(0x1f, 0x3a, 0x5f));
    pnlBack->setPalette(back);

    imgMain = ccLabel(pnlBack, u"imgMain"_s, QString(), rect());
    imgMain->setScaledContents(true);

    // The left edge of 0 also marks a title that has not been moved; resizeEvent stretches it to
    // the window's width only while that holds.
    slblTitle = ccLabel(pnlBack, u"slblTitle"_s, QString(), QRect(0, 8, 1024, 50));
    slblTitle->setAlignment(Qt::AlignCenter);
    QFont title = font();
    title.setPointSize(26);
    title.setBold(true);
    slblTitle->setFont(title);
    ccSetTextColor(slblTitle, Qt::white);

    imgShow = ccLabel(pnlBack, u"imgShow"_s, QString(), QRect(20, 70, 600, 600));
    imgShow->setScaledContents(true);

    // Covers the same rectangle as imgShow, so the item list replaces the picture on screen when
    // SetShowPriceList shows it.
    dbgehDetail = ccPanel(pnlBack, u"dbgehDetail"_s, QRect(20, 70, 600, 600));
    auto* gridBox = new QVBoxLayout(dbgehDetail);
    gridBox->setContentsMargins(0, 0, 0, 0);
    dbgehDetail->hide();

    // Each entry ties a data text to the placeholder that stands for it in setting mode. Both
    // start on the same rectangle.
    struct Text
    {
        TDataText** text;
        QLabel** place;
        QString name;
        QString placeName;
        QString placeText;
        int top;
    };
    // The object names double as section names in the layout file; renaming one loses its saved
    // place and font.
    const QList<Text> texts = {
        {&DBtF_TotalReceivablesum, &lblTotalReceivablesum, u"DBtF_TotalReceivablesum"_s,
         u"lblTotalReceivablesum"_s, u"总消费位置"_s, 80},
        {&DBtF_TotalGatheringSum, &lblTotalGatheringSum, u"DBtF_TotalGatheringSum"_s,
         u"lblTotalGatheringSum"_s, u"应付位置"_s, 130},
        {&DBtRoomID, &lblRoom, u"DBtRoomID"_s, u"lblRoom"_s, u"房间号位置"_s, 180},
        {&DBtHandBrand, &lblHandBrand, u"DBtHandBrand"_s, u"lblHandBrand"_s, u"手牌位置"_s, 230},
        {&DBtF_CLIENTSHORTID, &lblCard, u"DBtF_CLIENTSHORTID"_s, u"lblCard"_s, u"卡号位置"_s,
         280},
        {&DBtF_CLIENTSHORTNAME, &lblName, u"DBtF_CLIENTSHORTNAME"_s, u"lblName"_s,
         u"姓名位置"_s, 330},
        {&DBtF_CANCOSTMONEY, &lblCANCOSTMONEY, u"DBtF_CANCOSTMONEY"_s, u"lblCANCOSTMONEY"_s,
         u"余额位置"_s, 380},
    };
    QFont big = font();
    big.setPointSize(20);
    big.setBold(true);
    // The data text is visible from the start, while its placeholder stays hidden until the
    // settings are edited. The event filter lets a click on the placeholder open the font choice.
    for (const Text& t : texts) {
        *t.text = new TDataText(pnlBack);
        (*t.text)->setObjectName(t.name);
        (*t.text)->setGeometry(640, t.top, 360, 44);
        (*t.text)->setFont(big);
        ccSetTextColor(*t.text, Qt::white);
        *t.place = ccLabel(pnlBack, t.placeName, t.placeText, QRect(640, t.top, 360, 44));
        (*t.place)->setFont(big);
        ccSetTextColor(*t.place, Qt::yellow);
        (*t.place)->hide();
        (*t.place)->installEventFilter(this);
    }
    // Set after the loop, which makes every data text white.
    ccSetTextColor(DBtF_TotalGatheringSum, Qt::red);

    imgWxAppQrCode = ccLabel(pnlBack, u"imgWxAppQrCode"_s, QString(), QRect(824, 548, 200, 200));
    imgWxAppQrCode->setScaledContents(true);

    // The background is created before the code label, so the code lies on top of it.
    pnlWeiXin = ccPanel(pnlBack, u"pnlWeiXin"_s, QRect(620, 430, 200, 260));
    imgWeiXinBg = ccLabel(pnlWeiXin, u"imgWeiXinBg"_s, QString(), QRect(0, 0, 200, 260));
    imgWeiXinBg->setScaledContents(true);
    imgWeiXinBg->setAutoFillBackground(true);
    imgWeiXinQRCode = ccLabel(pnlWeiXin, u"imgWeiXinQRCode"_s, QString(), QRect(10, 40, 180, 180));
    imgWeiXinQRCode->setAlignment(Qt::AlignCenter);
    pnlWeiXin->hide();

    pnlThank = ccPanel(pnlBack, u"pnlThank"_s, QRect(312, 330, 400, 100));
    lblThank = ccLabel(pnlThank, u"lblThank"_s, u"感谢您的评价"_s, QRect(0, 0, 400, 100));
    lblThank->setAlignment(Qt::AlignCenter);
    lblThank->setFont(big);
    ccSetTextColor(lblThank, Qt::white);
    lblThank->installEventFilter(this);
    pnlThank->hide();

    pnlEffect = ccPanel(pnlBack, u"pnlEffect"_s, QRect(312, 284, 400, 200));
    pnlEffect->setAutoFillBackground(true);
    // This light palette is reused for the notice and the setting panel, which lie on the dark
    // background too.
    QPalette light = pnlEffect->palette();
    light.setColor(QPalette::Window, QColor(0xf4, 0xf7, 0xfb));
    light.setColor(QPalette::WindowText, Qt::black);
    pnlEffect->setPalette(light);
    pnlEffect->setFrameShape(QFrame::Box);
    lblEffectCaption =
        ccLabel(pnlEffect, u"lblEffectCaption"_s, u"请您对本次服务评价"_s, QRect(0, 0, 400, 40));
    lblEffectCaption->setAlignment(Qt::AlignCenter);
    QFont caption = font();
    caption.setPointSize(18);
    caption.setBold(true);
    lblEffectCaption->setFont(caption);
    pnlEffect->hide();

    pnlAWoke = ccPanel(pnlBack, u"pnlAWoke"_s, QRect(212, 324, 600, 120));
    pnlAWoke->setAutoFillBackground(true);
    pnlAWoke->setPalette(light);
    pnlAWoke->setFrameShape(QFrame::Box);
    lblAwoke = ccLabel(pnlAWoke, u"lblAwoke"_s, u"请输入密码"_s, QRect(0, 0, 600, 120));
    lblAwoke->setAlignment(Qt::AlignCenter);
    QFont notice = font();
    notice.setPixelSize(40);
    lblAwoke->setFont(notice);
    pnlAWoke->hide();

    pnlSet = ccPanel(pnlBack, u"pnlSet"_s, QRect(10, 716, 360, 44));
    pnlSet->setAutoFillBackground(true);
    pnlSet->setPalette(light);
    auto* setRow = new QHBoxLayout(pnlSet);
    setRow->setContentsMargins(4, 4, 4, 4);
    btnSet = new QPushButton(u"开始设置"_s, pnlSet);
    btnSet->setObjectName(u"btnSet"_s);
    btnFont = new QPushButton(u"修改字体"_s, pnlSet);
    btnFont->setObjectName(u"btnFont"_s);
    btnSave = new QPushButton(u"保存设置"_s, pnlSet);
    btnSave->setObjectName(u"btnSave"_s);
    for (QPushButton* b : {btnSet, btnFont, btnSave}) {
        b->setFocusPolicy(Qt::NoFocus);
        setRow->addWidget(b);
    }
    pnlSet->hide();
    guardedConnect(btnSet, &QPushButton::clicked, this, &TClientCashBaseForm::btnSetClick);
    guardedConnect(btnFont, &QPushButton::clicked, this, &TClientCashBaseForm::btnFontClick);
    guardedConnect(btnSave, &QPushButton::clicked, this, &TClientCashBaseForm::btnSaveClick);

    pmMenu = new QMenu(this);
    pmmiSet = pmMenu->addAction(u"设置"_s);
    pmmiSet->setObjectName(u"pmmiSet"_s);
    guardedConnect(pmmiSet, &QAction::triggered, this, &TClientCashBaseForm::pmmiSetClick);
    pmFont = new QMenu(this);
    mniFontSize = pmFont->addAction(u"同步字体大小"_s);
    mniFontColor = pmFont->addAction(u"同步字体颜色"_s);
    guardedConnect(mniFontSize, &QAction::triggered, this,
                   &TClientCashBaseForm::mniFontSizeClick);
    guardedConnect(mniFontColor, &QAction::triggered, this,
                   &TClientCashBaseForm::mniFontColorClick);

    // Neither timer starts here: loadSlides starts the slides, ShowAndHide the notices.
    tmrImg = new QTimer(this);
    guardedConnect(tmrImg, &QTimer::timeout, this, &TClientCashBaseForm::SlideTick);
    TimerEffect = new QTimer(this);
    guardedConnect(TimerEffect, &QTimer::timeout, this, &TClientCashBaseForm::TimerEffectTimer);

    // Nothing on the display takes the focus, whatever it is.
    for (QWidget* w : findChildren<QWidget*>())
        w->setFocusPolicy(Qt::NoFocus);
}

// The order counts: the widgets must exist before settings go into them, the effect names before
// the buttons are made, and the pictures before the slides, because loadSlides adds the price list
// picture to the end of the show.
void TClientCashBaseForm::CreateForm()
{
    buildWindow();
    m_settings = TClientCashSettings::Read(FAppPath);
    IsOnlyShowAD = m_settings.IsOnlyShowAD;
    tmrImg->setInterval(m_settings.SlideIntervalMs);
    FMonitorIndex = m_settings.MonitorIndex;
    FEffectTimerByCheckOut = m_settings.EffectTimerMs;
    FIsShowEffect = m_settings.IsShowEffect;
    BtnEffectWidth = m_settings.BtnEffectWidth;
    BtnEffectHeight = m_settings.BtnEffectHeight;
    slblTitle->setText(m_settings.Title);
    slblTitle->setVisible(m_settings.IsShowTitle);
    // In advertising mode the slides fill the whole window and the background is not needed.
    if (IsOnlyShowAD) {
        imgMain->hide();
        imgShow->setGeometry(rect());
    }
    FEffectNameList = TEvaluationLogic::EffectNames();
    CreateEffectButtons();
    loadPictures();
    loadSlides();
}

// Surface pictures are optional: a missing one leaves its label as it is. An unreadable background
// or price list raises only when m_isPro is set; the payment background is merely logged.
void TClientCashBaseForm::loadPictures()
{
    const QString surface = FAppPath + u"/ShowPhoto/Surface/"_s;
    if (const QPixmap main = ccPicture(surface + u"Main.jpg"_s, m_isPro); !main.isNull())
        imgMain->setPixmap(main);
    if (const QPixmap list = ccPicture(surface + u"PriceList.png"_s, m_isPro); !list.isNull())
        imgShow->setPixmap(list);
    if (const QPixmap bg = ccPicture(surface + u"二维码支付.jpg"_s, false); !bg.isNull())
        imgWeiXinBg->setPixmap(bg);
}

void TClientCashBaseForm::loadSlides()
{
    FIndex = 0;
    FFilePath = FAppPath + u"/ShowPhoto"_s;
    // Without the picture folder there are no slides, and the timer is not started.
    if (!QDir(FFilePath).exists())
        return;
    QStringList skipped;
    // Files over the limits come back in skipped and are logged by name, so a missing
    // advertisement can be explained from the log.
    FFileNameList = TClientCashLogic::SlideFiles(FFilePath, &skipped);
    for (const QString& name : std::as_const(skipped))
        TKivLogger::Log(SynLogLevel::sllInfo,
                        u"[客户屏] 广告图片未载入 (超过 %1 张或 %2 MB): %3"_s.arg(
                            QString::number(TClientCashLogic::MaxSlides),
                            QString::number(TClientCashLogic::MaxSlideBytes / (1024 * 1024)),
                            name));
    if (FFileNameList.isEmpty())
        return;
    ImageList.clear();
    // All slides are decoded up front, so a tick only swaps pixmaps. One unreadable file stops the
    // loading with its path in the message.
    for (const QString& name : std::as_const(FFileNameList)) {
        QPixmap slide(FFilePath + u'/' + name);
        if (slide.isNull())
            throw Exception(u"图片文件无法读取: "_s +
                            QDir::toNativeSeparators(FFilePath + u'/' + name));
        ImageList << slide;
    }
    // The price list, if loadPictures found one, joins as the last slide; otherwise the first
    // change would remove it for good.
    if (const QPixmap list = imgShow->pixmap(); !list.isNull() && list.height() != 0)
        ImageList << list;
    // An interval of 0 keeps the first picture: the slides never change.
    if (tmrImg->interval() > 0)
        tmrImg->start();
}

void TClientCashBaseForm::SlideTick()
{
    // Nothing to show, so the timer ends itself.
    if (ImageList.isEmpty()) {
        tmrImg->stop();
        return;
    }
    // Shows the current slide first and advances afterwards, so the first tick shows slide 0.
    if (FIndex >= 0 && FIndex < ImageList.size()) {
        imgShow->setPixmap(ImageList.at(FIndex));
        imgShow->update();
    }
    FIndex = TClientCashLogic::NextSlide(FIndex, int(ImageList.size()));
}

// The null checks cover a resize that arrives before buildWindow has made the widgets.
void TClientCashBaseForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (pnlBack)
        pnlBack->setGeometry(rect());
    // In setting mode the background keeps its own geometry; btnSaveClick fits it to the window
    // again.
    if (imgMain && !m_designing)
        imgMain->setGeometry(rect());
    if (IsOnlyShowAD && imgShow)
        imgShow->setGeometry(rect());
    // The title stays centred over the whole screen until the setting mode moves it.
    if (slblTitle && slblTitle->x() == 0)
        slblTitle->resize(width(), slblTitle->height());
}

// Only the change from hidden to shown does the extra work. Hiding, or showing a visible window
// again, goes straight to the base class.
void TClientCashBaseForm::setVisible(bool aVisible)
{
    if (!aVisible || isVisible()) {
        QWidget::setVisible(aVisible);
        return;
    }
    const QList<QRect> screens = ccScreens();
    // Valid indexes run from 0 to the screen count less one. With one screen and index 1 the
    // window stays hidden, and this is logged once, not at each attempt.
    if (FMonitorIndex < 0 || FMonitorIndex >= screens.size()) {
        // Moving onto a monitor that is not there would cover the cashier's own window.
        if (!m_missingMonitorLogged)
            TKivLogger::Log(SynLogLevel::sllInfo,
                            u"[客户屏] 显示器 %1 不存在, 客户屏不显示"_s.arg(FMonitorIndex));
        m_missingMonitorLogged = true;
        return;
    }
    // Placed before it is shown, so it does not appear on another monitor first.
    setGeometry(screens.at(FMonitorIndex));
    QWidget::setVisible(true);
    CheckClientISBirthday(QString());
    applyAdOnlyMenu();
    // Read at each showing, once the window has its monitor's size, so saved positions replace the
    // built ones.
    restoreLayout();
}

void TClientCashBaseForm::applyAdOnlyMenu()
{
    // The advertising picture always fills the window, so the setting mode is closed to the user
    // here.
    if (IsOnlyShowAD)
        pmmiSet->setEnabled(false);
}

// Keeps the original image in m_payCode and shows a scaled copy. A null image clears the code, but
// the panel still appears.
void TClientCashBaseForm::showQRImage(const QImage& aImage)
{
    m_payCode = aImage;
    // Read again at each call, so a replaced background file is used without a restart.
    if (const QPixmap bg = ccPicture(FAppPath + u"/ShowPhoto/Surface/二维码支付.jpg"_s, false);
        !bg.isNull())
        imgWeiXinBg->setPixmap(bg);
    if (aImage.isNull()) {
        imgWeiXinQRCode->clear();
    } else {
        // Whole pixels per module keep the code sharp for the guest's phone.
        const QSize place = imgWeiXinQRCode->size();
        const int side = qMax(aImage.width(), aImage.height());
        // Integer division gives the largest whole enlargement that fits: 180 / 37 = 4, so a code
        // 37 pixels wide is drawn 148 wide. An image of 200 gives 0 and is shrunk smoothly
        // instead; an empty side gives 0 rather than a division by zero.
        const int factor = side > 0 ? qMin(place.width(), place.height()) / side : 0;
        const QImage shown =
            factor >= 1 ? aImage.scaled(aImage.size() * factor, Qt::IgnoreAspectRatio,
                                        Qt::FastTransformation)
                        : aImage.scaled(place, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        imgWeiXinQRCode->setPixmap(QPixmap::fromImage(shown));
    }
    pnlWeiXin->show();
    pnlWeiXin->raise();
}

void TClientCashBaseForm::HideQRCode()
{
    m_payCode = QImage();
    pnlWeiXin->hide();
}

// An empty path or an unreadable file leaves the code shown before in place.
void TClientCashBaseForm::ShowMiniAppQRCode(const QString& aPath)
{
    if (aPath.isEmpty())
        return;
    const QImage code(aPath);
    if (code.isNull())
        return;
    m_miniAppCode = code;
    imgWxAppQrCode->setPixmap(QPixmap::fromImage(code));
}

// An empty text repeats the last notice, which at first is "请输入密码".
void TClientCashBaseForm::ShowAndHide(const QString& aStr)
{
    if (!aStr.isEmpty())
        lblAwoke->setText(aStr);
    ccSetTextColor(lblAwoke, Qt::red);
    // Centred at each call, because the window's size depends on the monitor it was moved to.
    pnlAWoke->move(TClientCashLogic::Centred(pnlAWoke->size(), size()));
    pnlAWoke->show();
    pnlAWoke->raise();
    TimerEffect->setInterval(kCcNoticeMs);
    // Starting a running timer restarts it, so a second notice gets its full three seconds.
    TimerEffect->start();
}

void TClientCashBaseForm::TimerEffectTimer()
{
    // The timer runs repeatedly, so it is stopped by hand after the notice is hidden.
    if (TimerEffect->interval() == kCcNoticeMs) {
        pnlAWoke->hide();
        TimerEffect->stop();
    }
}

// Both paths return an empty string; the effect is the notice window. It is made at the first call
// with the option on, then reused with a new text.
QString TClientCashBaseForm::CheckClientISBirthday(const QString& aStr)
{
    if (!TAppInfo(FAppPath).IsViewClientBirthday())
        return QString();
    if (!FAfficheForm) {
        FAfficheForm = new TAfficheForm(this);
        // Set before the window is first shown, so it does not take the focus from the cashier
        // either.
        FAfficheForm->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        FAfficheForm->setAttribute(Qt::WA_ShowWithoutActivating);
        // The file name follows from the window title: "客户屏_Affiche.Ini" unless the title has been
        // changed.
        FAfficheForm->SetIniFileName(windowTitle() + u"_Affiche.Ini"_s);
        FAfficheForm->SetOwnerF(this);
        FAfficheForm->show();
    }
    FAfficheForm->SetNoties(aStr);
    return QString();
}

void TClientCashBaseForm::SetShowPriceList(bool aValue)
{
    dbgehDetail->setVisible(aValue);
    if (aValue)
        dbgehDetail->raise();
}

// Ties the display to a bill's datasets. The two texts are bound again at each call, while the
// grid is rebuilt only for another consumption dataset.
void TClientCashBaseForm::bindBill(TClientDataSet* aReceive, TClientDataSet* aConsume)
{
    DBtRoomID->Bind(aReceive, u"F_ROOMSHOWID"_s);
    DBtHandBrand->Bind(aReceive, u"F_HANDBRANDSHOWID"_s);
    // The same dataset with its grid in place needs no rebuilding.
    if (aConsume == m_gridData && !dbgehDetail->findChildren<TDataSetGrid*>().isEmpty())
        return;
    // The old grid goes before the new dataset is stored. A null dataset then leaves the panel
    // empty.
    qDeleteAll(dbgehDetail->findChildren<TDataSetGrid*>(Qt::FindDirectChildrenOnly));
    m_gridData = aConsume;
    if (!aConsume)
        return;
    auto* grid = new TDataSetGrid(aConsume, dbgehDetail);
    grid->setObjectName(u"gridDetail"_s);
    // The goods column is the one passed to the constructor, so displays over different datasets
    // can share this code.
    grid->model()->setColumns({{m_goodsColumn, u"项目"_s},
                               {u"F_PRICE"_s, u"单价"_s},
                               {u"F_AMOUNT"_s, u"数量"_s},
                               {u"F_REBATE"_s, u"折扣"_s},
                               {u"F_GATHERINGSUM"_s, u"应收"_s},
                               {u"F_TURNREMARK"_s, u"备注"_s}});
    QFont f = font();
    f.setPointSize(14);
    grid->setFont(f);
    grid->view()->setFocusPolicy(Qt::NoFocus);
    const QList<int> widths = {220, 80, 60, 60, 90, 80};
    for (int c = 0; c < widths.size(); ++c)
        grid->view()->setColumnWidth(c, widths.at(c));
    // The sweep at the end of buildWindow came before this grid existed, so its widgets need the
    // same treatment.
    for (QWidget* w : grid->findChildren<QWidget*>())
        w->setFocusPolicy(Qt::NoFocus);
    dbgehDetail->layout()->addWidget(grid);
}

// ---- setting mode ----------------------------------------------------------------------

QList<QLabel*> TClientCashBaseForm::placeholders() const
{
    // Runs parallel to dataTexts: btnSaveClick pairs the two by index, so an entry has to be
    // added, moved or removed in both lists alike.
    return {lblTotalReceivablesum, lblRoom,      lblCard,        lblName,
            lblTotalGatheringSum,  lblHandBrand, lblCANCOSTMONEY};
}

QList<QWidget*> TClientCashBaseForm::dataTexts() const
{
    return {DBtF_TotalReceivablesum, DBtRoomID,    DBtF_CLIENTSHORTID, DBtF_CLIENTSHORTNAME,
            DBtF_TotalGatheringSum,  DBtHandBrand, DBtF_CANCOSTMONEY};
}

void TClientCashBaseForm::contextMenuEvent(QContextMenuEvent* event)
{
    QWidget* at = childAt(event->pos());
    // Over a placeholder or the thanks text the font menu opens, elsewhere the setting menu. A
    // point without a child gives null, which is not in the list.
    if (at == lblThank || placeholders().contains(qobject_cast<QLabel*>(at)))
        pmFont->popup(event->globalPos());
    else
        pmMenu->popup(event->globalPos());
}

// Makes the watched labels clickable outside the position editing, where a press belongs to the
// dragging instead.
bool TClientCashBaseForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* label = qobject_cast<QLabel*>(watched);
    if (label && !m_designing) {
        // Remembers the pressed label as the source for the two synchronising menu items.
        if (event->type() == QEvent::MouseButtonPress)
            CurFont = label;
        if (event->type() == QEvent::MouseButtonRelease) {
            // Called from Qt's event delivery, which an exception must not pass through, so the
            // work runs guarded.
            runGuarded(u"TClientCashForm.FontClick"_s, [&] {
                QFont f = label->font();
                QColor c = ccTextColor(label);
                // A set chooser may change both font and colour. The Qt dialog changes only the
                // font, so the colour is written back as it was; a cancelled choice leaves the
                // label untouched.
                const bool chosen = ccFontChooser() ? ccFontChooser()(f, c) : [&] {
                    bool ok = false;
                    f = QFontDialog::getFont(&ok, f, this);
                    return ok;
                }();
                if (chosen) {
                    label->setFont(f);
                    ccSetTextColor(label, c);
                }
            });
            // The release is used up here and does not reach the label.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TClientCashBaseForm::pmmiSetClick()
{
    pnlSet->show();
    pnlSet->raise();
}

// Opens the position editing: everything that can be placed is made visible first, even parts
// hidden in normal use, and only then is the design mode started on pnlBack.
void TClientCashBaseForm::btnSetClick()
{
    m_designing = true;
    imgMain->setGeometry(rect());
    dbgehDetail->show();
    imgShow->show();
    for (QLabel* l : placeholders())
        l->show();
    for (QFrame* p : {pnlWeiXin, pnlThank}) {
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Raised);
        p->show();
    }
    // Fonts are changed outside the position editing, because eventFilter ignores clicks while
    // m_designing is set.
    btnFont->setEnabled(false);
    pnlSet->raise();
    BeginRuntimeDesign(this, pnlBack);
}

void TClientCashBaseForm::btnFontClick()
{
    // The button's own text holds the state: "修改字体" starts the font editing, "完成修改" ends it.
    // Changing one of these texts means changing all three uses here and the one in buildWindow.
    const bool start = btnFont->text() == u"修改字体"_s;
    for (QLabel* l : placeholders())
        l->setVisible(start);
    pnlThank->setVisible(start);
    // Starting to move or saving is blocked until the font editing is finished.
    btnSet->setEnabled(!start);
    btnSave->setEnabled(!start);
    btnFont->setText(start ? u"完成修改"_s : u"修改字体"_s);
    pnlSet->raise();
}

void TClientCashBaseForm::mniFontSizeClick()
{
    QLabel* from = CurFont.data();
    // The thanks text can be the last pressed label too, but it is no placeholder, so nothing is
    // synchronised from it.
    if (!from || !placeholders().contains(from))
        return;
    for (QLabel* l : placeholders()) {
        // Takes family, size and the four style attributes; the colour is left to
        // mniFontColorClick.
        QFont f = l->font();
        f.setPointSize(from->font().pointSize());
        f.setFamily(from->font().family());
        f.setBold(from->font().bold());
        f.setItalic(from->font().italic());
        f.setUnderline(from->font().underline());
        f.setStrikeOut(from->font().strikeOut());
        l->setFont(f);
    }
}

void TClientCashBaseForm::mniFontColorClick()
{
    QLabel* from = CurFont.data();
    if (!from || !placeholders().contains(from))
        return;
    // The source label is in the list itself and simply gets its own colour again.
    for (QLabel* l : placeholders())
        ccSetTextColor(l, ccTextColor(from));
}

// Ends the setting mode: each data text takes font, colour and position from its placeholder, the
// helpers disappear, and the result goes to disk.
void TClientCashBaseForm::btnSaveClick()
{
    // The design mode ends before widgets are moved or hidden here, so its editing does not
    // overlap with these changes.
    EndRuntimeDesign(this);
    m_designing = false;
    pnlSet->hide();
    imgMain->setGeometry(rect());
    const QList<QLabel*> places = placeholders();
    const QList<QWidget*> texts = dataTexts();
    for (int i = 0; i < places.size(); ++i) {
        texts[i]->setFont(places[i]->font());
        ccSetTextColor(texts[i], ccTextColor(places[i]));
        texts[i]->move(places[i]->pos());
        places[i]->hide();
    }
    dbgehDetail->hide();
    btnFont->setEnabled(true);
    for (QFrame* p : {pnlWeiXin, pnlThank}) {
        p->setFrameShape(QFrame::NoFrame);
        p->hide();
    }
    // Last, because the file is written from the widgets' present positions and fonts, including
    // those just copied.
    saveLayout();
}

// Writes an INI text with a section per widget, named by its object name. An untouched lblRoom
// gives Font.Color=65535, Font.Size=20, Font.Style=[fsBold], Left=640 and Top=180.
void TClientCashBaseForm::saveLayout() const
{
    // Written whole: the file holds exactly this window's layout afterwards.
    QStringList lines;
    auto section = [&](const QWidget* w) { lines << u'[' + w->objectName() + u']'; };
    auto value = [&](const QString& k, const QString& v) { lines << k + u'=' + v; };
    // These are stored with their full rectangle; the texts further down get font and position
    // only.
    for (const QWidget* w :
         std::initializer_list<const QWidget*>{dbgehDetail, imgShow, imgWeiXinQRCode, pnlThank,
                                               pnlWeiXin}) {
        section(w);
        value(u"Height"_s, QString::number(w->height()));
        value(u"Left"_s, QString::number(w->x()));
        value(u"Top"_s, QString::number(w->y()));
        value(u"Width"_s, QString::number(w->width()));
    }
    // The placeholders are stored beside the data texts, so the next setting session starts from
    // the saved places.
    QList<QWidget*> fonts = dataTexts();
    for (QLabel* l : placeholders())
        fonts << l;
    for (const QWidget* w : std::as_const(fonts)) {
        section(w);
        value(u"Font.Color"_s, ccColorText(ccTextColor(w)));
        value(u"Font.Size"_s, QString::number(w->font().pointSize()));
        value(u"Font.Style"_s, ccStyleText(w->font()));
        value(u"Left"_s, QString::number(w->x()));
        value(u"Top"_s, QString::number(w->y()));
    }
    // The thanks text has no position of its own, since pnlThank carries it, but its font family
    // is saved as well.
    section(lblThank);
    value(u"Font.Name"_s, lblThank->font().family());
    value(u"Font.Color"_s, ccColorText(ccTextColor(lblThank)));
    value(u"Font.Size"_s, QString::number(lblThank->font().pointSize()));
    value(u"Font.Style"_s, ccStyleText(lblThank->font()));
    section(slblTitle);
    value(u"Left"_s, QString::number(slblTitle->x()));
    value(u"Top"_s, QString::number(slblTitle->y()));

    const QString file = TClientCashLogic::LayoutFile(FAppPath);
    QDir().mkpath(QFileInfo(file).absolutePath());
    // QSaveFile writes to a temporary file and replaces the old one at commit, so a failed save
    // leaves the previous layout intact.
    QSaveFile out(file);
    const QString text = lines.join(u"\r\n"_s) + u"\r\n"_s;
    const QByteArray bytes = Gbk::encode(text);
    // A failed open, a short write and a failed commit all raise, so the user learns that nothing
    // was saved.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw Exception(u"保存客户屏设置失败: "_s + QDir::toNativeSeparators(file));
}

// Applies what saveLayout wrote. Without a file the built layout stays.
void TClientCashBaseForm::restoreLayout()
{
    const QString file = TClientCashLogic::LayoutFile(FAppPath);
    if (!QFileInfo::exists(file))
        return;
    const TIniFile ini(file);
    // The present value is the default, so a key missing from the file changes nothing.
    auto number = [&](const QWidget* w, const QString& k, int d) {
        return ini.ReadInteger(w->objectName(), k, d);
    };
    for (QWidget* w : {static_cast<QWidget*>(dbgehDetail), static_cast<QWidget*>(imgShow),
                       static_cast<QWidget*>(imgWeiXinQRCode), static_cast<QWidget*>(pnlThank),
                       static_cast<QWidget*>(pnlWeiXin)}) {
        if (!ini.SectionExists(w->objectName()))
            continue;
        // In advertising mode the picture must go on filling the window, whatever place was saved
        // for it.
        if (IsOnlyShowAD && w == imgShow)
            continue;
        // A width or height of 0 or less in the file becomes 1.
        w->setGeometry(number(w, u"Left"_s, w->x()), number(w, u"Top"_s, w->y()),
                       qMax(1, number(w, u"Width"_s, w->width())),
                       qMax(1, number(w, u"Height"_s, w->height())));
    }
    QList<QWidget*> fonts = dataTexts();
    for (QLabel* l : placeholders())
        fonts << l;
    fonts << lblThank;
    for (QWidget* w : std::as_const(fonts)) {
        const QString s = w->objectName();
        if (!ini.SectionExists(s))
            continue;
        QFont f = w->font();
        // saveLayout writes the family only for the thanks text; the other texts keep theirs.
        if (const QString name = ini.ReadString(s, u"Font.Name"_s, QString()); !name.isEmpty())
            f.setFamily(name);
        // 0 stands for a missing size, and setPointSize needs a value above 0.
        if (const int size = ini.ReadInteger(s, u"Font.Size"_s, 0); size > 0)
            f.setPointSize(size);
        // Passing the present style as the default keeps it when the key is missing; an empty
        // default would clear it.
        ccApplyStyle(f, ini.ReadString(s, u"Font.Style"_s, ccStyleText(f)));
        w->setFont(f);
        // Black is stored as 0, so a missing colour has to be told apart by the key and not by its
        // value.
        if (ini.ValueExists(s, u"Font.Color"_s))
            ccSetTextColor(w, ccColor(ini.ReadInteger(s, u"Font.Color"_s, 0)));
        if (w != lblThank)
            w->move(number(w, u"Left"_s, w->x()), number(w, u"Top"_s, w->y()));
    }
    // A saved left edge other than 0 also ends the stretching of the title in resizeEvent.
    if (ini.SectionExists(slblTitle->objectName()))
        slblTitle->move(number(slblTitle, u"Left"_s, slblTitle->x()),
                        number(slblTitle, u"Top"_s, slblTitle->y()));
}

// ---- rating ----------------------------------------------------------------------------

void TClientCashBaseForm::SetCheckOutID(const QString& aValue)
{
    FCheckOutID = aValue;
    // The buttons are made anew for each checkout, because the panel per item depends on that
    // checkout's lines.
    if (!aValue.isEmpty() && FIsShowEffect) {
        CreateEffectButtons();
        pnlEffect->show();
        pnlEffect->raise();
        TEvaluationLogic::Announce(gShopWorkerQueueParameter.EvaluationSound);
        return;
    }
    // Reached with an empty id, and also with ratings switched off, where the id is stored but no
    // panel opens.
    pnlEffect->hide();
    TimerEffect->stop();
    cdsWorkerEffect.clear();
}

// Looks the button up by its tag among the panel's direct children; null when there is none.
TBitBtn* TClientCashBaseForm::EffectButton(int aTag) const
{
    for (TBitBtn* b : pnlEffect->findChildren<TBitBtn*>(Qt::FindDirectChildrenOnly))
        if (b->Tag == aTag)
            return b;
    return nullptr;
}

// Direct children suffice, because deleting one takes its own children along. The deletion is
// immediate, so this must not run inside a click of one of these buttons; clearing the checkout id
// after a rating only hides the panel.
void TClientCashBaseForm::clearEffectPanel()
{
    for (QWidget* w : pnlEffect->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != lblEffectCaption)
            delete w;
}

void TClientCashBaseForm::CreateEffectButtons()
{
    const TEvaluationMode mode = TEvaluationLogic::Mode(
        gShopWorkerQueueParameter.IsEvaluationCombineDeduct,
        gShopWorkerQueueParameter.EvaluationType);
    // Keep leaves the panel as it stands, without clearing it.
    if (mode == TEvaluationMode::Keep)
        return;
    if (mode == TEvaluationMode::PerItem)
        buildPerItem();
    else
        buildWholeBill(mode);
}

TBitBtn* TClientCashBaseForm::addEffectButton(int aTag, const QString& aEffect,
                                              const QRect& aRect)
{
    auto* b = new TBitBtn(pnlEffect);
    b->setObjectName(u"BBit"_s + QString::number(aTag));
    b->Tag = aTag;
    b->setGeometry(aRect);
    b->setText(aEffect);
    QFont f = b->font();
    // A sixth of the height, so a button 60 high gets 10 points; the minimum of 1 keeps the size
    // valid for very low buttons.
    f.setPointSize(qMax(1, aRect.height() / 6));
    b->setFont(f);
    const QString pics = FAppPath + u"/ShowPhoto/BtnPic/"_s;
    // The effect's name is part of the file name, so the pictures must be named after the
    // configured effects. The other two are looked for only beside an "_up" picture, since
    // paintEvent ignores them without it.
    if (QFileInfo::exists(pics + aEffect + u"_up.bmp"_s)) {
        b->Up = QPixmap(pics + aEffect + u"_up.bmp"_s);
        if (QFileInfo::exists(pics + u"yipin.bmp"_s))
            b->Disabled = QPixmap(pics + u"yipin.bmp"_s);
        if (QFileInfo::exists(pics + aEffect + u"_down.bmp"_s))
            b->Down = QPixmap(pics + aEffect + u"_down.bmp"_s);
        // The picture carries the text.
        b->setText(QString());
    }
    // A child added to a panel that is already visible stays hidden until it is shown itself.
    b->show();
    return b;
}

void TClientCashBaseForm::buildWholeBill(TEvaluationMode aMode)
{
    clearEffectPanel();
    const int n = int(FEffectNameList.size());
    // No effects configured: the panel keeps only its caption.
    if (n == 0)
        return;
    const int captionHeight = lblEffectCaption->height();
    const TClientCashLogic::Panel panel =
        TClientCashLogic::WholeBillPanel(n, BtnEffectWidth, BtnEffectHeight, captionHeight);
    pnlEffect->resize(panel.size);
    lblEffectCaption->setGeometry(0, 0, panel.size.width(), captionHeight);
    pnlEffect->move(TClientCashLogic::Centred(panel.size, size()));
    // The tag is the effect's index in FEffectNameList; the click handlers turn it back into the
    // name.
    for (int f = 0; f < n; ++f) {
        TBitBtn* b = addEffectButton(f, FEffectNameList.at(f), panel.buttons.at(f));
        if (aMode == TEvaluationMode::WholeBillWithReward)
            guardedConnect(b, &QPushButton::clicked, this,
                           [this, b] { EffectBillClick(b); });
        else
            guardedConnect(b, &QPushButton::clicked, this,
                           [this, b] { EffectButtonClick(b); });
    }
}

// Makes one row per rated line, with photo, name and a button for each effect, and records in
// cdsWorkerEffect what each button means.
void TClientCashBaseForm::buildPerItem()
{
    // CreateForm calls this before there is a checkout, which gives no lines and an empty panel.
    // The lines are fetched before the old panel is cleared, so a failing query leaves it
    // standing.
    const QList<TRatingLine> lines = FCheckOutID.isEmpty()
                                         ? QList<TRatingLine>()
                                         : TEvaluationLogic::RatedLinesOf(FCheckOutID, false);
    clearEffectPanel();
    cdsWorkerEffect.clear();
    const int rows = int(lines.size());
    const int n = int(FEffectNameList.size());
    if (rows == 0)
        return;
    const int captionHeight = lblEffectCaption->height();
    const TClientCashLogic::ItemPanel panel = TClientCashLogic::PerItemPanel(
        rows, n, BtnEffectWidth, BtnEffectHeight, captionHeight);
    pnlEffect->resize(panel.size);
    lblEffectCaption->setGeometry(0, 0, panel.size.width(), captionHeight);
    pnlEffect->move(TClientCashLogic::Centred(panel.size, size()));
    const QString photos = FAppPath + u"/ShowPhoto/WorkersImg/"_s;
    for (int f = 0; f < rows; ++f) {
        const TRatingLine& line = lines.at(f);
        auto* photo = new QLabel(pnlEffect);
        photo->setObjectName(u"Photo"_s + QString::number(f));
        photo->setGeometry(panel.photos.at(f));
        photo->setScaledContents(true);
        // The photo is found by the worker's shown number; without a file the place stays blank.
        if (const QString file = photos + line.ShowWorkerID + u".jpg"_s;
            QFileInfo::exists(file))
            photo->setPixmap(QPixmap(file));
        photo->show();
        auto* name = new QLabel(line.GoodName, pnlEffect);
        name->setObjectName(u"Label"_s + QString::number(f));
        name->setGeometry(panel.names.at(f));
        name->setAlignment(Qt::AlignCenter);
        QFont nf = name->font();
        // Integer arithmetic: a button height of 70 gives 70 * 3 / 7 = 30 points.
        nf.setPointSize(qMax(1, BtnEffectHeight * 3 / 7));
        name->setFont(nf);
        name->show();
        for (int q = 0; q < n; ++q) {
            // Numbers the buttons row by row. With 3 effects, effect 1 of row 2 gets 1 + 3 * 2 =
            // 7, which is both its tag and its index in panel.buttons.
            const int m = q + n * f;
            TBitBtn* b = addEffectButton(m, FEffectNameList.at(q), panel.buttons.at(m));
            guardedConnect(b, &QPushButton::clicked, this, [this, b] { EffectItemClick(b); });
            cdsWorkerEffect << WorkerEffect{line.ConsumeWorkerID, line.GoodsID,
                                            FEffectNameList.at(q), m};
        }
    }
}

// Rates a single line and leaves the panel open for the others; the checkout id is not cleared
// here.
void TClientCashBaseForm::EffectItemClick(TBitBtn* aButton)
{
    const int tag = aButton->Tag;
    const int n = int(FEffectNameList.size());
    const auto row = std::find_if(cdsWorkerEffect.cbegin(), cdsWorkerEffect.cend(),
                                  [&](const WorkerEffect& e) { return e.Tag == tag; });
    // A tag without an entry saves nothing, and n > 0 guards the division below.
    if (row != cdsWorkerEffect.cend() && n > 0) {
        const WorkerEffect chosen = *row;
        // Undoes the numbering: tag 7 with 3 effects is row 7 / 3 = 2, so buttons 6 to 8 are
        // handled. 7 is disabled as the choice, while 6 and 8 are enabled, so the guest can still
        // choose differently.
        const int r = tag / n;
        for (int t = n * r; t < n * r + n; ++t)
            if (TBitBtn* b = EffectButton(t))
                b->setEnabled(t != tag);
        TEvaluationLogic::SaveReward(
            chosen.ConsumeWorkerID,
            TEvaluationLogic::Reward(TEvaluationLogic::SatisfyCards(), chosen.Effect,
                                     chosen.GoodsID));
    }
    ShowAndHide(TEvaluationLogic::ThanksText(QString()));
}

// Rates the whole bill: one reward per rated line, then the effect for the checkout, the printing
// and the end of the rating.
void TClientCashBaseForm::EffectBillClick(TBitBtn* aButton)
{
    // Without a checkout there is nothing to rate; this also stops a click that arrives after the
    // rating has ended.
    if (FCheckOutID.isEmpty())
        return;
    for (QWidget* w : pnlEffect->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != lblEffectCaption)
            w->setEnabled(w != aButton);
    const QString effect = FEffectNameList.value(aButton->Tag);
    // A copy, because SetCheckOutID below empties the member.
    const QString checkout = FCheckOutID;
    // Fetched once and used for every line.
    const QList<TSatisfyReward> cards = TEvaluationLogic::SatisfyCards();
    for (const TRatingLine& line : TEvaluationLogic::RatedLinesOf(checkout, true))
        TEvaluationLogic::SaveReward(line.ConsumeWorkerID,
                                     TEvaluationLogic::Reward(cards, effect, line.GoodsID));
    TWaitEvaluationForm::CloseIfShown();
    TEvaluationLogic::StoreEffect(checkout, effect);
    TEvaluationReceipts::EffectPrint();
    // Ends the rating before the notice, because SetCheckOutID stops the timer that ShowAndHide
    // then starts to take the notice away.
    SetCheckOutID(QString());
    ShowAndHide(TEvaluationLogic::ThanksText(effect));
}

// Stores one effect for the whole checkout and saves no rewards, unlike EffectBillClick.
void TClientCashBaseForm::EffectButtonClick(TBitBtn* aButton)
{
    if (FCheckOutID.isEmpty())
        return;
    const QString effect = FEffectNameList.value(aButton->Tag);
    const QString checkout = FCheckOutID;
    // The rating ends on this display whatever the server answers.
    struct EndRating
    {
        TClientCashBaseForm* form;
        ~EndRating() { form->SetCheckOutID(QString()); }
    } end{this};
    // If storing raises, the steps after it are skipped, while the guard above still closes the
    // rating.
    TEvaluationLogic::StoreEffect(checkout, effect);
    TEvaluationLogic::SendBadRating(FAppPath, checkout, effect);
    ShowAndHide(TEvaluationLogic::ThanksText(effect));
}
