#pragma once
// The process-wide meta registry: the model of all meta packages, lookup of types by qualified
// name, type registration (factories and names) and root packages. Never destroyed.
#include "qm/zero/ModelElement.hpp"
#include "qm/zero/meta/StandardTypes.hpp"

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace qm::zero::meta {

class MetaRegistry {
public:
    static MetaRegistry* getInstance();

    // Recursive: definitions lock it again on the same thread.
    std::recursive_mutex& getMutex() noexcept { return m_mutex; }
    Model const& getModel() const noexcept { return m_model; }
    Model::Freezer& getFreezer() noexcept { return m_freezer; }
    // Host part of every package URI.
    std::u16string const& getSchemaBase() const noexcept { return m_schemaBase; }

    // Live types by qualified name ("String", "corvane.analysis.Instance"); empty when none.
    Type getType(std::u16string const& qualifiedName) const;
    Class getClass(std::u16string const& qualifiedName) const;
    PrimitiveType getPrimitiveType(std::u16string const& qualifiedName) const;
    Enum getEnum(std::u16string const& qualifiedName) const;

    // The type-id name registered for the type equals typeId.
    bool isCorrectTypeForTypeId(PrimitiveType const& type, std::string const& typeId) const;
    void registerType(Type const& type, CollectionFactory collectionFactory, BuilderFactory builderFactory);
    void registerTypeNames(Type const& type, std::string nativeTypeName, std::string hostTypeName, std::string typeIdName);
    // A new collection for the property from the factory of the property's type (caller owns
    // it); null when the type has no factory.
    AbstractOwnedCollection* createCollection(ModelElement const& owner, Property const& property) const;

    // A root package of the same URI is replaced.
    void registerRootPackage(Package const& package);
    void unregisterRootPackage(std::u16string const& uri);
    Package getRootPackage(std::u16string const& uri) const;
    std::vector<Package> getRootPackages() const;

    // Called by the meta objects when a name, owner or parent changes (lookups re-index).
    void noteTypesChanged() noexcept { ++m_generation; }
    void addType(Type const& type);

    // --- test hooks ---
    // Live packages in the registry model with that identity.
    std::size_t countPackagesWithUuid(boost::uuids::uuid const& uuid) const;
    // Hides the primitive type from every lookup by name, and brings it back. Handles already
    // filled keep it.
    bool withdrawPrimitiveType(std::u16string const& name);
    bool restorePrimitiveType(std::u16string const& name);

private:
    MetaRegistry();
    void bootstrap();
    void reindex() const;

    std::recursive_mutex m_mutex;
    Model m_model;
    Model::Freezer m_freezer;
    std::u16string m_schemaBase;
    std::vector<Type> m_types;
    std::vector<Type> m_withdrawn;
    mutable std::unordered_map<std::u16string, Type::Impl*> m_index;
    mutable uint64_t m_indexedGeneration = ~uint64_t(0);
    uint64_t m_generation = 0;
    std::vector<Package> m_rootPackages;
};

} // namespace qm::zero::meta
