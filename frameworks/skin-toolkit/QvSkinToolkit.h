#pragma once
// The registry of the toolkit's classes: every toolkit class, and the plain
// roles, register under their exact names, so that windows described as a
// nib would describe them are built by name. Each class registers itself in
// its own source with QV_SKIN_TOOLKIT_CLASS. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvNibObject.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

class QvSkinToolkit
{
public:
    using Factory = std::function<std::unique_ptr<QvNibObject>()>;

    // Adds a class; false when the name is taken (the first one stays).
    static bool registerClass(const QString &name, Factory factory);

    // A new object of the class (constructed only); null for an unknown name.
    [[nodiscard]] static std::unique_ptr<QvNibObject> create(const QString &name);
    // The same, as the given type; null also when the class is not one.
    template<class T>
    [[nodiscard]] static std::unique_ptr<T> create(const QString &name)
    {
        std::unique_ptr<QvNibObject> object = create(name);
        if (auto *typed = dynamic_cast<T *>(object.get())) {
            object.release();
            return std::unique_ptr<T>(typed);
        }
        return nullptr;
    }
    // As a nib makes it: constructor, initWithCoder(values), awakeFromNib().
    [[nodiscard]] static std::unique_ptr<QvNibObject> createWithCoder(const QString &name, const QVariantMap &values);
    template<class T>
    [[nodiscard]] static std::unique_ptr<T> createWithCoder(const QString &name, const QVariantMap &values)
    {
        std::unique_ptr<T> object = create<T>(name);
        if (object) {
            object->initWithCoder(values);
            object->awakeFromNib();
        }
        return object;
    }

    [[nodiscard]] static QStringList classNames();
};

// Registers the class under its own name at load time.
#define QV_SKIN_TOOLKIT_CLASS(Class)                                                                             \
    namespace {                                                                                                  \
    [[maybe_unused]] const bool kRegistered##Class =                                                             \
        QvSkinToolkit::registerClass(QStringLiteral(#Class), [] { return std::make_unique<Class>(); });        \
    }
