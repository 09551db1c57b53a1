/*
 * Turns a caught exception into text: its class, its message and where it arose. The free
 * functions first try a cast to Exception, which carries all three itself, and otherwise fall back
 * on the C++ type name, what() and the catcher's place.
 */
#include "Exception.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

using namespace Qt::StringLiterals;

QString Exception::where() const
{
    QString file = QString::fromUtf8(m_where.file_name());
    // Without a slash lastIndexOf gives -1, so the whole name stays.
    file = file.mid(file.lastIndexOf(u'/') + 1);
    return QString::fromUtf8(m_where.function_name()) + u" ("_s + file + u':' +
           QString::number(m_where.line()) + u')';
}

QString exceptionClassName(const std::exception& aException)
{
    if (const auto* own = dynamic_cast<const Exception*>(&aException))
        return own->className();
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(aException).name(), nullptr, nullptr, &status);
    const QString name =
        QString::fromLatin1(status == 0 && demangled ? demangled : typeid(aException).name());
    // __cxa_demangle allocates with malloc and the caller frees; null, its result on failure, is
    // fine for free.
    std::free(demangled);
    return name;
}

QString exceptionMessage(const std::exception& aException)
{
    if (const auto* own = dynamic_cast<const Exception*>(&aException))
        return own->message();
    return QString::fromUtf8(aException.what());
}

QString exceptionLocationText(const std::exception& aException, const QString& aCaughtAt)
{
    QString text =
        exceptionClassName(aException) + u" (\""_s + exceptionMessage(aException) + u"\")"_s;
    const auto* own = dynamic_cast<const Exception*>(&aException);
    const QString place = own ? own->where() : aCaughtAt;
    if (!place.isEmpty())
        text += u" at "_s + place;
    return text;
}
