#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>

// The Chinese name of a finger 0 to 9: the left hand from the little finger to the thumb, then
// the right hand from the thumb to the little finger ("左手小指" ... "右手小指"); empty for
// another number.
QString GetFingerChineseName(int aFinger);

// Compares a captured finger with one stored template.
class IFingerComparer
{
public:
    virtual ~IFingerComparer() = default;
    virtual bool CompareTo(const QString& aTemplate) const = 0;
};

// A reader that captures fingers and lets the caller compare each capture with stored
// templates (the DigitalPersona kind, [FingerPrints] Device 0). The events come on the
// thread that started the capture.
class IFingerPrintReader
{
public:
    virtual ~IFingerPrintReader() = default;
    // Starts capturing; raises Exception with the reader's own text ("指纹仪未连接" when no
    // reader is present).
    virtual void StartCapture() = 0;

    std::function<void()> OnFingerTouch;
    std::function<void()> OnFingerGone;
    std::function<void(const IFingerComparer& aComparer)> OnCaptured;
};

// An engine that identifies captured fingers itself against a template cache (the ZKTeco
// kind, Device 1): each capture answers the key of the matching template, or -1.
class IFingerPrintIdentifier
{
public:
    virtual ~IFingerPrintIdentifier() = default;
    // False when the engine cannot be loaded; nothing else then works.
    virtual bool LoadEngine() = 0;
    // The cache: each template with its key.
    virtual void SetTemplates(const QList<std::pair<int, QString>>& aTemplates) = 0;
    // Starts identifying in the background; aOnResult runs on the starting thread.
    virtual void Start(std::function<void(int aIndex)> aOnResult) = 0;
    virtual void Stop() = 0;
    virtual bool Running() const = 0;
};

// The enrolment of a member's fingers (the DigitalPersona kind's enrolment dialog): Execute
// shows the reader's own dialog and answers whether the user confirmed; AfterExecute hands
// back the templates by finger (0-9, see GetFingerChineseName) and the fingers enrolled.
class IFingerPrintEnroller
{
public:
    virtual ~IFingerPrintEnroller() = default;
    // With aClearFingerPrints the fingers enrolled before are dropped first. Raises Exception
    // "指纹仪未连接" when no reader is present.
    virtual bool Execute(bool aClearFingerPrints) = 0;

    std::function<void(const QMap<int, QString>& aFingerPrints, const QList<int>& aEnrolled,
                       bool aResult)>
        AfterExecute;
    std::function<void(int aFinger, const QString& aFingerPrint)> OnFingerEnroll;
};

// The identifying engine's own enrolment of one finger (Device 1): the finger is pressed
// aCount times; each press reports what is left to press and its quality (code 0 good, -1
// doubtful, another code poor; the quality number), the last the template as text.
class IFingerPrintPressEnroller
{
public:
    virtual ~IFingerPrintPressEnroller() = default;
    virtual void Begin(int aCount) = 0;
    virtual void Cancel() = 0;
    virtual bool Enrolling() const = 0;

    std::function<void(int aPressesLeft, int aQualityCode, int aQuality)> OnFeatureInfo;
    std::function<void(bool aSucceeded, const QString& aTemplate)> OnEnroll;
};

// The readers this station has, by [FingerPrints] Device. No device library ships with
// the station, so the defaults report "指纹仪未连接" and an engine that does not load; a
// station with a reader installs its factory, tests install fakes.
struct TFingerPrintDevices
{
    std::function<std::unique_ptr<IFingerPrintReader>()> reader;
    std::function<std::unique_ptr<IFingerPrintIdentifier>()> identifier;
    std::function<std::unique_ptr<IFingerPrintEnroller>()> enroller;
    std::function<std::unique_ptr<IFingerPrintPressEnroller>()> pressEnroller;
};

TFingerPrintDevices& fingerPrintDevices();
// The reader of Device 0, the engine of Device 1; never null.
std::unique_ptr<IFingerPrintReader> CreateFingerPrintReader();
std::unique_ptr<IFingerPrintIdentifier> CreateFingerPrintIdentifier();
std::unique_ptr<IFingerPrintEnroller> CreateFingerPrintEnroller();
// The enrolment of Device 1; without one, Begin reports a failed enrolment at once.
std::unique_ptr<IFingerPrintPressEnroller> CreateFingerPrintPressEnroller();
// The reader the fingerprint windows share while one is open, made on first use; released
// when such a window closes (the reader's capture is one per station).
IFingerPrintReader& SharedFingerPrintReader();
void ReleaseSharedFingerPrintReader();

// Test doubles. The reader's capture matches a template equal to the sample.
class FakeFingerPrintReader : public IFingerPrintReader
{
public:
    void StartCapture() override;
    void touch();
    void gone();
    void capture(const QString& aSample);

    QString startError; // raised by StartCapture when not empty
    bool started = false;
};

class FakeFingerPrintIdentifier : public IFingerPrintIdentifier
{
public:
    bool LoadEngine() override { return loads; }
    void SetTemplates(const QList<std::pair<int, QString>>& aTemplates) override
    {
        templates = aTemplates;
    }
    void Start(std::function<void(int)> aOnResult) override;
    void Stop() override { m_onResult = {}; }
    bool Running() const override { return bool(m_onResult); }
    // A capture: the key of the template equal to the sample, else -1.
    void capture(const QString& aSample);

    bool loads = true;
    QList<std::pair<int, QString>> templates;

private:
    std::function<void(int)> m_onResult;
};

// The enrolment answers with `fingerPrints` when confirmed (`confirm`), each finger also
// reported through OnFingerEnroll.
class FakeFingerPrintEnroller : public IFingerPrintEnroller
{
public:
    bool Execute(bool aClearFingerPrints) override;
    QMap<int, QString> fingerPrints;
    bool confirm = true;
    bool cleared = false;
};

// Each press gives a quality; the last press answers aTemplate.
class FakeFingerPrintPressEnroller : public IFingerPrintPressEnroller
{
public:
    void Begin(int aCount) override { m_left = aCount; }
    void Cancel() override { m_left = 0; }
    bool Enrolling() const override { return m_left > 0; }
    // One press of quality aQuality (code 0 when at least 50, else 1).
    void press(int aQuality, const QString& aTemplate);

private:
    int m_left = 0;
};
