#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QString>

// The small control makers the parameter editor's tabs share.
namespace parameter_edit_parts {

inline QCheckBox* check(QWidget* aParent, const QString& aName, const QString& aCaption)
{
    auto* box = new QCheckBox(aCaption, aParent);
    box->setObjectName(aName);
    return box;
}

inline QLineEdit* edit(QWidget* aParent, const QString& aName)
{
    auto* e = new QLineEdit(aParent);
    e->setObjectName(aName);
    return e;
}

} // namespace parameter_edit_parts
