#pragma once
// The configurator's own component query for the main controller (its
// delegate, not owned). Main thread.

namespace qv::updater {

class QvUpdaterMainController;

class QvProductService
{
public:
    explicit QvProductService(QvUpdaterMainController *delegate) : _delegate(delegate) {}
    void callProductGetForPellux();

private:
    QvUpdaterMainController *_delegate;
};

} // namespace qv::updater
