#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace resource_core {

// A message: the catalog that words it, the key of the failure within that catalog and the
// arguments the wording may show. Key classes derive from it to give each failure a type of its own.
class BaseMsgID {
public:
    // Alternatives in this order: integer (0), 8-bit text (1), UTF-16 text (2).
    using Argument = std::variant<long, std::string, std::u16string>;
    static_assert(sizeof(long) == 8, "message integers are 64-bit");

    // Copies both texts; the argument list gets exactly `count` entries, each the integer 0.
    BaseMsgID(std::string_view catalog, std::string_view key, std::uint32_t count);

    // Deep copy; nothing changes a message once built, so there is no assignment.
    BaseMsgID(BaseMsgID const&) = default;
    BaseMsgID& operator=(BaseMsgID const&) = delete;
    ~BaseMsgID() = default;

    std::vector<Argument> const& getArguments() const noexcept { return arguments_; }
    std::string const& getCatalog() const noexcept { return catalog_; }
    std::string const& getKey() const noexcept { return key_; }

protected:
    // Only key constructors fill in their arguments; afterwards a message never changes.
    void assignArgument(std::size_t position, Argument value) { arguments_.at(position) = std::move(value); }

private:
    // Declared in this order so that destruction frees the two texts before the arguments.
    std::vector<Argument> arguments_;
    std::string catalog_;
    std::string key_;
};

} // namespace resource_core
