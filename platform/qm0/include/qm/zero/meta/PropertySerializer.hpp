#pragma once
// Text serializers of property values, registered per (type, key). The base class's defaults
// (serializeOptionalValue, toOptionalValue, releaseValue) are the system's; the destructor is
// inline here so the class's virtual table is emitted where the system defines them.
#include "qm/zero/ModelElement.hpp"

#include <boost/optional.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qm::zero::meta {

class PropertySerializer {
public:
    virtual ~PropertySerializer() {}
    virtual boost::optional<std::u16string> serializeOptionalValue(Value const& value) const;
    virtual Value toOptionalValue(Value const& value) const;
    virtual std::u16string serializeValue(Value const& value) const = 0;
    virtual Value parseValue(std::u16string const& text, Type const& type) const = 0;
    virtual Value parseOptionalValue(std::u16string const& text, Type const& type) const = 0;
    virtual Value createEmptyOptionalValue(Type const& type) const = 0;
    virtual Value createDefaultValue(Type const& type) const = 0;
    virtual void releaseValue(Value&& value, Type const& type) const;
    virtual Value combineAsUnmanagedSequenceValue(Type const& type, std::vector<Value> const& values) const = 0;
    virtual Value combineAsUnmanagedSetValue(Type const& type, std::vector<Value> const& values) const = 0;

protected:
    PropertySerializer() noexcept = default;
};

// Process-wide, never destroyed. Owns the serializers registered with it.
class PropertySerializerRegistry {
public:
    static PropertySerializerRegistry* getInstance();

    // Takes ownership; a serializer registered before under the same type and key is deleted.
    void registerPropertySerializer(Type const& type, PropertySerializer* serializer, std::string const& key);
    // Null when none is registered.
    PropertySerializer* getPropertySerializer(Type const& type, std::string const& key) const;
    std::size_t getSerializerCount(Type const& type) const;

private:
    PropertySerializerRegistry() = default;
    std::map<std::pair<ModelElement::Impl*, std::string>, std::pair<Type, std::unique_ptr<PropertySerializer>>> m_serializers;
};

} // namespace qm::zero::meta
