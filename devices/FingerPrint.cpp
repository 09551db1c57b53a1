#include "FingerPrint.h"

#include "Exception.h"

using namespace Qt::StringLiterals;

namespace {

class NoFingerPrintReader : public IFingerPrintReader
{
public:
    void StartCapture() override { throw Exception(u"指纹仪未连接"_s); }
};

class NoFingerPrintIdentifier : public IFingerPrintIdentifier
{
public:
    bool LoadEngine() override { return false; }
    void SetTemplates(const QList<std::pair<int, QString>>&) override {}
    void Start(std::function<void(int)>) override {}
    void Stop() override {}
    bool Running() const override { return false; }
};

class NoFingerPrintEnroller : public IFingerPrintEnroller
{
public:
    bool Execute(bool) override { throw Exception(u"指纹仪未连接"_s); }
};

// Reports by callback where the dialog enroller throws. OnEnroll runs inside Begin, so it has to
// be assigned first or the failure goes unheard.
class NoFingerPrintPressEnroller : public IFingerPrintPressEnroller
{
public:
    void Begin(int) override
    {
        if (OnEnroll)
            OnEnroll(false, QString());
    }
    void Cancel() override {}
    bool Enrolling() const override { return false; }
};

std::unique_ptr<IFingerPrintReader>& sharedReader()
{
    static std::unique_ptr<IFingerPrintReader> reader;
    return reader;
}

// Stands for a captured finger by plain text equality. It keeps its own copy of the sample.
class SampleComparer : public IFingerComparer
{
public:
    explicit SampleComparer(QString sample) : m_sample(std::move(sample)) {}
    bool CompareTo(const QString& aTemplate) const override { return aTemplate == m_sample; }

private:
    QString m_sample;
};

} // namespace

QString GetFingerChineseName(int aFinger)
{
    static const QStringView names[] = {u"左手小指",   u"左手无名指", u"左手中指", u"左手食指",
                                        u"左手拇指",   u"右手拇指",   u"右手食指", u"右手中指",
                                        u"右手无名指", u"右手小指"};
    // The range is tested before the array is indexed. The hands meet at the thumbs: 4 is the left
    // thumb and 5 the right.
    return aFinger >= 0 && aFinger < 10 ? names[aFinger].toString() : QString();
}

TFingerPrintDevices& fingerPrintDevices()
{
    static TFingerPrintDevices devices;
    return devices;
}

std::unique_ptr<IFingerPrintReader> CreateFingerPrintReader()
{
    if (fingerPrintDevices().reader)
        if (auto reader = fingerPrintDevices().reader())
            return reader;
    return std::make_unique<NoFingerPrintReader>();
}

std::unique_ptr<IFingerPrintIdentifier> CreateFingerPrintIdentifier()
{
    if (fingerPrintDevices().identifier)
        if (auto identifier = fingerPrintDevices().identifier())
            return identifier;
    return std::make_unique<NoFingerPrintIdentifier>();
}

void FakeFingerPrintReader::StartCapture()
{
    // Throws before started is set, so a failed start leaves that flag untouched.
    if (!startError.isEmpty())
        throw Exception(startError);
    started = true;
}

void FakeFingerPrintReader::touch()
{
    if (OnFingerTouch)
        OnFingerTouch();
}

void FakeFingerPrintReader::gone()
{
    if (OnFingerGone)
        OnFingerGone();
}

// The comparer is a temporary that ends with the callback. A handler must compare within the call
// and not keep the reference.
void FakeFingerPrintReader::capture(const QString& aSample)
{
    if (OnCaptured)
        OnCaptured(SampleComparer(aSample));
}

void FakeFingerPrintIdentifier::Start(std::function<void(int)> aOnResult)
{
    m_onResult = std::move(aOnResult);
}

// The first equal template wins: with (7, "a") and (9, "a") a capture of "a" answers 7. An unknown
// sample answers -1, and after Stop nobody is told.
void FakeFingerPrintIdentifier::capture(const QString& aSample)
{
    int index = -1;
    for (const auto& [key, text] : std::as_const(templates)) {
        if (text == aSample) {
            index = key;
            break;
        }
    }
    if (m_onResult)
        m_onResult(index);
}

std::unique_ptr<IFingerPrintEnroller> CreateFingerPrintEnroller()
{
    if (fingerPrintDevices().enroller)
        if (auto enroller = fingerPrintDevices().enroller())
            return enroller;
    return std::make_unique<NoFingerPrintEnroller>();
}

std::unique_ptr<IFingerPrintPressEnroller> CreateFingerPrintPressEnroller()
{
    if (fingerPrintDevices().pressEnroller)
        if (auto enroller = fingerPrintDevices().pressEnroller())
            return enroller;
    return std::make_unique<NoFingerPrintPressEnroller>();
}

// Counts down before reporting, so the handler sees the presses still to come. After Begin(2),
// presses of quality 50 and 49 report (1, 0, 50) and (0, 1, 49), and then OnEnroll succeeds: a
// poor press counts too. Further presses are ignored until the next Begin.
void FakeFingerPrintPressEnroller::press(int aQuality, const QString& aTemplate)
{
    if (m_left <= 0)
        return;
    --m_left;
    if (OnFeatureInfo)
        OnFeatureInfo(m_left, aQuality >= 50 ? 0 : 1, aQuality);
    if (m_left == 0 && OnEnroll)
        OnEnroll(true, aTemplate);
}

// Later calls return the same object with the callbacks set on it earlier. A factory installed
// meanwhile takes effect only after a release.
IFingerPrintReader& SharedFingerPrintReader()
{
    if (!sharedReader())
        sharedReader() = CreateFingerPrintReader();
    return *sharedReader();
}

// Destroys the reader, so references from SharedFingerPrintReader are invalid afterwards.
// Releasing when none was made does nothing.
void ReleaseSharedFingerPrintReader()
{
    sharedReader().reset();
}

// Confirmed fingers are reported one at a time in ascending order before AfterExecute gets the
// full set. Without confirm there are no finger events, and AfterExecute receives an empty map, an
// empty list and false.
bool FakeFingerPrintEnroller::Execute(bool aClearFingerPrints)
{
    cleared = aClearFingerPrints;
    if (confirm && OnFingerEnroll)
        for (auto it = fingerPrints.cbegin(); it != fingerPrints.cend(); ++it)
            OnFingerEnroll(it.key(), it.value());
    if (AfterExecute)
        AfterExecute(confirm ? fingerPrints : QMap<int, QString>{},
                     confirm ? fingerPrints.keys() : QList<int>{}, confirm);
    return confirm;
}
