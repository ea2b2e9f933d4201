#pragma once

#include <vector>

namespace zcos {

// A finite sequence handed back by queries of the object system.
template <class T>
class Enumeration {
public:
    Enumeration() = default;
    explicit Enumeration(std::vector<T> items) : items_(std::move(items)) {}

    bool empty() const noexcept { return items_.empty(); }
    std::size_t size() const noexcept { return items_.size(); }
    std::vector<T> const& items() const noexcept { return items_; }

private:
    std::vector<T> items_;
};

} // namespace zcos
