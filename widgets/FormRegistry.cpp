#include "FormRegistry.h"

#include <QHash>

namespace {

struct RegisteredForm
{
    TFormRegistry::Factory factory;
    QPointer<QWidget> form;
};

QHash<QString, RegisteredForm>& registeredForms()
{
    static QHash<QString, RegisteredForm> forms;
    return forms;
}

} // namespace

void TFormRegistry::Register(const QString& aClassName, Factory aFactory)
{
    registeredForms()[aClassName].factory = std::move(aFactory);
}

void TFormRegistry::Unregister(const QString& aClassName)
{
    Free(aClassName);
    registeredForms().remove(aClassName);
}

bool TFormRegistry::IsRegistered(const QString& aClassName)
{
    const auto it = registeredForms().constFind(aClassName);
    return it != registeredForms().constEnd() && bool(it->factory);
}

QWidget* TFormRegistry::Form(const QString& aClassName)
{
    const auto it = registeredForms().constFind(aClassName);
    return it == registeredForms().constEnd() ? nullptr : it->form.data();
}

QWidget* TFormRegistry::Ensure(const QString& aClassName, QWidget* aOwner)
{
    auto it = registeredForms().find(aClassName);
    if (it == registeredForms().end() || !it->factory)
        return nullptr;
    if (!it->form)
        it->form = it->factory(aOwner);
    return it->form.data();
}

QWidget* TFormRegistry::Recreate(const QString& aClassName, QWidget* aOwner)
{
    Free(aClassName);
    return Ensure(aClassName, aOwner);
}

void TFormRegistry::Free(const QString& aClassName)
{
    auto it = registeredForms().find(aClassName);
    if (it != registeredForms().end() && it->form)
        delete it->form.data();
}

QWidget* TFormRegistry::Create(const QString& aClassName, QWidget* aOwner)
{
    const auto it = registeredForms().constFind(aClassName);
    if (it == registeredForms().constEnd() || !it->factory)
        return nullptr;
    return it->factory(aOwner);
}

TScopedFormRegistration::TScopedFormRegistration(QString aClassName,
                                                 TFormRegistry::Factory aFactory)
    : m_className(std::move(aClassName))
{
    TFormRegistry::Register(m_className, std::move(aFactory));
}

TScopedFormRegistration::~TScopedFormRegistration()
{
    TFormRegistry::Unregister(m_className);
}
