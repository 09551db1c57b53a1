#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <source_location>

// The base of every exception the program raises on purpose. It carries the
// user-facing text and the class name that travels with a server error
// ("异常类"), so that a caller can tell kinds apart without RTTI games, and
// the place it was raised, so that an error window shows where its own error
// came from, not the last one somebody happened to log.
class Exception : public std::exception
{
public:
    // The place defaults to the raising statement (derived classes inherit
    // this constructor, so it is theirs too).
    explicit Exception(QString message,
                       std::source_location where = std::source_location::current())
        : m_message(std::move(message)), m_utf8(m_message.toUtf8()), m_where(where)
    {
    }

    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }
    virtual QString className() const { return QStringLiteral("Exception"); }
    // "function (file:line)" of the raising statement.
    QString where() const;

private:
    QString m_message;
    QByteArray m_utf8;
    std::source_location m_where;
};

// The class name an exception is reported under: its own for ours, the C++
// type otherwise.
QString exceptionClassName(const std::exception& aException);
// The text an exception carries: the message for ours, what() otherwise.
QString exceptionMessage(const std::exception& aException);
// Kind, message and place, as the error windows show it under "位置": the
// place it was raised for ours, aCaughtAt (when given) for any other.
QString exceptionLocationText(const std::exception& aException, const QString& aCaughtAt = {});

// Declares an exception class with its own class name, derived from base.
#define KIV_DECLARE_EXCEPTION(Name, Base)                                                          \
    class Name : public Base                                                                       \
    {                                                                                              \
    public:                                                                                        \
        using Base::Base;                                                                          \
        QString className() const override { return QStringLiteral(#Name); }                       \
    };

// A conversion or data error (a value that does not fit its field, a bad packet).
KIV_DECLARE_EXCEPTION(EConvertError, Exception)
KIV_DECLARE_EXCEPTION(EDatabaseError, Exception)
// Ends the user's operation without a message: the user declined a question.
// Handlers pass it on silently and the logger does not record it.
KIV_DECLARE_EXCEPTION(EAbort, Exception)
