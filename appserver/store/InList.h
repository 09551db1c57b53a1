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

// Whether the text is a shop id as the chain keeps them: 1 to 10 characters, none of them
// a blank, a control character, a quote, a comma, a parenthesis or a semicolon.
bool isShopId(QStringView id);

// The ids of a shop argument. A selection is one bare id or an in-list of quoted ids; with
// aOnlyOne the argument must be one bare id. Blank text gives no id. Anything else, a list
// holding an empty or malformed id among them, throws EConvertError "门店列表格式错误: <text>"
// ("门店编号格式错误: <text>" with aOnlyOne): it never stands for more shops than it names.
QStringList parseShopIds(QStringView text, bool aOnlyOne);
