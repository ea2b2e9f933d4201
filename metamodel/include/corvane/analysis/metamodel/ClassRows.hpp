#pragma once

// The twelve classes of the package "analysis", in alphabetical order; each class's properties
// and operations take the places after it.

#include "corvane/analysis/metamodel/Rows.hpp"

namespace corvane::analysis::metamodel {

// place, class, superclass, abstract, host class name, UUID
inline constexpr ClassRow CLASS_ROWS[] = {
    {3, u"AnalysisPropertyDefinition", u"corvane.property.PropertyUsage", no, "corvane.internal.analysis.AnalysisPropertyDefinition", "89a6059f-0737-39ae-8999-190ea0575e8e"},
    {8, u"ArchitectureInstance", u"InstanceModel", no, "corvane.internal.analysis.ArchitectureInstance", "4608cab4-8ab6-33bd-aceb-3d8e32adba3a"},
    {44, u"ConnectorInstance", u"Instance", no, "corvane.internal.analysis.ConnectorInstance", "50a7ecca-6c67-3aae-97f4-3e10f69d6389"},
    {56, u"Instance", u"corvane.internal.NamedElement", yes, "corvane.internal.analysis.Instance", "f122f9d7-465f-377d-8af9-c0d5ac612ee1"},
    {88, u"InstanceModel", u"corvane.property.PropertySetOwner", no, "corvane.internal.analysis.InstanceModel", "39f7bbb4-2d05-3cb9-ba9a-667302d10ce3"},
    {109, u"ModelValueSet", u"qm::zero::ModelElement", no, "corvane.internal.analysis.ModelValueSet", "d85ec9e8-2ba4-3e1d-b98d-6ad29d54b58a"},
    {126, u"NodeInstance", u"Instance", no, "corvane.internal.analysis.NodeInstance", "0f2a5119-8dcd-367b-bde3-14f065bc4ef0"},
    {158, u"PortInstance", u"Instance", no, "corvane.internal.analysis.PortInstance", "e75aa7cf-6135-3f9f-8335-32da5c12ad7b"},
    {169, u"PropertySetMapping", u"corvane.internal.NamedElement", no, "corvane.internal.analysis.PropertySetMapping", "b633a659-d4c0-376f-87de-af4c9baf4879"},
    {172, u"PropertySetValue", u"corvane.internal.NamedElement", no, "corvane.internal.analysis.PropertySetValue", "a01367c0-9f32-3082-bf73-3c0c5d0949b9"},
    {189, u"PropertyValue", u"corvane.internal.NamedElement", no, "corvane.internal.analysis.PropertyValue", "aba3ad4d-3592-3852-8d03-bc5f4b1b6584"},
    {211, u"ValueSet", u"qm::zero::ModelElement", no, "corvane.internal.analysis.ValueSet", "f5cda4ff-7be0-3e75-b1c2-0588567338ff"},
};

} // namespace corvane::analysis::metamodel
