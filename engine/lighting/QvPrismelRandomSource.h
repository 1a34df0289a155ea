#pragma once
// The uniform 32-bit random numbers that effects draw (random colours, star
// places, fire seeds). Effects use the current source; tests install one that
// answers a fixed sequence so that frames are reproducible. Sources are
// called from the effects' queues and must be thread-safe.

#include <QtGlobal>

namespace qv {

class QvPrismelRandomSource
{
public:
    virtual ~QvPrismelRandomSource() = default;
    // A number uniform over 0 to 2^32 - 1.
    virtual quint32 nextRandom() = 0;

    // The source in use: the system source unless one was installed.
    static QvPrismelRandomSource &current();
    // Installs a source (nullptr goes back to the system source). The caller
    // keeps ownership and must outlive every use.
    static void setCurrent(QvPrismelRandomSource *source);

    // Installs a source for its own lifetime (tests).
    class Scoped
    {
    public:
        explicit Scoped(QvPrismelRandomSource &source) { setCurrent(&source); }
        ~Scoped() { setCurrent(nullptr); }
        Scoped(const Scoped &) = delete;
        Scoped &operator=(const Scoped &) = delete;
    };
};

} // namespace qv
