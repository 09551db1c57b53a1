#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <QList>
#include <QStringList>

#include <functional>

// The long-lived windows that one part of the station opens and another part provides: each
// class name has a factory, registered by the part that has the window, and one form
// variable (a QPointer, so it empties itself when the window goes). A caller of a window
// that is not registered (its subsystem is absent) skips the step.
class TFormRegistry
{
public:
    using Factory = std::function<QWidget*(QWidget* aOwner)>;

    static void Register(const QString& aClassName, Factory aFactory,
                         const QMetaObject* aMetaObject = nullptr);
    template <class Form>
    static void RegisterClass(const QString& aClassName)
    {
        Register(aClassName, [](QWidget* aOwner) -> QWidget* { return new Form(aOwner); },
                 &Form::staticMetaObject);
    }
    static void Unregister(const QString& aClassName);
    static bool IsRegistered(const QString& aClassName);

    // The living window of that class, else null.
    static QWidget* Form(const QString& aClassName);
    // The living window, created on aOwner when there is none; null when the class is not
    // registered.
    static QWidget* Ensure(const QString& aClassName, QWidget* aOwner);
    // Frees the living window and creates a new one; null when not registered.
    static QWidget* Recreate(const QString& aClassName, QWidget* aOwner);
    // Frees the living window, if any.
    static void Free(const QString& aClassName);
    // A new window of the class that the caller keeps in a variable of its own (two
    // screens of one class); null when not registered.
    static QWidget* Create(const QString& aClassName, QWidget* aOwner);

    // The same by the window's type, for the callers that have its header (the window's own
    // area): the class name is the type's own, so a renamed class cannot be missed.
    template <class F> static QString ClassNameOf()
    {
        return QString::fromLatin1(F::staticMetaObject.className());
    }
    template <class F> static bool IsRegistered() { return IsRegistered(ClassNameOf<F>()); }
    // Registers the class under its own name unless a factory is there already (a test's
    // double, or an earlier call).
    template <class F> static void RegisterOnce()
    {
        if (!IsRegistered<F>())
            RegisterClass<F>(ClassNameOf<F>());
    }
    template <class F> static QWidget* Form() { return Form(ClassNameOf<F>()); }
    template <class F> static QWidget* Ensure(QWidget* aOwner)
    {
        return Ensure(ClassNameOf<F>(), aOwner);
    }
    template <class F> static QWidget* Create(QWidget* aOwner)
    {
        return Create(ClassNameOf<F>(), aOwner);
    }

    // What the callers of a class set on its windows before showing them: property names,
    // and method names with "()". Installed by the part that opens the windows.
    using PresetNames = std::function<QList<QByteArray>(const QString& aClassName)>;
    static void SetPresetNames(PresetNames aNames);
    // For every class registered with its meta-object: each preset it does not declare,
    // as "class: name". Empty when every window takes what its callers set.
    static QStringList PresetProblems();
};

// Test double: registers a factory for its lifetime and unregisters it (freeing the window)
// when it goes.
class TScopedFormRegistration
{
public:
    TScopedFormRegistration(QString aClassName, TFormRegistry::Factory aFactory,
                            const QMetaObject* aMetaObject = nullptr);
    template <class Form>
    static TScopedFormRegistration Of(QString aClassName)
    {
        return TScopedFormRegistration(
            std::move(aClassName), [](QWidget* aOwner) -> QWidget* { return new Form(aOwner); },
            &Form::staticMetaObject);
    }
    ~TScopedFormRegistration();
    TScopedFormRegistration(const TScopedFormRegistration&) = delete;
    TScopedFormRegistration& operator=(const TScopedFormRegistration&) = delete;

private:
    QString m_className;
};
