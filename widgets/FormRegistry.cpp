#include "FormRegistry.h"

#include <QHash>
#include <QMetaMethod>
#include <QMetaObject>

namespace {

struct RegisteredForm
{
    TFormRegistry::Factory factory;
    QPointer<QWidget> form;
    const QMetaObject* metaObject = nullptr;
};

TFormRegistry::PresetNames& registryPresetNames()
{
    static TFormRegistry::PresetNames names;
    return names;
}

bool declaresPreset(const QMetaObject& aMeta, const QByteArray& aName)
{
    if (!aName.endsWith("()"))
        return aMeta.indexOfProperty(aName.constData()) >= 0;
    const QByteArray method = aName.chopped(2);
    for (int i = 0; i < aMeta.methodCount(); ++i) {
        if (aMeta.method(i).name() == method)
            return true;
    }
    return false;
}

QStringList presetProblemsOf(const QString& aClassName, const RegisteredForm& aForm)
{
    QStringList problems;
    if (!aForm.metaObject || !registryPresetNames())
        return problems;
    for (const QByteArray& name : registryPresetNames()(aClassName)) {
        if (!declaresPreset(*aForm.metaObject, name))
            problems << aClassName + QStringLiteral(": ") + QString::fromLatin1(name);
    }
    return problems;
}

QHash<QString, RegisteredForm>& registeredForms()
{
    static QHash<QString, RegisteredForm> forms;
    return forms;
}

} // namespace

void TFormRegistry::Register(const QString& aClassName, Factory aFactory,
                             const QMetaObject* aMetaObject)
{
    RegisteredForm& form = registeredForms()[aClassName];
    form.factory = std::move(aFactory);
    form.metaObject = aMetaObject;
    for (const QString& problem : presetProblemsOf(aClassName, form))
        qWarning("window class lacks what its callers set: %s", qPrintable(problem));
}

void TFormRegistry::SetPresetNames(PresetNames aNames)
{
    registryPresetNames() = std::move(aNames);
}

QStringList TFormRegistry::PresetProblems()
{
    QStringList problems;
    for (auto it = registeredForms().cbegin(); it != registeredForms().cend(); ++it)
        problems << presetProblemsOf(it.key(), it.value());
    return problems;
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
                                                 TFormRegistry::Factory aFactory,
                                                 const QMetaObject* aMetaObject)
    : m_className(std::move(aClassName))
{
    TFormRegistry::Register(m_className, std::move(aFactory), aMetaObject);
}

TScopedFormRegistration::~TScopedFormRegistration()
{
    TFormRegistry::Unregister(m_className);
}
