#include "Drivers/QuorvikHid/QvProductTable.h"

#include <atomic>
#include <mutex>

namespace qv {

namespace {
struct Installed
{
    std::mutex lock;
    std::shared_ptr<const QvProductTable> table = std::make_shared<QvProductTable>();
};

Installed &installed()
{
    static Installed i;
    return i;
}
} // namespace

void QvProductTable::Add(QvProductSetup product)
{
    const std::int32_t id = product.productId;
    m_products.insert_or_assign(id, std::move(product));
}

const QvProductSetup *QvProductTable::Find(std::int32_t productId) const
{
    const auto it = m_products.find(productId);
    return it == m_products.end() ? nullptr : &it->second;
}

QvInterfaceSetup QvProductTable::Rule(std::int32_t productId, std::int32_t interfaceNumber) const
{
    const QvProductSetup *product = Find(productId);
    if (!product || !product->hasInterfaceTable) {
        QvInterfaceSetup byPersonality;
        byPersonality.mode = QvInterfaceSetup::Mode::ByPersonality;
        return byPersonality;
    }
    const auto it = product->interfaces.find(interfaceNumber);
    return it == product->interfaces.end() ? product->otherInterfaces : it->second;
}

std::vector<std::int32_t> QvProductTable::ProductIds() const
{
    std::vector<std::int32_t> ids;
    for (const auto &[id, _] : m_products)
        ids.push_back(id);
    return ids;
}

std::shared_ptr<const QvProductTable> QvProductTable::Current()
{
    auto &i = installed();
    std::lock_guard guard(i.lock);
    return i.table;
}

void QvProductTable::Install(std::shared_ptr<const QvProductTable> table)
{
    auto &i = installed();
    std::lock_guard guard(i.lock);
    i.table = table ? std::move(table) : std::make_shared<QvProductTable>();
}

} // namespace qv
