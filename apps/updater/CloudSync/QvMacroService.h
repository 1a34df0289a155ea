#pragma once
// Forwards macro requests to its delegate; no flow of the updater uses it.
#include <QVariantMap>

namespace qv::updater {

class QvMacroServiceDelegate
{
public:
    virtual ~QvMacroServiceDelegate() = default;
    virtual void createMacroFromSDK(const QVariantMap &macro) = 0;
    virtual void updateMacroFromSDK(const QVariantMap &macro) = 0;
    virtual void getMacroFromSDK(const QVariantMap &macro) = 0;
    virtual void deleteMacroFromSDK(const QVariantMap &macro) = 0;
};

class QvMacroService
{
public:
    explicit QvMacroService(QvMacroServiceDelegate *delegate) : _delegate(delegate) {}

    // Each only for a request that is not empty.
    void createMacro(const QVariantMap &macro) { forward(macro, &QvMacroServiceDelegate::createMacroFromSDK); }
    void updateMacro(const QVariantMap &macro) { forward(macro, &QvMacroServiceDelegate::updateMacroFromSDK); }
    void getMacro(const QVariantMap &macro) { forward(macro, &QvMacroServiceDelegate::getMacroFromSDK); }
    void deleteMacro(const QVariantMap &macro) { forward(macro, &QvMacroServiceDelegate::deleteMacroFromSDK); }

private:
    void forward(const QVariantMap &macro, void (QvMacroServiceDelegate::*call)(const QVariantMap &))
    {
        if (_delegate && !macro.isEmpty())
            (_delegate->*call)(macro);
    }

    QvMacroServiceDelegate *_delegate; // not owned
};

} // namespace qv::updater
