/*
 * Common ground for the display tests: it installs replaceable hooks for screens, printing and
 * SMS, and offers helpers that write pictures and settings into the station folder and build the
 * forms from it. The hooks are static and outlive a test, so what SetUp installs TearDown has to
 * take out again.
 */
#pragma once

#include "../Checkout/CashDeskFixture.h"

#include "Display/ClientCashFrm.h"
#include "Display/ClientCashProFrm.h"
#include "Display/DisplayForms.h"
#include "Display/EvaluationLogic.h"
#include "Display/WaitEvaluationFrm.h"

#include "FormRegistry.h"
#include "Kiv.Checkout.AfterCommit.h"
#include "routines/RoutinesFixture.h"

#include <QDir>
#include <QImage>

// The displays over the test's station folder, with two screens side by side (the cashier's
// at the left, the guest's 1366 × 768 at the right); receipts, SMS and font choices are
// recorded instead of made.
class DisplayFixture : public CashDeskFixture
{
protected:
    void SetUp() override
    {
        CashDeskFixture::SetUp();
        RegisterDisplayForms();
        TClientCashBaseForm::SetScreens(
            [] { return QList<QRect>{QRect(0, 0, 1366, 768), QRect(1366, 0, 1366, 768)}; });
        // This lambda and the SMS one capture the fixture, so they must be reset before it is
        // destroyed, or a later call would use a dead object.
        TEvaluationReceipts::SetPrinter(
            [this](const THeldReceipt& r) { printed << r.CheckOutID; });
        TEvaluationLogic::SetSmsSender(
            [this](const QString& aNumbers, const QString& aText) {
                sms << aNumbers + u'|' + aText;
            });
    }
    void TearDown() override
    {
        // Windows go first, while the hooks and the base fixture's data they may use still exist.
        // Deleting a null instance does nothing.
        delete TWaitEvaluationForm::Instance();
        for (const QString& name : {QStringLiteral("TClientCashForm"),
                                    QStringLiteral("TClientCashProForm"),
                                    QStringLiteral("TAwokeCheckoutForm")})
            TFormRegistry::Free(name);
        TClientCashBaseForm::SetScreens({});
        TClientCashBaseForm::SetFontChooser({});
        TEvaluationReceipts::SetPrinter({});
        TEvaluationReceipts::SetAfterEffectPrint({});
        TEvaluationReceipts::Clear();
        TEvaluationLogic::SetSmsSender({});
        TCheckoutAfterCommit::Remove(QStringLiteral("rating"));
        CashDeskFixture::TearDown();
    }

    // A new object on each call; a setting reaches the displays because it is kept under the
    // shared station folder.
    TAppInfo appInfo() const { return TAppInfo(dir.path()); }
    // A picture of one colour under the station folder.
    void picture(const QString& aRelative, const QColor& aColor, QSize aSize = {64, 48})
    {
        const QString file = dir.filePath(aRelative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QImage image(aSize, QImage::Format_RGB32);
        image.fill(aColor);
        // A failed assertion here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(image.save(file)) << file.toStdString();
    }
    // Gives null when the registered form is of another class.
    template <class Form> Form* display(const QString& aClass)
    {
        return dynamic_cast<Form*>(TFormRegistry::Ensure(aClass, nullptr));
    }
    TClientCashForm* classic() { return display<TClientCashForm>(QStringLiteral("TClientCashForm")); }
    TClientCashProForm* pro()
    {
        return display<TClientCashProForm>(QStringLiteral("TClientCashProForm"));
    }
    // Samples the middle pixel, enough for one-colour pictures; a label without a picture gives an
    // invalid colour.
    static QColor shownColour(const QLabel* aLabel)
    {
        const QPixmap p = aLabel->pixmap();
        return p.isNull() ? QColor() : p.toImage().pixelColor(p.width() / 2, p.height() / 2);
    }

    QStringList printed;
    QStringList sms;
};
