#include "zcos/Interned.hpp"

#include <mutex>
#include <unordered_set>

namespace zcos::internal {
namespace {

struct Pool {
    std::mutex mutex;
    std::unordered_set<std::string> names;
};

Pool& pool() {
    static Pool* const instance = new Pool; // never destroyed: names stay valid at exit
    return *instance;
}

} // namespace

COSInterned makeInterned(char const* text) {
    if (text == nullptr || *text == '\0')
        return COSInterned();
    return makeInterned(std::string(text));
}

COSInterned makeInterned(std::string const& text) {
    if (text.empty())
        return COSInterned();
    Pool& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    return COSInterned(&*p.names.insert(text).first);
}

} // namespace zcos::internal
