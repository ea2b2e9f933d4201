#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"

#include "corvane/analysis/metamodel/Definition.hpp"
#include "corvane/analysis/metamodel/Weave.hpp"

#include "MetaPackageCorvane_architecture_model.hpp"
#include "MetaPackageCorvane_property.hpp"
#include "MetaPackageCorvane_services_proxy.hpp"

#include "qm/zero/AbstractOwnedCollection.hpp"
#include "qm/zero/Model.hpp"
#include "qm/zero/meta/ImportedUriList.hpp"
#include "qm/zero/meta/MetaRegistry.hpp"

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace meta = qm::zero::meta;
namespace metamodel = corvane::analysis::metamodel;

MetaPackageCorvane_analysis_datamodel* MetaPackageCorvane_analysis_datamodel::getInstance()
{
    // A constructor that throws leaves the static unset, so the next call defines the package again.
    static MetaPackageCorvane_analysis_datamodel* const instance = new MetaPackageCorvane_analysis_datamodel();
    return instance;
}

MetaPackageCorvane_analysis_datamodel::MetaPackageCorvane_analysis_datamodel() : m_places(metamodel::emptyPlaces())
{
    try {
        initialize();
    } catch (...) {
        metamodel::releasePlaces(m_places);
        throw;
    }
}

namespace {

// The four imported URIs; a collection that keeps its texts unique takes the first of equal ones.
void replaceImportedUris(meta::Package const& package, std::u16string const& schemaBase)
{
    meta::ImportedUriList& imports = package->getImportedPackageURIsMutable();
    std::vector<std::u16string> uris;
    std::set<std::u16string> taken;
    for (char16_t const* path : metamodel::IMPORTED_PACKAGE_URI_PATHS) {
        std::u16string uri = schemaBase + path;
        if (!imports.isUnique() || taken.insert(uri).second) {
            uris.push_back(std::move(uri));
        }
    }
    qm::zero::AbstractOwnedCollection::Operation operation(imports);
    imports.modifying();
    imports.assign(std::move(uris));
    operation.commit();
}

} // namespace

void MetaPackageCorvane_analysis_datamodel::initialize()
{
    meta::MetaRegistry* const registry = meta::MetaRegistry::getInstance();
    std::lock_guard<std::recursive_mutex> const lock(registry->getMutex());
    qm::zero::Model const model = registry->getModel();
    qm::zero::Model::Thawer const thawer = qm::zero::Model::Freezer::thaw(registry->getFreezer());

    // The imported packages first: the weave finds their classes by qualified name.
    MetaPackageCorvane_architecture_model::getInstance();
    MetaPackageCorvane_property::getInstance();
    MetaPackageCorvane_services_proxy::getInstance();

    meta::PropertySerializerRegistry* const serializers = meta::PropertySerializerRegistry::getInstance();

    // A root package of this identity left by an earlier definition whose singleton is gone.
    boost::uuids::uuid const rootUuid = metamodel::toUuid(metamodel::ROOT_PACKAGE_UUID);
    qm::zero::ModelElement const leftover = model->findElement(rootUuid, qm::zero::FindElementBehavior::INCLUDE_DEAD);
    if (leftover) {
        qm::zero::Transaction removal = model->beginTransaction(true);
        // Anything else under this identity would block the new package just the same.
        if (meta::Package const old(leftover); old.getImpl()) {
            unregisterRootPackage(old->getUri());
        }
        leftover->destroy();
        removal.commit(boost::none);
    }

    qm::zero::Transaction definition = model->beginTransaction(true);
    m_places[ROOT_PACKAGE] = meta::Package::create(model, rootUuid);
    meta::Package const& root = getPackage(ROOT_PACKAGE);
    root->setName(u"");
    root->setUri(registry->getSchemaBase() + metamodel::ROOT_PACKAGE_URI_PATH);
    replaceImportedUris(root, registry->getSchemaBase());

    instantiate_corvane(registry);
    instantiate_corvane_analysis(registry);
    weave_corvane(registry, serializers);
    weave_corvane_analysis(registry, serializers);

    definition.commit(boost::none);
    registerRootPackage(root);
}

void MetaPackageCorvane_analysis_datamodel::instantiate_corvane(meta::MetaRegistry* registry)
{
    metamodel::createPlaces(*this, m_places, registry, CORVANE_PACKAGE, CORVANE_PACKAGE);
}

void MetaPackageCorvane_analysis_datamodel::instantiate_corvane_analysis(meta::MetaRegistry* registry)
{
    metamodel::createPlaces(*this, m_places, registry, ANALYSIS_PACKAGE, PLACE_COUNT - 1);
}

void MetaPackageCorvane_analysis_datamodel::weave_corvane(meta::MetaRegistry*, meta::PropertySerializerRegistry*)
{
    getPackage(CORVANE_PACKAGE)->setParentPackage(getPackage(ROOT_PACKAGE));
}

void MetaPackageCorvane_analysis_datamodel::weave_corvane_analysis(meta::MetaRegistry* registry,
                                                                   meta::PropertySerializerRegistry* serializers)
{
    metamodel::weaveAnalysis(*this, registry, serializers);
}
