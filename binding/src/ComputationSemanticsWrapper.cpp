#include "corvane/analysis/zi/ComputationSemantics.hpp"
#include "corvane/analysis/zi/Invoke.hpp"
#include "corvane/analysis/zi/Registration.hpp"

#include "corvane/analysis/MetaPackageCorvane_analysis_datamodel.hpp"

#include <om/om.hpp>
#include <qm/zero/zi/Enumeration.hpp>
#include <zcos/COSClass.hpp>
#include <zcos/COSClassDescription.hpp>
#include <zcos/COSPackage.hpp>
#include <zcos/COSTypeRepository.hpp>
#include <zcos/factory/Impl.hpp>
#include <zcos/factory/RawScalar.hpp>
#include <zcos/factory/Strings.hpp>
#include <zx/zx.hpp>

#include <memory>
#include <string_view>

namespace corvane::analysis::zi {

class ComputationSemanticsWrapper : public qm::zero::zi::QM0EnumInfo<ComputationSemantics> {
public:
    class Construct;

    ComputationSemanticsWrapper() : QM0EnumInfo("ComputationSemantics", COMPUTATION_SEMANTICS_CLASS) {}

    using QM0EnumInfo::describeClass;
    void describeClass(zcos::COSClassDescription& description, zcos::COSClient* client) override;

private:
    std::string m_superclass; // computed on the first description
};

// The constructor over the built-in "int32". A literal name (text, "string" or a cell of them)
// goes through the class's conversion from "any" rather than to the int32 constructor, which would
// read its character codes as values.
class ComputationSemanticsWrapper::Construct : public qm::zero::zi::Ctor<ComputationSemantics> {
public:
    using Ctor::Ctor;

    void invoke(zcos::COSClient* context, int32_t& nout, zxArray_tag** outs, int32_t nin, zxArray_tag** ins) override {
        zxArray_tag const* input = nin > 0 && ins != nullptr ? ins[0] : nullptr;
        if (input != nullptr && isTextLike(input)) {
            if (zxArray_tag* converted = convertToSemantics(input)) {
                nout = 1;
                if (outs != nullptr)
                    outs[0] = converted;
                else
                    zxDestroyArray(converted);
                return;
            }
        }
        Ctor::invoke(context, nout, outs, nin, ins);
    }
};

qm::zero::meta::Enum const& computationSemanticsEnum() {
    return MetaPackageCorvane_analysis_datamodel::getInstance()->getEnum(
        MetaPackageCorvane_analysis_datamodel::COMPUTATION_SEMANTICS);
}

bool isTextLike(zxArray_tag const* array) {
    return array != nullptr && (zxIsChar(array) || zxIsA(array, "string") || zxIsCell(array));
}

zxArray_tag* convertToSemantics(zxArray_tag const* input) {
    zcos::COSTypeConversion const* conversion =
        zcos::COSTypeRepository::getConversion("any", COMPUTATION_SEMANTICS_CLASS);
    return conversion != nullptr ? conversion->convert(input) : nullptr;
}

namespace {

using zcos::factory::impl::TargetFunction;

// The literals as the class declares them, in this order.
struct LiteralRow {
    char const* name;
    ComputationSemantics value;
};
constexpr LiteralRow literals[] = {{"INDEPENDENT", ComputationSemantics::INDEPENDENT},
                                   {"DEPENDENT", ComputationSemantics::DEPENDENT}};

// The integer an object of the class holds; 0 for anything else.
int32_t valueOfObject(zxArray_tag const* object) {
    if (object == nullptr || zxIsEmpty(object) || !omIsZCOS(object) || !zxIsClass(object, COMPUTATION_SEMANTICS_CLASS))
        return 0;
    zxArray_tag const* underlying = omGetUnderlyingArray(object);
    if (underlying == nullptr || zxIsEmpty(underlying) || zxGetClassID(underlying) != zxINT32_CLASS)
        return 0;
    return static_cast<int32_t const*>(zxGetData(underlying))[0];
}

int32_t valueTarget(int32_t value) { return value; }

std::u16string literalTarget(int32_t value) {
    qm::zero::meta::EnumLiteral const literal = computationSemanticsEnum()->getLiteralByValue(value);
    return literal ? literal->getName() : std::u16string();
}

std::u16string publicIdentifierTarget(int32_t value) {
    qm::zero::meta::EnumLiteral const literal = computationSemanticsEnum()->getLiteralByValue(value);
    if (!literal)
        return std::u16string();
    return literal->getPublicId() ? *literal->getPublicId() : literal->getName();
}

void invokeValueMethod(TargetFunction target, bool, int32_t& nout, zxArray_tag** outs, int32_t nin, zxArray_tag** ins) {
    int32_t const value = valueOfObject(nin > 0 && ins != nullptr ? ins[0] : nullptr);
    zcos::factory::impl::validateSelfPointer(value, &invokeValueMethod);
    int32_t const result = reinterpret_cast<int32_t (*)(int32_t)>(target)(value);
    if (nout == 0)
        nout = 1;
    if (outs != nullptr)
        outs[0] = zcos::factory::rawScalar(result);
}

void invokeTextMethod(TargetFunction target, bool, int32_t& nout, zxArray_tag** outs, int32_t nin, zxArray_tag** ins) {
    int32_t const value = valueOfObject(nin > 0 && ins != nullptr ? ins[0] : nullptr);
    zcos::factory::impl::validateSelfPointer(value, &invokeTextMethod);
    std::u16string const result = reinterpret_cast<std::u16string (*)(int32_t)>(target)(value);
    if (nout == 0)
        nout = 1;
    if (outs != nullptr)
        outs[0] = zxCreateString_UTF16(result.c_str());
}

struct MethodRow {
    char const* name;
    char const* output;
    zcos::factory::impl::InvokerFunction invoker;
    TargetFunction target;
};
MethodRow const methods[] = {
    {"getValue", "int32 scalar", &invokeValueMethod, reinterpret_cast<TargetFunction>(&valueTarget)},
    {"getLiteral", "ZcosFactoryString scalar", &invokeTextMethod, reinterpret_cast<TargetFunction>(&literalTarget)},
    {"getPublicIdentifier", "ZcosFactoryString scalar", &invokeTextMethod,
     reinterpret_cast<TargetFunction>(&publicIdentifierTarget)},
};

// The class of a scalar type string: "int32 scalar" gives "int32"; the text type keeps its name.
std::string classOfScalarType(std::string type) {
    constexpr std::string_view suffix = " scalar";
    if (type != "ZcosFactoryString scalar" && type.size() > suffix.size() && type.ends_with(suffix))
        type.resize(type.size() - suffix.size());
    return type;
}

} // namespace

void ComputationSemanticsWrapper::describeClass(zcos::COSClassDescription& description, zcos::COSClient* client) {
    if (m_superclass.empty())
        m_superclass = classOfScalarType("int32 scalar");
    description.addSuperclass(internName(m_superclass), 0, 0, 1);

    std::string const self = description.getName().str();
    std::unique_ptr<Construct> constructor(allocate<Construct>(description, m_superclass));
    constructor->signature() = zcos::COSMethodSignature::createMethodSignature("", self, {"any"});
    description.addMethod(constructor.release());

    for (LiteralRow const& literal : literals)
        description.addEnumerationValue(allocate<qm::zero::zi::QM0EnumValueInfo<ComputationSemantics>>(
            literal.name, description, client, static_cast<int32_t>(literal.value)));

    zcos::factory::detail::initStringDataTypes();

    for (MethodRow const& row : methods) {
        std::unique_ptr<zcos::factory::impl::MethodImpl> method(allocate<zcos::factory::impl::MethodImpl>(
            row.name, zcos::factory::MethodAttributes(0x1002), "", row.invoker, row.target));
        zcos::factory::impl::Invoker::createSignature("", row.output, nullptr, self.c_str(), method->signature());
        description.addMethod(method.release());
    }
}

void registerComputationSemanticsWrapper(zcos::COSPackage& package) {
    package.addClass(allocate<ComputationSemanticsWrapper>(), 2);
    zcos::COSClass* hostClass = zcos::COSClass::getClass(internName(COMPUTATION_SEMANTICS_CLASS), nullptr);
    if (hostClass == nullptr)
        raiseClassNotLoaded(COMPUTATION_SEMANTICS_CLASS);
    std::string const base = COMPUTATION_SEMANTICS_CLASS;
    for (std::string const& target : {base, base + " property", base + " scalar"}) {
        std::unique_ptr<zcos::COSTypeConversion> conversion(
            allocate<qm::zero::zi::FromAnyAsStringTypeConverter>(hostClass, computationSemanticsEnum()));
        // The repository hands a removed conversion back: this one replaces it.
        if (zcos::COSTypeRepository::getConversion("any", target.c_str()) != nullptr)
            delete zcos::COSTypeRepository::removeConversion("any", target.c_str());
        zcos::COSTypeRepository::addConversion("any", target.c_str(), conversion.release());
    }
}

} // namespace corvane::analysis::zi
