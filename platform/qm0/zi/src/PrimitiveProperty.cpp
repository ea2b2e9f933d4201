#include "qm/zero/zi/PrimitiveProperty.hpp"

#include "Marshalers.hpp"
#include "qm/zero/QM0.hpp"
#include "qm/zero/zi/MetaMarshalerRegistry.hpp"
#include "ustring/ustring.hpp"
#include "zemlo/HostCallError.hpp"
#include "zx/zx.hpp"

namespace qm::zero::zi {
namespace {

bool typedAs(meta::Property const& property, char16_t const* name) {
    meta::Type const type = property->getType();
    return type && type->getName() == name;
}

ValueMarshaler& marshalerOf(meta::Property const& property) {
    ValueMarshaler* marshaler = MetaMarshalerRegistry::getInstance().getPropertyMarshaler(property);
    if (marshaler == nullptr)
        throw zemlo::HostCallError("qm0:zi:NoMarshaler",
                                   "no value marshaler for the property " + ustring_to_utf8(property->getName()));
    return *marshaler;
}

} // namespace

PrimitiveProperty::PrimitiveProperty(char const* name, char const* description, uint32_t attributes,
                                     meta::Property const& property)
    : PropertyImplBase(name, description, attributes), property_(property) {
    if (!property_)
        throw zemlo::HostCallError("qm0:zi:NoMarshaler", "a primitive property needs its meta property");
    marshalerOf(property_).initializeDependencies();
}

zcos::COSDataTypePtr PrimitiveProperty::getDataType() const {
    if (property_->isMany() && (typedAs(property_, u"String") || typedAs(property_, u"StdString")))
        return std::make_shared<zcos::COSDataType const>("ZcosFactoryString vector");
    if (typedAs(property_, u"Integer8"))
        return std::make_shared<zcos::COSDataType const>("any");
    return std::make_shared<zcos::COSDataType const>(marshalerOf(property_).getHostClassName());
}

namespace {

// The live element behind the object, one reference held by the handle.
ModelElement selfOf(zcos::COSInterface const& self, PrimitiveProperty const* asker) {
    auto* impl =
        static_cast<ModelElement::Impl*>(self.getNativeObject(zcos::internal::makeInterned("qm.zero.ModelElement")));
    ModelElement element(impl);
    zcos::factory::impl::validateSelfPointer(element ? impl : nullptr, asker);
    return element;
}

} // namespace

zxArray_tag* PrimitiveProperty::get(zcos::COSInterface const& self) {
    ModelElement const element = selfOf(self, this);
    Value const value = element->getPropertyValue(property_, ModelElement::Impl::PUBLIC_ACCESS);
    ValueMarshaler& marshaler = marshalerOf(property_);
    if (!property_->isMany())
        return marshaler.valueToZxArray(value);
    if (value.getCollection() == nullptr) {
        meta::Type const type = value.getType();
        throw zemlo::HostCallError("qm0:messages:CannotCastIncompatibleTypes",
                                   "no collection in a value of " + (type ? ustring_to_utf8(type->getQualifiedName()) : std::string("no type")));
    }
    return marshaler.toZxArray(value);
}

void PrimitiveProperty::release(zxArray_tag* value) { marshalerOf(property_).release(value); }

void PrimitiveProperty::set(zcos::COSInterface const& self, zxArray_tag* value) {
    ModelElement const element = selfOf(self, this);
    if (property_->isMany())
        throw zemlo::HostCallError("qm0:zi:NotSupported", "setting a multi-valued primitive property");
    Value const converted = marshalerOf(property_).zxArrayToValue(value);
    bool const hostArray = typedAs(property_, u"ZxArray");
    try {
        element->setPropertyValue(property_, converted, ModelElement::Impl::PUBLIC_ACCESS);
    } catch (...) {
        if (hostArray)
            zxDestroyArray(internal::arrayOf(converted));
        throw;
    }
    if (hostArray)
        zxDestroyArray(internal::arrayOf(converted));
}

} // namespace qm::zero::zi
