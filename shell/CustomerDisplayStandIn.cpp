/*
 * Builds a window with a payment code and a mini-app code side by side and hooks it up as the
 * customer display. InstallCustomerDisplays() registers the class where a name is still free and
 * sets the lookups through which an open display is found. The ICustomerDisplay calls keep the
 * unscaled image, which the getters return, and hand it to showImage(), which puts a scaled copy
 * into the label or clears it.
 */
#include "CustomerDisplayStandIn.h"

#include "FormRegistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCodeSide = 280;

// Null when the registry gives no form, or when the form under that name does not implement
// ICustomerDisplay: dynamic_cast yields null in both cases.
ICustomerDisplay* displayOf(const QString& aClassName)
{
    return dynamic_cast<ICustomerDisplay*>(TFormRegistry::Form(aClassName));
}

} // namespace

TCustomerDisplayStandInForm::TCustomerDisplayStandInForm(QWidget* parent) : TBaseForm(parent)
{
    setWindowTitle(u"客户显示屏"_s);
    setObjectName(u"CustomerDisplay"_s);
    resize(800, 480);
    QFont big = font();
    big.setPointSize(20);
    lblPayCaption = new QLabel(u"请扫码支付"_s, this);
    lblPayCaption->setObjectName(u"lblPayCaption"_s);
    lblPayCaption->setFont(big);
    lblPayCaption->setAlignment(Qt::AlignCenter);
    imgPayCode = new QLabel(this);
    imgPayCode->setObjectName(u"imgPayCode"_s);
    imgPayCode->setFixedSize(kCodeSide, kCodeSide);
    imgPayCode->setAlignment(Qt::AlignCenter);
    auto* miniCaption = new QLabel(u"扫码进入小程序"_s, this);
    miniCaption->setFont(big);
    miniCaption->setAlignment(Qt::AlignCenter);
    imgMiniAppCode = new QLabel(this);
    imgMiniAppCode->setObjectName(u"imgMiniAppCode"_s);
    imgMiniAppCode->setFixedSize(kCodeSide, kCodeSide);
    imgMiniAppCode->setAlignment(Qt::AlignCenter);

    // Each caption right above its code, the pair in the middle of its half.
    auto* pay = new QVBoxLayout;
    pay->addStretch();
    pay->addWidget(lblPayCaption);
    pay->addWidget(imgPayCode, 0, Qt::AlignCenter);
    pay->addStretch();
    auto* mini = new QVBoxLayout;
    mini->addStretch();
    mini->addWidget(miniCaption);
    mini->addWidget(imgMiniAppCode, 0, Qt::AlignCenter);
    mini->addStretch();
    auto* row = new QHBoxLayout(this);
    row->addLayout(pay);
    row->addLayout(mini);
    // Must come after the labels are created, as it touches them. The payment caption and code
    // start hidden, while the mini-app caption stays visible.
    HideQRCode();
}

void TCustomerDisplayStandInForm::showImage(QLabel* aLabel, const QImage& aImage)
{
    if (aImage.isNull()) {
        aLabel->clear();
        return;
    }
    // A QR code keeps its modules sharp and even: enlarged by a whole factor without
    // smoothing; a picture larger than its place is shrunk to fit.
    const int side = qMax(aImage.width(), aImage.height());
    // Integer division picks the whole factor: a side of 100 gives 2 and a picture of 200 pixels,
    // 280 gives 1, and 400 gives 0, which takes the shrinking branch.
    const int factor = side > 0 ? kCodeSide / side : 0;
    const QImage shown =
        factor >= 1
            ? aImage.scaled(aImage.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            : aImage.scaled(kCodeSide, kCodeSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    aLabel->setPixmap(QPixmap::fromImage(shown));
}

void TCustomerDisplayStandInForm::ShowQRCode(const QImage& aImage, const QString& aPngFilePath)
{
    // The file is only a fallback for a null image. If it cannot be read, the result is null too,
    // and the caption disappears together with the code.
    m_payCode = aImage.isNull() && !aPngFilePath.isEmpty() ? QImage(aPngFilePath) : aImage;
    showImage(imgPayCode, m_payCode);
    lblPayCaption->setVisible(!m_payCode.isNull());
    imgPayCode->setVisible(!m_payCode.isNull());
}

void TCustomerDisplayStandInForm::HideQRCode()
{
    m_payCode = QImage();
    showImage(imgPayCode, m_payCode);
    lblPayCaption->setVisible(false);
    imgPayCode->setVisible(false);
}

void TCustomerDisplayStandInForm::ShowMiniAppQRCode(const QString& aPath)
{
    // A path that cannot be loaded gives a null image, which clears the code shown before.
    m_miniAppCode = QImage(aPath);
    showImage(imgMiniAppCode, m_miniAppCode);
}

void InstallCustomerDisplays()
{
    // A name that is already registered keeps its own class.
    for (const QString& name : {u"TClientCashForm"_s, u"TClientCashProForm"_s})
        if (!TFormRegistry::IsRegistered(name))
            TFormRegistry::RegisterClass<TCustomerDisplayStandInForm>(name);
    // The form is looked up at each call instead of being captured, so no pointer to a closed
    // window is kept here.
    TCustomerDisplays::SetLookup(TCustomerDisplays::Classic,
                                 [] { return displayOf(u"TClientCashForm"_s); });
    TCustomerDisplays::SetLookup(TCustomerDisplays::Pro,
                                 [] { return displayOf(u"TClientCashProForm"_s); });
}
