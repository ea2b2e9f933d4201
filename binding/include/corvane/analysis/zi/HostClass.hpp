#pragma once

// A host class's rows as they follow from the analysis metamodel's rows. A row names its feature or
// operation by the metamodel's name, looked up when the code compiles (a name the class does not
// have stops the build); the host name, the hidden attribute, the factory a feature's kind calls
// for, the static flag and the argument count come from the metamodel's row. What a row still says
// is the binding's own: the members that read and write, the host types of method signatures, the
// method objects.

#include "corvane/analysis/zi/ClassTable.hpp"
#include "corvane/analysis/zi/Constructor.hpp"
#include "corvane/analysis/zi/CreateInto.hpp"
#include "corvane/analysis/zi/NativeMethod.hpp"
#include "corvane/analysis/zi/PropertyAdapters.hpp"

#include "corvane/analysis/metamodel/PlaceDirectory.hpp"
#include "corvane/analysis/metamodel/PlaceOf.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace corvane::analysis::zi {

namespace hostrows {

namespace mm = metamodel;

// A metamodel name as a template argument.
template <std::size_t N>
struct Text {
    char16_t chars[N];
    consteval Text(char16_t const (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i)
            chars[i] = text[i];
    }
    constexpr std::u16string_view view() const { return {chars, N - 1}; }
};

constexpr std::size_t lengthOf(char16_t const* text) {
    std::size_t n = 0;
    while (text[n] != u'\0')
        ++n;
    return n;
}

inline constexpr std::string_view CREATE_INTO = "createInto";

constexpr std::size_t hostNameBytes() {
    std::size_t bytes = 0;
    for (mm::ClassRow const& row : mm::CLASS_ROWS)
        bytes += lengthOf(row.name) + 1;
    // each property's name and its createInto method's
    for (mm::PropertyRow const& row : mm::PROPERTY_ROWS)
        bytes += 2 * lengthOf(row.name) + CREATE_INTO.size() + 2;
    for (mm::OperationRow const& row : mm::OPERATION_ROWS)
        bytes += lengthOf(row.name) + 1;
    return bytes;
}

// The host's narrow names of the classes, properties and operations, by place, and the createInto
// method name of each property; made once when the code compiles.
struct HostNames {
    std::array<char, hostNameBytes()> text{};
    std::array<std::uint16_t, mm::PLACE_COUNT> name{};
    std::array<std::uint16_t, mm::PLACE_COUNT> createInto{};
    std::size_t end = 0;

    constexpr std::uint16_t append(std::string_view prefix, char16_t const* name) {
        std::size_t const start = end;
        for (char c : prefix)
            text[end++] = c;
        for (std::size_t i = 0; name[i] != u'\0'; ++i) {
            char16_t c = name[i];
            if (c > 0x7f)
                throw std::logic_error("host names are ASCII");
            if (i == 0 && !prefix.empty() && c >= u'a' && c <= u'z')
                c = static_cast<char16_t>(c - u'a' + u'A');
            text[end++] = static_cast<char>(c);
        }
        text[end++] = '\0';
        return static_cast<std::uint16_t>(start);
    }
};

constexpr HostNames makeHostNames() {
    HostNames names;
    for (mm::ClassRow const& row : mm::CLASS_ROWS)
        names.name[row.place] = names.append({}, row.name);
    for (mm::PropertyRow const& row : mm::PROPERTY_ROWS) {
        names.name[row.place] = names.append({}, row.name);
        names.createInto[row.place] = names.append(CREATE_INTO, row.name);
    }
    for (mm::OperationRow const& row : mm::OPERATION_ROWS)
        names.name[row.place] = names.append({}, row.name);
    return names;
}

inline constexpr HostNames HOST_NAMES = makeHostNames();

constexpr char const* hostName(std::size_t place) { return HOST_NAMES.text.data() + HOST_NAMES.name[place]; }
constexpr char const* createIntoName(std::size_t place) {
    return HOST_NAMES.text.data() + HOST_NAMES.createInto[place];
}

struct NoSuchRow {};

// The lookups hand on places, not row pointers: the undefined-behaviour sanitizer's null checks are
// not constant expressions.

// The place of this package's class of that name; 0 (the root package's) for none.
constexpr std::size_t classPlaceOf(std::u16string_view name) {
    for (mm::ClassRow const& row : mm::CLASS_ROWS)
        if (name == row.name)
            return row.place;
    return 0;
}

// classPlace, operationPlace and declaredAt are constexpr, not consteval: clang 14 refuses consteval
// calls in a class template's static member initialisers. Those initialisers are constant
// expressions, so a name without a row still stops the build.
constexpr std::size_t classPlace(std::u16string_view name) {
    if (std::size_t const place = classPlaceOf(name))
        return place;
    throw NoSuchRow{};
}

template <class Row, std::size_t N>
constexpr std::size_t placeInBlock(Row const (&rows)[N], mm::ClassRow const& cls, std::u16string_view name) {
    std::size_t const end = mm::blockEnd(cls);
    for (Row const& row : rows)
        if (row.place > cls.place && row.place < end && name == row.name)
            return row.place;
    return 0;
}

constexpr mm::ClassRow const& classAt(std::size_t place) { return mm::CLASS_ROWS[mm::PLACE_DIRECTORY[place].row]; }
constexpr mm::PropertyRow const& propertyAt(std::size_t place) {
    return mm::PROPERTY_ROWS[mm::PLACE_DIRECTORY[place].row];
}
constexpr mm::OperationRow const& operationAt(std::size_t place) {
    return mm::OPERATION_ROWS[mm::PLACE_DIRECTORY[place].row];
}

consteval std::size_t propertyPlace(std::size_t cls, std::u16string_view name) {
    if (std::size_t const place = placeInBlock(mm::PROPERTY_ROWS, classAt(cls), name))
        return place;
    throw NoSuchRow{};
}

// The class's own operation of that name, else the nearest superclass's in this package.
constexpr std::size_t operationPlace(std::size_t cls, std::u16string_view name) {
    for (std::size_t at = cls; at != 0; at = classPlaceOf(classAt(at).superclass))
        if (std::size_t const place = placeInBlock(mm::OPERATION_ROWS, classAt(at), name))
            return place;
    throw NoSuchRow{};
}

// The arguments take the places right after their operation.
consteval int argumentCount(std::size_t operation) {
    int count = 0;
    for (std::size_t place = operation + 1;
         place < mm::PLACE_COUNT && mm::PLACE_DIRECTORY[place].kind == mm::PlaceKind::ARGUMENT; ++place)
        ++count;
    return count;
}

constexpr DeclaredName declaredAt(std::size_t place) {
    mm::OperationRow const& operation = operationAt(place);
    if (operation.body != mm::HOST)
        throw std::logic_error("a declared name is a host-bodied operation");
    return {hostName(place), operation.isStatic};
}

consteval std::size_t hostOperationCount(std::size_t cls) {
    std::size_t count = 0;
    for (mm::OperationRow const& row : mm::OPERATION_ROWS)
        if (row.place > cls && row.place < mm::blockEnd(classAt(cls)) && row.body == mm::HOST)
            ++count;
    return count;
}

template <std::size_t Class>
consteval std::array<DeclaredName, hostOperationCount(Class)> hostOperationsOf() {
    std::array<DeclaredName, hostOperationCount(Class)> names{};
    std::size_t i = 0;
    for (mm::OperationRow const& row : mm::OPERATION_ROWS)
        if (row.place > Class && row.place < mm::blockEnd(classAt(Class)) && row.body == mm::HOST)
            names[i++] = declaredAt(row.place);
    return names;
}

constexpr bool sameText(char16_t const* a, std::u16string_view b) { return b == a; }

template <qm::zero::ValueFlags Kind>
constexpr FeatureKind createIntoKind() {
    if constexpr (Kind == mm::SINGLE)
        return FeatureKind::SINGLE_CONTAINMENT;
    else if constexpr (Kind == mm::SEQUENCE)
        return FeatureKind::ORDERED;
    else if constexpr (Kind == mm::MULTIMAP)
        return FeatureKind::KEYED_MULTIMAP;
    else
        return FeatureKind::KEYED_MAP;
}

// The host type of a value a native method takes or gives, as NativeMethod passes it.
template <class T>
constexpr TypeRef hostTypeOf() {
    if constexpr (std::is_void_v<T>)
        return typeString("void");
    else if constexpr (std::is_same_v<T, bool>)
        return typeString("logical scalar");
    else if constexpr (std::is_same_v<T, int32_t>)
        return typeString("int32 scalar");
    else if constexpr (std::is_same_v<T, std::u16string>)
        return typeString("ZcosFactoryString scalar");
    else
        return hostClassOf<T>();
}

template <class Arguments, std::size_t... I>
constexpr std::array<TypeRef, 2> hostTypesOf(std::index_sequence<I...>) {
    static_assert(sizeof...(I) <= 2, "a method row takes two arguments at the most");
    std::array<TypeRef, 2> types{};
    ((types[I] = hostTypeOf<std::tuple_element_t<I, Arguments>>()), ...);
    return types;
}

} // namespace hostrows

// The rows of the host class of the element class X, whose metamodel class is named Class.
template <class X, hostrows::Text Class>
struct HostClass {
    static constexpr std::size_t place = hostrows::classPlace(Class.view());

    // A property: the getter (or a stored field) and, for a single-valued feature, the typed
    // setter. A derived link is set inside one transaction of the binding; a feature of the host
    // array type crosses through the framework's marshalers and names no members.
    template <hostrows::Text Feature, auto Getter = nullptr, auto Setter = nullptr>
    static consteval PropertyRow property() {
        constexpr std::size_t at = hostrows::propertyPlace(place, Feature.view());
        constexpr metamodel::PropertyRow const& row = hostrows::propertyAt(at);
        constexpr uint32_t attributes = (row.marks & metamodel::HIDDEN) != 0 ? zcos::COSPropInfo::HIDDEN : 0;
        if constexpr (hostrows::sameText(row.type, u"ZxArray")) {
            static_assert(std::is_null_pointer_v<decltype(Getter)>, "the host array type names no members");
            return {hostrows::hostName(at), attributes, &makePrimitiveProperty<static_cast<int>(at)>};
        } else {
            static_assert((row.kind == metamodel::SINGLE) != std::is_null_pointer_v<decltype(Setter)>,
                          "a single-valued feature has a setter, a collection none");
            if constexpr ((row.marks & metamodel::DERIVED) != 0)
                return {hostrows::hostName(at), attributes, &makeLinkProperty<X, Getter, Setter>};
            else
                return {hostrows::hostName(at), attributes, &makeProperty<X, Getter, Setter>};
        }
    }

    // The createInto method of a containment: Member is its typed setter, or the mutable accessor
    // of its collection; the child class is the feature's element class.
    template <hostrows::Text Feature, auto Member>
    static consteval CreateIntoRow createInto() {
        constexpr std::size_t at = hostrows::propertyPlace(place, Feature.view());
        constexpr metamodel::PropertyRow const& row = hostrows::propertyAt(at);
        static_assert(row.containment, "createInto files its child in a containment");
        using Traits = detail::FeatureTraits<Member>;
        static_assert(Traits::kind == hostrows::createIntoKind<row.kind>(), "the member does not file as the feature");
        using Y = typename Traits::Element;
        return {hostrows::createIntoName(at), hostClassOf<Y>(), &makeCreateInto<Y, Member>};
    }

    // A natively bodied operation of the class (or a superclass): static when the operation is,
    // with the host types of its result and of each of its arguments.
    template <hostrows::Text Operation, MethodFactory Create>
    static consteval MethodRow method(TypeRef output, uint32_t attributes = 0) {
        return methodRow<Operation, Create>(output, {}, 0, attributes);
    }
    template <hostrows::Text Operation, MethodFactory Create, std::size_t N>
    static consteval MethodRow method(TypeRef output, TypeRef const (&arguments)[N], uint32_t attributes = 0) {
        static_assert(N <= 2, "a method row takes two arguments at the most");
        std::array<TypeRef, 2> types{};
        for (std::size_t i = 0; i < N; ++i)
            types[i] = arguments[i];
        return methodRow<Operation, Create>(output, types, N, attributes);
    }

    // The same for a NativeMethod: the host types follow from its member's result and parameters.
    template <hostrows::Text Operation, class Method>
    static consteval MethodRow native(uint32_t attributes = 0) {
        using Traits = detail::MemberTraits<Method::member>;
        using Arguments = typename Traits::Arguments;
        constexpr std::size_t count = std::tuple_size_v<Arguments>;
        return methodRow<Operation, &makeMethod<Method>>(hostrows::hostTypeOf<typename Traits::Result>(),
                                                         hostrows::hostTypesOf<Arguments>(
                                                             std::make_index_sequence<count>()),
                                                         count, attributes);
    }

    // The class's own host-bodied operations, in the metamodel's order.
    static constexpr auto hostOperations = hostrows::hostOperationsOf<place>();

    // Host-bodied operations of the class or a superclass, in the given order.
    template <hostrows::Text... Operations>
    static constexpr std::array<DeclaredName, sizeof...(Operations)> declare = {
        hostrows::declaredAt(hostrows::operationPlace(place, Operations.view()))...};

private:
    template <hostrows::Text Operation, MethodFactory Create>
    static consteval MethodRow methodRow(TypeRef output, std::array<TypeRef, 2> arguments, std::size_t given,
                                         uint32_t attributes) {
        constexpr std::size_t at = hostrows::operationPlace(place, Operation.view());
        constexpr metamodel::OperationRow const& row = hostrows::operationAt(at);
        static_assert(row.body != metamodel::HOST, "a method row is natively bodied");
        constexpr int count = hostrows::argumentCount(at);
        if (given != static_cast<std::size_t>(count))
            throw std::logic_error("one host type for each argument");
        uint32_t const word = attributes | (row.isStatic ? zcos::factory::MethodAttributes::STATIC : 0u);
        return {hostrows::hostName(at), word, output, arguments, count, Create};
    }

public:
    // The table; a concrete class has the constructor. The superclass literal stands for a host
    // superclass the model's does not give.
    static consteval ClassTable table(std::span<PropertyRow const> properties,
                                      std::span<CreateIntoRow const> createIntos, std::span<MethodRow const> methods,
                                      std::span<DeclaredName const> declared, char const* superclass = nullptr) {
        constexpr bool isAbstract = hostrows::classAt(place).isAbstract;
        MethodFactory constructor = nullptr;
        if constexpr (!isAbstract)
            constructor = &makeConstructor<X>;
        return {hostrows::hostName(place), &X::metaClass, superclass, isAbstract, constructor,
                properties,                createIntos,   methods,    declared};
    }
};

} // namespace corvane::analysis::zi
