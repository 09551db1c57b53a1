// Simplified and traditional Chinese for TKivFunObj, through OpenCC's tables.

#include "KivFunctionUnt.h"

#include "Kiv.Logger.h"

#include <opencc.h>

#include <mutex>

namespace {

// One converter per direction, opened on first use and kept: reading the tables costs
// milliseconds. A converter is not known to be safe for parallel use, so calls take turns.
class Converter
{
public:
    explicit Converter(const char* config) : m_config(config) {}
    ~Converter()
    {
        if (m_handle != invalid())
            opencc_close(m_handle);
    }

    QString convert(const QString& text)
    {
        if (text.isEmpty())
            return text;
        std::lock_guard lock(m_mutex);
        if (!m_tried) {
            m_tried = true;
            m_handle = opencc_open(m_config);
            if (m_handle == invalid()) {
                TKivLogger::Log(SynLogLevel::sllError, QStringLiteral("简繁转换表无法读取: %1 (%2)")
                                                           .arg(QString::fromLatin1(m_config),
                                                                QString::fromUtf8(opencc_error())));
            }
        }
        if (m_handle == invalid())
            return text;
        const QByteArray utf8 = text.toUtf8();
        char* out = opencc_convert_utf8(m_handle, utf8.constData(), size_t(utf8.size()));
        if (!out)
            return text;
        const QString result = QString::fromUtf8(out);
        opencc_convert_utf8_free(out);
        return result;
    }

private:
    static opencc_t invalid() { return reinterpret_cast<opencc_t>(-1); }

    const char* m_config;
    std::mutex m_mutex;
    bool m_tried = false;
    opencc_t m_handle = invalid();
};

} // namespace

QString TKivFunObj::GBToBIG5(const QString& Str)
{
    static Converter toTraditional(OPENCC_DEFAULT_CONFIG_SIMP_TO_TRAD);
    return toTraditional.convert(Str);
}

QString TKivFunObj::BIG5ToGB(const QString& Str)
{
    static Converter toSimplified(OPENCC_DEFAULT_CONFIG_TRAD_TO_SIMP);
    return toSimplified.convert(Str);
}
