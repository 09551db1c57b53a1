#pragma once

#include <QString>
#include <QStringList>

// The values of an SQL in-list as the stations write it: each value in
// single quotes (a quote inside doubled) or bare, joined by commas, the whole
// list optionally in parentheses: " ('空闲','未点单')", "'101','102'", "3,4".
// Blank text is an empty list. Anything else (an open quote, an empty entry,
// text after the closing parenthesis) throws EConvertError
// "<what>列表格式错误". The values are bound or compared, never put into SQL.
QStringList parseInList(QStringView text, const QString& what = QStringLiteral("编号"));
