#pragma once
// Values of the sibling features, with the stand-in's own function tables (the stand-ins never
// use the system's value templates).
#include "corvane/standin/Sibling.hpp"

#include <string>
#include <vector>

namespace corvane::standin::values {

Value text(meta::Type const& type, std::u16string const& v);
Value boolean(meta::Type const& type, bool v);
Value identity(meta::Type const& type, boost::uuids::uuid const& v);
// Borrows the array: the value holds the pointer, never the array.
Value hostArray(meta::Type const& type, zxArray_tag const* v);
// A heap copy of the handle; typed by the element's class, or the property's type when empty.
Value element(meta::Property const& property, ModelElement const& e);
// A standalone sequence of the elements (not a live collection).
Value list(meta::Property const& property, std::vector<ModelElement> const& items);

// Readers; a value of another type raises SiblingError. An empty value reads as the default.
std::u16string readText(Value const& v, meta::Type const& expected);
bool readBoolean(Value const& v, meta::Type const& expected);
boost::uuids::uuid readIdentity(Value const& v, meta::Type const& expected);
zxArray_tag const* readHostArray(Value const& v, meta::Type const& expected);
ModelElement readElement(Value const& v, meta::Class const& expected);
// Raises SiblingError unless the value can be stored in a feature of that kind.
void checkSettable(FeatureKind kind, meta::Property const& property, Value const& v);

} // namespace corvane::standin::values
