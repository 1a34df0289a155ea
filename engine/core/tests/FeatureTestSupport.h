#pragma once
// The macro handler fixture with a fake inter-device, calibration and
// migration side for every device manager.

#include "engine/core/tests/MacroTestSupport.h"
#include "testing/engine-fakes/QvFakeFeatureOperations.h"

namespace featuretest {

using namespace macrotest;
using FeatureCall = QvFakeFeatureOperations::Call;

class FeatureHandlerTest : public MacroHandlerTest
{
protected:
    void SetUp() override
    {
        MacroHandlerTest::SetUp();
        for (auto it = m_managers.cbegin(); it != m_managers.cend(); ++it)
            m_features.insert(it.value(), std::make_shared<QvFakeFeatureOperations>());
        m_delegate->setFeatureOperationsLookup([this](QvDeviceManager *manager) -> QvDeviceFeatureOperations * {
            return m_features.value(manager).get();
        });
    }

    QvFakeFeatureOperations &features(int productId) const { return *m_features.value(manager(productId)); }
    // A manager without this side.
    void dropFeatures(int productId) { m_features.remove(manager(productId)); }

    // The calls of the side as [name, arguments...].
    QList<QVariantList> featureCalls(int productId) const
    {
        QList<QVariantList> list;
        for (const FeatureCall &call : features(productId).calls())
            list.append(QVariantList {call.name} + call.arguments);
        return list;
    }

    QHash<QvDeviceManager *, std::shared_ptr<QvFakeFeatureOperations>> m_features;
};

} // namespace featuretest
