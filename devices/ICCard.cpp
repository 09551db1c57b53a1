#include "ICCard.h"

using namespace Qt::StringLiterals;

namespace {

class NoICCardReader : public IICCardReader
{
public:
    bool ReadAsciiData(QString& oText) override
    {
        oText.clear();
        return false;
    }
    bool ReadEncryptAsciiData(QString& oText, const QString&) override
    {
        oText.clear();
        return false;
    }
    bool WriteEncryptAsciiData(const QString&, const QString&) override { return false; }
};

std::shared_ptr<IICCardReader>& installedReader()
{
    static std::shared_ptr<IICCardReader> reader;
    return reader;
}

std::shared_ptr<IVisualCardPrinter>& installedPrinter()
{
    static std::shared_ptr<IVisualCardPrinter> printer;
    return printer;
}

} // namespace

void SetICCardReader(std::shared_ptr<IICCardReader> aReader)
{
    installedReader() = std::move(aReader);
}

void SetVisualCardPrinter(std::shared_ptr<IVisualCardPrinter> aPrinter)
{
    installedPrinter() = std::move(aPrinter);
}

IICCardReader& ICCardReader()
{
    static NoICCardReader none;
    return installedReader() ? *installedReader() : none;
}

void EjectVisualCard()
{
    if (installedPrinter())
        installedPrinter()->EjectCard();
}

bool FakeICCardReader::ReadAsciiData(QString& oText)
{
    calls << u"read"_s;
    oText = present ? data : QString();
    return present;
}

bool FakeICCardReader::ReadEncryptAsciiData(QString& oText, const QString& aCardKey)
{
    calls << u"readEncrypt"_s;
    const bool ok = present && aCardKey == key;
    oText = ok ? data : QString();
    return ok;
}

bool FakeICCardReader::WriteEncryptAsciiData(const QString& aData, const QString& aCardKey)
{
    calls << u"write:"_s + aData;
    if (!present)
        return false;
    data = aData;
    key = aCardKey;
    return true;
}
