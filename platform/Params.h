#pragma once

#include "OleVariant.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCborValue>
#include <QList>
#include <QString>

// One named value of a parameter list. A data packet given as a value is kept
// as its binary form, which is what readers take with AsBytes and load.
class TParam
{
public:
    TParam() = default;
    TParam(QString name, const OleVariant& value);

    const QString& Name() const { return m_name; }
    const OleVariant& Value() const { return m_value; }
    bool IsNull() const { return m_value.isNull(); }

    QString AsString() const;
    QByteArray AsBytes() const;
    int AsInteger() const { return m_value.toInt(); }

    friend bool operator==(const TParam&, const TParam&) = default;

private:
    QString m_name;
    OleVariant m_value;
};

// A list of named values that a server method answers as one result (the
// board data: a time stamp and packets). Names are matched without regard to
// case. The list is a value the caller owns: nothing of it lives on in the
// proxy that read it.
class TParams
{
public:
    // Adds the value, or replaces the value of a parameter of that name.
    TParam& Add(const QString& name, const OleVariant& value);

    int Count() const { return int(m_params.size()); }
    bool IsEmpty() const { return m_params.isEmpty(); }
    const TParam& operator[](int index) const { return m_params.at(index); }
    // Null when there is no such parameter.
    const TParam* FindParam(QStringView name) const;
    // EDatabaseError "参数 "X" 不存在" when there is no such parameter: a list
    // that lacks what its reader needs is a failed read, never a default.
    const TParam& ParamByName(QStringView name) const;

    // The CBOR form: an array with one [name, kind, value] per parameter; a
    // result of this kind travels on the wire as these bytes.
    QCborValue toCborValue() const;
    QByteArray toCbor() const;
    // EConvertError "参数表格式错误" on anything that is not that form.
    static TParams fromCborValue(const QCborValue& value);
    static TParams fromCbor(QByteArrayView bytes);

    // As an OleVariant: the CBOR bytes; a null value reads as an empty list.
    OleVariant toOleVariant() const { return OleVariant(toCbor()); }
    static TParams fromOleVariant(const OleVariant& value);

    friend bool operator==(const TParams&, const TParams&) = default;

private:
    QList<TParam> m_params;
};
