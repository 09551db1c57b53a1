#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// The base of every exception the program raises on purpose. It carries the
// user-facing text and the class name that travels with a server error
// ("异常类"), so that a caller can tell kinds apart without RTTI games.
class Exception : public std::exception
{
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }
    virtual QString className() const { return QStringLiteral("Exception"); }

private:
    QString m_message;
    QByteArray m_utf8;
};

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
